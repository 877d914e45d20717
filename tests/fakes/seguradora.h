// The insurer's endorsement service on loopback: an RPC-style SOAP endpoint
// (/index.soap, namespace "urn:ATMWebSvr", ISO-8859-1) whose `averbaCTe`
// answers an endorsement document (root "Retorno" with an "AVERBADO",
// "TESTE" or "ERRO" node) as the text of its `Response`. A wrong login gets
// an ERRO of its own; on demand it answers a SOAP fault, a body that is not
// XML, an envelope without the answer, an empty body or too late, and a
// closed port refuses.
#pragma once

#include "tests/fakes/http_server.h"

#include <QSslConfiguration>

#include <memory>

namespace fakes {

class Seguradora {
public:
    Seguradora();
    explicit Seguradora(const QSslConfiguration& tls);

    HttpServer& server() { return *server_; }
    QString url() const;  // the endpoint
    static QString path() { return QStringLiteral("/index.soap"); }
    // A loopback endpoint where nothing listens.
    static QString urlRecusada();

    QString usuario = QStringLiteral("frigorifico");
    QString senha = QStringLiteral("s3nh4-averba");
    QString codigoAtm = QStringLiteral("1234567");

    // Averbado: the AVERBADO node with the protocol; Teste: the same as
    // TESTE; Erro001: an ERRO of code "001" with the protocol in its detail;
    // Erro: an ERRO of `codigoErro`.
    enum class Modo { Averbado, Teste, Erro001, Erro, Falha, NaoXml, SemResposta, Vazio, Lento };
    Modo modo = Modo::Averbado;
    QString protocolo = QStringLiteral("06513226000000000000000000000000000123");
    QString data = QStringLiteral("29/12/2026");  // empty: the answer has no DATA
    QString hora = QStringLiteral("10:15:30");
    QString codigoErro = QStringLiteral("016");
    QString descricaoErro = QStringLiteral("Valor da mercadoria acima do limite da apólice");
    int atrasoMs = 3000;  // Lento

    // Of a recorded request: the operation element ("averbaCTe") and the
    // text of one of its arguments ("usuario", "senha", "codatm", "xmlCTe").
    static QString operacao(const RecordedRequest& r);
    static QString argumento(const RecordedRequest& r, const QString& nome);
    // The endorsement document this fake answers for a CT-e XML (its nCT,
    // serie and CNPJ of the issuer), as `modo` says.
    QString documento(const QString& xmlCte) const;

private:
    std::optional<Answer> responde(const RecordedRequest& r) const;
    void liga();
    std::unique_ptr<HttpServer> server_;
};

}  // namespace fakes
