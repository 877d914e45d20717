#pragma once
// A new host database with the real schema, the data module's "Data_Base"
// attached to it, and the scripted message and modal services. Fixtures of
// screens derive from it and add their own rows and forms.

#include "tests/support/temp_db.h"

#include "framework/data_module/data_module_library.h"

#include <hostdb/hostdb.h>
#include <ui/testing/script.h>

#include <gtest/gtest.h>

#include <memory>

namespace karvo_test {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = hostdb::Session::open(dir.file("karvo.db"));
        module = std::make_unique<TDataModule_Library>();
        DataModule_Library = module.get();
        module->Database1->attachHandle(session.get());
    }
    void TearDown() override {
        script.reset();
        module.reset();
        DataModule_Library = nullptr;
        session.reset();
    }

    void exec(const QString& sql, const hostdb::Params& params = {}) { session->execute(sql, params); }
    QVariant scalar(const QString& sql, const hostdb::Params& params = {}) { return session->scalar(sql, params); }

    ui::testing::Script& expect() {
        if (!script) script = std::make_unique<ui::testing::Script>();
        return *script;
    }

    TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<ui::testing::Script> script;
};

}  // namespace karvo_test
