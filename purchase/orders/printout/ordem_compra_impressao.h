#pragma once
// The printout of one purchase order: the order report (previewed, mailed to
// the rancher as "ORDEM_COMPRA.PDF", stored as the futures-market acceptance
// document) and the approval attachment stored for the workflow.

#include <report/document.h>

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class TF_OrdemCompra;
class TQuery;
class TSpeedButton;

namespace report {
class DataSetPipeline;
}

namespace purchase {

class ImpressaoOrdemCompra : public QObject {
    Q_OBJECT
public:
    explicit ImpressaoOrdemCompra(QObject* owner = nullptr);
    ~ImpressaoOrdemCompra() override;
    // The printout of the list, made at its first use.
    static ImpressaoOrdemCompra& de(TF_OrdemCompra& lista);

    TQuery* Q_Relatorio;
    TQuery* Q_RelatorioAdiantamento;
    TQuery* QNegociacaoEspecie;
    TQuery* Q_Forma_Pagamento;
    report::Document ppReport1;
    report::Document ppReportAnexo;
    bool logoCarregado = false;

    // Preview of the order report.
    void B_PrintClick(double idOrdemCompraGado);
    // "&Enviar": the order report mailed to the rancher.
    void b_enviarClick(double idOrdemCompraGado);
    // After a closing: the approval attachment replaces the earlier one when
    // the company approves its orders.
    void gerarAnexoParaAprovacao(double idOrdemCompraGado);
    // Stores the attachment in one transaction: the earlier ones of the order
    // go only when the new one is in.
    void gravaAnexo(double idOrdemCompraGado, const QString& nome, const QByteArray& pdf);
    // After a closing with a futures-market negotiation: the order report
    // into the order row.
    void gravaPDFOrdemCompra(double AIdOrdemCompraGado);

    // Reopens the order's report queries.
    void abre(double idOrdemCompraGado, bool todas);
    void fecha();

private:
    void montaOrdem();
    void montaAnexo();
    void ppReport1BeforePrint();

    std::unique_ptr<report::DataSetPipeline> pipeRelatorio_;
    std::unique_ptr<report::DataSetPipeline> pipeAdiantamento_;
    std::unique_ptr<report::DataSetPipeline> pipeNegociacao_;
    std::unique_ptr<report::DataSetPipeline> pipeFormas_;
};

// The closing steps of the printout for the list's current order: the
// approval attachment and, with an accepted futures-market negotiation, the
// acceptance document.
void aposFechamento(TF_OrdemCompra& lista, double idOrdemCompraGado);
// Binds the list's "&Imprime" and "&Enviar".
void ligaImpressao(TF_OrdemCompra& lista, TSpeedButton* enviar);

}  // namespace purchase
