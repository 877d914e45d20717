// The bank-slip client against the loopback HTTPS service and its collection
// host, on the demo's titles of account 17600: registration with its lists,
// warnings and errors, the PDF fetch stored by origin, the print file, the
// discard, and the log row of every title handled. Nothing is stored from a
// failed exchange, and no header reaches the log.

#include "integrations/bank_slips/plug_boleto.h"
#include "integrations/bank_slips/servicos_plug_boleto.h"

#include "secrets/secret.h"
#include "framework/routines/files.h"
#include "integrations/conexao.h"
#include "receivables/slips/boleto_titulo.h"
#include "receivables/slips/gb_titulo.h"
#include "receivables/slips/parametros_plug_boleto.h"
#include "tests/fakes/plug_boleto.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"
#include "tests/support/shell_recorder.h"

#include <data/query.h>
#include <hostdb/clock.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTcpServer>
#include <QTextEdit>

#include <sys/stat.h>

namespace {

using namespace integracao::boletos;

// SetUp stores it encrypted, while semSegredosNoLog() expects it in clear in the headers and
// nowhere in the log.
const char* const kToken = "0123456789abcdef0123456789abcdef";

// One row of HISTORICO_PLUGBOLETO, filled by position from the SELECT in logs(); titulo ties the
// row to the title handled.
struct Log {
    qlonglong titulo;
    QString envio, retorno, resultado, mensagem;
};

// Holds what the routines under test work on: the fake service, an open title query, the notes
// query tied to it, and a recorder in place of the shell.
class PlugBoletoTest : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // Listening and closing again yields a port number with no listener, so the address serves
        // as a host that refuses connections.
        fechada = std::make_unique<QTcpServer>();
        fechada->listen(QHostAddress::LocalHost);
        portaFechada = QStringLiteral("127.0.0.1:%1").arg(fechada->serverPort());
        fechada->close();
        {
            // The inner block ends the QSettings object, which writes the values out before abre()
            // and the routines run.
            QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
            const QByteArray key = QByteArray::fromBase64(s.value(edoc::kSecretKeySetting).toByteArray());
            // Homologation leads to the fake and production to the closed port, so a request sent
            // to the wrong environment is refused and the test notices.
            s.setValue(kServidorHomologacaoSetting, fake.hostServico());
            s.setValue(kServidorCobrancaHomologacaoSetting, fake.hostCobranca());
            s.setValue(kServidorSetting, portaFechada);
            s.setValue(kServidorCobrancaSetting, portaFechada);
            s.setValue(kCnpjShSetting, "12345678000195");
            // The token goes in encrypted under the key read from the same settings, so the key
            // has to be there before this line.
            s.setValue(kTokenShSetting, edoc::encryptSecret(key, kToken));
            s.setValue(kCnpjCedenteSetting, "11222333000181");
            s.setValue(kEsperaSetting, 0);
            s.setValue(kCaSetting, fake.caFile());
            // Above the fake's normal answering time but below the 3000 given to the slow replies,
            // which therefore end in "Tempo limite".
            s.setValue(integracao::kTimeoutSetting, 1000);
        }
        // The shell service is shared by the whole program. The previous one is kept so that
        // TearDown can put it back; the recorder notes each action in shell instead of running it.
        anterior = routines::setShellService(std::make_unique<karvo_test::ShellRecorder>(shell));
        abre();
    }
    // The shell goes back first, then the queries are released while the base fixture is still up.
    // obs goes before titulos because its handler reads the current title.
    void TearDown() override {
        routines::setShellService(std::move(anterior));
        obs.reset();
        titulos.reset();
        DemoTest::TearDown();
    }
    // A null value removes the key altogether, which is how a test plays a missing setting; other
    // values are written and flushed when the object goes out of scope.
    void configura(const char* chave, const QVariant& valor) {
        QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        if (valor.isNull())
            s.remove(chave);
        else
            s.setValue(chave, valor);
    }
    // The titles of account 17600 (`filtro` narrows them), with extra columns.
    void abre(const QString& filtro = {}, const QString& colunas = {}, const QString& valor = "T.VALOR") {
        // Rebuilds both queries from scratch, so earlier filters or cached rows do not linger. A
        // test calls it again after changing titles, since the open dataset keeps the ids it read
        // before.
        obs.reset();
        titulos = std::make_unique<TQuery>();
        titulos->setDatabaseName("Data_Base");
        // The valor expression is selected under the alias VALOR, so a test can feed the routines
        // an amount that differs from the stored one.
        titulos->SQL().setText(
            "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.ID_INTEGRACAO_PLUGBOLETO, T.NUMERO_TITULO_BANCO, "
            "       T.SEQ_CONTA_CORRENTE_DEFAULT, " +
            valor +
            " VALOR, T.NUMERO_TITULO, LPAD(T.CODIGO_BANCO, 3, '0') CODIGO_BANCO, "
            "       CT.TIPO_IMPRESSAO_PLUGBOLETO, 0 DESCONTO_ABATIMENTO, 0 VALOR_MULTA, CT.DIAS_PROTESTO " +
            colunas +
            "  FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.CONTA_CORRENTE CT, KARVO_FIS.EMPRESA EM "
            " WHERE CT.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE AND EM.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
            "   AND T.SEQUENCIAL_CONTA_CORRENTE = 17600 " +
            filtro + " ORDER BY 1");
        // The notes query is prepared but not opened here; opening it is left to the routine that
        // needs the notes of a title.
        obs = std::make_unique<TQuery>();
        obs->setDatabaseName("Data_Base");
        obs->SQL().setText(receivables::slips::kSqlObservacaoBoleto);
        // The parameters are taken from the current row of titulos at the moment of opening, so
        // obs has to be closed and opened again when the title changes.
        obs->BeforeOpen = [this](TDataSet*) {
            obs->ParamByName("BANCO")->setValue(titulos->FieldByName("CODIGO_BANCO")->Value());
            obs->ParamByName("SEQUENCIAL_CONTA_CORRENTE")
                ->setValue(titulos->FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->Value());
        };
        titulos->Open();
    }
    // Reads the table through the session and not the open dataset, so it shows what was really
    // stored.
    QVariant id(int titulo) {
        return scalar(
            "SELECT ID_INTEGRACAO_PLUGBOLETO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
            {{"T", titulo}});
    }
    // Ordered by the row's own id, so the entries follow the order in which the titles were
    // handled.
    std::vector<Log> logs() {
        std::vector<Log> v;
        auto q = session->prepare(
            "SELECT SEQUENCIAL_TITULO_RECEBER, JSON_ENVIO, JSON_RETORNO, RESULTADO, MENSAGEM "
            "FROM KARVO_FIN.HISTORICO_PLUGBOLETO ORDER BY ID_HISTORICO_PLUGBOLETO");
        q->execute();
        while (q->next())
            v.push_back({q->value(0).toLongLong(), q->value(1).toString(), q->value(2).toString(),
                         q->value(3).toString(), q->value(4).toString()});
        return v;
    }
    // Counts the stored PDFs of a title, which is how the tests tell a repeated store from a
    // skipped one.
    int boletos(int titulo) {
        return conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                     {{"T", titulo}});
    }
    // What went out carries the identification, and the log none of it.
    void semSegredosNoLog() {
        // The headers are checked first: finding no token in the log proves something only if the
        // token was really sent.
        for (const fakes::RecordedRequest& r : fake.requisicoes()) {
            EXPECT_EQ(r.header("token-sh"), kToken);
            EXPECT_EQ(r.header("cnpj-sh"), "12345678000195");
        }
        for (const Log& l : logs()) {
            const QString tudo = l.envio + l.retorno + l.mensagem;
            EXPECT_FALSE(tudo.contains(kToken) || tudo.contains("12345678000195")) << tudo.toStdString();
        }
    }
    // Turns an exception into its text so that one table can hold both outcomes; an empty result
    // means the routine returned normally.
    QString falhaCatch(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    // Fresh for every test, so its ids start again at PB1 and its list of requests is empty.
    fakes::PlugBoleto fake;
    std::unique_ptr<QTcpServer> fechada;
    QString portaFechada;
    QStringList shell;
    // Owned by the fixture from SetUp until TearDown hands it back to the program.
    std::unique_ptr<routines::ShellService> anterior;
    std::unique_ptr<TQuery> titulos, obs;
};

// ---------------------------------------------------------------- addresses

TEST(ServicosPlugBoleto, EveryAddressIsHttpsOnTheHostOfItsEnvironment) {
    // The four hosts are production, production collection, homologation and homologation
    // collection, and the letters show which one an address was built with.
    TServicosPlugBoleto e({"p", "pc", "h", "hc"});
    // Only the text "1" selects production; the loop below shows that "0", an empty text and "2"
    // fall back to homologation.
    e.SetProducao("1");
    EXPECT_EQ(e.IncluiServicoBoleto(), "https://p/api/v1/boletos/lote");
    EXPECT_EQ(e.ConsultaBoleto(), "https://p/api/v1/boletos");
    EXPECT_EQ(e.SolicitandoPDF(), "https://p/api/v1/boletos/impressao/lote");
    // This address ends in a slash because the protocol is appended to it, as in
    // .../impressao/lote/PRT-77, and it uses the collection host where the request for the PDF
    // does not.
    EXPECT_EQ(e.ProtocoloPDF(), "https://pc/api/v1/boletos/impressao/lote/");
    EXPECT_EQ(e.DescartaServicoBoleto(), "https://p/api/v1/boletos/descarta/lote");
    EXPECT_EQ(e.GeraArquivoRemessa(), "https://h/api/v1/remessas/lote") << "homologation whatever the environment";
    EXPECT_EQ(e.AlteraConvenioConta(), "https://hc/api/v1/cedentes/contas/convenios/");
    EXPECT_EQ(e.ConsultaArquivoRetornoRemessa(), "https://h/api/v1/retornos/");
    for (const char* p : {"0", "", "2"}) {
        e.SetProducao(p);
        EXPECT_EQ(e.IncluiServicoBoleto(), "https://h/api/v1/boletos/lote");
        EXPECT_EQ(e.ProtocoloPDF(), "https://hc/api/v1/boletos/impressao/lote/");
    }
}

// ---------------------------------------------------------------- registration

TEST_F(PlugBoletoTest, TitlesWithoutAnIdAreRegisteredOnce) {
    QTextEdit painel;
    // Of the three demo titles only the two without an id should go out, one request for each.
    IncluiBoletosPlugBoleto(*titulos, *obs, &painel);

    const QList<fakes::RecordedRequest> r = fake.servico().requests();
    ASSERT_EQ(r.size(), 2) << "PB-17603 is registered already";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(r[i].method, "POST");
        EXPECT_EQ(r[i].path, "/api/v1/boletos/lote");
        EXPECT_EQ(r[i].header("Content-Type"), "application/json");
        EXPECT_EQ(r[i].header("cnpj-cedente"), "11222333000181") << "no CNPJ column: the default assignor";
        const QJsonArray doc = QJsonDocument::fromJson(r[i].body).array();
        ASSERT_EQ(doc.size(), 1) << "an array of one title";
        EXPECT_EQ(doc[0].toObject().value("TituloNossoNumero").toString(), i == 0 ? "00000017601" : "00000017602");
    }
    // The ids come from the fake's counter, one per accepted registration, and they have to reach
    // the title's own row.
    EXPECT_EQ(id(17601), "PB1");
    EXPECT_EQ(id(17602), "PB2");
    EXPECT_EQ(id(17603), "PB-DEMO-17603");
    EXPECT_EQ(scalar("SELECT TIPO_REMESSA FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 17602"), "PM")
        << "the account's remittance type";

    const std::vector<Log> l = logs();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].titulo, 17601);
    EXPECT_EQ(l[0].resultado, "Sucesso");
    EXPECT_EQ(l[0].mensagem, QString::fromUtf8("Boleto com título nosso número 00000017601 foi incluído."));
    // The log keeps the very bytes of the body, so it can be compared with what the service
    // received.
    EXPECT_EQ(l[0].envio.toUtf8(), r[0].body);
    EXPECT_TRUE(l[0].retorno.contains("PB1"));
    EXPECT_EQ(painel.toPlainText(), QString::fromUtf8("Boleto com título nosso número 00000017601 foi incluído.\n"
                                                      "Boleto com título nosso número 00000017602 foi incluído."));
    EXPECT_TRUE(painel.toHtml().contains("#008000")) << "successes in green";
    semSegredosNoLog();

    // Everything is registered now: nothing goes out, nothing is logged.
    abre();
    // The dataset was reopened to see the new ids, and the requests are cleared so that the check
    // below counts the second run alone.
    fake.servico().clearRequests();
    IncluiBoletosPlugBoleto(*titulos, *obs, nullptr);
    EXPECT_TRUE(fake.servico().requests().isEmpty());
    EXPECT_EQ(logs().size(), 2u);
}

// The slip dialog's and the complementary form's feed: the title document
// carries the bank's payment place, the account's digit and acceptance, the
// client's billing address, the company's e-mail and the wallet's protest.
TEST_F(PlugBoletoTest, TheSlipFormsFeedFillsTheTitleDocument) {
    // obs is left as it is: its handler looks titulos up through the fixture when it opens, so it
    // follows the query put in place here.
    for (bool complementar : {false, true}) {
        titulos = std::make_unique<TQuery>();
        titulos->setDatabaseName("Data_Base");
        titulos->SQL().setText(receivables::slips::sqlParametrosPlugBoleto(complementar));
        titulos->ParamByName("TITULO_RECEBER")->setValue(17601);
        // These two parameters are bound for the slip dialog's form alone; the complementary one
        // is opened with just the title.
        if (!complementar) {
            titulos->ParamByName("OPCAO_VALOR")->setValue(0);
            titulos->ParamByName("DATA_BASE")->setValue(hostdb::clock::today());
        }
        titulos->Open();
        ASSERT_EQ(titulos->RecordCount(), 1) << complementar;
        // Both passes use the same fake, so the requests of the first have to go before the second
        // is counted.
        fake.servico().clearRequests();
        IncluiBoletosPlugBoleto(*titulos, *obs, nullptr);
        ASSERT_EQ(fake.servico().requests().size(), 1) << complementar;
        const QJsonObject t = QJsonDocument::fromJson(fake.servico().last().body).array()[0].toObject();
        // The payment place is expected without its accent: the replace turns PAGÁVEL into
        // PAGAVEL. The remaining entries are the demo's account, client and company data as they
        // should read in the document.
        const QMap<QString, QString> esperado = {
            {"TituloLocalPagamento", QString::fromUtf8("PAGÁVEL PREFERENCIALMENTE NA REDE BRADESCO").replace("Á", "A")},
            {"CedenteContaNumero", "17600"},
            {"CedenteContaNumeroDV", "4"},
            {"CedenteContaCodigoBanco", "237"},
            {"SacadoEmail", "financeiro@valeverde.example"},
            {"SacadoEnderecoNumero", "km 40"},
            {"SacadoEnderecoCidade", QString::fromUtf8("Rondonópolis")},
            {"SacadoEnderecoUf", "MT"},
            {"SacadoEnderecoCep", "78700000"},
            {"SacadoEnderecoComplemento", QString::fromUtf8("78700-000 Rondonópolis MT")},
            {"TituloAceite", "N"},
            {"titulocodprotesto", "1"},
            {"TituloPrazoProtesto", "5"},
            {"TituloNumeroDocumento", "PB-17601"}};
        // Going through a variant lets a member sent as a number compare equal to the same digits
        // sent as text.
        for (auto it = esperado.begin(); it != esperado.end(); ++it)
            EXPECT_EQ(t.value(it.key()).toVariant().toString(), it.value()) << it.key().toStdString() << " " << complementar;
        // Unregistered again for the other form.
        exec("UPDATE KARVO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 17601");
    }
}

TEST_F(PlugBoletoTest, ATitleAnotherSessionRegisteredMeanwhileIsNotSentAgain) {
    // The dataset was opened in SetUp and still shows title 17601 without an id. The routine
    // therefore has to check the table again before sending, or the slip would be registered
    // twice.
    const std::unique_ptr<hostdb::Session> outra = session->openSibling();
    outra->execute("UPDATE KARVO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'PB-OUTRA' "
                   "WHERE SEQUENCIAL_TITULO_RECEBER = 17601");
    IncluiBoletosPlugBoleto(*titulos, *obs, nullptr);
    // The request left is the one for 17602. The skipped title also leaves no log row, hence the
    // single entry below.
    ASSERT_EQ(fake.servico().requests().size(), 1);
    EXPECT_TRUE(fake.servico().last().body.contains("00000017602"));
    EXPECT_EQ(id(17601), "PB-OUTRA");
    EXPECT_EQ(logs().size(), 1u);
}

TEST_F(PlugBoletoTest, TheAssignorAndTheEnvironmentComeFromTheTitles) {
    // The two service hosts are swapped compared with SetUp, so the registration can succeed only
    // if the title's own column selected production.
    configura(kServidorSetting, fake.hostServico());
    configura(kServidorHomologacaoSetting, portaFechada);
    // The extra columns feed the routine: CNPJ replaces the default assignor of the settings, and
    // conta_homologada = '1' asks for production. The quotes keep that alias in lower case.
    abre("AND T.SEQUENCIAL_TITULO_RECEBER = 17601", ", EM.CGC CNPJ, '1' \"conta_homologada\"");
    IncluiBoletosPlugBoleto(*titulos, *obs, nullptr);
    ASSERT_EQ(fake.servico().requests().size(), 1) << "the production host";
    EXPECT_EQ(fake.servico().last().header("cnpj-cedente"),
              scalar("SELECT CGC FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString().toUtf8());
    EXPECT_EQ(id(17601), "PB1");
}

TEST_F(PlugBoletoTest, EachRefusalGivesItsListWarningOrError) {
    const QByteArray falhaComId =
        R"({"_status":"sucesso","_dados":{"_sucesso":[],"_falha":[{"_erro":{"erros":{"TituloNossoNumero":"J\u00e1 existe"}},)"
        R"("_dados":{"idintegracao":"PB-EXISTE"}}]}})";
    // The same kind of failure without an id: there is nothing to store, so the error text has to
    // reach the pane or the caller.
    const QByteArray falhaSemId =
        R"({"_status":"sucesso","_dados":{"_sucesso":[],"_falha":[{"_erro":{"erros":{"CedenteContaNumero":"obrigat\u00f3rio"}}}]}})";
    const QString aviso400 = QString::fromUtf8(
        " Boleto 00000017601 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente "
        "Convenio Número. Campos Obrigatórios.");
    const QString aviso403 = QString::fromUtf8(
        " Boleto 00000017601 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
    // One reply and what it must lead to. Without a pane the same refusal ends in a box or an
    // exception, which is why several replies appear twice.
    struct Caso {
        const char* nome;
        fakes::Answer resposta;
        bool painel;
        // Null means that the title must stay unregistered; only the failure that carries an id
        // fills it.
        QVariant idGravado;
        QString linhasPainel;  // red
        QString aviso;  // a warning box
        QString erro;  // what the operation raises
        // An empty mensagem means the text is not compared, whereas resultado is compared even
        // when empty: a 201 leaves a row with no result.
        QString resultado, mensagem;  // the log row
    } casos[] = {
        {"falha with an id",
         fakes::PlugBoleto::json(falhaComId),
         false,
         "PB-EXISTE",
         {},
         {},
         {},
         "Erro",
         QString::fromUtf8(R"("TituloNossoNumero":"Já existe")")},
        {"falha without an id, pane",
         fakes::PlugBoleto::json(falhaSemId),
         true,
         {},
         QString::fromUtf8(R"(Ocorreu um erro: "CedenteContaNumero":"obrigatório")"),
         {},
         {},
         "Erro",
         QString::fromUtf8(R"("CedenteContaNumero":"obrigatório")")},
        {"falha without an id",
         fakes::PlugBoleto::json(falhaSemId),
         false,
         {},
         {},
         {},
         QString::fromUtf8(R"(Ocorreu um erro: "CedenteContaNumero":"obrigatório")"),
         "Erro",
         {}},
        {"400, pane",
         fakes::PlugBoleto::json(R"({"_mensagem":"Campos"})", 400),
         true,
         {},
         QString::fromUtf8(
             "Boleto com o título nosso número 00000017601 não foi incluído. \nVerifique os campos Cedente "
             "Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios. "),
         {},
         {},
         "Erro",
         R"({"_mensagem":"Campos"})"},
        {"400",
         fakes::PlugBoleto::json(R"({"_mensagem":"Campos"})", 400),
         false,
         {},
         {},
         aviso400,
         {},
         "Erro",
         R"({"_mensagem":"Campos"})"},
        {"403, pane",
         fakes::PlugBoleto::json("negado", 403),
         true,
         {},
         QString::fromUtf8("Boleto com título nosso número 00000017601 não foi incluído. \nNúmero do Banco, Conta e/ou "
                           "Dígito Verificador Inválidos. "),
         {},
         {},
         "Erro",
         "negado"},
        {"403", fakes::PlugBoleto::json("negado", 403), false, {}, {}, aviso403, {}, "Erro", "negado"},
        {"500", fakes::PlugBoleto::json("quebrou", 500), true, {}, {}, {}, {}, "Erro", "quebrou"},
        {"201", fakes::PlugBoleto::json(R"({"_dados":{}})", 201), false, {}, {}, {}, {}, "", ""},
        {"not JSON",
         fakes::PlugBoleto::json("<html>manutenção</html>"),
         true,
         {},
         {},
         {},
         "Resposta inválida",
         "Erro",
         {}},
        {"empty", fakes::PlugBoleto::json(""), false, {}, {}, {}, "(vazia)", "Erro", {}},
        {"slow", fakes::Answer{200, {}, "{}", 3000}, false, {}, {}, {}, "Tempo limite", "Erro", {}},
    };
    // A single title keeps the outcome clear: one request, one log row and at most one box for
    // each case.
    abre("AND T.SEQUENCIAL_TITULO_RECEBER = 17601");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The first case stores an id, so the title is unregistered again before each one;
        // otherwise the later cases would send nothing.
        exec(
            "UPDATE KARVO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 17601");
        exec("DELETE FROM KARVO_FIN.HISTORICO_PLUGBOLETO");
        // Reopening makes the dataset read the cleared id.
        titulos->Close();
        titulos->Open();
        fake.responde(fake.servico(), "POST", "/api/v1/boletos/lote", c.resposta);
        // The box has to be scripted before the routine runs, and only the cases that expect one
        // do so.
        if (!c.aviso.isEmpty()) expect().expect(ui::Prompt::Warning, c.aviso);
        QTextEdit painel;
        const QString erro = falhaCatch([&] { IncluiBoletosPlugBoleto(*titulos, *obs, c.painel ? &painel : nullptr); });
        // The script may still be missing while no case has asked for a box, so it is tested
        // before use.
        if (script) script->verify();
        EXPECT_EQ(id(17601), c.idGravado);
        EXPECT_EQ(painel.toPlainText(), c.linhasPainel);
        if (!c.linhasPainel.isEmpty()) {
            EXPECT_TRUE(painel.toHtml().contains("#ff0000")) << "errors in red";
        }
        if (c.erro.isEmpty()) {
            EXPECT_EQ(erro, "");
        } else {
            // Only a fragment is compared, because the full text of an exception can hold more
            // than the table states.
            EXPECT_TRUE(erro.contains(c.erro)) << erro.toStdString();
        }
        const std::vector<Log> l = logs();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].titulo, 17601);
        EXPECT_EQ(l[0].resultado, c.resultado);
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(l[0].mensagem, c.mensagem);
        }
        // The row is written even when the exchange failed, and it shows the document that went
        // out.
        EXPECT_TRUE(l[0].envio.startsWith(R"([{"TituloLocalPagamento")")) << "the text sent is logged";
    }
}

TEST_F(PlugBoletoTest, ARefusedServiceStopsTheRunAfterLoggingTheTitle) {
    configura(kServidorHomologacaoSetting, portaFechada);
    // Two titles are waiting, but the first meets a closed port; an unreachable service would fail
    // the second one too, so the run ends there.
    const QString erro = falhaCatch([&] { IncluiBoletosPlugBoleto(*titulos, *obs, nullptr); });
    EXPECT_TRUE(erro.contains(QString::fromUtf8("Conexão recusada"))) << erro.toStdString();
    const std::vector<Log> l = logs();
    ASSERT_EQ(l.size(), 1u) << "the first title, then the run stops";
    EXPECT_EQ(l[0].resultado, "Erro");
    // The failed exchange leaves the title without an id, so a later run picks it up again.
    EXPECT_TRUE(id(17601).isNull());
}

TEST_F(PlugBoletoTest, AMissingSettingIsNamedBeforeAnythingGoesOut) {
    // The null value removes the key from the settings file instead of storing an empty one.
    configura(kTokenShSetting, {});
    const QString erro = falhaCatch([&] { IncluiBoletosPlugBoleto(*titulos, *obs, nullptr); });
    EXPECT_TRUE(erro.contains(kTokenShSetting)) << erro.toStdString();
    // Nothing was sent and nothing logged: the settings are checked before the first title is
    // handled.
    EXPECT_TRUE(fake.requisicoes().isEmpty());
    EXPECT_TRUE(logs().empty());
}

// ---------------------------------------------------------------- fetch and store

TEST_F(PlugBoletoTest, FetchedPdfsAreStoredByOrigin) {
    // Gives 17601 an id by hand, so that two titles can be fetched while 17602 still has none and
    // must be passed over.
    exec(
        "UPDATE KARVO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'PB1' WHERE SEQUENCIAL_TITULO_RECEBER = 17601");
    abre();
    BaixaBoletosPlugBoleto(*titulos, "FINANCEIRO", QString::fromUtf8("Reemissão"), "TITULOS_RECEBER");

    const QList<fakes::RecordedRequest> r = fake.requisicoes();
    // Three requests per title: the query, the request for the PDF and the download. The list
    // gives the four of the service host first and then the two of the collection host, so r[4] is
    // the first download.
    ASSERT_EQ(r.size(), 6) << "two titles; PB-17602 has no id";
    EXPECT_EQ(r[0].method, "GET");
    EXPECT_EQ(r[0].path, "/api/v1/boletos");
    EXPECT_EQ(r[0].rawQuery, "IdIntegracao=PB1");
    EXPECT_EQ(r[1].path, "/api/v1/boletos/impressao/lote");
    EXPECT_EQ(r[1].body, R"({"TipoImpressao":0,"Boletos":["PB1"]})");
    EXPECT_EQ(r[4].path, "/api/v1/boletos/impressao/lote/PRT-77") << "the collection host";
    EXPECT_EQ(r[4].header("cnpj-sh"), "12345678000195");

    // The stored name is built from the day and the title's id, as in pb_05-03-2024_PB1.pdf, so
    // the test has to take the day from the same clock.
    const QString hoje = hostdb::clock::today().toString("dd-MM-yyyy");
    auto q = session->prepare(
        "SELECT SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, ORIGEM, "
        "VALOR_BOLETO, JUSTIFICATIVA, DATA_CRIACAO FROM KARVO_FIN.TITULO_RECEBER_BOLETO "
        "WHERE SEQUENCIAL_TITULO_RECEBER >= 17601 ORDER BY 1");
    q->execute();
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toInt(), 17601);
    EXPECT_EQ(q->value(1).toString(), "pb_" + hoje + "_PB1.pdf");
    EXPECT_EQ(q->value(2).toByteArray(), fake.pdf);
    EXPECT_FALSE(q->value(3).toString().isEmpty());
    // The origin depends on the calling module: FINANCEIRO gives "M", GESTAO_VENDAS gives "A"
    // further down, and a name the routine does not know leaves it null.
    EXPECT_EQ(q->value(4).toString(), "M");
    EXPECT_DOUBLE_EQ(q->value(5).toDouble(), 1500);
    EXPECT_EQ(q->value(6).toString(), QString::fromUtf8("Reemissão"));
    EXPECT_TRUE(q->value(7).toDateTime().isValid());
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(1).toString(), "pb_" + hoje + "_PB-DEMO-17603.pdf");
    EXPECT_DOUBLE_EQ(q->value(5).toDouble(), 980.25);
    EXPECT_FALSE(q->next());

    const std::vector<Log> l = logs();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].resultado, "Sucesso");
    // A fetch has no body to log for its first step, so the address with the id in its query is
    // kept as what was sent.
    EXPECT_EQ(l[0].envio, "https://" + fake.hostServico() + "/api/v1/boletos?IdIntegracao=PB1");
    EXPECT_TRUE(l[0].retorno.contains("PRT-77")) << "the PDF request's reply";
    EXPECT_TRUE(QDir(receivables::slips::PastaBoletos()).entryList({"pb_*"}, QDir::Files).isEmpty())
        << "the fetch's file is gone once stored";
    semSegredosNoLog();

    // The consoles store a title's PDF once; another origin stores nothing.
    exec("DELETE FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 17603");
    // 17601 still has its PDF while the one of 17603 was just deleted, so this run adds one row
    // for 17603 and none for 17601.
    BaixaBoletosPlugBoleto(*titulos, "GESTAO_VENDAS", {}, "E-DOC");
    EXPECT_EQ(boletos(17601), 1);
    EXPECT_EQ(boletos(17603), 1);
    EXPECT_EQ(scalar("SELECT ORIGEM FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 17603"),
              "A");
    // Neither run may change the counts: the first because "OUTRA" is not a known origin, the
    // second because both titles have their PDF by now.
    BaixaBoletosPlugBoleto(*titulos, "GESTAO_VENDAS", {}, "OUTRA");
    BaixaBoletosPlugBoleto(*titulos, "GESTAO_VENDAS", {}, "E-DOC");
    EXPECT_EQ(boletos(17601), 1);
    EXPECT_EQ(boletos(17603), 1);
    BaixaBoletosPlugBoleto(*titulos, "OUTRO", {}, "TITULOS_RECEBER");
    EXPECT_EQ(boletos(17601), 2) << "the receivables store every time";
    // The newest row is found by its highest id, since the title also has an older row with an
    // origin.
    EXPECT_TRUE(
        scalar("SELECT MAX(ORIGEM) FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 17601 "
               "AND ID_TITULO_RECEBER_BOLETO = (SELECT MAX(ID_TITULO_RECEBER_BOLETO) FROM "
               "KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 17601)")
            .isNull());
    // Five runs over two registered titles make ten rows, including the runs that stored nothing.
    EXPECT_EQ(logs().size(), 10u) << "a row per title and run";
}

TEST_F(PlugBoletoTest, EachFetchReplyHasItsOutcome) {
    // The query's reply is the one that tells why the slip failed; its motivo has to reach both
    // the exception and the log.
    const QByteArray situacaoFalha =
        R"({"_dados":[{"idintegracao":"PB-DEMO-17603","situacao":"FALHA","motivo":"CEP do sacado inv\u00e1lido"}]})";
    // One scripted exchange with its expected effects: PDFs stored, box shown, exception raised,
    // log row written and discards sent.
    struct Caso {
        const char* nome;
        std::function<void()> roteiro;
        int armazenados;
        QString aviso, erro, resultado, mensagem;
        int descartes = 0;
    } casos[] = {
        {"nothing at the service",
         [&] { fake.responde(fake.servico(), "GET", "/api/v1/boletos", fakes::PlugBoleto::json(R"({"_dados":[]})")); },
         0,
         {},
         {},
         "Sucesso",
         ""},
        {"processing",
         [&] {
             // The reply says that printing is still going on but already gives a protocol, so the
             // PDF is fetched and stored all the same, and the state appears only as the log's
             // message.
             fake.responde(fake.servico(), "POST", "/api/v1/boletos/impressao/lote",
                           fakes::PlugBoleto::json(R"({"_dados":{"protocolo":"PRT-77","situacao":"PROCESSANDO"}})"));
         },
         1,
         {},
         {},
         "Sucesso",
         QString::fromUtf8("Impressão em processamento")},
        {"failed slip",
         [&] {
             // Two replies work together: the query gives the reason and the print request gives
             // no protocol. The user is warned, the slip is discarded at the service, and the
             // reason is raised.
             fake.responde(fake.servico(), "GET", "/api/v1/boletos", fakes::PlugBoleto::json(situacaoFalha));
             fake.responde(fake.servico(), "POST", "/api/v1/boletos/impressao/lote",
                           fakes::PlugBoleto::json(R"({"_dados":{"situacao":"FALHA"}})"));
         },
         0, QString::fromUtf8("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."),
         QString::fromUtf8("CEP do sacado inválido"), "Erro",
         QString::fromUtf8("Boleto PB-DEMO-17603 em situação de Falha: CEP do sacado inválido"), 1},
        {"no _dados object",
         [&] {
             fake.responde(fake.servico(), "POST", "/api/v1/boletos/impressao/lote",
                           fakes::PlugBoleto::json(R"({"_status":"erro"})"));
         },
         0,
         {},
         QString::fromUtf8("Atenção boleto não processado! Objeto _dados não encontrado"),
         "Erro",
         QString::fromUtf8("Atenção boleto não processado! Objeto _dados não encontrado")},
        {"not a PDF",
         [&] {
             // The download answers with status 200 but with JSON in place of a document, so the
             // content itself has to be checked before it is stored.
             fake.responde(fake.cobranca(), "GET", "/api/v1/boletos/impressao/lote/PRT-77",
                           fakes::PlugBoleto::json(R"({"situacao":"PROCESSANDO"})"));
         },
         0,
         {},
         "PDF",
         "Erro",
         {}},
        {"garbage query",
         [&] { fake.responde(fake.servico(), "GET", "/api/v1/boletos", fakes::PlugBoleto::json("%%%")); },
         0,
         {},
         "Resposta inválida",
         "Erro",
         {}},
        {"error status",
         [&] { fake.responde(fake.servico(), "GET", "/api/v1/boletos", fakes::PlugBoleto::json("fora", 503)); },
         0,
         {},
         "503",
         "Erro",
         {}},
        {"slow PDF",
         [&] {
             // The earlier steps succeed and only the collection host is late, which shows that a
             // download cut short stores nothing.
             fake.responde(fake.cobranca(), "GET", "/api/v1/boletos/impressao/lote/PRT-77",
                           fakes::Answer{200, {}, fake.pdf, 3000});
         },
         0,
         {},
         "Tempo limite",
         "Erro",
         {}},
    };
    // 17603 comes with an id from the demo, so it can be fetched without registering it first.
    abre("AND T.SEQUENCIAL_TITULO_RECEBER = 17603");
    exec("DELETE FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 17603");
    for (Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM KARVO_FIN.HISTORICO_PLUGBOLETO");
        exec("DELETE FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 17603");
        // Discards are counted from the requests, so those of earlier cases must not be left in
        // the list.
        fake.servico().clearRequests();
        // Only the replies a case names are changed; the rest keep the normal script, which is
        // restored at the end of the loop.
        c.roteiro();
        if (!c.aviso.isEmpty()) expect().expect(ui::Prompt::Warning, c.aviso);
        const QString erro = falhaCatch([&] { BaixaBoletosPlugBoleto(*titulos, "FINANCEIRO", {}, "TITULOS_RECEBER"); });
        if (script) script->verify();
        if (c.erro.isEmpty()) {
            EXPECT_EQ(erro, "");
        } else {
            EXPECT_TRUE(erro.contains(c.erro)) << erro.toStdString();
        }
        EXPECT_EQ(boletos(17603), c.armazenados);
        const std::vector<Log> l = logs();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].resultado, c.resultado);
        // Null and empty differ here: {} skips the comparison, while "" demands an empty message,
        // as in the case where the service has nothing.
        if (!c.mensagem.isNull()) {
            EXPECT_EQ(l[0].mensagem, c.mensagem);
        }
        // The discard is seen from the service's side; only the failed slip may cause one, and its
        // body must name that slip alone.
        int descartes = 0;
        for (const fakes::RecordedRequest& r : fake.servico().requests())
            if (r.path == "/api/v1/boletos/descarta/lote") {
                ++descartes;
                EXPECT_EQ(r.body, R"(["PB-DEMO-17603"])");
            }
        EXPECT_EQ(descartes, c.descartes);
        // The next case starts from the default script.
        fake.responde(fake.servico(), "GET", "/api/v1/boletos",
                      fakes::PlugBoleto::json(R"({"_dados":[{"idintegracao":"PB-DEMO-17603"}]})"));
        fake.responde(fake.servico(), "POST", "/api/v1/boletos/impressao/lote",
                      fakes::PlugBoleto::json(R"({"_dados":{"protocolo":"PRT-77"}})"));
        fake.responde(fake.cobranca(), "GET", "/api/v1/boletos/impressao/lote/PRT-77",
                      fakes::Answer{200, {}, fake.pdf});
    }
}

TEST_F(PlugBoletoTest, AnInsertErrorIsShownAndTheRunGoesOn) {
    exec(
        "UPDATE KARVO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'PB1' WHERE SEQUENCIAL_TITULO_RECEBER = 17601");
    // An amount of 1E20 is too large for the column, so the insert for 17601 fails with the
    // database's precision error while 17603 keeps its real value.
    abre({}, {}, "CASE WHEN T.SEQUENCIAL_TITULO_RECEBER = 17601 THEN 1E20 ELSE T.VALOR END");
    expect().expect(ui::Prompt::Error, "ORA-01438");
    BaixaBoletosPlugBoleto(*titulos, "FINANCEIRO", {}, "TITULOS_RECEBER");
    script->verify();
    // The box does not stop the run: the failed title has no PDF, the following one does, and both
    // exchanges have their log row.
    EXPECT_EQ(boletos(17601), 0);
    EXPECT_EQ(boletos(17603), 1) << "the next title is stored";
    const std::vector<Log> l = logs();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].resultado, "Sucesso");
}

// ---------------------------------------------------------------- print and discard

TEST_F(PlugBoletoTest, ThePrintFileLiesInAPrivateFolderAndGoesToTheShell) {
    // With 17601 registered by hand there are two slips to print, which is needed to see them
    // joined in one request.
    exec(
        "UPDATE KARVO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'PB1' WHERE SEQUENCIAL_TITULO_RECEBER = 17601");
    abre();
    QTextEdit painel;
    const QString arquivo = ImprimeBoletosPlugBoleto(*titulos, "Print", {}, &painel);
    const QList<fakes::RecordedRequest> r = fake.requisicoes();
    // Printing handles the titles together, so three requests serve both slips, where storing them
    // takes three per title.
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].rawQuery, "IdIntegracao=PB1,PB-DEMO-17603");
    EXPECT_EQ(r[1].body, R"({"TipoImpressao":0,"Boletos":["PB1","PB-DEMO-17603"]})");
    EXPECT_EQ(QFileInfo(arquivo).fileName(), "VALDRANEPlugBoleto.pdf");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), fake.pdf);
    struct stat st {};
    // lstat looks at the entry itself and does not follow a link. The mask drops the file type
    // bits, leaving the permissions to compare: 0700 for the folder, 0600 for the file.
    ASSERT_EQ(::lstat(QFile::encodeName(QFileInfo(arquivo).path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "an owner-only folder";
    EXPECT_EQ(st.st_uid, ::getuid());
    ASSERT_EQ(::lstat(QFile::encodeName(arquivo).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The recorder notes the verb and the path, so this shows both that the file was printed and
    // that it is the one returned.
    EXPECT_EQ(shell, QStringList{"print " + arquivo});
    EXPECT_TRUE(painel.toPlainText().isEmpty());

    // "Open" opens it, any other action leaves it; a link planted at the name
    // of a folder of the caller's is replaced, not followed.
    karvo_test::TempFolder pasta;
    // Opening through a temporary object leaves an empty file behind. If the PDF were written
    // through the link, its size would no longer be 0.
    const QString alvo = pasta.file("alvo.txt");
    QFile(alvo).open(QIODevice::WriteOnly);
    QFile::link(alvo, pasta.file("VALDRANEPlugBoleto.pdf"));
    shell.clear();
    // With a folder given, the file goes there under the same fixed name, and its path is
    // returned.
    EXPECT_EQ(ImprimeBoletosPlugBoleto(*titulos, "Open", pasta.path(), nullptr), pasta.file("VALDRANEPlugBoleto.pdf"));
    EXPECT_EQ(shell, QStringList{"open " + pasta.file("VALDRANEPlugBoleto.pdf")});
    EXPECT_FALSE(QFileInfo(pasta.file("VALDRANEPlugBoleto.pdf")).isSymLink());
    EXPECT_EQ(QFileInfo(alvo).size(), 0);
    shell.clear();
    // "Salvar" is neither of the actions the shell handles, so the file is written and nothing is
    // launched.
    ImprimeBoletosPlugBoleto(*titulos, "Salvar", {}, nullptr);
    EXPECT_TRUE(shell.isEmpty());
    EXPECT_TRUE(logs().empty()) << "printing logs nothing";
}

TEST_F(PlugBoletoTest, NothingToPrintIsSaidInRedOrRaised) {
    // Both titles are asked about, but the service returns none of them, so there is no slip to
    // print even though 17603 has an id.
    fake.responde(fake.servico(), "GET", "/api/v1/boletos", fakes::PlugBoleto::json(R"({"_dados":[]})"));
    QTextEdit painel;
    EXPECT_EQ(ImprimeBoletosPlugBoleto(*titulos, "Print", {}, &painel), "");
    EXPECT_EQ(painel.toPlainText(), QString::fromUtf8("Não foi possível solicitar os Boletos"));
    // Without a pane to write to, the same text is raised, so the caller cannot miss it.
    EXPECT_TRUE(falhaCatch([&] {
                    ImprimeBoletosPlugBoleto(*titulos, "Print", {}, nullptr);
                }).contains(QString::fromUtf8("Não foi possível solicitar os Boletos")));
    // One query from each of the two calls; neither goes on to the print request.
    EXPECT_EQ(fake.servico().requests().size(), 2) << "no PDF is asked for";
    EXPECT_TRUE(shell.isEmpty());
}

TEST_F(PlugBoletoTest, AfterARefusedRegistrationNothingIsQueriedWithoutAnId) {
    // A single title without an id, so that after the refusal no registered slip is left in the
    // dataset.
    abre("AND T.SEQUENCIAL_TITULO_RECEBER = 17601");
    fake.responde(fake.servico(), "POST", "/api/v1/boletos/lote", fakes::PlugBoleto::json(R"({"_mensagem":"x"})", 400));
    // With a pane, the 400 is written there instead of shown in a box, so no prompt has to be
    // scripted.
    QTextEdit painel;
    IncluiBoletosPlugBoleto(*titulos, *obs, &painel);
    ASSERT_TRUE(id(17601).isNull());
    BaixaBoletosPlugBoleto(*titulos, "FINANCEIRO", {}, "TITULOS_RECEBER");
    // Clears the refusal's text, so that the later comparison sees the print message alone.
    painel.clear();
    EXPECT_EQ(ImprimeBoletosPlugBoleto(*titulos, "Print", {}, &painel), "");
    // Fetching and printing both stop before the service: an id is needed to ask about a slip, and
    // the title has none.
    EXPECT_EQ(fake.requisicoes().size(), 1) << "only the refused registration went out";
    EXPECT_EQ(painel.toPlainText(), QString::fromUtf8("Não foi possível solicitar os Boletos: nenhum título tem "
                                                      "boleto registrado no serviço."));
    EXPECT_TRUE(falhaCatch([&] { ImprimeBoletosPlugBoleto(*titulos, "Print", {}, nullptr); })
                    .startsWith(QString::fromUtf8("Não foi possível solicitar os Boletos")));
    EXPECT_EQ(fake.requisicoes().size(), 1);
    EXPECT_TRUE(shell.isEmpty());
}

TEST_F(PlugBoletoTest, ADiscardSendsTheIdAndFailsOnAGarbledReply) {
    // The id is passed by the caller and need not be in the dataset: no title has been given PB1
    // here.
    DescartaBoletoPlugBoleto(*titulos, "PB1");
    ASSERT_EQ(fake.servico().requests().size(), 1);
    EXPECT_EQ(fake.servico().last().path, "/api/v1/boletos/descarta/lote");
    EXPECT_EQ(fake.servico().last().body, R"(["PB1"])");
    // A discard gives back no value, so a reply that cannot be read has to surface as an
    // exception.
    fake.responde(fake.servico(), "POST", "/api/v1/boletos/descarta/lote", fakes::PlugBoleto::json("nope"));
    EXPECT_FALSE(falhaCatch([&] { DescartaBoletoPlugBoleto(*titulos, "PB1"); }).isEmpty());
}

// ---------------------------------------------------------------- all or nothing

TEST_F(PlugBoletoTest, RegistrationAndStorageAreWholeOrNothingPerTitle) {
    // A failing insert of the PDF is shown and the run goes on: the box it
    // shows is this body's failure.
    const hostdb::clock::Fixed relogio;
    // Collects the boxes shown during a run, so that they can be turned into a failure after the
    // routine returns.
    QStringList mostrados;
    ui::Script tolerante([&](const QString& m) { mostrados << m; });
    // 17601 has no id and suits the registration; 17603 already has one and suits the fetch.
    for (const bool registro : {true, false}) {
        SCOPED_TRACE(registro ? "register" : "fetch");
        // The harness repeats the body with faults put in and compares the two named tables, the
        // ones registration and storage write to.
        karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_RECEBER", "KARVO_FIN.TITULO_RECEBER_BOLETO"});
        // Each run must start alike: the fake's counter goes back to PB1, the collected boxes are
        // dropped and the dataset is read again.
        h.reset = [&] {
            fake.proximoId = 1;
            mostrados.clear();
            abre("AND T.SEQUENCIAL_TITULO_RECEBER = " + QString(registro ? "17601" : "17603"));
        };
        // A run that failed must have left nothing behind in those tables; a run that went through
        // is not held to this.
        h.check = [&](const karvo_test::FaultRun& r) {
            if (r.failed) {
                EXPECT_TRUE(r.none) << r.error.toStdString();
            }
        };
        h.run([&] {
            if (registro)
                IncluiBoletosPlugBoleto(*titulos, *obs, nullptr);
            else
                BaixaBoletosPlugBoleto(*titulos, "FINANCEIRO", {}, "TITULOS_RECEBER");
            // A failed insert is shown and swallowed by the routine, so without this throw the
            // harness would take the run for a success.
            if (!mostrados.isEmpty()) throw std::runtime_error(mostrados.join('\n').toStdString());
        });
        // Guards the test itself: with too few runs, the check above would hardly have met a
        // fault.
        EXPECT_GT(h.runs().size(), 2u);
    }
}

}  // namespace
