// The settlements of an automatic entry note: a new one writes the note's
// advance entries from its order's advances and its billing link, the note's
// ICMS of origin follows the producer notes, and deleting it takes the
// entries with it.
#include "tests/entry_notes/vencimentos_fixture.h"
#include "tests/support/fault_harness.h"

#include "entry_notes/settlements/acerto_nota_regras.h"
#include "entry_notes/settlements/acertos_nota.h"
#include "entry_notes/settlements/nota_entrada_acerto.h"

#include <ui/controls.h>
#include <ui/dbcontrols.h>

#include <QRadioButton>

namespace notas_test {
namespace {

// Each test here starts from note 7080 of company 1, an automatic note, and compares database rows
// after the editor or the settlement functions have run.
class AcertosNota : public VencimentosTest {
protected:
    // Gives the note's advance entries as "code=value" texts parted by spaces, or an empty text
    // when there are none. Ordering by code and then value keeps the text the same from run to
    // run, so the tests can compare it whole.
    QString entradas(const QVariant& chave) {
        return linhas("SELECT CODIGO_EMPENHO || '=' || VALOR FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA "
                      "WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY CODIGO_EMPENHO, VALOR",
                      {{"N", chave}});
    }
};

// Works through the real editor in two sessions. The first inserts a settlement and then changes
// it; the second deletes it, so the deletion acts on rows read back from the database. The 500
// typed as advance comes out as two entries, 300 on code 503 and 200 on code 504.
TEST_F(AcertosNota, ANewSettlementWritesTheAdvanceEntriesOfItsOrderAndDeletingItTakesThem) {
    const QVariant chave = nota(7080);
    QVariant acerto;
    edita(7080, [&](TF_NotaEntradaDetalhe& d) {
        EXPECT_TRUE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.TabSheet6)));
        EXPECT_TRUE(d.Acertos->SpeedButton31->isEnabled());
        // The count is taken beforehand because the demo note may already have settlements; only
        // the difference of one matters.
        const int antes = d.Q_Acerto->RecordCount();
        // The handler is registered before the click, since the click opens the modal form and the
        // handler has to drive it from inside.
        expect().expectModal<TF_NotaEntradaAcerto>([&](TF_NotaEntradaAcerto& f) {
            TDataSet* q = f.MainTable;
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_FALSE(f.DBEdit_Propriedade->isEnabled()) << "the note's ranch";
            EXPECT_TRUE(f.DBEdit_Adiantamento->isEnabled());
            q->FieldByName("ID_ORDEM_COMPRA_GADO")->setValue(6);
            q->FieldByName("VALOR_BRUTO")->setValue(10000);
            q->FieldByName("VALOR_ADIANTAMENTO")->setValue(500);
            q->FieldByName("VALOR_LIQUIDO")->setValue(9500);
            // The key is read while the row is still being inserted. It outlives the form, and the
            // later searches and queries find the settlement by it.
            acerto = q->FieldByName("ID_ACERTO")->Value();
            f.B_Grava->Click();
        });
        d.Acertos->SpeedButton31->Click();
        EXPECT_EQ(d.Q_Acerto->RecordCount(), antes + 1);
        ASSERT_TRUE(d.Q_Acerto->Locate("ID_ACERTO", acerto, {}));
        // A change does not write the entries again.
        expect().expectModal<TF_NotaEntradaAcerto>([&](TF_NotaEntradaAcerto& f) {
            EXPECT_FALSE(f.DBEdit_Adiantamento->isEnabled()) << "locked once the settlement exists";
            f.MainTable->FieldByName("VALOR_LIQUIDO")->setValue(9400);
            f.B_Grava->Click();
        });
        d.Acertos->SpeedButton26->Click();
    }, true);
    EXPECT_EQ(entradas(chave), "503=300 504=200");
    EXPECT_DOUBLE_EQ(scalar("SELECT ICMS_REC_ORIGEM FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                            {{"N", chave}})
                         .toDouble(),
                     6000) << "12 % of the producer note's 50.000,00 of the note's species";
    // The link row still shows 9500, the net value of the insert (10000 less 500), although the
    // second pass through the form set VALOR_LIQUIDO to 9400.
    EXPECT_EQ(linhas("SELECT TIPO_NOTA, VALOR, CODIGO_EMPRESA FROM KARVO_PEC.ACERTO_NOTA_FISCAL F, KARVO_PEC.ACERTO A "
                     "WHERE F.ID_ACERTO = :A AND F.SEQUENCIAL_NOTA_ENTRADA = :N AND A.ID_ACERTO = F.ID_ACERTO",
                     {{"A", acerto}, {"N", chave}}),
              "F:9500:1");

    edita(7080, [&](TF_NotaEntradaDetalhe& d) {
        ASSERT_TRUE(d.Q_Acerto->Locate("ID_ACERTO", acerto, {}));
        // The confirmation has to be announced before the delete button is clicked, because the
        // click raises it.
        expect().expect(ui::Prompt::Question, "", mrYes);
        d.Acertos->SpeedButton30->Click();
        EXPECT_FALSE(d.Q_Acerto->Locate("ID_ACERTO", acerto, {}));
    }, true);
    EXPECT_EQ(entradas(chave), "") << "every advance entry of the note goes";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", acerto}}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A", {{"A", acerto}}), 0);
}

TEST_F(AcertosNota, AdvanceEntriesWithoutOrderAdvancesAndTheFunrural) {
    hostdb::Session& s = *session;
    const QVariant chave = nota(7080);
    // Entries already on the demo note would appear in the compared text, so they go first.
    exec("DELETE FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", chave}});
    karvo_test::FaultHarness h(s, {"KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (!r.failed) {
            EXPECT_EQ(entradas(chave), "504=500 777=150");
        }
    };
    h.run([&] {
        // LancaAdiantamentos runs in the transaction of its caller. The rollback undoes a
        // half-written set of entries, and the rethrow lets the harness see the failure.
        s.begin();
        try {
            entry_notes::acerto::LancaAdiantamentos(s, chave, 11, 500, 150, 504, 777);
            s.commit();
        } catch (...) {
            s.rollback();
            throw;
        }
    });
    // The check above looks at successful runs only, so this makes sure that injected faults did
    // strike.
    EXPECT_GT(h.failures(), 0);
    // The successful run has committed its two entries; without this delete the zero case below
    // would find them.
    exec("DELETE FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", chave}});
    entry_notes::acerto::LancaAdiantamentos(s, chave, 11, 0, 0, 504, 777);
    EXPECT_EQ(entradas(chave), "") << "no advance and no FUNRURAL, no entry";
}

TEST_F(AcertosNota, TheIcmsOfOriginIsCutPerNoteAndDiscountedButForTheSpecialRegime) {
    hostdb::Session& s = *session;
    const QVariant chave = nota(7080);
    const QVariant propriedade = scalar("SELECT ID_PROPRIEDADE_RURAL FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 6");
    // 333,33 x 12 % = 39,9996: cut to 39,99; the price list takes 25 % off, rounded per note.
    const QVariant nfp = scalar("SELECT ID_NOTA_FISCAL_PRODUTOR FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE NUMERO_NOTA = 4150");
    exec("UPDATE KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR SET VALOR_TOTAL = 333.33 WHERE ID_NOTA_FISCAL_PRODUTOR = :N",
         {{"N", nfp}});
    exec("UPDATE KARVO_PEC.PAUTA_COMPRA_GADO SET DESCONTO_ICMS = 25 WHERE UF = 'GO' AND ID_ESPECIE_GADO = 1");
    // 25 % off 39,99 leaves 29,9925, which is rounded to 29,99. The discount starts from the
    // amount already cut, not from 39,9996.
    const auto i = entry_notes::acerto::IcmsNotasProdutor(s, 6, propriedade, 1, "GO", {});
    EXPECT_DOUBLE_EQ(i.icms, 39.99);
    EXPECT_DOUBLE_EQ(i.comDesconto, 29.99);
    EXPECT_DOUBLE_EQ(entry_notes::acerto::GravaIcmsOrigem(s, chave, 6, propriedade, "", false), 29.99);
    // With the last argument true the discount of the price list is passed over and the full 39,99
    // comes back.
    EXPECT_DOUBLE_EQ(entry_notes::acerto::GravaIcmsOrigem(s, chave, 6, propriedade, "", true), 39.99);
    EXPECT_DOUBLE_EQ(entry_notes::acerto::GravaIcmsOrigem(s, chave, 6, propriedade, "4105", true), 0)
        << "only the listed producer notes";
    EXPECT_EQ(entry_notes::acerto::NumerosNotaProdutor("4105, 4150"), QStringList({"4105", "4150"}));
}

}  // namespace
}  // namespace notas_test
