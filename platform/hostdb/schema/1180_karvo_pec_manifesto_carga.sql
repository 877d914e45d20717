-- Freight generated from a shipment's notes and cargo manifests: the notes
-- a bill carries as text for its manifests, the manifests and their notes,
-- packaging and input batches for the orders' gross weight, the product's
-- packaging figures, the company's automatic freight switch, the carrier's
-- consent to subcontracting observations and the shipment's vehicle brand.

-- NOTAS_MANIFESTO: the numbers (NOTA_SAIDA) of the bill's outgoing notes,
-- separated by commas.
ALTER TABLE KARVO_PEC.FRETE_CTRC ADD (
    NOTAS_MANIFESTO                 VARCHAR2(2000)
);

-- SITUACAO 'G' generated, 'I' printed, 'C' cancelled.
CREATE TABLE KARVO_PEC.MANIFESTO_CARGA (
    ID_MANIFESTO_CARGA              NUMBER(10) NOT NULL,
    NUMERO_MANIFESTO                NUMBER(10),
    DATA_EMISSAO                    DATE,
    SITUACAO                        VARCHAR2(1) DEFAULT 'G',
    USUARIO_EMISSAO                 VARCHAR2(30),
    USUARIO_CANCELAMENTO            VARCHAR2(30),
    DATA_CANCELAMENTO               DATE,
    MOTIVO_CANCELAMENTO             VARCHAR2(200),
    USUARIO_REEMISSAO               VARCHAR2(30),
    OBSERVACAO                      VARCHAR2(500),
    ID_FRETE_CTRC                   NUMBER(10),
    CODIGO_EMPRESA                  NUMBER(4),
    CONSTRAINT PK_MANIFESTO_CARGA PRIMARY KEY (ID_MANIFESTO_CARGA)
);

CREATE SEQUENCE KARVO_PEC.SQ_MANIFESTO_CARGA START WITH 1000 INCREMENT BY 1;
CREATE INDEX KARVO_PEC.IX_MANIFESTO_CARGA_EMPRESA ON KARVO_PEC.MANIFESTO_CARGA (CODIGO_EMPRESA, SITUACAO);
CREATE INDEX KARVO_PEC.IX_MANIFESTO_CARGA_FRETE ON KARVO_PEC.MANIFESTO_CARGA (ID_FRETE_CTRC);

CREATE TABLE KARVO_PEC.ITEM_MANIFESTO_CARGA (
    ID_ITEM_MANIFESTO_CARGA         NUMBER(10) NOT NULL,
    SEQUENCIAL_NOTA_SAIDA           NUMBER(10),
    VALOR_NOTA                      NUMBER(15,2),
    ID_MANIFESTO_CARGA              NUMBER(10) NOT NULL,
    CONSTRAINT PK_ITEM_MANIFESTO_CARGA PRIMARY KEY (ID_ITEM_MANIFESTO_CARGA)
);

CREATE SEQUENCE KARVO_PEC.SQ_ITEM_MANIFESTO_CARGA START WITH 1000 INCREMENT BY 1;
CREATE INDEX KARVO_PEC.IX_ITEM_MANIFESTO_CARGA ON KARVO_PEC.ITEM_MANIFESTO_CARGA (ID_MANIFESTO_CARGA);

-- Packaging of a product; PESO in kg.
CREATE TABLE KARVO_VEN.EMBALAGEM (
    ID_EMBALAGEM                    NUMBER(10) NOT NULL,
    DESCRICAO                       VARCHAR2(60),
    PESO                            NUMBER(15,3),
    CONSTRAINT PK_EMBALAGEM PRIMARY KEY (ID_EMBALAGEM)
);

-- Input batches of production; TARA_TOTAL in kg.
CREATE TABLE KARVO_PCP.LOTE_ENTRADA (
    ID_LOTE_ENTRADA                 NUMBER(10) NOT NULL,
    SEQUENCIAL_PRODUTO              NUMBER(10),
    NUMERO_CAIXA                    VARCHAR2(30),
    PESO                            NUMBER(15,3),
    TARA_TOTAL                      NUMBER(15,3),
    QUANTIDADE                      NUMBER(15,4),
    DATA_PRODUCAO                   DATE,
    CONSTRAINT PK_LOTE_ENTRADA PRIMARY KEY (ID_LOTE_ENTRADA)
);

ALTER TABLE KARVO_VEN.ITEM_PEDIDO_LOTE ADD (
    ID_LOTE_ENTRADA                 NUMBER(10)
);

-- QUANTIDADE_PESO: the item's weight (kg); QUANTIDADE_FATURAR: the boxes billed.
ALTER TABLE KARVO_VEN.ITEM_PEDIDO ADD (
    QUANTIDADE_PESO                 NUMBER(15,3),
    QUANTIDADE_FATURAR              NUMBER(15,3)
);

ALTER TABLE KARVO_VEN.PEDIDO ADD (
    VALOR_FRETE                     NUMBER(15,2)
);

-- TIPO_CLASSIFICACAO 'CCO': weighed with its packaging, no tare added.
ALTER TABLE KARVO_VEN.PRODUTO ADD (
    ID_EMBALAGEM                    NUMBER(10),
    EMBALAGEM_INDIVIDUAL            NUMBER(15,3),
    QUANTIDADE_EMBALAGEM            NUMBER(15,3),
    TARA_PRODUCAO                   NUMBER(15,3),
    TIPO_CLASSIFICACAO              VARCHAR2(5)
);

ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    CALCULA_FRETE_AUTOMATICO        NUMBER(1) DEFAULT 0
);

ALTER TABLE KARVO_VEN.TRANSPORTADORA ADD (
    ACEITA_OBS_SUBCONTRATO          NUMBER(1) DEFAULT 0
);

ALTER TABLE KARVO_VEN.ROMANEIO ADD (
    MARCA_VEICULO                   VARCHAR2(30)
);
