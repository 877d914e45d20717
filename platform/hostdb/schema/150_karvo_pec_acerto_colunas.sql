-- The settlement row as the settlement screens edit it: ranch, values of
-- the valuation, the ICMS statement, bonuses, funds, the entry category and
-- the complement note.

ALTER TABLE KARVO_PEC.ACERTO ADD (
    DATA                            DATE,
    ID_PROPRIEDADE_RURAL            NUMBER(10),
    ICMS_ORIGEM                     NUMBER(15,2) DEFAULT 0,
    ICMS_ORIGEM_FRETE               NUMBER(15,2) DEFAULT 0,
    ALIQUOTA_FUNRURAL               NUMBER(7,4) DEFAULT 0,
    VALOR_ADIANTAMENTO              NUMBER(15,2) DEFAULT 0,
    VALOR_DESPESAS                  NUMBER(15,2) DEFAULT 0,
    DATA_ICMS                       DATE,
    CIDADE_ICMS                     VARCHAR2(60),
    ESPECIE_ICMS                    VARCHAR2(20),
    DOCUMENTO_ICMS                  VARCHAR2(400),
    SERIE_ICMS                      VARCHAR2(10),
    ADIANTAMENTO_COMPRA             NUMBER(15,2) DEFAULT 0,
    ACERTO_PESSOA_JURIDICA          NUMBER(1) DEFAULT 0,
    VALOR_BONUS_FIDELIDADE          NUMBER(15,2) DEFAULT 0,
    VALOR_BONUS_QUALIDADE           NUMBER(15,2) DEFAULT 0,
    BONUS_FIDELIDADE                NUMBER(7,4) DEFAULT 0,
    BONUS_QUALIDADE                 NUMBER(7,4) DEFAULT 0,
    ID_NOTA_FISCAL_PRODUTOR         NUMBER(10),
    SUBTOTALIZA                     NUMBER(1) DEFAULT 0,
    SEQUENCIAL_CATEGORIA_ENTRADA    NUMBER(10),
    VALOR_INCENTIVO                 NUMBER(15,2) DEFAULT 0,
    ALIQUOTA_FUNDEPEC               NUMBER(9,4) DEFAULT 0,
    VALOR_FUNDESA                   NUMBER(15,2) DEFAULT 0,
    ALIQUOTA_FUNDEINFRA             NUMBER(9,4) DEFAULT 0,
    DEVOLUCAO_FINANCEIRA            VARCHAR2(5),
    VALOR_RESSARCIMENTO             NUMBER(15,2) DEFAULT 0,
    SEQUENCIAL_NOTA_COMPLEMENTO     NUMBER(10),
    SEQ_NOTA_SAIDA_DEVOLUCAO        NUMBER(10),
    SEQ_NOTA_ENTRADA_DEVOLUCAO      NUMBER(10)
);
