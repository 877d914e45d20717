#pragma once
// One row of the data a slip is filled from (the title's row of the slip
// selection, the company, the agency, the parameters), read by column name
// in any case. A missing column reads as Null.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class TQuery;

namespace receivables::slips {

class Registro {
public:
    using Leitor = std::function<QVariant(const QString&)>;
    Registro() = default;
    explicit Registro(Leitor leitor) : leitor_(std::move(leitor)) {}
    static Registro DeMapa(const QVariantMap& valores);
    // A copy of the query's current row, which stays when the query moves or
    // closes; no columns when it is closed or empty.
    static Registro CopiaDe(const TQuery* query);

    QVariant operator[](const QString& coluna) const { return leitor_ ? leitor_(coluna) : QVariant(); }
    bool nulo(const QString& coluna) const;
    QString texto(const QString& coluna) const;  // as the field shows it: numbers in their shortest form
    double numero(const QString& coluna) const;  // Null as 0
    QDateTime dataHora(const QString& coluna) const;

private:
    Leitor leitor_;
};

}  // namespace receivables::slips
