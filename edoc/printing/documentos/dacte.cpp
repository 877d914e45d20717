/*
 * Turns the XML of a CT-e into a laid-out DACTE and writes it to a PDF, either for the caller or
 * as a temporary file handed to the shell for printing. Values are looked up by local element name
 * at any depth, and a missing one becomes an empty text instead of an error. The fixed part of the
 * form is drawn from top to bottom on the title band, with a running height that later blocks
 * depend on, while the transported documents become rows of the detail band. Text that is not XML
 * or holds no CT-e ends in ErroDacte.
 */
#include "edoc/printing/documentos/dacte.h"

#include "edoc/diretorio_temp.h"
#include "edoc/nfe_console/danfe.h"
#include "framework/routines/files.h"

#include <dfe/xml.h>
#include <libxml/tree.h>
#include <report/devices.h>
#include <report/document.h>
#include <report/page.h>

#include <QRegularExpression>
#include <QLocale>

#include <memory>

namespace edoc::impressao {

namespace {

// Every element of that local name below `n`, in document order.
void todos(_xmlNode* n, const QString& nome, std::vector<_xmlNode*>& saida) {
    // Goes depth first and also descends into an element that matched, so nested matches are found
    // too. Results are appended; the caller starts with an empty vector.
    for (_xmlNode* f = dfe::firstElement(n); f; f = dfe::nextElement(f)) {
        if (dfe::localName(f) == nome) saida.push_back(f);
        todos(f, nome, saida);
    }
}

// Accepts a null node and answers null, which lets a chain of lookups run on after a missing step.
_xmlNode* primeiro(_xmlNode* n, const QString& nome) {
    std::vector<_xmlNode*> v;
    if (n) todos(n, nome, v);
    return v.empty() ? nullptr : v.front();
}

// The text at a path of local names ("emit/enderEmit/xMun"), each step the
// first descendant of that name; empty when a step is missing.
QString em(_xmlNode* n, const QString& caminho) {
    // Steps need not be direct children: "imp/vBC" finds vBC whatever tax group lies between the
    // two. Once a step fails, n stays null for the remaining ones.
    for (const QString& passo : caminho.split(u'/')) n = primeiro(n, passo);
    return n ? dfe::textOf(n) : QString();
}

// "1234.5" becomes "1.234,50". Text that is not a number, the empty text of a missing element
// included, comes back unchanged, so an absent value prints blank and not as zero.
QString valorBr(const QString& v, int casas = 2) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, 'f', casas) : v;
}

// Rearranges by position: "2024-03-05T14:07:09-03:00" becomes "05/03/2024 14:07:09", without
// conversion of the offset, which is dropped. Anything shorter than 19 characters is returned as
// it came.
QString dataHoraBr(const QString& v) {
    if (v.size() < 19) return v;
    return v.mid(8, 2) + u'/' + v.mid(5, 2) + u'/' + v.left(4) + u' ' + v.mid(11, 8);
}

// Takes the first CNPJ below the group and falls back to the CPF when that is empty. Fourteen
// characters give the form 12.345.678/0001-95, eleven give 123.456.789-01, and other lengths stay
// unformatted.
QString cnpjCpf(_xmlNode* grupo) {
    const QString d = em(grupo, QStringLiteral("CNPJ")).isEmpty() ? em(grupo, QStringLiteral("CPF"))
                                                                  : em(grupo, QStringLiteral("CNPJ"));
    if (d.size() == 14)
        return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12);
    if (d.size() == 11) return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9);
    return d;
}

// Drawing helper over one band. It keeps only a reference, so the band must outlive it;
// coordinates are relative to that band.
class Folha {
public:
    explicit Folha(report::Band& b) : b_(b) {}
    void caixa(double x, double y, double w, double h) { b_.addShape(QString(), QRectF(x, y, w, h)); }
    // Returns the new element so that a caller can set what the parameters do not cover, as the
    // subtitle does with wordWrap.
    report::Element& texto(const QString& nome, double x, double y, double w, double h, const QString& t,
                           double pontos = 7, bool negrito = false, int alinhamento = Qt::AlignLeft) {
        report::Element& e = b_.addLabel(nome, QRectF(x, y, w, h), t);
        e.font.setPointSizeF(pontos);
        e.font.setBold(negrito);
        e.alignment = alinhamento | Qt::AlignTop;
        return e;
    }
    // A box with its caption above its value.
    void campo(const QString& nome, double x, double y, double w, double h, const QString& rotulo, const QString& v,
               int alinhamento = Qt::AlignLeft) {
        caixa(x, y, w, h);
        texto(nome + QStringLiteral("_Rotulo"), x + 0.8, y + 0.3, w - 1.6, 2.6, rotulo, 5);
        // The value is placed from the bottom edge: in a box 8 high it starts 3.8 below the top,
        // clear of the caption, which ends at 2.9.
        texto(nome, x + 0.8, y + h - 4.2, w - 1.6, 4, v, 7.5, false, alinhamento);
    }
    // Code 128 is read from the widths of bars and gaps, so the rectangles are filled and given no
    // pen width that could thicken them.
    void barras(const QString& chave, const QRectF& area) {
        for (const QRectF& r : edoc::nfe::barrasCode128(chave, area)) {
            report::Element& e = b_.addShape(QStringLiteral("CodigoBarras"), r);
            e.fill = Qt::black;
            e.penWidth = 0;
        }
    }

private:
    report::Band& b_;
};

}  // namespace

// Builds the whole layout from the text and touches no file. It accepts the bare infCte as well as
// a document that wraps it, with or without the authorisation protocol.
report::Layout layoutDacte(const QString& xml) {
    dfe::XmlDoc doc;
    try {
        doc = dfe::parseXml(xml.toUtf8());
    } catch (const std::exception& e) {
        throw ErroDacte(std::string("XML do CT-e inválido: ") + e.what());
    }
    _xmlNode* raiz = dfe::rootElement(doc.get());
    _xmlNode* inf = dfe::localName(raiz) == QLatin1String("infCte") ? raiz : primeiro(raiz, QStringLiteral("infCte"));
    if (!inf) throw ErroDacte("o texto não contém um CT-e");
    QString chave;
    // The Id attribute is the prefix "CTe" followed by the access key, hence the cut of three
    // characters. xmlGetProp hands over an allocated copy that has to be released with xmlFree.
    // Without the attribute the key stays empty.
    if (xmlChar* id = xmlGetProp(inf, BAD_CAST "Id")) {
        chave = QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(3);
        xmlFree(id);
    }
    // Paths given to v start at infCte; whatever lies outside that element has to be read from
    // raiz.
    auto v = [&](const QString& c) { return em(inf, c); };

    report::Document d;
    d.title = QStringLiteral("DACTE ") + chave;
    d.page.leftMargin = d.page.rightMargin = 8;
    d.page.topMargin = d.page.bottomMargin = 8;
    report::Band& t = d.titleBand();
    Folha f(t);
    // The usable width: two margins of 8 leave 194 of a sheet 210 wide. Halves and quarters of the
    // rows below are taken from it.
    const double w = 194;
    f.caixa(0, 0, 80, 30);
    f.texto(QStringLiteral("Emitente"), 2, 2, 76, 6, v(QStringLiteral("emit/xNome")), 9, true, Qt::AlignHCenter);
    f.texto(QStringLiteral("EnderecoEmitente"), 2, 10, 76, 4,
            v(QStringLiteral("enderEmit/xLgr")) + QStringLiteral(", ") + v(QStringLiteral("enderEmit/nro")), 7, false,
            Qt::AlignHCenter);
    f.texto(QStringLiteral("CidadeEmitente"), 2, 14, 76, 4,
            v(QStringLiteral("enderEmit/xMun")) + QStringLiteral(" - ") + v(QStringLiteral("enderEmit/UF")), 7, false,
            Qt::AlignHCenter);
    f.texto(QStringLiteral("DocumentoEmitente"), 2, 19, 76, 4,
            QStringLiteral("CNPJ: ") + cnpjCpf(primeiro(inf, QStringLiteral("emit"))) + QStringLiteral("  IE: ") +
                v(QStringLiteral("emit/IE")),
            7, false, Qt::AlignHCenter);
    f.caixa(80, 0, 34, 30);
    f.texto(QStringLiteral("Titulo"), 80, 2, 34, 6, QStringLiteral("DACTE"), 12, true, Qt::AlignHCenter);
    f.texto(QStringLiteral("Subtitulo"), 81, 9, 32, 8,
            QString::fromUtf8("Documento Auxiliar do Conhecimento de Transporte Eletrônico"), 5, false,
            Qt::AlignHCenter)
        .wordWrap = true;
    // Pads to nine digits: 123 prints as 000000123, and a longer number is not cut.
    f.texto(QStringLiteral("Numero"), 81, 19, 32, 4,
            QString::fromUtf8("Nº ") + v(QStringLiteral("ide/nCT")).rightJustified(9, u'0'), 8, true, Qt::AlignHCenter);
    f.texto(QStringLiteral("Serie"), 81, 24, 32, 4, QString::fromUtf8("SÉRIE ") + v(QStringLiteral("ide/serie")), 8,
            true, Qt::AlignHCenter);
    f.caixa(114, 0, 80, 30);
    f.barras(chave, QRectF(117, 2, 74, 12));
    f.campo(QStringLiteral("ChaveAcesso"), 114, 15, 80, 8, QStringLiteral("CHAVE DE ACESSO"), chave, Qt::AlignHCenter);
    // The protocol stands beside the CT-e and not inside infCte, so it is searched from the root.
    // Before authorisation there is none, and the box is drawn empty, without the separating dash.
    const QString protocolo = em(raiz, QStringLiteral("infProt/nProt"));
    f.campo(QStringLiteral("Protocolo"), 114, 23, 80, 7, QString::fromUtf8("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
            protocolo.isEmpty() ? QString()
                                : protocolo + QStringLiteral(" - ") + dataHoraBr(em(raiz, QStringLiteral("infProt/dhRecbto"))),
            Qt::AlignHCenter);
    f.campo(QStringLiteral("NaturezaOperacao"), 0, 31, 114, 8, QString::fromUtf8("CFOP - NATUREZA DA PRESTAÇÃO"),
            v(QStringLiteral("ide/CFOP")) + QStringLiteral(" - ") + v(QStringLiteral("ide/natOp")));
    f.campo(QStringLiteral("Emissao"), 114, 31, 80, 8, QString::fromUtf8("DATA E HORA DE EMISSÃO"),
            dataHoraBr(v(QStringLiteral("ide/dhEmi"))));
    f.campo(QStringLiteral("Inicio"), 0, 39, w / 2, 8, QString::fromUtf8("INÍCIO DA PRESTAÇÃO"),
            v(QStringLiteral("ide/xMunIni")) + QStringLiteral(" - ") + v(QStringLiteral("ide/UFIni")));
    f.campo(QStringLiteral("Termino"), w / 2, 39, w / 2, 8, QString::fromUtf8("TÉRMINO DA PRESTAÇÃO"),
            v(QStringLiteral("ide/xMunFim")) + QStringLiteral(" - ") + v(QStringLiteral("ide/UFFim")));
    // Parties.
    double y = 48;
    // A party missing from the XML takes no row: y grows only for those found, and everything
    // below moves up.
    for (const auto& [grupo, rotulo] : {std::pair{"rem", "REMETENTE"}, std::pair{"dest", "DESTINATÁRIO"},
                                        std::pair{"exped", "EXPEDIDOR"}, std::pair{"receb", "RECEBEDOR"}}) {
        _xmlNode* g = primeiro(inf, QLatin1String(grupo));
        if (!g) continue;
        f.campo(QStringLiteral("Parte_") + QLatin1String(grupo), 0, y, 130, 8, QString::fromUtf8(rotulo),
                em(g, QStringLiteral("xNome")));
        f.campo(QStringLiteral("Documento_") + QLatin1String(grupo), 130, y, 64, 8, QStringLiteral("CNPJ / CPF"),
                cnpjCpf(g));
        y += 8;
    }
    // Service components.
    y += 2;
    f.texto(QStringLiteral("ComponentesTitulo"), 0, y, w, 3, QString::fromUtf8("COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO"), 5);
    y += 3;
    std::vector<_xmlNode*> componentes;
    todos(primeiro(inf, QStringLiteral("vPrest")), QStringLiteral("Comp"), componentes);
    int i = 0;
    for (_xmlNode* c : componentes) {
        // Four boxes to a row: the sixth component (i = 5) goes to column 1, x = 48.5, in the
        // second row, 8 lower.
        f.campo(QStringLiteral("Componente%1").arg(i + 1), (i % 4) * w / 4, y + (i / 4) * 8, w / 4, 8,
                em(c, QStringLiteral("xNome")), valorBr(em(c, QStringLiteral("vComp"))), Qt::AlignRight);
        ++i;
    }
    // Rounds up to full rows: five components give (5 + 3) / 4 = 2 rows and move y by 16, none
    // leave it where it is.
    y += ((int(componentes.size()) + 3) / 4) * 8;
    f.campo(QStringLiteral("ValorTotal"), 0, y, w / 2, 8, QString::fromUtf8("VALOR TOTAL DA PRESTAÇÃO DO SERVIÇO"),
            valorBr(v(QStringLiteral("vPrest/vTPrest"))), Qt::AlignRight);
    f.campo(QStringLiteral("ValorReceber"), w / 2, y, w / 2, 8, QStringLiteral("VALOR A RECEBER"),
            valorBr(v(QStringLiteral("vPrest/vRec"))), Qt::AlignRight);
    y += 9;
    // Taxes and cargo.
    f.campo(QStringLiteral("BaseICMS"), 0, y, w / 4, 8, QString::fromUtf8("BASE DE CÁLCULO"),
            valorBr(v(QStringLiteral("imp/vBC"))), Qt::AlignRight);
    f.campo(QStringLiteral("AliquotaICMS"), w / 4, y, w / 4, 8, QString::fromUtf8("ALÍQ. ICMS"),
            valorBr(v(QStringLiteral("imp/pICMS"))), Qt::AlignRight);
    f.campo(QStringLiteral("ValorICMS"), w / 2, y, w / 4, 8, QStringLiteral("VALOR DO ICMS"),
            valorBr(v(QStringLiteral("imp/vICMS"))), Qt::AlignRight);
    f.campo(QStringLiteral("ValorCarga"), 3 * w / 4, y, w / 4, 8, QStringLiteral("VALOR TOTAL DA CARGA"),
            valorBr(v(QStringLiteral("infCarga/vCarga"))), Qt::AlignRight);
    y += 8;
    f.campo(QStringLiteral("ProdutoPredominante"), 0, y, w, 8, QStringLiteral("PRODUTO PREDOMINANTE"),
            v(QStringLiteral("infCarga/proPred")));
    y += 10;
    // Transported documents.
    f.texto(QStringLiteral("DocumentosTitulo"), 0, y, w, 3, QStringLiteral("DOCUMENTOS ORIGINÁRIOS"), 5);
    y += 3;
    std::vector<_xmlNode*> nfes, nfs;
    // Names are compared whole, so the search for infNF does not pick up the infNFe elements as
    // well.
    todos(inf, QStringLiteral("infNFe"), nfes);
    todos(inf, QStringLiteral("infNF"), nfs);
    // The band's height is the final y, so it can be set only after the last block has been
    // placed.
    t.height = y;

    report::MemoryPipeline linhas({QStringLiteral("TIPO"), QStringLiteral("DOCUMENTO")});
    for (_xmlNode* n : nfes) linhas.addRow({QStringLiteral("NF-e"), em(n, QStringLiteral("chave"))});
    for (_xmlNode* n : nfs)
        linhas.addRow({QStringLiteral("NF"), em(n, QStringLiteral("serie")) + u'/' + em(n, QStringLiteral("nDoc"))});
    // The document receives the address of a local pipeline, so layOut has to run before this
    // function returns. The column names must match those the detail fields ask for.
    d.setPipeline(&linhas);
    report::Band& det = d.detail();
    det.height = 4.5;
    det.addField(QStringLiteral("TipoDocumento"), QRectF(0, 0, 20, 4), QStringLiteral("TIPO")).font.setPointSizeF(7);
    det.addField(QStringLiteral("Documento"), QRectF(20, 0, 174, 4), QStringLiteral("DOCUMENTO")).font.setPointSizeF(7);
    return d.layOut();
}

// The layout is made before the writer is called, so an unusable XML throws without the target
// file being touched.
void ExportarDACTEParaPDF(const QString& xml, const QString& arquivoPdf) {
    report::writePdf(layoutDacte(xml), arquivoPdf);
}

void ImprimirDACTE(const QString& xml, const QString& impressora) {
    (void)impressora;  // the shell prints on the default printer
    const QString pasta = edoc::GetNomeDiretorioTemp();
    if (pasta.isEmpty()) throw ErroDacte("a pasta temporária dos documentos não está disponível");
    const report::Layout l = layoutDacte(xml);
    QString chave = l.title;
    // The title is "DACTE " and the key, so keeping the digits yields the key for the file name.
    // Printing the same CT-e again reuses that name.
    chave.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // No separator is put in between: the folder name has to end with its own.
    const QString arquivo = pasta + QStringLiteral("DACTE-") + chave + QStringLiteral(".pdf");
    report::writePdf(l, arquivo);
    // The PDF is left in the temporary folder whether or not the shell takes it.
    if (!ImprimeArquivo(arquivo))
        throw ErroDacte((QString::fromUtf8("o DACTE não pôde ser enviado à impressora: ") + MotivoFalhaImpressao()).toStdString());
}

}  // namespace edoc::impressao
