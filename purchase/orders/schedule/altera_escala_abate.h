#pragma once
// "Altera Escala de Abate": the slaughter lots of one day and production
// line. It adds a lot for the list's current order, deletes a lot without
// cattle in its pens, and moves a lot earlier or later in the day's sequence;
// a day exported to the outside integration is locked.

#include "framework/forms/entry_grid5.h"

#include <QDate>

class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDateEdit;
class TF_OrdemCompraDetalhe;

class TCF_AlteraEscalaAbate : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_AlteraEscalaAbate(QWidget* owner = nullptr);

    TLabel* Label1;  // "Linha Produção"
    TDBLookupComboBox* DBLookupComboBox1;
    TLabel* Label2;  // "Data do Abate"
    TDateEdit* AdrockDateTimeEdit1;
    TSpeedButton* SpeedButton3;  // earlier
    TSpeedButton* SpeedButton1;  // later
    TDBEdit* DBEditBois;
    TDBEdit* DBEditVacas;
    TDBEdit* DBEditTotal;
    TDBEdit* DBEditPrevisto;
    TDBGrid* DBGrid1;
    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    TQuery* Q_Total;
    TDataSource* DS_Total;
    TQuery* Q_Sequencia;
    TQuery* Q_Parametros;
    TQuery* Q_CarcacaPesagem;
    TQuery* Q_Usuario;
    TQuery* Q_INAC;
};

class TF_OrdemCompraAlteraEscalaAbate : public TCF_AlteraEscalaAbate {
    Q_OBJECT
public:
    explicit TF_OrdemCompraAlteraEscalaAbate(QWidget* owner = nullptr);

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void MainTableAfterOpen(TDataSet* DataSet) override;
    void MainTableAfterPost(TDataSet* DataSet) override;
    void MainTableAfterDelete(TDataSet* DataSet) override;
    void B_NovoClick(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void AtivaBotoes();
    void Grava();
    void Reposiciona_Registro();
    void MainTableAfterInsert(TDataSet* DataSet);

    // The day and the line's company shown.
    QDate Dia() const;
    QVariant Empresa() const;
    QVariant Linha() const;

private:
    void move(const char* rotina);
    // The day of the detail's current lot, else the list's slaughter date.
    QDate diaInicial() const;
    // True while the day is exported (the buttons are locked then).
    bool exportado_ = false;
};

extern TF_OrdemCompraAlteraEscalaAbate* F_OrdemCompraAlteraEscalaAbate;

namespace purchase {
// "Cadastrar Escala de Abate" of the detail's lots page: saves a record being
// edited, shows the dialog and reloads the lots and their prices, also on failure.
void abreEscalaAbate(TF_OrdemCompraDetalhe& detalhe);
// Binds the lots page's button (and the lots grid's double-click).
void ligaEscalaAbate(TF_OrdemCompraDetalhe& detalhe, TSpeedButton* botao);
}  // namespace purchase
