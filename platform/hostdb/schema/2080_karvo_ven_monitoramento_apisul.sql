-- The risk-management request (SMP) of a shipment: what its delivery points
-- read of orders, clients, delivery places, register types and the billing
-- relation.

-- The client's register type; a client's ID_TIPO_CADASTRO names one.
CREATE TABLE KARVO_FIN.TIPO_CADASTRO (
    ID_TIPO_CADASTRO                NUMBER(10) NOT NULL,
    DESCRICAO                       VARCHAR2(60),
    CONSTRAINT PK_TIPO_CADASTRO PRIMARY KEY (ID_TIPO_CADASTRO)
);

ALTER TABLE KARVO_FIN.CLIENTE ADD (
    ID_TIPO_CADASTRO                NUMBER(10)
);

ALTER TABLE KARVO_FIN.LOCAL_ENTREGA ADD (
    UF                              VARCHAR2(2)
);

-- The billed outgoing notes of the shipments' orders (cancelled and denied
-- notes left out), with the note's accounting total.
CREATE VIEW KARVO_VEN.V_RELACAO_FATURAMENTO AS
SELECT P.SEQUENCIAL_ROMANEIO, N.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_NOTA_SAIDA, N.CODIGO_EMPRESA, N.CODIGO_CLIENTE,
       N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, N.VALOR_TOTAL VALOR_TOTAL_CONTABIL
  FROM KARVO_MAT.NOTA_SAIDA N
  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
 WHERE NVL(N.SITUACAO, ' ') NOT IN ('C', 'R');
