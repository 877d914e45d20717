#include "framework/forms/cf_login.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/lang.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TCF_Login::TCF_Login(QWidget* owner) : TForm(owner) {
    setObjectName("CF_Login");
    setCaption("Login");
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 12);
    Label1 = new TLabel(this, QString::fromUtf8("Digite o nome e a Senha do Usuário"));
    Label1->setObjectName("Label1");
    root->addWidget(Label1);
    auto* fields = new QGridLayout;
    Label2 = new TLabel(this, QString::fromUtf8("Usuário"));
    Label2->setObjectName("Label2");
    Edit1 = new TEdit(this);
    Edit1->setObjectName("Edit1");
    Label3 = new TLabel(this, "Senha");
    Label3->setObjectName("Label3");
    Edit2 = new TEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setEchoMode(QLineEdit::Password);
    Label2->setFocusControl(Edit1);
    Label3->setFocusControl(Edit2);
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(Edit2, 1, 1);
    root->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    B_Ok = new TButton(this, "&OK");
    B_Ok->setObjectName("B_Ok");
    B_Cancel = new TButton(this, "&Cancel");
    B_Cancel->setObjectName("B_Cancel");
    buttons->addWidget(B_Ok);
    buttons->addWidget(B_Cancel);
    root->addLayout(buttons);

    // Letters typed into the password are lower case.
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString lower = text.toLower();
        if (lower == text) return;
        const int pos = Edit2->cursorPosition();
        Edit2->setText(lower);
        Edit2->setCursorPosition(pos);
    });

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Ok1 = fw::menuItem(PopupMenu1, "Ok1", "&Ok", "Enter");
    Cancel1 = fw::menuItem(PopupMenu1, "Cancel1", "&Cancel", "Esc");
    setPopupMenu(PopupMenu1);

    Database_Login = new TDatabase(this);
    Database_Login->setObjectName("Database_Login");
    Database_Login->setDatabaseName("Database_Login");

    siLang_CF_Login = fw::translator(this, "siLang_CF_Login");
    fw::captions(siLang_CF_Login,
                 {{"Label1",
                   {"Digite o nome e a Senha do Usuário", "Digite el nombre y la Contraseña del Usuario",
                    "Type the User's name and Password"}},
                  {"Label2", {"Usuário", "Usuario", "User"}},
                  {"Label3", {"Senha", "Contraseña", "Password"}},
                  {"B_Ok", {"&OK", "&OK", "&OK"}},
                  {"B_Cancel", {"&Cancel", "&Cancelar", "&Cancel"}},
                  {"Ok1", {"&Ok", "&Ok", "&Ok"}},
                  {"Cancel1", {"&Cancel", "&Cancelar", "&Cancel"}}});
    setFixedSize(383, 143);
}

bool TCF_Login::ConectaUsuario() {
    Database_Login->Close();
    TStrings& p = Database_Login->Params();
    p.Clear();
    TDatabase* shared = TDatabase::FindDatabase("Data_Base");
    QString file = shared ? shared->Params().Values("SERVER NAME") : QString();
    if (file.isEmpty() && shared && shared->Handle()) file = shared->Handle()->path();
    p.setValues("SERVER NAME", file);
    p.setValues("USER NAME", Edit1->text());
    p.setValues("PASSWORD", Edit2->text());
    try {
        Database_Login->Open();
    } catch (const std::exception&) {
    }
    p.setValues("PASSWORD", QString());
    return Database_Login->Connected();
}
