-- The slaughter line of a lot-price row (the contract statement's
-- classification).
CREATE TABLE KARVO_PEC.LINHA_ABATE (
    ID_LINHA_ABATE  NUMBER(10) NOT NULL,
    DESCRICAO       VARCHAR2(60) NOT NULL,
    ATIVO           NUMBER(1) DEFAULT 1,
    CONSTRAINT PK_LINHA_ABATE PRIMARY KEY (ID_LINHA_ABATE)
);

-- Fetuses found on the slaughter line, weighed with their tare; a reversed
-- weighing stays with ESTORNADO 1.
CREATE TABLE KARVO_PEC.PESAGEM_FETO (
    ID_PESAGEM_FETO     NUMBER(10) NOT NULL,
    ID_REGISTRO_ABATE   NUMBER(10) NOT NULL,
    DATA_PESAGEM        DATE,
    PESO                NUMBER(12,3),
    TARA                NUMBER(12,3),
    ESTORNADO           NUMBER(1) DEFAULT 0,
    CONSTRAINT PK_PESAGEM_FETO PRIMARY KEY (ID_PESAGEM_FETO)
);

CREATE SEQUENCE KARVO_PEC.SQ_PESAGEM_FETO START WITH 1 INCREMENT BY 1;

CREATE INDEX KARVO_PEC.IX_PESAGEM_FETO_REGISTRO ON KARVO_PEC.PESAGEM_FETO (ID_REGISTRO_ABATE);

-- The months of life an age class starts and ends at (the age summary is
-- ordered by the start).
ALTER TABLE KARVO_PEC.IDADE ADD (
    MES_INICIAL     NUMBER(5),
    MES_FINAL       NUMBER(5)
);
