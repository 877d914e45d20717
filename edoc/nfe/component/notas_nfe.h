#pragma once
// The writes of the NF-e transmission on KARVO_NFE.NOTA_FISCAL, each one
// anonymous block on the session; a failure raises ErroTransmissao with the
// write's prefix followed by the database message.

#include <QString>

#include <stdexcept>

namespace hostdb {
class Session;
}

namespace edoc::nfe {

class ErroTransmissao : public std::runtime_error {
public:
    explicit ErroTransmissao(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};

class NotasNFe {
public:
    explicit NotasNFe(hostdb::Session& s) : s_(s) {}

    void setarNFeProcessamento(double id);
    // Only for the situation "A"; the date as "dd/MM/yyyy hh:mm:ss".
    void setarNFeAutorizada(double id, const QString& situacao, const QString& protocolo, const QString& data);
    // Nothing for an empty XML; not committed by itself.
    void gravarXmlNFe(double id, const QString& xml);
    void gravarReciboNFe(double id, const QString& recibo);
    void setarNFeDigitacao(double id);
    void denegarNFe(double id);
    void validarRegraTransportadora(double id);
    // The note's access key as the database holds it now.
    QString chaveAcesso(double id);
    // The description of a situation letter (at most 100 characters).
    QString descricaoSituacao(const QString& situacao);

private:
    hostdb::Session& s_;
};

}  // namespace edoc::nfe
