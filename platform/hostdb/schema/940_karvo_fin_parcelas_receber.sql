-- The instalment part of a receivable title's number: the character between
-- the number and its instalment ("/" when empty) and the instalment's digits
-- (as many as the format has characters, "00" when empty).
ALTER TABLE KARVO_FIN.PARAMETROS ADD (
    SEPARADOR_SUFIXO_PARCELA        VARCHAR2(1),
    FORMATO_SUFIXO_PARCELA          VARCHAR2(10)
);
