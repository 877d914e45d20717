#pragma once
// The checkout's connection to REST services registered by API id: the
// resource switch, the service path, a JSON request with basic or bearer
// authentication, and the call log in the integration tables. It never
// raises from a request: a failure comes back as an error document.

#include <net/json.h>

#include <QString>

#include <memory>

namespace hostdb {
class Session;
}

namespace integracao {

enum class TAutenticacao { BASIC, OAUTH2 };

class TValdraneCheckoutConn {
public:
    // Connects on a connection of its own beside `shared`; without one it
    // fails with "Não foi possível conectar ao banco de dados.".
    explicit TValdraneCheckoutConn(hostdb::Session* shared);
    // Works on `own`, which stays the caller's (a connection that outlives
    // the module).
    static std::unique_ptr<TValdraneCheckoutConn> sobre(hostdb::Session& own);
    ~TValdraneCheckoutConn();
    TValdraneCheckoutConn(const TValdraneCheckoutConn&) = delete;
    TValdraneCheckoutConn& operator=(const TValdraneCheckoutConn&) = delete;

    bool RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso);
    QString RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso);
    static QString RetornaOperacao(const QString& AOperacao);
    static net::Json RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                                       const QString& Aid_integracao);

    // "OK", or the error document of the failure; the reply's body in
    // `AJsonRetorno`, its status in `AStatusCode`. A redirect is followed
    // within the API's origin only.
    QString RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                        const QString& ARecurso, const QString& Aid_integracao, const net::Json& AJson,
                        const QString& AParametro, int& AStatusCode, QString& AJsonRetorno,
                        const QString& AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia,
                        bool ADataVigente);

    hostdb::Session& FDConnection() { return *own_; }

private:
    void gravaLog(const QString& idApi, const QString& recurso, const QString& metodoLog, const QString& chave,
                  int status, const QString& envio, const QString& retorno);

    TValdraneCheckoutConn() = default;

    std::unique_ptr<hostdb::Session> owned_;
    hostdb::Session* own_ = nullptr;
};

// What a link's payment query answers for an expired link.
net::Json documentoLinkExpirado();

}  // namespace integracao
