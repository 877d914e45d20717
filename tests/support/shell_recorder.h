#pragma once
// The desktop's shell replaced by a recorder: each file opened or printed is
// logged as "open PATH" or "print PATH", and every request succeeds.

#include "framework/routines/files.h"

#include <QStringList>

namespace karvo_test {

class ShellRecorder : public routines::ShellService {
public:
    explicit ShellRecorder(QStringList& log) : log_(log) {}
    bool open(const QString& path) override {
        log_ << "open " + path;
        return true;
    }
    bool print(const QString& path) override {
        log_ << "print " + path;
        return true;
    }

private:
    QStringList& log_;
};

}  // namespace karvo_test
