// KARVO.PKG_RPL: the replication mode of the connection. While it is on, the
// connection's changes are not replicated; the flag lives in the session
// ("KARVO.PKG_RPL.REPLICATION_MODE", 1 on); over a database link the link's
// side has a mode of its own.
#include "registro.h"

namespace hostdb {
namespace {

const QString kModo = QStringLiteral("KARVO.PKG_RPL.REPLICATION_MODE");

QVariant liga(CallContext& c) {
    c.session.state().vars[c.over(kModo)] = 1;
    return {};
}

QVariant desliga(CallContext& c) {
    c.session.state().vars[c.over(kModo)] = 0;
    return {};
}

}  // namespace

namespace packages::karvo {

void registraPkgRpl() {
    const Routine rotinas[] = {
        {"KARVO.PKG_RPL.ENABLE_REPLICATION_MODE", false, 0, 0, {}, liga},
        {"KARVO.PKG_RPL.DISABLE_REPLICATION_MODE", false, 0, 0, {}, desliga},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
