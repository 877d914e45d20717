-- Generating bank slips: what the slip selection reads of titles, clients,
-- collection species, accounts, banks and parameters; the stored slip with
-- its instruction lines; the homologation key of an account and species, the
-- divergences of the latest check (private to the connection) and the
-- history of stored keys; the user's wish to see documents instead of
-- printing them.

ALTER TABLE KARVO_FIN.TITULO_RECEBER ADD (
    LINHA_DIGITAVEL_BOLETO          VARCHAR2(60),
    SUPPLIER_CODIGO_AUTORIZACAO     VARCHAR2(60)
);

ALTER TABLE KARVO_FIN.TITULO_RECEBER_BOLETO ADD (
    BOLETO_IMPRESSO                 BLOB,
    LINHA_INSTRUCAO_1               VARCHAR2(70),
    LINHA_INSTRUCAO_2               VARCHAR2(70),
    LINHA_INSTRUCAO_3               VARCHAR2(70),
    LINHA_INSTRUCAO_4               VARCHAR2(70),
    LINHA_INSTRUCAO_5               VARCHAR2(70),
    LINHA_INSTRUCAO_6               VARCHAR2(70),
    LINHA_INSTRUCAO_7               VARCHAR2(70),
    LINHA_INSTRUCAO_8               VARCHAR2(70),
    MENSAGEM_COMPLETA               CLOB
);

-- The client's billing address (its main one is its entity's), its own daily
-- interest and its person type ('F' natural person).
ALTER TABLE KARVO_FIN.CLIENTE ADD (
    TIPO_PESSOA                     VARCHAR2(1),
    ENDERECO_COBRANCA               VARCHAR2(100),
    NUMERO_COBRANCA                 VARCHAR2(20),
    BAIRRO_COBRANCA                 VARCHAR2(60),
    CEP_COBRANCA                    VARCHAR2(10),
    UTILIZA_MORA_DIARIA             NUMBER(1) DEFAULT 0,
    MORA_DIARIA                     NUMBER(9,4)
);

ALTER TABLE KARVO_FIN.ESPECIE_COBRANCA ADD (
    VALOR_MINIMO_BOLETO             NUMBER(15,2),
    NAO_EMITE_BOLETO_FATURAMENTO    NUMBER(1) DEFAULT 0,
    TAXA_ADICIONAL                  NUMBER(15,2),
    TIPO_IDENTIFICADOR_BOLETO       NUMBER(2),
    COBRANCA_REGISTRADA             NUMBER(1),
    CODIGO_CARTEIRA                 NUMBER(5)
);

-- The account's own address, printed as the beneficiary's when asked.
ALTER TABLE KARVO_FIN.CONTA_CORRENTE ADD (
    ENDERECO                        VARCHAR2(100),
    NUMERO_ENDERECO                 VARCHAR2(20),
    BAIRRO                          VARCHAR2(60),
    CIDADE                          VARCHAR2(60),
    UF                              VARCHAR2(2),
    CEP                             VARCHAR2(10)
);

ALTER TABLE KARVO_FIN.BANCO ADD (HTML_BOLETO_COBREBEMX CLOB);

ALTER TABLE KARVO_FIN.PARAMETROS ADD (
    ID_AUTO_TEXTO                   NUMBER(10),
    IMPRIME_COMPROVANTE_ENTREGA     NUMBER(1) DEFAULT 0,
    CAMINHO_IMAGENS_COBREBEMX       VARCHAR2(255)
);

ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    VALOR_MINIMO_BOLETO             NUMBER(15,2),
    TAXA_ADICIONAL                  NUMBER(15,2)
);

-- Documents shown ('V') instead of printed.
ALTER TABLE KARVO_RH.FUNCIONARIO ADD (MODO_EMISSAO_DOCUMENTO_EDOC VARCHAR2(1));

-- Whether an instruction adds to (or subtracts from, 'S') the value.
ALTER TABLE KARVO_FIN.INSTRUCAO_COBRANCA ADD (TIPO_MODIFICACAO VARCHAR2(1));

-- Collection instructions a bank does not take.
CREATE TABLE KARVO_FIN.INSTRUCAO_BANCO (
    CODIGO_BANCO                    NUMBER(5) NOT NULL,
    CODIGO_INSTRUCAO_COBRANCA       NUMBER(10) NOT NULL,
    NAO_ENVIAR                      NUMBER(1) DEFAULT 0,
    CONSTRAINT PK_INSTRUCAO_BANCO PRIMARY KEY (CODIGO_BANCO, CODIGO_INSTRUCAO_COBRANCA)
);

-- A client's standing slip instruction.
CREATE TABLE KARVO_FIN.INSTRUCAO_CLIENTE (
    CODIGO_CLIENTE                  NUMBER(10) NOT NULL,
    COMPLEMENTO                     VARCHAR2(200),
    CONSTRAINT PK_INSTRUCAO_CLIENTE PRIMARY KEY (CODIGO_CLIENTE)
);

-- Collection set-up of an account kept apart from it.
CREATE TABLE KARVO_FIN.PARAMETROS_COBRANCA (
    SEQUENCIAL_CONTA_CORRENTE       NUMBER(10) NOT NULL,
    CODIGO_OPERACAO                 VARCHAR2(20),
    CODIGO_CEDENTE                  VARCHAR2(20),
    DIGITO_CEDENTE                  VARCHAR2(2),
    CONSTRAINT PK_PARAMETROS_COBRANCA PRIMARY KEY (SEQUENCIAL_CONTA_CORRENTE)
);

-- The homologation key of an account and species: its id, when, by whom and
-- in which version it was stored.
ALTER TABLE KARVO_FIN.HOMOLOGACAO_BOLETO ADD (
    ID_HOMOLOGACAO_BOLETO           NUMBER(10),
    DATA_CHAVE_BOLETO               DATE,
    USUARIO_CHAVE_BOLETO            VARCHAR2(30),
    VERSAO_CHAVE_BOLETO             NUMBER(5)
);
CREATE SEQUENCE KARVO_FIN.SQ_HOMOLOGACAO_BOLETO START WITH 1 INCREMENT BY 1;

-- The settings that changed since homologation, as the latest check of this
-- connection found them.
CREATE GLOBAL TEMPORARY TABLE KARVO_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (
    SEQUENCIAL_CONTA_CORRENTE       NUMBER(10),
    ID_ESPECIE_COBRANCA             NUMBER(10),
    SEQUENCIAL_TITULO_RECEBER       NUMBER(10),
    CAMPO_ALTERADO                  VARCHAR2(100),
    VALOR_ANTIGO                    VARCHAR2(4000),
    VALOR_NOVO                      VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

CREATE TABLE KARVO_FIN.HISTORICO_HOMOLOGACAO (
    ID_HISTORICO_HOMOLOGACAO        NUMBER(10) NOT NULL,
    SEQUENCIAL_CONTA_CORRENTE       NUMBER(10),
    ID_ESPECIE_COBRANCA             NUMBER(10),
    TIPO                            VARCHAR2(1),
    SEQUENCIAL_TITULO_RECEBER       NUMBER(10),
    USUARIO                         VARCHAR2(30),
    DATA                            DATE,
    CONSTRAINT PK_HISTORICO_HOMOLOGACAO PRIMARY KEY (ID_HISTORICO_HOMOLOGACAO)
);
CREATE SEQUENCE KARVO_FIN.SQ_HISTORICO_HOMOLOGACAO START WITH 1 INCREMENT BY 1;
