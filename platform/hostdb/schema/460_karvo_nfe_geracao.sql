-- Producer-invoice generation: the company's emitter (TIPO_EMISSOR 1 web
-- emitter at IP_NFE:PORTA_NFE, 2 text-file emitter reading PASTA_DESTINO_NFE;
-- a relative folder is taken from the database's folder), the conference
-- print switch, the copies of the notes' texts, and the document views the
-- conference print reads.

ALTER TABLE KARVO_VEN.PARAMETROS ADD (
    PASTA_DESTINO_NFE               VARCHAR2(255),
    IP_NFE                          VARCHAR2(100),
    PORTA_NFE                       VARCHAR2(10),
    IMPRIME_DANFE_CONFERENCIA       NUMBER(1) DEFAULT 0
);

-- The text of the last generation of a note, one row per note.
CREATE TABLE KARVO_MAT.ARQUIVO_TEXTO_NFE (
    SEQUENCIAL_NOTA_SAIDA           NUMBER(10) NOT NULL,
    NFE                             CLOB,
    DATA_CRIACAO                    DATE,
    USUARIO_CRIACAO                 VARCHAR2(30),
    CONSTRAINT PK_ARQUIVO_TEXTO_NFE PRIMARY KEY (SEQUENCIAL_NOTA_SAIDA)
);

CREATE TABLE KARVO_MAT.ARQUIVO_TEXTO_NFE_ENTRADA (
    SEQUENCIAL_NOTA_ENTRADA         NUMBER(10) NOT NULL,
    NFE                             CLOB,
    DATA_CRIACAO                    DATE,
    USUARIO_CRIACAO                 VARCHAR2(30),
    CONSTRAINT PK_ARQUIVO_TEXTO_NFE_ENTRADA PRIMARY KEY (SEQUENCIAL_NOTA_ENTRADA)
);

-- What the electronic document of a note states (written with the document):
-- TIPO_DOCUMENTO 0 entry, 1 outgoing; IND_PAG 0 cash, 1 term, 2 other;
-- MOD_FRETE 0 by the emitter, 1 by the recipient.
ALTER TABLE KARVO_NFE.NOTA_FISCAL ADD (
    TIPO_DOCUMENTO                  NUMBER(1),
    DATA_SAIDA_ENTRADA              DATE,
    IND_PAG                         NUMBER(1),
    MOD_FRETE                       NUMBER(1),
    EMIT_NOME                       VARCHAR2(100),
    EMIT_FANTASIA                   VARCHAR2(100),
    EMIT_CNPJ                       VARCHAR2(20),
    EMIT_IE                         VARCHAR2(20),
    EMIT_ENDERECO                   VARCHAR2(100),
    EMIT_NUMERO                     VARCHAR2(10),
    EMIT_BAIRRO                     VARCHAR2(60),
    EMIT_CIDADE                     VARCHAR2(60),
    EMIT_UF                         VARCHAR2(2),
    EMIT_CEP                        VARCHAR2(9),
    EMIT_FONE                       VARCHAR2(20),
    DEST_NOME                       VARCHAR2(100),
    DEST_CNPJ                       VARCHAR2(20),
    DEST_IE                         VARCHAR2(20),
    DEST_ENDERECO                   VARCHAR2(100),
    DEST_NUMERO                     VARCHAR2(10),
    DEST_BAIRRO                     VARCHAR2(60),
    DEST_CIDADE                     VARCHAR2(60),
    DEST_UF                         VARCHAR2(2),
    DEST_CEP                        VARCHAR2(9),
    DEST_FONE                       VARCHAR2(20),
    IE_SUBSTITUTO                   VARCHAR2(20),
    BASE_ICMS                       NUMBER(15,2),
    VALOR_ICMS                      NUMBER(15,2),
    BASE_ICMS_ST                    NUMBER(15,2),
    VALOR_ICMS_ST                   NUMBER(15,2),
    VALOR_PRODUTOS                  NUMBER(15,2),
    VALOR_FRETE                     NUMBER(15,2),
    VALOR_SEGURO                    NUMBER(15,2),
    VALOR_DESCONTO                  NUMBER(15,2),
    VALOR_OUTRAS                    NUMBER(15,2),
    VALOR_IPI                       NUMBER(15,2),
    TRANSP_NOME                     VARCHAR2(100),
    TRANSP_CNPJ                     VARCHAR2(20),
    TRANSP_IE                       VARCHAR2(20),
    TRANSP_ENDERECO                 VARCHAR2(100),
    TRANSP_CIDADE                   VARCHAR2(60),
    TRANSP_UF                       VARCHAR2(2),
    TRANSP_PLACA                    VARCHAR2(8),
    TRANSP_UF_PLACA                 VARCHAR2(2),
    VOLUMES_QUANTIDADE              NUMBER(15,3),
    VOLUMES_ESPECIE                 VARCHAR2(60),
    VOLUMES_MARCA                   VARCHAR2(60),
    VOLUMES_NUMERACAO               VARCHAR2(60),
    PESO_BRUTO                      NUMBER(15,3),
    PESO_LIQUIDO                    NUMBER(15,3),
    INFORMACOES_COMPLEMENTARES      VARCHAR2(4000),
    INFORMACOES_FISCO               VARCHAR2(2000)
);

ALTER TABLE KARVO_NFE.ITEM_NOTA ADD (
    NUMERO_ITEM                     NUMBER(5),
    DESCRICAO                       VARCHAR2(200),
    NCM                             VARCHAR2(10),
    CST                             VARCHAR2(3),
    CFOP                            VARCHAR2(5),
    UNIDADE                         VARCHAR2(6),
    BASE_ICMS                       NUMBER(15,2),
    VALOR_ICMS                      NUMBER(15,2),
    VALOR_IPI                       NUMBER(15,2),
    ALIQUOTA_ICMS                   NUMBER(7,4),
    ALIQUOTA_IPI                    NUMBER(7,4)
);

-- The document of a note as the conference print reads it.
CREATE VIEW KARVO_NFE.VW_NFE2 AS
SELECT F.ID_NOTA_FISCAL, F.ID_NOTA_FISCAL ID_NOTA, F.CODIGO_EMPRESA, F.NUMERO_DOCUMENTO NNF, F.SERIE,
       F.TIPO_DOCUMENTO, F.DATA_EMISSAO DEMI, F.DATA_SAIDA_ENTRADA DSAIENT, F.NATUREZA_OPERACAO NATOP,
       F.CHAVE_ACESSO_NFE, F.IND_PAG, F.MOD_FRETE,
       F.EMIT_NOME XNOME_EMIT, F.EMIT_FANTASIA XFANT_EMIT, F.EMIT_CNPJ CNPJ_EMIT, F.EMIT_IE IE_EMIT,
       F.EMIT_ENDERECO XLGR_EMIT, F.EMIT_NUMERO NRO_EMIT, F.EMIT_BAIRRO XBAIRRO_EMIT, F.EMIT_CIDADE XMUN_EMIT,
       F.EMIT_UF UF_EMIT, F.EMIT_CEP CEP_EMIT, F.EMIT_FONE FONE_EMIT,
       F.DEST_NOME XNOME_DEST, F.DEST_CNPJ CNPJ_DEST, F.DEST_IE IE_DEST, F.DEST_ENDERECO XLGR_DEST,
       F.DEST_NUMERO NRO_DEST, F.DEST_BAIRRO XBAIRRO_DEST, F.DEST_CIDADE XMUN_DEST, F.DEST_UF UF_DEST,
       F.DEST_CEP CEP_DEST, F.DEST_FONE FONE_DEST, F.IE_SUBSTITUTO IEST,
       F.BASE_ICMS VBC, F.VALOR_ICMS VICMS, F.BASE_ICMS_ST VBCST, F.VALOR_ICMS_ST VST, F.VALOR_PRODUTOS VPROD,
       F.VALOR_FRETE VFRETE, F.VALOR_SEGURO VSEG, F.VALOR_DESCONTO VDESC, F.VALOR_OUTRAS VOUTRO,
       F.VALOR_IPI VIPI, F.VALOR_TOTAL VNF,
       F.TRANSP_NOME XNOME_TRANSP, F.TRANSP_CNPJ CNPJ_TRANSP, F.TRANSP_IE IE_TRANSP,
       F.TRANSP_ENDERECO XENDER_TRANSP, F.TRANSP_CIDADE XMUN_TRANSP, F.TRANSP_UF UF_TRANSP,
       F.TRANSP_PLACA PLACA, F.TRANSP_UF_PLACA UF_PLACA, F.VOLUMES_QUANTIDADE QVOL, F.VOLUMES_ESPECIE ESP,
       F.VOLUMES_MARCA MARCA, F.VOLUMES_NUMERACAO NVOL, F.PESO_BRUTO PESOB, F.PESO_LIQUIDO PESOL,
       F.INFORMACOES_COMPLEMENTARES INFCPL, F.INFORMACOES_FISCO INFADFISCO
  FROM KARVO_NFE.NOTA_FISCAL F;

-- The items of a document; the unit value as the document writes it.
CREATE VIEW KARVO_NFE.VW_ITEM_NFE2 AS
SELECT I.ID_NOTA_FISCAL, I.ID_ITEM_NOTA, NVL(I.NUMERO_ITEM, 0) NITEM, I.CODIGO_PRODUTO CPROD, I.DESCRICAO XPROD,
       I.NCM, I.CST, I.CFOP, I.UNIDADE UCOM, I.QUANTIDADE QCOM, TO_CHAR(I.VALOR_UNITARIO) VUNCOM,
       I.TOTAL_ITEM VPROD, I.BASE_ICMS VBC, I.VALOR_ICMS VICMS, I.VALOR_IPI VIPI, I.ALIQUOTA_ICMS PICMS,
       I.ALIQUOTA_IPI PIPI
  FROM KARVO_NFE.ITEM_NOTA I;

-- The instalments of a document: the payable titles of an entry note's
-- document, the due date as the document writes it.
CREATE VIEW KARVO_NFE.VW_FATURA2 AS
SELECT F.ID_NOTA_FISCAL, T.SEQUENCIAL_TITULO_PAGAR ID_FATURA, T.NUMERO_TITULO NDUP,
       TO_CHAR(T.DATA_VENCIMENTO, 'YYYY-MM-DD') DVENC, T.VALOR VDUP
  FROM KARVO_NFE.NOTA_FISCAL F
  JOIN KARVO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA
 WHERE NVL(F.TIPO_DOCUMENTO, 0) = 0;
