#pragma once
// karvo-pdv: the point of sale's calls to the coupon operations, from the
// command line, on a host database; the coupon tape goes to standard output.

#include <QStringList>
#include <QTextStream>

namespace pdv {

// Runs one command (see kUso); 0 done, 1 the operation failed, 2 usage.
int karvoPdv(const QStringList& argumentos, QTextStream& out, QTextStream& err);

}  // namespace pdv
