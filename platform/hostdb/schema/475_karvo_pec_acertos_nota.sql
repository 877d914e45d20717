-- Rancher settlements outside billing: the producer-note numbers a
-- settlement of an entry note refers to, the lot a producer note came with,
-- the ranchers under the special ICMS regime, and the budget items of the
-- advance and FUNRURAL entries of a note.

ALTER TABLE KARVO_PEC.ACERTO ADD (NOTA_FISCAL_PRODUTOR VARCHAR2(250));

ALTER TABLE KARVO_PEC.NOTA_FISCAL_PRODUTOR ADD (ID_LOTE_ABATE NUMBER(10));

ALTER TABLE KARVO_VEN.ENTIDADE ADD (REGIME_ESPECIAL NUMBER(1) DEFAULT 0);

ALTER TABLE KARVO_PEC.PARAMETROS ADD (EMPENHO_ADIANTAMENTO NUMBER(10));
