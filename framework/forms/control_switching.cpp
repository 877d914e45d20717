#include "framework/forms/control_switching.h"

#include <ui/component.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/form.h>

#include <algorithm>
#include <initializer_list>

namespace {

bool kindIn(const QObject* o, std::initializer_list<const char*> kinds) {
    const QString k = ui::kindOf(o);
    return std::any_of(kinds.begin(), kinds.end(), [&](const char* c) { return k == QLatin1String(c); });
}

// Kinds that HabilitaEdicaoControle acts on.
bool isEditLike(const QObject* o) {
    return kindIn(o, {"TEdit", "TDBEdit", "TMemo", "TDBMemo", "TDateEdit", "TDBDateEdit", "TDBLookupComboBox",
                      "TDBNumEdit", "TDBComboBox"});
}

// The platform's edit controls: plain and data-aware edits, memos, date and
// numeric edits (all built on one edit base there).
bool isEditControl(const QObject* o) {
    return kindIn(o, {"TEdit", "TDBEdit", "TMemo", "TDBMemo", "TDateEdit", "TDBDateEdit", "TNumEdit", "TDBNumEdit"});
}

bool isButtonOrChoice(const QObject* o) {
    return ui::isButton(o) || kindIn(o, {"TRadioGroup", "TDBRadioGroup", "TCheckBox", "TDBCheckBox"});
}

// The controls directly inside a container: the nearest widgets of the kit,
// looking through the plain Qt widgets that hold them (a page control's
// stack, a scroll area's viewport); forms are not entered.
void collectControls(const QWidget* parent, QList<QWidget*>& out) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        if (!ui::kindOf(w).isEmpty())
            out.append(w);
        else
            collectControls(w, out);
    }
}

QList<QWidget*> controlsOf(const QWidget* container) {
    QList<QWidget*> out;
    if (container) collectControls(container, out);
    return out;
}

}  // namespace

void HabilitaEdicaoControle(QWidget* controle, bool editavel) {
    if (!controle || !isEditLike(controle)) return;
    if (editavel) {
        ui::setEnabled(controle, true);
        ui::setReadOnly(controle, false);
        ui::setTabStop(controle, true);
        ui::setColor(controle, clWhite);
    } else {
        ui::setReadOnly(controle, true);
        ui::setTabStop(controle, ui::isMemo(controle));
        ui::setColor(controle, clMenu);
    }
}

void HabilitaCampo(QWidget* controle, int habilita) { HabilitaEdicaoControle(controle, (habilita & 0x7F) != 0); }

void HabilitaEdicaoControles(QWidget* container, int flag) {
    for (QWidget* c : controlsOf(container)) {
        if (controlsOf(c).size() > 1)
            HabilitaEdicaoControles(c, flag);
        else if (isEditLike(c))
            HabilitaEdicaoControle(c, flag != 0);
        else if (isButtonOrChoice(c))
            ui::setEnabled(c, flag == 1);
    }
}

void HabilitaControles(QWidget* container, bool habilita) {
    for (QWidget* c : controlsOf(container)) {
        if (!controlsOf(c).isEmpty()) HabilitaControles(c, habilita);
        if (kindIn(c, {"TEdit", "TDBEdit"}))
            ui::setReadOnly(c, !habilita);
        else if (isEditControl(c) || isButtonOrChoice(c) || kindIn(c, {"TDBLookupComboBox", "TcxGrid"}))
            ui::setEnabled(c, habilita);
    }
}

void OrdenaBotoesBarra(TToolBar* barra) {
    if (!barra) return;
    const QList<QWidget*> controls = barra->Controls();
    int place = 0;
    for (int tag = 0; tag < controls.size(); ++tag) {
        auto first = std::find_if(controls.begin(), controls.end(), [&](QWidget* w) {
            const ui::Control* c = ui::control(w);
            return c && c->Tag == tag;
        });
        if (first == controls.end() || !ui::visible(*first)) continue;
        barra->moveControl(*first, place++);
    }
}
