// The single, consult, filter, search and generation-7 bases, and the record
// state that the close question reads.
#include "tests/framework/forms/forms_fixture.h"
#include "tests/framework/forms/sample_screens.h"

#include "framework/forms/consult_form.h"
#include "framework/forms/detail_grid7.h"
#include "framework/forms/filter.h"
#include "framework/forms/form_state.h"
#include "framework/forms/pesquisa5.h"
#include "framework/forms/record_state.h"
#include "framework/forms/single_form.h"

namespace forms_test {
namespace {

class FormsSmallBases : public FormsTest {};

// A dialog with an edit and a memo, on any of the bases.
template <class Base>
struct Dialog : Base {
    explicit Dialog(QWidget* owner = nullptr) : Base(owner) {
        auto* body = new QWidget(this);
        auto* l = new QVBoxLayout(body);
        Edit1 = new TEdit(body);
        Memo1 = new TMemo(body);
        Edit2 = new TEdit(body);
        l->addWidget(Edit1);
        l->addWidget(Memo1);
        l->addWidget(Edit2);
        fw::layoutOf(this)->addWidget(body);
    }
    TEdit* Edit1;
    TMemo* Memo1;
    TEdit* Edit2;
};

TEST_F(FormsSmallBases, EnterInAMemoDependsOnTheGeneration) {
    Owned<Dialog<TF_Single_Form5>> f5(TForm::Create<Dialog<TF_Single_Form5>>(nullptr));
    activate(*f5);
    f5->Memo1->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f5->Memo1);
    EXPECT_EQ(f5->Memo1->Text(), "\n");
    f5->Edit1->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f5->Memo1);

    Owned<Dialog<TF_Single_Form>> f(TForm::Create<Dialog<TF_Single_Form>>(nullptr));
    activate(*f);
    f->Memo1->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->Edit2);
    EXPECT_EQ(f->Memo1->Text(), "");
}

TEST_F(FormsSmallBases, SingleFormsRecordTheirNameAndCloseWithEsc) {
    Owned<Dialog<TF_Single_Form>> f(TForm::Create<Dialog<TF_Single_Form>>(nullptr));
    EXPECT_TRUE(FormCriado());
    f->setName("F_Parcelas");
    activate(*f);
    EXPECT_EQ(NomeFormAtual(), "F_Parcelas");
    EXPECT_EQ(f->Sair1->Caption(), "&Salir");
    f->Edit1->setFocus();
    press(Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(FormsSmallBases, Filter5OkPostsTheEditBeingTyped) {
    addProduct(1, "Alcatra", 39.9);
    TQuery q;
    q.setDatabaseName("Data_Base");
    q.SQL().Add("SELECT CODIGO, DESCRICAO FROM PRODUTO");
    q.setRequestLive(true);
    q.Open();
    TDataSource ds;
    ds.setDataSet(&q);
    Owned<TFilter5> f(TForm::Create<TFilter5>(nullptr));
    auto* edit = new TDBEdit(f.form);
    edit->setDataSource(&ds);
    edit->setDataField("DESCRICAO");
    fw::layoutOf(f.form)->addWidget(edit);
    expect().expectModal<TFilter5>([&](TFilter5& d) {
        activate(d);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "Alcatra nobre");
        d.SpeedButton2->click();
        EXPECT_EQ(q.FieldByName("DESCRICAO")->AsString(), "Alcatra nobre");
    });
    EXPECT_EQ(f->ShowModal(), mrOk);

    expect().expectModal<TFilter5>([](TFilter5& d) { d.SpeedButton1->click(); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
}

TEST_F(FormsSmallBases, FilterButtonsEndTheDialogWithTheirResults) {
    Owned<TFilter> f(TForm::Create<TFilter>(nullptr));
    expect().expectModal<TFilter>([](TFilter& d) { d.B_OK->click(); });
    EXPECT_EQ(f->ShowModal(), mrOk);
    expect().expectModal<TFilter>([](TFilter& d) { d.B_Cancela->click(); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
}

TEST_F(FormsSmallBases, SetFlagKeyAndSetFlagFieldMarkTheFields) {
    addProduct(1, "Alcatra", 39.9);
    TQuery q;
    q.setDatabaseName("Data_Base");
    q.SQL().Add("SELECT CODIGO, UNIDADE, DESCRICAO, PRECO FROM PRODUTO");
    q.Open();
    q.FieldByName("PRECO")->setRequired(true);
    Owned<TCF_Global_Form7> f(TForm::Create<TCF_Global_Form7>(nullptr));
    f->SetFlagKey(&q, {"codigo", "UNIDADE"});
    for (const char* key : {"CODIGO", "UNIDADE"})
        EXPECT_EQ(q.FieldByName(key)->ProviderFlags(), pfInUpdate | pfInWhere | pfInKey) << key;
    EXPECT_EQ(q.FieldByName("DESCRICAO")->ProviderFlags(), unsigned(pfInUpdate));
    f->SetFlagField(&q, {"PRECO"}, 0);
    EXPECT_EQ(q.FieldByName("PRECO")->ProviderFlags(), 0u);
    EXPECT_FALSE(q.FieldByName("PRECO")->Required());
}

TEST_F(FormsSmallBases, DetailGrid7NovoRunsTheShowHandlerAgain) {
    Owned<TCF_DetailGrid7> f(TForm::Create<TCF_DetailGrid7>(nullptr));
    int shows = 0, saves = 0;
    f->OnShow = [&](QObject*) { ++shows; };
    f->B_Grava->OnClick = [&](QObject*) { ++saves; };
    activate(*f);
    f->Novo1->trigger();
    f->Grava1->trigger();
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(saves, 1);
    f->B_Sair->click();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(FormsSmallBases, Pesquisa5IsAStayOnTopToolWindowWithF9) {
    Owned<TF_Pesquisa5> f(TForm::Create<TF_Pesquisa5>(nullptr));
    int searches = 0;
    f->Localizar1->OnClick = [&](QObject*) { ++searches; };
    auto* edit = new TEdit(f.form);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    activate(*f);
    edit->setFocus();
    press(Qt::Key_F9);
    EXPECT_EQ(searches, 1);
    press(Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible()) << "\"&Sair\" has no action of its own";
}

TEST_F(FormsSmallBases, ConsultFormOrdersByTitleAndLocateLeavesTheField) {
    addProduct(2, "Cupim", 29.5);
    addProduct(1, "Alcatra", 39.9);
    Owned<TF_Consult_Form5> f(TForm::Create<TF_Consult_Form5>(nullptr));
    TQuery q;
    q.setDatabaseName("Data_Base");
    q.SQL().Add("SELECT CODIGO, DESCRICAO FROM PRODUTO");
    q.SQL().Add("/* Clausula WHERE */");
    TDataSource ds;
    ds.setDataSet(&q);
    auto* grid = new TDBGrid(f.form);
    grid->setDataSource(&ds);
    fw::layoutOf(f.form)->addWidget(grid);
    q.Open();
    f->CliqueTitulo(grid->columns()[1].get());
    EXPECT_EQ(q.SQL().toList(),
              (QStringList{"SELECT CODIGO, DESCRICAO FROM PRODUTO", "/* Clausula WHERE */", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));
    EXPECT_EQ(q.FieldByName("DESCRICAO")->AsString(), "Alcatra");
    EXPECT_EQ(f->ToolBar1->Controls().last(), f->B_Sair);

    int exits = 0;
    auto* edit = new TEdit(f.form);
    edit->OnExit = [&](QObject*) { ++exits; };
    activate(*f);
    edit->setFocus();
    f->B_Localiza->click();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(f->ActiveControl(), nullptr);
}

TEST_F(FormsSmallBases, RegistroAlteradoByStateAndField) {
    addProduct(1, "Alcatra", 39.9, "obs");
    TQuery q;
    q.setDatabaseName("Data_Base");
    q.setCachedUpdates(true);
    q.SQL().Add("SELECT CODIGO, DESCRICAO, PRECO FROM PRODUTO WHERE CODIGO = :C");
    TUpdateSQL upd;
    upd.ModifySQL().Add("/* nada */");
    q.setUpdateObject(&upd);
    q.ParamByName("C")->setAsInteger(1);
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&q)) << "closed";
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q)) << "browsing";
    q.Edit();
    EXPECT_FALSE(RegistroAlterado(&q)) << "editing, nothing changed";
    q.FieldByName("PRECO")->setAsFloat(39.9);
    EXPECT_FALSE(RegistroAlterado(&q)) << "the same value";
    q.FieldByName("PRECO")->setAsFloat(40);
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();

    q.Insert();
    EXPECT_FALSE(RegistroAlterado(&q)) << "a new row with every field Null";
    q.FieldByName("DESCRICAO")->setAsString("Cupim");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();

    // A row being inserted into an empty query is a row too.
    q.ParamByName("C")->setAsInteger(99);
    q.Close();
    q.Open();
    ASSERT_TRUE(q.IsEmpty());
    q.Insert();
    q.FieldByName("CODIGO")->setAsInteger(99);
    EXPECT_TRUE(RegistroAlterado(&q));
}

}  // namespace
}  // namespace forms_test
