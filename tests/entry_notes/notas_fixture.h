#pragma once
// The whole demo plant, the data module's "Data_Base" attached to it with
// company 1 current, and the scripted message services.

#include "tests/support/temp_db.h"

#include "framework/data_module/data_module_library.h"

#include <hostdb/hostdb.h>
#include <ui/testing/script.h>

#include <gtest/gtest.h>

#include <memory>

namespace notas_test {

class NotasTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostdb::OpenOptions o;
        o.demo = true;
        o.schemaDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/schema");
        o.demoDir = QStringLiteral(KARVO_SOURCE_DIR "/platform/hostdb/demo");
        session = hostdb::Session::open(dir.file("karvo.db"), o);
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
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

    QVariant scalar(const QString& sql, const hostdb::Params& params = {}) { return session->scalar(sql, params); }
    void exec(const QString& sql, const hostdb::Params& params = {}) { session->execute(sql, params); }
    // The key of a note by company and number.
    QVariant nota(int numero, int empresa = 1) {
        return scalar(
            "SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E "
            "AND NOTA_ENTRADA = :N AND SITUACAO <> 'C'",
            {{"E", empresa}, {"N", numero}});
    }
    int conta(const QString& sql, const hostdb::Params& params = {}) { return scalar(sql, params).toInt(); }
    // The rows of a query, columns joined by ':' and rows by ' '.
    QString linhas(const QString& sql, const hostdb::Params& p = {}) {
        auto q = session->prepare(sql);
        for (const auto& [k, v] : p) q->bind(k, v);
        q->execute();
        QStringList out;
        while (q->next()) {
            QStringList l;
            for (int i = 0; i < q->columnCount(); ++i) l << q->value(i).toString();
            out << l.join(':');
        }
        return out.join(' ');
    }

    ui::testing::Script& expect() {
        if (!script) script = std::make_unique<ui::testing::Script>();
        return *script;
    }

    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<ui::testing::Script> script;
};

}  // namespace notas_test
