// KARVO_PDV.DATAVIGENCIANOTATECNICA: the date from which a technical note applies.
#include "package_args.h"
#include "registro.h"

#include <QDateTime>

namespace hostdb {
namespace {

// A date no note reaches: a note without a row is never in force.
const QDate kNunca(9999, 12, 31);

// DATAVIGENCIANOTATECNICA(note, company, model, version, environment): the
// start date of the most specific row of KARVO_PDV.NOTA_TECNICA_VIGENCIA for
// the note and version (a row's company, model and environment match when
// equal or empty); 31/12/9999 without a row.
QVariant dataVigenciaNotaTecnica(CallContext& ctx) {
    const QVariant data = ctx.session.scalar(
        QStringLiteral("SELECT DATA_VIGENCIA FROM KARVO_PDV.NOTA_TECNICA_VIGENCIA"
                       " WHERE CODIGO_NOTA = :NOTA AND VERSAO = :VERSAO"
                       " AND (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :EMPRESA)"
                       " AND (MODELO_DOCUMENTO IS NULL OR MODELO_DOCUMENTO = :MODELO)"
                       " AND (AMBIENTE IS NULL OR AMBIENTE = UPPER(:AMBIENTE))"
                       " ORDER BY CASE WHEN CODIGO_EMPRESA IS NULL THEN 0 ELSE 4 END"
                       " + CASE WHEN MODELO_DOCUMENTO IS NULL THEN 0 ELSE 2 END"
                       " + CASE WHEN AMBIENTE IS NULL THEN 0 ELSE 1 END DESC"),
        {{QStringLiteral("NOTA"), ctx.arg(0)},
         {QStringLiteral("EMPRESA"), packages::numberArg(ctx.arg(1))},
         {QStringLiteral("MODELO"), ctx.arg(2)},
         {QStringLiteral("VERSAO"), packages::numberArg(ctx.arg(3))},
         {QStringLiteral("AMBIENTE"), ctx.arg(4)}});
    if (data.isNull()) return QDateTime(kNunca, QTime(0, 0));
    return data;
}

}  // namespace

namespace packages::karvo_pdv {

void registraDataVigenciaNotaTecnica() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_PDV.DATAVIGENCIANOTATECNICA"), true, 5, 5, {}, dataVigenciaNotaTecnica},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pdv
}  // namespace hostdb
