-- Company 2's own warehouse, holding the rails, and the stock it keeps for
-- Agropecuária Santa Luzia (1003), whose cattle it slaughters for them; the
-- other ranchers have no warehouse of their own.
INSERT INTO KARVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO, TERCEIROS, ID_ENTIDADE_RELACIONADA)
VALUES (1, 2, 'Câmaras frias', 1, NULL);
INSERT INTO KARVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, DESCRICAO, TERCEIROS, ID_ENTIDADE_RELACIONADA)
SELECT 2, 2, 'Estoque de terceiro - Santa Luzia', 2, ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1003;
UPDATE KARVO_MAT.ENDERECO_ALMOXARIFADO SET CODIGO_ALMOXARIFADO = 1;
INSERT INTO KARVO_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, CODIGO_CAMARA, DESCRICAO, CODIGO_ALMOXARIFADO)
VALUES (3, 2, 'Trilho C - terceiros', 2);

-- Order 1 names its origin; the others show the receiving's owner and ranch.
-- What the checker noted at the first receivings shows on the schedule.
UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET PROCEDENCIA = 'Fazenda Boa Vista - Uberaba/MG' WHERE ID_ORDEM_COMPRA_GADO = 1;
UPDATE KARVO_PEC.RECEBIMENTO_GADO SET OBSERVACAO = 'Lote calmo, dois animais mancando'
 WHERE ID_ORDEM_COMPRA_GADO IN (1, 2, 3);
UPDATE KARVO_PEC.RECEBIMENTO_GADO SET OBSERVACAO = 'Chegou com atraso de 3 horas'
 WHERE ID_ORDEM_COMPRA_GADO IN (17, 18);

-- The third-party order comes from Mato Grosso (its rancher is enabled for
-- the EU, which asks for the origin).
UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET ID_DESTINO_ABATE = 1 WHERE TIPO_ABATE = 'T' AND ID_DESTINO_ABATE IS NULL;
