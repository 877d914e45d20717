/*
 * Turns a recalculated set into one Escrita and writes it to the settlement, its note, items,
 * payment lines and lot. DaPauta and DoCalculo fill the totals, the pauta flag and the items; the
 * caller must still set the ids, company, lot, flag and payment lines before it calls
 * AtualizaAcerto. The statements there run in a fixed order around the tax package: undo, new
 * totals, taxes, items, payment lines, lot, other taxes. ValoresLinhas splits the net value
 * without losing a cent.
 */
#include "billing/recalculation/atualiza_acerto.h"

namespace billing::recalc {

namespace {

// Callers round before this, so the double that is bound stands for a short decimal and not for a
// 24-place quotient.
QVariant numero(const Decimal& d) { return d.toDouble(); }

// Serves both row types because they share these seven field names. The ids, lot and payment lines
// of the result stay at their defaults.
template <class Linha>
Escrita totais(const Linha& l) {
    Escrita e;
    e.subtotal = l.subtotal;
    e.valorIcms = l.valorIcms;
    e.aliquotaIcms = l.aliquotaIcms;
    e.aliquotaFunrural = l.aliquotaFunrural;
    e.valorFunrural = l.valorFunrural;
    e.adiantamento = l.adiantamento;
    e.totalLiquido = l.totalLiquido;
    return e;
}

}  // namespace

Escrita DaPauta(const std::vector<LinhaPauta>& conjunto, std::size_t atual) {
    // An empty set ends here too, since row 0 is already past its end.
    if (atual >= conjunto.size()) throw std::out_of_range("price-list set without that row");
    // ValoresPauta repeats the set's totals in each row, so the choice of `atual` decides just the
    // ICMS rate that goes to the note.
    Escrita e = totais(conjunto[atual]);
    e.pauta = true;
    // All rows become items, not just the current one.
    for (const LinhaPauta& l : conjunto)
        e.itens.push_back({l.idEspecie, l.quantidade, l.aliquotaIcms, l.valorApurado, l.valorTotal});
    return e;
}

Escrita DoCalculo(const std::vector<LinhaCalculo>& conjunto, std::size_t atual) {
    if (atual >= conjunto.size()) throw std::out_of_range("embedding set without that row");
    Escrita e = totais(conjunto[atual]);
    e.pauta = false;
    // The items take the unit price and total with the embedded difference, not the plain
    // price-list ones kept in the same row.
    for (const LinhaCalculo& l : conjunto)
        e.itens.push_back({l.idEspecie, l.quantidade, l.aliquotaIcms, l.valorUnitarioEmbutido, l.valorTotalEmbutido});
    return e;
}

std::vector<Decimal> ValoresLinhas(const Decimal& base, const std::vector<Decimal>& percentagens) {
    std::vector<Decimal> valores;
    // Example: base 100.01 at 50 and 50 gives 50.01 (50.005 rounded up), then 100.01 - 50.01 =
    // 50.00. The percentages need not reach 100: at 50 and 40 the last line closes on 90.01.
    Decimal soma, total;
    for (const Decimal& p : percentagens) total += p;
    for (std::size_t k = 0; k < percentagens.size(); ++k) {
        // The last line takes what the others leave of the whole.
        const Decimal v = k + 1 < percentagens.size() ? round2(base * percentagens[k] / Decimal(100))
                                                      : round2(base * total / Decimal(100)) - soma;
        valores.push_back(v);
        soma += v;
    }
    return valores;
}

std::optional<int> AtualizaAcerto(hostdb::Session& s, const Escrita& e) {
    // Read before begin(), or it would always be false. When the caller already holds a
    // transaction, commit and rollback are left to the caller, who learns of a failure by the
    // rethrown exception.
    const bool propria = !s.inTransaction();
    s.begin();
    try {
        const QVariant nota = e.notaEntrada;
        s.execute("BEGIN KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.DESFAZ_CALCULO_IRRF_CSLL(:NOTA); END;", {{"NOTA", nota}});
        // Money is bound to the cent and rates to four places; the 24-place figures themselves are
        // not stored.
        s.execute("UPDATE /*3294*/ KARVO_PEC.ACERTO SET VALOR_BRUTO = :SUBTOTAL, ICMS_ORIGEM = :ICMS,\n"
                  "       ALIQUOTA_FUNRURAL = :ALIQUOTA_FUNRURAL, VALOR_FUNRURAL = :FUNRURAL,\n"
                  "       VALOR_ADIANTAMENTO = :ADIANTAMENTO, VALOR_LIQUIDO = :LIQUIDO\n"
                  " WHERE ID_ACERTO = :ID_ACERTO",
                  {{"SUBTOTAL", numero(round2(e.subtotal))},
                   {"ICMS", numero(round2(e.valorIcms))},
                   {"ALIQUOTA_FUNRURAL", numero(e.aliquotaFunrural.round(4))},
                   {"FUNRURAL", numero(round2(e.valorFunrural))},
                   {"ADIANTAMENTO", numero(round2(e.adiantamento))},
                   {"LIQUIDO", numero(round2(e.totalLiquido))},
                   {"ID_ACERTO", e.idAcerto}});
        // A price-list write with no Funrural leaves the advance row as it is; an embedding write
        // updates it even when the value is zero.
        if (!e.pauta || e.valorFunrural > Decimal())
            s.execute("UPDATE /*3294*/ KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA SET VALOR = :FUNRURAL\n"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_EMPENHO = :EMPENHO",
                      {{"FUNRURAL", numero(round2(e.valorFunrural))}, {"NOTA", nota}, {"EMPENHO", e.empenhoFunrural}});
        s.execute("UPDATE /*3294*/ KARVO_MAT.NOTA_ENTRADA SET VALOR_TOTAL = :SUBTOTAL, VALOR_ICMS = :ICMS,\n"
                  "       ALIQUOTA_ICMS = :ALIQUOTA_ICMS, TOTAL_PRODUTOS = :LIQUIDO\n"
                  " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                  {{"SUBTOTAL", numero(round2(e.subtotal))},
                   {"ICMS", numero(round2(e.valorIcms))},
                   {"ALIQUOTA_ICMS", numero(e.aliquotaIcms.round(4))},
                   {"LIQUIDO", numero(round2(e.totalLiquido))},
                   {"NOTA", nota}});
        // Comes after the note's UPDATE, so whatever the package reads from the note already has
        // the new totals.
        s.execute("BEGIN KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO(:NOTA, :EMPRESA); END;",
                  {{"NOTA", nota}, {"EMPRESA", e.empresa}});
        for (const ItemEscrito& i : e.itens)
            s.execute("UPDATE /*3294*/ KARVO_PEC.ITEM_ESPECIE_NOTA SET QUANTIDADE = :QUANTIDADE,\n"
                      "       ALIQUOTA_ICMS = :ALIQUOTA_ICMS, VALOR_UNITARIO = :UNITARIO, VALOR_TOTAL = :TOTAL\n"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND ID_ESPECIE_GADO = :ESPECIE",
                      {{"QUANTIDADE", numero(i.quantidade)},
                       {"ALIQUOTA_ICMS", numero(i.aliquotaIcms.round(4))},
                       {"UNITARIO", numero(i.valorUnitario.round(10))},
                       {"TOTAL", numero(round2(i.valorTotal))},
                       {"NOTA", nota},
                       {"ESPECIE", i.idEspecie}});

        // The note's payment lines share the net value less the expenses.
        if (!e.linhas.empty()) {
            // Null expenses count as 0 through Decimal::of. A net value of 1000 with expenses of
            // 100 leaves 900 to share.
            const Decimal despesas = Decimal::of(
                s.scalar("SELECT VALOR_DESPESAS FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :ID", {{"ID", e.idAcerto}}));
            // Filled in the order of e.linhas, so that valores[k] belongs to linhas[k] and the
            // remainder falls on the last listed line.
            std::vector<Decimal> percentagens;
            for (const QVariant& id : e.linhas)
                percentagens.push_back(Decimal::of(s.scalar(
                    "SELECT PERCENTAGEM FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = :ID",
                    {{"ID", id}})));
            const std::vector<Decimal> valores = ValoresLinhas(round2(e.totalLiquido) - despesas, percentagens);
            for (std::size_t k = 0; k < e.linhas.size(); ++k)
                s.execute("UPDATE /*3294*/ KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET VALOR = :VALOR\n"
                          " WHERE ID_ACERTO_FORMA_PAGAMENTO = :ID",
                          {{"VALOR", numero(valores[k])}, {"ID", e.linhas[k]}});
        }

        // Stays empty when the lot has no price row, or when more heads are settled than the row
        // holds.
        std::optional<int> situacao;
        {
            auto q = s.prepare("SELECT NVL(QUANTIDADE, 0), NVL(QUANTIDADE_ACERTO, 0) FROM KARVO_PEC.LOTE_ABATE_PRECO\n"
                               " WHERE ID_LOTE_ABATE = :LOTE ORDER BY ID_LOTE_ABATE_PRECO");
            q->bind("LOTE", e.lote);
            q->execute();
            // One row is read: the one with the lowest ID_LOTE_ABATE_PRECO.
            if (q->next()) {
                const Decimal quantidade = Decimal::of(q->value(0)), acertada = Decimal::of(q->value(1));
                if (quantidade == acertada)
                    situacao = 1;
                else if (quantidade > acertada)
                    situacao = 0;
            }
        }
        // Writes the flag the caller passed in; the one just worked out goes back as the return
        // value and is not stored here.
        s.execute("UPDATE /*3294*/ KARVO_PEC.LOTE_ABATE SET INTEGRAL = :INTEGRAL WHERE ID_LOTE_ABATE = :LOTE",
                  {{"INTEGRAL", e.situacaoAtual}, {"LOTE", e.lote}});
        s.execute("BEGIN KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.CALCULA_OUTROS_IMPOSTOS(:NOTA); END;", {{"NOTA", nota}});
        if (propria) s.commit();
        return situacao;
    } catch (...) {
        if (propria) s.rollback();
        throw;
    }
}

}  // namespace billing::recalc
