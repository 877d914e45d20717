#pragma once
// The recording lp of this folder, first on PATH while an object lives: what
// the last run was given (arguments, standard input) is read back.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include "tests/support/paths.h"

namespace karvo_test {

class FakeLp {
public:
    FakeLp() : path_(qgetenv("PATH")) {
        qputenv("KARVO_FAKE_LP_DIR", dir_.path().toLocal8Bit());
        qputenv("PATH", karvo_test::sourcePath("/tests/fakes:").toLocal8Bit() + path_);
        qunsetenv("KARVO_FAKE_LP_FAIL");
        qunsetenv("KARVO_FAKE_LP_SLEEP");
    }
    ~FakeLp() {
        qputenv("PATH", path_);
        qunsetenv("KARVO_FAKE_LP_DIR");
        qunsetenv("KARVO_FAKE_LP_FAIL");
        qunsetenv("KARVO_FAKE_LP_SLEEP");
    }
    void falha(const QByteArray& mensagem) { qputenv("KARVO_FAKE_LP_FAIL", mensagem); }
    void demora(int segundos) { qputenv("KARVO_FAKE_LP_SLEEP", QByteArray::number(segundos)); }
    bool rodou() const { return QFile::exists(dir_.filePath("args")); }
    QStringList argumentos() const {
        QFile f(dir_.filePath("args"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QByteArray entrada() const { return le("stdin"); }
    // The file it was given to print, as it was then.
    QByteArray arquivo() const { return le("file"); }

private:
    QByteArray le(const char* nome) const {
        QFile f(dir_.filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir_;
    QByteArray path_;
};

}  // namespace karvo_test
