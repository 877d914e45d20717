#pragma once
// Aids for tests that load a plug-in with dlopen, as the host does.
#include <QApplication>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace karvo_test {

// The names a shared library exports (its defined dynamic symbols, without
// versions), read with nm; std::nullopt when nm cannot be run.
inline std::optional<QSet<QString>> exportedNames(const QString& library) {
    QProcess nm;
    nm.start("nm", {"-D", "--defined-only", library});
    if (!nm.waitForFinished() || nm.exitStatus() != QProcess::NormalExit || nm.exitCode() != 0) return std::nullopt;
    QSet<QString> names;
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        if (parts.size() == 3 && parts[1] != "A") names << parts[2].section('@', 0, 0);
    }
    return names;
}

// Runs `call` (a modal showing inside the plug-in) while closing each modal
// window that comes up; returns "objectName: title" of the last one closed.
inline QString closingModals(const std::function<void()>& call) {
    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->objectName() + ": " + modal->windowTitle();
            modal->close();
        }
    });
    closer.start(50);
    call();
    return shown;
}

}  // namespace karvo_test
