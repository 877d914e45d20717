// Selection lists, optional SQL blocks of a query and the audit trail.
#include "tests/framework/routines/hostdb_fixture.h"

#include "framework/routines/audit_log.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/text_sql.h"

#include "data/data.h"

namespace {

using routines_test::HostDbTest;

// Checks the routines that store selection values in KARVO.CLAUSULA_IN, switch marked blocks of a
// query's SQL on and off, and write the audit trail. The list tests insert values under a numeric
// key and read them back by column. The audit tests combine the logged-in user, a configuration
// row and the global LogAuditoriaLigado, then count the rows in KARVO.LOG_KARVO.
class RoutinesLists : public HostDbTest {};

TEST_F(RoutinesLists, ValuesGoToTheColumnOfTheirType) {
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 42);
    // fromValue keeps the narrow type; a plain short or uchar argument would reach QVariant as an
    // int.
    InsereClausulaIn(1, QVariant::fromValue<short>(7));
    InsereClausulaIn(1, QVariant::fromValue<uchar>(200));
    InsereClausulaIn(1, 2.5f);
    InsereClausulaIn(1, 1234.56);
    InsereClausulaIn(1, QDate(2024, 5, 10));
    InsereClausulaIn(1, QDateTime(QDate(2024, 5, 11), QTime(0, 0)));
    InsereClausulaIn(1, QString("Fazenda Ç"));
    // A row under another key shows later that clearing key 1 leaves the rest alone.
    InsereClausulaIn(2, 99);

    EXPECT_EQ(scalar("SELECT SUM(NUMERO) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1").toDouble(),
              42 + 7 + 200 + 2.5 + 1234.56);
    // Of the eight rows under key 1, the two dates and the text leave NUMERO null, which makes
    // five.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO IS NOT NULL").toInt(), 5);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1 "
                     "AND DATA IN (TO_DATE('10/05/2024','DD/MM/YYYY'), TO_DATE('11/05/2024','DD/MM/YYYY'))")
                  .toInt(),
              2);
    EXPECT_EQ(scalar("SELECT CARACTER FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1 AND CARACTER IS NOT NULL"),
              QVariant("Fazenda Ç"));

    // Acceptance goes by the type and not the value: 1 passes as an int but is refused as a
    // qlonglong or, like 3, as an unsigned number. Both kinds of empty variant are refused too.
    const QVariant recusados[] = {QVariant(qlonglong(1)),       QVariant(true),    QVariant(),
                                  QVariant::fromValue(nullptr), QVariant(uint(3)), QVariant(QByteArray("x"))};
    for (const QVariant& v : recusados) {
        try {
            InsereClausulaIn(1, v);
            ADD_FAILURE() << v.typeName();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    // Eight rows under key 1 and one under key 2: no refused value left a row behind.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN").toInt(), 9);

    LimpaClausulaIn(1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN").toInt(), 1);
}

TEST_F(RoutinesLists, QueryTextRoutines) {
    TQuery q;
    q.setDatabaseName("Data_Base");
    // The (R) markers open a comment on the third line and close it on the fifth, so the condition
    // between them is inactive and its parameter is not counted.
    q.SQL() = QStringList{"SELECT COUNT(*) N FROM KARVO_VEN.ENTIDADE",
                          "WHERE 1 = 1",
                          "/*ATIVAS(R)",
                          "  AND ATIVA = ::ativa",
                          "ATIVAS(R)*/",
                          "/*TIPO*/"};
    EXPECT_EQ(q.ParamCount(), 0);
    // Switching on closes each marker on its own line, as (I) and (F), which brings the condition
    // between them to life along with its parameter.
    AtivaTrechosSQL(q, {"ATIVAS"}, true);
    EXPECT_EQ(q.SQL()[2], "/*ATIVAS(I)*/");
    EXPECT_EQ(q.SQL()[4], "/*ATIVAS(F)*/");
    ASSERT_EQ(q.ParamCount(), 1);
    SubstituiTextoSQL(q, "/*TIPO*/", "AND TIPO_ENTIDADE = 'J'");
    EXPECT_EQ(q.SQL()[5], "AND TIPO_ENTIDADE = 'J'");
    q.ParamByName("ativa")->setAsInteger(1);
    q.Open();
    // The table is empty, so 0 is expected; the point is that the edited text runs with its
    // parameter bound.
    EXPECT_EQ(q.Fields(0)->AsInteger(), 0);
    q.Close();
    // Switching off hides the condition again without changing its text, and the query then opens
    // with no parameter value.
    AtivaTrechosSQL(q, {"ATIVAS"}, false);
    EXPECT_EQ(q.SQL()[3], "  AND ATIVA = ::ativa");
    EXPECT_EQ(q.ParamCount(), 0);
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsInteger(), 0);
}

// LogAuditoriaLigado is global and outlives a test, so it is cleared both before and after each
// one. OPERADOR must exist before a test can log in as that user.
class RoutinesAudit : public HostDbTest {
protected:
    void SetUp() override {
        HostDbTest::SetUp();
        hostdb::createUser(*session, "OPERADOR", "s3nha");
        LogAuditoriaLigado = false;
    }
    void TearDown() override {
        LogAuditoriaLigado = false;
        HostDbTest::TearDown();
    }
    int linhas() { return scalar("SELECT COUNT(*) FROM KARVO.LOG_KARVO").toInt(); }
};

TEST_F(RoutinesAudit, WritesOnlyWhenConfiguredUserAndSwitchAllow) {
    LogAuditoriaLigado = true;
    session->login("OPERADOR", "s3nha");
    // The switch is on and the user is not the schema owner, but without a configuration row
    // nothing is written.
    RegistraLogAuditoria("sem configuração", "insert", "F_Teste");
    exec("INSERT INTO KARVO.CONFIG_KARVO (ATIVA_LOG_AUDITORIA) VALUES (1)");
    RegistraLogAuditoria("desligado na configuração", "insert", "F_Teste");
    EXPECT_EQ(linhas(), 0);

    // The column reads the other way round from its name: 0 lets the audit write and 1 keeps it
    // off.
    exec("UPDATE KARVO.CONFIG_KARVO SET ATIVA_LOG_AUDITORIA = 0");
    LogAuditoriaLigado = false;
    RegistraLogAuditoria("sem tela de lista", "insert", "F_Teste");
    EXPECT_EQ(linhas(), 0);

    LogAuditoriaLigado = true;
    RegistraLogAuditoria("Nota 15 - 10/05/2024", "update", "F_Nota_Faturada");
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(scalar("SELECT USUARIO || '|' || FORM || '|' || ACTION || '|' || OBSERVACAO FROM KARVO.LOG_KARVO"),
              QVariant("OPERADOR|F_Nota_Faturada|update|Nota 15 - 10/05/2024"));
    // Date differences count in days, so 1/1440 allows one minute.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.LOG_KARVO WHERE ABS(DATA - SYSDATE) < 1/1440").toInt(), 1);
    EXPECT_TRUE(PermiteImprimir("F_Nota_Faturada"));
}

// There is no login here, so the session keeps its initial user while the switch and the
// configuration both allow writing.
TEST_F(RoutinesAudit, SchemaOwnerIsNeverAudited) {
    exec("INSERT INTO KARVO.CONFIG_KARVO (ATIVA_LOG_AUDITORIA) VALUES (0)");
    LogAuditoriaLigado = true;
    RegistraLogAuditoria("dono do esquema", "delete", "F_Teste");
    EXPECT_EQ(linhas(), 0);
}

TEST_F(RoutinesAudit, CallersTransactionStaysItsOwn) {
    exec("INSERT INTO KARVO.CONFIG_KARVO (ATIVA_LOG_AUDITORIA) VALUES (0)");
    LogAuditoriaLigado = true;
    session->login("OPERADOR", "s3nha");

    // The audit row must survive the caller's rollback while the pending entity must not, so the
    // audit may neither join nor end this transaction.
    database->StartTransaction();
    exec("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (1, 1, 'Pendente')");
    RegistraLogAuditoria("inclusão pendente", "insert", "F_Entidade");
    EXPECT_TRUE(database->InTransaction());
    database->Rollback();

    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_VEN.ENTIDADE").toInt(), 0);  // not committed by the audit
    EXPECT_EQ(linhas(), 1);
}

TEST_F(RoutinesAudit, AFailingInsertIsSwallowed) {
    exec("INSERT INTO KARVO.CONFIG_KARVO (ATIVA_LOG_AUDITORIA) VALUES (0)");
    LogAuditoriaLigado = true;
    session->login("OPERADOR", "s3nha");
    // Without the table only the insert fails; the configuration look-up before it still works.
    exec("DROP TABLE KARVO.LOG_KARVO");
    EXPECT_NO_THROW(RegistraLogAuditoria("sem tabela", "update", "F_Teste"));
    // failures of the configuration look-up are not the insert's: they propagate
    session->failStatement(1, hostdb::Error(3113, "end-of-file on communication channel"));
    EXPECT_THROW(RegistraLogAuditoria("x", "update", "F_Teste"), hostdb::Error);
}

}  // namespace
