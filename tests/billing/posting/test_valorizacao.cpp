// Valuation of a settlement's slaughtered lots against figures worked out by
// hand: prices per kg and per arroba (net kg / 15), whole and partial lots,
// expenses apportioned by value, the ICMS advance of a ranch in another
// state, the Funrural aliquot rule, bonuses, the valuation per unit price,
// returns on the note and the whole-lot flag.
#include "tests/support/paths.h"
#include "tests/support/temp_db.h"

#include "billing/posting/campos_acerto.h"
#include "billing/posting/valorizacao_acerto.h"

#include <data/data.h>
#include <hostdb/hostdb.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using billing::EntradaValorizacao;
using billing::ResultadoValorizacao;

// Company 1 (MT) buys by the kg, company 2 by the arroba. Order 100 of
// company 1 has lot 10 (whole: 10 oxen at 20.35/kg on 2790.3 kg, 5 cows at
// 18.10/kg on 1093.2 kg, and a live-weight row of another weight type) and
// lot 11 (partial); settlement 500 holds no lot yet; producer note 900 of
// the order is linked to it.
class Valorizacao : public ::testing::Test {
protected:
    // Declared before session, so it is destroyed after it: the database file lives in this folder
    // and the session must let go of it first.
    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;

    void SetUp() override {
        const QDir source(karvo_test::sourcePath("/platform/hostdb/demo"));
        const QString seed = dir.file("demo");
        QDir().mkpath(seed);
        // Only the scripts whose names start with 0 are copied, so any others in the demo folder
        // stay out of these tests. DemoValorizacao below points at the whole folder instead. The
        // copy has to be complete before the session is opened on it.
        for (const QString& f : source.entryList({"0*.sql"}, QDir::Files))
            QFile::copy(source.filePath(f), seed + '/' + f);
        hostdb::OpenOptions o;
        o.demo = true;
        o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
        o.demoDir = seed;
        session = hostdb::Session::open(dir.file("karvo.db"), o);

        // Rows that others refer to come first: species before classifications, the order before
        // its lots, the settlement before the note linked to it. 'DF' is put in region 'DE'
        // because a test below depends on that code. The texts hold accented letters, hence
        // fromUtf8 when they are run.
        for (const char* sql : {
                 "INSERT INTO KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO (CODIGO_EMPRESA, UNIDADE_COMPRA) VALUES (1, 'K')",
                 "INSERT INTO KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO (CODIGO_EMPRESA, UNIDADE_COMPRA) VALUES (2, 'A')",
                 "INSERT INTO KARVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('MT', 'Mato Grosso', 'CO')",
                 "INSERT INTO KARVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('GO', 'Goiás', 'CO')",
                 "INSERT INTO KARVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'São Paulo', 'SE')",
                 "INSERT INTO KARVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('DF', 'Distrito Federal', 'DE')",
                 "INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (1, 'Boi')",
                 "INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (2, 'Vaca')",
                 "INSERT INTO KARVO_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, DESCRICAO, ID_ESPECIE_GADO) "
                 "VALUES (1, 'Boi Gordo', 1)",
                 "INSERT INTO KARVO_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, DESCRICAO, ID_ESPECIE_GADO) "
                 "VALUES (2, 'Vaca Gorda', 2)",
                 "INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO, PESO_MORTO, "
                 "FUNRURAL_LIVRE, PARTICIPA_PROGRAMA_BONUS) VALUES (100, 1, 'RE', 1, 0, 0)",
                 "INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SITUACAO_LOTE, "
                 "DATA_LIBERACAO_FAT, INTEGRAL, HABILITADO_UE) VALUES (10, 100, 1, 'C', SYSDATE, 1, 1)",
                 "INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SITUACAO_LOTE, "
                 "DATA_LIBERACAO_FAT, INTEGRAL) VALUES (11, 100, 2, 'C', SYSDATE, 0)",
                 "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) VALUES (500, 100, 1)",
                 "INSERT INTO KARVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, "
                 "ALIQUOTA_ICMS, VALOR_ICMS, VALOR_ICMS_FRETE_REC_ORIGEM, ID_ACERTO) VALUES (900, 100, 12, 1200, 80, 500)",
             })
            session->execute(QString::fromUtf8(sql));
        preco(1, 10, 1, 1, "M", 10, 10, 2800, 2790.3, 20.35);
        // The note species is left null here; the row carries only classification 2, which the
        // inserts above tie to species 2. The tests still expect the cows as an item of their own.
        preco(2, 10, QVariant(), 2, "M", 5, 5, 1100, 1093.2, 18.10);
        // This row would add 4000 x 9 = 36000 and ten heads to lot 10 if the weight type were
        // ignored, so the expected 15 heads and 76569.53 also prove that it is left out.
        preco(3, 10, 1, 1, "V", 10, 10, 4100, 4000, 9);
        preco(4, 11, 1, 1, "M", 10, 4, 2900, 2850, 20);
    }
    // The generator is set for the whole process, and one test installs a lambda that refers to
    // its own local variable. Clearing it after each test keeps a later one from calling into a
    // variable that is gone.
    void TearDown() override { billing::setGeradorAleatorio({}); }

    // Adds one price row. For a partial lot, qtd less qtdAcerto gives the heads still to go on the
    // note; valor is per kg or per arroba according to the company of the lot's order. The species
    // is a QVariant so that it can be null.
    void preco(int id, int lote, const QVariant& especie, int classificacao, const char* tipo, double qtd,
               double qtdAcerto, double peso, double pesoLiquido, double valor) {
        session->execute(
            "INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO_NOTA, "
            "ID_CLASSIFICACAO_PESAGEM, TIPO_PESO, QUANTIDADE, QUANTIDADE_ACERTO, PESO, PESO_LIQUIDO, VALOR_UNITARIO) "
            "VALUES (:ID, :L, :E, :C, :T, :Q, :QA, :P, :PL, :V)",
            {{"ID", id},
             {"L", lote},
             {"E", especie},
             {"C", classificacao},
             {"T", QString::fromLatin1(tipo)},
             {"Q", qtd},
             {"QA", qtdAcerto},
             {"P", peso},
             {"PL", pesoLiquido},
             {"V", valor}});
    }
    void exec(const QString& sql) { session->execute(sql); }

    // A natural person's new settlement with lot 10, the aliquot 2.3 by
    // the shortcut option, in the company's state.
    EntradaValorizacao entrada() {
        // The base case that the tests change field by field. Fields not set here keep the
        // defaults of the struct, and the 2.3 option stays ticked unless a test clears it, which
        // matters where another rule has to win over it.
        EntradaValorizacao e;
        e.codigo_empresa = 1;
        e.id_ordem_compra_gado = 100;
        e.id_acerto = 500;
        e.id_lote_abate = 10;
        e.tipo_entidade = "F";
        e.situacao_acerto = "N";
        e.utilizar_aliquota_23 = true;
        e.uf_propriedade = "MT";
        e.uf_empresa = "MT";
        return e;
    }
    // Works on the current rows and on a constant input, so a test may change a field or a table
    // and call it again to compare the two results.
    ResultadoValorizacao valoriza(const EntradaValorizacao& e) { return billing::ValorizaAcerto(*session, e); }
};

// Oxen: 20.35 x 2790.3 = 56782.605; cows: 18.10 x 1093.2 = 19786.92.
// Funrural 2.3 % per species: 56782.605 - 1305.999915 = 55476.605085 ->
// 55476.61; 19786.92 - 455.09916 = 19331.82084 -> 19331.82.
TEST_F(Valorizacao, WholeLotPerKgInTheCompanysState) {
    const ResultadoValorizacao r = valoriza(entrada());
    EXPECT_DOUBLE_EQ(r.ValorCalculado, 2.3);
    EXPECT_EQ(r.quantidade_itens, 2);
    // The sum of the two species after each was rounded: 55476.61 + 19331.82.
    EXPECT_DOUBLE_EQ(r.subTotal.SUBTOTAL_NOTA, 74808.43);
    EXPECT_DOUBLE_EQ(r.subTotal.subtotalSemAdianta, 74808.43);
    // The Funrural is the difference between the rounded gross and net values, not a rounded
    // percentage. The subtraction leaves a tiny binary remainder, hence the tolerance.
    EXPECT_NEAR(r.subTotal.FUNRURAL, 1761.10, 1e-9);  // 56782.61 + 19786.92 - 74808.43
    EXPECT_EQ(r.subTotal.quantidade_cabecas_nota, 15);
    // Gross value rounded per species, the database's way: 56782.605 -> .61.
    EXPECT_DOUBLE_EQ(r.valor_bruto, 76569.53);
    // Two members differ only in case: valor_bruto is the value before Funrural, while VALOR_BRUTO
    // is the note's value with the Funrural already taken off. Mixing them up here would shift the
    // result by 1761.10.
    EXPECT_DOUBLE_EQ(r.VALOR_BRUTO, 74808.43);
    EXPECT_NEAR(r.VALOR_FUNRURAL, 1761.10, 1e-9);
    EXPECT_DOUBLE_EQ(r.VALOR_LIQUIDO, 74808.43);
    // Note 900 carries 1200 of ICMS and 80 on freight, but neither is taken while ranch and
    // company share a state. The note's aliquot of 12 is still read, as the last check shows.
    EXPECT_DOUBLE_EQ(r.ICMS_ORIGEM, 0);
    EXPECT_DOUBLE_EQ(r.ICMS_ORIGEM_FRETE, 0);
    EXPECT_DOUBLE_EQ(r.ALIQUOTA_FUNRURAL, 2.3);
    EXPECT_EQ(r.totais.aliquota_icms.toDouble(), 12);
}

TEST_F(Valorizacao, ExpensesAdvancesAndIncentive) {
    EntradaValorizacao e = entrada();
    e.desconto_pf = 1000;  // apportioned: 1000 x 0.977 less on the note
    e.adiantamento = 300;  // the ICMS advance of a ranch in the state stays off the note
    e.adiantamento_compra = 200;
    e.valor_incentivo = 150.5;
    e.parametros.imprime_despesas_acessorias = 1;
    ResultadoValorizacao r = valoriza(e);
    // The expenses lower the base of the Funrural, so 1000 takes only 977 off the net: 74808.43 -
    // 977 = 73831.43. The incentive is added in full afterwards, with no Funrural on it.
    EXPECT_DOUBLE_EQ(r.subTotal.subtotalSemAdianta, 73831.43 + 150.5);
    EXPECT_DOUBLE_EQ(r.VALOR_BRUTO, 73981.93);
    EXPECT_DOUBLE_EQ(r.VALOR_DESPESAS, 1000);
    // Both advances together, 300 + 200; the purchase advance is also reported by itself below.
    EXPECT_DOUBLE_EQ(r.VALOR_ADIANTAMENTO, 500);
    EXPECT_DOUBLE_EQ(r.ADIANTAMENTO_COMPRA, 200);
    EXPECT_DOUBLE_EQ(r.VALOR_INCENTIVO, 150.5);
    // The advances are reported but not yet deducted, so net and gross agree until the flag below
    // is set.
    EXPECT_DOUBLE_EQ(r.VALOR_LIQUIDO, 73981.93);
    // Advances deducted at the final settlement come off the net value.
    e.deduz_acerto_final = 1;
    r = valoriza(e);
    // 73981.93 less the 500 of both advances.
    EXPECT_DOUBLE_EQ(r.VALOR_LIQUIDO, 73481.93);
}

// Ranch in GO: the advance is the settlement's producer-note ICMS, 1200 +
// 80 of freight, spread over the 2 items (640 each) when the ICMS belongs
// to the note.
TEST_F(Valorizacao, RanchInAnotherStateTakesTheProducerNotesIcms) {
    EntradaValorizacao e = entrada();
    e.uf_propriedade = "GO";
    e.parametros.imprime_despesas_acessorias = 1;
    ResultadoValorizacao r = valoriza(e);
    EXPECT_TRUE(r.fora_do_estado);
    // Taken from note 900 in the database, since the input gives no advance of its own.
    EXPECT_DOUBLE_EQ(r.adiantamento_icms, 1280);
    EXPECT_DOUBLE_EQ(r.VALOR_BRUTO, 76058.99);  // 74808.43 + 1280 x 0.977
    EXPECT_DOUBLE_EQ(r.VALOR_LIQUIDO, 76058.99);
    // The advance joins the Funrural base: 76569.53 + 1280 = 77849.53 before it and 76058.99 after
    // it, which leaves 1790.54.
    EXPECT_NEAR(r.VALOR_FUNRURAL, 1790.54, 1e-9);
    EXPECT_DOUBLE_EQ(r.ICMS_ORIGEM, 1200);
    EXPECT_DOUBLE_EQ(r.ICMS_ORIGEM_FRETE, 80);

    // With the flag off the advance stays out of the note's value, yet the ICMS of origin is still
    // reported. The two results must not be tied to each other.
    e.parametros.imprime_despesas_acessorias = 0;
    r = valoriza(e);
    EXPECT_DOUBLE_EQ(r.VALOR_BRUTO, 74808.43);
    EXPECT_DOUBLE_EQ(r.ICMS_ORIGEM, 1200);

    // A state of the region 'DE' takes no share of the advance.
    e.parametros.imprime_despesas_acessorias = 1;
    // The ranch is still outside the company's state, so it is the region stored for 'DF' in
    // SetUp, not the state comparison, that keeps the 1280 out.
    e.uf_propriedade = "DF";
    EXPECT_DOUBLE_EQ(valoriza(e).VALOR_BRUTO, 74808.43);
}

TEST_F(Valorizacao, OutOfStateTotalsNeedProducerNotes) {
    EntradaValorizacao e = entrada();
    e.uf_propriedade = "GO";
    e.parametros.gera_icms_nfp = 1;
    // Note 900 still belongs to order 100; only its link to settlement 500 is cut. That is enough
    // for the totals not to be found, and the values then come back as 0 instead of an error.
    exec("UPDATE KARVO_PEC.NOTA_FISCAL_PRODUTOR SET ID_ACERTO = NULL");
    const ResultadoValorizacao r = valoriza(e);
    EXPECT_FALSE(r.totais.existe);
    EXPECT_DOUBLE_EQ(r.VALOR_BRUTO, 0);
    EXPECT_DOUBLE_EQ(r.ICMS_ORIGEM, 0);
}

// Company 2 buys by the arroba: 3000 kg / 15 = 200 @ at 300 and 1000.5 kg
// / 15 = 66.7 @ at 285; a legal person pays no Funrural here.
TEST_F(Valorizacao, PricePerArroba) {
    exec(
        "INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO, PESO_MORTO) "
        "VALUES (200, 2, 'RE', 1)");
    exec(
        "INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SITUACAO_LOTE, "
        "DATA_LIBERACAO_FAT, INTEGRAL) VALUES (20, 200, 1, 'C', SYSDATE, 1)");
    exec("INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) VALUES (600, 200, 2)");
    // This note is not linked to settlement 600. Ranch and company are both in GO, so the totals
    // are still found, unlike in the out-of-state test above.
    exec(
        "INSERT INTO KARVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO) VALUES (901, 200)");
    // The net weight counts, not the gross 3010 kg: 200 x 300 = 60000 here and 66.7 x 285 =
    // 19009.50 on the next row, 79009.50 in all.
    preco(20, 20, 1, 1, "M", 12, 12, 3010, 3000, 300);
    preco(21, 20, 2, 2, "M", 4, 4, 1005, 1000.5, 285);
    EntradaValorizacao e = entrada();
    e.codigo_empresa = 2;
    e.id_ordem_compra_gado = 200;
    e.id_acerto = 600;
    e.id_lote_abate = 20;
    e.tipo_entidade = "J";
    e.acerto_pessoa_juridica = 1;
    e.uf_empresa = e.uf_propriedade = "GO";
    const ResultadoValorizacao r = valoriza(e);
    // The 2.3 option from entrada() is still ticked; the legal person takes precedence over it and
    // pays 0.
    EXPECT_DOUBLE_EQ(r.ValorCalculado, 0);
    EXPECT_DOUBLE_EQ(r.valor_bruto, 79009.50);
    EXPECT_DOUBLE_EQ(r.VALOR_BRUTO, 79009.50);
    EXPECT_DOUBLE_EQ(r.VALOR_FUNRURAL, 0);
    EXPECT_DOUBLE_EQ(r.VALOR_LIQUIDO, 79009.50);
}

// Lot 11 is partial: 4 of its 10 heads were settled, the other 6 go on the
// note with the lot's value (20 x 2850 = 57000) spread over them.
TEST_F(Valorizacao, PartialLotValuesTheHeadsNotYetSettled) {
    EntradaValorizacao e = entrada();
    e.id_lote_abate = 11;
    // A legal person without the 2.3 option pays no Funrural, so the full 57000 shows in the
    // result.
    e.utilizar_aliquota_23 = false;
    e.tipo_entidade = "J";
    const ResultadoValorizacao r = valoriza(e);
    EXPECT_EQ(r.integral, 0);
    EXPECT_EQ(r.subTotal.quantidade_cabecas_lote, 10);
    // 10 heads less the 4 settled. Spread over these 6, the value is 9500 a head, and 6 x 9500
    // gives the 57000 back.
    EXPECT_EQ(r.subTotal.quantidade_cabecas_nota, 6);
    EXPECT_DOUBLE_EQ(r.VALOR_BRUTO, 57000);

    // No head settled yet: the unit value is 0.
    exec("UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE_ACERTO = 0 WHERE ID_LOTE_ABATE = 11");
    // All ten heads are now open, but the note's value is 0, not 57000.
    EXPECT_DOUBLE_EQ(valoriza(e).VALOR_BRUTO, 0);
}

// The settlement already holds lot 10: adding lot 11 values both, one item
// per lot and species (3), the partial flag of the lot being added applying
// to all of them.
TEST_F(Valorizacao, SettlementLotsAreValuedWithTheNewOne) {
    // Puts lot 10 into the settlement, while the input names lot 11 as the one being added.
    exec("INSERT INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES (1, 500, 10)");
    EntradaValorizacao e = entrada();
    e.id_lote_abate = 11;
    e.tipo_entidade = "J";
    const ResultadoValorizacao r = valoriza(e);
    EXPECT_EQ(r.quantidade_itens, 3);
    // The heads of both lots count, 10 + 5 + 10, whether settled or not.
    EXPECT_EQ(r.subTotal.quantidade_cabecas_lote, 25);
    // Under the partial rule the rows give 10 - 10, 5 - 5 and 10 - 4 heads. Lot 10 therefore adds
    // items but no value, and only the 57000 of lot 11 remains.
    EXPECT_EQ(r.subTotal.quantidade_cabecas_nota, 6);  // lot 10 has nothing left to settle
    EXPECT_DOUBLE_EQ(r.VALOR_BRUTO, 57000);
    // The gross value of the totals is the new lot's.
    EXPECT_DOUBLE_EQ(r.valor_bruto, 57000);
}

TEST_F(Valorizacao, FunruralFreeOrderPaysNone) {
    exec("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET FUNRURAL_LIVRE = 1 WHERE ID_ORDEM_COMPRA_GADO = 100");
    EntradaValorizacao e = entrada();
    // A ranch in another state brings in the 1280 advance, so the test also shows that the advance
    // is added whole, without the factor 0.977, when the order is free. The order's flag wins over
    // the ticked 2.3 option.
    e.uf_propriedade = "GO";
    e.parametros.imprime_despesas_acessorias = 1;
    const ResultadoValorizacao r = valoriza(e);
    EXPECT_DOUBLE_EQ(r.ValorCalculado, 0);
    EXPECT_DOUBLE_EQ(r.VALOR_FUNRURAL, 0);
    EXPECT_DOUBLE_EQ(r.VALOR_BRUTO, 77849.53);  // 56782.61 + 19786.92 + 1280
}

TEST_F(Valorizacao, ValuesGoIntoTheSettlementRow) {
    EntradaValorizacao e = entrada();
    e.uf_propriedade = "GO";
    e.adiantamento_compra = 200;
    e.desconto_pf = 1000;
    e.valor_incentivo = 12.3456;
    e.parametros.descontar_fundepec = 1;
    e.parametros.aliquota_fundepec = 0.2;
    e.parametros.imprime_despesas_acessorias = 1;
    const ResultadoValorizacao r = valoriza(e);

    TDatabase database;
    database.setDatabaseName(QStringLiteral("Data_Base"));
    // Attaches the test's own session under the name that the query looks up, so the query writes
    // to the same database that is read back below. The session stays owned by the fixture and
    // outlives both objects.
    database.attachHandle(session.get());
    TQuery q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().setText(QStringLiteral("SELECT * FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 500"));
    // Must be set before Open, since the row is then edited through the result set.
    q.setRequestLive(true);
    q.Open();
    q.Edit();
    // Fills the fields of the row opened by Edit; the values reach the table with the Post that
    // follows.
    billing::GravaValorizacao(&q, r);
    q.Post();
    // Reads the row through the session, not through the query's own buffer, so the checks see
    // what was really stored.
    auto row = session->prepare(
        "SELECT VALOR_BRUTO, VALOR_LIQUIDO, ICMS_ORIGEM, ICMS_ORIGEM_FRETE, ALIQUOTA_FUNRURAL, VALOR_FUNRURAL, "
        "VALOR_ADIANTAMENTO, ADIANTAMENTO_COMPRA, VALOR_DESPESAS, VALOR_INCENTIVO, ALIQUOTA_FUNDEPEC "
        "FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 500");
    row->execute();
    // An assertion that ends the test, because the loop below has nothing to read without a row.
    ASSERT_TRUE(row->next());
    // The money columns keep cents, as their NUMBER(15,2) does.
    const auto centavos = [](double v) { return std::round(v * 100) / 100; };
    // In the order of the columns selected above; a change to one list needs the same change in
    // the other and in the loop's count of 11. The incentive of 12.3456 is stored as 12.35, and
    // the advance of 200 is the purchase advance alone, without the 1280 of ICMS.
    const double esperado[] = {centavos(r.subtotal),
                               centavos(r.total_liquido),
                               1200,
                               80,
                               2.3,
                               centavos(r.desconto),
                               200,
                               200,
                               1000,
                               12.35,
                               0.2};
    for (int i = 0; i < 11; ++i)
        EXPECT_NEAR(row->value(i).toDouble(), esperado[i], 1e-9) << row->column(i).name.toStdString();
    // The result itself is not rounded to cents: 73831.43 + 1250.56 + 12.3456. Only the stored
    // columns are.
    EXPECT_DOUBLE_EQ(r.subtotal, 75094.3356);  // 73831.43 + 1280 x 0.977 + the incentive
}

TEST(AliquotaFunrural, FollowsTheRule) {
    // One row per branch of the rule, run without a database. utiliza chooses the company's rule,
    // randomico is the number drawn, and livre marks an order free of Funrural. The stored aliquot
    // is 1.2 in every case.
    struct Caso {
        const char* nome;
        int utiliza;
        const char* tipo;
        const char* situacao;
        bool opcao23;
        double randomico;
        int livre;
        double esperado;
    };
    // The order of precedence can be read from the rows: free of Funrural beats the company's
    // rule, which beats the ticked option. A settlement with its note keeps 1.2 even with the
    // option ticked. A draw of 399 gives 2.25 + 399 / 10000 = 2.2899.
    const Caso casos[] = {
        {"company's rule", 1, "F", "N", true, 100, 0, 1.5},
        {"drawn, lowest", 0, "F", "N", false, 0, 0, 2.25},
        {"drawn, highest", 0, "F", "N", false, 399, 0, 2.2899},
        {"option 2.3", 0, "F", "N", true, 399, 0, 2.3},
        {"settlement with its note keeps its aliquot", 0, "F", "A", false, 10, 0, 1.2},
        {"settlement with its note, option ticked", 0, "F", "A", true, 10, 0, 1.2},
        {"legal person", 0, "J", "N", false, 10, 0, 0},
        {"free of Funrural", 1, "F", "N", false, 10, 1, 0},
        {"free of Funrural, drawn", 0, "F", "N", false, 10, 1, 0},
    };
    for (const Caso& c : casos) {
        bool perguntou = false;
        const double a = billing::AliquotaFunrural(
            c.utiliza,
            [&] {
                // Stands in for the lookup of the company's aliquot and records that it was made.
                perguntou = true;
                return 1.5;
            },
            c.tipo, c.situacao, c.opcao23, c.randomico, 1.2, c.livre);
        EXPECT_NEAR(a, c.esperado, 1e-12) << c.nome;
        // The lookup happens exactly when utiliza is set, including the row where the order is
        // free and its answer of 1.5 gives way to 0.
        EXPECT_EQ(perguntou, c.utiliza != 0) << c.nome;
    }
}

TEST_F(Valorizacao, DrawnAliquotLiesBetween225And22899) {
    // A fixed seed, so each run draws the same numbers.
    QRandomGenerator semente(20261218);
    // bounded(n) yields 0 to n - 1, so Random(400) stays within 0 to 399 and the aliquot within
    // the limits checked below.
    billing::setGeradorAleatorio([&](int n) { return int(semente.bounded(quint32(n))); });
    EntradaValorizacao e = entrada();
    e.utilizar_aliquota_23 = false;
    for (int i = 0; i < 20; ++i) {
        // The caller makes the draw and passes it in. The valuation only turns it into an aliquot,
        // so the same input gives the same aliquot again.
        e.ValorRandomico = billing::Random(400);
        const double a = valoriza(e).ValorCalculado;
        EXPECT_GE(a, 2.25);
        EXPECT_LE(a, 2.2899);
        EXPECT_DOUBLE_EQ(a, e.ValorRandomico / 10000 + 2.25);
    }
    // Once the settlement has its note, the stored aliquot.
    e.situacao_acerto = "A";
    // The last number drawn is still in the input, so this also shows that the stored aliquot wins
    // over it.
    e.aliquota_acerto = 2.2731;
    EXPECT_DOUBLE_EQ(valoriza(e).ValorCalculado, 2.2731);
}

TEST_F(Valorizacao, CompanysDiscountAliquotOfTheRancher) {
    // Finds the internal id from the entity's code. If the seed had no entity 1001, the statement
    // would insert no row and raise no error.
    exec(
        "INSERT INTO KARVO_PEC.PECUARISTA (ID_ENTIDADE, INCIDENCIA_FUNRURAL) "
        "SELECT ID_ENTIDADE, 'R' FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1001");
    // Two different aliquots, so the result shows which column was read.
    exec(
        "INSERT INTO KARVO_PEC.PARAMETROS (CODIGO_EMPRESA, FUNRURAL_PESSOA_FISICA, FUNRURAL_PESSOA_JURIDICA) "
        "VALUES (1, 1.5, 2.05)");
    EntradaValorizacao e = entrada();
    e.codigo_entidade = 1001;
    // entrada() leaves the 2.3 option ticked; the company's rule has to override it for the 1.5 to
    // appear.
    e.parametros.utiliza_aliquota_desconto = 1;
    EXPECT_DOUBLE_EQ(valoriza(e).ValorCalculado, 1.5);  // 1001 is a natural person
}

// Loyalty 1.5 % and EU 0.5 % (the lot is EU enabled), weight 1 %, finish
// 0.75 % and age 0.25 % over the lot's own sub-total 74808.43:
// 1122.13 + 374.04 and 748.08 + 561.06 + 187.02.
TEST_F(Valorizacao, BonusesOfTheLot) {
    exec("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET PARTICIPA_PROGRAMA_BONUS = 1 WHERE ID_ORDEM_COMPRA_GADO = 100");
    // The loyalty bonus is stored per order; the four others hang from this row, one row per lot.
    exec(
        "INSERT INTO KARVO_PEC.BONUS_PECUARISTA (ID_BONUS_PECUARISTA, ID_ORDEM_COMPRA_GADO, BONUS_FIDELIDADE) "
        "VALUES (1, 100, 1.5)");
    exec(
        "INSERT INTO KARVO_PEC.BONUS_PECUARISTA_LOTE (ID_BONUS_PECUARISTA_LOTE, ID_BONUS_PECUARISTA, ID_LOTE_ABATE, "
        "BONUS_PESO, BONUS_ACABAMENTO, BONUS_IDADE, BONUS_UE) VALUES (1, 1, 10, 1, 0.75, 0.25, 0.5)");
    EntradaValorizacao e = entrada();
    e.parametros.programa_bonus = 1;
    ResultadoValorizacao r = valoriza(e);
    // The bonuses have a sub-total of their own that covers just the lot being added. It equals
    // the note's here because the settlement holds no other lot.
    EXPECT_DOUBLE_EQ(r.subTotalBonus.SUBTOTAL_NOTA, 74808.43);
    EXPECT_DOUBLE_EQ(r.VALOR_BONUS_FIDELIDADE, 1496.17);
    // Each bonus is rounded before they are added. A single 2 % of 74808.43 would give 1496.17, a
    // cent more than this sum.
    EXPECT_DOUBLE_EQ(r.VALOR_BONUS_QUALIDADE, 1496.16);
    EXPECT_DOUBLE_EQ(r.BONUS_FIDELIDADE, 2);
    EXPECT_DOUBLE_EQ(r.BONUS_QUALIDADE, 2);
    EXPECT_DOUBLE_EQ(r.VALOR_LIQUIDO, 77800.76);

    // Without the EU flag the EU bonus drops out.
    exec("UPDATE KARVO_PEC.LOTE_ABATE SET HABILITADO_UE = 0 WHERE ID_LOTE_ABATE = 10");
    r = valoriza(e);
    EXPECT_DOUBLE_EQ(r.VALOR_BONUS_FIDELIDADE, 1122.13);
    EXPECT_DOUBLE_EQ(r.BONUS_FIDELIDADE, 1.5);

    // The bonuses already stored for the settlement's other lots add up.
    exec("INSERT INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES (1, 500, 11)");
    exec("UPDATE KARVO_PEC.ACERTO SET VALOR_BONUS_FIDELIDADE = 100, VALOR_BONUS_QUALIDADE = 50 WHERE ID_ACERTO = 500");
    r = valoriza(e);
    // 100 stored + 1122.13. Lot 11 is in the settlement now, but the new bonus is still worked out
    // on lot 10 alone.
    EXPECT_DOUBLE_EQ(r.VALOR_BONUS_FIDELIDADE, 1222.13);
    EXPECT_DOUBLE_EQ(r.VALOR_BONUS_QUALIDADE, 1546.16);

    // Outside the programme: none.
    exec("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET PARTICIPA_PROGRAMA_BONUS = 0 WHERE ID_ORDEM_COMPRA_GADO = 100");
    r = valoriza(e);
    // Only the stored 100 is left. The amount covers the whole settlement, while the percentage
    // below describes the lot being added and drops to 0.
    EXPECT_DOUBLE_EQ(r.VALOR_BONUS_FIDELIDADE, 100);
    EXPECT_DOUBLE_EQ(r.BONUS_FIDELIDADE, 0);
}

// Per unit price: 20.35 x (1000.1 + 500.3) = 30533.14 and 19.9 x 800.7 =
// 15933.93; Funrural 2.3 % of 46467.07 = 1068.74; expenses and the ICMS
// advance are not apportioned.
TEST_F(Valorizacao, GroupingByUnitValue) {
    exec("DELETE FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = 10");
    // The two rows at 20.35 form one group whose weights are added before rounding: 1500.4 x 20.35
    // = 30533.14. Rounded row by row they would give 20352.04 + 10181.11, a cent more.
    preco(10, 10, 1, 1, "M", 3, 3, 1010, 1000.1, 20.35);
    preco(11, 10, 1, 1, "M", 2, 2, 505, 500.3, 20.35);
    preco(12, 10, 1, 1, "M", 3, 3, 810, 800.7, 19.9);
    EntradaValorizacao e = entrada();
    e.parametros.agrupar_itens_valor_unitario = 1;
    e.parametros.imprime_despesas_acessorias = 1;
    // The expenses and the advance are filled in only to show that they leave the value at
    // 45398.33 in this mode.
    e.desconto_pf = 1000;
    e.adiantamento = 500;
    const ResultadoValorizacao r = valoriza(e);
    EXPECT_DOUBLE_EQ(r.subTotal.SUBTOTAL_NOTA, 45398.33);
    EXPECT_DOUBLE_EQ(r.subTotal.FUNRURAL, 1068.74);
    EXPECT_EQ(r.subTotal.quantidade_cabecas_nota, 8);
    EXPECT_DOUBLE_EQ(r.VALOR_BRUTO, 45398.33);
}

// Returns of a natural person add to the note when the company says so.
TEST_F(Valorizacao, ReturnsAddToTheNote) {
    try {
        // Probes for the table: if the schema lacks it, the query throws and the handler creates
        // it, so the test works either way.
        session->scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_DEVOLUCAO");
    } catch (const hostdb::Error&) {
        exec(
            "CREATE TABLE KARVO_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO NUMBER(10), ID_ACERTO NUMBER(10), "
            "ID_ESPECIE_GADO NUMBER(10), QUANTIDADE NUMBER(10), VALOR_UNITARIO NUMBER(15,4), TIPO VARCHAR2(1))");
    }
    exec(
        "INSERT INTO KARVO_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, ID_ESPECIE_GADO, QUANTIDADE, "
        "VALOR_UNITARIO) VALUES (1, 500, 1, 2, 4100.25)");
    // Calls the sub-total directly, so the test itself supplies the aliquot and the item count
    // that it would otherwise receive.
    billing::EntradaSubTotal s;
    s.codigo_empresa = 1;
    s.id_acerto = 500;
    s.id_lote_abate = 10;
    s.aliquota = 2.3;
    s.situacao = 1;
    s.uf = "MT";
    s.quantidade_item = 2;
    s.valor_incentivo = 10;
    // 74808.43 plus the incentive of 10. The return exists already but is not added while the
    // company's flag is unset.
    EXPECT_DOUBLE_EQ(billing::CalculaSubTotal(*session, s).SUBTOTAL_NOTA, 74818.43);
    s.soma_devolucao_nota_entrada = 1;
    const billing::SubTotalAcerto r = billing::CalculaSubTotal(*session, s);
    // Two heads at 4100.25, added in full with no Funrural taken off. They raise the heads from 15
    // to 17 but stay out of subtotalSemAdianta.
    EXPECT_DOUBLE_EQ(r.SUBTOTAL_NOTA, 74818.43 + 8200.5);
    EXPECT_DOUBLE_EQ(r.subtotalSemAdianta, 74818.43);
    EXPECT_EQ(r.quantidade_cabecas_nota, 17);
    s.acerto_pessoa_juridica = 1;
    // The company's flag is still set; the legal-person flag alone keeps the return out.
    EXPECT_DOUBLE_EQ(billing::CalculaSubTotal(*session, s).SUBTOTAL_NOTA, 74818.43);
}

TEST_F(Valorizacao, WholeLotFlagFromTheFirstPriceRow) {
    // The first price row has 10 of 10 heads settled in lot 10, but 4 of 10 in lot 11.
    EXPECT_EQ(billing::AtualizaLoteIntegral(*session, 10), 1);
    EXPECT_EQ(billing::AtualizaLoteIntegral(*session, 11), 0);
    EXPECT_EQ(session->scalar("SELECT INTEGRAL FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 11").toInt(), 0);
    // Stored as partial on purpose, so that the 1 read back below can only come from the call.
    exec(
        "INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, INTEGRAL) "
        "VALUES (12, 100, 3, 0)");
    EXPECT_EQ(billing::AtualizaLoteIntegral(*session, 12), 1);  // no price row
    EXPECT_EQ(session->scalar("SELECT INTEGRAL FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 12").toInt(), 1);
}

// The demo plant: order B of company 2 (by the arroba) from a ranch in Mato
// Grosso. Lot 32: 4053 kg / 15 = 270.2 @ at 312.00 = 84302.40, less 2.3 %
// of Funrural = 82363.44; the note's 12 % ICMS is the ICMS of origin;
// bonuses 1 % loyalty and 0.5 % EU, 0.5 % weight and 0.5 % finish.
class DemoValorizacao : public ::testing::Test {
protected:
    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    void SetUp() override {
        hostdb::OpenOptions o;
        o.demo = true;
        o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
        // The complete demo folder, since these tests check the demo data itself.
        o.demoDir = karvo_test::sourcePath("/platform/hostdb/demo");
        session = hostdb::Session::open(dir.file("karvo.db"), o);
    }
    QVariant scalar(const QString& sql) { return session->scalar(sql); }
};

TEST_F(DemoValorizacao, OrdersAreBillable) {
    // Every order with a regular settlement keeps a producer note and a
    // released lot (real settlements go without producer notes).
    EXPECT_EQ(
        scalar(
            "SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO O WHERE EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO A "
            "WHERE A.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND A.SITUACAO_ACERTO <> 'R') AND (NOT EXISTS (SELECT 1 FROM "
            "KARVO_PEC.NOTA_FISCAL_PRODUTOR N WHERE N.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO) OR NOT "
            "EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO "
            "AND L.SITUACAO_LOTE = 'C' AND L.DATA_LIBERACAO_FAT IS NOT NULL))")
            .toInt(),
        0);
    // Looks the order up by its producer note's number, so the test does not depend on generated
    // ids.
    const double ordemB = scalar(
                              "SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR "
                              "WHERE NUMERO_NOTA_FISCAL_PRODUTOR = 4132")
                              .toDouble();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = %1 "
                                    "AND DATA_LIBERACAO_FAT IS NULL")
                         .arg(ordemB))
                  .toInt(),
              1);
    const double lote = scalar(QStringLiteral("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE "
                                              "WHERE ID_ORDEM_COMPRA_GADO = %1 AND NUMERO_LOTE = 32")
                                   .arg(ordemB))
                            .toDouble();
    session->execute(QStringLiteral("INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) "
                                    "VALUES (9001, %1, 2)")
                         .arg(ordemB));
    // Links the order's notes to the new settlement. The ranch is in another state than the
    // company, and its ICMS of origin comes from the settlement's notes.
    session->execute(QStringLiteral("UPDATE KARVO_PEC.NOTA_FISCAL_PRODUTOR SET ID_ACERTO = 9001 "
                                    "WHERE ID_ORDEM_COMPRA_GADO = %1")
                         .arg(ordemB));

    EntradaValorizacao e;
    e.codigo_empresa = 2;
    e.id_ordem_compra_gado = ordemB;
    e.id_acerto = 9001;
    e.id_lote_abate = lote;
    e.tipo_entidade = "F";
    e.situacao_acerto = "N";
    e.utilizar_aliquota_23 = true;
    e.uf_propriedade = "MT";
    e.uf_empresa = "GO";
    // Reads the real parameters of the company and the order; the checks that follow pin the ones
    // the expected figures depend on.
    e.parametros = billing::LeParametrosValorizacao(*session, 2, ordemB);
    EXPECT_EQ(e.parametros.programa_bonus, 1);
    EXPECT_EQ(e.parametros.utiliza_aliquota_desconto, 0);
    EXPECT_EQ(e.parametros.imprime_despesas_acessorias, 0);
    const ResultadoValorizacao r = billing::ValorizaAcerto(*session, e);
    EXPECT_DOUBLE_EQ(r.valor_bruto, 84302.40);
    // The advance flag is 0, so the 21282.82 of ICMS is reported below but not added here.
    EXPECT_DOUBLE_EQ(r.VALOR_BRUTO, 82363.44);
    EXPECT_DOUBLE_EQ(r.ICMS_ORIGEM, 21282.82);  // 12 % of the note's 177356.85
    // Rounded one by one: 823.63 + 411.82. The quality bonus is 411.82 twice, where a single 1 %
    // would give 823.63.
    EXPECT_DOUBLE_EQ(r.VALOR_BONUS_FIDELIDADE, 1235.45);
    EXPECT_DOUBLE_EQ(r.VALOR_BONUS_QUALIDADE, 823.64);
    // 82363.44 + 1235.45 + 823.64.
    EXPECT_DOUBLE_EQ(r.VALOR_LIQUIDO, 84422.53);
}

TEST(Arredonda, HalvesGoAwayFromZero) {
    EXPECT_DOUBLE_EQ(billing::Arredonda(2, 56782.605), 56782.61);
    // 0.125 is exact in binary and so a true half: rounding to even would give 0.12. The negative
    // case rules out adding a half and rounding down, which would give -0.12.
    EXPECT_DOUBLE_EQ(billing::Arredonda(2, 0.125), 0.13);
    EXPECT_DOUBLE_EQ(billing::Arredonda(2, -0.125), -0.13);
    // The double nearest to 1.005 lies just below it, and a plain multiply by 100 and round would
    // give 1.00. The function has to round the decimal value as written, yet must not lift 0.1249
    // below.
    EXPECT_DOUBLE_EQ(billing::Arredonda(2, 1.005), 1.01);
    EXPECT_DOUBLE_EQ(billing::Arredonda(2, 0.1249), 0.12);
}

}  // namespace
