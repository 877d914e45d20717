/*
 * Gives a test its own database file: a session is opened in a temporary folder and a TDatabase
 * named "Data_Base" is attached to its handle, while exec and scalar go straight to the session.
 */
#pragma once
// A new host database in a temporary folder, with "Data_Base" attached to it.
#include "tests/support/temp_db.h"

#include "data/database.h"
#include "hostdb/hostdb.h"

#include <gtest/gtest.h>

#include <memory>

namespace routines_test {

class HostDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = hostdb::Session::open(dir.file("karvo.db"));
        database = std::make_unique<TDatabase>();
        database->setDatabaseName("Data_Base");
        database->attachHandle(session.get());
    }
    void TearDown() override {
        // The TDatabase was given the session's raw pointer, so it has to go first.
        database.reset();
        session.reset();
    }
    void exec(const QString& sql, const hostdb::Params& params = {}) { session->execute(sql, params); }
    QVariant scalar(const QString& sql, const hostdb::Params& params = {}) { return session->scalar(sql, params); }

    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<TDatabase> database;
};

}  // namespace routines_test
