// The rules of KARVO_PDV.FORMAT_VALOR_NFCE and KARVO_PDV.FORMAT_DATE_NFCE.
#include "packages/karvo_pdv/valores_nfce.h"

#include <QRegularExpression>

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace karvo_pdv {

namespace {

// The decimal digits of the value as the database would hold them: 15
// significant digits, so that 2.675 stays 2.675 and not 2.67499...
QString decimal(double v) {
    // The sign is dropped here and put back by formatValorNfce, so rounding works on the
    // magnitude.
    QString t = QString::number(std::fabs(v), 'g', 15);
    // Very small or large values come in exponent form, which cannot be split at the point: 1e-05
    // is rewritten as 0.000010000000.
    if (t.contains(u'e')) t = QString::number(std::fabs(v), 'f', 12);
    return t;
}

}  // namespace

QString formatValorNfce(double valor, int casas) {
    casas = std::clamp(casas, 0, 10);
    const bool negativo = valor < 0;
    QString t = decimal(valor);
    QString inteiro = t.section(u'.', 0, 0);
    QString fracao = t.section(u'.', 1);
    if (fracao.size() > casas) {
        // The first dropped digit alone decides: 2.675 with two places drops the 5, so 67 becomes
        // 68.
        const bool sobe = fracao.at(casas) >= u'5';
        fracao.truncate(casas);
        if (sobe) {
            // Carries through the kept digits into the whole part.
            QString digitos = inteiro + fracao;
            int i = digitos.size() - 1;
            while (i >= 0 && digitos.at(i) == u'9') digitos[i--] = u'0';
            // Every digit was a nine: 9.995 with two places goes from 999 to 000 to 1000, split
            // below into 10 and 00.
            if (i < 0) digitos.prepend(u'1');
            else digitos[i] = QChar(digitos.at(i).unicode() + 1);
            inteiro = digitos.left(digitos.size() - casas);
            fracao = digitos.right(casas);
        }
    }
    // The digits arrive without trailing zeros, so 1.5 is padded to 1.50.
    fracao = fracao.leftJustified(casas, u'0');
    if (inteiro.isEmpty()) inteiro = QStringLiteral("0");
    // Tested after rounding, so -0.004 with two places gives 0.00 without a minus.
    const bool zero = !(inteiro + fracao).contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negativo && !zero ? QStringLiteral("-") : QString()) + inteiro +
           (casas > 0 ? u'.' + fracao : QString());
}

QVariant FORMAT_VALOR_NFCE(const QVariant& valor, int casas) {
    if (valor.isNull()) return {};
    bool ok = false;
    // Text must use a decimal point whatever the locale; "12,5" fails to parse and gives Null.
    const double v = valor.typeId() == QMetaType::QString ? valor.toString().trimmed().toDouble(&ok) : valor.toDouble(&ok);
    if (!ok) return {};
    return formatValorNfce(v, casas);
}

QVariant FORMAT_DATE_NFCE(const QVariant& data) {
    if (data.isNull()) return {};
    QDateTime d = data.toDateTime();
    if (!d.isValid()) return {};
    // Minutes from UTC at that date, so daylight saving time is counted.
    const int deslocamento = QTimeZone::systemTimeZone().offsetFromUtc(d) / 60;
    // Taken before the division, as -30 minutes has zero whole hours and would lose its minus.
    const QString sinal = deslocamento < 0 ? QStringLiteral("-") : QStringLiteral("+");
    const int a = std::abs(deslocamento);
    return d.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + sinal +
           QStringLiteral("%1:%2").arg(a / 60, 2, 10, QChar(u'0')).arg(a % 60, 2, 10, QChar(u'0'));
}

}  // namespace karvo_pdv

