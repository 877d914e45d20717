/*
 * Builds a fresh database in a temporary folder for each test, with the two tables CLIENTE and
 * PEDIDO, and gives tests short ways to run SQL and make queries. The helpers work on the session
 * directly, while queries reach it through the TDatabase that adopts it. EventLog fills a
 * dataset's event slots with handlers that note their names.
 */
#include "tests/data/fixture.h"

#include <QDir>

namespace data_test {

void DataTest::SetUp() {
    // New databases get no application schema: the tests create their tables.
    QDir().mkpath(folder.file("schema"));
    QDir().mkpath(folder.file("demo"));
    // Both variables must point to the empty folders before the session is opened and the database
    // created.
    qputenv("KARVO_HOSTDB_SCHEMA_DIR", folder.file("schema").toUtf8());
    qputenv("KARVO_HOSTDB_DEMO_DIR", folder.file("demo").toUtf8());
    session = hostdb::Session::open(folder.file("data.db"));
    database = std::make_unique<TDatabase>();
    database->setDatabaseName(QStringLiteral("Data_Base"));
    database->attachHandle(session.get());
    owner = std::make_unique<QObject>();
    exec(
        QStringLiteral("CREATE TABLE CLIENTE (CODIGO NUMBER(6) NOT NULL PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, "
                       "LIMITE NUMBER(15,2), CADASTRO DATE, OBS VARCHAR2(200))"));
    exec(
        QStringLiteral("CREATE TABLE PEDIDO (NUMERO NUMBER(8) NOT NULL PRIMARY KEY, CODIGO NUMBER(6) NOT NULL, "
                       "VALOR NUMBER(15,2))"));
}

// Goes from user to used: the queries under owner, then the TDatabase they name, then the session
// it borrowed.
void DataTest::TearDown() {
    owner.reset();
    database.reset();
    session.reset();
}

void DataTest::exec(const QString& sql, const hostdb::Params& params) { session->execute(sql, params); }

QVariant DataTest::scalar(const QString& sql, const hostdb::Params& params) { return session->scalar(sql, params); }

// Returns a closed query that lives until TearDown unless the test deletes it. The lower-case name
// relies on lookup ignoring case.
TQuery* DataTest::query(const QString& sql) {
    auto* q = new TQuery(owner.get());
    q->setDatabaseName(QStringLiteral("data_base"));
    q->SQL().setText(sql);
    return q;
}

// The number is also the day in January, so n may not exceed 31. Keys start at 1 each time, so a
// second call needs an emptied table.
void DataTest::fillClients(int n) {
    for (int i = 1; i <= n; ++i)
        exec(QStringLiteral("INSERT INTO CLIENTE (CODIGO, NOME, LIMITE, CADASTRO) VALUES (:c, :n, :l, :d)"),
             {{QStringLiteral("c"), i},
              {QStringLiteral("n"), QStringLiteral("Cliente %1").arg(i)},
              {QStringLiteral("l"), i * 100.5},
              {QStringLiteral("d"), QDateTime(QDate(2024, 1, i), QTime(0, 0))}});
}

// Replaces handlers set earlier. Each one holds a pointer to this log, which must stay alive and
// in place while the dataset can fire.
void EventLog::attach(TDataSet* ds) {
    auto log = [this](const char* name) { return [this, name](TDataSet*) { events << QString::fromLatin1(name); }; };
    ds->BeforeOpen = log("BeforeOpen");
    ds->AfterOpen = log("AfterOpen");
    ds->BeforeClose = log("BeforeClose");
    ds->AfterClose = log("AfterClose");
    ds->BeforeInsert = log("BeforeInsert");
    ds->AfterInsert = log("AfterInsert");
    ds->BeforeEdit = log("BeforeEdit");
    ds->AfterEdit = log("AfterEdit");
    ds->BeforePost = log("BeforePost");
    ds->AfterPost = log("AfterPost");
    ds->BeforeCancel = log("BeforeCancel");
    ds->AfterCancel = log("AfterCancel");
    ds->BeforeDelete = log("BeforeDelete");
    ds->AfterDelete = log("AfterDelete");
    ds->BeforeScroll = log("BeforeScroll");
    ds->AfterScroll = log("AfterScroll");
    ds->OnNewRecord = log("OnNewRecord");
}

QStringList EventLog::take() {
    QStringList out = events;
    events.clear();
    return out;
}

}  // namespace data_test
