/*
 * Turns numbers into text for editing or display, and typed text back into numbers.
 */
#include "ui/number.h"

#include "data/format.h"
#include "data/messages.h"

#include <QLocale>

#include <stdexcept>

namespace ui {

namespace {
const QLocale& brazil() {
    static const QLocale l = [] {
        QLocale loc(QLocale::Portuguese, QLocale::Brazil);
        loc.setNumberOptions(QLocale::DefaultNumberOptions);
        return loc;
    }();
    return l;
}
}  // namespace

// Has no thousands separator: 1234.5 with 2 decimals gives "1234,50", where displayNumber()
// without a format gives "1.234,50".
QString editNumber(double value, int decimals) {
    QString t = QString::number(value, 'f', decimals);
    t.replace('.', ',');
    return t;
}

QString displayNumber(double value, const QString& displayFormat, int decimals) {
    if (!displayFormat.isEmpty()) return FormatFloat(displayFormat, value);
    return brazil().toString(value, 'f', decimals);
}

// Blank text means no value and gives an invalid QVariant, not 0. Text that is not a number
// throws.
QVariant parseNumber(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    double v = 0;
    if (!data::tryStrToFloat(text, v))
        throw std::runtime_error(data::conversionMessage(data::Conversao::Numero, text.trimmed()).toStdString());
    return v;
}

}  // namespace ui
