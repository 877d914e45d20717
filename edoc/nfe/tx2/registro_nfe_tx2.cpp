/*
 * Turns a note into a row source for the TX2 queries. When the note's origin and type map to a
 * record type, the record builder is run for that note alone and its text fields become typed name
 * and value pairs. The source functions then write an inline view over DUAL with one named
 * placeholder per column, and the parameter functions supply the matching values. Without a
 * record, the same functions return views over the stored document with the same column names, so
 * a query can be written once for both cases. The placeholder names tie it together: text and
 * parameters must come from the same record.
 */
#include "edoc/nfe/tx2/registro_nfe_tx2.h"

#include "edoc/nfe/records/dados_nfe.h"

#include <hostdb/hostdb.h>

#include <QDateTime>
#include <QHash>

#include <cmath>

namespace edoc::tx2 {

namespace {

// The header columns in VW_NFE2's order, then the ones the builder adds.
const char* const kColunasNota[] = {
    "ID_NOTA_FISCAL", "ID_NOTA",      "CODIGO_EMPRESA", "NNF",          "SERIE",         "TIPO_DOCUMENTO",
    "DEMI",           "DSAIENT",      "NATOP",          "CHAVE_ACESSO_NFE", "IND_PAG",    "MOD_FRETE",
    "XNOME_EMIT",     "XFANT_EMIT",   "CNPJ_EMIT",      "IE_EMIT",      "XLGR_EMIT",     "NRO_EMIT",
    "XBAIRRO_EMIT",   "XMUN_EMIT",    "UF_EMIT",        "CEP_EMIT",     "FONE_EMIT",     "XNOME_DEST",
    "CNPJ_DEST",      "IE_DEST",      "XLGR_DEST",      "NRO_DEST",     "XBAIRRO_DEST",  "XMUN_DEST",
    "UF_DEST",        "CEP_DEST",     "FONE_DEST",      "IEST",         "VBC",           "VICMS",
    "VBCST",          "VST",          "VPROD",          "VFRETE",       "VSEG",          "VDESC",
    "VOUTRO",         "VIPI",         "VNF",            "XNOME_TRANSP", "CNPJ_TRANSP",   "IE_TRANSP",
    "XENDER_TRANSP",  "XMUN_TRANSP",  "UF_TRANSP",      "PLACA",        "UF_PLACA",      "QVOL",
    "ESP",            "MARCA",        "NVOL",           "PESOB",        "PESOL",         "INFCPL",
    "INFADFISCO",     "VISUALIZAR",
};
// These names are repeated as aliases, in this order, in the document branch of fonteNota. A
// column added here needs an alias there and a value in registroDaNota.
const char* const kColunasAdicionais[] = {"CMUN_EMIT", "CMUN_DEST", "VPIS",  "VCOFINS",
                                          "XCPL_EMIT", "XCPL_DEST", "ISUF_DEST", "RNTC", "NLACRE"};

// Each name serves as a column of ITEM_NOTA, as a placeholder suffix and as a key of the item
// values filled in registroDaNota, so all three must agree.
const char* const kColunasItem[] = {
    "ID_ITEM_NOTA",  "ID_NOTA_FISCAL",   "NUMERO_ITEM",   "CODIGO_PRODUTO",           "CODIGO_EAN",
    "CODIGO_BARRA",  "ITEM_PEDIDO_CLIENTE", "DESCRICAO",  "NCM",                      "CFOP",
    "UNIDADE",       "TIPO_DEVOLUCAO",   "QUANTIDADE",    "VALOR_UNITARIO",           "TOTAL_ITEM",
    "CODIGO_BARRA_TRIB", "TAG_ICMS",     "ORIGEM_MERCADORIA", "BASE_ICMS",            "ALIQUOTA_ICMS",
    "VALOR_ICMS",    "CODIGO_ENQUADRAMENTO_IPI", "CST_IPI", "ALIQUOTA_IPI",           "VALOR_IPI",
    "CST_PIS",       "ALIQUOTA_PIS",     "VALOR_PIS",     "CST_COFINS",               "ALIQUOTA_COFINS",
    "VALOR_COFINS",  "SEQUENCIAL_PRODUTO", "CODIGO_DUN14",
};

// A record value: the builder's one blank is an absent value.
QVariant texto(const QString& v) {
    const QString t = v.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}
// Text that is not a number, an empty one included, becomes a null value and not 0. The conversion
// expects a decimal point, so "10,5" also ends as null.
QVariant numero(const QString& v) {
    bool ok = false;
    const double d = v.trimmed().toDouble(&ok);
    if (!ok) return {};
    // Whole values become integers: "10.00" gives 10, while "10.5" stays a double. The limit keeps
    // the cast within qint64 and within the range where a double holds whole numbers exactly.
    if (std::floor(d) == d && std::fabs(d) < 1e15) return QVariant(qint64(d));
    return QVariant(d);
}
// A record date ("YYYY-MM-DD"), with the time the document row keeps for that day.
QVariant data(const QString& v, const QVariant& doDocumento) {
    const QDate d = QDate::fromString(v.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) return {};
    // With "2024-03-05" and a document date of 2024-03-05 14:30, the result is 14:30 of that day.
    // If the document has another day or no date, the record's day wins and the time is the start
    // of the day.
    const QDateTime doc = doDocumento.toDateTime();
    return doc.isValid() && doc.date() == d ? doc : d.startOfDay();
}

// Puts back the saved rows of selection list 1. The delete comes first so that the note's own
// number, inserted for the builder, does not stay among them.
void restaura(hostdb::Session& s, const QList<QVariantList>& lista) {
    s.execute(QStringLiteral("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1"));
    for (const QVariantList& r : lista)
        s.execute(QStringLiteral("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER) VALUES (1, :n, :d, :c)"),
                  {{QStringLiteral("n"), r.value(0)}, {QStringLiteral("d"), r.value(1)}, {QStringLiteral("c"), r.value(2)}});
}

}  // namespace

// Maps a note's origin to the record type passed to the builder; empty means the note has none and
// is read from its document. The same origin can differ by type: " fs " gives "F" for an outgoing
// note and empty for type 0. Any type other than 0 takes the second group.
QString tipoRegistroNota(const QString& origem, int tipoDocumento) {
    const QString o = origem.trimmed().toUpper();
    if (tipoDocumento == 0) {
        if (o == u"FE" || o == u"ES" || o == u"EC" || o == u"DS") return o;
        return {};
    }
    if (o == u"F" || o == u"FS") return QStringLiteral("F");
    if (o == u"A" || o == u"DE") return o;
    return {};
}

// Returns no record when the note does not exist, its origin has no record type, its sequential
// number is null or the builder finds no header. The caller can hand that empty result straight to
// fonteNota and fonteItens, which then read the document. Database errors are thrown, not turned
// into an empty result.
std::optional<RegistroTX2> registroDaNota(hostdb::Session& s, double idNota) {
    // A null document type is read as 1, so such a note is handled as outgoing. The CASE yields 1
    // when EMITENTE is null or 0, and that becomes VISUALIZAR. The values are read by position
    // below, so the column order matters.
    auto q = s.prepare(QStringLiteral(
        "SELECT N.ORIGEM, NVL(N.TIPO_DOCUMENTO, 1), N.SEQUENCIAL_NOTA, N.SEQUENCIAL_NOTA_SAIDA, N.CHAVE_ACESSO_NFE, "
        "N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA, CASE WHEN NVL(N.EMITENTE, 0) = 0 THEN 1 ELSE 0 END, N.CODIGO_EMPRESA "
        "FROM KARVO_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = :id"));
    q->bind(QStringLiteral("id"), idNota);
    q->execute();
    if (!q->next()) return std::nullopt;
    const int tipoDocumento = q->value(1).toInt();
    const QString tipo = tipoRegistroNota(q->value(0).toString(), tipoDocumento);
    // The number must belong to the same side as the record type: type 0 uses SEQUENCIAL_NOTA, the
    // others SEQUENCIAL_NOTA_SAIDA.
    const QVariant sequencial = tipoDocumento == 0 ? q->value(2) : q->value(3);
    if (tipo.isEmpty() || sequencial.isNull()) return std::nullopt;
    // These come from the document and not from the record. The key, the company and VISUALIZAR
    // are passed on as they are; the two dates only lend their time of day to the record's dates.
    const QVariant chave = q->value(4), emissao = q->value(5), saidaEntrada = q->value(6), visualizar = q->value(7),
                   empresa = q->value(8);

    // The builder reads the notes of selection list 1: this note alone, then the list as it was.
    QList<QVariantList> lista;
    {
        // Copied to memory before the delete, since the rows under key 1 would otherwise be lost.
        // It runs outside the try block: if this read fails, the list has not been touched and
        // needs no restoring.
        auto l = s.prepare(QStringLiteral("SELECT NUMERO, DATA, CARACTER FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1"));
        l->execute();
        while (l->next()) lista << QVariantList{l->value(0), l->value(1), l->value(2)};
    }
    // Declared outside the try block because it is read after the list has been restored.
    std::optional<nfe::NotaNFe> nota;
    try {
        s.execute(QStringLiteral("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1"));
        s.execute(QStringLiteral("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :n)"),
                  {{QStringLiteral("n"), sequencial}});
        nfe::DadosNFe dados(s, tipo);
        const QList<nfe::LinhaNFe> cabecalhos = dados.Cabecalhos();
        if (!cabecalhos.isEmpty()) nota = dados.Nota(cabecalhos.first());
    } catch (...) {
        // The list is put back on failure too, before the error goes on to the caller; otherwise
        // the list would keep this note's number in place of its former rows.
        restaura(s, lista);
        throw;
    }
    restaura(s, lista);
    if (!nota) return std::nullopt;

    const nfe::LinhaNFe& h = nota->cabecalho;
    // Reads a header field by the builder's own name for it. It holds a reference into `nota`,
    // which must stay alive and unchanged until the values below are filled.
    auto c = [&h](const char* nome) { return h[QLatin1String(nome)]; };
    RegistroTX2 r;
    r.tipo = tipo;
    // The transporter's record field carries its tag before the number.
    const QString transp = c("CPF_CNPJ_TRANS");
    // Everything after the first bar is kept, so "CNPJ|123" gives "123"; a value without a bar is
    // taken whole.
    const QString docTransp = transp.contains(QLatin1Char('|')) ? transp.section(QLatin1Char('|'), 1) : transp;
    QString ieTransp = c("IE_TRANS");
    // An exempt transporter ends with a null registration, because texto turns the cleared text
    // into an absent value.
    if (ieTransp.trimmed() == u"ISENTO") ieTransp.clear();
    // Trimmed once joined: the record's text keeps the blank before its extra part.
    const QString infCpl = (c("infCpl") + nota->infCplExtra).trimmed();
    // The keys must cover every name in kColunasNota and kColunasAdicionais: fonteNota writes a
    // placeholder for each of those names, and one missing here would have no value to bind.
    // ID_NOTA and ID_NOTA_FISCAL both carry the document's id.
    r.nota = {
        {QStringLiteral("ID_NOTA_FISCAL"), idNota},
        {QStringLiteral("ID_NOTA"), idNota},
        {QStringLiteral("CODIGO_EMPRESA"), empresa},
        {QStringLiteral("NNF"), numero(nota->numero)},
        {QStringLiteral("SERIE"), texto(c("serie"))},
        {QStringLiteral("TIPO_DOCUMENTO"), numero(c("tpNF"))},
        {QStringLiteral("DEMI"), data(c("dEmi"), emissao)},
        {QStringLiteral("DSAIENT"), data(c("dSaiEnt"), saidaEntrada)},
        {QStringLiteral("NATOP"), texto(c("natOp"))},
        {QStringLiteral("CHAVE_ACESSO_NFE"), chave},
        {QStringLiteral("IND_PAG"), numero(c("indPag"))},
        {QStringLiteral("MOD_FRETE"), numero(c("modFrete"))},
        {QStringLiteral("XNOME_EMIT"), texto(c("xNome"))},
        {QStringLiteral("XFANT_EMIT"), texto(c("xFant"))},
        {QStringLiteral("CNPJ_EMIT"), texto(c("CNPJ"))},
        {QStringLiteral("IE_EMIT"), texto(c("IE"))},
        {QStringLiteral("XLGR_EMIT"), texto(c("xLgr"))},
        {QStringLiteral("NRO_EMIT"), texto(c("nro"))},
        {QStringLiteral("XBAIRRO_EMIT"), texto(c("xBairro"))},
        {QStringLiteral("XMUN_EMIT"), texto(c("xMun"))},
        {QStringLiteral("UF_EMIT"), texto(c("UF"))},
        {QStringLiteral("CEP_EMIT"), texto(c("CEP"))},
        {QStringLiteral("FONE_EMIT"), texto(c("fone"))},
        {QStringLiteral("XNOME_DEST"), texto(c("xNomedest"))},
        {QStringLiteral("CNPJ_DEST"), texto(c("CNPJdest"))},
        {QStringLiteral("IE_DEST"), texto(c("IEdest"))},
        {QStringLiteral("XLGR_DEST"), texto(c("xLgrdest"))},
        {QStringLiteral("NRO_DEST"), texto(c("nrodest"))},
        {QStringLiteral("XBAIRRO_DEST"), texto(c("xBairrodest"))},
        {QStringLiteral("XMUN_DEST"), texto(c("xMundest"))},
        {QStringLiteral("UF_DEST"), texto(c("UFdest"))},
        {QStringLiteral("CEP_DEST"), texto(c("CEPdest"))},
        {QStringLiteral("FONE_DEST"), texto(c("fonedest"))},
        {QStringLiteral("IEST"), texto(c("IEST"))},
        {QStringLiteral("VBC"), numero(c("vBC_ICMS"))},
        {QStringLiteral("VICMS"), numero(c("vICMS"))},
        {QStringLiteral("VBCST"), numero(c("vBCST_ICMS"))},
        {QStringLiteral("VST"), numero(c("vST"))},
        {QStringLiteral("VPROD"), numero(c("vProd"))},
        {QStringLiteral("VFRETE"), numero(c("vFrete"))},
        {QStringLiteral("VSEG"), numero(c("vSeg"))},
        {QStringLiteral("VDESC"), numero(c("vDesc"))},
        {QStringLiteral("VOUTRO"), numero(c("vOutro"))},
        {QStringLiteral("VIPI"), numero(c("vIPI"))},
        {QStringLiteral("VNF"), numero(c("vNF"))},
        {QStringLiteral("XNOME_TRANSP"), texto(c("xNome_TRANS"))},
        {QStringLiteral("CNPJ_TRANSP"), texto(docTransp)},
        {QStringLiteral("IE_TRANSP"), texto(ieTransp)},
        {QStringLiteral("XENDER_TRANSP"), texto(c("xEnder_TRANS"))},
        {QStringLiteral("XMUN_TRANSP"), texto(c("xMun_TRANS"))},
        {QStringLiteral("UF_TRANSP"), texto(c("UF_TRANS"))},
        {QStringLiteral("PLACA"), texto(c("placa"))},
        {QStringLiteral("UF_PLACA"), texto(c("UF_placa"))},
        {QStringLiteral("QVOL"), numero(c("qVol"))},
        {QStringLiteral("ESP"), texto(c("esp"))},
        {QStringLiteral("MARCA"), texto(c("marca"))},
        {QStringLiteral("NVOL"), texto(c("nVol"))},
        {QStringLiteral("PESOB"), numero(c("pesoB"))},
        {QStringLiteral("PESOL"), numero(c("pesoL"))},
        {QStringLiteral("INFCPL"), texto(infCpl)},
        {QStringLiteral("INFADFISCO"), texto(c("infAdFisco"))},
        {QStringLiteral("VISUALIZAR"), visualizar},
        {QStringLiteral("CMUN_EMIT"), texto(c("cMun"))},
        {QStringLiteral("CMUN_DEST"), texto(c("cMundest"))},
        {QStringLiteral("VPIS"), numero(c("vPIS"))},
        {QStringLiteral("VCOFINS"), numero(c("vCOFINS"))},
        {QStringLiteral("XCPL_EMIT"), texto(c("xCpl"))},
        {QStringLiteral("XCPL_DEST"), texto(c("xCpldest"))},
        {QStringLiteral("ISUF_DEST"), texto(c("ISUF"))},
        {QStringLiteral("RNTC"), texto(c("RNTC"))},
        {QStringLiteral("NLACRE"), texto(c("nLacre"))},
    };

    // An item keeps the id of the document's own item of its number, for its parts.
    QHash<qint64, QVariant> idsItens;
    {
        // Maps item number to item id in one query, instead of one query per item. Rows without a
        // number are left out because they could not be matched to a record item.
        auto i = s.prepare(QStringLiteral("SELECT NUMERO_ITEM, ID_ITEM_NOTA FROM KARVO_NFE.ITEM_NOTA "
                                          "WHERE ID_NOTA_FISCAL = :id AND NUMERO_ITEM IS NOT NULL"));
        i->bind(QStringLiteral("id"), idNota);
        i->execute();
        while (i->next()) idsItens.insert(i->value(0).toLongLong(), i->value(1));
    }
    for (const nfe::LinhaNFe& it : nota->itens) {
        auto v = [&it](const char* nome) { return it[QLatin1String(nome)]; };
        const qint64 n = v("nItem").trimmed().toLongLong();
        // TAG_ICMS below joins the first character of the origin to this code: origin "0" and code
        // "00" give "000". A blank code leaves the tag null, even when there is an origin.
        const QString cst = v("CST").trimmed();
        // A record item whose number is not in the document gets its negated number as id, such as
        // -3 for item 3, which keeps such items apart from each other. Columns given an empty
        // value have no counterpart taken from the record, but they stay listed because the view
        // has a placeholder for them.
        r.itens.append({
            {QStringLiteral("ID_ITEM_NOTA"), idsItens.value(n, QVariant(-n))},
            {QStringLiteral("ID_NOTA_FISCAL"), idNota},
            {QStringLiteral("NUMERO_ITEM"), n},
            {QStringLiteral("CODIGO_PRODUTO"), texto(v("cProd"))},
            {QStringLiteral("CODIGO_EAN"), texto(v("cEAN"))},
            {QStringLiteral("CODIGO_BARRA"), QVariant()},
            {QStringLiteral("ITEM_PEDIDO_CLIENTE"), QVariant()},
            {QStringLiteral("DESCRICAO"), texto(v("xProd"))},
            {QStringLiteral("NCM"), texto(v("NCM"))},
            {QStringLiteral("CFOP"), texto(v("CFOP"))},
            {QStringLiteral("UNIDADE"), texto(v("uCom"))},
            {QStringLiteral("TIPO_DEVOLUCAO"), QVariant()},
            {QStringLiteral("QUANTIDADE"), numero(v("qCom"))},
            {QStringLiteral("VALOR_UNITARIO"), numero(v("vUnCom"))},
            {QStringLiteral("TOTAL_ITEM"), numero(v("vProd"))},
            {QStringLiteral("CODIGO_BARRA_TRIB"), QVariant()},
            {QStringLiteral("TAG_ICMS"), cst.isEmpty() ? QVariant() : QVariant(v("orig").trimmed().left(1) + cst)},
            {QStringLiteral("ORIGEM_MERCADORIA"), numero(v("orig"))},
            {QStringLiteral("BASE_ICMS"), numero(v("vBC"))},
            {QStringLiteral("ALIQUOTA_ICMS"), numero(v("pICMS"))},
            {QStringLiteral("VALOR_ICMS"), numero(v("vICMS"))},
            {QStringLiteral("CODIGO_ENQUADRAMENTO_IPI"), texto(v("cEnq"))},
            {QStringLiteral("CST_IPI"), texto(v("CST_IPI"))},
            {QStringLiteral("ALIQUOTA_IPI"), numero(v("pIPI"))},
            {QStringLiteral("VALOR_IPI"), numero(v("vIPI"))},
            {QStringLiteral("CST_PIS"), texto(v("CST_PIS"))},
            {QStringLiteral("ALIQUOTA_PIS"), numero(v("pPIS"))},
            {QStringLiteral("VALOR_PIS"), numero(v("vPIS"))},
            {QStringLiteral("CST_COFINS"), texto(v("CST_CONFINS"))},
            {QStringLiteral("ALIQUOTA_COFINS"), numero(v("pCOFINS"))},
            {QStringLiteral("VALOR_COFINS"), numero(v("vCOFINS"))},
            {QStringLiteral("SEQUENCIAL_PRODUTO"), QVariant()},
            {QStringLiteral("CODIGO_DUN14"), QVariant()},
        });
    }
    return r;
}

namespace {

// Writes a one-row select with placeholders only. Prefix "V_" with columns NNF and SERIE gives
// "SELECT :V_NNF NNF, :V_SERIE SERIE FROM DUAL". The values never enter the text, so quotes in a
// name or description need no escaping.
QString linhaDual(const QString& prefixo, const QStringList& colunas) {
    QStringList l;
    for (const QString& c : colunas) l << QLatin1Char(':') + prefixo + c + QLatin1Char(' ') + c;
    return QStringLiteral("SELECT ") + l.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL");
}

QStringList nomes(const char* const* inicio, const char* const* fim) {
    QStringList l;
    for (auto p = inicio; p != fim; ++p) l << QLatin1String(*p);
    return l;
}

QStringList colunasNota() {
    return nomes(std::begin(kColunasNota), std::end(kColunasNota)) +
           nomes(std::begin(kColunasAdicionais), std::end(kColunasAdicionais));
}
QStringList colunasItem() { return nomes(std::begin(kColunasItem), std::end(kColunasItem)); }

// Counts from 1, so NCM is I1_NCM for the first item and I2_NCM for the second. Without the
// number, the items' placeholders would share one name in the joined statement.
QString prefixoItem(int i) { return QStringLiteral("I%1_").arg(i + 1); }

}  // namespace

// The result is a bracketed subquery to be placed after FROM. With a record it holds placeholders,
// and the statement needs the values of parametrosNota; without one it has none. It does not pick
// the note in that second case, so the query using it must filter by id.
QString fonteNota(const std::optional<RegistroTX2>& r) {
    if (r) return QLatin1Char('(') + linhaDual(QStringLiteral("V_"), colunasNota()) + QLatin1Char(')');
    // A note typed as a document keeps its own codes and contributions.
    QStringList l;
    for (const QString& c : nomes(std::begin(kColunasNota), std::end(kColunasNota))) l << QStringLiteral("W.") + c;
    // The view lacks these columns under the names the record uses, so they are taken from the
    // document row and renamed to match kColunasAdicionais.
    l << QStringLiteral("D.EMIT_CODIGO_MUNICIPIO CMUN_EMIT") << QStringLiteral("D.DEST_CODIGO_MUNICIPIO CMUN_DEST")
      << QStringLiteral("D.VALOR_PIS VPIS") << QStringLiteral("D.VALOR_COFINS VCOFINS")
      << QStringLiteral("D.EMIT_COMPLEMENTO XCPL_EMIT") << QStringLiteral("D.DEST_COMPLEMENTO XCPL_DEST")
      << QStringLiteral("D.DEST_SUFRAMA ISUF_DEST") << QStringLiteral("D.TRANSP_RNTC RNTC")
      << QStringLiteral("D.VOLUMES_LACRE NLACRE");
    return QStringLiteral("(SELECT ") + l.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM KARVO_NFE.VW_NFE2 W JOIN KARVO_NFE.NOTA_FISCAL D ON D.ID_NOTA_FISCAL = W.ID_NOTA)");
}

QString fonteItens(const std::optional<RegistroTX2>& r) {
    const QStringList colunas = colunasItem();
    // This covers the items of all notes; the query using it has to restrict ID_NOTA_FISCAL. The
    // record branch holds one note's items and carries the same column, so the same filter works
    // on both.
    if (!r) return QStringLiteral("(SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM KARVO_NFE.ITEM_NOTA)");
    if (r->itens.isEmpty()) {
        // A record without items still needs a valid view: joining no selects would leave just
        // "()". Null columns with a false condition keep the names and return no row.
        QStringList l;
        for (const QString& c : colunas) l << QStringLiteral("NULL ") + c;
        return QStringLiteral("(SELECT ") + l.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL WHERE 1 = 0)");
    }
    // One select per item. UNION ALL keeps every row and skips the comparison a plain UNION makes
    // to drop duplicates. Two items give 66 placeholders, 33 for each. The union promises no row
    // order, so a query that needs one must sort, for example by NUMERO_ITEM.
    QStringList partes;
    for (int i = 0; i < r->itens.size(); ++i) partes << linhaDual(prefixoItem(i), colunas);
    return QLatin1Char('(') + partes.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')');
}

// Gives the values for the text fonteNota builds from the same record; the "V_" prefix must be the
// same in both.
QList<Coluna> parametrosNota(const RegistroTX2& r) {
    QList<Coluna> p;
    for (const Coluna& c : r.nota) p.append({QStringLiteral("V_") + c.first, c.second});
    return p;
}

// Goes through the items in the same order as fonteItens, so that prefixoItem gives each value the
// name of its own placeholder. The record must not change between the two calls. With no items the
// list is empty, which suits the view without placeholders.
QList<Coluna> parametrosItens(const RegistroTX2& r) {
    QList<Coluna> p;
    for (int i = 0; i < r.itens.size(); ++i)
        for (const Coluna& c : r.itens[i]) p.append({prefixoItem(i) + c.first, c.second});
    return p;
}

}  // namespace edoc::tx2
