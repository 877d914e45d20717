// The risk-management SMP service on loopback: a document/literal SOAP
// endpoint that answers InsereSMP, BuscaSMP and CancelaSMP for the token it
// is told (another token: TransacaoOk false), and on demand refuses the
// transaction with its error list, answers a SOAP fault, a body that is not
// XML, an empty body, an envelope without the result, or too late.
#pragma once

#include "tests/fakes/http_server.h"

#include <QList>
#include <QPair>

#include <functional>

namespace fakes {

class Apisul {
public:
    Apisul();

    HttpServer& server() { return server_; }
    static QString path() { return QStringLiteral("/ApisulLog.Integracao.SMP.svc"); }
    QString url() const;  // the endpoint

    using Mensagem = QPair<int, QString>;

    int token = 208080;
    enum class Modo { Ok, Recusa, Falha, NaoXml, Vazio, SemResultado, Lento };
    Modo modo = Modo::Ok;
    int atrasoMs = 3000;  // Lento

    // InsereSMP's answer.
    int numero = 12345;
    int ano = 2024;
    QList<Mensagem> sucessos{{1, QStringLiteral("SMP incluída com sucesso")}};
    QList<Mensagem> avisos;
    // The errors of a refusal (Recusa, or a wrong token).
    QList<Mensagem> erros{{12, QStringLiteral("Placa não cadastrada")}};
    // BuscaSMP's SMP status and CancelaSMP's flag.
    QString status = QStringLiteral("Em Monitoramento");
    bool cancelada = true;
    // Called with each request before it is answered (another clerk's work meanwhile).
    std::function<void(const RecordedRequest&)> aoReceber;

    // The operation element of a recorded request ("InsereSMP", …).
    static QString operacao(const RecordedRequest& r);
    // The text of the first element of that local name in a request.
    static QString elemento(const RecordedRequest& r, const QString& nome);

private:
    std::optional<Answer> responde(const RecordedRequest& r) const;
    HttpServer server_;
};

}  // namespace fakes
