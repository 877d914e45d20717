// The payable-title list and its editor on the demo plant: the shown list's
// states and search, a new title through the editor, consultation, deletion
// and the cheque request.
#include "tests/payables/titulos_fixture.h"
#include "tests/support/fault_harness.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace titulos_test {
namespace {

// Drives the payable-title list as a user does, by its boxes, search fields and buttons, and reads
// the outcome from the list's query, the grid's cell styles, the prompts and the database. Each
// test calls abre before it uses the other helpers, which work on that one form until TearDown
// frees it. Expected prompts and modal editors are queued before the click that raises them.
// Saving and deleting run under FaultHarness, which repeats them with failures; elsewhere it just
// compares snapshots of tables. textoPdf turns a printed file into text and needs the pdftotext
// program.
QString textoPdf(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-raw", file, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Holds the form under test. The helpers dereference f without a check, so abre has to come first
// in a test.
class Lista : public TitulosTest {
protected:
    TF_Titulo_Pagar& abre() {
        f = TForm::Create<TF_Titulo_Pagar>(nullptr);
        // The global and f point to the same form; both have to be in place before it is shown and
        // used.
        F_Titulo_Pagar = f;
        f->Show();
        return *f;
    }
    // The form is freed before the base fixture is torn down, and the global is cleared so that it
    // does not point to a freed form. f is still null when a test ends before abre.
    void TearDown() override {
        if (f) f->Free();
        F_Titulo_Pagar = nullptr;
        TitulosTest::TearDown();
    }
    TQuery& q() { return *f->Q_TituloPagar; }
    // Reads the whole list and leaves the cursor at its end, so a test has to call Locate
    // afterwards if it needs a row. The numbers are sorted, which makes the comparisons
    // independent of the list's own order.
    QStringList numeros() {
        QStringList l;
        for (q().First(); !q().Eof(); q().Next()) l << q().FieldByName("NUMERO_TITULO")->AsString();
        std::sort(l.begin(), l.end());
        return l;
    }
    // Only sets the boxes; the list changes when B_Pesquisa is clicked.
    void estados(bool a, bool l, bool v) {
        f->CheckBox_Abertos->setChecked(a);
        f->CheckBox_Liquidados->setChecked(l);
        f->CheckBox_Vencidos->setChecked(v);
    }
    // campo is the position in ComboBox1. Its change handler is called before the operator is
    // looked up, so that the lookup uses the operators offered for that column. An operator that
    // is not offered gives index -1.
    void pesquisa(int campo, const QString& operador, const QString& texto) {
        f->ComboBox1->setItemIndex(campo);
        f->ComboBox1Change(f->ComboBox1);
        f->ComboBox2->setItemIndex(f->ComboBox2->Items().indexOf(operador));
        f->Word_Search->setText(texto);
        f->B_Pesquisa->Click();
    }
    TF_Titulo_Pagar* f = nullptr;
};

TEST_F(Lista, ShowsOpenTitlesByStateBoxes) {
    abre();
    // Taken before any box is touched, so this is what the form shows on opening: open titles that
    // are not yet overdue.
    const QStringList abertos = numeros();
    EXPECT_TRUE(abertos.contains("CP-1001"));
    EXPECT_TRUE(abertos.contains("CP-2101")) << "all permitted companies";
    EXPECT_FALSE(abertos.contains("CP-1002")) << "overdue";
    EXPECT_FALSE(abertos.contains("CP-1003")) << "paid";
    EXPECT_FALSE(abertos.contains("RS-8001")) << "a species the user lacks";
    // Open and overdue together are the unpaid titles, so CP-1002 joins CP-1001.
    estados(true, false, true);
    f->B_Pesquisa->Click();
    EXPECT_TRUE(numeros().contains("CP-1002"));
    EXPECT_TRUE(numeros().contains("CP-1001")) << "every unpaid title";
    estados(false, true, false);
    f->B_Pesquisa->Click();
    EXPECT_TRUE(numeros().contains("CP-1003"));
    EXPECT_FALSE(numeros().contains("CP-1001"));
    estados(true, true, true);
    f->B_Pesquisa->Click();
    // The count with all three boxes checked is the measure for the search with none checked.
    const int todos = q().RecordCount();
    estados(false, false, false);
    f->B_Pesquisa->Click();
    EXPECT_EQ(q().RecordCount(), todos) << "none checked is no state filter either";

    estados(true, false, false);
    // click() acts as the user would, so the box's own handler runs; it checks the overdue box
    // too, which the line above had cleared.
    f->CheckBox_PagFor->click();
    EXPECT_TRUE(f->CheckBox_Vencidos->Checked());
    f->B_Pesquisa->Click();
    EXPECT_EQ(numeros(), QStringList{"PF-6001"});
    EXPECT_EQ(q().FieldByName("RETORNO")->AsInteger(), 1);
    // The other direction: asking for paid titles takes the PagFor restriction off again.
    f->CheckBox_Liquidados->click();
    EXPECT_FALSE(f->CheckBox_PagFor->Checked());
}

// The payments' agency and account, "DIVERSAS" when they differ; the sales
// orders behind a title through its note and the notes whose due dates it
// pays, searched like the other columns.
TEST_F(Lista, PaymentAccountsAndSalesOrdersBehindTheTitle) {
    abre();
    estados(true, true, true);
    f->B_Pesquisa->Click();
    // Moves the list to the title and joins its account and sales order columns, so one comparison
    // covers all five.
    const auto linha = [&](const char* numero) {
        EXPECT_TRUE(q().Locate("NUMERO_TITULO", numero, {})) << numero;
        QStringList l;
        for (const char* c : {"CODIGO_AGENCIA_PAGAMENTO", "NUMERO_CONTA_PAGAMENTO", "NUMERO_ORDEM_VENDA",
                              "NUMERO_REFERENCIA_FRIGORIFICO", "NUMERO_REFERENCIA_CLIENTE"})
            l << q().FieldByName(c)->AsString();
        return l.join('|');
    };
    // Titles without a payment show 0 for agency and account, and those without a sales order show
    // empty columns. Several orders are joined by a comma without a space, in the same order in
    // the three columns: 3901 goes with FR-3901 and CL-77.
    const struct {
        const char* numero;
        const char* esperado;
    } casos[] = {{"HP-9001", "DIVERSAS|DIVERSAS|||"},
                 {"US-9002", "1234|45678|||"},
                 {"CP-1001", "0|0|||"},
                 {"NF-9004", "0|0|3901,5301|FR-3901,FR-5301|CL-77,CL-81"},
                 {"NF-9005", "0|0|5301|FR-5301|CL-81"},
                 {"IMP-5001", "0|0|||"}};
    for (const auto& c : casos) EXPECT_EQ(linha(c.numero), c.esperado) << c.numero;
    // Contendo looks inside the joined text, so 5301 is found alone and as the second of two
    // orders.
    pesquisa(11, "Contendo", "5301");
    EXPECT_EQ(numeros(), (QStringList{"NF-9004", "NF-9005"}));
    // The equals operator compares the whole joined text, so NF-9005, which has just CL-81, is not
    // found.
    pesquisa(13, "=", "CL-77,CL-81");
    EXPECT_EQ(numeros(), QStringList{"NF-9004"});
}

TEST_F(Lista, ReleasingTheMouseOnTheGridPutsThePagForColumnBack) {
    abre();
    // The column is taken by position; the check of its field name stops the test if the columns
    // are ever reordered.
    TColumn* pagFor = f->DBGrid1->Columns[10];
    ASSERT_EQ(pagFor->FieldName(), "RETORNO");
    pagFor->setWidth(120);
    // The event goes to the viewport, the widget of a Qt scroll area that receives the mouse.
    QTest::mouseRelease(f->DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // Lets work queued by the release run before the width is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(pagFor->Width(), 40);
}

// Here the drawn row is also the current one; the next test separates the two.
TEST_F(Lista, ColoursOfOverdueAndOpenTitles) {
    abre();
    estados(true, true, true);
    f->B_Pesquisa->Click();
    auto cor = [&](const char* numero) {
        EXPECT_TRUE(q().Locate("NUMERO_TITULO", numero, {}));
        // RecNo counts from 1 and the grid's rows from 0, hence the subtraction.
        return f->DBGrid1->cellStyle(q().RecNo() - 1, 3, false, false).Foreground;
    };
    EXPECT_EQ(cor("CP-1002"), clRed);
    EXPECT_EQ(cor("CP-1001"), clBlue);
    EXPECT_NE(cor("CP-1003"), clRed);
    EXPECT_NE(cor("CP-1003"), clBlue);
}

TEST_F(Lista, EachRowIsColouredByItsOwnState) {
    abre();
    estados(true, true, true);
    f->B_Pesquisa->Click();
    auto linha = [&](const char* numero) {
        EXPECT_TRUE(q().Locate("NUMERO_TITULO", numero, {}));
        return q().RecNo() - 1;
    };
    // The row numbers are collected first, because each lookup moves the cursor.
    const int vencido = linha("CP-1002"), aberto = linha("CP-1001"), pago = linha("CP-1003");
    // The current row stays on the open title while the others are drawn.
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "CP-1001", {}));
    EXPECT_EQ(f->DBGrid1->cellStyle(vencido, 3, false, false).Foreground, clRed);
    EXPECT_EQ(f->DBGrid1->cellStyle(aberto, 3, false, false).Foreground, clBlue);
    EXPECT_NE(f->DBGrid1->cellStyle(pago, 3, false, false).Foreground, clBlue);
    // With the cursor now on a paid title the overdue row must still be red; a style read from the
    // current record would lose the colour.
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "CP-1003", {}));
    EXPECT_EQ(f->DBGrid1->cellStyle(vencido, 3, false, false).Foreground, clRed);
}

TEST_F(Lista, SearchBindsTheValueAndKeepsTheOperatorAfterACompanyChange) {
    abre();
    estados(true, false, true);
    // Column 9 compares as a number, and <= includes the limit: CP-1001, worth exactly 1.500, is
    // in the list.
    pesquisa(9, "<=", "1500");
    EXPECT_EQ(numeros(), QStringList({"5002/1", "5004/1", "5012/01", "6002/1", "AD-7001", "AD-7002", "AD-7003",
                                      "CH-7001", "CP-1001", "CP-2102", "CV-4001", "PF-6001"}));
    f->Combo_Empresa->setKeyValue(2);
    // Closing the company box reruns the search by itself, without a click on B_Pesquisa. The two
    // titles expected were both in the longer list above.
    f->Combo_EmpresaCloseUp(f->Combo_Empresa);
    EXPECT_EQ(numeros(), QStringList({"6002/1", "CP-2102"})) << "still '<=' on the value";
    // No close-up call is needed here, since the next pesquisa clicks the search button anyway.
    f->Combo_Empresa->setKeyValue(0);

    // The lower-case text finds upper-case numbers. CP-1003 is missing because it is paid and the
    // paid box is off.
    pesquisa(0, "Contendo", "cp-100");
    EXPECT_EQ(numeros(), QStringList({"CP-1001", "CP-1002", "CP-1004"}));
    pesquisa(0, "Contendo", "%");
    EXPECT_TRUE(numeros().isEmpty()) << "a typed wildcard is searched as itself";
    // The quotes are part of the searched value, which equals no title number. Read as SQL, the
    // condition would hold for every row.
    pesquisa(0, "=", "x' OR '1'='1");
    EXPECT_TRUE(numeros().isEmpty());

    pesquisa(0, "Iniciado", "CP");
    // The rows of the last good search are kept for comparison, as a value that cannot be
    // converted must leave the list open and unchanged.
    const QStringList antes = numeros();
    expect().expect(ui::Prompt::Error, QString::fromUtf8("não é um número válido"));
    pesquisa(9, "=", "muito");
    expect().verify();
    EXPECT_TRUE(q().Active());
    EXPECT_EQ(numeros(), antes) << "the list keeps its rows";
    expect().expect(ui::Prompt::Error, QString::fromUtf8("não é uma data válida"));
    // Column 7 expects a date, and neither day 32 nor month 13 exists.
    pesquisa(7, "=", "32/13/2026");
    expect().verify();
    EXPECT_EQ(numeros(), antes);

    // A key selects its title, the state boxes still apply.
    pesquisa(1, "=", titulo("CP-1001").toString());
    EXPECT_EQ(numeros(), QStringList{"CP-1001"});
    // CP-1003 exists under this key but is paid, and the boxes are still on open and overdue, so
    // nothing is shown.
    pesquisa(1, "=", titulo("CP-1003").toString());
    EXPECT_TRUE(numeros().isEmpty());
}

TEST_F(Lista, NewTitleRefusalsKeepTheEditorOpen) {
    abre();
    const int antes = conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR");
    // The steps inside run while the editor is modal, in one session: each refusal must leave the
    // record in insert for the next attempt.
    expect().expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_EQ(e.MainTable->State(), dsInsert);
        EXPECT_TRUE(e.DBDateEdit1->isEnabled()) << "a manual title's emission date may be typed";
        e.MainTable->FieldByName("NUMERO_TITULO")->setValue("R-1");
        expect().expect(ui::Prompt::Error, "Fornecedor inexistente ou inativo!");
        // This refusal and the discount's leave the click by EAbort, so the test has to catch it;
        // the species refusal further down just shows its message.
        EXPECT_THROW(e.B_Grava->Click(), EAbort);
        EXPECT_EQ(e.MainTable->State(), dsInsert) << "the typed values stay";
        e.MainTable->FieldByName("CODIGO_FORNECEDOR")->setValue(93101);
        // Setting a field from code does not leave the control, so the exit handler is called by
        // hand.
        e.DBEdit2Exit(e.DBEdit2);
        e.MainTable->FieldByName("DESCONTO")->setValue(3);
        expect().expect(ui::Prompt::Error, "Foi informado Desconto");
        EXPECT_THROW(e.B_Grava->Click(), EAbort);
        // The discount is put back to zero, or it would refuse the save again and hide the species
        // check.
        e.MainTable->FieldByName("DESCONTO")->setValue(0);
        e.MainTable->FieldByName("CODIGO_ESPECIE")->setValue("RES");
        expect().expect(ui::Prompt::Information, QString::fromUtf8("Espécie de título não permitida"));
        e.DBEdit15Exit(e.DBEdit15);
        EXPECT_TRUE(e.MainTable->FieldByName("CODIGO_ESPECIE")->IsNull()) << "a species the user lacks is cleared";
        // Leaving the field has emptied the species, and saving with it empty is refused once
        // more.
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Espécie de Título não permitida"));
        e.B_Grava->Click();
        // Answering no drops the typed record and lets the editor close; the unchanged count and
        // the browse state below confirm it.
        expect().expect(ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrNo);
        e.Close();
    });
    f->B_Novo->Click();
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR"), antes);
    EXPECT_EQ(q().State(), dsBrowse);
}

TEST_F(Lista, NewTitleThroughTheEditorIsStoredWhole) {
    abre();
    const int antes = conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR");
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_PAGAR"});
    // Counts the resets: the script with an empty callback is put in from the second one on, so
    // the first run still reports unmet expectations.
    int corrida = 0;
    h.reset = [&] {
        // Faulty runs stop anywhere: what they leave of the script is no failure.
        script.reset();
        if (corrida++ > 0) script = std::make_unique<ui::testing::Script>([](const QString&) {});
        // The record being edited is left first and the cached changes are dropped next; the
        // search then reloads the list, so each run starts from stored rows.
        if (q().State() != dsBrowse) q().Cancel();
        q().CancelUpdates();
        f->B_Pesquisa->Click();
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // A failed run must leave the number of titles as it was and a good one add exactly one,
        // which rules out a half-stored title and a duplicate.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR"), antes + (r.failed ? 0 : 1));
        if (r.failed) return;
        // Checks the values the test never typed as well: bank number ".", origin D, fine 0 and
        // company 1 are filled in on the way to the table.
        EXPECT_EQ(scalar("SELECT NUMERO_TITULO_BANCO || '|' || ORIGEM || '|' || TO_CHAR(MULTA) || '|' || "
                         "CODIGO_EMPRESA_LOCAL || '|' || TO_CHAR(VALOR) FROM KARVO_FIN.TITULO_PAGAR "
                         "WHERE NUMERO_TITULO = 'NF-77.1'")
                      .toString(),
                  ".|D|0|1|250.75");
    };
    h.run([&] {
        expect().expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& e) {
            e.MainTable->FieldByName("NUMERO_TITULO")->setValue(QString::fromUtf8("NF-77$1"));
            // The exit handler replaces the $ in the number: NF-77$1 is stored as NF-77.1, the
            // number the check searches for.
            e.DBEdit1Exit(e.DBEdit1);
            e.MainTable->FieldByName("CODIGO_FORNECEDOR")->setValue(93101);
            e.DBEdit2Exit(e.DBEdit2);
            e.MainTable->FieldByName("VALOR")->setValue(250.75);
            e.MainTable->FieldByName("DATA_VENCIMENTO")
                ->setValue(QDateTime(hostdb::clock::today().addDays(20), QTime()));
            e.MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL")
                ->setValue(QDateTime(hostdb::clock::today().addDays(20), QTime()));
            e.B_Grava->Click();
        });
        f->B_Novo->Click();
        expect().verify();
    });
    // Without at least one provoked failure the runs would say nothing about storing the title
    // whole.
    EXPECT_GT(h.failures(), 0);
}

TEST_F(Lista, ApprovedTitleOpensForConsultationAndWritesNothing) {
    abre();
    estados(true, false, true);
    f->B_Pesquisa->Click();
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "CP-1002", {}));
    // Used here for its snapshots alone: titles and log must be identical before and after.
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_PAGAR", "KARVO.LOG_KARVO"});
    const QString antes = h.snapshot();
    expect().expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& e) {
        // False means consultation: the dataset stays in browse, and the value field and the new
        // button are disabled.
        EXPECT_FALSE(e.AtivaOuDesativa);
        EXPECT_EQ(e.MainTable->State(), dsBrowse);
        EXPECT_FALSE(e.DBEdit7->isEnabled()) << "the value is locked";
        EXPECT_FALSE(e.B_Novo->isEnabled());
        e.Close();
    });
    f->B_Altera->Click();
    expect().verify();
    EXPECT_EQ(h.snapshot(), antes);

    // A title with a cheque requested says so on opening.
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "CH-7001", {}));
    expect().expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& e) {
        // A requested cheque does not lock the title: it opens in edit after the message, and
        // closing must still write nothing.
        EXPECT_TRUE(e.AtivaOuDesativa);
        EXPECT_EQ(e.MainTable->State(), dsEdit);
        e.Close();
    });
    expect().expect(ui::Prompt::Information, QString::fromUtf8("Já foi efetuado um pedido de cheque"));
    f->B_Altera->Click();
    expect().verify();
    EXPECT_EQ(h.snapshot(), antes) << "closing without changes writes nothing";
}

TEST_F(Lista, DeletionRefusalsKeepTheTitleAndItsPayments) {
    abre();
    estados(true, true, true);
    f->B_Pesquisa->Click();
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "OC-0901/1", {}));
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    expect().expect(ui::Prompt::Information, QString::fromUtf8("Só é permitido excluir Títulos de Origem"));
    // The refusal leaves the click as an exception, after the question was answered yes and the
    // message shown.
    EXPECT_ANY_THROW(f->B_Exclui->Click());
    expect().verify();
    EXPECT_FALSE(titulo("OC-0901/1").isNull());

    // A paid title: the payments' keys refuse it, whoever deletes.
    exec("UPDATE KARVO.CONFIG_KARVO SET APROVACAO_PAGAMENTO = 0");
    // Drops what the refused deletion may have left in the cached updates, so the reload starts
    // from stored rows.
    q().CancelUpdates();
    f->B_Pesquisa->Click();
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "CP-1003", {}));
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    EXPECT_ANY_THROW(f->B_Exclui->Click());
    expect().verify();
    EXPECT_FALSE(titulo("CP-1003").isNull());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                    {{"T", titulo("CP-1003")}}),
              1);

    // A manual title goes with its cost, modality and occurrence rows.
    const QVariant chave = titulo("CP-1001");
    // Gives the title dependent rows, as a deletion that handled the title alone would otherwise
    // pass unnoticed.
    exec("INSERT INTO KARVO_FIN.CUSTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES (:T, 501, 1500)",
         {{"T", chave}});
    exec("INSERT INTO KARVO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
         "ID_OCORRENCIA_PAGAR, COMPLEMENTO) VALUES (1, :T, 1, '10')",
         {{"T", chave}});
    q().CancelUpdates();
    f->B_Pesquisa->Click();
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "CP-1001", {}));
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_PAGAR", "KARVO_FIN.CUSTO_TITULO_PAGAR",
                                          "KARVO_FIN.HISTORICO_OCORRENCIA"});
    int corrida = 0;
    h.reset = [&] {
        script.reset();
        if (corrida++ > 0) script = std::make_unique<ui::testing::Script>([](const QString&) {});
        q().CancelUpdates();
        f->B_Pesquisa->Click();
        // The reload loses the position, and the delete button acts on the current row, so the
        // title is located again before each run.
        EXPECT_TRUE(q().Locate("NUMERO_TITULO", "CP-1001", {}));
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // The rows are looked at after a successful run, when the title, its cost and its
        // occurrence must all be gone.
        if (r.failed) return;
        EXPECT_TRUE(titulo("CP-1001").isNull());
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                        {{"T", chave}}),
                  0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                        {{"T", chave}}),
                  0);
    };
    h.run([&] {
        expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
        f->B_Exclui->Click();
        expect().verify();
    });
}

TEST_F(Lista, ChequeRequestPrintsThenMarksExactlyTheSelected) {
    abre();
    QList<qint64> escolhidos;
    for (const char* n : {"CP-1001", "PV-2001", "CT-3001"}) {
        ASSERT_TRUE(q().Locate("NUMERO_TITULO", n, {}));
        // Marks the current row, so the lookup has to come before it. The keys are collected
        // alongside for the comparison at the end.
        f->DBGrid1->SelectedRows.setCurrentRowSelected(true);
        escolhidos << titulo(n).toLongLong();
    }
    const QString pdf = dir.file("cheque.pdf");
    // Sends the print to a PDF file, whose existence tells whether anything was printed and whose
    // text can be read.
    f->Printer.setOutputFormat(QPrinter::PdfFormat);
    f->Printer.setOutputFileName(pdf);

    // Cancelled at the printer dialog: nothing printed, nothing marked.
    expect().expect(ui::Prompt::Printer, "", mrCancel);
    f->b_solicitacao->Click();
    expect().verify();
    EXPECT_FALSE(QFile::exists(pdf));
    // The one marked title is CH-7001, which had its request before the test; the final query
    // leaves it out for the same reason.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE PEDIDO_CHEQUE = 1"), 1);

    expect().expect(ui::Prompt::Printer, "", mrOk);
    // Nothing is selected again, so the three rows must still be selected after the cancelled
    // print.
    f->b_solicitacao->Click();
    expect().verify();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = textoPdf(pdf);
    for (const char* n : {"CP-1001", "PV-2001", "CT-3001"}) EXPECT_TRUE(texto.contains(n)) << n;
    EXPECT_TRUE(texto.contains("Auto Posto Rodovia Ltda"));
    EXPECT_TRUE(texto.contains("1.500,00"));
    EXPECT_TRUE(texto.contains("Mora")) << texto.toStdString();
    QList<qint64> marcados;
    // Reads the marked keys back from the table instead of the list, so a title marked by mistake
    // outside the selection would appear too.
    for (const QVariant& k : [&] {
             QVariantList l;
             auto st = session->prepare("SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_FIN.TITULO_PAGAR "
                                        "WHERE PEDIDO_CHEQUE = 1 AND NUMERO_TITULO <> 'CH-7001' ORDER BY 1");
             st->execute();
             while (st->next()) l << st->value(0);
             return l;
         }())
        marcados << k.toLongLong();
    // The titles were picked in no order of keys while the query sorts by key, so both lists are
    // brought to the same order.
    std::sort(escolhidos.begin(), escolhidos.end());
    EXPECT_EQ(marcados, escolhidos);
}


TEST_F(Lista, MinimumDuePeriodIsCheckedBeforeTheSave) {
    // Set before the form opens, for company 1, the company a new title was stored under in the
    // test above.
    exec("UPDATE KARVO_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 5 WHERE CODIGO_EMPRESA = 1");
    abre();
    const int antes = conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR");
    expect().expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& e) {
        e.MainTable->FieldByName("NUMERO_TITULO")->setValue("MIN-1");
        e.MainTable->FieldByName("CODIGO_FORNECEDOR")->setValue(93101);
        e.DBEdit2Exit(e.DBEdit2);
        // Three days from today is inside the minimum of five, so both the save and the closing
        // must be refused.
        const QDateTime vence(hostdb::clock::today().addDays(3), QTime());
        e.MainTable->FieldByName("DATA_VENCIMENTO")->setValue(vence);
        e.MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL")->setValue(vence);
        expect().expect(ui::Prompt::Information, "O prazo de vencimento deve ser maior que 5 dias!");
        e.B_Grava->Click();
        EXPECT_EQ(e.MainTable->State(), dsInsert) << "refused before anything is written";
        // Closing runs the same check, so the message is expected a second time and the editor
        // stays open.
        expect().expect(ui::Prompt::Information, "O prazo de vencimento deve ser maior que 5 dias!");
        e.Close();
        EXPECT_TRUE(e.isVisible()) << "closing is refused too";
        const QDateTime depois(hostdb::clock::today().addDays(6), QTime());
        // Just this date is moved, to six days; the original due date stays at three, so the check
        // does not depend on it.
        e.MainTable->FieldByName("DATA_VENCIMENTO")->setValue(depois);
        e.B_Grava->Click();
    });
    f->B_Novo->Click();
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR"), antes + 1);
}

TEST_F(Lista, ReloadShowsStoredValuesWithoutWriting) {
    abre();
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "CP-1001", {}));
    // The key is kept for the update, which finds the row by it.
    const QVariant chave = q().FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    // Changes the row in the table while the list still holds the old values, as another user's
    // save would.
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET VALOR = 1750, OBSERVACAO = 'outro usuário' "
         "WHERE SEQUENCIAL_TITULO_PAGAR = :T",
         {{"T", chave}});
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_PAGAR", "KARVO.CLAUSULA_IN"});
    const QString antes = h.snapshot();
    // The editor is not opened here, so its table is set by hand to the list's query before the
    // reload, which then refreshes the current row.
    f->Detalhe->MainTable = &q();
    f->Detalhe->RecarregaTitulo();
    EXPECT_EQ(q().FieldByName("VALOR")->AsFloat(), 1750.0);
    EXPECT_EQ(q().FieldByName("OBSERVACAO")->AsString(), QString::fromUtf8("outro usuário"));
    // The reloaded values must not count as edits, or a later save would write them back.
    EXPECT_FALSE(q().UpdatesPending()) << "the cache ends clean";
    EXPECT_EQ(h.snapshot(), antes);
}

}  // namespace
}  // namespace titulos_test
