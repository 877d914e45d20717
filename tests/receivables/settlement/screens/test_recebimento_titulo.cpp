/*
 * Works through the settlement form as a user does, listing titles by client, key or period,
 * choosing a receipt type and pressing "&Baixar", then compares the dialogs and the stored rows.
 * The type decides the path: 13 and 15 open the dialog of a single title, 11 opens the bank dialog
 * for the marked ones. A prompt or dialog is queued before the click that raises it, since the
 * click returns after it has closed. The helpers share the cursor of Q_Titulo_Aberto, so a test
 * that reads the list has to locate its title again before settling it.
 */
#include "tests/receivables/settlement/liquidacao_fixture.h"

#include "receivables/settlement/recebimento_titulo.h"
#include "receivables/settlement/recebimento_titulo_banco.h"
#include "receivables/settlement/recebimento_titulo_banco_detalhe.h"
#include "receivables/settlement/rules/liquidacao_sql.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>

namespace {

// Unlike a fixture that opens and searches in one step, abre here just shows the form. The test
// then picks its own search, and the return-mode test creates the form itself because it needs
// settings made before Show.
class Tela : public liquidacao_test::LiquidacaoTest {
protected:
    void TearDown() override {
        // No owner frees the form, so it goes here, ahead of the base class. f stays null if the
        // test ended before creating one.
        if (f) f->Free();
        f = nullptr;
        LiquidacaoTest::TearDown();
    }
    TF_Recebimento_Titulo& abre() {
        f = TForm::Create<TF_Recebimento_Titulo>(nullptr);
        f->Show();
        return *f;
    }
    void cliente(const char* codigo) {
        // The handlers are called straight after the values are set, in the order a user would
        // leave the fields. The query runs last, once the client has been taken in.
        f->ComboBox1->setItemIndex(2);
        f->ComboBox1Change(f->ComboBox1);
        f->Edit2->setText(codigo);
        f->Edit2Exit(f->Edit2);
        f->Edit_Mes->setText("0");
        f->b_executa->Click();
    }
    // Searches by title key typed in Edit1. Keys add up: two calls in a row list two titles, and a
    // refused key leaves the list as it was.
    void chave(const QString& texto) {
        f->Edit1->setText(texto);
        f->Edit1Exit(f->Edit1);
    }
    void tipo(const char* codigo) {
        f->Edit3->setText(codigo);
        f->Edit3Exit(f->Edit3);
    }
    QStringList lista() {
        QStringList l;
        // Before the first successful search the query is closed, and that counts as an empty
        // list, not an error.
        if (!f->Q_Titulo_Aberto->Active()) return l;
        // Walks the dataset itself, so the cursor ends after the last row. Call vaiPara again
        // before a click that works on the current title.
        for (f->Q_Titulo_Aberto->First(); !f->Q_Titulo_Aberto->Eof(); f->Q_Titulo_Aberto->Next())
            l << f->Q_Titulo_Aberto->FieldByName("NUMERO_TITULO")->AsString();
        return l;
    }
    // A button as the user presses it: a check's silent abort ends the click.
    static void clica(TSpeedButton* b) {
        ui::guarded(b, [b] { b->Click(); });
    }
    // The assertion ends this helper and not the test. If the title is missing the failure is
    // recorded, but the test goes on with the cursor elsewhere.
    void vaiPara(const char* numero) { ASSERT_TRUE(f->Q_Titulo_Aberto->Locate("NUMERO_TITULO", numero)); }
    TF_Recebimento_Titulo* f = nullptr;
};

// Type D on a late title: the defaults carry fine and interest; the dialog's
// gross 100,00 + 10,00 - 3,00 gives 107,00 and the title is settled.
TEST_F(Tela, CashReceiptOfOneTitle) {
    abre();
    cliente("5001");
    EXPECT_TRUE(lista().contains("LQ-10603"));
    tipo("13");
    // This type settles one title at a time, so nothing is marked; the title under the cursor is
    // the one taken.
    EXPECT_FALSE(f->DBGrid3->Options() & dgMultiSelect);
    vaiPara("LQ-10603");
    expect().expectModal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
        TDataSet* w = d.MainTable;
        EXPECT_DOUBLE_EQ(w->FieldByName("ACRESCIMO1")->AsFloat(), 2.0);  // the fine
        EXPECT_DOUBLE_EQ(w->FieldByName("ACRESCIMO2")->AsFloat(), 0.5);  // the interest
        EXPECT_DOUBLE_EQ(w->FieldByName("VALOR_LIQUIDO")->AsFloat(), 102.5);  // updated value, not recomputed
        EXPECT_EQ(w->FieldByName("CONTA_CA1")->AsString(), "4102");
        EXPECT_TRUE(d.DBDateEdit1->isEnabled());
        w->FieldByName("VALOR_BRUTO")->setValue(100);
        w->FieldByName("ACRESCIMO1")->setValue(10);
        w->FieldByName("ACRESCIMO2")->setValue(0);
        w->FieldByName("DESCONTO2")->setValue(3);
        // Refused because DESCONTO2 is 3 and CONTA_CD2 is empty. The message is queued further
        // down, yet still before the click on b_baixar that starts this callback.
        clica(d.B_Grava);  // a discount without its account is refused
        // Leaving with unsaved changes raises the question. Answering No drops them, so Tag stays
        // 0 and the count after the dialog finds no receipt.
        expect().expect(ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrNo);
        clica(d.B_Sair);
        EXPECT_EQ(d.Tag, 0);
    });
    expect().expect(ui::Prompt::Error, QString::fromUtf8("Falta Conta Desconto 2 !"));
    clica(f->b_baixar);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 10603"), 0);

    expect().expectModal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
        TDataSet* w = d.MainTable;
        w->FieldByName("VALOR_BRUTO")->setValue(100);
        w->FieldByName("ACRESCIMO1")->setValue(10);
        w->FieldByName("ACRESCIMO2")->setValue(0);
        w->FieldByName("DESCONTO2")->setValue(3);
        // The same figures as the first attempt plus the missing account, so the account alone
        // decides between refusal and acceptance.
        w->FieldByName("CONTA_CD2")->setValue("4202");
        clica(d.B_Grava);
    });
    vaiPara("LQ-10603");
    clica(f->b_baixar);
    expect().verify();
    // Accounts are typed as 4102 and 4202 and stored as 44102 and 44202. ACRESCIMO2 was set to
    // zero, and its account is stored as 0 as well.
    EXPECT_EQ(scalar("SELECT VALOR_BRUTO || '|' || VALOR_LIQUIDO || '|' || VALOR || '|' || CONTA_ACRESCIMO1 || '|' || "
                     "CONTA_ACRESCIMO2 || '|' || CONTA_DESCONTO2 FROM KARVO_FIN.RECEBIMENTO_FATURA "
                     " WHERE SEQUENCIAL_TITULO_RECEBER = 10603")
                  .toString(),
              "100|107|107|44102|0|44202");
    EXPECT_EQ(estado("LQ-10603"), "100|baixado|13");
    EXPECT_FALSE(lista().contains("LQ-10603"));  // the list was run again
}

// Type B: 150,00 and 49,90 through one movement of 199,90 with two lines;
// "C&ancelar" on "Títulos Liquidados" removes both and reopens the titles.
TEST_F(Tela, BankSettlementAndItsCancellation) {
    abre();
    // Two key searches instead of a client search, so the list holds exactly the two titles to be
    // settled together.
    chave("10601");
    chave("10602");
    EXPECT_EQ(lista().size(), 2);
    tipo("11");
    EXPECT_TRUE(f->DBGrid3->Options() & dgMultiSelect);
    vaiPara("LQ-10601");
    // Marks the first title by hand, and the second is left to the button. Both must be in the
    // movement: 150,00 + 49,90 = 199,90.
    f->DBGrid3->SelectedRows.setCurrentRowSelected(true);
    vaiPara("LQ-10602");  // the title looked up last is marked by "&Baixar"
    expect().expectModal<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& b) {
        EXPECT_EQ(b.Label9->text(), "199,90");
        EXPECT_EQ(b.Edit7->Text(), "DIVERSOS");
        EXPECT_EQ(b.Edit3->Text(), "45678");  // the type's account
        EXPECT_EQ(b.Edit6->Text(), "DEP");  // the history's species
        clica(b.B_OK);
    });
    clica(f->b_baixar);
    // The movement's key is read back through one of the titles. The count of 2 below then shows
    // that both lines hang on that same movement.
    const QVariant mov = scalar("SELECT MAX(SEQUENCIAL_MOVIMENTO_BANCARIO) FROM KARVO_FIN.RECEBIMENTO_TITULO "
                                " WHERE SEQUENCIAL_TITULO_RECEBER = 10601");
    // The text runs the amount and the origin together: 199.9 followed by 'R'. The number loses
    // its last zero when the database turns it into text.
    EXPECT_EQ(scalar("SELECT VALOR || ORIGEM || '|' || DOCUMENTO FROM KARVO_FIN.MOVIMENTO_BANCARIO "
                     " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M",
                     {{"M", mov}})
                  .toString(),
              "199.9R|DIVERSOS");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M",
                    {{"M", mov}}),
              2);
    EXPECT_TRUE(lista().isEmpty());

    f->PageControl1->setActivePage(f->TabSheet2);
    f->PageControl1Change(f->PageControl1);
    // The day comes from the database and not from the test machine, so a period of a single day
    // still matches when the two clocks disagree.
    const QDate hoje = scalar("SELECT TRUNC(SYSDATE) FROM DUAL").toDateTime().date();
    f->AdrockDateTimeEdit1->setDate(hoje);
    f->AdrockDateTimeEdit2->setDate(hoje);
    clica(f->SpeedButton1);
    ASSERT_TRUE(f->Q_Baixa->Locate("MOVIMENTO_BANCARIO", mov));
    EXPECT_TRUE(f->SpeedButton2->isEnabled());  // one title may be taken out
    // The lines shown follow the movement just located, and both titles are in it.
    EXPECT_EQ(f->Q_Recebimento->RecordCount(), 2);
    expect().expect(ui::Prompt::Question, "Deseja Realmente Cancelar a Baixa ?", mrYes);
    clica(f->b_cancelar);
    expect().verify();
    EXPECT_EQ(estado("LQ-10601"), "0|aberto|");
    EXPECT_EQ(estado("LQ-10602"), "0|aberto|");
    // Cancelling deletes the movement itself as well as reopening the titles, so no bank entry
    // without lines is left behind.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M",
                    {{"M", mov}}),
              0);
}

// A typed key enters the statement only as a whole number; the forbidden pair
// covers the title marked after a key search.
TEST_F(Tela, TypedKeysAndForbiddenPairs) {
    abre();
    chave("10601");
    // The first two are not whole numbers and never reach the statement. The third is one, but
    // stands for no open title of this company. All three get the same message and leave the list
    // untouched.
    for (const char* ruim : {"1) OR (1=1", "10601 OR 1=1", "6603"}) {
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Título receber inexistente nesta empresa ou já liquidado !"));
        chave(ruim);
        EXPECT_EQ(lista(), QStringList{"LQ-10601"}) << ruim;
    }
    chave("10605");
    tipo("11");
    // LQ-10601 is in the list too but is not named: the title looked up last is the one marked,
    // and that is what the check looks at.
    expect().expect(ui::Prompt::Information,
                    QString::fromUtf8("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) "
                                      "título(s): LQ-10605!"));
    clica(f->b_baixar);
    // The single title of a cash settlement is checked too.
    const QString bloqueio = "INSERT INTO KARVO_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA) "
                             "VALUES ('13', 2)";
    // Adds type 13 for species 2, the one LQ-10605 has, so the single-title path meets a forbidden
    // pair as well.
    exec(bloqueio);
    tipo("13");
    vaiPara("LQ-10605");
    expect().expect(ui::Prompt::Information,
                    QString::fromUtf8("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) "
                                      "título(s): LQ-10605!"));
    clica(f->b_baixar);
    // Queued before tipo, because the message comes when the type field is left and not on
    // "&Baixar", which is then disabled.
    expect().expect(ui::Prompt::Information, QString::fromUtf8("Tipo de baixa inválida !"));
    tipo("17");
    EXPECT_FALSE(f->b_baixar->isEnabled());
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 10605"), 0);
}

// Return mode: the wizard's open-title query and transaction; a whole return
// posts a zero line (not dropped) and the bank dialog never ends the
// wizard's transaction.
TEST_F(Tela, ReturnModeKeepsTheWizardsTransaction) {
    // Created but not shown yet. The flags, the query, the company lists, the date and the client
    // have to be in place first, since Show runs the search by itself: the list is read right
    // after it.
    f = TForm::Create<TF_Recebimento_Titulo>(nullptr);
    f->devolucao = true;
    f->devolucao_integral = true;
    f->sql_devolucao = QString::fromUtf8(receivables::liquidacao::sql::kTituloAberto)
                           .replace("V.CODIGO_EMPRESA_LOCAL = :LOCAL", "(:LOCAL = 0 OR V.CODIGO_EMPRESA_LOCAL = :LOCAL)");
    f->Q_Local->SQL().setText(f->Q_Empresa->SQL().Text());
    f->Q_Local->Open();
    f->DBLookupComboBox1->setKeyValue(0);
    f->DBLookupComboBox3->setKeyValue(0);
    f->DataBase->setDate(scalar("SELECT TRUNC(SYSDATE) FROM DUAL").toDateTime().date());
    f->ComboBox1->setItemIndex(2);
    f->ComboBox1Change(f->ComboBox1);
    f->Edit2->setText("5006");
    TDatabase* db = module->Database1;
    // The test stands in for the wizard and opens the transaction before the form appears. From
    // here on, the form may write but must neither commit nor roll back.
    db->StartTransaction();
    f->Show();
    EXPECT_TRUE(lista().contains("LQ-10606"));
    tipo("15");
    vaiPara("LQ-10606");
    expect().expectModal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
        // A whole return receives no money, so the gross amount is proposed as zero and saved as
        // it stands.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_BRUTO")->AsFloat(), 0.0);
        clica(d.B_Grava);
    });
    clica(f->b_baixar);
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(scalar("SELECT VALOR_LIQUIDO || '|' || CONTA_ACRESCIMO1 || '|' || CONTA_DESCONTO2 FROM "
                     "KARVO_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 10606")
                  .toString(),
              "0|0|0");
    // Settled with nothing received: the first part is 0 and not 100, while the type is recorded
    // as usual.
    EXPECT_EQ(estado("LQ-10606"), "0|baixado|15");

    f->devolucao_integral = false;
    tipo("11");
    vaiPara("LQ-10605");
    // Type 11 is forbidden for LQ-10605 in the test data. Without removing the pair, the click
    // would end at that message and never reach the bank dialog.
    exec("DELETE FROM KARVO_FIN.TIPO_BAIXA_ESPECIE_COBRANCA");
    expect().expectModal<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco& b) { clica(b.B_Cancela); });
    clica(f->b_baixar);
    expect().verify();
    // Cancelling the bank dialog is the risky moment, as a dialog with its own transaction would
    // roll back here.
    EXPECT_TRUE(db->InTransaction());
    // The rollback belongs to the one who started the transaction. That the settled title is open
    // again afterwards shows that nothing was committed on the way.
    db->Rollback();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 10606"), 0);
    EXPECT_EQ(estado("LQ-10606"), "0|aberto|");
}

// "&Modifica" changes only the accounts of one settled line; "Período" refuses
// a final date before the initial one.
TEST_F(Tela, ModifyingASettledLinesAccountsAndThePeriodCriterion) {
    // The movement goes in before its line, which refers to it. The figures agree: 100 gross + 2.5
    // added = 102.5 net.
    exec("INSERT INTO KARVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR, ORIGEM, DATA) "
         "VALUES (90001, 102.5, 'R', TRUNC(SYSDATE))");
    exec("INSERT INTO KARVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, CONTA_ACRESCIMO1, DATA) "
         "VALUES (90001, 10603, '11', 100, 102.5, 2.5, 44102, TRUNC(SYSDATE))");
    abre();
    const QDate hoje = scalar("SELECT TRUNC(SYSDATE) FROM DUAL").toDateTime().date();
    f->ComboBox1->setItemIndex(3);
    f->ComboBox1Change(f->ComboBox1);
    f->DateEdit1->setDate(hoje);
    // One day before the initial date, the smallest span that must be refused. The query is not
    // even opened, as the check after the click shows.
    f->DateEdit2->setDate(hoje.addDays(-1));
    expect().expect(ui::Prompt::Error, QString::fromUtf8("Data Inicial não pode ser maior que Data Final !"));
    clica(f->b_executa);
    EXPECT_FALSE(f->Q_Titulo_Aberto->Active());
    f->DateEdit1->setDate(hoje.addDays(-30));
    f->DateEdit2->setDate(hoje.addDays(60));
    clica(f->b_executa);
    EXPECT_TRUE(lista().contains("LQ-10605"));
    EXPECT_FALSE(lista().contains("LQ-10603"));  // settled by the movement

    // The settled tab takes the first tab's period.
    f->PageControl1->setActivePage(f->TabSheet2);
    f->PageControl1Change(f->PageControl1);
    ASSERT_TRUE(f->Q_Baixa->Active());
    ASSERT_TRUE(f->Q_Baixa->Locate("MOVIMENTO_BANCARIO", 90001));
    expect().expectModal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        EXPECT_FALSE(d.DBEdit7->isEnabled());
        EXPECT_TRUE(d.DBEdit11->isEnabled());
        // The reverse of what saving does: the stored 44102 is shown as 4102. Typing 4101 then
        // stores 44101.
        EXPECT_EQ(d.DBEdit11->Text(), "4102");
        d.MainTable->FieldByName("CONTA_CA1")->setValue("4101");
        clica(d.B_Grava);
    });
    clica(f->b_modifica);
    expect().verify();
    // The net amount is read together with the account to show that changing the account left the
    // 102.5 alone.
    EXPECT_EQ(scalar("SELECT CONTA_ACRESCIMO1 || '|' || VALOR_LIQUIDO FROM KARVO_FIN.RECEBIMENTO_TITULO "
                     " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 90001")
                  .toString(),
              "44101|102.5");
}

}  // namespace
