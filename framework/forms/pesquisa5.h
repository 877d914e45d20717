#pragma once
// Search-window base: a stay-on-top tool window centred on the screen, with
// the pop-up entries "&Sair" (Esc) and "&Localizar" (F9) that screens bind.

#include <ui/form.h>

class TsiLang;

class TF_Pesquisa5 : public TForm {
    Q_OBJECT
public:
    explicit TF_Pesquisa5(QWidget* owner = nullptr);

    TPopupMenu* PopupMenu1;
    TMenuItem* Sair1;
    TMenuItem* Localizar1;
    TsiLang* siLang_F_Pesquisa5;

    void setVisible(bool visible) override;

private:
    bool centred_ = false;
};
