-- What the order's negotiation reads besides its items: the net weight of the
-- plant's scale the live-weight totals compare with, and the weighing
-- classifications an item goes from and to.

ALTER TABLE KARVO_PEC.ORDEM_COMPRA_GADO ADD (
    PESO_LIQUIDO_BALANCAO           NUMBER(15,3)
);

ALTER TABLE KARVO_PEC.ITEM_ORDEM_COMPRA_GADO ADD (
    ID_CLASSIFICACAO_DE             NUMBER(10),
    ID_CLASSIFICACAO_PARA           NUMBER(10)
);
