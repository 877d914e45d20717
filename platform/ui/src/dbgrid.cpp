/*
 * Binds a Qt table view to a dataset that has a cursor of its own. The model is also the dataset's
 * data link: it reads cells through the fields, and it answers dataset events by repainting a row
 * or by calling back into the grid. In the other direction, a new current cell in the view moves
 * the dataset's cursor, and syncing_ cuts the loop between the two. The row count announced to Qt
 * may trail the dataset's buffer until syncCount or a reset, and a changed column list needs a
 * model reset before the view uses it. The later classes wrap this grid in views that sort, filter
 * and group by moving and hiding the table's row sections, so model row numbers stay equal to
 * dataset row numbers.
 */
#include "ui/dbgrid.h"

#include "ui/edit_mask.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {
// Two nulls are equal, and a null never equals a value. When both sides convert to numbers they
// compare as numbers, so the text "1.0" equals the integer 1; otherwise their texts must match
// exactly, case included.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    bool na = false, nb = false;
    const double x = a.toDouble(&na), y = b.toDouble(&nb);
    return na && nb ? x == y : a.toString() == b.toString();
}

// Returns the first item whose value matches, as a pointer into the column's own PickList, so it
// holds only until that list changes. Null means the value is not listed.
const TPickItem* pickOf(const TColumn* col, const QVariant& v) {
    for (const TPickItem& i : col->PickList)
        if (sameValue(i.Value, v)) return &i;
    return nullptr;
}
}  // namespace

// ---- the model over the dataset's rows

class DataSetModel : public QAbstractTableModel, public TDataLink {
public:
    explicit DataSetModel(DataGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    // Answers with count_ and not with the dataset's buffer size: Qt must be told of row changes
    // through the begin/end calls before rowCount may differ. A valid parent gives 0, because a
    // table has no child rows.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(grid_->columns().size());
    }

    // Gives null for a column out of range. An invalid index has column -1, so callers pass it
    // straight in and test only the result.
    TColumn* column(int c) const {
        return c >= 0 && c < int(grid_->columns().size()) ? grid_->columns()[size_t(c)].get() : nullptr;
    }

    bool isCurrentRow(int row) const {
        TDataSet* ds = DataSet();
        return ds && ds->CurrentIndex() == row;
    }

    // The dataset's current row is read through the field itself, other rows through the dataset
    // by row number, so this method asks for no cursor move to read a cell.
    QVariant valueAt(int row, TField* f) const {
        TDataSet* ds = DataSet();
        if (!ds || !f) return {};
        return isCurrentRow(row) ? f->Value() : ds->ValueAt(row, f);
    }

    // Null counts as unticked. Outside boolean fields only a text equal to ValueChecked, in upper
    // or lower case, is ticked; a value that matches neither ValueChecked nor ValueUnchecked shows
    // as unticked.
    bool checked(int row, TColumn* col, TField* f) const {
        const QVariant v = valueAt(row, f);
        if (v.isNull()) return false;
        if (f->DataType() == ftBoolean) return v.toBool();
        return v.toString().compare(col->ValueChecked, Qt::CaseInsensitive) == 0;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        TDataSet* ds = DataSet();
        TColumn* col = column(index.column());
        // The row is tested against count_, the rows Qt has been told of, and a closed dataset
        // yields blank cells.
        if (!ds || !ds->Active() || !col || index.row() >= count_) return {};
        TField* f = col->Field();
        if (!f) return {};
        const int row = index.row();
        // Qt calls data() while it paints and lays out, and its event code does not support
        // exceptions passing through it. A field that throws therefore leaves its cell blank.
        try {
            switch (role) {
            case Qt::DisplayRole:
                // No text is given for a check column, so the raw value does not appear beside the
                // box.
                if (col->CheckBox()) return {};
                // A pick list shows the item's text instead of the stored value. A value missing
                // from the list falls through to the field's ordinary display text.
                if (!col->PickList.empty())
                    if (const TPickItem* i = pickOf(col, valueAt(row, f))) return i->Text;
                return isCurrentRow(row) ? f->DisplayText() : ds->DisplayTextAt(row, f);
            case Qt::UserRole:
                // The raw value, which the delegate uses to find the matching entry in a pick
                // list.
                return valueAt(row, f);
            case Qt::EditRole:
                // For the current row this is the same Text() that setData compares with, so an
                // editor closed without changes is recognised as such.
                return isCurrentRow(row) ? f->Text() : ds->DisplayTextAt(row, f);
            case Qt::CheckStateRole:
                if (!col->CheckBox()) return {};
                return checked(row, col, f) ? Qt::Checked : Qt::Unchecked;
            case Qt::TextAlignmentRole: {
                Qt::Alignment h = col->CheckBox()                      ? Qt::AlignHCenter
                                  : col->Alignment() == taRightJustify ? Qt::AlignRight
                                  : col->Alignment() == taCenter       ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft;
                return int(h | Qt::AlignVCenter);
            }
            default:
                return {};
            }
        } catch (const std::exception&) {
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal) {
            TColumn* col = column(section);
            if (!col) return {};
            if (role == Qt::DisplayRole) return col->TitleCaption();
            if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
            return {};
        }
        // isCurrentRow is true only when there is a dataset, which is why DataSet() is used below
        // without another test.
        if (role == Qt::DisplayRole && isCurrentRow(section)) {
            switch (DataSet()->State()) {
            case dsInsert:
                return QStringLiteral("*");
            case dsEdit:
                return QStringLiteral("I");
            default:
                return QStringLiteral("▶");
            }
        }
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        return {};
    }

    // Emits no signal itself: setTitleCaption goes through the grid's columnChanged, which sends
    // headerDataChanged.
    bool setHeaderData(int section, Qt::Orientation o, const QVariant& value, int role) override {
        TColumn* col = column(section);
        if (o != Qt::Horizontal || !col || role != Qt::EditRole) return false;
        col->setTitleCaption(value.toString());
        return true;
    }

    // One veto from the grid, the column, the field, the dataset or the source is enough. The
    // order of the tests matters: a non-null f implies a non-null col, and both ds and f are
    // tested before they are used.
    bool editable(int c) const {
        TDataSet* ds = DataSet();
        TColumn* col = column(c);
        TField* f = col ? col->Field() : nullptr;
        return ds && f && (grid_->Options() & dgEditing) && !grid_->ReadOnly() && !col->ReadOnly() && !f->ReadOnly() &&
               !f->Calculated() && !f->Lookup() && ds->CanModify() && DataSource()->Enabled();
    }

    // A check column gets the checkable flag in place of the editable one. The pick list drop-down
    // and the ellipsis button test for ItemIsEditable, so they do not act on check columns.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        TColumn* col = column(index.column());
        if (col && editable(index.column())) fl |= col->CheckBox() ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return fl;
    }

    // Writes a cell in three steps: bring the dataset's cursor to the row, put the dataset into an
    // editing state, then set the field in the form the role asks for. The result turns true only
    // at the end of the block or when the value was already there.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        TDataSet* ds = DataSet();
        TColumn* col = column(index.column());
        if (!ds || !col || !editable(index.column())) return false;
        bool ok = false;
        guarded(grid_, [&] {
            // The fields write to the current record, so the cursor has to be on the row first.
            // MoveBy takes a distance: from row 4 to row 7 it is 3.
            if (ds->CurrentIndex() != index.row()) ds->MoveBy(index.row() - ds->CurrentIndex());
            TField* f = col->Field();
            if (role == Qt::CheckStateRole) {
                const bool on = value.toInt() == Qt::Checked;
                // Edit() is called only from other states, so that a row being inserted stays in
                // dsInsert.
                if (ds->State() != dsEdit && ds->State() != dsInsert) ds->Edit();
                if (f->DataType() == ftBoolean)
                    f->setAsBoolean(on);
                else
                    f->setAsString(on ? col->ValueChecked : col->ValueUnchecked);
                if (col->OnEditValueChanged) col->OnEditValueChanged(col);
            } else if (role == Qt::UserRole) {
                // Returns before Edit(), so that opening a pick list and leaving it on the same
                // value does not put the dataset into edit state.
                if (sameValue(value, f->Value())) {
                    ok = true;
                    return;
                }
                if (ds->State() != dsEdit && ds->State() != dsInsert) ds->Edit();
                f->setValue(value);
            } else if (role == Qt::EditRole) {
                const QString text = value.toString();
                // Same rule for typed text: an unchanged text does not start an edit.
                if (text == f->Text()) {
                    ok = true;
                    return;
                }
                if (ds->State() != dsEdit && ds->State() != dsInsert) ds->Edit();
                f->setText(text);
            } else {
                return;
            }
            ok = true;
        });
        // Sent for the whole row and also when nothing was written: other columns may show values
        // of the same record, and a refused entry has to give way to what the dataset holds.
        emit dataChanged(index.siblingAtColumn(0), index.siblingAtColumn(columnCount() - 1));
        return ok;
    }

    // Qt asks this when the user scrolls to the end of the rows; it turns false once the dataset
    // has delivered its last row.
    bool canFetchMore(const QModelIndex& parent) const override {
        TDataSet* ds = DataSet();
        return !parent.isValid() && ds && ds->Active() && !ds->FetchComplete();
    }

    void fetchMore(const QModelIndex& parent) override {
        TDataSet* ds = DataSet();
        if (parent.isValid() || !ds || !ds->Active()) return;
        // How many rows arrive is known only afterwards, so the rows are announced by syncCount
        // and not by a begin/end pair around the fetch.
        guarded(grid_, [&] { ds->FetchMore(kPage); });
        syncCount();
    }

    // Rows the dataset fetched by itself (navigation) become rows of the model.
    void syncCount() {
        TDataSet* ds = DataSet();
        const int n = ds && ds->Active() ? ds->BufferCount() : 0;
        // The difference is taken to lie at the end of the list. With count_ at 100 and 200 rows
        // buffered, rows 100 to 199 are inserted; with 200 announced and 150 buffered, rows 150 to
        // 199 are removed. Changes in the middle need a reset instead.
        if (n > count_) {
            beginInsertRows({}, count_, n - 1);
            count_ = n;
            endInsertRows();
        } else if (n < count_) {
            beginRemoveRows({}, n, count_ - 1);
            count_ = n;
            endRemoveRows();
        }
    }

    // A first page of rows, so that a new grid shows rows at once.
    void fetchFirstPage() {
        TDataSet* ds = DataSet();
        // Only the missing part of the page is requested: with 30 rows buffered the dataset is
        // asked for 70 more.
        if (ds && ds->Active() && !ds->FetchComplete() && ds->BufferCount() < kPage)
            guarded(grid_, [&] { ds->FetchMore(kPage - ds->BufferCount()); });
    }

    // The page is fetched first, so that count_ is taken from the buffer as it stands afterwards.
    // A reset clears the view's current cell and selection, which callers have to put back.
    void reset() {
        fetchFirstPage();
        beginResetModel();
        TDataSet* ds = DataSet();
        count_ = ds && ds->Active() ? ds->BufferCount() : 0;
        endResetModel();
    }

    // Repaints the cells and also the row's header, because the indicator sign depends on the
    // cursor and the dataset state. Rows out of range are ignored, so a caller may pass a row
    // number from before a change, or -1.
    void rowChanged(int row) {
        if (row < 0 || row >= count_) return;
        emit dataChanged(index(row, 0), index(row, qMax(0, columnCount() - 1)));
        emit headerDataChanged(Qt::Vertical, row, row);
    }

    // Opens a model reset that endColumns closes. Between the two calls the column list may be
    // replaced; the pair must not be split or nested.
    void beginColumns() { beginResetModel(); }
    void endColumns() {
        fetchFirstPage();
        TDataSet* ds = DataSet();
        count_ = ds && ds->Active() ? ds->BufferCount() : 0;
        endResetModel();
    }

protected:
    // Decides how much an event costs: a repaint of one row, a move of the current cell, or a
    // rebuild through the grid.
    void DataEvent(TDataEvent event, TField*) override {
        switch (event) {
        case deFieldChange:
        case deRecordChange: {
            TDataSet* ds = DataSet();
            // A different number of buffered rows means that records came or went, so repainting
            // one row would leave the view with the wrong rows.
            if (ds && ds->Active() && ds->BufferCount() != count_) {
                grid_->dataSetChanged();
                return;
            }
            if (ds) rowChanged(ds->CurrentIndex());
            break;
        }
        case deUpdateState:
            // The state alone changed, which shows in the row's indicator as "*", "I" or the
            // arrow.
            if (TDataSet* ds = DataSet()) rowChanged(ds->CurrentIndex());
            break;
        case deDataSetChange:
            grid_->dataSetChanged();
            break;
        case deDataSetScroll:
            grid_->dataSetScrolled();
            break;
        case deLayoutChange:
            grid_->layoutChanged();
            break;
        // Text still sitting in an open cell editor has to reach the field now, or the record
        // would go on without it.
        case deUpdateRecord:
            grid_->commitEditor();
            break;
        default:
            break;
        }
    }

private:
    // Rows asked for in one fetch, and also the size up to which the first page is filled.
    static constexpr int kPage = 100;
    DataGrid* grid_;
    // Rows announced to Qt. Change it only between the matching begin and end calls of the model.
    int count_ = 0;
};

namespace {

// Supplies three kinds of editor: a combo box for a pick list, a line edit with an input mask, or
// Qt's default. The methods that fill and read an editor recognise its kind by its class and by a
// non-empty mask, so a new kind has to be added in all three places.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
        const TColumn* col = grid_->dataModel()->column(index.column());
        if (col && col->PickList.empty()) {
            // A cell takes its field's edit mask, as an edit does.
            const EditMask mask(maskOf(col));
            // A field without a mask gets the editor that Qt picks for the type of the EditRole
            // value.
            if (mask.empty()) return QStyledItemDelegate::createEditor(parent, opt, index);
            auto* edit = new QLineEdit(parent);
            edit->setFrame(false);
            edit->setInputMask(mask.inputMask());
            return edit;
        }
        if (!col) return QStyledItemDelegate::createEditor(parent, opt, index);
        auto* box = new QComboBox(parent);
        // The text is what the user sees; the value travels as the entry's data and is what
        // setModelData writes.
        for (const TPickItem& i : col->PickList) box->addItem(i.Text, i.Value);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const TColumn* col = grid_->dataModel()->column(index.column());
        if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && col && !edit->inputMask().isEmpty()) {
            edit->setText(index.data(Qt::EditRole).toString());
            // Typing starts at the first position of the mask.
            edit->setCursorPosition(0);
            return;
        }
        auto* box = qobject_cast<QComboBox*>(editor);
        if (!box || !col) return QStyledItemDelegate::setEditorData(editor, index);
        const QVariant v = index.data(Qt::UserRole);
        // A value that is not in the list leaves nothing chosen. setModelData then writes nothing,
        // so such a value survives the editor being opened and closed.
        box->setCurrentIndex(-1);
        for (int i = 0; i < box->count(); ++i)
            if (sameValue(box->itemData(i), v)) box->setCurrentIndex(i);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const TColumn* col = grid_->dataModel()->column(index.column());
        if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && col && !edit->inputMask().isEmpty()) {
            // displayText() contains the literals and blanks of the mask; fieldText turns that
            // into the text for the field, using the same mask that createEditor gave the editor.
            model->setData(index, EditMask(maskOf(col)).fieldText(edit->displayText()), Qt::EditRole);
            return;
        }
        auto* box = qobject_cast<QComboBox*>(editor);
        if (!box) return QStyledItemDelegate::setModelData(editor, model, index);
        // Written under UserRole, because it is a raw value and not text to be parsed by the
        // field.
        if (box->currentIndex() >= 0) model->setData(index, box->currentData(), Qt::UserRole);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
        // RowButton decides row by row whether the cell is a button. The whole cell is then drawn
        // as one, with the display text as its label, and the normal painting with its cell styles
        // is skipped. mousePressEvent asks the same function, so picture and click agree.
        if (const TColumn* col = grid_->dataModel()->column(index.column()); col && col->RowButton && col->RowButton(index.row())) {
            QStyleOptionButton b;
            b.rect = opt.rect.adjusted(1, 1, -1, -1);
            b.text = index.data(Qt::DisplayRole).toString();
            b.state = QStyle::State_Enabled | QStyle::State_Raised;
            grid_->style()->drawControl(QStyle::CE_PushButton, &b, p, grid_);
            return;
        }
        // The cell is painted first and the ellipsis button over it, for the current cell only.
        // The rectangle comes from editButtonRect, which the mouse handler also uses.
        QStyledItemDelegate::paint(p, opt, index);
        if (index != grid_->currentIndex()) return;
        const QRect r = grid_->editButtonRect();
        if (r.isEmpty()) return;
        QStyleOptionButton b;
        b.rect = r;
        b.text = QStringLiteral("…");
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        grid_->style()->drawControl(QStyle::CE_PushButton, &b, p, grid_);
    }

protected:
    // Layers the look of a cell: Qt's defaults, then what the draw handler returned through
    // cellStyle, with the column's colour used only where the handler gave no background.
    void initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(opt, index);
        const bool selected = opt->state & QStyle::State_Selected;
        const bool focused = index == grid_->currentIndex() && grid_->hasFocus();
        TCellStyle s = grid_->cellStyle(index.row(), index.column(), selected, focused);
        if (s.Background.isValid()) {
            opt->backgroundBrush = s.Background;
            // A selected cell is filled with the Highlight colour, which would cover
            // backgroundBrush, so the handler's colour goes there as well. The column's own colour
            // is not copied this way: a selected cell in a coloured column keeps the usual
            // highlight.
            if (selected) opt->palette.setColor(QPalette::Highlight, s.Background);
        } else if (const TColumn* col = grid_->dataModel()->column(index.column()); col && col->Color().isValid()) {
            opt->backgroundBrush = col->Color();
        }
        if (s.Foreground.isValid()) {
            opt->palette.setColor(QPalette::Text, s.Foreground);
            // Selected cells take their text colour from HighlightedText, so both entries are set.
            opt->palette.setColor(QPalette::HighlightedText, s.Foreground);
        }
        if (s.Bold) opt->font.setBold(true);
    }

private:
    // Gives an empty mask while the column has no field, for example with the dataset closed.
    static QString maskOf(const TColumn* col) {
        const TField* f = col ? col->Field() : nullptr;
        return f ? f->EditMask() : QString();
    }
    DataGrid* grid_;
};

}  // namespace

// ---- the grid

DataGrid::DataGrid(QWidget* parent) : ControlOf<QTableView>(parent), model_(new DataSetModel(this)) {
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click is not among the triggers. setReadOnly restores this same pair, so both
    // places must change together.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Tab moves on to the next control of the window and not to the next cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(18);
    QPalette p = palette();
    p.setColor(QPalette::AlternateBase, QColor(242, 245, 250));
    setPalette(p);
    setStyleSheet("QTableView { gridline-color: #d6dbe3; }");
    // Leaving one of its own cell editors for a control outside the grid is
    // leaving the grid (the editor's focus-out already wrote the cell).
    focusWatch_ = QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        // Handles only focus that was on a widget inside the grid; focus lost by the grid itself
        // arrives in focusOutEvent.
        if (!Entered() || !antes || antes == this || !isAncestorOf(antes)) return;
        // No new focus widget, a target still inside the grid, or a target in another window, such
        // as a dialog, does not count as leaving.
        if (!agora || agora == this || isAncestorOf(agora) || agora->window() != window()) return;
        guarded(this, [this] { DoExit(); });
    });
    on(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) { titleClicked(logical); });
    // Stores the width directly. Going through setWidth would call columnChanged and set the
    // section's width again from within its own signal.
    on(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Hiding a section reports a size of 0: a hidden column keeps its width.
        if (TColumn* c = model_->column(logical); c && (size > 0 || c->Visible())) c->width_ = size;
    });
}

// The model is a child object, deleted only after this destructor body has run. Both links are cut
// here so that no focus change or dataset event calls into a grid that is already partly
// destroyed.
DataGrid::~DataGrid() {
    QObject::disconnect(focusWatch_);
    model_->setDataSource(nullptr);
}

TDataSource* DataGrid::DataSource() const { return model_->DataSource(); }

// The chosen rows and the Shift anchor refer to rows of the previous dataset, so they are dropped.
// The model gets the source first, because layoutChanged builds the columns from it.
void DataGrid::setDataSource(TDataSource* source) {
    model_->setDataSource(source);
    selected_.clear();
    anchor_ = -1;
    layoutChanged();
}

TDataSet* DataGrid::DataSet() const { return model_->DataSet(); }

void DataGrid::setOptions(TGridOptions options) {
    options_ = options;
    horizontalHeader()->setVisible(options & dgTitles);
    verticalHeader()->setVisible(options & dgIndicator);
    // Qt draws the lines in both directions or none, so either option turns on both.
    setShowGrid(options & (dgColLines | dgRowLines));
    setSelectionBehavior((options & (dgRowSelect | dgMultiSelect)) ? SelectRows : SelectItems);
    // With multiple selection Qt's own selecting is turned off. selected_ holds the chosen rows,
    // and showSelection copies them into the selection model.
    setSelectionMode((options & dgMultiSelect) ? NoSelection : SingleSelection);
    if (!(options & dgMultiSelect)) selected_.clear();
    // The edit triggers depend on dgEditing as well as on the read-only flag, so they are worked
    // out again when the options change.
    setReadOnly(readOnly_);
    showSelection();
}

// Both conditions count: switching read-only off does not bring the triggers back while dgEditing
// is missing.
void DataGrid::setReadOnly(bool on) {
    readOnly_ = on;
    if (on || !(options_ & dgEditing)) {
        if (state() == EditingState) commitEditor();
        setEditTriggers(NoEditTriggers);
    } else {
        setEditTriggers(AnyKeyPressed | EditKeyPressed);
    }
    viewport()->update();
}

int DataGrid::SelectedIndex() const { return currentIndex().isValid() ? currentIndex().column() : 0; }

// Changes the column and keeps the row. When the view has no current cell yet, the dataset's
// cursor supplies the row; an index out of range is ignored.
void DataGrid::setSelectedIndex(int index) {
    if (index < 0 || index >= int(columns_.size())) return;
    const int row = currentIndex().isValid() ? currentIndex().row() : (DataSet() ? DataSet()->CurrentIndex() : 0);
    if (row >= 0 && row < model_->rowCount()) setCurrentIndex(model_->index(row, index));
}

TField* DataGrid::SelectedField() const {
    TColumn* c = model_->column(SelectedIndex());
    return c ? c->Field() : nullptr;
}

// The row is a model row, not a position on screen, which matters once a view has reordered the
// rows. A closed dataset or an unknown field gives a null value.
QVariant DataGrid::RowValue(int row, const QString& fieldName) const {
    TDataSet* ds = DataSet();
    TField* f = ds && ds->Active() ? ds->FindField(fieldName) : nullptr;
    return f ? model_->valueAt(row, f) : QVariant();
}

int DataGrid::RowCount() const { return model_->rowCount(); }

// Finds the editor as the focused widget whose parent is the viewport. The data is committed
// before the editor closes, and NoHint keeps the view from opening the next cell. Without a
// focused editor nothing happens.
void DataGrid::commitEditor() {
    if (state() != EditingState) return;
    QWidget* editor = QApplication::focusWidget();
    if (editor && editor->parentWidget() == viewport()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Runs for each cell the delegate prepares, so a handler should be quick. The handler fills the
// style by reference; a style left at its defaults changes nothing in the delegate.
TCellStyle DataGrid::cellStyle(int row, int column, bool selected, bool focused) {
    TCellStyle s;
    if (!OnDrawColumnCell) return s;
    TColumn* col = model_->column(column);
    TGridDrawState state = (selected ? gdSelected : 0u) | (focused ? gdFocused : 0u);
    guarded(this, [&] { OnDrawColumnCell(this, row, col, state, s); });
    return s;
}

// Called when the column list has already changed. The empty begin/end pair resets the model, then
// the widths and hidden flags are applied again, and dataSetScrolled brings back the current cell
// that the reset cleared.
void DataGrid::columnsChanged() {
    model_->beginColumns();
    model_->endColumns();
    applyColumnLayout();
    dataSetScrolled();
}

// The light path for one column: no reset, so the current cell and the scroll position stay. A
// column that is not in the list has index -1 and is ignored.
void DataGrid::columnChanged(TColumn* column) {
    const int i = column->Index();
    if (i < 0) return;
    setColumnHidden(i, !column->Visible());
    setColumnWidth(i, column->Width());
    emit model_->headerDataChanged(Qt::Horizontal, i, i);
    viewport()->update();
}

// The column objects hold the widths and visibility; the header is made to follow them after a
// reset or a new column list.
void DataGrid::applyColumnLayout() {
    for (size_t i = 0; i < columns_.size(); ++i) {
        setColumnHidden(int(i), !columns_[i]->Visible());
        setColumnWidth(int(i), columns_[i]->Width());
    }
}

// Creates one column for each visible field, unless columns were added or moved by code. With a
// closed dataset the wanted list is empty, so the default columns disappear.
void DataGrid::buildDefaultColumns() {
    if (customized_) return;
    TDataSet* ds = DataSet();
    QStringList wanted;
    if (ds && ds->Active())
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i)->Visible()) wanted << ds->Fields(i)->FieldName();
    QStringList have;
    for (const auto& c : columns_) have << c->FieldName();
    // The same names in the same order keep the existing column objects, and with them their
    // widths, colours and pointers held elsewhere.
    if (wanted == have) return;
    model_->beginColumns();
    columns_.clear();
    const int charWidth = fontMetrics().averageCharWidth();
    for (const QString& name : wanted) {
        auto c = std::make_unique<TColumn>(this);
        // Private members are set directly, because the public setters call back into the grid,
        // which is in the middle of a reset here. The name comes first, since TitleCaption finds
        // the field through it.
        c->fieldName_ = name;
        TField* f = ds->FindField(name);
        const int chars = qMax(f ? f->DisplayWidth() : 10, int(c->TitleCaption().size()));
        // The wider of field width and caption counts, plus a margin, kept between 40 and 400. For
        // example 10 characters of 7 pixels give 10 * 7 + 12 = 82.
        c->width_ = qBound(40, chars * charWidth + 12, 400);
        c->checkBox_ = f && f->DataType() == ftBoolean;
        columns_.push_back(std::move(c));
    }
    model_->endColumns();
    applyColumnLayout();
}

// Columns set by code are kept and only re-read. Default columns are compared with the dataset's
// fields, and the reset follows separately because buildDefaultColumns does none when the names
// are unchanged.
void DataGrid::layoutChanged() {
    if (customized_)
        columnsChanged();
    else {
        buildDefaultColumns();
        model_->reset();
        applyColumnLayout();
        dataSetScrolled();
    }
}

void DataGrid::dataSetChanged() {
    buildDefaultColumns();
    // Remembered before model_->reset(), which clears the current index, so the cursor can return
    // to the same column.
    const int column = currentIndex().isValid() ? currentIndex().column() : -1;
    model_->reset();
    applyColumnLayout();
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active())
        selected_.clear();
    else {
        // Rows came or went: keep the chosen rows that still exist at their place.
        std::erase_if(selected_,
                      [&](const auto& s) { return s.first >= ds->BufferCount() || !ds->BookmarkValid(s.second); });
    }
    // The view is following the dataset here; without the flag currentChanged would take the new
    // cell for a user's move and send it back.
    syncing_ = true;
    if (ds && ds->Active() && ds->CurrentIndex() >= 0 && ds->CurrentIndex() < model_->rowCount())
        setCurrentIndex(model_->index(ds->CurrentIndex(), qMax(0, column)));
    syncing_ = false;
    showSelection();
}

// Brings the view's current cell to the dataset's cursor and keeps the column. syncCount comes
// first, since the cursor may stand on a row that was fetched but not yet announced, for which the
// model has no index.
void DataGrid::dataSetScrolled() {
    model_->syncCount();
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return;
    const int row = ds->CurrentIndex();
    if (row < 0 || row >= model_->rowCount()) return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const int before = currentIndex().row();
    syncing_ = true;
    setCurrentIndex(model_->index(row, column));
    syncing_ = false;
    // Both rows need repainting: the old one loses the indicator, the new one gains it, and each
    // is now read by the other path in valueAt. before is -1 when there was no current cell.
    if (before >= 0) model_->rowChanged(before);
    model_->rowChanged(row);
    showSelection();
}

// The opposite direction to dataSetScrolled: a cell chosen in the view moves the dataset.
// OnColEnter fires first, and only when the column really changes from one valid cell to another.
void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid() && previous.isValid() && current.column() != previous.column()) {
        guarded(this, [&] { fire(OnColEnter, this); });
        // The handler moved on (another cell, a new row): the grid stays where it went.
        if (currentIndex() != current) return;
    }
    // With syncing_ set the dataset caused this change itself. The row test below ends the work
    // when only the column changed.
    if (syncing_ || !current.isValid()) return;
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || ds->CurrentIndex() == current.row()) return;
    // The notifications that MoveBy sends back may set the current cell again; with the flag on,
    // such a change asks for no further move.
    syncing_ = true;
    guarded(this, [&] { ds->MoveBy(current.row() - ds->CurrentIndex()); });
    syncing_ = false;
    if (ds->Active() && ds->CurrentIndex() != current.row()) {
        // The dataset did not follow (a failed post): the grid goes back to it.
        QPointer<DataGrid> self(this);
        // Put off to the event loop, because the view is still in the middle of changing its
        // current cell at this point.
        QTimer::singleShot(0, this, [self] {
            if (self) self->dataSetScrolled();
        });
    }
    if (previous.isValid()) model_->rowChanged(previous.row());
    model_->rowChanged(current.row());
}

// Adds or removes one row without ever listing it twice. The bookmark is stored with the row
// number so that dataSetChanged can drop rows whose record is gone. Nothing is repainted here:
// call showSelection afterwards.
void DataGrid::selectRow(int row, bool on) {
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || row < 0) return;
    auto it = std::find_if(selected_.begin(), selected_.end(), [&](const auto& s) { return s.first == row; });
    if (on && it == selected_.end() && row < ds->BufferCount()) selected_.push_back({row, ds->BookmarkAt(row)});
    if (!on && it != selected_.end()) selected_.erase(it);
}

void DataGrid::showSelection() {
    if (!(options_ & dgMultiSelect)) return;
    // Rows chosen one after another make one range: choosing every row of a
    // long list one by one stays quick.
    QItemSelection sel;
    const int rows = model_->rowCount();
    const int last = model_->columnCount() - 1;
    int first = -1, end = -1;
    // end is one past the last row of the open range. Chosen rows 3, 4, 5, 9 give the ranges 3 to
    // 5 and 9 to 9. The order is that of choosing, so rows chosen upwards give one range each,
    // with the same picture.
    auto flush = [&] {
        if (first >= 0) sel.select(model_->index(first, 0), model_->index(end - 1, last));
    };
    for (const auto& s : selected_) {
        if (s.first >= rows) continue;
        if (s.first == end) {
            ++end;
            continue;
        }
        flush();
        first = s.first;
        end = s.first + 1;
    }
    flush();
    // Replaces the whole selection, so an empty list also clears what was shown.
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

// Goes from the special to the general: the ellipsis button, then a row button, and only then Qt's
// normal press followed by pick list, multiple selection and OnCellClick. The two buttons return
// early, so OnCellClick does not fire for them.
void DataGrid::mousePressEvent(QMouseEvent* e) {
    if (const QRect r = editButtonRect(); !r.isEmpty() && r.contains(e->position().toPoint())) {
        guarded(this, [&] { EditButtonClick(); });
        return;
    }
    if (const QModelIndex at = indexAt(e->position().toPoint()); at.isValid() && e->button() == Qt::LeftButton) {
        TColumn* col = model_->column(at.column());
        if (col && col->RowButton && col->OnRowButtonClick && col->RowButton(at.row())) {
            // The normal press runs first, so the clicked row becomes current and the dataset is
            // asked to move there before the handler is called.
            ControlOf<QTableView>::mousePressEvent(e);
            const int row = at.row();
            guarded(this, [&] { col->OnRowButtonClick(row); });
            return;
        }
    }
    // Taken before the press moves the current cell: the first click on a cell only selects it, a
    // second one opens its list.
    const QModelIndex atual = currentIndex();
    ControlOf<QTableView>::mousePressEvent(e);
    const QModelIndex index = indexAt(e->position().toPoint());
    if (!index.isValid()) return;
    // A click on the current cell of a pick list drops the list down.
    if (index == atual && e->button() == Qt::LeftButton && state() != EditingState &&
        (model_->flags(index) & Qt::ItemIsEditable)) {
        if (const TColumn* col = model_->column(index.column()); col && !col->PickList.empty()) {
            // edit() builds the combo box through the delegate but returns no pointer to it, so it
            // is looked up among the viewport's children. The visibility test passes over closed
            // editors that still wait to be deleted.
            QAbstractItemView::edit(index);
            for (QComboBox* box : viewport()->findChildren<QComboBox*>())
                if (box->isVisible()) box->showPopup();
        }
    }
    if (options_ & dgMultiSelect) {
        // Read from the current cell and not from the click, because the dataset or a handler may
        // have put the cursor on another row.
        const int row = currentIndex().row();
        const bool ctrl = e->modifiers() & Qt::ControlModifier;
        const bool shift = e->modifiers() & Qt::ShiftModifier;
        // Whether the row was chosen before this click; Ctrl needs it to toggle the row.
        const bool was = std::any_of(selected_.begin(), selected_.end(), [&](const auto& s) { return s.first == row; });
        if (!ctrl) selected_.clear();
        // The anchor stays put during Shift clicks. With the anchor on row 4, Shift on row 7
        // chooses 4 to 7, and Shift on row 2 afterwards chooses 2 to 4. Ctrl together with Shift
        // adds the range to the rows already chosen.
        if (shift && anchor_ >= 0) {
            // Shift: the rows from the last row clicked without it to this one.
            for (int r = std::min(anchor_, row); r <= std::max(anchor_, row); ++r) selectRow(r, true);
        } else {
            selectRow(row, ctrl ? !was : true);
            anchor_ = row;
        }
        showSelection();
    }
    guarded(this, [&] { fire(OnCellClick, model_->column(index.column())); });
}

void DataGrid::focusOutEvent(QFocusEvent* e) {
    // The focus gone to one of its own cell editors stays in the grid.
    if (QWidget* agora = QApplication::focusWidget(); agora && agora != this && isAncestorOf(agora)) {
        QTableView::focusOutEvent(e);
        return;
    }
    ControlOf<QTableView>::focusOutEvent(e);
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    ControlOf<QTableView>::mouseDoubleClickEvent(e);
    guarded(this, [&] { fire(OnDblClick, this); });
}

void DataGrid::keyPressEvent(QKeyEvent* e) {
    const bool extend = (options_ & dgMultiSelect) && (e->modifiers() & Qt::ShiftModifier) &&
                        (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down);
    // Shift with an arrow key chooses the row being left as well as the row reached. At the first
    // or last row both are the same, and selectRow does not list it twice.
    if (extend) selectRow(currentIndex().row(), true);
    ControlOf<QTableView>::keyPressEvent(e);
    if (extend) {
        selectRow(currentIndex().row(), true);
        showSelection();
    }
}

// A check cell opens no editor, but its box takes the click or Space that ticks it.
bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!(model_->flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
    return QTableView::edit(index, trigger, event);
}

void DataGrid::titleClicked(int logical) {
    if (TColumn* c = model_->column(logical)) columnTitleClicked(c);
}

void DataGrid::columnTitleClicked(TColumn* column) { fire(OnTitleClick, column); }

// Empty unless the current cell is editable and its column has an ellipsis button. Painting and
// click testing both rely on this result.
QRect DataGrid::editButtonRect() const {
    const QModelIndex index = currentIndex();
    TColumn* col = model_->column(index.column());
    if (!col || col->ButtonStyle != cbsEllipsis || !(model_->flags(index) & Qt::ItemIsEditable)) return {};
    const QRect cell = visualRect(index);
    if (cell.isEmpty()) return {};
    // A cell 24 high and 100 wide gets a button 26 wide; a cell only 30 wide gets 15, so at least
    // half of the cell stays for text. QRect::right() is the last pixel inside, hence the + 1
    // below.
    const int w = qMin(cell.height() + 2, cell.width() / 2);
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

// The open editor is committed first, so that the handler works with what was just typed. The
// result says that the cell has a button, not that a handler was set.
bool DataGrid::EditButtonClick() {
    const QModelIndex index = currentIndex();
    TColumn* col = model_->column(index.column());
    if (!col || col->ButtonStyle != cbsEllipsis || !(model_->flags(index) & Qt::ItemIsEditable)) return false;
    commitEditor();
    if (OnEditButtonClick) OnEditButtonClick(col);
    viewport()->update();
    return true;
}

// Adds up the rows the model has announced, so the sum grows as further pages are fetched, and
// rows hidden by a filter count too. Nulls and texts that are no numbers add 0. It runs on each
// footer paint, at a cost of rows times summed columns.
QString DataGrid::FooterText(int column) const {
    TColumn* col = model_->column(column);
    TDataSet* ds = DataSet();
    TField* f = col ? col->Field() : nullptr;
    if (!col || col->FooterSumFormat.isEmpty() || !f || !ds || !ds->Active()) return {};
    double sum = 0;
    for (int r = 0; r < model_->rowCount(); ++r) sum += model_->valueAt(r, f).toDouble();
    return FormatFloat(col->FooterSumFormat, sum);
}

namespace {

// The footer line under the rows: each column's sum, aligned to its section.
class GridFooter : public QWidget {
public:
    explicit GridFooter(DataGrid* grid) : QWidget(grid), grid_(grid) {
        setAutoFillBackground(true);
        // The sums are not stored but worked out while painting, so a change of data, column
        // widths or scroll position only has to ask for a repaint.
        QAbstractItemModel* m = grid->model();
        QObject::connect(m, &QAbstractItemModel::modelReset, this, [this] { update(); });
        QObject::connect(m, &QAbstractItemModel::dataChanged, this, [this] { update(); });
        QObject::connect(m, &QAbstractItemModel::rowsInserted, this, [this] { update(); });
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { update(); });
        QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
        QObject::connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setPen(palette().mid().color());
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().windowText().color());
        QHeaderView* header = grid_->horizontalHeader();
        // Section positions are relative to the header's own viewport, which begins to the right
        // of the indicator column.
        const int x0 = grid_->verticalHeader()->isVisible() ? grid_->verticalHeader()->width() : 0;
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) continue;
            const QString t = grid_->FooterText(c);
            if (t.isEmpty()) continue;
            const QRect r(x0 + header->sectionViewportPosition(c) + 1, 1, header->sectionSize(c) - 6, height() - 2);
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, t);
        }
    }

private:
    DataGrid* grid_;
};

}  // namespace

void DataGrid::setFooter(bool on) {
    if (on == Footer()) return;
    if (on) {
        footer_ = new GridFooter(this);
        footer_->show();
    } else {
        delete footer_;
        footer_ = nullptr;
    }
    // Makes room under the rows for a new footer, or lays the view out again after one is removed.
    updateGeometries();
}

void DataGrid::updateGeometries() {
    // The base class places the headers first; the footer then changes only the bottom margin and
    // keeps the other three.
    ControlOf<QTableView>::updateGeometries();
    if (!footer_) return;
    const int h = fontMetrics().height() + 8;
    const QMargins m = viewportMargins();
    // Set only when it differs, since new margins make the view lay itself out again.
    if (m.bottom() != h) setViewportMargins(m.left(), m.top(), m.right(), h);
    const QRect v = viewport()->geometry();
    // Starts inside the frame and ends at the viewport's right edge. With a frame of 1 and
    // v.right() at 300 the width is 300 + 1 - 1 = 300.
    footer_->setGeometry(frameWidth(), v.bottom() + 1, v.right() + 1 - frameWidth(), h);
    footer_->raise();
    footer_->update();
}

}  // namespace ui

// ---- columns

TColumn::TColumn(ui::DataGrid* grid) : grid_(grid) {}

// Another field means other data in the column, so this takes the full reset and not the light
// columnChanged. A boolean field turns the check box on; other types leave the setting alone.
void TColumn::setFieldName(const QString& name) {
    fieldName_ = name;
    if (TField* f = Field(); f && f->DataType() == ftBoolean) checkBox_ = true;
    grid_->columnsChanged();
}

// A caption set by code wins, even an empty one, since a flag and not the text records that it was
// set. Next comes the field's label, and the bare field name while no field is found.
QString TColumn::TitleCaption() const {
    if (captionSet_) return caption_;
    TField* f = Field();
    return f ? f->DisplayLabel() : fieldName_;
}

void TColumn::setTitleCaption(const QString& caption) {
    caption_ = caption;
    captionSet_ = true;
    grid_->columnChanged(this);
}

// columnChanged resizes the section, whose signal writes the same width back into width_, so the
// two agree.
void TColumn::setWidth(int width) {
    width_ = width;
    grid_->columnChanged(this);
}

// Follows the field until setAlignment is called, and from then on ignores it.
TAlignment TColumn::Alignment() const {
    if (alignmentSet_) return alignment_;
    TField* f = Field();
    return f ? f->Alignment() : taLeftJustify;
}

void TColumn::setAlignment(TAlignment alignment) {
    alignment_ = alignment;
    alignmentSet_ = true;
    grid_->columnChanged(this);
}

void TColumn::setVisible(bool on) {
    visible_ = on;
    grid_->columnChanged(this);
}

void TColumn::setColor(const QColor& color) {
    color_ = color;
    grid_->columnChanged(this);
}

void TColumn::setCheckBox(bool on) {
    checkBox_ = on;
    grid_->columnChanged(this);
}

// Searched for on each call, so it stays right after moves. Returns -1 for a column that is not in
// the list, such as a default column still being built.
int TColumn::Index() const {
    const auto& cols = grid_->columns();
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].get() == this) return int(i);
    return -1;
}

// Moves the column to the given final position, limited to the list. With columns F0 F1 F2 F3,
// moving F0 to 2 gives F1 F2 F0 F3, because the insertion happens after the removal. Only the
// owning pointer moves, so pointers to the column stay valid.
void TColumn::setIndex(int index) {
    auto& cols = grid_->columns_;
    const int from = Index();
    index = qBound(0, index, int(cols.size()) - 1);
    if (from < 0 || from == index) return;
    auto c = std::move(cols[size_t(from)]);
    cols.erase(cols.begin() + from);
    cols.insert(cols.begin() + index, std::move(c));
    // Marks the list as set by code; otherwise the next buildDefaultColumns would put the fields'
    // order back.
    grid_->customized_ = true;
    grid_->columnsChanged();
}

// Looked up by name on each call and never kept, so no pointer outlives the dataset's fields. Null
// while the dataset is closed or the name is empty.
TField* TColumn::Field() const {
    TDataSet* ds = grid_->DataSet();
    return ds && ds->Active() && !fieldName_.isEmpty() ? ds->FindField(fieldName_) : nullptr;
}

// The first column added by code throws away the default ones, so pointers to those become
// invalid. The grid owns the new column, and its address stays the same while further columns are
// added.
TColumn* TDBGridColumns::Add() {
    if (!grid_->customized_) {
        grid_->columns_.clear();
        grid_->customized_ = true;
    }
    grid_->columns_.push_back(std::make_unique<TColumn>(grid_));
    TColumn* c = grid_->columns_.back().get();
    grid_->columnsChanged();
    return c;
}

int TDBGridColumns::Count() const { return int(grid_->columns().size()); }

TColumn* TDBGridColumns::Items(int index) const {
    const auto& cols = grid_->columns();
    return index >= 0 && index < int(cols.size()) ? cols[size_t(index)].get() : nullptr;
}

// Goes back to automatic columns: with the flag off, layoutChanged builds them again from the
// dataset's visible fields.
void TDBGridColumns::Clear() {
    grid_->columns_.clear();
    grid_->customized_ = false;
    grid_->layoutChanged();
}

bool TDBGridColumns::Customized() const { return grid_->customized_; }

// ---- selected rows

int TBookmarkList::Count() const { return int(grid_->selected_.size()); }

// The list is kept in the order of choosing but read in row order, so rows chosen as 7, 2, 5 are
// returned as 2, 5, 7. A sorted copy is made on each call, and an index out of range gives
// TBookmark(0).
TBookmark TBookmarkList::Items(int index) const {
    auto sorted = grid_->selected_;
    std::sort(sorted.begin(), sorted.end());
    return index >= 0 && index < int(sorted.size()) ? sorted[size_t(index)].second : TBookmark(0);
}

bool TBookmarkList::CurrentRowSelected() const {
    TDataSet* ds = grid_->DataSet();
    if (!ds || !ds->Active()) return false;
    const int row = ds->CurrentIndex();
    return std::any_of(grid_->selected_.begin(), grid_->selected_.end(), [&](const auto& s) { return s.first == row; });
}

// Acts on the row under the dataset's cursor, not on the view's current cell, and updates the
// picture itself.
void TBookmarkList::setCurrentRowSelected(bool on) {
    TDataSet* ds = grid_->DataSet();
    if (!ds || !ds->Active()) return;
    grid_->selectRow(ds->CurrentIndex(), on);
    grid_->showSelection();
}

void TBookmarkList::Clear() {
    grid_->selected_.clear();
    grid_->showSelection();
}

// ---- the view grid

TcxGridDBColumn::TcxGridDBColumn(TcxGridDBTableView* view, TColumn* column)
    : QObject(view), view_(view), column_(column) {}

// Sets the order and the header arrow only. The view's list of sorted columns is not touched, so
// no row moves and OnSortingChanged does not fire.
void TcxGridDBColumn::setSortOrder(TcxDataSortOrder order) {
    sortOrder_ = order;
    QHeaderView* header = view_->Control()->table()->horizontalHeader();
    if (order == soNone) {
        // The header has a single arrow, so it is hidden only if it belongs to this column.
        if (header->sortIndicatorSection() == Index()) header->setSortIndicatorShown(false);
        return;
    }
    header->setSortIndicatorShown(true);
    header->setSortIndicator(Index(), order == soAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TcxGridDBColumn::setBandIndex(int band) {
    bandIndex_ = band;
    view_->layoutBands();
}

TcxGridDBTableView::TcxGridDBTableView(TcxGrid* grid) : QObject(grid), grid_(grid) {
    // The first view created becomes the active one. During this constructor the object does not
    // yet count as a banded view, so the band header stays hidden until AddBand calls updateBands
    // again.
    if (!grid->ActiveView()) grid->setActiveView(this);
}

TDataSource* TcxGridDBTableView::DataSource() const { return grid_->table()->DataSource(); }

void TcxGridDBTableView::setDataSource(TDataSource* source) { grid_->table()->setDataSource(source); }

// The wrapper belongs to the view, the column inside it to the table. The first call discards the
// table's default columns, as Columns.Add does.
TcxGridDBColumn* TcxGridDBTableView::CreateColumn() {
    auto* c = new TcxGridDBColumn(this, grid_->table()->Columns.Add());
    columns_.append(c);
    layoutBands();
    return c;
}

TcxGridDBColumn* TcxGridDBTableView::GetColumnByFieldName(const QString& name) const {
    for (TcxGridDBColumn* c : columns_)
        if (c->FieldName().compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

bool TcxGridDBTableView::Editing() const { return !grid_->table()->ReadOnly(); }

void TcxGridDBTableView::setEditing(bool on) { grid_->table()->setReadOnly(!on); }

// Finds the wrapper for a table column. A column made automatically has no wrapper, and a click on
// its title does nothing here.
void TcxGridDBTableView::headerClicked(int index) {
    TcxGridDBColumn* column = nullptr;
    for (TcxGridDBColumn* c : columns_)
        if (c->Index() == index) column = c;
    if (column) HeaderClick(column, QGuiApplication::keyboardModifiers());
}

// A plain click makes the column the only sort key, Shift adds it to the keys, and Ctrl removes
// it. Repeated clicks alternate ascending, descending, ascending. OnColumnHeaderClick fires first
// in each case, even when Ctrl finds nothing to remove.
void TcxGridDBTableView::HeaderClick(TcxGridDBColumn* column, Qt::KeyboardModifiers mods) {
    ui::fire(OnColumnHeaderClick, this, column);
    if (mods & Qt::ControlModifier) {
        if (!sorted_.contains(column)) return;
        sorted_.removeAll(column);
        column->sortOrder_ = soNone;
    } else {
        const TcxDataSortOrder next = column->SortOrder() == soAscending ? soDescending : soAscending;
        if (!(mods & Qt::ShiftModifier)) {
            for (TcxGridDBColumn* c : sorted_)
                if (c != column) c->sortOrder_ = soNone;
            sorted_.clear();
        }
        // A column that is already a key keeps its place, so Shift turns its direction without
        // changing its rank.
        if (!sorted_.contains(column)) sorted_.append(column);
        column->sortOrder_ = next;
    }
    sortingChanged();
}

void TcxGridDBTableView::ClearSorting() {
    if (sorted_.isEmpty()) return;
    for (TcxGridDBColumn* c : sorted_) c->sortOrder_ = soNone;
    sorted_.clear();
    sortingChanged();
}

void TcxGridDBTableView::sortingChanged() {
    QHeaderView* header = grid_->table()->horizontalHeader();
    if (sorted_.isEmpty()) {
        header->setSortIndicatorShown(false);
    } else {
        header->setSortIndicatorShown(true);
        // The header can show one arrow, so the first key gets it.
        header->setSortIndicator(sorted_.first()->Index(),
                                 sorted_.first()->SortOrder() == soAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    // In grid mode this event is all that happens; the rows stay in the dataset's order.
    ui::fire(OnSortingChanged, this);
    // Out of grid mode the view orders its rows itself, as it groups them.
    if (!gridMode_) applyView();
}

// Entering grid mode drops the filter and the grouping but keeps the sort keys. The members are
// cleared directly, so that applyView runs once and not after each of them.
void TcxGridDBTableView::setGridMode(bool on) {
    if (gridMode_ == on) return;
    gridMode_ = on;
    if (on) {
        filterField_.clear();
        filterValues_.clear();
        grouping_ = nullptr;
    }
    applyView();
}

// A row stays when its value equals one of the values given. An empty field name means no filter,
// while a field name with an empty list hides every row.
void TcxGridDBTableView::setFilter(const QString& fieldName, const QVariantList& values) {
    filterField_ = fieldName;
    filterValues_ = values;
    applyView();
}

void TcxGridDBTableView::ClearFilter() { setFilter({}, {}); }

void TcxGridDBTableView::setGroupingColumn(TcxGridDBColumn* column) {
    grouping_ = column;
    applyView();
}

namespace {
// The filter's equality follows the same rule as sameValue above: numbers by value, other values
// by their text, null only with null.
bool mesmoValor(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    bool na = false, nb = false;
    const double x = a.toDouble(&na), y = b.toDouble(&nb);
    if (na && nb) return x == y;
    return a.toString() == b.toString();
}
// A strict "comes before": equal values give false both ways, which the sort in applyView relies
// on. Nulls come first in ascending order and so last in descending order. Then numbers go by
// value, dates by time and the rest by the locale's alphabet.
bool antes(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && !b.isNull();
    bool na = false, nb = false;
    const double x = a.toDouble(&na), y = b.toDouble(&nb);
    if (na && nb) return x < y;
    if (a.typeId() == QMetaType::QDateTime || a.typeId() == QMetaType::QDate) return a.toDateTime() < b.toDateTime();
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
}
}  // namespace

void TcxGridDBTableView::FetchAll() {
    ui::DataGrid* t = grid_->table();
    TDataSet* ds = t->DataSet();
    if (!ds || !ds->Active()) return;
    // Called for its effect, not its result: it makes the dataset read all its rows, which
    // syncCount then announces.
    ds->RecordCount();
    t->dataModel()->syncCount();
}

// Gives model row numbers in screen order, without the hidden ones. With rows shown as 2, 0, 1 and
// row 0 hidden the result is 2, 1.
QList<int> TcxGridDBTableView::ViewRows() const {
    ui::DataGrid* t = grid_->table();
    QHeaderView* v = t->verticalHeader();
    QList<int> rows;
    for (int visual = 0; visual < t->RowCount(); ++visual) {
        const int row = v->logicalIndex(visual);
        if (!t->isRowHidden(row)) rows << row;
    }
    return rows;
}

// Rebuilds the arrangement from nothing on each call: load the rows, restore the natural order,
// hide, then sort. Only the sections of the vertical header move, so the dataset, the model and
// RowValue keep their row numbers.
void TcxGridDBTableView::applyView() {
    ui::DataGrid* t = grid_->table();
    QHeaderView* v = t->verticalHeader();
    TDataSet* ds = t->DataSet();
    if (!gridMode_ && ds && ds->Active()) {
        ds->RecordCount();  // every row
        t->dataModel()->syncCount();
    }
    const int n = t->RowCount();
    // The natural order first, every row shown.
    for (int i = 0; i < n; ++i) {
        const int visual = v->visualIndex(i);
        // Going upwards, the positions below i are already right, so each move takes a section
        // from further down and leaves the finished part alone.
        if (visual != i) v->moveSection(visual, i);
        t->setRowHidden(i, false);
    }
    if (gridMode_) return;
    if (!filterField_.isEmpty())
        for (int i = 0; i < n; ++i) {
            const QVariant value = t->RowValue(i, filterField_);
            bool keep = false;
            for (const QVariant& f : filterValues_) keep = keep || mesmoValor(value, f);
            t->setRowHidden(i, !keep);
        }
    // The grouping column first, then the sorted columns in their order; rows
    // that compare equal keep the query's order.
    if (grouping_ || !sorted_.isEmpty()) {
        QList<int> order;
        // The values are read once per row, because the sort compares the same rows many times.
        // Keys are appended in the same sequence as the descending flags, so position k means the
        // same column in both.
        std::vector<QVariantList> keys(n);
        QList<bool> descending;
        // The grouping column is sorted ascending, even if it is also a sort key in descending
        // order.
        if (grouping_) descending << false;
        for (TcxGridDBColumn* c : sorted_) descending << (c->SortOrder() == soDescending);
        for (int i = 0; i < n; ++i) {
            order << i;
            if (grouping_) keys[i] << t->RowValue(i, grouping_->FieldName());
            for (TcxGridDBColumn* c : sorted_) keys[i] << t->RowValue(i, c->FieldName());
        }
        // The first key that differs decides. With groups equal and amounts 5 and 9 on a
        // descending key, antes(5, 9) is true and the result false, so 9 goes first.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (qsizetype k = 0; k < descending.size(); ++k) {
                const QVariant& x = keys[a][k];
                const QVariant& y = keys[b][k];
                if (antes(x, y)) return !descending[k];
                if (antes(y, x)) return bool(descending[k]);
            }
            return false;
        });
        for (int visual = 0; visual < n; ++visual) {
            // order[visual] is the row that belongs at this position. For the order 2, 0, 1 row 2
            // moves to the top and pushes the others down, which already puts them right.
            const int from = v->visualIndex(order[visual]);
            if (from != visual) v->moveSection(from, visual);
        }
    }
}

// The view owns the band, and the pointer returned stays valid while more bands are added.
TcxGridBand* TcxGridDBBandedTableView::AddBand(const QString& caption) {
    bands_.push_back(std::make_unique<TcxGridBand>());
    bands_.back()->Caption = caption;
    layoutBands();
    return bands_.back().get();
}

// Puts the columns of a band side by side, which the band header needs, since it draws one box
// from a band's first to its last column. Within a band the creation order stays: bands 1, 0, 1, 0
// give the second, fourth, first and third column.
void TcxGridDBBandedTableView::arrange() {
    QList<TcxGridDBColumn*> order = columns_;
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->BandIndex() < b->BandIndex(); });
    // Positions are filled from the left, so a later setIndex does not disturb the columns already
    // placed.
    for (int i = 0; i < order.size(); ++i) order[i]->column()->setIndex(i);
    layoutBands();
}

void TcxGridDBBandedTableView::layoutBands() { grid_->updateBands(); }

namespace {

// Band captions over the columns of each band, following the table's header.
class BandHeader : public QWidget {
public:
    BandHeader(TcxGrid* grid, ui::DataGrid* table) : QWidget(grid), grid_(grid), table_(table) {
        QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { update(); });
        QObject::connect(table->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { update(); });
        QObject::connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        auto* view = qobject_cast<TcxGridDBBandedTableView*>(grid_->ActiveView());
        if (!view) return;
        QPainter p(this);
        QHeaderView* header = table_->horizontalHeader();
        const int x0 = table_->verticalHeader()->isVisible() ? table_->verticalHeader()->width() : 0;
        QFont bold = header->font();
        p.setFont(bold);
        for (int b = 0; b < view->BandCount(); ++b) {
            if (!view->Bands(b)->Visible) continue;
            // Start values that any visible column replaces. A band without one keeps left greater
            // than right and is skipped below.
            int left = INT_MAX, right = INT_MIN;
            for (int i = 0; i < view->ColumnCount(); ++i) {
                TcxGridDBColumn* c = view->Columns(i);
                if (c->BandIndex() != b || !c->Visible()) continue;
                // The position already includes scrolling. Columns at 50 with width 80 and at 130
                // with width 60 give a box from 50 to 190.
                const int pos = header->sectionViewportPosition(c->Index());
                left = qMin(left, pos);
                right = qMax(right, pos + header->sectionSize(c->Index()));
            }
            if (left > right) continue;
            // Section positions count from the table's header, while this widget spans the whole
            // grid, so the indicator column and the table's frame are added.
            QRect r(x0 + table_->frameWidth() + left, 0, right - left, height());
            QStyleOptionHeader opt;
            opt.initFrom(this);
            opt.rect = r;
            opt.text = view->Bands(b)->Caption;
            opt.textAlignment = Qt::AlignCenter;
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        }
    }

private:
    TcxGrid* grid_;
    ui::DataGrid* table_;
};

}  // namespace

TcxGrid::TcxGrid(QWidget* parent) : ControlOf<QWidget>(parent), table_(new ui::DataGrid(this)) {
    // The outer widget takes no focus; the table inside does.
    setFocusPolicy(Qt::NoFocus);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    bandHeader_ = new BandHeader(this, table_);
    bandHeader_->hide();
    box->addWidget(bandHeader_);
    box->addWidget(table_);
    // This grid occupies the table's title and draw callbacks to pass them to the active view.
    // Setting either one on the inner table directly would cut the view off; use the view's own
    // events.
    table_->OnTitleClick = [this](TColumn* c) {
        if (view_) view_->headerClicked(c->Index());
    };
    // Out of grid mode the header groups and the cells filter.
    QHeaderView* header = table_->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint& at) {
        // In grid mode applyView ignores grouping and filter, so neither menu is offered.
        if (!view_ || view_->GridMode()) return;
        const int index = header->logicalIndexAt(at);
        TcxGridDBColumn* column = nullptr;
        for (TcxGridDBColumn* c : view_->columns_)
            if (c->Index() == index) column = c;
        QMenu menu(this);
        if (column) menu.addAction(QString::fromUtf8("Agrupar por \"%1\"").arg(column->Caption()), this,
                                   [this, column] { view_->setGroupingColumn(column); });
        if (view_->GroupingColumn())
            menu.addAction(QString::fromUtf8("Desagrupar"), this, [this] { view_->setGroupingColumn(nullptr); });
        // exec() returns only when the menu has closed, and the menu and its actions end with this
        // function, so the captured column pointer is needed no longer than that.
        if (!menu.isEmpty()) menu.exec(header->mapToGlobal(at));
    });
    table_->viewport()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_->viewport(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!view_ || view_->GridMode()) return;
        const QModelIndex cell = table_->indexAt(at);
        QMenu menu(this);
        if (cell.isValid())
            if (TColumn* c = table_->dataModel()->column(cell.column())) {
                // The raw value goes into the filter, its text only into the menu entry. On a null
                // cell the entry ends in nothing and the filter keeps the rows whose value is
                // null.
                const QVariant value = table_->RowValue(cell.row(), c->FieldName());
                menu.addAction(QString::fromUtf8("Filtrar %1 = %2").arg(c->TitleCaption(), value.toString()), this,
                               [this, c, value] { view_->setFilter(c->FieldName(), {value}); });
            }
        // Does not depend on a cell being hit, so the filter can also be removed from the empty
        // area below the rows.
        if (!view_->FilterField().isEmpty())
            menu.addAction(QString::fromUtf8("Remover filtro"), this, [this] { view_->ClearFilter(); });
        if (!menu.isEmpty()) menu.exec(table_->viewport()->mapToGlobal(at));
    });
    // Translates the table's column into the view's wrapper before calling the handler. The style
    // is passed on by reference, so what the handler sets reaches the delegate.
    table_->OnDrawColumnCell = [this](QObject* sender, int row, TColumn* c, TGridDrawState state, TCellStyle& style) {
        if (!view_ || !view_->OnCustomDrawCell) return;
        for (TcxGridDBColumn* col : view_->columns_)
            if (col->column() == c) view_->OnCustomDrawCell(sender, row, col, state, style);
    };
}

void TcxGrid::setActiveView(TcxGridDBTableView* view) {
    view_ = view;
    updateBands();
}

bool TcxGrid::ReadOnly() const { return table_->ReadOnly(); }

void TcxGrid::setReadOnly(bool on) { table_->setReadOnly(on); }

// The band row shows only for a banded view that has at least one band. It is called again
// whenever the view, a band or a column's band changes.
void TcxGrid::updateBands() {
    auto* banded = qobject_cast<TcxGridDBBandedTableView*>(view_.data());
    bandHeader_->setVisible(banded && banded->BandCount() > 0);
    QHeaderView* header = table_->horizontalHeader();
    // As high as the column titles, or the text height plus 8 where that is more.
    bandHeader_->setFixedHeight(qMax(header->sizeHint().height(), header->fontMetrics().height() + 8));
    bandHeader_->update();
}
