/*
 * Builds the parts that ListScreen puts together: the browse grid and its place in the form,
 * data-aware edits, display formats and filter lines. All filter lines of a FilterPanel share one
 * panel, made by the first call to line; later calls ignore the form, grid and name they are
 * given.
 */
#include "framework/forms/list_screen.h"

#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fw {

TDBGrid* listGrid(QWidget* parent, TDataSource* source, std::span<const GridColumn> columns) {
    auto* g = new TDBGrid(parent);
    g->setObjectName("DBGrid1");
    g->setReadOnly(true);
    g->setDataSource(source);
    addColumns(g, columns);
    return g;
}

TDBEdit* dbEdit(QWidget* parent, const char* name, TDataSource* source, const char* column, int width) {
    auto* e = new TDBEdit(parent);
    e->setObjectName(name);
    e->setDataSource(source);
    e->setDataField(QString::fromUtf8(column));
    if (width) e->setFixedWidth(width);
    return e;
}

// An empty sort leaves OnTitleClick as it was. open must hold a function, as calling an empty one
// on a double-click would throw std::bad_function_call.
void placeListGrid(TForm* form, TDBGrid* grid, std::function<void(TColumn*)> sort, std::function<void()> open) {
    if (sort) grid->OnTitleClick = std::move(sort);
    grid->OnDblClick = [open = std::move(open)](QObject*) { open(); };
    if (QBoxLayout* body = layoutOf(form)) body->addWidget(grid, 1);
}

void DisplayFormats::add(const QString& format, std::initializer_list<const char*> fields) {
    QStringList l;
    for (const char* f : fields) l << QString::fromUtf8(f);
    formats_.emplace_back(format, l);
}

void DisplayFormats::apply(TDataSet* dataSet) const {
    if (!dataSet) return;
    // Formats are set in the order they were added, so a field named twice keeps the later one.
    // Names the dataset does not have are skipped.
    for (const auto& [format, fields] : formats_)
        for (const QString& f : fields)
            if (TField* field = dataSet->FindField(f)) field->setDisplayFormat(format);
}

QHBoxLayout* FilterPanel::line(TForm* form, TDBGrid* grid, const char* panelName) {
    if (!panel_) {
        panel_ = new QWidget(form);
        panel_->setObjectName(panelName);
        auto* lines = new QVBoxLayout(panel_);
        lines->setContentsMargins(8, 4, 8, 4);
        if (QBoxLayout* body = layoutOf(form)) {
            // With the grid at index 1, the panel takes 1 and the grid moves to 2. An index of -1,
            // for no grid or one outside this layout, makes insertWidget append.
            const int at = grid ? body->indexOf(grid) : -1;
            body->insertWidget(at, panel_);
        }
    }
    auto* l = new QHBoxLayout;
    // The line must join the panel's layout here, because field and lookup take the parent for
    // their widgets from line->parentWidget().
    static_cast<QVBoxLayout*>(panel_->layout())->addLayout(l);
    l->addStretch(1);
    return l;
}

void FilterPanel::field(QHBoxLayout* line, const char* labelName, const char* caption, QWidget* control, int width) {
    QWidget* parent = line->parentWidget();
    TLabel* l = label(parent, labelName, caption);
    if (width) control->setFixedWidth(width);
    // Before the line's closing stretch.
    const int at = line->count() - 1;
    // On a new line count is 1, so the label goes to 0 and the control to 1; the next pair goes to
    // 2 and 3, and the stretch stays last.
    line->insertWidget(at, l);
    line->insertWidget(at + 1, control);
    l->setFocusControl(control);
}

TDBLookupComboBox* FilterPanel::lookup(QHBoxLayout* line, const char* labelName, const char* caption,
                                       const char* comboName, TDataSource* list, const char* key, const char* shown,
                                       int width) {
    auto* c = new TDBLookupComboBox(line->parentWidget());
    c->setObjectName(comboName);
    c->setListSource(list);
    c->setKeyField(key);
    c->setListField(shown);
    field(line, labelName, caption, c, width);
    return c;
}

}  // namespace fw
