-- Printing the bank slips of invoiced and manual notes: which of the two
-- print buttons a company offers, the composition of a commission type
-- ('R' counts the order's agent as a commission agent of the shipment) and
-- the index a price table bills in.

ALTER TABLE KARVO_FIN.PARAMETROS ADD (
    IMPRIME_BOLETO_LASER            NUMBER(1) DEFAULT 0
);

ALTER TABLE KARVO_PEC.TIPO_COMISSAO ADD (
    COMPOSICAO                      VARCHAR2(1)
);

ALTER TABLE KARVO_VEN.TABELA_PRECO ADD (
    CODIGO_INDICE                   NUMBER(5)
);
