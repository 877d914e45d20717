#include "purchase/orders/settlement_reports/relatorio_acerto_b.h"

#include "purchase/orders/waybills/dados_romaneio.h"

#include <data/data.h>
#include <report/dataset_pipeline.h>

namespace purchase {

RelatorioAcertoB::RelatorioAcertoB(QObject* owner) : QObject(owner) {
    Q_RelatorioB = waybills::novaConsulta(this, "Q_RelatorioB", QString());
}

RelatorioAcertoB::~RelatorioAcertoB() = default;

void RelatorioAcertoB::abre(const ParametrosAcerto&) {}

RelatorioAcertoContrato::RelatorioAcertoContrato(QObject* owner) : QObject(owner) {
    Q_RelatorioContrato = waybills::novaConsulta(this, "Q_RelatorioContrato", QString());
}

RelatorioAcertoContrato::~RelatorioAcertoContrato() = default;

void RelatorioAcertoContrato::abre(const ParametrosAcerto&) {}

}  // namespace purchase
