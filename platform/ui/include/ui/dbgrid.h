#pragma once
// Data grids over a dataset: the classic grid TDBGrid and the view grid
// TcxGrid with its table and banded table views. Rows are read from the
// dataset's buffer without moving its cursor; the grid's current row and the
// dataset's cursor follow each other; rows are fetched as the grid scrolls.

#include "ui/component.h"

#include "data/data.h"

#include <QPointer>
#include <QTableView>

#include <memory>
#include <vector>

namespace ui {
class DataGrid;
class DataSetModel;
}  // namespace ui

enum TGridOption : unsigned {
    dgEditing = 1u << 0,
    dgTitles = 1u << 1,
    dgIndicator = 1u << 2,
    dgColumnResize = 1u << 3,
    dgColLines = 1u << 4,
    dgRowLines = 1u << 5,
    dgTabs = 1u << 6,
    dgRowSelect = 1u << 7,
    dgAlwaysShowSelection = 1u << 8,
    dgConfirmDelete = 1u << 9,
    dgCancelOnExit = 1u << 10,
    dgMultiSelect = 1u << 11,
};
using TGridOptions = unsigned;
constexpr TGridOptions dgDefaultOptions = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines |
                                          dgRowLines | dgTabs | dgConfirmDelete | dgCancelOnExit;

// State of a drawn cell.
enum TGridDrawStateFlag : unsigned { gdSelected = 1u << 0, gdFocused = 1u << 1 };
using TGridDrawState = unsigned;

// What a draw handler may change; unset colours keep the grid's defaults.
struct TCellStyle {
    QColor Background;
    QColor Foreground;
    bool Bold = false;
};

// A pick-list entry: the text shown, the value written to the field.
struct TPickItem {
    QVariant Value;
    QString Text;
};

// The cell button of an editable column: cbsEllipsis shows "…" on the
// current cell and fires the grid's OnEditButtonClick.
enum TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };

// A column of a grid. Set through the setters so the grid follows.
class TColumn {
public:
    explicit TColumn(ui::DataGrid* grid);
    QString FieldName() const { return fieldName_; }
    void setFieldName(const QString& name);
    // Title caption: the field's display label unless set.
    QString TitleCaption() const;
    void setTitleCaption(const QString& caption);
    int Width() const { return width_; }
    void setWidth(int width);
    // Alignment: the field's unless set.
    TAlignment Alignment() const;
    void setAlignment(TAlignment alignment);
    bool Visible() const { return visible_; }
    void setVisible(bool on);
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    QColor Color() const { return color_; }
    void setColor(const QColor& color);
    // A check column: a Boolean field, or a text field holding ValueChecked or ValueUnchecked.
    bool CheckBox() const { return checkBox_; }
    void setCheckBox(bool on);
    QString ValueChecked = "S";
    QString ValueUnchecked = "N";
    // A pick list: the cell shows the text of its value and edits in a drop-down.
    std::vector<TPickItem> PickList;
    TColumnButtonStyle ButtonStyle = cbsAuto;
    // Per-row button properties: a row for which RowButton answers true shows
    // its cell as a button (on every row, not only the current one); pressing
    // it makes the row current and runs OnRowButtonClick.
    std::function<bool(int Row)> RowButton;
    std::function<void(int Row)> OnRowButtonClick;
    // After the user ticked or cleared the column's check box on the current row.
    std::function<void(TColumn* Column)> OnEditValueChanged;
    // Footer sum of the column's field over the rows, in this format; empty: none.
    QString FooterSumFormat;
    // Position among the grid's columns; setting it moves the column.
    int Index() const;
    void setIndex(int index);
    TField* Field() const;
    ui::DataGrid* Grid() const { return grid_; }

private:
    friend class ui::DataGrid;
    ui::DataGrid* grid_;
    QString fieldName_, caption_;
    bool captionSet_ = false;
    int width_ = 64;
    TAlignment alignment_ = taLeftJustify;
    bool alignmentSet_ = false;
    bool visible_ = true, readOnly_ = false, checkBox_ = false;
    QColor color_;
};

// The grid's columns. Without columns added the grid shows every visible
// field of the dataset.
class TDBGridColumns {
public:
    explicit TDBGridColumns(ui::DataGrid* grid) : grid_(grid) {}
    TColumn* Add();
    int Count() const;
    TColumn* Items(int index) const;
    TColumn* operator[](int index) const { return Items(index); }
    void Clear();
    // True when the columns were defined by code (else taken from the fields).
    bool Customized() const;

private:
    ui::DataGrid* grid_;
};

// Selected rows of a multi-selection grid, as bookmarks in display order.
class TBookmarkList {
public:
    explicit TBookmarkList(ui::DataGrid* grid) : grid_(grid) {}
    int Count() const;
    TBookmark Items(int index) const;
    TBookmark operator[](int index) const { return Items(index); }
    bool CurrentRowSelected() const;
    void setCurrentRowSelected(bool on);
    void Clear();

private:
    ui::DataGrid* grid_;
};

namespace ui {

// The grid machinery shared by both grid kinds.
class DataGrid : public ControlOf<QTableView> {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    TDataSource* DataSource() const;
    void setDataSource(TDataSource* source);
    TDataSet* DataSet() const;

    TDBGridColumns Columns{this};
    TBookmarkList SelectedRows{this};

    TGridOptions Options() const { return options_; }
    void setOptions(TGridOptions options);
    bool ReadOnly() const override { return readOnly_; }
    void setReadOnly(bool on) override;
    bool hasReadOnly() const override { return true; }

    // Current column (an index of Columns) and its field.
    int SelectedIndex() const;
    void setSelectedIndex(int index);
    TField* SelectedField() const;
    // Value of a row (0-based, display order) for draw handlers.
    QVariant RowValue(int row, const QString& fieldName) const;
    int RowCount() const;

    // Title clicks, cell clicks, draw handler (called once per painted cell).
    std::function<void(TColumn* Column)> OnTitleClick;
    std::function<void(TColumn* Column)> OnCellClick;
    TNotifyEvent OnDblClick, OnColEnter;
    std::function<void(QObject* Sender, int Row, TColumn* Column, TGridDrawState State, TCellStyle& Style)>
        OnDrawColumnCell;
    // The cell button of an ellipsis column.
    std::function<void(TColumn* Column)> OnEditButtonClick;
    // Fires OnEditButtonClick for the current column when it is an editable ellipsis column.
    bool EditButtonClick();
    // The footer line with the columns' sums.
    bool Footer() const { return footer_ != nullptr; }
    void setFooter(bool on);
    // The footer text of a column: its sum over the rows, formatted; empty without a sum.
    QString FooterText(int column) const;
    // The rectangle of the current cell's button (empty when it shows none).
    QRect editButtonRect() const;

    // Columns in use (the defined ones, or those made from the fields).
    const std::vector<std::unique_ptr<TColumn>>& columns() const { return columns_; }
    // Writes an open cell editor into its field (before the dataset posts).
    void commitEditor();
    // Called for a cell before painting: default look plus the draw handler.
    TCellStyle cellStyle(int row, int column, bool selected, bool focused);
    DataSetModel* dataModel() const { return model_; }

protected:
    friend class ::TColumn;
    friend class ::TDBGridColumns;
    friend class ::TBookmarkList;
    friend class DataSetModel;
    void columnsChanged();
    void columnChanged(TColumn* column);
    void dataSetScrolled();
    void dataSetChanged();
    void layoutChanged();
    void buildDefaultColumns();
    void applyColumnLayout();
    void selectRow(int row, bool on);
    void showSelection();
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void updateGeometries() override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void titleClicked(int logical);
    virtual void columnTitleClicked(TColumn* column);

    std::vector<std::unique_ptr<TColumn>> columns_;
    bool customized_ = false;
    TGridOptions options_ = dgDefaultOptions;
    bool readOnly_ = false;
    DataSetModel* model_;
    // Cut in the destructor: the widget's own teardown moves the focus while
    // this object is no longer whole.
    QMetaObject::Connection focusWatch_;
    bool syncing_ = false;
    // Multi-selection: display rows with the bookmarks they had when chosen.
    std::vector<std::pair<int, TBookmark>> selected_;
    int anchor_ = -1;  // the row a Shift+click selects from
    QWidget* footer_ = nullptr;
};

}  // namespace ui

class TDBGrid : public ui::DataGrid {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TDBGrid")
public:
    using DataGrid::DataGrid;
};

// ---- the view grid

enum TcxDataSortOrder { soNone, soAscending, soDescending };

class TcxGridDBTableView;

class TcxGridDBColumn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TcxGridDBColumn")
public:
    TcxGridDBColumn(TcxGridDBTableView* view, TColumn* column);
    TColumn* column() const { return column_; }
    QString FieldName() const { return column_->FieldName(); }
    void setFieldName(const QString& name) { column_->setFieldName(name); }
    QString Caption() const { return column_->TitleCaption(); }
    void setCaption(const QString& caption) { column_->setTitleCaption(caption); }
    int Width() const { return column_->Width(); }
    void setWidth(int width) { column_->setWidth(width); }
    bool Visible() const { return column_->Visible(); }
    void setVisible(bool on) { column_->setVisible(on); }
    bool Editing() const { return !column_->ReadOnly(); }
    void setEditing(bool on) { column_->setReadOnly(!on); }
    TcxDataSortOrder SortOrder() const { return sortOrder_; }
    void setSortOrder(TcxDataSortOrder order);
    int BandIndex() const { return bandIndex_; }
    void setBandIndex(int band);
    int Index() const { return column_->Index(); }
    TField* Field() const { return column_->Field(); }
    TcxGridDBTableView* GridView() const { return view_; }

private:
    friend class TcxGridDBTableView;
    TcxGridDBTableView* view_;
    TColumn* column_;
    TcxDataSortOrder sortOrder_ = soNone;
    int bandIndex_ = 0;
};

class TcxGrid;

// A table view: the columns and the data source of a view grid.
class TcxGridDBTableView : public QObject {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TcxGridDBTableView")
public:
    explicit TcxGridDBTableView(TcxGrid* grid);
    TcxGrid* Control() const { return grid_; }
    TDataSource* DataSource() const;
    void setDataSource(TDataSource* source);
    TcxGridDBColumn* CreateColumn();
    int ColumnCount() const { return int(columns_.size()); }
    TcxGridDBColumn* Columns(int index) const { return columns_.value(index); }
    TcxGridDBColumn* GetColumnByFieldName(const QString& name) const;
    // Editing of the view's cells.
    bool Editing() const;
    void setEditing(bool on);
    // A header click: the handler first, then the sorting changes: a plain
    // click sorts by the column alone (turning its order when it was the one),
    // Shift+click adds it after the sorted columns (or turns its order),
    // Ctrl+click takes it out. OnSortingChanged follows every change.
    std::function<void(TcxGridDBTableView* Sender, TcxGridDBColumn* Column)> OnColumnHeaderClick;
    std::function<void(TcxGridDBTableView* Sender)> OnSortingChanged;
    // A header click on the column with these keys held.
    void HeaderClick(TcxGridDBColumn* column, Qt::KeyboardModifiers modifiers);
    // The sorted columns in sort order.
    QList<TcxGridDBColumn*> SortedColumns() const { return sorted_; }
    void ClearSorting();
    // Grid mode (the default): rows are fetched as they are shown. Out of it
    // every row is loaded and the view's own filter and grouping apply.
    bool GridMode() const { return gridMode_; }
    void setGridMode(bool on);
    // Shows only the rows whose field holds one of the values (out of grid mode).
    void setFilter(const QString& fieldName, const QVariantList& values);
    void ClearFilter();
    QString FilterField() const { return filterField_; }
    // Rows gathered by the column's value, groups in ascending order (out of grid mode).
    void setGroupingColumn(TcxGridDBColumn* column);
    TcxGridDBColumn* GroupingColumn() const { return grouping_; }
    // The dataset rows (0-based) in the order the view shows them, without the filtered ones.
    QList<int> ViewRows() const;
    // Lays the rows out again after the data changed.
    void applyView();
    // Fetches every row of the dataset into the view (grid mode fetches them as they are shown).
    void FetchAll();
    std::function<void(QObject* Sender, int Row, TcxGridDBColumn* Column, TGridDrawState State, TCellStyle& Style)>
        OnCustomDrawCell;

protected:
    friend class TcxGrid;
    friend class TcxGridDBColumn;
    void headerClicked(int index);
    virtual void layoutBands() {}
    void sortingChanged();
    TcxGrid* grid_;
    QList<TcxGridDBColumn*> columns_;
    QList<TcxGridDBColumn*> sorted_;
    bool gridMode_ = true;
    QString filterField_;
    QVariantList filterValues_;
    QPointer<TcxGridDBColumn> grouping_;
};

class TcxGridBand {
public:
    QString Caption;
    bool Visible = true;
};

// A banded view: captioned bands over groups of columns.
class TcxGridDBBandedTableView : public TcxGridDBTableView {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TcxGridDBBandedTableView")
public:
    using TcxGridDBTableView::TcxGridDBTableView;
    TcxGridBand* AddBand(const QString& caption);
    int BandCount() const { return int(bands_.size()); }
    TcxGridBand* Bands(int index) const {
        return index >= 0 && index < BandCount() ? bands_[size_t(index)].get() : nullptr;
    }
    // Columns ordered by band, then by their order.
    void arrange();

protected:
    void layoutBands() override;

private:
    std::vector<std::unique_ptr<TcxGridBand>> bands_;
};

// The view grid: shows its active view (one level).
class TcxGrid : public ui::ControlOf<QWidget> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TcxGrid")
public:
    explicit TcxGrid(QWidget* parent = nullptr);
    TcxGridDBTableView* ActiveView() const { return view_; }
    void setActiveView(TcxGridDBTableView* view);
    ui::DataGrid* table() const { return table_; }
    bool ReadOnly() const override;
    void setReadOnly(bool on) override;
    bool hasReadOnly() const override { return true; }

protected:
    friend class TcxGridDBBandedTableView;
    QPalette::ColorRole colorRole() const override { return QPalette::Window; }
    void updateBands();
    ui::DataGrid* table_;
    QWidget* bandHeader_;
    QPointer<TcxGridDBTableView> view_;
};
