/*
 * Lays out one purchase order as two report documents, the order itself and an approval version
 * with table prices and payment forms, and outputs them as a preview, a PDF kept in the database
 * or an e-mail attachment. The constructor creates four queries, wraps them in pipelines and
 * builds both layouts once; later operations reopen the queries for an order id and run a finished
 * layout over them. The main query drives the pages, while handlers inside the layouts reopen the
 * detail queries for the order being printed. One instance hangs under the list form, so
 * successive operations share queries, layouts and logo.
 */
#include "purchase/orders/printout/ordem_compra_impressao.h"

#include "purchase/login/autentica_senha.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/printout/ordem_compra_relatorio_sql.h"

#include "secrets/secret.h"
#include "framework/notify/notify.h"
#include "framework/reports/preview.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <mail/smtp.h>
#include <report/dataset_pipeline.h>
#include <report/devices.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/form.h>
#include <ui/services.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace purchase {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// NULL counts as 0, so a flag test such as num(...) == 1 reads an unset column as off, and an
// unset id becomes 0.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Besides formatting, a non-empty format marks a column of tabela() as numeric and right-aligns
// it.
const QString kValor = QStringLiteral("#,##0.00");
// 210 - 2 * 6.35 = 197.3. The column widths of each table below add up to this figure, so widening
// one column means narrowing another.
constexpr double kLargura = 197.3;  // A4 less the 6.35 mm margins
constexpr double kLinha = 4.2;

using report::Band;
using report::Element;
using report::Section;

// The query is created closed and belongs to `owner` through Qt's parent link. Its SQL has to
// carry the parameter id_ordem_compra_gado, since reabre() sets it by that name.
TQuery* consulta(QObject* owner, const char* nome, const char* sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(u8(sql));
    return q;
}

// Closes first so that the new id takes effect: an open query would go on showing the rows of the
// previous order.
void reabre(TQuery* q, double id) {
    q->Close();
    q->ParamByName("id_ordem_compra_gado")->setValue(id);
    q->Open();
}

// The element is returned by reference so that the caller can go on to change its font or
// alignment.
Element& rotulo(Band& b, const QString& nome, const QRectF& r, const QString& texto, bool negrito = true) {
    Element& e = b.addLabel(nome, r, texto);
    e.font.setBold(negrito);
    return e;
}

Element& campo(Band& b, const QString& nome, const QRectF& r, const QString& field, const QString& fmt = {},
               bool direita = false) {
    Element& e = b.addField(nome, r, field, fmt);
    if (direita) e.alignment = Qt::AlignRight | Qt::AlignTop;
    return e;
}

// The four margins have to agree with kLargura, which is worked out from the same 6.35 mm.
void pagina(report::Document& r, const QString& titulo) {
    r.title = titulo;
    r.defaultFont = QFont("DejaVu Sans", 7);
    r.page.leftMargin = r.page.rightMargin = r.page.topMargin = r.page.bottomMargin = 6.35;
}

// The rancher, ranch, agent and carrier of the order and its two framed observations.
void cabecalhoGrupo(Band& g, bool kmTotal) {
    // `y` is the running top of the next line. Both lambdas capture it by reference and move it
    // down by kLinha, so the order of the calls below is the order on paper.
    double y = 1;
    // Puts a caption in the first 24 mm and the fields after it with 1 mm between them. For
    // "Pecuarista" the fields start at 24 and 24 + 16 + 1 = 41, and the second ends at 119, short
    // of the observations at 124. Fields are named by caption and position, as in
    // ppDBTextPecuarista_1.
    auto linha = [&](const char* n, const char* texto, std::initializer_list<std::pair<const char*, double>> campos,
                     double x0 = 24) {
        rotulo(g, QStringLiteral("ppLabel%1").arg(n), {0, y, 24, kLinha}, u8(texto));
        double x = x0;
        int i = 0;
        for (auto [f, w] : campos) {
            campo(g, QStringLiteral("ppDBText%1_%2").arg(n).arg(i++), {x, y, w, kLinha}, QString::fromLatin1(f));
            x += w + 1;
        }
        y += kLinha;
    };
    linha("Emissao", "Emissão:", {{"DATA_EMISSAO", 30}});
    linha("Pecuarista", "Pecuarista:", {{"ID_ENTIDADE_PROPRIETARIO", 16}, {"NOME_PECUARISTA", 78}});
    linha("Propriedade", "Propriedade:", {{"ID_PROPRIEDADE_RURAL", 16}, {"DESCRICAO_PROPRIEDADE_RURAL", 78}});
    linha("Endereco", "Endereço:", {{"ENDERECO", 95}});
    // A line of two captioned fields: caption, field, caption, field.
    auto dupla = [&](const char* n1, const char* t1, const char* f1, double w1, const char* n2, const char* t2,
                     const char* f2) {
        // The second pair is placed from the width of the first value: with w1 = 40 its caption
        // starts at 66 and its value at 76.
        rotulo(g, QStringLiteral("ppLabel%1").arg(n1), {0, y, 24, kLinha}, u8(t1));
        campo(g, QStringLiteral("ppDBText%1").arg(n1), {24, y, w1, kLinha}, QString::fromLatin1(f1));
        rotulo(g, QStringLiteral("ppLabel%1").arg(n2), {26 + w1, y, 10, kLinha}, u8(t2));
        campo(g, QStringLiteral("ppDBText%1").arg(n2), {36 + w1, y, 40, kLinha}, QString::fromLatin1(f2));
        y += kLinha;
    };
    dupla("CNPJ", "CNPJ:", "CPF_CNPJ", 40, "IE", "I.E.:", "INSCRICAO_PRODUTOR");
    dupla("Cidade", "Cidade:", "DESCRICAO_CIDADE", 50, "Cep", "Cep:", "CEP");
    linha("Assessor", "Assessor:", {{"ID_ENTIDADE_ACESSOR", 16}, {"NOME_ASSESSOR", 78}});
    dupla("Fone", "Fone:", "FONE", 40, "Fax", "Fax:", "FAX");
    linha("Transportadora", "Transportadora:", {{"SEQUENCIAL_TRANSPORTADORA", 16}, {"RAZAO_TRANSPORTADORA", 78}});
    rotulo(g, "ppLabelVeiculos", {0, y, 24, kLinha}, "Qtde. Veículos:");
    campo(g, "ppDBTextVeiculos", {24, y, 12, kLinha}, "QUANTIDADE_CAMINHAO");
    rotulo(g, "ppLabelFrete", {38, y, 12, kLinha}, "Frete:");
    campo(g, "ppDBTextFrete", {50, y, 36, kLinha}, "TIPOFRETE");
    // The distance shares the line of the vehicles and freight, so leaving it out does not change
    // the height of the header.
    if (kmTotal) {
        rotulo(g, "ppLabelKm", {88, y, 16, kLinha}, "KM Total:");
        campo(g, "ppDBTextKm", {104, y, 16, kLinha}, "KM_FRETE", kValor, true);
    }
    y += kLinha;
    // Right column: the framed observations.
    const double x = 124, w = kLargura - x;
    // The two frames are placed from the top of the band, independent of `y`; they end at 23 and
    // 46.
    g.addShape("ppShapeObs", {x, 1, w, 22});
    rotulo(g, "ppLabelObs", {x + 1, 1.5, w - 2, kLinha}, "Observações Gerais");
    Element& obs = g.addMemo("ppDBMemoObs", {x + 1, 5.5, w - 2, 17});
    obs.field = "OBSERVACAO";
    obs.wordWrap = true;
    g.addShape("ppShapeObsReceb", {x, 24, w, 22});
    rotulo(g, "ppLabelObsReceb", {x + 1, 24.5, w - 2, kLinha}, "Observações Recebimento");
    Element& rec = g.addMemo("ppDBMemoObsReceb", {x + 1, 28.5, w - 2, 17});
    rec.field = "OBSERVACAO_RECEBIMENTO";
    rec.wordWrap = true;
    // The left column has ten lines, so y ends at 1 + 10 * 4.2 = 43. The minimum of 47 keeps the
    // lower frame, which ends at 46, inside the band, and the height becomes 48. Callers read this
    // height to place what follows.
    g.height = std::max(y, 47.0) + 1;
}

// The column heads of the items under the group header, at `y`.
void cabecasItens(Band& g, double y, const std::vector<std::pair<const char*, double>>& colunas) {
    // The labels are numbered ppLabelCol0, ppLabelCol1 and so on without gaps; the approval layout
    // later finds them by these names to move them.
    double x = 0;
    int i = 0;
    for (auto [t, w] : colunas) {
        Element& e = rotulo(g, QStringLiteral("ppLabelCol%1").arg(i++), {x, y, w, kLinha}, u8(t));
        // `i` was already incremented in the line above, so this is true from the second column on
        // and leaves the first, the species text, left-aligned.
        if (i > 1) e.alignment = Qt::AlignRight | Qt::AlignTop;
        x += w;
    }
    g.addLine("ppLineCol", {0, y + kLinha, kLargura, 0.1});
    // Replaces the height set by cabecalhoGrupo(), so the heads have to be added after it. With y
    // = 48 the band grows to 53.2.
    g.height = y + kLinha + 1;
}

// The widths have to repeat those given to cabecasItens() in the same order, as nothing else ties
// a value to its head. The first column is plain text; the rest are right-aligned with kValor.
void linhaItens(Band& d, const std::vector<std::pair<const char*, double>>& campos) {
    d.height = kLinha;
    double x = 0;
    int i = 0;
    for (auto [f, w] : campos) {
        campo(d, QStringLiteral("ppDBTextItem%1").arg(i), {x, 0, w, kLinha}, QString::fromLatin1(f),
              i == 0 ? QString() : kValor, i > 0);
        x += w;
        ++i;
    }
}

// A titled table of a sub-report: heads, one line per row, and the sum of
// one column when `soma` is given. Returns the sub-report element.
Element& tabela(Band& b, const QString& nome, double y, report::DataPipeline* pipe, const QString& titulo,
                const std::vector<std::tuple<const char*, const char*, double, QString>>& colunas,
                const char* soma = nullptr, const char* rotuloSoma = nullptr) {
    // The sub-report gets its own section with title, detail and summary bands, fed by `pipe`. In
    // the parent band it takes up a single line, which is what the footer heights of the callers
    // are added up from.
    Element& sub = b.addSubReport(nome, {0, y, kLargura, kLinha});
    Section& s = sub.subReport();
    s.pipeline = pipe;
    Element& t = rotulo(s.title, nome + "Titulo", {0, 0, kLargura, kLinha}, titulo);
    t.font.setPointSizeF(8);
    double x = 0;
    int i = 0;
    for (const auto& [head, field, w, fmt] : colunas) {
        Element& h = rotulo(s.title, QStringLiteral("%1Col%2").arg(nome).arg(i), {x, kLinha + 0.5, w, kLinha}, u8(head));
        // Field names are read as UTF-8 here, unlike in linhaItens() and cabecalhoGrupo(), because
        // the payment forms have accented names such as "Código".
        Element& f = campo(s.detail, QStringLiteral("%1Campo%2").arg(nome).arg(i), {x, 0, w, kLinha},
                           QString::fromUtf8(field), fmt, !fmt.isEmpty());
        if (!fmt.isEmpty()) h.alignment = Qt::AlignRight | Qt::AlignTop;
        (void)f;
        x += w;
        ++i;
    }
    s.title.addLine(nome + "Linha", {0, 2 * kLinha + 0.7, kLargura, 0.1});
    s.title.height = 2 * kLinha + 1.2;
    s.detail.height = kLinha;
    if (soma) {
        // `soma` is read as Latin-1 and compared with the UTF-8 column names below, so the summed
        // column has to have a plain ASCII name.
        report::Variable& v = s.addVariable(nome + "Soma", report::Variable::Kind::Sum, QString::fromLatin1(soma));
        // Finds the left edge and width of the summed column so that the total stands under its
        // values. For "VALOR" in the advances the widths before it give xs = 161 and ws = 36.3,
        // and the caption takes the 40 mm from 121 to 161. `soma` has to be one of the columns;
        // otherwise the loop ends with a width of 0 at the right margin.
        double xs = 0, ws = 0;
        for (const auto& [head, field, w, fmt] : colunas) {
            if (QString::fromUtf8(field) == QString::fromLatin1(soma)) {
                ws = w;
                break;
            }
            xs += w;
        }
        rotulo(s.summary, nome + "RotuloSoma", {xs - 40, 0.5, 40, kLinha}, u8(rotuloSoma));
        Element& e = s.summary.addVariable(nome + "ValorSoma", {xs, 0.5, ws, kLinha}, v, kValor);
        e.alignment = Qt::AlignRight | Qt::AlignTop;
        e.font.setBold(true);
        s.summary.height = kLinha + 1;
    }
    return sub;
}

// An empty `formatoData` leaves out the "Emissão" caption and hands the print date over without a
// format of its own.
void rodape(report::Document& r, const char* produto, const QString& formatoData) {
    Band& f = r.pageFooter();
    f.height = 6;
    f.addLine("ppLineRodape", {0, 0.5, kLargura, 0.1});
    rotulo(f, "ppLabelProduto", {0, 1.5, 50, kLinha}, u8(produto));
    campo(f, "ppDBTextUsuario", {60, 1.5, 40, kLinha}, "USUARIO");
    if (!formatoData.isEmpty()) rotulo(f, "ppLabelEmissaoRodape", {110, 1.5, 16, kLinha}, u8("Emissão"), false);
    f.addSystemField("ppSystemVariableData", {126, 1.5, 36, kLinha}, report::SystemKind::PrintDateTime, formatoData);
    Element& p = f.addSystemField("ppSystemVariablePagina", {kLargura - 35, 1.5, 35, kLinha},
                                  report::SystemKind::PageNofM);
    p.text = u8("Página %1 de %2");
    p.alignment = Qt::AlignRight | Qt::AlignTop;
}

// Used by both layouts. It copies kValor while the file's constants are initialised, which happens
// in order of definition, so kValor has to stay above it.
const std::vector<std::tuple<const char*, const char*, double, QString>> kColunasAdiantamento = {
    {"Data", "DATA_PAGAMENTO", 22, QString()},   {"Tipo", "TIPO", 22, QString()},
    {"Favorecido", "FAVORECIDO", 55, QString()}, {"Banco", "CODIGO_BANCO", 14, QString()},
    {"Agência", "AGENCIA", 18, QString()},       {"Conta Corrente", "CONTA_CORRENTE", 30, QString()},
    {"Valor", "VALOR", 36.3, kValor}};

}  // namespace

ImpressaoOrdemCompra::ImpressaoOrdemCompra(QObject* owner) : QObject(owner) {
    // de() finds the instance by this name; changing it in one place only would make each call
    // create another instance.
    setObjectName("ImpressaoOrdemCompra");
    Q_Relatorio = consulta(this, "Q_Relatorio", sql::kRelatorio);
    Q_RelatorioAdiantamento = consulta(this, "Q_RelatorioAdiantamento", sql::kRelatorioAdiantamento);
    QNegociacaoEspecie = consulta(this, "QNegociacaoEspecie", sql::kNegociacaoEspecie);
    Q_Forma_Pagamento = consulta(this, "Q_Forma_Pagamento", sql::kFormaPagamento);
    // Set in AfterOpen so that the format is applied again at each reopening. FindField skips a
    // column the query does not return.
    Q_Relatorio->AfterOpen = [](TDataSet* d) {
        for (const char* f : {"DATA_EMISSAO", "DATA_COMPRA", "DATA_EMBARQUE", "DATA_ABATE"})
            if (TField* c = d->FindField(f)) c->setDisplayFormat("dd/mm/yyyy");
    };
    Q_RelatorioAdiantamento->AfterOpen = [](TDataSet* d) {
        if (TField* c = d->FindField("DATA_PAGAMENTO")) c->setDisplayFormat("dd/mm/yyyy");
    };
    Q_Forma_Pagamento->AfterOpen = [](TDataSet* d) {
        if (TField* c = d->FindField("Data")) c->setDisplayFormat("dd/mm/yyyy");
    };
    // The order matters from here on: the pipelines refer to the queries made above, and the two
    // layouts store plain pointers to the pipelines.
    pipeRelatorio_ = std::make_unique<report::DataSetPipeline>(*Q_Relatorio);
    pipeAdiantamento_ = std::make_unique<report::DataSetPipeline>(*Q_RelatorioAdiantamento);
    pipeNegociacao_ = std::make_unique<report::DataSetPipeline>(*QNegociacaoEspecie);
    pipeFormas_ = std::make_unique<report::DataSetPipeline>(*Q_Forma_Pagamento);
    montaOrdem();
    montaAnexo();
}

// Members are destroyed before the QObject base deletes its children, so the pipelines are gone
// before the queries they refer to.
ImpressaoOrdemCompra::~ImpressaoOrdemCompra() = default;

// The first call for a list form creates the instance as its child; later calls return the same
// one. The form owns it, so callers must not delete it or keep the reference beyond the form.
ImpressaoOrdemCompra& ImpressaoOrdemCompra::de(TF_OrdemCompra& lista) {
    auto* i = lista.findChild<ImpressaoOrdemCompra*>("ImpressaoOrdemCompra", Qt::FindDirectChildrenOnly);
    return i ? *i : *new ImpressaoOrdemCompra(&lista);
}

// With `todas` false only the main query is opened, which is enough for ppReport1: its advances
// are opened by the handlers of its footer.
void ImpressaoOrdemCompra::abre(double id, bool todas) {
    reabre(Q_Relatorio, id);
    if (!todas) return;
    reabre(Q_RelatorioAdiantamento, id);
    reabre(QNegociacaoEspecie, id);
    reabre(Q_Forma_Pagamento, id);
}

void ImpressaoOrdemCompra::fecha() {
    // Closes all four, whatever abre() was asked for, because the layout handlers may have opened
    // a detail query in the meantime.
    for (TQuery* q : {Q_Relatorio, Q_RelatorioAdiantamento, QNegociacaoEspecie, Q_Forma_Pagamento}) q->Close();
}

void ImpressaoOrdemCompra::ppReport1BeforePrint() {
    Element* logo = ppReport1.find("ppImageLogo");
    if (!logo || !logo->visible || logoCarregado) return;
    // Set before the attempt, so a logo that fails to load is not tried again for the life of this
    // instance; the report then prints with an empty image instead of stopping.
    logoCarregado = true;
    try {
        logo->image = LogotipoEmpresa();
    } catch (const std::exception&) {
        logo->image = QImage();
    }
}

void ImpressaoOrdemCompra::montaOrdem() {
    report::Document& r = ppReport1;
    pagina(r, u8("Ordem de Compra"));
    r.setPipeline(pipeRelatorio_.get());
    r.beforePrint = [this](report::Document&) { ppReport1BeforePrint(); };
    Band& ph = r.pageHeader();
    ph.height = 26;
    Element& logo = ph.addImage("ppImageLogo", {0, 0, 34, 20});
    logo.imageMode = report::ImageMode::KeepAspect;
    Element& titulo = rotulo(ph, "ppLabelTitulo", {40, 0, kLargura - 40, 7}, u8("Ordem de Compra Nº"));
    titulo.font.setPointSizeF(12);
    titulo.alignment = Qt::AlignRight | Qt::AlignTop;
    // The layout is built before an order is known, so the number is put into the title when the
    // header prints: order 1234 gives "Ordem de Compra 1234". The label is looked up by name
    // because the handler runs long after this method has returned.
    ph.beforePrint = [this](Band& b) {
        if (Element* t = b.find("ppLabelTitulo"))
            t->text = u8("Ordem de Compra ") + Q_Relatorio->FieldByName("ID_ORDEM_COMPRA_GADO")->AsString();
    };
    double y = 8;
    // Five lines of 3.5 mm from y = 8 end at 25.5, exactly where the rule under the header is
    // drawn. Another line here needs the rule and the band height moved as well.
    for (auto [n, t, f] : {std::tuple{"Empresa", "Empresa:", "RAZAO_SOCIAL"},
                           {"Endereco", "Endereço:", "ENDERECOEMPRESA"},
                           {"Municipio", "Município:", "CIDADEEMPRESA"},
                           {"FoneFax", "Fone/Fax:", "FONEFAX"},
                           {"CNPJ", "CNPJ / I.E.", "CNPJ_INSCRICAO"}}) {
        rotulo(ph, QStringLiteral("ppLabelEmp%1").arg(n), {40, y, 22, 3.5}, u8(t));
        campo(ph, QStringLiteral("ppDBTextEmp%1").arg(n), {62, y, kLargura - 62, 3.5}, QString::fromLatin1(f));
        y += 3.5;
    }
    ph.addLine("ppLineCabecalho", {0, 25.5, kLargura, 0.1});

    // Rows of the main query with the same order id form one group, one row per item in the detail
    // band; the group header and footer hold what belongs to the order as a whole.
    report::Group& g = r.body().addGroup("ppGroup1", "ID_ORDEM_COMPRA_GADO");
    g.newPage = true;
    cabecalhoGrupo(g.header, true);
    const std::vector<std::pair<const char*, double>> cols = {{"Espécie do Gado", 62}, {"Quantidade", 25},
                                                              {"Média de Peso", 27}, {"Valor Pauta", 27},
                                                              {"Valor Arroba", 27}, {"Valor Item", 29.3}};
    // The current header height, 48, is passed by value as the top of the column heads before
    // cabecasItens() overwrites it.
    cabecasItens(g.header, g.header.height, cols);
    linhaItens(r.detail(), {{"DESCRICAO_ESPECIE", 62}, {"QUANTIDADE", 25}, {"PESO_MEDIO", 27}, {"VALOR_PAUTA", 27},
                            {"VALOR_ARROBA", 27}, {"VALORITEM", 29.3}});

    Band& gf = g.footer;
    gf.addLine("ppLineTotais", {0, 0.3, kLargura, 0.1});
    rotulo(gf, "ppLabelTotais", {0, 0.8, 62, kLinha}, "Totais");
    // The totals stand under their columns by repeating the item widths: the quantity at 62 and
    // the value at 62 + 25 + 27 + 27 + 27 = 168.
    campo(gf, "ppDBTextTotalCabecas", {62, 0.8, 25, kLinha}, "QUANTIDADE_CABECAS", kValor, true).font.setBold(true);
    campo(gf, "ppDBTextValorTotal", {168, 0.8, 29.3, kLinha}, "VALOR_TOTAL", kValor, true).font.setBold(true);
    Element& adto = tabela(gf, "ppSubReportAdiantamento", 7, pipeAdiantamento_.get(), "Adiantamentos",
                           kColunasAdiantamento, "VALOR", "Total Adiantamento");
    // Binds the sub-report to the order the main query stands on at that moment, not to an id
    // fixed when the layout was built.
    adto.subReport().beforeOpen = [this] {
        reabre(Q_RelatorioAdiantamento, num(Q_Relatorio->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()));
    };
    gf.height = 7 + kLinha + 1;
    // The advances block only when the order has advances.
    gf.beforePrint = [this](Band& b) {
        // The query has to be open before IsEmpty() can decide on the block, and abre(id, false)
        // leaves it closed, so it is opened here as well as in beforeOpen.
        reabre(Q_RelatorioAdiantamento, num(Q_Relatorio->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()));
        if (Element* e = b.find("ppSubReportAdiantamento")) e->visible = !Q_RelatorioAdiantamento->IsEmpty();
    };

    Band& s = r.summary();
    s.height = 10;
    Element& termo = s.addMemo("ppDBMemoTermo", {0, 2, kLargura, 7});
    termo.field = "TERMO_DE_ACEITE";
    termo.wordWrap = true;
    // The acceptance text varies in length; stretching lets the memo grow beyond its 7 mm.
    termo.stretch = true;
    rodape(r, "VALDRANE Software", QStringLiteral("mm/dd/yyyy h:nn"));
}

void ImpressaoOrdemCompra::montaAnexo() {
    report::Document& r = ppReportAnexo;
    pagina(r, u8("Ordem de Compra - Aprovação"));
    r.setPipeline(pipeRelatorio_.get());
    r.beforePrint = [this](report::Document&) { ppReport1BeforePrint(); };
    Band& ph = r.pageHeader();
    ph.height = 22;
    ph.addImage("ppImageAnexo", {0, 0, 34, 20});
    Element& titulo = rotulo(ph, "ppLabelTituloAnexo", {40, 0, 60, 7}, u8("Ordem de Compra Nº"));
    titulo.font.setPointSizeF(12);
    Element& id = campo(ph, "ppDBTextIdAnexo", {100, 0, 40, 7}, "ID_ORDEM_COMPRA_GADO");
    id.font.setPointSizeF(12);
    id.font.setBold(true);
    ph.addLine("ppLineCabecalhoAnexo", {0, 21.5, kLargura, 0.1});

    report::Group& g = r.body().addGroup("ppGroup2", "ID_ORDEM_COMPRA_GADO");
    g.newPage = true;
    Band& gh = g.header;
    cabecalhoGrupo(gh, false);
    // The justification of a price above the table's tolerance, when there is one.
    const double yj = gh.height;
    gh.addShape("ppShapeJustificativa", {0, yj, kLargura, 16});
    rotulo(gh, "ppLabelJustificativa", {1, yj + 0.5, kLargura - 2, kLinha},
           u8("Justificativa Negociação Acima da Tolerância da Tabela de Preços"));
    Element& j = gh.addMemo("ppDBMemoJustificativa", {1, yj + 4.5, kLargura - 2, 11});
    j.field = "JUSTIFICATIVA_ACIMA_TABELA";
    j.wordWrap = true;
    const std::vector<std::pair<const char*, double>> cols = {{"Espécie do Gado", 47}, {"Quantidade", 22},
                                                              {"Média de Peso", 24}, {"Valor Unitário", 26},
                                                              {"Valor Item", 27}, {"Valor Tabela", 26},
                                                              {"Tolerância", 25.3}};
    cabecasItens(gh, yj + 17, cols);
    const double comJustificativa = gh.height;
    // Runs after montaAnexo() has returned, so the two measures are captured by value. Positions
    // are worked out from them each time, not from where the elements stand now, so printing
    // orders with and without a justification in turn does not make the heads drift.
    gh.beforePrint = [this, yj, comJustificativa](Band& b) {
        const bool tem = !Q_Relatorio->FieldByName("JUSTIFICATIVA_ACIMA_TABELA")->IsNull();
        for (const char* n : {"ppShapeJustificativa", "ppLabelJustificativa", "ppDBMemoJustificativa"})
            if (Element* e = b.find(QString::fromLatin1(n))) e->visible = tem;
        // Without the block the column heads move up to its place.
        const double desvio = tem ? 0 : 17;
        // The search runs through ppLabelCol0, ppLabelCol1 and so on and stops at the first number
        // that is missing. Without a justification the heads go from 65 up to 48 and the band
        // shrinks from 70.2 to 53.2.
        int i = 0;
        while (Element* e = b.find(QStringLiteral("ppLabelCol%1").arg(i++))) e->rect.moveTop(yj + 17 - desvio);
        if (Element* l = b.find("ppLineCol")) l->rect.moveTop(yj + 17 + kLinha - desvio);
        b.height = comJustificativa - desvio;
    };
    linhaItens(r.detail(), {{"DESCRICAO_ESPECIE", 47}, {"QUANTIDADE", 22}, {"PESO_MEDIO", 24}, {"VALOR_ARROBA", 26},
                            {"VALORITEM", 27}, {"VALOR_TABELA_PRECO", 26}, {"VALOR_TABELA_TOLERANCIA", 25.3}});

    Band& gf = g.footer;
    gf.addLine("ppLineTotaisAnexo", {0, 0.3, kLargura, 0.1});
    rotulo(gf, "ppLabelTotaisAnexo", {0, 0.8, 47, kLinha}, "Totais");
    campo(gf, "ppDBTextTotalCabecasAnexo", {47, 0.8, 22, kLinha}, "QUANTIDADE_CABECAS", kValor, true).font.setBold(true);
    campo(gf, "ppDBTextValorTotalAnexo", {119, 0.8, 27, kLinha}, "VALOR_TOTAL", kValor, true).font.setBold(true);
    Element& adto = tabela(gf, "ppSubReportAdiantamentoAnexo", 7, pipeAdiantamento_.get(), "Adiantamentos",
                           kColunasAdiantamento, "VALOR", "Total Adiantamento");
    adto.subReport().beforeOpen = [this] {
        reabre(Q_RelatorioAdiantamento, num(Q_Relatorio->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()));
    };
    // The three tables are stacked in steps of kLinha + 1: tops at 7, 12.2 and 17.4, which gives
    // the footer its height of 22.6. A further table needs one more step in that height.
    Element& neg = tabela(gf, "ppSubReportNegociacao", 7 + kLinha + 1, pipeNegociacao_.get(), u8("Preços Negociados"),
                          {{"Espécie", "ID_ESPECIE_GADO", 20, QString()},
                           {"Descrição", "DESCRICAO", 77, QString()},
                           {"Valor Tabela", "VALOR_TABELA", 33, kValor},
                           {"Valor Negociado", "VALOR_NEGOCIADO", 33, kValor},
                           {"Tolerância", "VALOR_MARGEM_NEGOCIACAO", 34.3, kValor}});
    Section& ns = neg.subReport();
    ns.beforeOpen = [this] {
        reabre(QNegociacaoEspecie, num(Q_Relatorio->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()));
    };
    // The title names the negotiated minimum term.
    ns.title.beforePrint = [this](Band& b) {
        if (Element* t = b.find("ppSubReportNegociacaoTitulo"))
            t->text = QNegociacaoEspecie->IsEmpty() ? u8("Preços Negociados")
                                                    : QNegociacaoEspecie->FieldByName("LABEL_PRECOS_NEGOCIADOS")->AsString();
    };
    // No sum is requested here, so this table has no summary line.
    Element& formas = tabela(gf, "ppSubReportFormasPagamento", 7 + 2 * (kLinha + 1), pipeFormas_.get(),
                             "Formas de Pagamento",
                             {{"Código", "Código", 20, QString()},
                              {"Descrição", "Descrição", 70, QString()},
                              {"Espécie", "ESPECIE_TITULO", 25, QString()},
                              {"Vencimento Prev.", "Data", 30, QString()},
                              {"Percentual", "Percentual", 22, QStringLiteral("0.00 %")},
                              {"Valor Parcela", "VALOR_PARCELA", 30.3, kValor}});
    formas.subReport().beforeOpen = [this] {
        reabre(Q_Forma_Pagamento, num(Q_Relatorio->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()));
    };
    gf.height = 7 + 3 * (kLinha + 1);
    rodape(r, "Valdrane SOFTWARE", QString());
}

void ImpressaoOrdemCompra::B_PrintClick(double id) {
    // Declared before abre(), so the queries are closed whether the preview returns normally or
    // opening or laying out throws.
    struct Fecha {
        ImpressaoOrdemCompra* i;
        ~Fecha() { i->fecha(); }
    } fecha{this};
    abre(id, false);
    PreviewRelatorio(ppReport1);
}

namespace {

// A private folder for the files of one operation, removed afterwards.
QString gravaPdf(report::Document& r, const QTemporaryDir& pasta, const QString& nome) {
    // The returned path is valid only as long as the caller's `pasta` exists. layOut() runs the
    // report over its queries, so they have to be open for the right order before this is called.
    if (!pasta.isValid()) throw std::runtime_error("Não foi possível criar a pasta temporária do relatório");
    const QString arquivo = pasta.filePath(nome);
    report::writePdf(r.layOut(), arquivo);
    return arquivo;
}

// Reads the whole file into memory, so the bytes outlive the temporary folder; a file that cannot
// be opened raises an error instead of giving an empty document.
QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString::fromUtf8("Não foi possível ler o arquivo %1").arg(arquivo).toStdString());
    return f.readAll();
}

}  // namespace

void ImpressaoOrdemCompra::gerarAnexoParaAprovacao(double id) {
    struct Fecha {
        ImpressaoOrdemCompra* i;
        ~Fecha() { i->fecha(); }
    } fecha{this};
    abre(id, true);
    // IsEmpty() is tested first so that no field is read without a row. An order not marked for
    // approval returns here, and an attachment already stored for it stays as it is.
    if (Q_Relatorio->IsEmpty() || num(Q_Relatorio->FieldByName("APROVACAO_ORDEM_COMPRA")->Value()) != 1) return;
    // The id is turned into an integer to keep decimals out of the name: 1234.0 gives
    // OC_MATERIA_PRIMA1234. The same name serves for the temporary file and for the stored
    // attachment.
    const QString nome = QStringLiteral("OC_MATERIA_PRIMA%1").arg(qlonglong(id));
    QTemporaryDir pasta;
    const QByteArray pdf = conteudo(gravaPdf(ppReportAnexo, pasta, nome));
    gravaAnexo(id, nome, pdf);
}

void ImpressaoOrdemCompra::gravaAnexo(double id, const QString& nome, const QByteArray& pdf) {
    hostdb::Session& s = Q_Relatorio->session();
    // Joins a transaction that is already running and leaves its commit or rollback to whoever
    // began it; only one begun here is ended here.
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        // Deleting first means a repeated run replaces the order's attachment instead of adding a
        // second. Both statements share a transaction, so when the insert fails the old attachment
        // can still be restored. The table number in the two statements has to stay the same.
        s.execute("DELETE FROM KARVO_GER.WORKFLOW_ANEXO WHERE ID_TABELA_BASE = 8 AND CHAVE = :CHAVE", {{"CHAVE", id}});
        s.execute("INSERT INTO KARVO_GER.WORKFLOW_ANEXO (ID_WORKFLOW_ANEXO, ID_TABELA_BASE, CHAVE, DATA_CRIACAO, "
                  "USUARIO_CRIACAO, NOME_ANEXO, ANEXO) VALUES (:ID, 8, :CHAVE, :DATA, :USUARIO, :NOME, :ANEXO)",
                  {{"ID", ProximaSequencia("karvo_ger.sq_workflow_anexo")},
                   {"CHAVE", id},
                   {"DATA", DataHoraServidor()},
                   {"USUARIO", UsuarioAtual()},
                   {"NOME", nome},
                   {"ANEXO", pdf}});
        if (propria) s.commit();
    } catch (...) {
        // The transaction may already have ended when the error came from commit(), hence the
        // second test. The error goes on to the caller in either case.
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
}

void ImpressaoOrdemCompra::gravaPDFOrdemCompra(double id) {
    const QString nome = QStringLiteral("OrdemCompraGado_%1.pdf").arg(qlonglong(id));
    QTemporaryDir pasta;
    QByteArray pdf;
    {
        // The inner block closes the main query before the update below runs; the PDF is already
        // in memory by then. The file name is used for the temporary file only and is not stored.
        struct Fecha {
            ImpressaoOrdemCompra* i;
            ~Fecha() { i->Q_Relatorio->Close(); }
        } fecha{this};
        abre(id, false);
        pdf = conteudo(gravaPdf(ppReport1, pasta, nome));
    }
    Q_Relatorio->session().execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET PDF_ACEITE_NEGOCIACAO_M_FUTURO = :PDF WHERE ID_ORDEM_COMPRA_GADO = :ID",
        {{"PDF", pdf}, {"ID", id}});
}

namespace {

const char* kErroEnvio = "Problemas no envio do e-mail...";
const char* kErroFornecedor = "Problemas no envio do e-mail do fornecedor ...";

// Shows two messages in a row, the general one with the reason on a line of its own if there is
// one, and then the supplier one.
void errosEnvio(const QString& motivo) {
    QString texto = u8(kErroEnvio);
    if (!motivo.isEmpty()) texto += QChar(13) + motivo;
    MessageDlg(texto, mtError, mbOK);
    MessageDlg(u8(kErroFornecedor), mtError, mbOK);
}

// The mail settings of the database's settings file that the company row has
// no place for: the reply time-out and extra CA certificates.
void configuracaoLocal(hostdb::Session& s, mail::Server& servidor) {
    const QSettings settings(hostdb::settingsPath(s.path()), QSettings::IniFormat);
    // Without an entry the time-out is 30000 ms, that is 30 seconds, and the certificate file name
    // is empty.
    servidor.timeoutMs = settings.value("mail/timeout_ms", 30000).toInt();
    servidor.caFile = settings.value("mail/ca_file").toString();
}

QByteArray chaveSegredo(hostdb::Session& s) {
    // A key that cannot be obtained comes back empty instead of stopping the sending. The caller
    // then neither decrypts a stored password nor stores a new one.
    try {
        return edoc::secretKey(s.path());
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

void ImpressaoOrdemCompra::b_enviarClick(double id) {
    const QString numero = QString::number(qlonglong(id));
    if (Application.MessageBox(u8("Deseja enviar a Ordem de Compra ") + numero + u8(" por e-mail ao Fornecedor?"),
                               u8("Atenção"), MB_ICONWARNING | MB_YESNO) != IDYES)
        return;
    abre(id, false);
    TQuery* q = Q_Relatorio;
    hostdb::Session& s = q->session();
    const QString assunto = u8("Referente à Ordem de Compra ") + numero;
    const QString corpo = u8("Prezado Fornecedor ") + "\r\n\r\n" +
                          u8("Segue e-mail com o arquivo ORDEM_COMPRA.PDF anexado referente a Ordem de Compra ") + numero;
    // Gives an empty text when the order has no row. Such an order therefore ends at the check of
    // the buyer's address, before the lines further down that read fields directly.
    auto texto = [q](const char* f) { return q->IsEmpty() ? QString() : q->FieldByName(f)->AsString(); };
    const QString remetente = texto("E_MAIL_COMPRADOR").trimmed();
    if (remetente.isEmpty()) {
        MessageDlg(u8("É necessário configurar o mail do comprador."), mtError, mbOK);
        return;
    }
    bool lembrar = num(q->FieldByName("GRAVAR_SENHA_AUTENTICACAO")->Value()) == 1;
    const QByteArray chave = chaveSegredo(s);
    QString senha;
    // A stored password that does not decrypt counts as none.
    if (const QString guardada = texto("SENHA_AUTENTICACAO"); !guardada.isEmpty() && !chave.isEmpty()) {
        try {
            senha = edoc::decryptSecret(chave, guardada).left(255);
        } catch (const std::exception&) {
            senha.clear();
        }
    }
    const bool autentica = num(q->FieldByName("UTILIZA_AUTENTICACAO_SERVIDOR")->Value()) == 1;
    if (autentica) {
        TF_AutenticaSenha* f = TForm::Create<TF_AutenticaSenha>(nullptr);
        // Frees the dialog on each way out of this block, including the return when it is closed
        // without authenticating.
        struct Libera {
            TF_AutenticaSenha* f;
            ~Libera() { f->Free(); }
        } libera{f};
        f->edtEmail->setText(remetente);
        f->cbGravaSenha->setChecked(lembrar);
        // The stored password is filled in only when it was to be remembered; what the field holds
        // when the dialog closes is what is used.
        if (lembrar) f->edtSenha->setText(senha);
        f->Autenticou = false;
        f->ShowModal();
        if (!f->Autenticou) return;
        lembrar = f->cbGravaSenha->isChecked();
        senha = f->edtSenha->text();
    } else {
        // Without authentication there is nothing to remember, so the update at the end clears a
        // password stored earlier.
        lembrar = false;
    }
    const QString destinatario = texto("E_MAIL_PECUARISTA").trimmed();
    if (destinatario.isEmpty()) {
        MessageDlg(u8("É necessário configurar o mail do fornecedor ") + texto("FORNECEDOR") + ".", mtError, mbOK);
        return;
    }
    // Addresses from the database go into the message's headers.
    if (!ValidaEmail(remetente) || !mail::addressUsable(remetente)) {
        // simplified() turns line breaks and runs of blanks in the address into single spaces, so
        // the message stays on one line.
        errosEnvio(u8("Endereço do comprador inválido: ") + remetente.simplified());
        return;
    }
    if (!ValidaEmail(destinatario) || !mail::addressUsable(destinatario)) {
        errosEnvio(u8("Endereço do fornecedor inválido"));
        return;
    }
    mail::Server servidor;
    servidor.host = texto("HOST_SMTP").trimmed();
    servidor.port = int(num(q->FieldByName("PORTA_SMTP")->Value()));
    // A port that is NULL or 0 in the row falls back to 25, the standard SMTP port.
    if (servidor.port == 0) servidor.port = 25;
    servidor.tls = num(q->FieldByName("POSSUI_CONEXAO_SEGURA_SSL")->Value()) == 1;
    servidor.auth = autentica;
    servidor.user = remetente;
    servidor.password = senha;
    configuracaoLocal(s, servidor);
    mail::Message m;
    m.from = remetente;
    m.to = {destinatario};
    m.subject = assunto;
    m.body = corpo;
    // Laying out, writing, reading and sending share one handler: a failure in any of them is
    // shown and ends here, before the password is stored. The attachment is held in memory and
    // carries the file name announced in the message text.
    try {
        QTemporaryDir pasta;
        m.attachments.push_back(
            {QStringLiteral("ORDEM_COMPRA.PDF"), conteudo(gravaPdf(ppReport1, pasta, "ORDEM_COMPRA.PDF")), "application/pdf"});
        mail::send(servidor, m);
    } catch (const std::exception& e) {
        errosEnvio(QString::fromUtf8(e.what()));
        return;
    }
    // The remembered password is kept where the next sending reads it.
    QVariant guardada;
    // Stays NULL when nothing is to be remembered or there is no key; the update then writes 0 and
    // NULL, which also removes an older password. Otherwise it writes 1 and the encrypted text.
    // The row belongs to the order's company, so the setting applies to its other orders too.
    if (lembrar && !chave.isEmpty()) guardada = edoc::encryptSecret(chave, senha);
    s.execute("UPDATE KARVO_FIS.EMPRESA SET GRAVAR_SENHA_AUTENTICACAO = :G, SENHA_AUTENTICACAO = :S "
              "WHERE CODIGO_EMPRESA = (SELECT CODIGO_EMPRESA FROM KARVO_PEC.ORDEM_COMPRA_GADO "
              "WHERE ID_ORDEM_COMPRA_GADO = :ID)",
              {{"G", guardada.isNull() ? 0 : 1}, {"S", guardada}, {"ID", id}});
}

void aposFechamento(TF_OrdemCompra& lista, double id) {
    ImpressaoOrdemCompra& i = ImpressaoOrdemCompra::de(lista);
    // Runs for each closed order and decides by itself whether an attachment is due; an error
    // raised here also keeps the PDF below from being written.
    i.gerarAnexoParaAprovacao(id);
    TQuery* pc = lista.Q_Parametro_Compra;
    const bool aceita = pc->Active() && !pc->IsEmpty() && num(pc->FieldByName("ACEITE_NEGOCIACAO_FUTURA")->Value()) == 1;
    // Read from the table by id, so it does not depend on which row the list stands on. The PDF is
    // stored only when both the purchase parameter and the order itself are set to 1; a NULL in
    // either counts as no.
    const QVariant futuro = lista.MainTable->session().scalar(
        "SELECT NEGOCIACAO_MERCADO_FUTURO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID", {{"ID", id}});
    if (aceita && num(futuro) == 1) i.gravaPDFOrdemCompra(id);
}

void ligaImpressao(TF_OrdemCompra& lista, TSpeedButton* enviar) {
    // Returns 0 when the list is closed, empty or has no number in the row, and the handlers below
    // take 0 as "do nothing". It holds a reference to the form, so the handlers must not outlive
    // it.
    auto atual = [&lista]() -> double {
        TQuery* m = lista.MainTable;
        if (!m->Active() || m->IsEmpty()) return 0;
        return num(m->FieldByName(u8("Número Ordem Compra"))->Value());
    };
    // The printing object is fetched inside the handler, so its queries and layouts are not built
    // until a button is first used on an order.
    lista.B_Print->OnClick = [&lista, atual](QObject*) {
        if (const double id = atual()) ImpressaoOrdemCompra::de(lista).B_PrintClick(id);
    };
    enviar->OnClick = [&lista, atual](QObject*) {
        if (const double id = atual()) ImpressaoOrdemCompra::de(lista).b_enviarClick(id);
    };
    enviar->setEnabled(true);
}

}  // namespace purchase
