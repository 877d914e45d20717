-- Every attempt of the mail deliverer to send a queued e-mail: when, to which
-- server (scheme, host and port; never a user or password), whether the server
-- accepted the message (ENVIADO 1) and its last reply or why the attempt
-- failed. Written on a connection of its own; a row with ENVIADO 1 keeps its
-- e-mail from being sent again.
CREATE TABLE KARVO.NOTIFICACAO_ENVIO ( -- autonomous
    ID_NOTIFICACAO_ENVIO    NUMBER(10) NOT NULL,
    ID_NOTIFICACAO          NUMBER(10) NOT NULL,
    DATA                    DATE NOT NULL,
    ENVIADO                 NUMBER(1) DEFAULT 0 NOT NULL,
    SERVIDOR                VARCHAR2(300),
    RESPOSTA                VARCHAR2(1000),
    CONSTRAINT PK_NOTIFICACAO_ENVIO PRIMARY KEY (ID_NOTIFICACAO_ENVIO)
);

CREATE SEQUENCE KARVO.SQ_NOTIFICACAO_ENVIO START WITH 1 INCREMENT BY 1;
