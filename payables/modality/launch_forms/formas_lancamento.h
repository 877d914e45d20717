#pragma once
// The fixed launch-form lists of the paying banks: each item's caption and
// code, and what choosing it writes into the modality row and lays out.
// Widget-free: the form applies the result to its row and controls.

#include "payables/modality/regras_paginas.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace hostdb {
class Session;
}

namespace payables::modalidade {

enum class ListaLancamento { BradescoPagFor, HSBC, BancoDoBrasil, Real, Unibanco, Citibank, Itau, Santander, BradescoCnab240 };

struct ItemLancamento {
    QString legenda;  // as the combo holds it and DESCRICAO_MODALIDADE stores it
    QString codigo;   // MODALIDADE_PAGAMENTO
};

// A list's items in the combo's order.
const QList<ItemLancamento>& ItensLancamento(ListaLancamento lista);
QStringList LegendasLancamento(ListaLancamento lista);

// What the choice looks at.
struct EstadoLancamento {
    bool inserindo = false;
    bool editando = false;
    int pagamentoFgts = 0;            // PAGAMENTO_FGTS
    QVariant bancoFornecedor;         // CODIGO_BANCO_FORNECEDOR
    bool observacaoPagFor = false;    // the title's OBSERVACAO_PAGFOR is not empty
};

struct AvisoLancamento {
    QString legenda;    // empty: a warning dialog; else an information box with this caption
    QString texto;
};

struct Lancamento {
    Exibicao x;                          // values written, in order of the steps, and the layout
    bool refrescaBancoSantander = false;  // the supplier's bank is read again before the values
    QList<AvisoLancamento> avisos;        // shown after the values
    bool atualizaTela = false;           // the display switch runs last
    bool ajustaBB = false;               // Banco do Brasil's mapping runs before it
};

// The change of a list to `item` (-1: none chosen).
Lancamento EscolheLancamento(ListaLancamento lista, int item, const EstadoLancamento& e);

// The supplier's bank of a title: the saved modality row's, else the
// supplier's, else that of the supplier entity's first active account.
QVariant BancoFornecedorDoTitulo(hostdb::Session& s, const QVariant& titulo, const QVariant& idModalidade);

// Writes the row's favoured account into the title supplier's record: bank,
// agency and account (digits only, kept as typed), their check digits. A
// database error, or an agency or account that is no number, raises and
// leaves the supplier as it was.
void AtualizaDadosBancariosFornecedor(hostdb::Session& s, const QVariant& fornecedor, const QVariantMap& linha);

}  // namespace payables::modalidade
