/*
 * Runs a modal login that can be retried: a refused password keeps the dialog open, and only a
 * successful connection or Cancel closes it. loginOrdemCompra reads the result from the form's
 * fields after ShowModal, then frees the form and clears the global pointer, also when an
 * exception passes.
 */
#include "framework/logins/login_ordem_compra.h"

#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/lang.h>
#include <ui/services.h>

TF_LoginOrdemCompra* F_LoginOrdemCompra = nullptr;

TF_LoginOrdemCompra::TF_LoginOrdemCompra(QWidget* owner) : TCF_Login(owner) {
    setObjectName("F_LoginOrdemCompra");
    siLang_CF_Login->Caption("F_LoginOrdemCompra", "Login", "Login", "Login");
    KeyPreview = true;
    B_Ok->OnClick = [this](QObject* s) { B_OkClick(s); };
    B_Cancel->OnClick = [this](QObject* s) { B_CancelClick(s); };
    Ok1->OnClick = [this](QObject* s) { B_OkClick(s); };
    Cancel1->OnClick = [this](QObject* s) { B_CancelClick(s); };
}

void TF_LoginOrdemCompra::FormActivate(QObject*) {
    Edit1->setText(UsuarioAtual());
    Edit2->setFocus();
}

void TF_LoginOrdemCompra::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        // Zeroing the key marks it as handled, so the focused control does not act on it as well.
        Key = 0;
        B_Ok->Click();
    } else if (Key == Qt::Key_Escape) {
        Key = 0;
        B_Cancel->Click();
    }
}

void TF_LoginOrdemCompra::B_OkClick(QObject*) {
    // Clears the result of the failed try and returns without Close, leaving the focus on the
    // password for another attempt.
    if (!ConectaUsuario()) {
        conectou = false;
        current_user.clear();
        MessageDlg(QString::fromUtf8("Senha e usuário não combinam !"), mtError, mbOK);
        Edit2->setFocus();
        return;
    }
    conectou = true;
    current_user = Edit1->text();
    const QVariant id = BuscaCampo("ALL_USERS", "USER_ID", "USERNAME", {}, current_user);
    codigo_user = id.isNull() ? 0 : id.toInt();
    Close();
}

void TF_LoginOrdemCompra::B_CancelClick(QObject*) {
    Database_Login->Close();
    Close();
}

namespace purchase {

bool loginOrdemCompra(QWidget* owner, QString* user) {
    F_LoginOrdemCompra = TForm::Create<TF_LoginOrdemCompra>(owner);
    bool ok = false;
    try {
        F_LoginOrdemCompra->ShowModal();
        ok = F_LoginOrdemCompra->conectou;
        // Read before Free, since the name lives in the form. After a cancel the caller's string
        // is emptied, not left as it was.
        if (user) *user = ok ? F_LoginOrdemCompra->current_user : QString();
    } catch (...) {
        F_LoginOrdemCompra->Free();
        F_LoginOrdemCompra = nullptr;
        throw;
    }
    F_LoginOrdemCompra->Free();
    F_LoginOrdemCompra = nullptr;
    return ok;
}

}  // namespace purchase
