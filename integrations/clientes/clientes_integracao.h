#pragma once
// The outside clients the e-document consoles call after a shipment's notes
// are sent, resolved or cancelled: trip monitoring and traceability (the card
// checkout is integrations/checkout_cartao). Each is an interface that its client registers behind; until one
// is registered the registry answers null and the consoles log that the
// service is not available, changing nothing.

#include <QString>

#include <memory>

namespace hostdb {
class Session;
}

namespace integracao {

// The trip-monitoring screen as the consoles open it.
class ClienteMonitoramento {
public:
    virtual ~ClienteMonitoramento() = default;

    // The screen, unseen, on `s`: vCodigoEmpresa and vSequencialRomaneio
    // set, its FormShow and Envia handler run; `memoRetorno` gets the text of
    // its log memo and `vViagemFaturada` its outcome flag (true exactly when
    // the send ended without an error). What the screen's showing raises
    // reaches the caller.
    virtual void IntegraViagem(hostdb::Session& s, int vCodigoEmpresa, double vSequencialRomaneio,
                               QString& memoRetorno, bool& vViagemFaturada) = 0;
};

// The trip XML web service (layout 'R').
class ClienteMonitoramentoSoap {
public:
    virtual ~ClienteMonitoramentoSoap() = default;

    // The trip XML of a shipment: `codigo` stays -1 until the service answers;
    // `mensagem` is the code, " - " and the service's text, or the missing
    // parameter's message. With `gravar` the XMLs, status and protocol go
    // into the shipment.
    virtual void EnviaViagemMonitoramento(hostdb::Session& s, QString& xmlEnvio, QString& xmlRetorno, int& codigo,
                                          QString& mensagem, bool gravar, double romaneio, int empresa) = 0;
    // The cancel of the service's trip `protocolo` (the shipment's
    // PROTOCOLO_ENVIO_MONI) for the shipment key `romaneio`, on behalf of the
    // unit `cnpj`; with `gravar` the status and cancel date and user go into
    // the shipment.
    virtual void CancelaViagemMonitoramento(hostdb::Session& s, qint64 protocolo, const QString& romaneio,
                                            const QString& cnpj, QString& mensagem, bool gravar, int& codigo,
                                            QString& xmlRetorno, int empresa) = 0;
};

// The traceability service: the documents of each order of the shipment,
// built and stored anew when `gera`, then sent. Raises the missing
// parameter's message or "Falha no envio do XML. Erro: " and the reason
// (after recording the failure in the shipment).
class ClienteRastreabilidade {
public:
    virtual ~ClienteRastreabilidade() = default;
    virtual void EnviaRastreabilidadeSafeTrace(hostdb::Session& s, bool gera, double romaneio, int empresa) = 0;
};

// The registered clients (null: none); registering replaces the one before.
ClienteMonitoramento* clienteMonitoramento();
void registraClienteMonitoramento(std::unique_ptr<ClienteMonitoramento> c);
ClienteMonitoramentoSoap* clienteMonitoramentoSoap();
void registraClienteMonitoramentoSoap(std::unique_ptr<ClienteMonitoramentoSoap> c);
ClienteRastreabilidade* clienteRastreabilidade();
void registraClienteRastreabilidade(std::unique_ptr<ClienteRastreabilidade> c);

}  // namespace integracao
