-- Settling titles by cheques and by conversion into new titles: the kind of
-- cheque reader of a workstation, the cheques' title kind of a company, the
-- cheques with their bank and kind, the title columns a conversion's new
-- titles carry, and the settled titles listed under a promissory note.

-- 'S' a serial reader, 'L' a reader that types into the line field.
ALTER TABLE KARVO_PCP.PARAMETRO_BALANCA ADD (TIPO_LEITOR VARCHAR2(1));

ALTER TABLE KARVO_FIN.PARAMETROS ADD (SEQUENCIAL_ESPECIE_CHEQUE NUMBER(10));

ALTER TABLE KARVO_FIN.TITULO_RECEBER ADD (
    CODIGO_EMPRESA_ORIGEM           NUMBER(4),
    JUROS                           NUMBER(15,2) DEFAULT 0,
    JUROS_BANCO                     NUMBER(15,2) DEFAULT 0,
    JUROS_CHEQUE                    NUMBER(15,2) DEFAULT 0,
    JUROS_DINHEIRO                  NUMBER(15,2) DEFAULT 0,
    SITUACAO                        VARCHAR2(1)
);

-- Cheques with the names the cheque screens show and what was settled of them.
CREATE VIEW KARVO_FIN.V_CHEQUE_PRE AS
SELECT C.*, B.NOME BANCO, E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE, EM.DESCRICAO EMPENHO,
       (SELECT NVL(SUM(R.VALOR_LIQUIDO), 0) FROM KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE R
         WHERE R.ID_RECEBIMENTO_TITULO_CHEQUE IN (SELECT L.ID_RECEBIMENTO_TITULO_CHEQUE
                                                    FROM KARVO_FIN.LINK_RECEBIMENTO_CHEQUE L
                                                   WHERE L.SEQUENCIAL_CHEQUE_PRE = C.SEQUENCIAL_CHEQUE_PRE)) VALOR_BAIXADO,
       0 ACRESCIMO, 0 DESCONTO
  FROM KARVO_FIN.CHEQUE_PRE C
  LEFT JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
  LEFT JOIN KARVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = C.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN KARVO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = C.CODIGO_EMPENHO;

-- The titles a promissory note settled: a bank receipt (its movement and
-- title) under the note's title.
CREATE TABLE KARVO_FIN.LINK_RECEBIMENTO_NOTA (
    ID_LINK_RECEBIMENTO_NOTA        NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_RECEBER       NUMBER(10) NOT NULL,
    SEQUENCIAL_MOVIMENTO_BANCARIO   NUMBER(10) NOT NULL,
    SEQUENCIAL_TITULO_LIQUIDADO     NUMBER(10) NOT NULL,
    CONSTRAINT PK_LINK_RECEBIMENTO_NOTA PRIMARY KEY (ID_LINK_RECEBIMENTO_NOTA)
);
CREATE INDEX KARVO_FIN.IX_LINK_RECEB_NOTA_TITULO ON KARVO_FIN.LINK_RECEBIMENTO_NOTA (SEQUENCIAL_TITULO_RECEBER);
CREATE SEQUENCE KARVO_FIN.SQ_LINK_RECEBIMENTO_NOTA START WITH 1000 INCREMENT BY 1;

-- A conversion's origin items settle their titles (an invoice receipt of a
-- type 'V' each), and link keys the inserts leave out come from sequences.
BEGIN KARVO_FIN.PKG_BAIXA_RECEBER.INSTALA_CONVERSAO; END;
