#pragma once
// List screen base, generation 2: a browse grid over the screen's MainTable
// with new, change (or view), delete, filter, print and close; the condition
// filter with its sort list, the toggling column sort and the row refresh.

#include "framework/forms/base_layout.h"

#include <ui/form.h>

class TColumn;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;
class TDBGrid;
class TQuery;
class TsiLang;

class TF_EntryGrid2 : public TForm, public fw::ToolbarFrame {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* owner = nullptr);

    TSpeedButton* B_Novo;
    TSpeedButton* B_Altera;
    TSpeedButton* B_Exclui;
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
    TMenuItem* Permisses1;
    TsiLang* siLang_F_EntryGrid2;

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TQuery* MainTableFiltro = nullptr;  // the query filtering rewrites (MainTable by default)
    QObject* Report = nullptr;
    TDBGrid* Grid = nullptr;
    TcxGridDBTableView* cxGridTV = nullptr;
    TcxGridDBBandedTableView* cxGridBandTV = nullptr;
    TQuery* MainTable = nullptr;  // set by the screen
    QStringList ReportFields;
    QString Log_Karvo;

    void SetMaintableFiltro(TQuery* Query) { MainTableFiltro = Query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    // Filters without showing the dialog, with an extra condition.
    void AplicaFiltro(const QString& Condicao);
    // Sorts by the column, ascending and descending by turns.
    void OnCliqueTitulo(TColumn* Column);
    // Reads the current row of MainTable again from the database, by its key column.
    void AtualizaValueFields(const QString& Chave);

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;

    virtual void B_AlteraClick(QObject* Sender);
    virtual void B_ExcluiClick(QObject* Sender);
    virtual void B_FiltroClick(QObject* Sender);
    virtual void B_PrintClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);

private:
    void filtrar(const QString& extra, bool oculto);
};

// Orders the grid's query by the clicked column (ascending) and, for the
// filtered query of a generation-2 list, keeps the column as its sort list.
void CliqueTituloGrid(TDBGrid* Grid, TColumn* Column);
