#pragma once
// "Detalhes Inconsistência": the slip problems recorded for the list's
// current title, oldest first. "&Novo" reads them again.

#include "framework/forms/detail_grid7.h"

class TQuery;
class TDataSource;
class TDBGrid;

class TF_Titulo_Receber_Inconsistencias : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Inconsistencias(QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Inconsistencias() override;

    TQuery* Q_Inconsistencias;
    TDataSource* DS_Inconsistencias;
    TDBGrid* grd_Inconsistencias;

    void FormShow(QObject* Sender) override;
};

extern TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias;
