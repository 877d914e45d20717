// The route planner's import and its route cancellation. The import turns
// each planned route into a new shipment: once the route's items came, its
// return row and shipment are committed, then each order is linked in a unit
// of its own (an accepted order commits, a refused one leaves nothing), so
// that no order points at a shipment that is not stored. A route whose id
// already has a shipment is not imported again. The period pointer moves only
// when an import completes.

#include "integrations/monitoring_ravex/ravex.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <net/json.h>
#include <net/json_busca.h>
#include <ui/guard.h>

#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace integracao::monitoramento::ravex {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

std::runtime_error erro(const QString& m) { return std::runtime_error(m.toStdString()); }

const char* const kFalhaRotas = "Atenção! Falha na Atualização de Rotas";

// What a failure message quotes: the reply when one came, else the error.
QString resposta(const FrameMonitoramentoViagens& f, const std::exception& e) {
    return f.ultimaResposta.status ? f.ultimaResposta.texto : QString::fromUtf8(e.what());
}

QString numeroTexto(double v) { return QString::number(v, 'f', 0); }

// A member as the text of a JSON value: strings as they stand, numbers in
// their shortest form; empty for null or absent.
QString textoDe(const net::Json* v) {
    if (!v || v->is_null() || v->is_object() || v->is_array()) return {};
    if (v->is_string()) return QString::fromStdString(v->get<std::string>());
    return QString::fromStdString(v->dump());
}

// A member's number; `padrao` when it is absent, null or not a number.
double numeroDe(const net::Json* v, double padrao) {
    const QString t = textoDe(v).trimmed();
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok ? n : padrao;
}

// The reply's top-level "data" array; raises with the reply when the reply is
// not a success or carries no such array.
const net::Json& dadosDaResposta(const RespostaRavex& resp, net::Json& doc) {
    if (!resp.sucesso) throw erro(resp.texto);
    doc = net::parse(resp.texto);
    const net::Json* dados = net::membro(doc, {"data"});
    if (!dados || !dados->is_array()) throw erro(resp.texto);
    return *dados;
}

// The "data" of a cancellation's reply as its log row's identifier, cut to
// what the column holds with the type's suffix.
QString identificadorDe(const RespostaRavex& resp) { return resp.data.left(80); }

// A route of the list as the import reads it.
struct Rota {
    QString id;
    QString placa;
    double km = 0;
};

// Every route of the list is an object with an id; raises with the reply
// otherwise, before anything is written.
std::vector<Rota> rotasDe(const net::Json& dados, const QString& texto) {
    std::vector<Rota> rotas;
    for (const net::Json& r : dados) {
        if (!r.is_object()) throw erro(texto);
        const QString json = net::dump(r);
        Rota rota;
        // The route's own id, not the first "id" inside its vehicle.
        rota.id = textoDe(net::membro(r, {"id"})).trimmed();
        if (rota.id.isEmpty()) rota.id = getCamposJsonString(json, QStringLiteral("id")).trimmed();
        if (rota.id.isEmpty()) throw erro(texto);
        const net::Json* veiculo = net::membro(r, {"veiculo"});
        if (veiculo && veiculo->is_object())
            rota.placa = getCamposJsonString(net::dump(*veiculo), QStringLiteral("Placa")).trimmed();
        const net::Json* metros = net::membro(r, {"distanciaAjustadaemMetros"});
        const double m = metros ? numeroDe(metros, 0)
                                : getCamposJsonString(json, QStringLiteral("distanciaAjustadaemMetros")).toDouble();
        rota.km = std::round(m) / 1000.0;
        rotas.push_back(rota);
    }
    return rotas;
}

// One unit of work on the shared connection: committed when `corpo` ends,
// rolled back when it raises.
template <typename F>
auto unidade(hostdb::Session& s, F&& corpo) {
    s.begin();
    try {
        if constexpr (std::is_void_v<decltype(corpo())>) {
            corpo();
            s.commit();
        } else {
            auto r = corpo();
            if (s.inTransaction()) s.commit();
            return r;
        }
    } catch (...) {
        if (s.inTransaction()) s.rollback();
        throw;
    }
}

// The new shipment of the route being imported, stored once its items came.
struct RotaPendente {
    double idRetorno = 0;
    double romaneio = 0;
    QVariant veiculo;
    double km = 0;
    QString frete;
};

// The shipment of a route imported before, 0 when none.
double romaneioDaRota(hostdb::Session& s, const QString& idRota) {
    return s
        .scalar(
            QStringLiteral("SELECT MAX(SEQUENCIAL_ROMANEIO) FROM KARVO_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = :id"),
            {{"id", idRota}})
        .toDouble();
}

// The route's return row and its new shipment, committed before any order
// is linked to it.
void gravaRota(RotaRavex& rota, FrameMonitoramentoViagens& f, const RotaPendente& p) {
    hostdb::Session& s = f.sessao();
    unidade(s, [&] {
        s.execute(QStringLiteral("INSERT INTO KARVO_VEN.RETORNO_ROTEIRIZADOR (ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, "
                                 "DATA_IMPORTACAO, NOME_ARQUIVO, SITUACAO) "
                                 "VALUES (:id, :e, SYSDATE, :arquivo, 'F')"),
                  {{"id", p.idRetorno}, {"e", f.vCodigoEmpresa}, {"arquivo", u8("Retorno Integração RAVEX")}});
        s.execute(QStringLiteral(
                      "INSERT INTO KARVO_VEN.ROMANEIO (ID_INTEGRACAO_RAVEX, ID_RETORNO_ROTEIRIZADOR, "
                      "SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPORTACAO, TIPO_TRANSPORTE, EXPEDIDO, LIBERADO, "
                      "VALOR_FRETE, LOCAL_EXPEDICAO, POSSUI_ROMANEIO_TRANSBORDO, CODIGO_MODALIDADE_FRETE, FRETE, DATA, "
                      "DATA_SAIDA, KM_FINAL, KM_INICIAL, VALE, SOBRA, EM_EXPEDICAO, IMPRESSO_FATURAMENTO, "
                      "IMPRESSO_ESTOQUE, NAO_POSSUI_BO, NAO_POSSUI_CHEQUE, PAGAR_DESCARGA, PAGAR_ENTREGA, "
                      "DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM, USUARIO_VISTO, CODIGO_VEICULO, VALOR_PEDAGIO, "
                      "KM_TOTAL_VIAGEM_ROTEIRIZACAO) "
                      "VALUES (:rota, :retorno, :romaneio, :e, 0, 'PR', 0, 1, 0, 'L', 0, :frete, 'E', SYSDATE, "
                      "SYSDATE, :km, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, USER, :veiculo, 0, :km)"),
                  {{"rota", rota.vIdRota},
                   {"retorno", p.idRetorno},
                   {"romaneio", p.romaneio},
                   {"e", f.vCodigoEmpresa},
                   {"frete", p.frete},
                   {"km", p.km},
                   {"veiculo", p.veiculo}});
    });
}

// Links one accepted order to the route's shipment in a unit of its own. The
// update repeats the checks, so an order that another session took meanwhile
// is refused here; false then, with nothing written.
bool vinculaPedido(FrameMonitoramentoViagens& f, double ARomaneio, double AIdRetorno, const QString& APlaca,
                   double APedido, double AOrdem) {
    hostdb::Session& s = f.sessao();
    return unidade(s, [&] {
        const int n = s.execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :romaneio, "
                                               "USUARIO_INCLUSAO_ROMANEIO = USER, DATA_INCLUSAO_ROMANEIO = SYSDATE "
                                               " WHERE SEQUENCIAL_PEDIDO = :p AND CODIGO_EMPRESA = :e "
                                               "   AND NVL(SITUACAO, ' ') NOT IN ('C', 'R') "
                                               "   AND (SEQUENCIAL_ROMANEIO IS NULL OR SEQUENCIAL_ROMANEIO NOT IN "
                                               "        (SELECT SEQUENCIAL_ROMANEIO FROM KARVO_VEN.ROMANEIO))"),
                                {{"romaneio", ARomaneio}, {"p", APedido}, {"e", f.vCodigoEmpresa}});
        if (n != 1) {
            s.rollback();
            return false;
        }
        s.execute(QStringLiteral("INSERT INTO KARVO_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO, "
                                 "ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, PLACA, ORDEM_CARREGAMENTO, "
                                 "SEQUENCIAL_PEDIDO) VALUES (:id, :retorno, :e, :placa, :ordem, :p)"),
                  {{"id", f.Sequence(QStringLiteral("KARVO_VEN.SQ_RETORNO_ROTEIRIZADOR_PEDIDO"))},
                   {"retorno", AIdRetorno},
                   {"e", f.vCodigoEmpresa},
                   {"placa", APlaca},
                   {"ordem", AOrdem},
                   {"p", APedido}});
        return true;
    });
}

// The route's items: with `pendente` the route's return row and shipment
// are stored first, once the items came; without, they are stored already.
bool itensRota(RotaRavex& rota, FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso,
               const QString& APlaca, double idRetorno, const RotaPendente* pendente) {
    const RegistroIntegracao r = f.Preambulo(u8("Localizando Ítens Rotas..."), AIdAPI, ARecurso, ARecurso);
    hostdb::Session& s = f.sessao();
    const double romaneio = pendente ? pendente->romaneio : f.vSequencialRomaneio;
    bool respondeu = false, gravada = false;
    try {
        const RespostaRavex resp = requisita(f, "GET", substitui(r.recurso, QStringLiteral(":id_rota"), rota.vIdRota),
                                             QStringLiteral("{}"));
        net::Json doc;
        const net::Json& dados = dadosDaResposta(resp, doc);
        f.vStatusCode = resp.status;
        respondeu = true;
        if (pendente) {
            gravaRota(rota, f, *pendente);
            gravada = true;
        }

        const int empresa = f.vCodigoEmpresa;
        const QString chave = getCamposJsonString(resp.texto, QStringLiteral("id"));
        const auto registra = [&](const QString& identificador) {
            f.GravaLogIntegracao(ARecurso, 0, identificador, resp.texto, QStringLiteral("{}"), chave, f.vStatusCode,
                                 AIdAPI);
        };
        bool resultado = true;
        double ordem = 0;
        for (const net::Json& item : dados) {
            const net::Json* pedido = net::membro(item, {"pedido"});
            const double numero = numeroDe(pedido ? net::membro(*pedido, {"numero"}) : nullptr, 0);
            ordem = numeroDe(pedido ? net::membro(*pedido, {"ordemCarregamento"}) : nullptr, ordem);
            if (rota.PedidoOutraEmpresa(f, empresa, numero) || rota.PedidoVinculadoRomaneio(f, empresa, numero)) {
                resultado = false;
                registra(u8("Atualização de Ítens Rotas Pendente"));
                continue;
            }
            const QString cancelado = u8("O Pedido ") + numeroTexto(numero) +
                                      u8(" está cancelado e não será vinculado ao Romaneio ") + numeroTexto(romaneio);
            if (rota.PedidoCancelado(f, empresa, numero, romaneio)) {
                registra(cancelado);
                continue;
            }
            if (!vinculaPedido(f, romaneio, idRetorno, APlaca, numero, ordem)) {
                // Taken, or cancelled, by another session since the checks.
                f.exibirLog(u8("Pedido já está vinculado a um romaneio"), kVermelho);
                resultado = false;
                registra(u8("Atualização de Ítens Rotas Pendente"));
                continue;
            }
            registra(u8("Atualização de Ítens Rotas Concluído"));
        }
        return resultado;
    } catch (const EAbort&) {
        if (s.inTransaction()) s.rollback();
        throw;
    } catch (const std::exception& e) {
        if (s.inTransaction()) s.rollback();
        // After the reply what failed is ours; once the route is stored, the
        // shipment that stays is named.
        QString motivo = respondeu ? QString::fromUtf8(e.what()) : resposta(f, e);
        if (gravada) motivo = u8("Romaneio ") + numeroTexto(romaneio) + u8(": ") + motivo;
        f.exibirLog(
            u8("Atenção! Falha na Atualização de Ítens Rotas - ") + motivo + u8(", verifique no console de integração"),
            kVermelho);
    }
    throw EAbort();
}

}  // namespace

bool RotaRavex::RoteirizadorRetorno(FrameMonitoramentoViagens& f, double AIdAPI) {
    return obterRotas(f, AIdAPI, u8("obterRotas"));
}

bool RotaRavex::RoteirizadorCancelaRotas(FrameMonitoramentoViagens& f, double AIdAPI) {
    return cancelarRota(f, AIdAPI, u8("cancelarRota"));
}

// ---------------------------------------------------------------- the import

bool RotaRavex::obterRotas(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const RegistroIntegracao r = f.Preambulo(u8("Localizando Rotas"), AIdAPI, ARecurso, ARecurso);
    // The period runs from the last complete import to one day later.
    const QDateTime inicio = QDateTime::fromString(r.ponteiro, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!inicio.isValid()) {
        f.Falha(999, ARecurso, QStringLiteral("{}"), u8("Período de Rotas Pendente"),
                u8("Atenção, o recurso ") + ARecurso + u8(" da API ") + numeroTexto(AIdAPI) +
                    u8(" não tem a data da última importação (ponteiro de integração), informe-a no console de "
                       "Integração."));
        throw EAbort();
    }
    const QString url = r.recurso + u8("pDataInicial=") + dataIso(inicio) + u8("&pDataFinal=") +
                        dataIso(inicio.addDays(1));
    hostdb::Session& s = f.sessao();
    RespostaRavex resp;
    QString resumo;
    try {
        resp = requisita(f, "GET", url, QStringLiteral("{}"));
        net::Json doc;
        const std::vector<Rota> rotas = rotasDe(dadosDaResposta(resp, doc), resp.texto);
        f.vStatusCode = resp.status;
        if (rotas.empty()) {
            f.exibirLog(u8("Nenhuma Roteirização Disponível..."), kDestaque);
        } else {
            f.exibirLog(u8("Rotas Localizadas"), kPreto);
            for (const Rota& rota : rotas) {
                f.exibirLog(u8("Iniciando Roteirização"), kPreto);
                const double anterior = romaneioDaRota(s, rota.id);
                if (anterior != 0) {
                    f.exibirLog(
                        u8("Roteirização id: ") + rota.id + u8(" já importada no Romaneio ") + numeroTexto(anterior),
                        kDestaque);
                    continue;
                }
                QString frete = f.vFretePadrao.trimmed();
                if (frete.isEmpty())
                    frete = s.scalar(QStringLiteral("SELECT FRETE_PADRAO FROM KARVO_VEN.PARAMETROS "
                                                    " WHERE CODIGO_EMPRESA = :e"),
                                     {{"e", f.vCodigoEmpresa}})
                                .toString()
                                .trimmed();
                if (frete.isEmpty()) frete = QStringLiteral("0");
                f.vSequencialRomaneio = f.Sequence(QStringLiteral("KARVO_VEN.SQ_ROMANEIO"));
                const QVariant veiculo = ValidaVeiculoRoteirizador(f, rota.placa, f.vCodigoEmpresa,
                                                                   f.vSequencialRomaneio);
                vIdRota = rota.id;
                const double idRetorno = f.Sequence(QStringLiteral("KARVO_VEN.SQ_RETORNO_ROTEIRIZADOR"));
                const RotaPendente pendente{idRetorno, f.vSequencialRomaneio, veiculo, rota.km, frete};
                if (!itensRota(*this, f, AIdAPI, u8("obterItensRota"), rota.placa, idRetorno, &pendente)) return true;
                f.exibirLog(u8("Roteirização id: ") + vIdRota + u8(" concluída..."), kVerde);
            }
        }
        resumo = u8("Roteirização id: ") + vIdRota + u8(" concluída...");
    } catch (const std::exception&) {
        if (s.inTransaction()) s.rollback();
        f.Falha(f.ultimaResposta.status, ARecurso, QStringLiteral("{}"), u8("Atualização de Rotas Pendente"),
                u8(kFalhaRotas));
        throw EAbort();
    }
    f.GravaLogIntegracao(ARecurso, 0, resumo, resp.texto, QStringLiteral("{}"), resp.id, f.vStatusCode, AIdAPI);
    if (s.inTransaction()) s.commit();
    // The registry is written by its own connection, each statement on its own.
    const std::unique_ptr<hostdb::Session> registro = s.openSibling();
    registro->execute(QStringLiteral("UPDATE KARVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :agora "
                                     " WHERE ID_INTEGRACAO_RECURSO = :id"),
                      {{"agora", hostdb::clock::now()}, {"id", r.idRecurso}});
    return true;
}

bool RotaRavex::obterItensRota(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso,
                               const QString& APlaca, double idRetornoRoterizador) {
    return itensRota(*this, f, AIdAPI, ARecurso, APlaca, idRetornoRoterizador, nullptr);
}

// ---------------------------------------------------------------- the cancellation

bool RotaRavex::cancelarRota(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const RegistroIntegracao r = f.Preambulo(u8("Cancelando Rota..."), AIdAPI, ARecurso, ARecurso);
    const QString id = numeroTexto(f.vidRetornoRoteirizador);
    if (f.vidRetornoRoteirizador == 0) {
        f.Falha(999, ARecurso, QStringLiteral("{}"), u8("Cancelamento da Roteirização Pendente"),
                u8("Atenção! Nenhuma roteirização informada para o cancelamento."));
        throw EAbort();
    }
    try {
        const RespostaRavex resp = requisita(
            f, "PUT", substitui(r.recurso, QStringLiteral(":roteiro_integracao_ravex"), id), QStringLiteral("{}"));
        if (!resp.sucesso) throw erro(resp.texto);
        f.vStatusCode = resp.status;
        if (cancelarPedido(f, AIdAPI, u8("cancelarPedido")))
            f.GravaLogIntegracao(ARecurso, 0, identificadorDe(resp), resp.texto, QStringLiteral("{}"), id, resp.status,
                                 AIdAPI);
        return true;
    } catch (const std::exception& e) {
        f.Falha(f.ultimaResposta.status, ARecurso, QStringLiteral("{}"), u8("Cancelamento da Roteirização Pendente"),
                u8("Atenção! Falha no Cancelamento da Roteirização - ") + resposta(f, e) +
                    u8(", verifique no console de integração"));
    }
    throw EAbort();
}

bool RotaRavex::cancelarPedido(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const RegistroIntegracao r = f.Preambulo(u8("Cancelando Pedidos..."), AIdAPI, ARecurso, ARecurso);
    const QString id = numeroTexto(f.vidRetornoRoteirizador);
    try {
        const RespostaRavex resp = requisita(
            f, "PUT", substitui(r.recurso, QStringLiteral(":roteiro_integracao_ravex"), id), QStringLiteral("{}"));
        if (!resp.sucesso) throw erro(resp.texto);
        f.vStatusCode = resp.status;
        f.exibirLog(u8("Roteirização Cancelada com sucesso..."), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, identificadorDe(resp), resp.texto, QStringLiteral("{}"), id, resp.status,
                             AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        f.exibirLog(u8("Atenção! Falha no Cancelamento dos Pedidos da Roteirização - ") + resposta(f, e) +
                        u8(", verifique no console de integração"),
                    kVermelho);
    }
    throw EAbort();
}

}  // namespace integracao::monitoramento::ravex
