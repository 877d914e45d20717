// The consoles' temporary folder is the user's own: 0700, made again, put back
// to 0700, and refused when it is a link.
#include "edoc/shared/diretorio_temp.h"

#include "tests/support/temp_db.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// `st` starts zeroed, so when lstat fails, for instance on a missing path, the result is 0 and the
// comparison with 0700 fails. The mask drops the file type and keeps the permission bits.
mode_t modo(const QString& p) {
    struct stat st {};
    ::lstat(QFile::encodeName(p).constData(), &st);
    return st.st_mode & 0777;
}

TEST(DiretorioTemp, PrivateFolderOfTheUser) {
    karvo_test::TempFolder dir;
    // Restored at the end so that later tests see the user's own folder.
    const QByteArray antes = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    const QString pasta = edoc::GetNomeDiretorioTemp();
    ASSERT_TRUE(pasta.startsWith(dir.path() + "/karvo-edoc-")) << pasta.toStdString();
    EXPECT_TRUE(pasta.endsWith('/'));
    EXPECT_EQ(modo(pasta), 0700u);
    ::chmod(QFile::encodeName(pasta).constData(), 0777);
    EXPECT_EQ(edoc::GetNomeDiretorioTemp(), pasta);
    EXPECT_EQ(modo(pasta), 0700u) << "put back to private";
    QDir(pasta).removeRecursively();
    // The trailing slash is cut because the link itself needs a plain name. The target is created
    // next, so the refusal concerns a working link, not a dangling one.
    ASSERT_TRUE(QFile::link(dir.file("outra"), pasta.chopped(1)));
    QDir().mkpath(dir.file("outra"));
    EXPECT_EQ(edoc::GetNomeDiretorioTemp(), "") << "a link is not followed";
    if (antes.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", antes);
}

}  // namespace
