// The bank registry on the demo plant: a new bank without a cheque layout,
// "&Boleto" saving it first, the field-map row's defaults and column check,
// and the copy of a field map between banks, one kind and both.
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include "payables/banks/banco.h"
#include "payables/banks/banco_config_boleto.h"
#include "payables/banks/mapa_boleto.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>

#include <gtest/gtest.h>

namespace {

// Drives the bank list and its editor dialogs through scripted modals, and calls the field-map
// functions directly on the same session. Each test starts with a freshly shown list, whose
// MainTable is the dataset the editor also works on. A dialog or prompt has to be announced with
// expect() before the click that raises it, and verify() closes the script. Two tests run a save
// or a copy under a fault harness and accept only the full result or the untouched one.
class Bancos : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        lista = TForm::Create<TF_Banco>(nullptr);
        lista->Show();
    }
    void TearDown() override {
        // The form goes first, while the fixture that carries the session is still whole.
        lista->Free();
        DemoTest::TearDown();
    }
    // Type 0 counts the bar-code rows and 1 the typed-line rows; the tests pass -1 where they want
    // both kinds together.
    int mapa(int banco, int tipo) { return payables::bancos::LinhasConfigBoleto(*session, banco, tipo); }
    TF_Banco* lista = nullptr;
};

TEST_F(Bancos, ANewBankWithoutAChequeLayoutAndItsSlipRoutine) {
    expect().expectModal<TF_BancoDetalhe>([&](TF_BancoDetalhe& d) {
        TQuery* q = lista->MainTable;
        q->FieldByName("CODIGO_BANCO")->setValue(904);
        q->FieldByName("NOME")->setValue("BANCO DE TESTE");
        expect().expectModal<TF_BancoNomeProcedureBoleto>([&](TF_BancoNomeProcedureBoleto& p) {
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = 904"), 1) << "saved first";
            // The first save leaves the row in edit, so the routine name typed here goes into the
            // same record and is stored by the later B_Grava click.
            EXPECT_EQ(q->State(), dsEdit);
            q->FieldByName("PROCEDURE_IMPRIME_BOLETO")->setValue("imprime_boleto_teste");
            p.B_Ok->Click();
        });
        d.B_Boleto->Click();
        EXPECT_TRUE(d.isVisible()) << "the editor stays open";
        d.B_Grava->Click();
    });
    lista->B_Novo->Click();
    expect().verify();
    // One string compares six columns at once. The test typed only the last of them, so the four
    // zeros and the 1 are values the save filled in.
    EXPECT_EQ(scalar("SELECT QUANTIDADE_LINHAS || '|' || LARGURA || '|' || LINHA_VALOR || '|' || COLUNA_ANO_CHEQUE3 || "
                     "'|' || QUANTIDADE_CHEQUES || '|' || PROCEDURE_IMPRIME_BOLETO FROM KARVO_FIN.BANCO "
                     "WHERE CODIGO_BANCO = 904")
                  .toString(),
              "0|0|0|0|1|imprime_boleto_teste");
}

TEST_F(Bancos, ANewBankIsStoredWhole) {
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.BANCO"});
    h.reset = [&] {
        // Every run has to start alike: the open edit is cancelled first, then the cached changes
        // are dropped, and the reopened query shows only what the database holds.
        script.reset();
        if (lista->MainTable->State() != dsBrowse) lista->MainTable->Cancel();
        lista->MainTable->CancelUpdates();
        lista->MainTable->Close();
        lista->MainTable->Open();
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // A whole run leaves one row for 905, a broken one none.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = 905"), r.whole ? 1 : 0);
    };
    h.run([&] {
        TQuery* q = lista->MainTable;
        TF_BancoDetalhe* d = lista->Detalhe;
        // The editor is not opened here, so the test ties it to the list's dataset by hand before
        // Grava uses it.
        d->DS_MainTable->setDataSet(q);
        d->MainTable = q;
        q->Append();
        q->FieldByName("CODIGO_BANCO")->setValue(905);
        q->FieldByName("NOME")->setValue("BANCO 905");
        d->Grava();
    });
    // Without at least one injected failure the check above would have proved nothing about broken
    // saves.
    EXPECT_GT(h.failures(), 0);
}

TEST_F(Bancos, FieldMapRowsTakeTheNextOrderAndATitleColumn) {
    const qint64 maior = scalar("SELECT MAX(ORDEM) FROM KARVO_FIN.CONFIG_BOLETO").toLongLong();
    EXPECT_EQ(payables::bancos::ProximaOrdemConfigBoleto(*session), maior + 1) << "over every bank";
    // With no row left there is no maximum, and numbering starts at 0. The emptied table is also
    // why the editor below offers ORDEM 0 and ends with one record.
    exec("DELETE FROM KARVO_FIN.CONFIG_BOLETO");
    EXPECT_EQ(payables::bancos::ProximaOrdemConfigBoleto(*session), 0);
    // The name is matched without regard to case; an empty name is refused like an unknown one.
    for (const auto& [nome, valido] : {std::pair{"NOSSO_NUMERO", true}, {"nosso_numero", true}, {"XPTO", false},
                                       {"", false}, {"CODIGO_BARRA_BOLETO", false}})
        EXPECT_EQ(payables::bancos::CampoTituloPagar(*session, QString::fromUtf8(nome)), valido) << nome;
    // The row editor refuses a name that is no title column.
    ASSERT_TRUE(lista->MainTable->Locate("CODIGO_BANCO", 1, {}));
    expect().expectModal<TF_BancoDetalhe>([&](TF_BancoDetalhe& d) {
        expect().expectModal<TF_BancoConfigBoleto>([&](TF_BancoConfigBoleto& r) {
            TDataSet* m = r.DS_MainTable->DataSet();
            EXPECT_EQ(m->FieldByName("CODIGO_BANCO")->AsInteger(), 1);
            EXPECT_EQ(m->FieldByName("ORDEM")->AsInteger(), 0);
            EXPECT_EQ(m->FieldByName("TIPO")->AsInteger(), 0);
            m->FieldByName("NOME_CAMPO")->setValue("XPTO");
            expect().expect(ui::Prompt::Error, QString::fromUtf8("Nome de Campo Inválido!"));
            // The exit handler shows its message and then throws EAbort, which keeps the focus
            // change from going on. With a valid name the same call below returns normally.
            EXPECT_THROW(r.DBEdit2Exit(r.DBEdit2), EAbort);
            m->FieldByName("NOME_CAMPO")->setValue("NOSSO_NUMERO");
            r.DBEdit2Exit(r.DBEdit2);
            for (const auto& [c, v] : {std::pair{"DESCRICAO", "NOSSO"}, {"POSICAO", "20"}, {"TAMANHO", "5"}})
                m->FieldByName(c)->setValue(v);
            r.B_Grava->Click();
        });
        d.SpeedButton2->Click();
        EXPECT_EQ(d.Q_Config_Boleto->RecordCount(), 1) << "the map read again";
        d.Close();
    });
    lista->B_Altera->Click();
    expect().verify();
    EXPECT_EQ(mapa(1, 0), 1);
}

TEST_F(Bancos, FieldMapCopiedOneKindThenBoth) {
    ASSERT_EQ(mapa(356, -1), 0);
    const int barras = mapa(1, 0), linha = mapa(1, 1);
    // Both kinds need rows at the source, or the comparisons after the copy would hold with
    // nothing copied.
    ASSERT_GT(barras, 0);
    ASSERT_GT(linha, 0);
    ASSERT_TRUE(lista->MainTable->Locate("CODIGO_BANCO", 1, {}));
    expect().expectModal<TF_BancoDetalhe>([&](TF_BancoDetalhe& d) {
        expect().expectModal<TF_BancoCopiaConfigBoleto>([&](TF_BancoCopiaConfigBoleto& c) {
            EXPECT_EQ(c.L_BancoOrigem->Caption(), "1");
            c.NumEdit1->setText("1");
            expect().expect(ui::Prompt::Error, QString::fromUtf8("Não é permitido fazer a copia para o mesmo banco!"));
            // The refusal leaves the dialog open, so the same form takes the next target.
            c.B_Ok->Click();
            c.NumEdit1->setText("356");
            c.NumEdit1Exit(c.NumEdit1);
            EXPECT_EQ(c.L_NomeBancoDestino->Caption(), "Banco Real S.A.");
            // Unticked, this box leaves the bar-code kind out: type 0 stays at 0 rows while type 1
            // arrives.
            c.CheckBox1->setChecked(false);
            expect().expect(ui::Prompt::Information, "Copia Efetuada!");
            c.B_Ok->Click();
            EXPECT_EQ(mapa(356, 0), 0);
            EXPECT_EQ(mapa(356, 1), linha);
            c.CheckBox1->setChecked(true);
            // Bank 356 holds the type 1 rows of the first copy by now, so the dialog asks before
            // it replaces them.
            expect().expect(ui::Prompt::Question, QString::fromUtf8("O Banco Destino já possui configurações!"), mrYes);
            expect().expect(ui::Prompt::Information, "Copia Efetuada!");
            c.B_Ok->Click();
            EXPECT_EQ(mapa(356, 0), barras);
            EXPECT_EQ(mapa(356, 1), linha) << "replaced, not doubled";
            // A source without rows of a kind, answered Yes, copies the other only.
            c.Origem = 356;
            // The source keeps only its type 1 rows while the box is still ticked, which brings up
            // the question about the missing kind.
            exec("DELETE FROM KARVO_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 356 AND TIPO = 0");
            c.NumEdit1->setText("422");
            expect().expect(ui::Prompt::Question, QString::fromUtf8("não possui configurações para Código de Barras"),
                            mrYes);
            expect().expect(ui::Prompt::Information, "Copia Efetuada!");
            c.B_Ok->Click();
            // Answering Yes unticks the box, and the copy goes on with the other kind alone.
            EXPECT_FALSE(c.CheckBox1->isChecked());
            EXPECT_EQ(mapa(422, 1), linha);
            c.B_Cancel->Click();
        });
        d.SpeedButton6->Click();
        d.Close();
    });
    lista->B_Altera->Click();
    expect().verify();
}

TEST_F(Bancos, ACopyReplacesTheTargetsRowsWhole) {
    const int antes = mapa(33, -1), origem = mapa(1, -1);
    ASSERT_GT(antes, 0);
    // Equal counts would make a whole copy and an undone one look the same to the check.
    ASSERT_NE(antes, origem);
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.CONFIG_BOLETO"});
    // With 3 old rows and 7 at the source, say, only 3 or 7 may be found: 0 would mean a delete
    // without its inserts, 10 an insert without the delete.
    h.check = [&](const karvo_test::FaultRun& r) { EXPECT_EQ(mapa(33, -1), r.whole ? origem : antes); };
    h.run([&] { payables::bancos::CopiaConfigBoleto(*session, 1, 33, true, true); });
    EXPECT_GT(h.failures(), 0);
    EXPECT_EQ(payables::bancos::CopiaConfigBoleto(*session, 1, 33, false, false), 0) << "no kind: nothing";
}

}  // namespace
