/*
 * Fits text into widths given in millimetres, measured at 1200 dots an inch whatever the screen.
 * DuasLinhas wraps the text with its filler, takes the first two lines and passes each, with more
 * filler, to Corta, which trims it to its label.
 */
#include "receivables/promissory/linhas_extenso.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace promissoria {

namespace {

// Measured as the reports measure: 1200 dots an inch.
constexpr double kPontosPorMm = 1200 / 25.4;

// A one-pixel image that only carries the resolution: 1200 / 25.4 * 1000 gives 47244 dots a metre.
// Font metrics and text layout both take it as their device, so wrapping and cutting measure
// alike.
const QImage& superficie() {
    static const QImage i = [] {
        QImage s(1, 1, QImage::Format_ARGB32);
        const int dpm = int(kPontosPorMm * 1000 + 0.5);
        s.setDotsPerMeterX(dpm);
        s.setDotsPerMeterY(dpm);
        return s;
    }();
    return i;
}

QString repete(const QString& t, int vezes) {
    QString r;
    r.reserve(t.size() * vezes);
    for (int i = 0; i < vezes; ++i) r += t;
    return r;
}

}  // namespace

double LarguraMm(const QString& texto, const QFont& fonte) {
    return QFontMetricsF(fonte, const_cast<QImage*>(&superficie())).horizontalAdvance(texto) / kPontosPorMm;
}

QString Corta(const QString& texto, const QFont& fonte, double larguraMm) {
    const QFontMetricsF m(fonte, const_cast<QImage*>(&superficie()));
    const double limite = larguraMm * kPontosPorMm;
    qsizetype baixo = 0, alto = texto.size();
    while (baixo < alto) {
        // Rounds up so that the search ends: with baixo 3 and alto 4 it tries 4, where rounding
        // down would try 3 again and again.
        const qsizetype meio = (baixo + alto + 1) / 2;
        if (m.horizontalAdvance(texto.left(meio)) <= limite)
            baixo = meio;
        else
            alto = meio - 1;
    }
    return texto.left(baixo);
}

QStringList DuasLinhas(const QString& texto, const QFont& fonte, double larguraMemo, double largura1, double largura2) {
    const QString completo = texto + repete(QStringLiteral(" *"), 300);
    QTextLayout memo(completo, fonte, const_cast<QImage*>(&superficie()));
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo.setTextOption(opcao);
    memo.beginLayout();
    QStringList linhas;
    for (QTextLine l = memo.createLine(); l.isValid() && linhas.size() < 2; l = memo.createLine()) {
        // The width must be set before the start and length are read, since it decides where the
        // line breaks.
        l.setLineWidth(larguraMemo * kPontosPorMm);
        QString parte = completo.mid(l.textStart(), l.textLength());
        while (!parte.isEmpty() && parte.back().isSpace()) parte.chop(1);
        linhas << parte;
    }
    memo.endLayout();
    while (linhas.size() < 2) linhas << QString();
    const QString filler = repete(QStringLiteral(" *"), 80);
    return {Corta(linhas[0] + filler, fonte, largura1), Corta(linhas[1] + filler, fonte, largura2)};
}

}  // namespace promissoria
