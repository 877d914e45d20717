/*
 * Sets up a tool window whose two menu entries are translated here but get no click handler, and
 * centres it on the primary screen when first shown.
 */
#include "framework/forms/pesquisa5.h"

#include "framework/forms/base_layout.h"

#include <ui/lang.h>

#include <QGuiApplication>
#include <QScreen>

TF_Pesquisa5::TF_Pesquisa5(QWidget* owner) : TForm(owner) {
    setObjectName("F_Pesquisa5");
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Sair1 = fw::menuItem(PopupMenu1, "Sair1", "&Sair", "Esc");
    Localizar1 = fw::menuItem(PopupMenu1, "Localizar1", "&Localizar", "F9");
    setPopupMenu(PopupMenu1);
    siLang_F_Pesquisa5 = fw::translator(this, "siLang_F_Pesquisa5");
    fw::caption(siLang_F_Pesquisa5, "Sair1", fw::texts::Sair);
    fw::caption(siLang_F_Pesquisa5, "Localizar1", fw::texts::Localizar);
}

void TF_Pesquisa5::setVisible(bool visible) {
    TForm::setVisible(visible);
    // Only the first showing centres the window, so a place the user drags it to is not overridden
    // later. On an area 1920 wide starting at 0, a window 300 wide goes to x = 959 - 149 = 810.
    if (!visible || centred_) return;
    centred_ = true;
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}
