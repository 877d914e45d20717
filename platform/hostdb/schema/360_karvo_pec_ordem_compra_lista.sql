-- The order list screen: monitoring requests of an order's farms, the key of
-- the daily purchase cash, the payment forms' own sequence and the date of a
-- payment condition.

-- Socio-environmental monitoring requests of the farms of an order (an
-- order-less row belongs to its farm until an order takes it).
-- SITUACAO_SOLICITACAO 0 open, 1 in analysis, 2 answered, 3 insufficient
-- data; SITUACAO_MONITORAMENTO 0 open, 1 released, 2 alert, 3 blocked.
CREATE TABLE KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO (
    ID_ORDEM_COMPRA_MONITORAMENTO   NUMBER(10) NOT NULL,
    ID_ORDEM_COMPRA_GADO            NUMBER(10),
    ID_PROPRIEDADE_RURAL            NUMBER(10),
    ID_SOLICITACAO                  VARCHAR2(40),
    DATA_SOLICITACAO                DATE,
    USUARIO_SOLICITACAO             VARCHAR2(30),
    SITUACAO_SOLICITACAO            NUMBER(2),
    DESCRICAO_SOLICITACAO           VARCHAR2(60),
    DATA_CONCLUSAO                  DATE,
    ID_MONITORAMENTO                NUMBER(15),
    SITUACAO_MONITORAMENTO          NUMBER(2),
    DESCRICAO_MONITORAMENTO         VARCHAR2(60),
    MENSAGEM                        VARCHAR2(4000),
    BIOMA                           VARCHAR2(60),
    LATITUDE                        VARCHAR2(30),
    LONGITUDE                       VARCHAR2(30),
    LATITUDE_DECIMAL                NUMBER(12,8),
    LONGITUDE_DECIMAL               NUMBER(12,8),
    COORDENADAS_ALTERADAS           VARCHAR2(10),
    PARECER                         VARCHAR2(4000),
    TIPO_MONITORAMENTO              VARCHAR2(60),
    DATA_MONITORAMENTO              DATE,
    ANOTACOES                       VARCHAR2(4000),
    STATUS                          VARCHAR2(60),
    ID_SMBA                         VARCHAR2(60),
    COMERCIALIZACAO                 VARCHAR2(10),
    DATA_CADASTRO_PARTIDA           DATE,
    USUARIO_ALTERACAO_PERTIDA       VARCHAR2(60),
    BLOCKCHAINHASH                  VARCHAR2(200),
    ANALISE_CARTOGRAFICA_COMPL      VARCHAR2(4000),
    ANALISE_CARTOGRAFICA_PARECER    VARCHAR2(4000),
    LINK_PDF_RESULTADO              VARCHAR2(1000),
    CONSTRAINT PK_ORDEM_COMPRA_MONITORAMENTO PRIMARY KEY (ID_ORDEM_COMPRA_MONITORAMENTO)
);

CREATE SEQUENCE KARVO_PEC.SQ_ORDEM_COMPRA_MONITORAMENTO START WITH 1 INCREMENT BY 1;

CREATE INDEX KARVO_PEC.IX_OC_MONITORAMENTO_ORDEM ON KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO (ID_ORDEM_COMPRA_GADO);

ALTER TABLE KARVO_PEC.ALCADA_COMPRA_DIARIA ADD (ID_ALCADA_COMPRA_DIARIA NUMBER(10));

-- The payment forms of an order take their keys here; it starts above the
-- keys the older sequence gave.
CREATE SEQUENCE KARVO_PEC.SQ_FORMA_PAGAMENTO_COMPRA START WITH 100000 INCREMENT BY 1;

ALTER TABLE KARVO_MAT.FORMA_PAGAMENTO ADD (DATA DATE);

-- The slaughter forecast of a line and day is read for every order the
-- planner shows.
CREATE INDEX KARVO_PEC.IX_OCG_LINHA_ABATE ON KARVO_PEC.ORDEM_COMPRA_GADO (ID_LINHA_PRODUCAO, DATA_ABATE);
