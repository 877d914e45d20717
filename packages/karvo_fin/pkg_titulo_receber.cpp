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
    const QString p = inteira ? QString::number(n).rightJustified(formato.size(), '0') : parcela.toString().trimmed();
    return numero + separador + p;
}

// VALOR_RECEBIDO_NOMINAL(titulo): the nominal value received on a receivable
// title, its VALOR_RECEBIDO until the receivables keep their receipts; 0 for
// an unknown title.
QVariant valorRecebidoNominal(CallContext& c) {
    const QVariant v = c.session.scalar(
        "SELECT NVL(VALOR_RECEBIDO, 0) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
        {{"TITULO", c.arg(0)}});
    return v.isNull() ? QVariant(0) : v;
}

// VALOR_ABERTO(titulo[, data]): the value of a receivable title less what was
// received on it, never below 0; the date is accepted for the callers and
// changes nothing while no receipt carries a date.
QVariant valorAberto(CallContext& c) {
    const QVariant v = c.session.scalar(
        "SELECT GREATEST(NVL(VALOR, 0) - NVL(VALOR_RECEBIDO, 0), 0) FROM KARVO_FIN.TITULO_RECEBER "
        " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
        {{"TITULO", c.arg(0)}});
    return v.isNull() ? QVariant(0) : v;
}

const Registrar registrar{
    {"KARVO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_NOMINAL", true, 1, 1, {}, valorRecebidoNominal},
    {"KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", true, 1, 2, {}, valorAberto},
    {"KARVO_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", true, 5, 5, {}, formataNumeroTituloReceber},
};

}  // namespace
}  // namespace hostdb
