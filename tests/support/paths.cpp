/*
 * Joins a path to a compile-time root without adding a separator, so it must start with a slash.
 */
#include "tests/support/paths.h"

namespace karvo_test {

QString sourcePath(const char* relative)
{
    return QStringLiteral(KARVO_SOURCE_DIR) + QString::fromUtf8(relative);
}

QString binaryPath(const char* relative)
{
    return QStringLiteral(KARVO_BINARY_DIR) + QString::fromUtf8(relative);
}

}  // namespace karvo_test
