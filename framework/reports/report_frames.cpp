/*
 * Builds the page header and footer common to the reports, feeds them from a dataset and shows
 * them in the preview. The constructor places the elements for portrait; TurnLandscape then shifts
 * or widens them. LayOut and Preview both hold the dataset's cursor still while the document reads
 * rows through the pipeline the frame owns.
 */
#include "framework/reports/report_frames.h"

#include "framework/reports/cursor_parado.h"
#include "framework/reports/preview.h"

#include "framework/routines/u_karvo_lookups.h"

#include <data/dataset.h>
#include <report/dataset_pipeline.h>

namespace fw {

namespace {

// How far the footer's right-hand texts move when the page turns: the width
// a landscape A4 gains, in the frame's pixel units.
constexpr double kFooterShift = 328;

}  // namespace

// The flag does two things: it adds a logo load before the page header and, kept as geracao5_,
// makes Preview propose PDF.
RelatorioFrame::RelatorioFrame(QObject* owner, bool logoBeforeHeader) : QObject(owner), geracao5_(logoBeforeHeader) {
    using report::Band;
    report::Document& r = QuickRep1;
    r.title = QString::fromUtf8("Visualização");
    r.page = report::PageSetup{};  // A4 portrait, 10 mm margins
    r.defaultFont = QFont("DejaVu Sans", 8);
    // 210 mm less two 10 mm margins gives 190, and the right-hand footer items are measured back
    // from it: the page number starts at 174 and ends at 190.
    const double width = BandWidth();

    Band& header = r.pageHeader();
    header.name = "PageHeaderBand1";
    header.height = 20;
    QRImage1 = &header.addImage("QRImage1", QRectF(0, 1, 40, 16));
    QRImage1->imageMode = report::ImageMode::KeepAspect;
    QRLabel1 = &header.addLabel("QRLabel1", QRectF(45, 6, width - 45, 8), QString::fromUtf8("Título do Relatório"));
    QRLabel1->font = QFont("DejaVu Sans", 12, QFont::Bold);
    QRLabel1->alignment = Qt::AlignRight | Qt::AlignVCenter;
    header.addLine("QRShape1", QRectF(0, 19, width, 0), report::LineKind::Top);

    Band& footer = r.pageFooter();
    footer.name = "PageFooterBand1";
    footer.height = 8;
    footer.addLine("QRShape2", QRectF(0, 1, width, 0), report::LineKind::Top);
    QRLabelProduto = &footer.addLabel("QRLabelProduto", QRectF(0, 2.5, 60, 5), "Karvo ERP");
    QRLabelEmissao = &footer.addLabel("QRLabelEmissao", QRectF(width - 88, 2.5, 15, 5), QString::fromUtf8("Emissão:"));
    QRSysData1 = &footer.addSystemField("QRSysData1", QRectF(width - 73, 2.5, 36, 5), report::SystemKind::PrintDateTime,
                                        "dd/mm/yyyy hh:nn:ss");
    QRLabelPagina = &footer.addLabel("QRLabelPagina", QRectF(width - 30, 2.5, 14, 5), QString::fromUtf8("Página:"));
    QRSysData2 = &footer.addSystemField("QRSysData2", QRectF(width - 16, 2.5, 16, 5), report::SystemKind::PageNumber);

    r.columnHeader().name = "ColumnHeaderBand1";
    r.detail().name = "DetailBand1";

    r.beforePrint = [this](report::Document&) { CarregaLogotipo(); };
    // Whichever event comes first loads the logo; the tag turns the other into a no-op.
    if (logoBeforeHeader) header.beforePrint = [this](report::Band&) { CarregaLogotipo(); };
}

// Defined here because the header only declares DataSetPipeline, and unique_ptr needs the full
// type to delete it.
RelatorioFrame::~RelatorioFrame() = default;

void RelatorioFrame::CarregaLogotipo() {
    if (!QRImage1->visible || QRImage1Tag != 0) return;
    // Set before the attempt, so a failed load is not repeated on each page. A hidden logo returns
    // earlier without setting it and can still load once made visible.
    QRImage1Tag = 1;
    try {
        const QImage logo = LogotipoEmpresa();
        if (!logo.isNull()) QRImage1->image = logo;
    } catch (const std::exception&) {
        // The frame keeps its own picture.
    }
}

void RelatorioFrame::TurnLandscape() {
    // A second call would shift the elements again.
    if (Landscape()) return;
    const double before = BandWidth();
    QuickRep1.page.orientation = report::Orientation::Landscape;
    const double gained = BandWidth() - before;
    // 328 pixels are about 86.8 mm against 87 mm gained, so the page number ends near 276.8,
    // inside the 277 mm band.
    const double shift = PixelsToMm(kFooterShift);
    for (report::Element* e : {QRLabelEmissao, QRSysData1, QRLabelPagina, QRSysData2}) e->rect.translate(shift, 0);
    // The title and the rules run along their bands.
    QRLabel1->rect.setWidth(QRLabel1->rect.width() + gained);
    for (const char* line : {"QRShape1", "QRShape2"}) {
        report::Element& e = QuickRep1.element(line);
        e.rect.setWidth(e.rect.width() + gained);
    }
}

void RelatorioFrame::setDataSet(TDataSet* dataSet) {
    dataSet_ = dataSet;
    // Replacing the pipeline destroys the old one, so the document must be given the new pointer,
    // or null, right after.
    pipeline_ = dataSet ? std::make_unique<report::DataSetPipeline>(*dataSet) : nullptr;
    QuickRep1.setPipeline(pipeline_.get());
}

report::Layout RelatorioFrame::LayOut() {
    CursorParado parado(dataSet_);
    return QuickRep1.layOut();
}

bool RelatorioFrame::Preview() {
    // Lives until the modal preview closes, not just during the layout.
    CursorParado parado(dataSet_);
    // Generation 5 proposes PDF as the save type.
    return PreviewRelatorio(QuickRep1, geracao5_ ? QString::fromUtf8("Arquivo PDF (*.pdf)|*.pdf") : QString());
}

}  // namespace fw

TF_Relatorio_Default5::TF_Relatorio_Default5(QObject* owner) : RelatorioFrame(owner, true) {
    setObjectName("F_Relatorio_Default5");
}

TF_Relatorio_Default::TF_Relatorio_Default(QObject* owner) : RelatorioFrame(owner, false) {
    setObjectName("F_Relatorio_Default");
}
