// The banded layout of the cattle-purchase waybill: one page group per
// purchase order, A4 landscape.
#include "waybill_report/romaneio_compra_gado.h"

#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <report/dataset_pipeline.h>
#include <ui/lang.h>

namespace {

using report::Band;
using report::Element;
using report::Section;

// The part after the semicolon is the pattern for negative figures, which keep a leading minus and
// the same decimals.
const QString kDinheiro = QStringLiteral("#,0.00;-#,0.00");
const QString kQuantidade = QStringLiteral("#,0;-#,0");
const QString kPesoMorto = QStringLiteral("#,0.000;-#,0.000");
const QString kPesoVivo = QStringLiteral("#,##0.00");
const QString kLiquido = QStringLiteral("#,##0.000");

// Header, detail and summary heights of the tables are this value plus a small allowance, so
// changing it resizes every table. The tops in the group header and footer are fixed numbers and
// do not follow it.
constexpr double kLinha = 4.2;  // height of a table row, mm

// The pointers are read as UTF-8 and copied into QStrings when the label is built, so string
// literals are enough here.
struct Texto3 {
    const char* pt;
    const char* es;
    const char* en;
};

// A column of a sub-report's table: caption, field, width and format; a
// column with `soma` adds its field up in the summary.
struct Coluna {
    Texto3 titulo;
    // Also becomes part of the element names, so a field may appear only once in a table.
    const char* campo;
    // In mm. Cells are drawn 1 mm narrower than this, which leaves the gap between neighbouring
    // columns.
    double largura;
    // Decides the alignment too: a column with a format is treated as a figure and set to the
    // right, one without is set to the left. Date columns therefore leave it empty and get their
    // display format after the table is built.
    QString formato;
    bool soma = false;
};

QFont fonte(double pontos, bool negrito = false, bool condensada = false) {
    QFont f(condensada ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

}  // namespace

// Creates the label with its Portuguese text and records all three texts under the element's name.
// That name is the only link traduzRelatorio has back to the label, so it must be unique in the
// whole document. The returned reference lets the caller go on styling the label.
Element& TF_Romaneio_Compra_Gado::rotuloRelatorio(Band& band, const QString& nome, const QRectF& rect, const char* pt,
                                                  const char* es, const char* en, bool negrito) {
    Element& e = band.addLabel(nome, rect, QString::fromUtf8(pt));
    if (negrito) e.font.setBold(true);
    textos_.push_back({nome, QString::fromUtf8(pt), QString::fromUtf8(es), QString::fromUtf8(en)});
    return e;
}

// Can be run again after a change of language, because the Portuguese text is kept in textos_ as
// well and nothing is lost by overwriting. Any language other than Spanish or English falls back
// to Portuguese. Elements that were not recorded in textos_ keep their text.
void TF_Romaneio_Compra_Gado::traduzRelatorio(int idioma) {
    for (const TextoRelatorio& t : textos_)
        Relatorio.element(t.elemento).text = idioma == langSpanish ? t.es : idioma == langEnglish ? t.en : t.pt;
}

// A table sub-report: captions in the column header (repeated on every page
// it runs onto), one detail row per record, sums in the summary.
static std::vector<report::Variable*> montaTabela(
    Section& s, const QString& prefixo, const std::vector<Coluna>& colunas, double pontos, bool condensada,
    const std::function<Element&(Band&, const QString&, const QRectF&, const Texto3&)>& rotulo) {
    // Filled in column order with the summed columns only; callers pick sums by position, so
    // moving or adding a column with `soma` shifts their indexes.
    std::vector<report::Variable*> somas;
    s.columnHeader.height = kLinha + 0.8;
    s.detail.height = kLinha;
    s.summary.height = kLinha + 1.2;
    // Left edge of the current column. Widths 30, 22 and 28 put the columns at 0, 30 and 52 and
    // end at 80, which is then the length of the rules.
    double x = 0;
    for (const Coluna& c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        const bool direita = !c.formato.isEmpty();
        const int alinhamento = (direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // The prefix keeps names apart between tables that share a field: QUANTIDADE becomes
        // ppLabelPM_QUANTIDADE in one and ppLabelPV_QUANTIDADE in the other.
        Element& t = rotulo(s.columnHeader, "ppLabel" + prefixo + campo, {x, 0, c.largura - 1, kLinha}, c.titulo);
        t.font = fonte(pontos, true, condensada);
        t.alignment = alinhamento;
        Element& f = s.detail.addField("ppDBText" + prefixo + campo, {x, 0, c.largura - 1, kLinha}, campo, c.formato);
        f.font = fonte(pontos, false, condensada);
        f.alignment = alinhamento;
        if (c.soma) {
            // The variable belongs to the section and only its address is kept in the result, so
            // it has to stay in place for as long as the callbacks that read it.
            report::Variable& v = s.addVariable("ppDBCalc" + prefixo + campo, report::Variable::Kind::Sum, campo);
            Element& e = s.summary.addVariable("ppDBCalc" + prefixo + campo, {x, 0.8, c.largura - 1, kLinha}, v,
                                               c.formato);
            e.font = fonte(pontos, true, condensada);
            e.alignment = alinhamento;
            somas.push_back(&v);
        }
        x += c.largura;
    }
    s.columnHeader.addLine("ppLine" + prefixo + "Cabecalho", {0, 0, x, kLinha + 0.5}, report::LineKind::Bottom);
    // A table without sums gets no rule here; the settlement table draws its own above its total.
    if (!somas.empty()) s.summary.addLine("ppLine" + prefixo + "Soma", {0, 0.4, x, 0.1});
    return somas;
}

// Builds the layout and connects each sub-report to its query; the order's own data is fetched
// later, by the callbacks set here, as each group prints. Each call appends to textos_ and adds
// the elements again, so the layout is meant to be built once per form.
void TF_Romaneio_Compra_Gado::montaRelatorio() {
    report::Document& r = Relatorio;
    r.title = QStringLiteral("Romaneio de Compra");
    r.page.orientation = report::Orientation::Landscape;
    r.page.leftMargin = r.page.rightMargin = 10;
    r.page.topMargin = r.page.bottomMargin = 8;
    r.defaultFont = fonte(7.5);
    // Read after orientation and margins are set, since it depends on them: A4 landscape gives 297
    // - 10 - 10 = 277 mm. The right-hand fields of the group header end exactly there, for example
    // 218 + 59.
    const double largura = r.page.printableWidth();
    // Gives montaTabela, a free function, access to the private rotuloRelatorio, so that table
    // captions are recorded for translation like the other labels.
    auto rotulo = [this](Band& b, const QString& nome, const QRectF& rect, const Texto3& t) -> Element& {
        return rotuloRelatorio(b, nome, rect, t.pt, t.es, t.en);
    };
    auto campo = [](Band& b, const char* nome, const QRectF& rect, const char* field, const QString& formato = {}) {
        return &b.addField(QString::fromLatin1(nome), rect, QString::fromLatin1(field), formato);
    };

    // The document and its sections receive plain pointers to the pipelines; the form's unique_ptr
    // members own them and must live as long as the report is used.
    pipeRelatorio_ = std::make_unique<report::DataSetPipeline>(*Q_Relatorio);
    r.setPipeline(pipeRelatorio_.get());

    // Page header and footer.
    Band& ph = r.pageHeader();
    ph.height = 9;
    Element& titulo = rotuloRelatorio(ph, "ppLabelTitulo", {0, 0, largura, 7}, "Romaneio de Compra",
                                      "Romaneo de Compra", "Purchase Waybill", true);
    titulo.font = fonte(12, true);
    titulo.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    ph.addLine("ppLinePageHeader", {0, 8, largura, 0.1});

    Band& pf = r.pageFooter();
    pf.height = 6;
    pf.addLine("ppLinePageFooter", {0, 0.5, largura, 0.1});
    rotuloRelatorio(pf, "ppLabelSistema", {0, 1.5, 70, kLinha}, "Karvo - Sistemas Corporativos",
                    "Karvo - Sistemas Corporativos", "Karvo - Sistemas Corporativos");
    rotuloRelatorio(pf, "ppLabelUsuario", {75, 1.5, 14, kLinha}, "Usuário:", "Usuario:", "User:");
    // Added straight to the band and not recorded for translation, so a change of language leaves
    // the user name untouched.
    pf.addLabel("ppLabelUsuarioNome", {89, 1.5, 60, kLinha}, QString());
    rotuloRelatorio(pf, "ppLabelEmissao", {160, 1.5, 16, kLinha}, "Emissão:", "Emisión:", "Printed:");
    pf.addSystemField("ppSystemVariableEmissao", {176, 1.5, 35, kLinha}, report::SystemKind::PrintDateTime,
                      QStringLiteral("dd/mm/yyyy hh:nn"));
    Element& pagina = pf.addSystemField("ppSystemVariablePagina", {largura - 40, 1.5, 40, kLinha},
                                        report::SystemKind::PageNofM);
    pagina.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The page field is not a label, so its text is recorded by hand. %1 stands for the page and
    // %2 for the page count, and both must remain in each language.
    textos_.push_back({"ppSystemVariablePagina", "Página %1 de %2", "Página %1 de %2", "Page %1 of %2"});

    // One group per order, each on a page of its own.
    report::Group& g = r.body().addGroup("ppGroupOrdem", "ID_ORDEM_COMPRA_GADO");
    g.newPage = true;
    Band& gh = g.header;
    gh.height = 27;
    // Must run before the rest of the group, because it opens the animal query and chooses which
    // of the two animal sub-reports is visible.
    gh.beforePrint = [this](Band&) { cabecalhoGrupo(); };
    const double l1 = 0, l2 = 5, l3 = 10, l4 = 15, l5 = 20;
    rotulo(gh, "ppLabelEmpresa", {0, l1, 22, kLinha}, {"Empresa:", "Empresa:", "Company:"}).font.setBold(true);
    campo(gh, "ppDBTextEmpresa", {22, l1, 10, kLinha}, "P_EMPRESA");
    campo(gh, "ppDBTextRazaoSocial", {32, l1, 110, kLinha}, "P_RAZAO_SOCIAL");
    rotulo(gh, "ppLabelOrdem", {145, l1, 25, kLinha}, {"Ordem Compra:", "Orden Compra:", "Purchase Order:"})
        .font.setBold(true);
    campo(gh, "ppDBTextOrdem", {170, l1, 25, kLinha}, "ID_ORDEM_COMPRA_GADO");
    rotulo(gh, "ppLabelPeriodoTitulo", {200, l1, 16, kLinha}, {"Período:", "Período:", "Period:"}).font.setBold(true);
    // Holds data, not a caption, so like the user name it stays out of textos_.
    gh.addLabel("ppLabelPeriodo", {216, l1, 61, kLinha}, QString());

    rotulo(gh, "ppLabelPecuarista", {0, l2, 22, kLinha}, {"Pecuarista:", "Ganadero:", "Rancher:"}).font.setBold(true);
    campo(gh, "ppDBTextPecuarista", {22, l2, 100, kLinha}, "NOME_PECUARISTA");
    rotulo(gh, "ppLabelCPF", {125, l2, 20, kLinha}, {"CPF ou CNPJ:", "CPF o CNPJ:", "CPF or CNPJ:"}).font.setBold(true);
    campo(gh, "ppDBTextCPF", {145, l2, 40, kLinha}, "CPF");
    rotulo(gh, "ppLabelPropriedade", {188, l2, 30, kLinha}, {"Propriedade Rural:", "Propiedad Rural:", "Farm:"})
        .font.setBold(true);
    campo(gh, "ppDBTextPropriedade", {218, l2, 59, kLinha}, "DESCRICAO_PROP_RURAL");

    rotulo(gh, "ppLabelFone", {0, l3, 22, kLinha}, {"Fone:", "Teléfono:", "Phone:"}).font.setBold(true);
    campo(gh, "ppDBTextFone", {22, l3, 45, kLinha}, "FONE");
    rotulo(gh, "ppLabelMunicipio", {70, l3, 20, kLinha}, {"Município:", "Municipio:", "City:"}).font.setBold(true);
    campo(gh, "ppDBTextMunicipio", {90, l3, 60, kLinha}, "CIDADE");
    rotulo(gh, "ppLabelUF", {148, l3, 12, kLinha}, {"UF:", "UF:", "State:"}).font.setBold(true);
    campo(gh, "ppDBTextUF", {160, l3, 10, kLinha}, "UF");
    rotulo(gh, "ppLabelCelular", {188, l3, 30, kLinha}, {"Celular:", "Celular:", "Mobile:"}).font.setBold(true);
    campo(gh, "ppDBTextCelular", {218, l3, 59, kLinha}, "CELULAR");

    rotulo(gh, "ppLabelAssessor", {0, l4, 22, kLinha}, {"Assessor:", "Asesor:", "Buyer agent:"}).font.setBold(true);
    campo(gh, "ppDBTextAssessor", {22, l4, 100, kLinha}, "NOME_ASSESSOR");
    rotulo(gh, "ppLabelDataAbate", {188, l4, 30, kLinha}, {"Data Abate:", "Fecha Faena:", "Slaughter Date:"})
        .font.setBold(true);
    campo(gh, "ppDBTextDataAbate", {218, l4, 30, kLinha}, "DATA_ABATE", QStringLiteral("dd/mm/yyyy"));

    rotulo(gh, "ppLabelTransportadora", {0, l5, 32, kLinha}, {"Transportadora(s):", "Transportista(s):", "Carrier(s):"})
        .font.setBold(true);
    Element& subTransp = gh.addSubReport("ppSubReportTransportadora", {32, l5, 150, kLinha});
    pipeTransportatora_ = std::make_unique<report::DataSetPipeline>(*Q_Transportatora);
    Section& st = subTransp.subReport();
    st.pipeline = pipeTransportatora_.get();
    // Runs before the sub-report reads its rows and takes the key from the current row of
    // Q_Relatorio, so the carriers are those of the order being printed.
    st.beforeOpen = [this] {
        reabre(Q_Transportatora, "ID_ORDEM_COMPRA_GADO", valorRelatorio("ID_ORDEM_COMPRA_GADO"));
    };
    st.detail.height = kLinha;
    st.detail.addField("ppDBTextTransportadora", {0, 0, 150, kLinha}, "RAZAO_SOCIAL");
    gh.addLine("ppLineGrupo", {0, 26, largura, 0.1});

    // Animals: one of the two sub-reports prints, as the order was bought.
    Band& d = r.detail();
    d.height = 2;
    // Both sub-reports take the same place in the band, which works because cabecalhoGrupo shows
    // one and hides the other. They have no beforeOpen, since their queries are already opened
    // there.
    Element& subMorto = d.addSubReport("ppSubReportPesoMorto", {0, 1, largura, kLinha});
    Element& subVivo = d.addSubReport("ppSubReportPesoVivo", {0, 1, largura, kLinha});
    pipePesoMorto_ = std::make_unique<report::DataSetPipeline>(*Q_PesoMorto);
    pipePesoVivo_ = std::make_unique<report::DataSetPipeline>(*Q_PesoVivo);
    subMorto.subReport().pipeline = pipePesoMorto_.get();
    subVivo.subReport().pipeline = pipePesoVivo_.get();

    // The widths add up to 271 mm of the 277 available. Averages, prices and unit costs carry no
    // `soma`, because adding them up would give a meaningless figure.
    const std::vector<Coluna> morto = {
        {{"Espécie", "Especie", "Species"}, "ESPECIE", 30, {}},
        {{"Classificação", "Clasificación", "Class"}, "CLASSIFICACAO", 47, {}},
        {{"Qtde", "Cant.", "Heads"}, "QUANTIDADE", 14, kQuantidade, true},
        {{"Peso", "Peso", "Weight"}, "PESO", 22, kPesoMorto, true},
        {{"@ / Cab.", "@ / Cab.", "@ / Head"}, "ARROBA_CABECA", 16, kDinheiro},
        {{"Preço", "Precio", "Price"}, "VALOR_UNITARIO", 18, kDinheiro},
        {{"Valor Compra", "Valor Compra", "Purchase"}, "VALOR_COMPRA", 24, kDinheiro, true},
        {{"Frete", "Flete", "Freight"}, "VALOR_FRETE", 20, kDinheiro, true},
        {{"Comissão", "Comisión", "Commission"}, "COMISSAO", 20, kDinheiro, true},
        {{"Custo Total", "Costo Total", "Total Cost"}, "VALOR_TOTAL", 24, kDinheiro, true},
        {{"/ Cabeça", "/ Cabeza", "/ Head"}, "CUSTO_CABECA", 20, kDinheiro},
        {{"/ Kg", "/ Kg", "/ Kg"}, "CUSTO_KG", 16, kDinheiro},
    };
    // The widths add up to 269 mm. PESO is the net weight here and the only weight summed, so the
    // purchase analysis of a live-weight order rests on net live weight, not on the gross or dead
    // weight columns.
    const std::vector<Coluna> vivo = {
        {{"Espécie", "Especie", "Species"}, "ESPECIE", 27, {}},
        {{"Qtde", "Cant.", "Heads"}, "QUANTIDADE", 10, kQuantidade, true},
        {{"Bruto", "Bruto", "Gross"}, "PESO_BRUTO", 17, kPesoVivo},
        {{"%", "%", "%"}, "PERC_DESCONTO", 11, kPesoVivo},
        {{"Liquido", "Neto", "Net"}, "PESO", 18, kLiquido, true},
        {{"Média", "Media", "Average"}, "MEDIA_PESO_VIVO", 12, kPesoVivo},
        {{"Morto", "Muerto", "Dead"}, "PESO_MORTO", 17, kPesoVivo},
        {{"Média", "Media", "Average"}, "MEDIA_PESO_MORTO", 12, kPesoVivo},
        {{"TOT. R/Q", "TOT. R/M", "TOT. Y/L"}, "TOTAL_RENDIMENTO_QUEBRA", 14, kPesoVivo},
        {{"R / Q", "R / M", "Y / L"}, "RENDIMENTO_QUEBRA", 11, kPesoVivo},
        {{"@ / Cab.", "@ / Cab.", "@/Head"}, "ARROBA_CABECA", 11, kPesoVivo},
        {{"Preço", "Precio", "Price"}, "VALOR_UNITARIO", 14, kDinheiro},
        {{"Vr Compra", "Vr Compra", "Purchase"}, "VALOR_COMPRA", 19, kDinheiro, true},
        {{"Frete", "Flete", "Freight"}, "VALOR_FRETE", 15, kDinheiro, true},
        {{"Comissão", "Comisión", "Commission"}, "COMISSAO", 15, kDinheiro, true},
        {{"Custo Total", "Costo Total", "Total Cost"}, "VALOR_TOTAL", 19, kDinheiro, true},
        {{"/ Cabeça", "/ Cabeza", "/ Head"}, "CUSTO_CABECA", 15, kDinheiro},
        {{"/ Kg", "/ Kg", "/ Kg"}, "CUSTO_KG", 12, kDinheiro},
    };
    // Sums in column order: quantity, weight, purchase, freight, commission, total.
    const auto somasMorto = montaTabela(subMorto.subReport(), "PM_", morto, 7, false, rotulo);
    const auto somasVivo = montaTabela(subVivo.subReport(), "PV_", vivo, 6.5, true, rotulo);
    // Reorders the sums into the parameters of calculaAnalise: sums of 20 head, 6000 kg, 120000
    // purchase, 1500 freight and 900 commission are passed as (120000, 1500, 900, 20, 6000). The
    // sixth sum, the total cost, is not used. The inner lambda copies the vector because it runs
    // long after this method has returned.
    auto analise = [this](const std::vector<report::Variable*>& s) {
        return [this, s](Band&) {
            registraAnalise(waybill::calculaAnalise(s[2]->value.toDouble(), s[3]->value.toDouble(),
                                                    s[4]->value.toDouble(), s[0]->value.toDouble(),
                                                    s[1]->value.toDouble()));
        };
    };
    // By the time the summary prints, the sums cover all rows of the table, and the group footer
    // that shows the analysis is still to come.
    subMorto.subReport().summary.beforePrint = analise(somasMorto);
    subVivo.subReport().summary.beforePrint = analise(somasVivo);

    // Group footer: settlement summary, due dates, analysis, bank accounts.
    Band& gf = g.footer;
    gf.height = 46;
    Element& subOcorr = gf.addSubReport("ppSubReportOcorrencia", {0, 3, 200, kLinha});
    pipeOcorrencia_ = std::make_unique<report::DataSetPipeline>(*Q_Ocorrencia);
    Section& so = subOcorr.subReport();
    so.pipeline = pipeOcorrencia_.get();
    so.beforeOpen = [this] { reabre(Q_Ocorrencia, "ID_ORDEM_COMPRA_GADO", valorRelatorio("ID_ORDEM_COMPRA_GADO")); };
    so.title.height = 6;
    rotulo(so.title, "ppLabelResumoAcerto", {0, 1, 80, kLinha + 0.5},
           {"Resumo do Acerto", "Resumen de la Liquidación", "Settlement Summary"})
        .font = fonte(8.5, true);
    // VALOR is deliberately not summed, so no total is generated; it is added below at 172 mm, the
    // left edge of that column (22 + 70 + 80).
    montaTabela(so, "OC_",
                {{{"Data", "Fecha", "Date"}, "DATA", 22, {}},
                 {{"Ocorrência", "Ocurrencia", "Occurrence"}, "DESCRICAO", 70, {}},
                 {{"Observação", "Observación", "Remarks"}, "OBSERVACAO", 80, {}},
                 {{"Valor", "Valor", "Amount"}, "VALOR", 28, kDinheiro}},
                7, false, rotulo);
    // The name is put together by montaTabela from "ppDBText", the prefix and the field. The
    // result is used without a check, so renaming either part means changing it here too.
    so.detail.find("ppDBTextOC_DATA")->displayFormat = QStringLiteral("dd/mm/yyyy");
    so.detail.find("ppDBTextOC_DATA")->alignment = Qt::AlignLeft | Qt::AlignVCenter;
    so.summary.height = kLinha + 1.2;
    so.summary.addLine("ppLineOC_Total", {172, 0.4, 28, 0.1});
    rotulo(so.summary, "ppLabelOC_Total", {122, 0.8, 50, kLinha}, {"Total:", "Total:", "Total:"}).alignment =
        Qt::AlignRight | Qt::AlignVCenter;
    // The total every row carries, kept from the rows as they print.
    report::Variable& valorTotal = so.addVariable("ppVariableOC_VALOR_TOTAL", report::Variable::Kind::Calc);
    // Assigns instead of adding: with rows of 100 and -30 that each carry a VALOR_TOTAL of 70, the
    // variable ends at 70, not 140.
    valorTotal.onCalc = [this](report::Variable& v) { v.value = Q_Ocorrencia->FieldByName("VALOR_TOTAL")->Value(); };
    Element& total = so.summary.addVariable("ppDBTextOC_VALOR_TOTAL", {172, 0.8, 27, kLinha}, valorTotal, kDinheiro);
    total.font.setBold(true);
    total.alignment = Qt::AlignRight | Qt::AlignVCenter;

    Element& subTit = gf.addSubReport("ppSubReportTitulos", {0, 9, 80, kLinha});
    pipeTitulos_ = std::make_unique<report::DataSetPipeline>(*Q_Titulos);
    Section& sv = subTit.subReport();
    sv.pipeline = pipeTitulos_.get();
    // Limits the titles to the current order, in the same way as the settlement summary.
    sv.beforeOpen = [this] { reabre(Q_Titulos, "ID_ORDEM_COMPRA_GADO", valorRelatorio("ID_ORDEM_COMPRA_GADO")); };
    sv.title.height = 7;
    rotulo(sv.title, "ppLabelVencimentos", {0, 2, 80, kLinha + 0.5}, {"Vencimentos", "Vencimientos", "Due Dates"}).font =
        fonte(8.5, true);
    // VALOR is summed here, so montaTabela supplies both the total and its rule; the returned
    // variables are not needed.
    montaTabela(sv, "TI_",
                {{{"Número Título", "Número Título", "Title Number"}, "NUMERO_TITULO", 30, {}},
                 {{"Vencimento", "Vencimiento", "Due Date"}, "DATA_VENCIMENTO", 22, {}},
                 {{"Valor", "Valor", "Amount"}, "VALOR", 28, kDinheiro, true}},
                7, false, rotulo);
    sv.detail.find("ppDBTextTI_DATA_VENCIMENTO")->displayFormat = QStringLiteral("dd/mm/yyyy");
    sv.detail.find("ppDBTextTI_DATA_VENCIMENTO")->alignment = Qt::AlignLeft | Qt::AlignVCenter;

    // "Análise da Compra": rows per head, per arroba and per kilogram.
    const double a0 = 15;
    rotulo(gf, "ppLabelAnalise", {0, a0, 120, kLinha + 0.5},
           {"Análise da Compra", "Análisis de la Compra", "Purchase Analysis"})
        .font = fonte(8.5, true);
    const Texto3 colunas[] = {{"Compra", "Compra", "Purchase"},
                              {"Frete", "Flete", "Freight"},
                              {"Comissão", "Comisión", "Commission"},
                              {"Total", "Total", "Total"}};
    const char* nomesColunas[] = {"Compra", "Frete", "Comissao", "Total"};
    for (int c = 0; c < 4; ++c) {
        // The four columns start at 24, 50, 76 and 102 mm; the last ends at 127, just inside the
        // 128 mm rule.
        Element& e = rotulo(gf, QStringLiteral("ppLabelAnalise%1").arg(QLatin1String(nomesColunas[c])),
                            {24.0 + c * 26, a0 + 6, 25, kLinha}, colunas[c]);
        e.font.setBold(true);
        e.alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    gf.addLine("ppLineAnalise", {0, a0 + 6, 128, kLinha + 0.5}, report::LineKind::Bottom);
    const Texto3 linhas[] = {{"/ Cabeça", "/ Cabeza", "/ Head"}, {"/ @", "/ @", "/ @"}, {"/ KG", "/ KG", "/ KG"}};
    const char* nomesLinhas[] = {"Cabeca", "Arroba", "Kilo"};
    // Indexed by column first and then by row, the reverse of how the table reads on paper. The
    // names must match those in registraAnalise letter for letter, including the small k of
    // "Fretekilo".
    const char* nomesVariaveis[4][3] = {{"CompraCabeca", "CompraArroba", "CompraKilo"},
                                        {"FreteCabeca", "FreteArroba", "Fretekilo"},
                                        {"ComissaoCabeca", "ComissaoArroba", "ComissaoKilo"},
                                        {"TotalCabeca", "TotalArroba", "TotalKilo"}};
    for (int l = 0; l < 3; ++l) {
        // The rows start at 26, 30.2 and 34.4 mm; the last ends at 38.6, above the bank accounts
        // at 41.
        const double y = a0 + 11 + l * kLinha;
        rotulo(gf, QStringLiteral("ppLabelAnalise%1").arg(QLatin1String(nomesLinhas[l])), {0, y, 24, kLinha}, linhas[l])
            .font.setBold(true);
        for (int c = 0; c < 4; ++c) {
            const QString nome = QStringLiteral("ppVariable") + QLatin1String(nomesVariaveis[c][l]);
            // Added to the body, not to the footer band, and given no onCalc: the value shown is
            // whatever registraAnalise last stored by name.
            report::Variable& v = r.body().addVariable(nome, report::Variable::Kind::Calc);
            Element& e = gf.addVariable(nome, {24.0 + c * 26, y, 25, kLinha}, v, kDinheiro);
            e.alignment = Qt::AlignRight | Qt::AlignVCenter;
            if (c == 3) e.font.setBold(true);
        }
    }

    Element& subContas = gf.addSubReport("ppSubReportContasBancarias", {0, 41, largura, kLinha});
    pipeContas_ = std::make_unique<report::DataSetPipeline>(*qryContasBancarias);
    Section& sc = subContas.subReport();
    sc.pipeline = pipeContas_.get();
    // Keyed by the rancher, not by the order, so two orders of the same rancher list the same
    // accounts.
    sc.beforeOpen = [this] { reabre(qryContasBancarias, "p_id_entidade", valorRelatorio("ID_ENTIDADE_PECUARISTA")); };
    sc.title.height = 7;
    rotulo(sc.title, "ppLabelContasBancarias", {0, 2, 80, kLinha + 0.5},
           {"Contas Bancárias", "Cuentas Bancarias", "Bank Accounts"})
        .font = fonte(8.5, true);
    // The bank name has an empty caption, so "Banco" heads both code and name. The "0" format
    // shows the code as a whole number and sets it to the right, next to the name.
    montaTabela(sc, "CB_",
                {{{"Banco", "Banco", "Bank"}, "CODIGO_BANCO", 10, QStringLiteral("0")},
                 {{"", "", ""}, "NOME_BANCO", 60, {}},
                 {{"Agência", "Agencia", "Branch"}, "AGENCIA", 25, {}},
                 {{"Conta", "Cuenta", "Account"}, "CONTA_CORRENTE", 35, {}},
                 {{"Tipo", "Tipo", "Type"}, "TIPO_CONTA", 25, {}},
                 {{"Favorecido", "Beneficiario", "Payee"}, "FAVORECIDO", 90, {}}},
                7, false, rotulo);
    // Has to follow montaTabela, which gives every summary a height; with nothing to total, this
    // table would otherwise end in a blank strip.
    sc.summary.height = 0;
}

// Depends on the cursor of Q_Relatorio standing on the order being printed, so nothing may move it
// while the report runs.
QVariant TF_Romaneio_Compra_Gado::valorRelatorio(const char* campo) const {
    return Q_Relatorio->FieldByName(QString::fromLatin1(campo))->Value();
}

// Carries the figures from the animal sub-report, or the zeros of cabecalhoGrupo, to the group
// footer.
void TF_Romaneio_Compra_Gado::registraAnalise(const waybill::AnaliseCompra& a) {
    const std::pair<const char*, double> valores[] = {
        {"ppVariableCompraCabeca", a.compraCabeca},     {"ppVariableCompraArroba", a.compraArroba},
        {"ppVariableCompraKilo", a.compraKilo},         {"ppVariableFreteCabeca", a.freteCabeca},
        {"ppVariableFreteArroba", a.freteArroba},       {"ppVariableFretekilo", a.freteKilo},
        {"ppVariableComissaoCabeca", a.comissaoCabeca}, {"ppVariableComissaoArroba", a.comissaoArroba},
        {"ppVariableComissaoKilo", a.comissaoKilo},     {"ppVariableTotalCabeca", a.totalCabeca},
        {"ppVariableTotalArroba", a.totalArroba},       {"ppVariableTotalKilo", a.totalKilo},
    };
    // The looked-up variable is used without a check, so montaRelatorio must have created all of
    // these names beforehand.
    for (const auto& [nome, valor] : valores) Relatorio.findVariable(QString::fromLatin1(nome))->value = valor;
}

void TF_Romaneio_Compra_Gado::cabecalhoGrupo() {
    // Sets all twelve figures to 0, so an order whose animal summary never prints does not show
    // the analysis of the order before it.
    registraAnalise({});
    const QVariant ordem = valorRelatorio("ID_ORDEM_COMPRA_GADO");
    // In this query PESO_MORTO is a flag, not a weight: 1 means bought by dead weight. Any other
    // value, and null as well since it converts to 0, counts as live weight.
    const bool vivo = valorRelatorio("PESO_MORTO").toInt() != 1;
    TQuery* abre = vivo ? Q_PesoVivo : Q_PesoMorto;
    TQuery* fecha = vivo ? Q_PesoMorto : Q_PesoVivo;
    // Closed first so that the new parameters take effect on Open and the rows of the previous
    // order are dropped.
    abre->Close();
    abre->ParamByName("id_ordem_compra_gado")->setValue(ordem);
    abre->ParamByName("empresa")->setValue(empresa_);
    abre->Open();
    Relatorio.element("ppSubReportPesoVivo").visible = vivo;
    Relatorio.element("ppSubReportPesoMorto").visible = !vivo;
    // The query of the hidden sub-report may still hold rows of an earlier order bought the other
    // way.
    fecha->Close();

    // One lookup per printed order, by the rancher's code.
    const QVariant tipo = BuscaCampo("KARVO_VEN.ENTIDADE", "tipo_Entidade", "codigo_entidade", QString(),
                                     valorRelatorio("CODIGO_PECUARISTA"));
    // Replaces the general "CPF ou CNPJ:" caption for this order. "F" selects CPF, the number of
    // an individual; anything else, an empty result included, gives CNPJ, the number of a company.
    // The abbreviations are the same in the three languages, so no translation is needed.
    Relatorio.element("ppLabelCPF").text = tipo.toString() == QLatin1String("F") ? "CPF:" : "CNPJ:";
}
