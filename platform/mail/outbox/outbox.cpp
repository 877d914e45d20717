/*
 * Delivers the queued e-mails of one database over SMTP and writes down what became of each.
 * karvoMail drives a run: it turns the settings into a Server, takes the file lock, opens two
 * sessions and hands them to entregaNotificacoes. That loop settles each pending row by a mark
 * alone, a refusal or a call to send, and collects counts and error texts in an Entrega. An
 * attempt is written through registro before the mark goes through s, because pendentes reads
 * recorded attempts to tell that a row needs no second sending.
 */
#include "mail/outbox.h"

#include <hostdb/hostdb.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace mail {

namespace {

QString utf8(const char* s) { return QString::fromUtf8(s); }

// Callers must ask this of the raw text, since trimmed() would drop a break at either end and hide
// it.
bool quebraLinha(const QString& s) { return s.contains(QChar('\r')) || s.contains(QChar('\n')); }

QByteArray tipoAnexo(const QString& nome) {
    const QString ext = QFileInfo(nome).suffix().toLower();
    if (ext == QLatin1String("pdf")) return "application/pdf";
    if (ext == QLatin1String("txt")) return "text/plain";
    if (ext == QLatin1String("xml")) return "application/xml";
    if (ext == QLatin1String("csv")) return "text/csv";
    return "application/octet-stream";
}

// The server as an attempt records it: no user, no password.
QString descricao(const Server& s) {
    // The same test as in send, so the recorded scheme is the one used: smtps when TLS starts with
    // the connection, smtp otherwise, STARTTLS included.
    const bool implicito = s.tls && s.port == s.implicitTlsPort;
    return QStringLiteral("%1://%2:%3").arg(implicito ? QStringLiteral("smtps") : QStringLiteral("smtp"), s.host).arg(s.port);
}

struct Linha {
    QVariant id;
    QString remetente, destinatario, assunto, mensagem;
    bool sucessoRegistrado = false;
    bool recusaRegistrada = false;
};

// Reads the whole queue into memory first, so that the slow sending and the updates of ENVIADO do
// not run over an open result. A null ENVIADO counts as 0. One recorded success or refusal is
// enough to set its flag.
std::vector<Linha> pendentes(hostdb::Session& s) {
    auto q = s.prepare(
        "SELECT N.ID_NOTIFICACAO, N.REMETENTE, N.DESTINATARIO, N.ASSUNTO, N.MENSAGEM, "
        "       (SELECT COUNT(*) FROM KARVO.NOTIFICACAO_ENVIO E "
        "         WHERE E.ID_NOTIFICACAO = N.ID_NOTIFICACAO AND E.ENVIADO = 1), "
        "       (SELECT COUNT(*) FROM KARVO.NOTIFICACAO_ENVIO R "
        "         WHERE R.ID_NOTIFICACAO = N.ID_NOTIFICACAO AND R.ENVIADO = 2) "
        "  FROM KARVO.NOTIFICACAO N "
        " WHERE N.TIPO = 'E' AND NVL(N.ENVIADO, 0) = 0 "
        " ORDER BY N.ID_NOTIFICACAO");
    q->execute();
    std::vector<Linha> linhas;
    while (q->next())
        linhas.push_back({q->value(0), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
                          q->value(4).toString(), q->value(5).toInt() > 0, q->value(6).toInt() > 0});
    return linhas;
}

std::vector<Attachment> anexos(hostdb::Session& s, const QVariant& id) {
    auto q = s.prepare("SELECT NOME_ARQUIVO, ANEXO FROM KARVO.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = :id "
                       " ORDER BY ID_NOTIFICACAO_ANEXO");
    q->bind("id", id);
    q->execute();
    std::vector<Attachment> r;
    while (q->next()) {
        const QString nome = q->value(0).toString().trimmed();
        // The type comes from the stored name, before the fallback: a blank name is sent as
        // "anexo" with application/octet-stream.
        r.push_back({nome.isEmpty() ? QStringLiteral("anexo") : nome, q->value(1).toByteArray(), tipoAnexo(nome)});
    }
    return r;
}

// What an attempt records: 0 failed (tried again later), 1 accepted, 2 refused for good.
enum Desfecho { kFalhou = 0, kEnviado = 1, kRecusado = 2 };

void registra(hostdb::Session& registro, const QVariant& id, int enviado, const QString& servidor,
              const QString& resposta) {
    registro.execute("INSERT INTO KARVO.NOTIFICACAO_ENVIO (ID_NOTIFICACAO_ENVIO, ID_NOTIFICACAO, DATA, ENVIADO, "
                     "       SERVIDOR, RESPOSTA) "
                     "VALUES (KARVO.SQ_NOTIFICACAO_ENVIO.NEXTVAL, :id, SYSDATE, :enviado, :servidor, :resposta)",
                     {{"id", id},
                      {"enviado", enviado},
                      {"servidor", servidor.left(300)},
                      {"resposta", resposta.simplified().left(1000)}});
}

// The queued row says what became of it: 1 sent, 2 refused for good.
void marca(hostdb::Session& s, const QVariant& id, int desfecho) {
    // Exactly one row must change. Zero, for a row gone since pendentes read it, is an error too,
    // not a written mark.
    if (s.execute("UPDATE KARVO.NOTIFICACAO SET ENVIADO = :enviado WHERE ID_NOTIFICACAO = :id",
                  {{"enviado", desfecho}, {"id", id}}) != 1)
        throw Error("ENVIADO not written");
}

}  // namespace

// The open descriptor is the lock, so the caller must keep it until soltaEntrega. -2 means that
// the file could not be opened, -1 that flock did not grant the lock. The file stays on disk and
// by itself locks nothing.
int travaEntrega(const QString& dbPath) {
    const QByteArray arquivo = QFile::encodeName(dbPath + QStringLiteral(".mail.lock"));
    // O_CLOEXEC keeps the descriptor out of programs started from here, which could otherwise hold
    // the lock after this process ends.
    const int fd = ::open(arquivo.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -2;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void soltaEntrega(int fd) {
    if (fd >= 0) ::close(fd);
}

Configuracao configuracaoEntrega(const QString& dbPath) {
    const QSettings s(hostdb::settingsPath(dbPath), QSettings::IniFormat);
    // The environment wins over the settings file, and an empty variable counts as not set. The
    // choice comes before the value is judged: a time-out of "abc" in the environment leaves the
    // default, whatever the file says.
    auto valor = [&](const char* env, const char* chave) {
        const QString v = qEnvironmentVariable(env);
        return v.isEmpty() ? s.value(QLatin1String(chave)).toString() : v;
    };
    Configuracao c;
    c.url = valor("KARVO_MAIL_URL", "mail/url").trimmed();
    c.usuario = valor("KARVO_MAIL_USER", "mail/user");
    c.senha = valor("KARVO_MAIL_PASSWORD", "mail/password");
    c.caFile = valor("KARVO_MAIL_CA_FILE", "mail/ca_file");
    bool ok = false;
    const int ms = valor("KARVO_MAIL_TIMEOUT_MS", "mail/timeout_ms").toInt(&ok);
    if (ok && ms > 0) c.timeoutMs = ms;
    return c;
}

Server servidorEntrega(const Configuracao& c) {
    const QUrl url(c.url, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("smtp") && esquema != QLatin1String("smtps")))
        throw Error("the mail server is not an smtp:// or smtps:// URL");
    // The user and password are settings of their own, never part of the URL.
    if (!url.userInfo().isEmpty()) throw Error("the mail server URL must not carry a user or password");
    Server s;
    s.host = url.host();
    s.tls = esquema == QLatin1String("smtps") || !isLoopback(s.host);
    s.port = url.port(esquema == QLatin1String("smtps") ? 465 : 587);
    // The scheme decides how TLS begins, not the port number. With smtps the chosen port becomes
    // the implicit one, so 2465 works as well as 465; with smtp, -1 matches no port and even 465
    // uses STARTTLS.
    s.implicitTlsPort = esquema == QLatin1String("smtps") ? s.port : -1;
    s.auth = !c.usuario.isEmpty();
    s.user = c.usuario;
    s.password = c.senha;
    s.caFile = c.caFile;
    s.timeoutMs = c.timeoutMs;
    return s;
}

// Empty pieces are dropped, so "a; ;b;" gives two entries. Duplicates stay, and blanks alone give
// an empty list.
QStringList destinatarios(const QString& texto) {
    QStringList r;
    for (const QString& parte : texto.split(QChar(';'))) {
        const QString a = parte.trimmed();
        if (!a.isEmpty()) r << a;
    }
    return r;
}

// Returns why the row can't be sent, or an empty text when it may go. It applies the address test
// of send beforehand, because send reports a bad address as a plain Error, which the loop would
// record as 0 and try again.
QString recusaNotificacao(const QString& remetente, const QString& destinatario, const QString& assunto) {
    if (quebraLinha(assunto)) return utf8("Assunto com quebra de linha");
    if (quebraLinha(remetente) || quebraLinha(destinatario)) return utf8("Endereço com quebra de linha");
    const QString de = remetente.trimmed();
    if (de.isEmpty()) return utf8("Remetente não informado");
    if (!ValidaEmail(de) || !addressUsable(de)) return utf8("Remetente inválido: ") + de;
    const QStringList para = destinatarios(destinatario);
    if (para.isEmpty()) return utf8("Destinatário não informado");
    // One bad recipient refuses the whole row; the others get nothing either.
    for (const QString& a : para)
        if (!ValidaEmail(a) || !addressUsable(a)) return utf8("Destinatário inválido: ") + a;
    return {};
}

// A failure in one row is collected and the next row is still handled, but an exception from
// pendentes leaves the function before anything is sent. enviadas counts what the server accepted
// and falhas the rows with a problem, so a row sent but not recorded is in both.
Entrega entregaNotificacoes(hostdb::Session& s, hostdb::Session& registro, const Server& servidor) {
    Entrega e;
    const QString onde = descricao(servidor);
    // Called at most once for a row. A second problem with the same row goes straight into erros,
    // so that falhas stays a number of rows.
    auto falha = [&](const QVariant& id, const QString& motivo) {
        ++e.falhas;
        e.erros << utf8("Notificação %1: %2").arg(id.toString(), motivo);
    };
    // A failure kept as an attempt; when even that cannot be written, the run says so.
    auto recusa = [&](const QVariant& id, const QString& motivo, int desfecho = kFalhou) {
        // Without a recorded attempt the work on the row stops here and ENVIADO stays as it is,
        // even for a refusal, so a later run takes the row up again.
        try {
            registra(registro, id, desfecho, onde, motivo);
        } catch (const std::exception& x) {
            falha(id, motivo + utf8(" (tentativa não registrada: ") + QString::fromUtf8(x.what()) + ')');
            return;
        }
        falha(id, motivo);
        // The attempt already keeps the row from being tried again; the queue says so too.
        if (desfecho != kRecusado) return;
        try {
            marca(s, id, kRecusado);
        } catch (const std::exception& x) {
            e.erros << utf8("Notificação %1: ENVIADO não gravado: ").arg(id.toString()) + QString::fromUtf8(x.what());
        }
    };
    for (const Linha& l : pendentes(s)) {
        // Tested before the recorded refusal and before anything is sent: a row that has both
        // records is marked as sent.
        if (l.sucessoRegistrado) {
            // Accepted by the server in an earlier run: only ENVIADO is missing.
            try {
                marca(s, l.id, kEnviado);
                ++e.marcadas;
            } catch (const std::exception& x) {
                falha(l.id, utf8("já enviada; ENVIADO não gravado: ") + QString::fromUtf8(x.what()));
            }
            continue;
        }
        if (l.recusaRegistrada) {
            // Refused for good in an earlier run: only ENVIADO is missing.
            try {
                marca(s, l.id, kRecusado);
            } catch (const std::exception& x) {
                falha(l.id, utf8("recusada; ENVIADO não gravado: ") + QString::fromUtf8(x.what()));
            }
            continue;
        }
        // A row that no run could send is refused once, for good.
        if (const QString motivo = recusaNotificacao(l.remetente, l.destinatario, l.assunto); !motivo.isEmpty()) {
            recusa(l.id, motivo, kRecusado);
            continue;
        }
        Message m;
        m.from = l.remetente.trimmed();
        m.to = destinatarios(l.destinatario);
        m.subject = l.assunto;
        m.body = l.mensagem;
        try {
            // Unreadable attachments make the attempt a failure to be tried again; the message
            // does not go out without them.
            m.attachments = anexos(s, l.id);
        } catch (const std::exception& x) {
            recusa(l.id, utf8("Anexos não lidos: ") + QString::fromUtf8(x.what()));
            continue;
        }
        QString resposta;
        try {
            // Refused must be caught before std::exception, one of its bases: in the other order a
            // 5xx would be recorded as 0 and the message offered again in later runs.
            resposta = send(servidor, m);
        } catch (const Refused& x) {
            recusa(l.id, QString::fromUtf8(x.what()), kRecusado);
            continue;
        } catch (const std::exception& x) {
            recusa(l.id, QString::fromUtf8(x.what()));
            continue;
        }
        ++e.enviadas;
        // The record first: it keeps the row from going out twice whatever happens to ENVIADO.
        bool registrada = true;
        // A failed record does not stop the mark below, which is then what takes the row out of
        // the queue.
        try {
            registra(registro, l.id, kEnviado, onde, resposta);
        } catch (const std::exception& x) {
            registrada = false;
            falha(l.id, utf8("enviada, mas a tentativa não foi registrada: ") + QString::fromUtf8(x.what()));
        }
        try {
            marca(s, l.id, kEnviado);
        } catch (const std::exception& x) {
            // With the attempt recorded, this is the row's first problem and counts as a failure;
            // otherwise falha has already counted the row.
            if (registrada)
                falha(l.id, utf8("enviada; ENVIADO não gravado (não será enviada de novo): ") + QString::fromUtf8(x.what()));
            else
                e.erros << utf8("Notificação %1: ENVIADO não gravado: ").arg(l.id.toString()) + QString::fromUtf8(x.what());
        }
    }
    return e;
}

int karvoMail(const QStringList& args, QTextStream& out, QTextStream& err) {
    static const char kUso[] =
        "usage: karvo-mail DBFILE\n"
        "\n"
        "Sends every queued e-mail (KARVO.NOTIFICACAO, kind 'E', ENVIADO 0) of the host\n"
        "database DBFILE with its attachments, and records each attempt in\n"
        "KARVO.NOTIFICACAO_ENVIO. The server comes from KARVO_MAIL_URL (smtps://host[:port]\n"
        "or smtp://host[:port], STARTTLS required but to a loopback host), KARVO_MAIL_USER\n"
        "and KARVO_MAIL_PASSWORD, else from mail/url, mail/user and mail/password of\n"
        "DBFILE.settings; KARVO_MAIL_CA_FILE (mail/ca_file) adds CA certificates and\n"
        "KARVO_MAIL_TIMEOUT_MS (mail/timeout_ms) sets the wait for each reply.\n"
        "Exit status: 0 all sent, 1 a row failed, 2 wrong usage or no server.\n";
    if (args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        out << kUso;
        return 0;
    }
    if (args.size() != 1 || args[0].startsWith(QChar('-'))) {
        err << kUso;
        return 2;
    }
    const QString caminho = args[0];
    // Tested before travaEntrega, which would otherwise create a lock file beside a mistyped path.
    if (!QFileInfo::exists(caminho)) {
        err << "karvo-mail: " << caminho << ": no such database\n";
        return 2;
    }
    Server servidor;
    try {
        const Configuracao c = configuracaoEntrega(caminho);
        if (c.url.isEmpty()) {
            err << "karvo-mail: no mail server set (KARVO_MAIL_URL or mail/url)\n";
            return 2;
        }
        servidor = servidorEntrega(c);
    } catch (const std::exception& x) {
        err << "karvo-mail: " << QString::fromUtf8(x.what()) << '\n';
        return 2;
    }
    // One deliverer per database at a time: two would send every row twice.
    const int trava = travaEntrega(caminho);
    if (trava == -2) {
        err << "karvo-mail: " << caminho << ".mail.lock: " << QString::fromLocal8Bit(std::strerror(errno)) << '\n';
        return 2;
    }
    // Status 0, because the run that holds the lock is the one delivering the queue.
    if (trava < 0) {
        err << "karvo-mail: " << caminho << ": another karvo-mail is delivering this database; nothing sent\n";
        return 0;
    }
    // Declared before the sessions and so destroyed after them: on each return below, the lock is
    // released once both are gone.
    struct Solta {
        int fd;
        ~Solta() { soltaEntrega(fd); }
    } solta{trava};
    // Destroyed in reverse order, so registro goes before the session that opened it.
    std::unique_ptr<hostdb::Session> s, registro;
    try {
        hostdb::OpenOptions o;
        o.create = false;
        s = hostdb::Session::open(caminho, o);
        registro = s->openSibling();
    } catch (const std::exception& x) {
        err << "karvo-mail: " << caminho << ": " << QString::fromUtf8(x.what()) << '\n';
        return 2;
    }
    // An exception caught here ended the run as a whole; failures of single rows come back in e.
    try {
        const Entrega e = entregaNotificacoes(*s, *registro, servidor);
        out << "karvo-mail: " << descricao(servidor) << ": " << e.enviadas << " sent, " << e.falhas << " failed";
        if (e.marcadas > 0) out << ", " << e.marcadas << " marked as sent earlier";
        out << '\n';
        for (const QString& x : e.erros) err << x << '\n';
        return e.falhas > 0 ? 1 : 0;
    } catch (const std::exception& x) {
        err << "karvo-mail: " << QString::fromUtf8(x.what()) << '\n';
        return 1;
    }
}

}  // namespace mail
