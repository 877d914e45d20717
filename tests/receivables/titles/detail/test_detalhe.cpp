// "Detalhes do Título a Receber" over the list's row: a new manual title
// typed and saved whole with its note link and its moved due date, the
// look-up checks of client and collection species, a stored title closed
// unchanged.
#include "tests/receivables/titles/titulos_receber_fixture.h"
#include "tests/support/fault_harness.h"

#include "framework/search/pesquisa_global.h"

#include <ui/dbcontrols.h>

#include <QWidget>

namespace receber_test {
namespace {

// Tests that drive the title screen as opened from the list `f`. Values go straight into the
// dataset's fields, which does not count as leaving a control, so the look-ups and calculations
// that hang on an exit are started by calling the exit handlers.
class Detalhe : public TitulosReceberTest {
protected:
    // Queues the screen, opens it with B_Novo and verifies at the end, so a screen that never
    // opened is reported. `body` is captured by reference, which holds because the modal runs
    // inside the click. It must end the screen itself, by a save or by Close().
    void novo(const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& body) {
        expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& e) { body(e); });
        f->B_Novo->Click();
        expect().verify();
    }
    // Writes the field without passing through its control, so no exit check runs until the test
    // calls it.
    void poe(TF_Titulo_Receber_Novo_Detalhe& e, const char* campo, const QVariant& v) {
        e.MainTable->FieldByName(campo)->setValue(v);
    }
};

// Saves the same title again and again with faults in the title and note-link tables. A failure in
// either must leave neither row behind.
TEST_F(Detalhe, NewManualTitleLinkedToANoteIsSavedWholeWithItsDueDateMoved) {
    abre();
    QWidget notaFaturada;  // the invoiced-notes screen stands behind the list
    f->F_Nota_Faturada = &notaFaturada;
    // The note chosen on the list is what the new title gets linked to; the link row checked below
    // must carry 6601.
    f->notaFaturada = 6601;
    const QDateTime sabado(QDate(2026, 12, 19), QTime(0, 0));
    const int antes = conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER");
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_RECEBER", "KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER"});
    int corrida = 0;
    h.reset = [&] {
        script.reset();
        // The first run starts with the script emptied and takes what expect() then provides.
        // Later runs get a script whose callback ignores its message, since a broken save leaves
        // expectations unmet.
        if (corrida++ > 0) script = std::make_unique<ui::testing::Script>([](const QString&) {});
        // A failed save can leave the list's row in insert. The edit is cancelled first, then the
        // cached changes are dropped, and the search reads the stored rows afresh.
        if (q().State() != dsBrowse) q().Cancel();
        q().CancelUpdates();
        f->B_Pesquisa->Click();
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // `antes` is taken once, before the runs, so a row left behind by a failed run would also
        // show in the checks of the runs after it.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER"), antes + (r.failed ? 0 : 1));
        if (r.failed) return;
        // The columns are joined so that one comparison covers them all. TO_CHAR(VALOR) has no
        // format and follows the session's decimal character, so "1234.5" needs a point there.
        EXPECT_EQ(scalar("SELECT ORIGEM || '|' || MANUAL || '|' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') || '|' || "
                         "TO_CHAR(DATA_VENCIMENTO_ORIGINAL, 'DD/MM/YYYY') || '|' || TO_CHAR(VALOR) || '|' || "
                         "CODIGO_EMPRESA_LOCAL || '|' || USUARIO_CRIACAO FROM KARVO_FIN.TITULO_RECEBER "
                         "WHERE NUMERO_TITULO = 'NV-1'")
                      .toString(),
                  "D|1|21/12/2026|19/12/2026|1234.5|1|" + session->user());
        // The join on the title's key shows that the link points to the title just saved, and the
        // last condition that the link received a key of its own.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R, KARVO_FIN.TITULO_RECEBER T "
                        "WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER AND T.NUMERO_TITULO = 'NV-1' "
                        "AND R.SEQUENCIAL_NOTA_SAIDA = 6601 AND R.ID_RELACIONAMENTO_TITULO_RECEB IS NOT NULL"),
                  1);
    };
    h.run([&] {
        novo([&](TF_Titulo_Receber_Novo_Detalhe& e) {
            EXPECT_EQ(e.Txt_Empresa->Text(), QString::fromUtf8("Frigorífico Vale Verde Ltda"));
            EXPECT_TRUE(e.DBDateEdit_Emissao->isEnabled());  // a back-dating window of 5 days
            poe(e, "NUMERO_TITULO", "NV-1");
            poe(e, "CODIGO_CLIENTE", 5001);
            e.DBEdit2Exit(e.DBEdit2);
            poe(e, "CODIGO_EMPENHO", 4100);
            e.DBEdit3Exit(e.DBEdit3);
            poe(e, "VALOR", 1234.5);
            // Only the original due date is entered. 19/12/2026 is a Saturday, so the due date
            // comes out as Monday, 21/12/2026, while the original keeps the 19th.
            poe(e, "DATA_VENCIMENTO_ORIGINAL", sabado);
            e.AdrockDBDateTimeEdit2Exit(e.AdrockDBDateTimeEdit2);
            e.B_Grava->Click();
        });
    });
    EXPECT_GT(h.failures(), 0);
}

// Goes through the refusals one after another on the same unsaved title, correcting each value
// before the next is tried. A refusal must stop the step with an exception and leave the entry
// open.
TEST_F(Detalhe, RefusedCodesKeepTheTitleOpen) {
    abre();
    novo([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        poe(e, "CODIGO_CLIENTE", 99999);
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Cliente 99999 não cadastrado!"));
        EXPECT_ANY_THROW(e.DBEdit2Exit(e.DBEdit2));
        poe(e, "CODIGO_CLIENTE", 93102);  // its entity is inactive
        expect().expect(ui::Prompt::Error, "Esse Cliente encontra-se inativado");
        EXPECT_ANY_THROW(e.DBEdit2Exit(e.DBEdit2));
        poe(e, "CODIGO_CLIENTE", 5001);
        e.DBEdit2Exit(e.DBEdit2);
        EXPECT_EQ(e.MainTable->FieldByName("CODIGO_CEDENTE")->AsInteger(), 5001);  // the assignor follows
        // A commitment of another group is refused at the save; the row stays in insert.
        poe(e, "CODIGO_EMPENHO", 4001);
        poe(e, "VALOR", 10);
        expect().expect(ui::Prompt::Error, "O empenho deve pertencer a um grupo de empenho");
        EXPECT_ANY_THROW(e.B_Grava->Click());
        // Still in insert, the row keeps what was typed, so the user can correct the commitment
        // and save again.
        EXPECT_EQ(e.MainTable->State(), dsInsert);
        // Six days back is outside the emission window.
        poe(e, "CODIGO_EMPENHO", 4100);
        // The test day is 16/12/2026 and the window is 5 days, so the 11th is the earliest date
        // allowed and the 10th misses it by one day.
        poe(e, "DATA_EMISSAO", QDateTime(QDate(2026, 12, 10), QTime(0, 0)));
        expect().expect(ui::Prompt::Box, QString::fromUtf8("Data de Emissão não permitida!"), IDOK);
        EXPECT_ANY_THROW(e.B_Grava->Click());
        // Closing with an unsaved title asks first; answering no discards it.
        expect().expect(ui::Prompt::Question, "Dados alterados", mrNo);
        e.Close();
    });
    // The value 10 marks this test's title, so a count of 0 shows that neither refused save wrote
    // it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE VALOR = 10"), 0);
}

// For each setting, checks whether the species' figures are taken as amounts or as percentages of
// the value.
TEST_F(Detalhe, BankTiedSpeciesGivesTheBankInterestAndFineByBothSettings) {
    abre();
    // Daily interest 2 and fine 10 on a value of 1,000.00.
    for (const auto& [metodo, mora, multa] :
         {std::tuple{"METODO_A", 20.0, 10.0}, std::tuple{"METODO_C", 2.0, 100.0}}) {
        // The same method name has opposite effects on the two figures. METODO_A makes interest a
        // percentage, 2% of 1,000 = 20, and keeps the fine as the amount 10. METODO_C keeps
        // interest as the amount 2 and makes the fine a percentage, 10% of 1,000 = 100.
        exec("UPDATE KARVO.CONFIG_KARVO SET CALCULO_MORA = :M, CALCULO_MULTA = :M", {{"M", metodo}});
        novo([&](TF_Titulo_Receber_Novo_Detalhe& e) {
            poe(e, "ID_ESPECIE_COBRANCA", 2);
            e.DBEdit8Exit(e.DBEdit8);
            EXPECT_EQ(e.MainTable->FieldByName("CODIGO_BANCO")->AsInteger(), 237);
            EXPECT_EQ(e.MainTable->FieldByName("NOME_BANCO")->AsString(), "Banco Bradesco S.A.");
            // The bank comes from the species, so its field is closed to typing.
            EXPECT_TRUE(e.DBEdit27->ReadOnly());
            poe(e, "VALOR", 1000);
            // Leaving the value field calculates interest and fine, so the species has to be in
            // place before it.
            e.DBEdit4Exit(e.DBEdit4);
            EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("MORA_DIARIA")->AsFloat(), mora) << metodo;
            EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("MULTA")->AsFloat(), multa) << metodo;
            // Emptied, the species reads "< Todos >".
            poe(e, "ID_ESPECIE_COBRANCA", QVariant());
            e.DBEdit8Exit(e.DBEdit8);
            EXPECT_EQ(e.MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->AsString(), "< Todos >");
            expect().expect(ui::Prompt::Question, "Dados alterados", mrNo);
            e.Close();
        });
    }
}

TEST_F(Detalhe, TwoAccountsOfOneNumberAskWhichAndACorrespondentBankMovesTheAccount) {
    abre();
    // The account look-up uses this global search screen, so it must exist before the account
    // field is left.
    F_PesquisaGlobal = TForm::Create<TF_PesquisaGlobal>(nullptr);
    novo([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        poe(e, "CODIGO_BANCO", 1);
        e.DBEdit27Exit(e.DBEdit27);
        // The text and its change handler come first, as in typing; the field is then set so that
        // the exit finds the number in the dataset too.
        e.DBEdit17->setText("00012345");
        e.DBEdit17Change(e.DBEdit17);
        poe(e, "NUMERO_CONTA", "00012345");
        // The warning comes before the search screen, and the two are queued in that order.
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Existem várias contas correntes com o número informado"));
        expect().expectModal("TF_PesquisaGlobal", [](TForm& p) { p.ModalResult = mrCancel; });
        e.DBEdit17Exit(e.DBEdit17);
        EXPECT_TRUE(e.MainTable->FieldByName("NUMERO_CONTA")->IsNull());  // cancelled: no account
        // Daycoval's account 7012345 collects through Bradesco's.
        poe(e, "CODIGO_BANCO", 707);
        poe(e, "NUMERO_CONTA", "7012345");
        poe(e, "SEQUENCIAL_CONTA_CORRENTE", 8);
        // An empty result means the account was accepted; otherwise it holds the message.
        // Acceptance also rewrites the row: account 8 of bank 707 is replaced by account 5 of bank
        // 237, and the original account, bank and number move to the correspondent fields.
        EXPECT_FALSE(e.ValidaContaCorrente().has_value());
        EXPECT_EQ(e.MainTable->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger(), 5);
        EXPECT_EQ(e.MainTable->FieldByName("CODIGO_BANCO")->AsInteger(), 237);
        EXPECT_EQ(e.MainTable->FieldByName("SEQ_CONTA_CORRESPONDENTE")->AsInteger(), 8);
        EXPECT_EQ(e.MainTable->FieldByName("BANCO_CORRESPONDENTE")->AsInteger(), 707);
        EXPECT_EQ(e.MainTable->FieldByName("NUMERO_CONTA_CORRES")->AsString(), "7012345");
        // An account of another bank is refused.
        poe(e, "CODIGO_BANCO", 341);
        poe(e, "SEQUENCIAL_CONTA_CORRENTE", 2);
        EXPECT_EQ(e.ValidaContaCorrente()->mensagem,
                  QString::fromUtf8("Conta corrente inválida ou não pertence ao banco informado!"));
        expect().expect(ui::Prompt::Question, "Dados alterados", mrNo);
        e.Close();
    });
    // The pointer is global, so it is cleared after the screen is freed; otherwise later code
    // would find a screen that no longer exists.
    F_PesquisaGlobal->Free();
    F_PesquisaGlobal = nullptr;
}

// Opens a stored manual title for editing and closes it at once. No "Dados alterados" question is
// queued, so filling the screen must not count as a change.
TEST_F(Detalhe, AStoredTitleClosedUnchangedWritesNothing) {
    abre();
    estados(true, true, true);
    f->B_Pesquisa->Click();
    // The change button works on the list's current row, so the title has to be found first.
    ASSERT_TRUE(q().Locate("NUMERO_TITULO", "MN-6606", {}));
    expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // A typed title in editing, for a user who may change titles.
        EXPECT_FALSE(e.DBEdit1->ReadOnly());
        EXPECT_TRUE(e.b_cliente->isEnabled());
        EXPECT_TRUE(e.B_Grava->isEnabled());
        EXPECT_FALSE(e.btnNovoBoleto->isEnabled());
        EXPECT_EQ(e.Label32->text(), "529.982.247-25");  // the client's CPF
        EXPECT_EQ(e.Label5->text(), QString::fromUtf8("Emissão"));
        EXPECT_FALSE(e.pnNotaEntrada->isVisible());
        e.Close();
    });
    f->B_Altera->Click();
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'MN-6606' AND VALOR = 450"), 1);
}

}  // namespace
}  // namespace receber_test
