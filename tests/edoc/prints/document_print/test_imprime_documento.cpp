// "Impressão de Documentos" on the demo plant's models, with the recording
// converter and spooler and a shell that records what it was asked to open.

#include "tests/edoc/prints/models/fixture_modelos.h"
#include "tests/support/fault_harness.h"
#include "tests/support/texto_pdf.h"

#include "edoc/prints/document_print/imprime_documento.h"
#include "framework/reports/preview.h"
#include "framework/routines/files.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <report/page.h>
#include <report/preview_widget.h>
#include <ui/controls.h>

#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Exercises the print screen through its own handlers. A model number typed into the form builds a
// panel of controls, their values drive a run, and the result is read back from the recorded shell
// calls, the recording spooler, the KARVO.CLAUSULA_IN rows or the preview's pages. The form is
// created on first use and then shared by the helpers, so database changes meant for the panel
// come before the number is entered. Dialogs are queued with expect() before the action that
// raises them, and script->verify() afterwards checks that they came.
class ImprimeDocumento : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        fakes.nasConfiguracoes(session->path());
        // The recording service writes into abertos, which the tests read after a run. The service
        // it replaces is kept in anterior because the setting outlives the test, and TearDown has
        // to put it back.
        anterior = routines::setShellService(std::make_unique<karvo_test::ShellGravado>(abertos));
        // the schema owner of the tests reads the demo user's groups
        exec("INSERT INTO KARVO.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, USER)");
    }
    void TearDown() override {
        // The form goes first, while the recording shell service and the base fixture's session
        // are still in place. The global pointer is then cleared so that it doesn't outlast the
        // form.
        if (form) form->Free();
        F_ImprimeDocumento = nullptr;
        routines::setShellService(std::move(anterior));
        DemoTest::TearDown();
    }
    // Creates the form on the first call and returns the same one afterwards, setting both the
    // member and the global F_ImprimeDocumento. A test that frees the form and sets the member to
    // null gets a new one on the next call.
    TF_ImprimeDocumento& tela() {
        if (!form) {
            form = F_ImprimeDocumento = TForm::Create<TF_ImprimeDocumento>(nullptr);
            // The wait is replaced by a counter that ignores its argument, so a test of the full
            // queue time-out takes no real time and can still check how often the screen waited.
            form->Documentos().impressora().espera = [this](int) { ++esperas; };
        }
        return *form;
    }
    // Types the model number and leaves the field.
    void escolhe(const QString& numero) {
        tela().edtDocumento->setText(numero);
        // Setting the text doesn't move the focus, so the exit handler is called by hand.
        tela().edtDocumentoExit(tela().edtDocumento);
    }
    // Finds a panel control by object name and type. It returns null when no child matches both,
    // so the tests use it to prove absence as well as presence.
    template <class T>
    T* controle(const QString& nome) {
        return tela().gbParametros->findChild<T*>(nome);
    }
    // Counts the selection rows stored under one key. For CLIENTES the key is 4, the same number
    // the memo carries in its Tag.
    int linhasClausula(int chave) { return conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = :C", {{"C", chave}}); }

    karvo_test::FakesImpressao fakes;
    QStringList abertos;
    std::unique_ptr<routines::ShellService> anterior;
    TF_ImprimeDocumento* form = nullptr;
    int esperas = 0;
};

TEST_F(ImprimeDocumento, ThePanelIsBuiltFromTheModelsParameters) {
    // The clock is held still so that the date filled into DATA_EMISSAO can be compared exactly.
    hostdb::clock::Fixed hoje(QDateTime(QDate(2026, 12, 28), QTime(9, 0)));
    escolhe("1");
    TF_ImprimeDocumento& f = tela();
    EXPECT_EQ(f.lblDocumento->Caption(), QStringLiteral("Carta de cobrança ao cliente"));
    ASSERT_NE(controle<TEdit>("CIDADE"), nullptr);
    EXPECT_EQ(controle<TEdit>("CIDADE")->Text(), "Rio Verde");
    EXPECT_EQ(controle<TEdit>("VALOR")->Text(), "1500");
    ASSERT_NE(controle<TDateEdit>("DATA_EMISSAO"), nullptr);
    EXPECT_EQ(controle<TDateEdit>("DATA_EMISSAO")->Date(), QDate(2026, 12, 28));
    ASSERT_NE(controle<TMemo>("CLIENTES"), nullptr);
    EXPECT_EQ(controle<TMemo>("CLIENTES")->Tag, 4);
    EXPECT_EQ(controle<TLabel>("lblCIDADE")->Caption(), "Cidade");
    EXPECT_NE(controle<TSpeedButton>("psqCIDADE"), nullptr);
    EXPECT_NE(controle<TLabel>("lblPsqCIDADE"), nullptr);
    EXPECT_NE(controle<TSpeedButton>("psqCLIENTES"), nullptr);
    // A list parameter gets the search button but no description label, unlike CIDADE, which has
    // both. VALOR has no search and so gets neither.
    EXPECT_EQ(controle<TLabel>("lblPsqCLIENTES"), nullptr);
    EXPECT_EQ(controle<TSpeedButton>("psqVALOR"), nullptr);
    // four rows of 25, the list's with 28 more, on the empty panel's 25
    EXPECT_EQ(f.gbParametros->height(), 25 + 4 * 25 + 28);
    // The form grows by the same 128 as the panel: 4 * 25 + 28, from 145 to 273.
    EXPECT_EQ(f.height(), 145 + 4 * 25 + 28);

    // leaving the field unchanged keeps what was typed
    controle<TEdit>("CIDADE")->setText("Jataí");
    escolhe("1");
    EXPECT_EQ(controle<TEdit>("CIDADE")->Text(), QStringLiteral("Jataí"));
    // emptied, the panel goes and the description stays
    escolhe("");
    EXPECT_TRUE(f.gbParametros->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(f.gbParametros->height(), 25);
    EXPECT_EQ(f.lblDocumento->Caption(), QStringLiteral("Carta de cobrança ao cliente"));
}

TEST_F(ImprimeDocumento, InternalParametersAndDatesWithASearchGetNoControlOrButton) {
    // The last value, 1, is PARAMETRO_INTERNO, which must keep this parameter off the panel. Both
    // changes are made before the model is chosen, because the panel is built at that moment.
    exec("INSERT INTO KARVO.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO_PARAMETRO, ID_MODELO_DOCUMENTO, NOME, LABEL, TIPO, TAMANHO, ORDEM,"
         " PESQUISA_DESCRICAO, PARAMETRO_INTERNO) VALUES (50, 1, 'EMPRESA_INTERNA', 'Empresa', 'Caracter', 80, 5, 0, 1)");
    exec("UPDATE KARVO.MODELO_DOCUMENTO_PARAMETRO SET PESQUISA_DESCRICAO = 1 WHERE NOME = 'DATA_EMISSAO'");
    escolhe("1");
    // Asking for the base class QWidget catches a control of whatever type under that name.
    EXPECT_EQ(controle<QWidget>("EMPRESA_INTERNA"), nullptr);
    EXPECT_NE(controle<TDateEdit>("DATA_EMISSAO"), nullptr);
    EXPECT_EQ(controle<TSpeedButton>("psqDATA_EMISSAO"), nullptr);
    EXPECT_EQ(controle<TLabel>("lblPsqDATA_EMISSAO"), nullptr);
}

TEST_F(ImprimeDocumento, OnlyModelsOfTheUsersGroupsAreFoundOrListed) {
    // a user whose name has a wildcard of LIKE in it
    hostdb::createUser(*session, "A_B", "senha-do-teste");
    session->login("A_B", "senha-do-teste");
    // As a LIKE pattern A_B also matches AXB, since the underscore stands for any one character.
    // This row must therefore not open the group to A_B, and model 1 stays unfound.
    exec("INSERT INTO KARVO.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, 'AXB')");
    expect().expect(ui::Prompt::Warning, QStringLiteral("Atenção! Documento não localizado. Por favor verifique."));
    tela().edtDocumento->setText("1");
    // A number that isn't found warns first and then raises EAbort, and the panel is left empty.
    EXPECT_THROW(tela().edtDocumentoExit(nullptr), EAbort);
    EXPECT_TRUE(tela().gbParametros->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(tela().lblDocumento->Caption(), "<Nenhum>");

    // The name is stored with a space on each side and must still match the user, so padding
    // doesn't count in the comparison.
    exec("INSERT INTO KARVO.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, ' A_B ')");
    escolhe("2");
    EXPECT_EQ(tela().lblDocumento->Caption(), QStringLiteral("Relação de clientes por estado"));

    // the board's model: not found, and not in the search
    expect().expect(ui::Prompt::Warning, QStringLiteral("Documento não localizado"));
    tela().edtDocumento->setText("4");
    EXPECT_THROW(tela().edtDocumentoExit(nullptr), EAbort);
    // A refused number leaves the description of the last model found, here model 2.
    EXPECT_EQ(tela().lblDocumento->Caption(), QStringLiteral("Relação de clientes por estado"));
    QStringList listados;
    expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        // Reads the first column of each row while the search is open, then cancels so that
        // nothing is chosen. The numbers are sorted later because the order of the list isn't what
        // is tested.
        for (d.Query->First(); !d.Query->Eof(); d.Query->Next()) listados << d.Query->Fields(0)->AsString();
        d.ModalResult = mrCancel;
    });
    tela().btnDocumento->Click();
    script->verify();
    listados.sort();
    EXPECT_EQ(listados, (QStringList{"1", "2", "3"}));
}

TEST_F(ImprimeDocumento, TheDescriptionLookUpBindsTheTypedText) {
    escolhe("1");
    TEdit* cidade = controle<TEdit>("CIDADE");
    TLabel* descricao = controle<TLabel>("lblPsqCIDADE");
    // The third text would make the condition true for every row if it were pasted into the SQL.
    // Bound as a value it is merely a city that doesn't exist, so the caption that held MT must
    // become empty.
    const std::pair<QString, QString> casos[] = {
        {"Rio Verde", "GO"}, {"Guiratinga", "MT"}, {"O'Brien' OR '1'='1", ""}, {"", ""}};
    for (const auto& [texto, esperado] : casos) {
        cidade->setText(texto);
        tela().ParametroExit(cidade);
        EXPECT_EQ(descricao->Caption(), esperado) << texto.toStdString();
    }
    // a look-up with no rows at all gives no description and no error
    exec("UPDATE KARVO.MODELO_DOCUMENTO_QUERY SET COMANDO_SQL = 'SELECT CIDADE, UF FROM KARVO_VEN.ENTIDADE WHERE 1 = 0' WHERE ID_MODELO_DOCUMENTO_QUERY = 2");
    // The panel isn't rebuilt after the update. This city gave GO before, so an empty caption
    // shows that the changed command is the one used when the field is left.
    cidade->setText("Rio Verde");
    tela().ParametroExit(cidade);
    EXPECT_EQ(descricao->Caption(), "");
}

TEST_F(ImprimeDocumento, ViewingFillsOneDocumentPerRowWithTheListUnderItsOrder) {
    escolhe("1");
    // One code per line: three lines must give three rows under key 4 and three opened documents.
    controle<TMemo>("CLIENTES")->setText("1001\n2002\n3001");
    expect().expect(ui::Prompt::Box, QStringLiteral("Processo Concluído!"), IDOK);
    tela().B_Visualiza->Click();
    script->verify();
    EXPECT_EQ(linhasClausula(4), 3);
    ASSERT_EQ(abertos.size(), 3);
    // An OpenDocument file is a zip package whose text is in content.xml, so the filled name is
    // looked for there.
    const QString primeiro = QString::fromUtf8(karvo_test::membro(abertos[0], "content.xml"));
    EXPECT_TRUE(primeiro.contains(QStringLiteral("Carta a João Batista Moreira"))) << primeiro.toStdString();
    EXPECT_TRUE(QString::fromUtf8(karvo_test::membro(abertos[2], "content.xml")).contains("Paulo Roberto Siqueira"));
    for (const QString& a : abertos) EXPECT_TRUE(a.startsWith(tela().DiretorioTemp())) << a.toStdString();
    // the datasets go after the run
    EXPECT_EQ(tela().findChild<TQuery*>("RBqry_CLIENTES"), nullptr);

    // closing the screen removes its folder
    const QString pasta = tela().DiretorioTemp();
    TCloseAction acao = caFree;
    tela().FormClose(&tela(), acao);
    EXPECT_FALSE(QFileInfo::exists(pasta));
}

TEST_F(ImprimeDocumento, HeadlessTermPrintsEveryShipmentWithoutShowingTheScreen) {
    TParams params;
    // Several values travel in one string parameter, one per line, just as they would be typed
    // into the memo. Two shipments give two rows under key 1.
    params.CreateParam(ftString, "SEQUENCIAL_ROMANEIO", ptInput)->setAsString("101\n102");
    params.CreateParam(ftString, "SEM_CONTROLE", ptInput)->setAsString("ignorado");
    expect().expect(ui::Prompt::Printer, "", mrOk);
    expect().expect(ui::Prompt::Box, QStringLiteral("Processo Concluído!"), IDOK);
    // Although B_Visualiza is passed as the button, this run is expected to print: the printer
    // prompt comes up, lp gets the files and nothing is opened in the shell.
    tela().ImprimeDocumentoSemTela(3, params, tela().B_Visualiza);
    script->verify();
    EXPECT_FALSE(tela().isVisible());
    EXPECT_EQ(linhasClausula(1), 2);
    EXPECT_EQ(fakes.conversoes().size(), 2);  // the version, then the one conversion
    const QStringList lp = fakes.lp();
    ASSERT_GE(lp.size(), 2);
    // The option -n of lp is the number of copies, here one.
    EXPECT_EQ(lp.mid(lp.indexOf("-n"), 2), (QStringList{"-n", "1"}));
    ASSERT_TRUE(lp.last().endsWith(".pdf"));
    EXPECT_EQ(lp.filter(".pdf").size(), 2);
    // The queue is waited for once in the run, not once per shipment.
    EXPECT_EQ(esperas, 1);
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(ImprimeDocumento, TheTermsPdfsReadRight) {
    // The ampersand and angle brackets are markup in XML, so they must be escaped when they enter
    // the document and read as typed in the PDF.
    exec("UPDATE KARVO_FIS.EMPRESA SET RAZAO_SOCIAL = 'Ação & <Cia>' WHERE CODIGO_EMPRESA = 1");
    TParams params;
    params.CreateParam(ftString, "SEQUENCIAL_ROMANEIO", ptInput)->setAsString("101\n102");
    expect().expect(ui::Prompt::Printer, "", mrOk);
    QStringList textos;
    // read the PDFs lp was given before the run's files go
    script->onPrompt = [&](const ui::PromptRequest& r, const ui::PromptAnswer&, bool) {
        // The printer prompt also passes through this hook; only the closing box comes when lp has
        // its files.
        if (r.kind != ui::Prompt::Box) return;
        for (const QString& a : fakes.lp().filter(".pdf")) {
            QFile f(a);
            if (f.open(QIODevice::ReadOnly)) textos << karvo_test::textoPdf(f.readAll());
        }
    };
    expect().expect(ui::Prompt::Box, QStringLiteral("Processo Concluído!"), IDOK);
    tela().ImprimeDocumentoSemTela(3, params, tela().B_Visualiza);
    script->verify();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("Romaneio nº 101"))) << textos[0].toStdString();
    EXPECT_TRUE(textos[1].contains(QStringLiteral("Romaneio nº 102")));
    EXPECT_TRUE(textos[1].contains(QStringLiteral("A empresa Ação & <Cia> compromete-se")));
}

TEST_F(ImprimeDocumento, AModelTheUserCannotReachAbortsTheHeadlessCall) {
    expect().expect(ui::Prompt::Warning, QStringLiteral("Documento não localizado"));
    // Model 4 is the one the user's groups don't reach. The call must stop with EAbort before
    // anything is sent to lp, just as the typed number does.
    EXPECT_THROW(tela().ImprimeDocumentoSemTela(4, TParams(), tela().B_Visualiza), EAbort);
    script->verify();
    EXPECT_TRUE(fakes.lp().isEmpty());
}

// The steps build on one another: model 1 stays chosen from the second step to the third, while
// the table changes beneath it.
TEST_F(ImprimeDocumento, FailuresAreToldAndNothingIsPrinted) {
    // no model number
    expect().expect(ui::Prompt::Box, "Informe um modelo antes !!!", IDOK);
    tela().B_Imprime->Click();
    script->verify();
    // no file name: the model warning, nothing written
    exec("UPDATE KARVO.MODELO_DOCUMENTO SET NOME_ARQUIVO = NULL WHERE ID_MODELO_DOCUMENTO = 1");
    escolhe("1");
    expect().expect(ui::Prompt::Box, QStringLiteral("Não foi possível acessar o modelo do OpenOffice."), IDOK);
    // The missing model is told but doesn't end the run, so the finishing box follows the warning.
    expect().expect(ui::Prompt::Box, QStringLiteral("Processo Concluído!"), IDOK);
    tela().B_Visualiza->Click();
    script->verify();
    EXPECT_TRUE(QDir(tela().DiretorioTemp()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(abertos.isEmpty());
    // the spooler refuses: told, with its reason
    exec("UPDATE KARVO.MODELO_DOCUMENTO SET NOME_ARQUIVO = 'carta.odt' WHERE ID_MODELO_DOCUMENTO = 1");
    fakes.lpFalha("lp: Unable to print: printer not accepting jobs");
    expect().expect(ui::Prompt::Printer, "", mrOk);
    // The spooler's reason is the last box queued here; no finishing box is expected after it.
    expect().expect(ui::Prompt::Box, QStringLiteral("printer not accepting jobs"), IDOK);
    tela().B_Imprime->Click();
    script->verify();
    // no converter: the no-program error before anything is filled
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(modelos::kConversorSetting, "/nao/existe/soffice");
    // With the member set to null, escolhe builds a new form through tela(), this time with the
    // converter setting already changed.
    form->Free();
    form = nullptr;
    escolhe("1");
    expect().expect(ui::Prompt::Box, QStringLiteral("Não existe nenhum Software necessário para visualizar o documento!"), IDOK);
    tela().B_Visualiza->Click();
    script->verify();
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(ImprimeDocumento, AQueueThatDoesNotEmptyIsToldAndThePrintGoesOn) {
    // The fake queue keeps reporting one job, so the wait runs to its limit.
    fakes.trabalhos(1);
    escolhe("3");
    controle<TMemo>("SEQUENCIAL_ROMANEIO")->setText("101");
    expect().expect(ui::Prompt::Printer, "", mrOk);
    expect().expect(ui::Prompt::Box, QStringLiteral("A fila da impressora ainda tinha trabalhos após 60 segundos"), IDOK);
    expect().expect(ui::Prompt::Box, QStringLiteral("Processo Concluído!"), IDOK);
    tela().B_Imprime->Click();
    script->verify();
    // The 60 seconds named in the message over 120 waits make half a second for each.
    EXPECT_EQ(esperas, 120);
}

TEST_F(ImprimeDocumento, AReportModelPreviewsWithThePanelsValues) {
    escolhe("2");
    controle<TEdit>("UF")->setText("MT");
    report::Layout paginas;
    expect().expectModal<TF_Preview>([&](TF_Preview& p) {
        // The pages are copied out because the preview is closed on the next line and the checks
        // run after it is gone.
        paginas = *p.ppViewer1->pages();
        p.Close();
    });
    tela().B_Visualiza->Click();
    script->verify();
    ASSERT_GE(paginas.pageCount(), 1);
    const QStringList t = paginas.pages[0].texts();
    // With UF set to MT one client is on the page and the other isn't, which shows that the
    // panel's value reached the report's query.
    EXPECT_TRUE(t.contains(QStringLiteral("João Batista Moreira")));
    EXPECT_FALSE(t.contains(QStringLiteral("Maria Aparecida Lopes")));
}

TEST_F(ImprimeDocumento, TheSelectionListIsWrittenWholeOrNotAtAll) {
    escolhe("1");
    controle<TMemo>("CLIENTES")->setText("1001\n2002\n3001");
    karvo_test::FaultHarness h(*session, {"KARVO.CLAUSULA_IN"});
    // After each run with a fault the list must be there completely or not at all; a part of the
    // three codes would select the wrong clients.
    h.check = [&](const karvo_test::FaultRun& r) { EXPECT_TRUE(r.whole || r.none) << r.n; };
    EXPECT_GT(h.run([&] { tela().AtribuiParametros(1); }), 3);
    // Without at least one injected failure the check above would pass and prove nothing.
    EXPECT_GT(h.failures(), 0);
}

}  // namespace
