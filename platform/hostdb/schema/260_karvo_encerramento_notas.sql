-- What the settlement header's notes grid and its document checks read: the
-- outgoing notes' own state, creation stamps of both kinds of note, the fiscal
-- model of an entry category and the company's funrural commitment.

ALTER TABLE KARVO_MAT.NOTA_SAIDA ADD (
    SITUACAO                VARCHAR2(1),
    DATA_EMISSAO            DATE,
    DATA_SAIDA              DATE,
    VALOR_TOTAL             NUMBER(15,2),
    USUARIO_CRIACAO         VARCHAR2(30),
    DATA_CRIACAO            DATE
);

ALTER TABLE KARVO_MAT.NOTA_ENTRADA ADD (
    USUARIO_CRIACAO         VARCHAR2(30),
    DATA_CRIACAO            DATE
);

ALTER TABLE KARVO_MAT.CATEGORIA_NOTA_ENTRADA ADD (
    CODIGO_MODELO           VARCHAR2(3)
);

-- The commitment under which the funrural is deducted; advances deducted
-- under any other count as used.
ALTER TABLE KARVO_PEC.PARAMETROS ADD (
    CODIGO_EMPENHO_FUNRURAL NUMBER(10)
);
