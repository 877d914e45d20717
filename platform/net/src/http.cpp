#include "net/http.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QIODevice>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace net {

namespace {

// Cookies are the caller's: each request carries its own and nothing is kept
// between requests (two companies may talk to the same host).
class NoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

// A request body that can be read once only: Qt's automatic resend of a
// request whose connection closed (or whose reply it could not read) needs
// to read the body again, so with this body it fails instead of resending.
class OnceDevice : public QIODevice {
public:
    OnceDevice(const QByteArray& data, QObject* parent) : QIODevice(parent), data_(data) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return data_.size() - pos_ + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return pos_ >= data_.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char* out, qint64 max) override {
        if (pos_ >= data_.size()) return -1;
        const qint64 n = std::min<qint64>(max, data_.size() - pos_);
        std::memcpy(out, data_.constData() + pos_, size_t(n));
        pos_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 pos_ = 0;
};

// Header names that carry a credential besides Authorization and Cookie.
bool credentialHeader(const QByteArray& name) {
    const QByteArray n = name.toLower();
    if (n == "authorization" || n == "proxy-authorization" || n == "cookie") return true;
    for (const char* part : {"token", "auth", "key", "senha", "password", "secret", "hash"})
        if (n.contains(part)) return true;
    return false;
}

QString seconds(int ms) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ms / 1000.0); }

ErrorKind kindOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::NoError:
        return ErrorKind::None;
    case QNetworkReply::ConnectionRefusedError:
        return ErrorKind::ConnectionRefused;
    case QNetworkReply::TimeoutError:
        return ErrorKind::Timeout;
    case QNetworkReply::SslHandshakeFailedError:
        return ErrorKind::Tls;
    default:
        return ErrorKind::Network;
    }
}

// The transport's reason in the clerk's words (Qt's own texts are English);
// the error's number stays for whoever looks into it.
QString networkReason(QNetworkReply::NetworkError error) {
    const char* why = nullptr;
    switch (error) {
    case QNetworkReply::RemoteHostClosedError: why = "o serviço fechou a conexão"; break;
    case QNetworkReply::OperationCanceledError: why = "a conexão foi interrompida"; break;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError: why = "a rede ficou indisponível"; break;
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError: why = "o proxy recusou ou não respondeu"; break;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure: why = "resposta fora do protocolo"; break;
    case QNetworkReply::SslHandshakeFailedError: why = "a negociação da conexão segura não se completou"; break;
    default: break;
    }
    const QString code = QString::fromUtf8("erro de rede %1").arg(int(error));
    return why ? QString::fromUtf8(why) + QStringLiteral(", ") + code : code;
}

// A certificate check that failed, in the clerk's words, with its number.
QString tlsReason(const QSslError& error) {
    const char* why = nullptr;
    switch (error.error()) {
    case QSslError::SelfSignedCertificate: why = "o certificado do serviço é autoassinado"; break;
    case QSslError::SelfSignedCertificateInChain: why = "a cadeia do certificado tem um certificado autoassinado"; break;
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate: why = "a autoridade que emitiu o certificado não é conhecida"; break;
    case QSslError::CertificateUntrusted:
    case QSslError::CertificateRejected:
    case QSslError::InvalidCaCertificate: why = "o certificado não é de uma autoridade confiável"; break;
    case QSslError::CertificateNotYetValid:
    case QSslError::InvalidNotBeforeField: why = "o certificado ainda não é válido"; break;
    case QSslError::CertificateExpired:
    case QSslError::InvalidNotAfterField: why = "o certificado está vencido"; break;
    case QSslError::CertificateRevoked:
    case QSslError::CertificateBlacklisted: why = "o certificado foi revogado"; break;
    case QSslError::HostNameMismatch: why = "o certificado não é deste endereço"; break;
    case QSslError::NoPeerCertificate: why = "o serviço não apresentou certificado"; break;
    case QSslError::CertificateSignatureFailed:
    case QSslError::UnableToDecryptCertificateSignature:
    case QSslError::UnableToDecodeIssuerPublicKey: why = "a assinatura do certificado não confere"; break;
    case QSslError::InvalidPurpose: why = "o certificado não serve para um serviço"; break;
    default: break;
    }
    const QString code = QString::fromUtf8("erro TLS %1").arg(int(error.error()));
    return why ? QString::fromUtf8(why) + QStringLiteral(", ") + code : QString::fromUtf8("certificado recusado, ") + code;
}

}  // namespace

QUrl withQuery(const QUrl& base, const QList<QueryItem>& items) {
    QByteArray query = base.query(QUrl::FullyEncoded).toLatin1();
    for (const auto& [key, value] : items) {
        if (!query.isEmpty()) query += '&';
        query += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    QUrl url = base;
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

QString shownUrl(const QUrl& url) { return url.toString(QUrl::RemoveUserInfo); }

bool writes(const QByteArray& method) {
    const QByteArray m = method.toUpper();
    return m == "POST" || m == "PUT" || m == "PATCH" || m == "DELETE";
}

QString peerName(const QString& service, const QUrl& url) {
    return service.isEmpty() ? shownUrl(url) : QStringLiteral("%1 (%2)").arg(service, shownUrl(url));
}

QString shownUrl(const QString& url) { return shownUrl(QUrl(url)); }

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

QByteArray Response::header(const QByteArray& name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

HttpClient::HttpClient() : manager_(std::make_unique<QNetworkAccessManager>()) {
    manager_->setCookieJar(new NoCookieJar(manager_.get()));
    // A redirect is the caller's to follow: followed here, it would carry the
    // request's credentials to wherever the peer points.
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpClient::~HttpClient() = default;

Response HttpClient::send(const Request& request) {
    Response response;
    const QString peer = peerName(request.service, request.url);
    if (!request.url.isValid() || request.url.scheme().isEmpty()) {
        response.error = ErrorKind::Network;
        response.errorText = QString::fromUtf8("Endereço inválido de %1: %2")
                                 .arg(request.service.isEmpty() ? QStringLiteral("serviço") : request.service,
                                      shownUrl(request.url));
        return response;
    }

    if (!request.url.userInfo().isEmpty()) {
        response.error = ErrorKind::Insecure;
        response.errorText = QString::fromUtf8("A URL %1 traz usuário ou senha: informe-os nos campos próprios")
                                 .arg(shownUrl(request.url));
        return response;
    }
    bool credential = request.credentialInBody || !request.user.isEmpty() || !request.bearerToken.isEmpty() ||
                      !request.cookies.isEmpty();
    for (const auto& h : request.headers)
        if (credentialHeader(h.first)) credential = true;
    if (credential && request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 &&
        !request.plainCredentials && !isLoopbackHost(request.url.host())) {
        response.error = ErrorKind::Insecure;
        response.errorText =
            QString::fromUtf8("Credenciais não são enviadas sem criptografia: %1 não usa https").arg(peer);
        return response;
    }

    QNetworkRequest qreq(request.url);
    for (const auto& [name, value] : request.headers) qreq.setRawHeader(name, value);
    if (!request.user.isEmpty())
        qreq.setRawHeader("Authorization", "Basic " + (request.user + u':' + request.password).toUtf8().toBase64());
    if (!request.bearerToken.isEmpty()) qreq.setRawHeader("Authorization", "Bearer " + request.bearerToken.toUtf8());
    if (!request.cookies.isEmpty()) qreq.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(request.cookies));
    // Qt keeps connections per host whatever their TLS settings: drop them when
    // the trusted authorities change, so no request rides on another's trust.
    // The same for the client certificate: a connection is as its first request made it.
    if (request.caCertificates != extraCas_ || request.clientCertificate != clientCertificate_) {
        manager_->clearConnectionCache();
        extraCas_ = request.caCertificates;
        clientCertificate_ = request.clientCertificate;
    }
    if (!request.caCertificates.isEmpty() || !request.clientCertificate.isNull()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        if (!request.caCertificates.isEmpty()) tls.addCaCertificates(request.caCertificates);
        if (!request.clientCertificate.isNull()) {
            tls.setLocalCertificate(request.clientCertificate);
            tls.setPrivateKey(request.clientKey);
        }
        qreq.setSslConfiguration(tls);
    }

    // A write goes once: were the transport to send it again after a lost or
    // garbled reply, a peer that did the work would do it twice.
    const bool once = writes(request.method);
    QNetworkReply* reply = nullptr;
    if (once) {
        qreq.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        qreq.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        qreq.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
        auto* body = new OnceDevice(request.body, nullptr);
        reply = manager_->sendCustomRequest(qreq, request.method, body);
        body->setParent(reply);
    } else {
        reply = manager_->sendCustomRequest(qreq, request.method, request.body);
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QStringList tlsErrors;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&](const QList<QSslError>& errors) {
        for (const auto& e : errors) tlsErrors << tlsReason(e);
        tlsErrors.removeDuplicates();
    });
    bool tooLarge = false;
    const qint64 cap = std::max<qint64>(0, request.maxReplyBytes);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
        if (!tooLarge && (received > cap || total > cap)) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    timer.start(std::max(1, request.timeoutMs));
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.headers = reply->rawHeaderPairs();
    if (reply->isOpen() && !tooLarge) response.body = reply->read(cap + 1);
    if (response.body.size() > cap) {
        tooLarge = true;
        response.body.clear();
    }
    response.cookies = reply->header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>();

    const QString confira =
        QString::fromUtf8(": a requisição pode ter chegado ao serviço. Confira nele antes de enviar de novo.");
    if (tooLarge) {
        response.error = ErrorKind::TooLarge;
        response.errorText = QString::fromUtf8("%1: resposta maior que o limite de %2 bytes").arg(peer).arg(cap);
    } else if (timedOut) {
        response.error = ErrorKind::Timeout;
        response.errorText = QString::fromUtf8("%1: não respondeu em %2 s").arg(peer, seconds(request.timeoutMs)) +
                             (once ? confira : QString());
    } else if (!tlsErrors.isEmpty()) {
        response.error = ErrorKind::Tls;
        response.errorText =
            QString::fromUtf8("%1: a conexão segura falhou (%2)").arg(peer, tlsErrors.join(QStringLiteral("; ")));
    } else if (response.status != 0 && (response.status < 200 || response.status > 299)) {
        response.error = ErrorKind::HttpStatus;
        response.errorText = QStringLiteral("%1: respondeu HTTP %2 %3")
                                 .arg(peer)
                                 .arg(response.status)
                                 .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                                 .trimmed();
    } else if (reply->error() != QNetworkReply::NoError) {
        response.error = kindOf(reply->error());
        switch (reply->error()) {
        case QNetworkReply::ConnectionRefusedError:
            response.errorText =
                QString::fromUtf8("%1: conexão recusada (o serviço não está no ar nesse endereço)").arg(peer);
            break;
        case QNetworkReply::HostNotFoundError:
            response.errorText = QString::fromUtf8("%1: endereço não encontrado").arg(peer);
            break;
        case QNetworkReply::SslHandshakeFailedError:
            response.errorText = QString::fromUtf8("%1: a conexão segura falhou (%2)").arg(peer, networkReason(reply->error()));
            break;
        default:
            if (once) {
                // Reached, but no reply came that could be read.
                response.error = ErrorKind::Unanswered;
                response.errorText = QString::fromUtf8("%1: a conexão terminou sem uma resposta legível").arg(peer) + confira;
            } else {
                response.errorText = QString::fromUtf8("%1: falha de rede (%2)").arg(peer, networkReason(reply->error()));
            }
        }
    }
    reply->deleteLater();
    return response;
}

}  // namespace net
