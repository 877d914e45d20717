// The message service, its Qt implementation and the scripted double.
#include "tests/ui/helpers.h"

#include "ui/dialogs.h"
#include "ui/testing/script.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using ui::Prompt;
using ui::testing::Script;

namespace {

// Collects the failures a script reports, so that a test can expect them instead of failing by
// them. The sink keeps a pointer to this object, which must therefore outlive the script; the
// tests below put the script in an inner block for that reason.
struct Failures {
    QStringList messages;
    Script::Fail sink() {
        return [this](const QString& m) { messages << m; };
    }
};

TEST(UiScript, AnswersExpectedPromptsInOrder) {
    Script script;
    // Expectations are used up in the order they are added. Each one names the kind of prompt and
    // a fragment of its text: "excluir" is found in "Deseja excluir registro?". An input expected
    // with std::nullopt is a cancelled one.
    script.expect(Prompt::Question, "excluir", mrYes)
        .expect(Prompt::Warning, "inválido", mrOk)
        .expect(Prompt::Box, "gravar", IDNO)
        .expectInput("Senha", QString("abc"))
        .expectInput("Motivo", std::nullopt);
    EXPECT_EQ(MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo), mrYes);
    EXPECT_EQ(MessageDlg("Valor inválido", mtWarning, mbOK), mrOk);
    EXPECT_EQ(Application.MessageBox("Deseja gravar?", "Atenção", MB_YESNO), IDNO);
    QString value = "x";
    EXPECT_TRUE(InputQuery("Acesso", "Senha:", value));
    // The accepted input replaces the "x" that was passed in.
    EXPECT_EQ(value, "abc");
    // InputBox has no way to report a cancel, so the caller gets the default back.
    EXPECT_EQ(InputBox("Cancelamento", "Motivo:", "padrão"), "padrão");
    EXPECT_TRUE(script.done());
    // Asserted because the next line reads the first element.
    ASSERT_EQ(script.seen().size(), 5);
    EXPECT_EQ(script.seen()[0].buttons, mbYesNo);
}

TEST(UiScript, UnexpectedPromptsAndLeftoversFailWithTheirTexts) {
    Failures failures;
    {
        Script script(failures.sink());
        script.expect(Prompt::Question, "excluir", mrYes);
        // The wrong kind is refused with the least harmful answer.
        EXPECT_EQ(MessageDlg("Deseja excluir?", mtWarning, mbYesNoCancel), mrCancel);
        // The refused warning did not use up the expectation, so the question it was meant for is
        // still answered with mrYes.
        EXPECT_EQ(MessageDlg("Deseja excluir?", mtConfirmation, mbYesNo), mrYes);
        // Nothing is expected any more. Without a Cancel button among the choices, the refusal
        // falls to mrNo, where the first call, which offered Cancel, got mrCancel.
        EXPECT_EQ(MessageDlg("Outra pergunta?", mtConfirmation, mbYesNo), mrNo);
        // Never asked for: the script reports it when it is destroyed at the end of the block,
        // which is why the messages are counted only after it.
        script.expect(Prompt::Information, "concluída", mrOk);
    }
    ASSERT_EQ(failures.messages.size(), 3);
    EXPECT_TRUE(failures.messages[0].contains("unexpected warning \"Deseja excluir?\""));
    EXPECT_TRUE(failures.messages[0].contains("expected question \"excluir\""));
    EXPECT_TRUE(failures.messages[1].contains("Outra pergunta?"));
    EXPECT_TRUE(failures.messages[2].contains("information \"concluída\" did not happen"));
}

// A form whose driver can check that it runs after FormShow, by the flag set there, and can type
// into an edit as a user would.
class TF_Pergunta : public TForm {
public:
    explicit TF_Pergunta(QWidget* owner) : TForm(owner) { Edit1 = new TEdit(this); }
    void FormShow(QObject*) override { shown = true; }
    TEdit* Edit1;
    bool shown = false;
};

// No script expects this form, so it stands for a modal form that opens unannounced.
class TF_Outra : public TForm {
public:
    using TForm::TForm;
};

TEST(UiScript, DrivesExpectedModalFormsAndRefusesOthers) {
    Failures failures;
    {
        Script script(failures.sink());
        // The driver gets the form while ShowModal() is running. Setting ModalResult is what ends
        // the modal state and becomes the return value.
        script.expectModal<TF_Pergunta>([](TF_Pergunta& f) {
            EXPECT_TRUE(f.shown);
            f.Edit1->setText("42");
            f.ModalResult = mrOk;
        });
        TF_Pergunta* f = TForm::Create<TF_Pergunta>(nullptr);
        EXPECT_EQ(f->ShowModal(), mrOk);
        // Closing a modal form does not destroy it, so its controls can be read until Free().
        EXPECT_EQ(f->Edit1->Text(), "42");
        f->Free();

        TF_Outra* o = TForm::Create<TF_Outra>(nullptr);
        // With no expectation for its class, the form is closed at once with mrCancel, so the test
        // does not hang in a modal loop.
        EXPECT_EQ(o->ShowModal(), mrCancel);
        EXPECT_FALSE(o->Visible());
        o->Free();

        // A driver that leaves the form open fails the test; the form is hidden.
        script.expectModal<TF_Pergunta>([](TF_Pergunta&) {});
        TF_Pergunta* g = TForm::Create<TF_Pergunta>(nullptr);
        g->ShowModal();
        EXPECT_FALSE(g->Visible());
        g->Free();
    }
    // Two messages, one for the unannounced form and one for the form left open; the first,
    // properly driven form adds none.
    ASSERT_EQ(failures.messages.size(), 2);
    EXPECT_TRUE(failures.messages[0].contains("unexpected modal form TF_Outra")) << failures.messages[0].toStdString();
    EXPECT_TRUE(failures.messages[1].contains("left open"));
}

TEST(UiScript, ModalFormsNestAndPromptsInsideThemAreScripted) {
    Script script;
    // The modal expectation is used up when the form opens, before its driver runs. The question
    // asked inside the driver therefore meets the next expectation, and its mrYes becomes the
    // form's result.
    script.expectModal<TF_Pergunta>([](TF_Pergunta& f) {
        if (MessageDlg("Confirma?", mtConfirmation, mbYesNo) == mrYes) f.ModalResult = mrYes;
    });
    script.expect(Prompt::Question, "Confirma", mrYes);
    TF_Pergunta* f = TForm::Create<TF_Pergunta>(nullptr);
    EXPECT_EQ(f->ShowModal(), mrYes);
    f->Free();
}

TEST(UiDialogs, SaveDialogAppendsTheDefaultExtension) {
    Script script;
    // The title is matched by a fragment too. An empty path stands for a cancelled dialog, so the
    // third Execute() returns false.
    script.expectFile(Prompt::SaveFile, "Exportar", "/tmp/dados")
        .expectFile(Prompt::SaveFile, "Exportar", "/tmp/dados.xlsx")
        .expectFile(Prompt::SaveFile, "Exportar", "");
    TSaveDialog d;
    d.Title = "Exportar dados do grid";
    d.DefaultExt = "Null";
    ASSERT_TRUE(d.Execute());
    // The path had no extension, so a dot and DefaultExt are added. The next path already ends in
    // ".xlsx" and stays as it is.
    EXPECT_EQ(d.FileName, "/tmp/dados.Null");
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.FileName, "/tmp/dados.xlsx");
    EXPECT_FALSE(d.Execute());
}

TEST(UiDialogs, FilterInQtSyntax) {
    // Each description is followed by its mask. A mask already written in the description is
    // replaced by the real one, not repeated, so "(*.xlsx)" becomes "(*.XLSX)".
    EXPECT_EQ(ui::qtFilter("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS"),
              "Excel XLSX (*.XLSX);;Excel XLS (*.XLS)");
    // Without a mask in the description one is appended, and the semicolon between patterns
    // becomes the space Qt expects.
    EXPECT_EQ(ui::qtFilter("Textos|*.txt;*.csv"), "Textos (*.txt *.csv)");
}

// The Qt box: Portuguese buttons, and the clicked one's result.
TEST(UiQtMessages, MessageDlgShowsPortugueseButtonsAndReturnsTheChoice) {
    QStringList captions;
    QString title;
    // MessageDlg blocks until the box closes, so the click has to be queued beforehand; the timer
    // fires inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        // Captions are read before the click below, which closes the box.
        for (QAbstractButton* b : box->buttons()) captions << b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&Não") b->click();
    });
    EXPECT_EQ(MessageDlg("Deseja gravar?", mtConfirmation, mbYesNoCancel), mrNo);
    EXPECT_EQ(title, "Confirmação");
    // The order of the buttons depends on the platform style, so only the set of captions is
    // compared.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"&Não", "&Sim", "Cancelar"}));
}

TEST(UiQtMessages, AQuestionWithACheckBoxGivesTheBoxStateBack) {
    QString caixa;
    bool marcadaAoAbrir = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->checkBox(), nullptr);
        caixa = box->checkBox()->text();
        marcadaAoAbrir = box->checkBox()->isChecked();
        // The box opens set and is cleared here, so a false in marcada afterwards can only come
        // from the dialog.
        box->checkBox()->setChecked(false);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&Sim") b->click();
    });
    bool marcada = true;
    EXPECT_EQ(MessageDlgCheckBox("Reimprimir?", "Reimpressão", mtConfirmation, mbYes | mbNo, "Modo Rascunho.", marcada),
              mrYes);
    EXPECT_EQ(caixa, "Modo Rascunho.");
    EXPECT_TRUE(marcadaAoAbrir);
    EXPECT_FALSE(marcada);

    // Scripted: answered with the box set, or left as it opened.
    Script script;
    // The script exists only from here on, so the call above reached the real Qt box. The second
    // expectation says nothing about the check box, which must then keep the state it opened with.
    script.expectChecked(Prompt::Question, "Reimprimir", mrYes, true).expect(Prompt::Question, "Reimprimir", mrNo);
    // Reset, so that the true expected below has to come from the script.
    marcada = false;
    EXPECT_EQ(MessageDlgCheckBox("Reimprimir?", "Reimpressão", mtConfirmation, mbYes | mbNo, "Modo Rascunho.", marcada),
              mrYes);
    EXPECT_TRUE(marcada);
    EXPECT_EQ(MessageDlgCheckBox("Reimprimir?", "Reimpressão", mtConfirmation, mbYes | mbNo, "Modo Rascunho.", marcada),
              mrNo);
    EXPECT_TRUE(marcada);
    EXPECT_EQ(script.seen()[0].checkBox, "Modo Rascunho.");
}

TEST(UiQtMessages, MessageBoxEscapeGivesTheCancelAnswer) {
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // Cancel is among the buttons offered, which gives Escape an answer to stand for.
    EXPECT_EQ(Application.MessageBox("Continuar?", "Atenção", MB_YESNOCANCEL + MB_ICONQUESTION), IDCANCEL);
}

}  // namespace
