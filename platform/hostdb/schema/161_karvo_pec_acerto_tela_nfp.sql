-- Settlement header screen: the ICMS base and value of each item of a
-- producer note, which must add up to the note's before a settlement is made.
ALTER TABLE KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR ADD (
    BASE_CALCULO_ICMS               NUMBER(15,2),
    VALOR_ICMS                      NUMBER(15,2)
);
