// The billing list on the demo plant: the first search, colours, totals,
// columns, company choice and sorting.
#include "tests/billing/billing_fixture.h"

#include "billing/list/faturamento_pesquisa.h"

namespace billing_test {
namespace {

class Lista : public BillingTest {};

TEST_F(Lista, ShowsTodaysReceivedOrdersWithNotes) {
    TF_FaturamentoEntrada& f = abreLista();
    EXPECT_EQ(f.form, "F");
    EXPECT_EQ(f.DBLookupComboBox1->KeyValue().toInt(), 1);
    // QList equality compares position by position, so this checks the default order of the rows
    // as well as which orders the first search finds.
    const QList<int> esperadas = {ordem("Fazenda Boa Vista"),   ordem("Fazenda Santa Rita"),
                                  ordem("Fazenda Santa Luzia"), ordem("Fazenda Pedra Branca"),
                                  ordem("Sítio Bela Vista"),    ordem("Fazenda Córrego Fundo")};
    EXPECT_EQ(ordens(), esperadas);
    ASSERT_TRUE(vaiPara(ordem("Fazenda Boa Vista")));
    EXPECT_EQ(f.MainTable->FieldByName("Pecuarista")->AsString(), "João Batista Moreira");
    EXPECT_EQ(f.MainTable->FieldByName("Assessor Pecuário")->AsString(), "Carlos Henrique Prado");
    EXPECT_EQ(f.MainTable->FieldByName("Cidade")->AsString(), "Guiratinga");
    EXPECT_EQ(f.MainTable->FieldByName("PREVIDENCIA")->AsString(), "Contribuinte Individual");
    EXPECT_EQ(f.MainTable->FieldByName("Descrição Situação")->AsString(), "Recebida");
    EXPECT_EQ(f.MainTable->FieldByName("SITUACAO_OC")->AsString(), "C");
    // DisplayText is compared here and for the purchase value below, so the number formats of the
    // fields are tested too. The two products in the next comment are 135,355.00 and 38,174.40,
    // which add up to the 173,529.40 expected.
    EXPECT_EQ(f.MainTable->FieldByName("Distância Total")->DisplayText(), "80,00");
    // 22 x 287.5 x 21.40 + 8 x 241 x 19.80
    EXPECT_EQ(f.MainTable->FieldByName("Valor Total Compra")->DisplayText(), "173.529,40");
    EXPECT_EQ(f.MainTable->FieldByName("TIPO_FRETE")->AsString(), "F");

    // Totals of the same orders.
    EXPECT_EQ(f.Q_TotalOrdemCompra->FieldByName("QUANTIDADE")->AsInteger(), 6);
    // The expected totals, 96 and 55, are written as sums so that a changed order in the demo can
    // be traced to its term. 22 and 8 are the heads of Fazenda Boa Vista used in the price check
    // above, and the 12 are heads of species 3, which count under TOTAL VACA.
    EXPECT_EQ(f.Q_TotalOrdemCompra->FieldByName("TOTAL BOI")->AsInteger(), 22 + 18 + 30 + 6 + 20);
    EXPECT_EQ(f.Q_TotalOrdemCompra->FieldByName("TOTAL VACA")->AsInteger(), 8 + 25 + 12 + 10);
    // The rows are added up here, independently of the two total queries, and both must match
    // within half a cent. The loop leaves MainTable at its end, so a later check of a row's fields
    // has to position the table first.
    double compra = 0;
    for (f.MainTable->First(); !f.MainTable->Eof(); f.MainTable->Next())
        compra += f.MainTable->FieldByName("Valor Total Compra")->AsFloat();
    EXPECT_NEAR(f.Q_TotalGeral->FieldByName("VALOR_TOTAL_COMPRA")->AsFloat(), compra, 0.005);
    EXPECT_NEAR(f.Q_TotalOrdemCompra->FieldByName("TOTAL REAIS")->AsFloat(), compra, 0.005);
    EXPECT_FALSE(f.DBEdit_ValorTotalCompra->text().isEmpty());

    // Columns: "Data Abate" moved to the third place, "Comprador" widened.
    QStringList campos;
    for (int i = 0; i < f.DBGrid1->Columns.Count(); ++i) campos << f.DBGrid1->Columns[i]->FieldName();
    EXPECT_EQ(campos, QStringList({"Número Ordem Compra", "Data", "Data Abate", "Pecuarista", "Comprador",
                                   "Valor Total Compra", "Valor Total Acerto"}));
    // These indexes rely on the column order just checked: 4 is "Comprador", 5 and 6 are the two
    // value columns. Moving a column means changing them too.
    EXPECT_EQ(f.DBGrid1->Columns[4]->Width(), 165);
    EXPECT_EQ(f.DBGrid1->Columns[5]->Color(), QColor(255, 255, 217));
    EXPECT_EQ(f.DBGrid1->Columns[6]->Color(), QColor(255, 225, 225));
}

TEST_F(Lista, RowsAreColouredByTheirSettlementNotes) {
    TF_FaturamentoEntrada& f = abreLista();
    f.B_Sair->setFocus();  // the grid without the focus: no row is drawn white
    const struct {
        const char* fazenda;
        CorOrdem cor;
    } casos[] = {{"Fazenda Boa Vista", CorOrdem::Faturada},   {"Fazenda Santa Rita", CorOrdem::Impressa},
                 {"Fazenda Santa Luzia", CorOrdem::Pendente}, {"Fazenda Pedra Branca", CorOrdem::Cancelada},
                 {"Sítio Bela Vista", CorOrdem::Pendente},    {"Fazenda Córrego Fundo", CorOrdem::Impressa}};
    // The position of an order in this list is also its row number in the grid, which is what
    // cellStyle needs.
    const QList<int> lidas = ordens();
    for (const auto& c : casos) {
        const int row = int(lidas.indexOf(ordem(QString::fromUtf8(c.fazenda))));
        // indexOf gives -1 for an order that is not listed, and the test stops here before that
        // value is used as a row.
        ASSERT_GE(row, 0) << c.fazenda;
        // The colour belongs to the whole row, so each column has to return the same foreground.
        for (int col = 0; col < f.DBGrid1->Columns.Count(); ++col)
            EXPECT_EQ(f.DBGrid1->cellStyle(row, col, false, false).Foreground, CorDoTexto(c.cor)) << c.fazenda;
    }
    // The selected row of the focused grid is white.
    f.DBGrid1->setFocus();
    // The focus change has to be processed before it is asked for. A window that is not active
    // gets no focus, so the white row is checked only when the grid really has it.
    QApplication::processEvents();
    if (f.DBGrid1->hasFocus()) {
        EXPECT_EQ(f.DBGrid1->cellStyle(0, 0, true, true).Foreground, clWhite);
    }
    // The legend shows the four words in these colours.
    for (auto [name, cor] : {std::pair{"Label_Pendente", CorOrdem::Pendente},
                             {"Label_Cancelada", CorOrdem::Cancelada},
                             {"Label_Impressa", CorOrdem::Impressa},
                             {"Label_Faturada", CorOrdem::Faturada}}) {
        auto* l = f.findChild<TLabel*>(name);
        // Stops on a label that was not found, because the next line dereferences the pointer.
        ASSERT_TRUE(l) << name;
        EXPECT_EQ(l->palette().color(QPalette::WindowText), CorDoTexto(cor)) << name;
    }
}

// A plain TEST without the fixture, because CorDaOrdem works from the counts alone and needs no
// open list.
TEST(CorDaOrdem, FollowsTheCountsOfTheSettlements) {
    const struct {
        // The fields follow the order of CorDaOrdem's arguments. {3, 10, 3, 2, 1} is three
        // settlements with 2 printed and 1 cancelled: 2 + 1 covers all 3, so the colour is
        // Impressa. {2, 10, 2, 1, 0} leaves one settlement uncovered and stays Faturada.
        // Cancellation wins over printing when it covers all of them, as in {2, 10, 2, 2, 2}.
        int ordens;
        double liquido;
        int lotes, impressas, canceladas;
        CorOrdem cor;
    } casos[] = {
        {0, 0, 0, 0, 0, CorOrdem::Pendente},  // no settlement
        {2, 0, 0, 0, 0, CorOrdem::Pendente},  // settlements without value or lots
        {1, 0, 1, 0, 0, CorOrdem::Faturada},  // a lot settled, no value yet
        {1, 950.5, 0, 0, 0, CorOrdem::Faturada},
        {2, 10, 2, 2, 0, CorOrdem::Impressa},
        {3, 10, 3, 2, 1, CorOrdem::Impressa},  // printed and cancelled cover all
        {2, 10, 2, 1, 0, CorOrdem::Faturada},
        {2, 10, 2, 2, 2, CorOrdem::Cancelada},  // all cancelled, also when marked printed
        {2, 10, 2, 0, 2, CorOrdem::Cancelada},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CorDaOrdem(c.ordens, c.liquido, c.lotes, c.impressas, c.canceladas), c.cor)
            << c.ordens << " " << c.liquido << " " << c.lotes << " " << c.impressas << " " << c.canceladas;
    // Null counts must give the same answer as the zeros in the first row of the table.
    EXPECT_EQ(CorDaOrdem({}, {}, {}, {}, {}), CorOrdem::Pendente) << "Null counts";
}

TEST_F(Lista, ChoosingTheOtherCompanySearchesAgain) {
    TF_FaturamentoEntrada& f = abreLista();
    EXPECT_EQ(f.Atalhos1->ShortCut(), TextToShortCut("Ctrl+Shift+A"));
    ASSERT_EQ(f.DBLookupComboBox1->count(), 2);
    EXPECT_EQ(f.DBLookupComboBox1->itemText(1), "(02) Frigorífico Rio Claro S.A.");
    f.DBLookupComboBox1->setCurrentIndex(1);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
    // emits it by hand to start the new search.
    emit f.DBLookupComboBox1->activated(1);
    f.DBLookupComboBox1->hidePopup();
    EXPECT_EQ(f.Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
    // Fazenda Santa Rita and the other two names also occur among the orders of company 1, so the
    // look-up has to name company 2 to get the right numbers.
    EXPECT_EQ(ordens(), QList<int>({ordem("Fazenda Santa Rita", 0, 2), ordem("Sítio Bela Vista", 0, 2),
                                    ordem("Fazenda Pedra Branca", 0, 2)}));
    // The shortcut comes from the parameters of the chosen company, so it must change together
    // with the list.
    EXPECT_EQ(f.Atalhos1->ShortCut(), TextToShortCut("Ctrl+Shift+T"));
    EXPECT_EQ(f.Q_ParametrosMateriais->FieldByName("DEVOLUCAO_FINANCEIRA_DEFAULT")->AsString(), "DF");
    EXPECT_EQ(f.Q_Parametros->FieldByName("RESSARCIMENTO_AUTOMATICO")->AsString(), "N") << "Null read as N";
}

TEST_F(Lista, CompanyWithoutParametersHasNoShortcutKey) {
    // Has to run before abreLista, so that the parameters are already gone when the list first
    // reads them.
    exec("DELETE FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    TF_FaturamentoEntrada& f = abreLista();
    EXPECT_EQ(f.Atalhos1->ShortCut(), 0);
    EXPECT_EQ(f.Q_ParametrosMateriais->FieldByName("DEVOLUCAO_FINANCEIRA_DEFAULT")->AsString(), "OC")
        << "'SD' reads as 'OC'";
}

TEST_F(Lista, CompaniesBuyingByTheArrobaTotalTheirWeightInArrobas) {
    exec("UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = 'A' WHERE CODIGO_EMPRESA = 1");
    TF_FaturamentoEntrada& f = abreLista();
    // An arroba is 15 kg, so a total per arroba is the purchase value divided by 15. For Fazenda
    // Boa Vista alone that would be 173,529.40 / 15 = 11,568.63. With kilos the two totals are
    // equal, as the first test checks.
    EXPECT_NEAR(f.Q_TotalOrdemCompra->FieldByName("TOTAL REAIS")->AsFloat(),
                f.Q_TotalGeral->FieldByName("VALOR_TOTAL_COMPRA")->AsFloat() / 15, 0.05);
    // right(3).left(1) takes the third character from the end; a comma there means exactly two
    // decimals, as in "11.568,63".
    EXPECT_EQ(f.Q_TotalOrdemCompra->FieldByName("TOTAL REAIS")->DisplayText().right(3).left(1), ",");
}

TEST_F(Lista, StateDescriptionsAndPurchaseUnit) {
    // Only the first entry spells out std::pair, and the type of the others follows from it. The
    // last entry shows that an unknown code comes back unchanged, and the check after the loop
    // that NULL stays NULL.
    for (auto [code, word] : {std::pair{"PE", "Pendente"},
                              {"FE", "Fechada"},
                              {"RE", "Recebida"},
                              {"AC", "Calculada"},
                              {"AP", "Aprovada"},
                              {"CA", "Cancelada"},
                              {"XY", "XY"}})
        EXPECT_EQ(
            scalar("SELECT KARVO_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO(:s) FROM DUAL", {{"s", code}}).toString(),
            QString::fromUtf8(word));
    EXPECT_TRUE(scalar("SELECT KARVO_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO(NULL) FROM DUAL").isNull());
    exec("UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = 'A' WHERE CODIGO_EMPRESA = 2");
    // The stored 'A' of company 2 is returned as "@". Company 1 keeps "K", and company 9, for
    // which this test stores nothing, gets "K" too.
    for (auto [empresa, unidade] : {std::pair{1, "K"}, {2, "@"}, {9, "K"}})
        EXPECT_EQ(scalar("SELECT KARVO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(:e) FROM DUAL", {{"e", empresa}})
                      .toString(),
                  unidade)
            << empresa;
}

TEST_F(Lista, TitleClickSortsAndTheNextSearchDropsIt) {
    TF_FaturamentoEntrada& f = abreLista();
    f.CliqueTitulo(f.DBGrid1->Columns[3]);  // "Pecuarista"
    QStringList nomes;
    for (f.MainTable->First(); !f.MainTable->Eof(); f.MainTable->Next())
        nomes << f.MainTable->FieldByName("Pecuarista")->AsString();
    // The expected order comes from sorting a copy with QString's operator<, which goes by
    // character code and not by locale. The check holds as long as the database puts the demo's
    // names in the same order.
    QStringList ordenados = nomes;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(nomes, ordenados);
    EXPECT_TRUE(f.MainTable->SQL().Text().contains("ORDER BY \"Pecuarista\""));
    // A new search builds the query text again, so the sort chosen by the title click is lost and
    // the default order returns, with Fazenda Boa Vista first.
    f.F_FaturamentoPesquisa->SpeedButton1Click(nullptr);
    EXPECT_FALSE(f.MainTable->SQL().Text().contains("ORDER BY \"Pecuarista\""));
    EXPECT_EQ(ordens().first(), ordem("Fazenda Boa Vista"));
}

TEST_F(Lista, CaptionsFollowTheLanguage) {
    // The language is set once before the list opens and once while it is open, so both the
    // captions applied on opening and the change on live windows are covered, including those of
    // the search window.
    module->siLangDispatcher_Main->setActiveLanguage(langSpanish);
    TF_FaturamentoEntrada& f = abreLista();
    EXPECT_EQ(f.Caption(), "Facturación de Entrada");
    EXPECT_EQ(f.B_Altera->Caption(), "&Detalle");
    EXPECT_EQ(f.findChild<TLabel*>("Label_Faturada")->Caption(), "Facturada");
    EXPECT_EQ(f.DBGrid1->Columns[3]->TitleCaption(), "Ganadero");
    module->siLangDispatcher_Main->setActiveLanguage(langEnglish);
    EXPECT_EQ(f.Caption(), "Purchase Billing");
    EXPECT_EQ(f.F_FaturamentoPesquisa->CheckBox3->Caption(), "Received");
}

}  // namespace
}  // namespace billing_test
