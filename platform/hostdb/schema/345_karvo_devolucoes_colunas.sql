-- The columns the returns read beside those of the entry-note items and the
-- financial documents: a return entry note's description items carry the
-- species and the taxation they copy from the settlement; species groups
-- give the fiscal classification and deferred ICMS of their items; an IPI
-- situation names its reverse, which a return item takes.

ALTER TABLE KARVO_PEC.ITEM_DESCRICAO_NOTA ADD (
    ID_ESPECIE_GADO                 NUMBER(10),
    CODIGO_NATUREZA_OPERACAO        NUMBER(10,2),
    SITUACAO_TRIBUTARIA_ICMS        VARCHAR2(3),
    ICMS_DIFERIDO                   NUMBER(7,4),
    ALIQUOTA_PIS                    NUMBER(7,4),
    ALIQUOTA_COFINS                 NUMBER(7,4),
    TIPO_CREDITO                    VARCHAR2(3),
    BASE_CREDITO                    VARCHAR2(3),
    CREDITO_PRESUMIDO               VARCHAR2(10),
    ALIQUOTA_IPI_NFE                NUMBER(7,4) DEFAULT 0
);

ALTER TABLE KARVO_PEC.GRUPO_ESPECIE ADD (
    ID_CLASSIFICACAO_FISCAL         NUMBER(10),
    ICMS_DIFERIDO                   NUMBER(7,4)
);

ALTER TABLE KARVO_FIS.SITUACAO_TRIBUTARIA_IPI ADD (
    CODIGO_SITUACAO_IPI_REVERSA     VARCHAR2(3)
);
