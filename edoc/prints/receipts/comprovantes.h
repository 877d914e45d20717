#pragma once
// The delivery receipts of a shipment's notes and the list of note stubs the
// driver brings back signed: their queries over the selection lists, which
// notes may be receipted, and the two reports with the band rules that page
// a receipt (a page of `linhas` items, the totals on the note's last page,
// the orders' traceability page, the payment receipt). No widgets.

#include <report/dataset_pipeline.h>
#include <report/document.h>

#include <QImage>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

class TQuery;

namespace edoc::comprovantes {

// The notes of key 1 cut into pages of :linhas items; the page count divides by 13.
extern const char* const kComprovanteQuebra;
// The items of one note between two row numbers (:id_nota_fiscal, :inicio, :fim).
extern const char* const kComprovante;
extern const char* const kComprovanteTitulos;
extern const char* const kComprovanteTotal;
// The traceability of the orders of key 13.
extern const char* const kComprovanteRastreabilidade;
// The NF-e of key 13 for the stub list.
extern const char* const kCanhotos;

// GERA_DOC_SEM_VALIDADE_FISCAL of the order category of the note's outgoing note; 0 when none.
int geraDocSemValidadeFiscal(double id_nota_fiscal);
// A note gets its receipt when authorised or cancelled, issued in contingency,
// or of an order category that makes documents without fiscal validity.
bool comprovavel(const QString& situacao, int formaEmissao, int semValidadeFiscal);

// "ppComprovante": one page per row of Q_ComprovanteQuebra.
class RelatorioComprovante : public QObject {
public:
    explicit RelatorioComprovante(QObject* owner = nullptr);
    ~RelatorioComprovante() override;

    TQuery *Q_ComprovanteQuebra, *Q_Comprovante, *Q_ComprovanteTitulos, *Q_ComprovanteTotal,
        *Q_ComprovanteRastreabilidade, *Q_ParametrosVendas;
    report::Document ppComprovante;
    // The company's logo of the traceability page; empty when none.
    std::function<QImage()> logotipo;

    // Reopens the pages of the notes of key 1 (`linhas` items a page) and the
    // company's sales parameters; false when there is no page.
    bool abre(int linhas, const QVariant& codigoEmpresa);
    report::Layout layOut() { return ppComprovante.layOut(); }

private:
    void monta();
    void ppTitleBand4BeforePrint(report::Band& b);
    void ppDetailBand8BeforePrint(report::Band& b);
    void adicionaPedido(qlonglong pedido);
    void ppGroupFooterBand4BeforePrint();
    void ppSummaryBand5BeforePrint(report::Band& b);
    void ppGroupHeaderBand7BeforePrint(report::Band& b);
    std::unique_ptr<report::DataSetPipeline> quebra_, itens_, titulos_, total_, rastreabilidade_;
    QSet<qlonglong> pedidosRastreados_;
    bool reciboPagamento_ = false;
    bool logoCarregado_ = false;
    int detalhesNaPagina_ = 0;
    int paginaAtual_ = -1;
};

// "ppCanhotos" ("Relação de Canhotos") over Q_Canhotos, the access key as bars.
class RelatorioCanhotos : public QObject {
public:
    explicit RelatorioCanhotos(QObject* owner = nullptr);
    ~RelatorioCanhotos() override;

    TQuery* Q_Canhotos;
    report::Document ppCanhotos;

    // Reopens the notes of key 13; false when there is none.
    bool abre();

private:
    std::unique_ptr<report::DataSetPipeline> canhotos_;
};

// The Code 128 bars of `dados` as a picture `largura` by `altura` mm.
QImage imagemCodigoBarras(const QString& dados, double largura, double altura);

}  // namespace edoc::comprovantes
