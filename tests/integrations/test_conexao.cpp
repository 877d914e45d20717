// The webhook API's request, reply checks and call log against a loopback server.
#include "integrations/conexao.h"

#include "secrets/secret.h"
#include "hostdb/hostdb.h"
#include "tests/fakes/http_server.h"
#include "tests/support/temp_db.h"

#include <QHostInfo>
#include <QJsonDocument>
#include <QSettings>
#include <QTcpServer>
#include <gtest/gtest.h>

using integracao::TConexao;

namespace {

// Holds a temporary database with one API and one resource, and a loopback server that plays the
// peer. A test sets a route, sends through send() or fails(), and then checks the requests
// received and the log rows.
class ConexaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = hostdb::Session::open(folder.file("api.db"));
        key = QByteArray::fromBase64(QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
                                         .value(edoc::kSecretKeySetting)
                                         .toByteArray());
        // A fatal check: SetUp stops here if the key is missing, before anything is encrypted with
        // it.
        ASSERT_EQ(key.size(), 32) << "a new database draws its key";
        api(server.baseUrl().toString() + "/");
        // The resource refers to API 1, the id that api() inserts each time, so it stays linked
        // when a test changes the url.
        session->execute(
            "insert into KARVO_MAT.INTEGRACAO_RECURSO (id_integracao_recurso, id_integracao_api, "
            "nome_recurso, stored_procedure) values (7, 1, 'AcertoPecuarista', 'acerto')");
    }
    // Replaces the API row, so a test may call it again to move the connection to another url. The
    // password is encrypted with the key member, which must be loaded by then.
    void api(const QString& url) {
        session->execute("delete KARVO_MAT.INTEGRACAO_API");
        session->execute(
            "insert into KARVO_MAT.INTEGRACAO_API (id_integracao_api, nome, url, usuario, senha) "
            "values (1, 'Valdranewebhooks', :u, 'erp', :s)",
            {{"u", url}, {"s", edoc::encryptSecret(key, "pa55-w0rd")}});
    }
    // The key parameter hides the fixture's member of the same name: here it is the record's
    // identifier, not the encryption key. Calls with the same value count as attempts for the same
    // record.
    QString send(int& status, const QString& key = "42", const QString& op = "I") {
        TConexao c(*session);
        return c.RequestJson("ValdraneWebhooks", "I", "acerto", key, net::Json{{"a", 1}}, status, op, "N");
    }
    // Runs a send expected to fail and returns its message.
    QString fails(const QString& key = "42") {
        int status = 0;
        try {
            send(status, key);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        // Reached only when send() returned normally. The failure is recorded without ending the
        // test, and the empty text lets the caller's own checks run.
        ADD_FAILURE() << "no failure";
        return {};
    }
    // Oldest row first. Index 0 is the situation, 1 the resolve flag, 2 the id of the resolving
    // row, 3 the identifier, and 4 joins JSON sent, JSON received and message with '|'.
    QList<QStringList> logRows() {
        QList<QStringList> rows;
        auto q = session->prepare(
            "select situacao, resolve_integracao, id_resolve_integracao, identificador, "
            "json_envio || '|' || json_retorno || '|' || mensagem_retorno from "
            "KARVO_MAT.INTEGRACAO_LOG order by id_integracao_log");
        q->execute();
        while (q->next())
            rows.append({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
                         q->value(4).toString()});
        return rows;
    }
    // Looks through all selected columns, messages included, for the password and the header's
    // name. Tests call it last so that it sees every row they caused.
    void noSecretAnywhere() {
        for (const QStringList& r : logRows()) {
            EXPECT_FALSE(r.join(' ').contains("pa55-w0rd"));
            EXPECT_FALSE(r.join(' ').contains("Authorization"));
        }
    }

    karvo_test::TempFolder folder;
    fakes::HttpServer server;
    std::unique_ptr<hostdb::Session> session;
    QByteArray key;
};

TEST_F(ConexaoTest, PostsWithBasicAuthAndLogsSuccess) {
    server.route("POST", "/acerto", {200, {}, R"({"status":"OK","mensagem":"gravado"})"});
    int status = 0;
    EXPECT_EQ(send(status), "OK");
    EXPECT_EQ(status, 200);
    ASSERT_EQ(server.requests().size(), 1);
    const auto& r = server.last();
    // SetUp stores the url with a final slash, so base and "acerto" must be joined with one slash
    // only.
    EXPECT_EQ(r.path, "/acerto") << "no double slash after a trailing '/'";
    EXPECT_EQ(r.header("Authorization"), "Basic " + QByteArray("erp:pa55-w0rd").toBase64());
    EXPECT_EQ(r.body, R"({"a":1})");
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0], QString::fromUtf8("Integração Concluida"));
    EXPECT_EQ(rows[0][1], "0");
    EXPECT_EQ(rows[0][3], QString::fromUtf8("INCLUSÃO"));
    // A send also stamps its resource row. With no pending rows left the stamp reads "Integração
    // OK"; PendingRowsAreSupersededAndStampKept covers the other outcome.
    EXPECT_EQ(session->scalar("select ultima_mensagem from KARVO_MAT.INTEGRACAO_RECURSO").toString(),
              QString::fromUtf8("Integração OK"));
    noSecretAnywhere();
}

TEST_F(ConexaoTest, ReplyFailures) {
    // Raised when a 200 reply has no status field or no body at all.
    const QString foraDoPadrao = QString::fromUtf8(
        "Atenção Json fora do padrão esperado pelo Valdrane ERP! Campos esperados: status e message, por favor "
        "verifique!");
    // A 200 reply that is not a valid OK raises an exception, while an HTTP error status returns
    // its text. Each case fills message or result accordingly; situations lists the expected log
    // rows in order.
    struct Case {
        const char* name;
        fakes::Answer answer;
        QString message;  // of the exception; empty: returned, not raised
        QString result;  // returned text (HTTP error statuses)
        QStringList situations;
    };
    // The 5xx cases are logged as pending on the server side; the 403 and the bad 200 replies as
    // pending on the client side. "status not OK" writes two rows, one for the completed exchange
    // and one for the peer's refusal. In the 502 case only the inner message is kept, giving "502
    // : gateway fora do ar".
    const Case cases[] = {
        {"no status", {200, {}, R"({"message":"x"})"}, foraDoPadrao, {}, {"Integração Pendente (Cliente)"}},
        {"empty 200", {200, {}, ""}, foraDoPadrao, {}, {"Integração Pendente (Cliente)"}},
        {"status not OK",
         {200, {}, R"({"status":"ERRO","message":"Pecuarista sem cadastro"})"},
         "Pecuarista sem cadastro",
         {},
         {"Integração Concluida", "Integração Pendente (Cliente)"}},
        // An error status: one error document naming the real status and the peer's message.
        {"500 with body", {500, {}, "falhou"}, {}, integracao::documentoErro("500 : falhou"),
         {"Integração Pendente (Servidor)"}},
        {"502 with an error document",
         {502, {}, R"({"errorCode":"404","message":"gateway fora do ar"})"},
         {},
         integracao::documentoErro("502 : gateway fora do ar"),
         {"Integração Pendente (Servidor)"}},
        {"403 empty",
         {403, {}, ""},
         {},
         integracao::documentoErro(QString::fromUtf8("403 : Permissão negada")),
         {"Integração Pendente (Cliente)"}},
        {"500 saying OK", {500, {}, "OK"}, {}, "", {"Integração Pendente (Servidor)"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison below covers the whole log, so rows from the case before must go first.
        session->execute("delete KARVO_MAT.INTEGRACAO_LOG");
        server.route("POST", "/acerto", c.answer);
        const QString key = QString::number(++n);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(fails(key), c.message);
        } else {
            int status = 0;
            const QString r = send(status, key);
            EXPECT_EQ(status, c.answer.status);
            // These checks matter most for "500 saying OK", which has no exact text to compare: a
            // body of "OK" must not pass for success when the status is 500.
            EXPECT_NE(r, "OK");
            EXPECT_FALSE(r.trimmed().isEmpty());
            if (!c.result.isEmpty()) {
                EXPECT_EQ(r, c.result);
            }
        }
        QStringList situations;
        for (const QStringList& row : logRows()) situations << row[0];
        QStringList expected;
        for (const QString& s : c.situations) expected << QString::fromUtf8(s.toUtf8());
        // Comparing whole lists also catches an extra row, a missing row or a wrong order.
        EXPECT_EQ(situations, expected);
    }
    noSecretAnywhere();
}

TEST_F(ConexaoTest, TransportFailuresAreLoggedAndNamed) {
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        // The port is read before close(), because a closed QTcpServer reports port 0.
        const quint16 port = closed.serverPort();
        closed.close();
        api(QString("http://127.0.0.1:%1").arg(port));
        EXPECT_TRUE(fails().contains("10061"));
        EXPECT_EQ(logRows().last()[0], QString::fromUtf8("Conexão Recusada (Servidor não está online)"));
    }
    {
        // The block above left the API on the closed port, so it must point at the live server
        // again.
        api(server.baseUrl().toString());
        // The limit is 300 and the route below delays its reply by 2000, so the client gives up
        // first. The error must name the setting, and the stored value stays in force for the rest
        // of the test.
        QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
            .setValue(integracao::kTimeoutSetting, 300);
        server.route("POST", "/acerto", {200, {}, R"({"status":"OK","message":""})", 2000});
        const QString m = fails();
        EXPECT_TRUE(m.contains(integracao::kTimeoutSetting)) << m.toStdString();
        EXPECT_EQ(logRows().last()[0], QString::fromUtf8("Integração Pendente (Cliente)"));
    }
    {
        // A wrong key sends nothing and says so.
        QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
            .setValue(edoc::kSecretKeySetting, QByteArray(32, 'x').toBase64());
        // The timed-out call may already have reached the server, so the list is emptied before
        // the check that nothing is sent.
        server.clearRequests();
        // The replacement key also has 32 bytes, so its length is valid; what fails is decrypting
        // the password stored under the former key.
        EXPECT_TRUE(fails().contains("decifrar"));
        EXPECT_TRUE(server.requests().isEmpty());
    }
    noSecretAnywhere();
}

TEST_F(ConexaoTest, PeersThatWouldLeakTheSecretOrFloodTheLogAreRefused) {
    // Plain HTTP to a host not written as a loopback address: refused before connecting, logged.
    QUrl outro = server.baseUrl();
    // Port and scheme stay the same; only the host's spelling changes, and that alone must cause
    // the refusal.
    outro.setHost(QHostInfo::localHostName());
    api(outro.toString());
    server.clearRequests();
    QString m = fails("1");
    EXPECT_TRUE(m.contains("https")) << m.toStdString();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(logRows().size(), 1);
    // A user and password in the URL never reach an error or the log.
    QUrl comSenha = server.baseUrl();
    // This password differs from the registered one, so finding it in a message or a row would
    // point to the url. fails() also requires such a url to raise an error.
    comSenha.setUserInfo("erp:senha-da-url");
    api(comSenha.toString());
    m = fails("2");
    EXPECT_FALSE(m.contains("senha-da-url")) << m.toStdString();
    for (const QStringList& r : logRows()) EXPECT_FALSE(r.join(' ').contains("senha-da-url"));
    // A reply past the limit fails, and the log keeps a bounded slice.
    api(server.baseUrl().toString());
    // The limit of 4096 lies far below the 100000 bytes routed next, and the error must name the
    // setting that was exceeded.
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(integracao::kMaxReplySetting, 4096);
    server.route("POST", "/acerto", {200, {}, QByteArray(100000, 'x'), 0});
    m = fails("3");
    EXPECT_TRUE(m.contains(integracao::kMaxReplySetting)) << m.toStdString();
    server.route("POST", "/acerto", {500, {}, QByteArray(3000, 'y') + QByteArray(100000, 'z'), 0});
    // The reply has 3000 + 100000 = 103000 bytes, below the new limit of 1048576. It is accepted
    // in full, so any shortening seen in the log was done by the log.
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(integracao::kMaxReplySetting, 1 << 20);
    int status = 0;
    send(status, "4");
    // Index 4 joins three columns, so the bound is several slices rather than one.
    for (const QStringList& r : logRows()) EXPECT_LT(r[4].size(), 4 * integracao::kLogSlice);
    noSecretAnywhere();
}

TEST_F(ConexaoTest, PendingRowsAreSupersededAndStampKept) {
    server.route("POST", "/acerto", {500, {}, "x"});
    int status = 0;
    // All three sends use the default key "42", so they count as attempts for one record.
    send(status);
    send(status);
    server.route("POST", "/acerto", {200, {}, R"({"status":"OK","message":"ok"})"});
    send(status);
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 3);
    // Both failed rows end with flag 0, as a later attempt for the same record settles them.
    EXPECT_EQ(rows[0][1], "0");
    EXPECT_EQ(rows[1][1], "0");
    EXPECT_EQ(rows[2][1], "0");
    const QString first = session->scalar("select min(id_integracao_log) from KARVO_MAT.INTEGRACAO_LOG").toString();
    // A settled row stores the id of the row that replaced it. If the first id is 10, it points to
    // 11, the second attempt, so the second send had already settled it before the success came.
    EXPECT_EQ(rows[0][2].toDouble(), first.toDouble() + 1);
    EXPECT_EQ(session->scalar("select ultima_mensagem from KARVO_MAT.INTEGRACAO_RECURSO").toString(),
              QString::fromUtf8("Integração com pendências"))
        << "the later success found pending rows and leaves the stamp";
}

TEST_F(ConexaoTest, RegistryLookups) {
    TConexao c(*session);
    // Both names differ in case from the stored rows and must still match.
    EXPECT_TRUE(c.RecursoHabilitado("ValdraneWebhooks", "acertopecuarista"));
    EXPECT_EQ(c.RetornaNomeServico("ValdraneWebhooks", "AcertoPecuarista"), "acerto");
    // Without a row for the name, the name itself is returned.
    EXPECT_EQ(c.RetornaNomeServico("ValdraneWebhooks", "Reclassificacao"), "Reclassificacao");
    EXPECT_EQ(TConexao::RetornaOperacao("Delete"), "delete");
    EXPECT_EQ(TConexao::RetornaOperacao("I"), "insert");
    EXPECT_EQ(TConexao::RetornaOperacao("X"), "update");
    session->execute("update KARVO_MAT.INTEGRACAO_API set url = null");
    // The same object answered true before the update, so the url is read on each call and not
    // kept from construction.
    EXPECT_FALSE(c.RecursoHabilitado("ValdraneWebhooks", "AcertoPecuarista"));
    int status = 0;
    // A missing url is returned as an error document, not raised as an exception, and nothing is
    // sent.
    EXPECT_EQ(c.RequestJson("ValdraneWebhooks", "I", "acerto", "1", net::Json::object(), status, "I", "N"),
              integracao::documentoErro(QString::fromUtf8("URL API não informado.")));
    EXPECT_TRUE(server.requests().isEmpty());
}

}  // namespace
