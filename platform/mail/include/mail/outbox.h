#pragma once
// The mail deliverer: sends the queued e-mails of the host database (rows of
// kind 'E' of KARVO.NOTIFICACAO with their KARVO.NOTIFICACAO_ANEXO files) over
// SMTP, and records every attempt in KARVO.NOTIFICACAO_ENVIO on a connection
// of its own. A row goes out once: ENVIADO becomes 1 only after the server
// accepted it, and a recorded success is never sent again.

#include "mail/smtp.h"

#include <QString>
#include <QStringList>

class QTextStream;

namespace hostdb {
class Session;
}

namespace mail {

// Where the deliverer sends. Each value comes from the environment
// (KARVO_MAIL_URL, KARVO_MAIL_USER, KARVO_MAIL_PASSWORD, KARVO_MAIL_CA_FILE,
// KARVO_MAIL_TIMEOUT_MS), else from the database's settings file (mail/url,
// mail/user, mail/password, mail/ca_file, mail/timeout_ms).
struct Configuracao {
    QString url;
    QString usuario;
    QString senha;
    QString caFile;
    int timeoutMs = 30000;
};
Configuracao configuracaoEntrega(const QString& dbPath);

// The server of the URL "smtps://host[:port]" (TLS from the start, port 465)
// or "smtp://host[:port]" (port 587; STARTTLS required unless the host is a
// loopback one). A user means AUTH. Throws Error for any other URL.
Server servidorEntrega(const Configuracao& c);

// The addresses of a DESTINATARIO: split on ";", blanks trimmed, empties skipped.
QStringList destinatarios(const QString& texto);

// Why a row may not be sent as it stands; empty when it may.
QString recusaNotificacao(const QString& remetente, const QString& destinatario, const QString& assunto);

struct Entrega {
    int enviadas = 0;   // accepted by the server in this run
    int falhas = 0;     // rows not sent, or sent without their record
    int marcadas = 0;   // recorded successes whose ENVIADO is written now, not sent again
    QStringList erros;  // "Notificação N: reason", one a failure
};

// The lock that lets one deliverer at a time work on a database (a file
// DBFILE.mail.lock beside it): a descriptor to give back to soltaEntrega, -1
// while another holds it, -2 when the file cannot be opened (errno says why).
int travaEntrega(const QString& dbPath);
void soltaEntrega(int fd);

// Sends every row of kind 'E' whose ENVIADO is 0 and that was not refused for
// good (an attempt with ENVIADO 2: a header check or the server's 5xx), in key order; `registro` is a
// connection of its own on the same database, for the attempts.
Entrega entregaNotificacoes(hostdb::Session& s, hostdb::Session& registro, const Server& servidor);

// karvo-mail DBFILE: 0 when every row went out (or none was waiting), 1 when a
// row failed, 2 for wrong usage, a database that cannot be opened or missing
// settings. Prints no setting but the server's host and port.
int karvoMail(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace mail
