-- What the entry-note editor reads beyond the note list: the natures of the
-- cattle parameters its taxes take, and the cost objects of an accounting
-- account.

ALTER TABLE KARVO_PEC.PARAMETROS ADD (
    NATUREZA_DENTRO_ESTADO      NUMBER(10),
    NATUREZA_FORA_ESTADO        NUMBER(10)
);

-- An account with POSSUI_CENTRO_CUSTO 1 takes a cost object on a note.
ALTER TABLE KARVO_FIS.CONTA_CONTABIL ADD (
    CODIGO_CONTA_CONTABIL       NUMBER(10),
    POSSUI_CENTRO_CUSTO         NUMBER(1) DEFAULT 0
);

CREATE TABLE KARVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (
    CODIGO_EMPRESA              NUMBER(4) NOT NULL,
    CONTA                       NUMBER(10) NOT NULL,
    CODIGO_OBJETO_CUSTO         NUMBER(10) NOT NULL,
    CONSTRAINT PK_CONTA_CONTABIL_OBJETO_CUSTO PRIMARY KEY (CODIGO_EMPRESA, CONTA, CODIGO_OBJETO_CUSTO)
);
