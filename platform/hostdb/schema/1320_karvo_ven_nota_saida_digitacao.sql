-- Typing an outgoing note of a shipment: the discount kinds, the item's
-- account, the weighings' sequence, the category's fixed freight, the
-- payment conditions a client's situation allows, and what a new title
-- takes from its collection kind.

ALTER TABLE KARVO_MAT.NOTA_SAIDA_DESCONTO ADD (
    TIPO                            VARCHAR2(2) DEFAULT 'PR'
);
CREATE SEQUENCE KARVO_MAT.SQ_NOTA_SAIDA_DESCONTO START WITH 1000 INCREMENT BY 1;

ALTER TABLE KARVO_VEN.ITEM_SAIDA_PRODUTO ADD (
    SEQUENCIAL_CONTA_CORRENTE       NUMBER(10)
);

CREATE SEQUENCE KARVO_VEN.SQ_ITEM_SAIDA_PRODUTO_LOTE START WITH 1000 INCREMENT BY 1;
CREATE INDEX KARVO_VEN.IX_ITEM_SAIDA_PRODUTO_LOTE_IT ON KARVO_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO);

-- 1: the note's freight counts in a FRIG or SOAP note's total.
ALTER TABLE KARVO_VEN.CATEGORIA_PEDIDO ADD (
    FRETE_VALOR_FIXO                NUMBER(1) DEFAULT 0
);

-- A client's credit situation and the payment conditions it allows.
ALTER TABLE KARVO_FIN.CLIENTE ADD (
    CODIGO_SITUACAO                 NUMBER(5)
);
CREATE TABLE KARVO_FIN.CONDICAO_SITUACAO (
    ID_CONDICAO_SITUACAO            NUMBER(10) NOT NULL,
    CODIGO_SITUACAO                 NUMBER(5) NOT NULL,
    SEQUENCIAL_CONDICAO_PAGAMENTO   NUMBER(10) NOT NULL,
    CONSTRAINT PK_CONDICAO_SITUACAO PRIMARY KEY (ID_CONDICAO_SITUACAO)
);
CREATE INDEX KARVO_FIN.IX_CONDICAO_SITUACAO ON KARVO_FIN.CONDICAO_SITUACAO (CODIGO_SITUACAO);

-- The product's brand, shown with a note's items.
ALTER TABLE KARVO_VEN.PRODUTO ADD (
    MARCA                           VARCHAR2(60)
);

-- The title kind and commitment a title of this collection kind takes.
ALTER TABLE KARVO_FIN.ESPECIE_COBRANCA ADD (
    SEQUENCIAL_ESPECIE_TITULO       NUMBER(10),
    CODIGO_EMPENHO                  NUMBER(10)
);
