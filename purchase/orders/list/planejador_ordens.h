#pragma once
// A planner by day: one column per day of a period, a number of positions a
// day stacked from the top, items placed by their start day and position and
// drawn as rich text. The item source reads the items from a dataset, one a
// row; the planner never writes through it.

#include <QAbstractScrollArea>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QTextDocument;
class TDataSet;
class TDataSource;

namespace purchase {

struct TPlannerItem {
    QVariant Key;
    QDateTime Start;
    int Position = 0;
    QString Notes;  // rich text; a CR LF is a line break
    QColor FontColor = Qt::black;
    bool ReadOnly = true;
};

class TDBPeriodSource : public QObject {
    Q_OBJECT
public:
    explicit TDBPeriodSource(QObject* owner = nullptr) : QObject(owner) {}

    TDataSource* DataSource = nullptr;
    QString StartTimeField, KeyField, ResourceField, NotesField;
    int NumberOfResources = 100;
    bool UpdateByQuery = false;
    QDate StartDate, EndDate;
    // Adjusts an item as it is read from the current row.
    std::function<void(TDataSet* DataSet, TPlannerItem& Item)> OnFieldsToItem;

    // The items of the rows within the period and the positions, the
    // dataset's current row kept.
    std::vector<TPlannerItem> Items() const;
    // While the items are read the dataset's scrolling is not the user's.
    bool Reading() const { return reading_; }

private:
    mutable bool reading_ = false;
};

class TDBPlanner : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TDBPlanner(QWidget* parent = nullptr);
    ~TDBPlanner() override;

    TDBPeriodSource* ItemSource = nullptr;
    int Positions = 100;
    int DayWidth = 190;
    int ItemHeight = 122;
    QStringList DayNames{"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    QString DateFormat = QStringLiteral("dd/MM/yyyy");
    bool DefaultItemReadOnly = true;
    int Month = 0, Year = 0;
    QDate BaseDate;  // its column's title is highlighted

    std::function<void(TPlannerItem& Item)> OnItemSelect;
    std::function<void(TPlannerItem& Item)> OnItemDblClick;
    // The item was dropped with its start in column `Column`.
    std::function<void(TPlannerItem& Item, int Column)> OnItemMove;

    // Reads the items again from the source.
    void Refresh();
    const std::vector<TPlannerItem>& Items() const { return items_; }
    int ColumnCount() const;
    // The day of a column (0: the source's start date), midnight.
    QDateTime CellToDateTime(int Column) const;
    int LeftCol() const;
    void setLeftCol(int Column);
    // The item's rectangle in the viewport; empty for an item out of range.
    QRect ItemRect(int index) const;
    int ItemAt(const QPoint& viewportPoint) const;
    QVariant SelectedKey() const { return selected_; }
    void setSelectedKey(const QVariant& key);
    // The item's text as it is drawn.
    QString PlainText(int index) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int headerHeight() const;
    int contentHeight() const;
    void updateScrollBars();
    QTextDocument* document(int index) const;

    std::vector<TPlannerItem> items_;
    mutable std::vector<std::unique_ptr<QTextDocument>> docs_;
    QVariant selected_;
    int dragging_ = -1;
    QPoint dragStart_;
    int usedPositions_ = 1;
};

}  // namespace purchase
