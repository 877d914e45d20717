-- What the payment lines, occurrences, funds, TFSA fee and early-slaughter
-- incentive of a settlement read and write.

-- Payment forms: TIPO 'VI' a vista, 'PR' a prazo.
ALTER TABLE KARVO_MAT.FORMA_PAGAMENTO RENAME COLUMN FORMA_PAGAMENTO TO TIPO;

-- The order's instalment value; 0: it follows from the percentage.
ALTER TABLE KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA ADD (VALOR_PARCELA NUMBER(15,2) DEFAULT 0);

-- Title species of payable titles.
CREATE TABLE KARVO_FIN.ESPECIE_TITULO (
    SEQUENCIAL_ESPECIE_TITULO       NUMBER(10) NOT NULL,
    CODIGO_ESPECIE                  VARCHAR2(10) NOT NULL,
    DESCRICAO                       VARCHAR2(60),
    CONTABILIZAR                    NUMBER(1) DEFAULT 0,
    CODIGO_FORNECEDOR               NUMBER(10),
    OBRIGATORIO_RATEIO_CUSTO_PAGAR  NUMBER(1) DEFAULT 0,
    CONSTRAINT PK_ESPECIE_TITULO PRIMARY KEY (SEQUENCIAL_ESPECIE_TITULO)
);

-- ORIGEM 'A': the title of an advance.
ALTER TABLE KARVO_FIN.TITULO_PAGAR ADD (ORIGEM VARCHAR2(1));

-- The chart of accounts of a company; an account with children is a group
-- (CONTA_SUPERIOR of its children).
CREATE TABLE KARVO_FIS.CONTA_CONTABIL (
    CODIGO_EMPRESA      NUMBER(4) NOT NULL,
    CONTA               NUMBER(10) NOT NULL,
    DESCRICAO           VARCHAR2(100),
    CONTA_SUPERIOR      NUMBER(10),
    CONSTRAINT PK_CONTA_CONTABIL PRIMARY KEY (CODIGO_EMPRESA, CONTA)
);

-- The branches a company serves: CODIGO_EMPRESA_FILIAL is one of them.
CREATE TABLE KARVO_FIS.FILIAL (
    CODIGO_EMPRESA          NUMBER(4) NOT NULL,
    CODIGO_EMPRESA_FILIAL   NUMBER(4) NOT NULL,
    CONSTRAINT PK_FILIAL PRIMARY KEY (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL)
);

-- Holidays of a company (CODIGO_EMPRESA 0: of every company); Saturdays and
-- Sundays are no working days either.
CREATE TABLE KARVO_FIN.FERIADO (
    CODIGO_EMPRESA  NUMBER(4) NOT NULL,
    DATA            DATE NOT NULL,
    DESCRICAO       VARCHAR2(60),
    CONSTRAINT PK_FERIADO PRIMARY KEY (CODIGO_EMPRESA, DATA)
);

-- The daily purchase cash of a company.
CREATE TABLE KARVO_PEC.ALCADA_COMPRA_DIARIA (
    CODIGO_EMPRESA      NUMBER(4) NOT NULL,
    DATA                DATE NOT NULL,
    CAIXA_PREVISTO      NUMBER(15,2) DEFAULT 0,
    VALOR_COMPRADO      NUMBER(15,2) DEFAULT 0,
    VALOR_FATURADO      NUMBER(15,2) DEFAULT 0,
    REALIZADO           NUMBER(15,2) DEFAULT 0,
    CAIXA_DISPONIVEL    NUMBER(15,2) DEFAULT 0,
    CONSTRAINT PK_ALCADA_COMPRA_DIARIA PRIMARY KEY (CODIGO_EMPRESA, DATA)
);

-- Early-slaughter incentive: UTILIZA_NOVILHO_PRECOCE 1 pays it, as an item
-- of species ID_ESPECIE_GADO_NOVILHO. Fund and fee rates in percent of the
-- settlement's gross value (Fundesa) and of the entry note's total (TFSA);
-- the TFSA discount is a debit occurrence of code CODIGO_OCORRENCIA_TFSA.
ALTER TABLE KARVO_PEC.PARAMETROS ADD (
    UTILIZA_NOVILHO_PRECOCE     NUMBER(1) DEFAULT 0,
    ID_ESPECIE_GADO_NOVILHO     NUMBER(10),
    ALIQUOTA_FUNDESA            NUMBER(9,4) DEFAULT 0,
    ALIQUOTA_TFSA               NUMBER(9,4) DEFAULT 0,
    CODIGO_OCORRENCIA_TFSA      NUMBER(10)
);

-- The lot an early-slaughter item pays the incentive of.
ALTER TABLE KARVO_PEC.ITEM_ESPECIE_NOTA ADD (ID_LOTE_ABATE NUMBER(10));
