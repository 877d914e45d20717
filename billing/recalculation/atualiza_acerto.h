#pragma once
// Writing a recalculated settlement back: the settlement, its Funrural
// advance, its entry note and the note's species items take the figures of
// the price-list set or of the embedding set, the note's taxes run again,
// the note's payment lines share the new net value, and the lot gets back
// its settled flag. One transaction: a failure leaves everything as it was.

#include "billing/recalculation/valoracao_pauta.h"

#include <hostdb/hostdb.h>

#include <QVariant>

#include <optional>
#include <vector>

namespace billing::recalc {

struct ItemEscrito {
    QVariant idEspecie;  // ID_ESPECIE_GADO_NOTA
    Decimal quantidade, aliquotaIcms, valorUnitario, valorTotal;
};

struct Escrita {
    QVariant idAcerto;
    QVariant notaEntrada;  // SEQUENCIAL_NOTA_ENTRADA of the settlement
    QVariant empresa;  // the billing list's company
    QVariant empenhoFunrural;  // KARVO_PEC.PARAMETROS.EMPENHO_FUNRURAL
    QVariant lote;  // the lot of the screen
    int situacaoAtual = 0;  // the lot's INTEGRAL when the screen opened
    bool pauta = true;  // the price-list set (the embedding set otherwise)
    // Totals of the set's current row.
    Decimal subtotal, valorIcms, aliquotaIcms, aliquotaFunrural, valorFunrural, adiantamento, totalLiquido;
    std::vector<ItemEscrito> itens;
    // The note's payment lines (ACERTO_FORMA_PAGAMENTO ids), in the order the
    // item dialog lists them; the last takes the rounding remainder.
    std::vector<QVariant> linhas;
};

// The write of the price-list set (or the set with additions), its row `atual` giving the totals.
Escrita DaPauta(const std::vector<LinhaPauta>& conjunto, std::size_t atual);
// The write of the embedding set.
Escrita DoCalculo(const std::vector<LinhaCalculo>& conjunto, std::size_t atual);

// The values of the payment lines: base × percentage / 100 to the cent, the
// last line taking the remainder, so that they add up to base × Σ percentage
// / 100 rounded.
std::vector<Decimal> ValoresLinhas(const Decimal& base, const std::vector<Decimal>& percentagens);

// Runs the write-back; returns the lot's settled flag as its first price row
// gives it (1 all heads settled, 0 some left), none when that row says
// neither. Raises the failing statement's error with nothing written.
std::optional<int> AtualizaAcerto(hostdb::Session& session, const Escrita& escrita);

}  // namespace billing::recalc
