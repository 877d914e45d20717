#pragma once
// "Consulta Classificação das Carcaças": the classified carcass weighings of
// the billing list's current purchase order.

#include "framework/forms/single_form.h"

class TcxGrid;
class TcxGridDBBandedTableView;
class TDataSource;
class TF_FaturamentoEntrada;
class TDataSet;
class TQuery;

class TF_ConsultaCarcacas : public TF_Single_Form5 {
    Q_OBJECT
public:
    // owner: the billing list, whose current order is shown.
    explicit TF_ConsultaCarcacas(QWidget* owner = nullptr);

    TQuery* Q_Carcacas;
    TDataSource* DS_Carcacas;
    TcxGrid* cxGrid1;
    TcxGridDBBandedTableView* cxGrid1DBBandedTableView1;
    TsiLang* siLang_F_ConsultaCarcacas;

    void FormShow(QObject* Sender) override;
    void Q_CarcacasAfterOpen(TDataSet* DataSet);
};
