// The Trafegus monitoring service on loopback HTTP, as the demo's registry
// addresses it (API 2001): basic authentication and the "X-App-Trafegus"
// code on every request; look-ups of vehicles, drivers, assistants and
// carriers by the value that ends the path (its code once registered, none
// before); registrations that answer a new code; the trip insert with its
// "cod_viagem"; its confirmation and cancellation (201). Each answer can be
// replaced, to refuse, stall, or answer garbage.
#pragma once

#include "tests/fakes/http_server.h"

#include <QMap>

namespace fakes {

class Trafegus {
public:
    Trafegus();

    HttpServer& server() { return server_; }
    QUrl baseUrl() const { return server_.baseUrl(); }

    QString usuario = QStringLiteral("karvo.trafegus");
    QString senha = QStringLiteral("demo");
    QString xApp = QStringLiteral("742");

    // What the service knows, by plate or document: its code.
    QMap<QString, qint64> veiculos, motoristas, ajudantes, transportadores;
    qint64 proximoCodigo = 501;
    qint64 codViagem = 88017;
    int statusEfetivacao = 201;
    int statusCancelamento = 201;

    // The paths of the demo's resources.
    static constexpr const char* kVeiculo = "/ws/veiculo";
    static constexpr const char* kMotorista = "/ws/motorista";
    static constexpr const char* kAjudante = "/ws/ajudante";
    static constexpr const char* kTransportador = "/ws/transportador";
    static constexpr const char* kViagem = "/ws/viagem";
    static constexpr const char* kStatus = "/ws/viagem/*/status";

    // Answers the requests of `method` and the path pattern with `answer`
    // from now on, ahead of the service's own answers (the latest first).
    void responde(const QByteArray& method, const QString& pathPattern, const Answer& answer);
    static Answer json(const QByteArray& body, int status = 200) { return Answer{status, {}, body}; }

    // The requests received of a method (empty: any) at a path pattern.
    QList<RecordedRequest> recebidas(const QByteArray& method, const QString& pathPattern) const;

private:
    std::optional<Answer> atende(const RecordedRequest& r);

    HttpServer server_;
    struct Roteiro {
        QByteArray method;
        QString pattern;
        Answer answer;
    };
    QList<Roteiro> roteiro_;
};

}  // namespace fakes
