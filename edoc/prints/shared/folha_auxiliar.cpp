/*
 * Reads fiscal XML, formats its values for Brazilian readers and draws them on the pages of a
 * report layout. A caller gets the document and its main element from le, pulls texts out with em,
 * filho and their relatives, and passes the formatted results to a Folha. Folha's drawing methods
 * end in item, which appends to the current page, so novaPagina and irPara decide where output
 * lands. Fonts are shared through the layout and referred to by index. Sheet numbers come last:
 * lugarDaFolha records their places and numeraFolhas fills them once the page total is known.
 */
#include "edoc/prints/shared/folha_auxiliar.h"

#include <dfe/xml.h>
#include <libxml/tree.h>
#include <report/page.h>

#include <zint.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace edoc::auxiliar {

namespace {

// Adds a match before looking inside it, so the result is in document order and includes elements
// of the same name nested in one another.
void junta(_xmlNode* n, const QString& nome, std::vector<_xmlNode*>& saida) {
    for (_xmlNode* f = dfe::firstElement(n); f; f = dfe::nextElement(f)) {
        if (dfe::localName(f) == nome) saida.push_back(f);
        junta(f, nome, saida);
    }
}

// Goes depth first: a match deep inside the first child wins over a direct second child. The node
// n itself is not tested.
_xmlNode* procura(_xmlNode* n, const QString& nome) {
    for (_xmlNode* f = dfe::firstElement(n); f; f = dfe::nextElement(f)) {
        if (dfe::localName(f) == nome) return f;
        if (_xmlNode* r = procura(f, nome)) return r;
    }
    return nullptr;
}

// Text is measured at a fixed high resolution, as the report engine does, so
// that the layout does not depend on the screen.
constexpr double kDpi = 1200;
constexpr double kMargem = 0.9;  // between a box and its texts

// Built once and kept for the whole run, since text layouts hold a pointer to it. Only its
// resolution matters: 1200 dots per inch is 1200 / 0.0254, rounded to 47244 dots per metre.
const QImage& dispositivo() {
    static const QImage d = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dpm = int(kDpi / 0.0254 + 0.5);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return d;
}

// At this resolution 1200 pixels are one inch, that is 25.4 mm.
double emMm(double px) { return px * 25.4 / kDpi; }

// The rectangles of a zint symbol scaled to `area`; `quadrado` keeps the
// modules square (the width of the area decides).
std::vector<QRectF> simbolo(int tipo, const QString& dados, const QRectF& area, bool quadrado) {
    // The deleter frees the symbol on the throwing paths too; its error text is copied into the
    // exception before that happens.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    if (!s) throw std::runtime_error("bar code symbol could not be created");
    s->symbology = tipo;
    s->show_hrt = 0;
    if (tipo == BARCODE_QRCODE) s->option_1 = 2;  // error correction M
    const QByteArray d = tipo == BARCODE_QRCODE ? dados.toUtf8() : dados.toLatin1();  // Code 128 is Latin-1
    // Results below ZINT_ERROR are warnings and are accepted.
    if (ZBarcode_Encode_and_Buffer_Vector(s.get(), reinterpret_cast<const unsigned char*>(d.constData()), int(d.size()),
                                          0) >= ZINT_ERROR ||
        !s->vector)
        throw std::runtime_error(std::string("bar code: ") + s->errtxt);
    // One symbol unit in page units: a symbol 200 units wide in an area 80 wide gives 0.4.
    const double ex = area.width() / s->vector->width;
    const double ey = quadrado ? ex : area.height() / s->vector->height;
    std::vector<QRectF> r;
    // Without quadrado the symbol's own y and height are ignored and the bars span the whole area.
    // The rectangles belong to the symbol, so they are copied out before it is deleted.
    for (auto* v = s->vector->rectangles; v; v = v->next)
        r.emplace_back(area.x() + v->x * ex, area.y() + (quadrado ? v->y * ey : 0), v->width * ex,
                       quadrado ? v->height * ey : area.height());
    return r;
}

}  // namespace

// The nodes raiz and inf point into the tree owned by doc, so the returned Lido must be kept while
// they are in use. prefixoId is how many leading characters of Id to drop: 3 turns "NFe" plus 44
// digits into the bare key. A missing Id leaves chave empty without an error.
Lido le(const QString& xml, const QString& elemento, int prefixoId, const char* invalido, const char* ausente) {
    Lido d;
    try {
        d.doc = dfe::parseXml(xml.toUtf8());
    } catch (const std::exception& e) {
        throw std::runtime_error(invalido + std::string(e.what()));
    }
    d.raiz = dfe::rootElement(d.doc.get());
    // The root is compared first because primeiro looks only at descendants.
    d.inf = d.raiz && dfe::localName(d.raiz) == elemento ? d.raiz : primeiro(d.raiz, elemento);
    if (!d.inf) throw std::runtime_error(ausente);
    d.chave = atributo(d.inf, "Id").mid(prefixoId);
    return d;
}

// Accepts null, so lookups can be chained without testing each result.
_xmlNode* primeiro(_xmlNode* n, const QString& nome) { return n ? procura(n, nome) : nullptr; }

// Searches at any depth; filhos is the one to use when only direct children count.
std::vector<_xmlNode*> todos(_xmlNode* n, const QString& nome) {
    std::vector<_xmlNode*> v;
    if (n) junta(n, nome, v);
    return v;
}

std::vector<_xmlNode*> filhos(_xmlNode* n, const QString& nome) {
    std::vector<_xmlNode*> v;
    for (_xmlNode* f = n ? dfe::firstElement(n) : nullptr; f; f = dfe::nextElement(f))
        if (dfe::localName(f) == nome) v.push_back(f);
    return v;
}

// Each step is a search at any depth, not a direct-child step, and takes the first match without
// going back: for "a/b", if the first a holds no b, the result is empty even when a later a has
// one.
QString em(_xmlNode* n, const QString& caminho) {
    for (const QString& passo : caminho.split(u'/')) {
        n = primeiro(n, passo);
        if (!n) return {};
    }
    return dfe::textOf(n).trimmed();
}

// xmlGetProp returns an allocated copy, which must be released with xmlFree once converted.
QString atributo(_xmlNode* n, const char* nome) {
    if (!n) return {};
    xmlChar* v = xmlGetProp(n, BAD_CAST nome);
    if (!v) return {};
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

// Looks at direct children only, so an element of the same name deeper down is not mistaken for
// this one.
_xmlNode* filho(_xmlNode* n, const QString& nome) {
    for (_xmlNode* f = n ? dfe::firstElement(n) : nullptr; f; f = dfe::nextElement(f))
        if (dfe::localName(f) == nome) return f;
    return nullptr;
}

// Blank parts vanish along with their separator: "Rua A", "" and "Centro" joined by " - " give
// "Rua A - Centro".
QString juntaNaoVazios(const QStringList& partes, const QString& separador) {
    QStringList v;
    for (const QString& p : partes)
        if (!p.trimmed().isEmpty()) v << p.trimmed();
    return v.join(separador);
}

// Street and number are joined first with a comma, then the rest with dashes, as in "Rua A, 10 -
// Sala 2 - Centro".
QString logradouro(_xmlNode* e, bool bairro) {
    return juntaNaoVazios(
        {juntaNaoVazios({em(e, QStringLiteral("xLgr")), em(e, QStringLiteral("nro"))}, QStringLiteral(", ")),
         em(e, QStringLiteral("xCpl")), bairro ? em(e, QStringLiteral("xBairro")) : QString()},
        QStringLiteral(" - "));
}

QString municipioCep(_xmlNode* e) {
    const QString c = em(e, QStringLiteral("CEP"));
    return juntaNaoVazios({em(e, QStringLiteral("xMun")), em(e, QStringLiteral("UF")),
                           c.isEmpty() ? QString() : QStringLiteral("CEP ") + cep(c)},
                          QStringLiteral(" - "));
}

// The length alone selects the mask: 14 characters become 00.000.000/0000-00 and 11 become
// 000.000.000-00. Other lengths come back unchanged.
QString documento(const QString& d) {
    if (d.size() == 14)
        return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12);
    if (d.size() == 11) return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9);
    return d;
}

// Only direct children are examined, and the first of the three in document order is used.
QString documentoDe(_xmlNode* parte) {
    for (_xmlNode* f = parte ? dfe::firstElement(parte) : nullptr; f; f = dfe::nextElement(f)) {
        const QString nome = dfe::localName(f);
        if (nome == u"CNPJ" || nome == u"CPF" || nome == u"idEstrangeiro") return documento(dfe::textOf(f).trimmed());
    }
    return {};
}

// Input uses a decimal point and output the Brazilian style, so "1234.5" with two places becomes
// "1.234,50". Empty or non-numeric text is returned as it came.
QString numero(const QString& v, int casas) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, 'f', casas) : v;
}

// Turns YYYY-MM-DDThh:mm:ss into DD/MM/YYYY hh:mm:ss. A zone offset after the 19th character is
// dropped, not applied; shorter text is treated as a date alone.
QString dataHora(const QString& v) {
    if (v.size() < 19) return data(v);
    return data(v) + u' ' + v.mid(11, 8);
}

QString data(const QString& v) {
    if (v.size() < 10) return v;
    return v.mid(8, 2) + u'/' + v.mid(5, 2) + u'/' + v.left(4);
}

QString hora(const QString& v) { return v.size() < 19 ? QString() : v.mid(11, 8); }

QString cep(const QString& v) { return v.size() == 8 ? v.left(5) + u'-' + v.mid(5) : v; }

QString fone(const QString& v) {
    if (v.size() == 10) return u'(' + v.left(2) + QStringLiteral(") ") + v.mid(2, 4) + u'-' + v.mid(6);
    if (v.size() == 11) return u'(' + v.left(2) + QStringLiteral(") ") + v.mid(2, 5) + u'-' + v.mid(7);
    return v;
}

QString chaveAgrupada(const QString& chave) {
    QStringList grupos;
    for (int i = 0; i < chave.size(); i += 4) grupos << chave.mid(i, 4);
    return grupos.join(u' ');
}

// In a layout without fonts these four get indexes 0 to 3 in this order. Rotulo and Secao are
// passed around as font indexes, so the order cannot change independently of them. The first page
// is made here so that there is always a current one.
Folha::Folha(report::Layout& l) : l_(l) {
    fonte(5);
    fonte(7.5);
    fonte(7.5, true);
    fonte(6, true);
    novaPagina();
}

// The page goes to the end and becomes current, even if irPara had moved back to an earlier one.
void Folha::novaPagina() {
    l_.pages.emplace_back();
    l_.pages.back().size = QSizeF(210, 297);
    atual_ = l_.pageCount() - 1;
}

int Folha::paginas() const { return l_.pageCount(); }

// Takes a number from 1 and keeps an index from 0, clamped to the existing pages: with three
// pages, 0 goes to the first and 9 to the last.
void Folha::irPara(int pagina) { atual_ = std::clamp(pagina - 1, 0, l_.pageCount() - 1); }

// Reuses a font of the same size and weight, otherwise appends one; existing indexes therefore
// stay valid.
int Folha::fonte(double pontos, bool negrito) {
    for (size_t i = 0; i < l_.fonts.size(); ++i)
        if (qFuzzyCompare(l_.fonts[i].pointSizeF(), pontos) && l_.fonts[i].bold() == negrito) return int(i);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    l_.fonts.push_back(f);
    return int(l_.fonts.size()) - 1;
}

double Folha::alturaLinha(int f) const {
    return emMm(QFontMetricsF(l_.fonts.at(size_t(f)), &dispositivo()).lineSpacing());
}

double Folha::largura(const QString& t, int f) const {
    return emMm(QFontMetricsF(l_.fonts.at(size_t(f)), &dispositivo()).horizontalAdvance(t));
}

int Folha::cabe(const QString& texto, int f, double w, double minimo) {
    // Copied rather than referenced, because fonte may append to the font list and move its
    // elements.
    const QFont base = l_.fonts.at(size_t(f));
    for (double pt = base.pointSizeF(); pt > minimo; pt -= 0.5) {
        const int g = fonte(pt, base.bold());
        if (largura(texto, g) <= w) return g;
    }
    // The smallest size is returned without measuring, so the text may still be too wide; campo
    // checks for that itself.
    return fonte(minimo, base.bold());
}

std::pair<int, QStringList> Folha::emLinhas(const QString& texto, int f, double w, int maximo, double minimo) {
    const QFont base = l_.fonts.at(size_t(f));
    for (double pt = base.pointSizeF();; pt -= 0.5) {
        // The last try is exactly minimo even when the half-point steps miss it: from 7.5 down to
        // 5.8 the sizes are 7.5, 7, 6.5, 6 and 5.8. There, lines beyond maximo are cut off.
        const int g = fonte(std::max(pt, minimo), base.bold());
        const QStringList ls = quebra(texto, g, w);
        if (ls.size() <= maximo || pt <= minimo) return {g, ls.mid(0, maximo)};
    }
}

// Blank paragraphs are kept as blank lines, so an empty text yields one empty line rather than
// none.
QStringList Folha::quebra(const QString& texto, int f, double largura) const {
    QStringList saida;
    const double px = largura * kDpi / 25.4;
    for (QString paragrafo : texto.split(u'\n')) {
        if (paragrafo.endsWith(u'\r')) paragrafo.chop(1);
        if (paragrafo.isEmpty()) {
            saida << QString();
            continue;
        }
        QTextLayout layout(paragrafo, l_.fonts.at(size_t(f)), &dispositivo());
        QTextOption o;
        // Lets a word wider than the line, such as a long key, break in the middle instead of
        // overflowing.
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(o);
        layout.beginLayout();
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
            linha.setLineWidth(px);
            saida << paragrafo.mid(linha.textStart(), linha.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return saida;
}

void Folha::item(int kind, const QRectF& r, const QString& t, int f, int alinhamento, const QString& elemento) {
    report::PageItem i;
    i.kind = report::PageItem::Kind(kind);
    i.rect = r;
    i.text = t;
    i.font = f;
    i.alignment = alinhamento;
    i.element = elemento;
    // The new item is always the page's last, which caixa, linha and the bar code methods rely on
    // when they adjust items.back().
    l_.pages[size_t(atual_)].items.push_back(i);
}

void Folha::caixa(const QRectF& r, double pena) {
    item(int(report::PageItem::Kind::Rectangle), r, {}, 0, 0, {});
    l_.pages[size_t(atual_)].items.back().penWidth = pena;
}

void Folha::linha(const QPointF& a, const QPointF& b, double pena) {
    item(int(report::PageItem::Kind::Line), QRectF(a, b), {}, 0, 0, {});
    l_.pages[size_t(atual_)].items.back().penWidth = pena;
}

void Folha::tracejada(double x1, double x2, double y) {
    // Dashes of 1 with gaps of 1, the last one cut at x2: from 0 to 2.5 it draws 0 to 1 and 2 to
    // 2.5.
    for (double x = x1; x < x2; x += 2) linha(QPointF(x, y), QPointF(std::min(x + 1, x2), y), 0.15);
}

// An empty text adds no item. Vertical centring is added here, so callers pass only the horizontal
// alignment.
void Folha::texto(const QString& elemento, const QRectF& r, const QString& t, int f, int alinhamento) {
    if (t.isEmpty()) return;
    item(int(report::PageItem::Kind::Text), r, t, f, alinhamento | Qt::AlignVCenter, elemento);
}

QStringList Folha::linhas(const QString& elemento, const QRectF& r, const QStringList& ls, int f, int alinhamento) {
    const double h = alturaLinha(f);
    double y = r.top();
    int i = 0;
    for (; i < ls.size() && y + h <= r.bottom() + 0.01; ++i, y += h)
        texto(elemento, QRectF(r.left(), y, r.width(), h), ls[i], f, alinhamento);
    return ls.mid(i);
}

void Folha::campo(const QString& elemento, const QRectF& r, const QString& rotulo, const QString& valor,
                  int alinhamento, bool negrito) {
    caixa(r);
    const double w = r.width() - 2 * kMargem;
    const int fr = cabe(rotulo, Rotulo, w);
    // A caption still too wide at the smallest size is reduced to its first wrapped line.
    texto(elemento + QStringLiteral("_Rotulo"), QRectF(r.left() + kMargem, r.top() + 0.3, w, 2.2),
          largura(rotulo, fr) > w ? quebra(rotulo, fr, w).value(0) : rotulo, fr);
    if (valor.isEmpty()) return;
    const double espaco = r.height() - 2.6;
    // Tries one line at three sizes before wrapping, so short values stay large and sit at the
    // bottom of the box.
    for (double pt : {7.5, 6.5, 5.5}) {
        const int f = fonte(pt, negrito);
        if (largura(valor, f) <= w) {
            texto(elemento,
                  QRectF(r.left() + kMargem, r.bottom() - std::min(espaco, 4.0) - 0.2, w, std::min(espaco, 4.0)), valor,
                  f, alinhamento);
            return;
        }
    }
    const int f = fonte(5.5, negrito);
    const QStringList ls = quebra(valor, f, w);
    const int cabem = std::max(1, int(espaco / alturaLinha(f)));
    QStringList mostradas = ls.mid(0, cabem);
    // The last visible line takes all the remaining text and is then shortened with an ellipsis,
    // so the reader sees that something was cut.
    if (ls.size() > cabem)
        mostradas.last() = QFontMetricsF(l_.fonts.at(size_t(f)), &dispositivo())
                               .elidedText(ls.mid(cabem - 1).join(u' '), Qt::ElideRight, w * kDpi / 25.4);
    linhas(elemento,
           QRectF(r.left() + kMargem, r.bottom() - 0.2 - mostradas.size() * alturaLinha(f), w,
                  mostradas.size() * alturaLinha(f) + 0.01),
           mostradas, f, alinhamento);
}

void Folha::linhaDeCampos(double x, double y, double altura, const std::vector<Campo>& campos, bool negrito) {
    for (const Campo& c : campos) {
        campo(QLatin1String(c.elemento), QRectF(x, y, c.largura, altura), QString::fromUtf8(c.rotulo), c.valor,
              c.alinhamento, negrito);
        x += c.largura;
    }
}

// Returns the y just below the last row, where the next block can start; with no rows that is y
// itself.
double Folha::linhasDeCampos(double x, double y, double altura, const std::vector<std::vector<Campo>>& linhas) {
    for (const auto& l : linhas) {
        linhaDeCampos(x, y, altura, l);
        y += altura;
    }
    return y;
}

void Folha::lugarDaFolha(const QRectF& r) { folhas_.push_back({pagina(), r}); }

// Call it after the last page exists, since paginas() supplies the total: "%1/%2" on page 2 of 3
// gives "2/3". The places are not cleared, so a second call would draw the numbers again. The
// current page is restored at the end.
void Folha::numeraFolhas(const QString& modelo, int f, int alinhamento) {
    const int atual = pagina();
    for (const auto& [p, r] : folhas_) {
        irPara(p);
        texto(QStringLiteral("Folha"), r, modelo.arg(p).arg(paginas()), f, alinhamento);
    }
    irPara(atual);
}

void Folha::secao(const QString& elemento, double x, double y, double w, const QString& titulo) {
    texto(elemento, QRectF(x, y, w, 2.8), titulo, Secao);
}

void Folha::codigoBarras(const QString& dados, const QRectF& area) {
    // simbolo encodes everything before the first item is added, so data it rejects throws without
    // leaving part of a code on the page.
    for (const QRectF& r : simbolo(BARCODE_CODE128, dados, area, false)) {
        item(int(report::PageItem::Kind::Rectangle), r, {}, 0, 0, QStringLiteral("CodigoBarras"));
        l_.pages[size_t(atual_)].items.back().fill = Qt::black;
        l_.pages[size_t(atual_)].items.back().penWidth = 0;
    }
}

void Folha::qrCode(const QString& dados, const QRectF& area) {
    // The code uses the shorter side and stays at the area's top left: in 40 by 30 it is 30 by 30,
    // with the spare width on the right.
    const double lado = std::min(area.width(), area.height());
    for (const QRectF& r : simbolo(BARCODE_QRCODE, dados, QRectF(area.topLeft(), QSizeF(lado, lado)), true)) {
        item(int(report::PageItem::Kind::Rectangle), r, {}, 0, 0, QStringLiteral("QRCode"));
        l_.pages[size_t(atual_)].items.back().fill = Qt::black;
        l_.pages[size_t(atual_)].items.back().penWidth = 0;
    }
}

// Gives the same bars as codigoBarras as plain rectangles, for code that draws without a Folha.
std::vector<QRectF> barras(const QString& dados, const QRectF& area) {
    return simbolo(BARCODE_CODE128, dados, area, false);
}

}  // namespace edoc::auxiliar
