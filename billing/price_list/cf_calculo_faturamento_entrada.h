#pragma once
// Layout of "Calculo do Faturamento de Entrada": the scope, the price-list
// set with its totals and commands, the embedding run and its set, and the
// payment lines paid outside the note.

#include "framework/forms/detail_grid5.h"

class QRadioButton;
class TCheckBox;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TGroupBox;
class TNumEdit;

class TCF_CalculoFaturamentoEntrada : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_CalculoFaturamentoEntrada(QWidget* owner = nullptr);

    TDataSource* DS_ValoresPauta;
    TDataSource* DS_Calculo;
    TDataSource* DS_AcertoFormaPagamento;

    QRadioButton* RadioButton1;  // "Cálculo para a Ordem de Compra"
    QRadioButton* RadioButton2;  // "Cálculo por Lote"

    TGroupBox* GroupBox_Pauta;  // "Valores Pauta"
    TDBGrid* DBGrid1;
    TDBEdit* DBEditIcmsPauta;  // VALOR ICMS
    TDBEdit* DBEditAliquotaIcmsPauta;  // ALIQUOTA_ICMS
    TLabel* LabelAliquotaFunruralPauta;  // "Alíquota " + the Funrural's name
    TDBEdit* DBEditAliquotaFunruralPauta;  // ALIQUOTA FUNRURAL
    TDBEdit* DBEditAdiantamentoPauta;  // ADIANTAMENTO
    TDBEdit* DBEditLiquidoPauta;  // TOTAL LIQUIDO
    TDBEdit* DBEditRomaneio;  // TOTAL ROMANEIO
    TSpeedButton* SpeedButton4;  // "Atualiza Acerto com Valores da Pauta"
    TSpeedButton* SpeedButton6;  // "Insere Acréscimo para a Pauta"
    TSpeedButton* SpeedButton7;  // "Atualiza Valores acrescentando o Valor Acréscimo"

    TGroupBox* GroupBox_Percentual;  // "% Sobre o Valor da Pauta"
    TCheckBox* CheckBox1;  // "&Integral"
    TNumEdit* NumEdit1;  // the percentage
    TSpeedButton* SpeedButton1;  // run

    TGroupBox* GroupBox_Calculo;  // "Cálculo do Faturamento"
    TDBGrid* DBGrid2;
    TDBEdit* DBEditProdutosNf;  // VALOR DOS PRODUTOS NF
    TDBEdit* DBEditIcmsCalculo;
    TDBEdit* DBEditAliquotaIcmsCalculo;
    TDBEdit* DBEditSubtotal;  // SUBTOTAL
    TLabel* LabelAliquotaFunruralCalculo;
    TDBEdit* DBEditAliquotaFunruralCalculo;
    TLabel* LabelValorFunrural;  // "Valor " + the Funrural's name
    TDBEdit* DBEditValorFunrural;  // VALOR FUNRURAL
    TDBEdit* DBEditAdiantamentoCalculo;
    TDBEdit* DBEditLiquidoCalculo;  // TOTAL LIQUIDO
    TDBEdit* DBEditNP;  // NP
    TSpeedButton* SpeedButton2;  // "Atualiza Acerto com Valores Calculados"

    TGroupBox* GroupBox_Pagamento;  // "Pagamento"
    TDBGrid* DBGrid3;
    TSpeedButton* SpeedButton8;  // "Imprimir Nota Promissória"
    TSpeedButton* SpeedButton5;  // "Altera Item da Oferta"
    TSpeedButton* SpeedButton3;  // "Exclui Item da Oferta"

    TMenuItem* Executa1;  // "&Executa" of the form menu
    TPopupMenu* PopupMenuPauta;
    TMenuItem* AtualizaAcerto1;
    TMenuItem* InsereAcrescimo1;
    TMenuItem* AtualizaAcertoAcrescimo1;
    TPopupMenu* PopupMenuCalculo;
    TMenuItem* AtualizaAcerto2;
    TPopupMenu* PopupMenuPagamento;
    TMenuItem* ImprimeFormaPagamento1;
    TMenuItem* Modifica2;
    TMenuItem* Exclui2;
};
