#pragma once
// Sending one e-mail over SMTP. TLS is always verified. With `tls` set the
// connection must be encrypted (implicit TLS on port 465, STARTTLS on any
// other); without it STARTTLS is used when the server offers it. A password
// is never sent over an unencrypted connection, except to a loopback server.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace mail {

// How long the reply to the message's end may take (RFC 5321: 10 minutes).
inline constexpr int kFinalReplyMs = 10 * 60 * 1000;

struct Server {
    QString host;
    int port = 25;
    bool tls = false;  // encryption required
    bool auth = false;  // AUTH with user and password
    QString user;
    QString password;
    int implicitTlsPort = 465;  // with `tls`, this port speaks TLS from the start
    int timeoutMs = 30000;  // connecting, and each reply of the server
    int finalReplyMs = kFinalReplyMs;  // the reply after the message's end
    QString caFile;  // extra CA certificates (PEM); empty: the system's
};

struct Attachment {
    QString fileName;
    QByteArray data;
    QByteArray contentType = "application/octet-stream";
};

struct Message {
    QString from;
    QStringList to;
    QString subject;
    QString body;  // UTF-8 text
    QByteArray contentType = "text/plain";
    std::vector<Attachment> attachments;
};

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server refused the message for good (a 5xx reply).
class Refused : public Error {
public:
    using Error::Error;
};

// The e-mail address rule of the screens: at least 8 characters, one '@', a
// '.', neither '.' nor '@' at either end or beside the '@', and none of the
// accented letters or the signs *;:/\|#$%&§!()[]{}<>˜ˆ´ªº+¹²³.
bool ValidaEmail(const QString& email);

// An address that may go into an envelope and a header: no line break or
// control character, no angle bracket, one '@' with text on both sides.
bool addressUsable(const QString& address);
bool isLoopback(const QString& host);

// An attachment's name as sent: the last part of a path, without control or
// format characters, quotes or leading dots; "anexo" when nothing is left.
QString attachmentName(const QString& name);
// "Mon, 05 Mar 2026 14:07:09 -0300".
QByteArray dateHeader(const QDateTime& when);
// Line breaks (CR, LF, CRLF) as one blank each: a header text as queued.
QString foldLines(const QString& text);

// The message as sent (RFC 5322 with MIME; the subject as a UTF-8 encoded
// word, the body and attachments in base64).
QByteArray compose(const Message& message);

// Sends the message and returns the server's last reply ("250 ..."); throws
// Error with the reason, and the server's last reply when there was one, when
// it was not accepted. Addresses are checked before anything is sent.
QString send(const Server& server, const Message& message);

}  // namespace mail
