#pragma once
// Returns of goods: the return context the wizard and the forms it opens
// read, the type letter and instruction code of a kind of return, the
// distribution order of a grouped order, the update of the returned order
// (one return row and one row per returned item, all or nothing), the rebate
// sale, the link of a payable title, the return reasons' texts and the
// shipped quantities typed by hand. No widgets.

#include "receivables/instructions_batch/instrucoes_lote.h"

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace shipments {

// One returned product of the work list.
struct ItemDevolvido {
    QVariant SEQUENCIAL_PRODUTO;
    double QUANTIDADE = 0, QUANTIDADE_CAIXAS = 0, DESCONTO = 0, VALOR_UNITARIO = 0, VALOR_UNITARIO_TABELA = 0;
    QString TIPO_UNIDADE_MEDIDA, UNIDADE_MEDIDA_FATURAMENTO;
    double QUANTIDADE_FATURAMENTO = 0, VALOR_UNITARIO_FATURAMENTO = 0;
};

// The company's instruction codes for returns (KARVO_FIN.PARAMETROS).
struct ParametrosFinanceirosDevolucao {
    QVariant codigo_instrucao_parcial, codigo_instrucao_integral, codigo_bonificacao, classificacao_sem_envio,
        devolucao_outra_venda_s_envio;
};

// What the return screen hands the wizard and the forms it opens. The
// members the instructions screen reads are the base's: `tipo` is the kind
// of return (0 "Devolução" ... 8), `integral` the extent ("Integral"),
// `quebraPeso` the weight loss, `agrupado` 1 for an order grouped into a
// distribution order, `sequencialPedido` the returned order and
// `idDevolucao` the return row made by the update of the returned order.
struct ContextoDevolucaoMercadoria : receivables::lote::ContextoDevolucao {
    QVariant codigo_empresa_devolucao, sequencial_nota_saida_devolvida, codigo_cliente_devolucao,
        codigo_fornecedor_devolucao;
    double valor_devolucao = 0;
    QVariant sequencial_transportadora_devolucao;
    QString placa_veiculo_devolucao, numero_lacre_devolucao;
    std::vector<ItemDevolvido> itens_devolvidos;
    // Takes the first row out of the work list (the return screen's own
    // removal when it sets one).
    std::function<void()> remover_item_devolvido;
    ParametrosFinanceirosDevolucao parametros_financeiros;
    QString sql_titulos_abertos;  // open titles of :SEQUENCIAL_PEDIDO
    bool concluido = false;
    int assistente_aberto = 0;

    void removeItemAtual();
};

// Runs the writes all or nothing: under a savepoint of the running
// transaction (a failure takes back only these writes and goes on to the
// caller), or in a transaction of their own when none runs.
void TudoOuNada(hostdb::Session& s, const std::function<void()>& escritas);

// Letter of the return sent to the database: Q for a weight loss, else by
// kind (3 and 4 B, 1 R, 8 O, any other D).
QString LetraDevolucao(int tipo, bool quebraPeso);

// The instruction code a return proposes; Null for a kind without one.
QVariant CodigoInstrucaoDevolucao(const ContextoDevolucaoMercadoria& d);

// The first distribution order holding the grouped order that has a
// receivable title, and its outgoing note; nullopt when there is none.
struct Distribuicao {
    QVariant pedido, nota;
};
std::optional<Distribuicao> PedidoAgrupado(hostdb::Session& s, const QVariant& pedido);

// The note the return is recorded against.
QVariant NotaDevolucao(hostdb::Session& s, const ContextoDevolucaoMercadoria& d);
// The order whose open titles the instruction step lists.
QVariant PedidoInstrucao(hostdb::Session& s, const ContextoDevolucaoMercadoria& d, const QString& letra,
                         const QVariant& pedidoAbatimento);

// "Atualiza Pedido Devolvido": the return row and one returned item per row
// of the work list, in the session's running transaction. A failure takes
// back what this call wrote (a savepoint) and goes on to the caller, so a
// retry leaves one return. Answers the new return's id.
QVariant AtualizaPedidoDevolvido(hostdb::Session& s, const ContextoDevolucaoMercadoria& d, const QVariant& motivo,
                                 const QString& letra, const QVariant& pedidoAbatimento);

// The category of the order is a bonus (OPERACAO 'B').
bool CategoriaBonificacao(hostdb::Session& s, const QVariant& pedido);

// The look-up of the sales whose titles may take the rebate, and the check
// of a chosen one: the client's orders by the returned order's
// representative with an open receivable title.
QString SqlPedidosAbatimento(const QVariant& cliente, const QVariant& representante);
bool ValidaPedidoAbatimento(hostdb::Session& s, const QVariant& cliente, const QVariant& representante,
                            const QVariant& pedido);
QVariant RepresentantePedido(hostdb::Session& s, const QVariant& pedido);

// The payable title saved by the payable step: the key when its row exists.
QVariant TituloPagarGravado(hostdb::Session& s, const QVariant& chave);
void LigaTituloPagar(hostdb::Session& s, const QVariant& idDevolucao, const QVariant& titulo);

// The reasons' list (by ATIVO, ordered by code) and the texts of its flags.
QString SqlMotivos();
QString SimNao(const QVariant& valor);

// The items of an order for the manual export, and the write of one item's
// shipped quantity and weight (the quantity to invoice follows the shipped
// quantity).
QString SqlItensExportacaoManual();
void GravaItemExpedido(hostdb::Session& s, const QVariant& item, const QVariant& quantidade, const QVariant& peso);

// The demo's return screen: the return of an order's note, every item
// returned whole (`integral`) or a tenth of it.
ContextoDevolucaoMercadoria LeDevolucao(hostdb::Session& s, const QVariant& nota, int tipo, bool integral,
                                        bool quebraPeso);

}  // namespace shipments

// The return being made, while the return screen has one open.
extern shipments::ContextoDevolucaoMercadoria* F_DevolucaoMercadoria;
