// Date functions and Oracle date format models.
#include "oracle_functions.h"

#include <QDateTime>

namespace hostdb::dialect::ora {
namespace {

void sysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    const QDateTime now = QDateTime::currentDateTime();
    resultText(ctx, values::dateToText(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()))));
}

}  // namespace

QString formatDate(const Stamp& s, const QString& format) { return stampText(s) + format.left(0); }

void registerDateFunctions(sqlite3* db, SessionState* state) {
    define(db, state, "karvo_sysdate", 0, sysdate, true);
}

}  // namespace hostdb::dialect::ora
