-- What the NF-e transmission writes on the note: who sent it, the batch
-- receipt, the authorised XML and the TX2 it was built from.
ALTER TABLE KARVO_NFE.NOTA_FISCAL ADD (
    USUARIO_TRANSMISSAO             VARCHAR2(30),
    NUMERO_RECIBO                   VARCHAR2(20),
    ARQUIVO_NFE                     CLOB,
    ARQUIVO_TX2                     CLOB
);
CREATE INDEX KARVO_NFE.IX_NOTA_FISCAL_RECIBO ON KARVO_NFE.NOTA_FISCAL (NUMERO_RECIBO);
