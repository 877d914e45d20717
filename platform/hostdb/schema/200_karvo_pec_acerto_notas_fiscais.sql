-- The fiscal notes a legal-person settlement is backed by: the typed note's
-- values, key, model and categories, the species lines of a complement or
-- own note, the complement flag of an entry category, and what the access
-- key is checked against (the farm's CNPJ, the rancher's, the state's SEFAZ
-- code).

-- TIPO_NOTA 'J' the seller's producer note, 'C' its complement, 'P' an own
-- NF-e, 'F' the settlement's own note (made by the posting).
-- MODELO_DOCUMENTO_FISCAL 1, 4, 5 or 6 (Null reads as 4).
ALTER TABLE KARVO_PEC.ACERTO_NOTA_FISCAL ADD (
    NUMERO_NOTA                 NUMBER(10),
    SERIE                       VARCHAR2(3),
    ESPECIE                     VARCHAR2(5),
    BASE_ICMS                   NUMBER(15,2) DEFAULT 0,
    ALIQUOTA_ICMS               NUMBER(7,4) DEFAULT 0,
    DATA_EMISSAO                DATE,
    DATA_ENTRADA                DATE,
    CHAVE_ACESSO                VARCHAR2(44),
    MODELO_DOCUMENTO_FISCAL     NUMBER(2),
    CATEGORIA_NOTA_PROPRIA      NUMBER(10),
    CATEGORIA_COMPLEMENTO       NUMBER(10),
    OBSERVACAO_NFE              VARCHAR2(1000)
);

-- The species lines that make up a complement or own note's value;
-- QUANTIDADE 0 for a value-only line.
CREATE TABLE KARVO_PEC.ACERTO_ESPECIE_COMPLEMENTO (
    ID_ACERTO_ESPECIE_COMPLEMENTO   NUMBER(10) NOT NULL,
    ID_ACERTO                       NUMBER(10) NOT NULL,
    ID_ACERTO_NOTA_FISCAL           NUMBER(10) NOT NULL,
    ID_ESPECIE_GADO                 NUMBER(10) NOT NULL,
    QUANTIDADE                      NUMBER(10) DEFAULT 0,
    VALOR_UNITARIO                  NUMBER(15,4) DEFAULT 0,
    VALOR_TOTAL                     NUMBER(15,2) DEFAULT 0,
    CONSTRAINT PK_ACERTO_ESPECIE_COMPLEMENTO PRIMARY KEY (ID_ACERTO_ESPECIE_COMPLEMENTO),
    CONSTRAINT FK_ACERTO_ESP_COMPL_NOTA FOREIGN KEY (ID_ACERTO_NOTA_FISCAL)
        REFERENCES KARVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL),
    CONSTRAINT FK_ACERTO_ESP_COMPL_ESPECIE FOREIGN KEY (ID_ESPECIE_GADO)
        REFERENCES KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO)
);

CREATE SEQUENCE KARVO_PEC.SQ_ACERTO_ESPECIE_COMPLEMENTO START WITH 1 INCREMENT BY 1;

CREATE INDEX KARVO_PEC.IX_ACERTO_ESP_COMPL_NOTA ON KARVO_PEC.ACERTO_ESPECIE_COMPLEMENTO (ID_ACERTO_NOTA_FISCAL);

-- NOTA_COMPLEMENTO 1: a category of complement notes (ATIVA comes with the
-- entry notes' schema).
ALTER TABLE KARVO_MAT.CATEGORIA_NOTA_ENTRADA ADD (NOTA_COMPLEMENTO NUMBER(1) DEFAULT 0);

-- The rancher's document for the SEFAZ: CPF_CNPJ, or CNPJ when
-- UTILIZA_CNPJ_SEFAZ is 1.
ALTER TABLE KARVO_PEC.PECUARISTA ADD (
    CPF_CNPJ                    VARCHAR2(20),
    UTILIZA_CNPJ_SEFAZ          NUMBER(1) DEFAULT 0,
    CNPJ                        VARCHAR2(20)
);

-- The state's code in the access key.
ALTER TABLE KARVO_MAT.ESTADO ADD (CODIGO_ORGAO_SEFAZ NUMBER(2));
