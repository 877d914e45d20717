-- The bank registry: a bank's web page, cheque print positions and the name
-- of the routine that prints its slips; the bank-slip field map (which
-- positions of a bar code or typeable line fill which column) and the bar-code
-- types a bank's slips come in.

ALTER TABLE KARVO_FIN.BANCO ADD (
    HOME_PAGE                   VARCHAR2(200),
    TAXA                        NUMBER(15,4),
    ENDERECO                    VARCHAR2(100),
    CIDADE                      VARCHAR2(60),
    CEP                         VARCHAR2(10),
    SEQUENCIAL_CONTA_GARANTIDA  NUMBER(10),
    INCIDE_FLUXO                NUMBER(1),
    SEQUENCIAL_CONTA_COBRANCA   NUMBER(10),
    PROCEDURE_IMPRIME_BOLETO    VARCHAR2(100),
    QUANTIDADE_LINHAS           NUMBER(5),
    LARGURA                     NUMBER(5),
    IMPRESSAO_OITAVOS           NUMBER(1),
    QUANTIDADE_CHEQUES          NUMBER(2),
    LINHA_VALOR                 NUMBER(5),
    COLUNA_VALOR                NUMBER(5),
    LINHA_EXTENSO1              NUMBER(5),
    COLUNA_EXTENSO1             NUMBER(5),
    LINHA_EXTENSO2              NUMBER(5),
    COLUNA_EXTENSO2             NUMBER(5),
    LINHA_NOMINAL               NUMBER(5),
    COLUNA_NOMINAL              NUMBER(5),
    LINHA_DATA                  NUMBER(5),
    COLUNA_DATA                 NUMBER(5),
    LINHA_ANO                   NUMBER(5),
    COLUNA_ANO                  NUMBER(5),
    COLUNA_VALOR_CHEQUE2        NUMBER(5),
    COLUNA_EXTENSO1_CHEQUE2     NUMBER(5),
    COLUNA_EXTENSO2_CHEQUE2     NUMBER(5),
    COLUNA_NOMINAL_CHEQUE2      NUMBER(5),
    COLUNA_DATA_CHEQUE2         NUMBER(5),
    COLUNA_ANO_CHEQUE2          NUMBER(5),
    COLUNA_VALOR_CHEQUE3        NUMBER(5),
    COLUNA_EXTENSO1_CHEQUE3     NUMBER(5),
    COLUNA_EXTENSO2_CHEQUE3     NUMBER(5),
    COLUNA_NOMINAL_CHEQUE3      NUMBER(5),
    COLUNA_DATA_CHEQUE3         NUMBER(5),
    COLUNA_ANO_CHEQUE3          NUMBER(5)
);

ALTER TABLE KARVO_FIN.CONTA_CORRENTE ADD (NOME VARCHAR2(100));

-- TIPO 0: the 44-digit bar code; 1: the typeable line. Pieces of one column
-- are joined in ORDEM order.
CREATE TABLE KARVO_FIN.CONFIG_BOLETO (
    SEQUENCIAL_CONFIG_BOLETO    NUMBER(10) NOT NULL,
    ORDEM                       NUMBER(10),
    CODIGO_BANCO                NUMBER(5) NOT NULL,
    NOME_CAMPO                  VARCHAR2(30),
    POSICAO                     NUMBER(3),
    TAMANHO                     NUMBER(3),
    DESCRICAO                   VARCHAR2(60),
    TIPO                        NUMBER(1),
    CONSTRAINT PK_CONFIG_BOLETO PRIMARY KEY (SEQUENCIAL_CONFIG_BOLETO)
);
CREATE SEQUENCE KARVO_FIN.SQ_CONFIG_BOLETO START WITH 1 INCREMENT BY 1;
CREATE INDEX KARVO_FIN.IX_CONFIG_BOLETO_BANCO ON KARVO_FIN.CONFIG_BOLETO (CODIGO_BANCO, TIPO);

-- The slip layouts of a bank; CODIGO_BARRA_PADRAO 1 marks its default one.
CREATE TABLE KARVO_FIN.TIPO_CODBAR (
    ID_TIPO_CODBAR          NUMBER(10) NOT NULL,
    CODIGO_BANCO            NUMBER(5) NOT NULL,
    DESCRICAO               VARCHAR2(60),
    CODIGO_BARRA_PADRAO     NUMBER(1) DEFAULT 0,
    CONSTRAINT PK_TIPO_CODBAR PRIMARY KEY (ID_TIPO_CODBAR)
);

-- The map rows of a bank, seen by each bar-code type of that bank.
CREATE VIEW KARVO_FIN.V_CONFIG_BOLETO AS
SELECT C.SEQUENCIAL_CONFIG_BOLETO, C.ORDEM, C.CODIGO_BANCO, C.NOME_CAMPO, C.POSICAO, C.TAMANHO, C.DESCRICAO, C.TIPO,
       T.ID_TIPO_CODBAR, T.DESCRICAO DESCRICAO_TIPO_CODBAR
  FROM KARVO_FIN.CONFIG_BOLETO C
  LEFT JOIN KARVO_FIN.TIPO_CODBAR T ON T.CODIGO_BANCO = C.CODIGO_BANCO;

-- A slip's currency, as the field maps name the title's columns.
ALTER TABLE KARVO_FIN.TITULO_PAGAR ADD (MOEDA VARCHAR2(2));
