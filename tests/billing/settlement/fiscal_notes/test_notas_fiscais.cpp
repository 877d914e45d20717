// The legal-person settlement of order 10 with typed notes: each saved note
// gets one entry note and NF-e row, the Funrural is spread over the entry
// notes to the cent, a rewrite keeps the note's number, and a removed note
// takes what was made for it and leaves what another row shares.
#include "tests/billing/billing_fixture.h"

#include "billing/settlement/fiscal_notes/notas_fiscais_acerto.h"

#include "tests/support/fault_harness.h"

namespace {

class NotasFiscais : public billing_test::BillingTest {
protected:
    // Set here because googletest constructs the fixture before it calls SetUp.
    NotasFiscais() { demoCompleto = true; }
    double acerto() { return scalar("SELECT ID_ACERTO FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 10").toDouble(); }
    // A typed note row of the settlement.
    QVariant nota(const char* tipo, double valor) {
        const QVariant id = scalar("SELECT KARVO_PEC.SQ_ACERTO_NOTA_FISCAL.NEXTVAL FROM DUAL");
        exec("INSERT INTO KARVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, TIPO_NOTA, NUMERO_NOTA, SERIE, "
             "ESPECIE, VALOR, BASE_ICMS, ALIQUOTA_ICMS, DATA_EMISSAO, DATA_ENTRADA, CATEGORIA_COMPLEMENTO) VALUES "
             "(:I, :A, :T, 77, '1', 'NFP', :V, 0, 0, SYSDATE, SYSDATE, 105)",
             {{"I", id}, {"A", acerto()}, {"T", tipo}, {"V", valor}});
        return id;
    }
    // Adds up the Funrural credited on the entry notes of the settlement. The IN list counts an
    // entry note once even when several typed rows share it, where a join would count its tax
    // again for each row. Without tax rows the result is 0.
    double funrural() {
        return scalar("SELECT NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM KARVO_MAT.TRIBUTACAO_ENTRADA T WHERE "
                      "T.CODIGO_TIPO_IMPOSTO = 20 AND T.SEQUENCIAL_NOTA_ENTRADA IN (SELECT SEQUENCIAL_NOTA_ENTRADA "
                      "FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A)",
                      {{"A", acerto()}})
            .toDouble();
    }
    int conta(const QString& sql, const QVariant& id) { return scalar(sql, {{"I", id}}).toInt(); }
};

TEST_F(NotasFiscais, EachSavedNoteGetsItsEntryNoteAndTheFunruralAddsUp) {
    // Read before any note is generated: this is the fixed amount that the shares on the notes
    // must add up to, however many notes there are.
    const double valorFunrural = scalar("SELECT VALOR_FUNRURAL FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A",
                                        {{"A", acerto()}}).toDouble();
    // Values with odd cents, so that proportional shares do not come out even and the left-over
    // cents have to be placed somewhere.
    const QVariant c = nota("C", 1000.01);
    const QVariant p = nota("P", 333.33);
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ACERTO_NOTA_FISCAL", "KARVO_MAT.NOTA_ENTRADA", "KARVO_NFE.NOTA_FISCAL",
                                          "KARVO_MAT.TRIBUTACAO_ENTRADA"});
    h.check = [&](const karvo_test::FaultRun& r) {
        // The joined rows and the spread are checked only after a run that went through whole.
        if (!r.whole) return;
        for (const QVariant& id : {c, p}) {
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF, KARVO_MAT.NOTA_ENTRADA NE, "
                            "KARVO_NFE.NOTA_FISCAL NFE WHERE NF.ID_ACERTO_NOTA_FISCAL = :I AND NE.SEQUENCIAL_NOTA_ENTRADA "
                            "= NF.SEQUENCIAL_NOTA_ENTRADA AND NFE.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL AND NFE.SITUACAO = 'D'",
                            id),
                      1);
        }
        EXPECT_NEAR(funrural(), valorFunrural, 0.001) << "to the cent over the settlement's notes";
    };
    // Both notes share one transaction, so a failure in the second also takes back the first. The
    // error is thrown on after the rollback; swallowed here, it would look like success to the
    // harness.
    h.run([&] {
        session->begin();
        try {
            billing::GeraNotaAcerto(*session, acerto(), c);
            billing::GeraNotaAcerto(*session, acerto(), p);
            session->commit();
        } catch (...) {
            session->rollback();
            throw;
        }
    });
    // Saved again: the same entry note, its number and value rewritten.
    billing::GeraNotaAcerto(*session, acerto(), c);
    const QVariant antes = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE "
                                  "ID_ACERTO_NOTA_FISCAL = :I", {{"I", c}});
    // Only the typed row is changed; the entry note follows when the note is saved again.
    exec("UPDATE KARVO_PEC.ACERTO_NOTA_FISCAL SET VALOR = 1500, NUMERO_NOTA = 78 WHERE ID_ACERTO_NOTA_FISCAL = :I", {{"I", c}});
    billing::GeraNotaAcerto(*session, acerto(), c);
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :I",
                     {{"I", c}}), antes);
    // Oracle writes the number without trailing zeros, hence 1500 and not 1500.00.
    EXPECT_EQ(scalar("SELECT NOTA_ENTRADA || '/' || VALOR_TOTAL FROM KARVO_MAT.NOTA_ENTRADA WHERE "
                     "SEQUENCIAL_NOTA_ENTRADA = :S", {{"S", antes}}).toString(), "78/1500");
    // Saving a third time spreads the amount anew and does not add to it, so the sum stays the
    // settlement's Funrural.
    EXPECT_NEAR(funrural(), valorFunrural, 0.001);
}

TEST_F(NotasFiscais, ARemovedNoteTakesWhatWasMadeForIt) {
    const QVariant c = nota("C", 500);
    billing::GeraNotaAcerto(*session, acerto(), c);
    // Kept before the removal, since the typed row that leads to the entry note will be gone
    // afterwards.
    const QVariant seq = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE "
                                "ID_ACERTO_NOTA_FISCAL = :I", {{"I", c}});
    const QVariant j = scalar("SELECT ID_ACERTO_NOTA_FISCAL FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A AND "
                              "TIPO_NOTA = 'J'", {{"A", acerto()}});
    // A species line that refers to the note, so the removal has a dependent row to take along.
    exec("INSERT INTO KARVO_PEC.ACERTO_ESPECIE_COMPLEMENTO (ID_ACERTO_ESPECIE_COMPLEMENTO, ID_ACERTO, "
         "ID_ACERTO_NOTA_FISCAL, ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES "
         "(KARVO_PEC.SQ_ACERTO_ESPECIE_COMPLEMENTO.NEXTVAL, :A, :I, 1, 1, 500, 500)",
         {{"A", acerto()}, {"I", c}});
    // All or nothing: the row, its line, its entry note with items, taxes and
    // NF-e row, and the Funrural spread again.
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ACERTO_NOTA_FISCAL", "KARVO_PEC.ACERTO_ESPECIE_COMPLEMENTO",
                                          "KARVO_MAT.NOTA_ENTRADA", "KARVO_NFE.NOTA_FISCAL",
                                          "KARVO_MAT.TRIBUTACAO_ENTRADA", "KARVO_PEC.ITEM_ESPECIE_NOTA"});
    h.run([&] {
        session->begin();
        try {
            billing::ExcluiNotaAcerto(*session, acerto(), c);
            session->commit();
        } catch (...) {
            session->rollback();
            throw;
        }
    });
    // Requires that the harness made the removal fail at more than five points, so that the run
    // did not pass for want of failures.
    EXPECT_GT(h.failures(), 5);
    billing::ExcluiNotaAcerto(*session, acerto(), c);  // the harness put the rows back
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :I", seq), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :I", seq), 0);
    // The J row shares the settlement's own note: that note stays.
    const QVariant propria = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A",
                                    {{"A", acerto()}});
    billing::ExcluiNotaAcerto(*session, acerto(), j);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = :I", j), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :I", propria), 1);
}

// The suggested value: the live notes' value beyond the gross value; a
// cancelled NF-e does not count.
TEST_F(NotasFiscais, TheSuggestedValueIsTheGapToTheGrossValue) {
    const double bruto = scalar("SELECT VALOR_BRUTO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", acerto()}}).toDouble();
    // With both settings off, the suggestion is simply the notes' value less the gross value: 0
    // with the J note alone, and 250.5 once the C note is added.
    exec("UPDATE KARVO_PEC.PARAMETROS SET DESTACA_FUNRURAL_NOTA = 0, DESCONTAR_FUNDEINFRA = 0 WHERE CODIGO_EMPRESA = 1");
    EXPECT_NEAR(billing::notas::vValorsugeridoNFComplemento(*session, acerto()), 0, 0.001) << "only the J note, equal to the gross";
    const QVariant c = nota("C", 250.5);
    billing::GeraNotaAcerto(*session, acerto(), c);
    EXPECT_NEAR(billing::notas::vValorsugeridoNFComplemento(*session, acerto()), 250.5, 0.001);
    // The NF-e is reached through the entry note, so the C note had to be generated first. Once
    // cancelled, its 250.5 drops out and the suggestion returns to 0.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = (SELECT NE.ID_NOTA_FISCAL FROM "
         "KARVO_MAT.NOTA_ENTRADA NE, KARVO_PEC.ACERTO_NOTA_FISCAL NF WHERE NF.ID_ACERTO_NOTA_FISCAL = :I AND "
         "NE.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA)", {{"I", c}});
    EXPECT_NEAR(billing::notas::vValorsugeridoNFComplemento(*session, acerto()), 0, 0.001);
    (void)bruto;
}

}  // namespace
