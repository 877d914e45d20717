// The stored routines of the framework: company per session, rights per user
// and screen, allowed companies, error messages, NLS settings and the
// accounting inconsistencies.
#include "tests/hostdb/karvo_schema_fixture.h"

#include <QDateTime>

using karvo_test::oraError;

namespace {

// The helpers wrap the SQL through which screens reach the routines. They are static and take the
// session as an argument, because the tests compare several sessions side by side.
class Packages : public karvo_test::KarvoSchemaTest {
protected:
    static QVariant empresa(hostdb::Session& s) {
        return s.scalar("select KARVO.PKG_KARVO.Get_Empresa EMPRESA from dual");
    }
    // Takes a QVariant so that tests can bind a floating-point number, a text or NULL through the
    // same block.
    static void setEmpresa(hostdb::Session& s, const QVariant& v) {
        s.execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:empresa); END;", {{"empresa", v}});
    }
    // The three rights as the list screens read them.
    static std::vector<int> rights(hostdb::Session& s) {
        // NVL turns a missing right into 0, so a result of 0 means "not forbidden" whether or not
        // a row exists. The order is insert, update, delete.
        auto st = s.prepare(
            "SELECT NVL(karvo.pkg_karvo.get_NO_INSERT,0) NO_INSERT, "
            "NVL(karvo.pkg_karvo.get_NO_UPDATE,0) NO_UPDATE, "
            "NVL(karvo.pkg_karvo.get_NO_DELETE,0) NO_DELETE from DUAL");
        st->execute();
        EXPECT_TRUE(st->next());
        return {st->value(0).toInt(), st->value(1).toInt(), st->value(2).toInt()};
    }
    static void setPrograma(hostdb::Session& s, const QVariant& v) {
        s.execute("BEGIN KARVO.PKG_KARVO.SET_PROGRAMA(:programa); END;", {{"programa", v}});
    }
    static QVariant mensagem(hostdb::Session& s, const char* function, const QVariant& text) {
        // The function's name is put into the SQL because an identifier cannot be bound; the
        // message itself is bound, so quotes and line breaks in it need no escaping.
        return s.scalar(QStringLiteral("select karvo.pkg_erro.%1(:1) mensagem from dual").arg(QLatin1String(function)),
                        {{"1", text}});
    }
};

TEST_F(Packages, CompanyBelongsToTheSession) {
    auto a = open(true);
    // A second session on the same database, to show that the company is not shared through it.
    auto b = a->openSibling();
    EXPECT_TRUE(empresa(*a).isNull());

    setEmpresa(*a, 2.0);  // the data module binds a floating-point number
    // The value went in as 2.0 and must come back as an integer, not as the type that was bound.
    const QVariant e = empresa(*a);
    EXPECT_EQ(e.typeId(), QMetaType::LongLong);
    EXPECT_EQ(e.toLongLong(), 2);
    EXPECT_TRUE(empresa(*b).isNull());
    EXPECT_EQ(a->scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA")
                  .toString(),
              a->scalar("SELECT RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2").toString());

    // Text that reads as a number is accepted too.
    setEmpresa(*b, QString("1"));
    EXPECT_EQ(empresa(*b).toLongLong(), 1);
    EXPECT_EQ(empresa(*a).toLongLong(), 2);

    // NULL clears the company. The failed call after it raises ORA-06502 and must leave the
    // cleared value as it was.
    setEmpresa(*a, QVariant());
    EXPECT_TRUE(empresa(*a).isNull());
    EXPECT_EQ(oraError([&] { setEmpresa(*a, QString("dois")); }).code(), 6502);
    EXPECT_TRUE(empresa(*a).isNull());
}

// The blocks the data module runs after its own login.
TEST_F(Packages, AfterConnectBlocksSetNlsAndCompany) {
    auto s = open();
    // Fills the session's state, on which the conversions without an explicit format below depend:
    // TO_DATE('05/03/2024') is read day first, as 5 March.
    s->execute("BEGIN KARVO.SET_NLS_PARAMETERS; END;");
    EXPECT_EQ(s->state().nlsDateFormat, "DD/MM/YYYY");
    EXPECT_EQ(s->state().nlsNumericChars, ",.");
    EXPECT_EQ(s->scalar("SELECT TO_CHAR(1234.5, 'FM999G990D00') FROM DUAL").toString(), "1.234,50");
    EXPECT_EQ(s->scalar("SELECT TO_CHAR(TO_DATE('05/03/2024'), 'YYYY-MM-DD') FROM DUAL").toString(), "2024-03-05");
    setEmpresa(*s, 1.0);
    EXPECT_EQ(empresa(*s).toLongLong(), 1);
}

TEST_F(Packages, RightsPerUserAndScreen) {
    auto owner = open();
    // A flag of 1 takes the right away; 0 leaves it.
    owner->execute(
        "INSERT INTO KARVO.PERMISSAO_TELA (USERNAME, PROGRAMA, NO_INSERT, NO_UPDATE, NO_DELETE) "
        "VALUES ('ANA', 'F_FATURAMENTOENTRADA', 1, 0, 1)");
    // Leaves two flags out, and they must read as 0.
    owner->execute(
        "INSERT INTO KARVO.PERMISSAO_TELA (USERNAME, PROGRAMA, NO_UPDATE) "
        "VALUES ('ANA', 'F_NOTA_FATURADA', 1)");
    // Both users work on the owner's database, so they see the rows inserted above.
    auto ana = openAs(*owner, "ANA");
    auto bia = openAs(*owner, "BIA");

    const std::vector<int> none{0, 0, 0};
    EXPECT_EQ(rights(*ana), none);  // no current screen

    // Spaces around the name and its letter case do not matter: this finds the row
    // 'F_FATURAMENTOENTRADA'.
    setPrograma(*ana, QString(" F_FaturamentoEntrada "));
    EXPECT_EQ(rights(*ana), (std::vector<int>{1, 0, 1}));
    // Changing the screen replaces the rights instead of adding to them: 1, 0, 1 becomes 0, 1, 0.
    setPrograma(*ana, QString("F_Nota_Faturada"));
    EXPECT_EQ(rights(*ana), (std::vector<int>{0, 1, 0}));
    setPrograma(*ana, QString("F_OrdemCompra"));  // no row: no restriction
    EXPECT_EQ(rights(*ana), none);
    setPrograma(*ana, QVariant());
    EXPECT_EQ(rights(*ana), none);

    // Rows of one user do not bind another, nor the schema owner.
    setPrograma(*bia, QString("F_FaturamentoEntrada"));
    EXPECT_EQ(rights(*bia), none);
    setPrograma(*owner, QString("F_FaturamentoEntrada"));
    EXPECT_EQ(rights(*owner), none);

    // The acting user that cancellation blocks record before their call.
    ana->execute("BEGIN KARVO.PKG_KARVO.SET_USUARIO(USER); END;");
    // Looks into the session's variables directly, where the key is the package's name and the
    // variable's name joined by a dot.
    EXPECT_EQ(ana->state().vars.at("PKG_KARVO.USUARIO").toString(), "ANA");
}

TEST_F(Packages, CompaniesAllowedToTheUser) {
    // The data opened with true includes the companies that the lists below expect.
    auto owner = open(true);
    owner->execute("INSERT INTO KARVO.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('ANA', 2)");
    owner->execute(
        "INSERT INTO KARVO.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('ANA', 77)");  // no such company
    auto ana = openAs(*owner, "ANA");
    auto bia = openAs(*owner, "BIA");

    // Filters the companies through the view, as a screen would. The fixed order lets the lists be
    // compared directly.
    const auto allowed = [](hostdb::Session& s) {
        auto st = s.prepare(
            "SELECT CODIGO_EMPRESA FROM KARVO_FIS.EMPRESA "
            "WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KARVO.EMPRESAS_PERMITIDAS) "
            "ORDER BY 1");
        st->execute();
        QList<int> codes;
        while (st->next()) codes << st->value(0).toInt();
        return codes;
    };
    // The owner has no rows in USUARIO_EMPRESA and still gets every company.
    EXPECT_EQ(allowed(*owner), (QList<int>{1, 2, 3, 1741, 1841, 1842, 1860, 1960, 2001, 2020, 2060, 2061, 2080}));
    EXPECT_EQ(allowed(*ana), (QList<int>{2}));
    // Without a row a user gets no company at all. This is the reverse of the screen rights, where
    // a missing row means no restriction.
    EXPECT_TRUE(allowed(*bia).isEmpty());

    const char* permissao = "SELECT KARVO.PERMISSAO_EMPRESA(:e) FROM DUAL";
    EXPECT_EQ(ana->scalar(permissao, {{"e", 2}}).toInt(), 1);
    EXPECT_EQ(ana->scalar(permissao, {{"e", 1}}).toInt(), 0);
    // A grant alone is not enough: 77 is assigned to ANA but is not an existing company, so the
    // answer is 0. The owner gets 0 for it too.
    EXPECT_EQ(ana->scalar(permissao, {{"e", 77}}).toInt(), 0);
    // An unset company answers 0, not NULL.
    EXPECT_EQ(ana->scalar(permissao, {{"e", QVariant()}}).toInt(), 0);
    EXPECT_EQ(owner->scalar(permissao, {{"e", 1.0}}).toInt(), 1);
    EXPECT_EQ(owner->scalar(permissao, {{"e", 77}}).toInt(), 0);
}

TEST_F(Packages, ErrorTextsBecomeUserMessages) {
    auto s = open();
    // One key carries the schema and the next, CK_PESO, is the bare constraint name; the lookup
    // must find both.
    s->execute(
        "INSERT INTO KARVO.MENSAGEM_ERRO (CHAVE, MENSAGEM) VALUES ('KARVO_PEC.UK_LOTE_ABATE', 'Lote já existe.')");
    s->execute("INSERT INTO KARVO.MENSAGEM_ERRO (CHAVE, MENSAGEM) VALUES ('CK_PESO', 'Peso inválido.')");
    // Reads the stored message instead of repeating it, so its wording can change without breaking
    // the test. The check that it is not empty keeps the comparison meaningful.
    const QString duplicate =
        s->scalar("SELECT MENSAGEM FROM KARVO.MENSAGEM_ERRO WHERE CHAVE = 'ORA-00001'").toString();
    ASSERT_FALSE(duplicate.isEmpty());

    struct Case {
        const char* text;
        QVariant expected;
    };
    // The cases show the order of choice: a constraint's own message, then the one for the error
    // code, then the text itself. Errors from ORA-20000 upwards carry their own text, which ends
    // where the ORA-06512 call stack begins, on a new line or on the same one.
    const Case cases[] = {
        {"ORA-00001: unique constraint (KARVO_FIS.PK_EMPRESA) violated", duplicate},
        {"General SQL error.\nORA-00001: unique constraint (KARVO_PEC.UK_LOTE_ABATE) violated", "Lote já existe."},
        {"ORA-02290: check constraint (KARVO_PEC.CK_PESO) violated", "Peso inválido."},
        {"ORA-20001: Ordem de compra já encerrada!\nORA-06512: at \"KARVO_PEC.PKG_ACERTO\", line 12",
         "Ordem de compra já encerrada!"},
        {"ORA-20100: Saldo insuficiente ORA-06512: at line 1", "Saldo insuficiente"},
        {"ORA-20001: ", "ORA-20001: "},  // no own text, no message: the text itself
        {"ORA-01476: divisor is equal to zero", "ORA-01476: divisor is equal to zero"},
        {"Sequence KARVO_PEC.SQ_X não existe!", "Sequence KARVO_PEC.SQ_X não existe!"},
        {"", QVariant()},
    };
    // Both functions must give the same answers; the second name is written in capitals.
    for (const char* function : {"mensagem_erro", "MENSAGEM_PKG"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(function) + ": " + c.text);
            const QVariant got = mensagem(*s, function, QString::fromUtf8(c.text));
            // NULL is checked apart because a null QVariant also converts to an empty string, and
            // the comparison below could not tell the two.
            if (c.expected.isNull())
                EXPECT_TRUE(got.isNull()) << got.toString().toStdString();
            else
                EXPECT_EQ(got.toString(), c.expected.toString());
        }
    }
    EXPECT_TRUE(mensagem(*s, "mensagem_erro", QVariant()).isNull());
}

// The texts that the database itself raises are recognised.
TEST_F(Packages, MessagesForRaisedErrors) {
    auto s = open();
    s->execute("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Um')");
    // Runs a statement that must fail and passes the error's real text on, which ties the wording
    // raised by the database to the wording the lookup expects.
    const auto messageFor = [&](const char* sql) {
        const hostdb::Error e = oraError([&] { s->execute(sql); });
        return mensagem(*s, "mensagem_erro", e.message()).toString();
    };
    const auto stored = [&](const char* key) {
        return s->scalar("SELECT MENSAGEM FROM KARVO.MENSAGEM_ERRO WHERE CHAVE = :k", {{"k", key}}).toString();
    };
    EXPECT_EQ(messageFor("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Outra')"),
              stored("ORA-00001"));
    // A missing column is named.
    QString obrigatorio = stored("ORA-01400");
    // Removes the closing full stop so that the column can go before it: "Text." becomes "Text:
    // KARVO_FIS.EMPRESA.RAZAO_SOCIAL."
    obrigatorio.chop(1);
    EXPECT_EQ(messageFor("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (3)"),
              obrigatorio + ": KARVO_FIS.EMPRESA.RAZAO_SOCIAL.");
    // Notification 9 does not exist yet, so the missing parent is reported. Once parent and child
    // are in place, deleting the parent raises the opposite error.
    EXPECT_EQ(messageFor("INSERT INTO KARVO.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO) VALUES (1, 9)"),
              stored("ORA-02291"));
    s->execute("INSERT INTO KARVO.NOTIFICACAO (ID_NOTIFICACAO) VALUES (9)");
    s->execute("INSERT INTO KARVO.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO) VALUES (1, 9)");
    EXPECT_EQ(messageFor("DELETE KARVO.NOTIFICACAO WHERE ID_NOTIFICACAO = 9"), stored("ORA-02292"));

    // A constraint's own message wins over the code's.
    s->execute(
        "INSERT INTO KARVO.MENSAGEM_ERRO (CHAVE, MENSAGEM) VALUES ('KARVO_FIS.PK_EMPRESA', 'Empresa já cadastrada.')");
    // The same duplicate as at the start of the test, which then gave the general message for
    // ORA-00001.
    EXPECT_EQ(messageFor("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Outra')"),
              "Empresa já cadastrada.");
}

// Inconsistencies registered before a failure survive its rollback until the
// error handler writes them for the list and clears them.
TEST_F(Packages, AccountingInconsistencies) {
    auto s = open();
    auto other = s->openSibling();
    const QDateTime day(QDate(2024, 6, 3), QTime(0, 0));
    const char* registra =
        "BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA"
        "(:e, :d, :c, :es, :doc, :desc); END;";
    // The entries are registered inside a transaction that is then rolled back, as when a posting
    // fails halfway. They have to be kept outside the tables to outlast it.
    s->begin();
    s->execute(registra,
               {{"e", 1}, {"d", day}, {"c", "NE-10"}, {"es", "NFE"}, {"doc", "10"}, {"desc", "Conta sem centro"}});
    // Registered second but dated a day earlier, so the query's order by date must put NE-9 before
    // NE-10.
    s->execute(registra,
               {{"e", 1}, {"d", day.addDays(-1)}, {"c", "NE-9"}, {"es", "NFE"}, {"doc", "9"}, {"desc", "Sem rateio"}});
    s->rollback();

    s->execute("BEGIN  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    auto q = s->prepare(
        "select i.*, substr(i.descricao_erro, 1, 250) descricao "
        "from karvo_fis.inconsistencia_contabilizacao i order by data, especie");
    q->execute();
    QStringList keys;
    while (q->next()) keys << q->value(2).toString();
    EXPECT_EQ(keys, QStringList({"NE-9", "NE-10"}));
    // What one session writes for its list does not appear in another.
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO").toInt(), 0);

    // Written once: a second run adds nothing.
    s->execute("BEGIN  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    // Still two rows: writing also empties the registered entries, or there would be four.
    EXPECT_EQ(s->scalar("SELECT COUNT(*) FROM KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO").toInt(), 2);

    s->execute(registra, {{"e", 2}, {"d", day}, {"c", "NE-11"}, {"es", "NFE"}, {"doc", "11"}, {"desc", "x"}});
    // Drops NE-11 before it is written. The table is emptied as well, so a row found after the
    // next write could only come from an entry that was not cleared.
    s->execute("BEGIN  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;END;");
    s->execute("DELETE KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO");
    s->execute("BEGIN  KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(s->scalar("SELECT COUNT(*) FROM KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO").toInt(), 0);
}

}  // namespace
