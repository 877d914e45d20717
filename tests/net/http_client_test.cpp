#include "tests/fakes/document_manager.h"
#include "tests/fakes/http_server.h"
#include "net/http.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QSslKey>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QHash>
#include <gtest/gtest.h>

#include <functional>
#include "tests/support/paths.h"

namespace {

using fakes::Answer;
using net::ErrorKind;

class HttpClientTest : public ::testing::Test {
protected:
    net::Request request(const QByteArray& method, const QString& path) {
        net::Request r;
        r.method = method;
        r.url = QUrl(server.baseUrl().toString() + path);
        r.timeoutMs = 5000;
        return r;
    }

    fakes::HttpServer server;
    net::HttpClient client;
};

TEST_F(HttpClientTest, EveryMethodCarriesItsBodyAndHeaders) {
    server.route("", "/items/*", Answer{200, {{"X-Reply", "yes"}}, "done", 0});
    for (const QByteArray method : {"GET", "POST", "PUT", "DELETE", "PATCH"}) {
        SCOPED_TRACE(method.constData());
        net::Request r = request(method, "/items/7");
        r.headers = {{"Content-Type", "application/json"}, {"encode", "true"}};
        r.body = "{\"id\":7,\"name\":\"Açougue\"}";
        const net::Response resp = client.send(r);
        ASSERT_TRUE(resp.ok()) << resp.errorText.toStdString();
        EXPECT_EQ(resp.status, 200);
        EXPECT_EQ(resp.body, "done");
        EXPECT_EQ(resp.header("x-reply"), "yes");
        const fakes::RecordedRequest& got = server.last();
        EXPECT_EQ(got.method, method);
        EXPECT_EQ(got.path, "/items/7");
        EXPECT_EQ(got.body, r.body);
        EXPECT_EQ(got.header("content-type"), "application/json");
        EXPECT_EQ(got.header("encode"), "true");
    }
    EXPECT_EQ(server.requests().size(), 5);
}

TEST_F(HttpClientTest, BasicAndBearerAuthorization) {
    server.route("GET", "/*", Answer{});
    net::Request basic = request("GET", "/a");
    basic.user = "usuário";
    basic.password = "s3:cr&t";
    ASSERT_TRUE(client.send(basic).ok());
    EXPECT_EQ(server.last().header("Authorization"), "Basic " + QByteArray("usuário:s3:cr&t").toBase64());

    net::Request bearer = request("GET", "/b");
    bearer.bearerToken = "tok.en-123";
    ASSERT_TRUE(client.send(bearer).ok());
    EXPECT_EQ(server.last().header("Authorization"), "Bearer tok.en-123");

    ASSERT_TRUE(client.send(request("GET", "/c")).ok());
    EXPECT_TRUE(server.last().header("Authorization").isEmpty());
}

TEST_F(HttpClientTest, NonSuccessStatusIsAnErrorThatKeepsTheBody) {
    server.route("POST", "/fail", Answer{500, {}, "<erro>falhou</erro>", 0});
    const net::Response resp = client.send(request("POST", "/fail"));
    EXPECT_EQ(resp.error, ErrorKind::HttpStatus);
    EXPECT_EQ(resp.status, 500);
    EXPECT_EQ(resp.body, "<erro>falhou</erro>");
    EXPECT_TRUE(resp.errorText.contains("500"));

    const net::Response missing = client.send(request("GET", "/nowhere"));
    EXPECT_EQ(missing.error, ErrorKind::HttpStatus);
    EXPECT_EQ(missing.status, 404);
}

TEST_F(HttpClientTest, RedirectIsNotFollowedWithTheCredentials) {
    fakes::HttpServer elsewhere;
    elsewhere.route("", "/*", Answer{});
    server.route("GET", "/moved", Answer{302, {{"Location", elsewhere.baseUrl().toString().toLatin1() + "/x"}}, {}, 0});
    net::Request r = request("GET", "/moved");
    r.user = "u";
    r.password = "p";
    const net::Response resp = client.send(r);
    EXPECT_EQ(resp.error, ErrorKind::HttpStatus);
    EXPECT_EQ(resp.status, 302);
    EXPECT_EQ(resp.header("Location"), elsewhere.baseUrl().toString().toLatin1() + "/x");
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

TEST_F(HttpClientTest, SlowPeerTimesOut) {
    server.route("GET", "/slow", Answer{200, {}, "late", 3000});
    net::Request r = request("GET", "/slow");
    r.timeoutMs = 200;
    const net::Response resp = client.send(r);
    EXPECT_EQ(resp.error, ErrorKind::Timeout);
    EXPECT_TRUE(resp.body.isEmpty());
    ASSERT_EQ(server.requests().size(), 1);  // it did reach the peer
}

TEST_F(HttpClientTest, ClosedPortIsConnectionRefused) {
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    net::Request r;
    r.url = QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port));
    r.timeoutMs = 5000;
    const net::Response resp = client.send(r);
    EXPECT_EQ(resp.error, ErrorKind::ConnectionRefused);
    EXPECT_EQ(resp.status, 0);
}

// A peer on loopback that reads a request and then answers garbage or hangs
// up without a word, counting the requests it got.
class BrokenPeer : public QObject {
public:
    enum Mode { Garbage, HangUp };
    explicit BrokenPeer(Mode mode) : mode_(mode) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    buffer_[s] += s->readAll();
                    const QByteArray& b = buffer_[s];
                    const qsizetype end = b.indexOf("\r\n\r\n");
                    if (end < 0) return;
                    const QByteArray head = b.left(end).toLower();
                    const qsizetype at = head.indexOf("content-length:");
                    const int length = at < 0 ? 0 : head.mid(at + 15).split('\r').first().trimmed().toInt();
                    if (b.size() < end + 4 + length) return;
                    ++requests;
                    buffer_.remove(s);
                    if (mode_ == Garbage) s->write("\x01\x02 nada de HTTP aqui\r\n\r\n");
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/viagem").arg(server_.serverPort())); }
    int requests = 0;

private:
    Mode mode_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffer_;
};

// A write reaches the peer once whatever comes back; the clerk is told it may
// have arrived, never that the connection was refused.
TEST_F(HttpClientTest, AWriteIsSentOnceToAPeerThatAnswersGarbageOrHangsUp) {
    for (const auto mode : {BrokenPeer::Garbage, BrokenPeer::HangUp}) {
        for (const QByteArray method : {"POST", "PUT", "PATCH", "DELETE"}) {
            BrokenPeer peer(mode);
            net::HttpClient http;
            net::Request r;
            r.method = method;
            r.url = peer.url();
            r.service = "Trafegus";
            r.body = "{\"viagem\":1}";
            r.timeoutMs = 5000;
            const net::Response resp = http.send(r);
            EXPECT_EQ(peer.requests, 1) << method.constData() << " mode " << mode;
            EXPECT_EQ(resp.error, ErrorKind::Unanswered) << resp.errorText.toStdString();
            EXPECT_TRUE(resp.errorText.startsWith("Trafegus (" + peer.url().toString() + ")"))
                << resp.errorText.toStdString();
            EXPECT_TRUE(resp.errorText.contains(QString::fromUtf8("pode ter chegado"))) << resp.errorText.toStdString();
            EXPECT_FALSE(resp.errorText.contains("recusada")) << resp.errorText.toStdString();
        }
    }
}

// Clerk-facing texts of the transport: Portuguese, naming service and address.
TEST_F(HttpClientTest, FailuresAreToldInPortugueseWithTheServiceAndAddress) {
    server.route("GET", "/slow", Answer{200, {}, "late", 3000});
    server.route("GET", "/nao", Answer{401, {}, "", 0});
    net::Request lento = request("GET", "/slow");
    lento.service = "SMGEO";
    lento.timeoutMs = 8000 / 40;
    EXPECT_EQ(client.send(lento).errorText, "SMGEO (" + lento.url.toString() + QString::fromUtf8("): não respondeu em 0,2 s"));
    net::Request nao = request("GET", "/nao");
    nao.service = "SMGEO";
    EXPECT_TRUE(client.send(nao).errorText.startsWith("SMGEO (" + nao.url.toString() + "): respondeu HTTP 401"));
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    net::Request fechado;
    fechado.url = QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port));
    fechado.service = "PathFind";
    const QString texto = client.send(fechado).errorText;
    EXPECT_EQ(texto, QString::fromUtf8("PathFind (%1): conexão recusada (o serviço não está no ar nesse endereço)")
                         .arg(fechado.url.toString()));
}

TEST_F(HttpClientTest, CookiesGoOutAndComeBackButAreNotKept) {
    server.route("GET", "/login", Answer{200, {{"Set-Cookie", "SESSAO=abc123; Path=/; HttpOnly"}}, {}, 0});
    net::Request login = request("GET", "/login");
    login.cookies = {QNetworkCookie("EMPRESA", "1")};
    const net::Response resp = client.send(login);
    ASSERT_TRUE(resp.ok());
    EXPECT_EQ(server.last().header("Cookie"), "EMPRESA=1");
    ASSERT_EQ(resp.cookies.size(), 1);
    EXPECT_EQ(resp.cookies[0].name(), "SESSAO");
    EXPECT_EQ(resp.cookies[0].value(), "abc123");

    // The next request carries only what the caller gives it.
    ASSERT_EQ(client.send(request("GET", "/login")).status, 200);
    EXPECT_TRUE(server.last().header("Cookie").isEmpty());
    net::Request again = request("GET", "/login");
    again.cookies = resp.cookies;
    client.send(again);
    EXPECT_EQ(server.last().header("Cookie"), "SESSAO=abc123");
}

TEST_F(HttpClientTest, QueryValuesArePercentEncoded) {
    server.route("GET", "/q", Answer{});
    const QList<net::QueryItem> items = {
        {"nome", "São João & Cia"}, {"expr", "a+b=c"}, {"frag", "x#y?z"}, {"grupo", "1/2 %"}, {"vazio", ""},
    };
    net::Request r = request("GET", "/q");
    r.url = net::withQuery(QUrl(server.baseUrl().toString() + "/q?fixo=1"), items);
    ASSERT_TRUE(client.send(r).ok());
    const fakes::RecordedRequest& got = server.last();
    EXPECT_EQ(got.path, "/q");
    EXPECT_EQ(got.queryValue("fixo"), "1");
    for (const auto& [key, value] : items) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(got.queryValue(key), value);
    }
    EXPECT_TRUE(got.rawQuery.contains("nome=S%C3%A3o%20Jo%C3%A3o%20%26%20Cia")) << got.rawQuery.constData();
    EXPECT_TRUE(got.rawQuery.contains("expr=a%2Bb%3Dc")) << got.rawQuery.constData();
}

QByteArray readData(const char* name) {
    QFile f(karvo_test::sourcePath("/tests/net/data/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A self-signed certificate for 127.0.0.1: refused unless the request trusts it.
TEST(HttpClientTls, PeerCertificateIsVerified) {
    const QList<QSslCertificate> certs = QSslCertificate::fromData(readData("loopback.crt"));
    ASSERT_EQ(certs.size(), 1);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certs[0]);
    tls.setPrivateKey(QSslKey(readData("loopback.key"), QSsl::Rsa));
    fakes::HttpServer server(tls);
    server.route("GET", "/secure", Answer{200, {}, "secret", 0});
    net::HttpClient client;
    net::Request r;
    r.url = QUrl(server.baseUrl().toString() + "/secure");
    r.timeoutMs = 5000;

    const net::Response refused = client.send(r);
    EXPECT_EQ(refused.error, ErrorKind::Tls) << refused.errorText.toStdString();
    EXPECT_TRUE(refused.body.isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
    // Each reason in Portuguese with its number, none of Qt's English.
    static const QRegularExpression portugues(
        QString::fromUtf8(R"(: a conexão segura falhou \(([^();]+, erro TLS \d+)(; [^();]+, erro TLS \d+)*\)$)"));
    EXPECT_TRUE(portugues.match(refused.errorText).hasMatch()) << refused.errorText.toStdString();
    EXPECT_TRUE(refused.errorText.contains(QString::fromUtf8("o certificado do serviço é autoassinado, erro TLS 9")))
        << refused.errorText.toStdString();
    EXPECT_FALSE(refused.errorText.contains("certificate", Qt::CaseInsensitive)) << refused.errorText.toStdString();

    r.caCertificates = certs;
    const net::Response trusted = client.send(r);
    ASSERT_TRUE(trusted.ok()) << trusted.errorText.toStdString();
    EXPECT_EQ(trusted.body, "secret");
    ASSERT_EQ(server.requests().size(), 1);

    // Trust given to one request does not carry over to the next.
    r.caCertificates.clear();
    EXPECT_EQ(client.send(r).error, ErrorKind::Tls);
    EXPECT_EQ(server.requests().size(), 1);
}

// A peer that answers plain text where the handshake was due: the
// handshake's failure in Portuguese with the error's number.
TEST(HttpClientTls, AHandshakeThatFailsIsToldInPortugueseWithItsNumber) {
    QTcpServer peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&peer, &QTcpServer::newConnection, &peer, [&peer] {
        while (QTcpSocket* s = peer.nextPendingConnection()) {
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
            s->disconnectFromHost();
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    net::HttpClient client;
    net::Request r;
    r.url = QUrl(QStringLiteral("https://127.0.0.1:%1/x").arg(peer.serverPort()));
    r.service = "Checkout";
    r.timeoutMs = 5000;
    const net::Response resp = client.send(r);
    EXPECT_EQ(resp.error, ErrorKind::Tls) << resp.errorText.toStdString();
    EXPECT_EQ(resp.errorText, "Checkout (" + r.url.toString() +
                                  QString::fromUtf8("): a conexão segura falhou (a negociação da conexão segura não se "
                                                    "completou, erro de rede 6)"));
}

TEST(DocumentManagerFake, AnswersUnderItsPrefixOnlyWithItsCookie) {
    fakes::DocumentManager dm;
    dm.answer("GET", "nfe/conscad", Answer{200, {}, "<cStat>111</cStat>", 0});
    dm.expectCookie(QNetworkCookie("ManagerAPI", "empresa-1"));
    net::HttpClient client;
    net::Request r;
    r.url = net::withQuery(QUrl(dm.baseUrl().toString() + "/ManagerAPIWeb/nfe/conscad"), {{"UF", "SP"}});
    r.timeoutMs = 5000;

    EXPECT_EQ(client.send(r).status, 401);
    r.cookies = {QNetworkCookie("ManagerAPI", "empresa-2")};
    EXPECT_EQ(client.send(r).status, 401);
    r.cookies = {QNetworkCookie("outro", "x"), QNetworkCookie("ManagerAPI", "empresa-1")};
    const net::Response resp = client.send(r);
    ASSERT_TRUE(resp.ok()) << resp.errorText.toStdString();
    EXPECT_EQ(resp.body, "<cStat>111</cStat>");
    EXPECT_EQ(dm.requests().size(), 3);
    EXPECT_EQ(dm.requests().last().queryValue("UF"), "SP");
}

}  // namespace

namespace {

// A name for this machine that is not written as a loopback address: the
// rule must judge it by its text, before anything is looked up.
QString nomeDaMaquina() { return QHostInfo::localHostName(); }

bool resolveParaLoopback(const QString& nome) {
    const QList<QHostAddress> a = QHostInfo::fromName(nome).addresses();
    if (a.isEmpty()) return false;
    for (const QHostAddress& x : a)
        if (!x.isLoopback()) return false;
    return true;
}

TEST_F(HttpClientTest, CredentialsGoOverPlainHttpOnlyToLoopback) {
    server.route("", "/*", Answer{});
    const QString nome = nomeDaMaquina();
    ASSERT_FALSE(net::isLoopbackHost(nome)) << nome.toStdString();
    struct Case {
        const char* what;
        std::function<void(net::Request&)> set;
        bool refused;
    };
    const Case cases[] = {
        {"basic", [](net::Request& r) { r.user = "erp", r.password = "pw"; }, true},
        {"bearer", [](net::Request& r) { r.bearerToken = "tok"; }, true},
        {"header", [](net::Request& r) { r.headers = {{"authorization", "Basic eDp5"}}; }, true},
        {"cookie header", [](net::Request& r) { r.headers = {{"Cookie", "ManagerAPIWeb=senha=pw"}}; }, true},
        {"cookie", [](net::Request& r) { r.cookies = {QNetworkCookie("sessao", "x")}; }, true},
        {"token header", [](net::Request& r) { r.headers = {{"X-Token", "abc"}}; }, true},
        {"in the body", [](net::Request& r) {
             r.body = "<Senha>pw</Senha>";
             r.credentialInBody = true;
         }, true},
        {"basic, allowed by the connection", [](net::Request& r) {
             r.user = "erp";
             r.plainCredentials = true;
         }, false},
        {"no credential", [](net::Request&) {}, false},
    };
    const bool alcanca = resolveParaLoopback(nome);
    for (const Case& c : cases) {
        if (!c.refused && !alcanca) continue;
        server.clearRequests();
        net::Request r = request("GET", "/x");
        r.url.setHost(nome);
        c.set(r);
        const net::Response resp = client.send(r);
        if (c.refused) {
            EXPECT_EQ(resp.error, ErrorKind::Insecure) << c.what;
            EXPECT_TRUE(resp.errorText.contains("https")) << resp.errorText.toStdString();
            EXPECT_TRUE(server.requests().isEmpty()) << c.what << ": refused before connecting";
        } else {
            EXPECT_TRUE(resp.ok()) << c.what << ": " << resp.errorText.toStdString();
        }
    }
    // To a loopback address the credential goes.
    net::Request local = request("GET", "/y");
    local.user = "erp";
    EXPECT_TRUE(client.send(local).ok());
}

TEST_F(HttpClientTest, UrlWithUserInfoIsRefusedAndNeverQuoted) {
    server.route("", "/*", Answer{});
    net::Request r = request("GET", "/x");
    r.url.setUserInfo("erp:segredo");
    const net::Response resp = client.send(r);
    EXPECT_EQ(resp.error, ErrorKind::Insecure);
    EXPECT_FALSE(resp.errorText.contains("segredo")) << resp.errorText.toStdString();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(net::shownUrl(QStringLiteral("http://erp:segredo@host:8080/a?b=1")), "http://host:8080/a?b=1");
}

TEST_F(HttpClientTest, ReplyLongerThanTheLimitFails) {
    const QByteArray grande(2 * 1024 * 1024 + 10, 'x');
    server.route("GET", "/big", Answer{200, {}, grande, 0});
    net::Request r = request("GET", "/big");
    const net::Response resp = client.send(r);
    EXPECT_EQ(resp.error, ErrorKind::TooLarge);
    EXPECT_TRUE(resp.body.isEmpty());
    r.maxReplyBytes = grande.size();
    const net::Response cabe = client.send(r);
    EXPECT_TRUE(cabe.ok()) << cabe.errorText.toStdString();
    EXPECT_EQ(cabe.body.size(), grande.size());
}

}  // namespace
