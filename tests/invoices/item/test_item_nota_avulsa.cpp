// The item of a manual outgoing note on the demo plant: roundings, values,
// product entry, tax situations and the save.
#include "tests/invoices/item/item_nota_avulsa_test.h"
#include "tests/support/fault_harness.h"

#include <cmath>

namespace {

using namespace invoices;

using karvo_test::kItem;
using karvo_test::kNota;
using NotaAvulsaItem = karvo_test::ItemNotaAvulsaTest;

// Both functions are static and need no note, so this test uses no fixture and no database. The
// two differ on halves: Truncar takes 1.005 up to 1.01, while RedondaValores takes 0.125 down to
// 0.12. Swapping one for the other moves cents.
TEST(NotaAvulsaItemRounding, TheFiguresOfBinaryDoubles) {
    // 3.333 * 1.50 is 4.9995 and must come out as 5.00. On the negative side -1.239 drops its
    // third decimal and gives -1.23, not -1.24.
    struct Caso {
        double entrada, esperado;
    };
    // Truncar: halves up through the 0.0001 lift; a negative value is never rounded up.
    for (const Caso& c : {Caso{2.675, 2.68}, Caso{-2.675, -2.67}, Caso{3.333 * 1.50, 5.00}, Caso{1.004, 1.0},
                          Caso{1.005, 1.01}, Caso{-1.239, -1.23}, Caso{0, 0}})
        EXPECT_NEAR(ItemNotaAvulsa::Truncar(c.entrada), c.esperado, 1e-9) << c.entrada;
    // RedondaValores: ties to even on exact halves.
    for (const Caso& c : {Caso{0.125, 0.12}, Caso{0.135, 0.14}, Caso{0.145, 0.14}, Caso{2.5, 2.5}, Caso{-0.125, -0.12}})
        EXPECT_NEAR(ItemNotaAvulsa::RedondaValores(c.entrada, 2), c.esperado, 1e-9) << c.entrada;
}

// Valor_Total picks the multiplier by the unit of measure: the weight for kilograms, the quantity
// for units. It then works out whichever discount figure was not typed.
TEST_F(NotaAvulsaItem, TotalByUnitDiscountAndPdv) {
    // The fields up to pdv are put into the item and its note; total, percentual and valor are
    // what Valor_Total must leave in VALOR_TOTAL, DESCONTO_PERCENTUAL and DESCONTO_VALOR.
    struct Caso {
        const char* nome;
        const char* unidade;
        double quantidade, peso, unitario;
        const char* campoDesconto;
        double descontoValor, descontoPerc;
        const char* pdv;
        double total, percentual, valor;
    };
    // In the kg row the quantity 1 is ignored and 3.333 x 1.50 = 4.9995 is rounded to 5.00,
    // whereas 3 x 1.6667 in units stays 5.0001. A discount of 10 on 2 x 100 gives 5 % and 190.
    // With NOTA_PDV at 1 the same discount still yields 5 %, but the total stays at the gross 200.
    const Caso casos[] = {
        {"kg em minúsculas trunca", "kg", 1, 3.333, 1.50, "", 0, 0, "0", 5.00, 0, 0},
        {"unidades sem arredondar", "UN", 3, 0, 1.6667, "", 0, 0, "0", 5.0001, 0, 0},
        {"desconto em valor dá o percentual", "UN", 2, 0, 100, "VALOR", 10, 0, "0", 190, 5, 10},
        {"desconto em percentual dá o valor", "UN", 2, 0, 100, "PERC", 0, 10, "0", 180, 10, 20},
        {"sem campo de desconto digitado zera ambos", "UN", 2, 0, 100, "", 10, 10, "0", 200, 0, 0},
        {"desconto sobre bruto zero fica em 0 %", "UN", 0, 0, 100, "VALOR", 10, 0, "0", -10, 0, 10},
        {"nota de PDV grava o bruto", "UN", 2, 0, 100, "VALOR", 10, 0, "1", 200, 5, 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Reopening the stored item in each round keeps the figures of one row from leaking into
        // the next.
        existente();
        item->ctx.nota["NOTA_PDV"] = c.pdv;
        item->item.set("CODIGO_UNIDADE_MEDIDA", c.unidade);
        item->item.set("QUANTIDADE", c.quantidade);
        item->item.set("PESO", c.peso);
        item->item.set("VALOR_UNITARIO", c.unitario);
        item->item.set("DESCONTO_VALOR", c.descontoValor);
        item->item.set("DESCONTO_PERCENTUAL", c.descontoPerc);
        // campoDesconto says which discount field was typed, and so which one is the source: VALOR
        // derives the percentage, PERC derives the value, and empty clears both even when the item
        // holds 10 and 10.
        item->campoDesconto = c.campoDesconto;
        item->Valor_Total();
        EXPECT_NEAR(v("VALOR_TOTAL"), c.total, 1e-9);
        EXPECT_NEAR(v("DESCONTO_PERCENTUAL"), c.percentual, 1e-9);
        EXPECT_NEAR(v("DESCONTO_VALOR"), c.valor, 1e-9);
        // Every double column is scanned, not just the three above, because a percentage taken
        // over a zero gross would leave an infinity or NaN that could then reach the database.
        for (const auto& [col, val] : item->item.valores.asKeyValueRange())
            if (val.typeId() == QMetaType::Double) {
                EXPECT_TRUE(std::isfinite(val.toDouble())) << col.toStdString();
            }
    }
}

// The reduction is rounded before it is subtracted: 41.67 % of 3250 is 1354.275, rounded to
// 1354.28, which leaves 1895.72. The tax is 12 % of that, 227.4864, rounded to 227.49. PIS is
// charged on the full 3250, as the reduction belongs to ICMS alone.
TEST_F(NotaAvulsaItem, TotalTaxesWithReductionAndDeferral) {
    existente();  // 1.250 kg at 2,60, CST 020, 12 % with 41,67 % reduction
    item->Valor_Total();
    EXPECT_DOUBLE_EQ(v("VALOR_TOTAL"), 3250);
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ICMS"), 1895.72);  // 3250 - RedondaValores(1354.275)
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS_NFE"), 227.49);
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_PIS"), 3250);

    // A deferral of 100 % brings the ICMS value to zero although the rate is still 12.
    item->item.set("ICMS_DIFERIDO", 100.0);
    item->Valor_Total();
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS_NFE"), 0);

    // The deferral is removed first, so that the zero tax checked next can only come from the zero
    // rate.
    item->item.set("ICMS_DIFERIDO", 0.0);
    item->item.set("ICMS", 0.0);
    item->Valor_Total();
    EXPECT_DOUBLE_EQ(v("VALOR_ICMS_NFE"), 0);
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ICMS"), 1895.72);  // still a rounded base
}

// Valor_Unitario works the other way round from Valor_Total: it divides the total by the weight of
// this kilogram item and passes the result through Truncar.
TEST_F(NotaAvulsaItem, UnitPriceFromTheTotalNeverDividesByZero) {
    existente();
    item->item.set("VALOR_TOTAL", 5.0);
    item->item.set("PESO", 3.333);
    item->Valor_Unitario();
    EXPECT_DOUBLE_EQ(v("VALOR_UNITARIO"), 1.5);  // Truncar(5 / 3.333) = 1.50
    // With no weight there is nothing to divide by, so the price already in the item, 7, has to
    // survive the call.
    item->item.set("PESO", 0.0);
    item->item.set("VALOR_UNITARIO", 7.0);
    item->Valor_Unitario();
    EXPECT_DOUBLE_EQ(v("VALOR_UNITARIO"), 7.0);
}

// SaiCampo is the exit of an edit field. The test leaves campoDesconto alone, so the exit itself
// has to settle which discount figure is the source.
TEST_F(NotaAvulsaItem, DiscountExitsRecalculateOnlyInEdit) {
    existente();
    item->item.set("CODIGO_UNIDADE_MEDIDA", "UN");
    item->item.set("QUANTIDADE", 2.0);
    item->item.set("VALOR_UNITARIO", 100.0);
    item->item.set("DESCONTO_VALOR", 10.0);
    // 10 on a gross of 2 x 100 gives 5 %.
    item->SaiCampo("DESCONTO_VALOR");
    EXPECT_DOUBLE_EQ(v("DESCONTO_PERCENTUAL"), 5);
    // The value of 10 is still in the item here. Leaving the percentage at 0 must drop it too,
    // otherwise the total would stay at 190.
    item->item.set("DESCONTO_PERCENTUAL", 0.0);
    item->SaiCampo("DESCONTO_PERCENTUAL");  // 0 in one field clears the other
    EXPECT_DOUBLE_EQ(v("DESCONTO_VALOR"), 0);
    EXPECT_DOUBLE_EQ(v("VALOR_TOTAL"), 200);
    // Outside edit nothing is recalculated.
    item->ctx.editando = false;
    // Recalculated, 3 x 100 would give 300; the total must stay at the earlier 200.
    item->item.set("QUANTIDADE", 3.0);
    item->SaiCampo("QUANTIDADE");
    EXPECT_DOUBLE_EQ(v("VALOR_TOTAL"), 200);
}

// The number of decimals depends on the company's country and the note's currency. Mostra is
// called again after each change of the configuration, before the new rounding is expected.
TEST_F(NotaAvulsaItem, CurrencyRoundingInGuaranisAndADatabaseFailure) {
    existente();
    // The demo configuration rounds to cents.
    EXPECT_DOUBLE_EQ(item->ArredondaValorMoeda(1234.565), 1234.57);
    exec("UPDATE KARVO.CONFIG_KARVO SET CODIGO_PAIS_EMPRESA = 5860");
    item->Mostra();
    // The note must also be in the national currency for the whole-unit rounding to apply. This is
    // set after Mostra, directly in the loaded note, and 1234.565 then becomes 1235.
    item->ctx.nota["CODIGO_INDICE"] = scalar("SELECT MOEDA_NACIONAL FROM KARVO.CONFIG_KARVO");
    EXPECT_DOUBLE_EQ(item->ArredondaValorMoeda(1234.565), 1235);
    item->Valor_Total();
    // Comparing the base with its own rounded value proves that it has no decimals, whatever the
    // amount is.
    EXPECT_DOUBLE_EQ(v("BASE_CALCULO_ICMS"), std::round(v("BASE_CALCULO_ICMS")));

    // A failing rounding reaches the caller; what was written before stays.
    exec("UPDATE KARVO.CONFIG_KARVO SET CODIGO_PAIS_EMPRESA = 1058");
    item->Mostra();
    // The new price makes the two states distinguishable: 1250 x 2.60 was 3250, and 1250 x 3.00 is
    // 3750.
    item->item.set("VALOR_UNITARIO", 3.0);
    session->failFrom(2, hostdb::Error{20999, QStringLiteral("falha injetada")});
    // Valor_Total has no rollback in memory. VALOR_TOTAL is written before the rounding that
    // fails, so a caller that catches the error holds an item with a new total and taxes not yet
    // recalculated.
    EXPECT_ANY_THROW(item->Valor_Total());
    session->clearFaults();
    EXPECT_DOUBLE_EQ(v("VALOR_TOTAL"), 3750);
}

// The exit of the product field fills a new item from two sources: the description, unit and NCM,
// and the tax defaults of the ICMS group, which a box product reaches through the unit product of
// its material.
TEST_F(NotaAvulsaItem, ANewItemTakesTheGroupOfTheMaterialsUnitProduct) {
    novo("92012");  // the 25 kg box: its group comes from the unit product 92011
    EXPECT_EQ(s("CODIGO_SITUACAO_TRIBUTARIA"), "020");
    EXPECT_DOUBLE_EQ(v("ICMS"), 12);
    EXPECT_DOUBLE_EQ(v("REDUCAO_BASE_ICMS"), 41.67);
    EXPECT_DOUBLE_EQ(v("CODIGO_NATUREZA_OPERACAO"), 5101);
    EXPECT_EQ(s("DESCRICAO"), "Sebo bovino caixa 25 kg");
    EXPECT_EQ(s("CODIGO_UNIDADE_MEDIDA"), "KG");
    EXPECT_EQ(s("CODIGO_NCM"), "15021011");
    // The descriptions shown beside the codes are filled by the same exit, without a second
    // look-up by the user.
    EXPECT_EQ(s("DESCRICAO_ALMOXARIFADO"), "Subprodutos");
    EXPECT_EQ(s("DESCRICAO_SITUACAO_TRIBUTARIA"), "Com redução de base de cálculo");
    EXPECT_TRUE(item->campos["DBEdit10"].habilitado);  // a reducing situation opens the reduction
}

// The product stays the same, so the customer alone decides between the reduced 020 at 12 % and
// the full 000 at 7 % or 17 %.
TEST_F(NotaAvulsaItem, SimplesAndFinalConsumerVariants) {
    struct Caso {
        int cliente;
        const char* cst;
        double aliquota;
    };
    // 7604 is in the Simples with the group's exception; 7602 (GO) a final consumer.
    for (const Caso& c : {Caso{7601, "020", 12}, Caso{7604, "000", 7}, Caso{7602, "000", 17}}) {
        SCOPED_TRACE(c.cliente);
        // The customer is changed in the table before novo reopens the item, because the item has
        // to load the note with the new customer.
        exec("UPDATE KARVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = :C WHERE SEQUENCIAL_NOTA_SAIDA = :N",
             {{"C", c.cliente}, {"N", kNota}});
        novo("92011");
        EXPECT_EQ(s("CODIGO_SITUACAO_TRIBUTARIA"), c.cst);
        EXPECT_DOUBLE_EQ(v("ICMS"), c.aliquota);
    }
}

// The group's defaults are for new items only. On a stored item the product exit renews what
// belongs to the product and leaves the ICMS situation, rate and operation code as they were.
TEST_F(NotaAvulsaItem, AChangedProductOfAStoredItemKeepsItsTaxes) {
    existente();
    // These values differ on purpose from the group's 020, 12 and 5101, so that an overwrite would
    // show.
    item->item.set("CODIGO_SITUACAO_TRIBUTARIA", "000");
    item->item.set("ICMS", 7.0);
    item->item.set("CODIGO_NATUREZA_OPERACAO", 5102);
    // EntraCodigo comes before the new code is typed and SaiCodigo after it, the same order that
    // novo uses.
    item->EntraCodigo();
    item->item.set("CODIGO_PRODUTO", "92021");
    item->SaiCodigo();
    EXPECT_EQ(s("DESCRICAO"), "Couro bovino salgado");
    EXPECT_EQ(s("CODIGO_UNIDADE_MEDIDA"), "UN");
    EXPECT_DOUBLE_EQ(v("IPI"), 5);  // the product pays IPI at its classification's rate
    EXPECT_EQ(s("CODIGO_SITUACAO_TRIBUTARIA"), "000");
    EXPECT_DOUBLE_EQ(v("ICMS"), 7);
    EXPECT_DOUBLE_EQ(v("CODIGO_NATUREZA_OPERACAO"), 5102);
}

// A refusal in SaiCodigo is a RecusaNota carrying a message and the control to focus. The helper
// recusa returns the message, or "<aceito>" when nothing was thrown.
TEST_F(NotaAvulsaItem, ProductEntryRefusalsKeepTheFocus) {
    QString campo;
    item->Abre(kNota, QVariant());
    item->Mostra();
    item->item.set("CODIGO_PRODUTO", "92031");  // bone meal: no unit product
    EXPECT_EQ(recusa([&] { item->SaiCodigo(); }, &campo),
              "Verifique o Grupo de ICMS: FARINHA. Não localizado Item para o Destino: CO e Categoria: 7601");
    EXPECT_EQ(campo, "DBEdit9");
    // The refusal comes before the item is given a tax situation, so no half-filled taxes are left
    // behind.
    EXPECT_TRUE(s("CODIGO_SITUACAO_TRIBUTARIA").isEmpty());

    item->item.set("CODIGO_PRODUTO", "99999");
    EXPECT_EQ(recusa([&] { item->SaiCodigo(); }),
              "Código de produto inexistente. Por favor informe um produto válido!");

    // An empty code is still refused, but with an empty message: the focus stays on the field and
    // there is nothing to show. An empty string here is therefore different from "<aceito>".
    item->item.set("CODIGO_PRODUTO", QVariant());
    EXPECT_EQ(recusa([&] { item->SaiCodigo(); }, &campo), "");  // silent
    EXPECT_EQ(campo, "DBEdit9");

    // A code that is not a number: a clear message, not a conversion error.
    exec("INSERT INTO KARVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_CLASSIFICACAO_FISCAL,"
         " CODIGO_UNIDADE_MEDIDA, QUANTIDADE_CAIXA, CODIGO_MATERIAL) VALUES (92019, 'SEBO-X', 'Sebo avulso', 9201, 'KG', 5, 9201)");
    // The product was inserted just above, so it is the form of the code that is refused here, not
    // its absence from the table.
    item->item.set("CODIGO_PRODUTO", "SEBO-X");
    EXPECT_EQ(recusa([&] { item->SaiCodigo(); }, &campo),
              "O código do produto \"SEBO-X\" não é numérico. Informe o código numérico do produto.");
    EXPECT_EQ(campo, "DBEdit9");

    // A presumed credit without its adjustment code stops before the state fields.
    exec("INSERT INTO KARVO_VEN.GRUPO_ICMS_BENEFICIO_FISCAL (ID_GRUPO_ICMS_BENEFICIO_FISCAL, SEQUENCIAL_ITEM_GRUPO_ICMS,"
         " CODIGO_EMPRESA, BENEFICIO_FISCAL, UF, ALIQUOTA_CREDITO_PRESUMIDO) VALUES (1, 9201, 1, 'CP', 'MT', 3)");
    item->Abre(kNota, QVariant());
    item->Mostra();
    item->item.set("CODIGO_PRODUTO", "92011");
    EXPECT_EQ(recusa([&] { item->SaiCodigo(); }),
              "ATENÇÃO: Grupo de ICMS possui alíquota de Crédito Presumido informada para o estado de MT, porém não foi "
              "informado o Código Ajuste Doc. Fiscal da Apuração e EFDPor favor, corrija a parametrização ou contacte o "
              "Suporte!");
    // The rate is still zero, which shows that the refusal came before the group's rate was taken
    // over.
    EXPECT_DOUBLE_EQ(item->V_aliquota_ICMS, 0);
}

// verifica_situacao takes the ICMS, IPI, PIS and COFINS situations in that order. It opens or
// closes the fields of each tax and zeroes the values of those it closes.
TEST_F(NotaAvulsaItem, SituationsSwitchAndZeroTheFields) {
    existente();
    // ST, then a situation without ST: the ST fields zeroed and closed.
    item->item.set("ALIQUOTA_ICMS_ST", 17.0);
    item->item.set("BASE_CALCULO_ICMS_ST", 500.0);
    item->item.set("VALOR_ICMS_ST", 25.0);
    // With no ST mode in the item, an ST situation copies the mode of the ordinary ICMS. The rate
    // of 17 already typed must be kept.
    item->item.set("MODALIDADE_ICMS_ST", QVariant());
    item->verifica_situacao("010", "50", "01", "01");
    EXPECT_TRUE(item->campos["edtAliquotaP"].habilitado);
    EXPECT_TRUE(item->campos["DBEdit41"].habilitado);
    EXPECT_EQ(item->item.v("MODALIDADE_ICMS_ST"), item->item.v("MODALIDADE_ICMS"));
    EXPECT_DOUBLE_EQ(v("ALIQUOTA_ICMS_ST"), 17);
    // Closing the controls is not enough: the 17, 500 and 25 set earlier would otherwise be saved
    // with an item that has no ST.
    item->verifica_situacao("000", "50", "01", "01");
    for (const char* c : {"edtAliquotaP", "DBEdit41", "DBEdit22", "cxDBRadioGroup1"}) {
        EXPECT_FALSE(item->campos[c].habilitado) << c;
        EXPECT_EQ(item->campos[c].cor, CorCampo::BordaInativa) << c;
    }
    for (const char* c : {"ALIQUOTA_ICMS_ST", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST"}) EXPECT_DOUBLE_EQ(v(c), 0) << c;
    // Taxed without reduction clears the reduction.
    EXPECT_DOUBLE_EQ(v("REDUCAO_BASE_ICMS"), 0);
    EXPECT_FALSE(item->campos["DBEdit10"].habilitado);

    // An IPI situation taxed at zero rate closes and zeroes IPI.
    item->item.set("IPI", 5.0);
    item->item.set("IPI_VALOR", 10.0);
    item->verifica_situacao("000", "51", "01", "01");
    EXPECT_DOUBLE_EQ(v("IPI"), 0);
    EXPECT_DOUBLE_EQ(v("IPI_VALOR"), 0);
    EXPECT_FALSE(item->campos["DBEdit1"].habilitado);
    // Closing is not final: going back to a taxed IPI situation opens the rate field again.
    item->verifica_situacao("000", "50", "01", "01");
    EXPECT_TRUE(item->campos["DBEdit1"].habilitado);

    // Exempt: the rate goes, except on an ICMS transfer with a rate.
    item->item.set("ICMS", 12.0);
    // The transfer case has to run first, since the ordinary exempt case that follows wipes the
    // rate of 12 it depends on.
    item->ctx.nfeTransferenciaIcms = 1;
    item->verifica_situacao("040", "50", "01", "01");
    EXPECT_DOUBLE_EQ(v("ICMS"), 12);
    item->ctx.nfeTransferenciaIcms = 0;
    item->verifica_situacao("040", "50", "01", "01");
    EXPECT_DOUBLE_EQ(v("ICMS"), 0);
    EXPECT_FALSE(item->campos["DBEdit6"].habilitado);
}

// The type of the PIS situation decides what is cleared. In both rows the PIS rate goes to zero
// and its field closes; only the bases differ.
TEST_F(NotaAvulsaItem, PisCofinsByMethodA) {
    existente();
    // The expected figures below hold for this method only, so the test stops here if the demo is
    // configured otherwise.
    ASSERT_EQ(item->metodo_pis_cofins, "METODO_A");
    // The demo's '07' is exempt (type 2).
    struct Caso {
        const char *pis, *cofins;
        double basePis, baseCofins;
    };
    // Type 2 keeps the base; an unknown code (type 0) clears it and judges COFINS by PIS.
    for (const Caso& c : {Caso{"07", "01", 100, 100}, Caso{"99", "01", 0, 0}}) {
        SCOPED_TRACE(c.pis);
        // Bases and rate are refilled for each row, because the call before may have cleared them.
        for (const char* col : {"BASE_CALCULO_PIS", "BASE_CALCULO_COFINS"}) item->item.set(col, 100.0);
        item->item.set("ALIQUOTA_PERCENTUAL_PIS", 1.65);
        // The COFINS code is 01 in both rows, yet its base goes from 100 to 0 when the PIS code is
        // the unknown 99.
        item->verifica_situacao("000", "50", c.pis, c.cofins);
        EXPECT_DOUBLE_EQ(v("ALIQUOTA_PERCENTUAL_PIS"), 0);
        EXPECT_DOUBLE_EQ(v("BASE_CALCULO_PIS"), c.basePis);
        EXPECT_DOUBLE_EQ(v("BASE_CALCULO_COFINS"), c.baseCofins);
        EXPECT_FALSE(item->campos["DBEdit44"].habilitado);
    }
    // The standard page's code serves both taxes; an unknown one is refused.
    item->item.set("SITUACAO_TRIBUTARIA_PIS", "01");
    item->item.set("SITUACAO_TRIBUTARIA_COFINS", "07");
    // The exit copies the PIS code over the different COFINS code, 07 becoming 01, and moves the
    // focus on to DBEdit44. When it refuses the code, the focus stays on DBEdit43.
    item->DBEdit43Exit();
    EXPECT_EQ(s("SITUACAO_TRIBUTARIA_COFINS"), "01");
    EXPECT_EQ(item->foco, "DBEdit44");
    item->item.set("SITUACAO_TRIBUTARIA_PIS", "88");
    EXPECT_EQ(recusa([&] { item->DBEdit43Exit(); }), "Situação Tributária não cadastrada!");
    EXPECT_EQ(item->foco, "DBEdit43");
}

// Mostra chooses the set of pages: the standard tax pages, or the complement page with its IVA
// sub-page when the company's country is changed.
TEST_F(NotaAvulsaItem, PagesByCountryAndCategory) {
    existente();
    EXPECT_TRUE(item->campos["tsImpostos"].visivel);
    EXPECT_FALSE(item->campos["TabSheetComplemento"].visivel);
    EXPECT_TRUE(item->campos["chkLiberadaBaseICMS"].habilitado);  // the note is open

    exec("UPDATE KARVO.CONFIG_KARVO SET CODIGO_PAIS_EMPRESA = 5860");
    item->Mostra();
    for (const char* c : {"tsImpostos", "tsPatrimonio", "TabSheetNFSE", "tsICMS", "tsIPI", "tsPIS", "tsOutros"})
        EXPECT_FALSE(item->campos[c].visivel) << c;
    EXPECT_TRUE(item->campos["TabSheetComplemento"].visivel);
    EXPECT_TRUE(item->campos["tsIVA"].visivel);
    EXPECT_EQ(item->paginaComplemento, "tsIVA");
    EXPECT_EQ(item->estiloComplemento, "botoes");

    // A closed note closes the manual bases.
    item->ctx.nota["SITUACAO"] = "G";
    // Changing the note in memory does not by itself touch the controls; this call works out their
    // state again from the note's SITUACAO.
    item->HabilitaBaseManual();
    EXPECT_FALSE(item->campos["chkLiberadaBaseICMS2"].habilitado);
}

TEST_F(NotaAvulsaItem, ACategoryTypingTotalsLocksTheUnitPrice) {
    // The flag is set before existente, as the item reads the category when it is opened and
    // shown.
    exec("UPDATE KARVO_VEN.CATEGORIA_PEDIDO SET LANCAR_ITEM_VALOR_TOTAL = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 7601");
    existente();
    EXPECT_EQ(item->v_lancar_item_valor_total, 1);
    EXPECT_FALSE(item->campos["DBEdit3"].habilitado);
    EXPECT_EQ(item->campos["DBEdit3"].cor, CorCampo::Menu);
    // Only one of the two may be typed: here the total is the input, and the unit price is closed
    // because it follows from it.
    EXPECT_TRUE(item->campos["VALOR_TOTAL"].habilitado);
}

TEST_F(NotaAvulsaItem, TheSaveIsWholeOrNothingBehindTheStGuard) {
    // The ST guard of the complement page.
    existente();
    // The guard is reached by hand: the complement page visible, an ST field open and the ST
    // reduction at zero.
    item->campos["TabSheetComplemento"].visivel = true;
    item->campos["DBEdit42"].habilitado = true;
    item->item.set("REDUCAO_BASE_ICMS_ST", 0.0);
    EXPECT_EQ(recusa([&] { item->Grava(); }),
              "Os Valores do ICMS ST Devem ser Preenchidos Para a Situação Tributária ICMS Selecionada.");

    karvo_test::FaultHarness h(*session, {"KARVO_MAT.ITEM_NOTA_SERVICO"});
    // A run whose save failed must have left nothing in the watched table, and one that succeeded
    // must have left the whole row.
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_TRUE(r.failed ? r.none : r.whole) << r.n << " " << r.error.toStdString();
        if (!r.failed) {
            // 3.333 x 1.5 = 4.9995 is stored as 5, together with the situation taken from the
            // product's group.
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N"
                            " AND VALOR_TOTAL = 5 AND CODIGO_SITUACAO_TRIBUTARIA = '020'",
                            {{"N", kNota}}),
                      1);
        }
    };
    // A new object is built and filled each time, so that a run does not start from an item that a
    // failed save has partly changed.
    h.reset = [&] {
        item = std::make_unique<ItemNotaAvulsa>(*session);
        novo("92011");
        item->item.set("PESO", 3.333);
        item->item.set("VALOR_UNITARIO", 1.5);
    };
    h.run([&] { item->Grava(); });
    // More than two runs are required, otherwise the check could pass without a fault having hit
    // the save at several points.
    EXPECT_GT(h.runs().size(), 2u);
}

// Pesquisa describes a look-up by its dialog, SQL, parameters and result column, and Escolhe puts
// the chosen code into the field and runs its exit.
TEST_F(NotaAvulsaItem, LookUpsRunOnTheDemoAndTheirChoiceRunsTheFieldsExit) {
    existente();
    // resultado counts columns from 1, while the query's value() counts from 0; hence the
    // subtraction when the row is read.
    struct Caso {
        const char* botao;
        PesquisaItem::Dialogo dialogo;
        const char *campo, *coluna;
        int resultado;
    };
    using D = PesquisaItem::Dialogo;
    const Caso casos[] = {
        {"btnProduto", D::Global, "DBEdit9", "CODIGO_PRODUTO", 2},
        {"SpeedButton4", D::Global, "DBEdit18", "SITUACAO_TRIBUTARIA_IPI", 1},
        {"SpeedButton9", D::Global, "DBEdit18", "SITUACAO_TRIBUTARIA_IPI", 1},
        {"b_situacao_pis", D::Global, "DBEdit29", "SITUACAO_TRIBUTARIA_PIS", 1},
        {"b_situacao_cofins", D::Global, "DBEdit40", "SITUACAO_TRIBUTARIA_COFINS", 1},
        {"SpeedButton7", D::Global5, "DBEdit43", "SITUACAO_TRIBUTARIA_PIS", 1},
        {"btnRubro", D::Global, "edtRubro", "CODIGO_SITUACAO_TRIBUTARIA", 1},
        {"btnSituacaoICMS", D::Global, "DBEdit25", "CODIGO_SITUACAO_TRIBUTARIA", 1},
        {"btnCFOP", D::Global5, "DBEdit15", "CODIGO_NATUREZA_OPERACAO", 1},
        {"btnTipoBaixa", D::Global, "DBEditTipoBaixa", "ID_TIPO_BAIXA_BEM", 2},
        {"btnObjetoCusto", D::Global, "DBEditObjetoCusto", "CODIGO_OBJETO_CUSTO_BEM", 2},
        {"btnLocal", D::Global, "DBEditLocal", "ID_LOCAL_BEM", 2},
        {"btnResponsavel", D::Global, "DBEditResponsavel", "RESPONSAVEL_BEM", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        const auto p = item->Pesquisa(c.botao);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->dialogo, c.dialogo);
        EXPECT_EQ(p->campo, c.campo);
        EXPECT_EQ(p->coluna, c.coluna);
        EXPECT_EQ(p->resultado, c.resultado);
        // Each query runs and lists rows, its result column a code of the column's kind.
        auto q = session->prepare(p->sql);
        // Only some of the queries filter by a typed text. Where the placeholder exists, "%"
        // matches every non-null text.
        if (p->sql.contains(":WordSearch")) q->bind("WordSearch", "%");
        for (auto it = p->parametros.cbegin(); it != p->parametros.cend(); ++it) q->bind(it.key(), it.value());
        q->execute();
        bool valor = false;
        while (!valor && q->next()) valor = !q->value(p->resultado - 1).isNull();
        // Rows with a null in the result column are passed over; one row with a code to hand back
        // is enough.
        EXPECT_TRUE(valor);
    }
    EXPECT_TRUE(item->Pesquisa("btnAlmoxarifadoEstoque").has_value());
    // The opposite direction: from the focused field to the button whose look-up serves it.
    EXPECT_EQ(ItemNotaAvulsa::BotaoPesquisa("DBEdit48"), "SpeedButton9");
    // A service lists the service materials and hands back the first column.
    item->TipoClick("S");
    EXPECT_EQ(item->Pesquisa("btnProduto")->coluna, "CODIGO_MATERIAL");
    EXPECT_EQ(item->Pesquisa("btnProduto")->resultado, 1);
    // On the complement page the IPI look-up focuses that page's field.
    item->campos["TabSheetComplemento"].visivel = true;
    // The same button led to DBEdit18 in the table above, where the complement page was hidden.
    EXPECT_EQ(item->Pesquisa("SpeedButton4")->campo, "DBEdit48");

    // A chosen code is checked as a typed one.
    existente();
    item->Escolhe("SpeedButton4", QVariant());  // cancelled: nothing
    EXPECT_EQ(s("SITUACAO_TRIBUTARIA_IPI"), "53");
    item->item.set("IPI", 5.0);
    // The choice has the effects of typing 51: the description is filled and the 5 % rate is
    // cleared by the situation check.
    item->Escolhe("SpeedButton4", "51");
    EXPECT_EQ(s("SITUACAO_TRIBUTARIA_IPI"), "51");
    EXPECT_FALSE(s("DESCRICAO_SITUACAO_IPI").isEmpty());
    EXPECT_DOUBLE_EQ(v("IPI"), 0);  // zero rate
    EXPECT_EQ(recusa([&] { item->Escolhe("SpeedButton7", "88"); }), "Situação Tributária não cadastrada!");
    EXPECT_EQ(recusa([&] { item->Escolhe("btnRubro", "ZZZ"); }), "Rubro inválido ou não cadastrado!");
    // A product picked for a new item takes its group's defaults.
    item->Abre(kNota, QVariant());
    item->Mostra();
    item->EntraCodigo();
    // The code arrives here as a number, not as text, and must give the same defaults as
    // novo("92011").
    item->Escolhe("btnProduto", 92011);
    EXPECT_EQ(s("CODIGO_SITUACAO_TRIBUTARIA"), "020");
    EXPECT_DOUBLE_EQ(v("ICMS"), 12);
}

TEST_F(NotaAvulsaItem, SubPagesAndTheRetainedStFormats) {
    existente();
    // An ST situation lists the retained-ST formats after a blank row.
    item->verifica_situacao("010", "50", "01", "01");
    // The size is asserted because the rows are then read by index up to 2.
    ASSERT_EQ(item->formatosIcmsSt.size(), 3);
    EXPECT_TRUE(item->formatosIcmsSt[0].first.isNull());
    EXPECT_EQ(item->formatosIcmsSt[1].first.toInt(), 1);
    EXPECT_EQ(item->formatosIcmsSt[2].second, "Retido anteriormente pelo adquirente");

    // The PIS/COFINS sub-page: value edits closed, bases by their boxes, the row recalculated.
    item->verifica_situacao("020", "50", "01", "01");
    item->item.set("BASE_PIS_MANUAL", 1);
    item->item.set("BASE_COFINS_MANUAL", 0);
    item->item.set("PESO", 100.0);
    // The change of page sets the state of the controls and, in edit, also runs the totals, so the
    // new weight of 100 shows up in VALOR_TOTAL.
    item->pcImpostosChange("tbPISCOFINS");
    EXPECT_FALSE(item->campos["DBEdt_ValorPIS"].habilitado);
    EXPECT_FALSE(item->campos["DBEdt_ValorCOFINS"].habilitado);
    EXPECT_EQ(item->campos["DBEdt_ValorCOFINS"].cor, CorCampo::BordaInativa);
    EXPECT_TRUE(item->campos["DBEdt_BaseCalculoPIS"].habilitado);
    EXPECT_FALSE(item->campos["DBEdt_BaseCalculoCOFINS"].habilitado);
    EXPECT_DOUBLE_EQ(v("VALOR_TOTAL"), 260);  // 100 kg at 2,60
    // 200 kg would give 520 if the page change recalculated.
    item->item.set("PESO", 200.0);
    item->ctx.editando = false;
    item->pcImpostosChange("tbPISCOFINS");
    EXPECT_DOUBLE_EQ(v("VALOR_TOTAL"), 260);  // outside edit nothing is recalculated

    // The complement page's sub-pages focus their first field when it can take it.
    struct Caso {
        const char *aba, *foco;
    };
    item->verifica_situacao("000", "50", "01", "01");  // no ST: DBEdit22 closed
    for (const Caso& c : {Caso{"tsICMS", "DBEdit47"}, Caso{"tsICMS_ST", ""}, Caso{"tsIPI", "DBEdit48"},
                          Caso{"tsCOFINS", "DBEdit40"}, Caso{"tsOutros", ""}}) {
        // The focus is cleared first, so that a page that sets none is seen as empty instead of
        // showing the previous page's field.
        item->foco.clear();
        item->pcImpostosComplementoChange(c.aba);
        EXPECT_EQ(item->foco, c.foco) << c.aba;
    }
    // The same sub-page gave no focus above; the ST situation opens DBEdit22, which can now take
    // it.
    item->verifica_situacao("010", "50", "01", "01");
    item->pcImpostosComplementoChange("tsICMS_ST");
    EXPECT_EQ(item->foco, "DBEdit22");
}

}  // namespace

namespace karvo_test {
namespace {

// The demo's manual-note categories of products all find the product's ICMS
// group (the service note's items are services).
TEST_F(ItemNotaAvulsaTest, ANewItemFindsItsIcmsGroupOnANoteOfEveryManualCategory) {
    // NVL counts a category without the service flag as a goods category; without it the
    // comparison with null would drop that row.
    auto q = session->prepare("SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM KARVO_VEN.CATEGORIA_PEDIDO "
                              "WHERE PERMITE_NOTA_AVULSA = 1 AND NVL(NOTA_SERVICO_ELETRONICA, 0) = 0 ORDER BY 1");
    q->execute();
    QList<int> categorias;
    while (q->next()) categorias << q->value(0).toInt();
    // The codes are collected and the query released before the loop, which runs updates and opens
    // items on the same session.
    q.reset();
    // The exact count keeps the loop from passing on an empty or shortened list. A manual goods
    // category added to the demo data has to be counted here.
    ASSERT_EQ(categorias.size(), 13);
    for (int c : categorias) {
        SCOPED_TRACE(c);
        exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = :C WHERE SEQUENCIAL_NOTA_SAIDA = :N",
             {{"C", c}, {"N", kNota}});
        item = std::make_unique<invoices::ItemNotaAvulsa>(*session);
        EXPECT_EQ(recusa([&] { novo("92011"); }), "<aceito>");
        EXPECT_EQ(s("CODIGO_SITUACAO_TRIBUTARIA"), "020");
    }
}

// No authority takes a negative value: the save refuses it, naming the
// field, and a discount above the item's gross; a negative discount is none.
TEST_F(ItemNotaAvulsaTest, NegativeValuesAndADiscountAboveTheGrossAreRefusedAtTheSave) {
    // mensagem names the field by its label on the screen, and campo is the control that the
    // refusal focuses.
    struct Caso {
        const char* coluna;
        double valor;
        const char* mensagem;
        const char* campo;
    };
    const Caso casos[] = {
        {"QUANTIDADE", -1, "O campo Quantidade não pode ser negativo!", "DBEdit2"},
        {"VALOR_UNITARIO", -1625, "O campo Valor Unitário não pode ser negativo!", "DBEdit3"},
        {"ICMS", -12, "O campo Alíquota ICMS não pode ser negativo!", "DBEdit21"},
        {"REDUCAO_BASE_ICMS", -5, "O campo Redução Base ICMS não pode ser negativo!", "DBEdit10"},
        {"ALIQUOTA_PERCENTUAL_PIS", -1.65, "O campo Alíquota PIS não pode ser negativo!", "DBEdit44"},
        {"IPI", -0.01, "O campo Alíquota IPI não pode ser negativo!", "DBEdit1"},
    };
    // The stored total is read before any attempt to save, to be compared once all the refusals
    // are over.
    const QVariant antes = scalar("SELECT VALOR_TOTAL FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I",
                                  {{"I", kItem}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        // Reopening drops the previous row's negative value, which could otherwise be refused
        // first and name the wrong field.
        existente();
        item->item.set(c.coluna, c.valor);
        QString campo;
        EXPECT_EQ(recusa([&] { item->Grava(); }, &campo), c.mensagem);
        EXPECT_EQ(campo, c.campo);
    }
    // Unit items: a gross of 2 x 100.
    auto desconto = [&](const char* campoDesconto, double valor, double percentual) {
        existente();
        item->item.set("CODIGO_UNIDADE_MEDIDA", "UN");
        item->item.set("QUANTIDADE", 2.0);
        item->item.set("VALOR_UNITARIO", 100.0);
        item->item.set("DESCONTO_VALOR", valor);
        item->item.set("DESCONTO_PERCENTUAL", percentual);
        item->campoDesconto = campoDesconto;
    };
    // One cent above the gross of 200 is enough for a refusal.
    desconto("VALOR", 200.01, 0);
    EXPECT_EQ(recusa([&] { item->Grava(); }), "O desconto (200,01) não pode ser maior que o valor bruto do item (200,00)!");
    // A percentage is judged by the value it gives: 120 % of 200 is 240,00, the figure in the
    // message.
    desconto("PERC", 0, 120);
    EXPECT_EQ(recusa([&] { item->Grava(); }), "O desconto (240,00) não pode ser maior que o valor bruto do item (200,00)!");
    // None of the refused saves may have reached the table. This must stay before the accepted
    // saves below, which do change the row.
    EXPECT_EQ(scalar("SELECT VALOR_TOTAL FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I",
                     {{"I", kItem}}),
              antes);
    desconto("VALOR", 200, 0);  // the whole gross is still a discount
    EXPECT_EQ(recusa([&] { item->Grava(); }), "<aceito>");
    desconto("VALOR", -10, 0);
    EXPECT_EQ(recusa([&] { item->Grava(); }), "<aceito>");
    // A discount of -10 is taken as none: the stored total is 200, not 210.
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I",
                            {{"I", kItem}}).toDouble(),
                     200.0);
}

}  // namespace
}  // namespace karvo_test
