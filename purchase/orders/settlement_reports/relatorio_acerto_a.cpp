/*
 * Builds and fills the settlement statement of a purchase order. The constructor creates the
 * queries and then lays out the whole document once, because the layout binds its pipelines to
 * those queries. For each statement, abre computes the values, passes them to the main query,
 * opens it and fills the header and due dates. While printing, two callbacks finish the job: one
 * before the document chooses the bank account block, one before the summary names and stacks its
 * lines. The callbacks read the options, the computed values and the due dates kept in members, so
 * abre has to come before printing.
 */
#include "purchase/orders/settlement_reports/relatorio_acerto_a.h"

#include "purchase/orders/settlement_reports/relatorio_acerto_a_sql.h"
#include "purchase/orders/settlement_reports/relatorio_acerto_b_sql.h"
#include "purchase/orders/waybills/dados_romaneio.h"

#include "framework/reports/bandas.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <data/format.h>
#include <hostdb/hostdb.h>
#include <report/dataset_pipeline.h>

#include <QStringList>

namespace purchase {

namespace {

using report::Band;
using report::Element;
using report::Section;

// Height of one text row; the vertical positions in the header and the summary advance by it.
constexpr double kLinha = 4.2;
const QString kPeso = QStringLiteral("##,###,##0.00");
const QString kValor = QStringLiteral("##,###,##0.00");
const QString kUnitario = QStringLiteral("##,###,##0.0000");
const QString kSistema = QStringLiteral("Karvo - Sistemas Corporativos");

using fw::fonte;
using fw::rotulo;

// Returns the same element, so that the font can be set in the same expression.
Element& direita(Element& e) {
    e.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return e;
}

// One table column. An empty formato marks a text column, aligned left; any other is the number
// format of a right-aligned column.
struct Coluna {
    const char* titulo;
    const char* campo;
    double largura;
    QString formato;
};

// The statement's columns, left to right.
const std::vector<Coluna>& colunas() {
    // The widths add up to 190. The titles, the detail fields and the totals in the summary all
    // take their place from this table, so changing an order or a width here moves them together.
    static const std::vector<Coluna> cs = {
        {"Espécie", "ESPECIE PESAGEM", 20, {}},    {"Classificação", "CLASSIFICACAO", 22, {}},
        {"Tipificação", "TIPIFICACAO_NORMAL", 20, {}}, {"Qualidade", "DESCRICAO", 19, {}},
        {"Idade", "ID_IDADE", 14, {}},             {"Qtde.", "QUANTIDADE", 12, QStringLiteral("#,##0")},
        {"Desconto(%)", "DESCONTO EFETUADO", 18, QStringLiteral("#,##0.00")},
        {"Bruto", "PESO", 16, kPeso},               {"Líquido", "PESO_LIQUIDO", 16, kPeso},
        {"Unitário", "VALOR_UNITARIO", 15, kUnitario}, {"Total", "TOTAL", 18, kValor}};
    return cs;
}

// Left edge of a column, as the sum of the widths before it: QUANTIDADE starts at 20 + 22 + 20 +
// 19 + 14 = 95. A field that is not in the table gives the right edge, 190, and larguraDe gives it
// width 0.
double xDe(const char* campo) {
    double x = 0;
    for (const Coluna& c : colunas()) {
        if (QString::fromUtf8(c.campo) == QString::fromUtf8(campo)) return x;
        x += c.largura;
    }
    return x;
}

double larguraDe(const char* campo) {
    for (const Coluna& c : colunas())
        if (QString::fromUtf8(c.campo) == QString::fromUtf8(campo)) return c.largura;
    return 0;
}

double num(const QVariant& v) { return data::variantToFloat(v); }

}  // namespace

RelatorioAcertoA::RelatorioAcertoA(QObject* owner) : QObject(owner) {
    namespace s = sql::acerto_a;
    using waybills::novaConsulta;
    Q_RelatorioA = novaConsulta(this, "Q_RelatorioA", QString::fromUtf8(s::kRelatorioA));
    Q_AcertoFormaPagamento = novaConsulta(this, "Q_AcertoFormaPagamento", QString::fromUtf8(s::kAcertoFormaPagamento));
    Q_ContasBancariasEntidade =
        novaConsulta(this, "Q_ContasBancariasEntidade", QString::fromUtf8(s::kContasBancariasEntidade));
    Q_AcertoContasBancarias = novaConsulta(this, "Q_AcertoContasBancarias", QString::fromUtf8(s::kAcertoContasBancarias));
    // Same SQL as Q_ContasBancariasEntidade but a query of its own, since each one feeds a
    // different sub-report: this one the summary, the other the title band.
    Q_AllContasBancarias2 = novaConsulta(this, "Q_AllContasBancarias2", QString::fromUtf8(s::kContasBancariasEntidade));
    Q_PesagemFeto = novaConsulta(this, "Q_PesagemFeto", QString::fromUtf8(sql::acerto_b::kPesagemFeto));
    // Must stay last: monta dereferences the queries created above.
    monta();
}

RelatorioAcertoA::~RelatorioAcertoA() = default;

// Surrounding spaces and letter case in the currency name do not matter. Dollars get a USD prefix
// and two to four decimals, guaranis a GS prefix and no decimals; any other name, also an empty
// one, gets two to four decimals and no prefix.
QString RelatorioAcertoA::formatoTotal(const QString& descricaoMoeda) {
    const QString m = descricaoMoeda.trimmed().toUpper();
    if (m == QLatin1String("DOLAR")) return QStringLiteral("\"USD \",#0.00##");
    if (m == QLatin1String("GUARANI")) return QStringLiteral("\"GS \",#0");
    return QStringLiteral(",#0.00##");
}

void RelatorioAcertoA::fecha() {
    for (TQuery* q : {Q_RelatorioA, Q_AcertoFormaPagamento, Q_ContasBancariasEntidade, Q_AcertoContasBancarias,
                      Q_AllContasBancarias2, Q_PesagemFeto})
        q->Close();
}

// Can be called again for another order: the values are recomputed and the queries reopened, while
// the layout stays as monta built it. The options are not read here, so they may still change
// until printing.
void RelatorioAcertoA::abre(const ParametrosAcerto& p) {
    hostdb::Session& s = Q_RelatorioA->session();
    agruparPorIdade_ = p.agruparPorIdade;
    // Computed before the query opens because the results are sent in as its parameters, and kept
    // in a member because the summary callback needs them later.
    valores = acerto::valoresAcertoA(s, p);
    const acerto::ValoresAcertoA& v = valores;
    TQuery* q = Q_RelatorioA;
    q->Close();
    auto param = [q](const char* nome, const QVariant& valor) {
        // Names that the SQL does not declare are passed over without an error.
        if (TParam* x = q->Params().FindParam(QString::fromUtf8(nome))) x->setValue(valor);
    };
    param("ID_ORDEM_COMPRA_GADO", p.ordem);
    param("FILTRA_LOTE_ABATE", p.filtraLote ? 1 : 0);
    param("GRAXARIA", p.graxaria ? 1 : 0);
    param("ARROBA", v.arroba ? 1 : 0);
    param("E_MAIL_PECUARISTA", v.E_MAIL_PECUARISTA);
    // A missing start date is sent as an empty text, which preencheCabecalho turns into a blank
    // date and a blank hour.
    param("DATA_INICIO", v.DATA_INICIO.isNull() ? QVariant(QString()) : v.DATA_INICIO);
    param("ID_LOTE_ABATE", v.ID_LOTE_ABATE);
    param("NUMERO_LOTE", v.NUMERO_LOTE);
    param("OBSERVACOES_ACERTO", v.OBSERVACOES_ACERTO);
    param("PROGRAMA_BONUS", v.PROGRAMA_BONUS ? 1 : 0);
    param("IMPRIME_INSS", v.IMPRIME_INSS ? 1 : 0);
    const std::vector<std::pair<const char*, double>> numeros = {
        {"QUANTIDADE_TOTAL", v.QUANTIDADE_TOTAL},
        {"TOTAL_GERAL", v.TOTAL_GERAL},
        {"VALOR_UNITARIO_MEDIO", v.VALOR_UNITARIO_MEDIO},
        {"DESPESAS", v.DESPESAS},
        {"VALOR_ADIANTAMENTO", v.VALOR_ADIANTAMENTO},
        {"VALOR_FUNRURAL", v.VALOR_FUNRURAL},
        {"DESCONTO_TFSA", v.DESCONTO_TFSA},
        // FUNDEPEC's place shows FUNDESA when there is one.
        {"VALOR_FUNDEPEC", v.VALOR_FUNDESA > 0 ? v.VALOR_FUNDESA : v.VALOR_FUNDEPEC},
        {"VALOR_FUNDESA", v.VALOR_FUNDESA},
        {"VALOR_FUNDEINFRA", v.VALOR_FUNDEINFRA},
        {"VALOR_IRRF", v.VALOR_IRRF},
        {"VALOR_CSLL", v.VALOR_CSLL},
        {"BONUS_FIDELIDADE", v.BONUS_FIDELIDADE},
        {"BONUS_UE", v.BONUS_UE},
        {"BONUS_QUALIDADE", v.BONUS_QUALIDADE},
        {"PERC_BONUS_FIDELIDADE", v.PERC_BONUS_FIDELIDADE},
        {"PERC_BONUS_UE", v.PERC_BONUS_UE},
        {"PERC_BONUS_QUALIDADE", v.PERC_BONUS_QUALIDADE},
        {"VALOR_COMISSAO", v.VALOR_COMISSAO},
        {"VALOR_FRETE", v.VALOR_FRETE},
        {"VALOR_GTA", v.VALOR_GTA},
        {"VALOR_TOTAL_GERAL", v.VALOR_TOTAL_GERAL}};
    // The summary's fields bear the same names as these parameters, for example DESPESAS and
    // VALOR_TOTAL_GERAL, so a name changed here has to change in monta as well.
    for (const auto& [nome, valor] : numeros) param(nome, valor);
    q->Open();
    // Needs the open query, as it reads the first row.
    preencheCabecalho();
    // The grand total in the order's currency.
    if (TField* f = q->FindField("TOTAL_GERAL"))
        f->setDisplayFormat(formatoTotal(q->IsEmpty() ? QString() : q->FieldByName("DESCRICAO_MOEDA")->AsString()));
    // Uses the same lot filter as the statement, so the due dates belong to the selected lots.
    waybills::reabre(Q_AcertoFormaPagamento,
                     {{"ID_ORDEM_COMPRA_GADO", p.ordem}, {"FILTRA_LOTE_ABATE", p.filtraLote ? 1 : 0}});
    QStringList datas;
    for (Q_AcertoFormaPagamento->First(); !Q_AcertoFormaPagamento->Eof(); Q_AcertoFormaPagamento->Next())
        datas << Q_AcertoFormaPagamento->FieldByName("VENCIMENTO")->Value().toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Two payments give a text such as 10/03/2024, 09/04/2024; without payments it is empty. The
    // summary prints it.
    vencimentos = datas.join(QStringLiteral(", "));
}

// Writes the order's data into the header labels as fixed text. With no rows each label is
// blanked, so nothing remains from the order printed before.
void RelatorioAcertoA::preencheCabecalho() {
    TQuery* q = Q_RelatorioA;
    auto texto = [q](const char* campo) {
        return q->IsEmpty() ? QString() : q->FieldByName(QString::fromUtf8(campo))->AsString();
    };
    q->First();
    // Date and hour are cut from one text: 10/03/2024 07:30:00 gives its first ten characters as
    // the date and the nine after them, trimmed, as 07:30:00. A text with just the date leaves the
    // hour blank.
    const QString inicio = texto("DATA_INICIO");
    const std::vector<std::pair<const char*, QString>> rotulos = {
        {"lblOrdemCompra", texto("ID_ORDEM_COMPRA_GADO")}, {"lblAssessor", texto("ASSESSOR")},
        {"lblPecuarista", texto("PECUARISTA")},          {"lblPropriedade", texto("PROPRIEDADE_RURAL")},
        {"lblCidade", texto("CIDADE")},                  {"lblData", inicio.left(10)},
        {"lblUF", texto("NOMEUF")},                      {"lblLote", texto("NUMERO_LOTE")},
        {"lblHora", inicio.mid(10, 9).trimmed()},        {"lblMoeda", texto("DESCRICAO_MOEDA")}};
    // The labels are found by name, so each name must match one created by par in monta.
    for (const auto& [nome, valor] : rotulos) ppRelatorioA.element(QString::fromUtf8(nome)).text = valor;
}

// Runs when printing starts and sets whatever depends on the options, the user or the company.
// Each visibility is written anew, since the same document serves several statements.
void RelatorioAcertoA::ppRelatorioABeforePrint() {
    report::Document& r = ppRelatorioA;
    // Only the title and the field of the age column are hidden; the columns to its right keep
    // their places, so the totals still stand under them.
    const QString idade = QStringLiteral("ID_IDADE");
    for (const char* n : {"ppLabelIdade", "ppDBTextID_IDADE"})
        if (Element* e = r.find(QString::fromUtf8(n))) e->visible = agruparPorIdade_;
    if (!logoCarregado) {
        // Set before the attempt, so a logo that cannot be loaded is not asked for again; the
        // empty handler lets the statement print without it.
        logoCarregado = true;
        try {
            r.element("ppImage1").image = LogotipoEmpresa();
        } catch (...) {
        }
    }
    r.element("ppLabelUsuario").text = QString::fromUtf8("Usuário: ") + UsuarioAtual();
    // The currency label and its value appear for any company country code other than 55.
    const bool estrangeiro = num(RetornaConfiguracao("CODIGO_PAIS_EMPRESA")) != 55;
    r.element("ppLabelMoeda").visible = estrangeiro;
    r.element("lblMoeda").visible = estrangeiro;
    // Bank accounts: the rancher's in the header, else the favoured ones (or
    // all the rancher's) in the summary.
    for (const char* n : {"ppSubReportContasCabecalho", "ppSubReportContas5", "ppSubReportContas2"})
        r.element(QString::fromUtf8(n)).visible = false;
    // Null when the statement has no row, in which case the account queries below run without a
    // rancher.
    const QVariant pecuarista =
        Q_RelatorioA->Active() && !Q_RelatorioA->IsEmpty() ? Q_RelatorioA->FieldByName("ID_PECUARISTA")->Value() : QVariant();
    // Taken from the parameter and not from a row, so it is known even when the statement is
    // empty.
    const QVariant ordem = Q_RelatorioA->Params().FindParam("ID_ORDEM_COMPRA_GADO")->Value();
    // The header block takes precedence over the favoured accounts when both options are on; with
    // neither, no accounts are printed.
    if (opcoes.contasNoCabecalho) {
        waybills::reabre(Q_ContasBancariasEntidade, {{"ID_ENTIDADE", pecuarista}});
        r.element("ppSubReportContasCabecalho").visible = !Q_ContasBancariasEntidade->IsEmpty();
    } else if (opcoes.contaFavorecido) {
        waybills::reabre(Q_AcertoContasBancarias, {{"ID_ORDEM_COMPRA_GADO", ordem}});
        if (!Q_AcertoContasBancarias->IsEmpty()) {
            r.element("ppSubReportContas5").visible = true;
        } else {
            // Fallback when no favoured account is recorded for the order: all of the rancher's
            // accounts, or no block at all if there are none.
            waybills::reabre(Q_AllContasBancarias2, {{"ID_ENTIDADE", pecuarista}});
            r.element("ppSubReportContas2").visible = !Q_AllContasBancarias2->IsEmpty();
        }
    }
}

// Names the lines of the summary and stacks the visible ones without gaps. The vertical positions
// given in monta are placeholders that are replaced here on each print.
void RelatorioAcertoA::ppSummaryBand1BeforePrint() {
    report::Document& r = ppRelatorioA;
    const acerto::ValoresAcertoA& v = valores;
    r.element("ppLabelDespesas").text = QString::fromUtf8(opcoes.digitaFunrural ? "Descontos" : "Despesas");
    // A description of blanks alone falls back to the default title; any other is used untrimmed.
    auto titulo = [](const QString& t, const char* padrao) { return t.trimmed().isEmpty() ? QString::fromUtf8(padrao) : t; };
    r.element("ppLabelFunrural").text = titulo(opcoes.descricaoFunrural, "Funrural");
    // Follows the same test as the VALOR_FUNDEPEC parameter in abre, so title and amount agree:
    // with FUNDESA at 12.50 and FUNDEPEC at 3.00 the line reads Fundesa 12.50.
    r.element("ppLabelFundepec").text =
        v.VALOR_FUNDESA > 0 ? QStringLiteral("Fundesa") : titulo(opcoes.descricaoFundepec, "FundePec");
    r.element("ppLabelFundeinfra").text = titulo(opcoes.descricaoFundeinfra, "FundeInfra");
    r.element("ppLabelVencimentos").text = vencimentos;
    // The lines of values shown, one under the other.
    struct Linha {
        const char* rotulo;
        const char* valor;
        // Null for lines that have no percentage; the loop below skips it.
        const char* percentual;
        bool visivel;
    };
    // The order here is the order on paper. Each name must exist in the summary that monta builds.
    const std::vector<Linha> linhas = {
        {"ppLabelDespesas", "ppDBTextDespesas", nullptr, true},
        {"ppLabelAdiantamento", "ppDBTextAdiantamento", nullptr, true},
        {"ppLabelFunrural", "ppDBTextFunrural", nullptr, v.IMPRIME_INSS},
        {"ppLabelFundepec", "ppDBTextFundepec", nullptr, true},
        {"ppLabelFundeinfra", "ppDBTextFundeinfra", nullptr, true},
        {"ppLabelIrrf", "ppDBTextIrrf", nullptr, true},
        {"ppLabelCsll", "ppDBTextCsll", nullptr, true},
        {"ppLabelGta", "ppDBTextGta", nullptr, opcoes.freteComissaoGta},
        {"ppLabelComissao", "ppDBTextComissao", nullptr, opcoes.freteComissaoGta},
        {"ppLabelFrete", "ppDBTextFrete", nullptr, opcoes.freteComissaoGta},
        {"ppLabelBonusUE", "ppDBTextBonusUE", "ppDBTextPercBonusUE", v.PROGRAMA_BONUS},
        {"ppLabelBonusQualidade", "ppDBTextBonusQualidade", "ppDBTextPercBonusQualidade", v.PROGRAMA_BONUS},
        {"ppLabelBonusFidelidade", "ppDBTextBonusFidelidade", "ppDBTextPercBonusFidelidade", v.PROGRAMA_BONUS},
        {"ppLabelTotalGeral", "ppDBTextTotalGeral", nullptr, true},
    };
    // Starts at 2 * 4.2 + 2 = 10.4, below the row of column totals, which ends at 5.2.
    double y = 2 * kLinha + 2;
    for (const Linha& l : linhas) {
        for (const char* n : {l.rotulo, l.valor, l.percentual}) {
            if (!n) continue;
            Element& e = r.element(QString::fromUtf8(n));
            e.visible = l.visivel;
            e.rect.moveTop(y);
        }
        // A hidden line takes no height, so the next one moves into its place. With Funrural, the
        // three freight lines and the three bonuses hidden, seven lines remain and the grand total
        // stands at 10.4 + 6 * 4.2 = 35.6.
        if (l.visivel) y += kLinha;
    }
    // In that example the due dates stand at 41.8, the remarks at 46.0 and the fetus weighings at
    // 51.2.
    y += 2;
    for (const char* n : {"ppLabelTituloVencimentos", "ppLabelVencimentos"}) r.element(QString::fromUtf8(n)).rect.moveTop(y);
    y += kLinha;
    for (const char* n : {"ppLabelObservacoes", "ppDBMemoObservacoes"}) r.element(QString::fromUtf8(n)).rect.moveTop(y);
    y += kLinha + 1;
    // The fetus weighings of the statement's lot.
    waybills::reabre(Q_PesagemFeto, {{"ID_LOTE_ABATE", v.ID_LOTE_ABATE}});
    Element& feto = r.element("ppSubReportFeto");
    // Hidden when there is nothing weighed, which also suppresses its column titles and its sums.
    feto.visible = !Q_PesagemFeto->IsEmpty();
    feto.rect.moveTop(y);
    y += 0.5;
    // Both account blocks share one position because at most one of them is visible.
    for (const char* n : {"ppSubReportContas5", "ppSubReportContas2"}) r.element(QString::fromUtf8(n)).rect.moveTop(y);
    // The band ends where the account block begins: the sub-reports were created with height 0 and
    // are not counted.
    r.summary().height = y;
}

// Creates every element once, with its name, place and field. Those names are what the callbacks
// and preencheCabecalho look up, so renaming an element means changing them too.
void RelatorioAcertoA::monta() {
    report::Document& r = ppRelatorioA;
    r.title = QStringLiteral("Acerto");
    r.defaultFont = fonte(7);
    const double largura = r.page.printableWidth();
    // pipes_ owns the pipelines while the sections keep plain pointers to them. Each one is
    // allocated separately, so the pointers stay good when the vector grows.
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*Q_RelatorioA));
    report::DataPipeline* principal = pipes_.back().get();
    r.setPipeline(principal);
    r.beforePrint = [this](report::Document&) { ppRelatorioABeforePrint(); };

    // Page header: the logo, the title and the order's data.
    Band& ph = r.pageHeader();
    ph.height = 40;
    Element& img = ph.addImage("ppImage1", {0, 0, 30, 14});
    img.imageMode = report::ImageMode::KeepAspect;
    Element& t = rotulo(ph, "ppLabelTitulo", {35, 2, largura - 70, 7}, "Acerto", true);
    t.font = fonte(13, true);
    t.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    // Creates a title and its value side by side. The title's name is derived from the value's:
    // lblMoeda gives ppLabelMoeda, which the print callback relies on to hide both.
    auto par = [&](const char* nome, double x, double y, double wr, double wv, const char* texto) {
        rotulo(ph, QStringLiteral("ppLabel") + QString::fromUtf8(nome).mid(3), {x, y, wr, kLinha},
               QString::fromUtf8(texto), true);
        rotulo(ph, QString::fromUtf8(nome), {x + wr, y, wv, kLinha}, QString());
    };
    // Five rows starting at 16 end at 16 + 5 * 4.2 = 37, inside the band's height of 40.
    double y = 16;
    par("lblOrdemCompra", 0, y, 28, 40, "Ordem Compra:");
    par("lblData", 110, y, 14, 30, "Data:");
    par("lblHora", 155, y, 12, 23, "Hora:");
    y += kLinha;
    par("lblAssessor", 0, y, 28, 80, "Assessor Pecuário:");
    par("lblLote", 110, y, 14, 70, "Lote:");
    y += kLinha;
    par("lblPecuarista", 0, y, 28, 80, "Pecuarista:");
    par("lblMoeda", 110, y, 14, 70, "Moneda:");
    y += kLinha;
    par("lblPropriedade", 0, y, 28, 80, "Propriedade:");
    y += kLinha;
    par("lblCidade", 0, y, 28, 80, "Cidade:");
    par("lblUF", 110, y, 14, 70, "UF:");

    // The rancher's bank accounts under the header (title band).
    Band& ti = r.titleBand();
    // Height 0 because the space is taken by the sub-report's own bands; the print callback
    // decides whether it shows.
    Element& sc = ti.addSubReport("ppSubReportContasCabecalho", {0, 0, largura, 0});
    Section& c1 = sc.subReport();
    pipes_.push_back(std::make_unique<report::DataSetPipeline>(*Q_ContasBancariasEntidade));
    c1.pipeline = pipes_.back().get();
    c1.title.height = kLinha + 1;
    rotulo(c1.title, "ppLabelContasBancarias", {0, 0.5, 60, kLinha}, QString::fromUtf8("CONTAS BANCÁRIAS"), true);
    c1.detail.height = kLinha;
    rotulo(c1.detail, "ppLabelBancoCab", {0, 0, 12, kLinha}, "Banco:", true);
    c1.detail.addField("ppDBTextBancoCab", {12, 0, 60, kLinha}, "BANCO");
    rotulo(c1.detail, "ppLabelAgenciaCab", {75, 0, 15, kLinha}, QString::fromUtf8("Agência:"), true);
    c1.detail.addField("ppDBTextAgenciaCab", {90, 0, 25, kLinha}, "AGENCIA");
    rotulo(c1.detail, "ppLabelContaCab", {118, 0, 25, kLinha}, "Conta Corrente:", true);
    c1.detail.addField("ppDBTextContaCab", {143, 0, 40, kLinha}, "CONTA");

    // Columns and rows.
    double x = 0;
    for (const Coluna& c : colunas()) {
        const bool numero = !c.formato.isEmpty();
        const int al = (numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        const QString campo = QString::fromUtf8(c.campo);
        // Field names may contain a space, which element names drop: DESCONTO EFETUADO gives
        // ppLabelDESCONTOEFETUADO. The copy is needed because remove changes the string it is
        // called on; the field keeps its real name for reading data.
        QString nomeTitulo = QStringLiteral("ppLabel") + QString(campo).remove(' ');
        // The age title has a name of its own, the one ppRelatorioABeforePrint looks for.
        if (campo == QLatin1String("ID_IDADE")) nomeTitulo = QStringLiteral("ppLabelIdade");
        // One unit less than the column's width leaves a gap between neighbours.
        Element& tt = rotulo(r.columnHeader(), nomeTitulo, {x, 0, c.largura - 1, kLinha}, QString::fromUtf8(c.titulo), true);
        tt.alignment = al;
        Element& f = r.detail().addField(QStringLiteral("ppDBText") + QString(campo).remove(' '),
                                         {x, 0, c.largura - 1, kLinha}, campo, c.formato);
        f.alignment = al;
        x += c.largura;
    }
    r.columnHeader().height = kLinha + 0.8;
    r.columnHeader().addLine("ppLineTitulos", {0, 0, largura, kLinha + 0.4}, report::LineKind::Bottom);
    r.detail().height = kLinha;

    // Summary: the totals, the deductions and additions, the net value.
    Band& su = r.summary();
    su.name = QStringLiteral("ppSummaryBand1");
    // Delays the placing of the lines until printing, when the options and values are known.
    su.beforePrint = [this](Band&) { ppSummaryBand1BeforePrint(); };
    su.addLine("ppLineTotais", {0, 0.3, largura, 0.1});
    rotulo(su, "ppLabelTotais", {0, 1, 30, kLinha}, "Totais", true);
    Section& body = r.body();
    // Sums over the detail rows, each placed under its column through xDe and larguraDe: the total
    // of PESO starts at 125 and is 15 wide.
    for (auto [nome, campo, formato] : {std::tuple{"ppDBCalcQuantidade", "QUANTIDADE", QStringLiteral("#,##0")},
                                        std::tuple{"ppDBCalcPeso", "PESO", kPeso},
                                        std::tuple{"ppDBCalcPesoLiquido", "PESO_LIQUIDO", kPeso}}) {
        report::Variable& var = body.addVariable(QString::fromUtf8(nome), report::Variable::Kind::Sum, QString::fromUtf8(campo));
        Element& e = su.addVariable(QString::fromUtf8(nome), {xDe(campo), 1, larguraDe(campo) - 1, kLinha}, var, formato);
        direita(e).font.setBold(true);
    }
    direita(su.addField("ppDBTextValorUnitarioMedio", {xDe("VALOR_UNITARIO"), 1, larguraDe("VALOR_UNITARIO") - 1, kLinha},
                        "VALOR_UNITARIO_MEDIO", kUnitario))
        .font.setBold(true);
    // Wider than its column to make room for a currency prefix: it runs from 172 - 12 = 160 for 18
    // + 11 = 29 and ends at 189, just as the column does. No format is given because abre sets it
    // on the field according to the currency.
    direita(su.addField("ppDBTextTOTAL_GERAL", {xDe("TOTAL") - 12, 1, larguraDe("TOTAL") + 11, kLinha}, "TOTAL_GERAL"))
        .font.setBold(true);

    // Titles run from 100 to 140, percentages from 140 to 158 and values from 160 to the right
    // edge.
    const double xr = 100, xv = 160, xp = 140;
    // Adds the title and the value of one summary line at height 0; ppSummaryBand1BeforePrint
    // moves both to their row.
    auto linha = [&](const char* nomeRotulo, const char* texto, const char* nomeValor, const char* campo,
                     const QString& formato = kValor) {
        rotulo(su, QString::fromUtf8(nomeRotulo), {xr, 0, 40, kLinha}, QString::fromUtf8(texto));
        direita(su.addField(QString::fromUtf8(nomeValor), {xv, 0, largura - xv, kLinha}, QString::fromUtf8(campo), formato));
    };
    linha("ppLabelDespesas", "Despesas", "ppDBTextDespesas", "DESPESAS");
    linha("ppLabelAdiantamento", "Adiantamento", "ppDBTextAdiantamento", "VALOR_ADIANTAMENTO");
    linha("ppLabelFunrural", "Funrural", "ppDBTextFunrural", "VALOR_FUNRURAL");
    linha("ppLabelFundepec", "FundePec", "ppDBTextFundepec", "VALOR_FUNDEPEC");
    linha("ppLabelFundeinfra", "FundeInfra", "ppDBTextFundeinfra", "VALOR_FUNDEINFRA");
    linha("ppLabelIrrf", "IRRF", "ppDBTextIrrf", "VALOR_IRRF");
    linha("ppLabelCsll", "CSLL", "ppDBTextCsll", "VALOR_CSLL");
    linha("ppLabelGta", "Valor GTA", "ppDBTextGta", "VALOR_GTA");
    linha("ppLabelComissao", "Valor Comissão", "ppDBTextComissao", "VALOR_COMISSAO");
    linha("ppLabelFrete", "Valor Frete", "ppDBTextFrete", "VALOR_FRETE");
    linha("ppLabelBonusUE", "Bônus U.E.", "ppDBTextBonusUE", "BONUS_UE");
    linha("ppLabelBonusQualidade", "Bônus Qualidade", "ppDBTextBonusQualidade", "BONUS_QUALIDADE");
    linha("ppLabelBonusFidelidade", "Bônus Fidelidade", "ppDBTextBonusFidelidade", "BONUS_FIDELIDADE");
    for (auto [nome, campo] : {std::pair{"ppDBTextPercBonusUE", "PERC_BONUS_UE"},
                               std::pair{"ppDBTextPercBonusQualidade", "PERC_BONUS_QUALIDADE"},
                               std::pair{"ppDBTextPercBonusFidelidade", "PERC_BONUS_FIDELIDADE"}}) {
        Element& e = direita(su.addField(QString::fromUtf8(nome), {xp, 0, 18, kLinha}, QString::fromUtf8(campo),
                                         QStringLiteral("#,##0.00 '%'")));
        (void)e;
    }
    // The second part of the format puts a negative net value in parentheses, so -1234.5 shows as
    // (1,234.50).
    linha("ppLabelTotalGeral", "Total Geral", "ppDBTextTotalGeral", "VALOR_TOTAL_GERAL", QStringLiteral("#,0.00;(#,0.00)"));
    r.element("ppLabelTotalGeral").font.setBold(true);
    r.element("ppDBTextTotalGeral").font.setBold(true);
    rotulo(su, "ppLabelTituloVencimentos", {0, 0, 25, kLinha}, "Vencimento(s):", true);
    rotulo(su, "ppLabelVencimentos", {25, 0, largura - 25, kLinha}, QString());
    rotulo(su, "ppLabelObservacoes", {0, 0, 25, kLinha}, QString::fromUtf8("Observações:"), true);
    Element& obs = su.addMemo("ppDBMemoObservacoes", {25, 0, largura - 25, kLinha});
    obs.field = QStringLiteral("OBSERVACOES_ACERTO");
    obs.wordWrap = true;
    // Wrapping and stretching let long remarks grow beyond the single row reserved for them.
    obs.stretch = true;

    // The fetus weighings with their sums.
    {
        // The height of 59 is provisional; the summary callback moves the block below the remarks.
        Element& e = su.addSubReport("ppSubReportFeto", {0, 59, largura, 0});
        Section& sf = e.subReport();
        pipes_.push_back(std::make_unique<report::DataSetPipeline>(*Q_PesagemFeto));
        sf.pipeline = pipes_.back().get();
        const std::vector<Coluna> cs = {{"Sequência Carcaça", "SEQUENCIA", 30, QStringLiteral("#0")},
                                        {"Pesagem Feto", "DATA_PESAGEM", 30, {}},
                                        {"Peso Líquido", "PESO", 25, kPeso},
                                        {"Peso Bruto", "PESO_BRUTO", 25, kPeso},
                                        {"Tara", "TARA", 25, kPeso}};
        double cx = 0;
        for (const Coluna& c : cs) {
            const int al = (c.formato.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
            rotulo(sf.columnHeader, QStringLiteral("ppLabelFeto") + QString::fromUtf8(c.campo),
                   {cx, 0, c.largura - 1, kLinha}, QString::fromUtf8(c.titulo), true)
                .alignment = al;
            sf.detail.addField(QStringLiteral("ppDBTextFeto") + QString::fromUtf8(c.campo), {cx, 0, c.largura - 1, kLinha},
                               QString::fromUtf8(c.campo), c.formato)
                .alignment = al;
            // Selects the columns that get a sum: PESO, PESO_BRUTO and TARA. DATA_PESAGEM does not
            // start with PESO and stays out.
            if (QString::fromUtf8(c.campo).startsWith(QLatin1String("PESO")) || QString::fromUtf8(c.campo) == "TARA") {
                report::Variable& var = sf.addVariable(QStringLiteral("ppDBCalcFeto") + QString::fromUtf8(c.campo),
                                                       report::Variable::Kind::Sum, QString::fromUtf8(c.campo));
                // Placed at the running cx, so each sum stands under its own column.
                direita(sf.summary.addVariable(var.name, {cx, 0.5, c.largura - 1, kLinha}, var, kPeso)).font.setBold(true);
            }
            cx += c.largura;
        }
        sf.columnHeader.height = kLinha;
        sf.detail.height = kLinha;
        sf.summary.height = kLinha + 1;
    }

    // The favoured accounts (SR5) or all the rancher's (SR2).
    auto contas = [&](const char* nome, const char* titulo, TQuery* q) {
        // Called once for each account block. The two have equal columns, so the block's name is
        // put before each element name to keep them apart, as in ppSubReportContas5LBANCO and
        // ppSubReportContas2LBANCO.
        Element& e = su.addSubReport(QString::fromUtf8(nome), {0, 60, largura, 0});
        Section& sr = e.subReport();
        pipes_.push_back(std::make_unique<report::DataSetPipeline>(*q));
        sr.pipeline = pipes_.back().get();
        sr.title.height = kLinha + 1;
        rotulo(sr.title, QString::fromUtf8(nome) + "Titulo", {0, 0.5, 80, kLinha}, QString::fromUtf8(titulo), true);
        // Widths add up to 190, as in the main table. The two DV columns share a title but not a
        // field, so their element names differ.
        const std::vector<Coluna> cs = {{"Banco", "BANCO", 50, {}},       {"Agência", "AGENCIA_NUMERO", 15, {}},
                                        {"DV", "DIGITO_AGENCIA", 8, {}},  {"Conta", "CONTA_NUMERO", 22, {}},
                                        {"DV", "DIGITO_CONTA", 8, {}},    {"Tipo", "TIPO", 17, {}},
                                        {"Favorecido", "FAVORECIDO", 45, {}}, {"CNPJ/CPF", "CNPJ_CPF", 25, {}}};
        double cx = 0;
        for (const Coluna& c : cs) {
            rotulo(sr.columnHeader, QString::fromUtf8(nome) + "L" + QString::fromUtf8(c.campo), {cx, 0, c.largura - 1, kLinha},
                   QString::fromUtf8(c.titulo), true);
            sr.detail.addField(QString::fromUtf8(nome) + "F" + QString::fromUtf8(c.campo), {cx, 0, c.largura - 1, kLinha},
                               QString::fromUtf8(c.campo));
            cx += c.largura;
        }
        sr.columnHeader.height = kLinha;
        sr.detail.height = kLinha;
    };
    contas("ppSubReportContas5", "Contas Bancárias:  SR5", Q_AcertoContasBancarias);
    contas("ppSubReportContas2", "Contas Bancárias:  SR2", Q_AllContasBancarias2);

    // Footer.
    Band& pf = r.pageFooter();
    pf.height = 6;
    pf.addLine("ppLineRodape", {0, 0.5, largura, 0.1});
    rotulo(pf, "ppLabelSistema", {0, 1.5, 70, kLinha}, kSistema);
    // Holds just the title; the print callback appends the current user.
    rotulo(pf, "ppLabelUsuario", {72, 1.5, 60, kLinha}, QString::fromUtf8("Usuário: "));
    rotulo(pf, "ppLabelEmissao", {largura - 75, 1.5, 16, kLinha}, QString::fromUtf8("Emissão:"));
    // In this format nn stands for the minutes, as mm is the month.
    pf.addSystemField("ppSystemVariableEmissao", {largura - 59, 1.5, 30, kLinha}, report::SystemKind::PrintDateTime,
                      QStringLiteral("dd/mm/yyyy hh:nn"));
    rotulo(pf, "ppLabelPagina", {largura - 26, 1.5, 10, kLinha}, QStringLiteral("Pag.:"));
    pf.addSystemField("ppSystemVariablePagina", {largura - 16, 1.5, 16, kLinha}, report::SystemKind::PageNumber);
}

}  // namespace purchase
