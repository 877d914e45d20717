// The payment forms of an order: the share check against the stored shares,
// the due-date rule under the daily purchase authority, the instalment's
// available cash, and the cash dialog's working days.

#include "tests/purchase/orders/estados_demo.h"
#include "tests/support/fault_harness.h"

#include "purchase/disponibilidade_caixa_detalhe.h"
#include "purchase/orders/payments/formas_pagamento_ordem.h"
#include "framework/search/pesquisa_global5.h"

#include <ui/dbgrid.h>
#include <ui/guard.h>

namespace {

using purchase::FormasPagamentoOrdem;

// Edits the payment rows of order 3601 through FormasPagamentoOrdem and the detail's query, then
// compares the query and the grid with what the table holds. semFormas() starts from an order
// without rows, inclui() fills a row in the sequence a user follows, and posta() turns a refused
// Post into false. A refused row stays pending in the query, so a test corrects it or cancels it
// before going on. Expected warnings are queued on the script before the step that raises them.
// The last test works on the cash dialog alone.
class Formas : public purchase_test::EstadosDemo {
protected:
    // Order 3601 (pending, 60,000.00) without payment forms, in the detail.
    FormasPagamentoOrdem& semFormas() {
        // Deleted before the detail is shown, so that its query loads without rows.
        session->execute("DELETE FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = 3601");
        TF_OrdemCompraDetalhe& d = mostra(1, 3601);
        return *FormasPagamentoOrdem::de(d);
    }
    // Goes through detalhe on each call instead of keeping a pointer, because a test may show the
    // detail more than once.
    TQuery* q() { return detalhe->Q_Forma_Pagamento; }
    // Adds a row as the user does: the condition, the species and the share.
    bool inclui(FormasPagamentoOrdem& f, int condicao, double percentual) {
        f.SpeedButton15Click(nullptr);
        f.escolheCondicao(condicao, true);
        // Lower case has to be accepted as well; other tests pass "DUP".
        EXPECT_TRUE(f.escolheEspecie("dup"));
        q()->FieldByName("Percentual")->setValue(percentual);
        // On false the new row is still pending, and the caller has to cancel it before adding
        // another.
        return posta();
    }
    // A failed check shows its warning and raises EAbort, which becomes false here. Another kind
    // of exception, such as a database error, passes through and fails the test.
    bool posta() {
        try {
            q()->Post();
            return true;
        } catch (const EAbort&) {
            return false;
        }
    }
    // Sums what the table holds, not what the grid shows. SUM over no rows gives NULL, which NVL
    // turns into 0.
    double somaGravada() {
        return session
            ->scalar(
                "SELECT NVL(SUM(PORCENTAGEM), 0) FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA "
                "WHERE ID_ORDEM_COMPRA_GADO = 3601")
            .toDouble();
    }
};

TEST_F(Formas, SixtyAndFortyAreAcceptedAndAThirdPercentIsRefused) {
    FormasPagamentoOrdem& f = semFormas();
    EXPECT_TRUE(inclui(f, 30, 60));
    EXPECT_TRUE(inclui(f, 60, 40));
    EXPECT_EQ(somaGravada(), 100);
    // The limit itself is allowed: 60 + 40 = 100 was stored above, while 100 + 1 = 101 is refused.
    script->expect(ui::Prompt::Warning, "Soma do Percentual não deve ultrapassar 100%");
    EXPECT_FALSE(inclui(f, 45, 1));
    // Drops the refused third row, leaving the two stored ones for the checks below.
    q()->Cancel();
    EXPECT_EQ(somaGravada(), 100);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = 3601"),
              2);
}

// The edited row's stored share has to be left out of the sum. 60 + 45 = 105 is refused and 60 +
// 40 = 100 is accepted; if the stored 40 were counted too, going back to 40 would give 140 and be
// refused.
TEST_F(Formas, AChangedShareReplacesItsStoredValueInTheSum) {
    FormasPagamentoOrdem& f = semFormas();
    ASSERT_TRUE(inclui(f, 30, 60));
    ASSERT_TRUE(inclui(f, 60, 40));
    ASSERT_TRUE(q()->Locate("Percentual", 40));
    q()->Edit();
    q()->FieldByName("Percentual")->setValue(45);
    f.saiColuna("Percentual");  // the tab out of the cell
    // Queued after saiColuna(), so the warning belongs to the Post and not to leaving the cell.
    script->expect(ui::Prompt::Warning, "Soma do Percentual não deve ultrapassar 100%");
    EXPECT_FALSE(posta()) << "60 stored elsewhere + 45 is above 100";
    // The refused Post left the row in edit mode, so the share is corrected without another
    // Edit().
    q()->FieldByName("Percentual")->setValue(40);
    EXPECT_TRUE(posta());
    EXPECT_EQ(somaGravada(), 100);
}

TEST_F(Formas, TheRowIsCheckedBeforeItIsStored) {
    FormasPagamentoOrdem& f = semFormas();
    // One way to spoil a row that is otherwise complete, with the warning its Post must raise.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* mensagem;
    };
    // With no rows stored, 100.01 is over the limit by itself. The order's slaughter date is
    // today, so yesterday is the nearest date that comes too early.
    const std::vector<Caso> casos = {
        {"no share", [&] { q()->FieldByName("Percentual")->setValue(QVariant()); },
         "Atenção, Percentual é um campo necessário"},
        {"above 100", [&] { q()->FieldByName("Percentual")->setValue(100.01); },
         "Soma do Percentual não deve ultrapassar 100%"},
        {"due before slaughter",
         [&] { q()->FieldByName("Data")->setValue(QDateTime(hostdb::clock::today().addDays(-1), QTime())); },
         "A Data do Pagamento não pode ser menor do que a Data do Abate !"},
        {"no species", [&] { q()->FieldByName("ESPECIE_TITULO")->setValue(QVariant()); },
         "Informe a espécie corretamente !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        f.SpeedButton15Click(nullptr);
        f.escolheCondicao(30, true);
        ASSERT_TRUE(f.escolheEspecie("DUP"));
        // A valid share on a complete row, so the refusal can come from nothing but the field
        // prepara() changes next.
        q()->FieldByName("Percentual")->setValue(50);
        c.prepara();
        script->expect(ui::Prompt::Warning, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(posta());
        q()->Cancel();
        // Verified inside the loop, so that a missing warning is reported under the name of its
        // own case.
        script->verify();
    }
    EXPECT_EQ(somaGravada(), 0);
    // A species that does not exist stops the edit.
    f.SpeedButton15Click(nullptr);
    script->expect(ui::Prompt::Warning, "Atenção, Espécie é um campo necessário");
    // The choice itself warns and returns false; no Post is needed to find the error.
    EXPECT_FALSE(f.escolheEspecie("XYZ"));
    q()->Cancel();
}

TEST_F(Formas, TheDueDateIsTheWorkingDayUnderThePurchaseAuthority) {
    FormasPagamentoOrdem& f = semFormas();
    // The first half depends on the authority being active; the UPDATE further down turns it off
    // for the second half.
    ASSERT_TRUE(f.alcada());
    f.SpeedButton15Click(nullptr);
    f.escolheCondicao(30, true);
    // The expected date comes from the database's own working-day function, so the test holds on
    // whatever weekday it runs.
    const QDate util =
        session->scalar("SELECT KARVO_FIN.PKG_FINANCEIRO.DIA_UTIL(1, TRUNC(SYSDATE) + 30) FROM DUAL").toDate();
    EXPECT_EQ(q()->FieldByName("Data")->Value().toDate(), util);
    // Another condition of the same days keeps a date typed by the user.
    q()->FieldByName("Data")->setValue(QDateTime(util.addDays(3), QTime()));
    // Condition 31 has 30 days, like condition 30 chosen above, so changing to it gives no new
    // term from which to recompute the date.
    session->execute(
        "INSERT INTO KARVO_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS, TIPO) "
        "VALUES (31, 'Boleto 30', 30, 'PR')");
    f.escolheCondicao(31, true);
    EXPECT_EQ(q()->FieldByName("Data")->Value().toDate(), util.addDays(3));
    // The row shows "A Prazo" and not the new condition's own description, "Boleto 30".
    EXPECT_EQ(q()->FieldByName("DESCRICAO_FORMA_PAGAMENTO")->AsString(), "A Prazo");
    q()->Cancel();

    // Without the authority the date is the slaughter date plus the days, whatever the day.
    session->execute("UPDATE KARVO_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 0 WHERE CODIGO_EMPRESA = 1");
    // The detail is shown again after the parameter has changed, and g belongs to this new detail.
    FormasPagamentoOrdem& g = semFormas();
    g.SpeedButton15Click(nullptr);
    g.escolheCondicao(45, true);
    // Today stands in for the slaughter date, because order 3601 is slaughtered today. A result on
    // a weekend stays where it falls.
    EXPECT_EQ(q()->FieldByName("Data")->Value().toDate(), hostdb::clock::today().addDays(45));
    q()->Cancel();
}

TEST_F(Formas, AnInstalmentOneCentOverTheCashIsExceededAndRed) {
    // Shown with mostra() and not semFormas(), because this test needs the two payment rows the
    // order already has.
    TF_OrdemCompraDetalhe& d = mostra(1, 3601);
    FormasPagamentoOrdem& f = *FormasPagamentoOrdem::de(d);
    TDBGrid* g = d.view_FormaPagamento;
    // The exceeded row is found by its status, so the test does not depend on the order of the
    // rows.
    int excedida = -1;
    for (int r = 0; r < g->RowCount(); ++r)
        if (g->RowValue(r, "STATUS_CX").toString() == "Excedido") excedida = r;
    ASSERT_GE(excedida, 0) << "24,000.00 due on a day with 23,999.99";
    EXPECT_EQ(g->cellStyle(excedida, 0, false, false).Foreground, QColor(Qt::red));
    // With two rows, 1 - excedida is the other one: 0 gives 1 and 1 gives 0. It must not be red.
    EXPECT_NE(g->cellStyle(1 - excedida, 0, false, false).Foreground, QColor(Qt::red));

    ASSERT_TRUE(q()->Locate("Percentual", 40));
    // The recalculation below writes to fields of the current row, so the row is put in edit mode
    // first.
    q()->Edit();
    f.AtualizaCaixaDisponivel();
    // 40% of the order's 60,000.00 is 24,000.00, one cent more than the 23,999.99 available that
    // day.
    EXPECT_EQ(q()->FieldByName("VALOR_PARCELA")->AsFloat(), 24000.0);
    EXPECT_EQ(q()->FieldByName("STATUS_CX")->AsString(), "Excedido");
    // Raises the cash by one cent, on the working day that belongs to today plus 45, the due date
    // of the 40% row.
    session->execute(
        "UPDATE KARVO_PEC.ALCADA_COMPRA_DIARIA SET CAIXA_DISPONIVEL = 24000 WHERE CODIGO_EMPRESA = 1 "
        "AND DATA = KARVO_FIN.PKG_FINANCEIRO.DIA_UTIL(1, TRUNC(SYSDATE) + 45)");
    // The UPDATE went past the open query, so the row keeps its old status until it is
    // recalculated. 24,000.00 against 24,000.00 is not an excess.
    f.AtualizaCaixaDisponivel();
    EXPECT_EQ(q()->FieldByName("STATUS_CX")->AsString(), "OK") << "an instalment equal to the cash";
    ASSERT_TRUE(posta());
    // Posting also stores the cash figure the row was judged by, now 24,000.00 and no longer
    // 23,999.99.
    EXPECT_EQ(session
                  ->scalar("SELECT CAIXA_DISPONIVEL FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA "
                           "WHERE ID_ORDEM_COMPRA_GADO = 3601 AND PORCENTAGEM = 40")
                  .toDouble(),
              24000.0);
}

TEST_F(Formas, SavingARowIsWholeOrNothing) {
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA"});
    FormasPagamentoOrdem* f = nullptr;
    // Brings the order, the script and the pending row back to the same starting point, so that
    // one run does not build on what another left.
    h.reset = [&] {
        script.reset();
        // The handler ignores the messages it receives, so what a deliberately failed run leaves
        // unmet in the script does not fail the test.
        script = std::make_unique<ui::testing::Script>([](const QString&) {});
        // semFormas() shows the detail again, so the pointer has to be taken anew at each reset.
        f = &semFormas();
        f->SpeedButton15Click(nullptr);
        f->escolheCondicao(30, true);
        f->escolheEspecie("DUP");
        // A share of 100 on an empty order passes the checks, so the Post gets as far as writing
        // to the database.
        q()->FieldByName("Percentual")->setValue(100);
    };
    // The run's result is ignored on purpose: after a failure as after a success, no transaction
    // may remain open.
    h.check = [&](const karvo_test::FaultRun&) { EXPECT_FALSE(q()->Database()->InTransaction()); };
    EXPECT_GT(h.run([&] { q()->Post(); }), 0);
}

// The grid's search buttons: the conditions (at least the negotiated term
// under the price-table quota) and the title species fill the row.
TEST_F(Formas, TheSearchButtonsOfTheGridFillTheRow) {
    session->execute(
        "UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = 2, INFORMAR_PRECO_TABELA_OC = 1 "
        "WHERE CODIGO_EMPRESA = 1");
    // With 40 days negotiated, the search must leave out the 30-day condition and still offer
    // those of 45 and 60 days.
    session->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET DIAS_PRAZO_NEGOCIADO = 40 WHERE ID_ORDEM_COMPRA_GADO = 3601");
    FormasPagamentoOrdem& f = semFormas();
    TDBGrid* g = detalhe->view_FormaPagamento;
    // Finds a column by its field name, so the test does not depend on the order of the columns;
    // -1 means that no column has it.
    auto coluna = [&](const QString& campo) {
        for (int i = 0; i < g->Columns.Count(); ++i)
            if (g->Columns[i]->FieldName() == campo) return i;
        return -1;
    };
    // Queues the search dialog: it copies the value of campo from each offered row into linhas,
    // then goes to valor and confirms. The dialog opens later, so the list behind the pointer has
    // to live until the button is clicked.
    auto escolhe = [&](const QString& campo, const QString& valor, QStringList* linhas) {
        script->expectModal<TF_PesquisaGlobal5>([=](TF_PesquisaGlobal5& s) {
            for (s.Query->First(); !s.Query->Eof(); s.Query->Next()) *linhas << s.Query->FieldByName(campo)->AsString();
            EXPECT_TRUE(s.Query->Locate(campo, valor));
            s.B_OK->Click();
        });
    };
    f.SpeedButton15Click(nullptr);
    for (const char* c : {"Código", "ESPECIE_TITULO"})
        EXPECT_EQ(g->Columns[coluna(QString::fromUtf8(c))]->ButtonStyle, cbsEllipsis);

    QStringList dias;
    escolhe("Dias", "45", &dias);
    // The edit button acts on the selected column, so the column is chosen first.
    g->setSelectedIndex(coluna(QString::fromUtf8("Código")));
    ASSERT_TRUE(g->EditButtonClick());
    EXPECT_EQ(dias, QStringList({"45", "60"})) << "by description, none below the negotiated 40 days";
    EXPECT_EQ(q()->FieldByName("Código")->AsInteger(), 45);
    EXPECT_EQ(q()->FieldByName("DESCRICAO_FORMA_PAGAMENTO")->AsString(), "A Prazo");
    // Picking from the search has to set the due date too, by the same working-day rule as typing
    // the condition.
    EXPECT_EQ(q()->FieldByName("Data")->Value().toDate(),
              session->scalar("SELECT KARVO_FIN.PKG_FINANCEIRO.DIA_UTIL(1, TRUNC(SYSDATE) + 45) FROM DUAL").toDate());

    QStringList codigos;
    escolhe("Código", "DUP", &codigos);
    g->setSelectedIndex(coluna("ESPECIE_TITULO"));
    ASSERT_TRUE(g->EditButtonClick());
    // Comparing with a sorted copy checks the order without fixing which species exist.
    QStringList ordenados = codigos;
    ordenados.sort();
    EXPECT_EQ(codigos, ordenados) << "ordered by the code";
    EXPECT_EQ(q()->FieldByName("ESPECIE_TITULO")->AsString(), "DUP");
    // The row keeps the species both by code and by sequential number, and one choice has to fill
    // the two.
    EXPECT_EQ(q()->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value(),
              session->scalar("SELECT SEQUENCIAL_ESPECIE_TITULO FROM KARVO_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = 'DUP'"));
    q()->FieldByName("Percentual")->setValue(100);
    EXPECT_TRUE(posta()) << "the first row of the order, due on a day with cents of cash";
    EXPECT_EQ(somaGravada(), 100);
    // The instalment is 100% of 60,000.00, far above the day's 23,999.99. The excess did not stop
    // this Post, and the day's cash is stored with the row.
    EXPECT_EQ(session
                  ->scalar("SELECT CAIXA_DISPONIVEL FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA "
                           "WHERE ID_ORDEM_COMPRA_GADO = 3601")
                  .toDouble(),
              23999.99);
    script->verify();
}

TEST_F(Formas, TheCashDialogListsSevenWorkingDays) {
    // Today if it is a Saturday, otherwise the next one, so the base date is not a working day
    // whenever the test runs.
    QDate sabado = hostdb::clock::today();
    while (sabado.dayOfWeek() != 6) sabado = sabado.addDays(1);
    auto* f = TForm::Create<TF_DisponibilidadeCaixaDetalhe>(nullptr);
    f->vCodigoEmpresa = 1;
    f->cxDatalInicioVigencia->setDate(sabado);
    f->B_LocalizaClick(f);
    TQuery* a = f->Q_AlcadaCompraDiaria;
    EXPECT_EQ(a->RecordCount(), 7);
    for (a->First(); !a->Eof(); a->Next()) {
        const QDate dia = a->FieldByName("Data")->Value().toDate();
        // Qt numbers Monday as 1 and Saturday as 6, so below 6 means Monday to Friday. Starting
        // from a Saturday, the earliest possible row is two days later.
        EXPECT_LT(dia.dayOfWeek(), 6) << dia.toString().toStdString();
        EXPECT_GT(dia, sabado);
    }
    // "Valor a Pagar" over three columns, the authority's id hidden, the six values summed.
    TcxGridDBBandedTableView* v = f->cxGrid1DBBandedTableView1;
    EXPECT_EQ(v->Bands(1)->Caption, "Valor a Pagar");
    // Collects the captions in column order, so the comparison checks their sequence as well as
    // which columns sit in the band.
    QStringList naBanda;
    for (int i = 0; i < v->ColumnCount(); ++i)
        if (v->Columns(i)->BandIndex() == 1) naBanda << v->Columns(i)->Caption();
    EXPECT_EQ(naBanda, QStringList({"Valor Comprado", "Valor Faturado", "Total a Pagar"}));
    ASSERT_NE(v->GetColumnByFieldName("Alçada Compra"), nullptr);
    EXPECT_FALSE(v->GetColumnByFieldName("Alçada Compra")->Visible());
    // The total is added up here from the rows, so the footer is checked without fixing the
    // amounts.
    double disponivel = 0;
    for (a->First(); !a->Eof(); a->Next()) disponivel += a->FieldByName("Caixa Disponível")->AsFloat();
    ui::DataGrid* t = f->cxGrid1->table();
    // The view's column index is used on the table below, so both have to keep the same column
    // order.
    const int col = v->GetColumnByFieldName("Caixa Disponível")->Index();
    EXPECT_EQ(t->FooterText(col), FormatFloat("##,###,##0.00", disponivel));
    int somas = 0;
    // Adds 1 for each column whose footer has text; a total on any further column would make it 7.
    for (int i = 0; i < t->Columns.Count(); ++i) somas += !t->FooterText(i).isEmpty();
    EXPECT_EQ(somas, 6);

    script->expect(ui::Prompt::Warning, "A Data Base não pode ser menor que a data de hoje!");
    // The refusal happens while the date is being set, without a search, and the field falls back
    // to today.
    f->cxDatalInicioVigencia->setDate(hostdb::clock::today().addDays(-1));
    EXPECT_EQ(f->cxDatalInicioVigencia->Date(), hostdb::clock::today());
    // Created without an owner, so the form has to be freed here.
    f->Free();
}

}  // namespace
