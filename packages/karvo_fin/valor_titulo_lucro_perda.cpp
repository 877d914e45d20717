// KARVO_FIN.VALOR_TITULO_LUCRO_PERDA: a receivable title's open value in its
// profit-and-loss index.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// VALOR_TITULO_LUCRO_PERDA(titulo, data): the open value of the title in its
// profit-and-loss index at the day, rounded to 2 places; 0 for an unknown title.
QVariant valorTituloLucroPerda(CallContext& c) {
    const QVariant v = c.session.scalar(
        QStringLiteral("SELECT ROUND(GREATEST(NVL(VALOR, 0) - NVL(VALOR_RECEBIDO, 0), 0) * "
                       "       NVL(KARVO_FIN.VALOR_INDICE(CODIGO_INDICE_LUCRO_PERDA, :DIA), 1), 2) "
                       "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
        {{QStringLiteral("TITULO"), packages::numberArg(c.arg(0))}, {QStringLiteral("DIA"), c.arg(1)}});
    return v.isNull() ? QVariant(0) : v;
}

}  // namespace

namespace packages::karvo_fin {

void registraValorTituloLucroPerda() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.VALOR_TITULO_LUCRO_PERDA"), true, 2, 2, {}, valorTituloLucroPerda},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
