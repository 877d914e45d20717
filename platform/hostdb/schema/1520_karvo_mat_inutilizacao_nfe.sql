-- Voidings of NF-e and NFS-e number ranges at the tax authority, one row per
-- homologated voiding of a company. INDICADOR_OPERACAO 0 entry, 1 exit;
-- XML the authority's voiding reply (component path only).
CREATE TABLE KARVO_MAT.INUTILIZACAO_NFE (
    ID_INUTILIZACAO_NFE             NUMBER(10) NOT NULL,
    SERIE                           VARCHAR2(3),
    NUMERO_INICIAL                  NUMBER(10),
    NUMERO_FINAL                    NUMBER(10),
    MOTIVO                          VARCHAR2(255),
    DATA_CRIACAO                    DATE,
    USUARIO_CRIACAO                 VARCHAR2(30),
    CODIGO_EMPRESA                  NUMBER(4),
    NUMERO_PROTOCOLO                VARCHAR2(20),
    INDICADOR_OPERACAO              NUMBER(1),
    XML                             CLOB,
    CONSTRAINT PK_INUTILIZACAO_NFE PRIMARY KEY (ID_INUTILIZACAO_NFE)
);
CREATE SEQUENCE KARVO_MAT.SQ_INUTILIZACAO_NFE START WITH 1 INCREMENT BY 1;
CREATE INDEX KARVO_MAT.IX_INUTILIZACAO_NFE_EMPRESA ON KARVO_MAT.INUTILIZACAO_NFE (CODIGO_EMPRESA, DATA_CRIACAO);
