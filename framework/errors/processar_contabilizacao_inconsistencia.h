#pragma once
// The list of online-accounting inconsistencies that the error form opens,
// with its printed report.

#include "framework/forms/single_form.h"

#include <QPrinter>

#include <memory>

class TDataSource;
class TDBGrid;
class TQuery;

namespace report {
class DataSetPipeline;
class Document;
}  // namespace report

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    TQuery* Q_Inconsistencia;
    TDataSource* DS_Inconsistencia;
    TDBGrid* DBGrid1;
    TSpeedButton* B_Imprime;

    // Report header values: the current company's name and the day's period.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // "Relação Inconsistências Contabilização" over Q_Inconsistencia.
    std::unique_ptr<report::Document> Relatorio;
    // The printer B_Imprime prints on.
    QPrinter Printer;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    virtual void B_ImprimeClick(QObject* Sender);
    virtual void RelatorioBeforePrint();

private:
    void buildReport();
    std::unique_ptr<report::DataSetPipeline> pipeline_;
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
