/*
 * Sends a finished Layout to a painter, to PDF files or to a printer. Layout coordinates are
 * millimetres, which PagePainter multiplies by the pixels per millimetre of the device. PDF output
 * is made by Qt first, then read back with qpdf to set the page boxes, so Qt's painter must have
 * ended before qpdf opens the file. A batch is painted into one temporary document and then cut
 * into separate files by page count. Failures to write or print come out as Error, with a message
 * that names the file, the printer or the page.
 */
#include "report/devices.h"
#include "report/pipeline.h"

#include "ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>

// Current qpdf interfaces only (no PointerHolder).
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>

namespace report {

namespace {

bool runDialog(QPrinter& printer) {
    TPrintDialog dialog;
    dialog.Printer = &printer;
    return dialog.Execute();
}

// Only the first page decides the paper, and a layout without pages gets A4 portrait. A first page
// of 297 x 210 mm gives 210 x 297 paper turned to landscape; a square page counts as portrait.
QPageLayout pageLayoutOf(const Layout& layout) {
    const QSizeF size = layout.pages.empty() ? QSizeF(210, 297) : layout.pages.front().size;
    // The paper in portrait, turned by the orientation.
    const QSizeF paper(std::min(size.width(), size.height()), std::max(size.width(), size.height()));
    const bool landscape = size.width() > size.height();
    // ExactMatch keeps Qt from replacing the paper with a standard size that is merely close. The
    // margins are zero because the layout's coordinates already include them.
    return QPageLayout(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Qt writes each page's box in whole points; the box of the file is set to
// the pages' own sizes (180 mm: 510.24 pt), to a hundredth of a point.
void setPageBoxes(std::vector<QPDFPageObjectHelper>& pages, const std::vector<QSizeF>& sizes) {
    // Pages and sizes pair up by position. The loop stops at the shorter list, so a page without a
    // size keeps the box Qt gave it.
    for (size_t i = 0; i < pages.size() && i < sizes.size(); ++i) {
        const QSizeF mm = sizes[i];
        auto box = QPDFObjectHandle::newArray();
        box.appendItem(QPDFObjectHandle::newInteger(0));
        box.appendItem(QPDFObjectHandle::newInteger(0));
        // Rounding happens in hundredths of a point: 210 mm is 59527.56 hundredths, rounded to
        // 59528 and written as 595.28.
        box.appendItem(QPDFObjectHandle::newReal(std::round(mm.width() * 7200 / 25.4) / 100, 2));
        box.appendItem(QPDFObjectHandle::newReal(std::round(mm.height() * 7200 / 25.4) / 100, 2));
        pages[i].getObjectHandle().replaceKey("/MediaBox", box);
    }
}

void writeBytes(const QString& fileName, const Buffer& bytes) {
    QFile f(fileName);
    // A short write counts as a failure. The flush brings out errors that QFile's buffer would
    // otherwise hide until the file is closed, when nothing checks for them.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(bytes.getBuffer()), qint64(bytes.getSize())) != qint64(bytes.getSize()) ||
        !f.flush())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": %2").arg(fileName, f.errorString()));
}

void exactPageBoxes(const QString& fileName, const std::vector<QSizeF>& sizes) {
    const QByteArray name = QFile::encodeName(fileName);
    std::shared_ptr<Buffer> bytes;
    {
        // qpdf reads objects from the file as it needs them, so the new document is built
        // completely in memory and the QPDF object is gone before writeBytes truncates that same
        // file.
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(name.constData());
        auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
        setPageBoxes(pages, sizes);
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.write();
        bytes = writer.getBufferSharedPointer();
    }
    // Written back into the same file: its permissions and place stay.
    writeBytes(fileName, *bytes);
}

void exactPageBoxesOrThrow(const QString& fileName, const std::vector<QSizeF>& sizes) {
    try {
        // An Error from writeBytes already names the file and passes through unchanged; exceptions
        // from qpdf are turned into an Error, so callers have one type to handle.
        exactPageBoxes(fileName, sizes);
    } catch (const Error&) {
        throw;
    } catch (const std::exception& e) {
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": %2").arg(fileName, QString::fromUtf8(e.what())));
    }
}

}  // namespace

namespace {

// Paints pages of one layout at one scale. Plain text goes out as glyph runs
// of a raw font sized for the device, which skips Qt's text shaping (most of
// the cost of a long listing); other text goes through drawText.
class PagePainter {
public:
    // The painter and the layout are kept by reference and must outlive this object. Fonts are
    // prepared once here, so a loop over many pages should share one PagePainter.
    PagePainter(QPainter& painter, const Layout& layout, double pixelsPerMm)
        : painter_(painter), layout_(layout), s_(pixelsPerMm) {
        const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
        for (const QFont& base : layout.fonts) {
            Font f;
            f.font = base;
            // drawText converts points to pixels with the device's own dpi, so the size is scaled
            // to cancel that out. At 8 pixels per mm on a 96 dpi device, 8 pt becomes 16.93 pt,
            // which Qt draws 22.58 pixels high; the raw font below gets the same 22.58 directly.
            // The lower bound is there because Qt rejects a point size of zero.
            f.font.setPointSizeF(std::max(0.01, base.pointSizeF() * 25.4 * s_ / dpi));
            f.raw = QRawFont::fromFont(base);
            if (f.raw.isValid()) {
                f.raw.setPixelSize(base.pointSizeF() / 72.0 * 25.4 * s_);
                f.ascent = f.raw.ascent();
                f.descent = f.raw.descent();
            }
            // Strike-out is counted too: the glyph runs built here carry no decoration, so both
            // kinds of text must go through drawText.
            f.underline = base.underline() || base.strikeOut();
            // Added even when the raw font is invalid, since PageItem::font indexes this list just
            // as it indexes layout.fonts.
            fonts_.push_back(std::move(f));
        }
    }

    // The page index counts from 0, and an index outside the layout paints nothing. The origin is
    // in device pixels and is not scaled.
    void paint(int pageIndex, const QPointF& origin) {
        if (pageIndex < 0 || pageIndex >= layout_.pageCount()) return;
        origin_ = origin;
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, true);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The painter may arrive with any font and pen, and restore() below brings those back, so
        // what was remembered from the page before no longer holds.
        currentFont_ = -1;
        currentColor_ = QColor();
        for (const PageItem& item : layout_.pages[size_t(pageIndex)].items) {
            switch (item.kind) {
            case PageItem::Kind::Text:
                text(item);
                break;
            case PageItem::Kind::Image:
                painter_.drawImage(map(item.rect), layout_.imageOf(item));
                break;
            default:
                shape(item);
                break;
            }
        }
        painter_.restore();
    }

private:
    struct Font {
        QFont font;
        QRawFont raw;
        double ascent = 0, descent = 0;
        bool underline = false;
    };

    QRectF map(const QRectF& r) const {
        return QRectF(origin_.x() + r.left() * s_, origin_.y() + r.top() * s_, r.width() * s_, r.height() * s_);
    }

    // An invalid currentColor_ means that the pen is unknown, which makes the next valid color set
    // it again.
    void pen(const QColor& color) {
        if (color != currentColor_) {
            painter_.setPen(color);
            currentColor_ = color;
        }
    }

    // Accepts text in which one UTF-16 unit can stand for one glyph, such as Latin letters with
    // accents, general punctuation and the euro sign. Combining marks, surrogates and control
    // characters such as tabs are refused and take the drawText path.
    static bool plain(const QString& text) {
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (!(u >= 0x20 && u < 0x300) && !(u >= 0x2000 && u < 0x2070) && u != 0x20AC) return false;
        }
        return true;
    }

    void text(const PageItem& item) {
        // The cast turns a negative font index into a huge number, so this one comparison rejects
        // both ends of the range.
        if (item.text.isEmpty() || size_t(item.font) >= fonts_.size()) return;
        Font& f = fonts_[size_t(item.font)];
        const QRectF r = map(item.rect);
        pen(item.color);
        if (f.raw.isValid() && !f.underline && plain(item.text) && glyphs(f, item, r)) return;
        if (item.font != currentFont_) {
            painter_.setFont(f.font);
            currentFont_ = item.font;
        }
        // The layout has already split text into lines, so each item is one line. TextDontClip
        // lets a text wider than its rectangle run past it instead of being cut off.
        painter_.drawText(r, item.alignment | Qt::TextDontClip | Qt::TextSingleLine, item.text);
    }

    // Draws the text as one glyph run. Each return of false comes before anything is painted, so
    // the caller can fall back to drawText without printing the text twice.
    bool glyphs(Font& f, const PageItem& item, const QRectF& r) {
        const int length = int(item.text.size());
        indexes_.resize(size_t(length));
        advances_.resize(size_t(length));
        int count = length;
        if (!f.raw.glyphIndexesForChars(item.text.constData(), length, indexes_.data(), &count) || count != length)
            return false;
        for (int i = 0; i < count; ++i)
            if (indexes_[size_t(i)] == 0) return false;  // not in this font: let Qt find a fallback
        if (!f.raw.advancesForGlyphIndexes(indexes_.data(), advances_.data(), count, QRawFont::KernedAdvances))
            return false;
        double width = 0;
        positions_.resize(size_t(count));
        // Positions are running sums of the advances: advances of 5, 7 and 6 give x positions 0, 5
        // and 12 and a total width of 18, which the alignment below needs.
        for (int i = 0; i < count; ++i) {
            positions_[size_t(i)] = QPointF(width, 0);
            width += advances_[size_t(i)].x();
        }
        double x = r.left();
        if (item.alignment & Qt::AlignRight)
            x = r.right() - width;
        else if (item.alignment & Qt::AlignHCenter)
            x = r.left() + (r.width() - width) / 2;
        // A glyph run is placed by its baseline, not by its top. Centred in a height of 20 with
        // ascent 9 and descent 3, the baseline lies (20 - 12) / 2 + 9 = 13 below the top.
        double baseline = r.top() + f.ascent;
        if (item.alignment & Qt::AlignBottom)
            baseline = r.bottom() - f.descent;
        else if (item.alignment & Qt::AlignVCenter)
            baseline = r.top() + (r.height() - f.ascent - f.descent) / 2 + f.ascent;
        QGlyphRun run;
        run.setRawFont(f.raw);
        run.setGlyphIndexes(QList<quint32>(indexes_.begin(), indexes_.begin() + count));
        run.setPositions(QList<QPointF>(positions_.begin(), positions_.end()));
        painter_.drawGlyphRun(QPointF(x, baseline), run);
        return true;
    }

    void shape(const PageItem& item) {
        QPen p(item.color);
        p.setWidthF(std::max(item.penWidth * s_, 0.0));
        // Qt draws a pen of width 0 as a hairline, so an item without a pen width needs NoPen to
        // stay without an outline.
        if (item.penWidth <= 0) p.setStyle(Qt::NoPen);
        painter_.setPen(p);
        // The pen was set without going through pen(), so the remembered color is dropped;
        // otherwise a following text could keep this shape's pen.
        currentColor_ = QColor();
        const QRectF r = map(item.rect);
        if (item.kind == PageItem::Kind::Line) {
            // A line is drawn as the diagonal of its rectangle. The engine supplies rectangles of
            // zero height or zero width, which makes it horizontal or vertical.
            painter_.drawLine(r.topLeft(), r.bottomRight());
            return;
        }
        painter_.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        if (item.kind == PageItem::Kind::Rectangle)
            painter_.drawRect(r);
        else
            painter_.drawEllipse(r);
        painter_.setBrush(Qt::NoBrush);
    }

    QPainter& painter_;
    const Layout& layout_;
    double s_;
    QPointF origin_;
    std::vector<Font> fonts_;
    int currentFont_ = -1;
    QColor currentColor_;
    // Scratch buffers of glyphs(), kept between calls to save an allocation for each text.
    std::vector<quint32> indexes_;
    std::vector<QPointF> advances_, positions_;
};

}  // namespace

// The scale is in pixels per millimetre. Each call prepares all the layout's fonts again, which
// suits painting a single page.
void paintPage(QPainter& painter, const Layout& layout, int pageIndex, double s, const QPointF& origin) {
    PagePainter(painter, layout, s).paint(pageIndex, origin);
}

namespace {

// QPdfWriter says nothing about a file it cannot write: find out first.
void probeWritable(const QString& fileName) {
    QFile probe(fileName);
    const bool existed = probe.exists();
    // WriteOnly truncates, so an existing file is already empty after this check, while one that
    // the check itself created is removed again.
    if (!probe.open(QIODevice::WriteOnly)) {
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": %2").arg(fileName, probe.errorString()));
    }
    probe.close();
    if (!existed) probe.remove();
}


}  // namespace

void writePdf(const Layout& layout, const QString& fileName) {
    probeWritable(fileName);
    QPdfWriter writer(fileName);
    writer.setTitle(layout.title);
    writer.setCreator(QStringLiteral("Karvo"));
    writer.setPageLayout(pageLayoutOf(layout));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\"").arg(fileName));
    // Resolution in dots per inch divided by 25.4 gives pixels per millimetre: 1200 dpi is about
    // 47.24.
    PagePainter pages(painter, layout, writer.resolution() / 25.4);
    for (int i = 0; i < layout.pageCount(); ++i) {
        // The writer starts on its first page, so newPage() belongs only between pages. A layout
        // without pages leaves one blank page.
        if (i > 0) writer.newPage();
        pages.paint(i, {});
    }
    if (!painter.end()) throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\"").arg(fileName));
    std::vector<QSizeF> sizes;
    for (const Page& p : layout.pages) sizes.push_back(p.size);
    if (!sizes.empty()) exactPageBoxesOrThrow(fileName, sizes);
}

void writePdfs(const std::vector<const Layout*>& layouts, const QStringList& fileNames) {
    if (layouts.size() != size_t(fileNames.size())) throw Error(QStringLiteral("writePdfs: one file per layout"));
    if (layouts.empty()) return;
    if (layouts.size() == 1) {
        writePdf(*layouts.front(), fileNames.front());
        return;
    }
    // All targets are checked before any painting, so one bad name stops the batch before the work
    // starts.
    for (const QString& name : fileNames) probeWritable(name);

    // Every page into one document, beside the first file (its folder may be private).
    QTemporaryFile all(QFileInfo(fileNames.front()).absoluteDir().filePath(QStringLiteral(".lote-XXXXXX.pdf")));
    if (!all.open()) throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": %2").arg(fileNames.front(), all.errorString()));
    // Only the unique name is needed from here, as the writer opens the file itself. The temporary
    // file is deleted when `all` goes out of scope, also after an exception.
    all.close();
    {
        QPdfWriter writer(all.fileName());
        writer.setCreator(QStringLiteral("Karvo"));
        writer.setPageLayout(pageLayoutOf(*layouts.front()));
        QPainter painter;
        if (!painter.begin(&writer)) throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\"").arg(fileNames.front()));
        bool first = true;
        for (const Layout* layout : layouts) {
            PagePainter pages(painter, *layout, writer.resolution() / 25.4);
            for (int i = 0; i < std::max(1, layout->pageCount()); ++i) {
                if (!first) {
                    // A new page layout takes effect at the next newPage(), so it has to be set
                    // before that call.
                    writer.setPageLayout(pageLayoutOf(*layout));
                    writer.newPage();
                }
                first = false;
                if (i < layout->pageCount()) pages.paint(i, {});
            }
        }
        if (!painter.end()) throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\"").arg(fileNames.front()));
    }

    const QByteArray name = QFile::encodeName(all.fileName());
    // The pages refer to objects inside this document, so it must stay alive until the last output
    // file has been built.
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    std::vector<QPDFPageObjectHelper> pages;
    try {
        pdf.processFile(name.constData());
        pages = QPDFPageDocumentHelper(pdf).getAllPages();
    } catch (const std::exception& e) {
        throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": %2").arg(fileNames.front(), QString::fromUtf8(e.what())));
    }
    // Index of the current layout's first page in the combined document. Layouts of 3, 0 and 2
    // pages start at 0, 3 and 4, because the empty one takes up a blank page.
    size_t next = 0;
    for (size_t k = 0; k < layouts.size(); ++k) {
        const Layout& layout = *layouts[k];
        // A layout without pages still gets the blank page writePdf gives it.
        const size_t count = size_t(std::max(1, layout.pageCount()));
        std::shared_ptr<Buffer> bytes;
        try {
            QPDF one;
            one.emptyPDF();
            QPDFPageDocumentHelper target(one);
            for (size_t i = next; i < next + count && i < pages.size(); ++i) target.addPage(pages[i], false);
            // Adding a page from another document makes a copy, so the boxes are set on the pages
            // read back from the new document and not on the source pages.
            auto own = target.getAllPages();
            std::vector<QSizeF> sizes;
            for (const Page& p : layout.pages) sizes.push_back(p.size);
            setPageBoxes(own, sizes);
            auto info = QPDFObjectHandle::newDictionary();
            if (!layout.title.isEmpty()) info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(layout.title.toStdString()));
            info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString("Karvo"));
            one.getTrailer().replaceKey("/Info", one.makeIndirectObject(info));
            QPDFWriter writer(one);
            writer.setOutputMemory();
            writer.write();
            bytes = writer.getBufferSharedPointer();
        } catch (const std::exception& e) {
            throw Error(QStringLiteral("Não foi possível gravar o arquivo PDF \"%1\": %2").arg(fileNames[int(k)], QString::fromUtf8(e.what())));
        }
        writeBytes(fileNames[int(k)], *bytes);
        next += count;
    }
}

// Returns false only when the dialog is not accepted; an empty range counts as success. Page
// numbers are 1-based and inclusive, and zero or less in the options means no limit on that side.
bool print(const Layout& layout, QPrinter& printer, const PrintOptions& options) {
    const int count = layout.pageCount();
    // With full page the origin is the corner of the paper, where the layout's coordinates start,
    // rather than the corner of the printable area.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(layout));
    if (!layout.title.isEmpty()) printer.setDocName(layout.title);
    int from = options.fromPage > 0 ? options.fromPage : 1;
    int to = options.toPage > 0 ? options.toPage : count;
    int copies = std::max(1, options.copies);
    if (options.dialog) {
        // Clears a range left on the printer by an earlier job. What the user picks in the dialog
        // then replaces the range and the copies from the options.
        printer.setFromTo(0, 0);
        printer.setPrintRange(QPrinter::AllPages);
        printer.setCopyCount(copies);
        if (!runDialog(printer)) return false;
        switch (printer.printRange()) {
        case QPrinter::PageRange:
            from = printer.fromPage() > 0 ? printer.fromPage() : 1;
            to = printer.toPage() > 0 ? printer.toPage() : count;
            break;
        case QPrinter::CurrentPage:
            // std::clamp needs an upper bound no lower than the lower one, hence max(1, count) for
            // a layout without pages.
            from = to = std::clamp(options.currentPage, 1, std::max(1, count));
            break;
        default:
            from = 1;
            to = count;
        }
        copies = std::max(1, printer.copyCount());
    }
    // With 5 pages, a request for 4 to 9 becomes 4 to 5, and one for 7 to 9 becomes 7 to 5, which
    // prints nothing.
    from = std::max(1, from);
    to = std::min(count, to);
    if (from > to) return true;  // nothing in the range

    // Copies the printer cannot make itself are printed here, collated.
    int rounds = 1;
    // Either the printer repeats the job or the loop below does, never both. Three copies of pages
    // 1 and 2 without printer support come out as 1, 2, 1, 2, 1, 2.
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
    } else {
        printer.setCopyCount(1);
        rounds = copies;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("Não foi possível iniciar a impressão em \"%1\"").arg(printer.printerName()));
    PagePainter pages(painter, layout, printer.resolution() / 25.4);
    bool firstPage = true;
    for (int round = 0; round < rounds; ++round) {
        for (int i = from; i <= to; ++i) {
            if (!firstPage && !printer.newPage()) {
                painter.end();
                throw Error(QStringLiteral("A impressão foi interrompida na página %1").arg(i));
            }
            firstPage = false;
            pages.paint(i - 1, {});
        }
    }
    painter.end();
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        std::vector<QSizeF> sizes;
        // The sizes must follow the order in which pages were printed, repeated rounds included,
        // since setPageBoxes matches them by position.
        for (int round = 0; round < rounds; ++round)
            for (int i = from; i <= to; ++i) sizes.push_back(layout.pages[size_t(i - 1)].size);
        exactPageBoxesOrThrow(printer.outputFileName(), sizes);
    }
    return true;
}

}  // namespace report
