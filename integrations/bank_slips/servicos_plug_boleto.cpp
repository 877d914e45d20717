/*
 * Joins a configured host to a fixed path for each operation of the service. The slip operations
 * go through endereco, which picks the host by environment; the shipment, account and return-file
 * ones call homologacao directly, so SetProducao has no effect on them.
 */
#include "integrations/bank_slips/servicos_plug_boleto.h"

namespace integracao::boletos {

namespace {
// The host has to be given without a scheme or a trailing slash, because the scheme is put in
// front here and each path begins with a slash. A port may follow the host.
QString https(const QString& host, const char* caminho) {
    return QStringLiteral("https://") + host + QString::fromLatin1(caminho);
}
}  // namespace

QString TServicosPlugBoleto::endereco(bool cobranca, const char* caminho) const {
    // Until SetProducao is called FProducao is empty and producao() is false, so a new object
    // addresses homologation.
    if (!producao()) return homologacao(cobranca, caminho);
    return https(cobranca ? servidores_.cobrancaProducao : servidores_.producao, caminho);
}

QString TServicosPlugBoleto::homologacao(bool cobranca, const char* caminho) const {
    return https(cobranca ? servidores_.cobrancaHomologacao : servidores_.homologacao, caminho);
}

QString TServicosPlugBoleto::IncluiServicoBoleto() const { return endereco(false, "/api/v1/boletos/lote"); }
QString TServicosPlugBoleto::ConsultaBoleto() const { return endereco(false, "/api/v1/boletos"); }
QString TServicosPlugBoleto::SolicitandoPDF() const { return endereco(false, "/api/v1/boletos/impressao/lote"); }
// Ends in a slash because the caller appends the protocol directly to it.
QString TServicosPlugBoleto::ProtocoloPDF() const { return endereco(true, "/api/v1/boletos/impressao/lote/"); }
QString TServicosPlugBoleto::DescartaServicoBoleto() const { return endereco(false, "/api/v1/boletos/descarta/lote"); }
QString TServicosPlugBoleto::ConsultaRemessaAlteracao() const {
    return homologacao(false, "/api/v1/boletos/altera/lote/");
}
QString TServicosPlugBoleto::ConsultaRemessaBaixa() const { return homologacao(false, "/api/v1/boletos/baixa/lote/"); }
QString TServicosPlugBoleto::GeraArquivoRemessa() const { return homologacao(false, "/api/v1/remessas/lote"); }
QString TServicosPlugBoleto::GeraArquivoRemessaAlteracao() const {
    return homologacao(false, "/api/v1/boletos/altera/lote");
}
QString TServicosPlugBoleto::GeraArquivoRemessaBaixa() const {
    return homologacao(false, "/api/v1/boletos/baixa/lote");
}
QString TServicosPlugBoleto::IncluiContaCorrente() const { return homologacao(false, "/api/v1/cedentes/contas"); }
QString TServicosPlugBoleto::AlteraContaCorrente() const { return homologacao(false, "/api/v1/cedentes/contas/"); }
QString TServicosPlugBoleto::IncluiConvenioConta() const {
    return homologacao(false, "/api/v1/cedentes/contas/convenios");
}
QString TServicosPlugBoleto::AlteraConvenioConta() const {
    return homologacao(true, "/api/v1/cedentes/contas/convenios/");
}
QString TServicosPlugBoleto::ConsultaArquivoRetornoRemessa() const { return homologacao(false, "/api/v1/retornos/"); }
QString TServicosPlugBoleto::UploadArquivoRetornoRemessa() const { return homologacao(false, "/api/v1/retornos"); }

}  // namespace integracao::boletos
