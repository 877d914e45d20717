// The editor's payment history of a title: payments, a reversal drawn in red,
// invoice payments awaiting approval, the open amount, the liquidated rows per
// currency, and its print.
#include "tests/payables/lista_editor_fixture.h"

#include "payables/titles/history/historico_pagamento.h"

#include <ui/dbgrid.h>

namespace titulos_test {
namespace {

// Runs the payment history that the title editor exposes as Historico, on the demo titles HP-9001,
// US-9002 and CP-1001. Each test opens the editor through edita and works inside its callback, on
// the history's query Q_Baixa, its captions and panels, and the text of its print. Captions are
// compared as formatted text, so a change of number format breaks them as surely as a wrong sum. A
// changed configuration is stored before the editor opens, so that the history is set up from it.
class Historico : public ListaEditorTest {
protected:
    // The print of the history as PDF text.
    QString imprime(THistoricoPagamento& h) {
        // The string is handed over before the click, because the print that fills it happens
        // inside the handler.
        QString texto;
        previa(texto);
        h.b_imprimirClick(h.b_imprimir);
        return texto;
    }
};

TEST_F(Historico, PaymentsReversalAndAwaitingApproval) {
    edita("HP-9001", [&](TF_Titulo_Pagar_Detalhe& e) {
        THistoricoPagamento& h = *e.Historico;
        TQuery& b = *h.Q_Baixa;
        ASSERT_EQ(b.RecordCount(), 5);
        QStringList linhas;
        QList<QColor> cores;
        // Every row drawn with the cursor on the first.
        b.First();
        // The cursor stays on the first row while the colours are taken by row index, so red at
        // index 2 shows that the style follows the drawn row and not the current record.
        for (int i = 0; i < b.RecordCount(); ++i) cores << h.DBGrid1->cellStyle(i, 1, false, false).Foreground;
        for (b.First(); !b.Eof(); b.Next())
            linhas << b.FieldByName("DOCUMENTO")->AsString() + "|" + b.FieldByName("SITUACAO")->AsString() + "|" +
                          b.FieldByName("VALOR_LIQUIDO")->DisplayText() + "|" + b.FieldByName("CONCILIADO")->AsString();
        EXPECT_EQ(linhas, QStringList({"(TED) 000451|Aprovado|1.000,00|*", "(CHQ) 850012|Aprovado|800,00|",
                                       "(EST) 850012|Aprovado|-800,00|", "(TED) 000498|Aprovado|530,00|",
                                       QString::fromUtf8("(DUP) HP-9001|Aguardando Aprovação|200,00|")}));
        EXPECT_EQ(cores, QList<QColor>({clBlack, clBlack, clRed, clBlack, clBlack})) << "the reversal in red";
        // 1.000 + 800 - 800 + 530 = 1.530; the 200 still awaiting approval stay out, and the open
        // amount below falls by the same 1.530, from 3.000 to 1.470.
        EXPECT_EQ(b.FieldByName("VALOR_LIQUIDADO")->AsFloat(), 1530) << "approved rows only";
        EXPECT_EQ(h.DBText_EmAberto->Caption(), "1.470,00");
        EXPECT_EQ(h.DBText_Nacional->Caption(), "1.530,00");
        EXPECT_TRUE(h.b_imprimir->isEnabled());
        // isVisibleTo asks whether the panel would show if that parent did, so the answer does not
        // depend on which page of the editor is in front.
        EXPECT_FALSE(h.pnlCotacao->isVisibleTo(h.pnlNacional->parentWidget())) << "a national title";
        EXPECT_FALSE(h.pnlEstrangeira->isVisibleTo(h.pnlNacional->parentWidget()));
        // Leaves the first row on purpose: the sum below has to bring the cursor back to wherever
        // it was.
        b.Last();
        // The displayed net amounts add up to 1.730, so this sum of 1.700 is not taken from
        // VALOR_LIQUIDO.
        EXPECT_NEAR(h.ValorPagoSemModalidade(), 1700, 1e-9) << "every row, the reversal subtracted";
        EXPECT_EQ(b.RecNo(), b.RecordCount()) << "the grid row stays";
        // The payment of 1.000 gets a modality row, and 1.700 falls to 700 without the test
        // reopening the history.
        exec("UPDATE KARVO_FIN.PAGAMENTO_TITULO SET ID_TITULO_PAGAR_MODALIDADE = 1 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 3901");
        EXPECT_NEAR(h.ValorPagoSemModalidade(), 700, 1e-9) << "a payment of a modality row is left out";

        const QString pdf = imprime(h);
        EXPECT_TRUE(pdf.contains(QString::fromUtf8("Histórico Pagamento"))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains("(EST) 850012"));
        EXPECT_EQ(pdf.count("Liquidado"), 2) << "the configured foreign currency has its line";
        EXPECT_TRUE(pdf.contains("Em Aberto 1.470,00")) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains("KARVO - Sistemas Corporativos (RB)"));
    });
}

TEST_F(Historico, WithoutForeignCurrenciesOneLiquidatedLine) {
    exec("UPDATE KARVO.CONFIG_KARVO SET MOEDA_ESTRANGEIRA1 = NULL");
    edita("HP-9001", [&](TF_Titulo_Pagar_Detalhe& e) {
        THistoricoPagamento& h = *e.Historico;
        EXPECT_FALSE(h.LbEstrangeira1->isVisibleTo(h.pnlEstrangeira));
        const QString pdf = imprime(h);
        EXPECT_EQ(pdf.count("Liquidado"), 1) << pdf.toStdString();
        // The line break in the expected text proves that the two lines are neighbours, with no
        // gap where the foreign line stood.
        EXPECT_TRUE(pdf.contains("Liquidado 1.530,00\nEm Aberto 1.470,00")) << "moved up into its place";
    });
}

TEST_F(Historico, DollarTitleHasTwoLiquidatedLines) {
    edita("US-9002", [&](TF_Titulo_Pagar_Detalhe& e) {
        THistoricoPagamento& h = *e.Historico;
        EXPECT_EQ(h.Q_Baixa->RecordCount(), 1);
        EXPECT_EQ(h.Q_Baixa->FieldByName("CIFRA")->AsString(), "US$");
        EXPECT_TRUE(h.pnlCotacao->isVisibleTo(h.pnlNacional->parentWidget()));
        EXPECT_EQ(h.pnlEstrangeira->Caption(), "US$");
        EXPECT_EQ(h.DBText27->Caption(), "1.000,00");
        // The payment was made in dollars, so it counts in the foreign caption and leaves the
        // national one at zero.
        EXPECT_EQ(h.DBText_Nacional->Caption(), "0,00");
        // (2,000.00 - 1,000.00) at today's 5.4580.
        EXPECT_EQ(h.DBText_EmAberto->Caption(), "5.458,00");
        const QString pdf = imprime(h);
        EXPECT_EQ(pdf.count("Liquidado"), 2) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains("Liquidado 1.000,00"));
        // A second print starts from the designed report again.
        EXPECT_EQ(imprime(h).count("Liquidado"), 2);
    });
}

TEST_F(Historico, NoPaymentsNothingToPrint) {
    edita("CP-1001", [&](TF_Titulo_Pagar_Detalhe& e) {
        THistoricoPagamento& h = *e.Historico;
        EXPECT_TRUE(h.Q_Baixa->IsEmpty());
        EXPECT_FALSE(h.b_imprimir->isEnabled());
        EXPECT_EQ(h.DBText_EmAberto->Caption(), "1.500,00") << "the title's updated value";
        expect().expect(ui::Prompt::Information, QString::fromUtf8("Não há Dados para Imprimir!"));
        // The button is disabled here, so the handler is called directly to reach its own check
        // for an empty query.
        h.b_imprimirClick(h.b_imprimir);
    });
}

}  // namespace
}  // namespace titulos_test
