-- The trip-monitoring SOAP route: the company's service parameters, the
-- shipment's stored exchange and outcome, and what the trip reads of
-- clients, delivery places, sales agents, order items and batches.

-- The company's SOAP trip service (LAYOUT_INTEGRACAO 'R').
-- WEB_SERVICE_SENHA is stored encrypted (secrets/secret.h).
ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    WEB_SERVICE_HOST                VARCHAR2(200),
    WEB_SERVICE_URL                 VARCHAR2(500),
    WEB_SERVICE_USUARIO             VARCHAR2(100),
    WEB_SERVICE_SENHA               VARCHAR2(500),
    CAMINHO_EXPORTACAO_XML          VARCHAR2(500),
    CODIGO_CANCELAMENTO             VARCHAR2(30),
    TEMPERATURA_MINIMA              NUMBER(5),
    TEMPERATURA_MAXIMA              NUMBER(5),
    TIPO_MONITORAMENTO              VARCHAR2(30)
);

-- The copies of the last send (request without the password, answer) and the
-- send's and cancel's date and user.
ALTER TABLE KARVO_VEN.ROMANEIO ADD (
    XML_ENVIO_MONITORAMENTO         CLOB,
    XML_RETORNO_MONITORAMENTO       CLOB,
    DATA_ENVIO_MONITORAMENTO        DATE,
    USUARIO_ENVIO_MONITORAMENTO     VARCHAR2(30),
    DATA_CANCELAMENTO_MONI          DATE,
    USUARIO_CANCELAMENTO_MONI       VARCHAR2(30),
    ID_PESAGEM                      NUMBER(10)
);
CREATE INDEX KARVO_VEN.IX_ROMANEIO_MESTRE ON KARVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO_MESTRE);

ALTER TABLE KARVO_FIN.REGIAO_VENDA ADD (
    NOME                            VARCHAR2(100)
);

ALTER TABLE KARVO_FIN.CLIENTE ADD (
    ENDERECO                        VARCHAR2(100),
    NUMERO                          VARCHAR2(20),
    BAIRRO                          VARCHAR2(60),
    CIDADE                          VARCHAR2(60),
    LATITUDE                        NUMBER(12,8),
    LONGITUDE                       NUMBER(12,8)
);

ALTER TABLE KARVO_FIN.LOCAL_ENTREGA ADD (
    CODIGO_LOCAL                    VARCHAR2(30),
    CIDADE                          VARCHAR2(60),
    LATITUDE                        NUMBER(12,8),
    LONGITUDE                       NUMBER(12,8)
);

ALTER TABLE KARVO_FIN.REPRESENTANTE ADD (
    FONE                            VARCHAR2(20),
    E_MAIL                          VARCHAR2(100)
);

-- The gross weight of an item shipped by gross weight (MODO_EMBARQUE 'B').
ALTER TABLE KARVO_VEN.ITEM_PEDIDO ADD (
    QUANTIDADE_PESO_BRUTO           NUMBER(15,3)
);

ALTER TABLE KARVO_VEN.PRODUTO ADD (
    EMBALAGEM_COLETIVA              NUMBER(15,3)
);

ALTER TABLE KARVO_PCP.LOTE_ENTRADA ADD (
    DATA_VALIDADE                   DATE
);
