#pragma once
// The cargo-insurance endorsement (averbação) of a CT-e at its insurer: the
// result record the consoles read and the seam the insurer's client
// registers behind. Until a client is registered, `clienteAverbacao()` is
// null and the consoles' endorsement run says so in red, writing nothing.

#include <QString>

#include <memory>

namespace hostdb {
class Session;
}

namespace edoc::seguro {

// The kind of an insurer's answer, in this order.
enum TTipoRetorno {
    trAverbado,              // endorsed (or the endorsement cancelled)
    trErroAverbacao,         // refused with an error
    trTeste,                 // accepted by a test environment
    trNaoUtilizaWebService,  // the CT-e's insurer does not use the service
    trNaoPossuiSeguradora,   // the CT-e has no insurer to notify
};

// The operations of `AverbaCTe`.
inline constexpr int kOperacaoAverbacao = 0;
inline constexpr int kOperacaoCancelamento = 1;

// The result of one endorsement call. `XML` is the answer as received;
// `DataAverbacao` is "dd/mm/yyyy" and `HoraAverbacao` "hh:mm:ss" as the
// insurer gives them (blank when it gives none).
struct TXMLAverbacao {
    QString XML;
    QString NumDoc, SerieDoc, FilialDoc, CNPJEmissor;
    QString DataAverbacao, HoraAverbacao, ProtocoloAverbacao;
    QString CodigoErro, ValorEnviado, ValorEsperado, Limite;
    QString DescCompletaErro;
    TTipoRetorno tipoRetorno = trNaoPossuiSeguradora;
};

// The insurer's endorsement client.
class ClienteAverbacao {
public:
    virtual ~ClienteAverbacao() = default;

    // Endorses (operation 0) or cancels the endorsement (1) of the CT-e
    // `id_cte`, read with its insurance row and insurer on `s`. A CT-e with
    // no insurer to notify, or whose insurer does not use the service,
    // returns that kind without a call. Failures of the call or of reading
    // the answer raise (std::exception); the console reports them.
    virtual TXMLAverbacao AverbaCTe(hostdb::Session& s, int operacao, double id_cte) = 0;
};

// The registered client (null: none); registering replaces the one before.
ClienteAverbacao* clienteAverbacao();
void registraClienteAverbacao(std::unique_ptr<ClienteAverbacao> c);

}  // namespace edoc::seguro
