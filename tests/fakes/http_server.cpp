/*
 * Accepts loopback connections, gathers each request from its socket until head and body are
 * complete, records it and sends back a scripted answer. The gate is asked first, then the routes
 * from newest to oldest, and a 404 is the fallback. Everything runs in the event loop of the
 * server's thread, so that loop must turn for a request to be served, and no locks are used.
 * Requests are recorded before their answer is chosen, so a delayed one can already be read back.
 */
#include "tests/fakes/http_server.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

namespace fakes {

namespace {

QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// '*' matches any run of characters, '/' included; '?' one character.
QRegularExpression wildcard(const QString& pattern) {
    // Escaping comes first so that dots and the like stay literal; the escaped wildcards are then
    // replaced: "a.b*" becomes "a\.b\*" and then "a\.b.*".
    QString re = QRegularExpression::escape(pattern);
    re.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    re.replace(QStringLiteral("\\?"), QStringLiteral("."));
    return QRegularExpression(QRegularExpression::anchoredPattern(re));
}

}  // namespace

QByteArray RecordedRequest::header(const QByteArray& name) const {
    // The first of repeated headers wins.
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

QString RecordedRequest::queryValue(const QString& key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }

HttpServer::HttpServer(QObject* parent) : QObject(parent), server_(std::make_unique<QTcpServer>()) { listen(); }

// server_ stays null until the TLS server is moved in, so listen() has to come last.
HttpServer::HttpServer(const QSslConfiguration& tls, QObject* parent) : QObject(parent), tls_(true) {
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tls);
    server_ = std::move(server);
    listen();
}

void HttpServer::listen() {
    // Port 0 lets the system choose a free port, which port() then reports.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        // Drains the queue, since several connections may be waiting. Each socket deletes itself
        // on disconnecting.
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool HttpServer::listenOn(quint16 port) {
    // The port is read before close(), which resets it, and a listening QTcpServer must be closed
    // before it can listen again. The signal connections belong to the server object and survive
    // this, but a baseUrl() taken earlier no longer holds after success.
    const quint16 antes = server_->serverPort();
    server_->close();
    if (server_->listen(QHostAddress::LocalHost, port)) return true;
    server_->listen(QHostAddress::LocalHost, antes);
    return false;
}

QUrl HttpServer::baseUrl() const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? "https" : "http").arg(port()));
}

void HttpServer::route(const QByteArray& method, const QString& pathPattern, const Answer& answer) {
    routes_.append({method, pathPattern, answer});
}

void HttpServer::setGate(std::function<std::optional<Answer>(const RecordedRequest&)> gate) { gate_ = std::move(gate); }

// One request per connection: the answer says "Connection: close".
void HttpServer::onReadyRead(QTcpSocket* socket) {
    // A request may arrive in several pieces, so the bytes so far are kept on the socket itself.
    // The "answered" property stops late bytes from producing a second answer, for instance during
    // a delay.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0 || socket->property("answered").toBool()) return;

    RecordedRequest request;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0) continue;
        Header h{lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()};
        if (h.first.compare("Content-Length", Qt::CaseInsensitive) == 0) length = h.second.toLongLong();
        request.headers.append(h);
    }
    // With the blank line at offset 100 and a Content-Length of 20, 124 bytes are needed. Until
    // then the parsed request is dropped and rebuilt on the next read; without the header the body
    // counts as empty.
    if (buffer.size() < end + 4 + length) return;  // the body is still coming

    request.method = start.value(0);
    const QByteArray target = start.value(1);
    const qsizetype mark = target.indexOf('?');
    // The query is split off before decoding, so an encoded question mark stays in the path:
    // "/a%3Fb?x=1" gives path "/a?b" and query "x=1".
    request.path = QUrl::fromPercentEncoding(mark < 0 ? target : target.left(mark));
    request.rawQuery = mark < 0 ? QByteArray() : target.mid(mark + 1);
    request.rawPath = mark < 0 ? target : target.left(mark);
    request.query.setQuery(QString::fromLatin1(request.rawQuery));
    request.body = buffer.mid(end + 4, length);
    if (auto* tls = qobject_cast<QSslSocket*>(socket)) request.peerCertificate = tls->peerCertificate();
    requests_.append(request);
    socket->setProperty("answered", true);

    const Answer answer = answerFor(request);
    if (answer.delayMs <= 0) {
        write(socket, answer);
        return;
    }
    // The client may hang up during the delay and the socket be deleted; the guard then turns null
    // and nothing is written. With this as context, the timer also lapses if the server is
    // destroyed.
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(answer.delayMs, this, [guard, answer] {
        if (guard && guard->state() == QAbstractSocket::ConnectedState) write(guard, answer);
    });
}

Answer HttpServer::answerFor(const RecordedRequest& request) const {
    if (gate_)
        if (std::optional<Answer> gated = gate_(request)) return *gated;
    // Walking backwards lets a test override an earlier route by adding another: a late "*" with
    // an empty method hides all routes before it.
    for (auto it = routes_.crbegin(); it != routes_.crend(); ++it) {
        if (!it->method.isEmpty() && it->method != request.method) continue;
        if (wildcard(it->pattern).match(request.path).hasMatch()) return it->answer;
    }
    return Answer{404, {}, "no route", 0};
}

void HttpServer::write(QTcpSocket* socket, const Answer& answer) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
    for (const auto& [name, value] : answer.headers) out += name + ": " + value + "\r\n";
    // Announces the whole body even when cutAfter shortens it: 100 bytes with cutAfter 10 announce
    // 100 and send 10, which the client sees as a broken transfer.
    out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += answer.cutAfter < 0 ? answer.body : answer.body.left(answer.cutAfter);
    socket->write(out);
    // disconnectFromHost() waits for the pending bytes to be written before it closes.
    socket->disconnectFromHost();
}

}  // namespace fakes
