/*
 * Builds a printable page from the XML of an MDF-e and can write it to a PDF. layoutDamdfe parses
 * the text, finds the infMDFe element, draws a title band of boxes at fixed positions, and then
 * fills a two-column row source that the detail band prints below it. The XML is read through
 * helpers that match elements by local name, so namespace prefixes do not matter. A missing
 * element reads as empty text, while text that does not parse or has no infMDFe is refused with
 * ErroDamdfe.
 */
#include "edoc/mdfe_componente/damdfe.h"

#include "edoc/nfe_console/danfe.h"

#include <dfe/xml.h>
#include <libxml/tree.h>
#include <report/devices.h>
#include <report/document.h>
#include <report/page.h>

#include <QLocale>

#include <vector>

namespace edoc::mdfe {

namespace {

// The elements of that local name below `n`, in document order.
std::vector<_xmlNode*> abaixo(_xmlNode* n, const QString& nome) {
    // Walks with its own stack instead of recursion. Children are pushed in reverse so that the
    // first child is popped first, which keeps the result in document order.
    std::vector<_xmlNode*> v;
    std::vector<_xmlNode*> pilha{n};
    while (!pilha.empty()) {
        _xmlNode* atual = pilha.back();
        pilha.pop_back();
        std::vector<_xmlNode*> filhos;
        // A null start node has no children here, so the walk ends with an empty result.
        for (_xmlNode* f = atual ? dfe::firstElement(atual) : nullptr; f; f = dfe::nextElement(f)) filhos.push_back(f);
        for (auto it = filhos.rbegin(); it != filhos.rend(); ++it) {
            pilha.push_back(*it);
        }
        // The start node is never its own match, which is why layoutDamdfe tests the root
        // separately.
        if (atual != n && dfe::localName(atual) == nome) v.push_back(atual);
    }
    return v;
}

// The text at a path of local names, each step the first descendant of that name.
QString texto(_xmlNode* n, const QString& caminho) {
    // There is no going back: for "emit/xNome" the first emit is taken, and if it holds no xNome
    // the answer is empty even when a later emit has one.
    for (const QString& passo : caminho.split(u'/')) {
        const auto v = abaixo(n, passo);
        n = v.empty() ? nullptr : v.front();
        if (!n) return {};
    }
    return dfe::textOf(n);
}

// Picks the parts by position: "2024-03-05T14:07:09-03:00" becomes "05/03/2024 14:07:09". The
// offset is cut off, not applied, and text under 19 characters comes back unchanged.
QString dataHora(const QString& v) {
    return v.size() < 19 ? v : v.mid(8, 2) + u'/' + v.mid(5, 2) + u'/' + v.left(4) + u' ' + v.mid(11, 8);
}

// With two decimals "1234.5" becomes "1.234,50". Text that is not a number, the empty one
// included, comes back as it is, so a missing total stays blank instead of printing as zero.
QString valor(const QString& v, int casas) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, 'f', casas) : v;
}

}  // namespace

report::Layout layoutDamdfe(const QString& xml, bool ufsPercurso) {
    dfe::XmlDoc doc;
    try {
        doc = dfe::parseXml(xml.toUtf8());
    } catch (const std::exception& e) {
        // Parser errors are rethrown as ErroDamdfe, the same type used below when no manifest is
        // found.
        throw ErroDamdfe(std::string("XML do MDF-e inválido: ") + e.what());
    }
    _xmlNode* raiz = dfe::rootElement(doc.get());
    const auto infs = abaixo(raiz, QStringLiteral("infMDFe"));
    // Accepts a bare infMDFe as the root as well as one wrapped in outer elements; among several,
    // the first in the document is used.
    _xmlNode* inf = raiz && dfe::localName(raiz) == QLatin1String("infMDFe") ? raiz : infs.empty() ? nullptr : infs.front();
    if (!inf) throw ErroDamdfe("o texto não contém um MDF-e");
    QString chave;
    if (xmlChar* id = xmlGetProp(inf, BAD_CAST "Id")) {
        // Skips the four letters "MDFe" that stand before the key in the Id. Without an Id the key
        // stays empty. xmlGetProp returns a copy, which has to be released with xmlFree.
        chave = QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(4);
        xmlFree(id);
    }
    auto v = [&](const QString& c) { return texto(inf, c); };

    report::Document d;
    d.title = QStringLiteral("DAMDFE ") + chave;
    d.page.leftMargin = d.page.rightMargin = d.page.topMargin = d.page.bottomMargin = 8;
    report::Band& t = d.titleBand();
    auto caixa = [&](double x, double y, double w, double h) { t.addShape(QString(), QRectF(x, y, w, h)); };
    // Returns the element so that a caller can adjust it further, as the subtitle does with its
    // word wrap.
    auto rotulo = [&](const QString& nome, double x, double y, double w, double h, const QString& s, double pt,
                      bool negrito = false, int alinha = Qt::AlignLeft) -> report::Element& {
        report::Element& e = t.addLabel(nome, QRectF(x, y, w, h), s);
        e.font.setPointSizeF(pt);
        e.font.setBold(negrito);
        e.alignment = alinha | Qt::AlignTop;
        return e;
    };
    // A box 8 high with its caption at the top and the value under it; the value ends at y + 7.8,
    // so a larger font or offset would cross the border.
    auto campo = [&](const QString& nome, double x, double y, double w, const QString& titulo, const QString& s) {
        caixa(x, y, w, 8);
        rotulo(nome + QStringLiteral("_Rotulo"), x + 0.8, y + 0.3, w - 1.6, 2.6, titulo, 5);
        rotulo(nome, x + 0.8, y + 3.8, w - 1.6, 4, s, 7.5);
    };
    // The usable width: 194 plus the two side margins of 8 makes 210. The header boxes, 110 and 84
    // wide, add up to it, so a change of margin has to be carried through here.
    const double w = 194;
    caixa(0, 0, 110, 26);
    rotulo(QStringLiteral("Emitente"), 2, 2, 106, 6, v(QStringLiteral("emit/xNome")), 9, true);
    rotulo(QStringLiteral("EnderecoEmitente"), 2, 9, 106, 4,
           v(QStringLiteral("enderEmit/xLgr")) + QStringLiteral(", ") + v(QStringLiteral("enderEmit/nro")) +
               QStringLiteral(" - ") + v(QStringLiteral("enderEmit/xMun")) + QStringLiteral("/") +
               v(QStringLiteral("enderEmit/UF")),
           7);
    rotulo(QStringLiteral("DocumentoEmitente"), 2, 14, 106, 4,
           QStringLiteral("CNPJ: ") + v(QStringLiteral("emit/CNPJ")) + QStringLiteral("  IE: ") + v(QStringLiteral("emit/IE")),
           7);
    caixa(110, 0, 84, 26);
    rotulo(QStringLiteral("Titulo"), 110, 2, 84, 6, QStringLiteral("DAMDFE"), 12, true, Qt::AlignHCenter);
    rotulo(QStringLiteral("Subtitulo"), 111, 9, 82, 8,
           QString::fromUtf8("Documento Auxiliar do Manifesto Eletrônico de Documentos Fiscais"), 6, false,
           Qt::AlignHCenter)
        .wordWrap = true;
    for (const QRectF& r : edoc::nfe::barrasCode128(chave, QRectF(2, 28, 120, 12))) {
        report::Element& e = t.addShape(QStringLiteral("CodigoBarras"), r);
        e.fill = Qt::black;
        e.penWidth = 0;
    }
    campo(QStringLiteral("ChaveAcesso"), 0, 42, w, QStringLiteral("CHAVE DE ACESSO"), chave);
    // Searched from the root because the protocol lies outside infMDFe. Without one the box is
    // drawn empty, with no stray dash.
    const QString protocolo = texto(raiz, QStringLiteral("infProt/nProt"));
    campo(QStringLiteral("Protocolo"), 0, 50, w, QString::fromUtf8("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
          protocolo.isEmpty() ? QString()
                              : protocolo + QStringLiteral(" - ") + dataHora(texto(raiz, QStringLiteral("infProt/dhRecbto"))));
    // Six equal columns of about 32.3 for the two rows at 58 and 66.
    const double q = w / 6;
    campo(QStringLiteral("Modelo"), 0, 58, q, QStringLiteral("MODELO"), v(QStringLiteral("ide/mod")));
    campo(QStringLiteral("Serie"), q, 58, q, QString::fromUtf8("SÉRIE"), v(QStringLiteral("ide/serie")));
    campo(QStringLiteral("Numero"), 2 * q, 58, q, QString::fromUtf8("NÚMERO"), v(QStringLiteral("ide/nMDF")));
    campo(QStringLiteral("Emissao"), 3 * q, 58, q, QString::fromUtf8("EMISSÃO"), dataHora(v(QStringLiteral("ide/dhEmi"))));
    campo(QStringLiteral("UFIni"), 4 * q, 58, q, QStringLiteral("UF CARREGAMENTO"), v(QStringLiteral("ide/UFIni")));
    campo(QStringLiteral("UFFim"), 5 * q, 58, q, QStringLiteral("UF DESCARREGAMENTO"), v(QStringLiteral("ide/UFFim")));
    campo(QStringLiteral("QtdeCTe"), 0, 66, q, QStringLiteral("QTDE CT-e"), v(QStringLiteral("tot/qCTe")));
    campo(QStringLiteral("QtdeNFe"), q, 66, q, QStringLiteral("QTDE NF-e"), v(QStringLiteral("tot/qNFe")));
    campo(QStringLiteral("PesoTotal"), 2 * q, 66, q, QStringLiteral("PESO TOTAL"), valor(v(QStringLiteral("tot/qCarga")), 4));
    campo(QStringLiteral("ValorCarga"), 3 * q, 66, q, QStringLiteral("VALOR DA CARGA"), valor(v(QStringLiteral("tot/vCarga")), 2));
    campo(QStringLiteral("Placa"), 4 * q, 66, q, QStringLiteral("PLACA"), v(QStringLiteral("veicTracao/placa")));
    campo(QStringLiteral("RNTRC"), 5 * q, 66, q, QStringLiteral("RNTRC"), v(QStringLiteral("infANTT/RNTRC")));
    // From here the rows depend on `ufsPercurso`, so y is a running position: the remarks start at
    // 82, or at 90 when the route row is printed.
    double y = 74;
    QStringList condutores;
    for (_xmlNode* c : abaixo(inf, QStringLiteral("condutor")))
        condutores << texto(c, QStringLiteral("CPF")) + QStringLiteral(" - ") + texto(c, QStringLiteral("xNome"));
    campo(QStringLiteral("Condutores"), 0, y, w, QStringLiteral("CONDUTORES"), condutores.join(QStringLiteral("; ")));
    y += 8;
    if (ufsPercurso) {
        QStringList ufs;
        for (_xmlNode* p : abaixo(inf, QStringLiteral("infPercurso"))) ufs << texto(p, QStringLiteral("UFPer"));
        campo(QStringLiteral("Percurso"), 0, y, w, QStringLiteral("UFs DE PERCURSO"), ufs.join(QStringLiteral(" / ")));
        y += 8;
    }
    campo(QStringLiteral("Observacoes"), 0, y, w, QString::fromUtf8("OBSERVAÇÕES"), v(QStringLiteral("infAdic/infCpl")));
    y += 10;
    rotulo(QStringLiteral("DocumentosTitulo"), 0, y, w, 3, QStringLiteral("DOCUMENTOS VINCULADOS"), 5);
    // Known only now: 95 without the route row, 103 with it.
    t.height = y + 3;

    // The document receives only the address of this local, so layOut has to run before the
    // function returns.
    report::MemoryPipeline linhas({QStringLiteral("TIPO"), QStringLiteral("DOCUMENTO")});
    // Rows are grouped by unloading town, CT-e before NF-e, and the town is repeated on each row.
    for (_xmlNode* m : abaixo(inf, QStringLiteral("infMunDescarga"))) {
        const QString cidade = texto(m, QStringLiteral("xMunDescarga"));
        for (_xmlNode* c : abaixo(m, QStringLiteral("infCTe")))
            linhas.addRow({QStringLiteral("CT-e"), texto(c, QStringLiteral("chCTe")) + QStringLiteral("  ") + cidade});
        for (_xmlNode* n : abaixo(m, QStringLiteral("infNFe")))
            linhas.addRow({QStringLiteral("NF-e"), texto(n, QStringLiteral("chNFe")) + QStringLiteral("  ") + cidade});
    }
    d.setPipeline(&linhas);
    report::Band& det = d.detail();
    det.height = 4.5;
    det.addField(QStringLiteral("TipoDocumento"), QRectF(0, 0, 20, 4), QStringLiteral("TIPO")).font.setPointSizeF(7);
    det.addField(QStringLiteral("Documento"), QRectF(20, 0, 174, 4), QStringLiteral("DOCUMENTO")).font.setPointSizeF(7);
    return d.layOut();
}

void exportarDAMDFEParaPDF(const QString& xml, const QString& arquivoPdf, bool ufsPercurso) {
    // The layout is made before writePdf is entered, so a refused XML throws without the writer
    // having run.
    report::writePdf(layoutDamdfe(xml, ufsPercurso), arquivoPdf);
}

}  // namespace edoc::mdfe
