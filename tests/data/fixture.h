#pragma once
// A database with a few tables in a temporary folder, adopted by a
// TDatabase named "Data_Base".

#include "data/data.h"
#include "tests/support/temp_db.h"

#include "hostdb/hostdb.h"

#include <gtest/gtest.h>

#include <memory>

namespace data_test {

class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs SQL on the session.
    void exec(const QString& sql, const hostdb::Params& params = {});
    QVariant scalar(const QString& sql, const hostdb::Params& params = {});
    // A query on "Data_Base" with the given text, owned by the fixture.
    TQuery* query(const QString& sql);
    // CLIENTE: CODIGO 1..n, NOME "Cliente n", LIMITE n*100.5, CADASTRO 2024-01-n.
    void fillClients(int n);

    karvo_test::TempFolder folder;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<TDatabase> database;
    std::unique_ptr<QObject> owner;
};

// Records the names of the events a dataset fires.
struct EventLog {
    void attach(TDataSet* ds);
    QStringList take();
    QStringList events;
};

}  // namespace data_test
