// KARVO_FIN.PKG_TITULO_PAGAR: payable titles, their values, the texts of a
// payee's selected titles on its receipts, and the titles of a settlement's
// payment lines.
#include "package_args.h"
#include "registro.h"

#include "packages/karvo_fin/valor_liquido.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <vector>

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

// GERA_TITULOS_ACERTO(id_acerto): every payment line of the settlement in
// situation 'C' that has an entry note and no title gets one, as the entry
// note's own titles are made: of the note's company (also the collection
// place) and supplier, issued on its entry date, origin 'M', currency 1 when
// the note has none, bank number ".", numbered by KARVO_FIN.COMPLEMENTO_TITULO
// with the company's complement text, pending approval; due date, value,
// species and commitment are the line's. Then the titles of the settlement's
// lines not yet settled take their line's value and due date, so that a
// value moved onto one line (the posting's rounding remainder) reaches its
// title. Runs in the caller's transaction.
QVariant geraTitulosAcerto(CallContext& c) {
    Session& s = c.session;
    const QVariant acerto = packages::numberArg(c.arg(0));
    struct Linha {
        QVariant id, nota;
    };
    std::vector<Linha> linhas;
    {
        auto q = s.prepare(
            "SELECT F.ID_ACERTO_FORMA_PAGAMENTO, F.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F "
            " WHERE F.ID_ACERTO = :A AND F.SITUACAO_PAGAMENTO = 'C' AND F.SEQUENCIAL_TITULO_PAGAR IS NULL "
            "   AND F.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL "
            " ORDER BY F.DATA, F.ID_ACERTO_FORMA_PAGAMENTO");
        q->bind("A", acerto);
        q->execute();
        while (q->next()) linhas.push_back({q->value(0), q->value(1)});
    }
    for (const Linha& l : linhas) {
        auto nota = s.prepare(
            "SELECT N.CODIGO_EMPRESA, N.NUMERO_COMPLEMENTO, P.COMPLEMENTO_TITULO FROM KARVO_MAT.NOTA_ENTRADA N "
            "  LEFT JOIN KARVO_MAT.PARAMETRO_MATERIAIS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N");
        nota->bind("N", l.nota);
        nota->execute();
        if (!nota->next()) raiseApplicationError(20471, QStringLiteral("Nota de entrada não encontrada!"));
        const QVariant complemento = nota->value(2);
        const QVariant numeroComplemento = nota->value(1);
        nota.reset();

        auto bloco = s.prepare(
            "BEGIN KARVO_FIN.COMPLEMENTO_TITULO(:NOTA, :COMPLEMENTO, :NUMERO_COMPLEMENTO, :NUMERO); END;");
        bloco->bind("NOTA", l.nota);
        bloco->bind("COMPLEMENTO", complemento);
        bloco->bind("NUMERO_COMPLEMENTO", numeroComplemento);
        bloco->bind("NUMERO", QVariant());
        bloco->execute();
        const QVariant numero = bloco->outValue("NUMERO");
        bloco.reset();

        const QVariant titulo = s.scalar("SELECT KARVO_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL");
        s.execute(
            "INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "  CODIGO_FORNECEDOR, ID_ENTIDADE, SEQUENCIAL_NOTA_ENTRADA, NUMERO_TITULO, DATA_EMISSAO, "
            "  DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, ORIGEM, "
            "  CODIGO_INDICE, NUMERO_TITULO_BANCO, SITUACAO_APROVACAO, MODALIDADE_PAGAMENTO, TIPO_DESCONTO, "
            "  CODIGO_USUARIO, USUARIO_CRIACAO, DATA_CRIACAO) "
            "SELECT :T, N.CODIGO_EMPRESA, N.CODIGO_EMPRESA, N.CODIGO_FORNECEDOR, "
            "       (SELECT FO.ID_ENTIDADE FROM KARVO_MAT.FORNECEDOR FO WHERE FO.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR), "
            "       N.SEQUENCIAL_NOTA_ENTRADA, :NUMERO, TRUNC(N.DATA_ENTRADA), TRUNC(F.DATA), TRUNC(F.DATA), "
            "       NVL(F.VALOR, 0), F.SEQUENCIAL_ESPECIE_TITULO, F.CODIGO_EMPENHO, 'M', NVL(N.CODIGO_INDICE, 1), "
            "       '.', 'N', '00', 'P', UID, USER, SYSDATE "
            "  FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F, KARVO_MAT.NOTA_ENTRADA N "
            " WHERE F.ID_ACERTO_FORMA_PAGAMENTO = :LINHA AND N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA",
            {{"T", titulo}, {"NUMERO", numero}, {"LINHA", l.id}});
        s.execute(
            "UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET SEQUENCIAL_TITULO_PAGAR = :T "
            " WHERE ID_ACERTO_FORMA_PAGAMENTO = :LINHA",
            {{"T", titulo}, {"LINHA", l.id}});
    }
    s.execute(
        "UPDATE KARVO_FIN.TITULO_PAGAR T SET "
        "  VALOR = (SELECT NVL(F.VALOR, 0) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F "
        "            WHERE F.ID_ACERTO = :A AND F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), "
        "  DATA_VENCIMENTO = (SELECT TRUNC(F.DATA) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F "
        "            WHERE F.ID_ACERTO = :A AND F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) "
        " WHERE T.DATA_BAIXA IS NULL AND T.SEQUENCIAL_TITULO_PAGAR IN "
        "       (SELECT F.SEQUENCIAL_TITULO_PAGAR FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F "
        "         WHERE F.ID_ACERTO = :A AND F.SITUACAO_PAGAMENTO = 'C' AND F.DATA IS NOT NULL "
        "         GROUP BY F.SEQUENCIAL_TITULO_PAGAR HAVING COUNT(*) = 1)",
        {{"A", acerto}});
    return {};
}

// EXCLUI_TITULOS_ACERTO(id_acerto): before the posting replaces the
// settlement's payment lines (all but those of complement-note occurrences),
// the titles made from them go, unless settled: a settled title stays in the
// payables, no longer tied to a line.
QVariant excluiTitulosAcerto(CallContext& c) {
    c.session.execute(
        "DELETE FROM KARVO_FIN.TITULO_PAGAR WHERE DATA_BAIXA IS NULL AND SEQUENCIAL_TITULO_PAGAR IN "
        "  (SELECT F.SEQUENCIAL_TITULO_PAGAR FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F "
        "    WHERE F.ID_ACERTO = :A AND F.SITUACAO_PAGAMENTO = 'C' AND NVL(F.NOTA_OCORRENCIA_COMPLEMENTO, 0) = 0)",
        {{"A", packages::numberArg(c.arg(0))}});
    return {};
}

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
        {"KARVO_FIN.PKG_TITULO_PAGAR.GERA_TITULOS_ACERTO", false, 1, 1, {}, geraTitulosAcerto},
        {"KARVO_FIN.PKG_TITULO_PAGAR.EXCLUI_TITULOS_ACERTO", false, 1, 1, {}, excluiTitulosAcerto},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
