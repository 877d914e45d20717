#pragma once
// "Detalhes do Acerto": one settlement of an automatic entry note, the
// current row of the note editor's Q_Acerto: its order, amounts, producer
// notes and ICMS statement, and on a second tab its slaughter lots.

#include "framework/forms/detail_grid5.h"

class TDataSource;
class TField;
class TDBEdit;
class TDBGrid;
class TMenuItem;
class TPageControl;
class TTabSheet;
class TQuery;

class TF_NotaEntradaAcerto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaAcerto(QWidget* owner = nullptr);
    ~TF_NotaEntradaAcerto() override;

    TPageControl* PageControl1;
    TTabSheet* TabSheet1;  // "G&eral"
    TTabSheet* TabSheet2;  // "&Lotes"
    TDBEdit* DBEdit_Ordem;  // ID_ORDEM_COMPRA_GADO
    TSpeedButton* SpeedButton27;
    TDBEdit* DBEdit_Propriedade;
    TSpeedButton* SpeedButton28;
    TDBEdit* DBEdit_Adiantamento;  // VALOR_ADIANTAMENTO
    TDBEdit* DBEdit_Aliquota;  // ALIQUOTA_FUNRURAL
    TLabel* Label_Aliquota;
    TDBEdit* DBEdit_Despesas;  // VALOR_DESPESAS
    TLabel* Label_Despesas;
    TLabel* Label_Funrural;
    TDBEdit* DBEdit_NotaProdutor;  // NOTA_FISCAL_PRODUTOR
    TSpeedButton* SpeedButton29;
    TSpeedButton* SpeedButton1;  // clears the producer notes
    TQuery* Q_AcertoLote;
    TDBGrid* DBGrid6;
    TSpeedButton* SpeedButton31;  // "Incluir Lote"
    TSpeedButton* SpeedButton30;  // "Excluir Lote"
    TMenuItem* VisualizaDadosReais;  // hidden, Ctrl+Shift+F12

    void FormShow(QObject* Sender) override;
    void SpeedButton27Click(QObject* Sender);
    void SpeedButton29Click(QObject* Sender);
    void SpeedButton31Click(QObject* Sender);
    void SpeedButton30Click(QObject* Sender);
    void VisualizaDadosReaisClick(QObject* Sender);
    void ReabreLotes();

private:
    TField* campo(const char* nome) const;
    void gravaAntesDoLote();
};

extern TF_NotaEntradaAcerto* F_NotaEntradaAcerto;
