// The component console's MDF-e tab against the fake authority, on company
// 1's manifests 10 and 12: the send in the grid's order, one request each,
// with the authorised ones mailed; contingency; failures that end the run;
// the resolve, cancellation and closing events; the mode change.
#include "edoc/consoles/shared/aba_mdfe.h"
#include "edoc/consoles/component/cancelamento_nativo.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/dialogs/observacao.h"
#include "edoc/mdfe/component/componente_mdfe.h"
#include "edoc/mdfe/component/transporte_mdfe.h"
#include "edoc/prints/shared/folha_auxiliar.h"

#include "framework/routines/clausula_in.h"
#include "tests/fakes/sefaz_falsa.h"
#include "tests/fakes/smtp_server.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/shell_recorder.h"
#include "tests/support/texto_pdf.h"

#include <data/data.h>
#include <dfe/componentes.h>
#include <hostdb/clock.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTextCursor>

namespace {

// Drives the console form end to end with local fakes in place of the authority and the mail
// server. The fixture points the configuration folder and company 1's SMTP port at those fakes,
// and the helper naAba opens the modal tab, sets the ticks, runs the test's body inside the modal
// loop and closes the form. Answers of the fake authority and expected prompts must be set before
// the action that uses them, because the action runs to its end within the call. Results are then
// read from three sides: the log on the form, the rows in the database, and what the fakes
// received.
constexpr int k10 = 194010, k12 = 194012;
using Roteiro = fakes::SefazFalsa::Roteiro;

class ConsoleMDFeComponente : public karvo_test::DemoTest {
protected:
    // The clock is held still because the preview test expects the date in the name of the file it
    // opens.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 28), QTime(9, 30))};
    void SetUp() override {
        DemoTest::SetUp();
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        // The ini is what ties the console to this particular fake, so a test that makes another
        // SefazFalsa has to write it again.
        sefaz->escreveIni(dir.file("mdfeConfig.ini"), "MT",
                          {"MDFeStatusServico", "MDFeRecepcaoSinc", "MDFeConsulta", "MDFeRecepcaoEvento"}, 1500);
        edoc::definePastaConfiguracao(dir.path());
        // The port is known only once the fake server exists; smtp is a member, so it is already
        // built when SetUp runs. Only company 1 is changed, the one naAba opens the console for.
        exec("UPDATE KARVO_NFE.PARAMETROS SET PORTA_SMTP = :p WHERE CODIGO_EMPRESA = 1", {{"p", smtp.port()}});
        QDir().mkpath(dir.file("tmp"));
    }
    void TearDown() override {
        // The console goes first, while the configuration and the fake authority it was opened
        // against still exist. Left to the members' destructors, it would outlive the base
        // TearDown.
        console.reset();
        edoc::definePastaConfiguracao({});
        edoc::limparParametrosEdoc();
        sefaz.reset();
        DemoTest::TearDown();
    }
    // Reads the key stored at the moment of the call, so a call before a send and one after it are
    // two separate reads.
    QString chave(int id) {
        return scalar("SELECT CHAVE_ACESSO FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i", {{"i", id}}).toString();
    }
    QString situacao(int id) {
        return scalar("SELECT SITUACAO_MDFE FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i", {{"i", id}}).toString();
    }
    // The tab on manifests 10 and 12, the ticked ones `marcados`, with the
    // grid sorted by number downwards (12 above 10) when `invertido`.
    void naAba(std::initializer_list<int> marcados, bool invertido,
               const std::function<void(TF_eDoc_Nativo&)>& corpo) {
        // On a second call within one test the new console is built before the assignment destroys
        // the previous one.
        console = edoc::obterGerenciadorEdoc(1);
        // A failed ASSERT returns from naAba only, and the calling test goes on with its next
        // line.
        ASSERT_TRUE(F_eDoc_Nativo);
        // List 16 is emptied first so that repeated calls in one test do not pile up keys. Both
        // manifests are put in whatever `marcados` says: the ticks choose what is acted on, not
        // what is listed.
        LimpaClausulaIn(16);
        InsereClausulaIn(16, double(k10));
        InsereClausulaIn(16, double(k12));
        // Proves that the handler ran, since the checks inside a body that was never called could
        // not fail.
        bool mostrado = false;
        // Only registers the handler; it runs later, inside gerenciarMDFe. The captured locals and
        // `corpo` last until then because that call is made before naAba returns.
        expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
            mostrado = true;
            f.spdMDFe->DiretorioXmlDestinatario = dir.file("xml");
            f.pastaTemporariaEmail = dir.file("tmp");
            // The user's order on the screen: 12 dragged above 10.
            if (invertido) f.abaMDFe_->cxGridDBTVMDFe->Control()->table()->verticalHeader()->moveSection(1, 0);
            TQuery* q = f.Q_MDFe;
            for (q->First(); !q->Eof(); q->Next()) {
                q->Edit();
                const int id = q->FieldByName("ID_MDFE")->AsInteger();
                // Writes 0 as well as 1, so ticks the form set on opening do not count. With
                // `marcados` = {194012}, row 194010 gets 0 and row 194012 gets 1; an empty list
                // unticks both.
                q->FieldByName("SEL")->setValue(std::find(marcados.begin(), marcados.end(), id) != marcados.end() ? 1 : 0);
                q->Post();
            }
            corpo(f);
            // Ends the modal loop. An ASSERT that fails inside `corpo` leaves only that lambda, so
            // this line is still reached and the form closes.
            f.ModalResult = mrCancel;
        });
        F_eDoc_Nativo->gerenciarMDFe();
        script->verify();
        EXPECT_TRUE(mostrado);
    }
    static QStringList log(TF_eDoc_Nativo& f) { return f.RichProgresso->Lines(); }

    // Lives as long as the fixture object, so deliveries add up over every naAba call of one test
    // and start empty in the next test.
    fakes::SmtpServer smtp{fakes::SmtpServer::Mode::Plain};
    std::unique_ptr<fakes::SefazFalsa> sefaz;
    std::unique_ptr<IImplementsEdoc> console;
};

TEST_F(ConsoleMDFeComponente, TheTickedManifestsGoInTheGridsOrderEachInItsOwnRequestAndAreMailed) {
    naAba({k10, k12}, true, [&](TF_eDoc_Nativo& f) {
        for (TBitBtn* b : {f.btnEnvia, f.btnResolve, f.btnCancela, f.btnEncerra, f.btnReenvia, f.btnPreview})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        f.enviarFacade();
        const QStringList l = log(f);
        // filter matches part of a line. One opening line against two additions and two sends
        // shows a single run with one request for each manifest.
        EXPECT_EQ(l.filter("Montando lote de envio MDFe...").size(), 1) << l.join('\n').toStdString();
        EXPECT_EQ(l.filter(" adicionado ao lote.").size(), 2);
        EXPECT_EQ(l.filter("Enviando Lote...aguardando retorno da SEFAZ").size(), 2);
        // The dataset lists 10 first, so 12 can lead here only if the send follows the rows as
        // dragged on the grid.
        EXPECT_LT(l.indexOf("MDFe 12 adicionado ao lote."), l.indexOf("MDFe 10 adicionado ao lote."));
        // contains needs the whole line to match. The result line pads the number to nine digits,
        // 12 becoming 000000012, while the batch line writes it plain.
        EXPECT_TRUE(l.contains("MDFe: 000000012 : Resultado: 100  Autorizado o uso do MDF-e")) << l.join('\n').toStdString();
        // No log lines for the silent mail after the authorisation.
        EXPECT_TRUE(l.filter("Enviando email").isEmpty());
    });
    // The same order seen from the authority's side. The outer parentheses are needed because the
    // macro would split its arguments at the comma inside the braces.
    EXPECT_EQ(sefaz->mdfesRecebidos(), (QStringList{chave(k12), chave(k10)}));
    EXPECT_EQ(situacao(k10), "A");
    EXPECT_EQ(situacao(k12), "A");
    // The stored XML is the authorised file the component left.
    const QString xml = scalar("SELECT ARQUIVO_MDFE FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i", {{"i", k12}}).toString();
    EXPECT_TRUE(xml.contains("<mdfeProc")) << xml.left(80).toStdString();
    EXPECT_TRUE(xml.contains("<chMDFe>" + chave(k12) + "</chMDFe>"));
    EXPECT_FALSE(scalar("SELECT NUMERO_PROTOCOLO FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i", {{"i", k12}}).isNull());
    // Each authorised one mailed to its recipients with the XML and the DAMDFE of its key.
    const auto envios = smtp.deliveries();
    ASSERT_EQ(envios.size(), 2);
    for (int id : {k10, k12}) {
        const QString c = chave(id);
        // The mail is found by the attachment named after the key, so the order in which the two
        // mails arrived does not matter.
        const auto m = std::find_if(envios.begin(), envios.end(),
                                    [&](const fakes::SmtpDelivery& d) { return !d.attachment(c + ".pdf").isEmpty(); });
        // Must stop the test here, as the lines below dereference `m`.
        ASSERT_NE(m, envios.end()) << id;
        EXPECT_EQ(m->to, QStringList{"fretes@valeverde.example"});
        // simplified folds the line breaks and runs of spaces of the extracted text, so the key is
        // found in its printed groups even if it wraps.
        EXPECT_TRUE(karvo_test::textoPdf(m->attachment(c + ".pdf")).simplified().contains(edoc::auxiliar::chaveAgrupada(c))) << id;
        EXPECT_TRUE(m->attachment(c + ".xml").contains("mdfeProc")) << id;
    }
}

TEST_F(ConsoleMDFeComponente, AManifestTheComponentRefusesBeforeSigningStaysInTypingAndNothingIsSent) {
    // A driver without CPF: no default exists for it.
    exec("UPDATE KARVO_FIS.MDFE_MOTORISTA SET CPF = NULL WHERE ID_MDFE = :i", {{"i", k12}});
    naAba({k12}, false, [&](TF_eDoc_Nativo& f) {
        f.enviarFacade();
        // The log is joined into one string so that the message also matches as part of a longer
        // line.
        EXPECT_TRUE(log(f).join('|').contains("MDFe 12: o campo CPF_rodo_14 (CPF) é obrigatório e não tem valor"))
            << log(f).join('\n').toStdString();
    });
    EXPECT_TRUE(sefaz->mdfesRecebidos().isEmpty());
    // Refused before any request, the manifest keeps D; a send that had reached the authority and
    // failed would leave P, as the failure test shows.
    EXPECT_EQ(situacao(k12), "D");
}

TEST_F(ConsoleMDFeComponente, ARegisteredAnswerInContingencyStaysInProcessing) {
    sefaz->cStatMDFe(chave(k12), 999);
    naAba({k12}, false, [&](TF_eDoc_Nativo& f) {
        // Index 1 is the contingency entry, the one the mode-change test below maps to
        // moContingencia.
        f.comboModo->setCurrentIndex(1);
        // The list is filled by hand with one reason, so that index 0 exists whatever the form
        // loaded.
        f.ComboBoxMotivoContingencia->setItems({"Sistema da SEFAZ indisponível no momento"});
        f.ComboBoxMotivoContingencia->setItemIndex(0);
        f.enviarFacade();
        EXPECT_TRUE(log(f).contains("MDFe: 000000012 : Resultado: MDFe emitido em Contingência")) << log(f).join('\n').toStdString();
    });
    // Issued in contingency is not yet authorised: the row waits in P with emission form 2, and no
    // mail goes out.
    EXPECT_EQ(situacao(k12), "P");
    EXPECT_EQ(scalar("SELECT FORMA_EMISSAO FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i", {{"i", k12}}).toInt(), 2);
    EXPECT_TRUE(smtp.deliveries().isEmpty());
}

TEST_F(ConsoleMDFeComponente, AFailingAnswerEndsTheRunWithTheManifestInProcessing) {
    struct Caso {
        const char* nome;
        std::function<void(fakes::SefazFalsa&)> prepara;
    };
    const Caso casos[] = {
        {"malformed", [](fakes::SefazFalsa& s) { s.roteiro("MDFeRecepcaoSinc", Roteiro::Malformado); }},
        {"empty", [](fakes::SefazFalsa& s) { s.roteiro("MDFeRecepcaoSinc", Roteiro::Vazio); }},
        {"server fault", [](fakes::SefazFalsa& s) { s.roteiro("MDFeRecepcaoSinc", Roteiro::Falha500); }},
        {"slow", [](fakes::SefazFalsa& s) { s.roteiro("MDFeRecepcaoSinc", Roteiro::Lento, 4000); }},
        {"refused", [](fakes::SefazFalsa& s) { s.fecha(); }},
    };
    for (const Caso& c : casos) {
        // Each case leaves 12 in P, so both rows go back to D before the next one.
        exec("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'D' WHERE ID_MDFE IN (194010, 194012)");
        // A fresh fake for each case drops the script of the one before, and after "refused" the
        // old one is closed for good.
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        sefaz->escreveIni(dir.file("mdfeConfig.ini"), "MT", {"MDFeStatusServico", "MDFeRecepcaoSinc"}, 1500);
        // Runs after the ini is written, so in the "refused" case the console still looks for a
        // server that has stopped listening.
        c.prepara(*sefaz);
        naAba({k10, k12}, true, [&](TF_eDoc_Nativo& f) {
            f.enviarFacade();
            const QStringList l = log(f);
            ASSERT_FALSE(l.isEmpty()) << c.nome;
            // With the grid inverted 12 goes first. Its failure ends the run, so 10 is never added
            // to a batch and the count stays at one instead of two.
            EXPECT_EQ(l.filter(" adicionado ao lote.").size(), 1) << c.nome;
            EXPECT_TRUE(f.RichProgresso->toHtml().contains("color:#ff0000")) << c.nome;
        });
        // The state tells how far each one got: 12 was sent without a usable answer and needs a
        // resolve, while 10 was not touched and can simply be sent.
        EXPECT_EQ(situacao(k12), "P") << c.nome;
        EXPECT_EQ(situacao(k10), "D") << c.nome;
        // Without this the next turn would destroy the fake authority while this turn's console
        // was still alive.
        console.reset();
    }
    EXPECT_TRUE(smtp.deliveries().isEmpty());
}

TEST_F(ConsoleMDFeComponente, ResolveCancelAndCloseFollowTheAuthority) {
    // Real sends rather than an UPDATE, so that the events below work on manifests the fake
    // authority knows, with their protocols stored.
    naAba({k10, k12}, false, [&](TF_eDoc_Nativo& f) { f.enviarFacade(); });
    ASSERT_EQ(situacao(k12), "A");
    // A resolve of one left in processing that the authority authorised.
    exec("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = :i", {{"i", k10}});
    naAba({k10}, false, [&](TF_eDoc_Nativo& f) {
        f.resolverPorAba();
        EXPECT_TRUE(log(f).filter("Resolvendo MDFe").isEmpty()) << log(f).join('\n').toStdString();
    });
    EXPECT_EQ(situacao(k10), "A");
    // A refused cancellation writes nothing; a registered one writes its date.
    sefaz->cStatEventoMDFe(580);
    naAba({k12}, false, [&](TF_eDoc_Nativo& f) {
        f.estadoCancelamento.confirmado = true;
        f.estadoCancelamento.justificativa = "Viagem desmarcada pelo cliente";
        // A refusal reaches the caller as an exception. The method is called directly, without the
        // button's question and dialog.
        EXPECT_THROW(f.transporteMDFe().cancelarMDFe(k12, true, f.estadoCancelamento.justificativa),
                     std::exception);
    });
    // The refused cancellation still moves the row from A to P, but leaves its date null.
    EXPECT_EQ(situacao(k12), "P");
    EXPECT_TRUE(scalar("SELECT DATA_CANCELAMENTO FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i", {{"i", k12}}).isNull());
    // Puts the row back to authorised so that the second cancellation starts where the first one
    // did.
    exec("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = :i", {{"i", k12}});
    sefaz->cStatEventoMDFe(135);
    naAba({k12}, false, [&](TF_eDoc_Nativo& f) {
        f.transporteMDFe().cancelarMDFe(k12, true, "Viagem desmarcada pelo cliente");
    });
    EXPECT_EQ(situacao(k12), "C");
    // Date and protocol are compared as one string. The time is 10:25 while the clock is fixed at
    // 09:30, so storing the console's own time would fail here.
    EXPECT_EQ(scalar("SELECT TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') || '|' || NUMERO_PROTOCOLO_CANCELAMENTO "
                     "FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i",
                     {{"i", k12}})
                  .toString(),
              "28/12/2026 10:25:00|952260000900003");
    // Through "Cancela": the question, the dialog's justification, the event.
    naAba({k10}, false, [&](TF_eDoc_Nativo& f) {
        // Both steps are queued before the click, in the order they appear: the question first,
        // then the justification dialog.
        expect()
            .expect(ui::Prompt::Question, "Deseja realmente Cancelar esta(s) MDFe(s)?", mrYes)
            .expectModal<TF_eDocNFeCancelamento>([&](TF_eDocNFeCancelamento& d) {
                d.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Carga transferida para outro veiculo"));
                // Leaving through this handler accepts the text; the check on
                // JUSTIFICATIVA_CANCELAMENTO below finds it in the row.
                d.B_SairClick(nullptr);
            });
        f.btnCancela->Click();
    });
    EXPECT_EQ(situacao(k10), "C");
    EXPECT_EQ(scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i", {{"i", k10}}).toString(),
              "Carga transferida para outro veiculo");
    // The same manifest is used again, so its cancelled state is overwritten before the closing.
    exec("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = :i", {{"i", k10}});
    // Closing it then through its event and the query that follows.
    sefaz->consultaMDFe(chave(k10), 132);
    naAba({k10}, false, [&](TF_eDoc_Nativo& f) {
        expect().expect(ui::Prompt::Question, "Deseja realmente Encerrar esta(s) MDFe(s)?", mrYes);
        f.btnEncerra->click();
    });
    EXPECT_EQ(situacao(k10), "E");
}

TEST_F(ConsoleMDFeComponente, ThePreviewOpensOneMergedPdfOfThePrintableOnes) {
    // Only 12 is sent, so 10 stays in typing and serves as the one that cannot be printed.
    naAba({k12}, false, [&](TF_eDoc_Nativo& f) { f.enviarFacade(); });
    ASSERT_EQ(situacao(k12), "A");
    QStringList shell;
    // The recorder writes into the local `shell`, so the former service has to be put back before
    // this test ends.
    auto anterior = routines::setShellService(std::make_unique<karvo_test::ShellRecorder>(shell));
    naAba({k10, k12}, false, [&](TF_eDoc_Nativo& f) {
        expect().expect(ui::Prompt::Warning, "Os Documentos 10 não serão impressos pois não se encontram Autorizados");
        f.btnPreview->Click();
    });
    // Restored before the first ASSERT below, whose early return would otherwise leave a recorder
    // pointing at a destroyed list.
    routines::setShellService(std::move(anterior));
    ASSERT_EQ(shell.size(), 1);
    // Drops the five characters the recorder puts before the path; the print test cuts six, for
    // "print ".
    QFile pdf(shell.first().mid(5));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << shell.first().toStdString();
    // 28122026 is the fixed clock's 28 December 2026.
    EXPECT_TRUE(QFileInfo(pdf.fileName()).fileName().startsWith("MDFe28122026"));
    EXPECT_TRUE(karvo_test::textoPdf(pdf.readAll()).simplified().contains(edoc::auxiliar::chaveAgrupada(chave(k12))));
}

TEST_F(ConsoleMDFeComponente, ThePrintSendsTheDamdfeOfEachPrintableOneToTheDefaultPrinter) {
    naAba({k12}, false, [&](TF_eDoc_Nativo& f) { f.enviarFacade(); });
    ASSERT_EQ(situacao(k12), "A");
    QStringList shell;
    auto anterior = routines::setShellService(std::make_unique<karvo_test::ShellRecorder>(shell));
    naAba({}, false, [&](TF_eDoc_Nativo& f) {
        EXPECT_TRUE(f.btnImprime->isEnabled());
        expect().expect(ui::Prompt::Warning, "Nenhum Documento Selecionado para ser Impresso!");
        f.btnImprime->Click();
    });
    naAba({k10}, false, [&](TF_eDoc_Nativo& f) {
        expect().expect(ui::Prompt::Warning, "Os Documentos 10 não serão impressos pois não se encontram Autorizados, "
                                             "Cancelados ou Denegados!");
        f.btnImprime->Click();
    });
    // Checked between the runs: neither the empty selection nor the one with only an unprintable
    // manifest may reach the shell.
    EXPECT_TRUE(shell.isEmpty()) << shell.join('\n').toStdString();
    naAba({k10, k12}, false, [&](TF_eDoc_Nativo& f) {
        // A mixed selection is not refused as a whole: 12 is printed, and the warning names 10 and
        // adds a second sentence about the others.
        expect().expect(ui::Prompt::Warning, "Os Documentos 10 não serão impressos pois não se encontram Autorizados, "
                                             "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!");
        f.btnImprime->Click();
    });
    naAba({k12}, false, [&](TF_eDoc_Nativo& f) {
        expect().expect(ui::Prompt::Information, "Documentos impressos na impressora padrão!");
        f.btnImprime->Click();
    });
    routines::setShellService(std::move(anterior));
    // One command from the mixed run and one from the run with 12 alone, so both files must carry
    // 12's key.
    ASSERT_EQ(shell.size(), 2) << shell.join('\n').toStdString();
    for (const QString& s : shell) {
        ASSERT_TRUE(s.startsWith("print ")) << s.toStdString();
        QFile pdf(s.mid(6));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << s.toStdString();
        EXPECT_TRUE(karvo_test::textoPdf(pdf.readAll()).simplified().contains(edoc::auxiliar::chaveAgrupada(chave(k12))));
    }
}

TEST_F(ConsoleMDFeComponente, ObservationsEditTheManifestInTypingAndTheDriverButtonIsHidden) {
    // Set by SQL, as only the state matters here; nothing is sent in this test.
    exec("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = :i", {{"i", k12}});
    naAba({k10, k12}, false, [&](TF_eDoc_Nativo& f) {
        EXPECT_FALSE(f.abaMDFe_->btnInserirCondutor->isVisibleTo(&f));
        EXPECT_TRUE(f.abaMDFe_->btnObservacaoMDFe->isEnabled());
        // One ticked manifest outside typing is enough to refuse the edit, though 10 is still in
        // D.
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Somente é permitido alterar observações de MDFe em digitaçao!"));
        f.abaMDFe_->btnObservacaoMDFe->Click();
    });
    naAba({}, false, [&](TF_eDoc_Nativo& f) {
        expect().expect(ui::Prompt::Warning, "Selecione um mdfe para prosseguir!");
        f.abaMDFe_->btnObservacaoMDFe->Click();
    });
    naAba({k10}, false, [&](TF_eDoc_Nativo& f) {
        bool editor = false;
        expect().expectModal<TF_eDocObservacao>([&](TF_eDocObservacao& d) {
            editor = true;
            EXPECT_FALSE(d.DBMemo1->isReadOnly());
            QTextCursor texto = d.DBMemo1->textCursor();
            // Selecting the whole document makes insertText replace the old observation; at a bare
            // cursor it would be added to it, and the equality below would fail.
            texto.select(QTextCursor::Document);
            texto.insertText("Carga refrigerada: manter a -18 C");
            d.B_Grava->click();
        });
        f.abaMDFe_->btnObservacaoMDFe->Click();
        EXPECT_TRUE(editor);
    });
    EXPECT_EQ(scalar("SELECT INFORMACAO_COMPLEMENTAR FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i", {{"i", k10}}).toString(),
              "Carga refrigerada: manter a -18 C");
    // NVL turns an empty observation into '-', so the comparison is made against real text. The
    // edit must have reached only the ticked manifest.
    EXPECT_NE(scalar("SELECT NVL(INFORMACAO_COMPLEMENTAR, '-') FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i", {{"i", k12}}).toString(),
              "Carga refrigerada: manter a -18 C");
}

TEST_F(ConsoleMDFeComponente, TheModeChangeTellsItsNameAndShowsTheReasonBox) {
    naAba({}, false, [&](TF_eDoc_Nativo& f) {
        f.comboModo->setCurrentIndex(1);
        // Expected after the index is set and before the call, so the message belongs to
        // alterarModoPorAba and not to the change of the combo.
        expect().expect(ui::Prompt::Information,
                        QString::fromUtf8("Modo de Emissão alterado com sucesso para Contingência CONTINGENCIA\r"
                                          "Informe o Motivo da Contingência."));
        f.alterarModoPorAba();
        EXPECT_EQ(f.spdMDFe->ModoOperacao, dfe::moContingencia);
        // isVisibleTo asks whether the box would show if the form did, so the answer does not
        // depend on the form being on screen.
        EXPECT_TRUE(f.GroupBoxMotivoContingencia->isVisibleTo(&f));
        f.comboModo->setCurrentIndex(0);
        // Back to normal, the message has no second line, as there is no reason to ask for.
        expect().expect(ui::Prompt::Information, QString::fromUtf8("Modo de Emissão alterado com sucesso para Normal"));
        f.alterarModoPorAba();
        EXPECT_EQ(f.spdMDFe->ModoOperacao, dfe::moNormal);
    });
}

}  // namespace
