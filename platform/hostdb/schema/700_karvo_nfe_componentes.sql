-- The component console: the company's certificate and the folders and
-- server lists of the document components. SENHA_CERTIFICADO is encrypted
-- with the key of the database's settings file, like EDOC_SENHA.
ALTER TABLE KARVO_NFE.PARAMETROS ADD (
    ARQUIVO_SERVIDORES_HOM      VARCHAR2(255),
    ARQUIVO_SERVIDORES_PROD     VARCHAR2(255),
    DIRETORIO_ESQUEMAS          VARCHAR2(255),
    DIRETORIO_TEMPLATES         VARCHAR2(255),
    DIRETORIO_LOG               VARCHAR2(255),
    DIRETORIO_XML_DEST          VARCHAR2(255),
    TIPO_CERTIFICADO            VARCHAR2(20),
    CAMINHO_CERTIFICADO         VARCHAR2(500),
    SENHA_CERTIFICADO           VARCHAR2(500),
    IDENTIFICACAO_AMBIENTE_NFE  NUMBER(1) DEFAULT 2
);

-- The state's offset from UTC as the authority writes it ("-04:00").
ALTER TABLE KARVO_MAT.ESTADO ADD (FUSO_HORARIO VARCHAR2(6));
