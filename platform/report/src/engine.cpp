// Lays a Document out into pages in one pass; "page n of m" texts get their
// page count when the last page is known.

#include "report/document.h"
#include "report/value_text.h"

#include "data/format.h"

#include <hostdb/clock.h>

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <optional>

namespace report {

namespace {

// Tolerance in millimetres for comparing positions that are sums of doubles; without it a band
// that fits exactly could be pushed to the next page.
constexpr double kEps = 1e-6;
constexpr double kMeasureDpi = 1200;
constexpr double kMmPerInch = 25.4;

// Text measuring at a fixed high resolution, so that the layout does not
// depend on the screen; one QFontMetricsF per font.
class Measurer {
public:
    Measurer() : device_(1, 1, QImage::Format_ARGB32) {
        // A one-pixel image serves only to carry the resolution: 1200 / 0.0254 + 0.5 gives 47244
        // dots per metre.
        const int dpm = int(kMeasureDpi / 0.0254 + 0.5);
        device_.setDotsPerMeterX(dpm);
        device_.setDotsPerMeterY(dpm);
    }

    // The index is the one from fontIndex(), and a cached entry is returned without looking at the
    // font again, so an index must always come with the same font.
    const QFontMetricsF& metrics(int index, const QFont& font) {
        if (size_t(index) >= metrics_.size()) metrics_.resize(size_t(index) + 1);
        auto& m = metrics_[size_t(index)];
        if (!m) m = std::make_unique<QFontMetricsF>(font, &device_);
        return *m;
    }
    static double toMm(double px) { return px * kMmPerInch / kMeasureDpi; }
    double lineHeight(int index, const QFont& font) { return toMm(metrics(index, font).lineSpacing()); }
    double width(int index, const QFont& font, const QString& text) {
        return toMm(metrics(index, font).horizontalAdvance(text));
    }

    QStringList wrap(const QFont& font, const QString& text, double widthMm) {
        QStringList lines;
        const double widthPx = widthMm * kMeasureDpi / kMmPerInch;
        const QStringList paragraphs = text.split(u'\n');
        for (QString paragraph : paragraphs) {
            // Text with CR LF line ends leaves a CR at the end of each paragraph after the split.
            // An empty paragraph still yields an empty line, so blank lines keep their height.
            if (paragraph.endsWith(u'\r')) paragraph.chop(1);
            if (paragraph.isEmpty()) {
                lines << QString();
                continue;
            }
            QTextLayout layout(paragraph, font, &device_);
            QTextOption option;
            // Breaks between words where possible and inside a word only when it is wider than the
            // line by itself.
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(widthPx);
                // Spaces at the break are dropped, or they would push right-aligned and centred
                // lines out of place.
                QString part = paragraph.mid(line.textStart(), line.textLength());
                while (!part.isEmpty() && part.back().isSpace()) part.chop(1);
                lines << part;
            }
            layout.endLayout();
        }
        return lines;
    }

private:
    QImage device_;
    std::vector<std::unique_ptr<QFontMetricsF>> metrics_;
};

struct BlockItem {
    PageItem item;  // x on the page, y from the block's top
    QString pageTemplate;  // system fields: "%1" page, "%2" page count
};

// A band (or a slice of one) resolved and ready to place.
struct Block {
    // Height and extent differ when an item reaches below its band: the next band follows after
    // the height, while the page must have room for the larger of the two.
    std::vector<BlockItem> items;
    double height = 0;  // how far the next band moves down
    double extent = 0;  // lowest point of any item
    std::vector<double> cuts;  // where the block may be split across pages
    bool keepTogether = false;
};

// Where the last piece of a block landed: the page number, counted from 1, and the y of the
// piece's top on that page.
struct Placed {
    int page = 0;
    double y = 0;
};

// A section whose rows are being printed, with its offset from the left margin. Its column header
// is repeated on each page opened meanwhile.
struct ActiveSection {
    Section* section;
    double x;
};

// Position of a text that still contains %2, to be completed when the page count is known.
struct Fixup {
    size_t page;
    size_t item;
};

// Flow prints in the body and may break pages. Fixed prints at the current y and Bottom against
// the bottom margin, both without a page break.
enum class Placement { Flow, Fixed, Bottom };

class Engine {
public:
    explicit Engine(Document& document) : doc_(document) {}
    Layout run();

private:
    // What is needed to undo the printing of a group: the sizes of the output lists, the position
    // on the page, the variables' values, and the row and `first` flag of runRows.
    struct Checkpoint {
        size_t pages = 0, items = 0, fixups = 0;
        double y = 0, bodyTop = 0, bodyBottom = 0;
        std::vector<QVariant> variables;
        int recNo = 0;
        bool first = false;
    };

    Page& page() { return out_.pages.back(); }
    int pageNo() const { return int(out_.pages.size()); }
    // True while nothing has moved y below the page's headers. A page break at this point would
    // only produce another page with the same room.
    bool atBodyTop() const { return y_ <= bodyTop_ + kEps; }

    void openPage();
    void closePage();
    void newPage() {
        closePage();
        openPage();
    }
    void printBand(Band& band, Section* section, double x, Placement placement = Placement::Flow);
    Block buildBlock(const std::vector<Element*>& elements, double sliceTop, double advance, Section* section, double x,
                     bool keepTogether);
    void addElement(Block& block, Element& e, double top, double grow, Section* section, double x,
                    const QStringList* lines, double lineHeight);
    QString textOf(Element& e, Section* section);
    QImage imageOf(Element& e, Section* section);
    Placed place(Block& block);
    void putItems(std::vector<BlockItem>& items, double dy);
    void runSection(Section& section, double x);
    void runRows(Section& section, double x);
    void accumulate(Section& section);
    int fontIndex(const QFont& font);
    int imageIndex(const QImage& image);
    Checkpoint checkpoint(int recNo, bool first) const;
    void restore(const Checkpoint& cp);
    void collectVariables(Section& section);

    Document& doc_;
    Layout out_;
    Measurer measure_;
    double pageW_ = 0, pageH_ = 0;
    double y_ = 0, bodyTop_ = 0, bodyBottom_ = 0;
    bool inFrame_ = false;  // painting the page header or footer
    std::vector<ActiveSection> active_;
    std::vector<Fixup> fixups_;
    // Variables of all sections, sub-reports included. Checkpoints store values by position in
    // this list, so it must not change during the run.
    std::vector<Variable*> variables_;
    QDateTime printTime_;
    // The last bytes and the decoded image of each element that reads its picture from data.
    QHash<const Element*, std::pair<QByteArray, QImage>> blobImages_;
    // Runs parallel to Layout::fonts, where the same font may be stored with a converted size;
    // lookups must compare with the font as the element has it.
    std::vector<QFont> fontKeys_;  // fonts as the elements give them
    QHash<qint64, int> images_;  // QImage::cacheKey -> Layout::images
    int lastFont_ = -1;
};

// An element's own pipeline goes before that of its section.
DataPipeline* pipelineOf(Element& e, Section* section) {
    if (e.pipeline) return e.pipeline;
    if (section && section->pipeline) return section->pipeline;
    throw Error(QStringLiteral("O elemento '%1' não tem dados de onde ler '%2'").arg(e.name, e.field));
}

int Engine::fontIndex(const QFont& font) {
    // Neighbouring elements often share a font, so the last hit is tried before the search.
    if (lastFont_ >= 0 && fontKeys_[size_t(lastFont_)] == font) return lastFont_;
    for (size_t i = 0; i < fontKeys_.size(); ++i)
        if (fontKeys_[i] == font) return lastFont_ = int(i);
    QFont f = font;
    // A font set in pixels reports no point size, yet measuring and painting work from points. It
    // is converted at 96 dpi: 16 pixels become 12 pt.
    if (f.pointSizeF() <= 0) f.setPointSizeF(f.pixelSize() * 72.0 / 96.0);
    fontKeys_.push_back(font);
    out_.fonts.push_back(f);
    return lastFont_ = int(out_.fonts.size() - 1);
}

int Engine::imageIndex(const QImage& image) {
    // Copies of a QImage share their cache key, so a logo repeated on every page is stored once in
    // the layout.
    const auto it = images_.constFind(image.cacheKey());
    if (it != images_.constEnd()) return it.value();
    out_.images.push_back(image);
    const int index = int(out_.images.size() - 1);
    images_.insert(image.cacheKey(), index);
    return index;
}

QString Engine::textOf(Element& e, Section* section) {
    switch (e.kind) {
    case ElementKind::Label:
        return e.text;
    case ElementKind::Memo:
        if (e.field.isEmpty()) return e.text;
        [[fallthrough]];
    case ElementKind::DataField: {
        DataPipeline* p = pipelineOf(e, section);
        // Past the last row, or with no rows at all, a data element prints as empty text instead
        // of reading a value.
        if (p->eof()) return {};
        return e.displayFormat.isEmpty() ? p->displayText(e.field) : formatValue(p->value(e.field), e.displayFormat);
    }
    case ElementKind::Variable:
        return e.variable ? formatValue(e.variable->value, e.displayFormat) : QString();
    case ElementKind::SystemField:
        switch (e.systemKind) {
        case SystemKind::PrintDate:
        case SystemKind::PrintTime:
        case SystemKind::PrintDateTime:
            return FormatDateTime(e.displayFormat, printTime_);
        default:
            return e.text;  // a template, resolved when placed
        }
    default:
        return {};
    }
}

QImage Engine::imageOf(Element& e, Section* section) {
    if (e.field.isEmpty()) return e.image;
    DataPipeline* p = pipelineOf(e, section);
    const QByteArray data = p->eof() ? QByteArray() : p->value(e.field).toByteArray();
    auto it = blobImages_.find(&e);
    // Returning the earlier QImage for equal bytes saves the decoding and also keeps its cache
    // key, by which imageIndex() recognises it.
    if (it != blobImages_.end() && it->first == data) return it->second;
    QImage image;
    // Bytes that cannot be decoded leave a null image, for which addElement() prints nothing.
    if (!data.isEmpty()) image.loadFromData(data);
    blobImages_.insert(&e, {data, image});
    return image;
}

// Turns one element into page items. Horizontal positions are already final, but vertical ones
// count from the top of the block, because place() has yet to decide where the block goes.
void Engine::addElement(Block& block, Element& e, double top, double grow, Section* section, double x,
                        const QStringList* lines, double lineHeight) {
    const double left = doc_.page.leftMargin + x + e.rect.left();
    PageItem item;
    item.element = e.name;
    item.color = e.color;
    switch (e.kind) {
    case ElementKind::Image: {
        const QImage image = imageOf(e, section);
        if (image.isNull()) return;
        item.kind = PageItem::Kind::Image;
        QRectF r(left, top, e.rect.width(), e.rect.height());
        if (e.imageMode == ImageMode::KeepAspect) {
            // The picture is fitted into the element and centred: 400 x 200 pixels in a box of 40
            // x 40 mm become 40 x 20 mm, 10 mm below the top of the box.
            QSizeF s = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            r = QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
            item.image = imageIndex(image);
        } else if (e.imageMode == ImageMode::Normal) {
            // Normal mode prints at the image's own resolution, or at 96 dpi if it has none, and
            // cuts off what does not fit. At 96 dpi a box 50 mm wide shows the first 189 pixels.
            const double pxPerMmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() / 1000.0 : 96 / kMmPerInch;
            const double pxPerMmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() / 1000.0 : 96 / kMmPerInch;
            const double w = std::min(r.width(), image.width() / pxPerMmX);
            const double h = std::min(r.height(), image.height() / pxPerMmY);
            const QSize part(int(w * pxPerMmX + 0.5), int(h * pxPerMmY + 0.5));
            item.image = imageIndex(part == image.size() ? image : image.copy(QRect(QPoint(0, 0), part)));
            r.setSize(QSizeF(w, h));
        } else {
            item.image = imageIndex(image);
        }
        item.rect = r;
        block.items.push_back({std::move(item), {}});
        return;
    }
    case ElementKind::Line: {
        item.kind = PageItem::Kind::Line;
        item.penWidth = e.penWidth;
        const QRectF r(left, top, e.rect.width(), e.rect.height());
        switch (e.lineKind) {
        case LineKind::Top:
            item.rect = QRectF(r.topLeft(), r.topRight());
            break;
        case LineKind::Bottom:
            item.rect = QRectF(r.bottomLeft(), r.bottomRight());
            break;
        case LineKind::Left:
            item.rect = QRectF(r.topLeft(), r.bottomLeft());
            break;
        case LineKind::Right:
            item.rect = QRectF(r.topRight(), r.bottomRight());
            break;
        }
        block.items.push_back({std::move(item), {}});
        return;
    }
    case ElementKind::Shape:
        item.kind = e.shapeKind == ShapeKind::Ellipse ? PageItem::Kind::Ellipse : PageItem::Kind::Rectangle;
        item.penWidth = e.penWidth;
        item.fill = e.fill;
        item.rect = QRectF(left, top, e.rect.width(), e.rect.height() + grow);
        block.items.push_back({std::move(item), {}});
        return;
    case ElementKind::SubReport:
        return;
    default:
        break;
    }

    item.kind = PageItem::Kind::Text;
    item.font = fontIndex(e.font);
    QString pageTemplate;
    const bool isPageField = e.kind == ElementKind::SystemField && e.systemKind != SystemKind::PrintDate &&
                             e.systemKind != SystemKind::PrintTime && e.systemKind != SystemKind::PrintDateTime;
    // The page number is not settled before the block is placed, so only the template travels with
    // the item and its text stays empty for now.
    if (isPageField) pageTemplate = e.text;
    if (!lines) {
        QString text = isPageField ? QString() : textOf(e, section);
        double l = left, w = e.rect.width();
        if (e.autoSize && !isPageField) {
            // The rectangle shrinks or widens to the text, and the aligned edge stays put: a text
            // of 12 mm in a right-aligned element of 40 mm starts 28 mm further right.
            w = measure_.width(item.font, out_.fonts[size_t(item.font)], text);
            if (e.alignment & Qt::AlignRight)
                l = left + e.rect.width() - w;
            else if (e.alignment & Qt::AlignHCenter)
                l = left + (e.rect.width() - w) / 2;
        }
        item.alignment = e.alignment;
        item.rect = QRectF(l, top, w, e.rect.height());
        item.text = std::move(text);
        block.items.push_back({std::move(item), std::move(pageTemplate)});
        return;
    }
    // Several lines: one item each, top-aligned in its own line.
    item.alignment = (e.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    // Without stretch only whole lines that fit are printed, but at least one: a height of 10 mm
    // with lines of 4 mm shows two.
    const int fit = e.stretch ? int(lines->size()) : std::max(1, int((e.rect.height() + kEps) / lineHeight));
    const int count = std::min(int(lines->size()), fit);
    for (int i = 0; i < count; ++i) {
        PageItem line = item;
        line.rect = QRectF(left, top + i * lineHeight, e.rect.width(), lineHeight);
        line.text = lines->at(i);
        block.items.push_back({std::move(line), {}});
        // A stretched text may be split between its lines. With its top at 2 mm and three lines of
        // 4 mm the cuts are 6 and 10, and the one after the last line is 14.
        if (e.stretch && i > 0) block.cuts.push_back(top + i * lineHeight);
    }
    if (e.stretch && count > 0) block.cuts.push_back(top + count * lineHeight);
}

// Works in three passes: wrap the texts and find their growth, shift what lies below a grown text,
// then create the items. Element positions count from the band's top, and sliceTop is taken off to
// make them relative to the slice.
Block Engine::buildBlock(const std::vector<Element*>& elements, double sliceTop, double advance, Section* section,
                         double x, bool keepTogether) {
    Block block;
    block.keepTogether = keepTogether;
    block.height = advance;
    block.items.reserve(elements.size());

    // Text that runs over several lines, and how much stretching elements grow.
    struct Wrapped {
        QStringList lines;
        double lineHeight = 0;
        double grow = 0;
    };
    // Parallel to elements; an empty entry means the element prints as a single item.
    std::vector<std::optional<Wrapped>> wrapped(elements.size());
    bool anyGrow = false;
    for (size_t i = 0; i < elements.size(); ++i) {
        Element& e = *elements[i];
        const bool textKind = e.kind == ElementKind::Label || e.kind == ElementKind::DataField ||
                              e.kind == ElementKind::Memo || e.kind == ElementKind::Variable;
        if (!textKind) continue;
        // A label with line feeds is split even without word wrap, since each text item is painted
        // as a single line.
        if (!e.wordWrap && !e.stretch && !(e.kind == ElementKind::Label && e.text.contains(u'\n'))) continue;
        Wrapped w;
        const int fi = fontIndex(e.font);
        const QFont& font = out_.fonts[size_t(fi)];
        const QString text = textOf(e, section);
        w.lines = e.wordWrap ? measure_.wrap(font, text, e.rect.width()) : text.split(u'\n');
        if (w.lines.isEmpty()) w.lines << QString();
        w.lineHeight = measure_.lineHeight(fi, font);
        if (e.stretch) {
            // Five lines of 4 mm in an element 12 mm high grow by 8. A text shorter than its
            // element never shrinks it.
            w.grow = std::max(0.0, w.lines.size() * w.lineHeight - e.rect.height());
            anyGrow = anyGrow || w.grow > kEps;
        }
        wrapped[i] = std::move(w);
    }

    // Elements below a grown one move down by its growth (and by what moved it).
    std::vector<double> shift(elements.size(), 0.0);
    if (anyGrow) {
        std::vector<size_t> order(elements.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Going from top to bottom means that the shift of an element is final before those below
        // it read it.
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return elements[a]->rect.top() < elements[b]->rect.top(); });
        for (size_t a : order) {
            for (size_t b : order) {
                if (b == a || !wrapped[b] || wrapped[b]->grow <= kEps) continue;
                // Only elements that end above this one push it; those beside it do not. The
                // largest push counts, not the sum. If one memo grows by 8 and the memo below it
                // by 4, the second moves by 8 and what follows by 12.
                if (elements[b]->rect.bottom() <= elements[a]->rect.top() + kEps)
                    shift[a] = std::max(shift[a], shift[b] + wrapped[b]->grow);
            }
        }
        double designBottom = 0, grownBottom = 0;
        for (size_t i = 0; i < elements.size(); ++i) {
            designBottom = std::max(designBottom, elements[i]->rect.bottom() - sliceTop);
            grownBottom = std::max(
                grownBottom, elements[i]->rect.bottom() - sliceTop + shift[i] + (wrapped[i] ? wrapped[i]->grow : 0));
        }
        // The band grows by as much as its lowest edge moved, which keeps the designed space
        // underneath. From 12 to 20 mm, a band of 15 becomes 23.
        block.height = advance + std::max(0.0, grownBottom - designBottom);
    }

    for (size_t i = 0; i < elements.size(); ++i) {
        Element& e = *elements[i];
        const double top = e.rect.top() - sliceTop + shift[i];
        if (wrapped[i])
            addElement(block, e, top, wrapped[i]->grow, section, x, &wrapped[i]->lines, wrapped[i]->lineHeight);
        else
            addElement(block, e, top, 0, section, x, nullptr, 0);
    }
    block.extent = block.height;
    for (const BlockItem& bi : block.items) block.extent = std::max(block.extent, bi.item.rect.bottom());
    // Texts side by side add their cuts in element order, while place() relies on an ascending
    // list.
    std::sort(block.cuts.begin(), block.cuts.end());
    return block;
}

void Engine::putItems(std::vector<BlockItem>& items, double dy) {
    Page& p = page();
    for (BlockItem& bi : items) {
        bi.item.rect.translate(0, dy);
        if (!bi.pageTemplate.isEmpty()) {
            bi.item.text = bi.pageTemplate;
            bi.item.text.replace(QStringLiteral("%1"), QString::number(pageNo()));
            // The index is taken before the item is appended, so it is the one the item is about
            // to get.
            if (bi.item.text.contains(QStringLiteral("%2"))) fixups_.push_back({out_.pages.size() - 1, p.items.size()});
        }
        p.items.push_back(std::move(bi.item));
    }
    items.clear();
}

// Puts a block on the page, cutting it or opening new pages as needed. The block is used up in the
// process: its items are moved out and what remains after a cut is rebased to start at zero.
Placed Engine::place(Block& b) {
    // A cut is unusable when an item starts above it and ends below it, for instance a picture
    // beside a long memo.
    auto crosses = [&](double cut) {
        for (const BlockItem& bi : b.items)
            if (bi.item.rect.top() < cut - kEps && bi.item.rect.bottom() > cut + kEps) return true;
        return false;
    };
    for (;;) {
        const double room = bodyBottom_ - y_;
        const double need = std::max(b.height, b.extent);
        const bool mustFit = inFrame_ || need <= room + kEps;
        // At the top of the body a new page would offer no more room, so a block that must not or
        // cannot be split is printed here even if it runs over. Without this the loop would open
        // pages forever.
        if (mustFit || ((b.keepTogether || b.cuts.empty()) && atBodyTop())) {
            const Placed at{pageNo(), y_};
            putItems(b.items, y_);
            y_ += b.height;
            return at;
        }
        double cut = -1;
        if (!b.keepTogether) {
            // The cuts ascend, so the last one accepted is the lowest that fits: of 6, 10 and 14
            // with 12 mm of room, 10 is taken.
            for (double c : b.cuts)
                if (c > kEps && c <= room + kEps && !crosses(c)) cut = c;
            // On a fresh page where no cut fits, the first usable one beyond the room is taken,
            // which keeps the overrun as small as it can be.
            if (cut < 0 && atBodyTop()) {
                for (double c : b.cuts)
                    if (c > kEps && !crosses(c)) {
                        cut = c;
                        break;
                    }
                if (cut < 0) {  // cannot be split: let it run over
                    const Placed at{pageNo(), y_};
                    putItems(b.items, y_);
                    y_ += b.height;
                    return at;
                }
            }
        }
        // Nothing has been printed yet, so the whole block moves on. The next turn starts at the
        // top of the body, where one of the cases above must apply.
        if (cut < 0) {
            newPage();
            continue;
        }
        std::vector<BlockItem> now, later;
        for (BlockItem& bi : b.items) {
            if (bi.item.rect.top() < cut - kEps) {
                now.push_back(std::move(bi));
            } else {
                bi.item.rect.translate(0, -cut);
                later.push_back(std::move(bi));
            }
        }
        putItems(now, y_);
        b.items = std::move(later);
        // With a height of 20 mm and a cut at 10, the remainder is a block of 10 mm whose items
        // and cuts have moved up by 10.
        b.height = std::max(0.0, b.height - cut);
        b.extent = std::max(0.0, b.extent - cut);
        std::vector<double> cuts;
        for (double c : b.cuts)
            if (c > cut + kEps) cuts.push_back(c - cut);
        b.cuts = std::move(cuts);
        newPage();
    }
}

void Engine::printBand(Band& band, Section* section, double x, Placement placement) {
    if (!band.printable()) return;
    // The hook runs before the visibility test so that it can hide or show its own band; hooked()
    // below does the same for elements.
    if (band.beforePrint) band.beforePrint(band);
    if (!band.visible) return;
    // At the top of the body the band already has a fresh page, and a break would leave an empty
    // one behind.
    if (band.newPage && placement == Placement::Flow && !atBodyTop()) newPage();
    auto hooked = [](Element& e) {
        if (e.beforePrint) e.beforePrint(e);
        return e.visible;
    };
    // Sub-reports first: which of them print decides how the band is sliced.
    std::vector<Element*> subs, others;
    for (const auto& e : band.elements()) {
        if (e->kind != ElementKind::SubReport)
            others.push_back(e.get());
        else if (placement == Placement::Flow && hooked(*e))
            subs.push_back(e.get());
    }
    if (placement != Placement::Flow || subs.empty()) {
        std::vector<Element*> elements;
        elements.reserve(others.size());
        for (Element* e : others)
            if (hooked(*e)) elements.push_back(e);
        Block block = buildBlock(elements, 0, band.height, section, x,
                                 placement != Placement::Flow || band.keepTogether);
        if (placement == Placement::Flow) {
            place(block);
            return;
        }
        // Makes place() put the block down without a page break. These bands are printed while a
        // page is being opened or closed, where a break would call openPage() again from within.
        inFrame_ = true;
        // Measured upwards from the margin with the height after growth: on a page of 297 mm with
        // a margin of 10, a footer of 12 starts at 275.
        if (placement == Placement::Bottom) y_ = pageH_ - doc_.page.bottomMargin - block.height;
        place(block);
        inFrame_ = false;
        return;
    }
    // Slices of the band between its sub-reports; the elements beside a
    // sub-report print with the slice above it. Each slice's hooks run when
    // it prints, after the sub-reports above it (whose sums it may show).
    std::stable_sort(subs.begin(), subs.end(),
                     [](const Element* a, const Element* b) { return a->rect.top() < b->rect.top(); });
    double sliceTop = 0;
    for (size_t i = 0; i <= subs.size(); ++i) {
        const bool last = i == subs.size();
        // The slice takes elements whose top lies above the sub-report's bottom, yet it advances
        // only to the sub-report's top. In a band of 40 mm with a sub-report from 10 to 30, the
        // first slice advances 10 and the last, starting at 30, another 10.
        const double limit = last ? std::numeric_limits<double>::max() : subs[i]->rect.bottom();
        std::vector<Element*> part;
        for (Element* e : others)
            if (e->rect.top() >= sliceTop - kEps && e->rect.top() < limit - kEps) part.push_back(e);
        std::vector<Element*> shown;
        for (Element* e : part)
            if (hooked(*e)) shown.push_back(e);
        const double advance = std::max(0.0, (last ? band.height : subs[i]->rect.top()) - sliceTop);
        Block block = buildBlock(shown, sliceTop, advance, section, x, band.keepTogether);
        const double extent = block.extent;
        const Placed at = place(block);
        if (last) break;
        runSection(subs[i]->subReport(), x + subs[i]->rect.left());
        // A short sub-report may end above the elements printed beside it, so y moves below them.
        // After a page break those elements are on another page and do not count.
        if (pageNo() == at.page) y_ = std::max(y_, at.y + extent);
        sliceTop = subs[i]->rect.bottom();
    }
}

void Engine::openPage() {
    Page p;
    p.size = QSizeF(pageW_, pageH_);
    // The previous page's item count serves as an estimate to save reallocations.
    if (!out_.pages.empty()) p.items.reserve(out_.pages.back().items.size());
    out_.pages.push_back(std::move(p));
    y_ = doc_.page.topMargin;
    Band& footer = doc_.pageFooter();
    // Room for the footer is kept free from the start, as the footer itself is printed only when
    // the page closes.
    bodyBottom_ = pageH_ - doc_.page.bottomMargin - (footer.printable() && footer.visible ? footer.height : 0);
    bodyTop_ = y_;
    printBand(doc_.pageHeader(), &doc_.body(), 0, Placement::Fixed);
    // Column headers of the running sections are repeated from the outer to the inner one, each at
    // its own offset.
    for (const ActiveSection& a : active_) printBand(a.section->columnHeader, a.section, a.x, Placement::Fixed);
    // Set again below the headers, so that atBodyTop() does not take them for body content.
    bodyTop_ = y_;
}

void Engine::closePage() { printBand(doc_.pageFooter(), &doc_.body(), 0, Placement::Bottom); }

// Called before the detail band prints, so a running total shown there already includes its own
// row.
void Engine::accumulate(Section& s) {
    for (const auto& v : s.variables()) {
        switch (v->kind) {
        case Variable::Kind::Sum:
            if (s.pipeline && !v->field.isEmpty())
                v->value = v->value.toDouble() + s.pipeline->value(v->field).toDouble();
            break;
        case Variable::Kind::Count:
            v->value = v->value.toInt() + 1;
            break;
        case Variable::Kind::Calc:
            if (v->onCalc) v->onCalc(*v);
            break;
        }
    }
}

Engine::Checkpoint Engine::checkpoint(int recNo, bool first) const {
    Checkpoint cp;
    cp.pages = out_.pages.size();
    cp.items = out_.pages.back().items.size();
    cp.fixups = fixups_.size();
    cp.y = y_;
    cp.bodyTop = bodyTop_;
    cp.bodyBottom = bodyBottom_;
    // Only sizes are kept for the output, since printing appends at the end; variables change in
    // place and need their values saved.
    for (Variable* v : variables_) cp.variables.push_back(v->value);
    cp.recNo = recNo;
    cp.first = first;
    return cp;
}

void Engine::restore(const Checkpoint& cp) {
    // Pages go first, because back() must be the page that was open at the checkpoint. A footer
    // printed on it later is cut off as well, and newPage() prints it again.
    out_.pages.resize(cp.pages);
    out_.pages.back().items.resize(cp.items);
    fixups_.resize(cp.fixups);
    y_ = cp.y;
    bodyTop_ = cp.bodyTop;
    bodyBottom_ = cp.bodyBottom;
    for (size_t i = 0; i < variables_.size(); ++i) variables_[i]->value = cp.variables[i];
}

// Prints the rows with their groups. A change of key closes the groups it affects on their last
// row and opens new ones on the current row, so the cursor moves back and forth. A group to be
// kept together that spilled onto another page is rolled back and printed again from its first row
// on a new page.
void Engine::runRows(Section& s, double x) {
    DataPipeline& p = *s.pipeline;
    const auto& groups = s.groups();
    const size_t n = groups.size();
    auto keyOf = [&](const Group& g) { return g.key ? g.key(p) : p.value(g.field); };

    std::vector<QVariant> prevKeys(n), keys(n);
    std::vector<std::optional<Checkpoint>> checkpoints(n);
    // Marks a group just moved to a new page, so that one longer than a page is not moved again
    // and again.
    std::vector<bool> retried(n, false);
    bool first = true;
    int prevRec = 0;
    long resume = -1;  // the group to print again from its start

    // Footers from the innermost group out to `level`, printed on the group's
    // last row. Returns the group to print again from a new page when a
    // group kept together ran onto another page.
    auto closeGroups = [&](size_t level) -> std::optional<size_t> {
        // Counts from n - 1 down to level; the decrement inside the test avoids the underflow that
        // an unsigned index would have at zero.
        for (size_t lv = n; lv-- > level;) {
            printBand(groups[lv]->footer, &s, x);
            // The checkpoint is left in place here because the caller restores from it.
            if (checkpoints[lv] && out_.pages.size() > checkpoints[lv]->pages) return lv;
            checkpoints[lv].reset();
        }
        return std::nullopt;
    };

    p.first();
    for (;;) {
        const bool end = p.eof();
        const int rec = end ? 0 : p.recNo();
        size_t level = 0;
        // After a rollback the cursor is on the group's first row. Its keys are read again, and
        // only this group and those inside it are opened, without closing anything.
        if (resume >= 0) {
            level = size_t(resume);
            resume = -1;
            for (size_t i = 0; i < n; ++i) keys[i] = keyOf(*groups[i]);
        } else {
            if (!end) {
                for (size_t i = 0; i < n; ++i) keys[i] = keyOf(*groups[i]);
                if (!first) {
                    // Level is the outermost group whose key changed, and n means none did. From
                    // (A, 1) to (A, 2) only the inner group changes; from (A, 1) to (B, 1) both
                    // do, although the inner key is equal. On the first row and at the end it
                    // stays 0, which means all groups.
                    level = n;
                    for (size_t i = 0; i < n; ++i)
                        if (keys[i] != prevKeys[i]) {
                            level = i;
                            break;
                        }
                }
            }
            if (!first && level < n) {
                // Footers show fields of the group's last row, so the cursor goes back to it and
                // returns to the current row afterwards.
                p.moveTo(prevRec);
                if (const auto again = closeGroups(level)) {
                    // Copied because the loop below resets the stored checkpoint.
                    const Checkpoint cp = *checkpoints[*again];
                    restore(cp);
                    for (size_t lv = *again; lv < n; ++lv) checkpoints[lv].reset();
                    retried[*again] = true;
                    p.moveTo(cp.recNo);
                    first = cp.first;
                    resume = long(*again);
                    newPage();
                    continue;
                }
                if (!end) p.moveTo(rec);
            }
        }
        if (end) break;

        for (size_t lv = level; lv < n; ++lv) {
            Group& g = *groups[lv];
            if (g.newPage && !first && !atBodyTop()) newPage();
            checkpoints[lv].reset();
            // A group that already starts at the top of the body gains nothing from a new page, so
            // it gets no checkpoint.
            if (g.keepTogether && !retried[lv] && !atBodyTop()) checkpoints[lv] = checkpoint(p.recNo(), first);
            // The mark covers one printing only; the next group at this level gets its own chance
            // to move.
            retried[lv] = false;
            // Reset before the header prints, so neither the header nor the first row shows totals
            // of the previous group.
            for (const auto& v : s.variables())
                if (v->resetGroup == &g) v->reset();
            printBand(g.header, &s, x);
        }
        accumulate(s);
        printBand(s.detail, &s, x);
        prevKeys = keys;
        prevRec = p.recNo();
        first = false;
        p.next();
    }
    // Leaves the cursor on the last printed row, so that the summary band can still show its
    // fields.
    if (!first) p.moveTo(prevRec);
}

void Engine::runSection(Section& s, double x) {
    if (s.beforeOpen) s.beforeOpen();
    // A sub-report runs once for each printing of its band, so its variables start afresh every
    // time.
    for (const auto& v : s.variables()) v->reset();
    printBand(s.title, &s, x);
    printBand(s.columnHeader, &s, x);
    // Registered only after its own column header is printed; a page break caused by that header
    // would otherwise print it twice.
    active_.push_back({&s, x});
    if (s.pipeline) {
        runRows(s, x);
    } else {
        // Without a pipeline the detail band prints exactly once, as if there were a single row.
        accumulate(s);
        printBand(s.detail, &s, x);
    }
    // Removed before the summary, so a summary that moves to a new page does not get the column
    // header above it.
    active_.pop_back();
    printBand(s.summary, &s, x);
}

void Engine::collectVariables(Section& s) {
    for (const auto& v : s.variables()) variables_.push_back(v.get());
    for (Band* b : s.bands())
        for (const auto& e : b->elements())
            if (e->kind == ElementKind::SubReport) collectVariables(e->subReport());
}

Layout Engine::run() {
    // The time is taken once, so all pages show the same one even when the layout takes long.
    printTime_ = doc_.printDateTime.isValid() ? doc_.printDateTime : hostdb::clock::now();
    // The hook comes before the page size is read and the variables are collected, so its changes
    // to the document still count.
    if (doc_.beforePrint) doc_.beforePrint(doc_);
    pageW_ = doc_.page.pageWidth();
    pageH_ = doc_.page.pageHeight();
    out_.title = doc_.title;
    out_.landscape = pageW_ > pageH_;
    collectVariables(doc_.body());
    openPage();
    runSection(doc_.body(), 0);
    closePage();
    // The limit applies after the complete layout, and the count is taken from the pages that are
    // left: 12 pages with a limit of 5 print as "of 5". Fixups on removed pages are skipped below.
    if (doc_.pageLimit > 0 && int(out_.pages.size()) > doc_.pageLimit) out_.pages.resize(size_t(doc_.pageLimit));
    const QString count = QString::number(out_.pages.size());
    for (const Fixup& f : fixups_)
        if (size_t(f.page) < out_.pages.size())
            out_.pages[f.page].items[f.item].text.replace(QStringLiteral("%2"), count);
    return std::move(out_);
}

}  // namespace

// run() moves its result out of the engine, so every layout needs an engine of its own.
Layout Document::layOut() { return Engine(*this).run(); }

}  // namespace report
