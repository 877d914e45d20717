/*
 * Answers the monitoring service's calls from state held in memory. atende, the server's gate,
 * checks the credentials, then the answers a test has scripted, then the registrations described
 * by kCadastros, and last the trip and its status. A registration stores a code that later
 * look-ups find, so the order of requests matters. Tests look at the traffic through recebidas,
 * which filters the server's log with the same pattern match as the scripted answers.
 */
#include "tests/fakes/trafegus.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace fakes {

namespace {

bool casa(const QString& pattern, const QString& path) {
    const QRegularExpression re(QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(
        pattern, QRegularExpression::UnanchoredWildcardConversion)));
    return re.match(path).hasMatch();
}

QByteArray numero(const char* membro, qint64 valor) {
    return QByteArray("{\"") + membro + "\":" + QByteArray::number(valor) + "}";
}

// One kind of registration: its path, the body's array and member, the
// reply's code member.
struct Cadastro {
    const char* caminho;
    const char* lista;
    const char* documento;
    const char* codigo;
    // A pointer to member, because the table is shared while the maps belong to each Trafegus.
    QMap<QString, qint64> Trafegus::*conhecidos;
};

const Cadastro kCadastros[] = {
    {Trafegus::kVeiculo, "veiculo", "placa", "codigo_veiculo", &Trafegus::veiculos},
    {Trafegus::kMotorista, "motorista", "cpf_motorista", "codigo_motorista", &Trafegus::motoristas},
    {Trafegus::kAjudante, "ajudante", "cpf_ajudante", "codigo_embarcador", &Trafegus::ajudantes},
    {Trafegus::kTransportador, "transportador", "documento_transportador", "codigo_transportador",
     &Trafegus::transportadores},
};

}  // namespace

Trafegus::Trafegus() {
    server_.setGate([this](const RecordedRequest& r) { return atende(r); });
}

void Trafegus::responde(const QByteArray& method, const QString& pathPattern, const Answer& answer) {
    roteiro_.prepend({method, pathPattern, answer});
}

QList<RecordedRequest> Trafegus::recebidas(const QByteArray& method, const QString& pathPattern) const {
    QList<RecordedRequest> v;
    for (const RecordedRequest& r : server_.requests())
        if ((method.isEmpty() || r.method == method) && casa(pathPattern, r.path)) v << r;
    return v;
}

std::optional<Answer> Trafegus::atende(const RecordedRequest& r) {
    const QByteArray basic = "Basic " + (usuario + u':' + senha).toUtf8().toBase64();
    // Checked ahead of the scripted answers, so a request with wrong credentials gets 401 even
    // where a test has set a reply.
    if (r.header("Authorization") != basic || r.header("X-App-Trafegus") != xApp.toUtf8())
        return json(R"({"error":["Acesso negado"]})", 401);
    for (const Roteiro& s : roteiro_)
        if ((s.method.isEmpty() || s.method == r.method) && casa(s.pattern, r.path)) return s.answer;

    // A body that is not a JSON object becomes an empty one and fails the checks below like a
    // missing member.
    const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
    for (const Cadastro& c : kCadastros) {
        const QByteArray prefixo = QByteArray(c.caminho) + '/';
        auto& conhecidos = this->*c.conhecidos;
        // The raw path is still percent-encoded, so a slash inside the value, sent as %2F, does
        // not count as a separator.
        if (r.method == "GET" && r.rawPath.startsWith(prefixo)) {
            // The value is the one segment after the resource's path.
            const QString valor = QUrl::fromPercentEncoding(r.rawPath.mid(prefixo.size()));
            // An unknown value is not an error: the reply is 200 with an empty list.
            if (r.rawPath.mid(prefixo.size()).contains('/') || !conhecidos.contains(valor))
                return json(QByteArray("{\"") + c.lista + "\":[]}");
            return json(numero("codigo", conhecidos.value(valor)));
        }
        if (r.method == "POST" && r.path == QLatin1String(c.caminho)) {
            // Each missing level yields an undefined value, which ends as an empty string. A
            // document sent as a number does too and is refused.
            const QString valor = corpo.value(c.lista).toArray().at(0).toObject().value(c.documento).toString();
            if (valor.isEmpty()) return json(QByteArray(R"({"error":["Campo )") + c.documento + R"( obrigatório"]})");
            // The four kinds share one counter: the first registration gets 501, the next 502.
            // Registering a value again replaces its code.
            conhecidos.insert(valor, proximoCodigo);
            return json(numero(c.codigo, proximoCodigo++), 201);
        }
    }
    if (r.method == "POST" && r.path == QLatin1String(kViagem)) {
        if (!corpo.value("viagem").isArray()) return json(R"({"mensagem":["Viagem inválida"]})", 422);
        return json(numero("cod_viagem", codViagem), 201);
    }
    if (r.method == "PUT" && casa(QString::fromLatin1(kStatus), r.path)) {
        // A missing status, or one sent as a string, reads as 0 and gets the 422.
        const int novo = corpo.value("status_viagem").toObject().value("id_novo_status").toInt();
        if (novo == 1) return json(R"({"status":"Viagem efetivada"})", statusEfetivacao);
        if (novo == 2) return json(R"({"status":"Viagem cancelada"})", statusCancelamento);
        return json(R"({"mensagem":["Status inválido"]})", 422);
    }
    return json(R"({"error":["Recurso não encontrado"]})", 404);
}

}  // namespace fakes
