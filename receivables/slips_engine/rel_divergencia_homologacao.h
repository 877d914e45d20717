#pragma once
// The report "Divergências Homologação Boleto": the settings of the latest
// homologation check of this connection that differ from the homologated
// key, with the account, title, company, species, agency and bank.

#include "framework/forms/filter.h"

#include <memory>

class TQuery;

namespace report {
class Document;
class DataSetPipeline;
}

class TF_Rel_DivergenciaHomologacao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Rel_DivergenciaHomologacao(QWidget* owner = nullptr);
    ~TF_Rel_DivergenciaHomologacao() override;

    TQuery* Q_DivergenciaHomologacaoBoleto;

    // The report over the open query.
    std::unique_ptr<report::Document> ppR_DivergenciaHomologacao();
    // Reopens the query and previews the report; closes the query after.
    void Pr_ImprimeDivergenciaHomologacao();

private:
    std::unique_ptr<report::DataSetPipeline> pipeline_;
};

extern TF_Rel_DivergenciaHomologacao* F_Rel_DivergenciaHomologacao;
