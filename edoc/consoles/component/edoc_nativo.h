#pragma once
// "Gerenciador e-Doc" with the document components: the console form, its
// progress log, the communication-failure panel, the operation buttons and
// the small services every operation of the console uses.

#include "edoc/consoles/component/cancelamento_nativo.h"
#include "edoc/consoles/shared/criacao_console.h"
#include "edoc/consoles/shared/cupons_console.h"
#include "edoc/cte/records/cte.h"
#include "edoc/dialogs/observacao.h"
#include "edoc/consoles/shared/documentos.h"
#include "shipments/after_send/integracoes_romaneio.h"
#include "edoc/shared/forma_emissao.h"
#include "edoc/shared/gerenciador_edoc.h"
#include "edoc/nfe/component/componente_nfe.h"
#include "edoc/nfe/component/email_nfe.h"
#include "edoc/nfe/tx2/montar_tx2_nfe.h"
#include "integrations/checkout/card_sales/vendas_cartao.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/single_form.h"
#include "framework/routines/edoc_records.h"

#include <dfe/componentes.h>

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class TBitBtn;
class TGroupBox;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
class TQuery;
class TSpeedButton;
class TTabSheet;
class TComboBox;
class TDBGrid;
class TDataSet;
class TTimer;

class TSaveDialog;
class TPopupMenu;
class TMenuItem;

namespace report {
class Band;
class Document;
class Element;
}  // namespace report
namespace edoc::manager {
class ClienteManager;
}
namespace edoc {
class AbaMDFe;
class AbaNFSe;
class ImpressaoLayout;
class CartaFrete;
struct ConsoleDocumentosCTe;
}

namespace edoc::nfse {
class NFSeManager;
}
namespace edoc::cte {
class ComponenteCTe;
class RegistroCTe;
class SituacoesCTe;
}  // namespace edoc::cte
namespace edoc::mdfe {
class ComponenteMDFe;
class MontadorTX2MDFe;
class TransporteMDFe;
}  // namespace edoc::mdfe
namespace edoc::seguro {
class AverbacaoCTe;
}

// The rich-text log pane.
class TRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TRichEdit(QWidget* parent = nullptr);
    QStringList Lines() const;
};

class TF_eDoc_Nativo : public TF_Single_Form5, public IImplementsEdoc, public ISelecaoMDFe {
    Q_OBJECT
public:
    explicit TF_eDoc_Nativo(QWidget* owner = nullptr);
    ~TF_eDoc_Nativo() override;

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
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void parametroControleCTe(double vEmitente_CTe);

    // Bank-slip service hooks.
    QString tipoRemessaContaPadrao();
    void incluirBoletosPlugBoleto();

    // Certificate expiry of a kind ("nfe", "cte", "mdfe"; any other has no date).
    void VerificaVencimentoCertificado(const QString& tipo);

    // EPEC watch and FS-DA guard.
    void HabilitarControleContingenciaEPEC(bool Habilitar);
    bool permiteContingenciaFSDA(double codigoEmpresa);
    void desabilitarItemModo(TComboBox* lista, int indice, bool desabilitar);

    // Emission mode, service status and contingency indicator.
    TFormaEmissao formaEmissaoSelecionada() const;
    QString motivoContingenciaAtual() const;
    void carregarMotivosContingencia(const QString& texto);
    void gravarFormaEmissao(double idNota, int formaEmissao);
    void gravarFormaEmissaoNota(TNFe& nfe);
    void registrarRetornoNoLog(const TRetornoManager& retorno, const QString& rotulo);
    void alterarModoOperacao(const QString& descricao);
    void atualizarStatusServico();
    void TrataIndicadoresContingencia(const TFormaEmissao& Forma_Emissao);
    void comboModoChange(QObject* Sender);
    void comboModoCloseUp(QObject* Sender);
    void TimerAtualizaStatusTimer(QObject* Sender);
    void TimerStandByTimer(QObject* Sender);
    // The openers' preparation: parameters, mode list, status, reason box, environment.
    void prepararModoEmissao(bool reabrirParametros);

    // Mode lists and service status of the components.
    void carregarModosNFe();
    void carregarModosCTe();
    TFormaEmissao formaEmissaoCTe() const;
    void consultarStatusServicoNFe();
    void consultarStatusServicoCTe();
    void consultarStatusServicoMDFe();
    void atualizarStatusCTe();

    // User print preferences.
    void carregarPreferenciasUsuario();

    // The CF-e send of this console: no effect.
    void EnviarCFeSAT(double id_Cupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                      TTipoEnvioNFCe TipoEnvio, TRetornoManager& Result);

    // Look-ups.
    QString modeloDocumentoNota(double idNota);
    QString modeloDocumentoCupom(double idCupom);
    // The point-of-sale coupon operations, public to the callers outside the plug-in.
    edoc::pdv::CuponsPDV& cupons();
    QVariant tipoDocumentoNota(double idNota);
    void Q_RomaneioAfterOpen(TDataSet* DataSet);

    // CT-e and trip tabs: the tab test, re-ticking after an operation, the
    // lists' display formats, the trip's documents (a hook until the MDF-e
    // work fills it), the CT-e record, its situation writes and its log.
    bool abaCTeAtiva() const;
    void remarcarSelecaoCTe(TQuery* selecao);
    void Q_CteAfterOpen(TDataSet* DataSet);
    void Q_CanhotosAfterOpen(TDataSet* DataSet);
    void habilitaEdocViagem(double id_cte_viagem, double sequencial_romaneio);
    edoc::cte::RegistroCTe& registroCTe();
    edoc::cte::SituacoesCTe& situacoesCTe();
    void setarFormaEmissaoCTe(TCTe& cte);
    void exibirLogCTe(const QString& texto, edoc::cte::CorLog cor);
    TDBGrid *cxGridDBTCTeAvulso = nullptr, *cxGridDBTViagem = nullptr;
    TLabel* LblDanfeDacte = nullptr;

    // The kinds of document other work sends, resolves, mails and switches
    // (MDF-e, NFS-e), the CT-e insurance endorsement, the slips' re-mail, the
    // EPEC list, the observation editor and the billing check of "Desfazer
    // Manifestação": each a hook that does nothing until that work fills it.
    struct GanchosDocumentos {
        std::function<void()> enviarMDFe, resolverMDFe, atualizarStatusMDFe, exportarXmlMDFe, reenviarEmailMDFe,
            carregarModosMDFe;
        std::function<void(const QString& modo)> alterarModoMDFe;
        std::function<void(double sequencialRomaneio, double idViagem)> verificarMDFeViagem;
        std::function<void()> enviarNFSe, resolverNFSe, reiniciarPainelStatus, reenviarEmailNFSe;
        // Endorses the selection and the pending endorsements, then ticks the selection again.
        std::function<void(TQuery* selecao)> averbarSeguroCTe;
        std::function<void(TQuery* notas)> reenviarEmailBoletos;
        std::function<void()> abrirDocumentosContingenciaEPEC;
        std::function<void(const QString& situacao, const QString& tipo)> abrirObservacoes;
        std::function<void(TQuery* selecao)> verificarSelecaoFaturamentoCTe;
    } ganchos;

    // Send, resolve, status and mode by the tab shown; the CT-e send and
    // resolve through the CT-e component (edoc_nativo_envio_cte.cpp).
    bool abaMDFeAtiva() const;
    bool abaNFSeAtiva() const;
    // False when the NF-e selection was refused and nothing was sent.
    bool enviarFacade();
    void enviarCTe(TQuery* selecao);
    bool validarSelecaoEnvioCTe(const QString& operacao);
    void transmitirCTes(TQuery* selecao, TRetornoManager& Result);
    void resolverCTe(int id_cte, const QString& chave_acesso, TRetornoManager& Result);
    void consultarCTe(const QString& chave_acesso, TRetornoManager& Result, double id_cte);
    void resolverPorAba();
    void atualizarStatusPorAba();
    void alterarModoPorAba();
    void resolverCTeFacade(TQuery* selecao);
    void alterarModoCTe(const QString& modo);
    void btnContingenciaClick(QObject* Sender);
    edoc::cte::ComponenteCTe& componenteCTe();
    // Tests put another component in place.
    void defineComponenteCTe(std::unique_ptr<edoc::cte::ComponenteCTe> c);
    TQuery *Q_VerificaFat_NFe_CTe, *Q_buscaNotaporCte, *Q_ViagemCteNfe, *Q_VerificaControle, *Q_Observacoes,
        *Q_email;

    // The NFS-e tab over the document manager (edoc_nativo_nfse.cpp).
    void montarAbaNFSe();
    edoc::AbaNFSe& abaNFSe();
    void configurarManagerNFSe();
    TQuery* selecionarNFSe();
    QString linhaImpressoraNFSe();
    edoc::nfse::NFSeManager& nfse();
    void reiniciarPainelStatus();
    void enviarNFSeFacade();
    void resolverNFSeFacade();
    // The selection checked for the operation ('E', 'R'), then the work, logged red on failure.
    void executarNFSe(char operacao, const std::function<void(TQuery*)>& trabalho);
    void gerenciaReenvioemailsNFSe();
    edoc::AbaNFSe* abaNFSe_ = nullptr;
    std::unique_ptr<edoc::manager::ClienteManager> managerNFSe_;
    std::unique_ptr<edoc::nfse::NFSeManager> envioNFSe_;
    QString cidadeNFSe_, cnpjNFSe_;

    // XML export and e-mail resend (edoc_nativo_exporta.cpp).
    void exportarXmlFacade();
    void verificaSelecaoExportaXMLCTe(TQuery* selecao);
    void gravarArquivoXml(const QString& nomeArquivo, const QString& pasta, const QString& xml);
    void reenviarEmailFacade();
    void verificaSelecaoReenviarEmailCTe(TQuery* selecao, bool pEnviandoAposAutorizacao);
    void gerenciaReenvioEmailsCte(TQuery* selecao, bool pEnviandoAposAutorizacao);
    void enviarEmailCTe(const QString& chave_acesso, int id_cte, double entidade, const QString& numero,
                        const QString& nome, int codigo_empresa, const QStringList& xml, bool mostrarMensagens);
    QString pastaTemporariaEmail;  // empty: the user's private folder (tests)

    // Trip and shipment tabs (edoc_nativo_viagem.cpp).
    void Q_RomaneioAfterScroll(TDataSet* DataSet);
    void localizarViagemRomaneio(double sequencial_romaneio);
    void habilitaEdoc_Nfe_Cte(double sequencial_romaneio);
    void PageControl1Change(QObject* Sender);
    void ajustarAbaAtiva();
    void btnDesfazerFaturamentoCTeClick(QObject* Sender);
    void desfaturarCTe(double id_viagem, double id_cte);
    void btnObservacoesViagemClick(QObject* Sender);
    void btnObservacaoMDFeClick(QObject* Sender);
    bool verificarSelecaoObservacaoCTe(TQuery* selecao);
    void selecionarCTeAvulso();
    void selecionarCTeViagem();
    void Q_ViagemAfterOpen(TDataSet* DataSet);
    void Q_VerificaControleBeforeOpen(TDataSet* DataSet);
    TBitBtn *btnDesfazerFaturamentoCTe = nullptr, *btnObservacoesViagem = nullptr;
    double v_id_viagem_romaneio = 0;
    double v_sequencial_romaneio_viagem = 0;

    // Freight letters of the ticked CT-e, their entry notes, the trip's
    // fuelling orders and the CT-e grids' ticks (edoc_nativo_carta_frete.cpp).
    void imprimeCartaFrete(bool p_imprimir);
    void previewAbastecimentoViagem(bool p_imprimir);
    void geraNotaEntradaCartaFrete();
    edoc::CartaFrete& cartaFrete();
    // The letter and fuelling prints the CT-e documents screen asks of this console.
    edoc::ConsoleDocumentosCTe documentosCTe();
    void cxGridDBTViagemSelPropertiesEditValueChanged(QObject* Sender);
    void cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(QObject* Sender);
    void ligarCartaFrete();

    // "Documentos", "Certificados", "Comprovantes", the slips after a send and
    // the shipment's shipping files (edoc_nativo_documentos.cpp).
    edoc::documentos::Console consoleDocumentos();
    void ligarDocumentos();
    void processarBoletosAposEnvio(TQuery* selecao);
    void enviarArquivosExpedicao(TQuery* selecao);
    // The receipt choice; tests put an answer in place.
    std::function<bool(bool& visualiza, bool& entrega, bool& canhotos)> escolherComprovantes;
    // The ticked MDF-e of the MDF-e tab (selection key 1), read back.
    TQuery* selecionarMDFe() override;
    QList<double> idsMDFeSelecionados();
    QString sql_impressao_duplicata;

    // The manager's automatic numbering of a document kind, asked through the
    // coupons' manager set-up of the current company; failures raise.
    QString lerNumeroAutomaticoManager(const QString& tipoDocumento);

    // The log: one line in `cor`, bold unless black.
    void exibirLog(const QString& texto, const QColor& cor);
    void validaException(const QString& retorno);
    bool validaExceptionSemRetornarExcecao(const QString& retorno) const;
    void exibirFalhaComunicacao(bool visivel, const QString& texto);
    bool verificarCertificadoVencido(const QString& texto);
    void atualizarNumeracaoNota(TQuery* query);

    TQuery* datasetAtual() const;
    void habilitarBotoes(bool habilitado, bool manterExtras);
    // Wires a button to its command; a button without one stays disabled.
    void defineComando(TBitBtn* botao, std::function<void()> comando);
    bool temComando(TBitBtn* botao) const { return comandos_.contains(botao); }

    // The NF-e lot of this console: the record built from the tag queries
    // with the console's environment and user, sent through spdNFe, the log,
    // the mode and the returns of this console. The send driver runs it.
    edoc::nfe::TransmissaoNFe& transmissaoNFe();

    // NF-e work on the ticked notes: the openers' tabs, the selection (key 1),
    // its checks, the send and resolve drivers and the selection buttons.
    bool validarSelecaoEnvioResolve(char operacao);
    void selecionarNFeOrdemCompra();
    void selecionarNFeRomaneio();
    bool enviarNFeSelecionadas();
    void resolverNFeFacade(TQuery* Q_Notas);
    void remarcarSelecionados(TQuery* query);
    void validarDataFaturamentoRomaneio();
    QString impressoraEdocSelecionada() const { return {}; }
    void btnEnviaClick(QObject* Sender);
    void btnResolveClick(QObject* Sender);
    void b_SelecionarTodosClick(QObject* Sender);
    void b_DesmarcarTodosClick(QObject* Sender);
    void b_InverterSelecaoClick(QObject* Sender);
    void Q_NFeAfterOpen(TDataSet* DataSet);
    void ligarComandosNFe();
    edoc::nfe::ConsoleEmail consoleEmail();
    // The company's sales parameters the openers read (UTILIZA_NFE,
    // monitoring, traceability); sets the two console flags.
    bool lerParametrosVendas(const QVariant& codigoEmpresa);
    // A company that issues no NF-e: the print panel instead of the operations.
    void empresaSemNFe();
    void empresaComNFe();
    // The imported note of the entry-note caller on the DF-e tab.
    void mostrarNotaImportada();
    QString caSmtp;  // extra CA certificates of the mail server (tests)
    bool utilizaIntegracaoSafeTrace = false;

    // Cancellation of authorised NF-e and CT-e through the components and the
    // voiding of number ranges (edoc_nativo_cancelamento.cpp).
    void cancelarFacade();
    void ligarComandosCancelamento();
    void inutilizarFacade();
    void verificaSelecaoCancelamento(TQuery* query);  // aborts after its message
    void verificaSelecaoCancelamentoCTe(TQuery* query);  // aborts after its message
    void gerenciaCancelamento(TQuery* query);
    void gerenciaCancelamentoCTe(TQuery* query);
    void InformacoesDoCancelamento(QObject* sender);
    void dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime, int id_recepcao_produto,
                           int sequencial_pedido_destino, bool cancelamento_nota);
    void cancelarNFeComponente(const QString& chave_acesso, double id_nota_fiscal);
    void cancelarCTeComponente(double id_cte);
    void setarSituacaoNFeCancelada(double id_nota_fiscal, const QString& protocoloCancelamento,
                                   const QString& dataCancelamento, const QString& xmlDestinatario);
    TRetornoManager validaRetornoCancelamento(const TRetornoManager& retorno, double id_nota, const QString& chave_acesso);
    void cancelarNFeBanco(double id_nota_fiscal, const QVariant& dataCancelamento);
    void cancelarCTeBanco(double id_cte, const QString& dataCancelamento);
    // A live MDF-e (neither in typing nor cancelled) carries the document.
    bool possuiMDFeAtivo(double id_nota_fiscal, double id_cte);
    // The situation of the MDF-e the last look-up found.
    QString descricaoMDFeAtivo_;
    // The MDF-e tab, its ticks and trip link (its transport comes with the MDF-e component).
    edoc::AbaMDFe* abaMDFe_ = nullptr;
    double cteEmitidoForaSistema(double id_cte);
    // The voiding through the NF-e component, for the voiding dialog.
    TRetornoManager InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                                  const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                                  const QString& aJustificativa);
    // The observations of the shipment and order tabs: the selection check,
    // then the observation editor on the first selected note.
    bool verificaSelecaoObservacoes(TQuery* query);
    void observacoes();
    // The observation editor on the current row of Q_Observacoes.
    void mostraEditorObservacoes(const QString& situacao, const QString& tipo);
    void reabreObservacoes(const char* parametro, const QVariant& id);
    TDataSource* DS_Observacoes = nullptr;
    edoc::EstadoCancelamento estadoCancelamento;
    TF_eDocNFeCancelamento* dialogoCancelamento = nullptr;  // between creation and release
    // The print panel's cancellation of the selected notes ("Integral" 0, "Formulário" 1).
    bool cancelarImpressas(int imprime);
    TQuery *Q_cancelamento = nullptr, *Q_CancelamentoCTe = nullptr;
    // The Supplier Pay cancellation request of a note: a hook until that integration exists.
    std::function<void(double id_nota_fiscal)> cancelarSupplierPay;
    // The monitoring cancellation of a shipment: a hook until that integration exists.
    std::function<void()> cancelarMonitoramento;

    // The shipment's follow-ups (edoc_nativo_romaneio.cpp): Supplier Pay and
    // card checks around the send and resolve, trip monitoring, traceability,
    // the carrier's e-mails, the undo of the shipment's billing and the
    // purchase order's cancellation guards (in `estado`).
    edoc::romaneio::IntegracoesRomaneio integracoesRomaneio();
    edoc::vendas_cartao::ConsoleVendasCartao consoleVendasCartao();
    int empresaAtual() const;
    void ligarIntegracoesRomaneio();
    void antesEnvioRomaneio();
    void aposEnvioRomaneio();
    void integracoesTransporte();
    void aposResolve(TQuery* Q_Notas);
    void EnviarEmailTransportadora(TQuery* selecao);
    void BtnMonitoramentoClick(QObject* Sender);
    void btnDesfazerClick(QObject* Sender);
    // The undo's selection check, shared by shipments and CT-e; a refusal warns.
    bool verificaSelecaoFaturamento(TQuery* selecao);
    void guardasCancelamentoOrdemCompra(double id_ordem_compra, double codigo_empresa);
    void guardaCancelamentoNota();
    // The freight letter's detail band: its three copies' logos, loaded once.
    void ppDetailBand7BeforePrint(report::Band& Sender);

    // Prints and previews of the selected documents (edoc_nativo_impressao.cpp):
    // the print and preview buttons, the imported document of the entry-note
    // screen, the conference reports with their events, the key's copy menu.
    void imprimeFacade();
    void previewFacade();
    void previewCTe();
    void previewNFe();
    void previewNFSe();
    void tratarDocumentoImportado(TQuery* Q_Notas);
    void ppHeaderBand1BeforePrint(report::Band& Sender);
    void ppDetailBand6BeforePrint(report::Band& Sender);
    void Q_DacteConferenciaAfterOpen(TDataSet* DataSet);
    // The logo of a report's picture: loaded once for the console's life.
    void carregarLogoRelatorio(report::Element* imagem);
    void CopiarChaveAcesso1Click(QObject* Sender);
    void DBText4Click(QObject* Sender);
    // The manager of the company's NF-e parameters for the print paths; null
    // (logged in red) when it is not configured.
    edoc::manager::ClienteManager* managerImpressao();
    TQuery *Q_DanfeConferencia, *Q_DanfeConferenciaItem, *Q_DacteConferencia, *Q_DocDacte, *Q_ServicoDacte,
        *Q_DanfeConferenciaNFSe, *Q_DanfeConferenciaFatura, *Q_XMLMDeExportados, *Q_NFSeSelecionada;
    TSaveDialog* SalvarXMLDFe;
    TPopupMenu* ppChaveAcesso;
    TMenuItem* CopiarChaveAcesso1;
    QString vTipo;  // "Exportar", "Imprimir" or "Visualizar" for the imported document
    int contadorPaginaDacte = 0;  // restarted by every CT-e preview
    // The report last shown or printed (kept for its events and tests).
    std::unique_ptr<report::Document> Relatorio, DacteConferencia, ppRCT, RelatorioNFSe;
    // Shows (on screen) or prints a conference report; tests replace it.
    std::function<void(report::Document&, bool tela)> mostrarRelatorio;
    // The commitment term of the shipments of the ticked notes.
    void btnTermoCompromissoClick(QObject* Sender);
    TQuery* Q_ParametrosVendas;
    // The print panel of country 5860 (notes on layout forms).
    std::unique_ptr<edoc::ImpressaoLayout> impressaoLayout;

    // Components.
    std::unique_ptr<dfe::TspdNFe> spdNFe;
    std::unique_ptr<dfe::TspdCTe> spdCTe;
    std::unique_ptr<dfe::TspdMDFe> spdMDFe;

    // Tabs and their queries.
    TPageControl* PageControl1;
    TTabSheet *TabSheetNFe, *TabSheetRomaneio, *TabSheetOrdemCompra, *TabSheetCTe, *TabSheetViagem, *TabSheetNFSe,
        *TabSheetMDFe, *TabSheetDFe;
    TQuery *Q_NFe, *Q_Romaneio, *Q_OrdemCompra, *Q_Cte, *Q_Viagem, *Q_NFSe, *Q_MDFe, *Q_NotasDestinadas;
    TQuery *Q_NFeSelecionada, *Q_CTeSelecionado;
    TGroupBox* GroupCancelamento;  // the cancelled note's protocol and user
    TDBGrid *DBTVRomaneio, *DBTVOrdemCompra, *DBTVDFe;
    TLabel *lblOperacoes = nullptr, *lblExtras = nullptr;

    // Operations.
    TPanel* Panel1;
    TBitBtn *btnEnvia, *btnResolve, *btnCancela, *btnImprime, *btnPreview, *btnReenvia, *btnExporta, *btnInutiliza,
        *btnDocumentos, *BtnCertificados, *btnComprovante, *btnEncerra, *BtnMonitoramento, *btnTermoCompromisso;
    TBitBtn *btnObservacoesRomaneio, *btnDesfazer, *btnObservacoesCompraGado;
    TGroupBox* GroupBoxEdoc;
    TLabel *lblAmbiente, *LBLSituacao, *lblSefaz, *lblScan;
    TComboBox* comboModo;
    TBitBtn* btnAtualizaStatus;
    TGroupBox* GroupBoxMotivoContingencia;
    TComboBox* ComboBoxMotivoContingencia;
    TGroupBox* GroupBoxProgresso;
    TRichEdit* RichProgresso;
    TPanel* pnlStatusComunicacaoManager;
    TMemo* MemoMensagemFalhaComunicacao;

    TLabel* Label22;  // caption of the contingency service's status
    TPanel* pnlVerificaCertificado;
    TLabel *lblInfoDataCertificado, *lblInfoCertificado;
    TPanel* pnlAlerta;
    TBitBtn* btnContingencia;
    TLabel* lblTextoDocumentosPendentes;
    TPanel* Panel4;  // selection
    TBitBtn *btnInverter, *btnLimpar, *btnSelecionarTodos;
    TPanel* Pnl_Impressao;  // the print panel of country 5860
    TBitBtn *btnImprimeNota, *BtnCancelaIntegral, *BtnCancelaFormulario, *btnComprovantePy, *btnDocumentosPy;
    TTimer* TimerAtualizaStatus;
    TTimer* TimerStandBy;
    TQuery* Q_Parametros;  // the company's NF-e parameters
    TQuery* Q_UsuarioPreferencias;
    std::unique_ptr<edoc::HooksPlugBoleto> hooksPlugBoleto;

    // State.
    QString vIdentificador;
    edoc::EstadoConsole estado;  // set at creation and by the callers
    bool vPermiteContigenciaFSDA = true;
    bool utilizaSistemaMonitoramento = false;
    int V_QtdeReentradaSelecionado = 0;
    double v_sequencial_romaneio_selecionado = 0;
    double idEntidadeUsuario = 0;  // the user's entity, once the preferences are loaded
    QString delimitador;  // the manager's reply delimiter, once its parameters are read

    // The MDF-e tab through the MDF-e component and the CT-e insurance
    // endorsement with its buttons (edoc_nativo_mdfe.cpp).
    void ligarMDFe();
    edoc::mdfe::ComponenteMDFe& componenteMDFe();
    // Tests put another component in place.
    void defineComponenteMDFe(std::unique_ptr<edoc::mdfe::ComponenteMDFe> c);
    edoc::mdfe::TransporteMDFe& transporteMDFe();
    TFormaEmissao formaEmissaoMDFe() const;
    bool validarSelecaoEnvioMDFe(const QString& operacao);
    void enviarMDFeFacade();
    void resolverMDFeFacade();
    void atualizarStatusMDFe();
    void alterarModoMDFe(const QString& modo);
    void cancelarMDFes();
    void encerrarMDFes();
    void reenviarEmailMDFeFacade();
    void exportarXmlMDFeFacade();
    void previewMDFe();
    void remarcarSelecaoMDFe();
    std::function<QString()> selecionaPastaMDFe;  // the XML export's folder (tests)
    edoc::seguro::AverbacaoCTe& averbacao();
    void averbarSeguroCTe(TQuery* ctes);
    void btnAverbarSeguroClick(QObject* Sender);
    TBitBtn *btnAverbarSeguroManual = nullptr, *btnAverbarSeguro = nullptr;

private:
    void abre(TTabSheet* aba);
    // Queries the normal and the contingency service through one component.
    void consultarStatus(dfe::TspdComponente& componente, const std::function<QString()>& status,
                         std::optional<int> contingencia);
    // The refresh button's status query through `consultar`; the timer runs again while the
    // certificate (its expiry from `vencimento`) is valid.
    void atualizarStatusComponente(const std::function<void()>& consultar,
                                   const std::function<QDateTime()>& vencimento);

    QSet<TBitBtn*> comandos_;
    QHash<QString, QImage> logos_;  // the pictures whose logo was loaded, by name
    void montarImpressao();
    std::unique_ptr<edoc::nfe::ComponenteNFeDfe> componenteNFe_;
    std::unique_ptr<edoc::tx2::MontadorTX2NFe> montadorTX2NFe_;
    std::unique_ptr<edoc::nfe::TransmissaoNFe> transmissaoNFe_;
    std::unique_ptr<edoc::CuponsConsole> cuponsConsole_;
    // The CT-e and trip tabs' grids and queries.
    void montarAbasCTe();
    std::unique_ptr<edoc::cte::RegistroCTe> registroCTe_;
    std::unique_ptr<edoc::cte::SituacoesCTe> situacoesCTe_;
    // The CT-e commands' wiring, queries and trip-tab buttons.
    void montarComandosCTe();
    // The insurance endorsement of the selection, which ticks it again; without it, the ticks.
    void averbarOuRemarcar(TQuery* selecao);
    // Switches a component's mode (`troca` answers whether it is a contingency) and tells the user.
    void trocarModo(const QString& descricao, const std::function<bool()>& troca);
    std::unique_ptr<edoc::cte::ComponenteCTe> componenteCTe_;
    std::unique_ptr<edoc::CartaFrete> cartaFrete_;
    std::unique_ptr<edoc::mdfe::ComponenteMDFe> componenteMDFe_;
    std::unique_ptr<edoc::mdfe::MontadorTX2MDFe> montadorMDFe_;
    std::unique_ptr<edoc::mdfe::TransporteMDFe> transporteMDFe_;
    std::unique_ptr<edoc::seguro::AverbacaoCTe> averbacao_;
};

extern TF_eDoc_Nativo* F_eDoc_Nativo;

namespace edoc {

void registraTelasConsoleCTe();
// The MDF-e tab of the current company's manifests in typing or authorised.
void registraTelasConsoleMDFe();
// "Averbar Seguro" in a row of its own under a CT-e or trip tab's grid.
TBitBtn* botaoAverbarSeguro(TTabSheet* aba, const char* nome);
void registraTelasCancelamento();
// The CT-e documents screen over the component console's trip tab (freight letters, fuelling orders).
void registraTelasCartaFrete();
// A list grid of a tab: the columns read-only but the "SEL" tick ("1"/"0").
TDBGrid* gradeComMarcacao(QObject* dono, QWidget* aba, const char* nome, TQuery* q,
                          std::span<const fw::GridColumn> colunas);

// Configures a component from its INI beside the host program, then the
// company's CNPJ, UF and certificate. Without the file it keeps its settings.
void configurarComponenteNFe(dfe::TspdNFe& componente);
void configurarComponenteCTe(dfe::TspdCTe& componente);
void configurarComponenteMDFe(dfe::TspdMDFe& componente);
// The folder whose INI files configure the components: the host program's.
QString pastaConfiguracao();
void definePastaConfiguracao(const QString& pasta);  // tests

void registraTelasConsole();
// Opens the console on a note of the company as the NF-e opener shows it.
void abrirConsoleNotaDemo(int codigoEmpresa);

}  // namespace edoc
