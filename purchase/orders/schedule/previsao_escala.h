#pragma once
// "Fechar Previsão de Abate" closes or reopens the slaughter forecast of a
// production line for one day; "Reprogramar para Nova Data de Abate" moves
// one order to new slaughter and embarkation dates.

#include "framework/forms/single_form.h"

#include <QDateTime>

class TDateEdit;
class TF_OrdemCompra;
class TQuery;

class TF_OrdemCompraFecharPrevisaoEscala : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraFecharPrevisaoEscala(QWidget* owner = nullptr);

    TLabel* Label1;  // "Data Abate"
    TDateEdit* edtDataAbate;
    TSpeedButton* btnFechar;
    QDateTime vDataAbate;
    double vIdLinhaProducao = 0;

    void FormShow(QObject* Sender) override;
    void btnFecharClick(QObject* Sender);
    void B_SairClick(QObject* Sender) override;
};

class TF_OrdemCompraReprogramar : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_OrdemCompraReprogramar(QWidget* owner, double idOrdemCompraGado);

    TLabel* Label1;  // "Nova Data de Abate"
    TDateEdit* edtDataAbate;
    TLabel* Label2;  // "Data Embarque"
    TDateEdit* edtDataEmbarque;
    TSpeedButton* btnReprogramar;
    TQuery* Q_OrdemCompra;
    TQuery* Q_Parametro;
    double FIDOrdemCompraGado = 0;

    void FormShow(QObject* Sender) override;
    void btnReprogramarClick(QObject* Sender);
    // The checks before rescheduling; each refusal shows its error box.
    bool validaReprogramacao();
};

extern TF_OrdemCompraFecharPrevisaoEscala* F_OrdemCompraFecharPrevisaoEscala;

namespace purchase {
// The list's forecast and reschedule buttons open their dialogs and reload
// the list afterwards, also on failure.
void ligaEscalaLista(TF_OrdemCompra& lista, TSpeedButton* reprogramar, TSpeedButton* fecharPrevisao);
}  // namespace purchase
