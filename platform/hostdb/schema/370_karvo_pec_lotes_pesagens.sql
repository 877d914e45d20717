-- Slaughter lots: the live-weight negotiation of a lot and its dead animals;
-- lot prices with their bonuses, contract and habilitation terms; the weight
-- classes' discounts; the slaughter records with their occurrences, the age
-- bands and the reasons of a price or class change.

-- PESO_FAZENDA: live weight at the farm (kg); RENDIMENTO_NEGOCIADO: carcass
-- yield agreed (%); the animals found dead in transit and in quarantine.
ALTER TABLE KARVO_PEC.LOTE_ABATE ADD (
    PESO_FAZENDA                NUMBER(15,3),
    RENDIMENTO_NEGOCIADO        NUMBER(15,2),
    QTDE_MORTOS_VIAGEM          NUMBER(10),
    QTDE_MORTOS_SEQUESTRO       NUMBER(10)
);

-- TIPO_BONUS 'V' value, 'P' percent of the negotiated price; TIPO_VALOR and
-- TP_ACRESCIMO_HABILITACAO 'V' value, else percent of the contract base;
-- SITUACAO_APROVACAO 'R' refused price.
ALTER TABLE KARVO_PEC.LOTE_ABATE_PRECO ADD (
    ID_IDADE                        NUMBER(10),
    VALOR_UNITARIO_ORIGINAL         NUMBER(15,6),
    RASTREADO                       NUMBER(1) DEFAULT 0,
    TIPO_BONUS                      VARCHAR2(1),
    VALOR_BONUS                     NUMBER(15,4),
    VALOR_BONUS_DESCONTO            NUMBER(15,4),
    TIPO_VALOR                      VARCHAR2(1),
    ACRESCIMO_HABILITACAO           NUMBER(15,4),
    TP_ACRESCIMO_HABILITACAO        VARCHAR2(1),
    ID_LINHA_ABATE                  NUMBER(10),
    ID_DESTINO_ABATE                NUMBER(10),
    ID_LOTE_ABATE_PRECO_CONDENACAO  NUMBER(10),
    JUSTIFICATIVA_ALTERACAO_VALOR   VARCHAR2(2000),
    SITUACAO_APROVACAO              VARCHAR2(1),
    ID_MOTIVO_RECLASSIFICACAO       NUMBER(10)
);

-- A weight class's discount: TIPO_DESCONTO 'P' percent, else a value of the
-- index of the order's currency; ATIVO 0: no longer used.
ALTER TABLE KARVO_PEC.CLASSIFICACAO_PESAGEM ADD (
    ATIVO                       NUMBER(1) DEFAULT 1,
    TIPO_DESCONTO               VARCHAR2(1),
    PERCENTUAL_DESCONTO         NUMBER(7,4),
    VALOR_DESCONTO              NUMBER(15,4)
);

ALTER TABLE KARVO_PEC.TIPIFICACAO_GADO ADD (ATIVO NUMBER(1) DEFAULT 1);

-- The typifications that mark animals dead in transit and in quarantine;
-- UTILIZA_DESCLASSIFICACAO_BANDA 1: each half carcass is classified apart.
ALTER TABLE KARVO_PEC.PARAMETROS ADD (
    TIPIFICACAO_MORTOS              NUMBER(10),
    TIPIFICACAO_SEQUESTRO           NUMBER(10),
    UTILIZA_DESCLASSIFICACAO_BANDA  NUMBER(1) DEFAULT 0
);

-- Age bands of the cattle.
CREATE TABLE KARVO_PEC.IDADE (
    ID_IDADE        NUMBER(10) NOT NULL,
    DESCRICAO       VARCHAR2(60) NOT NULL,
    CONSTRAINT PK_IDADE PRIMARY KEY (ID_IDADE)
);

-- Reasons of a reclassification or a unit-price change.
CREATE TABLE KARVO_PEC.MOTIVO_RECLASSIFICACAO (
    ID_MOTIVO_RECLASSIFICACAO   NUMBER(10) NOT NULL,
    DESCRICAO                   VARCHAR2(100) NOT NULL,
    CONSTRAINT PK_MOTIVO_RECLASSIFICACAO PRIMARY KEY (ID_MOTIVO_RECLASSIFICACAO)
);

-- The slaughter line's record of a weighing, and its occurrences (a weight
-- discount in kg among them).
CREATE TABLE KARVO_PEC.REGISTRO_ABATE (
    ID_REGISTRO_ABATE       NUMBER(10) NOT NULL,
    ID_LOTE_ABATE           NUMBER(10) NOT NULL,
    ID_CARCACA_PESAGEM      NUMBER(10),
    SEQUENCIA               NUMBER(10),
    ID_ESPECIE              NUMBER(10),
    ID_QUALIDADE            NUMBER(10),
    ID_QUALIDADE_B          NUMBER(10),
    ID_TIPIFICACAO          NUMBER(10),
    ID_TIPIFICACAO_B        NUMBER(10),
    CONSTRAINT PK_REGISTRO_ABATE PRIMARY KEY (ID_REGISTRO_ABATE)
);

CREATE SEQUENCE KARVO_PEC.SQ_REGISTRO_ABATE START WITH 1 INCREMENT BY 1;

CREATE INDEX KARVO_PEC.IX_REGISTRO_ABATE_LOTE ON KARVO_PEC.REGISTRO_ABATE (ID_LOTE_ABATE);

CREATE TABLE KARVO_PEC.REGISTRO_ABATE_OCORRENCIA (
    ID_REGISTRO_ABATE_OCORRENCIA    NUMBER(10) NOT NULL,
    ID_REGISTRO_ABATE               NUMBER(10) NOT NULL,
    DESCRICAO                       VARCHAR2(100),
    DESCONTO_QUILOS                 NUMBER(12,3),
    CONSTRAINT PK_REGISTRO_ABATE_OCORRENCIA PRIMARY KEY (ID_REGISTRO_ABATE_OCORRENCIA)
);

CREATE SEQUENCE KARVO_PEC.SQ_REGISTRO_ABATE_OCORRENCIA START WITH 1 INCREMENT BY 1;

CREATE INDEX KARVO_PEC.IX_CARCACA_PESAGEM_LOTE_ID ON KARVO_PEC.CARCACA_PESAGEM (ID_LOTE_ABATE, ID_CARCACA_PESAGEM);

-- A property qualified for the European Union bonus.
ALTER TABLE KARVO_PEC.PROPRIEDADE_RURAL ADD (HABILITADO_UE NUMBER(1) DEFAULT 0);
