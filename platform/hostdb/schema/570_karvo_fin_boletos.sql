-- Bank slips of receivable titles: how a bank or account numbers its slips
-- (TIPO_NUMERACAO_BOLETO 'B' the bank's NUMERO_BOLETO, 'C' the account's),
-- the slip observation with its placeholders, the payment place, the range
-- of our-numbers an account was given and the beneficiary data a slip prints.

ALTER TABLE KARVO_FIN.BANCO ADD (
    TIPO_NUMERACAO_BOLETO           VARCHAR2(1) DEFAULT 'B',
    NUMERO_BOLETO                   NUMBER(20),
    OBSERVACAO_BOLETO               VARCHAR2(2000),
    LOCAL_PAGAMENTO                 VARCHAR2(200),
    NUMERO_DOCUMENTO_BOLETO         VARCHAR2(1),
    CODIGO_CEDENTE                  VARCHAR2(20),
    DIGITO_CEDENTE                  VARCHAR2(2)
);

ALTER TABLE KARVO_FIN.CONTA_CORRENTE ADD (
    NUMERO_BOLETO                   NUMBER(20),
    NOSSO_NUMERO_INI                NUMBER(20),
    NOSSO_NUMERO_FIM                NUMBER(20),
    FLAG_MENSAGEM                   NUMBER(1) DEFAULT 0,
    QUANTIDADE_RESTA_MSG            NUMBER(10),
    UTILIZA_OBSERVACAO_BOLETO       NUMBER(1) DEFAULT 0,
    OBSERVACAO_BOLETO               VARCHAR2(2000),
    GERAR_OBS_PADRAO_VARIAVEIS      NUMBER(1) DEFAULT 0,
    NOME_CEDENTE                    VARCHAR2(100),
    NOME_BENEFICIARIO               VARCHAR2(100),
    CODIGO_CEDENTE                  VARCHAR2(20),
    DIGITO_CEDENTE                  VARCHAR2(2),
    CODIGO_EMPRESA_BANCO            VARCHAR2(20),
    IDENTIFICACAO_EMPRESA_COBRANCA  VARCHAR2(30),
    CODIGO_CONVENIO_PAGAMENTO       VARCHAR2(20),
    CODIGO_OPERACAO                 VARCHAR2(20),
    IMPRIME_ENDERECO_CEDENTE        NUMBER(1) DEFAULT 0,
    USO_BANCO_COBRANCA              VARCHAR2(10),
    IMPRIME_DIGITO_VERIFICADOR      NUMBER(1) DEFAULT 0,
    NOSSO_NUMERO_REGRA_PADRAO       NUMBER(1) DEFAULT 0,
    ACEITE_COBRANCA                 VARCHAR2(1),
    CIP                             VARCHAR2(3),
    LINHA_DIGITAVEL_RECIB_PAGADOR   VARCHAR2(1),
    PREFIXO_BOLETO                  VARCHAR2(10),
    BOLETO_RESPONSABILIDADE         VARCHAR2(1),
    IMPRIME_SACADOR_AVALISTA        NUMBER(1) DEFAULT 0,
    SACADOR_AVALISTA                VARCHAR2(100),
    SACADOR_AVALISTA_CNPJ           VARCHAR2(20),
    UTILIZA_COBREBEMX               NUMBER(1) DEFAULT 0
);

ALTER TABLE KARVO_FIN.AGENCIA ADD (
    DIGITO                          VARCHAR2(2),
    POSTO_AGENCIA                   VARCHAR2(10)
);

-- The title's our-number at its bank (empty or "." until numbered).
ALTER TABLE KARVO_FIN.TITULO_RECEBER ADD (NUMERO_TITULO_BANCO VARCHAR2(30));
