-- The closed settlement of order 2: its entry note's NF-e in typing with its
-- access key, recipient codes and a fully described item, ready to be sent
-- from billing's "e&Doc"; the rancher keeps two billing addresses. The
-- closed settlement of order 19 left its note in processing without a key.
UPDATE KARVO_NFE.NOTA_FISCAL
   SET CHAVE_ACESSO_NFE = '51261211222333000181550010000070201007020260', SENHA_CHAVE_ACESSO = '00702026',
       FINALIDADE_EMISSAO = 1, EMIT_CODIGO_MUNICIPIO = '5107602', DEST_CODIGO_MUNICIPIO = '5211909',
       DEST_IND_IE = 9, ID_ENTIDADE_DEST = 2, DEST_CEP = '75800000', FORMA_PGTO_SEFAZ = '15',
       DATA_EMISSAO = TRUNC(SYSDATE) + 9 / 24, DATA_SAIDA_ENTRADA = TRUNC(SYSDATE) + 9 / 24,
       TRANSP_NOME = 'Frigorífico Vale Verde Ltda', TRANSP_CNPJ = '11222333000181', TRANSP_UF = 'MT'
 WHERE ID_NOTA_FISCAL = 2602;
UPDATE KARVO_NFE.ITEM_NOTA
   SET CST_ICMS = '051', TAG_ICMS = '051', ORIGEM_MERCADORIA = 0, CST_PIS = '70', CST_COFINS = '70', CST_IPI = '53',
       CODIGO_ENQUADRAMENTO_IPI = '999'
 WHERE ID_NOTA_FISCAL = 2602;

INSERT INTO KARVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)
VALUES (12001, 2, 'maria.lopes@fazendasantarita.example', 'FA');
INSERT INTO KARVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)
VALUES (12002, 2, 'escritorio@fazendasantarita.example', 'FA');

UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P', CHAVE_ACESSO_NFE = NULL WHERE ID_NOTA_FISCAL = 2610;

-- Order 5's open settlement returns one head and has no note yet: "e&Doc"
-- generates its return notes before it closes it.
INSERT INTO KARVO_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, TIPO, ID_ESPECIE_GADO, QUANTIDADE,
    VALOR_UNITARIO, VALOR_TOTAL)
VALUES (12001, 4, 'C', 1, 1, 4800, 4800);
