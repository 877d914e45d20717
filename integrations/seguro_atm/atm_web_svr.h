#pragma once
// The insurer's endorsement service `ATMWebSvrPortType`: RPC-style SOAP 1.1
// in namespace "urn:ATMWebSvr", ISO-8859-1, action
// "urn:ATMWebSvr#<operation>". Of its operations only `averbaCTe` is called;
// the others are reached by name.

#include <net/soap.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace integracao::seguro_atm {

class ATMWebSvrPortType {
public:
    ATMWebSvrPortType(const QString& endereco, std::shared_ptr<net::HttpClient> cliente);
    ~ATMWebSvrPortType();

    const QString& endereco() const { return endereco_; }
    int timeoutMs = 30000;
    qint64 maxReplyBytes = net::Request::kDefaultMaxReplyBytes;

    // The insurer's answer document, as text.
    QString averbaCTe(const QString& usuario, const QString& senha, const QString& codatm, const QString& xmlCTe);
    // An operation of the port type by name ("averbaNFe", "listaErros", …)
    // with its parts; its return value's text.
    QString chama(const QString& operacao, const QList<net::soap::Part>& partes, bool comSenha = true);
    static QStringList operacoes();

private:
    QString endereco_;
    std::shared_ptr<net::HttpClient> cliente_;
};

// The port type at `endereco`, on the client given or one of its own. No
// address is built in: an empty one raises. The service description is never
// fetched.
std::unique_ptr<ATMWebSvrPortType> GetATMWebSvrPortType(bool useWSDL, const QString& endereco,
                                                        std::shared_ptr<net::HttpClient> cliente = nullptr);

}  // namespace integracao::seguro_atm
