-- Order 24: its open settlement has a returned animal and no note yet, so
-- billing's "e&Doc" generates the return note before it closes it.
INSERT INTO KARVO_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, TIPO, ID_ESPECIE_GADO, QUANTIDADE,
    VALOR_UNITARIO, VALOR_TOTAL)
VALUES (KARVO_PEC.SQ_ACERTO_DEVOLUCAO.NEXTVAL, 13, 'C', 1, 1, 4800, 4800);
