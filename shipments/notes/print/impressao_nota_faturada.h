#pragma once
// The two small dialogs of a note print run: "Formulário Inicial", the
// number of the first pre-printed form, and the value divergence between an
// order and its titles.

#include "framework/forms/filter.h"

#include <ui/form.h>

class TButton;
class TEdit;
class TLabel;

class TF_Numero_Nota : public TFilter {
    Q_OBJECT
public:
    explicit TF_Numero_Nota(QWidget* owner = nullptr);
    TEdit* NumEdit1;  // "Número do formulário Inicial:"
    // Shown on showing; the typed text and how the dialog ended.
    double v_numero_aux = 0;
    QString v_aux;
    int ok = 0;
    void FormShow(QObject* Sender) override;
    void B_OKClick(QObject* Sender) override;
    void B_CancelaClick(QObject* Sender) override;
};

class TF_Faturamento_Mensagem : public TForm {
    Q_OBJECT
public:
    explicit TF_Faturamento_Mensagem(QWidget* owner = nullptr);
    TLabel* Label1;
    TLabel* Label2;
    TButton* B_Sim;
    TButton* B_Nao;
    bool confirma = false;
    // The two lines; `trava`: "&Sim" hidden and "&Não" reading "&Sair" in black.
    void mostra(const QStringList& linhas, bool trava);
    void B_SimClick(QObject* Sender);
    void B_NaoClick(QObject* Sender);
    void FormKeyPress(QObject* Sender, QChar& Key) override;
};
