/*
 * Runs an HTTPS server with a certificate and key read from the source tree, and scripts its
 * answers in two layers. The gate handles the authentication path by looking into the request
 * body, and passes other requests on to the routes. Those start from a catch-all success, with
 * specific answers registered after it so that they take over, and responde adds a test's own in
 * the same way.
 */
#include "tests/fakes/niceplanet.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslKey>

namespace fakes {

namespace {

QString dataDir() { return QStringLiteral(KARVO_SOURCE_DIR "/tests/net/data/"); }

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, which fromData turns into an empty certificate
    // list.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QSslConfiguration tls() {
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> certs = QSslCertificate::fromData(readFile(dataDir() + "loopback.crt"));
    // first() may not be called on an empty list, hence the check.
    if (!certs.isEmpty()) c.setLocalCertificate(certs.first());
    c.setPrivateKey(QSslKey(readFile(dataDir() + "loopback.key"), QSsl::Rsa));
    // The server asks its clients for no certificate; the client's check of this one is up to the
    // client, with caFile().
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    return c;
}

}  // namespace

QString NicePlanet::caFile() { return dataDir() + "loopback.crt"; }

const QStringList& NicePlanet::recursos() {
    // Built once and returned by reference, so callers may keep the reference.
    static const QStringList r{"autenticacao",           "pecuarista",          "propriedade",
                               "vinculos",               "solicitacao",         "solicitacao_consulta",
                               "monitoramento",          "pecuarista_novo",     "pecuarista_editar",
                               "propriedade_nova",       "propriedade_editar",  "vinculo_novo",
                               "vinculo_editar",         "pecuarista_files_novo", "pecuarista_files_editar",
                               "propriedade_files_novo", "propriedade_files_editar", "nfe_nova",
                               "nfe_editar",             "gta_nova"};
    return r;
}

NicePlanet::NicePlanet() : server_(tls()) {
    // Every registration succeeds with a new id unless a test says otherwise.
    server_.route("", "/*", json(R"({"error":false,"insert_id":88,"message":"ok"})"));
    // The body is the bare word in capitals, which is not valid JSON (its literal is lowercase),
    // so a client has to recognise it before parsing.
    server_.route("POST", "/pecuarista", json("FALSE"));
    server_.route("POST", "/propriedade", json(R"([{"id":"P-310","status":"ativo"}])"));
    server_.route("GET", "/vinculos/*", json(R"([{"propriedade":"P-310","pecuarista":"R-55"}])"));
    // A request still open carries a single space as its conclusion date, neither an empty string
    // nor null.
    server_.route("POST", "/solicitacao",
                  json(R"({"error":false,"insert_id":901,"status_solicitacao":"0","status":"recebida",)"
                       R"("data_solicitacao":"2024-03-05 14:07:09","data_conclusao":" "})"));
    server_.route("GET", "/solicitacao_consulta/*",
                  json(R"([{"status":"concluida","status_solicitacao":"2","parecer":"Sem restrições",)"
                       R"("data_conclusao":"2024-03-05 14:07:09"}])"));
    // The raw string keeps both backslashes, so JSON decoding turns each pair into one: the parsed
    // PDF address still has a backslash before every slash. The coordinates come twice, as rounded
    // text and as finer numbers.
    server_.route("GET", "/monitoramento/*",
                  json(R"([{"situacao":"2","id":5501,"biomas":"Cerrado","latitude":"-15.6","longitude":"-56.1",)"
                       R"("tipo_monitoramento":"Completo","data_monitoramento":"2024-03-04 09:00:00",)"
                       R"("latitudeDecimal":-15.6012,"longitudeDecimal":-56.0977,)"
                       R"("PDF":"https:\\/\\/relatorios.local\\/5501.pdf"}])"));
    // The token only for the right password.
    server_.setGate([this](const RecordedRequest& r) -> std::optional<Answer> {
        if (r.path != QLatin1String("/autenticacao")) return std::nullopt;
        // A body that is not a JSON object gives an empty object here, so its missing e-mail leads
        // to the 401 below.
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        // Password and token are read when the request arrives, so a test may change them after
        // construction. Any e-mail that is not empty will do.
        if (o.value("senha").toString() == senha && !o.value("email").toString().isEmpty())
            return json(QByteArray(R"({"X-Token":")") + token.toUtf8() + R"("})");
        return json(R"({"status":"error","message":"Usuário ou senha inválidos"})", 401);
    });
}

void NicePlanet::responde(const QByteArray& method, const QString& path, const Answer& answer) {
    server_.route(method, path, answer);
    // The plain path does not cover what lies below it, so a resource called with an id, such as
    // /vinculos/7, needs the second route.
    server_.route(method, path + "/*", answer);
}

}  // namespace fakes
