#pragma once
// The "Histórico Pagamento" page of the payable-title editor: the payment
// history with its liquidated and open amounts per currency, and its print.

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class QLabel;
class TDataSource;
class TDBGrid;
class TF_Titulo_Pagar_Detalhe;
class TGroupBox;
class TLabel;
class TPanel;
class TQuery;
class TSpeedButton;
class TTabSheet;

namespace hostdb {
class Session;
}
namespace report {
class Document;
}

namespace payables {

// The configured currencies and a title's liquidated sums per currency.
struct ResumoLiquidado {
    int moedaNacional = 1;
    QVariant moedaEstrangeira1, moedaEstrangeira2;
    int contaMoedaInternacional = 0;
    // The title's first and second payment currency other than the national one.
    QVariant moedaPagamento1, moedaPagamento2;
    double nacional = 0;  // valor_liquidado_n
    double estrangeira1 = 0, estrangeira2 = 0;  // valor_liquidado1_e, valor_liquidado2_e
};

ResumoLiquidado LeResumoLiquidado(hostdb::Session& s, const QVariant& titulo);

// The symbol of a currency, empty when unknown.
QString CifraIndice(hostdb::Session& s, const QVariant& codigo);

}  // namespace payables

class THistoricoPagamento : public QObject {
    Q_OBJECT
public:
    THistoricoPagamento(TF_Titulo_Pagar_Detalhe& editor, TTabSheet& pagina);
    ~THistoricoPagamento() override;

    TQuery* Q_Baixa;
    TDataSource* DSQ_Baixa;
    QString sql_baixa;
    TDBGrid* DBGrid1;
    TSpeedButton* b_imprimir;
    TGroupBox* pnlNacional;
    TGroupBox* pnlEstrangeira;
    TGroupBox* pnlCotacao;
    TLabel* LbNacional;
    TLabel* DBText_Nacional;
    TLabel* LbEstrangeira1;
    TLabel* DBText27;
    TLabel* LbEstrangeira2;
    TLabel* DBText28;
    TLabel* DBText_EmAberto;
    TLabel* DBText_CotacaoHoje;
    TLabel* DBText_ValorCambio;
    payables::ResumoLiquidado Resumo;

    // Opens the history for the title and sets the captions and panels.
    void Abre();
    // Panels for the title's currency: the foreign ones only off the national currency.
    void MostraPaineisMoeda();
    // The print: a message for an empty history, else the report in the preview.
    void b_imprimirClick(QObject* Sender);
    // The report as printed now (the print shows it in the preview).
    void MontaRelatorio(report::Document& d);
    // Back to the design captions (the editor's closing).
    void Restaura();
    // Payments not tied to a payment-modality row.
    double ValorPagoSemModalidade();

private:
    TF_Titulo_Pagar_Detalhe& editor_;
    QString captionNacional_;
};
