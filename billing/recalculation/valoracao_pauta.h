#pragma once
// The price-list valuation of a settlement's cattle: the weighing value, the
// price-list set (with or without the day's additions) and the embedding set
// that moves a percentage of the difference into the note's unit prices.
// The rows come from the database; the figures are computed here, in
// decimals, cut or rounded exactly where the rules say.

#include "billing/recalculation/decimal.h"

#include <hostdb/hostdb.h>

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace billing::recalc {

// By order: the lots of one purchase order. By lot: the lots listed in the
// selection list KARVO.CLAUSULA_IN under key 0, with the rancher whose
// producer notes give the ICMS rates.
struct Escopo {
    bool porOrdem = false;
    QVariant idOrdem;
    QVariant idEntidade;
};

struct Entradas {
    Escopo escopo;
    QString uf;  // the settlement's state
    int situacao = 0;  // 1: settled heads; otherwise the heads not yet settled
    Decimal aliquotaFunrural;  // f, percent
    Decimal valorRomaneio;  // R
    Decimal adiantamento;  // A
    int destacaFunrural = 0;  // D
    std::optional<QDate> data;  // the day of the additions (valuation with additions)
    Decimal embutir;  // E, percent (embedding)
    Decimal diferenca;  // the difference to embed from (embedding)
};

// One species row before the figures: the groups of the joined rows summed
// by species and ICMS rate.
struct Grupo {
    QVariant idEspecie;
    QString descricao;
    int funruralLivre = 0;
    Decimal valor;  // p: the mean of the price-list values summed into the row
    Decimal aliquotaIcms;  // i
    QString ufEmpresa;
    Decimal acrescimo;  // a
    Decimal quantidade;  // q
};

struct Base {
    std::vector<Grupo> grupos;
    Decimal cabecas;  // H: settled heads over every joined row
    QString regiao;  // CODIGO_REGIAO_UF of the settlement's state
};

struct LinhaPauta {
    QVariant idEspecie;  // ID_ESPECIE_GADO_NOTA
    QString descricao;
    Decimal quantidade, valor, aliquotaIcms, aliquotaFunrural;
    Decimal valorApurado, valorIcms, valorTotal, valorTotal0;
    Decimal adiantamento, totalRomaneio, subtotal, valorFunrural, totalLiquido, diferenca;
};

struct LinhaCalculo {
    QVariant idEspecie;
    QString descricao;
    Decimal totalCabecas, quantidade, valorUnitarioPauta, aliquotaIcms, aliquotaFunrural;
    Decimal valorIcms, valorTotal, adiantamento, aEmbutir, embutirPorCabeca, valorTotalEmbutido;
    Decimal valorProdutosNf, valorFunrural, valorUnitarioEmbutido, subtotal, totalLiquido, np;
};

// Σ round2(PESO_LIQUIDO × VALOR_UNITARIO / 15) over the scope's price rows,
// less the purchase advances; none when the scope has no price row.
std::optional<Decimal> ValorRomaneio(hostdb::Session& session, const Escopo& escopo,
                                     const Decimal& adiantamentoCompra);

// The species rows of the scope. With a day, each species takes its addition
// of that day; two additions of one species and day fail with ORA-01427.
Base LeBase(hostdb::Session& session, const Entradas& entradas, bool comAcrescimo);

std::vector<LinhaPauta> ValoresPauta(const Base& base, const Entradas& entradas);
// Fails with ORA-01476 when no head is settled (H = 0) and the set has rows.
std::vector<LinhaCalculo> Calculo(const Base& base, const Entradas& entradas);

inline std::vector<LinhaPauta> ValoresPauta(hostdb::Session& s, const Entradas& e) {
    return ValoresPauta(LeBase(s, e, e.data.has_value()), e);
}
inline std::vector<LinhaCalculo> Calculo(hostdb::Session& s, const Entradas& e) {
    return Calculo(LeBase(s, e, false), e);
}

// The distinct lots of the settlement that may be recalculated: linked to it,
// SITUACAO_LOTE 'C', their order received; none while no carcass is weighed.
std::vector<QVariant> LotesAbatidos(hostdb::Session& session, const QVariant& idAcerto);

}  // namespace billing::recalc
