// The error form and the accounting-inconsistency list.
#include "tests/framework/forms/forms_fixture.h"

#include "framework/errors/erro.h"
#include "framework/errors/processar_contabilizacao_inconsistencia.h"

#include <hostdb/clock.h>
#include <report/document.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>

#include <QClipboard>
#include <QFile>
#include <QProcess>

#include <stdexcept>

namespace forms_test {
namespace {

// Raises errors against the global F_Erro form and checks what Translate shows, stores and copies.
// The fixture creates the form and installs an exception handler that passes errors to it, so a
// test can either throw inside ui::guarded or call Translate directly. Dialogs are scripted with
// expect() before the call that opens them, because the scripted body runs while the modal is up
// and has to close it. Text containing CTB_ONLINE leads Translate to the inconsistency list, whose
// rows are registered through the database package.
class ErrorsErrorForm : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        F_Erro = TForm::Create<TF_Erro>(nullptr);
        // The handler captures nothing and reads the global F_Erro when an error arrives, so the
        // form has to exist for as long as the handler is installed.
        ui::setExceptionHandler([](QObject* sender, const std::exception& e) { F_Erro->Translate(sender, e); });
    }
    void TearDown() override {
        // The handler goes first: it dereferences F_Erro, which is freed and set to null just
        // below.
        ui::setExceptionHandler({});
        F_Erro->Free();
        F_Erro = nullptr;
        FormsTest::TearDown();
    }

    // A real database error: a repeated key.
    hostdb::Error duplicateKey() {
        addProduct(1, "Alcatra", 39.9);
        try {
            // The same CODIGO as the row above breaks the primary key of PRODUTO; the other values
            // play no part.
            addProduct(1, "Outra", 1);
        } catch (const hostdb::Error& e) {
            return e;
        }
        // Reached only if the second insert succeeds. ADD_FAILURE is used because gtest's fatal
        // assertions cannot stand in a function that returns a value, so a dummy error has to
        // follow.
        ADD_FAILURE() << "no error";
        return hostdb::Error(1, "none");
    }

    void registerInconsistency(const QString& chave, const QString& descricao) {
        exec(
            "BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(1, SYSDATE, :chave, 'NFE', '4521', "
            ":descricao); END;",
            {{"chave", chave}, {"descricao", descricao}});
    }
    int inconsistencies() { return scalar("SELECT COUNT(*) FROM KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO").toInt(); }
};

TEST_F(ErrorsErrorForm, AnUnhandledErrorShowsTheDatabasesMessageAndCopiesBoth) {
    const hostdb::Error error = duplicateKey();
    expect().expectModal<TF_Erro>([&](TF_Erro& f) {
        EXPECT_EQ(f.Memo1->Text(), "Registro já cadastrado: não é permitido gravar um valor repetido.");
        EXPECT_EQ(f.sMensagemTecnica, QString::fromUtf8(error.what()));
        EXPECT_TRUE(f.Memo1->ReadOnly());
        // The copy is triggered while the dialog is still open; the click then closes it and lets
        // the guarded call return.
        f.Copiarinformaestcnicas1->trigger();
        f.SpeedButton1->click();
    });
    // Through the guard, as every handler runs; a silent abort never gets there.
    ui::guarded([&] { throw error; });
    // The one scripted dialog was used up by the first error, so the clipboard compared below
    // still holds that error's text.
    ui::guarded([] { Abort(); });
    EXPECT_EQ(QApplication::clipboard()->text(),
              "****** Mensagem Exibida ******\n"
              "Registro já cadastrado: não é permitido gravar um valor repetido.\n"
              "\n"
              "****** Mensagem Técnica ******\n" +
                  QString::fromUtf8(error.what()));
}

TEST_F(ErrorsErrorForm, AnErrorRaisedWhileTheDialogIsUpIsShownAfterIt) {
    QStringList shown;
    expect()
        .expectModal<TF_Erro>([&](TF_Erro& f) {
            shown << f.Memo1->Text();
            // Called from inside the open dialog. It must return without showing anything, which
            // the unchanged count of 1 proves; the second text appears only once this dialog has
            // closed.
            F_Erro->Translate(nullptr, std::runtime_error("segundo erro"));
            EXPECT_EQ(shown.size(), 1);
            // press sends the key to the widget with focus, so the form must be active and the
            // memo focused before it.
            activate(f);
            f.Memo1->setFocus();
            press(Qt::Key_Return);  // "Fechar"
        })
        .expectModal<TF_Erro>([&](TF_Erro& f) {
            shown << f.Memo1->Text();
            f.SpeedButton1->click();
        });
    F_Erro->Translate(nullptr, std::runtime_error("primeiro erro"));
    EXPECT_EQ(shown, (QStringList{"primeiro erro", "segundo erro"}));
}

TEST_F(ErrorsErrorForm, AFailingMessageLookUpGoesOnWithoutTheDialog) {
    // Translate runs a statement to look up a message for the ORA- text. That statement fails
    // here, and its error leaves Translate with no dialog scripted.
    session->failStatement(1, hostdb::Error(3114, "not connected to ORACLE"));
    EXPECT_THROW(F_Erro->Translate(nullptr, std::runtime_error("ORA-00942: table or view does not exist")),
                 hostdb::Error);
    // The technical message holds the original text, not that of the failed look-up.
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-00942: table or view does not exist");
}

TEST_F(ErrorsErrorForm, AccountingInconsistenciesOpenTheirListInsteadOfTheMessage) {
    registerInconsistency("CTA-1", "Conta contábil não encontrada");
    // Ten characters repeated 40 times make 400, longer than the 250 that DESCRICAO holds;
    // DESCRICAO_ERRO carries the full text.
    registerInconsistency("CTA-2", QString("Histórico ").repeated(40));
    expect().expectModal<TF_ProcessarContabilizacaoInconsistencia>([&](TF_ProcessarContabilizacaoInconsistencia& f) {
        EXPECT_EQ(f.Caption(), "Inconsistências Contábeis");
        EXPECT_EQ(f.Q_Inconsistencia->RecordCount(), 2);
        EXPECT_EQ(f.DBGrid1->RowCount(), 2);
        // Moves to the second row, the one with the 400-character description.
        f.Q_Inconsistencia->Last();
        EXPECT_EQ(f.Q_Inconsistencia->FieldByName("DESCRICAO")->AsString().size(), 250);
        EXPECT_EQ(f.Q_Inconsistencia->FieldByName("DESCRICAO_ERRO")->AsString().size(), 400);
        activate(f);
        f.DBGrid1->setFocus();
        press(Qt::Key_Escape);
    });
    F_Erro->Translate(nullptr, std::runtime_error("ORA-20100: lançamento recusado (CTB_ONLINE)"));
    // Once the list has been closed, both rows are gone from the table and the global form pointer
    // is null again.
    EXPECT_EQ(inconsistencies(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);

    // Nothing recorded: nothing shown at all, and the table stays empty.
    F_Erro->Translate(nullptr, std::runtime_error("CTB_ONLINE"));
    EXPECT_EQ(inconsistencies(), 0);
}

TEST_F(ErrorsErrorForm, TheInconsistencyReportPrintsTheCompanyPeriodAndEveryRow) {
    const hostdb::clock::Fixed relogio;  // the rows' day is the report's
    exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Vale Verde Ltda')");
    // The company is set before the form is created, because sEmpresaContabil is read straight
    // after creation.
    exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    const QString longText = "Conta de contrapartida inexistente para o histórico padrão " + QString("x").repeated(300);
    registerInconsistency("CTA-9", longText);
    // The list is created here without going through Translate, so the test calls this package
    // step itself before the query is opened.
    exec("BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");

    Owned<TF_ProcessarContabilizacaoInconsistencia> f(TForm::Create<TF_ProcessarContabilizacaoInconsistencia>(nullptr));
    const QString hoje = hostdb::clock::today().toString("dd/MM/yyyy");
    // The name was inserted in mixed case; the form holds it in capitals.
    EXPECT_EQ(f->sEmpresaContabil, "FRIGORÍFICO VALE VERDE LTDA");
    // The only row was registered on the fixed day, so the period begins and ends on the same
    // date.
    EXPECT_EQ(f->sPeriodoContabil, hoje + " a " + hoje);
    f->Q_Inconsistencia->Open();
    const report::Layout layout = f->Relatorio->layOut();
    ASSERT_GE(layout.pageCount(), 1);
    QString text = layout.pages[0].texts().join(' ');
    for (const QString& expected :
         {QString("Relação Inconsistências Contabilização"), QString("Empresa:"),
          QString("FRIGORÍFICO VALE VERDE LTDA"), QString("Período:"), hoje + " a " + hoje, QString("CTA-9"),
          QString("NFE"), QString("4521"), QString("Karvo ERP"), QString("Emissão:"), QString("Pag.:")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // Joining the page's texts puts spaces where the long run of x wraps, so they are removed
    // before looking for all 300. remove changes text itself, which is why this check comes after
    // the others.
    EXPECT_TRUE(text.remove(' ').contains(QString("x").repeated(300))) << "the whole description grows in its memo";

    // "&Imprime" goes straight to the printer.
    const QString pdf = dir.file("inconsistencias.pdf");
    // Sending the printer to a PDF file lets the test read back what the button printed.
    f->Printer.setOutputFormat(QPrinter::PdfFormat);
    f->Printer.setOutputFileName(pdf);
    f->B_Imprime->click();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    // Needs pdftotext on the path; the wait also returns false when the program cannot be started.
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains("FRIGORÍFICO VALE VERDE LTDA"));
}

}  // namespace
}  // namespace forms_test
