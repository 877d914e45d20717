// The Ravex REST API (trips and route planner) on loopback HTTP, as the demo's
// registry addresses it (API 2020): a bearer token for the right user and
// password (form-encoded password grant), then every other path asks for
// that token. Registrations answer {"success":true,"data":"<id>"} with ids
// of their own (RX-1, RX-2 …); look-ups of the trip and deliveries answer
// not found ("success" false); the state, city and carrier look-ups answer
// an "id". Any path can be scripted with its own answer, a reply that is
// JSON but not an object, garbage, a stall past the client's time-out or a
// refusal; later scripts win over earlier ones and over the defaults.
#pragma once

#include "tests/fakes/http_server.h"

#include <QStringList>

#include <functional>

namespace fakes {

class Ravex {
public:
    Ravex();

    HttpServer& server() { return server_; }
    QUrl baseUrl() const { return server_.baseUrl(); }

    QString usuario = QStringLiteral("karvo.ravex");
    QString senha = QStringLiteral("demo");
    QString token = QStringLiteral("rx-tk-5be21a90");

    // The paths of the demo's resources ('*' a segment the client fills).
    static constexpr const char* kAuth = "/api/token";
    static constexpr const char* kLocalizarViagem = "/api/viagem-faturada/identificador/*";
    static constexpr const char* kViagem = "/api/viagem-faturada";
    static constexpr const char* kLocalizarEntrega = "/api/viagem-faturada/*/entrega/ponto-referencia/*";
    static constexpr const char* kEntregas = "/api/viagem-faturada/*/entrega";
    static constexpr const char* kNotas = "/api/viagem-faturada/*/entrega/*/nota-fiscal";
    static constexpr const char* kItensNota = "/api/viagem-faturada/*/entrega/*/nota-fiscal/*/item";
    static constexpr const char* kCancelarViagem = "/api/viagem-faturada/*/cancelar";
    static constexpr const char* kGrupoReferencia = "/api/grupo-referencia";
    static constexpr const char* kEstado = "/api/pais/*/estado/*";
    static constexpr const char* kCidade = "/api/estado/*/cidade/*";
    static constexpr const char* kPontoReferencia = "/api/ponto-referencia";
    static constexpr const char* kProduto = "/api/produto";
    static constexpr const char* kPedido = "/api/pedido";
    static constexpr const char* kItensPedido = "/api/pedido/*/item";
    static constexpr const char* kTipoVeiculo = "/api/tipo-veiculo";
    static constexpr const char* kTransportadora = "/api/transportadora/documento/*";
    static constexpr const char* kVeiculo = "/api/veiculo";

    // Answers the requests of `method` at `pathPattern` with `answer` from
    // now on; `gerador` makes an answer per request.
    void responde(const QByteArray& method, const QString& pathPattern, const Answer& answer);
    void responde(const QByteArray& method, const QString& pathPattern,
                  std::function<Answer(const RecordedRequest&)> gerador);

    static Answer json(const QByteArray& body, int status = 200) { return Answer{status, {}, body}; }
    // {"success":true,"data":"<data>"}
    static Answer sucesso(const QString& data);
    // {"success":false,"data":null,"message":"<mensagem>"}
    static Answer falha(const QString& mensagem, int status = 200);
    // {"success":true,"data":{"id":"<id>"}}
    static Answer comId(const QString& id);

    // The requests received at a path pattern (empty: any; the token's included).
    QList<RecordedRequest> recebidas(const QString& pathPattern, const QByteArray& method = {}) const;
    // Every request but the token's as "METHOD path", in order.
    QStringList ordem() const;

private:
    struct Script {
        QByteArray method;
        QString pattern;
        std::function<Answer(const RecordedRequest&)> gerador;
    };
    std::optional<Answer> responder(const RecordedRequest& r);

    HttpServer server_;
    QList<Script> scripts_;
    int proximoId_ = 0;
};

}  // namespace fakes
