// The settlement header on the demo plant: opened from the list, its
// settlements with colours and legend, the note fields and its buttons.
#include "tests/billing/detalhe_fixture.h"

#include "framework/search/pesquisa_global5.h"

#include <tuple>

namespace billing_test {
namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own. They share one
// pattern: change the demo rows by SQL, open the screen for a ranch's order, then read its
// controls and datasets.
class Detalhe : public DetalheTest {};

TEST_F(Detalhe, DetalheOfTheListOpensTheOrdersSettlements) {
    TF_FaturamentoEntrada& f = abreLista();
    ASSERT_TRUE(vaiPara(ordem("Fazenda Boa Vista")));
    ASSERT_TRUE(f.B_Altera->isEnabled());
    // Set inside the callback and checked after the click, so the test cannot pass with the checks
    // in the callback never run.
    bool visto = false;
    // The expectation has to be in place before the click, because the dialog runs modally inside
    // Click and the test gets control back only when it has closed.
    expect().expectModal<TF_FaturamentoDetalhe>([&](TF_FaturamentoDetalhe& d) {
        visto = true;
        EXPECT_EQ(F_FaturamentoDetalhe, &d);
        EXPECT_EQ(d.Caption(), "Detalhes do Faturamento de Entrada");
        EXPECT_EQ(d.DBEdit1->text().toInt(), ordem("Fazenda Boa Vista"));
        EXPECT_EQ(d.DBEdit4->text(), "João Batista Moreira");
        // The field checks below read the current row, so they make sense only once there is
        // exactly one.
        ASSERT_EQ(d.Q_Acerto->RecordCount(), 1);
        EXPECT_EQ(d.Q_Acerto->FieldByName("PROPRIETARIO")->AsString(), "João Batista Moreira");
        EXPECT_EQ(d.Q_Acerto->FieldByName("Valor Total")->DisplayText(), "R$ 170.787,64");
        EXPECT_EQ(d.Q_Acerto->FieldByName("DEVOLUCAO")->AsInteger(), 0) << "it has its lot";
        EXPECT_EQ(d.Q_Acerto->FieldByName("NFP")->AsString(), "4101");
        EXPECT_TRUE(d.SpeedButton5->isEnabled());
        EXPECT_TRUE(d.SpeedButton6->isEnabled());
        // Ends the modal run; without it the click below would not return.
        d.ModalResult = mrCancel;
    });
    f.B_Altera->Click();
    script->verify();
    EXPECT_TRUE(visto);
    // The global pointer follows the dialog's life: it held the open dialog in the callback and
    // must be null again after closing.
    EXPECT_EQ(F_FaturamentoDetalhe, nullptr);
}

// This ranch's order starts without settlements, which is why other tests use it and add exactly
// the ones they need.
TEST_F(Detalhe, OrderWithoutSettlementsLeavesOnlyNewAndTheSefazFieldsOpen) {
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    EXPECT_TRUE(d.Q_Acerto->IsEmpty());
    EXPECT_TRUE(d.SpeedButton4->isEnabled());
    // The list type is spelled out so that controls of different classes convert to QWidget*; a
    // bare braced list would need them all to have one type.
    for (QWidget* w : std::initializer_list<QWidget*>{d.SpeedButton5, d.SpeedButton6, d.SpeedButton8})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d.DBLKPgtoSEFAZ->isEnabled());
    EXPECT_TRUE(d.dbeDescricaoMeioPagamento->isEnabled());
    EXPECT_EQ(d.B_Encerrar->Caption(), "&Encerrar");
    // Today comes from hostdb::clock and not from the system date, so the expectation uses the
    // plant's own clock.
    EXPECT_EQ(d.cxDateEdit1->Date(), hostdb::clock::today());
    EXPECT_EQ(d.cxDateEdit2->Date(), hostdb::clock::today());
    // Later screens: present with their captions, disabled.
    EXPECT_EQ(d.SpeedButton15->Caption(), "e&Doc");
    EXPECT_EQ(d.B_Bonus->Caption(), "&Bônus");
    EXPECT_EQ(d.AlteraAcerto->Caption(), "&Parâmetros");
    EXPECT_EQ(d.InsereAcerto->Caption(), "&Imprime");
    for (QWidget* w : std::initializer_list<QWidget*>{d.SpeedButton15, d.B_Encerrar, d.btnEnviaEmailPecuarista})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d.B_Bonus->isEnabled()) << "enabled while the order has no settlement";
    EXPECT_TRUE(d.B_Grava->isEnabled());  // "&Detalhes" opens the order
}

TEST_F(Detalhe, SettlementsAreColouredByTheirStateUnderTheirLegends) {
    const int o = ordem("Fazenda Santa Luzia");
    const int encerrado = acertoComNota(o, 7501, "A", 1);
    const int cancelado = acertoComNota(o, 7502, "C", 1);
    const int aberto = acertoComNota(o, 7503);
    // Created with the same arguments as encerrado but given no lot below. The missing lot is what
    // turns the expected colour from green to the grid's own.
    const int semLotes = acertoComNota(o, 7504, "A", 1);
    exec("UPDATE KARVO_PEC.ACERTO SET CANCELADO = 1 WHERE ID_ACERTO = :a", {{"a", cancelado}});
    // Both settlements are linked to the same lot, the lowest key of the order, with a quantity of
    // 1. The cancelled one gets none, and must show its colour all the same.
    for (int a : {encerrado, aberto})
        exec(
            "INSERT INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE, QUANTIDADE)"
            " SELECT KARVO_PEC.SQ_ACERTO_LOTE.NEXTVAL, :a, MIN(ID_LOTE_ABATE), 1 FROM KARVO_PEC.LOTE_ABATE"
            " WHERE ID_ORDEM_COMPRA_GADO = :o",
            {{"a", a}, {"o", o}});
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    d.B_Sair->setFocus();  // the grid without the focus: no row is drawn white
    ASSERT_EQ(d.Q_Acerto->RecordCount(), 4);
    const struct {
        int acerto;
        // An invalid QColor is not equal to black, so comparing with QColor() proves that no
        // colour was set at all.
        QColor cor;  // invalid: the grid's own
    } casos[] = {{encerrado, clGreen}, {cancelado, TColorValue(277905)}, {aberto, QColor()}, {semLotes, QColor()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.acerto);
        // The row is searched by key because the grid's order is not part of this test. It stays
        // -1 when the settlement is not listed, and the assertion below then stops the test before
        // a bad index is used.
        int row = -1;
        for (int r = 0; r < d.DBGrid1->RowCount(); ++r)
            if (d.DBGrid1->RowValue(r, "ID_ACERTO").toInt() == c.acerto) row = r;
        ASSERT_GE(row, 0);
        // The state colours the whole row, so the columns are checked one by one.
        for (int col = 0; col < d.DBGrid1->Columns.Count(); ++col)
            EXPECT_EQ(d.DBGrid1->cellStyle(row, col, false, false).Foreground, c.cor);
    }
    d.DBGrid1->setFocus();
    QApplication::processEvents();
    // A window system may refuse the focus, for instance when the window is not active. The white
    // text is checked only when the grid really has it.
    if (d.DBGrid1->hasFocus()) {
        EXPECT_EQ(d.DBGrid1->cellStyle(0, 0, true, true).Foreground, clWhite);
    }

    // The first entry names the tuple type and the braced ones after it convert to it. The legend
    // for cancelled settlements must carry the same value, 277905, as their rows in the grid, and
    // the one for closed settlements the same green.
    for (auto [nome, texto, cor] : {std::tuple{"Label_Encerrados", "Encerrados", clGreen},
                                    {"Label_NaoEncerrados", "Não Encerados", clBlack},
                                    {"Label_Cancelados", "Cancelados", TColorValue(277905)},
                                    {"Label4", "* Não Emitidas", clBlack},
                                    {"Label7", "* Emitidas", clGreen},
                                    {"Label8", "* Canceladas", clRed},
                                    {"Label20", "* Denegadas", QColor(128, 0, 128)}}) {
        auto* l = d.findChild<TLabel*>(nome);
        ASSERT_TRUE(l) << nome;
        EXPECT_EQ(l->Caption(), QString::fromUtf8(texto)) << nome;
        EXPECT_EQ(l->palette().color(QPalette::WindowText), cor) << nome;
    }

    // The closed settlement offers its release; the notes grid follows the row.
    ASSERT_TRUE(d.Q_Acerto->Locate("ID_ACERTO", encerrado));
    // Moving the current row is enough: the button's caption and the notes query must follow it
    // without a reload by the caller.
    EXPECT_EQ(d.B_Encerrar->Caption(), "&Liberar");
    EXPECT_EQ(d.Q_ExibeNF->FieldByName("NOTA")->AsInteger(), 7501);
    ASSERT_TRUE(d.Q_Acerto->Locate("ID_ACERTO", aberto));
    EXPECT_EQ(d.B_Encerrar->Caption(), "&Encerrar");
    EXPECT_EQ(d.Q_ExibeNF->FieldByName("NOTA")->AsInteger(), 7503);
}

TEST_F(Detalhe, EntryCategoryAndSefazPaymentMeansOfANewNote) {
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    EXPECT_EQ(d.edtCategoriaEntrada->text(), "1") << "the company's category on credit";
    EXPECT_EQ(d.lblDescricaoCategoria->Caption(), "Compra de Gado a Prazo");
    EXPECT_EQ(d.CodFormaPgtoSefaz(), "15");
    EXPECT_TRUE(d.dbeDescricaoMeioPagamento->ReadOnly()) << "only code 99 takes a description";

    // The order of the cases matters. Category 4 comes after 2, so its empty description shows
    // that "Permuta" was cleared; 9 comes after 4, so its code 99 must have been set for the
    // unknown category and not left over. Category 1 last returns to the starting values.
    const struct {
        const char* categoria;
        const char* descricao;  // of the category
        const char* codigo;
        const char* meio;
    } casos[] = {
        {"2", "Compra de Gado - Outros", "99", "Permuta"},
        {"4", "", "", ""},  // not offered to cattle billing, and without payment means
        {"9", "", "99", ""},  // no such category
        {"1", "Compra de Gado a Prazo", "15", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.categoria);
        d.edtCategoriaEntrada->setText(c.categoria);
        // Setting the text does not stand for leaving the field, so the exit handler that looks
        // the category up is called by hand, with no need for a focus change.
        d.edtCategoriaEntradaExit(d.edtCategoriaEntrada);
        EXPECT_EQ(d.lblDescricaoCategoria->Caption(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(d.CodFormaPgtoSefaz(), c.codigo);
        EXPECT_EQ(d.DescMeioPagamento(), c.meio);
        // The description can be typed only under code 99, so of these cases just 2 and 9 leave it
        // open.
        EXPECT_EQ(d.dbeDescricaoMeioPagamento->ReadOnly(), QString(c.codigo) != "99");
    }

    // The entry date is the day before the billing date where the company says so.
    exec("UPDATE KARVO_PEC.PARAMETROS SET DATA_ENTRADA_INFERIOR_SAIDA = 1 WHERE CODIGO_EMPRESA = 1");
    d.AtivaQueryAcerto();
    // The parameters were read when the screen opened. The query is closed and opened again to
    // pick up the row changed above.
    d.Q_Parametros->Close();
    d.Q_Parametros->Open();
    // The first of March makes the day before cross a month end: 2026 is no leap year, so 28
    // February is expected.
    d.cxDateEdit1->setDate(QDate(2026, 3, 1));
    d.cxDateEdit1Exit(d.cxDateEdit1);
    EXPECT_EQ(d.cxDateEdit2->Date(), QDate(2026, 2, 28));
}

TEST_F(Detalhe, WithSettlementsTheNotesPaymentMeansIsShownAndFixed) {
    const int o = ordem("Fazenda Santa Luzia");
    const int acerto = acertoComNota(o, 7601);
    // Category 2 differs from the company's default of 1, so the text checked below can come only
    // from the settlement.
    exec("UPDATE KARVO_PEC.ACERTO SET SEQUENCIAL_CATEGORIA_ENTRADA = 2 WHERE ID_ACERTO = :a", {{"a", acerto}});
    // The text differs from "Permuta", which category 2 would supply, so the check on
    // DescMeioPagamento shows that the note's own value won.
    exec(
        "UPDATE KARVO_MAT.NOTA_ENTRADA SET FORMA_PGTO_SEFAZ = '99', DESC_MEIO_PAGAMENTO_SEFAZ = 'Permuta de gado'"
        " WHERE NOTA_ENTRADA = 7601");
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    EXPECT_EQ(d.edtCategoriaEntrada->text(), "2") << "the settlement's own category";
    EXPECT_FALSE(d.DBLKPgtoSEFAZ->isEnabled());
    EXPECT_FALSE(d.dbeDescricaoMeioPagamento->isEnabled());
    EXPECT_EQ(d.CodFormaPgtoSefaz(), "99");
    EXPECT_EQ(d.DescMeioPagamento(), "Permuta de gado");
    // The category's means no longer replace the note's.
    d.edtCategoriaEntrada->setText("1");
    // For a new note category 1 would set code 15. Staying at 99 shows that the exit handler
    // leaves a stored note's means alone.
    d.edtCategoriaEntradaExit(d.edtCategoriaEntrada);
    EXPECT_EQ(d.CodFormaPgtoSefaz(), "99");
}

TEST_F(Detalhe, F3SearchesTheCategoriesOfCattleBilling) {
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    expect().expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& p) {
        ASSERT_TRUE(p.Query->Active());
        QStringList codigos;
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) codigos << p.Query->Fields(0)->AsString();
        // Sorting makes the check independent of the order in which the search lists the
        // categories.
        codigos.sort();
        EXPECT_EQ(codigos, QStringList({"1", "2"})) << "offered here and marked \"Imprime Nota\"";
        ASSERT_TRUE(p.Query->Locate("Código", 2));
        p.B_OKClick(nullptr);
    });
    // The whole search runs inside this key press. Choosing category 2 must also do the work of
    // the exit handler, so description and payment code are checked along with the text.
    press(d.edtCategoriaEntrada, Qt::Key_F3);
    expect().verify();
    EXPECT_EQ(d.edtCategoriaEntrada->text(), "2");
    EXPECT_EQ(d.lblDescricaoCategoria->Caption(), "Compra de Gado - Outros");
    EXPECT_EQ(d.CodFormaPgtoSefaz(), "99");
}

// Spanish is set before the screen opens, the other two languages while it is open, so both the
// first translation and a change on the live screen are covered.
TEST_F(Detalhe, CaptionsFollowTheLanguage) {
    module->siLangDispatcher_Main->setActiveLanguage(langSpanish);
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    EXPECT_EQ(d.Caption(), "Detalles de la Facturación de Entrada");
    EXPECT_EQ(d.SpeedButton4->Caption(), "Nueva Liquidación");
    EXPECT_EQ(d.findChild<TLabel*>("Label_Categoria")->Caption(), "Categoría Entrada");
    module->siLangDispatcher_Main->setActiveLanguage(langEnglish);
    EXPECT_EQ(d.Caption(), "Purchase Billing Details");
    EXPECT_EQ(d.GroupBox_Faturamentos->Caption(), "Billings");
    module->siLangDispatcher_Main->setActiveLanguage(langPortuguese);
    EXPECT_EQ(d.SpeedButton6->Caption(), "Exclui Acerto");
}

// Two settings decide together, the order's and the company's. The three openings cover the
// order's alone, both, and the company's alone; only both show the button.
TEST_F(Detalhe, BonusButtonIsShownForOrdersOfTheBonusProgramme) {
    exec("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET PARTICIPA_PROGRAMA_BONUS = 1 WHERE ID_ORDEM_COMPRA_GADO = :o",
         {{"o", ordem("Fazenda Santa Luzia")}});
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    // isVisibleTo asks whether the button would show if the form did, so the answer does not
    // depend on the form being on screen.
    EXPECT_FALSE(d.B_Bonus->isVisibleTo(&d)) << "the company has no bonus programme";
    fecha();
    exec("UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET PROGRAMA_BONUS = 1 WHERE CODIGO_EMPRESA = 1");
    TF_FaturamentoDetalhe& e = abreDetalhe("Fazenda Santa Luzia");
    EXPECT_TRUE(e.B_Bonus->isVisibleTo(&e));
    EXPECT_TRUE(e.B_Bonus->isEnabled()) << "enabled while the order has no settlement";
    fecha();
    TF_FaturamentoDetalhe& f = abreDetalhe("Fazenda Boa Vista");
    EXPECT_FALSE(f.B_Bonus->isVisibleTo(&f)) << "an order outside the programme";
}

}  // namespace
}  // namespace billing_test
