#pragma once
// Settlement statements per lot: layout B and the contract statement (layout
// B with the price build-up of a purchase contract), with their quality, age
// and fetus-weighing summaries.

#include "purchase/orders/settlement_reports/parametros_acerto.h"

#include <report/document.h>

#include <QObject>

#include <memory>
#include <vector>

class TQuery;

namespace report {
class DataSetPipeline;
}

namespace purchase {

class RelatorioAcertoB : public QObject {
    Q_OBJECT
public:
    explicit RelatorioAcertoB(QObject* owner = nullptr);
    ~RelatorioAcertoB() override;

    TQuery* Q_RelatorioB;
    report::Document ppRelatorioB;
    bool logoCarregado = false;  // the logo is loaded once per life of the form

    // Opens the statement's data; the summaries follow while it prints.
    void abre(const ParametrosAcerto& p);

private:
    std::vector<std::unique_ptr<report::DataSetPipeline>> pipes_;
};

class RelatorioAcertoContrato : public QObject {
    Q_OBJECT
public:
    explicit RelatorioAcertoContrato(QObject* owner = nullptr);
    ~RelatorioAcertoContrato() override;

    TQuery* Q_RelatorioContrato;
    report::Document ppRelatorioContrato;
    bool logoCarregado = false;

    void abre(const ParametrosAcerto& p);

private:
    std::vector<std::unique_ptr<report::DataSetPipeline>> pipes_;
};

}  // namespace purchase
