/*
 * Builds an e-mail as MIME text in memory and hands it to an SMTP server through libcurl. send
 * checks its input, composes the message and sets up one curl handle, whose callbacks run inside
 * curl_easy_perform. readPayload feeds the bytes of an Upload, while onTraffic and onProgress
 * share an Exchange: the first keeps the server's last line and restarts the clock, the second
 * stops the transfer when the clock runs out. The outcome is the last reply, a Refused for a
 * lasting rejection or an Error for other failures.
 */
#include "mail/smtp.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLocale>
#include <QRandomGenerator>
#include <QUuid>

#include <curl/curl.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace mail {

namespace {

void initCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Breaks the text after 76 characters, the MIME line limit. 100 bytes give 136 characters, a line
// of 76 and one of 60; with both line ends that is 140, just what is reserved. Empty data gives no
// line.
QByteArray base64Lines(const QByteArray& data) {
    const QByteArray b = data.toBase64();
    QByteArray out;
    out.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76) out += b.mid(i, 76) + "\r\n";
    return out;
}

// A header value of any text: plain ASCII as it stands, else an encoded word.
QByteArray headerText(const QString& text) {
    // Control characters count as not plain too, so a line break in a subject ends up inside the
    // base64 and cannot start a new header. "Olá" becomes =?UTF-8?B?T2zDoQ==?=.
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32) ascii = false;
    if (ascii) return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// Cleaned before encoding: attachmentName takes out the quotes, which would otherwise end the
// quoted parameter that compose puts around the name.
QByteArray fileNameParam(const QString& name) { return headerText(attachmentName(name)); }

const QString kCaracteresInvalidos = QString::fromUtf8(
    "àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");

struct Upload {
    QByteArray data;
    qsizetype pos = 0;
};

// curl calls this until it returns 0, which ends the message. With 100000 bytes and room for 65536
// it hands over 65536, then 34464, then 0. pos must not pass the size, because left is unsigned
// and would wrap to a huge number.
size_t readPayload(char* buffer, size_t size, size_t count, void* user) {
    auto* u = static_cast<Upload*>(user);
    const size_t room = size * count;
    const size_t left = size_t(u->data.size() - u->pos);
    const size_t n = std::min(room, left);
    std::memcpy(buffer, u->data.constData() + u->pos, n);
    u->pos += qsizetype(n);
    return n;
}

// The waits of one exchange: each reply within the server's time-out, the
// one after the message's end within the longer final wait, so that a slow
// server that accepts late is not sent the message again.
struct Exchange {
    QString last;  // the server's last reply
    const Upload* upload = nullptr;
    qint64 replyMs = 30000;
    qint64 finalMs = kFinalReplyMs;
    QElapsedTimer quiet;  // since the last line either way
    // Set when onProgress stops the transfer, because curl then reports an abort by the callback
    // and not a time-out.
    bool timedOut = false;
};

// Protocol lines both ways and message data sent restart the clock; curl's own notes and raw TLS
// data do not. Each line of a longer reply overwrites the one before, so the final line remains.
int onTraffic(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* x = static_cast<Exchange*>(user);
    if (type == CURLINFO_HEADER_IN || type == CURLINFO_HEADER_OUT || type == CURLINFO_DATA_OUT) x->quiet.restart();
    if (type != CURLINFO_HEADER_IN) return 0;
    QByteArray line(data, qsizetype(size));
    line = line.trimmed();
    if (!line.isEmpty()) x->last = QString::fromUtf8(line.left(500));
    return 0;
}

// curl calls this while it waits, too. With the defaults, 31 seconds of silence after a command
// end the transfer, but 31 seconds after the last message byte was read do not, as ten minutes
// apply by then. A non-zero return makes curl stop.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* x = static_cast<Exchange*>(user);
    const bool sent = x->upload && x->upload->pos >= x->upload->data.size();
    if (x->quiet.elapsed() > (sent ? x->finalMs : x->replyMs)) {
        x->timedOut = true;
        return 1;
    }
    return 0;
}

QString reason(CURLcode code, const char* detail, long reply) {
    QString text;
    switch (code) {
    case CURLE_LOGIN_DENIED:
        text = QString::fromUtf8("Usuário ou senha recusados pelo servidor de e-mail");
        break;
    case CURLE_USE_SSL_FAILED:
        text = QString::fromUtf8("O servidor de e-mail não oferece conexão segura; a senha não é enviada sem criptografia");
        break;
    case CURLE_OPERATION_TIMEDOUT:
        text = QString::fromUtf8("O servidor de e-mail não respondeu no tempo limite");
        break;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
        text = QString::fromUtf8("Não foi possível conectar ao servidor de e-mail");
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
        text = QString::fromUtf8("O certificado do servidor de e-mail não foi confirmado");
        break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        text = QString::fromUtf8("A conexão com o servidor de e-mail foi interrompida");
        break;
    case CURLE_WEIRD_SERVER_REPLY:
        text = QString::fromUtf8("Resposta inválida do servidor de e-mail");
        break;
    default:
        text = QString::fromUtf8("Falha no envio do e-mail");
        break;
    }
    if (reply > 0) text += QStringLiteral(" (%1)").arg(reply);
    if (detail && *detail) text += QStringLiteral(": ") + QString::fromUtf8(detail).trimmed();
    return text;
}

}  // namespace

QString attachmentName(const QString& name) {
    const qsizetype cut = std::max(name.lastIndexOf(QChar('/')), name.lastIndexOf(QChar('\\')));
    QString clean;
    for (const QChar c : name.mid(cut + 1))
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format && c != QChar('"'))
            clean += c;
    // Skipped after the control characters are gone, so a dot behind one of them is dropped as
    // well. "docs/..nota.pdf" leaves "nota.pdf", and "docs/" leaves nothing and becomes "anexo".
    qsizetype i = 0;
    while (i < clean.size() && (clean[i] == QChar('.') || clean[i].isSpace())) ++i;
    clean = clean.mid(i).trimmed();
    return clean.isEmpty() ? QStringLiteral("anexo") : clean;
}

QByteArray dateHeader(const QDateTime& when) {
    // Minutes from UTC, with the sign written apart so that the divisions work on a positive
    // number: -10800 seconds give -180, then 180 and "-0300"; 19800 seconds give "+0530".
    const int offset = when.offsetFromUtc() / 60;
    const int a = std::abs(offset);
    return QLocale::c().toString(when, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1() +
           (offset < 0 ? '-' : '+') + QByteArray::number(a / 60).rightJustified(2, '0') +
           QByteArray::number(a % 60).rightJustified(2, '0');
}

QString foldLines(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar('\r') || c == QChar('\n')) {
            if (c == QChar('\r') && i + 1 < text.size() && text[i + 1] == QChar('\n')) ++i;
            out += QChar(' ');
        } else {
            out += c;
        }
    }
    return out;
}

bool ValidaEmail(const QString& email) {
    if (email.size() < 8 || email.count('@') != 1 || !email.contains('.')) return false;
    for (QChar c : {email.front(), email.back()})
        if (c == '.' || c == '@') return false;
    const qsizetype at = email.indexOf('@');
    if (email[at + 1] == '.' || email[at - 1] == '.') return false;
    for (QChar c : email)
        if (kCaracteresInvalidos.contains(c)) return false;
    return true;
}

// compose and send put the address between angle brackets as it stands, so a bracket inside it
// would end it early. As nothing but ASCII passes, their toLatin1 loses no character.
bool addressUsable(const QString& a) {
    if (a.isEmpty() || a.size() > 254) return false;
    // ASCII only: the servers are not asked for SMTPUTF8.
    for (QChar c : a)
        if (c.unicode() < 33 || c.unicode() >= 127 || c == QChar('<') || c == QChar('>') || c == QChar(',') ||
            c == QChar(';') || c == QChar('"'))
            return false;
    const qsizetype at = a.indexOf(QChar('@'));
    return at > 0 && at == a.lastIndexOf(QChar('@')) && at < a.size() - 1;
}

// Decides by the text and resolves no name: a host name other than localhost does not count, even
// if it leads to this machine.
bool isLoopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

QByteArray compose(const Message& m) {
    // No body line can look like a boundary line, because base64 has neither '-' nor '_'.
    const QByteArray boundary = "=_karvo_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray out;
    out += "Date: " + dateHeader(QDateTime::currentDateTime()) + "\r\n";
    out += "From: <" + m.from.toLatin1() + ">\r\n";
    QByteArrayList to;
    for (const QString& t : m.to) to << "<" + t.toLatin1() + ">";
    out += "To: " + to.join(", ") + "\r\n";
    out += "Subject: " + headerText(m.subject) + "\r\n";
    const QByteArray domain = m.from.mid(m.from.indexOf('@') + 1).toLatin1();
    out += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + "@" + domain + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    // Carries its own headers and the blank line after them, so it can either complete the main
    // header of a simple message or follow a boundary as the first part.
    const QByteArray textPart = "Content-Type: " + m.contentType +
                                "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                                base64Lines(m.body.toUtf8());
    if (m.attachments.empty()) {
        out += textPart;
        return out;
    }
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n" + textPart;
    for (const Attachment& a : m.attachments) {
        const QByteArray name = fileNameParam(a.fileName);
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + a.contentType + "; name=\"" + name + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        out += base64Lines(a.data);
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

QString send(const Server& s, const Message& m) {
    if (!addressUsable(m.from)) throw Error("Remetente de e-mail inválido");
    if (m.to.isEmpty()) throw Error("Destinatário de e-mail não informado");
    for (const QString& t : m.to)
        if (!addressUsable(t)) throw Error("Destinatário de e-mail inválido");
    if (s.host.trimmed().isEmpty()) throw Error("Servidor de e-mail não configurado");
    // These characters would shift the parts of the URL built below; an '@', for instance, would
    // turn the text before it into a user name.
    for (QChar c : s.host)
        if (c.unicode() < 33 || c == QChar('/') || c == QChar('@') || c == QChar('?') || c == QChar('#'))
            throw Error("Servidor de e-mail inválido");
    initCurl();
    CURL* curl = curl_easy_init();
    if (!curl) throw Error("Falha ao iniciar o envio do e-mail");
    struct Cleanup {
        CURL* c;
        curl_slist* rcpt = nullptr;
        ~Cleanup() {
            curl_slist_free_all(rcpt);
            curl_easy_cleanup(c);
        }
    } cleanup{curl};

    const bool implicit = s.tls && s.port == s.implicitTlsPort;
    const bool loopback = isLoopback(s.host);
    // An IPv6 address stands in brackets in the URL.
    const QString host = s.host.contains(QChar(':')) && !s.host.startsWith(QChar('['))
                             ? QLatin1Char('[') + s.host + QLatin1Char(']')
                             : s.host;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(implicit ? QStringLiteral("smtps") : QStringLiteral("smtp"), host)
                               .arg(s.port)
                               .toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = s.caFile.toLocal8Bit();
    if (!ca.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    // Nothing crosses the network in the clear: encryption is required when
    // the company asks for it and for any server but a loopback one.
    const bool mustEncrypt = s.tls || !loopback;
    // CURLUSESSL_ALL makes curl fail with CURLE_USE_SSL_FAILED when the server has no STARTTLS.
    // CURLUSESSL_TRY would go on in plain text and is chosen only for a loopback server without
    // tls. An smtps URL needs neither, being encrypted from the start.
    if (!implicit) curl_easy_setopt(curl, CURLOPT_USE_SSL, long(mustEncrypt ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    const QByteArray user = s.user.toUtf8();
    const QByteArray password = s.password.toUtf8();
    if (s.auth) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    Upload upload{compose(m)};
    Exchange exchange;
    exchange.upload = &upload;
    exchange.replyMs = std::max(1, s.timeoutMs);
    exchange.finalMs = std::max<qint64>(exchange.replyMs, s.finalReplyMs);
    // Started before the transfer, so name lookup, connecting and the TLS handshake count against
    // the wait for the first reply.
    exchange.quiet.start();
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(s.timeoutMs));
    // The waits are the progress callback's; curl's own is the longest of them.
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(exchange.finalMs / 1000 + 1));
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const QByteArray from = "<" + m.from.toLatin1() + ">";
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    for (const QString& t : m.to) cleanup.rcpt = curl_slist_append(cleanup.rcpt, ("<" + t.toLatin1() + ">").constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, cleanup.rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readPayload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, onTraffic);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &exchange);
    // curl calls onTraffic only in verbose mode. Without it the last reply would stay empty and
    // the clock would not restart during a long upload.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    const CURLcode code = curl_easy_perform(curl);
    const QString& last = exchange.last;
    if (code != CURLE_OK) {
        long reply = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
        // A 5xx is the server's refusal: the same message will not pass later.
        if (reply >= 500 && reply <= 599 && code != CURLE_LOGIN_DENIED && code != CURLE_USE_SSL_FAILED) {
            QString text = QString::fromUtf8("O servidor de e-mail recusou a mensagem (%1)").arg(reply);
            if (!last.isEmpty()) text += QStringLiteral(": ") + last;
            throw Refused(text.toUtf8().toStdString());
        }
        // After a time-out, curl's detail would speak of an aborted callback, so the code is
        // replaced and the detail left out.
        QString text = exchange.timedOut ? reason(CURLE_OPERATION_TIMEDOUT, nullptr, reply) : reason(code, detail, reply);
        if (!last.isEmpty() && !text.contains(last)) text += QStringLiteral(" [") + last + QLatin1Char(']');
        throw Error(text.toUtf8().toStdString());
    }
    return last;
}

}  // namespace mail
