// The monitoring client against the loopback HTTPS service, on the demo's
// SMGEO registry: a new request and its refresh, the failures that end in
// the result (never raised), the registrations, the look-ups, and a log that
// keeps no password or token.

#include "integrations/niceplanet/nice_planet_api.h"

#include "secrets/secret.h"
#include "integrations/conexao.h"
#include "tests/fakes/niceplanet.h"
#include "tests/support/demo_fixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryFile>

#include <cctype>

namespace {

using integracao::niceplanet::tNicePlanetAPI;
using purchase::TMonitoramento;

// The fields follow the column order of the SELECT in logs(), which fills them by position; a
// change to one needs the same change in the other.
struct Log {
    QString identificador, chave, situacao, envio, retorno, mensagem;
};

// The helpers and the fake are public because the failure table further down holds plain lambdas
// that receive the fixture from outside the class.
class NicePlanet : public karvo_test::DemoTest {
public:
    using DemoTest::exec;

protected:
    // The base SetUp has to run first, since the settings path is taken from its session. The key
    // must be read before registro(), which encrypts the password with it.
    void SetUp() override {
        DemoTest::SetUp();
        QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        s.setValue(integracao::niceplanet::kCaSetting, fakes::NicePlanet::caFile());
        // Stalled answers in these tests are given 3000, well above this limit, so the client
        // gives up before the fake replies.
        s.setValue(integracao::kTimeoutSetting, 500);
        key = QByteArray::fromBase64(s.value(edoc::kSecretKeySetting).toByteArray());
        registro(servico.baseUrl().toString(), servico.senha);
    }
public:
    // Points the SMGEO registry row at a service address. The password is encrypted with the
    // session's key, as the client expects to find it; a wrong one can be passed to make the login
    // fail.
    void registro(const QString& url, const QString& senha) {
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :U, SENHA = :S WHERE NOME = 'SMGEO'",
             {{"U", url}, {"S", edoc::encryptSecret(key, senha)}});
    }
    // The empty fourth argument, where refresca() passes a request number, is what makes the call
    // place a new request. The false keeps the client from showing its message boxes.
    TMonitoramento nova(const QString& car = "MT-5107602-0A1B2C3D") {
        tNicePlanetAPI c(*session);
        return c.obterMonitoramento(car, "FRIG-02", "21", {}, false, "1", "Urgente: embarque amanhã", "1");
    }
    // Passing a request number turns the same call into a refresh: it consults that request and
    // its monitoring instead of posting a new one.
    TMonitoramento refresca(const QString& id = "901") {
        tNicePlanetAPI c(*session);
        return c.obterMonitoramento("MT-5107602-0A1B2C3D", "FRIG-02", "21", id, false, "0", " ", "0");
    }
    // Rows come back oldest first, so an index follows the order of the exchanges and back() is
    // the row of the latest one.
    std::vector<Log> logs() {
        std::vector<Log> v;
        auto q = session->prepare(
            "SELECT IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO "
            "FROM KARVO_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG");
        q->execute();
        while (q->next())
            v.push_back({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                         q->value(3).toString(), q->value(4).toString(), q->value(5).toString()});
        return v;
    }
    // To be called after the exchanges under test, because it looks at the rows present at that
    // moment. The three text columns are joined so that one search covers them.
    void semSegredos() {
        for (const Log& l : logs()) {
            const QString tudo = l.envio + l.retorno + l.mensagem;
            EXPECT_FALSE(tudo.contains(servico.senha)) << tudo.toStdString();
            EXPECT_FALSE(tudo.contains(servico.token)) << tudo.toStdString();
        }
    }
    // Listening picks a free port, and the server is destroyed on return, so the address given
    // back has nobody behind it and a connection is refused.
    QString fechada() {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost);
        return QString("https://127.0.0.1:%1").arg(s.serverPort());
    }

    fakes::NicePlanet servico;
    QByteArray key;
};

TEST_F(NicePlanet, ANewRequestIsPlacedForTheFarmAndItsRancher) {
    const TMonitoramento m = nova();
    // An empty smessage is the sign of success; in the failure cases it carries the reason.
    EXPECT_EQ(m.smessage, "");
    EXPECT_EQ(m.idSolicitacao, "901");
    EXPECT_EQ(m.status_solicitacao, "0");
    EXPECT_EQ(m.status_solicitacao_descricao, "Em Aberto");
    EXPECT_EQ(m.status_servico, "recebida");
    EXPECT_EQ(m.data_solicitacao, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_FALSE(m.data_conclusao.isValid()) << "a blank member leaves the date empty";

    // The login is a separate, earlier request, so last() is the one that placed the order and
    // already carries the token the login returned.
    const fakes::RecordedRequest& r = servico.server().last();
    EXPECT_EQ(r.path, "/solicitacao");
    EXPECT_EQ(r.header("X-Token"), servico.token.toUtf8());
    // The comparison is byte for byte, so member order matters too. 55 and 310 are the ids the
    // service uses for rancher and farm, the same ones listarPropriedadeOffline finds for order
    // 21.
    EXPECT_EQ(r.body, QString(R"({"pecuarista":"55","propriedade":"310","unidade_origem":"FRIG-02",)"
                              R"("prioridade":"1","observacoes":"Urgente: embarque amanhã"})")
                          .toUtf8());
    // One row per exchange: the login under "OC - 21", then the request under its own identifier
    // with the new number in the key.
    const std::vector<Log> l = logs();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].situacao, "Executada") << "the authentication";
    EXPECT_EQ(l[0].identificador, "OC - 21");
    EXPECT_EQ(l[1].situacao, "Executada");
    EXPECT_EQ(l[1].chave, "idSolicitacao: 901");
    EXPECT_EQ(l[1].identificador, "Ordem Compra Gado - 21");
    EXPECT_EQ(l[1].mensagem, "Operação realizada com sucesso!");
    semSegredos();
}

TEST_F(NicePlanet, ARefreshReadsTheAnswerAndTheMonitoring) {
    const TMonitoramento m = refresca();
    EXPECT_EQ(m.idSolicitacao, "901");
    EXPECT_EQ(m.status_solicitacao, "2");
    EXPECT_EQ(m.status_solicitacao_descricao, "Respondida");
    EXPECT_EQ(m.status_monitoramento, "2");
    EXPECT_EQ(m.status_monitoramento_descricao, "Alerta");
    EXPECT_EQ(m.monitoramento, "5501");
    EXPECT_EQ(m.data_conclusao, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(m.data_monitoramento, QDateTime(QDate(2024, 3, 4), QTime(9, 0)));
    EXPECT_EQ(m.pdf, "https://relatorios.local/5501.pdf") << "every backslash removed";
    EXPECT_EQ(m.bioma, "Cerrado");
    EXPECT_EQ(m.latitudeDecimal, "-15.6012") << "a number taken as text";
    EXPECT_EQ(m.parecer, "Sem restrições");
    // Request 0 is the login; the refresh then asks for the request's answer first and its
    // monitoring second, both by number.
    EXPECT_EQ(servico.server().requests().at(1).path, "/solicitacao_consulta/901");
    EXPECT_EQ(servico.server().requests().at(2).path, "/monitoramento/901");
    const std::vector<Log> l = logs();
    // Three exchanges give three rows, in the order of the requests: login, answer, monitoring.
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[1].envio, "idSolicitacao: 901");
    EXPECT_EQ(l[2].chave, "idSolicitacao: 901");

    // The codes' descriptions.
    const struct {
        // The last two rows are the edge cases. An empty request code counts as "0", "Em Aberto",
        // while the unknown codes 7 and 9 leave their descriptions empty without failing the
        // refresh.
        const char* solicitacao;
        const char* descricao;
        const char* monitoramento;
        const char* descricaoMonitoramento;
    } codigos[] = {{"1", "Em Análise", "1", "Liberado"}, {"3", "Dados Insuficientes", "3", "Bloqueado"},
                   {"", "Em Aberto", "0", "Em Aberto"}, {"7", "", "9", ""}};
    for (const auto& c : codigos) {
        SCOPED_TRACE(c.solicitacao);
        // The reply is registered without the number, yet it serves the client's call to
        // /solicitacao_consulta/901.
        servico.responde("GET", "/solicitacao_consulta",
                         fakes::NicePlanet::json(QString(R"([{"status_solicitacao":"%1"}])").arg(c.solicitacao).toUtf8()));
        servico.responde("GET", "/monitoramento",
                         fakes::NicePlanet::json(QString(R"([{"situacao":"%1"}])").arg(c.monitoramento).toUtf8()));
        const TMonitoramento r = refresca();
        // The code itself is normalised as well as its description: "" comes back as "0", while
        // "7" comes back as it was sent.
        EXPECT_EQ(r.status_solicitacao, QString(c.solicitacao).isEmpty() ? "0" : c.solicitacao);
        EXPECT_EQ(r.status_solicitacao_descricao, c.descricao);
        EXPECT_EQ(r.status_monitoramento_descricao, c.descricaoMonitoramento);
    }
}

// One way for an exchange to fail. The text in caso also becomes the test's name, and mensagem is
// compared as a prefix, so it may stop before any detail that follows.
struct Caso {
        const char* caso;
        // Runs after SetUp and before the call, so it can change the demo's rows, the registry or
        // a scripted reply.
        std::function<void(NicePlanet&)> prepara;
        // True places a new request through nova(), false refreshes through refresca(); a new
        // request has extra expectations about its id and status.
        bool novaSolicitacao;
        const char* mensagem;  // the start of it
};

// The suite below takes its size from this table, so a row added here is run without further
// change. The descriptions must stay distinct once punctuation becomes underscores, since test
// names may not repeat.
const Caso casos[] = {
        {"no CAR", [](NicePlanet&) {}, true, "Monitoramento Propriedade Rural - CAR não Informado"},
        {"an owner without the service's id",
         [](NicePlanet& t) { t.exec("UPDATE KARVO_PEC.PECUARISTA SET ID_INTEGRACAO = NULL"); }, true,
         "Vínculo não localizado para a propriedade CAR MT-5107602-0A1B2C3D"},
        {"a farm without the service's id",
         [](NicePlanet& t) { t.exec("UPDATE KARVO_PEC.PROPRIEDADE_RURAL SET CODIGO_FAZENDA_INTEGRACAO = NULL"); },
         true, "Propriedade Rural não encontrado para este domínio!"},
        {"a wrong password", [](NicePlanet& t) { t.registro(t.servico.baseUrl().toString(), "outra"); }, true,
         "Usuário ou senha inválidos"},
        {"the service refused", [](NicePlanet& t) { t.registro(t.fechada(), t.servico.senha); }, true,
         "Autenticação SMGEO - Conexão recusada"},
        {"the service stalls",
         [](NicePlanet& t) {
             // A well-formed reply that comes too late: the 3000 delay exceeds the 500 set in
             // SetUp.
             t.servico.responde("POST", "/solicitacao", fakes::Answer{200, {}, "{}", 3000});
         },
         true, "Tempo limite esgotado"},
        {"garbage", [](NicePlanet& t) { t.servico.responde("POST", "/solicitacao", fakes::NicePlanet::json("<html>")); },
         true, "Resposta inválida do serviço de monitoramento."},
        {"a reply without the request's number",
         [](NicePlanet& t) {
             // The reply reports no error but lacks insert_id, so there is no number to keep; the
             // next case sends that member as 0, which counts as no number either.
             t.servico.responde("POST", "/solicitacao",
                                fakes::NicePlanet::json(R"({"error":false,"status_solicitacao":"0","status":"ok"})"));
         },
         true, "O serviço de monitoramento não confirmou a solicitação"},
        {"a reply with request number 0",
         [](NicePlanet& t) {
             t.servico.responde("POST", "/solicitacao", fakes::NicePlanet::json(R"({"error":false,"insert_id":0})"));
         },
         true, "O serviço de monitoramento não confirmou a solicitação"},
        {"a refused request",
         [](NicePlanet& t) {
             t.servico.responde("POST", "/solicitacao",
                                fakes::NicePlanet::json(R"({"error":true,"message":"Propriedade embargada"})"));
         },
         true, "Propriedade embargada"},
        {"no monitoring yet, insufficient data",
         [](NicePlanet& t) {
             // Status 3 with an empty monitoring list lets the service's own parecer become the
             // message. The next case keeps the default answer and gets the general text instead.
             t.servico.responde("GET", "/solicitacao_consulta",
                                fakes::NicePlanet::json(R"([{"status_solicitacao":"3","parecer":"Falta o CAR"}])"));
             t.servico.responde("GET", "/monitoramento", fakes::NicePlanet::json("[]"));
         },
         false, "Falta o CAR"},
        {"no monitoring yet",
         [](NicePlanet& t) { t.servico.responde("GET", "/monitoramento", fakes::NicePlanet::json("[]")); }, false,
         "Monitoramento não localizado!"},
        {"a resource missing from the registry",
         [](NicePlanet& t) {
             // The client looks its paths up in the registry by resource name, and the missing
             // name has to appear in the message.
             t.exec("DELETE FROM KARVO_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'solicitacao'");
         },
         true, "Recurso solicitacao não parametrizado na ValdraneAPI! Por farvor verifique"},
};

// The parameter is an index into casos. Being a fixture of its own, each index starts from a fresh
// SetUp, so the changes one case makes do not reach the next.
class Falha : public NicePlanet, public ::testing::WithParamInterface<int> {};

TEST_P(Falha, EndsInTheResultAndTheLogNeverRaised) {
    {
        const Caso& c = casos[GetParam()];
        SCOPED_TRACE(c.caso);
        c.prepara(*this);
        // The case without a CAR is recognised by its description, here and in the log check
        // below; renaming it in the table means changing both places.
        const TMonitoramento m =
            c.novaSolicitacao ? nova(QString(c.caso) == "no CAR" ? QString() : "MT-5107602-0A1B2C3D") : refresca();
        EXPECT_TRUE(m.smessage.startsWith(QString::fromUtf8(c.mensagem))) << m.smessage.toStdString();
        // The reason is given twice, in smessage and status_servico, and the two have to agree
        // whatever went wrong.
        EXPECT_EQ(m.status_servico, m.smessage);
        EXPECT_EQ(m.status_monitoramento, "0");
        if (c.novaSolicitacao) {
            // A new request that fails takes status 3, the code described elsewhere as "Dados
            // Insuficientes"; a failed refresh is not held to this.
            EXPECT_EQ(m.status_solicitacao, "3");
            EXPECT_TRUE(m.idSolicitacao.isEmpty()) << "no new id";
        }
        const std::vector<Log> l = logs();
        // The missing CAR is exempt from the log check. The other cases must end with a failed row
        // whose message equals the one returned to the caller.
        if (QString(c.caso) != "no CAR") {
            ASSERT_FALSE(l.empty());
            EXPECT_EQ(l.back().situacao, "Falha");
            EXPECT_EQ(l.back().mensagem, m.smessage);
        }
        semSegredos();
    }
}

// Range leaves out its upper end, so the indexes run from 0 to the last row of casos.
INSTANTIATE_TEST_SUITE_P(NicePlanet, Falha, ::testing::Range(0, int(std::size(casos))),
                         [](const ::testing::TestParamInfo<int>& i) {
                             // Test names allow no spaces or punctuation: "no CAR" becomes
                             // "no_CAR". The cast matters because isalnum is undefined for
                             // negative char values.
                             std::string n = casos[i.param].caso;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(NicePlanet, TheMessagesAreShownWhenAsked) {
    // Each prompt is scripted just before the call that shows it. The fifth argument, true here,
    // is what makes the client show its outcome, success as well as failure.
    expect().expect(ui::Prompt::Information, "Operação realizada com sucesso!");
    tNicePlanetAPI(*session).obterMonitoramento("MT-5107602-0A1B2C3D", "FRIG-02", "21", {}, true, "0", " ", "1");
    expect().expect(ui::Prompt::Warning, "Monitoramento Propriedade Rural - CAR não Informado");
    tNicePlanetAPI(*session).obterMonitoramento("", "FRIG-02", "21", {}, true, "0", " ", "1");
}

TEST_F(NicePlanet, TheRegistrationsSendTheCallersDocumentAndReadTheNewId) {
    tNicePlanetAPI c(*session);
    QString retorno;
    // A rancher the service already has comes back with its id.
    servico.responde("POST", "/pecuarista_novo",
                     fakes::NicePlanet::json(R"({"error":true,"message":"Já cadastrado","dados":[{"id":"R-9","status":"ativo"}]})"));
    // The reply says error, yet it also carries the rancher in dados; the id found there makes the
    // call a success, and the log says "Executada".
    const auto p = c.inserirPecuarista("12", R"({"nome":"João"})", retorno);
    EXPECT_EQ(p.idPecuarista, "R-9");
    EXPECT_EQ(p.status, "ativo");
    EXPECT_EQ(servico.server().last().body, R"({"nome":"João"})");
    EXPECT_EQ(servico.server().last().header("X-Token"), servico.token.toUtf8());
    EXPECT_EQ(logs().back().situacao, "Executada");
    EXPECT_EQ(logs().back().identificador, "Pecuarista - 12");
    EXPECT_EQ(logs().back().chave, "PEC 12");

    // The documents' replies are read up to their last brace.
    servico.responde("POST", "/nfe_nova", fakes::NicePlanet::json(R"({"error":false,"insert_id":4410}<br/>aviso)"));
    // The markup after the closing brace would spoil the document as JSON, so it has to be cut off
    // before parsing. The numeric insert_id 4410 is returned as text.
    EXPECT_EQ(c.inserirNFe("7", R"({"numero":1})", retorno).idNFe, "4410");
    EXPECT_EQ(c.inserirGTA("7", R"({"numero":1})", retorno).idGTA, "88");

    // Changing keeps the given id; its identifier differs from the insert's.
    EXPECT_EQ(c.alterarArquivoPropriedade("9", R"({"descricao":"x"})", retorno).idArquivo, "9");
    EXPECT_EQ(servico.server().last().method, "PUT");
    EXPECT_EQ(logs().back().identificador, "Arquivo Proprietario - 9");

    // A file upload goes as a form with the file part.
    QTemporaryFile arquivo(QDir::tempPath() + "/car-XXXXXX.pdf");
    // Opening creates the file and settles its unique name, which the document sent below has to
    // contain.
    ASSERT_TRUE(arquivo.open());
    arquivo.write("%PDF-1.4 recibo");
    arquivo.flush();
    // The raw string holds two backslashes before each slash. JSON decoding leaves one,
    // "https:\/\/", and the client must strip that one too for the plain address expected below.
    servico.responde("POST", "/propriedade_files_novo",
                     fakes::NicePlanet::json(R"({"dados":{"insert_id":31,"url":"https:\\/\\/arq.local\\/31.pdf"}})"));
    // The caller's document names the file by path; the client replaces that member with the
    // file's content and sends descricao as an ordinary form field.
    const QString envio = QString(R"({"descricao":"CAR","file":"%1"})").arg(arquivo.fileName());
    const auto a = c.inserirArquivoPropriedade("9", envio, retorno);
    EXPECT_EQ(a.idArquivo, "31");
    EXPECT_EQ(a.url, "https://arq.local/31.pdf");
    const fakes::RecordedRequest& up = servico.server().last();
    EXPECT_TRUE(up.header("Content-Type").startsWith("multipart/form-data; boundary="));
    EXPECT_TRUE(up.body.contains("name=\"descricao\"\r\n\r\nCAR\r\n"));
    EXPECT_TRUE(up.body.contains("%PDF-1.4 recibo"));
    EXPECT_TRUE(up.body.contains("Content-Type: application/pdf"));
    EXPECT_EQ(logs().back().identificador, "Arquivo Propriedade - 9");

    // An empty id authenticates and sends nothing.
    const qsizetype antes = servico.server().requests().size();
    // The total grows by one request, the login, which also explains why the last log row still
    // says "Executada".
    EXPECT_EQ(c.inserirVinculo("", R"({"a":1})", retorno).idVinculo, "");
    EXPECT_EQ(servico.server().requests().size(), antes + 1) << "only the authentication";
    EXPECT_EQ(logs().back().situacao, "Executada");

    // Failures come back in status, with the reply or an error document.
    const struct {
        // A null retorno marks the case where the text is not fixed in advance; the reply is then
        // parsed and its "Erro" member must equal the returned status.
        const char* caso;
        fakes::Answer answer;
        const char* json;
        const char* status;
        const char* retorno;
    } falhas[] = {
        {"empty document", fakes::NicePlanet::json("{}"), "", "JSON de Envio está vazio.",
         R"({"Erro":"JSON de Envio está vazio."})"},
        {"refused by the service", fakes::NicePlanet::json(R"({"error":true,"message":"CPF inválido"})"),
         R"({"cpf":"1"})", "CPF inválido", R"({"error":true,"message":"CPF inválido"})"},
        {"stalled", fakes::Answer{200, {}, "{}", 3000}, R"({"cpf":"1"})", "Tempo limite esgotado", nullptr},
    };
    for (const auto& f : falhas) {
        SCOPED_TRACE(f.caso);
        servico.responde("PUT", "/pecuarista_editar", f.answer);
        QString r;
        const auto e = c.alterarPecuarista("12", QString::fromUtf8(f.json), r);
        EXPECT_TRUE(e.status.startsWith(QString::fromUtf8(f.status))) << e.status.toStdString();
        EXPECT_TRUE(e.idPecuarista.isEmpty());
        // A refusal hands back the service's own document unchanged, whereas a failure on the
        // client's side yields a document built around the "Erro" member.
        if (f.retorno) EXPECT_EQ(r, QString::fromUtf8(f.retorno));
        else EXPECT_EQ(QJsonDocument::fromJson(r.toUtf8()).object().value("Erro").toString(), e.status);
        EXPECT_EQ(logs().back().situacao, "Falha");
    }
    semSegredos();
}

TEST_F(NicePlanet, TheLookUps) {
    tNicePlanetAPI c(*session);
    const auto semCpf = c.listarPecuarista("", "21");
    EXPECT_EQ(semCpf.status, "CPF não Informado");
    EXPECT_TRUE(c.listarPecuarista("123.456.789-09", "21").idPecuarista.isEmpty()) << "the service says FALSE";
    EXPECT_EQ(logs().back().situacao, "Falha na Execução");
    EXPECT_EQ(logs().back().mensagem, "Pecuarista não localizado!");

    // The farm's rancher comes from its links when the service has no rancher.
    exec("UPDATE KARVO_PEC.PROPRIEDADE_RURAL SET NUMERO_CAR = 'MT-1' WHERE ID_PROPRIEDADE_RURAL = 1");
    // The look-up takes three steps: the farm by CAR, the rancher by the owner's number, and then,
    // as that finds nobody, the farm's links.
    const auto p = c.listarPropriedade("MT-1", "21", {});
    EXPECT_EQ(p.idPropriedade, "P-310");
    EXPECT_EQ(p.pecuarista.idPecuarista, "R-55");
    EXPECT_EQ(servico.server().last().path, "/vinculos/P-310");
    const auto& enviados = servico.server().requests();
    // The links request came last, so the rancher look-up is the one just before it.
    const qsizetype rancher = enviados.size() - 2;
    EXPECT_EQ(enviados.at(rancher).path, "/pecuarista");
    EXPECT_EQ(QJsonDocument::fromJson(enviados.at(rancher).body).object().value("cpf").toString(), "123.456.789-09")
        << "the owner's number, formatted";

    servico.responde("POST", "/propriedade", fakes::NicePlanet::json("false"));
    // A farm the service does not know raises here, unlike the other look-up failures, which come
    // back in status.
    EXPECT_THROW(c.listarPropriedade("MT-1", "21", servico.token), std::exception);

    // The offline variant reads the demo's own records for the order; with 0 nothing matches, and
    // farm and rancher each get their own message.
    const auto off = c.listarPropriedadeOffline("21", "0");
    EXPECT_EQ(off.idPropriedade, "310");
    EXPECT_EQ(off.pecuarista.idPecuarista, "55");
    const auto nada = c.listarPropriedadeOffline("0", "0");
    EXPECT_EQ(nada.status, "Propriedade Rural não encontrado para este domínio!");
    EXPECT_EQ(nada.pecuarista.status, "Pecuarista não encontrado para este domínio!");

    // An exchange that does not take place ends in the result, with no id.
    const auto recusado = [&] {
        // A new client is built after the registry changes, so it starts from the closed address.
        // The registry is put back right after, as c goes on being used.
        registro(fechada(), servico.senha);
        tNicePlanetAPI f(*session);
        return f.listarPecuarista("123.456.789-09", "21");
    }();
    EXPECT_TRUE(recusado.status.startsWith("Autenticação SMGEO - Conexão recusada")) << recusado.status.toStdString();
    EXPECT_TRUE(recusado.idPecuarista.isEmpty());
    registro(servico.baseUrl().toString(), servico.senha);
    // Replaces the "false" scripted above, which would make listarPropriedade raise before it
    // reached the links.
    servico.responde("POST", "/propriedade", fakes::NicePlanet::json(R"([{"id":"P-310","status":"1"}])"));
    // The argument is evaluated before the body runs, so the last log row read here belongs to the
    // call whose status is checked.
    const auto parado = [&](const QString& status) {
        EXPECT_TRUE(status.startsWith("Tempo limite esgotado")) << status.toStdString();
        EXPECT_EQ(logs().back().situacao, "Falha na Execução");
        EXPECT_EQ(logs().back().mensagem, status);
    };
    servico.responde("POST", "/pecuarista", fakes::Answer{200, {}, "[]", 3000});
    parado(c.listarPecuarista("123.456.789-09", "21").status);
    // The rancher look-up must answer promptly with nothing found, so that the call moves on to
    // the links and the stall happens there.
    servico.responde("POST", "/pecuarista", fakes::NicePlanet::json("FALSE"));
    servico.responde("GET", "/vinculos", fakes::Answer{200, {}, "[]", 3000});
    const auto semVinculo = c.listarPropriedade("MT-1", "21", servico.token);
    EXPECT_TRUE(semVinculo.pecuarista.idPecuarista.isEmpty());
    parado(semVinculo.pecuarista.status);
    semSegredos();

    // The date turns from year first to day first with the time kept, and blanks give an empty
    // text instead of an invalid date.
    EXPECT_EQ(tNicePlanetAPI::converterDataISO("2024-03-05 14:07:09"), "05/03/2024 14:07:09");
    EXPECT_EQ(tNicePlanetAPI::converterDataISO("   "), "");
    // Positions count from 1: the last brace of "a}b}" is at 4, which leaves 0 free to mean not
    // found.
    EXPECT_EQ(tNicePlanetAPI::posicaoUltimoCaractere("a}b}", u'}'), 4);
    EXPECT_EQ(tNicePlanetAPI::posicaoUltimoCaractere("ab", u'}'), 0);
}

}  // namespace
