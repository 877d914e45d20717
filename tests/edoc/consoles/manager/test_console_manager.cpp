/*
 * Drives the electronic-document console of the manager from outside, clicking its buttons or
 * calling its handlers, and checks the form, the database rows and the requests a fake manager
 * recorded. Tests usually prepare rows first, then pass two lambdas to `mostra`: one opens the
 * console for an order, a note or a shipment, the other inspects the open form. Prompts and modal
 * dialogs are scripted with `expect()` before the action that raises them, because that action
 * does not return until they are answered. A shipment reaches the console through the list stored
 * under key 14, which closing the console empties again. The second fixture builds on the first
 * and adds a note ready to be sent, for tests of sending, changing mode and resolving.
 */
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/dialogs/valida_numero_nota.h"
#include "edoc/consoles/manager/cancelamento_dialogo.h"
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/consoles/manager/edoc.h"
#include "framework/routines/clausula_in.h"

#include "tests/edoc/consoles/manager/console_manager_test.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>

#include <QFileInfo>
#include <QSettings>
#include <QTextBlock>
#include <QTimer>

namespace {

// Company 2's demo: order 19 (its typed entry note 7190, the authorised
// outgoing return note 7190 and the cancelled entry return note 7191),
// shipment 8201 with 51 notes, company 3 printing only.
class ConsoleManager : public karvo_test::ConsoleManagerTest {
protected:
    // The creator registered here is what lets `edoc::obterGerenciadorEdoc` hand out this console;
    // `TearDown` replaces it with an empty one so that it does not outlive the test.
    void SetUp() override {
        DemoTest::SetUp();
        edoc::registraCriadorConsoleManager();
    }
    // The form goes first, while the creator and the base fixture's resources still exist; the
    // base `TearDown` comes last for the same reason.
    void TearDown() override {
        form.reset();
        edoc::defineCriadorConsoleManager({});
        ConsoleManagerTest::TearDown();
    }
    // Company 2's manager from now on: the fake, in operation.
    void managerNoAr() {
        // The port is written after the fake has started, since it is read from the fake's own
        // address. Call this before opening the console: a console opened for company 2 without it
        // shows the failure panel. Company 1's tests update their own row instead.
        manager.emOperacao();
        exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 2", {{"p", manager.baseUrl().port()}});
    }
    // Reads the ticks in dataset order, one number per row, so `last()` is the tick of the last
    // row. It walks the real cursor and leaves it at the end: a test that then needs a given row
    // must `Locate` it again.
    QList<int> marcados(TQuery* q) {
        QList<int> r;
        for (q->First(); !q->Eof(); q->Next()) r << q->FieldByName("SEL")->AsInteger();
        return r;
    }
    // The type is part of the search because a number alone is ambiguous: company 2 has two notes
    // numbered 7190, type 0 for the entry and type 1 for the outgoing one.
    int idNota(int empresa, int numero, int tipo) {
        return conta("SELECT ID_NOTA_FISCAL FROM KARVO_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA = :e AND NUMERO_DOCUMENTO = :n "
                     "AND TIPO_DOCUMENTO = :t",
                     {{"e", empresa}, {"n", numero}, {"t", tipo}});
    }
    // A snapshot of id and situation for the notes of all companies. Ordering by id makes two
    // snapshots comparable, so equality before and after an action shows that no situation
    // changed.
    QStringList situacoes() {
        QStringList r;
        auto st = session->prepare("SELECT ID_NOTA_FISCAL || SITUACAO FROM KARVO_NFE.NOTA_FISCAL ORDER BY ID_NOTA_FISCAL");
        st->execute();
        while (st->next()) r << st->value(0).toString();
        return r;
    }
    // Gives an empty string when the log has no lines, so an empty result alone does not prove
    // that an empty line was written.
    QString ultimaLinha(TF_eDoc& f) {
        const QStringList l = f.RichProgresso->Lines();
        return l.isEmpty() ? QString() : l.last();
    }
    // A cursor reports the format of the character before it, so it is moved to the end of the
    // block to read the colour of the text itself.
    QColor corDaUltimaLinha(TF_eDoc& f) {
        QTextCursor c(f.RichProgresso->document()->lastBlock());
        c.movePosition(QTextCursor::EndOfBlock);
        return c.charFormat().foreground().color();
    }
};

// Opens order 19 and follows the ticks through select all, invert and clear, then through the
// temporary selection used by the send check. The two notes numbered 7190 are the point: ticking
// by number instead of by id would turn both.
TEST_F(ConsoleManager, AnOrderShowsItsTabAloneWithTypedDocumentsTickedAndSelectionByNoteId) {
    managerNoAr();
    // Set before the console opens, because opening it already sends requests to the manager.
    manager.expectCookie(QNetworkCookie("ManagerAPIWeb", "cnpj=44555666000181&grupo=VALEVERDE&usuario=edoc&senha=demo"));
    mostra([&] { console().gerenciarOrdemCompra(19); },
           [&](TF_eDoc& f) {
               for (TTabSheet* t : {f.TabSheetNFe, f.TabSheetRomaneio, f.TabSheetCTe, f.TabSheetViagem, f.TabSheetMDFe,
                                    f.TabSheetNFSe, f.TabSheetDFe})
                   EXPECT_FALSE(t->TabVisible()) << t->objectName().toStdString();
               EXPECT_TRUE(f.TabSheetOrdemCompra->TabVisible());
               EXPECT_FALSE(f.DBTVOrdemCompra->GetColumnByFieldName("ID_NOTA_FISCAL")->Visible());
               EXPECT_TRUE(f.pnlStatusComunicacaoManager->isHidden()) << f.MemoMensagemFalhaComunicacao->Text().toStdString();
               EXPECT_FALSE(f.FSemControle);
               EXPECT_FALSE(f.Panel1->isHidden());
               EXPECT_TRUE(f.Pnl_Impressao->isHidden());
               EXPECT_EQ(f.comboModo->currentIndex(), 0);
               EXPECT_EQ(f.datasetAtual(), f.Q_OrdemCompra);
               EXPECT_EQ(f.lblInfoDataCertificado->text().size(), 19) << "the manager's expiry date";
               EXPECT_TRUE(f.lblInfoCertificado->text().isEmpty()) << "200 days: no warning";
               EXPECT_FALSE(f.TimerStandBy->Enabled()) << "company 2 does not watch EPEC notes";
               // Entry 7190 in processing, outgoing return 7190 authorised, entry return 7191 cancelled.
               TQuery* q = f.Q_OrdemCompra;
               QStringList linhas;
               // Each row becomes number, type, situation and tick run together: the entry note in
               // processing and ticked gives "7190EP1". The list is sorted afterwards, so the
               // check does not depend on row order.
               for (q->First(); !q->Eof(); q->Next())
                   linhas << q->FieldByName("NUMERO_DOCUMENTO")->AsString() + q->FieldByName("TIPO")->AsString() +
                                 q->FieldByName("SITUACAO")->AsString() + q->FieldByName("SEL")->AsString();
               linhas.sort();
               EXPECT_EQ(linhas, (QStringList{"7190EP1", "7190SA0", "7191EC0"}));
               EXPECT_EQ(q->FieldByName("VALOR_TOTAL")->DisplayFormat(), "#,0.00");

               f.b_SelecionarTodos->Click();
               EXPECT_EQ(marcados(q), (QList<int>{1, 1, 1})) << "both notes numbered 7190 ticked";
               f.b_InverterSelecao->Click();
               EXPECT_EQ(marcados(q), (QList<int>{0, 0, 0}));
               // `marcados` left the cursor at the end, so the row is located again by id. With
               // the three ticks at 0, this sets the outgoing 7190 to 1; the next inversion gives
               // 0 for it and 1 for the other two, hence the sum of 2.
               q->Locate("ID_NOTA_FISCAL", idNota(2, 7190, 1));
               q->Edit();
               q->FieldByName("SEL")->setValue(1);
               q->Post();
               f.b_InverterSelecao->Click();
               int marcadosAgora = 0;
               for (int v : marcados(q)) marcadosAgora += v;
               EXPECT_EQ(marcadosAgora, 2);
               EXPECT_EQ(q->Locate("ID_NOTA_FISCAL", idNota(2, 7190, 1)) ? q->FieldByName("SEL")->AsInteger() : -1, 0)
                   << "the outgoing note alone turned, not the entry note of the same number";
               // The selection now holds the entry note in processing (P) and the cancelled one
               // (C). Neither is in typing (D), so the check for operation "E" must warn and
               // return false.
               TQuery* s = f.selecionarNFe();
               EXPECT_EQ(s, f.Q_NFeSelecionada);
               EXPECT_EQ(s->RecordCount(), 2);
               expect().expect(ui::Prompt::Warning, "Somente é permitido enviar NFe em Digitação");
               EXPECT_FALSE(f.validarSelecaoOperacao("E"));
               f.b_DesmarcarTodos->Click();
               EXPECT_EQ(marcados(q), (QList<int>{0, 0, 0}));
           });
    // Path and query are joined so that order and parameters are checked together. Only the first
    // two requests are compared: the certificate's expiry date is asked before the configuration.
    QStringList pedidos;
    for (const fakes::RecordedRequest& r : manager.requests()) pedidos << r.path + u'?' + QString::fromLatin1(r.rawQuery);
    EXPECT_EQ(pedidos.mid(0, 2), (QStringList{"/ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO&Grupo=VALEVERDE&CNPJ=44555666000181",
                                              "/ManagerAPIWeb/nfe/modo?getconfig"}));
}

// Covers both ways of finding nothing: an order or an unknown note id gives the warning, while an
// empty shipment list stays silent. No form is expected, so the calls are made directly and not
// through `mostra`.
TEST_F(ConsoleManager, NoDocumentsGiveTheWarningAndNoForm) {
    expect().expect(ui::Prompt::Warning, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    console().gerenciarOrdemCompra(23);
    expect().expect(ui::Prompt::Warning, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    // With no such note the result still comes back, with its id at 0, which callers can tell from
    // a managed note.
    const TNFe r = console().gerenciarNFe(999999);
    EXPECT_EQ(r.id_nota, 0);
    script->verify();
    // An empty shipment list: nothing shown, nothing said, the list emptied all the same.
    console().gerenciarRomaneio();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 14"), 0);
}

// Leaves out `managerNoAr`, so company 2 keeps a stored port where nothing answers. The console
// must still open, but without control of the process, and must leave the notes as they were.
TEST_F(ConsoleManager, AManagerDownShowsTheFailurePanelAndRefusesSendResolveAndCancel) {
    const QStringList antes = situacoes();
    // Queued before `mostra` because the error is raised while the console opens, before the
    // second lambda runs.
    expect().expect(ui::Prompt::Error, "Não foi possível localizar o certificado digital. Favor verifique o cadastro no "
                                       "Manager eDoc!\rManager eDoc (http://127.0.0.1:9");
    mostra([&] { console().gerenciarOrdemCompra(19); },
           [&](TF_eDoc& f) {
               EXPECT_TRUE(f.FSemControle);
               EXPECT_FALSE(f.pnlStatusComunicacaoManager->isHidden());
               EXPECT_TRUE(f.GroupBoxEdoc->isHidden());
               const QString texto = f.MemoMensagemFalhaComunicacao->Text();
               EXPECT_TRUE(texto.contains("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. ["))
                   << texto.toStdString();
               EXPECT_TRUE(texto.contains("127.0.0.1:9")) << "the reason names the manager";
               EXPECT_FALSE(texto.contains("senha")) << texto.toStdString();
               // The handlers are called through member pointers and not by `Click()`, because the
               // send button is disabled in this state. This shows that each handler refuses by
               // itself, with its warning followed by `EAbort`, whatever the state of its button.
               const struct {
                   void (TF_eDoc::*clique)(QObject*);
                   const char* aviso;
               } guardas[] = {
                   {&TF_eDoc::btnEnviaClick, "Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle."},
                   {&TF_eDoc::btnResolveClick, "Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle."},
                   {&TF_eDoc::btnCancelaClick,
                    "Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle."}};
               for (const auto& g : guardas) {
                   expect().expect(ui::Prompt::Warning, QString::fromUtf8(g.aviso));
                   EXPECT_THROW((f.*g.clique)(nullptr), EAbort);
               }
               EXPECT_FALSE(f.btnEnvia->isEnabled());
           });
    EXPECT_EQ(situacoes(), antes) << "nothing written";
    // The first check keeps the second from passing on an empty column.
    const QString guardada = scalar("SELECT EDOC_SENHA FROM KARVO_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 2").toString();
    EXPECT_FALSE(guardada.isEmpty());
    EXPECT_FALSE(guardada.contains("demo")) << "the password is kept encrypted";
}

// Goes through one good status reply, then a series of bad ones, then an expired certificate.
// After a good reply the button stays disabled until the timer's tick; after a bad one it is
// disabled too, but the timer is not started.
TEST_F(ConsoleManager, TheStatusQueryFillsTheGroupThenWaitsForItsTimer) {
    managerNoAr();
    mostra([&] { console().gerenciarOrdemCompra(19); },
           [&](TF_eDoc& f) {
               ASSERT_TRUE(f.btnAtualizaStatus->isEnabled());
               f.btnAtualizaStatus->Click();
               EXPECT_EQ(f.lblAmbiente->text(), QString::fromUtf8("Homologação"));
               EXPECT_EQ(f.comboModo->currentText(), "Normal");
               EXPECT_EQ(f.lblSefaz->text(), "107 - Servico em Operacao");
               EXPECT_EQ(f.lblScan->text(), "Desativado");
               EXPECT_EQ(f.comboModo->itemText(2), "SVC-RS") << "company 2 is in GO";
               EXPECT_FALSE(f.btnAtualizaStatus->isEnabled());
               EXPECT_TRUE(f.TimerAtualizaStatus->Enabled());
               // The interval is in milliseconds: 180000 is three minutes.
               EXPECT_EQ(f.TimerAtualizaStatus->Interval(), 180000);
               EXPECT_TRUE(f.RichProgresso->Lines().isEmpty()) << "the log is cleared";
               // The tick's handler is called directly, so the test does not wait the three
               // minutes. It must enable the button and stop the timer.
               f.TimerAtualizaStatusTimer();
               EXPECT_TRUE(f.btnAtualizaStatus->isEnabled());
               EXPECT_FALSE(f.TimerAtualizaStatus->Enabled());

               // Garbage and refusals: one red line, nothing else changes, the button waits.
               const struct {
                   // The reply the fake gives, paired with a fragment that the last log line must
                   // contain. The fragment is matched with `contains`, so it need not be the whole
                   // line.
                   fakes::Answer resposta;
                   const char* linha;
               } casos[] = {{{200, {}, "", 0}, "não respondeu o status"},
                            {{200, {{"Content-Type", "text/html"}}, "<html><body>Login</body></html>", 0}, "não respondeu"},
                            // Control characters are shown, not passed on.
                            {{200, {}, QByteArray("\x01\x1b[2Jlixo\x7f\r\nfim"), 0},
                             "não respondeu o status do serviço: ??[2Jlixo? fim"},
                            {{401, {}, "not signed in", 0}, "HTTP 401"},
                            {{200, {}, fakes::DocumentManager::excecao("EManager", "Serviço indisponível"), 0},
                             "EManager Serviço indisponível"},
                            {{200, {}, "AMBIENTE=Produção|MODOATUAL=EPEC", 0, 20}, "/ManagerAPIWeb/nfe/status"}};
               for (const auto& k : casos) {
                   SCOPED_TRACE(k.linha);
                   f.lblAmbiente->setText("antes");
                   // Replaces the fake's answer for this path before each click. A refused
                   // sign-in, an error reported by the manager and an unreadable body must each
                   // end in a single red line at the bottom of the log.
                   manager.answer("GET", "nfe/status", k.resposta);
                   // The previous case left the button disabled with no timer running, so the
                   // tick's handler is called by hand to enable it; without this the click would
                   // send nothing.
                   f.TimerAtualizaStatusTimer();
                   f.btnAtualizaStatus->Click();
                   EXPECT_TRUE(ultimaLinha(f).contains(QString::fromUtf8(k.linha))) << ultimaLinha(f).toStdString();
                   EXPECT_EQ(corDaUltimaLinha(f), clRed);
                   EXPECT_FALSE(f.btnAtualizaStatus->isEnabled());
                   EXPECT_FALSE(f.TimerAtualizaStatus->Enabled());
               }

               // A certificate failure goes to the panel and not just to the log. The text loses
               // its "Falha: " prefix and is cut after the time, so the final word "renove"
               // disappears while the space before it stays.
               manager.answer("GET", "nfe/status",
                              fakes::Answer{200, {}, "Falha: Certificado vencido em 01/12/2026 10:00:00 renove", 0});
               f.TimerAtualizaStatusTimer();
               f.btnAtualizaStatus->Click();
               EXPECT_FALSE(f.pnlStatusComunicacaoManager->isHidden());
               EXPECT_EQ(f.MemoMensagemFalhaComunicacao->Text(),
                         QString::fromUtf8("\n\nAtenção! Certificado vencido em 01/12/2026 10:00:00 "));
               EXPECT_FALSE(f.btnAtualizaStatus->isEnabled());
           });
}

// Looks at the form while a request is still under way. The reply comes late, and a shot fired in
// the meantime tries to close the form and runs the timer's tick; both must be held back until the
// reply has arrived.
TEST_F(ConsoleManager, ClosingWaitsForASlowReplyAndTheTimerTickWaitsToo) {
    managerNoAr();
    // Written before the console opens, in the settings file that belongs to this session's
    // database. At 5000 the timeout is far above the reply's delay of 150, so the slow reply is
    // waited for and not given up.
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
        .setValue(edoc::manager::kTimeoutSetting, 5000);
    mostra([&] { console().gerenciarOrdemCompra(19); },
           [&](TF_eDoc& f) {
               manager.answer("GET", "nfe/status",
                              fakes::Answer{200, {}, fakes::DocumentManager::status("Homologação", "Normal"), 150});
               // Each variable starts at the opposite of what is expected, so the checks fail if
               // the shot never runs.
               bool podiaFechar = true, ocupado = false, botaoDuranteTick = true;
               // Fires at 30 ms, well inside the reply's delay of 150. `Click()` does not return
               // before the reply, so this can run only because events are still processed during
               // the wait.
               QTimer::singleShot(30, &f, [&] {
                   ocupado = f.emOperacao();
                   podiaFechar = f.CloseQuery();
                   f.TimerAtualizaStatusTimer();
                   botaoDuranteTick = f.btnAtualizaStatus->isEnabled();
               });
               f.btnAtualizaStatus->Click();
               EXPECT_TRUE(ocupado);
               EXPECT_FALSE(podiaFechar) << "a reply on its way keeps the console open";
               EXPECT_FALSE(botaoDuranteTick) << "the tick waits for the reply";
               // Once the click has returned the operation is over: the form may close, and the
               // status that came late is shown as usual.
               EXPECT_FALSE(f.emOperacao());
               EXPECT_TRUE(f.CloseQuery());
               EXPECT_EQ(f.lblSefaz->text(), "107 - Servico em Operacao");
           });
}

// Follows one note of company 3 through printing and cancelling, up to the point where each is
// given up. The note ends authorised, as the test itself set it, because neither dialog is
// confirmed.
TEST_F(ConsoleManager, ThePrintColumnAsksForTheNumberAndCancelsThroughTheConsolesDialog) {
    const int nota3 = idNota(3, 310, 1);
    // Put in typing (D) so that the first cancellation is refused; it is authorised (A) later,
    // with the console still open.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :i", {{"i", nota3}});
    mostra([&] { console().gerenciarNFe(nota3); },
           [&](TF_eDoc& f) {
               EXPECT_TRUE(f.btnImprimeNota->isEnabled());
               EXPECT_TRUE(f.BtnCancelaIntegral->isEnabled());
               EXPECT_FALSE(f.BtnCancelaFormulario->isEnabled()) << "outside the shipment tab";
               double pedido = 0;
               // The handler runs while the dialog is open. It copies the number the dialog was
               // given, then leaves through `SpeedButton1`; as the situation stays D, that way out
               // prints nothing.
               expect().expectModal<TF_eDocValidaNumeroNota>([&](TF_eDocValidaNumeroNota& d) {
                   pedido = d.v_numero_nota;
                   d.SpeedButton1->click();
               });
               f.btnImprimeNota->click();
               EXPECT_EQ(pedido, 310);
               EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :i", {{"i", nota3}}), "D")
                   << "nothing printed without the number";
               // A note in typing is refused by the cancellation's own check.
               expect().expect(ui::Prompt::Warning, QString::fromUtf8("Não é permitido o cancelamento da(s) nota(s) 310"));
               f.BtnCancelaIntegral->click();
               // Changed behind the open console: the next click must judge the situation now in
               // the database, and so it goes on to the question instead of the refusal.
               exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :i", {{"i", nota3}});
               // Starts at -1 so that the 0 checked below can only come from the dialog's handler.
               int reimpressao = -1;
               expect()
                   .expect(ui::Prompt::Question, "Deseja realmente Cancelar esta(s) Nota(s)?", mrYes)
                   .expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento& d) {
                       reimpressao = d.imprime;
                       // Closing with `mrCancel` after the question was answered yes must still
                       // leave the note authorised, which the last check of the test confirms.
                       d.ModalResult = mrCancel;
                   });
               f.BtnCancelaIntegral->click();
               EXPECT_EQ(reimpressao, 0);
               EXPECT_TRUE(f.BtnCancelaIntegral->isEnabled()) << "the panel back";
           });
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :i", {{"i", nota3}}), "A");
}

// Compares the two layouts: company 3, which only prints, and company 2, which uses the manager.
// It also checks the note data returned to the caller after the console closes.
TEST_F(ConsoleManager, APrintOnlyCompanyGetsThePrintColumnAndACancelledNoteItsGroup) {
    const int nota3 = idNota(3, 310, 1);
    // Stops here if the demo note is not found, as the checks that follow would mean nothing.
    ASSERT_GT(nota3, 0);
    TNFe r;
    mostra([&] { r = console().gerenciarNFe(nota3); },
           [&](TF_eDoc& f) {
               EXPECT_TRUE(f.TabSheetNFe->TabVisible());
               EXPECT_TRUE(f.Panel1->isHidden());
               EXPECT_TRUE(f.pnlVerificaCertificado->isHidden());
               EXPECT_FALSE(f.Pnl_Impressao->isHidden());
               EXPECT_FALSE(f.BtnCancelaFormulario->isEnabled());
               // The form shrinks by the height of the hidden panel; with the panel visible,
               // company 2's console below has its full height.
               EXPECT_EQ(f.height(), 607 - f.Panel1->height());
               EXPECT_TRUE(f.GroupCancelamento->isHidden());
               EXPECT_TRUE(f.pnlStatusComunicacaoManager->isHidden()) << "no manager to fail";
               EXPECT_FALSE(f.FSemControle);
               EXPECT_EQ(f.lblNumero->text(), "310");
               EXPECT_EQ(f.lblTipo->text(), QString::fromUtf8("Saída"));
           });
    EXPECT_EQ(r.id_nota, nota3);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.descricao_situacao, "Autorizada");

    // The first half runs before this on purpose: company 3 must open with no failure panel even
    // though no manager is in operation.
    managerNoAr();
    const int cancelada = idNota(2, 7191, 0);
    mostra([&] { r = console().gerenciarNFe(cancelada); },
           [&](TF_eDoc& f) {
               EXPECT_FALSE(f.GroupCancelamento->isHidden());
               // The protocol's 15 digits plus the three characters of " - " make the 18 compared;
               // what follows the dash is left out of the check.
               EXPECT_EQ(f.lblProtocoloCancelamento->text().left(18), "151260000123511 - ");
               EXPECT_FALSE(f.Panel1->isHidden());
               EXPECT_EQ(f.height(), 605);
               // The note changes while the console is open: the result is read after it closes.
               exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = :i", {{"i", cancelada}});
           });
    EXPECT_EQ(r.situacao, "G");
    EXPECT_EQ(r.descricao_situacao, "Denegada");
}

// The shipment has 51 notes, one more than a send may take, so selecting all asks whether to keep
// to the first 50. Each answer gets its own round, since it decides which check refuses the send
// afterwards.
TEST_F(ConsoleManager, FiftyOneShipmentNotesAskTheFiftyQuestion) {
    managerNoAr();
    for (bool sim : {true, false}) {
        SCOPED_TRACE(sim ? "Yes" : "No");
        // The list under key 14 is filled again in each round because closing the console empties
        // it; without this the second round would find no shipment.
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 8201);
        // Drops the previous round's form so that its ticks cannot carry over into the next one.
        form.reset();
        mostra([&] { console().gerenciarRomaneio(); },
               [&](TF_eDoc& f) {
                   TQuery* q = f.Q_Romaneio;
                   ASSERT_EQ(q->RecordCount(), 51);
                   EXPECT_EQ(f.v_sequencial_romaneio_selecionado, 8201);
                   EXPECT_EQ(q->FieldByName("PESO_BRUTO")->DisplayFormat(), "#,0.000");
                   EXPECT_FALSE(f.btnExportaRomaneioExcel->isHidden());
                   EXPECT_TRUE(f.BtnMonitoramento->isEnabled());
                   // The export does not depend on the answer, so it is done in one round only.
                   // The file dialog and the closing message are both queued before the click.
                   if (sim) {
                       const QString arquivo = dir.file("romaneio.xlsx");
                       expect().expectFile(ui::Prompt::SaveFile, "Exportar dados do grid", arquivo);
                       expect().expect(ui::Prompt::Information, QString::fromUtf8("Exportação do grid concluída."));
                       f.btnExportaRomaneioExcel->Click();
                       EXPECT_GT(QFileInfo(arquivo).size(), 0) << "the shipment grid exported";
                   }
                   expect().expect(ui::Prompt::Box, "Deseja selecionar apenas as 50 primeiras NFe´s ?",
                                   sim ? IDYES : IDNO);
                   // With "Yes" the first 50 rows are ticked and the last one is cleared, even
                   // though it was ticked before; with "No" the 51 stay ticked.
                   f.b_SelecionarTodos->Click();
                   const QList<int> sel = marcados(q);
                   EXPECT_EQ(sel.count(1), sim ? 50 : 51);
                   if (sim) {
                       EXPECT_EQ(sel.last(), 0) << "the 51st unticked though it was ticked";
                   }
                   TQuery* s = f.selecionarNFe();
                   EXPECT_EQ(s->RecordCount(), sim ? 50 : 51);
                   // The limit is checked before the situations. With 50 notes the limit is
                   // respected, so the warning is about notes that are not in typing; with 51 the
                   // limit itself refuses, and the situations are not mentioned.
                   if (sim) {
                       expect().expect(ui::Prompt::Warning, "Somente é permitido enviar NFe em Digitação");
                   } else {
                       expect().expect(ui::Prompt::Warning, "Atenção! Envio não permitido, selecione no máximo 50 NFe´s");
                   }
                   EXPECT_FALSE(f.validarSelecaoOperacao("E"));
                   f.b_DesmarcarTodos->Click();  // never asks
                   EXPECT_EQ(marcados(q).count(1), 0);
               });
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 14"), 0);
    }
}

// Company 1's shipment 16802 with only its authorised note ticked: "Envia"
// refuses it, and no carrier e-mail is queued after the refusal.
TEST_F(ConsoleManager, ARefusedSendQueuesNoCarrierEMail) {
    // `managerNoAr` writes company 2's port, so company 1's row is updated here instead, before
    // the console opens.
    manager.emOperacao();
    exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 1", {{"p", manager.baseUrl().port()}});
    // Counted before and after, because the demo data may already hold notifications; only the
    // difference matters.
    const QString notificacoes = "SELECT COUNT(*) FROM KARVO.NOTIFICACAO WHERE TABELA = 'KARVO_NFE.NOTA_FISCAL'";
    const int antes = conta(notificacoes);
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 16802);
    mostra([&] { console().gerenciarRomaneio(); },
           [&](TF_eDoc& f) {
               TQuery* q = f.Q_Romaneio;
               // Writes the tick on each row, 0 included, because rows may already be ticked when
               // the console opens. Only 168030 is left for the send.
               for (q->First(); !q->Eof(); q->Next()) {
                   q->Edit();
                   q->FieldByName("SEL")->setValue(q->FieldByName("ID_NOTA_FISCAL")->AsInteger() == 168030 ? 1 : 0);
                   q->Post();
               }
               expect().expect(ui::Prompt::Warning, "Somente é permitido enviar NFe em Digitação");
               f.btnEnvia->Click();
               // The log is checked as well as the table: the refusal must end the click before
               // the carrier's step writes a line.
               EXPECT_FALSE(f.RichProgresso->toPlainText().contains("Transportadora"))
                   << f.RichProgresso->toPlainText().toStdString();
           });
    EXPECT_EQ(conta(notificacoes), antes);
}

// "Monitoramento" on the same shipment works on the notes ticked now: with
// none ticked it says so, whatever key 1 holds from before.
TEST_F(ConsoleManager, MonitoramentoWithNoTickedNoteSaysSo) {
    manager.emOperacao();
    exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 1", {{"p", manager.baseUrl().port()}});
    // The carrier is marked as using the monitoring system and the shipment's monitoring status is
    // cleared before the console opens, so the click gets as far as its confirmation.
    exec("UPDATE KARVO_VEN.TRANSPORTADORA SET UTILIZA_SISTEMA_MONITORAMENTO = 1 WHERE SEQUENCIAL_TRANSPORTADORA = 16801");
    exec("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = 16802");
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 16802);
    mostra([&] { console().gerenciarRomaneio(); },
           [&](TF_eDoc& f) {
               f.b_DesmarcarTodos->Click();
               // Fills key 1 with a real note after the ticks are cleared. If the button trusted
               // this list, it would go on with 168030; as it must rebuild the selection from the
               // ticks, it finds none and warns.
               LimpaClausulaIn(1);
               InsereClausulaIn(1, 168030);
               // The order matters: the confirmation comes first, and the empty selection is
               // noticed only after the yes.
               expect()
                   .expect(ui::Prompt::Question, "Confirma o envio do XML Viagem para Monitoramento?", mrYes)
                   .expect(ui::Prompt::Warning, "Atenção! Selecione uma nota para prosseguir!");
               f.BtnMonitoramento->Click();
               EXPECT_FALSE(f.RichProgresso->toPlainText().contains("Romaneio: 16802"))
                   << f.RichProgresso->toPlainText().toStdString();
           });
}

// Calls the log methods directly, with no document opened, and checks how situation and emission
// form decide both the colour and the shape of the line.
TEST_F(ConsoleManager, TheLogAndTheOutcomeLinesTakeTheirColours) {
    TF_eDoc& f = console();
    TRetornoManager r;
    r.numero_documento = "7010";
    // The spaces around the code must not reach the log: " 204 " is shown as "Código 204",
    // followed by the two spaces that separate it from the description.
    r.codigoRetorno = " 204 ";
    r.descricaoRetorno = "Duplicidade";
    // A and C give a green line without the code. P is green only when the form is EPEC, since the
    // note is then valid in contingency; otherwise P, like G, is red and shows the code. An empty
    // or unknown situation is black, also with the code.
    const struct {
        const char* situacao;
        const char* forma;
        QColor cor;
        const char* linha;
    } casos[] = {{"A", "", clGreen, "NFe: 7010 : Duplicidade"},
                 {"C", "", clGreen, "NFe: 7010 : Duplicidade"},
                 {"P", "EPEC", clGreen, "NFe: 7010 : Duplicidade"},
                 {"P", "", clRed, "NFe: 7010 : Código 204  Duplicidade"},
                 {"G", "", clRed, "NFe: 7010 : Código 204  Duplicidade"},
                 {"", "", clBlack, "NFe: 7010 : Código 204  Duplicidade"},
                 {"RECEBIDA", "", clBlack, "NFe: 7010 : Código 204  Duplicidade"}};
    for (const auto& k : casos) {
        r.situacao = k.situacao;
        r.descricaoFormaEmissao = k.forma;
        f.exibirRetorno(r, "NFe");
        EXPECT_EQ(ultimaLinha(f), QString::fromUtf8(k.linha)) << k.situacao;
        EXPECT_EQ(corDaUltimaLinha(f), k.cor) << k.situacao;
    }
    // An empty text must still add its own line: the last line was "Código 204  Duplicidade" until
    // now, so an empty last line shows that one was written.
    f.exibirLog("", clGreen);
    EXPECT_EQ(ultimaLinha(f), "");
}

// Checks the link between the interface given to callers and the global `F_eDoc`: asking for
// company 2's manager sets the pointer, calls on the interface reach the form, and releasing the
// interface clears the pointer. `F_eDoc_Nativo` must stay null, as the two consoles are
// alternatives.
TEST_F(ConsoleManager, TheFactoryHandsTheConsoleOutForMAndReleasingFreesIt) {
    std::unique_ptr<IImplementsEdoc> e = edoc::obterGerenciadorEdoc(2);
    ASSERT_TRUE(e);
    ASSERT_TRUE(F_eDoc);
    EXPECT_EQ(F_eDoc_Nativo, nullptr);
    e->fncSetIdentificador("Ex_F_Faturamento");
    EXPECT_EQ(F_eDoc->vIdentificador, "Ex_F_Faturamento");
    e->parametroControleDataFaturamento(1, "28/12/2026", 2);
    EXPECT_EQ(F_eDoc->vParametroDataFaturamento, 1);
    e->fncSetEmitenteCTe(5);
    EXPECT_EQ(F_eDoc->FEmitente_CTe, 0) << "has no effect";
    e.reset();
    EXPECT_EQ(F_eDoc, nullptr);
}

}  // namespace

// The NF-e road from the console: send, the mode and its reason, resolve.
namespace {

// Starts each test with company 2's manager in operation and order 19's entry note 7190 in typing
// (D), the situation a send requires. Tests change the fake's replies or the parameters before
// opening the console.
class ConsoleEnvioNFe : public ConsoleManager {
protected:
    void SetUp() override {
        ConsoleManager::SetUp();
        managerNoAr();
        manager.nfe();
        // Order 19's entry note in typing, as a resolve of its keyless processing leaves it.
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :id", {{"id", idNota(2, 7190, 0)}});
        // The farm the cattle came from: the note's recipient and its address.
        exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 5 WHERE SEQUENCIAL_NOTA_ENTRADA = 10");
    }
    // The colour of the log line holding `texto`; invalid when none does.
    QColor corDaLinha(TF_eDoc& f, const QString& texto) {
        // Stops at the first line that holds the text, so the fragment should be specific enough
        // not to match an earlier one. The invalid colour returned when there is no match equals
        // neither green nor red, so an absent line fails the comparison too.
        for (QTextBlock b = f.RichProgresso->document()->begin(); b.isValid(); b = b.next()) {
            if (!b.text().contains(texto)) continue;
            QTextCursor c(b);
            c.movePosition(QTextCursor::EndOfBlock);
            return c.charFormat().foreground().color();
        }
        return {};
    }
    // Sums the note up as situation, emission form, protocol, XML and contingency reason, divided
    // by slashes. Protocol and XML are reduced to a mark of presence, since their contents vary.
    // "A/1/prot/xml/" is an authorised note with no reason; "D/1///" is one in typing with none of
    // the three.
    QString nota(int id) {
        return scalar("SELECT SITUACAO || '/' || FORMA_EMISSAO || '/' || NVL2(NUMERO_PROTOCOLO, 'prot', '') || '/' || "
                      "NVL2(ARQUIVO_NFE, 'xml', '') || '/' || JUSTIFICATIVA_CONTINGENCIA FROM KARVO_NFE.NOTA_FISCAL "
                      "WHERE ID_NOTA_FISCAL = :id",
                      {{"id", id}})
            .toString();
    }
    // Setting the index by code is not enough, so both handlers of the combo are called in the
    // order of a user's choice. The prompts are queued between them because it is closing the
    // list, not changing the entry, that asks and switches the manager's mode.
    void escolheModo(TF_eDoc& f, int indice, const char* informacao) {
        f.comboModo->setCurrentIndex(indice);
        f.comboModoChange(f.comboModo);
        expect().expect(ui::Prompt::Question, "Deseja realmente mudar o Modo de Transmissão?", mrYes);
        expect().expect(ui::Prompt::Information, QString::fromUtf8(informacao));
        f.comboModoCloseUp(f.comboModo);
    }
};

// The plain road: a note in typing is sent in normal mode and comes back authorised, with its
// protocol, its XML and the TX2 text that was sent all stored.
TEST_F(ConsoleEnvioNFe, OrderNoteSentIsAuthorisedWithItsTX2AndAGreenLine) {
    const int id = idNota(2, 7190, 0);
    mostra([&] { console().gerenciarOrdemCompra(19); },
           [&](TF_eDoc& f) {
               ASSERT_TRUE(f.btnEnvia->isEnabled());
               f.btnEnvia->Click();
               EXPECT_EQ(corDaLinha(f, "NFe: 7190 : Autorizado o uso da NF-e"), clGreen)
                   << f.RichProgresso->Lines().join("\n").toStdString();
               EXPECT_TRUE(f.btnEnvia->isEnabled()) << "the buttons come back";
           });
    EXPECT_EQ(nota(id), "A/1/prot/xml/");
    const QString tx2 = scalar("SELECT ARQUIVO_TX2 FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}}).toString();
    // Both line endings are accepted after the opening command.
    EXPECT_TRUE(tx2.startsWith("INCLUIR\r\n") || tx2.startsWith("INCLUIR\n")) << tx2.left(40).toStdString();
    EXPECT_TRUE(tx2.contains("VERSAO_A02=")) << "names as the database reports them";
}

// A rejected note must be open for correction and a new send: it returns to typing with no
// protocol or XML, and its rejected document is discarded at the manager.
TEST_F(ConsoleEnvioNFe, ARejectionGoesBackToTypingDiscardedOnceWithTheLongRedLine) {
    manager.padraoNFe.situacao = "REJEITADA";
    manager.padraoNFe.cstat = "539";
    manager.padraoNFe.xmotivo = "Rejeicao: CNPJ do destinatario invalido";
    const int id = idNota(2, 7190, 0);
    mostra([&] { console().gerenciarOrdemCompra(19); },
           [&](TF_eDoc& f) {
               f.btnEnvia->Click();
               EXPECT_EQ(corDaLinha(f, "NFe: 7190 : Código 539  Rejeicao: CNPJ do destinatario invalido"), clRed)
                   << f.RichProgresso->Lines().join("\n").toStdString();
           });
    EXPECT_EQ(nota(id), "D/1///");
    int descartes = 0;
    // Adds 1 for each request whose path ends in the discard command, so the total also catches a
    // second discard.
    for (const auto& r : manager.requests()) descartes += r.path.endsWith("/nfe/descarta");
    EXPECT_EQ(descartes, 1);
}

// Takes a note through contingency and back: the switch to FS-DA, a send refused for want of a
// reason, a send that stamps the note, and a resolve that is refused until the mode is normal
// again.
TEST_F(ConsoleEnvioNFe, FSDAWithAReasonStampsTheNoteAndResolveWaitsForNormal) {
    const int id = idNota(2, 7190, 0);
    // The first three values shape the reply to the send; `resolveSituacao` is what the later
    // resolve finds, so the same note is first registered and then authorised.
    manager.padraoNFe.situacao = "REGISTRADA";
    manager.padraoNFe.cstat = "999";
    manager.padraoNFe.xmotivo = "NFe REGISTRADA em contingencia (999)";
    manager.padraoNFe.resolveSituacao = "AUTORIZADA";
    mostra([&] { console().gerenciarOrdemCompra(19); },
           [&](TF_eDoc& f) {
               escolheModo(f, 1, "Modo de Emissão alterado com sucesso para Contingência FS-DA\rInforme o Motivo da "
                                 "Contingência.");
               EXPECT_EQ(manager.modoNFe, "FSDA");
               EXPECT_FALSE(f.GroupBoxMotivoContingencia->isHidden());
               // No reason: refused, nothing stamped.
               expect().expect(ui::Prompt::Warning, "Atenção! Informe o motivo da Contingência para prosseguir! ");
               f.btnEnvia->Click();
               // Two characters are enough to show that the note is still in typing: the refusal
               // came before the situation was touched.
               EXPECT_EQ(nota(id).left(2), "D/");
               f.ComboBoxMotivoContingencia->setCurrentIndex(1);
               f.btnEnvia->Click();
               // P with form 5 and the chosen reason, but no protocol or XML yet: the note has
               // been issued in contingency and awaits its authorisation.
               EXPECT_EQ(nota(id), QString::fromUtf8("P/5///Sistema da SEFAZ indisponível"));
               EXPECT_EQ(corDaLinha(f, "NFe emitida em Contingência FS-DA"), clGreen)
                   << f.RichProgresso->Lines().join("\n").toStdString();
               // Resolve only in normal mode.
               f.selecionarNFe();
               // The console is still in FS-DA here, so the click must warn and leave the note in
               // processing.
               expect().expect(ui::Prompt::Warning, "Atenção! Somente é possível utilizar o Resolve no modo Normal!");
               f.btnResolve->Click();
               EXPECT_EQ(nota(id).left(2), "P/");
               escolheModo(f, 0, "Modo de Emissão alterado com sucesso para Normal");
               EXPECT_EQ(manager.modoNFe, "Normal");
               f.btnResolve->Click();
           });
    // The nine characters cover situation, form and protocol. Form 5 remains after the
    // authorisation: returning to normal mode does not rewrite how the note was issued.
    EXPECT_EQ(nota(id).left(9), "A/5/prot/");
}

// With FS-DA switched off in the commercial parameters, each of the combo's two handlers must
// bring the choice back to the first entry by itself.
TEST_F(ConsoleEnvioNFe, FSDANotAllowedWarnsWithoutAsking) {
    exec("UPDATE KARVO_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0 WHERE CODIGO_EMPRESA = 2");
    mostra([&] { console().gerenciarOrdemCompra(19); },
           [&](TF_eDoc& f) {
               f.comboModo->setCurrentIndex(1);
               f.comboModoChange(f.comboModo);
               EXPECT_EQ(f.comboModo->currentIndex(), 0) << "the disabled entry is not taken";
               // The change handler has already put the index back to 0, so it is set to 1 again,
               // this time without that handler, to let the closing one meet the forbidden entry.
               // It warns and aborts without asking for confirmation.
               f.comboModo->setCurrentIndex(1);
               expect().expect(ui::Prompt::Warning, "O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.");
               EXPECT_THROW(f.comboModoCloseUp(f.comboModo), EAbort);
               EXPECT_EQ(f.comboModo->currentIndex(), 0);
           });
    // In capitals this is the fake's starting value; after a switch back to normal it holds
    // "Normal", so the comparison would also notice a needless request.
    EXPECT_EQ(manager.modoNFe, "NORMAL") << "the manager was not asked";
}

}  // namespace

namespace {

// Numbers are given by this system, so a manager that numbers notes by itself must stop the send.
// The check has to come before the note is stamped, which is why it is still "D/1///" at the end.
TEST_F(ConsoleEnvioNFe, AutomaticNumberingAtTheManagerStopsTheSendBeforeAnyStamp) {
    manager.numeroAutomatico = "1";
    const int id = idNota(2, 7190, 0);
    mostra([&] { console().gerenciarOrdemCompra(19); },
           [&](TF_eDoc& f) {
               f.btnEnvia->Click();
               EXPECT_EQ(corDaLinha(f, "automática ativa no ManagerEdoc."), clRed)
                   << f.RichProgresso->Lines().join("\n").toStdString();
           });
    EXPECT_EQ(nota(id), "D/1///");
}

// The hash is switched on but the code it needs is null. The send must end with a red line, the
// note untouched and no send request at the manager.
TEST_F(ConsoleEnvioNFe, TheTechnicalResponsiblesHashWithoutItsCodeStopsTheSendBeforeAnyStamp) {
    exec("UPDATE KARVO_NFE.PARAMETROS SET ENVIA_HASH_RESP_TECNICO = 1, CODIGO_CSRT_RESP_TECNICO = NULL "
         "WHERE CODIGO_EMPRESA = 2");
    const int id = idNota(2, 7190, 0);
    mostra([&] { console().gerenciarOrdemCompra(19); },
           [&](TF_eDoc& f) {
               f.btnEnvia->Click();
               EXPECT_EQ(corDaLinha(f, "código CSRT da empresa não está informado"), clRed)
                   << f.RichProgresso->Lines().join("\n").toStdString();
           });
    EXPECT_EQ(nota(id), "D/1///");
    for (const auto& r : manager.requests()) EXPECT_FALSE(r.path.endsWith("/nfe/envia"));
}

}  // namespace

namespace {

// A note in processing that has no access key cannot be looked up, so resolving it returns it to
// typing in the database alone. The send that follows in the same console shows that the note is
// usable again.
TEST_F(ConsoleEnvioNFe, ResolveOfANoteWithoutKeyPutsItBackInTypingThenItIsSent) {
    const int id = idNota(2, 7190, 0);
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P', CHAVE_ACESSO_NFE = NULL WHERE ID_NOTA_FISCAL = :id", {{"id", id}});
    mostra([&] { console().gerenciarOrdemCompra(19); },
           [&](TF_eDoc& f) {
               TQuery* q = f.Q_OrdemCompra;
               ASSERT_TRUE(q->Locate("ID_NOTA_FISCAL", id));
               // The note is ticked explicitly, so the test does not depend on the ticks the
               // console sets when it opens.
               q->Edit();
               q->FieldByName("SEL")->setValue(1);
               q->Post();
               f.btnResolve->Click();
               EXPECT_TRUE(f.RichProgresso->Lines().contains("NFe Resolvida!!"))
                   << f.RichProgresso->Lines().join("\n").toStdString();
               EXPECT_EQ(nota(id).left(2), "D/");
               f.btnEnvia->Click();
           });
    EXPECT_EQ(nota(id), "A/1/prot/xml/");
    // Counts the lookups at the end, after the send as well, so neither step may ask the manager
    // to resolve this note.
    int consultas = 0;
    for (const auto& r : manager.requests()) consultas += r.path.endsWith("/nfe/resolve");
    EXPECT_EQ(consultas, 0) << "a note without key is not asked of the manager";
}

}  // namespace

namespace {

// A pending note here is one in processing with emission form 4. The control is switched on and
// the first such note prepared before the console opens, since the alert must already be visible
// with a count of 1.
TEST_F(ConsoleEnvioNFe, TheEPECAlertCountsPendingNotesInNormalModeOnly) {
    exec("UPDATE KARVO_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5 WHERE CODIGO_EMPRESA = 2");
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 4, "
         "CHAVE_ACESSO_NFE = '51261244555666000181550010000083024000083029' WHERE ID_NOTA_FISCAL = 82002");
    mostra([&] { console().gerenciarOrdemCompra(19); },
           [&](TF_eDoc& f) {
               EXPECT_FALSE(f.pnlAlerta->isHidden());
               EXPECT_EQ(f.lblTextoDocumentosPendentes->text(),
                         QString::fromUtf8("Documentos em Contingência não Autorizados: 1 (Transmitir)"));
               exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 4, "
                    "CHAVE_ACESSO_NFE = '51261244555666000181550010000083034000083034' WHERE ID_NOTA_FISCAL = 82003");
               // Only the index changes; the combo's handlers are not called, so nothing is asked
               // and the manager's mode stays as it is. A second note is now pending, but with
               // EPEC chosen the tick must leave the old count of 1.
               f.comboModo->setCurrentIndex(3);
               f.TimerStandByTimer();
               EXPECT_TRUE(f.lblTextoDocumentosPendentes->text().contains(": 1 ")) << "not recounted in EPEC";
               // Back in normal mode the same tick counts again and finds both notes.
               f.comboModo->setCurrentIndex(0);
               f.TimerStandByTimer();
               EXPECT_TRUE(f.lblTextoDocumentosPendentes->text().contains(": 2 "));
           });
}

}  // namespace
