#pragma once
// The addresses of the bank-slip service: one host per environment for the
// service and one for its bank collection, always over HTTPS.

#include <QString>

namespace integracao::boletos {

struct ServidoresPlugBoleto {
    QString producao, cobrancaProducao;  // host[:port]
    QString homologacao, cobrancaHomologacao;
};

class TServicosPlugBoleto {
public:
    explicit TServicosPlugBoleto(ServidoresPlugBoleto servidores) : servidores_(std::move(servidores)) {}

    // "1" selects production, anything else homologation.
    void SetProducao(const QString& producao) { FProducao = producao; }
    bool producao() const { return FProducao == QLatin1String("1"); }

    QString IncluiServicoBoleto() const;
    QString ConsultaBoleto() const;
    QString SolicitandoPDF() const;
    QString ProtocoloPDF() const;  // the collection host
    QString DescartaServicoBoleto() const;
    // Only at homologation, whatever the environment.
    QString ConsultaRemessaAlteracao() const;
    QString ConsultaRemessaBaixa() const;
    QString GeraArquivoRemessa() const;
    QString GeraArquivoRemessaAlteracao() const;
    QString GeraArquivoRemessaBaixa() const;
    QString IncluiContaCorrente() const;
    QString AlteraContaCorrente() const;
    QString IncluiConvenioConta() const;
    QString AlteraConvenioConta() const;  // the collection host
    QString ConsultaArquivoRetornoRemessa() const;
    QString UploadArquivoRetornoRemessa() const;

    QString FProducao;

private:
    QString endereco(bool cobranca, const char* caminho) const;
    QString homologacao(bool cobranca, const char* caminho) const;

    ServidoresPlugBoleto servidores_;
};

}  // namespace integracao::boletos
