-- The cash closings of the point-of-sale terminals: a coupon created on or
-- before its terminal's last closing can no longer be cancelled.

CREATE TABLE KARVO_PDV.FECHAMENTO (
    ID_FECHAMENTO                   NUMBER(10) NOT NULL,
    SEQUENCIAL_PDV                  NUMBER(10) NOT NULL,
    DATA_FECHAMENTO                 DATE NOT NULL,
    USUARIO                         VARCHAR2(30),
    CONSTRAINT PK_PDV_FECHAMENTO PRIMARY KEY (ID_FECHAMENTO)
);
CREATE INDEX KARVO_PDV.IX_FECHAMENTO_PDV ON KARVO_PDV.FECHAMENTO (SEQUENCIAL_PDV, DATA_FECHAMENTO);
CREATE SEQUENCE KARVO_PDV.SQ_FECHAMENTO START WITH 1 INCREMENT BY 1;
