/*
 * Asks for an e-mail password in a small dialog and leaves the outcome in public members.
 * Confirming with a password that is not blank sets Autenticou and closes; cancelling clears it
 * and closes.
 */
#include "purchase/login/autentica_senha.h"

#include "framework/forms/control_switching.h"
#include "framework/forms/layout_helpers.h"

#include <ui/guard.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QGridLayout>

TF_AutenticaSenha::TF_AutenticaSenha(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_AutenticaSenha");
    setCaption(QString::fromUtf8("Autenticação da Senha de Email"));
    B_Confirma = fw::speedButton(ToolBar1, "B_Confirma", "&Confirmar", QStyle::SP_DialogOkButton);
    B_Confirma->setToolTip("Confirmar a Senha");
    B_Confirma->OnClick = [this](QObject* s) { B_ConfirmaClick(s); };
    B_Sair->setToolTip("Fechar a tela cancelando o processo");

    auto* body = new QWidget(this);
    auto* g = new QGridLayout(body);
    g->addWidget(fw::label(body, "Label1", "Email"), 0, 0);
    edtEmail = new TEdit(body);
    edtEmail->setObjectName("edtEmail");
    // The address is for display: disabled and without focus, it leaves the password as the field
    // to type in.
    edtEmail->setEnabled(false);
    edtEmail->setFocusPolicy(Qt::NoFocus);
    g->addWidget(edtEmail, 0, 1);
    g->addWidget(fw::label(body, "Label2", "Senha"), 1, 0);
    edtSenha = new TEdit(body);
    edtSenha->setObjectName("edtSenha");
    edtSenha->setEchoMode(QLineEdit::Password);
    g->addWidget(edtSenha, 1, 1);
    cbGravaSenha = new TCheckBox(body);
    cbGravaSenha->setObjectName("cbGravaSenha");
    cbGravaSenha->setText("Lembrar Senha");
    g->addWidget(cbGravaSenha, 2, 1);
    fw::layoutOf(this)->addWidget(body, 1);

    TsiLang* lang = siLang_F_Single_Form5;
    fw::captions(lang, {{"F_AutenticaSenha", {"Autenticação da Senha de Email", "Autenticación de la Contraseña de "
                                              "Correo", "E-mail Password Authentication"}},
                        {"B_Confirma", {"&Confirmar", "&Confirmar", "&Confirm"}},
                        {"B_Sair", {"C&ancelar", "C&ancelar", "C&ancel"}},
                        {"Label2", {"Senha", "Contraseña", "Password"}},
                        {"cbGravaSenha", {"Lembrar Senha", "Recordar Contraseña", "Remember Password"}}});
    // The inherited exit button serves as cancel here, so its text is set directly as well as in
    // the caption list.
    B_Sair->setText("C&ancelar");
    resize(360, 150);
}

void TF_AutenticaSenha::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Cancel after confirm on the toolbar.
    B_Confirma->Tag = 0;
    B_Sair->Tag = 1;
    OrdenaBotoesBarra(ToolBar1);
    if (edtSenha->isVisible()) edtSenha->setFocus();
}

void TF_AutenticaSenha::B_ConfirmaClick(QObject*) {
    // Trimming serves the test alone. Three spaces are refused, while " abc" stays in edtSenha
    // with its leading space.
    if (edtSenha->text().trimmed().isEmpty()) {
        MessageDlg("Informe a senha e confirme!", mtInformation, mbOK);
        if (edtSenha->isVisible()) edtSenha->setFocus();
        return;
    }
    Autenticou = true;
    Close();
}

void TF_AutenticaSenha::B_SairClick(QObject*) {
    // Cleared explicitly, so a form shown again after a confirmation does not still report it.
    Autenticou = false;
    Close();
}
