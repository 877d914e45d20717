// The socio-environmental monitoring service on loopback HTTPS: the
// authentication (the token for the right password), a new request, its
// consult and its monitoring, the registrations, and the "FALSE" of an
// unknown rancher or property. Each answer can be replaced per path.
#pragma once

#include "tests/fakes/http_server.h"

namespace fakes {

class NicePlanet {
public:
    NicePlanet();

    HttpServer& server() { return server_; }
    QUrl baseUrl() const { return server_.baseUrl(); }
    // The certificate the client must trust (the setting integracao/ca_file).
    static QString caFile();

    // The resources as the registry names them, each served at "/" + name.
    static const QStringList& recursos();

    QString senha = QStringLiteral("s3nh4-smgeo");
    QString token = QStringLiteral("tok-7f3a9");

    // Answers `path` (and below it) with `answer` from now on.
    void responde(const QByteArray& method, const QString& path, const Answer& answer);
    static Answer json(const QByteArray& body, int status = 200) { return Answer{status, {}, body}; }

private:
    HttpServer server_;
};

}  // namespace fakes
