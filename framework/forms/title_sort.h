#pragma once
// Ordering a query by a clicked column title: the SQL rewrites of the base
// forms, on the lines of the query's text.

#include <QString>
#include <QStringList>

class TColumn;
class TQuery;

namespace fw {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// A field name in double quotes, inner quotes doubled.
QString quotedField(const QString& field);

// When a WHERE marker line is added before the new ordering.
enum class WhereRule {
    WhenTextHasNone,  // lists: the text holds no WHERE marker anywhere
    WhenNoOrderLine,  // editors and consult forms: no ORDER BY marker line was cut
};

// Cuts the text at its last ORDER BY marker line (when that is not the first
// line), adds the WHERE marker by the rule, then the ORDER BY marker and
// "ORDER BY" the quoted field followed by `suffix` (" ASC", " DESC" or empty).
QStringList orderByColumn(QStringList sql, const QString& field, WhereRule rule, const QString& suffix = {});

// The older ordering: the text before the ORDER BY marker (or the whole text
// wrapped as a derived table "X" when it has none), then the marker and
// "ORDER BY" the quoted field; with `toggle` the direction alternates
// ascending, descending by the direction comment the last click left.
QString orderByColumnWrapped(const QString& sqlText, const QString& field, bool toggle);

// The query behind a grid column (its field's dataset, or the grid's), or null.
TQuery* queryOf(TColumn* column);

// Rewrites a query's text by orderByColumn and opens it, with the hourglass.
void orderQueryByColumn(TQuery* query, const QString& field, WhereRule rule, const QString& suffix = {});

}  // namespace fw
