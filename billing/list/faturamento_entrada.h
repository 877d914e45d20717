#pragma once
// "Faturamento de Entrada": the received purchase orders of one company that
// were released for billing, with their purchase and settlement values,
// coloured by the state of their settlement notes. The other billing screens
// read the current order and the company's parameters from its datasets.

#include "purchase/cf_ordem_compra.h"

#include <ui/dbgrid.h>

#include <QStringList>

class TCheckBox;
class TDataSource;
class TF_FaturamentoEntradaAtalhos;
class TF_FaturamentoPesquisa;
class TQuery;

// How a listed order is drawn, from its settlement counts.
enum class CorOrdem { Pendente, Cancelada, Impressa, Faturada };
CorOrdem CorDaOrdem(const QVariant& ordensCompra, const QVariant& vlLiquido, const QVariant& qtdLtAbate,
                    const QVariant& impressa, const QVariant& cancelada);
QColor CorDoTexto(CorOrdem cor);

class TF_FaturamentoEntrada : public TCF_OrdemCompra {
    Q_OBJECT
public:
    explicit TF_FaturamentoEntrada(QWidget* owner = nullptr);

    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    TQuery* Q_Parametros;
    TQuery* Q_ParametrosMateriais;
    TQuery* Q_TotalOrdemCompra;
    TDataSource* DSTotalOrdemCompra;
    TQuery* Q_TotalGeral;
    TDataSource* DS_TotalGeral;
    // The texts the search rebuilds the three queries from.
    QStringList MainTableOld;
    QStringList Q_TotalOrdemCompraOld;
    QStringList Q_TotalGeralOld;
    TCheckBox* CheckBox1;  // "Visualizar Todos", never shown
    TMenuItem* OrdensCompra1;  // opens the purchase-order list screen
    TMenuItem* Atalhos1;  // hidden; its key combination comes from FUNCAO
    TsiLang* siLang_F_FaturamentoEntrada;

    // "N" until the list is shown; "F" afterwards.
    QString form;

    TF_FaturamentoPesquisa* F_FaturamentoPesquisa = nullptr;
    TF_FaturamentoEntradaAtalhos* F_FaturamentoEntradaAtalhos = nullptr;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void MainTableAfterOpen(TDataSet* DataSet) override;
    void MainTableAfterScroll(TDataSet* DataSet);
    void Q_TotaisAfterOpen(TDataSet* DataSet);
    void B_AlteraClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    void B_Pesquisa_PrincipalClick(QObject* Sender);
    void Atalhos1Click(QObject* Sender);
    void DBLookupComboBox1CloseUp(QObject* Sender);
    void DBGrid1DrawColumnCell(QObject* Sender, int Row, TColumn* Column, TGridDrawState State, TCellStyle& Style);
    void DBGrid1DblClick(QObject* Sender);

    // Q_Parametros and Q_ParametrosMateriais for the selected company, and
    // the key combination of "Atalhos" from FUNCAO.
    void AbreParametros();
    // The shortcuts' buttons as the list opens the window.
    void PreparaAtalhos();
};

extern TF_FaturamentoEntrada* F_FaturamentoEntrada;
