/*
 * Works out the price per arroba of an order from its contract, indicators and hedges. The caller
 * fetches the pieces in turn: contratoVigente gives the terms, janelaIndicadores the dates,
 * mediaIndicadoresMacho the average over them, and hedgeDaOrdem the hedged weight and value. They
 * meet in EntradaPrecoContratual, and calculaPrecoContratual does the arithmetic without touching
 * the database.
 */
#include "purchase/orders/contracts/preco_contratual.h"

#include <hostdb/hostdb.h>

#include <QDateTime>

namespace purchase {

namespace {

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Midnight matches the TRUNC on the indicator dates, so both ends of the window are included.
QDateTime dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// How far back the window may widen when the calendar counts no more days.
constexpr int kMaxDiasAtras = 366;

}  // namespace

ContratoVigente contratoVigente(hostdb::Session& s, const QVariant& empresa, const QVariant& propriedade,
                                const QVariant& dataAbate) {
    // TRUNC drops the time of the slaughter date, so 14:00 on the last day of validity still
    // matches when that date is stored at midnight.
    auto q = s.prepare(
        "SELECT C.ID_CONTRATO_MP, C.DIAS_MEDIA_INDICADORES, C.AJUSTE_PRECO_MACHO_APRAZO, "
        "C.TP_AJUSTE_PRECO_MACHO_APRAZO, C.ACRESCIMO_PERCENTUAL_FUNRURAL FROM KARVO_PEC.CONTRATO_MP C "
        "JOIN KARVO_PEC.CONTRATO_MP_PROPRIEDADES P ON P.ID_CONTRATO_MP = C.ID_CONTRATO_MP "
        "WHERE C.CODIGO_EMPRESA = :E AND C.SITUACAO_APROVACAO = 'A' AND P.ID_PROPRIEDADE_RURAL = :P "
        "AND TRUNC(:D) BETWEEN C.DATA_VIGENCIA_INICIAL AND C.DATA_VIGENCIA_FINAL ORDER BY C.ID_CONTRATO_MP");
    q->bind("E", empresa);
    q->bind("P", propriedade);
    q->bind("D", dataAbate);
    q->execute();
    ContratoVigente c;
    // Without a contract the defaults go back: achado false and each term 0.
    if (!q->next()) return c;
    c.achado = true;
    c.id = q->value(0);
    c.diasMediaIndicadores = num(q->value(1));
    c.ajustePrecoMachoAprazo = num(q->value(2));
    c.tpAjustePrecoMachoAprazo = q->value(3).toString();
    c.acrescimoPercentualFunrural = num(q->value(4));
    return c;
}

// For slaughter on the 20th and 5 contract days the window is the 15th to the 19th. If that holds
// 3 working days and the order needs 5, the start moves back until two more have been counted.
Janela janelaIndicadores(hostdb::Session& s, const QVariant& empresa, const QDate& abate, double diasContrato,
                         double diasOrdem) {
    auto uteis = [&](const QDate& de, const QDate& ate) {
        return num(s.scalar("SELECT karvo.dias_uteis(:codigo_empresa, :data_inicial, :data_final) FROM DUAL",
                            {{"codigo_empresa", empresa}, {"data_inicial", dia(de)}, {"data_final", dia(ate)}}));
    };
    Janela j;
    j.fim = abate.addDays(-1);
    j.inicio = abate.addDays(-qint64(diasContrato));
    // The count over F..L grows by the new first day's own count.
    double n = uteis(j.inicio, j.fim);
    const QDate limite = abate.addDays(-kMaxDiasAtras);
    // Each step costs one query, for the added day alone. The limit ends the loop when the
    // calendar keeps answering 0.
    while (diasOrdem > n && j.inicio > limite) {
        j.inicio = j.inicio.addDays(-1);
        n += uteis(j.inicio, j.inicio);
    }
    return j;
}

// AVG skips null values, so an indicator without VALOR_MACHO does not pull the average down. With
// no rows it returns null, which num turns into 0.
double mediaIndicadoresMacho(hostdb::Session& s, const QVariant& contrato, const Janela& j) {
    return num(s.scalar(
        "SELECT AVG(M.VALOR_MACHO) FROM KARVO_PEC.CONTRATO_MP_INDICE_PRECO_MP CI "
        "JOIN KARVO_PEC.INDICE_PRECO_MP_MOVIMENTO M ON M.ID_INDICE_PRECO_MP = CI.ID_INDICE_MP "
        "WHERE CI.ID_CONTRATO_MP = :id_contrato_mp AND TRUNC(M.DATA_INDICADOR) BETWEEN :data_inicial AND :data_final",
        {{"id_contrato_mp", contrato}, {"data_inicial", dia(j.inicio)}, {"data_final", dia(j.fim)}}));
}

// Weight and weighted value are summed apart, so that dividing them later gives an average by
// weight and not by row.
Hedge hedgeDaOrdem(hostdb::Session& s, const QVariant& ordem) {
    auto q = s.prepare(
        "SELECT NVL(SUM(OC.PESO_UTILIZADO), 0), NVL(SUM(N.VALOR_ARROBA_LIBERADO * OC.PESO_UTILIZADO), 0) "
        "FROM KARVO_PEC.CONTRATO_HEDGE_NEGOCIADO_OC OC JOIN KARVO_PEC.CONTRATO_HEDGE_NEGOCIADO N "
        "ON N.ID_CONTRATO_HEDGE_NEGOCIADO = OC.ID_CONTRATO_HEDGE_NEGOCIADO WHERE OC.ID_ORDEM_COMPRA_GADO = :O");
    q->bind("O", ordem);
    q->execute();
    Hedge h;
    if (q->next()) {
        h.peso = num(q->value(0));
        h.valorPeso = num(q->value(1));
    }
    return h;
}

// Example: indicators average 200, slaughter weight is 100 arrobas, hedges cover 40 worth 8800.
// MEDIA_HEDGE is 220, the indicators take the other 60, and the base is (200 × 60 + 220 × 40) /
// 100 = 208. With a "P" adjustment of 2 and a surcharge of 1.5 the result is 208 + 4.16 + 3.12 =
// 215.28.
PrecoContratual calculaPrecoContratual(const EntradaPrecoContratual& e) {
    PrecoContratual p;
    p.media_indicadores = e.mediaIndicadores;
    p.PESO_APLICADO_CONTRATO = e.hedge.peso;
    p.MEDIA_HEDGE = e.hedge.peso != 0 ? e.hedge.valorPeso / e.hedge.peso : 0;
    p.PESO_APLICADO_INDICADORES = e.pesoAbateArroba - p.PESO_APLICADO_CONTRATO;
    // The sum comes back to pesoAbateArroba; when it is 0 the base is 0 instead of a division by
    // zero.
    const double pesos = p.PESO_APLICADO_CONTRATO + p.PESO_APLICADO_INDICADORES;
    p.VALOR_BASE_MACHO = pesos != 0 ? (p.media_indicadores * p.PESO_APLICADO_INDICADORES +
                                       p.MEDIA_HEDGE * p.PESO_APLICADO_CONTRATO) /
                                          pesos
                                    : 0;
    const ContratoVigente& c = e.contrato;
    // Zeroed for display and storage only; the total below reads the contract's own value.
    p.AJUSTE_MACHO_PRAZO = e.formaSelecionadaAVista ? 0 : c.ajustePrecoMachoAprazo;
    p.PERCENTUAL_ACRESCIMO_FUNRURAL = c.acrescimoPercentualFunrural;
    p.TIPO_AJUSTE_MACHO_PRAZO = c.tpAjustePrecoMachoAprazo;
    // The adjustment is the contract's whatever the payment form shown.
    const double ajuste = c.tpAjustePrecoMachoAprazo == QLatin1String("P")
                              ? p.VALOR_BASE_MACHO * c.ajustePrecoMachoAprazo / 100
                              : c.ajustePrecoMachoAprazo;
    // Both percentages are taken on the base, so neither compounds on the other.
    p.VALOR_FAT_ACERTO = p.VALOR_BASE_MACHO + ajuste + p.VALOR_BASE_MACHO * c.acrescimoPercentualFunrural / 100;
    return p;
}

}  // namespace purchase
