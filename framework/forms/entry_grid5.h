#pragma once
// List screen base, generation 5: a browse grid over MainTable with new,
// change, delete, locate, search, filter, print and close. The screen binds
// New, Change and Delete; the base sets the buttons by the user's rights and
// the rows, filters through the criteria-grid dialog and prints the listing.

#include "framework/forms/base_layout.h"

#include <ui/form.h>

class TColumn;
class TcxGridDBBandedTableView;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TDBGrid;
class TDataSet;
class TDataSource;
class TQuery;
class TsiLang;
class TUpdateSQL;

class TF_EntryGrid5 : public TForm, public fw::ToolbarFrame {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* owner = nullptr);

    TSpeedButton* B_Novo;
    TSpeedButton* B_Altera;
    TSpeedButton* B_Exclui;
    TSpeedButton* B_Localiza;
    TSpeedButton* B_Pesquisa_Principal;
    TSpeedButton* B_Filtro;
    TSpeedButton* B_Print;
    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu1;
    TMenuItem* Novo1;
    TMenuItem* Altera1;
    TMenuItem* Exclui1;
    TMenuItem* Filtro1;
    TMenuItem* Imprime1;
    TMenuItem* Sair1;

    TQuery* MainTable;
    TUpdateSQL* UPD_MainTable;
    TDataSource* DS_MainTable;
    // The saved filter criteria of this list (cached rows, never written).
    TQuery* Q_Criterio_Filtro2;
    TUpdateSQL* Upd_Criterio;
    TsiLang* siLang_F_EntryGrid5;

    TForm* F_FiltroGlobal2 = nullptr;  // the filter dialog while it is open
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    QObject* Report = nullptr;
    TDBGrid* Grid = nullptr;
    TcxGridDBTableView* cxGridTV = nullptr;
    TcxGridDBBandedTableView* cxGridBandTV = nullptr;
    QStringList ReportFields;
    QString Log_Karvo;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void FormDestroy(QObject* Sender) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;

    virtual void Ativa_Desativa_Botoes();
    virtual void MainTableAfterOpen(TDataSet* DataSet);
    virtual void MainTableAfterPost(TDataSet* DataSet);
    virtual void MainTableAfterDelete(TDataSet* DataSet);

    virtual void B_AlteraClick(QObject* Sender);
    virtual void B_ExcluiClick(QObject* Sender);
    virtual void B_LocalizaClick(QObject* Sender);
    virtual void B_FiltroClick(QObject* Sender);
    virtual void B_PrintClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);

    // Order the grid's query by a clicked column title.
    void CliqueTitulo(TColumn* Column);
    void CliqueTituloCxGrid(TcxGridDBTableView* Sender, TcxGridDBColumn* Column);
};
