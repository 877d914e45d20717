#pragma once
// The tax dialogs of an entry note: one ICMS/IPI row ("Nota  Entrada
// Detalhe  Tributação", kept while the editor lives) and one other tax
// ("Detalhes do Imposto", for one action).

#include "framework/forms/detail_grid2.h"
#include "framework/forms/detail_grid5.h"

class TDataSource;
class TDBEdit;
class TDBRadioGroup;
class TDBText;
class TField;
class TLabel;

class TF_NotaEntradaDetalheTributacao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheTributacao(QWidget* owner = nullptr);
    ~TF_NotaEntradaDetalheTributacao() override;

    TDataSource* DS_Tributacao;
    TDBEdit* DBEdit1;  // BASE_CALCULO
    TDBRadioGroup* cx2;  // CODIGO_TIPO_TRIBUTACAO
    TDBRadioGroup* cx1;  // CODIGO_TIPO_IMPOSTO
    TDBEdit* DBEdit2;  // ALIQUOTA
    TDBEdit* DBEdit3;  // IMPOSTO_CREDITADO
    TDBEdit* DBEdit4;  // ALIQUOTA_ICMS_CORRESP
    TDBEdit* DBEdit5;  // OBSERVACOES
    TLabel* Label_Pct1;
    TLabel* Label_Pct2;

    void FormShow(QObject* Sender) override;
    // Rate, value and corresponding rate by the tax and taxation types.
    void AbilitaDesabilita();
    void DBEdit2Exit();
};

class TCF_NotaEntradaDetalheOutraTributacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_NotaEntradaDetalheOutraTributacao(QWidget* owner = nullptr);

    TDataSource* DS_Outra;
    TDBEdit* DBEdit4;  // CODIGO_TIPO_IMPOSTO
    TSpeedButton* b_imposto;
    TDBEdit* DBText3;  // NOME_IMPOSTO
    TDBEdit* DBEdit1;  // BASE_CALCULO
    TDBEdit* DBEdit2;  // ALIQUOTA
    TDBEdit* DBEdit3;  // IMPOSTO_CREDITADO
};

class TF_NotaEntradaDetalheOutraTributacao : public TCF_NotaEntradaDetalheOutraTributacao {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheOutraTributacao(QWidget* owner = nullptr);
    ~TF_NotaEntradaDetalheOutraTributacao() override;

    void FormShow(QObject* Sender) override;
    void b_impostoClick();
    void DBEdit4Exit();
    void ValorExit();

private:
    TField* campo(const char* nome) const;
    bool editando() const;
};

extern TF_NotaEntradaDetalheTributacao* F_NotaEntradaDetalheTributacao;
extern TF_NotaEntradaDetalheOutraTributacao* F_NotaEntradaDetalheOutraTributacao;
