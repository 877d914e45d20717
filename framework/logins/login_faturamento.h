#pragma once
// The settlement login: proves that the user knows a database password by
// logging the typed user in on a connection of the form's own.
//
// Callers create it owned by themselves into F_LoginFaturamento, show it
// modally, act only when `conectou` is true and release it in every case.

#include "framework/forms/cf_login.h"

class TF_LoginFaturamento : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_LoginFaturamento(QWidget* owner = nullptr);

    bool conectou = false;
    QString current_user;
    int codigo_user = 0;

    void FormActivate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_OkClick(QObject* Sender);
    void B_CancelClick(QObject* Sender);
};

extern TF_LoginFaturamento* F_LoginFaturamento;

namespace billing {
// Shows the settlement login owned by `owner` and tells whether it connected;
// the form is released whatever happened.
bool loginFaturamento(QWidget* owner);
}  // namespace billing
