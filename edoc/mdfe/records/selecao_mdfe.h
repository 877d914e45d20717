#pragma once
// The MDF-e tab's lists as both consoles read them (the manifests of
// selection key 16, the ticked ones of key 1, a shipment's or trip's), the
// look-up of a live manifest carrying a document, and the checks each
// operation makes of the ticked manifests. No widgets.

#include "edoc/mdfe/records/mdfe.h"
#include "framework/forms/grid_columns.h"

#include <QString>

#include <span>
#include <vector>

namespace hostdb {
class Session;
}

namespace edoc::mdfe {

// The closed manifests of key 16 by number, every row ticked.
QString sqlMDFe();
// The manifests of key 1 with their protocol and the authorisation as
// "YYYY-MM-DDTHH24:MI:SS"; `comXml` adds the stored XML (the component console).
QString sqlMDFeSelecionado(bool comXml);
// The closed manifests of the shipment's master shipment
// (:sequencial_romaneio) or of the trip (:id_cte_viagem), none ticked.
QString sqlMDFeRomaneioViagem();
// The ids of those manifests, closed or not.
QString sqlVerificaFatViaMDFe();
// The manifests carrying the note :ID_NOTA_FISCAL (:ID_CTE 0) or the CT-e
// :ID_CTE (:ID_NOTA_FISCAL 0), live ones first.
QString sqlMDFeDocumentos();

std::span<const fw::GridColumn> colunasMDFe();

// Whether a manifest neither in typing nor cancelled carries the document;
// `descricao` gets its situation's words.
bool possuiMDFeAtivo(hostdb::Session& s, double id_nota_fiscal, double id_cte, QString* descricao = nullptr);

// The ticked manifests read back (the rows of sqlMDFeSelecionado in key 1).
std::vector<MDFeSelecionado> lerSelecao(hostdb::Session& s);

// The checks: each gives the warning to show, empty when the selection passes.
QString verificaSelecaoCancelamentoMDFe(const std::vector<MDFeSelecionado>& selecao);
QString verificaSelecaoReenviarEmailMDFe(const std::vector<MDFeSelecionado>& selecao);
QString verificaSelecaoExportaXMLMDFe(const std::vector<MDFeSelecionado>& selecao);
QString verificaSelecaoObservacaoMDFe(const std::vector<MDFeSelecionado>& selecao);
// Send ("E") or resolve ("R"): every failed check's warning, in order.
// `contingenciaSemMotivo`: the chosen mode is contingency and no reason was given.
QStringList validarSelecaoEnvioMDFe(hostdb::Session& s, const QString& operacao, bool contingenciaSemMotivo);

// The send refusal of the first ticked manifest: a note of its shipment
// neither authorised, cancelled nor in contingency typing. Empty when none.
QString notaPendenteMDFe(hostdb::Session& s, const MDFeSelecionado& primeiro);

}  // namespace edoc::mdfe
