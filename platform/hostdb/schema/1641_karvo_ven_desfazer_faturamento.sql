-- The order a note was invoiced for, when another order billed it.
ALTER TABLE KARVO_MAT.NOTA_SAIDA ADD (
    SEQUENCIAL_PEDIDO_FATURADO      NUMBER(10)
);

-- A re-delivery order: a shipment's order that goes out again.
ALTER TABLE KARVO_VEN.PEDIDO ADD (
    REENTREGA                       NUMBER(1) DEFAULT 0
);

-- Retained ICMS-ST by units: a row of an entry note (SEQUENCIAL_NOTA_SAIDA
-- empty) holds the units still available; a row of an outgoing note records
-- the units it took from that entry row (ID_CONTROLE_ORIGEM).
CREATE TABLE KARVO_VEN.CONTROLE_ICMSST_RETIDO (
    ID_CONTROLE_ICMSST_RETIDO       NUMBER(10) NOT NULL,
    SEQUENCIAL_NOTA_ENTRADA         NUMBER(10),
    SEQUENCIAL_PRODUTO              NUMBER(10),
    SEQUENCIAL_NOTA_SAIDA           NUMBER(10),
    ID_CONTROLE_ORIGEM              NUMBER(10),
    UNIDADES                        NUMBER(15,4) DEFAULT 0,
    UNIDADES_DISPONIVEIS            NUMBER(15,4) DEFAULT 0,
    VALOR_ICMS_ST_UNITARIO          NUMBER(15,6),
    CONSTRAINT PK_CONTROLE_ICMSST_RETIDO PRIMARY KEY (ID_CONTROLE_ICMSST_RETIDO)
);

CREATE SEQUENCE KARVO_VEN.SQ_CONTROLE_ICMSST_RETIDO START WITH 1 INCREMENT BY 1;
CREATE INDEX KARVO_VEN.IX_CONTROLE_ICMSST_NOTA_SAIDA ON KARVO_VEN.CONTROLE_ICMSST_RETIDO (SEQUENCIAL_NOTA_SAIDA);

-- What the reclassification notice of a shipment reads: the stock account an
-- order item came in on, the EFD kind of a material, a production table's
-- items, the movement kinds.
CREATE TABLE KARVO_PCP.ITEM_TABELA_PCP (
    ID_ITEM_TABELA_PCP              NUMBER(10),
    ID_ORDEM_PRODUCAO               NUMBER(10),
    SEQUENCIAL_PRODUTO              NUMBER(10)
);
ALTER TABLE KARVO_PCP.LOTE_ENTRADA ADD (
    ID_ITEM_TABELA_PCP              NUMBER(10),
    CODIGO_ALMOXARIFADO             NUMBER(5)
);
ALTER TABLE KARVO_VEN.PRODUTO ADD (
    APURACAO_QUANTIDADE_EXPEDIDA    NUMBER(1),
    CODIGO_ALMOXARIFADO             NUMBER(5)
);
ALTER TABLE KARVO_MAT.MATERIAL ADD (
    ID_TIPO_ITEM_EFD                NUMBER(10)
);
CREATE TABLE KARVO_FIS.TIPO_ITEM_EFD (
    ID_TIPO_ITEM_EFD                NUMBER(10)
);
CREATE TABLE KARVO_VEN.CONTA_CORRENTE_PRODUTO (
    SEQ_CONTA_CORRENTE              NUMBER(10),
    SEQUENCIAL_PRODUTO              NUMBER(10),
    ID_TABELA_PCP                   NUMBER(10),
    ID_PESAGEM_DESOSSA              NUMBER(10),
    CODIGO_TIPO_MOVIMENTACAO        NUMBER(5),
    OPERACAO                        VARCHAR2(1),
    QUANTIDADE                      NUMBER(15,3),
    QUANTIDADE_ESTOQUE              NUMBER(15,3)
);
CREATE TABLE KARVO_MAT.TIPO_MOVIMENTACAO (
    CODIGO_TIPO_MOVIMENTACAO        NUMBER(5),
    CLASSIFICACAO                   VARCHAR2(1)
);
