#pragma once
// The plain screen bases with the toolbar frame: generation 5 and the older one.

#include "base_layout.h"

#include <ui/form.h>

class TF_Global_Form5 : public TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TPanel* Panel_Separator_1;
};

class TF_Global_Form : public TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* owner = nullptr);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;

    virtual void B_SairClick(QObject* Sender);
};
