-- The bank-slip service: a title's remittance type, copied from its account
-- when the service registers it, and its default account; the history of
-- every title the service handled (KARVO_FIN.PKG_HISTORICO_PLUGBOLETO).
ALTER TABLE KARVO_FIN.TITULO_RECEBER ADD (
    TIPO_REMESSA                VARCHAR2(2),
    SEQ_CONTA_CORRENTE_DEFAULT  NUMBER(10)
);

-- One row per title and exchange: what was sent, the reply, the outcome
-- ('Sucesso', 'Erro' or empty) and a message.
CREATE TABLE KARVO_FIN.HISTORICO_PLUGBOLETO ( -- autonomous
    ID_HISTORICO_PLUGBOLETO     NUMBER(12) NOT NULL,
    SEQUENCIAL_TITULO_RECEBER   NUMBER(10),
    DATA_HISTORICO              DATE,
    USUARIO                     VARCHAR2(30),
    JSON_ENVIO                  CLOB,
    JSON_RETORNO                CLOB,
    RESULTADO                   VARCHAR2(30),
    MENSAGEM                    CLOB,
    CONSTRAINT PK_HISTORICO_PLUGBOLETO PRIMARY KEY (ID_HISTORICO_PLUGBOLETO)
);

CREATE SEQUENCE KARVO_FIN.SQ_HISTORICO_PLUGBOLETO START WITH 1 INCREMENT BY 1;

CREATE INDEX KARVO_FIN.IX_HISTORICO_PLUGBOLETO_TIT ON KARVO_FIN.HISTORICO_PLUGBOLETO (SEQUENCIAL_TITULO_RECEBER);
