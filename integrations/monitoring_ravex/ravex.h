#pragma once
// The Ravex route of the trip-monitoring frame (layout 'X'): the invoiced trip
// with its deliveries, notes and note items; the route planner's
// registrations of an order (client type, state, city, client, products, the
// order and its items) and of a vehicle (fleet type, carrier, vehicle); the
// route planner's import of routes and their cancellation
// (ravex_retorno.cpp), with the checks the import applies to each order.
// No widgets.

#include "integrations/monitoring/monitoramento_viagens.h"

#include <hostdb/hostdb.h>

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>

#include <exception>
#include <vector>

namespace integracao::monitoramento::ravex {

// Registers the route 'X' with the frame.
void instala();

// One row of a query, its columns by name without case.
class Linha {
public:
    QVariant operator[](const QString& coluna) const { return valores_.value(coluna.toUpper()); }
    bool contem(const QString& coluna) const { return valores_.contains(coluna.toUpper()); }
    void define(const QString& coluna, const QVariant& valor) { valores_.insert(coluna.toUpper(), valor); }

private:
    QHash<QString, QVariant> valores_;
};
using Linhas = std::vector<Linha>;
Linhas consulta(hostdb::Session& s, const QString& sql, const hostdb::Params& params = {});

// The first row, or an empty one.
const Linha& primeira(const Linhas& l);
// Null or blank.
inline bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A value as the screen's dataset gives it as text: numbers in their shortest
// form with a decimal comma, Null as the empty text.
QString texto(const QVariant& v);
// The same with every "," replaced by ".".
QString ponto(const QVariant& v);
// A date and time in ISO 8601 with milliseconds and a final Z, the local
// value written as it stands; empty for Null.
QString dataIso(const QVariant& v);
// `url` with every `marcador` replaced by `valor` as one path segment
// (percent-encoded).
QString substitui(QString url, const QString& marcador, const QString& valor);
// `url` followed directly by `valor` as one path segment.
QString seguidoDe(const QString& url, const QString& valor);

// A reply of the Ravex API: success is status 200 and "success" "true"; its
// id is "data" (registrations) or "id" (look-ups).
struct RespostaRavex {
    int status = 0;
    QString texto;
    bool sucesso = false;
    QString data;
    QString id;
};
// Runs one request with the frame's authenticator; a reply that is JSON but
// not an object raises, as do the frame's transport errors.
RespostaRavex requisita(FrameMonitoramentoViagens& f, const QByteArray& metodo, const QString& url,
                        const QString& corpo);

// The registry row of a request that stops silently, with the failure state
// labelled `rotulo`, when the row or its login is missing.
RegistroIntegracao registroOuPara(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso,
                                  const QString& rotulo);
// A request that failed (an error during it or its reply's handling): its
// status and body stay in the failure state, and the red line is `prefixo`,
// the reply received (the error when none came) and `sufixo`; `marcaErro`
// sets the error flag. No log row.
void falhaRequisicao(FrameMonitoramentoViagens& f, const std::exception& e, const QString& corpo,
                     const QString& prefixo, const QString& sufixo, bool marcaErro);

class RotaRavex : public RotaMonitoramento {
public:
    void CarregaDados(FrameMonitoramentoViagens& f) override;
    bool Envia(FrameMonitoramentoViagens& f, double AIdAPI) override;
    bool Resolve(FrameMonitoramentoViagens& f, double AIdAPI) override;
    bool Cancela(FrameMonitoramentoViagens& f, double AIdAPI) override;
    bool EnviaCarga(FrameMonitoramentoViagens& f, double AIdAPI) override;
    bool EnviaPedido(FrameMonitoramentoViagens& f, double AIdAPI) override;
    // ravex_retorno.cpp
    bool RoteirizadorRetorno(FrameMonitoramentoViagens& f, double AIdAPI) override;
    bool RoteirizadorCancelaRotas(FrameMonitoramentoViagens& f, double AIdAPI) override;

    // Current keys of the loops and requests.
    double vCodigoCliente = 0;
    double vSequencialTipoCliente = 0;
    double vSequencialPedido = 0;
    double vSequencialProduto = 0;
    double vSequencialItemPedido = 0;
    double vSequencialNota = 0;
    double vSequencialItemNota = 0;
    QString vIdRota;

    // The queries ("MonitoramentoRavex": the trip, its deliveries and notes;
    // "EnviaPedidoRavex": the current order and its client).
    void openQuerys(FrameMonitoramentoViagens& f, const QString& vProcesso);
    Linhas Q_ViagemFaturada, Q_Entregas, Q_NotasFiscais, Q_ItensNotasFiscais;
    Linhas Q_Pedido, Q_ValidaClienteRavex, Q_ItemPedido, Q_Peso, Q_TipoVeiculo, Q_Veiculo;
    void abreItensNotasFiscais(FrameMonitoramentoViagens& f);
    void abreItemPedido(FrameMonitoramentoViagens& f);

    // Trip requests.
    bool localizarViagemFaturadaIdentificador(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool enviarViagemFaturada(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool localizarEntrega(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool enviarEntrega(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool enviarNotasFiscais(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool enviarItensNotasFiscais(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool cancelarViagemFaturada(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);

    // Route-planner registrations.
    bool enviarGrupoReferencia(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool ObterEstado(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool ObterCidade(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool enviarPontoReferencia(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool enviarProdutos(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool enviarPedido(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool enviarItensPedido(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool enviarTipoVeiculo(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool localizarTransportadora(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool enviarVeiculoRavex(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);

    // Route-planner import and cancellation (ravex_retorno.cpp).
    bool obterRotas(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool obterItensRota(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso, const QString& APlaca,
                        double idRetornoRoterizador);
    bool cancelarRota(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
    bool cancelarPedido(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);

    // The checks the route import applies to each planned order, in this
    // order; each refusal logs its red line.
    // The order is not of the company.
    bool PedidoOutraEmpresa(FrameMonitoramentoViagens& f, int AEmpresa, double APedido);
    // The company's order already belongs to a shipment.
    bool PedidoVinculadoRomaneio(FrameMonitoramentoViagens& f, int AEmpresa, double APedido);
    // The company's order is cancelled ('C') or refused ('R').
    bool PedidoCancelado(FrameMonitoramentoViagens& f, int AEmpresa, double APedido, double ARomaneio);
    // The code of the active vehicle of that plate (hyphens and blanks
    // ignored); without one it stores the inconsistency, commits the open
    // transaction, logs the red line and stops silently.
    QVariant ValidaVeiculoRoteirizador(FrameMonitoramentoViagens& f, const QString& APlaca, int AEmpresa,
                                       double ARomaneio);

private:
    // The four requests that do not stop when the registry lacks the resource
    // or its login: the failure state, the red lines, the error flag; false.
    bool semCadastro(FrameMonitoramentoViagens& f, const RegistroIntegracao& r, double AIdAPI,
                     const QString& ARecurso, const QString& rotulo);
    // The state's or city's id by its look-up; stored in the delivery place
    // when the place has the state, else in the client.
    bool obterLocal(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso, bool cidade);
};

}  // namespace integracao::monitoramento::ravex
