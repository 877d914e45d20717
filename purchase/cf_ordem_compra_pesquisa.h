#pragma once
// Layout of the purchase-order search windows: order number, agent, ranchers
// and species ("Detalhes"), the date kind and period ("Período"), the order
// states ("Situação"), and the entity-type, entity and species queries.

#include "framework/forms/pesquisa5.h"

class TDBLookupComboBox;
class TDataSource;
class TQuery;

class TCF_OrdemCompraPesquisa : public TF_Pesquisa5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraPesquisa(QWidget* owner = nullptr);

    TPanel* Panel_ToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* SpeedButton1;  // the search (F9)
    TPageControl* PageControl1;
    TTabSheet* TabSheet1;  // "Detalhes"
    TTabSheet* TabSheet2;  // "Período"
    TTabSheet* TabSheet3;  // "Situação"

    TLabel* Label1;  // "Número OC"
    TNumEdit* NumEdit6;
    TLabel* Label2;  // "Assessor"
    TNumEdit* NumEdit4;
    TSpeedButton* SpeedButton2;
    TLabel* Label6;
    TLabel* Label3;  // "Pecuarista OC"
    TNumEdit* NumEdit5;
    TSpeedButton* SpeedButton3;
    TLabel* Label7;
    TLabel* Label4;  // "Pecuarista Nota"
    TNumEdit* NumEdit1;
    TSpeedButton* SpeedButton4;
    TLabel* Label8;
    TLabel* Label5;  // "Espécie"
    TDBLookupComboBox* DBLookupComboBox1;

    TCheckBox* CheckBox7;  // "Selecionar Data"
    TRadioGroup* RadioGroup1;  // "Ordem de Compra", "Abate", "Fechamento", "Emissão"
    TLabel* Label9;  // "Data Inicial"
    TDateEdit* AdrockDateTimeEdit1;
    TLabel* Label10;  // "Data Final"
    TDateEdit* AdrockDateTimeEdit2;

    TCheckBox* CheckBox1;  // "Pendentes"
    TCheckBox* CheckBox2;  // "Fechadas"
    TCheckBox* CheckBox3;  // "Recebidas"
    TCheckBox* CheckBox4;  // "Calculadas"
    TCheckBox* CheckBox5;  // "Aprovadas"
    TCheckBox* CheckBox6;  // "Canceladas"

    TQuery* Q_Tipo_Entidade;  // "Assessor", "Pecuarista" by :CODIGO_TIPO_ASSESSOR, :CODIGO_TIPO_PECUARISTA
    TQuery* Q_Entidade;  // ID_ENTIDADE, CODIGO_ENTIDADE, NOME by :ENTIDADE
    TQuery* Q_EspecieGado;  // every species plus 0 "<Todas>"
    TDataSource* DS_EspecieGado;
    TsiLang* siLang_CF_OrdemCompraPesquisa;

    // The row of the states, in the order of SITUACAO1 to SITUACAO6.
    QList<TCheckBox*> Situacoes() const;

    // The entity types "Assessor" (6) and "Pecuarista" (5), the species, and
    // both dates today.
    void AbreConsultas();
    // "Selecionar Data": the date kind and the dates follow the box; checked
    // they start at today, unchecked they are empty.
    void SelecionaData();
    // The name of the entity with the code typed in `edit` into `nome`; its
    // id, 0 when the code does not exist.
    double Entidade(TNumEdit* edit, TLabel* nome);
    // Whether the entity has the relation of the type in the column
    // "Assessor" or "Pecuarista" of Q_Tipo_Entidade.
    bool Relacionada(double idEntidade, const char* tipo);
};
