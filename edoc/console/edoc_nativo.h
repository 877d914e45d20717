#pragma once
// "Gerenciador e-Doc" with the document components: the console form, its
// progress log, the communication-failure panel, the operation buttons and
// the small services every operation of the console uses.

#include "edoc/gerenciador_edoc.h"
#include "framework/forms/single_form.h"

#include <dfe/componentes.h>

#include <QColor>
#include <QSet>
#include <QTextEdit>

#include <functional>
#include <memory>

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

// The rich-text log pane.
class TRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TRichEdit(QWidget* parent = nullptr);
    QStringList Lines() const;
};

class TF_eDoc_Nativo : public TF_Single_Form5, public IImplementsEdoc {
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

    void FormShow(QObject* Sender) override;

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

    // State.
    QString vIdentificador;
    double FEmitente_CTe = 0;
    int vParametroDataFaturamento = 0;
    QString vDataFaturamento;
    int vCodigoEmpresa = 0;
    QString delimitador;  // the manager's reply delimiter, once its parameters are read

private:
    void abre(TTabSheet* aba);

    QSet<TBitBtn*> comandos_;
};

extern TF_eDoc_Nativo* F_eDoc_Nativo;

namespace edoc {

// Configures a component from its INI beside the host program, then the
// company's CNPJ, UF and certificate. Without the file it keeps its settings.
void configurarComponenteNFe(dfe::TspdNFe& componente);
void configurarComponenteCTe(dfe::TspdCTe& componente);
void configurarComponenteMDFe(dfe::TspdMDFe& componente);
// The folder whose INI files configure the components: the host program's.
QString pastaConfiguracao();
void definePastaConfiguracao(const QString& pasta);  // tests

void registraTelasConsole();

}  // namespace edoc
