-- Settlement values: the Funrural parameters, the value of a settlement's
-- notes, the columns the entry-note numbering reads and the reservations
-- that keep a number unique between sessions.

ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    SERIE_MATERIA_PRIMA         VARCHAR2(3),
    ESPECIE_MATERIA_PRIMA       VARCHAR2(5),
    CONTROLA_NUMERACAO_NOTA     NUMBER(1) DEFAULT 0,
    UTILIZA_NFE                 NUMBER(1) DEFAULT 0,
    IDENTIFICACAO_AMBIENTE_NFE  NUMBER(1) DEFAULT 2,
    TIPO_EMISSOR                NUMBER(1) DEFAULT 0
);

-- DESTACA_FUNRURAL_NOTA: 0 or less each rancher decides, 1 Funrural shown
-- as a discount of the note, 2 added to the note total.
ALTER TABLE KARVO_PEC.PARAMETROS ADD (
    SERIE                           VARCHAR2(3),
    DESTACA_FUNRURAL_NOTA           NUMBER(1) DEFAULT 0,
    FUNRURAL_PESSOA_FISICA          NUMBER(7,4),
    FUNRURAL_PESSOA_JURIDICA        NUMBER(7,4),
    OBRIGATORIO_DESC_ADIANTAMENTO   NUMBER(1) DEFAULT 0
);

-- INCIDENCIA_FUNRURAL 'R' the aliquot follows the rancher's legal type,
-- otherwise the rancher's own ALIQUOTA_FUNRURAL.
ALTER TABLE KARVO_PEC.PECUARISTA ADD (
    DESTACA_FUNRURAL                NUMBER(1),
    INCIDENCIA_FUNRURAL             VARCHAR2(1),
    ALIQUOTA_FUNRURAL               NUMBER(7,4)
);

ALTER TABLE KARVO_PEC.ACERTO_NOTA_FISCAL ADD (VALOR NUMBER(15,2));

ALTER TABLE KARVO_MAT.NOTA_ENTRADA ADD (
    ESPECIE                     VARCHAR2(5),
    ORIGEM                      VARCHAR2(1),
    ID_NOTA_FISCAL              NUMBER(10)
);

ALTER TABLE KARVO_MAT.NOTA_SAIDA ADD (
    NOTA_SAIDA                  NUMBER(10),
    SERIE                       VARCHAR2(3),
    ESPECIE                     VARCHAR2(5)
);

-- The last entry-note number handed out per numbering (CHAVE: the series and
-- species it counts), so that a number given to one session and not yet
-- used by a note is never given again.
CREATE TABLE KARVO_MAT.NUMERACAO_NOTA_ENTRADA (
    CODIGO_EMPRESA              NUMBER(4) NOT NULL,
    CHAVE                       VARCHAR2(20) NOT NULL,
    ULTIMO_NUMERO               NUMBER(10) NOT NULL,
    CONSTRAINT PK_NUMERACAO_NOTA_ENTRADA PRIMARY KEY (CODIGO_EMPRESA, CHAVE)
);

-- The last electronic-note number per company and kind ('NE' entry notes).
CREATE TABLE KARVO_MAT.NUMERACAO_NFE (
    CODIGO_EMPRESA              NUMBER(4) NOT NULL,
    TIPO                        VARCHAR2(3) NOT NULL,
    ULTIMO_NUMERO               NUMBER(10) NOT NULL,
    CONSTRAINT PK_NUMERACAO_NFE PRIMARY KEY (CODIGO_EMPRESA, TIPO)
);

-- Slaughter maps of a day (DATA_ABATE) and the lots they count; a map with
-- FECHAMENTO_DATA and SITUACAO other than 'A' (open) is closed.
CREATE TABLE KARVO_PCP.SIGSIF_APURACAO_ABATE (
    ID_APURACAO_ABATE           NUMBER(10) NOT NULL,
    CODIGO_EMPRESA              NUMBER(4),
    DATA_ABATE                  DATE NOT NULL,
    FECHAMENTO_DATA             DATE,
    SITUACAO                    VARCHAR2(1) DEFAULT 'A',
    CONSTRAINT PK_SIGSIF_APURACAO_ABATE PRIMARY KEY (ID_APURACAO_ABATE)
);

CREATE SEQUENCE KARVO_PCP.SQ_SIGSIF_APURACAO_ABATE START WITH 1 INCREMENT BY 1;

CREATE TABLE KARVO_PCP.SIGSIF_APURACAO_ABATE_LOTE (
    ID_APURACAO_ABATE_LOTE      NUMBER(10) NOT NULL,
    ID_APURACAO_ABATE           NUMBER(10) NOT NULL,
    ID_LOTE_ABATE               NUMBER(10) NOT NULL,
    CONSTRAINT PK_SIGSIF_APURACAO_ABATE_LOTE PRIMARY KEY (ID_APURACAO_ABATE_LOTE),
    CONSTRAINT FK_SIGSIF_APURACAO_LOTE_MAPA FOREIGN KEY (ID_APURACAO_ABATE)
        REFERENCES KARVO_PCP.SIGSIF_APURACAO_ABATE (ID_APURACAO_ABATE)
);

CREATE SEQUENCE KARVO_PCP.SQ_SIGSIF_APURACAO_ABATE_LOTE START WITH 1 INCREMENT BY 1;
