-- Around a shipment's send: the carrier's e-mail switch and automatic text,
-- the trip's monitoring state and cargo transfer, the Supplier Pay credit
-- analysis and its steps on the note, the retained ICMS-ST controls of
-- outgoing notes, and what tells a shipment's reclassified items.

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

-- The outgoing note's billing order, the retained ICMS-ST controls and what
-- the reclassification webhook's document reads come with the undoing of
-- invoicing's tables; the controls also keep the material and the units
-- an outgoing note used.
ALTER TABLE KARVO_VEN.CONTROLE_ICMSST_RETIDO ADD (
    CODIGO_MATERIAL                 NUMBER(10),
    UNIDADES_UTILIZADAS             NUMBER(15,3)
);
