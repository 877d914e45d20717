-- What a coupon's TX2 reads besides the coupon: the companies' addresses and
-- tax regime, the terminals' environment and technical responsible, order
-- categories with their payment intermediary, clients, entities, rural
-- properties, postal codes and cities, operation natures, products and their
-- fiscal classification, payment forms, card operators and the card
-- terminal's operations; the items' and receipts' fiscal columns; the lot
-- numbers of the manager's sends.

ALTER TABLE KARVO_PDV.EMPRESA ADD (
    NOME_FANTASIA                   VARCHAR2(100),
    ENDERECO                        VARCHAR2(200),
    NUMERO                          VARCHAR2(20),
    BAIRRO                          VARCHAR2(100),
    CEP                             VARCHAR2(10),
    CIDADE                          VARCHAR2(100),
    UF                              VARCHAR2(2),
    FONE                            VARCHAR2(30),
    INSCRICAO_ESTADUAL              VARCHAR2(20),
    -- 1 Simples Nacional, 2 Simples above the limit, 3 normal regime.
    REGIME_TRIBUTARIO               NUMBER(1)
);

-- IDENTIFICACAO_AMBIENTE_NFCE: 1 production, 2 homologation.
ALTER TABLE KARVO_PDV.PARAMETROS ADD (
    IDENTIFICACAO_AMBIENTE_NFCE     NUMBER(1) DEFAULT 1,
    CNPJ_RESP_TECNICO               VARCHAR2(14),
    NOME_RESP_TECNICO               VARCHAR2(60),
    EMAIL_RESP_TECNICO              VARCHAR2(60),
    FONE_RESP_TECNICO               VARCHAR2(14)
);

-- SITUACAO_CUPOM_IGNORADO 'N' with SITUACAO 'I': a coupon the terminal set
-- aside; RESOLVER_CONTINGENCIA_OFFLINE 1: held for the offline contingency.
ALTER TABLE KARVO_PDV.CUPOM ADD (
    SITUACAO_CUPOM_IGNORADO         VARCHAR2(1),
    SITUACAO_WS_OFFLINE             VARCHAR2(1),
    RESOLVER_CONTINGENCIA_OFFLINE   NUMBER(1) DEFAULT 0
);

CREATE TABLE KARVO_PDV.CATEGORIA_PEDIDO (
    SEQUENCIAL_CATEGORIA_PEDIDO     NUMBER(10) NOT NULL,
    DESCRICAO                       VARCHAR2(100),
    UTILIZA_INTERMEDIADOR           NUMBER(1) DEFAULT 0,
    CNPJ_INTERMEDIADOR              VARCHAR2(14),
    IDENTIFICACAO_PERFIL            VARCHAR2(60),
    CONSTRAINT PK_PDV_CATEGORIA_PEDIDO PRIMARY KEY (SEQUENCIAL_CATEGORIA_PEDIDO)
);

CREATE TABLE KARVO_PDV.CIDADE (
    ID_CIDADE                       NUMBER(10) NOT NULL,
    DESCRICAO                       VARCHAR2(100),
    UF                              VARCHAR2(2),
    CODIGO_MUNICIPIO_IBGE           VARCHAR2(7),
    CONSTRAINT PK_PDV_CIDADE PRIMARY KEY (ID_CIDADE)
);

CREATE TABLE KARVO_PDV.CEP (
    CEP                             VARCHAR2(10) NOT NULL,
    CODIGO_CIDADE                   NUMBER(10),
    CONSTRAINT PK_PDV_CEP PRIMARY KEY (CEP)
);

CREATE TABLE KARVO_PDV.ENTIDADE (
    ID_ENTIDADE                     NUMBER(10) NOT NULL,
    NOME                            VARCHAR2(100),
    NAO_CONTRIBUINTE_ICMS           NUMBER(1) DEFAULT 0,
    CONSTRAINT PK_PDV_ENTIDADE PRIMARY KEY (ID_ENTIDADE)
);

-- TIPO_PESSOA: F natural person, J company, E foreign.
CREATE TABLE KARVO_PDV.CLIENTE (
    CODIGO_CLIENTE                  NUMBER(10) NOT NULL,
    ID_ENTIDADE                     NUMBER(10),
    RAZAO_SOCIAL                    VARCHAR2(100),
    ENDERECO                        VARCHAR2(200),
    NUMERO                          VARCHAR2(20),
    BAIRRO                          VARCHAR2(100),
    CEP                             VARCHAR2(10),
    CIDADE                          VARCHAR2(100),
    UF                              VARCHAR2(2),
    FONE                            VARCHAR2(30),
    INSCRICAO_ESTADUAL              VARCHAR2(20),
    TIPO_PESSOA                     VARCHAR2(1),
    SUFRAMA                         VARCHAR2(20),
    CONSTRAINT PK_PDV_CLIENTE PRIMARY KEY (CODIGO_CLIENTE)
);

CREATE TABLE KARVO_PDV.PROPRIEDADE_RURAL (
    ID_PROPRIEDADE_RURAL            NUMBER(10) NOT NULL,
    NOME                            VARCHAR2(100),
    CNPJ_PROPRIEDADE                VARCHAR2(20),
    ENDERECO                        VARCHAR2(200),
    NUMERO                          VARCHAR2(20),
    BAIRRO                          VARCHAR2(100),
    CEP                             VARCHAR2(10),
    TELEFONE                        VARCHAR2(30),
    CONSTRAINT PK_PDV_PROPRIEDADE_RURAL PRIMARY KEY (ID_PROPRIEDADE_RURAL)
);

CREATE TABLE KARVO_PDV.NATUREZA_OPERACAO (
    CODIGO_NATUREZA_OPERACAO        VARCHAR2(10) NOT NULL,
    NOME                            VARCHAR2(100),
    CONSTRAINT PK_PDV_NATUREZA_OPERACAO PRIMARY KEY (CODIGO_NATUREZA_OPERACAO)
);

CREATE TABLE KARVO_PDV.CLASSIFICACAO_FISCAL (
    ID_CLASSIFICACAO_FISCAL         NUMBER(10) NOT NULL,
    CODIGO_NCM                      VARCHAR2(12),
    CODIGO_CEST                     VARCHAR2(10),
    CONSTRAINT PK_PDV_CLASSIFICACAO_FISCAL PRIMARY KEY (ID_CLASSIFICACAO_FISCAL)
);

CREATE TABLE KARVO_PDV.PRODUTO (
    SEQUENCIAL_PRODUTO              NUMBER(10) NOT NULL,
    CODIGO_PRODUTO                  VARCHAR2(20),
    DESCRICAO                       VARCHAR2(200),
    CODIGO_UNIDADE_MEDIDA           VARCHAR2(6),
    ID_CLASSIFICACAO_FISCAL         NUMBER(10),
    CONSTRAINT PK_PDV_PRODUTO PRIMARY KEY (SEQUENCIAL_PRODUTO)
);

-- The items' fiscal columns; SEQUENCIAL_INS is the order the terminal typed them in.
ALTER TABLE KARVO_PDV.CUPOM_ITEM ADD (
    SEQUENCIAL_PRODUTO              NUMBER(10),
    SEQUENCIAL_INS                  NUMBER(10),
    CODIGO_NATUREZA_OPERACAO        VARCHAR2(10),
    CODIGO_BARRA                    VARCHAR2(20),
    VALOR_BRUTO                     NUMBER(15,2),
    VALOR_DESCONTO                  NUMBER(15,2),
    VALOR_DESCONTO_VENDA            NUMBER(15,2),
    VALOR_ACRESCIMO                 NUMBER(15,2),
    VALOR_ACRESCIMO_VENDA           NUMBER(15,2),
    ORIGEM                          NUMBER(1),
    ICMS_CST                        VARCHAR2(3),
    ICMS_MODALIDADE                 NUMBER(2),
    ICMS_BASE_CALCULO               NUMBER(15,2),
    ICMS_ALIQUOTA                   NUMBER(7,4),
    ICMS_VALOR                      NUMBER(15,2),
    ICMS_ALIQUOTA_REDUCAO           NUMBER(7,4),
    ICMS_ST_MARGEM_LUCRO            NUMBER(7,4),
    ICMS_ST_BASE_CALCULO            NUMBER(15,2),
    ICMS_ST_VALOR                   NUMBER(15,2),
    VALOR_DESONERACAO_BENEFICIO     NUMBER(15,2),
    CODIGO_BENEFICIO_ICMS           VARCHAR2(10),
    IPI_CST                         VARCHAR2(3),
    IPI_BASE_CALCULO                NUMBER(15,2),
    IPI_ALIQUOTA                    NUMBER(7,4),
    IPI_VALOR                       NUMBER(15,2),
    PIS_CST                         VARCHAR2(2),
    PIS_BASE_CALCULO                NUMBER(15,2),
    PIS_ALIQUOTA                    NUMBER(7,4),
    PIS_VALOR                       NUMBER(15,2),
    COFINS_CST                      VARCHAR2(2),
    COFINS_BASE_CALCULO             NUMBER(15,2),
    COFINS_ALIQUOTA                 NUMBER(7,4),
    COFINS_VALOR                    NUMBER(15,2),
    VALOR_APROXIMADO_TRIBUTOS       NUMBER(15,2),
    VALOR_TOTAL_TRIBUTOS            NUMBER(15,2)
);

-- CODIGO_FORMA_PGTO_SEFAZ: the authority's payment code ("01" cash, "03" credit card, "17" PIX ...).
CREATE TABLE KARVO_PDV.FORMA_PAGAMENTO (
    ID_FORMA_PAGAMENTO              NUMBER(10) NOT NULL,
    DESCRICAO                       VARCHAR2(60),
    CODIGO_FORMA_PGTO_SEFAZ         VARCHAR2(2),
    ATIVO                           NUMBER(1) DEFAULT 1,
    CONSTRAINT PK_PDV_FORMA_PAGAMENTO PRIMARY KEY (ID_FORMA_PAGAMENTO)
);

CREATE TABLE KARVO_PDV.CARTAO_OPERADORA (
    ID_CARTAO_OPERADORA             NUMBER(10) NOT NULL,
    DESCRICAO                       VARCHAR2(100),
    REDE                            VARCHAR2(60),
    -- The operator's entity in KARVO_VEN.ENTIDADE.
    ID_ENTIDADE                     NUMBER(10),
    CONSTRAINT PK_PDV_CARTAO_OPERADORA PRIMARY KEY (ID_CARTAO_OPERADORA)
);

-- ORIGEM: T the card terminal, M (or empty) typed by hand.
ALTER TABLE KARVO_PDV.CUPOM_RECEBIMENTO ADD (
    ID_FORMA_PAGAMENTO              NUMBER(10),
    ID_CARTAO_OPERADORA             NUMBER(10),
    ORIGEM                          VARCHAR2(1),
    REDE_CARTAO                     VARCHAR2(60),
    NOME_ADM_CARTAO                 VARCHAR2(100),
    PROTOCOLO_AUTORIZACAO           VARCHAR2(40),
    RECEBIMENTO_ENVIADO             NUMBER(1) DEFAULT 0
);

-- The card terminal's operations of a receipt: TIPO "CRT" a sale, "CNC" its undoing.
CREATE TABLE KARVO_PDV.TEF_OPERACAO (
    ID_TEF_OPERACAO                 NUMBER(10) NOT NULL,
    ID_CUPOM_RECEBIMENTO            NUMBER(10) NOT NULL,
    TIPO                            VARCHAR2(3) NOT NULL,
    DATA                            DATE,
    CONSTRAINT PK_PDV_TEF_OPERACAO PRIMARY KEY (ID_TEF_OPERACAO)
);
CREATE INDEX KARVO_PDV.IX_TEF_OPERACAO_RECEBIMENTO ON KARVO_PDV.TEF_OPERACAO (ID_CUPOM_RECEBIMENTO);

CREATE SEQUENCE KARVO_PDV.SQ_NUMERO_LOTE_NFCE START WITH 1 INCREMENT BY 1;
CREATE SEQUENCE KARVO_PDV.SQ_NUMERO_LOTE_NFE START WITH 1 INCREMENT BY 1;
