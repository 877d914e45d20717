#pragma once
// "Gerar Frete": the road freight bills of the notes selected on a shipment,
// from the sender, the price or the orders' automatic freight, the cargo
// nature, who pays, the carrier, the weights and an observation. The notes
// screen sets the shipment, the selected notes and their company before
// showing it; after generating, the freight-bill list shows the new bills.

#include "shipments/freight/generation/gerar_frete_regras.h"

#include "framework/forms/single_form.h"

#include <QList>
#include <QVariant>

class TEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TNumEdit;
class TRadioGroup;

class TF_GerarFrete : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarFrete(QWidget* owner = nullptr);

    TSpeedButton* SpeedButton1;
    TGroupBox *GroupBox_Remetente, *GroupBox_Manual, *GroupBox_Automatico, *GroupBox_Observacoes;
    TNumEdit *NumEdit1, *NumEdit2, *NumEdit3, *NumEdit4, *NumEdit5, *NumEdit6, *NumEdit7, *NumEdit9;
    TSpeedButton *b_remetente, *b_preco, *b_natureza, *b_natureza_automatico, *b_transportadora;
    TLabel *Lb_Remetente, *Lb_UF, *Lb_Preco, *Lb_TipoFrete, *Lb_Natureza, *Lb_NaturezaAutomatico, *Lb_Transportadora;
    TRadioGroup *AdrockRadioGroup1, *cxRadioGroup1;
    TEdit* Edit1;
    TMemo* Memo1;
    TSpeedButton *B_ObservacaoPadrao, *B_ObservacaoTransporte;

    // Set by the opener: the shipment, the selected notes (key, sales order)
    // in selection order, and the company of the notes' current row.
    QVariant sequencial_romaneio;
    QString frete;  // the shipment's freight mode; 'E' starts with "Pago"
    struct Nota {
        QVariant SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO;
    };
    QList<Nota> notas;
    QVariant empresa;

    bool automatico = false;
    bool gerado = false;  // the bills were generated

    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void RemetenteExit();
    // False when the price is refused (the field keeps the focus).
    bool PrecoExit();
    void NaturezaExit(TNumEdit* campo, TLabel* descricao);
    void TransportadoraExit();
    void ObservacaoPadrao();
    void ObservacaoTransporte();
    // The values passed to gerar_frete.
    shipments::DadosGeracaoFrete dados() const;
    void SpeedButton1Click(QObject* Sender);

private:
    void ajustaAltura();
    void pesquisaRemetente();
    void pesquisaPreco();
    void pesquisaNatureza(TNumEdit* campo, TLabel* descricao);
    void pesquisaTransportadora();
    bool aceitaSubcontrato_ = false;
};
