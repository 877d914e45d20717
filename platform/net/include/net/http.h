// Synchronous HTTP over Qt Network: the caller waits in a local event loop
// until the reply, an error or the request's time-out.
#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkCookie>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace net {

using Header = QPair<QByteArray, QByteArray>;
using QueryItem = QPair<QString, QString>;

// `base` with `items` appended to its query, keys and values percent-encoded
// (UTF-8) so that reserved characters such as '&', '=', '+' and '#' arrive as data.
QUrl withQuery(const QUrl& base, const QList<QueryItem>& items);

struct Request {
    QByteArray method = "GET";
    QUrl url;
    QList<Header> headers;
    QByteArray body;
    // Basic authentication, sent with the first request when `user` is not empty.
    QString user;
    QString password;
    // Sent as "Authorization: Bearer <token>" when not empty.
    QString bearerToken;
    // Whole-request limit; there is always one, so a dead peer cannot hang the caller.
    int timeoutMs = 30000;
    QList<QNetworkCookie> cookies;
    // Certificate authorities trusted for this request besides the system's.
    QList<QSslCertificate> caCertificates;
    // Presented to a peer that asks for a client certificate (TLS only).
    QSslCertificate clientCertificate;
    QSslKey clientKey;
    // A credential (user, token, cookie, or a header such as Authorization,
    // Cookie or X-Token) goes over plain HTTP only to a loopback host, unless
    // the connection's own setting allows it.
    bool plainCredentials = false;
    // The body carries a credential (a password or token inside the
    // document): the same rule holds for it.
    bool credentialInBody = false;
    // The reply's body may hold this much; a longer one fails with TooLarge.
    qint64 maxReplyBytes = kDefaultMaxReplyBytes;
    // The peer as the clerk knows it ("Manager eDoc", "SMGEO"): errors name it
    // with the address.
    QString service = {};

    static constexpr qint64 kDefaultMaxReplyBytes = 1024 * 1024;
};

enum class ErrorKind {
    None,
    Timeout,
    ConnectionRefused,
    Tls,
    HttpStatus,  // the peer answered with a status outside 2xx
    Network,  // anything else: host not found, connection closed, bad URL
    Insecure,  // refused before connecting: a credential over plain HTTP, a user in the URL
    TooLarge,  // the reply's body passed Request::maxReplyBytes
    // A request that writes (POST, PUT, PATCH, DELETE) got no reply, or a
    // garbled one: it may have arrived, and it is never sent again.
    Unanswered,
};

// True for the methods that write at the peer: the transport sends them once.
bool writes(const QByteArray& method);
// "service (address)" or the address, as error texts name the peer.
QString peerName(const QString& service, const QUrl& url);

// The URL as errors and logs may quote it: without a user or password.
QString shownUrl(const QUrl& url);
QString shownUrl(const QString& url);
bool isLoopbackHost(const QString& host);

struct Response {
    int status = 0;
    QList<Header> headers;
    QByteArray body;
    QList<QNetworkCookie> cookies;  // from Set-Cookie
    ErrorKind error = ErrorKind::None;
    QString errorText;

    bool ok() const { return error == ErrorKind::None; }
    // First header of that name, compared without case; empty when absent.
    QByteArray header(const QByteArray& name) const;
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    Response send(const Request& request);

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
    QList<QSslCertificate> extraCas_;  // those of the connections kept now
    QSslCertificate clientCertificate_;  // the one of the connections kept now
};

}  // namespace net
