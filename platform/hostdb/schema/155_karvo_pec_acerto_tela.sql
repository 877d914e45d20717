-- Settlement header screen: the ranch's own CNPJ, checked in the taxpayer
-- registry before the rancher's when a settlement is made.
ALTER TABLE KARVO_PEC.PROPRIEDADE_RURAL ADD (CNPJ_PROPRIEDADE VARCHAR2(20));
