#pragma once
// The insurer's endorsement client behind the consoles' endorsement seam:
// the authorised CT-e (or its cancellation) of a carrier-insured cargo is
// sent to its insurer's service and the answer read into a result record.

#include "integrations/clientes/averbacao.h"

#include <QString>

namespace hostdb {
class Session;
}

namespace integracao::seguro_atm {

// What is sent. `senha` is the password as stored (encrypted): it is read in
// the clear only into the request. `retorno`: 1 or 0 when the CT-e has an
// insurer (whether it uses the service), -1 when not.
struct TEnvioAverbacao {
    bool utilizaWebService = false;
    QString usuario, senha, codAtm;
    QString xmlCte, xmlCteCancel;
    int retorno = -1;
    QString endereco;  // the insurer's endpoint setting
    QString seguradora;  // its name, for messages
};

// The CT-e (normal kind) with its insurance row of the carrier (responsible
// 4) not yet cancelled, and that row's insurer.
TEnvioAverbacao LeDadosAverbacao(hostdb::Session& s, double id_cte);
// The answer: its kind by "<AVERBADO>" or "<TESTE>" anywhere in it, without
// case, else an error; its fields from that node of the root. An ERRO of
// code "001" counts as endorsed, with the protocol of its detail. A text
// that is not XML (or holds a DTD or entities), or lacks the node, raises.
edoc::seguro::TXMLAverbacao LeRetornoAverbacao(const QString& xml);
// Operation 0 endorses, 1 cancels the endorsement; another sends nothing.
edoc::seguro::TXMLAverbacao AverbaCTe(hostdb::Session& s, int operacao, double id_cte);

// Registers the client behind the endorsement seam.
void instala();

}  // namespace integracao::seguro_atm
