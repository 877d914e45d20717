/*
 * Computes the prices, net weights and totals of a slaughter lot. The small functions are plain
 * arithmetic on doubles, while those that take a session read the database and write nothing. In
 * totaisLote the row totals, bonus percents and funrural come first, because the bonuses and the
 * net value are worked out from them. Prices and row totals use round2, the totals panel uses
 * roundSql.
 */
#include "purchase/orders/lots/lote_abate_calculo.h"

#include "framework/routines/utilities.h"

#include <hostdb/hostdb.h>

#include <cmath>
#include <map>

namespace purchase {

double round2(double v) { return ArredondaDecimais(2, v); }

double roundSql(double v, int casas) {
    const double f = std::pow(10.0, casas);
    const double x = v * f;
    return (x >= 0 ? std::floor(x + 0.5 + 1e-9) : -std::floor(-x + 0.5 + 1e-9)) / f;
}

// For 200 negotiated, a 3 % discount and a bonus of 5, kind 'V' gives 200 − 6 + 5 = 199, and any
// other kind 200 − 6 + 10 = 204.
double unitarioCalculado(double negociado, double descontoTipificacao, const QString& tipoBonus, double valorBonus) {
    const double bonus = tipoBonus == QLatin1String("V") ? valorBonus : negociado * valorBonus / 100.0;
    return negociado - round2(negociado * descontoTipificacao / 100.0) + round2(bonus);
}

// An arroba is 15 kg: 300 kg at 200 per arroba make 4000.
double totalLinha(double pesoLiquido, double unitario, bool arroba) {
    return round2(arroba ? pesoLiquido * unitario / 15.0 : pesoLiquido * unitario);
}

// The discount in kilos comes off after the yield: 1000 kg with 10 %, a yield of 50 % and 20 kg
// give 900 × 0.5 − 20 = 430. The result is not rounded.
double pesoLiquidoVivo(double peso, double descontoAplicado, double aproveitamento, double descontoPeso) {
    return (peso - peso * descontoAplicado / 100.0) * aproveitamento / 100.0 - descontoPeso;
}

TotaisLote totaisLote(hostdb::Session& s, const EntradaTotaisLote& e) {
    TotaisLote t;
    const bool arroba =
        s.scalar("SELECT KARVO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(:E) FROM DUAL", {{"E", e.empresa}})
            .toString() == QLatin1String("@");
    const bool funruralLivre =
        s.scalar("SELECT NVL(FUNRURAL_LIVRE, 0) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                 {{"O", e.ordem}})
            .toInt() == 1;
    // A Null basis counts as dead weight. The basis picks the rows summed below, 'M' or 'V'.
    const bool morto =
        s.scalar("SELECT NVL(PESO_MORTO, 1) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                 {{"O", e.ordem}})
            .toInt() == 1;
    // 1. Row totals summed per note species, each species rounded to 4.
    std::map<QString, double> porEspecie;
    double funruralLinhas = 0;
    {
        auto q = s.prepare(
            "SELECT NVL(PESO_LIQUIDO, 0), NVL(VALOR_UNITARIO, 0), NVL(QUANTIDADE_ACERTO, QUANTIDADE), "
            "ID_ESPECIE_GADO_NOTA FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L "
            "AND NVL(TIPO_PESO, 'M') = :T");
        q->bind("L", e.lote);
        q->bind("T", morto ? "M" : "V");
        q->execute();
        while (q->next()) {
            // The row total stays unrounded here, since rounding to 4 places is done on the
            // species sum; the funrural share is rounded to cents row by row.
            const double total = q->value(0).toDouble() * q->value(1).toDouble() / (arroba ? 15.0 : 1.0);
            porEspecie[q->value(3).toString()] += total;
            t.TOTAL_CABECAS += q->value(2).toDouble();
            if (!funruralLivre) funruralLinhas += roundSql(total * e.aliquotaFunrural / 100.0, 2);
        }
    }
    for (const auto& [esp, v] : porEspecie) t.TOTAL_GERAL += roundSql(v, 4);
    // 2. The lot's bonus percents.
    t.PERC_BONUS_FIDELIDADE =
        s.scalar("SELECT NVL(MAX(BONUS_FIDELIDADE), 0) FROM KARVO_PEC.BONUS_PECUARISTA WHERE ID_ORDEM_COMPRA_GADO = :O",
                 {{"O", e.ordem}})
            .toDouble();
    t.PERC_BONUS_UE = s.scalar("SELECT NVL(MAX(BONUS_UE), 0) FROM KARVO_PEC.BONUS_PECUARISTA_LOTE WHERE ID_LOTE_ABATE = :L",
                               {{"L", e.lote}})
                          .toDouble();
    t.PERC_BONUS_QUALIDADE =
        s.scalar("SELECT NVL(MAX(NVL(BONUS_PESO, 0) + NVL(BONUS_ACABAMENTO, 0) + NVL(BONUS_IDADE, 0)), 0) "
                 "FROM KARVO_PEC.BONUS_PECUARISTA_LOTE WHERE ID_LOTE_ABATE = :L",
                 {{"L", e.lote}})
            .toDouble();
    // 3. The funrural of the lot's live settlements, shared by their lots.
    double funruralAcertos = 0;
    // A settlement's funrural is split evenly over its lots: 300 on a settlement of three lots
    // adds 100 to this one.
    if (s.scalar("SELECT NVL(IMPRIME_INSS, 0) FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", e.empresa}})
            .toInt() == 1)
        funruralAcertos =
            s.scalar("SELECT NVL(SUM(NVL(A.VALOR_FUNRURAL, 0) / (SELECT COUNT(*) FROM KARVO_PEC.ACERTO_LOTE X "
                     "WHERE X.ID_ACERTO = A.ID_ACERTO)), 0) FROM KARVO_PEC.ACERTO A, KARVO_PEC.ACERTO_LOTE AL, "
                     "KARVO_PEC.ORDEM_COMPRA_GADO O WHERE AL.ID_LOTE_ABATE = :L AND A.ID_ACERTO = AL.ID_ACERTO "
                     "AND NVL(A.CANCELADO, 0) = 0 AND O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO "
                     "AND NVL(O.FUNRURAL_LIVRE, 0) = 0",
                     {{"L", e.lote}})
                .toDouble();
    // 4 to 6.
    t.VALOR_FUNRURAL = funruralAcertos != 0 ? funruralAcertos : funruralLinhas;
    // The bonuses apply to the total less funrural: 1000 less 15 is 985, and a 2 % fidelity bonus
    // adds 19.70, for a net value of 1004.70.
    const double base = t.TOTAL_GERAL - t.VALOR_FUNRURAL;
    // Both the company and the order must take part. Otherwise the bonus values stay 0, though the
    // percents above are still filled.
    const bool bonus = e.programaBonus && e.participaProgramaBonus;
    if (bonus) {
        t.BONUS_FIDELIDADE = roundSql(base * t.PERC_BONUS_FIDELIDADE / 100.0, 2);
        t.BONUS_QUALIDADE = roundSql(base * t.PERC_BONUS_QUALIDADE / 100.0, 2);
        if (e.habilitadoUe) t.BONUS_UE = roundSql(base * t.PERC_BONUS_UE / 100.0, 2);
    }
    t.VALOR_LIQUIDO = base + t.BONUS_FIDELIDADE + t.BONUS_UE + t.BONUS_QUALIDADE;
    return t;
}

double pesoAbateArroba(hostdb::Session& s, const QVariant& ordem) {
    return s.scalar("SELECT NVL(ROUND(SUM(C.PESO1 + C.PESO2) / 15, 1), 0) FROM KARVO_PEC.CARCACA_PESAGEM C, "
                    "KARVO_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = :O AND C.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
                    {{"O", ordem}})
        .toDouble();
}

// Either of the two release dates is enough, the first one being looked at first.
bool loteLiberadoFaturamento(hostdb::Session& s, const QVariant& lote) {
    return !s.scalar("SELECT NVL(DATA_LIBERACAO_FAT, DATA_LIBERACAO_FAT_WF) FROM KARVO_PEC.LOTE_ABATE "
                     "WHERE ID_LOTE_ABATE = :L",
                     {{"L", lote}})
                .isNull();
}

}  // namespace purchase
