// The component console's commands by the tab shown: send, resolve, status
// and mode; the CT-e send and resolve through the CT-e component and the
// CT-e emission mode; the EPEC pending button.
#include "edoc/consoles/component/edoc_nativo.h"

#include "edoc/consoles/shared/abas_cte.h"
#include "edoc/consoles/shared/verificacoes_envio.h"
#include "edoc/cte/records/registro_cte.h"
#include "edoc/cte/records/situacoes_cte.h"
#include "edoc/cte/component/componente_cte.h"
#include "edoc/dialogs/contingencia_epec.h"
#include "edoc/nfe/component/conversor_tx2.h"
#include "edoc/shared/retornos_sefaz.h"

#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QFile>

#include <stdexcept>

namespace {

// The field must be in the query: there is no test for a missing one.
QString texto(TQuery* q, const char* campo) { return q->FieldByName(QLatin1String(campo))->AsString(); }

void limpaLog(TF_eDoc_Nativo& f) {
    f.RichProgresso->clear();
    f.RichProgresso->setProperty("temLinha", false);
}

// A hook nobody assigned is passed over in silence, so the command of a tab without one ends with
// no message.
void chama(const std::function<void()>& gancho) {
    if (gancho) gancho();
}

// The names a return's situation carries when the authority has not decided yet.
bool aindaSemDecisao(const QString& s) {
    // A rejected document counts as undecided too: resolverCTe then takes the answer through
    // processarRetornoManager instead of using the situation as read.
    return s == QLatin1String("P") || s.isEmpty() || s == QLatin1String("REGISTRADA") ||
           s == QLatin1String("ENVIADA") || s == QLatin1String("REJEITADA");
}

}  // namespace

namespace {

// Runs a CT-e command on the selection; on a failure the selection is
// ticked again and the failure is a red line.
void comRemarcacao(TF_eDoc_Nativo& f, TQuery* selecao, const std::function<void()>& comando) {
    // The abort has its own handler, placed first, so that a cancelled command is passed on to the
    // caller and leaves no red line.
    try {
        comando();
    } catch (const EAbort&) {
        f.remarcarSelecaoCTe(selecao);
        throw;
    } catch (const std::exception& e) {
        // The failure ends here: the list is ticked again, the message is logged, and the caller
        // goes on as after a normal return.
        f.remarcarSelecaoCTe(selecao);
        f.exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

}  // namespace

// ---------------------------------------------------------------- wiring

void TF_eDoc_Nativo::montarComandosCTe() {
    // Creates the query under the form and stores it through the reference to the member. Nothing
    // is opened here; whoever uses the query fills its parameters first.
    auto q = [this](TQuery*& membro, const char* nome, const QString& sql) {
        membro = new TQuery(this);
        membro->setObjectName(QLatin1String(nome));
        membro->setDatabaseName(QStringLiteral("Data_Base"));
        membro->SQL().setText(sql);
    };
    // Gives the trips of a shipment. validarSelecaoEnvioCTe checks the notes only while this query
    // is open with rows, so leaving it closed turns that check off.
    q(Q_VerificaFat_NFe_CTe, "Q_VerificaFat_NFe_CTe",
      QStringLiteral("SELECT DISTINCT VP.ID_CTE_VIAGEM id_cte_viagem\n"
                     "  FROM KARVO_FIS.CTE_VIAGEM_PEDIDO VP, KARVO_MAT.NOTA_SAIDA NS, KARVO_FIS.CTE C\n"
                     " WHERE NS.SEQUENCIAL_PEDIDO = VP.SEQUENCIAL_PEDIDO\n"
                     "   AND NS.SEQUENCIAL_ROMANEIO = :sequencial_romaneio\n"
                     "   AND C.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO\n"
                     " ORDER BY 1"));
    // The NF-e of a CT-e: its trip order's outgoing notes.
    q(Q_buscaNotaporCte, "Q_buscaNotaporCte",
      QStringLiteral("SELECT NF.ID_NOTA_FISCAL id_nota_fiscal, NF.NUMERO_DOCUMENTO numero_documento, NF.SITUACAO situacao\n"
                     "  FROM KARVO_FIS.CTE C, KARVO_FIS.CTE_VIAGEM_PEDIDO VP, KARVO_MAT.NOTA_SAIDA NS,\n"
                     "       KARVO_NFE.NOTA_FISCAL NF\n"
                     " WHERE C.ID_CTE = :id_cte\n"
                     "   AND VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO\n"
                     "   AND NS.SEQUENCIAL_PEDIDO = VP.SEQUENCIAL_PEDIDO\n"
                     "   AND NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
                     " ORDER BY NF.NUMERO_DOCUMENTO"));
    q(Q_ViagemCteNfe, "Q_ViagemCteNfe", edoc::sqlViagemCteNfe());
    q(Q_VerificaControle, "Q_VerificaControle",
      QStringLiteral("SELECT * FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA"));
    // The observations of a document by its kind; the CT-e's are its OBSERVACOES.
    q(Q_Observacoes, "Q_Observacoes",
      QStringLiteral("/*30823*/\n"
                     "SELECT 'ne' TIPO, NE.OBSERVACOES_ADICIONAIS OBSERVACOES, NE.ID_NOTA_FISCAL ID\n"
                     "  FROM KARVO_MAT.NOTA_ENTRADA NE WHERE NE.ID_NOTA_FISCAL = :id_nota_fiscal\n"
                     "UNION ALL\n"
                     "SELECT 'ns' TIPO, NS.OBSERVACOES_CORPO OBSERVACOES, NF.ID_NOTA_FISCAL ID\n"
                     "  FROM KARVO_MAT.NOTA_SAIDA NS, KARVO_NFE.NOTA_FISCAL NF\n"
                     " WHERE NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND NF.ID_NOTA_FISCAL = :id_nota_fiscal\n"
                     "UNION ALL\n"
                     "SELECT 'ct' TIPO, C.OBSERVACOES OBSERVACOES, C.ID_CTE ID\n"
                     "  FROM KARVO_FIS.CTE C WHERE C.ID_CTE = :id_cte\n"
                     "UNION ALL\n"
                     "SELECT 'mdf' TIPO, M.INFORMACAO_COMPLEMENTAR OBSERVACOES, M.ID_MDFE ID\n"
                     "  FROM KARVO_FIS.MDFE M WHERE M.ID_MDFE = :ID_MDFE"));
    // The grouping folds repeated addresses: the same e-mail stored under ids 12 and 30 comes back
    // once, with 12. The order is by that lowest id, the fourth column, so changing the column
    // list changes the order.
    q(Q_email, "Q_email",
      QStringLiteral("SELECT E.ID_ENTIDADE id_entidade, E.EMAIL email, E.TIPO_MAIL tipo_mail,\n"
                     "       MIN(E.ID_ENTIDADE_EMAIL) id_cliente_mail, P.SERVIDOR_SMTP servidor_smtp,\n"
                     "       P.EMAIL_REMETENTE email_remetente, P.PORTA_SMTP porta_smtp,\n"
                     "       P.USUARIO_AUT_SMTP usuario_aut_smtp, P.SENHA_EMAIL senha_email\n"
                     "  FROM KARVO_VEN.ENTIDADE_EMAIL E, KARVO_NFE.PARAMETROS P\n"
                     " WHERE E.TIPO_MAIL = 'FA'\n"
                     "   AND E.ID_ENTIDADE = :id_entidade\n"
                     "   AND P.CODIGO_EMPRESA = :codigo_empresa\n"
                     " GROUP BY E.ID_ENTIDADE, E.EMAIL, E.TIPO_MAIL, P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP,\n"
                     "          P.USUARIO_AUT_SMTP, P.SENHA_EMAIL\n"
                     " ORDER BY 4"));
    Q_VerificaControle->BeforeOpen = [this](TDataSet* d) { Q_VerificaControleBeforeOpen(d); };
    // The trip list and its variant with notes share one handler, so whatever it does must suit
    // the fields of both.
    Q_Viagem->AfterOpen = [this](TDataSet* d) { Q_ViagemAfterOpen(d); };
    Q_ViagemCteNfe->AfterOpen = [this](TDataSet* d) { Q_ViagemAfterOpen(d); };
    Q_Romaneio->AfterScroll = [this](TDataSet* d) { Q_RomaneioAfterScroll(d); };
    PageControl1->OnChange = [this](QObject* s) { PageControl1Change(s); };

    // The trip tab's own buttons.
    btnObservacoesViagem = new TBitBtn(TabSheetViagem, QString::fromUtf8("Observações"));
    btnObservacoesViagem->setObjectName("btnObservacoesViagem");
    btnDesfazerFaturamentoCTe = new TBitBtn(TabSheetViagem, QString::fromUtf8("Desfazer Manifestação"));
    btnDesfazerFaturamentoCTe->setObjectName("btnDesfazerFaturamentoCTe");
    // The layout comes from montarAbasCTe. Were it not there yet, the buttons would exist without
    // being placed in a row. The stretch pushes them to the right.
    if (auto* l = qobject_cast<QBoxLayout*>(TabSheetViagem->layout())) {
        auto* linha = new QHBoxLayout;
        linha->addStretch(1);
        linha->addWidget(btnObservacoesViagem);
        linha->addWidget(btnDesfazerFaturamentoCTe);
        l->addLayout(linha);
    }
    // A refused selection ends in Abort, so the caller's remaining steps do not run; comRemarcacao
    // lets that abort through after ticking the rows again. A hook set earlier is kept.
    if (!ganchos.verificarSelecaoFaturamentoCTe)
        ganchos.verificarSelecaoFaturamentoCTe = [this](TQuery* selecao) {
            if (!verificaSelecaoFaturamento(selecao)) Abort();
        };
    defineComando(btnObservacoesViagem, [this] { btnObservacoesViagemClick(btnObservacoesViagem); });
    defineComando(btnDesfazerFaturamentoCTe, [this] { btnDesfazerFaturamentoCTeClick(btnDesfazerFaturamentoCTe); });
    // "Transmitir": the EPEC list, whose runs need the manager console.
    if (!ganchos.abrirDocumentosContingenciaEPEC)
        ganchos.abrirDocumentosContingenciaEPEC = [this] {
            // The mode's description is read when the list is opened, not when the button is
            // wired.
            edoc::abreContingenciaEPEC(this, formaEmissaoSelecionada().descricao);
        };
    defineComando(btnContingencia, [this] { btnContingenciaClick(btnContingencia); });

    defineComando(btnAtualizaStatus, [this] { atualizarStatusPorAba(); });
    defineComando(btnExporta, [this] { exportarXmlFacade(); });
    defineComando(btnReenvia, [this] {
        // The customers' e-mails go first. With the shipment tab visible, the carrier is then
        // mailed too, on a selection taken afresh after the first step.
        reenviarEmailFacade();
        if (TabSheetRomaneio->TabVisible()) EnviarEmailTransportadora(selecionarNFe());
    });
    btnExporta->setEnabled(true);
    btnReenvia->setEnabled(true);
}

// Creates the default component on spdCTe at the first use, with caFile taken from caSmtp at that
// moment. Later calls return the same object.
edoc::cte::ComponenteCTe& TF_eDoc_Nativo::componenteCTe() {
    if (!componenteCTe_) {
        auto c = std::make_unique<edoc::cte::ComponenteCTeDfe>(*spdCTe);
        c->caFile = caSmtp;
        componenteCTe_ = std::move(c);
    }
    return *componenteCTe_;
}

// Replaces the component in use and destroys the former one, so it must not be called during a
// run: transmitirCTes keeps a reference for its whole loop. After a null, the next componenteCTe
// call builds the default again.
void TF_eDoc_Nativo::defineComponenteCTe(std::unique_ptr<edoc::cte::ComponenteCTe> c) { componenteCTe_ = std::move(c); }

bool TF_eDoc_Nativo::abaMDFeAtiva() const { return PageControl1->ActivePage() == TabSheetMDFe; }
bool TF_eDoc_Nativo::abaNFSeAtiva() const { return PageControl1->ActivePage() == TabSheetNFSe; }

// ---------------------------------------------------------------- dispatch

bool TF_eDoc_Nativo::enviarFacade() {
    // Tabs not named here, such as the shipment's and the purchase order's, go the NF-e way. Only
    // that way reports its own result; the others return true once dispatched, even if the CT-e
    // send has logged a failure.
    if (abaMDFeAtiva()) {
        chama(ganchos.enviarMDFe);
    } else if (abaCTeAtiva()) {
        enviarCTe(selecionarCTe());
    } else if (abaNFSeAtiva()) {
        chama(ganchos.enviarNFSe);
    } else {
        // The returned query is not needed here: the call is made for the selection it leaves for
        // enviarNFeSelecionadas.
        selecionarNFe();
        return enviarNFeSelecionadas();
    }
    return true;
}

// Tests the tabs in the same order as enviarFacade, so send and resolve act on the same kind of
// document for a given tab.
void TF_eDoc_Nativo::resolverPorAba() {
    if (abaMDFeAtiva()) {
        chama(ganchos.resolverMDFe);
    } else if (abaCTeAtiva()) {
        resolverCTeFacade(selecionarCTe());
    } else if (abaNFSeAtiva()) {
        chama(ganchos.resolverNFSe);
    } else {
        TQuery* notas = selecionarNFe();
        // The cursor is brought to the first note before the query is handed over, whatever row
        // the selection ended on.
        notas->First();
        resolverNFeFacade(notas);
    }
}

void TF_eDoc_Nativo::atualizarStatusPorAba() {
    // For this country code no tab asks for a status; the return comes before the tabs are looked
    // at.
    if (RetornaConfiguracao("CODIGO_PAIS_EMPRESA").toInt() == 5860) return;
    // A failed status query ends as a red line and leaves the console usable, while an abort is
    // passed on.
    try {
        if (abaMDFeAtiva())
            chama(ganchos.atualizarStatusMDFe);
        else if (abaCTeAtiva())
            atualizarStatusCTe();
        else if (abaNFSeAtiva())
            chama(ganchos.reiniciarPainelStatus);
        else
            atualizarStatusServico();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

void TF_eDoc_Nativo::alterarModoPorAba() {
    // Each kind reads the mode its own way: the CT-e tabs from formaEmissaoCTe, MDF-e from the
    // combo's text, the rest from formaEmissaoSelecionada. Only the last branch also switches the
    // EPEC controls.
    if (abaCTeAtiva()) {
        alterarModoCTe(formaEmissaoCTe().descricao);
    } else if (abaMDFeAtiva()) {
        if (ganchos.alterarModoMDFe) ganchos.alterarModoMDFe(comboModo->Text());
    } else {
        alterarModoOperacao(formaEmissaoSelecionada().descricao);
        HabilitarControleContingenciaEPEC(true);
    }
}

// ---------------------------------------------------------------- CT-e mode

void TF_eDoc_Nativo::alterarModoCTe(const QString& modo) {
    // The block sets the component's mode and tells trocarModo whether the result is a contingency
    // mode. A name that matches no branch leaves the mode as it was.
    trocarModo(modo, [&] {
        const QString nome = modo.toUpper();
        if (nome == QLatin1String("NORMAL")) {
            spdCTe->ModoOperacao = dfe::TspdCTe::moNormal;
            // Going back to normal drops the chosen reason; changing between contingency modes
            // keeps it.
            ComboBoxMotivoContingencia->setItemIndex(-1);
        } else if (QString(nome).remove(QLatin1Char('-')) == QLatin1String("FSDA")) {
            // The list's entry is "FS-DA": the hyphen does not count.
            spdCTe->ModoOperacao = dfe::TspdCTe::moFSDA;
        } else if (nome == QLatin1String("SVC-SP")) {
            spdCTe->ModoOperacao = dfe::TspdCTe::moSVCSP;
        } else if (nome == QLatin1String("SVC-RS")) {
            spdCTe->ModoOperacao = dfe::TspdCTe::moSVCRS;
        } else if (nome == QLatin1String("EPEC")) {
            spdCTe->ModoOperacao = dfe::TspdCTe::moEPEC;
        } else if (nome == QLatin1String("NFF")) {
            spdCTe->ModoOperacao = dfe::TspdCTe::moNFF;
        }
        // Read back from the component, so an unknown name reports the mode still in force: from
        // SVC-SP the box stays visible and the block returns true.
        const int m = spdCTe->ModoOperacao;
        // FS-DA too: its send asks for the reason this box takes.
        GroupBoxMotivoContingencia->setVisible(m != dfe::TspdCTe::moNormal);
        return m != dfe::TspdCTe::moNormal;
    });
}

void TF_eDoc_Nativo::btnContingenciaClick(QObject*) {
    // The EPEC list opens only from the normal mode; in any other the user gets the warning and
    // the hook is not called.
    if (formaEmissaoSelecionada().descricao.toUpper() != QLatin1String("NORMAL")) {
        MessageDlg(QString::fromUtf8("A forma de emissão deve estar no Modo Normal para realizar as transmissões. "
                                     "Por Favor Verifique"),
                   mtWarning, mbOK);
        return;
    }
    chama(ganchos.abrirDocumentosContingenciaEPEC);
}

// ---------------------------------------------------------------- CT-e send

bool TF_eDoc_Nativo::validarSelecaoEnvioCTe(const QString& operacao) {
    // Any value other than "E" is checked as a resolve. The checks do not stop at the first
    // failure: each one shows its own message, and ok stays false once set.
    const bool envio = operacao == QLatin1String("E");
    bool ok = true;
    if (!Q_CTeSelecionado->Active() || Q_CTeSelecionado->IsEmpty()) {
        MessageDlg(QStringLiteral("Atenção! Selecione um CTe para prosseguir! "), mtWarning, mbOK);
        ok = false;
    }
    // Looks for the CT-e that do not fit. NVL is needed because a null situation compared with <>
    // is never true and would slip through. The second half adds those not closed, for a resolve
    // too. A CT-e may come back twice, which does no harm as only emptiness is tested.
    auto errados = routines::consulta({"SELECT C.ID_CTE FROM KARVO_FIS.CTE C",
                                        " WHERE C.ID_CTE IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1)",
                                        "   AND NVL(C.SITUACAO, ' ') <> :situacao",
                                        "UNION ALL",
                                        "SELECT C.ID_CTE FROM KARVO_FIS.CTE C",
                                        " WHERE C.ID_CTE IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1)",
                                        "   AND C.FECHADO = 0"});
    // A send wants D and a resolve wants P: a CT-e in P stops a send, and one in D stops a
    // resolve.
    errados->ParamByName(QStringLiteral("situacao"))->setValue(envio ? QStringLiteral("D") : QStringLiteral("P"));
    errados->Open();
    if (!errados->IsEmpty()) {
        MessageDlg(envio ? QString::fromUtf8("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\r"
                                             "Utilize o botão resolver caso tenha CTe em Processamento.")
                         : QString::fromUtf8("Atenção! Somente é permitido resolver CTe em Processamento!\r"
                                             "Utilize o botão enviar caso tenha CTe em Digitação."),
                   mtWarning, mbOK);
        ok = false;
    }
    // On a shipment's documents every NF-e of the CT-e's trip order must be authorised.
    if (Q_VerificaFat_NFe_CTe->Active() && !Q_VerificaFat_NFe_CTe->IsEmpty() && Q_CTeSelecionado->Active()) {
        QStringList pendentes;
        // This leaves the selection's cursor at its end, so the steps that follow must position it
        // themselves, as transmitirCTes does with Locate and resolverCTeFacade with First.
        for (Q_CTeSelecionado->First(); !Q_CTeSelecionado->Eof(); Q_CTeSelecionado->Next()) {
            // Closed before the parameter changes, so each CT-e gets its own notes and not those
            // of the one before.
            Q_buscaNotaporCte->Close();
            Q_buscaNotaporCte->ParamByName(QStringLiteral("id_cte"))
                ->setValue(Q_CTeSelecionado->FieldByName(QStringLiteral("id_cte"))->Value());
            Q_buscaNotaporCte->Open();
            for (; !Q_buscaNotaporCte->Eof(); Q_buscaNotaporCte->Next())
                if (texto(Q_buscaNotaporCte, "situacao") != QLatin1String("A"))
                    pendentes << QStringLiteral("CTe ") + texto(Q_CTeSelecionado, "numero_documento") +
                                     QStringLiteral(" - NFe ") + texto(Q_buscaNotaporCte, "numero_documento");
            Q_buscaNotaporCte->Close();
        }
        // The pending notes are gathered for both operations but stop only a send. The text reads,
        // for example, "CTe 120 - NFe 455,CTe 121 - NFe 460".
        if (envio && !pendentes.isEmpty()) {
            MessageDlg(QString::fromUtf8("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\r"
                                         "Verifique: \r") +
                           pendentes.join(QLatin1Char(',')),
                       mtWarning, mbOK);
            ok = false;
        }
    }
    // The description is compared exactly, hyphen and capitals included, unlike in alterarModoCTe.
    // A reason made only of blanks counts as none.
    if (envio && formaEmissaoCTe().descricao == QLatin1String("FS-DA") && motivoContingenciaAtual().trimmed().isEmpty()) {
        MessageDlg(QString::fromUtf8("Atenção! Informe o motivo da Contingência para prosseguir! "), mtWarning, mbOK);
        ok = false;
    }
    return ok;
}

// The checks run inside comRemarcacao, but a refusal is a plain return: the ticks are not redone
// and the former log stays, since it is cleared only after the checks pass.
void TF_eDoc_Nativo::enviarCTe(TQuery* selecao) {
    comRemarcacao(*this, selecao, [&] {
        if (!validarSelecaoEnvioCTe(QStringLiteral("E"))) return;
        limpaLog(*this);
        TRetornoManager retorno;
        transmitirCTes(selecao, retorno);
        exibirLog(QString(), clBlack);
        // Reached only when the run was not broken off; after a failure comRemarcacao does the
        // ticking, so it does not happen twice.
        averbarOuRemarcar(selecao);
    });
}

// With the insurance hook set, no row is ticked again here; the selection is handed to the hook
// instead.
void TF_eDoc_Nativo::averbarOuRemarcar(TQuery* selecao) {
    if (ganchos.averbarSeguroCTe)
        ganchos.averbarSeguroCTe(selecao);
    else
        remarcarSelecaoCTe(selecao);
}

void TF_eDoc_Nativo::transmitirCTes(TQuery* selecao, TRetornoManager& Result) {
    // Any tab other than the trip's takes the loose CT-e grid, the same fallback as
    // remarcarSelecaoCTe would not make, so call this only from a CT-e tab.
    TDBGrid* grade = PageControl1->ActivePage() == TabSheetViagem ? cxGridDBTViagem : cxGridDBTCTeAvulso;
    edoc::cte::ComponenteCTe& componente = componenteCTe();
    const auto log = [this](const QString& t, edoc::cte::CorLog c) { exibirLogCTe(t, c); };
    // The grid's rows in the order shown, taken before any write reopens the lists.
    QStringList numeros;
    for (int r = 0; r < grade->RowCount(); ++r) numeros << grade->RowValue(r, QStringLiteral("NUMERO_DOCUMENTO")).toString();
    TRetornoManager ultimo;
    QStringList envio;
    for (const QString& numero : numeros) {
        // The grid gives the order and the selection decides who is sent: with 120, 121 and 122
        // shown and 122 and 120 ticked, 120 goes first and 122 next.
        if (numero.isEmpty() || !selecao->Locate(QStringLiteral("numero_documento"), numero)) continue;
        // Fresh for each CT-e, so a key or protocol of the one before cannot pass to the next.
        TCTe cte;
        TRetornoManager sefaz;
        try {
            envio.clear();
            envio << QStringLiteral("Formato=tx2");
            cte.id_cte = int(selecao->FieldByName(QStringLiteral("id_cte"))->AsInteger());
            cte.chave_acesso = texto(selecao, "chave_acesso");
            // A CT-e whose tags fail is passed over before any situation is written, and the run
            // goes on with the next.
            if (!edoc::validarTagsCTe(registroCTe(), numero, cte.id_cte, log)) continue;
            // Comes before montarTX2CTe, which is given this same cte, so the text is built with
            // the emission mode already set.
            setarFormaEmissaoCTe(cte);
            // Written before the transmission: if the answer never comes, the CT-e stands in
            // processing, which is the state a resolve accepts.
            situacoesCTe().setarSituacaoCTeProcessamento(cte.id_cte);
            registroCTe().montarTX2CTe(cte);
            // The text follows the format line, and the two are joined by a line break into the
            // single input of GerarXMLporTX2.
            envio << cte.CTe;
            exibirLog(QStringLiteral("CTe ") + numero + QStringLiteral(" enviado a SEFAZ."), clBlack);
            exibirLog(QStringLiteral("CTe ") + numero + QStringLiteral(" aguardando retorno da SEFAZ"), clBlack);
            const QString xml = componente.GerarXMLporTX2(envio.join(QStringLiteral("\r\n")));
            // Signs first and sends the signed text, in one synchronous call whose answer is read
            // below.
            const QString resposta = componente.EnviarCTSincrono(componente.AssinarCT(xml));
            validaException(resposta);
            edoc::lerRetornoRecibo(resposta, sefaz);
            // An answer without a key takes the selection's, as the file name below is built from
            // it.
            if (sefaz.chaveAcesso.isEmpty()) sefaz.chaveAcesso = texto(selecao, "chave_acesso");
        } catch (const EAbort&) {
            throw;
        } catch (const edoc::nfe::ErroConversao& e) {
            // Refused by the component before signing: nothing went out, so
            // the CT-e is in typing again; the run ends as on any failure.
            situacoesCTe().setarSituacaoCTeDigitacao(cte.id_cte);
            // Rethrown with the same message, it leaves the loop and the method: the CT-e still
            // waiting are not sent, and comRemarcacao logs the line and ticks the selection again.
            throw std::runtime_error(e.what());
        } catch (const std::exception& e) {
            // Ends the run: the CT-e sent before keep their state, this one stays in processing.
            throw std::runtime_error(e.what());
        }
        // From here the authority has already answered, so a failure is only logged and the run
        // goes on, unlike in the block above.
        try {
            const QString arquivo =
                componente.DiretorioXmlTomadorServico() + QLatin1Char('/') + sefaz.chaveAcesso + QStringLiteral("-cte.xml");
            // The file is kept only if the answer's key is the one the selection had before the
            // send. With a different key, or no file on disk, the XML is not stored and the
            // situation is still processed.
            if (sefaz.chaveAcesso == cte.chave_acesso && QFile::exists(arquivo)) {
                QFile f(arquivo);
                if (f.open(QIODevice::ReadOnly))
                    situacoesCTe().gravarXmlCTe(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')), cte.id_cte);
            }
            // Turns the answer into the result that is written and shown. The situation is written
            // before it is displayed, so a failed write shows no result, only the red line.
            TRetornoManager r;
            transmissaoNFe().processarRetornoManager(cte.id_cte, sefaz, formaEmissaoCTe().descricao, r);
            situacoesCTe().setarSituacaoCTe(r, false);
            edoc::cte::exibirResultadoCTe(r, log);
            exibirLog(QString(), clBlack);
            // Set only when every step above succeeded, so it holds the last CT-e fully processed,
            // not the last one sent.
            ultimo = r;
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            exibirLog(QString::fromUtf8(e.what()), clRed);
        }
    }
    // Assigned once, after the loop: a run that ends by an exception leaves the caller's object
    // untouched. The selection taken below reopens Q_CTeSelecionado, so a selecao that points to
    // it changes as well.
    Result = ultimo;
    // The CT-e now authorised go to their payers, silently.
    gerenciaReenvioEmailsCte(selecionarCTe(), true);
}

// ---------------------------------------------------------------- CT-e resolve

void TF_eDoc_Nativo::consultarCTe(const QString& chave_acesso, TRetornoManager& Result, double id_cte) {
    // Asks for the document by its key and builds Result from the answer. If the answer cannot be
    // parsed, its fields are picked out of the text one by one.
    const QString resposta = componenteCTe().ConsultarCT(chave_acesso);
    TRetornoManager documento;
    try {
        edoc::lerRetornoDocumento(resposta, documento);
    } catch (const std::exception&) {
        // Unreadable as a document: what stands between the markers.
        auto marca = [&](const char* nome) {
            // Returns what stands between the opening and closing tag: from <cStat>100</cStat> it
            // takes 100.
            return edoc::extrairEntreMarcas(resposta, QStringLiteral("<%1>").arg(QLatin1String(nome)),
                                            QStringLiteral("</%1>").arg(QLatin1String(nome)));
        };
        // Only fields still empty are filled, so whatever the parser had read before it failed is
        // kept.
        if (documento.situacao.isEmpty()) documento.situacao = marca("cStat");
        if (documento.descricaoSituacao.isEmpty()) documento.descricaoSituacao = marca("xMotivo");
        if (documento.protocolo.isEmpty()) documento.protocolo = marca("nProt");
        if (documento.chaveAcesso.isEmpty()) documento.chaveAcesso = marca("chCTe");
    }
    // The key asked for stands in when the answer names none.
    if (documento.chaveAcesso.isEmpty()) documento.chaveAcesso = chave_acesso;
    edoc::nfe::montarRetornoDocumento(
        documento, id_cte,
        [](const QString& s) {
            // The situation's description comes from the database package, with one query for each
            // lookup.
            auto q = routines::consulta({"SELECT KARVO_FIS.PKG_CTE.DESCRICAO_SITUACAO(:s) D FROM DUAL"});
            q->ParamByName(QStringLiteral("s"))->setValue(s);
            q->Open();
            return q->FieldByName(QStringLiteral("D"))->AsString();
        },
        Result);
    // Kept for the resolve: the answer as it came.
    Result.retorno_completo = resposta;
}

// Consults one CT-e, settles its situation and writes it. Errors are logged here and not passed
// on, so the caller's loop reaches the next CT-e; Result then stays as it was given.
void TF_eDoc_Nativo::resolverCTe(int id_cte, const QString& chave_acesso, TRetornoManager& Result) {
    const auto log = [this](const QString& t, edoc::cte::CorLog c) { exibirLogCTe(t, c); };
    try {
        exibirLog(QStringLiteral("Consultando CTe ..."), clBlack);
        TRetornoManager r;
        consultarCTe(chave_acesso, r, id_cte);
        // Undecided answers are processed again from the full text; a decided one is written as
        // consultarCTe built it, with at most a description added.
        if (aindaSemDecisao(r.situacao)) {
            exibirLog(QString::fromUtf8("Setando parâmetros ..."), clBlack);
            exibirLog(QStringLiteral("Resolvendo CTe..."), clBlack);
            TRetornoManager lido;
            try {
                // The full answer is parsed a second time because processarRetornoManager takes
                // the answer as read, not the result already built from it. If it cannot be
                // parsed, the return code and its description stand in.
                edoc::lerRetornoDocumento(r.retorno_completo, lido);
            } catch (const std::exception&) {
                lido.situacao = r.codigoRetorno;
                lido.descricaoSituacao = r.descricaoRetorno;
            }
            if (lido.chaveAcesso.isEmpty()) lido.chaveAcesso = chave_acesso;
            TRetornoManager final;
            // The mode is passed empty here, while the send passes the description of its emission
            // mode.
            transmissaoNFe().processarRetornoManager(id_cte, lido, QString(), final);
            // Replaces the consulted result as a whole, so later steps see only what the
            // processing gave.
            r = final;
        } else if (r.descricaoRetorno.isEmpty()) {
            r.descricaoRetorno = QStringLiteral("CTe Resolvido, faça as correções e transmita novamente");
        }
        exibirLog(QStringLiteral("Processando retorno..."), clBlack);
        // The flag is true for a resolve and false for a send; it is the one difference between
        // the two writes.
        situacoesCTe().setarSituacaoCTe(r, true);
        edoc::cte::exibirResultadoCTe(r, log);
        Result = r;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

void TF_eDoc_Nativo::resolverCTeFacade(TQuery* selecao) {
    comRemarcacao(*this, selecao, [&] {
        // Cleared before the checks, unlike in enviarCTe, so a refused resolve also leaves the log
        // empty.
        limpaLog(*this);
        // Only the mode with code 1, the normal one according to the message, may resolve; the
        // others return before the selection is checked.
        if (formaEmissaoCTe().codigo != 1) {
            MessageDlg(QString::fromUtf8("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), mtWarning, mbOK);
            return;
        }
        if (!validarSelecaoEnvioCTe(QStringLiteral("R"))) return;
        struct Linha {
            int id;
            QString chave;
        };
        // Ids and keys are copied out first, so the loop below does not depend on the cursor of
        // the shared query while situations are being written.
        std::vector<Linha> linhas;
        for (selecao->First(); !selecao->Eof(); selecao->Next())
            linhas.push_back({int(selecao->FieldByName(QStringLiteral("id_cte"))->AsInteger()), texto(selecao, "chave_acesso")});
        for (const Linha& l : linhas) {
            // A new result for each CT-e, so one that failed cannot show the data of the one
            // before.
            TRetornoManager r;
            resolverCTe(l.id, l.chave, r);
            exibirLog(QString(), clBlack);
        }
        averbarOuRemarcar(selecao);
    });
}
