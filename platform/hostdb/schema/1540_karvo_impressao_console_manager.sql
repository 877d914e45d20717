-- The document-manager console's own prints: whether the delivery receipt
-- carries the payment receipt, and the slaughter traceability of the orders
-- a receipt's items come from.

ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    IMPRIME_RECIBO_PGTO_ENTREGA     NUMBER(1) DEFAULT 0
);

-- One slaughtered lot delivered on an order: species, the lot's sequence and
-- date, heads, the product and its weight and price.
CREATE TABLE KARVO_VEN.RASTREABILIDADE_PEDIDO (
    ID_RASTREABILIDADE_PEDIDO       NUMBER(10) NOT NULL,
    SEQUENCIAL_PEDIDO               NUMBER(10) NOT NULL,
    ESPECIE_ABATE                   VARCHAR2(40),
    SEQUENCIA_ABATE                 NUMBER(10),
    DATA_ABATE                      DATE,
    QUANTIDADE                      NUMBER(10),
    PRODUTO                         VARCHAR2(200),
    PESO                            NUMBER(15,3),
    VALOR_UNITARIO                  NUMBER(15,6),
    CONSTRAINT PK_RASTREABILIDADE_PEDIDO PRIMARY KEY (ID_RASTREABILIDADE_PEDIDO)
);
CREATE INDEX KARVO_VEN.IX_RASTREABILIDADE_PEDIDO ON KARVO_VEN.RASTREABILIDADE_PEDIDO (SEQUENCIAL_PEDIDO);
