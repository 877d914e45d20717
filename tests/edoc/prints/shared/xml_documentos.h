/*
 * Produces the XML text of authorised fiscal documents by filling numbered markers in fixed
 * templates, so that prints can be tested without an authority. The repeated groups, items and
 * instalments, are built first in loops and then placed whole into the document. Nothing is
 * parsed, escaped or checked on the way: arguments land in the XML as given, and a caller must
 * pass values that fit each other, such as a key and its number. The functions keep no state, so
 * equal arguments give equal text, and tests can compare prints with figures known beforehand.
 */
#pragma once
// Small authorised documents as the components leave them: an NF-e with its
// protocol (nfeProc) of n items, and a CT-e with its protocol (cteProc).

#include <QString>

namespace karvo_test {

// The key goes into the Id attribute alone, after the prefix NFe, and the protocol doesn't repeat
// it, so code under test has to take the key from there. The number is not derived from the key;
// the caller keeps the two in step.
inline QString xmlNFeAutorizada(const QString& chave, int numero, int itens = 2) {
    QString det;
    // Items count from 1 because nItem does. Item 2 has code 1002, quantity 20.0000 and value
    // 430.00, which is 20 times the unit price 21.50. The first arg() fills both places marked %1.
    // With itens at 0 the document simply has no det group.
    for (int i = 1; i <= itens; ++i)
        det += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><xProd>Carne bovina corte %1</xProd>"
                              "<NCM>02013000</NCM><CFOP>5101</CFOP><uCom>KG</uCom><qCom>%3.0000</qCom>"
                              "<vUnCom>21.5000</vUnCom><vProd>%4</vProd></prod></det>")
                   .arg(i)
                   .arg(1000 + i)
                   .arg(10 * i)
                   .arg(QString::number(215.0 * i, 'f', 2));
    // Only the key, the number and the items vary; parties, dates and totals are fixed text
    // whatever itens is. The chained arg() calls each search the result of the one before, so det
    // goes last and its content is not searched again.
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
    // The CT-e's own key stands only in the Id attribute, after CTe. The chave element further
    // down belongs to the NF-e being carried, so a reader that took the first chave it met would
    // show the wrong document.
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

namespace karvo_test {

// An authorised NF-e with every group its DANFE prints: issuer's ST
// registration and municipal one, the recipient's full address, the exit
// time, ST, insurance, discount, other costs and IPI totals, the services'
// tax, the carrier with its vehicle and two volumes, the invoice and its
// instalments, items with NCM, ICMS and IPI, and the additional data.
inline QString xmlNFeCompleta(int itens = 3, const QString& infCpl = QStringLiteral("Pedido 2 do cliente."),
                              int duplicatas = 3) {
    // With the default of three items the lines add up to the fixed totals further down: 3 x
    // 2150.00 = 6450.00 of products, 3 x 258.00 = 774.00 of ICMS and 3 x 107.50 = 322.50 of IPI.
    // Another count changes the lines but not those totals, which suits tests of layout and page
    // breaks rather than of sums.
    QString det;
    // Each item is 100 KG at 21.50, so 2150.00, with ICMS at 12 percent and IPI at 5. Only the
    // first carries infAdProd; for the others %3 is filled with nothing, so a print meets items
    // both with and without the extra text.
    for (int i = 1; i <= itens; ++i)
        det += QStringLiteral(
                   "<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>SEM GTIN</cEAN><xProd>Carne bovina resfriada "
                   "corte traseiro %1</xProd><NCM>02013000</NCM><CFOP>5101</CFOP><uCom>KG</uCom><qCom>100.0000</qCom>"
                   "<vUnCom>21.5000000000</vUnCom><vProd>2150.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>KG</uTrib>"
                   "<qTrib>100.0000</qTrib><vUnTrib>21.5000000000</vUnTrib><indTot>1</indTot></prod><imposto><ICMS>"
                   "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>2150.00</vBC><pICMS>12.0000</pICMS>"
                   "<vICMS>258.00</vICMS></ICMS00></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>2150.00</vBC>"
                   "<pIPI>5.0000</pIPI><vIPI>107.50</vIPI></IPITrib></IPI></imposto>%3</det>")
                   .arg(i)
                   .arg(20000 + i)
                   .arg(i == 1 ? QStringLiteral("<infAdProd>Lote 2026-12, abate em 27/12/2026</infAdProd>")
                               : QString());
    QString dups;
    // The number is padded to three digits and the due day is ten times the index: 001 on
    // 2027-01-10, 002 on the 20th, 003 on the 30th. Three is therefore the most that gives real
    // dates, as a fourth would fall on day 40. With 0 the invoice stands without instalments.
    for (int i = 1; i <= duplicatas; ++i)
        dups += QStringLiteral("<dup><nDup>%1</nDup><dVenc>2027-01-%2</dVenc><vDup>1000.00</vDup></dup>")
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(10 * i, 2, 10, QLatin1Char('0'));
    // The three texts go in through one arg() call, which replaces all markers in a single pass,
    // so a percent sign followed by a digit inside infCpl stays as written. infCpl must already be
    // valid XML text, with & and < escaped. The fixed key agrees with the header: series 001,
    // number 000007021, form 1, code 00702126 and digit 9. The note's total also follows from its
    // parts: 6450.00 - 20.00 + 180.00 + 50.00 + 10.00 + 322.50 = 6992.50, with the 300.00 of
    // services left out.
    return QStringLiteral(
               "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe versao=\"4.00\" "
               "Id=\"NFe51261211222333000181550010000070211007021269\"><ide><cUF>51</cUF><cNF>00702126</cNF>"
               "<natOp>Venda de produção do estabelecimento</natOp><mod>55</mod><serie>1</serie><nNF>7021</nNF>"
               "<dhEmi>2026-12-29T09:00:00-04:00</dhEmi><dhSaiEnt>2026-12-29T14:30:00-04:00</dhSaiEnt><tpNF>1</tpNF>"
               "<idDest>2</idDest><cMunFG>5107602</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>9</cDV><tpAmb>2</tpAmb>"
               "<finNFe>1</finNFe><indFinal>0</indFinal><indPres>9</indPres><procEmi>0</procEmi><verProc>Karvo 2.1</verProc>"
               "</ide><emit><CNPJ>11222333000181</CNPJ><xNome>Frigorífico Vale Verde Ltda</xNome><xFant>Vale Verde</xFant>"
               "<enderEmit><xLgr>Rodovia MT-130, km 12</xLgr><nro>S/N</nro><xBairro>Distrito Industrial</xBairro>"
               "<cMun>5107602</cMun><xMun>Rondonópolis</xMun><UF>MT</UF><CEP>78700000</CEP><cPais>1058</cPais>"
               "<xPais>BRASIL</xPais><fone>6634210000</fone></enderEmit><IE>00131234567</IE><IEST>521234567</IEST>"
               "<IM>45678</IM><CNAE>1011201</CNAE><CRT>3</CRT></emit><dest><CNPJ>44555666000106</CNPJ>"
               "<xNome>Casa de Carnes Bom Corte Ltda</xNome><enderDest><xLgr>Avenida Goiás</xLgr><nro>1250</nro>"
               "<xCpl>Sala 3</xCpl><xBairro>Setor Central</xBairro><cMun>5211909</cMun><xMun>Jataí</xMun><UF>GO</UF>"
               "<CEP>75800000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais><fone>6436310542</fone></enderDest>"
               "<indIEDest>1</indIEDest><IE>105123456</IE></dest>%1<total><ICMSTot><vBC>6450.00</vBC><vICMS>774.00</vICMS>"
               "<vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>1000.00</vBCST><vST>180.00</vST><vFCPST>0.00</vFCPST>"
               "<vFCPSTRet>0.00</vFCPSTRet><vProd>6450.00</vProd><vFrete>0.00</vFrete><vSeg>50.00</vSeg>"
               "<vDesc>20.00</vDesc><vII>0.00</vII><vIPI>322.50</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>41.93</vPIS>"
               "<vCOFINS>193.50</vCOFINS><vOutro>10.00</vOutro><vNF>6992.50</vNF><vTotTrib>1331.93</vTotTrib></ICMSTot>"
               "<ISSQNtot><vServ>300.00</vServ><vBC>300.00</vBC><vISS>15.00</vISS></ISSQNtot></total><transp>"
               "<modFrete>0</modFrete><transporta><CNPJ>55666777000181</CNPJ><xNome>Transportes Cerrado Ltda</xNome>"
               "<IE>132345678</IE><xEnder>Rua das Palmeiras, 45</xEnder><xMun>Rondonópolis</xMun><UF>MT</UF></transporta>"
               "<veicTransp><placa>QBA1D23</placa><UF>MT</UF><RNTC>12345678</RNTC></veicTransp><vol><qVol>10</qVol>"
               "<esp>Caixas</esp><marca>Vale Verde</marca><nVol>1 a 10</nVol><pesoL>1000.000</pesoL><pesoB>1080.500</pesoB>"
               "</vol><vol><qVol>2</qVol><esp>Paletes</esp><pesoL>0.000</pesoL><pesoB>40.000</pesoB></vol></transp><cobr>"
               "<fat><nFat>7021</nFat><vOrig>6992.50</vOrig><vDesc>0.00</vDesc><vLiq>6992.50</vLiq></fat>%2</cobr><pag>"
               "<detPag><tPag>15</tPag><vPag>6992.50</vPag></detPag></pag><infAdic><infAdFisco>Base de cálculo do ICMS "
               "ST conforme protocolo estadual.</infAdFisco><infCpl>%3</infCpl></infAdic></infNFe></NFe>"
               "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>FAKE-1.0</verAplic>"
               "<chNFe>51261211222333000181550010000070211007021269</chNFe><dhRecbto>2026-12-29T09:00:05-04:00</dhRecbto>"
               "<nProt>151260000000002</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
               "</protNFe></nfeProc>")
        .arg(det, dups, infCpl);
}

}  // namespace karvo_test
