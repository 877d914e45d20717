// The settlement report form and statement A: the figures of the demo orders
// against hand-computed values, the lot list, the advance field, the two
// openings and the PDF of a preview.

#include "tests/purchase/ordem_demo.h"
#include "tests/support/fault_harness.h"

#include "framework/reports/preview.h"
#include "framework/routines/clausula_in.h"
#include "purchase/orders/lots/lotes_abate.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_a.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_abertura.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_b.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_form.h"

#include <report/devices.h>
#include <report/preview_widget.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QBoxLayout>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <set>

namespace {

using purchase::RelatorioAcertoA;

// Round trip through a real PDF: the pages are written to a temporary folder and pdftotext prints
// them to standard output, with -layout keeping the columns side by side. The folder lives until
// the function returns, so the file is still there while the tool reads it. The pdftotext program
// must be installed: without it the result is empty and the checks for expected strings fail.
QString textoPdf(const report::Layout& paginas) {
    QTemporaryDir d;
    const QString arquivo = d.filePath("acerto.pdf");
    report::writePdf(paginas, arquivo);
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test gets a fresh form and works on two demo orders, one in reais and one in guaranis.
// Tests change company parameters by SQL and then load the statement again, because the figures
// are read from the query that the load fills.
class RelatorioAcerto : public purchase_test::OrdemDemo {
protected:
    void SetUp() override {
        OrdemDemo::SetUp();
        // The orders are found by their remark, not by a fixed id, and MAX takes the latest if the
        // remark occurs more than once.
        reais = conta("SELECT MAX(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE OBSERVACAO = 'Acerto A em reais.'");
        guaranis =
            conta("SELECT MAX(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE OBSERVACAO = 'Acerto A em guaranis.'");
        // A missing demo order stops the set-up here, before a form is built on an id that means
        // nothing.
        ASSERT_GT(reais, 0);
        ASSERT_GT(guaranis, 0);
        form.reset(new TF_OrdemCompraDetalheRelAdiantamento(nullptr));
    }
    void TearDown() override {
        // The form goes before the base fixture is torn down, so it never outlives what the base
        // set up. After a set-up that stopped early the pointer is empty and the reset does
        // nothing.
        form.reset();
        OrdemDemo::TearDown();
    }
    // Lot numbers are looked up within their order, since the lists and the inserts need the lot's
    // id and not its number.
    int lote(int ordem, int numero) {
        return conta("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O AND NUMERO_LOTE = :N",
                     {{"O", ordem}, {"N", numero}});
    }
    // Statement A of the order over the lots listed (none: all its lots).
    RelatorioAcertoA& carrega(int ordem, std::initializer_list<int> numeros, double aliquota = 0, double adto = -1) {
        // List 1 must be emptied first, or the lots of an earlier call would stay in the filter of
        // this one.
        LimpaClausulaIn(1);
        for (int n : numeros) InsereClausulaIn(1, lote(ordem, n));
        form->aliquotaFunrural = aliquota;
        // Two arguments are switches for the values beside them. A negative adto means no advance
        // is given, so the statement takes the settlements' sum; 0 is a given advance of zero,
        // which is a different case. An empty lot list turns the lot filter off.
        form->CarregarDadosAcerto(0, 0, adto >= 0 ? 1 : 0, numeros.size() ? 1 : 0, adto >= 0 ? adto : 0, ordem);
        // These figures hold only if the company's layout leads to statement A, so the choice is
        // checked on every load.
        EXPECT_EQ(form->relatorioEscolhido(), &form->relatorioA->ppRelatorioA);
        return *form->relatorioA;
    }
    // Reads the row the query stands on and does not move it. Tests that want a given row call
    // First or Next before it.
    double campo(const char* nome) { return form->relatorioA->Q_RelatorioA->FieldByName(nome)->AsFloat(); }
    QString texto(const char* nome) { return form->relatorioA->Q_RelatorioA->FieldByName(nome)->AsString(); }

    int reais = 0, guaranis = 0;
    std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> form;
};

// Figures of the settled order by the lots chosen, computed by hand: lot 51
// is 60000.00 (3000 kg / 15 × 300) + 22400.00, lot 52 24000.00; the
// settlement's funrural 1300.00 gives lot 51 988.80 + the difference 23.20
// and lot 52 288.00; TFSA 37.50 comes once; FUNDEPEC 10 × 2500 × 0.5 % +
// 5 × 2200 × 0.5 % for lot 51, 4 × 2500 × 0.5 % for lot 52.
TEST_F(RelatorioAcerto, StatementAOfTheSettledOrderByTheLotsChosen) {
    // linhas counts the rows by typification, not by lot: lot 51 alone gives two, lot 52 one, and
    // both together still two because their oxen share a row.
    struct Caso {
        std::initializer_list<int> lotes;
        int linhas;
        double total, funrural, fundepec, fidelidade, ue, qualidade, liquido;
    };
    // The loyalty bonus is 1 % of all rows: 1064 of 106400. The UE and quality bonuses are 0.5 %
    // and 1 % of lot 51 only, 412 and 824 of 82400, so they are 0 when lot 52 stands alone.
    const Caso casos[] = {
        {{51, 52}, 2, 106400, 1337.50, 230, 1064, 412, 824, 103076.50},
        {{51, 52, 51}, 2, 106400, 1337.50, 230, 1064, 412, 824, 103076.50},  // a lot listed twice counts once
        {{52}, 1, 24000, 325.50, 50, 240, 0, 0, 18796.50},
        {{51}, 2, 82400, 1049.50, 180, 824, 412, 824, 78886.50},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.lotes)));
        // The 1.5 given here must not show in the figures. A settled order keeps the settlement's
        // rate: 82400 × 1.2 % is the 988.80 of lot 51, where 1.5 % would give 1236.00.
        carrega(reais, c.lotes, 1.5);
        TQuery* q = form->relatorioA->Q_RelatorioA;
        ASSERT_EQ(q->RecordCount(), c.linhas);
        EXPECT_DOUBLE_EQ(campo("TOTAL_GERAL"), c.total);
        EXPECT_DOUBLE_EQ(campo("VALOR_FUNRURAL"), c.funrural);
        EXPECT_DOUBLE_EQ(campo("VALOR_FUNDEPEC"), c.fundepec);
        EXPECT_DOUBLE_EQ(campo("BONUS_FIDELIDADE"), c.fidelidade);
        EXPECT_DOUBLE_EQ(campo("BONUS_UE"), c.ue);
        EXPECT_DOUBLE_EQ(campo("BONUS_QUALIDADE"), c.qualidade);
        // The two withholdings, the expenses and the advance do not depend on the lots chosen, so
        // they are constants here and not columns of the case table.
        EXPECT_DOUBLE_EQ(campo("VALOR_IRRF"), 123.60);
        EXPECT_DOUBLE_EQ(campo("VALOR_CSLL"), 82.40);
        EXPECT_DOUBLE_EQ(campo("DESPESAS"), 150);
        EXPECT_DOUBLE_EQ(campo("VALOR_ADIANTAMENTO"), 5000);
        // With funrural not printed, only the 37.50 of TFSA lowers the net. Lot 52: 24000 + 240 −
        // 50 − 37.50 − 123.60 − 82.40 − 150 − 5000 = 18796.50.
        EXPECT_NEAR(campo("VALOR_TOTAL_GERAL"), c.liquido, 1e-6);
    }
    // Both lots: the oxen of the two lots in one row, ordered by typification code.
    carrega(reais, {51, 52}, 1.5);
    TQuery* q = form->relatorioA->Q_RelatorioA;
    q->First();
    EXPECT_EQ(texto("SIGLA"), "C");
    // 10 oxen of lot 51 and 4 of lot 52; likewise 3000 + 1200 kg and 60000 + 24000 in the next two
    // checks.
    EXPECT_DOUBLE_EQ(campo("QUANTIDADE"), 14);
    EXPECT_DOUBLE_EQ(campo("PESO_LIQUIDO"), 4200);
    EXPECT_DOUBLE_EQ(campo("TOTAL"), 84000);
    // The total counts the 5 animals of the second row too, although it is read from the first.
    EXPECT_DOUBLE_EQ(campo("QUANTIDADE_TOTAL"), 19);
    EXPECT_DOUBLE_EQ(campo("VALOR_UNITARIO_MEDIO"), 295.5556);  // 106400 / 5400 kg × 15
    EXPECT_EQ(texto("NUMERO_LOTE"), "51,52");
    // The first ten characters are the date, which is cut off so that only the time of day is
    // compared.
    EXPECT_EQ(texto("DATA_INICIO").mid(10).trimmed(), "06:30:00");
    EXPECT_EQ(texto("PECUARISTA"), QString::fromUtf8("Luiza Helena Martins"));
    EXPECT_EQ(texto("NOMEUF"), QString::fromUtf8("Goiás"));
    EXPECT_EQ(texto("E_MAIL_PECUARISTA"), "pecuarista1006@fazendas.example;");
    // The due date is counted from the database clock's today, so the expectation moves with the
    // day of the run.
    EXPECT_EQ(form->relatorioA->vencimentos, hostdb::clock::today().addDays(30).toString("dd/MM/yyyy"));
    q->Next();
    EXPECT_EQ(texto("SIGLA"), "F");
    EXPECT_DOUBLE_EQ(campo("TOTAL"), 22400);
}

// The funrural printed (IMPRIME_INSS 1) leaves the net value and the bonus
// base; per kg the totals are net × price; commission, freight and GTA are
// added only when the company prints them.
TEST_F(RelatorioAcerto, FunruralPrintedPerKgAndTheCommissionFreightAndGta) {
    session->execute("UPDATE KARVO_PEC.PARAMETROS SET IMPRIME_INSS = 1 WHERE CODIGO_EMPRESA = 2");
    carrega(reais, {51, 52}, 1.5);
    // Row funrural at the settlement's 1.2 %: 720.00, 268.80, 288.00.
    EXPECT_DOUBLE_EQ(campo("BONUS_FIDELIDADE"), 592.80 + 221.31 + 237.12);
    EXPECT_DOUBLE_EQ(campo("BONUS_UE"), 296.40 + 110.66);
    EXPECT_DOUBLE_EQ(campo("BONUS_QUALIDADE"), 592.80 + 221.31);
    // Now the whole 1337.50 is taken off: 106400 + 2272.40 of bonuses − 230 − 1337.50 − 206
    // withheld − 150 − 5000 = 101748.90.
    EXPECT_NEAR(campo("VALOR_TOTAL_GERAL"), 101748.90, 1e-6);

    // IMPRIME_INSS goes back to 0 in the same update, so the net below starts again from the
    // 103076.50 of the first test.
    session->execute("UPDATE KARVO_PEC.PARAMETROS SET IMPRIME_INSS = 0, IMPR_FRETE_COMISS_DESPESA_GTA = 1 "
                     "WHERE CODIGO_EMPRESA = 2");
    carrega(reais, {});
    EXPECT_DOUBLE_EQ(campo("VALOR_COMISSAO"), 400);  // 500 − 100; the invoiced 999 left out
    EXPECT_DOUBLE_EQ(campo("VALOR_FRETE"), 300);
    EXPECT_DOUBLE_EQ(campo("VALOR_GTA"), 85);
    // 785 is 400 + 300 + 85, the three amounts just checked, added to the net and not deducted.
    EXPECT_NEAR(campo("VALOR_TOTAL_GERAL"), 103076.50 + 785, 1e-6);

    session->execute("UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = 'K' WHERE CODIGO_EMPRESA = 2");
    carrega(reais, {});
    // No division by 15 here: 1260000 + 336000 = 1596000. The average is then 1596000 / 5400 kg,
    // the same 295.5556 as before, because the factor 15 drops out of both.
    EXPECT_DOUBLE_EQ(campo("TOTAL_GERAL"), 4200 * 300.0 + 1200 * 280.0);
    EXPECT_DOUBLE_EQ(campo("VALOR_UNITARIO_MEDIO"), 295.5556);
}

// Before any settlement: funrural per row at the screen's rate (none for a
// free order), funds from the price table of the ranch's state; the grand
// total in guaranis without decimals.
TEST_F(RelatorioAcerto, AnOrderWithoutSettlementInGuaranis) {
    session->execute("UPDATE KARVO_PEC.PARAMETROS SET IMPRIME_INSS = 1, ALIQUOTA_FUNDEPEC = 0.2 WHERE CODIGO_EMPRESA = 2");
    // The advance is given as 0 and not left out, so the net below holds no advance at all.
    carrega(guaranis, {}, 1.5, 0);
    EXPECT_DOUBLE_EQ(campo("TOTAL_GERAL"), 7500000);
    // 1.5 % of the two rows, 5400000 and 2100000. With no settlement the rate passed by the screen
    // is the one that counts.
    EXPECT_DOUBLE_EQ(campo("VALOR_FUNRURAL"), 81000 + 31500);
    EXPECT_NEAR(campo("VALOR_FUNDEPEC"), 6 * 5400 * 0.002 + 3 * 3900 * 0.002, 1e-9);  // 64.80 + 23.40
    EXPECT_DOUBLE_EQ(campo("VALOR_ADIANTAMENTO"), 0);
    // 112500 is the funrural above and 88.20 the fund. The field keeps its decimals; only the
    // displayed total in guaranis drops them.
    EXPECT_NEAR(campo("VALOR_TOTAL_GERAL"), 7500000 - 112500 - 88.20, 1e-6);
    EXPECT_EQ(form->relatorioA->Q_RelatorioA->FieldByName("TOTAL_GERAL")->DisplayText(), "GS 7.500.000");
    session->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET FUNRURAL_LIVRE = 1 WHERE ID_ORDEM_COMPRA_GADO = :O",
                     {{"O", guaranis}});
    // The same rate is passed again, so the 0 comes from the order's flag alone.
    carrega(guaranis, {}, 1.5, 0);
    EXPECT_DOUBLE_EQ(campo("VALOR_FUNRURAL"), 0);
    for (auto [moeda, formato] : {std::pair{"DOLAR", "\"USD \",#0.00##"}, std::pair{"GUARANI", "\"GS \",#0"},
                                  std::pair{"Real", ",#0.00##"}})
        EXPECT_EQ(RelatorioAcertoA::formatoTotal(moeda), formato) << moeda;
}

// The advance field: checked on show with the settlements' sum, unchecked it
// is 0, read-only, and the statement takes the settlements' sum again.
TEST_F(RelatorioAcerto, UncheckingTheAdvanceTakesTheSettlementsSum) {
    // A fetus weighed on lot 51 (the statement's lot) and a reversed one.
    for (auto [peso, estornado] : {std::pair{12.5, 0}, std::pair{40.0, 1}}) {
        // The slaughter record comes first: the weighing takes its id from CURRVAL, which is
        // defined only after NEXTVAL in the same session.
        session->execute("INSERT INTO KARVO_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, SEQUENCIA) "
                         "VALUES (KARVO_PEC.SQ_REGISTRO_ABATE.NEXTVAL, :L, 7)",
                         {{"L", lote(reais, 51)}});
        session->execute("INSERT INTO KARVO_PEC.PESAGEM_FETO (ID_PESAGEM_FETO, ID_REGISTRO_ABATE, PESO, TARA, ESTORNADO) "
                         "VALUES (KARVO_PEC.SQ_PESAGEM_FETO.NEXTVAL, KARVO_PEC.SQ_REGISTRO_ABATE.CURRVAL, :P, 1.5, :E)",
                         {{"P", peso}, {"E", estornado}});
    }
    form->vORDEM_COMPRA = reais;
    // The order must be set before the form is shown, because showing it sums that order's
    // settlements into the advance field.
    form->FormShow(form.get());
    EXPECT_TRUE(form->ckbInformaValorAdiantamento->Checked());
    EXPECT_FALSE(form->ckbImprimirGraxaria->Checked());
    EXPECT_EQ(form->vINFORMA_ADTO, 1);
    EXPECT_DOUBLE_EQ(form->vVALOR_ADIANTAMENTO, 5000);
    form->edtValorAdiantamento->setValue(1234.5);
    form->edtValorAdiantamento->setText("1234,5");
    // The member follows the edited text, read with a decimal comma, without any further step.
    EXPECT_DOUBLE_EQ(form->vVALOR_ADIANTAMENTO, 1234.5);
    form->ckbInformaValorAdiantamento->setChecked(false);
    EXPECT_EQ(form->vINFORMA_ADTO, 0);
    EXPECT_DOUBLE_EQ(form->edtValorAdiantamento->Value().toDouble(), 0);
    EXPECT_TRUE(form->edtValorAdiantamento->ReadOnly());

    std::shared_ptr<const report::Layout> paginas;
    // The modal's handler has to be registered before the click that opens it. It copies the pages
    // before closing the preview, so they can still be read once the dialog is gone.
    script->expectModal<TF_Preview>([&](TF_Preview& p) {
        paginas = std::make_shared<report::Layout>(*p.ppViewer1->pages());
        p.Close();
    });
    form->B_VisualizaClick(form->B_Visualiza);
    script->verify();
    ASSERT_TRUE(paginas);
    // The field now shows 0, yet the statement holds 5000: unchecked means "not given" and not
    // "zero". The net expected in the PDF is therefore the 103.076,50 of the first test.
    EXPECT_DOUBLE_EQ(form->relatorioA->valores.VALOR_ADIANTAMENTO, 5000);
    const QString pdf = textoPdf(*paginas);
    // The last two strings belong to the fetus weighing: 12.5 net and, with the 1.5 of tare,
    // 14.00.
    for (const char* t : {"Acerto", "Ordem Compra:", "Luiza Helena Martins", "Fazenda Santa Rita", "Totais", "106.400,00",
                          "5.000,00", "Total Geral", "103.076,50", "Vencimento(s):", "Pagamento em conta do produtor.",
                          "Bônus Fidelidade", "1.064,00", "Pesagem Feto", "12,50", "14,00"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    EXPECT_FALSE(pdf.contains("Moneda:")) << "a Brazilian company";
    EXPECT_FALSE(pdf.contains("Valor GTA"));
    EXPECT_FALSE(pdf.contains("40,00")) << "a reversed weighing";
}

// The statement each layout chooses; a contract always takes its statement.
TEST_F(RelatorioAcerto, TheStatementChosenByLayoutAndContract) {
    struct Caso {
        const char* layout;
        double contrato;
        int escolha;  // 0 none, 1 A, 2 B, 3 contract
    };
    for (const Caso c : {Caso{"A", 0, 1}, Caso{"B", 0, 2}, Caso{"C", 0, 2}, Caso{"A", 1, 3}, Caso{"", 0, 0}}) {
        SCOPED_TRACE(c.layout);
        // The layout is read while the data are loaded, so it has to be stored before the call
        // below.
        session->execute("UPDATE KARVO_PEC.PARAMETROS SET LAYOUT_ACERTO = :L WHERE CODIGO_EMPRESA = 2",
                         {{"L", QString::fromLatin1(c.layout)}});
        form->vPOSSUI_CONTRATO = c.contrato;
        form->CarregarDadosAcerto(0, 0, 0, 0, 0, reais);
        report::Document* esperado[] = {nullptr, &form->relatorioA->ppRelatorioA, &form->relatorioB->ppRelatorioB,
                                        &form->relatorioContrato->ppRelatorioContrato};
        // escolha is the index into esperado. The fourth case has layout A and a contract, and
        // must give the contract statement and not statement A.
        EXPECT_EQ(form->relatorioEscolhido(), esperado[c.escolha]);
    }
}

// "Imprimir Acerto": the lots listed by the single receipt and the grid's
// selection; the grid goes back to its lot.
TEST_F(RelatorioAcerto, TheDetailListsTheLotsOfTheSelection) {
    // Two lots of their own besides the settled ones.
    for (int n : {54, 55})
        session->execute("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, DATA, "
                         "QUANTIDADE, SITUACAO_LOTE, HABILITADO_UE, INTEGRAL) VALUES (KARVO_PEC.SQ_LOTE_ABATE.NEXTVAL, "
                         ":O, :N, TRUNC(SYSDATE), 1, 'A', 0, 1)",
                         {{"O", reais}, {"N", n}});
    // Opened after the inserts, so that the grid's query already holds lots 54 and 55.
    TF_OrdemCompraDetalhe& d = mostra(2, reais);
    TQuery* lotes = d.Q_LoteAbate;
    // Reads list 1 back as lot numbers. A set makes the order of insertion irrelevant, but it also
    // hides a lot listed twice.
    auto lista = [&] {
        std::set<int> r;
        auto q = session->prepare("SELECT L.NUMERO_LOTE FROM KARVO.CLAUSULA_IN C, KARVO_PEC.LOTE_ABATE L "
                                  "WHERE C.CHAVE = 1 AND L.ID_LOTE_ABATE = C.NUMERO");
        q->execute();
        while (q->next()) r.insert(q->value(0).toInt());
        return r;
    };
    // Selecting works on the current row, so the query is moved to each lot first and ends on the
    // last one selected.
    auto seleciona = [&](std::initializer_list<int> numeros) {
        d.DBGridLotes->SelectedRows.Clear();
        for (int n : numeros) {
            ASSERT_TRUE(lotes->Locate("NUMERO_LOTE", n));
            d.DBGridLotes->SelectedRows.setCurrentRowSelected(true);
        }
    };
    // The focused lot is held in two places, the query's position and id_lote_abate, and both must
    // name the same lot. A failed ASSERT leaves only this lambda, not the test.
    auto foco = [&](int n) {
        ASSERT_TRUE(lotes->Locate("NUMERO_LOTE", n));
        purchase::LotesAbate::de(d)->id_lote_abate = lote(reais, n);
    };
    foco(52);
    purchase::listaLotesRelatorio(d, false);
    EXPECT_EQ(lista(), (std::set<int>{51, 52})) << "the lots sharing the focused lot's settlement";
    foco(54);
    purchase::listaLotesRelatorio(d, false);
    EXPECT_EQ(lista(), (std::set<int>{54}));
    struct Caso {
        std::initializer_list<int> selecionados;
        std::set<int> esperado;
    };
    // With no row or a single one selected every lot of the order is listed. From two rows on the
    // selection counts, widened by shared settlements: 52 and 54 bring in 51, which was settled
    // together with 52.
    for (const Caso& c : {Caso{{}, {51, 52, 54, 55}}, Caso{{55}, {51, 52, 54, 55}}, Caso{{52, 54}, {51, 52, 54}}}) {
        seleciona(c.selecionados);
        // Selecting has moved the query, so the focus is set afterwards; lot 54 is then the place
        // the grid must return to.
        foco(54);
        purchase::listaLotesRelatorio(d, true);
        EXPECT_EQ(lista(), c.esperado);
        EXPECT_EQ(lotes->FieldByName("NUMERO_LOTE")->AsInteger(), 54) << "the grid back on its lot";
    }
}

// From billing: mailing only, every lot of the order, the order's company
// deciding the statement.
TEST_F(RelatorioAcerto, OpenedFromBillingForTheMailOnly) {
    LimpaClausulaIn(1);
    // A leftover list holding only lot 52, which billing must ignore: the total below is the
    // order's 106400 and not the 24000 of that lot.
    InsereClausulaIn(1, lote(reais, 52));
    // The factory is given no parent, so the unique pointer is the form's owner.
    std::unique_ptr<TF_OrdemCompraDetalheRelAdiantamento> f(purchase::criaRelatorioAcertoEmail(nullptr, reais));
    f->FormShow(f.get());
    for (QWidget* w : std::initializer_list<QWidget*>{f->B_Imprime, f->B_Visualiza, f->ckbInformaValorAdiantamento,
                                                      f->edtValorAdiantamento})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(f->B_Envia->isHidden());
    EXPECT_FALSE(f->chkRomaneioDoAbate->isHidden());
    auto* col = qobject_cast<QBoxLayout*>(f->chkRomaneioDoAbate->parentWidget()->layout());
    ASSERT_TRUE(col);
    EXPECT_EQ(col->indexOf(f->chkRomaneioDoAbate), 0) << "in the advance's place";
    EXPECT_EQ(f->vFILTRA_LOTE_ABATE, 0);
    f->CarregarDadosAcerto(0, 0, 0, 0, 0, reais);
    ASSERT_EQ(f->dadosEscolhidos(), f->relatorioA->Q_RelatorioA);
    EXPECT_DOUBLE_EQ(f->relatorioA->Q_RelatorioA->FieldByName("TOTAL_GERAL")->AsFloat(), 106400);
    EXPECT_EQ(f->relatorioA->Q_RelatorioA->FieldByName("E_MAIL_COMPRADOR")->AsString(),
              session->scalar("SELECT TRIM(E_MAIL_COMPRADOR) FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2").toString());
}

// A rancher's recipients: the main e-mail ends in ";", the 'PE' ones follow.
TEST_F(RelatorioAcerto, TheRanchersRecipients) {
    const QVariant e = session->scalar("SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1006");
    EXPECT_EQ(purchase::acerto::emailsPecuarista(*session, e), "pecuarista1006@fazendas.example;");
    for (const char* m : {"a@x.example", "b@x.example"})
        session->execute("INSERT INTO KARVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                         "VALUES (KARVO_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :E, :M, 'PE')",
                         {{"E", e}, {"M", QString::fromLatin1(m)}});
    session->execute("INSERT INTO KARVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                     "VALUES (KARVO_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :E, 'fin@x.example', 'FI')",
                     {{"E", e}});
    // The added addresses follow in the order they were inserted, with no separator after the
    // last. The 'FI' one is of another type and stays out.
    EXPECT_EQ(purchase::acerto::emailsPecuarista(*session, e), "pecuarista1006@fazendas.example;a@x.example;b@x.example");
    // A main e-mail of blanks counts as none, so the list must not begin with a lone ";".
    session->execute("UPDATE KARVO_VEN.ENTIDADE SET E_MAIL = '  ' WHERE ID_ENTIDADE = :E", {{"E", e}});
    EXPECT_EQ(purchase::acerto::emailsPecuarista(*session, e), "a@x.example;b@x.example");
}


// Before print: the rancher's accounts in the header, else the favoured ones
// or all the rancher's in the summary; "Moneda:" outside Brazil; the age
// column with the company's grouping by age.
TEST_F(RelatorioAcerto, AccountsCurrencyLabelAndAgeColumnAsTheStatementPrints) {
    // Gives the rancher an account with a branch and number that can be searched for in the
    // printed text.
    session->execute(
        "INSERT INTO KARVO_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, "
        "DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_CONTA, NOME) SELECT KARVO_FIN.SQ_CONTA_CORRENTE_ENTIDADE.NEXTVAL, "
        "ID_ENTIDADE, 237, '4321', '5', '99887', '0', 2, NOME FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1006");
    // Loads and lays out the statement anew on each call, so that the parameter or check box just
    // changed takes effect. The text comes from the laid-out pages, without a PDF.
    auto texto = [&] {
        form->CarregarDadosAcerto(0, 0, 0, 0, 0, reais);
        QString t;
        for (const report::Page& p : form->relatorioA->ppRelatorioA.layOut().pages) t += p.texts().join('\n');
        return t;
    };
    form->ckbImprimirContasBancarias->setChecked(true);
    QString t = texto();
    EXPECT_TRUE(t.contains(QString::fromUtf8("CONTAS BANCÁRIAS"))) << t.toStdString();
    EXPECT_TRUE(t.contains("4321-5"));
    EXPECT_TRUE(t.contains("99887-0"));
    EXPECT_FALSE(t.contains("SR2"));
    form->ckbImprimirContasBancarias->setChecked(false);
    EXPECT_FALSE(texto().contains("4321")) << "no favoured accounts asked for";
    // The company now asks for favoured accounts but the order has none yet, so the summary falls
    // back to all of the rancher's.
    session->execute("UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET CONTA_BANCARIA_FAVORECIDO = 1 WHERE CODIGO_EMPRESA = 2");
    t = texto();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Contas Bancárias:  SR2"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Poupança")));
    // Makes the new account the order's favoured one. From then on the summary starts at SR5 and
    // the SR2 entry disappears. The NVL gives id 1 when the table is empty.
    session->execute("INSERT INTO KARVO_PEC.ACERTO_CONTA_BANCARIA (ID_ACERTO_CONTA_BANCARIA, ID_ORDEM_COMPRA_GADO, "
                     "ID_CONTA_CORRENTE_ENTIDADE) SELECT (SELECT 1 + NVL(MAX(ID_ACERTO_CONTA_BANCARIA), 0) "
                     "FROM KARVO_PEC.ACERTO_CONTA_BANCARIA), :O, MAX(ID_CONTA_CORRENTE_ENTIDADE) "
                     "FROM KARVO_FIN.CONTA_CORRENTE_ENTIDADE WHERE AGENCIA = '4321'",
                     {{"O", reais}});
    t = texto();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Contas Bancárias:  SR5"))) << t.toStdString();
    EXPECT_FALSE(t.contains("SR2"));
    // Checked before the country and the grouping are changed, so that the label and the column
    // found below are known to come from those two settings.
    EXPECT_FALSE(t.contains("Moneda:"));
    EXPECT_FALSE(t.contains("Idade"));
    session->execute("UPDATE KARVO.CONFIG_KARVO SET CODIGO_PAIS_EMPRESA = 595");
    form->agruparPorIdade = true;
    t = texto();
    EXPECT_TRUE(t.contains("Moneda:"));
    EXPECT_TRUE(t.contains("Real"));
    EXPECT_TRUE(t.contains("Idade"));
    EXPECT_TRUE(t.contains("De 24 a 36 meses"));
}

// A failure while the lots are listed leaves the grid on its lot with its
// controls back, and reaches the caller.
TEST_F(RelatorioAcerto, AFailureWhileListingTheLotsStillRestoresTheGrid) {
    TF_OrdemCompraDetalhe& d = mostra(2, reais);
    TQuery* lotes = d.Q_LoteAbate;
    karvo_test::FaultHarness h(*session, {});
    h.onwards = false;
    // Puts the query and the lot id back on lot 52, the place the check below expects after a
    // failure.
    h.reset = [&] {
        ASSERT_TRUE(lotes->Locate("NUMERO_LOTE", 52));
        purchase::LotesAbate::de(d)->id_lote_abate = lote(reais, 52);
    };
    h.check = [&](const karvo_test::FaultRun&) {
        EXPECT_EQ(lotes->FieldByName("NUMERO_LOTE")->AsInteger(), 52);
        // Controls left disabled would keep the grid from following its query after the error.
        EXPECT_FALSE(lotes->ControlsDisabled());
    };
    h.run([&] { purchase::listaLotesRelatorio(d, true); });
    // Without a single failure provoked, the checks above would prove nothing about the error
    // path.
    EXPECT_GT(h.failures(), 0);
}

}  // namespace
