-- What the NF-e items and totals carry besides the tax groups: the client's
-- own code of the ordered item, the product's barcodes other than the GTIN,
-- the kind of a return line ('V' returns value only, no quantity), and the
-- poverty-fund parts of the note's ICMS and ICMS ST; the note's carrier,
-- whose billing addresses get the note's e-mail in copy.
ALTER TABLE KARVO_NFE.ITEM_NOTA ADD (
    ITEM_PEDIDO_CLIENTE         VARCHAR2(60),
    CODIGO_BARRA                VARCHAR2(30),
    CODIGO_BARRA_TRIB           VARCHAR2(30),
    TIPO_DEVOLUCAO              VARCHAR2(1)
);

ALTER TABLE KARVO_NFE.NOTA_FISCAL ADD (
    VALOR_FCP                   NUMBER(15,2),
    VALOR_FCP_ST                NUMBER(15,2),
    SEQUENCIAL_TRANSPORTADORA   NUMBER(10)
);

-- A return note finds the note it returns by its access key.
CREATE INDEX KARVO_NFE.IX_NOTA_FISCAL_CHAVE_ACESSO ON KARVO_NFE.NOTA_FISCAL (CHAVE_ACESSO_NFE);

-- The billing dates of a company: 'A' open, 'F' closed, 'P' (or none) not
-- yet opened. Shipment notes go out only on their open billing date.
CREATE TABLE KARVO_FIS.CONTROLE_DATA_FATURAMENTO (
    ID_CONTROLE_DATA_FATURAMENTO NUMBER(10) NOT NULL,
    CODIGO_EMPRESA              NUMBER(4) NOT NULL,
    DATA_FATURAMENTO            DATE NOT NULL,
    SITUACAO                    VARCHAR2(1),
    CONSTRAINT PK_CONTROLE_DATA_FATURAMENTO PRIMARY KEY (ID_CONTROLE_DATA_FATURAMENTO)
);
CREATE INDEX KARVO_FIS.IX_CONTROLE_DATA_FATURAMENTO ON KARVO_FIS.CONTROLE_DATA_FATURAMENTO (CODIGO_EMPRESA, DATA_FATURAMENTO);

-- The company's mail settings for the NF-e e-mails; SENHA_EMAIL is stored
-- encrypted like EDOC_SENHA and read in clear only for the mail.
ALTER TABLE KARVO_NFE.PARAMETROS ADD (
    SERVIDOR_SMTP               VARCHAR2(100),
    EMAIL_REMETENTE             VARCHAR2(200),
    PORTA_SMTP                  NUMBER(5),
    USUARIO_AUT_SMTP            VARCHAR2(100),
    SENHA_EMAIL                 VARCHAR2(400)
);
