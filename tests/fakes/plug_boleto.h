// The bank-slip service on two loopback HTTPS servers (the service host and
// the collection host that serves the PDFs), with a certificate made for the
// run. By default every title registers under a new id ("PB1", "PB2", ...),
// a query lists the ids it is asked for, a PDF request gets `protocolo` and
// the collection host answers it with `pdf`. Each answer can be replaced.
#pragma once

#include "tests/fakes/certificado_teste.h"
#include "tests/fakes/http_server.h"

#include <QTemporaryDir>

#include <memory>

namespace fakes {

class PlugBoleto {
public:
    PlugBoleto();

    HttpServer& servico() { return *servico_; }
    HttpServer& cobranca() { return *cobranca_; }
    // "127.0.0.1:<port>" of each.
    QString hostServico() const;
    QString hostCobranca() const;
    // The certificate the client must trust, as a PEM file.
    QString caFile() const { return ca_; }

    // Every request of both hosts, the service's first.
    QList<RecordedRequest> requisicoes() const;

    // Answers `method` and `path` (exact) of that host with `answer` from now on.
    void responde(HttpServer& host, const QByteArray& method, const QString& path, const Answer& answer);

    static Answer json(const QByteArray& body, int status = 200) { return Answer{status, {}, body}; }

    QString protocolo = QStringLiteral("PRT-77");
    QByteArray pdf = QByteArrayLiteral("%PDF-1.4\n1 0 obj <<>> endobj\n%%EOF\n");
    int proximoId = 1;

private:
    struct Resposta {
        HttpServer* host;
        QByteArray method;
        QString path;
        Answer answer;
    };
    std::optional<Answer> roteiro(const HttpServer* host, const RecordedRequest& r) const;

    QList<Resposta> respostas_;
    CertificadoTeste certificado_;
    QTemporaryDir pasta_;
    QString ca_;
    std::unique_ptr<HttpServer> servico_, cobranca_;
};

}  // namespace fakes
