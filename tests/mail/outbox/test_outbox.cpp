// The mail deliverer against the loopback SMTP fake: a row sent once and never
// again, recipients split on ";", rows refused before connecting, every way a
// server fails recorded with the row left queued and a non-zero exit, and the
// deliverer's writes under the fault harness.

#include "tests/fakes/smtp_server.h"
#include "tests/support/fault_harness.h"
#include "tests/support/paths.h"
#include "tests/support/temp_db.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <mail/outbox.h>

#include <QSettings>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

namespace {

using fakes::SmtpServer;

const char kSenha[] = "s3gredo-do-smtp";

class Outbox : public ::testing::Test {
protected:
    void SetUp() override {
        hostdb::OpenOptions o;
        o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
        session = hostdb::Session::open(dir.file("karvo.db"), o);
        registro = session->openSibling();
    }
    void TearDown() override {
        for (const char* v : {"KARVO_MAIL_URL", "KARVO_MAIL_USER", "KARVO_MAIL_PASSWORD", "KARVO_MAIL_CA_FILE",
                              "KARVO_MAIL_TIMEOUT_MS"})
            qunsetenv(v);
    }

    // A queued e-mail; its key.
    int fila(const QString& para, const QString& assunto = QStringLiteral("Acerto da Ordem de Compra 12"),
             const QString& de = QStringLiteral("compras@frigorifico.test"), const char* tipo = "E") {
        const int id = session->scalar("SELECT KARVO.SQ_NOTIFICACAO.NEXTVAL FROM DUAL").toInt();
        session->execute("INSERT INTO KARVO.NOTIFICACAO (ID_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, "
                         "REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO) "
                         "VALUES (:id, SYSDATE, 'COMPRADOR', :tipo, :de, :para, :assunto, :msg, 0)",
                         {{"id", id}, {"tipo", tipo}, {"de", de}, {"para", para}, {"assunto", assunto},
                          {"msg", QString::fromUtf8("Prezado pecuarista,\r\nsegue o acerto.")}});
        return id;
    }
    void anexa(int id, const QString& nome, const QByteArray& dados) {
        session->execute("INSERT INTO KARVO.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO) "
                         "VALUES (KARVO.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :id, :a, :n)",
                         {{"id", id}, {"a", dados}, {"n", nome}});
    }
    int enviado(int id) {
        return session->scalar("SELECT ENVIADO FROM KARVO.NOTIFICACAO WHERE ID_NOTIFICACAO = :id", {{"id", id}}).toInt();
    }
    int tentativas(int id, int ok) {
        return session
            ->scalar("SELECT COUNT(*) FROM KARVO.NOTIFICACAO_ENVIO WHERE ID_NOTIFICACAO = :id AND ENVIADO = :ok",
                     {{"id", id}, {"ok", ok}})
            .toInt();
    }
    QString resposta(int id) {
        return session
            ->scalar("SELECT MAX(SERVIDOR || ' ' || RESPOSTA) FROM KARVO.NOTIFICACAO_ENVIO WHERE ID_NOTIFICACAO = :id",
                     {{"id", id}})
            .toString();
    }
    static mail::Configuracao configuracao(const SmtpServer& fake) {
        mail::Configuracao c;
        c.url = QStringLiteral("smtp://127.0.0.1:%1").arg(fake.port());
        c.caFile = SmtpServer::certificateFile();
        c.timeoutMs = 1500;
        return c;
    }
    // karvo-mail on the database, the server set in the environment.
    int karvoMail(const mail::Configuracao& c, QString* saida = nullptr) {
        qputenv("KARVO_MAIL_URL", c.url.toUtf8());
        qputenv("KARVO_MAIL_USER", c.usuario.toUtf8());
        qputenv("KARVO_MAIL_PASSWORD", c.senha.toUtf8());
        qputenv("KARVO_MAIL_CA_FILE", c.caFile.toUtf8());
        qputenv("KARVO_MAIL_TIMEOUT_MS", QByteArray::number(c.timeoutMs));
        QString o, e;
        QTextStream out(&o), err(&e);
        const int rc = mail::karvoMail({session->path()}, out, err);
        out.flush();
        err.flush();
        if (saida) *saida = o + e;
        return rc;
    }

    karvo_test::TempFolder dir;
    hostdb::clock::Fixed relogio{};
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<hostdb::Session> registro;
};

TEST_F(Outbox, AGoodRunSendsOnceAndASecondRunSendsNothing) {
    SmtpServer fake(SmtpServer::Mode::Plain);
    const QString assunto = QString::fromUtf8("Acerto da Ordem de Compra 12 – março");
    const int id = fila(" pecuarista@fazenda.test ; ;gerente@fazenda.test;", assunto);
    const QByteArray pdf("%PDF-1.4 acerto\0binário", 23);
    anexa(id, "ACERTO_12.PDF", pdf);
    anexa(id, "ROMANEIO_12.TXT", "LOTE 1\r\n");
    const int outroTipo = fila("pecuarista@fazenda.test", "SMS", "compras@frigorifico.test", "S");
    const int jaEnviada = fila("pecuarista@fazenda.test");
    session->execute("UPDATE KARVO.NOTIFICACAO SET ENVIADO = 1 WHERE ID_NOTIFICACAO = :id", {{"id", jaEnviada}});

    const mail::Entrega e = mail::entregaNotificacoes(*session, *registro, mail::servidorEntrega(configuracao(fake)));
    EXPECT_EQ(e.enviadas, 1);
    EXPECT_EQ(e.falhas, 0) << e.erros.join('\n').toStdString();
    const auto ds = fake.deliveries();
    ASSERT_EQ(ds.size(), 1);
    EXPECT_EQ(ds[0].from, "compras@frigorifico.test");
    EXPECT_EQ(ds[0].to, QStringList({"pecuarista@fazenda.test", "gerente@fazenda.test"}));
    EXPECT_EQ(ds[0].header("Subject"), "=?UTF-8?B?" + assunto.toUtf8().toBase64() + "?=");
    EXPECT_EQ(ds[0].text(), QString::fromUtf8("Prezado pecuarista,\r\nsegue o acerto."));
    EXPECT_EQ(ds[0].attachment("ACERTO_12.PDF"), pdf);
    EXPECT_EQ(ds[0].attachment("ROMANEIO_12.TXT"), "LOTE 1\r\n");
    EXPECT_EQ(enviado(id), 1);
    EXPECT_EQ(tentativas(id, 1), 1);
    EXPECT_TRUE(resposta(id).startsWith(QStringLiteral("smtp://127.0.0.1:%1 250").arg(fake.port()))) << resposta(id).toStdString();
    EXPECT_EQ(enviado(outroTipo), 0) << "only e-mails";
    EXPECT_EQ(tentativas(outroTipo, 0) + tentativas(jaEnviada, 0) + tentativas(jaEnviada, 1), 0);

    QString saida;
    EXPECT_EQ(karvoMail(configuracao(fake), &saida), 0);
    EXPECT_TRUE(saida.contains("0 sent, 0 failed")) << saida.toStdString();
    EXPECT_EQ(fake.deliveries().size(), 1) << "sent once";
    EXPECT_EQ(tentativas(id, 1) + tentativas(id, 0), 1);
}

// An attempt recorded in an earlier run whose queued row kept ENVIADO 0: the
// row is only marked as the attempt says, never sent again.
TEST_F(Outbox, ARecordedOutcomeIsNeverSentAgainAndTheQueueSaysSo) {
    const struct {
        int desfecho;
        const char* resposta;
        int marcadas;
    } casos[] = {{1, "250 OK queued", 1}, {2, "554 rejected", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        SmtpServer fake(SmtpServer::Mode::Plain);
        const int id = fila("pecuarista@fazenda.test");
        registro->execute(
            "INSERT INTO KARVO.NOTIFICACAO_ENVIO (ID_NOTIFICACAO_ENVIO, ID_NOTIFICACAO, DATA, ENVIADO, RESPOSTA) "
            "VALUES (KARVO.SQ_NOTIFICACAO_ENVIO.NEXTVAL, :id, SYSDATE, :enviado, :resposta)",
            {{"id", id}, {"enviado", c.desfecho}, {"resposta", c.resposta}});
        const mail::Entrega e =
            mail::entregaNotificacoes(*session, *registro, mail::servidorEntrega(configuracao(fake)));
        EXPECT_EQ(e.enviadas + e.falhas, 0);
        EXPECT_EQ(e.marcadas, c.marcadas);
        EXPECT_EQ(enviado(id), c.desfecho);
        EXPECT_EQ(fake.sessions(), 0);
    }
}

TEST_F(Outbox, EveryServerFailureIsRecordedTheRowStaysQueuedAndTheExitFails) {
    struct Caso {
        const char* nome;
        SmtpServer::Script script;
        bool autentica = false;
        bool recusada = false;  // a 5xx to the message: refused for good, not tried again
    };
    std::vector<Caso> casos(7);
    casos[0] = {"connection refused", {}};
    casos[0].script.refuseConnection = true;
    casos[1] = {"535 to the login", {}, true};
    casos[1].script.refuseAuth = true;
    casos[2] = {"550 for one recipient", {}, false, true};
    casos[2].script.refuseRecipientAddress = QStringLiteral("gerente@fazenda.test");
    casos[3] = {"554 after the data", {}, false, true};
    casos[3].script.refuseData = true;
    casos[4] = {"too slow", {}};
    casos[4].script.slowGreetingMs = 4000;
    casos[5] = {"malformed greeting", {}};
    casos[5].script.garbledGreeting = true;
    casos[6] = {"dropped in mid-data", {}};
    casos[6].script.dropInData = true;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        session->execute("DELETE FROM KARVO.NOTIFICACAO_ANEXO");
        session->execute("DELETE FROM KARVO.NOTIFICACAO");
        const int id = fila("pecuarista@fazenda.test;gerente@fazenda.test");
        anexa(id, "ACERTO_12.PDF", "%PDF-1.4");
        SmtpServer fake(SmtpServer::Mode::Plain, k.script);
        mail::Configuracao c = configuracao(fake);
        if (k.autentica) {
            c.usuario = QStringLiteral("compras@frigorifico.test");
            c.senha = QString::fromUtf8(kSenha);
        }
        QString saida;
        EXPECT_EQ(karvoMail(c, &saida), 1) << saida.toStdString();
        EXPECT_TRUE(fake.deliveries().isEmpty());
        EXPECT_EQ(enviado(id), k.recusada ? 2 : 0) << "the queued row says refused for good, or stays queued";
        EXPECT_EQ(tentativas(id, k.recusada ? 2 : 0), 1);
        EXPECT_EQ(tentativas(id, 1), 0) << "never recorded as sent";
        EXPECT_FALSE(resposta(id).trimmed().isEmpty());
        if (k.recusada) {
            EXPECT_TRUE(resposta(id).contains(QString::fromUtf8("recusou a mensagem (55"))) << resposta(id).toStdString();
            const int antes = fake.sessions();
            EXPECT_EQ(karvoMail(c), 0) << "a refused row is not tried again";
            EXPECT_EQ(fake.sessions(), antes);
            EXPECT_EQ(tentativas(id, 2), 1);
        }
        EXPECT_FALSE(resposta(id).contains(QString::fromUtf8(kSenha)));
        EXPECT_FALSE(saida.contains(QString::fromUtf8(kSenha)));
        if (k.script.refuseAuth) {
            EXPECT_EQ(fake.authAttempts(), 1);
        }
    }
}

TEST_F(Outbox, RecipientsSplitOnSemicolonsAndRowsThatCouldInjectHeadersAreRefused) {
    const struct {
        const char* texto;
        QStringList esperado;
    } listas[] = {{"pecuarista@fazenda.test;", {"pecuarista@fazenda.test"}},
                  {" a@fazenda.test ; ;  b@fazenda.test ", {"a@fazenda.test", "b@fazenda.test"}},
                  {";;", {}},
                  {"", {}}};
    for (const auto& l : listas) EXPECT_EQ(mail::destinatarios(QString::fromUtf8(l.texto)), l.esperado) << l.texto;

    SmtpServer fake(SmtpServer::Mode::Plain);
    const int assunto = fila("pecuarista@fazenda.test", "Acerto 12\r\nBcc: outro@golpe.test");
    const int endereco = fila("pecuarista@fazenda.test\nBcc: outro@golpe.test");
    const int remetente = fila("pecuarista@fazenda.test", "Acerto 12", "compras@frigorifico.test\r\nX: y");
    const int invalido = fila("pecuarista@fazenda.test;sem-arroba");
    const int vazio = fila(" ; ");
    const int semRemetente = fila("pecuarista@fazenda.test", "Acerto 12", "");
    EXPECT_EQ(karvoMail(configuracao(fake)), 1);
    EXPECT_EQ(fake.sessions(), 0) << "refused before connecting";
    for (int id : {assunto, endereco, remetente, invalido, vazio, semRemetente}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(enviado(id), 2);
        EXPECT_EQ(tentativas(id, 2), 1) << "refused for good";
    }
    // Recorded once: the next run finds nothing to send and succeeds.
    EXPECT_EQ(karvoMail(configuracao(fake)), 0);
    for (int id : {assunto, endereco, remetente, invalido, vazio, semRemetente}) EXPECT_EQ(tentativas(id, 2), 1);
    EXPECT_TRUE(resposta(assunto).contains("Assunto com quebra de linha"));
    EXPECT_TRUE(resposta(invalido).contains("sem-arroba"));
}

TEST_F(Outbox, TheServerUrlAndItsSettings) {
    mail::Configuracao c;
    c.url = "smtps://smtp.frigorifico.test";
    mail::Server s = mail::servidorEntrega(c);
    EXPECT_TRUE(s.tls);
    EXPECT_EQ(s.port, 465);
    EXPECT_EQ(s.implicitTlsPort, 465);
    EXPECT_FALSE(s.auth);
    c.url = "smtp://smtp.frigorifico.test";
    c.usuario = "compras";
    c.senha = kSenha;
    s = mail::servidorEntrega(c);
    EXPECT_TRUE(s.tls) << "STARTTLS required off the loopback";
    EXPECT_EQ(s.port, 587);
    EXPECT_NE(s.port, s.implicitTlsPort);
    EXPECT_TRUE(s.auth);
    c.url = "smtp://127.0.0.1:2525";
    EXPECT_FALSE(mail::servidorEntrega(c).tls) << "plain SMTP only to loopback";
    for (const char* ruim : {"http://smtp.frigorifico.test", "smtp://compras:senha@smtp.frigorifico.test", "smtp://", "x"}) {
        c.url = ruim;
        EXPECT_THROW(mail::servidorEntrega(c), mail::Error) << ruim;
    }
    // The environment over the settings file.
    {
        QSettings f(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        f.setValue("mail/url", "smtps://arquivo.test");
        f.setValue("mail/user", "do-arquivo");
        f.setValue("mail/password", kSenha);
    }
    EXPECT_EQ(mail::configuracaoEntrega(session->path()).url, "smtps://arquivo.test");
    EXPECT_EQ(mail::configuracaoEntrega(session->path()).senha, kSenha);
    qputenv("KARVO_MAIL_URL", "smtp://127.0.0.1:25");
    EXPECT_EQ(mail::configuracaoEntrega(session->path()).url, "smtp://127.0.0.1:25");
    EXPECT_EQ(mail::configuracaoEntrega(session->path()).usuario, "do-arquivo");
    // No server, no run.
    qunsetenv("KARVO_MAIL_URL");
    {
        QSettings f(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        f.remove("mail/url");
    }
    QString o, e;
    QTextStream out(&o), err(&e);
    EXPECT_EQ(mail::karvoMail({session->path()}, out, err), 2);
    EXPECT_EQ(mail::karvoMail({}, out, err), 2);
    EXPECT_EQ(mail::karvoMail({dir.file("nao-existe.db")}, out, err), 2);
}

TEST_F(Outbox, ARowIsNeverMarkedSentUnlessTheServerTookItNorSentTwiceOnceRecorded) {
    SmtpServer fake(SmtpServer::Mode::Plain);
    const mail::Server servidor = mail::servidorEntrega(configuracao(fake));
    const int id = fila("pecuarista@fazenda.test");
    anexa(id, "ACERTO_12.PDF", "%PDF-1.4");
    karvo_test::FaultHarness h(*session, {"KARVO.NOTIFICACAO", "KARVO.NOTIFICACAO_ENVIO"});
    qsizetype antes = 0;
    h.reset = [&] { antes = fake.deliveries().size(); };
    // A queued row with its attempts kept is the deliverer's own state between runs; the check judges it.
    h.toldLeftover = [](const karvo_test::FaultRun&) { return true; };
    h.check = [&](const karvo_test::FaultRun& r) {
        const qsizetype entregues = fake.deliveries().size() - antes;
        const int marcada = enviado(id);
        const int sucessos = tentativas(id, 1);
        EXPECT_LE(entregues, 1);
        EXPECT_LE(sucessos, entregues) << "a success recorded for a message the server never took";
        if (marcada == 1) {
            EXPECT_EQ(entregues, 1) << "ENVIADO without a delivery";
        }
        if (!r.failed) {
            EXPECT_TRUE(marcada == 1 && sucessos == 1);
        }
        // The next run finishes the row; it sends again only when nothing tells it went out.
        const qsizetype deNovo = fake.deliveries().size();
        const mail::Entrega e = mail::entregaNotificacoes(*session, *session, servidor);
        EXPECT_EQ(e.falhas, 0);
        EXPECT_EQ(enviado(id), 1);
        EXPECT_EQ(fake.deliveries().size() - deNovo, marcada == 0 && sucessos == 0 ? 1 : 0);
    };
    h.run([&] {
        const mail::Entrega e = mail::entregaNotificacoes(*session, *session, servidor);
        if (e.falhas > 0) throw std::runtime_error(e.erros.join('\n').toStdString());
    });
}

}  // namespace

namespace {

TEST_F(Outbox, OneDelivererAtATimePerDatabase) {
    SmtpServer fake(SmtpServer::Mode::Plain);
    const int id = fila("pecuarista@fazenda.test");
    // Another run holds the database: this one sends nothing and fails nothing.
    const int outra = mail::travaEntrega(session->path());
    ASSERT_GE(outra, 0);
    EXPECT_LT(mail::travaEntrega(session->path()), 0) << "a second deliverer is kept out";
    QString saida;
    EXPECT_EQ(karvoMail(configuracao(fake), &saida), 0);
    EXPECT_TRUE(saida.contains("another karvo-mail")) << saida.toStdString();
    EXPECT_EQ(fake.sessions(), 0);
    EXPECT_EQ(tentativas(id, 0) + tentativas(id, 1), 0);
    mail::soltaEntrega(outra);
    EXPECT_EQ(karvoMail(configuracao(fake)), 0);
    EXPECT_EQ(fake.deliveries().size(), 1);
    EXPECT_EQ(enviado(id), 1);
}

TEST_F(Outbox, ARecipientOutsideAsciiIsRefusedNotRewritten) {
    SmtpServer fake(SmtpServer::Mode::Plain);
    const int id = fila(QString::fromUtf8("joão@fazenda.test"));
    EXPECT_EQ(karvoMail(configuracao(fake)), 1);
    EXPECT_EQ(fake.sessions(), 0);
    EXPECT_EQ(enviado(id), 2);
    EXPECT_EQ(tentativas(id, 2), 1);
}

}  // namespace
