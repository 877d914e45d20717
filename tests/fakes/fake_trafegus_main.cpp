// karvo-fake-trafegus: the Trafegus fake on loopback, for trying the
// trip-monitoring screen by hand. Prints its address and serves until killed.
//   --efetivacao STATUS    the status of the trip confirmation (201)
//   --cancelamento STATUS  the status of the trip cancellation (201)
#include "tests/fakes/trafegus.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    fakes::Trafegus trafegus;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--efetivacao")) trafegus.statusEfetivacao = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--cancelamento")) trafegus.statusCancelamento = args[i + 1].toInt();
    }
    QTextStream out(stdout);
    out << "url=" << trafegus.baseUrl().toString() << Qt::endl;
    return app.exec();
}
