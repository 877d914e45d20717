// The reclassification webhook: the document of a shipment's or a production
// order's reclassification, its items, and what is sent when, against a
// loopback server.
#include "integrations/reclassificacao.h"

#include "integrations/notifica_reclassificacao.h"

#include "hostdb/hostdb.h"
#include "tests/fakes/http_server.h"
#include "tests/support/temp_db.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <net/json.h>

using integracao::TReclassificacao;


// A document as Qt's JSON classes read it.
static QJsonObject asQt(const net::Json& j) {
    // Goes through text: the net::Json is dumped and parsed again by Qt. If the result is not a
    // JSON object, object() gives an empty one, so a bad document shows up as failed value checks
    // and not as a crash.
    return QJsonDocument::fromJson(QByteArray::fromStdString(j.dump())).object();
}

namespace {


// Every test gets its own folder, server and database, so rows that one test inserts or updates
// never reach another. The webhook is left unconfigured here; tests that post call webhook()
// themselves.
class ReclassificacaoTest : public ::testing::Test {
protected:
    // The file is new for each test and the inserts follow with no create table, so opening the
    // session has to provide the schema.
    void SetUp() override {
        session = hostdb::Session::open(folder.file("reclass.db"));
        exec("insert into KARVO_FIS.TIPO_ITEM_EFD values (4)");
        // Products: 1 carcass (EFD material 901), 2 and 3 cuts, 4 a cut without an EFD item.
        exec("insert into KARVO_MAT.MATERIAL (codigo_material, nome, id_tipo_item_efd) values (901, 'Carne', 4)");
        // Material 902 exists but has a null EFD type, which lets product 4 have a material and
        // still lack an EFD item.
        exec("insert into KARVO_MAT.MATERIAL (codigo_material, nome, id_tipo_item_efd) values (902, 'Osso', NULL)");
        const struct {
            int seq;
            const char* codigo;
            int material;
        } produtos[] = {{1, "CARC", 901}, {2, "PICANHA", 0}, {3, "ALCATRA", 0}, {4, "MAMINHA", 902}};
        // Material 0 in the table stands for none and is bound as a null QVariant, so products 2
        // and 3 are stored with a NULL codigo_material.
        for (const auto& p : produtos)
            exec("insert into KARVO_VEN.PRODUTO (sequencial_produto, codigo_produto, codigo_material, "
                 "codigo_almoxarifado) values (:s, :c, :m, 3)",
                 {{"s", p.seq}, {"c", p.codigo}, {"m", p.material ? QVariant(p.material) : QVariant()}});
        // Shipment 77: two orders; the later one's items came in as the carcass.
        exec("insert into KARVO_VEN.CONTA_CORRENTE_PRODUTO (seq_conta_corrente, sequencial_produto) values (50, 1)");
        // Order 10 has the lower id but the later date, 2 May against 1 May for order 11. Picking
        // the first order by id instead of by date would therefore give a different result.
        exec("insert into KARVO_VEN.PEDIDO (sequencial_pedido, sequencial_romaneio, codigo_empresa, data_emissao) "
             "values (10, 77, 1, DATE '2024-05-02')");
        exec("insert into KARVO_VEN.PEDIDO (sequencial_pedido, sequencial_romaneio, codigo_empresa, data_emissao) "
             "values (11, 77, 1, DATE '2024-05-01')");
        // The item ids are ten times the order id, 100 and 110, and the lots below refer to them.
        // Both items point to entry 50, whose product is the carcass.
        for (int pedido : {10, 11})
            exec("insert into KARVO_VEN.ITEM_PEDIDO (sequencial_item_pedido, sequencial_pedido, "
                 "seq_conta_corrente_entrada) values (:i, :p, 50)",
                 {{"i", pedido * 10}, {"p", pedido}});
        // A lot's product is what its item became; it counts as reclassified when it differs from
        // the product of the item's entry.
        const char* lote = "insert into KARVO_VEN.ITEM_PEDIDO_LOTE (id_item_pedido_lote, sequencial_item_pedido, "
                           "sequencial_produto, peso, codigo_almoxarifado) values (:l, :i, :p, :w, 8)";
        exec(lote, {{"l", 1}, {"i", 100}, {"p", 2}, {"w", 12.5}});
        exec(lote, {{"l", 2}, {"i", 100}, {"p", 2}, {"w", 10}});
        exec(lote, {{"l", 3}, {"i", 110}, {"p", 3}, {"w", 7}});
        exec(lote, {{"l", 4}, {"i", 110}, {"p", 1}, {"w", 40}});  // same product: not sent
    }
    // Parameter names are given without the colon that they carry in the SQL.
    void exec(const QString& sql, const hostdb::Params& p = {}) { session->execute(sql, p); }
    // Switches the resource on by pointing it at the loopback server. It is kept out of SetUp so
    // that a test can first check what happens with no resource configured.
    void webhook() {
        exec("insert into KARVO_MAT.INTEGRACAO_API (id_integracao_api, nome, url) values (1, 'ValdraneWebhooks', :u)",
             {{"u", server.baseUrl().toString()}});
        // The stored_procedure column holds the path that follows the API's url, so posts arrive
        // at /webhooks/reclassificacao, the route the tests register.
        exec(
            "insert into KARVO_MAT.INTEGRACAO_RECURSO (id_integracao_recurso, id_integracao_api, nome_recurso, "
            "stored_procedure) values (5, 1, 'Reclassificacao', 'webhooks/reclassificacao')");
    }

    // Members are destroyed in reverse order, so the session closes its database before the folder
    // that holds the file goes away.
    karvo_test::TempFolder folder;
    fakes::HttpServer server;
    std::unique_ptr<hostdb::Session> session;
};

TEST_F(ReclassificacaoTest, ShipmentDocumentCarriesTheFirstOrderAndTheChangedItems) {
    const QJsonObject doc = asQt(TReclassificacao(*session).Documento("77", "D", "FAT"));
    EXPECT_EQ(doc.value("documento").toString(), "Reclassificacao");
    EXPECT_EQ(doc.value("operacao").toString(), "delete");
    EXPECT_EQ(doc.value("id_integracao").toDouble(), 77);
    const QJsonObject dados = doc.value("dados").toObject();
    EXPECT_EQ(dados.value("data").toString(), "2024-05-01 00:00:00") << "the earliest order";
    EXPECT_EQ(dados.value("documento").toString(), "ROM77");
    EXPECT_EQ(dados.value("codigo_empresa").toDouble(), 1);
    const QJsonArray itens = dados.value("itens").toArray();
    // Four lots give two items: lots 1 and 2 merge into PICANHA, lot 3 is ALCATRA and lot 4 is
    // left out. The assert stops the test before the array is indexed.
    ASSERT_EQ(itens.size(), 2);
    const QJsonObject a = itens[0].toObject(), p = itens[1].toObject();
    // The checks by index rely on the items coming in product code order, since ALCATRA was
    // inserted after PICANHA.
    EXPECT_EQ(a.value("codigo_produto_origem").toString(), "ALCATRA");
    EXPECT_EQ(p.value("codigo_produto_origem").toString(), "PICANHA");
    EXPECT_EQ(p.value("codigo_produto_destino").toString(), "CARC");
    // The quantity counts the merged lots, and the weight is their sum: 12.5 + 10 = 22.5.
    EXPECT_EQ(p.value("quantidade").toDouble(), 2);
    EXPECT_DOUBLE_EQ(p.value("peso").toDouble(), 22.5);
    EXPECT_EQ(p.value("codigo_almoxarifado_origem").toDouble(), 8);
    EXPECT_EQ(p.value("codigo_almoxarifado_destino").toDouble(), 8);
    // The address is a single space, not an empty or absent value.
    EXPECT_EQ(p.value("id_endereco_origem").toString(), " ");

    // Every item reclassified onto itself: nothing to send.
    exec("update KARVO_VEN.ITEM_PEDIDO_LOTE set sequencial_produto = 1");
    // The exception is caught by hand because its text, which ends with the id asked for, is
    // compared too.
    try {
        TReclassificacao(*session).Documento("77", "D", "FAT");
        ADD_FAILURE() << "no failure";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QString::fromUtf8("Não foi encontrado o item para a Reclassificacao informada: 77"));
    }
    // A shipment whose entry stock has no EFD item has no document.
    exec("update KARVO_VEN.CONTA_CORRENTE_PRODUTO set sequencial_produto = 4");
    // The lots now hold product 1 and the entry product 4, so they differ again. The empty result
    // thus comes from the missing head, not from a lack of items, which would throw as above.
    EXPECT_TRUE(TReclassificacao(*session).Documento("77", "D", "FAT").empty());
}

TEST_F(ReclassificacaoTest, ProductionOrderOfReclassification) {
    exec("insert into KARVO_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, DATA_CRIACAO, OPERACAO) "
         "values (5, 1, DATE '2024-06-01', 'C')");
    exec("insert into KARVO_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) "
         "values (51, 5, 1)");
    exec("insert into KARVO_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_ORDEM_PRODUCAO, SEQUENCIAL_PRODUTO) values (511, 51, 2)");
    exec("insert into KARVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_TABELA_PCP, SEQUENCIAL_PRODUTO, PESO, "
         "CODIGO_ALMOXARIFADO) values (1, 511, 2, 30, 4)");
    exec("insert into KARVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_TABELA_PCP, SEQUENCIAL_PRODUTO, PESO, "
         "CODIGO_ALMOXARIFADO) values (2, 511, 3, 30, 4)");  // another product: not this item's
    const QJsonObject dados = asQt(TReclassificacao(*session).Documento("5", "I", "OP")).value("dados").toObject();
    EXPECT_EQ(dados.value("documento").toString(), "OP5");
    const QJsonArray itens = dados.value("itens").toArray();
    ASSERT_EQ(itens.size(), 1);
    // The direction is the reverse of the shipment deletion above: here the order's product is the
    // origin and the item's product the destination.
    EXPECT_EQ(itens[0].toObject().value("codigo_produto_origem").toString(), "CARC");
    EXPECT_EQ(itens[0].toObject().value("codigo_produto_destino").toString(), "PICANHA");
    EXPECT_EQ(itens[0].toObject().value("quantidade").toDouble(), 1);
    EXPECT_TRUE(TReclassificacao(*session).Documento("5", "I", "EP").empty()) << "only the branch of the type";
    // The rows are otherwise unchanged, so the operation code alone makes the document empty.
    exec("update KARVO_PCP.TABELA_PCP set operacao = 'N'");
    EXPECT_TRUE(TReclassificacao(*session).Documento("5", "I", "OP").empty());
}

TEST_F(ReclassificacaoTest, WhatIsSentAndWhen) {
    EXPECT_EQ(TReclassificacao(*session).Post_Reclassificacao("77", "D", "FAT", "N"), "OK") << "resource off";
    webhook();
    // The resource is on by now, so this OK comes from the empty document and not from the missing
    // configuration.
    EXPECT_EQ(TReclassificacao(*session).Post_Reclassificacao("abc", "D", "FAT", "N"), "OK") << "id 0: no head";
    EXPECT_TRUE(server.requests().isEmpty());

    server.route("POST", "/webhooks/reclassificacao", {200, {}, R"({"status":"OK","message":"ok"})"});
    EXPECT_EQ(TReclassificacao(*session).Post_Reclassificacao("77", "D", "FAT", "N"), "OK");
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.last().method, "POST") << "a cancellation is posted too";
    EXPECT_EQ(QJsonDocument::fromJson(server.last().body).object().value("operacao").toString(), "delete");
    // The query has no filter, so it is read while only one post has been made.
    EXPECT_EQ(session->scalar("select identificador from KARVO_MAT.INTEGRACAO_LOG").toString(),
              QString::fromUtf8("EXCLUSÃO"));

    // The HTTP status stays 200; the status field in the body decides, and its message becomes the
    // return value.
    server.route("POST", "/webhooks/reclassificacao", {200, {}, R"({"status":"ERRO","message":"sem saldo"})"});
    EXPECT_EQ(TReclassificacao(*session).Post_Reclassificacao("77", "D", "FAT", "N"), "sem saldo");
}

// The notification raises what the post answers, with the webhook's prefix.
TEST_F(ReclassificacaoTest, NotificationRaisesEveryFailure) {
    EXPECT_NO_THROW(integracao::notificarReclassificacao(*session, "77", "D")) << "resource off";
    webhook();
    server.route("POST", "/webhooks/reclassificacao", {200, {}, R"({"status":"OK","message":"ok"})"});
    EXPECT_NO_THROW(integracao::notificarReclassificacao(*session, "77", "D"));
    // Three kinds of failure: a refusal inside a 200 reply, an HTTP error, whose status code is
    // looked for in the text, and a reply that is not JSON.
    const struct {
        int status;
        const char* corpo;
        const char* motivo;
    } falhas[] = {{200, R"({"status":"ERRO","message":"sem saldo"})", "sem saldo"},
                  {500, R"({"status":"ERRO","message":"caiu"})", "500"},
                  {200, "<html>", ""}};
    for (const auto& f : falhas) {
        server.route("POST", "/webhooks/reclassificacao", {f.status, {}, f.corpo});
        try {
            integracao::notificarReclassificacao(*session, "77", "D");
            ADD_FAILURE() << f.corpo;
        } catch (const std::runtime_error& e) {
            const QString m = QString::fromUtf8(e.what());
            // The carriage return is part of the prefix being compared.
            EXPECT_TRUE(m.startsWith(QString::fromUtf8("Erro ao comunicar com o WebHooks \r"))) << m.toStdString();
            EXPECT_TRUE(m.contains(QString::fromUtf8(f.motivo))) << m.toStdString();
        }
    }
}

}  // namespace
