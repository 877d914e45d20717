-- The outgoing notes of shipment 8201 (company 2, sent through the document
-- manager) as whole documents: the issuer, the nature of the operation, the
-- recipient by its name with number, address and municipality, the totals
-- and one item of chilled beef by the note's net weight, taxed at 12% ICMS
-- with PIS and COFINS on its value.

UPDATE KARVO_NFE.NOTA_FISCAL F
   SET NATUREZA_OPERACAO = 'VENDA DE PRODUCAO DO ESTABELECIMENTO', FINALIDADE_EMISSAO = 1, IND_PAG = 0,
       MOD_FRETE = 0, CODIGO_MODELO = '55',
       EMIT_NOME = 'Frigorífico Rio Claro S.A.', EMIT_FANTASIA = 'Rio Claro', EMIT_CNPJ = '44.555.666/0001-81',
       EMIT_IE = '109876543', EMIT_ENDERECO = 'Avenida das Indústrias', EMIT_NUMERO = '1500',
       EMIT_BAIRRO = 'Setor Industrial', EMIT_CIDADE = 'Rio Verde', EMIT_UF = 'GO', EMIT_CEP = '75900000',
       EMIT_FONE = '6436201500', EMIT_CODIGO_MUNICIPIO = '5218805',
       DEST_CNPJ = DECODE(MOD(F.NUMERO_DOCUMENTO, 5), 0, '61.511.222/0001-63', 1, '62.522.333/0001-38',
                          2, '63.533.444/0001-02', 3, '64.544.555/0001-87', '65.555.666/0001-51'),
       DEST_IE = DECODE(MOD(F.NUMERO_DOCUMENTO, 5), 0, '131110001', 1, '131220002', 2, '131330003', 3, '131440004',
                        '131550005'),
       DEST_ENDERECO = DECODE(MOD(F.NUMERO_DOCUMENTO, 5), 0, 'Rua Barão de Melgaço', 1, 'Avenida do CPA',
                              2, 'Avenida Fernando Corrêa da Costa', 3, 'Rua Joaquim Murtinho', 'Avenida Historiador Rubens de Mendonça'),
       DEST_NUMERO = DECODE(MOD(F.NUMERO_DOCUMENTO, 5), 0, '2150', 1, '880', 2, '1200', 3, '45', '3300'),
       DEST_BAIRRO = DECODE(MOD(F.NUMERO_DOCUMENTO, 5), 0, 'Centro Sul', 1, 'Centro Político Administrativo',
                            2, 'Coxipó', 3, 'Porto', 'Bosque da Saúde'),
       DEST_CIDADE = 'Cuiabá', DEST_UF = 'MT', DEST_CEP = '78005000', DEST_CODIGO_MUNICIPIO = '5103403',
       DEST_IND_IE = 1,
       BASE_ICMS = F.VALOR_TOTAL, VALOR_ICMS = ROUND(F.VALOR_TOTAL * 0.12, 2), BASE_ICMS_ST = 0, VALOR_ICMS_ST = 0,
       VALOR_PRODUTOS = F.VALOR_TOTAL, VALOR_FRETE = 0, VALOR_SEGURO = 0, VALOR_DESCONTO = 0, VALOR_OUTRAS = 0,
       VALOR_IPI = 0, VALOR_PIS = ROUND(F.VALOR_TOTAL * 0.0165, 2), VALOR_COFINS = ROUND(F.VALOR_TOTAL * 0.076, 2),
       PESO_LIQUIDO = (SELECT S.PESO_LIQUIDO FROM KARVO_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA)
 WHERE F.ORIGEM = 'FS' AND F.CODIGO_EMPRESA = 2;

INSERT INTO KARVO_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, NCM, CFOP,
    UNIDADE, QUANTIDADE, VALOR_UNITARIO, TOTAL_ITEM, CST, CST_ICMS, TAG_ICMS, ORIGEM_MERCADORIA, BASE_ICMS,
    ALIQUOTA_ICMS, VALOR_ICMS, CST_PIS, ALIQUOTA_PIS, VALOR_PIS, CST_COFINS, ALIQUOTA_COFINS, VALOR_COFINS, CST_IPI,
    CODIGO_ENQUADRAMENTO_IPI, VALOR_IPI)
SELECT F.ID_NOTA_FISCAL * 10 + 1, F.ID_NOTA_FISCAL, 1, '8101', 'Carne bovina resfriada - traseiro', '02012020', '6101',
       'KG', F.PESO_LIQUIDO, ROUND(F.VALOR_TOTAL / F.PESO_LIQUIDO, 6), F.VALOR_TOTAL, '000', '000', '000', 0,
       F.VALOR_TOTAL, 12, F.VALOR_ICMS, '01', 1.65, F.VALOR_PIS, '01', 7.6, F.VALOR_COFINS, '53', '999', 0
  FROM KARVO_NFE.NOTA_FISCAL F
 WHERE F.ORIGEM = 'FS' AND F.CODIGO_EMPRESA = 2;
