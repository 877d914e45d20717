// The detail's history tabs on the demo titles: the receipts of every source,
// the summary panel laid out by the receipt currencies, the borderô tab only
// where a borderô in an existing portfolio stands, conversions and the
// credit-bureau listing on their tabs.
#include "tests/receivables/titles/titulos_receber_fixture.h"

#include <ui/dbcontrols.h>

#include <QRadioButton>

namespace receber_test {
namespace {

// Tests that open demo titles and compare the history queries and the layout of the summary panel.
// Most only read; where a configuration or portfolio matters, it is changed by SQL before the
// detail is opened, because the screen reads it on opening.
class HistoricoDetalhe : public TitulosReceberTest {
protected:
    // Reads one column in the query's own order, so comparisons also check the sorting. An empty
    // query gives an empty list. The cursor is left on the last row, which matters to a test that
    // reads a field afterwards.
    static QStringList coluna(TDataSet* d, const char* campo) {
        QStringList l;
        for (d->First(); !d->Eof(); d->Next()) l << d->FieldByName(campo)->AsString();
        return l;
    }
};

TEST_F(HistoricoDetalhe, ReceiptsOfEverySourceAndTheNationalSummary) {
    naDetalhe("RD-6603", [](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_EQ(coluna(e.Q_Baixa, "ESPECIE"), (QStringList{"TED", "FAT", "PRE", "FAT"}));
        // coluna() has just left the query on its last row, so this is the status of the final FAT
        // receipt.
        EXPECT_EQ(e.Q_Baixa->FieldByName("SITUACAO")->AsString(), QString::fromUtf8("Aguardando Aprovação"));
        EXPECT_EQ(e.Q_Resumo->FieldByName("VALOR_LIQUIDO_N")->DisplayText(), "980,40");
        // The demo configuration has a first foreign currency and no receipt
        // currency: one foreign row with its symbol, the panel 93 high.
        EXPECT_EQ(e.LbEstrangeira1->text(), "Liquidado (US$) ");
        EXPECT_TRUE(e.LbEstrangeira2->isHidden());
        EXPECT_EQ(e.Panel4->height(), 93);
        EXPECT_EQ(e.Label19->y(), 76);
        EXPECT_TRUE(e.pCotacao->isHidden());
        // With the exchange-rate panel hidden, the national panel takes the full width of 608; a
        // foreign title shows both and it shrinks to 409.
        EXPECT_EQ(e.pMoedaNacional->width(), 608);
        EXPECT_EQ(e.lbMoedaNacional->text(), "Moeda Nacional (R$) ");
        EXPECT_FALSE(e.TabSheet4->TabVisible());
        EXPECT_EQ(coluna(e.Q_HistCancelamentoBaixa, "USUARIO"), QStringList{"KARVO"});
    });
}

TEST_F(HistoricoDetalhe, ForeignTitleShowsBothReceiptCurrenciesAndCaptionsAreRestored) {
    // Opened twice because the currency symbols are put into the captions at run time. If a
    // caption were not restored, the second opening would show the symbol twice or in the wrong
    // place.
    for (int vez = 0; vez < 2; ++vez)
        naDetalhe("EX-6604", [](TF_Titulo_Receber_Novo_Detalhe& e) {
            EXPECT_EQ(e.LbEstrangeira1->text(), "Liquidado (US$) ");
            EXPECT_EQ(e.LbEstrangeira2->text(), QString::fromUtf8("Liquidado (€) "));
            EXPECT_FALSE(e.LbEstrangeira2->isHidden());
            // The panel grows with the number of foreign rows: 74 with none, 93 with one, 104 with
            // two.
            EXPECT_EQ(e.Panel4->height(), 104);
            EXPECT_FALSE(e.pCotacao->isHidden());
            EXPECT_EQ(e.pMoedaNacional->width(), 409);
            EXPECT_EQ(e.lbMoedaEstrangeira->text(), "US$");
            EXPECT_EQ(e.Q_Resumo->FieldByName("VALOR_LIQUIDO_E2")->DisplayText(), "1.000,00");
        });
}

TEST_F(HistoricoDetalhe, PanelWithoutForeignCurrencies) {
    // The first foreign currency alone decides here, since the demo configuration has no receipt
    // currency to take its place.
    exec("UPDATE KARVO.CONFIG_KARVO SET MOEDA_ESTRANGEIRA1 = NULL");
    naDetalhe("RD-6603", [](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_TRUE(e.LbEstrangeira1->isHidden());
        EXPECT_TRUE(e.LbEstrangeira2->isHidden());
        EXPECT_EQ(e.Panel4->height(), 74);
        // Label19 moves up with the missing row, from 76 to 58, so that no gap is left.
        EXPECT_EQ(e.Label19->y(), 58);
    });
}

TEST_F(HistoricoDetalhe, NegotiationOnlyWithAnExistingPortfolio) {
    naDetalhe("BC-6616", [](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_TRUE(e.TabSheet4->TabVisible());
        EXPECT_EQ(e.Q_Bordero->FieldByName("CARTEIRA")->AsString(), QString::fromUtf8("17 Cobrança Simples"));
        EXPECT_EQ(e.Q_Bordero->FieldByName("VALOR_LIQUIDO")->DisplayText(), "2.686,52");
        EXPECT_TRUE(e.rbBanco->isChecked());
        EXPECT_FALSE(e.rbFactoring->isChecked());
    });
    // The borderô itself remains and just its portfolio code is made to match none, which shows
    // that the tab depends on the portfolio too.
    exec("UPDATE KARVO_FIN.BORDERO SET CODIGO_CARTEIRA = 99");
    naDetalhe("BC-6616", [](TF_Titulo_Receber_Novo_Detalhe& e) { EXPECT_FALSE(e.TabSheet4->TabVisible()); });
}

TEST_F(HistoricoDetalhe, ConversionAndCreditBureauTabs) {
    // A leftover row under key 50. Opening the conversion tab must replace it, so a count of 2
    // below would mean that the old selection was still there.
    exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (50, 4242)");
    naDetalhe("RD-6605", [this](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setActivePage(e.TabConversao);
        e.PageControl1Change(e.PageControl1);
        // Origin and destination are listed separately: RD-6602 was converted into RD-6605, the
        // title being viewed.
        EXPECT_EQ(coluna(e.Q_Origem, "NUMERO_TITULO"), QStringList{"RD-6602"});
        EXPECT_EQ(coluna(e.Q_Destino, "NUMERO_TITULO"), QStringList{"RD-6605"});
        // The selection list was rewritten.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 50"), 1);
    });
    naDetalhe("RD-6613", [](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setActivePage(e.TabSerasa);
        e.PageControl1Change(e.PageControl1);
        // Two titles stand behind a single credit-bureau slip, so the origins list both while the
        // slip list has one row.
        EXPECT_EQ(coluna(e.Q_OrigemSerasa, "NUMERO_TITULO"), (QStringList{"RD-6602", "RD-6613"}));
        EXPECT_EQ(coluna(e.Q_BoletoSerasa, "NUMERO_TITULO"), QStringList{"PF-10201"});
        EXPECT_TRUE(e.btnVisualizaBoletoSerasa->isEnabled());
    });
}

TEST_F(HistoricoDetalhe, TypingTheValueOfANewForeignTitleTakesTheDaysRate) {
    abre();
    expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.MainTable->FieldByName("CODIGO_INDICE")->setValue(2);
        // Currency and emission date are set before the value, because leaving the value field
        // looks up the rate for that date.
        e.MainTable->FieldByName("DATA_EMISSAO")->setValue(QDateTime(QDate(2026, 12, 15), QTime()));
        e.MainTable->FieldByName("VALOR")->setValue(100);
        e.DBEdit4Exit(e.DBEdit4);
        EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("VALOR_CAMBIO")->AsFloat(), 5.441);  // the index of the 15th
        EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("COTACAO_HOJE")->AsFloat(), 5.441);
        // The insert is cancelled before the screen ends, so no title is stored and no question
        // about changed data comes up.
        e.MainTable->Cancel();
        e.ModalResult = mrCancel;
    });
    f->B_Novo->Click();
    expect().verify();
}

}  // namespace
}  // namespace receber_test
