// Undoing a shipment's billing on the demo: the selection check, the
// reclassification webhook against a loopback server (accepting, refusing,
// garbled, silent), each note whole or untouched under the fault harness.
#include "shipments/undo_invoicing/desfazer_faturamento_nativo.h"

#include "tests/fakes/http_server.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

namespace {

using namespace edoc::romaneio;

// Runs desfazerFaturamento on lists of ticked notes of shipment 16803, with a loopback server in
// the webhook's place. Tests that need the webhook call webhook() to register it, then set the
// reply, and afterwards compare the billed notes and the control rows with their starting count of
// 2. Notes are undone one after another, each in its own transaction, so a failure keeps the notes
// before it undone. SelectionCheck stands apart and tests the check on the ticked rows alone.
class Desfazer : public karvo_test::DemoTest {
protected:
    void webhook() {
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :u WHERE NOME = 'ValdraneWebhooks'",
             {{"u", server.baseUrl().toString()}});
        // The insert uses a fixed id, so this is called once per test. A test that leaves it out
        // has no such resource and must send no post.
        exec("INSERT INTO KARVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
             "STORED_PROCEDURE) SELECT 16801, ID_INTEGRACAO_API, 'Reclassificacao', 'webhooks/reclassificacao' "
             "FROM KARVO_MAT.INTEGRACAO_API WHERE NOME = 'ValdraneWebhooks'");
    }
    void responde(int status, const char* corpo) {
        server.route("POST", "/webhooks/reclassificacao", {status, {}, corpo});
    }
    // Both rows are ticked and are not re-deliveries. The members are the tick, shipment, order,
    // note and the re-delivery text.
    std::vector<NotaRomaneio> notas() {
        return {{true, 16803, 16850, 168050, QString::fromUtf8("Não")},
                {true, 16803, 16851, 168051, QString::fromUtf8("Não")}};
    }
    // Counts by shipment, so a note moved to 16803 joins the count, whereas controles looks at the
    // first note alone.
    int faturadas() { return conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 16803"); }
    int controles() {
        return conta("SELECT COUNT(*) FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = 168050");
    }
    fakes::HttpServer server;
};

TEST_F(Desfazer, SelectionCheck) {
    const QString tipica = QString::fromUtf8("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!");
    // Gives note 168040 a billed order, which is why its case below passes although its situation
    // is "A".
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = 16801 WHERE SEQUENCIAL_NOTA_SAIDA = 168040");
    struct Caso {
        const char* nome;
        // One authorised note is enough to refuse the whole selection, even beside a note that is
        // still in typing.
        std::vector<DocumentoFaturado> docs;
        AbaFaturamento aba;
        QString aviso;
    } casos[] = {
        {"nothing ticked", {}, AbaFaturamento::NFe, QString::fromUtf8("Selecione uma nota para prosseguir!")},
        {"nothing on the CT-e tab", {}, AbaFaturamento::CTe, QString::fromUtf8("Selecione um CTe para prosseguir!")},
        {"nothing on the MDF-e tab", {}, AbaFaturamento::MDFe, QString::fromUtf8("Selecione um MDFe para processeguir!")},
        {"in typing", {{168050, 0, QString::fromUtf8("Não"), "D"}}, AbaFaturamento::NFe, {}},
        {"authorised", {{168050, 0, QString::fromUtf8("Não"), "D"}, {168001, 0, QString::fromUtf8("Não"), "A"}},
         AbaFaturamento::NFe, tipica},
        {"a re-delivery in any situation", {{168001, 0, "Sim", "A"}}, AbaFaturamento::NFe, {}},
        {"billed from another order", {{168040, 0, QString::fromUtf8("Não"), "A"}}, AbaFaturamento::NFe, {}},
        {"a third party's CT-e", {{1, 1, QString::fromUtf8("Não"), "A"}}, AbaFaturamento::CTe, {}},
        {"an authorised CT-e", {{1, 0, QString::fromUtf8("Não"), "A"}}, AbaFaturamento::CTe,
         QString::fromUtf8("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!")},
    };
    // An empty text means the selection is accepted. The cases written with {} rely on Qt treating
    // a null and an empty QString as equal.
    for (const Caso& c : casos) EXPECT_EQ(verificaSelecaoFaturamento(*session, c.docs, c.aba), c.aviso) << c.nome;
}

TEST_F(Desfazer, WebhookRefusingUndoesNothing) {
    webhook();
    struct Caso {
        const char* nome;
        fakes::Answer resposta;
        bool semServidor;
    } casos[] = {
        {"refused by the service", {200, {}, R"({"status":"ERRO","message":"sem saldo"})"}, false},
        {"a server error", {500, {}, "falhou"}, false},
        {"garbled", {200, {}, "<html>"}, false},
        {"cut short", {200, {}, R"({"status":"OK","message":"ok"})", 0, 5}, false},
        {"nobody listening", {}, true},
    };
    // All cases undo the same two notes, which works because a failure leaves both in place. The
    // case without a server has to stay last, since the address it sets is not put back.
    for (const Caso& c : casos) {
        std::unique_ptr<fakes::HttpServer> parado;
        if (c.semServidor) {
            // A second server is started just to obtain a port. Its number is read before the
            // server is destroyed, so the post then finds nobody listening there.
            parado = std::make_unique<fakes::HttpServer>();
            exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :u WHERE NOME = 'ValdraneWebhooks'",
                 {{"u", QStringLiteral("http://127.0.0.1:%1").arg(parado->port())}});
            parado.reset();
        } else {
            server.route("POST", "/webhooks/reclassificacao", c.resposta);
        }
        try {
            desfazerFaturamento(*session, notas());
            ADD_FAILURE() << c.nome << ": no error";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Erro ao comunicar com o WebHooks \r")) << c.nome << e.what();
        }
        EXPECT_FALSE(session->inTransaction()) << c.nome;
        EXPECT_EQ(faturadas(), 2) << c.nome;
        // Both control rows belong to the first note, the one whose post was refused.
        EXPECT_EQ(controles(), 2) << c.nome;
    }
    // The log rows of the refused posts were written once the note was rolled back.
    EXPECT_GE(conta("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_LOG L JOIN KARVO_MAT.INTEGRACAO_RECURSO R "
                    "ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO WHERE R.NOME_RECURSO = 'Reclassificacao'"),
              3);
}

TEST_F(Desfazer, AcceptedUndoTakesTheNotesOutOfBilling) {
    webhook();
    responde(200, R"({"status":"OK","message":"ok"})");
    desfazerFaturamento(*session, notas());
    EXPECT_EQ(faturadas(), 0);
    EXPECT_EQ(controles(), 0);
    // The undone order goes back to situation "A".
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 16850").toString(), "A");
    ASSERT_EQ(server.requests().size(), 2) << "one post per ticked note";
    EXPECT_TRUE(server.last().body.contains("\"operacao\":\"delete\""));
    // The log of the post waited for the note's commit on the side connection.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_RECURSO = 16801"), 2);
}

TEST_F(Desfazer, NoWebhookWithoutItsResourceOrReclassifiedItems) {
    // webhook() is not called here and the row is a re-delivery: its note leaves the billing, 2
    // down to 1, while its two control rows stay.
    desfazerFaturamento(*session, {{true, 16803, 16850, 168050, "Sim"}});
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(faturadas(), 1);
    EXPECT_EQ(controles(), 2) << "a re-delivery keeps its controls";
    // Unticked rows are left alone.
    desfazerFaturamento(*session, {{false, 16803, 16851, 168051, QString::fromUtf8("Não")}});
    EXPECT_EQ(faturadas(), 1);
}

TEST_F(Desfazer, AFailureOnTheThirdNoteLeavesTwoUndone) {
    // A third order on the shipment, whose title was already received.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 16803, SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 168040");
    // The 10 already received on this title makes the undo of note 168040 fail.
    exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR_RECEBIDO) "
         "VALUES (168040, 1, 10)");
    exec("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
         "VALUES (168040, 168040)");
    auto lista = notas();
    // Added at the end so that the two good notes are undone first. The shipment goes from three
    // billed notes to one.
    lista.push_back({true, 16803, 16840, 168040, QString::fromUtf8("Não")});
    EXPECT_THROW(desfazerFaturamento(*session, lista), hostdb::Error);
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ(faturadas(), 1) << "the third stays billed";
    EXPECT_EQ(controles(), 0);
}

TEST_F(Desfazer, EachNoteWholeOrUntouched) {
    webhook();
    responde(200, R"({"status":"OK","message":"ok"})");
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA", "KARVO_VEN.CONTROLE_ICMSST_RETIDO", "KARVO_VEN.PEDIDO",
                                          "KARVO_VEN.ITEM_PEDIDO_LOTE"});
    h.check = [&](const karvo_test::FaultRun& r) { EXPECT_FALSE(session->inTransaction()) << r.n; };
    // Only one note is passed, because the note is the unit that is whole or untouched. A list of
    // two could rightly stop with the first undone and the second still billed.
    h.run([&] { desfazerFaturamento(*session, {notas().front()}); });
}

}  // namespace
