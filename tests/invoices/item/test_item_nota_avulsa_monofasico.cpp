// The item of a manual outgoing note: diesel taxed ad rem by its situation
// (the group's amounts, the quantity in the taxable unit, the retention of
// the biodiesel share) and the DIFAL of an interstate sale to final
// consumers on a single or a double base.
#include "tests/invoices/item/item_nota_avulsa_test.h"

#include <cmath>

namespace {

using namespace invoices;

using karvo_test::kNota;
using Monofasico = karvo_test::ItemNotaAvulsaTest;

// A new diesel item on the demo note (Centre-West, where its group says "015").
void diesel(ItemNotaAvulsa& i, double quilos) {
    // The quantity is in kilos while the ad rem amounts apply per taxable unit, so 1,000,000 here
    // counts as 1000 in the expected bases. BASE_ICMS_MANUAL at 0 lets the calculation overwrite
    // the base; a test that wants a typed base sets it to 1 afterwards.
    i.item.set("TIPO", "P");
    i.item.set("CODIGO_PRODUTO", "14401");
    i.item.set("SEQUENCIAL_PRODUTO", 14401);
    i.item.set("CODIGO_UNIDADE_MEDIDA", "KG");
    i.item.set("QUANTIDADE", quilos);
    i.item.set("CODIGO_SITUACAO_TRIBUTARIA", "015");
    i.item.set("BASE_ICMS_MANUAL", 0);
}

// Two stages are checked apart: CarregaParametrosMonofasico copies rates, percentages and the ANP
// code onto the item, then CalculaICMSMonofasico derives the amounts from what the item holds.
// That split lets the cases below change the ANP code and the percentage without loading again.
TEST_F(Monofasico, The015SituationTakesTheGroupsAmountsAndRetainsTheBiodieselShare) {
    item->Abre(kNota, QVariant());
    item->Mostra();
    diesel(*item, 1000000);  // 1.000 t
    item->CarregaParametrosMonofasico();
    EXPECT_DOUBLE_EQ(v("ICMS"), 1.1314);  // 1,2571 less 10 %: 1,13139 to four places
    EXPECT_DOUBLE_EQ(v("ADREMICMSRETEN"), 1.2571);
    EXPECT_DOUBLE_EQ(v("PERCENTUAL_INDICE_MISTURA"), 14);
    EXPECT_DOUBLE_EQ(v("PERCENTUAL_DESTINO"), 50);
    EXPECT_EQ(s("CODIGO_PRODUTO_ANP"), "420102005");
    EXPECT_EQ(item->item.v("MOTREDADREM").toInt(), 1);
    EXPECT_TRUE(item->campos["Pn_TributacaoMonofasica"].visivel);
    // Situation 015 opens the rate of the retention made now and keeps closed the rate of the one
    // made earlier; 061, in the next test, opens the latter.
    EXPECT_TRUE(item->campos["BEdt_adRemICMSReten"].habilitado);
    EXPECT_FALSE(item->campos["Edt_adRemICMSRet"].habilitado);
    EXPECT_EQ(item->campos["lblAliquotaICMS"].legenda, "Valor ad rem");

    // Inputs of one retention case: the ANP code, the destination percentage, and the retained
    // amount expected from them.
    struct Caso {
        const char* anp;
        double destino, retido;
    };
    // The retention starts at 140 × 1,2571 = 175,99. Code 420102005 applies the destination
    // percentage, and 50 % of 175,994 rounds to 88,00; 0.5 must give the same result. The other
    // fuel codes expect the full amount, whether the percentage is 0 or 100.
    const Caso casos[] = {{"", 50, 175.99},
                          {"420102005", 50, 88.00},
                          {"420102005", 0.5, 88.00},  // 2 or less is a fraction
                          {"420102004", 0, 175.99},
                          {"420105001", 100, 175.99}};
    // One item goes through all cases, so the base must be worked out again from the quantity each
    // time. Starting from the previous result would shrink 860 to 739,60 on the second pass.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.anp) + " " + std::to_string(c.destino));
        item->item.set("CODIGO_PRODUTO_ANP", c.anp);
        item->item.set("PERCENTUAL_DESTINO", c.destino);
        item->CalculaICMSMonofasico();
        // Of the 1000 taxable units, the 14 % mixture share (140) goes to the retention and 860
        // stay as the base: 860 × 1,1314 = 973,00.
        EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ICMS"), 860);
        EXPECT_DOUBLE_EQ(v("VALOR_ICMS_NFE"), 973.00);
        EXPECT_DOUBLE_EQ(v("QBCMONORETEN"), 140);
        EXPECT_DOUBLE_EQ(v("VICMSMONORETEN"), c.retido);
    }
}

// CarregaParametrosMonofasico is not called here, so each rate is the one typed in the test. The
// same item passes from one situation to the next, and each block has to set whatever its own
// formula reads.
TEST_F(Monofasico, EachSituationByItsSuffix) {
    item->Abre(kNota, QVariant());
    item->Mostra();
    diesel(*item, 1000000);
    // 053 deferred; a deferral of 0 leaves the whole operation's ICMS.
    item->item.set("CODIGO_SITUACAO_TRIBUTARIA", "053");
    item->item.set("ICMS", 1.2);
    // The whole operation is 1000 × 1,2 = 1200. With 25 % deferred, 300 goes to VICMSMONODIF and
    // 900 is left as the note's ICMS; VICMSMONOOP stays at 1200 in both passes.
    for (double diferido : {0.0, 25.0}) {
        item->item.set("ICMS_DIFERIDO", diferido);
        item->CalculaICMSMonofasico();
        EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ICMS"), 1000);
        EXPECT_DOUBLE_EQ(v("VICMSMONOOP"), 1200);
        EXPECT_DOUBLE_EQ(v("VICMSMONODIF"), diferido == 0 ? 0 : 300);
        EXPECT_DOUBLE_EQ(v("VALOR_ICMS_NFE"), diferido == 0 ? 1200 : 900);
    }
    // 061 retained earlier: no base nor value, manual base or not.
    item->item.set("CODIGO_SITUACAO_TRIBUTARIA", "061");
    item->item.set("ADREMICMSRET", 1.1314);
    // The base is seeded with 500 on each pass, so a 0 afterwards shows it was cleared even with
    // the manual flag on. The earlier retention is valued over the full quantity: 1000 × 1,1314 =
    // 1131,40.
    for (int manual : {0, 1}) {
        item->item.set("BASE_ICMS_MANUAL", manual);
        item->item.set("BASE_CALCULO_ICMS", 500.0);
        item->CalculaICMSMonofasico();
        EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ICMS"), 0);
        EXPECT_DOUBLE_EQ(v("VALOR_ICMS_NFE"), 0);
        EXPECT_DOUBLE_EQ(v("QBCMONORET"), 1000);
        EXPECT_DOUBLE_EQ(v("VICMSMONORET"), 1131.40);
    }
    EXPECT_FALSE(item->campos["DBEdit6"].habilitado);
    EXPECT_TRUE(item->campos["Edt_adRemICMSRet"].habilitado);
    // 002 with the base typed by hand keeps it and values it.
    item->item.set("CODIGO_SITUACAO_TRIBUTARIA", "002");
    item->item.set("ICMS", 1.1);
    // The flag and the typed base go together: 800 × 1,1 = 880, where a base taken from the
    // quantity would give 1000 × 1,1 = 1100.
    item->item.set("BASE_ICMS_MANUAL", 1);
    item->item.set("BASE_CALCULO_ICMS", 800.0);
    item->CalculaICMSMonofasico();
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ICMS"), 800);
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS_NFE"), 880);
}

// Leaving a monophasic situation must not leave old amounts behind on the item. Each column starts
// at 7, so a column the load forgets shows up by name in the failure message.
TEST_F(Monofasico, ASituationWithoutTheFlagClearsTheAdRemColumns) {
    item->Abre(kNota, QVariant());
    item->Mostra();
    diesel(*item, 1000);
    for (const char* c : {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
                          "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"})
        item->item.set(c, 7.0);
    // Starts from 1, the value the 015 situation loads, so the 9 expected below can only come from
    // the reset.
    item->item.set("MOTREDADREM", 1);
    item->item.set("CODIGO_SITUACAO_TRIBUTARIA", "202");  // ends in 02, not flagged
    item->CarregaParametrosMonofasico();
    for (const char* c : {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
                          "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"})
        EXPECT_DOUBLE_EQ(v(c), 0) << c;
    EXPECT_EQ(item->item.v("MOTREDADREM").toInt(), 9);
    // The base belongs to the ordinary ICMS here, so a calculation that does not apply has to
    // leave the 5 alone.
    item->item.set("BASE_CALCULO_ICMS", 5.0);
    item->CalculaICMSMonofasico();  // nothing to compute
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ICMS"), 5);
}

// The taxable unit comes from the product's fiscal classification and the sold unit from the item;
// QuantidadeTributavel converts the second into the first.
TEST_F(Monofasico, TheQuantityInTheTaxableUnit) {
    item->Abre(kNota, QVariant());
    item->Mostra();
    struct Caso {
        const char *tributavel, *unidade;
        double quantidade, esperado;
    };
    // Kilos to TON divide by 1000 (1500 gives 1,5), kilos to G multiply by 1000 (2 gives 2000),
    // and the unit is matched in either letter case. A negative quantity gives 0, and so does MC
    // against KG. Equal units pass through unchanged, as does the LT and KG pair.
    const Caso casos[] = {{"TON", "KG", 1500, 1.5}, {"TON", "kg", 2500, 2.5}, {"TON", "KG", -3, 0},
                          {"G", "KG", 2, 2000},     {"KG", "MC", 40, 0},      {"KG", "KG", 7, 7},
                          {"TON", "TON", 3, 3},     {"LT", "KG", 9, 9}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tributavel) + "/" + c.unidade);
        // The classification changes under an item that is already open, so the unit has to be
        // read at the time of the call and not kept from Mostra.
        exec("UPDATE KARVO_FIS.CLASSIFICACAO_FISCAL SET UNIDADE_TRIBUTAVEL = :U WHERE ID_CLASSIFICACAO_FISCAL = 14401",
             {{"U", c.tributavel}});
        diesel(*item, c.quantidade);
        // Must follow diesel(), which puts the unit back to KG.
        item->item.set("CODIGO_UNIDADE_MEDIDA", c.unidade);
        EXPECT_DOUBLE_EQ(item->QuantidadeTributavel(), c.esperado);
    }
}

// EntraCampo notes the field's value and SaiCampo compares it with the current one, so the order
// enter, change, leave is what triggers the calculation.
TEST_F(Monofasico, LeavingTheRetentionAmountRecalculatesOnlyWhenItChanged) {
    item->Abre(kNota, QVariant());
    item->Mostra();
    diesel(*item, 1000000);
    item->CarregaParametrosMonofasico();
    item->CalculaICMSMonofasico();
    // No formula here yields a negative amount, so -1 surviving the visit proves that nothing was
    // recalculated.
    item->item.set("VICMSMONORETEN", -1.0);  // a recalculation would rewrite it
    item->EntraCampo("BEdt_adRemICMSReten");
    item->SaiCampo("BEdt_adRemICMSReten");
    EXPECT_DOUBLE_EQ(v("VICMSMONORETEN"), -1);
    item->EntraCampo("BEdt_adRemICMSReten");
    item->item.set("ADREMICMSRETEN", 1.0);
    item->SaiCampo("BEdt_adRemICMSReten");
    EXPECT_DOUBLE_EQ(v("VICMSMONORETEN"), 70.00);  // 140 × 1,00 × 50 %
    item->EntraCampo("BEdt_adRemICMSReten");
    item->item.set("ADREMICMSRETEN", QVariant());  // cleared: 0
    item->SaiCampo("BEdt_adRemICMSReten");
    EXPECT_DOUBLE_EQ(item->New_adRemICMSReten, 0);
    EXPECT_DOUBLE_EQ(v("VICMSMONORETEN"), 0);
}

// ---------------------------------------------------------------- DIFAL

class Difal : public karvo_test::ItemNotaAvulsaTest {
protected:
    // Refined fat sold to a São Paulo client: 12 % interstate, 18 % there, 2 % FCP.
    void abre(int cliente) {
        // Reopens the item on each call, so a test can run several cases without results of one
        // reaching the next. The figures fit together: 12 % of the 1000 base is the 120 of
        // interstate ICMS that the DIFAL takes off.
        item->Abre(kNota, QVariant());
        item->ctx.nota["CODIGO_CLIENTE"] = cliente;
        item->Mostra();
        item->item.set("CODIGO_PRODUTO", "14402");
        item->item.set("CODIGO_NATUREZA_OPERACAO", 6101);
        item->item.set("ICMS", 12.0);
        item->item.set("BASE_CALCULO_ICMS", 1000.0);
        item->item.set("VALOR_ICMS_NFE", 120.0);
        item->item.set("VALOR_TOTAL", 1000.0);
        item->item.set("ALIQ_ICMS_INTERNA_UF_DESTINO", 18.0);
        item->item.set("PERCENTUAL_COMBATE_POBREZA", 2.0);
        // Left null on purpose: the calculation has to treat the missing share as 100 and store
        // it, which gives the whole difference to the destination and 0 to the origin.
        item->item.set("PERCENTUAL_ICMS_INTER_PART", QVariant());
        // Collects the messages instead of showing them. The list belongs to the fixture and
        // abre() does not empty it, so a test that counts messages per pass clears it first.
        item->Mensagem = [this](RecusaNota::Tipo, const QString& m, const QString&) { mensagens << m; };
    }
    QStringList mensagens;
};

TEST_F(Difal, TheFormsOfTheCalculation) {
    struct Caso {
        const char* nome;
        int cliente;
        double reducao, interna, base, destino, origem, pobreza;
        const char* forma;
    };
    // Single base: 1000 × 18 % − 120 = 60; reduced by 10 %, 900 × 18 % − 120 = 42, the 120 still
    // taken off whole. Double base: (1000 − 120) / (1 − 20 %) = 1100, then 1100 × 20 % − 120 − 20
    // of FCP = 80. With 99 % the rates add up to 101 %, so the divisor uses 99 % alone: 880 / 0,01
    // = 88000, and 88000 × 99 % − 120 − 20 = 86980. The FCP is 2 % of 1000 in the double base, but
    // of the reduced 900 in the single one.
    const Caso casos[] = {
        {"não contribuinte, base única", 14401, 0, 18, 1000, 60.00, 0, 20.00, "U"},
        {"base única com redução de 10 %", 14401, 10, 18, 900, 42.00, 0, 18.00, "U"},
        {"contribuinte consumidor final, base dupla", 14402, 0, 18, 1100, 80.00, 0, 20.00, "D"},
        {"base dupla com 99 % e FCP: o FCP sai do divisor", 14402, 0, 99, 88000, 86980.00, 0, 20.00, "D"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(c.cliente);
        item->item.set("ALIQ_INT_REDUCAO_DEST_DIFAL", c.reducao);
        item->item.set("ALIQ_ICMS_INTERNA_UF_DESTINO", c.interna);
        item->CalculaDifal();
        EXPECT_DOUBLE_EQ(v("PERCENTUAL_ICMS_INTER_PART"), 100);  // Null stored as 100
        EXPECT_DOUBLE_EQ(v("ALIQUOTA_ICMS_INTER"), 12);
        EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ICMS_UF_DESTINO"), c.base);
        EXPECT_DOUBLE_EQ(v("VALOR_ICMS_INTER_UF_DESTINO"), c.destino);
        EXPECT_DOUBLE_EQ(v("VALOR_ICMS_INTER_UF_REM"), c.origem);
        EXPECT_DOUBLE_EQ(v("VALOR_COMBATE_POBREZA"), c.pobreza);
        EXPECT_EQ(s("FORMA_CALCULO_DIFAL"), c.forma);
        EXPECT_TRUE(mensagens.isEmpty());
    }
}

// Both ways to have no DIFAL end alike: values at 0 and the form stored as "N". The stale 9 and 5
// put on the item show that old results are wiped and not merely skipped.
TEST_F(Difal, NoDifalWithoutARateOrForAContributorOutsideTheGroupsForm) {
    abre(14401);
    exec("UPDATE KARVO_VEN.ITEM_GRUPO_ICMS SET FORMA_DIFAL_CONSUMIDOR_FINAL = 'U' WHERE ID_ITEM_GRUPO_ICMS = 14402");
    item->item.set("ICMS", 0.0);
    item->item.set("VALOR_ICMS_INTER_UF_DESTINO", 9.0);
    item->CalculaDifal();
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS_INTER_UF_DESTINO"), 0);
    EXPECT_EQ(s("FORMA_CALCULO_DIFAL"), "N");

    // A registered contributor that is not a final consumer.
    exec("UPDATE KARVO_FIN.CLIENTE SET CONSUMIDOR_FINAL = 0 WHERE CODIGO_CLIENTE = 14402");
    for (const char* grupo : {"N", "U"}) {
        SCOPED_TRACE(grupo);
        // Set before abre(), so the item is opened with the group already in this form.
        exec("UPDATE KARVO_VEN.ITEM_GRUPO_ICMS SET FORMA_DIFAL_CONSUMIDOR_FINAL = :F WHERE ID_ITEM_GRUPO_ICMS = 14402",
             {{"F", grupo}});
        mensagens.clear();
        abre(14402);
        item->item.set("BASE_CALCULO_ICMS_UF_DESTINO", 5.0);
        item->CalculaDifal();
        EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ICMS_UF_DESTINO"), 0);
        EXPECT_DOUBLE_EQ(v("VALOR_ICMS_INTER_UF_DESTINO"), 0);
        EXPECT_DOUBLE_EQ(v("VALOR_COMBATE_POBREZA"), 0);
        EXPECT_EQ(s("FORMA_CALCULO_DIFAL"), "N");
        // The values are the same for both forms; the message is what differs. A group on "N"
        // explains the refusal to the user, a group on "U" ends quietly.
        ASSERT_EQ(mensagens.size(), QString(grupo) == "N" ? 1 : 0);
        if (!mensagens.isEmpty()) {
            EXPECT_TRUE(mensagens.first().startsWith("Não é possível realizar esta operação porque o Grupo de ICMS"));
        }
    }
}

TEST_F(Difal, AnInternalRateOf100LeavesTheValuesAndStillWritesTheForm) {
    abre(14402);
    // With the FCP at 0 the divisor is 1 − 100 % = 0, and there is no FCP to drop from it as in
    // the 99 % case, so the double base has no result.
    item->item.set("ALIQ_ICMS_INTERNA_UF_DESTINO", 100.0);
    item->item.set("PERCENTUAL_COMBATE_POBREZA", 0.0);
    // Odd values that no formula here would produce, so finding them afterwards shows the refusal
    // came before any write to them.
    item->item.set("BASE_CALCULO_ICMS_UF_DESTINO", 1234.0);
    item->item.set("VALOR_ICMS_INTER_UF_DESTINO", 55.0);
    item->item.set("VALOR_COMBATE_POBREZA", 7.0);
    item->item.set("FORMA_CALCULO_DIFAL", QVariant());
    EXPECT_EQ(recusa([&] { item->CalculaDifal(); }),
              "Alíquota interna da UF de destino de 100% ou mais: o DIFAL em base dupla não pode ser calculado. Por favor "
              "verifique!");
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ICMS_UF_DESTINO"), 1234);
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS_INTER_UF_DESTINO"), 55);
    EXPECT_DOUBLE_EQ(v("VALOR_COMBATE_POBREZA"), 7);
    EXPECT_EQ(s("FORMA_CALCULO_DIFAL"), "D");  // written after step 4 however it ends

    // The recalculation of the values refuses alike, leaving the DIFAL base as it was.
    item->item.set("VALOR_UNITARIO", 10.0);
    item->item.set("QUANTIDADE", 100.0);
    item->old_quantidade = 90;
    item->new_quantidade = 100;
    EXPECT_NE(recusa([&] { item->Valor_Total(); }).find("100% ou mais"), std::string::npos);
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ICMS_UF_DESTINO"), 1234);
    // A division by the zero divisor would leave infinity in the column instead of raising an
    // error.
    EXPECT_TRUE(std::isfinite(v("BASE_CALCULO_ICMS_UF_DESTINO")));
}

TEST_F(Difal, CalcularAsksBeforeRecalculatingExistingValues) {
    abre(14401);
    int perguntas = 0;
    bool resposta = false;
    // Captures by reference, so changing resposta later changes the answer of the same callback.
    auto pergunta = [&] {
        ++perguntas;
        return resposta;
    };
    item->btnCalculoDifal1Click(pergunta);  // nothing yet: at once
    EXPECT_EQ(perguntas, 0);
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS_INTER_UF_DESTINO"), 60);
    // The rate changes while the stored 60 stays, which tells a kept value from a recalculated
    // one: 1000 × (20 − 12) % = 80.
    item->item.set("ALIQ_ICMS_INTERNA_UF_DESTINO", 20.0);
    item->btnCalculoDifal1Click(pergunta);  // No keeps the values
    EXPECT_EQ(perguntas, 1);
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS_INTER_UF_DESTINO"), 60);
    resposta = true;
    item->btnCalculoDifal1Click(pergunta);
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS_INTER_UF_DESTINO"), 80);
}

TEST_F(Difal, TheTabFollowsTheCfop) {
    abre(14401);
    // A 5xxx nature hides the tab, while 6xxx and 7xxx show it. Visibility and enabling must move
    // together, and going from 5101 to 6101 on one item checks that a hidden tab comes back.
    for (auto [cfop, mostra] : {std::pair{5101, false}, std::pair{6101, true}, std::pair{7101, true}}) {
        item->item.set("CODIGO_NATUREZA_OPERACAO", cfop);
        item->ConfiguraAbaDifal();
        EXPECT_EQ(item->campos["TabDIFAL"].visivel, mostra) << cfop;
        EXPECT_EQ(item->campos["TabDIFAL"].habilitado, mostra) << cfop;
    }
}

}  // namespace
