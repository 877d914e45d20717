// KARVO_FIN.PKG_TITULO_RECEBER's amounts of a title, KARVO_FIN.VALOR_TITULO_LUCRO_PERDA
// and KARVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO. Until the receivables keep
// their receipts a title's VALOR_RECEBIDO is what was received on it, and a
// title settled by the type 'N' was cancelled rather than received.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

QVariant numeroDe(Session& s, const QString& sql, const QVariant& titulo, const Params& extra = {}) {
    Params p{{QStringLiteral("TITULO"), packages::numberArg(titulo)}};
    p.insert(p.end(), extra.begin(), extra.end());
    const QVariant v = s.scalar(sql, p);
    return v.isNull() ? QVariant(0) : v;
}

// VALOR_ATUALIZADO(titulo): the open value less ABATIMENTO, never below 0,
// plus, when the title is open and past its due date, the fine VALOR x MULTA
// / 100 and MORA_DIARIA for every day late; rounded to 2 places.
QVariant valorAtualizado(CallContext& c) {
    return numeroDe(c.session,
                    QStringLiteral(
                        "SELECT ROUND(GREATEST(NVL(VALOR, 0) - NVL(VALOR_RECEBIDO, 0) - NVL(ABATIMENTO, 0), 0) + "
                        "       CASE WHEN DATA_BAIXA IS NULL AND TRUNC(SYSDATE) > TRUNC(DATA_VENCIMENTO) "
                        "            THEN NVL(VALOR, 0) * NVL(MULTA, 0) / 100 + "
                        "                 NVL(MORA_DIARIA, 0) * (TRUNC(SYSDATE) - TRUNC(DATA_VENCIMENTO)) "
                        "            ELSE 0 END, 2) "
                        "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                    c.arg(0));
}

// VALOR_LIQUIDADO(titulo[, data[, indice]]): what was received on the title,
// 0 when it was cancelled; the date and the index change nothing while no
// receipt carries them.
QVariant valorLiquidado(CallContext& c) {
    return numeroDe(c.session,
                    QStringLiteral("SELECT CASE WHEN CODIGO_TIPO_BAIXA = 'N' THEN 0 ELSE NVL(VALOR_RECEBIDO, 0) END "
                                   "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                    c.arg(0));
}

// VALOR_CANCELADO(titulo): what a settlement of type 'N' took off the title.
QVariant valorCancelado(CallContext& c) {
    return numeroDe(c.session,
                    QStringLiteral("SELECT CASE WHEN CODIGO_TIPO_BAIXA = 'N' THEN NVL(VALOR_RECEBIDO, 0) ELSE 0 END "
                                   "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                    c.arg(0));
}

// VALOR_TITULO_LUCRO_PERDA(titulo, data): the open value of the title in its
// profit-and-loss index at the day, rounded to 2 places.
QVariant valorTituloLucroPerda(CallContext& c) {
    return numeroDe(c.session,
                    QStringLiteral("SELECT ROUND(GREATEST(NVL(VALOR, 0) - NVL(VALOR_RECEBIDO, 0), 0) * "
                                   "       NVL(KARVO_FIN.VALOR_INDICE(CODIGO_INDICE_LUCRO_PERDA, :DIA), 1), 2) "
                                   "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                    c.arg(0), {{QStringLiteral("DIA"), c.arg(1)}});
}

// VENCIMENTO_PRORROGADO(empresa, data): a due date that falls on no working
// day of the company moves to the next one (DIA_UTIL's rule).
QVariant vencimentoProrrogado(CallContext& c) {
    if (c.arg(1).isNull()) return {};
    return c.session.scalar(QStringLiteral("SELECT KARVO_FIN.PKG_FINANCEIRO.DIA_UTIL(:E, :D) FROM DUAL"),
                            {{QStringLiteral("E"), packages::numberArg(c.arg(0))}, {QStringLiteral("D"), c.arg(1)}});
}

const Registrar registrar{
    {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO"), true, 1, 1, {}, valorAtualizado},
    {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO"), true, 1, 3, {}, valorLiquidado},
    {QStringLiteral("KARVO_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO"), true, 1, 1, {}, valorCancelado},
    {QStringLiteral("KARVO_FIN.VALOR_TITULO_LUCRO_PERDA"), true, 2, 2, {}, valorTituloLucroPerda},
    {QStringLiteral("KARVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO"), true, 2, 2, {}, vencimentoProrrogado},
};

}  // namespace
}  // namespace hostdb
