// Reports over queries of the data layer.
#include "tests/data/fixture.h"
#include "report/dataset_pipeline.h"
#include "report/document.h"

using namespace report;

namespace {

// Gathers what one element printed over the whole report, page after page, so that a list can be
// compared in one go.
QStringList textsOf(const Layout& out, const QString& element) {
    QStringList texts;
    for (const Page& page : out.pages)
        for (const PageItem* item : page.byElement(element)) texts << item->text;
    return texts;
}

struct ReportOverQuery : data_test::DataTest {};

}  // namespace

TEST_F(ReportOverQuery, ListsRowsWithTheFieldsDisplayTextsAndReopensDetailQueries) {
    fillClients(3);
    exec("INSERT INTO PEDIDO (NUMERO, CODIGO, VALOR) VALUES (10, 1, 5.5)");
    // Client 2 gets no order, to show what a detail without rows prints.
    exec("INSERT INTO PEDIDO (NUMERO, CODIGO, VALOR) VALUES (11, 1, 4.5)");
    exec("INSERT INTO PEDIDO (NUMERO, CODIGO, VALOR) VALUES (30, 3, 7)");
    TQuery* clients = query("SELECT CODIGO, NOME, LIMITE, CADASTRO FROM CLIENTE ORDER BY CODIGO");
    TQuery* orders = query("SELECT NUMERO, VALOR FROM PEDIDO WHERE CODIGO = :c ORDER BY NUMERO");
    clients->Open();
    // Set on the dataset's field and not in the report: an element without a format of its own
    // shows this one, while "LimiteInteiro" overrides it.
    clients->FieldByName("LIMITE")->setDisplayFormat("##,###,##0.00");
    clients->Next();  // the report starts from the first row wherever the cursor is

    DataSetPipeline master(*clients), detail(*orders);
    EXPECT_EQ(master.recordCount(), 3);
    Document doc;
    doc.setPipeline(&master);
    Band& d = doc.detail();
    d.height = 6;
    d.addField("Nome", {0, 0, 40, 5}, "NOME");
    d.addField("Limite", {40, 0, 30, 5}, "LIMITE");
    d.addField("Cadastro", {70, 0, 30, 5}, "CADASTRO");
    d.addField("LimiteInteiro", {100, 0, 30, 5}, "LIMITE", "#,0");
    Element& sub = d.addSubReport("Pedidos", {10, 6, 100, 0});
    Section& s = sub.subReport();
    s.pipeline = &detail;
    // Runs for each client before its orders are read, with the clients' cursor on that row. The
    // query is closed and opened again so that it runs with the new parameter.
    s.beforeOpen = [&] {
        orders->Close();
        orders->ParamByName("c")->setValue(clients->FieldByName("CODIGO")->Value());
        orders->Open();
    };
    s.detail.height = 5;
    s.detail.addField("Numero", {0, 0, 20, 5}, "NUMERO");
    Variable& sum = s.addVariable("Soma", Variable::Kind::Sum, "VALOR");
    s.summary.height = 5;
    s.summary.addVariable("SomaPedidos", {20, 0, 20, 5}, sum, "#,0.00");

    const Layout out = doc.layOut();
    EXPECT_EQ(textsOf(out, "Nome"), (QStringList{"Cliente 1", "Cliente 2", "Cliente 3"}));
    EXPECT_EQ(textsOf(out, "Limite"), (QStringList{"100,50", "201,00", "301,50"}));
    // 100,50 becomes 101, so a half is rounded up here and not to the even neighbour.
    EXPECT_EQ(textsOf(out, "LimiteInteiro"), (QStringList{"101", "201", "302"}));
    EXPECT_EQ(textsOf(out, "Cadastro"), (QStringList{"01/01/2024", "02/01/2024", "03/01/2024"}));
    EXPECT_EQ(textsOf(out, "Numero"), (QStringList{"10", "11", "30"}));
    // The sum starts again for each client: 5.5 + 4.5 = 10, then 0, then 7 and not 17. The summary
    // is printed even without orders.
    EXPECT_EQ(textsOf(out, "SomaPedidos"), (QStringList{"10,00", "0,00", "7,00"}));

    // A closed query prints no rows; an unknown field is the dataset's error.
    clients->Close();
    // Laying out does not open the query by itself.
    EXPECT_TRUE(textsOf(doc.layOut(), "Nome").isEmpty());
    // Opened again so that there are rows for which the unknown field is asked.
    clients->Open();
    d.addField("Errado", {0, 0, 10, 5}, "NAO_EXISTE");
    EXPECT_THROW(doc.layOut(), EDatabaseError);
}
