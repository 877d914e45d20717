// The item of a manual outgoing note on the demo plant: relieved ICMS, the
// ICMS situation exit, PIS/COFINS by method B and its deductions, the CFOP
// against the states and the asset fields.
#include "tests/invoices/item/item_nota_avulsa_test.h"

#include <algorithm>

namespace {

using namespace invoices;

using karvo_test::kItem;
using karvo_test::kNota;
using ImpostosItem = karvo_test::ItemNotaAvulsaTest;

TEST_F(ImpostosItem, ABenefitOfResolution33GrossesTheReliefUpWithReasonAndCode) {
    // Chilled beef: exempt (taxation type 2) with a 12 % relief benefit.
    item->Abre(kNota, QVariant());
    item->Mostra();
    item->EntraCodigo();
    // The code is set between the entry and the exit of its field, as typing would do it; the exit
    // then brings in the situation and the relief rate checked below.
    item->item.set("CODIGO_PRODUTO", "11201");
    item->SaiCodigo();
    EXPECT_EQ(s("CODIGO_SITUACAO_TRIBUTARIA"), "040");
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_DESONERACAO"), 12);
    EXPECT_TRUE(item->campos["DBEditvldeson"].visivel);  // the company reports relieved ICMS
    // At a price of 1 the total equals the weight, so the relief can be worked out from 1000
    // directly.
    item->item.set("VALOR_UNITARIO", 1.0);
    item->EntraCampo("DBEdit7");
    item->item.set("PESO", 1000.0);
    item->SaiCampo("DBEdit7");
    // The relief is part of its own base: 1000 / 0.88 is 1136.36, and 12 % of that is 136.36. A
    // plain 12 % of 1000 would give 120.
    EXPECT_DOUBLE_EQ(v("VALOR_DESONERACAO"), 1000 / 0.88 * 0.12);  // 136,3636..., unrounded
    EXPECT_EQ(item->item.v("MOTIVO_DESONERACAO_ICMS").toInt(), 9);
    EXPECT_EQ(s("COD_AJUSTE_ICMS_DESONERADO"), "MT10000001");

    // A rate of 100 % would divide by zero: refused at its exit, nothing computed.
    item->EntraCampo("DBEditaliqdeson");
    item->item.set("ALIQUOTA_DESONERACAO", 100.0);
    EXPECT_EQ(recusa([&] { item->SaiCampo("DBEditaliqdeson"); }), "A alíquota de desoneração deve ser menor que 100%.");
    // The refusal sends the focus back to the rate, and the relief computed at 12 % stays in the
    // row.
    EXPECT_EQ(item->foco, "DBEditaliqdeson");
    EXPECT_DOUBLE_EQ(v("VALOR_DESONERACAO"), 1000 / 0.88 * 0.12);
}

TEST_F(ImpostosItem, TheBenefitFormulasByTaxationType) {
    existente();
    // The first four numbers choose the formula, situacao decides whether the company has a
    // benefit, and motivo tells whether a reason code must be written.
    struct Caso {
        const char* nome;
        int tipo, tipoReducao, diferimento, resolucao;
        const char* situacao;
        double aliquota, reducao, total, esperado;
        bool motivo;
    };
    // A value of 5 tells the two ways of computing nothing apart: cleared gives 0, untouched
    // leaves the 5.
    const double antes = 5;  // a relief already in the row
    // Type 1 with a reduction charges 18 % on 66.67 % of the base: 1000 * 0.879994 / 0.82 - 1000
    // is about 73.16. With a deferral the same type falls back to the grossed-up formula, here
    // 136.36, and with neither of the two the relief is cleared.
    const Caso casos[] = {
        {"tipo 2", 2, 0, 0, 1, "020", 12, 0, 1000, 1000 / 0.88 * 0.12, true},
        {"tipo 1 com redução", 1, 1, 0, 1, "020", 18, 33.33, 1000, 1000 * (1 - 0.18 * (1 - 0.3333)) / 0.82 - 1000, true},
        {"tipo 1 com diferimento", 1, 1, 1, 1, "020", 12, 33.33, 1000, 1000 / 0.88 * 0.12, true},
        {"tipo 1 sem redução nem diferimento limpa", 1, 0, 0, 1, "020", 12, 0, 1000, 0, false},
        {"outro tipo", 3, 0, 0, 1, "020", 12, 0, 1000, 1000 / 0.88 * 0.12, true},
        {"sem resolução 33 nada muda", 2, 0, 0, 0, "020", 12, 0, 1000, antes, false},
        {"sem benefício da empresa limpa", 2, 0, 0, 1, "000", 12, 0, 1000, 0, false},
        {"total zero nada muda", 2, 0, 0, 1, "020", 12, 0, 0, antes, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The inputs of the rule are set by hand on an open item, so a case doesn't depend on what
        // the product's look-ups would load.
        item->V_CodigoTipoTributacao = c.tipo;
        item->V_CodigoTipoReducao = c.tipoReducao;
        item->V_Diferimento = c.diferimento;
        item->V_PossuiResolucaoSefaz_33 = c.resolucao;
        item->V_CodigoSituacaoTributaria = c.situacao;
        item->V_CodigoAjusteIcmsDesonerado = "MT820001";
        item->item.set("ALIQUOTA_DESONERACAO", c.aliquota);
        item->item.set("REDUCAO_BASE_ICMS", c.reducao);
        item->item.set("PESO", 1000.0);
        item->item.set("VALOR_UNITARIO", 1.0);
        // The total is set apart from weight and price. In the last case these still make 1000, so
        // it is the zero in VALOR_TOTAL that stops the calculation.
        item->item.set("VALOR_TOTAL", c.total);
        item->item.set("VALOR_DESONERACAO", antes);
        // Emptied each time, so a reason found afterwards was written by this call.
        item->item.set("MOTIVO_DESONERACAO_ICMS", QVariant());
        item->CalculaDesoneracaoBeneficio();
        EXPECT_NEAR(v("VALOR_DESONERACAO"), c.esperado, 1e-9);
        // The reason goes with a computed relief only; a cleared or an untouched one leaves it
        // empty.
        EXPECT_EQ(item->item.v("MOTIVO_DESONERACAO_ICMS").isNull(), !c.motivo);
    }
}

TEST_F(ImpostosItem, PlainReliefForPublicBodiesAndSuframaUntilItsValidity) {
    existente();
    item->item.set("ALIQUOTA_DESONERACAO", 7.0);
    // 7 % of 1000.455 is 70.03185. The plain relief is rounded to cents and not grossed up, which
    // would give 75.30.
    item->item.set("VALOR_TOTAL", 1000.455);
    item->item.set("VALOR_DESONERACAO", 0.0);
    // The recipient is changed in the note held by the item, not in its row, and the calculation
    // follows it.
    item->ctx.nota["CODIGO_CLIENTE"] = 11202;  // a public body
    item->CalculaValorDesoneracao();
    EXPECT_DOUBLE_EQ(v("VALOR_DESONERACAO"), 70.03);  // 70,03185 rounded

    // SUFRAMA valid on the note's date: plain; valid until the day before: the resolution flag decides.
    item->ctx.nota["CODIGO_CLIENTE"] = 11201;
    // The last day of validity still counts: a date of yesterday is enough for this note, and the
    // day before, used further down, is not.
    exec("UPDATE KARVO_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) - 1 WHERE CODIGO_CLIENTE = 11201");
    // Back to 0, or the 70.03 of the step before would pass for a new result.
    item->item.set("VALOR_DESONERACAO", 0.0);
    item->CalculaValorDesoneracao();
    EXPECT_DOUBLE_EQ(v("VALOR_DESONERACAO"), 70.03);
    exec("UPDATE KARVO_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) - 2 WHERE CODIGO_CLIENTE = 11201");
    item->item.set("VALOR_DESONERACAO", 0.0);
    item->V_PossuiResolucaoSefaz_33 = 0;
    item->CalculaValorDesoneracao();
    EXPECT_DOUBLE_EQ(v("VALOR_DESONERACAO"), 70.03);  // no resolution: plain after all
    // From here on the expired SUFRAMA meets a resolution flag of 1, so the benefit formula takes
    // over and needs the type, the reduction and the situation set below.
    item->V_PossuiResolucaoSefaz_33 = 1;
    item->V_CodigoSituacaoTributaria = "020";
    item->V_CodigoTipoTributacao = 1;
    item->V_CodigoTipoReducao = 1;
    item->V_Diferimento = 0;
    // Weight times price is 1000 while VALOR_TOTAL still holds 1000.455. The expected value starts
    // from 1000, so this formula works from weight and price and not from the total.
    item->item.set("PESO", 1000.0);
    item->item.set("VALOR_UNITARIO", 1.0);
    item->CalculaValorDesoneracao();  // the benefit with the item's 41,67 % reduction
    // 7 % on 58.33 % of the base is 0.040831, so 1000 * 0.959169 / 0.93 - 1000 gives about 31.36.
    EXPECT_NEAR(v("VALOR_DESONERACAO"), 1000 * (1 - 0.07 * (1 - 0.4167)) / 0.93 - 1000, 1e-9);
    // An operation 'B' never takes the SUFRAMA relief: with the resolution, the benefit decides.
    exec("UPDATE KARVO_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TRUNC(SYSDATE) WHERE CODIGO_CLIENTE = 11201");
    item->V_PossuiResolucaoSefaz_33 = 1;
    // With a valid SUFRAMA the plain relief comes first, even though the resolution flag is 1.
    item->v_operacao = "V";
    item->CalculaValorDesoneracao();
    EXPECT_DOUBLE_EQ(v("VALOR_DESONERACAO"), 70.03);
    item->v_operacao = "B";
    item->CalculaValorDesoneracao();
    EXPECT_NEAR(v("VALOR_DESONERACAO"), 1000 * (1 - 0.07 * (1 - 0.4167)) / 0.93 - 1000, 1e-9);
}

TEST_F(ImpostosItem, TheSituationExitReappliesOnlyOnAChange) {
    existente();
    // The same situation again: description, deferral and transfer only.
    item->EntraCampo("DBEdit25");
    // The description is emptied to show that the exit fills it, while the reduction, the relief
    // and the reason hold values that a second application would change.
    item->item.set("DESCRICAO_SITUACAO_TRIBUTARIA", QVariant());
    item->item.set("REDUCAO_BASE_ICMS", 0.0);
    item->item.set("VALOR_DESONERACAO", 5.0);
    item->item.set("MOTREDADREM", 3);
    item->V_PossuiResolucaoSefaz_33 = 1;
    // A benefit reduction of 10 stands ready, so the 0 in the item can stay 0 only if the exit
    // doesn't apply it.
    item->V_ReducaoBeneficioFiscal = 10;
    item->SaiCampo("DBEdit25");
    EXPECT_EQ(s("DESCRICAO_SITUACAO_TRIBUTARIA"), "Com redução de base de cálculo");
    EXPECT_DOUBLE_EQ(v("REDUCAO_BASE_ICMS"), 0);
    EXPECT_DOUBLE_EQ(v("VALOR_DESONERACAO"), 5);
    EXPECT_EQ(item->item.v("MOTREDADREM").toInt(), 3);
    EXPECT_FALSE(item->campos["DBEdit4icmsdiferido"].habilitado);  // no deferral
    // The colour goes with the enabled state, so a locked field also looks locked.
    EXPECT_EQ(item->campos["DBEdit4icmsdiferido"].cor, CorCampo::Menu);

    // Entered as "000", left as "020": the benefit reduction and the ad rem reset.
    item->situacaoTributariaICMSAnterior = "000";
    // Any value but 0 will do: it shows that the change of situation resets the field.
    item->item.set("ADREMICMSRETEN", 1.5);
    item->SaiCampo("DBEdit25");
    EXPECT_DOUBLE_EQ(v("REDUCAO_BASE_ICMS"), 10);
    EXPECT_DOUBLE_EQ(v("ADREMICMSRETEN"), 0);
    EXPECT_EQ(item->item.v("MOTREDADREM").toInt(), 9);
    // The exit stores the new situation as the previous one, so leaving the field again counts as
    // no change.
    EXPECT_EQ(item->situacaoTributariaICMSAnterior, "020");
    EXPECT_EQ(item->campos["lblAliquotaICMS"].legenda, "Alíquota");
    EXPECT_FALSE(item->campos["BEdt_adRemICMSReten"].habilitado);

    // A deferring situation keeps a typed deferral and fills an empty one from the group.
    exec("UPDATE KARVO_FIS.SITUACAO_TRIBUTARIA SET DIFERIMENTO = 1 WHERE CODIGO_SITUACAO_TRIBUTARIA = '020'");
    // The deferral of the ICMS group, used only where the item has none.
    item->vicmsDiferidoGrupoICMS = 33;
    // The situation stays "020" in both passes, so the deferral is handled even without a change.
    // The typed 12.5 is kept; 0 counts as empty and becomes 33.
    for (double diferido : {12.5, 0.0}) {
        item->item.set("ICMS_DIFERIDO", diferido);
        item->SaiCampo("DBEdit25");
        EXPECT_DOUBLE_EQ(v("ICMS_DIFERIDO"), diferido == 0 ? 33 : 12.5);
        EXPECT_TRUE(item->campos["DBEdit4icmsdiferido"].habilitado);
    }
    // An ICMS transfer zeroes the rate and the value on every exit.
    item->ctx.nfeTransferenciaIcms = 1;
    // Rate and value start above zero, or the zeros below would prove nothing.
    item->item.set("ICMS", 12.0);
    item->item.set("VALOR_ICMS_NFE", 100.0);
    item->SaiCampo("DBEdit25");
    EXPECT_DOUBLE_EQ(v("ICMS"), 0);
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS_NFE"), 0);
}

TEST_F(ImpostosItem, MethodBByItsFourRules) {
    // The method is written before the item is opened, because the item takes it over into a
    // member of its own.
    exec("UPDATE KARVO.CONFIG_KARVO SET METODO_PIS_COFINS = 'METODO_B'");
    existente();
    // Stops here if the method wasn't taken over, since under another method the rule changes
    // nothing and the cases would fail for the wrong reason.
    ASSERT_EQ(item->metodo_pis_cofins, "METODO_B");
    const QString regra = QStringLiteral("O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro ");
    struct Caso {
        const char* nome;
        const char* antes;  // a statement run first
        int cliente, cfop;
        QString mensagem;  // empty: the rule applied
        const char* situacao;
        double pis, cofins;
    };
    // The number in each name is the rule that decides. Client and CFOP lead to it: 7602 is a
    // final consumer with a row for 6101 (rule 2) but none for 5101 (rule 4), 7605 a contributor
    // with a row for 5101 (rule 3) but none for 9999 (rule 4).
    const Caso casos[] = {
        {"1: a linha do cliente", nullptr, 7601, 5101, {}, "01", 1.65, 7.6},
        {"1: sem situação nomeia o cliente", nullptr, 7604, 5101,
         regra + "classificação fiscal: 9201na Aba \"Clientes\" para o cliente: 7604", nullptr, 0, 0},
        {"3: contribuinte pelo CFOP", nullptr, 7605, 5101, {}, "01", 0.65, 3.0},
        {"2: consumidor final pelo CFOP", nullptr, 7602, 6101, {}, "07", 0, 0},
        {"4: consumidor final pela classificação", nullptr, 7602, 5101, {}, "07", 0, 0},
        {"2: sem situação", "UPDATE KARVO_FIS.CLASSIFICACAO_FISCAL_PC_FISICA SET CODIGO_SITUACAO_PIS_COFINS = NULL", 7602,
         6101, regra + "classificação fiscal: 9201na Aba (PIS/COFINS - Consumidor Final/Pessoa Física) para variação por cfop: 6101",
         nullptr, 0, 0},
        {"3: sem situação", "UPDATE KARVO_FIS.CLASSIFICACAO_FISCAL_PC SET CODIGO_SITUACAO_PIS_COFINS = NULL", 7605, 5101,
         regra + "de classificação fiscal: 9201 para variação por cfop: 5101", nullptr, 0, 0},
        {"4: contribuinte sem situação",
         "UPDATE KARVO_FIS.CLASSIFICACAO_FISCAL SET CODIGO_SITUACAO_PIS_COFINS = NULL, CODIGO_SITUACAO_PC_FISICA = NULL"
         " WHERE ID_CLASSIFICACAO_FISCAL = 9201",
         7605, 9999, regra + "de classificação fiscal: 9201", nullptr, 0, 0},
        {"4: consumidor final sem situação", nullptr, 7602, 5101,
         QStringLiteral("O Código da situação tributária para (PIS/COFINS - Consumidor Final/Pessoa Física) deve ser "
                        "preenchido no cadastro de classificação fiscal: 9201"),
         nullptr, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // These statements aren't undone between cases, so the order of the table matters: the
        // last case runs none because the one before it has already emptied both situations of the
        // classification.
        if (c.antes) exec(c.antes);
        item->ctx.nota["CODIGO_CLIENTE"] = c.cliente;
        item->item.set("CODIGO_NATUREZA_OPERACAO", c.cfop);
        // A situation of 99 is expected by no case, so what is found afterwards was written or
        // cleared by the rule.
        for (const char* col : {"SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS"}) item->item.set(col, "99");
        // The rule resets both members to "0" when it refuses; starting from "x" makes that
        // visible.
        item->old_produto = item->old_cfop = "x";
        EXPECT_EQ(recusa([&] { item->parametros_pis_cofins_metodo_b(); }),
                  c.mensagem.isEmpty() ? "<aceito>" : c.mensagem.toStdString());
        if (c.mensagem.isEmpty()) {
            // PIS and COFINS always get the same situation here; only their rates differ.
            EXPECT_EQ(s("SITUACAO_TRIBUTARIA_PIS"), c.situacao);
            EXPECT_EQ(s("SITUACAO_TRIBUTARIA_COFINS"), c.situacao);
            EXPECT_DOUBLE_EQ(v("ALIQUOTA_PERCENTUAL_PIS"), c.pis);
            EXPECT_DOUBLE_EQ(v("ALIQUOTA_PERCENTUAL_COFINS"), c.cofins);
            EXPECT_FALSE(s("DESCRICAO_SITUACAO_PIS").isEmpty());
        } else {
            // A refusal empties the whole group, so no situation or rate of an earlier product
            // stays behind in the item.
            for (const char* col : {"SITUACAO_TRIBUTARIA_PIS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
                                    "DESCRICAO_SITUACAO_PIS", "ID_NATUREZA_RECEITA_PIS_COFINS", "SITUACAO_TRIBUTARIA_COFINS"})
                EXPECT_TRUE(item->item.v(col).isNull()) << col;
            // The remembered product and CFOP no longer match the ones in the row.
            EXPECT_EQ(item->old_produto, "0");
            EXPECT_EQ(item->old_cfop, "0");
        }
    }
    // A product without classification is refused before any rule.
    item->item.set("ID_CLASSIFICACAO_FISCAL", QVariant());
    // rfind with position 0 finds the text only at the very start; the rest of the message is left
    // open.
    EXPECT_EQ(recusa([&] { item->parametros_pis_cofins_metodo_b(); }).rfind("Classificação Fiscal não informada para o produto", 0),
              0u);
    // A complement note, or method A, changes nothing.
    item->item.set("SITUACAO_TRIBUTARIA_PIS", "99");
    // The classification is still missing, so being accepted shows that the rule returns before it
    // checks for one.
    item->v_nota_complementar = 1;
    EXPECT_EQ(recusa([&] { item->parametros_pis_cofins_metodo_b(); }), "<aceito>");
    item->v_nota_complementar = 0;
    item->metodo_pis_cofins = "METODO_A";
    EXPECT_EQ(recusa([&] { item->parametros_pis_cofins_metodo_b(); }), "<aceito>");
    // The 99 set above has outlived both calls, so neither of them wrote anything.
    EXPECT_EQ(s("SITUACAO_TRIBUTARIA_PIS"), "99");
}

TEST_F(ImpostosItem, DeductionsOfTheBasesAndTheComplementValues) {
    // The company takes the ICMS out of the PIS base, not out of the COFINS one.
    exec("UPDATE KARVO_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1 WHERE CODIGO_EMPRESA = 1");
    existente();
    // The flag was read while the item was opened, which is why the company is updated before
    // that.
    EXPECT_EQ(item->v_empresa_deduz_icms_pis, 1);
    EXPECT_EQ(item->v_grupo_icms_possui_excecao_base_pis_cofins, 0);
    item->verifica_situacao("000", "53", "01", "01");
    // With unit UN the total comes from the quantity, 1 * 400, and not from the weight as with KG.
    item->item.set("CODIGO_UNIDADE_MEDIDA", "UN");
    item->item.set("QUANTIDADE", 1.0);
    item->item.set("VALOR_UNITARIO", 400.0);
    item->item.set("ICMS", 12.6);
    item->Valor_Total();
    // 12.6 % of 400 is 50.40. PIS is charged on 400 - 50.40 = 349.60, and COFINS keeps the full
    // 400 because its own deduction isn't switched on.
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS_NFE"), 50.4);
    EXPECT_NEAR(v("BASE_CALCULO_PIS"), 349.6, 1e-9);
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_COFINS"), 400);

    // The complement page's PIS and COFINS values, unrounded.
    item->v_nota_complementar = 1;
    // On a complement the base is typed, and leaving the field gives the value: 1.65 % of 1000 is
    // 16.5.
    item->item.set("BASE_CALCULO_PIS", 1000.0);
    item->item.set("ALIQUOTA_PERCENTUAL_PIS", 1.65);
    item->SaiCampo("DBEdit32");
    EXPECT_DOUBLE_EQ(v("VALOR_PIS_NFE"), 16.5);
    // An empty base is turned into 0, and the value follows as 0 rather than staying empty.
    item->item.set("BASE_CALCULO_COFINS", QVariant());
    item->SaiCampo("DBEdit34");
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_COFINS"), 0);
    EXPECT_DOUBLE_EQ(v("VALOR_COFINS_NFE"), 0);
}

TEST_F(ImpostosItem, TheCfopAgainstTheStatesOfCompanyAndRecipient) {
    existente();
    // Stops the test if the check is off, since every CFOP would then be accepted.
    ASSERT_EQ(item->ctx.validaCfop, 1);  // the category's NF-e model checks it
    struct Caso {
        const char* uf;  // the note's recipient state; the company is in MT
        const char* cfop;
        const char* mensagem;
    };
    // The first digit has to fit the recipient: 5 within the state, 6 another state, 7 abroad. A
    // code that isn't an outgoing nature is reported as unknown instead; 51O1 has the letter O in
    // place of a zero.
    const Caso casos[] = {
        {"MT", "6101", "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {"MT", "5101", nullptr},
        {"GO", "5101", "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"},
        {"GO", "6101", nullptr},
        {"EX", "6101", "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"},
        {"EX", "7101", nullptr},
        {"MT", "1101", "Natureza de Operação inexistente !"},  // an entry nature
        {"MT", "51O1", "Natureza de Operação inexistente !"},  // not a number
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.uf) + " " + c.cfop);
        // The state goes into the stored row of the note, because the check reads it there and not
        // from the note held by the item.
        exec("UPDATE KARVO_MAT.NOTA_SAIDA SET UF = :U WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"U", c.uf}, {"N", kNota}});
        item->EntraCampo("DBEdit15");
        item->item.set("CODIGO_NATUREZA_OPERACAO", c.cfop);
        // Emptied so that a description found after the exit belongs to this case.
        item->item.set("DESCRICAO_NATUREZA_OPERACAO", QVariant());
        // The focus of the case before would otherwise pass for a refusal of this one.
        item->foco.clear();
        EXPECT_EQ(recusa([&] { item->SaiCampo("DBEdit15"); }), c.mensagem ? c.mensagem : "<aceito>");
        EXPECT_EQ(s("CODIGO_NATUREZA_OPERACAO"), c.cfop);  // the typed code stays
        if (c.mensagem) EXPECT_EQ(item->foco, "DBEdit15");
        else EXPECT_EQ(s("DESCRICAO_NATUREZA_OPERACAO"), s("DESCRICAO_NATUREZA_OPERACAO").toUpper());
    }
    // The look-up offers what the states allow; without the check, every outgoing nature.
    EXPECT_TRUE(item->Pesquisa("btnCFOP")->sql.contains("TIPO_NATUREZA = 'DE'"));
    // The loop ended with MT, which gave the in-state filter above. The item isn't opened again,
    // so each look-up reads the state anew.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET UF = 'EX' WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", kNota}});
    EXPECT_TRUE(item->Pesquisa("btnCFOP")->sql.contains("TIPO_NATUREZA = 'EI'"));
    item->ctx.validaCfop = 0;
    EXPECT_FALSE(item->Pesquisa("btnCFOP")->sql.contains("TIPO_NATUREZA"));
    // MT with 6101 is the pair refused in the first case; with the check off it goes through.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET UF = 'MT' WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", kNota}});
    item->item.set("CODIGO_NATUREZA_OPERACAO", "6101");
    EXPECT_EQ(recusa([&] { item->SaiCampo("DBEdit15"); }), "<aceito>");

    // Under method B an unchanged CFOP does not run the rule again; a changed one does.
    exec("UPDATE KARVO.CONFIG_KARVO SET METODO_PIS_COFINS = 'METODO_B'");
    // The item is already open, so its own copy of the method is set along with the configuration.
    item->metodo_pis_cofins = "METODO_B";
    // Under rule 1 this client is refused for want of a situation, so a refusal below tells that
    // the rule ran.
    item->ctx.nota["CODIGO_CLIENTE"] = 7604;  // its own row lacks the situation
    item->EntraCampo("DBEdit15");
    EXPECT_EQ(recusa([&] { item->SaiCampo("DBEdit15"); }), "<aceito>");
    // The CFOP check is still off, so the refusal can only come from the PIS/COFINS rule.
    item->item.set("CODIGO_NATUREZA_OPERACAO", "5101");
    EXPECT_NE(recusa([&] { item->SaiCampo("DBEdit15"); }), "<aceito>");
}

TEST_F(ImpostosItem, AssetLookUpsAndDescriptions) {
    existente();
    // Like a plain run of the look-up, but sorted by number, because only the set of rows matters
    // here and not their order.
    auto linhas = [&](const PesquisaItem& p) {
        auto q = session->prepare(p.sql);
        for (auto it = p.parametros.cbegin(); it != p.parametros.cend(); ++it) q->bind(it.key(), it.value());
        q->execute();
        QList<int> r;
        while (q->next()) r << q->value(p.resultado - 1).toInt();
        std::sort(r.begin(), r.end());
        return r;
    };
    // A transfer offers and describes only the transfer types.
    item->operacao_controle_patrimonial = "T";
    EXPECT_EQ(linhas(*item->Pesquisa("btnTipoBaixa")), QList<int>{11203});
    // Type 11201 isn't a transfer type, so under "T" it gets no description even when it is chosen
    // directly.
    item->Escolhe("btnTipoBaixa", 11201);
    EXPECT_TRUE(item->item.v("DESC_TIPO_BAIXA").isNull());
    // A write-off offers all three types, and the same 11201 is described now.
    item->operacao_controle_patrimonial = "B";
    EXPECT_EQ(linhas(*item->Pesquisa("btnTipoBaixa")), (QList<int>{11201, 11202, 11203}));
    item->Escolhe("btnTipoBaixa", 11201);
    EXPECT_EQ(s("DESC_TIPO_BAIXA"), "Venda de bem do ativo");
    // Only active cost objects; the places of the item's cost object and those without one.
    EXPECT_EQ(linhas(*item->Pesquisa("btnObjetoCusto")), (QList<int>{10, 20}));
    // Cost object 30 isn't among the active ones offered above, so its exit finds no description.
    item->item.set("CODIGO_OBJETO_CUSTO_BEM", 30);
    item->SaiCampo("DBEditObjetoCusto");
    EXPECT_TRUE(item->item.v("DESC_OBJETO_CUSTO").isNull());
    // Choosing from the look-up also runs the exit of the field, which fills the description. It
    // has to come before the places, since their list depends on the cost object in the item.
    item->Escolhe("btnObjetoCusto", 10);
    EXPECT_EQ(s("DESC_OBJETO_CUSTO"), "Abate e Desossa");
    EXPECT_EQ(linhas(*item->Pesquisa("btnLocal")), (QList<int>{11201, 11203}));
    item->Escolhe("btnLocal", 11203);
    EXPECT_EQ(s("DESC_LOCAL"), "Almoxarifado central");
    // The person in charge is written by name.
    item->Escolhe("btnResponsavel", "Marcos Antunes");
    // This look-up hands back the name itself and not a number, so there is no separate
    // description to check.
    EXPECT_EQ(s("RESPONSAVEL_BEM"), "Marcos Antunes");
}

}  // namespace
