// The freight letters of the demo's trips: three copies a page with the texts
// of a letter with and without CIOT, the print record (once per letter, only
// for pages printed), the reprint control with and without the right, the
// header rule, the letters' entry notes and the trip's fuelling orders.
#include "shipments/freight_letters/carta_frete.h"

#include "edoc/consoles/shared/abas_cte.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/u_karvo_lookups.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <report/devices.h>
#include <ui/consts.h>

#include <QRegularExpression>

#include <stdexcept>

namespace {

// Caption of the reprint question. The literal holds UTF-8 bytes, so a comparison with a QString
// goes through fromUtf8.
const char* const kPergunta = "Reimpressão de Carta frete";

// Runs CartaFrete without its console screen. The callbacks set in SetUp stand for the console:
// they supply the selected CT-es and keep the pages, the print or preview choice and the button
// states for the tests to read.
class CartaFreteTest : public karvo_test::DemoTest {
protected:
    // Stops the clock at 28/12/2026 10:00, the moment expected in the print records and, as a
    // date, in the entry notes. Being a member, it is in force before SetUp runs.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 28), QTime(10, 0))};

    void SetUp() override {
        DemoTest::SetUp();
        selecao = new TQuery;
        selecao->setDatabaseName("Data_Base");
        selecao->SQL().setText(edoc::sqlCTeSelecionado());
        edoc::ConsoleCartaFrete c;
        // Rebuilds in-list 1 from marcados at each call. The list is cleared first, or ids of an
        // earlier print would stay selected; closing and opening the query makes it run again.
        c.selecionarCTe = [this] {
            LimpaClausulaIn(1);
            for (int id : marcados) InsereClausulaIn(1, double(id));
            selecao->Close();
            selecao->Open();
            return selecao;
        };
        // Hands back the same query as it stands, without reading marcados again.
        c.cteSelecionado = [this] { return selecao; };
        // Logs the first flag of each call, so a complete run reads false, then true.
        c.habilitarBotoes = [this](bool h, bool) { botoes << h; };
        c.mostrarRelatorio = [this](report::Document& d, bool tela) {
            // Plays a printer that refuses the job. It throws before anything is stored, so
            // paginas, telas and emissoesAoMostrar keep their earlier values.
            if (recusar) throw std::runtime_error("O relatório não pôde ser impresso");
            const report::Layout l = d.layOut();
            paginas = l.pages;
            telas << tela;
            // What was recorded when the pages went out.
            emissoesAoMostrar = emissoes();
        };
        carta = std::make_unique<edoc::CartaFrete>(std::move(c));
    }
    void TearDown() override {
        // carta goes first because its callbacks return selecao, and the query goes before the
        // base fixture is torn down.
        carta.reset();
        delete selecao;
        DemoTest::TearDown();
    }
    // Counts the print records of one letter, or of the whole table when carta is 0. The parameter
    // hides the member of the same name.
    int emissoes(int carta = 0) {
        return carta ? conta("SELECT COUNT(*) FROM KARVO_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = :c",
                             {{"c", carta}})
                     : conta("SELECT COUNT(*) FROM KARVO_FIS.CTE_CARTA_FRETE_EMISSAO");
    }
    // Adds up the matches inside each text of the page, so a phrase within a longer text counts
    // too. As a page carries three copies, 3 means once per copy.
    int ocorrencias(const report::Page& p, const QString& texto) {
        int n = 0;
        for (const QString& t : p.texts()) n += t.count(texto);
        return n;
    }
    QStringList textosDe(const report::Page& p, const QString& elemento) {
        QStringList t;
        for (const report::PageItem* i : p.byElement(elemento)) t << i->text;
        return t;
    }
    // The copies whose issuer block printed (name and logo picture).
    static int blocoEmitente(const report::Page& p) {
        int n = 0;
        // The three copies share a page under suffixed element names: EMITENTE_RAZAO_SOCIAL, then
        // the same with 1 and with 2. The result therefore runs from 0 to 3.
        for (const char* s : {"", "1", "2"}) {
            const bool nome = !p.byElement(QStringLiteral("EMITENTE_RAZAO_SOCIAL") + QLatin1String(s)).empty();
            const bool cnpj = !p.byElement(QStringLiteral("lblEmitenteCNPJ") + QLatin1String(s)).empty();
            // The name and the CNPJ label must be shown or dropped together within a copy.
            EXPECT_EQ(nome, cnpj);
            n += nome;
        }
        return n;
    }
    // paginas is emptied first, so an empty vector afterwards means this call showed nothing.
    // telas and botoes are not emptied and build up over a test.
    void imprime(std::initializer_list<int> ids, bool imprimir = true) {
        marcados = ids;
        paginas.clear();
        carta->imprimeCartaFrete(imprimir);
    }

    QList<int> marcados;
    TQuery* selecao = nullptr;
    std::unique_ptr<edoc::CartaFrete> carta;
    std::vector<report::Page> paginas;
    QList<bool> telas, botoes;
    bool recusar = false;
    // -1 means no report has been shown yet, which a real count cannot be.
    int emissoesAoMostrar = -1;
};

TEST_F(CartaFreteTest, NewLettersPrintThreeCopiesAPageWithTheirTextsAndAreRecordedOncePerLetter) {
    imprime({16601, 16602});
    // 301 one page, 302 one page per driver.
    ASSERT_EQ(paginas.size(), 3u);
    const report::Page& semCiot = paginas[0];
    EXPECT_EQ(ocorrencias(semCiot, "CARTA FRETE"), 3);
    EXPECT_EQ(ocorrencias(semCiot, "REGISTRO NO CIOT"), 0);
    // Found once on the page, not three times: these two notices belong to a single copy.
    EXPECT_EQ(ocorrencias(semCiot, QString::fromUtf8("VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS")), 1);
    EXPECT_EQ(ocorrencias(semCiot, QString::fromUtf8("NÃO VALE PARA RECEBIMENTO DE FRETE")), 1);
    EXPECT_EQ(ocorrencias(semCiot, "Saldo a Receber"), 3);
    // 3500 - 77 - 11,55 - 1000 - 120 - 0 - 35
    EXPECT_EQ(textosDe(semCiot, "SALDO_RECEBER"), QStringList{"2.256,45"});
    EXPECT_EQ(textosDe(semCiot, "SALDO_RECEBER1"), QStringList{"2.256,45"});
    // Both pages belong to letter 302. They carry the same amounts and CIOT and differ in the
    // driver, checked after the loop.
    for (int p : {1, 2}) {
        const report::Page& ciot = paginas[size_t(p)];
        EXPECT_EQ(ocorrencias(ciot, "CONTRATO DE TRANSPORTES"), 3);
        EXPECT_EQ(ocorrencias(ciot, "REGISTRO NO CIOT: 112233445566"), 3);
        EXPECT_EQ(ocorrencias(ciot, QString::fromUtf8("RODOVIÁRIO DE BENS")), 3);
        // 4200 - 92,40 - 13,86 - 1500 - 180 - 25,20 - 42
        EXPECT_EQ(textosDe(ciot, "SALDO_RECEBER2"), QStringList{"2.346,54"});
        EXPECT_EQ(ocorrencias(ciot, "Sem Valor"), 0);
    }
    EXPECT_EQ(ocorrencias(paginas[1], QString::fromUtf8("José Aparecido Lima")), 3);
    EXPECT_EQ(ocorrencias(paginas[2], QString::fromUtf8("Márcio Ferreira Dias")), 3);
    // A single entry: both letters go out as one report, to the printer.
    EXPECT_EQ(telas, QList<bool>{false});
    // On the printer: recorded once accepted, one row per letter.
    EXPECT_EQ(emissoesAoMostrar, 1) << "the demo's letter printed before";
    // One row each, although 16602 filled two pages: rows follow letters, not pages or drivers.
    EXPECT_EQ(emissoes(16601), 1);
    EXPECT_EQ(emissoes(16602), 1);
    EXPECT_EQ(scalar("SELECT USUARIO FROM KARVO_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = 16602").toString(),
              UsuarioAtual());
    EXPECT_EQ(scalar("SELECT DATA FROM KARVO_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = 16602").toDateTime(),
              QDateTime(QDate(2026, 12, 28), QTime(10, 0)));
    EXPECT_EQ(botoes, (QList<bool>{false, true}));
}

// Compares the moment of recording. A print is recorded after the printer takes it, so a refusal
// leaves no row; a preview already has its row when the pages are shown.
TEST_F(CartaFreteTest, APreviewRecordsWhenShownAndAPrintThePrinterRefusedRecordsNothing) {
    recusar = true;
    // The printer's exception has to reach the caller, not be swallowed by imprimeCartaFrete.
    EXPECT_THROW(imprime({16601}), std::runtime_error);
    EXPECT_EQ(emissoes(16601), 0);
    EXPECT_EQ(botoes, (QList<bool>{false, true})) << "the buttons come back after the failure";
    recusar = false;
    imprime({16601}, false);
    // One entry only, since the refused print threw before logging its own.
    EXPECT_EQ(telas, QList<bool>{true});
    // 2 is the row the demo data already holds plus the one just written for this preview.
    EXPECT_EQ(emissoesAoMostrar, 2);
    EXPECT_EQ(emissoes(16601), 1);
    // Now printed before: DEMO has no reprint right, so no question and no row.
    imprime({16601});
    EXPECT_EQ(emissoes(16601), 1);
}

TEST_F(CartaFreteTest, ACTeInTypingIsRefusedTheOwnFleetPrintsNothingAndTheRestPrints) {
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("O CT-e 303 Não esta com situação Autorizada! Por favor Verifique."));
    // One CT-e of each kind: 16603 brings the warning, 16604 is skipped silently, and 16601 still
    // prints despite the two before it.
    imprime({16603, 16604, 16601});
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(textosDe(paginas[0], "NUMERO_CARTA_FRETE"), QStringList{"0000000001301"});
    // Counts cannot be negative, so a sum of 0 proves that neither letter was recorded.
    EXPECT_EQ(emissoes(16603) + emissoes(16604), 0);

    // A contingency CT-e prints in any situation.
    exec("UPDATE KARVO_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 16603");
    imprime({16603});
    EXPECT_EQ(paginas.size(), 1u);

    expect().expect(ui::Prompt::Warning, "Nenhum Documento Selecionado para ser Impresso!");
    imprime({});
    EXPECT_TRUE(paginas.empty());
}

// The demo data already holds one print record for 16605 and DEMO lacks the reprint right. All
// three copies are marked "Sem Valor" and the count stays at 1.
TEST_F(CartaFreteTest, WithoutTheReprintRightALetterPrintedBeforeComesOutWithoutValueAndUnrecorded) {
    imprime({16605});
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(ocorrencias(paginas[0], "Sem Valor"), 3);
    EXPECT_EQ(emissoes(16605), 1);
    // script can be null here because this test queues no expectation.
    ASSERT_TRUE(script == nullptr || script->seen().isEmpty()) << "no question";
}

TEST_F(CartaFreteTest, WithTheRightTheQuestionNamesEachLetterOnceAndDraftModeDecides) {
    // Gives the current user the reprint right; with it a question is asked instead of marking the
    // copies straight away.
    exec("INSERT INTO KARVO_FIS.PARAMETROS_USUARIO_2VIA (USUARIO) VALUES (TRIM(USER))");
    // Makes 16602 a printed letter too, so that the question has two numbers to list.
    exec("INSERT INTO KARVO_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA) "
         "VALUES (KARVO_FIS.SQ_CTE_CARTA_FRETE_EMISSAO.NEXTVAL, 16602, 'DEMO', SYSDATE)");
    // The answer and the draft box against the pages, marks and new records per letter. No prints
    // nothing; Yes as draft prints marked and unrecorded; Yes without draft prints unmarked and
    // recorded.
    const struct {
        int resposta;
        bool rascunho;
        int paginas, semValor, novas;
    } casos[] = {{mrNo, true, 0, 0, 0}, {mrYes, true, 3, 3, 0}, {mrYes, false, 3, 0, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.resposta << " rascunho " << c.rascunho);
        // Read again in each pass. In the last case two letters gain one row each, so the total
        // must be antes + 2 * 1.
        const int antes = emissoes();
        expect().expectChecked(ui::Prompt::Question, kPergunta, c.resposta, c.rascunho);
        imprime({16605, 16602});
        script->verify();
        // The numbers come in ascending order, 1302 before 1305, although 16605 was selected
        // first.
        const ui::PromptRequest& r = script->seen().last();
        // 302 has two drivers and 305 one: each letter once.
        EXPECT_EQ(r.text, QString::fromUtf8("Carta Frete  Nº [1302, 1305] já impressa.\rDeseja reimprimir?"));
        EXPECT_EQ(r.caption, QString::fromUtf8(kPergunta));
        EXPECT_EQ(r.checkBox, "Modo Rascunho.");
        EXPECT_TRUE(r.checked) << "the box starts marked";
        // Three pages: one for 305 and two for 302, one per driver.
        ASSERT_EQ(int(paginas.size()), c.paginas);
        // After a No there is no first page to look at.
        if (c.paginas) {
            EXPECT_EQ(ocorrencias(paginas[0], "Sem Valor"), c.semValor);
        }
        EXPECT_EQ(emissoes(), antes + 2 * c.novas);
    }
    // The marks stay as the last print left them, also for the next new letter.
    imprime({16601});
    // Holds because the last case ran without draft and left the marks hidden; reordering the
    // cases would change this result.
    EXPECT_EQ(ocorrencias(paginas[0], "Sem Valor"), 0);
}

// Two letters are printed at once so that a fault between their records would show as a
// half-written set.
TEST_F(CartaFreteTest, RecordingPrintsIsAllOrNothingUnderFaults) {
    karvo_test::FaultHarness h(*session, {"KARVO_FIS.CTE_CARTA_FRETE_EMISSAO"});
    // A failed run can leave the letters' query open; closing it gives the next run the same
    // start.
    h.reset = [&] { carta->qryImpressaocartaFrete->Close(); };
    h.run([&] { imprime({16601, 16602}); });
}

TEST_F(CartaFreteTest, TheHeaderRuleOfTheCarrierDropsTheIssuerBlockOfLettersWithoutCIOT) {
    session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(2); END;");
    // The order matters: the case with CIOT comes last, and the print for company 1 at the end
    // relies on the issuer block it leaves visible.
    const struct {
        const char* ciot;
        int cabecalho;
    } casos[] = {{nullptr, 0}, {"998877665544", 3}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ciot ? c.ciot : "sem CIOT");
        // An invalid QVariant binds as NULL, which makes the trip one without CIOT.
        exec("UPDATE KARVO_FIS.CTE_VIAGEM_PEDIDO SET REGISTRO_CIOT = :c WHERE ID_CTE_VIAGEM_PEDIDO = 16611",
             {{"c", c.ciot ? QVariant(QString::fromLatin1(c.ciot)) : QVariant()}});
        // Makes the letter new again. Otherwise the second pass would be a reprint, as the first
        // one recorded it.
        exec("DELETE FROM KARVO_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = 16611");
        imprime({16611});
        ASSERT_EQ(paginas.size(), 1u);
        const report::Page& p = paginas[0];
        EXPECT_EQ(blocoEmitente(p), c.cabecalho);
        EXPECT_EQ(ocorrencias(p, "Inscr. Estadual"), c.cabecalho);
        // Once per page where the issuer block shows, not once per copy: 3 / 3 gives 1 and 0 / 3
        // gives 0.
        EXPECT_EQ(ocorrencias(p, "ADIANTAMENTO DE FRETE"), c.cabecalho / 3);
        EXPECT_EQ(ocorrencias(p, "CARTA FRETE") + ocorrencias(p, "CONTRATO DE TRANSPORTES"), 0) << "the title hidden";
    }
    // Company 1's issuer has no rule: its letter keeps what the last one left,
    // the issuer block shown and the title hidden.
    session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    imprime({16601});
    EXPECT_EQ(blocoEmitente(paginas[0]), 3);
    EXPECT_EQ(ocorrencias(paginas[0], "CARTA FRETE"), 0);
}

// ---------------------------------------------------------------- entry notes

class NotaEntradaCartaFrete : public CartaFreteTest {
protected:
    // Entry notes tied to one letter through SEQUENCIAL_CARTA_FRETE; more than 1 would be a
    // duplicate.
    int notas(int carta) {
        return conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = :c", {{"c", carta}});
    }
};

TEST_F(NotaEntradaCartaFrete, EachNewLetterGetsOneNoteOfItsFreightAndASecondRunAddsNone) {
    session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(2); END;");
    // Printing comes first because the note routine works on the letters that this print loaded.
    imprime({16611, 16612});
    carta->geraNotaEntradaCartaFrete();
    EXPECT_EQ(notas(16611), 1);
    EXPECT_EQ(notas(16612), 1);
    auto nota = session->prepare(
        "SELECT CODIGO_EMPRESA, CODIGO_FORNECEDOR, NOTA_ENTRADA, VALOR_TOTAL, DATA_ENTRADA, SITUACAO "
        "FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 16612");
    nota->execute();
    ASSERT_TRUE(nota->next());
    EXPECT_EQ(nota->value(0).toInt(), 2);
    EXPECT_EQ(nota->value(1).toInt(), 16611);
    EXPECT_EQ(nota->value(2).toInt(), 1662);
    EXPECT_DOUBLE_EQ(nota->value(3).toDouble(), 2350.00);
    EXPECT_EQ(nota->value(4).toDate(), QDate(2026, 12, 28));
    EXPECT_EQ(nota->value(5).toString(), "N");
    // The same letters are still loaded, so this run meets notes that exist and must leave the
    // total at 2.
    carta->geraNotaEntradaCartaFrete();
    EXPECT_EQ(notas(16611) + notas(16612), 2);
}

// Letter 302 comes back once per driver, so the routine is called twice for it, and the second
// call must not add a note.
TEST_F(NotaEntradaCartaFrete, TwoDriversRunTheRoutineTwiceForOneNoteAndADeletedNoteComesBack) {
    imprime({16602});
    carta->geraNotaEntradaCartaFrete();
    EXPECT_EQ(notas(16602), 1);
    // Printed before now: the look-up finds the note; deleted, it is made again.
    exec("INSERT INTO KARVO_FIS.PARAMETROS_USUARIO_2VIA (USUARIO) VALUES (TRIM(USER))");
    // The letter was recorded by the first print, so printing it again asks the question; a draft
    // is enough to load it.
    expect().expectChecked(ui::Prompt::Question, kPergunta, mrYes, true);
    imprime({16602});
    carta->geraNotaEntradaCartaFrete();
    EXPECT_EQ(notas(16602), 1);
    exec("DELETE FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 16602");
    // Runs without another print: the loaded letter is looked up again, its note is gone, and one
    // is made.
    carta->geraNotaEntradaCartaFrete();
    EXPECT_EQ(notas(16602), 1);
}

TEST_F(NotaEntradaCartaFrete, NothingRunsWithoutLettersAndTheRoutineRefusesWhatItCannotBill) {
    carta->geraNotaEntradaCartaFrete();  // both queries closed
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE IS NOT NULL"), 0);
    // Calls the database routine directly, past CartaFrete, so that its own refusals can be seen
    // as errors.
    auto bloco = [&](int cte) {
        session->execute("BEGIN KARVO_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE(:c); END;", {{"c", cte}});
    };
    // Three refusals follow: a CT-e whose subcontracted entity is empty, one that does not exist,
    // and one whose supplier row is missing.
    exec("UPDATE KARVO_FIS.CTE SET SUBCONTRATADO_ID_ENTIDADE = NULL WHERE ID_CTE = 16605");
    EXPECT_THROW(bloco(16605), hostdb::Error);
    EXPECT_THROW(bloco(999999), hostdb::Error);
    exec("DELETE FROM KARVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 16601");
    EXPECT_THROW(bloco(16601), hostdb::Error);
    // The refused calls must leave no note behind, not even a partial one.
    EXPECT_EQ(notas(16601) + notas(16605), 0);
    bloco(16204);  // a CT-e without letters: nothing to bill
}

// Each letter's note stands alone, unlike the print records: a fault at the second letter does not
// take back the first one's note.
TEST_F(NotaEntradaCartaFrete, UnderFaultsEachNoteIsWholeOrAbsentAndTheOnesBeforeStay) {
    session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(2); END;");
    imprime({16611, 16612});
    // Created after the printing, so the runs cover just the making of the notes.
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_ENTRADA"});
    // A failure at the second letter keeps the first one's note.
    h.toldLeftover = [&](const karvo_test::FaultRun&) { return notas(16611) == 1 && notas(16612) == 0; };
    // Whichever notes a run leaves behind, none may lack its total or its supplier. r.n names the
    // run in a failure message.
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE IS NOT NULL "
                        "AND (VALOR_TOTAL IS NULL OR CODIGO_FORNECEDOR IS NULL)"),
                  0)
            << r.n;
    };
    h.run([&] { carta->geraNotaEntradaCartaFrete(); });
}

// ---------------------------------------------------------------- fuelling orders

TEST_F(CartaFreteTest, FuellingOrdersComeInPairsWithoutCancelledOrInvoicedOnes) {
    // Set directly, since imprime would print the letters; this report reads the same selection
    // through the callback.
    marcados = {16601, 16602};
    carta->previewAbastecimentoViagem(false);
    // The argument has the sense of imprimir: false shows a preview, which reaches the callback as
    // tela = true.
    EXPECT_EQ(telas, QList<bool>{true});
    EXPECT_EQ(botoes, (QList<bool>{false, true}));
    // Three orders at two a page: 1001 and 1002 on the first, 1005 on the second.
    ASSERT_EQ(paginas.size(), 2u);
    QStringList ordens, quantidades;
    QList<bool> divisorias;
    for (const report::Page& p : paginas) {
        ordens << [&] {
            QStringList o;
            for (const report::PageItem* i : p.byElement("CODIGO_ORDEM_ABASTECIMENTO")) o << i->text;
            return o;
        }();
        for (const report::PageItem* i : p.byElement("QUANTIDADE")) quantidades << i->text;
        // The heading has to appear once for each order on the page, so a half-filled page may not
        // print an empty second form.
        EXPECT_EQ(ocorrencias(p, "ORDEM DE ABASTECIMENTO"), int(p.byElement("CODIGO_ORDEM_ABASTECIMENTO").size()));
    }
    EXPECT_EQ(ordens, (QStringList{"1001", "1002", "1005"}));
    EXPECT_EQ(quantidades, (QStringList{"COMPLETAR O TANQUE", "150 LITROS", "200 LITROS"}));
    // The divider after the first and the third order.
    EXPECT_EQ(paginas[0].byElement("ppLinhaDivisoria").size(), 1u);
    EXPECT_EQ(paginas[1].byElement("ppLinhaDivisoria").size(), 1u);
    EXPECT_EQ(ocorrencias(paginas[0], "ORDEM DE ABASTECIMENTO"), 2);
    EXPECT_GT(paginas[0].byElement("ppLinhaDivisoria")[0]->rect.top(), 100) << "the first order's line";

    // A trip without drivers prints the orders with empty driver fields.
    exec("DELETE FROM KARVO_FIS.CTE_VIAGEM_MOTORISTA WHERE ID_CTE_VIAGEM = 16601");
    carta->previewAbastecimentoViagem(true);
    // last() is used because telas still holds the preview's entry from the first call.
    EXPECT_EQ(telas.last(), false);
    for (const report::Page& p : paginas) EXPECT_EQ(ocorrencias(p, "Motorista:"), 0);

    expect().expect(ui::Prompt::Warning, QString::fromUtf8("Não foi Encontrado Dados para a Impressão!"));
    marcados = {16611};
    carta->previewAbastecimentoViagem(false);
    // An empty selection ends in the same warning as a selected trip that has no orders to print.
    marcados = {};
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("Não foi Encontrado Dados para a Impressão!"));
    carta->previewAbastecimentoViagem(false);
}

}  // namespace
