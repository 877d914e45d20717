// "Cancela", "Exporta XML" and "Reenvia Email" on the manager console over
// the fake manager, on company 2's demo: the dialog's justification, the
// settlement note cancelled through the dialog and the selection checks.
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/dialogs/observacao.h"
#include "edoc/consoles/manager/cancelamento_dialogo.h"
#include "edoc/consoles/manager/consultas_edoc.h"
#include "edoc/consoles/manager/edoc.h"
#include "framework/routines/clausula_in.h"

#include "tests/edoc/consoles/manager/console_manager_test.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QDir>
#include <QRadioButton>

namespace {

// Exercises cancellation, export, e-mail resend and observations on the manager console, with a
// fake manager answering and the demo database behind it. SetUp stores the fake's port in company
// 2's parameters and looks up the note that the console tests open. Each prompt or modal dialog is
// queued on expect() before the call that raises it, since the call runs straight through with no
// user present. Results are then read from the progress text, the requests kept by the fake, and
// the database. The dialog is also tested alone, with a callback in place of the console.
class ConsoleCancelamento : public karvo_test::ConsoleManagerTest {
protected:
    // The base set-up comes first because the steps after it already use the fake manager and the
    // database session it prepares.
    void SetUp() override {
        ConsoleManagerTest::SetUp();
        manager.emOperacao();
        manager.nfe();
        manager.cte();
        manager.cancelamentos();
        // The port belongs to the fake of this run, so the row is rewritten before each test. Only
        // company 2's parameters change, so a test has to work as that company.
        exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 2", {{"p", manager.baseUrl().port()}});
        // Settlement 10 leads to its entry note through SEQUENCIAL_NOTA_ENTRADA, and the entry
        // note holds the invoice id. Looking it up keeps the tests tied to the settlement rather
        // than to a fixed invoice id.
        nota = conta("SELECT N.ID_NOTA_FISCAL FROM KARVO_PEC.ACERTO A, KARVO_MAT.NOTA_ENTRADA N "
                     "WHERE A.ID_ACERTO = 10 AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA");
    }
    // The whole progress log as one text, so a check can look for a message without knowing which
    // line it landed on.
    QString linhas(TF_eDoc& f) { return f.RichProgresso->Lines().join("\n"); }
    int nota = 0;
};

// 14 characters are refused, 15 pass, 256 are refused; a document that is no shipment invoice
// hands over the default reason 'D' with neither reception nor destination.
TEST_F(ConsoleCancelamento, TheJustificationNeedsFifteenCharactersAndAPlainNoteOnlyThat) {
    TF_eDocCancelamento* d = TForm::Create<TF_eDocCancelamento>(nullptr);
    // The dialog is created without an owner, so this guard frees it when the test body ends, also
    // when an exception leaves it early.
    struct Libera {
        TF_eDocCancelamento* d;
        ~Libera() { d->Free(); }
    } libera{d};
    QStringList dados;
    // Keeps each confirmation as one text in the order justification, reason, reprint, reception,
    // destination, ok. The flag prints as 1 or 0. A refused OK must add no entry.
    d->console.dadosCancelamento = [&](const QString& j, const QString& m, int r, int rec, int dest, bool ok) {
        dados << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(j, m).arg(r).arg(rec).arg(dest).arg(ok);
    };
    // The show handler is called directly, without a modal loop. The panels are then read with
    // isHidden(), which reports their own state; isVisible() would also be false just because the
    // window itself is not on screen.
    d->FormShow(d);
    EXPECT_TRUE(d->pnlMotivoCancelamento->isHidden());
    EXPECT_TRUE(d->pnlRecepcaoFisica->isHidden());
    d->MemoJustificativaCancelamento->setText("12345678901234");
    expect().expect(ui::Prompt::Error, "A justificativa deve conter mais de 15 caracteres!");
    // The refusal leaves the handler as EAbort right after the prompt, so the code that hands the
    // data over is not reached.
    EXPECT_THROW(d->B_SairClick(d->B_Sair), EAbort);
    // Over the 255 characters the documents keep: refused before anything is sent.
    d->MemoJustificativaCancelamento->setText(QString(256, u'j'));
    // One character over the limit: 255 + 1. The message carries the real length, so the text
    // queued here has to change along with the string above.
    expect().expect(ui::Prompt::Error, QString::fromUtf8("A justificativa deve conter no máximo 255 caracteres (tem 256)!"));
    EXPECT_THROW(d->B_SairClick(d->B_Sair), EAbort);
    EXPECT_TRUE(dados.isEmpty());
    // Set to 1 on purpose: the third field expected below is still 0, which shows that the value
    // handed over does not simply repeat this one.
    d->imprime = 1;
    // 10 digits, 1 line break and 4 digits make 15, the shortest text that passes. Were the break
    // left out of the count, this would be 14 and refused like the first one.
    d->MemoJustificativaCancelamento->setText("1234567890\n2345");  // the line break counts
    d->B_SairClick(d->B_Sair);
    script->verify();
    EXPECT_EQ(dados, QStringList{"1234567890\n2345|D|0|0|0|1"}) << "reprint 0: the company uses NF-e";
    EXPECT_TRUE(d->confirmado());
}

// The dialog over shipment 15001's invoices (company 2 asks a closed
// reception for "Desistência da Venda"), as the shipment tab hands them over.
class DialogoLeitor : public ConsoleCancelamento {
protected:
    // Builds the dialog over the given invoice ids. The order matters: list 1 is filled before the
    // query opens on it, and the query, the invoice flag and the callback are in place before
    // FormShow, which sets up the panels from them. The reference returned stays valid until
    // TearDown.
    TF_eDocCancelamento& dialogo(std::initializer_list<int> notas) {
        LimpaClausulaIn(1);
        for (int n : notas) InsereClausulaIn(1, n);
        d = TForm::Create<TF_eDocCancelamento>(nullptr);
        // Owned by the dialog, so it goes away with it and TearDown has only the dialog to free.
        selecao = new TQuery(d);
        selecao->setDatabaseName("Data_Base");
        // Rows of the selection get edited and posted by the test; with cached updates those
        // values stay in the query and are not written to the tables.
        selecao->setCachedUpdates(true);
        // The statement is an array of lines closed by a null pointer, which is what ends the
        // loop.
        for (const char* const* l = edoc::manager::sql::kNFeSelecionada; *l; ++l) selecao->SQL().Add(QString::fromUtf8(*l));
        selecao->Open();
        d->console.selecao = selecao;
        d->console.notaFaturamento = true;
        // Same record as in the dialog test above but without the justification, so the fields are
        // reason, reprint, reception, destination and ok.
        d->console.dadosCancelamento = [this](const QString&, const QString& m, int r, int rec, int dest, bool ok) {
            dados << QStringLiteral("%1|%2|%3|%4|%5").arg(m).arg(r).arg(rec).arg(dest).arg(ok);
        };
        d->FormShow(d);
        // 26 characters, inside the accepted 15 to 255, so the refusals in these tests come from
        // the reception and destination checks and not from the text.
        d->MemoJustificativaCancelamento->setText(QString::fromUtf8("Cliente desistiu da compra"));
        return *d;
    }
    // The dialog and the query it owns go before the base tears down the database they use. The
    // pointer is still null if a test never called dialogo().
    void TearDown() override {
        if (d) d->Free();
        ConsoleCancelamento::TearDown();
    }
    TF_eDocCancelamento* d = nullptr;
    TQuery* selecao = nullptr;
    QStringList dados;
};

// One dialog goes through refusals and corrections in a row: no reception, an open one, a closed
// one, a destination order with items left behind, then the closed reception again. Each step
// starts from the state the previous one left.
TEST_F(DialogoLeitor, OneInvoiceWithReaderItemsNeedsAClosedReceptionOrADestination) {
    TF_eDocCancelamento& f = dialogo({15001});
    EXPECT_FALSE(f.pnlMotivoCancelamento->isHidden());
    EXPECT_FALSE(f.pnlRecepcaoFisica->isHidden());
    EXPECT_TRUE(f.edtRecepcaoFisica->isEnabled());
    EXPECT_FALSE(f.vVariosDocumentosComLeitor);
    expect().expect(ui::Prompt::Warning,
                    QString::fromUtf8("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção "
                                      "Física encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!"));
    EXPECT_THROW(f.B_SairClick(f.B_Sair), EAbort);
    // Reception 15002 is still open and 15001 is closed. The check sits in the field's exit
    // handler, so the open one is refused before OK is pressed.
    f.edtRecepcaoFisica->setText("15002");
    expect().expect(ui::Prompt::Warning,
                    QString::fromUtf8("Não é possível cancelar a Nota porque a Recepção Física informada não foi "
                                      "Encerrado! Por favor, verifique!"));
    EXPECT_THROW(f.edtRecepcaoFisicaExit(), EAbort) << "open: not closed";
    f.edtRecepcaoFisica->setText("15001");
    f.edtRecepcaoFisicaExit();

    // "Novo Faturamento": the destination order passes its checks, but the
    // boxes were not transferred, so OK is refused and the dialog stays.
    f.rdbNovoFaturamento->setChecked(true);
    // setChecked() does not emit clicked(), so the click handler is called by hand; without it the
    // fields would not follow the new reason.
    f.rdbNovoFaturamentoClick();
    // Changing the reason empties the reception typed before, which is why 15001 has to be typed
    // again further down.
    EXPECT_TRUE(f.edtRecepcaoFisica->text().isEmpty());
    EXPECT_FALSE(f.btnTranferenciaExpedicao->isHidden());
    EXPECT_TRUE(f.btnTranferenciaExpedicao->isEnabled());
    f.edtPedidoDestino->setText("15010");
    f.edtPedidoDestinoExit();
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("restaram itens da expedição"));
    // This refusal returns normally instead of raising EAbort, so confirmado() is what tells that
    // the OK did not go through.
    f.B_SairClick(f.B_Sair);
    EXPECT_FALSE(f.confirmado());

    f.rdbDesistenciaVenda->setChecked(true);
    f.rdbDesistenciaVendaClick();
    f.edtRecepcaoFisica->setText("15001");
    f.B_SairClick(f.B_Sair);
    script->verify();
    // One entry only, although OK was pressed three times. It carries reception 15001 and
    // destination 0: order 15010, typed under the other reason, is not handed over.
    EXPECT_EQ(dados, QStringList{"D|0|15001|0|1"});
    // The selection belongs to the caller, which goes on reading it after the dialog, so no filter
    // may remain on it.
    EXPECT_FALSE(selecao->Filtered());
}

// With more than one invoice the reception is kept per row of the selection instead of in the
// single edit field. Three invoices go in and two rows stay listed.
TEST_F(DialogoLeitor, SeveralInvoicesWithReaderItemsAreListedAndEachRowChecked) {
    TF_eDocCancelamento& f = dialogo({15001, 15002, 15003});
    EXPECT_TRUE(f.vVariosDocumentosComLeitor);
    EXPECT_FALSE(f.pnlDocumentosItensLeitor->isHidden());
    EXPECT_EQ(selecao->RecordCount(), 2) << "the invoice without reader items is not listed";
    expect().expect(ui::Prompt::Warning,
                    QString::fromUtf8("ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma "
                                      "Recepção Física encerrada para Documento Nº 9501,\r e a mesma se encontra sem "
                                      "preenchimento! Por favor, verifique!"));
    // The message names the document whose reception is missing, here 9501. Unlike the
    // single-invoice case the handler returns without EAbort, so the test simply goes on with the
    // same dialog.
    f.B_SairClick(f.B_Sair);
    // Gives both listed rows the closed reception 15001. The missing-reception warning is then
    // satisfied and the next OK gets as far as the transfer check.
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        selecao->Edit();
        selecao->FieldByName("ID_RECEPCAO_PRODUTO")->setValue(15001);
        selecao->Post();
    }
    // Every listed row's transfer flag is asked for, whichever the reason.
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("restaram itens da expedição"));
    f.B_SairClick(f.B_Sair);
    script->verify();
    // Neither OK reached the callback, not even the one with the receptions filled in.
    EXPECT_TRUE(dados.isEmpty());
}

// "Cancela": settlement 10's note cancelled at the manager and in the
// database, its entry note too.
TEST_F(ConsoleCancelamento, TheSettlementNoteIsCancelledThroughTheDialog) {
    mostra([&] { console().gerenciarNFe(nota); },
           [&](TF_eDoc& f) {
               EXPECT_TRUE(f.btnCancela->isEnabled());
               // The two expectations follow the order in which cancelarFacade() asks: first the
               // confirmation box, and only after IDYES the dialog.
               expect().expect(ui::Prompt::Box, "Deseja realmente Cancelar esta(s) NFe(s)?", IDYES);
               // Runs when the dialog opens modally and plays the user. The text must have at
               // least 15 characters, otherwise the click would raise the error prompt and abort.
               expect().expectModal<TF_eDocCancelamento>([](TF_eDocCancelamento& d) {
                   d.MemoJustificativaCancelamento->setText(QString::fromUtf8("Nota emitida em duplicidade"));
                   d.B_SairClick(d.B_Sair);
               });
               f.cancelarFacade();
               EXPECT_TRUE(linhas(f).contains("Cancelamento de NF-e homologado")) << linhas(f).toStdString();
               EXPECT_TRUE(f.GroupCancelamento->isVisible());
           });
    // Six facts in one text. NVL2 gives a marker for a filled column and nothing for a null one,
    // so a missing protocol would read "C//data/..." and the difference shows which column failed.
    // The last letter is the entry note's own situation.
    EXPECT_EQ(scalar("SELECT F.SITUACAO || '/' || NVL2(F.PROTOCOLO_CANCELAMENTO, 'prot', '') || '/' || "
                     "NVL2(F.DATA_CANCELAMENTO, 'data', '') || '/' || NVL2(F.XML_CANCELAMENTO, 'xml', '') || '/' || "
                     "F.JUSTIFICATIVA_CANCELAMENTO || '/' || N.SITUACAO FROM KARVO_NFE.NOTA_FISCAL F, "
                     "KARVO_MAT.NOTA_ENTRADA N WHERE F.ID_NOTA_FISCAL = :id AND N.ID_NOTA_FISCAL = F.ID_NOTA_FISCAL",
                     {{"id", nota}})
                  .toString(),
              "C/prot/data/xml/Nota emitida em duplicidade/C");
}

// "Cancela" on the CT-e tab confirmed by the manager (code 135): the consult
// after it and the cancellation XML reach the row, the console stays up.
TEST_F(ConsoleCancelamento, AConfirmedCTeCancellationIsWrittenWhole) {
    // Both CT-es are made authorised up front, as the two runs below cancel one each.
    exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE IN (140001, 140002)");
    LimpaClausulaIn(15);
    InsereClausulaIn(15, 140001);
    // One full cancellation of the rows now in the grid. SEL is set on each of them here, so the
    // run does not depend on which rows the query ticks when it opens.
    auto cancela = [&](TF_eDoc& f) {
        for (f.Q_Cte->First(); !f.Q_Cte->Eof(); f.Q_Cte->Next()) {
            f.Q_Cte->Edit();
            f.Q_Cte->FieldByName("SEL")->setValue(1);
            f.Q_Cte->Post();
        }
        expect().expect(ui::Prompt::Box, "Deseja realmente Cancelar esta(s) CTe(s)?", IDYES);
        expect().expectModal<TF_eDocCancelamento>([](TF_eDocCancelamento& d) {
            d.MemoJustificativaCancelamento->setText(QString::fromUtf8("Frete lançado em duplicidade"));
            d.B_SairClick(d.B_Sair);
        });
        f.cancelarFacade();
    };
    mostra([&] { console().gerenciarCTe(); },
           [&](TF_eDoc& f) {
               // A failed ASSERT leaves only this lambda; the checks after mostra still run.
               ASSERT_TRUE(f.telaCTeAtiva());
               cancela(f);
               EXPECT_TRUE(linhas(f).contains("Evento registrado")) << linhas(f).toStdString();
               // Again: the second run goes through the same long-lived objects.
               LimpaClausulaIn(15);
               InsereClausulaIn(15, 140002);
               // A new list 15 does not touch a result already open, so the query is closed and
               // opened to bring in 140002.
               f.Q_Cte->Close();
               f.Q_Cte->Open();
               cancela(f);
           });
    ASSERT_EQ(manager.pedidosCancelamento.size(), 2);
    // The CASE accepts the XML only if it ends in the closing tag, so a truncated document leaves
    // its slot empty just as a null would.
    for (int id : {140001, 140002})
        EXPECT_EQ(scalar("SELECT SITUACAO || '/' || NVL2(NUMERO_PROTOCOLO_CANCELAMENTO, 'prot', '') || '/' || "
                         "NVL2(DATA_CANCELAMENTO, 'data', '') || '/' || "
                         "CASE WHEN XML_CANCELAMENTO LIKE '%</procEventoCTe>' THEN 'xml' END || '/' || "
                         "JUSTIFICATIVA_CANCELAMENTO FROM KARVO_FIS.CTE WHERE ID_CTE = :id",
                         {{"id", id}})
                      .toString(),
                  QString::fromUtf8("C/prot/data/xml/Frete lançado em duplicidade"))
            << id;
}

// The order's ICMS collection guides guard "Cancela" of its settlement's
// note: the warning, nothing asked of the manager.
TEST_F(ConsoleCancelamento, AnOrderWithICMSGuidesRefusesTheCancellation) {
    // Both the parameter and the guide are written before the console opens, because
    // V_ExistGuiaRecolhimento is already expected to be set on the open form.
    exec("UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_GUIA_RECOLHIMENTO = 1");
    // Order and entry note are copied from settlement 10, the same row that nota was found
    // through, so the guide is tied to the note being cancelled.
    exec("INSERT INTO KARVO_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GUIA, ID_ORDEM_COMPRA_GADO, "
         "SEQUENCIAL_NOTA_ENTRADA, NUMERO_GUIA) SELECT 16801, ID_ORDEM_COMPRA_GADO, SEQUENCIAL_NOTA_ENTRADA, 'G-1' "
         "FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 10");
    mostra([&] { console().gerenciarNFe(nota); },
           [&](TF_eDoc& f) {
               EXPECT_TRUE(f.V_ExistGuiaRecolhimento);
               expect().expect(ui::Prompt::Warning, QString::fromUtf8("Guia(s) de Recolhimento de ICMS vinculada(s)"));
               // No confirmation box is queued: the guides are checked before the user is asked
               // anything.
               EXPECT_THROW(f.cancelarFacade(), EAbort);
           });
    EXPECT_TRUE(manager.pedidosCancelamento.isEmpty());
}

// Leaving by "&Sair" cancels nothing; the note keeps its authorisation
// apart from the processing stamp, as the console writes it before asking.
TEST_F(ConsoleCancelamento, LeavingTheDialogCancelsNothing) {
    mostra([&] { console().gerenciarNFe(nota); },
           [&](TF_eDoc& f) {
               expect().expect(ui::Prompt::Box, "Deseja realmente Cancelar esta(s) NFe(s)?", IDYES);
               // The confirmation was answered with yes, so it is leaving the dialog alone that
               // must stop the cancellation.
               expect().expectModal<TF_eDocCancelamento>([](TF_eDocCancelamento& d) { d.SpeedButton3Click(nullptr); });
               f.cancelarFacade();
               EXPECT_FALSE(f.Q_NFeSelecionada->Filtered()) << "the selection is whole again";
           });
    EXPECT_TRUE(manager.pedidosCancelamento.isEmpty());
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", nota}}).toString(),
              "A");
}

// A typed note in the selection: refused with its number, nothing asked of the manager.
TEST_F(ConsoleCancelamento, ExportAndResendRefuseATypedNoteByNumber) {
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :id", {{"id", nota}});
    mostra([&] { console().gerenciarNFe(nota); },
           [&](TF_eDoc& f) {
               // The button is enabled even for a note that cannot be exported. The situation is
               // checked on the click, and the abort must leave the button usable.
               ASSERT_TRUE(f.btnExporta->isEnabled());
               expect().expect(ui::Prompt::Warning,
                               QString::fromUtf8("A(s) nota(s) 7170 selecionada(s) não podem ser exportadas! Somente é "
                                                 "permitido exportar XML de notas fiscais Autorizadas ou Canceladas! "));
               EXPECT_THROW(f.btnExporta->Click(), EAbort);
               expect().expect(ui::Prompt::Warning,
                               QString::fromUtf8("Para a(s) nota(s) 7170 selecionada(s) não é permitido envio de email! "
                                                 "Somente é permitido enviar e-mail de notas fiscais Autorizadas ou "
                                                 "Canceladas! "));
               EXPECT_THROW(f.btnReenvia->Click(), EAbort);
               EXPECT_TRUE(f.btnExporta->isEnabled());
           });
    EXPECT_TRUE(manager.emails.isEmpty());
}

TEST_F(ConsoleCancelamento, ExportAndResendOfTheAuthorisedNote) {
    karvo_test::TempFolder pasta;
    // The exported file is named after the access key, so the key is read here to compare with the
    // folder's content at the end.
    const QString chave =
        scalar("SELECT CHAVE_ACESSO_NFE FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", nota}}).toString();
    mostra([&] { console().gerenciarNFe(nota); },
           [&](TF_eDoc& f) {
               // Answers the folder choice with the temporary folder, so no picker opens.
               f.siSelecionaPasta = [&] { return pasta.path(); };
               expect().expect(ui::Prompt::Box, "Deseja realmente Exportar o XML?", IDYES);
               f.btnExporta->Click();
               EXPECT_TRUE(linhas(f).contains("Xml gerado com Sucesso no caminho: " + pasta.path()));
               expect().expect(ui::Prompt::Box, QString::fromUtf8("Deseja reenviar o email da nota Fiscal eletrônica?"),
                               IDYES);
               f.btnReenvia->Click();
               EXPECT_TRUE(linhas(f).contains("Email enviado com sucesso! Nota: 7170")) << linhas(f).toStdString();
           });
    // Compares the full listing, so a second file or another name would fail too.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{chave + ".xml"});
    EXPECT_EQ(manager.emails.size(), 2);
}

// Observations: a mix of typing and authorised notes is refused; one cancelled note lets it through.
TEST_F(ConsoleCancelamento, ObservationsOfTypingNotesOrWithACancelledOne) {
    mostra([&] { console().gerenciarNFe(nota); },
           [&](TF_eDoc& f) {
               // Each pair is written to the two notes and the selection reopened. "DA" puts 15001
               // in typing and 15002 authorised and is refused; "DC" passes because one is
               // cancelled.
               struct Caso {
                   const char* situacoes;  // of notes 15001 and 15002
                   bool recusada;
               } casos[] = {{"DD", false}, {"DA", true}, {"DC", false}};
               for (const Caso& c : casos) {
                   exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = :s WHERE ID_NOTA_FISCAL = 15001",
                        {{"s", QString(QChar(c.situacoes[0]))}});
                   exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = :s WHERE ID_NOTA_FISCAL = 15002",
                        {{"s", QString(QChar(c.situacoes[1]))}});
                   // The console was opened for another note, so list 1 is replaced by these two.
                   // Reopening the query afterwards picks up both the list and the situations just
                   // written.
                   LimpaClausulaIn(1);
                   InsereClausulaIn(1, 15001);
                   InsereClausulaIn(1, 15002);
                   f.Q_NFeSelecionada->Close();
                   f.Q_NFeSelecionada->Open();
                   if (c.recusada) {
                       expect().expect(ui::Prompt::Warning,
                                       QString::fromUtf8("Somente é permitido alterar observações de notas fiscais em "
                                                         "digitaçao!"));
                       EXPECT_THROW(f.verificaSelecaoObservacoes(f.Q_NFeSelecionada), EAbort) << c.situacoes;
                   } else {
                       EXPECT_NO_THROW(f.verificaSelecaoObservacoes(f.Q_NFeSelecionada)) << c.situacoes;
                   }
               }
               // Back to the note the console was opened for, now in typing. Q_NFe is reopened so
               // that the form works on the new situation and not on the one read at opening.
               exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :id", {{"id", nota}});
               f.Q_NFe->Close();
               f.Q_NFe->Open();
               // Turns true only inside the dialog's handler, which shows that the editor did open
               // and that the check made in there really ran.
               bool editor = false;
               expect().expectModal<TF_eDocObservacao>([&](TF_eDocObservacao& d) {
                   editor = true;
                   EXPECT_FALSE(d.DBMemo1->isReadOnly());
                   d.B_Sair->click();
               });
               ASSERT_TRUE(f.btnObservacoesCompraGado->isEnabled());
               f.observacoes();
               EXPECT_TRUE(editor);
               // ASSERT, because the next line reads a field and needs the query open.
               ASSERT_TRUE(f.Q_Observacoes->Active());
               EXPECT_EQ(f.Q_Observacoes->FieldByName("TIPO_OBSERVACAO")->AsString(), "ne");
           });
}

}  // namespace
