// "Gerar Frete" opened from the notes of shipment 8811 (manual freight) and
// of shipment 8812 (automatic freight).
#include "shipments/freight/screens/fretes_ctrc.h"
#include "shipments/freight/screens/gerar_frete.h"
#include "shipments/notes/list/nota_faturada.h"

#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

namespace {

using namespace shipments;

// Fixture around the notes screen of one shipment. The tests press its button and check the
// freight dialog inside an expectModal handler, which runs during that click.
class TelaGerarFrete : public karvo_test::DemoTest {
protected:
    // notas is still null if a test stops before abre creates the form. The form's FormDestroy
    // runs before Free, and the shipment context is cleared before the base fixture is torn down.
    void TearDown() override {
        if (notas) {
            notas->FormDestroy(notas);
            notas->Free();
        }
        LimpaContexto();
        DemoTest::TearDown();
    }
    // Sets the shipment context before the form exists, then calls FormShow by hand. A row is
    // marked through the current row, so the cursor has to visit each note; it ends back on the
    // first.
    void abre(int romaneio) {
        DefineContexto(LeContextoRomaneio(*session, romaneio));
        notas = TForm::Create<TF_Nota_Faturada>(nullptr);
        notas->FormShow(notas);
        for (notas->Q_Nota_Fiscal->First(); !notas->Q_Nota_Fiscal->Eof(); notas->Q_Nota_Fiscal->Next())
            notas->DBGrid1->SelectedRows.setCurrentRowSelected(true);
        notas->Q_Nota_Fiscal->First();
    }
    TF_Nota_Faturada* notas = nullptr;
};

TEST_F(TelaGerarFrete, ManualModeGeneratesTheBillsAndShowsThem) {
    abre(8811);
    ASSERT_EQ(notas->B_Gerar_CTRC->Caption(), "Gerar CTRC");
    ASSERT_TRUE(notas->B_Gerar_CTRC->isEnabled());
    // Filled by reference from the second dialog's handler while Click runs, so it has to outlive
    // that handler to be checked afterwards.
    QStringList vistos;
    // The script is queued before the click. The three prompts come up while the first dialog's
    // handler is still running, and the list of bills opens after it.
    expect()
        .expectModal<TF_GerarFrete>([](TF_GerarFrete& f) {
            EXPECT_FALSE(f.automatico);
            EXPECT_DOUBLE_EQ(f.NumEdit4->Value().toDouble(), 1500);  // the cancelled note adds nothing
            EXPECT_DOUBLE_EQ(f.NumEdit5->Value().toDouble(), 1500);
            EXPECT_EQ(f.AdrockRadioGroup1->ItemIndex(), 0) << "freight mode 'E' starts with Pago";
            EXPECT_FALSE(f.NumEdit1->isEnabled()) << "the company's own entity is the sender";
            EXPECT_EQ(f.Lb_Remetente->text(), "Frigorífico Vale Verde Ltda - Frota");
            EXPECT_TRUE(f.GroupBox_Manual->isVisibleTo(&f));
            EXPECT_FALSE(f.GroupBox_Automatico->isVisibleTo(&f));
            // An empty carrier stops before anything is written.
            f.NumEdit3->setValue(1);
            // With the carrier still empty this press uses up the "Informe a Transportadora!"
            // prompt, and gerado stays false so the same dialog can go on.
            f.SpeedButton1->Click();
            EXPECT_FALSE(f.gerado);
            // A price of another company is refused on leaving it.
            f.NumEdit2->setValue(999);
            EXPECT_FALSE(f.PrecoExit());
            f.NumEdit2->setValue(1);
            EXPECT_TRUE(f.PrecoExit());
            EXPECT_DOUBLE_EQ(f.NumEdit6->Value().toDouble(), 100);
            // Carrier 2 refuses the subcontracting text; carrier 1 takes it.
            f.Edit1->setText("2");
            f.ObservacaoTransporte();
            EXPECT_TRUE(f.Memo1->Text().isEmpty());
            f.Edit1->setText("1");
            f.TransportadoraExit();
            f.ObservacaoTransporte();
            EXPECT_TRUE(f.Memo1->Text().endsWith("PLACA QBC2E45, UF MT")) << f.Memo1->Text().toStdString();
            EXPECT_EQ(f.dados().tipo_frete, 1) << "Carne in manual mode";
            // Second press, now with price 1 and carrier 1 filled in: this one writes the bills
            // counted below.
            f.SpeedButton1->Click();
        })
        .expect(ui::Prompt::Box, "Informe a Transportadora!", IDOK)
        .expect(ui::Prompt::Error, "Código preço frete inválido!")
        .expect(ui::Prompt::Information, "Observação não permitida para esta Transportadora! ")
        .expectModal<TF_Fretes_CTRC>([&vistos](TF_Fretes_CTRC& f) {
            for (f.Q_Fretes->First(); !f.Q_Fretes->Eof(); f.Q_Fretes->Next())
                vistos << f.Q_Fretes->FieldByName("NUMERO_CTRC")->AsString();
            f.B_Sair->Click();
        });
    notas->B_Gerar_CTRC->Click();
    expect().verify();
    EXPECT_TRUE(vistos.contains("104") && vistos.contains("105")) << vistos.join(",").toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.FRETE_CTRC WHERE NUMERO_CTRC IN (104, 105) AND CODIGO_EMPRESA = 1 "
                    "AND TIPO_PRECO = 1 AND SITUACAO = 'P' AND TRANSPORTADORA = 1"),
              2);
    EXPECT_EQ(notas->B_Gerar_CTRC->Caption(), "CTRC") << "every live note has its bill";
}

// The dialog arrives already filled, so the handler types no price or carrier, and no prompt or
// list of bills is scripted.
TEST_F(TelaGerarFrete, AutomaticModeTakesTheOrdersFreight) {
    abre(8812);
    expect().expectModal<TF_GerarFrete>([](TF_GerarFrete& f) {
        EXPECT_TRUE(f.automatico);
        EXPECT_DOUBLE_EQ(f.NumEdit4->Value().toDouble(), 165.4);
        EXPECT_DOUBLE_EQ(f.NumEdit5->Value().toDouble(), 165.4);
        EXPECT_DOUBLE_EQ(f.NumEdit6->Value().toDouble(), 350);
        EXPECT_EQ(f.Edit1->Text(), "2");
        EXPECT_EQ(f.Lb_Transportadora->text(), "Rodoviário Araguaia S.A.");
        EXPECT_FALSE(f.GroupBox_Manual->isVisibleTo(&f));
        EXPECT_TRUE(f.GroupBox_Automatico->isVisibleTo(&f));
        // The radio index counts from zero and the freight type from one: index 2, the third item,
        // comes out of dados() as 3.
        f.cxRadioGroup1->setItemIndex(2);
        f.NumEdit9->setValue(2);
        EXPECT_EQ(f.dados().tipo_frete, 3);
        EXPECT_EQ(f.dados().id_natureza_carga, 2);
        // Leaves without pressing SpeedButton1, so the test covers what the dialog shows and
        // returns, not the writing.
        f.B_Sair->Click();
    });
    notas->B_Gerar_CTRC->Click();
    expect().verify();
}

}  // namespace
