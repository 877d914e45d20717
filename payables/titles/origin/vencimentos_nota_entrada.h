#pragma once
// "Vencimentos da Nota de Entrada": every payable title that pays one entry
// note, read-only.

#include "framework/forms/single_form.h"

class TDataSource;
class TDBGrid;
class TQuery;

class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* owner = nullptr);

    int pb_Sequencial_Nota_Entrada = 0;
    TQuery* Q_VencimentosNotaEntrada;
    TDataSource* DS_VencimentosNotaEntrada;
    TDBGrid* DBGrid1;

    void FormShow(QObject* Sender) override;
};

extern TF_Titulo_Pagar_Vencimentos_Notas_Entrada* F_Titulo_Pagar_Vencimentos_Notas_Entrada;
