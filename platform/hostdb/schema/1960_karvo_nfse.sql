-- Service invoices (NFS-e): what the RPS records read besides the note's
-- columns. The service item's NF-e item, the item's ISS rate, the taker's
-- municipal registration, the destination's country and kind of person.

ALTER TABLE KARVO_MAT.ITEM_NOTA_SERVICO ADD (
    ID_ITEM_NOTA                    NUMBER(10)
);

ALTER TABLE KARVO_NFE.ITEM_NOTA ADD (
    ALIQUOTA_ISSQN_NFE              NUMBER(7,4)
);

ALTER TABLE KARVO_VEN.ENTIDADE ADD (
    INSCRICAO_MUNICIPAL             VARCHAR2(20)
);

ALTER TABLE KARVO_NFE.NOTA_FISCAL ADD (
    DEST_PAIS                       VARCHAR2(60),
    DEST_TIPO                       VARCHAR2(1)
);
