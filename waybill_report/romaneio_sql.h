#pragma once
// The statements of the cattle-purchase waybill.

#include <QString>

namespace waybill::sql {

// Companies the user may see: "Código" and "Razão Social".
QString empresa();
// One row per purchase order of the company slaughtered in the period
// (:EMPRESA, :DATA_INICIAL, :DATA_FINAL, :PECUARISTA, 0 for every rancher).
QString relatorio();
// Animals of an order bought by dead weight, grouped by species,
// classification and price (:id_ordem_compra_gado, :empresa).
QString pesoMorto();
// Animals of an order bought by live weight, grouped by species and price.
QString pesoVivo();
// The carriers of the order's receptions and one empty row.
QString transportadora();
// Payable titles of the order's settlements.
QString titulos();
// Settlement summary: slaughter value, rural tax, occurrences and advances.
QString ocorrencia();
// Bank accounts of a rancher (:p_id_entidade).
QString contasBancarias();
// The ranchers that own a purchase order, and '<Todos>' with code 0.
QString pesquisaPecuarista();

}  // namespace waybill::sql
