// karvo-pdv: stands in for the point of sale's calls to the coupon
// operations; see shell/pdv/karvo_pdv.h and `karvo-pdv --help`.
#include "shell/pdv/karvo_pdv.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const int rc = pdv::karvoPdv(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return rc;
}
