#pragma once
// "Cancelamento": the justification of a cancellation and, for shipment
// invoices whose boxes went through the box reader, why the sale is
// cancelled ("Desistência da Venda" with a closed physical reception, "Novo
// Faturamento" with the destination order), one document at a time or in a
// grid of the selection. The shipped boxes move through the transfer dialog
// (TF_ExportacaoProdutosExpedidos), undone when the dialog is left without OK.

#include "framework/forms/single_form.h"

#include <functional>

class QRadioButton;
class TCheckBox;
class TColumn;
class TDataSource;
class TDBGrid;
class TEdit;
class TGroupBox;
class TMemo;
class TPanel;
class TQuery;
class TSpeedButton;

// What the dialog reads of the console that opens it, and where its result goes.
struct ConsoleCancelamentoDialogo {
    TQuery* selecao = nullptr;  // the selection: its rows' reception and destination are edited in its cache
    bool notaFaturamento = false;  // the shipment tab is visible
    int utilizaNFe = 1;  // UTILIZA_NFE of the sales parameters
    std::function<void(const QString& justificativa, const QString& motivo, int reimprime, int id_recepcao_produto,
                       int sequencial_pedido_destino, bool cancelamento_nota)>
        dadosCancelamento;
};

class TF_eDocCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_eDocCancelamento(QWidget* owner = nullptr);
    ~TF_eDocCancelamento() override;

    ConsoleCancelamentoDialogo console;

    bool vExigeRecepcaoFisicaDesistencia = false;
    bool vNotaFaturamento = false;
    bool vRecepcaoAutomatica = false;
    bool vVariosDocumentosComLeitor = false;
    int imprime = 0;

    TMemo* MemoJustificativaCancelamento;
    TPanel *pnlMotivoCancelamento, *pnlRecepcaoFisica, *pnlPedidoDestino, *pnlDocumentosItensLeitor,
        *pnlRealizouTransferencia;
    QRadioButton *rdbDesistenciaVenda, *rdbNovoFaturamento;
    TEdit *edtRecepcaoFisica, *edtPedidoDestino;
    TSpeedButton *spBtnPesquisaRecepFisica, *spBtnPesquisaPedidoDestino, *btnTranferenciaExpedicao;
    TGroupBox* grpDocumentosLeitor;
    TDBGrid* grdDocumentosLeitor;
    TDataSource* dtsDocumentosComLeitor;
    TCheckBox* ckbRealizaTransferencia;
    TSpeedButton* SpeedButton3;

    void FormShow(QObject* Sender) override;
    void FormCloseQuery(QObject* Sender, bool& CanClose) override;
    // "&OK" and "&Sair".
    void B_SairClick(QObject* Sender) override;
    void SpeedButton3Click(QObject* Sender);

    void validaReimpressao(const QString& tipo);
    void validaJustificativa(const QString& justificativa);
    bool ValidarRecepcaoFisica();
    bool ValidaPedidoDestino();
    bool ValidaPedido(double vOrigem, double vDestino, double vOldDestino);
    bool desfazerTransferencia(double destino, double origem);
    // "Transferir Expedição" (one document) and the grid row's transfer button.
    void transferirExpedicao();
    void transferirExpedicaoLinha();
    bool desfazerTransferencias();
    bool transferenciaConcluida();
    void habilitarCamposMotivo();
    void exibirControlesTransferencia();
    void rdbDesistenciaVendaClick();
    void rdbNovoFaturamentoClick();
    void edtRecepcaoFisicaExit();
    void edtPedidoDestinoExit();
    // Enter in the grid's editable cell.
    void grdDocumentosLeitorEnter();
    bool confirmado() const { return vConfirma; }

    QString vMotivoCancelamento = QStringLiteral("D");
    int vRecepcaoFisica = 0;
    int vPedidoDestino = 0;
    int vQtdNfeSelecComLeitor = 0;

protected:
    // Whether, with the grid of documents, every row must have its boxes
    // transferred before OK (whatever the reason here).
    virtual bool transferenciaPorDocumento() const { return true; }
    bool transferir(double origem, double destino);
    void verificarItensLeitor();
    void limparDocumentosLeitor();
    void carregarParametrosCancelamento();
    void coletarDadosCancelamento();
    void removerFiltro();
    bool modoUnico() const { return !vVariosDocumentosComLeitor; }
    QVariant valorLinha(const char* campo) const;
    // An order's state for the destination checks: T, E, EO and EA.
    struct EstadoPedido {
        bool valido = false;
        int expedido = 0;
        int caixasOutros = 0;
        int caixasProprias = 0;
    };
    EstadoPedido estadoPedido(double pedido) const;
    void pesquisarRecepcao(bool grade);
    void pesquisarPedidoDestino(bool grade);

    bool vExistePedidoItensLeitor = false;
    bool vConfirma = false;
    double oldPedido = 0;
    double newPedido = 0;
    TColumn *colRecepcao = nullptr, *colDestino = nullptr, *colFinalizada = nullptr, *colBotao = nullptr;
};

extern TF_eDocCancelamento* F_eDocCancelamento;
