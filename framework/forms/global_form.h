#pragma once
// The plain screen bases with the toolbar frame: generation 5 and the older one.

#include "framework/forms/base_layout.h"

#include <ui/form.h>

class TF_Global_Form5 : public TForm, public fw::ToolbarFrame {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* owner = nullptr);
};

class TF_Global_Form : public TForm, public fw::ToolbarFrame {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* owner = nullptr);


    virtual void B_SairClick(QObject* Sender);
};
