// The shared list screen on both list bases: the filter line above the grid,
// the editor kept with its list or made for each use (freed also when the
// use fails), the double-click that changes only where "&Altera" may, the
// display formats after each opening, and deletion through the editor.
#include "tests/framework/forms/forms_fixture.h"
#include "tests/framework/forms/sample_screens.h"

#include "framework/forms/list_screen.h"

#include <ui/guard.h>

#include <QBoxLayout>
#include <QPointer>

#include <stdexcept>

namespace forms_test {
namespace {

// The product editor bound to the list's rows through its own DS_MainTable.
template <class Base>
class EditorProduto : public ProdutoDetalhe<Base> {
public:
    // The base needs its source before any member of this class exists, so fonte() makes it while
    // the argument is evaluated and leaves the pointer in ultima. The body then stores it in
    // DS_MainTable and makes the editor its parent, so it is freed with the form.
    explicit EditorProduto(QWidget* owner) : ProdutoDetalhe<Base>(owner, fonte()) {
        DS_MainTable = ultima;
        DS_MainTable->setParent(this);
        ++vivos;
    }
    ~EditorProduto() override { --vivos; }
    TDataSource* DS_MainTable;
    // Counts living editors, separately for each base, since every instantiation of the template
    // has its own.
    static inline int vivos = 0;

private:
    // Has meaning only from fonte() to the constructor body; the next editor overwrites it.
    static inline TDataSource* ultima = nullptr;
    static TDataSource* fonte() { return ultima = new TDataSource(nullptr); }
};

// The generation 5 list uses the query and update object of its base and adds the SQL, a filter
// field, two columns and a price format.
class Lista5 : public fw::ListScreen<TF_EntryGrid5> {
public:
    explicit Lista5(QWidget* owner = nullptr) : ListScreen(owner) {
        setObjectName("F_Produtos");
        MainTable->SQL().Add("SELECT CODIGO, DESCRICAO, UNIDADE, PRECO, ATIVO, OBS FROM PRODUTO ORDER BY CODIGO");
        productStatements(UPD_MainTable);
        Unidade = new TEdit(this);
        Unidade->setObjectName("Unidade");
        fw::FilterPanel::field(filterLine("Panel_Unidade"), "Label_Unidade", "Unidade", Unidade, 80);
        const fw::GridColumn colunas[] = {{"CODIGO", {"Código"}, 70}, {"PRECO", {"Preço"}, 110}};
        makeGrid(colunas);
        Formats.add("##,###,##0.00", {"PRECO"});
        // A kept editor is made right here, in the constructor, so Detalhe is set before the list
        // is shown.
        editor(Detalhe, fw::RowEditor::Kept);
    }
    TEdit* Unidade;
    EditorProduto<TF_DetailGrid5>* Detalhe = nullptr;
};

// The generation 2 list brings its own query, update object and data source, all children of the
// form.
class Lista2 : public fw::ListScreen<TF_EntryGrid2> {
public:
    explicit Lista2(QWidget* owner = nullptr) : ListScreen(owner) {
        setObjectName("F_Produtos");
        MainTable = new TQuery(this);
        MainTable->setDatabaseName("Data_Base");
        MainTable->setCachedUpdates(true);
        MainTable->SQL().Add("SELECT CODIGO, DESCRICAO, UNIDADE, PRECO, ATIVO, OBS FROM PRODUTO ORDER BY CODIGO");
        auto* upd = new TUpdateSQL(this);
        productStatements(upd);
        MainTable->setUpdateObject(upd);
        Fonte = new TDataSource(this);
        Fonte->setDataSet(MainTable);
        // This screen applies the formats itself after each opening; the generation 5 list above
        // needs no such handler.
        MainTable->AfterOpen = [this](TDataSet* d) { Formats.apply(d); };
        const fw::GridColumn colunas[] = {{"CODIGO", {"Código"}, 70}, {"PRECO", {"Preço"}, 110}};
        makeGrid(colunas, Fonte);
        Formats.add("#0.000", {"PRECO"});
        // Made for each use: Detalhe is null before the first one and again after each.
        editor(Detalhe, fw::RowEditor::PerUse);
    }
    TDataSource* Fonte;
    EditorProduto<TF_DetailGrid2>* Detalhe = nullptr;
};

class FormsListScreen : public FormsTest {};

TEST_F(FormsListScreen, AKeptEditorAddsChangesAndDeletesTheListsRows) {
    auto* f = TForm::Create<Lista5>(nullptr);
    // Watches the editor without owning it, so the last check can see it go with the list.
    QPointer<EditorProduto<TF_DetailGrid5>> detalhe = f->Detalhe;
    ASSERT_TRUE(detalhe) << "made with the list";
    f->Show();
    QBoxLayout* body = fw::layoutOf(f);
    EXPECT_LT(body->indexOf(f->findChild<QWidget*>("Panel_Unidade")), body->indexOf(f->DBGrid1))
        << "the filter line above the grid";
    EXPECT_EQ(f->Grid, f->DBGrid1);
    // An empty list: no "&Altera", so the double-click opens nothing.
    f->DBGrid1->OnDblClick(f->DBGrid1);

    expect().expectModal<EditorProduto<TF_DetailGrid5>>([](EditorProduto<TF_DetailGrid5>& d) {
        EXPECT_EQ(d.DS_MainTable->DataSet(), d.MainTable) << "bound to the list's rows";
        d.MainTable->FieldByName("CODIGO")->setAsInteger(1);
        d.MainTable->FieldByName("PRECO")->setValue(29.5);
        d.B_Grava->click();
    });
    f->B_Novo->Click();
    expect().verify();
    // The format is applied on opening, so the query is reopened before the display text is read:
    // 29.5 with two decimals is "29,50".
    f->MainTable->Close();
    f->MainTable->Open();
    EXPECT_EQ(f->MainTable->FieldByName("PRECO")->DisplayText(), "29,50");
    expect().expectModal<EditorProduto<TF_DetailGrid5>>([](EditorProduto<TF_DetailGrid5>& d) {
        d.MainTable->FieldByName("PRECO")->setValue(31);
        d.B_Grava->click();
    });
    // With a row present the same double-click opens the editor; on the empty list above it opened
    // nothing.
    f->DBGrid1->OnDblClick(f->DBGrid1);
    expect().verify();
    EXPECT_EQ(scalar("SELECT PRECO FROM PRODUTO WHERE CODIGO = 1").toDouble(), 31);
    EXPECT_EQ(f->Detalhe, detalhe.data()) << "the same editor each time";

    // The question comes from the editor, which the list uses for deleting too.
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    f->B_Exclui->Click();
    expect().verify();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 0);
    f->Free();
    EXPECT_FALSE(detalhe) << "freed with the list";
}

TEST_F(FormsListScreen, APerUseEditorIsFreedAfterEachUseAlsoWhenItFails) {
    auto* f = TForm::Create<Lista2>(nullptr);
    f->Show();
    // Creating and showing the list makes no editor.
    EXPECT_EQ(EditorProduto<TF_DetailGrid2>::vivos, 0);

    expect().expectModal<EditorProduto<TF_DetailGrid2>>([](EditorProduto<TF_DetailGrid2>& d) {
        d.MainTable->FieldByName("CODIGO")->setAsInteger(7);
        d.MainTable->FieldByName("PRECO")->setValue(1.5);
        d.B_Grava->click();
    });
    f->B_NovoClick(f->B_Novo);
    expect().verify();
    EXPECT_EQ(EditorProduto<TF_DetailGrid2>::vivos, 0);
    EXPECT_EQ(f->Detalhe, nullptr);
    EXPECT_EQ(scalar("SELECT PRECO FROM PRODUTO WHERE CODIGO = 7").toDouble(), 1.5);
    f->MainTable->Close();
    f->MainTable->Open();
    // "#0.000" gives three decimals, so 1.5 reads "1,500".
    EXPECT_EQ(f->MainTable->FieldByName("PRECO")->DisplayText(), "1,500") << "the screen's after-open applies them";

    // The handler throws while the editor is being shown, which makes the use fail halfway.
    expect().expectModal<EditorProduto<TF_DetailGrid2>>([](EditorProduto<TF_DetailGrid2>&) { throw std::runtime_error("falhou"); });
    EXPECT_THROW(f->B_AlteraClick(f->B_Altera), std::runtime_error);
    // The exception reaches the caller, yet the editor is freed and the pointer cleared, so a
    // later use would not meet a destroyed form.
    EXPECT_EQ(EditorProduto<TF_DetailGrid2>::vivos, 0);
    EXPECT_EQ(f->Detalhe, nullptr);
    f->Free();
}

}  // namespace
}  // namespace forms_test
