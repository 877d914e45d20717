// The items of a manual note as its detail stores them, on the demo note of
// series 92: the note's totals from its items, the checks before an item is
// stored, and one transaction for the item, its tax lines, the discount
// spread and the note's totals.
#include "invoices/item/itens_nota_avulsa.h"

#include "tests/invoices/item/item_nota_avulsa_test.h"
#include "tests/support/fault_harness.h"

#include <cmath>

namespace {

using karvo_test::kItem;
using karvo_test::kNota;

// Joins the item form of the base fixture with the note's item list. The list's callbacks are
// replaced by fixture members, so a test can see which totals reached the note's row and how often
// the user was asked.
class Itens : public karvo_test::ItemNotaAvulsaTest {
protected:
    // The base SetUp goes first because it provides the session that the item list is built on.
    void SetUp() override {
        ItemNotaAvulsaTest::SetUp();
        itens = std::make_unique<invoices::ItensNotaAvulsa>(*session);
        itens->ctx = contexto();
        // Reads the four columns from the table at each call, so a test changes the note with a
        // plain UPDATE and the next calculation sees it.
        itens->notaAtual = [this] {
            QVariantMap n;
            for (const char* c : {"TOTAL_PRODUTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI", "DESCONTO_VALOR"})
                n.insert(c, scalar(QString("SELECT %1 FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %2")
                                       .arg(c)
                                       .arg(kNota)));
            return n;
        };
        // Keeps the last totals handed to the form. An empty map means the callback has not run
        // since the map was last cleared.
        itens->aplicaTotais = [this](const QVariantMap& t) { linhaNota = t; };
        // Counts the question before answering it, so a test can check both that it was asked and
        // what each answer leads to.
        itens->perguntaReprocessar = [this] {
            ++perguntas;
            return resposta;
        };
    }
    invoices::ContextoItensNota contexto(int utilizaNfe = 1) {
        invoices::ContextoItensNota c;
        c.nota = kNota;
        c.codigoEmpresa = 1;
        c.ufEmpresa = "MT";
        c.utilizaNfe = utilizaNfe;
        return c;
    }
    // The note's items replaced by plain rows: unit, quantity, weight, price,
    // total and the other columns given.
    void so(const std::vector<QVariantMap>& linhas) {
        // The old items go first, so the totals depend on the given rows alone and the ids from
        // 97001 on can be used again by the next call.
        exec("DELETE FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", kNota}});
        int k = 0;
        for (const QVariantMap& l : linhas) {
            // The counter moves in this insert, and the updates below reuse it to reach the same
            // row: the first row is 97001, the second 97002.
            exec("INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO) "
                 "VALUES (:I, :N, 'P')",
                 {{"I", 97000 + ++k}, {"N", kNota}});
            // Each row may bring a different set of columns, hence one update per column. A column
            // name cannot be a bound parameter, so it is written into the statement, while the
            // value is bound.
            for (auto it = l.cbegin(); it != l.cend(); ++it)
                exec(QString("UPDATE KARVO_MAT.ITEM_NOTA_SERVICO SET %1 = :V WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I")
                         .arg(it.key()),
                     {{"V", it.value()}, {"I", 97000 + k}});
        }
    }
    // Runs the calculation without the item form or the list's save. The defaults describe an
    // ordinary note: ISS not deducted and item totals worked out instead of taken as typed.
    QVariantMap calcula(double incideIss = 0, int lancar = 0, int complementar = 0) {
        return invoices::CalculaValores(*session, nota(), incideIss, lancar, complementar);
    }
    // The callback returns amounts without the note's key, which the calculation needs to find the
    // items, so the key is added here.
    QVariantMap nota() {
        auto n = itens->notaAtual();
        n.insert("SEQUENCIAL_NOTA_SAIDA", kNota);
        return n;
    }
    // Reads what is stored in the note's row, to set against linhaNota, which holds what the form
    // was given.
    QVariant daNota(const char* c) {
        return scalar(QString("SELECT %1 FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %2").arg(c).arg(kNota));
    }
    int linhas() { return conta("SELECT COUNT(*) FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9201"); }
    std::unique_ptr<invoices::ItensNotaAvulsa> itens;
    QVariantMap linhaNota;
    int perguntas = 0;
    bool resposta = true;
};

// The fixed columns are inserted last and win over the same keys in extra. A total that differs
// from quantity times price therefore has to be put in after the call.
QVariantMap un(double q, double vu, QVariantMap extra = {}) {
    extra.insert("CODIGO_UNIDADE_MEDIDA", "UN");
    extra.insert("QUANTIDADE", q);
    extra.insert("VALOR_UNITARIO", vu);
    extra.insert("VALOR_TOTAL", q * vu);
    return extra;
}

// The total is the products plus IPI, ST and retained monophasic ICMS, less the withheld taxes
// that apply and the discounts. Each case isolates one of these terms, so a failure names the rule
// that moved.
TEST_F(Itens, TheNotesTotalsFollowItsItems) {
    struct Caso {
        const char* nome;
        std::vector<QVariantMap> itens;
        double incideIss;
        double produtos, total;
    };
    // The withheld taxes are percentages of the line: 1 % of 1001 is 10,01 and leaves 990,99,
    // while INSS takes 11 % of 1000 without a minimum. IPI adds 10 % of 200 and a typed 7,50 to
    // 500, giving 527,50. The KG line is priced by weight, 3,333 × 1,5, and not by its quantity of
    // 1. In the discounts, 10 % of 20 × 10 takes 20, and the second line's typed 3 replaces its
    // own 10 %, so 200 becomes 177.
    const std::vector<Caso> casos{
        {"IRRF of exactly 10,00 is not deducted", {un(1, 1000, {{"IRRF", 1}})}, 0, 1000, 1000},
        {"IRRF of 10,01 is", {un(1, 1001, {{"IRRF", 1}})}, 0, 1001, 990.99},
        {"INSS always", {un(2, 500, {{"INSS", 11}})}, 0, 1000, 890},
        {"ISS without INCIDE_ISS", {un(1, 1000, {{"ISS", 5}})}, 0, 1000, 1000},
        {"ISS with INCIDE_ISS", {un(1, 1000, {{"ISS", 5}})}, 1, 1000, 950},
        {"IPI by rate and by value", {un(2, 100, {{"IPI", 10}}), un(1, 300, {{"IPI_VALOR", 7.5}})}, 0, 500, 527.5},
        {"ST and retained monophasic ICMS add",
         {un(1, 100, {{"VALOR_ICMS_ST", 12.34}, {"VICMSMONORETEN", 3.21}})}, 0, 100, 115.55},
        {"units rounded, ties to even", {un(3, 1.6675)}, 0, 5.0, 5.0},
        {"kg by weight, halves up",
         {{{"CODIGO_UNIDADE_MEDIDA", "KG"}, {"PESO", 3.333}, {"QUANTIDADE", 1}, {"VALOR_UNITARIO", 1.5}}}, 0, 5.0, 5.0},
        // Percentages on weight times price, whatever the unit; a value wins.
        {"discounts",
         {un(10, 10, {{"PESO", 20}, {"DESCONTO_PERCENTUAL", 10}}),
          {{"CODIGO_UNIDADE_MEDIDA", "KG"}, {"PESO", 50}, {"QUANTIDADE", 2}, {"VALOR_UNITARIO", 2},
           {"DESCONTO_PERCENTUAL", 10}, {"DESCONTO_VALOR", 3}}},
         0, 200, 177},
    };
    for (const Caso& c : casos) {
        // Replaces the items of the previous case, so no case adds to another.
        so(c.itens);
        const QVariantMap t = calcula(c.incideIss);
        EXPECT_NEAR(t.value("TOTAL_PRODUTOS").toDouble(), c.produtos, 0.005) << c.nome;
        EXPECT_NEAR(t.value("VALOR_TOTAL").toDouble(), c.total, 0.005) << c.nome;
    }
    // Weights, volumes, discount from the note's rows too.
    exec("INSERT INTO KARVO_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR) "
         "VALUES (97001, 9201, 20)");
    // Two lines of 100 and 300 make 400 of products, and the note's own discount of 20 brings the
    // total to 380. The weights add up to 200,5 and serve as gross and net alike; the volumes are
    // the quantities, 4 + 6.
    so({un(4, 25, {{"PESO", 80}}), un(6, 50, {{"PESO", 120.5}})});
    const QVariantMap t = calcula();
    EXPECT_DOUBLE_EQ(t.value("PESO_BRUTO").toDouble(), 200.5);
    EXPECT_DOUBLE_EQ(t.value("PESO_LIQUIDO").toDouble(), 200.5);
    EXPECT_DOUBLE_EQ(t.value("QUANTIDADE_VOLUMES").toDouble(), 10);
    EXPECT_DOUBLE_EQ(t.value("DESCONTO_VALOR").toDouble(), 20);
    EXPECT_DOUBLE_EQ(t.value("VALOR_TOTAL").toDouble(), 380);
}

// With no items to add up, the typed products are the source: 800 + 15 of expenses − 50 of
// discount = 765. The typed IPI of 9 is reset to 0 and takes no part in the total.
TEST_F(Itens, ANoteWithoutItemsKeepsItsTypedProducts) {
    so({});
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 800, DESPESAS_ACESSORIAS = 15, VALOR_IPI = 9 "
         "WHERE SEQUENCIAL_NOTA_SAIDA = 9201");
    exec("INSERT INTO KARVO_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR) "
         "VALUES (97001, 9201, 50)");
    const QVariantMap t = calcula();
    // The key is left out, not returned as 0, so that whoever stores the map does not overwrite
    // the typed figure.
    EXPECT_FALSE(t.contains("TOTAL_PRODUTOS")) << "the typed products stay";
    EXPECT_DOUBLE_EQ(t.value("VALOR_IPI").toDouble(), 0);
    EXPECT_DOUBLE_EQ(t.value("VALOR_TOTAL").toDouble(), 765);
    // A complement note whose category launches item totals takes them as typed.
    QVariantMap digitado = un(3, 10);
    digitado.insert("VALOR_TOTAL", 31.17);
    so({digitado});
    // Both flags are needed. With them the typed 31,17 counts; with the category's flag alone the
    // line goes back to 3 × 10 = 30.
    EXPECT_NEAR(calcula(0, 1, 1).value("TOTAL_PRODUTOS").toDouble(), 31.17, 1e-9);
    EXPECT_DOUBLE_EQ(calcula(0, 1, 0).value("TOTAL_PRODUTOS").toDouble(), 30);
    // A negative total becomes 0.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA_DESCONTO SET VALOR = 500");
    EXPECT_DOUBLE_EQ(calcula().value("VALOR_TOTAL").toDouble(), 0);
}

// ChecaItem both refuses and fills in: it may reject the item with a message, and on the way it
// writes derived fields onto it. The tests read the message first and then the fields.
TEST_F(Itens, TheChecksBeforeAnItemIsStored) {
    // Loads the stored item again before each change, so one case cannot spoil the next. It
    // returns the refusal's text, or "<aceito>" when the check passes. Changes made to tables or
    // to the context are not undone by it.
    auto checa = [&](const std::function<void(invoices::ItemNotaAvulsa&)>& prepara, bool formulario = true) {
        existente();
        prepara(*item);
        return recusa([&] { invoices::ChecaItem(*session, *item, itens->ctx, formulario); });
    };
    struct Caso {
        const char* nome;
        std::function<void(invoices::ItemNotaAvulsa&)> prepara;
        std::string resultado;
    };
    const std::string diferidoMaior =
        "Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!";
    const std::string diferidoMenor =
        "Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!";
    const std::string combustivel = "A natureza de operação informada é de notas fiscais de combustível e o produto "
                                    "informado não possui um código ANP cadastrado. Por favor verifique!";
    // Both ends of the deferral range are allowed: 0 and 100 pass, one hundredth beyond either is
    // refused. The first case, an item with nothing changed, makes sure that each refusal below
    // comes from its own change.
    const std::vector<Caso> casos{
        {"the stored item", [](auto&) {}, "<aceito>"},
        {"deferral 100", [](auto& i) { i.item.set("ICMS_DIFERIDO", 100); }, "<aceito>"},
        {"deferral 0", [](auto& i) { i.item.set("ICMS_DIFERIDO", 0); }, "<aceito>"},
        {"deferral 100,01", [](auto& i) { i.item.set("ICMS_DIFERIDO", 100.01); }, diferidoMaior},
        {"deferral -0,01", [](auto& i) { i.item.set("ICMS_DIFERIDO", -0.01); }, diferidoMenor},
        {"no ICMS situation", [](auto& i) { i.item.set("CODIGO_SITUACAO_TRIBUTARIA", "999"); },
         "Situação tributária do ICMS não informada ou inválida!"},
        {"an outside nature in the company's state", [](auto& i) { i.item.set("CODIGO_NATUREZA_OPERACAO", 6101); },
         "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {"a nature that does not exist", [](auto& i) { i.item.set("CODIGO_NATUREZA_OPERACAO", 1234); },
         "Natureza de Operação inexistente !"},
        {"fuel without an ANP code",
         [](auto& i) {
             // Nature, product code and material change together, so that the item points at a
             // single product that has no ANP code.
             i.item.set("CODIGO_NATUREZA_OPERACAO", 5656);
             i.item.set("CODIGO_PRODUTO", "13002");
             i.item.set("CODIGO_MATERIAL", 13002);
         },
         combustivel},
        {"a warehouse without the material", [](auto& i) { i.item.set("CODIGO_ALMOXARIFADO", 777); },
         "Almoxarifado não cadastrado para este material, verifique o cadastro de Materiais na Aba Estoque."},
        {"no PIS/COFINS situation", [](auto& i) { i.item.set("SITUACAO_TRIBUTARIA_PIS", QVariant()); },
         "É necessário informar a situação tributária de PIS/COFINS!"},
    };
    for (const Caso& c : casos) EXPECT_EQ(checa(c.prepara), c.resultado) << c.nome;

    // The recipient's state 'EX' takes only export natures.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET UF = 'EX' WHERE SEQUENCIAL_NOTA_SAIDA = 9201");
    // The untouched item, accepted a moment ago, is refused once the recipient is abroad, as its
    // nature is for sales inside the state.
    EXPECT_EQ(checa([](auto&) {}), "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !");
    // Put back at once because the following checks, and the UF_CONSUMO they expect, depend on it.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET UF = 'MT' WHERE SEQUENCIAL_NOTA_SAIDA = 9201");

    // Fuel with an ANP code fills it and the note's state.
    EXPECT_EQ(checa([](auto& i) {
                  i.item.set("CODIGO_NATUREZA_OPERACAO", 5656);
                  i.item.set("CODIGO_PRODUTO", "13001");
                  i.item.set("CODIGO_MATERIAL", 13001);
                  // Warehouse 0 passes the check that refuses 777 above, which leaves the ANP rule
                  // as the one being tested.
                  i.item.set("CODIGO_ALMOXARIFADO", 0);
              }),
              "<aceito>");
    // These come from the check itself: the preparation set the codes but neither the ANP code,
    // nor the state, nor the nature's description.
    EXPECT_EQ(s("CODIGO_PRODUTO_ANP"), "620101001");
    EXPECT_EQ(s("UF_CONSUMO"), "MT");
    EXPECT_EQ(s("DESCRICAO_NATUREZA_OPERACAO"), "Venda de combustível ou lubrificante");

    // Guideline price: a typed one stays when the table has one; none gives 0.
    exec("UPDATE KARVO.CONFIG_KARVO SET TABELA_PAUTA = 97");
    // With a price in the configured table, a null field takes its 2,75 and a typed 3,1 is kept.
    // Once the row is deleted, the typed 3,1 is replaced by 0.
    exec("INSERT INTO KARVO_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (97, 92011, 2.75)");
    checa([](auto& i) { i.item.set("VALOR_UNITARIO_PAUTA", QVariant()); });
    EXPECT_DOUBLE_EQ(v("VALOR_UNITARIO_PAUTA"), 2.75);
    checa([](auto& i) { i.item.set("VALOR_UNITARIO_PAUTA", 3.1); });
    EXPECT_DOUBLE_EQ(v("VALOR_UNITARIO_PAUTA"), 3.1);
    exec("DELETE FROM KARVO_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 97");
    checa([](auto& i) { i.item.set("VALOR_UNITARIO_PAUTA", 3.1); });
    EXPECT_DOUBLE_EQ(v("VALOR_UNITARIO_PAUTA"), 0);

    // Assets outnumbering the quantity.
    exec("INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, SEQUENCIAL_ITEM_NOTA_SERVICO, ID_BEM) "
         "VALUES (1, 9201, 1)");
    exec("INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, SEQUENCIAL_ITEM_NOTA_SERVICO, ID_BEM) "
         "VALUES (2, 9201, 2)");
    // Filled by recusa with the name of the field that the refusal points to.
    QString campo;
    existente();
    item->item.set("QUANTIDADE", 1);
    EXPECT_EQ(recusa([&] { invoices::ChecaItem(*session, *item, itens->ctx, true); }, &campo),
              "A quantidade de bens não pode ser maior que a quantidade total de itens!");
    EXPECT_EQ(campo, "DBEdit2");
    // Two assets for a quantity of 2 is the limit and is accepted.
    EXPECT_EQ(checa([](auto& i) { i.item.set("QUANTIDADE", 2); }), "<aceito>");

    // An electronic service note: a service, and no tax checks.
    itens->ctx.notaServicoEletronica = 1;
    // Situation 999 was refused in the cases above. It passes here because the service note skips
    // the tax checks, and the item's type is turned into "S" in the same call.
    EXPECT_EQ(checa([](auto& i) { i.item.set("CODIGO_SITUACAO_TRIBUTARIA", "999"); }), "<aceito>");
    EXPECT_EQ(s("TIPO"), "S");
    // The context belongs to the fixture and is not reloaded by existente(), so the flag would
    // still be on for the checks below.
    itens->ctx.notaServicoEletronica = 0;

    // Without the form only the clamps, the NF-e rate and the ST code.
    existente();
    item->item.set("CODIGO_SITUACAO_TRIBUTARIA", "999");
    item->item.set("VALOR_COMBATE_POBREZA", -1.5);
    // With the last argument false the same 999 no longer stops the check, yet the item is still
    // adjusted: the negative FCP rises to 0 and the NF-e rate is filled with 12.
    invoices::ChecaItem(*session, *item, itens->ctx, false);
    EXPECT_DOUBLE_EQ(v("VALOR_COMBATE_POBREZA"), 0);
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_ICMS_NFE"), 12);
}

// The nature offers two codes, one for items with an ST value and one for items without. This item
// has no ST value, so it gets '0' and not '2'.
TEST_F(Itens, AChangedNatureRecomputesTheSTCodeUnlessTypedByHand) {
    exec("UPDATE KARVO_MAT.NATUREZA_OPERACAO SET OPERACAO_ST_DIEF = '2', OPERACAO_ST_DIEF_SEM = '0' "
         "WHERE CODIGO_NATUREZA_OPERACAO = 5401");
    existente();
    item->item.set("CODIGO_NATUREZA_OPERACAO", 5401);
    invoices::ChecaItem(*session, *item, itens->ctx, false);
    EXPECT_EQ(s("OPERACAO_ST_DIEF"), "0") << "no ST value";
    // Loaded again because the first check has already written a code on the item; the typed "9"
    // must be compared with the stored one, not with that.
    existente();
    item->item.set("CODIGO_NATUREZA_OPERACAO", 5401);
    item->item.set("OPERACAO_ST_DIEF", "9");
    invoices::ChecaItem(*session, *item, itens->ctx, false);
    EXPECT_EQ(s("OPERACAO_ST_DIEF"), "9");
}

// Adding an item: checks, post, lines, spread, totals, commit; all or nothing
// over the item, the tax lines and the note.
TEST_F(Itens, AnItemIsStoredWithItsLinesAndTheNotesTotalsOrNotAtAll) {
    exec("INSERT INTO KARVO_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, VALOR) "
         "VALUES (97001, 9201, 10)");
    // Names the tables whose statements may be made to fail. The same save runs repeatedly with
    // the fault at different points, and h.check judges the outcome after each run.
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.ITEM_NOTA_SERVICO", "KARVO_FIS.TRIBUTACAO_SAIDA",
                                          "KARVO_MAT.NOTA_SAIDA"});
    // linhaNota lives in memory, so a database rollback does not undo it; without clearing it, a
    // failed run could show the totals of an earlier one.
    h.reset = [&] { linhaNota.clear(); };
    // Faults inside the save only, every other point (the suite stays fast).
    h.armLater = true;
    h.sample = [](int n) { return n % 2 == 1; };
    h.check = [&](const karvo_test::FaultRun& r) {
        // The note starts with one item. A failed save must leave that one, even if the fault came
        // after the new item was inserted.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 9201"),
                  r.failed ? 1 : 2);
        if (r.failed) {
            EXPECT_TRUE(linhaNota.isEmpty()) << "the note row is not touched by a failed save";
            return;
        }
        // The new item is worth 500 × 3 = 1500, by its weight and not by its quantity of 20. With
        // the stored 3250 that makes 4750, less the discount of 10.
        EXPECT_NEAR(daNota("TOTAL_PRODUTOS").toDouble(), 3250 + 1500, 0.001);
        EXPECT_NEAR(daNota("VALOR_TOTAL").toDouble(), 4750 - 10, 0.001);
        EXPECT_NEAR(linhaNota.value("VALOR_TOTAL").toDouble(), 4740, 0.001);
        // The spread: 10,00 by value, the cents on the largest item.
        EXPECT_NEAR(scalar("SELECT SUM(VALOR_DESCONTO_RATEIO) FROM KARVO_MAT.ITEM_NOTA_SERVICO "
                           "WHERE SEQUENCIAL_NOTA_SAIDA = 9201")
                        .toDouble(),
                    10, 1e-9);
        // 10 × 3250 / 4750 = 6,842, stored as 6,84; the new item carries the other 3,16, so the
        // shares add up to exactly 10.
        EXPECT_NEAR(scalar("SELECT VALOR_DESCONTO_RATEIO FROM KARVO_MAT.ITEM_NOTA_SERVICO "
                           "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 9201")
                        .toDouble(),
                    6.84, 1e-9);
        // Still a single generated ICMS line after the second item, so the save does not pile new
        // lines onto the old ones.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9201 "
                        "AND ORIGEM = 'A' AND CODIGO_TIPO_IMPOSTO = 1"),
                  1);
    };
    h.run([&] {
        // The item is created inside the run because each repetition needs a fresh one, not the
        // one left by the save before.
        novo("92011");
        // Attaches the list's hooks, which make the item's save also rebuild the tax lines and the
        // note's totals. solta() detaches them at the end.
        itens->liga(*item);
        item->item.set("SITUACAO_TRIBUTARIA_PIS", "01");
        item->item.set("PESO", 500);
        item->item.set("QUANTIDADE", 20);
        item->item.set("VALOR_UNITARIO", 3);
        h.arm();
        item->Grava();
        h.disarm();
        invoices::ItensNotaAvulsa::solta(*item);
    });
    // Guards the test itself: if no fault had been reached, the successful run alone would pass
    // and the rollback would go unproved.
    EXPECT_GT(h.failures(), 0);
}

// What decides the question is whether the note has tax lines, not how many items it has. After a
// "No" there are still none, so the second item asks again; once they exist, the third is saved
// without asking.
TEST_F(Itens, WithoutNFeTheFirstItemAsksAndLaterItemsRegenerateSilently) {
    itens->ctx = contexto(0);
    // The demo note already has a line, which would suppress the first question.
    exec("DELETE FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9201");
    auto adiciona = [&](double peso) {
        novo("92011");
        itens->liga(*item);
        item->item.set("SITUACAO_TRIBUTARIA_PIS", "01");
        item->item.set("PESO", peso);
        item->item.set("QUANTIDADE", 1);
        item->item.set("VALOR_UNITARIO", 2);
        item->Grava();
        invoices::ItensNotaAvulsa::solta(*item);
    };
    resposta = false;
    adiciona(100);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(linhas(), 0) << "No: no lines";
    resposta = true;
    adiciona(200);
    EXPECT_EQ(perguntas, 2);
    EXPECT_GT(linhas(), 0);
    // Taken before the third item, whose 300 × 2 has to raise it. A base that did not grow would
    // mean the lines were kept as they were and not regenerated.
    const double base = scalar("SELECT SUM(BASE_CALCULO) FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9201")
                            .toDouble();
    adiciona(300);
    EXPECT_EQ(perguntas, 2) << "lines exist: no question";
    EXPECT_GT(scalar("SELECT SUM(BASE_CALCULO) FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9201")
                  .toDouble(),
              base);
}

TEST_F(Itens, DeletingTheLastItemBringsTheTotalsBackToTheTypedProducts) {
    // An export row hangs from the item and has to be deleted with it, in the same transaction.
    exec("INSERT INTO KARVO_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_ITEM_NOTA_SERVICO, "
         "QUANTIDADE_EXPORTADA) VALUES (90001, 9201, 10)");
    // The typed products that must remain once no item is left: 3100 + 25 of expenses gives the
    // total of 3125 expected below.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 3100, DESPESAS_ACESSORIAS = 25 WHERE SEQUENCIAL_NOTA_SAIDA = 9201");
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.ITEM_NOTA_SERVICO", "KARVO_FIS.TRIBUTACAO_SAIDA",
                                          "KARVO_MAT.NOTA_SAIDA", "KARVO_MAT.ITEM_NOTA_EXPORTACAO"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 9201"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 9201"), 0);
        EXPECT_EQ(linhas(), 0) << "the generated ICMS line went with the item";
        EXPECT_DOUBLE_EQ(daNota("TOTAL_PRODUTOS").toDouble(), 3100);
        EXPECT_DOUBLE_EQ(daNota("VALOR_TOTAL").toDouble(), 3125);
        EXPECT_DOUBLE_EQ(daNota("VALOR_IPI").toDouble(), 0);
    };
    h.armLater = true;
    h.sample = [](int n) { return n % 2 == 0; };
    // existente() is inside the run because each repetition needs the item loaded again before
    // deleting it. The fault is armed after the loading, so it can strike the deletion and not the
    // preparation.
    h.run([&] {
        existente();
        itens->liga(*item);
        h.arm();
        item->Exclui();
        h.disarm();
        invoices::ItensNotaAvulsa::solta(*item);
    });
    EXPECT_GT(h.failures(), 0);
}

// Shows that the recalculation belongs to the hooks and not to the item: saved on its own, the
// item changes its row and leaves the note, its lines and the form untouched.
TEST_F(Itens, ASaveWithoutTheHooksRecalculatesNothing) {
    // Joins both figures into one text, so a single comparison covers the total and the products.
    const QString antes = scalar("SELECT TO_CHAR(VALOR_TOTAL) || '|' || TO_CHAR(TOTAL_PRODUTOS) FROM KARVO_MAT.NOTA_SAIDA "
                                 "WHERE SEQUENCIAL_NOTA_SAIDA = 9201")
                              .toString();
    existente();
    itens->liga(*item);
    // Attaching and detaching at once checks that solta() really undoes liga(), which an item that
    // was never attached would not show.
    invoices::ItensNotaAvulsa::solta(*item);
    item->item.set("PESO", 2000);
    item->Grava();
    // The weight of 2000 at a price of 2,60 gives 5200, so the save did take place and the
    // unchanged figures below are not due to a save that did nothing.
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 9201")
                         .toDouble(),
                     5200);
    EXPECT_EQ(scalar("SELECT TO_CHAR(VALOR_TOTAL) || '|' || TO_CHAR(TOTAL_PRODUTOS) FROM KARVO_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = 9201")
                  .toString(),
              antes);
    // The base of the tax line is still the one from before the new weight.
    EXPECT_DOUBLE_EQ(scalar("SELECT BASE_CALCULO FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9201")
                         .toDouble(),
                     1895.72);
    EXPECT_TRUE(linhaNota.isEmpty());
}

}  // namespace
