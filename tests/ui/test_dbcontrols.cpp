// Data-aware controls: the round trip between controls, fields and the database.
#include "tests/ui/db_fixture.h"
#include "tests/ui/helpers.h"

#include "ui/dbcontrols.h"
#include "ui/lang.h"
#include "ui/testing/script.h"

#include <data/messages.h>

#include <QVBoxLayout>

namespace {

// Binds one control of each kind to a PRODUTO field and checks both directions: records shown in
// the controls, and user input carried to the field and on to the table. The fixture opens the
// product and group queries first and then builds the form over them, starting on product 1. Input
// goes through real focus changes, key strokes and clicks, because edits hand their text over when
// the focus leaves or the record is posted. Error prompts are answered by a Script that must be
// set up before the action that raises them.
class TF_Produto : public TForm {
public:
    TF_Produto(QWidget* owner, TQuery* q, TQuery* grupos) : TForm(owner) {
        auto* box = new QVBoxLayout(this);
        DS = new TDataSource(this);
        DS->setDataSet(q);
        DS_Grupo = new TDataSource(this);
        DS_Grupo->setDataSet(grupos);
        EdNome = new TDBEdit(this);
        EdPreco = new TDBNumEdit(this);
        CbAtivo = new TDBCheckBox(this, "Ativo");
        CbAtivo->ValueChecked = "S";
        CbAtivo->ValueUnchecked = "N";
        RgTipo = new TDBRadioGroup(this, "Tipo");
        RgTipo->setItems({"Entrada", "Saída"});
        RgTipo->setValues({"E", "S"});
        EdData = new TDBDateEdit(this);
        MmObs = new TDBMemo(this);
        LkGrupo = new TDBLookupComboBox(this);
        // The key is what goes into GRUPO and the list field is what the user sees: 2 is stored,
        // "Suínos" is shown.
        LkGrupo->KeyField = "CODIGO";
        LkGrupo->ListField = "DESCRICAO";
        LkGrupo->setListSource(DS_Grupo);
        // Has no field. It is a neutral place to move the focus to, so that a bound edit is left.
        Other = new TEdit(this);
        struct Bind {
            ui::DataControl* c;
            const char* field;
        };
        // All seven are bound through the common DataControl base, whatever widget they are.
        for (Bind b : {Bind{EdNome, "NOME"}, Bind{EdPreco, "PRECO"}, Bind{CbAtivo, "ATIVO"}, Bind{RgTipo, "TIPO"},
                       Bind{EdData, "CADASTRO"}, Bind{MmObs, "OBS"}, Bind{LkGrupo, "GRUPO"}}) {
            b.c->setDataSource(DS);
            b.c->setDataField(b.field);
        }
        for (QWidget* w :
             std::initializer_list<QWidget*>{EdNome, EdPreco, CbAtivo, RgTipo, EdData, MmObs, LkGrupo, Other})
            box->addWidget(w);
    }
    TDataSource *DS, *DS_Grupo;
    TDBEdit* EdNome;
    TDBNumEdit* EdPreco;
    TDBCheckBox* CbAtivo;
    TDBRadioGroup* RgTipo;
    TDBDateEdit* EdData;
    TDBMemo* MmObs;
    TDBLookupComboBox* LkGrupo;
    TEdit* Other;
};

class UiDbControls : public ui_test::DbTest {
protected:
    void SetUp() override {
        // The base fixture comes first, as it makes the session and tables that fill and query
        // work on.
        DbTest::SetUp();
        fill(3);
        q = query("SELECT * FROM PRODUTO ORDER BY CODIGO");
        q->Open();
        q->FieldByName("PRECO")->setDisplayFormat("##,###,##0.00");
        grupos = query("SELECT * FROM GRUPO ORDER BY CODIGO", false);
        grupos->Open();
        f = TForm::Create<TF_Produto>(nullptr, q, grupos);
        ui_test::showActive(*f);
    }
    void TearDown() override {
        // The form goes before the base TearDown, which deletes the two queries its data sources
        // point to.
        f->Free();
        DbTest::TearDown();
    }
    TQuery* q = nullptr;
    TQuery* grupos = nullptr;
    TF_Produto* f = nullptr;
};

TEST_F(UiDbControls, ShowTheCurrentRecordAndFollowTheCursor) {
    EXPECT_EQ(f->EdNome->Text(), "Produto 1");
    // The field holds 1000.5. The display format set in SetUp adds the thousands separator and two
    // decimals.
    EXPECT_EQ(f->EdPreco->text(), "1.000,50");
    EXPECT_TRUE(f->CbAtivo->Checked());
    EXPECT_EQ(f->RgTipo->ItemIndex(), 0);
    EXPECT_EQ(f->EdData->Text(), "01/01/2024");
    EXPECT_EQ(f->MmObs->Text(), "obs 1");
    EXPECT_EQ(f->LkGrupo->currentText(), "Bovinos");
    q->Next();
    EXPECT_EQ(f->EdNome->Text(), "Produto 2");
    EXPECT_FALSE(f->CbAtivo->Checked());
    EXPECT_EQ(f->RgTipo->ItemIndex(), 1);
    EXPECT_EQ(f->LkGrupo->currentText(), "Suínos");
    // Refilling the controls on a move must not count as typing and put the dataset into edit.
    EXPECT_EQ(q->State(), dsBrowse);
}

TEST_F(UiDbControls, TypingEditsTheDatasetAndPostWritesEveryControlsValue) {
    f->EdNome->setFocus();
    f->EdNome->selectAll();
    QTest::keyClicks(f->EdNome, "Picanha");
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Produto 1");  // not yet: still typing

    f->setActiveControl(f->EdPreco);
    // Moving to the next control is what writes the typed name to its field.
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Picanha");
    EXPECT_EQ(f->EdPreco->text(), "1000,50");  // plain while editing
    f->EdPreco->selectAll();
    QTest::keyClicks(f->EdPreco, "1234,5");

    ui_test::clickIndicator(f->CbAtivo);
    ui_test::clickIndicator(f->RgTipo->button(1));
    f->LkGrupo->setCurrentIndex(2);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it by hand. Index 2 is the third group, code 3.
    emit f->LkGrupo->activated(2);
    EXPECT_EQ(q->FieldByName("GRUPO")->AsInteger(), 3);
    EXPECT_EQ(q->FieldByName("TIPO")->AsString(), "S");

    // Post without leaving the numeric edit: its text still reaches the field.
    q->Post();
    // Read back with SQL, not from the dataset, to show what reached the table. The 1234.5 comes
    // from the price edit, which never lost the focus, and "N" from the click on a checked box.
    EXPECT_EQ(
        scalar(
            "SELECT NOME || '|' || PRECO || '|' || ATIVO || '|' || TIPO || '|' || GRUPO FROM PRODUTO WHERE CODIGO = 1")
            .toString(),
        "Picanha|1234.5|N|S|3");
    EXPECT_EQ(q->State(), dsBrowse);
}

TEST_F(UiDbControls, EscDropsThePendingTextAndCancelRestoresTheControls) {
    f->EdNome->setFocus();
    f->EdNome->selectAll();
    QTest::keyClicks(f->EdNome, "Errado");
    // Pressed while the edit still has the focus, so the typed text has not reached the field and
    // the old value can come back from it.
    QTest::keyClick(f->EdNome, Qt::Key_Escape);
    EXPECT_EQ(f->EdNome->Text(), "Produto 1");
    f->MmObs->setFocus();
    QTest::keyClicks(f->MmObs, "xyz");
    // The memo is still focused and holds unsaved text, which Cancel must drop as well.
    q->Cancel();
    EXPECT_EQ(f->MmObs->Text(), "obs 1");
    EXPECT_EQ(q->State(), dsBrowse);
}

TEST_F(UiDbControls, ReadOnlyFieldsControlsAndDatasetsRefuseTyping) {
    // Read-only is tried on three levels in turn: the field, the control, and a query that is not
    // live. In none of them may the input start an edit.
    q->FieldByName("NOME")->setReadOnly(true);
    f->EdNome->setFocus();
    QTest::keyClicks(f->EdNome, "x");
    EXPECT_EQ(f->EdNome->Text(), "Produto 1");
    EXPECT_EQ(q->State(), dsBrowse);

    f->CbAtivo->setReadOnly(true);
    ui_test::clickIndicator(f->CbAtivo);
    EXPECT_TRUE(f->CbAtivo->Checked());
    EXPECT_EQ(q->State(), dsBrowse);

    // A query that cannot modify: the radio group goes back to the field.
    TQuery* ro = query("SELECT * FROM PRODUTO", false);
    ro->Open();
    f->DS->setDataSet(ro);
    ui_test::clickIndicator(f->RgTipo->button(1));
    EXPECT_EQ(f->RgTipo->ItemIndex(), 0);
    EXPECT_EQ(ro->State(), dsBrowse);
}

TEST_F(UiDbControls, ABadNumberKeepsTheFocusAndReachesTheHandler) {
    ui::testing::Script script;
    // The script expects one error prompt with "abc" in its text and answers OK.
    script.expect(ui::Prompt::Error, "abc", mrOk);
    f->EdPreco->setFocus();
    f->EdPreco->selectAll();
    QTest::keyClicks(f->EdPreco, "abc");
    f->Other->setFocus();
    // Runs the events still queued by the focus change before the results are checked.
    QCoreApplication::processEvents();
    // The refused text did not touch the field, which keeps the price of product 1.
    EXPECT_DOUBLE_EQ(q->FieldByName("PRECO")->AsFloat(), 1000.5);
    EXPECT_TRUE(f->EdPreco->hasFocus());
}

// The conversion message speaks the session's language.
TEST_F(UiDbControls, LettersInANumberAreRefusedInTheSessionsLanguage) {
    const struct {
        int idioma;
        const char* texto;
    } casos[] = {{langPortuguese, "'abc' não é um valor numérico válido"},
                 {langSpanish, "'abc' no es un valor numérico válido"},
                 {langEnglish, "'abc' is not a valid floating point value"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        // Lives for one turn of the loop, so each case starts with a new session object and none
        // is left when the loop ends.
        TsiLangDispatcher sessao;
        sessao.setActiveLanguage(c.idioma);
        ui::testing::Script script;
        script.expect(ui::Prompt::Error, QString::fromUtf8(c.texto), mrOk);
        f->EdPreco->setFocus();
        f->EdPreco->selectAll();
        QTest::keyClicks(f->EdPreco, "abc");
        f->Other->setFocus();
        QCoreApplication::processEvents();
        // Checks within the turn that the prompt did appear, in the language of this case.
        script.verify();
        // A valid number must replace "abc" before the edit can be left. Otherwise the next case
        // would start with the refused text still pending.
        f->EdPreco->setText("1000,5");
        f->Other->setFocus();
        QCoreApplication::processEvents();
    }
    // The session gone, Portuguese again.
    EXPECT_EQ(data::conversionMessage(data::Conversao::Inteiro, "x"), QString::fromUtf8("'x' não é um valor inteiro válido"));
}

TEST_F(UiDbControls, ALookupWithoutFieldMovesItsListDataset) {
    // Owned by the form and freed with it. It gets a list source but no data source or field.
    auto* lk = new TDBLookupComboBox(f);
    lk->KeyField = "CODIGO";
    lk->ListField = "DESCRICAO";
    lk->setListSource(f->DS_Grupo);
    ASSERT_EQ(lk->count(), 3);
    lk->setCurrentIndex(1);
    // With no field to write to, the choice moves the cursor of the group query instead: index 1
    // is the group with code 2.
    emit lk->activated(1);
    EXPECT_EQ(grupos->FieldByName("DESCRICAO")->AsString(), "Suínos");
    EXPECT_EQ(lk->KeyValue().toInt(), 2);
}

}  // namespace
