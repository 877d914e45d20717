-- The CF-e SAT of a terminal: the address and port of the manager that serves
-- its SAT, the series it writes into the coupon's SERIE_NFE (as wide), the
-- layout version and the software house's signature;
-- the delimiter of that manager's replies and the software house's CNPJ per
-- company; the document model of the SAT per company; the approximate taxes
-- of a coupon that its CF-e carries.

ALTER TABLE KARVO_PDV.PDV ADD (
    SAT_IP                          VARCHAR2(200),
    SAT_PORTA                       NUMBER(6),
    SAT_SERIE                       VARCHAR2(3),
    SAT_VERSAO                      VARCHAR2(10),
    SAT_SIGN_AC                     VARCHAR2(400)
);

ALTER TABLE KARVO_PDV.PARAMETROS ADD (
    SAT_DELIMITADOR                 VARCHAR2(5),
    CNPJ_SOFTWARE_HOUSE             VARCHAR2(14)
);

ALTER TABLE KARVO_PDV.PARAMETRO_EMPRESA ADD (
    SAT_ID_MODELO_DOCUMENTO         NUMBER(10)
);

ALTER TABLE KARVO_PDV.CUPOM ADD (
    VALOR_APROXIMADO_TRIBUTOS       NUMBER(15,2),
    VALOR_TOTAL_TRIBUTOS            NUMBER(15,2)
);
