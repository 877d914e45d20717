/*
 * Turns database values into the text the records carry. valor, taxa and quantidade go through
 * casas, which rounds and prints a fixed number of decimals. A missing value becomes one blank,
 * not an empty text, so callers trim a column before testing whether it is empty.
 */
#include "edoc/nfe/records/linha_nfe.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace nfe::fmt {

namespace {
bool vazio(const QVariant& v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()); }

// Half away from zero on the decimal value, as the database rounds.
double arredonda(double x, int decimais) {
    // The 1e-7 lifts products that binary arithmetic leaves just under a half: 1.005 * 100 is held
    // as 100.49999..., which would round to 100; with the addition it gives 101, so 1.01. The sign
    // is put back last, so -1.005 gives -1.01.
    const double f = std::pow(10.0, decimais);
    const double y = std::round(std::fabs(x) * f + 1e-7) / f;
    return std::copysign(y, x);
}
}  // namespace

QString branco(const QVariant& v) {
    if (vazio(v)) return QStringLiteral(" ");
    return v.toString();
}

QString casas(const QVariant& v, int decimais) {
    if (vazio(v)) return QStringLiteral(" ");
    bool ok = false;
    // Only a decimal point is understood, so "1,5" fails and becomes a blank, not zero.
    const double d = v.toString().toDouble(&ok);
    if (!ok) return QStringLiteral(" ");
    // Formatted in the C locale: a point whatever the session's numeric characters.
    return QString::number(arredonda(d, decimais), 'f', decimais);
}

QString valor(const QVariant& v) { return casas(v, 2); }
QString quantidade(const QVariant& v) { return casas(v, 4); }
QString taxa(const QVariant& v) { return casas(v, 2); }

QString inteiro(const QVariant& v) {
    if (vazio(v)) return QStringLiteral(" ");
    // Cuts toward zero, 7.9 to 7 and -7.9 to -7. Text that is no number gives 0 here, where casas
    // gives a blank.
    return QString::number(qlonglong(std::trunc(v.toString().toDouble())));
}

QString data(const QVariant& v) {
    if (vazio(v)) return QStringLiteral(" ");
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral(" ");
}

QString digitos(const QString& t) {
    QString out;
    for (QChar c : t)
        if (c.isDigit()) out += c;
    return out;
}

QString telefone(const QVariant& v) {
    const QString d = digitos(v.toString());
    if (d.isEmpty()) return QStringLiteral(" ");
    return d.size() >= 11 ? d.mid(1, 10) : d;
}

QString cep(const QVariant& v) {
    const QString t = v.toString().remove(QLatin1Char('-')).trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

QString placa(const QVariant& v) {
    QString t = v.toString();
    t.remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

QString semQuebras(const QString& t) {
    QString out = t;
    return out.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

QString moeda(const QVariant& v) {
    // A null reads as 0 and prints "0,00"; 1234.5 prints "1.234,50".
    const double d = arredonda(v.toDouble(), 2);
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, 'f', 2);
}

bool positivo(const QVariant& v) { return !vazio(v) && v.toDouble() > 0; }

}  // namespace nfe::fmt
