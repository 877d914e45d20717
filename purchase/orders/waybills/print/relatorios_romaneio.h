#pragma once
// The slaughter-waybill reports of a lot printed by the waybill dispatch:
// layout H (half carcasses with species summaries), layout M (weighings per
// species with classification, typification, quality, values and condemned
// carcasses) and layout N (the slaughter-waybill form, one line an animal).

#include "framework/reports/print_form.h"

#include <report/dataset_pipeline.h>
#include <report/document.h>

#include <QObject>
#include <QVariant>

#include <memory>
#include <vector>

class TQuery;

namespace purchase {

// Layout H: rbRelatorioRomaneioAbate over Q_RomaneioAbate.
class RelatorioRomaneioH : public QObject {
    Q_OBJECT
public:
    explicit RelatorioRomaneioH(QObject* owner = nullptr);
    ~RelatorioRomaneioH() override;
    TQuery* Q_RomaneioAbate;
    TQuery* Q_ResumoRomaneioAbate;
    TQuery* Q_ResumoRomaneioAbate2;
    report::Document rbRelatorioRomaneioAbate;
    // Q_RomaneioAbate reopened for the lot (its summaries follow it).
    void abre(const QVariant& idLote);
    void Q_RomaneioAbateAfterOpen();

private:
    void monta();
    std::vector<std::unique_ptr<report::DataSetPipeline>> pipes_;
};

// Layout M: ppLayout_M over Q_LayoutM.
class RelatorioLayoutM : public QObject {
    Q_OBJECT
public:
    explicit RelatorioLayoutM(QObject* owner = nullptr);
    ~RelatorioLayoutM() override;
    TQuery* Q_LayoutM;
    TQuery* Q_TotalGeral_Classi;
    TQuery* Q_Animais_Detalhe;
    TQuery* Q_Condenados;
    TQuery* Q_TotalGeral;
    TQuery* Q_Classificacao;
    TQuery* Q_Tipificacao;
    TQuery* Q_Qualidade;
    report::Document ppLayout_M;
    bool logoCarregado = false;  // the logo is loaded once per life of the detail

    void abre(const QVariant& idLote);
    void Q_LayoutMAfterOpen();
    // Q_TotalGeral for the lot and the weighing range of Q_LayoutM's first row.
    void abreTotalGeral();

private:
    void monta();
    void abreEspecie(const QVariant& especie);
    std::vector<std::unique_ptr<report::DataSetPipeline>> pipes_;
};

}  // namespace purchase

// Layout N: the slaughter-waybill form, never shown; visualizarRomaneio
// previews its report.
class TF_OrdemCompraDetalheRomaneioAbate : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheRomaneioAbate(QWidget* owner = nullptr);
    ~TF_OrdemCompraDetalheRomaneioAbate() override;
    TQuery* QRelatorio;
    TQuery* Q_Ocorrencias;
    TQuery* Q_ResumoAbate;
    TQuery* Q_Negociacao;
    report::Document ppReport;

    // Loads the four datasets for the lot and previews the report.
    void visualizarRomaneio(double idLote);
    // The same datasets, for a test or an export.
    void carrega(double idLote);

private:
    void monta();
    std::vector<std::unique_ptr<report::DataSetPipeline>> pipes_;
};
