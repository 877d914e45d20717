#pragma once
// "Informe a data": the payment date of the payment receipts, and the receipts
// themselves in the six configured layouts, printed for the titles selected
// in the payable-title list.

#include "framework/forms/filter.h"
#include "packages/karvo/extenso.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TDateEdit;
class TF_Titulo_Pagar;
class TQuery;

namespace report {
class DataPipeline;
class Document;
}  // namespace report

namespace payables {
// The receipt's date text: "19 de Dezembro de 2026".
QString DataPorExtenso(const QDate& d);
// The reference line of layouts C and D for the first payment of the date.
QString TextoReferencia(int qtdBaixas, const QDate& dataBaixa, const QDate& dataPagamento);
}  // namespace payables

class TF_Titulo_Pagar_DataPagamento : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* owner = nullptr);

    TDateEdit* data_pagamento;
    double v_valor_titulo = 0;
    QString v_lista_valor_liquidado = QStringLiteral("N");
    TQuery* Q_Empresa_Report;
    TQuery* Q_Firma;
    TQuery* Q_Recibo;
    TQuery* Q_Recibo_layoutA;
    TQuery* Q_HistoricoPagamento;
    TQuery* Q_FormaPagamento;
    TQuery* Q_Pagamento;
    TExtenso Extenso;

    void B_OKClick(QObject* Sender) override;

    // The list's "&Recibo".
    void B_ReciboClick(TF_Titulo_Pagar& lista);
    // The layout chosen by the configuration: LAYOUT_B, _C, _D, _E, _F, else A.
    static QString Layout();
    // The date the receipt queries take: the accepted date inside 1970 … today + 3650, else none.
    QVariant DataRecibo() const;
    // Reopens the queries of a layout (the selection list filled).
    void AbreRecibo(const QString& layout);
    // The receipt of a layout over the open queries.
    void MontaRecibo(report::Document& d, report::DataPipeline& dados, const QString& layout);

private:
    void abrePagador(const QVariant& pagador);
    double valorPago(const QVariant& pagador);
    QDate aceita_;
};

extern TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento;
