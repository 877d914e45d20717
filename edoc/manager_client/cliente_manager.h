// The document manager's HTTP client: the company's address, cookie and reply
// delimiter, GET and form POST under "/ManagerAPIWeb/", replies decoded to
// text. No widgets; every failure is one ErroManager naming what failed.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>

namespace net {
class HttpClient;
}

namespace edoc::manager {

// Settings of the database (beside it): the limit of one request in ms
// (30000 when unset) and a PEM file of authorities trusted besides the system's.
inline constexpr const char* kTimeoutSetting = "edoc/manager_timeout_ms";
inline constexpr const char* kCaSetting = "edoc/manager_ca_file";
// The manager's API takes its login in a cookie: over plain http it goes in
// clear, so to a host other than this machine only when this is true (false
// when unset; https, and a manager on this machine, need no setting).
inline constexpr const char* kPlainHttpSetting = "edoc/manager_plain_http";
// The longest reply read, in bytes (32 MiB when unset: merged PDFs and XMLs).
inline constexpr const char* kMaxReplySetting = "edoc/manager_max_reply_bytes";
inline constexpr qint64 kDefaultMaxReplyBytes = 32 * 1024 * 1024;

class ErroManager : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit ErroManager(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// The company's parameters as the console reads them; `senha` as stored (encrypted).
struct ParametrosManager {
    QVariant host, porta, grupo, usuario, senha, delimitador, cnpj;
};

// The reply's text: by the charset of its Content-Type, else UTF-8 when it is
// valid UTF-8, else Windows-1252.
QString decodificaResposta(const QByteArray& corpo, const QByteArray& contentType);

class ClienteManager {
public:
    // `dbPath`: the database whose settings hold the key, the time-out and the authorities.
    explicit ClienteManager(const QString& dbPath);
    ~ClienteManager();
    ClienteManager(const ClienteManager&) = delete;
    ClienteManager& operator=(const ClienteManager&) = delete;

    // Checks the parameters in the order of the messages ("Atenção! Host não
    // configurado!" ...), then sets the address, the cookie and the delimiter.
    // Any failure throws and leaves nothing of a previous company set.
    void configurar(const ParametrosManager& p);
    void limpar();

    const QString& ServerURL() const { return serverUrl_; }
    const QString& delimitador() const { return delimitador_; }
    bool configurado() const { return !cookie_.isEmpty(); }
    int timeoutMs() const { return timeoutMs_; }

    // `caminho` from "/ManagerAPIWeb/" on, with its query string as the Part writes it.
    QString get(const QString& caminho);
    // A form POST: the fields "name=value" joined by "&", sent as they stand.
    QString post(const QString& caminho, const QStringList& campos);
    // A GET whose reply is kept in the manager's own bytes.
    QByteArray getBruto(const QString& caminho);

private:
    QString envia(const QByteArray& metodo, const QString& caminho, const QByteArray& corpo);
    QByteArray enviaBruto(const QByteArray& metodo, const QString& caminho, const QByteArray& corpo,
                          QByteArray* contentType);

    QString dbPath_;
    QString serverUrl_;
    QString delimitador_;
    QByteArray cookie_;  // holds the password: never logged, shown or kept elsewhere
    int timeoutMs_ = 30000;
    QList<QSslCertificate> cas_;
    bool plainHttp_ = false;
    qint64 maxReplyBytes_ = kDefaultMaxReplyBytes;
    std::unique_ptr<net::HttpClient> http_;
};

}  // namespace edoc::manager
