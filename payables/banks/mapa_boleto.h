#pragma once
// The bank-slip field map of the bank registry without widgets: the order of
// a new row, the check of its column name and the copy of one bank's map to
// another in one transaction.

#include <QString>

namespace hostdb {
class Session;
}

namespace payables::bancos {

// The ORDEM of a new map row: the whole table's highest plus 1, 0 when empty.
qint64 ProximaOrdemConfigBoleto(hostdb::Session& s);

// Whether `nome` is a column of KARVO_FIN.TITULO_PAGAR.
bool CampoTituloPagar(hostdb::Session& s, const QString& nome);

// The map rows of a bank, of one kind (0 bar code, 1 typeable line) or of every kind (-1).
int LinhasConfigBoleto(hostdb::Session& s, int banco, int tipo);

// Replaces the target's rows of the kinds asked by the source's, keys from
// KARVO_FIN.SQ_CONFIG_BOLETO, all or nothing; returns the rows copied. With
// no kind asked nothing is deleted or copied.
int CopiaConfigBoleto(hostdb::Session& s, int origem, int destino, bool barras, bool linha);

}  // namespace payables::bancos
