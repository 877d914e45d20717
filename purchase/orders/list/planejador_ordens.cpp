/*
 * Reads a dataset into planner items and draws them as cards, one column per day and one row per
 * position. Items enter only through Refresh: it asks the source for them, and painting, hit tests
 * and dragging then work on that copy until the next Refresh. Painting and hit tests share
 * ItemRect, so the mouse finds a card where it is drawn. Clicks, double clicks and drops go out
 * through callbacks; the planner itself never writes to the dataset.
 */
#include "purchase/orders/list/planejador_ordens.h"

#include <data/data.h>

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>

namespace purchase {

namespace {

// Line breaks of the notes; a break beside a paragraph is the paragraph's own.
QString html(const QString& notes) {
    // The breaks beside paragraphs must go before the last replacement, or they would show as
    // extra blank lines. "<P>a</P>\r\n<P>b</P>" loses its break, while "a\r\nb" becomes "a<br>b".
    QString h = notes;
    h.replace(QRegularExpression(QStringLiteral("</P>\\r\\n"), QRegularExpression::CaseInsensitiveOption),
              QStringLiteral("</P>"));
    h.replace(QRegularExpression(QStringLiteral("\\r\\n<P"), QRegularExpression::CaseInsensitiveOption),
              QStringLiteral("<P"));
    h.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    return h;
}

}  // namespace

std::vector<TPlannerItem> TDBPeriodSource::Items() const {
    std::vector<TPlannerItem> items;
    TDataSet* d = DataSource ? DataSource->DataSet() : nullptr;
    if (!d || !d->Active() || d->IsEmpty()) return items;
    const TBookmark mark = d->GetBookmark();
    // Bound controls would otherwise follow the walk record by record.
    d->DisableControls();
    reading_ = true;
    struct Volta {
        TDataSet* d;
        TBookmark mark;
        bool& reading;
        // Also runs when a handler throws. The bookmark is restored while reading is still true,
        // so MainTableAfterScroll ignores that jump too; the controls come back last and see the
        // old record.
        ~Volta() {
            d->GotoBookmark(mark);
            reading = false;
            d->EnableControls();
        }
    } volta{d, mark, reading_};
    TField* inicio = d->FieldByName(StartTimeField);
    TField* chave = d->FieldByName(KeyField);
    TField* posicao = d->FieldByName(ResourceField);
    TField* notas = d->FieldByName(NotesField);
    for (d->First(); !d->Eof(); d->Next()) {
        TPlannerItem it;
        it.Start = inicio->Value().toDateTime();
        const QDate dia = it.Start.date();
        // Both end days belong to the window, and an order without a valid date is left out. An
        // unset StartDate or EndDate sets no limit.
        if (!dia.isValid() || (StartDate.isValid() && dia < StartDate) || (EndDate.isValid() && dia > EndDate))
            continue;
        it.Key = chave->Value();
        it.Position = posicao->AsInteger();
        // With 100 resources, positions 0 to 99 pass.
        if (it.Position < 0 || it.Position >= NumberOfResources) continue;
        it.Notes = notas->AsString();
        // Called last, so that the handler can override the values above, and while the dataset
        // still stands on this record.
        if (OnFieldsToItem) OnFieldsToItem(d, it);
        items.push_back(std::move(it));
    }
    return items;
}

TDBPlanner::TDBPlanner(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setMouseTracking(false);
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(p);
    horizontalScrollBar()->setSingleStep(DayWidth / 4);
    verticalScrollBar()->setSingleStep(ItemHeight / 4);
}

TDBPlanner::~TDBPlanner() = default;

void TDBPlanner::Refresh() {
    items_ = ItemSource ? ItemSource->Items() : std::vector<TPlannerItem>{};
    // An item stays fixed only if both its own flag and the planner's default say so; turning the
    // default off makes all items movable.
    for (TPlannerItem& it : items_) it.ReadOnly = it.ReadOnly && DefaultItemReadOnly;
    // Documents belong to items by index, so old ones would show another order's text.
    docs_.clear();
    docs_.resize(items_.size());
    // There is at least one row, even without items; a highest position of 4 gives 5 rows.
    usedPositions_ = 1;
    for (const TPlannerItem& it : items_) usedPositions_ = std::max(usedPositions_, it.Position + 1);
    updateScrollBars();
    viewport()->update();
}

int TDBPlanner::ColumnCount() const {
    if (!ItemSource || !ItemSource->StartDate.isValid() || !ItemSource->EndDate.isValid()) return 0;
    // Both end days count: 14 days on either side lie 28 days apart and give 29 columns.
    return int(ItemSource->StartDate.daysTo(ItemSource->EndDate)) + 1;
}

// Column 0 is StartDate. The column isn't checked against ColumnCount here; callers keep it in
// range.
QDateTime TDBPlanner::CellToDateTime(int Column) const {
    if (!ItemSource || !ItemSource->StartDate.isValid()) return {};
    return QDateTime(ItemSource->StartDate.addDays(Column), QTime(0, 0));
}

int TDBPlanner::LeftCol() const { return horizontalScrollBar()->value() / DayWidth; }

void TDBPlanner::setLeftCol(int Column) {
    // A scroll bar cuts a value to its range, so the range must fit the current window before the
    // position is set.
    updateScrollBars();
    horizontalScrollBar()->setValue(Column * DayWidth);
}

// Room for two lines of text, the date and the day name, plus 12 pixels.
int TDBPlanner::headerHeight() const { return fontMetrics().height() * 2 + 12; }

int TDBPlanner::contentHeight() const { return headerHeight() + std::min(usedPositions_, Positions) * ItemHeight; }

void TDBPlanner::updateScrollBars() {
    const int largura = ColumnCount() * DayWidth;
    horizontalScrollBar()->setRange(0, std::max(0, largura - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, contentHeight() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void TDBPlanner::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
}

// Repaints the viewport instead of shifting its pixels, because the header must stay in place on a
// vertical scroll.
void TDBPlanner::scrollContentsBy(int, int) { viewport()->update(); }

// Gives viewport coordinates with a gap of 3 pixels on each side: unscrolled, column 2 starts at 2
// * DayWidth + 3. An empty rectangle means no such item or a day outside the window.
QRect TDBPlanner::ItemRect(int index) const {
    if (index < 0 || index >= int(items_.size()) || !ItemSource) return {};
    const TPlannerItem& it = items_[size_t(index)];
    const int col = int(ItemSource->StartDate.daysTo(it.Start.date()));
    if (col < 0 || col >= ColumnCount()) return {};
    return QRect(col * DayWidth - horizontalScrollBar()->value() + 3,
                 headerHeight() + it.Position * ItemHeight - verticalScrollBar()->value() + 3, DayWidth - 6,
                 ItemHeight - 6);
}

int TDBPlanner::ItemAt(const QPoint& p) const {
    // Items scrolled up lie hidden under the header and must not be hit there.
    if (p.y() < headerHeight()) return -1;
    for (int i = 0; i < int(items_.size()); ++i)
        if (ItemRect(i).contains(p)) return i;
    return -1;
}

void TDBPlanner::setSelectedKey(const QVariant& key) {
    selected_ = key;
    viewport()->update();
}

// Built on first use and kept until Refresh clears docs_, which owns it, so callers must not hold
// the pointer beyond that.
QTextDocument* TDBPlanner::document(int index) const {
    auto& doc = docs_[size_t(index)];
    if (!doc) {
        doc = std::make_unique<QTextDocument>();
        doc->setDefaultFont(font());
        doc->setDocumentMargin(3);
        doc->setHtml(html(items_[size_t(index)].Notes));
        doc->setTextWidth(DayWidth - 8);
    }
    return doc.get();
}

QString TDBPlanner::PlainText(int index) const { return document(index)->toPlainText(); }

void TDBPlanner::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const int x0 = horizontalScrollBar()->value();
    const int y0 = verticalScrollBar()->value();
    const int cab = headerHeight();
    const int w = viewport()->width();
    const int h = viewport()->height();
    const QDate hoje = BaseDate;
    const int primeira = std::max(0, x0 / DayWidth);
    // Without a valid window ColumnCount is 0, the last column becomes -1 and the day loops do
    // nothing.
    const int ultima = std::min(ColumnCount() - 1, (x0 + w) / DayWidth);
    // Days: weekends shaded, the day lines.
    for (int c = primeira; c <= ultima; ++c) {
        const QDate dia = CellToDateTime(c).date();
        const QRect coluna(c * DayWidth - x0, cab, DayWidth, h - cab);
        // Qt counts Monday as 1, so 6 and 7 are Saturday and Sunday.
        if (dia.dayOfWeek() >= 6) p.fillRect(coluna, QColor(246, 246, 246));
        p.setPen(QColor(210, 210, 210));
        p.drawLine(coluna.right(), cab, coluna.right(), h);
    }
    for (int pos = 1; pos <= std::min(usedPositions_, Positions); ++pos) {
        const int y = cab + pos * ItemHeight - y0;
        if (y > cab && y < h) {
            p.setPen(QColor(235, 235, 235));
            p.drawLine(0, y, w, y);
        }
    }
    // Items.
    for (int i = 0; i < int(items_.size()); ++i) {
        const QRect r = ItemRect(i);
        if (r.isEmpty() || !r.intersects(QRect(0, cab, w, h - cab))) continue;
        const TPlannerItem& it = items_[size_t(i)];
        // An unset selection must not match an item whose key is unset too.
        const bool sel = selected_.isValid() && it.Key == selected_;
        p.save();
        p.setClipRect(QRect(0, cab, w, h - cab));
        p.fillRect(r, sel ? QColor(222, 234, 250) : QColor(255, 255, 255));
        p.setPen(QPen(sel ? QColor(40, 90, 170) : QColor(150, 150, 150), sel ? 2 : 1));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.fillRect(QRect(r.left(), r.top(), 5, r.height()), it.FontColor);
        p.translate(r.left() + 4, r.top() + 1);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette.setColor(QPalette::Text, it.FontColor);
        ctx.clip = QRectF(0, 0, r.width() - 6, r.height() - 2);
        // Intersected with the clip set above, so long notes stay inside the card and below the
        // header.
        p.setClipRect(ctx.clip, Qt::IntersectClip);
        document(i)->documentLayout()->draw(&p, ctx);
        p.restore();
    }
    // The side bar on top: date and day name of each column.
    p.fillRect(QRect(0, 0, w, cab), QColor(236, 239, 244));
    QFont negrito = font();
    negrito.setBold(true);
    for (int c = primeira; c <= ultima; ++c) {
        const QDate dia = CellToDateTime(c).date();
        const QRect celula(c * DayWidth - x0, 0, DayWidth, cab);
        if (dia == hoje) p.fillRect(celula, QColor(255, 244, 200));
        p.setPen(QColor(190, 195, 205));
        p.drawRect(celula.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.setFont(negrito);
        p.drawText(celula.adjusted(0, 4, 0, -cab / 2), Qt::AlignHCenter | Qt::AlignVCenter, dia.toString(DateFormat));
        p.setFont(font());
        // The remainder turns Sunday's 7 into 0, so DayNames has to start with Sunday.
        p.drawText(celula.adjusted(0, cab / 2, 0, -4), Qt::AlignHCenter | Qt::AlignVCenter,
                   DayNames.value(dia.dayOfWeek() % 7));
    }
}

void TDBPlanner::mousePressEvent(QMouseEvent* e) {
    const int i = ItemAt(e->pos());
    if (i < 0) return;
    selected_ = items_[size_t(i)].Key;
    viewport()->update();
    // Only remembers a possible drag; the release decides whether it was one.
    if (!items_[size_t(i)].ReadOnly) {
        dragging_ = i;
        dragStart_ = e->pos();
    }
    if (OnItemSelect) OnItemSelect(items_[size_t(i)]);
}

void TDBPlanner::mouseDoubleClickEvent(QMouseEvent* e) {
    const int i = ItemAt(e->pos());
    if (i >= 0 && OnItemDblClick) OnItemDblClick(items_[size_t(i)]);
}

void TDBPlanner::mouseMoveEvent(QMouseEvent*) {}

void TDBPlanner::mouseReleaseEvent(QMouseEvent* e) {
    const int i = dragging_;
    dragging_ = -1;
    // The items may have been refreshed since the press, so the index is checked again. Less than
    // 8 pixels counts as a click: 5 across and 2 down make 7.
    if (i < 0 || i >= int(items_.size()) || (e->pos() - dragStart_).manhattanLength() < 8) return;
    // Only the horizontal position matters. Adding the scroll value gives the column within the
    // whole window, not within its visible part.
    const int col = (e->pos().x() + horizontalScrollBar()->value()) / DayWidth;
    if (col >= 0 && col < ColumnCount() && OnItemMove) OnItemMove(items_[size_t(i)], col);
}

// The keyboard does nothing in the planner.
void TDBPlanner::keyPressEvent(QKeyEvent* e) { e->ignore(); }

}  // namespace purchase
