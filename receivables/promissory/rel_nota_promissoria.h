#pragma once
// "NOTA PROMISSÓRIA": one note per receivable title in the selection list of
// key 0, with its due date and amount in words on two lines padded with
// asterisks, and under it the titles the note settled. Callers fill key 0,
// reopen Q_Relatorio, preview and free the report.

#include "framework/reports/report_frames.h"

#include "packages/karvo/extenso.h"

#include <memory>

class TQuery;

namespace report {
class DataSetPipeline;
}

class TF_RRelatorioNotaPromissoria : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_RRelatorioNotaPromissoria(QObject* owner = nullptr);
    ~TF_RRelatorioNotaPromissoria() override;

    TQuery* Q_Relatorio;
    TQuery* Q_Titulos;
    TExtenso Extenso1;  // "real", "reais", "centavo", "centavos"
    TExtenso Extenso2;  // numbers only

    report::Element* Linha1ExtensoData;
    report::Element* Linha2ExtensoData;
    report::Element* Linha1ValorExtenso;
    report::Element* Linha2ValorExtenso;
    report::Element* qrl_mensagem;

    void DetailBand1BeforePrint();

private:
    std::unique_ptr<report::DataSetPipeline> titulos_;
};
