// Data grids: rows from the dataset, cursor sync, title clicks, colours,
// check columns, multi-selection, editing, the banded view grid.
#include "tests/ui/db_fixture.h"
#include "tests/ui/helpers.h"

#include "ui/dbgrid.h"
#include "ui/edit_mask.h"
#include "ui/enter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Drives the data grids over rows of the PRODUTO table and checks that the dataset and the screen
// agree in both directions. The fixture fills the table, opens a query, shows a form with one grid
// on it and keeps the grid's model at hand. The tests then either move and edit the dataset and
// look at the grid, or click and type in the grid and read the fields back. Grid rows count from 0
// while RecNo counts from 1, so row 6 is record 7. Tests of the banded and table views build a
// form of their own and must free it themselves.
class TF_Grade : public TForm {
public:
    // The data source and the grid are children of the form and go away with it; the query is only
    // borrowed. KeyPreview has to be on, or FormKeyPress would not see Enter.
    TF_Grade(QWidget* owner, TQuery* q) : TForm(owner) {
        KeyPreview = true;
        resize(700, 400);
        auto* box = new QVBoxLayout(this);
        DS = new TDataSource(this);
        DS->setDataSet(q);
        Grid = new TDBGrid(this);
        Grid->setDataSource(DS);
        box->addWidget(Grid);
    }
    void FormKeyPress(QObject*, QChar& Key) override { ui::EnterAsTab(*this, Key, ui::EnterGridColumns); }
    TDataSource* DS;
    TDBGrid* Grid;
};

class UiGrid : public ui_test::DbTest {
protected:
    // The rows go in before the query opens, and the query is open before the form is built around
    // it. With the default SQL the columns are CODIGO, NOME, PRECO and ATIVO at 0 to 3, and many
    // tests rely on these positions.
    void open(int rows, const QString& sql = "SELECT CODIGO, NOME, PRECO, ATIVO FROM PRODUTO ORDER BY CODIGO") {
        fill(rows);
        q = query(sql);
        q->Open();
        f = TForm::Create<TF_Grade>(nullptr, q);
        ui_test::showActive(*f);
        grid = f->Grid;
        model = grid->model();
    }
    // The form goes first, while the query its grid shows still exists. In a test that never
    // called open(), f is null and there is nothing to free.
    void TearDown() override {
        if (f) f->Free();
        DbTest::TearDown();
    }
    // Reads the display role, so the result is the formatted or pick-list text and not the raw
    // field value.
    QString cell(int row, int col) { return model->index(row, col).data().toString(); }

    TQuery* q = nullptr;
    TF_Grade* f = nullptr;
    TDBGrid* grid = nullptr;
    QAbstractItemModel* model = nullptr;
};

TEST_F(UiGrid, ShowsFieldsAsColumnsAndFetchesRowsAsItScrolls) {
    open(1000);
    ASSERT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "NOME");
    EXPECT_LT(model->rowCount(), 1000);  // not all fetched up front
    q->FieldByName("PRECO")->setDisplayFormat("##,###,##0.00");
    // The mask is written with a comma for thousands and a point for decimals, but the text comes
    // out with the local separators: 2001 shows as 2.001,00.
    EXPECT_EQ(cell(1, 2), "2.001,00");
    EXPECT_EQ(cell(0, 1), "Produto 1");
    // Scrolling brings in further rows, and the loop then fetches whatever is still left, so that
    // the count can be compared with the full 1000.
    grid->scrollToBottom();
    while (model->canFetchMore({})) model->fetchMore({});
    EXPECT_EQ(model->rowCount(), 1000);
    EXPECT_EQ(cell(999, 0), "1000");
    q->Last();
    EXPECT_EQ(grid->currentIndex().row(), 999);
}

TEST_F(UiGrid, CurrentRowFollowsTheCursorBothWays) {
    open(10);
    q->Next();
    q->Next();
    // The query opens on row 0, so two steps forward lead to row 2.
    EXPECT_EQ(grid->currentIndex().row(), 2);
    grid->setCurrentIndex(model->index(6, 1));
    EXPECT_EQ(q->RecNo(), 7);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Produto 7");
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(q->RecNo(), 6);
}

TEST_F(UiGrid, ColumnsTitleClickAndEnterMovingAcrossColumns) {
    open(3);
    // Columns added by hand take the place of those made from the fields. The count would be 4
    // either way, so it is the title "Nome" instead of "NOME" that shows the change.
    TColumn* nome = grid->Columns.Add();
    nome->setFieldName("NOME");
    nome->setTitleCaption("Nome");
    nome->setWidth(165);
    TColumn* preco = grid->Columns.Add();
    preco->setFieldName("PRECO");
    preco->setAlignment(taRightJustify);
    TColumn* hidden = grid->Columns.Add();
    hidden->setFieldName("CODIGO");
    hidden->setWidth(70);
    hidden->setVisible(false);
    TColumn* ativo = grid->Columns.Add();
    ativo->setFieldName("ATIVO");
    ASSERT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Nome");
    EXPECT_EQ(grid->columnWidth(0), 165);
    EXPECT_EQ(hidden->Width(), 70) << "a hidden column keeps its width";
    // The role may carry a vertical flag as well, so only the right-align bit is compared.
    EXPECT_EQ(model->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    // Moving ATIVO from 3 to 0 shifts the others up by one: ATIVO 0, NOME 1, PRECO 2 and the
    // hidden CODIGO 3. The click and the Enter steps below count on this order.
    ativo->setIndex(0);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "ATIVO");

    TColumn* clicked = nullptr;
    grid->OnTitleClick = [&](TColumn* c) { clicked = c; };
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(clicked, nome);

    // Enter goes to the next visible column and wraps to the first.
    EXPECT_TRUE(grid->isColumnHidden(3));
    // Enter moves from the active control, so the grid needs the focus before the key is sent.
    grid->setFocus();
    grid->setSelectedIndex(1);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->SelectedIndex(), 2);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->SelectedIndex(), 0);  // the hidden column is skipped
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST_F(UiGrid, DrawHandlerColoursRowsFromTheirValues) {
    open(4);
    QList<int> rows;
    // The colour depends on the row being painted, which is seldom the cursor's row. The handler
    // therefore asks RowValue for that row's ATIVO instead of reading the query's current record.
    grid->OnDrawColumnCell = [&](QObject*, int row, TColumn* column, TGridDrawState, TCellStyle& style) {
        rows << row;
        if (column->FieldName() == "NOME" && grid->RowValue(row, "ATIVO").toString() == "N") {
            style.Background = QColor(255, 225, 225);
            style.Foreground = clRed;
        }
    };
    // Without focus and current cell no selection highlight is painted over the colours to be
    // measured.
    grid->clearFocus();
    grid->setCurrentIndex({});
    const QImage img = grid->grab().toImage();
    EXPECT_TRUE(rows.contains(0) && rows.contains(3));
    // visualRect counts from the viewport, but the image covers the whole grid with its header,
    // hence the shift by the viewport's position.
    const QRect second = grid->visualRect(model->index(1, 1)).translated(grid->viewport()->pos());
    const QRect first = grid->visualRect(model->index(0, 1)).translated(grid->viewport()->pos());
    // The pixel lies two short of the cell's right edge, where the short name does not reach.
    // Product 2 is inactive and has the handler's background; product 1 is active and must not.
    EXPECT_EQ(img.pixelColor(second.right() - 2, second.center().y()), QColor(255, 225, 225));
    EXPECT_NE(img.pixelColor(first.right() - 2, first.center().y()), QColor(255, 225, 225));
}

TEST_F(UiGrid, CheckColumnsAndEditingWriteTheFields) {
    open(3);
    TColumn* ativo = grid->Columns.Add();
    ativo->setFieldName("ATIVO");
    ativo->setCheckBox(true);
    TColumn* nome = grid->Columns.Add();
    nome->setFieldName("NOME");
    EXPECT_EQ(model->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model->index(1, 0).data().toString().isEmpty());

    // Ticking a box in another row takes the cursor there first and puts the dataset in edit
    // state. Checked is written as "S", so row 1 makes record 2 the edited one.
    ASSERT_TRUE(model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_EQ(q->FieldByName("ATIVO")->AsString(), "S");
    // This second write joins the edit already begun, so a single Post saves both fields.
    ASSERT_TRUE(model->setData(model->index(1, 1), "Alcatra", Qt::EditRole));
    q->Post();
    EXPECT_EQ(scalar("SELECT ATIVO || NOME FROM PRODUTO WHERE CODIGO = 2").toString(), "SAlcatra");

    grid->setReadOnly(true);
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsUserCheckable);
}

// A pick list shows its texts and writes its values; the ellipsis button
// answers only on an editable cell; the footer sums its columns.
// A click on the current cell of a pick list drops its list down and a click
// on an entry chooses it; other cells open their editor only by typing.
TEST_F(UiGrid, TheMouseOpensOnlyAPickList) {
    open(3);
    TColumn* ativo = grid->Columns.Add();
    ativo->setFieldName("ATIVO");
    ativo->PickList = {{"S", "Ativo"}, {"N", "Inativo"}};
    TColumn* nome = grid->Columns.Add();
    nome->setFieldName("NOME");
    // Clicks the middle of a cell in the first row, through the viewport as a real mouse would.
    auto clica = [&](int c) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(0, c)).center());
    };
    // The first click makes the text cell current and the second hits the current cell; neither
    // may open an editor.
    clica(1);
    clica(1);
    EXPECT_EQ(grid->viewport()->findChild<QLineEdit*>(), nullptr) << "a text cell";
    // Column 1 is current at this point, so this click only moves to the pick-list cell. The next
    // one finds it current and opens the list.
    clica(0);
    EXPECT_EQ(grid->viewport()->findChild<QComboBox*>(), nullptr) << "the first click only selects";
    clica(0);
    auto* box = grid->viewport()->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr) << "the pick-list cell";
    EXPECT_EQ(box->currentText(), "Ativo");
    QAbstractItemView* lista = box->view();
    ASSERT_TRUE(lista->isVisible()) << "dropped down";
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(1, 0)).center());
    EXPECT_EQ(box->currentText(), "Inativo");
    // Leaving the cell closes its editor and writes the choice. The field gets the value "N", not
    // the text "Inativo".
    clica(1);
    EXPECT_EQ(q->FieldByName("ATIVO")->AsString(), "N");
    // The edit was never posted; cancelling ends it before the form is freed.
    q->Cancel();
}

// The grid's own cell editors taking the focus is no leaving of the grid:
// OnExit runs once, when the focus goes from an editor to another control.
TEST_F(UiGrid, ItsCellEditorsAreInsideTheGrid) {
    open(3);
    // A control outside the grid but on the same form, so that the focus has somewhere to go.
    auto* outro = new QLineEdit(f);
    f->layout()->addWidget(outro);
    outro->show();
    TColumn* ativo = grid->Columns.Add();
    ativo->setFieldName("ATIVO");
    ativo->PickList = {{"S", "Ativo"}, {"N", "Inativo"}};
    TColumn* nome = grid->Columns.Add();
    nome->setFieldName("NOME");
    int saidas = 0;
    grid->OnExit = [&](QObject*) { ++saidas; };
    grid->setFocus();
    auto clica = [&](int c) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(0, c)).center());
    };
    clica(0);
    clica(0);
    ASSERT_NE(grid->viewport()->findChild<QComboBox*>(), nullptr) << "the pick list is open";
    clica(1);
    // The first key goes to the grid and opens the editor with that letter in it. The rest goes to
    // the widget that now has the focus, and together they make "Cupim".
    QTest::keyClick(grid, 'C');
    QTest::keyClicks(QApplication::focusWidget(), "upim");
    ASSERT_NE(grid->viewport()->findChild<QLineEdit*>(), nullptr) << "the text editor is open";
    ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget())) << "and has the focus";
    EXPECT_EQ(saidas, 0);
    // Leaving from inside an editor has two effects: the text is written to the field, and OnExit
    // runs, once for the whole stay in the grid.
    outro->setFocus();
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Cupim") << "the editor wrote its cell";
    q->Cancel();
}

TEST_F(UiGrid, PickListEllipsisAndFooterSums) {
    open(3);
    TColumn* ativo = grid->Columns.Add();
    ativo->setFieldName("ATIVO");
    ativo->PickList = {{"S", "Ativo"}, {"N", "Inativo"}};
    TColumn* nome = grid->Columns.Add();
    nome->setFieldName("NOME");
    nome->ButtonStyle = cbsEllipsis;
    TColumn* preco = grid->Columns.Add();
    preco->setFieldName("PRECO");
    preco->FooterSumFormat = "##,###,##0.00";
    EXPECT_EQ(cell(0, 0), "Ativo");
    EXPECT_EQ(cell(1, 0), "Inativo");

    grid->setCurrentIndex(model->index(0, 0));
    // Called through the base class, where the edit that takes only an index is public.
    static_cast<QAbstractItemView*>(grid)->edit(model->index(0, 0));
    auto* box = grid->viewport()->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), "Ativo");
    box->setCurrentIndex(1);
    // The choice was set in code, so the delegate is told to write it. Entry 1 stores "N" in the
    // field, and the cell then shows the text that belongs to it.
    grid->itemDelegate()->setModelData(box, model, model->index(0, 0));
    EXPECT_EQ(q->FieldByName("ATIVO")->AsString(), "N");
    EXPECT_EQ(cell(0, 0), "Inativo");
    q->Post();

    std::vector<QString> clicados;
    grid->OnEditButtonClick = [&](TColumn* c) { clicados.push_back(c->FieldName()); };
    grid->setCurrentIndex(model->index(0, 0));
    // The return value tells whether the button answered. A refusal must not reach the handler,
    // which is why clicados ends with the single "NOME" from the editable cell.
    EXPECT_FALSE(grid->EditButtonClick()) << "a column without the button";
    grid->setCurrentIndex(model->index(0, 1));
    EXPECT_FALSE(grid->editButtonRect().isEmpty());
    EXPECT_TRUE(grid->EditButtonClick());
    nome->setReadOnly(true);
    EXPECT_FALSE(grid->EditButtonClick()) << "a read-only cell";
    EXPECT_TRUE(grid->editButtonRect().isEmpty());
    EXPECT_EQ(clicados, std::vector<QString>{"NOME"});

    grid->setFooter(true);
    EXPECT_EQ(grid->FooterText(2), FormatFloat("##,###,##0.00", scalar("SELECT SUM(PRECO) FROM PRODUTO").toDouble()));
    EXPECT_TRUE(grid->FooterText(1).isEmpty());
    q->Last();
    // The price becomes 0 in the edit buffer while the table keeps the old one. The footer must
    // therefore equal the sum over the first two products only.
    q->Edit();
    q->FieldByName("PRECO")->setValue(0);
    EXPECT_EQ(grid->FooterText(2),
              FormatFloat("##,###,##0.00", scalar("SELECT SUM(PRECO) FROM PRODUTO WHERE CODIGO < 3").toDouble()))
        << "the edited row counts with its new value";
    q->Cancel();
}

TEST(EditMask, TranslatesTheFieldsMaskAndGivesTheFieldsText) {
    // The mask has three parts: the pattern, whether literals are kept, and the blank character.
    // With 0 the dash is dropped, so "12-3456" gives "123456". Optional and required digits swap
    // signs, 9 becoming Qt's 0 and 0 becoming 9. A blank between typed characters turns into a
    // space and trailing blanks go, so "12*.4**" gives "12 .4". A date with nothing typed gives an
    // empty text, although its slashes count as kept.
    const struct {
        const char* mask;
        const char* input;  // Qt's mask
        const char* shown;  // what the edit displays
        const char* text;  // what the field gets
    } casos[] = {
        {"!99/99/9999;1;_", "00/00/0000;_", "27/12/2026", "27/12/2026"},
        {"!99/99/9999;1;_", "00/00/0000;_", "__/__/____", ""},
        {"99-9999;0;_", "00-0000;_", "12-3456", "123456"},
        {"000.000;1;*", "999.999;*", "12*.4**", "12 .4"},
        {">LL\\9;1;_", ">AA\\9;_", "GO9", "GO9"},
        {"", "", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mask);
        const ui::EditMask m(QString::fromUtf8(c.mask));
        EXPECT_EQ(m.inputMask(), QString::fromUtf8(c.input).isEmpty() ? QString() : QString::fromUtf8(c.input));
        if (!m.empty()) {
            EXPECT_EQ(m.fieldText(QString::fromUtf8(c.shown)), QString::fromUtf8(c.text));
        }
    }
}

// A date typed as digits into a cell whose field has a date mask.
TEST_F(UiGrid, ACellTakesItsFieldsEditMask) {
    // Only two columns are selected, which puts the date at column 1.
    open(3, "SELECT CODIGO, CADASTRO FROM PRODUTO ORDER BY CODIGO");
    q->FieldByName("CADASTRO")->setEditMask("!99/99/9999;1;_");
    grid->setCurrentIndex(model->index(0, 1));
    static_cast<QAbstractItemView*>(grid)->edit(model->index(0, 1));
    auto* edit = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->displayText(), "01/01/2024");
    edit->selectAll();
    // Deleting takes the digits out but leaves the mask's slashes. The cursor must return to 0 so
    // that the eight digits fill day, month and year from the start.
    edit->del();
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, "27122026");
    EXPECT_EQ(edit->displayText(), "27/12/2026");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(q->FieldByName("CADASTRO")->AsDateTime().date(), QDate(2026, 12, 27));
    // Cleared: the field is Null again.
    static_cast<QAbstractItemView*>(grid)->edit(model->index(0, 1));
    // Return ended the first editing session, so the editor of the new one is looked up again.
    edit = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    edit->del();
    // With no digits left the mask yields an empty text, and that must be stored as Null rather
    // than fail as a bad date.
    grid->itemDelegate()->setModelData(edit, model, model->index(0, 1));
    EXPECT_TRUE(q->FieldByName("CADASTRO")->IsNull());
    q->Cancel();
}

TEST_F(UiGrid, MultiSelectionGivesRowsInDisplayOrder) {
    open(6);
    // Added to the present options, so that the others stay as they are.
    grid->setOptions(grid->Options() | dgMultiSelect);
    auto clickRow = [&](int row, Qt::KeyboardModifiers mods) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, grid->visualRect(model->index(row, 1)).center());
    };
    // Row 4 is chosen first, then 1 and 2 join it, and 3 goes in and out again. Left are 4, 1 and
    // 2 in click order, but the list gives 1, 2 and 4, that is the codes 2, 3 and 5.
    clickRow(4, Qt::NoModifier);
    clickRow(1, Qt::ControlModifier);
    clickRow(2, Qt::ControlModifier);
    clickRow(3, Qt::ControlModifier);
    clickRow(3, Qt::ControlModifier);  // toggled off again
    ASSERT_EQ(grid->SelectedRows.Count(), 3);
    QStringList codes;
    for (int i = 0; i < grid->SelectedRows.Count(); ++i) {
        // The entries are bookmarks, so the cursor travels over the chosen rows. The check further
        // down shows that this travelling leaves the selection as it was.
        q->GotoBookmark(grid->SelectedRows[i]);
        codes << q->FieldByName("CODIGO")->AsString();
    }
    EXPECT_EQ(codes, (QStringList{"2", "3", "5"}));
    // The chosen rows are the ones shown chosen, whole, and only they.
    QList<int> shown;
    for (int r = 0; r < model->rowCount(); ++r)
        if (grid->selectionModel()->isRowSelected(r, QModelIndex())) shown << r;
    EXPECT_EQ(shown, (QList<int>{1, 2, 4}));
    // A click without a modifier drops the earlier choice and leaves just the clicked row.
    clickRow(0, Qt::NoModifier);
    EXPECT_EQ(grid->SelectedRows.Count(), 1);
    EXPECT_TRUE(grid->SelectedRows.CurrentRowSelected());
}

TEST_F(UiGrid, BandedViewToggleSortOrderAfterTheHandler) {
    fill(3);
    q = query("SELECT * FROM PRODUTO ORDER BY CODIGO");
    q->Open();
    TForm* form = TForm::Create<TForm>(nullptr);
    auto* box = new QVBoxLayout(form);
    auto* ds = new TDataSource(form);
    ds->setDataSet(q);
    auto* cx = new TcxGrid(form);
    box->addWidget(cx);
    auto* view = new TcxGridDBBandedTableView(cx);
    view->setDataSource(ds);
    view->AddBand("Produto");
    view->AddBand("Valores");
    // PRECO is created first but put into the second band, while NOME stays in the first. After
    // arrange() the bands decide the order, so NOME gets index 0.
    TcxGridDBColumn* preco = view->CreateColumn();
    preco->setFieldName("PRECO");
    preco->setBandIndex(1);
    TcxGridDBColumn* nome = view->CreateColumn();
    nome->setFieldName("NOME");
    nome->setCaption("Nome");
    view->arrange();
    EXPECT_EQ(nome->Index(), 0);
    EXPECT_EQ(ui::kindOf(cx), "TcxGrid");
    EXPECT_FALSE(ui::isGrid(cx->table()));  // the inner table is no component of its own
    QList<TcxDataSortOrder> seen;
    // Records the order the column has when the handler runs, which is the one before the click
    // takes effect.
    view->OnColumnHeaderClick = [&](TcxGridDBTableView*, TcxGridDBColumn* c) { seen << c->SortOrder(); };
    ui_test::showActive(*form);
    QHeaderView* header = cx->table()->horizontalHeader();
    // Three clicks on NOME toggle none to ascending, to descending and back to ascending. The
    // handler sees the first three states and the column ends in the fourth.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(seen, (QList<TcxDataSortOrder>{soNone, soAscending, soDescending}));
    EXPECT_EQ(nome->SortOrder(), soAscending);
    // Read-only is asked of the outer grid, which has to pass on what its view says.
    view->setEditing(false);
    EXPECT_TRUE(ui::readOnly(cx));
    form->Free();
}

// Sorting by several columns, and out of grid mode the view's own filter and
// grouping; the rows are walked in the order and filter the view shows.
TEST_F(UiGrid, ViewSortsBySeveralColumnsFiltersAndGroups) {
    fill(7);
    q = query("SELECT * FROM PRODUTO ORDER BY CODIGO");
    q->Open();
    TForm* form = TForm::Create<TForm>(nullptr);
    auto* box = new QVBoxLayout(form);
    auto* ds = new TDataSource(form);
    ds->setDataSet(q);
    auto* cx = new TcxGrid(form);
    box->addWidget(cx);
    auto* view = new TcxGridDBTableView(cx);
    view->setDataSource(ds);
    TcxGridDBColumn* codigo = view->CreateColumn();
    codigo->setFieldName("CODIGO");
    TcxGridDBColumn* grupo = view->CreateColumn();
    grupo->setFieldName("GRUPO");
    TcxGridDBColumn* ativo = view->CreateColumn();
    ativo->setFieldName("ATIVO");
    int mudancas = 0;
    view->OnSortingChanged = [&](TcxGridDBTableView*) { ++mudancas; };
    ui_test::showActive(*form);

    // Lists the sorted columns in order of precedence, each with its direction.
    auto ordem = [&] {
        QList<QPair<QString, TcxDataSortOrder>> r;
        for (TcxGridDBColumn* c : view->SortedColumns()) r << qMakePair(c->FieldName(), c->SortOrder());
        return r;
    };
    // A plain click starts a new sort with GRUPO. The first Shift click adds ATIVO ascending and
    // the second turns it to descending without moving it from second place.
    view->HeaderClick(grupo, Qt::NoModifier);
    view->HeaderClick(ativo, Qt::ShiftModifier);
    view->HeaderClick(ativo, Qt::ShiftModifier);
    EXPECT_EQ(ordem(), (QList<QPair<QString, TcxDataSortOrder>>{{"GRUPO", soAscending}, {"ATIVO", soDescending}}));
    view->HeaderClick(codigo, Qt::NoModifier);  // a plain click sorts by the column alone
    EXPECT_EQ(ordem(), (QList<QPair<QString, TcxDataSortOrder>>{{"CODIGO", soAscending}}));
    // Ctrl takes the column out of the sort; as it was the last one, nothing is sorted any more.
    view->HeaderClick(codigo, Qt::ControlModifier);
    EXPECT_TRUE(view->SortedColumns().isEmpty());
    EXPECT_EQ(grupo->SortOrder(), soNone);
    // One notice for each of the five header clicks above.
    EXPECT_EQ(mudancas, 5);

    // Grid mode: neither the filter nor the grouping apply.
    view->setFilter("ATIVO", {"S"});
    EXPECT_EQ(view->ViewRows(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    // The filter set before was kept and takes effect now: the odd products are the active ones,
    // so 1, 3, 5 and 7 remain.
    view->setGridMode(false);
    // ViewRows gives row numbers of the table in the order shown, and each is turned into its
    // product code.
    auto codigos = [&] {
        QStringList r;
        for (int row : view->ViewRows()) r << cx->table()->RowValue(row, "CODIGO").toString();
        return r;
    };
    EXPECT_EQ(codigos(), (QStringList{"1", "3", "5", "7"}));
    view->setGroupingColumn(grupo);  // groups 1, 2, 3; inside a group the query's order
    EXPECT_EQ(codigos(), (QStringList{"1", "7", "5", "3"}));
    // All seven rows return under the grouping that is still set: 1, 4, 7 in group 1, then 2, 5 in
    // group 2 and 3, 6 in group 3.
    view->ClearFilter();
    EXPECT_EQ(codigos(), (QStringList{"1", "4", "7", "2", "5", "3", "6"}));
    // Reopening keeps the layout once it is applied again.
    q->Close();
    q->Open();
    // The rows were read anew, so filter, grouping and sort have to be laid over them again.
    view->applyView();
    EXPECT_EQ(codigos(), (QStringList{"1", "4", "7", "2", "5", "3", "6"}));
    // A title click orders the rows, not just the arrow; within the group too.
    view->HeaderClick(codigo, Qt::NoModifier);
    // The second click makes the order descending. It turns the rows inside each group only; the
    // groups themselves still run 1, 2, 3.
    view->HeaderClick(codigo, Qt::NoModifier);
    EXPECT_EQ(codigos(), (QStringList{"7", "4", "1", "5", "2", "6", "3"}));
    view->setGroupingColumn(nullptr);
    EXPECT_EQ(codigos(), (QStringList{"7", "6", "5", "4", "3", "2", "1"}));
    view->HeaderClick(grupo, Qt::NoModifier);
    // CODIGO left the sort with the plain click on GRUPO, so it joins again as ascending and not
    // with its former descending order. Sorting by both gives the same rows as the grouping did.
    view->HeaderClick(codigo, Qt::ShiftModifier);
    EXPECT_EQ(codigos(), (QStringList{"1", "4", "7", "2", "5", "3", "6"}));
    // Back in grid mode the rows stand in the query's order again, and the grouping column is
    // dropped, not just ignored.
    view->setGridMode(true);
    EXPECT_EQ(codigos(), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(view->GroupingColumn(), nullptr);
    form->Free();
}

}  // namespace
