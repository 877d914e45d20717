-- Taxpayer registry query through the document manager.

-- The manager's address and account per company; EDOC_SENHA is encrypted
-- with the key of the database's settings file.
CREATE TABLE KARVO_NFE.PARAMETROS (
    CODIGO_EMPRESA  NUMBER(4) NOT NULL,
    EDOC_HOST       VARCHAR2(200),
    EDOC_PORTA      NUMBER(5),
    EDOC_GRUPO      VARCHAR2(60),
    EDOC_USUARIO    VARCHAR2(60),
    EDOC_SENHA      VARCHAR2(200),
    MENSAGEIRO      VARCHAR2(1),
    CONSTRAINT PK_PARAMETROS_NFE PRIMARY KEY (CODIGO_EMPRESA)
);

-- Registry replies, one per CNPJ and state; DATA is the time of caching.
CREATE TABLE KARVO.CACHE_CADASTRO (
    CNPJ    VARCHAR2(20) NOT NULL,
    UF      VARCHAR2(2) NOT NULL,
    XML     VARCHAR2(4000),
    DATA    DATE DEFAULT SYSDATE
);

CREATE INDEX KARVO.IX_CACHE_CADASTRO ON KARVO.CACHE_CADASTRO (CNPJ, UF);

ALTER TABLE KARVO_FIN.CLIENTE ADD (
    CGC                 VARCHAR2(20),
    INSCRICAO_ESTADUAL  VARCHAR2(20)
);
