// The cattle-purchase waybill: the analysis figures, the report over dead
// and live weight orders, the period and rancher choices, printing and the
// languages.
#include "tests/waybill_report/waybill_fixture.h"

#include "framework/reports/preview.h"

#include <hostdb/clock.h>
#include <report/preview_widget.h>
#include <ui/dbcontrols.h>
#include <ui/lang.h>

#include <QFile>

using namespace waybill_test;

namespace {

// Texts of an element on a page, in print order.
QStringList textos(const report::Page& page, const QString& element) {
    // A detail element is printed once per line, so the list holds one text for each line, and is
    // empty when the element is not on the page.
    QStringList out;
    for (const report::PageItem* item : page.byElement(element)) out << item->text;
    return out;
}

QString texto(const report::Page& page, const QString& element) {
    const QStringList t = textos(page, element);
    return t.isEmpty() ? QStringLiteral("<none>") : t.join('|');
}

// The page of an order.
const report::Page& paginaDaOrdem(const report::Layout& pages, int ordem) {
    // The order number must be the only one on the page. The result refers into the given layout,
    // so callers keep that layout in a variable for as long as they use the page.
    for (const report::Page& p : pages.pages)
        if (textos(p, "ppDBTextOrdem") == QStringList{QString::number(ordem)}) return p;
    static const report::Page none;
    ADD_FAILURE() << "no page of order " << ordem;
    return none;
}

}  // namespace

TEST(WaybillAnalysis, FiguresPerHeadArrobaAndKilogram) {
    struct Case {
        double compra, frete, comissao, quantidade, peso;
        // An arroba is 15 kg, so 4,500 kg are 300 arrobas: 90,000 gives 9,000 a head over 10
        // heads, 300 an arroba and 20 a kilogram. In the second case 1,000, 10 and 10 over 3 heads
        // give 333.33 + 3.33 + 3.33 = 339.99, where dividing the sum of 1,020 would give 340.00.
        std::array<double, 12> esperado;  // per head, per arroba, per kg: compra, frete, comissão, total
    } cases[] = {
        {90000, 1000, 500, 10, 4500, {9000, 100, 50, 9150, 300, 3.33, 1.67, 305, 20, 0.22, 0.11, 20.33}},
        // Each total is the sum of its row as printed.
        {1000, 10, 10, 3, 1000, {333.33, 3.33, 3.33, 339.99, 15, 0.15, 0.15, 15.3, 1, 0.01, 0.01, 1.02}},
        // No heads and no weight: every figure 0.
        {500, 100, 50, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const waybill::AnaliseCompra a = waybill::calculaAnalise(c.compra, c.frete, c.comissao, c.quantidade, c.peso);
        // Same sequence as esperado: four figures per head, then per arroba, then per kilogram.
        // The index in a failure message counts along this list.
        const double got[] = {a.compraCabeca, a.freteCabeca, a.comissaoCabeca, a.totalCabeca,
                              a.compraArroba, a.freteArroba, a.comissaoArroba, a.totalArroba,
                              a.compraKilo,   a.freteKilo,   a.comissaoKilo,   a.totalKilo};
        // EXPECT_DOUBLE_EQ allows only a rounding error in the last bits, so the function itself
        // must round to cents; an unrounded 333.333… would fail.
        for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(got[i], c.esperado[size_t(i)]) << c.compra << " #" << i;
    }
}

TEST_F(WaybillTest, DeadWeightOrderPrintsEveryPartWithItsOwnFigures) {
    duasOrdens();
    TF_Romaneio_Compra_Gado& f = tela();
    // Set before the preview is made, since the bank accounts are printed only on request.
    f.chkContasBancarias->setChecked(true);
    const report::Layout pages = visualiza();
    ASSERT_EQ(pages.pageCount(), 2) << "one page per order";
    const report::Page& p = paginaDaOrdem(pages, 1);

    EXPECT_EQ(texto(p, "ppLabelTitulo"), "Romaneio de Compra");
    EXPECT_EQ(texto(p, "ppDBTextRazaoSocial"), "Frigorífico Vale Verde Ltda");
    EXPECT_EQ(texto(p, "ppLabelPeriodo"), "10/05/2024 a 10/05/2024");
    EXPECT_EQ(texto(p, "ppDBTextPecuarista"), "João Batista Moreira");
    EXPECT_EQ(texto(p, "ppLabelCPF"), "CPF:");
    EXPECT_EQ(texto(p, "ppDBTextCPF"), "123.456.789-09");
    EXPECT_EQ(texto(p, "ppDBTextPropriedade"), "Fazenda Boa Vista");
    EXPECT_EQ(texto(p, "ppDBTextMunicipio"), "Guiratinga");
    EXPECT_EQ(texto(p, "ppDBTextAssessor"), "Carlos Henrique Prado");
    EXPECT_EQ(texto(p, "ppDBTextDataAbate"), "10/05/2024");
    // One carrier, and the empty line that always follows.
    EXPECT_EQ(textos(p, "ppDBTextTransportadora"), QStringList({"Transportes Cerrado Ltda", ""}));

    // Dead-weight table; the live-weight one is not there.
    EXPECT_EQ(texto(p, "ppLabelPV_PESO_BRUTO"), "<none>");
    EXPECT_EQ(textos(p, "ppDBTextPM_CLASSIFICACAO"), QStringList({"Boi (Macho Castrado)", "Vaca Gorda"}));
    EXPECT_EQ(textos(p, "ppDBTextPM_PESO"), QStringList({"4.500,000", "0,000"}));
    // 4,500 kg over 10 heads are 450 kg, or 30 arrobas each. The second line has heads but no
    // weight and must give 0, not a division by zero.
    EXPECT_EQ(textos(p, "ppDBTextPM_ARROBA_CABECA"), QStringList({"30,00", "0,00"}));
    // 450 kg at 300.00 the arroba is 9,000.00 a head; without weight, nothing.
    EXPECT_EQ(textos(p, "ppDBTextPM_VALOR_COMPRA"), QStringList({"90.000,00", "0,00"}));
    // Freight 100.00 a head, plus the freight cost shared by the totals
    // (91,045.00 and 521.00): 198.86 and 1.14, so it counts once.
    EXPECT_EQ(textos(p, "ppDBTextPM_VALOR_FRETE"), QStringList({"1.198,86", "501,14"}));
    // Commission is shared like the freight cost. The lines' own 45.00 and 21.00 are what the
    // bases 91,045.00 and 521.00 hold beyond purchase and freight; the brokerage of 455.00 is
    // split in the ratio of those bases, 452.41 and 2.59, which gives 497.41 and 23.59.
    EXPECT_EQ(textos(p, "ppDBTextPM_COMISSAO"), QStringList({"497,41", "23,59"}));
    // Purchase, freight and commission as printed: 90,000.00 + 1,198.86 + 497.41, and 0.00 +
    // 501.14 + 23.59.
    EXPECT_EQ(textos(p, "ppDBTextPM_VALOR_TOTAL"), QStringList({"91.696,27", "524,73"}));
    // Taken from the bases before the shared costs: 91,045.00 over 10 heads and 521.00 over 5, not
    // from the totals printed one column earlier.
    EXPECT_EQ(textos(p, "ppDBTextPM_CUSTO_CABECA"), QStringList({"9.104,50", "104,20"}));
    // 91,045.00 over 4,500 kg is 20.23. Without weight there is nothing to divide by, and the
    // whole 521.00 is printed.
    EXPECT_EQ(textos(p, "ppDBTextPM_CUSTO_KG"), QStringList({"20,23", "521,00"}));
    EXPECT_EQ(texto(p, "ppDBCalcPM_QUANTIDADE"), "15");
    // The shares add up again to the exact sums, 1,198.86 + 501.14 and 497.41 + 23.59, so
    // splitting the costs loses no cent.
    EXPECT_EQ(texto(p, "ppDBCalcPM_VALOR_FRETE"), "1.700,00");
    EXPECT_EQ(texto(p, "ppDBCalcPM_COMISSAO"), "521,00");
    EXPECT_EQ(texto(p, "ppDBCalcPM_VALOR_TOTAL"), "92.221,00");

    // Settlement summary: an informative occurrence is listed, not added up.
    EXPECT_EQ(textos(p, "ppDBTextOC_DESCRICAO"),
              QStringList({"VALOR ABATE", "Funrural", "Corretagem", "Frete Complementar", "Bonificação", "Vacinação",
                           "Adiantamento de Gado"}));
    EXPECT_EQ(textos(p, "ppDBTextOC_VALOR"),
              QStringList({"90.000,00", "-1.350,00", "-455,00", "-200,00", "250,00", "80,00", "-10.000,00"}));
    // 90,000 - 1,350 - 455 - 200 + 250 - 10,000 = 78,245. The 80.00 of "Vacinação" is the
    // informative occurrence that is left out.
    EXPECT_EQ(texto(p, "ppDBTextOC_VALOR_TOTAL"), "78.245,00");
    EXPECT_EQ(textos(p, "ppDBTextOC_DATA").last(), "05/05/2024") << "the advance's payment date";

    // Due dates: the second title less its deduction.
    EXPECT_EQ(textos(p, "ppDBTextTI_NUMERO_TITULO"), QStringList({"A-1", "A-2"}));
    EXPECT_EQ(textos(p, "ppDBTextTI_DATA_VENCIMENTO"), QStringList({"25/05/2024", "09/06/2024"}));
    EXPECT_EQ(textos(p, "ppDBTextTI_VALOR"), QStringList({"40.000,00", "38.245,00"}));
    // 40,000.00 + 38,245.00 is the settlement total above, so the titles cover the order exactly.
    EXPECT_EQ(texto(p, "ppDBCalcTI_VALOR"), "78.245,00");

    // Analysis from the sums: 15 head, 4,500 kg, 90,000.00, 1,700.00, 521.00.
    const std::pair<const char*, const char*> analise[] = {
        {"ppVariableCompraCabeca", "6.000,00"}, {"ppVariableFreteCabeca", "113,33"},
        {"ppVariableComissaoCabeca", "34,73"},  {"ppVariableTotalCabeca", "6.148,06"},
        {"ppVariableCompraArroba", "300,00"},   {"ppVariableFreteArroba", "5,67"},
        {"ppVariableComissaoArroba", "1,74"},   {"ppVariableTotalArroba", "307,41"},
        {"ppVariableCompraKilo", "20,00"},      {"ppVariableFretekilo", "0,38"},
        {"ppVariableComissaoKilo", "0,12"},     {"ppVariableTotalKilo", "20,50"},
    };
    for (const auto& [nome, valor] : analise) EXPECT_EQ(texto(p, nome), valor) << nome;

    // Bank accounts: as supplier (with the type of the matching account), then the entity's own.
    EXPECT_EQ(textos(p, "ppDBTextCB_NOME_BANCO"), QStringList({"Banco do Brasil S.A.", "Banco Sicoob S.A."}));
    // The dash appears only when there is a second part to print, so the other branch is a plain
    // "3021".
    EXPECT_EQ(textos(p, "ppDBTextCB_AGENCIA"), QStringList({"1234 - 5", "3021"}));
    EXPECT_EQ(textos(p, "ppDBTextCB_CONTA_CORRENTE"), QStringList({"45678 - 9", "102938 - 4"}));
    EXPECT_EQ(textos(p, "ppDBTextCB_TIPO_CONTA"), QStringList({"Conta Corrente", "Poupança"}));
    // The payee is read from the account and may be someone other than the rancher.
    EXPECT_EQ(textos(p, "ppDBTextCB_FAVORECIDO"), QStringList({"João Batista Moreira", "Maria José"}));
    EXPECT_EQ(texto(p, "ppSystemVariablePagina"), "Página 1 de 2");
}

TEST_F(WaybillTest, LiveWeightOrderShowsYieldColumnsAndOnlyItsOwnAnalysis) {
    duasOrdens();
    tela();
    const report::Layout pages = visualiza();
    const report::Page& p = paginaDaOrdem(pages, 2);
    EXPECT_EQ(texto(p, "ppLabelCPF"), "CNPJ:");
    EXPECT_EQ(texto(p, "ppDBTextCPF"), "77.888.999/0001-81");
    EXPECT_EQ(texto(p, "ppDBTextAssessor"), "");
    // The column heads show which table was printed; here the dead-weight one must be missing and
    // the live-weight one present.
    EXPECT_EQ(texto(p, "ppLabelPM_CLASSIFICACAO"), "<none>");
    EXPECT_EQ(texto(p, "ppLabelPV_TOTAL_RENDIMENTO_QUEBRA"), "TOT. R/Q");
    // 10,800 kg gross at 97% are 10,476 kg net, or 523.80 a head over 20 heads. The dead weight of
    // 5,670 kg less the net is -4,806, or -240.30 a head. Arrobas per head come from the gross
    // weight, 540 / 15 = 36, but the price is paid on the net: 10,476 / 15 = 698.4 arrobas at
    // 165.00 give 115,236.00.
    const std::pair<const char*, const char*> linha[] = {
        {"QUANTIDADE", "20"},
        {"PESO_BRUTO", "10.800,00"},
        {"PERC_DESCONTO", "97,00"},
        {"PESO", "10.476,000"},
        {"MEDIA_PESO_VIVO", "523,80"},
        {"PESO_MORTO", "5.670,00"},
        {"MEDIA_PESO_MORTO", "283,50"},
        {"TOTAL_RENDIMENTO_QUEBRA", "-4.806,00"},
        {"RENDIMENTO_QUEBRA", "-240,30"},
        {"ARROBA_CABECA", "36,00"},
        {"VALOR_UNITARIO", "165,00"},
        {"VALOR_COMPRA", "115.236,00"},
        // 2,000.00 over the 20 heads weighed alive (not again over the dead lines).
        {"VALOR_FRETE", "2.000,00"},
        {"COMISSAO", "0,00"},
        {"VALOR_TOTAL", "117.236,00"},
        {"CUSTO_CABECA", "5.761,80"},
        {"CUSTO_KG", "10,67"},
    };
    // The two cost columns leave the 2,000.00 of freight out: 115,236.00 over 20 heads is
    // 5,761.80, and over the gross 10,800 kg it is 10.67. Only VALOR_TOTAL includes it.
    for (const auto& [campo, valor] : linha) EXPECT_EQ(texto(p, QStringLiteral("ppDBTextPV_") + campo), valor) << campo;
    // The analysis does count the freight, 117,236.00 over 20 heads, and divides by the net
    // weight: 115,236.00 over 10,476 kg is 11.00, plus 0.19 of freight, gives the 11.19 below.
    EXPECT_EQ(texto(p, "ppVariableTotalCabeca"), "5.861,80");
    EXPECT_EQ(texto(p, "ppVariableCompraArroba"), "165,00");
    EXPECT_EQ(texto(p, "ppVariableTotalKilo"), "11,19");
    // No bank accounts unless asked; the order without occurrences sums its slaughter value.
    EXPECT_EQ(texto(p, "ppLabelContasBancarias"), "<none>");
    EXPECT_EQ(textos(p, "ppDBTextTransportadora"), QStringList({"Rodoviário Araguaia S.A.", ""}));
}

TEST_F(WaybillTest, PeriodRancherAndCompanyChooseTheOrders) {
    duasOrdens();
    ordem(3, 11, 1, {}, 1, kAbate.addDays(1));
    // Lies within the period of the first two cases but belongs to company 2, so no case expects
    // it.
    ordem(4, 11, 1, {}, 1, kAbate, 2);
    struct Case {
        QDate inicial, final_;
        // 0 stands for all ranchers.
        int pecuarista;
        // Written in ascending order, because the numbers read from the pages are sorted before
        // the comparison.
        std::vector<int> ordens;
    } cases[] = {
        {kAbate, kAbate, 0, {1, 2}},
        {kAbate, kAbate.addDays(1), 1001, {1, 3}},
        {kAbate, kAbate.addDays(1), 1003, {2}},
        {kAbate.addDays(2), kAbate.addDays(9), 0, {}},
    };
    for (const Case& c : cases) {
        tela(c.inicial, c.final_, c.pecuarista);
        const report::Layout pages = visualiza();
        std::vector<int> ordens;
        for (const report::Page& p : pages.pages)
            for (const QString& t : textos(p, "ppDBTextOrdem")) ordens.push_back(t.toInt());
        // This test is about which orders are chosen, not about the order of their pages.
        std::sort(ordens.begin(), ordens.end());
        EXPECT_EQ(ordens, c.ordens) << c.pecuarista;
        // An order without animal lines analyses to 0, not to a division by zero.
        if (std::find(ordens.begin(), ordens.end(), 3) != ordens.end()) {
            const report::Page& p = paginaDaOrdem(pages, 3);
            for (const char* v : {"ppVariableCompraCabeca", "ppVariableFreteArroba", "ppVariableTotalKilo"})
                EXPECT_EQ(texto(p, v), "0,00") << v;
        }
        // An empty period is an empty report, not an error.
        if (c.ordens.empty()) {
            // One page still comes out, on which the loop above found no order number.
            EXPECT_EQ(pages.pageCount(), 1);
        }
        // tela() leaves its form in the fixture's pointer. Each case opens a new one, so the old
        // form is freed and the pointer cleared, lest anything later reach a freed form.
        form->Free();
        form = nullptr;
    }
}

TEST_F(WaybillTest, FinalDateBeforeTheInitialWarnsAndShowsNothing) {
    duasOrdens();
    // One day before the initial date, the smallest period that is the wrong way round.
    tela(kAbate, kAbate.addDays(-1));
    // A warning for each button, and no preview or printer dialog.
    expect()
        .expect(ui::Prompt::Warning, "A Data inicial não pode ser maior que a final!")
        .expect(ui::Prompt::Warning, "A Data inicial não pode ser maior que a final!");
    // Each click uses up one of the two warnings. A printer dialog after the second would be a
    // prompt nobody expects, and the script would report it.
    form->B_Visualiza->Click();
    form->B_Imprime->Click();
    script->verify();
}

TEST_F(WaybillTest, OpeningSelectsTheSessionsCompanyAndToday) {
    cadastros();
    // Must come before the form is created, since the form takes the company from the session as
    // it opens.
    exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(2); END;");
    const QDate hoje(2031, 7, 4);
    // The clock is fixed while the form opens, so the dates can match only if the form asks this
    // clock. The last second of the day also shows that the time does not push the date into the
    // next one.
    hostdb::clock::Fixed fixed(QDateTime(hoje, QTime(23, 59, 59)));
    form = TForm::Create<TF_Romaneio_Compra_Gado>(nullptr);
    form->Show();
    // KeyValue() is the bare code, while Text() joins it with the name for display.
    EXPECT_EQ(form->DBLookupComboBox1->KeyValue().toInt(), 2);
    EXPECT_EQ(form->DBLookupComboBox1->Text(), "2 - Frigorífico Rio Claro S.A.");
    EXPECT_EQ(form->AdrockDateTimeEdit1->Date(), hoje);
    EXPECT_EQ(form->AdrockDateTimeEdit2->Date(), hoje);
}

TEST_F(WaybillTest, RancherByCodeAndBySearch) {
    duasOrdens();
    // A rancher without orders, who must be missing from the search list further down.
    entidade(14, 1004, "Sem Ordens", "F", "");
    TF_Romaneio_Compra_Gado& f = tela();
    // Typed codes: a rancher's name, an unknown code and 0 show "<Todas>" and 0.
    for (auto [codigo, nome, fica] :
         {std::tuple{1003, "Agropecuária Santa Luzia Ltda", 1003}, {999, "<Todas>", 0}, {0, "<Todas>", 0}}) {
        f.NumEdit1->setValue(codigo);
        // Setting the value from code does not leave the field, so the exit handler is called
        // directly; it looks the code up, sets the name and puts an unknown code back to 0.
        f.NumEdit1Exit(f.NumEdit1);
        EXPECT_EQ(f.Label2->Caption(), QString::fromUtf8(nome)) << codigo;
        EXPECT_EQ(f.CodigoPecuarista(), fica);
    }
    f.NumEdit1->setValue(QVariant());
    EXPECT_EQ(f.CodigoPecuarista(), 0) << "an empty edit means every rancher";

    // F3 opens the search over the owners of orders and '<Todos>'; a chosen row sets the code.
    QStringList nomes;
    // The driver first walks through all rows to collect the names, which leaves the query at its
    // end. Locate() then moves it to the wanted row, which is the one B_OK takes.
    expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) {
        for (s.Query->First(); !s.Query->Eof(); s.Query->Next()) nomes << s.Query->Fields(1)->AsString();
        EXPECT_TRUE(s.Query->Locate("Código", 1001));
        s.B_OK->Click();
    });
    f.NumEdit1->setFocus();
    int key = Qt::Key_F3;
    f.NumEdit1KeyDown(f.NumEdit1, key, {});
    EXPECT_EQ(nomes, QStringList({"<Todos>", "Agropecuária Santa Luzia Ltda", "João Batista Moreira"}));
    EXPECT_EQ(f.CodigoPecuarista(), 1001);
    EXPECT_EQ(f.NumEdit1->text(), "1001") << "a code, without a thousands separator";
    EXPECT_EQ(f.Label2->Caption(), "João Batista Moreira");

    // '<Todos>' gives 0; cancelling keeps the code.
    expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) {
        EXPECT_TRUE(s.Query->Locate("Código", 0));
        s.B_OK->Click();
    });
    f.SpeedButton1->Click();
    EXPECT_EQ(f.CodigoPecuarista(), 0);
    f.NumEdit1->setValue(1003);
    expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) { s.B_Cancela->Click(); });
    f.SpeedButton1->Click();
    EXPECT_EQ(f.CodigoPecuarista(), 1003);
    script->verify();
}

TEST_F(WaybillTest, PrintGoesThroughThePrintDialogToTheChosenFile) {
    duasOrdens();
    TF_Romaneio_Compra_Gado& f = tela();
    const QString pdf = dir.file("romaneio.pdf");
    // The scripted dialog only answers OK or Cancel and chooses no printer, so the form's own
    // Printer is pointed at a PDF file beforehand.
    f.Printer.setOutputFormat(QPrinter::PdfFormat);
    f.Printer.setOutputFileName(pdf);
    expect().expect(ui::Prompt::Printer, "", mrOk);
    f.B_Imprime->Click();
    script->verify();
    // Asserted, because the pages are read from this file next.
    ASSERT_TRUE(QFile::exists(pdf));
    const QStringList pages = reports_test::pdfPages(pdf);
    // One page for each of the two orders, as in the preview.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.join('\n').contains("João Batista Moreira"));
    EXPECT_TRUE(pages.join('\n').contains("Análise da Compra"));

    // Cancelled, nothing prints.
    QFile::remove(pdf);
    expect().expect(ui::Prompt::Printer, "", mrCancel);
    f.B_Imprime->Click();
    script->verify();
    // The file of the first run was removed before this click, so finding none means that the
    // cancelled dialog printed nothing.
    EXPECT_FALSE(QFile::exists(pdf));
}

// The form is opened once and stays open through the switches, so its captions have to change in
// place. Portuguese comes last, which also tries the way back to the texts the form was built
// with.
TEST_F(WaybillTest, CaptionsOfTheScreenAndTheReportFollowTheLanguage) {
    duasOrdens();
    TF_Romaneio_Compra_Gado& f = tela();
    struct Case {
        int idioma;
        const char *tela, *check, *titulo, *analise, *pagina;
    } cases[] = {
        {langEnglish, "Cattle Purchase Waybill", "Print Bank Accounts", "Purchase Waybill", "Purchase Analysis",
         "Page 1 of 2"},
        {langSpanish, "Romaneo de Compra de Ganado", "Imprimir Cuentas Bancarias", "Romaneo de Compra",
         "Análisis de la Compra", "Página 1 de 2"},
        {langPortuguese, "Romaneio de Compra de Gado", "Imprimir Contas Bancárias", "Romaneio de Compra",
         "Análise da Compra", "Página 1 de 2"},
    };
    for (const Case& c : cases) {
        module->siLangDispatcher_Main->setActiveLanguage(c.idioma);
        EXPECT_EQ(f.Caption(), QString::fromUtf8(c.tela));
        EXPECT_EQ(f.chkContasBancarias->Caption(), QString::fromUtf8(c.check));
        // Made anew after each switch, because a layout already produced holds finished texts and
        // would keep the former language.
        const report::Layout pages = visualiza();
        EXPECT_EQ(texto(pages.pages[0], "ppLabelTitulo"), QString::fromUtf8(c.titulo));
        EXPECT_EQ(texto(pages.pages[0], "ppLabelAnalise"), QString::fromUtf8(c.analise));
        // The page text is a pattern with numbers filled in, so both its words and the count of 2
        // must be right in each language.
        EXPECT_EQ(texto(pages.pages[0], "ppSystemVariablePagina"), QString::fromUtf8(c.pagina));
    }
}
