// The trip-monitoring frame and its PathFind route on the demo's PathFind
// company (1841, shipment 184001 of three orders on one route) against the
// loopback fake: the send, resolve and cancel with their status and log rows,
// the token cache by its own validity, the scripted faults, the validation
// against the shipment's status, a company of an unknown layout, the log
// routed to a visible console, the screen and the consoles' client.

#include "integrations/monitoring/integracao_monitoramento_viagens.h"
#include "shell/services/monitoring/instalacao.h"
#include "integrations/monitoring/monitoramento_viagens.h"

#include "secrets/secret.h"
#include "integrations/clientes/clientes_integracao.h"
#include "integrations/conexao.h"
#include "tests/fakes/pathfind.h"
#include "tests/integrations/monitoring/frame_gravado.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <hostdb/clock.h>
#include <ui/consts.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTcpServer>
#include <QTextEdit>

namespace {

using integracao::monitoramento::getCamposJsonString;

using monitoramento_teste::Frame;
using monitoramento_teste::Linha;

// Drives the trip-monitoring frame button by button and compares what it leaves behind: the
// shipment's status, the log rows, the coloured lines and the requests the fake received. The
// fixture points the company's API row at the fake, a test scripts an answer with responde where
// the default will not do, and tela() builds a frame that is ready to click. Status, token and log
// live in the database and outlast a frame, so tests that repeat a send put the status back first.
// Log holds one log row joined to its resource name.
struct Log {
    QString recurso, identificador, chave, situacao, envio, retorno, mensagem;
    // Expected 0 on the rows of a concluded send and 1 on the last row of each scripted fault.
    int resolve;
};

class Monitoramento : public karvo_test::DemoTest {
protected:
    // The base runs first because the lines after it need the session it opens.
    void SetUp() override {
        DemoTest::SetUp();
        QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        // Kept well below the 1500 that the late answers of the fault table wait, so those run out
        // while an ordinary loopback answer still arrives in time.
        s.setValue(integracao::kTimeoutSetting, 250);
        // Writes the value to the ini file now instead of waiting for the destructor or the event
        // loop.
        s.sync();
        aponta(pathfind.baseUrl().toString());
        // A password with a quote, as the token request's JSON escapes it.
        pathfind.senha = QString::fromUtf8("Pf\"s3nh4-77");
        // The row is encrypted from the fake's own password, so the two agree at the start. A test
        // that later changes pathfind.senha alone makes the fake refuse the token request.
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET SENHA = :s WHERE ID_INTEGRACAO_API = 1841",
             {{"s", edoc::encryptSecret(edoc::secretKey(session->path()), pathfind.senha)}});
    }
    // The console hook is set through a free function and would outlive the fixture. Clearing it
    // keeps a later test from calling a lambda whose captured locals are gone.
    void TearDown() override {
        integracao::monitoramento::defineConsoleLog({});
        DemoTest::TearDown();
    }

    void aponta(const QString& url) {
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 1841", {{"u", url}});
    }
    // Listens on a port picked by the system and reads its number; the server's destructor closes
    // it on return. The URL therefore names a port that was just free, and a connection to it is
    // refused.
    static QString fechada() {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        return QStringLiteral("http://127.0.0.1:%1").arg(s.serverPort());
    }
    // Company and shipment are set before FormShow, since the caption and vIdApi already depend on
    // them when it returns. The caller owns the frame, and each call gives one with an empty
    // linhas.
    std::unique_ptr<Frame> tela(int empresa = 1841, double romaneio = 184001) {
        auto f = std::make_unique<Frame>(*session);
        f->vCodigoEmpresa = empresa;
        f->vSequencialRomaneio = romaneio;
        f->FormShow();
        return f;
    }
    QString status(double romaneio = 184001) {
        return scalar("SELECT STATUS_MONITORAMENTO FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r",
                      {{"r", romaneio}})
            .toString();
    }
    // Writes the row behind the frame's back, always for shipment 184001. A frame that is already
    // shown still follows the new value at its next click, as the reversal test relies on.
    void defineStatus(const char* st) {
        exec("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :s WHERE SEQUENCIAL_ROMANEIO = 184001",
             {{"s", QString::fromLatin1(st)}});
    }
    // Reads the whole log afresh on each call, ordered by id, so back() is the row with the
    // highest id. The result is a copy and does not follow later clicks.
    std::vector<Log> logs() {
        std::vector<Log> v;
        auto q = session->prepare(
            "SELECT R.NOME_RECURSO, L.IDENTIFICADOR, L.CHAVE, L.SITUACAO, L.JSON_ENVIO, L.JSON_RETORNO, "
            "L.MENSAGEM_RETORNO, L.RESOLVE_INTEGRACAO FROM KARVO_MAT.INTEGRACAO_LOG L "
            "JOIN KARVO_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO "
            "ORDER BY L.ID_INTEGRACAO_LOG");
        q->execute();
        // Columns are matched to Log by position. Seven of the eight members are strings, so a
        // changed SELECT order would still compile and fill the wrong fields.
        while (q->next())
            v.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                         q->value(3).toString(), q->value(4).toString(), q->value(5).toString(),
                         q->value(6).toString(), q->value(7).toInt()});
        return v;
    }
    QStringList identificadores() {
        QStringList v;
        for (const Log& l : logs()) v << l.identificador;
        return v;
    }
    // Looks for the password whole and also for the part after its quote. In JSON the quote is
    // written with a backslash before it, so a leaked request body would not contain the raw
    // password and would slip past the first check alone.
    void semSegredos() {
        for (const Log& l : logs()) {
            const QString tudo = l.envio + l.retorno + l.mensagem;
            EXPECT_FALSE(tudo.contains(pathfind.senha)) << tudo.toStdString();
            EXPECT_FALSE(tudo.contains(QString::fromUtf8("s3nh4-77"))) << tudo.toStdString();
            EXPECT_FALSE(tudo.contains(pathfind.token)) << tudo.toStdString();
        }
    }
    // Counts the token requests that reached the fake, refused ones included.
    int tokens() const { return pathfind.recebidas(fakes::PathFind::kAuth); }

    fakes::PathFind pathfind;
};

// ---------------------------------------------------------------- the member search

TEST(MembroJson, FirstScalarMemberDepthFirstWithoutCase) {
    // The rows fix the search rules. A nested member wins over a later outer one, so "id" gives
    // "dentro" and not "fora". An array is entered through its first element only:
    // [{"id":1},{"id":2}] gives 1, [{"x":1},{"id":2}] gives nothing, and [1,2] ends the search
    // before the "id":3 beside it. The name is trimmed and compared without case, a letter such as
    // é comes back as "?", and text that is not a JSON object gives an empty string.
    struct Caso {
        const char* json;
        const char* nome;
        const char* esperado;
    } casos[] = {
        {R"({"a":{"codigo":5}})", "CODIGO", "5"},
        {R"({"lista":[]})", "codigo", ""},
        {R"({"nome":"José"})", "nome", "Jos?"},
        {R"({"a":{"id":"dentro"},"id":"fora"})", "id", "dentro"},
        {R"({"itens":[{"id":1},{"id":2}]})", "id", "1"},
        {R"({"itens":[{"x":1},{"id":2}]})", "id", ""},
        {R"({"itens":[1,2],"id":3})", "id", ""},
        {R"({"ok":true,"nada":null})", "OK", "true"},
        {R"({"ok":true,"nada":null})", " nada ", "null"},
        {R"({"codigo":{"codigo":7}})", "codigo", "7"},
        {"not json", "a", ""},
        {"", "a", ""},
        {R"([{"a":1}])", "a", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(getCamposJsonString(QString::fromUtf8(c.json), QString::fromUtf8(c.nome)), QString::fromUtf8(c.esperado))
            << c.json << " / " << c.nome;
}

// ---------------------------------------------------------------- the PathFind road

TEST_F(Monitoramento, SendConfirmsTheLoadingAndRequestsTheReleaseThenResolveAndCancel) {
    // A single frame takes the shipment to 2, then 3, then back to 0. Each block builds on the
    // status and the token left by the one before, so they cannot be reordered.
    auto f = tela();
    EXPECT_EQ(f->caption(), QString::fromUtf8("Integração Monioramento de Viagem - PathFind"));
    EXPECT_EQ(f->vIdApi, 1841);
    EXPECT_EQ(f->romaneio.placa_veiculo, "RKV1D84");
    EXPECT_EQ(f->romaneio.tipo_rodado, "1") << "a carreta is the vehicle type 1";

    f->btn_EnviaClick();
    EXPECT_EQ(status(), "2");
    EXPECT_TRUE(f->vViagemFaturada) << f->memoRetorno().toStdString();
    EXPECT_TRUE(f->em(integracao::monitoramento::kVermelho).isEmpty()) << f->memoRetorno().toStdString();
    EXPECT_EQ(f->em(integracao::monitoramento::kVerde), QStringList{"Carregamento de Pedidos confirmado"});

    const auto& pedidos = pathfind.server().requests();
    // Token, loading, release, in that order. A token that was still valid would drop the first
    // request and shift the indexes used below.
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(QJsonDocument::fromJson(pedidos[0].body).object().value("operationCode").toString(), "OP-1841");
    EXPECT_EQ(pedidos[1].path, "/api/v1/routes/loading");
    // The three orders share one route, so they fold into one element with three pois. The text is
    // compared whole, which also fixes the order of keys and pois.
    EXPECT_EQ(pedidos[1].body, R"([{"idRoute":"RT-55021","pois":["POI-7101","POI-7102","POI-7103"]}])");
    EXPECT_EQ(pedidos[1].header("Authorization"), "Bearer " + pathfind.token.toUtf8());
    EXPECT_EQ(pedidos[2].path, "/api/v1/routes/RT-55021/release");
    EXPECT_EQ(pedidos[2].body, "{}");

    const auto l = logs();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].recurso, "Authenticate");
    EXPECT_EQ(l[0].identificador, QString::fromUtf8("Atualização Token INCLUSÃO"));
    // The uuid sent and the token received are masked in the log, while the operation and user
    // codes stay readable for support.
    EXPECT_EQ(l[0].envio, R"({"operationCode":"OP-1841","userCode":"karvo.demo","uuid":"****"})");
    EXPECT_EQ(l[0].retorno, R"({"token":"****","expiresIn":7200})");
    EXPECT_EQ(l[1].identificador, QString::fromUtf8("Confirmação de Careregamento Concluído INCLUSÃO"));
    EXPECT_EQ(l[1].envio, QString::fromUtf8(pedidos[1].body));
    EXPECT_EQ(l[2].recurso, "consultarliberacaoViagem");
    EXPECT_EQ(l[2].identificador, QString::fromUtf8("Liberação de Viagem Concluído INCLUSÃO"));
    for (const Log& r : l) {
        EXPECT_EQ(r.chave, "184001");
        EXPECT_EQ(r.situacao, QString::fromUtf8("Integração Concluida"));
        EXPECT_EQ(r.resolve, 0);
    }
    semSegredos();
    // The token is kept encrypted, with its own validity.
    const QString guardado = scalar("SELECT TOKEN FROM KARVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 1841").toString();
    EXPECT_NE(guardado, pathfind.token);
    // The inequality above would also hold for an empty or damaged value; decrypting with the
    // session's key shows that the stored token can be used again.
    EXPECT_EQ(edoc::decryptSecret(edoc::secretKey(session->path()), guardado), pathfind.token);

    // Resolve at 2 asks for the release; "DONE" releases the trip.
    pathfind.responde("GET", fakes::PathFind::kConsulta, fakes::PathFind::json(R"({"status":"RUNNING"})"));
    f->btnCorrigeClick();
    EXPECT_EQ(status(), "2");
    // A release still running is neither an error nor a success: it gets its own colour and the
    // status stays at 2, so Resolve can be clicked again.
    EXPECT_EQ(f->em(integracao::monitoramento::kDestaque).last(),
              QString::fromUtf8("Processo de Liberação Viagem pendente no Pathfind"));
    pathfind.responde("GET", fakes::PathFind::kConsulta, fakes::PathFind::json(R"({"status":"DONE"})"));
    f->btnCorrigeClick();
    EXPECT_EQ(status(), "3");
    EXPECT_EQ(identificadores().last(), QString::fromUtf8("Processo de Liberação de Viagem Concluído INCLUSÃO"));

    // Cancela at 3 reverts it; an answer but "REVERTED" changes nothing.
    pathfind.responde("POST", fakes::PathFind::kReversao, fakes::PathFind::json(R"({"status":"KEPT"})"));
    f->btnCancelaClick();
    EXPECT_EQ(status(), "3");
    // The HTTP code is 200 and the line is still red, because the reversal is judged by the status
    // member of the body.
    EXPECT_TRUE(f->em(integracao::monitoramento::kVermelho).last().startsWith("statuscode: 200 error: "));
    pathfind.responde("POST", fakes::PathFind::kReversao, fakes::PathFind::json(R"({"status":"REVERTED"})"));
    f->btnCancelaClick();
    EXPECT_EQ(status(), "0");
    EXPECT_EQ(identificadores().last(),
              QString::fromUtf8("Processo de Cancelamento da Liberação de Viagem Concluído INCLUSÃO"));
    EXPECT_EQ(tokens(), 1) << "one token for the whole road";
    semSegredos();
}

TEST_F(Monitoramento, ResolveAtLoadingConfirmedRequestsTheReleaseAndTheRouteIdIsOnePathSegment) {
    // Put into the URL unescaped, "#" would cut the path after "RT" and "?" could start a query.
    // The fake must see the id whole in the decoded path, with an empty query.
    exec("UPDATE KARVO_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 'RT#9?x' WHERE SEQUENCIAL_ROMANEIO = 184001");
    // At 1 the loading is confirmed and the release not yet requested, so Resolve posts the
    // release and moves the shipment to 2.
    defineStatus("1");
    auto f = tela();
    f->btnCorrigeClick();
    EXPECT_EQ(status(), "2");
    const auto& ultimo = pathfind.server().last();
    EXPECT_EQ(ultimo.path, "/api/v1/routes/RT#9?x/release");
    EXPECT_TRUE(ultimo.rawQuery.isEmpty());
    EXPECT_EQ(logs().back().recurso, "liberarViagem");
}

TEST_F(Monitoramento, TheStatusOfAResolveIsWrittenWholeOrNotAtAll) {
    defineStatus("2");
    karvo_test::FaultHarness h(*session, {"KARVO_VEN.ROMANEIO"});
    std::unique_ptr<Frame> f;
    // A new frame for each run, so the check for the green line does not see lines from an earlier
    // run.
    h.reset = [&] { f = tela(); };
    h.check = [&](const karvo_test::FaultRun& r) {
        // Run 0 has to succeed completely. It scripts no answer, so it relies on the fake's
        // default reply to the query being one that releases the trip.
        if (r.n == 0) {
            EXPECT_TRUE(r.whole);
            return;
        }
        // A failed write never shows as released.
        EXPECT_TRUE(r.whole || r.none);
        if (r.none) {
            EXPECT_FALSE(f->em(integracao::monitoramento::kVerde)
                             .contains(QString::fromUtf8("Processo de Liberação de Viagem Concluído")));
        }
    };
    h.run([&] {
        f->btnCorrigeClick();
        // A status short of 3 is turned into an exception, so that the harness learns the run
        // failed even when the click returns normally.
        if (status() != "3") throw std::runtime_error("not released");
    });
}

// ---------------------------------------------------------------- the token cache

TEST_F(Monitoramento, TheStoredTokenServesByItsOwnValidityNotByTheResourceStamp) {
    const QDateTime t0 = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    hostdb::clock::Fixed relogio(t0);
    // Sets the clock, puts the status back to 0 so that the send is allowed, and builds a new
    // frame, so a token reused between sends has to come from the database and not from the frame.
    auto envia = [&](const QDateTime& quando) {
        hostdb::clock::setFixed(quando);
        defineStatus("0");
        auto f = tela();
        f->btn_EnviaClick();
        return f;
    };
    envia(t0);
    EXPECT_EQ(tokens(), 1);
    envia(t0.addSecs(30 * 60));
    EXPECT_EQ(tokens(), 1) << "a second send within 120 minutes asks no token";
    // Times are counted from t0, when the token was issued. Its expiresIn of 7200 seconds is 120
    // minutes, so 119 is inside and 121 outside, and the send at 30 minutes has not extended it.
    envia(t0.addSecs(119 * 60));
    EXPECT_EQ(tokens(), 1);
    envia(t0.addSecs(121 * 60));
    EXPECT_EQ(tokens(), 2) << "past 120 minutes a new token";

    // A refused token request stamps the resource but gives the dead token no new life.
    pathfind.senha = QStringLiteral("trocada");
    // The second token was issued at minute 121 and ends at 241, so 242 needs a new one. The
    // stored password no longer matches the fake's, and the request is refused.
    auto f = envia(t0.addSecs(242 * 60));
    EXPECT_EQ(tokens(), 3);
    EXPECT_EQ(status(), "0");
    EXPECT_FALSE(f->vViagemFaturada);
    EXPECT_EQ(identificadores().last(), QString::fromUtf8("Atualização Token Falha INCLUSÃO"));
    EXPECT_EQ(logs().back().situacao, QString::fromUtf8("Integração Pendente (Falha)"));
    // One minute after the refusal. If validity ran from the last attempt, the expired token would
    // be taken as fresh here and the count would stay at 3.
    envia(t0.addSecs(243 * 60));
    EXPECT_EQ(tokens(), 4) << "the next send asks again instead of using the expired token";
    EXPECT_EQ(status(), "0");
    pathfind.senha = QString::fromUtf8("Pf\"s3nh4-77");
    envia(t0.addSecs(244 * 60));
    EXPECT_EQ(tokens(), 5);
    EXPECT_EQ(status(), "2");
    semSegredos();
}

// ---------------------------------------------------------------- scripted faults

TEST_F(Monitoramento, EachFaultOfThePeerEndsInItsFailurePathWithARedLineAndALogRow) {
    struct Caso {
        const char* nome;
        QByteArray metodo;
        const char* caminho;
        fakes::Answer resposta;
        const char* identificador;  // the last log row's
        // Shows how far the send got: "0" when the token or the loading failed, "1" when the
        // loading was confirmed and the release failed.
        const char* statusDepois;
    };
    using fakes::PathFind;
    // A release counts only with 202, so a plain 200 is a failure even with a readable body, and
    // so is a redirect.
    const Caso casos[] = {
        {"token not JSON", "POST", PathFind::kAuth, PathFind::json("<html>oops</html>"),
         "Atualização Token Falha INCLUSÃO", "0"},
        {"token without its member", "POST", PathFind::kAuth, PathFind::json(R"({"access":"x"})"),
         "Atualização Token Falha INCLUSÃO", "0"},
        {"token past the time-out", "POST", PathFind::kAuth, fakes::Answer{200, {}, R"({"token":"t"})", 1500},
         "Atualização Token Falha INCLUSÃO", "0"},
        {"loading with an empty body", "POST", PathFind::kCarregamento, PathFind::json(""),
         "Confirmação de Careregamento Pendente INCLUSÃO", "0"},
        {"loading not JSON", "POST", PathFind::kCarregamento, PathFind::json("ok"),
         "Confirmação de Careregamento Pendente INCLUSÃO", "0"},
        {"loading past the time-out", "POST", PathFind::kCarregamento, fakes::Answer{200, {}, "{}", 1500},
         "Confirmação de Careregamento Pendente INCLUSÃO", "0"},
        {"loading 500", "POST", PathFind::kCarregamento, PathFind::json(R"({"error":"down"})", 500),
         "Confirmação de Careregamento Pendente INCLUSÃO", "0"},
        {"release 200 instead of 202", "POST", PathFind::kLiberacao, PathFind::json(R"({"status":"PENDING"})"),
         "Liberação de Viagem Pendente INCLUSÃO", "1"},
        {"release 503", "POST", PathFind::kLiberacao, PathFind::json("", 503), "Liberação de Viagem Pendente INCLUSÃO",
         "1"},
        {"release redirected elsewhere", "POST", PathFind::kLiberacao,
         fakes::Answer{307, {{"Location", "http://192.0.2.1/release"}}, ""}, "Liberação de Viagem Pendente INCLUSÃO",
         "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM KARVO_MAT.INTEGRACAO_LOG");
        // Without this a token stored by an earlier case would still be valid, the send would skip
        // the authentication and the token faults would never be reached.
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET TOKEN = NULL, VALIDADE_TOKEN = NULL WHERE ID_INTEGRACAO_API = 1841");
        defineStatus("0");
        // A fake of its own for each case, so a scripted answer does not carry over to the next.
        // It needs the password copied, and the API row pointed at it before the click.
        fakes::PathFind servico;
        servico.senha = pathfind.senha;
        servico.responde(c.metodo, QString::fromUtf8(c.caminho), c.resposta);
        aponta(servico.baseUrl().toString());
        auto f = tela();
        f->btn_EnviaClick();
        EXPECT_EQ(status(), c.statusDepois);
        EXPECT_FALSE(f->vViagemFaturada);
        const QStringList vermelhas = f->em(integracao::monitoramento::kVermelho);
        ASSERT_FALSE(vermelhas.isEmpty());
        EXPECT_FALSE(vermelhas.first().isEmpty());
        // Stops the test here if there are no rows, as back() on an empty vector is undefined.
        ASSERT_FALSE(logs().empty());
        // Taken as a copy because logs() returns a temporary, and a reference into it would dangle
        // after this statement.
        const Log ultimo = logs().back();
        EXPECT_EQ(ultimo.identificador, QString::fromUtf8(c.identificador));
        EXPECT_NE(ultimo.situacao, QString::fromUtf8("Integração Concluida")) << "a failure never reads as concluded";
        EXPECT_EQ(ultimo.resolve, 1);
        // Wrapped in QByteArray to compare the characters; comparing a plain char pointer could
        // compare addresses.
        if (QByteArray(c.caminho) == PathFind::kLiberacao) {
            EXPECT_EQ(ultimo.recurso, "liberarViagem");
        }
    }
}

TEST_F(Monitoramento, AClosedPortGivesARedLineAndAFailureRowWithoutSecrets) {
    aponta(fechada());
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_EQ(status(), "0");
    const QStringList vermelhas = f->em(integracao::monitoramento::kVermelho);
    // Exactly one red line and one log row: the send ends at the failed token request and does not
    // go on to the loading.
    ASSERT_EQ(vermelhas.size(), 1) << f->memoRetorno().toStdString();
    EXPECT_TRUE(vermelhas[0].startsWith(QString::fromUtf8("Erro ao executar Conexão recusada"))) << vermelhas[0].toStdString();
    const auto l = logs();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].situacao, QString::fromUtf8("Integração Pendente (Falha)"));
    // The request is logged although no answer came, so the masking has to work on this path too,
    // while the operation code stays readable.
    EXPECT_FALSE(l[0].envio.contains(pathfind.senha)) << l[0].envio.toStdString();
    EXPECT_TRUE(l[0].envio.contains("OP-1841"));
}

TEST_F(Monitoramento, AFailedReleaseQueryAndReversalKeepTheStatus) {
    defineStatus("2");
    // The right word under the wrong member: "DONE" in "state" does not release the trip, because
    // the answer is read from "status".
    pathfind.responde("GET", fakes::PathFind::kConsulta, fakes::PathFind::json(R"({"state":"DONE"})"));
    auto f = tela();
    f->btnCorrigeClick();
    EXPECT_EQ(status(), "2");
    EXPECT_TRUE(f->em(integracao::monitoramento::kVermelho)
                    .contains(QString::fromUtf8("Atenção! Falha na Liberação da Viagem - {\"state\":\"DONE\"}")));
    EXPECT_EQ(identificadores().last(), QString::fromUtf8("Processo de Liberação de Viagem Pendente INCLUSÃO"));

    // The same frame goes on; the cancel is allowed because the click works from the new status in
    // the database.
    defineStatus("3");
    pathfind.responde("POST", fakes::PathFind::kReversao, fakes::PathFind::json("garbage"));
    f->btnCancelaClick();
    EXPECT_EQ(status(), "3");
    EXPECT_TRUE(f->em(integracao::monitoramento::kVermelho).contains(
        QString::fromUtf8("Atenção! Falha no Cancelamento da Liberação da Viagem - garbage")));
}

// ---------------------------------------------------------------- validation

TEST_F(Monitoramento, TheShipmentStatusAndItsOrdersDecideWhatMaySend) {
    // The refused pairs of status and button: Cancela before 3, Resolve at 0 and 3, Envia at 2 and
    // 3.
    struct Caso {
        const char* status;
        int botao;  // 0 Envia, 1 Resolve, 2 Cancela
        const char* mensagem;
    } casos[] = {
        {"0", 2, "Atenção viagem não liberada!"},
        {"1", 2, "Atenção viagem não liberada!"},
        {"0", 1, "Atenção, viagem não enviada, utilize o botão Envia"},
        {"2", 0, "Viagem em Liberação, utilize a opção Resolve"},
        {"3", 0, "Viagem Liberada"},
        {"3", 1, "Viagem Liberada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.status) + " / " + std::to_string(c.botao));
        defineStatus(c.status);
        // Emptied for each case, so the check below proves that this very click was refused before
        // any request, the token's included.
        pathfind.server().clearRequests();
        auto f = tela();
        if (c.botao == 0) f->btn_EnviaClick();
        if (c.botao == 1) f->btnCorrigeClick();
        if (c.botao == 2) f->btnCancelaClick();
        // value(0) gives an empty string when there is no red line, so the comparison fails
        // instead of reading past the end.
        EXPECT_EQ(f->em(integracao::monitoramento::kVermelho).value(0), QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(pathfind.server().requests().isEmpty());
        EXPECT_EQ(status(), c.status);
    }

    defineStatus("0");
    // Order 184001 keeps its route id and the other two lose theirs; the message names the first
    // one without it, 184002.
    exec("UPDATE KARVO_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = NULL WHERE SEQUENCIAL_PEDIDO IN (184002, 184003)");
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_EQ(f->em(integracao::monitoramento::kVermelho).value(0),
              QString::fromUtf8("Atenção, pedido 184002 não possui id de monitoramento informado "));
    // The route id is filled in again for all three orders, so the check on it passes and the one
    // on the poi is reached.
    exec("UPDATE KARVO_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 'RT-1', ROTA_MONITORAMENTO_POI = NULL "
         "WHERE SEQUENCIAL_ROMANEIO = 184001");
    // Replacing the frame drops its old lines, so value(0) below reads the first red line of this
    // send.
    f = tela();
    f->btn_EnviaClick();
    EXPECT_EQ(f->em(integracao::monitoramento::kVermelho).value(0),
              QString::fromUtf8("Atenção, pedido  não possui poi de monitoramento informado "));
    EXPECT_TRUE(pathfind.server().requests().isEmpty());
}

TEST_F(Monitoramento, ALayoutNoServiceServesEndsInTheAuthenticationWithoutALogRow) {
    auto f = tela(1842, 184002);
    EXPECT_EQ(f->caption(), QString::fromUtf8("Integração Monioramento de Viagem"));
    EXPECT_EQ(f->vIdApi, 0);
    f->btn_EnviaClick();
    QStringList vermelhas = f->em(integracao::monitoramento::kVermelho);
    // Blank red lines are dropped, as a null QString equals an empty one. What remains must be
    // exactly the two messages, in this order.
    vermelhas.removeAll(QString());
    EXPECT_EQ(vermelhas, (QStringList{QString::fromUtf8("Atenção, recurso login não parametrizado no Console de Integração"),
                                      QString::fromUtf8("Atenção, recurso Authenticate não parametrizado na API 0, "
                                                        "verifique no console de Integração.")}));
    EXPECT_FALSE(f->vViagemFaturada);
    EXPECT_TRUE(logs().empty());
}

// ---------------------------------------------------------------- where the lines go

TEST_F(Monitoramento, AVisibleConsoleTakesTheLinesInsteadOfTheMemo) {
    std::vector<Linha> console;
    bool visivel = true;
    // The return value decides where a line goes: true means the console took it, false leaves it
    // to the frame's memo. The lambda holds references to the locals above, which are declared
    // before the frame and so outlive it.
    integracao::monitoramento::defineConsoleLog([&](const QString& t, const QColor& c) {
        if (!visivel) return false;
        console.push_back({t, c});
        return true;
    });
    auto f = tela();
    f->btn_EnviaClick();
    EXPECT_TRUE(f->memoRetorno().isEmpty());
    EXPECT_TRUE(f->linhas.empty());
    ASSERT_FALSE(console.empty());
    EXPECT_EQ(console.front().texto, QString::fromUtf8("Executando Autenticação"));
    // The hook is asked again for later lines, so the same frame goes back to its memo once the
    // console is hidden.
    visivel = false;
    f->btnCorrigeClick();
    EXPECT_FALSE(f->memoRetorno().isEmpty());
}

// ---------------------------------------------------------------- the screen and the consoles' client

TEST_F(Monitoramento, TheScreenShowsItsThreeButtonsAndAsksBeforeCancelling) {
    defineStatus("3");
    // This local hides the fixture's tela(), which would build the bare frame and not the screen
    // with its buttons and labels.
    auto* tela = TForm::Create<TF_IntegracaoMonitoramentoViagens>(nullptr);
    // Frees the form when the scope ends, also when the test leaves it early.
    struct Libera {
        TF_IntegracaoMonitoramentoViagens* f;
        ~Libera() { f->Free(); }
    } libera{tela};
    tela->vCodigoEmpresa = 1841;
    tela->vSequencialRomaneio = 184001;
    tela->Show();
    EXPECT_EQ(tela->windowTitle(), QString::fromUtf8("Integração Monioramento de Viagem - PathFind"));
    EXPECT_EQ(tela->lblRomaneio->text(), "Romaneio: 184001");
    EXPECT_EQ(tela->lblTransportador->text(), "Transportador: 1841 - Valdir Souza Prado");
    for (TBitBtn* b : {tela->btn_Envia, tela->btnCorrige, tela->btnCancela}) EXPECT_TRUE(b->isVisible());
    // The screen also carries buttons that this company's layout does not use; these must stay
    // hidden.
    for (TBitBtn* b : {tela->btnEnviaCarga, tela->btnProcessaRetorno, tela->btnCancelaRota, tela->btnEnviaPedidos,
                       tela->btnApisulEnvia, tela->btnApisulCancela, tela->btnApisulBusca})
        EXPECT_FALSE(b->isVisible());

    // The answer has to be queued before the click, because the question is asked while Click()
    // runs. With No, nothing is sent.
    expect().expect(ui::Prompt::Question, QString::fromUtf8("Atenção! Confirma o cancelamento?!"), mrNo);
    tela->btnCancela->Click();
    EXPECT_TRUE(pathfind.server().requests().isEmpty());
    expect().expect(ui::Prompt::Question, QString::fromUtf8("Atenção! Confirma o cancelamento?!"), mrYes);
    tela->btnCancela->Click();
    // No answer was scripted for the reversal, so the fake's default reply has to be one that
    // reverts the trip.
    EXPECT_EQ(status(), "0");
    EXPECT_TRUE(tela->memoRetorno->toPlainText().contains(QString::fromUtf8("Liberação de Viagem Cancelada")));
}

TEST_F(Monitoramento, TheConsolesClientRunsTheUnseenScreenAndReportsItsFlag) {
    // Registers the client that clienteMonitoramento() returns; the pointer is checked before use.
    integracao::monitoramento::instala();
    integracao::ClienteMonitoramento* cliente = integracao::clienteMonitoramento();
    ASSERT_NE(cliente, nullptr);
    QString memo;
    bool faturada = false;
    cliente->IntegraViagem(*session, 1841, 184001, memo, faturada);
    EXPECT_TRUE(faturada) << memo.toStdString();
    EXPECT_TRUE(memo.contains("Carregamento de Pedidos confirmado"));
    EXPECT_EQ(status(), "2");
    // The status is 2 now, so a second send is refused. faturada goes in as true from the first
    // call, so false shows that the client sets the flag on a refusal as well.
    cliente->IntegraViagem(*session, 1841, 184001, memo, faturada);
    EXPECT_FALSE(faturada);
    EXPECT_TRUE(memo.contains(QString::fromUtf8("Viagem em Liberação, utilize a opção Resolve")));
    // The registration is global and would outlast this test, so it is taken back here.
    integracao::registraClienteMonitoramento(nullptr);
}

}  // namespace
