// KARVO_FIN.VALOR_INDICE: the value of an index on a day.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

#include <QDate>
#include <QDateTime>

namespace hostdb {
namespace {

using packages::numberArg;

// VALOR_INDICE(index, day): the index's latest value on or before the day;
// 1 when the index has none (or no index is given); always a real number, so
// a column of rates is one whatever its first row holds.
QVariant valorIndice(CallContext& c) {
    const QVariant indice = numberArg(c.arg(0));
    if (indice.isNull()) return 1.0;
    QVariant dia = c.arg(1);
    if (dia.isNull()) dia = QDateTime(QDate(9999, 12, 31), QTime(0, 0));
    const QVariant v = c.session.scalar(
        QStringLiteral("SELECT VALOR FROM KARVO_FIN.VALOR_INDICE WHERE CODIGO_INDICE = :i AND DATA = "
                       "(SELECT MAX(DATA) FROM KARVO_FIN.VALOR_INDICE WHERE CODIGO_INDICE = :i "
                       "AND DATA <= :d)"),
        {{QStringLiteral("i"), indice}, {QStringLiteral("d"), dia}});
    return v.isNull() ? QVariant(1.0) : QVariant(v.toDouble());
}

}  // namespace

namespace packages::karvo_fin {

void registraValorIndice() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.VALOR_INDICE"), true, 1, 2, {}, valorIndice},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
