// The component console's cancellations against the fake authority: the
// NF-e run as a table of the authority's answers (the database side kept
// only when the authority confirms), its selection checks, the facade with
// the dialog's answers, the CT-e run with its refusals, and both runs under
// the fault harness.
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/inutilizacao_edoc.h"
#include "edoc/dialogs/observacao.h"

#include "framework/routines/clausula_in.h"
#include "tests/fakes/sefaz_falsa.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <data/data.h>
#include <dfe/assinatura.h>
#include <dfe/soap.h>
#include <hostdb/clock.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/script.h>

#include <QFile>

namespace {

using Roteiro = fakes::SefazFalsa::Roteiro;

// Runs cancellations from the component console against a fake authority and checks the database,
// the prompts, the log and the requests sent. The fixture writes the ini files, points the
// configuration at them and opens the console, in that order; a test then stores the dialog's
// answers with dadosCancelamento and starts the run. An NF-e run touches two sides, the NF-e in
// NOTA_FISCAL and its source note in NOTA_SAIDA, and most checks ask whether they agree. Situation
// 'A' is authorised, 'C' cancelled, 'P' in processing and 'D' in typing.
const char* const kChave = "51261211222333000181550010000095201000095202";
// The same number identifies the NF-e in NOTA_FISCAL and the source note in NOTA_SAIDA, so nota
// and saida read the two sides of one cancellation.
const int kNota = 15201;
const char* const kErroNFe =
    "Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em vermelho";
const char* const kErroCTe =
    "Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em vermelho";

class CancelamentoNativo : public karvo_test::DemoTest {
protected:
    // The event's dhEvento is compared with this time. The cancellation date expected in the
    // database is 10:15:30, half a minute later, so a run that merely stamped the clock would
    // fail.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 28), QTime(10, 15))};
    void SetUp() override {
        DemoTest::SetUp();
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        sefaz->escreveIni(dir.file("nfeConfig.ini"), "MT", {"NFeRecepcaoEvento4", "NFeConsultaProtocolo4"}, 3000);
        sefaz->escreveIni(dir.file("cteConfig.ini"), "MT", {"CTeRecepcaoEventoV4"}, 3000);
        sefaz->cStatNota(kChave, 100);
        edoc::definePastaConfiguracao(dir.path());
        expect();  // every prompt scripted
        reabreConsole();
    }
    // The note authorised again, a new authority and console.
    void recomeca() {
        // Clears the columns a cancellation fills, so that a value left by the row before cannot
        // pass for a result of the next one.
        exec(
            "UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A', USUARIO_CANCELAMENTO = NULL, PROTOCOLO_CANCELAMENTO = NULL, "
            "DATA_CANCELAMENTO = NULL, XML_CANCELAMENTO = NULL, JUSTIFICATIVA_CANCELAMENTO = NULL WHERE ID_NOTA_FISCAL = :id",
            {{"id", kNota}});
        exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 15201");
        // The file is named after the access key, which is the same for each row of the table. A
        // leftover could satisfy the XML check of a later run that wrote none.
        QFile::remove(dir.file("xml") + QStringLiteral("/") + kChave + QStringLiteral("-caneve.xml"));
        // The old console is released before the authority it talks to is replaced. A new
        // authority also drops the scripted failures of the last row, including a closed
        // connection, and its ini must be written before the console is opened again.
        console.reset();
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        sefaz->escreveIni(dir.file("nfeConfig.ini"), "MT", {"NFeRecepcaoEvento4", "NFeConsultaProtocolo4"}, 3000);
        sefaz->cStatNota(kChave, 100);
        reabreConsole();
    }
    // Opening the console sets the global form, so f has to be read again after each reopening; a
    // copy kept from before would point to the released one. The XML folder is a property of the
    // form and is lost with it, hence set here again.
    void reabreConsole() {
        console.reset();
        console = edoc::obterGerenciadorEdoc(1);
        f = F_eDoc_Nativo;
        f->spdNFe->DiretorioXmlDestinatario = dir.file("xml");
    }
    void TearDown() override {
        // Prompts still expected are reported while the console exists; the script is tested first
        // because there may be none.
        if (script) script->verify();
        console.reset();
        edoc::definePastaConfiguracao({});
        edoc::limparParametrosEdoc();
        sefaz.reset();
        DemoTest::TearDown();
    }
    // The column goes into the text because a name cannot be bound as a parameter. This also lets
    // a caller pass an expression, such as TO_CHAR over the date. A null column reads as an empty
    // string, which the tests take as "not written".
    QString nota(const char* coluna, int id = kNota) {
        return scalar(QStringLiteral("SELECT %1 FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id").arg(coluna),
                      {{"id", id}})
            .toString();
    }
    QString saida() {
        return scalar("SELECT SITUACAO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 15201").toString();
    }
    QString cte(const char* coluna, int id) {
        return scalar(QStringLiteral("SELECT %1 FROM KARVO_FIS.CTE WHERE ID_CTE = :id").arg(coluna), {{"id", id}})
            .toString();
    }
    QStringList log() const { return f->RichProgresso->Lines(); }
    // The run of one note with the dialog confirmed; its error, if any.
    QString cancela(double id = kNota, const QString& justificativa = QStringLiteral("Pedido cancelado pelo cliente")) {
        // The answers have to be stored before the run, which reads them instead of opening the
        // dialog. The last argument stands for the user's confirmation.
        f->dadosCancelamento(justificativa, "D", 0, 0, 0, true);
        try {
            f->cancelarNFeComponente(QString(), id);
        } catch (const std::exception& e) {
            // Turns a failed run into text, so the table can compare failure as a plain value; a
            // run that ends normally gives an empty string.
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    // The event request sent last, out of its envelope.
    QByteArray evento(const char* servico = "NFeRecepcaoEvento4") {
        // Searches from the newest request backwards, since one authority may have received
        // several events. With no such request the result is empty and the callers' contains
        // checks fail.
        for (auto it = sefaz->requests().crbegin(); it != sefaz->requests().crend(); ++it)
            if (it->path.endsWith(QLatin1String(servico))) return dfe::resultadoSoap12(it->body);
        return {};
    }
    std::unique_ptr<fakes::SefazFalsa> sefaz;
    std::unique_ptr<IImplementsEdoc> console;
    // Not owned here: it follows the global form and is valid until console is reset.
    TF_eDoc_Nativo* f = nullptr;
};

TEST_F(CancelamentoNativo, TheNoteIsCancelledOnlyWhenTheAuthoritySaysSo) {
    // Three outcomes are kept apart. A confirmed cancellation ends in 'C' with both sides written.
    // A refusal, such as the event status 573 with the consult still at 100, returns to 'A'
    // without an exception. When the event call gets no usable answer the note stays in 'P',
    // because the authority may have registered it, and the run raises an error. The slow row's
    // 5000 must stay above the 3000 given to escreveIni, or the answer would arrive in time.
    const struct {
        const char* caso;
        std::function<void(fakes::SefazFalsa&)> roteiro;
        const char* situacao;  // of the NF-e after the run
        bool origemCancelada;  // the database side kept
        bool erro;
    } casos[] = {
        {"accepted: the consult answers 101 with the event group", [](fakes::SefazFalsa&) {}, "C", true, false},
        {"refused: the consult still answers 100", [](fakes::SefazFalsa& s) { s.cStatEvento(573); }, "A", false, false},
        {"a consult without a numeric status but holding the 135 group",
         [](fakes::SefazFalsa& s) { s.consultaSemStatus(true); }, "C", true, false},
        {"an unreadable consult: the event's own 135 group",
         [](fakes::SefazFalsa& s) { s.roteiro("NFeConsultaProtocolo4", Roteiro::Malformado); }, "C", true, false},
        {"the event call fails: the outcome is unknown",
         [](fakes::SefazFalsa& s) { s.roteiro("NFeRecepcaoEvento4", Roteiro::Falha500); }, "P", false, true},
        {"the authority does not answer in time",
         [](fakes::SefazFalsa& s) { s.roteiro("NFeRecepcaoEvento4", Roteiro::Lento, 5000); }, "P", false, true},
        {"the authority refuses the connection", [](fakes::SefazFalsa& s) { s.fecha(); }, "P", false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        recomeca();
        c.roteiro(*sefaz);
        // The box is scripted just for the rows that fail, so a box in another row is an
        // unexpected prompt.
        if (c.erro) expect().expect(ui::Prompt::Error, QString::fromUtf8(kErroNFe));
        const QString erro = cancela();
        if (script) script->verify();
        EXPECT_EQ(!erro.isEmpty(), c.erro) << erro.toStdString();
        EXPECT_EQ(nota("SITUACAO"), c.situacao);
        // Compares two truths: the source note must be cancelled exactly when the row says so,
        // which also catches a side kept after a refusal.
        EXPECT_EQ(saida() == "C", c.origemCancelada);
        EXPECT_EQ(!nota("USUARIO_CANCELAMENTO").isEmpty(), c.origemCancelada) << "no trace of the database side";
        // Holds for the failing rows too: an error must not leave the shared connection inside a
        // transaction that later work would join.
        EXPECT_FALSE(TDatabase::FindDatabase("Data_Base")->InTransaction());
        if (QLatin1String(c.situacao) == "C") {
            EXPECT_EQ(nota("PROTOCOLO_CANCELAMENTO"), "151260000900001");
            EXPECT_EQ(nota("TO_CHAR(DATA_CANCELAMENTO, 'dd/mm/yyyy hh24:mi:ss')"), "28/12/2026 10:15:30");
            EXPECT_TRUE(nota("XML_CANCELAMENTO").contains("<procEventoNFe")) << "the -caneve.xml file";
            EXPECT_EQ(nota("JUSTIFICATIVA_CANCELAMENTO"), "Pedido cancelado pelo cliente");
        }
        if (!c.erro) {
            const QStringList l = log();
            // Guards the index below, which reads the last line but one.
            ASSERT_GE(l.size(), 2);
            EXPECT_TRUE(l[l.size() - 2].isEmpty()) << l.join('|').toStdString();
        }
    }
}

TEST_F(CancelamentoNativo, TheEventIsSignedWithTheJustificationAsTextAndTheDialogsBlankOneFallsBack) {
    // The characters &, < and > would break the XML if written as they are. The signature is then
    // verified on the message as sent, with the text already escaped.
    cancela(kNota, QString::fromUtf8("Erro & <troca> de cliente"));
    QByteArray msg = evento();
    EXPECT_TRUE(msg.contains("<xJust>Erro &amp; &lt;troca&gt; de cliente</xJust>"));
    EXPECT_TRUE(msg.contains("<chNFe>" + QByteArray(kChave) + "</chNFe>"));
    EXPECT_TRUE(msg.contains("<nProt>151260000015201</nProt>"));
    EXPECT_TRUE(msg.contains("<tpEvento>110111</tpEvento>"));
    EXPECT_TRUE(msg.contains("<dhEvento>2026-12-28T10:15:00"));
    EXPECT_TRUE(dfe::verificaAssinatura(msg));

    // A blank justification: the stored one, else the fixed text.
    exec(
        "UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A', JUSTIFICATIVA_CANCELAMENTO = NULL, USUARIO_CANCELAMENTO = NULL "
        "WHERE ID_NOTA_FISCAL = 14404");
    // The event names the note by its access key and authorisation protocol, so this second note
    // is given both, and the authority is told to answer 100 for that key.
    exec(
        "UPDATE KARVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO_NFE = '51261211222333000181550010000093881000093881', "
        "NUMERO_PROTOCOLO = '151260000015202' WHERE ID_NOTA_FISCAL = 14404");
    sefaz->cStatNota("51261211222333000181550010000093881000093881", 100);
    // Two spaces, not an empty text: the justification counts as blank after trimming. The stored
    // one was set to null above, so the fixed text is what remains.
    cancela(14404, "  ");
    EXPECT_TRUE(evento().contains(QString::fromUtf8("<xJust>Erro na Digitação da Nota Fiscal</xJust>").toUtf8()));
}

TEST_F(CancelamentoNativo, ANoteNotAuthorisedIsRefusedAndAnUnconfirmedDialogOnlyMarksItInProcessing) {
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :id", {{"id", kNota}});
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("Atenção! Somente é permitido cancelar uma nota fiscal "
                                                           "eletrônica na situação \"Autorizada\"!"));
    cancela();
    script->verify();
    EXPECT_EQ(nota("SITUACAO"), "D");
    // The refusal comes before any contact with the authority.
    EXPECT_TRUE(sefaz->requests().isEmpty());

    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :id", {{"id", kNota}});
    // Same call as in cancela but with the confirmation false. The note still moves to 'P', and
    // the request list, which spans both halves of the test, stays empty.
    f->dadosCancelamento("x", "D", 0, 0, 0, false);
    f->cancelarNFeComponente(QString(), kNota);
    EXPECT_EQ(nota("SITUACAO"), "P");
    EXPECT_TRUE(sefaz->requests().isEmpty());
}

TEST_F(CancelamentoNativo, TheSelectionCheckNamesWhatItRefuses) {
    // A note with a return occurrence is reported and left out.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 11631 WHERE SEQUENCIAL_NOTA_SAIDA = 15201");
    // The selection query depends on the list under key 1, so it is closed and opened again after
    // the list changes; otherwise it would still show the earlier notes.
    auto seleciona = [&](std::initializer_list<int> ids) {
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, id);
        f->Q_NFeSelecionada->Close();
        f->Q_NFeSelecionada->Open();
        return f->Q_NFeSelecionada;
    };
    // A refused selection is signalled by EAbort. Other exceptions are not caught and fail the
    // test.
    auto verifica = [&](TQuery* q) {
        try {
            f->verificaSelecaoCancelamento(q);
        } catch (const EAbort&) {
            return false;
        }
        return true;
    };
    // Two prompts from one cause: the only note selected is left out for its occurrence, and the
    // selection that remains is empty.
    expect()
        .expect(ui::Prompt::Information, QString::fromUtf8("Nota fiscal [00009520] \rcontem Ocorrencia de Devolução"))
        .expect(ui::Prompt::Warning, QString::fromUtf8("Atenção! Selecione uma nota para prosseguir! "));
    EXPECT_FALSE(verifica(seleciona({kNota})));
    script->verify();
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 15201");

    // An authorised note with one in typing: the second named, nothing cancelled.
    expect().expect(ui::Prompt::Warning,
                    QString::fromUtf8("Não é permitido o cancelamento da(s) nota(s) 7020 pois "
                                      "somente é permitido o cancelamento de notas fiscais Autorizadas! "));
    // The warning must name note 7020, the one with id 2602, and not the authorised one selected
    // with it.
    EXPECT_FALSE(verifica(seleciona({kNota, 2602})));
    script->verify();

    // A SCAN note is never cancelled from this console.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 3 WHERE ID_NOTA_FISCAL = :id", {{"id", kNota}});
    expect().expect(ui::Prompt::Warning,
                    QString::fromUtf8("Atenção! Para prosseguir altere o modo de emissão para SCAN"));
    EXPECT_FALSE(verifica(seleciona({kNota})));
    script->verify();
    // Each condition is undone before the next is tried, so that a refusal has a single possible
    // cause.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL = :id", {{"id", kNota}});

    // Both flags of the openers.
    f->estado.V_ValidaSigSifApuracaoFechamentoAbate = true;
    expect().expect(ui::Prompt::Warning, "Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF");
    EXPECT_FALSE(verifica(seleciona({kNota})));
    script->verify();
    f->estado.V_ValidaSigSifApuracaoFechamentoAbate = false;
    f->estado.V_ExistGuiaRecolhimento = true;
    expect().expect(ui::Prompt::Warning, "possui(em) Guia(s) de Recolhimento de ICMS vinculada(s)");
    EXPECT_FALSE(verifica(seleciona({kNota})));
    script->verify();
    f->estado.V_ExistGuiaRecolhimento = false;
    // With all the conditions lifted the same note passes, which shows that the refusals above
    // came from them.
    EXPECT_TRUE(verifica(seleciona({kNota})));
}

TEST_F(CancelamentoNativo, TheFacadeTakesTheDialogsAnswersAndCancelsTheTickedNote) {
    f->PageControl1->setActivePage(f->TabSheetNFe);
    f->TabSheetNFe->setTabVisible(true);
    // Narrows the grid to one note, so the facade has a single row to act on whatever else the
    // demo data holds.
    f->Q_NFe->SQL().setText(
        "SELECT ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO FROM KARVO_NFE.NOTA_FISCAL "
        "WHERE ID_NOTA_FISCAL = 15201");
    f->Q_NFe->Open();
    int mostrado = 0;
    EXPECT_TRUE(f->btnCancela->isEnabled());
    expect().expect(ui::Prompt::Question, "Deseja realmente Cancelar esta(s) NFe(s)?", mrNo);
    f->cancelarFacade();
    script->verify();
    // Answering No must stop before the dialog opens.
    EXPECT_EQ(mostrado, 0);
    EXPECT_EQ(nota("SITUACAO"), "A");

    expect()
        .expect(ui::Prompt::Question, "Deseja realmente Cancelar esta(s) NFe(s)?", mrYes)
        .expectModal<TF_eDocNFeCancelamento>([&](TF_eDocNFeCancelamento& d) {
            ++mostrado;
            // The dialog starts without text, so the justification found in the database
            // afterwards is the one typed here.
            EXPECT_TRUE(d.MemoJustificativaCancelamento->Text().isEmpty());
            d.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Cliente desistiu da compra"));
            // Leaving by this button confirms the dialog, as the confirmado flag checked below
            // shows.
            d.B_SairClick(nullptr);
        });
    f->cancelarFacade();
    script->verify();
    EXPECT_EQ(mostrado, 1);
    EXPECT_EQ(nota("SITUACAO"), "C");
    EXPECT_EQ(nota("JUSTIFICATIVA_CANCELAMENTO"), "Cliente desistiu da compra");
    // Not a shipment invoice: no reason asked, "N".
    EXPECT_EQ(nota("MOTIVO_CANCELAMENTO"), "N");
    EXPECT_TRUE(f->estadoCancelamento.confirmado);
    EXPECT_FALSE(f->GroupCancelamento->isHidden());
    EXPECT_EQ(f->dialogoCancelamento, nullptr) << "released";
}

TEST_F(CancelamentoNativo, EveryFailureOfTheNoteRunLeavesNoTraceOfTheDatabaseSide) {
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA"});
    // A new console for each run, so no state of a failed run reaches the next. The lambdas go
    // through the fixture's f and therefore use the console just opened.
    h.reset = [&] { reabreConsole(); };
    h.check = [&](const karvo_test::FaultRun& r) {
        // A failure may leave everything written or nothing, never a part.
        EXPECT_TRUE(r.whole || r.none) << r.error.toStdString();
        // The source note and the NF-e's stamp go together.
        EXPECT_EQ(saida() == "C", !nota("USUARIO_CANCELAMENTO").isEmpty());
        // Checked in one direction: a note in 'C' needs its source note cancelled. The opposite is
        // not asked for.
        if (nota("SITUACAO") == "C") {
            EXPECT_EQ(saida(), "C");
        }
    };
    h.run([&] {
        // The answers belong to the form, which the reset replaces, so they are given inside the
        // run.
        f->dadosCancelamento("Pedido cancelado pelo cliente", "D", 0, 0, 0, true);
        ui::Script caixas([](const QString&) {});  // the error box of a failed run, and none
        f->cancelarNFeComponente(QString(), kNota);
    });
}

TEST_F(CancelamentoNativo, TheCTeRunWithItsRefusalsOutcomesAndTheOutsideCategory) {
    // Accepted: the cancellation data, 'C' and the event answer as the XML.
    f->dadosCancelamento("Frete cancelado", "", 0, 0, 0, true);
    f->cancelarCTeComponente(124003);
    EXPECT_EQ(cte("SITUACAO", 124003), "C");
    EXPECT_EQ(cte("NUMERO_PROTOCOLO_CANCELAMENTO", 124003), "351260000900002");
    EXPECT_TRUE(cte("XML_CANCELAMENTO", 124003).contains("<retEventoCTe"));
    // Takes the request as sent, while XML_CANCELAMENTO above holds the authority's answer, the
    // retEventoCTe.
    const QByteArray msg = evento("CTeRecepcaoEventoV4");
    EXPECT_TRUE(dfe::verificaAssinatura(msg));
    EXPECT_TRUE(msg.contains("<dhEvento>2026-12-28T10:15:00")) << msg.toStdString();

    // Refused by the authority: the box, the reason in red, back in 'A'.
    exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'A', XML_CANCELAMENTO = NULL WHERE ID_CTE = 124003");
    sefaz->cStatEventoCTe(220);
    expect().expect(ui::Prompt::Error, QString::fromUtf8(kErroCTe));
    // Unlike the NF-e run, where a refusal returns normally, a refused CT-e event raises an
    // exception after the box.
    EXPECT_THROW(f->cancelarCTeComponente(124003), std::runtime_error);
    script->verify();
    EXPECT_EQ(cte("SITUACAO", 124003), "A");
    EXPECT_TRUE(log().contains(QString::fromUtf8("Rejeição: CT-e já possui evento de cancelamento")));

    // A received freight title refuses before anything changes.
    exec(
        "INSERT INTO KARVO_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (15201, 124003, 11611)");
    expect().expect(ui::Prompt::Warning, "existe titulo receber baixado");
    // This refusal is a warning and a normal return; the CT-e keeps its situation.
    f->cancelarCTeComponente(124003);
    script->verify();
    EXPECT_EQ(cte("SITUACAO", 124003), "A");

    // Issued outside the system: the database side only, no event.
    const qsizetype pedidos = sefaz->requests().size();
    f->cancelarCTeComponente(124006);
    EXPECT_EQ(sefaz->requests().size(), pedidos);
    EXPECT_FALSE(TDatabase::FindDatabase("Data_Base")->InTransaction());
}

TEST_F(CancelamentoNativo, AFailingCTeDatabaseSideClosesItsTransaction) {
    // Links a receivable title to the CT-e, so that the database side has work in TITULO_RECEBER,
    // the table given to the harness.
    exec(
        "INSERT INTO KARVO_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (15202, 124003, 11612)");
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_RECEBER"});
    h.reset = [&] { reabreConsole(); };
    h.check = [&](const karvo_test::FaultRun& r) { EXPECT_TRUE(r.whole || r.none) << r.error.toStdString(); };
    h.run([&] {
        f->dadosCancelamento("Frete cancelado", "", 0, 0, 0, true);
        ui::Script caixas([](const QString&) {});
        f->cancelarCTeComponente(124003);
    });
}

// The active tab decides what the button does: trips and MDF-e answer with a message, while NFS-e
// opens the voiding dialog.
TEST_F(CancelamentoNativo, TheVoidingButtonByTab) {
    EXPECT_TRUE(f->btnInutiliza->isEnabled());
    f->PageControl1->setActivePage(f->TabSheetViagem);
    expect().expect(ui::Prompt::Error, "Norma Técnica 2023.001");
    f->inutilizarFacade();
    script->verify();
    f->PageControl1->setActivePage(f->TabSheetMDFe);
    expect().expect(ui::Prompt::Warning, "Falta Desenvolver!");
    f->inutilizarFacade();
    script->verify();
    f->PageControl1->setActivePage(f->TabSheetNFSe);
    expect().expectModal<TF_Inutilizacao_eDoc>([](TF_Inutilizacao_eDoc& d) { d.ModalResult = mrCancel; });
    f->inutilizarFacade();
    script->verify();
    // The kind is static, so it can still be read after the dialog was cancelled and closed.
    EXPECT_NE(TF_Inutilizacao_eDoc::tipoInutilizacao(), 0) << "the NFS-e kind";
}

TEST_F(CancelamentoNativo, AResolvedCancellationWritesTheNoteItNamesNotTheOneLeftOpen) {
    // The cancellation query still on another note, from an earlier run.
    f->Q_cancelamento->Close();
    // Leaves the query open on note 2607 while the answer below names 15201. Code that wrote to
    // the open row would stamp the wrong note.
    f->Q_cancelamento->ParamByName("id_nota_fiscal")->setValue(2607);
    f->Q_cancelamento->Open();
    // The value is read before the answer is applied, since the demo note may already hold one;
    // what matters is that it does not change.
    const QString outra = nota("USUARIO_CANCELAMENTO", 2607);
    TRetornoManager r;
    r.id_documento = kNota;
    r.situacao = "C";
    r.protocoloCancelamento = "151260000900077";
    r.dataCancelamento = "28/12/2026 10:20:00";
    f->transmissaoNFe().aplicarRetornoNFe(r, false);
    EXPECT_EQ(nota("SITUACAO"), "C");
    EXPECT_EQ(nota("PROTOCOLO_CANCELAMENTO"), "151260000900077");
    EXPECT_EQ(saida(), "C") << "the database side of the note it names";
    EXPECT_EQ(nota("USUARIO_CANCELAMENTO", 2607), outra);
    EXPECT_EQ(nota("SITUACAO", 2607), "A");
}

TEST_F(CancelamentoNativo, ObservationsOpenOnNotesInTypingOrWithACancelledOne) {
    const struct {
        std::initializer_list<int> notas;
        const char* recusa;  // empty: passes
    } casos[] = {
        {{2602}, ""},
        {{kNota}, "Somente é permitido alterar observações de notas fiscais em digitaçao!"},
        {{}, "Selecione uma nota para prosseguir!"},
    };
    for (const auto& c : casos) {
        LimpaClausulaIn(1);
        for (int id : c.notas) InsereClausulaIn(1, id);
        f->Q_NFeSelecionada->Close();
        f->Q_NFeSelecionada->Open();
        if (*c.recusa) expect().expect(ui::Prompt::Warning, QString::fromUtf8(c.recusa));
        // An empty message means the selection passes, so the expected result is true exactly when
        // recusa is empty.
        EXPECT_EQ(f->verificaSelecaoObservacoes(f->Q_NFeSelecionada), !*c.recusa) << c.recusa;
        script->verify();
    }
    // A cancelled note among authorised ones passes.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 2607");
    LimpaClausulaIn(1);
    InsereClausulaIn(1, kNota);
    InsereClausulaIn(1, 2607);
    f->Q_NFeSelecionada->Close();
    f->Q_NFeSelecionada->Open();
    EXPECT_TRUE(f->verificaSelecaoObservacoes(f->Q_NFeSelecionada));
    EXPECT_TRUE(f->btnObservacoesRomaneio->isEnabled());
    EXPECT_TRUE(f->btnObservacoesCompraGado->isEnabled());
    // The editor edits the note's observations, read-only only when cancelled.
    f->reabreObservacoes("id_nota_fiscal", 2602);
    // The loop reads TIPO from this query and needs a row.
    ASSERT_FALSE(f->Q_Observacoes->IsEmpty());
    // The situation is passed as an argument and note 2602 is not changed in the database, so
    // read-only has to follow the argument.
    for (const char* situacao : {"D", "C"}) {
        bool editor = false;
        expect().expectModal<TF_eDocObservacao>([&](TF_eDocObservacao& d) {
            editor = true;
            EXPECT_EQ(d.DBMemo1->isReadOnly(), QString(situacao) == "C") << situacao;
            d.B_Sair->click();
        });
        f->mostraEditorObservacoes(situacao, f->Q_Observacoes->FieldByName("TIPO")->AsString());
        EXPECT_TRUE(editor) << situacao;
    }
}

}  // namespace
