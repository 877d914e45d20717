#pragma once
// The items of a manual outgoing note as its detail handles them, without
// widgets: the defaults of a new item, the checks before an item is stored,
// the fuel completion, the spread of the note's discounts, the note's totals
// from its items, and the hooks that run inside an item's save and delete
// (regenerated tax lines, spread, totals), so that the item, its tax lines and
// the note's totals are written in one transaction or not at all.

#include "invoices/item/item_nota_avulsa.h"

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace invoices {

// What the detail holds beside its items.
struct ContextoItensNota {
    QVariant nota;  // SEQUENCIAL_NOTA_SAIDA
    QVariant codigoEmpresa;  // the note's company
    QString ufEmpresa;  // the chosen company's state
    double notaServicoEletronica = 0;  // the category's NOTA_SERVICO_ELETRONICA
    double incideIss = 0;  // the company's INCIDE_ISS
    int utilizaNfe = 0;
};

// The defaults of a new item of the note that has `itens` items.
void NovoItem(NotaLinha& item, const QVariant& nota, int itens);

// The checks before an item is stored. With the item form showing
// (`formulario`) they recalculate the values, complete descriptions and codes
// and may refuse; the three DIFAL values, the NF-e rate and the ST operation
// code follow always. A refusal leaves what the checks before it wrote.
void ChecaItem(hostdb::Session& s, ItemNotaAvulsa& item, const ContextoItensNota& c, bool formulario);
// A fuel nature needs a product with an ANP code; its code, description and
// the note's state go to the item.
void itemCombustivel(hostdb::Session& s, ItemNotaAvulsa& item);

// KARVO_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO for the note.
void RateiaDesconto(hostdb::Session& s, const QVariant& nota);
// The note's totals from its stored items and discount rows (Calcula_Valores):
// the note row's columns that change, from `nota` (its TOTAL_PRODUTOS,
// DESPESAS_ACESSORIAS, VALOR_IPI and DESCONTO_VALOR).
QVariantMap CalculaValores(hostdb::Session& s, const QVariantMap& nota, double incideIss, int lancarItemValorTotal,
                           int notaComplementar);
// Stores the totals in the note's row, money to the cent.
void GravaTotais(hostdb::Session& s, const QVariant& nota, const QVariantMap& totais);

// What the detail runs around the item form's save and delete.
class ItensNotaAvulsa {
public:
    explicit ItensNotaAvulsa(hostdb::Session& s) : s_(s) {}

    ContextoItensNota ctx;
    // The reprocess question of the tax lines.
    std::function<bool()> perguntaReprocessar;
    // The detail's note row, and where its totals go back (the cached row).
    std::function<QVariantMap()> notaAtual;
    std::function<void(const QVariantMap&)> aplicaTotais;
    // Reopens the detail's items and tax-line datasets.
    std::function<void()> reabreItens, reabreTributacao;
    // Whether the item form is on screen.
    std::function<bool()> formularioVisivel;
    bool gravou = false;

    // The hooks of the item form while an add, change or delete runs; `solta`
    // puts the empty commit hook back.
    void liga(ItemNotaAvulsa& item);
    static void solta(ItemNotaAvulsa& item);
    // Spread, items reopened, totals stored, tax lines regenerated with the
    // question; the note row takes the totals once the item's transaction
    // has committed.
    void ItemOnCommit(ItemNotaAvulsa& item);
    // The totals into the note row only (the accessory-expenses exit).
    QVariantMap Calcula_Valores(const ItemNotaAvulsa* item);
    bool GerarTributacaoNota(int reprocesso);
    QString codigoPais();

private:
    hostdb::Session& s_;
    QVariantMap totais(const ItemNotaAvulsa* item);
    std::optional<QVariantMap> pendentes_;  // the totals the commit hands to the note row
};

}  // namespace invoices
