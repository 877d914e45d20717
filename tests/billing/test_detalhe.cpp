// The settlement header on the demo plant: opened from the list, its
// settlements with colours and legend, the note fields and its buttons.
#include "detalhe_fixture.h"

namespace billing_test {
namespace {

class Detalhe : public DetalheTest {};

TEST_F(Detalhe, DetalheOfTheListOpensTheOrdersSettlements) {
    TF_FaturamentoEntrada& f = abreLista();
    ASSERT_TRUE(vaiPara(ordem("Fazenda Boa Vista")));
    ASSERT_TRUE(f.B_Altera->isEnabled());
    bool visto = false;
    // The expectation has to be set before the click, because the dialog runs modally inside
    // `Click()` and the checks can only run while it is open. `visto` proves afterwards that this
    // body really ran.
    expect().expectModal<TF_FaturamentoDetalhe>([&](TF_FaturamentoDetalhe& d) {
        visto = true;
        EXPECT_EQ(F_FaturamentoDetalhe, &d);
        EXPECT_EQ(d.Caption(), "Detalhes do Faturamento de Entrada");
        EXPECT_EQ(d.DBEdit1->text().toInt(), ordem("Fazenda Boa Vista"));
        EXPECT_EQ(d.DBEdit4->text(), "João Batista Moreira");
        ASSERT_EQ(d.Q_Acerto->RecordCount(), 1);
        EXPECT_EQ(d.Q_Acerto->FieldByName("PROPRIETARIO")->AsString(), "João Batista Moreira");
        // `DisplayText()` is compared rather than the number, so the check also covers the
        // currency sign, the thousands dots and the decimal comma.
        EXPECT_EQ(d.Q_Acerto->FieldByName("Valor Total")->DisplayText(), "R$ 170.787,64");
        EXPECT_EQ(d.Q_Acerto->FieldByName("DEVOLUCAO")->AsInteger(), 0) << "it has its lot";
        EXPECT_EQ(d.Q_Acerto->FieldByName("NFP")->AsString(), "4101");
        EXPECT_TRUE(d.SpeedButton5->isEnabled());
        EXPECT_TRUE(d.SpeedButton6->isEnabled());
        // Setting a modal result ends the dialog's loop. Without it `Click()` below would not
        // return.
        d.ModalResult = mrCancel;
    });
    f.B_Altera->Click();
    script->verify();
    EXPECT_TRUE(visto);
    // The global points at the dialog only while it is open: it equals `&d` inside the handler and
    // must be null once the click returns.
    EXPECT_EQ(F_FaturamentoDetalhe, nullptr);
}

TEST_F(Detalhe, OrderWithoutSettlementsLeavesOnlyNewAndTheSefazFieldsOpen) {
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    EXPECT_TRUE(d.Q_Acerto->IsEmpty());
    EXPECT_TRUE(d.SpeedButton4->isEnabled());
    // These buttons need a settlement to act on. With the one settlement of Fazenda Boa Vista the
    // first two are enabled; here the list is empty, so all three stay disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{d.SpeedButton5, d.SpeedButton6, d.SpeedButton8})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d.DBLKPgtoSEFAZ->isEnabled());
    EXPECT_TRUE(d.dbeDescricaoMeioPagamento->isEnabled());
    EXPECT_EQ(d.B_Encerrar->Caption(), "&Encerrar");
    EXPECT_EQ(d.cxDateEdit1->Date(), QDate::currentDate());
    EXPECT_EQ(d.cxDateEdit2->Date(), QDate::currentDate());
    // Later screens: present with their captions, disabled.
    EXPECT_EQ(d.SpeedButton15->Caption(), "e&Doc");
    EXPECT_EQ(d.B_Bonus->Caption(), "&Bônus");
    EXPECT_EQ(d.AlteraAcerto->Caption(), "&Parâmetros");
    EXPECT_EQ(d.InsereAcerto->Caption(), "&Imprime");
    // `B_Encerrar` is disabled although its caption is already set, so caption and enabled state
    // are checked separately.
    for (QWidget* w : std::initializer_list<QWidget*>{d.SpeedButton15, d.B_Bonus, d.B_Encerrar,
                                                       d.btnEnviaEmailPecuarista, d.B_Grava})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

}  // namespace
}  // namespace billing_test
