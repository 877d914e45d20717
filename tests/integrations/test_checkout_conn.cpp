// The checkout's REST connection: authentication, redirects, the expired-link
// reply, error documents and its call log, against loopback servers.
#include "integrations/checkout_conn.h"

#include "secrets/secret.h"
#include "hostdb/hostdb.h"
#include "tests/fakes/http_server.h"
#include "tests/support/temp_db.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTcpServer>
#include <gtest/gtest.h>

using integracao::TAutenticacao;
using integracao::TValdraneCheckoutConn;

namespace {

// Both values must equal the header byte for byte, and both repeat the user, password and token
// that SetUp inserts. Changing only one side turns every gated request into a 401.
const QByteArray kBasic = "Basic " + QByteArray("loja:s3nha-caixa").toBase64();
const QByteArray kBearer = "Bearer tok-77";

// Each test gets its own database and loopback server. API 3 points at that server with working
// credentials; API 4 exists to share a resource name with it. Tests set routes, call pede() and
// then read the reply, the server's last request and the log rows.
class CheckoutConnTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = hostdb::Session::open(folder.file("checkout.db"));
        // The key is read from the settings that belong to this database, so the session must be
        // open first. Secrets encrypted under another key could not be decrypted when a request is
        // sent.
        const QByteArray key = QByteArray::fromBase64(
            QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
                .value(edoc::kSecretKeySetting)
                .toByteArray());
        // The url is stored with a slash at its end, so the path checks also cover the join: base,
        // slash and "v1/pagamentos" must give "/v1/pagamentos".
        exec(
            "insert into KARVO_MAT.INTEGRACAO_API (id_integracao_api, nome, url, usuario, senha, token) "
            "values (3, 'Checkout', :u, 'loja', :s, :t)",
            {{"u", server.baseUrl().toString() + "/"},
             {"s", edoc::encryptSecret(key, "s3nha-caixa")},
             {"t", edoc::encryptSecret(key, "tok-77")}});
        exec(
            "insert into KARVO_MAT.INTEGRACAO_API (id_integracao_api, nome, url) values (4, 'Outra', 'http://x')");
        exec(
            "insert into KARVO_MAT.INTEGRACAO_RECURSO (id_integracao_recurso, id_integracao_api, nome_recurso, "
            "stored_procedure) values (30, 3, 'Pagamento', 'v1/pagamentos')");
        // Same resource name as row 30 under another API, so a lookup that ignored the API id
        // could return "v1/pagamentos" for API 4.
        exec(
            "insert into KARVO_MAT.INTEGRACAO_RECURSO (id_integracao_recurso, id_integracao_api, nome_recurso, "
            "stored_procedure) values (40, 4, 'Pagamento', 'outro')");
        // Only the registered credentials get through.
        server.setGate([](const fakes::RecordedRequest& r) -> std::optional<fakes::Answer> {
            const QByteArray a = r.header("Authorization");
            // An empty optional leaves the request to the routes. A test that receives its routed
            // reply has therefore also shown that one of the two credentials was sent.
            if (a != kBasic && a != kBearer) return fakes::Answer{401, {}, "{\"error\":\"unauthorized\"}"};
            return std::nullopt;
        });
    }
    void exec(const QString& sql, const hostdb::Params& p = {}) { session->execute(sql, p); }

    // The three results of one call: resultado is the returned text, while retorno and status are
    // filled through reference arguments.
    struct Resposta {
        QString resultado, retorno;
        int status = 0;
    };
    Resposta pede(const QString& op, const QString& parametro = {}, TAutenticacao a = TAutenticacao::BASIC,
                  const QString& recurso = "Pagamento", bool verifica = false, bool vigente = true) {
        // A new connection for each call, so only the database and the server carry anything from
        // one request to the next.
        TValdraneCheckoutConn c(session.get());
        Resposta r;
        r.resultado = c.RequestJson("3", op, "v1/pagamentos", recurso, "55", net::Json{{"valor", 10}}, parametro,
                                    r.status, r.retorno, op, a, verifica, vigente);
        return r;
    }
    // Each row becomes one string with its columns parted by '|', oldest first: identifier,
    // situation, resolve flag, JSON sent, JSON received. Checks such as "|1|" rely on this column
    // order.
    QStringList log() {
        QStringList rows;
        auto q = session->prepare(
            "select identificador || '|' || situacao || '|' || resolve_integracao || '|' || json_envio || '|' || "
            "json_retorno from KARVO_MAT.INTEGRACAO_LOG order by id_integracao_log");
        q->execute();
        while (q->next()) rows << q->value(0).toString();
        return rows;
    }

    // Members are destroyed in reverse order, so the session goes before the folder that holds its
    // database file. Keep the folder declared first.
    karvo_test::TempFolder folder;
    fakes::HttpServer server;
    std::unique_ptr<hostdb::Session> session;
};

TEST_F(CheckoutConnTest, ResourcesAreFoundByNameAndApiId) {
    TValdraneCheckoutConn c(session.get());
    // Registered as 'Pagamento' and asked for in lower case: the name match ignores case.
    EXPECT_TRUE(c.RecursoHabilitado("3", "pagamento"));
    EXPECT_EQ(c.RetornaNomeServico("3", "Pagamento"), "v1/pagamentos");
    EXPECT_EQ(c.RetornaNomeServico("4", "Pagamento"), "outro") << "same name, other API";
    // A name with no row comes back unchanged instead of empty or as an error.
    EXPECT_EQ(c.RetornaNomeServico("3", "Estorno"), "Estorno");
    // The resource row stays; the missing url of its API alone is enough to disable it.
    exec("update KARVO_MAT.INTEGRACAO_API set url = null where id_integracao_api = 4");
    EXPECT_FALSE(c.RecursoHabilitado("4", "Pagamento"));
    EXPECT_THROW(TValdraneCheckoutConn(nullptr), std::runtime_error);
}

TEST_F(CheckoutConnTest, MethodsAuthenticationAndPath) {
    // The empty method matches every verb, and the final * also covers the path with a parameter,
    // "/v1/pagamentos/abc-1".
    server.route("", "/v1/pagamentos*", {200, {}, "{\"id\":1}"});
    struct Case {
        const char* op;
        QByteArray method;
    } const cases[] = {{"I", "POST"}, {"U", "PUT"}, {"G", "GET"}, {"D", "DELETE"}, {"X", "PATCH"}};
    for (const Case& c : cases) {
        const Resposta r = pede(c.op);
        EXPECT_EQ(r.resultado, "OK") << c.op;
        EXPECT_EQ(server.last().method, c.method);
        EXPECT_EQ(server.last().path, "/v1/pagamentos") << "no trailing slash without a parameter";
        // The body is checked for all five verbs, so GET and DELETE must carry the JSON too.
        EXPECT_EQ(QJsonDocument::fromJson(server.last().body).object().value("valor").toInt(), 10) << c.op;
    }
    EXPECT_EQ(pede("G", "abc-1").resultado, "OK");
    EXPECT_EQ(server.last().path, "/v1/pagamentos/abc-1");
    const Resposta b = pede("G", {}, TAutenticacao::OAUTH2);
    EXPECT_EQ(b.resultado, "OK");
    EXPECT_EQ(server.last().header("Authorization"), kBearer);
    EXPECT_EQ(b.retorno, "{\"id\":1}");
    EXPECT_EQ(b.status, 200);
    const QStringList l = log();
    // Five calls from the loop, one with a parameter and one with the token make seven: a
    // successful call writes exactly one row.
    ASSERT_EQ(l.size(), 7);
    EXPECT_TRUE(l.first().startsWith(QString::fromUtf8("INCLUSÃO|Integração Concluida|0|{\"valor\":10}|{\"id\":1}")))
        << l.first().toStdString();
    for (const QString& row : l) EXPECT_FALSE(row.contains("s3nha") || row.contains("tok-77"));
}

TEST_F(CheckoutConnTest, FailuresComeBackAsErrorDocuments) {
    server.route("", "/v1/pagamentos", {422, {}, "{\"erro\":\"valor\"}"});
    const Resposta r = pede("I");
    const QJsonObject erro = QJsonDocument::fromJson(r.resultado.toUtf8()).object();
    // errorCode is not the HTTP status. For this 422 reply it reads "404", and the real status is
    // found only in the status argument.
    EXPECT_EQ(erro.value("errorCode").toString(), "404");
    EXPECT_EQ(erro.value("message").toString(), "Erro ao executar {\"erro\":\"valor\"}");
    EXPECT_EQ(r.status, 422);
    EXPECT_EQ(r.retorno, "{\"erro\":\"valor\"}");
    ASSERT_EQ(log().size(), 1);
    // The 1 is the resolve flag, which a successful call leaves at 0.
    EXPECT_TRUE(log().first().contains("ERRO DESCONHECIDO|1|")) << log().first().toStdString();

    // An empty resource name is not logged (the token request).
    EXPECT_NE(pede("I", {}, TAutenticacao::BASIC, "").resultado, "OK");
    EXPECT_EQ(log().size(), 1);

    exec("update KARVO_MAT.INTEGRACAO_API set url = null where id_integracao_api = 3");
    const Resposta semUrl = pede("I");
    // No request is made here, so the 500 is set by the connection itself.
    EXPECT_EQ(semUrl.status, 500);
    EXPECT_TRUE(semUrl.resultado.contains(QString::fromUtf8("URL API não informado.")));
    EXPECT_TRUE(semUrl.retorno.contains(QString::fromUtf8("URL API não informado.")));

    // A closed port: the refusal is named and logged as such.
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    // The system picks a free port, which must be read while the socket still listens. After
    // close() nobody answers there, so the connection is refused.
    const quint16 porta = livre.serverPort();
    livre.close();
    exec("update KARVO_MAT.INTEGRACAO_API set url = :u where id_integracao_api = 3",
         {{"u", QString("http://127.0.0.1:%1").arg(porta)}});
    const Resposta recusada = pede("I");
    EXPECT_TRUE(recusada.resultado.contains("10061")) << recusada.resultado.toStdString();
    EXPECT_TRUE(log().last().contains(QString::fromUtf8("Conexão Recusada"))) << log().last().toStdString();
}

TEST_F(CheckoutConnTest, AnExpiredLinkAnswersWithItsDocument) {
    server.route("GET", "/v1/pagamentos/link-9", {404, {}, ""});
    // The last two arguments ask for the expiry check and say the link is no longer in force. With
    // both, an empty 404 counts as success and retorno holds a document built by the connection.
    const Resposta expirado = pede("G", "link-9", TAutenticacao::BASIC, "Pagamento", true, false);
    EXPECT_EQ(expirado.resultado, "OK");
    const QJsonObject doc = QJsonDocument::fromJson(expirado.retorno.toUtf8()).object();
    EXPECT_EQ(doc.value("$id").toString(), "1");
    EXPECT_EQ(doc.value("orders").toArray().at(0).toObject().value("payment").toObject().value("status").toString(),
              "EXPIRED");
    // Each call from here on changes one condition: link in force, check not asked for, then a 404
    // with a body. Any one of them makes the 404 an ordinary failure.
    EXPECT_NE(pede("G", "link-9", TAutenticacao::BASIC, "Pagamento", true, true).resultado, "OK") << "link in force";
    EXPECT_NE(pede("G", "link-9", TAutenticacao::BASIC, "Pagamento", false, false).resultado, "OK");
    server.route("GET", "/v1/pagamentos/link-9", {404, {}, "{\"x\":1}"});
    EXPECT_NE(pede("G", "link-9", TAutenticacao::BASIC, "Pagamento", true, false).resultado, "OK") << "a body";
}

TEST_F(CheckoutConnTest, RedirectsKeepCredentialsWithinTheOrigin) {
    server.route("", "/v1/pagamentos", {302, {{"Location", "/v2/pagamentos"}}, ""});
    server.route("", "/v2/pagamentos", {200, {}, "{\"ok\":true}"});
    EXPECT_EQ(pede("I").resultado, "OK");
    EXPECT_EQ(server.last().path, "/v2/pagamentos");
    // The gate guards "/v2/pagamentos" as well, so a redirect that dropped the header would end in
    // 401.
    EXPECT_EQ(server.last().header("Authorization"), kBasic);

    // Another port on the same host is already another origin. This server has no gate and answers
    // 200 to everything, so a followed redirect would show up as "OK" and as a recorded request.
    fakes::HttpServer outro;
    outro.route("", "*", {200, {}, "{}"});
    server.route("", "/v1/pagamentos", {302, {{"Location", (outro.baseUrl().toString() + "/roubo").toUtf8()}}, ""});
    const Resposta r = pede("I");
    EXPECT_NE(r.resultado, "OK");
    EXPECT_TRUE(r.resultado.contains("redirecionamento recusado")) << r.resultado.toStdString();
    EXPECT_TRUE(outro.requests().isEmpty()) << "nothing, credentials least of all, goes to another origin";
}

}  // namespace
