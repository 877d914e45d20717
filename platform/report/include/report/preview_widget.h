#pragma once
// Screen preview of laid-out pages: one page at a time, zoom to the page
// width, the whole page or a percentage, page navigation and printing. Pages
// are painted from the layout it holds; turning pages never lays out again.

#include "report/devices.h"
#include "report/page.h"

#include <QScrollArea>

#include <memory>

class QPrinter;

namespace report {

class Document;

class PreviewWidget : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percentage };

    explicit PreviewWidget(QWidget* parent = nullptr);
    ~PreviewWidget() override;

    void setDocument(Document& document);  // lays it out once
    void setPages(std::shared_ptr<const Layout> pages);
    const Layout* pages() const { return pages_.get(); }

    int pageCount() const;
    int currentPage() const { return current_; }  // 1-based; 0 without pages
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void goToPage(int page);  // clamped to the pages there are

    void setZoomMode(ZoomMode mode);
    void setZoomPercent(int percent);  // switches to Percentage
    ZoomMode zoomMode() const { return mode_; }
    int zoomPercent() const;  // the zoom in effect, as a percentage
    double pixelsPerMm() const { return scale_; }
    int deadSpace() const { return deadSpace_; }
    void setDeadSpace(int pixels);

    QString statusText() const;

    // Scrolling within the page, for the preview form's keys.
    void scrollSteps(int steps);  // vertical; negative goes up
    void scrollStepsHorizontal(int steps);
    bool atTop() const;
    bool atBottom() const;
    void scrollToTop();
    void scrollToBottom();

    // Prints the pages, through the print dialog unless options say otherwise.
    bool print(QPrinter& printer, PrintOptions options = dialogOptions());
    static PrintOptions dialogOptions() {
        PrintOptions o;
        o.dialog = true;
        return o;
    }

signals:
    void pageChanged(int page);
    void statusChanged(const QString& text);
    void zoomChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;
    void updateScale();
    void showPage(int page);

    std::shared_ptr<const Layout> pages_;
    Canvas* canvas_;
    int current_ = 0;
    ZoomMode mode_ = ZoomMode::PageWidth;
    int percent_ = 100;
    double scale_ = 1;
    int deadSpace_ = 30;
};

}  // namespace report
