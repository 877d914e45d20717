-- The natures the cattle parameters give the notes' ICMS rows; ICMS and IPI
-- aliquots on the demo service notes' items.
UPDATE KARVO_PEC.PARAMETROS SET NATUREZA_DENTRO_ESTADO = 1101, NATUREZA_FORA_ESTADO = 2101;
UPDATE KARVO_MAT.ITEM_NOTA SET ALIQUOTA_ICMS = 12 WHERE DESCRICAO LIKE 'Óleo diesel%';
