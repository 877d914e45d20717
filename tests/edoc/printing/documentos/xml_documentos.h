#pragma once
// Small authorised documents as the components leave them: an NF-e with its
// protocol (nfeProc) of n items, and a CT-e with its protocol (cteProc).

#include <QString>

namespace karvo_test {

inline QString xmlNFeAutorizada(const QString& chave, int numero, int itens = 2) {
    QString det;
    for (int i = 1; i <= itens; ++i)
        det += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><xProd>Carne bovina corte %1</xProd>"
                              "<NCM>02013000</NCM><CFOP>5101</CFOP><uCom>KG</uCom><qCom>%3.0000</qCom>"
                              "<vUnCom>21.5000</vUnCom><vProd>%4</vProd></prod></det>")
                   .arg(i)
                   .arg(1000 + i)
                   .arg(10 * i)
                   .arg(QString::number(215.0 * i, 'f', 2));
    return QStringLiteral(
               "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe versao=\"4.00\" "
               "Id=\"NFe%1\"><ide><natOp>VENDA</natOp><serie>1</serie><nNF>%2</nNF>"
               "<dhEmi>2026-12-28T10:00:00-04:00</dhEmi><tpNF>1</tpNF></ide><emit><CNPJ>11222333000181</CNPJ>"
               "<xNome>Frigorifico Karvo Ltda</xNome><enderEmit><xLgr>Rod. BR-163</xLgr><nro>100</nro>"
               "<xMun>Rondonopolis</xMun><UF>MT</UF></enderEmit><IE>131234567</IE></emit><dest>"
               "<CNPJ>44555666000199</CNPJ><xNome>Casa de Carnes Bom Corte Ltda</xNome><enderDest><xLgr>Rua A</xLgr>"
               "<nro>1</nro><xMun>Cuiaba</xMun><UF>MT</UF></enderDest></dest>%3<total><ICMSTot><vBC>0.00</vBC>"
               "<vICMS>0.00</vICMS><vProd>100.00</vProd><vFrete>0.00</vFrete><vIPI>0.00</vIPI><vNF>100.00</vNF>"
               "</ICMSTot></total></infNFe></NFe><protNFe versao=\"4.00\"><infProt><nProt>151260000012345</nProt>"
               "<dhRecbto>2026-12-28T10:05:00-04:00</dhRecbto><cStat>100</cStat></infProt></protNFe></nfeProc>")
        .arg(chave)
        .arg(numero)
        .arg(det);
}

inline QString xmlCTeAutorizado(const QString& chave, int numero) {
    return QStringLiteral(
               "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><CTe><infCte versao=\"4.00\" "
               "Id=\"CTe%1\"><ide><CFOP>6352</CFOP><natOp>Prestacao de servico de transporte</natOp><serie>1</serie>"
               "<nCT>%2</nCT><dhEmi>2026-12-28T08:00:00-04:00</dhEmi><xMunIni>Rondonopolis</xMunIni><UFIni>MT</UFIni>"
               "<xMunFim>Sao Paulo</xMunFim><UFFim>SP</UFFim></ide><emit><CNPJ>11222333000181</CNPJ><IE>131234567</IE>"
               "<xNome>Transportes Karvo Ltda</xNome><enderEmit><xLgr>Rod. BR-163</xLgr><nro>100</nro>"
               "<xMun>Rondonopolis</xMun><UF>MT</UF></enderEmit></emit><rem><CNPJ>11222333000181</CNPJ>"
               "<xNome>Frigorifico Karvo Ltda</xNome></rem><dest><CNPJ>44555666000199</CNPJ>"
               "<xNome>Distribuidora Paulista</xNome></dest><vPrest><vTPrest>4850.00</vTPrest><vRec>4850.00</vRec>"
               "<Comp><xNome>Frete Peso</xNome><vComp>4500.00</vComp></Comp><Comp><xNome>Pedagio</xNome>"
               "<vComp>350.00</vComp></Comp></vPrest><imp><ICMS><ICMS00><CST>00</CST><vBC>4850.00</vBC>"
               "<pICMS>12.00</pICMS><vICMS>582.00</vICMS></ICMS00></ICMS></imp><infCTeNorm><infCarga>"
               "<vCarga>186400.00</vCarga><proPred>Carne bovina resfriada</proPred></infCarga><infDoc><infNFe>"
               "<chave>51261211222333000181550010000045121000045129</chave></infNFe></infDoc></infCTeNorm></infCte>"
               "</CTe><protCTe versao=\"4.00\"><infProt><nProt>151260000099999</nProt>"
               "<dhRecbto>2026-12-28T08:10:00-04:00</dhRecbto></infProt></protCTe></cteProc>")
        .arg(chave)
        .arg(numero);
}

}  // namespace karvo_test
