#pragma once
// The figures of a slaughter lot's price rows and totals, without widgets:
// the calculated unit price, a row's total, the live-weight net weight, the
// lot's totals panel and the order's slaughter weight in arrobas.
//
// Two roundings are kept apart: round2 (the client's, halves to even) and
// roundSql (the database's ROUND, halves away from zero).

#include <QString>
#include <QVariant>

namespace hostdb {
class Session;
}

namespace purchase {

double round2(double v);
double roundSql(double v, int casas);

// VALOR_NEGOCIADO − round2(VALOR_NEGOCIADO × typification discount / 100)
// + round2(bonus); bonus is VALOR_BONUS for kind 'V', else that percent of
// the negotiated price.
double unitarioCalculado(double negociado, double descontoTipificacao, const QString& tipoBonus, double valorBonus);

// round2(net × unit / 15) per arroba, else round2(net × unit).
double totalLinha(double pesoLiquido, double unitario, bool arroba);

// (PESO − PESO × applied discount / 100) × yield / 100 − weight discount.
double pesoLiquidoVivo(double peso, double descontoAplicado, double aproveitamento, double descontoPeso);

// The lot's totals panel.
struct EntradaTotaisLote {
    QVariant lote, ordem, empresa;
    bool programaBonus = false, participaProgramaBonus = false, habilitadoUe = false;
    double aliquotaFunrural = 0;  // percent
};
struct TotaisLote {
    double TOTAL_GERAL = 0, TOTAL_CABECAS = 0, VALOR_FUNRURAL = 0;
    double PERC_BONUS_FIDELIDADE = 0, PERC_BONUS_UE = 0, PERC_BONUS_QUALIDADE = 0;
    double BONUS_FIDELIDADE = 0, BONUS_UE = 0, BONUS_QUALIDADE = 0, VALOR_LIQUIDO = 0;
};
TotaisLote totaisLote(hostdb::Session& s, const EntradaTotaisLote& e);

// round(Σ (PESO1 + PESO2) of the order's weighings / 15, 1); a weighing
// without a second half adds nothing.
double pesoAbateArroba(hostdb::Session& s, const QVariant& ordem);

// The lot's release for billing as stored now.
bool loteLiberadoFaturamento(hostdb::Session& s, const QVariant& lote);

}  // namespace purchase
