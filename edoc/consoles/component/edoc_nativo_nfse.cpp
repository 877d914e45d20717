// The component console's service invoices: the NFS-e tab opened for the
// manual-invoice list's notes and its send, resolve, status and e-mail
// re-send, all through the document manager set up for the company as the
// manager console sets it up.
#include "edoc/consoles/component/edoc_nativo.h"

#include "edoc/consoles/shared/aba_nfse.h"
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/nfse/manager/envio_nfse.h"
#include "edoc/nfse/records/registro_nfse.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dialogs.h>
#include <ui/services.h>

namespace {

QColor cor(edoc::nfse::CorLog c) {
    return c == edoc::nfse::CorLog::Vermelho ? clRed : c == edoc::nfse::CorLog::Verde ? clGreen : clBlack;
}

void limpaLog(TF_eDoc_Nativo& f) {
    f.RichProgresso->clear();
    f.RichProgresso->setProperty("temLinha", false);
}

}  // namespace

void TF_eDoc_Nativo::montarAbaNFSe() {
    abaNFSe_ = new edoc::AbaNFSe(this, TabSheetNFSe, Q_NFSe);
    ganchos.enviarNFSe = [this] { enviarNFSeFacade(); };
    ganchos.resolverNFSe = [this] { resolverNFSeFacade(); };
    ganchos.reiniciarPainelStatus = [this] { reiniciarPainelStatus(); };
    ganchos.reenviarEmailNFSe = [this] { gerenciaReenvioemailsNFSe(); };
}

edoc::AbaNFSe& TF_eDoc_Nativo::abaNFSe() { return *abaNFSe_; }

void TF_eDoc_Nativo::gerenciarNFSe(int id_nota_fiscal) {
    for (TTabSheet* t : {TabSheetMDFe, TabSheetCTe, TabSheetOrdemCompra, TabSheetRomaneio, TabSheetViagem, TabSheetNFe})
        t->setTabVisible(false);
    TabSheetNFSe->setTabVisible(true);
    btnComprovante->setVisible(false);
    if (!abaNFSe_->abrirLista(id_nota_fiscal)) {
        MessageDlg(QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado"), mtWarning, mbOK);
        return;
    }
    Panel4->setVisible(true);
    configurarManagerNFSe();
    VerificaVencimentoCertificado(QStringLiteral("nfse"));
    Q_Parametros->Close();
    Q_Parametros->ParamByName("codigo_empresa")->setValue(abaNFSe_->empresa());
    Q_Parametros->Open();
    carregarMotivosContingencia(Q_Parametros->FieldByName("edoc_motivos_contingencia")->AsString());
    // The mode list shows Normal, as the status of this tab leaves it.
    carregarModosNFe();
    comboModo->setCurrentIndex(0);
    if (!lerParametrosVendas(abaNFSe_->empresa())) {
        empresaSemNFe();
    } else {
        Panel1->setVisible(true);
        Pnl_Impressao->setVisible(false);
    }
    abre(TabSheetNFSe);
}

void TF_eDoc_Nativo::configurarManagerNFSe() {
    if (!managerNFSe_) managerNFSe_ = std::make_unique<edoc::manager::ClienteManager>(Q_NFSe->session().path());
    try {
        managerNFSe_->configurar(edoc::parametrosManager(Q_NFSe, abaNFSe_->empresa(), &cidadeNFSe_, &cnpjNFSe_));
    } catch (const std::exception& e) {
        managerNFSe_->limpar();
        Application.MessageBox(QString::fromUtf8("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o "
                                                 "erro retornado.\r") +
                                   QString::fromUtf8(e.what()),
                               windowTitle(), MB_OK | MB_ICONERROR);
    }
}

TQuery* TF_eDoc_Nativo::selecionarNFSe() {
    abaNFSe_->selecionarNFSe();
    Q_NFeSelecionada->Close();
    Q_NFeSelecionada->Open();
    return Q_NFeSelecionada;
}

QString TF_eDoc_Nativo::linhaImpressoraNFSe() {
    auto q = Q_NFSe->session().prepare(QStringLiteral(
        "SELECT NVL(P.UTILIZA_IMPRESSAO_EDOC, 0), P.IMPRESSORA FROM KARVO.USUARIO_PREFERENCIAS P, KARVO_RH.FUNCIONARIO F"
        " WHERE UPPER(F.USERNAME) = TRIM(USER) AND P.ID_ENTIDADE = F.ID_ENTIDADE"));
    q->execute();
    const bool tem = q->next();
    // This console has no printer list.
    return edoc::nfse::linhaImpressoraTX2(tem, tem ? q->value(0).toInt() : 0, tem ? q->value(1).toString() : QString(),
                                          nullptr);
}

edoc::nfse::NFSeManager& TF_eDoc_Nativo::nfse() {
    if (!managerNFSe_ || !managerNFSe_->configurado())
        throw std::runtime_error(QString::fromUtf8("Manager eDoc não configurado para a empresa: nada foi pedido ao "
                                                   "Manager.")
                                     .toStdString());
    if (!envioNFSe_) {
        edoc::nfse::ConsoleNFSe c;
        c.log = [this](const QString& t, edoc::nfse::CorLog k) { exibirLog(t, cor(k)); };
        c.impressora = [this] { return linhaImpressoraNFSe(); };
        c.informarChave = [this](const QString& numero) { edoc::informarChaveNFSe(this, numero); };
        c.remarcar = [this] { remarcarSelecionados(Q_NFeSelecionada); };
        c.setarSituacaoNFeCancelada = [this](const TRetornoManager& r) {
            setarSituacaoNFeCancelada(r.id_documento, r.protocoloCancelamento, r.dataCancelamento, r.xmlDestinatario);
        };
        c.habilitarBotoes = [this] { habilitarBotoes(true, true); };
        envioNFSe_ = std::make_unique<edoc::nfse::NFSeManager>(Q_NFSe->session(), *managerNFSe_, std::move(c));
    }
    edoc::nfse::ConsoleNFSe& c = envioNFSe_->console();
    c.delimitador = managerNFSe_->delimitador().isEmpty() ? QStringLiteral("|") : managerNFSe_->delimitador();
    c.cidade = cidadeNFSe_;
    c.cnpj = cnpjNFSe_;
    return *envioNFSe_;
}

void TF_eDoc_Nativo::reiniciarPainelStatus() {
    edoc::reiniciarPainelStatus({btnAtualizaStatus, lblAmbiente, lblSefaz, lblScan, comboModo, GroupBoxMotivoContingencia,
                                 TimerAtualizaStatus, [this] { exibirFalhaComunicacao(false, QString()); }});
}

void TF_eDoc_Nativo::enviarNFSeFacade() {
    executarNFSe('E', [this](TQuery* selecao) {
        nfse().enviarLoteNFSe(abaNFSe_->selecao());
        exibirLog(QString(), clBlack);
        processarBoletosAposEnvio(selecao);
    });
}

void TF_eDoc_Nativo::resolverNFSeFacade() {
    executarNFSe('R', [this](TQuery*) {
        nfse().resolverNFSe(abaNFSe_->selecao());
        exibirLog(QString(), clBlack);
    });
}

void TF_eDoc_Nativo::executarNFSe(char operacao, const std::function<void(TQuery*)>& trabalho) {
    TQuery* selecao = selecionarNFSe();
    if (!validarSelecaoEnvioResolve(operacao)) return;
    habilitarBotoes(false, false);
    struct Reabilita {
        TF_eDoc_Nativo* f;
        ~Reabilita() { f->habilitarBotoes(true, false); }
    } reabilita{this};
    try {
        limpaLog(*this);
        trabalho(selecao);
        remarcarSelecionados(selecao);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

void TF_eDoc_Nativo::gerenciaReenvioemailsNFSe() {
    selecionarNFSe();
    const QString aviso = edoc::nfse::verificaSelecaoReenviarEmailNFSe(abaNFSe_->selecao());
    if (!aviso.isEmpty()) {
        MessageDlg(aviso, mtWarning, mbOK);
        return;
    }
    if (Application.MessageBox(QStringLiteral("Deseja reenviar o email da NFS-e?"), QString::fromUtf8("Atenção"),
                               MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    struct Reabilita {
        TF_eDoc_Nativo* f;
        ~Reabilita() { f->habilitarBotoes(true, false); }
    } reabilita{this};
    limpaLog(*this);
    habilitarBotoes(false, false);
    try {
        edoc::nfse::NFSeManager& m = nfse();
        for (const edoc::nfse::NFSeSelecionada& n : abaNFSe_->selecao())
            m.enviarEmailNFSe(n.id_nota_fiscal, n.nome_dest, n.numero, n.id_entidade_dest);
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}
