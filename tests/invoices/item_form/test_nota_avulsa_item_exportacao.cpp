// "Detalhes Serviços" on the open export note's hides: the link editors post
// a link only with its R.E., a quantity and, for a remittance, the batch's
// balance, keeping the user's values when they refuse; the form does not
// close while the links do not add up; an asset is refused before its
// look-up opens.
#include "invoices/export_links/nota_avulsa_detalhe_item_exportacao.h"
#include "invoices/item/item_exportacao.h"
#include "invoices/item_form/nota_avulsa_detalhe_item.h"

#include "framework/search/pesquisa_global5.h"
#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/guard.h>

namespace {

// Runs the item form on export note 14402 and works its link editors as a user would. Each test
// registers the prompts and modal forms it expects before acting on the form; a modal's handler
// then runs while that editor is open and edits the dataset owned by the item form, so both share
// one row. Counts read by SQL are set beside the dataset's state, which tells a refused post from
// a stored one. SetUp opens item 14401 afresh for each test, and one test then moves on to a new
// item.
class ItemExportacao : public karvo_test::DemoTest {
protected:
    // The base goes first because the form is built on its session, and the global look-up has to
    // exist before the form can call on it.
    void SetUp() override {
        DemoTest::SetUp();
        F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
        f = TForm::Create<TF_Nota_Avulsa_Detalhe_Item>(nullptr, *session);
        f->Abre(14402, 14401);
        f->Show();
    }
    // Undone in reverse: the form goes before the look-up it may use, and the global pointer is
    // cleared so that it does not point at a freed form.
    void TearDown() override {
        f->Free();
        F_PesquisaGlobal5->Free();
        F_PesquisaGlobal5 = nullptr;
        DemoTest::TearDown();
    }
    // Reads the table, so a row still being inserted in the dataset is not counted.
    int links() { return scalar("SELECT COUNT(*) FROM KARVO_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 14401").toInt(); }
    TF_Nota_Avulsa_Detalhe_Item* f = nullptr;
};

TEST_F(ItemExportacao, AnEntryNoteLinkNeedsItsRegistrationAndKeepsWhatWasTyped) {
    EXPECT_TRUE(f->findChild<TTabSheet*>("TabSheetExport")->TabVisible());
    EXPECT_EQ(f->Q_ItemExportacao->RecordCount(), 1);
    expect().expectModal<TF_Nota_Avulsa_Detalhe_item_exportacao>([&](TF_Nota_Avulsa_Detalhe_item_exportacao& e) {
        TDataSet* l = f->Q_ItemExportacao;
        EXPECT_EQ(l->FieldByName("CODIGO_MATERIAL")->AsInteger(), 9202);
        // The key alone identifies the entry note: its exit looks 14402 up and fills in that
        // note's number, 5530.
        l->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(14402);
        ui::guarded(&e, [&] { e.DBEditChaveExit(&e); });
        EXPECT_EQ(l->FieldByName("NOTA_ENTRADA")->AsInteger(), 5530);
        l->FieldByName("QUANTIDADE_EXPORTADA")->setValue(20);
        expect().expect(ui::Prompt::Error,
                        "Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!",
                        mrOk);
        ui::guarded(&e, [&] { e.B_GravaClick(e.B_Grava); });
        // The refused row stays in insert with its 20 units, and the table still holds the one
        // link it began with.
        EXPECT_EQ(l->State(), dsInsert);
        EXPECT_EQ(l->FieldByName("QUANTIDADE_EXPORTADA")->AsFloat(), 20);
        EXPECT_EQ(links(), 1);
        // An unknown key is refused at its exit, the key kept.
        l->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(99999);
        expect().expect(ui::Prompt::Warning, invoices::exportacao::NotaNaoEncontrada(), mrOk);
        ui::guarded(&e, [&] { e.DBEditChaveExit(&e); });
        EXPECT_EQ(l->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), 99999);
        // Only the key and the R.E. are set before the second save; the 20 units are those kept
        // from the refused one.
        l->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(14402);
        l->FieldByName("NUMERO_RE")->setValue("26/0412345-002");
        ui::guarded(&e, [&] { e.B_GravaClick(e.B_Grava); });
    });
    // The handler above runs inside this call, so it has to be registered first.
    ui::guarded(f, [&] { f->BotaoExportacao("btnIncluiNotaReferenciada"); });
    expect().verify();
    EXPECT_EQ(links(), 2);
    EXPECT_EQ(f->Q_ItemExportacao->RecordCount(), 2);
    // 100 + 20 are the item's 120: it may close.
    f->Close();
    EXPECT_FALSE(f->isVisible());
}

// The item is left as the demo data has it: one link of 100 against a quantity of 120, so closing
// stops 20 short.
TEST_F(ItemExportacao, TheFormStaysOpenWhileTheLinksDoNotAddUp) {
    expect().expect(ui::Prompt::Error,
                    "Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a quantidade do "
                    "item da Nota! Quantidade exportada:100, Quantidade do item:120.  Por Favor verifique!",
                    mrOk);
    f->Close();
    expect().verify();
    EXPECT_TRUE(f->isVisible());
}

TEST_F(ItemExportacao, ARemittanceLinkTakesNoMoreThanTheBatchHolds) {
    expect().expectModal<TF_NotaAvulsaDetalheItemExportacaoRemessa>([&](TF_NotaAvulsaDetalheItemExportacaoRemessa& e) {
        TDataSet* l = f->Q_ItemExportacaoSaida;
        l->FieldByName("SEQUENCIAL_NOTA_SAIDA")->setValue(14401);
        ui::guarded(&e, [&] { e.DBEditChaveExit(&e); });
        EXPECT_EQ(l->FieldByName("QUANTIDADE_LOTE")->AsFloat(), 80);
        // With the R.E. filled in before the first save, the refusal is about the balance alone:
        // 100 is more than the batch's 80, while the 20 tried next fits.
        l->FieldByName("NUMERO_RE")->setValue("26/0412345-003");
        l->FieldByName("QUANTIDADE_EXPORTADA")->setValue(100);
        expect().expect(ui::Prompt::Error,
                        "Atenção! A quantidade exportada não poderá ser maior que a quantidade disponível no lote! Por "
                        "favor verifique!",
                        mrOk);
        ui::guarded(&e, [&] { e.B_GravaClick(e.B_Grava); });
        EXPECT_EQ(l->State(), dsInsert);
        EXPECT_EQ(l->FieldByName("QUANTIDADE_EXPORTADA")->AsFloat(), 100);
        l->FieldByName("QUANTIDADE_EXPORTADA")->setValue(20);
        ui::guarded(&e, [&] { e.B_GravaClick(e.B_Grava); });
    });
    ui::guarded(f, [&] { f->BotaoExportacao("btnIncluiRemessaLote"); });
    expect().verify();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_NOTA_SAIDA = 14401").toInt(), 1);
    EXPECT_EQ(f->Q_ItemExportacaoSaida->RecordCount(), 1);
}

TEST_F(ItemExportacao, ALinkButtonOnANewItemStoresTheItemFirstAndKeepsItInEdit) {
    // A null item key puts the form on a new item. The form is already showing, so its show
    // handler is called directly.
    f->Abre(14402, QVariant());
    f->FormShow(f);
    auto& i = f->item().item;
    for (auto [c, v] : {std::pair{"CODIGO_PRODUTO", QVariant("92021")}, std::pair{"SEQUENCIAL_PRODUTO", QVariant(92021)},
                        std::pair{"CODIGO_MATERIAL", QVariant(9202)}, std::pair{"CODIGO_UNIDADE_MEDIDA", QVariant("UN")},
                        std::pair{"QUANTIDADE", QVariant(10.0)}, std::pair{"VALOR_UNITARIO", QVariant(100.0)}})
        i.set(c, v);
    ui::guarded(f, [&] { f->BotaoExportacao("btnExcluirRemessaLote"); });  // no link yet: nothing to delete
    // The button stores the item even when there is no link to delete, so the item now has a key
    // and the note counts two items: the earlier one and this one.
    ASSERT_FALSE(i.v("SEQUENCIAL_ITEM_NOTA_SERVICO").isNull());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 14402").toInt(), 2);
    EXPECT_TRUE(f->item().ctx.editando);
    EXPECT_FALSE(f->item().ctx.inserindo);
    EXPECT_TRUE(f->Q_ItemExportacaoSaida->Active());
}

TEST_F(ItemExportacao, TheAssetLimitIsCheckedBeforeTheLookUpOpens) {
    // With a quantity of 0 even the first asset is over the limit.
    f->item().item.set("QUANTIDADE", 0.0);
    expect().expect(ui::Prompt::Warning, "A quantidade de bens não pode ser maior que a quantidade total de itens!", mrOk);
    ui::guarded(f, [&] { f->B_AdicionaAdiantamentoClick(); });  // no look-up is expected
    expect().verify();
}

}  // namespace
