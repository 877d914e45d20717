// The list bases: buttons by rows and rights, ordering by title in both
// generations, the two filters, the listing and the row refresh.
#include "tests/framework/forms/forms_fixture.h"
#include "tests/framework/forms/sample_screens.h"

#include "framework/routines/audit_log.h"
#include "framework/forms/form_state.h"
#include "framework/forms/framework_dialogs.h"

#include <QHeaderView>
#include <QPointer>

namespace forms_test {
namespace {

// Drives the list screens of both generations as a user would, through title clicks, buttons and
// shortcuts, and then compares the rows, the SQL text and the button states. The filter and
// listing dialogs are reached through a shared table of functions, so the tests put their own
// functions there, record what the list hands over and answer in its place. TearDown clears that
// table, since those functions capture variables of the test that installed them. A test logs in
// with reduced rights before it creates the list.
void clickTitle(ui::DataGrid* grid, int column) {
    QHeaderView* header = grid->horizontalHeader();
    // The position is taken in the viewport, where the click is sent, a few pixels inside the
    // section and at half its height. The form must be laid out by then, so activate comes before
    // the first click.
    const int x = header->sectionViewportPosition(column) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// Reads the list in the order the query returns it and goes back to the first row. The current
// record is lost, so a test that needs a position locates it afterwards; an empty query gives an
// empty list.
QStringList descriptions(TQuery* q) {
    QStringList out;
    for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName("DESCRICAO")->AsString();
    q->First();
    return out;
}

class FormsEntryGrid : public FormsTest {
protected:
    void TearDown() override {
        // Replaces the whole table with empty entries, so the next test does not call functions
        // whose captured locals are gone.
        fw::frameworkDialogs() = {};
        FormsTest::TearDown();
    }
    // By code and by price the order is Cupim, Alcatra, Picanha; by description Alcatra comes
    // first. A sort by description can thus be told from the opening order.
    void products() {
        addProduct(1, "Cupim", 29.5);
        addProduct(2, "Alcatra", 39.9);
        addProduct(3, "Picanha", 69.9);
    }
};

TEST_F(FormsEntryGrid, Gen5ButtonsFollowTheRowsAndTheRights) {
    Owned<TF_Produtos5> f(TForm::Create<TF_Produtos5>(nullptr));
    // Both are set by creating the list, before it is shown.
    EXPECT_TRUE(LogAuditoriaLigado);
    EXPECT_TRUE(FormCriado());
    activate(*f);
    EXPECT_EQ(NomeFormAtual(), "F_Produtos");
    for (QObject* o :
         std::initializer_list<QObject*>{f->B_Altera, f->B_Exclui, f->B_Print, f->Altera1, f->Exclui1, f->Imprime1})
        EXPECT_FALSE(ui::enabled(o)) << "empty list: " << o->objectName().toStdString();
    // Adding depends on the right and not on rows, or an empty list could not be filled.
    EXPECT_TRUE(f->B_Novo->isEnabled());

    // The first record comes through the editor; the buttons follow the post.
    expect().expectModal<TF_ProdutoDetalhe5>([](TF_ProdutoDetalhe5& d) {
        // Writes to the query without using the controls; the post is what the list's buttons have
        // to react to.
        d.MainTable->FieldByName("CODIGO")->setAsInteger(1);
        d.MainTable->FieldByName("DESCRICAO")->setAsString("Acém");
        d.B_Grava->click();
    });
    f->Novo1->trigger();
    EXPECT_EQ(scalar("SELECT DESCRICAO FROM PRODUTO").toString(), "Acém");
    for (QObject* o :
         std::initializer_list<QObject*>{f->B_Altera, f->B_Exclui, f->B_Print, f->Altera1, f->Exclui1, f->Imprime1})
        EXPECT_TRUE(ui::enabled(o)) << o->objectName().toStdString();
}

TEST_F(FormsEntryGrid, Gen5ButtonsHonourMissingRights) {
    products();
    // Takes away insert and delete. The three rows rule out an empty list as the reason for a
    // disabled button.
    loginWithRights(true, false, true);
    Owned<TF_Produtos5> f(TForm::Create<TF_Produtos5>(nullptr));
    f->B_Print->setVisible(false);  // a screen without listing
    activate(*f);
    EXPECT_FALSE(f->B_Novo->isEnabled());
    EXPECT_FALSE(f->Novo1->isEnabled());
    EXPECT_FALSE(f->B_Exclui->isEnabled()) << "rows, but no delete right";
    EXPECT_TRUE(f->B_Altera->isEnabled());
    // The flags are negative: true means the right is missing.
    EXPECT_TRUE(f->NO_Insert && f->NO_Delete && !f->NO_Update);
}

TEST_F(FormsEntryGrid, Gen2ShowsVisualizaWithoutTheUpdateRight) {
    // The first case runs with the rights the fixture starts with, so it does not log in; the
    // second lacks all three.
    struct Case {
        bool noInsert, noUpdate, noDelete;
        QString altera;
    } cases[] = {{false, false, false, "&Altera"}, {true, true, true, "&Visualiza"}};
    for (const Case& c : cases) {
        if (c.noUpdate) loginWithRights(c.noInsert, c.noUpdate, c.noDelete);
        Owned<TF_Produtos2> f(TForm::Create<TF_Produtos2>(nullptr));
        activate(*f);
        EXPECT_EQ(f->B_Altera->Caption(), c.altera);
        EXPECT_EQ(f->B_Novo->isEnabled(), !c.noInsert);
        EXPECT_EQ(f->B_Exclui->isEnabled(), !c.noDelete);
        EXPECT_EQ(f->Exclui1->isEnabled(), !c.noDelete);
        EXPECT_TRUE(f->B_Altera->isEnabled()) << "an empty list does not matter in generation 2";
        // Before any filter the kept initial text is the text of the query itself.
        EXPECT_EQ(f->SQL_INICIAL_Filtro, f->MainTable->SQL().Text());
    }
    EXPECT_EQ(NomeFormAtual(), "") << "cleared when the list is destroyed";
}

TEST_F(FormsEntryGrid, TitleClicksOrderTheListInBothGenerations) {
    products();
    Owned<TF_Produtos5> f5(TForm::Create<TF_Produtos5>(nullptr));
    activate(*f5);
    clickTitle(f5->DBGrid1, 1);
    EXPECT_EQ(descriptions(f5->MainTable), (QStringList{"Alcatra", "Cupim", "Picanha"}));
    // Skips the SELECT line; what follows is the two markers and the ordering.
    EXPECT_EQ(f5->MainTable->SQL().toList().mid(1),
              (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""}));
    clickTitle(f5->DBGrid1, 3);  // by price: the ordering is replaced, the marker kept once
    EXPECT_EQ(descriptions(f5->MainTable), (QStringList{"Cupim", "Alcatra", "Picanha"}));
    // SELECT, two markers and one ORDER BY make 4; a second ordering line or a repeated marker
    // would give more.
    EXPECT_EQ(f5->MainTable->SQL().Count(), 4);

    Owned<TF_Produtos2> f2(TForm::Create<TF_Produtos2>(nullptr));
    activate(*f2);
    const QStringList asc{"Alcatra", "Cupim", "Picanha"};
    const QStringList desc{"Picanha", "Cupim", "Alcatra"};
    // The same title three times: generation 2 turns the direction round on each click, where a
    // click in generation 5 just sets the order.
    for (const QStringList& expected : {asc, desc, asc}) {
        clickTitle(f2->DBGrid1, 1);
        EXPECT_EQ(descriptions(f2->MainTable), expected);
    }
    // Three clicks order the list three times, but the SELECT is put inside the outer one a single
    // time.
    EXPECT_EQ(f2->MainTable->SQL().Text().count("SELECT * FROM ("), 1) << "wrapped once";
    EXPECT_EQ(f2->ULTIMO_ORDER_BY_Filtro, "\"DESCRICAO\"");
}

TEST_F(FormsEntryGrid, AViewGridOrdersAgainstTheDirectionItShows) {
    products();
    Owned<TF_Produtos5> f(TForm::Create<TF_Produtos5>(nullptr));
    auto* grid = new TcxGrid(f.form);
    auto* view = new TcxGridDBTableView(grid);
    grid->setActiveView(view);
    view->setDataSource(f->DS_MainTable);
    for (const char* field : {"CODIGO", "DESCRICAO"}) view->CreateColumn()->setFieldName(field);
    // The view reports the click and the list does the ordering. The grid is a child of the form,
    // so the captured f is there as long as the view is.
    view->OnColumnHeaderClick = [&](TcxGridDBTableView* v, TcxGridDBColumn* c) { f->CliqueTituloCxGrid(v, c); };
    fw::layoutOf(f.form)->addWidget(grid);
    activate(*f);
    // The first click finds no order shown: ascending; the view then shows ascending, so descending.
    for (const QStringList& expected :
         {QStringList{"Alcatra", "Cupim", "Picanha"}, QStringList{"Picanha", "Cupim", "Alcatra"}}) {
        clickTitle(grid->table(), 1);
        EXPECT_EQ(descriptions(f->MainTable), expected);
    }
    EXPECT_EQ(f->MainTable->SQL().toList().last(), "ORDER BY \"DESCRICAO\" DESC");
    // The view must be told the new direction, because the next click is decided by what it shows.
    EXPECT_EQ(view->Columns(1)->SortOrder(), soDescending);
}

// A stand-in for the criteria-grid filter dialog: its criteria hold what the
// list handed over; "OK" adds a criterion and filters the target.
struct FakeFiltro2 {
    // Turns null when the dialog is destroyed, which is how the tests see that the list released
    // it.
    QPointer<TForm> dialog;
    // Owned by the dialog, so the pointer is good only while the dialog lives.
    TQuery* criterios = nullptr;
    // Stays at -1 until Filtro runs, so that "not called" differs from "called with no criteria",
    // which is 0.
    int rowsReceived = -1;
    bool ok = true;

    void install() {
        // The functions capture this, so the object has to outlive the list's use of them; the
        // test declares it before the list.
        fw::FiltroGlobal2Api& api = fw::frameworkDialogs().FiltroGlobal2;
        api.Create = [this](TForm* owner) {
            dialog = new TForm(owner);
            criterios = new TQuery(dialog);
            criterios->setDatabaseName("Data_Base");
            // The condition 1 = 0 returns no rows, and RPAD gives the five text columns their
            // widths: 2, 30, 15, 40 and 40.
            criterios->SQL().Add(
                "SELECT RPAD(' ', 2) CONECTOR, RPAD(' ', 30) CAMPO, RPAD(' ', 15) OPERADOR, RPAD(' ', 40) VALOR1, "
                "RPAD(' ', 40) VALOR2 FROM DUAL WHERE 1 = 0");
            // Together with the update object this lets rows be appended and posted in memory,
            // although the query reads from DUAL.
            criterios->setCachedUpdates(true);
            auto* upd = new TUpdateSQL(dialog);
            criterios->setUpdateObject(upd);
            return dialog.data();
        };
        api.Q_Criterio = [this](TForm*) { return criterios; };
        api.Filtro = [this](TForm*, TQuery*& target) {
            // Counted before the new criterion is appended, so it tells what the list copied in.
            rowsReceived = criterios->RecordCount();
            if (!ok) return;
            criterios->Append();
            criterios->FieldByName("CONECTOR")->setAsString("E");
            criterios->FieldByName("CAMPO")->setAsString("DESCRICAO");
            criterios->FieldByName("OPERADOR")->setAsString("INICIADO");
            criterios->FieldByName("VALOR1")->setAsString("C");
            criterios->Post();
            // Extends the SQL with the marker and the condition, binds the value and opens the
            // target. "C%" matches Cupim alone of the three products.
            target->SQL().Add("/* Clausula WHERE */");
            target->SQL().Add("WHERE  \"DESCRICAO\" LIKE :P1");
            target->ParamByName("P1")->setAsString("C%");
            target->Open();
        };
        api.OK = [this](TForm*) { return ok; };
    }
};

TEST_F(FormsEntryGrid, Gen5FilterKeepsItsCriteriaForTheNextTime) {
    products();
    FakeFiltro2 fake;
    fake.install();
    Owned<TF_Produtos5> f(TForm::Create<TF_Produtos5>(nullptr));
    activate(*f);
    f->B_Filtro->click();
    EXPECT_EQ(fake.rowsReceived, 0);
    EXPECT_TRUE(fake.dialog.isNull()) << "released";
    EXPECT_EQ(f->F_FiltroGlobal2, nullptr);
    EXPECT_EQ(descriptions(f->MainTable), (QStringList{"Cupim"}));
    // The list's own copy has the criterion, although the dialog and its query are already gone.
    EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 1);
    EXPECT_EQ(f->Q_Criterio_Filtro2->FieldByName("VALOR1")->AsString(), "C");

    // Cancelled: the kept criteria stay as they were.
    fake.ok = false;
    press(Qt::Key_F, Qt::ControlModifier);
    // The criterion kept from the first use was handed to the new dialog; cancelling neither loses
    // nor doubles it.
    EXPECT_EQ(fake.rowsReceived, 1);
    EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 1);
    EXPECT_TRUE(fake.dialog.isNull());
}

TEST_F(FormsEntryGrid, Gen2FilterAppliesANewTextWithItsParametersOnly) {
    products();
    QList<fw::FiltroGlobalPedido> pedidos;
    QString resposta;
    fw::frameworkDialogs().FiltroGlobal = [&](TQuery*& target, const fw::FiltroGlobalPedido& p) {
        pedidos << p;
        fw::FiltroGlobalResposta r;
        // With no answer set, the current text comes back in lower case, so it differs in case
        // alone and has to count as unchanged.
        r.Texto = resposta.isEmpty() ? target->SQL().Text().toLower() : resposta;
        // Filled in for the unchanged text as well: if the list took over the answer regardless,
        // "velho" would be lost in the first half of the test.
        r.Criterio = "novo critério";
        r.OrderBy = "\"DESCRICAO\"";
        r.CONDICAO_EXTRA = p.CONDICAO_EXTRA;
        r.Parametros.push_back({"P%", "PREFIXO", ftString});
        return r;
    };
    Owned<TF_Produtos2> f(TForm::Create<TF_Produtos2>(nullptr));
    activate(*f);
    f->ULTIMO_CRITERIO_Filtro = "velho";

    // The same text, ignoring case: nothing changes.
    f->B_Filtro->click();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].SQL_MAINTABLE, f->SQL_INICIAL_Filtro);
    EXPECT_EQ(pedidos[0].Criterio, "velho");
    EXPECT_FALSE(pedidos[0].Oculto);
    EXPECT_EQ(f->ULTIMO_CRITERIO_Filtro, "velho");
    EXPECT_EQ(f->MainTable->RecordCount(), 3);

    resposta = "SELECT * FROM ( " + f->SQL_INICIAL_Filtro + ") X where (DESCRICAO LIKE :PREFIXO)";
    // Filtering from code passes the extra condition and sets Oculto, which the button leaves
    // false.
    f->AplicaFiltro("UNIDADE = 'KG'");
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_TRUE(pedidos[1].Oculto);
    EXPECT_EQ(pedidos[1].CONDICAO_EXTRA, "UNIDADE = 'KG'");
    // PREFIXO was bound to "P%", so Picanha is the one row left.
    EXPECT_EQ(descriptions(f->MainTable), (QStringList{"Picanha"}));
    EXPECT_EQ(f->ULTIMO_CRITERIO_Filtro, "novo critério");
    EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, "\"DESCRICAO\"");
    EXPECT_EQ(f->ULTIMA_CONDICAO_EXTRA, "UNIDADE = 'KG'");
}

TEST_F(FormsEntryGrid, ListingsGetTheGridAndTheTitle) {
    products();
    QList<QPair<QObject*, QString>> calls;
    // Both generations record into the same list, so the index gives the order of the clicks.
    fw::frameworkDialogs().Listagem5 = [&](QObject* g, const QString& t) { calls.append({g, t}); };
    fw::frameworkDialogs().Listagem = [&](QObject* g, const QString& t) { calls.append({g, t}); };
    Owned<TF_Produtos5> f5(TForm::Create<TF_Produtos5>(nullptr));
    activate(*f5);
    f5->B_Print->click();
    // The title follows the language at the time of the click. Portuguese is set again before the
    // remaining listings.
    module->siLangDispatcher_Main->setActiveLanguage(langSpanish);
    f5->B_Print->click();
    module->siLangDispatcher_Main->setActiveLanguage(langPortuguese);
    f5->Grid = nullptr;
    f5->B_Print->click();  // no grid: nothing
    Owned<TF_Produtos2> f2(TForm::Create<TF_Produtos2>(nullptr));
    activate(*f2);
    f2->B_Print->click();
    // Four clicks, three calls: the one without a grid is left out.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0], qMakePair(static_cast<QObject*>(f5->DBGrid1), QString("Listagem Produtos")));
    EXPECT_EQ(calls[1].second, "Listado Productos");
    EXPECT_EQ(calls[2], qMakePair(static_cast<QObject*>(f2->DBGrid1), QString("Listagem Produtos")));
}

TEST_F(FormsEntryGrid, AtualizaValueFieldsShowsTheDatabaseRowWithoutWritingIt) {
    products();
    Owned<TF_Produtos2> f(TForm::Create<TF_Produtos2>(nullptr));
    activate(*f);
    ASSERT_TRUE(f->MainTable->Locate("CODIGO", 2));
    // Changes the row behind the query's back; the list still shows the old text and price.
    exec("UPDATE PRODUTO SET DESCRICAO = 'Alcatra especial', PRECO = 45 WHERE CODIGO = 2");
    // Kept for comparison, because the refresh must leave the list's own update statement as it
    // was.
    const QStringList modify = f->UPD_MainTable->ModifySQL();
    // Taken after the UPDATE above, so the difference covers the refresh alone.
    const quint64 before = session->statementCount();
    f->AtualizaValueFields("CODIGO");
    EXPECT_EQ(f->MainTable->FieldByName("DESCRICAO")->AsString(), "Alcatra especial");
    EXPECT_EQ(f->MainTable->FieldByName("PRECO")->AsFloat(), 45.0);
    EXPECT_EQ(f->MainTable->RecNo(), 2);
    // The fresh values must not count as the user's changes, or the next apply would write them.
    EXPECT_FALSE(f->MainTable->UpdatesPending());
    EXPECT_EQ(f->UPD_MainTable->ModifySQL().toList(), modify);
    EXPECT_LE(session->statementCount() - before, 3u) << "one read, the harmless update";
}

}  // namespace
}  // namespace forms_test
