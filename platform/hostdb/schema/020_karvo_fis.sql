-- Schema KARVO_FIS: companies and fiscal registries.

CREATE TABLE KARVO_FIS.EMPRESA (
    CODIGO_EMPRESA                  NUMBER(4) NOT NULL,
    RAZAO_SOCIAL                    VARCHAR2(100) NOT NULL,
    NOME_FANTASIA                   VARCHAR2(100),
    CGC                             VARCHAR2(20),
    INSCRICAO_ESTADUAL              VARCHAR2(20),
    ENDERECO                        VARCHAR2(100),
    NUMERO                          VARCHAR2(10),
    BAIRRO                          VARCHAR2(60),
    CEP                             VARCHAR2(9),
    CIDADE                          VARCHAR2(60),
    UF                              VARCHAR2(2),
    FONE                            VARCHAR2(20),
    FAX                             VARCHAR2(20),
    RAMO_ATIVIDADE                  VARCHAR2(60),
    LOGOTIPO                        BLOB,
    ATIVA                           NUMBER(1) DEFAULT 1 NOT NULL,
    DEDUZ_ICMS_PIS                  NUMBER(1),
    DEDUZ_ICMS_COFINS               NUMBER(1),
    -- mail settings of the company
    SMTP                            VARCHAR2(100),
    PORTA                           NUMBER(5),
    POP3                            NUMBER(5),
    POSSUI_CONEXAO_SEGURA_SSL       NUMBER(1),
    UTILIZA_AUTENTICACAO_SERVIDOR   NUMBER(1),
    GRAVAR_SENHA_AUTENTICACAO       NUMBER(1),
    SENHA_AUTENTICACAO              VARCHAR2(200),
    E_MAIL_COMPRADOR                VARCHAR2(200),
    EMAIL_FINANCEIRO                VARCHAR2(200),
    MAIL_FATURAMENTO_SAIDA          VARCHAR2(200),
    CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)
);

-- Inconsistencies of the online accounting, written for the list the user
-- sees and emptied afterwards; private to the connection.
CREATE GLOBAL TEMPORARY TABLE KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA  NUMBER(4),
    DATA            DATE,
    CHAVE           VARCHAR2(100),
    ESPECIE         VARCHAR2(60),
    DOCUMENTO       VARCHAR2(60),
    DESCRICAO_ERRO  VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

CREATE TABLE KARVO_FIS.SITUACAO_TRIBUTARIA (
    CODIGO_SITUACAO_TRIBUTARIA  VARCHAR2(3) NOT NULL,
    DESCRICAO                   VARCHAR2(200),
    TRIBUTACAO_MONOFASICA       NUMBER(1),
    CONSTRAINT PK_SITUACAO_TRIBUTARIA PRIMARY KEY (CODIGO_SITUACAO_TRIBUTARIA)
);

CREATE TABLE KARVO_FIS.CLASSIFICACAO_FISCAL (
    ID_CLASSIFICACAO_FISCAL NUMBER(10) NOT NULL,
    DESCRICAO               VARCHAR2(200),
    UNIDADE_TRIBUTAVEL      VARCHAR2(6),
    CONSTRAINT PK_CLASSIFICACAO_FISCAL PRIMARY KEY (ID_CLASSIFICACAO_FISCAL)
);

CREATE SEQUENCE KARVO_FIS.SQ_CLASSIFICACAO_FISCAL START WITH 1 INCREMENT BY 1;
