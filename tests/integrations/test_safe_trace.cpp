// The traceability export of the demo's waybill 14801 against a loopback
// service: the document traces each box to the quarters deboned into its
// production table; the documents are stored whole or not at all; the answer
// decides 'E' or 'P', and a failure queues one notice.

#include "integrations/safetrace/envia_safe_trace.h"
#include "integrations/safetrace/instalacao.h"
#include "integrations/safetrace/monta_dados_safe_trace.h"

#include "integrations/clientes/clientes_integracao.h"

#include "secrets/secret.h"
#include "integrations/conexao.h"
#include "tests/fakes/http_server.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <QSettings>
#include <QTcpServer>

namespace {

using namespace integracao::safetrace;

// Fixture for the export tests. It leaves company 1 switched on, with its address pointing at the
// loopback service, so a test that changes nothing sends waybill 14801 successfully. Tests then
// break one thing at a time, by changing a table or routing another answer, and read the outcome
// back through situacao() and avisos().
class SafeTrace : public karvo_test::DemoTest {
protected:
    // The base SetUp must run first, because the lines below need its session and its settings
    // file. The service is a member and so already exists here, which lets its base URL go into
    // the parameters.
    void SetUp() override {
        DemoTest::SetUp();
        QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        s.setValue(integracao::kTimeoutSetting, 500);
        // The password is encrypted with the key held in the session's own settings file, since
        // the export has to decrypt it with that same key. The blanks around it are deliberate:
        // the Authorization check expects them to be gone.
        const QByteArray key = QByteArray::fromBase64(s.value(edoc::kSecretKeySetting).toByteArray());
        exec("UPDATE KARVO_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1, URL_SAFE_TRACE = :U, SENHA_SAFE_TRACE = :S "
             "WHERE CODIGO_EMPRESA = 1",
             {{"U", servico.baseUrl().toString() + "/safetrace/envio"}, {"S", edoc::encryptSecret(key, " st-53nha ")}});
        // The default answer is a plain success. Routing the same method and path again replaces
        // it, which is how later tests obtain a failure.
        servico.route("POST", "/safetrace/envio", fakes::Answer{200, {}, "OK - recebido"});
        exec("UPDATE KARVO_FIS.EMPRESA SET SIF = '1480' WHERE CODIGO_EMPRESA = 1");
    }
    void envia() { EnviaRastreabilidadeSafeTrace(*session, true, 14801, 1); }
    // Returns the message of the exception that the send must raise. If nothing is thrown it
    // records a failure and returns an empty string, so the caller's own comparison fails too.
    // ADD_FAILURE is used because the fatal assertions of GoogleTest need a function returning
    // void.
    QString falhaDoEnvio() {
        try {
            envia();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        ADD_FAILURE() << "the send did not fail";
        return {};
    }
    QString situacao() {
        return scalar("SELECT SITUACAO FROM KARVO_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 14801").toString();
    }
    int avisos() { return conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO WHERE TABELA = 'KARVO_VEN.SAFETRACE'"); }
    // Builds the first order's document straight from the tables, without sending or storing
    // anything. The data is read again on each call, so a test can change a row and call it once
    // more.
    QString documento() { return GeraXMLSafeTrace(MontaDadosSafeTrace(*session, 14801).pedidos.at(0)); }

    fakes::HttpServer servico;
};

TEST_F(SafeTrace, TheDocumentTracesEachBoxToTheQuartersOfItsProductionTable) {
    const romaneio r = MontaDadosSafeTrace(*session, 14801);
    ASSERT_EQ(r.pedidos.size(), 1u);
    const pedido& p = r.pedidos[0];
    EXPECT_EQ(p.numeroPedido, "71480");
    EXPECT_EQ(p.sifFrigorifico, "1480");
    EXPECT_EQ(p.emailRetorno, "qualidade@valeverde.example");
    EXPECT_EQ(p.siglaWebService, "SAFETRACE");
    ASSERT_EQ(p.caixas.size(), 4u);
    const caixa& c = p.caixas[0];
    EXPECT_EQ(c.codigoProduto, 7891480000022) << "the company's EAN-13 before the bar code";
    // The name is cut by plain length: "Picanha bovina" and its blank take 15 characters,
    // "resfriada" 9 more, and the 25th is the blank that follows. It stays, so nothing may trim
    // the name after the cut.
    EXPECT_EQ(c.nomeProduto, "Picanha bovina resfriada ") << "cut at 25 characters";
    EXPECT_EQ(c.pesoLiquidoProduto, "20.600");
    EXPECT_EQ(c.idCaixa, "00148010001");
    EXPECT_TRUE(c.dataDesossa.endsWith(" 09:30:00 UTC")) << c.dataDesossa.toStdString();
    EXPECT_TRUE(c.loteDesossa.inter.endsWith(" UTC"));
    EXPECT_EQ(c.numeroNota, "14801");
    EXPECT_EQ(c.palete, "1480");
    // A tax number is held as an integer of its digits, so 61.585.865/0001-51 becomes
    // 61585865000151. Leading zeros are lost in this form.
    EXPECT_EQ(c.cnpjDestino, 61585865000151);
    // Four boxes lead back to two quarters. Several boxes can share a production table, so the
    // quarters have to be collected without repeats across the boxes.
    ASSERT_EQ(p.entradas.size(), 2u) << "both quarters, each once";
    const entrada& banda1 = p.entradas[0];
    EXPECT_EQ(banda1.numeroPedido, "14801");
    EXPECT_EQ(banda1.idBanda, "1");
    EXPECT_EQ(banda1.pesoCarcacaQuente, "134.000");
    EXPECT_EQ(p.entradas[1].pesoCarcacaQuente, "135.500") << "the second band weighs PESO2";
    EXPECT_EQ(banda1.qtdeDentes, 4);
    EXPECT_EQ(banda1.nomeQuarto, "Traseiro Nobre");
    EXPECT_EQ(banda1.loteDesossa, "14811");
    EXPECT_TRUE(banda1.dataDesossa.endsWith(" 08:11:00 UTC"));

    const QString doc = GeraXMLSafeTrace(p);
    EXPECT_TRUE(doc.startsWith("<?xml version=\"1.0\"")) << doc.left(60).toStdString();
    // A single order is written with <pedido> as its root, directly after the declaration. The
    // whole waybill, checked further down, wraps its orders in <pedidos>.
    EXPECT_TRUE(doc.contains("?><pedido><tipoProteina"));
    EXPECT_TRUE(doc.contains("<caixa><codigoArquivo>2</codigoArquivo><numeroPedido>71480</numeroPedido>"
                             "<codigoProduto>7891480000022</codigoProduto>"));
    EXPECT_TRUE(doc.contains("<loteDesossa><inter>"));
    EXPECT_FALSE(doc.contains("Envelope"));
    const QString todo = GeraXMLSafeTrace(r);
    EXPECT_TRUE(todo.contains("?><pedidos><pedido>")) << todo.left(80).toStdString();
    // Both endings pass, so a final line break from the XML writer does not matter here.
    EXPECT_TRUE(todo.endsWith("</pedidos>\n") || todo.endsWith("</pedidos>"));
}

TEST_F(SafeTrace, WeightsAndTaxNumbersAsTheDocumentWritesThem) {
    // Weights take three decimals, a dot before them and commas between thousands, whatever the
    // regional format. Rounding comes before grouping: 999.9996 rounds up to 1000.000 and so still
    // gains its comma, giving "1,000.000".
    const struct {
        double peso;
        const char* texto;
    } pesos[] = {{1234.5, "1,234.500"}, {0, "0.000"}, {20.6, "20.600"}, {1234567.8915, "1,234,567.892"}, {999.9996, "1,000.000"}};
    for (const auto& c : pesos) EXPECT_EQ(pesoSafeTrace(c.peso), c.texto) << c.peso;

    exec("UPDATE KARVO_VEN.ITEM_PEDIDO_LOTE SET PESO = 1234.5 WHERE ID_ITEM_PEDIDO_LOTE = 14801");
    // The rural property is reached from slaughter lot 28 through its cattle purchase order. Its
    // number is stored with punctuation, so it has to be reduced to digits before it can be
    // recognised as zero.
    exec("UPDATE KARVO_PEC.PROPRIEDADE_RURAL SET CNPJ_PROPRIEDADE = '00.000.000/0000-00' WHERE ID_PROPRIEDADE_RURAL = "
         "(SELECT O.ID_PROPRIEDADE_RURAL FROM KARVO_PEC.ORDEM_COMPRA_GADO O JOIN KARVO_PEC.LOTE_ABATE L "
         "ON L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO WHERE L.ID_LOTE_ABATE = 28)");
    const QString doc = documento();
    EXPECT_TRUE(doc.contains("<pesoLiquidoProduto>1,234.500</pesoLiquidoProduto>"));
    EXPECT_TRUE(doc.contains("<cnpjPropriedade/>")) << "a zero tax number is an empty element";

    // A product with neither EAN nor bar code cannot be written.
    exec("DELETE FROM KARVO_VEN.PRODUTO_EAN WHERE SEQUENCIAL_PRODUTO = 14801");
    // The EAN row is already gone, so clearing the bar code removes the last source for the
    // product code. Building the document must then throw instead of writing a box without a code.
    exec("UPDATE KARVO_VEN.PRODUTO SET CODIGO_BARRA = NULL WHERE SEQUENCIAL_PRODUTO = 14801");
    EXPECT_THROW(documento(), std::exception);
    // Without boxes the lists are empty.
    exec("DELETE FROM KARVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 14801");
    // An order without boxes is still written, with both lists present but empty. Either XML
    // spelling of an empty element is accepted.
    EXPECT_TRUE(documento().contains("<entradas></entradas><caixas></caixas>") ||
                documento().contains("<entradas/><caixas/>"))
        << documento().toStdString();
}

TEST_F(SafeTrace, SmallerCutsAndADeboningOnlyPlant) {
    // The second quarter went first into an intermediate product whose table
    // fed the order's: it is listed under that table, with the order's owner.
    exec("INSERT INTO KARVO_PCP.TABELA_PCP (ID_TABELA_PCP, ID_FAMILIA) VALUES (14802, 14801)");
    exec("INSERT INTO KARVO_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP) VALUES (14802, 14802)");
    // This link makes table 14802 the origin of the order's table 14801. The search for quarters
    // has to follow it backwards, or the weighing moved to production order 14802 below would drop
    // out of the document.
    exec("UPDATE KARVO_PCP.TABELA_PCP SET ID_TABELA_PCP_ORIGEM = 14802 WHERE ID_TABELA_PCP = 14801");
    exec("UPDATE KARVO_PEC.PESAGEM_DESOSSA SET ID_ORDEM_PRODUCAO = 14802 WHERE ID_PESAGEM_DESOSSA = 14812");
    const pedido p = MontaDadosSafeTrace(*session, 14801).pedidos.at(0);
    ASSERT_EQ(p.entradas.size(), 2u);
    EXPECT_EQ(p.entradas[0].numeroPedido, "14801");
    // The quarter carries the number of the table it was deboned into, 14802, not the number of
    // the order's own table.
    EXPECT_EQ(p.entradas[1].numeroPedido, "14802");
    EXPECT_EQ(p.entradas[1].loteDesossa, "14812");

    // Without slaughter records the raw material's date and SIF come from
    // the batch, else its production order or its received item.
    exec("INSERT INTO KARVO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, DATA_ABATE, SIF) "
         "VALUES (1, TO_DATE('02/12/2026', 'DD/MM/YYYY'), '777')");
    // DECODE gives received item 1 to batch 14802 and null to batch 14801. With both batch dates
    // cleared, 14801 has to fall back to its production order and 14802 to the received item, so
    // one run covers both fallbacks.
    exec("UPDATE KARVO_PCP.LOTE_ENTRADA SET DATA_ABATE = NULL, ID_ITEM_RECEPCAO_PRODUTO = DECODE(ID_LOTE_ENTRADA, "
         "14802, 1, NULL) WHERE ID_LOTE_ENTRADA IN (14801, 14802)");
    exec("UPDATE KARVO_PCP.ORDEM_PRODUCAO SET DATA_ABATE = TO_DATE('01/12/2026', 'DD/MM/YYYY') WHERE "
         "ID_ORDEM_PRODUCAO = 14801");
    // Removing the slaughter records is what brings the fallbacks into play. It also empties the
    // list of quarters, as the last check of this test shows.
    exec("DELETE FROM KARVO_PEC.REGISTRO_ABATE");
    const pedido d = MontaDadosSafeTrace(*session, 14801).pedidos.at(0);
    // The date of 1 December was set on the production order, and it is written without a time of
    // day, just the day and "UTC".
    EXPECT_EQ(d.caixas[0].loteDesossa.inter, "2026-12-01 UTC");
    EXPECT_EQ(d.caixas[0].sifFrigorifico, "1480");
    // Both values come from the received item: its date of 2 December and its SIF 777.
    EXPECT_EQ(d.caixas[1].loteDesossa.inter, "2026-12-02 UTC");
    EXPECT_EQ(d.caixas[1].sifFrigorifico, "777");
    EXPECT_TRUE(d.entradas.empty()) << "no slaughter record, no quarter";
}

TEST_F(SafeTrace, TheSentWaybillIsMarkedAndTheServiceGetsTheStoredDocument) {
    envia();
    EXPECT_EQ(situacao(), "E");
    EXPECT_FALSE(scalar("SELECT DATA_ENVIO FROM KARVO_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 14801").isNull());
    ASSERT_EQ(servico.requests().size(), 1u);
    const fakes::RecordedRequest& r = servico.last();
    EXPECT_EQ(r.header("Authorization"), "Basic " + QByteArray("valeverde:st-53nha").toBase64())
        << "user and password trimmed";
    // The service gets the text stored for the order, not a document built a second time, so the
    // table shows exactly what was sent. The waybill's own row holds the <pedidos> form instead.
    EXPECT_EQ(QString::fromUtf8(r.body),
              scalar("SELECT XML_REMESSA FROM KARVO_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = 14801").toString());
    EXPECT_TRUE(scalar("SELECT XML_REMESSA FROM KARVO_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 14801")
                    .toString()
                    .contains("<pedidos>"));
    EXPECT_EQ(avisos(), 0);

    // Sending again rewrites the same rows.
    envia();
    // Both counts stay at one after the second send, so a waybill can be sent again without
    // leaving duplicates.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.SAFETRACE_PEDIDO"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.SAFETRACE"), 1);
}

TEST_F(SafeTrace, TheConsolesTraceabilityClientIsTheExport) {
    // Registers the export as the traceability client that the consoles look up, so this test goes
    // through the interface and not through the free function.
    integracao::safetrace::instala();
    integracao::ClienteRastreabilidade* cliente = integracao::clienteRastreabilidade();
    ASSERT_NE(cliente, nullptr);
    cliente->EnviaRastreabilidadeSafeTrace(*session, true, 14801, 1);
    EXPECT_EQ(situacao(), "E");
    EXPECT_EQ(servico.requests().size(), 1);
    // The status is still 200, and the text alone makes this a failure. The word counts in
    // capitals here and in small letters in the next test.
    servico.route("POST", "/safetrace/envio", fakes::Answer{200, {}, "FALHA: caixa sem lote"});
    EXPECT_THROW(cliente->EnviaRastreabilidadeSafeTrace(*session, true, 14801, 1), std::exception);
    // A failed repeat takes the waybill from 'E' back to 'P', so the state follows the latest
    // send.
    EXPECT_EQ(situacao(), "P");
    // The registration outlives the fixture, so it is cleared here to keep it from reaching later
    // tests.
    integracao::registraClienteRastreabilidade(nullptr);
}

TEST_F(SafeTrace, AFailedAnswerMarksTheWaybillPendingAndQueuesOneNotice) {
    servico.route("POST", "/safetrace/envio", fakes::Answer{200, {}, "envio com falha"});
    // The error names the order's number, 71480, while the notice below names the waybill, 14801.
    EXPECT_EQ(falhaDoEnvio(), "Falha no envio do XML. Erro: envio com falha Pedido: 71480");
    EXPECT_EQ(situacao(), "P");
    ASSERT_EQ(avisos(), 1);
    auto q = session->prepare(
        "SELECT MENSAGEM, ASSUNTO, DESTINATARIO, ENVIADO, CHAVE, TIPO FROM KARVO.NOTIFICACAO "
        "WHERE TABELA = 'KARVO_VEN.SAFETRACE'");
    q->execute();
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toString(),
              "O romaneio 14801 não foi aceito pela Safe Trace. Resposta: envio com falha");
    EXPECT_EQ(q->value(2).toString(), "qualidade@valeverde.example");
    EXPECT_EQ(q->value(3).toInt(), 0);
    // The notice's key is the id of the SAFETRACE row, so that row must exist before the notice is
    // queued.
    EXPECT_EQ(q->value(4), scalar("SELECT ID_SAFETRACE FROM KARVO_VEN.SAFETRACE"));
    EXPECT_EQ(q->value(5).toString(), "E");

    // A template without message uses the built-in text.
    exec("DELETE FROM KARVO.NOTIFICACAO");
    exec("UPDATE KARVO.AUTO_TEXTO SET MENSAGEM = NULL, ASSUNTO = NULL WHERE ID_AUTO_TEXTO = 1480");
    falhaDoEnvio();
    // The answer follows the built-in text with no blank between them. The expected string keeps
    // the wording exactly as the program writes it.
    EXPECT_EQ(scalar("SELECT MENSAGEM || '|' || ASSUNTO FROM KARVO.NOTIFICACAO").toString(),
              "Falha ao enviar o XML de Integração Safe Trace para o romanenio 14801.envio com falha|"
              "Falha envio/estrutura Integração Safe Trace");
}

TEST_F(SafeTrace, AWaybillThatCannotBeBuiltIsPendingWithItsNotice) {
    exec("UPDATE KARVO_VEN.PRODUTO SET CODIGO_BARRA = NULL WHERE SEQUENCIAL_PRODUTO = 14801");
    exec("DELETE FROM KARVO_VEN.PRODUTO_EAN WHERE SEQUENCIAL_PRODUTO = 14801");
    const QString m = falhaDoEnvio();
    // The inner message about building the data is wrapped in the same prefix as a failed send, so
    // callers see one form of error for both.
    EXPECT_TRUE(m.startsWith("Falha no envio do XML. Erro: Erro na geração dos dados de Integração Safe Trace: "))
        << m.toStdString();
    // The failure comes before any request, yet the waybill is still recorded as pending and a
    // notice is queued.
    EXPECT_TRUE(servico.requests().isEmpty());
    EXPECT_EQ(situacao(), "P") << "the first failure records the waybill";
    ASSERT_EQ(avisos(), 1);
    EXPECT_EQ(scalar("SELECT CHAVE FROM KARVO.NOTIFICACAO").toLongLong(),
              scalar("SELECT ID_SAFETRACE FROM KARVO_VEN.SAFETRACE").toLongLong());
}

TEST_F(SafeTrace, AServiceThatDoesNotAnswerFailsTheWaybill) {
    // Listening and closing again yields a local port that was free a moment ago, so a connection
    // to it is refused.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const QString porta = QString::number(fechado.serverPort());
    fechado.close();
    const struct {
        const char* caso;
        fakes::Answer answer;
        QString url;
    } casos[] = {
        {"refused", {}, "http://127.0.0.1:" + porta + "/safetrace/envio"},
        {"slow", {200, {}, "OK", 3000}, {}},
        {"error status", {500, {}, "erro interno"}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Old notices are removed before each case, so the count of one below belongs to this case
        // alone.
        exec("DELETE FROM KARVO.NOTIFICACAO");
        if (!c.url.isEmpty()) exec("UPDATE KARVO_VEN.PARAMETROS SET URL_SAFE_TRACE = :U", {{"U", c.url}});
        servico.route("POST", "/safetrace/envio", c.answer);
        const QString m = falhaDoEnvio();
        EXPECT_TRUE(m.startsWith("Falha no envio do XML. Erro: Falha na comunicação com o WebService Safe Trace"))
            << m.toStdString();
        // The message reaches users and the notice table, so the password must not appear in it.
        EXPECT_FALSE(m.contains("st-53nha"));
        EXPECT_EQ(situacao(), "P");
        EXPECT_EQ(avisos(), 1);
    }
    // An empty answer holds no failure.
    exec("UPDATE KARVO_VEN.PARAMETROS SET URL_SAFE_TRACE = :U",
         {{"U", servico.baseUrl().toString() + "/safetrace/envio"}});
    servico.route("POST", "/safetrace/envio", fakes::Answer{200, {}, ""});
    envia();
    // The loop left the waybill at 'P', so 'E' also shows that a later success clears a pending
    // state.
    EXPECT_EQ(situacao(), "E");
}

TEST_F(SafeTrace, WhatIsNotSetUpOrNotTakingPartSendsNothing) {
    const struct {
        const char* coluna;
        const char* mensagem;
    } faltas[] = {
        {"URL_SAFE_TRACE", "URL do webservice não está parametrizado!"},
        {"USUARIO_SAFE_TRACE", "O Usuário do webservice não está parametrizado!"},
        {"SENHA_SAFE_TRACE", "A Senha do webservice não está parametrizado!"},
        {"DESTINATARIO_SAFE_TRACE",
         "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"},
    };
    for (const auto& f : faltas) {
        SCOPED_TRACE(f.coluna);
        // The old value is kept and put back after the check, so exactly one parameter is missing
        // in each pass. The password goes back in its encrypted form, just as it was read.
        const QVariant antes = scalar(QString("SELECT %1 FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1").arg(f.coluna));
        exec(QString("UPDATE KARVO_VEN.PARAMETROS SET %1 = NULL WHERE CODIGO_EMPRESA = 1").arg(f.coluna));
        // These messages come without the "Falha no envio do XML" prefix: a missing parameter
        // stops the export before it records the waybill or queues a notice.
        EXPECT_EQ(falhaDoEnvio(), QString::fromUtf8(f.mensagem));
        exec(QString("UPDATE KARVO_VEN.PARAMETROS SET %1 = :V WHERE CODIGO_EMPRESA = 1").arg(f.coluna), {{"V", antes}});
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.SAFETRACE"), 0) << "nothing recorded";
    EXPECT_EQ(avisos(), 0);

    exec("UPDATE KARVO_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 0 WHERE CODIGO_EMPRESA = 1");
    // With the integration switched off the call returns quietly. It does not throw, unlike the
    // missing parameters above.
    envia();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.SAFETRACE"), 0);
    EXPECT_TRUE(servico.requests().isEmpty());

    // A client that only shares its head office with a taking-part one gets
    // its documents, but nothing is sent for it.
    exec("UPDATE KARVO_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1 WHERE CODIGO_EMPRESA = 1");
    // The order's client is inactive itself, but its head office number equals the tax number of
    // client 14802, which is active. That match is enough to have the documents built and stored.
    exec("UPDATE KARVO_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 0, CGC_MATRIZ = '61.585.865/0001-51' "
         "WHERE CODIGO_CLIENTE = 14801");
    exec("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, CGC, ATIVO_SAFE_TRACE) VALUES (14802, '61.585.865/0001-51', 1)");
    envia();
    EXPECT_TRUE(servico.requests().isEmpty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = 14801"), 1);
    // The waybill counts as done although no request was made, so 'E' alone does not prove that
    // the service received something.
    EXPECT_EQ(situacao(), "E");
}

TEST_F(SafeTrace, TheDocumentsAreStoredWholeOrNotAtAll) {
    // The data is built before the harness starts, so the operation under test is the storing
    // alone.
    const romaneio r = MontaDadosSafeTrace(*session, 14801);
    karvo_test::FaultHarness h(*session, {"KARVO_VEN.SAFETRACE", "KARVO_VEN.SAFETRACE_PEDIDO"});
    h.check = [](const karvo_test::FaultRun& run) {
        // A failed run must leave nothing behind and a successful one must leave everything.
        // Storing just the waybill's row or just the order's row would break this, so both writes
        // belong to one transaction.
        EXPECT_TRUE(run.failed ? run.none : run.whole) << run.n;
        if (run.failed) {
            EXPECT_TRUE(run.error.startsWith("Erro na gravação do XML de Integração Safe Trace "));
        }
    };
    EXPECT_GT(h.run([&] { GravaXMLSafeTrace(*session, 14801, r); }), 0);
}

}  // namespace
