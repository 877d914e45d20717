-- Every authorised CT-e of the demo carries its authorised XML, as the
-- authority's answer leaves it, so that prints and exports from the stored
-- text work on all of them. Written from the row's own values, for the rows
-- whose scripts stored none.
UPDATE KARVO_FIS.CTE C SET ARQUIVO_CTE =
    '<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00"><CTe><infCte versao="4.00" Id="CTe' ||
    C.CHAVE_ACESSO || '"><ide><CFOP>' || NVL(TO_CHAR(C.CFOP), '6352') || '</CFOP><natOp>' ||
    REPLACE(REPLACE(NVL(C.NATUREZA_OPERACAO, 'Prestação de serviço de transporte'), '&', '&amp;'), '<', '&lt;') ||
    '</natOp><serie>' || NVL(TO_CHAR(C.SERIE), '1') || '</serie><nCT>' || TO_CHAR(C.NUMERO_DOCUMENTO) ||
    '</nCT><dhEmi>' || TO_CHAR(NVL(C.DATA_EMISSAO, SYSDATE), 'YYYY-MM-DD') || 'T' ||
    TO_CHAR(NVL(C.DATA_EMISSAO, SYSDATE), 'HH24:MI:SS') || '-03:00</dhEmi><xMunIni>' ||
    NVL(C.MUNICIPIO_INICIO, ' ') || '</xMunIni><UFIni>' || NVL(C.UF_INICIO, 'GO') || '</UFIni><xMunFim>' ||
    NVL(C.MUNICIPIO_FIM, ' ') || '</xMunFim><UFFim>' || NVL(C.UF_FIM, 'GO') || '</UFFim></ide><emit><CNPJ>' ||
    (SELECT KARVO.SO_NUMERO(E.CPF_CNPJ) FROM KARVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE) ||
    '</CNPJ><IE>' ||
    (SELECT KARVO.SO_NUMERO(E.RG_INSCRICAO) FROM KARVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE) ||
    '</IE><xNome>' ||
    (SELECT REPLACE(REPLACE(E.NOME, '&', '&amp;'), '<', '&lt;') FROM KARVO_VEN.ENTIDADE E
      WHERE E.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE) ||
    '</xNome><enderEmit><xLgr>' ||
    (SELECT NVL(E.ENDERECO, ' ') FROM KARVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE) ||
    '</xLgr><nro>' ||
    (SELECT NVL(E.NUMERO, 'S/N') FROM KARVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE) ||
    '</nro><xMun>' ||
    (SELECT NVL(E.CIDADE, ' ') FROM KARVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE) ||
    '</xMun><UF>' ||
    (SELECT NVL(E.UF, 'GO') FROM KARVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = C.EMITENTE_ID_ENTIDADE) ||
    '</UF></enderEmit></emit><rem><CNPJ>' ||
    (SELECT KARVO.SO_NUMERO(E.CPF_CNPJ) FROM KARVO_VEN.ENTIDADE E
      WHERE E.ID_ENTIDADE = NVL(C.REMETENTE_ID_ENTIDADE, C.EMITENTE_ID_ENTIDADE)) ||
    '</CNPJ><xNome>' ||
    (SELECT REPLACE(REPLACE(E.NOME, '&', '&amp;'), '<', '&lt;') FROM KARVO_VEN.ENTIDADE E
      WHERE E.ID_ENTIDADE = NVL(C.REMETENTE_ID_ENTIDADE, C.EMITENTE_ID_ENTIDADE)) ||
    '</xNome></rem><dest><CNPJ>' ||
    (SELECT KARVO.SO_NUMERO(E.CPF_CNPJ) FROM KARVO_VEN.ENTIDADE E
      WHERE E.ID_ENTIDADE = NVL(C.DESTINATARIO_ID_ENTIDADE, C.EMITENTE_ID_ENTIDADE)) ||
    '</CNPJ><xNome>' ||
    (SELECT REPLACE(REPLACE(E.NOME, '&', '&amp;'), '<', '&lt;') FROM KARVO_VEN.ENTIDADE E
      WHERE E.ID_ENTIDADE = NVL(C.DESTINATARIO_ID_ENTIDADE, C.EMITENTE_ID_ENTIDADE)) ||
    '</xNome></dest><vPrest><vTPrest>' || TO_CHAR(NVL(C.VALOR_PREST_SERVICO_TOTAL, 0), 'FM999999999990.00') ||
    '</vTPrest><vRec>' || TO_CHAR(NVL(C.VALOR_PREST_SERV_RECEBER, NVL(C.VALOR_PREST_SERVICO_TOTAL, 0)), 'FM999999999990.00') ||
    '</vRec><Comp><xNome>Frete Peso</xNome><vComp>' ||
    TO_CHAR(NVL(C.VALOR_PREST_SERVICO_TOTAL, 0), 'FM999999999990.00') ||
    '</vComp></Comp></vPrest><imp><ICMS><ICMS00><CST>' || NVL(C.ICMS_CST, '00') || '</CST><vBC>' ||
    TO_CHAR(NVL(C.ICMS_BASE_CALCULO, 0), 'FM999999999990.00') || '</vBC><pICMS>' ||
    TO_CHAR(NVL(C.ICMS_ALIQUOTA, 0), 'FM990.00') || '</pICMS><vICMS>' ||
    TO_CHAR(NVL(C.ICMS_VALOR, 0), 'FM999999999990.00') ||
    '</vICMS></ICMS00></ICMS></imp><infCTeNorm><infCarga><vCarga>' ||
    TO_CHAR(NVL(C.VALOR_TOTAL_CARGA, 0), 'FM999999999990.00') || '</vCarga><proPred>' ||
    NVL(C.PRODUTO_PREDOMINANTE, 'Carne bovina resfriada') ||
    '</proPred></infCarga></infCTeNorm></infCte></CTe><protCTe versao="4.00"><infProt><chCTe>' || C.CHAVE_ACESSO ||
    '</chCTe><nProt>' || NVL(C.NUMERO_PROTOCOLO, '1' || SUBSTR(C.CHAVE_ACESSO, 1, 14)) || '</nProt><dhRecbto>' ||
    TO_CHAR(NVL(C.DATA_AUTORIZACAO, NVL(C.DATA_EMISSAO, SYSDATE)), 'YYYY-MM-DD') || 'T' ||
    TO_CHAR(NVL(C.DATA_AUTORIZACAO, NVL(C.DATA_EMISSAO, SYSDATE)), 'HH24:MI:SS') ||
    '-03:00</dhRecbto><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe></cteProc>'
 WHERE C.SITUACAO = 'A'
   AND C.ARQUIVO_CTE IS NULL
   AND LENGTH(C.CHAVE_ACESSO) = 44;
