// Own connections: the parameters they copy and their transactions.
#include "tests/framework/routines/hostdb_fixture.h"

#include "framework/routines/own_connections.h"

#include "data/data.h"

namespace {

// Opens a second TDatabase from the login parameters of the fixture's connection and runs
// transactions on it. Results are counted through the fixture's own connection, so a row is found
// only once it has been committed.
class RoutinesOwnConnections : public routines_test::HostDbTest {};

TEST_F(RoutinesOwnConnections, CopiesTheLoginParameters) {
    hostdb::createUser(*session, "OPERADOR", "s3nha");
    database->Params() = QStringList{"SERVER NAME=" + dir.file("karvo.db"), "USER NAME=OPERADOR", "PASSWORD=s3nha",
                                     "DEFAULT COMPANY=2", "LANGUAGE=1"};
    TDatabase propria;
    propria.setDatabaseName("Webhook");
    CopiaParametrosConexao(*database, propria);
    EXPECT_EQ(propria.Params().toList(),
              QStringList({"SERVER NAME=" + dir.file("karvo.db"), "USER NAME=OPERADOR", "PASSWORD=s3nha"}));
    TDatabase comEmpresa;
    comEmpresa.setDatabaseName("Checkout");
    // The flag adds DEFAULT COMPANY to the three login entries, which makes four; LANGUAGE is left
    // out either way.
    CopiaParametrosConexao(*database, comEmpresa, true);
    EXPECT_EQ(comEmpresa.Params().Values("DEFAULT COMPANY"), "2");
    EXPECT_EQ(comEmpresa.Params().Count(), 4);

    propria.Open();
    EXPECT_EQ(propria.Handle()->user(), "OPERADOR");

    // Outside a transaction the level reads as unspecified; the one requested shows once the
    // transaction has started.
    EXPECT_EQ(IsolamentoTransacao(propria), niNaoEspecificado);
    IniciaTransacao(propria, {niSerializavel});
    EXPECT_TRUE(propria.InTransaction());
    EXPECT_EQ(IsolamentoTransacao(propria), niSerializavel);
    propria.Handle()->execute("INSERT INTO KARVO.PARAMETERS (NAME) VALUES ('desfeito')");
    DesfazTransacao(propria);
    EXPECT_FALSE(propria.InTransaction());
    // An empty option set is accepted and starts a transaction without naming an isolation level.
    IniciaTransacao(propria, {});
    propria.Handle()->execute("INSERT INTO KARVO.PARAMETERS (NAME) VALUES ('confirmado')");
    ConfirmaTransacao(propria);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.PARAMETERS WHERE NAME = 'confirmado'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.PARAMETERS WHERE NAME = 'desfeito'").toInt(), 0);
    propria.Close();
}

}  // namespace
