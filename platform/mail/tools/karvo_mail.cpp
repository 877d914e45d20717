// karvo-mail: sends the queued e-mails of a host database.
//
//   karvo-mail DBFILE
//
// Every row of kind 'E' of KARVO.NOTIFICACAO whose ENVIADO is 0 goes to the
// configured SMTP server with its attachments; each attempt is recorded in
// KARVO.NOTIFICACAO_ENVIO. See mail/outbox.h for the settings and the exit status.

#include "mail/outbox.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const int rc = mail::karvoMail(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return rc;
}
