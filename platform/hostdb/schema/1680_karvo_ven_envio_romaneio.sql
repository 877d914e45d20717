-- Around a shipment's send: the carrier's e-mail switch and automatic text,
-- the trip's monitoring state and cargo transfer, the Supplier Pay credit
-- analysis and its steps on the note, the card history's validity and
-- status, and the retained ICMS-ST controls of outgoing notes.

-- A transfer shipment (TRANSBORDO_CARGA 1) travels under its master's number.
-- STATUS_MONITORAMENTO: 'P' (or null) not sent, 'A'/'M' sent, 1 integrated.
ALTER TABLE KARVO_VEN.ROMANEIO ADD (
    SEQUENCIAL_ROMANEIO_MESTRE      NUMBER(10),
    TRANSBORDO_CARGA                NUMBER(1) DEFAULT 0,
    POSSUI_ROMANEIO_TRANSBORDO      NUMBER(1) DEFAULT 0,
    STATUS_MONITORAMENTO            VARCHAR2(1),
    PROTOCOLO_ENVIO_MONI            NUMBER(15)
);

ALTER TABLE KARVO_VEN.TRANSPORTADORA ADD (
    ENVIAR_EMAIL_TRANSPORTADORA     NUMBER(1) DEFAULT 0,
    ID_AUTO_TEXTO                   NUMBER(10),
    UTILIZA_SISTEMA_MONITORAMENTO   NUMBER(1) DEFAULT 0
);

-- FORMA_ANALISE_CREDITO 2: credit analysed by Supplier Pay.
ALTER TABLE KARVO_FIN.CLIENTE ADD (
    FORMA_ANALISE_CREDITO           NUMBER(10)
);

-- SUPPLIER_ENVIO_NFE_FSDA 1: notes issued in FS-DA are billed while in 'P'.
CREATE TABLE KARVO_FIN.TIPO_ANALISE_CREDITO (
    ID_TIPO_ANALISE_CREDITO         NUMBER(10) NOT NULL,
    DESCRICAO                       VARCHAR2(60),
    SUPPLIER_ENVIO_NFE_FSDA         NUMBER(1) DEFAULT 0,
    CONSTRAINT PK_TIPO_ANALISE_CREDITO PRIMARY KEY (ID_TIPO_ANALISE_CREDITO)
);

ALTER TABLE KARVO_VEN.PEDIDO ADD (
    SUPPLIER_CODIGO_TRANSACAO       VARCHAR2(60)
);

-- The day each Supplier Pay step of the note was done.
ALTER TABLE KARVO_NFE.NOTA_FISCAL ADD (
    SUPPLIER_PAY_DATA_PRE_AUTORIZ   DATE,
    SUPPLIER_PAY_DATA_FATURAMENTO   DATE,
    SUPPLIER_PAY_DATA_BOLETOS       DATE,
    SUPPLIER_PAY_DATA_CANCELADA     DATE
);

-- OPERACAO 'F' a pre-authorisation; STATUS 1 pending, 2 paid, 3 denied,
-- 4 expired, 5 cancelled, 6 not finished, 7 authorised, other chargeback.
ALTER TABLE KARVO_VEN.HISTORICO_TRANSACAO_CARTAO ADD (
    OPERACAO                        VARCHAR2(1),
    VIGENCIA_AUTORIZACAO            DATE,
    STATUS                          NUMBER(2)
);

-- Set when the outgoing note was billed from another order.
ALTER TABLE KARVO_MAT.NOTA_SAIDA ADD (
    SEQUENCIAL_PEDIDO_FATURADO      NUMBER(10)
);

-- The units of an entry note's material that an outgoing note's retained
-- ICMS-ST used, and those left.
CREATE TABLE KARVO_VEN.CONTROLE_ICMSST_RETIDO (
    ID_CONTROLE_ICMSST_RETIDO       NUMBER(10) NOT NULL,
    SEQUENCIAL_NOTA_SAIDA           NUMBER(10),
    SEQUENCIAL_NOTA_ENTRADA         NUMBER(10),
    CODIGO_MATERIAL                 NUMBER(10),
    UNIDADES_UTILIZADAS             NUMBER(15,3),
    UNIDADES_DISPONIVEIS            NUMBER(15,3),
    CONSTRAINT PK_CONTROLE_ICMSST_RETIDO PRIMARY KEY (ID_CONTROLE_ICMSST_RETIDO)
);
CREATE SEQUENCE KARVO_VEN.SQ_CONTROLE_ICMSST_RETIDO START WITH 1 INCREMENT BY 1;
CREATE INDEX KARVO_VEN.IX_CONTROLE_ICMSST_NOTA_SAIDA ON KARVO_VEN.CONTROLE_ICMSST_RETIDO (SEQUENCIAL_NOTA_SAIDA);

-- What tells a shipment's reclassified items: the product account an order
-- item came in from, and the EFD item type of the product's material.
CREATE TABLE KARVO_FIS.TIPO_ITEM_EFD (
    ID_TIPO_ITEM_EFD                NUMBER(10) NOT NULL,
    CONSTRAINT PK_TIPO_ITEM_EFD PRIMARY KEY (ID_TIPO_ITEM_EFD)
);
ALTER TABLE KARVO_MAT.MATERIAL ADD (ID_TIPO_ITEM_EFD NUMBER(10));
CREATE TABLE KARVO_VEN.CONTA_CORRENTE_PRODUTO (
    SEQ_CONTA_CORRENTE              NUMBER(10) NOT NULL,
    SEQUENCIAL_PRODUTO              NUMBER(10),
    ID_TABELA_PCP                   NUMBER(10),
    ID_PESAGEM_DESOSSA              NUMBER(10),
    CODIGO_TIPO_MOVIMENTACAO        NUMBER(5),
    OPERACAO                        VARCHAR2(1),
    QUANTIDADE                      NUMBER(15,3),
    QUANTIDADE_ESTOQUE              NUMBER(15,3),
    CONSTRAINT PK_CONTA_CORRENTE_PRODUTO PRIMARY KEY (SEQ_CONTA_CORRENTE)
);

-- The rest of what the reclassification webhook's document reads: production
-- order items and their entry lots' store, the product's store and shipped
-- quantity rule, and the kinds of stock movement.
CREATE TABLE KARVO_PCP.ITEM_TABELA_PCP (
    ID_ITEM_TABELA_PCP              NUMBER(10) NOT NULL,
    ID_ORDEM_PRODUCAO               NUMBER(10),
    SEQUENCIAL_PRODUTO              NUMBER(10),
    CONSTRAINT PK_ITEM_TABELA_PCP PRIMARY KEY (ID_ITEM_TABELA_PCP)
);
ALTER TABLE KARVO_PCP.LOTE_ENTRADA ADD (ID_ITEM_TABELA_PCP NUMBER(10), CODIGO_ALMOXARIFADO NUMBER(5));
ALTER TABLE KARVO_VEN.PRODUTO ADD (APURACAO_QUANTIDADE_EXPEDIDA NUMBER(1), CODIGO_ALMOXARIFADO NUMBER(5));
CREATE TABLE KARVO_MAT.TIPO_MOVIMENTACAO (
    CODIGO_TIPO_MOVIMENTACAO        NUMBER(5) NOT NULL,
    CLASSIFICACAO                   VARCHAR2(1),
    CONSTRAINT PK_TIPO_MOVIMENTACAO PRIMARY KEY (CODIGO_TIPO_MOVIMENTACAO)
);
