/*
 * These readers wrap a lookup function by column name and turn what it returns into text, a number
 * or a date, testing for Null before any conversion. DeMapa folds the keys to upper case and keeps
 * the map inside the lookup; CopiaDe feeds it the current row of a query.
 */
#include "receivables/slips/registro_boleto.h"

#include <data/data.h>
#include <data/format.h>

namespace receivables::slips {

Registro Registro::DeMapa(const QVariantMap& valores) {
    QVariantMap m;
    for (auto it = valores.begin(); it != valores.end(); ++it) m.insert(it.key().toUpper(), it.value());
    // The map is captured by value, so the record outlives its source; both sides are upper-cased,
    // so "valor" finds a column stored as "Valor".
    return Registro([m](const QString& c) { return m.value(c.toUpper()); });
}

Registro Registro::CopiaDe(const TQuery* q) {
    QVariantMap m;
    if (q->Active() && !q->IsEmpty())
        for (int i = 0; i < q->FieldCount(); ++i) m.insert(q->Fields(i)->FieldName(), q->Fields(i)->Value());
    return DeMapa(m);
}

bool Registro::nulo(const QString& coluna) const { return data::isNullValue((*this)[coluna]); }

QString Registro::texto(const QString& coluna) const {
    const QVariant v = (*this)[coluna];
    if (data::isNullValue(v)) return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return data::floatToStr(v.toDouble());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return data::dateTimeToStr(v.toDateTime());
    default:
        return data::variantToString(v);
    }
}

double Registro::numero(const QString& coluna) const {
    const QVariant v = (*this)[coluna];
    return data::isNullValue(v) ? 0.0 : data::variantToFloat(v);
}

QDateTime Registro::dataHora(const QString& coluna) const {
    const QVariant v = (*this)[coluna];
    return data::isNullValue(v) ? QDateTime() : data::variantToDateTime(v);
}

}  // namespace receivables::slips
