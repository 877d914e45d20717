// The console's talk with the document manager: set-up, error replies, the
// consult parser, the service status, the mode read at show time, the
// certificate and communication-failure panel, the NF-e mode list.
#include "edoc/consoles/manager/edoc.h"

#include "edoc/consoles/shared/controle_epec.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/painel_console.h"
#include "edoc/consoles/shared/vencimento_certificado.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/services.h>


using edoc::manager::ErroManager;

namespace {

// Configures the document manager for the console form and turns the manager's replies into form
// state. configurarManager fills ServerURL and delimitador, and the validating and parsing methods
// rely on that delimiter, so it has to run before them. Status and mode requests go out inside an
// Operacao block; the reply is then checked, and only after that do the combo, labels and panels
// change. The active tab of PageControl1 picks the document kind. Failures end either as a red log
// line or as the failure panel, which takes the place of the progress and document groups.
int paisEmpresa() { return RetornaConfiguracao("CODIGO_PAIS_EMPRESA").toInt(); }

}  // namespace

// A null cnpj means the CNPJ of the parameters row is used; any other value overrides it.
// Exceptions do not leave this method: the user gets a message box and the caller carries on with
// ServerURL and delimitador empty, so a return from here does not prove the manager is configured.
void TF_eDoc::configurarManager(const QVariant& cnpj) {
    try {
        ServerURL.clear();
        delimitador.clear();
        abreParametros();
        edoc::manager::ParametrosManager p;
        // With no parameters row, p keeps its default values and is still handed to configurar, so
        // nothing from an earlier company is carried over.
        if (!Q_Parametros->IsEmpty()) {
            auto v = [&](const char* c) { return Q_Parametros->FieldByName(QLatin1String(c))->Value(); };
            p = {v("EDOC_HOST"), v("EDOC_PORTA"), v("EDOC_GRUPO"), v("EDOC_USUARIO"), v("EDOC_SENHA"),
                 v("EDOC_DELIMITADOR"), cnpj.isNull() ? v("CNPJ") : cnpj};
        }
        manager_->configurar(p);
        // Read back from the manager and not from the row, so the form works with the values
        // configurar settled on.
        ServerURL = manager_->ServerURL();
        delimitador = manager_->delimitador();
    } catch (const std::exception& e) {
        // configurar may have thrown halfway, so the manager and the form drop their settings
        // together.
        manager_->limpar();
        ServerURL.clear();
        delimitador.clear();
        Application.MessageBox(QString::fromUtf8("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o "
                                                 "erro retornado.\r") +
                                   QString::fromUtf8(e.what()),
                               windowTitle(), MB_OK | MB_ICONERROR);
    }
}

bool TF_eDoc::validaExceptionSemRetornarExcecao(const QString& retorno) const {
    return edoc::manager::ehRetornoErro(retorno);
}

void TF_eDoc::validaException(const QString& retorno) { edoc::manager::validaException(retorno, delimitador); }

// The database function supplies the text, cut to 100 characters. DUAL yields exactly one row, so
// the field is read without an emptiness check.
QString TF_eDoc::descricaoSituacaoNFe(const QString& situacao) {
    auto q = routines::consulta({"SELECT SUBSTR(KARVO_NFE.DESCRICAO_SITUACAO(:situacao), 1, 100) DESCRICAO FROM DUAL"});
    q->ParamByName("situacao")->setValue(situacao);
    q->Open();
    return q->FieldByName("DESCRICAO")->AsString();
}

// The reply is read according to the active tab: the CT-e and trip tabs share the CTe reading, and
// any tab not named here falls back to NFe. The lambda lets the parser look up a situation's
// description without knowing the form.
void TF_eDoc::lerRetornoConsulta(const QString& linha, TRetornoManager& retorno, double id_documento) {
    using edoc::manager::AbaRetorno;
    const TTabSheet* ativa = PageControl1->ActivePage();
    const AbaRetorno aba = ativa == TabSheetMDFe                                  ? AbaRetorno::MDFe
                           : (ativa == TabSheetCTe || ativa == TabSheetViagem)    ? AbaRetorno::CTe
                           : ativa == TabSheetNFSe                                ? AbaRetorno::NFSe
                                                                                  : AbaRetorno::NFe;
    edoc::manager::lerRetornoConsulta(linha, delimitador, id_documento, aba,
                                      [this](const QString& s) { return descricaoSituacaoNFe(s); }, retorno);
}

QString TF_eDoc::extrairXmlProc(const QString& texto) const {
    const TTabSheet* ativa = PageControl1->ActivePage();
    return edoc::manager::extrairXmlProc(texto, ativa == TabSheetCTe || ativa == TabSheetViagem);
}

// Translates the combo position, so it depends on the item order set by carregarModosNFe. Position
// 2 returns the item's own text because that name comes from the parameters, for example "SVC-RS".
// Position 0 and -1, no selection, both give "Normal".
QString TF_eDoc::modoAtual() const {
    switch (comboModo->currentIndex()) {
    case 1:
        return QStringLiteral("FS-DA");
    case 2:
        return comboModo->currentText();
    case 3:
        return QStringLiteral("EPEC");
    default:
        return QStringLiteral("Normal");
    }
}

QString TF_eDoc::validarStatus(const QString& retorno) {
    const edoc::manager::StatusServico s = edoc::manager::lerStatusServico(retorno);
    lblAmbiente->setText(s.ambiente);
    const int i = edoc::manager::indiceModoStatus(s.modo);
    // A mode with no matching item leaves the selection alone. The reason group below then follows
    // the combo and not the reply, so the two agree.
    if (i >= 0 && i < comboModo->count()) comboModo->setCurrentIndex(i);
    GroupBoxMotivoContingencia->setVisible(comboModo->currentIndex() != 0);
    lblScan->setText(s.scan);
    lblSefaz->setText(s.sefaz);
    return s.modo;
}

void TF_eDoc::validarModo(const QString& retorno) { exibirLog(edoc::manager::textoModo(retorno, delimitador), clBlack); }

void TF_eDoc::atualizarStatusNFe() {
    // The disabled button doubles as a guard: a call made while a query runs, or while the button
    // still waits for its timer, returns at once.
    if (paisEmpresa() == 5860 || !btnAtualizaStatus->isEnabled()) return;
    const QString modo = modoAtual();
    // These two modes are not queried; the panel keeps what it shows.
    if (modo == u"FS-DA" || modo == u"EPEC") return;
    try {
        btnAtualizaStatus->setEnabled(false);
        exibirLog(QString::fromUtf8("Consultando Status do Serviço..."), clBlack);
        QString retorno;
        {
            // The inner scope ends the Operacao before the reply is examined, so the panel changes
            // below happen outside it.
            Operacao op(this);
            retorno = manager_->get(QStringLiteral("/ManagerAPIWeb/nfe/status"));
        }
        if (verificarCertificadoVencido(retorno)) return;
        // Hiding the failure panel enabled the buttons: this one waits for its timer.
        btnAtualizaStatus->setEnabled(false);
        // Must come before validarStatus, which can only select an item that already exists in the
        // combo.
        carregarModosNFe();
        // A reply that is neither an error nor a status is stopped here, before validarStatus
        // could write its contents into the labels.
        if (!edoc::manager::ehRetornoErro(retorno) && !retorno.contains(QLatin1String("AMBIENTE=")))
            throw ErroManager(QString::fromUtf8("O Manager eDoc não respondeu o status do serviço: ") +
                              edoc::manager::trechoLegivel(retorno));
        if (validarStatus(retorno) != u"EPEC") {
            validaException(retorno);
            TimerAtualizaStatus->setEnabled(false);  // counts anew from this query
            TimerAtualizaStatus->setEnabled(true);
        } else {
            TimerAtualizaStatus->setEnabled(false);
        }
        RichProgresso->clear();
        // The property lives on the widget and not in its text, so clear() alone would leave it
        // set.
        RichProgresso->setProperty("temLinha", false);
    } catch (const std::exception& e) {
        // The exception type is dropped and only the text survives: callers see a runtime_error
        // even when an ErroManager was thrown above.
        throw std::runtime_error(e.what());
    }
}

// Errors from each branch end here as a red log line, so the button handler needs no try of its
// own. The NFS-e tab makes no status query; its panel is only reset.
void TF_eDoc::atualizarStatusFacade() {
    if (paisEmpresa() == 5860) return;
    try {
        const TTabSheet* ativa = PageControl1->ActivePage();
        if (ativa == TabSheetMDFe)
            atualizarStatusMDFe();
        else if (telaCTeAtiva())
            atualizarStatusCTe();
        else if (ativa == TabSheetNFSe)
            reiniciarPainelStatus();
        else
            atualizarStatusNFe();
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

void TF_eDoc::btnAtualizaStatusClick(QObject*) { atualizarStatusFacade(); }

// Has a side effect in both cases: true leaves the failure panel showing the warning, false hides
// that panel and runs habilitarBotoes again. Callers that want a button disabled must disable it
// after this call.
bool TF_eDoc::verificarCertificadoVencido(const QString& retorno) {
    const QString aviso = edoc::manager::avisoCertificadoVencido(retorno);
    exibirFalhaComunicacao(!aviso.isEmpty(), aviso);
    return !aviso.isEmpty();
}

// One flag drives the whole swap. With visivel true the panel appears, both groups disappear and
// the call becomes habilitarBotoes(false, true); with false everything is reversed.
void TF_eDoc::exibirFalhaComunicacao(bool visivel, const QString& texto) {
    edoc::mostrarTextoFalha(MemoMensagemFalhaComunicacao, texto);
    pnlStatusComunicacaoManager->setVisible(visivel);
    habilitarBotoes(!visivel, visivel);
    GroupBoxProgresso->setVisible(!visivel);
    GroupBoxEdoc->setVisible(!visivel);
}

void TF_eDoc::lerModoManager() {
    try {
        const TTabSheet* ativa = PageControl1->ActivePage();
        QString modo;
        // retornaModoCTe makes its own request for these tabs; the other tabs fetch, validate and
        // extract the mode here.
        if (ativa == TabSheetCTe || ativa == TabSheetViagem) {
            Operacao op(this);
            modo = retornaModoCTe();
        } else {
            const QString caminho = ativa == TabSheetMDFe ? QStringLiteral("/ManagerAPIWeb/mdfe/modo?getconfig")
                                                          : QStringLiteral("/ManagerAPIWeb/nfe/modo?getconfig");
            QString retorno;
            {
                Operacao op(this);
                retorno = manager_->get(caminho);
            }
            validaException(retorno);
            modo = edoc::manager::modoOperacao(retorno);
            // Null means the reply carried no mode. The message quotes its first 80 characters
            // with white space collapsed, enough to recognise what answered.
            if (modo.isNull())
                throw ErroManager(QString::fromUtf8("resposta sem o modo de operação: ") +
                                  retorno.left(80).simplified());
        }
        const int i = edoc::manager::indiceModoManager(modo);
        if (i >= 0 && i < comboModo->count()) comboModo->setCurrentIndex(i);
        GroupBoxMotivoContingencia->setVisible(comboModo->currentIndex() != 0);
        exibirFalhaComunicacao(false, QString());
    } catch (const std::exception& e) {
        // Every failure above lands here, an error reply or a missing mode as much as a lost
        // connection. The heading is the same for all, and the text in brackets tells them apart.
        FSemControle = true;
        exibirFalhaComunicacao(true, QString::fromUtf8("Atenção! Falha de comunicação com o Manager eDoc! Verifique se "
                                                       "ele está ativo. [") +
                                         QString::fromUtf8(e.what()) + u']');
    }
}

void TF_eDoc::desabilitarItemCombo(TComboBox* combo, int indice, bool desabilitar) {
    edoc::desabilitarItemModo(combo, indice, desabilitar, vPermiteContigenciaFSDA);
}

void TF_eDoc::carregarModosNFe() {
    // clear() drops the selection, so the position is kept and put back once the four items exist
    // again. It is -1 when nothing was selected, which the range check below skips.
    const int anterior = comboModo->currentIndex();
    comboModo->clear();
    comboModo->addItem(QStringLiteral("Normal"));
    comboModo->addItem(QStringLiteral("FS-DA"));
    abreParametros();
    comboModo->addItem(Q_Parametros->IsEmpty() ? QStringLiteral("SVC-RS") : Q_Parametros->FieldByName("SVC")->AsString());
    comboModo->addItem(QStringLiteral("EPEC"));
    if (anterior >= 0 && anterior < comboModo->count()) comboModo->setCurrentIndex(anterior);
    // Item 1 is disabled in place. Removing it would move the SVC item and EPEC to positions 1 and
    // 2, and modoAtual would misread both.
    if (!vPermiteContigenciaFSDA) desabilitarItemCombo(comboModo, 1, true);
}

void TF_eDoc::VerificaVencimentoCertificado(const QString& tipo) {
    // Gives an empty string when the parameters query is closed or has no row, so the path can
    // still be built.
    auto campo = [&](const char* c) {
        return Q_Parametros->Active() && !Q_Parametros->IsEmpty() ? Q_Parametros->FieldByName(QLatin1String(c))->AsString()
                                                                  : QString();
    };
    const int dias = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                         ? Q_Parametros->FieldByName("QTD_DIAS_NOTIFICACAO")->AsInteger()
                         : edoc::kDiasNotificacaoPadrao;
    // The request is passed as a lambda and runs under the control of the shared routine. It
    // throws on an error reply, and otherwise returns the trimmed text.
    edoc::verificarVencimentoCertificado(
        {lblInfoDataCertificado, lblInfoCertificado}, dias,
        [&] {
            QString retorno;
            {
                Operacao op(this);
                retorno = manager_->get(
                    edoc::caminhoVencimentoCertificado(tipo, campo("EDOC_GRUPO"), campo("CNPJ"), campo("CIDADE")));
            }
            validaException(retorno);
            return retorno.trimmed();
        },
        QString::fromUtf8(edoc::kFalhaCertificadoManager));
}

void TF_eDoc::HabilitarControleContingenciaEPEC(bool Habilitar) {
    edoc::HabilitarControleContingenciaEPEC(*Q_Parametros, datasetAtual(), *TimerStandBy, Habilitar);
}

bool TF_eDoc::permiteContingenciaFSDA(double codigo_empresa) { return edoc::permiteContingenciaFSDA(codigo_empresa); }

edoc::pdv::CuponsPDV& TF_eDoc::cupons() {
    // Built on first use and then kept. Its hooks are made from this form, so it must not outlive
    // the form.
    if (!cuponsConsole_) cuponsConsole_ = std::make_unique<edoc::CuponsConsole>(edoc::ganchosConsole(*this));
    return cuponsConsole_->cupons();
}
