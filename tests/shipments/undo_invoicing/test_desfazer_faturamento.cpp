// Undoing the invoicing of demo shipment 16410's typed notes (company 2):
// each row whole or not at all under the fault harness, the retained ICMS-ST
// given back only for a row that is no re-delivery, a failing later row
// leaving the earlier one undone, and the reclassification webhook's failures
// rolling their row back.
#include "shipments/undo_invoicing/desfazer_faturamento.h"

#include "tests/fakes/http_server.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using edoc::desfazer::LinhaDesfazer;

// Calls desfazerFaturamentoLinha on single rows and then counts what is left in the database. In
// the demo rows order and note share one number, so notas(164101), which filters by order, and
// controles(164101), which filters by note, look at the same billing. The last member of a row
// marks a re-delivery, whose control rows must survive. disponiveis reads the entry row the units
// were taken from: 30 while they are taken, 40 once the first row has given its 10 back.
class DesfazerFaturamento : public karvo_test::DemoTest {
protected:
    const LinhaDesfazer primeira{16410, 164101, 164101, false};
    const LinhaDesfazer reentrega{16410, 164102, 164102, true};
    const LinhaDesfazer terceira{16410, 164103, 164103, false};
    int notas(int pedido) {
        return conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :p", {{"p", pedido}});
    }
    double disponiveis() {
        return scalar("SELECT UNIDADES_DISPONIVEIS FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO = "
                      "164100")
            .toDouble();
    }
    int controles(int nota) {
        return conta("SELECT COUNT(*) FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :n",
                     {{"n", nota}});
    }
    // Called twice in one test to change the address, so the resource row is inserted only when it
    // is not there yet. A second insert would repeat its fixed id 16410.
    void webhook(const QString& url) {
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :u WHERE NOME = 'ValdraneWebhooks'", {{"u", url}});
        if (conta("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 16410") == 0)
            exec("INSERT INTO KARVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
             "STORED_PROCEDURE) SELECT 16410, ID_INTEGRACAO_API, 'Reclassificacao', 'webhooks/reclassificacao' "
             "FROM KARVO_MAT.INTEGRACAO_API WHERE NOME = 'ValdraneWebhooks'");
    }
};

TEST_F(DesfazerFaturamento, ARowIsUndoneWholeOrNotAtAll) {
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA", "KARVO_VEN.CONTROLE_ICMSST_RETIDO", "KARVO_VEN.PEDIDO"});
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_FALSE(session->inTransaction());
        // A failed run is checked here just for a closed transaction; the counts below describe a
        // completed undo.
        if (r.failed) return;
        EXPECT_EQ(notas(164101), 0);
        EXPECT_EQ(disponiveis(), 40) << "the 10 units back on the entry row";
        EXPECT_EQ(controles(164101), 0);
        EXPECT_EQ(controles(164102), 1) << "another note's units stay taken";
    };
    // The result must be above 0, so the test cannot pass on a harness run that returns nothing.
    EXPECT_GT(h.run([&] { edoc::desfazer::desfazerFaturamentoLinha(*session, primeira); }), 0);
}

// The re-delivery goes first: its note disappears, but its control row stays and the entry row
// remains at 30.
TEST_F(DesfazerFaturamento, AReDeliveryKeepsItsControlRowsAndALaterFailureKeepsEarlierRows) {
    edoc::desfazer::desfazerFaturamentoLinha(*session, reentrega);
    EXPECT_EQ(notas(164102), 0);
    EXPECT_EQ(controles(164102), 1);
    EXPECT_EQ(disponiveis(), 30);

    // The third order has a title with money received: the package refuses it.
    exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR, "
         "VALOR_RECEBIDO, NUMERO_TITULO) VALUES (164199, 2, 5006, 2100, 100, '16403/1')");
    // Linking the title, with 100 of its 2100 already received, to order and note 164103 is what
    // makes the third undo fail.
    exec("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
         "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (164199, 164199, 164103, 164103)");
    // The loop opens no transaction of its own. The first call commits before the second throws,
    // so the entry row stays at 40 while note 164103 is kept.
    EXPECT_THROW(
        {
            for (const LinhaDesfazer& l : {primeira, terceira}) edoc::desfazer::desfazerFaturamentoLinha(*session, l);
        },
        hostdb::Error);
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ(notas(164101), 0) << "the first row stays undone";
    EXPECT_EQ(disponiveis(), 40);
    EXPECT_EQ(notas(164103), 1) << "the failing row as it was";
}

// A webhook that fails or answers garbage rolls its row back with the webhook's
// prefix; one that answers OK gets the shipment's "D" and the row commits.
TEST_F(DesfazerFaturamento, AWebhookFailureRollsTheRowBack) {
    fakes::HttpServer server;
    webhook(server.baseUrl().toString());
    const struct {
        int status;
        const char* corpo;
    } respostas[] = {{500, "erro"}, {200, "<html>"}, {200, R"({"status":"ERRO","message":"negado"})"}};
    // One row serves all three replies because a failed undo leaves it in place. They cover an
    // HTTP error, a 200 that is not JSON, and valid JSON whose status is ERRO.
    for (const auto& r : respostas) {
        server.route("POST", "/webhooks/reclassificacao", {r.status, {}, r.corpo});
        // Caught by hand instead of with EXPECT_THROW so that the message can be checked;
        // ADD_FAILURE reports a call that did not throw.
        try {
            edoc::desfazer::desfazerFaturamentoLinha(*session, primeira);
            ADD_FAILURE() << r.corpo;
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8("Erro ao comunicar com o WebHooks \r")))
                << e.what();
        }
        EXPECT_FALSE(session->inTransaction());
        EXPECT_EQ(notas(164101), 1);
        EXPECT_EQ(disponiveis(), 30);
        EXPECT_EQ(controles(164101), 1);
    }
    // One request per reply, so a failed post is not repeated.
    EXPECT_EQ(server.requests().size(), 3);
    // A refused port.
    exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = 'http://127.0.0.1:9' WHERE NOME = 'ValdraneWebhooks'");
    EXPECT_THROW(edoc::desfazer::desfazerFaturamentoLinha(*session, primeira), std::runtime_error);
    EXPECT_EQ(notas(164101), 1);
    // Points back to the fake server. The attempt on the refused port never reached it, so the
    // next request is the fourth.
    webhook(server.baseUrl().toString());

    server.route("POST", "/webhooks/reclassificacao", {200, {}, R"({"status":"OK","message":"ok"})"});
    edoc::desfazer::desfazerFaturamentoLinha(*session, primeira);
    ASSERT_EQ(server.requests().size(), 4);
    const QJsonObject doc = QJsonDocument::fromJson(server.last().body).object();
    EXPECT_EQ(doc.value("operacao").toString(), "delete");
    // The id sent is the shipment's, 16410, not the note's 164101. Going through QVariant accepts
    // it as a JSON number or as a string.
    EXPECT_EQ(doc.value("id_integracao").toVariant().toString(), "16410");
    EXPECT_EQ(notas(164101), 0);
}

}  // namespace
