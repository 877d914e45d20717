// The note editor of a shipment's note on the demo plant, opened from the
// notes list as the user does: the totals, the weighings and the net
// weight, a refused item, the title generation's warnings and titles, the
// blocked client and the lock of an ordinary shipment.
#include "shipments/notes/entry/screens/faturamento_nota_saida.h"
#include "shipments/notes/list/nota_faturada.h"

#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>

namespace {

using namespace shipments;

// Runs the note editor the way a user reaches it: a shipment is loaded into the shared context,
// the notes list is built on it, and a click on the list opens the editor as a modal form. The
// work of a test happens inside callbacks registered before that click, because the click returns
// after the modal has closed. Checks compare two sources, the editor's own datasets and the values
// read back by SQL, to tell what is merely typed from what has been written. A list must be closed
// before the context it was opened with is cleared.
class NotaSaidaEditor : public karvo_test::DemoTest {
protected:
    // The list goes first, then the context it was opened on, then the base fixture with its
    // session. The null check covers a test that stopped before abre() had created a list.
    void TearDown() override {
        if (lista) {
            lista->FormDestroy(lista);
            lista->Free();
        }
        LimpaContexto();
        DemoTest::TearDown();
    }
    // The context is set before the list is created and shown. FormShow is called directly as the
    // event handler, and First() gives the buttons a defined current note. Any list already held
    // in lista is overwritten here without being freed, so a test that opens a second shipment has
    // to free the first one itself.
    void abre(int romaneio) {
        DefineContexto(LeContextoRomaneio(*session, romaneio));
        lista = TForm::Create<TF_Nota_Faturada>(nullptr);
        lista->FormShow(lista);
        lista->Q_Nota_Fiscal->First();
    }
    // "&Modifica" on the list's first note, with `corpo` on the editor.
    void modifica(const std::function<void(TF_Faturamento_Nota_Saida&)>& corpo) {
        // The expectation has to be in place before the click, since the editor opens and closes
        // within Click(). Setting mrCancel after the body closes the editor without saving, so
        // whatever the database holds afterwards was written by the steps in the body. The
        // callback keeps its own copy of corpo.
        expect().expectModal<TF_Faturamento_Nota_Saida>([corpo](TF_Faturamento_Nota_Saida& f) {
            corpo(f);
            f.ModalResult = mrCancel;
        });
        lista->B_Modifica->Click();
    }
    // Reads one numeric column straight from the database, bypassing the editor's unsaved values.
    // The column name is pasted into the SQL text because a bind parameter can't stand for a
    // column, while the note's number is bound. The default, 132011, is the note of shipment 13201
    // that these tests work on.
    double nota(const char* coluna, int n = 132011) {
        return scalar(QString("SELECT %1 FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N").arg(coluna), {{"N", n}})
            .toDouble();
    }
    // Null means that no list is open, which TearDown relies on.
    TF_Nota_Faturada* lista = nullptr;
};

TEST_F(NotaSaidaEditor, TheStandardNoteTotals325AndTheFrigNoteLeavesTheSpecialDiscountOut) {
    abre(13201);
    ASSERT_TRUE(lista->B_Modifica->isEnabled());
    modifica([&](TF_Faturamento_Nota_Saida& f) {
        EXPECT_FALSE(f.frigOuSoap);
        EXPECT_TRUE(f.B_AdicionaItem->isEnabled()) << "a distribution shipment with nothing distributed is open";
        EXPECT_FALSE(f.DBEdit_Pedido->ReadOnly());
        EXPECT_TRUE(f.DBEdit_RazaoSocial->ReadOnly()) << "what the note names stays read-only";
        EXPECT_EQ(f.Q_Item_Saida->RecordCount(), 2);
        f.MainTable->Edit();
        // Zeroing the field first proves the recalculation: the 312.50 expected below can then
        // come only from the items, not from the value the note was loaded with.
        f.MainTable->FieldByName("TOTAL_PRODUTOS")->setValue(0);
        f.Atualiza_Totais();
        EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), 325.00);
        EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("TOTAL_PRODUTOS")->AsFloat(), 312.50);
        EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("QUANTIDADE_VOLUMES")->AsFloat(), 20);
        EXPECT_EQ(f.Label_TotalDesconto->Caption(), "17,50");
        EXPECT_EQ(f.Edit_Condicao->Text(), "0") << "no payment condition";
    });
    // The first list is released and its context cleared before abre() replaces both. Setting the
    // pointer to null keeps TearDown away from the freed form should the second opening fail.
    lista->Free();
    lista = nullptr;
    LimpaContexto();
    abre(13202);
    modifica([&](TF_Faturamento_Nota_Saida& f) {
        EXPECT_TRUE(f.frigOuSoap);
        EXPECT_FALSE(f.DBEdit_Esp->isEnabled());
        f.Atualiza_Totais();
        EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), 1450.00);
    });
}

TEST_F(NotaSaidaEditor, AnOrdinaryShipmentsNoteIsLocked) {
    abre(8803);
    // The editor opens on the list's current note, and abre() leaves that on the first one, so the
    // list is moved to 88022 before the click.
    lista->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", 88022, {});
    expect().expectModal<TF_Faturamento_Nota_Saida>([](TF_Faturamento_Nota_Saida& f) {
        EXPECT_FALSE(f.B_AdicionaItem->isEnabled());
        EXPECT_FALSE(f.B_AdicionaDesconto->isEnabled());
        EXPECT_TRUE(f.DBEdit_Cliente->ReadOnly());
        // The lock covers items, discounts and the client, but generating the taxes stays
        // available.
        EXPECT_TRUE(f.B_GerarTributacao->isEnabled());
        f.ModalResult = mrCancel;
    });
    lista->B_Modifica->Click();
}

// A weighing re-saved from 5,250 to 7,250 kg moves the note's net weight by
// 2, a deleted one takes its weight off, and the item cannot be closed while
// its weighings do not match its quantity.
TEST_F(NotaSaidaEditor, WeighingsMoveTheNetWeightByTheirChange) {
    abre(13201);
    // Taken before the editor opens, so that every later weight is checked as a change from this
    // figure and not as an absolute value.
    const double antes = nota("PESO_LIQUIDO");
    modifica([&](TF_Faturamento_Nota_Saida& f) {
        // The last item is the one with two weighings, the same item that the count further down
        // looks up by its ID.
        f.Q_Item_Saida->Last();
        // This expectation is nested in the editor's own callback and must be registered before
        // B_ModificaItemClick opens the item.
        expect().expectModal<TF_Faturamento_Nota_Saida_Item>([&](TF_Faturamento_Nota_Saida_Item& i) {
            EXPECT_EQ(i.Q_Pesagens->RecordCount(), 2);
            EXPECT_FALSE(i.DBEdit_Produto->isEnabled()) << "an item in change keeps its product";
            i.Q_Pesagens->First();
            i.B_ModificaPesagemClick();
            i.Q_Pesagens->FieldByName("PESO")->setValue(7.25);
            i.Q_Pesagens->Post();
            // The value is read by SQL while the note itself is still unsaved, so posting a
            // weighing has to write the new net weight at once.
            EXPECT_DOUBLE_EQ(nota("PESO_LIQUIDO"), antes + 2);
            // Saved again unchanged: nothing more.
            i.B_ModificaPesagemClick();
            // Only the difference between old and new weight may be added. Here that is 7.25 -
            // 7.25 = 0, whereas adding the whole weight on each save would raise the note by
            // another 7.25.
            i.Q_Pesagens->Post();
            EXPECT_DOUBLE_EQ(nota("PESO_LIQUIDO"), antes + 2);
            // The weighings were 5.25 + 4.75 = 10, equal to the item's quantity. With the first
            // one at 7.25 they make 12, and closing is refused.
            expect().expect(ui::Prompt::Error,
                            "O total de pesagens ( 12,000 ), não confere com a quantidade do item ( 10,000 ) !");
            // Starts as caHide so that caNone can come only from FormClose refusing to close.
            TCloseAction a = caHide;
            i.FormClose(&i, a);
            EXPECT_EQ(a, caNone);
            expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
            i.Q_Pesagens->First();
            i.B_ExcluiPesagemClick();
            // The deleted weighing counts with its current 7.25 and not with the 5.25 it had at
            // the start, so the note ends 5.25 below its first weight.
            EXPECT_DOUBLE_EQ(nota("PESO_LIQUIDO"), antes + 2 - 7.25);
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = 1320112"), 1);
            // Matching again, the item closes (its typed quantity dropped).
            i.DS_Item->DataSet()->Edit();
            // 4.75 is the weight of the one weighing left, so the check passes and closing goes on
            // to the question about unsaved data.
            i.DS_Item->DataSet()->FieldByName("QUANTIDADE")->setValue(4.75);
            expect().expect(ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrNo);
            i.ModalResult = mrCancel;
        });
        f.B_ModificaItemClick();
        // The earlier checks read the database; this one makes sure the editor's row in memory
        // carries the same weight after the item has closed.
        EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("PESO_LIQUIDO")->AsFloat(), antes + 2 - 7.25) << "the list's row follows";
        // The totals left the note in edit: closing asks.
        expect().expect(ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrNo);
    });
}

TEST_F(NotaSaidaEditor, AnItemWithoutIcmsGroupWritesNothingAndKeepsTheNoteAsTyped) {
    abre(13201);
    const int itens = conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_SAIDA_PRODUTO");
    modifica([&](TF_Faturamento_Nota_Saida& f) {
        f.MainTable->Edit();
        // Typed but not posted, so that finding this text in the database later shows that opening
        // a new item saved the note.
        f.MainTable->FieldByName("OBSERVACOES_CORPO")->setValue("Entregar pela manhã");
        expect().expectModal<TF_Faturamento_Nota_Saida_Item>([&](TF_Faturamento_Nota_Saida_Item& i) {
            TDataSet* d = i.DS_Item->DataSet();
            EXPECT_EQ(d->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), "P") << "not METODO_B";
            d->FieldByName("CODIGO_PRODUTO")->setValue("13203");
            d->FieldByName("QUANTIDADE")->setValue(2);
            // 0.125 is exact in binary, so the product with 1 is a true tie: half to even gives
            // 0.12 where rounding half up would give 0.13. The product with 2 is 0.25 and needs no
            // rounding.
            d->FieldByName("VALOR_UNITARIO")->setValue(0.125);
            i.CalculaTotal();
            EXPECT_DOUBLE_EQ(d->FieldByName("VALOR_TOTAL")->AsFloat(), 0.25);
            d->FieldByName("QUANTIDADE")->setValue(1);
            i.CalculaTotal();
            EXPECT_DOUBLE_EQ(d->FieldByName("VALOR_TOTAL")->AsFloat(), 0.12) << "halves to even";
            expect().expect(ui::Prompt::Information, "Grupo Icms não encontrado para o produto!");
            // The message tells the user the reason and EAbort then stops the save. The item's
            // dataset stays in insert, so the typed values can be corrected and saved again.
            EXPECT_THROW(i.Grava(), EAbort);
            EXPECT_EQ(d->State(), dsInsert) << "the item stays as typed";
            expect().expect(ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrNo);
            i.ModalResult = mrCancel;
        });
        f.B_AdicionaItemClick();
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_SAIDA_PRODUTO"), itens);
        // The note is still in edit although its text has already reached the database, so the
        // user can carry on typing.
        EXPECT_EQ(f.MainTable->State(), dsEdit);
        EXPECT_EQ(scalar("SELECT OBSERVACOES_CORPO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 132011").toString(),
                  "Entregar pela manhã")
            << "the note was saved before the item";
        // Leaves the edit state, which would otherwise bring up the question about unsaved changes
        // when the editor closes.
        f.MainTable->Cancel();
    });
}

TEST_F(NotaSaidaEditor, GeneratingTitlesWarnsWithoutAgentOrConditionAndThenSplitsTheTotal) {
    abre(13201);
    // A lambda and not a stored number, because the count is taken again before and after the
    // titles are generated. It counts the rows that link titles to the note.
    auto titulos = [&] {
        return conta("SELECT COUNT(*) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 132011");
    };
    modifica([&](TF_Faturamento_Nota_Saida& f) {
        EXPECT_TRUE(f.B_GerarTitulos->isEnabled());
        f.Edit_Cobranca->setText("1");
        // The agent is checked before the payment condition: this note has neither, yet only the
        // agent's warning appears.
        expect().expect(ui::Prompt::Warning, "Agente de Vendas deve ser informado!");
        EXPECT_THROW(f.B_GerarTitulosClick(), EAbort);
        f.Edit_Agente->setText("13201");
        f.Edit_Condicao->setText("0");
        expect().expect(ui::Prompt::Warning, "Condição de Pagamento deve ser informada!");
        EXPECT_THROW(f.B_GerarTitulosClick(), EAbort);
        EXPECT_EQ(titulos(), 0);
        f.Edit_Condicao->setText("306090");
        // Called directly in place of the user leaving the field. It looks up the code and fills
        // the label with the description.
        f.CondicaoExit();
        EXPECT_EQ(f.Label_Condicao->Caption(), "30/60/90 dias");
        f.B_GerarTitulosClick();
        EXPECT_EQ(titulos(), 3);
        EXPECT_EQ(f.Q_Titulos->RecordCount(), 3);
        EXPECT_FALSE(f.B_GerarTitulos->isEnabled()) << "titles exist";
        EXPECT_EQ(f.Label_Agente->Caption(), "Vendas Centro-Oeste Ltda");
    });
    // The titles must add up to the note's total to the cent. Three equal parts of 325.00, for
    // example, would be 108.33 each and make 324.99, so the missing cent has to land on one of
    // them.
    EXPECT_DOUBLE_EQ(scalar("SELECT SUM(T.VALOR) FROM KARVO_FIN.TITULO_RECEBER T JOIN KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                            "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_NOTA_SAIDA = 132011")
                         .toDouble(),
                     nota("VALOR_TOTAL"));
}

TEST_F(NotaSaidaEditor, ABlockedClientIsRefusedAndTheTaxesComeFromTheItems) {
    abre(13201);
    modifica([&](TF_Faturamento_Nota_Saida& f) {
        f.MainTable->Edit();
        f.MainTable->FieldByName("CODIGO_CLIENTE")->setValue(13201);
        expect().expect(ui::Prompt::Error, "Não é possível realizar esta operação com um cliente bloqueado !");
        EXPECT_THROW(f.ClienteExit(), EAbort);
        // The refusal leaves the note in edit, so another client can be entered straight away
        // without calling Edit() again.
        f.MainTable->FieldByName("CODIGO_CLIENTE")->setValue(13202);
        f.ClienteExit();
        EXPECT_EQ(f.MainTable->FieldByName("RAZAO_SOCIAL")->AsString(), "Mercado Liberado Ltda");
        f.B_GerarTributacaoClick();
        EXPECT_EQ(f.Q_Tributacao_Saida->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(f.Q_Tributacao_Saida->FieldByName("IMPOSTO_DEBITADO")->AsFloat(), 37.50);
        EXPECT_EQ(f.MainTable->FieldByName("CODIGO_NATUREZA_OPERACAO")->AsInteger(), 5101);
    });
    // The test doesn't post the note and closes the editor with mrCancel, so the client can have
    // been saved only by generating the taxes.
    EXPECT_EQ(scalar("SELECT CODIGO_CLIENTE FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 132011").toInt(), 13202)
        << "the taxes saved the note first";
}

// "&Adiciona" on the list: a new note with the shipment's defaults, written
// when the editor saves it.
TEST_F(NotaSaidaEditor, AddingANoteTakesTheShipmentsDefaults) {
    abre(13201);
    ASSERT_TRUE(lista->B_Adiciona->isEnabled());
    const int antes = conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 13201");
    expect().expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida& f) {
        TDataSet* d = f.MainTable;
        EXPECT_EQ(d->State(), dsInsert);
        EXPECT_EQ(d->FieldByName("SITUACAO")->AsString(), "G");
        EXPECT_EQ(d->FieldByName("CODIGO_EMPRESA")->AsInteger(), 3);
        EXPECT_EQ(d->FieldByName("TIPO_FRETE")->AsString(), "C");
        // The number and the client are not among the defaults checked above, so the test enters
        // them before saving.
        d->FieldByName("NOTA_SAIDA")->setValue(1399);
        d->FieldByName("CODIGO_CLIENTE")->setValue(7601);
        f.B_Grava->Click();
    });
    lista->B_Adiciona->Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 13201"), antes + 1);
    EXPECT_EQ(lista->novo_registro, 0);
    // With novo_registro back at 0, a direct Insert on the list's dataset is refused, which keeps
    // blank rows out of the grid.
    EXPECT_THROW(lista->Q_Nota_Fiscal->Insert(), EAbort) << "only through \"&Adiciona\"";
}

}  // namespace
