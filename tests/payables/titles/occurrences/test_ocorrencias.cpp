// Occurrences of a payable title: the complement each kind takes, the
// grants, the rebate kept with the occurrences, and the order in which
// title-updating occurrences go.
#include "tests/payables/editor_titulo_fixture.h"
#include "tests/support/fault_harness.h"

#include "payables/titles/occurrences/ocorrencias_titulo.h"
#include "payables/titles/occurrences/titulo_pagar_detalhe_ocorrencia.h"

#include <ui/dbcontrols.h>

#include <data/data.h>
#include <ui/controls.h>

#include <QTest>

namespace titulos_test {
namespace {

// Drives the occurrences part of the title editor as a user would and then reads the database to
// see what was kept. Each test opens a title, queues the prompts and dialogs it expects, clicks
// the add or delete button, and calls verify(). The order matters: a modal handler runs inside the
// click that opens the dialog, so whatever it answers must be queued beforehand. The stored rebate
// is read with SQL, apart from the editor's own dataset, so a stale editor cannot hide a missing
// write.
class Ocorrencias : public EditorTitulo {
protected:
    double abatimento(const char* numero) {
        return scalar("SELECT ABATIMENTO FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :N", {{"N", numero}})
            .toDouble();
    }
    TQuery& q() { return *e->Ocorrencias->Q_HistoricoOcorrencia; }
    // "Adiciona" with a kind and the complement typed; `recusa`: the save's refusal.
    void adiciona(int tipo, const QString& complemento, const QString& recusa = {},
                  ui::Prompt prompt = ui::Prompt::Warning) {
        // The handler runs while b_add_ocorrencia->Click() is still on the stack, and takes copies
        // of the arguments. The refusal is queued inside it because that prompt comes after the
        // dialog has opened.
        expect().expectModal<TF_Titulo_Pagar_Detalhe_Ocorrencia>([=, this](TF_Titulo_Pagar_Detalhe_Ocorrencia& f) {
            f.MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->setValue(tipo);
            // Setting the field from code does not move the focus, so the exit handler that
            // applies the chosen kind is called by hand.
            f.DBEdit1Exit(nullptr);
            // A null string leaves the complement the kind itself filled in; an empty but non-null
            // one would still be written to the edit.
            if (!complemento.isNull()) f.AdrockMaskEdit1->setText(complemento);
            if (!recusa.isEmpty()) expect().expect(prompt, recusa);
            // A refused save may throw. The exception is swallowed here so the dialog can still be
            // closed, and the queued prompt with verify() is what proves the refusal.
            try {
                f.B_Grava->Click();
            } catch (...) {
            }
            // A dialog still visible was not closed by its save. The pending record is dropped and
            // the modal result set, so that the click that opened the dialog can return.
            if (f.isVisible()) {
                f.MainTable->Cancel();
                f.ModalResult = mrCancel;
            }
        });
        e->Ocorrencias->b_add_ocorrencia->Click();
        expect().verify();
    }
    // Makes the row with this complement current, since the delete button works on the current
    // row. A failed ASSERT leaves this helper but not the calling test.
    void vaiPara(const QString& complemento) {
        ASSERT_TRUE(q().Locate("COMPLEMENTO", complemento, {})) << complemento.toStdString();
    }
};

// RT-4002 starts with rebates of 50 and 25.5, so 75.5 is stored. Adding 10 gives 85.5, and
// deleting 10, 25.5 and 50 in that order takes it through 75.5 and 50 down to 0.
TEST_F(Ocorrencias, TitleUpdatingOnesGoNewestFirstAndKeepTheRebate) {
    editor("RT-4002");
    EXPECT_DOUBLE_EQ(abatimento("RT-4002"), 75.5);
    adiciona(1, "10");
    EXPECT_DOUBLE_EQ(abatimento("RT-4002"), 85.5) << "the rebate follows each post";
    EXPECT_DOUBLE_EQ(linhaTitulo().FieldByName("ABATIMENTO")->AsFloat(), 85.5) << "the editor shows the stored title";
    // "dez" is not a number, so the save is refused and the total has to stay at 85.5, which is
    // checked again after the refused delete.
    adiciona(1, "dez", "O Complemento desta ocorrência é o valor do abatimento");

    // 50 is the oldest of the three rebates, with 25.5 and 10 after it. The question is answered
    // Yes, so what stops the delete is the order and not the user.
    vaiPara("50");
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    expect().expect(ui::Prompt::Error, "Exclusão Não Permitida! As instruções que estão configuradas para atualizar");
    EXPECT_ANY_THROW(e->Ocorrencias->b_del_ocorrencia->Click());
    expect().verify();
    EXPECT_DOUBLE_EQ(abatimento("RT-4002"), 85.5);

    // Reopens the list after the refused delete, so that the next deletes start from the stored
    // rows.
    e->Ocorrencias->Abre();
    for (const char* c : {"10", "25.5", "50"}) {
        vaiPara(c);
        expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
        e->Ocorrencias->b_del_ocorrencia->Click();
        expect().verify();
    }
    EXPECT_DOUBLE_EQ(abatimento("RT-4002"), 0.0);
}

TEST_F(Ocorrencias, TheComplementEachKindTakes) {
    editor("RT-4001");
    // A null `digitado` means nothing is typed and the value comes from the kind alone. Kinds that
    // take no input store "." and leave the edit disabled.
    const struct {
        int tipo;
        const char* digitado;
        const char* guardado;
        bool editavel;
    } casos[] = {
        {8, nullptr, ".", false},        // no complement
        {6, nullptr, ".", false},        // "V"
        {3, nullptr, "RT-4001", true},   // the title's number
        {4, nullptr, "BCO-RT-4001", true},  // the bank's number
        {5, nullptr, ".", false},        // "G"
        {2, "10022027", "10022027", true},  // a date, the slashes not kept
        {7, "Entregue", "Entregue", true},  // free text
    };
    for (const auto& c : casos) {
        expect().expectModal<TF_Titulo_Pagar_Detalhe_Ocorrencia>([&](TF_Titulo_Pagar_Detalhe_Ocorrencia& d) {
            d.MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->setValue(c.tipo);
            d.DBEdit1Exit(nullptr);
            EXPECT_EQ(d.AdrockMaskEdit1->isEnabled(), c.editavel) << c.tipo;
            if (c.digitado) {
                d.AdrockMaskEdit1->setFocus();
                // Typed key by key, so the text passes through the edit's own key handling instead
                // of being set whole as in adiciona.
                QTest::keyClicks(d.AdrockMaskEdit1, c.digitado);
            }
            // Checked before the save, so a wrong value can be traced to the dialog and not to the
            // write.
            EXPECT_EQ(d.MainTable->FieldByName("COMPLEMENTO")->AsString(), c.guardado) << c.tipo;
            d.B_Grava->Click();
        });
        e->Ocorrencias->b_add_ocorrencia->Click();
        expect().verify();
        // No two cases share a kind, so title and kind together keep one case from reading the row
        // another one added.
        EXPECT_EQ(scalar("SELECT COMPLEMENTO FROM KARVO_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = :T "
                         "AND ID_OCORRENCIA_PAGAR = :K",
                         {{"T", titulo("RT-4001")}, {"K", c.tipo}})
                      .toString(),
                  c.guardado)
            << c.tipo;
    }
    // A kind the user lacks is refused when chosen and when posted.
    const QString m1 = "Operação não permitida! Usuário: \"KARVO\", não tem permissão na oocorrencia a pagar: \"Baixa por "
                       "acordo da diretoria\".  Por favor, verifique!";
    // The same refusal has to come twice: once when the kind is chosen and once when the record is
    // posted.
    expect().expectModal<TF_Titulo_Pagar_Detalhe_Ocorrencia>([&](TF_Titulo_Pagar_Detalhe_Ocorrencia& d) {
        d.MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->setValue(9);
        expect().expect(ui::Prompt::Error, m1);
        EXPECT_ANY_THROW(d.DBEdit1Exit(nullptr));
        // Set straight on the field, so the post has a complement and the grant is what refuses
        // it.
        d.MainTable->FieldByName("COMPLEMENTO")->setValue("x");
        expect().expect(ui::Prompt::Error, m1);
        EXPECT_ANY_THROW(d.B_Grava->Click());
        d.MainTable->Cancel();
        d.ModalResult = mrCancel;
    });
    e->Ocorrencias->b_add_ocorrencia->Click();
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.HISTORICO_OCORRENCIA WHERE ID_OCORRENCIA_PAGAR = 9"), 0);
}

TEST_F(Ocorrencias, DeletingNeedsTheRightAndLeavesLogisticsOnesAlone) {
    editor("RT-4002");
    const int antes = conta("SELECT COUNT(*) FROM KARVO_FIN.HISTORICO_OCORRENCIA");
    vaiPara("Entrega conferida na portaria");
    // This refusal comes before any confirmation question and without an exception, unlike the
    // order and fixed-day refusals, so the click is not wrapped.
    expect().expect(ui::Prompt::Information, "A Ocorrência pertence a Ocorrência de Logística (77)");
    e->Ocorrencias->b_del_ocorrencia->Click();
    expect().verify();

    exec("UPDATE KARVO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 0 WHERE USERNAME = 'KARVO'");
    // The logistics row is still the current one, yet the message is now about the right, so the
    // right is checked first.
    expect().expect(ui::Prompt::Information, "Usuário não possui permissão para excluir a Ocorrência !");
    e->Ocorrencias->b_del_ocorrencia->Click();
    expect().verify();
    exec("DELETE FROM KARVO_RH.FUNCIONARIO WHERE USERNAME = 'KARVO'");
    EXPECT_TRUE(payables::DireitoExcluirOcorrencia(*session, 1)) << "no employee row: no right";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.HISTORICO_OCORRENCIA"), antes);
}

TEST_F(Ocorrencias, FixedDayRuleOccurrencesStay) {
    editor("RT-4001");
    // Inserted by SQL with the known id 900, which the last check looks up. Kind 7 takes free
    // text, so 'x' can serve as the complement to find it by.
    exec("INSERT INTO KARVO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
         "ID_OCORRENCIA_PAGAR, COMPLEMENTO, OBSERVACAO, SEQUENCIAL_NOTA_ENTRADA, ORIGEM, DATA_CRIACAO) "
         "VALUES (900, :T, 7, 'x', '(CVF) dia 10', 1, 'A', SYSDATE)",
         {{"T", titulo("RT-4001")}});
    e->Ocorrencias->Abre();
    vaiPara("x");
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    expect().expect(ui::Prompt::Error, "gerada automaticamente conforme Regra de Vencimento em dias Fixo");
    // The question is asked and answered before the rule refuses, and the refusal leaves the click
    // as an exception.
    EXPECT_ANY_THROW(e->Ocorrencias->b_del_ocorrencia->Click());
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = 900"), 1);
}

TEST_F(Ocorrencias, AnOccurrenceAndTheRebateAreOneWrite) {
    editor("RT-4002");
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.HISTORICO_OCORRENCIA", "KARVO_FIN.TITULO_PAGAR"});
    int corrida = 0;
    // Puts the editor back to a clean start for a run: pending edits are dropped before the title
    // is reloaded, then it goes back into edit mode and the occurrences are reopened.
    h.reset = [&] {
        script.reset();
        // From the second call on, the new script gets a callback that ignores its messages.
        if (corrida++ > 0) script = std::make_unique<ui::testing::Script>([](const QString&) {});
        if (linhaTitulo().State() != dsBrowse) linhaTitulo().Cancel();
        linhaTitulo().CancelUpdates();
        e->RecarregaTitulo();
        linhaTitulo().Edit();
        e->Ocorrencias->Abre();
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        // 75.5 + 10. A run that succeeds must end here and not at 95.5, so one run may not build
        // on another's occurrence.
        EXPECT_DOUBLE_EQ(abatimento("RT-4002"), 85.5);
    };
    h.run([&] {
        expect().expectModal<TF_Titulo_Pagar_Detalhe_Ocorrencia>([](TF_Titulo_Pagar_Detalhe_Ocorrencia& f) {
            f.MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->setValue(1);
            f.DBEdit1Exit(nullptr);
            f.AdrockMaskEdit1->setText("10");
            // Saves directly, with no catch around it as in adiciona, so a failure in the write
            // leaves the handler. The modal result is set only if the save returns.
            f.Grava();
            f.ModalResult = mrOk;
        });
        e->Ocorrencias->b_add_ocorrencia->Click();
    });
}

}  // namespace
}  // namespace titulos_test
