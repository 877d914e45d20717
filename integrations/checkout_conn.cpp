/*
 * Sends JSON requests to REST services whose address and credentials are rows of INTEGRACAO_API,
 * and logs their outcome in the integration tables. RequestJson reads the row, decrypts the
 * credential, sends, follows redirects by hand and judges the reply. Failures on that path become
 * a Falha, which one outer handler turns into the error document it logs and returns. Queries and
 * log writes share the session own_, either a sibling opened by the constructor or one lent
 * through sobre.
 */
#include "integrations/checkout_conn.h"

#include "integrations/conexao.h"

#include "secrets/secret.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <net/http.h>

#include <QDateTime>

#include <stdexcept>

namespace integracao {

namespace {

QString texto(const char* s) { return QString::fromUtf8(s); }

// Only the first letter counts, in either case: "incluir" gives POST. An empty text or any other
// letter gives PATCH.
QByteArray metodo(const QString& letra) {
    switch (letra.isEmpty() ? char(0) : letra.at(0).toUpper().toLatin1()) {
    case 'I':
        return "POST";
    case 'U':
        return "PUT";
    case 'G':
        return "GET";
    case 'D':
        return "DELETE";
    default:
        return "PATCH";
    }
}

// Ports are compared after filling in the scheme's default, so an https URL without a port matches
// one with 443, while https and http on the same host differ.
bool mesmaOrigem(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

// A failure of the call; `mensagem` goes into the error document.
struct Falha : std::runtime_error {
    explicit Falha(const QString& m) : std::runtime_error(m.toStdString()) {}
};

constexpr int kMaxRedirecionamentos = 5;

}  // namespace

// The payment's status is the only "status" in the document, so a search by member name through
// the first order reaches "EXPIRED".
net::Json documentoLinkExpirado() {
    // One clock reading serves the three dates, so they agree.
    const std::string agora = hostdb::clock::now().toString(Qt::ISODate).toStdString();
    net::Json pagamento = net::Json::object();
    pagamento["$id"] = "3";
    pagamento["price"] = "0";
    pagamento["numberOfPayments"] = "1";
    pagamento["createdDate"] = agora;
    pagamento["status"] = "EXPIRED";
    net::Json pedido = net::Json::object();
    pedido["$id"] = "2";
    pedido["orderNumber"] = "";
    pedido["createdDate"] = agora;
    pedido["payment"] = pagamento;
    net::Json link = net::Json::object();
    link["$id"] = "1";
    link["productId"] = "";
    link["createdDate"] = agora;
    link["orders"] = net::Json::array({pedido});
    return link;
}

TValdraneCheckoutConn::TValdraneCheckoutConn(hostdb::Session* shared) {
    if (!shared) throw std::runtime_error(texto("Não foi possível conectar ao banco de dados.").toStdString());
    // owned_ keeps the sibling alive as long as this object; the methods work through own_,
    // whichever way it was set.
    owned_ = shared->openSibling();
    own_ = owned_.get();
}

std::unique_ptr<TValdraneCheckoutConn> TValdraneCheckoutConn::sobre(hostdb::Session& own) {
    // Plain new, because make_unique cannot reach the private constructor. owned_ stays empty, so
    // the lent session is not destroyed here and must outlive the result.
    std::unique_ptr<TValdraneCheckoutConn> c(new TValdraneCheckoutConn());
    c->own_ = &own;
    return c;
}

// Defined here because the header only forward-declares hostdb::Session, and unique_ptr needs the
// complete type to destroy it.
TValdraneCheckoutConn::~TValdraneCheckoutConn() = default;

// Enabled means that the resource is registered under this API and the API has a URL. An id that
// is not a number becomes 0 in the query.
bool TValdraneCheckoutConn::RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso) {
    return !own_->scalar(QStringLiteral("SELECT 1 FROM KARVO_MAT.INTEGRACAO_RECURSO IR, KARVO_MAT.INTEGRACAO_API IA "
                                        " WHERE IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API "
                                        "   AND UPPER(IR.NOME_RECURSO) = UPPER(:recurso) "
                                        "   AND IA.ID_INTEGRACAO_API = :api AND IA.URL IS NOT NULL"),
                         {{"recurso", ANomeRecurso}, {"api", AIdAPI.toLongLong()}})
                .isNull();
}

// NVL keeps two cases apart: no row answers the resource name itself, while a row without a
// procedure yields " ", trimmed to an empty service name.
QString TValdraneCheckoutConn::RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso) {
    const QVariant v = own_->scalar(QStringLiteral("SELECT NVL(STORED_PROCEDURE, ' ') FROM KARVO_MAT.INTEGRACAO_RECURSO "
                                                   " WHERE UPPER(NOME_RECURSO) = UPPER(:recurso) "
                                                   "   AND ID_INTEGRACAO_API = :api AND ROWNUM <= 1"),
                                    {{"recurso", ANomeRecurso}, {"api", AIdAPI.toLongLong()}});
    return v.isNull() ? ANomeRecurso : v.toString().trimmed();
}

QString TValdraneCheckoutConn::RetornaOperacao(const QString& AOperacao) { return TConexao::RetornaOperacao(AOperacao); }

net::Json TValdraneCheckoutConn::RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                                                   const QString& Aid_integracao) {
    return TConexao::RetornaHeadJson(ADocumento, AOperacao, Aid_integracao);
}

// AStatusCode is written when a reply is accepted for judging, when the URL is missing and when
// the connection is refused. Other failures leave the caller's value, which is also what the log
// receives.
QString TValdraneCheckoutConn::RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                                           const QString& ARecurso, const QString& Aid_integracao,
                                           const net::Json& AJson, const QString& AParametro, int& AStatusCode,
                                           QString& AJsonRetorno, const QString& AMetodoLog,
                                           TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente) {
    AJsonRetorno.clear();
    // Serialised once, outside the try, so the request body and the log entry of either outcome
    // use the same text.
    const QString envio = net::dump(AJson);
    try {
        try {
            auto api = own_->prepare(QStringLiteral(
                "SELECT RTRIM(URL, '/'), TRIM(USUARIO), TRIM(SENHA), TRIM(TOKEN) FROM KARVO_MAT.INTEGRACAO_API "
                " WHERE ID_INTEGRACAO_API = :id"));
            api->bind("id", AIdAPI.toLongLong());
            api->execute();
            // Besides the status 500, this case puts the error document in AJsonRetorno, which
            // stays empty for other failures that come before a reply.
            if (!api->next() || api->value(0).toString().isEmpty()) {
                AStatusCode = 500;
                AJsonRetorno = documentoErro(texto("URL API não informado."));
                throw Falha(texto("URL API não informado."));
            }
            const QString url = api->value(0).toString();
            const QString usuario = api->value(1).toString();
            const QString senha = api->value(2).toString();
            const QString token = api->value(3).toString();
            // The values are already copied out, so the statement is released before the network
            // call instead of staying open while it waits.
            api.reset();

            net::Request req;
            req.method = metodo(AOperacao);
            // Trailing slashes were cut in the SQL, so exactly one is put back: "base//" with
            // service "links" and parameter "12" gives "base/links/12".
            req.url = QUrl(url + QLatin1Char('/') + (AParametro.isEmpty() ? AServico : AServico + '/' + AParametro));
            req.headers = {{"Content-Type", "application/json"}};
            req.body = envio.toUtf8();
            req.timeoutMs = limiteIntegracaoMs(own_->path());
            req.maxReplyBytes = limiteRespostaBytes(own_->path());
            // Caught separately so that the message names the API and the setting to check. The
            // key is fetched even when there is no password or token to decrypt; a bearer call
            // without a token goes out with no credential.
            try {
                const QByteArray chave = edoc::secretKey(own_->path());
                if (AAutenticacao == TAutenticacao::BASIC) {
                    req.user = usuario;
                    if (!senha.isEmpty()) req.password = edoc::decryptSecret(chave, senha);
                } else if (!token.isEmpty()) {
                    req.bearerToken = edoc::decryptSecret(chave, token);
                }
            } catch (const std::exception&) {
                throw Falha(texto("Não foi possível decifrar as credenciais da API %1: verifique a chave de "
                                  "criptografia das configurações.")
                                .arg(AIdAPI));
            }

            net::HttpClient client;
            // The request keeps its credentials from hop to hop, so each target is compared with
            // this first URL, not with the hop before it.
            const QUrl origem = req.url;
            net::Response resp = client.send(req);
            for (int i = 0; resp.status >= 300 && resp.status < 400 && !resp.header("Location").isEmpty(); ++i) {
                // A relative Location is resolved against the URL just requested.
                const QUrl destino = req.url.resolved(QUrl(QString::fromUtf8(resp.header("Location"))));
                // i counts the redirects already followed: five are allowed and the sixth is
                // refused. User info is removed from the target because this text reaches the log.
                if (i >= kMaxRedirecionamentos || !mesmaOrigem(origem, destino))
                    throw Falha(texto("Erro ao executar ") +
                                texto("redirecionamento recusado para %1").arg(destino.toString(QUrl::RemoveUserInfo)));
                req.url = destino;
                // After a 303 the result is fetched with a GET without a body; other redirects
                // repeat the method and body, so a POST stays a POST.
                if (resp.status == 303) {
                    req.method = "GET";
                    req.body.clear();
                }
                resp = client.send(req);
            }
            switch (resp.error) {
            case net::ErrorKind::None:
            // An HTTP error still carries a status and a body, which are judged below. A 3xx
            // without a Location also gets there and fails.
            case net::ErrorKind::HttpStatus:
                break;
            case net::ErrorKind::ConnectionRefused:
                // The socket error number stands where an HTTP status would, so the caller and the
                // log can tell a refused connection from a reply.
                AStatusCode = 10061;
                throw Falha(texto("Erro ao executar ") + texto("Socket Error # 10061 Conexão recusada por ") +
                            net::shownUrl(url));
            case net::ErrorKind::Timeout:
                // The limit is shown in seconds: 2500 ms reads as 2.5.
                throw Falha(texto("Erro ao executar ") +
                            texto("tempo limite da integração esgotado (%1 s, configuração %2)")
                                .arg(req.timeoutMs / 1000.0)
                                .arg(QString::fromLatin1(kTimeoutSetting)));
            case net::ErrorKind::Insecure:
                throw Falha(texto("Erro ao executar ") + resp.errorText);
            case net::ErrorKind::TooLarge:
                throw Falha(texto("Erro ao executar ") + resp.errorText +
                            texto(" (configuração %1)").arg(QString::fromLatin1(kMaxReplySetting)));
            default:
                throw Falha(texto("Erro ao executar ") + texto("falha de rede: ") + resp.errorText);
            }
            AJsonRetorno = QString::fromUtf8(resp.body);
            AStatusCode = resp.status;
            if (AStatusCode >= 300) {
                // A blank 404 for a link past its validity counts as an answer: the call returns
                // "OK" with the "EXPIRED" document, but AStatusCode stays 404. With ADataVigente
                // true, the same reply is a failure. On failure the service's body remains in
                // AJsonRetorno.
                if (AVerificaVigencia && AJsonRetorno.trimmed().isEmpty() && AStatusCode == 404 && !ADataVigente)
                    AJsonRetorno = net::dump(documentoLinkExpirado());
                else
                    throw Falha(texto("Erro ao executar ") + trechoLog(AJsonRetorno));
            }
            gravaLog(AIdAPI, ARecurso, AMetodoLog, Aid_integracao, AStatusCode, envio, AJsonRetorno);
            return QStringLiteral("OK");
        } catch (const Falha&) {
            throw;
        } catch (const std::exception& e) {
            throw Falha(texto("Erro ao executar ") + QString::fromUtf8(e.what()));
        }
    } catch (const Falha& f) {
        const QString erro = documentoErro(QString::fromStdString(f.what()));
        gravaLog(AIdAPI, ARecurso, AMetodoLog, Aid_integracao, AStatusCode, envio, erro);
        return erro;
    }
}

void TValdraneCheckoutConn::gravaLog(const QString& idApi, const QString& recurso, const QString& metodoLog,
                                     const QString& chave, int status, const QString& envio,
                                     const QString& retorno) {
    try {
        hostdb::Session& s = *own_;
        const QVariant idRecurso = s.scalar(QStringLiteral("SELECT ID_INTEGRACAO_RECURSO FROM KARVO_MAT.INTEGRACAO_RECURSO "
                                                           " WHERE UPPER(NOME_RECURSO) = UPPER(:nome) "
                                                           "   AND ID_INTEGRACAO_API = :api AND ROWNUM <= 1"),
                                            {{"nome", recurso}, {"api", idApi.toLongLong()}});
        // A resource not registered under this API leaves no log entry, and the call's result is
        // unaffected.
        if (recurso.isEmpty() || idRecurso.isNull()) return;
        const QVariant id = s.scalar(QStringLiteral("SELECT KARVO_MAT.SQ_INTEGRACAO_LOG.NEXTVAL FROM DUAL"));
        if (id.isNull()) return;
        const Desfecho d = desfechoStatus(status);
        // The log row and the resource's pointer get the same time.
        const QDateTime agora = hostdb::clock::now();
        // RESOLVE_INTEGRACAO follows the status alone: 201 stores 0, while 404 and 10061 store 1,
        // even when the 404 was accepted as an expired link.
        s.execute(QStringLiteral("INSERT INTO KARVO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, "
                                 "TIMESTAMP_LOG, IDENTIFICADOR, CHAVE, SITUACAO, RESOLVE_INTEGRACAO) "
                                 "VALUES (:id, :recurso, :agora, :rotulo, :chave, :situacao, :resolve)"),
                  {{"id", id},
                   {"recurso", idRecurso},
                   {"agora", agora},
                   {"rotulo", rotuloLog(metodoLog)},
                   {"chave", chave},
                   {"situacao", texto(d.situacao)},
                   {"resolve", status >= 200 && status <= 299 ? 0 : 1}});
        s.execute(QStringLiteral("UPDATE KARVO_MAT.INTEGRACAO_LOG SET JSON_ENVIO = :envio, JSON_RETORNO = :retorno, "
                                 "MENSAGEM_RETORNO = :retorno WHERE ID_INTEGRACAO_LOG = :id"),
                  {{"envio", trechoLog(envio)}, {"retorno", trechoLog(retorno)}, {"id", id}});
        // The resource row keeps just the latest call's time and message; earlier ones remain in
        // the log.
        s.execute(QStringLiteral("UPDATE KARVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :agora, "
                                 "ULTIMA_MENSAGEM = :ultima WHERE ID_INTEGRACAO_RECURSO = :recurso"),
                  {{"agora", agora}, {"ultima", texto(d.ultima)}, {"recurso", idRecurso}});
    } catch (const std::exception&) {
        // A call is not failed by its log.
    }
}

}  // namespace integracao
