// karvo-fake-apisul: the risk-management SMP service on loopback for trying
// the trip-monitoring screen by hand. Prints its base address (set it as the
// URL of the API in the registry) and serves until killed. --token N is the
// token it accepts (default 208080); --sucesso CODE:TEXT (repeatable) the
// insert's success messages; --recusa refuses every transaction.
#include "tests/fakes/apisul.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption token("token", "the token it accepts", "N", "208080");
    const QCommandLineOption sucesso("sucesso", "a success message of the insert", "CODE:TEXT");
    const QCommandLineOption recusa("recusa", "refuses every transaction");
    parser.addOptions({token, sucesso, recusa});
    parser.process(app);

    fakes::Apisul fake;
    fake.token = parser.value(token).toInt();
    if (parser.isSet(sucesso)) {
        fake.sucessos.clear();
        for (const QString& s : parser.values(sucesso))
            fake.sucessos.append({s.section(u':', 0, 0).toInt(), s.section(u':', 1)});
    }
    if (parser.isSet(recusa)) fake.modo = fakes::Apisul::Modo::Recusa;
    QTextStream(stdout) << fake.server().baseUrl().toString() << Qt::endl;
    return app.exec();
}
