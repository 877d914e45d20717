/*
 * Sends the requests that take a shipment through confirmation of its loading, release of the
 * trip, the query of that release and its reversal. Each request follows one path: Preambulo gives
 * the registry row, Executa sends, the reply is judged, and only then does GravaStatus store the
 * new status (1 loading confirmed, 2 release sent, 3 release done, 0 reverted). The frame passed
 * by reference carries all state, including ultimaResposta, which the failure messages quote.
 * RotaPathFind picks the request for each button, and Resolve picks it by the shipment's stored
 * status.
 */
#include "integrations/monitoring/pathfind.h"

#include <net/json.h>
#include <ui/guard.h>

#include <QUrl>

#include <stdexcept>

namespace integracao::monitoramento {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The text goes in as UTF-8, which resposta relies on when it turns what() back into a QString.
std::runtime_error erro(const QString& m) { return std::runtime_error(m.toStdString()); }

// The address with every ":idRoute" replaced by the route id as one path segment.
QString comRota(const FrameMonitoramentoViagens& f, const QString& recurso) {
    // A copy is needed because replace changes the string in place. The id is percent-encoded so
    // that it stays one path segment: "12/3" goes in as "12%2F3".
    QString url = recurso;
    return url.replace(QStringLiteral(":idRoute"),
                       QString::fromLatin1(QUrl::toPercentEncoding(f.romaneio.rota_monitoramento_id)));
}

// What a failure message quotes: the reply when one came, else the error.
QString resposta(const FrameMonitoramentoViagens& f, const std::exception& e) {
    // Status 0 stands for no reply, so the exception's own text is used then.
    return f.ultimaResposta.status ? f.ultimaResposta.texto : QString::fromUtf8(e.what());
}

// The reply's top-level "status" as text; raises when the reply is not an
// object or lacks the member.
QString statusDaResposta(const QString& texto) {
    const net::Json doc = net::parse(texto);
    // The raised error carries the whole reply, so the caller's handler has the service's own
    // words to show.
    if (!doc.is_object() || !doc.contains("status")) throw erro(texto);
    return net::memberText(doc, "status");
}

class RotaPathFind final : public RotaMonitoramento {
public:
    bool Envia(FrameMonitoramentoViagens& f, double AIdAPI) override {
        f.exibirLog(u8("Integração Monitoramento de Viagens.."), kPreto);
        // A failed confirmation leaves by EAbort, so the release is requested only after status 1
        // is stored.
        if (!ConfirmarCarregamento(f, AIdAPI, u8("confirmarCarregamento"))) return false;
        return LiberarViagem(f, AIdAPI, u8("consultarliberacaoViagem"));
    }
    bool Resolve(FrameMonitoramentoViagens& f, double AIdAPI) override {
        // Status 1 still needs the release request and status 2 has one waiting for its outcome.
        // With any other status, such as 0 or 3, nothing is sent and the step counts as done.
        if (f.statusRomaneio == 1) return LiberarViagem(f, AIdAPI, u8("liberarViagem"));
        if (f.statusRomaneio == 2) return ConsultarLiberacaoViagem(f, AIdAPI, u8("consultaliberacaoViagem"));
        return true;
    }
    bool Cancela(FrameMonitoramentoViagens& f, double AIdAPI) override {
        return ReverterLiberacaoViagem(f, AIdAPI, u8("reverterliberacaoViagem"));
    }
};

}  // namespace

std::unique_ptr<RotaMonitoramento> criaRotaPathFind() { return std::make_unique<RotaPathFind>(); }

bool ConfirmarCarregamento(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    // Declared outside the try so that the handler can log what was built; it is still empty when
    // the preamble raised.
    QString corpo;
    try {
        const RegistroIntegracao r =
            f.Preambulo(u8("Enviando Carregamento dos Pedidos"), AIdAPI, ARecurso, u8("confirmarCarregamento"));
        net::Json pois = net::Json::array();
        for (const auto& p : f.rotasPoi) pois.push_back(p.poi.toStdString());
        net::Json rota = net::Json::object();
        // One route is sent with all the points, its id taken from the first row, so the rows must
        // belong to the same route. Rows (7, A) and (7, B) give
        // [{"idRoute":"7","pois":["A","B"]}]; no rows give an empty id and an empty list.
        rota["idRoute"] = (f.rotasPoi.empty() ? QString() : f.rotasPoi.front().rota).toStdString();
        rota["pois"] = pois;
        corpo = net::dump(net::Json::array({rota}));
        const auto resp = f.Executa("POST", r.recurso, corpo.toUtf8());
        // Success needs both a JSON object and exactly 200; another 2xx code is handled as a
        // failure.
        if (!net::parse(resp.texto).is_object() || resp.status != 200) throw erro(resp.texto);
        f.vStatusCode = 200;
        f.GravaStatus(1);
        f.GravaLogIntegracao(ARecurso, 0, u8("Confirmação de Careregamento Concluído"), resp.texto, corpo, f.chave(),
                             200, AIdAPI);
        f.exibirLog(u8("Carregamento de Pedidos confirmado"), kVerde);
        return true;
    } catch (const EAbort&) {
        // A silent stop passes through ahead of the general handler, so a failure that already has
        // its red line is not logged twice.
        throw;
    } catch (const std::exception& e) {
        f.Falha(f.ultimaResposta.status, u8("confirmarCarregamento"), corpo, u8("Confirmação de Careregamento Pendente"),
                u8("Atenção! Falha na Confirmação do Carregamento de Pedidos - ") + resposta(f, e) +
                    u8(", verique no console de integração"));
    }
    // Reached only after Falha has logged the error; EAbort stops the button's operation without a
    // second message.
    throw EAbort();
}

bool LiberarViagem(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    QString url;
    try {
        const RegistroIntegracao r =
            f.Preambulo(u8("Enviando Liberação de Viagem"), AIdAPI, ARecurso, u8("liberarViagem"));
        url = comRota(f, r.recurso);
        const auto resp = f.Executa("POST", url, "{}");
        // The request is only accepted at this point, hence 202 and not 200. The outcome is
        // learned later by ConsultarLiberacaoViagem.
        if (!net::parse(resp.texto).is_object() || resp.status != 202) throw erro(resp.texto);
        f.vStatusCode = 202;
        f.GravaStatus(2);
        f.exibirLog(u8("Liberação de Viagem enviada, utilize o botão Resolve para verificar se a Viagem foi Liberada "
                       "pelo sistema de monitoramento"),
                    kDestaque);
        f.GravaLogIntegracao(ARecurso, 0, u8("Liberação de Viagem Concluído"), resp.texto, url, f.chave(), 202, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        f.Falha(f.ultimaResposta.status, u8("liberarViagem"), u8("Apenas url: ") + url,
                u8("Liberação de Viagem Pendente"), u8("Atenção! Falha na Liberação da Viagem - ") + resposta(f, e));
    }
    throw EAbort();
}

bool ConsultarLiberacaoViagem(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    QString url;
    try {
        const RegistroIntegracao r = f.Preambulo(u8("Consultando Liberação de Viagem"), AIdAPI, ARecurso, ARecurso);
        url = comRota(f, r.recurso);
        const auto resp = f.Executa("GET", url, "{}");
        // The reply's "status" member decides here. Anything but DONE leaves the stored status as
        // it was, so Resolve can ask again.
        if (statusDaResposta(resp.texto) != QLatin1String("DONE")) {
            f.exibirLog(u8("Processo de Liberação Viagem pendente no Pathfind"), kDestaque);
            return true;
        }
        f.vStatusCode = resp.status;
        f.GravaStatus(3);
        f.exibirLog(u8("Processo de Liberação de Viagem Concluído"), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, u8("Processo de Liberação de Viagem Concluído"), resp.texto, url, f.chave(),
                             resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        f.Falha(f.ultimaResposta.status, ARecurso, u8("Apenas url: ") + url,
                u8("Processo de Liberação de Viagem Pendente"),
                u8("Atenção! Falha na Liberação da Viagem - ") + resposta(f, e));
    }
    throw EAbort();
}

bool ReverterLiberacaoViagem(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    QString url;
    try {
        const RegistroIntegracao r = f.Preambulo(u8("Cancelando Liberação de Viagem"), AIdAPI, ARecurso, ARecurso);
        url = comRota(f, r.recurso);
        const auto resp = f.Executa("POST", url, "{}");
        // Without REVERTED the stored status stays and no integration log row is written; the
        // reply is only shown in red.
        if (statusDaResposta(resp.texto) != QLatin1String("REVERTED")) {
            f.exibirLog(u8("statuscode: ") + QString::number(resp.status) + u8(" error: ") + resp.texto, kVermelho);
            return true;
        }
        f.vStatusCode = resp.status;
        f.GravaStatus(0);
        f.exibirLog(u8("Liberação de Viagem Cancelada"), kVerde);
        f.GravaLogIntegracao(ARecurso, 0, u8("Processo de Cancelamento da Liberação de Viagem Concluído"), resp.texto,
                             url, f.chave(), resp.status, AIdAPI);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        f.Falha(f.ultimaResposta.status, ARecurso, u8("Apenas url: ") + url,
                u8("Processo de Cancelamento da Liberação de Viagem Pendente"),
                u8("Atenção! Falha no Cancelamento da Liberação da Viagem - ") + resposta(f, e));
    }
    // Unlike the other three requests, a failure here ends in false and not in EAbort.
    return false;
}

}  // namespace integracao::monitoramento
