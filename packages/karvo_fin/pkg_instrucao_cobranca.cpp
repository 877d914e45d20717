// KARVO_FIN.PKG_INSTRUCAO_COBRANCA: the collection-instruction types a user
// may give to receivable titles.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// PERMISSAO_USUARIO(code): 1 when the type is granted to the session's user.
QVariant permissaoUsuario(CallContext& c) {
    const QVariant n = c.session.scalar(
        QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_COBRANCA_USUARIO "
                       "WHERE CODIGO_INSTRUCAO_COBRANCA = :K AND USUARIO = :U"),
        {{QStringLiteral("K"), numberArg(c.arg(0))}, {QStringLiteral("U"), c.session.user().trimmed().toUpper()}});
    return n.toInt() > 0 ? 1 : 0;
}

}  // namespace

namespace packages::karvo_fin {

void registraPkgInstrucaoCobranca() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO"), true, 1, 1, {}, permissaoUsuario},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
