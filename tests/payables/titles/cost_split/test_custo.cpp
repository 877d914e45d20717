// The cost split of a payable title: the dialog's checks in both planning
// modes, the rights, the check to the cent, the regeneration from the entry
// note and the apportionment table.
#include "tests/payables/editor_titulo_fixture.h"
#include "tests/support/fault_harness.h"

#include "payables/titles/cost_split/custo_titulo.h"
#include "payables/titles/cost_split/titulo_pagar_detalhe_custo.h"

#include <data/data.h>
#include <ui/controls.h>

namespace titulos_test {
namespace {

// Adds a row counter and a scripted add dialog to the title editor fixture. Tests combine the two:
// a refusal must show its message, and the table must be left as it was.
class Custo : public EditorTitulo {
protected:
    int linhas(const QString& numero) {
        return conta("SELECT COUNT(*) FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                     {{"T", titulo(numero)}});
    }
    // "A&diciona" with a row typed in the dialog and saved; `recusa` is the
    // message the save is expected to show instead (then the dialog is left).
    void adiciona(double valor, const QVariant& empenho, const QVariant& objeto, const QString& recusa = {},
                  ui::Prompt tipo = ui::Prompt::Warning) {
        // Arguments are captured by copy, and this explicitly, so the handler does not refer to
        // the parameters when the click below runs it.
        expect().expectModal<TF_Titulo_Pagar_Detalhe_Custo>([=, this](TF_Titulo_Pagar_Detalhe_Custo& f) {
            TQuery* q = f.MainTable;
            q->FieldByName("VALOR")->setValue(valor);
            q->FieldByName("CODIGO_EMPENHO")->setValue(empenho);
            q->FieldByName("CODIGO_OBJETO_CUSTO")->setValue(objeto);
            if (!recusa.isEmpty()) expect().expect(tipo, recusa);
            // A refused save may throw or merely leave the dialog open, and both are accepted
            // here. What tells a right refusal from a wrong one is the expected message, settled
            // by verify(), and the row count in the test.
            try {
                f.B_Grava->Click();
            } catch (...) {
            }
            // Still visible means not saved: the pending row is cancelled first, so that leaving
            // the dialog does not carry it along.
            if (f.isVisible()) {
                q->Cancel();
                f.ModalResult = mrCancel;
            }
        });
        e->Custo->b_adiciona->Click();
        expect().verify();
    }
};

// The title is worth 1,750.00 and the rows add up to 1000 + 500 + 249.99 = 1,749.99, so exactly
// one cent is missing. That is the smallest difference the check has to notice.
TEST_F(Custo, ThreeRowsAgainstADemandingSpeciesMustMatchToTheCent) {
    editor("RT-4002");
    e->PageControl1->setActivePage(e->findChild<TTabSheet*>("TabSheet2"));
    adiciona(1000, 4001, 10);
    adiciona(500, 4001, 20);
    adiciona(249.99, 4002, 20);
    EXPECT_EQ(linhas("RT-4002"), 3);
    EXPECT_EQ(e->Custo->L_ADistribuir->text(), "0,01");

    // Closing checks the split: the editor stays open.
    expect().expect(ui::Prompt::Error, "O total do rateio custo ( 1.749,99 ) não confere com o \nvalor do título ( 1.750,00 ) !");
    e->Close();
    expect().verify();
    EXPECT_TRUE(e->isVisible());

    // A new row proposes what is still to be distributed.
    expect().expectModal<TF_Titulo_Pagar_Detalhe_Custo>([](TF_Titulo_Pagar_Detalhe_Custo& f) {
        EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR")->AsFloat(), 0.01);
        EXPECT_EQ(f.DBText12->text(), "0,01");
        f.MainTable->FieldByName("CODIGO_EMPENHO")->setValue(4002);
        f.MainTable->FieldByName("CODIGO_OBJETO_CUSTO")->setValue(20);
        f.B_Grava->Click();
    });
    e->Custo->b_adiciona->Click();
    expect().verify();
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(VALOR) FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                            {{"T", titulo("RT-4002")}})
                         .toDouble(),
                     1750.0);
    e->Close();
    EXPECT_FALSE(e->isVisible());
}

// Each row is wrong in one respect: no cost object, an object the user may not use, or an account
// outside the accepted groups. The last refusal is an error, the others warnings.
TEST_F(Custo, RowChecksOfTheSeparateMode) {
    editor("RT-4002");
    adiciona(100, 4001, QVariant(), "Empenho não cadastrado ou não permitido para o objeto de custo!");
    adiciona(100, 4001, 30, "Objeto Custo Inexistente ou não permitido para o usuário!");
    adiciona(100, 4004, 10, "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !",
             ui::Prompt::Error);
    EXPECT_EQ(linhas("RT-4002"), 0) << "every refusal writes nothing";
}

TEST_F(Custo, RowChecksOfTheUnifiedChart) {
    // The mode is switched in the configuration before the editor opens, so that the whole test
    // runs under the unified chart.
    exec("UPDATE KARVO.CONFIG_KARVO SET PLANO_CONTAS_UNIFICADO = 1");
    editor("RT-4002");
    // Visibility is asked relative to the parent, so the answer does not depend on whether the tab
    // holding the panel is the one showing.
    EXPECT_TRUE(e->Custo->Panel12->isVisibleTo(e->Custo->Panel12->parentWidget()));
    adiciona(100, 4000, QVariant(), "Conta Contábil inválida ou não visível no Módulo Financeiro!", ui::Prompt::Error);
    adiciona(100, 4001, 30, "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta");
    // An account without a cost centre drops the cost object.
    adiciona(100, 4003, 10);
    // The two refused rows before this wrote nothing, so the title has a single row and the query
    // needs no further condition. Object 10 was typed, yet null is stored.
    EXPECT_TRUE(scalar("SELECT CODIGO_OBJETO_CUSTO FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                       {{"T", titulo("RT-4002")}})
                    .isNull());

    // An account with one cost object fills it in and locks it.
    auto& f = *e->Custo->F_Titulo_Pagar_Detalhe_Custo;
    // The check writes into the current row, so the dataset must be in insert state. The dialog is
    // not opened here, which is why the mode is set by hand; Cancel at the end discards the row.
    e->Custo->Q_Custo_Titulo_Pagar->Insert();
    f.plano_contas_unificado = 1;
    f.verifica_conta_contabil(4002);
    EXPECT_EQ(e->Custo->Q_Custo_Titulo_Pagar->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 20);
    EXPECT_FALSE(f.b_objeto->isEnabled());
    e->Custo->Q_Custo_Titulo_Pagar->Cancel();
}

TEST_F(Custo, RightsOverTheSplit) {
    editor("RT-4001");
    // The right is withdrawn after the editor has opened, so the delete button must look it up
    // when clicked. The refusal comes before any question, and both rows stay.
    exec("UPDATE KARVO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0 WHERE USERNAME = 'KARVO'");
    expect().expect(ui::Prompt::Information, "Usuário não possui permissão para excluir a Distribuição Financeira !");
    e->Custo->b_exclui->Click();
    expect().verify();
    EXPECT_EQ(linhas("RT-4001"), 2);

    // An approved title needs the right to change approved splits.
    exec("UPDATE KARVO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1, ALTERAR_DISTRIBUICAO = 0 "
         "WHERE USERNAME = 'KARVO'");
    // The result holds the refusal, and an empty one means allowed. With the same right missing
    // and the same first status A, the last argument D is refused while P passes.
    const auto r = payables::PermissaoDistribuicao(*session, payables::AcaoDistribuicao::Alterar, true, "A", "D");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, "Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados "
                           "ou Vistados !");
    EXPECT_FALSE(payables::PermissaoDistribuicao(*session, payables::AcaoDistribuicao::Alterar, true, "A", "P"));
    // With no employee row for the user there is no right to read, and that counts as a refusal,
    // even for adding to a title that is not approved.
    exec("DELETE FROM KARVO_RH.FUNCIONARIO WHERE USERNAME = 'KARVO'");
    EXPECT_TRUE(payables::PermissaoDistribuicao(*session, payables::AcaoDistribuicao::Adicionar, false, "N", "D"));

    // Deleting the last row warns that the whole value is left to distribute.
    exec("UPDATE KARVO_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1 WHERE USERNAME = 'DEMO'");
    exec("INSERT INTO KARVO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, PERMITE_EXCLUIR_DISTRIB_FIN) VALUES (401, 'KARVO', 1)");
    // One of the two rows is deleted directly in the table, so Abre must read the list again
    // before the button deletes the last one. The question comes first, and the warning then names
    // the full 2,000.00 of the title.
    exec("DELETE FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T AND VALOR = 800",
         {{"T", titulo("RT-4001")}});
    e->Custo->Abre();
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    expect().expect(ui::Prompt::Warning, "Atenção! Faltam 2.000,00 a serem distribuídos na apuração dos custos!!!");
    e->Custo->b_exclui->Click();
    expect().verify();
    EXPECT_EQ(linhas("RT-4001"), 0);
}

// VerificaRateio returns a refusal or nothing, so EXPECT_TRUE means that the split was refused.
// Species 40 demands a split even when there are no rows, while species 10 or a value of zero lets
// the title through.
TEST_F(Custo, CheckToTheCent) {
    const QVariant t = titulo("RT-4002");
    auto linha = [&](double v) {
        exec("INSERT INTO KARVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
             "VALOR) VALUES (KARVO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, 4001, :V)",
             {{"T", t}, {"V", v}});
    };
    EXPECT_TRUE(payables::VerificaRateio(*session, t, 40, 1000.0)) << "no rows";
    EXPECT_FALSE(payables::VerificaRateio(*session, t, 10, 1000.0)) << "a species that does not demand it";
    EXPECT_FALSE(payables::VerificaRateio(*session, t, 40, 0.0)) << "a title without value";
    // Three times 333.33 makes 999.99, one cent short of 1,000.00 and refused; adding 0.01 makes
    // the same call pass. Such amounts have no exact binary form, so the comparison has to hold at
    // the cent and not at the last bit.
    for (int i = 0; i < 3; ++i) linha(333.33);
    const auto r = payables::VerificaRateio(*session, t, 40, 1000.0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, "O total do rateio custo ( 999,99 ) não confere com o \nvalor do título ( 1.000,00 ) !");
    linha(0.01);
    EXPECT_FALSE(payables::VerificaRateio(*session, t, 40, 1000.0));
}

TEST_F(Custo, RegeneratedFromTheEntryNoteInOneWrite) {
    // The title of note 5001 has no rows; the note posts to 4001 / 10.
    editor("5001/1");
    const QVariant t = titulo("5001/1");
    ASSERT_EQ(linhas("5001/1"), 0);
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.CUSTO_TITULO_PAGAR"});
    h.check = [&](const karvo_test::FaultRun& r) {
        // A run that failed is not held to the success count. A run that succeeded must have left
        // one row with the note's account, cost object and value, so a repeated write would show
        // as a count of 2.
        if (r.failed) return;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T "
                        "AND CODIGO_EMPENHO = 4001 AND CODIGO_OBJETO_CUSTO = 10 AND VALOR = 1850.4",
                        {{"T", t}}),
                  1);
    };
    h.run([&] { payables::regeraCustoTitulo(*session, linhaTitulo(), {}); });

    // Rows in place and the value unchanged: nothing to do.
    payables::regeraCustoTitulo(*session, linhaTitulo(), {});
    EXPECT_FALSE(payables::regeraCustoTitulo(*session, linhaTitulo(), {}));
    // Before the configured cost date the note's split is not the title's.
    exec("DELETE FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", t}});
    exec("UPDATE KARVO.CONFIG_KARVO SET DATA_SISTEMA_CUSTO_NE = TRUNC(SYSDATE) + 1");
    EXPECT_FALSE(payables::regeraCustoTitulo(*session, linhaTitulo(), {}));
}

TEST_F(Custo, ApportionmentTableSharesTheValueRemainderOnTheLast) {
    // The odd cent makes the shares uneven: the value is divided into 700.01 and 300.00, which
    // together give 1,000.01 with no cent lost or added.
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET VALOR = 1000.01 WHERE NUMERO_TITULO = 'RT-4002'");
    exec("BEGIN karvo_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(1, :T); END;", {{"T", titulo("RT-4002")}});
    // Ordering by the row's id makes the two positions fixed, so the first row read is the one for
    // cost object 10.
    auto q = session->prepare("SELECT CODIGO_OBJETO_CUSTO, VALOR FROM KARVO_FIN.CUSTO_TITULO_PAGAR "
                              "WHERE SEQUENCIAL_TITULO_PAGAR = :T ORDER BY ID_CUSTO_TITULO_PAGAR");
    q->bind("T", titulo("RT-4002"));
    q->execute();
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toInt(), 10);
    EXPECT_DOUBLE_EQ(q->value(1).toDouble(), 700.01);
    ASSERT_TRUE(q->next());
    EXPECT_DOUBLE_EQ(q->value(1).toDouble(), 300.0);
    // A third row would mean that the remainder had been written separately instead of being
    // absorbed in a share.
    EXPECT_FALSE(q->next());
}

}  // namespace
}  // namespace titulos_test
