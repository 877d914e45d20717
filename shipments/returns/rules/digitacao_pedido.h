#pragma once
// The sales order typed for a re-invoicing return: its queries and write
// statements, the insert defaults, the save checks, the returned products
// brought in as items, the item price check against the price policy, the
// composition of an item, and what closing the editor deletes or creates.
// No widgets: the editor shows what these raise.

#include "shipments/returns/rules/devolucao_mercadoria.h"

#include <hostdb/hostdb.h>

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <stdexcept>

namespace shipments::pedido {

// A check that refuses: the message, how it is shown and the field that
// takes the focus (empty: none).
struct Recusa : std::runtime_error {
    enum Tipo { Erro, Aviso, Informacao };
    Recusa(const QString& texto, Tipo tipo, QString foco = {})
        : std::runtime_error(texto.toStdString()), mensagem(texto), tipo(tipo), foco(std::move(foco)) {}
    QString mensagem;
    Tipo tipo;
    QString foco;
};

// Rounded to 2 places, halves to even.
double Arredonda2(double v);

// The order header (Q_Pedido, :SEQUENCIAL_PEDIDO), its write statements and
// the items (Q_Item_Pedido, :SEQUENCIAL_PEDIDO) with theirs.
QString SqlPedido();
QString SqlInserePedido();
QString SqlAlteraPedido();
QString SqlExcluiPedido();
QString SqlItensPedido();
QString SqlAlteraItem();
QString SqlExcluiItem();
// The client's credit (Q_Credito_Cliente: :CODIGO_CLIENTE, :CODIGO_EMPRESA,
// :SEQUENCIAL_PEDIDO) and the order's gross weight (Q_Peso).
QString SqlCreditoCliente();
QString SqlPeso();

// The sequence that numbers the company's orders: PARAMETROS.SQ_PEDIDO,
// "Karvo_Ven.SQ_Pedido" when empty.
QString SequenciaPedido(hostdb::Session& s, const QVariant& empresa);

// The numbering occurrence of a new order (controla_numeracao_pedido 1).
void InsereOcorrencia(hostdb::Session& s, const QVariant& pedido, const QVariant& empresa);

// What the save checks read besides the order.
struct ContextoChecagem {
    QString usuario;          // the database user
    QString filtroDigitacao;  // 'E' by sales team, else by region
    bool especiePagamentoCliente = false;
    bool tabelaHabilitada = true;  // the price-table edit is enabled
    bool novo = false;             // the order is being inserted
    // "Já existe pedido ... Deseja continuar?": true to go on.
    std::function<bool()> confirmaMesmaData;
};

// The save checks, in order, on the order's columns by name (upper case);
// they set FORMA_PEDIDO, the region, the team, the table, the condition and
// the section, add the order to the selection list key 0, and raise Recusa
// on the first refusal (nothing written but the selection list row, which
// only the last check adds).
void ChecaPedido(hostdb::Session& s, QVariantMap& pedido, const ContextoChecagem& c);

// The single checks the exits share with the save.
bool PedidoMesmaData(hostdb::Session& s, const QVariant& cliente, const QVariant& pedido);
void ChecaClienteBloqueado(hostdb::Session& s, const QVariant& cliente);
void ChecaClienteRepresentante(hostdb::Session& s, const QVariant& cliente, const QVariant& representante);
// The table of the number (of the company when decentralised); Null when none.
QVariant TabelaDoNumero(hostdb::Session& s, const QVariant& numero, const QVariant& empresa, bool descentralizada);
void ChecaTabelaRepresentante(hostdb::Session& s, const QVariant& tabela, const QVariant& representante,
                              const QVariant& empresa, bool descentralizada);
QVariant CondicaoDoCodigo(hostdb::Session& s, const QVariant& codigo);
void ChecaCondicaoCliente(hostdb::Session& s, const QVariant& condicao, const QVariant& cliente);
void ChecaEspecie(hostdb::Session& s, const QVariant& especie, const QVariant& cliente, const QVariant& representante,
                  bool especiePagamentoCliente);
bool TabelaDescentralizada(hostdb::Session& s, const QVariant& empresa);

// "&Adiciona Itens": the link of the new order to its return (once), and one
// item per returned product the order does not hold yet. Answers how many
// items were added. All or nothing.
void LigaPedidoDevolucao(hostdb::Session& s, const QVariant& idDevolucao, const QVariant& pedido);
int AdicionaItens(hostdb::Session& s, const QVariant& pedido, const ContextoDevolucaoMercadoria& d);

// What the item price check reads of the order and the item.
struct ItemPreco {
    QVariant pedido, tabela, empresa, cliente, condicao, regiao, representante, especie, secao, produto, linha;
    QDate emissao;
    QString codigoProduto;
    QString unidade;  // 'U' or 'P' as stored
    double quantidade = 0, valorUnitario = 0, pesoBruto = 0;
    QVariant valorUnitarioTabela;
    int tipoDevolucao = 0;
    int limiteItens = 0;  // LIMITE_ITENS_PEDIDO, 0: none
};
// What the check leaves on the item.
struct PrecoChecado {
    QVariant VALOR_UNITARIO_TABELA, VALOR_UNITARIO_MINIMO, PESO_MINIMO_NEGOCIADO;
};
// The unit shown ('KG', 'UN') as stored ('P', 'U'); other values unchanged.
QString UnidadeGravada(const QString& mostrada);
// The check before an item is posted; raises Recusa.
PrecoChecado ChecaPrecoItem(hostdb::Session& s, const ItemPreco& i);

// The line total shown while typing: by the product's gross weight for 'U'.
double TotalLinha(const QString& unidade, double quantidade, double pesoBruto, double valorUnitario);

// "&Composição": the item is replaced by its product's components (quantity
// and price 0, the unit given). Raises Recusa (information) for a product
// without composition. All or nothing.
void Compoe(hostdb::Session& s, const QVariant& pedido, const QVariant& item, const QString& unidade);

// Closing a new order typed from the wizard.
int ItensDoPedido(hostdb::Session& s, const QVariant& pedido);
// Its items priced 0 or less, in grid order.
QList<QVariant> ItensSemPreco(hostdb::Session& s, const QVariant& pedido);
// The order without items: its return link and itself.
void ExcluiPedidoSemItens(hostdb::Session& s, const QVariant& pedido, const QVariant& idDevolucao);
// The order with its items, its return link and its numbering occurrence.
void ExcluiPedido(hostdb::Session& s, const QVariant& pedido, const QVariant& idDevolucao);
// The released shipment of the orders in the selection list key 0, from
// the order and the return's carrier, plate and seal; answers its key.
QVariant GeraRomaneio(hostdb::Session& s, const QVariant& pedido, const ContextoDevolucaoMercadoria& d,
                      const QString& observacoes);

}  // namespace shipments::pedido
