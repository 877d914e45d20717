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

// What the two statements share: the data, the summaries of a group and the
// bands around the rows.
class RelatorioAcertoLote : public QObject {
    Q_OBJECT
public:
    ~RelatorioAcertoLote() override;

    // The summaries of a statement group (SEQUENCIA; 0 covers every lot of the
    // statement), reopened while the group footer prints.
    TQuery* resumoQualidade;
    TQuery* resumoIdade;
    TQuery* pesagemFeto;  // the fetus weighings of a lot
    TQuery* Q_NotasProdutor;  // the order's producer notes (layout 'C')
    bool logoCarregado = false;  // the logo is loaded once per life of the form

    // The options the data was opened with.
    const ParametrosAcerto& parametros() const { return parametros_; }
    // FILTRA_LOTE_ABATE as the queries take it: layout 'C' takes every lot.
    bool filtraLote() const;

    void abreResumoQualidade(const QVariant& sequencia);
    void abreResumoIdade(const QVariant& sequencia);
    void abrePesagemFeto(const QVariant& idLote);
    // The producer-notes texts of layout 'C' for a statement's gross value:
    // "Notas Recebidas: …", "Valor Notas Recebidas: …", "Complemento / Devolução: …".
    QStringList textosNotasProdutor(double valorBruto);

protected:
    RelatorioAcertoLote(QObject* owner, bool contrato, const char* sufixo);
    void abreDados(TQuery* principal, const ParametrosAcerto& p);
    void monta(report::Document& r, TQuery* principal);

private:
    bool contrato_;
    ParametrosAcerto parametros_;
    std::vector<report::Element*> idade_;  // the age column, shown with agruparPorIdade
    std::vector<std::unique_ptr<report::DataSetPipeline>> pipes_;
};

class RelatorioAcertoB : public RelatorioAcertoLote {
    Q_OBJECT
public:
    explicit RelatorioAcertoB(QObject* owner = nullptr);
    ~RelatorioAcertoB() override;

    TQuery* Q_RelatorioB;
    TQuery* Q_ResumoQualidadeB;
    TQuery* Q_ResumoIdadeB;
    TQuery* Q_PesagemFeto;
    report::Document ppRelatorioB;

    // Opens the statement's data; the summaries follow while it prints.
    void abre(const ParametrosAcerto& p);
};

class RelatorioAcertoContrato : public RelatorioAcertoLote {
    Q_OBJECT
public:
    explicit RelatorioAcertoContrato(QObject* owner = nullptr);
    ~RelatorioAcertoContrato() override;

    TQuery* Q_RelatorioContrato;
    TQuery* Q_ResumoQualidadeContrato;
    TQuery* Q_ResumoIdadeContrato;
    TQuery* Q_PesagemFetoContrato;
    report::Document ppRelatorioContrato;

    void abre(const ParametrosAcerto& p);
};

}  // namespace purchase
