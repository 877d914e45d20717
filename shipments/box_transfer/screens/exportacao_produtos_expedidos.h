/*
 * Declares the dialog as two mirrored halves, origin and destination, each with its own order and
 * item fields, grid, query and data source. The event handlers come in pairs, one per half. The
 * private helpers validaPedido, abreItens and pesquisaProduto take the half as a bool, and
 * TransfereCaixas takes both ends as arguments, so one routine can serve either direction. The
 * public flags and the global pointer at the end are state that code outside the class can read
 * and write.
 */
#pragma once
// "Exportação de Produtos Expedidos": shipped boxes moved between two sales
// orders, by hand (select boxes, press an arrow), for an invoice cancellation
// (SetarPedidoOrigemDestino moves every box by itself, and the undo moves them
// back) or for a return of goods. Its handlers reach the dialog through
// F_ExportacaoProdutosExpedidos: every opener stores its instance there first.

#include "shipments/box_transfer/rules/transferencia_caixas.h"

#include "framework/forms/single_form.h"

class TDataSource;
class TDBGrid;
class TGroupBox;
class TLabel;
class TNumEdit;
class TPanel;
class TQuery;

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_ExportacaoProdutosExpedidos(QWidget* owner = nullptr);
    ~TF_ExportacaoProdutosExpedidos() override;

    // Plain public members with no setter: code holding the instance writes them directly, and a
    // form nobody has configured starts with all three off.
    bool executandoDevolucao = false;
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;

    // Unlike the flags, these pointers have no initialiser here, so they must be assigned before a
    // handler uses them.
    TPanel *pnlOrigem, *pnlDestino, *pnlSetas;
    TGroupBox *grpOrigem, *grpDestino;
    TNumEdit *nedtPedOrigem, *nedtPedDestino, *Edt_ItemOrigem, *Edt_ItemDestino;
    TSpeedButton *btnPsqPedOrigem, *btnPsqPedDestino, *b_item_origem, *b_item_destino;
    TLabel *lblPedidoOrigem, *lblPedidoDestino, *lb_ItemOrigem, *Lb_ItemDestino;
    TDBGrid *cxGridOrigem, *cxGridDestino;
    TSpeedButton *btnOrigemDestino, *btnOrigemDestinoTodos, *btnDestinoOrigem, *btnDestinoOrigemTodos;
    TQuery *Q_Origem, *Q_Destino;
    TDataSource *DS_Origem, *DS_Destino;

    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void nedtPedOrigemExit(QObject* Sender);
    void nedtPedDestinoExit(QObject* Sender);
    void Edt_ItemOrigemExit(QObject* Sender);
    void Edt_ItemDestinoExit(QObject* Sender);
    void btnPsqPedOrigemClick(QObject* Sender);
    void btnPsqPedDestinoClick(QObject* Sender);
    void b_item_origemClick(QObject* Sender);
    void b_item_destinoClick(QObject* Sender);
    void btnOrigemDestinoClick(QObject* Sender);
    void btnOrigemDestinoTodosClick(QObject* Sender);
    void btnDestinoOrigemClick(QObject* Sender);
    void btnDestinoOrigemTodosClick(QObject* Sender);
    void AtualizaBotoesTransferencia();

private:
    hostdb::Session& sessao() const;
    static bool mostrando();
    void validaPedido(bool origem);
    void abreItens(bool origem);
    void pesquisaProduto(bool origem);
    // Both ends are arguments, so a move back can be the same call with source and target swapped.
    // `somente` is null when left out.
    void TransfereCaixas(TDBGrid* grade, TQuery* fonte, TQuery* alvo, double pedidoFonte, double pedidoAlvo,
                         double itemAlvo, const QString& linkFonte, const QString& linkAlvo, bool todos,
                         const std::vector<edoc::transferencia::Caixa>* somente = nullptr);
    void completaTransferencia();
    void habilitaCancelamento(bool on);

    // Order numbers are doubles here and in the public methods; a double holds whole numbers
    // exactly up to 2^53.
    double pedidoOrigemAntigo = 0;
    double pedidoDestinoAntigo = 0;
    double nSeqItemPedidoDestino = 0;
    double nSeqItemPedidoOrigem = 0;
    double nTodos = 0;
    QString link_PedidoOrigem;
    QString link_PedidoDestino;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
};

// Only a declaration: one source file must define it. It can name one instance at a time.
extern TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos;
