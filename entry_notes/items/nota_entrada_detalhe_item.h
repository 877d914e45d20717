#pragma once
// The item dialogs of an entry note: one description item
// ("Detalhe dos Itens  da Nota de Entrada") or one cattle-species item
// ("Detalhes dos Itens da Nota de Entrada") of the editor's item dataset,
// with the "Tributação" group (ICMS, IPI, PIS/COFINS).

#include "framework/forms/detail_grid5.h"

class TDataSource;
class TField;
class TDBEdit;
class TDBMemo;
class TGroupBox;
class TLabel;
class TPageControl;
class TTabSheet;
class QGridLayout;

// What both item dialogs share: the layout helpers, the tax group and the
// PIS/COFINS and credit rules.
class TCF_NotaEntradaDetalheItem : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_NotaEntradaDetalheItem(QWidget* owner = nullptr);

    TDataSource* DS_Item;
    TDBEdit* DBEdit1;  // the inherited product edit, hidden
    TDBEdit* DBEdit4;  // no caption, no field
    TGroupBox* GroupBox_Tributacao;  // "Tributação"
    TPageControl* PageControl_Tributacao;
    TTabSheet* TabSheet_ICMS;
    TTabSheet* TabSheet_IPI;
    TTabSheet* TabSheet_PisCofins;
    TDBEdit* DBEdit_SituacaoIcms;
    TSpeedButton* b_SituacaoIcms;
    TDBEdit* DBEdit_ReducaoIcms;
    TDBEdit* DBEdit_AliquotaIcms;
    TDBEdit* DBEdit_SituacaoIpi;
    TSpeedButton* b_SituacaoIpi;
    TDBEdit* DBEdit_AliquotaIpi;
    TDBEdit* DBEdit_BaseCredito;
    TSpeedButton* b_BaseCredito;
    TDBEdit* DBEdit_TipoCredito;
    TSpeedButton* b_TipoCredito;
    TDBEdit* DBEdit_SituacaoPis;
    TSpeedButton* b_SituacaoPis;
    TDBEdit* DBEdit_BaseCalculoPis;
    TDBEdit* DBEdit_AliquotaPis;
    TDBEdit* DBEdit_AliquotaCofins;
    TDBEdit* DBEdit_CreditoPresumido;
    TDBEdit* DBEdit_ValorPis;
    TDBEdit* DBEdit_ValorCofins;

    // The rate rule of a PIS/COFINS situation.
    void AjustaPisCofins();
    void SituacaoPisExit();
    void BaseCreditoExit();
    void TipoCreditoExit();
    // Value := total × rate / 100 on leaving a PIS or COFINS rate.
    void AliquotaPisExit(bool cofins);

    void FormShow(QObject* Sender) override;

protected:
    QGridLayout* principal;
    int linha = 0;
    // An edit on the item dataset, with its caption, in the grid at (row, column).
    TDBEdit* edit(QWidget* parent, QGridLayout* g, int row, int col, const char* name, const char* caption,
                  const char* field, int span = 1);
    // A look-up button beside an edit; F3 in the edit clicks it.
    TSpeedButton* botao(QWidget* parent, QGridLayout* g, int row, int col, const char* name, TDBEdit* e);
    TDBEdit* descricao(QWidget* parent, QGridLayout* g, int row, int col, const char* name, const char* field,
                       int span = 2);
    // The tax group; the ICMS reduction and IPI rate fields of the item kind.
    void montaTributacao(const char* reducaoIcms, const char* aliquotaIpi);
    // A word or single look-up; the chosen first column goes to the field, its exit runs.
    void pesquisa(TDBEdit* e, const QString& sql, bool palavras, const char* tambem = nullptr);
    TField* campo(const char* nome) const;
    bool editando() const;
    void edita();
    // The total the PIS/COFINS values take.
    virtual double totalItem() const = 0;
    virtual bool especie() const = 0;
    bool palavras_ = true;
};

class TF_NotaEntradaDetalheItem : public TCF_NotaEntradaDetalheItem {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheItem(QWidget* owner = nullptr);
    ~TF_NotaEntradaDetalheItem() override;

    TDBEdit* DBEdit_Quantidade;
    TDBEdit* DBEdit_ValorUnitario;
    TDBEdit* DBEdit_Unidade;
    TSpeedButton* b_Unidade;
    TDBEdit* DBEdit_Peso;
    TDBMemo* DBMemo_Descricao;
    TDBEdit* DBEdit_Classificacao;
    TSpeedButton* b_Classificacao;
    TDBEdit* DBEdit_ValorTotal;

    void FormShow(QObject* Sender) override;
    // "Valor Total" from the unit price and the weight or quantity, when the record changed.
    void CalculaTotal();
    void ValorUnitarioExit();
    void AliquotaIpiExit();
    void SituacaoIcmsExit();
    // The IPI situation must be known; the rate follows its type.
    void SituacaoIpiExit();
    void UnidadeExit();
    void ClassificacaoExit();

protected:
    double totalItem() const override;
    bool especie() const override { return false; }
};

class TF_NotaEntradaDetalheItemEspecie : public TCF_NotaEntradaDetalheItem {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheItemEspecie(QWidget* owner = nullptr);
    ~TF_NotaEntradaDetalheItemEspecie() override;

    TDBEdit* DBEdit_Especie;
    TSpeedButton* b_Especie;
    TDBEdit* DBEdit_Quantidade;
    TDBEdit* DBEdit_ValorUnitario;
    TDBEdit* DBEdit_ValorTotal;
    TDBEdit* DBEdit_Unidade;
    TSpeedButton* b_Unidade;
    TDBEdit* DBEdit_Peso;

    void FormShow(QObject* Sender) override;
    void AtivaCampo(TDBEdit* e, bool editavel);
    void TotalExit();
    void EspecieExit();
    void SituacaoIcmsExit();
    void SituacaoIpiExit();

protected:
    double totalItem() const override;
    bool especie() const override { return true; }
};

extern TF_NotaEntradaDetalheItem* F_NotaEntradaDetalheItem;
extern TF_NotaEntradaDetalheItemEspecie* F_NotaEntradaDetalheItemEspecie;
