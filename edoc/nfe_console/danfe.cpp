/*
 * Turns the XML of an NF-e into a page layout and hands it to the PDF writer. layoutDanfe() parses
 * the text, finds infNFe and draws from top to bottom at fixed coordinates, reading values by tag
 * path as it goes. Pagina appends to the last page of the one Layout, so the order of the calls
 * decides which page an item lands on. The running height y places the item table and the text
 * after it. A note that cannot be read, or a key that cannot be encoded, ends in ErroDanfe.
 */
#include "edoc/nfe_console/danfe.h"

#include <dfe/xml.h>

#include <libxml/tree.h>
#include <report/devices.h>
#include <report/page.h>

#include <zint.h>

#include <QFont>
#include <QLocale>

#include <functional>
#include <memory>

namespace edoc::nfe {

namespace {

// Depth-first search in document order among the descendants of n; n itself is not tested. The
// first match wins, so a tag that occurs in several groups has to be reached through its group.
_xmlNode* procura(_xmlNode* n, const QString& nome) {
    for (_xmlNode* f = dfe::firstElement(n); f; f = dfe::nextElement(f)) {
        if (dfe::localName(f) == nome) return f;
        if (_xmlNode* r = procura(f, nome)) return r;
    }
    return nullptr;
}

// Follows a path such as emit/CNPJ by running procura() once per part, starting from the node
// found before. A part may sit at any depth below the previous one, so enderEmit/xLgr works from
// infNFe without naming emit. A missing part gives empty text, as does a null n.
QString valor(_xmlNode* n, const QString& caminho) {
    for (const QString& parte : caminho.split(QLatin1Char('/'))) {
        if (!n) return {};
        n = procura(n, parte);
    }
    return n ? dfe::textOf(n) : QString();
}

// 14 characters are taken as a CNPJ and 11 as a CPF: 12345678000195 becomes 12.345.678/0001-95 and
// 12345678909 becomes 123.456.789-09. Text of another length, empty included, comes back
// unchanged.
QString documento(const QString& d) {
    if (d.size() == 14)
        return d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12);
    if (d.size() == 11) return d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9);
    return d;
}

QString dinheiro(const QString& v, int casas = 2) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, 'f', casas) : v;
}

// Cuts by position: yyyy-mm-ddThh:mm:ss-03:00 becomes dd/mm/yyyy hh:mm:ss. The zone offset is
// dropped and the hour is not converted. Text shorter than 19 characters passes through.
QString dataHora(const QString& v) {
    if (v.size() < 19) return v;
    return v.mid(8, 2) + '/' + v.mid(5, 2) + '/' + v.left(4) + ' ' + v.mid(11, 8);
}

class Pagina {
public:
    explicit Pagina(report::Layout& l) : l_(l) {
        // The font arguments of texto() and campo() are positions in this list: 0 is 5 pt for
        // captions, 1 is 7.5 pt, 2 the same in bold, 3 is 11 pt bold. A font inserted anywhere but
        // at the end shifts them.
        for (auto [pt, negrito] : {std::pair{5.0, false}, std::pair{7.5, false}, std::pair{7.5, true},
                                   std::pair{11.0, true}}) {
            QFont f(QStringLiteral("DejaVu Sans"));
            f.setPointSizeF(pt);
            f.setBold(negrito);
            l_.fonts.push_back(f);
        }
        nova();
    }
    void nova() {
        l_.pages.emplace_back();
        l_.pages.back().size = QSizeF(210, 297);
    }
    void texto(const QString& elemento, const QRectF& r, const QString& t, int fonte, int alinhamento = Qt::AlignLeft) {
        report::PageItem i;
        i.rect = r;
        i.text = t;
        i.font = fonte;
        i.alignment = alinhamento | Qt::AlignVCenter;
        i.element = elemento;
        l_.pages.back().items.push_back(i);
    }
    void caixa(const QRectF& r) {
        report::PageItem i;
        i.kind = report::PageItem::Kind::Rectangle;
        i.rect = r;
        l_.pages.back().items.push_back(i);
    }
    void barra(const QRectF& r) {
        report::PageItem i;
        i.kind = report::PageItem::Kind::Rectangle;
        i.rect = r;
        i.fill = Qt::black;
        i.penWidth = 0;
        i.element = QStringLiteral("CodigoBarras");
        l_.pages.back().items.push_back(i);
    }
    // A box with its caption above its value.
    void campo(const QString& elemento, double x, double y, double w, double h, const QString& rotulo,
               const QString& v, int fonte = 1, int alinhamento = Qt::AlignLeft) {
        // The caption takes 2.4 mm near the top and the value the 4 mm that end 0.2 above the
        // bottom. With y 40 and h 8 they span 40.2 to 42.6 and 43.8 to 47.8; a box lower than 6.8
        // would make them overlap.
        caixa(QRectF(x, y, w, h));
        texto(elemento + QStringLiteral("_Rotulo"), QRectF(x + 0.8, y + 0.2, w - 1.6, 2.4), rotulo, 0);
        texto(elemento, QRectF(x + 0.8, y + h - 4.2, w - 1.6, 4), v, fonte, alinhamento);
    }

private:
    report::Layout& l_;
};

// The key's Code 128 bars, fitted to the width.
void codigoBarras(Pagina& p, const QString& chave, const QRectF& area) {
    for (const QRectF& r : barrasCode128(chave, area)) p.barra(r);
}

}  // namespace

std::vector<QRectF> barrasCode128(const QString& dados, const QRectF& area) {
    // The symbol owns the rectangle list and the error text, so both are copied out before the
    // guard deletes it, on the throwing paths too.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    if (!s) throw ErroDanfe("bar code symbol could not be created");
    s->symbology = BARCODE_CODE128;
    s->show_hrt = 0;
    const QByteArray d = dados.toLatin1();
    if (ZBarcode_Encode_and_Buffer_Vector(s.get(), reinterpret_cast<const unsigned char*>(d.constData()), int(d.size()),
                                          0) >= ZINT_ERROR ||
        !s->vector)
        throw ErroDanfe(std::string("bar code: ") + s->errtxt);
    // Positions and widths share one factor, which keeps the bar proportions: 390 units over 78 mm
    // give 0.2 mm per unit. The height is taken from area, not from the symbol.
    const double escala = area.width() / s->vector->width;
    std::vector<QRectF> barras;
    for (auto* r = s->vector->rectangles; r; r = r->next)
        barras.emplace_back(area.x() + r->x * escala, area.y(), r->width * escala, area.height());
    return barras;
}

report::Layout layoutDanfe(const QString& xml) {
    dfe::XmlDoc doc;
    try {
        doc = dfe::parseXml(xml.toUtf8());
    } catch (const std::exception& e) {
        throw ErroDanfe(std::string("XML da NF-e inválido: ") + e.what());
    }
    _xmlNode* raiz = dfe::rootElement(doc.get());
    // procura() looks below its start node, so a text whose root is infNFe itself needs the
    // separate test.
    _xmlNode* inf = dfe::localName(raiz) == QLatin1String("infNFe") ? raiz : procura(raiz, QStringLiteral("infNFe"));
    if (!inf) throw ErroDanfe("o texto não contém uma NF-e");
    QString chave;
    // xmlGetProp() returns an allocated copy that has to go back through xmlFree(). The attribute
    // holds the letters NFe and then the key, hence mid(3). Without the attribute chave stays
    // empty.
    if (xmlChar* id = xmlGetProp(inf, BAD_CAST "Id")) {
        chave = QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(3);
        xmlFree(id);
    }
    auto v = [&](const QString& c) { return valor(inf, c); };
    auto documentoDe = [&](const QString& grupo) {
        const QString cnpj = v(grupo + QStringLiteral("/CNPJ"));
        return documento(cnpj.isEmpty() ? v(grupo + QStringLiteral("/CPF")) : cnpj);
    };
    // The protocol lies outside infNFe, so it is searched from the root. A text with the bare note
    // has none, and its box is printed blank.
    const QString protocolo = valor(raiz, QStringLiteral("infProt/nProt"));
    const QString recebido = valor(raiz, QStringLiteral("infProt/dhRecbto"));

    report::Layout l;
    l.title = QStringLiteral("DANFE ") + chave;
    Pagina p(l);
    const double x = 8, w = 194;
    // Issuer, the title and the key.
    p.caixa(QRectF(x, 8, 80, 32));
    p.texto(QStringLiteral("Emitente"), QRectF(x + 2, 10, 76, 6), v(QStringLiteral("emit/xNome")), 2, Qt::AlignHCenter);
    p.texto(QStringLiteral("EnderecoEmitente"), QRectF(x + 2, 17, 76, 4),
            v(QStringLiteral("enderEmit/xLgr")) + QStringLiteral(", ") + v(QStringLiteral("enderEmit/nro")), 1,
            Qt::AlignHCenter);
    p.texto(QStringLiteral("CidadeEmitente"), QRectF(x + 2, 21, 76, 4),
            v(QStringLiteral("enderEmit/xMun")) + QStringLiteral(" - ") + v(QStringLiteral("enderEmit/UF")), 1,
            Qt::AlignHCenter);
    p.caixa(QRectF(x + 80, 8, 30, 32));
    p.texto(QStringLiteral("Titulo"), QRectF(x + 80, 9, 30, 6), QStringLiteral("DANFE"), 3, Qt::AlignHCenter);
    p.texto(QStringLiteral("Subtitulo"), QRectF(x + 81, 15, 28, 6),
            QString::fromUtf8("Documento Auxiliar da Nota Fiscal Eletrônica"), 0, Qt::AlignHCenter);
    p.texto(QStringLiteral("TipoNota"), QRectF(x + 81, 22, 28, 4),
            v(QStringLiteral("ide/tpNF")) == QLatin1String("0") ? QStringLiteral("0 - ENTRADA")
                                                                 : QString::fromUtf8("1 - SAÍDA"),
            1, Qt::AlignHCenter);
    p.texto(QStringLiteral("Numero"), QRectF(x + 81, 27, 28, 4),
            QString::fromUtf8("Nº ") + v(QStringLiteral("ide/nNF")).rightJustified(9, QLatin1Char('0')), 2,
            Qt::AlignHCenter);
    p.texto(QStringLiteral("Serie"), QRectF(x + 81, 32, 28, 4),
            QString::fromUtf8("SÉRIE ") + v(QStringLiteral("ide/serie")), 2, Qt::AlignHCenter);
    p.caixa(QRectF(x + 110, 8, 84, 32));
    codigoBarras(p, chave, QRectF(x + 113, 10, 78, 12));
    p.campo(QStringLiteral("ChaveAcesso"), x + 110, 24, 84, 8, QStringLiteral("CHAVE DE ACESSO"), chave, 2,
            Qt::AlignHCenter);
    p.texto(QStringLiteral("Consulta"), QRectF(x + 111, 33, 82, 6),
            QString::fromUtf8("Consulta de autenticidade no portal nacional da NF-e ou no site da Sefaz Autorizadora"),
            0, Qt::AlignHCenter);
    p.campo(QStringLiteral("NaturezaOperacao"), x, 40, 110, 8, QString::fromUtf8("NATUREZA DA OPERAÇÃO"),
            v(QStringLiteral("ide/natOp")));
    p.campo(QStringLiteral("Protocolo"), x + 110, 40, 84, 8, QString::fromUtf8("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
            protocolo.isEmpty() ? QString() : protocolo + QStringLiteral(" - ") + dataHora(recebido), 1,
            Qt::AlignHCenter);
    p.campo(QStringLiteral("IEEmitente"), x, 48, 65, 8, QString::fromUtf8("INSCRIÇÃO ESTADUAL"),
            v(QStringLiteral("emit/IE")));
    p.campo(QStringLiteral("DocumentoEmitente"), x + 65, 48, 65, 8, QStringLiteral("CNPJ / CPF"),
            documentoDe(QStringLiteral("emit")));
    p.campo(QStringLiteral("Emissao"), x + 130, 48, 64, 8, QString::fromUtf8("DATA DA EMISSÃO"),
            dataHora(v(QStringLiteral("ide/dhEmi"))));
    // Recipient.
    p.texto(QStringLiteral("DestinatarioTitulo"), QRectF(x, 57, w, 3), QStringLiteral("DESTINATÁRIO / REMETENTE"), 0);
    p.campo(QStringLiteral("Destinatario"), x, 60, 130, 8, QString::fromUtf8("NOME / RAZÃO SOCIAL"),
            v(QStringLiteral("dest/xNome")));
    p.campo(QStringLiteral("DocumentoDestinatario"), x + 130, 60, 64, 8, QStringLiteral("CNPJ / CPF"),
            documentoDe(QStringLiteral("dest")));
    p.campo(QStringLiteral("EnderecoDestinatario"), x, 68, 130, 8, QString::fromUtf8("ENDEREÇO"),
            v(QStringLiteral("enderDest/xLgr")) + QStringLiteral(", ") + v(QStringLiteral("enderDest/nro")));
    p.campo(QStringLiteral("CidadeDestinatario"), x + 130, 68, 64, 8, QString::fromUtf8("MUNICÍPIO / UF"),
            v(QStringLiteral("enderDest/xMun")) + QStringLiteral(" / ") + v(QStringLiteral("enderDest/UF")));
    // Totals.
    p.texto(QStringLiteral("TotaisTitulo"), QRectF(x, 77, w, 3), QStringLiteral("CÁLCULO DO IMPOSTO"), 0);
    const struct {
        const char* elemento;
        const char* rotulo;
        const char* campo;
    } totais[] = {{"BaseICMS", "BASE DE CÁLC. DO ICMS", "ICMSTot/vBC"}, {"ValorICMS", "VALOR DO ICMS", "ICMSTot/vICMS"},
                  {"ValorProdutos", "V. TOTAL PRODUTOS", "ICMSTot/vProd"}, {"ValorFrete", "VALOR DO FRETE", "ICMSTot/vFrete"},
                  {"ValorIPI", "VALOR DO IPI", "ICMSTot/vIPI"}, {"ValorNota", "V. TOTAL DA NOTA", "ICMSTot/vNF"}};
    // 6 is the length of totais and also the divisor of the width, so a box is 194 / 6, about 32.3
    // mm wide. Adding a total means changing both.
    for (int i = 0; i < 6; ++i)
        p.campo(QLatin1String(totais[i].elemento), x + i * w / 6, 80, w / 6, 8, QString::fromUtf8(totais[i].rotulo),
                dinheiro(v(QLatin1String(totais[i].campo))), 2, Qt::AlignRight);
    // Items.
    const struct {
        const char* rotulo;
        // The widths add up to w (18 + 70 + 14 + 10 + 10 + 20 + 24 + 28 = 194), so widening one
        // column means narrowing another.
        double largura;
        const char* campo;
        int casas;  // -1 text
    } colunas[] = {{"CÓDIGO", 18, "cProd", -1}, {"DESCRIÇÃO", 70, "xProd", -1}, {"NCM", 14, "NCM", -1},
                   {"CFOP", 10, "CFOP", -1},    {"UN", 10, "uCom", -1},        {"QUANT.", 20, "qCom", 4},
                   {"V. UNIT.", 24, "vUnCom", 4}, {"V. TOTAL", 28, "vProd", 2}};
    // Top of the next thing to draw, shared with cabecalhoItens() by reference. The heading moves
    // it down by 7, so the first item row is at 97.
    double y = 90;
    auto cabecalhoItens = [&] {
        p.texto(QStringLiteral("ItensTitulo"), QRectF(x, y, w, 3), QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS"), 0);
        y += 3;
        double cx = x;
        for (const auto& c : colunas) {
            p.caixa(QRectF(cx, y, c.largura, 4));
            p.texto(QStringLiteral("Coluna"), QRectF(cx + 0.5, y, c.largura - 1, 4), QString::fromUtf8(c.rotulo), 0,
                    Qt::AlignHCenter);
            cx += c.largura;
        }
        y += 4;
    };
    cabecalhoItens();
    int item = 0;
    for (_xmlNode* det = dfe::firstElement(inf); det; det = dfe::nextElement(det)) {
        if (dfe::localName(det) != QLatin1String("det")) continue;
        _xmlNode* prod = procura(det, QStringLiteral("prod"));
        // Tested before a row is drawn, so a new page is opened when a row will follow. Rows are 4
        // mm high: the first page takes them from 97 to 277, which is 46 rows, and a later page
        // from 17 to 277, which is 66.
        if (y > 280) {
            p.nova();
            y = 10;
            cabecalhoItens();
        }
        double cx = x;
        for (const auto& c : colunas) {
            const QString t = valor(prod, QLatin1String(c.campo));
            p.texto(QStringLiteral("Item%1_%2").arg(++item).arg(QLatin1String(c.campo)),
                    QRectF(cx + 0.5, y, c.largura - 1, 4), c.casas < 0 ? t : dinheiro(t, c.casas), 1,
                    c.casas < 0 ? Qt::AlignLeft : Qt::AlignRight);
            cx += c.largura;
        }
        y += 4;
    }
    // Additional information.
    const QString informacoes = v(QStringLiteral("infAdic/infCpl"));
    if (!informacoes.isEmpty()) {
        // The box needs 16 mm from y, 4 of gap and 12 of height. At y 270 it ends at 286; further
        // down a new page is opened, without the item heading.
        if (y > 270) {
            p.nova();
            y = 10;
        }
        p.campo(QStringLiteral("InformacoesComplementares"), x, y + 4, w, 12, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"),
                informacoes.left(180));
    }
    return l;
}

// The layout is complete before writePdf() runs, so a text that is no NF-e throws without touching
// the file. The unnamed parameters have no effect on the result.
void ExportarDanfe(const QString&, const QString& xml, const QString&, int, const QString& arquivoPdf) {
    report::writePdf(layoutDanfe(xml), arquivoPdf);
}

}  // namespace edoc::nfe
