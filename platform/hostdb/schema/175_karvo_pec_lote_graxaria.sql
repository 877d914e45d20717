-- The by-product heads of a slaughter lot: QTDE_GRAXA_BOI of its males and
-- QTDE_GRAXA_VACA of its females, each entered on the note under the lot's
-- by-product species of that sex (keys of KARVO_PEC.ESPECIE_GADO).
ALTER TABLE KARVO_PEC.LOTE_ABATE ADD (
    QTDE_GRAXA_BOI                  NUMBER(10),
    QTDE_GRAXA_VACA                 NUMBER(10),
    ID_ESPECIE_GADO_GRAXA_BOI       NUMBER(10),
    ID_ESPECIE_GADO_GRAXA_VACA      NUMBER(10)
);
