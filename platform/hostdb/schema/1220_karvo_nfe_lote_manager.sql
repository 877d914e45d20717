-- The batch numbers of the NF-e sent through the document manager.
CREATE SEQUENCE KARVO_NFE.SQ_NUMERO_LOTE START WITH 1 INCREMENT BY 1;
