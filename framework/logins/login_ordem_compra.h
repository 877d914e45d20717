#pragma once
// Login confirmation of the purchase screens and billing: the typed user and
// password must open a connection of the dialog's own before a sensitive step
// goes on.

#include "framework/forms/cf_login.h"

#include <QString>

class TF_LoginOrdemCompra : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_LoginOrdemCompra(QWidget* owner = nullptr);

    bool conectou = false;
    QString current_user;
    int codigo_user = 0;

    void FormActivate(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void B_OkClick(QObject* Sender);
    void B_CancelClick(QObject* Sender);
};

extern TF_LoginOrdemCompra* F_LoginOrdemCompra;

namespace purchase {
// Shows the confirmation owned by `owner` modally and tells whether it
// connected; `user` receives the confirmed user. The form is released
// whatever happened.
bool loginOrdemCompra(QWidget* owner, QString* user = nullptr);
}  // namespace purchase
