/*
 * Sets a fake trip-monitoring SOAP service up from the command line: the login it demands, the Id
 * and message it answers, how it fails and where it listens. The options must be declared before
 * parsing and applied after it, since most values are read without asking whether they were given.
 * The first bad value ends the work and is returned, with earlier settings kept.
 */
#include "tests/fakes/opcoes_monitoramento.h"

#include "tests/fakes/monitoramento_soap.h"

#include <QCommandLineParser>
#include <QMap>

namespace fakes {

void declaraOpcoesMonitoramento(QCommandLineParser& parser) {
    parser.addOptions({
        {"porta", "the port of 127.0.0.1 it listens on (0: any free one)", "N",
         QString::number(kPortaMonitoramentoDemo)},
        {"login", "the login every call must carry", "LOGIN", "frigorifico"},
        {"senha", "the password every call must carry", "PASSWORD", "demo"},
        {"id", "the Id every answer gives (the trip's protocol)", "N", "77"},
        {"mensagem", "the Mensagem every answer gives", "TEXT", "Viagem importada"},
        {"falha",
         "every call fails: recusa (a SOAP fault, HTTP 500), demora (a minute), lixo (no XML), "
         "sem-retorno (an answer without its result) or vazio (an empty body)",
         "FALHA"},
    });
}

QString aplicaOpcoesMonitoramento(const QCommandLineParser& parser, MonitoramentoSoap& servico) {
    servico.login = parser.value("login");
    servico.senha = parser.value("senha");
    servico.mensagem = parser.value("mensagem");
    bool ok = false;
    // The field is written before the check, so a bad number leaves 0 in it along with the error.
    servico.id = parser.value("id").toLongLong(&ok);
    if (!ok) return QStringLiteral("--id ") + parser.value("id");
    if (parser.isSet("falha")) {
        using M = MonitoramentoSoap::Modo;
        static const QMap<QString, M> modos = {{"recusa", M::Falha},          {"demora", M::Lento},
                                               {"lixo", M::NaoXml},           {"sem-retorno", M::SemRetorno},
                                               {"vazio", M::Vazio}};
        // An unknown word is caught here, since value() would otherwise turn it into a
        // default-constructed mode.
        if (!modos.contains(parser.value("falha"))) return QStringLiteral("--falha ") + parser.value("falha");
        servico.modo = modos.value(parser.value("falha"));
        // Set for each failure kind, though the service reads it only in mode Lento: 60000 ms is
        // the minute the option's help promises.
        servico.atrasoMs = 60000;
    }
    const quint16 porta = parser.value("porta").toUShort(&ok);
    if (!ok) return QStringLiteral("--porta ") + parser.value("porta");
    // Port 0 skips listenOn, so the server keeps the port it already has.
    if (porta != 0 && !servico.server().listenOn(porta)) return QStringLiteral("--porta %1 (in use)").arg(porta);
    return {};
}

}  // namespace fakes
