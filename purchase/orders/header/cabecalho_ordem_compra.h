#pragma once
// The order detail's header: the look-ups and exits of the buyer agent,
// rancher, property, buyer, currency, destination, slaughter responsible and
// carrier, the freight rule, the negotiated payment term, the rancher's
// funrural rate and the signature card the destination may demand.

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

class TDBEdit;
class TF_OrdemCompraDetalhe;
class TLabel;
class TPanel;
class TSpeedButton;
class QWidget;

namespace purchase {

class CabecalhoOrdemCompra : public QObject {
    Q_OBJECT
public:
    explicit CabecalhoOrdemCompra(TF_OrdemCompraDetalhe& detalhe);
    static CabecalhoOrdemCompra* de(TF_OrdemCompraDetalhe& detalhe);

    TSpeedButton* SpeedButton12;  // buyer agent
    TSpeedButton* SpeedButton9;  // rancher
    TSpeedButton* SpeedButton10;  // property
    TSpeedButton* SpeedButton14;  // buyer
    TSpeedButton* b_moeda;
    TSpeedButton* b_destino_abate;
    TSpeedButton* b_transportadora;
    // The slaughter responsible of a third-party slaughter.
    TPanel* PNL_ResponsavelAbate;
    TSpeedButton* BTN_ResponsavelAbate;
    TDBEdit* DBEditNomeResponsavel;
    TPanel* pnlCartaoAssinatura;
    TLabel* lblCartaoAssinatura;
    TSpeedButton* bVisualizarCartaoAssinatura;
    TDBEdit* DBEdit5;  // DIAS_PRAZO_NEGOCIADO
    QString GuardaEntradaUF, GuardaSaidaUF;

    // On show: the card, the freight rule and the funrural rate.
    void mostra();

    void DBEdit1Exit(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);
    void DBEdit3Enter(QObject* Sender);
    void DBEdit3Exit(QObject* Sender);
    void DBEdit7Exit(QObject* Sender);
    void DBEdit4Exit(QObject* Sender);
    void DBEdt_ProcedenciaExit(QObject* Sender);
    void DBEdit6Exit(QObject* Sender);
    void DBEDT_ResponsavelAbateExit(QObject* Sender);
    void BTN_ResponsavelAbateClick(QObject* Sender);
    void AdrockDBRadioGroup1Click(QObject* Sender);
    void DBEdit5Enter(QObject* Sender);
    void DBEdit5Exit(QObject* Sender);
    void SpeedButton12Click(QObject* Sender);
    void SpeedButton9Click(QObject* Sender);
    void SpeedButton10Click(QObject* Sender);
    void SpeedButton14Click(QObject* Sender);
    void b_moedaClick(QObject* Sender);
    void b_destino_abateClick(QObject* Sender);
    void b_transportadoraClick(QObject* Sender);

    void AjustaResponsavelAbate(const QString& tipoAbate);
    void atualizaAliquotaFunrural();
    void VerificaCartaoAssinatura();
    void ExibeCartaoAssinatura();

private:
    void edita();
    void poe(const char* campo, const QVariant& valor);
    QVariant campo(const char* nome) const;
    QVariant idEntidade(const QVariant& codigo);
    // The look-up button beside an edit; it follows the edit's enabling unless told not to.
    TSpeedButton* busca(QWidget* edit, const char* nome, void (CabecalhoOrdemCompra::*clique)(QObject*),
                        bool segue = true);
    bool eventFilter(QObject* o, QEvent* e) override;
    QHash<QObject*, QWidget*> botoes_;
    TF_OrdemCompraDetalhe& d_;
};

}  // namespace purchase
