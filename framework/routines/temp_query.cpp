/*
 * Prepares a query without opening it; callers bind parameters first, then open it.
 */
#include "framework/routines/temp_query.h"

namespace routines {

std::unique_ptr<TQuery> consulta(const QStringList& sql) {
    auto q = std::make_unique<TQuery>();
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL() = sql;
    return q;
}

}  // namespace routines
