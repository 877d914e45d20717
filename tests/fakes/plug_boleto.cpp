/*
 * Plays a bank-slip service split over two HTTPS servers that share one generated certificate. The
 * first takes slips, reports on them and accepts a batch print, answering with a protocol; the
 * second delivers the PDF under that protocol. On both, the gate looks first for an answer a test
 * set with responde, then builds one from the request, and otherwise leaves it to the routes.
 */
#include "tests/fakes/plug_boleto.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fakes {

namespace {

QByteArray texto(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

}  // namespace

PlugBoleto::PlugBoleto() : certificado_(CertificadoTeste::gera()) {
    ca_ = pasta_.filePath(QStringLiteral("plugboleto-ca.pem"));
    QFile f(ca_);
    // The certificate is written out so that a client can be told to trust it.
    if (f.open(QIODevice::WriteOnly)) f.write(certificado_.certificadoPem);
    servico_ = std::make_unique<HttpServer>(certificado_.configuracaoServidor());
    cobranca_ = std::make_unique<HttpServer>(certificado_.configuracaoServidor());

    servico_->route("POST", "/api/v1/boletos/descarta/lote",
                    json(R"({"_status":"sucesso","_dados":{"_sucesso":[{"idintegracao":"descartado"}],"_falha":[]}})"));
    // The answers that depend on the request, unless a test gave its own.
    servico_->setGate([this](const RecordedRequest& r) -> std::optional<Answer> {
        // Has to come first, or the built-in answers below would hide those of a test.
        if (auto a = roteiro(servico_.get(), r)) return a;
        if (r.method == "POST" && r.path == QLatin1String("/api/v1/boletos/lote")) {
            QJsonArray sucesso;
            const QJsonArray titulos = QJsonDocument::fromJson(r.body).array();
            // Ids go on counting across calls: from 5, two slips get PB5 and PB6 and the next
            // batch starts at PB7. Results keep the order of the request, and a body that is not
            // an array gives an empty success list.
            for (int i = 0; i < titulos.size(); ++i)
                sucesso.append(QJsonObject{{"idintegracao", QStringLiteral("PB%1").arg(proximoId++)},
                                           {"situacao", "SALVO"},
                                           {"TituloNossoNumero", titulos[i].toObject().value("TituloNossoNumero")}});
            return json(texto(
                {{"_status", "sucesso"}, {"_dados", QJsonObject{{"_sucesso", sucesso}, {"_falha", QJsonArray()}}}}));
        }
        if (r.method == "GET" && r.path == QLatin1String("/api/v1/boletos")) {
            QJsonArray dados;
            // Either spelling of the parameter is accepted; the lowercase one is read when the
            // other is empty.
            const QString ids = r.queryValue("IdIntegracao").isEmpty() ? r.queryValue("idIntegracao")
                                                                       : r.queryValue("IdIntegracao");
            // Ids are echoed as registered without a check that they were issued. Empty parts are
            // skipped, so PB5,,PB6 gives two entries and no ids an empty list.
            for (const QString& id : ids.split(',', Qt::SkipEmptyParts))
                dados.append(QJsonObject{{"idintegracao", id}, {"situacao", "REGISTRADO"}, {"motivo", ""}});
            return json(texto({{"_status", "sucesso"}, {"_dados", dados}}));
        }
        if (r.method == "POST" && r.path == QLatin1String("/api/v1/boletos/impressao/lote"))
            return json(texto({{"_status", "sucesso"},
                               {"_mensagem", "Solicitação de impressão em lote salva com sucesso"},
                               {"_dados", QJsonObject{{"protocolo", protocolo}}}}));
        return std::nullopt;
    });
    cobranca_->setGate([this](const RecordedRequest& r) -> std::optional<Answer> {
        if (auto a = roteiro(cobranca_.get(), r)) return a;
        // Only the protocol handed out by the print request finds the PDF.
        if (r.method == "GET" && r.path == QLatin1String("/api/v1/boletos/impressao/lote/") + protocolo)
            return Answer{200, {{"Content-Type", "application/pdf"}}, pdf};
        return std::nullopt;
    });
}

void PlugBoleto::responde(HttpServer& host, const QByteArray& method, const QString& path, const Answer& answer) {
    // Put in front, so the latest answer for a path wins over earlier ones. The server is
    // remembered by address, so host must be one of this object's two.
    respostas_.prepend({&host, method, path, answer});
}

std::optional<Answer> PlugBoleto::roteiro(const HttpServer* host, const RecordedRequest& r) const {
    for (const Resposta& a : respostas_)
        if (a.host == host && a.method == r.method && a.path == r.path) return a.answer;
    return std::nullopt;
}

QString PlugBoleto::hostServico() const { return QStringLiteral("127.0.0.1:%1").arg(servico_->port()); }
QString PlugBoleto::hostCobranca() const { return QStringLiteral("127.0.0.1:%1").arg(cobranca_->port()); }

// Grouped by server, not by time: a PDF download is listed after every call to the first server.
QList<RecordedRequest> PlugBoleto::requisicoes() const { return servico_->requests() + cobranca_->requests(); }

}  // namespace fakes
