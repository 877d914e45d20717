-- Real settlements of an order (SITUACAO_ACERTO 'R'): their payment lines
-- take the title species that is not posted to accounting, and their
-- advance links point at the settlement itself.
ALTER TABLE KARVO_PEC.PARAMETROS ADD (ESPECIE_NAO_CONTABILIZAR NUMBER(10));

ALTER TABLE KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA ADD (ID_ACERTO NUMBER(10));

CREATE INDEX KARVO_PEC.IX_ADIANT_NOTA_ENTRADA_ACERTO ON KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ACERTO);

-- The producer registration of a rural property.
ALTER TABLE KARVO_PEC.PROPRIEDADE_RURAL ADD (INSCRICAO_PRODUTOR VARCHAR2(20));
