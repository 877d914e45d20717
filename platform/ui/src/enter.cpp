#include "ui/enter.h"

#include "ui/component.h"
#include "ui/form.h"

#include <QAbstractItemView>
#include <QTableView>
#include <QApplication>
#include <QKeyEvent>

namespace ui {

namespace {

QWidget* gridOf(QWidget* w, TForm& form) {
    for (; w && w != &form; w = w->parentWidget())
        if (isKind(w, "TDBGrid")) return w;
    return nullptr;
}

QWidget* memoOf(QWidget* w, TForm& form) {
    for (; w && w != &form; w = w->parentWidget())
        if (isMemo(w)) return w;
    return nullptr;
}

bool takesTab(QWidget* w, TForm& form) {
    return w != &form && w->window() == &form && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
           w->isVisibleTo(&form) && !w->focusProxy();
}

// The next visible column of a grid, wrapping to the first.
void nextColumn(QAbstractItemView* view) {
    auto* model = view->model();
    if (!model || model->columnCount() == 0) return;
    const QModelIndex cur = view->currentIndex();
    const int row = cur.isValid() ? cur.row() : 0;
    const int n = model->columnCount();
    int col = cur.isValid() ? cur.column() : -1;
    for (int step = 0; step < n; ++step) {
        col = (col + 1) % n;
        bool hidden = false;
        if (auto* table = qobject_cast<QTableView*>(view)) hidden = table->isColumnHidden(col);
        if (!hidden) break;
    }
    if (model->rowCount() == 0) return;
    view->setCurrentIndex(model->index(row, col));
}

}  // namespace

bool focusNextControl(TForm& form, QWidget* from) {
    QWidget* start = from ? from : &form;
    // From a cell editor the grid moves on.
    if (QWidget* g = gridOf(start, form)) start = g;
    QWidget* w = start->nextInFocusChain();
    for (int guard = 0; w && w != start && guard < 10000; ++guard, w = w->nextInFocusChain()) {
        if (takesTab(w, form)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

bool EnterAsTab(TForm& form, QChar& Key, unsigned flags) {
    if (Key != QChar('\r')) return false;
    QWidget* active = form.ActiveControl();
    if (!active) return false;
    if (flags & EnterGridColumns) {
        if (QWidget* g = gridOf(active, form)) {
            if (auto* view = qobject_cast<QAbstractItemView*>(g)) {
                nextColumn(view);
                Key = QChar();
                return true;
            }
        }
    }
    if ((flags & EnterMemoKeeps) && memoOf(active, form)) return false;
    Key = QChar();
    focusNextControl(form, active);
    return true;
}

Hourglass::Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Hourglass::~Hourglass() { QApplication::restoreOverrideCursor(); }

}  // namespace ui
