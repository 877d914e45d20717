#pragma once
// "Imprime Documentos Financeiros" of a settlement: for each payment line
// that carries a payable title, a promissory note signed by the chosen
// issuer, a rural promissory note of the company (or its second model with
// the purchase contract) or a receipt signed by the rancher.

#include "billing/real_settlement/cf_r_faturamento_entrada.h"

#include <report/document.h>

#include <QPrinter>

#include <memory>

class TCheckBox;
class TQuery;
namespace report {
class DataSetPipeline;
}

class TF_RFaturamentoEntrada : public TCF_RFaturamentoEntrada {
    Q_OBJECT
public:
    explicit TF_RFaturamentoEntrada(QWidget* owner = nullptr);
    ~TF_RFaturamentoEntrada() override;

    double valor = 0;  // running total of the lines printed so far
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    bool v_utiliza_npr_contrato = false;

    // The settlement, order and company printed; FormShow takes them from the
    // header and the billing list when those are open.
    QVariant IdAcerto;
    QVariant OrdemCompra;
    QVariant Empresa;
    int CompraTransferencia = 0;

    TCheckBox* cbContrato;  // "Gerar N.P.R. com Contrato"

    TQuery* Q_AcertoFormaPagamento;
    TQuery* Q_Empresa;
    TQuery* Q_ContaFormaPagamento;
    TQuery* Q_GrupoEspecieOC;
    TQuery* Q_Recibo;
    TQuery* Q_Parametros;
    TQuery* Q_Tipo_Entidade;
    TQuery* Q_Entidade;

    report::Document ppReportNPRelatorio;  // promissory note
    report::Document ppReportNPRRelatorio;  // rural promissory note
    report::Document ppReportReciboRelatorio;  // receipt
    report::Document ppReportNPRModelo2;  // rural note, second model, and the contract
    QPrinter Printer;

    void FormShow(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    void HabilitaBotao();
    void NumEdit1Exit(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);

    static QString DiaExtenso(int Dia);  // in Spanish in Paraguay
    static bool Paraguai();
    // The chosen document laid out (also for tests); false when the print
    // stops (no ICMS group).
    bool Prepara(report::Layout& saida);

private:
    bool grupoIcmsConfigurado();
    void avisoGrupoIcms();
    void montaRelatorios();
    void carregaLogo(report::Document& d, bool& carregado);
    void ppDetailBand5BeforePrint(report::Band& b);
    void ppDetailBand1BeforePrint(report::Band& b);
    void ppDetailBand3BeforePrint(report::Band& b);
    void modelo2BeforePrint(report::Band& b);
    QString textoReferencia(int via) const;
    QString grupoNPR_, grupoModelo2_;
    bool logoNPR_ = false, logoRecibo_ = false, logoModelo2_ = false;
    std::unique_ptr<report::DataSetPipeline> linhas_, recibo_;
};

extern TF_RFaturamentoEntrada* F_RFaturamentoEntrada;
