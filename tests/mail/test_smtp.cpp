// SMTP delivery against the loopback fake: plain, STARTTLS and implicit TLS,
// the certificate check, the password rule, and the failures a server gives.

#include "tests/fakes/smtp_server.h"

#include <mail/smtp.h>

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QHostInfo>

namespace {

using fakes::SmtpServer;

mail::Message mensagem() {
    mail::Message m;
    m.from = "compras@frigorifico.test";
    m.to = {"pecuarista@fazenda.test"};
    m.subject = QString::fromUtf8("Referente à Ordem de Compra 12");
    m.body = QString::fromUtf8("Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo anexado");
    m.attachments.push_back({"ORDEM_COMPRA.PDF", QByteArray("%PDF-1.4 conteúdo\0binário", 26), "application/pdf"});
    return m;
}

mail::Server servidor(const SmtpServer& s) {
    mail::Server c;
    c.host = "127.0.0.1";
    c.port = s.port();
    c.timeoutMs = 3000;
    c.caFile = SmtpServer::certificateFile();
    return c;
}

TEST(Smtp, DeliversHeadersBodyAndAttachmentOverPlainLoopback) {
    SmtpServer fake(SmtpServer::Mode::Plain);
    const mail::Message m = mensagem();
    mail::send(servidor(fake), m);
    const auto ds = fake.deliveries();
    ASSERT_EQ(ds.size(), 1);
    const fakes::SmtpDelivery& d = ds[0];
    EXPECT_EQ(d.from, m.from);
    EXPECT_EQ(d.to, m.to);
    EXPECT_EQ(d.header("Subject"), "=?UTF-8?B?" + m.subject.toUtf8().toBase64() + "?=");
    EXPECT_EQ(d.text(), m.body);
    EXPECT_EQ(d.attachment("ORDEM_COMPRA.PDF"), m.attachments[0].data);
    EXPECT_TRUE(d.authUser.isEmpty()) << "no AUTH unless the company requires it";
    EXPECT_EQ(fake.authAttempts(), 0);
}

TEST(Smtp, TlsIsRequiredByTheFlagAndVerified) {
    {
        SCOPED_TRACE("STARTTLS, with the password");
        SmtpServer fake(SmtpServer::Mode::StartTls);
        mail::Server c = servidor(fake);
        c.tls = true;
        c.auth = true;
        c.user = "compras@frigorifico.test";
        c.password = QString::fromUtf8("s3nhá");
        mail::send(c, mensagem());
        const auto ds = fake.deliveries();
        ASSERT_EQ(ds.size(), 1);
        EXPECT_TRUE(ds[0].authOverTls);
        EXPECT_TRUE(ds[0].dataOverTls);
        EXPECT_EQ(ds[0].authUser, c.user);
        EXPECT_EQ(ds[0].authPassword, c.password);
    }
    {
        SCOPED_TRACE("implicit TLS");
        SmtpServer fake(SmtpServer::Mode::Tls);
        mail::Server c = servidor(fake);
        c.tls = true;
        c.implicitTlsPort = fake.port();
        mail::send(c, mensagem());
        ASSERT_EQ(fake.deliveries().size(), 1);
        EXPECT_TRUE(fake.deliveries()[0].dataOverTls);
    }
    {
        SCOPED_TRACE("flag 0: STARTTLS when offered");
        SmtpServer fake(SmtpServer::Mode::StartTls);
        mail::send(servidor(fake), mensagem());
        ASSERT_EQ(fake.deliveries().size(), 1);
        EXPECT_TRUE(fake.deliveries()[0].dataOverTls);
    }
    {
        SCOPED_TRACE("a certificate nobody vouches for");
        SmtpServer fake(SmtpServer::Mode::StartTls);
        mail::Server c = servidor(fake);
        c.tls = true;
        c.caFile.clear();
        EXPECT_THROW(mail::send(c, mensagem()), mail::Error);
        EXPECT_TRUE(fake.deliveries().isEmpty());
    }
    {
        SCOPED_TRACE("flag 1 and a server without TLS");
        SmtpServer fake(SmtpServer::Mode::Plain);
        mail::Server c = servidor(fake);
        c.tls = true;
        c.auth = true;
        c.user = "u";
        c.password = "p";
        try {
            mail::send(c, mensagem());
            ADD_FAILURE() << "sent without TLS";
        } catch (const mail::Error& e) {
            EXPECT_NE(QString::fromUtf8(e.what()).indexOf("conexão segura"), -1) << e.what();
        }
        EXPECT_EQ(fake.authAttempts(), 0) << "the password never went out";
        EXPECT_TRUE(fake.deliveries().isEmpty());
    }
}

TEST(Smtp, LoopbackRuleOfThePassword) {
    EXPECT_TRUE(mail::isLoopback("127.0.0.1"));
    EXPECT_TRUE(mail::isLoopback("localhost"));
    EXPECT_TRUE(mail::isLoopback("::1"));
    EXPECT_FALSE(mail::isLoopback("smtp.frigorifico.test"));
    EXPECT_FALSE(mail::isLoopback("10.0.0.1"));
    // A plain loopback server may take the password in the clear.
    SmtpServer fake(SmtpServer::Mode::Plain);
    mail::Server c = servidor(fake);
    c.auth = true;
    c.user = "u";
    c.password = "p";
    mail::send(c, mensagem());
    ASSERT_EQ(fake.deliveries().size(), 1);
    EXPECT_FALSE(fake.deliveries()[0].authOverTls);
}

TEST(Smtp, ServerFailuresAreErrorsAndDeliverNothing) {
    struct Caso {
        const char* nome;
        SmtpServer::Script script;
    };
    SmtpServer::Script auth, rcpt, drop, slow, garbled;
    auth.refuseAuth = true;
    rcpt.refuseRecipient = true;
    drop.dropAfterMailFrom = true;
    slow.slowGreetingMs = 2500;
    garbled.garbledGreeting = true;
    for (const Caso& k : {Caso{"AUTH refused", auth}, Caso{"recipient refused", rcpt},
                          Caso{"dropped connection", drop}, Caso{"slow reply", slow},
                          Caso{"garbled greeting", garbled}}) {
        SCOPED_TRACE(k.nome);
        SmtpServer fake(SmtpServer::Mode::Plain, k.script);
        mail::Server c = servidor(fake);
        c.timeoutMs = 1000;
        c.auth = k.script.refuseAuth;
        c.user = "u";
        c.password = "p";
        EXPECT_THROW(mail::send(c, mensagem()), mail::Error);
        EXPECT_TRUE(fake.deliveries().isEmpty());
    }
}

TEST(Smtp, AddressesThatCouldForgeHeadersAreRefusedBeforeConnecting) {
    SmtpServer fake(SmtpServer::Mode::Plain);
    for (const char* ruim : {"pecuarista@fazenda.test\r\nBcc: outro@x.test", "a@b.test>\r\nRCPT TO:<c@d.test",
                             "sem-arroba", "@fazenda.test", "a@b@c", "", "nome <a@b.test>"}) {
        SCOPED_TRACE(ruim);
        EXPECT_FALSE(mail::addressUsable(QString::fromUtf8(ruim)));
        mail::Message m = mensagem();
        m.to = {QString::fromUtf8(ruim)};
        EXPECT_THROW(mail::send(servidor(fake), m), mail::Error);
        m = mensagem();
        m.from = QString::fromUtf8(ruim);
        EXPECT_THROW(mail::send(servidor(fake), m), mail::Error);
    }
    EXPECT_EQ(fake.sessions(), 0);
    EXPECT_TRUE(mail::addressUsable("compras.gado+oc@frigorifico.com.br"));
}

}  // namespace

TEST(Smtp, HeaderTextsAttachmentNamesAndDates) {
    struct Nome {
        const char* dado;
        const char* enviado;
    };
    for (const Nome& n : {Nome{"ACERTO_12.PDF", "ACERTO_12.PDF"}, Nome{"../../etc/passwd", "passwd"},
                          Nome{"C:\\tmp\\..\\nota.xml", "nota.xml"}, Nome{"..oculto.pdf", "oculto.pdf"},
                          Nome{"nota\xe2\x80\xae" "fdp.exe", "notafdp.exe"}, Nome{"a\"b\r\n.pdf", "ab.pdf"},
                          Nome{"pasta/", "anexo"}, Nome{"", "anexo"}})
        EXPECT_EQ(mail::attachmentName(QString::fromUtf8(n.dado)), QString::fromUtf8(n.enviado)) << n.dado;
    EXPECT_EQ(mail::foldLines("Frigorífico\r\nModelo\nLtda\rX"), QString::fromUtf8("Frigorífico Modelo Ltda X"));
    const QDate dia(2026, 3, 5);
    const QTime hora(14, 7, 9);
    EXPECT_EQ(mail::dateHeader(QDateTime(dia, hora, Qt::OffsetFromUTC, -3 * 3600)),
              "Thu, 05 Mar 2026 14:07:09 -0300");
    EXPECT_EQ(mail::dateHeader(QDateTime(dia, hora, Qt::UTC)), "Thu, 05 Mar 2026 14:07:09 +0000");
    EXPECT_EQ(mail::dateHeader(QDateTime(dia, hora, Qt::OffsetFromUTC, 5 * 3600 + 1800)),
              "Thu, 05 Mar 2026 14:07:09 +0530");
    EXPECT_FALSE(mail::addressUsable(QString::fromUtf8("joão@fazenda.test")));
    EXPECT_TRUE(mail::addressUsable("joao@fazenda.test"));
}

TEST(Smtp, AnyServerButLoopbackMustEncryptWhateverTheCompanyFlag) {
    // The company's SSL flag off and no password: a server named other than
    // as a loopback address gets nothing in the clear.
    const QString nome = QHostInfo::localHostName();
    const QList<QHostAddress> enderecos = QHostInfo::fromName(nome).addresses();
    if (!mail::isLoopback(nome) && !enderecos.isEmpty() && enderecos.first().isLoopback()) {
        SmtpServer plano(SmtpServer::Mode::Plain);
        mail::Server c = servidor(plano);
        c.host = nome;
        c.tls = false;
        EXPECT_THROW(mail::send(c, mensagem()), mail::Error);
        EXPECT_TRUE(plano.deliveries().isEmpty());
    }
    // A 554 to the message is the server's refusal, told as such.
    SmtpServer::Script script;
    script.refuseData = true;
    SmtpServer fake(SmtpServer::Mode::Plain, script);
    try {
        mail::send(servidor(fake), mensagem());
        ADD_FAILURE() << "sent";
    } catch (const mail::Refused& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QString::fromUtf8("recusou a mensagem (554)")), -1) << e.what();
    }
}
