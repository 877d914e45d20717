-- Freight letters: the print record as the reprint control keeps it, the
-- letter's agreed freight and deductions, the trip order's taxes, the trip's
-- vehicles, drivers and fuelling orders, who may reprint without the
-- "Sem Valor" marks, the carriers whose letters drop the issuer's header, and
-- the entry note a letter's freight service becomes.

-- One row per print of a letter (ID_CTE_CARTA_FRETE: its SEQUENCIAL_CARTA_FRETE).
ALTER TABLE KARVO_FIS.CTE_CARTA_FRETE_EMISSAO RENAME COLUMN SEQUENCIAL_CARTA_FRETE TO ID_CTE_CARTA_FRETE;
ALTER TABLE KARVO_FIS.CTE_CARTA_FRETE_EMISSAO RENAME COLUMN DATA_EMISSAO TO DATA;
CREATE INDEX KARVO_FIS.IX_CTE_CARTA_FRETE_EMISSAO ON KARVO_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE);
CREATE INDEX KARVO_FIS.IX_CTE_CARTA_FRETE_CTE ON KARVO_FIS.CTE_CARTA_FRETE (ID_CTE);

-- TOTAL_SUBCONTRATACAO the freight the subcontractor is paid; TIPO_TOLERANCIA
-- 'P' a percentage of the weight, 'K' kilograms.
ALTER TABLE KARVO_FIS.CTE_CARTA_FRETE ADD (
    TOTAL_SUBCONTRATACAO            NUMBER(15,2),
    QUANTIDADE_ENTREGUE             NUMBER(15,3),
    PERCENTUAL_TOLERANCIA           NUMBER(7,2),
    TIPO_TOLERANCIA                 VARCHAR2(1),
    OUTROS_DESCONTOS                NUMBER(15,2)
);

-- The subcontractor's INSS, SEST/SENAT and IRRF withheld on the order.
ALTER TABLE KARVO_FIS.CTE_VIAGEM_PEDIDO ADD (
    VALOR_INSS                      NUMBER(15,2),
    VALOR_SISTSENAT                 NUMBER(15,2),
    VALOR_IRRF                      NUMBER(15,2)
);

-- The advance paid to the subcontractor of the CT-e.
ALTER TABLE KARVO_FIS.CTE ADD (SUBCONTRATADO_ADIANTAMENTO NUMBER(15,2));

-- The trip's vehicle (CODIGO_VEICULO) and its trailers, equipment of the fleet.
ALTER TABLE KARVO_FIS.CTE_VIAGEM ADD (
    CODIGO_VEICULO                  NUMBER(10),
    CODIGO_VEICULO_2                NUMBER(10),
    CODIGO_VEICULO_3                NUMBER(10),
    CODIGO_VEICULO_4                NUMBER(10)
);

ALTER TABLE KARVO_FRO.EQUIPAMENTO ADD (
    DESCRICAO_EQUIPAMENTO           VARCHAR2(100),
    CIDADE_PLACA                    VARCHAR2(60),
    ID_BEM                          NUMBER(10),
    CODIGO_MATERIAL_COMBUSTIVEL     NUMBER(10)
);

ALTER TABLE KARVO_FIS.BEM ADD (MARCA VARCHAR2(60));

-- The drivers of a trip, the first (lowest id) on its fuelling orders.
CREATE TABLE KARVO_FIS.CTE_VIAGEM_MOTORISTA (
    ID_CTE_VIAGEM_MOTORISTA         NUMBER(10) NOT NULL,
    ID_CTE_VIAGEM                   NUMBER(10) NOT NULL,
    CODIGO_FUNCIONARIO              NUMBER(10) NOT NULL,
    CONSTRAINT PK_CTE_VIAGEM_MOTORISTA PRIMARY KEY (ID_CTE_VIAGEM_MOTORISTA)
);
CREATE SEQUENCE KARVO_FIS.SQ_CTE_VIAGEM_MOTORISTA START WITH 1 INCREMENT BY 1;
CREATE INDEX KARVO_FIS.IX_CTE_VIAGEM_MOTORISTA ON KARVO_FIS.CTE_VIAGEM_MOTORISTA (ID_CTE_VIAGEM);

-- A driver of a CT-e's letter: the employee (its entity's CPF, RG, phone and
-- city), licence and PIS.
ALTER TABLE KARVO_FIS.CTE_MOTORISTA ADD (
    CNH                             VARCHAR2(20),
    VALIDADE_CNH                    DATE,
    NUMERO_PIS                      VARCHAR2(20)
);

-- A fuelling order of a trip at a supplier's station: COMPLETAR_TANQUE 1 fills
-- the tank, else LITROS; cancelled with its date and user; an entry note once invoiced.
ALTER TABLE KARVO_FIS.CTE_VIAGEM_ABASTECIMENTO ADD (
    CODIGO_ORDEM_ABASTECIMENTO      NUMBER(10),
    CODIGO_FORNECEDOR               NUMBER(10),
    COMPLETAR_TANQUE                NUMBER(1) DEFAULT 0,
    ID_ENTIDADE_GERENTE             NUMBER(10),
    DATA_CANCELAMENTO               DATE,
    USUARIO_CANCELAMENTO            VARCHAR2(30),
    SEQUENCIAL_NOTA_ENTRADA         NUMBER(10)
);

-- The users who reprint freight letters without the "Sem Valor" marks.
CREATE TABLE KARVO_FIS.PARAMETROS_USUARIO_2VIA (
    USUARIO                         VARCHAR2(30) NOT NULL,
    CONSTRAINT PK_PARAMETROS_USUARIO_2VIA PRIMARY KEY (USUARIO)
);

-- RETIRAR_CABECALHO_CARTA_FRETE 1: the letters of the carrier entity
-- SEQUENCIAL_TRANSPORTADORA follow the header rule.
ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    SEQUENCIAL_TRANSPORTADORA       NUMBER(10),
    RETIRAR_CABECALHO_CARTA_FRETE   NUMBER(1) DEFAULT 0
);

-- The entry note of a letter's freight service.
ALTER TABLE KARVO_MAT.NOTA_ENTRADA ADD (SEQUENCIAL_CARTA_FRETE NUMBER(10));
CREATE INDEX KARVO_MAT.IX_NOTA_ENTRADA_CARTA_FRETE ON KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_CARTA_FRETE);
