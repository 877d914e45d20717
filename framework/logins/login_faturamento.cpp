/*
 * Runs a modal login that ends after one attempt, right or wrong. The form's OK handler stores the
 * outcome in its public fields and closes; loginFaturamento reads `conectou` once ShowModal
 * returns and then frees the form. Cancel leaves `conectou` at its initial false.
 */
#include "framework/logins/login_faturamento.h"

#include "framework/data_module/data_module_library.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/lang.h>

TF_LoginFaturamento* F_LoginFaturamento = nullptr;

TF_LoginFaturamento::TF_LoginFaturamento(QWidget* owner) : TCF_Login(owner) {
    setObjectName("F_LoginFaturamento");
    siLang_CF_Login->Caption("F_LoginFaturamento", "Login", "Login", "Login");
    B_Ok->OnClick = [this](QObject* s) { B_OkClick(s); };
    B_Cancel->OnClick = [this](QObject* s) { B_CancelClick(s); };
    Ok1->OnClick = [this](QObject* s) { B_OkClick(s); };
    Cancel1->OnClick = [this](QObject* s) { B_CancelClick(s); };
}

void TF_LoginFaturamento::FormActivate(QObject*) {
    Edit1->setText(UsuarioAtual());
    Edit2->setFocus();
}

void TF_LoginFaturamento::FormShow(QObject*) {
    // The region lies below the layout's client area: the prompt waits unseen.
    setMask(QRegion(QRect(QPoint(200, 182), QPoint(399, 200))));
}

void TF_LoginFaturamento::B_OkClick(QObject*) {
    if (ConectaUsuario()) {
        conectou = true;
        current_user = Edit1->text();
        // ALL_USERS is searched with the trimmed, upper-case name, while `current_user` keeps the
        // text as typed. A name that is not found gives code 0.
        const QVariant id = BuscaCampo("ALL_USERS", "USER_ID", "USERNAME", {}, current_user.trimmed().toUpper());
        codigo_user = id.isNull() ? 0 : id.toInt();
    } else {
        conectou = false;
    }
    Close();
}

void TF_LoginFaturamento::B_CancelClick(QObject*) {
    Database_Login->Close();
    Close();
}

namespace billing {

bool loginFaturamento(QWidget* owner) {
    F_LoginFaturamento = TForm::Create<TF_LoginFaturamento>(owner);
    bool ok = false;
    try {
        F_LoginFaturamento->ShowModal();
        ok = F_LoginFaturamento->conectou;
    } catch (...) {
        // The global pointer is cleared along with the form before the exception goes on, so it
        // does not outlive the object.
        F_LoginFaturamento->Free();
        F_LoginFaturamento = nullptr;
        throw;
    }
    F_LoginFaturamento->Free();
    F_LoginFaturamento = nullptr;
    return ok;
}

}  // namespace billing
