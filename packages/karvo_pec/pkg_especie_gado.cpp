// KARVO_PEC.PKG_ESPECIE_GADO: texts of the species of a slaughter lot.
#include "package_args.h"
#include "registro.h"

#include <QStringList>

namespace hostdb {
namespace {

// ESPECIE_GADO(order, ranch, lot): the descriptions of the note species of
// the lot's price rows, distinct, in the order of their ids, separated by
// " / "; empty for a lot without prices. The lot belongs to one order and
// its prices to no ranch, so the first two arguments only name it.
QVariant especieGado(CallContext& ctx) {
    const QVariant lote = packages::numberArg(ctx.arg(2));
    if (lote.isNull()) return QVariant();
    auto st = ctx.session.prepare(QStringLiteral(
        "SELECT DISTINCT E.ID_ESPECIE_GADO, E.DESCRICAO FROM KARVO_PEC.LOTE_ABATE_PRECO P, KARVO_PEC.ESPECIE_GADO E "
        "WHERE P.ID_LOTE_ABATE = :LOTE AND E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO_NOTA ORDER BY E.ID_ESPECIE_GADO"));
    st->bind(QStringLiteral("LOTE"), lote);
    st->execute();
    QStringList nomes;
    while (st->next()) nomes << st->value(1).toString();
    if (nomes.isEmpty()) return QVariant();
    return nomes.join(QStringLiteral(" / "));
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgTiposGado() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO"), true, 3, 3, {}, especieGado},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
