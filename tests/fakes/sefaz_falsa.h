// A fake tax authority on the loopback HTTPS server: a route per service
// (/ws/<service>), a script per service (accepted, rejected, malformed, empty,
// HTTP 500 with a SOAP fault, slower than the caller's time-out) and a closed
// port. It asks every client for a certificate and refuses a request without
// one (403); a signed request whose signature does not verify gets cStat 297.
// Its server certificate comes from a test authority it makes with OpenSSL.
#pragma once

#include "tests/fakes/http_server.h"

#include <QMap>
#include <QString>

#include <memory>

namespace fakes {

class SefazFalsa {
public:
    enum class Roteiro { Aceito, Rejeitado, Malformado, Vazio, Falha500, Lento };

    // `pasta` receives the test authority's certificate (ca.pem).
    explicit SefazFalsa(const QString& pasta);
    ~SefazFalsa();

    QString url(const QString& servico) const;
    QString arquivoAutoridade() const { return ca_; }
    // An INI of the components pointing every given service of `uf` (in
    // homologation, normal and contingency alike) to this fake.
    void escreveIni(const QString& arquivo, const QString& uf, const QStringList& servicos, int timeOutMs = 0) const;

    void roteiro(const QString& servico, Roteiro r, int atrasoMs = 0);
    // Stops listening: the port refuses connections from now on.
    void fecha();

    HttpServer& servidor() { return *server_; }
    const QList<RecordedRequest>& requests() const { return server_->requests(); }

private:
    QString ca_;
    QString base_;
    std::unique_ptr<HttpServer> server_;
    QMap<QString, Roteiro> roteiros_;
    QMap<QString, int> atrasos_;
};

}  // namespace fakes
