#pragma once
// The words of a currency index, as KARVO.EXTENSO and KARVO.EXTENSO_ESPANHOL
// read them.

#include "packages/karvo/extenso.h"

#include "hostdb/hostdb.h"

namespace hostdb::packages::karvo {

inline double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The words of the index, those given as defaults where the row has none.
inline Moeda moedaDoIndice(Session& s, const QVariant& indice, const Moeda& padrao) {
    Moeda m = padrao;
    auto r = s.prepare(
        "SELECT MOEDA_SINGULAR, MOEDA_PLURAL, CENTAVO_SINGULAR, CENTAVO_PLURAL FROM KARVO_FIN.INDICE\n"
        " WHERE CODIGO_INDICE = :I");
    r->bind("I", indice.isNull() ? QVariant(1) : indice);
    r->execute();
    if (r->next()) {
        auto usa = [&](int col, QString& destino) {
            const QString t = r->value(col).toString().trimmed();
            if (!t.isEmpty()) destino = t;
        };
        usa(0, m.singular);
        usa(1, m.plural);
        usa(2, m.centavoSingular);
        usa(3, m.centavoPlural);
    }
    return m;
}

}  // namespace hostdb::packages::karvo
