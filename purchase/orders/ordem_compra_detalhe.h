#pragma once
// "Detalhe das Ordens de Compra de Matéria Prima": the record editor of one
// cattle purchase order, the current record of the order list's MainTable.
// Its pages show the order's items, payment forms, lots, lot prices,
// advances, receivings and ICMS guides; AtivaBotoes sets the state buttons
// and edits by state, rights and parameters.

#include "framework/forms/detail_grid5.h"

class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TPageControl;
class TQuery;
class TTabSheet;

class TF_OrdemCompraDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhe(QWidget* owner = nullptr);
    ~TF_OrdemCompraDetalhe() override;

    bool v_atualizando_situacao = false;
    bool v_modifica = false;
    double v_id_modifica_oc = 0;
    int gera_faturamento_ordem_compra = 0;

    TDBEdit* DBEditNumero;
    TDBEdit* DBEditSituacao;
    TDBEdit* DBEditPecuarista;
    TDBEdit* DBEditPropriedade;
    TDBEdit* DBEditDestino;
    TDBDateEdit* DBDateEmbarque;
    TDBDateEdit* DBDateAbate;
    TDBEdit* DBEditValorTotal;
    TDBMemo* DBMemoObservacao;
    TSpeedButton* SpeedButton25;  // "&Fechar"
    TSpeedButton* SpeedButton28;  // "&Cancelar"
    TSpeedButton* SpeedButton38;  // "A&provar"
    TSpeedButton* btnModificar;
    TSpeedButton* btnAcerto;
    TSpeedButton* SpeedButton6;  // items: add, change, delete
    TSpeedButton* SpeedButton11;
    TSpeedButton* SpeedButton13;
    TSpeedButton* cxButtonAlteraPrecoNegociado;
    TSpeedButton* SpeedButton15;  // payment forms: add, delete
    TSpeedButton* SpeedButton16;
    TSpeedButton* btnIncluirTabelaDesconto;
    TSpeedButton* btnAlterarTabelaDesconto;
    TCheckBox* ckbNegociacaoMercadoFuturo;
    bool valorNegociadoEditavel = false;
    bool formaPagamentoEditavel = false;

    TPageControl* PageControl2;
    TTabSheet* TabSheet2;  // "Negociação"
    TTabSheet* tabItens;
    TTabSheet* tabFormaPagamento;
    TTabSheet* TabSheet5;  // "Adiantamentos"
    TTabSheet* TabSheet12;  // "Lotes Abate"
    TTabSheet* TabSheet9;  // "Recebimento"
    TTabSheet* TabSheet3;  // "Observação"
    TTabSheet* TbS_GuiaRecolhimentoICMS;

    TQuery* Q_Parametros;
    TQuery* Q_Funcionario;
    TQuery* Q_Item_Ordem_Compra_Gado;
    TQuery* Q_Forma_Pagamento;
    TQuery* Q_LoteAbate;
    TQuery* Q_LoteAbatePreco;
    TQuery* Q_Adiantamento;
    TQuery* Q_Recebimento;
    TQuery* Q_Totais;
    TQuery* Qr_OrdemComprasGuia;
    TDataSource* DS_MainTable;

    static QString situacao_ordem_compra(double idOrdemCompra);
    void atualizarSituacao();
    void AtivaBotoes(TQuery* Query);
    void AtivaQuery();
    void CalculaTotais();
    bool habilitaBotaoInclui() const;
    bool direito(const char* coluna) const;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;

private:
    void abre(TQuery* q);
    void gerarRegistros(int valor) noexcept;
    QVariant campo(const char* nome) const;
    bool gerando_ = false;
};

extern TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe;
