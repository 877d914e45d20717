#pragma once
// The rules of typing an outgoing note of a shipment: its item, weighing,
// discount, tax and title queries with their writes, the item editor's total,
// the note's totals, the blocked client, the weighings' check, what a saved
// item takes from the price table and the ICMS group, the title generation's
// checks and the look-ups' statements. No widgets: the editors ask and show;
// each write is all or nothing in the caller's transaction or one of its own.

#include "shipments/notes/rules/notas_romaneio_regras.h"

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

#include <optional>

namespace shipments {

// ---- the item editor's total

// Base × unit price × (1 − discount / 100), to the cent with halves to even
// (0,125 gives 0,12). The base is the weight for a FRIG company's item by
// weight ('P'), otherwise the quantity.
double BaseItemEditor(bool frig, const QString& tipoUnidade, double quantidade, double peso);
double TotalItemEditor(double base, double valorUnitario, double desconto);

// ---- queries (parameter SEQUENCIAL_NOTA_SAIDA unless said) and their writes

// The note's items with their totals rounded in the database, in the form of
// the company's kind; `QTDE_PESAGENS` counts an item's weighings.
QString SqlItensNota(bool frigOuSoap);
QString SqlInsereItem();
QString SqlAlteraItem();
QString SqlExcluiItem();
// An item's weighings (parameter ID_ITEM_SAIDA_PRODUTO).
QString SqlPesagens();
QString SqlInserePesagem();
QString SqlAlteraPesagem();
QString SqlExcluiPesagem();
QString SqlDescontos();
QString SqlInsereDesconto();
QString SqlAlteraDesconto();
QString SqlExcluiDesconto();
QString SqlTotalDesconto();
QString SqlTributacao();
// The titles linked to the note (parameters SEQUENCIAL_NOTA_SAIDA and
// SEQUENCIAL_PEDIDO); FRIG and SOAP read them through V_TITULO_RECEBER with
// the counter of the next title.
QString SqlTitulos(bool frigOuSoap);

// ---- discounts

// The kind a discount's description stands for: 'PR', 'ES', 'CO', and 'TR'
// for any other.
QString TipoDesconto(const QString& descricao);
QString DescricaoTipoDesconto(const QString& tipo);

// ---- totals

struct TotaisNota {
    double produtos = 0, descontos = 0, frete = 0, ipi = 0, substituicao = 0, total = 0, volumes = 0;
};
struct EntradaTotais {
    QVariant nota;
    bool frigOuSoap = false;
    QString calculoFaturamento;  // the configuration's calculo_faturamento
    double frete = 0;  // the note's FRETE as typed
    QVariant categoria;  // the note's order category
};
// The note's products, discounts, freight, IPI, ICMS substitution, total and
// volumes from its items, discounts and tax lines as written, and the freight
// as typed.
TotaisNota CalculaTotais(hostdb::Session& s, const EntradaTotais& e);

// ---- header checks

// The client's decisive blocking entry is of TIPO 'B': the entry of the
// latest DATA, on a tie the highest ID_HISTORICO_BLOQUEIO; no entry: free.
bool ClienteBloqueado(hostdb::Session& s, const QVariant& cliente);

// A whole number typed into a code box; Null when empty, a refusal when it
// is not a whole number.
QVariant CodigoInteiro(const QString& texto);

// ---- look-ups (SQL texts for the generation-2 look-up; the codes they
// carry are whole numbers)

QString SqlPesquisaPedidos(const QVariant& romaneio);
// The clients not blocked; those of the order's representative when
// `porRepresentante` (the billing method is not METODO_C and the note has
// an order).
QString SqlPesquisaClientes(const QVariant& pedido, bool porRepresentante);
QString SqlPesquisaCategorias();
QString SqlPesquisaTransportadoras();
// The products; those of the order's items when `doPedido`.
QString SqlPesquisaProdutos(const QVariant& pedido, bool doPedido);
QString SqlPesquisaCobrancas();
QString SqlPesquisaAgentes();
QString SqlPesquisaCondicoes(const QVariant& cliente);

// The order with that number in the shipment's company.
struct PedidoNota {
    QVariant sequencial, categoria, descricaoCategoria;
};
std::optional<PedidoNota> PedidoPorNumero(hostdb::Session& s, const QVariant& numero, const QVariant& empresa);
// The order number belongs to the shipment.
bool PedidoNoRomaneio(hostdb::Session& s, const QVariant& numero, const QVariant& romaneio);

// ---- items

// What an item takes before it is saved: its product's key, the price of the
// price table the configuration's TABELA_PAUTA names (0 without), and the
// operation code, ICMS rate and base reduction of the ICMS group item of the
// product's group, the note's category and the region of the client's state.
struct ItemAntesGravar {
    QVariant codigoProduto, categoria, cliente;
    QVariant sequencialProduto;  // out
    QVariant valorPauta;  // in: as typed; out: as saved
    QVariant natureza, aliquota, reducao;  // in: as typed; out: as saved
};
// Refuses "Grupo Icms não encontrado para o produto!" when one of the three
// is empty and no group item is found.
void PreparaItem(hostdb::Session& s, ItemAntesGravar& item);

// ---- weighings

// The weighings against the item's quantity, compared as texts (",0" for the
// count, ",0.000" for the weights); the refusal's message, empty when they
// match or there are none.
QString VerificaPesagens(bool porUnidade, int pesagens, double somaPesos, double quantidade);
// A weighing's weight that changed by `diferenca` moves the note's net
// weight by as much (a deleted weighing's by minus its weight). In the
// caller's transaction.
void AjustaPesoLiquido(hostdb::Session& s, const QVariant& nota, double diferenca);

// ---- taxes and titles

// The database's tax lines of the note. In the caller's transaction.
void GeraTributacao(hostdb::Session& s, const QVariant& nota);
// The weights of the note from its items, and commit.
void CalculaPesoB(hostdb::Session& s, const QVariant& nota);

// The title generation's boxes, in the order they are checked.
enum class CampoTitulo { Agente, Cobranca, Condicao };
struct RecusaTitulo : RecusaNotaRomaneio {
    RecusaTitulo(QString mensagem, CampoTitulo campo) : RecusaNotaRomaneio(std::move(mensagem)), campo(campo) {}
    CampoTitulo campo;
};
// The agent, the collection kind and the condition ("0" is none) must be set, and
// the condition must exist; gives the condition's key.
QVariant VerificaGeracaoTitulos(hostdb::Session& s, const QVariant& agente, const QVariant& cobranca,
                                const QString& condicao);
// The titles of the condition's instalments through the database's
// routine, and commit.
void GeraTitulos(hostdb::Session& s, const QVariant& nota, const QVariant& agente, const QVariant& cobranca,
                 const QVariant& condicao);

}  // namespace shipments
