// KARVO_VEN.PKG_ENTIDADE: what the screens read of an entity.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// TELEFONE_ENTIDADE(entity): its telephone, else its mobile; Null without either.
QVariant telefoneEntidade(CallContext& c) {
    return c.session.scalar(
        QStringLiteral("SELECT NVL(FONE, CELULAR) FROM KARVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :e"),
        {{QStringLiteral("e"), numberArg(c.arg(0))}});
}

}  // namespace

namespace packages::karvo_ven {

void registraPkgEntidade() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE"), true, 1, 1, {}, telefoneEntidade},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
