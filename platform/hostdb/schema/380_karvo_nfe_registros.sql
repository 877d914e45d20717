-- The columns the producer-invoice records read: the company's NF-e
-- parameters and registrations, the rancher's registration numbers, the
-- farm's address, the truck of a weighing, the observations of the ICMS group
-- rules and the instalments of a payment condition.

ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    VERSAO_XML_NFE                  VARCHAR2(10),
    VERSAO_PROCESSO_EMISSAO_NFE     VARCHAR2(20),
    FORMATO_IMPRESSAO_DANFE         NUMBER(1),
    EXIBE_VALOR_FRETE_NFE           NUMBER(1) DEFAULT 1,
    EXIBE_PESO_NFE_ENTRADA          NUMBER(1) DEFAULT 1,
    CASA_DECIMAL_PESO_NFE           NUMBER(1) DEFAULT 3
);

ALTER TABLE KARVO_PEC.PECUARISTA ADD (
    POSSUI_CNPJ                     NUMBER(1) DEFAULT 0
);

ALTER TABLE KARVO_VEN.ENTIDADE ADD (
    RG_INSCRICAO                    VARCHAR2(20),
    CEP                             VARCHAR2(9),
    ID_PAIS                         NUMBER(10)
);

ALTER TABLE KARVO_FIS.PAIS ADD (
    CODIGO_BACEN                    NUMBER(5)
);

ALTER TABLE KARVO_PEC.PROPRIEDADE_RURAL ADD (
    ENDERECO                        VARCHAR2(100),
    NUMERO                          VARCHAR2(10),
    BAIRRO                          VARCHAR2(60),
    FONE                            VARCHAR2(20)
);

ALTER TABLE KARVO_PEC.PESAGEM_GADO ADD (
    PLACA_CAMINHAO                  VARCHAR2(10),
    UF_PLACA                        VARCHAR2(2)
);

ALTER TABLE KARVO_FIS.EMPRESA ADD (
    INSCRICAO_MUNICIPAL             VARCHAR2(20),
    CNAE                            VARCHAR2(10)
);

ALTER TABLE KARVO_VEN.ITEM_GRUPO_ICMS ADD (
    SEQUENCIAL_GRUPO_ICMS           NUMBER(10),
    OBSERVACAO                      VARCHAR2(500)
);

-- Instalments of a payment condition, in days after the note.
CREATE TABLE KARVO_VEN.PARCELA_CONDICAO (
    SEQUENCIAL_PARCELA_CONDICAO     NUMBER(10) NOT NULL,
    SEQUENCIAL_CONDICAO_PAGAMENTO   NUMBER(10) NOT NULL,
    QUANTIDADE_DIAS                 NUMBER(5) NOT NULL,
    CONSTRAINT PK_PARCELA_CONDICAO PRIMARY KEY (SEQUENCIAL_PARCELA_CONDICAO)
);


-- Entry notes of supplies: the note's client (a return from a client), the
-- materials received and the fiscal document models of the entry categories.
ALTER TABLE KARVO_MAT.NOTA_ENTRADA ADD (
    CODIGO_CLIENTE                  NUMBER(10)
);

CREATE TABLE KARVO_FIS.MODELO_DOCUMENTO_EFD (
    CODIGO_MODELO                   VARCHAR2(3) NOT NULL,
    CODIGO                          VARCHAR2(3) NOT NULL,
    DESCRICAO                       VARCHAR2(100),
    CONSTRAINT PK_MODELO_DOCUMENTO_EFD PRIMARY KEY (CODIGO_MODELO)
);

CREATE TABLE KARVO_MAT.MATERIAL (
    CODIGO_MATERIAL                 NUMBER(10) NOT NULL,
    NOME                            VARCHAR2(120) NOT NULL,
    ID_CLASSIFICACAO_FISCAL         NUMBER(10),
    CONSTRAINT PK_MATERIAL PRIMARY KEY (CODIGO_MATERIAL)
);

CREATE TABLE KARVO_MAT.ITEM_ENTRADA (
    SEQUENCIAL_ITEM_ENTRADA         NUMBER(10) NOT NULL,
    SEQUENCIAL_NOTA_ENTRADA         NUMBER(10) NOT NULL,
    CODIGO_MATERIAL                 NUMBER(10) NOT NULL,
    DETALHES                        VARCHAR2(500),
    CODIGO_UNIDADE_ENTRADA          VARCHAR2(5),
    QUANTIDADE                      NUMBER(15,4),
    QUANTIDADE_UND                  NUMBER(15,4),
    VALOR_UNITARIO                  NUMBER(15,4),
    VALOR_TOTAL                     NUMBER(15,2),
    CODIGO_NATUREZA_OPERACAO        NUMBER(10,2),
    SITUACAO_TRIBUTARIA_ICMS        VARCHAR2(3),
    SITUACAO_TRIBUTARIA_IPI         VARCHAR2(3),
    SITUACAO_TRIBUTARIA_PIS         VARCHAR2(3),
    SITUACAO_TRIBUTARIA_COFINS      VARCHAR2(3),
    MODALIDADE_BC_ICMS              NUMBER(1),
    BASE_CALCULO_ICMS               NUMBER(15,2),
    ALIQUOTA_ICMS_NFE               NUMBER(7,4),
    VALOR_ICMS_NFE                  NUMBER(15,2),
    REDUCAO_BASE_ICMS               NUMBER(7,4),
    BASE_ICMS_SUBSTITUICAO          NUMBER(15,2),
    ALIQUOTA_ICMS_SUBSTITUICAO      NUMBER(7,4),
    VALOR_ICMS_SUBSTITUICAO         NUMBER(15,2),
    REDUCAO_BASE_SUBSTITUICAO       NUMBER(7,4),
    BASE_CALCULO_IPI                NUMBER(15,2),
    ALIQUOTA_IPI_NFE                NUMBER(7,4),
    VALOR_IPI_NFE                   NUMBER(15,2),
    BASE_CALCULO_PIS                NUMBER(15,2),
    ALIQUOTA_PERCENTUAL_PIS         NUMBER(7,4),
    VALOR_PIS_NFE                   NUMBER(15,2),
    BASE_CALCULO_COFINS             NUMBER(15,2),
    ALIQUOTA_PERCENTUAL_COFINS      NUMBER(7,4),
    VALOR_COFINS_NFE                NUMBER(15,2),
    CONSTRAINT PK_ITEM_ENTRADA PRIMARY KEY (SEQUENCIAL_ITEM_ENTRADA)
);
