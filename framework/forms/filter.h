#pragma once
// Small confirm-or-cancel dialogs, generation 5 and the older one.

#include "base_layout.h"

#include <ui/form.h>

class TsiLang;

class TFilter5 : public TForm {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* owner = nullptr);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TPanel* Panel_Separator_1;
    TSpeedButton* SpeedButton2;  // "&OK"
    TSpeedButton* SpeedButton1;  // "&Cancela"
    TsiLang* siLang_Filter5;

    // Leave the active control (a pending edit reaches its field), then end with OK / Cancel.
    virtual void SpeedButton2Click(QObject* Sender);
    virtual void SpeedButton1Click(QObject* Sender);
    void FormKeyPress(QObject* Sender, QChar& Key) override;
};

class TFilter : public TForm {
    Q_OBJECT
public:
    explicit TFilter(QWidget* owner = nullptr);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TPanel* Panel_Separator_1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TsiLang* siLang_Filter;

    // Close the dialog, shown modally with OK / Cancel.
    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    void FormKeyPress(QObject* Sender, QChar& Key) override;
};
