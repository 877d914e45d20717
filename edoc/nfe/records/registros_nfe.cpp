/*
 * Writes a note as one text of tagged records, reading columns by name from one current row at a
 * time. RegistrosNotaNFe fixes the record order and moves the current row from the header to each
 * reference, back to the header, through the items and back again. The ICMS, IPI, PIS and COFINS
 * helpers choose their columns from the item's situation codes. A field is known only by its
 * position, so the column lists must keep their order and length even where a value is blank.
 */
#include "edoc/nfe/records/registros_nfe.h"

namespace nfe {
namespace {

const QChar kFim = QLatin1Char('\r');

// A value as a field: "|", carriage returns and line feeds would split or
// shift the emitter's records.
QString campo(const QString& v) {
    QString t = v;
    for (QChar& c : t)
        if (c == QLatin1Char('|') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return t;
}

// Collects the records in `texto` while pointing at the current row. The row is not copied, so it
// must outlive its use here, and reg, col and numero all read whichever row was passed last.
class Registros {
public:
    explicit Registros(const LinhaNFe& linha) : linha_(&linha) {}
    void usa(const LinhaNFe& linha) { linha_ = &linha; }
    // A record of the tag and the named columns.
    void reg(const QString& tag, std::initializer_list<const char*> colunas) {
        // Every field is closed by its own bar: tag "N06" with the values "0" and "40" gives
        // "N06|0|40|". An empty column list gives just "M|", and a column the row lacks still
        // takes its place as a blank.
        QString r = tag + QLatin1Char('|');
        for (const char* c : colunas) r += campo((*linha_)[QLatin1String(c)]) + QLatin1Char('|');
        texto += r + kFim;
    }
    // A record of the tag and values given as they stand.
    void regValores(const QString& tag, const QStringList& valores) {
        QString r = tag + QLatin1Char('|');
        for (const QString& v : valores) r += campo(v) + QLatin1Char('|');
        texto += r + kFim;
    }
    QString col(const char* c) const { return (*linha_)[QLatin1String(c)]; }
    // A blank or non-numeric column reads as 0, so callers cannot tell it from a real zero.
    int numero(const char* c) const { return col(c).trimmed().toInt(); }

    QString texto;

private:
    const LinhaNFe* linha_;
};

void icms(Registros& r) {
    const QString tag = QStringLiteral("N") + r.col("TAG_N").trimmed();
    // Compared as text, so a blank code does not match "00" and falls to the last branch. The
    // record's tag comes separately from TAG_N; the two columns must agree, or the fields would
    // not fit the tag.
    const QString cst = r.col("CST").trimmed();
    if (cst == u"00")
        r.reg(tag, {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS"});
    else if (cst == u"10")
        r.reg(tag, {"orig", "CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST",
                    "pICMSST", "vICMSST"});
    else if (cst == u"20" || cst == u"51")
        r.reg(tag, {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"});
    else if (cst == u"30")
        r.reg(tag, {"orig", "CST", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"});
    else if (cst == u"60")
        r.reg(tag, {"orig", "CST", "vBCST", "vICMSST"});
    else if (cst == u"70" || cst == u"90")
        r.reg(tag, {"orig", "CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST",
                    "vBCST", "pICMSST", "vICMSST"});
    else  // 40, 41, 50 and any code outside the layout: the code only
        r.reg(tag, {"orig", "CST"});
}

void ipi(Registros& r) {
    // Unless the item asks for the group, no IPI record is written at all, not even an empty one.
    if (r.col("CRIA_TAG_O").trimmed() != u"SIM") return;
    r.reg(QStringLiteral("O"), {"clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq"});
    const QString tag = QStringLiteral("O") + r.col("TAG_O07_O08").trimmed();
    const int cst = r.numero("CST_IPI");
    // These codes carry the amount here and the base and rate in a further O10 record; the others
    // carry the code alone. "00" and "0" both match, since the comparison is numeric.
    if (cst == 0 || cst == 49 || cst == 50 || cst == 99) {
        r.reg(tag, {"CST_IPI", "vIPI"});
        r.reg(QStringLiteral("O10"), {"vBCIPI", "pIPI"});
    } else {
        r.reg(tag, {"CST_IPI"});
    }
}

// PIS ("Q") or COFINS ("S"); codes outside the layout carry the code only.
void contribuicao(Registros& r, bool pis) {
    const QString letra = pis ? QStringLiteral("Q") : QStringLiteral("S");
    // The bare group record opens the group and must come before the detail record, whose tag is
    // this letter followed by the item's tag column.
    r.reg(letra, {});
    const QString tag = letra + r.col(pis ? "TAG_Q" : "TAG_S").trimmed();
    const int cst = r.numero(pis ? "CST_PIS" : "CST_CONFINS");
    if (pis) {
        if (cst == 1 || cst == 2)
            r.reg(tag, {"CST_PIS", "vBC_PIS", "pPIS", "vPIS"});
        else if (cst == 3)
            r.reg(tag, {"CST_PIS", "qBCProd", "vAliqProd", "vPIS"});
        else if (cst == 99) {
            // Code 99 is spread over two records: code and amount first, then base and rate under
            // Q07. Codes 1 and 2 hold all four in one record.
            r.reg(tag, {"CST_PIS", "vPIS"});
            r.reg(QStringLiteral("Q07"), {"vBC_PIS", "pPIS"});
        } else
            r.reg(tag, {"CST_PIS"});
    } else {
        if (cst == 1 || cst == 2)
            r.reg(tag, {"CST_CONFINS", "vBC_COFINS", "pCOFINS", "vCOFINS"});
        else if (cst == 3)
            r.reg(tag, {"CST_CONFINS", "qBCProd_COFINS", "vAliqProd_COFINS", "vCOFINS"});
        else if (cst == 99) {
            // Same split as for PIS, with S07 for the base and rate.
            r.reg(tag, {"CST_CONFINS", "vCOFINS"});
            r.reg(QStringLiteral("S07"), {"vBC_COFINS", "pCOFINS"});
        } else
            r.reg(tag, {"CST_CONFINS"});
    }
}

}  // namespace

QString RegistrosNotaNFe(const NotaNFe& nota) {
    const LinhaNFe& h = nota.cabecalho;
    const QString tp = nota.tpnf;
    Registros r(h);
    r.reg(QStringLiteral("A"), {"versao", "id"});
    r.regValores(QStringLiteral("B"), {h["cUF"], h["cNF"], h["natOp"], h["indPag"], h["mod"], h["serie"], nota.numero,
                                       h["dEmi"], h["dSaiEnt"], h["tpNF"], h["cMunFG"], h["tpImp"], h["tpEmis"],
                                       h["cDV"], h["tpAmb"], h["finNFe"], h["procEmi"], h["verProc"]});
    if (tp == u"A" || tp == u"DE" || tp == u"DS") {
        for (const LinhaNFe& ref : nota.referenciadas) {
            r.usa(ref);
            // A reference with an access key needs only the key; otherwise the note is identified
            // by state, month, issuer, model, series and number.
            if (!ref["refNFe"].trimmed().isEmpty())
                r.reg(QStringLiteral("B13"), {"refNFe"});
            else
                r.reg(QStringLiteral("B14"), {"cUF", "AAMM", "CNPJ", "mod", "serie", "nNF"});
        }
        // Back to the header: without this the "C" records would look for the emitter in the last
        // reference and find blanks or the wrong values.
        r.usa(h);
    }
    r.reg(QStringLiteral("C"), {"xNome", "xFant", "IE", "IEST", "IM", "CNAE"});
    r.reg(QStringLiteral("C02"), {"CNPJ"});
    r.reg(QStringLiteral("C05"), {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone"});
    r.reg(QStringLiteral("E"), {"xNomedest", "IEdest", "ISUF"});
    r.reg(QStringLiteral("E") + h["TAG_E02_03"].trimmed(), {"CNPJdest"});
    r.reg(QStringLiteral("E05"), {"xLgrdest", "nrodest", "xCpldest", "xBairrodest", "cMundest", "xMundest", "UFdest",
                                  "CEPdest", "cPaisdest", "xPaisdest", "fonedest"});
    if (tp == u"F" && !h["sequencial_local_entrega"].trimmed().isEmpty())
        r.reg(QStringLiteral("G"),
              {"CNPJentr", "xLgrentr", "nroentr", "xCplentr", "xBairroentr", "cMunentr", "xMunentr", "UFentr"});
    for (const LinhaNFe& item : nota.itens) {
        r.usa(item);
        r.reg(QStringLiteral("H"), {"nItem", "infAdProd"});
        r.reg(QStringLiteral("I"), {"cProd", "cEAN", "xProd", "NCM", "EX_TIPI", "genero", "CFOP", "uCom", "qCom", "vUnCom",
                                    "vProd", "cEANtrib", "uTrib", "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc"});
        r.reg(QStringLiteral("M"), {});
        r.reg(QStringLiteral("N"), {});
        icms(r);
        ipi(r);
        contribuicao(r, true);
        // Sits between the PIS and COFINS groups and reuses the item's PIS columns; an item with
        // PIS code 7 goes without it.
        if (r.numero("CST_PIS") != 7) {
            r.reg(QStringLiteral("R"), {"vPIS"});
            r.reg(QStringLiteral("R02"), {"vBC_PIS", "pPIS"});
        }
        contribuicao(r, false);
    }
    // The totals share names such as vICMS, vProd and vIPI with the items, so skipping this would
    // print the last item's amounts as the note's.
    r.usa(h);
    r.reg(QStringLiteral("W"), {});
    r.reg(QStringLiteral("W02"), {"vBC_ICMS", "vICMS", "vBCST_ICMS", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII",
                                  "vIPI", "vPIS", "vCOFINS", "vOutro", "vNF"});
    r.reg(QStringLiteral("X"), {"modFrete"});
    QString ie = h["IE_TRANS"];
    if (ie.trimmed() == u"ISENTO") ie = QStringLiteral(" ");
    r.regValores(QStringLiteral("X03"), {h["xNome_TRANS"], ie, h["xEnder_TRANS"], h["UF_TRANS"], h["xMun_TRANS"]});
    // CPF_CNPJ_TRANS holds the tag of its record and the number.
    const QString transp = h["CPF_CNPJ_TRANS"];
    // "X05|00000000123" splits into tag X05 and the number. "X05|" still has its bar and gives an
    // empty field, "X05||", while a value without a bar gives "X05| |".
    const qsizetype barra = transp.indexOf(QLatin1Char('|'));
    if (barra > 0)
        r.regValores(transp.left(barra), {transp.mid(barra + 1)});
    else
        r.regValores(QStringLiteral("X05"), {QStringLiteral(" ")});
    r.reg(QStringLiteral("X18"), {"placa", "UF_placa", "RNTC"});
    r.reg(QStringLiteral("X26"), {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"});
    if (tp == u"F") r.reg(QStringLiteral("X33"), {"nLacre"});
    if (tp == u"F" || tp == u"A") {
        r.reg(QStringLiteral("Y"), {});
        // Y02 appears once and takes its totals from the first instalment, which works because
        // titulosSaida repeats the same totals in each row. The Y07 records then carry each
        // instalment's own number, due date and value.
        if (!nota.titulos.isEmpty()) {
            const LinhaNFe& primeiro = nota.titulos.first();
            r.regValores(QStringLiteral("Y02"), {nota.numero, primeiro["VOrig"], primeiro["VDesc"], primeiro["VLiq"]});
            for (const LinhaNFe& t : nota.titulos) r.regValores(QStringLiteral("Y07"), {t["NDup"], t["DVenc"], t["VDup"]});
        }
    }
    QString infCpl = h["infCpl"];
    // The extra text is appended with no separator of its own. A header value of one blank stands
    // for absent and is dropped, so that it does not lead the text.
    if (!nota.infCplExtra.isEmpty()) infCpl = (infCpl == u" " ? QString() : infCpl) + nota.infCplExtra;
    r.regValores(QStringLiteral("Z"), {h["infAdFisco"], infCpl});
    return r.texto;
}

QString CopiaNotaNFe(const QString& registros) { return QStringLiteral("NOTA FISCAL|1|") + kFim + registros; }

// The notes are joined with nothing between them because each already ends with a carriage return.
QString ArquivoNFe(const QStringList& notas) {
    return QStringLiteral("NOTA FISCAL|") + QString::number(notas.size()) + QLatin1Char('|') + kFim + notas.join(QString());
}

}  // namespace nfe
