/*
 * Builds three printed layouts of the slaughter waybill and loads them for a lot. Constructors
 * create the queries and then call monta, which lays out bands, columns and sub-reports once;
 * opening a lot later refills the same queries, and the finished layout reads them through
 * pipelines owned by pipes_. Values that depend on the data, such as averages, closing texts and
 * hidden blocks, are worked out in beforePrint hooks while the report prints. Because those hooks
 * read the current row of live queries, the queries must be open before printing, and some hooks
 * first move back to the first row.
 */
#include "purchase/orders/waybills/print/relatorios_romaneio.h"

#include "purchase/orders/waybills/dados_romaneio.h"
#include "purchase/orders/waybills/print/relatorios_romaneio_sql.h"

#include "framework/reports/bandas.h"
#include "framework/reports/preview.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <data/format.h>
#include <hostdb/hostdb.h>

namespace purchase {

namespace {

using report::Band;
using report::Element;
using report::Section;

// Height of one text row in millimetres, the unit of the page sizes below. It is also the step
// between header rows, so changing it moves the rows but not the band heights written as plain
// numbers.
constexpr double kLinha = 4.2;
const QString kPeso = QStringLiteral("##,###,##0.00");
const QString kSistema = QStringLiteral("Karvo - Sistemas Corporativos");

using waybills::reabre;

TQuery* consulta(QObject* dono, const char* nome, const QString& sql) {
    return waybills::novaConsulta(dono, nome, sql);
}

using fw::fonte;
using fw::rotulo;

// A caption followed by its field.
void par(Band& b, const QString& nome, double x, double y, double wr, double wc, const QString& texto,
         const QString& campo, report::DataPipeline* pipe = nullptr, const QString& formato = {}) {
    // The field starts exactly where the caption ends, at x + wr, so wr sets both the caption's
    // room and the field's position. With a null pipe the field gets no source of its own and
    // depends on the one of the report or section it sits in.
    rotulo(b, "ppLabel" + nome, {x, y, wr, kLinha}, texto, true);
    Element& f = b.addField("ppDBText" + nome, {x + wr, y, wc, kLinha}, campo, formato);
    f.pipeline = pipe;
}

// One column of a table. The format also decides the alignment: a column with a format is taken as
// a number and set to the right, one without as text and set to the left, unless centro asks for
// the middle.
struct Coluna {
    const char* titulo;
    const char* campo;
    double largura;
    QString formato;
    bool centro = false;
};

// Titles in the band `titulos`, fields in `linha`, left to right from x.
double colunas(Band& titulos, Band& linha, const QString& prefixo, const std::vector<Coluna>& cs, double x = 0) {
    // Titles and fields get the same box, one millimetre narrower than the column, which leaves a
    // gap to the next one. With widths 40, 12 and 20 from x = 0, the columns start at 0, 40 and
    // 52, and the value returned is 72, the right edge of the last.
    for (const Coluna& c : cs) {
        const bool direita = !c.formato.isEmpty() && !c.centro;
        const int al = (c.centro ? Qt::AlignHCenter : direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // The element name is built from prefix and field, not from the title, so two columns may
        // share a title such as Kilos. Code further down finds elements by these names, so
        // renaming a field or prefix has to be followed there.
        Element& t = rotulo(titulos, "ppLabel" + prefixo + c.campo, {x, 0, c.largura - 1, kLinha},
                            QString::fromUtf8(c.titulo), true);
        t.alignment = al;
        // The field name goes through UTF-8 as well as the title, because layout H has a column
        // whose field name carries an accent.
        Element& f = linha.addField("ppDBText" + prefixo + c.campo, {x, 0, c.largura - 1, kLinha},
                                    QString::fromUtf8(c.campo), c.formato);
        f.alignment = al;
        x += c.largura;
    }
    // The title band may already be taller for other content, so it is only raised to the minimum
    // of 4.8 and not lowered. The row band is simply set to one row.
    titulos.height = std::max(titulos.height, kLinha + 0.6);
    linha.height = kLinha;
    return x;
}

// A sum shown at x in a band.
report::Variable& soma(Section& s, Band& b, const QString& nome, const char* campo, double x, double w,
                       report::Group* reinicia = nullptr, const QString& formato = kPeso) {
    // With a group in reinicia the sum starts again for that group; with null it runs on over the
    // whole section. The variable and the element showing it share one name, which is how
    // findVariable gets the sum back later.
    report::Variable& v = s.addVariable(nome, report::Variable::Kind::Sum, QString::fromUtf8(campo), reinicia);
    // Callers pass the x and width of the column being summed. The element takes off the same
    // millimetre as colunas does, so the total ends flush with the figures above it.
    Element& e = b.addVariable(nome, {x, 0.5, w - 1, kLinha}, v, formato);
    e.alignment = Qt::AlignRight | Qt::AlignVCenter;
    e.font.setBold(true);
    return v;
}

// Positions on the right are counted back from the printable width, so the footer fits different
// paper sizes. The print time ends at largura - 29 and the page number starts at largura - 26, so
// leaving the number out leaves a blank corner and moves nothing.
void rodape(report::Document& r, bool pagina) {
    Band& pf = r.pageFooter();
    const double largura = r.page.printableWidth();
    pf.height = 6;
    pf.addLine("ppLineRodape", {0, 0.5, largura, 0.1});
    rotulo(pf, "ppLabelSistema", {0, 1.5, 70, kLinha}, kSistema);
    Element& u = rotulo(pf, "ppLabelUsuario", {72, 1.5, 60, kLinha}, QString::fromUtf8("Usuário: "));
    // The user is asked for when the footer prints, not when the layout is built, so a report kept
    // open shows the user current at printing.
    u.beforePrint = [](Element& e) { e.text = QString::fromUtf8("Usuário: ") + UsuarioAtual(); };
    rotulo(pf, "ppLabelEmissao", {largura - 75, 1.5, 16, kLinha}, QString::fromUtf8("Emissão:"));
    pf.addSystemField("ppSystemVariableEmissao", {largura - 59, 1.5, 30, kLinha}, report::SystemKind::PrintDateTime,
                      QStringLiteral("dd/mm/yyyy hh:nn"));
    if (pagina) {
        rotulo(pf, "ppLabelPagina", {largura - 26, 1.5, 10, kLinha}, QStringLiteral("Pag.:"));
        pf.addSystemField("ppSystemVariablePagina", {largura - 16, 1.5, 16, kLinha}, report::SystemKind::PageNumber);
    }
}

void logo(Band& b, const QRectF& r) {
    Element& img = b.addImage("ppImageLogo", r);
    img.imageMode = report::ImageMode::KeepAspect;
    // The image is fetched again whenever the band prints, so a changed company logo shows without
    // rebuilding the layout.
    img.beforePrint = [](Element& e) { e.image = LogotipoEmpresa(); };
}

}  // namespace

// ---------------------------------------------------------------- layout H

RelatorioRomaneioH::RelatorioRomaneioH(QObject* owner) : QObject(owner) {
    namespace s = sql::relatorios;
    Q_RomaneioAbate = consulta(this, "Q_RomaneioAbate", QString::fromUtf8(s::kRomaneioAbate));
    Q_ResumoRomaneioAbate = consulta(this, "Q_ResumoRomaneioAbate", QString::fromUtf8(s::kResumoRomaneioAbate));
    Q_ResumoRomaneioAbate2 = consulta(this, "Q_ResumoRomaneioAbate2", QString::fromUtf8(s::kResumoRomaneioAbate2));
    // Has to come last: monta dereferences the queries to make pipelines from them.
    monta();
}

RelatorioRomaneioH::~RelatorioRomaneioH() = default;

// The follow-up is called by hand here, so opening Q_RomaneioAbate in some other way leaves the
// two summaries on the previous lot unless Q_RomaneioAbateAfterOpen is called too.
void RelatorioRomaneioH::abre(const QVariant& idLote) {
    reabre(Q_RomaneioAbate, {{"ID_LOTE_ABATE", idLote}});
    Q_RomaneioAbateAfterOpen();
}

void RelatorioRomaneioH::Q_RomaneioAbateAfterOpen() {
    // The lot is read back from the parameter of the query just opened, so the summaries cannot be
    // opened for a different lot than the main rows.
    const QVariant lote = Q_RomaneioAbate->Params().FindParam("ID_LOTE_ABATE")->Value();
    // MAX reduces several matching parameter rows to one value, and NVL turns the null of no match
    // into 0, so the query gives back a number in either case. The result goes to the first
    // summary as BANDA; the second does not depend on it.
    const QVariant banda = Q_RomaneioAbate->session().scalar(
        "SELECT NVL(MAX(P.UTILIZA_DESCLASSIFICACAO_BANDA), 0) FROM KARVO_PEC.PARAMETROS P, KARVO_PEC.LOTE_ABATE L, "
        "KARVO_PEC.ORDEM_COMPRA_GADO O WHERE L.ID_LOTE_ABATE = :L AND O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
        "AND P.CODIGO_EMPRESA = O.CODIGO_EMPRESA",
        {{"L", lote}});
    reabre(Q_ResumoRomaneioAbate, {{"ID_LOTE_ABATE", lote}, {"BANDA", banda}});
    reabre(Q_ResumoRomaneioAbate2, {{"ID_LOTE_ABATE", lote}});
}

void RelatorioRomaneioH::monta() {
    report::Document& r = rbRelatorioRomaneioAbate;
    r.title = QStringLiteral("Romaneio de Abate");
    r.defaultFont = fonte(7.5);
    const double largura = r.page.printableWidth();
    // pipes_ owns the pipelines while the document and its sections keep plain pointers. Growing
    // the vector moves the owners, not the pipelines, so pointers handed out earlier stay valid.
    // This one has to be pushed first, because the lot totals further down reach it through
    // pipes_.front().
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*Q_RomaneioAbate));
    r.setPipeline(pipes_.back().get());

    Band& ph = r.pageHeader();
    ph.height = 44;
    logo(ph, {0, 0, 30, 14});
    Element& t = rotulo(ph, "ppLabelTitulo", {35, 2, largura - 70, 7}, "Romaneio de Abate", true);
    t.font = fonte(13, true);
    // The 35 mm margins on both sides of the title keep it centred on the page and clear of the 30
    // mm logo.
    t.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    double y = 16;
    par(ph, "Pecuarista", 0, y, 26, 100, "Pecuarista:", "PECUARISTA");
    par(ph, "Lote", 130, y, 28, 30, "Lote:", "NUMERO_LOTE");
    y += kLinha;
    par(ph, "Propriedade", 0, y, 26, 100, "Propriedade:", "PROPRIEDADE");
    par(ph, "OC", 130, y, 28, 30, "OC:", "ID_ORDEM_COMPRA_GADO");
    y += kLinha;
    par(ph, "Endereco", 0, y, 26, 100, QString::fromUtf8("Endereço:"), "ENDERECO");
    par(ph, "Moeda", 130, y, 28, 30, "Moeda:", "MOEDA");
    y += kLinha;
    par(ph, "Cidade", 0, y, 26, 100, "Cidade:", "CIDADE");
    par(ph, "Quantidade", 130, y, 28, 30, "Quantidade:", "QUANTIDADE_CABECA");
    y += kLinha;
    par(ph, "DataAbate", 0, y, 26, 40, "Data de Abate:", "DATA_ABATE", nullptr, QStringLiteral("dd/mm/yyyy"));
    par(ph, "Curral", 70, y, 12, 50, "Curral:", "CURRAL");
    par(ph, "Estabelecimento", 130, y, 28, 30, "Estabelecimento:", "ESTABELECIMENTO");

    // Column titles repeated on every page, the rows in the detail band.
    std::vector<Coluna> cs = {{"Categoria", "ESPÉCIE", 40, {}}, {"CG", "SIGLA", 12, {}},
                              {"Banda Um", "SEQBANDA1", 20, {}, true}, {"Kilos", "PESO", 20, kPeso},
                              {"Banda Dois", "SEQBANDA2", 20, {}, true}, {"Kilos", "PESO2", 20, kPeso},
                              {"Total", "TOTAL", 22, kPeso}, {"Desde", "PESO_INICIAL", 18, QStringLiteral("#0.00")},
                              {"Até", "PESO_FINAL", 18, QStringLiteral("#0.00")}};
    // The widths add up to 190, so a wider column has to take its room from another one.
    colunas(r.columnHeader(), r.detail(), "", cs);
    // The line is the bottom edge of a box 4.6 high, just inside the title band, which colunas has
    // raised to 4.8. It is added after colunas for that reason.
    r.columnHeader().addLine("ppLineTitulos", {0, 0, largura, kLinha + 0.4}, report::LineKind::Bottom);
    if (Element* ate = r.detail().find("ppDBTextPESO_FINAL"))
        ate->beforePrint = [this](Element& e) {
            // An upper weight of 0 prints as a dash, for instance 250.00 under the lower limit and
            // - under the upper one. The format is set on both outcomes, since the element is
            // reused and a dash would otherwise stay on the following rows.
            const double v = data::variantToFloat(Q_RomaneioAbate->FieldByName("PESO_FINAL")->Value());
            e.displayFormat = v == 0 ? QStringLiteral("'-'") : QStringLiteral("#0.00");
        };

    // Summary: the sums, then the two summaries of the lot.
    Band& su = r.summary();
    su.height = 7;
    su.addLine("ppLineTotal", {0, 0.3, largura, 0.1});
    rotulo(su, "ppLabelTotal", {0, 1, 40, kLinha}, "TOTAL", true);
    for (auto [nome, campo, x] : {std::tuple{"ppDBTextPesoTotal1", "PESO_TOTAL1", 70.0},
                                  std::tuple{"ppDBTextPesoTotal2", "PESO_TOTAL2", 108.0},
                                  std::tuple{"ppDBTextTotalGeral", "TOTAL_GERAL", 128.0}}) {
        // These totals come ready from the main query and are not summed here, so they are read
        // from its current row. The first one, at 70 with width 21, ends at 91, like the first
        // Kilos column, which starts at 72 and is 19 wide.
        Element& e = su.addField(nome, {x, 1, 21, kLinha}, campo, kPeso);
        e.alignment = Qt::AlignRight | Qt::AlignVCenter;
        e.font.setBold(true);
    }
    Element& sub1 = su.addSubReport("ppSubReport1", {0, 7, largura, 0});
    Section& s1 = sub1.subReport();
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*Q_ResumoRomaneioAbate));
    s1.pipeline = pipes_.back().get();
    s1.title.height = 7;
    rotulo(s1.title, "ppLabelResumo1", {0, 2, 80, kLinha}, "Total Geral", true);
    colunas(s1.columnHeader, s1.detail, "R1",
            {{"Espécie", "ESPECIE", 40, {}}, {"Classificação Kg", "CLASSIFICACAO", 40, {}}, {"CG", "SIGLA", 14, {}},
             {"Quantidade", "QUANTIDADE", 24, QStringLiteral("#,##0.0")}, {"Peso", "PESO", 28, kPeso},
             {"Média", "MEDIA", 24, kPeso}});
    // The species break relies on the rows of one species arriving together; a species that came
    // back later would get a second footer.
    report::Group& g = s1.addGroup("ppGroupEspecie", "ESPECIE");
    g.footer.height = kLinha + 1.5;
    // Its 94 is the sum of the widths 40, 40 and 14 to the left of the quantity column. The weight
    // then starts at 94 + 24 = 118 and the average at 118 + 28 = 146, so a change to those widths
    // has to be carried into the three footer positions.
    soma(s1, g.footer, "ppDBCalcQtdEspecie", "QUANTIDADE", 94, 24, &g, QStringLiteral("#,##0.0"));
    report::Variable& pe = soma(s1, g.footer, "ppDBCalcPesoEspecie", "PESO", 118, 28, &g);
    // The result is dereferenced without a test, so the name must match the one given to soma
    // above.
    report::Variable& qe = *s1.findVariable("ppDBCalcQtdEspecie");
    Element& me = g.footer.addLabel("ppLabelMediaEspecie", {146, 0.5, 23, kLinha}, QString());
    me.alignment = Qt::AlignRight | Qt::AlignVCenter;
    me.font.setBold(true);
    // The hook outlives monta, yet capturing by reference is right here: pe and qe refer to the
    // variables kept by the section, not to locals. They must stay in place as long as the report
    // can print.
    me.beforePrint = [&pe, &qe](Element& e) {
        const double q = data::variantToFloat(qe.value);
        // The species average is weight over quantity, not the mean of the averages in the rows.
        // With 10 head weighing 2500 and 2 weighing 400 it is 2900 / 12 = 241.67, where the mean
        // of 250 and 200 would give 225. A quantity of 0 prints 0.00.
        e.text = FormatFloat(kPeso, q == 0 ? 0.0 : data::variantToFloat(pe.value) / q);
    };
    // Three rows at 1, 5.2 and 9.4 end at 13.6, within the height of 15.6.
    s1.summary.height = 3 * kLinha + 3;
    rotulo(s1.summary, "ppLabelResumo", {0, 1, 30, kLinha}, "Resumo", true);
    rotulo(s1.summary, "ppLabelQtdAnimais", {0, 1 + kLinha, 40, kLinha}, "Quantidade de Animais");
    rotulo(s1.summary, "ppLabelTotalKg", {60, 1 + kLinha, 40, kLinha}, "Total");
    rotulo(s1.summary, "ppLabelMediaKg", {120, 1 + kLinha, 40, kLinha}, QString::fromUtf8("Média"));
    for (auto [nome, campo, x, f] : {std::tuple{"ppDBTextQtdTotal", "QUANTIDADE_CABECA", 0.0, QStringLiteral("#,##0")},
                                     std::tuple{"ppDBTextPesoTotal", "TOTAL_GERAL", 60.0, kPeso}}) {
        Element& e = s1.summary.addField(nome, {x, 1 + 2 * kLinha, 40, kLinha}, campo, f);
        // The sub-report reads the first summary query, but these two fields belong to the lot, so
        // they are tied to the main pipeline explicitly.
        e.pipeline = pipes_.front().get();
    }
    Element& media = s1.summary.addLabel("ppLabelMediaTotal", {120, 1 + 2 * kLinha, 40, kLinha}, QString());
    // Both figures are read straight from the main query, outside the pipelines, so the average
    // matches the quantity and total printed beside it: 5000 over 20 head gives 250.00 Kg. A lot
    // with no head prints 0.00 Kg instead of dividing by zero.
    media.beforePrint = [this](Element& e) {
        const double q = data::variantToFloat(Q_RomaneioAbate->FieldByName("QUANTIDADE_CABECA")->Value());
        const double p = data::variantToFloat(Q_RomaneioAbate->FieldByName("TOTAL_GERAL")->Value());
        e.text = FormatFloat(kPeso, q == 0 ? 0 : p / q) + " Kg";
    };
    Element& sub2 = su.addSubReport("ppSubReport2", {0, 8, largura, 0});
    Section& s2 = sub2.subReport();
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*Q_ResumoRomaneioAbate2));
    s2.pipeline = pipes_.back().get();
    colunas(s2.columnHeader, s2.detail, "R2",
            {{"Espécie", "ESPECIE", 60, {}}, {"Quantidade de Animais", "QUANTIDADE", 40, QStringLiteral("#,##0")},
             {"Total", "PESO", 40, kPeso}, {"Média", "MEDIA", 30, kPeso}});
    // This layout goes without page numbers.
    rodape(r, false);
}

// ---------------------------------------------------------------- layout M

RelatorioLayoutM::RelatorioLayoutM(QObject* owner) : QObject(owner) {
    namespace s = sql::relatorios;
    Q_LayoutM = consulta(this, "Q_LayoutM", QString::fromUtf8(s::kLayoutM));
    Q_TotalGeral_Classi = consulta(this, "Q_TotalGeral_Classi", QString::fromUtf8(s::kTotalGeralClassi));
    Q_Animais_Detalhe = consulta(this, "Q_Animais_Detalhe", QString::fromUtf8(s::kAnimaisDetalhe));
    Q_Condenados = consulta(this, "Q_Condenados", QString::fromUtf8(s::kCondenados));
    Q_TotalGeral = consulta(this, "Q_TotalGeral", QString::fromUtf8(s::kTotalGeral));
    Q_Classificacao = consulta(this, "Q_Classificacao", QString::fromUtf8(s::kClassificacaoM));
    const QString metade = QString::fromUtf8(s::kMetadesM);
    // One text serves two queries: it is filled with a column, its _B counterpart and the lookup
    // table with its key, once for typification and once for quality. A change to the text
    // therefore reaches both tables.
    Q_Tipificacao = consulta(this, "Q_Tipificacao",
                             metade.arg("ID_TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO_B", "ID_TIPIFICACAO_GADO",
                                        "KARVO_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO"));
    Q_Qualidade = consulta(this, "Q_Qualidade",
                           metade.arg("ID_QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA_B", "ID_QUALIDADE_CARCACA",
                                      "KARVO_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA"));
    monta();
}

RelatorioLayoutM::~RelatorioLayoutM() = default;

void RelatorioLayoutM::abre(const QVariant& idLote) {
    reabre(Q_LayoutM, {{"ID_LOTE_ABATE", idLote}});
    Q_LayoutMAfterOpen();
}

// Opens just the queries that depend on the lot alone. Q_TotalGeral also needs the weighing range
// and is left to abreTotalGeral, while classification, typification and quality wait for a species
// and are opened during printing.
void RelatorioLayoutM::Q_LayoutMAfterOpen() {
    const QVariant lote = Q_LayoutM->Params().FindParam("ID_LOTE_ABATE")->Value();
    for (TQuery* q : {Q_TotalGeral_Classi, Q_Animais_Detalhe, Q_Condenados}) reabre(q, {{"ID_LOTE_ABATE", lote}});
}

// Has to run after abre, because the lot and the range are taken from the first row of Q_LayoutM.
// The species blocks of the summary walk Q_TotalGeral, so it must be open before the report
// prints.
void RelatorioLayoutM::abreTotalGeral() {
    Q_LayoutM->First();
    // The lot parameter is called LOTE_ABATE in this query and ID_LOTE_ABATE in the others. With
    // the wrong name reabre would skip it and the query would open without the new lot.
    reabre(Q_TotalGeral, {{"LOTE_ABATE", Q_LayoutM->FieldByName("ID_LOTE_ABATE")->Value()},
                          {"PRIMEIRA_CABECA", Q_LayoutM->FieldByName("PRIMEIRA_CABECA")->Value()},
                          {"ULTIMA_CABECA", Q_LayoutM->FieldByName("ULTIMA_CABECA")->Value()}});
}

// Called once for each species row of the summary. It moves the cursor of the dataset that the
// detail band walks, so it belongs in the summary, after those rows have been printed.
void RelatorioLayoutM::abreEspecie(const QVariant& especie) {
    Q_LayoutM->First();
    const QVariant lote = Q_LayoutM->FieldByName("ID_LOTE_ABATE")->Value();
    const QVariant primeira = Q_LayoutM->FieldByName("PRIMEIRA_CABECA")->Value();
    const QVariant ultima = Q_LayoutM->FieldByName("ULTIMA_CABECA")->Value();
    // The classification is opened by lot and species; only the other two tables are narrowed to
    // the weighing range.
    reabre(Q_Classificacao, {{"ID_LOTE_ABATE", lote}, {"ID_ESPECIE_GADO", especie}});
    for (TQuery* q : {Q_Tipificacao, Q_Qualidade})
        reabre(q, {{"ID_LOTE_ABATE", lote}, {"ID_ESPECIE_GADO", especie}, {"PRIMEIRA_CABECA", primeira},
                   {"ULTIMA_CABECA", ultima}});
}

void RelatorioLayoutM::monta() {
    report::Document& r = ppLayout_M;
    r.title = QStringLiteral("Romaneio de Abate");
    // The paper size has to be set before largura is taken, since the title, the lines and the
    // sub-reports get their widths from it.
    r.page.width = 215.9;  // "Carta"
    r.page.height = 279.4;
    r.defaultFont = fonte(7.5);
    const double largura = r.page.printableWidth();
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*Q_LayoutM));
    report::DataPipeline* principal = pipes_.back().get();
    r.setPipeline(principal);

    // A title band, unlike the page header of the other two layouts, so the lot data is printed at
    // the start of the report and not repeated on further pages.
    Band& tb = r.titleBand();
    tb.height = 42;
    Element& img = tb.addImage("ppImageLogo", {0, 0, 30, 14});
    img.imageMode = report::ImageMode::KeepAspect;
    Element& t = rotulo(tb, "ppLabelTitulo", {35, 2, largura - 70, 7}, "Romaneio de Abate", true);
    t.font = fonte(13, true);
    t.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    double y = 16;
    par(tb, "Pecuarista", 0, y, 22, 100, "Pecuarista:", "PECUARISTA");
    par(tb, "Lote", 140, y, 12, 40, "Lote:", "NUMERO_LOTE");
    y += kLinha;
    par(tb, "Propriedade", 0, y, 22, 100, "Propriedade:", "PROPRIEDADE");
    par(tb, "OC", 140, y, 12, 40, "OC:", "ID_ORDEM_COMPRA_GADO");
    y += kLinha;
    par(tb, "Cidade", 0, y, 22, 70, "Cidade:", "CIDADE");
    par(tb, "UF", 95, y, 8, 15, "UF:", "UF");
    par(tb, "Data", 140, y, 12, 40, "Data:", "DATA_INICIO");
    y += kLinha;
    // The format pads with zeros and keeps one decimal, so 35 head prints as 0035.0.
    par(tb, "Quantidade", 0, y, 22, 30, "Quantidade:", "QUANTIDADE_CABECA", nullptr, QStringLiteral("0000.0"));
    par(tb, "Hora", 140, y, 12, 40, "Hora:", "HORA_INICIO");
    y += kLinha;
    par(tb, "Especie", 0, y, 22, 150, QString::fromUtf8("Espécie:"), "ESPECIE");
    y += kLinha;
    par(tb, "Destino", 0, y, 22, 150, "Destino:", "DESCRICAO_DESTINO");
    y += kLinha;
    par(tb, "Obs", 0, y, 22, 170, "OBS:", "OBSERVACOES");
    r.beforePrint = [this](report::Document& d) {
        Element& e = d.element("ppImageLogo");
        // The logo is fetched on the first print that shows it and kept for later ones. While the
        // image is hidden nothing is loaded and the flag stays false, so showing it afterwards
        // still works.
        if (e.visible && !logoCarregado) {
            e.image = LogotipoEmpresa();
            logoCarregado = true;
        }
        // The label is looked up when printing starts, because rodape adds it to the footer only
        // at the end of monta.
        if (Element* u = d.find("ppLabelUsuario")) u->text = QString::fromUtf8("Nome Usuário: ") + UsuarioAtual();
    };

    // The column titles sit in the group header, so they come back with every species rather than
    // with every page.
    report::Group& g = r.body().addGroup("ppGroupEspecie", "ID_ESPECIE_GADO");
    g.header.height = kLinha + 1;
    colunas(g.header, r.detail(), "",
            {{"Seq", "NUMERO_CARCACA", 14, QStringLiteral("0")}, {"Produto", "DESCRICAO_ESPECIE", 50, {}},
             {"Peso A", "PESO", 26, kPeso}, {"Peso B", "PESO2", 26, kPeso}, {"Peso Liquído", "TOTAL", 28, kPeso},
             {"Peso @", "TOTAL_ARROBA", 24, QStringLiteral("#,##0.000")}});
    g.footer.height = 2 * kLinha + 2;
    g.footer.addLine("ppLineEspecie", {0, 0.3, largura, 0.1});
    // The species totals and averages are fields of the rows themselves. Nothing is added up here,
    // so they hold only as far as the query repeats them on the rows of the species.
    par(g.footer, "QtdEsp", 0, 1, 26, 20, "Qtd. de Animais:", "QTD_ANIMAL_ESP");
    par(g.footer, "KgEsp", 50, 1, 18, 25, "Total Kg:", "PESO_KG_ESP", nullptr, kPeso);
    par(g.footer, "ArrEsp", 100, 1, 16, 25, "Total @:", "PESO_ARROBA_ESP", nullptr, QStringLiteral("#,##0.000"));
    par(g.footer, "MedArrEsp", 0, 1 + kLinha, 32, 20, QString::fromUtf8("Média por cabeça @:"), "MEDIA_ARROBA_ESP",
        nullptr, QStringLiteral("#,##0.000"));
    par(g.footer, "MedKgEsp", 60, 1 + kLinha, 18, 25, QString::fromUtf8("Média Kg:"), "MEDIA_KG_ESP", nullptr, kPeso);

    // Summary: per species the classification, typification and quality tables.
    Band& su = r.summary();
    su.height = 2;
    // This section is the outer loop of the summary: one pass per row of Q_TotalGeral, with the
    // three tables nested in its detail band.
    Element& tot = su.addSubReport("ppSubReportTotais", {0, 2, largura, 0});
    Section& st = tot.subReport();
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*Q_TotalGeral));
    st.pipeline = pipes_.back().get();
    st.detail.height = kLinha + 2;
    Element& nome = st.detail.addField("ppDBTextEspecieTotal", {0, 1, 80, kLinha}, "ESPECIE");
    nome.font.setBold(true);
    // Reopens the three table queries for the species of the current row before the nested
    // sub-reports run. Their pipelines refer to the same query objects, so they read the new rows
    // without being set up again. Without this step the tables would repeat the same species or
    // stay empty.
    st.detail.beforePrint = [this](Band&) { abreEspecie(Q_TotalGeral->FieldByName("ID_ESPECIE_GADO")->Value()); };
    // Adds one nested table with its own pipeline. The lambda captures the locals of monta by
    // reference, so it may be used only inside monta; nothing that stays in the report keeps it.
    auto tabela = [&](const QString& nomeSub, TQuery* q, const std::vector<Coluna>& cs, bool somaPeso) {
        Element& sub = st.detail.addSubReport(nomeSub, {0, kLinha + 2, largura, 0});
        Section& s = sub.subReport();
        pipes_.push_back(std::make_unique<report::DataSetPipeline>(*q));
        s.pipeline = pipes_.back().get();
        colunas(s.columnHeader, s.detail, nomeSub, cs);
        if (somaPeso) {
            s.summary.height = kLinha + 1;
            rotulo(s.summary, nomeSub + "TotalProduto", {0, 0.5, 40, kLinha}, "Total Produto:", true);
            // The positions 52 and 78 are those of the classification table, whose columns are 40,
            // 12, 26 and 22 wide. In the other two the weight starts at 52 + 16 = 68 and there is
            // no ARROBA column, so they pass false for somaPeso.
            soma(s, s.summary, nomeSub + "SomaPeso", "PESO", 52, 26);
            soma(s, s.summary, nomeSub + "SomaArroba", "ARROBA", 78, 22, nullptr, QStringLiteral("#,##0.000"));
        }
    };
    tabela("ppSubReportClassificacao", Q_Classificacao,
           {{"Classificação", "CLASSIFICACAO", 40, {}}, {"Qtd", "QUANTIDADE", 12, QStringLiteral("#,##0")},
            {"Peso", "PESO", 26, kPeso}, {"Total@", "ARROBA", 22, QStringLiteral("#,##0.000")},
            {"Média", "MEDIA", 22, kPeso}, {"Média@", "MEDIA_ARROBA", 22, QStringLiteral("#,##0.000")},
            {"Valor@", "VALOR", 22, QStringLiteral("#,##0.00")}},
           true);
    tabela("ppSubReportTipificacao", Q_Tipificacao,
           {{"Tipificação", "DESCRICAO", 52, {}}, {"Qtd", "QUANTIDADE", 16, QStringLiteral("#,##0.0")},
            {"Peso", "PESO", 26, kPeso}, {"Média", "MEDIA", 22, kPeso}},
           false);
    tabela("ppSubReportQualidade", Q_Qualidade,
           {{"Qualidade", "DESCRICAO", 52, {}}, {"Qtd", "QUANTIDADE", 16, QStringLiteral("#,##0.0")},
            {"Peso", "PESO", 26, kPeso}, {"Média", "MEDIA", 22, kPeso}},
           false);
    // The grand total closes the outer section, after the last species.
    st.summary.height = kLinha + 2;
    rotulo(st.summary, "ppLabelTotalGeral", {0, 1, 25, kLinha}, "Total Geral:", true);
    for (auto [n, c, x, w, f] :
         {std::tuple{"ppDBTextQtdGeral", "QUANTIDADE_TOTAL", 40.0, 11.0, QStringLiteral("#,##0")},
          std::tuple{"ppDBTextPesoGeral", "TOTAL_GERAL_PESO", 52.0, 25.0, kPeso},
          std::tuple{"ppDBTextArrobaGeral", "TOTAL_GERAL_ARROBA", 78.0, 21.0, QStringLiteral("#,##0.000")}}) {
        pipes_.push_back(std::make_unique<report::DataSetPipeline>(*Q_TotalGeral_Classi));
        Element& e = st.summary.addField(n, {x, 1, w, kLinha}, c, f);
        // The section reads Q_TotalGeral, so these fields need their own source,
        // Q_TotalGeral_Classi. Their places 40, 52 and 78 repeat the columns of the classification
        // table, with the one millimetre gap already taken off the widths.
        e.pipeline = pipes_.back().get();
        e.alignment = Qt::AlignRight | Qt::AlignVCenter;
    }

    // The values per animal, the condemned carcasses and the closing block.
    Element& val = su.addSubReport("ppSubReportValores", {0, 3, largura, 0});
    Section& sv = val.subReport();
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*Q_Animais_Detalhe));
    sv.pipeline = pipes_.back().get();
    colunas(sv.columnHeader, sv.detail, "V",
            {{"Animal", "ANIMAL", 60, {}}, {"Valor T.", "VALOR_TOTAL_ARROBA", 30, QStringLiteral("#,##0.00")}});
    sv.summary.height = kLinha + 1;
    rotulo(sv.summary, "ppLabelTotalRomaneio", {0, 0.5, 40, kLinha}, "Total Romaneio", true);
    // The sum stands at 60, under the value column, which follows the 60 mm of the animal column.
    soma(sv, sv.summary, "ppDBCalcTotalRomaneio", "VALOR_TOTAL_ARROBA", 60, 30, nullptr, QStringLiteral("#,##0.00"));

    Element& con = su.addSubReport("ppSubReportCondenados", {0, 4, largura, 0});
    Section& sc = con.subReport();
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*Q_Condenados));
    sc.pipeline = pipes_.back().get();
    sc.title.height = kLinha + 2;
    rotulo(sc.title, "ppLabelCondenados", {0, 1, 40, kLinha}, "Condenados", true);
    report::Group& gc = sc.addGroup("ppGroupCondenados", "ESPECIE");
    // As in the main table, the titles go into the group header and are repeated for each species
    // of condemned carcasses.
    colunas(gc.header, sc.detail, "C",
            {{"Espécie", "ESPECIE", 40, {}}, {"Classificação", "CLASSIFICACAO", 40, {}},
             {"Tipificação", "TIPIFICACAO", 40, {}}, {"Qtd", "QUANTIDADE", 14, QStringLiteral("#,##0")},
             {"Peso", "PESO", 26, kPeso}, {"Média @", "MEDIA_ARROBA", 22, QStringLiteral("#,##0.000")}});
    gc.footer.height = 1;
    gc.footer.addLine("ppLineSeparaEspecie", {0, 0.3, largura, 0.1});
    // The separating line is dropped when there are no condemned carcasses. The value is assigned
    // both ways, so a later lot that has some gets its line back.
    gc.footer.beforePrint = [this](Band& b) { b.visible = !Q_Condenados->IsEmpty(); };
    // Closing block of the summary (shown also without condemned carcasses).
    Element& blocoCond = su.addLabel("ppLabelTotalCondenados", {0, 5, largura, kLinha}, QString());
    blocoCond.font.setBold(true);
    blocoCond.beforePrint = [this](Element& e) {
        // With no rows there is no current record to read, so fixed zeros replace the fields: the
        // text then reads Total Condenados: 0 and Peso: 0,0.
        const bool tem = !Q_Condenados->IsEmpty();
        const QString qtd = tem ? Q_Condenados->FieldByName("QUANTIDADE_ESPECIE")->AsString() : QStringLiteral("0");
        const QString peso = tem ? FormatFloat(kPeso, data::variantToFloat(Q_Condenados->FieldByName("TOTAL_PESO")->Value()))
                                 : QStringLiteral("0,0");
        e.text = QStringLiteral("Total Condenados: %1   Peso: %2").arg(qtd, peso);
    };
    Element& bloco = su.addLabel("ppLabelBlocoFinal", {0, 6 + kLinha, largura, kLinha}, QString());
    bloco.font.setBold(true);
    bloco.beforePrint = [this](Element& e) {
        // After the detail rows and the species tables the cursor may be anywhere, so the lot
        // totals are read from the first row.
        Q_LayoutM->First();
        auto v = [this](const char* c, const QString& f) {
            return FormatFloat(f, data::variantToFloat(Q_LayoutM->FieldByName(QString::fromLatin1(c))->Value()));
        };
        // The five values go in with one arg call, which replaces the markers in a single pass and
        // leaves the inserted texts unscanned.
        e.text = QString::fromUtf8("Qtd. de Animais: %1   Total Kg: %2   Total @: %3   Média por cabeça @: %4   Média Kg: %5")
                     .arg(v("QUANTIDADE_CABECA", "0"), v("TOTAL_GERAL", kPeso), v("TOTAL_GERAL_ARROBA", "#,##0.000"),
                          v("TOTAL_MEDIA_ARROBA", "#,##0.000"), v("TOTAL_GERAL_MEDIA", kPeso));
    };
    rodape(r, true);
    // rodape gives the user label a hook that writes its own caption while the footer prints,
    // which would overwrite the Nome Usuário text set when the document starts. Removing the hook
    // has to come after rodape.
    if (Element* u = r.find("ppLabelUsuario")) u->beforePrint = {};
}

}  // namespace purchase

// ---------------------------------------------------------------- layout N

TF_OrdemCompraDetalheRomaneioAbate::TF_OrdemCompraDetalheRomaneioAbate(QWidget* owner) : TF_Print_Form5(owner) {
    setObjectName(QStringLiteral("F_OrdemCompraDetalheRomaneioAbate"));
    setCaption(QStringLiteral("Romaneio Abate"));
    namespace s = purchase::sql::relatorios;
    // The class stands outside the namespace purchase but reaches the helpers through it, since
    // names in an unnamed namespace are visible in the one around it within the same source.
    QRelatorio = purchase::consulta(this, "QRelatorio", QString::fromUtf8(s::kRelatorioN));
    Q_Ocorrencias = purchase::consulta(this, "Q_Ocorrencias", QString::fromUtf8(s::kOcorrenciasN));
    Q_ResumoAbate = purchase::consulta(this, "Q_ResumoAbate", QString::fromUtf8(s::kResumoAbateN));
    Q_Negociacao = purchase::consulta(this, "Q_Negociacao", QString::fromUtf8(s::kNegociacaoN));
    monta();
}

TF_OrdemCompraDetalheRomaneioAbate::~TF_OrdemCompraDetalheRomaneioAbate() = default;

// Refills the four queries and then decides whether the negotiation block shows. The layout is
// kept between lots, so the visibility is set again on each load and a lot without negotiation
// does not hide the block for the next one.
void TF_OrdemCompraDetalheRomaneioAbate::carrega(double idLote) {
    for (TQuery* q : {QRelatorio, Q_Ocorrencias, Q_ResumoAbate, Q_Negociacao}) purchase::reabre(q, {{"id_lote_abate", idLote}});
    // Without a negotiation (prices not grouped by unit value) its block is left out.
    if (report::Element* ng = ppReport.find("ppSubReportNegociacao")) ng->visible = !Q_Negociacao->IsEmpty();
}

// Loading comes first because the preview reads the open queries and the visibility decided by
// carrega.
void TF_OrdemCompraDetalheRomaneioAbate::visualizarRomaneio(double idLote) {
    carrega(idLote);
    PreviewRelatorio(ppReport);
}

void TF_OrdemCompraDetalheRomaneioAbate::monta() {
    using namespace purchase;
    report::Document& r = ppReport;
    r.title = QStringLiteral("Romaneio Abate");
    r.defaultFont = fonte(7);
    const double largura = r.page.printableWidth();
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*QRelatorio));
    r.setPipeline(pipes_.back().get());

    Band& ph = r.pageHeader();
    ph.height = 38;
    logo(ph, {0, 0, 30, 14});
    Element& t = rotulo(ph, "ppLabelTitulo", {35, 2, largura - 70, 7}, "Romaneio Abate", true);
    t.font = fonte(13, true);
    t.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    double y = 16;
    par(ph, "DataAbate", 0, y, 20, 25, "Data Abate", "DATA_ABATE", nullptr, QStringLiteral("dd/mm/yyyy"));
    par(ph, "Lote", 50, y, 10, 20, "Lote", "NUMERO_LOTE");
    par(ph, "Ordem", 85, y, 28, 20, "Ordem de Compra", "ID_ORDEM_COMPRA_GADO");
    y += kLinha;
    par(ph, "Fornecedor", 0, y, 20, 90, "Fornecedor", "NOME_FORNECEDOR");
    par(ph, "Assessor", 112, y, 30, 60, QString::fromUtf8("Assessor Pecuário"), "NOME_ASSESSOR");
    y += kLinha;
    par(ph, "Municipio", 0, y, 20, 90, QString::fromUtf8("Município"), "PROCEDENCIA");
    par(ph, "NF", 112, y, 30, 60, "NF Produtor", "NOTAS_PRODUTOR");
    y += kLinha;
    par(ph, "GTA", 0, y, 20, 150, "GTA", "GTAS");
    // The ten widths add up to 190, as in layout H. Column positions follow from the order of this
    // list, so a new column shifts those to its right.
    colunas(r.columnHeader(), r.detail(), "",
            {{"Seq.", "SEQUENCIA", 10, QStringLiteral("0")}, {"Peso", "PESO_CARCACA", 15, QStringLiteral("#,##0.00")},
             {"Sexo", "SEXO", 13, {}}, {"Idade", "IDADE", 22, {}}, {"Tipificação", "TIPIFICACAO", 24, {}},
             {"Qualidade", "QUALIDADE", 23, {}}, {"Classificação", "CLASSIFICACAO_PESAGEM", 22, {}},
             {"Ocorrência", "OCORRENCIA", 18, {}}, {"Destino", "DESTINO", 23, {}}, {"Câmara", "CAMARA", 20, {}}});
    // A description longer than its column goes on under itself, never over the next one.
    for (const auto& e : r.detail().elements())
        if (e->displayFormat.isEmpty()) {
            // An empty format marks the text columns, so the sequence and the weight stay on one
            // line. Wrapping breaks the text within the column width and stretching lets the
            // element grow downwards; one without the other would still cut long text.
            e->wordWrap = true;
            e->stretch = true;
        }
    r.columnHeader().addLine("ppLineTitulos", {0, 0, largura, kLinha + 0.4}, report::LineKind::Bottom);

    Band& su = r.summary();
    su.height = 1;
    Element& ra = su.addSubReport("ppSubReportResumoAbate", {0, 1, largura, 0});
    Section& sr = ra.subReport();
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*Q_ResumoAbate));
    sr.pipeline = pipes_.back().get();
    sr.title.height = kLinha + 2;
    rotulo(sr.title, "ppLabelResumoAbate", {0, 1, 60, kLinha}, "Resumo do Abate", true);
    report::Group& gr = sr.addGroup("ppGroupResumoEspecie", "ESPECIE");
    colunas(gr.header, sr.detail, "RA",
            {{"Espécie", "ESPECIE", 30, {}}, {"Destino", "DESTINO", 30, {}}, {"Classificação", "CLASSIFICACAO", 30, {}},
             {"Qualidade", "QUALIDADE", 30, {}}, {"Idade", "IDADE", 26, {}},
             {"Cabeças", "QUANTIDADE", 16, QStringLiteral("#,##0")}, {"Peso", "PESO", 24, QStringLiteral("#,##0.00")}});
    gr.footer.height = kLinha + 1;
    // The five text columns are 30, 30, 30, 30 and 26 wide, which puts the head count at 146 and
    // the weight at 146 + 16 = 162. Both sums restart with each species.
    soma(sr, gr.footer, "ppDBCalcCabecasEspecie", "QUANTIDADE", 146, 16, &gr, QStringLiteral("#,##0"));
    soma(sr, gr.footer, "ppDBCalcPesoEspecie", "PESO", 162, 24, &gr, QStringLiteral("#,##0.00"));

    // "Resumo": farm and plant weights, yields and the weight lost.
    // Below it the sub-reports that follow; its lines push them down.
    Element& resumo = su.addMemo("ppMemoResumo", {0, 2, largura, kLinha});
    resumo.wordWrap = true;
    resumo.stretch = true;
    resumo.beforePrint = [this](Element& e) {
        // The totals of the lot are read from the first row, since printing the detail has moved
        // the cursor on.
        QRelatorio->First();
        auto v = [this](const char* c) { return data::variantToFloat(QRelatorio->FieldByName(QString::fromLatin1(c))->Value()); };
        const double cab = v("CABECAS");
        const double fazBruto = v("PESO_PROPRIEDADE_BRUTO"), fazLiq = v("PESO_PROPRIEDADE_LIQUIDO");
        const double friBruto = v("PESO_FRIGORIFICO_BRUTO"), friLiq = v("PESO_FRIGORIFICO_LIQUIDO");
        const double carcacas = v("PESO_CARCACAS"), graxaria = v("PESO_GRAXARIA"), quebra = v("QUEBRA");
        // The test is b > 0, so a negative divisor gives 0 as well, and the percentages built on
        // it print 0.00.
        auto div = [](double a, double b) { return b > 0 ? a / b : 0.0; };  // a zero weight gives 0
        const QString p = QStringLiteral("#,##0.00");
        auto f = [&p](double x) { return FormatFloat(p, x); };
        // Thirteen markers are filled in two steps: the first call takes the nine lowest, %1 to
        // %9, and the second the remaining %10 to %13. Moving a value between the calls shifts the
        // others. The farm yield is carcass weight over net farm weight: 5200 over 10000 gives
        // 52.00 %. The plant yield first takes off PESO_GRAXARIA: 5200 less 100 over 10200 gives
        // 50.00 %. The loss is measured against the gross farm weight: 300 over 12000 gives 2.50
        // %.
        e.text = QString::fromUtf8(
                     "Resumo\n"
                     "Propriedade  Peso Balança: %1  Peso Liquido: %2  Média Peso Liquido: %3  Rendimento/Quebra: %4 %\n"
                     "Frigorífico  Peso Balança: %5  Peso Liquido: %6  Média Peso Liquido: %7  Rendimento/Quebra: %8 %\n"
                     "Peso Carcaça: %9  Cabeças: %10  Quebra: %11  Média: %12  Percentual: %13 %")
                     .arg(f(fazBruto), f(fazLiq), f(div(fazLiq, cab)), f(div(carcacas, fazLiq) * 100), f(friBruto),
                          f(friLiq), f(div(friLiq, cab)), f(div(carcacas - graxaria, friLiq) * 100), f(carcacas))
                     .arg(FormatFloat("0", cab), f(quebra), f(div(quebra, cab)), f(div(quebra, fazBruto) * 100));
    };

    // carrega finds this element by its name to show or hide it, so the two names have to stay the
    // same.
    Element& ng = su.addSubReport("ppSubReportNegociacao", {0, 7, largura, 0});
    Section& sn = ng.subReport();
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*Q_Negociacao));
    sn.pipeline = pipes_.back().get();
    sn.title.height = kLinha + 2;
    Element& tn = rotulo(sn.title, "ppLabelNegociacao", {0, 1, 120, kLinha}, QString(), true);
    // The heading is taken from the negotiation row current when the title prints, which is why
    // the label is created empty.
    tn.beforePrint = [this](Element& e) { e.text = Q_Negociacao->FieldByName("DESCRICAO_NEGOCIACAO")->AsString(); };
    colunas(sn.columnHeader, sn.detail, "NG",
            {{"Espécie", "ESPECIE", 28, {}}, {"Destino", "DESTINO", 26, {}}, {"Cabeças", "CABECAS", 14, QStringLiteral("#,##0")},
             {"Peso Bruto", "PESO_BRUTO", 22, QStringLiteral("#,##0.00")},
             {"Desconto", "DESCONTO_PESO", 18, QStringLiteral("#,##0.00")},
             {"Peso Líquido", "PESO_LIQUIDO", 22, QStringLiteral("#,##0.00")},
             {"Valor", "VALOR_UNITARIO", 20, QStringLiteral("#,##0.0000")},
             {"Valor Bruto", "VALOR_BRUTO", 24, QStringLiteral("#,##0.00")}});
    // The name is made by colunas from the prefix NG and the field. The plain title Valor is
    // replaced at printing by one with the purchase unit, so a unit of KG would read Valor (KG).
    if (Element* titulo = sn.find("ppLabelNGVALOR_UNITARIO"))
        titulo->beforePrint = [this](Element& e) {
            e.text = "Valor (" + Q_Negociacao->FieldByName("UNIDADE_COMPRA")->AsString() + ")";
        };

    Element& oc = su.addSubReport("ppSubReportOcorrencias", {0, 8, largura, 0});
    Section& so = oc.subReport();
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*Q_Ocorrencias));
    so.pipeline = pipes_.back().get();
    so.title.height = kLinha + 2;
    rotulo(so.title, "ppLabelOcorrencias", {0, 1, 60, kLinha}, QString::fromUtf8("Ocorrências Abate"), true);
    report::Group& go = so.addGroup("ppGroupOcorrenciaEspecie", "ESPECIE");
    // The titles are in the group header, so they are repeated for each species.
    colunas(go.header, so.detail, "OC",
            {{"Seq.", "SEQUENCIA", 14, QStringLiteral("0")}, {"Espécie", "ESPECIE", 30, {}},
             {"Ocorrência", "TIPO_OCORRENCIA", 40, {}}, {"Descrição", "DESCRICAO", 60, {}},
             {"Desconto (Kg)", "DESCONTO_QUILOS", 24, QStringLiteral("#,##0.000")}});
    go.footer.height = kLinha + 1;
    // The discount column starts at 14 + 30 + 40 + 60 = 144, and the sum restarts with each
    // species.
    soma(so, go.footer, "ppDBCalcDescontoEspecie", "DESCONTO_QUILOS", 144, 24, &go, QStringLiteral("#,##0.000"));
    rodape(r, true);
}
