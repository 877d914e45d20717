-- The species item of order 2's closed settlement carries its full ICMS code
-- (origin and situation, deferred), as its NF-e row states it.
UPDATE KARVO_PEC.ITEM_ESPECIE_NOTA
   SET CODIGO_SITUACAO_TRIBUTARIA = '051'
 WHERE SEQUENCIAL_NOTA_ENTRADA = (SELECT SEQUENCIAL_NOTA FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2602);
