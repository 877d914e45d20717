#pragma once
// Settlement statement A: by weight class, with bonuses, taxes, expenses and
// the rancher's bank accounts, also in foreign currencies.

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

class RelatorioAcertoA : public QObject {
    Q_OBJECT
public:
    explicit RelatorioAcertoA(QObject* owner = nullptr);
    ~RelatorioAcertoA() override;

    TQuery* Q_RelatorioA;
    report::Document ppRelatorioA;
    bool logoCarregado = false;

    void abre(const ParametrosAcerto& p);

private:
    std::vector<std::unique_ptr<report::DataSetPipeline>> pipes_;
};

}  // namespace purchase
