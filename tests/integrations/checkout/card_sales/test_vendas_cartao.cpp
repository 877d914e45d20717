// The card sales of sent notes: which notes the checks take, the capture's
// and the query's answers, and the pre-authorisation against the order's
// last billing event (expired, status, value to the cent).
#include "integrations/checkout/card_sales/vendas_cartao.h"

#include "framework/routines/clausula_in.h"
#include "integrations/checkout_cartao.h"
#include "tests/support/demo_fixture.h"

#include <hostdb/clock.h>

#include <QStringList>

namespace {

using edoc::vendas_cartao::ConsoleVendasCartao;

// Fake client for the note checks. Both operations write down their kind and the order number and
// give back the prepared answer; the second argument is left as it came, so the answer text alone
// decides success or failure.
struct Checkout : integracao::ICheckoutCartao {
    // Borrowed from the fixture, so the calls can still be read once the client is gone. It must
    // be set before the first call.
    QStringList* chamadas;
    QString resposta;
    QString CapturarTransacao(const QString& p, QString&) override {
        *chamadas << "captura " + p;
        return resposta;
    }
    QString ConsultarPagamentoCheckoutOrderNumber(const QString& p, QString&) override {
        *chamadas << "consulta " + p;
        return resposta;
    }
};

class VendasCartao : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // The demo's card-paid note, authorised, paid through the checkout.
        exec("INSERT INTO KARVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
             "VALUES (164001, 'Checkout', 'CT', '1')");
        // The charge kind's type '1' counts as the checkout; linking the order to it makes its
        // note a card sale.
        exec("UPDATE KARVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 164001 WHERE SEQUENCIAL_PEDIDO = 110001");
        // The total of 3000 is what the pre-authorised value is later compared with, to the cent.
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A', NUMERO_DOCUMENTO = 11001, ESPECIE = 'NFE', "
             "VALOR_TOTAL = 3000 WHERE ID_NOTA_FISCAL = 110001");
        // The functions under test take no note number: the selection reaches them through list 1,
        // emptied first so that it holds just this note.
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 110001.0);
        // The answer is copied when a client is made, not here, so a test can change "resposta"
        // between two steps and the next client gives the new text.
        integracao::defineCheckoutCartao([this](hostdb::Session&) {
            auto c = std::make_unique<Checkout>();
            c->chamadas = &chamadas;
            c->resposta = resposta;
            return c;
        });
        // The colour becomes a prefix, "R " for red, "G " for green and two blanks otherwise, so
        // one string comparison checks text and colour together.
        console.log = [this](const QString& l, const QColor& c) {
            log << (c == QColor(255, 0, 0) ? "R " : c == QColor(0, 128, 0) ? "G " : "  ") + l;
        };
        console.setarNFeProcessamento = [this](double id) { processamento << id; };
    }
    // The factory holds a pointer to this fixture, so it has to be withdrawn before the fixture
    // goes away.
    void TearDown() override {
        integracao::defineCheckoutCartao({});
        DemoTest::TearDown();
    }
    // The id also sets the date: one id more is 1/100000 of a day, 0.864 seconds, later. The
    // validity is pasted in as SQL rather than bound, so that "SYSDATE + 1" is evaluated by the
    // database.
    void evento(int id, int status, double valor, const QString& vigencia, const char* operacao = "F") {
        exec("INSERT INTO KARVO_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
             "VALOR, DATA, OPERACAO, STATUS, VIGENCIA_AUTORIZACAO) VALUES (:i, 110001, :v, SYSDATE + :i / 100000, :o, "
             ":s, " + vigencia + ")",
             {{"i", id}, {"v", valor}, {"o", operacao}, {"s", status}});
    }

    ConsoleVendasCartao console;
    QStringList chamadas, log;
    QList<double> processamento;
    QString resposta = "OK";
};

TEST_F(VendasCartao, CaptureTakesOnlyAuthorisedCheckoutNotesAndReportsEachOne) {
    edoc::vendas_cartao::capturarVendasCartao(console);
    EXPECT_EQ(chamadas, QStringList{"captura 110001"});
    EXPECT_EQ(log, (QStringList{QString::fromUtf8("  Integração Vendas Cartão - Atualizando valor da transação ...NFE 11001"),
                                QString::fromUtf8("G Integração Vendas Cartão - Transação OK")}));
    EXPECT_TRUE(processamento.isEmpty());

    // Any answer other than "OK" is logged in red as it stands, and the note goes back to
    // processing.
    resposta = "Pedido não foi encontrado, Verifique.";
    log.clear();
    edoc::vendas_cartao::capturarVendasCartao(console);
    EXPECT_EQ(log.last(), QString::fromUtf8("R Pedido não foi encontrado, Verifique."));
    EXPECT_EQ(processamento, QList<double>{110001});

    // A note in typing or of another species is no card sale.
    chamadas.clear();
    // One condition is broken at a time: first the charge kind, with the note still authorised,
    // then the note's status, with the kind put back to '1'.
    exec("UPDATE KARVO_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = '2' WHERE ID_ESPECIE_COBRANCA = 164001");
    edoc::vendas_cartao::capturarVendasCartao(console);
    exec("UPDATE KARVO_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = '1' WHERE ID_ESPECIE_COBRANCA = 164001");
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 110001");
    edoc::vendas_cartao::consultarVendasCartao(console);
    EXPECT_TRUE(chamadas.isEmpty());
}

// Without a checkout client the card-sale note takes the failure path.
TEST_F(VendasCartao, WithoutACheckoutClientEachCallFails) {
    integracao::defineCheckoutCartao({});
    // Both steps have the same signature, so one loop covers them. Two log lines are expected: the
    // step's opening line and the red error.
    for (auto passo : {&edoc::vendas_cartao::capturarVendasCartao, &edoc::vendas_cartao::consultarVendasCartao}) {
        log.clear();
        processamento.clear();
        passo(console);
        ASSERT_EQ(log.size(), 2);
        EXPECT_TRUE(log.last().startsWith(QString::fromUtf8("R Integração Vendas Cartão: nenhum cliente"))) << log.last().toStdString();
        EXPECT_EQ(processamento, QList<double>{110001});
    }
    EXPECT_TRUE(chamadas.isEmpty());
}

TEST_F(VendasCartao, PreAuthorisationChecks) {
    const QString prefixo = QString::fromUtf8("R A Pré Autorização do Cartão de Crédito do Pedido 110001");
    const struct {
        // Status 7 passes with a validity ahead and enough value; status 2 passes even with no
        // validity. One cent short, 2999.99 against 3000, is refused, and so is an authorisation
        // that ended an hour ago.
        int status;
        double valor;
        const char* vigencia;
        QString linha;  // empty: passes
    } casos[] = {
        {7, 3000.00, "SYSDATE + 1", ""},
        {2, 3500.00, "NULL", ""},
        {7, 2999.99, "SYSDATE + 1",
         QString::fromUtf8("R O Valor da Nota Fiscal (3.000,00) ultrapassa o valor Pré Autorizado no Cartão de Crédito "
                           "(2.999,99)")},
        {7, 3000.00, "SYSDATE - 1 / 24", prefixo + " expirou!"},
        {3, 3000.00, "SYSDATE + 1", prefixo + QString::fromUtf8(" está com status (Negado)")},
        {8, 3000.00, "SYSDATE + 1", prefixo + QString::fromUtf8(" está com status (Chargeback)")},
    };
    // Events pile up from case to case. Two ids are used per case, 164011 and 164012 first, so the
    // current case's "F" event is newer than those before it.
    int id = 164010;
    for (const auto& c : casos) {
        log.clear();
        processamento.clear();
        evento(++id, c.status, c.valor, QString::fromUtf8(c.vigencia));
        // A later event of another operation does not count.
        evento(++id, 3, 1, "NULL", "C");
        edoc::vendas_cartao::consultarVendasCartao(console);
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.first(), QString::fromUtf8("  Integração Vendas Cartão - Consultando Pagamento ...NFE 11001"));
        // A case that passes leaves just the opening line in the log and does not touch the note.
        if (c.linha.isEmpty()) {
            EXPECT_EQ(log.size(), 1) << log.join('|').toStdString();
            EXPECT_TRUE(processamento.isEmpty());
        } else {
            EXPECT_EQ(log.last(), c.linha);
            EXPECT_EQ(processamento, QList<double>{110001});
        }
    }
    // The Chargeback event of the last case is still the latest of its kind, yet the last line
    // must be the query's own answer.
    resposta = "Order Number Link não gerado para o pedido, Verifique.";
    log.clear();
    edoc::vendas_cartao::consultarVendasCartao(console);
    EXPECT_EQ(log.last(), "R " + resposta);
}

}  // namespace
