-- The cancellation of an authorised NF-e: the authority's cancellation XML,
-- and what the cancellation dialog decided (reason 'D' the buyer gave up, 'N'
-- invoiced again; the closed physical reception and the destination order).
ALTER TABLE KARVO_NFE.NOTA_FISCAL ADD (
    XML_CANCELAMENTO            CLOB,
    MOTIVO_CANCELAMENTO         VARCHAR2(1),
    ID_RECEPCAO_PRODUTO         NUMBER(10),
    SEQUENCIAL_PEDIDO_DESTINO   NUMBER(10)
);
