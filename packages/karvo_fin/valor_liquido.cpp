#include "packages/karvo_fin/valor_liquido.h"

#include <cmath>

namespace payables {

namespace {
// Day 0 of the stored dates: an empty due date lies before any real day.
const QDate kDiaZero(1899, 12, 30);
}  // namespace

double ValorLiquidoAtual(const ValoresTitulo& t, const QDate& hoje) {
    if (t.baixado) return 0;
    const double base = t.abatimento > 0 ? t.valor - t.abatimento : t.valor;
    QDate d = t.vencimentoOriginal.isValid() ? t.vencimentoOriginal : kDiaZero;
    // A due date on the weekend is paid on Monday without charges.
    if (hoje.dayOfWeek() == Qt::Monday) {
        if (d.dayOfWeek() == Qt::Saturday)
            d = d.addDays(2);
        else if (d.dayOfWeek() == Qt::Sunday)
            d = d.addDays(1);
    }
    const qint64 atraso = d.daysTo(hoje);
    double multa = 0, juros = 0;
    if (atraso > 0) {
        if (t.multa > 0) multa = t.multa;
        if (t.moraDiaria > 0) juros = double(atraso) * t.moraDiaria;
    }
    const double fixo = t.valorJuros > 0 ? t.valorJuros : 0;
    const double bruto = base + multa + juros + fixo;
    double desconto = 0;
    if (t.dataDesconto.isValid() && hoje <= t.dataDesconto && t.desconto > 0)
        desconto = t.descontoPercentual ? t.desconto / 100.0 * t.valor : t.desconto;
    double diario = 0;
    if (t.vencimentoOriginal.isValid() && t.vencimentoOriginal > hoje && t.descontoDiario > 0)
        diario = t.descontoDiario * double(hoje.daysTo(t.vencimentoOriginal));
    double liquido;
    if (t.abatimento <= 0)
        liquido = bruto - desconto - diario;
    else
        liquido = desconto > 0 ? bruto - desconto : bruto - diario;
    return liquido + t.taxaBoleto;
}

double ArredondaCentavo(double valor) {
    // The binary value of 2.675 lies below it: nudge by a fraction of a cent first.
    const double s = valor < 0 ? -1.0 : 1.0;
    return s * std::floor(std::abs(valor) * 100.0 + 0.5 + 1e-7) / 100.0;
}

double ValorDoPercentual(double valor, double percentual) { return ArredondaCentavo(valor * percentual / 100.0); }

}  // namespace payables
