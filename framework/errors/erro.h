#pragma once
// The error form: the application's exception handler. It shows the user's
// message that the database chooses for the raw text, keeps the raw text to
// copy, and sends online-accounting inconsistencies to their own list.

#include <ui/form.h>

#include <QStringList>

#include <exception>

class TImage;
class TMemo;
class TsiLang;

class TF_Erro : public TForm {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);

    TImage* Image1;
    TImage* Image2;
    TMemo* Memo1;
    TSpeedButton* SpeedButton1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Fechar1;
    TMenuItem* Copiarinformaestcnicas1;
    TsiLang* siLang_F_Erro;

    // The raw message of the last exception shown.
    QString sMensagemTecnica;

    // The application's exception handler. A failure of the message look-up
    // goes on to the caller; an exception raised while the dialog is up is
    // handled after it closes.
    void Translate(QObject* Sender, const std::exception& E);

    virtual void SpeedButton1Click(QObject* Sender);
    virtual void Copiarinformaestcnicas1Click(QObject* Sender);

private:
    void translateText(const QString& message);
    void showMessage(const QString& message);
    void showInconsistencies();
    QStringList pending_;
    bool busy_ = false;
};

extern TF_Erro* F_Erro;
