// KARVO_FIN.PKG_TITULO_RECEBER: receivable titles.
#include "hostdb/routines.h"

namespace hostdb {
namespace {

// FORMATANUMEROTITULORECEBER(empresa, numero, parcela, separador, formato):
// the trimmed number, the separator ("/" when empty) and the instalment
// written with at least as many digits as the format has characters ("00"
// when empty). A Null or empty instalment gives the number alone.
QVariant formataNumeroTituloReceber(CallContext& c) {
    const QString numero = c.arg(1).toString().trimmed();
    const QVariant parcela = c.arg(2);
    if (parcela.isNull() || parcela.toString().trimmed().isEmpty()) return numero;
    QString separador = c.arg(3).toString();
    if (separador.isEmpty()) separador = "/";
    QString formato = c.arg(4).toString();
    if (formato.isEmpty()) formato = "00";
    bool inteira = false;
    const qlonglong n = parcela.toString().trimmed().toLongLong(&inteira);
    const QString p = inteira ? QString::number(n).rightJustified(formato.size(), '0')
                              : parcela.toString().trimmed();
    return numero + separador + p;
}

const Registrar registrar{
    {"KARVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", true, 5, 5, {},
     formataNumeroTituloReceber},
};

}  // namespace
}  // namespace hostdb
