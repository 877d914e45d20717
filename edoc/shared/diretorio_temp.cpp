#include "edoc/shared/diretorio_temp.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace edoc {

QString GetNomeDiretorioTemp() {
    // The user's runtime folder is already private; else one named after the
    // user inside the system's temporary folder.
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isDir()) base = QDir::tempPath();
    const QString pasta = QDir(base).filePath(QStringLiteral("karvo-edoc-%1").arg(::getuid()));
    const QByteArray nativo = QFile::encodeName(pasta);
    if (::mkdir(nativo.constData(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st {};
    // A link or a folder of somebody else in a shared place is not ours.
    if (::lstat(nativo.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
    if ((st.st_mode & 0777) != 0700 && ::chmod(nativo.constData(), 0700) != 0) return {};
    return pasta + QLatin1Char('/');
}

}  // namespace edoc
