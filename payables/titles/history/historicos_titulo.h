#pragma once
// The payable-title editor's pages of what happened to a title: its cancelled
// electronic payments, the advance titles that paid it, its cancelled
// settlements and its approval history, each shown where it has something
// to show.

#include <QObject>

class TDBGrid;
class TF_Titulo_Pagar_Detalhe;
class TDBEdit;
class TQuery;
class TTabSheet;

class THistoricosTitulo : public QObject {
    Q_OBJECT
public:
    explicit THistoricosTitulo(TF_Titulo_Pagar_Detalhe& editor);

    TTabSheet* TabSheet7;  // "Histórico Cancelamento PagFor"
    TTabSheet* tabTitulosAdiantamento;  // "Títulos de Adiantamento"
    TTabSheet* tbHistoricoCancelamentoBaixa;  // "Hist. Cancelamento Baixa"
    TTabSheet* tbsHistoricoAprovacao;  // "Histórico Aprovação"

    TQuery* Q_HistoricoCancelamentoPagFor;
    TQuery* Q_TitulosAdiantamento;
    TQuery* Q_HistoricoCancelamento;
    TQuery* Q_HistoricoAprovacao;
    TQuery* Q_Parametros;
    TDBGrid* DBGrid_CancelamentoPagFor;
    TDBGrid* DBGrid_TitulosAdiantamento;
    TDBGrid* DBGrid_HistoricoCancelamento;
    TDBGrid* DBGrid_HistoricoAprovacao;
    TDBEdit* DBText_TotalPago;  // "Total Pago"

    // The cancelled electronic payments and the approvals, each page shown
    // only where it has something to show.
    void AbreCancelamentoPagForAprovacao();
    // The advance titles; their page only when there are some.
    void AbreTitulosAdiantamento();
    void AbreHistoricoCancelamento();

private:
    void abre(TQuery* q);
    TF_Titulo_Pagar_Detalhe& e_;
};
