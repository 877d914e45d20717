#pragma once
// "Detalhe das Ordens de Compra de Matéria Prima": the record editor of one
// cattle purchase order, the current record of the order list's MainTable.
// Its pages show the order's items, payment forms, lots, lot prices,
// advances, receivings and ICMS guides; AtivaBotoes sets the state buttons
// and edits by state, rights and parameters.

#include "framework/forms/detail_grid5.h"
#include "purchase/orders/ordem_compra_botoes.h"

class TDataSet;
class TDataSource;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBRadioGroup;
class TGroupBox;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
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
    int vAssessorAnterior = 0;
    double v_aliquota_funrural = 0;
    double quantidade_inicial = 0, quantidade_anterior = 0;
    bool vLiberandoFaturamento = false;
    bool digita_comissao = false;
    int gera_faturamento_ordem_compra = 0;
    bool permite_alterar_precos_lote = false, login_alteracao_LoteAbatePreco = false;
    // The last decision of AtivaBotoes.
    purchase::DecisaoBotoes botoes;

    // Header.
    TPanel* Panel25;
    TDBEdit* DBEditNumero;
    TDBEdit* DBEditSituacao;
    TDBEdit* DBEditData;
    TDBEdit* DBEditAssessor;
    TDBEdit* DBEditNomeAssessor;
    TDBEdit* DBEditPecuarista;
    TDBEdit* DBEditNomePecuarista;
    TDBEdit* DBEditPropriedade;
    TLabel* lblCAR;
    TDBEdit* DBEditCAR;
    TDBEdit* DBEditResponsavel;
    TDBEdit* DBEditDestino;
    TPanel* Panel5;  // the buyer
    TDBEdit* DBEditComprador;
    TDBEdit* DBEditNomeComprador;
    TLabel* lblValidadeOc;
    TDBEdit* DBTextValidade;
    TPanel* pnlOrdemRecebimento;
    // Totals.
    TDBEdit* DBEditValorTotal;
    TDBEdit* DBEditCabecas;
    TDBEdit* DBEditTotalPauta;
    TDBEdit* DBEditValorICMS;
    TDBEdit* DBEditValorFunrural;
    // State buttons.
    TSpeedButton* SpeedButton25;  // "&Fechar"
    TSpeedButton* SpeedButton28;  // "&Cancelar"
    TSpeedButton* SpeedButton38;  // "A&provar"
    TSpeedButton* btnModificar;
    TSpeedButton* btnAcerto;
    TSpeedButton* btnLiberarAcerto;

    TPageControl* PageControl2;
    // "Negociação": general data and the item pages.
    TTabSheet* TabSheet2;
    TPageControl* PageControl1;
    TTabSheet* TabGeral;
    TTabSheet* TabPesoVivo;
    TTabSheet* TabPesoVivoLote;
    TDBDateEdit* DBDateEmbarque;
    TDBDateEdit* DBDateAbate;
    TDBEdit* DBEditMoeda;
    TDBEdit* DBEditDescricaoMoeda;
    TPanel* pnlTipoAbate;
    TDBRadioGroup* rgTipoAbate;
    TDBRadioGroup* rgPesoMorto;  // negotiation basis
    TDBCheckBox* DBCheckBox1;  // purchase / transfer
    TDBCheckBox* DBCheckBox2;  // "Pesar no Balanção"
    TDBCheckBox* DBCheckBox4;  // free funrural or discount
    TDBCheckBox* DBCheckBox5;  // bonus programme
    TDBCheckBox* DBCheckRastreado;
    TDBCheckBox* DBCheckDesconsideraDespesaAcessoria;
    TDBCheckBox* DBCheckBoxEtiquetaCouro;
    TGroupBox* gbNegociacaoMercadoFuturo;
    TDBCheckBox* ckbNegociacaoMercadoFuturo;
    TMemo* cxDBRoteiro;  // the ranch's route
    TPageControl* pageControlItens;
    TTabSheet* TabSheetPrecosNegociados;
    TPanel* pnlPrecoNegociadoDiasPrazo;
    TTabSheet* tabItens;
    TDBGrid* DBGrid13;
    TSpeedButton* SpeedButton6;  // items: add, change, delete
    TSpeedButton* SpeedButton11;
    TSpeedButton* SpeedButton13;
    TSpeedButton* cxButtonAlteraPrecoNegociado;
    bool valorNegociadoEditavel = false;
    // Other pages.
    TTabSheet* tabFormaPagamento;
    TDBGrid* view_FormaPagamento;
    TSpeedButton* SpeedButton15;  // payment forms: add, delete
    TSpeedButton* SpeedButton16;
    bool formaPagamentoEditavel = false;
    TTabSheet* tabTransporte;
    TDBRadioGroup* RadioGroupFrete;
    TDBEdit* DBEditTransportadora;
    TTabSheet* tabTabelaDesconto;
    TSpeedButton* btnIncluirTabelaDesconto;
    TSpeedButton* btnAlterarTabelaDesconto;
    TTabSheet* TabSheet5;  // "Adiantamentos"
    TDBGrid* DBGrid15;
    TSpeedButton* SpeedButton8;  // "Imprimir Recibo"
    TTabSheet* TabSheet12;  // "Lotes Abate"
    TPageControl* PageControlLotes;
    TTabSheet* TabSheet4;  // "Acerto"
    TTabSheet* TabSheet1;  // "Preço Contratual"
    TDBGrid* DBGridLotes;
    TPageControl* PageControlPrecos;
    TTabSheet* TabSheetMorto;  // "Carcaças Abatidas"
    TTabSheet* TabSheetPesoVivo;  // "Peso Vivo"
    TDBGrid* cxGrid1DBBandedTableView1;
    TDBGrid* DBGridPrecoVivo;
    TSpeedButton* SpeedButton3;  // the waybill print
    TTabSheet* TabSheet9;  // "Recebimento"
    TDBGrid* DBGridRecebimento;
    TTabSheet* tabContaBancaria;
    TTabSheet* tabApiIntegracao;
    TTabSheet* TabSheet3;  // "Observação"
    TDBMemo* DBMemoObservacao;
    TDBMemo* DBMemoObservacaoRecebimento;
    TDBMemo* DBMemoObservacaoTransporte;
    TTabSheet* tabMonitoramento;
    TDBEdit* DBEditStatusMonitoramento;
    TTabSheet* TbS_GuiaRecolhimentoICMS;
    TDBGrid* DBGridGuias;
    TTabSheet* tbPropriedadeRecebimento;

    TQuery* Q_Parametros;
    TQuery* Q_Funcionario;
    TQuery* Q_Tipo_Entidade;
    TQuery* Q_Entidade;
    TQuery* Q_Item_Ordem_Compra_Gado;
    TQuery* Q_Forma_Pagamento;
    TQuery* Q_LoteAbate;
    TQuery* Q_LoteAbatePreco;
    TQuery* Q_EspecieGado;
    TQuery* Q_EspecieGadoPauta;
    TQuery* Q_Adiantamento;
    TQuery* Q_Recebimento;
    TQuery* Q_Totais;
    TQuery* Q_PropriedadeRural;
    TQuery* Qr_OrdemComprasGuia;
    TQuery* QPrecoOriginacao;
    TQuery* QNegociacaoEspecie;
    TDataSource* DS_MainTable;

    // State changes of the order in M_Table (this toolbar's and the list's),
    // and the modification of an approved order (purchase/orders/states).
    bool Fechar(TQuery* M_Table);
    bool Cancelar(TQuery* M_Table);
    bool Calcular(TQuery* M_Table);
    bool Aprovar(TQuery* M_Table);
    bool PermiteAlterarNegociacao();
    void HabilitaCabecalho(bool habilita);
    void SpeedButton25Click(QObject* Sender);
    void fechaOrdem();  // the close button past its checks
    void SpeedButton28Click(QObject* Sender);
    void SpeedButton38Click(QObject* Sender);
    void btnModificarClick(QObject* Sender);
    // The payment forms under the daily purchase authority (purchase/orders/payments).
    void AtivaAlcadaCompra();

    static QString situacao_ordem_compra(double idOrdemCompra);
    void atualizarSituacao();
    void AtivaBotoes(TQuery* Query);
    void AtivaQuery();
    void AtivaEntidade(double codigo);
    void CalculaTotais();
    bool AgruparPorIdade() const;
    bool habilitaBotaoInclui() const;
    bool direito(const char* coluna) const;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void PageControl2Change(QObject* Sender);
    void Qr_OrdemComprasGuiaAfterOpen(TDataSet* DataSet);

private:
    void abre(TQuery* q);
    void abreLotePreco();
    void aplicaBotoes(const purchase::DecisaoBotoes& d);
    void travaAprovacaoNaAbertura();
    void bloqueiaTudo();
    void gerarRegistros(int valor) noexcept;
    QVariant campo(const char* nome) const;
    double parametro(const char* coluna) const;
    double parametroCompra(const char* coluna) const;
    bool gerando_ = false;
    bool bloqueado_ = false;  // a settled first lot: nothing but exit
};

extern TF_OrdemCompraDetalhe* F_OrdemCompraDetalhe;
