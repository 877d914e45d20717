// KARVO_MAT.COMPOSICAO_VIRTUAL(codigo_material): 1 when the material's stock is
// that of its composition (its row of the table of the same name says so), else 0.
#include "registro.h"

namespace hostdb {
namespace {

QVariant composicaoVirtual(CallContext& c) {
    const QVariant v = c.session.scalar(
        QStringLiteral("SELECT NVL(MAX(COMPOSICAO_VIRTUAL), 0) FROM %1 WHERE CODIGO_MATERIAL = :MATERIAL")
            .arg(c.over(QStringLiteral("KARVO_MAT.COMPOSICAO_VIRTUAL"))),
        {{QStringLiteral("MATERIAL"), c.arg(0)}});
    return v.toInt() == 1 ? 1 : 0;
}

}  // namespace

namespace packages::karvo_mat {

void registraComposicaoVirtual() {
    const Routine rotinas[] = {
        {"KARVO_MAT.COMPOSICAO_VIRTUAL", true, 1, 1, {}, composicaoVirtual},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
