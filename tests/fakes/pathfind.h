// The trip-monitoring route planner on loopback HTTP, as the demo's registry
// addresses it (API 1841): the token for the right operator, user and
// password, the loading confirmation (200), the release request (202), its
// query ("DONE") and its reversal ("REVERTED"). Each answer can be replaced,
// and the server can stall past the client's time-out or answer garbage.
#pragma once

#include "tests/fakes/http_server.h"

namespace fakes {

class PathFind {
public:
    PathFind();

    HttpServer& server() { return server_; }
    QUrl baseUrl() const { return server_.baseUrl(); }

    QString operador = QStringLiteral("OP-1841");
    QString usuario = QStringLiteral("karvo.demo");
    QString senha = QStringLiteral("demo");
    QString token = QStringLiteral("pf-tk-30d9e1c7");

    // The paths of the demo's resources.
    static constexpr const char* kAuth = "/api/v1/auth";
    static constexpr const char* kCarregamento = "/api/v1/routes/loading";
    static constexpr const char* kLiberacao = "/api/v1/routes/*/release";
    static constexpr const char* kConsulta = "/api/v1/routes/*/release/status";
    static constexpr const char* kReversao = "/api/v1/routes/*/release/revert";

    // Answers the requests of `method` and `path` with `answer` from now on.
    void responde(const QByteArray& method, const QString& path, const Answer& answer);
    static Answer json(const QByteArray& body, int status = 200) { return Answer{status, {}, body}; }

    // The requests received at a path pattern.
    int recebidas(const QString& pathPattern) const;

private:
    HttpServer server_;
};

}  // namespace fakes
