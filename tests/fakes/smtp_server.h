// An SMTP server on 127.0.0.1 for tests, on a thread of its own (the client
// blocks while it sends). It speaks plain SMTP, offers STARTTLS, or runs TLS
// from the start, with the loopback test certificate; it records what each
// session delivered and can be told to fail in the ways mail servers do.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>

namespace fakes {

struct SmtpDelivery {
    QString from;
    QStringList to;
    QByteArray data;  // the message as received, without the final "."
    QString authUser;
    QString authPassword;
    bool authOverTls = false;
    bool dataOverTls = false;

    // An unfolded header of the message ("Subject"); empty when absent.
    QByteArray header(const QByteArray& name) const;
    // The decoded body of the MIME part whose file name is `name`.
    QByteArray attachment(const QString& name) const;
    // The decoded text of the first text/plain part.
    QString text() const;
};

class SmtpServer : public QThread {
    Q_OBJECT
public:
    enum class Mode { Plain, StartTls, Tls };
    struct Script {
        bool refuseConnection = false;  // nothing listens on the port
        bool offerAuth = true;
        bool refuseAuth = false;  // 535
        bool refuseRecipient = false;  // 550 to every recipient
        QString refuseRecipientAddress;  // 550 to this one only
        bool dropAfterMailFrom = false;  // closes the connection
        bool dropInData = false;  // closes the connection after the first line of the message
        bool refuseData = false;  // 554 after the final "."
        int slowGreetingMs = 0;  // waits before the greeting
        bool garbledGreeting = false;
    };

    explicit SmtpServer(Mode mode);
    SmtpServer(Mode mode, const Script& script);
    ~SmtpServer() override;

    quint16 port() const { return port_; }
    // Every message accepted (after "250" to the final ".").
    QList<SmtpDelivery> deliveries() const;
    // Every session that reached AUTH, accepted or not.
    int authAttempts() const { return authAttempts_; }
    int sessions() const { return sessions_; }

    // The PEM file of the test certificate, for the client's CA setting.
    static QString certificateFile();

protected:
    void run() override;

private:
    void session(qintptr descriptor);

    Mode mode_;
    Script script_;
    QSslConfiguration tls_;
    std::atomic<quint16> port_{0};
    std::atomic<bool> stop_{false};
    std::atomic<int> authAttempts_{0};
    std::atomic<int> sessions_{0};
    mutable QMutex mutex_;
    QList<SmtpDelivery> deliveries_;
};

}  // namespace fakes
