#pragma once
// The connection to the maker's integration API: the resource switch, the
// service path, the JSON request with its reply check, and the call log.
// The log and the resource stamp are written on a connection of its own, so
// they are kept whatever the caller's open transaction does.

#include <net/json.h>

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace hostdb {
class Session;
class Statement;
}

namespace integracao {

inline constexpr const char* kApiWebhooks = "ValdraneWebhooks";
// Settings entry (milliseconds) limiting one exchange; 30000 unless set.
inline constexpr const char* kTimeoutSetting = "integracao/timeout_ms";
// Settings entry (bytes) limiting a reply's body; 1 MiB unless set.
inline constexpr const char* kMaxReplySetting = "integracao/max_reply_bytes";
// Settings entry (true/false): an integration's login, password or token may
// go over plain http to a host other than this machine; false unless set.
inline constexpr const char* kPlainHttpSetting = "integracao/plain_http";
// How much of a sent or received text a log row keeps.
inline constexpr int kLogSlice = 32 * 1024;

// {"errorCode": "404", "status": "Erro", "message": message}, as text.
QString documentoErro(const QString& message);
// What the user reads of a failure's result: the message of an error
// document, any other text as it stands.
QString textoFalha(const QString& resultado);

// What a call's HTTP status (10061: refused) means for its log row and for
// the resource's last message.
struct Desfecho {
    const char* situacao;
    const char* ultima;
    int resolve;  // 1 while pending
};
Desfecho desfechoStatus(int status);
// The log label of an operation letter ("INCLUSÃO", "ALTERAÇÃO", ...).
QString rotuloLog(const QString& letra);
// The time-out of one exchange for the database's settings.
int limiteIntegracaoMs(const QString& dbPath);
// The largest reply body accepted, for the database's settings.
qint64 limiteRespostaBytes(const QString& dbPath);
// A text as a log row keeps it: at most kLogSlice characters.
QString trechoLog(const QString& texto);

// A row as the webhook documents carry it: keys in lower case, empty numbers
// 0, empty texts "", dates "yyyy-MM-dd hh:mm:ss".
net::Json linhaJson(const hostdb::Statement& q);
// Every row left in the statement.
net::Json linhasJson(hostdb::Statement& q);

class TConexao {
public:
    explicit TConexao(hostdb::Session& shared);
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
    QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso);
    static QString RetornaOperacao(const QString& AOperacao);
    static net::Json RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                                       const QString& Aid_integracao);

    // Sends `AJson` to `AServico` of the API; returns the outcome text ("N":
    // the reply's status; else the whole reply) or, for an HTTP error status,
    // the error document of "<status> : <the peer's message>". Throws std::runtime_error with the failure's message
    // after logging it.
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const net::Json& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno);

    hostdb::Session& conexao() { return *own_; }

    // With the log held, the log rows of the requests wait in memory until
    // gravaLogsAdiados(): the caller's session may hold a write transaction
    // that the log's own connection would wait on.
    void adiaLog(bool adia) { adiaLog_ = adia; }
    void gravaLogsAdiados();

private:
    void gravaLog(const QString& servico, const QString& metodoLog, const QString& nomeApi, const QString& retorno,
                  const QString& envio, const QString& chave, int status, const QString& mensagem = {});
    void gravaLogEm(const QDateTime& agora, const QString& servico, const QString& metodoLog, const QString& nomeApi,
                    const QString& retorno, const QString& envio, const QString& chave, int status,
                    const QString& mensagem);

    hostdb::Session& shared_;
    std::unique_ptr<hostdb::Session> own_;
    bool adiaLog_ = false;
    std::vector<std::function<void()>> adiados_;
};

}  // namespace integracao
