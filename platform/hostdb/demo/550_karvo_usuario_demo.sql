-- The demo login: the user DEMO with every demo company. Its password is given
-- when the database is made (KARVO_DEMO_PASSWORD, "demo" when unset).
INSERT INTO KARVO_USERS (USERNAME, CREATED) VALUES ('DEMO', SYSDATE);
INSERT INTO KARVO.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA)
SELECT 'DEMO', CODIGO_EMPRESA FROM KARVO_FIS.EMPRESA;
