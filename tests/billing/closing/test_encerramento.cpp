// Closing and releasing a settlement: the checks, the flag with its webhook,
// and the document the webhook carries.
#include "billing/closing/acerto_pecuarista.h"
#include "billing/closing/encerramento_acerto.h"
#include "integrations/conexao.h"

#include "secrets/secret.h"
#include "hostdb/hostdb.h"
#include "tests/fakes/http_server.h"
#include "tests/support/fault_harness.h"
#include "tests/support/temp_db.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>
#include <net/json.h>


// A document as Qt's JSON classes read it.
static QJsonObject asQt(const net::Json& j) {
    // Goes through the serialized text, so the result is what a receiver would parse. Text that is
    // not a JSON object yields an empty QJsonObject rather than an error, and a failure then shows
    // up as missing members in the caller's checks.
    return QJsonDocument::fromJson(QByteArray::fromStdString(j.dump())).object();
}

namespace {

// Holds one open settlement with everything closing needs: order, owner, entry note with an
// authorised document, two payment lines and a cattle species. No webhook resource exists until a
// test calls webhook(), so by default closing and releasing touch the database alone. The fake
// server records requests, and the tests compare them with the flag and the log left in the
// database.
class EncerramentoTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = hostdb::Session::open(folder.file("acerto.db"));
        exec(
            "insert into KARVO_VEN.ENTIDADE (id_entidade, codigo_entidade, nome, cpf_cnpj) "
            "values (5, 5, 'Fazenda Boa Vista', '12345678000195')");
        exec(
            "insert into KARVO_PEC.ORDEM_COMPRA_GADO (id_ordem_compra_gado, codigo_empresa, valor_total, "
            "id_entidade_proprietario) values (10, 1, 2000, 5)");
        exec(
            "insert into KARVO_MAT.NOTA_ENTRADA (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, "
            "especie, valor_total, uso_interno, id_nota_fiscal) values (100, 1, 501, '1', 'NFE', 1500, 'I', 900)");
        // The amounts fit together: the net 1100 plus the advance of 400 gives the note's 1500,
        // and the two payment lines below add 600 and 500 to reach 1100. The cash check and the
        // posted document both rely on this.
        exec(
            "insert into KARVO_PEC.ACERTO (id_acerto, id_ordem_compra_gado, codigo_empresa, data_acerto, "
            "encerrado, valor_liquido, adiantamento_compra, valor_funrural, sequencial_nota_entrada) "
            "values (1, 10, 1, DATE '2024-03-05', 0, 1100, 400, 0, 100)");
        exec(
            "insert into KARVO_PEC.ACERTO_FORMA_PAGAMENTO (id_acerto_forma_pagamento, id_acerto, "
            "codigo_forma_pagamento, sequencial_especie_titulo, data, valor, situacao_pagamento) "
            "values (1, 1, 3, 8, DATE '2024-03-10', 600, 'C')");
        // The second line falls a day later than the first, which lets the cash check be tested
        // with different cash on the two dates.
        exec(
            "insert into KARVO_PEC.ACERTO_FORMA_PAGAMENTO (id_acerto_forma_pagamento, id_acerto, "
            "codigo_forma_pagamento, sequencial_especie_titulo, data, valor, situacao_pagamento) "
            "values (2, 1, 3, 8, DATE '2024-03-11', 500, 'C')");
        exec(
            "insert into KARVO_NFE.NOTA_FISCAL (id_nota_fiscal, situacao, codigo_empresa, numero_documento, "
            "especie, serie, cnpj_destinatario, data_emissao, valor_total, natureza_operacao) values "
            "(900, 'A', 1, 501, 'NFE', '1', '12345678000195', DATE '2024-03-05', 1500, '1101 COMPRA')");
        // The product code E3 is not a material code. It points to species 3 below, whose
        // receiving material 7001 is what the posted document must carry.
        exec(
            "insert into KARVO_NFE.ITEM_NOTA (id_item_nota, id_nota_fiscal, codigo_produto, quantidade, "
            "valor_unitario, total_item) values (1, 900, 'E3', 10, 150, 1500)");
        exec(
            "insert into KARVO_PEC.ESPECIE_GADO (id_especie_gado, descricao, codigo_material_recebimento) "
            "values (3, 'Boi', 7001)");
    }
    void exec(const QString& sql, const hostdb::Params& p = {}) { session->execute(sql, p); }
    QVariant scalar(const QString& sql) { return session->scalar(sql); }
    int encerrado() { return scalar("select encerrado from KARVO_PEC.ACERTO where id_acerto = 1").toInt(); }

    // The webhook resource pointed at the fake, with an encrypted password.
    void webhook() {
        // The key is read from the settings that belong to this session's database, so the session
        // must be open already. A password encrypted under another key could not be decrypted when
        // the request is built.
        const QByteArray key = QByteArray::fromBase64(
            QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
                .value(edoc::kSecretKeySetting)
                .toByteArray());
        exec(
            "insert into KARVO_MAT.INTEGRACAO_API (id_integracao_api, nome, url, usuario, senha) "
            "values (1, 'ValdraneWebhooks', :u, 'erp', :s)",
            {{"u", server.baseUrl().toString()}, {"s", edoc::encryptSecret(key, "segredo-9")}});
        // The resource's path is joined to the server's base URL, which is why the tests route
        // POST on /webhooks/acerto. The resource name must match the document's, AcertoPecuarista.
        exec(
            "insert into KARVO_MAT.INTEGRACAO_RECURSO (id_integracao_recurso, id_integracao_api, nome_recurso, "
            "stored_procedure) values (1, 1, 'AcertoPecuarista', 'webhooks/acerto')");
    }
    // Looks at the latest request only, so call it right after the action under test.
    QJsonObject posted() { return QJsonDocument::fromJson(server.last().body).object(); }

    karvo_test::TempFolder folder;
    fakes::HttpServer server;
    std::unique_ptr<hostdb::Session> session;
};

TEST_F(EncerramentoTest, CashCheckPoolsTheFirstLinesCash) {
    EXPECT_TRUE(billing::ValidaCaixaDisponivel(*session, 1, 1).isEmpty()) << "check off without the parameter";
    exec("insert into KARVO_PEC.PARAMETROS (codigo_empresa, ativa_alcada_compra) values (1, 1)");
    exec(
        "insert into KARVO_PEC.ALCADA_COMPRA_DIARIA (codigo_empresa, data, caixa_disponivel) "
        "values (1, DATE '2024-03-10', 1000)");
    exec(
        "insert into KARVO_PEC.ALCADA_COMPRA_DIARIA (codigo_empresa, data, caixa_disponivel) "
        "values (1, DATE '2024-03-11', 5000)");
    // Line by line the cash would do: 600 against 1000 on the 10th and 500 against 5000 on the
    // 11th. The refusal comes from setting the sum of 1100 against the 1000 of the first line's
    // date.
    const QString w = billing::ValidaCaixaDisponivel(*session, 1, 1);
    // The message is compared whole, so the spacing, the line breaks and the no-break space after
    // the last label all count.
    EXPECT_EQ(w, QString::fromUtf8("Não foi possível encerrar o Acerto porque Valor do Acerto é maior que o Caixa "
                                   "Disponível: \nValor Acerto   R$ 1.100,00\nValor Comprado R$ 2.000,00\n"
                                   "Caixa Disponivel\u00a0 R$ 5.000,00"));
    // Cash equal to the settlement passes: 1100 is needed and 1100 is there. The cash of the 11th
    // is unchanged, so the first date decides.
    exec("update KARVO_PEC.ALCADA_COMPRA_DIARIA set caixa_disponivel = 1100 where data = DATE '2024-03-10'");
    EXPECT_TRUE(billing::ValidaCaixaDisponivel(*session, 1, 1).isEmpty());
    // Returns spread over the lines free cash: 1000 available, 1100 less 200 returned.
    exec("update KARVO_PEC.ALCADA_COMPRA_DIARIA set caixa_disponivel = 1000 where data = DATE '2024-03-10'");
    exec("insert into KARVO_PEC.ACERTO_DEVOLUCAO (id_acerto_devolucao, id_acerto, valor_total) values (1, 1, 200)");
    // The return brings the need down to 1100 - 200 = 900, which fits in the 1000 that was too
    // little before.
    EXPECT_TRUE(billing::ValidaCaixaDisponivel(*session, 1, 1).isEmpty());
}

TEST_F(EncerramentoTest, NotesStateBlocksRelease) {
    exec(
        "insert into KARVO_PEC.ACERTO_NOTA_FISCAL (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada) "
        "values (1, 1, 100)");
    // A second note with document 901 joins the settlement, so that two states can be combined.
    // Document 900 comes from SetUp.
    exec(
        "insert into KARVO_MAT.NOTA_ENTRADA (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal) "
        "values (101, 1, 901)");
    exec(
        "insert into KARVO_NFE.NOTA_FISCAL (id_nota_fiscal, situacao, numero_documento, especie, serie) "
        "values (901, 'D', 502, 'NFE', '1')");
    exec(
        "insert into KARVO_PEC.ACERTO_NOTA_FISCAL (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada) "
        "values (2, 1, 101)");
    // first and second are the states given to documents 900 and 901. The order of the pair
    // matters to the test: a check that kept the state of the last note read would pass one of the
    // first two cases and fail the other.
    struct Case {
        const char* first;
        const char* second;
        bool blocks;
        const char* text;
    } const cases[] = {
        {"A", "D", true, "cancele as Notas"},  // a typed note after an authorised one does not free it
        {"D", "A", true, "cancele as Notas"},  // nor an authorised note after a typed one
        {"D", "G", true, "denegadas"},
        {"X", "C", true, "canceladas"},
        {"D", "D", false, ""},
        {"X", "D", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + c.second);
        exec("update KARVO_NFE.NOTA_FISCAL set situacao = :s where id_nota_fiscal = 900", {{"s", c.first}});
        exec("update KARVO_NFE.NOTA_FISCAL set situacao = :s where id_nota_fiscal = 901", {{"s", c.second}});
        // Both states are rewritten on each pass, so no case depends on the one before it.
        const auto r = billing::VerificarNotasAutorizadas(*session, 1, 1);
        EXPECT_EQ(r.bloqueia, c.blocks);
        if (c.blocks) {
            EXPECT_TRUE(r.texto.contains(c.text));
            // Document 502 must be named in every blocking case, even in the first, where it is
            // merely typed and the authorised 501 is the cause.
            EXPECT_TRUE(r.texto.contains(QString::fromUtf8("Numero Documento: 502 Espécie: NFE Série: 1\n")));
        }
    }
}

TEST_F(EncerramentoTest, ReleaseRightIsMatchedByEquality) {
    exec("insert into KARVO_RH.FUNCIONARIO (codigo_funcionario, username, liberar_acerto) values (1, 'JOAO_1', 1)");
    exec("insert into KARVO_RH.FUNCIONARIO (codigo_funcionario, username, liberar_acerto) values (2, 'MARIA', 0)");
    // Equality ignores case here: the stored name is JOAO_1. The refusals below cover a name that
    // fits only as a pattern, an employee whose right is 0 and a user with no employee row.
    EXPECT_TRUE(billing::PodeLiberarAcerto(*session, "joao_1"));
    EXPECT_FALSE(billing::PodeLiberarAcerto(*session, "JOAOX1")) << "'_' is no wildcard";
    EXPECT_FALSE(billing::PodeLiberarAcerto(*session, "MARIA"));
    EXPECT_FALSE(billing::PodeLiberarAcerto(*session, "NINGUEM"));
}

TEST_F(EncerramentoTest, ClosingWithoutWebhookAndClosedMeanwhile) {
    // With no webhook resource configured, closing succeeds and sends nothing.
    EXPECT_TRUE(billing::EncerraAcerto(*session, 1));
    EXPECT_EQ(encerrado(), 1);
    // An already closed settlement is reported by a false return, not by an exception. Callers
    // have to check the result to learn that someone else closed it first.
    EXPECT_FALSE(billing::EncerraAcerto(*session, 1)) << "no row left to change";
    EXPECT_TRUE(billing::LiberaAcerto(*session, 1));
    EXPECT_EQ(encerrado(), 0);
    // Release does more than reset the flag: it also clears the internal use mark that SetUp wrote
    // as 'I' on the settlement's note.
    EXPECT_TRUE(scalar("select uso_interno from KARVO_MAT.NOTA_ENTRADA where sequencial_nota_entrada = 100").isNull());
}

TEST_F(EncerramentoTest, ClosingPostsTheSettlementDocument) {
    webhook();
    // Producer note 777, series 2, kind NFP has a twin among the entry notes: note 102, whose
    // document 902 bears the same number, series and kind. The twin is also tied to the settlement
    // as a kept note, so it would reach the document list if it were not recognised.
    exec(
        "insert into KARVO_PEC.NOTA_FISCAL_PRODUTOR (id_nota_fiscal_produtor, id_ordem_compra_gado, numero_nota, "
        "serie, especie) values (1, 10, 777, '2', 'NFP')");
    exec(
        "insert into KARVO_MAT.NOTA_ENTRADA (sequencial_nota_entrada, codigo_empresa, id_nota_fiscal) "
        "values (102, 1, 902)");
    exec(
        "insert into KARVO_NFE.NOTA_FISCAL (id_nota_fiscal, situacao, numero_documento, especie, serie) "
        "values (902, 'A', 777, 'NFP', '2')");
    exec(
        "insert into KARVO_PEC.ACERTO_NOTA_CANCELADA (id_acerto_nota_cancelada, id_acerto, sequencial_nota_entrada) "
        "values (1, 1, 102)");
    server.route("POST", "/webhooks/acerto", {200, {}, R"({"status":"OK","message":"recebido"})"});
    ASSERT_TRUE(billing::EncerraAcerto(*session, 1));
    EXPECT_EQ(encerrado(), 1);
    ASSERT_EQ(server.requests().size(), 1);
    const QJsonObject doc = posted();
    // The body as sent: members in the document's order, not sorted.
    const QByteArray body = server.last().body;
    // The order of members is checked on the raw bytes because QJsonObject keeps its keys sorted,
    // and the parsed doc could not show it.
    EXPECT_TRUE(body.startsWith(R"({"documento":"AcertoPecuarista","operacao":"insert","id_integracao":1,"dados":{"codigo_empresa":)"))
        << body.toStdString();
    EXPECT_TRUE(body.contains(R"("valor_total":1500,"adiantamento":400,"saldo":1100,"forma_pagamento":[{"codigo_forma_pagamento":)"))
        << body.toStdString();
    EXPECT_EQ(doc["documento"].toString(), "AcertoPecuarista");
    EXPECT_EQ(doc["operacao"].toString(), "insert");
    EXPECT_EQ(doc["id_integracao"].toDouble(), 1);
    const QJsonObject d = doc["dados"].toObject();
    EXPECT_EQ(d["cnpj"].toString(), "12345678000195");
    EXPECT_EQ(d["data"].toString(), "2024-03-05 00:00:00");
    // The total is the net 1100 plus the advance of 400; the net alone goes out as saldo.
    EXPECT_EQ(d["valor_total"].toDouble(), 1500);
    EXPECT_EQ(d["adiantamento"].toDouble(), 400);
    EXPECT_EQ(d["saldo"].toDouble(), 1100);
    const QJsonArray fp = d["forma_pagamento"].toArray();
    // The sizes are asserted before the elements are read, so a short list stops the test here.
    ASSERT_EQ(fp.size(), 2);
    EXPECT_EQ(fp[0].toObject()["codigo_especie_titulo"].toDouble(), 8);
    EXPECT_EQ(fp[0].toObject()["data_vencimento"].toString(), "2024-03-10 00:00:00");
    const QJsonArray docs = d["documentos"].toArray();
    ASSERT_EQ(docs.size(), 1) << "the producer note's twin is left out";
    const QJsonObject nf = docs[0].toObject();
    EXPECT_FALSE(nf.contains("id_nota_fiscal"));
    EXPECT_EQ(nf["tipo"].toString(), "N");
    EXPECT_EQ(nf["documento"].toDouble(), 501);
    const QJsonObject item = nf["itens"].toArray()[0].toObject();
    EXPECT_EQ(item["codigo_produto"].toDouble(), 7001) << "a species code names its receiving material";
    EXPECT_EQ(item["nf_origem"].toString(), "");
    EXPECT_EQ(scalar("select count(*) from KARVO_MAT.INTEGRACAO_LOG").toInt(), 1);

    // Release posts the same document as a delete, by POST, logged as an exclusion.
    ASSERT_TRUE(billing::LiberaAcerto(*session, 1));
    EXPECT_EQ(server.last().method, "POST");
    EXPECT_EQ(posted()["operacao"].toString(), "delete");
    // Closing has already left a log row, so the highest id is used to pick the one written by the
    // release.
    EXPECT_EQ(scalar("select max(identificador) from KARVO_MAT.INTEGRACAO_LOG where id_integracao_log = "
                     "(select max(id_integracao_log) from KARVO_MAT.INTEGRACAO_LOG)")
                  .toString(),
              QString::fromUtf8("EXCLUSÃO"));
}

TEST_F(EncerramentoTest, DocumentKinds) {
    // A legal person's typed notes go as "C" unless their nature is 1901/2901.
    exec("update KARVO_PEC.ACERTO set acerto_pessoa_juridica = 1, adiantamento_compra = null where id_acerto = 1");
    exec(
        "insert into KARVO_PEC.ACERTO_NOTA_FISCAL (id_acerto_nota_fiscal, id_acerto, sequencial_nota_entrada) "
        "values (1, 1, 100)");
    // Documento builds the JSON without sending it, so this test needs no webhook and leaves the
    // settlement open.
    QJsonObject d = asQt(billing::TAcertoPecuarista(*session).Documento("1", "I"))["dados"].toObject();
    EXPECT_EQ(d["valor_total"].toDouble(), 0) << "an empty advance empties the total";
    EXPECT_EQ(d["documentos"].toArray()[0].toObject()["tipo"].toString(), "C");
    // The nature text starts with its code: 1101 from SetUp gave "C" above, and 2901 gives "B" for
    // the same note.
    exec("update KARVO_NFE.NOTA_FISCAL set natureza_operacao = '2901 REMESSA' where id_nota_fiscal = 900");
    d = asQt(billing::TAcertoPecuarista(*session).Documento("1", "D"))["dados"].toObject();
    EXPECT_EQ(d["documentos"].toArray()[0].toObject()["tipo"].toString(), "B");
}

TEST_F(EncerramentoTest, WebhookFailuresKeepTheFlag) {
    webhook();
    // reason is the part after the fixed first line of the error. A 200 whose status is not OK
    // gives just the peer's message, while a 500 without a message member gives the status and the
    // raw body, as in 500 : {"erro":"interno"}.
    struct Case {
        const char* name;
        fakes::Answer answer;
        const char* reason;
    } const cases[] = {
        {"not OK", {200, {}, R"({"status":"ERRO","message":"Empresa desconhecida"})"}, "Empresa desconhecida"},
        {"500", {500, {}, R"({"erro":"interno"})"}, R"(500 : {"erro":"interno"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("POST", "/webhooks/acerto", c.answer);
        // A plain try is used instead of EXPECT_THROW because the text matters: it must carry the
        // peer's reason and must not reveal the decrypted password.
        try {
            billing::EncerraAcerto(*session, 1);
            ADD_FAILURE() << "closed";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Erro ao comunicar com o WebHooks \n") + QString::fromUtf8(c.reason));
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains("segredo-9"));
        }
        EXPECT_EQ(encerrado(), 0);
        // Closing opened its own transaction here, so it must also end it on failure. A
        // transaction left open would swallow the caller's next writes.
        EXPECT_FALSE(session->inTransaction());
    }
    EXPECT_EQ(scalar("select count(*) from KARVO_MAT.INTEGRACAO_LOG where json_envio like '%segredo-9%' or "
                     "json_retorno like '%segredo%' or mensagem_retorno like '%segredo%'")
                  .toInt(),
              0);
    // The flag was rolled back both times, yet the log rows are there. Logging on the session
    // itself would have undone them along with the flag.
    EXPECT_GE(scalar("select count(*) from KARVO_MAT.INTEGRACAO_LOG").toInt(), 3) << "kept by their own connection";

    // Inside an open transaction a failure undoes only the flag.
    session->begin();
    // This stands for the caller's own pending work. The route still gives the 500 of the last
    // case, so closing fails inside this transaction; the 1600 must survive the commit while the
    // flag stays 0. A full rollback in EncerraAcerto would lose it.
    exec("update KARVO_MAT.NOTA_ENTRADA set valor_total = 1600 where sequencial_nota_entrada = 100");
    EXPECT_THROW(billing::EncerraAcerto(*session, 1), std::exception);
    EXPECT_TRUE(session->inTransaction());
    session->commit();
    EXPECT_EQ(scalar("select valor_total from KARVO_MAT.NOTA_ENTRADA where sequencial_nota_entrada = 100").toInt(),
              1600);
    EXPECT_EQ(encerrado(), 0);

    // Without payment lines the document cannot be built: nothing is sent.
    exec("delete KARVO_PEC.ACERTO_FORMA_PAGAMENTO");
    // Earlier attempts did reach the server, so the record is emptied for the final check to speak
    // of this attempt alone.
    server.clearRequests();
    try {
        billing::EncerraAcerto(*session, 1);
        ADD_FAILURE() << "closed";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QString::fromUtf8("Acerto não existe forma de pagamento")));
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

// The settlement's entry note without its NF-e row, and a return outgoing
// note and a cancelled return entry note of its own.
class EncerramentoNFeTest : public EncerramentoTest {
protected:
    // The base SetUp has to run first: it opens the session and writes the rows that are removed
    // or extended here. The note loses both its document and its link to it, so closing has to
    // write them.
    void SetUp() override {
        EncerramentoTest::SetUp();
        exec("delete from KARVO_NFE.ITEM_NOTA");
        exec("delete from KARVO_NFE.NOTA_FISCAL");
        // The tax number is stored with punctuation on purpose; the document row and the access
        // key are expected to hold the bare digits 11222333000181.
        exec("insert into KARVO_FIS.EMPRESA (codigo_empresa, razao_social, cgc, inscricao_estadual, cidade, uf) "
             "values (1, 'Frigorífico Teste Ltda', '11.222.333/0001-81', '13.123.456-7', 'Rondonópolis', 'MT')");
        exec("insert into KARVO_FIN.CIDADE (codigo_cidade, nome, uf, codigo_municipio_ibge) "
             "values (1, 'Rondonópolis', 'MT', '5107602')");
        exec("insert into KARVO_MAT.FORNECEDOR (codigo_fornecedor, id_entidade) values (77, 5)");
        exec("update KARVO_MAT.NOTA_ENTRADA set id_nota_fiscal = null, codigo_fornecedor = 77, "
             "data_emissao = DATE '2024-03-05', data_entrada = DATE '2024-03-06', total_produtos = 1500 "
             "where sequencial_nota_entrada = 100");
        // The item is given by species, not by product code: 10 head at 150 make the note's 1500.
        // The generated row is expected to call it E3.
        exec("insert into KARVO_PEC.ITEM_ESPECIE_NOTA (id_item_especie_nota, sequencial_nota_entrada, "
             "id_especie_gado, quantidade, valor_unitario, valor_total, codigo_unidade_medida) "
             "values (1, 100, 3, 10, 150, 1500, 'CB')");
        exec("insert into KARVO_MAT.NOTA_SAIDA (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, "
             "codigo_cliente, data_emissao, data_saida, total_produtos, valor_total) "
             "values (300, 1, 901, '2', 'NFE', 5, DATE '2024-03-07', DATE '2024-03-07', 200, 200)");
        exec("insert into KARVO_MAT.ITEM_NOTA_SERVICO (sequencial_item_nota_servico, sequencial_nota_saida, "
             "id_especie_gado, descricao, quantidade, valor_unitario, valor_total, codigo_natureza_operacao, "
             "situacao_tributaria_icms, tipo_devolucao) values (1, 300, 3, 'Boi', 1, 200, 200, 5201, '51', 'V')");
        // State 'C' marks this return entry note as cancelled. The settlement points to it all the
        // same, so closing must skip it because of its state.
        exec("insert into KARVO_MAT.NOTA_ENTRADA (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, "
             "especie, valor_total, situacao) values (101, 1, 502, '1', 'NFE', 50, 'C')");
        exec("update KARVO_PEC.ACERTO set seq_nota_saida_devolucao = 300, seq_nota_entrada_devolucao = 101 "
             "where id_acerto = 1");
    }
    // Joins the first row's columns with '|', so a whole row can be compared as one string. A null
    // column comes out as empty text, and so does a query that finds no row.
    QString linha(const QString& sql) {
        auto q = session->prepare(sql);
        q->execute();
        QStringList l;
        if (q->next())
            for (int i = 0; i < q->columnCount(); ++i) l << q->value(i).toString();
        return l.join('|');
    }
};

TEST_F(EncerramentoNFeTest, ClosingWritesTheNFeRowsOfTheSettlementsOwnNotes) {
    EXPECT_TRUE(billing::EncerraAcerto(*session, 1));
    // The two are entry note 100 and return outgoing note 300.
    EXPECT_EQ(scalar("select count(*) from KARVO_NFE.NOTA_FISCAL").toInt(), 2) << "the cancelled note gets none";
    const QVariant id = scalar("select id_nota_fiscal from KARVO_MAT.NOTA_ENTRADA where sequencial_nota_entrada = 100");
    // Asserted because the id is pasted into the SQL below, which would be malformed without it.
    ASSERT_FALSE(id.isNull()) << "the entry note is linked to its row";
    // The row starts in state D, typed, not authorised. No state registration was set up for the
    // rancher, and the recipient comes out with 9 and ISENTO.
    EXPECT_EQ(linha("select situacao, origem, tipo_documento, forma_emissao, numero_documento, serie, emitente, "
                    "emit_cnpj, emit_codigo_municipio, dest_nome, dest_cnpj, dest_ind_ie, dest_ie, valor_total, "
                    "sequencial_nota from KARVO_NFE.NOTA_FISCAL where sequencial_nota = 100"),
              "D|FE|0|1|501|1|0|11222333000181|5107602|Fazenda Boa Vista|12345678000195|9|ISENTO|1500|100");
    const QString chave = scalar("select chave_acesso_nfe from KARVO_NFE.NOTA_FISCAL where sequencial_nota = 100").toString();
    EXPECT_EQ(chave.size(), 44);
    // The key opens with the state code 51, year and month 2403 from the issue date, the company's
    // digits, model 55, series 1 padded to 001 and number 501 padded to nine digits. That fixes 34
    // of the 44 characters; the rest is checked by length alone.
    EXPECT_TRUE(chave.startsWith("51" "2403" "11222333000181" "55" "001" "000000501")) << chave.toStdString();
    EXPECT_EQ(linha("select numero_item, codigo_produto, ncm, cfop, unidade, quantidade, valor_unitario, total_item, "
                    "tag_icms, cst_pis, cst_ipi from KARVO_NFE.ITEM_NOTA where id_nota_fiscal = " + id.toString()),
              "1|E3|01022990|1101|CB|10|150|1500|051|70|53");
    // The return outgoing note: an outgoing document to the rancher, its
    // value-only item kept as such.
    EXPECT_EQ(linha("select f.origem, f.tipo_documento, f.numero_documento, f.dest_nome, i.cfop, i.tag_icms, "
                    "i.tipo_devolucao from KARVO_NFE.NOTA_FISCAL f, KARVO_NFE.ITEM_NOTA i "
                    "where f.sequencial_nota_saida = 300 and i.id_nota_fiscal = f.id_nota_fiscal"),
              "DV|1|901|Fazenda Boa Vista|5201|051|V");

    // Released and closed again: the rows are there, none is written twice.
    EXPECT_TRUE(billing::LiberaAcerto(*session, 1));
    // Release leaves the document rows in place, so the second closing finds both notes already
    // covered. Two documents with one item each must remain.
    EXPECT_TRUE(billing::EncerraAcerto(*session, 1));
    EXPECT_EQ(scalar("select count(*) from KARVO_NFE.NOTA_FISCAL").toInt(), 2);
    EXPECT_EQ(scalar("select count(*) from KARVO_NFE.ITEM_NOTA").toInt(), 2);
}

// Calls the package procedures directly, without closing. A repeated GERAR_NFE takes the note's
// current amount, 1600 for 1500, into the same row while that row is still typed. Once it is
// authorised the call must fail, as it must for an unknown note, an unknown origin code and an
// item of an unknown document.
TEST_F(EncerramentoNFeTest, TheStandInsRewriteOnlyATypedRow) {
    session->execute("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(100, 'FE', 1); END;");
    const QVariant id = scalar("select id_nota_fiscal from KARVO_MAT.NOTA_ENTRADA where sequencial_nota_entrada = 100");
    exec("update KARVO_MAT.NOTA_ENTRADA set valor_total = 1600 where sequencial_nota_entrada = 100");
    session->execute("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(100, 'FE', 1); END;");
    EXPECT_EQ(scalar("select valor_total from KARVO_NFE.NOTA_FISCAL where id_nota_fiscal = " + id.toString()).toInt(), 1600);
    EXPECT_EQ(scalar("select count(*) from KARVO_NFE.NOTA_FISCAL").toInt(), 1) << "the same row, written again";
    // The state is changed behind the procedure's back, so nothing but the state differs from the
    // call that succeeded just before.
    exec("update KARVO_NFE.NOTA_FISCAL set situacao = 'A'");
    EXPECT_THROW(session->execute("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(100, 'FE', 1); END;"), hostdb::Error);
    EXPECT_THROW(session->execute("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(999, 'FE', 1); END;"), hostdb::Error);
    EXPECT_THROW(session->execute("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE(100, 'XX', 1); END;"), hostdb::Error);
    EXPECT_THROW(session->execute("BEGIN KARVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(999); END;"), hostdb::Error);
}

TEST_F(EncerramentoNFeTest, ClosingAndItsNFeRowsUnderFaults) {
    // The list names the tables that closing writes in this fixture. They are judged together: a
    // failed run must leave none of its changes in them and a successful run all of them, so a
    // flag without its documents, or a document without its items, fails the test.
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ACERTO", "KARVO_NFE.NOTA_FISCAL", "KARVO_NFE.ITEM_NOTA",
                                          "KARVO_MAT.NOTA_ENTRADA", "KARVO_MAT.NOTA_SAIDA"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) {
            EXPECT_TRUE(r.none) << r.error.toStdString();
        } else {
            EXPECT_TRUE(r.whole);
        }
    };
    EXPECT_GT(h.run([&] { billing::EncerraAcerto(*session, 1); }), 10);
}

TEST_F(EncerramentoTest, ClosingUnderFaults) {
    webhook();
    server.route("POST", "/webhooks/acerto", {200, {}, R"({"status":"OK","message":"ok"})"});
    // The log table is left out of the list because its rows are meant to outlast a failed
    // closing.
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ACERTO"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) {
            EXPECT_TRUE(r.none) << r.error.toStdString();
        }
    };
    h.run([&] { billing::EncerraAcerto(*session, 1); });
}

}  // namespace

namespace {

TEST_F(EncerramentoTest, ReleaseUnderFaultsAndTheTfsaOnlyWhereItIsDue) {
    webhook();
    server.route("POST", "/webhooks/acerto", {200, {}, R"({"status":"OK","message":"ok"})"});
    // Release needs a closed settlement to change, so the flag is set directly, without posting a
    // closing first.
    exec("update KARVO_PEC.ACERTO set encerrado = 1 where id_acerto = 1");
    // The flag and the note's internal use go together or not at all.
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ACERTO", "KARVO_MAT.NOTA_ENTRADA"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) {
            EXPECT_TRUE(r.none) << r.error.toStdString();
        }
    };
    h.run([&] { billing::LiberaAcerto(*session, 1); });

    // The fee is calculated only for an order that pays it and a note without it.
    exec("update KARVO_MAT.NOTA_ENTRADA set desconto_tfsa = 5 where sequencial_nota_entrada = 100");
    // The last argument says whether the order pays the fee. It does here, but the note already
    // has 5, which must be neither recalculated nor added to. Below, the note has no fee but the
    // order does not pay one, so 0 stays.
    EXPECT_NO_THROW(billing::CalculaTFSA(*session, 1, 100, 1));
    EXPECT_EQ(scalar("select desconto_tfsa from KARVO_MAT.NOTA_ENTRADA where sequencial_nota_entrada = 100").toInt(),
              5);
    exec("update KARVO_MAT.NOTA_ENTRADA set desconto_tfsa = 0 where sequencial_nota_entrada = 100");
    EXPECT_NO_THROW(billing::CalculaTFSA(*session, 1, 100, 0));
    EXPECT_EQ(scalar("select desconto_tfsa from KARVO_MAT.NOTA_ENTRADA where sequencial_nota_entrada = 100").toInt(),
              0);
}

}  // namespace

namespace {

// The times are staggered: the other session writes at 100 ms, closing gives up at 400 and the
// peer answers at 1500. The write thus falls while closing waits for the answer. If closing held a
// write lock across the request, the other session would run out of its short lock wait and record
// an error.
TEST_F(EncerramentoTest, NoWriteLockIsHeldWhileThePeerIsAwaited) {
    webhook();
    // The temporary QSettings writes its file when it is destroyed at the end of this statement,
    // so the time-out is stored before closing starts.
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(integracao::kTimeoutSetting, 400);
    // The lock wait is not tied to a session, so the old value is kept and put back after the
    // attempt; otherwise later tests would run with the short one.
    const int espera = hostdb::lockWait();
    hostdb::setLockWait(50);
    // A peer that answers only after the time-out, while another clerk saves.
    server.route("POST", "/webhooks/acerto", {200, {}, R"({"status":"OK","message":"recebido"})", 1500});
    auto outro = session->openSibling();
    // Stays empty unless the timer fires. The timer runs on this same thread, so "ok" also proves
    // that closing keeps the event loop turning while it waits. The lambda holds references to
    // outro and gravou, which must therefore live until then.
    QString gravou;
    QTimer::singleShot(100, [&] {
        // An exception must not escape into Qt's event loop, so the failure is kept as text and
        // reported by the check further down.
        try {
            outro->execute("update KARVO_VEN.ENTIDADE set nome = 'Outra' where id_entidade = 5");
            gravou = "ok";
        } catch (const std::exception& e) {
            gravou = QString::fromUtf8(e.what());
        }
    });
    try {
        billing::EncerraAcerto(*session, 1);
        ADD_FAILURE() << "closed without the peer";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Erro ao comunicar com o WebHooks")) << e.what();
    }
    hostdb::setLockWait(espera);
    EXPECT_EQ(gravou, "ok");
    EXPECT_EQ(encerrado(), 0) << "nothing stored on failure";

    // A 502 reads as one text with its status.
    server.route("POST", "/webhooks/acerto", {502, {}, R"({"errorCode":"404","message":"gateway fora do ar"})", 0});
    try {
        billing::EncerraAcerto(*session, 1);
        ADD_FAILURE() << "closed on a 502";
    } catch (const std::runtime_error& e) {
        // The status in the text is the HTTP 502, not the errorCode 404 inside the body. Since
        // this body has a message member, that text is shown alone instead of the raw JSON.
        EXPECT_EQ(QString::fromUtf8(e.what()), "Erro ao comunicar com o WebHooks \n502 : gateway fora do ar");
    }
    EXPECT_EQ(encerrado(), 0);

    // The same session closes normally after a time-out and a 502, so neither failure left
    // anything behind that blocks a retry. The answer has no delay because the short time-out is
    // still stored.
    server.route("POST", "/webhooks/acerto", {200, {}, R"({"status":"OK","message":"recebido"})", 0});
    EXPECT_TRUE(billing::EncerraAcerto(*session, 1));
    EXPECT_EQ(encerrado(), 1);
}

}  // namespace
