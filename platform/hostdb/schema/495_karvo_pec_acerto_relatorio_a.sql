-- What the settlement statement by weight class reads beyond the settlement
-- itself: the animal transit guides (GTA) of an order's receivings, the
-- entity current account with the operations of commissions and freight, the
-- per-head FUNDESA of a settlement and the price-table values its species
-- items were billed with.

CREATE TABLE KARVO_PEC.GTA (
    ID_GTA                  NUMBER(10) NOT NULL,
    ID_RECEBIMENTO_GADO     NUMBER(10) NOT NULL,
    NUMERO_GTA              VARCHAR2(20),
    SERIE                   VARCHAR2(5),
    DATA_EMISSAO            DATE,
    QUANTIDADE              NUMBER(10),
    VALOR_GTA               NUMBER(15,2) DEFAULT 0,
    CONSTRAINT PK_GTA PRIMARY KEY (ID_GTA),
    CONSTRAINT FK_GTA_RECEBIMENTO FOREIGN KEY (ID_RECEBIMENTO_GADO)
        REFERENCES KARVO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO)
);
CREATE SEQUENCE KARVO_PEC.SQ_GTA START WITH 1 INCREMENT BY 1;

-- The operation of the current account that books each kind of commission:
-- 'CG' cattle-purchase commission, 'FG' cattle freight.
CREATE TABLE KARVO_FIN.ESPECIE_COMISSAO (
    ID_ESPECIE_COMISSAO     NUMBER(10) NOT NULL,
    TIPO                    VARCHAR2(2) NOT NULL,
    CODIGO_OPERACAO         NUMBER(10) NOT NULL,
    DESCRICAO               VARCHAR2(60),
    CONSTRAINT PK_ESPECIE_COMISSAO PRIMARY KEY (ID_ESPECIE_COMISSAO)
);

-- Credits ('C') and debits ('D') of an entity (buyer agent, carrier) by
-- operation, with the document they came from: a settlement, a receiving or
-- an entry note. FATURADO 1 once they were invoiced.
CREATE TABLE KARVO_VEN.CONTA_CORRENTE_ENTIDADE (
    ID_CONTA_CORRENTE_ENTIDADE  NUMBER(10) NOT NULL,
    ID_ENTIDADE                 NUMBER(10) NOT NULL,
    CODIGO_TIPO_ENTIDADE        NUMBER(5) NOT NULL,
    CODIGO_OPERACAO             NUMBER(10) NOT NULL,
    DEBITO_CREDITO              VARCHAR2(1) NOT NULL,
    VALOR                       NUMBER(15,2) DEFAULT 0,
    DATA                        DATE,
    ID_ACERTO                   NUMBER(10),
    ID_RECEBIMENTO_GADO         NUMBER(10),
    SEQUENCIAL_NOTA_ENTRADA     NUMBER(10),
    FATURADO                    NUMBER(1) DEFAULT 0,
    HISTORICO                   VARCHAR2(200),
    CONSTRAINT PK_CONTA_CORRENTE_ENTIDADE_VEN PRIMARY KEY (ID_CONTA_CORRENTE_ENTIDADE)
);
CREATE SEQUENCE KARVO_VEN.SQ_CONTA_CORRENTE_ENTIDADE START WITH 1 INCREMENT BY 1;

ALTER TABLE KARVO_PEC.ACERTO ADD (VALOR_FUNDESA_CABECA NUMBER(15,4) DEFAULT 0);

ALTER TABLE KARVO_PEC.ITEM_ESPECIE_NOTA ADD (
    VALOR_UNIT_PAUTA_FUNDEPEC       NUMBER(15,4),
    VALOR_UNIT_PAUTA_FUNDEINFRA     NUMBER(15,4)
);
