-- The settlement's financial documents: the rural-note model and its text,
-- the natures of operation the print checks, the species groups the notes
-- name, and the currency words of an index.

-- MODELO_NPR 0: the rural promissory note; 1 the second model with the
-- optional purchase contract; 2 the second model without it.
ALTER TABLE KARVO_PEC.PARAMETROS ADD (
    MODELO_NPR                  NUMBER(1) DEFAULT 0,
    OBSERVACAO_NPR              VARCHAR2(2000),
    NATUREZA_TRANSF_FORA_UF     NUMBER(10),
    IMPRIME_PAUTA_NOTA          NUMBER(1) DEFAULT 0,
    IMPRIME_DATA_ENTRADA_NOTA   NUMBER(1) DEFAULT 0
);

CREATE TABLE KARVO_PEC.GRUPO_ESPECIE (
    ID_GRUPO_ESPECIE    NUMBER(10) NOT NULL,
    DESCRICAO           VARCHAR2(60) NOT NULL,
    CONSTRAINT PK_GRUPO_ESPECIE PRIMARY KEY (ID_GRUPO_ESPECIE)
);

CREATE SEQUENCE KARVO_PEC.SQ_GRUPO_ESPECIE START WITH 1 INCREMENT BY 1;

ALTER TABLE KARVO_PEC.ESPECIE_GADO ADD (ID_GRUPO_ESPECIE NUMBER(10));

-- The words amounts in words use for the currency, and its sign.
ALTER TABLE KARVO_FIN.INDICE ADD (
    SIFRAO              VARCHAR2(5),
    MOEDA_SINGULAR      VARCHAR2(30),
    MOEDA_PLURAL        VARCHAR2(30),
    CENTAVO_SINGULAR    VARCHAR2(30),
    CENTAVO_PLURAL      VARCHAR2(30)
);
