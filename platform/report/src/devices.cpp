#include "report/devices.h"
#include "report/pipeline.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

namespace {

PrintDialogHook& dialogHook() {
    static PrintDialogHook hook;
    return hook;
}

bool runDialog(QPrinter& printer, int pageCount) {
    if (dialogHook()) return dialogHook()(printer, pageCount);
    QPrintDialog dialog(&printer);
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    return dialog.exec() == QDialog::Accepted;
}

QPageLayout pageLayoutOf(const Layout& layout) {
    const QSizeF size = layout.pages.empty() ? QSizeF(210, 297) : layout.pages.front().size;
    // The paper in portrait, turned by the orientation.
    const QSizeF paper(std::min(size.width(), size.height()), std::max(size.width(), size.height()));
    const bool landscape = size.width() > size.height();
    return QPageLayout(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

}  // namespace

void paintPage(QPainter& painter, const Layout& layout, int pageIndex, double s, const QPointF& origin) {
    if (pageIndex < 0 || pageIndex >= layout.pageCount()) return;
    const Page& page = layout.pages[size_t(pageIndex)];
    // Fonts sized for the device: a point stays a point of the printed page.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    std::vector<QFont> fonts;
    fonts.reserve(layout.fonts.size());
    for (QFont f : layout.fonts) {
        f.setPointSizeF(std::max(0.01, f.pointSizeF() * 25.4 * s / dpi));
        fonts.push_back(f);
    }
    auto map = [&](const QRectF& r) {
        return QRectF(origin.x() + r.left() * s, origin.y() + r.top() * s, r.width() * s, r.height() * s);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    int currentFont = -1;
    QColor currentColor;
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Text: {
            if (item.text.isEmpty()) break;
            if (item.font != currentFont && size_t(item.font) < fonts.size()) {
                painter.setFont(fonts[size_t(item.font)]);
                currentFont = item.font;
            }
            if (item.color != currentColor) {
                painter.setPen(item.color);
                currentColor = item.color;
            }
            painter.drawText(map(item.rect), item.alignment | Qt::TextDontClip | Qt::TextSingleLine, item.text);
            break;
        }
        case PageItem::Kind::Image:
            painter.drawImage(map(item.rect), item.image);
            break;
        case PageItem::Kind::Line:
        case PageItem::Kind::Rectangle:
        case PageItem::Kind::Ellipse: {
            QPen pen(item.color);
            pen.setWidthF(std::max(item.penWidth * s, 0.0));
            if (item.penWidth <= 0) pen.setStyle(Qt::NoPen);
            painter.setPen(pen);
            currentColor = QColor();
            const QRectF r = map(item.rect);
            if (item.kind == PageItem::Kind::Line) {
                painter.drawLine(r.topLeft(), r.bottomRight());
            } else {
                painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
                if (item.kind == PageItem::Kind::Rectangle) painter.drawRect(r);
                else painter.drawEllipse(r);
                painter.setBrush(Qt::NoBrush);
            }
            break;
        }
        }
    }
    painter.restore();
}

void writePdf(const Layout& layout, const QString& fileName) {
    {
        // QPdfWriter says nothing about a file it cannot write: find out first.
        QFile probe(fileName);
        const bool existed = probe.exists();
        if (!probe.open(QIODevice::WriteOnly)) {
            throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": %2")
                            .arg(fileName, probe.errorString()));
        }
        probe.close();
        if (!existed) probe.remove();
    }
    QPdfWriter writer(fileName);
    writer.setTitle(layout.title);
    writer.setCreator(QStringLiteral("Karvo"));
    writer.setPageLayout(pageLayoutOf(layout));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\"").arg(fileName));
    const double s = writer.resolution() / 25.4;
    for (int i = 0; i < layout.pageCount(); ++i) {
        if (i > 0) writer.newPage();
        paintPage(painter, layout, i, s);
    }
    if (!painter.end())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\"").arg(fileName));
}

bool print(const Layout& layout, QPrinter& printer, const PrintOptions& options) {
    const int count = layout.pageCount();
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(layout));
    if (!layout.title.isEmpty()) printer.setDocName(layout.title);
    int from = options.fromPage > 0 ? options.fromPage : 1;
    int to = options.toPage > 0 ? options.toPage : count;
    int copies = std::max(1, options.copies);
    if (options.dialog) {
        printer.setFromTo(0, 0);
        printer.setPrintRange(QPrinter::AllPages);
        printer.setCopyCount(copies);
        if (!runDialog(printer, count)) return false;
        switch (printer.printRange()) {
        case QPrinter::PageRange:
            from = printer.fromPage() > 0 ? printer.fromPage() : 1;
            to = printer.toPage() > 0 ? printer.toPage() : count;
            break;
        case QPrinter::CurrentPage:
            from = to = std::clamp(options.currentPage, 1, std::max(1, count));
            break;
        default:
            from = 1;
            to = count;
        }
        copies = std::max(1, printer.copyCount());
    }
    from = std::max(1, from);
    to = std::min(count, to);
    if (from > to) return true;  // nothing in the range

    // Copies the printer cannot make itself are printed here, collated.
    int rounds = 1;
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
    } else {
        printer.setCopyCount(1);
        rounds = copies;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Não foi possível iniciar a impressão em \"%1\"").arg(printer.printerName()));
    const double s = printer.resolution() / 25.4;
    bool firstPage = true;
    for (int round = 0; round < rounds; ++round) {
        for (int i = from; i <= to; ++i) {
            if (!firstPage && !printer.newPage()) {
                painter.end();
                throw Error(QStringLiteral("A impressão foi interrompida na página %1").arg(i));
            }
            firstPage = false;
            paintPage(painter, layout, i - 1, s);
        }
    }
    painter.end();
    return true;
}

PrintDialogHook setPrintDialogHook(PrintDialogHook hook) {
    PrintDialogHook previous = std::move(dialogHook());
    dialogHook() = std::move(hook);
    return previous;
}

}  // namespace report
