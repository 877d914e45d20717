-- Due dates of an entry note: the text a note's new title number carries
-- after the note's number.

ALTER TABLE KARVO_MAT.PARAMETRO_MATERIAIS ADD (COMPLEMENTO_TITULO VARCHAR2(5));
