#pragma once
// "Imprime Documentos Financeiros" of a real settlement: one promissory note
// in two copies for each of its payment lines, signed by the issuer.

#include "billing/real_settlement/cf_r_faturamento_entrada.h"

#include <report/document.h>

#include <QPrinter>

#include <memory>

class TQuery;
namespace report {
class DataSetPipeline;
}

class TF_RFaturamentoEntradaSituacao : public TCF_RFaturamentoEntrada {
    Q_OBJECT
public:
    explicit TF_RFaturamentoEntradaSituacao(QWidget* owner = nullptr);
    ~TF_RFaturamentoEntradaSituacao() override;

    QVariant IdAcerto;  // the settlement printed
    QVariant Empresa;  // the billing list's company

    TQuery* Q_AcertoFormaPagamento;
    TQuery* Q_Empresa;
    TQuery* Q_Entidade;  // the issuer
    report::Document ppReportNPRelatorioSituacao;
    QPrinter Printer;

    void FormShow(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    void NumEdit1Exit(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);

    static QString DiaExtenso(int Dia);
    // The report laid out for the settlement (also for tests and the preview).
    void Prepara();

protected:
    // Both copies of a line's band: the due date, the text with the day in
    // words and the amount in words, the issuer, the place and date.
    void preencheVias(report::Band& band, const QString& vencimento, const QString& dia, const QString& emissao);

private:
    void montaRelatorio();
    void ppDetailBand3BeforePrint(report::Band& band);
    std::unique_ptr<report::DataSetPipeline> pipe_;
};

extern TF_RFaturamentoEntradaSituacao* F_RFaturamentoEntradaSituacao;
