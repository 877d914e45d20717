/*
 * Supplies the widgets that forms have in common and ties them to translation. The toolbar frame
 * goes into the form's vertical layout, which layoutOf creates on first use; buttons and menu
 * items get object names, the names under which captions are registered with a form's translator.
 * Qt parents own the widgets, so callers only borrow the pointers returned.
 */
#include "framework/forms/base_layout.h"

#include "framework/data_module/data_module_library.h"

#include <ui/form.h>
#include <ui/lang.h>

#include <QApplication>
#include <QHBoxLayout>

namespace fw {

QVBoxLayout* layoutOf(TForm* form) {
    // Expects a form with no layout or a vertical one, since a Qt widget takes only one layout.
    // Repeated calls return the same object.
    if (auto* l = qobject_cast<QVBoxLayout*>(form->layout())) return l;
    auto* l = new QVBoxLayout(form);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

ToolbarFrame buildToolbarFrame(TForm* form, bool separator) {
    ToolbarFrame f;
    f.Panel_ToolBar = new TPanel(form);
    f.Panel_ToolBar->setObjectName("Panel_ToolBar");
    f.Panel_ToolBar->setBevelOuter(bvNone);
    auto* outer = new QVBoxLayout(f.Panel_ToolBar);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    f.Panel_TopToolBar = new TPanel(f.Panel_ToolBar);
    f.Panel_TopToolBar->setObjectName("Panel_TopToolBar");
    f.Panel_TopToolBar->setBevelOuter(bvNone);
    auto* top = new QHBoxLayout(f.Panel_TopToolBar);
    top->setContentsMargins(4, 2, 4, 2);
    top->setSpacing(0);
    f.ToolBar1 = new TToolBar(f.Panel_TopToolBar);
    f.ToolBar1->setObjectName("ToolBar1");
    top->addWidget(f.ToolBar1);
    // The stretch takes up the spare width and keeps the toolbar at the left.
    top->addStretch(1);
    outer->addWidget(f.Panel_TopToolBar);

    // Without the separator, its pointer in the result stays null.
    if (separator) {
        f.Panel_Separator_1 = new TPanel(f.Panel_ToolBar);
        f.Panel_Separator_1->setObjectName("Panel_Separator_1");
        f.Panel_Separator_1->setBevelOuter(bvNone);
        f.Panel_Separator_1->setFixedHeight(3);
        outer->addWidget(f.Panel_Separator_1);
    }

    f.Bevel_Panel = new TBevel(f.Panel_ToolBar);
    f.Bevel_Panel->setObjectName("Bevel_Panel");
    f.Bevel_Panel->setFrameShape(QFrame::HLine);
    f.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    outer->addWidget(f.Bevel_Panel);

    // Index 0 keeps the frame on top even when the form already has controls in its layout.
    layoutOf(form)->insertWidget(0, f.Panel_ToolBar);
    return f;
}

TSpeedButton* speedButton(TToolBar* bar, const char* name, const QString& caption, QStyle::StandardPixmap glyph) {
    auto* b = new TSpeedButton(bar, caption);
    b->setObjectName(name);
    b->setGlyph(QApplication::style()->standardIcon(glyph));
    return b;
}

TMenuItem* menuItem(TPopupMenu* menu, const char* name, const QString& caption, const char* shortCut) {
    auto* item = new TMenuItem(menu, caption, TextToShortCut(QString::fromLatin1(shortCut)));
    item->setObjectName(name);
    return item;
}

TMenuItem* menuItemFor(TPopupMenu* menu, const char* name, const QString& caption, const char* shortCut,
                       TSpeedButton* button) {
    TMenuItem* item = menuItem(menu, name, caption, shortCut);
    // Going through the button means both run the same handler, even one assigned after this call.
    // The button has to outlive the item, as only its pointer is kept.
    item->OnClick = [button](QObject*) { button->Click(); };
    return item;
}

// Looked up at each call: a translator made before the data module exists is given a null
// dispatcher.
TsiLangDispatcher* mainDispatcher() { return DataModule_Library ? DataModule_Library->siLangDispatcher_Main : nullptr; }

TsiLang* translator(TForm* form, const char* name) {
    auto* t = new TsiLang(form, mainDispatcher());
    t->setObjectName(name);
    return t;
}

void caption(TsiLang* lang, const char* component, const Caption3& t) {
    // A language left out is a null pointer, which fromUtf8 turns into an empty string.
    lang->Caption(QString::fromLatin1(component), QString::fromUtf8(t.pt), QString::fromUtf8(t.es),
                  QString::fromUtf8(t.en));
}

}  // namespace fw
