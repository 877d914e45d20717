// The console's cargo manifests over the manager: the MDF-e tab opened for
// the caller's manifests or beside a trip, its ticks, and "Envia",
// "Resolve", "Atualiza", the mode, "Cancela", "Encerra", "Inserir Condutor",
// "Reenvia Email", "Exporta XML" and "Observações" on that tab.
#include "edoc/consoles/manager/edoc.h"

#include "edoc/consoles/shared/aba_mdfe.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/verificacoes_envio.h"
#include "edoc/dialogs/observacao.h"
#include "edoc/consoles/manager/cancelamento_manager.h"
#include "edoc/consoles/manager/cancelamento_dialogo.h"
#include "edoc/mdfe/manager/envio_mdfe.h"
#include "edoc/mdfe/records/registro_mdfe.h"
#include "edoc/mdfe/records/selecao_mdfe.h"
#include "secrets/secret.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dialogs.h>
#include <ui/services.h>


using edoc::mdfe::CorLog;

namespace {

// Runs the cargo manifest tab: opening the list, reading the ticks and carrying out each operation
// on the ticked manifests. The tab object abaMDFe_ is created by montarAbaMDFe, which must run
// first because the other methods dereference it unchecked. An operation checks the selection,
// disables the buttons, calls the service returned by mdfe() inside an Operacao, and then puts the
// ticks back. Sending, resolving, cancelling and closing refresh the service status first, so a
// failure there stops them before any manifest is touched.
QColor cor(CorLog c) { return c == CorLog::Vermelho ? clRed : c == CorLog::Verde ? clGreen : clBlack; }

QString texto(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

void TF_eDoc::montarAbaMDFe() {
    abaMDFe_ = new edoc::AbaMDFe(this, TabSheetMDFe, Q_MDFe, false);
    // The tab creates these two buttons. The form's own pointers have to be set before
    // defineComando, and before gerenciarMDFe hides one of them.
    btnObservacaoMDFe = abaMDFe_->btnObservacaoMDFe;
    btnInserirCondutor = abaMDFe_->btnInserirCondutor;
    defineComando(btnObservacaoMDFe, [this] { btnObservacaoMDFeClick(btnObservacaoMDFe); });
    defineComando(btnInserirCondutor, [this] { btnInserirCondutorClick(btnInserirCondutor); });
    defineComando(btnEncerra, [this] { btnEncerraClick(btnEncerra); });
    // Moving to another trip row passes its id to the tab. The check is needed because the event
    // can also fire on a query with no row, where there is no id to read.
    Q_Viagem->AfterScroll = [this](TDataSet*) {
        if (temLinhasMDFe(Q_Viagem))
            abaMDFe_->Q_ViagemAfterScroll(Q_Viagem->FieldByName("ID_CTE_VIAGEM")->AsInteger(),
                                          TabSheetRomaneio->TabVisible());
    };
}

// The order of the tests matters: a null pointer is ruled out first, then a closed query, and
// IsEmpty is asked only of an open one.
bool TF_eDoc::temLinhasMDFe(TQuery* q) { return q && q->Active() && !q->IsEmpty(); }

edoc::AbaMDFe& TF_eDoc::abaMDFe() { return *abaMDFe_; }

void TF_eDoc::gerenciarMDFe() {
    mostraSo(TabSheetMDFe);
    Panel4->setVisible(true);
    for (TBitBtn* b : {btnEncerra, btnPreview, btnExporta}) b->setVisible(true);
    for (TBitBtn* b : {btnInserirCondutor, btnComprovante, btnInutiliza, btnDocumentos, btnTermoCompromisso,
                       BtnCertificados, btnExportaRomaneioExcel})
        b->setVisible(false);
    LblDanfeDacte->setText(QStringLiteral("DAMDFE"));
    // With nothing to manage, the user gets the warning and the form is not shown modally.
    if (!abaMDFe_->abrirLista()) {
        MessageDlg(QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado"), mtWarning, mbOK);
        return;
    }
    // Needs the list open, since the issuer's CNPJ comes from its current row. It also has to
    // precede the certificate check, which queries the manager with this configuration.
    configurarManager(Q_MDFe->FieldByName("EMITENTE_CNPJ")->Value());
    VerificaVencimentoCertificado(QStringLiteral("mdfe"));
    carregarMotivosContingencia();
    carregarModosMDFe();
    mostraModal();
}

// Both conditions are required, as a page can still be the active one while its tab is hidden.
bool TF_eDoc::abaMDFeAtiva() const { return TabSheetMDFe->TabVisible() && PageControl1->ActivePage() == TabSheetMDFe; }

void TF_eDoc::marcarSelecaoMDFe(int sel) { abaMDFe_->marcarSelecaoMDFe(sel); }

void TF_eDoc::inverterSelecaoMDFe() { abaMDFe_->inverterSelecaoMDFe(); }

TQuery* TF_eDoc::selecionarMDFe() { return abaMDFe_->selecionarMDFe(); }

std::vector<edoc::mdfe::MDFeSelecionado> TF_eDoc::mdfeSelecionados() {
    // The select step runs first so that the vector read next matches the current ticks.
    selecionarMDFe();
    return abaMDFe_->selecao();
}

void TF_eDoc::remarcarSelecaoMDFe(TQuery* selecao) {
    abaMDFe_->remarcarSelecaoMDFe(datasetAtual(), selecao, [this](const QString& t, CorLog c) { exibirLog(t, cor(c)); });
}

void TF_eDoc::carregarModosMDFe() { edoc::AbaMDFe::carregarModosMDFe(comboModo); }

TFormaEmissao TF_eDoc::formaEmissaoMDFe() const {
    return edoc::AbaMDFe::formaEmissaoMDFe(comboModo, motivoContingenciaAtual());
}

void TF_eDoc::prepararMDFeRomaneioViagem(int sequencial_romaneio, int id_cte_viagem) {
    abaMDFe_->verificarMDFeViagem(sequencial_romaneio, id_cte_viagem);
}

bool TF_eDoc::possuiMDFeAtivo(double id_nota_fiscal, double id_cte, QString* descricao) {
    return edoc::mdfe::possuiMDFeAtivo(Q_MDFe->session(), id_nota_fiscal, id_cte, descricao);
}

edoc::mdfe::MDFeManager& TF_eDoc::mdfe() {
    // The builder is created before the service, which receives it by reference. It must therefore
    // live at least as long as envioMDFe_ and not be replaced on its own.
    if (!montadorMDFe_) {
        // The path is copied into the lambda, so decrypting later does not go back to the session
        // for it. The key depends on this path: a value stored under another database path needs
        // that path's key.
        const QString banco = Q_MDFe->session().path();
        montadorMDFe_ = std::make_unique<edoc::mdfe::MontadorTX2MDFe>(
            Q_MDFe->session(),
            [banco](const QString& guardado) { return edoc::decryptSecret(edoc::secretKey(banco), guardado); });
    }
    if (!envioMDFe_) {
        edoc::mdfe::ConsoleMDFe c;
        c.log = [this](const QString& t, CorLog k) { exibirLog(t, cor(k)); };
        c.formaEmissao = [this] { return formaEmissaoMDFe(); };
        c.dataServidor = [] { return DataHoraServidor(); };
        // Asked of the manager each time the service calls it, so a changed setting is picked up
        // without rebuilding anything. Only "1" after trimming counts as automatic.
        c.numeracaoAutomatica = [this] {
            return edoc::lerNumeroAutomaticoManager(manager(), QStringLiteral("MDFE")).trimmed() == u"1";
        };
        c.descricaoSituacao = [this](const QString& s) { return descricaoSituacaoNFe(s); };
        c.configurarManager = [this](const QVariant& cnpj) { configurarManager(cnpj); };
        c.aviso = [](const QString& t) { MessageDlg(t, mtWarning, mbOK); };
        c.erro = [](const QString& t) { MessageDlg(t, mtError, mbOK); };
        envioMDFe_ = std::make_unique<edoc::mdfe::MDFeManager>(Q_MDFe->session(), manager(), *montadorMDFe_, std::move(c));
    }
    // Refreshed on each call and not just at creation, because configurarManager may have changed
    // or emptied the delimiter since. An empty one becomes "|".
    envioMDFe_->console().delimitador = delimitador.isEmpty() ? QStringLiteral("|") : delimitador;
    return *envioMDFe_;
}

void TF_eDoc::limparProgresso() {
    RichProgresso->clear();
    RichProgresso->setProperty("temLinha", false);
}

// ---------------------------------------------------------------- send, resolve, status, mode

bool TF_eDoc::validarSelecaoEnvioMDFe(const QString& operacao) {
    const TFormaEmissao forma = formaEmissaoMDFe();
    // The last argument is true when the form is in contingency, codigo 2, and the reason is
    // blank; a reason made only of spaces counts as blank. Every warning is shown, not just the
    // first, and a single one is enough to refuse the operation.
    const QStringList avisos = edoc::mdfe::validarSelecaoEnvioMDFe(
        Q_MDFe->session(), operacao, forma.codigo == 2 && motivoContingenciaAtual().trimmed().isEmpty());
    for (const QString& a : avisos) MessageDlg(a, mtWarning, mbOK);
    return avisos.isEmpty();
}

void TF_eDoc::enviarMDFeFacade(TQuery* selecao) {
    const auto lista = abaMDFe_->selecao();
    if (!lista.empty()) {
        // Only the first manifest of the list is examined here. The test comes before Reabilita
        // and habilitarBotoes, so this return leaves the buttons as they were.
        const QString pendente = edoc::mdfe::notaPendenteMDFe(Q_MDFe->session(), lista.front());
        if (!pendente.isEmpty()) {
            MessageDlg(pendente, mtWarning, mbOK);
            return;
        }
    }
    // Held to the end of the method, so its destructor runs on the early return, on success and on
    // failure alike.
    Reabilita reabilita{this};
    try {
        if (!validarSelecaoEnvioMDFe(QStringLiteral("E"))) return;
        habilitarBotoes(false, false);
        // An error reply throws from here and skips the sending. The query may also move the mode
        // combo, which formaEmissaoMDFe reads when the batch is built.
        if (!lista.empty()) atualizarStatusMDFe();
        limparProgresso();
        {
            Operacao op(this);
            mdfe().enviarLoteMDFe(lista);
        }
        exibirLog(QString(), clBlack);
        remarcarSelecaoMDFe(selecao);
    } catch (const std::exception& e) {
        // The ticks go back first because doing so can write to the log; the error then stays as
        // the last line.
        remarcarSelecaoMDFe(selecao);
        exibirLog(texto(e), clRed);
    }
}

void TF_eDoc::resolverMDFeFacade(TQuery* selecao) {
    limparProgresso();
    // codigo 1 is the Normal mode. The refusal comes before the buttons are disabled, so there is
    // nothing to undo.
    if (formaEmissaoMDFe().codigo != 1) {
        MessageDlg(QString::fromUtf8("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), mtWarning, mbOK);
        return;
    }
    Reabilita reabilita{this};
    try {
        if (!validarSelecaoEnvioMDFe(QStringLiteral("R"))) return;
        habilitarBotoes(false, false);
        const auto lista = abaMDFe_->selecao();
        if (!lista.empty()) atualizarStatusMDFe();
        // Each manifest gets its own Operacao. An exception ends the loop, leaving the earlier
        // manifests resolved and the later ones untouched.
        for (const auto& m : lista) {
            Operacao op(this);
            mdfe().resolverMDFe(m.id_mdfe, m.chave_acesso);
            exibirLog(QString(), clBlack);
        }
        remarcarSelecaoMDFe(selecao);
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(selecao);
        exibirLog(texto(e), clRed);
    }
}

// Unlike the NF-e query, this one lets exceptions pass with their own type, and each caller logs
// them. A disabled button makes it return without asking.
void TF_eDoc::atualizarStatusMDFe() {
    if (!btnAtualizaStatus->isEnabled()) return;
    btnAtualizaStatus->setEnabled(false);
    exibirLog(QString::fromUtf8("Consultando Status do Serviço..."), clBlack);
    QString retorno;
    {
        Operacao op(this);
        retorno = mdfe().statusServico();
    }
    // Tested before validaException, so an expired certificate ends in the panel and a normal
    // return, not in an exception.
    if (verificarCertificadoVencido(retorno)) return;
    validaException(retorno);
    const edoc::mdfe::StatusMDFe s = edoc::mdfe::lerStatusServicoMDFe(retorno);
    lblAmbiente->setText(s.ambiente);
    // There are just two positions here: "Normal" is 0 and any other text is 1. A mode the console
    // does not know is therefore shown as contingency and makes the reason group visible.
    comboModo->setCurrentIndex(s.modo == u"Normal" ? 0 : 1);
    GroupBoxMotivoContingencia->setVisible(comboModo->currentIndex() == 1);
    lblSefaz->setText(s.sefaz);
    limparProgresso();
    // Switching the timer off and on restarts its count from this query.
    TimerAtualizaStatus->setEnabled(false);
    TimerAtualizaStatus->setEnabled(true);
}

void TF_eDoc::alterarModoMDFe(const QString& modo) {
    limparProgresso();
    try {
        exibirLog(QString::fromUtf8("Solicitando alteração de modo ..."), clBlack);
        QString t;
        {
            Operacao op(this);
            t = mdfe().alterarModoMDFe(modo);
        }
        exibirLog(QStringLiteral("recuperando retorno ..."), clBlack);
        exibirLog(t, clBlack);
        // The comparison ignores case, so "Normal" and "NORMAL" take the same branch. Contingency
        // shows the reason group because the user must still fill it in.
        if (modo.toUpper() != u"NORMAL") {
            GroupBoxMotivoContingencia->setVisible(true);
            MessageDlg(QString::fromUtf8("Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da "
                                         "Contingência."),
                       mtInformation, mbOK);
        } else {
            GroupBoxMotivoContingencia->setVisible(false);
            MessageDlg(QString::fromUtf8("Modo de Emissão alterado com sucesso para Normal"), mtInformation, mbOK);
        }
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                       texto(e),
                   mtError, mbOK);
        // Asking for the status again brings the combo back to the mode the manager really has. It
        // needs its own try, since an exception leaving this handler would reach the caller.
        try {
            atualizarStatusMDFe();
        } catch (const std::exception& s) {
            exibirLog(texto(s), clRed);
        }
    }
}

// ---------------------------------------------------------------- cancel, close, driver

void TF_eDoc::cancelarMDFeFacade() {
    Reabilita reabilita{this};
    TQuery* selecao = selecionarMDFe();
    vReimpressao = QStringLiteral("0");
    const QString aviso = edoc::mdfe::verificaSelecaoCancelamentoMDFe(abaMDFe_->selecao());
    if (!aviso.isEmpty()) {
        MessageDlg(aviso, mtWarning, mbOK);
        return;
    }
    if (Application.MessageBox(QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"), QString::fromUtf8("Atenção"),
                               MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    TF_eDocCancelamento* dialogo = TForm::Create<TF_eDocCancelamento>(this);
    // Frees the dialog on every way out, including the return without confirmation and exceptions.
    // It is declared after reabilita, so the dialog is gone before the buttons' guard runs.
    struct Libera {
        TF_eDocCancelamento* d;
        ~Libera() { d->Free(); }
    } libera{dialogo};
    // The dialog delivers the user's answer through this callback; the result of ShowModal is not
    // looked at.
    dialogo->console.dadosCancelamento = [this](const QString& j, const QString& m, int r, int rec, int dest, bool ok) {
        dadosCancelamento(j, m, r, rec, dest, ok);
    };
    limparProgresso();
    cancelamento().dados.justificativa.clear();
    // Cleared before the dialog opens, so a confirmation left from an earlier cancellation cannot
    // pass for this one when the user just closes the window.
    cancelamento().dados.confirmado = false;
    habilitarBotoes(false, false);
    try {
        dialogo->MemoJustificativaCancelamento->clear();
        dialogo->validaReimpressao(vReimpressao);
        dialogo->ShowModal();
        if (!cancelamento().dados.confirmado) return;
        atualizarStatusMDFe();
        // The one justification is used for each selected manifest. A failure ends the loop, and
        // those already cancelled stay cancelled.
        for (const auto& m : abaMDFe_->selecao()) {
            Operacao op(this);
            mdfe().cancelarMDFe(m.id_mdfe, cancelamento().dados.justificativa);
        }
        remarcarSelecaoMDFe(selecao);
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(selecao);
        exibirLog(QString(), clRed);
        exibirLog(texto(e), clRed);
    }
}

void TF_eDoc::btnEncerraClick(QObject*) {
    // The click does nothing unless the manifest tab is the one in use.
    if (!abaMDFeAtiva()) return;
    if (MessageDlg(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    limparProgresso();
    Reabilita reabilita{this};
    habilitarBotoes(false, false);
    TQuery* selecao = selecionarMDFe();
    try {
        atualizarStatusMDFe();
        for (const auto& m : abaMDFe_->selecao()) {
            Operacao op(this);
            mdfe().encerrarMDFe(m.id_mdfe);
        }
        remarcarSelecaoMDFe(selecao);
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(selecao);
        exibirLog(QString(), clRed);
        exibirLog(texto(e), clRed);
    }
}

void TF_eDoc::btnInserirCondutorClick(QObject*) {
    TQuery* selecao = selecionarMDFe();
    Reabilita reabilita{this};
    const QVariant codigo = F_PesquisaGlobal5->Open(edoc::mdfe::sqlPesquisaCondutor(), 1, 2, 3, pgWordSearch);
    // A null code means the search ended without a choice; the return comes before anything is
    // logged.
    if (codigo.isNull()) return;
    const auto condutor = edoc::mdfe::dadosCondutorMDFe(Q_MDFe->session(), codigo);
    exibirLog(QString::fromUtf8("Configurando a Inserção do Condutor..."), clBlack);
    if (!condutor) {
        exibirLog(QStringLiteral("Condutor ") + codigo.toString() + QString::fromUtf8("não localizado..."), clRed);
        return;
    }
    try {
        for (const auto& m : abaMDFe_->selecao()) {
            Operacao op(this);
            // A false result stops the loop without an error: the progress is cleared, the
            // remaining manifests are skipped and the ticks are still put back. A failure with a
            // message arrives as an exception instead.
            if (!mdfe().inserirCondutorMDFe(m, *condutor)) {
                limparProgresso();
                break;
            }
        }
        remarcarSelecaoMDFe(selecao);
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(selecao);
        exibirLog(texto(e), clRed);
    }
}

// ---------------------------------------------------------------- e-mail, export, observations

void TF_eDoc::reenviarEmailMDFeFacade() {
    Reabilita reabilita{this};
    TQuery* selecao = selecionarMDFe();
    // auto makes this a copy, so the checks and the loop work on the same manifests even if the
    // tab's selection changes meanwhile.
    const auto lista = abaMDFe_->selecao();
    const QString aviso = edoc::mdfe::verificaSelecaoReenviarEmailMDFe(lista);
    if (!aviso.isEmpty()) {
        MessageDlg(aviso, mtWarning, mbOK);
        return;
    }
    if (Application.MessageBox(QStringLiteral("Deseja reenviar o email da MDFe?"), QString::fromUtf8("Atenção"),
                               MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    limparProgresso();
    habilitarBotoes(false, false);
    for (const auto& m : lista) {
        Operacao op(this);
        mdfe().enviarEmailMDFe(m.chave_acesso, m.id_mdfe, m.numero);
    }
    remarcarSelecaoMDFe(selecao);
}

void TF_eDoc::exportarXmlMDFeFacade() {
    Reabilita reabilita{this};
    TQuery* selecao = selecionarMDFe();
    const auto lista = abaMDFe_->selecao();
    const QString aviso = edoc::mdfe::verificaSelecaoExportaXMLMDFe(lista);
    if (!aviso.isEmpty()) {
        MessageDlg(aviso, mtWarning, mbOK);
        return;
    }
    if (Application.MessageBox(QStringLiteral("Deseja realmente Exportar o XML?"), QString::fromUtf8("Atenção"),
                               MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    habilitarBotoes(false, false);
    // When siSelecionaPasta is set it supplies the folder and the chooser is not opened.
    const QString pasta = siSelecionaPasta ? siSelecionaPasta()
                                           : ui::chooseFolder(QStringLiteral("Selecione a pasta"));
    // An empty folder means the user gave up; the log still shows the previous operation, because
    // it is cleared only after this.
    if (pasta.isEmpty()) return;
    limparProgresso();
    try {
        for (const auto& m : lista) {
            Operacao op(this);
            mdfe().exportarXmlMDFe(m.chave_acesso, pasta);
        }
    } catch (const std::exception& e) {
        exibirLog(texto(e), clRed);
    }
    // Placed after the try block, so the ticks return whether the export finished or stopped at a
    // manifest.
    remarcarSelecaoMDFe(selecao);
}

void TF_eDoc::btnObservacaoMDFeClick(QObject*) {
    selecionarMDFe();
    const auto lista = abaMDFe_->selecao();
    const QString aviso = edoc::mdfe::verificaSelecaoObservacaoMDFe(lista);
    if (!aviso.isEmpty()) {
        MessageDlg(aviso, mtWarning, mbOK);
        return;
    }
    // Created once and reused; later calls only change the parameter. Both objects are given the
    // form as owner, so nothing here deletes them.
    if (!Q_ObservacoesMDFe) {
        Q_ObservacoesMDFe = new TQuery(this);
        Q_ObservacoesMDFe->setObjectName("Q_ObservacoesMDFe");
        Q_ObservacoesMDFe->setDatabaseName(QStringLiteral("Data_Base"));
        Q_ObservacoesMDFe->SQL().setText(QStringLiteral(
            "SELECT 'mdf' TIPO_OBSERVACAO, M.INFORMACAO_COMPLEMENTAR OBSERVACOES, M.ID_MDFE, M.SITUACAO_MDFE "
            "FROM KARVO_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE"));
        DS_ObservacoesMDFe = new TDataSource(this);
        DS_ObservacoesMDFe->setObjectName("DS_ObservacoesMDFe");
        DS_ObservacoesMDFe->setDataSet(Q_ObservacoesMDFe);
    }
    // The query has to be closed before the new id is set, so that Open runs it again and does not
    // keep the previous manifest's row.
    Q_ObservacoesMDFe->Close();
    // Just the first manifest is used. front() needs a list with at least one element, so the
    // check above must answer with a warning when nothing is ticked.
    Q_ObservacoesMDFe->ParamByName("ID_MDFE")->setValue(lista.front().id_mdfe);
    Q_ObservacoesMDFe->Open();
    abreObservacoes(this, this, DS_ObservacoesMDFe, lista.front().situacao,
                          Q_ObservacoesMDFe->FieldByName("TIPO_OBSERVACAO")->AsString());
}
