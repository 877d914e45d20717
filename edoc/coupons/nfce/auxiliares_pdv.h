#pragma once
// Small helpers the coupon operations' sources share (not for other folders).

#include <hostdb/hostdb.h>

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <stdexcept>

namespace edoc::pdv::aux {

inline const QString kTraco = QStringLiteral("----------------------------------------");

// A coupon's or terminal's key as the statements bind it.
inline QVariant chave(double v) { return QVariant(qlonglong(v)); }

inline QString texto(const std::exception& e) { return QString::fromUtf8(e.what()); }

[[noreturn]] inline void falha(const QString& t) { throw std::runtime_error(t.toStdString()); }

inline QString codifica(const QString& t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); }

// The first row of a query by upper-case column name; empty without a row.
inline QVariantMap primeiraLinha(hostdb::Session& s, const QString& sql, const hostdb::Params& params) {
    auto st = s.prepare(sql);
    for (const auto& [n, v] : params) st->bind(n, v);
    st->execute();
    QVariantMap linha;
    if (!st->next()) return linha;
    for (int i = 0; i < st->columnCount(); ++i) linha.insert(st->column(i).name.toUpper(), st->value(i));
    return linha;
}

}  // namespace edoc::pdv::aux
