#pragma once
// The notes of a settlement as the header's grid lists them, and the checks
// that run before an order's documents are issued. No widgets: a check
// returns the text the screen shows.

#include <QString>
#include <QVariant>

#include <vector>

namespace hostdb {
class Session;
}

namespace billing {

// Every note of the settlement :id_acerto with its electronic state: the
// return notes, the notes kept for it, its own entry note or its typed
// notes, and their complements, in this order.
extern const char* const kExibeNF;

// |sum of the typed notes (not cancelled or denied) - gross value - returns
// - funrural or fundeinfra where the company deducts them|; 0 without notes.
double ValorSugeridoComplementoEncerramento(hostdb::Session& s, double idAcerto);

// The legal-person settlements of the order whose notes do not add up.
std::vector<double> AcertosPessoaJuridicaDivergentes(hostdb::Session& s, const QVariant& ordem);

// The error when the company requires the order's advances deducted and some
// are not while the settlement still has a net value; empty otherwise.
QString AdiantamentosNaoDescontados(hostdb::Session& s, const QVariant& ordem, const QVariant& empresa,
                                    double valorLiquido);

// The database's own check of the order (raises its error).
void ValidaAcerto(hostdb::Session& s, const QVariant& ordem);

bool AcertoTemLote(hostdb::Session& s, double idAcerto);
bool AcertoTemDevolucao(hostdb::Session& s, double idAcerto);

// The electronic-document ids of the settlement's typed notes, each once.
std::vector<QVariant> NotasFiscaisAcerto(hostdb::Session& s, double idAcerto);

}  // namespace billing
