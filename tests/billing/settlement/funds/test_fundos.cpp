// The TFSA fee of the demo's open settlement, calculated and undone from
// its button, and the early-slaughter incentive of order 6's lot.
#include "tests/billing/settlement/item_demo_fixture.h"

#include <data/data.h>

namespace {

using billing_test::ItemDemoTest;

// Checks two amounts that the item dialog adds to a settlement and takes away again, on the
// fixture's default order. The first test works the TFSA button as a switch, reading its caption,
// the locked buttons, the occurrence list and the entry note after each press. The second calls
// the incentive methods directly and follows one lot from free to used and back. Both end by
// showing that undoing restores the starting state.
class Fundos : public ItemDemoTest {};

TEST_F(Fundos, TfsaLocksEveryActionButItsButtonAndUndoingFreesThem) {
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        ASSERT_FALSE(f.B_CalcularTFSA->isHidden());
        ASSERT_EQ(f.B_CalcularTFSA->Caption(), "Calcular &TFSA");
        expect().expect(ui::Prompt::Question,
                        QString::fromUtf8("Deseja calcular o Desconto TFSA para a Nota de Entrada gerara no Acerto? "),
                        mrYes);
        clica(&f, [&] { f.B_CalcularTFSA->Click(); });
        EXPECT_EQ(f.B_CalcularTFSA->Caption(), "Desfazer &TFSA");
        EXPECT_TRUE(f.B_CalcularTFSA->isEnabled());
        // A sample of the locked actions; the TFSA button itself stays enabled, as it is the only
        // way back.
        for (QWidget* w :
             std::initializer_list<QWidget*>{f.SpeedButton4, f.SpeedButton7, f.SpeedButton10, f.B_IncluiPagamento})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // 0.1 % of the note's total, as the note's discount and a debit occurrence of origin 'A'.
        const double desconto =
            scalar("SELECT DESCONTO_TFSA FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                   {{"N", nota()}})
                .toDouble();
        // Checked first, because the comparison with the occurrence below would also hold if both
        // amounts were 0.
        EXPECT_GT(desconto, 0);
        EXPECT_TRUE(f.Q_OcorrenciaAcerto->Locate("ORIGEM", "A"));
        EXPECT_DOUBLE_EQ(f.Q_OcorrenciaAcerto->FieldByName("VALOR")->AsFloat(), desconto);
        expect().expect(ui::Prompt::Question,
                        QString::fromUtf8("Deseja desfazer o Cálculo do Desconto TFSA para a Nota de Entrada gerara no "
                                          "Acerto? "),
                        mrYes);
        clica(&f, [&] { f.B_CalcularTFSA->Click(); });
        EXPECT_EQ(f.B_CalcularTFSA->Caption(), "Calcular &TFSA");
        // The lock comes from the TFSA calculation; after undoing it the settlement's row must not
        // be left marked as closed.
        EXPECT_EQ(detalhe->Q_Acerto->FieldByName("ENCERRADO")->AsInteger(), 0) << "the row as stored";
        EXPECT_FALSE(f.Q_OcorrenciaAcerto->Locate("ORIGEM", "A"));
        // Every action works again: an occurrence can be started.
        EXPECT_FALSE(f.AcertoEncerrado());
        // Starting an occurrence proves the release better than an enabled button. It is cancelled
        // again, so nothing is stored.
        clica(&f, [&] { f.SpeedButton7->Click(); });
        EXPECT_EQ(f.Q_OcorrenciaAcerto->State(), dsInsert);
        f.Q_OcorrenciaAcerto->Cancel();
    });
    EXPECT_EQ(
        scalar("SELECT DESCONTO_TFSA FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota()}})
            .toDouble(),
        0);
}

// Lot 6 qualifies with 1,850.00: counted once, marked used with its note
// item; removing it takes both away again.
TEST_F(Fundos, EarlySlaughterIncentiveComesAndGoesWithItsLot) {
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        const int lote =
            scalar("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = 6").toInt();
        EXPECT_DOUBLE_EQ(f.BuscaValorIncentivoPrecoce(1, idAcerto(), lote), 1850);
        EXPECT_DOUBLE_EQ(f.BuscaValorIncentivoPrecoce(2, idAcerto(), lote), 0) << "company 2 pays none";
        // The last argument 1 marks a complement, and the next call passes 0 as the lot. Neither
        // may mark the lot as used.
        f.GeraItemPrecoce(1, idAcerto(), lote, nota(), 1);
        f.GeraItemPrecoce(1, idAcerto(), 0, nota(), 0);
        EXPECT_EQ(scalar("SELECT INCENTIVO_UTILIZADO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}})
                      .toInt(),
                  0)
            << "a complement or a missing id makes nothing";
        // The valid call, with a real lot and no complement: it writes one item of 1850 and uses
        // up the lot.
        f.GeraItemPrecoce(1, idAcerto(), lote, nota(), 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                         "AND INCENTIVO_PRECOCE = 1 AND ID_LOTE_ABATE = :L AND VALOR_TOTAL = 1850",
                         {{"N", nota()}, {"L", lote}})
                      .toInt(),
                  1);
        EXPECT_DOUBLE_EQ(f.BuscaValorIncentivoPrecoce(1, idAcerto(), lote), 0) << "used";
        TQuery* a = detalhe->Q_Acerto;
        // Set below the lot's 1850 on purpose: 1000 - 1850 would be -850, and the result has to
        // stop at 0.
        a->FieldByName("VALOR_INCENTIVO")->setValue(1000);
        f.RetiraIncentivoPrecoce(lote);
        EXPECT_DOUBLE_EQ(a->FieldByName("VALOR_INCENTIVO")->AsFloat(), 0) << "never below 0";
        EXPECT_EQ(
            scalar(
                "SELECT COUNT(*) FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE INCENTIVO_PRECOCE = 1 AND ID_LOTE_ABATE = :L",
                {{"L", lote}})
                .toInt(),
            0);
        // Removing the incentive also frees the lot, so the full 1850 is on offer once more.
        EXPECT_DOUBLE_EQ(f.BuscaValorIncentivoPrecoce(1, idAcerto(), lote), 1850);
    });
}

}  // namespace
