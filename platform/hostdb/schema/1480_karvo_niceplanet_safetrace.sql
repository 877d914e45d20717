-- The socio-environmental monitoring client's registry and local ids, and the
-- traceability export of a shipment: its stored documents, the company's and
-- clients' switches, and the production tables the document is built from.

-- A sub-integration points to its main integration (Null: it is one).
ALTER TABLE KARVO_MAT.INTEGRACAO_API ADD (
    ID_INTEGRACAO_API_PRINCIPAL     NUMBER(10)
);

-- The integration whose resources the monitoring client uses.
ALTER TABLE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO ADD (
    NICEPLANET_ID_API               NUMBER(10)
);

-- The monitoring service's ids of a rancher, a property and their link.
ALTER TABLE KARVO_PEC.PECUARISTA ADD (
    ID_INTEGRACAO                   VARCHAR2(40)
);

ALTER TABLE KARVO_PEC.PROPRIEDADE_RURAL ADD (
    CODIGO_FAZENDA_INTEGRACAO       VARCHAR2(40),
    ID_INTEGRACAO_VINCULO           VARCHAR2(40),
    NIRF                            VARCHAR2(20)
);

-- The traceability service of a company. SENHA_SAFE_TRACE holds
-- base64(nonce | ciphertext | tag) under the key of the database's settings.
ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    URL_SAFE_TRACE                  VARCHAR2(400),
    USUARIO_SAFE_TRACE              VARCHAR2(100),
    SENHA_SAFE_TRACE                VARCHAR2(400),
    DESTINATARIO_SAFE_TRACE         VARCHAR2(200),
    ID_AUTO_TEXTO_SAFE_TRACE        NUMBER(10),
    HOST_SAFE_TRACE                 VARCHAR2(200)
);

-- ATIVO_SAFE_TRACE 1: the client takes part in the traceability programme.
ALTER TABLE KARVO_FIN.CLIENTE ADD (
    ATIVO_SAFE_TRACE                NUMBER(1) DEFAULT 0,
    CGC_MATRIZ                      VARCHAR2(20)
);

-- One row per waybill; SITUACAO 'E' sent (or generated), 'P' pending.
CREATE TABLE KARVO_VEN.SAFETRACE (
    ID_SAFETRACE                    NUMBER(10) NOT NULL,
    SEQUENCIAL_ROMANEIO             NUMBER(10) NOT NULL,
    XML_REMESSA                     CLOB,
    DATA_GERACAO                    DATE,
    USUARIO_GERACAO                 VARCHAR2(30),
    SITUACAO                        VARCHAR2(1),
    ENVIADO_MANUAL                  NUMBER(1) DEFAULT 0,
    DATA_ENVIO                      DATE,
    USUARIO_ENVIO                   VARCHAR2(30),
    CONSTRAINT PK_SAFETRACE PRIMARY KEY (ID_SAFETRACE)
);

CREATE SEQUENCE KARVO_VEN.SQ_SAFETRACE START WITH 1 INCREMENT BY 1;

CREATE UNIQUE INDEX KARVO_VEN.UK_SAFETRACE_ROMANEIO ON KARVO_VEN.SAFETRACE (SEQUENCIAL_ROMANEIO);

-- One row per sales order.
CREATE TABLE KARVO_VEN.SAFETRACE_PEDIDO (
    ID_SAFETRACE_PEDIDO             NUMBER(10) NOT NULL,
    SEQUENCIAL_PEDIDO               NUMBER(10) NOT NULL,
    XML_REMESSA                     CLOB,
    DATA_GERACAO                    DATE,
    USUARIO_GERACAO                 VARCHAR2(30),
    SITUACAO                        VARCHAR2(1),
    ENVIADO_MANUAL                  NUMBER(1) DEFAULT 0,
    CONSTRAINT PK_SAFETRACE_PEDIDO PRIMARY KEY (ID_SAFETRACE_PEDIDO)
);

CREATE SEQUENCE KARVO_VEN.SQ_SAFETRACE_PEDIDO START WITH 1 INCREMENT BY 1;

CREATE UNIQUE INDEX KARVO_VEN.UK_SAFETRACE_PEDIDO ON KARVO_VEN.SAFETRACE_PEDIDO (SEQUENCIAL_PEDIDO);

ALTER TABLE KARVO_VEN.PRODUTO ADD (
    CODIGO_BARRA                    VARCHAR2(30)
);

-- Production: families of products, production tables and their production
-- orders. DATA_ABATE and SIF of a production order are those of its raw
-- material; OPERACAO 'C' marks a reclassification table.
CREATE TABLE KARVO_PCP.FAMILIA (
    ID_FAMILIA                      NUMBER(10) NOT NULL,
    DESCRICAO                       VARCHAR2(100),
    CONSTRAINT PK_FAMILIA PRIMARY KEY (ID_FAMILIA)
);

-- ID_TABELA_PCP_ORIGEM: the table of the intermediate product (smaller
-- cuts) whose output fed this one.
CREATE TABLE KARVO_PCP.TABELA_PCP (
    ID_TABELA_PCP                   NUMBER(10) NOT NULL,
    CODIGO_EMPRESA                  NUMBER(4),
    DATA_CRIACAO                    DATE,
    OPERACAO                        VARCHAR2(1),
    ID_FAMILIA                      NUMBER(10),
    ID_TABELA_PCP_ORIGEM            NUMBER(10),
    CONSTRAINT PK_TABELA_PCP PRIMARY KEY (ID_TABELA_PCP)
);

CREATE INDEX KARVO_PCP.IX_TABELA_PCP_ORIGEM ON KARVO_PCP.TABELA_PCP (ID_TABELA_PCP_ORIGEM);

CREATE TABLE KARVO_PCP.ORDEM_PRODUCAO (
    ID_ORDEM_PRODUCAO               NUMBER(10) NOT NULL,
    ID_TABELA_PCP                   NUMBER(10),
    SEQUENCIAL_PRODUTO              NUMBER(10),
    CODIGO_EMPRESA                  NUMBER(4),
    DATA_ABATE                      DATE,
    SIF                             VARCHAR2(20),
    CONSTRAINT PK_ORDEM_PRODUCAO PRIMARY KEY (ID_ORDEM_PRODUCAO)
);

CREATE INDEX KARVO_PCP.IX_ORDEM_PRODUCAO_TABELA ON KARVO_PCP.ORDEM_PRODUCAO (ID_TABELA_PCP);

-- An item of a product reception (bought-in raw material).
CREATE TABLE KARVO_VEN.ITEM_RECEPCAO_PRODUTO (
    ID_ITEM_RECEPCAO_PRODUTO        NUMBER(10),
    ID_RECEPCAO_PRODUTO             NUMBER(10),
    SEQUENCIAL_PRODUTO              NUMBER(10),
    PESO                            NUMBER(15,3),
    QUANTIDADE                      NUMBER(15,3),
    CODIGO_ALMOXARIFADO             NUMBER(5),
    DATA_ABATE                      DATE,
    SIF                             VARCHAR2(20)
);

CREATE INDEX KARVO_VEN.IX_ITEM_RECEPCAO_PRODUTO ON KARVO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO);

ALTER TABLE KARVO_PCP.LOTE_ENTRADA ADD (
    ID_TABELA_PCP                   NUMBER(10),
    CODIGO_SIF                      VARCHAR2(20),
    DATA_ABATE                      DATE,
    ID_PALLET_EXPEDICAO             NUMBER(10),
    ID_ITEM_RECEPCAO_PRODUTO        NUMBER(10)
);

CREATE INDEX KARVO_PCP.IX_LOTE_ENTRADA_TABELA ON KARVO_PCP.LOTE_ENTRADA (ID_TABELA_PCP);

-- A carcass quarter (BANDA 1 or 2 of a slaughter record) and the batch it
-- became.
CREATE TABLE KARVO_PCP.QUARTEIO (
    ID_QUARTEIO                     NUMBER(10) NOT NULL,
    ID_LOTE_ENTRADA                 NUMBER(10),
    ID_REGISTRO_ABATE               NUMBER(10),
    BANDA                           NUMBER(1),
    CONSTRAINT PK_QUARTEIO PRIMARY KEY (ID_QUARTEIO)
);

CREATE INDEX KARVO_PCP.IX_QUARTEIO_LOTE ON KARVO_PCP.QUARTEIO (ID_LOTE_ENTRADA);

-- A quarter's batch weighed into a production order's deboning.
CREATE TABLE KARVO_PEC.PESAGEM_DESOSSA (
    ID_PESAGEM_DESOSSA              NUMBER(10) NOT NULL,
    ID_ORDEM_PRODUCAO               NUMBER(10),
    PESO                            NUMBER(15,3),
    ID_LOTE_ENTRADA                 NUMBER(10),
    DATA_MOVIMENTO                  VARCHAR2(20),
    CONSTRAINT PK_PESAGEM_DESOSSA PRIMARY KEY (ID_PESAGEM_DESOSSA)
);

CREATE INDEX KARVO_PEC.IX_PESAGEM_DESOSSA_ORDEM ON KARVO_PEC.PESAGEM_DESOSSA (ID_ORDEM_PRODUCAO);

ALTER TABLE KARVO_PEC.REGISTRO_ABATE ADD (
    SEQUENCIA_ABATE                 NUMBER(10),
    NUMERO_DENTES                   NUMBER(2)
);

ALTER TABLE KARVO_FIN.CIDADE ADD (
    LATITUDE                        VARCHAR2(30),
    LONGITUDE                       VARCHAR2(30)
);
