// karvo-fake-monitoramento's command line: its options declared on a parser
// and applied to a MonitoramentoSoap, so that tests set the service up as
// the program does.
#pragma once

#include <QString>

class QCommandLineParser;

namespace fakes {

class MonitoramentoSoap;

// The demo's trip-monitoring web service (company 1860) is this port of 127.0.0.1.
inline constexpr quint16 kPortaMonitoramentoDemo = 18600;

void declaraOpcoesMonitoramento(QCommandLineParser& parser);
// Sets the service up as the parsed options say; the text of the first value
// it does not know, empty when all were applied.
QString aplicaOpcoesMonitoramento(const QCommandLineParser& parser, MonitoramentoSoap& servico);

}  // namespace fakes
