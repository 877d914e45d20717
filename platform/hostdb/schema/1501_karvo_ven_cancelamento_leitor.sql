-- What the cancellation dialog reads of a shipment invoice whose boxes went
-- through the box reader: the company's rules (a "gave up" cancellation
-- needs a closed physical reception; receptions made by themselves), the
-- physical receptions of returned goods (TIPO_RECEPCAO 'N', closed once
-- DATA_ENCERRAMENTO is set), the shipment's EXPEDIDO flag, and the product
-- groups and compositions that a destination order cannot take over by itself.
ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    EXIGE_RECEPCAO_CANCELAMENTO NUMBER(1) DEFAULT 0,
    REALIZA_RECEPCAO_AUTO       NUMBER(1) DEFAULT 0
);

CREATE TABLE KARVO_VEN.RECEPCAO_PRODUTO (
    ID_RECEPCAO_PRODUTO         NUMBER(10) NOT NULL,
    CODIGO_EMPRESA              NUMBER(4) NOT NULL,
    TIPO_RECEPCAO               VARCHAR2(1) DEFAULT 'N',
    SEQUENCIAL_NOTA_SAIDA       NUMBER(10),
    DATA_RECEPCAO               DATE,
    DATA_ENCERRAMENTO           DATE,
    NUMERO_NOTA                 NUMBER(10),
    SERIE                       VARCHAR2(3),
    ID_ENTIDADE                 NUMBER(10),
    CONSTRAINT PK_RECEPCAO_PRODUTO PRIMARY KEY (ID_RECEPCAO_PRODUTO)
);
CREATE SEQUENCE KARVO_VEN.SQ_RECEPCAO_PRODUTO START WITH 1 INCREMENT BY 1;
CREATE INDEX KARVO_VEN.IX_RECEPCAO_PRODUTO_NOTA ON KARVO_VEN.RECEPCAO_PRODUTO (SEQUENCIAL_NOTA_SAIDA);

ALTER TABLE KARVO_VEN.ROMANEIO ADD (
    EXPEDIDO                    NUMBER(1) DEFAULT 0
);

CREATE TABLE KARVO_VEN.GRUPO_PRODUTO (
    ID_GRUPO_PRODUTO            NUMBER(10) NOT NULL,
    SEQUENCIAL_PRODUTO          NUMBER(10),
    PRODUTO_SUBSTITUIDO         NUMBER(10),
    CONSTRAINT PK_GRUPO_PRODUTO PRIMARY KEY (ID_GRUPO_PRODUTO)
);

ALTER TABLE KARVO_VEN.PRODUTO ADD (
    ROMANEIO_COMPOSICAO         NUMBER(1) DEFAULT 0
);

-- A material whose stock is the sum of its composition's.
CREATE TABLE KARVO_MAT.COMPOSICAO_VIRTUAL (
    CODIGO_MATERIAL             NUMBER(10) NOT NULL,
    COMPOSICAO_VIRTUAL          NUMBER(1) DEFAULT 0,
    CONSTRAINT PK_COMPOSICAO_VIRTUAL PRIMARY KEY (CODIGO_MATERIAL)
);
