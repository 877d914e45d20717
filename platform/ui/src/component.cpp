/*
 * Gives callers one set of functions over plain QObject pointers, so they can read and set
 * captions, colours, visibility and the like without knowing the concrete class. Component classes
 * are told apart by the "componentKind" class info, which also decides what the tree walk lists;
 * property access tries a chain of casts instead, and an object that fits no branch gives a
 * default or is left alone. A widget's pop-up menu is kept on the widget itself as a dynamic
 * property. The last part turns shortcuts between text, key events and one integer holding key and
 * modifiers.
 */
#include "ui/component.h"

#include "ui/controls.h"
#include "ui/form.h"

#include <QAbstractScrollArea>
#include <QMetaClassInfo>

namespace ui {

// The class info is looked up from the object's own class upwards, so a form class that declares
// no kind of its own reports "TForm". Null objects and plain Qt objects give an empty string,
// which the callers here read as "not a component".
QString kindOf(const QObject* object) {
    if (!object) return {};
    const QMetaObject* mo = object->metaObject();
    const int i = mo->indexOfClassInfo("componentKind");
    return i < 0 ? QString() : QString::fromLatin1(mo->classInfo(i).value());
}

bool isKind(const QObject* object, const char* kind) { return kindOf(object) == QLatin1String(kind); }

namespace {
bool kindIn(const QObject* object, std::initializer_list<const char*> kinds) {
    const QString k = kindOf(object);
    if (k.isEmpty()) return false;
    for (const char* candidate : kinds)
        if (k == QLatin1String(candidate)) return true;
    return false;
}

// Depth first, each component ahead of its own children. Objects without a kind are not listed but
// still walked through, so a button inside a plain QWidget is found. An owned form is listed, but
// the walk stops there: its components belong to that form.
void collect(const QObject* parent, QList<QObject*>& out) {
    for (QObject* child : parent->children()) {
        if (!kindOf(child).isEmpty()) out.append(child);
        if (!qobject_cast<TForm*>(child)) collect(child, out);
    }
}
}  // namespace

bool isButton(const QObject* o) { return kindIn(o, {"TSpeedButton", "TBitBtn", "TButton"}); }
bool isMenuItem(const QObject* o) { return kindIn(o, {"TMenuItem"}); }
bool isGrid(const QObject* o) { return kindIn(o, {"TDBGrid", "TcxGrid"}); }
bool isMemo(const QObject* o) { return kindIn(o, {"TMemo", "TDBMemo"}); }
// TcxGrid is named apart because the "TDB" prefix does not cover it.
bool isDataAware(const QObject* o) {
    const QString k = kindOf(o);
    return k.startsWith("TDB") || k == "TcxGrid";
}

QList<QObject*> components(const QObject* owner) {
    QList<QObject*> out;
    if (owner) collect(owner, out);
    return out;
}

// Ignores case and does not consider the owner itself. When names repeat, the first in the order
// of collect wins. An empty name is refused up front, since it would match the first unnamed
// component.
QObject* findComponent(const QObject* owner, const QString& name) {
    if (!owner || name.isEmpty()) return nullptr;
    for (QObject* c : components(owner))
        if (c->objectName().compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

Control* control(QObject* object) { return dynamic_cast<Control*>(object); }

bool enabled(const QObject* o) {
    if (auto* m = qobject_cast<const TMenuItem*>(o)) return m->Enabled();
    if (auto* t = qobject_cast<const TAction*>(o)) return t->Enabled();
    if (auto* a = qobject_cast<const QAction*>(o)) return a->isEnabled();
    // Asks for the widget's own setting. isEnabled() would also be false when only a parent is
    // disabled, so a control in a disabled panel still answers true here.
    if (auto* w = qobject_cast<const QWidget*>(o)) return !w->testAttribute(Qt::WA_ForceDisabled);
    return false;
}

void setEnabled(QObject* o, bool on) {
    if (auto* m = qobject_cast<TMenuItem*>(o))
        m->setEnabled(on);
    else if (auto* t = qobject_cast<TAction*>(o))
        t->setEnabled(on);
    else if (auto* a = qobject_cast<QAction*>(o))
        a->setEnabled(on);
    else if (auto* w = qobject_cast<QWidget*>(o))
        w->setEnabled(on);
}

bool visible(const QObject* o) {
    if (auto* a = qobject_cast<const QAction*>(o)) return a->isVisible();
    if (auto* t = qobject_cast<const TTabSheet*>(o)) return t->TabVisible();
    if (auto* w = qobject_cast<const QWidget*>(o)) {
        // A window has no parent that could hide it from view, so its real state is the answer.
        if (w->isWindow()) return w->isVisible();
        // A child counts as hidden only after an explicit hide. isVisible() would be false for
        // every child of a form not yet shown, and Qt also marks a new child hidden until its
        // first showing, hence the test of both attributes.
        return !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden));
    }
    return false;
}

void setVisible(QObject* o, bool on) {
    if (auto* a = qobject_cast<QAction*>(o))
        a->setVisible(on);
    else if (auto* t = qobject_cast<TTabSheet*>(o))
        t->setTabVisible(on);
    else if (auto* w = qobject_cast<QWidget*>(o))
        w->setVisible(on);
}

bool hasReadOnly(const QObject* o) {
    auto* c = dynamic_cast<const Control*>(o);
    return c && c->hasReadOnly();
}

bool readOnly(const QObject* o) {
    auto* c = dynamic_cast<const Control*>(o);
    return c && c->ReadOnly();
}

void setReadOnly(QObject* o, bool on) {
    // Controls without a read-only property are skipped silently, as is anything that is no
    // Control.
    if (auto* c = control(o); c && c->hasReadOnly()) c->setReadOnly(on);
}

bool tabStop(const QObject* o) {
    auto* w = qobject_cast<const QWidget*>(o);
    return w && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Switching off leaves focus by mouse click. A widget with NoFocus keeps it, because ClickFocus
// would make it focusable for the first time.
void setTabStop(QObject* o, bool on) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return;
    if (on)
        w->setFocusPolicy(Qt::StrongFocus);
    else if (w->focusPolicy() != Qt::NoFocus)
        w->setFocusPolicy(Qt::ClickFocus);
}

QColor color(const QObject* o) {
    if (auto* c = dynamic_cast<const Control*>(o)) return c->Color();
    if (auto* l = qobject_cast<const TLabel*>(o)) return l->Color();
    if (auto* w = qobject_cast<const QWidget*>(o)) return w->palette().color(QPalette::Window);
    return {};
}

void setColor(QObject* o, const QColor& c) {
    if (auto* ctl = control(o))
        ctl->setColor(c);
    else if (auto* l = qobject_cast<TLabel*>(o))
        l->setColor(c);
    else if (auto* w = qobject_cast<QWidget*>(o)) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        w->setPalette(p);
        // Without this a child widget does not paint its Window colour, and the new palette would
        // not show.
        w->setAutoFillBackground(true);
    }
}

// The first matching cast decides, so the kit's TLabel must come before the general QLabel.
// setCaption keeps the same order, so that both reach the same text.
QString caption(const QObject* o) {
    if (auto* f = qobject_cast<const TForm*>(o)) return f->Caption();
    if (auto* m = qobject_cast<const TMenuItem*>(o)) return m->Caption();
    if (auto* a = qobject_cast<const QAction*>(o)) return a->text();
    if (auto* l = qobject_cast<const TLabel*>(o)) return l->Caption();
    if (auto* t = qobject_cast<const TTabSheet*>(o)) return t->Caption();
    if (auto* p = qobject_cast<const TPanel*>(o)) return p->Caption();
    if (auto* g = qobject_cast<const QGroupBox*>(o)) return g->title();
    if (auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(o)) return l->text();
    return {};
}

void setCaption(QObject* o, const QString& text) {
    if (auto* f = qobject_cast<TForm*>(o))
        f->setCaption(text);
    else if (auto* m = qobject_cast<TMenuItem*>(o))
        m->setCaption(text);
    else if (auto* a = qobject_cast<QAction*>(o))
        a->setText(text);
    else if (auto* l = qobject_cast<TLabel*>(o))
        l->setCaption(text);
    else if (auto* t = qobject_cast<TTabSheet*>(o))
        t->setCaption(text);
    else if (auto* p = qobject_cast<TPanel*>(o))
        p->setCaption(text);
    else if (auto* g = qobject_cast<QGroupBox*>(o))
        g->setTitle(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(o))
        b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(o))
        l->setText(text);
}

void setHint(QObject* o, const QString& hint) {
    if (auto* a = qobject_cast<QAction*>(o))
        a->setToolTip(hint);
    else if (auto* w = qobject_cast<QWidget*>(o))
        w->setToolTip(hint);
}

void setPopupMenu(QWidget* w, TPopupMenu* menu) {
    if (!w) return;
    if (auto* f = qobject_cast<TForm*>(w)) {
        f->setPopupMenu(menu);
        return;
    }
    // Read before the property is written: its presence means the signal is already connected. A
    // null menu is stored as a valid variant, so clearing and setting again adds no second
    // connection, which would pop the menu up twice.
    const bool had = w->property("ui_popupMenu").isValid();
    w->setProperty("ui_popupMenu", QVariant::fromValue<QObject*>(menu));
    w->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    if (had) return;
    // The menu is looked up at each request, so a later change or removal takes effect without
    // reconnecting.
    QObject::connect(w, &QWidget::customContextMenuRequested, w, [w](const QPoint& pos) {
        TPopupMenu* m = popupMenu(w);
        if (!m) return;
        QWidget* origin = w;
        // Scroll areas report the position in viewport coordinates; mapping from the widget would
        // shift the menu by the frame and any headers.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) origin = area->viewport();
        m->Popup(origin->mapToGlobal(pos));
    });
}

TPopupMenu* popupMenu(const QWidget* w) {
    if (!w) return nullptr;
    if (auto* f = qobject_cast<const TForm*>(w)) return f->PopupMenu();
    return qobject_cast<TPopupMenu*>(w->property("ui_popupMenu").value<QObject*>());
}

// Starts at w itself, so a form gives itself, and the nearest form wins over the one that owns it.
TForm* parentForm(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (auto* f = qobject_cast<const TForm*>(p)) return const_cast<TForm*>(f);
    return nullptr;
}

// The listed keys give a fixed character whatever text the event carries, so Return and the
// keypad's Enter both arrive as '\r'. Other keys give the first character of their text, or a null
// QChar when they have none, as with arrows.
QChar keyChar(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar('\r');
    case Qt::Key_Escape:
        return QChar(0x1B);
    case Qt::Key_Backspace:
        return QChar('\b');
    case Qt::Key_Tab:
        return QChar('\t');
    default:
        break;
    }
    const QString t = e->text();
    return t.isEmpty() ? QChar() : t.at(0);
}

}  // namespace ui

namespace {

// The modifiers a shortcut can hold. Their bits lie above Qt's key codes, so key and modifiers
// combine with "or" and separate with this mask. Others, such as the keypad flag, are dropped.
constexpr int kModMask = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

struct KeyName {
    const char* name;
    int key;
};

// Names as the platform writes them first; aliases after.
const KeyName kKeyNames[] = {
    {"Enter", Qt::Key_Return},   {"Esc", Qt::Key_Escape},
    {"Ins", Qt::Key_Insert},     {"Del", Qt::Key_Delete},
    {"BkSp", Qt::Key_Backspace}, {"Tab", Qt::Key_Tab},
    {"Space", Qt::Key_Space},    {"PgUp", Qt::Key_PageUp},
    {"PgDn", Qt::Key_PageDown},  {"End", Qt::Key_End},
    {"Home", Qt::Key_Home},      {"Left", Qt::Key_Left},
    {"Up", Qt::Key_Up},          {"Right", Qt::Key_Right},
    {"Down", Qt::Key_Down},      {"Return", Qt::Key_Return},
    {"Escape", Qt::Key_Escape},  {"Insert", Qt::Key_Insert},
    {"Delete", Qt::Key_Delete},  {"Backspace", Qt::Key_Backspace},
    {"PageUp", Qt::Key_PageUp},  {"PageDown", Qt::Key_PageDown},
};

int keyOfName(const QString& name) {
    for (const KeyName& k : kKeyNames)
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) return k.key;
    if (name.size() == 1) {
        const QChar c = name.at(0).toUpper();
        // Qt's codes for these keys equal the upper-case characters, so "a" gives Qt::Key_A.
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c.unicode();
    }
    if (name.size() >= 2 && (name.at(0) == 'F' || name.at(0) == 'f')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        // The function keys are numbered in sequence: "F5" gives n = 5 and Key_F1 + 4, which is
        // Key_F5. "F" alone was already taken as a letter above.
        if (ok && n >= 1 && n <= 24) return Qt::Key_F1 + n - 1;
    }
    return 0;
}

}  // namespace

// Both Enter keys become Key_Return so that they compare equal. Without a key the result is 0,
// even with modifiers held.
TShortCut ShortCut(int key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_Enter) key = Qt::Key_Return;
    return key ? (key | (int(shift) & kModMask)) : 0;
}

TShortCut TextToShortCut(const QString& text) {
    QString rest = text.trimmed();
    if (rest.isEmpty()) return 0;
    int mods = 0;
    // Repeats until a pass finds no prefix, so modifiers may come in any order. "Alt+Ctrl+X" loses
    // "Alt+" in the first pass and "Ctrl+" in the second; the third finds nothing and leaves "X".
    for (;;) {
        bool found = false;
        for (auto [name, mod] :
             {std::pair{"Ctrl+", int(Qt::ControlModifier)}, std::pair{"Shift+", int(Qt::ShiftModifier)},
              std::pair{"Alt+", int(Qt::AltModifier)}}) {
            // The text must be longer than the prefix, so "Ctrl+" alone stays whole, names no key
            // and gives 0.
            if (rest.size() > int(strlen(name)) && rest.startsWith(QLatin1String(name), Qt::CaseInsensitive)) {
                mods |= mod;
                rest = rest.mid(int(strlen(name)));
                found = true;
            }
        }
        if (!found) break;
    }
    const int key = keyOfName(rest);
    return key ? (key | mods) : 0;
}

// Modifiers come out in a fixed order, so "alt+ctrl+x" read by TextToShortCut returns as
// "Ctrl+Alt+X".
QString ShortCutToText(TShortCut s) {
    if (!s) return {};
    QString out;
    if (s & Qt::ControlModifier) out += "Ctrl+";
    if (s & Qt::ShiftModifier) out += "Shift+";
    if (s & Qt::AltModifier) out += "Alt+";
    const int key = s & ~kModMask;
    // The first entry with the key wins, so Key_Return is written "Enter"; an alias placed earlier
    // in the table would change the text.
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return out + QLatin1String(k.name);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return out + "F" + QString::number(key - Qt::Key_F1 + 1);
    return out + QChar(key);
}

TShortCut ShortCutOf(const QKeyEvent* e) {
    const int key = e->key();
    // A modifier pressed by itself is no shortcut: holding Ctrl gives 0 until another key follows.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
        key == Qt::Key_unknown || key == 0)
        return 0;
    return ShortCut(key, e->modifiers());
}
