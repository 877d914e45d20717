#pragma once
// Shipped boxes (KARVO_VEN.ITEM_PEDIDO_LOTE, one row a labelled box) moved
// from one sales order to another, inside the local database, inside the
// central one over the link @MASTER, or between the two (copied to the other
// side and deleted on its own). The order items are recounted once per
// transfer and every moved box is journaled in KARVO_VEN.CONTROLE_ETIQUETA.
// No widgets: the transfer dialog shows what this raises.

#include <hostdb/hostdb.h>

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace edoc::transferencia {

// Where an order was found: "LOCAL" or "REMOTO" (over @MASTER); empty before.
enum class Base { Nenhuma, Local, Remota };
QString nomeBase(Base b);
Base baseDe(const QString& nome);

// A refused transfer or look-up: its text is the message the user sees; nothing was written.
class Recusa : public std::runtime_error {
public:
    explicit Recusa(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// The box list of an order (its items' boxes, the product filter on the
// order item's product, 0 = all): parameters :sequencial_pedido and :codigo_produto.
QString sqlCaixas(Base base);
// The item of the target order that takes a box: the box's product, or a
// product that the box's product is a component of (one or two levels).
QString sqlItemDestino(Base base);
// The first product of the order's items and whether it is composed.
QString sqlComposto(Base base);
// The order's products that belong to a group of similar products.
QString sqlSimilar(Base base);

// The order's client when the order is found: the local database first, then
// over the link. `situacoesRecusadas` lists the situations that do not count
// ("'F'" for the origin outside a cancellation, "'F','C'" for the destination).
struct PedidoEncontrado {
    Base base = Base::Nenhuma;
    QString cliente;
};
PedidoEncontrado localizaPedido(hostdb::Session& s, double pedido, const QString& situacoesRecusadas);

// The product code among the order's items (0: any): local first, then over
// the link. With `destino`, a local order without items still counts as local.
struct ItemEncontrado {
    Base base = Base::Nenhuma;  // Nenhuma: not found
    QString descricao;
    double item = 0;
};
ItemEncontrado localizaItem(hostdb::Session& s, double pedido, double codigoProduto, bool destino);

bool possuiComposto(hostdb::Session& s, double pedido, Base base);
bool possuiSimilar(hostdb::Session& s, double pedido, Base base);

// A box of a source list.
struct Caixa {
    qint64 id = 0;  // ID_ITEM_PEDIDO_LOTE
    qint64 item = 0;  // SEQUENCIAL_ITEM_PEDIDO it is allotted to
    QString numeroCaixa;
    qint64 produtoExpedido = 0;  // the box's product
    QString produto;  // "00000012 - DESCRIÇÃO"
};
std::vector<Caixa> caixas(hostdb::Session& s, double pedido, double codigoProduto, Base base);

struct Transferencia {
    double origem = 0;  // the order the boxes leave
    double destino = 0;  // the order that takes them
    double itemDestino = 0;  // the target item, 0 = any item of the order
    Base baseOrigem = Base::Nenhuma;
    Base baseDestino = Base::Nenhuma;
    bool devolucao = false;  // run by the returns wizard
    bool cancelamento = false;  // run for an invoice cancellation
};

struct Resultado {
    int movidas = 0;
    // The products of the boxes that stayed (the target order has no item for them).
    QStringList naoTransferidos;
    // The information message about them, empty when every box moved.
    QString mensagem() const;
};

// Moves the boxes in their order. Refusals (Recusa) before anything is written;
// a database error undoes the whole transfer and is raised again with its text.
// Commits only a transaction it started: inside a caller's transaction the
// transfer's writes are undone on error and the commit is left to the caller.
Resultado transfere(hostdb::Session& s, const Transferencia& t, const std::vector<Caixa>& selecionadas);

// The boxes of `destino` whose last journal row is the move origem -> destino:
// what an undo of that transfer moves back.
std::vector<Caixa> caixasTransferidas(hostdb::Session& s, double origem, double destino, Base baseDestino);

}  // namespace edoc::transferencia
