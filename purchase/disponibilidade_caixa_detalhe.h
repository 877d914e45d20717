#pragma once
// "Detalhes Disponibilidade Caixa para os próximos 7 dias úteis": the daily
// purchase cash of a company for the working days from a base date.

#include "framework/forms/consult_form.h"

class TDataSource;
class TDateEdit;
class TcxGrid;
class TcxGridDBBandedTableView;
class TQuery;

class TF_DisponibilidadeCaixaDetalhe : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_DisponibilidadeCaixaDetalhe(QWidget* owner = nullptr);

    double vCodigoEmpresa = 0;
    TLabel* Label1;  // "Data Base"
    TDateEdit* cxDatalInicioVigencia;  // the base date, not before today
    TQuery* Q_AlcadaCompraDiaria;
    TDataSource* DS_AlcadaCompraDiaria;
    // "Data", "Caixa Previsto", the band "Valor a Pagar", "Realizado ",
    // "Caixa Disponível" and the hidden "Alçada Compra"; footer sums.
    TcxGrid* cxGrid1;
    TcxGridDBBandedTableView* cxGrid1DBBandedTableView1;

    void B_LocalizaClick(QObject* Sender) override;
    // A base date before the server's date is refused and put back.
    void cxDatalInicioVigenciaChange(QObject* Sender);
};
