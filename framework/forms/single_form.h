/*
 * Declares two parallel dialog bases, one on each toolbar form. Their members share names, apart
 * from the translator, which lets one template fill them both during construction.
 */
#pragma once
// Dialog bases: a closing button, Esc through the pop-up menu, Enter as Tab.

#include "framework/forms/global_form.h"

class TsiLang;

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);

    // These pointers have no initial value and are set by the constructor, so a base constructor
    // must not use them.
    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu3;
    TMenuItem* Sair1;
    TsiLang* siLang_F_Single_Form5;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    // First declared here, since TF_Global_Form5 has no such handler; in TF_Single_Form it is an
    // override.
    virtual void B_SairClick(QObject* Sender);
    virtual void Sair1Click(QObject* Sender);
};

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* owner = nullptr);

    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu3;
    TMenuItem* Sair1;
    TsiLang* siLang_F_Single_Form;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void B_SairClick(QObject* Sender) override;
    virtual void Sair1Click(QObject* Sender);
};
