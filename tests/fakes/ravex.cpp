/*
 * Answers each request from a list of scripts, newest first, after checking a password login and a
 * bearer token. The constructor fills that list with default answers and responde appends to it,
 * so an answer set by a test hides the default for the same path. recebidas reads the recorded
 * requests back with the same pattern matching.
 */
#include "tests/fakes/ravex.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace fakes {

namespace {

QRegularExpression padrao(const QString& pathPattern) {
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(
        pathPattern, QRegularExpression::UnanchoredWildcardConversion));
    return QRegularExpression(QRegularExpression::anchoredPattern(re.pattern()));
}

// The decoded path with an encoded "/" kept as "%2F": a segment stays one.
QString caminho(const RecordedRequest& r) {
    QByteArray bruto = r.rawPath;
    // Escapes the percent sign of an encoded slash first, so the decoding below gives back "%2F"
    // and not a '/'. "12%2f3" becomes "12%252F3" and then "12%2F3", one spelling for both cases.
    bruto.replace("%2F", "%252F").replace("%2f", "%252F");
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bruto));
}

QByteArray texto(const QString& s) {
    // Lets Qt do the escaping: {"v":"abc"} without its first 5 characters and its last one is
    // "abc" with its quotes.
    return QJsonDocument(QJsonObject{{"v", s}}).toJson(QJsonDocument::Compact).mid(5).chopped(1);
}

}  // namespace

Ravex::Ravex() {
    // One counter serves all these paths, so no two resources share an id. The lambda holds this,
    // so the object must stay where it was built.
    const auto registro = [this](const RecordedRequest&) { return sucesso(QStringLiteral("RX-%1").arg(++proximoId_)); };
    for (const char* p : {kViagem, kEntregas, kNotas, kItensNota, kGrupoReferencia, kPontoReferencia, kProduto, kPedido,
                          kItensPedido, kTipoVeiculo, kVeiculo})
        responde("POST", QString::fromLatin1(p), registro);
    responde("GET", QString::fromLatin1(kLocalizarViagem), falha(QStringLiteral("Viagem não encontrada")));
    responde("GET", QString::fromLatin1(kLocalizarEntrega), falha(QStringLiteral("Entrega não encontrada")));
    responde("GET", QString::fromLatin1(kEstado), comId(QStringLiteral("51")));
    responde("GET", QString::fromLatin1(kCidade), comId(QStringLiteral("5101803")));
    responde("GET", QString::fromLatin1(kTransportadora), comId(QStringLiteral("TR-88")));
    responde("PUT", QString::fromLatin1(kCancelarViagem), json(R"({"success":true,"data":"cancelada"})"));
    server_.setGate([this](const RecordedRequest& r) { return responder(r); });
}

std::optional<Answer> Ravex::responder(const RecordedRequest& r) {
    if (r.path == QLatin1String(kAuth)) {
        if (r.method != "POST") return json(R"({"error":"method"})", 405);
        const QUrlQuery form(QString::fromUtf8(r.body));
        // Credentials are compared at each login, so a test may change usuario and senha after
        // construction.
        if (form.queryItemValue("grant_type") != QLatin1String("password") ||
            form.queryItemValue("username", QUrl::FullyDecoded) != usuario ||
            form.queryItemValue("password", QUrl::FullyDecoded) != senha)
            return json(R"({"error":"invalid_grant"})", 401);
        return json(R"({"access_token":")" + token.toUtf8() + R"(","token_type":"bearer","expires_in":7200})");
    }
    // Changing token refuses at once a client that still sends the old one.
    if (r.header("Authorization") != "Bearer " + token.toUtf8()) return json(R"({"message":"unauthorized"})", 401);
    // Backwards, so that the last script added wins; an empty method in a script fits any request
    // method.
    for (auto it = scripts_.crbegin(); it != scripts_.crend(); ++it) {
        if (!it->method.isEmpty() && it->method != r.method) continue;
        if (padrao(it->pattern).match(caminho(r)).hasMatch()) return it->gerador(r);
    }
    return json(R"({"success":false,"message":"no route"})", 404);
}

void Ravex::responde(const QByteArray& method, const QString& pathPattern, const Answer& answer) {
    responde(method, pathPattern, [answer](const RecordedRequest&) { return answer; });
}

void Ravex::responde(const QByteArray& method, const QString& pathPattern,
                     std::function<Answer(const RecordedRequest&)> gerador) {
    scripts_.append({method, pathPattern, std::move(gerador)});
}

Answer Ravex::sucesso(const QString& data) { return json(R"({"success":true,"data":)" + texto(data) + "}"); }

Answer Ravex::falha(const QString& mensagem, int status) {
    return json(R"({"success":false,"data":null,"message":)" + texto(mensagem) + "}", status);
}

Answer Ravex::comId(const QString& id) { return json(R"({"success":true,"data":{"id":)" + texto(id) + "}}"); }

QList<RecordedRequest> Ravex::recebidas(const QString& pathPattern, const QByteArray& method) const {
    const QRegularExpression re = padrao(pathPattern);
    QList<RecordedRequest> v;
    // An empty pattern needs its own test, as padrao would make it match only an empty path.
    for (const RecordedRequest& r : server_.requests())
        if ((method.isEmpty() || r.method == method) && (pathPattern.isEmpty() || re.match(caminho(r)).hasMatch())) v << r;
    return v;
}

QStringList Ravex::ordem() const {
    QStringList v;
    for (const RecordedRequest& r : server_.requests())
        if (r.path != QLatin1String(kAuth)) v << QString::fromLatin1(r.method) + u' ' + r.path;
    return v;
}

}  // namespace fakes
