#pragma once
// The conference reports of documents that cannot yet print as a real DANFE
// or DACTE, with the queries they print: the NF-e conference ("Relatorio"),
// the CT-e conference of automatic ("DacteConferencia") and manual ("ppRCT")
// categories, and the NFS-e conference ("RelatorioNFSe"). One document a
// page; bands and elements carry the names the consoles' events use.

#include <report/document.h>

#include <functional>

class TDataSet;
#include <memory>

namespace edoc::impressao {

// Notes of selection key 5 (VW_NFE2 with the note's SITUACAO).
extern const char* const kDanfeConferencia;
// Items of one note (:id_nota_fiscal).
extern const char* const kDanfeConferenciaItem;
// CT-e of key 5 (:manual 0) or key 25 (:manual 1).
extern const char* const kDacteConferencia;
// The transported documents of one CT-e (:ID_CTE).
extern const char* const kDocDacte;
// The service components of one CT-e (:ID_CTE) and its 'TARIFA' row.
extern const char* const kServicoDacte;
// NFS-e of key 5, their instalments and items (:id_nota_fiscal).
extern const char* const kDanfeConferenciaNFSe;
extern const char* const kDanfeConferenciaFatura;

// Called with the note's id before its header prints (to reopen its rows).
using Reabre = std::function<void(const QVariant& id)>;

// Group header "ppHeaderBand" with the captions ppLabel75, ppLabel76 and
// ppLabel77 (set by the caller), the note's data, and the items sub-report.
// With `faturas`, the note's instalments under its header (reopened by `reabreItens` too);
// `ppImageLogo` takes the company's logo.
std::unique_ptr<report::Document> relatorioDanfeConferencia(report::DataPipeline& notas, report::DataPipeline& itens,
                                                            const Reabre& reabreItens,
                                                            report::DataPipeline* faturas = nullptr);
// Group header "ppHeaderBand1" (logo picture ppImageDacte, or ppImage4 for
// the manual report; page label ppLabelPagina), the documents sub-report whose
// band is "ppDetailBand6" (texts ppDBTextDescNF, ppDBTextRetiradaCNPJ and
// ppDBTextDescDocNFe) and the service components sub-report.
std::unique_ptr<report::Document> relatorioDacteConferencia(report::DataPipeline& ctes, report::DataPipeline& documentos,
                                                            report::DataPipeline& servicos, bool manual);
// Group header "ppGroupHeaderBand9" with the instalments sub-report, detail
// band "ppDetailBand19" with the items sub-report; logo picture ppImage5.
// The display format "#,0.00" on the money and rate columns of the DACTE conference.
void formatarDacteConferencia(TDataSet& dados);
// A related document with a key shows the key's text; one without, its description and the CNPJ.
void mostrarDocumentoDacte(report::Band& banda, bool semChave);
// "1/" + the count on the page label of a DACTE header band.
void numerarPaginaDacte(report::Band& banda, int contador);

std::unique_ptr<report::Document> relatorioNFSe(report::DataPipeline& notas, report::DataPipeline& faturas,
                                                report::DataPipeline& itens);

}  // namespace edoc::impressao
