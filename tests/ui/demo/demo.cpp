// A small list screen built on the kit, for looking at: toolbar, pop-up menu,
// data-aware edits and a grid over a demo table. `ui_demo OUT.png [--banded]` saves
// a picture of the window and quits; without an argument it stays open.
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "ui/enter.h"
#include "ui/form.h"

#include "data/data.h"
#include "hostdb/hostdb.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shows a temporary table of 40 orders in one of two forms that share a single live query. The
// main function fills the table, opens the query, creates the form and runs the event loop; given
// a file name, it also sets a timer that saves the picture and quits. The forms rely on that
// order, since they are built over a query that is already open. TF_Demo binds edits and a plain
// grid to one data source, so they follow the same record, while TF_DemoBandas shows the rows in a
// banded grid.
class TF_Demo : public TForm {
public:
    TF_Demo(QWidget* owner, TQuery* q) : TForm(owner) {
        setName("F_Demo");
        setCaption("Ordens de Compra de Gado");
        resize(900, 560);
        // Lets the form see keys ahead of the focused control, which FormKeyPress needs to turn
        // Enter into Tab.
        KeyPreview = true;
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        auto* bar = new TToolBar(this);
        for (const char* c :
             {"&Novo", "&Altera", "&Exclui", "&Localiza", "&Pesquisa", "&Filtro", "&Imprime", "&Sair"}) {
            auto* b = new TSpeedButton(bar, QString::fromUtf8(c));
            b->setGlyph(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        }
        // Counted from 0, so this is the Exclui button: one button is shown in its disabled look.
        bar->Controls().at(2)->setEnabled(false);
        box->addWidget(bar);
        auto* line = new TBevel(this);
        box->addWidget(line);

        DS = new TDataSource(this);
        DS->setDataSet(q);
        auto* panel = new TPanel(this);
        panel->setBevelOuter(bvNone);
        auto* g = new QGridLayout(panel);
        // Each logical column takes two cells of the layout, label then control: column 1 uses
        // cells 2 and 3. The label's focus control makes its Alt letter jump to the edit.
        auto add = [&](int row, int col, const QString& caption, QWidget* w) {
            auto* l = new TLabel(panel, caption);
            l->setFocusControl(w);
            g->addWidget(l, row, col * 2);
            g->addWidget(w, row, col * 2 + 1);
        };
        auto* nome = new TDBEdit(panel);
        nome->setDataSource(DS);
        nome->setDataField("NOME");
        add(0, 0, "&Pecuarista", nome);
        auto* valor = new TDBNumEdit(panel);
        valor->setDataSource(DS);
        valor->setDataField("VALOR");
        add(0, 1, "&Valor", valor);
        auto* data = new TDBDateEdit(panel);
        data->setDataSource(DS);
        data->setDataField("DATA_ABATE");
        add(1, 0, "&Data Abate", data);
        auto* situacao = new TDBRadioGroup(panel, "Situação");
        situacao->setItems({"Pendente", "Faturada"});
        // Matched to the items by position: "Faturada" is shown for a stored "F". Both lists must
        // keep the same order and length.
        situacao->setValues({"P", "F"});
        situacao->setColumns(2);
        situacao->setDataSource(DS);
        situacao->setDataField("SITUACAO");
        // Placed without the add helper because the group carries its own caption, so it spans
        // both the label and the control cell.
        g->addWidget(situacao, 1, 2, 1, 2);
        box->addWidget(panel);

        Grid = new TDBGrid(this);
        Grid->setDataSource(DS);
        box->addWidget(Grid, 1);
        // The indexes follow the SELECT list in main, from NUMERO at 0 to SITUACAO at 4. A change
        // to that list must be made here too.
        Grid->Columns[0]->setTitleCaption("Nº OC");
        Grid->Columns[1]->setTitleCaption("Pecuarista");
        Grid->Columns[1]->setWidth(260);
        Grid->Columns[2]->setTitleCaption("Valor Total Compra");
        Grid->Columns[2]->setColor(QColor(255, 255, 217));
        Grid->Columns[2]->setWidth(150);
        Grid->Columns[3]->setTitleCaption("Data Abate");
        Grid->Columns[4]->setTitleCaption("Situação");
        // The selected cell is tested first, so a billed row under the cursor is white, not blue.
        // The value is read by row number because painting goes over many rows while the dataset
        // stays on its current record.
        Grid->OnDrawColumnCell = [this](QObject*, int row, TColumn*, TGridDrawState state, TCellStyle& s) {
            if ((state & gdSelected) && Grid->hasFocus())
                s.Foreground = clWhite;
            else if (Grid->RowValue(row, "SITUACAO").toString() == "F")
                s.Foreground = clBlue;
        };

        auto* menu = new TPopupMenu(this);
        new TMenuItem(menu, "&Novo", TextToShortCut("Ins"));
        new TMenuItem(menu, "&Altera", TextToShortCut("Alt+Enter"));
        new TMenuItem(menu, "&Filtro", TextToShortCut("Ctrl+F"));
        new TMenuItem(menu, "&Sair", TextToShortCut("Alt+F4"));
        setPopupMenu(menu);
        // The ui:: prefix is needed: inside the class the plain name finds the form's own method,
        // which takes only the menu.
        ui::setPopupMenu(Grid, menu);
    }
    void FormKeyPress(QObject*, QChar& Key) override {
        ui::EnterAsTab(*this, Key, ui::EnterGridColumns | ui::EnterMemoKeeps);
    }
    TDataSource* DS;
    TDBGrid* Grid;
};

// The same rows in the banded view grid.
class TF_DemoBandas : public TForm {
public:
    TF_DemoBandas(QWidget* owner, TQuery* q) : TForm(owner) {
        setCaption("Ordens de Compra (bandas)");
        resize(760, 360);
        auto* box = new QVBoxLayout(this);
        auto* ds = new TDataSource(this);
        ds->setDataSet(q);
        auto* grid = new TcxGrid(this);
        box->addWidget(grid);
        auto* view = new TcxGridDBBandedTableView(grid);
        view->setDataSource(ds);
        // Bands are numbered in the order they are added, and the band numbers in the list below
        // refer to that: 0 is Ordem, 1 is Valores.
        view->AddBand("Ordem");
        view->AddBand("Valores");
        struct Col {
            const char* field;
            const char* caption;
            int band;
            int width;
        };
        for (Col c : {Col{"NUMERO", "Nº OC", 0, 70}, Col{"NOME", "Pecuarista", 0, 250},
                      Col{"VALOR", "Valor Total", 1, 140}, Col{"DATA_ABATE", "Data Abate", 1, 110}}) {
            TcxGridDBColumn* col = view->CreateColumn();
            col->setFieldName(c.field);
            col->setCaption(QString::fromUtf8(c.caption));
            col->setBandIndex(c.band);
            col->setWidth(c.width);
        }
        // Called once all columns have their band and width.
        view->arrange();
        // Column 1 is NOME, so this view is sorted by name although the query orders by NUMERO.
        view->Columns(1)->setSortOrder(soAscending);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Declared first and so destroyed last: the folder is removed only after the query, the
    // database and the session over its file are gone.
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("schema"));
    QDir().mkpath(dir.filePath("demo"));
    qputenv("KARVO_HOSTDB_SCHEMA_DIR", dir.filePath("schema").toUtf8());
    qputenv("KARVO_HOSTDB_DEMO_DIR", dir.filePath("demo").toUtf8());
    auto session = hostdb::Session::open(dir.filePath("demo.db"));
    session->execute(
        "CREATE TABLE ORDEM (NUMERO NUMBER(8) PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER(15,2), DATA_ABATE DATE, "
        "SITUACAO VARCHAR2(1))");
    const QStringList names = {"Agropecuária Boa Vista", "João da Silva",        "Fazenda Santa Rita",
                               "Maria Aparecida Souza",  "Pecuária Três Irmãos", "Antônio Carlos Pereira"};
    // Row 3, for example, is order 1003 with names[3], value 37037.01, day 4 and "F". Every third
    // order is billed, and i % 28 keeps the day within 1 to 28.
    for (int i = 1; i <= 40; ++i)
        session->execute("INSERT INTO ORDEM VALUES (:n, :p, :v, :d, :s)",
                         {{"n", 1000 + i},
                          {"p", names[i % names.size()]},
                          {"v", 12345.67 * i},
                          {"d", QDateTime(QDate(2026, 11, 1 + i % 28), QTime(0, 0))},
                          {"s", i % 3 ? "P" : "F"}});
    TDatabase db;
    db.setDatabaseName("Data_Base");
    db.attachHandle(session.get());
    TQuery q;
    q.setDatabaseName("Data_Base");
    q.SQL().setText("SELECT NUMERO, NOME, VALOR, DATA_ABATE, SITUACAO FROM ORDEM ORDER BY NUMERO");
    q.setRequestLive(true);
    q.Open();
    q.FieldByName("VALOR")->setDisplayFormat("##,###,##0.00");
    q.FieldByName("VALOR")->setAlignment(taRightJustify);
    // The option counts only as the second argument, so a picture name must come before it.
    const bool banded = argc > 2 && QByteArray(argv[2]) == "--banded";
    // Both branches are cast to TForm* because the conditional operator finds no common type for
    // two sibling classes.
    TForm* f = banded ? static_cast<TForm*>(TForm::Create<TF_DemoBandas>(nullptr, &q))
                      : static_cast<TForm*>(TForm::Create<TF_Demo>(nullptr, &q));
    f->Show();
    // Moves to order 1003, a billed one, so the current row is one where the white and blue rules
    // of the grid meet.
    q.MoveBy(2);
    // Null for the banded form, which then keeps its own focus.
    if (auto* demo = dynamic_cast<TF_Demo*>(f)) demo->Grid->setFocus();
    if (argc > 1) {
        const QString out = QString::fromLocal8Bit(argv[1]);
        // The form pointer and the name are captured by value, because out is gone when the timer
        // fires. The form is still there, as it is freed only after exec returns.
        QTimer::singleShot(800, [f, out] {
            f->grab().save(out);
            QApplication::quit();
        });
    }
    const int rc = app.exec();
    // Freed while the query it shows is still alive.
    f->Free();
    return rc;
}
