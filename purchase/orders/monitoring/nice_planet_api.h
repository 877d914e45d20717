#pragma once
// The socio-environmental monitoring service as the order detail calls it:
// one request (new or followed up) answered into a TMonitoramento. The HTTP
// client itself is replaceable; without one installed, asking for it fails
// with a clear message.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace hostdb {
class Session;
}

namespace purchase {

struct TMonitoramento {
    QString idSolicitacao, status_solicitacao, status_solicitacao_descricao, smessage, data_conclusao;
    QString monitoramento, status_monitoramento, status_monitoramento_descricao;
    QString bioma, latitude, longitude, coordenadas_alteradas, parecer, tipo_monitoramento, data_monitoramento;
    QString anotacoes, status, latitudeDecimal, longitudeDecimal, id_smba, nao_teve_comercializacao;
    QString data_cadastro_partida, user_alteracao_partida, blockChainHash, analise_cartografica_complemento;
    QString analise_cartografica_parecer, pdf;
};

class tNicePlanetAPI {
public:
    virtual ~tNicePlanetAPI() = default;
    // Creates (no request id) or consults a request; an empty idSolicitacao
    // in the answer means there is nothing to store. With `mostraMensagens`
    // 1 the client shows its own errors.
    virtual void obterMonitoramento(const QString& car, const QString& codigoUnidade, TMonitoramento& resultado,
                                    const QString& idPropriedade, const QString& observacao, const QString& prioridade,
                                    int mostraMensagens, const std::optional<QString>& idSolicitacao,
                                    const QString& idOrdem) = 0;

    // The installed client over the shared database.
    static std::unique_ptr<tNicePlanetAPI> Create(hostdb::Session& database);
};

using FabricaNicePlanet = std::function<std::unique_ptr<tNicePlanetAPI>(hostdb::Session&)>;
// Installs the client's maker; returns the previous one.
FabricaNicePlanet setFabricaNicePlanet(FabricaNicePlanet fabrica);

}  // namespace purchase
