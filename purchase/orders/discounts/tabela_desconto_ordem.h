#pragma once
// The order's own copy of the general discount rows of its species: copying
// the rows of a species the order does not have yet, and removing them when
// no other item of the order still has the species. Both run on the caller's
// session and transaction (an item's save, or one row per statement).

#include <QVariant>

namespace hostdb {
class Session;
}

namespace purchase {

// The tab's rows: each copy with its general row's descriptions.
extern const char* const kTabelaDescontoOrdem;

// Copies one general row into the order; false when the order has it already.
bool copiaTabelaDesconto(hostdb::Session& s, const QVariant& idTabelaDesconto, const QVariant& ordem);
// The rows copied.
int insereTabelaDescontoEspecie(hostdb::Session& s, const QVariant& ordem, const QVariant& especie,
                                const QVariant& empresa);
// The rows removed (0 while another item than `item` has the species).
int excluiTabelaDescontoEspecie(hostdb::Session& s, const QVariant& item, const QVariant& ordem,
                                const QVariant& especie, const QVariant& empresa);

}  // namespace purchase
