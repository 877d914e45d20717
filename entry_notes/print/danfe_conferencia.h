#pragma once
// The conference print of the NF-e documents in selection list 2: one page
// group per document with its recipient, taxes, carrier, instalments, items
// and additional data.

#include "framework/reports/preview.h"

#include <report/dataset_pipeline.h>
#include <report/document.h>

#include <QObject>

#include <memory>

class TQuery;

class TDanfeConferencia : public QObject {
    Q_OBJECT
public:
    explicit TDanfeConferencia(QObject* owner = nullptr);
    ~TDanfeConferencia() override;

    TQuery* Q_Relatorio;
    TQuery* Q_RelatorioFatura;
    TQuery* Q_RelatorioItens;
    report::Document Relatorio;

    // Reopens the documents of selection list 2; false when there is none.
    bool Abre();

private:
    void monta();
    void reabre(TQuery* q);
    std::unique_ptr<report::DataSetPipeline> pipeNotas_, pipeFatura_, pipeItens_;
};

// The preview the conference print is shown in.
class TF_NFeConferencia : public TF_Preview {
    Q_OBJECT
public:
    explicit TF_NFeConferencia(QWidget* owner = nullptr);
};

// Shows the documents of selection list 2 in the preview, when there is any.
void PreviewConferencia(TDanfeConferencia& Relatorio);
