-- The Trafegus route of the trip-monitoring screen: the service's codes of
-- the vehicle (the driver's and assistants' code is
-- FUNCIONARIO.ID_MOTORISTA_TRAFEGUS), the shipment's two assistants, and what
-- the trip reads of orders, notes, clients and delivery places.

ALTER TABLE KARVO_FRO.EQUIPAMENTO ADD (
    ID_INTEGRACAO_TRAFEGUS          NUMBER(15)
);

-- The assistants (ajudantes) of the driver: employees.
ALTER TABLE KARVO_VEN.ROMANEIO ADD (
    CODIGO_ENTREGADOR               NUMBER(10),
    CODIGO_ENTREGADOR2              NUMBER(10)
);

-- The client the goods are delivered to when it is not the buyer.
ALTER TABLE KARVO_VEN.PEDIDO ADD (
    CODIGO_CLIENTE_REMESSA          NUMBER(10)
);

-- The state the note's goods go to.
ALTER TABLE KARVO_MAT.NOTA_SAIDA ADD (
    UF_DEST                         VARCHAR2(2)
);

ALTER TABLE KARVO_FIN.CLIENTE ADD (
    CODIGO_CIDADE                   NUMBER(10)
);

ALTER TABLE KARVO_FIN.LOCAL_ENTREGA ADD (
    CEP                             VARCHAR2(10)
);
