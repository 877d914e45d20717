#pragma once
// Report models: the JSON template kept in MODELO, laid over the model's
// datasets. Each stored query gets the pipeline "RBpp_" + NOME whose user
// name, NOME, is what the template calls its data.

#include "edoc/prints/models/modelos_documento.h"

#include <report/document.h>

#include <QHash>

#include <memory>

namespace report {
class DataSetPipeline;
}

namespace modelos {

class RelatorioModelo {
public:
    RelatorioModelo();
    ~RelatorioModelo();

    // Replaces the current report by a new, empty one.
    report::Document& NovoRelatorio();
    // The pipelines of the model's datasets (made by CriaConsultasModelo)
    // and the template of `modelo` loaded over them (named `descricao`).
    // Throws report::Error for a template that cannot be read or that names
    // a pipeline the model has not.
    void carrega(const ModeloDocumento& modelo, const ConsultasModelo& consultas);
    // Opens the datasets of the pipelines that are closed (after their
    // parameters are given).
    void abreDados();
    // Drops the pipelines (before the datasets go).
    void liberaPipelines();

    report::Document* CurrentReport() const { return relatorio_.get(); }
    report::DataPipeline* pipeline(const QString& nome) const;

private:
    std::unique_ptr<report::Document> relatorio_;
    QHash<QString, std::shared_ptr<report::DataSetPipeline>> pipelines_;  // upper-cased user name
};

}  // namespace modelos
