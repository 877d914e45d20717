#pragma once
// "Detalhes Fretes": the record editor of one road freight bill over the
// list's current row: number and dates, the parties, the vehicle, the freight
// composition with its taxes and CFOP, places, insurance, observations, the
// goods and the transported notes. A bill released for CT-e emission is shown
// with its pages locked.

#include "framework/forms/detail_grid2.h"

#include <QHash>
#include <QVariant>

class TDataSource;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TDBRadioGroup;
class TGroupBox;
class TLabel;
class TPageControl;
class TQuery;
class TTabSheet;
class TUpdateSQL;
class TF_Fretes_CTRC;
class TF_Frete_CTRC_Nota;

class TCF_Fretes_CTRC_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TCF_Fretes_CTRC_Detalhe(QWidget* owner = nullptr);

    TDataSource* DS_Fretes;  // the list's
    TPageControl* PageControl1;
    TTabSheet *TabSheet1, *TabSheet2, *TabSheet3;
    TGroupBox *GroupBox_Mercadoria, *GroupBox_Composicao;
    TDBRadioGroup *RG_Frete, *RG_TipoFrete, *RG_TipoViagem, *RG_TipoServico;
    TDBCheckBox *CB_RuralRemetente, *CB_RuralDestinatario;
    TDBMemo* DBMemo_Observacao;
    TDBLookupComboBox *DBLookup_Responsavel, *DBLookup_Unidade;
    TSpeedButton *B_ObservacaoPadrao, *B_CondicoesEspeciais;
    TLabel *Lb_Remetente, *Lb_EndRemetente, *Lb_CidadeRemetente, *Lb_UFRemetente, *Lb_CPFRemetente, *Lb_IERemetente;
    TLabel *Lb_Destinatario, *Lb_CPFDestinatario, *Lb_IEDestinatario, *Lb_CidadePlaca, *Lb_Transportadora,
        *Lb_ValorTonelada, *Lb_Preco, *Lb_SituacaoTributaria, *Lb_CFOP, *Lb_Natureza, *Lb_Coleta, *Lb_Entrega;
    TQuery *Q_FreteCTRCNota, *Q_Responsavel, *Q_Unidade;
    TDataSource *DS_FreteCTRCNota, *DS_Responsavel, *DS_Unidade;
    TUpdateSQL* upd_FreteCTRCNota;
    TDBGrid* DBGrid_Notas;
    TSpeedButton *B_AdicionaNota, *B_ModificaNota, *B_ExcluiNota;

    // The data-aware edit of a column ("DBEdit_" + column).
    TDBEdit* campo(const char* coluna) const;
    // Its search button ("b_" + column), when it has one.
    TSpeedButton* busca(const char* coluna) const;

protected:
    QHash<QString, TDBEdit*> campos_;
    QHash<QString, TSpeedButton*> buscas_;
};

class TF_Fretes_CTRC_Detalhe : public TCF_Fretes_CTRC_Detalhe {
    Q_OBJECT
public:
    explicit TF_Fretes_CTRC_Detalhe(QWidget* owner = nullptr);
    ~TF_Fretes_CTRC_Detalhe() override;

    double Valor_Frete = 0;
    bool InicForm = false;
    QVariant v_old_natureza_carga, v_new_natureza_carga, v_old_id_preco_frete;
    TF_Frete_CTRC_Nota* F_Frete_CTRC_Nota = nullptr;

    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    // F8 anywhere inserts the standard observation.
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;

    // The checks before the list posts the bill; a failure shows its message,
    // moves to the field and aborts.
    void ValidaFrete();

    void RemetenteExit();
    void DestinatarioExit();
    void ConsignatarioExit();
    void PropriedadeRemetenteExit();
    void PropriedadeDestinatarioExit();
    void RuralClick(bool remetente);
    void VeiculoExit();
    void TransportadoraExit();
    void UFPlacaExit();
    void CidadeExit(const char* coluna, TLabel* rotulo);
    void MotoristaExit();
    void PrecoEnter();
    void PrecoExit();
    void SubtotalEnter();
    void Calcula_Total();
    void AliquotaExit();
    void SituacaoTributariaExit();
    void NaturezaCargaExit();
    void Frete_Natureza_Operacao();
    void EmissaoExit();
    void ObservacaoPadrao();
    void CondicoesEspeciais();
    void AbreNotas();
    void AdicionaNotaClick();
    void ModificaNotaClick();
    void ExcluiNotaClick();

private:
    TF_Fretes_CTRC* lista() const;
    QVariant valor(const char* c) const;
    void poe(const char* c, const QVariant& v);
    bool novo() const;
    bool editando() const;
    void ligaPesquisas();
    void foca(int pagina, QWidget* w);
    [[noreturn]] void recusa(const QString& mensagem, int pagina, QWidget* w, TMsgDlgType tipo = mtInformation);
    void habilitaVeiculo(bool habilitado);
    QVariant remetenteAnterior_, destinatarioAnterior_, consignatarioAnterior_, propriedadeAnterior_;
};

extern TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe;
