#pragma once
// Undoing the invoicing of a shipment's typed notes, one selected row at a
// time, each in its own transaction: the database package takes the order's
// notes out of billing, the retained ICMS-ST units go back to the entry
// notes, the reclassification webhook is told ("D"), and only then the row
// commits. Any failure rolls the row back and is raised again; rows undone
// before it stay undone. No widgets.

#include <QString>

namespace hostdb {
class Session;
}

namespace edoc::desfazer {

struct LinhaDesfazer {
    double sequencial_romaneio = 0;
    double sequencial_pedido = 0;
    double sequencial_nota_saida = 0;
    bool reentrega = false;  // "Sim": the ICMS-ST control rows stay
};

void desfazerFaturamentoLinha(hostdb::Session& s, const LinhaDesfazer& linha);

// The units the outgoing note took, back to the entry rows they came from;
// runs in the caller's transaction.
void devolverIcmsStRetido(hostdb::Session& s, double sequencial_nota_saida);
void excluirControleIcmsStRetido(hostdb::Session& s, double sequencial_nota_saida);

// The shared connection's CT-e undo: of an invoiced shipment (`romaneio`)
// or of a trip; commits.
void desfaturarCTe(hostdb::Session& s, bool romaneio, double id_viagem, double id_cte);

}  // namespace edoc::desfazer
