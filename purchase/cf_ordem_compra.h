#pragma once
// Layout of the cattle purchase-order lists: the company selector, the state
// toolbar with its legend, the totals panel and the grid over MainTable.

#include "framework/forms/entry_grid5.h"

#include <QHBoxLayout>

class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;

class TCF_OrdemCompra : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompra(QWidget* owner = nullptr);

    // Company selector.
    TPanel* Panel_Empresa;
    TLabel* Label_Empresa;
    TDBLookupComboBox* DBLookupComboBox1;
    // Order actions: "&Fechar", "&Cancelar", "C&alcular", "A&provar" (disabled).
    TPanel* Panel_Situacao;
    TToolBar* ToolBar2;
    TSpeedButton* SpeedButton1;
    TSpeedButton* SpeedButton2;
    TSpeedButton* SpeedButton3;
    TSpeedButton* SpeedButton4;
    // "Legenda:" and the words a screen adds to Layout_Legenda.
    TPanel* Panel_Legenda;
    TLabel* Label_Legenda;
    QHBoxLayout* Layout_Legenda;
    TDBGrid* DBGrid1;
    // Totals; the screen binds the edits to its totals queries.
    TPanel* Panel_Totais;
    TLabel* Label_TotalOrdemCompra;
    TDBEdit* DBEdit_TotalOrdemCompra;
    TLabel* Label_Bois;
    TDBEdit* DBEdit_Bois;
    TLabel* Label_Vacas;
    TDBEdit* DBEdit_Vacas;
    TLabel* Label_ValorTotalCompra;
    TDBEdit* DBEdit_ValorTotalCompra;
    TLabel* Label_ValorTotalAcerto;
    TDBEdit* DBEdit_ValorTotalAcerto;
    TsiLang* siLang_CF_OrdemCompra;

    // A word of the legend in its colour.
    TLabel* AddLegenda(const char* name, const QString& caption, const QColor& color);
};
