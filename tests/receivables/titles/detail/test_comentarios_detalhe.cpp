// The detail's "Observações" and "Comentários" tabs on RD-6601: incomplete
// observation rows never written, a deletion written at once; a comment
// longer than the grid's 200 characters kept whole, another user's comment
// not changed, deletions by the sales parameters.
#include "tests/receivables/titles/titulos_receber_fixture.h"
#include "tests/support/fault_harness.h"

#include "receivables/comments/acompanhamento_titulo_receber.h"

#include <ui/dbcontrols.h>

#include <stdexcept>

namespace receber_test {
namespace {

// Tests on title RD-6601, whose internal key is 6601. Observations are edited in the detail's own
// query and added rows wait there until the title is saved, while comments are written by a
// separate modal screen and re-read when the tab is entered again.
class ComentariosDetalhe : public TitulosReceberTest {
protected:
    // Also serves as a reload: calling it again after a comment was saved brings the new row to
    // the top of Q_Comentario.
    void abaComentarios(TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setActivePage(e.TabSheet6);
        e.PageControl1Change(e.PageControl1);
    }
    // Counts the rows in the database, not in the grid, so pending rows do not show up here.
    int observacoes() { return conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = 6601"); }
};

// Three rows are added and one is complete. The whole sequence is repeated under injected faults,
// where either the complete row is stored or none is.
TEST_F(ComentariosDetalhe, IncompleteObservationRowsAreNeverWritten) {
    abre();
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_RECEBER_OBSERVACAO", "KARVO_FIN.TITULO_RECEBER"});
    h.reset = [&] {
        // The old script is destroyed before the next is built, so expectations left over from a
        // broken run do not reach the new one. The new script's callback ignores its message.
        script.reset();
        script = std::make_unique<ui::testing::Script>([](const QString&) {});
        estados(true, true, true);
        f->B_Pesquisa->Click();
        // B_Altera opens the row on which the list stands, so the search and the positioning are
        // repeated before each run.
        ASSERT_TRUE(q().Locate("NUMERO_TITULO", "RD-6601", {}));
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // The title starts with two observations: a failed run must leave 2, a successful one 2 +
        // 1 = 3.
        EXPECT_EQ(observacoes(), r.failed ? 2 : 3);
        if (r.failed) return;
        // The grid's note number is stored in OBSERVACAO2 and its value in OBSERVACAO4.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER_OBSERVACAO WHERE OBSERVACAO2 = '1299' "
                        "AND OBSERVACAO4 = 50.5"),
                  1);
    };
    bool gravou = false;
    h.run([&] {
        // Cleared at the start of a run, because a fault before the save would otherwise leave the
        // result of an earlier one.
        gravou = false;
        expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& e) {
            EXPECT_EQ(e.Q_Observacao->RecordCount(), 2);
            e.b_add_pagar->Click();
            e.Q_Observacao->FieldByName("DIA")->setValue("20");
            e.Q_Observacao->FieldByName("N_NOTA")->setValue("1288");  // no value
            // A row with day and note but no value is dropped by its own Post, which brings the
            // count back to 2.
            e.Q_Observacao->Post();
            EXPECT_EQ(e.Q_Observacao->RecordCount(), 2);
            e.b_add_pagar->Click();
            e.Q_Observacao->FieldByName("N_NOTA")->setValue("1277");  // no day
            e.Q_Observacao->FieldByName("VALOR")->setValue(10);
            e.b_add_pagar->Click();  // the append posts it: removed again
            e.Q_Observacao->FieldByName("DIA")->setValue("21");
            e.Q_Observacao->FieldByName("N_NOTA")->setValue("1299");
            e.Q_Observacao->FieldByName("VALOR")->setValue(50.5);
            EXPECT_EQ(observacoes(), 2);  // nothing written before the title is saved
            e.B_Grava->Click();
            // The screen closes itself after a successful save, so a screen still visible means
            // that the save failed.
            gravou = !e.isVisible();
            if (gravou) return;
            // After a failed save the title's edit and the pending observations are discarded, so
            // the screen can close without writing or asking.
            if (e.MainTable->State() != dsBrowse) e.MainTable->Cancel();
            e.Q_Observacao->CancelUpdates();
            e.ModalResult = mrCancel;
        });
        f->B_Altera->Click();
        // A failed save does not leave B_Altera's click as an exception; this one tells the
        // harness that the run did not succeed.
        if (!gravou) throw std::runtime_error("not saved");
    });
    EXPECT_GT(h.failures(), 0);
}

// B_Grava is not pressed: unlike an added row, the deletion reaches the database with the button,
// taking the count from 2 to 1.
TEST_F(ComentariosDetalhe, DeletingAnObservationIsWrittenAtOnce) {
    naDetalhe("RD-6601", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.Q_Observacao->First();
        e.b_exclui_pagar->Click();
        EXPECT_EQ(observacoes(), 1);
    });
}

TEST_F(ComentariosDetalhe, LongCommentIsSavedWholeAndShownFirst) {
    // 14 + 300 + 3 = 317 characters, well over the grid's 200. The closing "fim" would be missing
    // if the text were cut.
    const QString longo = QString("Renegociação: ") + QString(300, 'r') + "fim";
    naDetalhe("RD-6601", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        abaComentarios(e);
        EXPECT_EQ(e.Q_Comentario->FieldByName("USUARIO")->AsString(), "OPERADOR");  // newest first
        expect().expectModal<TF_Acompanhamento_Titulo_Receber>([&](TF_Acompanhamento_Titulo_Receber& a) {
            a.MainTable->FieldByName("COMENTARIO")->setValue(longo);
            a.B_Grava->Click();
            a.Close();
        });
        e.b_add_adiciona->Click();
        abaComentarios(e);
        EXPECT_EQ(e.Q_Comentario->FieldByName("COMENTARIO_GRADE")->AsString().size(), 200);
        EXPECT_EQ(e.Q_Comentario->FieldByName("USUARIO")->AsString(), session->user());
        // Changed by its author: the rest of the text stays.
        expect().expectModal<TF_Acompanhamento_Titulo_Receber>([&](TF_Acompanhamento_Titulo_Receber& a) {
            // The editor must load the full 317 characters; taking them from the grid column would
            // lose the last 117 at the next save.
            EXPECT_EQ(a.DBRichEdit1->Text(), longo);
            a.cbProxAcompanhamento->setChecked(true);
            // The click handler is called by hand after the box is set, so the field for the next
            // date is prepared before it is filled.
            a.cbProxAcompanhamento->OnClick(a.cbProxAcompanhamento);
            a.MainTable->FieldByName("DATA_PROX_OCORRENCIA")->setValue(QDateTime(QDate(2026, 12, 30), QTime()));
            a.B_Grava->Click();
            a.Close();
        });
        e.b_Mod_Comentario->Click();
    });
    // The date entered in the second edit identifies the comment, so this reads the text as it
    // stands after being saved twice.
    EXPECT_EQ(scalar("SELECT COMENTARIO FROM KARVO_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 6601 "
                     "AND DATA_PROX_OCORRENCIA = TO_DATE('30/12/2026', 'DD/MM/YYYY')")
                  .toString(),
              longo);
}

// A double click on the grid is the way to change a comment. No editing screen is queued, only the
// refusal, because the newest comment belongs to OPERADOR.
TEST_F(ComentariosDetalhe, AnotherUsersCommentIsNotChanged) {
    naDetalhe("RD-6601", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        abaComentarios(e);
        ASSERT_EQ(e.Q_Comentario->FieldByName("USUARIO")->AsString(), "OPERADOR");
        expect().expect(ui::Prompt::Box, "Apenas o usuário de criação");
        e.DBGrid4->OnDblClick(e.DBGrid4);
    });
}

TEST_F(ComentariosDetalhe, DeletionFollowsTheSalesParameters) {
    // Not a listed collection user: only his own comments.
    exec("DELETE FROM KARVO_VEN.PARAMETROS_USUARIO_COBRANCA");
    naDetalhe("RD-6601", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        abaComentarios(e);
        expect().expect(ui::Prompt::Box, "verifique os parametros de");
        // The refused deletion leaves the cursor on its row, so one Next() reaches the user's own
        // comment.
        e.b_Del_comentario->Click();  // OPERADOR's
        e.Q_Comentario->Next();       // KARVO's own
        expect().expect(ui::Prompt::Question, "", mrYes);
        e.b_Del_comentario->Click();
    });
    // The names are joined into one string, so a single comparison shows that KARVO's comment is
    // gone and OPERADOR's is still there; with both left it would read "KARVO,OPERADOR".
    EXPECT_EQ(scalar("SELECT LISTAGG(USUARIO, ',') WITHIN GROUP (ORDER BY USUARIO) FROM KARVO_FIN.COMENTARIO_TITULO_RECEBER "
                     "WHERE SEQUENCIAL_TITULO_RECEBER = 6601")
                  .toString(),
              "OPERADOR");
}

}  // namespace
}  // namespace receber_test
