#pragma once
// Layout of "Detalhes do Faturamento de Entrada": the order panel bound to
// the billing list's row, the entry-note fields, the settlements grid with
// its legend and panel buttons, the notes grid with its legend, the toolbar
// and the pop-up menus.

#include "framework/forms/detail_grid5.h"

class TCheckBox;
class TDataSource;
class TDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;
class TsiLang;

class TCF_FaturamentoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_FaturamentoDetalhe(QWidget* owner = nullptr);

    // The order: bound to DS_Ordem, the billing list's current row.
    TDataSource* DS_Ordem;
    TPanel* Panel_Ordem;
    TDBEdit* DBEdit1;  // "Número"
    TDBEdit* DBEdit2;  // "Assessor Pecuário"
    TDBEdit* DBEdit4;  // "Pecuarista"
    TDBEdit* DBEdit3;  // the order's ranch (ID_PROPRIEDADE_RURAL)
    TDBEdit* DBEdit5;  // "Propriedade Rural"
    TDBEdit* DBEdit6;  // "Cidade"
    TDBEdit* DBEdit7;  // "UF"
    TDBEdit* DBEdit8;  // "KM Asfalto"
    TDBEdit* DBEdit9;  // "KM Terra"
    TDBEdit* DBEdit10;  // "KM Total"
    TDBEdit* DBEdit11;  // "Abertura"
    TDBEdit* DBEdit12;  // "Fechamento"
    TDBEdit* DBEdit13;  // "Situação"
    TDBEdit* DBEdit14;  // "Aprovação"

    // The entry note the settlements produce.
    TPanel* Panel_Nota;
    TDateEdit* cxDateEdit1;  // "Data Emissão", the billing date
    TDateEdit* cxDateEdit2;  // "Data Entrada"
    TEdit* edtCategoriaEntrada;
    TSpeedButton* spbCategoriaEntrada;
    TLabel* lblDescricaoCategoria;
    TDBLookupComboBox* DBLKPgtoSEFAZ;
    TDBEdit* dbeDescricaoMeioPagamento;
    TCheckBox* CheckBox1;  // "NF de Terceiros (NFe, NF Modelo 1, NFPe)"

    // "Faturamentos"
    TGroupBox* GroupBox_Faturamentos;
    TDBGrid* DBGrid1;
    TLabel* Label_Encerrados;
    TLabel* Label_NaoEncerrados;
    TLabel* Label_Cancelados;
    TSpeedButton* SpeedButton4;  // "Novo Acerto"
    TSpeedButton* SpeedButton5;  // "Altera Acerto"
    TSpeedButton* SpeedButton6;  // "Exclui Acerto"
    TSpeedButton* SpeedButton8;  // "Documentos Financeiros"
    TSpeedButton* btnEnviaEmailPecuarista;

    // "Notas Fiscais"
    TGroupBox* GroupBox_Notas;
    TDBGrid* DBGridDevolucoes;
    TLabel* Label4;
    TLabel* Label7;
    TLabel* Label8;
    TLabel* Label20;

    // Toolbar: B_Grava is "&Detalhes".
    TSpeedButton* B_Encerrar;
    TSpeedButton* SpeedButton15;  // "e&Doc"
    TSpeedButton* B_Bonus;

    TMenuItem* Atalhos1;
    TMenuItem* InsereAcerto;  // "&Imprime"
    TMenuItem* AlteraAcerto;  // "&Parâmetros"

    TsiLang* siLang_CF_FaturamentoDetalhe;

    // Colours of the settlements legend.
    static QColor CorEncerrado();
    static QColor CorCancelado();
};
