-- The trip-monitoring screen: the company's monitoring service and its
-- registry ids, the shipment's trip ids and vehicle, the orders' route at
-- the route planner, the vehicle's wheel type, and an integration log row
-- identifier long enough for the screen's texts.

-- LAYOUT_INTEGRACAO: P PathFind, T Trafegus, X Ravex REST, A ApisulLog, R the
-- SOAP trip route.
ALTER TABLE KARVO_VEN.PARAMETROS RENAME COLUMN LAYOUT_MONITORAMENTO_VIAGEM TO LAYOUT_INTEGRACAO;

ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    ID_API_CARGA_PATHFIND           NUMBER(10),
    ID_API_CARGA_TRAFEGUS           NUMBER(10),
    ID_API_RAVEX                    NUMBER(10),
    ID_API_APISUL                   NUMBER(10),
    CODIGO_PGR_PADRAO               NUMBER(10),
    ID_EMPRESA_RAVEX                VARCHAR2(60),
    ID_EMBARCADOR_RAVEX             VARCHAR2(60)
);

-- STATUS_MONITORAMENTO of the REST routes: PathFind 0 not sent, 1 loading
-- confirmed, 2 release requested, 3 released. ID_INTEGRACAO_APISUL holds
-- "number/year".
ALTER TABLE KARVO_VEN.ROMANEIO ADD (
    CODIGO_VEICULO                  NUMBER(10),
    ID_VIAGEM_TRAFEGUS              NUMBER(15),
    ID_INTEGRACAO_APISUL            VARCHAR2(30),
    POLYLINE_ROTEIRIZADOR           CLOB
);

-- The order's route and point of interest at the route planner.
ALTER TABLE KARVO_VEN.PEDIDO ADD (
    ROTA_MONITORAMENTO_ID           VARCHAR2(60),
    ROTA_MONITORAMENTO_POI          VARCHAR2(60)
);

-- TIPO_RODADO: 0 carreta, 1 truck, 2 toco, 3 cavalo, 4 cargo utility,
-- 5 passenger utility.
ALTER TABLE KARVO_FRO.EQUIPAMENTO ADD (
    TIPO_RODADO                     NUMBER(2)
);

ALTER TABLE KARVO_RH.FUNCIONARIO ADD (
    ID_MOTORISTA_TRAFEGUS           NUMBER(15)
);

-- IDENTIFICADOR: the screen's texts with their type suffix reach 65
-- characters.
ALTER TABLE KARVO_MAT.INTEGRACAO_LOG ADD (IDENTIFICADOR_LONGO VARCHAR2(100));
UPDATE KARVO_MAT.INTEGRACAO_LOG SET IDENTIFICADOR_LONGO = IDENTIFICADOR;
ALTER TABLE KARVO_MAT.INTEGRACAO_LOG DROP COLUMN IDENTIFICADOR;
ALTER TABLE KARVO_MAT.INTEGRACAO_LOG RENAME COLUMN IDENTIFICADOR_LONGO TO IDENTIFICADOR;
