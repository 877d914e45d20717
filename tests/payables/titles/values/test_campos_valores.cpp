// The editor's amount fields as the user leaves them: fines and interest from
// their percentages (to the cent), fixed against daily interest, discounts,
// the net value, the currency's day quote and the exchange-closing panel.
#include "tests/payables/lista_editor_fixture.h"

#include "payables/titles/values/campos_valores.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

namespace titulos_test {
namespace {

// Setting a field from code does not stand for the user leaving it, so each test writes the value
// and then calls the matching Exit method itself. Results are read back from the same row, where
// the handlers put the recalculated amounts.
class CamposValores : public ListaEditorTest {
protected:
    void SetUp() override {
        ListaEditorTest::SetUp();
        exec("UPDATE KARVO.CONFIG_KARVO SET APROVACAO_PAGAMENTO = 0");
    }
    // The editor on a title, its row in edit state.
    void valores(const char* numero, const std::function<void(TF_Titulo_Pagar_Detalhe&, TValoresTitulo&, TDataSet&)>& body) {
        edita(numero, [&](TF_Titulo_Pagar_Detalhe& e) {
            // The handlers write their results into the row, which takes values only in edit or
            // insert state.
            e.MainTable->Edit();
            body(e, *e.Valores, *e.MainTable);
        });
    }
};

TEST_F(CamposValores, PercentagesFixedAndDailyInterest) {
    valores("CP-1002", [&](TF_Titulo_Pagar_Detalhe&, TValoresTitulo& v, TDataSet& t) {
        // 2,300.50 overdue: 2 % fine and 0.033 % a day.
        t.FieldByName("JUROS_MULTA")->setValue(2);
        // 2 % of 2,300.50 is 46.01, which goes into MULTA as an amount.
        v.JurosMultaExit();
        EXPECT_DOUBLE_EQ(t.FieldByName("MULTA")->AsFloat(), 46.01);
        // A fixed interest is put in first so that its clearing can be seen; otherwise the zero
        // expected below could be just the starting value.
        t.FieldByName("VALOR_JUROS")->setValue(12);
        t.FieldByName("JUROS_MORA")->setValue(0.033);
        v.JurosMoraExit();
        EXPECT_DOUBLE_EQ(t.FieldByName("MORA_DIARIA")->AsFloat(), 0.76) << "0.759 to the cent";
        EXPECT_DOUBLE_EQ(t.FieldByName("VALOR_JUROS")->AsFloat(), 0) << "daily interest clears the fixed one";
        // Five days late: 2,300.50 + 46.01 + 5 × 0.76.
        EXPECT_DOUBLE_EQ(t.FieldByName("VALOR_LIQUIDO")->AsFloat(), 2350.31);
        // The opposite direction: a fixed interest clears both the daily amount and its
        // percentage. The fine remains, so the net value is 2,300.50 + 46.01 + 10 = 2,356.51.
        t.FieldByName("VALOR_JUROS")->setValue(10);
        v.ValorJurosExit();
        EXPECT_DOUBLE_EQ(t.FieldByName("MORA_DIARIA")->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(t.FieldByName("JUROS_MORA")->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(t.FieldByName("VALOR_LIQUIDO")->AsFloat(), 2356.51);
    });
}

TEST_F(CamposValores, DiscountsAndTheirDates) {
    valores("CP-1001", [&](TF_Titulo_Pagar_Detalhe& e, TValoresTitulo& v, TDataSet& t) {
        const QDate hoje = hostdb::clock::today();
        // The title is worth 1,500, so 10 % off gives 1,350 once the type and a date still in
        // force are set. Leaving the discount field is what enables the date edit.
        t.FieldByName("DESCONTO")->setValue(10);
        v.DescontoExit();
        EXPECT_TRUE(e.DBDateEdit4->isEnabled());
        t.FieldByName("DESC_TIPO_DESCONTO")->setValue("%");
        v.TipoDescontoExit();
        t.FieldByName("DATA_DESCONTO")->setValue(QDateTime(hoje, QTime()));
        v.DataDescontoExit();
        EXPECT_DOUBLE_EQ(t.FieldByName("VALOR_LIQUIDO")->AsFloat(), 1350);
        // Forty days on is past the due date, which is twelve days away. The date is refused with
        // a message and emptied, and the message has to be announced to the script before the
        // handler shows it.
        t.FieldByName("DATA_DESCONTO")->setValue(QDateTime(hoje.addDays(40), QTime()));
        expect().expect(ui::Prompt::Information, "A Data Limite para o Desconto");
        v.DataDescontoExit();
        EXPECT_TRUE(t.FieldByName("DATA_DESCONTO")->IsNull());

        // Twelve days at 1.50 take 18 off 1,500, leaving 1,482. The slip fee entered next is added
        // on top, not deducted.
        t.FieldByName("DESCONTO_DIARIO")->setValue(1.5);
        v.DescontoDiarioExit();
        EXPECT_DOUBLE_EQ(t.FieldByName("DESCONTO")->AsFloat(), 0) << "the daily discount replaces the fixed one";
        // Twelve days ahead of the due date.
        EXPECT_DOUBLE_EQ(t.FieldByName("VALOR_LIQUIDO")->AsFloat(), 1482);
        t.FieldByName("TAXA_BOLETO")->setValue(3.5);
        v.TaxaBoletoExit();
        EXPECT_DOUBLE_EQ(t.FieldByName("VALOR_LIQUIDO")->AsFloat(), 1485.5);

        t.FieldByName("DATA_VENCIMENTO")->Clear();
        expect().expect(ui::Prompt::Information, "Informe a data de vencimento!");
        v.VencimentoExit();
    });
}

TEST_F(CamposValores, CurrencyDayQuoteAndExchangePanel) {
    valores("IMP-5001", [&](TF_Titulo_Pagar_Detalhe& e, TValoresTitulo& v, TDataSet& t) {
        EXPECT_TRUE(v.pnlFechamentoCambio->isVisibleTo(e.TabSheet1)) << "a dollar title";
        EXPECT_FALSE(e.DBText32->isVisibleTo(e.Panel_Cabecalho)) << "the first foreign currency has no day quote";
        t.FieldByName("CODIGO_INDICE")->setValue(1);
        e.DBEdit4->setText("1");
        // The closing date and rate are filled beforehand to show that changing to currency 1
        // empties them as well as hiding the panel.
        t.FieldByName("DATA_FECHAMENTO_CAMBIO")->setValue(QDateTime(hostdb::clock::today(), QTime()));
        t.FieldByName("VALOR_FECHAMENTO_CAMBIO")->setValue(5.4);
        v.IndiceExit();
        EXPECT_FALSE(v.pnlFechamentoCambio->isVisibleTo(e.TabSheet1));
        EXPECT_TRUE(t.FieldByName("DATA_FECHAMENTO_CAMBIO")->IsNull());
        EXPECT_DOUBLE_EQ(t.FieldByName("VALOR_FECHAMENTO_CAMBIO")->AsFloat(), 0);
        EXPECT_EQ(t.FieldByName("DESCRICAO_INDICE")->AsString(), "Real");
        // Only the edit's text is emptied here while the field still holds a currency, so the
        // handler has to judge what was typed.
        e.DBEdit4->setText("");
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Moeda Inválida"));
        v.IndiceExit();
    });
}

TEST_F(CamposValores, DayQuoteUsesTheDecimalComma) {
    exec("BEGIN KARVO.SET_NLS_PARAMETERS; END;");  // as the host's login does
    exec("INSERT INTO KARVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'Euro', 'EUR')");
    // The quote is stored as 1, so the "1,000" expected below is one with three decimals, not a
    // thousand.
    exec("INSERT INTO KARVO_FIN.VALOR_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (3, TRUNC(SYSDATE), 1)");
    // The currency is changed in the table before the editor opens, so the first text comes from
    // the list's query. The exit handler then builds it by its own route, and both must agree to
    // the character.
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET CODIGO_INDICE = 3 WHERE NUMERO_TITULO = 'IMP-5001'");
    const QString hoje = hostdb::clock::today().toString("dd/MM/yyyy");
    valores("IMP-5001", [&](TF_Titulo_Pagar_Detalhe& e, TValoresTitulo& v, TDataSet&) {
        EXPECT_TRUE(e.DBText32->isVisibleTo(e.Panel_Cabecalho));
        EXPECT_EQ(e.DBText32->Text(), hoje + " - 1,000") << "as the list reads it";
        e.DBEdit4->setText("3");
        v.IndiceExit();
        EXPECT_EQ(e.DBText32->Text(), hoje + " - 1,000") << "as the currency's exit computes it";
    });
}

}  // namespace
}  // namespace titulos_test
