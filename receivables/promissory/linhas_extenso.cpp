#include "receivables/promissory/linhas_extenso.h"

#include <QFontMetricsF>
#include <QImage>

namespace promissoria {

namespace {

// Measured at 1200 dots an inch, as fine as the PDF and the printers draw.
constexpr double kPontosPorMm = 1200 / 25.4;

QString repete(const QString& t, int vezes) {
    QString r;
    r.reserve(t.size() * vezes);
    for (int i = 0; i < vezes; ++i) r += t;
    return r;
}

}  // namespace

double LarguraMm(const QString& texto, const QFont& fonte) {
    static QImage superficie = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(int(kPontosPorMm * 1000 + 0.5));
        i.setDotsPerMeterY(int(kPontosPorMm * 1000 + 0.5));
        return i;
    }();
    return QFontMetricsF(fonte, &superficie).horizontalAdvance(texto) / kPontosPorMm;
}

QStringList DuasLinhas(const QString& texto, const QFont& fonte, double larguraMm) {
    const QString completo = texto + repete(QStringLiteral(" *"), 300);
    QStringList linhas;
    qsizetype i = 0;
    const qsizetype n = completo.size();
    while (linhas.size() < 2 && i < n) {
        while (i < n && completo.at(i) == QLatin1Char(' ')) ++i;
        QString linha;
        qsizetype fimPalavra = i;
        while (fimPalavra < n) {
            qsizetype j = fimPalavra;
            while (j < n && completo.at(j) == QLatin1Char(' ')) ++j;
            qsizetype k = j;
            while (k < n && completo.at(k) != QLatin1Char(' ')) ++k;
            const QString tentativa = completo.mid(i, k - i);
            if (LarguraMm(tentativa, fonte) <= larguraMm) {
                linha = tentativa;
                fimPalavra = k;
                continue;
            }
            if (linha.isEmpty()) {
                // A word wider than the line: as many characters as fit.
                qsizetype c = i + 1;
                while (c < k && LarguraMm(completo.mid(i, c - i + 1), fonte) <= larguraMm) ++c;
                linha = completo.mid(i, c - i);
                fimPalavra = c;
            }
            break;
        }
        linhas << linha;
        i = fimPalavra;
    }
    while (linhas.size() < 2) linhas << QString();
    const QString filler = repete(QStringLiteral(" *"), 80);
    return {linhas[0] + filler, linhas[1] + filler};
}

}  // namespace promissoria
