/*
 * Gives each test its own demo database file and points the global DataModule_Library at it, so
 * code that goes through the global and the test's own queries share one session. SetUp opens the
 * session, chooses the company and attaches the module; TearDown takes the same objects down in
 * reverse.
 */
#pragma once
// The whole demo plant, the data module's "Data_Base" attached to it with
// company 1 current, and the scripted message services.

#include "tests/support/paths.h"
#include "tests/support/temp_db.h"

#include "framework/data_module/data_module_library.h"

#include <hostdb/hostdb.h>
#include <ui/testing/script.h>

#include <gtest/gtest.h>

#include <memory>

namespace karvo_test {

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostdb::OpenOptions o;
        o.demo = true;
        o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
        o.demoDir = karvo_test::sourcePath("/platform/hostdb/demo");
        session = hostdb::Session::open(dir.file("karvo.db"), o);
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        module = std::make_unique<TDataModule_Library>();
        DataModule_Library = module.get();
        module->Database1->attachHandle(session.get());
    }
    void TearDown() override {
        // The module holds the session's raw pointer, so it goes before the session does; the
        // global is cleared so that it does not dangle into the next test.
        script.reset();
        module.reset();
        DataModule_Library = nullptr;
        session.reset();
    }

    QVariant scalar(const QString& sql, const hostdb::Params& params = {}) { return session->scalar(sql, params); }
    void exec(const QString& sql, const hostdb::Params& params = {}) { session->execute(sql, params); }
    int conta(const QString& sql, const hostdb::Params& params = {}) { return scalar(sql, params).toInt(); }

    ui::testing::Script& expect() {
        // The script is created on first use, so a test that expects no dialog runs without one.
        if (!script) script = std::make_unique<ui::testing::Script>();
        return *script;
    }

    TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<ui::testing::Script> script;
};

}  // namespace karvo_test
