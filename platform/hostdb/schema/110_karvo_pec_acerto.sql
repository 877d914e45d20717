-- Numbering of entry notes: the columns the numbering reads and the
-- reservations that keep a number unique between sessions.

ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    SERIE_MATERIA_PRIMA         VARCHAR2(3),
    ESPECIE_MATERIA_PRIMA       VARCHAR2(5),
    CONTROLA_NUMERACAO_NOTA     NUMBER(1) DEFAULT 0,
    UTILIZA_NFE                 NUMBER(1) DEFAULT 0,
    TIPO_AMBIENTE               NUMBER(1) DEFAULT 2
);

ALTER TABLE KARVO_PEC.PARAMETROS ADD (SERIE VARCHAR2(3));

ALTER TABLE KARVO_MAT.NOTA_ENTRADA ADD (
    ESPECIE                     VARCHAR2(5),
    ORIGEM                      VARCHAR2(1)
);

ALTER TABLE KARVO_MAT.NOTA_SAIDA ADD (
    NUMERO_NOTA                 NUMBER(10),
    SERIE                       VARCHAR2(3),
    ESPECIE                     VARCHAR2(5)
);

-- The last entry-note number handed out per numbering (CHAVE: the series and
-- species it counts), so that a number given to one session and not yet
-- used by a note is never given again.
CREATE TABLE KARVO_MAT.NUMERACAO_NOTA_ENTRADA (
    CODIGO_EMPRESA              NUMBER(4) NOT NULL,
    CHAVE                       VARCHAR2(20) NOT NULL,
    ULTIMO_NUMERO               NUMBER(10) NOT NULL,
    CONSTRAINT PK_NUMERACAO_NOTA_ENTRADA PRIMARY KEY (CODIGO_EMPRESA, CHAVE)
);

-- The last electronic-note number per company and kind ('NE' entry notes).
CREATE TABLE KARVO_MAT.NUMERACAO_NFE (
    CODIGO_EMPRESA              NUMBER(4) NOT NULL,
    TIPO                        VARCHAR2(2) NOT NULL,
    ULTIMO_NUMERO               NUMBER(10) NOT NULL,
    CONSTRAINT PK_NUMERACAO_NFE PRIMARY KEY (CODIGO_EMPRESA, TIPO)
);
