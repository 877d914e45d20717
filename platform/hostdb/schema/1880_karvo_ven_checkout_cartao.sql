-- The card-payment checkout of a sales order: its payment link at the service
-- (id, short address, the checkout's order number), the card state (P link
-- created, A authorised or captured, R refused, C cancelled, expired or
-- voided), when the checkout last changed it, and the pre-authorisation
-- percentage the link's amount is raised by (KARVO_VEN.PKG_PEDIDO).
ALTER TABLE KARVO_VEN.PEDIDO ADD (
    ID_LINK                         VARCHAR2(100),
    URL_LINK                        VARCHAR2(500),
    ORDER_NUMBER_LINK               VARCHAR2(100),
    CARTAO_SITUACAO                 VARCHAR2(1),
    DATA_ALTERACAO                  DATE,
    PERC_PRE_AUTORIZACAO            NUMBER(7,4)
);

-- The company's pre-authorisation percentage of card-checkout orders.
ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    PERC_PRE_AUTORIZACAO_CARTAO     NUMBER(7,4)
);

-- The integration API a card-checkout collection kind is paid through.
ALTER TABLE KARVO_FIN.ESPECIE_COBRANCA ADD (
    ID_INTEGRACAO_API               NUMBER(10)
);

-- The average stock weight of a unit-measured item, in kilograms.
ALTER TABLE KARVO_VEN.ITEM_PEDIDO ADD (
    PESO_MEDIO_ESTOQUE              NUMBER(15,3)
);

-- A card event's time at the service and the payment link it was made on.
ALTER TABLE KARVO_VEN.HISTORICO_TRANSACAO_CARTAO ADD (
    DATA_EVENTO                     DATE,
    LINK_PREAUTORIZACAO             VARCHAR2(500)
);

-- Above the demo's own keys, so that the newest event has the highest key.
CREATE SEQUENCE KARVO_VEN.SQ_HISTORICO_TRANSACAO_CARTAO START WITH 1000000 INCREMENT BY 1;
