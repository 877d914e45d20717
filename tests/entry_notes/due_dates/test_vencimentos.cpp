// The due dates of an entry note on the demo plant: the advances of the
// supplier's group offered and tied, the new title for what they leave, the
// change and deletion through the payable-title screens, and the untying of
// an advance.
#include "tests/entry_notes/vencimentos_fixture.h"
#include "tests/support/fault_harness.h"

#include "entry_notes/due_dates/nota_entrada_detalhe_titulo_adiantamento.h"
#include "entry_notes/due_dates/vencimentos_editor.h"
#include "entry_notes/due_dates/vencimentos_nota.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"

#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <hostdb/clock.h>

namespace notas_test {
namespace {

// Adds two readings to the base fixture. The tests name titles by their number and look the key up
// here, so they do not depend on key values.
class Vencimentos : public VencimentosTest {
protected:
    QVariant titulo(const char* numero) {
        return scalar("SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :N",
                      {{"N", QString::fromLatin1(numero)}});
    }
    // The advance offer of a supplier's CNPJ to company 1: number = open value.
    QString oferta(const char* cgc) {
        // The outer SELECT adds no order of its own, so the expected texts, such as AD-7002 before
        // AD-7001, also hold the offer's SQL to its order.
        return linhas("SELECT NUMERO_TITULO || '=' || VALOR_ABERTO FROM (" +
                          entry_notes::vencimentos::SqlTitulosAdiantamento() + ")",
                      {{"CGC", QString::fromLatin1(cgc)}, {"CODIGO_EMPRESA", 1}});
    }
};

TEST_F(Vencimentos, TheOfferHoldsTheOpenAdvancesOfTheSuppliersGroup) {
    // The branch and the head office see the same group; the advance used in
    // full and those of other groups are not offered.
    EXPECT_EQ(oferta("55.666.779/0002-51"), "AD-7002=60 AD-7001=30");
    EXPECT_EQ(oferta("55.666.779/0001-70"), "AD-7002=60 AD-7001=30");
    EXPECT_EQ(oferta("33.444.556/0001-26"), "CT-3001=3100");
    // A reimbursement received and a compensation lower the open value; a title
    // pointing to a note without due-date rows leaves the offer.
    exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, VALOR_RECEBIDO) VALUES (9901, 10, 10)");
    // Ties the receivable above, received in full, to the advance AD-7002: its open value goes
    // from 60 to 50.
    exec("INSERT INTO KARVO_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER) "
         "SELECT ID_ADIANTAMENTO_FORNECEDOR, 9901 FROM KARVO_FIN.ADIANTAMENTO_FORNECEDOR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
         {{"T", titulo("AD-7002")}});
    // The compensation is kept on the title itself and takes AD-7001 from 30 to 25.
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET VALOR_COMPENSADO = 5 WHERE NUMERO_TITULO = 'AD-7001'");
    EXPECT_EQ(oferta("55.666.779/0002-51"), "AD-7002=50 AD-7001=25");
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :N WHERE NUMERO_TITULO = 'AD-7001'",
         {{"N", nota(5001)}});
    EXPECT_EQ(oferta("55.666.779/0002-51"), "AD-7002=50");
}

// The demo note of 100,00: the advance of 30,00 is tied, then the new title
// takes the 70,00 left, of origin 'M', issued on the entry date.
TEST_F(Vencimentos, ATiedAdvanceIsDeductedFromTheNewTitle) {
    const QVariant chave = nota(5010);
    const QVariant adiantamento = titulo("AD-7001");
    edita(5010, [&](TF_NotaEntradaDetalhe& d) {
        EXPECT_EQ(vencimentos(d), "");
        EXPECT_FALSE(d.SpeedButton24->isEnabled()) << "no due date, nothing to print";
        EXPECT_TRUE(d.Vencimentos->SpeedButton10->isEnabled());
        // Both dialogs are scripted before anything opens. The one click on SpeedButton10 further
        // down runs them in this order: first the offer, then, for what is still lacking, the
        // title editor.
        expect().expectModal<TF_NotaEntradaDetalheTituloAdiantamento>([&](TF_NotaEntradaDetalheTituloAdiantamento& o) {
            TQuery* q = o.Q_Titulo_Adiantamento;
            EXPECT_EQ(q->RecordCount(), 2);
            ASSERT_TRUE(q->Locate("NUMERO_TITULO", "AD-7001", {}));
            // This marks the grid's current row, so the Locate above must come first; otherwise
            // another advance would be tied.
            o.DBGrid1->SelectedRows.setCurrentRowSelected(true);
            o.SpeedButton1->Click();
            EXPECT_FALSE(q->Locate("NUMERO_TITULO", "AD-7001", {})) << "consumed in full, it leaves the offer";
            // Read while the offer is still open: the editor's list is refreshed by the tying and
            // not by the closing of the dialog.
            EXPECT_EQ(vencimentos(d), "AD-7001=30") << "the editor lists it at once";
            o.Close();
        });
        expect().expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& e) {
            TDataSet* t = e.MainTable;
            EXPECT_EQ(t->State(), dsInsert);
            // The note's 100 less the 30 tied a moment ago. The value is worked out after the
            // offer closes, and the number is the note's own with the sequence 01.
            EXPECT_DOUBLE_EQ(t->FieldByName("VALOR")->AsFloat(), 70);
            EXPECT_EQ(t->FieldByName("ORIGEM")->AsString(), "M");
            EXPECT_EQ(t->FieldByName("NUMERO_TITULO")->AsString(), "5010/01");
            EXPECT_EQ(t->FieldByName("NUMERO_TITULO_BANCO")->AsString(), ".");
            EXPECT_EQ(t->FieldByName("DATA_EMISSAO")->AsDateTime(), d.MainTable->FieldByName("DATA_ENTRADA")->AsDateTime());
            // Counted from the database layer's clock and not written as a fixed day, so the test
            // does not age.
            const QDateTime vence(hostdb::clock::today().addDays(30), QTime());
            t->FieldByName("DATA_VENCIMENTO")->setValue(vence);
            t->FieldByName("DATA_VENCIMENTO_ORIGINAL")->setValue(vence);
            e.B_Grava->Click();
        });
        d.Vencimentos->SpeedButton10->Click();
        EXPECT_EQ(vencimentos(d), "AD-7001=30 5010/01=70");
        EXPECT_TRUE(d.SpeedButton24->isEnabled());
        EXPECT_TRUE(d.SpeedButton25->isEnabled());
        // A disabled control and a read-only one are both accepted here.
        EXPECT_FALSE(d.DBDateEdit2->isEnabled() && !d.DBDateEdit2->ReadOnly()) << "the entry date is fixed now";
    });
    // The due-date row takes the note's supplier, 93104, although the advance belongs to 93103 of
    // the same group.
    EXPECT_EQ(linhas("SELECT CODIGO_FORNECEDOR, VALOR_PAGO FROM KARVO_MAT.VENCIMENTOS_NOTA "
                     "WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND SEQUENCIAL_TITULO_PAGAR = :T",
                     {{"N", chave}, {"T", adiantamento}}),
              "93104:30");
    // Tying fills in the note on the advance and leaves its supplier, its origin 'A' and its issue
    // date alone. The DECODE compares with yesterday, the demo note's entry date, and gives a
    // word, so the expected text is the same on any day.
    EXPECT_EQ(linhas("SELECT NUMERO_TITULO, VALOR, ORIGEM, CODIGO_FORNECEDOR, CODIGO_EMPRESA, "
                     "DECODE(DATA_EMISSAO, TRUNC(SYSDATE) - 1, 'entrada', 'outra') FROM KARVO_FIN.TITULO_PAGAR "
                     "WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY NUMERO_TITULO",
                     {{"N", chave}}),
              "5010/01:70:M:93104:1:entrada AD-7001:30:A:93103:1:outra");
}

TEST_F(Vencimentos, ANoteAlreadyCoveredGetsNoTitleAndTheChecksStopFirst) {
    // Covered by a due-date row: neither the offer nor the title editor opens.
    const QVariant chave = nota(5010);
    // The row pays the whole 100 of the note, so nothing is left for an advance or a new title.
    // The count of titles before and after shows that none was made.
    exec("INSERT INTO KARVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, "
         "VALOR_PAGO) VALUES (:N, 93104, :T, 100)",
         {{"N", chave}, {"T", titulo("AD-7001")}});
    const int antes = conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR");
    edita(5010, [&](TF_NotaEntradaDetalhe& d) { d.Vencimentos->SpeedButton10->Click(); });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR"), antes);

    // The cases run on the same note one after the other. The second puts a value back, so that
    // the missing date is what stops it.
    const struct {
        const char* sql;
        const char* mensagem;
    } casos[] = {{"UPDATE KARVO_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 0 WHERE NOTA_ENTRADA = 5012",
                  "É necessário informar o Valor da Nota!"},
                 {"UPDATE KARVO_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 130, DATA_ENTRADA = NULL WHERE NOTA_ENTRADA = 5012",
                  "A Data Entrada a Nota não pode ser Nulo!"}};
    for (const auto& c : casos) {
        exec(QString::fromUtf8(c.sql));
        edita(5012, [&](TF_NotaEntradaDetalhe& d) {
            expect().expect(ui::Prompt::Warning, QString::fromUtf8(c.mensagem));
            // The handler is called directly, so the EAbort that ends it reaches this check.
            EXPECT_THROW(d.Vencimentos->SpeedButton10Click(nullptr), EAbort);
        });
    }
}

TEST_F(Vencimentos, AdvanceOfferWithNothingSelectedOnlyShowsItsMessage) {
    edita(5010, [&](TF_NotaEntradaDetalhe& d) {
        expect().expectModal<TF_NotaEntradaDetalheTituloAdiantamento>([&](TF_NotaEntradaDetalheTituloAdiantamento& o) {
            // No row is marked: the handler shows its error and aborts, but the offer stays open
            // and has to be closed by hand.
            EXPECT_THROW(o.SpeedButton1Click(o.SpeedButton1), EAbort);
            o.Close();
        });
        expect().expect(ui::Prompt::Error, QString::fromUtf8("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"));
        // Leaving the offer creates the title for the whole note; it is not saved here.
        expect().expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& e) {
            // Nothing was tied, so the new title is proposed for the full value of the note.
            EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("VALOR")->AsFloat(), 100);
            // Drops the inserted row before the form closes; the checks afterwards expect no due
            // date in the list or in the table.
            e.MainTable->Cancel();
            e.Close();
        });
        d.Vencimentos->SpeedButton10->Click();
        EXPECT_EQ(vencimentos(d), "");
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                    {{"N", nota(5010)}}),
              0);
}

TEST_F(Vencimentos, TyingAndUntyingAreWholeOrNothing) {
    hostdb::Session& s = *session;
    const QVariant chave = nota(5010), a1 = titulo("AD-7001"), a2 = titulo("AD-7002");
    {
        // The two tables named here are the ones that tying and untying write: the note on the
        // title and the row with the value paid.
        karvo_test::FaultHarness h(s, {"KARVO_FIN.TITULO_PAGAR", "KARVO_MAT.VENCIMENTOS_NOTA"});
        h.check = [&](const karvo_test::FaultRun& r) {
            // The amounts can be expected only from a run that went through to the end.
            if (r.failed) return;
            // 30 of the first, what the note still lacks (70) of the second's 60.
            EXPECT_EQ(linhas("SELECT VALOR_PAGO FROM KARVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                             "ORDER BY VALOR_PAGO",
                             {{"N", chave}}),
                      "30 60");
        };
        // Each advance gives the smaller of its own value and what the note still lacks. After the
        // 30 the note lacks 70, so the second gives all its 60 and 10 stays open.
        h.run([&] { entry_notes::vencimentos::VinculaAdiantamentos(s, chave, 93104, {{a1, 30}, {a2, 60}}); });
        // Guards the test itself: with no fault raised at all, the run above would prove nothing.
        EXPECT_GT(h.failures(), 0);
    }
    // A note of 40 takes 30 and then the 10 it lacks; a title beyond it is tied without a row.
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 40 WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", chave}});
    entry_notes::vencimentos::VinculaAdiantamentos(s, chave, 93104, {{a1, 30}, {a2, 60}, {titulo("AD-7003"), 50}});
    EXPECT_EQ(linhas("SELECT T.NUMERO_TITULO || '=' || V.VALOR_PAGO FROM KARVO_MAT.VENCIMENTOS_NOTA V, "
                     "KARVO_FIN.TITULO_PAGAR T WHERE V.SEQUENCIAL_NOTA_ENTRADA = :N "
                     "AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR ORDER BY 1",
                     {{"N", chave}}),
              "AD-7001=30 AD-7002=10");
    // Three titles point to the note although only two rows exist: the third was tied with nothing
    // left to pay.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", chave}}), 3);

    karvo_test::FaultHarness h(s, {"KARVO_FIN.TITULO_PAGAR", "KARVO_MAT.VENCIMENTOS_NOTA"});
    // Depends on the call before it, which tied this advance with 10.
    h.run([&] { entry_notes::vencimentos::DesvinculaTitulo(s, chave, 93104, a2); });
    EXPECT_GT(h.failures(), 0);
}

TEST_F(Vencimentos, AnUntiedAdvanceStaysInPayablesAndAnOwnTitleIsDeletedAfterTheQuestion) {
    const QVariant chave = nota(5012), a2 = titulo("AD-7002");
    edita(5012, [&](TF_NotaEntradaDetalhe& d) {
        EXPECT_EQ(vencimentos(d), "AD-7003=50 AD-7002=20 5012/01=60");
        // The delete button acts on the list's current row, so each attempt first moves to its
        // title.
        vaiPara(d, "AD-7002");
        d.Vencimentos->SpeedButton12->Click();  // no question
        EXPECT_EQ(vencimentos(d), "AD-7003=50 5012/01=60");
        vaiPara(d, "5012/01");
        // Answered with No first: the title must stay in the list. The same steps with Yes then
        // remove it.
        expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrNo);
        d.Vencimentos->SpeedButton12->Click();
        EXPECT_EQ(vencimentos(d), "AD-7003=50 5012/01=60");
        vaiPara(d, "5012/01");
        expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
        d.Vencimentos->SpeedButton12->Click();
        EXPECT_EQ(vencimentos(d), "AD-7003=50");
    });
    // The advance is still there with its full value of 80, of which 20 were used here, and its
    // note is empty again, shown as '-'.
    EXPECT_EQ(linhas("SELECT NUMERO_TITULO, VALOR, NVL(TO_CHAR(SEQUENCIAL_NOTA_ENTRADA), '-') FROM KARVO_FIN.TITULO_PAGAR "
                     "WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                     {{"T", a2}}),
              "AD-7002:80:-");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", a2}}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = '5012/01'"), 0);
    // The one title left is AD-7003, the advance that was not touched.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", chave}}), 1);
}

TEST_F(Vencimentos, ATitleTheUserMayNotSeeIsNeitherOpenedNorDeleted) {
    // The user has no right to the title's species: the title list does not return it.
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_ESPECIE_TITULO = 12 WHERE NUMERO_TITULO = '5012/01'");
    edita(5012, [&](TF_NotaEntradaDetalhe& d) {
        // The row can still be found in the note's list: the missing right does not hide the due
        // date, it stops the opening and the deletion of its title.
        vaiPara(d, "5012/01");
        expect().expect(ui::Prompt::Information, QString::fromUtf8("Usuário não possui direitos para alterar este vencimento !"));
        d.Vencimentos->SpeedButton11->Click();
        vaiPara(d, "5012/01");
        expect().expect(ui::Prompt::Information, QString::fromUtf8("Usuário não possui direitos para excluir este vencimento !"));
        d.Vencimentos->SpeedButton12->Click();
    });
    // The message alone is not enough; the title must still exist after the refused deletion.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = '5012/01'"), 1);
}

TEST_F(Vencimentos, AChangeOpensTheTitleMarkedAsOfAClosedNote) {
    edita(5012, [&](TF_NotaEntradaDetalhe& d) {
        vaiPara(d, "5012/01");
        expect().expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& e) {
            EXPECT_EQ(e.MainTable->FieldByName("NUMERO_TITULO")->AsString(), "5012/01");
            // The flag is set by the caller from the note's situation, and the title can still be
            // saved with it: the value goes from 60 to 65 below.
            EXPECT_TRUE(e.v_nota_entrada_fechado) << "the demo note's situation is 'F'";
            e.MainTable->FieldByName("VALOR")->setValue(65);
            e.B_Grava->Click();
        });
        // A double click on the list opens the current row's title. The list is checked right
        // after, so it must be read again once the title is saved.
        d.DBGrid2->OnDblClick(d.DBGrid2);
        EXPECT_EQ(vencimentos(d), "AD-7003=50 AD-7002=20 5012/01=65");
    });
}

TEST_F(Vencimentos, ANewTitleNumberIsUniqueAmongTheNotesTitles) {
    hostdb::Session& s = *session;
    const QVariant chave = nota(5012);
    // The demo note already has 5012/01, so the next is 02. With the complement 3 the prefix
    // becomes "5012-3", which no title has, and the count starts at 01 again.
    EXPECT_EQ(entry_notes::vencimentos::NumeroNovoTitulo(s, chave, 1, {}), "5012/02");
    EXPECT_EQ(entry_notes::vencimentos::NumeroNovoTitulo(s, chave, 1, 3), "5012-3/01");
    // Here the slash is missing too: the note's number and the sequence 01 are simply joined.
    EXPECT_EQ(entry_notes::vencimentos::NumeroNovoTitulo(s, chave, 99, 0), "501201") << "no complement text";
}

}  // namespace
}  // namespace notas_test
