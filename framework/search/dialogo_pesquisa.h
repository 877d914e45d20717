#pragma once
// What the look-up dialogs share: the toolbar with OK, Cancel and the search
// button, the search menu item (F3), the query on "Data_Base" with its data
// source, the search panel with the search text, and the keys (Esc cancels,
// Enter in the text searches and moves to the grid, Enter in the grid is OK).
// DialogoPesquisaColunas adds the column, operator and case-mode search of
// the generation-2 and -5 dialogs.

#include "framework/search/componente.h"

#include <ui/controls.h>
#include <ui/form.h>

#include <QStringList>
#include <QVariant>

#include <functional>

class QGridLayout;
class TDBGrid;
class TDataSource;
class TQuery;
class TsiLang;

namespace ui {
class DataGrid;
}

// Style of a look-up: the grid alone, or the grid with the search panel.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

namespace fw {

class DialogoPesquisa : public TForm {
    Q_OBJECT
public:
    // botao: "B_Pesquisar" or "B_Localizar", with its menu item "Pesquisar1" or "Localizar1".
    DialogoPesquisa(QWidget* owner, const char* nome, const char* botao);

    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TSpeedButton* B_Pesquisa;  // "B_Pesquisar" or "B_Localizar"
    TPopupMenu* PopupMenu1;
    TMenuItem* Pesquisa1;  // "Pesquisar1" or "Localizar1", F3
    TPanel* Panel_Pesquisa;
    TEdit* E_Pesquisa;
    TQuery* Query;
    TDataSource* DataSource1;
    TsiLang* siLang;

    int ResultField = 1;
    bool WordSearch = false;
    int Tag = 0;

    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    // The search of the dialog (button, F3, Enter in the text).
    virtual void Pesquisar() = 0;

    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;

protected:
    // The grid the dialog shows its rows in (Enter and double click press OK).
    void ligaGrade(ui::DataGrid* grade);
    // A classic grid under the search panel, read-only, whole rows selected.
    TDBGrid* novaGrade();
    // The layout of the search panel's controls, in one row.
    QGridLayout* layoutPainel() const { return painel_; }
    // Shows or hides the search button and panel and switches the menu item.
    void mostraPesquisa(bool on);
    // The value of a 0-based column of the current row; Null without a row.
    QVariant valorColuna(int coluna) const;
    // Moves the focus to the grid.
    virtual void focaGrade() = 0;

private:
    QGridLayout* painel_;
};

// Operator lists of the dialogs, in their order.
inline const QStringList OperadoresGeracao2{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
inline const QStringList OperadoresGeracao5{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};

class DialogoPesquisaColunas : public DialogoPesquisa {
    Q_OBJECT
public:
    // operadores: the operator list in the dialog's order (Portuguese names).
    DialogoPesquisaColunas(QWidget* owner, const char* nome, const char* botao, const QStringList& operadores);

    TComboBox* CB_Campos;
    TComboBox* CB_Operador;
    TRadioGroup* RG_Caixa;  // "&Maiúsculas", "Mi&núsculas", "&Idêntico"

    // The comparison part of the filter line for an operator and a typed
    // value; the value goes to the bound parameter of the line.
    QString Predicado(const QString& operador, const QString& valor);

protected:
    // Rebuilds the filter line from the panel (plus `extras` lines after it) and opens.
    void filtra(const QStringList& extras = {});
    // Orders by a column (ascending), keeping the filter.
    void ordenaPor(const QString& campo);
    // With exactly one row, presses OK; true when it did.
    bool atalhoUmaLinha();
    // Fills the column selector with the query's columns and presets it.
    void preparaSeletores(int DefaultField, int DefaultOperator);
    void removeCampo(const QString& nome);
    QString operadorEscolhido() const;
    // The search button is enabled only while the search text is not empty.
    void botaoSoComTexto();
    // The opening of dialogs 2 and 5: the query text from `sql`, opened, the
    // panel for the style, `prepara` for the dialog's own steps, the modal
    // showing and column ResultField of the chosen row (Null on cancel); the
    // query is closed on return.
    QVariant abre(const QStringList& sql, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const std::function<void()>& prepara);

private:
    QStringList operadores_;
    QString parametro_;
    QString valor_;
};

}  // namespace fw
