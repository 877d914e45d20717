// KARVO_FIN.PKG_TITULO_PAGAR: payable titles, their values and the texts of
// a payee's selected titles on its receipts.
#include "package_args.h"
#include "registro.h"

#include "packages/karvo_fin/valor_liquido.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace hostdb {
namespace {

// LIBERACAOVENCIMENTOPAGAR(empresa, fornecedor, numero_titulo, usuario, vencimento):
// 1 when KARVO_FIN.LIBERACAO_VENCIMENTO_PAGAR holds a release of that title for
// that due date, given to that user or to anyone (Null user), else 0.
QVariant liberacaoVencimentoPagar(CallContext& c) {
    const QVariant n = c.session.scalar(
        "SELECT COUNT(*) FROM KARVO_FIN.LIBERACAO_VENCIMENTO_PAGAR "
        " WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_FORNECEDOR = :FORNECEDOR "
        "   AND NUMERO_TITULO = :TITULO AND TRUNC(DATA_VENCIMENTO) = TRUNC(:VENCIMENTO) "
        "   AND (USUARIO_LIBERADO IS NULL OR UPPER(USUARIO_LIBERADO) = UPPER(:USUARIO))",
        {{"EMPRESA", c.arg(0)},
         {"FORNECEDOR", c.arg(1)},
         {"TITULO", c.arg(2)},
         {"USUARIO", c.arg(3)},
         {"VENCIMENTO", c.arg(4)}});
    return n.toInt() > 0 ? 1 : 0;
}

// VALORCOMPENSACAOADIANTAMENTO(titulo): what was compensated of an advance
// title, kept in its VALOR_COMPENSADO until the payables record the
// compensations themselves; 0 for an unknown title.
QVariant valorCompensacaoAdiantamento(CallContext& c) {
    const QVariant v = c.session.scalar(
        "SELECT NVL(VALOR_COMPENSADO, 0) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO",
        {{"TITULO", c.arg(0)}});
    return v.isNull() ? QVariant(0) : v;
}

QDate diaDe(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.canConvert<QDateTime>() && v.toDateTime().isValid()) return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

double arredonda2(double v) { return std::round(v * 100.0) / 100.0; }

// Payments and invoice payments of the title up to the day, less their
// reversals, in its currency.
double liquidado(Session& s, const QVariant& titulo, const QDate& dia) {
    const QVariant v = s.scalar(
        "SELECT NVL(SUM(CASE WHEN NVL(ESTORNO, 0) = 1 THEN -VALOR ELSE VALOR END), 0) "
        "  FROM KARVO_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO AND TRUNC(DATA) <= :DIA",
        {{"TITULO", titulo}, {"DIA", QDateTime(dia, QTime(0, 0))}});
    const QVariant faturas = s.scalar(
        "SELECT NVL(SUM(VALOR), 0) FROM KARVO_FIN.PAGAMENTO_FATURA "
        " WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO AND TRUNC(DATA) <= :DIA",
        {{"TITULO", titulo}, {"DIA", QDateTime(dia, QTime(0, 0))}});
    return v.toDouble() + faturas.toDouble();
}

// VALOR_LIQUIDADO(titulo, data): what was paid of the title up to the date.
QVariant valorLiquidado(CallContext& c) {
    return arredonda2(liquidado(c.session, packages::numberArg(c.arg(0)), diaDe(c.arg(1))));
}

// VALOR_ABERTO(titulo, data): VALOR less ABATIMENTO less what was paid, not below 0.
QVariant valorAberto(CallContext& c) {
    const QVariant titulo = packages::numberArg(c.arg(0));
    auto q = c.session.prepare(
        "SELECT NVL(VALOR, 0), NVL(ABATIMENTO, 0) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T");
    q->bind("T", titulo);
    q->execute();
    if (!q->next()) return QVariant();
    const double aberto = q->value(0).toDouble() - q->value(1).toDouble() -
                          liquidado(c.session, titulo, diaDe(c.arg(1)));
    return aberto > 0 ? arredonda2(aberto) : 0.0;
}

// VALOR_ATUALIZADO(titulo, data): the net value payable on the date (charges
// after the due date, discounts before it, the bank-slip fee) less what was paid.
QVariant valorAtualizado(CallContext& c) {
    const QVariant titulo = packages::numberArg(c.arg(0));
    const QDate hoje = diaDe(c.arg(1));
    auto q = c.session.prepare(
        "SELECT DATA_BAIXA, NVL(VALOR, 0), NVL(ABATIMENTO, 0), DATA_VENCIMENTO_ORIGINAL, NVL(MULTA, 0), "
        "       NVL(MORA_DIARIA, 0), NVL(VALOR_JUROS, 0), DATA_DESCONTO, NVL(DESCONTO, 0), TIPO_DESCONTO, "
        "       NVL(DESCONTO_DIARIO, 0), NVL(TAXA_BOLETO, 0) "
        "  FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T");
    q->bind("T", titulo);
    q->execute();
    if (!q->next()) return QVariant();
    payables::ValoresTitulo t;
    t.baixado = !q->value(0).isNull();
    t.valor = q->value(1).toDouble();
    t.abatimento = q->value(2).toDouble();
    t.vencimentoOriginal = diaDe(q->value(3));
    t.multa = q->value(4).toDouble();
    t.moraDiaria = q->value(5).toDouble();
    t.valorJuros = q->value(6).toDouble();
    t.dataDesconto = diaDe(q->value(7));
    t.desconto = q->value(8).toDouble();
    t.descontoPercentual = q->value(9).toString() != QLatin1String("V");
    t.descontoDiario = q->value(10).toDouble();
    t.taxaBoleto = q->value(11).toDouble();
    if (t.baixado) return 0.0;
    const double liquido = payables::ValorLiquidoAtual(t, hoje);
    return arredonda2(liquido - liquidado(c.session, titulo, hoje));
}

// PKG_TITULO_PAGAR.VALOR_PAGO(titulo): payments (a reversing row counts
// negative) and invoice payments of the title. A reversed payment lives in
// the reversal records, where its two sides cancel out.
QVariant valorPago(CallContext& c) {
    const QVariant t = packages::numberArg(c.arg(0));
    const double pagos =
        c.session
            .scalar(
                "SELECT NVL(SUM(CASE WHEN NVL(ESTORNO, 0) = 1 THEN -VALOR ELSE VALOR END), 0) "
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
QVariant concatenaObservacao(CallContext& c) { return concatena(c, QStringLiteral("TRIM(T.OBSERVACAO)")); }

}  // namespace

namespace packages::karvo_fin {

void registraPkgTituloPagar() {
    const Routine rotinas[] = {
        {"KARVO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO", true, 2, 2, {}, valorLiquidado},
        {"KARVO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO", true, 2, 2, {}, valorAberto},
        {"KARVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO", true, 2, 2, {}, valorAtualizado},
        {"KARVO_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", true, 5, 5, {}, liberacaoVencimentoPagar},
        {"KARVO_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO", true, 1, 1, {}, valorCompensacaoAdiantamento},
        {"KARVO_FIN.PKG_TITULO_PAGAR.VALOR_PAGO", true, 1, 1, {}, valorPago},
        {"KARVO_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO", true, 2, 2, {}, concatenaNumero},
        {"KARVO_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO", true, 2, 2, {}, concatenaEmissao},
        {"KARVO_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO", true, 2, 2, {}, concatenaVencimento},
        {"KARVO_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO", true, 2, 2, {}, concatenaObservacao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
