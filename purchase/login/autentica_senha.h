#pragma once
// "Autenticação da Senha de Email": asks for the password of the purchasing
// e-mail account. It does not check it; the mail server does when the
// message is sent. The caller fills edtEmail, cbGravaSenha and (when
// remembered) edtSenha, shows it modally, reads Autenticou, cbGravaSenha and
// edtSenha, and releases it.

#include "framework/forms/single_form.h"

class TF_AutenticaSenha : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_AutenticaSenha(QWidget* owner = nullptr);

    TEdit* edtEmail;
    TEdit* edtSenha;
    TCheckBox* cbGravaSenha;
    TSpeedButton* B_Confirma;
    bool Autenticou = false;

    void FormShow(QObject* Sender) override;
    void B_ConfirmaClick(QObject* Sender);
    void B_SairClick(QObject* Sender) override;
};
