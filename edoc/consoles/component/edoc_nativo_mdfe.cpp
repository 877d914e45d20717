// The MDF-e tab through the MDF-e component (send, resolve, status, mode,
// cancellation, closing, e-mail, XML export and preview) and the CT-e
// insurance endorsement with its "Averbar Seguro" buttons.
#include "edoc/consoles/component/edoc_nativo.h"

#include "edoc/consoles/shared/aba_mdfe.h"
#include "edoc/consoles/component/cancelamento_nativo.h"
#include "edoc/consoles/shared/temporizador.h"
#include "edoc/shared/diretorio_temp.h"
#include "edoc/mdfe/records/registro_mdfe.h"
#include "edoc/mdfe/records/selecao_mdfe.h"
#include "edoc/mdfe/component/componente_mdfe.h"
#include "edoc/mdfe/component/transporte_mdfe.h"
#include "edoc/nfe/component/transmissao_nfe.h"
#include "edoc/prints/shared/impressao_edoc.h"
#include "secrets/secret.h"
#include "edoc/cte/insurance/averbacao_cte.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/files.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/screens.h>
#include <ui/services.h>

#include <QBoxLayout>
#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

// Green and red are matched by name, and whatever else CorLog holds falls to black, so a new
// colour needs its own case here.
QColor corDe(edoc::mdfe::CorLog c) {
    return c == edoc::mdfe::CorLog::Verde ? clGreen : c == edoc::mdfe::CorLog::Vermelho ? clRed : clBlack;
}

void limpa(TF_eDoc_Nativo& f) {
    f.RichProgresso->clear();
    // The property is reset together with the text, so that the box is not left marked as holding
    // a line when it has just been emptied.
    f.RichProgresso->setProperty("temLinha", false);
}

// The operation buttons enabled again when a command ends, however it ends.
struct Reabilita {
    TF_eDoc_Nativo* f;
    // Commands create this before their checks or just after them; a refused question, an empty
    // folder choice and an exception therefore all leave through here.
    ~Reabilita() { f->habilitarBotoes(true, false); }
};

// Runs a command over the ticked manifests; a failure ticks them again and is logged in red,
// after a blank red line where `linhaEmBranco`.
template <class Comando>
void remarcandoNaFalha(TF_eDoc_Nativo& f, Comando&& comando, bool linhaEmBranco = false) {
    // EAbort is caught ahead of std::exception and passed on, so a deliberate abort neither ticks
    // the rows again nor logs. For other errors the rows are ticked first and the message written
    // last, which leaves it at the end of the log. Success is the command's own affair: it has to
    // call remarcarSelecaoMDFe itself.
    try {
        comando();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        f.remarcarSelecaoMDFe();
        if (linhaEmBranco) f.exibirLog(QString(), clRed);
        f.exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

// The selection check's warning, or the question the user declines: false.
bool aceita(const QString& aviso, const QString& pergunta) {
    // A warning settles the matter: the question is asked only when the check returned an empty
    // text, so the user never confirms an operation that was already refused.
    if (!aviso.isEmpty()) {
        MessageDlg(aviso, mtWarning, mbOK);
        return false;
    }
    return MessageDlg(pergunta, mtConfirmation, mbYes | mbNo) == mrYes;
}

}  // namespace

namespace edoc {

TBitBtn* botaoAverbarSeguro(TTabSheet* aba, const char* nome) {
    auto* b = new TBitBtn(aba, QStringLiteral("Averbar Seguro"));
    b->setObjectName(QLatin1String(nome));
    // The button belongs to the tab in either case, but it is placed only when the tab has a box
    // layout. The stretch ahead of it pushes it to the right, and addLayout hands the new row over
    // to the tab's layout.
    if (auto* l = qobject_cast<QBoxLayout*>(aba->layout())) {
        auto* linha = new QHBoxLayout;
        linha->addStretch(1);
        linha->addWidget(b);
        l->addLayout(linha);
    }
    return b;
}

}  // namespace edoc

// ---------------------------------------------------------------- wiring

void TF_eDoc_Nativo::ligarMDFe() {
    ganchos.enviarMDFe = [this] { enviarMDFeFacade(); };
    ganchos.resolverMDFe = [this] { resolverMDFeFacade(); };
    ganchos.atualizarStatusMDFe = [this] { atualizarStatusMDFe(); };
    // The description passed by the hook is ignored; the mode is read again from the combo and the
    // contingency reason through formaEmissaoMDFe.
    ganchos.alterarModoMDFe = [this](const QString&) { alterarModoMDFe(formaEmissaoMDFe().descricao); };
    ganchos.reenviarEmailMDFe = [this] { reenviarEmailMDFeFacade(); };
    ganchos.exportarXmlMDFe = [this] { exportarXmlMDFeFacade(); };
    defineComando(btnEncerra, [this] {
        // The button is shared with other tabs, so a click outside the MDF-e tab does nothing
        // here.
        if (abaMDFeAtiva()) encerrarMDFes();
    });
    btnEncerra->setEnabled(true);
    // The endorsement after every CT-e send, resolve and cancellation.
    ganchos.averbarSeguroCTe = [this](TQuery* selecao) { averbarSeguroCTe(selecao); };
    btnAverbarSeguroManual = edoc::botaoAverbarSeguro(TabSheetCTe, "btnAverbarSeguroManual");
    btnAverbarSeguro = edoc::botaoAverbarSeguro(TabSheetViagem, "btnAverbarSeguro");
    defineComando(btnAverbarSeguroManual, [this] { btnAverbarSeguroClick(btnAverbarSeguroManual); });
    defineComando(btnAverbarSeguro, [this] { btnAverbarSeguroClick(btnAverbarSeguro); });
}

edoc::mdfe::ComponenteMDFe& TF_eDoc_Nativo::componenteMDFe() {
    // Built on first use around spdMDFe, unless defineComponenteMDFe has already supplied one. The
    // CA file has to be set before the move, while the concrete type is still at hand.
    if (!componenteMDFe_) {
        auto c = std::make_unique<edoc::mdfe::ComponenteMDFeDfe>(*spdMDFe);
        c->caFile = caSmtp;
        componenteMDFe_ = std::move(c);
    }
    return *componenteMDFe_;
}

void TF_eDoc_Nativo::defineComponenteMDFe(std::unique_ptr<edoc::mdfe::ComponenteMDFe> c) {
    componenteMDFe_ = std::move(c);
    // The transport was built with a reference to the previous component, so it has to go too; the
    // next transporteMDFe() call builds one on the new component. The TX2 builder stays, as it
    // does not depend on the component.
    transporteMDFe_.reset();
}

TFormaEmissao TF_eDoc_Nativo::formaEmissaoMDFe() const {
    return edoc::AbaMDFe::formaEmissaoMDFe(comboModo, motivoContingenciaAtual());
}

edoc::mdfe::TransporteMDFe& TF_eDoc_Nativo::transporteMDFe() {
    // Made once and then kept. Its callbacks read the console at the moment they are called, so a
    // mode, contingency reason or mail folder changed later is picked up without rebuilding it.
    if (!transporteMDFe_) {
        hostdb::Session& s = Q_MDFe->session();
        const QString banco = s.path();
        // The database path is captured by value because the function is stored in the builder and
        // in the transport, both of which live longer than this call. The key is derived from that
        // path each time a stored value is decrypted.
        auto decifra = [banco](const QString& guardado) { return edoc::decryptSecret(edoc::secretKey(banco), guardado); };
        if (!montadorMDFe_) montadorMDFe_ = std::make_unique<edoc::mdfe::MontadorTX2MDFe>(s, decifra);
        edoc::mdfe::ConsoleTransporteMDFe c;
        c.log = [this](const QString& t, edoc::mdfe::CorLog k) { exibirLog(t, corDe(k)); };
        c.formaEmissao = [this] { return formaEmissaoMDFe(); };
        c.dataServidor = [] { return DataHoraServidor(); };
        c.validaException = [this](const QString& r) { validaException(r); };
        // MDF-e replies from the manager go through the same processing as the NF-e ones, so a
        // change in transmissaoNFe() affects this tab as well.
        c.processarRetornoManager = [this](double id, const TRetornoManager& sefaz, const QString& modo,
                                           TRetornoManager& saida) {
            transmissaoNFe().processarRetornoManager(id, sefaz, modo, saida);
        };
        c.descricaoSituacao = [](const QString& situacao) {
            auto q = routines::consulta({"SELECT KARVO_FIS.PKG_MDFE.DESCRICAO_SITUACAO(:s) D FROM DUAL"});
            q->ParamByName(QStringLiteral("s"))->setValue(situacao);
            q->Open();
            return q->FieldByName(QStringLiteral("D"))->AsString();
        };
        // Selects again before returning the list, so the transport gets the rows ticked at that
        // moment and not those from the start of the command.
        c.selecionarMDFe = [this] {
            abaMDFe_->selecionarMDFe();
            return abaMDFe_->selecao();
        };
        c.aviso = [](const QString& t) { MessageDlg(t, mtWarning, mbOK); };
        c.erro = [](const QString& t) { MessageDlg(t, mtError, mbOK); };
        c.habilitarBotoes = [this] { habilitarBotoes(true, false); };
        c.pastaTemporaria = [this] {
            return pastaTemporariaEmail.isEmpty() ? edoc::GetNomeDiretorioTemp() : pastaTemporariaEmail;
        };
        transporteMDFe_ = std::make_unique<edoc::mdfe::TransporteMDFe>(s, componenteMDFe(), *montadorMDFe_,
                                                                       std::move(c), decifra);
    }
    return *transporteMDFe_;
}

void TF_eDoc_Nativo::remarcarSelecaoMDFe() {
    abaMDFe_->remarcarSelecaoMDFe(Q_MDFe, abaMDFe_->Q_MDFeSelecionado,
                                  [this](const QString& t, edoc::mdfe::CorLog k) { exibirLog(t, corDe(k)); });
}

// ---------------------------------------------------------------- send, resolve, status, mode

bool TF_eDoc_Nativo::validarSelecaoEnvioMDFe(const QString& operacao) {
    const TFormaEmissao forma = formaEmissaoMDFe();
    // The last argument flags a missing contingency reason: it is true for code 2 with a reason
    // that is blank after trimming, so "   " counts as missing. In another mode it is false,
    // whatever the reason holds. Each warning is shown in turn, and one is enough to refuse the
    // operation.
    const QStringList avisos = edoc::mdfe::validarSelecaoEnvioMDFe(
        Q_MDFe->session(), operacao, forma.codigo == 2 && motivoContingenciaAtual().trimmed().isEmpty());
    for (const QString& a : avisos) MessageDlg(a, mtWarning, mbOK);
    return avisos.isEmpty();
}

void TF_eDoc_Nativo::enviarMDFeFacade() {
    abaMDFe_->selecionarMDFe();
    const auto lista = abaMDFe_->selecao();
    // front() needs a non-empty list. An empty selection skips this check and goes on to
    // validarSelecaoEnvioMDFe. The pending-note warning returns before the buttons are disabled,
    // so no Reabilita is needed yet.
    if (!lista.empty()) {
        const QString pendente = edoc::mdfe::notaPendenteMDFe(Q_MDFe->session(), lista.front());
        if (!pendente.isEmpty()) {
            MessageDlg(pendente, mtWarning, mbOK);
            return;
        }
    }
    Reabilita reabilita{this};
    remarcandoNaFalha(*this, [&] {
        if (!validarSelecaoEnvioMDFe(QStringLiteral("E"))) return;
        habilitarBotoes(false, false);
        limpa(*this);
        // The grid's rows in the order shown, taken before any write reopens the list.
        QStringList numeros;
        // `numeros` holds the numbers of the whole grid as displayed, while `lista` holds only the
        // ticked manifests; the transport needs both to send in the order the user sees.
        TcxGridDBTableView* visao = abaMDFe_->cxGridDBTVMDFe;
        for (int r : visao->ViewRows())
            numeros << visao->Control()->table()->RowValue(r, QStringLiteral("NUMERO_MDFE")).toString();
        transporteMDFe().transmitirMDFes(numeros, lista);
        exibirLog(QString(), clBlack);
        remarcarSelecaoMDFe();
    });
}

void TF_eDoc_Nativo::resolverMDFeFacade() {
    limpa(*this);
    // Checked before the selection is read: in contingency nothing is selected and the ticks stay
    // as they were.
    if (formaEmissaoMDFe().codigo != 1) {
        MessageDlg(QString::fromUtf8("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), mtWarning, mbOK);
        return;
    }
    Reabilita reabilita{this};
    remarcandoNaFalha(*this, [&] {
        abaMDFe_->selecionarMDFe();
        if (!validarSelecaoEnvioMDFe(QStringLiteral("R"))) return;
        habilitarBotoes(false, false);
        // One manifest at a time, with a blank line after each. An error leaves the loop, so the
        // manifests after it are not tried; remarcandoNaFalha then ticks the selection again and
        // logs the reason.
        for (const auto& m : abaMDFe_->selecao()) {
            transporteMDFe().resolverMDFe(m.id_mdfe, m.chave_acesso);
            exibirLog(QString(), clBlack);
        }
        remarcarSelecaoMDFe();
    });
}

void TF_eDoc_Nativo::atualizarStatusMDFe() {
    // The shared routine gets the two parts that differ for the MDF-e: how to query the service
    // and where to read the certificate's expiry date.
    atualizarStatusComponente([this] { consultarStatusServicoMDFe(); },
                              [this] { return spdMDFe->VencimentoCertificado(); });
}

void TF_eDoc_Nativo::alterarModoMDFe(const QString& modo) {
    try {
        // Compared in upper case, so "Contingencia" matches. A description that is neither of the
        // two leaves the component's mode as it was, and the messages below report that mode.
        const QString nome = modo.toUpper();
        if (nome == QLatin1String("NORMAL")) {
            spdMDFe->ModoOperacao = dfe::moNormal;
            // Clears the reason along with the mode, because formaEmissaoMDFe reads both and an
            // old reason would still count.
            ComboBoxMotivoContingencia->setItemIndex(-1);
        } else if (nome == QLatin1String("CONTINGENCIA")) {
            spdMDFe->ModoOperacao = dfe::moContingencia;
        }
        const bool contingencia = spdMDFe->ModoOperacao != dfe::moNormal;
        GroupBoxMotivoContingencia->setVisible(contingencia);
        if (contingencia)
            MessageDlg(QString::fromUtf8("Modo de Emissão alterado com sucesso para Contingência ") + modo +
                           QStringLiteral("\r") + QString::fromUtf8("Informe o Motivo da Contingência."),
                       mtInformation, mbOK);
        else
            MessageDlg(QString::fromUtf8("Modo de Emissão alterado com sucesso para Normal"), mtInformation, mbOK);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                       QString::fromUtf8(e.what()),
                   mtError, mbOK);
    }
}

// ---------------------------------------------------------------- cancellation and closing

void TF_eDoc_Nativo::cancelarMDFes() {
    Reabilita reabilita{this};
    abaMDFe_->selecionarMDFe();
    // A copy taken before the dialog opens, so the manifests checked and confirmed are the ones
    // cancelled even if the selection is read again in the meantime.
    const auto lista = abaMDFe_->selecao();
    if (!aceita(edoc::mdfe::verificaSelecaoCancelamentoMDFe(lista),
                QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?")))
        return;
    dialogoCancelamento = TForm::Create<TF_eDocNFeCancelamento>(this, Q_NFeSelecionada, Q_ParametrosVendas,
                                                                 TabSheetRomaneio->TabVisible(),
                                                                 [this](QObject* s) { InformacoesDoCancelamento(s); });
    // Frees the dialog and clears the member on each way out, so no later code finds a pointer to
    // a freed form. Declared after `reabilita`, it is destroyed first: the dialog is gone before
    // the buttons come back.
    struct Libera {
        TF_eDoc_Nativo* f;
        ~Libera() {
            if (f->dialogoCancelamento) f->dialogoCancelamento->Free();
            f->dialogoCancelamento = nullptr;
        }
    } libera{this};
    limpa(*this);
    // The dialog's answers live in this shared state. Unless they are cleared, closing the dialog
    // without confirming would leave the previous cancellation's confirmation and reason in force.
    estadoCancelamento.justificativa.clear();
    estadoCancelamento.confirmado = false;
    habilitarBotoes(false, false);
    remarcandoNaFalha(
        *this,
        [&] {
            dialogoCancelamento->MemoJustificativaCancelamento->clear();
            dialogoCancelamento->validaReimpressao(QStringLiteral("0"));
            dialogoCancelamento->ShowModal();
            // Leaves only the lambda: nothing is cancelled, and the two guards still free the
            // dialog and enable the buttons. Once confirmed, the one justification is used for
            // each manifest in the list.
            if (!estadoCancelamento.confirmado) return;
            for (const auto& m : lista)
                transporteMDFe().cancelarMDFe(m.id_mdfe, estadoCancelamento.confirmado, estadoCancelamento.justificativa);
            remarcarSelecaoMDFe();
        },
        true);
}

void TF_eDoc_Nativo::encerrarMDFes() {
    // Asked before the selection is read and with no check on it, unlike the cancellation; with no
    // manifest ticked the loop below simply has nothing to do.
    if (MessageDlg(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    limpa(*this);
    Reabilita reabilita{this};
    habilitarBotoes(false, false);
    abaMDFe_->selecionarMDFe();
    remarcandoNaFalha(
        *this,
        [&] {
            for (const auto& m : abaMDFe_->selecao()) transporteMDFe().encerrarMDFe(m.id_mdfe);
            remarcarSelecaoMDFe();
        },
        true);
}

// ---------------------------------------------------------------- e-mail, XML export, preview

void TF_eDoc_Nativo::reenviarEmailMDFeFacade() {
    Reabilita reabilita{this};
    abaMDFe_->selecionarMDFe();
    const auto lista = abaMDFe_->selecao();
    if (!aceita(edoc::mdfe::verificaSelecaoReenviarEmailMDFe(lista), QStringLiteral("Deseja reenviar o email da MDFe?")))
        return;
    limpa(*this);
    habilitarBotoes(false, false);
    // Does not use remarcandoNaFalha, because the rows are ticked again after success and failure
    // alike, by the call below the try. An EAbort skips that call.
    try {
        transporteMDFe().gerenciaReenvioEmailsMDFe(lista, false);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
    remarcarSelecaoMDFe();
}

void TF_eDoc_Nativo::exportarXmlMDFeFacade() {
    Reabilita reabilita{this};
    abaMDFe_->selecionarMDFe();
    const auto lista = abaMDFe_->selecao();
    if (!aceita(edoc::mdfe::verificaSelecaoExportaXMLMDFe(lista), QStringLiteral("Deseja realmente Exportar o XML?")))
        return;
    habilitarBotoes(false, false);
    // A function set in selecionaPastaMDFe takes the place of the folder dialog. An empty result
    // means no folder was chosen, and the command ends with the log and the ticks untouched.
    const QString pasta = selecionaPastaMDFe ? selecionaPastaMDFe()
                                             : ui::chooseFolder(QStringLiteral("Selecione a pasta"));
    if (pasta.isEmpty()) return;
    limpa(*this);
    try {
        // The XML stored in the row, as key + ".xml".
        for (const auto& m : lista) {
            // Each XML is fetched on its own just before it is written, so the files saved before
            // an error stay in the folder and the later manifests are not exported.
            auto q = routines::consulta({"SELECT ARQUIVO_MDFE FROM KARVO_FIS.MDFE WHERE ID_MDFE = :ID_MDFE"});
            q->ParamByName(QStringLiteral("ID_MDFE"))->setValue(m.id_mdfe);
            q->Open();
            gravarArquivoXml(m.chave_acesso + QStringLiteral(".xml"), pasta,
                             q->FieldByName(QStringLiteral("ARQUIVO_MDFE"))->AsString());
        }
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
    remarcarSelecaoMDFe();
}

TQuery* TF_eDoc_Nativo::selecionarMDFe() { return abaMDFe_->selecionarMDFe(); }

// The selection is read again on each call, so the ids match the rows ticked now.
QList<double> TF_eDoc_Nativo::idsMDFeSelecionados() {
    abaMDFe_->selecionarMDFe();
    QList<double> ids;
    for (const auto& m : abaMDFe_->selecao()) ids << m.id_mdfe;
    return ids;
}

void TF_eDoc_Nativo::btnObservacaoMDFeClick(QObject*) {
    abaMDFe_->selecionarMDFe();
    const auto lista = abaMDFe_->selecao();
    const QString aviso = edoc::mdfe::verificaSelecaoObservacaoMDFe(lista);
    if (!aviso.isEmpty()) {
        MessageDlg(aviso, mtWarning, mbOK);
        return;
    }
    // front() relies on the check above to have refused an empty selection. The notes are reopened
    // for this manifest first, because the editor's type is then read from Q_Observacoes, or left
    // empty when there is no note yet.
    reabreObservacoes("ID_MDFE", lista.front().id_mdfe);
    mostraEditorObservacoes(lista.front().situacao, Q_Observacoes->IsEmpty()
                                                        ? QString()
                                                        : Q_Observacoes->FieldByName(QStringLiteral("TIPO"))->AsString());
}

void TF_eDoc_Nativo::previewMDFe() {
    habilitarBotoes(false, false);
    Reabilita reabilita{this};
    // The shared preview walks the selection and picks the file names; this console supplies only
    // the export of one manifest's stored XML through its component.
    edoc::impressao::previewMDFe(
        abaMDFe_->selecionarMDFe(),
        [this](TQuery* linha, const QString& arquivo) {
            componenteMDFe().ExportarMDFe(linha->FieldByName(QStringLiteral("ARQUIVO_MDFE"))->AsString(), QString(),
                                          arquivo, 1);
        },
        this);
}

// ---------------------------------------------------------------- insurance endorsement

edoc::seguro::AverbacaoCTe& TF_eDoc_Nativo::averbacao() {
    // Created on first use and kept, so the button and the hook after CT-e operations share one
    // object, tied to the session of Q_CTeSelecionado.
    if (!averbacao_) {
        edoc::seguro::ConsoleAverbacao c;
        c.log = [this](const QString& t, edoc::cte::CorLog k) { exibirLogCTe(t, k); };
        c.remarcarSelecaoCTe = [this](TQuery* q) { remarcarSelecaoCTe(q); };
        // This console refreshes no service status before endorsing.
        c.dataServidor = [] { return DataHoraServidor(); };
        c.empresa = [this] { return empresaAtual(); };
        averbacao_ = std::make_unique<edoc::seguro::AverbacaoCTe>(Q_CTeSelecionado->session(), Q_CTeSelecionado, c);
    }
    return *averbacao_;
}

void TF_eDoc_Nativo::averbarSeguroCTe(TQuery* ctes) {
    // The CT-e's situations as the operation before left them.
    if (ctes && ctes->Active()) {
        ctes->Close();
        ctes->Open();
    }
    averbacao().averbarSeguroCTe(ctes, false);
}

void TF_eDoc_Nativo::btnAverbarSeguroClick(QObject*) {
    // A console without control refuses before the log is cleared, so what was last logged remains
    // readable.
    if (estado.FSemControle) {
        MessageDlg(QString::fromUtf8("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem "
                                     "Controle."),
                   mtWarning, mbOK);
        return;
    }
    limpa(*this);
    exibirLog(QString::fromUtf8("Iniciando processo de Averbação Seguro CTe..."), clBlack);
    // Errors end the command without a message here; what the user sees is what the endorsement
    // wrote through the log function given to it in averbacao().
    try {
        averbacao().averbarSeguroCTe(selecionarCTe(), false);
    } catch (const EAbort&) {
    } catch (const std::exception&) {
    }
}

// ---------------------------------------------------------------- karvo-screen

namespace edoc {

void registraTelasConsoleMDFe() {
    ui::registerScreen({"TF_eDoc_Nativo_MDFe", QStringLiteral("the component console's MDF-e tab on the company's manifests"),
                        [](QWidget*) {
                            TDatabase* banco = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
                            const int empresa =
                                banco->Handle()->scalar(QStringLiteral("SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL")).toInt();
                            std::unique_ptr<IImplementsEdoc> console = obterGerenciadorEdoc(empresa);
                            // Without a console for the company the screen ends before the
                            // temporary selection is touched.
                            if (!console) return;
                            // Key 16 is emptied and then filled with the company's manifests whose
                            // situation is not 'E'. This has to be complete before gerenciarMDFe
                            // opens the tab on them.
                            LimpaClausulaIn(16);
                            auto ids = routines::consulta({"SELECT ID_MDFE ID FROM KARVO_FIS.MDFE",
                                                           " WHERE CODIGO_EMPRESA = :e AND SITUACAO_MDFE <> 'E' ORDER BY 1"});
                            ids->ParamByName(QStringLiteral("e"))->setValue(empresa);
                            ids->Open();
                            for (; !ids->Eof(); ids->Next())
                                InsereClausulaIn(16, ids->FieldByName(QStringLiteral("ID"))->AsFloat());
                            console->gerenciarMDFe();
                        },
                        "TF_eDoc_Nativo"});
}

}  // namespace edoc
