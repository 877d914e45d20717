-- Sanitary certificates and transit guides of a manual note: the company's
-- print parameters and the products' texts for the forms.

ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    GRAUS                           VARCHAR2(20),
    VIAS                            NUMBER(3),
    INFORMAR_NUMERO_SIF             NUMBER(1) DEFAULT 0,
    IMPRIME_DADOS_CERTIFICADO       NUMBER(1) DEFAULT 0
);

ALTER TABLE KARVO_VEN.PRODUTO ADD (
    DESCRICAO_CERTIFICADO           VARCHAR2(200),
    ESPECIE_VOLUME                  VARCHAR2(60),
    COMESTIVEL                      NUMBER(1) DEFAULT 0
);
