// The helpers the screens' layouts share: labels, caption tables, grid
// column tables and money in messages.
#include "tests/framework/forms/forms_fixture.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/grid_marcacao.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/money_text.h"
#include "framework/forms/single_form.h"

#include <ui/dbgrid.h>
#include <ui/lang.h>

namespace forms_test {
namespace {

class ScreenHelpers : public FormsTest {};

TEST(MoneyText, TwoDecimalsWithBrazilianSeparators) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1234567.891, "1.234.567,89"}, {0, "0,00"}, {-1234.5, "-1.234,50"}, {999.999, "1.000,00"}, {12.3, "12,30"},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::moneyText(c.value), QString(c.text)) << c.value;
}

// A form with a grid over the products, its columns and captions given as tables.
struct Tela : TF_Single_Form5 {
    static inline const fw::GridColumn kColunas[] = {
        {"CODIGO", {"Código", "Código", "Code"}, 70},
        {"DESCRICAO", {"Descrição", "Descripción", "Description"}, 260, QColor(255, 255, 217)},
        {"PRECO", {"Preço", "Precio", "Price"}, 110},
    };
    explicit Tela(QWidget* owner = nullptr) : TF_Single_Form5(owner) {
        setObjectName("F_Tela");
        Q = new TQuery(this);
        Q->setDatabaseName("Data_Base");
        Q->SQL().Add("SELECT CODIGO, DESCRICAO, PRECO FROM PRODUTO");
        DS = new TDataSource(this);
        DS->setDataSet(Q);
        Grade = new TDBGrid(this);
        Grade->setObjectName("Grade");
        Grade->setDataSource(DS);
        fw::addColumns(Grade, kColunas);
        Rotulo = fw::label(this, "Rotulo", "Preço médio");
        fw::layoutOf(this)->addWidget(Rotulo);
        fw::layoutOf(this)->addWidget(Grade, 1);
        fw::captions(siLang_F_Single_Form5, {{"F_Tela", {"Tela", "Pantalla", "Screen"}},
                                             {"Rotulo", {"Preço médio", "Precio medio", "Average price"}}});
        fw::columnTitles(siLang_F_Single_Form5, Grade, kColunas);
    }
    TQuery* Q;
    TDataSource* DS;
    TDBGrid* Grade;
    TLabel* Rotulo;
};

TEST_F(ScreenHelpers, ColumnsAndCaptionsFromTables) {
    addProduct(1, "Sal mineral", 1234.5);
    Owned<Tela> f(TForm::Create<Tela>(nullptr));
    f->Q->Open();
    activate(*f);

    ASSERT_EQ(f->Grade->Columns.Count(), 3);
    const TColumn* descricao = f->Grade->Columns[1];
    EXPECT_EQ(descricao->FieldName(), "DESCRICAO");
    EXPECT_EQ(descricao->Width(), 260);
    EXPECT_EQ(descricao->Color(), QColor(255, 255, 217));
    EXPECT_FALSE(f->Grade->Columns[0]->Color().isValid()) << "no colour given: the grid's own";

    const struct {
        int language;
        QStringList titles;
        QString caption, label;
    } cases[] = {
        {langSpanish, {"Código", "Descripción", "Precio"}, "Pantalla", "Precio medio"},
        {langEnglish, {"Code", "Description", "Price"}, "Screen", "Average price"},
        {langPortuguese, {"Código", "Descrição", "Preço"}, "Tela", "Preço médio"},
    };
    for (const auto& c : cases) {
        module->siLangDispatcher_Main->setActiveLanguage(c.language);
        QStringList titles;
        for (int i = 0; i < 3; ++i) titles << f->Grade->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(titles, c.titles) << c.language;
        EXPECT_EQ(f->Caption(), c.caption);
        EXPECT_EQ(f->Rotulo->Caption(), c.label);
    }
}

// A list's view whose SEL column ticks the rows; the others only show.
TEST_F(ScreenHelpers, TickViewEditsOnlyTheSelColumn) {
    static const fw::GridColumn colunas[] = {{"NUMERO", {"Número"}, 80}, {"SEL", {"Sel"}, 30}};
    QWidget dono;
    auto* ds = new TDataSource(&dono);
    auto* grade = new TcxGrid(&dono);
    TcxGridDBTableView* v = fw::visaoComMarcacao(grade, ds, "Visao", colunas);

    EXPECT_EQ(grade->ActiveView(), v);
    EXPECT_EQ(v->objectName(), "Visao");
    EXPECT_EQ(v->DataSource(), ds);
    EXPECT_FALSE(v->GridMode()) << "every row loaded, so a filter and the ticks see them all";
    ASSERT_EQ(v->ColumnCount(), 2);
    const TcxGridDBColumn* numero = v->Columns(0);
    EXPECT_EQ(numero->FieldName(), "NUMERO");
    EXPECT_EQ(numero->Caption(), "Número");
    EXPECT_EQ(numero->Width(), 80);
    EXPECT_FALSE(numero->Editing());
    EXPECT_FALSE(numero->column()->CheckBox());
    const TcxGridDBColumn* sel = v->Columns(1);
    EXPECT_TRUE(sel->Editing());
    EXPECT_TRUE(sel->column()->CheckBox());
    EXPECT_EQ(sel->column()->ValueChecked, "1");
    EXPECT_EQ(sel->column()->ValueUnchecked, "0");
}

}  // namespace
}  // namespace forms_test
