-- The settlement statement a company prints: 'A' by weight class, 'B' per lot,
-- 'C' per lot over all the order's lots with the producer notes.
ALTER TABLE KARVO_PEC.PARAMETROS ADD (LAYOUT_ACERTO VARCHAR2(1) DEFAULT 'B');
