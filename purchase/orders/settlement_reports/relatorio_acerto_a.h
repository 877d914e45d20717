#pragma once
// Settlement statement A: by weight class, with bonuses, taxes, expenses and
// the rancher's bank accounts, also in foreign currencies.

#include "purchase/orders/settlement_reports/valores_relatorio_acerto.h"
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
    TQuery* Q_AcertoFormaPagamento;  // the settlement due dates of the lots
    TQuery* Q_ContasBancariasEntidade;  // the rancher's accounts (header)
    TQuery* Q_AcertoContasBancarias;  // the order's favoured accounts (summary)
    TQuery* Q_AllContasBancarias2;  // the rancher's accounts (summary)
    TQuery* Q_PesagemFeto;  // the fetus weighings of the statement's lot
    report::Document ppRelatorioA;
    bool logoCarregado = false;

    // What the form decides for the print, set before it lays out.
    struct Opcoes {
        bool contasNoCabecalho = false;  // "Imprimir Contas Bancárias do Pecuarista no Cabeçalho"
        bool contaFavorecido = false;  // CONTA_BANCARIA_FAVORECIDO of the purchase parameters
        bool digitaFunrural = false;  // DIGITA_FUNRURAL_ORDEM_COMPRA: "Descontos" for the expenses
        bool freteComissaoGta = false;  // IMPR_FRETE_COMISS_DESPESA_GTA
        QString descricaoFunrural, descricaoFundepec, descricaoFundeinfra;
    } opcoes;

    // The figures of the last opening.
    acerto::ValoresAcertoA valores;
    // The due dates joined by commas.
    QString vencimentos;

    // Opens the statement's data, the due dates and the header labels, and
    // sets the grand total's format by the order's currency.
    void abre(const ParametrosAcerto& p);
    void fecha();

    // The display format of the grand total for a currency description.
    static QString formatoTotal(const QString& descricaoMoeda);

private:
    void monta();
    void preencheCabecalho();
    void ppRelatorioABeforePrint();
    void ppSummaryBand1BeforePrint();
    bool agruparPorIdade_ = false;
    std::vector<std::unique_ptr<report::DataSetPipeline>> pipes_;
};

}  // namespace purchase
