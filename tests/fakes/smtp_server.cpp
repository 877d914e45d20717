/*
 * Runs a scripted SMTP server on its own thread and takes apart the mail it caught. run() listens,
 * publishes the port and passes accepted descriptors to session(), which holds one whole dialogue
 * and stores accepted messages under the mutex. Sessions are served one after another, so a second
 * client waits until the first is done. The SmtpDelivery methods work afterwards on the stored
 * bytes, splitting headers from body and a multipart body at its boundary. The port, the counters
 * and the stop flag are atomics because they are shared between the server's thread and the
 * test's.
 */
#include "tests/fakes/smtp_server.h"

#include <QFile>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

namespace fakes {

namespace {

// An unreadable file looks like an empty one; the constructor then sets no certificate.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString dataDir() { return QStringLiteral(KARVO_SOURCE_DIR "/tests/net/data/"); }

// The message split at its first blank line.
void split(const QByteArray& part, QByteArray& headers, QByteArray& body) {
    // Headers keep their last line end and the body starts after the blank line: in "A:
    // b\r\n\r\nhi" the match is at 4, the headers are the first 6 bytes and the body starts at 8.
    // Without a blank line everything counts as headers.
    const qsizetype at = part.indexOf("\r\n\r\n");
    headers = at < 0 ? part : part.left(at + 2);
    body = at < 0 ? QByteArray() : part.mid(at + 4);
}

QByteArray headerOf(const QByteArray& headers, const QByteArray& name) {
    // A line that starts with a blank or a tab continues the header before it, so it is joined on
    // before the search by line.
    QByteArray unfolded = headers;
    unfolded.replace("\r\n ", " ").replace("\r\n\t", " ");
    for (const QByteArray& line : unfolded.split('\n')) {
        const QByteArray l = line.trimmed();
        if (l.toLower().startsWith(name.toLower() + ":")) return l.mid(name.size() + 1).trimmed();
    }
    return {};
}

// Splits the top level alone: a multipart nested in a part stays in one piece.
QList<QByteArray> parts(const QByteArray& data) {
    QByteArray headers, body;
    split(data, headers, body);
    const QByteArray type = headerOf(headers, "Content-Type");
    const qsizetype b = type.indexOf("boundary=\"");
    // Mail without a quoted boundary comes back whole as its single part, so callers treat it like
    // a MIME part with headers of its own.
    if (b < 0) return {data};
    // 10 is the length of boundary=" with its quote; a boundary abc gives the delimiter "--abc".
    const QByteArray boundary = "--" + type.mid(b + 10, type.indexOf('"', b + 10) - b - 10);
    QList<QByteArray> out;
    qsizetype pos = body.indexOf(boundary);
    while (pos >= 0) {
        const qsizetype start = body.indexOf("\r\n", pos) + 2;
        const qsizetype next = body.indexOf(boundary, start);
        // The closing delimiter has two more dashes. A part with no delimiter after it is left
        // out.
        if (next < 0 || body.mid(pos, boundary.size() + 2) == boundary + "--") break;
        out << body.mid(start, next - start);
        pos = next;
    }
    return out;
}

}  // namespace

QByteArray SmtpDelivery::header(const QByteArray& name) const {
    QByteArray headers, body;
    split(data, headers, body);
    return headerOf(headers, name);
}

QByteArray SmtpDelivery::attachment(const QString& name) const {
    for (const QByteArray& p : parts(data)) {
        QByteArray headers, body;
        split(p, headers, body);
        // The line breaks that wrap the encoded body need no removal, since fromBase64 skips
        // characters outside its alphabet.
        if (headerOf(headers, "Content-Disposition").contains("filename=\"" + name.toUtf8() + "\""))
            return QByteArray::fromBase64(body);
    }
    return {};
}

QString SmtpDelivery::text() const {
    for (const QByteArray& p : parts(data)) {
        QByteArray headers, body;
        split(p, headers, body);
        if (headerOf(headers, "Content-Type").startsWith("text/plain"))
            return QString::fromUtf8(headerOf(headers, "Content-Transfer-Encoding") == "base64"
                                         ? QByteArray::fromBase64(body)
                                         : body);
    }
    return {};
}

SmtpServer::SmtpServer(Mode mode) : SmtpServer(mode, Script()) {}

SmtpServer::SmtpServer(Mode mode, const Script& script) : mode_(mode), script_(script) {
    tls_ = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> certs = QSslCertificate::fromData(readFile(dataDir() + "loopback.crt"));
    if (!certs.isEmpty()) tls_.setLocalCertificate(certs.first());
    tls_.setPrivateKey(QSslKey(readFile(dataDir() + "loopback.key"), QSsl::Rsa));
    tls_.setPeerVerifyMode(QSslSocket::VerifyNone);
    // tls_ is complete before the thread starts, because session() reads it without a lock. The
    // wait below also ends when listen() fails and run() returns; port() is then 0.
    start();
    // run() publishes the port once it listens.
    while (port_ == 0 && isRunning()) QThread::msleep(2);
}

SmtpServer::~SmtpServer() {
    // Set before wait(), or run() would never return. An idle server notices within 50 ms, a
    // session waiting for a line within its 3 seconds.
    stop_ = true;
    wait();
}

QString SmtpServer::certificateFile() { return dataDir() + "loopback.crt"; }

QList<SmtpDelivery> SmtpServer::deliveries() const {
    QMutexLocker lock(&mutex_);
    return deliveries_;
}

namespace {

// Hands the accepted descriptors over instead of making sockets of them.
class Listener : public QTcpServer {
public:
    QList<qintptr> pending;

protected:
    // Called from inside waitForNewConnection() on the server's own thread, so pending needs no
    // lock. The descriptor is open and belongs to whoever takes it from the list.
    void incomingConnection(qintptr descriptor) override { pending << descriptor; }
};

}  // namespace

void SmtpServer::run() {
    // Created here and not as a member, so that it lives on this thread. The blocking waitFor
    // calls do without an event loop.
    Listener server;
    if (!server.listen(QHostAddress::LocalHost, 0)) return;
    if (script_.refuseConnection) {
        // The port was free a moment ago and nothing listens on it now.
        const quint16 port = server.serverPort();
        // Closed before port_ is published, so a client that knows the port cannot still reach the
        // listener.
        server.close();
        port_ = port;
        while (!stop_) QThread::msleep(20);
        return;
    }
    port_ = server.serverPort();
    while (!stop_) {
        if (!server.waitForNewConnection(50)) continue;
        while (!server.pending.isEmpty()) session(server.pending.takeFirst());
    }
}

void SmtpServer::session(qintptr descriptor) {
    // Counted before any handshake, so connections that fail TLS are included.
    ++sessions_;
    QSslSocket socket;
    socket.setSslConfiguration(tls_);
    if (!socket.setSocketDescriptor(descriptor)) return;
    auto reply = [&](const QByteArray& line) {
        socket.write(line + "\r\n");
        socket.waitForBytesWritten(2000);
    };
    auto readLine = [&](QByteArray& line) {
        // False means stop, three seconds of silence or a closed connection; the callers then end
        // the session.
        while (!socket.canReadLine()) {
            if (stop_ || !socket.waitForReadyRead(3000)) return false;
        }
        line = socket.readLine();
        if (line.endsWith("\r\n")) line.chop(2);
        else if (line.endsWith('\n')) line.chop(1);
        return true;
    };
    // In this mode the handshake precedes the greeting, which therefore travels encrypted.
    if (mode_ == Mode::Tls) {
        socket.startServerEncryption();
        if (!socket.waitForEncrypted(3000)) return;
    }
    if (script_.slowGreetingMs > 0) QThread::msleep(script_.slowGreetingMs);
    if (stop_) return;
    reply(script_.garbledGreeting ? QByteArray("HELLO THERE") : QByteArray("220 fake.smtp ESMTP"));
    SmtpDelivery d;
    QByteArray line;
    while (readLine(line)) {
        const QByteArray verb = line.left(line.indexOf(' ') < 0 ? line.size() : line.indexOf(' ')).toUpper();
        if (verb == "EHLO" || verb == "HELO") {
            QByteArrayList caps{"250-fake.smtp"};
            if (mode_ == Mode::StartTls && !socket.isEncrypted()) caps << "250-STARTTLS";
            if (script_.offerAuth) caps << "250-AUTH PLAIN";
            // "250-" announces another line and "250 " ends the reply, so this entry has to stay
            // last.
            caps << "250 8BITMIME";
            socket.write(caps.join("\r\n") + "\r\n");
            socket.waitForBytesWritten(2000);
        } else if (verb == "STARTTLS" && mode_ == Mode::StartTls && !socket.isEncrypted()) {
            // Sent in clear: the client starts its handshake after reading it.
            reply("220 ready");
            socket.startServerEncryption();
            if (!socket.waitForEncrypted(3000)) return;
        } else if (verb == "AUTH") {
            ++authAttempts_;
            // 11 is the length of "AUTH PLAIN ". A client that sends no token on this line gets
            // 334 and sends it on the next.
            QByteArray token = line.mid(11).trimmed();
            if (token.isEmpty()) {
                reply("334 ");
                if (!readLine(token)) return;
            }
            // The decoded token is identity, user and password separated by zero bytes. With an
            // empty identity the split gives "", "ana", "pw", hence the indexes 1 and 2.
            const QList<QByteArray> f = QByteArray::fromBase64(token).split('\0');
            d.authUser = f.size() > 1 ? QString::fromUtf8(f[1]) : QString();
            d.authPassword = f.size() > 2 ? QString::fromUtf8(f[2]) : QString();
            d.authOverTls = socket.isEncrypted();
            // The credentials are recorded but not compared with anything; refuseAuth alone
            // decides the reply.
            reply(script_.refuseAuth ? "535 5.7.8 Authentication credentials invalid" : "235 2.7.0 Accepted");
        } else if (verb == "MAIL") {
            if (script_.dropAfterMailFrom) {
                socket.disconnectFromHost();
                return;
            }
            d.from = QString::fromUtf8(line.mid(line.indexOf('<') + 1, line.indexOf('>') - line.indexOf('<') - 1));
            reply("250 OK");
        } else if (verb == "RCPT") {
            const QString to =
                QString::fromUtf8(line.mid(line.indexOf('<') + 1, line.indexOf('>') - line.indexOf('<') - 1));
            if (script_.refuseRecipient ||
                (!script_.refuseRecipientAddress.isEmpty() &&
                 to.compare(script_.refuseRecipientAddress, Qt::CaseInsensitive) == 0)) {
                reply("550 5.1.1 No such user");
                // The refused address stays out of d.to while the session goes on, so the message
                // can still be delivered to the others.
                continue;
            }
            d.to << to;
            reply("250 OK");
        } else if (verb == "DATA") {
            reply("354 go ahead");
            QByteArray body;
            bool ended = false;
            while (readLine(line)) {
                if (line == ".") {
                    ended = true;
                    break;
                }
                // The sender doubles a leading dot so that no text line looks like the end mark;
                // "..x" becomes ".x" again.
                body += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
                if (script_.dropInData) {
                    socket.disconnectFromHost();
                    return;
                }
            }
            // The connection ended in the middle of the message, so nothing is recorded.
            if (!ended) return;
            if (script_.refuseData) {
                reply("554 5.6.0 Message rejected");
                continue;
            }
            d.data = body;
            d.dataOverTls = socket.isEncrypted();
            {
                // Stored before the final 250 is sent, so a client that has read that reply finds
                // its message in deliveries().
                QMutexLocker lock(&mutex_);
                deliveries_ << d;
            }
            reply("250 OK queued");
        } else if (verb == "RSET") {
            d = SmtpDelivery{};
            reply("250 OK");
        } else if (verb == "QUIT") {
            reply("221 bye");
            socket.disconnectFromHost();
            return;
        } else if (verb == "NOOP") {
            reply("250 OK");
        } else {
            reply("502 not implemented");
        }
    }
}

}  // namespace fakes
