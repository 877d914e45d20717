-- The slaughter schedule and the order printout on the demo plant: the outside
-- integration's user with yesterday's schedule of company 1 exported, the
-- acceptance text of the futures-market negotiation, the companies' mail
-- server (a local one, without authentication) and the ranchers' addresses.

INSERT INTO KARVO_USERS (USERNAME, CREATED) VALUES ('INAC', SYSDATE);

INSERT INTO INAC.HISTORICO_EXPORTACAO_ESCALA (ID_HISTORICO_EXPORTACAO, CODIGO_EMPRESA, DATA_ABATE, DATA_EXPORTACAO)
VALUES (1, 1, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) - 1 + 6/24);

UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET TERMO_DE_ACEITE =
    'Declaro estar de acordo com os preços, as quantidades e as condições de pagamento desta Ordem de Compra, '
    || 'negociada com referência no mercado futuro, e aceito que o acerto final siga a cotação contratada.';

UPDATE KARVO_FIS.EMPRESA SET SMTP = 'localhost', PORTA = 2525, POP3 = 110, POSSUI_CONEXAO_SEGURA_SSL = 0,
       UTILIZA_AUTENTICACAO_SERVIDOR = 0, GRAVAR_SENHA_AUTENTICACAO = 0;

UPDATE KARVO_VEN.ENTIDADE SET E_MAIL = 'pecuarista' || CODIGO_ENTIDADE || '@fazendas.example'
 WHERE ID_ENTIDADE IN (SELECT ID_ENTIDADE_PROPRIETARIO FROM KARVO_PEC.ORDEM_COMPRA_GADO);
