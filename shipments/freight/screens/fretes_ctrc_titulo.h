#pragma once
// "Informações para o Título": what the database needs to make a freight
// bill's payable title (or entry note) and receivable title. The list shows
// it for its current bill; OK writes the values into the list's title data.

#include "framework/forms/filter.h"

#include <QVariant>

class TDateEdit;
class TEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TF_Fretes_CTRC;

class TF_Fretes_CTRC_Titulo : public TFilter {
    Q_OBJECT
public:
    explicit TF_Fretes_CTRC_Titulo(QWidget* owner = nullptr);

    TGroupBox *GroupBox1, *GroupBox2;  // payable, receivable
    TEdit *Edit1, *Edit5, *Edit2, *Edit3, *Edit4;
    TLabel *Lb_Edit1, *Lb_Edit5, *Lb_Edit2, *Lb_Edit3, *Lb_Edit4, *Label_Vencimento_Pagar, *Label_Conta_Receber;
    TSpeedButton *B_Edit1, *B_Edit5, *B_Edit2, *B_Edit3, *B_Edit4;
    TMemo *Memo1, *Memo2;
    TDateEdit *Vencimento_Pagar, *Vencimento_Receber;

    int plano_contas_unificado = 0;

    void FormShow(QObject* Sender) override;
    void B_OKClick(QObject* Sender) override;

    // Field exits.
    void CustoExit(TEdit* campo);
    void EspecieExit();
    void ContaExit(TEdit* campo);
    void VencimentoExit(TDateEdit* campo);
    // The side's account fixes or frees the side's cost object ('P' or 'R').
    void verifica_conta_contabil(QChar lado, const QVariant& conta);

private:
    TF_Fretes_CTRC* lista() const;
    void pesquisaCusto(TEdit* campo, QChar lado);
    void pesquisaConta(TEdit* campo);
    void trava(TEdit* campo, TSpeedButton* busca, bool travado);
    QVariant empresa_;
    QVariant natureza_[4];  // payable account, payable cost object, receivable account, receivable cost object
};
