#pragma once
// "Integração Monioramento de Viagem": one shipment handed to the company's
// transport-monitoring service. The consoles open it unseen (set the company
// and shipment, FormShow, the Envia handler, then read the memo and
// vViagemFaturada); shown, its buttons are Envia, Resolve and Cancela.

#include "framework/forms/single_form.h"
#include "integrations/monitoring/monitoramento_viagens.h"

class QTextEdit;
class TBitBtn;
class TGroupBox;
class TLabel;
class TMemo;
class TPanel;

class TF_IntegracaoMonitoramentoViagens : public TF_Single_Form5,
                                          public integracao::monitoramento::FrameMonitoramentoViagens {
    Q_OBJECT
public:
    // `sessao`: the connection it works on; by default the data module's.
    explicit TF_IntegracaoMonitoramentoViagens(QWidget* owner = nullptr, hostdb::Session* sessao = nullptr);
    ~TF_IntegracaoMonitoramentoViagens() override;

    TPanel* pnlRomaneio;
    TLabel* lblPlaca;
    TLabel* lblTransportador;
    TLabel* lblRomaneio;
    TGroupBox* gbOperacoes;
    TBitBtn* btn_Envia;
    TBitBtn* btnCorrige;
    TBitBtn* btnCancela;
    TBitBtn* btnEnviaCarga;
    TBitBtn* btnProcessaRetorno;
    TBitBtn* btnCancelaRota;
    TBitBtn* btnEnviaPedidos;
    TBitBtn* btnApisulEnvia;
    TBitBtn* btnApisulCancela;
    TBitBtn* btnApisulBusca;
    QTextEdit* memoRetorno;
    TMemo* mmRequest;

    void FormShow(QObject* Sender) override;
    void btn_EnviaClick(QObject* Sender);
    void btnCorrigeClick(QObject* Sender);
    void btnCancelaClick(QObject* Sender);

protected:
    void escreveMemo(const QString& texto, const QColor& cor) override;
    void escreveRequest(const QString& texto) override;
};

extern TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens;
