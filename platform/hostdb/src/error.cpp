/*
 * Builds the exception text as ORA- plus the code zero-padded to five digits: 942 gives ORA-00942.
 */
#include "hostdb/hostdb.h"

namespace hostdb {

Error::Error(int code, const QString& text)
    : std::runtime_error(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text).toStdString()),
      code_(code),
      text_(text) {}

QString Error::message() const { return QString::fromStdString(what()); }

}  // namespace hostdb
