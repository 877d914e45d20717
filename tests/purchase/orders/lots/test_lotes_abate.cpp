// The lots page: a row's total in the company's unit and the client's
// rounding, the calculated unit price, the lot's totals panel against figures
// worked out by hand, the slaughter weight in arrobas, the price-change mode
// behind the login, the price-release marking of the items written with the
// row under the fault harness, and the refusals of a row save.

#include "tests/purchase/ordem_demo.h"
#include "tests/support/fault_harness.h"

#include "entry_notes/settlements/acerto.h"
#include "framework/logins/login_ordem_compra.h"
#include "purchase/orders/lots/lote_abate_calculo.h"
#include "purchase/orders/lots/lotes_abate.h"

#include "framework/search/pesquisa_global5.h"

#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QLabel>

namespace {

using purchase_test::OrdemDemo;

// The 15 kg of an arroba come in through the third argument: 450 / 15 × 300 and 450 × 20 both give
// 9,000. The two small rows land on exact halves, 0.125 and 0.375, which a double holds without
// error, so they test the rounding rule itself: 0.12 and 0.38, the even neighbour both times.
TEST(LoteAbateCalculo, RowTotalsAndRounding) {
    struct Caso {
        double liquido, unitario;
        bool arroba;
        double total;
    } casos[] = {{450, 300, true, 9000}, {450, 20, false, 9000}, {0.5, 0.25, false, 0.12}, {1.5, 0.25, false, 0.38}};
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(purchase::totalLinha(c.liquido, c.unitario, c.arroba), c.total);
    // The client's halves go to even, the database's away from zero.
    EXPECT_DOUBLE_EQ(purchase::round2(1.125), 1.12);
    // 1.375 goes to 1.38 under either rule, as 8 is even; 1.125 is the value that tells the two
    // functions apart, 1.12 against 1.13.
    EXPECT_DOUBLE_EQ(purchase::round2(1.375), 1.38);
    EXPECT_DOUBLE_EQ(purchase::roundSql(1.125, 2), 1.13);
    // Away from zero holds for the sign too: a rule that rounds halves upwards would give -1.12
    // here.
    EXPECT_DOUBLE_EQ(purchase::roundSql(-1.125, 2), -1.13);
}

TEST(LoteAbateCalculo, CalculatedUnitPrice) {
    // A value bonus adds itself, a percent bonus its share of the negotiated price.
    EXPECT_DOUBLE_EQ(purchase::unitarioCalculado(300, 0, "V", 5), 305);
    // 2 % of 300 is 6, so the same call shape yields 306, where type "V" would have added 2.
    EXPECT_DOUBLE_EQ(purchase::unitarioCalculado(300, 0, "P", 2), 306);
    // The typification discount: 2.5 % of 22.50 is 0.5625, rounded to 0.56.
    EXPECT_DOUBLE_EQ(purchase::unitarioCalculado(22.5, 2.5, "V", 0), 21.94);
    // 50 % of 900 kg leaves 450. In the next line all the deductions act: 1,000 less 10 % is 900,
    // half of it 450, and the last argument takes off 20 kg flat, leaving 430.
    EXPECT_DOUBLE_EQ(purchase::pesoLiquidoVivo(900, 0, 50, 0), 450);
    EXPECT_DOUBLE_EQ(purchase::pesoLiquidoVivo(1000, 10, 50, 20), 430);
}

// Fixture for the page tests. ordemMorta() and ordemViva() pick an order, mostra() opens it, and
// then focaLote() selects a lot. lotes() and focaLote() dereference detalhe, so mostra() has to
// come first.
class LotesAbate : public OrdemDemo {
protected:
    // The EXISTS asks for at least one lot at 'C', not for all of them. The price-change test
    // lives on that mix: lot 1 of this order offers the change, lot 2 does not.
    int ordemMorta() {
        return conta(
            "SELECT MAX(O.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO O WHERE O.CODIGO_EMPRESA = 1 "
            "AND O.PESO_MORTO = 1 AND EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = "
            "O.ID_ORDEM_COMPRA_GADO AND L.SITUACAO = 'C')");
    }
    int ordemViva() {
        return conta("SELECT MAX(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 2 "
                     "AND PESO_MORTO = 0");
    }
    purchase::LotesAbate& lotes() { return *purchase::LotesAbate::de(*detalhe); }
    // Locate moves the dataset, and the grid's focus handler is then called by hand so that the
    // page follows the new row. The helper must stay void because ASSERT_TRUE returns from the
    // enclosing function; with a sequence that is not found the handler is not reached.
    void focaLote(int sequencia) {
        ASSERT_TRUE(detalhe->Q_LoteAbate->Locate("SEQUENCIA", sequencia));
        lotes().cxGrid2DBTableView1FocusedRecordChanged();
    }
    // Queues the answer to the next login form, so it must be called before the click that opens
    // it. The form's results are set directly, with no password typed. The pointer is captured as
    // it is and read when the form opens, which suits the string literals passed here.
    void confirmaLogin(const char* usuario) {
        script->expectModal<TF_LoginOrdemCompra>([usuario](TF_LoginOrdemCompra& f) {
            f.conectou = true;
            f.current_user = QString::fromUtf8(usuario);
            f.ModalResult = mrOk;
        });
    }
    // Company 1 lets the adjusted price be typed and checks it for a release.
    void liberaDigitacao() {
        // Both tests that use this call it before mostra(), so the page opens with the parameters
        // already in place.
        session->execute("UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET CONTROLE_DESCONTO = 0, "
                         "UTILIZA_LIBERACAO_PRECO = 1 WHERE CODIGO_EMPRESA = 1");
    }
    // Gives the items' states in id order as one string, such as "A,A" for two marked items. NVL
    // makes an item without a state read the same as one at 'O'.
    QString itens(int ordem) {
        auto q = session->prepare("SELECT NVL(SITUACAO, 'O') FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO "
                                  "WHERE ID_ORDEM_COMPRA_GADO = :O ORDER BY ID_ITEM_ORDEM_COMPRA_GADO");
        q->bind("O", ordem);
        q->execute();
        QStringList s;
        while (q->next()) s << q->value(0).toString();
        return s.join(',');
    }
};

// The demo's released live-weight lot: 2 heads, 450 kg net at 300.00 per
// arroba; the rancher's funrural rate as the panel is given.
TEST_F(LotesAbate, TotalsPanelOfADemoLot) {
    const int id = ordemViva();
    auto& d = mostra(2, id);
    // The rate has to be in place before focaLote(), the last step before the totals are read; the
    // deduction of 135 below depends on it.
    d.v_aliquota_funrural = 1.5;
    d.PageControlPrecos->setActivePage(d.TabSheetPesoVivo);
    focaLote(2);
    const purchase::TotaisLote& t = lotes().totais;
    // 450 kg / 15 = 30 arrobas, at 300.00 each.
    EXPECT_DOUBLE_EQ(t.TOTAL_GERAL, 9000);
    EXPECT_DOUBLE_EQ(t.TOTAL_CABECAS, 2);
    EXPECT_DOUBLE_EQ(t.VALOR_FUNRURAL, 135);  // 9,000.00 × 1.5 %
    // 9,000 less the 135 of funrural; no bonus enters this lot.
    EXPECT_DOUBLE_EQ(t.VALOR_LIQUIDO, 8865);
    EXPECT_EQ(d.findChild<QLabel*>("lblValorValorBruto")->text(), "9.000,00");
    ASSERT_FALSE(d.Q_LoteAbatePreco->IsEmpty());
    // The price row's own TOTAL must agree with the panel's, which is worked out for the whole
    // lot.
    EXPECT_DOUBLE_EQ(d.Q_LoteAbatePreco->FieldByName("TOTAL")->AsFloat(), 9000);
    // Live weight has its own rows; a released lot offers no price change.
    EXPECT_EQ(d.Q_LoteAbatePreco->FieldByName("TIPO_PESO")->AsString(), "V");
    EXPECT_FALSE(lotes().SpeedButton1->isEnabled());
}

TEST_F(LotesAbate, BonusesOnlyWithTheProgrammeAndTheEuFlag) {
    // totaisLote() is called directly here, without opening the page, so the flags can be switched
    // one at a time on the same stored bonuses.
    const int id = ordemViva();
    const int lote = conta("SELECT MAX(ID_LOTE_ABATE) FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O",
                           {{"O", id}});
    // The order's bonus header goes in before the lot's row, which refers to it by the id 9001.
    // Its loyalty bonus is 0, so that part adds nothing to the sums below.
    session->execute("INSERT INTO KARVO_PEC.BONUS_PECUARISTA (ID_BONUS_PECUARISTA, ID_ORDEM_COMPRA_GADO, BONUS_FIDELIDADE) "
                     "VALUES (9001, :O, 0)",
                     {{"O", id}});
    // The percentages are chosen to be told apart: 2 for the EU, and 1 + 0.5 + 0 that together
    // make the 1.5 % of the quality bonus.
    session->execute("INSERT INTO KARVO_PEC.BONUS_PECUARISTA_LOTE (ID_BONUS_PECUARISTA_LOTE, ID_BONUS_PECUARISTA, "
                     "ID_LOTE_ABATE, BONUS_UE, BONUS_PESO, BONUS_ACABAMENTO, BONUS_IDADE) VALUES (9001, 9001, :L, 2, 1, 0.5, 0)",
                     {{"L", lote}});
    // The initialiser is positional and so depends on the member order of EntradaTotaisLote. The
    // programme flag starts on and the EU flag off.
    purchase::EntradaTotaisLote e{lote, id, 2, true, true, false, 0};
    purchase::TotaisLote t = purchase::totaisLote(*session, e);
    EXPECT_DOUBLE_EQ(t.BONUS_UE, 0) << "the lot is not qualified for the EU";
    EXPECT_DOUBLE_EQ(t.BONUS_QUALIDADE, 135);  // 1.5 % of 9,000.00
    e.habilitadoUe = true;
    t = purchase::totaisLote(*session, e);
    // 2 % of 9,000, now that the flag is on; the stored bonus row has not changed.
    EXPECT_DOUBLE_EQ(t.BONUS_UE, 180);
    // 9,000 + 180 + 135. Nothing is deducted in this call, unlike in the panel test with its 1.5 %
    // rate.
    EXPECT_DOUBLE_EQ(t.VALOR_LIQUIDO, 9315);
    // The EU flag stays on and the bonus rows stay in the tables, so leaving the programme is by
    // itself enough to clear all three bonuses.
    e.participaProgramaBonus = false;
    t = purchase::totaisLote(*session, e);
    EXPECT_DOUBLE_EQ(t.BONUS_UE + t.BONUS_QUALIDADE + t.BONUS_FIDELIDADE, 0);
}

TEST_F(LotesAbate, SlaughterWeightInArrobasLeavesOutHalfWeighedCarcasses) {
    const int id = ordemViva();
    EXPECT_DOUBLE_EQ(purchase::pesoAbateArroba(*session, id), 745);  // (10,725 + 450) / 15
    // MIN picks a single carcass of lot 2, and just its second half loses the weight. PESO1 is
    // left alone, to show that a half already weighed does not count on its own.
    session->execute("UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO2 = NULL WHERE ID_CARCACA_PESAGEM = (SELECT MIN(C.ID_CARCACA_PESAGEM) "
                     "FROM KARVO_PEC.CARCACA_PESAGEM C, KARVO_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = :O "
                     "AND C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND L.SEQUENCIA = 2)",
                     {{"O", id}});
    // 11,175 - 225 = 10,950 kg, and 10,950 / 15 = 730. The 225 kg are one whole carcass of the
    // lot's two, which weigh 450 together.
    EXPECT_DOUBLE_EQ(purchase::pesoAbateArroba(*session, id), 730);  // 225 kg fewer
}

// Lot buttons: an open dead-weight lot cannot enter price-change mode; a
// closed one asks the login, and a refused login leaves the mode off.
TEST_F(LotesAbate, PriceChangeAsksTheLogin) {
    auto& d = mostra(1, ordemMorta());
    focaLote(2);
    EXPECT_FALSE(lotes().SpeedButton1->isEnabled()) << "a dead-weight lot not closed in the slaughter";
    focaLote(1);
    ASSERT_TRUE(lotes().SpeedButton1->isEnabled());
    // The refusal comes first, while the mode is still off, so the flag checked after it cannot be
    // left over from an accepted login.
    script->expectModal<TF_LoginOrdemCompra>([](TF_LoginOrdemCompra& f) { f.ModalResult = mrCancel; });
    lotes().SpeedButton1->Click();
    EXPECT_FALSE(d.login_alteracao_LoteAbatePreco);
    confirmaLogin("DEMO");
    lotes().SpeedButton1->Click();
    EXPECT_TRUE(d.login_alteracao_LoteAbatePreco);
    // The accepted login also puts the price row into editing; the flag alone would not let the
    // user type.
    EXPECT_EQ(d.Q_LoteAbatePreco->State(), dsEdit);
    script->verify();
}

// Raising "Unit. Ajustado" above "Unit. Calculado" under the price-release
// check marks every item of the order as awaiting its release, together with
// the row; a row with a released price marks nothing.
TEST_F(LotesAbate, PriceAboveTheCalculatedMarksTheItems) {
    liberaDigitacao();
    const int id = ordemMorta();
    auto& d = mostra(1, id);
    focaLote(1);
    confirmaLogin("DEMO");
    lotes().SpeedButton1->Click();
    TQuery* p = d.Q_LoteAbatePreco;
    ASSERT_EQ(p->State(), dsEdit);
    // The row's id and calculated price are taken before the cancel below. The id is what finds
    // the same row again after the query is closed and reopened.
    const QVariant linha = p->FieldByName("ID_LOTE_ABATE_PRECO")->Value();
    const double calculado = p->FieldByName("UNITARIO_CALCULADO")->AsFloat();
    EXPECT_DOUBLE_EQ(calculado, 21.5);
    d.MainTable->Cancel();
    // The two tables are those a save must change together: the items' marks and the row's price.
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ITEM_ORDEM_COMPRA_GADO", "KARVO_PEC.LOTE_ABATE_PRECO"});
    // Brings the page to the same starting point before a run: the query is closed, the focus
    // handler loads the lot's rows again, and the row is found by id and edited. The new price is
    // 21.5 + 0.5 = 22, just above the calculated one.
    h.reset = [&] {
        p->Close();
        lotes().cxGrid2DBTableView1FocusedRecordChanged();
        ASSERT_TRUE(p->Locate("ID_LOTE_ABATE_PRECO", linha));
        // The previous quantity is taken from the row before the edit, so the run changes the
        // price and leaves the quantity as it was.
        d.quantidade_anterior = p->FieldByName("QUANTIDADE_ACERTO")->AsFloat();
        p->Edit();
        p->FieldByName("VALOR_UNITARIO")->setValue(calculado + 0.5);
    };
    // The values are compared for runs that went through. For a failed run this check returns at
    // once, as the new values are not expected then.
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(itens(id), "A,A");
        EXPECT_DOUBLE_EQ(session
                             ->scalar("SELECT VALOR_UNITARIO FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO = :P",
                                      {{"P", linha}})
                             .toDouble(),
                         22);
    };
    // The post stands alone inside the run; the reload and the edit belong to the reset.
    h.run([&] { p->Post(); });
    // With a released price nothing is marked.
    p->Close();
    // The successful save left the items at 'A', so they are put back by hand; otherwise the last
    // check could not tell an old mark from a new one.
    session->execute("UPDATE KARVO_PEC.ITEM_ORDEM_COMPRA_GADO SET SITUACAO = 'O' WHERE ID_ORDEM_COMPRA_GADO = :O",
                     {{"O", id}});
    session->execute("INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO_LIBERADO (ID_LOTE_ABATE_PRECO_LIBERADO, ID_LOTE_ABATE_PRECO, "
                     "PRECO_LIBERADO) VALUES (9001, :P, 23)",
                     {{"P", linha}});
    // Called directly, outside the harness, to reuse the reload and the edit. It leaves 22 in the
    // field, which the next line replaces. 23 is still above the calculated 21.5, so the released
    // price of 23 is what keeps the items unmarked.
    h.reset();
    p->FieldByName("VALOR_UNITARIO")->setValue(23.0);
    p->Post();
    EXPECT_EQ(itens(id), "O,O");
}

TEST_F(LotesAbate, RowSaveRefusals) {
    liberaDigitacao();
    const int id = ordemMorta();
    auto& d = mostra(1, id);
    focaLote(1);
    TQuery* p = d.Q_LoteAbatePreco;
    const QVariant linha = p->FieldByName("ID_LOTE_ABATE_PRECO")->Value();
    // Quantity and price as stored, joined into one string, to compare after the refusals. It is
    // read from the table and not from the dataset, whose fields are about to be edited.
    const QString antes = session->scalar("SELECT QUANTIDADE_ACERTO || '/' || VALOR_UNITARIO FROM KARVO_PEC.LOTE_ABATE_PRECO "
                                          "WHERE ID_LOTE_ABATE_PRECO = :P", {{"P", linha}}).toString();
    // More settlement heads than the lot holds.
    p->Edit();
    // One head above the row's stored quantity is enough to be refused.
    p->FieldByName("QUANTIDADE_ACERTO")->setValue(p->FieldByName("QUANTIDADE_ACERTO")->AsFloat() + 1);
    script->expect(ui::Prompt::Warning, QString::fromUtf8("Quantidade maior que a permitida! "));
    EXPECT_ANY_THROW(p->Post());
    // After this refusal the row stays in editing, so the user can correct the number; the test
    // has to cancel by itself before going on.
    EXPECT_EQ(p->State(), dsEdit);
    p->Cancel();
    // A lot released meanwhile at another workstation is never written.
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = SYSDATE WHERE ID_LOTE_ABATE = :L",
                     {{"L", p->FieldByName("ID_LOTE_ABATE")->Value()}});
    // The release was written straight to the table behind the open page, so the row being edited
    // was loaded before it. The refusal thus depends on the lot's state in the database at the
    // time of the save.
    p->Edit();
    p->FieldByName("VALOR_UNITARIO")->setValue(30.0);
    script->expect(ui::Prompt::Error, QString::fromUtf8("lote ja foi liberado para o Faturamento"));
    EXPECT_ANY_THROW(p->Post());
    // Unlike the quantity refusal, this one ends the editing: no other value would make the row
    // acceptable once the lot is released.
    EXPECT_EQ(p->State(), dsBrowse);
    EXPECT_EQ(session->scalar("SELECT QUANTIDADE_ACERTO || '/' || VALOR_UNITARIO FROM KARVO_PEC.LOTE_ABATE_PRECO "
                              "WHERE ID_LOTE_ABATE_PRECO = :P", {{"P", linha}}).toString(),
              antes);
    // The grid never adds a row.
    const int linhas = p->RecordCount();
    // The count is compared as well as the exception, since a refused Append could still leave an
    // empty row in the grid.
    EXPECT_ANY_THROW(p->Append());
    EXPECT_EQ(p->RecordCount(), linhas);
    script->verify();
}

// The lot's settlement observation and EU flag are written at once, whole.
TEST_F(LotesAbate, LotRowSavesObservationAndEuFlag) {
    const int id = ordemMorta();
    auto& d = mostra(1, id);
    const int lote = conta("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O AND SEQUENCIA = 1",
                           {{"O", id}});
    TQuery* l = d.Q_LoteAbate;
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.LOTE_ABATE"});
    // CancelUpdates drops what an earlier run may have left pending, and closing and opening reads
    // the stored row again. Without these steps a change from one run could be carried into the
    // next.
    h.reset = [&] {
        l->CancelUpdates();
        l->Close();
        l->Open();
        ASSERT_TRUE(l->Locate("ID_LOTE_ABATE", lote));
        l->Edit();
        l->FieldByName("OBSERVACOES_ACERTO")->setValue(QString::fromUtf8("Pagar após a tipificação"));
        l->FieldByName("HABILITADO_UE")->setValue(1);
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        // The columns are read as one string, so a save that wrote the note without the flag, or
        // the reverse, fails the single comparison. The accented text also has to come back
        // unaltered.
        EXPECT_EQ(session->scalar("SELECT OBSERVACOES_ACERTO || '/' || HABILITADO_UE || '/' || SITUACAO "
                                  "FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                                  {{"L", lote}})
                      .toString(),
                  QString::fromUtf8("Pagar após a tipificação/1/A"));
    };
    h.run([&] { l->Post(); });
}

TEST_F(LotesAbate, TheSettlementsOpenOnTheLotsAsEdited) {
    // The calculated order whose settlement is closed with its note.
    const int id = conta(
        "SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE SITUACAO = 'AC' "
        "AND CODIGO_EMPRESA = 1 AND PESO_MORTO = 1");
    auto& d = mostra(1, id);
    ASSERT_TRUE(d.btnAcerto->isEnabled());
    TQuery* l = d.Q_LoteAbate;
    ASSERT_TRUE(l->Active() && !l->IsEmpty());
    const QVariant lote = l->FieldByName("ID_LOTE_ABATE")->Value();
    // The note is left typed but not posted. Opening the settlements is what must save it.
    l->Edit();
    l->FieldByName("OBSERVACOES_ACERTO")->setValue(QString::fromUtf8("Conferir a tipificação"));
    QString lida;
    // The table is read inside the dialog's handler, while the form is open. Read after the click,
    // it could not show whether the save came before or after the opening.
    script->expectModal<TF_Acerto>([&](TF_Acerto& f) {
        EXPECT_EQ(f.FIdOrdemCompraGado, id);
        lida = session
                   ->scalar("SELECT OBSERVACOES_ACERTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                            {{"L", lote}})
                   .toString();
        f.ModalResult = mrOk;
    });
    ui::guarded(d.btnAcerto, [&] { d.btnAcerto->Click(); });
    script->verify();
    EXPECT_EQ(lida, QString::fromUtf8("Conferir a tipificação")) << "posted and written before the list opened";
    // Two separate steps are checked: dsBrowse says the row was posted, and no pending updates
    // says the posted change was also applied to the database.
    EXPECT_EQ(l->State(), dsBrowse);
    EXPECT_FALSE(l->UpdatesPending());
}

TEST_F(LotesAbate, NewLotGuard) {
    // An order that has lots already is refused with the message box. An order without them is
    // accepted, which shows that the guard does not refuse everything.
    auto& d = mostra(1, ordemMorta());
    script->expect(ui::Prompt::Box, QString::fromUtf8("Já existe um Lote Abate lançado para esta Ordem de Compra"));
    EXPECT_FALSE(lotes().LancarLoteAbatePreco(d.MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->AsFloat()));
    // Orders with cattle receipts are left out too, so neither lots nor receipts stand in the way
    // of the second call. The assertion after it makes sure such an order was found.
    const int vazia = conta("SELECT MIN(O.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO O WHERE NOT EXISTS "
                            "(SELECT 1 FROM KARVO_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO) "
                            "AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.RECEBIMENTO_GADO R WHERE R.ID_ORDEM_COMPRA_GADO = "
                            "O.ID_ORDEM_COMPRA_GADO)");
    ASSERT_GT(vazia, 0);
    EXPECT_TRUE(lotes().LancarLoteAbatePreco(vazia));
    script->verify();
}

// The look-ups of a live-weight row: each choice fills the row's id and
// description (and the species or the discount); a cancelled one changes nothing.
TEST_F(LotesAbate, PriceRowLookUpsFillTheRow) {
    const int id = ordemViva();
    // Gives the typification a known discount before the page opens, for the checks on DESCONTO
    // and the net weight.
    session->execute("UPDATE KARVO_PEC.TIPIFICACAO_GADO SET DESCONTO = 2 WHERE DESCRICAO = 'Fêmea'");
    auto& d = mostra(2, id);
    d.PageControlPrecos->setActivePage(d.TabSheetPesoVivo);
    focaLote(2);
    TQuery* p = d.Q_LoteAbatePreco;
    ASSERT_FALSE(p->IsEmpty());
    // Scripts the next search form: an empty description cancels, any other is located and
    // confirmed. The inner lambda runs after escolhe() has returned, hence the capture by value;
    // linhas is copied as a pointer, so the list it points to must live until the look-up is done.
    auto escolhe = [&](const QString& descricao, QStringList* linhas = nullptr) {
        script->expectModal<TF_PesquisaGlobal5>([=](TF_PesquisaGlobal5& s) {
            if (linhas)
                for (s.Query->First(); !s.Query->Eof(); s.Query->Next()) *linhas << s.Query->Fields(1)->AsString();
            if (descricao.isEmpty()) {
                s.B_Cancela->Click();
                return;
            }
            // An EXPECT and not an ASSERT, so the form is confirmed and closed even when the
            // description is missing.
            EXPECT_TRUE(s.Query->Locate("Descrição", descricao));
            s.B_OK->Click();
        });
    };
    const QVariant antes = p->FieldByName("ID_CLASSIFICACAO_PESAGEM")->Value();
    escolhe({});
    lotes().pesquisaPreco("CLASSIFICACAO");
    EXPECT_EQ(p->State(), dsBrowse) << "no choice, no editing";
    EXPECT_EQ(p->FieldByName("ID_CLASSIFICACAO_PESAGEM")->Value(), antes);

    QStringList classes;
    escolhe(QString::fromUtf8("Boi acima de 16@"), &classes);
    lotes().pesquisaPreco("CLASSIFICACAO");
    EXPECT_EQ(classes, QStringList({QString::fromUtf8("Boi acima de 16@"), QString::fromUtf8("Boi até 16@")}))
        << "the row's species in the order's company";
    // The look-up itself starts the editing; the test has not called Edit.
    EXPECT_EQ(p->State(), dsEdit);
    EXPECT_EQ(p->FieldByName("CLASSIFICACAO")->AsString(), QString::fromUtf8("Boi acima de 16@"));
    EXPECT_EQ(p->FieldByName("ID_CLASSIFICACAO_PESAGEM")->AsInteger(),
              conta("SELECT ID_CLASSIFICACAO_PESAGEM FROM KARVO_PEC.CLASSIFICACAO_PESAGEM WHERE DESCRICAO = 'Boi acima de 16@'"));
    EXPECT_EQ(p->FieldByName("ESPECIE PESAGEM")->AsString(), "Boi");

    escolhe(QString::fromUtf8("Fêmea"));
    lotes().pesquisaPreco("TIPIFICACAO");
    // The row shows the first three letters of "Fêmea". The id compared next proves which
    // typification was taken.
    EXPECT_EQ(p->FieldByName("TIPIFICACAO")->AsString(), QString::fromUtf8("Fêm"));
    EXPECT_EQ(p->FieldByName("ID_TIPIFICACAO_GADO")->AsInteger(),
              conta("SELECT ID_TIPIFICACAO_GADO FROM KARVO_PEC.TIPIFICACAO_GADO WHERE DESCRICAO = 'Fêmea'"));
    EXPECT_DOUBLE_EQ(p->FieldByName("DESCONTO")->AsFloat(), 2);
    // The net weight follows the new typification discount.
    const double peso = p->FieldByName("PESO")->AsFloat();
    // The formula is checked for rows whose "DESCONTO EFETUADO" is 0. For instance, a PESO of 450
    // with no DESCONTO_PESO would give 450 - 9 = 441.
    if (p->FieldByName("DESCONTO EFETUADO")->AsFloat() == 0) {
        EXPECT_DOUBLE_EQ(p->FieldByName("PESO_LIQUIDO")->AsFloat(),
                         peso - peso * 2 / 100 - p->FieldByName("DESCONTO_PESO")->AsFloat());
    }

    escolhe(QString::fromUtf8("Contusão Leve"));
    lotes().pesquisaPreco("DESCRICAO");
    EXPECT_EQ(p->FieldByName("DESCRICAO")->AsString(), QString::fromUtf8("Contusão Leve"));
    EXPECT_EQ(p->FieldByName("ID_QUALIDADE_CARCACA")->AsInteger(),
              conta("SELECT ID_QUALIDADE_CARCACA FROM KARVO_PEC.QUALIDADE_CARCACA WHERE DESCRICAO = 'Contusão Leve'"));
    // The three choices were gathered in one unposted edit, which is dropped here.
    p->Cancel();
    script->verify();
}

// In a dead-weight order the look-ups open nothing.
TEST_F(LotesAbate, DeadWeightLookUpsOpenNothing) {
    auto& d = mostra(1, ordemMorta());
    focaLote(1);
    ASSERT_FALSE(d.Q_LoteAbatePreco->IsEmpty());
    // No search form is scripted, and the row must stay out of editing for all three fields.
    for (const char* c : {"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO"}) lotes().pesquisaPreco(c);
    EXPECT_EQ(d.Q_LoteAbatePreco->State(), dsBrowse);
    script->verify();
}

// The species lists: the note species from the order's producer notes, the
// price-list species from the classifications of its lot prices; the cell
// shows the description. The footer sums the weights of the rows listed.
TEST_F(LotesAbate, SpeciesListsAndWeightSums) {
    const int id = ordemViva();
    // The order must start without producer notes, or their species would mix with those inserted
    // here.
    ASSERT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}}), 0);
    session->execute("INSERT INTO KARVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, "
                     "NUMERO_NOTA, SERIE, DATA_EMISSAO, QUANTIDADE) VALUES (9001, :O, 9001, '1', SYSDATE, 3)",
                     {{"O", id}});
    // Species 2 comes twice and must be listed once. The expected order, "Garrote" before "Vaca",
    // is that of the descriptions and not of the ids, as 4 is Garrote.
    for (int especie : {2, 4, 2})
        session->execute("INSERT INTO KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR, "
                         "ID_NOTA_FISCAL_PRODUTOR, ID_ESPECIE_GADO, QUANTIDADE) SELECT "
                         "KARVO_PEC.SQ_ITEM_NOTA_FISCAL_PRODUTOR.NEXTVAL, MIN(ID_NOTA_FISCAL_PRODUTOR), :E, 1 "
                         "FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :O",
                         {{"E", especie}, {"O", id}});
    auto& d = mostra(2, id);
    d.PageControlPrecos->setActivePage(d.TabSheetPesoVivo);
    focaLote(2);
    TDBGrid* g = d.DBGridPrecoVivo;
    // Finds the column by its field name, so the test does not depend on the grid's column order.
    // An absent column gives an empty list.
    auto textos = [g](const char* campo) {
        QStringList t;
        for (int i = 0; i < g->Columns.Count(); ++i)
            if (g->Columns[i]->FieldName() == QString::fromUtf8(campo))
                for (const TPickItem& x : g->Columns[i]->PickList) t << x.Text;
        return t;
    };
    EXPECT_EQ(textos("ID_ESPECIE_GADO_NOTA"), QStringList({"Garrote", "Vaca"}));
    EXPECT_EQ(textos("ESPECIE_PAUTA"), QStringList({"Boi"}));
    // Starting from -1, a missing column leads to an invalid model index and an empty text, and
    // the comparison fails.
    int nota = -1, liquido = -1;
    for (int i = 0; i < g->Columns.Count(); ++i) {
        if (g->Columns[i]->FieldName() == "ID_ESPECIE_GADO_NOTA") nota = i;
        if (g->Columns[i]->FieldName() == "PESO_LIQUIDO") liquido = i;
    }
    TQuery* p = d.Q_LoteAbatePreco;
    p->Edit();
    p->FieldByName("ID_ESPECIE_GADO_NOTA")->setValue(4);
    // The field holds the number 4 while the cell displays the description, so the text is read
    // through the grid's model.
    EXPECT_EQ(g->model()->index(p->CurrentIndex(), nota).data().toString(), "Garrote");
    p->Cancel();
    EXPECT_EQ(g->FooterText(liquido), "450,00");
    script->verify();
}

}  // namespace
