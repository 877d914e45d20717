// KARVO_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_DEVOLUCAO_GADO(note): the ICMS
// rows (tax 1) of a cattle return note in KARVO_FIS.TRIBUTACAO_SAIDA. Rule:
// the note's rows are replaced by one row per item with an ICMS rate, with
// the item's base, rate, value and nature (ATUALIZAR_ITEM_NOTA_SERVICO wrote
// them).
// KARVO_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(note): the tax
// lines of a manual note. Rule: the note's generated lines (ORIGEM 'A') are
// replaced by one line per nature of operation, tax type, taxation type and
// rate, with base and tax summed over its items; lines typed by hand stay.
// ICMS (type 1) is taxed (1) at the item's rate, or "other" (3) on the
// item's total when it has none; IPI (2), PIS (3), COFINS (4) and ISS (11)
// give lines only for items with a rate.
#include "package_args.h"
#include "registro.h"

#include <cmath>
#include <vector>

namespace hostdb {
namespace {

QVariant geraTributacaoDevolucaoGado(CallContext& c) {
    const Params nota{{"NOTA", packages::numberArg(c.arg(0))}};
    c.session.execute("DELETE FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", nota);
    std::vector<QVariant> itens;
    {
        auto q = c.session.prepare(
            "SELECT SEQUENCIAL_ITEM_NOTA_SERVICO FROM KARVO_MAT.ITEM_NOTA_SERVICO "
            "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND NVL(ICMS, 0) > 0 ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO");
        q->bind("NOTA", nota.front().second);
        q->execute();
        while (q->next()) itens.push_back(q->value(0));
    }
    for (const QVariant& item : itens)
        c.session.execute(
            "INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_ITEM_NOTA_SERVICO, CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
            "IMPOSTO_DEBITADO) SELECT KARVO_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ITEM_NOTA_SERVICO, "
            "1, CODIGO_NATUREZA_OPERACAO, NVL(BASE_CALCULO_ICMS, 0), ICMS, NVL(VALOR_ICMS_NFE, 0) FROM KARVO_MAT.ITEM_NOTA_SERVICO "
            "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :ITEM",
            {{"ITEM", item}});
    return {};
}

QVariant geraTributacaoNotaAvulsa(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    const Params n{{"NOTA", nota}};
    c.session.execute("DELETE FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND ORIGEM = 'A'", n);
    // Per item and tax: type, taxation, rate, base and tax.
    const char* porImposto =
        "SELECT CODIGO_NATUREZA_OPERACAO N, 1 T, CASE WHEN NVL(ICMS, 0) > 0 THEN 1 ELSE 3 END TT, NVL(ICMS, 0) A, "
        "       CASE WHEN NVL(ICMS, 0) > 0 THEN NVL(BASE_CALCULO_ICMS, 0) ELSE NVL(VALOR_TOTAL, 0) END B, "
        "       CASE WHEN NVL(ICMS, 0) > 0 THEN NVL(VALOR_ICMS_NFE, 0) ELSE 0 END V "
        "  FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA "
        "UNION ALL SELECT CODIGO_NATUREZA_OPERACAO, 2, 1, IPI, NVL(BASE_CALCULO_IPI, NVL(VALOR_TOTAL, 0)), "
        "       NVL(IPI_VALOR, 0) FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND NVL(IPI, 0) > 0 "
        "UNION ALL SELECT CODIGO_NATUREZA_OPERACAO, 3, 1, ALIQUOTA_PERCENTUAL_PIS, "
        "       NVL(BASE_CALCULO_PIS, NVL(VALOR_TOTAL, 0)), NVL(VALOR_PIS_NFE, 0) FROM KARVO_MAT.ITEM_NOTA_SERVICO "
        " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND NVL(ALIQUOTA_PERCENTUAL_PIS, 0) > 0 "
        "UNION ALL SELECT CODIGO_NATUREZA_OPERACAO, 4, 1, ALIQUOTA_PERCENTUAL_COFINS, "
        "       NVL(BASE_CALCULO_COFINS, NVL(VALOR_TOTAL, 0)), NVL(VALOR_COFINS_NFE, 0) FROM KARVO_MAT.ITEM_NOTA_SERVICO "
        " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND NVL(ALIQUOTA_PERCENTUAL_COFINS, 0) > 0 "
        "UNION ALL SELECT CODIGO_NATUREZA_OPERACAO, 11, 1, ISS, NVL(VALOR_TOTAL, 0), "
        "       ROUND(NVL(VALOR_TOTAL, 0) * ISS / 100, 2) FROM KARVO_MAT.ITEM_NOTA_SERVICO "
        " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND NVL(ISS, 0) > 0";
    auto q = c.session.prepare(QStringLiteral("SELECT N, T, TT, A, SUM(B), SUM(V) FROM (%1) WHERE N IS NOT NULL "
                                              "GROUP BY N, T, TT, A ORDER BY N, T, TT, A")
                                   .arg(QLatin1String(porImposto)));
    q->bind("NOTA", nota);
    q->execute();
    std::vector<std::vector<QVariant>> linhas;
    while (q->next()) linhas.push_back({q->value(0), q->value(1), q->value(2), q->value(3), q->value(4), q->value(5)});
    for (const auto& l : linhas) {
        const double imposto = std::round(l[5].toDouble() * 100) / 100;
        c.session.execute(
            "INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, ALIQUOTA, BASE_CALCULO, "
            "IMPOSTO_DEBITADO, ORIGEM) VALUES (KARVO_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :NOTA, :N, :T, :TT, :A, "
            ":B, :V, 'A')",
            {{"NOTA", nota}, {"N", l[0]}, {"T", l[1]}, {"TT", l[2]}, {"A", l[3]},
             {"B", std::round(l[4].toDouble() * 100) / 100}, {"V", imposto}});
    }
    return {};
}

}  // namespace

namespace packages::karvo_fis {

void registraPkgTributacaoSaida() {
    const Routine rotinas[] = {
        {"KARVO_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_DEVOLUCAO_GADO", false, 1, 1, {}, geraTributacaoDevolucaoGado},
        {"KARVO_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA", false, 1, 1, {}, geraTributacaoNotaAvulsa},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
