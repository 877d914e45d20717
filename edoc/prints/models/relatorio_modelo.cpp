/*
 * Builds a report from a stored template laid over the datasets of its model. carrega wraps each
 * query in a pipeline and gives the template loader a lookup by name; abreDados opens the datasets
 * later, once their parameters are set.
 */
#include "edoc/prints/models/relatorio_modelo.h"

#include <data/data.h>
#include <report/dataset_pipeline.h>
#include <report/template.h>

namespace modelos {

RelatorioModelo::RelatorioModelo() = default;

RelatorioModelo::~RelatorioModelo() {
    // The report goes before the pipelines, the reverse of the order member destruction would
    // follow, because report elements can hold raw pointers to pipelines.
    relatorio_.reset();
    pipelines_.clear();
}

report::Document& RelatorioModelo::NovoRelatorio() {
    relatorio_ = std::make_unique<report::Document>();
    return *relatorio_;
}

void RelatorioModelo::abreDados() {
    for (const auto& p : std::as_const(pipelines_))
        if (!p->dataSet().Active()) p->dataSet().Open();
}

void RelatorioModelo::liberaPipelines() {
    relatorio_.reset();
    pipelines_.clear();
}

report::DataPipeline* RelatorioModelo::pipeline(const QString& nome) const {
    const auto it = pipelines_.constFind(nome.toUpper());
    return it == pipelines_.constEnd() ? nullptr : it->get();
}

void RelatorioModelo::carrega(const ModeloDocumento& modelo, const ConsultasModelo& consultas) {
    pipelines_.clear();
    report::Document& doc = NovoRelatorio();
    for (const ConsultaModelo& c : consultasDoModelo(modelo.id)) {
        TQuery* q = consultas.consulta(c.nome);
        // A query without a dataset gets no pipeline, so the lookup answers null for its name.
        if (!q) continue;
        pipelines_.insert(c.nome.toUpper(), std::make_shared<report::DataSetPipeline>(*q));
    }
    report::loadTemplate(doc, modelo.modelo, [this](const QString& nome) { return pipeline(nome); });
    if (doc.title.isEmpty()) doc.title = modelo.descricao;
}

}  // namespace modelos
