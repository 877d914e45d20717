/*
 * Builds and runs an UPDATE of a single row that writes selected columns and refuses to overwrite
 * a value changed since it was read. addChange turns a changed field into an assignment with its
 * old value; updateRow joins the assignments, adds a check for each marked one to the condition
 * and judges the result by the number of rows.
 */
#include "data/row_update.h"

#include "data/dataset.h"
#include "data/fields.h"
#include "data/format.h"
#include "data/types.h"
#include "rows.h"

#include <QStringList>

namespace data {

bool addChange(std::vector<ColumnWrite>& writes, hostdb::Params& params, const QString& column, const TField* field,
               bool aliased) {
    const QVariant value = field->Value();
    const QVariant old = field->OldValue();
    // An unchanged field adds neither an assignment nor a parameter, so callers can pass every
    // field.
    if (sameValue(value, old)) return false;
    const QString name = QStringLiteral("P%1").arg(params.size() + 1);
    params.emplace_back(name, value);
    // A row the cache holds as inserted was never read: nothing to check.
    const bool check = field->DataSet() && field->DataSet()->UpdateStatus() != usInserted &&
                       field->DataSet()->fieldIsTableColumn(field) &&
                       (aliased || field->FieldName().compare(column, Qt::CaseInsensitive) == 0);
    writes.push_back({column, column + QStringLiteral(" = :") + name, check, old});
    return true;
}

QString changedMeanwhile(const QStringList& columns) {
    const QString which = columns.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(columns.join(QStringLiteral(", ")));
    return QString::fromUtf8("O registro foi alterado ou excluído por outro usuário depois de lido%1. "
                             "Nada foi gravado: abra o registro de novo para ver os dados atuais e refaça a alteração.")
        .arg(which);
}

// Returns false when there is nothing to write and true when exactly one row was written; every
// other outcome throws.
bool updateRow(hostdb::Session& session, const QString& head, const std::vector<ColumnWrite>& writes,
               const QString& condition, hostdb::Params params, const QObject* component, bool conditionHoldsOldValues) {
    if (writes.empty()) return false;
    QStringList sets, checks, checked;
    for (const ColumnWrite& w : writes) {
        sets << w.assignment;
        if (!w.check) continue;
        checked << w.column;
        // As read, or already what this save writes (this session's own
        // statement, or another that wrote the same): nothing is lost.
        QString held;
        if (isNullValue(w.old)) {
            held = w.column + QStringLiteral(" IS NULL");
        } else {
            const QString name = QStringLiteral("KARVO_OLD_%1").arg(checks.size() + 1);
            params.emplace_back(name, w.old);
            held = w.column + QStringLiteral(" = :") + name;
        }
        // The text after the first equals sign, which may be an expression and not just a
        // parameter.
        const QString value = w.assignment.mid(w.assignment.indexOf(QLatin1Char('=')) + 1).trimmed();
        // With NAME read as A and written as B, the row passes if it holds A or B, or if both it
        // and the new value are null. The three texts are inserted in one pass, so a percent sign
        // in one is not replaced again.
        checks << QStringLiteral("(%1 OR %2 = (%3) OR (%2 IS NULL AND (%3) IS NULL))").arg(held, w.column, value);
    }
    QString sql = head + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    QStringList where;
    // The condition may end in a line comment: its own line, closed on the next.
    if (!condition.trimmed().isEmpty()) where << QStringLiteral("(") + condition + QStringLiteral("\n)");
    where << checks;
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    const int rows = session.execute(sql, params);
    if (rows == 1) return true;
    // No row despite a comparison with old values is reported as a change by someone else. No row
    // without one, or several rows, is a plain failure.
    if (rows == 0 && (conditionHoldsOldValues || !checked.isEmpty())) throw EDatabaseError(changedMeanwhile(checked));
    DatabaseError(QStringLiteral("Update failed"), component);
}

}  // namespace data
