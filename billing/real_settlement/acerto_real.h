#pragma once
// Real settlements of an order (SITUACAO_ACERTO 'R'): their payment lines,
// deletion with what hangs on them, release and the occurrences' balance.
// No widgets: the screens show what these raise.

#include <hostdb/hostdb.h>

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace billing::real {

// One payment form agreed on the order.
struct FormaOrdem {
    QVariant codigo;  // CODIGO_FORMA_PAGAMENTO
    double porcentagem = 0;
    int dias = 0;
};

// The order's payment forms, in their order.
std::vector<FormaOrdem> formasOrdem(hostdb::Session& s, const QVariant& ordem);

// Shares of `liquido` by percentage, rounded to the cent; the last share takes
// what rounding leaves, so that the shares add up to `liquido` when the
// percentages add up to 100.
std::vector<double> rateia(double liquido, const std::vector<double>& porcentagens);

// The order of a settlement.
QVariant ordemDe(hostdb::Session& s, const QVariant& idAcerto);

// The first lines of a new settlement, one per payment form of the order, of
// the species not posted to accounting, due `base` + the form's days, with
// the commitment of cash (0 days) or of term. Runs in the caller's transaction.
void criaLinhas(hostdb::Session& s, const QVariant& idAcerto, double liquido, const QDate& base);

// Every 'R' line's value from its percentage of the net value (rounded as rateia).
void recalculaLinhas(hostdb::Session& s, const QVariant& idAcerto, double liquido);

// Sum of the percentages of the settlement's stored lines (all situations).
double somaPorcentagens(hostdb::Session& s, const QVariant& idAcerto);

// Deletes a settlement with its payment lines, lot links, occurrences and
// advance links, giving its lots INTEGRAL 1 back; all or nothing.
void excluiAcerto(hostdb::Session& s, const QVariant& idAcerto);

// ENCERRADO := 0.
void liberaAcerto(hostdb::Session& s, const QVariant& idAcerto);

// Credits less debits of the settlement's occurrences other than `excluida`.
double saldoOcorrencias(hostdb::Session& s, const QVariant& idAcerto, const QVariant& excluida);

// False when the occurrence (value, type) would take the net value below zero.
bool ocorrenciaCabe(double saldoOutras, double valor, const QString& tipo, double liquido);

// The advances chosen for the order in the work table become advance links of
// the settlement; the work table is emptied. Caller's transaction.
void gravaAdiantamentos(hostdb::Session& s, const QVariant& ordem, const QVariant& idAcerto);

}  // namespace billing::real
