#pragma once
// The rows of a payable title's cost split (KARVO_FIN.CUSTO_TITULO_PAGAR) as
// the routines that make them write them, values in cents.
#include "hostdb/hostdb.h"

#include <QVariant>

#include <cmath>

namespace hostdb::packages {

inline qint64 centavos(const QVariant& v) { return std::llround(v.toDouble() * 100.0); }
inline QVariant reais(qint64 c) { return QVariant(double(c) / 100.0); }

inline void insereCusto(Session& s, const QVariant& titulo, const QVariant& empenho, const QVariant& objeto,
                        qint64 valor) {
    s.execute(
        QStringLiteral("INSERT INTO KARVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, "
                       "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) "
                       "VALUES (KARVO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, :E, :O, :V)"),
        {{QStringLiteral("T"), titulo},
         {QStringLiteral("E"), empenho},
         {QStringLiteral("O"), objeto},
         {QStringLiteral("V"), reais(valor)}});
}

}  // namespace hostdb::packages
