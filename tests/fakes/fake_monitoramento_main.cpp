// karvo-fake-monitoramento: the trip-monitoring web service (layout 'R') on
// loopback for trying the consoles' "Monitoramento" by hand. It listens at
// the demo's address of company 1860 (127.0.0.1:18600, --porta) under
// /sivirafull/Service.asmx, takes the demo's login and password (--login,
// --senha; the demo's password is KARVO_DEMO_MONITORAMENTO_SENHA, default
// "demo"), answers ImportarViagem and CancelarViagem with Id 77 (--id,
// --mensagem), and with --falha recusa|demora|lixo|sem-retorno|vazio a SOAP
// fault, nothing for a minute, a page that is no XML, an answer without its
// result or an empty body. Prints its address and serves until killed.
#include "tests/fakes/monitoramento_soap.h"
#include "tests/fakes/opcoes_monitoramento.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    fakes::declaraOpcoesMonitoramento(parser);
    parser.process(app);
    fakes::MonitoramentoSoap servico;
    if (const QString erro = fakes::aplicaOpcoesMonitoramento(parser, servico); !erro.isEmpty()) {
        QTextStream(stderr) << "cannot apply " << erro << Qt::endl;
        return 2;
    }
    QTextStream(stdout) << servico.url() << Qt::endl;
    return app.exec();
}
