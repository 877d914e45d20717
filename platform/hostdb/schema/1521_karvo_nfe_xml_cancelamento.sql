-- The authority's cancellation event of an NF-e (procEventoNFe), as the
-- component left it.
ALTER TABLE KARVO_NFE.NOTA_FISCAL ADD (XML_CANCELAMENTO CLOB);
