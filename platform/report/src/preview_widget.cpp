/*
 * Shows one page of a laid-out document in a scroll area, at a scale in pixels per millimetre.
 * setPages takes the layout and starts at its first page; navigation runs through goToPage and
 * showPage, which repaint and signal a change. Zoom, margin and size changes meet in updateScale,
 * which derives scale_ from the mode and resizes the canvas. The canvas holds no page state and
 * asks its owner at each paint.
 */
#include "report/preview_widget.h"
#include "report/document.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>

namespace report {

class PreviewWidget::Canvas : public QWidget {
public:
    // The attribute tells Qt not to clear the background first, which works because paintEvent
    // begins by filling the whole exposed rectangle.
    explicit Canvas(PreviewWidget* owner) : QWidget(owner), owner_(owner) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
        const Layout* pages = owner_->pages();
        const int index = owner_->currentPage() - 1;
        if (!pages || index < 0 || index >= pages->pageCount()) return;
        const QSizeF size = pages->pages[size_t(index)].size * owner_->pixelsPerMm();
        const double dead = owner_->deadSpace();
        const QRectF sheet(dead, dead, size.width(), size.height());
        painter.fillRect(sheet.translated(4, 4), QColor(0x40, 0x40, 0x40));
        painter.fillRect(sheet, Qt::white);
        // Set after the shadow, which lies partly outside the sheet; from here on, items reaching
        // past the page edge are cut off.
        painter.setClipRect(sheet);
        paintPage(painter, *pages, index, owner_->pixelsPerMm(), sheet.topLeft());
    }

private:
    PreviewWidget* owner_;
};

PreviewWidget::PreviewWidget(QWidget* parent) : QScrollArea(parent), canvas_(new Canvas(this)) {
    setWidget(canvas_);
    // The canvas must keep the size updateScale gives it, since the scroll ranges follow from that
    // size.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    setFocusPolicy(Qt::StrongFocus);
    updateScale();
}

PreviewWidget::~PreviewWidget() = default;

void PreviewWidget::setDocument(Document& document) { setPages(std::make_shared<const Layout>(document.layOut())); }

void PreviewWidget::setPages(std::shared_ptr<const Layout> pages) {
    pages_ = std::move(pages);
    // Zero matches no real page, so showPage(1) below counts as a change and signals even if page
    // 1 was showing before.
    current_ = 0;
    updateScale();
    showPage(pageCount() > 0 ? 1 : 0);
}

int PreviewWidget::pageCount() const { return pages_ ? pages_->pageCount() : 0; }

void PreviewWidget::firstPage() { goToPage(1); }
void PreviewWidget::priorPage() { goToPage(current_ - 1); }
void PreviewWidget::nextPage() { goToPage(current_ + 1); }
void PreviewWidget::lastPage() { goToPage(pageCount()); }

void PreviewWidget::goToPage(int page) {
    if (pageCount() == 0) return;
    // Stepping back from page 1 asks for 0 and stays on 1. The empty case has to leave earlier,
    // because clamp needs an upper bound of at least 1.
    showPage(std::clamp(page, 1, pageCount()));
}

void PreviewWidget::showPage(int page) {
    const bool changed = page != current_;
    current_ = page;
    if (changed) updateScale();  // pages may differ in size
    canvas_->update();
    if (changed) {
        verticalScrollBar()->setValue(0);
        emit pageChanged(current_);
        emit statusChanged(statusText());
    }
}

void PreviewWidget::setZoomMode(ZoomMode mode) {
    mode_ = mode;
    updateScale();
}

void PreviewWidget::setZoomPercent(int percent) {
    percent_ = std::clamp(percent, 1, 1000);
    mode_ = ZoomMode::Percentage;
    updateScale();
}

// Works from the effective scale_, not percent_, so the fitted modes report a percentage too. At
// 96 dpi, 100% is 96 / 25.4 = 3.78 pixels per millimetre, so a scale of 1.89 gives 50.
int PreviewWidget::zoomPercent() const {
    const double screen = logicalDpiX() / 25.4;
    return int(scale_ / screen * 100 + 0.5);
}

void PreviewWidget::setDeadSpace(int pixels) {
    deadSpace_ = std::max(0, pixels);
    updateScale();
}

QString PreviewWidget::statusText() const {
    if (pageCount() == 0) return QString();
    return QStringLiteral("Página %1 de %2").arg(current_).arg(pageCount());
}

void PreviewWidget::updateScale() {
    const double screen = logicalDpiX() / 25.4;
    QSizeF page(210, 297);
    if (pages_ && pages_->pageCount() > 0) page = pages_->pages[size_t(std::max(0, current_ - 1))].size;
    const QSize view = viewport()->size();
    // Both sides of the margin together; the canvas draws the sheet one deadSpace_ in from the top
    // left.
    const double dead = 2.0 * deadSpace_;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    double scale = scale_;
    switch (mode_) {
    case ZoomMode::Percentage:
        scale = screen * percent_ / 100.0;
        break;
    case ZoomMode::PageWidth: {
        // Leave room for the vertical scroll bar the tall page will need.
        const double width = view.width() + (verticalScrollBar()->isVisible() ? 0 : -bar);
        // With a view of 800, a hidden bar of 16 and a deadSpace_ of 10, this is (784 - 20) / 210
        // = 3.64. The floor of 1.0 keeps a viewport narrower than the margins from giving a zero
        // or negative scale.
        scale = std::max(1.0, width - dead) / page.width();
        break;
    }
    case ZoomMode::WholePage:
        // The smaller ratio wins, so that width and height both fit.
        scale = std::min(std::max(1.0, view.width() - dead) / page.width(),
                         std::max(1.0, view.height() - dead) / page.height());
        break;
    }
    scale = std::max(scale, 0.05);
    const bool changed = std::abs(scale - scale_) > 1e-9;
    scale_ = scale;
    canvas_->resize(int(page.width() * scale_ + dead + 0.5), int(page.height() * scale_ + dead + 0.5));
    canvas_->update();
    if (changed) emit zoomChanged();
}

void PreviewWidget::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // A percentage does not depend on the viewport, so only the fitted modes need a new scale.
    if (mode_ != ZoomMode::Percentage) updateScale();
}

void PreviewWidget::scrollSteps(int steps) {
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void PreviewWidget::scrollStepsHorizontal(int steps) {
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
}

bool PreviewWidget::atTop() const { return verticalScrollBar()->value() <= verticalScrollBar()->minimum(); }
bool PreviewWidget::atBottom() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }
void PreviewWidget::scrollToTop() { verticalScrollBar()->setValue(verticalScrollBar()->minimum()); }
void PreviewWidget::scrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

bool PreviewWidget::print(QPrinter& printer, PrintOptions options) {
    if (!pages_) return false;
    // options is a copy, so the caller's own object keeps its page.
    options.currentPage = current_;
    // The qualifier is needed because the member print hides the namespace function.
    return report::print(*pages_, printer, options);
}

}  // namespace report
