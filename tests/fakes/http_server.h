// An HTTP/1.1 server on 127.0.0.1 for tests: records every request and
// answers from a script. It runs on the caller's thread, so a synchronous
// client waiting in a local event loop is served meanwhile.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

namespace fakes {

using Header = QPair<QByteArray, QByteArray>;

struct RecordedRequest {
    QByteArray method;
    QString path;  // decoded
    QByteArray rawPath;  // as sent, still percent-encoded
    QByteArray rawQuery;  // as sent, still percent-encoded
    QUrlQuery query;
    QList<Header> headers;
    QByteArray body;
    QSslCertificate peerCertificate;  // the client's, over TLS when it gave one

    QByteArray header(const QByteArray& name) const;  // without case; empty when absent
    QString queryValue(const QString& key) const;  // decoded
};

struct Answer {
    int status = 200;
    QList<Header> headers;
    QByteArray body;
    int delayMs = 0;  // wait this long before answering
    // Sends only this many bytes of the body, announcing it whole, and hangs up.
    qsizetype cutAfter = -1;
};

class HttpServer : public QObject {
    Q_OBJECT
public:
    // Listens on 127.0.0.1 at a free port.
    explicit HttpServer(QObject* parent = nullptr);
    // The same over TLS with this certificate and key.
    explicit HttpServer(const QSslConfiguration& tls, QObject* parent = nullptr);

    quint16 port() const { return server_->serverPort(); }
    // Listens on this port of 127.0.0.1 instead (a fake run by hand at the
    // demo's address); false, still on its own port, when it is taken.
    bool listenOn(quint16 port);
    QUrl baseUrl() const;  // http(s)://127.0.0.1:<port>

    // `method` empty matches any; `pathPattern` is a wildcard ('*' any run,
    // '?' one character) over the whole decoded path. Later routes win.
    void route(const QByteArray& method, const QString& pathPattern, const Answer& answer);
    // Consulted before the script; an answer it gives is sent as it stands.
    void setGate(std::function<std::optional<Answer>(const RecordedRequest&)> gate);

    const QList<RecordedRequest>& requests() const { return requests_; }
    const RecordedRequest& last() const { return requests_.last(); }
    void clearRequests() { requests_.clear(); }

private:
    struct Route {
        QByteArray method;
        QString pattern;
        Answer answer;
    };

    void onReadyRead(QTcpSocket* socket);
    Answer answerFor(const RecordedRequest& request) const;
    static void write(QTcpSocket* socket, const Answer& answer);

    void listen();

    std::unique_ptr<QTcpServer> server_;
    bool tls_ = false;
    QList<Route> routes_;
    QList<RecordedRequest> requests_;
    std::function<std::optional<Answer>(const RecordedRequest&)> gate_;
};

}  // namespace fakes
