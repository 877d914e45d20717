// KARVO_NFE.PKG_NOTA_FISCAL: the electronic note's writes.
#include "package_args.h"
#include "registro.h"

#include <hostdb/clock.h>

namespace hostdb {
namespace {

// SETARFORMAEMISSAO(p_id_nota, p_forma_emissao, p_justificativa): the note's
// FORMA_EMISSAO. A contingency mode (anything but 1) also records the reason
// and the time it was chosen; mode 1 clears both. An unknown note raises
// ORA-20001. The caller's block commits.
QVariant setarFormaEmissao(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    const QVariant forma = packages::numberArg(c.arg(1));
    const bool normal = !forma.isNull() && forma.toInt() == 1;
    const QVariant justificativa = normal ? QVariant() : c.arg(2);
    const QVariant data = normal ? QVariant() : QVariant(hostdb::clock::now());
    if (c.session.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET FORMA_EMISSAO = :F, "
                                         "       JUSTIFICATIVA_CONTINGENCIA = :J, DATA_CONTINGENCIA = :D "
                                         " WHERE ID_NOTA_FISCAL = :N"),
                          {{QStringLiteral("F"), forma},
                           {QStringLiteral("J"), justificativa},
                           {QStringLiteral("D"), data},
                           {QStringLiteral("N"), nota}}) == 0)
        raiseApplicationError(20001,
                              QStringLiteral("SETARFORMAEMISSAO: nota fiscal %1 não existe").arg(c.arg(0).toString()));
    return {};
}

}  // namespace

namespace packages::karvo_nfe {

void registraPkgNotaFiscal() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_NFE.PKG_NOTA_FISCAL.SETARFORMAEMISSAO"), false, 3, 3, {}, setarFormaEmissao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_nfe
}  // namespace hostdb
