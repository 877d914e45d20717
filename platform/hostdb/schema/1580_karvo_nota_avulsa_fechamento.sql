-- Closing a manual note and what it references: the freight an item carries
-- after the spread, the container types of a service order, and the
-- equipment data of a point of sale that the coupon look-ups show.

ALTER TABLE KARVO_MAT.ITEM_NOTA_SERVICO ADD (
    VALOR_FRETE                     NUMBER(15,2) DEFAULT 0
);

CREATE TABLE KARVO_FIS.TIPO_CONTAINER (
    CODIGO                          VARCHAR2(30) NOT NULL,
    DESCRICAO                       VARCHAR2(100) NOT NULL,
    ATIVO                           NUMBER(1) DEFAULT 1,
    CONSTRAINT PK_TIPO_CONTAINER PRIMARY KEY (CODIGO)
);

CREATE VIEW KARVO_FIS.V_TIPO_CONTAINER AS
SELECT CODIGO, DESCRICAO FROM KARVO_FIS.TIPO_CONTAINER WHERE NVL(ATIVO, 1) = 1;

ALTER TABLE KARVO_FIN.PDV ADD (
    MODELO                          VARCHAR2(40),
    NUMERO_SERIE                    VARCHAR2(40)
);

-- The companies whose coupons the point of sale issues.
CREATE TABLE KARVO_PDV.PARAMETRO_EMPRESA (
    CODIGO_EMPRESA                  NUMBER(4) NOT NULL,
    CONSTRAINT PK_PDV_PARAMETRO_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)
);

-- Why a manual note was cancelled in the system.
ALTER TABLE KARVO_MAT.NOTA_SAIDA ADD (
    JUSTIFICATIVA_CANCELAMENTO      VARCHAR2(255)
);
