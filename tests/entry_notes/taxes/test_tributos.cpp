// The numbers and checks of an entry note's items and taxes, on the demo
// plant: the note's values, the nature against the supplier's UF, the item
// checks, the default tax situation and the generation blocks.
#include "tests/entry_notes/notas_fixture.h"
#include "tests/support/fault_harness.h"

#include "entry_notes/taxes/tributos_nota_entrada.h"

#include <map>

namespace notas_test {
namespace {

using entry_notes::EntradaValores;

// These rules are plain calculations on a value structure, so the test needs neither the fixture
// nor a database session.
TEST(ValoresNota, ItemTotalsAndTheNoteValuesFollowTheirRules) {
    // The unit decides the factor: KG multiplies the price by the weight, 0.5 x 500 = 250, while
    // UN multiplies it by the quantity, 0.5 x 20 = 10.
    EXPECT_DOUBLE_EQ(entry_notes::ValorTotalItem("KG", 0.5, 500, 20), 250);
    EXPECT_DOUBLE_EQ(entry_notes::ValorTotalItem("UN", 0.5, 500, 20), 10);

    EntradaValores servico;
    // Each pair is an item's value and weight. The values add up to 310, which stays the note's
    // total, while the products total loses the 10 withheld and becomes 300.
    servico.itens = {{250, 500}, {60, 0}};
    servico.creditados = 10;
    servico.despesasAcessorias = 99;
    servico.totalImpostos = 7;
    auto v = entry_notes::CalculaValores(servico);
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(v->totalProdutos, 300) << "products less the withheld IRRF and CSLL";
    EXPECT_DOUBLE_EQ(v->valorTotal, 310);
    EXPECT_DOUBLE_EQ(v->despesasAcessorias, 0) << "a service note's accessory expenses become 0";
    EXPECT_DOUBLE_EQ(v->pesoBruto, 500);
    // The flag takes totalImpostos off the total as well: 310 - 7 = 303. Without it the 7 had no
    // effect.
    servico.integracaoInac = 1;
    EXPECT_DOUBLE_EQ(entry_notes::CalculaValores(servico)->valorTotal, 303) << "INAC: less the other taxes";

    EntradaValores automatica;
    automatica.servico = false;
    automatica.itens = {{1000, 0}, {500, 0}};
    // Each pair is a settlement's gross value and its ICMS of origin. The note's total is 1400 +
    // 200 and the accessory expenses 30 + 5, while the products total still comes from the items,
    // 1000 + 500.
    automatica.acertos = {{1400, 30}, {200, 5}};
    v = entry_notes::CalculaValores(automatica);
    EXPECT_DOUBLE_EQ(v->totalProdutos, 1500);
    EXPECT_DOUBLE_EQ(v->valorTotal, 1600) << "the settlements' gross values, not the items'";
    EXPECT_DOUBLE_EQ(v->despesasAcessorias, 35) << "the settlements' ICMS of origin";
    EXPECT_DOUBLE_EQ(v->pesoLiquido, 0);
    // A closed settlement yields no value at all rather than zeros, so a caller has to test the
    // result before using it.
    automatica.encerrado = true;
    EXPECT_FALSE(entry_notes::CalculaValores(automatica)) << "a closed settlement is never recalculated";

    // The servico field keeps its default here, as in the first case, yet the accessory expenses
    // of 15 survive: valorLiquidoTotalNota = 1 switches to other rules.
    EntradaValores liquido;
    liquido.valorLiquidoTotalNota = 1;
    liquido.totalProdutos = 800;
    liquido.valorTotal = 820;
    liquido.despesasAcessorias = 15;
    v = entry_notes::CalculaValores(liquido);
    EXPECT_DOUBLE_EQ(v->totalProdutos, 800) << "no items: the typed totals stay";
    EXPECT_DOUBLE_EQ(v->valorTotal, 820);
    EXPECT_DOUBLE_EQ(v->despesasAcessorias, 15);
    liquido.itens = {{100, 2}};
    liquido.descontos = 10;
    liquido.frete = 5;
    liquido.valorIpi = 3;
    liquido.creditados = 1;
    // With an item present its value of 100 replaces the typed 800, and discount, freight,
    // expenses, IPI and withheld tax are applied to it, giving 112.
    EXPECT_DOUBLE_EQ(entry_notes::CalculaValores(liquido)->valorTotal, 100 - 10 + 5 + 15 + 3 - 1);
    // The header calculation ignores the items and starts from the typed products total of 800, so
    // the same adjustments give 812.
    EXPECT_DOUBLE_EQ(*entry_notes::ValorTotalCabecalho(liquido), 800 - 10 + 5 + 15 + 3 - 1);
    // Freight, expenses and IPI are still filled in, but they do not count once the products total
    // is 0.
    liquido.totalProdutos = 0;
    EXPECT_DOUBLE_EQ(*entry_notes::ValorTotalCabecalho(liquido), 0) << "a products total of 0 zeroes the note";
    // Outside this mode the header calculation has no result, and the empty optional says so.
    liquido.valorLiquidoTotalNota = 0;
    EXPECT_FALSE(entry_notes::ValorTotalCabecalho(liquido));
}

TEST(ValoresNota, OtherTaxValuesAndTexts) {
    // The arguments are tax type, rate, base and typed value. Types 5 and 6 return the typed value
    // whatever the rate; type 7 is calculated, 1.5 % of 1000 = 15, and the typed 11 is dropped.
    EXPECT_DOUBLE_EQ(entry_notes::ImpostoCreditado(5, 3, 1000, 42.5), 42.5) << "IRRF keeps the typed value";
    EXPECT_DOUBLE_EQ(entry_notes::ImpostoCreditado(6, 3, 1000, 11), 11);
    EXPECT_DOUBLE_EQ(entry_notes::ImpostoCreditado(7, 1.5, 1000, 11), 15);
    EXPECT_EQ(entry_notes::TextoTributacao(4), QString::fromUtf8("Diferença"));
    // An unknown code gives an empty text, not an error.
    EXPECT_TRUE(entry_notes::TextoTributacao(9).isEmpty());
    EXPECT_DOUBLE_EQ(entry_notes::Centavos(12.345), 12.35);
    EXPECT_EQ(entry_notes::NumeroNatureza("abc"), 0) << "a non-numeric nature counts as 0";
}

class Tributos : public NotasTest {
protected:
    // A supplier entity in a UF, its key.
    QVariant entidadeEm(const QString& uf) {
        const QVariant id = scalar("SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 3102");
        exec("UPDATE KARVO_VEN.ENTIDADE SET UF = :U WHERE ID_ENTIDADE = :E", {{"U", uf}, {"E", id}});
        // Clearing the postal code of the entity's ranches leaves the UF set above as the one in
        // play.
        exec("UPDATE KARVO_PEC.PROPRIEDADE_RURAL SET CEP = NULL WHERE ID_ENTIDADE = :E", {{"E", id}});
        return id;
    }
};

// Runs a table of UF and nature pairs against one supplier. A message names the kind of nature
// that was needed: a supplier in MT with 2101 is told that it is not an inside-state nature, one
// in GO with 1101 that it is not an outside-state one.
TEST_F(Tributos, TheNatureMustFitTheSupplierAndTheCompanyUFs) {
    const QString dentro = QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!");
    const QString fora = QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!");
    const QString exterior =
        QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !");
    const QString inexistente = QString::fromUtf8("Natureza de Operação inexistente !");
    // An empty esperado means that the nature is accepted.
    struct Caso {
        const char* uf;
        const char* natureza;
        QString esperado;
    } casos[] = {
        {"MT", "1101", {}},        {"MT", "2101", dentro},   {"GO", "1101", fora},  {"GO", "2101", {}},
        {"EX", "3101", {}},        {"EX", "2101", exterior}, {"GO", "5101", inexistente},
        {"GO", "abc", inexistente}, {"GO", "9999", inexistente},
    };
    for (const Caso& c : casos) {
        // The same supplier is moved to the UF of the case before each check, so the cases do not
        // depend on one another.
        const QVariant entidade = entidadeEm(c.uf);
        EXPECT_EQ(entry_notes::ValidaNaturezaOperacao(*session, c.natureza, entidade, 0, 1), c.esperado)
            << c.uf << " " << c.natureza;
    }
    EXPECT_EQ(entry_notes::NomeNatureza(*session, "2101"), QString::fromUtf8("Compra para industrialização de outro estado"));
    EXPECT_EQ(entry_notes::UFEntidade(*session, 999999, 0), QString()) << "no such entity";
    EXPECT_EQ(entry_notes::ValidaNaturezaOperacao(*session, "1101", 999999, 0, 1),
              QString::fromUtf8("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"))
        << "an unknown supplier has no UF: it is not the company's";
}

// The situation depends on the UF stored on the note: MT gives 000 and GO gives 041 for the same
// note.
TEST_F(Tributos, ANewItemTakesTheSituationOfTheNatureOfItsUF) {
    const QVariant n = nota(5004);
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET UF = 'MT' WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}});
    auto s = entry_notes::SituacaoPadrao(*session, n);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->first, "000");
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET UF = 'GO' WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}});
    EXPECT_EQ(entry_notes::SituacaoPadrao(*session, n)->first, "041") << "another UF: the outside-state nature";
    exec("DELETE FROM KARVO_VEN.ITEM_GRUPO_ICMS");
    EXPECT_FALSE(entry_notes::SituacaoPadrao(*session, n)) << "no group row: no situation";
}

// Begins with an item that passes every check, then spoils one column at a time, so each message
// can come only from that column.
TEST_F(Tributos, ADescriptionItemIsCheckedInOrder) {
    // The amounts agree with each other: 1.65 % and 7.6 % of the base of 100 give the two values.
    std::map<QString, QVariant> item{{"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"ALIQUOTA_ICMS", 12},
                                     {"SITUACAO_TRIBUTARIA_PIS", "50"},     {"ALIQUOTA_PERCENTUAL_PIS", 1.65},
                                     {"ALIQUOTA_PERCENTUAL_COFINS", 7.6},   {"VALOR_PIS_NFE", 1.65},
                                     {"VALOR_COFINS_NFE", 7.6},             {"CODIGO_BASE_CREDITO_PISCOFINS", 2},
                                     {"CODIGO_TIPO_CREDITO_PISCOFINS", 6},  {"BASE_CALCULO_PIS", 100},
                                     {"CRED_PRESUMIDO_PISCOFINS", 0}};
    // The checks read the item through this callback. It captures the map by reference, so a
    // change to item is seen by the next call without building the callback again.
    auto campo = [&item](const char* c) { return item[QString::fromUtf8(c)]; };
    // Under METODO_B the credit type and the presumed credit are required, which the last two
    // cases rely on.
    exec("UPDATE KARVO.CONFIG_KARVO SET METODO_PIS_COFINS = 'METODO_B'");
    EXPECT_EQ(entry_notes::ChecaItemDescricao(*session, campo), QString());
    struct Caso {
        const char* coluna;
        QVariant valor;
        const char* mensagem;
    } casos[] = {
        {"CODIGO_SITUACAO_TRIBUTARIA", "999", "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"},
        {"ALIQUOTA_ICMS", 0, "A alíquota de ICMS deve ser maior que zero. Por favor verifique!"},
        {"SITUACAO_TRIBUTARIA_PIS", "99", "Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!"},
        {"SITUACAO_TRIBUTARIA_PIS", "01",
         "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!"},
        {"ALIQUOTA_PERCENTUAL_COFINS", 0, "A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!"},
        {"VALOR_PIS_NFE", 0, "O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!"},
        {"CODIGO_TIPO_CREDITO_PISCOFINS", QVariant(),
         "É necessário informar o Tipo de Crédito no Detalhes do Item da Nota de Entrada na Aba Pis/Cofins ! "},
        {"CRED_PRESUMIDO_PISCOFINS", QVariant(),
         "É necessário informar o Crédito Presumido Pis/Cofins no Detalhes do Item da Nota de Entrada na Aba Pis/Cofins ! "},
    };
    for (const Caso& c : casos) {
        // The good value is kept and put back after the check; otherwise the faults would pile up
        // and an earlier message would hide a later one.
        const QVariant antes = item[c.coluna];
        item[c.coluna] = c.valor;
        EXPECT_EQ(entry_notes::ChecaItemDescricao(*session, campo), QString::fromUtf8(c.mensagem)) << c.coluna;
        item[c.coluna] = antes;
    }
    // A situation of type 2 takes no rates; method A needs no PIS/COFINS data.
    item["SITUACAO_TRIBUTARIA_PIS"] = "70";
    // A value of 0 was refused for situation 50 in the table above; for situation 70 the same 0
    // passes.
    item["VALOR_PIS_NFE"] = 0;
    EXPECT_EQ(entry_notes::ChecaItemDescricao(*session, campo), QString());
    exec("UPDATE KARVO.CONFIG_KARVO SET METODO_PIS_COFINS = 'METODO_A'");
    item["CODIGO_BASE_CREDITO_PISCOFINS"] = QVariant();
    // The credit base is now missing, yet under METODO_A the PIS/COFINS check raises nothing.
    EXPECT_EQ(entry_notes::ValidaPisCofinsItem(*session, campo), QString());
    item["SITUACAO_TRIBUTARIA_PIS"] = "01";
    EXPECT_FALSE(entry_notes::ChecaItemDescricao(*session, campo).isEmpty()) << "still an entry situation";
}

TEST_F(Tributos, OtherTaxTypesBelongToTheCountry) {
    EXPECT_TRUE(entry_notes::TipoImpostoValido(*session, 7, "55"));
    EXPECT_FALSE(entry_notes::TipoImpostoValido(*session, 30, "55")) << "not an entry tax";
    // Country 598 is not in the demo data; the next test has to insert it.
    EXPECT_FALSE(entry_notes::TipoImpostoValido(*session, 7, "598")) << "no such country";
}

// The Uruguay taxes: one row per entry tax type of the company's country at
// its rate over the products; run again, they are replaced.
TEST_F(Tributos, UruguayTaxesFollowTheCountryOfTheCompany) {
    exec("INSERT INTO KARVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (2, '598', 'Uruguai')");
    exec("INSERT INTO KARVO_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO, ALIQUOTA) VALUES (2, 5, 7)");
    exec("INSERT INTO KARVO_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO, ALIQUOTA) VALUES (2, 6, 2.5)");
    // Type 30 is set up for the country although it is not an entry tax. It must not appear among
    // the generated rows, which hold types 5 and 6 only.
    exec("INSERT INTO KARVO_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO, ALIQUOTA) VALUES (2, 30, 9)");
    exec("UPDATE KARVO_FIS.EMPRESA SET ID_PAIS = 2 WHERE CODIGO_EMPRESA = 2");
    const QVariant n = nota(6001, 2);
    // On this base 7 % is 154.7231, stored as 154.72, and 2.5 % is 55.25825, stored as 55.26.
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 2210.33 WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}});
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.TRIBUTACAO_ENTRADA"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.n == 0) {
            EXPECT_EQ(linhas("SELECT CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM "
                             "FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY 1",
                             {{"N", n}}),
                      "5:2210.33:7:154.72:A 6:2210.33:2.5:55.26:A");
        }
        // This holds for failed runs too: ExecutaTributacao ends its own transaction, so the
        // caller neither commits nor rolls back.
        EXPECT_FALSE(session->inTransaction());
    };
    h.run([&] {
        entry_notes::ExecutaTributacao(*session, "KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.gera_tributacao_uruguai(:p);",
                                       {{"p", n}});
    });
    // Had the second run added rows instead of replacing them, the count would be 4.
    entry_notes::ExecutaTributacao(*session, "KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.gera_tributacao_uruguai(:p);", {{"p", n}});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}}), 2);
}

// A generation block that fails half-way leaves the note's earlier rows.
TEST_F(Tributos, AFailingGenerationKeepsTheEarlierRows) {
    const QVariant n = nota(5004);
    exec("UPDATE KARVO_PEC.ITEM_DESCRICAO_NOTA SET ALIQUOTA_ICMS = 12 WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}});
    entry_notes::ExecutaTributacao(*session, "KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIB_GADO_AVULSA(:N, 1);",
                                   {{"N", n}});
    const QString antes = linhas("SELECT CODIGO_TIPO_IMPOSTO, BASE_CALCULO, IMPOSTO_CREDITADO FROM "
                                 "KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                 {{"N", n}});
    // The base of 310 at 12 % gives 37.2; these are the rows that a later failure must leave
    // alone.
    EXPECT_EQ(antes, "1:310:37.2");
    // The new IPI rate changes what the next generation has to work from, so it is not a mere
    // repeat of the first.
    exec("UPDATE KARVO_PEC.ITEM_DESCRICAO_NOTA SET ALIQUOTA_IPI = 10 WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}});
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.TRIBUTACAO_ENTRADA"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) {
            EXPECT_TRUE(r.error.contains("falha injetada")) << "the database message reaches the caller";
            EXPECT_TRUE(r.none);
        }
    };
    h.run([&] {
        entry_notes::ExecutaTributacao(*session, "KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIB_GADO_AVULSA(:N, 1);",
                                       {{"N", n}});
    });
    // The check does nothing for a run that succeeds, so without a failure it would have proved
    // nothing.
    EXPECT_GT(h.failures(), 0);
}

}  // namespace
}  // namespace notas_test
