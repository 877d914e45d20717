-- Cargo-insurance endorsement of CT-e: the insurers with their endorsement
-- service, the endorsement columns of a CT-e's insurance row and the trip
-- orders' insurance rows. The MDF-e's endorsement numbers are
-- KARVO_FIS.MDFE_SEGURO_AVERBACAO (with SQ_MDFE_SEGURO_AVERBACAO).

-- UTILIZA_WEB_SERVICE 1: the CT-e of this insurer are endorsed at its service.
-- USUARIO_WEB_SERVICE / SENHA_WEB_SERVICE: the service's login, the password
-- stored encrypted like EDOC_SENHA (secrets/secret.h) and read in clear only
-- into the request. ENDERECO_WEB_SERVICE: the service's endpoint (https,
-- plain http only to loopback). BO_ENVIAR_AVERBACAO_PENDENTE 1: the pending
-- cancellations of its CT-e issued at most NUMERO_DIA_ENVIO days ago are
-- retried by every endorsement run.
CREATE TABLE KARVO_FIS.SEGURADORA (
    ID_SEGURADORA                   NUMBER(10) NOT NULL,
    NOME_SEGURADORA                 VARCHAR2(60) NOT NULL,
    CNPJ_SEGURADORA                 VARCHAR2(14),
    UTILIZA_WEB_SERVICE             NUMBER(1) DEFAULT 0 NOT NULL,
    CODIGO_ATM                      VARCHAR2(20),
    USUARIO_WEB_SERVICE             VARCHAR2(60),
    SENHA_WEB_SERVICE               VARCHAR2(400),
    ENDERECO_WEB_SERVICE            VARCHAR2(200),
    BO_ENVIAR_AVERBACAO_PENDENTE    NUMBER(1) DEFAULT 0 NOT NULL,
    NUMERO_DIA_ENVIO                NUMBER(4) DEFAULT 0,
    CONSTRAINT PK_SEGURADORA PRIMARY KEY (ID_SEGURADORA)
);
CREATE SEQUENCE KARVO_FIS.SQ_SEGURADORA START WITH 1 INCREMENT BY 1;

-- ORIGEM_AVERBACAO 'A': endorsed through the insurer's service. The replies
-- are kept as received; nothing of the request is stored.
ALTER TABLE KARVO_FIS.CTE_SEGURO ADD (
    ID_SEGURADORA                   NUMBER(10),
    ORIGEM_AVERBACAO                VARCHAR2(1),
    XML_RETORNO_AVERBACAO           CLOB,
    XML_RETORNO_CANCELAMENTO        CLOB,
    USUARIO_AVERBACAO               VARCHAR2(30),
    DATA_AVERBACAO                  DATE,
    USUARIO_CANCELAMENTO            VARCHAR2(30),
    DATA_CANCELAMENTO               DATE
);
CREATE INDEX KARVO_FIS.IX_CTE_SEGURO_AVERBACAO ON KARVO_FIS.CTE_SEGURO (SITUACAO_AVERBACAO, RESPONSAVEL_SEGURO);

-- The insurance of a trip order, per insurer, with the endorsement number
-- of the order's CT-e.
CREATE TABLE KARVO_FIS.CTE_VIAGEM_PEDIDO_SEGURO (
    ID_CTE_VIAGEM_PEDIDO_SEGURO     NUMBER(10) NOT NULL,
    ID_CTE_VIAGEM_PEDIDO            NUMBER(10) NOT NULL,
    ID_SEGURADORA                   NUMBER(10),
    NUMERO_APOLICE                  VARCHAR2(20),
    NUMERO_AVERBACAO                VARCHAR2(40),
    CONSTRAINT PK_CTE_VIAGEM_PEDIDO_SEGURO PRIMARY KEY (ID_CTE_VIAGEM_PEDIDO_SEGURO)
);
CREATE SEQUENCE KARVO_FIS.SQ_CTE_VIAGEM_PEDIDO_SEGURO START WITH 1 INCREMENT BY 1;
CREATE INDEX KARVO_FIS.IX_CTE_VIAGEM_PEDIDO_SEGURO ON KARVO_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO);
CREATE INDEX KARVO_FIS.IX_MDFE_SEGURO_AVERBACAO ON KARVO_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO);
