#include "ui/number.h"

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

QString editNumber(double value, int decimals) {
    QString t = QString::number(value, 'f', decimals);
    t.replace('.', ',');
    return t;
}

QString displayNumber(double value, const QString& displayFormat, int decimals) {
    if (!displayFormat.isEmpty()) {
        // The grouped fixed form for the usual "#,##0.00"-style formats.
        const int dot = displayFormat.indexOf('.');
        int d = 0;
        if (dot >= 0)
            for (int i = dot + 1; i < displayFormat.size() && (displayFormat[i] == '0' || displayFormat[i] == '#'); ++i) ++d;
        decimals = d;
        if (!displayFormat.contains(',')) return editNumber(value, decimals);
    }
    return brazil().toString(value, 'f', decimals);
}

QVariant parseNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return {};
    t.remove('.');
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) throw std::runtime_error(("'" + text.trimmed() + "' não é um valor numérico válido").toStdString());
    return v;
}

}  // namespace ui
