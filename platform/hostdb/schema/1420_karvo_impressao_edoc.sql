-- Prints and previews of the e-documents: how the sales parameters print a
-- note (a cancelled note's conference DANFE, DANFEs gathered into one PDF),
-- the report layouts of the note categories (notes printed on forms), and the
-- received documents' XML as the manifest service stores it.

ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    NFE_TARJA_CANCELADA             NUMBER(1) DEFAULT 0,
    IMPRIME_DOCUMENTO_PDF           NUMBER(1) DEFAULT 0,
    ID_DOCUMENTO_TERMO_COMPROMISSO  NUMBER(10)
);

-- LAYOUT: the report template (JSON) the note is printed with.
CREATE TABLE KARVO_FIS.LAYOUT_NOTA_FISCAL (
    ID_LAYOUT_NOTA_FISCAL           NUMBER(10) NOT NULL,
    DESCRICAO                       VARCHAR2(100) NOT NULL,
    LAYOUT                          CLOB,
    CONSTRAINT PK_LAYOUT_NOTA_FISCAL PRIMARY KEY (ID_LAYOUT_NOTA_FISCAL)
);
CREATE SEQUENCE KARVO_FIS.SQ_LAYOUT_NOTA_FISCAL START WITH 1 INCREMENT BY 1;

ALTER TABLE KARVO_VEN.CATEGORIA_PEDIDO ADD (ID_LAYOUT_NOTA_FISCAL NUMBER(10));
ALTER TABLE KARVO_MAT.CATEGORIA_NOTA_ENTRADA ADD (ID_LAYOUT_NOTA_FISCAL NUMBER(10));

-- A received document's XML by its access key; ARQUIVO_ZIP_NOME the name of
-- the file it came in.
CREATE TABLE KARVO_FIS.MDE_XMLNFE (
    ID_MDE_XMLNFE                   NUMBER(10) NOT NULL,
    CHAVE                           VARCHAR2(44) NOT NULL,
    ARQUIVO_ZIP_NOME                VARCHAR2(200),
    ARQUIVO_XML                     CLOB,
    DATA_INCLUSAO                   DATE,
    CONSTRAINT PK_MDE_XMLNFE PRIMARY KEY (ID_MDE_XMLNFE)
);
CREATE SEQUENCE KARVO_FIS.SQ_MDE_XMLNFE START WITH 1 INCREMENT BY 1;
CREATE INDEX KARVO_FIS.IX_MDE_XMLNFE_CHAVE ON KARVO_FIS.MDE_XMLNFE (CHAVE);

-- The reason a note was cancelled with, as the cancellation stored it.
ALTER TABLE KARVO_NFE.NOTA_FISCAL ADD (JUSTIFICATIVA_CANCELAMENTO VARCHAR2(255));
