/*
 * Shows the recorded accounting inconsistencies in a read-only grid and prints them as a landscape
 * report, both fed by Q_Inconsistencia. The constructor links query, data source and grid, adds
 * the print button and builds the report once. It does not open the query: TF_Erro does that
 * before showing the form. FormCreate works out the company and period texts, which
 * RelatorioBeforePrint later copies into the report's header labels.
 */
#include "framework/errors/processar_contabilizacao_inconsistencia.h"

#include "framework/routines/u_karvo_lookups.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/grid_columns.h"
#include <data/data.h>
#include <report/dataset_pipeline.h>
#include <report/devices.h>
#include <report/document.h>
#include <ui/dbgrid.h>
#include <ui/lang.h>

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// Used twice, to create the grid's columns and to register their titles, so one entry serves both.
// The first value has to be a column of Q_Inconsistencia; DESCRICAO is the shortened alias made in
// its SELECT, not the table's own column.
const fw::GridColumn kColunas[] = {
    {"CODIGO_EMPRESA", {"Empresa", "Empresa", "Company"}, 70},
    {"DATA", {"Data", "Fecha", "Date"}, 90},
    {"CHAVE", {"Chave", "Clave", "Key"}, 140},
    {"ESPECIE", {"Espécie", "Especie", "Kind"}, 120},
    {"DOCUMENTO", {"Documento", "Documento", "Document"}, 120},
    {"DESCRICAO", {"Descrição", "Descripción", "Description"}, 420},
};

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner) {
    setObjectName("F_ProcessarContabilizacaoInconsistencia");
    setCaption(QString::fromUtf8("Inconsistências Contábeis"));
    resize(1000, 520);

    Q_Inconsistencia = new TQuery(this);
    Q_Inconsistencia->setObjectName("Q_Inconsistencia");
    Q_Inconsistencia->setDatabaseName("Data_Base");
    // The grid gets at most the first 250 characters as DESCRICAO: of a 400-character error, 150
    // are left out there. The report reads the full DESCRICAO_ERRO, which comes with i.*. Oracle
    // accepts further columns beside the star only because it is qualified with the alias.
    Q_Inconsistencia->SQL().Add("select i.*, substr(i.descricao_erro, 1, 250) descricao");
    Q_Inconsistencia->SQL().Add("from karvo_fis.inconsistencia_contabilizacao i");
    Q_Inconsistencia->SQL().Add("order by data, especie");
    // Set after each opening, when the field can be looked up. In this mask "mm" is the month,
    // whereas Qt's own date format in FormCreate writes it "MM".
    Q_Inconsistencia->AfterOpen = [](TDataSet* d) { d->FieldByName("DATA")->setDisplayFormat("dd/mm/yyyy"); };
    DS_Inconsistencia = new TDataSource(this);
    DS_Inconsistencia->setObjectName("DS_Inconsistencia");
    DS_Inconsistencia->setDataSet(Q_Inconsistencia);

    B_Imprime = fw::speedButton(ToolBar1, "B_Imprime", "&Imprime", QStyle::SP_FileDialogDetailedView);
    // Position 0 puts the button ahead of those already on the toolbar.
    ToolBar1->moveControl(B_Imprime, 0);
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DS_Inconsistencia);
    DBGrid1->setReadOnly(true);
    fw::addColumns(DBGrid1, kColunas);
    fw::layoutOf(this)->addWidget(DBGrid1, 1);

    // Uses the base form's translator and the object name set at the top of this constructor, so
    // the name has to be assigned before this call.
    siLang_F_Single_Form5->Caption(objectName(), QString::fromUtf8("Inconsistências Contábeis"),
                                   "Inconsistencias Contables", "Accounting Inconsistencies");
    fw::caption(siLang_F_Single_Form5, "B_Imprime", fw::texts::Imprime);
    fw::columnTitles(siLang_F_Single_Form5, DBGrid1, kColunas);

    buildReport();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() {
    // The error form stores each new list in the global; the check keeps an older instance from
    // wiping a newer one's pointer.
    if (F_ProcessarContabilizacaoInconsistencia == this) F_ProcessarContabilizacaoInconsistencia = nullptr;
}

void TF_ProcessarContabilizacaoInconsistencia::buildReport() {
    using report::Band;
    Relatorio = std::make_unique<report::Document>();
    report::Document& r = *Relatorio;
    r.title = QString::fromUtf8("Relação Inconsistências Contabilização");
    r.page.orientation = report::Orientation::Landscape;
    r.defaultFont = QFont("DejaVu Sans", 8);
    // The report gets only a plain pointer; pipeline_ owns the object and has to stay alive for as
    // long as the report is laid out. The pipeline in turn reads the query, so that has to exist
    // first.
    pipeline_ = std::make_unique<report::DataSetPipeline>(*Q_Inconsistencia);
    r.setPipeline(pipeline_.get());
    r.beforePrint = [this](report::Document&) { RelatorioBeforePrint(); };

    // Read after the orientation is set, since the landscape width is the one the positions below
    // are based on.
    const double width = r.page.printableWidth();
    QFont bold = r.defaultFont;
    bold.setBold(true);

    Band& header = r.pageHeader();
    // Holds the title (0 to 8), company (11 to 16), period (16.5 to 21.5), column captions (24 to
    // 29) and the closing line at 29.5.
    header.height = 30;
    report::Element& titulo = header.addLabel("ppTitulo", QRectF(0, 0, width, 8), r.title);
    titulo.font = QFont("DejaVu Sans", 13, QFont::Bold);
    titulo.alignment = Qt::AlignHCenter | Qt::AlignTop;
    header.addLabel("ppLabelEmpresa", QRectF(0, 11, 18, 5), "Empresa:").font = bold;
    // Left empty here and filled by RelatorioBeforePrint, which finds it by this name, as it does
    // pplbPeriodo.
    header.addLabel("pplbEmpresa", QRectF(19, 11, 160, 5), {});
    header.addLabel("ppLabelPeriodo", QRectF(0, 16.5, 18, 5), QString::fromUtf8("Período:")).font = bold;
    header.addLabel("pplbPeriodo", QRectF(19, 16.5, 160, 5), {});

    // Columns of the report: company, species, date, key, document, description.
    struct Campo {
        const char* field;
        const char* caption;
        double left, width;
    };
    // Each column starts one unit after the previous one ends: 0 + 16 + 1 = 17, 17 + 38 + 1 = 56,
    // and so on to 158. The description takes the rest, so a page width of 270 would leave it 112;
    // the width has to exceed 158.
    const Campo campos[] = {{"CODIGO_EMPRESA", "Empresa", 0, 16},
                            {"ESPECIE", "Espécie", 17, 38},
                            {"DATA", "Data", 56, 20},
                            {"CHAVE", "Chave", 77, 45},
                            {"DOCUMENTO", "Documento", 123, 34},
                            {"DESCRICAO_ERRO", "Descrição", 158, width - 158}};
    for (const Campo& c : campos)
        header.addLabel(QString("ppCol") + c.field, QRectF(c.left, 24, c.width, 5), QString::fromUtf8(c.caption)).font =
            bold;
    header.addLine("ppLinhaCabecalho", QRectF(0, 29.5, width, 0), report::LineKind::Top);

    Band& detail = r.detail();
    detail.height = 5.5;
    for (const Campo& c : campos) {
        const QRectF rect(c.left, 0.5, c.width, 4.5);
        // The description is the one column of free length, so it becomes a wrapping, stretching
        // memo instead of a single-line field.
        if (QString(c.field) == "DESCRICAO_ERRO") {
            report::Element& memo = detail.addMemo("ppDescricao", rect);
            memo.field = c.field;
            memo.wordWrap = true;
            memo.stretch = true;
        } else {
            detail.addField(QString("pp") + c.field, rect, c.field, QString(c.field) == "DATA" ? "dd/mm/yyyy" : "");
        }
    }

    Band& footer = r.pageFooter();
    footer.height = 8;
    footer.addLine("ppLinhaRodape", QRectF(0, 1, width, 0), report::LineKind::Top);
    footer.addLabel("ppProduto", QRectF(0, 2.5, 80, 5), "Karvo ERP");
    footer.addLabel("ppLabelEmissao", QRectF(width / 2 - 30, 2.5, 16, 5), QString::fromUtf8("Emissão:"));
    // In this mask "nn" stands for minutes, because "mm" is already the month.
    footer.addSystemField("ppEmissao", QRectF(width / 2 - 13, 2.5, 40, 5), report::SystemKind::PrintDateTime,
                          "dd/mm/yyyy hh:nn");
    footer.addLabel("ppLabelPagina", QRectF(width - 30, 2.5, 10, 5), "Pag.:");
    footer.addSystemField("ppPagina", QRectF(width - 19, 2.5, 19, 5), report::SystemKind::PageNumber);
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = RazaoSocialEmpresa(EmpresaAtual().toDouble());
    // The date comes from the server, not the workstation. It serves as both start and end of the
    // period, and stays as it was when the form was created.
    const QString hoje = DataHoraServidor().date().toString("dd/MM/yyyy");
    sPeriodoContabil = hoje + " a " + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* Sender) { TF_Single_Form5::FormShow(Sender); }

// The document is built once but laid out anew on each click.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) { report::print(Relatorio->layOut(), Printer); }

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    // These names have to match the labels created in buildReport.
    Relatorio->element("pplbEmpresa").text = sEmpresaContabil;
    Relatorio->element("pplbPeriodo").text = sPeriodoContabil;
}
