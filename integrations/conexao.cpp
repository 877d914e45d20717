/*
 * Sends JSON to an integration API over HTTP, checks the reply and logs the exchange. RequestJson
 * drives it: it reads the API's URL and login, sends, and ends in a returned text or an exception,
 * calling gravaLog on the way. gravaLog writes its row at once or queues it until
 * gravaLogsAdiados. operacao() gives both the HTTP method and the log label, and desfechoStatus
 * turns a status into the row's texts and pending mark. The SQL of TConexao runs on own_; shared_
 * serves to open it.
 */
#include "integrations/conexao.h"

#include "secrets/secret.h"

#include <hostdb/hostdb.h>
#include <net/http.h>

#include <QDateTime>
#include <QSettings>

#include <stdexcept>

namespace integracao {

namespace {

struct Operacao {
    QByteArray metodo;  // empty: no HTTP method
    QString rotulo;
};

// Only the first letter counts, in either case: "insert" and "i" both give POST and INCLUSÃO. An
// empty text and a letter outside Latin-1 both become 0 and end in the default.
Operacao operacao(const QString& letra) {
    switch (letra.isEmpty() ? char(0) : letra.at(0).toUpper().toLatin1()) {
    case 'I':
        return {"POST", QString::fromUtf8("INCLUSÃO")};
    case 'U':
        return {"PUT", QString::fromUtf8("ALTERAÇÃO")};
    case 'D':
        return {"DELETE", QString::fromUtf8("EXCLUSÃO")};
    case 'G':
        return {{}, QStringLiteral("CONSULTA")};
    default:
        return {{}, QStringLiteral("PATCH")};
    }
}

}  // namespace

// 204 gives resolve 0; 404 gives the client text and 503 the server text, both with resolve 1.
// 10061 is the Windows socket error for a refused connection, not an HTTP status, and RequestJson
// passes it in through Falha. A status that matches no test stays pending too.
Desfecho desfechoStatus(int status) {
    if (status >= 200 && status <= 299) return {"Integração Concluida", "Integração OK", 0};
    if (status >= 300 && status <= 414) return {"Integração Pendente (Cliente)", "Integração com pendências", 1};
    if (status >= 500 && status <= 511) return {"Integração Pendente (Servidor)", "Integração com pendências", 1};
    if (status == 10061) return {"Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1};
    return {"ERRO DESCONHECIDO", "Integração com pendências", 1};
}

QString rotuloLog(const QString& letra) { return operacao(letra).rotulo; }

namespace {

const char* const kForaDoPadrao =
    "Atenção Json fora do padrão esperado pelo Valdrane ERP! Campos esperados: status e message, por favor "
    "verifique!";

// A failure of the exchange with the status it is logged under (0: 404).
struct Falha : std::runtime_error {
    Falha(const QString& m, int s = 0) : std::runtime_error(m.toStdString()), status(s) {}
    int status;
};

QString texto(const char* s) { return QString::fromUtf8(s); }

// The message a peer gave with an error status: "message" (or "mensagem")
// of a JSON reply, else its text; cut short.
QString mensagemDoPar(const QByteArray& corpo) {
    const QString t = QString::fromUtf8(corpo).trimmed();
    const net::Json j = net::parse(t);
    QString m;
    if (j.is_object()) m = net::memberText(j, j.contains("message") ? "message" : "mensagem");
    if (m.isEmpty()) m = t;
    // simplified() turns line breaks and runs of blanks into single spaces, so the message fits on
    // one line; 500 characters then become 300 plus the ellipsis.
    m = m.simplified();
    return m.size() > 300 ? m.left(300) + QStringLiteral("…") : m;
}

}  // namespace

static QString texto_(const char* s) { return QString::fromUtf8(s); }

int limiteIntegracaoMs(const QString& dbPath) {
    const QSettings s(hostdb::settingsPath(dbPath), QSettings::IniFormat);
    bool ok = false;
    // An absent entry, a text that is no number, zero and a negative value all fall back to the
    // default: "5000" gives 5000, "abc" or "0" gives 30000.
    const int ms = s.value(kTimeoutSetting).toInt(&ok);
    return ok && ms > 0 ? ms : 30000;
}

qint64 limiteRespostaBytes(const QString& dbPath) {
    const QSettings s(hostdb::settingsPath(dbPath), QSettings::IniFormat);
    bool ok = false;
    const qint64 n = s.value(kMaxReplySetting).toLongLong(&ok);
    return ok && n > 0 ? n : net::Request::kDefaultMaxReplyBytes;
}

// 40000 characters come back as the first 32768 followed by a note with the full size, 40000, so a
// reader of the row can tell that text is missing.
QString trechoLog(const QString& texto) {
    if (texto.size() <= kLogSlice) return texto;
    return texto.left(kLogSlice) + texto_("… (%1 caracteres, truncado)").arg(texto.size());
}

net::Json linhaJson(const hostdb::Statement& q) {
    net::Json o = net::Json::object();
    for (int i = 0; i < q.columnCount(); ++i) {
        const hostdb::ColumnInfo& c = q.column(i);
        const QVariant v = q.value(i);
        net::Json j;
        switch (c.type) {
        case hostdb::ColumnType::Integer:
        case hostdb::ColumnType::Float:
            j = net::jsonNumber(v.isNull() ? 0.0 : v.toDouble());
            break;
        case hostdb::ColumnType::Date:
            // An empty date becomes a JSON null, unlike empty numbers and texts, which get 0 and
            // "". Without an AM/PM mark hh counts 24 hours, so 2 pm is written 14:00:00.
            j = v.isNull() ? net::Json() : net::jsonText(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            break;
        default:
            j = net::jsonText(v.isNull() ? QString() : v.toString());
        }
        o[c.name.toLower().toStdString()] = std::move(j);
    }
    return o;
}

net::Json linhasJson(hostdb::Statement& q) {
    net::Json a = net::Json::array();
    while (q.next()) a.push_back(linhaJson(q));
    return a;
}

QString documentoErro(const QString& message) {
    net::Json o = net::Json::object();
    // The code is the text "404" whatever the real status was; together with message it is the
    // mark by which textoFalha knows such a document.
    o["errorCode"] = "404";
    o["status"] = "Erro";
    o["message"] = message.toStdString();
    return net::dump(o);
}

QString textoFalha(const QString& resultado) {
    const net::Json j = net::parse(resultado);
    if (j.is_object() && j.contains("errorCode") && j.contains("message")) return net::memberText(j, "message");
    return resultado;
}

TConexao::TConexao(hostdb::Session& shared) : shared_(shared), own_(shared.openSibling()) {}

// Defined here because unique_ptr needs the complete hostdb::Session to delete it. Rows still
// queued are dropped, so gravaLogsAdiados has to run first.
TConexao::~TConexao() = default;

// True when the resource belongs to an API that has a URL, so clearing the URL switches off that
// API's resources. The resource name must match in full apart from case, the API name only in
// part: "webhooks" finds "ValdraneWebhooks".
bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso) {
    return !own_->scalar(QStringLiteral("SELECT 1 FROM KARVO_MAT.INTEGRACAO_RECURSO IR, KARVO_MAT.INTEGRACAO_API IA "
                                        " WHERE IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API "
                                        "   AND UPPER(IR.NOME_RECURSO) = UPPER(:recurso) "
                                        "   AND UPPER(IA.NOME) LIKE '%' || UPPER(:api) || '%' "
                                        "   AND IA.URL IS NOT NULL"),
                         {{"recurso", ANomeRecurso}, {"api", ANomeApi}})
                .isNull();
}

QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso) {
    const QVariant v = own_->scalar(
        QStringLiteral("SELECT NVL(IR.STORED_PROCEDURE, ' ') FROM KARVO_MAT.INTEGRACAO_RECURSO IR, "
                       "KARVO_MAT.INTEGRACAO_API IA "
                       " WHERE IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API "
                       "   AND UPPER(IR.NOME_RECURSO) = UPPER(:recurso) "
                       "   AND UPPER(IA.NOME) LIKE '%' || UPPER(:api) || '%' "
                       "   AND IA.URL IS NOT NULL"),
        {{"recurso", ANomeRecurso}, {"api", ANomeApi}});
    // Null means no matching row, and the resource's own name is used. A row without a procedure
    // gives a blank, which trims to an empty path; NVL needs the blank because Oracle treats an
    // empty string as null.
    return v.isNull() ? ANomeRecurso : v.toString().trimmed();
}

QString TConexao::RetornaOperacao(const QString& AOperacao) {
    const QChar c = AOperacao.isEmpty() ? QChar() : AOperacao.at(0).toUpper();
    if (c == 'D') return QStringLiteral("delete");
    if (c == 'I') return QStringLiteral("insert");
    return QStringLiteral("update");
}

net::Json TConexao::RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                                    const QString& Aid_integracao) {
    net::Json o = net::Json::object();
    o["documento"] = ADocumento.toStdString();
    o["operacao"] = AOperacao.toStdString();
    o["id_integracao"] = net::jsonNumber(Aid_integracao.toDouble());
    return o;
}

// A missing URL or an HTTP error status returns an error document and a reply that passes the
// checks returns text; the other failures of the exchange are raised as Falha, logged in the catch
// below and passed on. AStatusCode is set only when the peer answered; otherwise it keeps the
// caller's value.
QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                              const QString& Aid_integracao, const net::Json& AJson, int& AStatusCode,
                              const QString& AMetodoLog, const QString& AJsonRetorno) {
    const QString envio = net::dump(AJson);
    const Operacao op = operacao(AOperacao);

    // The name must match in full here, unlike the LIKE in the resource lookups. RTRIM takes off
    // trailing slashes, so "base//" and "envio" join below as "base/envio".
    auto api = own_->prepare(
        QStringLiteral("SELECT RTRIM(URL, '/'), TRIM(USUARIO), TRIM(SENHA) "
                       "  FROM KARVO_MAT.INTEGRACAO_API WHERE UPPER(NOME) = UPPER(:nome)"));
    api->bind("nome", ANomeApi);
    api->execute();
    if (!api->next() || api->value(0).toString().isEmpty()) return documentoErro(texto("URL API não informado."));
    const QString url = api->value(0).toString();
    const QString usuario = api->value(1).toString();
    const QString senhaCifrada = api->value(2).toString();
    // Ends the statement before the exchange and before the log uses the same session; its values
    // are already copied.
    api.reset();

    QString foraDoPadrao;  // the out-of-form reply, held aside
    try {
        net::Request req;
        req.method = op.metodo;
        req.url = QUrl(url + QLatin1Char('/') + AServico);
        req.headers = {{"Content-Type", "application/json; charset=UTF-8"},
                       {"Content-Encoding", "UTF-8"},
                       {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
                       {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
        req.body = envio.toUtf8();
        req.user = usuario;
        if (!senhaCifrada.isEmpty()) {
            try {
                req.password = edoc::decryptSecret(edoc::secretKey(own_->path()), senhaCifrada);
            } catch (const std::exception&) {
                throw Falha(texto("Não foi possível decifrar a senha da API ") + ANomeApi +
                            texto(": verifique a chave de criptografia das configurações."));
            }
        }
        req.timeoutMs = limiteIntegracaoMs(own_->path());
        req.maxReplyBytes = limiteRespostaBytes(own_->path());

        QString retorno;
        if (!op.metodo.isEmpty()) {
            net::HttpClient client;
            const net::Response resp = client.send(req);
            switch (resp.error) {
            case net::ErrorKind::None:
                break;
            case net::ErrorKind::HttpStatus: {
                AStatusCode = resp.status;
                // An error status never passes for success, not even with the body "OK".
                QString mensagem = mensagemDoPar(resp.body);
                if (mensagem.isEmpty() || mensagem == QLatin1String("OK"))
                    mensagem = resp.status == 403 ? texto("Permissão negada") : texto("Erro HTTP sem mensagem do servidor");
                // A 403 with an empty body gives "403 : Permissão negada". The row keeps the
                // peer's own text as the return and this document as the message.
                const QString corpo = documentoErro(QStringLiteral("%1 : %2").arg(resp.status).arg(mensagem));
                gravaLog(AServico, AMetodoLog, ANomeApi, trechoLog(QString::fromUtf8(resp.body)), envio,
                         Aid_integracao, resp.status, corpo);
                return corpo;
            }
            case net::ErrorKind::ConnectionRefused:
                // 10061 makes desfechoStatus choose the refused texts; the failures below carry no
                // status and are logged as 404.
                throw Falha(texto("Socket Error # 10061 Conexão recusada por ") + net::shownUrl(url), 10061);
            case net::ErrorKind::Timeout:
                // 30000 ms reads as 30 s and 1500 ms as 1.5 s. The last arg call fills %2 and %3
                // together, so a percent sign in the URL can't be taken for a marker.
                throw Falha(texto("Tempo limite da integração esgotado (%1 s, configuração %2) ao comunicar com %3")
                                .arg(req.timeoutMs / 1000.0)
                                .arg(QString::fromLatin1(kTimeoutSetting), net::shownUrl(url)));
            case net::ErrorKind::Insecure:
                throw Falha(resp.errorText);
            case net::ErrorKind::TooLarge:
                throw Falha(resp.errorText + texto(" (configuração %1)").arg(QString::fromLatin1(kMaxReplySetting)));
            default:
                throw Falha(texto("Falha de rede ao comunicar com %1: %2").arg(net::shownUrl(url), resp.errorText));
            }
            AStatusCode = resp.status;
            retorno = QString::fromUtf8(resp.body);
        }

        // 10 is the length of "mensagem" with its two quotes. Only the first occurrence is
        // renamed, and this must come before the check for message.
        const int i = retorno.indexOf(QLatin1String("\"mensagem\""));
        if (i >= 0) retorno.replace(i, 10, QStringLiteral("\"message\""));
        // This looks for the words anywhere in the text, not for keys of an object, so the parsed
        // reply is tested again further down.
        if (!retorno.contains(QLatin1String("status")) || !retorno.contains(QLatin1String("message"))) {
            foraDoPadrao = retorno.isEmpty() ? documentoErro(texto(kForaDoPadrao)) : retorno;
            throw Falha(texto(kForaDoPadrao));
        }
        gravaLog(AServico, AMetodoLog, ANomeApi, retorno, envio, Aid_integracao, AStatusCode);
        // With "N" the result is "OK", or the whole reply if its object has no status key; another
        // status becomes an exception.
        if (AJsonRetorno != QLatin1String("N")) return retorno;
        const net::Json o = net::parse(retorno);
        if (!o.is_object()) throw Falha(texto("Resposta da integração não é um objeto JSON"));
        if (!o.contains("status")) return retorno;
        const QString status = net::memberText(o, "status");
        if (status != QLatin1String("OK")) throw Falha(net::memberText(o, "message"));
        return status;
    } catch (const Falha& f) {
        const QString mensagem = QString::fromStdString(f.what());
        const QString resultado = foraDoPadrao.isEmpty() ? documentoErro(mensagem) : foraDoPadrao;
        try {
            gravaLog(AServico, AMetodoLog, ANomeApi, resultado, envio, Aid_integracao, f.status ? f.status : 404,
                     foraDoPadrao.isEmpty() ? resultado : mensagem);
        } catch (const std::exception&) {
            // The exchange's failure is the one to report.
        }
        // Falha is local to this source, so callers get the standard type with the same UTF-8
        // text.
        throw std::runtime_error(mensagem.toStdString());
    }
}

void TConexao::gravaLog(const QString& servico, const QString& metodoLog, const QString& nomeApi,
                        const QString& retorno, const QString& envio, const QString& chave, int status,
                        const QString& mensagem) {
    // Taken here and not when the row is written, so that a queued row shows when the exchange
    // happened.
    const QDateTime agora = QDateTime::currentDateTime();
    if (adiaLog_) {
        // [=] copies the texts and the time, because the references may be gone by the time the
        // row is written.
        adiados_.push_back([=, this] { gravaLogEm(agora, servico, metodoLog, nomeApi, retorno, envio, chave, status, mensagem); });
        return;
    }
    gravaLogEm(agora, servico, metodoLog, nomeApi, retorno, envio, chave, status, mensagem);
}

void TConexao::gravaLogsAdiados() {
    // The queue is emptied before the first row is written, so if one throws, a later call doesn't
    // write the earlier ones twice.
    auto adiados = std::move(adiados_);
    adiados_.clear();
    for (const auto& grava : adiados) grava();
}

void TConexao::gravaLogEm(const QDateTime& agora, const QString& servico, const QString& metodoLog,
                          const QString& nomeApi, const QString& retorno, const QString& envio, const QString& chave,
                          int status, const QString& mensagem) {
    const QString rotulo = operacao(metodoLog).rotulo;
    const Desfecho d = desfechoStatus(status);
    hostdb::Session& s = *own_;
    QVariant nome = s.scalar(QStringLiteral("SELECT IR.NOME_RECURSO FROM KARVO_MAT.INTEGRACAO_RECURSO IR, "
                                            "KARVO_MAT.INTEGRACAO_API IA "
                                            " WHERE IR.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API "
                                            "   AND UPPER(IR.STORED_PROCEDURE) = UPPER(:servico) "
                                            "   AND UPPER(IA.NOME) LIKE '%' || UPPER(:api) || '%' "
                                            "   AND IA.URL IS NOT NULL"),
                             {{"servico", servico}, {"api", nomeApi}});
    if (nome.isNull()) nome = servico;
    const QVariant recurso = s.scalar(
        QStringLiteral("SELECT ID_INTEGRACAO_RECURSO FROM KARVO_MAT.INTEGRACAO_RECURSO "
                       " WHERE NOME_RECURSO = :nome "
                       "   AND UPPER(STORED_PROCEDURE) LIKE '%' || UPPER(:servico) || '%' "
                       "   AND ROWNUM <= 1"),
        {{"nome", nome}, {"servico", servico}});
    // A service with no registered resource leaves no log row and raises no error.
    if (recurso.isNull()) return;
    const QVariant id = s.scalar(QStringLiteral("SELECT KARVO_MAT.SQ_INTEGRACAO_LOG.NEXTVAL FROM DUAL"));
    if (id.isNull()) throw std::runtime_error(texto("Sequence karvo_mat.sq_integracao_log não existe!").toStdString());
    const hostdb::Params chaveLog{{"recurso", recurso}, {"rotulo", rotulo}, {"chave", chave}, {"id", id}};
    // Older pending rows of the same resource, label and key are closed in favour of the new one,
    // even when that is pending too: with row 50 pending and id 51 drawn, row 50 gets
    // ID_RESOLVE_INTEGRACAO 51 and RESOLVE_INTEGRACAO 0.
    const int anteriores = s.execute(QStringLiteral("UPDATE KARVO_MAT.INTEGRACAO_LOG "
                                                    "   SET ID_RESOLVE_INTEGRACAO = :id, RESOLVE_INTEGRACAO = 0 "
                                                    " WHERE ID_INTEGRACAO_RECURSO = :recurso "
                                                    "   AND IDENTIFICADOR = :rotulo AND CHAVE = :chave "
                                                    "   AND RESOLVE_INTEGRACAO = 1 AND ID_INTEGRACAO_LOG < :id"),
                                     chaveLog);
    s.execute(QStringLiteral("INSERT INTO KARVO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, "
                             "TIMESTAMP_LOG, IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, "
                             "MENSAGEM_RETORNO, RESOLVE_INTEGRACAO) VALUES (:id, :recurso, :agora, :rotulo, :chave, "
                             ":situacao, :envio, :retorno, :mensagem, :resolve)"),
              {{"id", id},
               {"recurso", recurso},
               {"agora", agora},
               {"rotulo", rotulo},
               {"chave", chave},
               {"situacao", texto(d.situacao)},
               {"envio", trechoLog(envio)},
               {"retorno", trechoLog(retorno)},
               {"mensagem", trechoLog(mensagem.isEmpty() ? retorno : mensagem)},
               {"resolve", d.resolve}});
    // The resource's stamp and last message move only when no pending row was closed, so a repeat
    // of an earlier failure leaves them alone.
    if (anteriores == 0)
        s.execute(QStringLiteral("UPDATE KARVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :agora, "
                                 "ULTIMA_MENSAGEM = :ultima WHERE ID_INTEGRACAO_RECURSO = :recurso"),
                  {{"agora", agora}, {"ultima", texto(d.ultima)}, {"recurso", recurso}});
}

}  // namespace integracao
