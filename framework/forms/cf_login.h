#pragma once
// Layout of the login confirmations: user and password, OK and Cancel (also
// Enter and Esc through the pop-up menu) and a database connection of the
// form's own on which the typed user logs in.

#include <ui/form.h>

class TDatabase;
class TsiLang;

class TCF_Login : public TForm {
    Q_OBJECT
public:
    explicit TCF_Login(QWidget* owner = nullptr);

    TLabel* Label1;  // "Digite o nome e a Senha do Usuário"
    TLabel* Label2;  // "Usuário"
    TEdit* Edit1;
    TLabel* Label3;  // "Senha"
    TEdit* Edit2;  // shown as '*', letters typed in lower case
    TButton* B_Ok;
    TButton* B_Cancel;
    TPopupMenu* PopupMenu1;
    TMenuItem* Ok1;  // Enter
    TMenuItem* Cancel1;  // Esc
    TDatabase* Database_Login;
    TsiLang* siLang_CF_Login;

protected:
    // Connects Database_Login anew as the typed user with the typed password
    // on the shared connection's file; any error counts as not connected. The
    // password is not kept in the parameters.
    bool ConectaUsuario();
};
