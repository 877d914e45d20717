-- Demo plant: the two companies of the group.

INSERT INTO KARVO_FIS.EMPRESA (
    CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO,
    BAIRRO, CEP, CIDADE, UF, FONE, RAMO_ATIVIDADE, E_MAIL_COMPRADOR, EMAIL_FINANCEIRO)
VALUES (
    1, 'Frigorífico Vale Verde Ltda', 'Vale Verde', '11.222.333/0001-81', '13.123.456-7',
    'Rodovia MT-130, km 12', 'S/N', 'Distrito Industrial', '78700-000', 'Rondonópolis', 'MT',
    '(66) 3421-0000', 'FRIGORIFICO', 'compras@valeverde.example', 'financeiro@valeverde.example');

INSERT INTO KARVO_FIS.EMPRESA (
    CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO,
    BAIRRO, CEP, CIDADE, UF, FONE, RAMO_ATIVIDADE, E_MAIL_COMPRADOR, EMAIL_FINANCEIRO)
VALUES (
    2, 'Frigorífico Rio Claro S.A.', 'Rio Claro', '44.555.666/0001-81', '10.987.654-3',
    'Avenida das Indústrias', '1500', 'Setor Industrial', '75900-000', 'Rio Verde', 'GO',
    '(64) 3620-0000', 'FRIGORIFICO', 'compras@rioclaro.example', 'financeiro@rioclaro.example');
