-- The start dates of the authority's technical notes: a note and version per
-- document model and environment ('P', 'H'), optionally for one company. An
-- empty company, model or environment is any; the most specific row wins.
CREATE TABLE KARVO_PDV.NOTA_TECNICA_VIGENCIA (
    CODIGO_NOTA                     VARCHAR2(20)  NOT NULL,
    VERSAO                          NUMBER(9,2)   NOT NULL,
    MODELO_DOCUMENTO                VARCHAR2(2),
    AMBIENTE                        VARCHAR2(1),
    CODIGO_EMPRESA                  NUMBER(6),
    DATA_VIGENCIA                   DATE          NOT NULL
);
CREATE UNIQUE INDEX KARVO_PDV.UK_NOTA_TECNICA_VIGENCIA ON KARVO_PDV.NOTA_TECNICA_VIGENCIA
    (CODIGO_NOTA, VERSAO, MODELO_DOCUMENTO, AMBIENTE, CODIGO_EMPRESA);
