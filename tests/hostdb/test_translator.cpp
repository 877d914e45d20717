// Oracle SQL -> SQLite text, statement kinds, blocks and script splitting.
#include "dialect.h"
#include "hostdb/routines.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Feeds Oracle statements to translate() and compares what comes back: the exact SQLite text, the
// statement kind and the fields filled for that kind, or the Error thrown. Only text and fields
// are checked, so no test here opens a database. Calls to KARVO routines resolve against the set
// registered by kRoutines, which must be in place before the first test runs. PrintTo sits in Qt's
// namespace because GoogleTest finds it by argument-dependent lookup, and prints a QString
// readably when a comparison fails.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace hostdb;
using namespace hostdb::dialect;

namespace {

// The bool exists for its initializer, which registers the routines during static initialization,
// ahead of every test body. The fields are the name, whether it is a function usable in an
// expression, the least and the greatest argument count, the argument modes and the handler. The
// handlers return dummy values, as the expected texts hold a karvo_call and not its result.
const bool kRoutines = [] {
    registerRoutine({"KARVO.PKG_TEST.GET_EMPRESA", true, 0, 0, {}, [](CallContext&) { return QVariant(1); }});
    registerRoutine({"KARVO.PKG_TEST.SOMA", true, 2, 2, {}, [](CallContext&) { return QVariant(); }});
    registerRoutine({"KARVO.PKG_TEST.SET_EMPRESA", false, 1, 1, {}, [](CallContext&) { return QVariant(); }});
    registerRoutine({"KARVO.SET_NLS_PARAMETERS", false, 0, 0, {}, [](CallContext&) { return QVariant(); }});
    // The only routine here with a range of counts (2 to 3) and with modes: its second argument is
    // Out and its third InOut. The block tests rely on both.
    registerRoutine(
        {"KARVO.PKG_TEST.GERA", false, 2, 3, {ParamMode::In, ParamMode::Out, ParamMode::InOut}, [](CallContext&) {
             return QVariant();
         }});
    return true;
}();

struct Case {
    const char* oracle;
    const char* sqlite;
};

// EXPECT_EQ lets the loop go on, so one run reports every wrong case, and the trace names the
// Oracle text it came from. An Error from translate() is not caught here and ends the whole test.
// The texts are read as UTF-8 because some identifiers carry accents.
void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oracle);
        EXPECT_EQ(translate(QString::fromUtf8(c.oracle))->sql.toStdString(), std::string(c.sqlite));
    }
}

// Gives 0 when the text is accepted, which no caller expects, so a statement wrongly let through
// fails the comparison. Exceptions other than Error pass on to the test.
int errorCode(const char* sql) {
    try {
        translate(QString::fromUtf8(sql));
    } catch (const Error& e) {
        return e.code();
    }
    return 0;
}

// Gives a null QString when the text is accepted, so a check that the message contains something
// then fails.
QString errorText(const char* sql) {
    try {
        translate(QString::fromUtf8(sql));
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

}  // namespace

// A table with a schema becomes one quoted name, aliased to its bare name so that columns
// qualified by it still resolve. Parameters are numbered by first appearance, ignoring case: :Lote
// and :LOTE are both ?1. An empty string becomes NULL, since Oracle treats the two alike. Text
// inside quotes is left as it stands, even where it looks like a table, a parameter or a comment.
// UPDATE drops the alias from the column being set, as SQLite takes no qualified name there.
TEST(Translator, NamesParametersAndLiterals) {
    expectCases({
        {"select nome from karvo.empresa where codigo = :codigo",
         "SELECT NOME FROM \"KARVO.EMPRESA\" EMPRESA WHERE CODIGO = ?1"},
        {"SELECT e.nome FROM KARVO_PEC.ANIMAL e WHERE e.lote = :Lote AND e.tipo = :LOTE",
         "SELECT E.NOME FROM \"KARVO_PEC.ANIMAL\" E WHERE E.LOTE = ?1 AND E.TIPO = ?1"},
        // Columns qualified by the bare or the full table name.
        {"SELECT KARVO.EMPRESA.NOME, empresa.codigo FROM KARVO.EMPRESA, karvo_fin.titulo t",
         "SELECT EMPRESA.NOME, EMPRESA.CODIGO FROM \"KARVO.EMPRESA\" EMPRESA, \"KARVO_FIN.TITULO\" T"},
        {"select a.x from karvo.a join karvo.b on a.k = b.k",
         "SELECT A.X FROM \"KARVO.A\" A JOIN \"KARVO.B\" B ON A.K = B.K"},
        {"select 1 from sys.dual", "SELECT 1 FROM DUAL"},
        {"select sysdate, user, uid from dual", "SELECT karvo_sysdate(), karvo_user(), karvo_uid() FROM DUAL"},
        {"SELECT :1, :2, :1 FROM DUAL", "SELECT ?1, ?2, ?1 FROM DUAL"},
        {"select \"Nome Livre\", x \"Alias\" from t", "SELECT \"Nome Livre\", X \"Alias\" FROM T"},
        {"UPDATE t SET a = '' WHERE b = 'KARVO.X || :y -- z'", "UPDATE T SET A = NULL WHERE B = 'KARVO.X || :y -- z'"},
        {"select 'it''s' from dual", "SELECT 'it''s' FROM DUAL"},
        {"select a /* karvo.t :p || x */ from t -- :q karvo.u\nwhere b = 1", "SELECT A FROM T WHERE B = 1"},
        {"select * from t where d = DATE '2026-01-31'", "SELECT * FROM T WHERE D = '2026-01-31 00:00:00'"},
        {"select a.* , b.x from karvo.t a, u b", "SELECT A.* , B.X FROM \"KARVO.T\" A, U B"},
        {"SELECT karvo.seq_lote.nextval, seq_x.CURRVAL FROM dual",
         "SELECT karvo_nextval('KARVO.SEQ_LOTE'), karvo_currval('SEQ_X') FROM DUAL"},
        {"select a from t minus select a from u", "SELECT A FROM T EXCEPT SELECT A FROM U"},
        {"delete karvo.t where a = 1", "DELETE FROM \"KARVO.T\" AS T WHERE A = 1"},
        {"delete from karvo.t x where x.a = 1", "DELETE FROM \"KARVO.T\" AS X WHERE X.A = 1"},
        {"update karvo.t x set x.a = 1, b = x.c where x.d = 2",
         "UPDATE \"KARVO.T\" AS X SET A = 1, B = X.C WHERE X.D = 2"},
        {"insert into karvo.t (a, b) values (:a, sysdate);",
         "INSERT INTO \"KARVO.T\" (A, B) VALUES (?1, karvo_sysdate())"},
        {"insert into karvo.t (a) select x from karvo.u", "INSERT INTO \"KARVO.T\" (A) SELECT X FROM \"KARVO.U\" U"},
        {"select ação from t", "SELECT AÇÃO FROM T"},
    });
}

// A run of operators of one precedence becomes a single call. If all are the same it uses that
// operator's function; if mixed, ora_chain gets the operators as a string and then the operands: a
// + b * c - d gives '+-' with A, ora_mul(B, C) and D. A double minus keeps its space, because "--"
// would begin a comment in SQLite.
TEST(Translator, Operators) {
    expectCases({
        {"select a + b from t", "SELECT ora_add(A, B) FROM T"},
        {"select a + b * c - d from t", "SELECT ora_chain('+-', A, ora_mul(B, C), D) FROM T"},
        {"select a || ' - ' || b nome from t", "SELECT ora_concat(A, ' - ', B) NOME FROM T"},
        {"select a * b / c * d + e + f from t", "SELECT ora_add(ora_chain('*/*', A, B, C, D), E, F) FROM T"},
        {"select -a * 2, - -1, a - -1 from t", "SELECT ora_mul(-A, 2), - -1, ora_sub(A, -1) FROM T"},
        {"select a / 2 from t", "SELECT ora_div(A, 2) FROM T"},
        {"select (a + b) * c from t", "SELECT ora_mul((ora_add(A, B)), C) FROM T"},
        {"select nvl(a, 0) + 1 from t", "SELECT ora_add(NVL(A, 0), 1) FROM T"},
        {"select case when a > 1 then b + 1 else c end || 'x' from t",
         "SELECT ora_concat(CASE WHEN A > 1 THEN ora_add(B, 1) ELSE C END, 'x') FROM T"},
        {"select (select max(x) from u) + 1 from t", "SELECT ora_add((SELECT MAX(X) FROM U), 1) FROM T"},
        {"select sysdate - 1 from dual", "SELECT ora_sub(karvo_sysdate(), 1) FROM DUAL"},
        {"select count(*) from t where a between b - 1 and b + 1",
         "SELECT COUNT(*) FROM T WHERE A BETWEEN ora_sub(B, 1) AND ora_add(B, 1)"},
        {"select a from t where x in (select y + 1 from u where u.z = t.z)",
         "SELECT A FROM T WHERE X IN (SELECT ora_add(Y, 1) FROM U WHERE U.Z = T.Z)"},
        {"select sum(a) over (partition by b) + 1 from t", "SELECT ora_add(SUM(A) OVER (PARTITION BY B), 1) FROM T"},
    });
}

// A function without arguments gives the same call with or without its parentheses. Arguments are
// translated like any other expression.
TEST(Translator, Routines) {
    expectCases({
        {"select karvo.pkg_test.get_empresa from dual", "SELECT karvo_call('KARVO.PKG_TEST.GET_EMPRESA') FROM DUAL"},
        {"select karvo.pkg_test.get_empresa() from dual", "SELECT karvo_call('KARVO.PKG_TEST.GET_EMPRESA') FROM DUAL"},
        {"select karvo.pkg_test.soma(a + 1, :b) from t",
         "SELECT karvo_call('KARVO.PKG_TEST.SOMA', ora_add(A, 1), ?1) FROM T"},
    });
    // An unregistered name fails as an unknown identifier (904), while a registered one with the
    // wrong number of arguments has its own code (6553): SOMA takes two and gets one.
    EXPECT_EQ(errorCode("select karvo.pkg_test.nada(1) from dual"), 904);
    EXPECT_EQ(errorCode("select karvo.pkg_test.soma(1) from dual"), 6553);
    EXPECT_TRUE(errorText("select karvo.pkg_test.soma(1) from dual").contains("PLS-306"));
}

// A ROWNUM condition joined by AND leaves the WHERE and becomes a LIMIT; "< 11" turns into LIMIT
// 10. With an aggregate the limited rows must come from a subquery: a LIMIT on the outer COUNT(*)
// would count all rows and then cut a result of one row. A UNION branch is wrapped too, as SQLite
// accepts LIMIT only after the last branch.
TEST(Translator, RownumLimits) {
    expectCases({
        {"select a from t where rownum = 1", "SELECT A FROM T LIMIT 1"},
        {"select a from t where b = 1 and rownum <= :n", "SELECT A FROM T WHERE B = 1 LIMIT ?1"},
        {"select a from t where rownum < 11 and b = 2", "SELECT A FROM T WHERE B = 2 LIMIT 10"},
        // The limit applies before the sort, as in Oracle.
        {"select a from karvo.t x where x.b = 1 and rownum <= 5 order by x.a",
         "SELECT A FROM (SELECT * FROM \"KARVO.T\" X WHERE X.B = 1 LIMIT 5 OFFSET 0) X ORDER BY X.A"},
        {"select count(*) from t where rownum = 1", "SELECT COUNT(*) FROM (SELECT * FROM T LIMIT 1 OFFSET 0) T"},
        {"select a.x, b.y from a, b where a.k = b.k and rownum <= 3 order by a.x desc",
         "SELECT * FROM (SELECT A.X, B.Y FROM A, B WHERE A.K = B.K LIMIT 3 OFFSET 0) ORDER BY X DESC"},
        {"select a from t where rownum = 1 union select b from u",
         "SELECT * FROM (SELECT A FROM T LIMIT 1) UNION SELECT B FROM U"},
        {"select rownum, a from t", "SELECT ROW_NUMBER() OVER (), A FROM T"},
        {"select a from t where x = (select max(y) from u where rownum = 1)",
         "SELECT A FROM T WHERE X = (SELECT MAX(Y) FROM (SELECT * FROM U LIMIT 1 OFFSET 0) U)"},
    });
}

// Conditions marked (+) move into the ON of a LEFT JOIN and the others stay in the WHERE. A marked
// constant such as b.t(+) = 'S' must move as well: in the WHERE it would drop the rows without a
// match, whose B.T is null.
TEST(Translator, OuterJoins) {
    expectCases({
        {"select a.x, b.y from karvo.a a, karvo.b b where a.k = b.k(+) and a.z = 1",
         "SELECT A.X, B.Y FROM \"KARVO.A\" A LEFT JOIN \"KARVO.B\" B ON (A.K = B.K) WHERE A.Z = 1"},
        // Several outer tables, multi-column conditions, a constant on the outer side.
        {"select * from a, b, c where a.k = b.k (+) and a.j = b.j(+) and b.t(+) = 'S' "
         "and c.k(+) = a.k and a.d between 1 and 2",
         "SELECT * FROM A LEFT JOIN B ON (A.K = B.K AND A.J = B.J AND B.T = 'S') LEFT JOIN C ON (C.K = A.K) "
         "WHERE A.D BETWEEN 1 AND 2"},
        // c joins through b: b comes first whatever the FROM order.
        {"select * from c, a, b where b.k(+) = a.k and c.k(+) = b.k",
         "SELECT * FROM A LEFT JOIN B ON (B.K = A.K) LEFT JOIN C ON (C.K = B.K)"},
        {"select * from a, b where a.k = b.k(+) and rownum = 1", "SELECT * FROM A LEFT JOIN B ON (A.K = B.K) LIMIT 1"},
    });
    // Without a qualifier the marked column does not say which table is the outer one, so it is
    // refused.
    EXPECT_EQ(errorCode("select * from a, b where a.k = k(+)"), 904);
}

// Statements that the session carries out by itself are told apart by kind, and their details are
// read from fields such as object, nowait and secret, not from the SQL text.
TEST(Translator, StatementKinds) {
    auto tr = translate("LOCK TABLE karvo.t IN EXCLUSIVE MODE NOWAIT");
    EXPECT_EQ(tr->kind, Kind::LockTable);
    EXPECT_EQ(tr->object, "KARVO.T");
    EXPECT_TRUE(tr->nowait);
    tr = translate("lock table karvo.t in row share mode");
    EXPECT_EQ(tr->kind, Kind::LockTable);
    EXPECT_FALSE(tr->nowait);

    tr = translate("SET ROLE karvo_role IDENTIFIED BY Segredo9");
    EXPECT_EQ(tr->kind, Kind::SetRole);
    EXPECT_EQ(tr->object, "KARVO_ROLE");
    EXPECT_EQ(tr->secret, "Segredo9");
    // An error message must not repeat the password, here with a word left over after it.
    EXPECT_FALSE(errorText("SET ROLE r IDENTIFIED BY Segredo9 extra").contains("Segredo9"));
    // Generated passwords may begin with a digit.
    EXPECT_EQ(translate("SET ROLE r IDENTIFIED BY 9E5ABC12;")->secret, "9E5ABC12");
    // A quoted password loses its outer quotes and keeps its spaces, and a doubled quote inside
    // stands for one.
    EXPECT_EQ(translate("SET ROLE r IDENTIFIED BY \"pass word\"")->secret, "pass word");
    EXPECT_EQ(translate("SET ROLE r IDENTIFIED BY \"it's \"\"x\"\"\"")->secret, "it's \"x\"");

    EXPECT_EQ(translate("commit")->kind, Kind::Commit);
    EXPECT_EQ(translate("COMMIT WORK;")->kind, Kind::Commit);
    EXPECT_EQ(translate("rollback work")->kind, Kind::Rollback);
    EXPECT_EQ(translate("select 1 from dual")->kind, Kind::Query);
    EXPECT_EQ(translate("with x as (select 1 a from dual) select a from x")->kind, Kind::Query);
    EXPECT_EQ(translate("insert into t values (1)")->kind, Kind::Dml);

    // An unclosed string and an unclosed quoted name share code 1756; an unclosed comment has its
    // own.
    EXPECT_EQ(errorCode("select 'abc from dual"), 1756);
    EXPECT_EQ(errorCode("select a from t /* open"), 1742);
    EXPECT_EQ(errorCode("select \"abc from dual"), 1756);
    // One statement per text: the second one is refused, not dropped.
    EXPECT_EQ(errorCode("select 1 from dual; select 2 from dual"), 911);
    EXPECT_EQ(errorCode("delete from t; delete from u;"), 911);
    // Trailing semicolons are dropped, however many, while one inside a string stays.
    EXPECT_EQ(translate("select ';' from dual;;")->sql, "SELECT ';' FROM DUAL");
    // Numbers beyond Oracle's range.
    EXPECT_EQ(errorCode("select 1e400 from dual"), 1426);
    EXPECT_EQ(errorCode("select -1E126 from dual"), 1426);
    // The bound is on magnitude, whatever the sign: 9.9e125 still passes and 1E126 does not.
    EXPECT_EQ(translate("select 9.9e125 from dual")->sql, "SELECT 9.9e125 FROM DUAL");
}

// Runs of one level are one call, cut every 100 operands; nesting deeper than
// the limit is refused whatever builds it.
TEST(Translator, LongChainsStayFlatAndDeepNestingIsRefused) {
    QStringList terms;
    for (int k = 0; k < 250; ++k) terms << QString::number(k);
    const QString sql = translate("select " + terms.join(" + ") + " from dual")->sql;
    EXPECT_TRUE(sql.startsWith("SELECT ora_add(ora_add(ora_add(0, 1, ")) << sql.left(60).toStdString();
    // With at most 100 operands a call, 250 terms need three calls. Each later call takes the
    // earlier result as its first operand, which is why the text opens with all three names.
    EXPECT_EQ(sql.count("ora_add("), 3);

    const auto repeat = [](const char* s, int n) { return QString(s).repeated(n); };
    // Each text nests 100000 levels in another way: parentheses, the same left unclosed, unary
    // minus, CASE and a routine's argument. All must end in the same error, so the depth check has
    // to come before the missing parentheses are noticed and before recursion exhausts the stack.
    // The minus signs are spaced so as not to form a comment.
    for (const QString& deep :
         {"select " + repeat("(", 100000) + "1" + repeat(")", 100000) + " from dual",
          "select " + repeat("(", 100000) + "1 from dual", "select " + repeat("- ", 100000) + "1 from dual",
          "select " + repeat("case when 1 = 1 then ", 100000) + "1" + repeat(" end", 100000),
          "begin karvo.pkg_test.soma(" + repeat("(", 100000) + "1); end;"}) {
        SCOPED_TRACE(deep.left(40).toStdString());
        EXPECT_EQ(errorCode(deep.toUtf8().constData()), 6550);
        EXPECT_TRUE(errorText(deep.toUtf8().constData()).contains("PLS-00123"));
    }
    // The limit must stay above 150 levels, which still translate.
    EXPECT_EQ(translate("select " + repeat("(", 150) + "1" + repeat(")", 150) + " from dual")->kind, Kind::Query);
}

// Storage clauses have no SQLite counterpart and are dropped. A default that calls a function gets
// parentheses, which SQLite requires. Adding two columns becomes two ALTER statements, because
// SQLite adds one at a time, and COMMENT ON yields an empty text.
TEST(Translator, Ddl) {
    expectCases({
        {"CREATE TABLE KARVO.EMPRESA (CODIGO NUMBER(6) NOT NULL, NOME VARCHAR2(40 CHAR) DEFAULT '', "
         "VALOR NUMBER(15,2) DEFAULT 0, DATA DATE DEFAULT SYSDATE, OBS CLOB, "
         "CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO) USING INDEX TABLESPACE KARVO_IDX ENABLE, "
         "CONSTRAINT FK_X FOREIGN KEY (NOME) REFERENCES KARVO.OUTRA (NOME)) TABLESPACE KARVO_DAT "
         "PCTFREE 10 STORAGE (INITIAL 64K NEXT 1M)",
         "CREATE TABLE \"KARVO.EMPRESA\" (CODIGO NUMBER(6) NOT NULL, NOME VARCHAR2(40) DEFAULT NULL, "
         "VALOR NUMBER(15,2) DEFAULT 0, DATA DATE DEFAULT (karvo_sysdate()), "
         "OBS CLOB, CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO), "
         "CONSTRAINT FK_X FOREIGN KEY (NOME) REFERENCES \"KARVO.OUTRA\" (NOME))"},
        {"create unique index karvo.ix_t on karvo.t (a, b) tablespace x",
         "CREATE UNIQUE INDEX \"KARVO.IX_T\" ON \"KARVO.T\" (A, B)"},
        {"drop table karvo.t cascade constraints", "DROP TABLE \"KARVO.T\""},
        {"alter table karvo.t add (a number(3), b date)",
         "ALTER TABLE \"KARVO.T\" ADD COLUMN A NUMBER(3); ALTER TABLE \"KARVO.T\" ADD COLUMN B DATE"},
        {"comment on table karvo.t is 'x'", ""},
    });
    // SQLite has no OR REPLACE for views, so it leaves the text and is reported by the replace
    // flag, with the view's name in object.
    auto tr = translate("CREATE OR REPLACE VIEW KARVO.V_T AS SELECT a || b x FROM KARVO.T");
    EXPECT_EQ(tr->kind, Kind::Ddl);
    EXPECT_TRUE(tr->replace);
    EXPECT_EQ(tr->object, "KARVO.V_T");
    EXPECT_EQ(tr->sql, "CREATE VIEW \"KARVO.V_T\" AS SELECT ora_concat(A, B) X FROM \"KARVO.T\" T");

    tr = translate("CREATE SEQUENCE KARVO.SEQ_LOTE START WITH 100 INCREMENT BY 5 MINVALUE 1 NOCACHE NOCYCLE");
    EXPECT_EQ(tr->kind, Kind::CreateSequence);
    EXPECT_EQ(tr->object, "KARVO.SEQ_LOTE");
    EXPECT_EQ(tr->start, 100);
    EXPECT_EQ(tr->increment, 5);
    // Without START WITH the sequence starts at its MINVALUE, here 7; above, START WITH 100 wins
    // over MINVALUE 1. The increment defaults to 1.
    tr = translate("create sequence karvo.s2 minvalue 7 cache 20");
    EXPECT_EQ(tr->start, 7);
    EXPECT_EQ(tr->increment, 1);
    tr = translate("drop sequence karvo.s2");
    EXPECT_EQ(tr->kind, Kind::DropSequence);
    EXPECT_EQ(tr->object, "KARVO.S2");

    tr = translate("CREATE GLOBAL TEMPORARY TABLE KARVO.TMP_X (A NUMBER, B VARCHAR2(10)) ON COMMIT DELETE ROWS");
    EXPECT_EQ(tr->kind, Kind::CreateTempTable);
    EXPECT_TRUE(tr->deleteOnCommit);
    EXPECT_EQ(tr->sql, "CREATE TEMP TABLE \"KARVO.TMP_X\" (A NUMBER, B VARCHAR2(10))");
    // PRESERVE ROWS differs from DELETE ROWS only in this flag, as SQLite's CREATE TEMP TABLE has
    // no such clause.
    EXPECT_FALSE(
        translate("CREATE GLOBAL TEMPORARY TABLE KARVO.TMP_Y (A NUMBER) ON COMMIT PRESERVE ROWS")->deleteOnCommit);
}

// A block is not turned into one SQL text but into a list of steps to run in order, with the
// parameters of the whole block gathered in params.
TEST(Translator, Blocks) {
    auto tr = translate("BEGIN KARVO.SET_NLS_PARAMETERS; KARVO.PKG_TEST.SET_EMPRESA(:empresa); COMMIT; NULL; END;");
    ASSERT_EQ(tr->kind, Kind::Block);
    ASSERT_EQ(tr->steps.size(), 4u);
    EXPECT_EQ(tr->steps[0].type, BlockStep::Call);
    EXPECT_EQ(tr->steps[0].routine, "KARVO.SET_NLS_PARAMETERS");
    EXPECT_TRUE(tr->steps[0].args.empty());
    ASSERT_EQ(tr->steps[1].args.size(), 1u);
    // An argument that is just a parameter is kept by name, not as an expression, so that an OUT
    // value has somewhere to go.
    EXPECT_TRUE(tr->steps[1].args[0].isParam);
    EXPECT_EQ(tr->steps[1].args[0].param, "EMPRESA");
    EXPECT_EQ(tr->steps[2].type, BlockStep::Commit);
    EXPECT_EQ(tr->steps[3].type, BlockStep::Null);
    EXPECT_EQ(tr->params, std::vector<QString>{"EMPRESA"});

    tr = translate(
        "begin\n  :r := karvo.pkg_test.soma(:a + 1, 'x' || :b);\n  KARVO.PKG_TEST.GERA(1, :saida, :io);\nend;");
    ASSERT_EQ(tr->steps.size(), 2u);
    const BlockStep& s = tr->steps[0];
    EXPECT_EQ(s.type, BlockStep::Assign);
    EXPECT_EQ(s.target, "R");
    EXPECT_EQ(s.routine, "KARVO.PKG_TEST.SOMA");
    ASSERT_EQ(s.args.size(), 2u);
    EXPECT_FALSE(s.args[0].isParam);
    // Each expression is numbered on its own from ?1 and has its own exprParams. Both arguments
    // therefore use ?1, the first for A and the second for B, while the block's params list every
    // name by first appearance, the assignment's target R included.
    EXPECT_EQ(s.args[0].exprSql, "ora_add(?1, 1)");
    EXPECT_EQ(s.args[0].exprParams, std::vector<QString>{"A"});
    EXPECT_EQ(s.args[1].exprSql, "ora_concat('x', ?1)");
    EXPECT_EQ(s.args[1].exprParams, std::vector<QString>{"B"});
    EXPECT_EQ(tr->steps[1].args[1].param, "SAIDA");
    EXPECT_EQ(tr->params, (std::vector<QString>{"R", "A", "B", "SAIDA", "IO"}));

    tr = translate("BEGIN :x := 5 * :y; END;");
    // An assignment without a routine leaves the routine empty and holds its expression as the
    // single argument.
    EXPECT_TRUE(tr->steps[0].routine.isEmpty());
    EXPECT_EQ(tr->steps[0].args[0].exprSql, "ora_mul(5, ?1)");

    // Unknown routine, wrong count, OUT argument that is no parameter, control flow.
    const QString unknown = errorText("BEGIN\n  KARVO.PKG_TEST.NADA(1);\nEND;");
    // Lines and columns count from 1, and the position is that of the routine's name: two spaces
    // in on the second line gives column 3.
    EXPECT_TRUE(unknown.startsWith(
        "ORA-06550: line 2, column 3:\nPLS-00201: identifier 'KARVO.PKG_TEST.NADA' must be declared"))
        << unknown.toStdString();
    EXPECT_TRUE(errorText("BEGIN KARVO.PKG_TEST.SET_EMPRESA; END;").contains("PLS-00306"));
    // Two arguments are within GERA's range, so it is the mode that fails: the second is Out, and
    // the literal 2 cannot receive a value.
    EXPECT_TRUE(errorText("BEGIN KARVO.PKG_TEST.GERA(1, 2); END;").contains("PLS-00363"));
    // Blocks take only calls, assignments, COMMIT and NULL of what these tests try; declarations,
    // branches, loops, SELECT INTO and exception handlers are refused, even around a bare NULL.
    for (const char* sql :
         {"BEGIN IF :a = 1 THEN NULL; END IF; END;", "DECLARE x NUMBER; BEGIN NULL; END;",
          "BEGIN FOR r IN (SELECT 1 FROM dual) LOOP NULL; END LOOP; END;", "BEGIN SELECT 1 INTO :x FROM dual; END;",
          "BEGIN NULL; EXCEPTION WHEN OTHERS THEN NULL; END;", "BEGIN WHILE 1 = 1 LOOP NULL; END LOOP; END;"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(errorCode(sql), 6550);
        EXPECT_TRUE(errorText(sql).contains("PLS-00103"));
    }
}

// Semicolons inside strings, comments and blocks do not split. A plain statement loses its closing
// semicolon, while a block keeps the one after END. A slash alone on its line ends a statement and
// adds no empty part, and neither does a comment after the last one.
TEST(Translator, SplitScript) {
    const QString script =
        "-- schema\nCREATE TABLE KARVO.A (X VARCHAR2(10) DEFAULT ';');\n"
        "/* ; */ INSERT INTO KARVO.A VALUES ('a;b');\n"
        "BEGIN\n  KARVO.SET_NLS_PARAMETERS;\n  KARVO.PKG_TEST.SET_EMPRESA(1);\nEND;\n"
        "BEGIN NULL; END;\n/\n"
        "SELECT 1 FROM DUAL\n/\n"
        "-- the end\n";
    const QStringList parts = dialect::splitScript(script);
    // ASSERT and not EXPECT, because the lines below index all five parts.
    ASSERT_EQ(parts.size(), 5) << parts.join("\n|\n").toStdString();
    EXPECT_EQ(parts[0], "-- schema\nCREATE TABLE KARVO.A (X VARCHAR2(10) DEFAULT ';')");
    EXPECT_EQ(parts[1], "/* ; */ INSERT INTO KARVO.A VALUES ('a;b')");
    EXPECT_EQ(parts[2], "BEGIN\n  KARVO.SET_NLS_PARAMETERS;\n  KARVO.PKG_TEST.SET_EMPRESA(1);\nEND;");
    EXPECT_EQ(parts[3], "BEGIN NULL; END;");
    EXPECT_EQ(parts[4], "SELECT 1 FROM DUAL");
}

TEST(Translator, ConcurrentTranslationsAgree) {
    // Threads share the cache; each text must come back with its own numbering.
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int k = 0; k < 300; ++k) {
                // Only 50 different texts exist, and each thread starts one further along, so the
                // threads meet on the same texts, some new to the cache and some already in it.
                // For n = 7 the first parameter must be B7 and no other text's name.
                const int n = (k + t) % 50;
                const QString sql = QStringLiteral("select a + %1 from karvo.t where b = :b%1 and c = :c").arg(n);
                const auto tr = translate(sql);
                const QString want =
                    QStringLiteral("SELECT ora_add(A, %1) FROM \"KARVO.T\" T WHERE B = ?1 AND C = ?2").arg(n);
                if (tr->sql != want || tr->params.size() != 2 || tr->params[0] != QStringLiteral("B%1").arg(n)) ++wrong;
            }
        });
    }
    // All threads must be joined before the count is read, and a thread still joinable when the
    // vector is destroyed would end the program.
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

// The input texts are temporaries, gone once translate() returns, so a translation must hold its
// own copies of names and not views into them.
TEST(Translator, TranslationsOwnTheirTexts) {
    // Names taken from one statement stay intact after others were translated.
    const auto block = translate("begin :alvo := karvo.pkg_test.soma(:primeiro, 'x'); end;");
    const auto lock = translate("lock table karvo_fin.titulo in share mode");
    const auto query = translate("select :codigo_cliente from dual");
    // Twenty other texts with long names make it likely that memory freed by the earlier ones is
    // used again, which would show in any name still pointing there.
    for (int k = 0; k < 20; ++k)
        translate(QStringLiteral("select zzzzzzzzzzzzzzzzzzzzzzzz_%1, :qqqqqqqqqqqqqq from t").arg(k));
    EXPECT_EQ(block->params, (std::vector<QString>{"ALVO", "PRIMEIRO"}));
    EXPECT_EQ(block->steps[0].target, "ALVO");
    EXPECT_EQ(block->steps[0].args[0].param, "PRIMEIRO");
    EXPECT_EQ(lock->object, "KARVO_FIN.TITULO");
    EXPECT_EQ(query->params, std::vector<QString>{"CODIGO_CLIENTE"});
    EXPECT_EQ(query->sql, "SELECT ?1 FROM DUAL");
}

TEST(Translator, CacheReturnsTheSameTranslation) {
    const QString sql = "select cached_col from karvo.cached_t where a = :a";
    // Both results live until the comparison is done, so equal addresses mean one shared object
    // and not memory used again after the first was freed.
    EXPECT_EQ(translate(sql).get(), translate(sql).get());
}
