// The trip-monitoring web service on loopback: a document/literal SOAP
// endpoint that answers ImportarViagem and CancelarViagem with a Retorno
// (the Id it is told), refuses a wrong login with a SOAP fault, and on
// demand answers a fault, a body that is not XML, an envelope without the
// Retorno, an empty body or too late.
#pragma once

#include "tests/fakes/http_server.h"

namespace fakes {

class MonitoramentoSoap {
public:
    MonitoramentoSoap();

    HttpServer& server() { return server_; }
    QString url() const;  // the endpoint
    static QString path() { return QStringLiteral("/sivirafull/Service.asmx"); }

    QString login = QStringLiteral("frigorifico");
    QString senha = QStringLiteral("s3nh4-viagem");

    enum class Modo { Retorno, Falha, NaoXml, SemRetorno, Vazio, Lento };
    Modo modo = Modo::Retorno;
    qint64 id = 77;
    QString mensagem = QStringLiteral("Viagem importada");
    int atrasoMs = 3000;  // Lento

    // The operation element of a recorded request ("ImportarViagem", …).
    static QString operacao(const RecordedRequest& r);

private:
    std::optional<Answer> responde(const RecordedRequest& r) const;
    HttpServer server_;
};

}  // namespace fakes
