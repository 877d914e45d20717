#pragma once
// "Cheque": the face of a bank's cheque whose parts open their line and
// column; the positions are stored with the bank row, nothing prints them.

#include "framework/forms/single_form.h"

#include <ui/form.h>

class TDBEdit;

class TF_BancoDetalheCheque : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_BancoDetalheCheque(QWidget* owner = nullptr);
    TDBEdit* DBEdit1;  // "Quantidade Linhas"
    TDBEdit* DBEdit2;  // "Largura"
    TSpeedButton* SpeedButton1;  // value in figures
    TSpeedButton* SpeedButton2;  // first words line
    TSpeedButton* SpeedButton3;  // second words line
    TSpeedButton* SpeedButton4;  // payee
    TSpeedButton* SpeedButton5;  // place and date
    TButton* Button1;            // year
    void B_SairClick(QObject* Sender) override;
};

// The line and column of one part of the cheque.
class TCF_BancoDetalheChequeValores : public TForm {
    Q_OBJECT
public:
    TCF_BancoDetalheChequeValores(QWidget* owner, const char* nome, const QString& legenda, const char* linha,
                                  const char* coluna);
    TDBEdit* DBEdit1;  // "Linha"
    TDBEdit* DBEdit2;  // "Coluna"
    TButton* B_Ok;
    TButton* B_Cancel;
    void FormShow(QObject* Sender) override;
};

// The value in figures.
class TF_BancoDetalheChequeValores : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeValores(QWidget* owner = nullptr);
};

// The first line of the value in words.
class TF_BancoDetalheChequeExtenso1 : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeExtenso1(QWidget* owner = nullptr);
};

// The second line of the value in words.
class TF_BancoDetalheChequeExtenso2 : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeExtenso2(QWidget* owner = nullptr);
};

// The payee.
class TF_BancoDetalheChequeNominal : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeNominal(QWidget* owner = nullptr);
};

// The place and date.
class TF_BancoDetalheChequeData : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeData(QWidget* owner = nullptr);
};

// The year.
class TF_BancoDetalheChequeAno : public TCF_BancoDetalheChequeValores {
    Q_OBJECT
public:
    explicit TF_BancoDetalheChequeAno(QWidget* owner = nullptr);
};
