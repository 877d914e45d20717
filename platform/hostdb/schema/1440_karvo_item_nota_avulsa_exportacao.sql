-- The item of a manual outgoing note: the batch-formation natures and the
-- export flags of a category, the export items of sales orders, and the
-- e-document item columns a complement note copies from the note it
-- completes.

-- 1: a remittance nature that forms an export batch.
ALTER TABLE KARVO_MAT.NATUREZA_OPERACAO ADD (
    REMESSA_FORMACAO_LOTE           NUMBER(1) DEFAULT 0
);

-- An export category links its items to the entry notes they export
-- (indirect export) or to the remittance notes that formed the batch.
ALTER TABLE KARVO_VEN.CATEGORIA_PEDIDO ADD (
    VENDA_EXPORTACAO_INDIRETA       NUMBER(1) DEFAULT 0,
    VENDA_EXPORTACAO_LOTE           NUMBER(1) DEFAULT 0
);

-- The entry notes a sales order's item exports.
CREATE TABLE KARVO_VEN.ITEM_PEDIDO_EXPORTACAO (
    ID_ITEM_PEDIDO_EXPORTACAO       NUMBER(10) NOT NULL,
    SEQUENCIAL_PEDIDO               NUMBER(10) NOT NULL,
    SEQUENCIAL_NOTA_ENTRADA         NUMBER(10) NOT NULL,
    CODIGO_MATERIAL                 NUMBER(10) NOT NULL,
    QUANTIDADE_EXPORTADA            NUMBER(15,3) DEFAULT 0,
    CONSTRAINT PK_ITEM_PEDIDO_EXPORTACAO PRIMARY KEY (ID_ITEM_PEDIDO_EXPORTACAO)
);

CREATE INDEX KARVO_VEN.IX_ITEM_PEDIDO_EXPORTACAO_NOTA ON KARVO_VEN.ITEM_PEDIDO_EXPORTACAO (SEQUENCIAL_NOTA_ENTRADA);
CREATE INDEX KARVO_MAT.IX_ITEM_NOTA_EXPORTACAO_ENTRADA ON KARVO_MAT.ITEM_NOTA_EXPORTACAO (SEQUENCIAL_NOTA_ENTRADA);
CREATE INDEX KARVO_MAT.IX_ITEM_NOTA_EXPORTACAO_SAIDA ON KARVO_MAT.ITEM_NOTA_EXPORTACAO (SEQUENCIAL_NOTA_SAIDA);

-- The taxes of an e-document item as a complement of it takes them.
ALTER TABLE KARVO_NFE.ITEM_NOTA ADD (
    MODALIDADE_ICMS                 NUMBER(1),
    ALIQUOTA_REDUCAO                NUMBER(7,4),
    MODALIDADE_ICMS_ST              NUMBER(1),
    ALIQUOTA_ICMS_ST                NUMBER(7,4),
    ALIQUOTA_REDUCAO_ST             NUMBER(7,4),
    IVA_INCISO                      VARCHAR2(10),
    ALIQ_ICMS_INTERNA_UF_DESTINO    NUMBER(7,4),
    PERCENTUAL_ICMS_INTER_PART      NUMBER(7,4),
    ALIQ_INT_REDUCAO_DEST_DIFAL     NUMBER(7,4),
    ALIQUOTA_ICMS_INTER             NUMBER(7,4),
    PERCENTUAL_COMBATE_POBREZA      NUMBER(7,4),
    ICMS_DIFERIDO                   NUMBER(7,4)
);
