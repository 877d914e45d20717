#pragma once
// The socio-environmental monitoring service as the order detail calls it:
// one request (new or followed up) answered into a TMonitoramento. The client
// itself is installed at library start-up (tests install a scripted one);
// without one, asking for it fails with a clear message.

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace hostdb {
class Session;
}

namespace purchase {

// What one monitoring exchange answers. Dates are invalid when the service
// gave none; observacoes and status_compra are never filled.
struct TMonitoramento {
    QString idSolicitacao;
    QDateTime data_solicitacao;
    QString observacoes, parecer, status_solicitacao, status_solicitacao_descricao;
    QDateTime data_conclusao;
    QString status_compra, status_servico, status_monitoramento, status_monitoramento_descricao, smessage;
    QString monitoramento, bioma, latitude, longitude, coordenadas_alteradas, tipo_monitoramento;
    QDateTime data_monitoramento;
    QString analista, anotacoes, status, latitudeDecimal, longitudeDecimal, id_smba, nao_teve_comercializacao;
    QDateTime data_cadastro_partida;
    QString user_alteracao_partida, blockChainHash, analise_cartografica_complemento, analise_cartografica_parecer,
        pdf;
};

class tNicePlanetAPI {
public:
    virtual ~tNicePlanetAPI() = default;
    // Places a request (empty idSolicitacao) or refreshes one. Never throws
    // for the service's or the transport's failures: they come back in
    // status_servico and smessage (shown when exibirMensagem).
    virtual TMonitoramento obterMonitoramento(const QString& car, const QString& unidade_origem,
                                              const QString& id_ordem_compra_gado, const QString& idSolicitacao,
                                              bool exibirMensagem, const QString& prioridade,
                                              const QString& observacao, const QString& id_propriedade_rural) = 0;

    // The installed client over the shared database.
    static std::unique_ptr<tNicePlanetAPI> Create(hostdb::Session& dataBase);
};

using FabricaNicePlanet = std::function<std::unique_ptr<tNicePlanetAPI>(hostdb::Session&)>;
// Installs the client's maker; returns the previous one.
FabricaNicePlanet setFabricaNicePlanet(FabricaNicePlanet fabrica);

}  // namespace purchase
