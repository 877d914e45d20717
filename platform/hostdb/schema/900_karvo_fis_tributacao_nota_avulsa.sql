-- Tax lines of a manual outgoing note: which were generated from its items
-- ('A'; lines typed by hand have none) and the ICMS rate they correspond to.
ALTER TABLE KARVO_FIS.TRIBUTACAO_SAIDA ADD (
    ORIGEM                          VARCHAR2(1),
    ALIQUOTA_ICMS_CORRESP           NUMBER(9,4)
);

-- A complement names the note it refers to by its e-document.
CREATE INDEX KARVO_MAT.IX_NOTA_SAIDA_NOTA_FISCAL ON KARVO_MAT.NOTA_SAIDA (ID_NOTA_FISCAL);
