#pragma once
// "Detalhes Container": one container of a manual note's service order,
// edited over the detail's container query.

#include "framework/forms/detail_grid2.h"

class TDataSource;
class TDBEdit;
class TDBLookupComboBox;
class TQuery;

class TF_Nota_Avulsa_Detalhe_Container : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa_Detalhe_Container(QWidget* owner = nullptr);
    ~TF_Nota_Avulsa_Detalhe_Container() override;

    TDataSource* DS_Container;
    TDBEdit *DBEdit1, *DBEdit2;
    TDBLookupComboBox* DBLookupComboBox1;
    TQuery* Q_TipoContainer;
    TDataSource* DS_TipoContainer;

    void FormShow(QObject* Sender) override;
};

extern TF_Nota_Avulsa_Detalhe_Container* F_Nota_Avulsa_Detalhe_Container;
