// The invoiced notes of the demo shipments: footer, colours, the actions the
// current note allows, and release, deletion and cancellation from the list.
#include "shipments/notes/list/nota_faturada.h"
#include "shipments/notes/list/nota_faturada_dialogos.h"

#include "invoices/list/nota_avulsa.h"

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QRadioButton>

#include <set>

namespace {

using namespace shipments;

// Exercises the list of a shipment's notes by moving its current row, marking rows in the grid and
// clicking its buttons, with the dialogs that follow scripted beforehand. The helpers share one
// open list: a test opens it for a shipment, positions it on a note, acts, and compares what the
// list shows with what SQL reads back. Changes made directly in the database reach the list only
// when it is loaded again. Deletion and the seal's saving are also run under injected database
// faults.
class ListaNotaFaturada : public karvo_test::DemoTest {
protected:
    void TearDown() override {
        fecha();
        LimpaContexto();
        DemoTest::TearDown();
    }
    // The context comes before the form, which is filled for that shipment when FormShow runs.
    // Data that the list reads on opening, such as parameters changed by a test, must be in the
    // database before this call.
    void abre(int romaneio) {
        DefineContexto(LeContextoRomaneio(*session, romaneio));
        lista = TForm::Create<TF_Nota_Faturada>(nullptr);
        lista->FormShow(lista);
    }
    // Does nothing when no list is open, and clears the pointer afterwards, so it can be called
    // again without harm.
    void fecha() {
        if (!lista) return;
        lista->FormDestroy(lista);
        lista->Free();
        lista = nullptr;
    }
    // Makes the note current, which is what the buttons act on and take their enabled state from.
    // A failed ASSERT leaves this helper only, and the calling test goes on, so the note's number
    // is added to the message.
    void vaiPara(int nota) {
        ASSERT_TRUE(lista->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", nota, {})) << nota;
    }
    // Replaces the grid's selection. A row can be marked only while it is current, so the helper
    // visits each note in turn and leaves the list on the last one given. The order therefore
    // matters: {88007, 88001} ends on 88001.
    void seleciona(std::initializer_list<int> notas) {
        lista->DBGrid1->SelectedRows.Clear();
        for (int n : notas) {
            vaiPara(n);
            lista->DBGrid1->SelectedRows.setCurrentRowSelected(true);
        }
    }
    // Reads the stored situation, which can differ from the list's row until the list is reloaded.
    QString situacao(int nota) {
        return scalar("SELECT SITUACAO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}})
            .toString();
    }
    TF_Nota_Faturada* lista = nullptr;
};

// The manual-invoice list keeps one, unshown and without a shipment.
TEST_F(ListaNotaFaturada, CreationWithoutAShipmentWorks) {
    // The manual-invoice form creates the shipment list itself and becomes its owner, so lista
    // stays null in this test and the global F_Nota_Faturada is checked instead.
    auto* avulsa = TForm::Create<TF_Nota_Avulsa>(nullptr);
    ASSERT_NE(F_Nota_Faturada, nullptr);
    EXPECT_EQ(F_Nota_Faturada->Owner(), avulsa);
    EXPECT_FALSE(F_Nota_Faturada->isVisible());
    EXPECT_TRUE(DetalheNotaFaturadaExiste());
    EXPECT_EQ(F_Nota_Faturada->MainTable, F_Nota_Faturada->Q_Nota_Fiscal);
    EXPECT_NE(F_Nota_Faturada->F_Nota_Faturada_Volumes, nullptr);
    // Freeing the owner takes the owned list with it, and the global pointer must be reset so that
    // later code doesn't use a destroyed form.
    avulsa->Free();
    EXPECT_EQ(F_Nota_Faturada, nullptr);
    EXPECT_FALSE(DetalheNotaFaturadaExiste());
}

TEST_F(ListaNotaFaturada, TheFrigShipmentShowsItsNotesTotalsAndColours) {
    abre(8801);
    EXPECT_EQ(lista->Caption(), "Notas Faturadas  -  Romaneio: 8801");
    EXPECT_EQ(lista->Label_Quantidade->Caption(), "7");
    EXPECT_EQ(lista->Label_Valor_Total->Caption(), "28.200,00") << "cancelled and denied notes left out";
    EXPECT_EQ(lista->Label_Peso_Total->Caption(), "1.870,00");
    // The grid hides a column by giving it width 0. Columns 4 and 5 take turns: for FRIG column 5
    // gets the 225, elsewhere column 4 does.
    EXPECT_EQ(lista->DBGrid1->Columns[4]->Width(), 0) << "FRIG shows the trade name";
    EXPECT_EQ(lista->DBGrid1->Columns[5]->Width(), 225);
    // isVisibleTo tells whether the button would appear if the list were on screen, so the result
    // doesn't depend on the form really being shown.
    EXPECT_TRUE(lista->B_Liberar_Notas->isVisibleTo(lista));
    EXPECT_TRUE(lista->B_Desfazer->isVisibleTo(lista));
    EXPECT_FALSE(lista->B_Alterar_Volumes->isVisibleTo(lista));
    // Rows in their situation's colour.
    std::set<QRgb> cores;
    // The draw handler is called for every row with a fresh style, so the colour found is the one
    // it has just set. The set drops repeats: seven rows come down to four colours.
    for (int r = 0; r < lista->DBGrid1->RowCount(); ++r) {
        TCellStyle e;
        lista->DBGrid1->OnDrawColumnCell(lista->DBGrid1, r, nullptr, 0, e);
        cores.insert(e.Foreground.rgb());
    }
    EXPECT_EQ(cores, (std::set<QRgb>{QColor(Qt::black).rgb(), QColor(Qt::gray).rgb(), QColor(29, 158, 165).rgb(),
                                     QColor(Qt::darkGreen).rgb()}));
    // "&Desfazer" on the two notes sharing the highest number only; "&Nota
    // Fiscal" on generated notes, never on cancelled or denied ones;
    // "&Adiciona" follows the user's right.
    std::set<int> desfaz;
    // The buttons are worked out again each time the current row changes, so every note is visited
    // and its state collected.
    for (int n : {88001, 88002, 88003, 88004, 88005, 88006, 88007}) {
        vaiPara(n);
        if (lista->B_Desfazer->isEnabled()) desfaz.insert(n);
        const QString s = situacao(n);
        // Notes in any other situation are left out of this check, since only these three have a
        // fixed answer: enabled for G, disabled for C and R.
        if (s == u"G" || s == u"C" || s == u"R") {
            EXPECT_EQ(lista->B_Nota_Fiscal->isEnabled(), s == u"G") << n;
        }
        EXPECT_TRUE(lista->B_Adiciona->isEnabled());
    }
    EXPECT_EQ(desfaz, (std::set<int>{88004, 88005}));
    vaiPara(88006);
    EXPECT_FALSE(lista->B_Excluir->isEnabled()) << "its order has a denied note";
    vaiPara(88005);
    // Deletion depends on the note's order and not just on the note: 88006 is refused for a denied
    // note in its order, while 88005 has no such obstacle.
    EXPECT_TRUE(lista->B_Excluir->isEnabled());
    EXPECT_TRUE(lista->B_Alterar_Obs->isEnabled());
    vaiPara(88001);
    EXPECT_TRUE(lista->B_Cancela->isEnabled());
    EXPECT_TRUE(lista->B_Liberar_Notas->isEnabled());
}

TEST_F(ListaNotaFaturada, TheEmptyShipmentShowsZeros) {
    abre(8804);
    EXPECT_EQ(lista->Label_Quantidade->Caption(), "0");
    EXPECT_EQ(lista->Label_Valor_Total->Caption(), "0,00");
    // Without a current note the actions that need one must be off.
    EXPECT_FALSE(lista->B_Nota_Fiscal->isEnabled());
    EXPECT_FALSE(lista->B_Desfazer->isEnabled());
    EXPECT_EQ(lista->DBGrid1->Columns[4]->Width(), 225) << "an empty company is no FRIG";
}

TEST_F(ListaNotaFaturada, AnotherBranchShowsVolumesAndNoRelease) {
    abre(8803);
    EXPECT_TRUE(lista->B_Alterar_Volumes->isVisibleTo(lista));
    EXPECT_FALSE(lista->B_Liberar_Notas->isVisibleTo(lista));
    EXPECT_EQ(lista->DBGrid1->Columns[4]->Width(), 225);
    // The volumes editor saves the list's rows.
    vaiPara(88022);
    expect().expectModal<TF_Nota_Faturada_Volumes>([](TF_Nota_Faturada_Volumes& f) {
        f.MainTable->Edit();
        f.MainTable->FieldByName("QUANTIDADE_VOLUMES")->setValue(33);
        f.B_Grava->Click();
    });
    lista->B_Alterar_Volumes->Click();
    // Read by SQL, so the new volume has to be in the database and not just in the list's row.
    EXPECT_EQ(scalar("SELECT QUANTIDADE_VOLUMES FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88022").toInt(), 33);
}

TEST_F(ListaNotaFaturada, ReleaseNeedsTheCurrentNoteSelectedAndRaisesTheNumbers) {
    abre(8801);
    lista->DBGrid1->SelectedRows.Clear();
    vaiPara(88001);
    // 88001 is current but not marked, and being current isn't enough for a release.
    expect().expect(ui::Prompt::Information, "É necessário selecionar");
    lista->B_Liberar_Notas->Click();
    // 88001 is given last so that it is both marked and current when the button is clicked.
    seleciona({88007, 88001});
    expect()
        .expect(ui::Prompt::Question, "Deseja liberar as Notas Selecionadas", mrYes)
        .expect(ui::Prompt::Information, "Processo concluído com sucesso!");
    lista->B_Liberar_Notas->Click();
    EXPECT_EQ(scalar("SELECT NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88001").toInt(), 6101);
    // The two notes receive consecutive numbers, 6100 for 88007 and 6101 for 88001.
    EXPECT_EQ(scalar("SELECT NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88007").toInt(), 6100);
    EXPECT_EQ(situacao(88001), "G");
    EXPECT_EQ(lista->Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(), 88001) << "back on its note";
    EXPECT_EQ(lista->Q_Nota_Fiscal->FieldByName("SITUACAO")->AsString(), "G") << "the list is reloaded";
}

TEST_F(ListaNotaFaturada, DeletingIsRefusedForAReceivedTitleAndTakesTheRestInOneTransaction) {
    abre(8801);
    vaiPara(88004);
    const int antes = conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA");
    // The refusal comes before the question about deleting, so no answer is scripted, and the
    // count shows that nothing was removed.
    expect().expect(ui::Prompt::Information, "valor recebido");
    lista->B_Excluir->Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA"), antes);

    // The delete touches these four tables, and the harness makes it fail along the way to show
    // that it either happens as a whole or not at all.
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA", "KARVO_FIN.TITULO_RECEBER",
                                          "KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER", "KARVO_VEN.ITEM_ROMANEIO"});
    h.armLater = true;
    // Each run starts from a freshly loaded list standing on 88005, whatever the run before it
    // left in memory.
    h.reset = [&] {
        lista->Ativa_Query(8801);
        vaiPara(88005);
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // Checked after failed runs too: an aborted delete must not leave cached changes that a
        // later save would send. The checks below hold only for a run that succeeded.
        EXPECT_FALSE(lista->Q_Nota_Fiscal->UpdatesPending());
        if (r.failed) return;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 8802"), 0);
        EXPECT_EQ(lista->Label_Quantidade->Caption(), "6");
    };
    h.run([&] {
        // A faulty run may stop before the question.
        ui::testing::Script s([](const QString&) {});
        s.expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
        h.arm();
        lista->B_ExcluirClick(lista);
        h.disarm();
    });
}

// The reseller shipment: the first note cancelled for a re-print keeps its
// batches and the order; the second releases its batches and closes it.
TEST_F(ListaNotaFaturada, CancellingPrintedNotesOfTheResellerShipment) {
    abre(8802);
    // Runs one whole cancellation: the dialog with its reason and re-print box, then the
    // confirmation, then the closing message. The expectations are listed in the order in which
    // the dialogs appear.
    auto cancela = [&](int nota, const char* motivo, bool reimprimir) {
        vaiPara(nota);
        ASSERT_TRUE(lista->B_Cancela->isEnabled());
        expect()
            .expectModal<TF_Nota_Fiscal_Cancela>([&](TF_Nota_Fiscal_Cancela& f) {
                EXPECT_TRUE(f.CheckBox_Reimprimir->isEnabled());
                // Re-printing has to be chosen by the user; the box starts unchecked for each
                // note.
                EXPECT_FALSE(f.CheckBox_Reimprimir->Checked());
                f.Edit_Motivo->setText(motivo);
                f.CheckBox_Reimprimir->setChecked(reimprimir);
                f.B_OK->Click();
            })
            .expect(ui::Prompt::Information, "Confirma o cancelamento da Nota de Saida!", mrYes)
            .expect(ui::Prompt::Information, "Cancelamento Concluído!");
        lista->B_Cancela->Click();
    };
    // Counts the batches of the order's item that are still marked as distributed: 3 at the start,
    // and one less for each note that gives its batch back.
    auto lotes = [&] {
        return conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 88061 AND DISTRIBUIDO = 1");
    };
    cancela(88011, "Carga recusada", true);
    EXPECT_EQ(situacao(88011), "C");
    EXPECT_EQ(lotes(), 3);
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8806").toString(), "F");
    EXPECT_EQ(lista->Q_Nota_Fiscal->FieldByName("SITUACAO")->AsString(), "C") << "the list shows the new situation";
    EXPECT_FALSE(lista->B_Cancela->isEnabled());
    // An empty reason is accepted. Without a re-print the batch is released, and with both notes
    // now cancelled the order changes from F to C.
    cancela(88012, "", false);
    EXPECT_EQ(lotes(), 2) << "only the second note's batch is free";
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8806").toString(), "C");
    EXPECT_EQ(lista->Label_Valor_Total->Caption(), "0,00");
    // Answering No writes nothing.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 88012");
    // The update above went past the list, so it is loaded again; otherwise the row would still be
    // shown as cancelled and the button would stay off.
    lista->Ativa_Query(8802);
    vaiPara(88012);
    expect()
        .expectModal<TF_Nota_Fiscal_Cancela>([](TF_Nota_Fiscal_Cancela& f) { f.B_OK->Click(); })
        .expect(ui::Prompt::Information, "Confirma o cancelamento", mrNo);
    lista->B_Cancela->Click();
    EXPECT_EQ(situacao(88012), "I");
}

// With fiscal seals the seal is edited in place, refused when a printed note
// carries it; rows are never inserted in the grid.
TEST_F(ListaNotaFaturada, TheFiscalSealIsEditedInPlaceUnlessPrintedElsewhere) {
    // Both changes come before abre(), so that the list opens with the seal column in use and with
    // a printed note that already carries the number tried below.
    exec("UPDATE KARVO_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SELO_FISCAL_NUMERO = '12345678' WHERE SEQUENCIAL_NOTA_SAIDA = 88001");
    abre(8801);
    EXPECT_EQ(lista->DBGrid1->Columns[10]->Width(), 70);
    vaiPara(88001);
    EXPECT_TRUE(lista->DBGrid1->ReadOnly()) << "a printed note keeps its seal";
    vaiPara(88004);
    EXPECT_FALSE(lista->DBGrid1->ReadOnly());
    TQuery* q = lista->Q_Nota_Fiscal;
    q->Edit();
    q->FieldByName("SELO_FISCAL_NUMERO")->setValue("12345678");
    expect().expect(ui::Prompt::Information, "Este número de Selo Fiscal já foi impresso");
    // EAbort stops the post after the message, and the row stays in edit until Cancel() drops the
    // typed number.
    EXPECT_THROW(q->Post(), EAbort);
    q->Cancel();
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA"});
    h.armLater = true;
    // A failed run can leave the row changed in memory, so cached updates are dropped and the list
    // reloaded before the seal is typed again. Typing belongs here and not in the run, because
    // only the post is to meet the faults.
    h.reset = [&] {
        q->CancelUpdates();
        lista->Ativa_Query(8801);
        vaiPara(88004);
        q->Edit();
        q->FieldByName("SELO_FISCAL_NUMERO")->setValue("87654321");
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // Holds for failed runs as well: the transaction must be closed by commit or rollback, or
        // the next run would start inside it.
        EXPECT_FALSE(session->inTransaction());
        if (r.failed) return;
        EXPECT_EQ(scalar("SELECT SELO_FISCAL_NUMERO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88004")
                      .toString(),
                  "87654321");
        EXPECT_FALSE(q->UpdatesPending());
    };
    h.run([&] {
        h.arm();
        // Posting the row saves it to the database by itself; no separate save follows.
        q->Post();
        h.disarm();
    });
    q->CancelUpdates();
    lista->Ativa_Query(8801);
    // Inserting is refused even when seals may be edited in the grid, and the count stays at the
    // shipment's seven notes.
    EXPECT_THROW(q->Insert(), EAbort);
    EXPECT_EQ(q->RecordCount(), 7);
}

TEST_F(ListaNotaFaturada, ObservationsGoToTheSelectedGeneratedNotes) {
    abre(8801);
    seleciona({88004, 88001});
    // Marking the rows left the list on 88001, so it is moved back to 88004, whose text the dialog
    // is expected to show.
    vaiPara(88004);
    expect().expectModal<TF_AtualizaObservacaoNota>([](TF_AtualizaObservacaoNota& f) {
        EXPECT_EQ(f.Memo_Observacao->Text(), "Entregar na doca 3");
        f.Memo_Observacao->setText("Lacre 12");
        // Appending joins the old and the new text with a space, giving "Entregar na doca 3 Lacre
        // 12".
        f.RB_Acrescentar->setChecked(true);
        f.B_OK->Click();
    });
    lista->B_Alterar_Obs->Click();
    EXPECT_EQ(scalar("SELECT OBSERVACOES_CORPO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88004").toString(),
              "Entregar na doca 3 Lacre 12");
    // This note was marked too but isn't in the generated situation, so its text stays as it was.
    EXPECT_EQ(scalar("SELECT OBSERVACOES_CORPO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88001").toString(),
              "Carne com osso resfriada");
}

TEST_F(ListaNotaFaturada, UndoRemovesTheOrdersGeneratedNotes) {
    abre(8801);
    vaiPara(88005);
    expect()
        .expect(ui::Prompt::Question, "Deseja desfazer faturamento?", mrYes)
        .expect(ui::Prompt::Information, "Processamento Concluído!");
    lista->B_Desfazer->Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88005"), 0);
    EXPECT_EQ(lista->Label_Quantidade->Caption(), "6");
    // The footer follows the removal: 28.200,00 less the 4.500,00 of the removed note. The count
    // drops by just one, so 88004 stays although it has the same number.
    EXPECT_EQ(lista->Label_Valor_Total->Caption(), "23.700,00");
}

}  // namespace
