// The insurer's endorsement service, run by hand:
//   karvo-fake-seguradora [DBFILE] [MODE]
// listens on loopback, prints its endpoint and, with DBFILE, points every
// insurer that uses the service at it. MODE: averbado (default), teste,
// erro001, erro, falha, naoxml, vazio, lento. The login it expects is user
// "frigorifico", ATM code "1234567" and the password of the setting
// KARVO_DEMO_SEGURADORA_SENHA (default "demo"), as the demo stores them.
#include "tests/fakes/seguradora.h"

#include <hostdb/hostdb.h>

#include <QCoreApplication>
#include <QMap>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 2 && args[1].startsWith(u'-')) {
        std::fprintf(stderr, "usage: karvo-fake-seguradora [DBFILE] [MODE]\n");
        return args[1] == u"--help" || args[1] == u"-h" ? 0 : 2;
    }
    using M = fakes::Seguradora::Modo;
    const QMap<QString, M> modos = {{"averbado", M::Averbado}, {"teste", M::Teste}, {"erro001", M::Erro001},
                                    {"erro", M::Erro},         {"falha", M::Falha}, {"naoxml", M::NaoXml},
                                    {"vazio", M::Vazio},       {"lento", M::Lento}};
    const QString nome = args.value(2, QStringLiteral("averbado"));
    if (!modos.contains(nome)) {
        std::fprintf(stderr, "unknown mode %s\n", qPrintable(nome));
        return 2;
    }
    fakes::Seguradora seguradora;
    seguradora.modo = modos.value(nome);
    seguradora.atrasoMs = 60000;
    seguradora.senha = qEnvironmentVariableIsSet("KARVO_DEMO_SEGURADORA_SENHA")
                           ? qEnvironmentVariable("KARVO_DEMO_SEGURADORA_SENHA")
                           : QStringLiteral("demo");
    if (args.size() >= 2) {
        auto s = hostdb::Session::open(args[1]);
        s->execute(QStringLiteral("UPDATE KARVO_FIS.SEGURADORA SET ENDERECO_WEB_SERVICE = :u WHERE UTILIZA_WEB_SERVICE = 1"),
                   {{"u", seguradora.url()}});
    }
    QTextStream(stdout) << "fake insurer at " << seguradora.url() << " (" << nome << ")" << Qt::endl;
    return app.exec();
}
