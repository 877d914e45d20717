// Slips typed on the modality form of the demo plant: Banco do Brasil's code
// checked by its digit and cut by the field map into the row and the grid,
// Santander's typeable line rebuilt into the bar code, and a collection code
// on the Bradesco CNAB 240 bills page, whole and as its four blocks.
#include "tests/payables/modality/modalidade_fixture.h"

#include <ui/dbcontrols.h>

namespace titulos_test {
namespace {

const QString kBB = "00192987600001234560000001234567890123456718";
const QString kSantanderLinha = "03399123475670000000500123401010110000000001999";
const QString kSantander = "03391100000000019999123456700000000012340101";
const QString kArrecadacao = "85800000000987600552027022011111111111111111";

// Handlers are called directly on the controls, so leaving a field and pressing Enter are separate
// steps and a test can look at the row between them.
class Boletos : public Escolhas {
protected:
    // This calls the key handler itself. The focus does not move, so OnExit does not run as a side
    // effect.
    static void enter(TEdit* e) {
        int key = Qt::Key_Return;
        e->OnKeyDown(e, key, {});
    }
};

// Leaving the field only tests the bar code; Enter cuts it and fills the row and the grid. The
// steps share one row, so each refusal is checked against the values that the earlier cut left
// there.
TEST_F(Boletos, BancoDoBrasilSlipCheckedAndCutByTheMap) {
    novaLinha([&](Forma& f) {
        pagador(f, 1);
        escolhe(f, "dbFormaLancamento", "Liquidação de Títulos do próprio Banco");
        ASSERT_EQ(campo(f, "MODALIDADE_PAGAMENTO"), "30");
        f.MainTable->FieldByName("ID_TIPO_CODBAR")->setValue(11);
        auto* entrada = f.findChild<TEdit*>("edtCodBarBB");
        ASSERT_NE(entrada, nullptr);
        QString errado = kBB;
        // Position 5 is the general check digit; 3 in place of 2 makes the code fail with all its
        // other digits unchanged.
        errado[4] = '3';
        entrada->setText(errado);
        // The prompt has to be announced before the handler runs, because the message appears
        // first and EAbort then stops the exit.
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Atenção! Código de Barra Incorreto!"));
        EXPECT_THROW(entrada->OnExit(entrada), EAbort);
        expect().verify();
        entrada->setText(kBB);
        entrada->OnExit(entrada);
        EXPECT_TRUE(f.MainTable->FieldByName("NOSSO_NUMERO")->IsNull()) << "leaving a bar code cuts nothing";
        enter(entrada);
        EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR_DOCUMENTO")->AsFloat(), 1234.56);
        EXPECT_EQ(campo(f, "FATOR_VENCIMENTO"), "9876");
        // The free field is 000000, then 12345678901234567, then 18. The map cuts it twice: whole
        // into CAMPO_LIVRE, and its parts into NOSSO_NUMERO and CARTEIRA.
        EXPECT_EQ(campo(f, "NOSSO_NUMERO"), "12345678901234567");
        EXPECT_EQ(campo(f, "CARTEIRA"), "18");
        EXPECT_EQ(campo(f, "CAMPO_LIVRE"), "0000001234567890123456718");
        // The code starts with 001, but the row's bank column gives it back as 1, unlike the text
        // that the cut itself returns.
        EXPECT_EQ(campo(f, "CODIGO_BANCO"), "1");
        ASSERT_TRUE(f.Q_Grid->Active());
        EXPECT_EQ(f.Q_Grid->RecordCount(), 8);
        ASSERT_TRUE(f.Q_Grid->Locate("NOME_CAMPO", "VALOR_DOCUMENTO", {}));
        // The grid shows the amount as text with a decimal point, not as the ten digits of the
        // code.
        EXPECT_EQ(f.Q_Grid->FieldByName("VALOR_CAMPO")->AsString(), "1234.56");
        // A grid value edited goes into the row.
        ASSERT_TRUE(f.Q_Grid->Locate("NOME_CAMPO", "CARTEIRA", {}));
        f.Q_Grid->Edit();
        f.Q_Grid->FieldByName("VALOR_CAMPO")->setValue("17");
        // The changed grid value reaches the row through this call; CARTEIRA goes from 18 to 17.
        f.SetaValorCampoBoleto(false);
        EXPECT_EQ(campo(f, "CARTEIRA"), "17");
        // One character short of the map: refused, the row as it was.
        entrada->setText(kBB.left(43));
        expect().expect(ui::Prompt::Error, QString::fromUtf8("insuficiente para a parametrização desse banco"));
        // With 43 characters the piece that ends at position 44 cannot be cut. The message comes
        // from Enter, and the row keeps the number of the earlier slip.
        EXPECT_THROW(enter(entrada), EAbort);
        expect().verify();
        EXPECT_EQ(campo(f, "NOSSO_NUMERO"), "12345678901234567");
        // Another launch form is not tested; "!" is never cut.
        entrada->setText("!");
        // No prompt is expected and no exception is caught here, so "!" has to pass silently and
        // leave the row alone.
        enter(entrada);
        EXPECT_EQ(campo(f, "NOSSO_NUMERO"), "12345678901234567");
    });
}

// Unlike a bar code, a typeable line does its work on leaving the field: it is turned into the bar
// code and cut without Enter.
TEST_F(Boletos, SantanderTypeableLineBecomesTheBarCode) {
    novaLinha([&](Forma& f) {
        pagador(f, 33);
        escolhe(f, "dbFormaLancamentoSantander", "Liquidação de Títulos outros Bancos");
        ASSERT_EQ(campo(f, "MODALIDADE_PAGAMENTO"), "31");
        f.MainTable->FieldByName("ID_TIPO_CODBAR")->setValue(331);
        // Item 1 makes the entry a typeable line. It is set before the text is left, since the
        // exit handler has to know how to read the digits.
        f.findChild<TRadioGroup*>("rgTipoLayoutSantander")->setItemIndex(1);
        auto* entrada = f.findChild<TEdit*>("edtCodBarSantander");
        entrada->setText(kSantanderLinha);
        entrada->OnExit(entrada);
        EXPECT_EQ(campo(f, "CODIGO_BARRA_BOLETO"), kSantander);
        EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR_DOCUMENTO")->AsFloat(), 19.99) << "the line cut by its map";
        // The three pieces 91234, 5670000000 and 0012340101 are joined without the check digits 7,
        // 5 and 0 that follow them in the line.
        EXPECT_EQ(campo(f, "CAMPO_LIVRE"), "9123456700000000012340101");
    });
}

// The code is entered twice into the same row, first whole and then as blocks, and both ways must
// leave the same six columns behind.
TEST_F(Boletos, CollectionCodeWholeOrAsBlocks) {
    noEditor("PE-9001", [&](Editor&, payables::modalidade::PaginaModalidade& p) {
        ASSERT_TRUE(naLinha(p, 150));
        expect().expectModal<Forma>([&](Forma& f) {
            // The tab at the end belongs to the caption. The search is for the exact text, so
            // without it no item would be found.
            escolhe(f, "DBCBFormaLancamentoBradesco", "Pagamento de Contas e Tributos com Código de Barras\t");
            TQuery* m = f.MainTable;
            // Joins the compared columns into one text, so that a single comparison covers the
            // code, the line, two of the blocks, the amount and the date.
            auto linha = [&] {
                QStringList l;
                for (const char* c : {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO", "LINHA_DIGITAVEL_BLOCO1",
                                      "LINHA_DIGITAVEL_BLOCO4", "VALOR", "DATA_VENCIMENTO_BOLETO"})
                    l << m->FieldByName(c)->AsString();
                return l.join('|');
            };
            auto* codigo = f.findChild<TDBEdit*>("edtCodBarraBradescoCtaTriComCodigoBarra");
            m->FieldByName("CODIGO_BARRA_BOLETO")->setValue(kArrecadacao);
            codigo->OnExit(codigo);
            const QString inteiro = linha();
            // The typeable line is the four blocks of 12 digits set one after another, 48 in all,
            // against the 44 of the bar code.
            EXPECT_TRUE(inteiro.startsWith(kArrecadacao + "|858000000003987600552023702201111110111111111112|"))
                << inteiro.toStdString();
            EXPECT_DOUBLE_EQ(m->FieldByName("VALOR")->AsFloat(), 98.76);
            EXPECT_EQ(m->FieldByName("DATA_VENCIMENTO_BOLETO")->AsDateTime().date(), QDate(2027, 2, 20));
            // The date came out of the code, so the user may no longer change it.
            EXPECT_TRUE(f.findChild<TDBEdit*>("edtDataVencimentoCtaTriComCodigoBarra")->ReadOnly());

            // The same code typed as its four blocks.
            for (const char* c : {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO", "LINHA_DIGITAVEL_BLOCO1",
                                  "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "VALOR",
                                  "DATA_VENCIMENTO_BOLETO"})
                m->FieldByName(c)->Clear();
            // Item 1 switches to entry by blocks. The columns were emptied just before, so
            // whatever the row shows later comes from the blocks and not from the first entry.
            f.findChild<TRadioGroup*>("rgTipoLayoutBradescoCtaTriComCodigoBarra")->setItemIndex(1);
            const QStringList blocos{"858000000003", "987600552023", "702201111110", "111111111112"};
            auto* bloco2 = f.findChild<TDBEdit*>("edtLinDig2BradescoCtaTriComCodigoBarra");
            m->FieldByName("LINHA_DIGITAVEL_BLOCO2")->setValue(blocos[1]);
            expect().expect(ui::Prompt::Warning, QString::fromUtf8("O Bloco 1 deve ser preenchido"));
            // Block 2 is valid in itself but cannot be tested without block 1, so the exit warns
            // and aborts.
            EXPECT_THROW(bloco2->OnExit(bloco2), EAbort);
            expect().verify();
            for (int i = 0; i < 4; ++i)
                m->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1))->setValue(blocos[i]);
            auto* bloco4 = f.findChild<TDBEdit*>("edtLinDig4BradescoCtaTriComCodigoBarra");
            // Leaving the last block, with all four filled, rebuilds the bar code, the amount and
            // the date; the exits of the other three are not needed for it.
            bloco4->OnExit(bloco4);
            EXPECT_EQ(linha(), inteiro);
            // The changes are dropped before closing, so the row of 150 stays as the demo plant
            // holds it.
            m->Cancel();
            f.Close();
        });
        p.SpeedButton2->Click();
    });
    expect().verify();
}

}  // namespace
}  // namespace titulos_test
