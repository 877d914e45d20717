// The manager console's prints as the user runs them on company 2's shipment
// 1541 (notes 15401 of 27 items and 15402 authorised, 15403 typed) against
// the fake manager: the merged preview, the conference of the typed note,
// the manager's refusals, the printer preference, the delivery receipts and
// the stub list.
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/dialogs/impressao_comprovantes.h"
#include "edoc/consoles/manager/edoc.h"
#include "edoc/prints/receipts/comprovantes.h"
#include "framework/routines/clausula_in.h"

#include "tests/edoc/consoles/manager/console_manager_test.h"
#include "tests/support/fault_harness.h"
#include "tests/support/shell_recorder.h"
#include "tests/support/texto_pdf.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <report/document.h>
#include <report/page.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// The keys of the two authorised notes. They are looked for in the text of the opened PDF and of
// the stub list, where finding both proves that both notes are in the same document.
const QString kChave15401 = "51261244555666000181550010000154011000154017";
const QString kChave15402 = "51261244555666000181550010000154021000154022";

// Runs a print on the shown console and records what would leave it. Files opened through the
// shell go to shell, reports go to relatorios as plain text, and requests are kept by the test
// manager. Both lists grow over all the openings of one test, so a test that repeats a print must
// clear them or count the total. The tests enter through noRomaneio for shipment 1541 or naConsole
// for other openings.
class ConsoleImpressaoManager : public karvo_test::ConsoleManagerTest {
protected:
    // The clock stands still because the time becomes part of the file name: 28/12/2026 09:30:00
    // gives Danfe28122026093000.pdf.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 28), QTime(9, 30))};
    void SetUp() override {
        ConsoleManagerTest::SetUp();
        // The recorder writes into shell, a member of this fixture, and the service it replaces is
        // kept for TearDown.
        anterior = routines::setShellService(std::make_unique<karvo_test::ShellRecorder>(shell));
        manager.emOperacao();
        manager.impressoes();
        exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 2", {{"p", manager.baseUrl().port()}});
    }
    void TearDown() override {
        // The form goes first, while the recorder is still in place. The earlier service is then
        // put back before the fixture and its list disappear, as the recorder would otherwise
        // write to a list that no longer exists.
        form.reset();
        routines::setShellService(std::move(anterior));
        ConsoleManagerTest::TearDown();
    }
    // Shipment 1541 with its three notes ticked; `passo` runs on the shown
    // console, which then closes as its modal loop closes it.
    using Avisos = QList<std::pair<ui::Prompt, QString>>;
    void noRomaneio(const std::function<void(TF_eDoc&)>& passo, const Avisos& avisos = {},
                    const std::function<void()>& depois = {}) {
        // The shipment is entered again at every opening, so a test may open the console several
        // times without caring what the last one left under key 14.
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 1541);
        naConsole([this] { console().gerenciarRomaneio(); }, passo, avisos, depois);
    }
    // One full opening of the console. The expectations are queued first: the form itself, then
    // avisos in their order, then whatever depois adds. Only then does abre open the form, and
    // passo runs inside its modal loop. The script is verified at the end, so a prompt that did
    // not appear fails the test.
    void naConsole(const std::function<void()>& abre, const std::function<void(TF_eDoc&)>& passo,
                   const Avisos& avisos = {}, const std::function<void()>& depois = {}) {
        // A new form for every opening makes the console load its data and preferences again,
        // which is what the tests that open it twice want to see.
        form.reset();
        script.reset();
        // The assertions of a step live inside the callback. If the form never opened they would
        // not run and the test could pass, so the flag is checked after the opening.
        bool mostrado = false;
        expect().expectModal<TF_eDoc>([&](TF_eDoc& f) {
            mostrado = true;
            // Takes the report's layout where the console would show or print it. The texts of a
            // page are joined with '|', so a search such as "|Itens|27|" matches whole
            // neighbouring elements and not parts of them.
            f.mostrarRelatorio = [this](report::Document& d, bool tela) {
                const report::Layout l = d.layOut();
                QStringList paginas;
                for (const auto& p : l.pages) paginas << p.texts().join('|');
                relatorios << Relatorio{d.title, tela, paginas};
            };
            // Every opening starts with all rows of the note grid ticked, so a step that wants
            // fewer has to untick them.
            f.b_SelecionarTodos->Click();
            passo(f);
            // Checked after every step, including those whose print was refused, since a failure
            // must not leave the console disabled.
            EXPECT_TRUE(f.btnPreview->isEnabled()) << "the buttons come back";
            // Called here as part of closing; the preference tests rely on the row being written
            // by then.
            EXPECT_TRUE(f.CloseQuery());
            f.ModalResult = mrCancel;
        });
        for (const auto& [k, t] : avisos) expect().expect(k, t);
        // For expectations that a prompt and a text cannot describe, such as a second form with
        // its own answers. They are queued after avisos.
        if (depois) depois();
        abre();
        script->verify();
        EXPECT_TRUE(mostrado);
    }
    QString textoDe(const QString& linha) {
        // A recorded entry is the verb, a blank and the path. Everything after the first blank is
        // taken, so a path with blanks stays whole. A file that cannot be read gives an empty
        // text, on which the searches fail.
        QFile f(linha.section(' ', 1));
        return f.open(QIODevice::ReadOnly) ? karvo_test::textoPdf(f.readAll()) : QString();
    }
    QStringList linhasVermelhas(TF_eDoc& f) {
        QStringList r;
        for (QTextBlock b = f.RichProgresso->document()->begin(); b.isValid(); b = b.next()) {
            QTextCursor c(b);
            // At the end of a block the cursor reports the format of the last character, so a line
            // counts as red by how it ends. An empty line has nothing to colour but is judged in
            // the same way.
            c.movePosition(QTextCursor::EndOfBlock);
            if (c.charFormat().foreground().color() == QColor(clRed)) r << b.text();
        }
        return r;
    }
    // What is kept of one report: its title, the flag that tells screen from printer, and the text
    // of each page.
    struct Relatorio {
        QString titulo;
        bool tela;
        QStringList paginas;
    };
    QList<Relatorio> relatorios;
    QStringList shell;
    std::unique_ptr<routines::ShellService> anterior;
};

TEST_F(ConsoleImpressaoManager, PreviewMergesTheAuthorisedNotesAndShowsTheTypedOneForConference) {
    noRomaneio([](TF_eDoc& f) { f.btnPreview->Click(); });
    // One entry for two authorised notes, so the downloads were merged before opening. The two
    // downloads are confirmed by the manager's own counter below.
    ASSERT_EQ(shell.size(), 1) << shell.join('|').toStdString();
    EXPECT_TRUE(shell[0].startsWith("open ") && shell[0].endsWith("/Danfe28122026093000.pdf")) << shell[0].toStdString();
    const QString t = textoDe(shell[0]);
    EXPECT_TRUE(t.contains(kChave15401) && t.contains(kChave15402)) << t.toStdString();
    EXPECT_EQ(manager.pdfsBaixados, 2);
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios[0].tela);
    ASSERT_EQ(relatorios[0].paginas.size(), 1) << "the typed note only";
    // The words of the heading are separate elements of the page, which is why they appear with
    // '|' between them.
    for (const char* s : {"|Documento|para|Conferência|", "15403"})
        EXPECT_TRUE(relatorios[0].paginas[0].contains(QString::fromUtf8(s))) << s;
}

// Each download the console must refuse leaves that note out in red; nothing is opened.
TEST_F(ConsoleImpressaoManager, TheCommitmentTermPrintsTheShipmentsOfTheTickedNotes) {
    // A marker row for the whole test. While it is still under key 1 the console has not rewritten
    // that key; once it is gone, the key was emptied and filled again.
    exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 424242)");
    noRomaneio([&](TF_eDoc& f) {
        // isVisibleTo asks whether the button would show if the form did, so the answer does not
        // depend on the form being on screen.
        EXPECT_TRUE(f.btnTermoCompromisso->isVisibleTo(&f));
        EXPECT_TRUE(f.btnTermoCompromisso->isEnabled());
        f.btnTermoCompromisso->click();
    },
               {{ui::Prompt::Warning, QString::fromUtf8("É necessário parametrizar o documento referente ao Termo de "
                                                        "Compromisso nos Parâmetros Comerciais aba Faturamento. Verifique!")}});
    // Without a configured document the command stops at the warning, before it touches key 1.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 424242"), 1);
    // A model: the ticked notes go to key 1 and the print form is asked for it.
    exec("UPDATE KARVO_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = 999999 WHERE CODIGO_EMPRESA = 2");
    // The document id is now set but matches no document, so this run gets past the parameter
    // check and fails later, in the print form. By then the ticked notes must be under key 1.
    noRomaneio([&](TF_eDoc& f) { f.btnTermoCompromisso->click(); },
               {{ui::Prompt::Warning, QString::fromUtf8("Atenção! Documento não localizado. Por favor verifique.")}});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 424242"), 0);
    // Comparing with the shipment's own count shows that all its notes were passed on, the typed
    // one included.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN C, KARVO_MAT.NOTA_SAIDA NS WHERE C.CHAVE = 1 "
                    "AND NS.ID_NOTA_FISCAL = C.NUMERO AND NS.SEQUENCIAL_ROMANEIO = 1541"),
              conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 1541"));
}

TEST_F(ConsoleImpressaoManager, ADownloadFromAnotherOriginOrThatIsNoPdfIsRefused) {
    using F = fakes::DocumentManager::FalhaImpressao;
    for (F falha : {F::OutraOrigem, F::NaoPdf, F::Excecao, F::Lixo}) {
        manager.falhaImpressao = falha;
        // naConsole does not clear these lists, so without this the report of one failure would be
        // counted again in the next.
        shell.clear();
        relatorios.clear();
        QStringList vermelhas;
        noRomaneio([&](TF_eDoc& f) {
            f.btnPreview->Click();
            // Read inside the step, while the reference to the form is valid.
            vermelhas = linhasVermelhas(f);
        });
        EXPECT_TRUE(shell.isEmpty()) << int(falha);
        // Two red lines, one for each authorised note: the first refusal does not stop the second
        // note from being tried.
        EXPECT_EQ(vermelhas.size(), 2) << int(falha) << vermelhas.join('|').toStdString();
        EXPECT_EQ(relatorios.size(), 1) << "the conference still follows";
    }
    EXPECT_EQ(manager.pdfsBaixados, 2) << "only the not-a-PDF run fetched, and kept nothing";
}

TEST_F(ConsoleImpressaoManager, PrintOnTheUsersPrinterAndARefusalIsNotCountedAsPrinted) {
    // Links the database user of the session to entity 3. The preferences are stored by entity, so
    // the row inserted next would not be found without this link.
    exec("UPDATE KARVO_RH.FUNCIONARIO SET ID_ENTIDADE = 3 WHERE UPPER(USERNAME) = TRIM(USER)");
    exec("INSERT INTO KARVO.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE) "
         "VALUES (KARVO.SQ_USUARIO_PREFERENCIAS.NEXTVAL, 1, 'Expedição', 3)");
    noRomaneio([](TF_eDoc& f) {
        EXPECT_TRUE(f.CheckUtilizaImpressaoEdoc->Checked());
        // The first entry is the manager's default and the printers follow it, so the index of a
        // printer in the list starts at one.
        EXPECT_EQ(f.ComboBoxImpressoras->Items(),
                  (QStringList{QString::fromUtf8("Impressora Padrão eDoc"), QString::fromUtf8("Expedição"), "Faturamento"}));
        EXPECT_EQ(f.impressoraSelecionada(), QString::fromUtf8("Expedição"));
        f.btnImprime->Click();
    }, {{ui::Prompt::Warning, QString::fromUtf8("Os Documentos 15403 não serão impressos pois não se encontram "
                                                "Autorizados, Cancelados ou Denegados!\rOS outros Documentos "
                                                "Selecionados foram impressos!")}});
    // Keeps the requests in printer mode. There are two, for 15401 and 15402; the typed 15403 is
    // named in the warning and not sent.
    QStringList nfe = manager.pedidosImpressao.filter("ModoImpressao=Impressora");
    ASSERT_EQ(nfe.size(), 2);
    // The printer's name travels percent-encoded as UTF-8, where "ç" becomes %C3%A7 and "ã"
    // becomes %C3%A3.
    EXPECT_TRUE(nfe[0].contains("Impressora=Expedi%C3%A7%C3%A3o")) << nfe[0].toStdString();

    // Same selection, but the manager now refuses. The warning must change from "the others were
    // printed" to naming 15401 and 15402 as not printed.
    manager.falhaImpressao = fakes::DocumentManager::FalhaImpressao::Excecao;
    QStringList vermelhas;
    noRomaneio([&](TF_eDoc& f) {
        f.btnImprime->Click();
        vermelhas = linhasVermelhas(f);
    }, {{ui::Prompt::Warning, QString::fromUtf8("Os Documentos 15403 não serão impressos pois não se encontram "
                                                "Autorizados, Cancelados ou Denegados!\rOs Documentos 15401, 15402 não "
                                                "foram impressos: a impressão foi recusada. Verifique a mensagem em "
                                                "vermelho no campo Progresso!")}});
    ASSERT_EQ(vermelhas.size(), 2) << vermelhas.join('|').toStdString();
    // The manager's own message has to reach the progress field, since that is where the warning
    // sends the user.
    EXPECT_TRUE(vermelhas[1].contains(QString::fromUtf8("Documento não encontrado")));
}

TEST_F(ConsoleImpressaoManager, ThePreferenceRowIsWrittenOnClosingAndRestoresThePrinter) {
    exec("UPDATE KARVO_RH.FUNCIONARIO SET ID_ENTIDADE = 3 WHERE UPPER(USERNAME) = TRIM(USER)");
    noRomaneio([this](TF_eDoc& f) {
        // First opening, with no row stored: the box is unticked and the printer list hidden.
        // Closing alone must still create the row, with the switch at zero.
        EXPECT_TRUE(f.Q_UsuarioPreferencias->Active());
        EXPECT_EQ(f.idEntidadeUsuario, 3);
        EXPECT_FALSE(f.CheckUtilizaImpressaoEdoc->Checked()) << "no row yet";
        EXPECT_FALSE(f.ComboBoxImpressoras->isVisibleTo(&f));
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 3 AND UTILIZA_IMPRESSAO_EDOC = 0"), 1);
    noRomaneio([](TF_eDoc& f) {
        f.CheckUtilizaImpressaoEdoc->setChecked(true);
        // Index 2 is the third entry, after the default and "Expedição". The name checked next
        // shows that an empty piece in the parameter takes up no position.
        f.ComboBoxImpressoras->setCurrentIndex(2);
        EXPECT_EQ(f.ComboBoxImpressoras->Text(), "Faturamento") << "the empty piece is skipped";
    });
    // Counted without a filter: the second closing updated the row of the first and did not add
    // one.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.USUARIO_PREFERENCIAS"), 1) << "one row a user";
    noRomaneio([](TF_eDoc& f) {
        EXPECT_TRUE(f.CheckUtilizaImpressaoEdoc->Checked());
        EXPECT_EQ(f.impressoraSelecionada(), "Faturamento");
    });
    // A printer no longer in the list: the first entry, the manager's default.
    exec("UPDATE KARVO_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'Padrão;Expedição' WHERE CODIGO_EMPRESA = 2");
    noRomaneio([](TF_eDoc& f) {
        // "Faturamento" is no longer offered, so the list falls back to its first entry. The
        // selected printer is then empty, which is how the requests ask for the manager's default.
        EXPECT_EQ(f.ComboBoxImpressoras->currentIndex(), 0);
        EXPECT_TRUE(f.impressoraSelecionada().isEmpty());
    });
    // Closing stores the text of the first entry, so the fallback replaces the printer that
    // disappeared and is what the next opening finds.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.USUARIO_PREFERENCIAS WHERE IMPRESSORA = 'Padrão'"), 1);
}

// The row is written whole or not at all, and a failed write leaves no transaction open.
TEST_F(ConsoleImpressaoManager, ThePreferenceWriteIsAllOrNothing) {
    exec("UPDATE KARVO_RH.FUNCIONARIO SET ID_ENTIDADE = 3 WHERE UPPER(USERNAME) = TRIM(USER)");
    karvo_test::FaultHarness h(*session, {"KARVO.USUARIO_PREFERENCIAS"});
    // Every run starts from a new form with the preferences loaded again, so that a dataset left
    // half edited by a failed write does not carry over.
    h.reset = [&] {
        form.reset();
        console().carregarPreferenciasImpressao();
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // The row is looked at after a successful run; the count there must be one however many
        // runs came before.
        if (r.failed) return;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 3 AND UTILIZA_IMPRESSAO_EDOC = 1"),
                  1);
    };
    h.run([&] {
        TF_eDoc& f = console();
        // The write is called directly, without opening or closing the form, so that the fault
        // hits this step and no other.
        f.CheckUtilizaImpressaoEdoc->setChecked(true);
        f.gravarPreferenciasImpressao();
    });
}

// ---------------------------------------------------------------- received documents

// The note 55120 of another issuer imported into company 2, from the entry-note screen.
TEST_F(ConsoleImpressaoManager, AReceivedNoteIsViewedPrintedAndItsMissingXmlSaidSo) {
    const QString chave = "51261298765432000198550010000551201000551205";
    QStringList vermelhas;
    // The identifier of the calling screen is set before the opening, as the console needs to know
    // where it was called from when it loads note 82302.
    auto abre = [this] {
        console().fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
        console().gerenciarNFe(82302);
    };
    naConsole(abre, [&](TF_eDoc& f) {
        EXPECT_TRUE(f.TabSheetDFe->TabVisible());
        f.btnPreview->Click();
        // There is no button in this step for the export: the type is set and the routine called
        // on the received documents' dataset. It must end in a red line, not in an opened file.
        f.vTipo = "Exportar";
        f.processarDocumentoDestinado(f.Q_NotasDestinadas);
        // Taken before the print, so the list holds what the preview and the export wrote.
        vermelhas = linhasVermelhas(f);
        f.btnImprime->Click();
    }, {{ui::Prompt::Information, QString::fromUtf8("Documento impresso na impressora padrão!")}});
    // The one opened file comes from the preview; neither the export nor the print may add
    // another.
    ASSERT_EQ(shell.size(), 1);
    EXPECT_TRUE(textoDe(shell[0]).contains(chave));
    EXPECT_EQ(vermelhas, QStringList{QString::fromUtf8("Documento eletrônico ainda não disponibilizado pela Sefaz...")});
    // The received note goes to the manager by its key with an empty printer, which agrees with
    // the message about the default printer.
    EXPECT_TRUE(manager.pedidosImpressao.last().startsWith("nfe?ChaveNota=" + chave + "&Impressora=&ModoImpressao=Impressora"));
}

// ---------------------------------------------------------------- CT-e

// Company 2's CT-e 1401 authorised, 1402 in FS-DA, 1403 typed, 1404 typed by hand, 1405 in processing.
TEST_F(ConsoleImpressaoManager, CTePrintsTheAuthorisedAndContingencyOnesAndPreviewsTheOthersForConference) {
    manager.cte();
    manager.impressoes();  // its print routes over the CT-e road's
    exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 140001");
    // Situation 'P' alone would keep 1402 from printing, as it does with 1405. Form 5 is what lets
    // it through next to the authorised 1401.
    exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'P', FORMA_EMISSAO = 5 WHERE ID_CTE = 140002");
    // CT-es are selected through key 15, not through key 14 used for the shipment.
    LimpaClausulaIn(15);
    for (int id = 140001; id <= 140005; ++id) InsereClausulaIn(15, id);
    auto abre = [this] { console().gerenciarCTe(); };
    // The CT-e grid has no select-all: each row ticked by hand.
    auto marcaTodos = [](TF_eDoc& f) {
        for (f.Q_Cte->First(); !f.Q_Cte->Eof(); f.Q_Cte->Next()) {
            // The tick is made on the dataset, row by row, with Edit and Post around it so that
            // each change is stored before the cursor moves.
            f.Q_Cte->Edit();
            f.Q_Cte->FieldByName("SEL")->setValue(1);
            f.Q_Cte->Post();
        }
    };
    naConsole(abre,
              [&](TF_eDoc& f) {
                  marcaTodos(f);
                  f.btnImprime->Click();
              },
              {{ui::Prompt::Warning, QString::fromUtf8("Os Documentos 1403, 1404, 1405 não serão impressos pois não se "
                                                       "encontram Autorizados, Cancelados ou Denegados!\rOS outros "
                                                       "Documentos Selecionados foram impressos!")}});
    // The five CT-es split into two requests and three numbers in the warning, so none is lost
    // between printing and refusing.
    const QStringList cte = manager.pedidosImpressao.filter("cte?");
    ASSERT_EQ(cte.size(), 2) << manager.pedidosImpressao.join('|').toStdString();
    EXPECT_TRUE(cte[0].endsWith("&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1"));

    naConsole(abre, [&](TF_eDoc& f) {
        // The second opening built a new form, so the ticks of the first are gone and have to be
        // set again.
        marcaTodos(f);
        f.btnPreview->Click();
    });
    // Still one file after two openings: printing opened nothing, and the preview merged its two
    // CT-es.
    ASSERT_EQ(shell.size(), 1);
    EXPECT_TRUE(shell[0].endsWith("/Dactes28122026093000.pdf")) << shell[0].toStdString();
    ASSERT_EQ(relatorios.size(), 2) << "the automatic conference, then the manual one";
    // The three CT-es that cannot be printed are divided by how they were typed: two pages in the
    // automatic report and one, 1404, in the manual report.
    EXPECT_EQ(relatorios[0].paginas.size(), 2);
    EXPECT_TRUE(relatorios[0].paginas[0].contains("|1/1|") && relatorios[0].paginas[1].contains("|1/2|"));
    EXPECT_EQ(relatorios[1].paginas.size(), 1);
    EXPECT_TRUE(relatorios[1].paginas[0].contains("1404"));
}

// ---------------------------------------------------------------- receipts

TEST_F(ConsoleImpressaoManager, TheTwentySevenItemNoteGivesThreeReceiptPagesWithTotalsOnTheLast) {
    // The note is handed over under key 1. Key 13 is the one passed to abre and starts empty, so
    // that nothing of an earlier run is mixed in.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 154001);
    LimpaClausulaIn(13);
    edoc::comprovantes::RelatorioComprovante r;
    ASSERT_TRUE(r.abre(13, 2));
    const report::Layout l = r.layOut();
    // The 27 items fall into 13, 13 and 1, which makes three receipt pages; traced orders add one
    // more page after them.
    ASSERT_EQ(l.pageCount(), 4) << "three receipt pages and the traceability page";
    for (int p = 0; p < 3; ++p) {
        const QString t = l.pages[p].texts().join('|');
        EXPECT_TRUE(t.startsWith("Comprovante de Entrega|")) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8("|Pag.|%1|/|3|").arg(p + 1))) << t.toStdString();
        EXPECT_TRUE(t.contains("|Transportadora/Entregador|Cliente|Data")) << t.toStdString();
        // Compared with a condition and not just expected: the total must be on the last receipt
        // page and must be missing from the first two.
        EXPECT_EQ(t.contains("|Itens|27|"), p == 2) << p;
        // The reverse of the total: the continuation mark is on the first two pages and not on the
        // last.
        EXPECT_EQ(t.contains("continua ..."), p < 2) << p;
        EXPECT_FALSE(t.contains("RECIBO")) << "traced orders: no payment receipt";
    }
    // Counting the item number elements shows the page break itself: 13 on the first page and the
    // single remaining item on the third.
    EXPECT_EQ(l.pages[0].byElement("NUMERO_ITEM").size(), 13u);
    EXPECT_EQ(l.pages[2].byElement("NUMERO_ITEM").size(), 1u);
    EXPECT_TRUE(l.pages[3].texts().join('|').contains("BOVINO MACHO"));
    EXPECT_TRUE(l.pages[3].texts().join('|').contains("Comprovante de entrega de mercadorias"));
    EXPECT_TRUE(l.pages[3].texts().join('|').contains("Recebi (emos) a Mercadoria em Perfeito Estado"));

    // Without traceability rows two things change together: the extra page disappears and the
    // payment receipt is added to the receipt pages.
    exec("DELETE FROM KARVO_VEN.RASTREABILIDADE_PEDIDO");
    LimpaClausulaIn(13);
    // The same report object is opened a second time, so abre must replace the notes of the first
    // opening and not add to them.
    ASSERT_TRUE(r.abre(13, 2));
    const report::Layout semRastro = r.layOut();
    ASSERT_EQ(semRastro.pageCount(), 3);
    // The payment receipt with its sentence at the foot of every receipt page.
    for (int p = 0; p < 3; ++p) {
        const QString t = semRastro.pages[p].texts().join('|');
        EXPECT_TRUE(t.contains("|RECIBO|")) << p;
        EXPECT_TRUE(t.contains(QString::fromUtf8("a importância de R$ "))) << p << t.toStdString();
    }
}

TEST_F(ConsoleImpressaoManager, AMixedSelectionReceiptsTheAuthorisedNotesAndNamesTheOthers) {
    noRomaneio(
        [](TF_eDoc& f) {
            EXPECT_TRUE(f.btnComprovante->isEnabled());
            f.btnComprovante->Click();
        },
        {}, [&] {
            // The dialog belongs to the receipt button and opens while the console is shown. Its
            // answers are set on the form and accepted with mrOk, and vVisualiza sends the reports
            // to the preview.
            expect().expectModal<TF_eDoc_Impressao_Comprovantes>([](TF_eDoc_Impressao_Comprovantes& d) {
                d.cbxComprovanteEntrega->setChecked(true);
                d.cbxRelacaoCanhotos->setChecked(true);
                d.vVisualiza = true;
                d.ModalResult = mrOk;
            });
            // After the print, not before: the others were printed by then.
            expect().expect(ui::Prompt::Warning,
                            QString::fromUtf8("Os Documentos 15403 não serão impressos pois não se encontram Autorizados, "
                                              "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram "
                                              "impressos!"));
        });
    // Two boxes ticked, two reports, with the receipts before the stub list.
    ASSERT_EQ(relatorios.size(), 2);
    EXPECT_EQ(relatorios[0].titulo, "Comprovante de Entrega");
    EXPECT_EQ(relatorios[0].paginas.size(), 5) << "3 + 1 receipt pages and the traceability page";
    // The pages are joined so that one search covers the whole report: the typed note may not
    // appear on any of them.
    EXPECT_FALSE(relatorios[0].paginas.join('#').contains("15403"));
    EXPECT_EQ(relatorios[1].titulo, QString::fromUtf8("Relação de Canhotos"));
    const QString canhotos = relatorios[1].paginas.join('#');
    // Besides both keys, the list must show the note's number and its series, the details that
    // identify a stub to a reader.
    for (const QString& s : {kChave15401, kChave15402, QString("No. 15401"), QString::fromUtf8("SÉRIE : 1")})
        EXPECT_TRUE(canhotos.contains(s)) << s.toStdString();
    EXPECT_FALSE(canhotos.contains("15403"));
}

}  // namespace
