#pragma once
#include <QString>
#include <QTemporaryDir>

namespace karvo_test {

// A private folder for one test; `file(name)` gives a path inside it.
class TempFolder {
public:
    TempFolder();
    QString file(const QString& name) const { return dir_.filePath(name); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

}  // namespace karvo_test
