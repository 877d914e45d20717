#pragma once
// The names a shared library exports (its defined dynamic symbols, without
// versions), read with nm; std::nullopt when nm cannot be run.
#include <QProcess>
#include <QSet>
#include <QString>

#include <optional>

namespace karvo_test {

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

}  // namespace karvo_test
