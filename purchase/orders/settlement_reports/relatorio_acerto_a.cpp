#include "purchase/orders/settlement_reports/relatorio_acerto_a.h"

#include "purchase/orders/waybills/dados_romaneio.h"

#include <data/data.h>
#include <report/dataset_pipeline.h>

namespace purchase {

RelatorioAcertoA::RelatorioAcertoA(QObject* owner) : QObject(owner) {
    Q_RelatorioA = waybills::novaConsulta(this, "Q_RelatorioA", QString());
}

RelatorioAcertoA::~RelatorioAcertoA() = default;

void RelatorioAcertoA::abre(const ParametrosAcerto&) {}

}  // namespace purchase
