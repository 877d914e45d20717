// Releasing a lot for billing on the demo: the pens no lot holds, the lot's
// closing, the completeness of its price rows (a price of 0.004 and a net
// weight of 0.9 kg count as missing, rendering rows never), live against dead
// heads, the quota and price releases (the highest key of either table in
// force), the release with its locks and billing's acceptance under the fault
// harness, the undo, and the cancel and return of a lot.

#include "tests/purchase/ordem_demo.h"
#include "tests/support/fault_harness.h"

#include "purchase/orders/items/itens_ordem_compra.h"
#include "purchase/orders/lots/lotes_abate.h"
#include "purchase/orders/release/checagens_liberacao.h"
#include "purchase/orders/release/liberacao_lote.h"

#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>

namespace {

using purchase_test::OrdemDemo;

// A lone carriage return, with no line feed. Several tests compare a message by equality, so a
// line break of another kind in the program's text would fail them.
const QString kCR(QChar(13));

// A click as the event loop runs it: the abort is silent, errors reach the error box.
void clica(TSpeedButton* b) {
    ui::guarded(b, [b] { b->Click(); });
}

// Orders are found by the start of their remark and lots by their number, so no key is fixed here.
// abreLote brings the order's detail up, and the tests then press the lot panel's buttons or call
// the checks directly. What is released is judged by the database, not by what the screen shows.
class Liberacao : public OrdemDemo {
protected:
    // Holds the clock at 16 December 2026, 10:00, for as long as the fixture lives. The slaughter
    // date used by the price checks, 15 December, is the day before it.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};

    // The text is a LIKE prefix, so a '%' or '_' inside it would act as a wildcard. It has to pick
    // out a single order, since one number comes back.
    int ordemObs(const char* inicio) {
        return conta("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE OBSERVACAO LIKE :O",
                     {{"O", QString::fromUtf8(inicio) + "%"}});
    }
    int lote(int ordem, int numero) {
        return conta(
            "SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O AND NUMERO_LOTE = :N",
            {{"O", ordem}, {"N", numero}});
    }
    // Puts the cursor on the lot and calls the grid's focus handler by hand, so that the lot panel
    // reflects that lot before a test reads its buttons. A lot not found is an EXPECT and not an
    // ASSERT, because ASSERT cannot be used in a function that returns a value; the test goes on
    // with the failure recorded.
    TF_OrdemCompraDetalhe& abreLote(int ordem, int numero) {
        auto& d = mostra(1, ordem);
        EXPECT_TRUE(d.Q_LoteAbate->Locate("NUMERO_LOTE", numero));
        purchase::LotesAbate::de(d)->cxGrid2DBTableView1FocusedRecordChanged();
        return d;
    }
    // Dereferences the open detail, so an order must have been shown first, as abreLote does.
    purchase::LotesAbate& lotes() { return *purchase::LotesAbate::de(*detalhe); }
    // Asks the table itself, so a stale grid row cannot hide a release that was not written. A
    // null date means not released.
    bool liberado(int l) {
        return !session
                    ->scalar("SELECT DATA_LIBERACAO_FAT FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", l}})
                    .isNull();
    }
    // Lowest and highest item status side by side, null read as 'O': "LL" means all items are at
    // 'L', "AL" would mean a mix. An order without items gives an empty text, since both
    // aggregates are null.
    QString itens(int ordem) {
        return session
            ->scalar(
                "SELECT MIN(NVL(SITUACAO, 'O')) || MAX(NVL(SITUACAO, 'O')) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO "
                "WHERE ID_ORDEM_COMPRA_GADO = :O",
                {{"O", ordem}})
            .toString();
    }
    // The whole text of the last prompt. The script is given just a fragment to match, so exact
    // wording is compared through this. The empty case is handled because last() must not be
    // called on an empty list.
    QString ultimo() const { return script->seen().isEmpty() ? QString() : script->seen().last().text; }
    // The lot's release refused with a box whose text begins `texto`.
    void recusada(int ordem, int numero, const QString& texto) {
        // Prompts are scripted in the order they appear: the question is answered Yes, so it is a
        // check behind it that refuses. For refusals shown as a box; one that arrives as a warning
        // has to be scripted by the test itself.
        abreLote(ordem, numero);
        script->expect(ui::Prompt::Question, "Deseja liberar a ordem de compra para o faturamento?", mrYes);
        script->expect(ui::Prompt::Box, texto);
        clica(lotes().b_LiberaFaturamento);
        EXPECT_FALSE(liberado(lote(ordem, numero)));
    }
};

TEST_F(Liberacao, PensWithoutALotAreListedOneALine) {
    const int id = ordemObs("Escala incompleta");
    abreLote(id, 1);
    // The release question is not scripted here, unlike in recusada: loose pens stop the click
    // before the user is asked anything.
    script->expect(ui::Prompt::Box, "Existe Curral não alocado para o Abate:");
    clica(lotes().b_LiberaFaturamento);
    // Title, blank line, heading, then one line per pen with its species, C62 before C63, a blank
    // line and the closing advice.
    EXPECT_EQ(ultimo(), QString::fromUtf8("Atenção!") + kCR + kCR +
                            QString::fromUtf8("Existe Curral não alocado para o Abate:") + kCR + "C62 - ( Boi )" + kCR +
                            "C63 - ( Vaca )" + kCR + kCR + QString::fromUtf8("Verifique a Escala do Abate!"));
    EXPECT_FALSE(liberado(lote(id, 1)));
    // A refused click must leave this flag false as well, not just the lot unreleased.
    EXPECT_FALSE(detalhe->vLiberandoFaturamento);
    // Scheduled, the pens let the release go on.
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE_CURRAL SET ID_LOTE_ABATE = :L WHERE ID_LOTE_ABATE IS NULL",
                     {{"L", lote(id, 1)}});
    // Calls the check itself, with yesterday at midnight as the date. The update above has no
    // order filter, so any pen row without a lot went to lot 1; an empty text means there is
    // nothing left to list.
    EXPECT_TRUE(
        purchase::curraisNaoAlocados(*session, id, 1, session->scalar("SELECT TRUNC(SYSDATE) - 1 FROM DUAL")).isEmpty());
}

TEST_F(Liberacao, ALotNotClosedInTheSlaughterIsRefused) {
    const int id = ordemObs("Dois lotes");
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE SET USUARIO_ENCERRAMENTO = NULL WHERE ID_LOTE_ABATE = :L",
                     {{"L", lote(id, 1)}});
    // Opened after the update, so that the screen loads the lot already without its closing user.
    abreLote(id, 1);
    // A dead-weight lot without its closing offers no release; the click still refuses.
    script->expect(ui::Prompt::Box, "Este lote não pode ser liberado");
    // This flag is the button's mode: true makes a click release, false makes it undo. It is
    // forced to true and the handler called directly, to reach the refusal that the button itself
    // does not offer for such a lot.
    lotes().liberado_faturamento = true;
    purchase::LiberacaoLote::de(*detalhe)->b_LiberaFaturamentoClick(nullptr);
    EXPECT_EQ(ultimo(),
              QString::fromUtf8("Atenção!! ") + kCR + kCR +
                  QString::fromUtf8("Este lote não pode ser liberado para o faturamento, pois não foi encerrado "
                                    "no Abate."));
    EXPECT_FALSE(liberado(lote(id, 1)));
}

TEST_F(Liberacao, IncompletePriceRows) {
    const int id = ordemObs("Dois lotes");
    const QVariant l = lote(id, 2);
    purchase::EntradaLiberacao e;
    e.ordem = id;
    e.lote = l;
    e.empresa = 1;
    // The check returns a message or nothing; nothing becomes an empty text, so in this test an
    // empty text means the rows passed.
    auto texto = [&] { return purchase::checaContratoDescontosCompletude(*session, e).value_or(QString()); };
    // Pastes a SET list into the statement, since column assignments cannot be bound, and applies
    // it to all price rows of the lot. Pass it literals from this test.
    auto linha = [&](const char* sets) {
        session->execute(QString("UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET %1 WHERE ID_LOTE_ABATE = :L").arg(sets),
                         {{"L", l}});
    };
    const QString fim = kCR + "Processo Interrompido";
    // Each case spoils one column. The pairs pin the limits: a price of 0.004 is refused and 0.005
    // passes, a net weight of 0.9 is refused and 1 passes.
    struct Caso {
        const char* sets;
        const char* mensagem;  // empty: passes
    } casos[] = {
        {"VALOR_UNITARIO = 0.004",
         "Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou igual a zero."},
        {"VALOR_UNITARIO = 0.005", ""},
        {"ID_ESPECIE_GADO_NOTA = NULL", "Existe Classificação sem Espécie Nota Preenchida."},
        {"ESPECIE_PAUTA = NULL", "Existe Classificação sem Espécie Pauta Preenchida."},
        {"DESCONTO = NULL", "Existe Classificação sem Desconto Preenchido."},
        {"PESO_LIQUIDO = 0.9",
         "Existe Classificação sem Peso Líquido Preenchido ou Peso Líquido menor ou igual a zero."},
        {"PESO_LIQUIDO = 1", ""},
    };
    for (const Caso& c : casos) {
        // Makes the row complete again before each case; otherwise the null left by one case would
        // cause the refusal of the next.
        linha("VALOR_UNITARIO = 22, ID_ESPECIE_GADO_NOTA = 1, ESPECIE_PAUTA = 1, DESCONTO = 0, PESO_LIQUIDO = 837");
        linha(c.sets);
        // The first character tells an empty message from a filled one: "" expects a pass,
        // anything else expects the message followed by the closing line.
        EXPECT_EQ(texto(), *c.mensagem ? QString::fromUtf8(c.mensagem) + fim : QString()) << c.sets;
    }
    // Rows of no heads, or of a rendering typification, are not counted; a
    // lot not in 'C' needs no entry-note species.
    linha("VALOR_UNITARIO = 0, QUANTIDADE = 0");
    // The price is 0 here, which would be refused on a row with heads; the quantity of 0 is what
    // exempts it.
    EXPECT_EQ(texto(), QString());
    // Heads are back while the price stays 0, so the pass below can come from the rendering flag
    // alone.
    linha("QUANTIDADE = 3");
    session->execute("UPDATE KARVO_PEC.TIPIFICACAO_GADO SET GRAXARIA = 1 WHERE ID_TIPIFICACAO_GADO = 1");
    EXPECT_EQ(texto(), QString());
    // Cleared again before the last case, so that the rendering exemption cannot be what lets it
    // pass.
    session->execute("UPDATE KARVO_PEC.TIPIFICACAO_GADO SET GRAXARIA = 0 WHERE ID_TIPIFICACAO_GADO = 1");
    // The same null species was refused in the loop above. With the price valid and 3 heads, the
    // lot's change to 'A' is the one thing that lets it through.
    linha("VALOR_UNITARIO = 22, ID_ESPECIE_GADO_NOTA = NULL");
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE SET SITUACAO_LOTE = 'A' WHERE ID_LOTE_ABATE = :L", {{"L", l}});
    EXPECT_EQ(texto(), QString());
}

TEST_F(Liberacao, AUnitPriceOfFourThousandthsStopsTheClick) {
    const int id = ordemObs("Dois lotes");
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = 0.004 WHERE ID_LOTE_ABATE = :L",
                     {{"L", lote(id, 2)}});
    recusada(id, 2, "Existe Classificação sem Valor Unitário Preenchido");
    EXPECT_EQ(ultimo(),
              QString::fromUtf8("Existe Classificação sem Valor Unitário Preenchido ou Valor Unitário menor ou "
                                "igual a zero.") +
                  kCR + "Processo Interrompido");
    // Completeness is checked before the items get a status, so "OO" remains. A missing price
    // release, in contrast, leaves them at 'A'.
    EXPECT_EQ(itens(id), "OO") << "the items are left as they were";
}

TEST_F(Liberacao, LiveAgainstDeadHeadsAndTheCommission) {
    const int id = ordemObs("Dois lotes");
    const QVariant l = lote(id, 2);
    // The lot's rows go to 11 heads and the live row inserted next has 10, so the two sides of the
    // species Boi differ by one.
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = 11 WHERE ID_LOTE_ABATE = :L", {{"L", l}});
    session->execute(
        "INSERT INTO KARVO_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO_NOTA, ESPECIE_PAUTA, "
        "ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, TIPO_PESO, QUANTIDADE, PESO, PESO_LIQUIDO, "
        "VALOR_UNITARIO, DESCONTO) VALUES (9101, :L, 1, 1, 1, 1, 1, 'V', 10, 5000, 2500, 10, 0)",
        {{"L", l}});
    purchase::EntradaLiberacao e;
    e.ordem = id;
    e.lote = l;
    // Turns the comparison on; with dead weight it is skipped, as shown further down.
    e.pesoMorto = false;
    EXPECT_EQ(purchase::checaVivoMortoComissao(*session, e).value_or(QString()),
              QString::fromUtf8("Quantidades divergentes entre peso vivo e peso morto da Espécie Boi.") + kCR +
                  "Processo Interrompido");
    // Both sides now stand at 10. The parentheses keep the lot filter tied to the dead-weight
    // rows, and the live row is reached by its own key.
    session->execute(
        "UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = 10 WHERE ID_LOTE_ABATE_PRECO = 9101 OR "
        "(ID_LOTE_ABATE = :L AND TIPO_PESO = 'M')",
        {{"L", l}});
    EXPECT_FALSE(purchase::checaVivoMortoComissao(*session, e));
    // Dead weight compares nothing.
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = 1 WHERE ID_LOTE_ABATE_PRECO = 9101");
    // Live heads are 1 against 10 dead, which would be refused if the comparison still ran.
    e.pesoMorto = true;
    EXPECT_FALSE(purchase::checaVivoMortoComissao(*session, e));
    // A commission shown must be typed; 0 passes.
    e.comissaoVisivel = true;
    // The commission is visible but was never set, which is refused. Zero is a typed value and
    // differs from an empty one.
    EXPECT_TRUE(purchase::checaVivoMortoComissao(*session, e));
    e.valorComissao = 0;
    EXPECT_FALSE(purchase::checaVivoMortoComissao(*session, e));
}

TEST_F(Liberacao, QuotaAndPriceReleases) {
    const int id = ordemObs("Dois lotes");
    // Builds a fresh input and reads the lot's price rows again on each call, so changes made to
    // one input do not leak into the next check.
    auto precos = [&](int numero) {
        purchase::EntradaPrecos e;
        e.ordem = id;
        e.empresa = 1;
        e.uf = "MT";
        e.dataAbate = QDateTime(QDate(2026, 12, 15), QTime(0, 0));
        e.data = QDateTime(QDate(2026, 12, 6), QTime(0, 0));
        e.validarCotaOc = 1;
        e.utilizaContratoMp = 1;
        auto q = session->prepare(
            "SELECT ID_LOTE_ABATE_PRECO, VALOR_UNITARIO, VALOR_UNITARIO_ORIGINAL "
            "FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L");
        q->bind("L", lote(id, numero));
        q->execute();
        while (q->next()) e.linhas.push_back({q->value(0), 1, q->value(1).toDouble(), 21.5, q->value(2).toDouble()});
        return e;
    };
    // Lot 1 is covered by its price release, lot 2 needs one.
    purchase::ResultadoPrecos r = purchase::validaLiberacaoPrecos(*session, precos(1));
    EXPECT_FALSE(r.aviso);
    // The check returns the status meant for the order's items along with the warning: 'L' when
    // the prices are covered, 'A' when a release is needed.
    EXPECT_EQ(r.itens, "L");
    r = purchase::validaLiberacaoPrecos(*session, precos(2));
    EXPECT_EQ(r.aviso.value_or(QString()),
              QString::fromUtf8("É Necessário Fazer a Liberação de Preço para este Lote!"));
    EXPECT_EQ(r.itens, "A");
    // A later quota release of the order is in force, even below the row's release.
    session->execute(
        "INSERT INTO KARVO_PEC.LIBERACAO_COTA (ID_LIBERACAO_COTA, CODIGO_EMPRESA, ID_ORDEM_COMPRA_GADO, "
        "ID_ESPECIE_GADO, FORMA_PAGAMENTO, DATA_VENCIMENTO, VALOR_ARROBA_LIBERADO) "
        "VALUES (9000, 1, :O, 1, 'VI', TO_DATE('15/12/2026', 'DD/MM/YYYY'), 21.9)",
        {{"O", id}});
    // Key 9000 is now the highest, so its 21.90 takes the place of the release that covered lot 1,
    // and the lot that passed a moment ago is refused.
    r = purchase::validaLiberacaoPrecos(*session, precos(1));
    EXPECT_EQ(r.aviso.value_or(QString()),
              QString::fromUtf8("Valor ultrapassa a Liberação de Preço! O Valor à Vista permitido é 21,90"));
    r = purchase::validaLiberacaoPrecos(*session, precos(2));
    EXPECT_TRUE(r.aviso) << "the quota release is above 22.00 for lot 2 neither";
    // The issue date dates the quota when the company says so: none that day.
    auto e = precos(1);
    // With this flag the quota is looked up by e.data. The slaughter date still says December
    // 2026, so the refusal shows that the 2025 date is the one used.
    e.cotaAbateDataDigitacao = 1;
    e.data = QDateTime(QDate(2025, 1, 6), QTime(0, 0));
    EXPECT_EQ(purchase::validaLiberacaoPrecos(*session, e).aviso.value_or(QString()),
              QString::fromUtf8("Não Existe Cota Cadastrada para esta Data!"));
    // A negotiated price above the quota, whatever the releases.
    e = precos(1);
    // The new input has dropped the 2025 date. A negotiated price of 21.60 stands against a quota
    // of 21.50.
    e.linhas[0].valorUnitarioOriginal = 21.6;
    EXPECT_EQ(purchase::validaLiberacaoPrecos(*session, e).aviso.value_or(QString()),
              QString::fromUtf8("O Valor Negociado Ultrapassa o valor da cota 21,50 !"));
    // No payment form: refused, items untouched.
    session->execute("DELETE FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}});
    // Runs last, because without payment forms the order is of no use to the cases above. The
    // empty status below differs from 'A': it asks for no change to the items.
    r = purchase::validaLiberacaoPrecos(*session, precos(1));
    EXPECT_EQ(r.aviso.value_or(QString()),
              QString::fromUtf8("É necessário cadastrar a(s) forma(s) de pagamento(s) para a Ordem de Compra!"));
    EXPECT_EQ(r.itens, "");
}

TEST_F(Liberacao, ALotWithoutPriceReleaseMarksTheItems) {
    const int id = ordemObs("Dois lotes");
    abreLote(id, 2);
    script->expect(ui::Prompt::Question, "Deseja liberar a ordem de compra para o faturamento?", mrYes);
    // This refusal is a warning and not a box, so recusada cannot script it.
    script->expect(ui::Prompt::Warning, "É Necessário Fazer a Liberação de Preço para este Lote!");
    clica(lotes().b_LiberaFaturamento);
    EXPECT_FALSE(liberado(lote(id, 2)));
    // The items change although the lot is not released: the refusal itself marks them as awaiting
    // a price release.
    EXPECT_EQ(itens(id), "AA");
}

TEST_F(Liberacao, ReleaseLocksThePricesAndBillingAcceptsTheLot) {
    const int id = ordemObs("Dois lotes");
    const int l = lote(id, 1);
    auto& d = abreLote(id, 1);
    d.Grava();
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.LOTE_ABATE", "KARVO_PEC.ITEM_ORDEM_COMPRA_GADO"});
    // Rereads the lots before the release is tried again. Reopening loses the cursor, so the lot
    // is located by key and the focus handler sets the button's mode anew. A failed ASSERT leaves
    // this lambda, not the test.
    h.reset = [&] {
        d.Q_LoteAbate->Close();
        d.Q_LoteAbate->Open();
        ASSERT_TRUE(d.Q_LoteAbate->Locate("ID_LOTE_ABATE", l));
        lotes().cxGrid2DBTableView1FocusedRecordChanged();
    };
    // A failed run returns early, so the released date and the "LL" items are demanded of clean
    // runs alone.
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) {
            if (r.none) {
                EXPECT_TRUE(lotes().liberado_faturamento) << "the button keeps its mode";
            }
            return;
        }
        EXPECT_TRUE(liberado(l));
        EXPECT_EQ(itens(id), "LL");
    };
    // Calls the release below the button, where no question is asked, so the harness can repeat it
    // without an answer scripted for each run.
    h.run([&] { purchase::LiberacaoLote::de(d)->libera(l); });
    // The clean release once more, on the screen.
    h.reset();
    script->expect(ui::Prompt::Question, "Deseja liberar a ordem de compra para o faturamento?", mrYes);
    clica(lotes().b_LiberaFaturamento);
    // The undo further down presses the same button, so the test stops here if the lot was not
    // released.
    ASSERT_TRUE(liberado(l));
    EXPECT_FALSE(lotes().liberado_faturamento);
    EXPECT_EQ(lotes().b_LiberaFaturamento->toolTip(),
              QString::fromUtf8("Desfaz Liberação da Ordem de Compra para o Faturamento."));
    EXPECT_TRUE(lotes().b_LiberaFaturamento->isEnabled());
    // The release locks the price side as well: this button goes off and the price grid turns
    // read-only. The undo has to enable the button again.
    EXPECT_FALSE(lotes().SpeedButton1->isEnabled());
    EXPECT_TRUE(d.cxGrid1DBBandedTableView1->ReadOnly());
    // Billing's lot check of "Inclui Item na Oferta" accepts it now.
    EXPECT_NE(
        session
            ->scalar("SELECT /*3331*/ NVL(TO_CHAR(DATA_LIBERACAO_FAT, 'DD/MM/YYYY'), '-') FROM KARVO_PEC.LOTE_ABATE "
                     "WHERE ID_LOTE_ABATE = :L AND ID_ORDEM_COMPRA_GADO = :ORDEM",
                     {{"L", l}, {"ORDEM", id}})
            .toString(),
        "-");
    // The undo gives the lot back.
    script->expect(ui::Prompt::Question, "Deseja desfazer a liberação da ordem de compra para o faturamento?", mrYes);
    // The same button now takes the undo path, because the release switched its mode; hence the
    // other question.
    clica(lotes().b_LiberaFaturamento);
    EXPECT_FALSE(liberado(l));
    EXPECT_TRUE(lotes().liberado_faturamento);
    EXPECT_TRUE(lotes().SpeedButton1->isEnabled());
    EXPECT_EQ(lotes().b_LiberaFaturamento->toolTip(), QString::fromUtf8("Libera Ordem de Compra para o Faturamento."));
}

TEST_F(Liberacao, AnUndoRefusedByTheDatabaseKeepsTheButton) {
    const int id = ordemObs("Dois lotes");
    const int l = lote(id, 1);
    // Set before the lot is opened, so the screen loads it as released and the button starts in
    // undo mode.
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = SYSDATE WHERE ID_LOTE_ABATE = :L",
                     {{"L", l}});
    abreLote(id, 1);
    ASSERT_FALSE(lotes().liberado_faturamento);
    // Meanwhile another workstation undid it.
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = NULL WHERE ID_LOTE_ABATE = :L", {{"L", l}});
    script->expect(ui::Prompt::Question, "Deseja desfazer", mrYes);
    script->expect(ui::Prompt::Error, "não está liberado para o faturamento");
    clica(lotes().b_LiberaFaturamento);
    // The date in the table is null by now, yet the button still offers the undo: after a database
    // error the mode is kept as it was, not read again.
    EXPECT_FALSE(lotes().liberado_faturamento);
    EXPECT_EQ(lotes().b_LiberaFaturamento->toolTip(),
              QString::fromUtf8("Desfaz Liberação da Ordem de Compra para o Faturamento."));
}

// The routine behind the button: the released lot is billable and whole, and
// the order counts as released for billing from its first released lot to
// the undo of its last one.
TEST_F(Liberacao, TheOrderIsReleasedWithItsFirstLotAndUntilItsLast) {
    const int id = ordemObs("Dois lotes");
    const int l1 = lote(id, 1), l2 = lote(id, 2);
    // Clears both lots first, so that the 'C' and the 1 checked below can come from the routine
    // alone. The order keeps a release date of its own, which is cleared separately.
    session->execute(
        "UPDATE KARVO_PEC.LOTE_ABATE SET SITUACAO_LOTE = 'A', INTEGRAL = NULL, DATA_LIBERACAO_FAT = NULL "
        "WHERE ID_ORDEM_COMPRA_GADO = :O",
        {{"O", id}});
    session->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET DATA_LIBERACAO_FAT = NULL WHERE ID_ORDEM_COMPRA_GADO = :O",
                     {{"O", id}});
    const auto ordemLiberada = [&] {
        return !session
                    ->scalar(
                        "SELECT DATA_LIBERACAO_FAT FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                        {{"O", id}})
                    .isNull();
    };
    // A routine's name cannot be bound, so it is put into the block as text; the lot is bound.
    const auto chama = [&](const char* rotina, int l) {
        session->execute(QStringLiteral("BEGIN KARVO_PEC.PKG_LOTE_ABATE.%1(:L); END;").arg(rotina), {{"L", l}});
    };
    ASSERT_FALSE(ordemLiberada());
    chama("LIBERAR_FATURAMENTO", l1);
    EXPECT_TRUE(ordemLiberada());
    EXPECT_EQ(
        session
            ->scalar("SELECT SITUACAO_LOTE || INTEGRAL FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", l1}})
            .toString(),
        "C1");
    chama("LIBERAR_FATURAMENTO", l2);
    // The lot that first released the order is undone first. The order stays released because of
    // lot 2, so its date depends on whether some lot is still released, not on which one began it.
    chama("DESFAZER_LIBERACAO_FATURAMENTO", l1);
    EXPECT_TRUE(ordemLiberada()) << "its second lot is still released";
    chama("DESFAZER_LIBERACAO_FATURAMENTO", l2);
    EXPECT_FALSE(ordemLiberada());
}

TEST_F(Liberacao, CancelAndReturnALot) {
    const int id = ordemObs("Dois lotes");
    const int l = lote(id, 2);
    session->execute("UPDATE KARVO_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 1 WHERE CODIGO_EMPRESA = 1");
    auto& d = abreLote(id, 2);
    // Reads SITUACAO, a different column from the SITUACAO_LOTE that the release sets to 'C'. Here
    // 'C' is a cancelled lot and 'A' an active one.
    auto situacao = [&] {
        return session->scalar("SELECT SITUACAO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", l}})
            .toString();
    };
    // Answered No, the handler must leave the lot at 'A'.
    script->expect(ui::Prompt::Question, "Confirma o cancelamento do Lote 2?", mrNo);
    purchase::LiberacaoLote::de(d)->btnCancelaLoteClick(nullptr);
    EXPECT_EQ(situacao(), "A");
    // An approved order reprocesses the day's purchase authority with the lot.
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.LOTE_ABATE", "KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA"});
    // mudaSituacaoLote is given no lot, so the cursor has to be back on lot 2 before it runs
    // again.
    h.reset = [&] {
        d.Q_LoteAbate->Close();
        d.Q_LoteAbate->Open();
        ASSERT_TRUE(d.Q_LoteAbate->Locate("ID_LOTE_ABATE", l));
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (!r.failed) {
            EXPECT_EQ(situacao(), "C");
        }
    };
    // True cancels: a clean run ends at 'C'. Called directly, it skips the confirmation, which is
    // tested with the click afterwards.
    h.run([&] { purchase::LiberacaoLote::de(d)->mudaSituacaoLote(true); });
    h.reset();
    script->expect(ui::Prompt::Question, "Confirma o cancelamento do Lote 2?", mrYes);
    purchase::LiberacaoLote::de(d)->btnCancelaLoteClick(nullptr);
    EXPECT_EQ(situacao(), "C");
    // Follows on the cancelled lot without a reset, so the cursor is still on lot 2, and the
    // return takes it from 'C' back to 'A'.
    script->expect(ui::Prompt::Question, "Confirma o retono do Lote 2?", mrYes);
    purchase::LiberacaoLote::de(d)->btnRetornaLoteClick(nullptr);
    EXPECT_EQ(situacao(), "A");
}

}  // namespace
