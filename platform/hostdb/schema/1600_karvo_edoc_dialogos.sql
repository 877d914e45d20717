-- The consoles' side dialogs: the voided CT-e number ranges, the CT-e's
-- general observations, the carriers that issue transport documents, the
-- manifests' complementary information and the RPS store of the NFS-e key
-- dialog.

-- One voided range of CT-e numbers of one series and emitter.
CREATE TABLE KARVO_FIS.CTE_INUTILIZACAO (
    ID_CTE_INUTILIZACAO             NUMBER(10) NOT NULL,
    SERIE                           NUMBER(3),
    NUMERO_INICIAL                  NUMBER(10),
    NUMERO_FINAL                    NUMBER(10),
    DATA_CRIACAO                    DATE,
    USUARIO_CRIACAO                 VARCHAR2(30),
    MOTIVO                          VARCHAR2(2000),
    CODIGO_EMPRESA                  NUMBER(5),
    NUMERO_PROTOCOLO                VARCHAR2(30),
    ID_ENTIDADE_EMIT                NUMBER(10),
    CONSTRAINT PK_CTE_INUTILIZACAO PRIMARY KEY (ID_CTE_INUTILIZACAO)
);
CREATE SEQUENCE KARVO_FIS.SQ_CTE_INUTILIZACAO START WITH 1 INCREMENT BY 1;
CREATE INDEX KARVO_FIS.IX_CTE_INUTILIZACAO_EMIT ON KARVO_FIS.CTE_INUTILIZACAO (ID_ENTIDADE_EMIT, DATA_CRIACAO);

ALTER TABLE KARVO_FIS.CTE ADD (
    OBSERVACOES_GERAIS              VARCHAR2(2000)
);

-- 1: the carrier issues its own transport documents (CT-e).
ALTER TABLE KARVO_VEN.TRANSPORTADORA ADD (
    GERAR_CONHECIMENTO_TRANSPORTE   NUMBER(1) DEFAULT 0
);

-- The cargo manifest; its observations are INFORMACAO_COMPLEMENTAR.
CREATE TABLE KARVO_FIS.MDFE (
    ID_MDFE                         NUMBER(10) NOT NULL,
    CODIGO_EMPRESA                  NUMBER(5),
    NUMERO_MDFE                     NUMBER(10),
    SERIE                           VARCHAR2(3),
    SITUACAO_MDFE                   VARCHAR2(1),
    INFORMACAO_COMPLEMENTAR         VARCHAR2(4000),
    CONSTRAINT PK_MDFE PRIMARY KEY (ID_MDFE)
);
CREATE SEQUENCE KARVO_FIS.SQ_MDFE START WITH 1 INCREMENT BY 1;

-- The NFS-e component's RPS store: one row per RPS, SITUACAO among others
-- 'ENVIADA' and 'REJEITADA'. Written by its own connection.
CREATE TABLE TspdNFSe ( -- autonomous
    nrps                            VARCHAR2(20),
    nnota                           VARCHAR2(20),
    nprotocolo                      VARCHAR2(200),
    dtautorizacao                   DATE,
    codverificacao                  VARCHAR2(60),
    situacao                        VARCHAR2(30)
);
CREATE INDEX IX_TSPDNFSE_RPS ON TspdNFSe (nrps);
