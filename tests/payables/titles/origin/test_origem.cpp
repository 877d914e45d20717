// The origin of a title: the entry-note page, unlinking the notes when the
// origin moves away from them (Yes at once, No restores), and the titles that
// pay one entry note.
#include "tests/payables/lista_editor_fixture.h"
#include "tests/support/fault_harness.h"

#include "payables/titles/origin/origem_titulo.h"
#include "payables/titles/origin/vencimentos_nota_entrada.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

namespace titulos_test {
namespace {

// Checks how a title's origin governs its entry notes, working through the editor opened from the
// list and counting the links in the database. Payment approval is switched off in the
// configuration before a test opens the editor. The unlinking is tried from the editor with both
// answers, and also called on its own with faults in the tables it writes.
class Origem : public ListaEditorTest {
protected:
    void SetUp() override {
        ListaEditorTest::SetUp();
        exec("UPDATE KARVO.CONFIG_KARVO SET APROVACAO_PAGAMENTO = 0");
    }
    // A title is linked to notes in two ways: rows of VENCIMENTOS_NOTA and its own
    // SEQUENCIAL_NOTA_ENTRADA. Both are added up, so NF-9004 gives 2 + 1 = 3, and 0 means that
    // neither kind of link is left.
    int notas(const char* numero) {
        return conta("SELECT COUNT(*) FROM KARVO_MAT.VENCIMENTOS_NOTA V JOIN KARVO_FIN.TITULO_PAGAR T "
                     "ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR WHERE T.NUMERO_TITULO = :N",
                     {{"N", numero}}) +
               conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :N "
                     "AND SEQUENCIAL_NOTA_ENTRADA IS NOT NULL",
                     {{"N", numero}});
    }
};

TEST_F(Origem, NotesOfTheTitleAndTheTitlesOfANote) {
    edita("NF-9004", [&](TF_Titulo_Pagar_Detalhe& e) {
        TOrigemTitulo& o = *e.Origem;
        EXPECT_TRUE(e.PageControl1->Pages(7)->TabVisible());
        EXPECT_EQ(o.TabSheet6->Caption(), "Nota Entrada");
        EXPECT_FALSE(o.p_Total->isVisibleTo(o.TabSheet6));
        TQuery& n = *o.Q_NotaEntrada;
        ASSERT_EQ(n.RecordCount(), 2) << "the two notes of its due-date rows";
        QStringList linhas;
        for (n.First(); !n.Eof(); n.Next())
            linhas << n.FieldByName("NOTA_ENTRADA")->AsString() + "|" + n.FieldByName("VALOR_PAGO")->DisplayText();
        // Sorted because the order of the notes is not under test. The two amounts add up to
        // 120.000,00, the open value NF-9004 shows in the dialog below.
        linhas.sort();
        EXPECT_EQ(linhas, QStringList({"7070|34.787,00", "7071|85.213,00"}));

        // "&Vencimentos" of note 7070: NF-9004 (which also points to it) and NF-9005, once each.
        ASSERT_TRUE(n.Locate("NOTA_ENTRADA", 7070, {}));
        QStringList titulos;
        expect().expectModal<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(
            [&](TF_Titulo_Pagar_Vencimentos_Notas_Entrada& v) {
                EXPECT_EQ(v.Caption(), "Vencimentos da Nota de Entrada");
                TQuery& q = *v.Q_VencimentosNotaEntrada;
                for (q.First(); !q.Eof(); q.Next())
                    titulos << q.FieldByName("NUMERO_TITULO")->AsString() + "|" + q.FieldByName("ORIGEM")->AsString() +
                                   "|" + q.FieldByName("VALOR_ABERTO")->DisplayText();
                // Ends the modal dialog, so that the click on SpeedButton6 returns and the
                // collected titles can be compared.
                v.Close();
            });
        o.SpeedButton6->Click();
        // Not sorted first, so the order of the rows is part of the check.
        EXPECT_EQ(titulos, QStringList({"NF-9004|Notas de Entradas|120.000,00", "NF-9005|Notas de Entradas|50.426,00"}));
    });
}

// Goes through the answer No, the unlinking on its own, and the answer Yes. No must leave all
// three links of NF-9004 in place.
TEST_F(Origem, MovingAwayFromNotesUnlinksOnYesAndRestoresOnNo) {
    const char* pergunta = "As notas relacionadas ao título serão excluidas!";
    edita("NF-9004", [&](TF_Titulo_Pagar_Detalhe& e) {
        TOrigemTitulo& o = *e.Origem;
        e.MainTable->Edit();
        expect().expect(ui::Prompt::Warning, QString::fromUtf8(pergunta), mrNo);
        e.RG_Origem->setItemIndex(3);
        // The handler is called by hand after the group has been moved. Answering No makes it put
        // the item index back to 0.
        o.RG_OrigemClick(3);
        EXPECT_EQ(e.RG_Origem->ItemIndex(), 0) << "back to the previous origin";
        EXPECT_EQ(notas("NF-9004"), 3);
        EXPECT_EQ(o.Q_NotaEntrada->RecordCount(), 2);

        // Only the argument says 1 here; the group itself stays at 0. No prompt is queued, because
        // this origin does not ask.
        o.RG_OrigemClick(1);
        EXPECT_EQ(o.Q_NotaEntrada->RecordCount(), 2) << "contracts keep the notes without asking";
    });

    // The links live in both tables, so a fault in either one has to be tried.
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_PAGAR", "KARVO_MAT.VENCIMENTOS_NOTA"});
    // The key is read before the runs, so this lookup stays out of the faulted action.
    const QVariant chave = titulo("NF-9004");
    h.check = [&](const karvo_test::FaultRun& r) {
        if (!r.failed) {
            EXPECT_EQ(notas("NF-9004"), 0);
        }
    };
    h.run([&] { payables::DesvinculaNotasTitulo(*session, chave); });

    // Through the editor: Yes unlinks at once and Cancel does not bring them back.
    f->B_Pesquisa->Click();
    // NF-9005 has a single note, and the change of origin made here is left unsaved.
    edita("NF-9005", [&](TF_Titulo_Pagar_Detalhe& e) {
        TOrigemTitulo& o = *e.Origem;
        ASSERT_EQ(o.Q_NotaEntrada->RecordCount(), 1);
        e.MainTable->Edit();
        expect().expect(ui::Prompt::Warning, QString::fromUtf8(pergunta), mrYes);
        e.RG_Origem->setItemIndex(3);
        o.RG_OrigemClick(3);
        EXPECT_TRUE(o.Q_NotaEntrada->IsEmpty());
        // Page 7 showed the entry notes of NF-9004; it goes away once the origin no longer uses
        // it.
        EXPECT_FALSE(e.PageControl1->Pages(7)->TabVisible());
    });
    EXPECT_EQ(notas("NF-9005"), 0) << "unlinked, though the title was cancelled";
    // The unlinking is written at once, apart from the title's own edit, so the stored origin is
    // still "M" although the links are gone.
    EXPECT_EQ(scalar("SELECT ORIGEM FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'NF-9005'").toString(), "M");
}

// The sheet that holds entry notes for other titles holds the compensations of an advance. The
// labels fit a value of 4.000,00: less 1.200,00 compensated and 500,00 reimbursed, it leaves
// 2.300,00.
TEST_F(Origem, AdvanceShowsItsCompensations) {
    edita("AD-9003", [&](TF_Titulo_Pagar_Detalhe& e) {
        TOrigemTitulo& o = *e.Origem;
        EXPECT_EQ(o.TabSheet6->Caption(), QString::fromUtf8("Compensação"));
        EXPECT_TRUE(o.gbTipoBaixa->isVisibleTo(o.TabSheet6));
        ASSERT_EQ(o.Q_TipoBaixa->RecordCount(), 1);
        EXPECT_EQ(o.Q_TipoBaixa->FieldByName("NUMERO_TITULO")->AsString(), "PG-9201");
        EXPECT_EQ(o.L_Compensado->Caption(), "1.200,00");
        EXPECT_EQ(o.L_Ressarcido->Caption(), "500,00");
        EXPECT_EQ(o.L_Saldo->Caption(), "2.300,00") << "the value less compensated and reimbursed";
    });
}

}  // namespace
}  // namespace titulos_test
