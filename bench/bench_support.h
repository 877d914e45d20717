#pragma once
// The one QApplication of karvo-bench (offscreen unless a platform is set),
// made by the first benchmark that needs widgets, and the data module of a
// benchmark.

#include "framework/data_module/data_module_library.h"

#include <hostdb/hostdb.h>

#include <QApplication>

#include <memory>

inline QApplication* benchApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "karvo-bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return &app;
}

// The data module (the connection "Data_Base") on a benchmark's session while
// the benchmark runs. A database name exists once in a process, so each
// benchmark makes its own and frees it at its end: the benchmarks run in one
// process, in any order.
class BenchDataModule {
public:
    explicit BenchDataModule(hostdb::Session* session) {
        benchApplication();
        module_ = std::make_unique<TDataModule_Library>();
        DataModule_Library = module_.get();
        module_->Database1->attachHandle(session);
    }
    ~BenchDataModule() {
        module_->Database1->detach();
        module_.reset();
        DataModule_Library = nullptr;
    }
    BenchDataModule(const BenchDataModule&) = delete;
    BenchDataModule& operator=(const BenchDataModule&) = delete;

    TDatabase* database() const { return module_->Database1; }

private:
    std::unique_ptr<TDataModule_Library> module_;
};
