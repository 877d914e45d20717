#pragma once
// "Itens da Compra de Gado": one item of the order detail's items query, and
// "Justifique Negociação Acima da Tabela de Preços", the justification the
// order's closing asks for.

#include "framework/forms/detail_grid5.h"
#include "framework/forms/single_form.h"
#include "purchase/orders/items/item_preco.h"

class TDataSource;
class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TLabel;
class TMemo;

class TCF_OrdemCompraItens : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraItens(QWidget* owner = nullptr);

    TDataSource* DS_MainTable;
    TDBEdit* DBEdit1;  // "Código"
    TSpeedButton* SpeedButton12;  // species search
    TDBEdit* DBText2;  // "Espécie do Gado"
    TDBEdit* DBEdit2;  // "Quantidade"
    TDBEdit* DBEdit3;  // "Média de Peso"
    TLabel* Label7;  // the purchase unit
    TDBEdit* DBEditValorUnitario;  // "Valor Arroba"
    TDBEdit* DBEdit5;  // CODIGO_RACA
    TSpeedButton* b_raca;
    TDBEdit* DBText1;  // DESCRICAO_RACA
    TDBRadioGroup* rdgFormaPagamento;
    TLabel* Label_Comissao;
    TDBEdit* DBEdit6;  // ALIQUOTA_COMISSAO
    TLabel* lblJustificativa;
    TDBMemo* mmJustificativa;
};

class TF_OrdemCompraItens : public TCF_OrdemCompraItens {
    Q_OBJECT
public:
    explicit TF_OrdemCompraItens(QWidget* owner = nullptr);

    // The order agent's commission setting, read on show.
    purchase::TComissaoEspecie comissao;
    bool novo = false;

    void FormShow(QObject* Sender) override;
    void B_NovoClick(QObject* Sender) override;
    void SpeedButton12Click(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
    void b_racaClick(QObject* Sender);
    void DBEdit5Exit(QObject* Sender);
};

class TF_OrdemCompraJustificativaPreco : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraJustificativaPreco(QWidget* owner = nullptr);

    TMemo* MemoJustificativa;
    TSpeedButton* bCancelar;
    void bCancelarClick(QObject* Sender);
};

namespace purchase {
// Shows the price justification modally; the memo's text, whichever button closed it.
QString justificativaPreco(QWidget* owner);
}  // namespace purchase

extern TF_OrdemCompraItens* F_OrdemCompraItens;
extern TF_OrdemCompraJustificativaPreco* F_OrdemCompraJustificativaPreco;
