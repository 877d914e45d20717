-- The settlement e-mail to the rancher: notification process 8 with its
-- texts. It has no sender of its own, so the order's company's purchasing
-- e-mail sends it. Sebastião (1005) is reached only through his two personal
-- e-mails; Luiza (1006) has no e-mail at all.

INSERT INTO KARVO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT)
VALUES (8, 'Acerto do Pecuarista', NULL);

INSERT INTO KARVO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM)
VALUES (KARVO.SQ_AUTO_TEXTO.NEXTVAL, 8, 'Acerto do abate de <DATA_ABATE> - <NOME_FANTASIA_EMPRESA>',
    'Prezado(a) <NOME_PECUARISTA>,' || CHR(10) || CHR(10)
    || 'Segue em anexo o acerto do abate de <DATA_ABATE> realizado pela <NOME_FANTASIA_EMPRESA> '
    || 'em <CIDADE_EMPRESA>/<UF_EMPRESA>.' || CHR(10) || CHR(10)
    || 'Atenciosamente,' || CHR(10) || 'Setor de Compras - <NOME_FANTASIA_EMPRESA>');

UPDATE KARVO_VEN.ENTIDADE SET E_MAIL = NULL WHERE CODIGO_ENTIDADE IN (1005, 1006);

INSERT INTO KARVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)
SELECT KARVO_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, ID_ENTIDADE, 'sebastiao.campos@fazendasaojose.example', 'PE'
  FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1005;
INSERT INTO KARVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)
SELECT KARVO_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, ID_ENTIDADE, 'sebastiao.ferreira@correio.example', 'PE'
  FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1005;
