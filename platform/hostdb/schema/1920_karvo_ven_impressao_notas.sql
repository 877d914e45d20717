-- Printing a shipment's notes: when an order's note was last printed, and
-- the entity current-account rows of a note, renumbered with it.

ALTER TABLE KARVO_VEN.PEDIDO ADD (DATA_IMPRESSAO_NOTA DATE);

ALTER TABLE KARVO_VEN.CONTA_CORRENTE_ENTIDADE ADD (
    SEQUENCIAL_NOTA_SAIDA           NUMBER(10),
    DOCUMENTO                       VARCHAR2(20)
);
