#pragma once
#include <QString>

namespace karvo_test {

// Paths inside the source and the build tree. Only paths.cpp knows the trees,
// so a test's objects are the same in every clone and come from the cache.
QString sourcePath(const char* relative);
QString binaryPath(const char* relative);

}  // namespace karvo_test
