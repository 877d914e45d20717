// Payment receipts from the payable-title list: the selection, the layouts
// A, B, C, D, E and F for two payees, the reference text and the amount in
// words, the date dialog and the refusals.
#include "tests/payables/lista_editor_fixture.h"

#include "payables/titles/receipts/recibos_pagar.h"

#include <ui/dbgrid.h>

namespace titulos_test {
namespace {

// Prints receipts from the title list and checks the text of the preview. SetUp opens the list; a
// test then picks a layout in the configuration, marks titles, queues the dialogs and the preview
// it expects, and clicks the receipt button. The selection stays between clicks, so one test can
// print the same titles in several layouts. The tests at the end check the wording and the date
// range without printing.
class Recibos : public ListaEditorTest {
protected:
    void SetUp() override {
        ListaEditorTest::SetUp();
        abre();
    }
    // Written after the list is already open and still takes effect, so the layout must be read
    // when the receipt is printed.
    void layout(const char* l) {
        exec("UPDATE KARVO.CONFIG_KARVO SET IMPRIME_RECIBO_PAGAR = :L", {{"L", l}});
    }
    // Selects the titles, the last one current.
    void seleciona(const QStringList& numeros) {
        TQuery& q = *f->Q_TituloPagar;
        for (const QString& n : numeros) {
            ASSERT_TRUE(q.Locate("NUMERO_TITULO", n, {})) << n.toStdString();
            f->DBGrid1->SelectedRows.setCurrentRowSelected(true);
        }
    }
    // The receipt as the preview shows it, in PDF text, with its page count.
    QString imprime(int* paginas = nullptr) {
        QString texto;
        // Queued before the click, since the preview opens within it and fills `texto` there.
        // verify() then confirms that the preview did come.
        previa(texto, paginas);
        f->B_Recibo->Click();
        expect().verify();
        return texto;
    }
};

TEST_F(Recibos, LayoutBOneReceiptPerPayeeAndPaidState) {
    EXPECT_TRUE(f->B_Recibo->isVisible());
    EXPECT_TRUE(f->B_Recibo->isEnabled());
    layout("LAYOUT_B");
    seleciona({"CP-1003", "CP-1004", "RC-9006", "HP-9001"});
    int paginas = 0;
    const QString t = imprime(&paginas);
    // Two payees times paid and unpaid gives four receipts of one page each, and each receipt
    // carries a first and a second copy.
    EXPECT_EQ(paginas, 4) << "two payees, each with paid and unpaid titles";
    EXPECT_EQ(t.count(QString::fromUtf8("1ª Via")), 4);
    EXPECT_EQ(t.count(QString::fromUtf8("2ª Via")), 4);
    EXPECT_TRUE(t.contains("Auto Posto Rodovia Ltda"));
    EXPECT_TRUE(t.contains(QString::fromUtf8("Comercial Agro Fértil Ltda")));
    EXPECT_TRUE(t.contains(QString::fromUtf8("referente ao pagamento do(s):")));
    EXPECT_TRUE(t.contains("CP-1003, CP-1004")) << "the payee's selected titles by due date";
    // Agro Fértil: 1,000.00 + 530.00 + 780.90 paid (the reversed cheque cancels out);
    // the words are those of its titles' value, 3,780.90.
    EXPECT_TRUE(t.contains("2.310,90")) << t.toStdString();
    // 3,000.00 of HP-9001 plus 780.90 of RC-9006. The figure above is what was paid, so figure and
    // words differ while HP-9001 is partly open.
    EXPECT_TRUE(t.contains(QString::fromUtf8("(três mil, setecentos e oitenta reais e noventa centavos)")));
    EXPECT_TRUE(t.contains(QString::fromUtf8("(cinco mil, oitocentos e sessenta reais)")));
    EXPECT_TRUE(t.contains(QString::fromUtf8("dando ampla, geral e irrevogável quitação")));
    // One row for each of the four selected titles, all under key 0.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 4);
}

TEST_F(Recibos, LayoutsEAndFAddDueDatesFormsOfPaymentAndTheClosing) {
    layout("LAYOUT_E");
    seleciona({"RC-9006", "HP-9001"});
    QString t = imprime();
    EXPECT_TRUE(t.contains("Vencimento(s):"));
    layout("LAYOUT_F");
    // The same two titles are still marked, so only the layout differs from the first print.
    t = imprime();
    EXPECT_TRUE(t.contains(QString::fromUtf8("ter recebido da empresa")));
    EXPECT_TRUE(t.contains(QString::fromUtf8("Através das formas de Pagamento:")));
    EXPECT_TRUE(t.contains("(DEB) 000777"));
    // The line break belongs to the check: in the unpaid title's receipt the sentence has to end
    // its line there.
    EXPECT_TRUE(t.contains(QString::fromUtf8("Por ser verdade, firmo o presente recibo.\n"))) << "the unpaid title's receipt";
    EXPECT_TRUE(t.contains(QString::fromUtf8("irrevogável quitação"))) << "the paid one's";
}

// The rebates are kept as text such as "25.5". Oracle reads text as a number by the session's NLS
// settings unless a format is given, so these are set before printing.
TEST_F(Recibos, RebateOccurrencesCountAsFormsOfPayment) {
    // RT-4002 has no payment: two rebate occurrences (50 and 25.5) and one
    // whose complement is text, which is no form of payment.
    exec("BEGIN KARVO.SET_NLS_PARAMETERS; END;");  // as the host's login does
    layout("LAYOUT_F");
    seleciona({"RT-4002"});
    const QString t = imprime();
    // Two rebates in two copies make four; the occurrence with a text complement would have made
    // it six.
    EXPECT_EQ(t.count("Documento: (OCOR.)"), 4) << "two lines in each copy";
    EXPECT_TRUE(t.contains("Tipo: Abatimento concedido"));
    EXPECT_TRUE(t.contains("Valor : 50,00"));
    EXPECT_TRUE(t.contains("Valor : 25,50"));
    EXPECT_FALSE(t.contains("Entrega conferida"));
    EXPECT_TRUE(t.contains("75,50")) << "the paid value is their sum";
    // 50 + 25.5, read from the dataset behind the receipt, so the total is checked apart from its
    // formatting.
    EXPECT_DOUBLE_EQ(f->DataPagamento->Q_Pagamento->FieldByName("VALOR_PAGO")->AsFloat(), 75.5);
}

TEST_F(Recibos, LayoutAPerTitleWithItsValueInWords) {
    // Not the name of a known layout, and the per-title receipt is what comes out for it: two
    // titles, two receipts, each with its own value in words.
    layout("LAYOUT_X");
    seleciona({"CP-1001", "HP-9001"});
    int paginas = 0;
    const QString t = imprime(&paginas);
    EXPECT_EQ(t.count("R E C I B O"), 2);
    EXPECT_TRUE(t.contains(QString::fromUtf8("Recebemos de FRIGORÍFICO VALE VERDE LTDA")));
    EXPECT_TRUE(t.contains(QString::fromUtf8("(mil e quinhentos reais)")));
    EXPECT_TRUE(t.contains(QString::fromUtf8("(três mil reais)")));
    EXPECT_TRUE(t.contains("Referente a: CP-1001"));
}

// The date dialog comes first and the preview after it, so they are queued in that order. The
// error for the empty date is queued after the dialog because it appears while the dialog is open.
TEST_F(Recibos, LayoutCAsksTheDateAndPrintsThatDaysPayments) {
    layout("LAYOUT_C");
    seleciona({"RC-9006", "HP-9001"});
    // Counted from the host clock and not from a fixed day, so the expected date moves along with
    // the test data.
    const QDate proposta = hostdb::clock::today().addDays(-5);
    QString texto;
    expect()
        .expectModal<TF_Titulo_Pagar_DataPagamento>([&](TF_Titulo_Pagar_DataPagamento& d) {
            // HP-9001 was selected last and is the current row, so its latest payment is the date
            // proposed.
            EXPECT_EQ(d.data_pagamento->Date(), proposta) << "HP-9001's latest payment";
            // A null date is refused and the dialog stays open, which lets the same handler try
            // again with a valid one.
            d.data_pagamento->setDate(QDate());
            d.B_OK->Click();
            EXPECT_FALSE(d.DataRecibo().isValid()) << "the empty date is refused";
            d.data_pagamento->setDate(proposta);
            d.B_OK->Click();
        })
        .expect(ui::Prompt::Error, QString::fromUtf8("Informe uma data válida !"));
    previa(texto);
    f->B_Recibo->Click();
    expect().verify();
    // The second of HP-9001's payments, not its last: partial.
    EXPECT_TRUE(texto.contains(QString::fromUtf8("referente ao pagamento parcial do(s):"))) << texto.toStdString();
    // 530.00 is what was paid on that day, not the 3,000.00 of the title.
    EXPECT_TRUE(texto.contains(QString::fromUtf8("(quinhentos e trinta reais)")));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Pagamento Bancário Nº 000498 do Banco 1 - Banco do Brasil S.A.")));
    EXPECT_FALSE(texto.contains("Sacaria")) << "RC-9006 was not paid that day";

    // Cancel prints nothing.
    expect().expectModal<TF_Titulo_Pagar_DataPagamento>([&](TF_Titulo_Pagar_DataPagamento& d) { d.B_Cancela->Click(); });
    // No preview is queued this time, so cancelling has to end the click without one.
    f->B_Recibo->Click();
    expect().verify();
}

// The proposed date is accepted as it stands. RC-9006 was settled by a single payment of 780.90,
// hence "total" and not "parcial".
TEST_F(Recibos, LayoutDListsEveryPaymentOfTheDay) {
    layout("LAYOUT_D");
    seleciona({"RC-9006"});
    QString texto;
    expect()
        .expectModal<TF_Titulo_Pagar_DataPagamento>([&](TF_Titulo_Pagar_DataPagamento& d) { d.B_OK->Click(); });
    previa(texto);
    f->B_Recibo->Click();
    expect().verify();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("referente ao pagamento total do(s):"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Débito em Conta do Banco 1 - Banco do Brasil S.A.")));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("(setecentos e oitenta reais e noventa centavos)")));
}

TEST_F(Recibos, RefusalsPrintNothing) {
    layout("LAYOUT_B");
    TQuery& q = *f->Q_TituloPagar;
    // The cursor is on CP-1001 but the row is not marked; being the current row does not count as
    // a selection.
    ASSERT_TRUE(q.Locate("NUMERO_TITULO", "CP-1001", {}));
    expect().expect(ui::Prompt::Information, QString::fromUtf8("É necessário selecionar o(s) Título(s)"));
    f->B_Recibo->Click();
    expect().verify();

    seleciona({"CP-1001"});
    expect().expect(ui::Prompt::Warning, "Não existe pagamento para o título CP-1001!");
    f->B_Recibo->Click();
    expect().verify();

    // CP-1001 is still marked. It has no payments, so layout C refuses before its date dialog, and
    // no dialog is queued.
    layout("LAYOUT_C");
    expect().expect(ui::Prompt::Warning, "Não existe Pagamento nesta data!");
    f->B_Recibo->Click();
    expect().verify();
}

// With equal dates, 1 gives "total" and 3 gives "final". A null second date gives "parcial" for
// either number, and 0 gives an empty text.
TEST(RecibosTextos, ReferenceTextAndDates) {
    const QDate d(2026, 12, 14);
    EXPECT_EQ(payables::TextoReferencia(1, d, d), QString::fromUtf8("referente ao pagamento total do(s):"));
    EXPECT_EQ(payables::TextoReferencia(1, QDate(), d), QString::fromUtf8("referente ao pagamento parcial do(s):"));
    EXPECT_EQ(payables::TextoReferencia(3, d, d), QString::fromUtf8("referente ao pagamento final do(s):"));
    EXPECT_EQ(payables::TextoReferencia(3, QDate(), d), QString::fromUtf8("referente ao pagamento parcial do(s):"));
    EXPECT_TRUE(payables::TextoReferencia(0, d, d).isEmpty());
    // The day is written without a leading zero and the month with a capital.
    EXPECT_EQ(payables::DataPorExtenso(QDate(2026, 3, 5)), QString::fromUtf8("5 de Março de 2026"));
}

// Both limits are included: 1 January 1970 and today plus 3650 days are accepted, and one day
// beyond either is not.
TEST_F(Recibos, DateOutsideTheRangeCountsAsNone) {
    TF_Titulo_Pagar_DataPagamento& d = *f->DataPagamento;
    const QDate hoje = hostdb::clock::today();
    for (const auto& [data, vale] : std::vector<std::pair<QDate, bool>>{{QDate(1969, 12, 31), false},
                                                                       {QDate(1970, 1, 1), true},
                                                                       {hoje.addDays(3650), true},
                                                                       {hoje.addDays(3651), false}}) {
        d.data_pagamento->setDate(data);
        // The handler is called directly, without showing the dialog, as the accepted date is all
        // that matters here.
        d.B_OKClick(d.B_OK);
        // The last case follows an accepted date, so a refused one must also drop the date kept
        // from before.
        EXPECT_EQ(d.DataRecibo().isNull(), !vale) << data.toString().toStdString();
    }
}

}  // namespace
}  // namespace titulos_test
