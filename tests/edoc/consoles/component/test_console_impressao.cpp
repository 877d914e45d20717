// The component console's "Imprime" and "Preview" as the user presses them on
// a purchase order's notes and on the CT-e tab: the merged PDF opened or
// printed through the shell, the conference reports of documents not yet
// printable, the cancelled-note rules, the imported document of the entry-note
// screen against the fake manager, and the key's copy menu.
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/shared/diretorio_temp.h"
#include "edoc/prints/shared/folha_auxiliar.h"

#include "secrets/secret.h"
#include "framework/routines/clausula_in.h"
#include "tests/edoc/prints/shared/xml_documentos.h"
#include "tests/fakes/document_manager.h"
#include "tests/fakes/sefaz_falsa.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/shell_recorder.h"
#include "tests/support/texto_pdf.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <report/document.h>
#include <report/page.h>
#include <ui/consts.h>
#include <ui/controls.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kChave2607 = "51261211222333000181550010000070901007090265";
const QString kChaveCTe103 = "51261211222333000181570010000001031000001031";

// Runs the console as a modal form with three outputs replaced: the shell service writes into
// `shell`, the report viewer into `relatorios`, and the clock stands still. Tests give a step to
// `naOrdem` and then read those lists, which keep growing over several runs until a test clears
// them.
class ConsoleImpressao : public karvo_test::DemoTest {
protected:
    // A fixed 28 December 2026, 09:30:00, makes the file names predictable: the stamp
    // `28122026093000` in the expected PDF names is day, month, year, hour, minute and second.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 28), QTime(9, 30))};
    void SetUp() override {
        DemoTest::SetUp();
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        sefaz->escreveIni(dir.file("nfeConfig.ini"), "MT", {"NFeStatusServico4"}, 3000);
        edoc::definePastaConfiguracao(dir.path());
        // The call hands back the service that was installed before; it is kept so that `TearDown`
        // can restore it. The recorder is given `shell`, where the tests read the requested
        // actions.
        anterior = routines::setShellService(std::make_unique<karvo_test::ShellRecorder>(shell));
        // Order 2: its note 2602 in typing (7020) and settlement 8's authorised note 2607 (7090).
        exec("UPDATE KARVO_PEC.ACERTO SET ID_ORDEM_COMPRA_GADO = 2 WHERE ID_ACERTO = 8");
        // Note 2607 gets an authorised document, which makes it the printable one of the order,
        // while 2602 stays in typing.
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO_NFE = :c, ARQUIVO_NFE = :x WHERE ID_NOTA_FISCAL = 2607",
             {{"c", kChave2607}, {"x", karvo_test::xmlNFeAutorizada(kChave2607, 7090)}});
        parametros(1, 1);
    }
    void TearDown() override {
        // The console goes first, while the shell service, the configuration folder and the fake
        // authority it may use still exist. The process-wide settings are restored next, so that
        // no later test inherits them, and the base fixture is torn down last.
        console.reset();
        routines::setShellService(std::move(anterior));
        edoc::definePastaConfiguracao({});
        edoc::limparParametrosEdoc();
        sefaz.reset();
        DemoTest::TearDown();
    }
    // Writes the two switches to the database; the tests call it before `naOrdem`, so the console
    // created there finds the new values.
    void parametros(int pdf, int tarja) {
        exec("UPDATE KARVO_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = :p, NFE_TARJA_CANCELADA = :t WHERE CODIGO_EMPRESA = 1",
             {{"p", pdf}, {"t", tarja}});
    }
    // Opens the order's notes, all ticked, and runs `passo` on the console.
    using Avisos = QList<std::pair<ui::Prompt, QString>>;
    // The form's dialog is scripted before it is opened. `gerenciarOrdemCompra` then blocks in the
    // modal form, where the queued lambda ticks the notes, runs `passo` and closes it; without the
    // click on `B_Sair` the call would not return. `verify` finally checks that the script was
    // used up.
    void naOrdem(const std::function<void(TF_eDoc_Nativo&)>& passo, const Avisos& avisos = {}) {
        console = edoc::obterGerenciadorEdoc(1);
        script.reset();
        expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
            capturaRelatorios(f);
            f.btnSelecionarTodos->Click();
            passo(f);
            EXPECT_TRUE(f.btnPreview->isEnabled()) << "the buttons come back";
            f.B_Sair->Click();
        });
        // The warnings are queued behind the modal form because they appear while it is already
        // open, during `passo`.
        for (const auto& [k, t] : avisos) expect().expect(k, t);
        console->gerenciarOrdemCompra(2);
        script->verify();
    }
    // Replaces the viewer with a recorder that lays out the report and keeps the texts of each
    // page joined by `|`. A search for `|Documento|para|Conferência|` therefore matches separate,
    // consecutive texts on the page.
    void capturaRelatorios(TF_eDoc_Nativo& f) {
        f.mostrarRelatorio = [this](report::Document& d, bool tela) {
            const report::Layout l = d.layOut();
            QStringList textos;
            for (const auto& p : l.pages) textos << p.texts().join('|');
            relatorios << Relatorio{d.title, tela, textos};
        };
    }
    // The text of the file the shell was asked to open or print.
    QString textoDe(const QString& linha) {
        // A recorded line is an action and a path, such as `open /tmp/a b.pdf`. Taking everything
        // after the first space keeps a path that itself contains spaces whole. A file that cannot
        // be opened gives an empty text, which then fails the caller's search.
        QFile f(linha.section(' ', 1));
        return f.open(QIODevice::ReadOnly) ? karvo_test::textoPdf(f.readAll()) : QString();
    }
    // One report as shown: `tela` is true for a preview on screen and false for a print, and
    // `paginas` holds one joined text per page.
    struct Relatorio {
        QString titulo;
        bool tela;
        QStringList paginas;
    };
    QList<Relatorio> relatorios;
    QStringList shell;
    std::unique_ptr<routines::ShellService> anterior;
    std::unique_ptr<fakes::SefazFalsa> sefaz;
    std::unique_ptr<IImplementsEdoc> console;
};

TEST_F(ConsoleImpressao, PreviewOpensTheMergedDanfeThenTheConferenceOfTheTypingNote) {
    naOrdem([](TF_eDoc_Nativo& f) { f.btnPreview->Click(); });
    // Stops here if the shell was not asked exactly once, because the lines below read the first
    // entry.
    ASSERT_EQ(shell.size(), 1) << shell.join('|').toStdString();
    EXPECT_TRUE(shell[0].startsWith("open ") && shell[0].endsWith("/Danfe28122026093000.pdf")) << shell[0].toStdString();
    const QString t = textoDe(shell[0]);
    EXPECT_TRUE(t.contains(edoc::auxiliar::chaveAgrupada(kChave2607))) << t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Nº 000.007.090"))) << t.toStdString();
    // The note in typing has no DANFE, so it goes to a conference report, while 2607 must not
    // appear there again.
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios[0].tela);
    ASSERT_EQ(relatorios[0].paginas.size(), 1) << "the typing note only";
    const QString conf = relatorios[0].paginas[0];
    for (const char* s : {"|Documento|para|Conferência|", "7020"})
        EXPECT_TRUE(conf.contains(QString::fromUtf8(s))) << s << ": " << conf.toStdString();
}

TEST_F(ConsoleImpressao, ACancelledNoteShowsItsConferenceOnlyWithTheCancelledBand) {
    // Without a stored XML the cancelled note has nothing to print, which leaves the conference or
    // the warning as the only possible outcomes.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'C', ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 2607");
    // 2607 is the last note of the selection: its situation decides.
    for (int tarja : {1, 0}) {
        // Both passes share the fixture, so the reports of the first must be dropped before the
        // second is judged.
        relatorios.clear();
        parametros(1, tarja);
        Avisos avisos;
        // The warning is scripted only for the pass without the band; with the band the cancelled
        // conference takes its place.
        if (tarja == 0)
            avisos << std::pair{ui::Prompt::Warning,
                                QString::fromUtf8("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!")};
        naOrdem([](TF_eDoc_Nativo& f) { f.btnPreview->Click(); }, avisos);
        if (tarja == 1) {
            ASSERT_EQ(relatorios.size(), 1);
            EXPECT_TRUE(relatorios[0].paginas.join('#').contains("|Documento| |Cancelado|"));
        } else {
            EXPECT_TRUE(relatorios.isEmpty());
        }
    }
    EXPECT_TRUE(shell.isEmpty()) << "nothing printable";
}

TEST_F(ConsoleImpressao, PrintDirectOrMergedAndTheUnprintedNumbers) {
    // Direct: the authorised note's DANFE to the printer, the typing one named.
    parametros(0, 1);
    // Both notes are ticked: 7090 is printed and 7020 is listed in the warning, which also says
    // that the others were printed.
    naOrdem([](TF_eDoc_Nativo& f) { f.btnImprime->Click(); },
            {{ui::Prompt::Warning, QString::fromUtf8("Os Documentos 7020 não serão impressos pois não se encontram "
                                                     "Autorizados, Cancelados ou Denegados!\rOS outros Documentos "
                                                     "Selecionados foram impressos!")}});
    ASSERT_EQ(shell.size(), 1);
    EXPECT_TRUE(shell[0].startsWith("print ")) << shell[0].toStdString();
    EXPECT_TRUE(textoDe(shell[0]).contains(edoc::auxiliar::chaveAgrupada(kChave2607)));

    // PDF mode: the printable ones merged and printed; unprintable ones go to the conference key, not to the list.
    shell.clear();
    parametros(1, 1);
    naOrdem([](TF_eDoc_Nativo& f) { f.btnImprime->Click(); },
            {{ui::Prompt::Information, QString::fromUtf8("Documentos impressos na impressora padrão!")}});
    ASSERT_EQ(shell.size(), 1);
    EXPECT_TRUE(shell[0].startsWith("print ") && shell[0].endsWith("/Danfe28122026093000.pdf"));

    // PDF mode with nothing printable: the warning with an empty list.
    shell.clear();
    // With 2607 moved to this situation and 2602 still in typing, neither note reaches the printer
    // in PDF mode.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 2607");
    // The two spaces in the expected text are intended: the list of numbers between them is empty.
    naOrdem([](TF_eDoc_Nativo& f) { f.btnImprime->Click(); },
            {{ui::Prompt::Warning, QString::fromUtf8("Os Documentos  não serão impressos")}});
    EXPECT_TRUE(shell.isEmpty());
}

// The last note of the selection is cancelled, so a conference marked as cancelled is printed for
// 7090. `tela` is false because this comes from the print button, and 7020 is still named in the
// warning.
TEST_F(ConsoleImpressao, ACancelledLastNotePrintsTheCancelledConference) {
    parametros(0, 1);
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 2607");
    naOrdem([](TF_eDoc_Nativo& f) { f.btnImprime->Click(); },
            {{ui::Prompt::Warning, QString::fromUtf8("Os Documentos 7020 não serão impressos")}});
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_FALSE(relatorios[0].tela);
    EXPECT_TRUE(relatorios[0].paginas.join('#').contains("|Documento| |Cancelado|"));
    EXPECT_TRUE(relatorios[0].paginas.join('#').contains("7090"));
}

TEST_F(ConsoleImpressao, TheCommitmentTermWithoutItsDocumentWarnsBeforeSelecting) {
    // A marker number under selection key 1. If the button touched that selection before checking
    // its parameter, the marker would be gone at the end.
    exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 424242)");
    naOrdem([](TF_eDoc_Nativo& f) { f.btnTermoCompromisso->Click(); },
            {{ui::Prompt::Warning, QString::fromUtf8("É necessário parametrizar o documento referente ao Termo de "
                                                     "Compromisso nos Parâmetros Comerciais aba Faturamento. Verifique!")}});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 424242"), 1)
        << "the selection is left as it was";
}

TEST_F(ConsoleImpressao, TheKeyIsCopiedFromTheNoteTab) {
    console = edoc::obterGerenciadorEdoc(1);
    expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
        f.CopiarChaveAcesso1->Click();
        f.B_Sair->Click();
    });
    // Opens the console on a single note, without the order's selection, so nothing has to be
    // ticked before copying.
    console->gerenciarNFe(2602);
    script->verify();
    // The clipboard receives the plain key without the grouping used on the printed documents.
    EXPECT_EQ(QApplication::clipboard()->text(), "51261211222333000181550010000070201007020260");
}

// ---------------------------------------------------------------- CT-e

class ConsoleImpressaoCTe : public ConsoleImpressao {
protected:
    // The CT-e tab on the given CT-e (key 15), all ticked.
    void naAbaCTe(const QList<int>& ids, const std::function<void(TF_eDoc_Nativo&)>& passo, const Avisos& avisos = {}) {
        console = edoc::obterGerenciadorEdoc(1);
        script.reset();
        // The CT-e tab is opened without arguments and takes its ids from selection key 15, so the
        // key is emptied first; leftovers of an earlier call in the same test would otherwise show
        // up as extra rows.
        LimpaClausulaIn(15);
        for (int id : ids) InsereClausulaIn(15, double(id));
        expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
                capturaRelatorios(f);
                TQuery* q = f.Q_Cte;
                // Ticks row by row on the query itself, posting each change before moving on.
                for (q->First(); !q->Eof(); q->Next()) {
                    q->Edit();
                    q->FieldByName("SEL")->setValue(1);
                    q->Post();
                }
                passo(f);
                f.B_Sair->Click();
            });
        for (const auto& [k, t] : avisos) expect().expect(k, t);
        console->gerenciarCTe();
        script->verify();
    }
    void SetUp() override {
        ConsoleImpressao::SetUp();
        // Only 103 gets a document here; a test that needs another printable CT-e stores its XML
        // itself.
        exec("UPDATE KARVO_FIS.CTE SET ARQUIVO_CTE = :x WHERE ID_CTE = 124003",
             {{"x", karvo_test::xmlCTeAutorizado(kChaveCTe103, 103)}});
    }
};

TEST_F(ConsoleImpressaoCTe, PreviewOfAnAuthorisedAndAManualTypingCTe) {
    // 103 is authorised and goes into the merged PDF; 105 is in typing and was entered by hand, so
    // it goes to the manual conference.
    naAbaCTe({124003, 124005}, [](TF_eDoc_Nativo& f) {
        f.btnPreview->Click();
        EXPECT_TRUE(f.btnPreview->isEnabled());
    });
    ASSERT_EQ(shell.size(), 1) << shell.join('|').toStdString();
    EXPECT_TRUE(shell[0].endsWith("/Dactes28122026093000.pdf"));
    EXPECT_TRUE(textoDe(shell[0]).contains(edoc::auxiliar::chaveAgrupada(kChaveCTe103)));
    // One report in all: the automatic conference must not open when none of the selected CT-e
    // belongs in it.
    ASSERT_EQ(relatorios.size(), 1) << "the manual conference only";
    EXPECT_TRUE(relatorios[0].titulo.contains("Manual"));
    const QString p = relatorios[0].paginas.join('#');
    for (const char* s : {"|1/1|", "|Documento|sem|Valor Fiscal|", "105"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(s))) << s << ": " << p.toStdString();
}

TEST_F(ConsoleImpressaoCTe, TheAutomaticConferenceCountsItsHeadersAndShowsKeysOrNotes) {
    // The paper note of CT-e 105 beside the NF-e of 101.
    exec("UPDATE KARVO_FIS.CTE_DOCUMENTO SET ID_CTE = 124001 WHERE ID_CTE_DOCUMENTO = 12402");
    // None of the three has a DACTE to show, so the preview consists of the conference alone and
    // the shell is not called.
    naAbaCTe({124001, 124007, 124008}, [](TF_eDoc_Nativo& f) { f.btnPreview->Click(); });
    EXPECT_TRUE(shell.isEmpty());
    ASSERT_EQ(relatorios.size(), 1);
    const QStringList& paginas = relatorios[0].paginas;
    ASSERT_EQ(paginas.size(), 3);
    // The counter grows with each header, giving `1/1`, `1/2` and `1/3` over the three pages.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(paginas[i].contains(QString("|1/%1|").arg(i + 1))) << i;
    // 124001: an NF-e by its key, a paper note by series/number and CNPJ.
    EXPECT_TRUE(paginas[0].contains("CHAVE: 51261211222333000181550010000045121000045129 NF 000004512"));
    EXPECT_TRUE(paginas[0].contains("|1/8812|11222333000181|")) << paginas[0].toStdString();
    // A document identified by its key must not also print an empty series and number, which would
    // appear as `1/` with nothing after it.
    EXPECT_FALSE(paginas[0].contains("|1/|")) << "the key line hides the series/number";
    EXPECT_TRUE(paginas[0].contains("4.850,00"));
}

TEST_F(ConsoleImpressaoCTe, PrintNamesTheTypingCTeAndPrintsFSDA) {
    // Gives 102 a document to print. It is the contingency one and must be printed, while 101,
    // still in typing, is only named in the warning.
    exec("UPDATE KARVO_FIS.CTE SET ARQUIVO_CTE = :x WHERE ID_CTE = 124002",
         {{"x", karvo_test::xmlCTeAutorizado("51261211222333000181570010000001025000001029", 102)}});
    naAbaCTe({124001, 124002}, [](TF_eDoc_Nativo& f) { f.btnImprime->Click(); },
             {{ui::Prompt::Warning, QString::fromUtf8("Os Documentos 101 não serão impressos pois não se encontram "
                                                      "Autorizados, Cancelados ou Denegados!\rOS outros Documentos "
                                                      "Selecionados foram impressos!")}});
    ASSERT_EQ(shell.size(), 1) << "the FS-DA one";
    EXPECT_TRUE(textoDe(shell[0]).contains(edoc::auxiliar::chaveAgrupada("51261211222333000181570010000001025000001029")));

    // Emptied so that the next count covers only the second print.
    shell.clear();
    // With every selected CT-e printed, the closing message is an information and not the warning
    // with a list.
    naAbaCTe({124003}, [](TF_eDoc_Nativo& f) { f.btnImprime->Click(); },
             {{ui::Prompt::Information, QString::fromUtf8("Documentos impressos na impressora padrão!")}});
    EXPECT_EQ(shell.size(), 1);
}

// ---------------------------------------------------------------- imported documents

// The demo's note of another issuer, imported into company 2 (entry note
// 82302), as the entry-note screen opens it; its model set per case.
const QString kChaveImportada = "51261298765432000198550010000551201000551205";

// Opens the console the way the entry-note screen does and connects it to a fake document manager.
// `trata` runs one button on the imported note and returns the log; the requests received by
// `manager` show what was asked of it.
class DocumentoImportado : public ConsoleImpressao {
protected:
    void SetUp() override {
        ConsoleImpressao::SetUp();
        manager.impressoes();
        // Both companies get the manager's address: the console is created for company 1, while
        // the imported note belongs to company 2. The password is stored encrypted, like the SMTP
        // one.
        exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :p, EDOC_GRUPO = 'G', "
             "EDOC_USUARIO = 'u', EDOC_SENHA = :s, EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA IN (1, 2)",
             {{"p", manager.baseUrl().port()}, {"s", edoc::encryptSecret(edoc::secretKey(session->path()), "x")}});
    }
    // `modelo` sets the kind of document on the entry note before the console is created, and
    // `botao` is the object name of the button to press. A non-empty `salvarEm` scripts the save
    // dialog with that path; otherwise no such dialog is expected.
    QStringList trata(const QString& modelo, const char* botao, const Avisos& avisos = {}, const QString& salvarEm = {}) {
        exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET ESPECIE = :m WHERE SEQUENCIAL_NOTA_ENTRADA = 82302", {{"m", modelo}});
        console = edoc::obterGerenciadorEdoc(1);
        script.reset();
        QStringList log;
        expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
            EXPECT_TRUE(f.TabSheetDFe->TabVisible());
            f.findChild<TBitBtn*>(botao)->Click();
            // The log is copied while the form is still open, before `B_Sair` ends the modal run.
            log = f.RichProgresso->Lines();
            f.B_Sair->Click();
        });
        if (!salvarEm.isEmpty()) expect().expectFile(ui::Prompt::SaveFile, {}, salvarEm);
        for (const auto& [k, t] : avisos) expect().expect(k, t);
        // The identifier must be set before `gerenciarNFe`: it makes the console take 82302 as an
        // entry note, which opens the tab of imported documents checked above.
        console->fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
        console->gerenciarNFe(82302);
        script->verify();
        return log;
    }
    fakes::DocumentManager manager;
};

TEST_F(DocumentoImportado, ViewedThroughTheManagerAndPrinted) {
    // Each model has its own address on the manager: `NFE` leads to a request starting with `nfe?`
    // and, further down, `CTE` to one starting with `cte?`.
    QStringList log = trata("NFE", "btnPreview");
    EXPECT_TRUE(log.contains(QString::fromUtf8("Donwload realizado com sucesso, abrindo arquivo ..."))) << log.join('|').toStdString();
    EXPECT_TRUE(log.contains(QString::fromUtf8("Realizando download da NF-e 55120 ..."))) << log.join('|').toStdString();
    ASSERT_EQ(shell.size(), 1);
    EXPECT_TRUE(textoDe(shell[0]).contains("Documento " + kChaveImportada));
    // The merged file carries the issuer's data: in the user's private folder.
    const QFileInfo aberto(shell[0].section(' ', 1));
    EXPECT_EQ(aberto.absolutePath() + "/", edoc::GetNomeDiretorioTemp());
    // Neither the group nor other users may read the folder that holds the opened file.
    EXPECT_EQ(QFileInfo(aberto.absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    // Asserted first because `last()` must not be called on an empty list.
    ASSERT_FALSE(manager.pedidosImpressao.isEmpty());
    EXPECT_EQ(manager.pedidosImpressao.last(), "nfe?ChaveNota=" + kChaveImportada + "&url=1&ModoImpressao=PDF");

    // Printing is left to the manager: the request asks for the `impressora` mode with one copy,
    // where viewing asked for `PDF`.
    trata("CTE", "btnImprime", {{ui::Prompt::Information, QString::fromUtf8("Documento impresso na impressora padrão!")}});
    EXPECT_EQ(manager.pedidosImpressao.last(),
              "cte?ChaveNota=" + kChaveImportada + "&Url=2&Impressora=&ModoImpressao=impressora&quantidade=1");
}

TEST_F(DocumentoImportado, AManagerErrorOrAForeignAddressIsLoggedRedAndNothingOpens) {
    // The manager answers with an error, which must end up as the last line of the log instead of
    // leaving the console as an exception.
    manager.falhaImpressao = fakes::DocumentManager::FalhaImpressao::Excecao;
    QStringList log = trata("CTE", "btnImprime");
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains("EDocException")) << log.join('|').toStdString();
    // The manager now names a PDF at an address that is not its own. The console refuses it before
    // any download, as the counter of downloaded files shows.
    manager.falhaImpressao = fakes::DocumentManager::FalhaImpressao::OutraOrigem;
    log = trata("NFE", "btnPreview");
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains("recusado")) << log.join('|').toStdString();
    EXPECT_EQ(manager.pdfsBaixados, 0);
    EXPECT_TRUE(shell.isEmpty());
    // Without the manager's address nothing is asked.
    exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_HOST = NULL WHERE CODIGO_EMPRESA IN (1, 2)");
    // Forgets the requests of the earlier cases so that the empty list below speaks only for the
    // case without an address.
    manager.pedidosImpressao.clear();
    log = trata("NFE", "btnPreview");
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains(QString::fromUtf8("não configurado"))) << log.join('|').toStdString();
    EXPECT_TRUE(manager.pedidosImpressao.isEmpty());
}

TEST_F(DocumentoImportado, TheStoredXmlIsSavedUnderItsOwnName) {
    // No XML is stored for the key yet, so the export ends with a log line and no save dialog is
    // scripted.
    QStringList log = trata("NFE", "btnExporta");
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), QString::fromUtf8("Documento eletrônico ainda não disponibilizado pela Sefaz..."));
    // The stored name has folders in front and no extension, so the test can see which part of it
    // is used for the file.
    exec("INSERT INTO KARVO_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) "
         "VALUES (1, :c, '../../lote/NFe7090', '<nfeProc/>')",
         {{"c", kChaveImportada}});
    // The dialog is answered with `escolhido.xml`, but only its folder counts. From
    // `../../lote/NFe7090` the last part is kept and the extension added, so the file appears as
    // `NFe7090.xml` in the chosen folder and not two levels above it.
    log = trata("NFE", "btnExporta", {}, dir.file("escolhido.xml"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), QString::fromUtf8("Documento eletrônico salvo na pasta selecionada..."));
    QFile f(dir.file("NFe7090.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "<nfeProc/>");
}

}  // namespace
