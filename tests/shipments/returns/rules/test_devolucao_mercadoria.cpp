// Returns of goods without screens: the letter and instruction code of each
// kind, the distribution order of a grouped order, the update of the
// returned order (all or nothing, and a retry inside the return's
// transaction leaves one return), the rebate sale, the bonus category and
// the shipped quantity typed by hand.

#include "shipments/returns/rules/devolucao_mercadoria.h"

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <gtest/gtest.h>

namespace {

using namespace shipments;

// Reads returns and counts stored ones on the test's session, so the counts also see rows that a
// test has written but not committed.
class Devolucao : public karvo_test::DemoTest {
protected:
    // By default the return is a full one without weight loss; a test names these two flags where
    // it needs something else.
    ContextoDevolucaoMercadoria le(int nota, int tipo, bool integral = true, bool quebra = false) {
        return LeDevolucao(*session, nota, tipo, integral, quebra);
    }
    int devolucoes(int pedido) {
        return conta("SELECT COUNT(*) FROM KARVO_VEN.DEVOLUCAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", pedido}});
    }
};

TEST_F(Devolucao, LetterAndInstructionCodeByKind) {
    // The first three fields describe the return; the letter and the code are the expected
    // answers, and an empty QVariant stands for a kind without an instruction code.
    struct Caso {
        int tipo;
        bool integral, quebra;
        const char* letra;
        QVariant codigo;  // demo company 1: parcial 2, integral 1, bonus 2, classification 7, other sale 9
    };
    // Kind 0 shows all three choices: partial gives 2, full gives 1, and weight loss gives 7 with
    // the letter Q. Kind 1 with weight loss also gets Q but keeps the partial code 2. Kinds 3 and
    // 4 take the bonus code whether full or not.
    const Caso casos[] = {
        {0, false, false, "D", 2}, {0, true, false, "D", 1}, {0, true, true, "Q", 7},
        {1, false, true, "Q", 2},  // weight loss changes only the letter of a re-invoicing
        {1, true, false, "R", 1},  {2, true, false, "D", {}}, {3, true, false, "B", 2}, {4, false, false, "B", 2},
        {5, true, false, "D", {}}, {6, false, false, "D", 7}, {7, true, false, "D", {}}, {8, true, false, "O", 9},
    };
    for (const Caso& c : casos) {
        const ContextoDevolucaoMercadoria d = le(13401, c.tipo, c.integral, c.quebra);
        EXPECT_EQ(LetraDevolucao(c.tipo, c.quebra), QString(c.letra)) << c.tipo;
        EXPECT_EQ(CodigoInstrucaoDevolucao(d).toLongLong(), c.codigo.toLongLong()) << c.tipo << " " << c.integral;
        // A null becomes 0 in the comparison above, so null is compared on its own to tell no code
        // from a code of 0.
        EXPECT_EQ(CodigoInstrucaoDevolucao(d).isNull(), c.codigo.isNull()) << c.tipo;
    }
}

TEST_F(Devolucao, ReturnScreenStandIn) {
    const ContextoDevolucaoMercadoria d = le(13401, 7);
    EXPECT_EQ(d.sequencialPedido.toInt(), 13401);
    EXPECT_EQ(d.codigo_cliente_devolucao.toInt(), 5010);
    EXPECT_EQ(d.codigo_fornecedor_devolucao.toInt(), 13401);
    EXPECT_DOUBLE_EQ(d.valor_devolucao, 3140);
    // Stops the test when the count is wrong, since the next line reads the second item by index.
    ASSERT_EQ(d.itens_devolvidos.size(), 2u);
    EXPECT_DOUBLE_EQ(d.itens_devolvidos[1].QUANTIDADE, 30);
    EXPECT_EQ(d.agrupado, 0);
    EXPECT_EQ(le(13402, 0).agrupado, 1);
    EXPECT_DOUBLE_EQ(le(13401, 0, false).itens_devolvidos[0].QUANTIDADE, 5);
}

TEST_F(Devolucao, GroupedOrderUsesItsDistributionWhenThereIsOne) {
    const ContextoDevolucaoMercadoria agrupado = le(13402, 0);
    // Order 13402 is grouped and has its distribution in 13403, so both the note and the order
    // used for the instruction move to 13403.
    EXPECT_EQ(NotaDevolucao(*session, agrupado).toInt(), 13403);
    EXPECT_EQ(PedidoInstrucao(*session, agrupado, "D", 0).toInt(), 13403);
    // Grouped, no distribution row: the returned note and order themselves.
    ContextoDevolucaoMercadoria sem = le(13404, 0);
    // The mark is set by hand on an order without a distribution, which forces the lookup to find
    // nothing and fall back to 13404.
    sem.agrupado = 1;
    EXPECT_EQ(NotaDevolucao(*session, sem).toInt(), 13404);
    EXPECT_EQ(PedidoInstrucao(*session, sem, "D", 0).toInt(), 13404);
    // Not grouped: the distribution is not looked at; another sale's rebate
    // lists the rebate sale's titles.
    ContextoDevolucaoMercadoria solto = le(13402, 0);
    solto.agrupado = 0;
    EXPECT_EQ(NotaDevolucao(*session, solto).toInt(), 13402);
    // The letter O together with a rebate sale makes the rebate sale win over the returned order.
    EXPECT_EQ(PedidoInstrucao(*session, solto, "O", 13406).toInt(), 13406);
}

TEST_F(Devolucao, UpdateWritesTheReturnAndEachItem) {
    ContextoDevolucaoMercadoria d = le(13401, 8);
    // Gives back the key of the new return, which the rows of its items carry too.
    const QVariant id = AtualizaPedidoDevolvido(*session, d, 2, "O", 13406);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :I AND "
                    "SEQUENCIAL_NOTA_SAIDA = 13401 AND CODIGO_MOTIVO_DEVOLUCAO = 2 AND TIPO_DEVOLUCAO = 'O' AND "
                    "SEQUENCIAL_PEDIDO_ABATIMENTO = 13406",
                    {{"I", id}}),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :I", {{"I", id}}),
              2);
    // Three columns joined into one text, so one comparison shows that quantity, letter and reason
    // all reached the order's item.
    EXPECT_EQ(scalar("SELECT QUANTIDADE_DEVOLVIDA || '/' || TIPO_DEVOLUCAO || '/' || ID_MOTIVO_DEVOLUCAO_VENDA "
                     "FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 13402")
                  .toString(),
              "30/O/2");
    // No rebate sale (0) goes as null; a return without items still makes its row.
    d.itens_devolvidos.clear();
    const QVariant vazio = AtualizaPedidoDevolvido(*session, d, 1, "D", 0);
    EXPECT_TRUE(scalar("SELECT SEQUENCIAL_PEDIDO_ABATIMENTO FROM KARVO_VEN.DEVOLUCAO_PEDIDO WHERE "
                       "ID_DEVOLUCAO_PEDIDO = :I",
                       {{"I", vazio}})
                    .isNull());
    // The second update of the same order adds another return and does not replace the first, so a
    // caller that must not repeat a return has to see to that itself.
    EXPECT_EQ(devolucoes(13401), 2);
}

// On its own the update is all or nothing.
TEST_F(Devolucao, UpdateIsWholeOrNothing) {
    karvo_test::FaultHarness h(*session, {"KARVO_VEN.DEVOLUCAO_PEDIDO", "KARVO_VEN.ITEM_DEVOLUCAO_PEDIDO",
                                          "KARVO_VEN.ITEM_PEDIDO"});
    const ContextoDevolucaoMercadoria d = le(13401, 0);
    // No transaction is open here, so the update has to begin and end its own.
    h.run([&] { AtualizaPedidoDevolvido(*session, d, 1, "D", {}); });
}

// Inside the return's transaction a failing update takes back only its own
// rows; the retry leaves one return, and the return screen's rollback none.
TEST_F(Devolucao, FailedUpdateInsideTheReturnCanBeRetried) {
    ContextoDevolucaoMercadoria d = le(13401, 0);
    session->begin();
    // An unrelated row written earlier in the same transaction. It must outlive the failure, which
    // rules out an update that simply rolls everything back.
    exec("INSERT INTO KARVO_VEN.SETOR_OCORRENCIA_DEVOLUCAO (ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO) "
         "VALUES (99, 'antes')");
    ItemDevolvido estranho;
    estranho.SEQUENCIAL_PRODUTO = 8003;  // not in order 13401
    // Put last, so the two good items stand before the one that fails and there is work to take
    // back.
    d.itens_devolvidos.push_back(estranho);
    try {
        AtualizaPedidoDevolvido(*session, d, 1, "D", {});
        FAIL() << "a product outside the order was accepted";
    } catch (const hostdb::Error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("8003")) << e.what();
    }
    // The caller's transaction must still be open, or the retry below would be writing outside of
    // it.
    EXPECT_TRUE(session->inTransaction());
    EXPECT_EQ(devolucoes(13401), 0);
    EXPECT_EQ(scalar("SELECT QUANTIDADE_DEVOLVIDA FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 13401")
                  .toDouble(),
              0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.SETOR_OCORRENCIA_DEVOLUCAO WHERE ID_SETOR_OCORRENCIA_DEVOLUCAO = 99"),
              1);
    // With the foreign product removed, the same return is sent again. One row, not two, shows
    // that the failed attempt left nothing behind.
    d.itens_devolvidos.pop_back();
    AtualizaPedidoDevolvido(*session, d, 1, "D", {});
    EXPECT_EQ(devolucoes(13401), 1);
    EXPECT_TRUE(session->inTransaction());
    // The update did not commit inside the caller's transaction, so this rollback still removes
    // the return.
    session->rollback();
    EXPECT_EQ(devolucoes(13401), 0);
}

TEST_F(Devolucao, RebateSaleNeedsTheClientsRepresentativeAndAnOpenTitle) {
    const QVariant rep = RepresentantePedido(*session, 13401);
    EXPECT_EQ(rep.toInt(), 701);
    // This call passes, and each one after it changes a single condition, so every refusal has one
    // cause.
    EXPECT_TRUE(ValidaPedidoAbatimento(*session, 5010, rep, 13406));
    EXPECT_FALSE(ValidaPedidoAbatimento(*session, 5010, rep, 13402));  // no title
    EXPECT_FALSE(ValidaPedidoAbatimento(*session, 5001, rep, 13406));  // another client
    EXPECT_FALSE(ValidaPedidoAbatimento(*session, 5010, 702, 13406));  // another representative
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_RECEBER = 13406");
    EXPECT_FALSE(ValidaPedidoAbatimento(*session, 5010, rep, 13406));  // settled
    auto q = session->prepare(SqlPedidosAbatimento(5010, rep));
    q->execute();
    QList<int> pedidos;
    while (q->next()) pedidos << q->value(0).toInt();
    // Order 13406 was a valid rebate until its title was settled above; the list drops it while
    // 13401 and 13405 remain.
    EXPECT_TRUE(pedidos.contains(13401) && pedidos.contains(13405) && !pedidos.contains(13406)) << pedidos.size();
}

TEST_F(Devolucao, BonusCategoryAndPayableLink) {
    EXPECT_TRUE(CategoriaBonificacao(*session, 13405));
    EXPECT_FALSE(CategoriaBonificacao(*session, 13401));
    // Zero and a number that does not exist both give null, so null is the one answer a caller has
    // to handle for no title.
    EXPECT_TRUE(TituloPagarGravado(*session, 0).isNull());
    EXPECT_TRUE(TituloPagarGravado(*session, 987654).isNull());
    // Takes whichever payable title the demo data has, so the test is not tied to a number.
    const QVariant existente = scalar("SELECT MIN(SEQUENCIAL_TITULO_PAGAR) FROM KARVO_FIN.TITULO_PAGAR");
    ASSERT_FALSE(existente.isNull());
    EXPECT_EQ(TituloPagarGravado(*session, existente), existente);
    LigaTituloPagar(*session, 5, existente);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.DEVOLUCAO_PEDIDO_PAGAR WHERE ID_DEVOLUCAO_PEDIDO = 5"), 1);
}

TEST_F(Devolucao, ShippedQuantityIsAlsoTheQuantityToInvoice) {
    GravaItemExpedido(*session, 13407, 40, 812.5);
    // Oracle turns the numbers into text here with the session's decimal separator, so the
    // expected text counts on a point.
    EXPECT_EQ(scalar("SELECT QUANTIDADE_EXPEDIDO || '/' || QUANTIDADE_FATURAR || '/' || QUANTIDADE_PESO "
                     "FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 13407")
                  .toString(),
              "40/40/812.5");
    EXPECT_EQ(SimNao(0), QString::fromUtf8("Não"));
    EXPECT_EQ(SimNao(1), "Sim");
    // An empty value reads as no, just like 0.
    EXPECT_EQ(SimNao({}), QString::fromUtf8("Não"));
}

}  // namespace
