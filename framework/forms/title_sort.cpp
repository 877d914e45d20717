/*
 * Sorts a query by one grid column by rewriting its SQL around marker comment lines. queryOf finds
 * the query from the column, and orderQueryByColumn passes its lines through orderByColumn and
 * opens the result. orderByColumnWrapped works on plain text and leaves the opening to its caller.
 */
#include "framework/forms/title_sort.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/enter.h>

namespace fw {

QString quotedField(const QString& field) {
    QString inner = field;
    inner.replace('"', QStringLiteral("\"\""));
    return '"' + inner + '"';
}

QStringList orderByColumn(QStringList sql, const QString& field, WhereRule rule, const QString& suffix) {
    int last = -1;
    for (int i = 0; i < sql.size(); ++i)
        if (sql[i].contains(kOrderByMarker)) last = i;
    const bool cut = last > 0;
    if (cut) sql.erase(sql.begin() + last, sql.end());
    // With the lines SELECT, WHERE marker, ORDER BY marker, ORDER BY, `last` is 2 and two lines
    // stay, so neither rule adds a second WHERE marker.
    const bool addWhere = rule == WhereRule::WhenNoOrderLine ? !cut : !sql.join('\n').contains(kWhereMarker);
    if (addWhere) sql << kWhereMarker;
    sql << kOrderByMarker << "ORDER BY " + quotedField(field) + suffix;
    return sql;
}

QString orderByColumnWrapped(const QString& sqlText, const QString& field, bool toggle) {
    const QString q = quotedField(field);
    QString direction;
    // The text itself holds the state: the first click finds no direction comment for this field
    // and gives ASC, the second finds ASC and gives DESC, the third gives ASC again.
    if (toggle)
        direction = sqlText.contains("ORDER BY " + q + " ASC /* ORDER ASC */")
                        ? QStringLiteral(" DESC /* ORDER DESC */")
                        : QStringLiteral(" ASC /* ORDER ASC */");
    const int marker = sqlText.indexOf(kOrderByMarker);
    QString head = marker >= 0 ? sqlText.left(marker) : "SELECT * FROM (" + sqlText + ") X";
    if (!head.isEmpty() && !head.endsWith('\n')) head += '\n';
    return head + kOrderByMarker + '\n' + "ORDER BY " + q + direction + '\n';
}

TQuery* queryOf(TColumn* column) {
    if (!column) return nullptr;
    if (TField* f = column->Field()) return qobject_cast<TQuery*>(f->DataSet());
    return column->Grid() ? qobject_cast<TQuery*>(column->Grid()->DataSet()) : nullptr;
}

void orderQueryByColumn(TQuery* query, const QString& field, WhereRule rule, const QString& suffix) {
    if (!query) return;
    ui::Hourglass hourglass;
    query->SQL() = orderByColumn(query->SQL(), field, rule, suffix);
    query->Open();
}

}  // namespace fw
