#pragma once
// Advances deducted on a settlement: the advances available to the order's
// rancher and those still pending, the order's work table of chosen
// advances, the links of advances to an entry note and the justification of
// advances left out. No screen: the dialogs run these and show what they
// raise.

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

#include <stdexcept>

namespace billing::adiantamentos {

// A refused step, with the message the screen shows as a warning.
struct Recusa : std::runtime_error {
    using std::runtime_error::runtime_error;
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// The advances available to the rancher (parameters ID_ORDEM_COMPRA_GADO,
// CODIGO_FORNECEDOR, CODIGO_EMPRESA): the order's, those of other orders of
// the rancher's head office with a payable title, and the settled payable
// advance titles of the group; columns CHAVE, "Valor", RESSARCIMENTO_ABERTO,
// "Tipo", DESC_TIPO, DESCRICAO_EMPENHO, CODIGO_EMPENHO, DESCRICAO,
// TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_TITULO_PAGAR, DATA_EMISSAO and
// VALOR_TOTAL (the sum of "Valor").
QString sqlDisponiveis();
// The same for the pending check of a settlement: only settled titles, other
// orders that have a settlement, nothing issued after DATA_ENTRADA.
QString sqlPendentes();
// The order's work table (parameter ID_ORDEM_COMPRA_GADO) with EMPENHO,
// DESC_TIPO, TITULO_PAGAR_SEQUENCIAL and VALOR_TOTAL.
QString sqlTrabalho();

// Work-table totals of the order: the ICMS types, and "COMPRA" with "FINANCEIRO".
double totalIcms(hostdb::Session& s, const QVariant& ordem);
double totalCompra(hostdb::Session& s, const QVariant& ordem);
// On showing: a zero ICMS total drops the order's ICMS rows, a zero purchase
// total its "COMPRA" rows; "FINANCEIRO" rows stay, as the purchase total counts them.
void limpaTrabalhoSemTotais(hostdb::Session& s, const QVariant& ordem);

// One row of the available list.
struct Disponivel {
    QVariant chave, codigoEmpenho, sequencialTitulo;
    double valor = 0, ressarcimentoAberto = 0;
    QString tipo;
    int tituloPagar = 0;
};

// Adds an available advance to the order's work table; the entry note is the
// settlement's (Null: none, no check against it). Throws Recusa.
void adiciona(hostdb::Session& s, const QVariant& ordem, const Disponivel& d, const QVariant& notaEntrada);

// One row of the work table.
struct Escolhido {
    QVariant chave, codigoEmpenho;
    double valor = 0;
    QString tipo;
    int tituloPagar = 0;
};
// Takes a row off the work table; for a payable title also its due dates on
// the entry note (Null: none) and the title's link to an entry note.
void remove(hostdb::Session& s, const QVariant& ordem, const Escolhido& e, const QVariant& notaEntrada);

// A value in a message, as "#,###,##0.00" with the Brazilian separators.
QString textoValor(double valor);

// The message that refuses a work value above its maximum; empty when it fits.
QString valorAcimaDoMaximo(double valor, double maximo);
// Sets the value of a work row, refused (Recusa) above its maximum.
void alteraValor(hostdb::Session& s, const QVariant& ordem, const QVariant& chave, const QVariant& codigoEmpenho,
                 double valor);

// Empties the work table (the dialog closed without confirmation).
void limpaTrabalho(hostdb::Session& s);

// Stores the justification of advances left out (at least 3 characters, not
// trimmed; Recusa otherwise), committed; a database failure is raised as
// "Erro ao gravar justificativa no banco de dados: \r" and the message.
void gravaJustificativa(hostdb::Session& s, const QVariant& idAcerto, const QString& texto);

// Links the order's work rows to entry note `nota` and empties them, in one
// transaction: a failure keeps the note's earlier links, empties the work
// rows and raises "Problemas ao Incluir Adiantamento Nota de Entrada (Acerto): \r".
void vinculaNaNota(hostdb::Session& s, const QVariant& ordem, const QVariant& nota);

// Sum of the settlement's advances with payable title on all its notes, and
// the reimbursement part of those on notes that exist.
double adiantamentosComTitulo(hostdb::Session& s, const QVariant& idAcerto);
double ressarcimentosComTitulo(hostdb::Session& s, const QVariant& idAcerto);
// Sum of the advances linked to the settlement's notes (purchase advances by
// title or id, supplier-advance titles of no purchase advance).
double adiantamentosVinculados(hostdb::Session& s, const QVariant& idAcerto);

// Takes every advance off entry note `nota`, clearing the entry note of the
// payable titles it unlinks; returns the value and reimbursement removed.
struct Removidos {
    double valor = 0, ressarcimento = 0;
};
Removidos excluiDaNota(hostdb::Session& s, const QVariant& nota);

}  // namespace billing::adiantamentos
