// The card checkout of the demo's order 188001 against the loopback checkout:
// the link document and its recording, the payment queries, capture and void
// amounts and statuses, the token kept in the registry, the resource switch,
// bad replies, and the recordings whole or not at all.
#include "integrations/checkout/cielo_checkout.h"

#include "secrets/secret.h"
#include "integrations/checkout/card_sales/vendas_cartao.h"
#include "framework/routines/clausula_in.h"
#include "integrations/conexao.h"
#include "tests/fakes/checkout_cartao.h"
#include "tests/fakes/opcoes_checkout.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <hostdb/clock.h>

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTcpServer>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the global namespace,
// where QString lives; in the unnamed namespace below it would not be found. With it a failed
// comparison shows readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using integracao::TValdraneCheckoutConn;
using integracao::checkout::TCieloCheckout;

// The time the fixed clock gives. Expected dates are worked out from it: a token's expiry is 1800
// seconds later, 10:00, and a link without an expiry lasts 360 hours from it.
const QDateTime kAgora(QDate(2026, 12, 28), QTime(9, 30));

// Runs the real client against a loopback HTTP service and the demo database. The base class's
// connection prepares and reads the data; a second one, "proprio", is lent to the client where a
// test must look into the client's own session.
class Checkout : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        configura();
    }
    // The checkout API at the loopback service, the order's checkout number.
    void configura() {
        QSettings ajustes(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        // Short enough for the slow reply, delayed by 1000, to run into the timeout without
        // holding up the tests.
        ajustes.setValue(integracao::kTimeoutSetting, 250);
        ajustes.sync();
        // The same key encrypts the password put in the registry and later decrypts the token that
        // the client stored there.
        chave = QByteArray::fromBase64(ajustes.value(edoc::kSecretKeySetting).toByteArray());
        // With no token stored, the first operation has to ask for one. The address needs its
        // closing slash because a resource's path is kept without a leading one, as in 'v1/links'.
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :u, SENHA = :s, TOKEN = NULL, VALIDADE_TOKEN = NULL "
             "WHERE ID_INTEGRACAO_API = 18801",
             {{"u", servico.http.baseUrl().toString() + "/"},
              {"s", edoc::encryptSecret(chave, fakes::CheckoutCartao::kSenha)}});
        exec("UPDATE KARVO_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ON-188001' WHERE SEQUENCIAL_PEDIDO = 188001");
        proprio = session->openSibling();
    }
    void TearDown() override {
        // The second connection is closed before the base class takes down the first and its
        // database.
        proprio.reset();
        DemoTest::TearDown();
    }

    // The client on the test's own second connection, as the harness needs it.
    TCieloCheckout cliente() {
        // The client gets a connection laid over "proprio" in place of one it opens itself, so its
        // fault points and session variables can be read there. It must not outlive the fixture.
        return TCieloCheckout([this] { return TValdraneCheckoutConn::sobre(*proprio); });
    }
    using Operacao = QString (TCieloCheckout::*)(const QString&, QString&);
    // A new client is made for each call, so what one operation passes to the next, such as the
    // token, has to come through the database. "retorno" is emptied first and serves as the detail
    // in failure messages.
    QString chama(Operacao op, const QString& pedido = "188001") {
        TCieloCheckout c(*session);
        retorno.clear();
        return (c.*op)(pedido, retorno);
    }
    // NULL becomes the word "null", which keeps it apart from an empty text in the joined results.
    // Dates are written without a zone.
    static QString valor(const QVariant& v) {
        if (v.isNull()) return "null";
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString("yyyy-MM-ddTHH:mm:ss");
        return v.toString();
    }
    int historicos() {
        return conta("SELECT COUNT(*) FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO WHERE SEQUENCIAL_PEDIDO = 188001");
    }
    // The latest event is the one with the highest id, whatever its date. The columns come back
    // joined by '|', for instance "V|2|123.45", and an order without events gives "(nenhum)".
    QString ultimo(const QString& colunas) {
        auto q = session->prepare("SELECT " + colunas +
                                  " FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO WHERE ID_HISTORICO_TRANSACAO_CARTAO = "
                                  "(SELECT MAX(ID_HISTORICO_TRANSACAO_CARTAO) FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO "
                                  "  WHERE SEQUENCIAL_PEDIDO = 188001)");
        q->execute();
        if (!q->next()) return "(nenhum)";
        QStringList v;
        for (int i = 0; i < q->columnCount(); ++i) v << valor(q->value(i));
        return v.join('|');
    }
    QString pedido(const QString& colunas) {
        auto q = session->prepare("SELECT " + colunas + " FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 188001");
        q->execute();
        q->next();
        QStringList v;
        for (int i = 0; i < q->columnCount(); ++i) v << valor(q->value(i));
        return v.join('|');
    }
    int logs() { return conta("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_LOG WHERE CHAVE = '188001'"); }
    // Token requests are left out, so an expected list holds whether or not the operation had to
    // renew the token. An entry reads like "PUT /v1/pedidos/ON-188001/capture?amount=12345".
    QStringList pedidosAoServico() {
        QStringList l;
        for (const fakes::RecordedRequest& r : servico.http.requests())
            if (r.path != "/v1/token")
                l << QString::fromLatin1(r.method) + " " + r.path + (r.rawQuery.isEmpty() ? "" : "?" + r.rawQuery);
        return l;
    }
    // The latest card event's value sent and the order's linked titles.
    void valores(const QString& enviado, const QStringList& titulos) {
        // Event 188001 carries the amount sent for payment. It has to be the order's latest card
        // event when a capture runs, which is why tests delete the events they add.
        exec("UPDATE KARVO_VEN.HISTORICO_TRANSACAO_CARTAO SET VALOR = :v WHERE ID_HISTORICO_TRANSACAO_CARTAO = 188001",
             {{"v", enviado}});
        exec("DELETE FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_PEDIDO = 188001");
        // Titles 188001, 188002 and so on are existing rows that get a value and a link to the
        // order. An empty list leaves the order with no invoiced total.
        for (int i = 0; i < titulos.size(); ++i) {
            exec("UPDATE KARVO_FIN.TITULO_RECEBER SET VALOR = :v WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                 {{"v", titulos[i]}, {"t", 188001 + i}});
            exec("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                 "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (:t, :t, 188001)",
                 {{"t", 188001 + i}});
        }
    }

    // A member is built before SetUp runs, so the time is already fixed when the fixture prepares
    // its data.
    hostdb::clock::Fixed relogio{kAgora};
    fakes::CheckoutCartao servico;
    QByteArray chave;
    std::unique_ptr<hostdb::Session> proprio;
    QString retorno;
};

TEST(CheckoutValores, AmountsTravelInCentsAndGramsAndStatusTextsOnlyUpperCaseAscii) {
    using namespace integracao::checkout;
    EXPECT_EQ(valorCentavos(1234.5), "123450");
    // The sum is slightly above 0.3 in binary and must still round to thirty cents. The units
    // digit stays in the text, hence "030" and not "30".
    EXPECT_EQ(valorCentavos(0.1 + 0.2), "030");
    EXPECT_EQ(pesoGramas(12.5), "12500");
    const std::pair<const char*, int> status[] = {
        {"Pending", 1}, {"PAGO", 2},    {"denied", 3},        {"Expired", 4}, {"Anulado", 5}, {"voided", 5},
        {"NÃO FINALIZADO", 6}, {"não finalizado", 0}, {"Not Finished", 6}, {"authorized", 7},
        {"ChargeBack", 8}, {"", 0}, {"PAGO ", 0},
    };
    // Upper-casing ASCII alone turns "não finalizado" into "NãO FINALIZADO", which does not match
    // the accented entry and gives 0. Blanks are not trimmed either, so "PAGO " is unknown too.
    for (const auto& [t, codigo] : status) EXPECT_EQ(codigoStatusPagamento(QString::fromUtf8(t)), codigo) << t;

    // The search goes into "a", then "lista", and stops at "ALVO":7. The 8 in the second element
    // and the outer "fim" are not reached.
    const QString doc = R"({"a":{"Nome":"x","lista":[{"ALVO":7},{"alvo":8}]},"alvo":"fim"})";
    EXPECT_EQ(getCamposJsonString(doc, "alvo"), "7") << "depth first, case ignored";
    EXPECT_EQ(getCamposJsonString(R"({"l":[{"x":1},{"y":2}]})", "y"), "") << "an array's first element only";
    // Text that is not JSON gives an empty result, the same as a name that is not found.
    EXPECT_EQ(getCamposJsonString("{nao json", "x"), "");
}

TEST_F(Checkout, ALinkIsCreatedWithItsDocumentInOrderAndRecordedWithTheClientsEMail) {
    // The order starts with no link and a raise of 0, so the values checked afterwards, the 10
    // percent among them, were written by the creation.
    exec("UPDATE KARVO_VEN.PEDIDO SET ID_LINK = NULL, URL_LINK = NULL, PERC_PRE_AUTORIZACAO = 0 "
         "WHERE SEQUENCIAL_PEDIDO = 188001");
    servico.link("lk-9", "https://pagar.example/lk-9", 147043, "2027-01-10T15:00:00");
    ASSERT_EQ(chama(&TCieloCheckout::CriarLinkPagamento), "OK") << retorno.toStdString();

    const fakes::RecordedRequest& r = servico.http.last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/v1/links");
    EXPECT_EQ(r.header("Authorization"), "Bearer tk-1880-1");
    // 12.5 kg shipped at 79,90 and 4 units of 2.6 kg at 32,50, raised 10 %.
    const QString esperado = QString::fromUtf8(
        R"j({"Type":"Asset","name":"Pedido (188001)","description":"Picanha bovina resfr - 12,500(KG) - R$ 998,75|)j"
        R"j(Costela bovina embal - 10,400(KG) - R$ 338,00|","showDescription":"true","price":"147043",)j"
        R"j("weight":"22900","shipping":{"type":"Free"},"SoftDescriptor":"Pedido188001"})j");
    // The figures: 12.5 x 79.90 = 998.75 and 10.4 x 32.50 = 338.00 make 1336.75; raised by 10
    // percent that is 1470.425, rounded to 1470.43 and sent as "147043". The weights 12.5 and 10.4
    // make 22.9 kg, "22900". The body is compared as text, so the order of the keys counts as
    // well.
    EXPECT_EQ(QString::fromUtf8(r.body), esperado);

    EXPECT_EQ(pedido("ID_LINK, URL_LINK, SITUACAO, CARTAO_SITUACAO, PERC_PRE_AUTORIZACAO"),
              "lk-9|https://pagar.example/lk-9|E|P|10");
    // An expiry without an offset is taken as UTC and stored in local time, so the expected value
    // is converted here and the test holds in any time zone.
    const QDateTime vigencia = QDateTime(QDate(2027, 1, 10), QTime(15, 0), Qt::UTC).toLocalTime();
    // The creation leaves an event "A" with status 1, and the value in cents comes back as an
    // amount.
    EXPECT_EQ(ultimo("OPERACAO, STATUS, VALOR, LINK_PREAUTORIZACAO, VIGENCIA_AUTORIZACAO"),
              "A|1|1470.43|https://pagar.example/lk-9|" + vigencia.toString("yyyy-MM-ddTHH:mm:ss"));
    EXPECT_EQ(scalar("SELECT DESTINATARIO || '|' || ASSUNTO FROM KARVO.NOTIFICACAO WHERE TABELA = 'KARVO_VEN.PEDIDO' "
                     "AND CHAVE = 188001")
                  .toString(),
              "compras@emporiocarnes.example|Link de pagamento do pedido 188001");

    // An update sends the document again, without "showDescription", to the link.
    servico.link("lk-9", "https://pagar.example/lk-9", 147043);
    // The link's id in the address comes from the order, where the creation stored it.
    ASSERT_EQ(chama(&TCieloCheckout::AtualizarLinkPagamento), "OK");
    EXPECT_EQ(servico.http.last().method, "PUT");
    EXPECT_EQ(servico.http.last().path, "/v1/links/lk-9");
    EXPECT_FALSE(servico.http.last().body.contains("showDescription"));
    EXPECT_EQ(ultimo("VIGENCIA_AUTORIZACAO"), kAgora.addSecs(360 * 3600).toString("yyyy-MM-ddTHH:mm:ss")) << "no expiry given";
    // 12:00 at -03:00 is the same instant as the 15:00 UTC used above, so the stored local time
    // must be the same again.
    servico.link("lk-9", "https://pagar.example/lk-9", 147043, "2027-01-10T12:00:00-03:00");
    ASSERT_EQ(chama(&TCieloCheckout::ConsultarLinkPagamento), "OK");
    EXPECT_EQ(ultimo("VIGENCIA_AUTORIZACAO"), vigencia.toString("yyyy-MM-ddTHH:mm:ss")) << "an offset of its own";
}

TEST_F(Checkout, AnExpiredTokenIsRenewedStoredEncryptedAndThenReused) {
    servico.pagamento("ON-188001", "Pending", 147043);
    // Two stored tokens that may not be used: one with no expiry at all, and one that ended a
    // second before the fixed time.
    for (const QVariant& validade : {QVariant(), QVariant(kAgora.addSecs(-1))}) {
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET TOKEN = 'velho', VALIDADE_TOKEN = :v WHERE ID_INTEGRACAO_API = 18801",
             {{"v", validade}});
        // The counter is read before the call, so the two rounds get different tokens, "tk-novo-0"
        // and "tk-novo-1", and a token left over from the first round cannot pass for the second.
        servico.proximoToken = "tk-novo-" + QString::number(servico.tokensEmitidos);
        ASSERT_EQ(chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), "OK") << retorno.toStdString();
        // The renewal comes just before the query it was needed for, so it is the last request but
        // one.
        const fakes::RecordedRequest& token = servico.http.requests().at(servico.http.requests().size() - 2);
        EXPECT_EQ(token.path, "/v1/token");
        EXPECT_EQ(token.body, "{}");
        // Read back on the test's own connection: committed, encrypted.
        const QString guardado = scalar("SELECT TOKEN FROM KARVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 18801")
                                     .toString();
        EXPECT_FALSE(guardado.contains("tk-novo"));
        EXPECT_EQ(edoc::decryptSecret(chave, guardado), servico.proximoToken);
        EXPECT_EQ(scalar("SELECT VALIDADE_TOKEN FROM KARVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 18801")
                      .toDateTime(),
                  kAgora.addSecs(1800));
    }
    ASSERT_EQ(chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), "OK");
    EXPECT_EQ(servico.tokensEmitidos, 2) << "a token in force is used as stored";
    // The token must not be readable in the integration log, neither in what was sent nor in what
    // came back.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_LOG WHERE JSON_RETORNO LIKE '%tk-novo%' "
                    "OR JSON_ENVIO LIKE '%tk-novo%'"),
              0);

    // A refused renewal ends the operation before its request.
    exec("UPDATE KARVO_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = NULL WHERE ID_INTEGRACAO_API = 18801");
    // The wrong password is encrypted with the right key: it decrypts well, and the refusal comes
    // from the service.
    exec("UPDATE KARVO_MAT.INTEGRACAO_API SET SENHA = :s WHERE ID_INTEGRACAO_API = 18801",
         {{"s", edoc::encryptSecret(chave, "errada")}});
    servico.http.clearRequests();
    EXPECT_EQ(chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), QString::fromUtf8("Falha ao gerar novo token."));
    EXPECT_TRUE(pedidosAoServico().isEmpty());
    exec("DELETE FROM KARVO_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 18801");
    EXPECT_EQ(chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), QString::fromUtf8("Falha ao gerar novo token."))
        << "no Token resource";
}

// A token the service stopped taking before its stored expiry: the 401 gets
// a new token and the request once more, a write included; a service that
// refuses the renewal ends with its message, without a loop.
TEST_F(Checkout, ATokenRefusedWith401IsRenewedAndTheRequestSentOnceMore) {
    // Without linked titles there is no invoiced total, so the capture goes out without an amount
    // and its address is easy to compare.
    valores("1470.43", {});
    servico.pagamento("ON-188001", "Paid", 147043);
    servico.captura("ON-188001", 2);
    // This first query obtains a token and stores it with an expiry still ahead; the rounds below
    // start from there.
    ASSERT_EQ(chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), "OK") << retorno.toStdString();
    ASSERT_EQ(servico.tokensEmitidos, 1);
    for (const auto& [op, metodo] : {std::pair{&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber, "GET"},
                                     std::pair{&TCieloCheckout::CapturarTransacao, "PUT"}}) {
        SCOPED_TRACE(metodo);
        // The service drops the token while the registry still counts it as good, so the client
        // can learn of it just from the 401.
        servico.revogaToken();
        servico.proximoToken = "tk-apos-401-" + QString::number(servico.tokensEmitidos);
        servico.http.clearRequests();
        const int antes = historicos();
        ASSERT_EQ(chama(op), "OK") << retorno.toStdString();
        QStringList vistos;
        for (const fakes::RecordedRequest& r : servico.http.requests())
            vistos << QString::fromLatin1(r.method) + " " + r.path;
        // The three requests are the refused one, the token and the repeat. The check is fatal
        // because the lines below read the list by position.
        ASSERT_EQ(vistos.size(), 3) << vistos.join("\n").toStdString();
        EXPECT_EQ(vistos[1], "POST /v1/token");
        EXPECT_TRUE(vistos[0].startsWith(QString::fromLatin1(metodo) + " /v1/pedidos/ON-188001")) << vistos[0].toStdString();
        // The repeat has the same method and path as the refused request and differs in its bearer
        // token.
        EXPECT_EQ(vistos[2], vistos[0]);
        EXPECT_EQ(servico.http.requests()[2].header("Authorization"), "Bearer " + servico.proximoToken.toUtf8());
        EXPECT_EQ(edoc::decryptSecret(chave, scalar("SELECT TOKEN FROM KARVO_MAT.INTEGRACAO_API "
                                                    "WHERE ID_INTEGRACAO_API = 18801").toString()),
                  servico.proximoToken);
        EXPECT_EQ(historicos(), antes + 1) << "recorded once";
    }

    servico.revogaToken();
    // The service now expects another password than the registry holds, so the renewal that
    // follows the 401 is refused too.
    servico.senha = "outra";
    servico.http.clearRequests();
    EXPECT_EQ(chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), QString::fromUtf8("Falha ao gerar novo token."));
    EXPECT_EQ(servico.http.requests().size(), 2) << "the refused request and the refused renewal";
}

TEST_F(Checkout, CaptureAndVoidSendTheInvoicedTotalOnlyWhenItDiffers) {
    // 700 + 636.75 equals the 1336.75 sent, so no amount goes in the address. 123.45 against 150
    // goes as amount=12345. Without titles the 150 sent is recorded. 100.01 against 100 is one
    // cent too much and is refused.
    struct Caso {
        const char* enviado;
        QStringList titulos;
        // A null address marks the case refused before a request is made; "valor" is then not
        // read.
        const char* endereco;  // nullptr: refused
        const char* valor;
    } const casos[] = {
        {"1336.75", {"700", "636.75"}, "/v1/pedidos/ON-188001/capture", "1336.75"},
        {"150", {"123.45"}, "/v1/pedidos/ON-188001/capture?amount=12345", "123.45"},
        {"150", {}, "/v1/pedidos/ON-188001/capture", "150"},
        {"100", {"100.01"}, nullptr, nullptr},
    };
    servico.captura("ON-188001", 2);
    for (const Caso& c : casos) {
        valores(c.enviado, c.titulos);
        servico.http.clearRequests();
        const int antes = historicos();
        const QString r = chama(&TCieloCheckout::CapturarTransacao);
        // A refusal for the amount must leave no trace: no request at the service and no event on
        // the order.
        if (!c.endereco) {
            EXPECT_EQ(r, QString::fromUtf8("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento "
                                           "Cartão de Crédito, Verifique."));
            EXPECT_TRUE(pedidosAoServico().isEmpty());
            EXPECT_EQ(historicos(), antes);
            continue;
        }
        ASSERT_EQ(r, "OK") << c.enviado << " " << retorno.toStdString();
        EXPECT_EQ(pedidosAoServico(), QStringList{QString("PUT ") + c.endereco});
        // The event holds the amount really captured, which is the invoiced total where that was
        // lower.
        EXPECT_EQ(ultimo("OPERACAO, STATUS, VALOR"), QString("V|2|") + c.valor);
        EXPECT_EQ(pedido("CARTAO_SITUACAO"), "A");
        // Removes the capture's event so that 188001, whose value the next case sets, is the
        // latest again.
        exec("DELETE FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO WHERE ID_HISTORICO_TRANSACAO_CARTAO <> 188001");
    }
}

TEST_F(Checkout, CaptureStatusesFailOrRecordAndAVoidRecordsEveryKnownStatus) {
    valores("1336.75", {"700", "636.75"});
    // Indexed by status - 1. A null entry marks a capture that succeeds, which is status 2 and 7.
    const char* const falhas[] = {"Transação em processamento", nullptr, "Transação não autorizada",
                                  "Transação expirada", "Transação cancelada pelo logista",
                                  "Transação em processamento", nullptr, "Transação cancelada pelo cliente"};
    // Status 9 lies outside the known ones: both operations answer "OK" but record nothing.
    for (int status = 1; status <= 9; ++status) {
        SCOPED_TRACE(status);
        servico.captura("ON-188001", status);
        servico.anulacao("ON-188001", status);
        exec("UPDATE KARVO_VEN.PEDIDO SET CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = 188001");
        const int antes = historicos();
        const QString r = chama(&TCieloCheckout::CapturarTransacao);
        // The range is tested first, since status 9 would read past the end of the table.
        if (status <= 8 && falhas[status - 1]) {
            EXPECT_EQ(r, QString::fromUtf8("Erro ao capturar a transação: ") + QString::fromUtf8(falhas[status - 1]));
            EXPECT_EQ(historicos(), antes);
        } else {
            EXPECT_EQ(r, "OK");
            EXPECT_EQ(historicos(), antes + (status <= 8 ? 1 : 0));
        }
        // Takes back what the capture left before the void runs in the same round. The order must
        // not stand at 'C' here, because a void of a cancelled transaction is refused, as the end
        // of the test shows.
        exec("DELETE FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO WHERE ID_HISTORICO_TRANSACAO_CARTAO <> 188001");
        exec("UPDATE KARVO_VEN.PEDIDO SET CARTAO_SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 188001");
        EXPECT_EQ(chama(&TCieloCheckout::CancelarTransacao), "OK");
        EXPECT_EQ(pedido("CARTAO_SITUACAO"), status <= 8 ? "C" : "A");
        // With the unknown status 9 the latest event is still the demo's own, "A|1".
        EXPECT_EQ(ultimo("OPERACAO, STATUS"), status <= 8 ? "C|" + QString::number(status) : "A|1");
        exec("DELETE FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO WHERE ID_HISTORICO_TRANSACAO_CARTAO <> 188001");
    }
    exec("UPDATE KARVO_VEN.PEDIDO SET CARTAO_SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 188001");
    EXPECT_EQ(chama(&TCieloCheckout::CancelarTransacao),
              QString::fromUtf8("A Transação já está cancelado no sistema Cielo, Verifique."));
}

TEST_F(Checkout, APaymentByLinkAnswered404AfterTheAuthorisationLapsedIsRecordedExpired) {
    servico.http.route("GET", "/v1/links/lk-188001/payments", {404, {}, ""});
    // The authorisation ended a minute before the fixed time, which is what turns the 404 from an
    // error into an expiry.
    exec("UPDATE KARVO_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = :v "
         "WHERE ID_HISTORICO_TRANSACAO_CARTAO = 188001",
         {{"v", kAgora.addSecs(-60)}});
    // The client works on the test's second connection, because the replication mode checked below
    // belongs to the session that did the recording.
    TCieloCheckout c = cliente();
    ASSERT_EQ(c.ConsultarPagamentoIDLink("188001", retorno), "OK") << retorno.toStdString();
    // The expiry is recorded as a cancelling event with status 4 and value 0, and the order itself
    // is cancelled while it keeps its order number.
    EXPECT_EQ(ultimo("OPERACAO, STATUS, VALOR"), "C|4|0");
    EXPECT_EQ(pedido("SITUACAO, CARTAO_SITUACAO, ORDER_NUMBER_LINK, DATA_ALTERACAO"),
              "C|C|ON-188001|" + kAgora.toString("yyyy-MM-ddTHH:mm:ss"));
    EXPECT_EQ(proprio->state().vars["KARVO.PKG_RPL.REPLICATION_MODE"].toInt(), 0);

    // While it holds, the same 404 is an error and nothing is recorded.
    exec("UPDATE KARVO_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = NULL "
         "WHERE ID_HISTORICO_TRANSACAO_CARTAO = 188001");
    const int antes = historicos();
    const QString r = c.ConsultarPagamentoIDLink("188001", retorno);
    EXPECT_TRUE(r.contains("Erro ao executar")) << r.toStdString() << " (the delivery date still ahead)";
    EXPECT_EQ(historicos(), antes);

    // A paid one, then none at all.
    servico.pagamentosLink("lk-188001", "ON-77", "PAID", 147043);
    ASSERT_EQ(c.ConsultarPagamentoIDLink("188001", retorno), "OK");
    // The order number in the payment's answer replaces the one stored on the order, ON-188001,
    // and later queries by number go by it.
    EXPECT_EQ(pedido("SITUACAO, CARTAO_SITUACAO, ORDER_NUMBER_LINK"), "A|A|ON-77");
    // A payment found through the link is recorded as operation "P"; the query by order number
    // below records "F" instead.
    EXPECT_EQ(ultimo("OPERACAO, STATUS, VALOR, DATA_EVENTO"), "P|2|1470.43|2026-12-20T10:15:00");
    // A link without payments is a good answer, not an error, and adds no event.
    servico.semPagamentos("lk-188001");
    const int pagos = historicos();
    EXPECT_EQ(c.ConsultarPagamentoIDLink("188001", retorno), "OK");
    EXPECT_EQ(historicos(), pagos);
}

TEST_F(Checkout, APaymentByOrderNumberRecordsTheBillingEventTheConsolesRead) {
    servico.pagamento("ON-188001", "AUTHORIZED", 147043, "Master", "A1B2");
    ASSERT_EQ(chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), "OK");
    EXPECT_EQ(servico.http.last().path, "/v1/pedidos/ON-188001");
    // Operation "F" is the one the pre-authorisation check looks for. The value of 147043 cents is
    // stored as 1470.43, next to the card brand, the authorisation code and the validity.
    EXPECT_EQ(ultimo("OPERACAO, STATUS, VALOR, BANDEIRA, CODIGO_AUTORIZACAO, VIGENCIA_AUTORIZACAO"),
              "F|7|1470.43|Master|A1B2|2027-01-04T10:16:00");
    EXPECT_EQ(pedido("CARTAO_SITUACAO"), "A");

    // The fake takes -1 as a cart without items. The missing value is stored as NULL, not as 0.
    servico.pagamento("ON-188001", "DENIED", -1);
    ASSERT_EQ(chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), "OK");
    EXPECT_EQ(ultimo("OPERACAO, STATUS, VALOR"), "C|3|null") << "a cart without items gives no value";
    // A denied payment marks the order's card status 'R', while the event itself is of operation
    // "C".
    EXPECT_EQ(pedido("CARTAO_SITUACAO"), "R");

    const int antes = historicos();
    for (const char* status : {"Pendente", "NOT FINISHED", "desconhecido"}) {
        servico.pagamento("ON-188001", status, 100);
        EXPECT_EQ(chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), "OK");
    }
    EXPECT_EQ(historicos(), antes) << "statuses 1, 6 and 0 record nothing";

    // The stored number is one segment of the address, whatever it holds.
    exec("UPDATE KARVO_VEN.PEDIDO SET ORDER_NUMBER_LINK = '../links/lk-188001?x=1' WHERE SEQUENCIAL_PEDIDO = 188001");
    chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber);
    // The service gives the path decoded, so the stored text appears as it was. The "?x=1" must
    // arrive as part of the path and not as a query.
    EXPECT_EQ(servico.http.last().path, "/v1/pedidos/../links/lk-188001?x=1");
    EXPECT_TRUE(servico.http.last().rawQuery.isEmpty());
}

TEST_F(Checkout, TheOrderAndItsKindAreCheckedBeforeAnyRequest) {
    // "preparo" is SQL run before the call, null where the demo's data will do. Its change stays
    // for the cases after it: the last one runs with a blank link id and no order number and still
    // gets the message on the charge kind.
    struct Caso {
        const char* preparo;
        Operacao op;
        const char* pedido;
        const char* mensagem;
    } const casos[] = {
        {nullptr, &TCieloCheckout::CapturarTransacao, "9999999", "Pedido não foi encontrado, Verifique."},
        {nullptr, &TCieloCheckout::ConsultarLinkPagamento, "abc", "Pedido não foi encontrado, Verifique."},
        {"UPDATE KARVO_VEN.PEDIDO SET ID_LINK = ' ' WHERE SEQUENCIAL_PEDIDO = 188001",
         &TCieloCheckout::ConsultarPagamentoIDLink, "188001", "ID Link Checkout Cielo não localizado, Verifique."},
        {"UPDATE KARVO_VEN.PEDIDO SET ORDER_NUMBER_LINK = NULL WHERE SEQUENCIAL_PEDIDO = 188001",
         &TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber, "188001",
         "Order Number Link não gerado para o pedido, Verifique."},
        {"UPDATE KARVO_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = '2' WHERE ID_ESPECIE_COBRANCA = 18801",
         &TCieloCheckout::CapturarTransacao, "188001",
         "Espécie de Cobrança não configurada para Checkout Cielo, Verifique."},
    };
    for (const Caso& c : casos) {
        if (c.preparo) exec(c.preparo);
        // A text that is no number, "abc", gets the same answer as a number with no order. A link
        // id made of one blank counts as missing.
        EXPECT_EQ(chama(c.op, c.pedido), QString::fromUtf8(c.mensagem));
    }
    // Not even a token may have been asked for, so the full request list is checked here and not
    // the one without token requests.
    EXPECT_TRUE(servico.http.requests().isEmpty());
    EXPECT_EQ(logs(), 0);
}

TEST_F(Checkout, DeletingALinkNeedsItsResourceAndOtherwiseWritesNothing) {
    // Without its resource row the operation is switched off. For a deletion that has to be an
    // error, or the order would lose a link that still exists at the service.
    exec("DELETE FROM KARVO_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'ExcluirLinkPagamento'");
    const QString antes = pedido("ID_LINK, URL_LINK, CARTAO_SITUACAO");
    const QString r = chama(&TCieloCheckout::ExcluirLinkPagamento);
    EXPECT_TRUE(r.contains("ExcluirLinkPagamento") && r.contains(QString::fromUtf8("não foi excluído")))
        << r.toStdString();
    EXPECT_EQ(pedido("ID_LINK, URL_LINK, CARTAO_SITUACAO"), antes);
    // The one event is the demo's own.
    EXPECT_EQ(historicos(), 1);
    EXPECT_TRUE(servico.http.requests().isEmpty());

    // The row switches the operation on again, and the link's id is added to its path: 'v1/links'
    // becomes /v1/links/lk-188001.
    exec("INSERT INTO KARVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
         "STORED_PROCEDURE) VALUES (18805, 18801, 'ExcluirLinkPagamento', 'v1/links')");
    servico.link("lk-188001", "https://pagar.example/lk-188001", 147043);
    ASSERT_EQ(chama(&TCieloCheckout::ExcluirLinkPagamento), "OK") << retorno.toStdString();
    EXPECT_EQ(pedidosAoServico(), QStringList{"DELETE /v1/links/lk-188001"});
    // Deleting clears the link's id and address but does not cancel the order; just its card
    // status becomes 'C'.
    EXPECT_EQ(pedido("ID_LINK, URL_LINK, SITUACAO, CARTAO_SITUACAO"), "null|null|E|C");
    EXPECT_EQ(ultimo("OPERACAO, STATUS, VALOR, VIGENCIA_AUTORIZACAO"), "C|5|null|null");

    // Another resource switched off answers "OK" without a request, and its
    // recording then fails on the empty reply.
    exec("DELETE FROM KARVO_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'CapturarTransacao'");
    exec("DELETE FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO WHERE ID_HISTORICO_TRANSACAO_CARTAO <> 188001");
    // The titles add up to the amount sent, so the capture is not refused over the amount before
    // it gets to the switched-off resource.
    valores("1336.75", {"700", "636.75"});
    servico.http.clearRequests();
    EXPECT_EQ(chama(&TCieloCheckout::CapturarTransacao), QString::fromUtf8("Retorno da API vazio. Por favor verifique."));
    EXPECT_TRUE(servico.http.requests().isEmpty());
}

TEST_F(Checkout, MalformedEmptySlowAndRefusedRepliesGiveAnErrorALogRowAndNoRecording) {
    // Listening for a moment yields a free port. Once closed nothing answers there, so a
    // connection to it is refused at once.
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    const QString fechada = QString("http://127.0.0.1:%1").arg(livre.serverPort());
    livre.close();
    struct Caso {
        const char* nome;
        // In the cases below the number after the body is the delay of the reply; 1000 is well
        // over the timeout of 250 set by the fixture.
        fakes::Answer resposta;
        bool recusa;
    } const casos[] = {
        {"malformed", {200, {}, "{\"cart\":{\"items\":[", 0, -1}, false},
        {"empty", {200, {}, "", 0, -1}, false},
        {"slow", {200, {}, "{}", 1000, -1}, false},
        {"refused", {200, {}, "", 0, -1}, true},
    };
    // The token first, while the service answers.
    servico.pagamento("ON-188001", "PAID", 100);
    ASSERT_EQ(chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), "OK");
    // The payment just recorded is undone and the card status set back to 'P', so the checks in
    // the loop would show a recording made from a bad reply.
    exec("DELETE FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO WHERE ID_HISTORICO_TRANSACAO_CARTAO <> 188001");
    exec("UPDATE KARVO_VEN.PEDIDO SET CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = 188001");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // This case moves the API's address away from the service for good, so it has to be the
        // last one.
        if (c.recusa)
            exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 18801", {{"u", fechada}});
        else
            servico.http.route("GET", "/v1/pedidos/ON-188001", c.resposta);
        const int antesLog = logs();
        const QString r = chama(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber);
        EXPECT_NE(r, "OK");
        EXPECT_FALSE(r.isEmpty());
        // A failed query still leaves its log row, though the order and its events stay as they
        // were.
        EXPECT_EQ(logs(), antesLog + 1);
        EXPECT_EQ(historicos(), 1);
        EXPECT_EQ(pedido("CARTAO_SITUACAO"), "P");
    }
}

// The consoles' card steps around a send, with the client registered: the
// query before it records the payment the pre-authorisation check reads, the
// capture after it sends the invoiced total.
TEST_F(Checkout, TheConsolesCardStepsGoThroughTheRegisteredClient) {
    // Starts the order without events, so that the list compared at the end holds just the ones
    // these two steps record.
    exec("DELETE FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO WHERE SEQUENCIAL_PEDIDO = 16840");
    exec("UPDATE KARVO_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ON-16840' WHERE SEQUENCIAL_PEDIDO = 16840");
    // The title is invoiced at 2450 while 2500 will be authorised, so the capture has to name its
    // amount.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET VALOR = 2450 WHERE SEQUENCIAL_TITULO_RECEBER = 188002");
    exec("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
         "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (188003, 188002, 16840)");
    LimpaClausulaIn(1);
    // The list takes the note's id, 168040, while the log lines show the document number, 16840.
    InsereClausulaIn(1, 168040.0);
    servico.pagamento("ON-16840", "AUTHORIZED", 250000);
    servico.captura("ON-16840", 2);
    QStringList log;
    QList<double> processamento;
    edoc::vendas_cartao::ConsoleVendasCartao console;
    // Just red is told apart here, so the green line of success also starts with two blanks.
    console.log = [&log](const QString& l, const QColor& c) { log << (c == QColor(255, 0, 0) ? "R " : "  ") + l; };
    console.setarNFeProcessamento = [&processamento](double id) { processamento << id; };
    // From here on the steps get the real client through the registered factory. It is withdrawn
    // again before the checks, so a failing one cannot leave it to the next test.
    integracao::checkout::instala();
    edoc::vendas_cartao::consultarVendasCartao(console);
    edoc::vendas_cartao::capturarVendasCartao(console);
    integracao::defineCheckoutCartao({});

    EXPECT_EQ(log, (QStringList{QString::fromUtf8("  Integração Vendas Cartão - Consultando Pagamento ...NFE 16840"),
                                QString::fromUtf8("  Integração Vendas Cartão - Atualizando valor da transação ...NFE 16840"),
                                QString::fromUtf8("  Integração Vendas Cartão - Transação OK")}));
    EXPECT_TRUE(processamento.isEmpty());
    // 2450.00 goes out in cents as 245000. The query comes first because its recorded event
    // supplies the amount sent.
    EXPECT_EQ(pedidosAoServico(), (QStringList{"GET /v1/pedidos/ON-16840", "PUT /v1/pedidos/ON-16840/capture?amount=245000"}));
    // Joined in order of id, the events also show their sequence: the payment read, then the
    // capture.
    EXPECT_EQ(scalar("SELECT LISTAGG(OPERACAO || ':' || VALOR, ',') WITHIN GROUP (ORDER BY ID_HISTORICO_TRANSACAO_CARTAO) "
                     "FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO WHERE SEQUENCIAL_PEDIDO = 16840")
                  .toString(),
              "F:2500,V:2450");
}

// The order and the API alone, on an empty database: the harness puts every
// table back between its runs.
class CheckoutMinimo : public Checkout {
protected:
    // Does not call the base class's SetUp, which would load the whole demo. It opens a database
    // of its own and fills it from the checkout's script, and configura() comes last because it
    // updates rows made by that script.
    void SetUp() override {
        session = hostdb::Session::open(dir.file("checkout.db"));
        exec("INSERT INTO KARVO_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
        QFile demo(karvo_test::sourcePath("/platform/hostdb/demo/1880_karvo_ven_checkout_cartao.sql"));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        for (const QString& comando : hostdb::splitScript(QString::fromUtf8(demo.readAll()))) exec(comando);
        configura();
    }
};

TEST_F(CheckoutMinimo, RecordingsAreWholeOrNothingAndLeaveTheReplicationModeOff) {
    servico.link("lk-188001", "https://pagar.example/lk-188001", 147043);
    servico.link("lk-9", "https://pagar.example/lk-9", 147043);
    servico.pagamentosLink("lk-188001", "ON-9", "AUTHORIZED", 147043);
    // The token in force, so that every run sends just the operation's request.
    ASSERT_EQ(chama(&TCieloCheckout::ConsultarLinkPagamento), "OK") << retorno.toStdString();
    exec("DELETE FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO WHERE ID_HISTORICO_TRANSACAO_CARTAO <> 188001");
    exec("UPDATE KARVO_VEN.PEDIDO SET ID_LINK = 'lk-188001', CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = 188001");
    exec("DELETE FROM KARVO.NOTIFICACAO WHERE TABELA = 'KARVO_VEN.PEDIDO'");

    // The harness compares these tables to tell a whole recording from a partial one.
    const QStringList tabelas{"KARVO_VEN.PEDIDO", "KARVO_VEN.HISTORICO_TRANSACAO_CARTAO", "KARVO.NOTIFICACAO"};
    // The client reports a failure as text, but the harness needs an exception to see that a run
    // failed, so an answer other than "OK" is thrown.
    const auto corre = [this](Operacao op) {
        TCieloCheckout c = cliente();
        QString ret;
        const QString r = (c.*op)("188001", ret);
        if (r != u"OK") throw std::runtime_error(r.toStdString());
    };
    // The points up to the reply, counted on a refused request: the faults
    // go to what follows, the recording.
    const auto pontosAteResposta = [&](Operacao op, const char* metodo, const QString& caminho) {
        // The 500 ends the operation as soon as the reply is in, so the difference in the counter
        // is the number of fault points passed before the recording starts.
        servico.http.route(metodo, caminho, {500, {}, "{}", 0, -1});
        const quint64 antes = proprio->faultPoints();
        EXPECT_THROW(corre(op), std::runtime_error);
        return int(proprio->faultPoints() - antes);
    };
    struct Caso {
        Operacao op;
        const char* metodo;
        const char* caminho;
    } const casos[] = {{&TCieloCheckout::CriarLinkPagamento, "POST", "/v1/links"},
                       {&TCieloCheckout::ConsultarPagamentoIDLink, "GET", "/v1/links/lk-188001/payments"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caminho);
        const int limite = pontosAteResposta(c.op, c.metodo, c.caminho);
        // The count above left a 500 in place for this address; the good answers have to be set
        // again before the harness runs.
        servico.link("lk-9", "https://pagar.example/lk-9", 147043);
        servico.pagamentosLink("lk-188001", "ON-9", "AUTHORIZED", 147043);
        karvo_test::FaultHarness h(*proprio, tabelas);
        // Faults start at the last three points before the recording: with a limit of 20 the runs
        // take points 18, 19, 20 and on. Earlier ones are skipped.
        h.sample = [limite](int n) { return n > limite - 3; };
        h.check = [&](const karvo_test::FaultRun& run) {
            // The mode is checked for runs with a single fault; those flagged as failing onwards
            // are left out.
            if (!run.onwards) {
                EXPECT_EQ(proprio->state().vars["KARVO.PKG_RPL.REPLICATION_MODE"].toInt(), 0) << run.n;
            }
        };
        // More points than the limit shows that the runs went into the recording, and the count of
        // failures shows that faults were really raised there.
        EXPECT_GT(h.run([&] { corre(c.op); }), limite);
        EXPECT_GT(h.failures(), 0);
    }
}

}  // namespace

namespace {

// The demo as it is made: its checkout API at karvo-fake-checkout's address
// with the password the fake takes by default.
class CheckoutDemo : public karvo_test::DemoTest {
protected:
    // A checkout set up by the program's options, on a free port in place of the demo's.
    void servico(fakes::CheckoutCartao& c, const QStringList& opcoes) {
        // The options go through the same parser setup as the program's, so the test covers them
        // too. Port 0 lets the system pick a free one, and the parser expects the program's name
        // first.
        QCommandLineParser p;
        fakes::declaraOpcoesCheckout(p);
        ASSERT_TRUE(p.parse(QStringList{"karvo-fake-checkout", "--porta", "0"} + opcoes));
        // An empty text means that the options were accepted; otherwise it would hold the message.
        ASSERT_EQ(fakes::aplicaOpcoesCheckout(p, c), QString());
        // Ten times the timeout of 150 that the test sets for its failure cases, so the "demora"
        // option surely runs into it.
        c.demoraMs = 1500;
        exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 18801",
             {{"u", c.http.baseUrl().toString() + "/"}});
    }
    // The pre-authorisation check and the capture of note 16840, as the consoles run them around a send.
    void passos() {
        // The steps run several times in one test, so log and notes start empty. The client is
        // registered and withdrawn within the call.
        log.clear();
        processamento.clear();
        edoc::vendas_cartao::ConsoleVendasCartao console;
        console.log = [this](const QString& l, const QColor& c) { log << (c == QColor(255, 0, 0) ? "R " : "  ") + l; };
        console.setarNFeProcessamento = [this](double id) { processamento << id; };
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 168040.0);
        integracao::checkout::instala();
        edoc::vendas_cartao::consultarVendasCartao(console);
        edoc::vendas_cartao::capturarVendasCartao(console);
        integracao::defineCheckoutCartao({});
    }
    QStringList log;
    QList<double> processamento;
};

}  // namespace

// Card order 16840's note walked against the fake: the payment read and
// checked, the invoiced 2,450.00 captured; with each failure option both
// steps say why in red and send the note back to processing.
TEST_F(CheckoutDemo, TheDemosCardNoteIsCheckedAndCapturedThroughTheFakeAndEachFailureSendsItBack) {
    // Checked first, since servico() puts the address of the test's own port in its place.
    EXPECT_EQ(scalar("SELECT URL FROM KARVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 18801").toString(),
              QString("http://127.0.0.1:%1/").arg(fakes::kPortaCheckoutDemo));
    {
        // The block ends this service before the failure cases start theirs.
        fakes::CheckoutCartao c;
        servico(c, {});
        passos();
        EXPECT_EQ(log, (QStringList{QString::fromUtf8("  Integração Vendas Cartão - Consultando Pagamento ...NFE 16840"),
                                    QString::fromUtf8("  Integração Vendas Cartão - Atualizando valor da transação ...NFE 16840"),
                                    QString::fromUtf8("  Integração Vendas Cartão - Transação OK")}));
        EXPECT_TRUE(processamento.isEmpty());
        QStringList pedidos;
        for (const fakes::RecordedRequest& r : c.http.requests())
            pedidos << QString::fromLatin1(r.method) + " " + r.path;
        // One token serves both steps. The path is compared without its query, so an amount on the
        // capture would not show here.
        EXPECT_EQ(pedidos, (QStringList{"POST /v1/token", "GET /v1/pedidos/ON-16840", "PUT /v1/pedidos/ON-16840/capture"}));
    }
    // Set after the good run, which keeps its normal timeout. The temporary object writes the
    // setting to the file when it is destroyed, at the end of this statement.
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(integracao::kTimeoutSetting, 150);
    // The first three options spoil the service's replies. The fourth authorises 2,400.00, less
    // than the invoiced 2,450.00, and the last lets the query pass but has the capture answer
    // status 3.
    const struct {
        QStringList opcoes;
        const char* motivo;  // in both red lines
    } falhas[] = {{{"--falha", "recusa"}, "Service Unavailable"},
                  {{"--falha", "demora"}, "tempo limite"},
                  {{"--falha", "lixo"}, "Retorno da API inválido"},
                  {{"--pedido", "ON-16840:AUTHORIZED:240000"}, "ultrapassa"},
                  {{"--captura-status", "3"}, "não autorizada"}};
    for (const auto& f : falhas) {
        SCOPED_TRACE(f.opcoes.join(' ').toStdString());
        // A new service for each option, so no failure carries over; servico() points the API at
        // its new port.
        fakes::CheckoutCartao c;
        servico(c, f.opcoes);
        passos();
        QStringList vermelhas;
        for (const QString& l : log)
            if (l.startsWith("R ")) vermelhas << l;
        ASSERT_FALSE(vermelhas.isEmpty()) << log.join('\n').toStdString();
        // The red lines are searched together, so it is enough that one of them names the reason.
        EXPECT_TRUE(vermelhas.join('\n').contains(QString::fromUtf8(f.motivo))) << log.join('\n').toStdString();
        // value(0) gives 0 for an empty list, so a note that was not sent back shows as a failed
        // comparison and not as a read past the end.
        EXPECT_EQ(processamento.value(0), 168040);
    }
}
