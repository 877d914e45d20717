-- Printing a shipment's notes: the last printed number of each company, the
-- due-date print of a category; the agronomic prescriptions of farm-input
-- notes: agronomists and their registrations, cultures, pests, application
-- forms, the prescription of a base product per culture and the
-- prescriptions issued per note item.

CREATE TABLE KARVO_MAT.NOTA_SAIDA_SEQUENCIA (
    CODIGO_EMPRESA                  NUMBER(4) NOT NULL,
    SEQUENCIA_NOTA                  NUMBER(10),
    CONSTRAINT PK_NOTA_SAIDA_SEQUENCIA PRIMARY KEY (CODIGO_EMPRESA)
);

-- 'A' prints the due date of a note's titles as "C/APRES.".
ALTER TABLE KARVO_VEN.CATEGORIA_PEDIDO ADD (VENCIMENTO_NOTA VARCHAR2(1));

-- 'E' divides a quantity by the box quantity, otherwise it is multiplied.
ALTER TABLE KARVO_VEN.PRODUTO ADD (METODO_CONVERSAO_UNIDADE VARCHAR2(1));

-- The culture an order item of a farm input is bought for.
ALTER TABLE KARVO_VEN.ITEM_PEDIDO ADD (ID_CULTURA NUMBER(10));

ALTER TABLE KARVO_AGR.PROPRIEDADE_RURAL ADD (CODIGO_CIDADE NUMBER(10));

CREATE TABLE KARVO_AGR.CULTURA (
    ID_CULTURA                      NUMBER(10) NOT NULL,
    DESCRICAO                       VARCHAR2(60) NOT NULL,
    CONSTRAINT PK_AGR_CULTURA PRIMARY KEY (ID_CULTURA)
);

CREATE TABLE KARVO_AGR.PRAGA (
    ID_PRAGA                        NUMBER(10) NOT NULL,
    NOME_VULGAR                     VARCHAR2(100) NOT NULL,
    NOME_CIENTIFICO                 VARCHAR2(100),
    CONSTRAINT PK_AGR_PRAGA PRIMARY KEY (ID_PRAGA)
);

CREATE TABLE KARVO_AGR.FORMA_APLICACAO (
    ID_FORMA_APLICACAO              NUMBER(10) NOT NULL,
    DESCRICAO                       VARCHAR2(60) NOT NULL,
    CONSTRAINT PK_AGR_FORMA_APLICACAO PRIMARY KEY (ID_FORMA_APLICACAO)
);

CREATE TABLE KARVO_AGR.AGRONOMO (
    ID_AGRONOMO                     NUMBER(10) NOT NULL,
    NOME                            VARCHAR2(100) NOT NULL,
    CPF                             VARCHAR2(14),
    CREA                            VARCHAR2(20),
    VISTO                           VARCHAR2(20),
    ENDERECO                        VARCHAR2(100),
    BAIRRO                          VARCHAR2(60),
    CIDADE                          VARCHAR2(60),
    UF                              VARCHAR2(2),
    CONSTRAINT PK_AGR_AGRONOMO PRIMARY KEY (ID_AGRONOMO)
);

-- A registration (ART) of an agronomist; ENCERRADO 1 once it is closed.
CREATE TABLE KARVO_AGR.AGRONOMO_ART (
    ID_AGRONOMO_ART                 NUMBER(10) NOT NULL,
    ID_AGRONOMO                     NUMBER(10) NOT NULL,
    NUMERO                          NUMBER(12) NOT NULL,
    DATA_INICIO                     DATE,
    ENCERRADO                       NUMBER(1) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_AGR_AGRONOMO_ART PRIMARY KEY (ID_AGRONOMO_ART)
);

-- The prescription of a base product for a culture and a pest: the dose per
-- area unit and the texts printed on the form.
CREATE TABLE KARVO_AGR.RECEITUARIO (
    ID_RECEITUARIO                  NUMBER(10) NOT NULL,
    SEQUENCIAL_PRODUTO              NUMBER(10) NOT NULL,
    ID_CULTURA                      NUMBER(10) NOT NULL,
    ID_PRAGA                        NUMBER(10),
    ID_FORMA_APLICACAO              NUMBER(10),
    DOSE                            NUMBER(15,4) NOT NULL,
    UNIDADE_DOSE                    VARCHAR2(5),
    CODIGO_UNIDADE_AREA             VARCHAR2(5),
    NUMERO_APLICACAO                NUMBER(3),
    FORMULACAO                      VARCHAR2(60),
    CONCENTRACAO                    VARCHAR2(60),
    EPOCA_APLICACAO                 VARCHAR2(60),
    INTERVALO_SEGURANCA             VARCHAR2(60),
    MANEJO                          VARCHAR2(4000),
    RECOMENDACAO                    VARCHAR2(4000),
    CONSTRAINT PK_AGR_RECEITUARIO PRIMARY KEY (ID_RECEITUARIO)
);
CREATE INDEX KARVO_AGR.IX_RECEITUARIO_PRODUTO ON KARVO_AGR.RECEITUARIO (SEQUENCIAL_PRODUTO, ID_CULTURA);

-- A prescription issued for one note item, numbered from SQ_NUMERO_RECEITA
-- and signed under an agronomist's registration.
CREATE TABLE KARVO_AGR.EMISSAO_RECEITUARIO (
    ID_EMISSAO_RECEITUARIO          NUMBER(10) NOT NULL,
    ID_ITEM_SAIDA_PRODUTO           NUMBER(10) NOT NULL,
    ID_RECEITUARIO                  NUMBER(10) NOT NULL,
    ID_AGRONOMO_ART                 NUMBER(10) NOT NULL,
    NUMERO_RECEITA                  NUMBER(10) NOT NULL,
    DATA_EMISSAO                    DATE,
    USUARIO                         VARCHAR2(30),
    CONSTRAINT PK_AGR_EMISSAO_RECEITUARIO PRIMARY KEY (ID_EMISSAO_RECEITUARIO)
);
CREATE UNIQUE INDEX KARVO_AGR.UK_EMISSAO_RECEITUARIO_ITEM ON KARVO_AGR.EMISSAO_RECEITUARIO (ID_ITEM_SAIDA_PRODUTO);

CREATE SEQUENCE KARVO_AGR.SQ_EMISSAO_RECEITUARIO START WITH 1;
CREATE SEQUENCE KARVO_AGR.SQ_NUMERO_RECEITA START WITH 1;
