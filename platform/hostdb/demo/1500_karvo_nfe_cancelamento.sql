-- Company 2 on the document manager: settlement 10's note authorised (its
-- key and protocol given), its receiver with two 'FA' addresses, to be
-- cancelled, exported and mailed again from the console.
UPDATE KARVO_NFE.NOTA_FISCAL
   SET SITUACAO = 'A', ORIGEM = 'FE', TIPO_DOCUMENTO = 0,
       CHAVE_ACESSO_NFE = '51261244555666000181550010000071701000071703',
       NUMERO_PROTOCOLO = '151260000071703', DATA_AUTORIZACAO = SYSDATE - 0.5,
       ID_ENTIDADE_DEST = 2, DEST_NOME = 'Maria Aparecida Lopes'
 WHERE ID_NOTA_FISCAL = (SELECT N.ID_NOTA_FISCAL FROM KARVO_PEC.ACERTO A, KARVO_MAT.NOTA_ENTRADA N
                          WHERE A.ID_ACERTO = 10 AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA);
