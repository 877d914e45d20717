// The returns-of-goods screens on the demo: the wizard's routes by kind and
// its cancel from every page, the payable title of kind 7 and the update
// that fails and is retried inside the return's transaction; the reasons'
// defaults, the weight-loss box and a save inside an open return; the
// shipped quantities typed by hand.

#include "shipments/returns/screens/devolucao_exportacao_produtos_manual.h"
#include "shipments/returns/screens/devolucao_mercadoria_assistente.h"
#include "shipments/returns/screens/motivo_devolucao.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "receivables/instructions_batch/instrucao_titulo.h"
#include "receivables/settlement/recebimento_titulo.h"
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"

#include "framework/routines/clausula_in.h"
#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global2.h"
#include "tests/shipments/returns/screens/assistente_fixture.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QRadioButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

using namespace shipments;

// Tests share the context d and the wizard w of the base fixture. A test calls abre first, which
// starts a transaction that nothing in this class ends, so the tests end it themselves with
// Rollback or Commit, standing in for the return screen. TearDown frees just the last w; a test
// that opens several wizards frees each one and sets w to null before the next abre.
class Telas : public karvo_test::AssistenteTest {
protected:
    // The return screen's part: the return of a demo note, in its transaction.
    void abre(int nota, int tipo, bool integral = false) {
        // d is filled and the global pointed at it before the wizard is created, so the form finds
        // a complete return from its first moment. The tests later read the outcome back from d,
        // such as concluido, idDevolucao and the list of returned items.
        d = LeDevolucao(*session, nota, tipo, integral, false);
        F_DevolucaoMercadoria = &d;
        module->Database1->StartTransaction();
        w = TForm::Create<TF_DevolucaoMercadoriaAssistente>(nullptr);
        w->Show();
    }
    // setText does not move the focus, so no exit event would follow it. The handler is called by
    // hand to have the code checked as if the user had left the box.
    void motivo(const char* codigo) {
        w->Edit_Motivo->setText(codigo);
        w->Edit_MotivoExit(w->Edit_Motivo);
    }
    // Both prompts are queued before the click because the dialogs come up while Click is still
    // running. The wizard must already be past the reason page.
    void atualiza() {
        expect()
            .expect(ui::Prompt::Question, "Confirma atualização do pedido? ", mrYes)
            .expect(ui::Prompt::Information, "Processamento Concluído!");
        w->B_AtualizaPedido->Click();
    }
    // This only queues the answer; the caller must then click the instruction button of its page.
    // The dialog is left with mrCancel, so no instruction is given.
    void instrucaoFechada() {
        expect().expectModal<TF_Instrucao_Titulo>([](TF_Instrucao_Titulo& f) {
            EXPECT_TRUE(f.devolucao);
            EXPECT_FALSE(f.B_Pesquisa->isEnabled());
            f.ModalResult = mrCancel;
        });
    }
    // The count sees the rows of the open transaction too: it gives 1 right after an update and 0
    // again after the rollback.
    int devolucoes() {
        return conta("SELECT COUNT(*) FROM KARVO_VEN.DEVOLUCAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
                     {{"P", d.sequencialPedido}});
    }
    // A finished or cancelled wizard is only hidden. The object lives on until Free, so its fields
    // can still be read after this turns false.
    bool aberta() const { return w->isVisible(); }
};

// Every kind's forward route: the pages shown, one after the other, and how
// it ends (finished, or on a page it cannot leave here).
TEST_F(Telas, ForwardRouteOfEveryKind) {
    // paginas lists the pages in the order they are shown, starting with the one the wizard opens
    // on. conclui tells whether the route ends with the wizard closed and d.concluido set.
    struct Caso {
        int tipo, nota;
        QList<int> paginas;
        bool conclui;
    };
    // Kind 4 stands here twice because the note decides its route: 13405 finishes from page 0
    // right after the update, while 13401 goes on through 1 and 7. Kind 2 opens straight on page 5
    // and asks for no reason. Kind 7 is missing because PayableTitleOfKindSeven covers it.
    const Caso casos[] = {
        {0, 13401, {6, 0, 1}, true},     {1, 13401, {6, 0, 4}, false},    {2, 13401, {5}, true},
        {3, 13401, {6, 0, 1}, true},     {4, 13405, {6, 0}, true},        {4, 13401, {6, 0, 1, 7}, true},
        {5, 13401, {6}, false},          {6, 13401, {6, 0, 9}, true},     {8, 13401, {6, 10, 0, 5}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << " note " << c.nota);
        abre(c.nota, c.tipo);
        QList<int> vistas{w->PaginaAtual()};
        // A page is added only when it differs from the last one and the wizard is still open, so
        // the click that finishes adds nothing. For kind 0 the list grows {6}, {6, 0}, {6, 0, 1}
        // and stays so when page 1 concludes.
        auto anota = [&] {
            if (aberta() && vistas.last() != w->PaginaAtual()) vistas << w->PaginaAtual();
        };
        // The longest route has four pages, so eight steps are plenty; the limit ends the loop
        // when a page does not let go, and the page list then shows where it stuck.
        for (int passo = 0; passo < 8 && aberta(); ++passo) {
            const int p = w->PaginaAtual();
            if (p == 6) {
                EXPECT_FALSE(w->B_Avancar[6]->isEnabled());
                motivo("1");
                w->B_Avancar[6]->Click();
                // Kind 5 is followed no further than this click. The break also skips anota, so
                // its list stays {6}.
                if (c.tipo == 5) break;
            } else if (p == 10) {
                // The column is taken by position, so the test need not know its name. Locate must
                // succeed before OK is pressed, or another order would be picked.
                expect().expectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& f) {
                    ASSERT_TRUE(f.Query->Locate(f.Query->Fields(0)->FieldName(), 13406, {}));
                    f.B_OK->Click();
                });
                w->b_pedidoAbatimento->Click();
                EXPECT_EQ(w->sequencial_pedido_abatimento.toInt(), 13406);
                w->B_Avancar[10]->Click();
            } else if (p == 0) {
                EXPECT_FALSE(w->B_Avancar[0]->isEnabled()) << "not before the update";
                atualiza();
                w->B_Avancar[0]->Click();
            } else if (p == 1 || p == 5 || p == 9) {
                // Pages 1, 5 and 9 follow one pattern, an instruction button that opens up
                // "Concluir", but each has a button of its own.
                const int k = p;
                EXPECT_FALSE(w->B_Concluir[k]->isEnabled()) << "not before the instruction";
                instrucaoFechada();
                (k == 1 ? w->B_Instrucao : k == 5 ? w->B_Instrucao5 : w->SpeedButton6)->Click();
                // Having opened the instruction is enough: the dialog came back with mrCancel and
                // the wizard still finishes.
                w->B_Concluir[k]->Click();
            } else if (p == 7) {
                // The pending record is cancelled before the form closes, so no receivable title
                // is saved. Page 7 can be concluded all the same, as the kind 4 route on note
                // 13401 shows.
                expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([](TF_Titulo_Receber_Novo_Detalhe& f) {
                    EXPECT_TRUE(f.titulo_devolucao);
                    f.MainTable->Cancel();
                    f.ModalResult = mrCancel;
                });
                w->B_TituloReceber->Click();
                w->B_Concluir[7]->Click();
            } else {
                break;  // page 4: the order editor has tests of its own
            }
            anota();
        }
        if (script) script->verify();
        EXPECT_EQ(vistas, c.paginas);
        EXPECT_EQ(!aberta(), c.conclui);
        EXPECT_EQ(d.concluido, c.conclui);
        // Written as an implication: it holds at once for the other kinds and tests the button
        // just for kind 1, whose route stops on page 4.
        EXPECT_TRUE(c.tipo != 1 || w->B_GerarPedido->isEnabled());
        // Most cases return the same note, so the rows of one case must be gone before the next
        // one opens it.
        module->Database1->Rollback();
        w->Free();
        w = nullptr;
    }
}

// Cancel asks on every page but the reason's; Yes empties the work list and
// ends unfinished, No keeps the wizard as it was.
TEST_F(Telas, CancelFromEveryPage) {
    for (int pagina : {0, 1, 4, 5, 6, 7, 8, 9, 10, 11}) {
        for (bool sim : {false, true}) {
            // The reason's page asks nothing, so there is no No to answer; it is run once, as a
            // Yes.
            if (pagina == 6 && !sim) continue;
            SCOPED_TRACE(testing::Message() << "page " << pagina << (sim ? " yes" : " no"));
            abre(13401, 0);
            // The page is shown directly, with no reason given and no update made, so what is
            // tested is the cancel button of that page alone.
            w->MostraPagina(pagina);
            if (pagina != 6)
                expect().expect(ui::Prompt::Warning, "Todo processo já realizado será desfeito!", sim ? mrYes : mrNo);
            w->B_Cancelar[pagina]->Click();
            script->verify();
            EXPECT_EQ(aberta(), !sim);
            // This checks both ways: after Yes the work list must be empty, after No it must still
            // hold the items that LeDevolucao put there.
            EXPECT_EQ(d.itens_devolvidos.empty(), sim);
            EXPECT_FALSE(d.concluido);
            module->Database1->Rollback();
            w->Free();
            w = nullptr;
        }
    }
}

// The look-up offers reason 4 although it is inactive, and choosing it opens the way forward. An
// empty code, zero and a code that no reason has are each refused with the prompt, and "Avançar"
// closes again after having been enabled.
TEST_F(Telas, ReasonLookUpOffersInactiveReasonsAndRefusesNone) {
    abre(13401, 7);
    expect().expectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& f) {
        ASSERT_TRUE(f.Query->Locate(f.Query->Fields(0)->FieldName(), 4, {})) << "the inactive reason";
        f.B_OK->Click();
    });
    w->b_motivo->Click();
    EXPECT_EQ(w->Edit_Motivo->Text(), "4");
    EXPECT_TRUE(w->B_Avancar[6]->isEnabled());
    for (const char* codigo : {"", "0", "777"}) {
        expect().expect(ui::Prompt::Information, "É necessário informar o motivo da Devolução! ");
        motivo(codigo);
        EXPECT_FALSE(w->B_Avancar[6]->isEnabled()) << codigo;
    }
    script->verify();
}

// Kind 7: the payable detail opens preset; closed unsaved nothing is linked
// and it can run again; saved, the link is written and "&Concluir" finishes.
// The return screen's commit keeps it all; its rollback keeps nothing.
TEST_F(Telas, PayableTitleOfKindSeven) {
    // The order of the passes matters. The cancelled one rolls back and expects no return for the
    // order, which would fail if the concluded one, which commits, had run before it.
    for (bool conclui : {false, true}) {
        SCOPED_TRACE(conclui ? "concluded" : "cancelled");
        abre(13401, 7, true);
        motivo("2");
        w->B_Avancar[6]->Click();
        atualiza();
        // The key is set by the update and kept in a local, so that the counts can look for the
        // rows after the wizard has ended and the transaction is over.
        const QVariant id = d.idDevolucao;
        ASSERT_FALSE(id.isNull());
        if (!conclui) {
            expect().expect(ui::Prompt::Warning, "Todo processo", mrYes);
            w->B_Cancelar[0]->Click();
            script->verify();
            EXPECT_FALSE(aberta());
            // The wizard's cancel does not end the transaction. It is this rollback, the return
            // screen's part, that removes the return and its items and puts the returned quantity
            // back to 0.
            module->Database1->Rollback();
            EXPECT_EQ(devolucoes(), 0);
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :I",
                            {{"I", id}}),
                      0);
            EXPECT_EQ(scalar("SELECT QUANTIDADE_DEVOLVIDA FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 13401")
                          .toDouble(),
                      0);
            continue;
        }
        expect().expectModal<TF_Titulo_Pagar_Detalhe>([](TF_Titulo_Pagar_Detalhe& e) {
            TQuery* t = e.MainTable;
            EXPECT_EQ(t->State(), dsInsert);
            EXPECT_EQ(t->FieldByName("CODIGO_EMPRESA")->AsInteger(), 1);
            EXPECT_EQ(t->FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 13401);
            EXPECT_DOUBLE_EQ(t->FieldByName("VALOR")->Value().toDouble(), 3140);
            EXPECT_FALSE(e.B_Novo->isEnabled());
            // The form opens with the insert already started. Cancelling it before closing leaves
            // no title, so gerou_titulo stays 0 and the same button can open the detail again.
            t->Cancel();
            e.ModalResult = mrCancel;
        });
        w->B_Avancar[0]->Click();
        script->verify();
        EXPECT_EQ(w->gerou_titulo.toInt(), 0);
        EXPECT_EQ(w->B_Avancar[0]->Caption(), "&Avançar");
        EXPECT_TRUE(w->B_Cancelar[0]->isEnabled());
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.DEVOLUCAO_PEDIDO_PAGAR WHERE ID_DEVOLUCAO_PEDIDO = :I",
                        {{"I", id}}),
                  0);

        // Filled inside the dialog and compared after it has closed. The key is already there
        // while the record is being inserted, so it is read before the save.
        QVariant chave;
        expect().expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& e) {
            TQuery* t = e.MainTable;
            t->FieldByName("NUMERO_TITULO")->setValue("DV-13401");
            t->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->setValue(10);
            // The kind is held twice, as a sequence and as a code. Reading the code from the row
            // with sequence 10 keeps the two in agreement.
            t->FieldByName("CODIGO_ESPECIE")->setValue(
                scalar("SELECT CODIGO_ESPECIE FROM KARVO_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = 10"));
            t->FieldByName("CODIGO_EMPRESA_LOCAL")->setValue(1);
            t->FieldByName("CODIGO_INDICE")->setValue(1);
            t->FieldByName("DATA_VENCIMENTO")->setValue(QDateTime(hostdb::clock::today().addDays(10), QTime()));
            t->FieldByName("DATA_VENCIMENTO_ORIGINAL")->setValue(QDateTime(hostdb::clock::today().addDays(10), QTime()));
            chave = t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
            e.B_Grava->click();
            EXPECT_FALSE(e.isVisible()) << "saved";
            // If the save is refused the form is still open. The record is dropped and the form
            // closed here, so the test fails on the check above and does not hang in the modal
            // loop.
            if (e.isVisible()) {
                t->Cancel();
                e.ModalResult = mrCancel;
            }
        });
        w->B_Avancar[0]->Click();
        script->verify();
        EXPECT_TRUE(module->Database1->InTransaction()) << "the title is written in the return's transaction";
        // gerou_titulo holds the key of the saved title, and 0 means none. Once it is set, the
        // button that opened the detail finishes the wizard, and neither cancel nor a second
        // update is offered.
        EXPECT_EQ(w->gerou_titulo.toDouble(), chave.toDouble());
        EXPECT_EQ(w->B_Avancar[0]->Caption(), "&Concluir");
        EXPECT_FALSE(w->B_Cancelar[0]->isEnabled());
        EXPECT_FALSE(w->B_AtualizaPedido->isEnabled());
        w->B_Avancar[0]->Click();
        EXPECT_FALSE(aberta());
        EXPECT_TRUE(d.concluido);
        // The wizard finishes without committing. The counts below therefore show what the return
        // screen's commit has kept.
        module->Database1->Commit();
        EXPECT_EQ(devolucoes(), 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :I",
                        {{"I", id}}),
                  2);
        // The join proves the link and the title together: one linked row whose title carries the
        // supplier and the amount 3140 that the form was opened with.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.DEVOLUCAO_PEDIDO_PAGAR P JOIN KARVO_FIN.TITULO_PAGAR T "
                        "ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR WHERE P.ID_DEVOLUCAO_PEDIDO = :I "
                        "AND T.CODIGO_FORNECEDOR = 13401 AND T.VALOR = 3140",
                        {{"I", id}}),
                  1);
        w->Free();
        w = nullptr;
    }
}

// Re-invoicing after the order is typed: page 8's manual export only under
// 'METODO_E', the box transfer disabled; page 11 goes to the instruction or
// runs the payable step, and the instruction page goes back to page 11.
TEST_F(Telas, ReinvoicingPagesAfterTheOrder) {
    for (const char* metodo : {"METODO_A", "METODO_E"}) {
        SCOPED_TRACE(metodo);
        // The method is written before abre, so the wizard finds it in place when it is created.
        exec("UPDATE KARVO.CONFIG_KARVO SET CALCULO_FATURAMENTO = :M", {{"M", metodo}});
        abre(13401, 1);
        w->MostraPagina(4);  // as when the return-order editor has closed
        // The order editor did not run, so the button is enabled by hand.
        w->B_Avancar[4]->setEnabled(true);
        w->B_Avancar[4]->Click();
        EXPECT_EQ(w->PaginaAtual(), 8);
        // isVisibleTo looks at the hidden state of the button and its parents up to w, so it is
        // asked while page 8 is the one shown.
        EXPECT_EQ(w->B_ExportacaoManual->isVisibleTo(w), QString(metodo) == "METODO_E");
        EXPECT_TRUE(w->B_ExportacaoProdutos->isEnabled());
        w->B_Avancar[8]->Click();
        EXPECT_EQ(w->PaginaAtual(), 11);
        EXPECT_TRUE(w->RB_Instrucao->isChecked());
        w->B_Avancar[11]->Click();
        EXPECT_EQ(w->PaginaAtual(), 1);
        EXPECT_FALSE(w->B_Concluir[1]->isEnabled());
        w->B_Voltar[1]->Click();
        EXPECT_EQ(w->PaginaAtual(), 11);
        // The instruction is the preset choice, so the payable step must be picked. With it the
        // same button opens a dialog and does not change the page; closed unsaved, caption and way
        // back stay as they were.
        w->RB_TituloPagar->setChecked(true);
        expect().expectModal<TF_Titulo_Pagar_Detalhe>([](TF_Titulo_Pagar_Detalhe& e) {
            e.MainTable->Cancel();
            e.ModalResult = mrCancel;
        });
        w->B_Avancar[11]->Click();
        script->verify();
        EXPECT_EQ(w->B_Avancar[11]->Caption(), "&Avançar");
        EXPECT_TRUE(w->B_Voltar[11]->isEnabled());
        EXPECT_TRUE(aberta());
        module->Database1->Rollback();
        w->Free();
        w = nullptr;
    }
}

// A failing update shows its reason and takes back only its own rows; the
// retry makes one return.
TEST_F(Telas, FailedUpdateShowsTheReasonAndCanBeRetried) {
    abre(13401, 0);
    motivo("1");
    w->B_Avancar[6]->Click();
    // This item carries only a product and is not one of the note's. It makes the update fail;
    // with it removed, the same update goes through.
    ItemDevolvido estranho;
    estranho.SEQUENCIAL_PRODUTO = 8003;
    d.itens_devolvidos.push_back(estranho);
    expect()
        .expect(ui::Prompt::Question, "Confirma atualização do pedido? ", mrYes)
        .expect(ui::Prompt::Error, "Erro ao atualizar o pedido devolvido");
    w->B_AtualizaPedido->Click();
    script->verify();
    EXPECT_FALSE(w->atualiza_item);
    EXPECT_FALSE(w->B_Avancar[0]->isEnabled());
    EXPECT_TRUE(w->B_AtualizaPedido->isEnabled());
    // The count runs before the test's rollback, so it shows that the failed update has undone its
    // own rows by itself.
    EXPECT_EQ(devolucoes(), 0);
    // pop_back takes off the item pushed above, which relies on the failed update leaving the work
    // list in its order.
    d.itens_devolvidos.pop_back();
    atualiza();
    script->verify();
    EXPECT_EQ(devolucoes(), 1);
    EXPECT_TRUE(w->B_Avancar[0]->isEnabled());
    EXPECT_FALSE(w->B_AtualizaPedido->isEnabled());
    module->Database1->Rollback();
}

// The settlement in return mode: the client's titles, the filters locked.
TEST_F(Telas, SettlementOfTheClientsTitles) {
    abre(13401, 0, true);
    expect().expectModal<TF_Recebimento_Titulo>([](TF_Recebimento_Titulo& f) {
        EXPECT_TRUE(f.devolucao);
        EXPECT_TRUE(f.devolucao_integral);
        EXPECT_EQ(f.Edit2->Text(), "5010");
        EXPECT_EQ(f.Label2->Caption(), "ABC DISTRIBUIDORA DE CARNES LTDA");
        EXPECT_EQ(f.ComboBox1->ItemIndex(), 2);
        for (QWidget* c : std::initializer_list<QWidget*>{f.Edit2, f.ComboBox1, f.DataBase, f.b_cliente, f.Edit_Mes})
            EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_EQ(F_Recebimento_Titulo, &f);
        f.ModalResult = mrCancel;
    });
    // The handler is called directly, so the settlement is reached without a reason or an update.
    // The global F_Recebimento_Titulo is set just while the form is open and is null again
    // afterwards.
    w->B_BaixaTituloClick(nullptr);
    script->verify();
    EXPECT_EQ(F_Recebimento_Titulo, nullptr);
    module->Database1->Rollback();
}

// A new reason starts active, to be confirmed and without weight loss, and is stored that way. An
// existing weight-loss reason shows its box checked and locked.
TEST_F(Telas, NewReasonDefaultsAndWeightLossStaysOne) {
    auto* l = TForm::Create<TF_MotivoDevolucao>(nullptr);
    // TearDown frees only w and the look-up forms. This guard frees the list form even when an
    // ASSERT leaves the test early.
    struct Libera {
        TF_MotivoDevolucao* l;
        ~Libera() { l->Free(); }
    } libera{l};
    l->Show();
    QStringList codigos;
    for (l->Q_Motivo->First(); !l->Q_Motivo->Eof(); l->Q_Motivo->Next())
        codigos << l->Q_Motivo->FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA")->AsString();
    EXPECT_EQ(codigos, QStringList({"1", "2", "3"})) << "the inactive reason is not listed";
    // Switching the radio button reloads the list at once: three active reasons, then the single
    // inactive one. It is set back to active so that the new reason can be located in the list
    // later.
    l->RB_Inativo->setChecked(true);
    EXPECT_EQ(l->Q_Motivo->RecordCount(), 1);
    l->RB_Ativo->setChecked(true);

    QVariant novo;
    expect().expectModal<TF_MotivoDevolucaoDetalhe>([&](TF_MotivoDevolucaoDetalhe& e) {
        EXPECT_TRUE(e.DBCheckBox_Ativo->isChecked());
        EXPECT_TRUE(e.DBCheckBox_Confirmar->isChecked());
        EXPECT_FALSE(e.DBCheckBox_QuebraPeso->isChecked());
        EXPECT_TRUE(e.DBCheckBox_QuebraPeso->isEnabled());
        e.MainTable->FieldByName("DESCRICAO")->setValue("Produto vencido");
        novo = e.MainTable->FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA")->Value();
        e.B_Grava->Click();
        e.ModalResult = mrOk;
    });
    l->B_Novo->Click();
    script->verify();
    // The code and the ID must both equal the new key, so one parameter serves for the two
    // columns.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :C "
                    "AND ID_MOTIVO_DEVOLUCAO_VENDA = :C AND ATIVO = 1 AND CONFIRMAR_MOTIVO = 1 AND QUEBRA_PESO = 0",
                    {{"C", novo}}),
              1);
    ASSERT_TRUE(l->Q_Motivo->Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", novo, {}));
    EXPECT_EQ(l->Q_Motivo->FieldByName("DESCRICAO_CONFIRMAR")->AsString(), "Sim");

    // Reason 3 is the weight-loss one of the demo data. The row must be current before B_Altera
    // opens the detail for it.
    ASSERT_TRUE(l->Q_Motivo->Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", 3, {}));
    expect().expectModal<TF_MotivoDevolucaoDetalhe>([](TF_MotivoDevolucaoDetalhe& e) {
        EXPECT_TRUE(e.DBCheckBox_QuebraPeso->isChecked());
        EXPECT_FALSE(e.DBCheckBox_QuebraPeso->isEnabled()) << "a weight-loss reason stays one";
        e.ModalResult = mrCancel;
    });
    l->B_Altera->Click();
    script->verify();
}

// While a return is open a saved reason waits for the return's end: the
// return screen's rollback takes it back with the rest.
TEST_F(Telas, ReasonSavedInsideAnOpenReturnIsNotCommitted) {
    abre(13401, 0);
    motivo("1");
    w->B_Avancar[6]->Click();
    atualiza();
    expect().expectModal<TF_MotivoDevolucao>([&](TF_MotivoDevolucao& l) {
        // The inner answer is queued while the list form is already running, just before the click
        // that opens the detail, so each dialog finds its own handler.
        expect().expectModal<TF_MotivoDevolucaoDetalhe>([](TF_MotivoDevolucaoDetalhe& e) {
            e.MainTable->FieldByName("DESCRICAO")->setValue("Avaria na descarga");
            e.B_Grava->Click();
            e.ModalResult = mrOk;
        });
        l.B_Novo->Click();
        l.ModalResult = mrOk;
    });
    // The update has moved the wizard's work on from the reason's page, so that page is brought
    // back to reach its button.
    w->MostraPagina(6);
    w->b_cadastroMotivo->Click();
    script->verify();
    EXPECT_TRUE(module->Database1->InTransaction());
    // The saved reason is visible inside the open transaction. That the count drops to 0 after the
    // rollback shows the save did not commit it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE DESCRICAO = 'Avaria na descarga'"), 1);
    module->Database1->Rollback();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE DESCRICAO = 'Avaria na descarga'"), 0);
    EXPECT_EQ(devolucoes(), 0);
}

// The form takes its order from IN list 0. It saves a row on Post, copies the shipped quantity to
// the one to invoice, refuses new rows and writes a pending edit when it closes.
TEST_F(Telas, ManualExportTypesTheShippedQuantity) {
    LimpaClausulaIn(0);
    auto* f = TForm::Create<TF_DevolucaoExportacaoProdutosManual>(nullptr);
    struct Libera {
        TF_DevolucaoExportacaoProdutosManual* f;
        ~Libera() { f->Free(); }
    } libera{f};
    f->Show();
    EXPECT_EQ(f->Edit_Pedido->Text(), "0");
    // With the list empty there is no order to load, so a closed query and an open one without
    // rows are both accepted.
    EXPECT_FALSE(f->Q_Itens->Active() && !f->Q_Itens->IsEmpty());
    f->Close();

    // The same form is shown a second time, which proves that the order is read at each Show and
    // not once at creation.
    InsereClausulaIn(0, 13401.0);
    f->Show();
    EXPECT_EQ(f->Edit_Pedido->Text(), "13401");
    EXPECT_EQ(f->Lb_Cliente->Caption(), "ABC DISTRIBUIDORA DE CARNES LTDA");
    ASSERT_EQ(f->Q_Itens->RecordCount(), 2);
    f->Q_Itens->First();
    f->Q_Itens->Edit();
    f->Q_Itens->FieldByName("QUANTIDADE_EXPEDIDO")->setValue(40);
    f->Q_Itens->FieldByName("QUANTIDADE_PESO")->setValue(815.5);
    f->Q_Itens->Post();
    // Only the shipped quantity and the weight were typed. The 40 in the middle is
    // QUANTIDADE_FATURAR, which follows the shipped quantity.
    EXPECT_EQ(scalar("SELECT QUANTIDADE_EXPEDIDO || '/' || QUANTIDADE_FATURAR || '/' || QUANTIDADE_PESO "
                     "FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 13401")
                  .toString(),
              "40/40/815.5");
    f->Q_Itens->Append();
    EXPECT_EQ(f->Q_Itens->State(), dsBrowse) << "a new row goes at once";
    EXPECT_EQ(f->Q_Itens->RecordCount(), 2);
    // A pending edit is written on closing.
    f->Q_Itens->Last();
    // Last moves to item 13402. Its edit is left without a Post, so the 12 found in
    // QUANTIDADE_FATURAR can only have been written by Close.
    f->Q_Itens->Edit();
    f->Q_Itens->FieldByName("QUANTIDADE_EXPEDIDO")->setValue(12);
    f->Close();
    EXPECT_EQ(scalar("SELECT QUANTIDADE_FATURAR FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 13402")
                  .toDouble(),
              12);
}

}  // namespace
