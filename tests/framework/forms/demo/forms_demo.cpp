// The sample list and editor, the error form and the inconsistency list,
// shown on a real display and written as PNG files to look at (not a test):
//   forms_demo OUTPUT_FOLDER
#include "tests/framework/forms/sample_screens.h"

#include "framework/data_module/data_module_library.h"

#include "framework/errors/erro.h"
#include "framework/errors/processar_contabilizacao_inconsistencia.h"

#include <hostdb/hostdb.h>
#include <ui/dbgrid.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

using namespace forms_test;

namespace {

// Builds the sample screens over a demo database in a temporary folder and saves pictures of them
// to the output folder. main opens the session and attaches it to the data module first, since the
// forms' queries reach the database through it, then fills the tables and goes through the screens
// one after another. shot captures a widget as it stands at that moment, so the edit, language and
// sort steps between its calls decide what each picture shows. The run ends by printing the
// inconsistency list to a PDF file.
void shot(QWidget* w, const QString& file) {
    // Layout and painting happen in queued events, and handling one can post another, so several
    // rounds run before the grab.
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    w->grab().save(file);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    // Declared before the session so that it is destroyed after it: the database is let go before
    // its folder is deleted.
    QTemporaryDir dir;
    auto session = hostdb::Session::open(dir.filePath("demo.db"));
    DataModule_Library = new TDataModule_Library;
    DataModule_Library->Database1->attachHandle(session.get());
    session->execute(
        "CREATE TABLE PRODUTO (CODIGO NUMBER(6) NOT NULL PRIMARY KEY, DESCRICAO VARCHAR2(40), "
        "UNIDADE VARCHAR2(3), PRECO NUMBER(15,2), ATIVO VARCHAR2(1), OBS VARCHAR2(400))");
    session->execute("CREATE TABLE PRODUTO_HISTORICO (CODIGO NUMBER(6), OPERACAO NUMBER(1))");
    const struct {
        int codigo;
        const char* descricao;
        const char* unidade;
        double preco;
        const char* ativo;
    } rows[] = {{101, "Alcatra", "KG", 39.9, "S"},    {102, "Picanha", "KG", 69.9, "S"},
                {103, "Contrafilé", "KG", 44.5, "S"}, {104, "Cupim", "KG", 29.5, "S"},
                {105, "Fraldinha", "KG", 34.9, "N"},  {106, "Costela ripa", "KG", 24.9, "S"},
                {107, "Maminha", "KG", 41.0, "S"},    {108, "Acém", "KG", 27.8, "S"},
                {109, "Patinho", "KG", 36.4, "S"},    {110, "Caixa de miúdos", "CX", 180.0, "N"},
                {111, "Coxão mole", "KG", 38.2, "S"}, {112, "Músculo", "KG", 26.1, "S"}};
    for (const auto& r : rows)
        session->execute(
            "INSERT INTO PRODUTO VALUES (:c, :d, :u, :p, :a, NULL)",
            {{"c", r.codigo}, {"d", QString::fromUtf8(r.descricao)}, {"u", r.unidade}, {"p", r.preco}, {"a", r.ativo}});

    auto* list = TForm::Create<TF_Produtos5>(nullptr);
    list->Show();
    // Makes Contrafilé the current row, which is also the record the editor shows below.
    list->MainTable->Locate("CODIGO", 103);
    shot(list, out + "/list5_pt.png");

    // The table is put into edit state before the editor appears, so its bound controls are
    // pictured as in a real change; Cancel ends that state later.
    list->MainTable->Edit();
    list->Detalhe->Show();
    list->Detalhe->EdDescricao->setFocus();
    shot(list->Detalhe, out + "/editor5_pt.png");
    // The language changes while both windows are open, so the same record is pictured in each
    // language without creating the forms again.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(langSpanish);
    shot(list, out + "/list5_es.png");
    shot(list->Detalhe, out + "/editor5_es.png");
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(langEnglish);
    shot(list, out + "/list5_en.png");
    // Back to Portuguese, so the remaining pictures are not left in English.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(langPortuguese);
    list->Detalhe->Hide();
    list->MainTable->Cancel();
    // Columns[1] is DESCRICAO, the second column productColumns adds, so this acts like a click on
    // that title.
    list->CliqueTitulo(list->DBGrid1->Columns[1]);
    shot(list, out + "/list5_sorted.png");
    list->Hide();

    auto* list2 = TForm::Create<TF_Produtos2>(nullptr);
    list2->Show();
    shot(list2, out + "/list2_pt.png");
    list2->Hide();

    F_Erro = TForm::Create<TF_Erro>(nullptr);
    // The text is set by hand and the form opened with Show, so the run carries on to the picture
    // instead of waiting in a modal dialog.
    F_Erro->Memo1->setText(QString::fromUtf8("Registro já cadastrado: não é permitido gravar um valor repetido."));
    F_Erro->Show();
    shot(F_Erro, out + "/erro.png");
    F_Erro->Hide();

    session->execute(
        "INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Vale Verde')");
    session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    // The keys run from NFE-2024-4501 to NFE-2024-4504, with the matching number in the next bound
    // value.
    for (int i = 1; i <= 4; ++i)
        session->execute(
            "INSERT INTO KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO VALUES (1, SYSDATE, :k, 'NFE', :d, :e)",
            {{"k", QString("NFE-2024-%1").arg(4500 + i)},
             {"d", QString::number(4500 + i)},
             {"e", QString::fromUtf8("Conta contábil do histórico %1 não encontrada no plano de contas").arg(i)}});
    auto* incons = TForm::Create<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
    incons->Q_Inconsistencia->Open();
    incons->Show();
    shot(incons, out + "/inconsistencias.png");
    incons->Printer.setOutputFormat(QPrinter::PdfFormat);
    incons->Printer.setOutputFileName(out + "/inconsistencias.pdf");
    // Calls the button's handler directly; with the printer set to PDF, the output goes to the
    // file named above.
    incons->B_ImprimeClick(nullptr);
    return 0;
}
