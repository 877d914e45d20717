// KARVO_FIN.COMPLEMENTO_TITULO: the number of an entry note's new payable title.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// COMPLEMENTO_TITULO(nota, complemento, numero_complemento, OUT numero): the
// note's number, "-" and the complement number when the note has one (not 0),
// the complement text, then the lowest counter from 1 (two digits) that no
// title of the note carries yet: "5010/01", "5010-2/03".
QVariant complementoTitulo(CallContext& c) {
    if (c.args.size() < 4) c.args.resize(4);
    const QVariant nota = packages::numberArg(c.arg(0));
    const QVariant numero = c.session.scalar(
        "SELECT NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota}});
    if (numero.isNull()) raiseApplicationError(20470, QStringLiteral("Nota de entrada não encontrada!"));
    QString base = QString::number(qlonglong(numero.toDouble()));
    const QVariant complementoNumero = packages::numberArg(c.arg(2));
    if (!complementoNumero.isNull() && complementoNumero.toDouble() != 0)
        base += QLatin1Char('-') + QString::number(qlonglong(complementoNumero.toDouble()));
    base += packages::textArg(c.arg(1)).trimmed();
    auto existe = c.session.prepare(
        "SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :T AND SEQUENCIAL_NOTA_ENTRADA = :N");
    for (int n = 1;; ++n) {
        const QString candidato = base + QString::number(n).rightJustified(2, QLatin1Char('0'));
        existe->bind("T", candidato);
        existe->bind("N", nota);
        existe->execute();
        const bool usado = existe->next() && existe->value(0).toInt() > 0;
        if (!usado) {
            c.args[3] = candidato;
            return {};
        }
    }
}

}  // namespace

namespace packages::karvo_fin {

void registraComplementoTitulo() {
    const Routine rotinas[] = {
        {"KARVO_FIN.COMPLEMENTO_TITULO",
         false,
         4,
         4,
         {ParamMode::In, ParamMode::In, ParamMode::In, ParamMode::Out},
         complementoTitulo},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
