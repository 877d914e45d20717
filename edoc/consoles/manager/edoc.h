#pragma once
// "Gerenciador e-Doc" over the document manager: the console form with its
// tabs, the operation column, the manager's status group, the progress log,
// the certificate banner and the communication-failure panel.

#include "edoc/consoles/shared/criacao_console.h"
#include "edoc/consoles/shared/cupons_console.h"
#include "edoc/consoles/shared/temporizador.h"
#include "edoc/dialogs/observacao.h"
#include "shipments/after_send/integracoes_romaneio.h"
#include "edoc/shared/forma_emissao.h"
#include "edoc/shared/gerenciador_edoc.h"
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/manager_client/retornos_manager.h"
#include "edoc/mdfe/records/mdfe.h"
#include "framework/forms/single_form.h"

#include <QColor>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

class TBitBtn;
class TF_eDocCancelamento;
class TCheckBox;
class TComboBox;
class TcxGrid;
class TcxGridDBTableView;
class TDataSet;
class TDataSource;
class TGroupBox;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
class TQuery;
class TRichEdit;
class TTabSheet;

namespace edoc::manager {
class CancelamentoManager;
class EnvioNFeManager;
class EnvioCTeManager;
class MontadorTX2CTe;
}
namespace edoc {
class CartaFrete;
struct ConsoleDocumentosCTe;
class ImpressaoLayout;
// The printers of the parameter `impressoras_edoc`: the pieces between ";", trimmed, blank ones left out.
QStringList impressorasDaLista(const QString& lista);
}
namespace edoc::seguro {
class AverbacaoCTe;
}
namespace edoc::comprovantes {
class RelatorioComprovante;
class RelatorioCanhotos;
}
namespace report {
class Band;
class Document;
}
class TSaveDialog;
class TUpdateSQL;
namespace edoc::tx2 {
class MontadorTX2NFe;
}
namespace edoc {
class AbaMDFe;
class AbaNFSe;
}
namespace edoc::nfse {
class NFSeManager;
}
namespace edoc::mdfe {
class MDFeManager;
class MontadorTX2MDFe;
}

class TF_eDoc : public TF_Single_Form5, public IImplementsEdoc, public ISelecaoMDFe {
    Q_OBJECT
public:
    explicit TF_eDoc(QWidget* owner = nullptr);
    ~TF_eDoc() override;

    // IImplementsEdoc
    void parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                          int pCodigoEmpresa) override;
    void gerenciarRomaneio() override;
    void gerenciarCTe() override;
    void gerenciarMDFe() override;
    void gerenciarViagem() override;
    void gerenciarNFSe(int id_nota_fiscal) override;
    void gerenciarOrdemCompra(int id_ordem_compra) override;
    TNFe gerenciarNFe(int id_nota_fiscal) override;
    void fncSetIdentificador(const QString& pIdentificador) override;
    void fncSetEmitenteCTe(double pEmitente) override;
    TQuery* selecionarNFe() override;
    TQuery* selecionarCTe() override;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormCloseQuery(QObject* Sender, bool& CanClose) override;

    // Frame.
    TQuery* datasetAtual() const;
    void habilitarBotoes(bool habilitar, bool manterExtras);
    // Wires a button to its command; a button without one stays disabled.
    void defineComando(TBitBtn* botao, std::function<void()> comando);
    void btnEnviaClick(QObject* Sender);
    void btnResolveClick(QObject* Sender);
    void btnCancelaClick(QObject* Sender);
    void btnInutilizaClick(QObject* Sender);
    void verificarControleDataFaturamento();
    // Shared with the component console (edoc/consoles).
    void VerificaVencimentoCertificado(const QString& tipo);
    void HabilitarControleContingenciaEPEC(bool Habilitar);
    bool permiteContingenciaFSDA(double codigo_empresa);
    void TimerAtualizaStatusTimer();
    void TimerStandByTimer();
    // True while an operation waits on the manager: closing is refused, the timers wait.
    bool emOperacao() const { return operacoes_ > 0; }

    // Manager connection and replies.
    void configurarManager(const QVariant& cnpj);
    void validaException(const QString& retorno);
    bool validaExceptionSemRetornarExcecao(const QString& retorno) const;
    void lerRetornoConsulta(const QString& linha, TRetornoManager& retorno, double id_documento);
    QString descricaoSituacaoNFe(const QString& situacao);
    QString validarStatus(const QString& retorno);
    void validarModo(const QString& retorno);
    void atualizarStatusNFe();
    void atualizarStatusFacade();
    void btnAtualizaStatusClick(QObject* Sender);
    bool verificarCertificadoVencido(const QString& retorno);
    void exibirFalhaComunicacao(bool visivel, const QString& texto);
    void lerModoManager();
    void carregarModosNFe();
    void desabilitarItemCombo(TComboBox* combo, int indice, bool desabilitar);
    QString extrairXmlProc(const QString& texto) const;
    edoc::manager::ClienteManager& manager() { return *manager_; }
    // The point-of-sale coupon operations, public to the callers outside the plug-in.
    edoc::pdv::CuponsPDV& cupons();

    // Selection and log.
    void b_SelecionarTodosClick(QObject* Sender);
    void b_DesmarcarTodosClick(QObject* Sender);
    void b_InverterSelecaoClick(QObject* Sender);
    bool validarSelecaoOperacao(const QString& operacao);
    void remarcarSelecao(TQuery* selecao);
    TcxGridDBTableView* gridAtiva(TcxGridDBTableView* view) const;
    void exibirLog(const QString& texto, const QColor& cor);
    void exibirRetorno(const TRetornoManager& retorno, const QString& tipo);

    // The current mode of `comboModo` as the NF-e work names it.
    QString modoAtual() const;

    // The NF-e road over the manager (edoc_envio_nfe.cpp).
    // False when the selection was refused and nothing was sent.
    bool enviarNFeFacade(TQuery* selecao);
    void resolverNFeFacade(TQuery* Q_Notas);
    TFormaEmissao formaEmissaoAtual() const;
    QString motivoContingenciaAtual() const;
    void alterarModoNFe(const QString& modo);
    void alterarModoFacade();
    void comboModoChange(QObject* Sender);
    void comboModoCloseUp(QObject* Sender);
    void TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao);
    bool numeracaoAutomaticaNFe();
    edoc::manager::EnvioNFeManager& envioNFe();
    // The steps around a send and a resolve that the slips, card sales,
    // pallet voucher, payment checkout and outside uploads bring; none does
    // anything yet.
    void verificarPreAutorizacaoSupplierPay(TQuery* selecao);
    void consultarVendasCartao(TQuery* selecao);
    void requisitarFaturamentoSupplierPay(TQuery* selecao);
    void capturarVendasCartao(TQuery* selecao);
    void gerarBoletosNotasFacade(TQuery* selecao);
    void imprimirValePallet();
    void enviarIntegracoesTransporte(TQuery* selecao);
    void cancelarSupplierPay(TQuery* selecao);
    // The duplicate text of the last documents print, for a configured print routine.
    QString sql_impressao_duplicata;
    // The shipment's follow-ups (edoc_romaneio.cpp): Supplier Pay, trip
    // monitoring, traceability and the carrier's e-mails, logged here; the
    // purchase order's cancellation guards.
    edoc::romaneio::IntegracoesRomaneio integracoesRomaneio();
    int empresaAtual() const;
    void EnviarEmailTransportadora(TQuery* selecao);
    void BtnMonitoramentoClick(QObject* Sender);
    void guardasCancelamentoOrdemCompra(double id_ordem_compra, double codigo_empresa);
    void guardaCancelamentoNota();
    void btnExportaRomaneioExcelClick(QObject* Sender);

    // The CT-e and trip tabs, their selection and the trip of a shipment (edoc_cte.cpp).
    bool telaCTeAtiva() const;
    void selecionarCTeAvulso();
    void selecionarCTeViagem();
    void verificarViagemRomaneio(int sequencial_romaneio);
    void habilitaEdoc_Nfe_Cte(int sequencial_romaneio);
    void Q_RomaneioAfterScroll();
    void PageControl1Change(QObject* Sender);
    void ajustarBotoesPagina();
    void Q_CteAfterOpen(TDataSet* DataSet);
    void Q_ViagemAfterOpen(TDataSet* DataSet);
    // The MDF-e of a shipment or trip: nothing while the console has no MDF-e work.
    void prepararMDFeRomaneioViagem(int sequencial_romaneio, int id_cte_viagem);
    // CT-e situations, service status and modes.
    void carregarModosCTe();
    TFormaEmissao formaEmissaoCTe() const;
    void alterarModoCTe(const QString& modo);
    void atualizarStatusCTe();
    void lerStatusServicoCTe(const QString& retorno);
    QString retornaModoCTe();
    void consultarDocumento(const QString& chave, TRetornoManager& retorno, double id);
    void exibirRetornoCTe(const TRetornoManager& retorno);
    // Send and resolve by tab, and the CT-e's.
    bool enviarFacade();
    void resolverFacade();
    void enviarCTeFacade(TQuery* selecao);
    void resolverCTeFacade(TQuery* selecao);
    bool validarSelecaoOperacaoCTe(const QString& operacao);
    bool validarCamposCTe(const QString& numero, double id_cte);
    void concluirOperacaoCTe(TQuery* selecao, bool atualizarStatus);
    // The CT-e insurance endorsement and its "Averbar Seguro" buttons (edoc_averbacao.cpp).
    void ligarAverbacao();
    edoc::seguro::AverbacaoCTe& averbacao();
    void averbarSeguroCTe(TQuery* ctes, bool atualizarStatus);
    void btnAverbarSeguroClick(QObject* Sender);
    TBitBtn *btnAverbarSeguroManual = nullptr, *btnAverbarSeguro = nullptr;
    void remarcarSelecaoCTe(TQuery* selecao);
    edoc::manager::EnvioCTeManager& envioCTe();
    edoc::manager::MontadorTX2CTe& montadorCTe();

    // The MDF-e tab and its work over the manager (edoc_mdfe.cpp).
    void montarAbaMDFe();
    static bool temLinhasMDFe(TQuery* q);
    edoc::AbaMDFe& abaMDFe();
    bool abaMDFeAtiva() const;
    void marcarSelecaoMDFe(int sel);
    void inverterSelecaoMDFe();
    // The ticked MDF-e of the tab into selection key 1: Q_MDFeSelecionado
    // (ID_MDFE, CHAVE_ACESSO, NUMERO_MDFE, SITUACAO_MDFE ...), and as a list.
    TQuery* selecionarMDFe() override;
    std::vector<edoc::mdfe::MDFeSelecionado> mdfeSelecionados();
    void remarcarSelecaoMDFe(TQuery* selecao);
    void carregarModosMDFe();
    TFormaEmissao formaEmissaoMDFe() const;
    bool possuiMDFeAtivo(double id_nota_fiscal, double id_cte, QString* descricao = nullptr);
    edoc::mdfe::MDFeManager& mdfe();
    void limparProgresso();
    bool validarSelecaoEnvioMDFe(const QString& operacao);
    void enviarMDFeFacade(TQuery* selecao);
    void resolverMDFeFacade(TQuery* selecao);
    void atualizarStatusMDFe();
    void alterarModoMDFe(const QString& modo);
    void cancelarMDFeFacade();
    void btnEncerraClick(QObject* Sender);
    void btnInserirCondutorClick(QObject* Sender);
    void reenviarEmailMDFeFacade();
    void exportarXmlMDFeFacade();
    void btnObservacaoMDFeClick(QObject* Sender);
    TBitBtn *btnObservacaoMDFe = nullptr, *btnInserirCondutor = nullptr;
    TQuery* Q_ObservacoesMDFe = nullptr;
    TDataSource* DS_ObservacoesMDFe = nullptr;

    // The NFS-e tab and its work over the manager (edoc_nfse.cpp).
    void montarAbaNFSe();
    edoc::AbaNFSe& abaNFSe();
    bool abaNFSeAtiva() const;
    // The ticked notes of the tab into selection key 1: Q_NFeSelecionada.
    TQuery* selecionarNFSe();
    edoc::nfse::NFSeManager& nfse();
    QString linhaImpressoraNFSe();
    void reiniciarPainelStatus();
    void enviarNFSeFacade(TQuery* selecao);
    void resolverNFSeFacade(TQuery* selecao);
    bool verificaSelecaoReenviarEmailNFSe(TQuery* selecao);
    void gerenciaReenvioemailsNFSe(TQuery* selecao);

    // Prints and previews (edoc_impressao.cpp).
    void imprimeFacade();
    void previewFacade();
    void previewNFe();
    void previewMDFe();
    void btnTermoCompromissoClick(QObject* Sender);
    void previewNFSe();
    void previewCTe();
    void processarDocumentoDestinado(TQuery* selecao);
    void configurarImpressaoUnidadeTributavel();
    void ppHeaderBand1BeforePrint(report::Band& Sender);
    void ppDetailBand6BeforePrint(report::Band& Sender);
    void Q_DacteConferenciaAfterOpen(TDataSet* DataSet);
    // Freight letters of the ticked CT-e: printed (true) or previewed; the
    // letter itself is `cartaFrete`, filled by the freight-letter work.
    void imprimeCartaFrete(bool p_imprimir);
    std::function<void(bool p_imprimir)> cartaFrete;
    // The letters' entry notes, the trip's fuelling orders and the CT-e grids'
    // ticks, over the letters of shipments/freight_letters (edoc_carta_frete.cpp).
    void previewAbastecimentoViagem(bool p_imprimir);
    void geraNotaEntradaCartaFrete();
    edoc::CartaFrete& cartasFrete();
    // The letter and fuelling prints the CT-e documents screen asks of this console.
    edoc::ConsoleDocumentosCTe documentosCTe();
    void cxGridDBTViagemSelPropertiesEditValueChanged(QObject* Sender);
    void cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(QObject* Sender);
    void ligarCartaFrete();
    bool temComando(TBitBtn* botao) const { return comandos_.contains(botao); }
    // Delivery receipts and the stub list.
    void btnComprovanteClick(QObject* Sender);
    void imprimeComprovante(int linhas, bool Visualiza);
    void imprimeRelacaoCanhotos(bool Visualiza);
    int geraDocSemValidadeFiscal(int id_nota_fiscal);
    // The receipt choice dialog: false when cancelled; sets the screen-or-printer
    // choice and the two boxes. Empty until the dialog exists.
    std::function<bool(bool& visualiza, bool& entrega, bool& canhotos)> escolherComprovantes;
    // Shows (true) or prints a report; tests replace it.
    std::function<void(report::Document&, bool tela)> mostrarRelatorio;
    TQuery *Q_DanfeConferencia = nullptr, *Q_DanfeConferenciaItem = nullptr, *Q_DacteConferencia = nullptr,
           *Q_DocDacte = nullptr, *Q_ServicoDacte = nullptr, *Q_DanfeConferenciaNFSe = nullptr,
           *Q_DanfeConferenciaFatura = nullptr, *Q_XMLMDeExportados = nullptr, *Q_NFSeSelecionada = nullptr;
    TSaveDialog* SalvarXMLDFe = nullptr;
    std::unique_ptr<report::Document> Relatorio, RelatorioNFSe, DacteConferencia, ppRCT;
    QString vTipo;
    int contadorPaginaDacte = 0;

    // Print preferences (edoc_preferencias.cpp).
    void carregarPreferenciasImpressao();
    void CheckUtilizaImpressaoEdocClick(QObject* Sender);
    void carregarImpressoras(const QString& lista, const QString& atual);
    void ComboBoxImpressorasCloseUp(QObject* Sender);
    void gravarPreferenciasImpressao();
    // The manager's printer: the chosen entry but the first, when the box is checked; else empty.
    QString impressoraSelecionada() const;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    TQuery* Q_UsuarioPreferencias = nullptr;
    TUpdateSQL* UPD_UsuarioPreferencias = nullptr;
    double idEntidadeUsuario = 0;
    // Cancellation, XML export and e-mail re-send (edoc_cancelamento.cpp).
    void dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime, int id_recepcao_produto,
                           int sequencial_pedido_destino, bool cancelamento_nota);
    void cancelarFacade();
    void verificaSelecaoCancelamento(TQuery* selecao);
    void gerenciaCancelamento(TQuery* selecao);
    TF_eDocCancelamento* criarDialogoCancelamento(TQuery* selecao);
    bool cancelarImpressas(int imprime);
    void verificaSelecaoCancelamentoCTe(TQuery* selecao);
    void gerenciaCancelamentoCTe(TQuery* selecao);
    void setarSituacaoNFeCancelada(const QString& chave, const QString& protocolo, const QString& data, double id_nota);
    void inutilizarFacade();
    void exportarXmlFacade();
    void verificaSelecaoExportaXml(TQuery* selecao);
    void verificaSelecaoExportaXMLCTe(TQuery* selecao);
    void gerenciaExportacao(TQuery* selecao, const QString& caminho);
    void reenviarEmailFacade();
    void verificaSelecaoReenviarEmail(TQuery* selecao);
    void verificaSelecaoReenviarEmailCTe(TQuery* selecao);
    void gerenciaReenvioemails(TQuery* selecao);
    void gerenciaReenvioEmailsCte(TQuery* selecao);
    edoc::manager::CancelamentoManager& cancelamento();
    // "Observações": the check and the first selected note's observations in
    // Q_Observacoes (kind 'ne' entry note, 'ns' outgoing note), shown in the
    // observation editor.
    void observacoes();
    void verificaSelecaoObservacoes(TQuery* selecao);
    TQuery* Q_Observacoes = nullptr;
    TDataSource* DS_Observacoes = nullptr;
    // The folder "Exporta XML" writes into; empty: none chosen.
    std::function<QString()> siSelecionaPasta;
    QString vReimpressao = QStringLiteral("0");

    // Tabs and their datasets.
    TPageControl* PageControl1;
    TTabSheet *TabSheetNFe, *TabSheetOrdemCompra, *TabSheetRomaneio, *TabSheetCTe, *TabSheetViagem, *TabSheetMDFe,
        *TabSheetNFSe, *TabSheetDFe;
    TQuery *Q_NFe, *Q_OrdemCompra, *Q_Romaneio, *Q_Cte, *Q_Viagem, *Q_MDFe, *Q_NFSe, *Q_NotasDestinadas;
    TQuery *Q_NFeSelecionada, *Q_CTeSelecionado, *Q_Parametros, *Q_ParametrosVendas;
    TDataSource *DS_OrdemCompra, *DS_Romaneio, *DS_NotasDestinadas;
    TcxGrid *cxGridOrdemCompra, *cxGridRomaneio, *cxGridDFe;
    TcxGridDBTableView *DBTVOrdemCompra, *DBTVRomaneio, *DBTVDFe;
    TcxGrid *cxGridCTe, *cxGridViagem;
    TcxGridDBTableView *cxGridDBTCTeAvulso, *cxGridDBTViagem;
    TDataSource *DS_Cte, *DS_Viagem;
    TQuery *Q_ViagemCteNfe, *Q_VerificaFat_NFe_CTe, *Q_buscaNotaporCte;
    // The NF-e tab's labels.
    TLabel *lblIdNota, *lblTipo, *lblNumero, *lblDestinatario, *lblEmpresa, *lblEmissao, *lblValorTotal, *lblChave,
        *lblSituacao, *lblModo, *lblProtocolo, *lblUsuario, *lblProtocoloCancelamento, *lblUsuarioCancelamento;
    TGroupBox* GroupCancelamento;

    // Operation column.
    TPanel* Panel1;
    TLabel *lblOperacoes, *LblDanfeDacte, *lblExtras;
    TBitBtn *btnEnvia, *btnResolve, *btnCancela, *btnImprime, *btnPreview, *btnReenvia, *btnExporta, *btnInutiliza,
        *btnDocumentos, *BtnCertificados, *btnComprovante, *btnEncerra, *BtnMonitoramento, *btnTermoCompromisso;
    TBitBtn *btnObservacoesRomaneio, *btnDesfazer, *btnObservacoesCompraGado;
    // Manager group and log.
    TPanel* pnlGerenciador;
    TGroupBox *GroupBoxProgresso, *GroupBoxEdoc, *GroupBoxMotivoContingencia;
    TRichEdit* RichProgresso;
    TLabel *lblAmbiente, *lblSefaz, *lblScan;
    TComboBox *comboModo, *ComboBoxMotivoContingencia, *ComboBoxImpressoras;
    TBitBtn* btnAtualizaStatus;
    TCheckBox* CheckUtilizaImpressaoEdoc;
    // Selection panel.
    TPanel* Panel4;
    TBitBtn *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao, *btnExportaRomaneioExcel;
    // Print-only column.
    TPanel* Pnl_Impressao;
    TBitBtn *btnImprimeNota, *BtnCancelaIntegral, *BtnCancelaFormulario, *btnComprovantePy, *btnDocumentosPy;
    // Banners and panels.
    TPanel *pnlVerificaCertificado, *pnlAlerta, *pnlStatusComunicacaoManager;
    TLabel *lblInfoCertificado, *lblInfoDataCertificado, *lblTextoDocumentosPendentes;
    TBitBtn* btnContingencia;
    TMemo* MemoMensagemFalhaComunicacao;
    TTimer *TimerAtualizaStatus, *TimerStandBy;
    // The bank-slip service's queries and run, as both consoles carry them.
    std::unique_ptr<edoc::HooksPlugBoleto> PlugBoleto;
    // The print panel of country 5860 (notes on layout forms), as both consoles carry it.
    std::unique_ptr<edoc::ImpressaoLayout> impressaoLayout;

    // State: what both consoles keep, under their names, and this console's own.
    edoc::EstadoConsole estado;
    bool& FSemControle = estado.FSemControle;
    int& vParametroDataFaturamento = estado.vParametroDataFaturamento;
    QString& vDataFaturamento = estado.vDataFaturamento;
    int& vCodigoEmpresa = estado.vCodigoEmpresa;
    double& FEmitente_CTe = estado.FEmitente_CTe;
    bool& V_ValidaSigSifApuracaoFechamentoAbate = estado.V_ValidaSigSifApuracaoFechamentoAbate;
    bool& V_ExistGuiaRecolhimento = estado.V_ExistGuiaRecolhimento;
    QString ServerURL;
    QString delimitador;
    QString vIdentificador;
    bool utilizaSistemaMonitoramento = false;
    bool utilizaIntegracaoSafeTrace = false;
    bool vPermiteContigenciaFSDA = true;
    int V_QtdeReentradaSelecionado = 0;
    int v_sequencial_romaneio_selecionado = 0;
    int v_id_viagem_romaneio = 0;
    int v_sequencial_romaneio_viagem = 0;

    // Marks the console busy while an operation waits on the manager; the
    // timers that fired meanwhile run once it ends.
    class Operacao {
    public:
        explicit Operacao(TF_eDoc* f);
        ~Operacao();
        Operacao(const Operacao&) = delete;
        Operacao& operator=(const Operacao&) = delete;

    private:
        TF_eDoc* f_;
    };

private:
    // The buttons come back when the command ends, also on failure.
    struct Reabilita {
        TF_eDoc* f;
        ~Reabilita() { f->habilitarBotoes(true, false); }
    };
    void montarImpressao();
    void montarPreferenciasImpressao();
    void Q_UsuarioPreferenciasAfterInsert();
    void Q_UsuarioPreferenciasAfterPost();
    bool importado() const;
    static bool temLinhasImpressao(TQuery* q);
    QString caminhoNFSe(TQuery* q) const;
    QString baixarPdfNota(TQuery* q, bool nfse);
    void baixarEAbrir(TQuery* q, bool nfse, bool comLog, const QString& prefixo);
    void mostraConferenciaNFe(bool cancelada, bool tela);
    std::unique_ptr<edoc::comprovantes::RelatorioComprovante> comprovante_;
    std::unique_ptr<edoc::comprovantes::RelatorioCanhotos> canhotos_;
    bool logoDacte_ = false;
    void abreParametros();
    void guardaTransmissao(const char* aviso);
    void empresaSemNFe();
    void empresaComNFe(int altura);
    void carregarMotivosContingencia();
    void mostraSo(TTabSheet* aba);
    void mostraModal();
    void preencheNFe();
    // Rows are found by `chave`: the note's id, or the CT-e's on the CT-e and trip tabs.
    void marcar(TQuery* q, TcxGridDBTableView* view, int valor, bool romaneio, const char* chave = "ID_NOTA_FISCAL");
    void inverter(TQuery* q, TcxGridDBTableView* view, bool romaneio, const char* chave = "ID_NOTA_FISCAL");
    void Q_NFeAfterOpen(TQuery* q);
    void Q_RomaneioAfterOpen();
    bool usaNFe() const;
    void montarAbasCTe();
    // The CT-e openings: the tab alone, the list and, when it has rows, the
    // manager, certificate, reasons and modes; false after the warning `vazio`.
    bool prepararConsoleCTe(TTabSheet* aba, TQuery* lista, const char* vazio);

    std::unique_ptr<edoc::manager::ClienteManager> manager_;
    std::unique_ptr<edoc::tx2::MontadorTX2NFe> montadorTX2_;
    std::unique_ptr<edoc::manager::EnvioNFeManager> envioNFe_;
    std::unique_ptr<edoc::manager::MontadorTX2CTe> montadorCTe_;
    std::unique_ptr<edoc::manager::EnvioCTeManager> envioCTe_;
    edoc::AbaMDFe* abaMDFe_ = nullptr;
    std::unique_ptr<edoc::mdfe::MontadorTX2MDFe> montadorMDFe_;
    std::unique_ptr<edoc::mdfe::MDFeManager> envioMDFe_;
    edoc::AbaNFSe* abaNFSe_ = nullptr;
    std::unique_ptr<edoc::nfse::NFSeManager> envioNFSe_;
    std::unique_ptr<edoc::manager::CancelamentoManager> cancelamento_;
    std::unique_ptr<edoc::CuponsConsole> cuponsConsole_;
    std::unique_ptr<edoc::CartaFrete> cartaFrete_;
    QSet<TBitBtn*> comandos_;
    int operacoes_ = 0;
    bool statusPendente_ = false;
    bool somenteImpressao_ = false;
    bool standByPendente_ = false;
    std::shared_ptr<edoc::seguro::AverbacaoCTe> averbacao_;
};

extern TF_eDoc* F_eDoc;

namespace edoc {
// Makes the factory create this console for a company whose MENSAGEIRO is 'M'.
void registraCriadorConsoleManager();
// The console's screens in karvo-screen (one per opening mode), and its creator.
void registraTelasConsoleManager();
}  // namespace edoc
