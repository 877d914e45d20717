// The console's service invoices over the manager: the NFS-e tab opened for
// the manual-invoice list's notes, its ticks, and "Envia", "Resolve", the
// status button and "Reenvia Email" on that tab.
#include "edoc/consoles/manager/edoc.h"

#include "edoc/consoles/shared/aba_nfse.h"
#include "edoc/consoles/manager/cancelamento_manager.h"
#include "edoc/nfse/manager/envio_nfse.h"
#include "edoc/nfse/records/registro_nfse.h"
#include "framework/routines/clausula_in.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dialogs.h>
#include <ui/services.h>

namespace {

// Runs the service invoice tab: opening it for a given note, reading the ticks, and sending,
// resolving and e-mailing the selected notes. The facades validate the selection, disable the
// buttons, reset the status panel instead of querying a service, and pass the tab's selection to
// the service returned by nfse(). That service is built once, while its delimiter, city and CNPJ
// are renewed at each call from what configurarManager last loaded. montarAbaNFSe must have
// created abaNFSe_ before any of this.
QColor cor(edoc::nfse::CorLog c) {
    return c == edoc::nfse::CorLog::Vermelho ? clRed : c == edoc::nfse::CorLog::Verde ? clGreen : clBlack;
}

QString texto(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

void TF_eDoc::montarAbaNFSe() { abaNFSe_ = new edoc::AbaNFSe(this, TabSheetNFSe, Q_NFSe); }

edoc::AbaNFSe& TF_eDoc::abaNFSe() { return *abaNFSe_; }

bool TF_eDoc::abaNFSeAtiva() const { return TabSheetNFSe->TabVisible() && PageControl1->ActivePage() == TabSheetNFSe; }

void TF_eDoc::gerenciarNFSe(int id_nota_fiscal) {
    mostraSo(TabSheetNFSe);
    btnExportaRomaneioExcel->setVisible(false);
    btnComprovante->setVisible(false);
    Panel4->setVisible(true);
    if (!abaNFSe_->abrirLista(id_nota_fiscal)) {
        MessageDlg(QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado"), mtWarning, mbOK);
        return;
    }
    // A null value makes configurarManager take the CNPJ from the parameters row, where the
    // manifest tab passes the issuer of its own list.
    configurarManager(QVariant());
    VerificaVencimentoCertificado(QStringLiteral("nfse"));
    carregarMotivosContingencia();
    // A company that does not use NF-e gets its own layout; otherwise the print panel is hidden
    // and the height is set to 600 with the width kept.
    if (!usaNFe()) {
        empresaSemNFe();
    } else {
        Panel1->setVisible(true);
        Pnl_Impressao->setVisible(false);
        resize(width(), 600);
    }
    mostraModal();
}

TQuery* TF_eDoc::selecionarNFSe() {
    abaNFSe_->selecionarNFSe();
    // Closing and opening runs the query again, so that it reflects the ticks just recorded by the
    // tab.
    Q_NFeSelecionada->Close();
    Q_NFeSelecionada->Open();
    return Q_NFeSelecionada;
}

QString TF_eDoc::linhaImpressoraNFSe() {
    auto q = Q_NFSe->session().prepare(QStringLiteral(
        "SELECT NVL(UTILIZA_IMPRESSAO_EDOC, 0), IMPRESSORA FROM KARVO.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = :e"));
    q->bind(QStringLiteral("e"), idEntidadeUsuario);
    q->execute();
    const bool tem = q->next();
    // True for the first printer and also for -1, when the combo has no selection.
    const bool primeira = ComboBoxImpressoras->currentIndex() <= 0;
    // A user without a preferences row counts as 0 with an empty printer name, and the row is read
    // only if next() found one. The pointer refers to a local variable, so it is good for the
    // length of this call only.
    return edoc::nfse::linhaImpressoraTX2(tem, tem ? q->value(0).toInt() : 0, tem ? q->value(1).toString() : QString(),
                                          &primeira);
}

edoc::nfse::NFSeManager& TF_eDoc::nfse() {
    if (!envioNFSe_) {
        edoc::nfse::ConsoleNFSe c;
        c.log = [this](const QString& t, edoc::nfse::CorLog k) { exibirLog(t, cor(k)); };
        c.impressora = [this] { return linhaImpressoraNFSe(); };
        c.informarChave = [this](const QString& numero) { edoc::informarChaveNFSe(this, numero); };
        // Works on the form's selection query, the same one selecionarNFSe returns, so that query
        // must still hold the notes being processed.
        c.remarcar = [this] { remarcarSelecao(Q_NFeSelecionada); };
        c.setarSituacaoNFeCancelada = [this](const TRetornoManager& r) {
            setarSituacaoNFeCancelada(r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento, r.id_documento);
        };
        c.habilitarBotoes = [this] { habilitarBotoes(true, true); };
        envioNFSe_ = std::make_unique<edoc::nfse::NFSeManager>(Q_NFSe->session(), manager(), std::move(c));
    }
    edoc::nfse::ConsoleNFSe& c = envioNFSe_->console();
    c.delimitador = delimitador.isEmpty() ? QStringLiteral("|") : delimitador;
    // Emptied before the test, so that a closed or empty parameters query gives blanks and not the
    // city and CNPJ of the company handled before.
    c.cidade.clear();
    c.cnpj.clear();
    if (Q_Parametros->Active() && !Q_Parametros->IsEmpty()) {
        c.cidade = Q_Parametros->FieldByName("CIDADE")->AsString();
        c.cnpj = Q_Parametros->FieldByName("CNPJ")->AsString();
    }
    return *envioNFSe_;
}

// No request is made to the manager. The lambda hides the failure panel, which also enables the
// buttons through habilitarBotoes.
void TF_eDoc::reiniciarPainelStatus() {
    edoc::reiniciarPainelStatus({btnAtualizaStatus, lblAmbiente, lblSefaz, lblScan, comboModo, GroupBoxMotivoContingencia,
                                 TimerAtualizaStatus, [this] { exibirFalhaComunicacao(false, QString()); }});
}

void TF_eDoc::enviarNFSeFacade(TQuery* selecao) {
    Reabilita reabilita{this};
    try {
        if (!validarSelecaoOperacao(QStringLiteral("E"))) return;
        habilitarBotoes(false, false);
        if (!selecao->IsEmpty()) reiniciarPainelStatus();
        limparProgresso();
        {
            Operacao op(this);
            nfse().enviarLoteNFSe(abaNFSe_->selecao());
        }
        exibirLog(QString(), clBlack);
        // Runs only when the batch returned without an exception, and before the ticks are put
        // back. An error in the sending skips both steps and leaves just the red line.
        gerarBoletosNotasFacade(selecao);
        remarcarSelecao(selecao);
    } catch (const std::exception& e) {
        exibirLog(texto(e), clRed);
    }
}

// Follows the same steps as the sending but generates no boletos. The whole selection goes to the
// service in one call under one Operacao, where the manifests are resolved one by one.
void TF_eDoc::resolverNFSeFacade(TQuery* selecao) {
    Reabilita reabilita{this};
    try {
        if (!validarSelecaoOperacao(QStringLiteral("R"))) return;
        habilitarBotoes(false, false);
        if (!selecao->IsEmpty()) reiniciarPainelStatus();
        limparProgresso();
        {
            Operacao op(this);
            nfse().resolverNFSe(abaNFSe_->selecao());
        }
        exibirLog(QString(), clBlack);
        remarcarSelecao(selecao);
    } catch (const std::exception& e) {
        exibirLog(texto(e), clRed);
    }
}

// The query parameter is left unnamed because the check reads the tab's own selection.
bool TF_eDoc::verificaSelecaoReenviarEmailNFSe(TQuery*) {
    const QString aviso = edoc::nfse::verificaSelecaoReenviarEmailNFSe(abaNFSe_->selecao());
    if (!aviso.isEmpty()) MessageDlg(aviso, mtWarning, mbOK);
    return aviso.isEmpty();
}

void TF_eDoc::gerenciaReenvioemailsNFSe(TQuery* selecao) {
    Reabilita reabilita{this};
    if (!verificaSelecaoReenviarEmailNFSe(selecao)) return;
    if (Application.MessageBox(QStringLiteral("Deseja reenviar o email da NFS-e?"), QString::fromUtf8("Atenção"),
                               MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    limparProgresso();
    habilitarBotoes(false, false);
    // A single Operacao spans all the e-mails, and the service is fetched once before the loop, so
    // every note is sent with the same delimiter, city and CNPJ.
    Operacao op(this);
    edoc::nfse::NFSeManager& m = nfse();
    for (const edoc::nfse::NFSeSelecionada& n : abaNFSe_->selecao())
        m.enviarEmailNFSe(n.id_nota_fiscal, n.nome_dest, n.numero, n.id_entidade_dest);
}
