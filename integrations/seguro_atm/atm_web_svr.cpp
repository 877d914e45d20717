/*
 * Calls the insurer's SOAP operations through an HTTP client. GetATMWebSvrPortType validates the
 * address and builds the port; averbaCTe packs its arguments as named parts and passes them to
 * chama, which performs the call and returns the text of the reply's first child. The time and
 * size limits are public members copied into each call, so they must be set beforehand.
 */
#include "integrations/seguro_atm/atm_web_svr.h"

#include <net/http.h>

#include <stdexcept>

namespace integracao::seguro_atm {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

const QString kNs = QStringLiteral("urn:ATMWebSvr");

}  // namespace

ATMWebSvrPortType::ATMWebSvrPortType(const QString& endereco, std::shared_ptr<net::HttpClient> cliente)
    : endereco_(endereco), cliente_(std::move(cliente)) {}

ATMWebSvrPortType::~ATMWebSvrPortType() = default;

QStringList ATMWebSvrPortType::operacoes() {
    return {u8("averbaCTe"), u8("averbaCTe20"), u8("averbaNFe"), u8("averbaNFe20"),
            u8("averbaATM"), u8("listaErros"),  u8("AddBackMail")};
}

QString ATMWebSvrPortType::chama(const QString& operacao, const QList<net::soap::Part>& partes, bool comSenha) {
    // The name must match the list exactly, including case. An unknown one counts as a programming
    // error and raises logic_error before anything is sent.
    if (!operacoes().contains(operacao)) throw std::logic_error("operação desconhecida: " + operacao.toStdString());
    net::soap::Call c;
    c.url = QUrl(endereco_);
    c.ns = kNs;
    c.operation = operacao;
    c.parts = partes;
    c.soapActionPattern = kNs + QStringLiteral("#%operationName%");
    c.encoding = QStringLiteral("ISO-8859-1");
    c.timeoutMs = timeoutMs;
    c.maxReplyBytes = maxReplyBytes;
    // Tells the SOAP layer that the parts include a password; callers of operations without one
    // pass false.
    c.credentialInBody = comSenha;
    const net::soap::Element resposta = net::soap::call(*cliente_, c);
    // The result is taken by position, not by name, so a reply without children has nothing to
    // return and raises.
    if (resposta.children.isEmpty())
        throw std::runtime_error((u8("A resposta de ") + operacao + u8(" da seguradora não traz o retorno."))
                                     .toStdString());
    return resposta.children.first().text;
}

QString ATMWebSvrPortType::averbaCTe(const QString& usuario, const QString& senha, const QString& codatm,
                                     const QString& xmlCTe) {
    return chama(u8("averbaCTe"),
                 {{u8("usuario"), usuario}, {u8("senha"), senha}, {u8("codatm"), codatm}, {u8("xmlCTe"), xmlCTe}});
}

std::unique_ptr<ATMWebSvrPortType> GetATMWebSvrPortType(bool, const QString& endereco,
                                                        std::shared_ptr<net::HttpClient> cliente) {
    const QString e = endereco.trimmed();
    if (e.isEmpty())
        throw std::runtime_error(
            u8("Endereço do serviço de averbação não informado: cadastre-o no cadastro da seguradora.").toStdString());
    const QUrl url(e);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        throw std::runtime_error((u8("Endereço do serviço de averbação inválido: ") + net::shownUrl(e)).toStdString());
    return std::make_unique<ATMWebSvrPortType>(e, cliente ? std::move(cliente) : std::make_shared<net::HttpClient>());
}

}  // namespace integracao::seguro_atm
