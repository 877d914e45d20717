// The settlement item dialog opened by the settlement header on the demo
// plant: a new settlement posted into its entry note, and a settlement whose
// last lot is removed deleted when the dialog closes.

#include "tests/billing/detalhe_fixture.h"

#include <ui/guard.h>

#include <QApplication>

namespace {

using billing_test::DetalheTest;

class ItemCabecalhoTest : public DetalheTest {
protected:
    ItemCabecalhoTest() { demoCompleto = true; }

    // The header on the demo's order to settle of company 1 (Fazenda Água Limpa, one lot).
    TF_FaturamentoDetalhe& abreOrdemA() {
        oc = scalar(QString::fromUtf8(
                        "SELECT MAX(C.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO C, "
                        "KARVO_PEC.PROPRIEDADE_RURAL P WHERE P.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL "
                        "AND P.DESCRICAO = 'Fazenda Água Limpa' AND C.CODIGO_EMPRESA = 1"))
                 .toInt();
        if (!lista) abreLista();
        EXPECT_TRUE(vaiPara(oc));
        detalhe = TForm::Create<TF_FaturamentoDetalhe>(nullptr);
        F_FaturamentoDetalhe = detalhe;
        detalhe->Show();
        return *detalhe;
    }
    QVariant acerto(const QString& coluna) {
        return scalar("SELECT " + coluna + " FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", oc}});
    }

    int oc = 0;
};

TEST_F(ItemCabecalhoTest, NewSettlementIsPostedIntoItsEntryNoteLotByLot) {
    TF_FaturamentoDetalhe& h = abreOrdemA();
    QVariant nota;
    expect().expectModal<TF_ItemFaturamentoDetalhe>([&](TF_ItemFaturamentoDetalhe& f) {
        EXPECT_EQ(h.Q_Acerto->FieldByName("CODIGO_ENTIDADE")->AsInteger(), 1005);
        ASSERT_EQ(f.Q_LotesAbatidos->RecordCount(), 1) << "the only lot is added by itself";
        nota = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :I",
                      {{"I", h.Q_Acerto->FieldByName("ID_ACERTO")->Value()}});
        // The posting wrote the order's payment forms as the note's lines; an
        // order that agrees one form more stops "&Grava".
        ASSERT_GT(f.Q_FormaPagamento->RecordCount(), 0);
        EXPECT_FALSE(f.VerificaDivergenciaFormaPagamento());
        exec(
            "INSERT INTO KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA, ID_ORDEM_COMPRA_GADO, "
            "CODIGO_FORMA_PAGAMENTO, PORCENTAGEM) VALUES (9901, :O, 60, 0)",
            {{"O", oc}});
        expect().expect(
            ui::Prompt::Error,
            QString::fromUtf8("Atenção! A(s) Forma(s) de Pagamento divergem da negociada na Ordem de Compra."));
        ui::guarded(&f, [&] { f.B_Grava->Click(); });
        EXPECT_TRUE(f.isVisible());
        exec("DELETE FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = 9901");
        ui::guarded(&f, [&] { f.B_Grava->Click(); });
    });
    ui::guarded(&h, [&] { h.SpeedButton4->Click(); });
    script->verify();
    // 3540.6 kg x 20.85 + 1452.3 kg x 18.95 less 1.5 % of Funrural per species.
    EXPECT_DOUBLE_EQ(acerto("VALOR_BRUTO").toDouble(), 99822.46);
    EXPECT_DOUBLE_EQ(acerto("VALOR_FUNRURAL").toDouble(), 1520.14);
    EXPECT_FALSE(nota.isNull()) << "the post with the lot made the entry note";
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota}}).toInt(),
        1);
}

TEST_F(ItemCabecalhoTest, OpeningASettlementWithItsNoteKeepsItsPostingMode) {
    TF_FaturamentoDetalhe& h = abreOrdemA();
    expect().expectModal<TF_ItemFaturamentoDetalhe>(
        [&](TF_ItemFaturamentoDetalhe& f) { ui::guarded(&f, [&] { f.B_Grava->Click(); }); });
    ui::guarded(&h, [&] { h.SpeedButton4->Click(); });
    ASSERT_FALSE(acerto("SEQUENCIAL_NOTA_ENTRADA").isNull());

    // Opening it again must not pass through the ICMS statement, which would
    // turn the next post into one that leaves the note as it was.
    expect().expectModal<TF_ItemFaturamentoDetalhe>([&](TF_ItemFaturamentoDetalhe& f) {
        QApplication::processEvents();
        EXPECT_EQ(h.situacao_acerto, "A");
        EXPECT_NE(f.ActiveControl(), f.DBDateEditIcms);
        ui::guarded(&f, [&] { f.B_Sair->Click(); });
    });
    ui::guarded(&h, [&] { h.SpeedButton5->Click(); });
    script->verify();
}

TEST_F(ItemCabecalhoTest, RemovingTheLastLotAndClosingDeletesTheSettlement) {
    TF_FaturamentoDetalhe& h = abreOrdemA();
    expect().expectModal<TF_ItemFaturamentoDetalhe>(
        [&](TF_ItemFaturamentoDetalhe& f) { ui::guarded(&f, [&] { f.B_Grava->Click(); }); });
    ui::guarded(&h, [&] { h.SpeedButton4->Click(); });
    ASSERT_FALSE(acerto("ID_ACERTO").isNull());
    const QVariant nota = acerto("SEQUENCIAL_NOTA_ENTRADA");

    expect().expectModal<TF_ItemFaturamentoDetalhe>([&](TF_ItemFaturamentoDetalhe& f) {
        ASSERT_EQ(f.Q_LotesAbatidos->RecordCount(), 1);
        ui::guarded(&f, [&] { f.SpeedButton6->Click(); });
        EXPECT_TRUE(f.Q_LotesAbatidos->IsEmpty());
        ui::guarded(&f, [&] { f.B_Sair->Click(); });
    });
    ui::guarded(&h, [&] { h.SpeedButton5->Click(); });
    script->verify();
    EXPECT_TRUE(acerto("ID_ACERTO").isNull()) << "deleted with its note";
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota}}).toInt(),
        0);
}

}  // namespace
