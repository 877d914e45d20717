// The re-invoicing order of a return without screens, on the demo return of
// note 14601: the price check against the policy (base table, released and
// promotion prices, a table without base), the save checks and their
// refusals, the returned products brought in once, the composition, what
// closing deletes and the released shipment, all or nothing; the policy's
// routines as the database calls them.

#include "shipments/returns/rules/digitacao_pedido.h"

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <gtest/gtest.h>

namespace {

using namespace shipments;
using namespace shipments::pedido;

// Builds the valid inputs of these tests: a stored order, an item to price, an order as the editor
// holds it and the context of the save checks. A test takes one and changes just the field it is
// about, so a refusal can be traced to that field.
class Digitacao : public karvo_test::DemoTest {
protected:
    // A new order of the demo return's client, written as the editor's first save writes it.
    QVariant novoPedido() {
        // One sequence value serves as key and as order number, so repeated calls, such as those
        // of a harness reset, do not collide.
        const QVariant p = scalar("SELECT KARVO_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL");
        exec("INSERT INTO KARVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, DATA_EMISSAO, CODIGO_CLIENTE, "
             "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_REGIAO_VENDA, "
             "SITUACAO, ORDEM_CARREGAMENTO) VALUES (:P, 1, :P, TRUNC(SYSDATE), 5010, 701, 14602, 2, 14601, 'A', 0)",
             {{"P", p}});
        // Lists the order under key 0 of CLAUSULA_IN, where ChecaPedido also puts the order it has
        // checked.
        exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :P)", {{"P", p}});
        return p;
    }
    ItemPreco item(int produto, const char* codigo, double unitario, int tabela = 14602) {
        ItemPreco i;
        i.pedido = 14601;
        i.tabela = tabela;
        i.empresa = 1;
        i.cliente = 5010;
        i.condicao = 2;
        i.representante = 701;
        i.produto = produto;
        i.codigoProduto = codigo;
        i.unidade = "U";
        i.quantidade = 10;
        i.valorUnitario = unitario;
        i.pesoBruto = 20.5;
        // The item carries a table price of 10, different from the 9 the policy gives for product
        // 8001, so a test can tell which of the two a result came from.
        i.valorUnitarioTabela = 10.0;
        return i;
    }
    // Holds what a user types, such as table 147 and condition 30, and leaves the region empty.
    // ChecaPedido has to find the keys behind these and fill in the region.
    QVariantMap pedidoValido() {
        return {{"SEQUENCIAL_PEDIDO", 14699},        {"CODIGO_EMPRESA", 1},       {"CODIGO_CLIENTE", 5010},
                {"CODIGO_REPRESENTANTE", 701},       {"SEQUENCIAL_CATEGORIA_PEDIDO", 7601},
                {"NUMERO_TABELA", 147},              {"CODIGO_CONDICAO_PAGAMENTO", "30"},
                {"ID_ESPECIE_COBRANCA", 1},          {"SEQUENCIAL_REGIAO_VENDA", {}}};
    }
    // The same-day question is answered with yes, so it cannot stop a test that is about something
    // else.
    ContextoChecagem contexto() {
        ContextoChecagem c;
        c.usuario = "DEMO";
        c.filtroDigitacao = "R";
        c.confirmaMesmaData = [] { return true; };
        return c;
    }
};

TEST_F(Digitacao, RoundsHalvesToEven) {
    // The half is judged on the decimal number as written: 2.675 is slightly less than that as a
    // double and still gives 2.68. Ties go to the even digit, so 8.485 falls to 8.48 while 8.495
    // rises to 8.50; 8.4949 is no tie and falls.
    const std::pair<double, double> casos[] = {{8.495, 8.50}, {8.485, 8.48}, {2.675, 2.68}, {1.005, 1.00},
                                               {8.4949, 8.49}, {8.50, 8.50}, {0.125, 0.12}, {0.135, 0.14}};
    for (auto [v, r] : casos) EXPECT_DOUBLE_EQ(Arredonda2(v), r) << v;
}

// Table 147 is bounded by the base table 146: 8001 base 10,00 released 8,50;
// 8002 base 20,00 promotion 17,00; 8003 priced in 147 but not in 146; table
// 148 has no base and 8001 at 11,00.
TEST_F(Digitacao, PriceCheckAgainstThePolicy) {
    struct Caso {
        int produto;
        const char* codigo;
        double unitario;
        int tabela;
        const char* recusa;  // nullptr: accepted
    };
    const Caso casos[] = {
        {8001, "CX-ALCATRA", 8.50, 14602, nullptr},
        {8001, "CX-ALCATRA", 8.49, 14602, "Valor unitário não pode ser menor que 8,50 !"},
        {8001, "CX-ALCATRA", 8.495, 14602, nullptr},  // 8,50 once rounded
        {8001, "CX-ALCATRA", 10.00, 14602, nullptr},
        {8002, "CX-PICANHA", 17.00, 14602, nullptr},
        {8002, "CX-PICANHA", 16.99, 14602, "Valor unitário não pode ser menor que 17,00 !"},
        {8003, "CX-COSTELA", 50.00, 14602, "O Produto CX-COSTELA não está informado na Tabela Base 146 .Verifique!"},
        {13201, "X", 50.00, 14602, "Este produto não pertence à esta tabela! "},
        {8001, "CX-ALCATRA", 10.99, 14603, "Valor unitário não pode ser menor que 11,00 !"},
        {8001, "CX-ALCATRA", 11.00, 14603, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.produto << " at " << c.unitario << " in " << c.tabela);
        try {
            // The price is rounded before it is compared: 8.495 becomes 8.50 and meets the minimum
            // of 8,50, while 8.49 stays below it. In table 14603, which has no base, the table's
            // own price of 11,00 is the minimum.
            ChecaPrecoItem(*session, item(c.produto, c.codigo, c.unitario, c.tabela));
            EXPECT_EQ(c.recusa, nullptr);
        } catch (const Recusa& r) {
            // Stops here when a price that should pass was refused, because building the expected
            // text needs a real pointer.
            ASSERT_NE(c.recusa, nullptr) << r.mensagem.toStdString();
            EXPECT_EQ(r.mensagem, QString::fromUtf8(c.recusa));
        }
    }
    // The limit of items refuses a change once the order holds that many.
    ItemPreco i = item(8001, "CX-ALCATRA", 9);
    // Order 14601 holds three items: a limit of 3 is already reached and refuses, a limit of 4
    // still lets the item through.
    i.limiteItens = 3;
    EXPECT_THROW(ChecaPrecoItem(*session, i), Recusa);
    i.limiteItens = 4;
    EXPECT_NO_THROW(ChecaPrecoItem(*session, i));
}

TEST_F(Digitacao, ReInvoicingKeepsTheItemsTablePrice) {
    ItemPreco i = item(8001, "CX-ALCATRA", 9);
    // For a re-invoicing the item's own table price of 10 comes back, while the minimum is still
    // the policy's 9. With kind 0, below, the table price is the policy's 9 as well.
    i.tipoDevolucao = 1;
    PrecoChecado r = ChecaPrecoItem(*session, i);
    EXPECT_DOUBLE_EQ(r.VALOR_UNITARIO_TABELA.toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(r.VALOR_UNITARIO_MINIMO.toDouble(), 9.0);
    EXPECT_DOUBLE_EQ(r.PESO_MINIMO_NEGOCIADO.toDouble(), 500);
    i.tipoDevolucao = 0;
    EXPECT_DOUBLE_EQ(ChecaPrecoItem(*session, i).VALOR_UNITARIO_TABELA.toDouble(), 9.0);
    // Without pricing by table the policy is not read: the item's price stays.
    exec("UPDATE KARVO.CONFIG_KARVO SET UTILIZA_TABELA_PRECO = 0");
    // A price of 1 is far below the minimum and would be refused if the policy were still read.
    i.valorUnitario = 1;
    r = ChecaPrecoItem(*session, i);
    EXPECT_DOUBLE_EQ(r.VALOR_UNITARIO_TABELA.toDouble(), 10.0);
    // No minimum comes back as null, not as 0.
    EXPECT_TRUE(r.VALOR_UNITARIO_MINIMO.isNull());
}

TEST_F(Digitacao, SaveChecksAndTheirRefusals) {
    {
        QVariantMap p = pedidoValido();
        // The check writes into the map it is given: it adds the keys of the table and the
        // condition, the region and the form of the order, which the save then uses.
        ChecaPedido(*session, p, contexto());
        EXPECT_EQ(p["SEQUENCIAL_REGIAO_VENDA"].toInt(), 14601) << "the client's region";
        EXPECT_EQ(p["SEQUENCIAL_TABELA_PRECO"].toInt(), 14602);
        EXPECT_EQ(p["SEQUENCIAL_CONDICAO_PAGAMENTO"].toInt(), 2);
        EXPECT_EQ(p["FORMA_PEDIDO"].toString(), "N");
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 14699"), 1);
        // The map now holds the filled-in keys, and checking it again must neither refuse it nor
        // list the order a second time.
        ChecaPedido(*session, p, contexto());
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 14699"), 1) << "once";
    }
    struct Caso {
        const char* campo;
        QVariant valor;
        const char* mensagem;
    };
    // Each case spoils one field of an otherwise valid order, so the message shows which check
    // refused it.
    const Caso casos[] = {
        {"CODIGO_REPRESENTANTE", 13201, "Esse Cliente não é desse Representante!"},
        {"NUMERO_TABELA", 148, "Essa Tabela de Preço não pertence a este Representante!"},
        {"CODIGO_CONDICAO_PAGAMENTO", "AV", "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"ID_ESPECIE_COBRANCA", 2, "Essa Espécie de Pagamento não é desse Representante!"},
        {"SEQUENCIAL_CATEGORIA_PEDIDO", 13401,
         "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!"},
    };
    for (const Caso& c : casos) {
        // A fresh map for each case, because the check changes the one it receives.
        QVariantMap p = pedidoValido();
        p[c.campo] = c.valor;
        try {
            ChecaPedido(*session, p, contexto());
            ADD_FAILURE() << c.campo << " accepted";
        } catch (const Recusa& r) {
            EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.campo;
        }
    }
    // A blocked client, by its latest history row.
    exec("INSERT INTO KARVO_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO, MOTIVO) "
         "VALUES (14690, 5010, SYSDATE, 'B', 'Atraso')");
    // The block was inserted after the table of cases; from here on the client is refused even
    // with an order that has no other fault.
    QVariantMap p = pedidoValido();
    try {
        ChecaPedido(*session, p, contexto());
        ADD_FAILURE() << "a blocked client accepted";
    } catch (const Recusa& r) {
        EXPECT_EQ(r.mensagem, QString::fromUtf8("Não é possível realizar esta operação com um Cliente Bloqueado!"));
    }
}

TEST_F(Digitacao, TeamsOfTheUserAndTheSameDayQuestion) {
    ContextoChecagem c = contexto();
    // With the filter E the order must belong to a sales team of the user, and DEMO has none yet.
    c.filtroDigitacao = "E";
    QVariantMap p = pedidoValido();
    try {
        ChecaPedido(*session, p, c);
        ADD_FAILURE() << "no team accepted";
    } catch (const Recusa& r) {
        EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8("O usuário \"DEMO\" não possui permissão de cadastro")));
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8("em nenhuma Equipe de Venda.")));
    }
    exec("INSERT INTO KARVO_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (14601, 7, 'Atacado')");
    exec("INSERT INTO KARVO_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (14601, 'DEMO')");
    ChecaPedido(*session, p, c);
    // The order named no team. With a single team to choose from, the check fills it in.
    EXPECT_EQ(p["ID_EQUIPE_VENDA"].toInt(), 14601) << "the user's only team";
    // The map still holds the key 14601 from the call before, yet the code 8 typed over it has to
    // be the one that is checked.
    p["CODIGO_EQUIPE_VENDA"] = 8;
    EXPECT_THROW(ChecaPedido(*session, p, c), Recusa) << "a team that is not the user's";

    // Another order of the client today: the question decides.
    novoPedido();
    c = contexto();
    // The same-day question is put for new orders, and the order just stored for client 5010 with
    // today's date is what raises it.
    c.novo = true;
    c.confirmaMesmaData = [] { return false; };
    p = pedidoValido();
    try {
        ChecaPedido(*session, p, c);
        ADD_FAILURE() << "No went on";
    } catch (const Recusa& r) {
        // The user has already answered No, so the refusal carries no text and there is nothing
        // more to tell.
        EXPECT_TRUE(r.mensagem.isEmpty());
    }
}

// Product 8002 comes without billing unit: its price is 0. Re-invoicing
// keeps each item's table price; a second call adds nothing.
TEST_F(Digitacao, ReturnedProductsComeInOnce) {
    const ContextoDevolucaoMercadoria d = LeDevolucao(*session, 14601, 1, true, false);
    const QVariant p = novoPedido();
    // Returns how many items were added. The second call finds the products already in the order
    // and returns 0.
    EXPECT_EQ(AdicionaItens(*session, p, d), 3);
    EXPECT_EQ(AdicionaItens(*session, p, d), 0);
    auto q = session->prepare("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, "
                              "TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO FROM KARVO_VEN.ITEM_PEDIDO "
                              "WHERE SEQUENCIAL_PEDIDO = :P ORDER BY SEQUENCIAL_ITEM_PEDIDO");
    q->bind("P", p);
    q->execute();
    // Product, quantity, unit price, table price and unit. Product 8002 keeps its table price of
    // 20 although its unit price is 0.
    const QVariantList esperado[] = {{8001, 40, 9.5, 10.0, "U"}, {8002, 120, 0.0, 20.0, "P"}, {8003, 10, 12.0, 12.0, "U"}};
    for (const QVariantList& e : esperado) {
        ASSERT_TRUE(q->next());
        EXPECT_EQ(q->value(0).toInt(), e[0].toInt());
        EXPECT_DOUBLE_EQ(q->value(1).toDouble(), e[1].toDouble());
        EXPECT_DOUBLE_EQ(q->value(2).toDouble(), e[2].toDouble()) << e[0].toInt();
        EXPECT_DOUBLE_EQ(q->value(3).toDouble(), e[3].toDouble());
        EXPECT_EQ(q->value(4).toString(), e[4].toString());
        EXPECT_EQ(q->value(5).toString(), "B");
        EXPECT_EQ(q->value(6).toInt(), 1);
    }
    EXPECT_FALSE(q->next());
    // The one item without a price is 8002, the product that came without a billing unit.
    EXPECT_EQ(ItensSemPreco(*session, p).size(), 1);
}

TEST_F(Digitacao, CompositionReplacesTheItem) {
    const QVariant p = novoPedido();
    AdicionaItens(*session, p, LeDevolucao(*session, 14601, 1, true, false));
    const QVariant costela =
        scalar("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND "
               "SEQUENCIAL_PRODUTO = 8003",
               {{"P", p}});
    Compoe(*session, p, costela, "U");
    // Three returned items, less the composed one, plus its two components make 4.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", p}}), 4);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_PRODUTO = 8003",
                    {{"P", p}}),
              0);
    // Items are numbered as they are added, so the lowest key is the first returned product, 8001.
    const QVariant alcatra =
        scalar("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", p}});
    try {
        Compoe(*session, p, alcatra, "U");
        ADD_FAILURE() << "8001 has no composition";
    } catch (const Recusa& r) {
        EXPECT_EQ(r.mensagem, QString::fromUtf8("Este produto não possui composição!"));
        // The refusal is marked as information, which lets a screen show it differently from an
        // error.
        EXPECT_EQ(r.tipo, Recusa::Informacao);
    }
}

TEST_F(Digitacao, ClosingDeletesOrShipsAllOrNothing) {
    const ContextoDevolucaoMercadoria d = LeDevolucao(*session, 14601, 1, true, false);
    EXPECT_EQ(d.placa_veiculo_devolucao, "QBR4F21");
    EXPECT_EQ(d.numero_lacre_devolucao, "L-14601");
    // Declared outside the lambdas because the reset stores a new order in it and both the run and
    // the check read that one.
    QVariant p;
    karvo_test::FaultHarness h(*session, {"KARVO_VEN.ROMANEIO", "KARVO_VEN.PEDIDO"});
    h.reset = [&] {
        // Clears the selection before novoPedido lists its order, so no order of an earlier run
        // stays selected.
        exec("DELETE FROM KARVO.CLAUSULA_IN");
        p = novoPedido();
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        // Reaches the shipment through the order's own link, so a shipment that was created but
        // not tied to the order gives no row.
        auto q = session->prepare("SELECT R.LIBERADO, R.PLACA_VEICULO, R.NUMERO_LACRE, R.SEQUENCIAL_TRANSPORTADORA, "
                                  "R.SEQUENCIAL_REGIAO_VENDA, R.OBSERVACOES, P.ORDEM_CARREGAMENTO "
                                  "FROM KARVO_VEN.PEDIDO P JOIN KARVO_VEN.ROMANEIO R "
                                  "ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO WHERE P.SEQUENCIAL_PEDIDO = :P");
        q->bind("P", p);
        q->execute();
        ASSERT_TRUE(q->next());
        // The shipment is released as soon as it is made; plate, seal and carrier come from the
        // return, the region from the order.
        EXPECT_EQ(q->value(0).toInt(), 1);
        EXPECT_EQ(q->value(1).toString(), "QBR4F21");
        EXPECT_EQ(q->value(2).toString(), "L-14601");
        EXPECT_EQ(q->value(3), d.sequencial_transportadora_devolucao);
        EXPECT_EQ(q->value(4).toInt(), 14601);
        EXPECT_EQ(q->value(5).toString(), "Entregar pela manhã");
        EXPECT_EQ(q->value(6).toInt(), 0);
    };
    h.run([&] { GeraRomaneio(*session, p, d, QString::fromUtf8("Entregar pela manhã")); });

    // An order gone gets no shipment.
    exec("DELETE FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", p}});
    // Counted before the refused call, so a shipment left behind without an order would show as a
    // difference.
    const int romaneios = conta("SELECT COUNT(*) FROM KARVO_VEN.ROMANEIO");
    EXPECT_ANY_THROW(GeraRomaneio(*session, p, d, {}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ROMANEIO"), romaneios);
}

TEST_F(Digitacao, DeletingTheOrderTakesItsItemsAndLinkAllOrNothing) {
    const ContextoDevolucaoMercadoria d = LeDevolucao(*session, 14601, 1, true, false);
    QVariant p;
    karvo_test::FaultHarness h(*session, {"KARVO_VEN.PEDIDO", "KARVO_VEN.ITEM_PEDIDO", "KARVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO",
                                          "KARVO_VEN.OCORRENCIA_PEDIDO"});
    // Each run needs the complete set again, since a successful run deletes the order with its
    // link, occurrence and items.
    h.reset = [&] {
        p = novoPedido();
        LigaPedidoDevolucao(*session, 1000, p);
        InsereOcorrencia(*session, p, 1);
        AdicionaItens(*session, p, d);
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        // The table name cannot be bound, so it is spliced in from this fixed list.
        for (const char* t : {"KARVO_VEN.PEDIDO", "KARVO_VEN.ITEM_PEDIDO", "KARVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO",
                              "KARVO_VEN.OCORRENCIA_PEDIDO"}) {
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_PEDIDO = :P").arg(t), {{"P", p}}), 0)
                << t;
        }
    };
    // Takes the return's number besides the order, the same 1000 that the reset linked it to.
    h.run([&] { ExcluiPedido(*session, p, 1000); });
}

TEST_F(Digitacao, AddingItemsIsAllOrNothing) {
    const ContextoDevolucaoMercadoria d = LeDevolucao(*session, 14601, 1, true, false);
    QVariant p;
    karvo_test::FaultHarness h(*session, {"KARVO_VEN.ITEM_PEDIDO"});
    h.reset = [&] { p = novoPedido(); };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (!r.failed) {
            // A finished run has all three products; a partial count would mean that items were
            // stored one by one.
            EXPECT_EQ(ItensDoPedido(*session, p), 3);
        }
    };
    h.run([&] { AdicionaItens(*session, p, d); });
}

// The policy's routines as SQL reads them: the table price, and the pending
// orders of the client (its open orders without note, the given one left out).
TEST_F(Digitacao, TablePriceAndPendingOrdersInSql) {
    EXPECT_DOUBLE_EQ(scalar("SELECT KARVO_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(14602, 8001, 1, 2, 5010, 14601) "
                            "FROM DUAL")
                         .toDouble(),
                     9.0);
    // A product outside the table gives null, not 0, and the arguments after the product may be
    // left out.
    EXPECT_TRUE(scalar("SELECT KARVO_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(14602, 13201) FROM DUAL").isNull());
    const QVariant p = novoPedido();
    AdicionaItens(*session, p, LeDevolucao(*session, 14601, 1, true, false));
    const QString pendentes = "SELECT KARVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(5010, 1, :P) FROM DUAL";
    // 40 × 20 kg × 9,50 + 120 × 0 + 10 × 15 kg × 12,00
    EXPECT_DOUBLE_EQ(scalar(pendentes, {{"P", 0}}).toDouble(), 9400.0);
    // Leaving out the order itself brings the sum to 0, so an order being edited does not count
    // against its own client.
    EXPECT_DOUBLE_EQ(scalar(pendentes, {{"P", p}}).toDouble(), 0.0);
}

}  // namespace
