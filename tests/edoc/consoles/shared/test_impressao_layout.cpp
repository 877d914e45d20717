// Notes printed on the layout form of their category (country 5860): the
// selection's checks, the number confirmation, an entry note printed with its
// entry category's JSON layout (on the current printer's "Custom" form) and
// marked printed, a missing layout ending the run with the earlier notes
// kept, the mark under the fault harness, the panel's enabling and the
// cancellation of one printed note.
#include "edoc/consoles/shared/impressao_layout.h"

#include "framework/routines/clausula_in.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <data/data.h>
#include <report/current_printer.h>
#include <report/document.h>
#include <report/page.h>
#include <ui/consts.h>
#include <ui/controls.h>

#include <QWidget>

namespace {

// One small template serves all the printing tests. They search the page for its label text, the
// note number and the item description, which comes from the nested section's own pipeline, so
// removing the subreport would fail the search for "Novillo gordo". The page of 210 by 297 is also
// the size asserted when no printer is installed.
const char* const kLayout = R"({"title": "Factura", "page": {"width": 210, "height": 297, "margins": [5, 5, 5, 5]},
 "pipeline": "RBpp_NotaFiscal",
 "detail": {"height": 30, "elements": [
   {"kind": "label", "name": "Titulo", "x": 0, "y": 0, "width": 100, "height": 5, "text": "FACTURA"},
   {"kind": "field", "name": "Numero", "x": 0, "y": 6, "width": 60, "height": 5, "field": "NUMERO_DOCUMENTO"},
   {"kind": "field", "name": "Categoria", "x": 60, "y": 6, "width": 100, "height": 5, "field": "desc_categoria"},
   {"kind": "field", "name": "Total", "x": 0, "y": 12, "width": 60, "height": 5, "field": "VALOR_TOTAL_IMPRESSO"},
   {"kind": "subreport", "name": "Itens", "x": 0, "y": 20, "width": 170, "height": 5,
    "section": {"pipeline": "RBpp_ItemNota", "detail": {"height": 5, "elements": [
      {"kind": "field", "name": "Item", "x": 0, "y": 0, "width": 100, "height": 5, "field": "DESCRICAO"}]}}}]}})";

// Drives a real ImpressaoLayout over the demo database, with callbacks in place of the number
// dialog and the printer. A test inserts notes with nota(), chooses them with seleciona(), builds
// the object with monta() and then reads the recorded pages, the log and the SITUACAO column.
class ImpressaoLayoutTest : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        exec("UPDATE KARVO.CONFIG_KARVO SET CODIGO_PAIS_EMPRESA = 5860");
        // The JSON goes in as a bound parameter, which keeps its quotes and colons out of the SQL
        // text.
        exec("INSERT INTO KARVO_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) VALUES (1, 'Factura', :l)",
             {{"l", QString::fromUtf8(kLayout)}});
        // Only the lowest entry category gets the layout, and categoriaEntrada is read below with
        // the same MIN so that both name the same row. The demo data must hold at least one
        // category: with none, MIN is null and the update touches nothing.
        exec("UPDATE KARVO_MAT.CATEGORIA_NOTA_ENTRADA SET ID_LAYOUT_NOTA_FISCAL = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = "
             "(SELECT MIN(SEQUENCIAL_CATEGORIA_ENTRADA) FROM KARVO_MAT.CATEGORIA_NOTA_ENTRADA)");
        categoriaEntrada = scalar("SELECT MIN(SEQUENCIAL_CATEGORIA_ENTRADA) FROM KARVO_MAT.CATEGORIA_NOTA_ENTRADA").toInt();
        // Category 14201 is left without a layout on purpose; the missing-layout test depends on
        // it.
        exec("INSERT INTO KARVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) "
             "VALUES (14201, 'Venta Mercado Interno', 1)");
        // The query is prepared but not opened here; selecionarNFe opens it. ORDER BY fixes the
        // order of the notes, which decides what is already printed when a later note fails.
        selecao = std::make_unique<TQuery>();
        selecao->setDatabaseName("Data_Base");
        selecao->SQL().setText("SELECT ID_NOTA_FISCAL id_nota_fiscal, NUMERO_DOCUMENTO numero_documento "
                               "FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN "
                               "(SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1) ORDER BY ID_NOTA_FISCAL");
        for (auto* b : {&imprime, &integral, &formulario, &comprovante, &documentos}) *b = new TBitBtn(&janela);
        paginas = new TPageControl(&janela);
        abaNFe = new TTabSheet(paginas, "NFe");
        abaRomaneio = new TTabSheet(paginas, "Romaneio");
    }
    void TearDown() override {
        // The console inside layout holds a raw pointer to selecao, so layout goes first, and both
        // go before the base class tears down.
        layout.reset();
        selecao.reset();
        DemoTest::TearDown();
    }
    // The id doubles as the document number, so note 990001 is confirmed and printed as "990001".
    // The default state "D" is the one that may be printed.
    void nota(int id, int tipo, int categoria, const char* situacao = "D") {
        exec("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO, "
             "NUMERO_DOCUMENTO, SERIE, TIPO_DOCUMENTO, CATEGORIA, VALOR_TOTAL, DEST_NOME) "
             "VALUES (:id, 1, :s, 1, :id, 1, :t, :c, 1500000, 'Estancia La Paz')",
             {{"id", id}, {"s", situacao}, {"t", tipo}, {"c", categoria}});
    }
    // Each call replaces the previous object, so a reference returned earlier must not be used
    // afterwards. The recorders are not cleared and keep adding up over several calls. An empty
    // confirma leaves the callback unset, and gerenciaCancelamento is never set here.
    edoc::ImpressaoLayout& monta(std::function<bool(const QString&)> confirma) {
        edoc::ConsoleImpressao c;
        c.dono = &janela;
        c.Q_NFeSelecionada = selecao.get();
        c.PageControl1 = paginas;
        c.TabSheetNFe = abaNFe;
        c.TabSheetRomaneio = abaRomaneio;
        c.btnImprimeNota = imprime;
        c.BtnCancelaIntegral = integral;
        c.BtnCancelaFormulario = formulario;
        c.btnComprovantePy = comprovante;
        c.btnDocumentosPy = documentos;
        // Closing before opening makes the query read the ids that seleciona() has written since
        // the last run.
        c.selecionarNFe = [this] {
            selecao->Close();
            selecao->Open();
            return selecao.get();
        };
        c.exibirLog = [this](const QString& t, const QColor&) { log << t; };
        c.confirmarNumero = std::move(confirma);
        // Lays the document out in memory and records one entry per page, not per note. The counts
        // in the tests hold because each note fits on one page.
        c.imprimir = [this](report::Document& d, const QString&) {
            const report::Layout l = d.layOut();
            for (const auto& p : l.pages) {
                impressas << p.texts().join('|');
                tamanhos << p.size;
            }
        };
        layout = std::make_unique<edoc::ImpressaoLayout>(std::move(c));
        return *layout;
    }
    // Rewrites the ids under key 1 but does not refresh an open query; selecionarNFe must run
    // afterwards for the change to be seen.
    void seleciona(const QList<int>& ids) {
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, double(id));
    }
    QString situacao(int id) {
        return scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}}).toString();
    }

    int categoriaEntrada = 0;
    QWidget janela;
    TBitBtn *imprime, *integral, *formulario, *comprovante, *documentos;
    TPageControl* paginas;
    TTabSheet *abaNFe, *abaRomaneio;
    std::unique_ptr<TQuery> selecao;
    std::unique_ptr<edoc::ImpressaoLayout> layout;
    // impressas and tamanhos are filled together, so the same index in both is the same page.
    QStringList log, impressas;
    QList<QSizeF> tamanhos;
};

TEST_F(ImpressaoLayoutTest, TheSelectionChecks) {
    // Creates 990001 to 990051, one more than the limit, so both 50 and 51 can be selected. The
    // printed note 990100 lies outside that range.
    for (int i = 0; i < 51; ++i) nota(990001 + i, 1, 14201);
    nota(990100, 1, 14201, "A");
    edoc::ImpressaoLayout& l = monta({});
    const struct {
        int quantidade;
        bool comAutorizada;
        const char* aviso;  // null: passes
    } casos[] = {{0, false, "Atenção! Selecione uma nota para prosseguir! "},
                 {50, false, nullptr},
                 {51, false, "Atenção! Envio não permitido, selecione no máximo 50 Notas"},
                 {2, true, "Atenção! Somente é permitido imprimir Notas em Digitação!"}};
    for (const auto& c : casos) {
        QList<int> ids;
        for (int i = 0; i < c.quantidade; ++i) ids << 990001 + i;
        // Added on top of quantidade: the last case selects three notes, far below the limit, so
        // only the state "A" can cause its warning.
        if (c.comAutorizada) ids << 990100;
        seleciona(ids);
        l.console.selecionarNFe();
        // Each case starts with a fresh script, so a warning expected by one case cannot count for
        // the next.
        script.reset();
        if (c.aviso) expect().expect(ui::Prompt::Warning, QString::fromUtf8(c.aviso));
        EXPECT_EQ(l.validarSelecaoImpressao(), c.aviso == nullptr) << c.quantidade;
        expect().verify();
    }
}

TEST_F(ImpressaoLayoutTest, AnEntryNotePrintsOnItsCategoryLayoutAndIsMarkedPrinted) {
    nota(990001, 0, categoriaEntrada);
    exec("INSERT INTO KARVO_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, DESCRICAO, QUANTIDADE, "
         "VALOR_UNITARIO, TOTAL_ITEM, ALIQUOTA_ICMS) VALUES (99001, 990001, 1, 'Novillo gordo', 10, 150000, 1500000, 10)");
    seleciona({990001});
    QString pedido;
    monta([&](const QString& n) {
        pedido = n;
        return true;
    }).btnImprimeNotaClick();
    EXPECT_EQ(pedido, "990001");
    ASSERT_EQ(impressas.size(), 1) << log.join('|').toStdString();
    for (const char* s : {"FACTURA", "990001", "Novillo gordo"})
        EXPECT_TRUE(impressas[0].contains(QString::fromUtf8(s))) << s << ": " << impressas[0].toStdString();
    EXPECT_EQ(tamanhos[0], QSizeF(210, 297)) << "without a printer, the template's page";
    EXPECT_EQ(situacao(990001), "A");
    EXPECT_TRUE(imprime->isEnabled());

    // On a printer the note takes the "Custom" form of 18 by 18 cm.
    report::currentPrinter().setInstalledPrinters(QStringList{"Epson LX-300"});
    // The first run left the note in "A", which the selection check refuses, so it returns to "D"
    // before the second print.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 990001");
    layout->btnImprimeNotaClick();
    // The printer is global state. It is restored before the ASSERT, which would leave the test at
    // once on failure and let the fake printer reach later tests.
    report::currentPrinter().reset();
    ASSERT_EQ(tamanhos.size(), 2);
    EXPECT_EQ(tamanhos[1], QSizeF(180, 180)) << "the Custom form";
}

TEST_F(ImpressaoLayoutTest, AWrongNumberPrintsNothingAndAMissingLayoutKeepsTheEarlierNotes) {
    nota(990001, 0, categoriaEntrada);
    nota(990002, 1, 14201);  // a category without a layout
    seleciona({990001, 990002});
    monta([](const QString&) { return false; }).btnImprimeNotaClick();
    EXPECT_TRUE(impressas.isEmpty());
    EXPECT_EQ(situacao(990001), "D");

    expect().expect(ui::Prompt::Error,
                    QString::fromUtf8("Layout não cadastrado na Categoria Venta Mercado Interno! Por favor, verifique!"));
    monta([](const QString&) { return true; }).btnImprimeNotaClick();
    script->verify();
    // The refused run added nothing, so the single page is note 990001, printed before 990002
    // stopped the run.
    EXPECT_EQ(impressas.size(), 1);
    EXPECT_EQ(situacao(990001), "A");
    EXPECT_EQ(situacao(990002), "D");
}

TEST_F(ImpressaoLayoutTest, TheMarkIsAllOrNothingAndAFailureIsLogged) {
    nota(990001, 0, categoriaEntrada);
    karvo_test::FaultHarness h(*session, {"KARVO_NFE.NOTA_FISCAL"});
    h.reset = [&] {
        log.clear();
        seleciona({990001});
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_TRUE(r.whole || r.none) << r.n;
        // A failure inside the run is logged, not raised; one before it reaches the caller.
        if (r.failed && r.error == "not marked") {
            EXPECT_FALSE(log.isEmpty()) << r.n << ": the failure is logged";
        }
    };
    h.run([&] {
        // The argument reads layout, which monta() has just replaced, so monta() must run first;
        // C++17 guarantees that order.
        monta([](const QString&) { return true; }).imprimirNotasLayout(layout->console.selecionarNFe());
        // A failure inside the run is only logged, so the unchanged state is turned into an
        // exception for the harness to see. The check above compares this exact text.
        if (situacao(990001) != "A") throw std::runtime_error("not marked");
    });
}

TEST_F(ImpressaoLayoutTest, ThePanelButtons) {
    edoc::ImpressaoLayout& l = monta({});
    EXPECT_TRUE(imprime->isEnabled()) << "the confirmation dialog by default";
    paginas->setActivePage(abaNFe);
    l.habilitaControlesImpressao(true, false);
    EXPECT_FALSE(integral->isEnabled()) << "without the cancellation dialog";
    EXPECT_TRUE(documentos->isEnabled());
    // The callback returns false and the button is still enabled: what counts is that the callback
    // is set, not its answer.
    l.console.gerenciaCancelamento = [](int) { return false; };
    l.habilitaControlesImpressao(true, false);
    EXPECT_TRUE(integral->isEnabled());
    EXPECT_FALSE(formulario->isEnabled()) << "outside the shipment tab";
    paginas->setActivePage(abaRomaneio);
    l.habilitaControlesImpressao(true, false);
    EXPECT_TRUE(formulario->isEnabled());
    // With the first flag off and the second on, cancellation is disabled while documents and
    // receipt stay available.
    l.habilitaControlesImpressao(false, true);
    EXPECT_FALSE(integral->isEnabled());
    EXPECT_TRUE(documentos->isEnabled());
    EXPECT_TRUE(comprovante->isEnabled());
}

TEST_F(ImpressaoLayoutTest, CancellingOneNote) {
    nota(990001, 1, 14201, "D");
    nota(990002, 1, 14201, "A");
    edoc::ImpressaoLayout& l = monta({});
    int cancelou = 0;
    l.console.cancelamentoConfirmado = [] { return true; };
    l.console.cancelarNFeBanco = [&](double id, const QVariant& data) {
        ++cancelou;
        EXPECT_TRUE(data.isValid());
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = :id", {{"id", id}});
    };
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("Atenção! Somente é permitido cancelar uma nota fiscal "
                                                           "eletrônica na situação \"Impressa\"!"));
    l.cancelarNotaImpressa(990001);
    script->verify();
    // The note in "D" is refused before the database callback is reached.
    EXPECT_EQ(cancelou, 0);
    EXPECT_EQ(situacao(990001), "D");
    l.cancelarNotaImpressa(990002);
    EXPECT_EQ(situacao(990002), "C");

    // A failing cancellation: the message for country 5860, nothing kept, raised again.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 990002");
    // Writes "C" before throwing, so there is a real change to undo; throwing first would prove
    // nothing about the rollback.
    l.console.cancelarNFeBanco = [&](double id, const QVariant&) {
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = :id", {{"id", id}});
        throw std::runtime_error("ORA-20001: falhou");
    };
    const QString texto = QString::fromUtf8("Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem "
                                            "destacada em vermelho no campo \"\"Progresso\"\" !");
    script.reset();
    expect().expect(ui::Prompt::Error, texto);
    try {
        l.cancelarNotaImpressa(990002);
        // ADD_FAILURE records the failure without throwing, so the catch below does not swallow
        // it.
        ADD_FAILURE() << "not raised";
    } catch (const std::exception& e) {
        // The caller receives the same text as the prompt, not the database error thrown by the
        // callback.
        EXPECT_EQ(QString::fromUtf8(e.what()), texto);
    }
    script->verify();
    EXPECT_EQ(situacao(990002), "A") << "rolled back";
}

}  // namespace
