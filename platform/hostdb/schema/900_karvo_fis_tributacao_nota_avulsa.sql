-- Tax lines of a manual outgoing note: which were generated from its items
-- ('A'; lines typed by hand have none) and the ICMS rate they correspond to.
ALTER TABLE KARVO_FIS.TRIBUTACAO_SAIDA ADD (
    ORIGEM                          VARCHAR2(1),
    ALIQUOTA_ICMS_CORRESP           NUMBER(9,4)
);
