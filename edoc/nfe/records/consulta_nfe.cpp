/*
 * Reads notes, companies and carriers from the database and turns them into the named text fields
 * of NF-e records held in LinhaNFe. Rows travel as maps keyed by upper-case column name, and every
 * lookup below counts on that. porNota runs a query, finds the company of each distinct note and
 * hands both to a callback that may return a header. The other functions fill a header or an item
 * passed by reference, each writing its own group of fields, with a single space standing for a
 * field without content. The company map must come from empresa, because the issuer and
 * identification fields read city keys that are added there.
 */
#include "edoc/nfe/records/consulta_nfe.h"

namespace nfe::consulta {

// Parameters are bound by name before execution, and the whole result is read into memory in the
// order the query gives.
QList<QVariantMap> linhas(hostdb::Session& s, const QString& sql, const hostdb::Params& p) {
    auto st = s.prepare(sql);
    for (const auto& [nome, v] : p) st->bind(nome, v);
    st->execute();
    QList<QVariantMap> out;
    while (st->next()) {
        QVariantMap m;
        // Upper-casing makes the key independent of how the driver reports the name. Two columns
        // with the same name in a join share one key, so the later one replaces the earlier; alias
        // them in the SQL to keep both.
        for (int i = 0; i < st->columnCount(); ++i) m.insert(st->column(i).name.toUpper(), st->value(i));
        out << m;
    }
    return out;
}

// Fetches every row and keeps the first, so a query that can match several rows needs its own
// ordering. No row gives nullopt, which callers use to tell "not found" from a row with null
// columns.
std::optional<QVariantMap> linha(hostdb::Session& s, const QString& sql, const hostdb::Params& p) {
    const QList<QVariantMap> l = linhas(s, sql, p);
    if (l.isEmpty()) return std::nullopt;
    return l.first();
}

QVariant valor(hostdb::Session& s, const QString& sql, const hostdb::Params& p) { return s.scalar(sql, p); }

std::optional<QVariantMap> cidadeDoCep(hostdb::Session& s, const QVariant& cep) {
    // A null or blank CEP cannot identify a city, so the query is skipped and the answer is the
    // same as for an unknown CEP.
    if (cep.isNull() || cep.toString().trimmed().isEmpty()) return std::nullopt;
    return linha(
        s,
        QStringLiteral("SELECT C.NOME, C.UF, C.CODIGO_MUNICIPIO_IBGE FROM KARVO_FIN.CEP P JOIN KARVO_FIN.CIDADE C "
                       "ON C.CODIGO_CIDADE = P.CODIGO_CIDADE WHERE P.CEP = :c"),
        {{QStringLiteral("c"), cep}});
}

// Needs three things: the company row, the city of its CEP and its sales parameters. If one is
// missing the result is nullopt, and porNota then leaves that company's notes out.
std::optional<Empresa> empresa(hostdb::Session& s, const QVariant& codigo) {
    const auto e = linha(s, QStringLiteral("SELECT * FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e"),
                         {{QStringLiteral("e"), codigo}});
    if (!e) return std::nullopt;
    const auto cidade = cidadeDoCep(s, e->value(QStringLiteral("CEP")));
    if (!cidade) return std::nullopt;
    const auto p = linha(s, QStringLiteral("SELECT * FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e"),
                         {{QStringLiteral("e"), codigo}});
    if (!p) return std::nullopt;
    Empresa out{*e, *p};
    // The city columns are stored under a CIDADE_ prefix so they do not overwrite the company's
    // own columns, such as UF. identificacao and emitente read the IBGE code from here.
    out.empresa.insert(QStringLiteral("CIDADE_NOME"), cidade->value(QStringLiteral("NOME")));
    out.empresa.insert(QStringLiteral("CIDADE_UF"), cidade->value(QStringLiteral("UF")));
    out.empresa.insert(QStringLiteral("CIDADE_IBGE"), cidade->value(QStringLiteral("CODIGO_MUNICIPIO_IBGE")));
    return out;
}

// The result keeps the order of the query. A note is left out when its company cannot be loaded or
// when the callback returns nothing.
QList<LinhaNFe> porNota(hostdb::Session& s, const QString& sql, const MontaCabecalho& monta) {
    QList<LinhaNFe> out;
    QList<qlonglong> vistos;
    for (const QVariantMap& n : linhas(s, sql)) {
        const qlonglong seq = n.value(QStringLiteral("SEQ")).toLongLong();
        // A query that joins items repeats SEQ on several rows; the first row stands for the note
        // and later ones are ignored. SEQ is recorded before the company lookup, so a note whose
        // company failed is not tried again. A SEQ that does not convert becomes 0, and such rows
        // count as one note.
        if (vistos.contains(seq)) continue;
        vistos << seq;
        const auto e = empresa(s, n.value(QStringLiteral("CODIGO_EMPRESA")));
        if (!e) continue;
        if (auto h = monta(n, *e)) out << *h;
    }
    return out;
}

// The reference points into the list, so finish with the item before appending another, since
// growth can move the elements.
LinhaNFe& novoItem(QList<LinhaNFe>& itens) {
    itens.append(LinhaNFe());
    LinhaNFe& item = itens.last();
    // The size is taken after the append, so numbering starts at 1: the third item added to the
    // list gets nItem "3".
    item.set(QStringLiteral("nItem"), QString::number(itens.size()));
    for (const char* c : {"cEAN", "cEANtrib", "EX_TIPI", "genero", "vFrete", "vSeg", "vDesc", "infAdProd", "pMVast"})
        item.set(QLatin1String(c), QStringLiteral(" "));
    return item;
}

// The commercial and taxable sides share the unit and the unit price and differ only in quantity.
// Unit prices go through the quantity format, and only the total uses the money format.
void produto(LinhaNFe& item, const QString& cProd, const QString& xProd, const QString& ncmProduto, const QString& cfop,
             const QString& unidade, const QVariant& qCom, const QVariant& qTrib, const QVariant& unitario,
             const QVariant& total) {
    item.set(QStringLiteral("cProd"), fmt::branco(cProd));
    item.set(QStringLiteral("xProd"), fmt::branco(xProd));
    item.set(QStringLiteral("NCM"), fmt::branco(ncmProduto));
    item.set(QStringLiteral("CFOP"), fmt::branco(cfop));
    item.set(QStringLiteral("uCom"), fmt::branco(unidade));
    item.set(QStringLiteral("uTrib"), fmt::branco(unidade));
    item.set(QStringLiteral("qCom"), fmt::quantidade(qCom));
    item.set(QStringLiteral("qTrib"), fmt::quantidade(qTrib));
    item.set(QStringLiteral("vUnCom"), fmt::quantidade(unitario));
    item.set(QStringLiteral("vUnTrib"), fmt::quantidade(unitario));
    item.set(QStringLiteral("vProd"), fmt::valor(total));
}

// Copies a table of source columns to target fields. A format that is neither Valor nor Taxa is
// treated as a quantity, so a new Formato value needs its own branch here. A column absent from
// the row reaches the formatter as an invalid QVariant.
void campos(LinhaNFe& item, const QVariantMap& r, std::initializer_list<Campo> lista) {
    for (const Campo& c : lista) {
        const QVariant x = r.value(QLatin1String(c.origem));
        item.set(QLatin1String(c.coluna), c.formato == Formato::Valor  ? fmt::valor(x)
                                          : c.formato == Formato::Taxa ? fmt::taxa(x)
                                                                       : fmt::quantidade(x));
    }
}

// Removes the dots and restores leading zeros up to eight places: "101.21.00" becomes "1012100"
// and then "01012100". An empty code gives a single space instead of eight zeros, and a longer
// code is not cut.
QString ncm(const QVariant& classificacao) {
    const QString c = classificacao.toString().remove(QLatin1Char('.')).trimmed();
    return c.isEmpty() ? QStringLiteral(" ") : c.rightJustified(8, QLatin1Char('0'));
}

// Only an empty string selects the fallback; a single space, the blank used throughout these
// records, counts as a value.
QString ou(const QString& a, const QString& b) { return a.isEmpty() ? b : a; }

QString initcap(const QString& t) {
    QString out = t.toLower();
    bool inicio = true;
    for (QChar& c : out) {
        if (inicio && c.isLetter()) c = c.toUpper();
        // A letter is raised only after a character that is neither letter nor digit, so "SANTA
        // BARBARA D'OESTE" gives "Santa Barbara D'Oeste", while a letter straight after a digit
        // stays lower-case.
        inicio = !c.isLetterOrNumber();
    }
    return out;
}

namespace {
QString texto(const QVariantMap& m, const char* c) { return t(m, c); }
}  // namespace

// Fills the fields that identify the note. The access key comes from a database function given the
// sequence number and tipoChave, which tells it the kind of note; entry notes pass "E".
void identificacao(hostdb::Session& s, LinhaNFe& h, const Empresa& e, const QVariant& sequencial,
                   const QString& tipoChave, const QVariant& numero, const QVariant& serie, const QVariant& emissao,
                   const QVariant& saidaEntrada, const QString& tpNF) {
    const QVariantMap& p = e.parametros;
    h.set(QStringLiteral("SEQUENCIAL"), QString::number(sequencial.toLongLong()));
    h.set(QStringLiteral("versao"), fmt::branco(texto(p, "VERSAO_XML_NFE")));
    const QString chave = s.scalar(QStringLiteral("SELECT KARVO_MAT.CHAVE_ACESSO_NFE(:s, :t) FROM DUAL"),
                                   {{QStringLiteral("s"), sequencial}, {QStringLiteral("t"), tipoChave}})
                              .toString();
    h.set(QStringLiteral("id"), QStringLiteral("NFe") + chave);
    // The check digit is the 44th and last character of the access key, hence index 43. A shorter
    // key, including an empty one, leaves the field blank.
    h.set(QStringLiteral("cDV"), chave.size() >= 44 ? chave.mid(43, 1) : QStringLiteral(" "));
    h.set(QStringLiteral("cUF"), fmt::branco(s.scalar(QStringLiteral("SELECT KARVO.CODIGO_UF_IBGE(:u) FROM DUAL"),
                                                      {{QStringLiteral("u"), e.empresa.value(QStringLiteral("UF"))}})));
    // Derived from the internal sequence number, not from the note number: 1234 gives "000001234".
    // The padding does not shorten a number above nine digits.
    h.set(QStringLiteral("cNF"), QString::number(sequencial.toLongLong()).rightJustified(9, QLatin1Char('0')));
    h.set(QStringLiteral("mod"), QStringLiteral("55"));
    // Non-digits are dropped and the conversion to a number removes leading zeros, so "001" gives
    // "1". A series without digits also becomes "1".
    const QString serieDigitos = fmt::digitos(serie.toString());
    h.set(QStringLiteral("serie"),
          serieDigitos.isEmpty() ? QStringLiteral("1") : QString::number(serieDigitos.toLongLong()));
    h.set(QStringLiteral("nNF"), fmt::inteiro(numero));
    h.set(QStringLiteral("dEmi"), fmt::data(emissao));
    h.set(QStringLiteral("dSaiEnt"), fmt::data(saidaEntrada));
    h.set(QStringLiteral("tpNF"), tpNF);
    h.set(QStringLiteral("cMunFG"), fmt::branco(e.empresa.value(QStringLiteral("CIDADE_IBGE"))));
    const QString tpImp = texto(p, "FORMATO_IMPRESSAO_DANFE");
    h.set(QStringLiteral("tpImp"), tpImp.isEmpty() ? QStringLiteral("1") : tpImp);
    h.set(QStringLiteral("tpEmis"), QStringLiteral("1"));
    const QString amb = texto(p, "IDENTIFICACAO_AMBIENTE_NFE");
    h.set(QStringLiteral("tpAmb"), amb.isEmpty() ? QStringLiteral("2") : amb);
    h.set(QStringLiteral("finNFe"), QStringLiteral("1"));
    h.set(QStringLiteral("procEmi"), QStringLiteral("3"));
    h.set(QStringLiteral("verProc"), fmt::branco(texto(p, "VERSAO_PROCESSO_EMISSAO_NFE")));
}

// Writes the issuer's registration and address from the map prepared by empresa.
void emitente(hostdb::Session& s, LinhaNFe& h, const Empresa& e, bool comInscricaoMunicipal) {
    const QVariantMap& m = e.empresa;
    h.set(QStringLiteral("xNome"), fmt::branco(texto(m, "RAZAO_SOCIAL")));
    h.set(QStringLiteral("xFant"), fmt::branco(m.value(QStringLiteral("NOME_FANTASIA"))));
    h.set(QStringLiteral("IE"),
          fmt::branco(s.scalar(QStringLiteral("SELECT KARVO.COMPLETAR_IE(:i, :u, 'J') FROM DUAL"),
                               {{QStringLiteral("i"), m.value(QStringLiteral("INSCRICAO_ESTADUAL"))},
                                {QStringLiteral("u"), m.value(QStringLiteral("UF"))}})));
    h.set(QStringLiteral("IEST"), QStringLiteral(" "));
    const QString im = texto(m, "INSCRICAO_MUNICIPAL");
    // CNAE goes with the municipal registration: both are written only when the caller asks for
    // them and the company has a registration, otherwise both stay blank.
    const bool comIm = comInscricaoMunicipal && !im.isEmpty();
    h.set(QStringLiteral("IM"), comIm ? im : QStringLiteral(" "));
    h.set(QStringLiteral("CNAE"), comIm ? fmt::branco(texto(m, "CNAE")) : QStringLiteral(" "));
    // Padding restores leading zeros lost when the number was stored without them, so a 13-digit
    // value gets one zero in front.
    h.set(QStringLiteral("CNPJ"),
          fmt::digitos(m.value(QStringLiteral("CGC")).toString()).rightJustified(14, QLatin1Char('0')));
    h.set(QStringLiteral("xLgr"), fmt::branco(m.value(QStringLiteral("ENDERECO"))));
    const QString nro = texto(m, "NUMERO");
    h.set(QStringLiteral("nro"), nro.isEmpty() ? QStringLiteral("SN") : nro);
    h.set(QStringLiteral("xCpl"), QStringLiteral(" "));
    h.set(QStringLiteral("xBairro"), fmt::branco(m.value(QStringLiteral("BAIRRO"))));
    h.set(QStringLiteral("cMun"), fmt::branco(m.value(QStringLiteral("CIDADE_IBGE"))));
    h.set(QStringLiteral("xMun"), fmt::branco(initcap(texto(m, "CIDADE_NOME"))));
    h.set(QStringLiteral("UF"), fmt::branco(m.value(QStringLiteral("UF"))));
    h.set(QStringLiteral("CEP"), fmt::cep(m.value(QStringLiteral("CEP"))));
    h.set(QStringLiteral("cPais"), QStringLiteral("1058"));
    h.set(QStringLiteral("xPais"), QStringLiteral("BRASIL"));
    h.set(QStringLiteral("fone"), fmt::telefone(m.value(QStringLiteral("FONE"))));
}

// Reduces a stored situation code to its last two digits. The part after a dot is dropped first,
// so "60.0" is read as 60 and not 600. Then "060" gives "60", "60" is padded to "060" and gives
// "60", and "0" gives "00". A value without digits gives an empty string, which lets situacoes
// apply its defaults.
QString codigoSituacao(const QVariant& v) {
    const QString d = fmt::digitos(v.toString().section(QLatin1Char('.'), 0, 0));
    if (d.isEmpty()) return {};
    return d.rightJustified(3, QLatin1Char('0')).right(3).mid(1, 2);
}

// Writes the tax situation codes of an item together with the TAG_ fields derived from them, so
// code and tag must be changed together. Each missing code is replaced before its tag is chosen.
void situacoes(LinhaNFe& item, const QVariant& icms, const QVariant& ipi, const QVariant& pis, const QVariant& cofins,
               bool recupera) {
    QString cst = codigoSituacao(icms);
    if (cst.isEmpty()) cst = QStringLiteral("40");
    static const QHash<QString, QString> tagsN = {{"00", "02"}, {"10", "03"}, {"20", "04"}, {"30", "05"}, {"40", "06"},
                                                  {"51", "07"}, {"60", "08"}, {"70", "09"}, {"90", "10"}};
    item.set(QStringLiteral("orig"), QStringLiteral("0"));
    item.set(QStringLiteral("CST"), cst);
    // A code outside the table, such as "41", shares "06" with "40".
    item.set(QStringLiteral("TAG_N"), tagsN.value(cst, QStringLiteral("06")));

    QString cstIpi = codigoSituacao(ipi);
    if (cstIpi.isEmpty()) cstIpi = QStringLiteral("52");
    const int nIpi = cstIpi.toInt();
    // The recupera flag affects this field alone; the IPI code and its tag are written in both
    // cases.
    item.set(QStringLiteral("CRIA_TAG_O"), recupera ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    for (const char* c : {"clEnq", "CNPJProd", "cSelo", "qSelo"}) item.set(QLatin1String(c), QStringLiteral(" "));
    item.set(QStringLiteral("cEnq"), QStringLiteral("999"));
    item.set(QStringLiteral("CST_IPI"), cstIpi);
    item.set(QStringLiteral("TAG_O07_O08"),
             (nIpi == 0 || nIpi == 49 || nIpi == 50 || nIpi == 99) ? QStringLiteral("07") : QStringLiteral("08"));

    // Compares numbers, so "01" matches 1. Codes not listed, including the default "07", fall to
    // "04".
    auto tagContribuicao = [](const QString& c) {
        const int n = c.toInt();
        if (n == 1 || n == 2) return QStringLiteral("02");
        if (n == 3) return QStringLiteral("03");
        if (n == 99) return QStringLiteral("05");
        return QStringLiteral("04");
    };
    QString cstPis = codigoSituacao(pis);
    if (cstPis.isEmpty()) cstPis = QStringLiteral("07");
    QString cstCofins = codigoSituacao(cofins);
    if (cstCofins.isEmpty()) cstCofins = QStringLiteral("07");
    item.set(QStringLiteral("CST_PIS"), cstPis);
    item.set(QStringLiteral("TAG_Q"), tagContribuicao(cstPis));
    item.set(QStringLiteral("CST_CONFINS"), cstCofins);
    item.set(QStringLiteral("TAG_S"), tagContribuicao(cstCofins));
}

// MAX reduces the table to one value even if it has several rows. An empty table or a null column
// converts to 0 and gives false.
bool recuperaIpi(hostdb::Session& s) {
    return s.scalar(QStringLiteral("SELECT MAX(RECUPERA_IPI) FROM KARVO.CONFIG_KARVO")).toInt() == 1;
}

// Writes the same fields as transportadora, so a header without a carrier still has each of them.
// The document field keeps its "X05|" prefix with a blank after the bar.
void semTransportadora(LinhaNFe& h) {
    for (const char* c : {"xNome_TRANS", "IE_TRANS", "xEnder_TRANS", "UF_TRANS", "xMun_TRANS"})
        h.set(QLatin1String(c), QStringLiteral(" "));
    h.set(QStringLiteral("CPF_CNPJ_TRANS"), QStringLiteral("X05| "));
}

void transportadora(hostdb::Session& s, LinhaNFe& h, const QVariant& sequencial, bool cnpjProprio) {
    // The LEFT JOIN keeps a carrier that has no linked entity. Its entity columns are then null,
    // so it is handled as not juridica and gets no state registration.
    const auto t = linha(s,
                         QStringLiteral("SELECT T.RAZAO_SOCIAL, T.CNPJ, E.TIPO_ENTIDADE, E.CPF_CNPJ, E.RG_INSCRICAO, "
                                        "E.ENDERECO, E.NUMERO, E.CIDADE, E.UF FROM KARVO_VEN.TRANSPORTADORA T "
                                        "LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE "
                                        "WHERE T.SEQUENCIAL_TRANSPORTADORA = :t"),
                         {{QStringLiteral("t"), sequencial}});
    if (!t) {
        semTransportadora(h);
        return;
    }
    const bool juridica = texto(*t, "TIPO_ENTIDADE") == u"J";
    h.set(QStringLiteral("xNome_TRANS"), fmt::branco(texto(*t, "RAZAO_SOCIAL")));
    h.set(QStringLiteral("IE_TRANS"),
          juridica ? fmt::branco(s.scalar(QStringLiteral("SELECT KARVO.COMPLETAR_IE(:i, :u, 'J') FROM DUAL"),
                                          {{QStringLiteral("i"), t->value(QStringLiteral("RG_INSCRICAO"))},
                                           {QStringLiteral("u"), t->value(QStringLiteral("UF"))}}))
                   : QStringLiteral(" "));
    h.set(QStringLiteral("xEnder_TRANS"),
          fmt::branco((texto(*t, "ENDERECO") + QLatin1Char(' ') + texto(*t, "NUMERO")).trimmed()));
    h.set(QStringLiteral("UF_TRANS"), fmt::branco(texto(*t, "UF")));
    h.set(QStringLiteral("xMun_TRANS"), fmt::branco(texto(*t, "CIDADE")));
    // A carrier of type J uses its own CNPJ column; for others cnpjProprio chooses between that
    // column and the entity's CPF_CNPJ.
    const QString numero = fmt::digitos(
        (juridica || cnpjProprio ? t->value(QStringLiteral("CNPJ")) : t->value(QStringLiteral("CPF_CNPJ"))).toString());
    // The text before the bar tells the reader of the field which kind of number follows: "X04|"
    // with 14 digits for type J, "X05|" with 11 for the rest.
    h.set(QStringLiteral("CPF_CNPJ_TRANS"),
          juridica ? QStringLiteral("X04|") + numero.rightJustified(14, QLatin1Char('0'))
                   : QStringLiteral("X05|") + numero.rightJustified(11, QLatin1Char('0')).right(11));
}

using hostdb::Params;

// Mixes two sources: ICMS bases and values, PIS and COFINS are computed by the database for the
// note, while products, discounts, expenses and the grand total come from the note row n.
void totaisEntrada(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const Empresa& e, bool ipiDasLinhas) {
    // This lambda hides the function v used elsewhere in the namespace, just as the local nota
    // below hides the function naturezaOperacao calls.
    auto v = [](const QVariantMap& m, const char* c) { return m.value(QLatin1String(c)); };
    const Params nota{{QStringLiteral("n"), n.value(QStringLiteral("SEQ"))}};
    // One named parameter serves each :n in the statement. A select from DUAL with no filter
    // returns one row, which is why r is read without a test. The short aliases are the keys used
    // below.
    const auto r = linha(
        s,
        QStringLiteral("SELECT KARVO_MAT.F_BASE_ICMS(:n) B, KARVO_MAT.F_VALOR_ICMS(:n) V, "
                       "KARVO_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(:n) BST, KARVO_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(:n) VST, "
                       "(SELECT NVL(SUM(IMPOSTO_CREDITADO), 0) FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE "
                       "SEQUENCIAL_NOTA_ENTRADA = :n AND CODIGO_TIPO_IMPOSTO = 3) PIS, "
                       "(SELECT NVL(SUM(IMPOSTO_CREDITADO), 0) FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE "
                       "SEQUENCIAL_NOTA_ENTRADA = :n AND CODIGO_TIPO_IMPOSTO = 4) COFINS, "
                       "(SELECT NVL(SUM(IMPOSTO_CREDITADO), 0) FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE "
                       "SEQUENCIAL_NOTA_ENTRADA = :n AND CODIGO_TIPO_IMPOSTO = 2) IPI FROM DUAL"),
        nota);
    h.set(QStringLiteral("vBC_ICMS"), fmt::valor(v(*r, "B")));
    h.set(QStringLiteral("vICMS"), fmt::valor(v(*r, "V")));
    h.set(QStringLiteral("vBCST_ICMS"), fmt::valor(v(*r, "BST")));
    h.set(QStringLiteral("vST"), fmt::valor(v(*r, "VST")));
    h.set(QStringLiteral("vProd"), fmt::valor(v(n, "TOTAL_PRODUTOS")));
    h.set(QStringLiteral("vDesc"), fmt::valor(v(n, "DESCONTOS")));
    h.set(QStringLiteral("vOutro"), fmt::valor(v(n, "DESPESAS_ACESSORIAS")));
    h.set(QStringLiteral("vNF"), fmt::valor(v(n, "VALOR_TOTAL")));
    // ipiDasLinhas takes the sum of the tax rows, which is 0 when there are none; otherwise the
    // amount recorded on the note is used.
    h.set(QStringLiteral("vIPI"), fmt::valor(ipiDasLinhas ? v(*r, "IPI") : v(n, "VALOR_IPI")));
    h.set(QStringLiteral("vPIS"), fmt::valor(v(*r, "PIS")));
    h.set(QStringLiteral("vCOFINS"), fmt::valor(v(*r, "COFINS")));
    // The default of 1 applies when the parameter row lacks the column, so freight is shown unless
    // the setting says otherwise. A stored 0 writes a blank, not a zero amount.
    const bool exibeFrete = e.parametros.value(QStringLiteral("EXIBE_VALOR_FRETE_NFE"), 1).toInt() != 0;
    h.set(QStringLiteral("vFrete"), exibeFrete ? fmt::valor(v(n, "FRETE")) : QStringLiteral(" "));
    h.set(QStringLiteral("vSeg"), QStringLiteral(" "));
    h.set(QStringLiteral("vII"), QStringLiteral(" "));
}

// The database joins the operation texts of the note, with separate functions for exit and entry
// notes. The result is cut to 60 characters before it is stored.
void naturezaOperacao(hostdb::Session& s, LinhaNFe& h, const QVariant& sequencial, bool saida) {
    const QString sql = saida ? QStringLiteral("SELECT KARVO_VEN.CONCATENA_CFOP_SAIDA(:n) FROM DUAL")
                              : QStringLiteral("SELECT KARVO_MAT.CONCATENA_CFOP_ENTRADA(:n) FROM DUAL");
    h.set(QStringLiteral("natOp"), fmt::branco(s.scalar(sql, nota(sequencial)).toString().left(60)));
}

// Fills the identification, operation and issuer fields of an entry note. The row must carry SEQ,
// NOTA_ENTRADA, SERIE, DATA_EMISSAO and DATA_ENTRADA, the last being used as the exit or entry
// date.
void identificacaoEntrada(hostdb::Session& s, LinhaNFe& h, const Empresa& e, const QVariantMap& n) {
    const QVariant seq = v(n, "SEQ");
    identificacao(s, h, e, seq, QStringLiteral("E"), v(n, "NOTA_ENTRADA"), v(n, "SERIE"), v(n, "DATA_EMISSAO"),
                  v(n, "DATA_ENTRADA"), QStringLiteral("0"));
    naturezaOperacao(s, h, seq, false);
    h.set(QStringLiteral("indPag"), QStringLiteral("0"));
    emitente(s, h, e, true);
}

// Additional remarks come first, followed by a full stop, so "A" and "B" give "A. B". Only the
// general remarks are limited to 255 characters, so the whole can be longer.
void observacoesEntrada(LinhaNFe& h, const QVariantMap& n) {
    QString inf;
    if (!t(n, "OBSERVACOES_ADICIONAIS").isEmpty()) inf = t(n, "OBSERVACOES_ADICIONAIS") + QStringLiteral(". ");
    inf += t(n, "OBSERVACOES").left(255);
    // Trimming comes after line breaks are handled and removes the space left after the full stop
    // when there are no general remarks.
    h.set(QStringLiteral("infCpl"), fmt::branco(fmt::semQuebras(inf).trimmed()));
}


}  // namespace nfe::consulta
