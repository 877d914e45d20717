// KARVO_FIN.PKG_OCORRENCIA_PAGAR: the occurrence kinds a user may record on
// payable titles.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// PERMISSAO_USUARIO(kind): 1 when the kind is granted to the session's user.
QVariant permissaoUsuario(CallContext& c) {
    const QVariant n = c.session.scalar(
        QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.OCORRENCIA_PAGAR_USUARIO WHERE ID_OCORRENCIA_PAGAR = :K "
                       "AND USUARIO = :U"),
        {{QStringLiteral("K"), numberArg(c.arg(0))}, {QStringLiteral("U"), c.session.user().trimmed().toUpper()}});
    return n.toInt() > 0 ? 1 : 0;
}

}  // namespace

namespace packages::karvo_fin {

void registraPkgOcorrenciaPagar() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO"), true, 1, 1, {}, permissaoUsuario},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
