// The modality rows of a title on the demo plant: the wallet on the editor's
// page, a new row through the modality form, the amount and bank checks, rows
// the bank or a payment hold, consultation, and the form's locks per title.
#include "tests/payables/modality/modalidade_fixture.h"

#include "payables/modality/carteira.h"
#include "payables/modality/pagina_modalidade.h"
#include "payables/modality/titulo_pagar_detalhe_modalidade.h"
#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"

#include "framework/forms/money_text.h"
#include "framework/routines/utilities.h"

#include <data/data.h>
#include <serial/porta_serial.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>

#include <functional>

namespace titulos_test {
namespace {


// The complete refusal text, shared by the amount checks on PE-9001 and PE-9002. fromUtf8 is
// needed because the literal holds accented letters.
const QString kAcima = QString::fromUtf8("O valor a pagar não pode ser maior que o valor do título!");
// A fragment that starts in mid-sentence: the same words are expected when a held row is changed
// and when it is deleted.
const QString kComprometida = QString::fromUtf8("já foi enviada ao banco ou paga");

// Every run goes through the whole path again: open the editor, read the wallet, fill the form,
// save. Just two outcomes are accepted afterwards, one complete row when r.whole is set or no row
// at all, so a half-written row fails the test.
TEST_F(Modalidade, WalletThenANewRowToTheSuppliersAccountIsStoredWhole) {
    // A title of 1,000.00 of its own, 250.00 of it paid without a modality.
    exec("INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
         "NUMERO_TITULO, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_INDICE, DATA_EMISSAO, "
         "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, SITUACAO_APROVACAO, TIPO_DESCONTO, NUMERO_TITULO_BANCO, "
         "USUARIO_CRIACAO, DATA_CRIACAO) "
         "SELECT KARVO_FIN.SQ_TITULO_PAGAR.NEXTVAL, 1, 1, 'MP-1', 93101, 10, 'D', 1, TRUNC(SYSDATE), TRUNC(SYSDATE) + 9, "
         "TRUNC(SYSDATE) + 9, 1000, 'N', 'P', '.', 'KARVO', TRUNC(SYSDATE) FROM DUAL");
    // The key came from a sequence, so it is looked up by title number; the payment and the final
    // check both bind it.
    const QVariant chave = titulo("MP-1");
    // This payment names the title and no modality row, yet it must still reduce the wallet:
    // 1,000.00 less 250.00 leaves the 750.00 expected below. It has to be stored before the editor
    // opens.
    exec("INSERT INTO KARVO_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR) "
         "VALUES (KARVO_FIN.SQ_PAGAMENTO_TITULO.NEXTVAL, :T, TRUNC(SYSDATE), 250)",
         {{"T", chave}});
    // The title was inserted by direct SQL, so the list is searched again before the editor is
    // opened on it.
    lista->B_Pesquisa->Click();
    // The count is compared in both outcomes. The column check needs a stored row, so a run that
    // is not whole ends after the count.
    auto confere = [&](const karvo_test::FaultRun& r) {
        EXPECT_EQ(linhas("MP-1"), r.whole ? 1 : 0);
        if (!r.whole) return;
        // Nine columns are joined into one string, so a mismatch shows the whole row at once.
        // TO_CHAR gives the amount as 750, without decimals. The two check digits of the account
        // are not part of this string.
        EXPECT_EQ(scalar("SELECT MODALIDADE_PAGAMENTO || '|' || DESCRICAO_MODALIDADE || '|' || TO_CHAR(VALOR) || '|' || "
                         "CODIGO_BANCO_MODALIDADE || '|' || CODIGO_BANCO_FORNECEDOR || '|' || CODIGO_AGENCIA_FORNECEDOR "
                         "|| '|' || CONTA_CORRENTE_FORNECEDOR || '|' || TIPO_CONTA || '|' || RAZAO_SOCIAL_FAVORECIDO "
                         "FROM KARVO_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                         {{"T", chave}})
                      .toString(),
                  QString::fromUtf8("01|Crédito Conta Corrente|750|1|237|1520|88120|2|Auto Posto Rodovia Ltda"));
    };
    sobFalhas({"KARVO_FIN.TITULO_PAGAR_MODALIDADE"}, [&] {
        // Declared inside the action so that each run starts with false. The form's handler sets
        // it, and it is read after the editor has closed.
        bool consultaFalhou = false;
        noEditor("MP-1", [&](Editor& e, payables::modalidade::PaginaModalidade& p) {
            EXPECT_EQ(p.DBText_ValorCarteira->text(), "750,00");
            // The label holds formatted text, so the field behind it is compared as a number too.
            EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("VALOR_CARTEIRA")->AsFloat(), 750);
            ASSERT_TRUE(p.SpeedButton1->isEnabled());
            // The handler must be registered before SpeedButton1 is clicked further down: the form
            // opens during that click, and the handler is what fills it in and ends it.
            expect().expectModal<Forma>([&](Forma& f) {
                TQuery* m = f.MainTable;
                // A new row starts with defaults, modality 01 and the whole wallet as its amount,
                // but without a paying bank. That is why no bank page is visible yet.
                EXPECT_EQ(m->State(), dsInsert);
                EXPECT_EQ(m->FieldByName("MODALIDADE_PAGAMENTO")->AsString(), "01");
                EXPECT_DOUBLE_EQ(m->FieldByName("VALOR")->AsFloat(), 750);
                EXPECT_EQ(f.PaginaVisivel(), nullptr) << "no paying bank yet";
                // setValue writes to the dataset without any focus moving, so the exit handler is
                // called by hand. It is the step that looks the bank up and chooses the page.
                m->FieldByName("CODIGO_BANCO_MODALIDADE")->setValue(1);
                f.DBEdit2Exit(f.DBEdit2);
                // The supplier's account is looked up on showing; a failed look-up leaves it out, and
                // the user sees that before saving: such a run is stopped here.
                QStringList conta;
                // The check digits are included here, so a complete look-up reads
                // 237|1520|7|88120|3. A plain if is used in place of an expectation because an
                // incomplete account is a legitimate result in a run with a forced failure.
                for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                      "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
                    conta << m->FieldByName(c)->AsString();
                // Either an incomplete account or a missing bank page counts as a failed look-up.
                if (conta.join('|') != "237|1520|7|88120|3" || !f.PaginaVisivel()) {
                    consultaFalhou = true;
                    // Cancel drops the pending insert before Close. With changes still pending,
                    // closing raises the question whether to save, and no answer to it is queued
                    // here.
                    m->Cancel();
                    f.Close();
                    return;
                }
                EXPECT_EQ(f.PaginaVisivel()->objectName(), "TabBrasil");
                EXPECT_EQ(m->FieldByName("BANCO_MODALIDADE")->AsString(), "Banco do Brasil S.A.");
                f.B_Grava->Click();
            });
            p.SpeedButton1->Click();
        });
        // Thrown once noEditor has returned, so the form and the editor are already closed.
        // Without the exception, this run would look like a normal one that simply stored nothing.
        if (consultaFalhou) throw std::runtime_error("a look-up of the showing failed");
    }, confere);
}

// The editor's callback is empty on purpose: opening and leaving the editor is enough to bring the
// stored wallet to 2,400.00.
TEST_F(Modalidade, TheWalletIsStoredWithTheTitleWhole) {
    // Starting from 0 makes the two outcomes distinct: a run that is not whole must still show 0,
    // and a whole one 2,400.00.
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET VALOR_CARTEIRA = 0 WHERE NUMERO_TITULO = 'PE-9003'");
    sobFalhas(
        {"KARVO_FIN.TITULO_PAGAR"}, [&] { noEditor("PE-9003", [](Editor&, payables::modalidade::PaginaModalidade&) {}); },
        [&](const karvo_test::FaultRun& r) {
            EXPECT_EQ(scalar("SELECT VALOR_CARTEIRA FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'PE-9003'").toDouble(),
                      r.whole ? 2400 : 0);
        });
}

// The title starts with four rows. A whole run leaves three and any other run leaves all four.
TEST_F(Modalidade, ARejectedRowIsDeletedWhole) {
    sobFalhas(
        {"KARVO_FIN.TITULO_PAGAR_MODALIDADE"},
        [&] {
            noEditor("PE-9001", [&](Editor&, payables::modalidade::PaginaModalidade& p) {
                // Rows are picked by their amount, which works because the four amounts of this
                // title differ. A failed ASSERT leaves only this lambda, not the whole test.
                ASSERT_TRUE(naLinha(p, 150));
                // The answer is queued first because the question is raised during the click.
                expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
                p.SpeedButton3->Click();
            });
        },
        [&](const karvo_test::FaultRun& r) { EXPECT_EQ(linhas("PE-9001"), r.whole ? 3 : 4); });
}

// The steps build on each other: the new row uses up the wallet, the held rows are then tried, and
// the rejected row is deleted last, since its amount is needed to find it.
TEST_F(Modalidade, AmountsUpToTheWalletAndRowsTheBankOrAPaymentHold) {
    // PE-9001, 2,000.00: rows sent 300, accepted 200, rejected 150, finalised 100.
    noEditor("PE-9001", [&](Editor&, payables::modalidade::PaginaModalidade& p) {
        // 2,000.00 less 300, 200 and 100 gives 1,400.00. If the rejected 150 counted as well, the
        // wallet would be 1,250.00.
        EXPECT_EQ(p.DBText_ValorCarteira->text(), "1.400,00") << "the rejected row's amount is available again";
        expect().expectModal<Forma>([&](Forma& f) {
            TQuery* m = f.MainTable;
            EXPECT_DOUBLE_EQ(m->FieldByName("VALOR")->AsFloat(), 1400);
            m->FieldByName("CODIGO_BANCO_MODALIDADE")->setValue(1);
            f.DBEdit2Exit(f.DBEdit2);
            // One cent over the wallet is refused, then exactly the wallet is accepted in the same
            // form, so the limit is tried from both sides.
            m->FieldByName("VALOR")->setValue(1400.01);
            expect().expect(ui::Prompt::Warning, kAcima);
            // The refusal warns and then aborts by exception, so it reaches the test as EAbort.
            // The dataset must remain in insert state with the typed amount for the correction
            // below to work.
            EXPECT_THROW(f.B_Grava->Click(), EAbort);
            EXPECT_TRUE(f.isVisible()) << "the refused row stays in the form";
            EXPECT_EQ(m->State(), dsInsert);
            EXPECT_DOUBLE_EQ(m->FieldByName("VALOR")->AsFloat(), 1400.01);
            m->FieldByName("VALOR")->setValue(1400.0);
            f.B_Grava->Click();
        });
        p.SpeedButton1->Click();
        EXPECT_FALSE(p.SpeedButton1->isEnabled()) << "nothing is left to cover";
        EXPECT_EQ(p.DBText_ValorCarteira->text(), "0,00");

        // The rows the bank holds can be neither changed nor deleted.
        ASSERT_TRUE(naLinha(p, 300));
        // A change is refused with one warning and no exception, and no form is expected.
        expect().expect(ui::Prompt::Warning, kComprometida);
        p.SpeedButton2->Click();
        ASSERT_TRUE(naLinha(p, 200));
        expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
        // Deletion asks first and warns second, so answering yes does not get past the hold.
        // Unlike the refused change, it ends in EAbort.
        expect().expect(ui::Prompt::Warning, kComprometida);
        EXPECT_THROW(p.SpeedButton3->Click(), EAbort);
        // The rejected one can.
        ASSERT_TRUE(naLinha(p, 150));
        expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
        p.SpeedButton3->Click();
    });
    expect().verify();
    // Four rows, plus the new 1,400.00 one, less the deleted 150.00 one, make four again. The
    // count alone cannot tell which row went, hence the query that follows.
    EXPECT_EQ(linhas("PE-9001"), 4);
    // This query is not limited to one title, so it relies on no other title having a row of
    // 150.00.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR_MODALIDADE WHERE VALOR = 150"), 0);

    // PE-9002, 2,000.00, its 400.00 row paid: 1,600.00 left; the paid row stays.
    noEditor("PE-9002", [&](Editor&, payables::modalidade::PaginaModalidade& p) {
        EXPECT_EQ(p.DBText_ValorCarteira->text(), "1.600,00");
        ASSERT_TRUE(naLinha(p, 400));
        expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
        expect().expect(ui::Prompt::Warning, kComprometida);
        EXPECT_THROW(p.SpeedButton3->Click(), EAbort);
        // The same limit is tried with another paying bank, 237 in place of 1, after a refused
        // deletion on the same page.
        expect().expectModal<Forma>([&](Forma& f) {
            TQuery* m = f.MainTable;
            EXPECT_DOUBLE_EQ(m->FieldByName("VALOR")->AsFloat(), 1600);
            m->FieldByName("CODIGO_BANCO_MODALIDADE")->setValue(237);
            f.DBEdit2Exit(f.DBEdit2);
            m->FieldByName("VALOR")->setValue(1600.01);
            expect().expect(ui::Prompt::Warning, kAcima);
            EXPECT_THROW(f.B_Grava->Click(), EAbort);
            // The refused insert is still pending, so closing asks whether to save it. The answer
            // no discards it, which is why the title ends with its single paid row.
            expect().expect(ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrNo);
            f.Close();
        });
        p.SpeedButton1->Click();
    });
    expect().verify();
    EXPECT_EQ(linhas("PE-9002"), 1);
}

// The bank accepts the rejected row in another session while the page is
// open: the row can no longer be deleted.
TEST_F(Modalidade, ARowTheBankAcceptedInAnotherSessionStays) {
    // A second session makes the change arrive from outside the one the editor works in.
    auto outra = session->openSibling();
    noEditor("PE-9001", [&](Editor&, payables::modalidade::PaginaModalidade& p) {
        ASSERT_TRUE(naLinha(p, 150));
        // Runs after the page has loaded the row as rejected. The deletion must therefore go by
        // the state in the database at that moment, not by what the page read earlier.
        outra->execute(
            "UPDATE KARVO_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'O' WHERE ID_TITULO_PAGAR_MODALIDADE IN "
            "(SELECT ID_TITULO_PAGAR_MODALIDADE FROM KARVO_FIN.TITULO_PAGAR_MODALIDADE WHERE VALOR = 150)");
        expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
        expect().expect(ui::Prompt::Warning, kComprometida);
        EXPECT_THROW(p.SpeedButton3->Click(), EAbort);
    });
    expect().verify();
    EXPECT_EQ(linhas("PE-9001"), 4);
}

TEST_F(Modalidade, PayingBankPagesAndChecks) {
    // The document check depends on this setting, and the wrong CNPJ near the end is refused only
    // with it on.
    exec("UPDATE KARVO.CONFIG_KARVO SET VALIDAR_CNPJ_CPF = 1");
    noEditor("PE-9001", [&](Editor&, payables::modalidade::PaginaModalidade& p) {
        ASSERT_TRUE(naLinha(p, 150));
        // SpeedButton2 opens an existing row, so its bank is known and a page is visible from the
        // start, before any exit handler is called.
        expect().expectModal<Forma>([&](Forma& f) {
            TQuery* m = f.MainTable;
            EXPECT_EQ(f.leiaute_pagfor, "CNAB 240");
            EXPECT_EQ(f.PaginaVisivel()->objectName(), "TabBradescoCNAB240");
            // Bradesco in another layout shows the Pag-For page.
            exec("UPDATE KARVO_FIN.BANCO SET LEIAUTE_PAGFOR = 'PAGFOR' WHERE CODIGO_BANCO = 237");
            // The layout was changed while the form was open. The page switches only if leaving
            // the field reads the bank again instead of reusing the earlier layout.
            f.DBEdit2Exit(f.DBEdit2);
            EXPECT_EQ(f.PaginaVisivel()->objectName(), "TabBradesco");
            // An unknown bank, and one not enabled for electronic payment.
            for (int banco : {999, 275}) {
                // Code 999 is tried first against the unchanged table; code 275 needs its flag
                // cleared before its turn. Both end in the same message.
                if (banco == 275) exec("UPDATE KARVO_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = NULL WHERE CODIGO_BANCO = 275");
                m->FieldByName("CODIGO_BANCO_MODALIDADE")->setValue(banco);
                expect().expect(ui::Prompt::Error, QString::fromUtf8("Banco não Localizado! Por favor, verifique!"));
                EXPECT_ANY_THROW(f.DBEdit2Exit(f.DBEdit2));
                // The page of the previous bank must go away, or fields of one bank could be
                // filled in for another.
                EXPECT_EQ(f.PaginaVisivel(), nullptr) << banco;
                EXPECT_EQ(m->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(), banco) << "the typed code stays";
            }
            // HSBC credit to an account of another bank.
            m->FieldByName("CODIGO_BANCO_MODALIDADE")->setValue(399);
            f.DBEdit2Exit(f.DBEdit2);
            EXPECT_EQ(f.PaginaVisivel()->objectName(), "TabHSBC");
            // The paying bank is now 399 while the supplier's account is still at 237, the
            // mismatch that the save refuses.
            EXPECT_EQ(m->FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 237);
            expect().expect(ui::Prompt::Warning, "contas do mesmo banco");
            EXPECT_THROW(f.B_Grava->Click(), EAbort);
            // Banco do Brasil with a favoured CNPJ whose digit is wrong.
            m->FieldByName("CODIGO_BANCO_MODALIDADE")->setValue(1);
            f.DBEdit2Exit(f.DBEdit2);
            // The weighted sum of 33.444.555/0001 is 190, whose remainder by 11 is 3, so the first
            // check digit would be 8 and not 1.
            m->FieldByName("CNPJ_CPF_FAVORECIDO")->setValue("33.444.555/0001-11");
            expect().expect(ui::Prompt::Error, QString::fromUtf8("CNPJ do Favorecido inválido !"));
            EXPECT_THROW(f.B_Grava->Click(), EAbort);
            m->FieldByName("CNPJ_CPF_FAVORECIDO")->setValue("11.222.333/0001-81");
            f.B_Grava->Click();
        });
        p.SpeedButton2->Click();
    });
    expect().verify();
    // Several banks were tried in the form, but only the last accepted state, bank 1 with the
    // corrected CNPJ, may be in the table.
    EXPECT_EQ(scalar("SELECT CODIGO_BANCO_MODALIDADE || '|' || CNPJ_CPF_FAVORECIDO FROM KARVO_FIN.TITULO_PAGAR_MODALIDADE "
                     "WHERE VALOR = 150")
                  .toString(),
              "1|11.222.333/0001-81");
}

TEST_F(Modalidade, ConsultationComputesTheWalletAndWritesNothing) {
    // A stored 0 differs from the computed wallet, so both showing the stored value and writing
    // the computed one would be noticed.
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET VALOR_CARTEIRA = 0 WHERE NUMERO_TITULO = 'CP-1002'");
    lista->B_Pesquisa->Click();
    // The harness serves only for its snapshots here; no failure is forced. They are taken before
    // and after the editor and cover both tables.
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_PAGAR", "KARVO_FIN.TITULO_PAGAR_MODALIDADE"});
    const QString antes = h.snapshot();
    noEditor("CP-1002", [&](Editor& e, payables::modalidade::PaginaModalidade& p) {
        // In browse state there is no open edit that leaving the editor could post.
        EXPECT_EQ(e.MainTable->State(), dsBrowse);
        EXPECT_EQ(p.DBText_ValorCarteira->text(),
                  fw::moneyText(payables::modalidade::ValorCarteira(*session, titulo("CP-1002"))));
        // The comparison above takes its expected text from the program's own function, so it
        // would also hold if both sides were zero. This line rules that out.
        EXPECT_NE(p.DBText_ValorCarteira->text(), "0,00");
        EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("VALOR_CARTEIRA")->AsFloat(), 0) << "shown, not stored";
    });
    expect().verify();
    EXPECT_EQ(h.snapshot(), antes);
}

// A locked title is shown first and an unlocked one second, so a lock left over from the earlier
// showing would be caught.
TEST_F(Modalidade, EachShowingLocksFromItsOwnTitle) {
    // A reader configured on a port that does not exist: the form says so and goes on.
    exec("INSERT INTO KARVO_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, "
         "BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR) "
         "VALUES (1, :E, '/dev/karvo-sem-leitor', 9600, 8, 1, 'Nenhum', 'Nenhum')",
         {{"E", NomeEstacao().toUpper()}});
    const QString leitor = QString::fromUtf8("Problemas ao abrir conexão com o leitor de CodBar!");
    auto agencia = [](Forma& f) { return f.findChild<TDBEdit*>("dbAgFornBradesco"); };
    noEditor("PE-9003", [&](Editor&, payables::modalidade::PaginaModalidade& p) {
        expect().expectModal<Forma>([&](Forma& f) {
            EXPECT_TRUE(agencia(f)->ReadOnly()) << "the favoured party's account is locked";
            EXPECT_FALSE(f.findChild<QWidget*>("psqBancoBradesco")->isEnabled());
            EXPECT_FALSE(f.B_AtualizaCadForn->isEnabled()) << "paid to another party";
            EXPECT_TRUE(f.B_Leitor->isEnabled());
            // The new row is pending although nothing was typed, so closing asks; no leaves it
            // unsaved.
            expect().expect(ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrNo);
            f.Close();
        });
        expect().expect(ui::Prompt::Error, leitor);
        p.SpeedButton1->Click();
    });
    expect().verify();
    // With the reader's settings gone, the second form has no port to try, so no error prompt is
    // expected and the port must be closed.
    exec("DELETE FROM KARVO_PCP.PARAMETRO_BALANCA");
    noEditor("PE-9001", [&](Editor&, payables::modalidade::PaginaModalidade& p) {
        ASSERT_TRUE(naLinha(p, 150));
        expect().expectModal<Forma>([&](Forma& f) {
            EXPECT_FALSE(agencia(f)->ReadOnly()) << "the next title's account is its own";
            EXPECT_TRUE(f.findChild<QWidget*>("psqBancoBradesco")->isEnabled());
            EXPECT_FALSE(f.ComPortLeitor->Conectada());
            // No question is expected this time: an existing row was opened and nothing in it was
            // changed.
            f.Close();
        });
        p.SpeedButton2->Click();
    });
    expect().verify();
}

}  // namespace
}  // namespace titulos_test
