/*
 * Scripts a route planner's HTTP answers as fixed routes, with a gate in front that guards only
 * the token path. Wrong credentials end in the gate with a 401; right ones and all other paths
 * pass on to the routes, so responde can replace the token's answer too. Requests stay recorded in
 * the server, where recebidas counts them.
 */
#include "tests/fakes/pathfind.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace fakes {

PathFind::PathFind() {
    server_.route("POST", kCarregamento, json(R"({"message":"Carregamento confirmado"})"));
    server_.route("POST", kLiberacao, json(R"({"status":"PENDING"})", 202));
    server_.route("GET", kConsulta, json(R"({"status":"DONE"})"));
    server_.route("POST", kReversao, json(R"({"status":"REVERTED"})"));
    // The token only for the operator, user and password it knows.
    server_.setGate([this](const RecordedRequest& r) -> std::optional<Answer> {
        if (r.path != QLatin1String(kAuth)) return std::nullopt;
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        if (o.value("operationCode").toString() != operador || o.value("userCode").toString() != usuario ||
            o.value("uuid").toString() != senha)
            return json(R"({"error":"invalid credentials"})", 401);
        return std::nullopt;
    });
    // The body is built once, from the token held at construction, while the gate reads the
    // credentials at each request.
    server_.route("POST", kAuth, json(QByteArray(R"({"token":")") + token.toUtf8() + R"(","expiresIn":7200})"));
}

void PathFind::responde(const QByteArray& method, const QString& path, const Answer& answer) {
    server_.route(method, path, answer);
}

int PathFind::recebidas(const QString& pathPattern) const {
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(
        pathPattern, QRegularExpression::UnanchoredWildcardConversion));
    const QRegularExpression inteiro(QRegularExpression::anchoredPattern(re.pattern()));
    int n = 0;
    for (const RecordedRequest& r : server_.requests())
        if (inteiro.match(r.path).hasMatch()) ++n;
    return n;
}

}  // namespace fakes
