/*
 * Builds two landscape settlement statements, with and without contract pricing, on one shared
 * base class. Each constructor prepares its row query and has monta lay out all the bands once,
 * over that query and the base's summary queries. abre later stores the options and reopens the
 * row query. The summaries are reopened during printing: the group footer's callback loads the
 * quality summary and fetus weighings, and the end of the quality subreport loads the age summary.
 * These callbacks read the stored options, so abre has to run before the document prints.
 */
#include "purchase/orders/settlement_reports/relatorio_acerto_b.h"

#include "purchase/orders/settlement_reports/relatorio_acerto_b_sql.h"
#include "purchase/orders/waybills/dados_romaneio.h"

#include "framework/reports/bandas.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <report/dataset_pipeline.h>

namespace purchase {

namespace {

using report::Band;
using report::Element;
using report::Section;
using waybills::reabre;

// Height of one text line. The vertical offsets in monta are built from it, so a change moves
// every band.
constexpr double kLinha = 4;
const QString kQtd = QStringLiteral("#,##0");
const QString kPeso = QStringLiteral("#,##0.00");
const QString kValor4 = QStringLiteral("#,##0.0000");

using fw::fonte;

Element& campo(Band& b, const QString& nome, const QRectF& r, const QString& f, const QString& formato = {}) {
    Element& e = b.addField(nome, r, f, formato);
    // A format marks the value as a number, and numbers align right.
    if (!formato.isEmpty()) e.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return e;
}

// A caption and its value on one line.
void rotulado(Band& b, const QString& nome, double x, double y, double wr, double wc, const QString& rotulo,
              const QString& f, const QString& formato = {}, report::DataPipeline* pipe = nullptr) {
    // The suffix names both elements. It has to stay unique within a document, because monta looks
    // elements up by name.
    fw::rotulo(b, "ppLabel" + nome, {x, y, wr, kLinha}, rotulo, true);
    Element& e = b.addField("ppDBText" + nome, {x + wr, y, wc, kLinha}, f, formato);
    e.pipeline = pipe;
}

// One report column. The format also decides its kind: empty means text, which aligns left and
// wraps; set means a number, which aligns right on one line.
struct Coluna {
    QString titulo;
    QString campo;
    double largura;
    QString formato;
};

// The column titles into `titulos`, the fields into `linha`, left to right.
void colunas(Band& titulos, Band& linha, const std::vector<Coluna>& cs, double y = 0, const QString& prefixo = {}) {
    double x = 0;
    for (const Coluna& c : cs) {
        const int al = (c.formato.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        // The name is built from prefix and field, which is how monta finds the element again. The
        // prefix keeps the QUANTIDADE columns of the rows and the summaries apart. The 0.8 taken
        // off the width leaves a gap: a 12 wide first column fills 0 to 11.2 and the next starts
        // at 12.
        Element& t = fw::rotulo(titulos, "ppLabelCol" + prefixo + c.campo, {x, y, c.largura - 0.8, 2 * kLinha},
                                c.titulo, true);
        t.alignment = al;
        t.wordWrap = true;
        Element& f = linha.addField("ppDBText" + prefixo + c.campo, {x, 0, c.largura - 0.8, kLinha}, c.campo,
                                    c.formato);
        // Top alignment keeps numbers level with the first line of a text that has wrapped beside
        // them.
        f.alignment = (c.formato.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop;
        f.wordWrap = f.stretch = c.formato.isEmpty();  // long texts take a second line
        x += c.largura;
    }
    // The title band only ever grows, so header lines already placed above the titles are kept;
    // the row band is reset to one line.
    titulos.height = std::max(titulos.height, y + 2 * kLinha + 0.5);
    linha.height = kLinha;
}

double numero(TQuery* q, const char* f) {
    return data::variantToFloat(q->FieldByName(QString::fromLatin1(f))->Value());
}

}  // namespace

// Runs before the derived constructor's body, so the summary queries exist by the time monta binds
// pipelines to them. The suffix keeps the query names of the two statements apart.
RelatorioAcertoLote::RelatorioAcertoLote(QObject* owner, bool contrato, const char* sufixo)
    : QObject(owner), contrato_(contrato) {
    namespace s = sql::acerto_b;
    const QString n = QString::fromLatin1(sufixo);
    auto consulta = [this](const QString& nome, const char* sql) {
        return waybills::novaConsulta(this, nome.toLatin1().constData(), QString::fromUtf8(sql));
    };
    resumoQualidade = consulta("Q_ResumoQualidade" + n, s::kResumoQualidade);
    resumoIdade = consulta("Q_ResumoIdade" + n, s::kResumoIdade);
    // Statement B keeps the plain name without its suffix; the other suffix is appended as usual.
    pesagemFeto = consulta(n == "B" ? QStringLiteral("Q_PesagemFeto") : "Q_PesagemFeto" + n, s::kPesagemFeto);
    Q_NotasProdutor = consulta("Q_NotasProdutor" + n, s::kNotasProdutor);
}

RelatorioAcertoLote::~RelatorioAcertoLote() = default;

// The layout code is compared without regard to case or outer blanks, so " c " also switches the
// lot filter off.
bool RelatorioAcertoLote::filtraLote() const {
    return parametros_.filtraLote && parametros_.layoutAcerto.trimmed().toUpper() != QLatin1String("C");
}

void RelatorioAcertoLote::abreDados(TQuery* principal, const ParametrosAcerto& p) {
    // Stored first, because filtraLote below and the print callbacks read the options from here
    // and not from the argument.
    parametros_ = p;
    // Hiding the age column leaves its space blank, since the other columns keep the positions
    // monta gave them.
    for (Element* e : idade_) e->visible = p.agruparPorIdade;
    reabre(principal, {{"ID_ORDEM_COMPRA_GADO", p.ordem},
                       {"FILTRA_LOTE_ABATE", filtraLote() ? 1 : 0},
                       {"IMPRIME_RECIBO_UNICO", p.reciboUnico ? 1 : 0},
                       {"INFORMA_ADTO", p.informaAdto ? 1 : 0},
                       {"ADIANTAMENTO", p.valorAdiantamento},
                       {"GRAXARIA", p.graxaria ? 1 : 0},
                       {"ALIQUOTA_FUNRURAL", p.aliquotaFunrural}});
}

// Uses the same order and lot filter as the rows, so that the summary covers the lots the
// statement shows.
void RelatorioAcertoLote::abreResumoQualidade(const QVariant& sequencia) {
    reabre(resumoQualidade, {{"ID_ORDEM_COMPRA_GADO", parametros_.ordem},
                             {"SEQUENCIA", sequencia},
                             {"FILTRA_LOTE_ABATE", filtraLote() ? 1 : 0}});
}

void RelatorioAcertoLote::abreResumoIdade(const QVariant& sequencia) {
    reabre(resumoIdade, {{"ID_ORDEM_COMPRA_GADO", parametros_.ordem},
                         {"SEQUENCIA", sequencia},
                         {"FILTRA_LOTE_ABATE", filtraLote() ? 1 : 0}});
}

// Depends on the lot id alone; neither the order nor the lot filter plays a part.
void RelatorioAcertoLote::abrePesagemFeto(const QVariant& idLote) { reabre(pesagemFeto, {{"ID_LOTE_ABATE", idLote}}); }

// Compares the statement's gross value with the order's producer notes. Gross 1000 against notes
// of 800 gives 200 marked Complemento; gross 800 against 1000 gives 200 marked Devolução. Equal
// values count as Complemento.
QStringList RelatorioAcertoLote::textosNotasProdutor(double valorBruto) {
    reabre(Q_NotasProdutor, {{"ID_ORDEM_COMPRA_GADO", parametros_.ordem}});
    const double notas = numero(Q_NotasProdutor, "VALOR");
    hostdb::Session& s = Q_NotasProdutor->session();
    auto formata = [&s](double v) {
        // The database does the formatting, so the separators G and D follow the session's
        // settings. The mask holds nine integer digits; a larger amount comes back as # signs.
        return s.scalar("SELECT TO_CHAR(:V, 'FM999G999G999D90') FROM DUAL", {{"V", v}}).toString();
    };
    const QString diferenca = valorBruto >= notas ? formata(valorBruto - notas) + QStringLiteral(" (Complemento)")
                                                  : formata(notas - valorBruto) + QString::fromUtf8(" (Devolução)");
    // The order of the three texts matters: the group footer assigns them by position to its three
    // note labels.
    return {QStringLiteral("Notas Recebidas: ") + Q_NotasProdutor->FieldByName("NOTAS")->AsString(),
            QStringLiteral("Valor Notas Recebidas: ") + formata(notas),
            QString::fromUtf8("Complemento / Devolução: ") + diferenca};
}

// Called once per document, from the derived constructor. The order inside matters: the rows'
// columns must exist before the footer totals, which copy their positions. The row query is only
// bound here; abreDados opens it.
void RelatorioAcertoLote::monta(report::Document& r, TQuery* principal) {
    r.title = QStringLiteral("Acerto");
    r.page.orientation = report::Orientation::Landscape;
    r.page.leftMargin = r.page.rightMargin = 8;
    r.defaultFont = fonte(6.5);
    const double largura = r.page.printableWidth();
    // The document gets a bare pointer while pipes_ owns the pipeline. Holding unique_ptr keeps
    // the addresses stable as the vector grows, and the document, a member of the derived class,
    // is destroyed before the base's pipelines.
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*principal));
    r.setPipeline(pipes_.back().get());

    // Title with the logo, loaded once per life of the form.
    Band& titulo = r.titleBand();
    titulo.height = 14;
    Element& logo = titulo.addImage("ppImageLogo", {0, 0, 30, 13});
    logo.imageMode = report::ImageMode::KeepAspect;
    // The flag is set only after the image has been assigned, so an exception while loading leaves
    // it false and the next print tries again. The lambda holds a reference to the element, which
    // must therefore stay in the document.
    r.beforePrint = [this, &logo](report::Document&) {
        if (logoCarregado) return;
        logo.image = LogotipoEmpresa();
        logoCarregado = true;
    };
    Element& t = fw::rotulo(titulo, "ppLabelTitulo", {40, 2, largura - 80, 8}, QStringLiteral("Acerto"), true);
    t.font = fonte(14, true);
    t.alignment = Qt::AlignHCenter | Qt::AlignVCenter;

    // One statement per SEQUENCIA (the lot; 0 with a single receipt).
    report::Group& g = r.body().addGroup("ppGroupSequencia", "SEQUENCIA");
    // Each statement starts on its own page, so one lot's statement never shares a page with the
    // next.
    g.newPage = true;
    Band& gh = g.header;
    double y = 1;
    rotulado(gh, "Ordem", 0, y, 22, 30, "Ordem Compra:", "ID_ORDEM_COMPRA_GADO");
    rotulado(gh, "Assessor", 60, y, 28, 80, QString::fromUtf8("Assessor Pecuário:"), "ASSESSOR");
    rotulado(gh, "Data", 180, y, 10, 25, "Data:", "DATA_ABATE");
    rotulado(gh, "Hora", 225, y, 10, 25, "Hora:", "HORA");
    y += kLinha;
    rotulado(gh, "Pecuarista", 0, y, 20, 120, "Pecuarista:", "PECUARISTA");
    rotulado(gh, "Lote", 180, y, 26, 40, "Lote / Sequencia:", "LOTE");
    y += kLinha;
    rotulado(gh, "Propriedade", 0, y, 20, 120, "Propriedade:", "PROPRIEDADE");
    rotulado(gh, "Cidade", 150, y, 12, 60, "Cidade:", "CIDADE");
    rotulado(gh, "UF", 225, y, 8, 15, "UF:", "UF");
    y += kLinha + 1;
    gh.addLine("ppLineCabecalho", {0, y, largura, 0.1});

    // colunas does not check the sum of the widths against the page: the contract set adds up to
    // 276 and the other to 281. Widening one column means narrowing another. Columns with an empty
    // title hold the unit of the value to their left.
    std::vector<Coluna> cs;
    if (contrato_) {
        cs = {{QString::fromUtf8("Espécie"), "ESPECIE", 12, {}},
              {QString::fromUtf8("Classificação"), "CLASSIFICACAO", 16, {}},
              {"Faixa de Pesagem", "FAIXA_PESAGEM", 15, {}},
              {QString::fromUtf8("Tipificação"), "TIPIFICACAO", 15, {}},
              {"Qualidade", "QUALIDADE", 15, {}},
              {"Idade", "IDADE", 12, {}},
              {QString::fromUtf8("Habilitação"), "HABILITACAO", 14, {}},
              {"Qtde.", "QUANTIDADE", 8, kQtd},
              {QString::fromUtf8("Líquido"), "PESO_LIQUIDO", 14, kPeso},
              {"@ Total", "ARROBA", 12, kPeso},
              {QString::fromUtf8("@ Média"), "ARROBA_MEDIA", 9, kPeso},
              {"Valor Base", "VALOR_BASE", 16, kPeso},
              {QString::fromUtf8("Bônus/ Desc."), "VALOR_BONUS_DESCONTO", 13, kPeso},
              {"", "UNIDADE_BONUS_DESCONTO", 4, {}},
              {QString::fromUtf8("Acrésc. Habilit."), "ACRESCIMO_HABILITACAO", 13, kPeso},
              {"", "UNIDADE_HABILITACAO", 4, {}},
              {"Desc. Classif.", "DESCONTO_CLASSE", 11, kPeso},
              {"", "UNIDADE_DESCONTO_CLASSE", 4, {}},
              {"Desc. Tipif.", "DESCONTO_TIPIFICACAO", 9, kPeso},
              {"", "UNIDADE_DESCONTO_TIPIFICACAO", 3, {}},
              {"Valor Negociado", "VALOR_NEGOCIADO", 17, kPeso},
              {"Valor Acerto", "VALOR_ACERTO", 17, kPeso},
              {"Valor Total", "VALOR_TOTAL", 23, kPeso}};
    } else {
        // Class and weighing range share one column here, where the contract set has two. The unit
        // value prints with four decimals.
        cs = {{QString::fromUtf8("Espécie"), "ESPECIE", 26, {}},
              {QString::fromUtf8("Classificação"), "CLASSIFICACAO_PESAGEM", 32, {}},
              {"Desc.(%)", "PERCENTUAL_DESCONTO", 14, kPeso},
              {QString::fromUtf8("Tipificação"), "TIPIFICACAO", 30, {}},
              {"Qualidade", "QUALIDADE", 33, {}},
              {"Idade", "IDADE", 26, {}},
              {"Qtde.", "QUANTIDADE", 14, kQtd},
              {QString::fromUtf8("Líquido"), "PESO_LIQUIDO", 22, kPeso},
              {"@ Total", "ARROBA", 20, kPeso},
              {QString::fromUtf8("@ Média"), "ARROBA_MEDIA", 16, kPeso},
              {QString::fromUtf8("Valor Unitário"), "VALOR_UNITARIO", 22, kValor4},
              {"Valor Total", "VALOR_TOTAL", 26, kPeso}};
    }
    // The header lines leave y at 14, so the titles start at 14.5, and the band becomes 14.5 + 8 +
    // 0.5 = 23 high.
    colunas(gh, r.detail(), cs, y + 0.5);
    if (contrato_)
        for (const Coluna& c : cs) gh.find("ppLabelCol" + c.campo)->font.setPointSizeF(5.5);
    gh.addLine("ppLineTitulos", {0, gh.height - 0.2, largura, 0.1});
    // Kept for abreDados, which shows or hides title and value together. The age summary's own
    // column carries a prefix in its name and is not affected.
    idade_ = {r.detail().find("ppDBTextIDADE"), gh.find("ppLabelColIDADE")};

    // Group footer: totals, fetus weighings, the value block, the producer
    // notes (layout 'C') and the quality and age summaries.
    Band& gf = g.footer;
    Section& corpo = r.body();
    auto somaColuna = [&](const char* nome, const char* f, const QString& formato) {
        // Tied to the group, so that the total belongs to one statement and not to the whole
        // document.
        report::Variable& v = corpo.addVariable(nome, report::Variable::Kind::Sum, f, &g);
        // The total takes its position and width from the row's column and so stays under it when
        // widths change. The column has to exist already, as the pointer is not checked.
        const Element* col = r.detail().find("ppDBText" + QString::fromLatin1(f));
        Element& e = gf.addVariable(nome, {col->rect.x(), 1, col->rect.width(), kLinha}, v, formato);
        e.alignment = Qt::AlignRight | Qt::AlignVCenter;
        e.font.setBold(true);
    };
    gf.addLine("ppLineTotais", {0, 0.5, largura, 0.1});
    fw::rotulo(gf, "ppLabelTotais", {0, 1, 30, kLinha}, "Totais", true);
    somaColuna("ppDBCalcQuantidade", "QUANTIDADE", kQtd);
    somaColuna("ppDBCalcPesoLiquido", "PESO_LIQUIDO", kPeso);
    somaColuna("ppDBCalcArroba", "ARROBA", kPeso);
    somaColuna("ppDBCalcValorTotal", "VALOR_TOTAL", kPeso);
    y = 1 + kLinha + 1;
    // Remembers the top of this area, 6, so that the value block starts level with the means
    // however many of them follow.
    const double yValores = y;
    // The means come ready from the query's row; they are not worked out from the totals above.
    rotulado(gf, "MediaArroba", 0, y, 36, 20, QString::fromUtf8("@ Média por Cabeça:"), "TOTAL_ARROBA", kPeso);
    rotulado(gf, "MediaUnitario", 0, y + kLinha, 36, 20, QString::fromUtf8("Valor Unitário Médio:"),
             "MEDIA_VALOR_UNITARIO", kValor4);
    if (contrato_) {
        // The contract means start at 14 and their four lines end at 30, still above the
        // subreports, which begin at 39.
        y += 2 * kLinha;
        rotulado(gf, "MediaBase", 0, y, 36, 20, QString::fromUtf8("Média Valor Base:"), "MEDIA_VALOR_BASE", kPeso);
        rotulado(gf, "MediaBonus", 0, y + kLinha, 36, 20, QString::fromUtf8("Média Bônus/Desconto:"),
                 "MEDIA_BONUS_DESCONTO", kPeso);
        rotulado(gf, "MediaHabilitacao", 0, y + 2 * kLinha, 36, 20, QString::fromUtf8("Média Acrésc. Habilitação:"),
                 "MEDIA_HABILITACAO", kPeso);
        rotulado(gf, "MediaNegociado", 0, y + 3 * kLinha, 36, 20, QString::fromUtf8("Média Valor Negociado:"),
                 "MEDIA_VALOR_NEGOCIADO", kPeso);
    }
    // The value block on the right, beside the means.
    const double xv = largura - 80;
    struct Valor {
        const char* nome;
        QString rotulo;
        const char* campo;
    };
    double yv = yValores;
    for (const Valor& v :
         {Valor{"Funrural", "Funrural:", "FUNRURAL"}, Valor{"Adiantamento", "Adiantamento", "ADIANTAMENTO"},
          Valor{"Fundepec", "FundePec:", "VALOR_FUNDEPEC"}, Valor{"Fundeinfra", "FundeInfra", "VALOR_FUNDEINFRA"},
          Valor{"ValorLiquido", QString::fromUtf8("Valor Líquido:"), "VALOR_LIQUIDO"}}) {
        // The names given here are looked up further down, where the Fundepec line may be switched
        // to another field.
        fw::rotulo(gf, QStringLiteral("ppLabel") + v.nome, {xv, yv, 40, kLinha}, v.rotulo, true);
        campo(gf, QStringLiteral("ppDBText") + v.nome, {xv + 40, yv, 40, kLinha}, v.campo, kPeso);
        yv += kLinha;
    }
    // The producer notes of layout 'C', then the fetus weighings of the row's lot.
    yv += 1;
    std::vector<Element*> notas;
    for (const char* nome : {"ppLabelNotasRecebidas", "ppLabelValorNotas", "ppLabelComplemento"}) {
        // Created empty; the footer's callback fills and shows them, or hides them, for each
        // statement.
        notas.push_back(&fw::rotulo(gf, nome, {xv - 40, yv, 120, kLinha}, QString()));
        yv += kLinha;
    }
    // The top works out as 6 + 5 lines of 4 + 1 + 3 note lines of 4 = 39. Each of the three
    // subreports starts with height 0, one unit below the one before.
    Element& feto = gf.addSubReport("ppSubReportFeto", {0, yv, 110, 0});
    Section& sf = feto.subReport();
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*pesagemFeto));
    // The subreport walks its own query through its own pipeline, so the statement's row query is
    // not moved by it.
    sf.pipeline = pipes_.back().get();
    colunas(sf.columnHeader, sf.detail,
            {{QString::fromUtf8("Sequência Carcaça"), "SEQUENCIA", 24, kQtd},
             {"Pesagem Feto", "DATA_PESAGEM", 24, {}},
             {QString::fromUtf8("Peso Líquido"), "PESO", 20, kPeso},
             {"Tara", "TARA", 18, kPeso},
             {"Peso Bruto", "PESO_BRUTO", 20, kPeso}},
            0, "Feto");
    // The quality summary, then the age summary.
    Element& qualidade = gf.addSubReport("ppSubReportQualidade", {0, yv + 1, 130, 0});
    Section& sq = qualidade.subReport();
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*resumoQualidade));
    sq.pipeline = pipes_.back().get();
    sq.title.height = kLinha + 1;
    fw::rotulo(sq.title, "ppLabelResumoQualidade", {0, 1, 100, kLinha},
               QString::fromUtf8("Resumo por Acabamento de Carcaça"), true);
    colunas(sq.columnHeader, sq.detail,
            {{"Qualidade", "QUALIDADE", 40, {}},
             {"Qtde.", "QUANTIDADE", 14, kQtd},
             {QString::fromUtf8("Líquido"), "PESO_LIQUIDO", 22, kPeso},
             {"%", "PERCENTUAL", 12, kQtd},
             {QString::fromUtf8("Média kg"), "MEDIA_KG", 18, kPeso},
             {QString::fromUtf8("Média @"), "MEDIA_ARROBA", 18, kPeso}},
            0, "Qualidade");
    // This band holds no elements; it is there to carry the callback below.
    sq.summary.height = 0.5;
    // Loads the age summary once the quality rows are done, ahead of the age subreport that
    // follows. If the quality subreport were removed or placed after it, the age query would not
    // be reopened for the group.
    sq.summary.beforePrint = [this, principal](Band&) {
        abreResumoIdade(principal->FieldByName("SEQUENCIA")->Value());
    };
    Element& idades = gf.addSubReport("ppSubReportIdade", {0, yv + 2, 130, 0});
    Section& si = idades.subReport();
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*resumoIdade));
    si.pipeline = pipes_.back().get();
    si.title.height = kLinha + 2;
    fw::rotulo(si.title, "ppLabelResumoIdade", {0, 2, 100, kLinha}, "Resumo por Idade do Animal", true);
    colunas(si.columnHeader, si.detail,
            {{"Idade", "IDADE", 40, {}},
             {"Qtde.", "QUANTIDADE", 14, kQtd},
             {QString::fromUtf8("Peso Carcaça"), "PESO", 22, kPeso},
             {QString::fromUtf8("Média kg"), "MEDIA_KG", 18, kPeso},
             {QString::fromUtf8("Média @"), "MEDIA_ARROBA", 18, kPeso}},
            0, "Idade");
    // With yv at 39 the footer is 42 high, just past the top of the age subreport at 41.
    gf.height = yv + 3;

    Element* rotuloFundepec = gf.find("ppLabelFundepec");
    Element* valorFundepec = gf.find("ppDBTextFundepec");
    // Runs before each group footer, while the row query still stands on that group. The element
    // pointers are copied into the lambda and feto is held by reference, so all of them must
    // remain in the document.
    gf.beforePrint = [this, principal, rotuloFundepec, valorFundepec, notas, &feto](Band&) {
        abreResumoQualidade(principal->FieldByName("SEQUENCIA")->Value());
        abrePesagemFeto(principal->FieldByName("ID_LOTE_ABATE")->Value());
        // Has to follow the reopening, since the count belongs to the current lot; without
        // weighings the whole block, titles included, is hidden.
        feto.visible = pesagemFeto->RecordCount() > 0;
        // One line serves both funds: Fundesa when its value is above zero, FundePec otherwise.
        // Caption and field are set in both cases, because the elements are reused and a switch
        // made for one group would carry over to the next.
        const bool fundesa = numero(principal, "VALOR_FUNDESA") > 0;
        rotuloFundepec->text = fundesa ? QStringLiteral("Fundesa") : QStringLiteral("FundePec:");
        valorFundepec->field = fundesa ? QStringLiteral("VALOR_FUNDESA") : QStringLiteral("VALOR_FUNDEPEC");
        const bool layoutC = parametros_.layoutAcerto.trimmed().toUpper() == QLatin1String("C");
        // The producer notes are queried only for layout 'C'; other layouts skip the database call
        // and get an empty list.
        const QStringList t = layoutC ? textosNotasProdutor(numero(principal, "VALOR_TOTAL_BRUTO")) : QStringList();
        for (size_t i = 0; i < notas.size(); ++i) {
            notas[i]->visible = layoutC;
            notas[i]->text = layoutC ? t.value(int(i)) : QString();
        }
    };

    // Summary: due date and notes; footer with the system's name and the user.
    Band& su = r.summary();
    su.height = 2 * kLinha + 2;
    rotulado(su, "Vencimento", 0, 1, 20, 40, "Vencimento:", "VENCIMENTO", QStringLiteral("dd/mm/yyyy"));
    fw::rotulo(su, "ppLabelObservacoes", {0, 1 + kLinha, 20, kLinha}, QString::fromUtf8("Observações:"), true);
    Element& obs = su.addField("ppDBMemoObservacao", {20, 1 + kLinha, largura - 20, kLinha}, "OBSERVACAO");
    // A long note wraps and lets the field grow beyond its single line.
    obs.wordWrap = obs.stretch = true;
    Band& pf = r.pageFooter();
    pf.height = 6;
    pf.addLine("ppLineRodape", {0, 0.5, largura, 0.1});
    fw::rotulo(pf, "ppLabelSistema", {0, 1.5, 70, kLinha}, QStringLiteral("Karvo - Sistemas Corporativos"));
    rotulado(pf, "Usuario", 80, 1.5, 14, 40, QString::fromUtf8("Usuário:"), "USER");
    Element& pagina = pf.addSystemField("ppSystemVariablePagina", {largura - 30, 1.5, 30, kLinha},
                                        report::SystemKind::PageNofM);
    pagina.text = QStringLiteral("Pag.: %1 / %2");
    pagina.alignment = Qt::AlignRight | Qt::AlignVCenter;
}

RelatorioAcertoB::RelatorioAcertoB(QObject* owner) : RelatorioAcertoLote(owner, false, "B") {
    // The shared row statement has two places to fill: extra columns, of which this layout adds
    // none, and the value column, here VALOR_UNITARIO.
    Q_RelatorioB = waybills::novaConsulta(
        this, "Q_RelatorioB",
        QString::fromUtf8(sql::acerto_b::kLinhas).arg(QString(), QStringLiteral("VALOR_UNITARIO")));
    // These members point to the base's queries under their own names; no further queries are
    // created.
    Q_ResumoQualidadeB = resumoQualidade;
    Q_ResumoIdadeB = resumoIdade;
    Q_PesagemFeto = pesagemFeto;
    // Comes last, because monta binds the document to the row query created above.
    monta(ppRelatorioB, Q_RelatorioB);
}

RelatorioAcertoB::~RelatorioAcertoB() = default;

// Opens the rows only; calling it again with other options reuses the layout already built.
void RelatorioAcertoB::abre(const ParametrosAcerto& p) { abreDados(Q_RelatorioB, p); }

RelatorioAcertoContrato::RelatorioAcertoContrato(QObject* owner) : RelatorioAcertoLote(owner, true, "Contrato") {
    // Same row statement as layout B, but with the contract's price columns added and VALOR_ACERTO
    // as the value column.
    Q_RelatorioContrato = waybills::novaConsulta(
        this, "Q_RelatorioContrato",
        QString::fromUtf8(sql::acerto_b::kLinhas)
            .arg(QString::fromUtf8(sql::acerto_b::kColunasContrato), QStringLiteral("VALOR_ACERTO")));
    Q_ResumoQualidadeContrato = resumoQualidade;
    Q_ResumoIdadeContrato = resumoIdade;
    Q_PesagemFetoContrato = pesagemFeto;
    // The flag given to the base as true makes monta choose the contract columns and add the four
    // contract means.
    monta(ppRelatorioContrato, Q_RelatorioContrato);
}

RelatorioAcertoContrato::~RelatorioAcertoContrato() = default;

void RelatorioAcertoContrato::abre(const ParametrosAcerto& p) { abreDados(Q_RelatorioContrato, p); }

}  // namespace purchase
