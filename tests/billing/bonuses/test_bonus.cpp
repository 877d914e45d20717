// "&Bônus" of the header: refused without the employee's right (an employee
// whose name only matches another's pattern has none); with it a new bonus
// takes lot rows before it was saved, and a changed lot row needs a
// justification.
#include "tests/billing/detalhe_fixture.h"

#include "billing/bonuses/bonus.h"

#include <data/data.h>
#include <ui/guard.h>

namespace {

using billing_test::DetalheTest;

// Drives the bonus screens through their own event handlers and checks the outcome in the prompts
// and in the database. Each test first sets the employee's right with direito(), then registers
// the prompt or modal it expects, and only then clicks, because the click itself raises them.
// Counts are read back by SQL, so they show what was stored rather than what the form displays.
class Bonus : public DetalheTest {
protected:
    Bonus() { demoCompleto = true; }
    int conta(const QString& sql) { return scalar(sql).toInt(); }
    // d picks the user's own row: -1 writes none, 0 writes one without the right, 1 one with it.
    // The old rows are deleted first so a test may call this repeatedly. The other employee holds
    // the right in all three cases; for a user DEMO the name is D_MO, which matches DEMO as a LIKE
    // pattern but not by equality.
    void direito(int d) {
        exec("DELETE FROM KARVO_RH.FUNCIONARIO WHERE USERNAME = :U OR CODIGO_FUNCIONARIO IN (9901, 9902)",
             {{"U", session->user()}});
        // Another employee whose name the user's would match as a pattern.
        exec("INSERT INTO KARVO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ALTERAR_PROGRAMA_BONUS) "
             "VALUES (9901, :U, 1)",
             {{"U", session->user().left(1) + "_" + session->user().mid(2)}});
        if (d >= 0)
            exec("INSERT INTO KARVO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ALTERAR_PROGRAMA_BONUS) "
                 "VALUES (9902, :U, :D)",
                 {{"U", session->user()}, {"D", d}});
    }
};

TEST_F(Bonus, WithoutTheRightTheListDoesNotOpen) {
    for (int d : {-1, 0}) {
        SCOPED_TRACE(d);
        direito(d);
        TF_FaturamentoDetalhe& h = abreDetalhe("Fazenda Santa Luzia");
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Funcionário sem permissão para esta Operação!"), IDOK);
        ui::guarded(h.B_Bonus, [&] { h.B_BonusClick(h.B_Bonus); });
        script->verify();
        fecha();
    }
}

TEST_F(Bonus, ANewBonusTakesLotRowsAndAChangedRowNeedsAJustification) {
    direito(1);
    const int ordem = 27;
    exec("DELETE FROM KARVO_PEC.BONUS_PECUARISTA_LOTE");
    exec("DELETE FROM KARVO_PEC.BONUS_PECUARISTA");
    auto* lista = TForm::Create<TF_Bonus>(nullptr);
    lista->OrdemCompra = ordem;
    lista->Show();
    EXPECT_TRUE(lista->MainTable->IsEmpty()) << "an order without bonus lists none";
    // This body does not run here but inside B_NovoClick below, when the click opens the modal
    // form.
    expect().expectModal<TF_BonusDetalhe>([&](TF_BonusDetalhe& e) {
        TDataSet* b = lista->MainTable;
        b->FieldByName("BONUS_FIDELIDADE")->setValue(1.5);
        b->FieldByName("JUSTIFICATIVA")->setValue("Fiel desde 2015");
        ui::guarded(&e, [&] { e.SpeedButton1Click(e.SpeedButton1); });
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.BONUS_PECUARISTA WHERE ID_ORDEM_COMPRA_GADO = 27"), 1)
            << "the new bonus is saved before its first lot row";
        TQuery* l = e.Q_BonusLote;
        ASSERT_EQ(l->State(), dsInsert);
        l->FieldByName("ID_LOTE_ABATE")->setValue(21);
        l->FieldByName("BONUS_PESO")->setValue(0.5);
        ui::guarded(&e, [&] { l->Post(); });
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.BONUS_PECUARISTA_LOTE WHERE ID_LOTE_ABATE = 21 "
                        "AND JUSTIFICATIVA IS NULL"),
                  1)
            << "a new lot row needs no justification";
        // The row just posted is reopened, so the same Post now counts as a change. The refusal
        // must leave the dataset in dsEdit with 0.75 still in it, which is why the second Post
        // needs no new Edit.
        l->Edit();
        l->FieldByName("BONUS_PESO")->setValue(0.75);
        expect().expect(ui::Prompt::Error, QString::fromUtf8("É necessário informar a justificativa! "), IDOK);
        ui::guarded(&e, [&] { l->Post(); });
        EXPECT_EQ(l->State(), dsEdit);
        l->FieldByName("JUSTIFICATIVA")->setValue("Pesagem revista");
        ui::guarded(&e, [&] { l->Post(); });
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.BONUS_PECUARISTA_LOTE WHERE BONUS_PESO = 0.75"), 1);
        ui::guarded(&e, [&] { e.B_GravaClick(e.B_Grava); });
    });
    ui::guarded(lista, [&] { lista->B_NovoClick(lista->B_Novo); });
    script->verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.BONUS_PECUARISTA WHERE ID_ORDEM_COMPRA_GADO = 27 "
                    "AND BONUS_FIDELIDADE = 1.5"),
              1);
    lista->Free();
}

}  // namespace
