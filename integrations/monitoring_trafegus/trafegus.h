#pragma once
// The Trafegus route of the trip-monitoring frame (layout 'T'): the vehicle,
// driver, assistant and carrier looked up and registered at the service with
// their codes kept, then the shipment's trip inserted and confirmed; Resolve
// confirms a scheduled trip and Cancela cancels it. Every request carries the
// basic authentication of the registry and the "X-App-Trafegus" code of the
// settings. No widgets.

#include "integrations/monitoring/monitoramento_viagens.h"

#include <hostdb/hostdb.h>
#include <net/json.h>

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace integracao::trafegus {

using monitoramento::FrameMonitoramentoViagens;

// Settings entry of the database holding the "X-App-Trafegus" code.
inline constexpr const char* kXAppSetting = "integracao/trafegus_x_app";
// The code; raises a clear message when the settings have none.
QString codigoXApp(const QString& dbPath);

// Registers the route of the letter 'T' with the frame.
void instala();

// Q_BuscaAjudanteRomaneio: the carrier, the driver and the two assistants.
struct AjudanteRomaneio {
    QString razao_social;
    QString motorista_nome;
    QVariant id_entidade_entregador, id_entidade_entregador2;
    QString cpf_cnpj_entregador, cpf_cnpj_entregador2;
    QString entregador_nome, entregador_nome2;
    QString veiculo_descricao;
    int possui_entregador = 0;
};

// Q_InserirViagemTrafegus: one row per shipment with notes and a carrier.
struct ViagemTrafegus {
    QString viag_codigo_externo;
    QString viag_ttra_codigo;
    QString viag_pgpg_codigo;
    QString DOCUMENTO_TRANSPORTADOR;
    QString RAZAO_SOCIAL;
    QVariant id_entidade;
    double viag_valor_carga = 0;
};

// A delivery place, the destination or the origin as the trip document
// carries it.
struct LocalTrafegus {
    QVariant CODIGO_CLIENTE;
    QString NOME_FANTASIA;
    QString ENDERECO;
    QString NUMERO;
    QString MUNICIPIO;
    QString BAIRRO;
    QString ESTADO;
    QString CEP;
    QString LATITUDE;
    QString LONGITUDE;
    QString CNPJ;
    QString CODIGO_MUNICIPIO_IBGE;
};

// The street and number of a delivery place: "street,number", the street cut
// so that the whole stays within 50 characters.
QString enderecoEntrega(const QString& endereco, const QString& numero);
// A client's short name: Ç, Ã and Õ as C, A and O, at most 30 characters.
QString nomeFantasia(const QString& nome);
// An ISO 8601 date-time with milliseconds and the local offset.
QString dataIso(const QDateTime& quando);

class RotaTrafegus final : public monitoramento::RotaMonitoramento {
public:
    void CarregaDados(FrameMonitoramentoViagens& f) override;
    bool Envia(FrameMonitoramentoViagens& f, double AIdAPI) override;
    bool Resolve(FrameMonitoramentoViagens& f, double AIdAPI) override;
    bool Cancela(FrameMonitoramentoViagens& f, double AIdAPI) override;

    // The registrations: each look-up registers what the service lacks.
    bool BuscarVeiculoTrafegus(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool EnviarVeiculoTrafegus(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool BuscarMotorista(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool EnviarMotorista(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool BuscarAjudante(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool EnviarAjudante(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool BuscarTransportador(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool EnviarTransportador(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);

    // The trip.
    bool InserirViagem(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool AtualizarViagem(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool CancelarViagem(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);

    // The trip document of the shipment as the insert sends it (two-blank
    // indentation), from the trip queries as they stand now.
    QString DocumentoViagem(FrameMonitoramentoViagens& f);

    AjudanteRomaneio ajudante;
    std::vector<ViagemTrafegus> viagens;

private:
    void abreViagem(FrameMonitoramentoViagens& f);
    net::Json local(const LocalTrafegus& l, bool comCodigoIbge) const;
    net::Json conhecimentos(FrameMonitoramentoViagens& f, const QString& sql, const hostdb::Params& params);
};

}  // namespace integracao::trafegus
