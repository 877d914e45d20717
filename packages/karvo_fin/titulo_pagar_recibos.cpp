// Stand-ins of the payables' history and receipts: the paid amount of a
// title, the texts of a payee's selected titles, the net value payable
// today, the orders of an entry note and the registration-number format.
#include "package_args.h"

#include "hostdb/clock.h"
#include "hostdb/routines.h"

#include <QDateTime>

namespace hostdb {
namespace {

// PKG_TITULO_PAGAR.VALOR_PAGO(titulo): payments (a reversing row counts
// negative) and invoice payments of the title. A reversed payment lives in
// the reversal records, where its two sides cancel out.
QVariant valorPago(CallContext& c) {
    const QVariant t = packages::numberArg(c.arg(0));
    const double pagos =
        c.session
            .scalar("SELECT NVL(SUM(CASE WHEN NVL(ESTORNO, 0) = 1 THEN -VALOR ELSE VALOR END), 0) "
                    "  FROM KARVO_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                    {{"T", t}})
            .toDouble() +
        c.session
            .scalar("SELECT NVL(SUM(VALOR), 0) FROM KARVO_FIN.PAGAMENTO_FATURA WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                    {{"T", t}})
            .toDouble();
    return std::round(pagos * 100.0) / 100.0;
}

// The selected titles (selection list key 0) of a payee, the supplier or the
// client the title has, in due-date order; with a date, only those paid that day.
QVariant concatena(CallContext& c, const QString& coluna) {
    const QVariant data = c.arg(1);
    QString sql = QStringLiteral(
                      "SELECT %1 FROM KARVO_FIN.TITULO_PAGAR T "
                      " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0) "
                      "   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :P ")
                      .arg(coluna);
    Params p{{"P", packages::numberArg(c.arg(0))}};
    if (!data.isNull() && !data.toString().isEmpty()) {
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM KARVO_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = "
            "T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = TRUNC(:D)) ");
        p.push_back({"D", data});
    }
    sql += QStringLiteral(" ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO");
    return packages::joinColumn(c.session, sql, p, QStringLiteral(", "));
}

QVariant concatenaNumero(CallContext& c) { return concatena(c, QStringLiteral("T.NUMERO_TITULO")); }
QVariant concatenaEmissao(CallContext& c) {
    return concatena(c, QStringLiteral("TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY')"));
}
QVariant concatenaVencimento(CallContext& c) {
    return concatena(c, QStringLiteral("TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')"));
}
QVariant concatenaObservacao(CallContext& c) {
    return concatena(c, QStringLiteral("TRIM(T.OBSERVACAO)"));
}

// VALOR_LIQUIDO_PAGAR(titulo): the updated value of the title today.
QVariant valorLiquidoPagar(CallContext& c) {
    return c.session.scalar("SELECT KARVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:T, :D) FROM DUAL",
                            {{"T", packages::numberArg(c.arg(0))},
                             {"D", QDateTime(clock::today(), QTime(0, 0))}});
}

// PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(nota): the purchase orders
// settled into the entry note, joined by ", ".
QVariant concatenaOrdemCompra(CallContext& c) {
    return packages::joinColumn(c.session,
                                QStringLiteral("SELECT DISTINCT TO_CHAR(A.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ACERTO A "
                                               "  JOIN KARVO_PEC.ACERTO_NOTA_FISCAL N ON N.ID_ACERTO = A.ID_ACERTO "
                                               " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N"),
                                {{"N", packages::numberArg(c.arg(0))}}, QStringLiteral(", "));
}

// FORMATA_RG_INSCRICAO(texto): the digits of a registration number in groups
// of three from the left, joined by "."; other texts as they are.
QVariant formataRgInscricao(CallContext& c) {
    if (c.arg(0).isNull()) return {};
    const QString texto = c.arg(0).toString().trimmed();
    QString digitos;
    for (QChar ch : texto)
        if (ch.isDigit()) digitos += ch;
    if (digitos.isEmpty()) return texto;
    QStringList grupos;
    for (int i = 0; i < digitos.size(); i += 3) grupos << digitos.mid(i, 3);
    return grupos.join('.');
}

const Registrar registrar{
    {"KARVO_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", true, 1, 1, {}, valorPago},
    {"KARVO_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO", true, 2, 2, {}, concatenaNumero},
    {"KARVO_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO", true, 2, 2, {}, concatenaEmissao},
    {"KARVO_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO", true, 2, 2, {}, concatenaVencimento},
    {"KARVO_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO", true, 2, 2, {}, concatenaObservacao},
    {"KARVO_FIN.VALOR_LIQUIDO_PAGAR", true, 1, 1, {}, valorLiquidoPagar},
    {"KARVO_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", true, 1, 1, {}, concatenaOrdemCompra},
    {"KARVO.FORMATA_RG_INSCRICAO", true, 1, 1, {}, formataRgInscricao},
};

}  // namespace
}  // namespace hostdb
