-- Electronic payment of payable titles: the columns of a title's modality
-- rows, the banks enabled for it and their layout, the links of payments and
-- of the banks' answers to a row, the INSS payment parameters, the reader
-- settings of a workstation and the supplier's account type and PIX key.

ALTER TABLE KARVO_FIN.TITULO_PAGAR_MODALIDADE ADD (
    RAZAO_SOCIAL_FAVORECIDO         VARCHAR2(100),
    TIPO_PESSOA_FAVORECIDO          VARCHAR2(1),
    CNPJ_CPF_FAVORECIDO             VARCHAR2(20),
    CODIGO_BANCO_FORNECEDOR         NUMBER(5),
    CODIGO_AGENCIA_FORNECEDOR       VARCHAR2(10),
    DIGITO_AGENCIA_FORNECEDOR       VARCHAR2(2),
    CONTA_CORRENTE_FORNECEDOR       VARCHAR2(20),
    DIGITO_CONTA_FORNECEDOR         VARCHAR2(2),
    TIPO_DOCUMENTO                  VARCHAR2(3),
    CAMPO_LIVRE                     VARCHAR2(30),
    FINALIDADE_DOC                  VARCHAR2(5),
    TIPO_CONTA                      VARCHAR2(2),
    INSTRUCAO                       VARCHAR2(40),
    CARTEIRA                        VARCHAR2(3),
    VALOR_DOCUMENTO                 NUMBER(15,2),
    FATOR_VENCIMENTO                VARCHAR2(4),
    CODIGO_BANCO                    NUMBER(5),
    CODIGO_EMPRESA_LOCAL            NUMBER(4),
    DIGITO_CODIGO_BARRA             VARCHAR2(1),
    NOSSO_NUMERO                    VARCHAR2(20),
    HORA_CONSULTA_SALDO             DATE,
    CODIGO_COMPENSACAO              VARCHAR2(3),
    ID_PARAMETRO_PAGAMENTO_INSS     NUMBER(10),
    TIPO_CONTRIBUINTE               VARCHAR2(2),
    ID_CONTRIBUINTE                 VARCHAR2(20),
    NOME_CONTRIBUINTE               VARCHAR2(100),
    CODIGO_RECEITA_TRIBUTO          VARCHAR2(10),
    NUMERO_REFERENCIA_TRIBUTO       VARCHAR2(30),
    CODIGO_DIVIDA_ATIVA             VARCHAR2(30),
    INSCRICAO_ESTADUAL              VARCHAR2(20),
    NUMERO_PARCELA_NOTIFICACAO      VARCHAR2(20),
    EXERCICIO                       VARCHAR2(8),
    RENAVAM                         VARCHAR2(20),
    UNIDADE_FEDERATIVA              VARCHAR2(2),
    CODIGO_MUNICIPIO                VARCHAR2(10),
    PLACA                           VARCHAR2(10),
    VALOR_RECEITA_BRUTA_ACUMULADA   NUMBER(15,2) DEFAULT 0,
    PAGAMENTO_FGTS                  NUMBER(1) DEFAULT 0,
    ID_FGTS                         VARCHAR2(20),
    NUMERO_LACRE_CONECT_SOCIAL      VARCHAR2(20),
    DIGITO_LACRE_CONECT_SOCIAL      VARCHAR2(2),
    CODIGO_FILIAL                   VARCHAR2(3),
    LINHA_DIGITAVEL_BOLETO          VARCHAR2(48),
    VALOR_HONORARIO                 NUMBER(15,2),
    CODIGO_INDICE                   NUMBER(5),
    CODIGO_BARRA_BOLETO             VARCHAR2(48),
    VALOR_OUTRAS_ENTIDADES          NUMBER(15,2) DEFAULT 0,
    ID_TIPO_CODBAR                  NUMBER(10),
    NOVO_RENAVAM                    VARCHAR2(20),
    CODIGO_RASTREAMENTO             VARCHAR2(30),
    RECONHECIMENTO_DIVIDA           VARCHAR2(1),
    CODIGO_MOTIVO_ALEGACAO          VARCHAR2(3),
    MOEDA                           VARCHAR2(2),
    DATA_VENCIMENTO_BOLETO          DATE,
    DATA_PAGAMENTO_BOLETO           DATE,
    RAZAO_SOCIAL_PAGADOR            VARCHAR2(100),
    TIPO_PESSOA_PAGADOR             VARCHAR2(1),
    CNPJ_CPF_PAGADOR                VARCHAR2(20),
    RAZAO_SOCIAL_SACADOR            VARCHAR2(100),
    TIPO_PESSOA_SACADOR             VARCHAR2(1),
    CNPJ_CPF_SACADOR                VARCHAR2(20),
    TIPO_CHAVE                      VARCHAR2(2),
    CHAVE_PIX                       VARCHAR2(100),
    PIX_QRCODE                      VARCHAR2(500),
    INDICATIVO_FORMA_PAGAMENTO      VARCHAR2(2),
    COMP_TIPO_SERVICO               VARCHAR2(5),
    FINALIDADE_TED                  VARCHAR2(5)
);

-- REMESSA_PAGAMENTO_ELETRONICO not null: the company pays through the bank
-- electronically; LEIAUTE_PAGFOR names its layout ("CNAB 240" ...).
ALTER TABLE KARVO_FIN.BANCO ADD (
    REMESSA_PAGAMENTO_ELETRONICO    VARCHAR2(30),
    LEIAUTE_PAGFOR                  VARCHAR2(30)
);

-- The modality row a payment settles, and the one an electronic-payment
-- item sends (RETORNO E sent, O OK, R rejected, F finalised).
ALTER TABLE KARVO_FIN.ITEM_PAGAMENTO_ELETRONICO ADD (ID_TITULO_PAGAR_MODALIDADE NUMBER(10));
CREATE INDEX KARVO_FIN.IX_PAGAMENTO_TITULO_MODALIDADE ON KARVO_FIN.PAGAMENTO_TITULO (ID_TITULO_PAGAR_MODALIDADE);
CREATE INDEX KARVO_FIN.IX_ITEM_PAG_ELETRONICO_MODAL ON KARVO_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_TITULO_PAGAR_MODALIDADE);

-- The supplier's account type (1 current, 2 savings) and PIX key.
ALTER TABLE KARVO_MAT.FORNECEDOR ADD (
    TIPO_CONTA      VARCHAR2(2),
    TIPO_CHAVE      VARCHAR2(2),
    CHAVE_PIX       VARCHAR2(100)
);

ALTER TABLE KARVO_FIS.EMPRESA ADD (TIPO_PESSOA VARCHAR2(1));

-- ATIVA 0: an account of an entity no longer paid on.
ALTER TABLE KARVO_FIN.CONTA_CORRENTE_ENTIDADE ADD (ATIVA NUMBER(1) DEFAULT 1);

-- INSS payment codes (GPS).
CREATE TABLE KARVO_RH.PARAMETRO_PAGAMENTO_INSS (
    ID_PARAMETRO_PAGAMENTO_INSS NUMBER(10) NOT NULL,
    CODIGO                      NUMBER(10) NOT NULL,
    DESCRICAO                   VARCHAR2(400),
    CONSTRAINT PK_PARAMETRO_PAGAMENTO_INSS PRIMARY KEY (ID_PARAMETRO_PAGAMENTO_INSS)
);

-- Peripherals of a workstation (ESTACAO upper case): the bar-code reader's
-- serial port and line settings.
CREATE TABLE KARVO_PCP.PARAMETRO_BALANCA (
    CODIGO_EMPRESA          NUMBER(4) NOT NULL,
    ESTACAO                 VARCHAR2(60) NOT NULL,
    PORTA_LEITOR            VARCHAR2(60),
    BITS_SEGUNDOS_LEITOR    NUMBER(6),
    BITS_DADOS_LEITOR       NUMBER(1),
    BITS_PARADA_LEITOR      NUMBER(2,1),
    PARIDADE_LEITOR         VARCHAR2(10),
    CONTROLE_FLUXO_LEITOR   VARCHAR2(10),
    CONSTRAINT PK_PARAMETRO_BALANCA PRIMARY KEY (CODIGO_EMPRESA, ESTACAO)
);
