/*
 * Builds form controls on Qt widgets: buttons, edits, check and combo boxes, radio groups, date
 * and number edits, containers, labels, tool bars and menus. The constructors connect Qt's
 * signals, which then reach the program's own handlers, such as OnClick and OnChange, through
 * ui::fire. Several controls in namespace ui also call hooks, among them userChanged, itemChosen
 * and datePicked, so that a derived control can act on a user's choice. State flags such as
 * setting_ and hiding_ are raised around internal steps, so that these are not taken for something
 * the user did.
 */
#include "ui/controls.h"

#include "ui/form.h"
#include "ui/number.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>

#include <utility>

// ---- buttons

TSpeedButton::TSpeedButton(QWidget* parent, const QString& caption) : ControlOf<QToolButton>(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setText(caption);
    setMinimumSize(64, 28);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    ui::on(this, &QToolButton::clicked, [this] { Click(); });
    // A button created on a tool bar places itself in the bar's layout, ahead of the closing
    // stretch. With another kind of parent the qobject_cast gives null and placing the button is
    // left to the caller.
    if (auto* bar = qobject_cast<TToolBar*>(parent)) bar->insertControl(this);
}

void TSpeedButton::setGlyph(const QIcon& glyph) {
    setIcon(glyph);
    setIconSize(QSize(24, 24));
    // A caption set beside the glyph stays there when the glyph changes.
    if (glyph.isNull())
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    else if (toolButtonStyle() != Qt::ToolButtonTextBesideIcon)
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void TSpeedButton::Click() { ui::fire(OnClick, this); }

TButton::TButton(QWidget* parent, const QString& caption) : ControlOf<QPushButton>(parent) {
    setText(caption);
    // Qt makes push buttons inside a QDialog auto-default, which would let Enter press them; this
    // turns it off.
    setAutoDefault(false);
    ui::on(this, &QPushButton::clicked, [this] { Click(); });
    if (auto* bar = qobject_cast<TToolBar*>(parent)) bar->insertControl(this);
}

void TButton::Click() {
    // The form gets its result before OnClick runs, so the handler sees it and may still change
    // it, for instance set it back to mrNone to keep the form open. A button whose own ModalResult
    // is mrNone leaves the form's value alone.
    if (ModalResult != mrNone)
        if (TForm* f = ui::parentForm(this)) f->ModalResult = ModalResult;
    ui::fire(OnClick, this);
}

// ---- edits

namespace ui {

CustomEdit::CustomEdit(QWidget* parent) : ControlOf<QLineEdit>(parent) {
    on(this, &QLineEdit::textChanged, [this] { fire(OnChange, this); });
}

CustomMemo::CustomMemo(QWidget* parent) : ControlOf<QPlainTextEdit>(parent) {
    // Tab moves on to the next control instead of being typed into the text.
    setTabChangesFocus(true);
    on(this, &QPlainTextEdit::textChanged, [this] { fire(OnChange, this); });
}

QStringList CustomMemo::Lines() const {
    const QString t = toPlainText();
    // Splitting an empty string would give one empty line, so empty text is returned as no lines
    // at all. A closing line break does count: "a\n" gives "a" and "". A list holding a single
    // empty line therefore reads back as an empty list after setLines.
    return t.isEmpty() ? QStringList() : t.split('\n');
}

void CustomMemo::setLines(const QStringList& lines) { setPlainText(lines.join('\n')); }

// ---- check and combo boxes

CustomCheckBox::CustomCheckBox(QWidget* parent, const QString& caption) : ControlOf<QCheckBox>(parent) {
    setText(caption);
    // stateChanged follows any change of state, so OnClick also fires when code calls setState
    // with a new state, unless signals are blocked.
    on(this, &QCheckBox::stateChanged, [this] { fire(OnClick, this); });
}

int CustomCheckBox::State() const {
    switch (checkState()) {
    case Qt::Checked:
        return cbChecked;
    case Qt::PartiallyChecked:
        return cbGrayed;
    default:
        return cbUnchecked;
    }
}

void CustomCheckBox::setState(int s) {
    // Qt shows the partial state properly on a tristate box, so asking for cbGrayed switches that
    // mode on. It stays on afterwards, and user clicks then step through three states.
    if (s == cbGrayed) setTristate(true);
    setCheckState(s == cbChecked ? Qt::Checked : s == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

// Qt calls this when the box is clicked, by mouse or keyboard, and not from setCheckState.
// Read-only and beforeToggle therefore hold back the user but not code that calls setState.
void CustomCheckBox::nextCheckState() {
    if (ReadOnly()) return;
    // Stays false unless beforeToggle returns true, so the default is to leave the box as it is.
    bool go = false;
    guarded(this, [&] { go = beforeToggle(); });
    if (!go) return;
    QCheckBox::nextCheckState();
    // The state has changed by now and stateChanged has already fired OnClick, so this hook comes
    // after the handler, unlike userChanged in the combo box.
    guarded(this, [this] { userToggled(); });
}

CustomComboBox::CustomComboBox(QWidget* parent, bool editable) : ControlOf<QComboBox>(parent) {
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt emits activated for a choice by the user and not for setCurrentIndex. The hook runs
    // before OnChange so that the handler finds the choice already processed by the derived class.
    on(this, &QComboBox::activated, [this] {
        userChanged();
        fire(OnChange, this);
    });
    if (lineEdit())
        on(lineEdit(), &QLineEdit::textEdited, this, [this] {
            // textEdited reports typing but not setText or setEditText, so text put in by code
            // does not pass for a user's change.
            userChanged();
            fire(OnChange, this);
        });
}

QStringList CustomComboBox::Items() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << itemText(i);
    return out;
}

void CustomComboBox::setItems(const QStringList& items) {
    // Moving the index to -1 below clears an editable box's text, so what was typed is kept here
    // and put back after the new list is in.
    const QString text = isEditable() ? currentText() : QString();
    const bool blocked = blockSignals(true);
    clear();
    addItems(items);
    // Adding items to an empty QComboBox makes the first one current; without this a new list
    // would look as if its first entry had been chosen.
    setCurrentIndex(-1);
    if (isEditable()) setEditText(text);
    blockSignals(blocked);
}

void CustomComboBox::setText(const QString& text) {
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text));
}

// The list is filled or changed by OnDropDown before it opens, so a handler can load the items on
// demand. A read-only box does not open and fires nothing.
void CustomComboBox::showPopup() {
    if (ReadOnly()) return;
    guarded(this, [this] { fire(OnDropDown, this); });
    pick_ = QPersistentModelIndex();
    // Ahead of the list's own handling, which closes it before it takes the item.
    view()->installEventFilter(this);
    // Qt asks the filter installed last first, and installing the same one again moves it to the
    // front. Repeating this at each opening therefore keeps one filter, ahead of the others.
    view()->viewport()->installEventFilter(this);
    QComboBox::showPopup();
}

// Notes in pick_ which item the user is about to take, for hidePopup to read. The events are
// passed on to the base class in all cases, so the list behaves as usual.
bool CustomComboBox::eventFilter(QObject* watched, QEvent* event) {
    QAbstractItemView* list = view();
    if (!list->isVisible()) return ControlOf<QComboBox>::eventFilter(watched, event);
    if (watched == list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // Releasing the mouse takes the item under way in the list, while a new press, handled
        // below, drops an earlier pick.
        pick_ = list->currentIndex();
    } else if (watched == list && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        // ShortcutOverride arrives ahead of KeyPress for the same key, so both are looked at.
        // Enter, Return and Select record the current item; another key, such as Escape or an
        // arrow, clears the pick, and closing then counts as a cancel.
        const int key = static_cast<QKeyEvent*>(event)->key();
        pick_ = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select ? list->currentIndex()
                                                                                        : QModelIndex();
    } else if (watched == list->viewport() && event->type() == QEvent::MouseButtonPress) {
        pick_ = QPersistentModelIndex();
    }
    return ControlOf<QComboBox>::eventFilter(watched, event);
}

// A list hidden because the box was disabled is no close-up either.
void CustomComboBox::hidePopup() {
    // Emptied before the list is hidden, so a second call of hidePopup cannot apply the same pick
    // again.
    const QPersistentModelIndex pick = std::exchange(pick_, QPersistentModelIndex());
    QComboBox::hidePopup();
    if (hiding_ || !isEnabled()) return;
    if (pick.isValid() && (pick.flags() & Qt::ItemIsEnabled) && pick.row() != currentIndex())
        setCurrentIndex(pick.row());
    // The picked row is already current here, so the handler reads the new choice. It may also
    // select another row, and the line after this carries that row back into the list.
    guarded(this, [this] { fire(OnCloseUp, this); });
    // Qt takes the list's item once this returns: the one the close-up left.
    if (pick.isValid()) view()->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()));
}

// QComboBox hides its list whenever the box itself hides; that is no close-up
// of the list, and while the form goes away its handlers may no longer be called.
void CustomComboBox::hideEvent(QHideEvent* event) {
    // The earlier value is put back rather than false, so nested hide events leave the flag right
    // for the outer one.
    const bool was = std::exchange(hiding_, true);
    QComboBox::hideEvent(event);
    hiding_ = was;
}

// ---- radio group

CustomRadioGroup::CustomRadioGroup(QWidget* parent, const QString& caption)
    : ControlOf<QGroupBox>(parent), group_(new QButtonGroup(this)) {
    setTitle(caption);
    setFocusPolicy(Qt::NoFocus);
    new QGridLayout(this);
    on(group_, &QButtonGroup::idClicked, this, [this](int id) {
        // Changes made by setItemIndex are not the user's and must not reach itemChosen.
        if (setting_) return;
        itemChosen(id);
        fire(OnClick, this);
    });
}

void CustomRadioGroup::setItems(const QStringList& items) {
    items_ = items;
    rebuild();
}

void CustomRadioGroup::setColumns(int columns) {
    // At least one column is needed, as rebuild divides by this number.
    columns_ = qMax(1, columns);
    rebuild();
}

// Replaces the buttons by new ones whose group id is the item's index, which ItemIndex and button
// rely on. The old choice is kept by position if the new list is long enough, and no OnClick is
// fired for it.
void CustomRadioGroup::rebuild() {
    const int index = ItemIndex();
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    auto* grid = static_cast<QGridLayout*>(layout());
    // Rounds up, and the items then run down the columns. With 5 items in 2 columns there are (5 +
    // 2 - 1) / 2 = 3 rows, so item 3 lands in row 0 of column 1.
    const int rows = (int(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto* b = new QRadioButton(items_[i], this);
        // The filter lets eventFilter hold back clicks and keys on the button while the group is
        // read-only.
        b->installEventFilter(this);
        group_->addButton(b, i);
        grid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    if (index >= 0 && index < items_.size()) group_->button(index)->setChecked(true);
}

// Qt returns -1 when no button is checked, which is also the value for no choice here.
int CustomRadioGroup::ItemIndex() const { return group_->checkedId(); }

QAbstractButton* CustomRadioGroup::button(int index) const { return group_->button(index); }

void CustomRadioGroup::setItemIndex(int index) {
    // An index outside the list means no choice: with 3 items, 3 and -5 both become -1.
    if (index < -1 || index >= items_.size()) index = -1;
    if (index == ItemIndex()) return;
    setting_ = true;
    if (index < 0) {
        // An exclusive group refuses to uncheck its checked button, so exclusiveness is lifted
        // while the choice is cleared.
        group_->setExclusive(false);
        for (QAbstractButton* b : group_->buttons()) b->setChecked(false);
        group_->setExclusive(true);
    } else {
        group_->button(index)->setChecked(true);
    }
    setting_ = false;
    // Changing the index from code fires OnClick too, after setting_ is down again; setting the
    // same index has already returned above.
    fire(OnClick, this);
}

// Returning true swallows the event. Read-only stops the mouse and the keys that move or make a
// choice, while Tab and the rest go through.
bool CustomRadioGroup::eventFilter(QObject*, QEvent* event) {
    if (!ReadOnly()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress: {
        const int k = static_cast<QKeyEvent*>(event)->key();
        return k == Qt::Key_Space || k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right;
    }
    default:
        return false;
    }
}

// ---- date edit

namespace {
QIcon calendarGlyph() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(80, 80, 80));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(70, 110, 170));
    // Dots for the days: y takes 8, 10 and 12 and x takes 3, 6, 9 and 12, so three rows of four.
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3) p.drawPoint(x, y);
    return QIcon(pm);
}
}  // namespace

CustomDateEdit::CustomDateEdit(QWidget* parent) : CustomEdit(parent) {
    setInputMask("99/99/9999;_");
    calendar_ = addAction(calendarGlyph(), QLineEdit::TrailingPosition);
    on(calendar_, &QAction::triggered, this, [this] { popupCalendar(); });
}

// With an input mask, an edit left blank still returns its separators, "//". Text without a digit
// is therefore reported as empty.
QString CustomDateEdit::Text() const {
    const QString t = text();
    for (QChar c : t)
        if (c.isDigit()) return t;
    return {};
}

// An empty edit and an impossible date such as 31/02/2024 both give an invalid QDate; callers that
// must tell them apart look at Text as well.
QDate CustomDateEdit::Date() const {
    const QString t = Text();
    return t.isEmpty() ? QDate() : QDate::fromString(t, "dd/MM/yyyy");
}

void CustomDateEdit::setDate(const QDate& date) {
    const QString wanted = date.isValid() ? date.toString("dd/MM/yyyy") : QString();
    // Writing the same text again would move the cursor, so it is skipped.
    if (Text() != wanted) setText(wanted);
}

void CustomDateEdit::setReadOnly(bool on) {
    QLineEdit::setReadOnly(on);
    // The calendar would otherwise still offer a way to change a read-only date.
    calendar_->setEnabled(!on);
}

void CustomDateEdit::popupCalendar() {
    if (isReadOnly()) return;
    auto* cal = new QCalendarWidget(this);
    cal->setWindowFlags(Qt::Popup);
    // The calendar deletes itself on closing, whether a day was clicked or the popup was
    // dismissed, so no pointer to it is kept.
    cal->setAttribute(Qt::WA_DeleteOnClose);
    cal->setGridVisible(true);
    cal->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (Date().isValid()) cal->setSelectedDate(Date());
    QObject::connect(cal, &QCalendarWidget::clicked, this, [this, cal](const QDate& d) {
        guarded(this, [&] {
            // The date is in the edit before datePicked runs, as the hook reads it from there.
            setDate(d);
            datePicked();
        });
        cal->close();
    });
    cal->move(mapToGlobal(QPoint(0, height())));
    cal->show();
}

// ---- numeric edit

CustomNumEdit::CustomNumEdit(QWidget* parent) : CustomEdit(parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }

void CustomNumEdit::setValue(const QVariant& value) {
    // Null stays null, distinct from zero; other values are held as double. Decimals and format
    // affect the text and not value_.
    value_ = value.isNull() ? QVariant() : QVariant(value.toDouble());
    showValue(Entered());
}

void CustomNumEdit::setDecimals(int decimals) {
    decimals_ = qMax(0, decimals);
    showValue(Entered());
}

void CustomNumEdit::setDisplayFormat(const QString& format) {
    displayFormat_ = format;
    showValue(Entered());
}

// Shows value_ in one of two forms: plain for editing while the control is entered, formatted by
// displayFormat_ otherwise. A null value shows as empty text.
void CustomNumEdit::showValue(bool editing) {
    const QString wanted = value_.isNull() ? QString()
                           : editing       ? editNumber(value_.toDouble(), decimals_)
                                           : displayNumber(value_.toDouble(), displayFormat_, decimals_);
    if (text() != wanted) setText(wanted);
}

void CustomNumEdit::commitText() { value_ = parseNumber(text()); }

void CustomNumEdit::enterControl() { showValue(true); }

void CustomNumEdit::exitControl() {
    // The text is parsed while it is still in its editing form; showing the formatted text first
    // would hand that to parseNumber.
    commitText();
    showValue(false);
}

}  // namespace ui

// ---- containers and labels

TPanel::TPanel(QWidget* parent) : ControlOf<QFrame>(parent) {
    setFocusPolicy(Qt::NoFocus);
    setBevelOuter(bvRaised);
}

void TPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TPanel::setBevelOuter(TBevelCut cut) {
    switch (cut) {
    case bvNone:
        setFrameStyle(QFrame::NoFrame);
        break;
    case bvLowered:
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        break;
    case bvRaised:
        setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        break;
    }
}

void TPanel::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    if (caption_.isEmpty()) return;
    QPainter p(this);
    p.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

TBevel::TBevel(QWidget* parent) : QFrame(parent) { setFrameStyle(QFrame::HLine | QFrame::Sunken); }

TGroupBox::TGroupBox(QWidget* parent, const QString& caption) : ControlOf<QGroupBox>(parent) {
    setTitle(caption);
    setFocusPolicy(Qt::NoFocus);
}

TPageControl::TPageControl(QWidget* parent) : ControlOf<QTabWidget>(parent) {
    ui::on(this, &QTabWidget::currentChanged, [this] { ui::fire(OnChange, this); });
}

TTabSheet* TPageControl::ActivePage() const { return qobject_cast<TTabSheet*>(currentWidget()); }

void TPageControl::setActivePage(TTabSheet* page) {
    // A null page, or one belonging to another page control, is ignored.
    if (page && indexOf(page) >= 0) setCurrentWidget(page);
}

void TPageControl::addSheet(TTabSheet* sheet) {
    // Listed before addTab, because adding the first tab makes it current and emits
    // currentChanged.
    pages_.append(sheet);
    addTab(sheet, sheet->Caption());
}

void TPageControl::sheetChanged(TTabSheet* sheet) {
    const int i = indexOf(sheet);
    if (i < 0) return;
    setTabText(i, sheet->Caption());
    setTabVisible(i, sheet->TabVisible());
}

TTabSheet::TTabSheet(TPageControl* pageControl, const QString& caption)
    : ControlOf<QWidget>(nullptr), pageControl_(pageControl), caption_(caption) {
    setFocusPolicy(Qt::NoFocus);
    // Runs after caption_ and pageControl_ are set, as addSheet reads the caption. The sheet
    // starts without a parent and addTab gives it one.
    pageControl->addSheet(this);
}

void TTabSheet::setCaption(const QString& caption) {
    caption_ = caption;
    pageControl_->sheetChanged(this);
}

void TTabSheet::setTabVisible(bool on) {
    tabVisible_ = on;
    pageControl_->sheetChanged(this);
}

TLabel::TLabel(QWidget* parent, const QString& caption) : QLabel(parent) { setCaption(caption); }

void TLabel::setCaption(const QString& caption) {
    caption_ = caption;
    // With a buddy QLabel itself turns & into an underlined access key. Without one it would print
    // the sign, so the loop below strips it: "&Save && Exit" shows as "Save & Exit".
    if (buddy()) {
        setText(caption);
        return;
    }
    QString shown;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') shown += '&', ++i;
            continue;
        }
        shown += caption[i];
    }
    setText(shown);
}

void TLabel::setFocusControl(QWidget* control) {
    setBuddy(control);
    // Whether there is a buddy decides how & is treated, so the caption is worked out again from
    // the stored original.
    setCaption(caption_);
}

QColor TLabel::Color() const { return palette().color(QPalette::Window); }

void TLabel::setColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
    // A label does not paint its background by default, so the colour would not show without this.
    setAutoFillBackground(true);
}

void TLabel::setFontColor(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

TImage::TImage(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

TToolBar::TToolBar(QWidget* parent) : ControlOf<QFrame>(parent), layout_(new QHBoxLayout(this)) {
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::NoFrame);
    // A bar keeps its buttons' height: a crowded form never clips their captions.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(1);
    layout_->addStretch(1);
}

QList<QWidget*> TToolBar::Controls() const {
    QList<QWidget*> out;
    for (int i = 0; i < layout_->count(); ++i)
        if (QWidget* w = layout_->itemAt(i)->widget()) out << w;
    return out;
}

void TToolBar::insertControl(QWidget* control, int index) {
    // With three buttons the layout counts 4 and the stretch sits at 3. An index below 0 or above
    // 3 becomes 3, which puts the control just before the stretch.
    const int last = layout_->count() - 1;  // the stretch stays last
    layout_->insertWidget(index < 0 || index > last ? last : index, control);
}

void TToolBar::moveControl(QWidget* control, int index) {
    // The index is counted after the control has been taken out of the row.
    layout_->removeWidget(control);
    insertControl(control, index);
}

// ---- menus and actions

TPopupMenu::TPopupMenu(QWidget* owner) : QMenu(owner) {}

QList<TMenuItem*> TPopupMenu::Items() const {
    QList<TMenuItem*> out;
    for (QAction* a : actions())
        if (auto* m = qobject_cast<TMenuItem*>(a)) out << m;
    return out;
}

bool TPopupMenu::IsShortCut(TShortCut shortCut) {
    // Items without a shortcut hold zero, so a zero key would match the first of them.
    if (!shortCut) return false;
    for (TMenuItem* item : Items())
        if (TMenuItem* found = item->find(shortCut)) {
            // The first match settles the search: if it is disabled the key counts as not handled,
            // even if a later item has the same shortcut.
            if (!found->Enabled()) return false;
            found->Click();
            return true;
        }
    return false;
}

void TPopupMenu::Popup(const QPoint& globalPos) {
    // Fired before the menu opens, so the handler can still adjust the items.
    ui::fire(OnPopup, this);
    popup(globalPos);
}

TMenuItem::TMenuItem(TPopupMenu* menu, const QString& caption, TShortCut shortCut)
    : QAction(menu), caption_(caption), shortCut_(shortCut) {
    if (caption == "-") setSeparator(true);
    refreshText();
    if (menu) menu->addAction(this);
    ui::on(this, &QAction::triggered, [this] { Click(); });
}

TMenuItem::TMenuItem(TMenuItem* parentItem, const QString& caption, TShortCut shortCut)
    : QAction(parentItem), caption_(caption), shortCut_(shortCut) {
    if (caption == "-") setSeparator(true);
    refreshText();
    if (!parentItem->submenu_) {
        // Made when the first child arrives. It has no parent and setMenu does not take ownership,
        // so the destructor deletes it; the child items belong to the parent item.
        parentItem->submenu_ = new QMenu;
        parentItem->setMenu(parentItem->submenu_);
    }
    parentItem->submenu_->addAction(this);
    ui::on(this, &QAction::triggered, [this] { Click(); });
}

TMenuItem::~TMenuItem() { delete submenu_; }

void TMenuItem::setCaption(const QString& caption) {
    caption_ = caption;
    refreshText();
}

void TMenuItem::setShortCut(TShortCut shortCut) {
    shortCut_ = shortCut;
    refreshText();
}

// Qt shows the part after the tab in the menu's shortcut column. It is display text and registers
// no key; IsShortCut does the matching.
void TMenuItem::refreshText() { setText(shortCut_ ? caption_ + '\t' + ShortCutToText(shortCut_) : caption_); }

void TMenuItem::Click() {
    // Needed because IsShortCut and other code call Click directly, without passing through Qt's
    // own check.
    if (enabled_) ui::fire(OnClick, this);
}

QList<TMenuItem*> TMenuItem::Items() const {
    QList<TMenuItem*> out;
    if (submenu_)
        for (QAction* a : submenu_->actions())
            if (auto* m = qobject_cast<TMenuItem*>(a)) out << m;
    return out;
}

// Looks at the item itself, then depth first through its submenus.
TMenuItem* TMenuItem::find(TShortCut shortCut) {
    if (shortCut_ == shortCut) return this;
    for (TMenuItem* child : Items())
        if (TMenuItem* f = child->find(shortCut)) return f;
    return nullptr;
}

TAction::TAction(QObject* owner, const QString& caption, TShortCut shortCut) : QAction(owner), shortCut_(shortCut) {
    setText(caption);
    ui::on(this, &QAction::triggered, [this] { Execute(); });
}

// The result tells whether the action was enabled, not what the handler achieved.
bool TAction::Execute() {
    if (!enabled_) return false;
    ui::fire(OnExecute, this);
    return true;
}
