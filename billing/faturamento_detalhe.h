#pragma once
// "Detalhes do Faturamento de Entrada": the settlements of one cattle
// purchase order, with the fields of the entry note they produce, and the
// actions that make, change, delete, close and print them. Posting the
// settlement row runs the settlement posting.

#include "campos_acerto.h"
#include "lancamento_acerto.h"

#include <detail_grid5.h>

class TCheckBox;
class TDataSource;
class TDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TEdit;
class TLabel;
class TQuery;
class TUpdateSQL;
class TF_ItemFaturamentoDetalhe;

class TF_FaturamentoDetalhe : public TF_DetailGrid5, public billing::CamposAcerto, public billing::TelaLancamento {
    Q_OBJECT
public:
    explicit TF_FaturamentoDetalhe(QWidget* owner = nullptr);
    ~TF_FaturamentoDetalhe() override;

    // The order's settlements (cached updates through Upd_Acerto).
    TQuery* Q_Acerto;
    TUpdateSQL* Upd_Acerto;
    TDataSource* DS_Acerto;
    TQuery* Q_Parametros;     // KARVO_PEC.PARAMETROS of the company
    TQuery* Q_VenParametros;  // KARVO_VEN.PARAMETROS of the company
    TQuery* Q_Entidade;
    TQuery* Q_UF_PropriedadeRural;
    TQuery* Q_SituacaoLote;   // id_lote_abate, integral of one lot

    TDBEdit* DBEdit3;               // the order's ranch
    TDateEdit* cxDateEdit1;         // "Data Emissão", the billing date
    TDateEdit* cxDateEdit2;         // "Data Entrada"
    TEdit* edtCategoriaEntrada;
    TCheckBox* CheckBox1;           // "NF de Terceiros (NFe, NF Modelo 1, NFPe)"
    TDBGrid* DBGrid1;
    TSpeedButton* SpeedButton4;     // "Novo Acerto"
    TSpeedButton* SpeedButton5;     // "Altera Acerto"
    TSpeedButton* SpeedButton6;     // "Exclui Acerto"

    TF_ItemFaturamentoDetalhe* itemDialogo() const { return item_; }
    billing::LancamentoAcerto* lancamento() const { return lancamento_; }

    // Reopen Q_Acerto for the list's order on the settlement that was current.
    void AtivaQueryAcerto() override;
    // The panel buttons and their popup items.
    void SpeedButton4Click(QObject* Sender);

    // Value routines over the current settlement row.
    double BuscaAliquotaFunrural();
    int VerificaDestacaFunrural();
    double TotalNotasPessoaJuridica(double p_id_acerto);
    double ValorDevolucaoAcerto(double id_acerto);
    bool ValidaValorTitulosPagar(quint8 Alertar, double ID_Acerto);
    bool TituloBaixadoAcerto(quint8 Alertar, double ID_Acerto);

protected:
    TF_ItemFaturamentoDetalhe* item_ = nullptr;
    billing::LancamentoAcerto* lancamento_ = nullptr;
};

extern TF_FaturamentoDetalhe* F_FaturamentoDetalhe;
