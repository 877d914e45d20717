#pragma once
// "Assistente - Devolução Mercadoria": the follow-up of a return of goods by
// its kind, page by page: the reason, the update of the returned order, and
// then a collection instruction, a payable title for the client, a
// receivable title or the re-invoicing order with its shipped products. It
// reads the open return (F_DevolucaoMercadoria) and writes in its
// transaction; the return screen commits or undoes it by `concluido`.

#include "shipments/returns/rules/devolucao_mercadoria.h"

#include <ui/form.h>

#include <array>

class QRadioButton;
class QStackedWidget;
class TEdit;
class TLabel;
class TQuery;
class TSpeedButton;
class TUpdateSQL;

class TF_DevolucaoMercadoriaAssistente : public TForm {
    Q_OBJECT
public:
    explicit TF_DevolucaoMercadoriaAssistente(QWidget* owner = nullptr);

    // Public fields.
    QString tipo_devolucao;
    QVariant sequencial_pedido_abatimento = 0;
    bool atualiza_item = false;
    QVariant pedido;
    QVariant gerou_titulo = 0;
    bool titulo_devolucao = false;
    int v_controla_numeracao_pedido = 0;

    // The order typed on page 4 (and the holder of an order shown read-only).
    TQuery* Q_Pedido;
    TUpdateSQL* upd_Pedido;

    QStackedWidget* Paginas;  // "Pagina0" ... "Pagina11"
    // The buttons of each page, null where the page has none.
    std::array<TSpeedButton*, 12> B_Voltar{}, B_Avancar{}, B_Concluir{}, B_Cancelar{};

    TEdit* Edit_Motivo;
    TSpeedButton* b_motivo;
    TLabel* Lb_Motivo;
    TSpeedButton* b_cadastroMotivo;
    TEdit* Edit_PedidoAbatimento;
    TSpeedButton* b_pedidoAbatimento;
    TSpeedButton* B_AtualizaPedido;
    TSpeedButton* B_Instrucao;  // page 1
    TSpeedButton* B_GerarPedido;
    TSpeedButton* B_ExportacaoProdutos;
    TSpeedButton* B_ExportacaoManual;
    QRadioButton* RB_Instrucao;
    QRadioButton* RB_TituloPagar;
    TSpeedButton* SpeedButton6;  // page 9's "&Instrução"
    TSpeedButton* B_TituloPagar;
    TSpeedButton* B_Instrucao5;
    TSpeedButton* B_TituloReceber;

    int PaginaAtual() const;
    void MostraPagina(int pagina);

    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;

    void b_motivoClick(QObject* Sender);
    // Leaving the reason's edit: false (after the message) without a valid code.
    bool Edit_MotivoExit(QObject* Sender);
    void b_cadastroMotivoClick(QObject* Sender);
    void b_pedidoAbatimentoClick(QObject* Sender);
    void B_AtualizaPedidoClick(QObject* Sender);
    void B_InstrucaoClick(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void B_TituloPagarClick(QObject* Sender);
    void B_TituloReceberClick(QObject* Sender);
    void B_ExportacaoManualClick(QObject* Sender);
    void B_ExportacaoProdutosClick(QObject* Sender);
    void B_GerarPedidoClick(QObject* Sender);
    // The settlement of the client's open titles in return mode.
    void B_BaixaTituloClick(QObject* Sender);

    void Avancar(int pagina);
    void Voltar(int pagina);
    void Concluir(int pagina);
    void Cancelar(int pagina);

private:
    shipments::ContextoDevolucaoMercadoria& contexto() const;
    // The instruction step; the payable-title step (true when a title was recorded).
    void instrucao();
    bool tituloPagar();
    void finaliza(bool concluido);
    void validaPedidoAbatimento(const QVariant& pedido);
};

extern TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente;
