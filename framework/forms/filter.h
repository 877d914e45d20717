#pragma once
// Small confirm-or-cancel dialogs, generation 5 and the older one.

#include "framework/forms/base_layout.h"

#include <ui/form.h>

class TsiLang;

class TFilter5 : public TForm, public fw::ToolbarFrame {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* owner = nullptr);

    TSpeedButton* SpeedButton2;  // "&OK"
    TSpeedButton* SpeedButton1;  // "&Cancela"
    TsiLang* siLang_Filter5;

    // Leave the active control (a pending edit reaches its field), then end with OK / Cancel.
    virtual void SpeedButton2Click(QObject* Sender);
    virtual void SpeedButton1Click(QObject* Sender);
    void FormKeyPress(QObject* Sender, QChar& Key) override;
};

class TFilter : public TForm, public fw::ToolbarFrame {
    Q_OBJECT
public:
    explicit TFilter(QWidget* owner = nullptr);

    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TsiLang* siLang_Filter;

    // Close the dialog, shown modally with OK / Cancel.
    virtual void B_OKClick(QObject* Sender);
    virtual void B_CancelaClick(QObject* Sender);
    void FormKeyPress(QObject* Sender, QChar& Key) override;
};
