// karvo-fake-ravex: the Ravex fake on loopback until stopped; prints its
// address, which the demo's API 2020 is then pointed at.
#include "tests/fakes/ravex.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    fakes::Ravex ravex;
    std::printf("%s\n", ravex.baseUrl().toString().toUtf8().constData());
    std::fflush(stdout);
    return app.exec();
}
