/*
 * Gives each test its own database in a temporary folder, with three groups already in GRUPO and
 * an empty PRODUTO that fill loads on request. Queries reach the session through the TDatabase,
 * which is found by name. A derived fixture must run SetUp here before it calls fill or query, and
 * must free its forms before TearDown, which deletes the queries.
 */
#pragma once
// A database with a product table for the data-aware tests.

#include "tests/support/temp_db.h"

#include "data/data.h"
#include "hostdb/hostdb.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>

namespace ui_test {

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.file("schema"));
        QDir().mkpath(folder.file("demo"));
        // Set before the session opens, so both settings point at this test's empty folders from
        // the start.
        qputenv("KARVO_HOSTDB_SCHEMA_DIR", folder.file("schema").toUtf8());
        qputenv("KARVO_HOSTDB_DEMO_DIR", folder.file("demo").toUtf8());
        session = hostdb::Session::open(folder.file("ui.db"));
        database = std::make_unique<TDatabase>();
        database->setDatabaseName("Data_Base");
        database->attachHandle(session.get());
        session->execute("CREATE TABLE GRUPO (CODIGO NUMBER(4) NOT NULL PRIMARY KEY, DESCRICAO VARCHAR2(30))");
        session->execute(
            "CREATE TABLE PRODUTO (CODIGO NUMBER(6) NOT NULL PRIMARY KEY, NOME VARCHAR2(40), PRECO NUMBER(15,2), "
            "ATIVO VARCHAR2(1), TIPO VARCHAR2(1), CADASTRO DATE, OBS VARCHAR2(200), GRUPO NUMBER(4))");
        for (int g = 1; g <= 3; ++g)
            session->execute("INSERT INTO GRUPO VALUES (:c, :d)",
                             {{"c", g}, {"d", QStringList{"Bovinos", "Suínos", "Aves"}[g - 1]}});
    }
    void TearDown() override {
        // Users go before what they use: first the queries, then the database that holds the raw
        // session pointer, then the session.
        owner.reset();
        database.reset();
        session.reset();
    }

    // Row 3, for example, gets price 3001.5, "S", "E", day 3 and group 3. Days wrap after 28, so
    // each date stays valid in January.
    void fill(int n) {
        for (int i = 1; i <= n; ++i)
            session->execute("INSERT INTO PRODUTO VALUES (:c, :n, :p, :a, :t, :d, :o, :g)",
                             {{"c", i},
                              {"n", QString("Produto %1").arg(i)},
                              {"p", 1000.5 * i},
                              {"a", i % 2 ? "S" : "N"},
                              {"t", i % 2 ? "E" : "S"},
                              {"d", QDateTime(QDate(2024, 1, 1 + (i - 1) % 28), QTime(0, 0))},
                              {"o", QString("obs %1").arg(i)},
                              {"g", 1 + (i - 1) % 3}});
    }

    // The query comes back unopened and belongs to owner, so callers must not delete it.
    TQuery* query(const QString& sql, bool live = true) {
        auto* q = new TQuery(owner.get());
        q->setDatabaseName("data_base");
        q->SQL().setText(sql);
        q->setRequestLive(live);
        return q;
    }

    QVariant scalar(const QString& sql) { return session->scalar(sql); }

    karvo_test::TempFolder folder;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<TDatabase> database;
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
};

}  // namespace ui_test
