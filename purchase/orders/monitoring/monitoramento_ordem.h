#pragma once
// The socio-environmental monitoring of an order's farms in the order
// detail: the TAC numbers, the request buttons, the requests' page, the
// closing check of the TAC number, and the request and consult steps over
// the monitoring client.

#include <QObject>
#include <QString>
#include <QVariant>

class TDataSource;
class TDBEdit;
class TDBGrid;
class TF_OrdemCompraDetalhe;
class TF_OrdemCompraDetalhePrioridadeMonitoramento;
class TGroupBox;
class TPanel;
class TQuery;
class TSpeedButton;

namespace purchase {

struct TMonitoramento;

class MonitoramentoOrdem : public QObject {
    Q_OBJECT
public:
    explicit MonitoramentoOrdem(TF_OrdemCompraDetalhe& detalhe);
    ~MonitoramentoOrdem() override;
    static MonitoramentoOrdem* de(TF_OrdemCompraDetalhe& detalhe);

    TPanel* pnlMonitoramentoTAC;
    TDBEdit* DBEdtNumeroTAC;
    TSpeedButton* btnIntegracaoNicePlanet;
    TDBEdit* edtMonitTacReceb;
    TSpeedButton* btnSolicitacaoReceb;
    TGroupBox* grpSolicitacao;
    TSpeedButton* bNovaSolicitacao;
    TSpeedButton* btnAtualizaSolicitacao;
    TQuery* Q_OrdemCompraMonitoramento;
    TDataSource* DS_OrdemCompraMonitoramento;
    TDBGrid* grdSolicitacao;
    TQuery* Q_Monitoramento;
    TF_OrdemCompraDetalhePrioridadeMonitoramento* F_Prioridade;

    void ConfiguraMonitoramento();
    // False, after its warning, when the company demands the TAC number and
    // the order in `registro` has none.
    bool ValidaNumeroMonitoramento(TQuery* registro);
    void btnIntegracaoNicePlanetClick(QObject* Sender);
    void btnAtualizaSolicitacaoClick(QObject* Sender);
    void AtualizaBotoesMonitoramento();

private:
    bool integracao() const;
    QString parametro(const char* coluna) const;
    void abreSolicitacoes();
    void listaPropriedades(int chave, bool principal, bool recebimento);
    QString car(const QVariant& propriedade) const;
    void grava(const QVariant& chave, const TMonitoramento& m, bool completo);

    TF_OrdemCompraDetalhe& d_;
};

}  // namespace purchase
