#pragma once
// Checks of a laid-out auxiliary document (DANFE, DACTE, DAMDFE): the text of
// an element on a page, and the texts whose ink runs into another text or
// into a bar of the bar code or the QR code.

#include <report/page.h>

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

namespace karvo_test {

inline QString textoDe(const report::Page& p, const QString& elemento) {
    QStringList t;
    for (const report::PageItem* i : p.byElement(elemento)) t << i->text;
    return t.join(u' ');
}

struct TextoEsperado {
    const char* elemento;
    QString texto;
};

// "element: what it reads" for each element whose text lacks what is expected.
inline QStringList faltam(const report::Page& p, const std::vector<TextoEsperado>& casos) {
    QStringList saida;
    for (const TextoEsperado& c : casos)
        if (!textoDe(p, QLatin1String(c.elemento)).contains(c.texto))
            saida << QLatin1String(c.elemento) + QStringLiteral(": ") + textoDe(p, QLatin1String(c.elemento));
    return saida;
}

// Where the text of `i` is painted: its measured width placed by its
// alignment, its ascent and descent centred in its rectangle.
inline QRectF tinta(const report::Layout& l, const report::PageItem& i) {
    static const QImage d = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        img.setDotsPerMeterX(47244);
        img.setDotsPerMeterY(47244);
        return img;
    }();
    const QFontMetricsF m(l.fonts.at(size_t(i.font)), &d);
    const double w = m.horizontalAdvance(i.text) * 25.4 / 1200, h = (m.ascent() + m.descent()) * 25.4 / 1200;
    double x = i.rect.left();
    if (i.alignment & Qt::AlignRight)
        x = i.rect.right() - w;
    else if (i.alignment & Qt::AlignHCenter)
        x = i.rect.left() + (i.rect.width() - w) / 2;
    return QRectF(x, i.rect.top() + (i.rect.height() - h) / 2, w, h);
}

// "element 'text' / element 'text'" for every pair that overlaps on the page,
// and for every text that leaves the sheet.
inline QStringList sobreposicoes(const report::Layout& l, int pagina) {
    const report::Page& p = l.pages.at(size_t(pagina - 1));
    std::vector<std::pair<QRectF, const report::PageItem*>> textos, barras;
    for (const report::PageItem& i : p.items) {
        if (i.kind == report::PageItem::Kind::Text)
            textos.emplace_back(tinta(l, i).adjusted(0.05, 0.05, -0.05, -0.05), &i);
        if (i.element == QLatin1String("CodigoBarras") || i.element == QLatin1String("QRCode"))
            barras.emplace_back(i.rect, &i);
    }
    QStringList saida;
    auto nome = [](const report::PageItem* i) { return i->element + QStringLiteral(" '") + i->text + u'\''; };
    for (size_t a = 0; a < textos.size(); ++a) {
        if (textos[a].first.left() < 4 || textos[a].first.right() > p.size.width() - 4)
            saida << nome(textos[a].second) + QStringLiteral(" / the sheet's edge");
        for (size_t b = a + 1; b < textos.size(); ++b)
            if (textos[a].first.intersects(textos[b].first))
                saida << nome(textos[a].second) + " / " + nome(textos[b].second);
        for (const auto& [r, barra] : barras)
            if (textos[a].first.intersects(r)) {
                saida << nome(textos[a].second) + QStringLiteral(" / ") + barra->element;
                break;
            }
    }
    return saida;
}

}  // namespace karvo_test
