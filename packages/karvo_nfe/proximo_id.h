#pragma once
// The next value of a sequence that no row of the table holds yet: rows
// written with fixed ids are passed over.

#include "hostdb/hostdb.h"

namespace hostdb::packages::karvo_nfe {

inline QVariant proximoIdLivre(Session& s, const QString& sequencia, const QString& tabela, const QString& coluna) {
    for (;;) {
        const QVariant id = s.scalar(QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(sequencia));
        if (s.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :I").arg(tabela, coluna), {{QStringLiteral("I"), id}})
                .isNull())
            return id;
    }
}

}  // namespace hostdb::packages::karvo_nfe
