#pragma once
// "Exportação dos Produtos Expedidos - Manual": the shipped quantity and
// weight of each item of the re-invoicing order typed by hand; the quantity
// to invoice follows the shipped quantity. The order comes from the
// selection list key 0.

#include "framework/forms/single_form.h"

class TDataSet;
class TDataSource;
class TDBGrid;
class TEdit;
class TLabel;
class TQuery;

class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoExportacaoProdutosManual(QWidget* owner = nullptr);

    TEdit* Edit_Pedido;
    TSpeedButton* b_pedido;
    TLabel* Lb_Cliente;
    TQuery* Q_Itens;
    TDataSource* DS_Itens;
    TDBGrid* DBGrid1;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void Edit_PedidoExit(QObject* Sender);
    void b_pedidoClick(QObject* Sender);
    void Q_ItensBeforePost(TDataSet* DataSet);

private:
    void postaPendente();
};
