-- The component console and what both consoles share: the certificate's
-- notice period, the EPEC watch, the contingency reasons, the FS-DA
-- permission, the users' print preference, a note's contingency reason and
-- the bank-slip service's ids.

-- QTD_DIAS_NOTIFICACAO null: 50 days. ATIVA_CONTROLE_EPEC 1: the console
-- watches EPEC notes every CONTROLE_EPEC_INTERVALO minutes.
ALTER TABLE KARVO_NFE.PARAMETROS ADD (
    EDOC_MOTIVOS_CONTINGENCIA   VARCHAR2(2000),
    QTD_DIAS_NOTIFICACAO        NUMBER(4),
    ATIVA_CONTROLE_EPEC         NUMBER(1) DEFAULT 0,
    CONTROLE_EPEC_INTERVALO     NUMBER(4) DEFAULT 0
);

-- Null counts as permitted.
ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    PERMITE_CONTIGENCIA_FSDA    NUMBER(1)
);

-- One row per user's entity: whether the manager prints e-documents (1) and where.
CREATE TABLE KARVO.USUARIO_PREFERENCIAS (
    ID_USUARIO_PREFERENCIAS     NUMBER(10) NOT NULL,
    UTILIZA_IMPRESSAO_EDOC      NUMBER(1) DEFAULT 0,
    IMPRESSORA                  VARCHAR2(200),
    ID_ENTIDADE                 NUMBER(10) NOT NULL,
    CONSTRAINT PK_USUARIO_PREFERENCIAS PRIMARY KEY (ID_USUARIO_PREFERENCIAS)
);

CREATE SEQUENCE KARVO.SQ_USUARIO_PREFERENCIAS START WITH 1 INCREMENT BY 1;

CREATE INDEX KARVO.IX_USUARIO_PREFERENCIAS_ENT ON KARVO.USUARIO_PREFERENCIAS (ID_ENTIDADE);

-- Set with a contingency FORMA_EMISSAO (KARVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO).
ALTER TABLE KARVO_NFE.NOTA_FISCAL ADD (
    JUSTIFICATIVA_CONTINGENCIA  VARCHAR2(256),
    DATA_CONTINGENCIA           DATE
);

-- The bank-slip service: a title's id there, an account's id there (its
-- remittance type is then 'PG'), the account's own remittance type ('SM'
-- when empty), print kind, wallet and protest days.
ALTER TABLE KARVO_FIN.TITULO_RECEBER ADD (
    ID_INTEGRACAO_PLUGBOLETO    VARCHAR2(60)
);

ALTER TABLE KARVO_FIN.CONTA_CORRENTE ADD (
    ID_CONTA_PLUGBOLETO         VARCHAR2(60),
    TIPO_REMESSA                VARCHAR2(2),
    TIPO_IMPRESSAO_PLUGBOLETO   VARCHAR2(10),
    CARTEIRA                    VARCHAR2(5),
    DIAS_PROTESTO               NUMBER(3)
);
