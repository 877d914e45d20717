#pragma once
// Argument conversions shared by the stored packages.

#include "hostdb/hostdb.h"

#include <QStringList>
#include <QVariant>

#include <cmath>
#include <memory>

namespace hostdb::packages {

// A numeric argument as Oracle converts it: Null stays Null, whole numbers
// become integers, text must hold a number (ORA-06502 otherwise).
inline QVariant numberArg(const QVariant& v) {
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) return {};
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw Error(6502, QStringLiteral("PL/SQL: numeric or value error: character to number conversion error"));
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) return QVariant(qlonglong(d));
    return QVariant(d);
}

// The first column of every row of a query, joined by `separador`; Null
// when there is no row.
inline QVariant joinColumn(Session& session, const QString& sql, const Params& params, const QString& separador) {
    auto st = session.prepare(sql);
    for (const auto& [name, value] : params) st->bind(name, value);
    st->execute();
    QStringList valores;
    while (st->next()) valores << st->value(0).toString();
    if (valores.isEmpty()) return {};
    return valores.join(separador);
}

// A text argument: Null and the empty string are Null (a null QString).
inline QString textArg(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Runs `body` on a connection of its own, in a transaction of its own that
// it commits: what it writes stays whatever the caller's transaction does.
template <class F>
void emTransacaoPropria(Session& chamador, F&& body) {
    const std::unique_ptr<Session> propria = chamador.openSibling();
    propria->begin();
    try {
        body(*propria);
        propria->commit();
    } catch (...) {
        propria->rollback();
        throw;
    }
}

}  // namespace hostdb::packages
