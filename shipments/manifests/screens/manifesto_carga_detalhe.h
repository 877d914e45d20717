#pragma once
// "Manifesto Carga Detalhe": one cargo manifest, its number, date,
// observation and freight bill, and the notes it takes from the bill.

#include "framework/forms/detail_grid2.h"

#include <QString>

class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TQuery;
class TUpdateSQL;
class TF_ManifestoCarga;

class TF_ManifestoCargaDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_ManifestoCargaDetalhe(QWidget* owner = nullptr);

    TDataSource* DS_MainTable;  // the list's
    TDBEdit *DBEdit_Numero, *DBEdit_Frete;
    TDBDateEdit* DBDateEdit_Emissao;
    TDBMemo* DBMemo_Observacao;
    TSpeedButton *b_frete, *B_Notas, *B_ExcluiItem;
    TQuery* Q_Itens;
    TDataSource* DS_Itens;
    TUpdateSQL* upd_Itens;
    TDBGrid* DBGrid_Itens;

    // The last NOTAS_MANIFESTO read.
    QString notas;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void AbreItens();
    // Leaving the bill number: the bill of the manifest's company.
    void FreteExit();
    void PesquisaFrete();
    // Saves the manifest and loads its bill's notes.
    void CarregaNotas();
    void ExcluiItem();

private:
    TF_ManifestoCarga* lista() const;
};
