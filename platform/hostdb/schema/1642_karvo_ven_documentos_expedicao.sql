-- What travels with an invoiced shipment besides the DANFE.

-- A return occurrence and the voucher it gives the client (option 'C'),
-- used once; the entry note of the return and the outgoing note returned.
CREATE TABLE KARVO_VEN.BOLETIM_OCORRENCIA_DEV (
    ID_BOLETIM_OCORRENCIA_DEV       NUMBER(10) NOT NULL,
    CODIGO_EMPRESA                  NUMBER(4),
    OPCAO                           VARCHAR2(1),
    SEQUENCIAL_NOTA_ENTRADA         NUMBER(10),
    SEQUENCIAL_NOTA_SAIDA           NUMBER(10),
    VALOR                           NUMBER(15,2),
    VOUCHER_UTILIZADO               NUMBER(1) DEFAULT 0,
    DATA_CRIACAO                    DATE,
    CONSTRAINT PK_BOLETIM_OCORRENCIA_DEV PRIMARY KEY (ID_BOLETIM_OCORRENCIA_DEV)
);

-- The PBR pallets a note's load goes on, given to the carrier and the client.
CREATE TABLE KARVO_VEN.VALE_PALLET (
    ID_VALE_PALLET                  NUMBER(10) NOT NULL,
    ID_NOTA_FISCAL                  NUMBER(10) NOT NULL,
    QUANTIDADE                      NUMBER(10),
    OBSERVACAO                      VARCHAR2(200),
    CONSTRAINT PK_VALE_PALLET PRIMARY KEY (ID_VALE_PALLET)
);
CREATE INDEX KARVO_VEN.IX_VALE_PALLET_NOTA ON KARVO_VEN.VALE_PALLET (ID_NOTA_FISCAL);

-- The signed delivery receipt of an outgoing note, when it came back.
CREATE TABLE KARVO_MAT.NOTA_SAIDA_CANHOTO (
    SEQUENCIAL_NOTA_SAIDA           NUMBER(10) NOT NULL,
    DATA_RECEBIMENTO                DATE,
    USUARIO                         VARCHAR2(30),
    CONSTRAINT PK_NOTA_SAIDA_CANHOTO PRIMARY KEY (SEQUENCIAL_NOTA_SAIDA)
);

-- Pending receipts listed with the documents: after how many days, and whether.
ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    IMPRIME_CANHOTO_PENDENTE_FAT    NUMBER(1) DEFAULT 0,
    CANHOTO_PENDENTE_DIAS           NUMBER(5) DEFAULT 0
);
