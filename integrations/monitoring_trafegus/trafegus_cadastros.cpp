// The registrations at Trafegus: the vehicle, the driver, the first assistant
// and the carrier are looked up by plate or document; a known one keeps the
// service's code, an unknown one is registered and the reply's code kept.
#include "integrations/monitoring_trafegus/trafegus.h"

#include "integrations/monitoring_trafegus/trafegus_comum.h"

#include <hostdb/hostdb.h>
#include <net/json.h>
#include <ui/guard.h>

#include <functional>

namespace integracao::trafegus {

using monitoramento::getCamposJsonString;
using monitoramento::kPreto;
using monitoramento::kVerde;
using monitoramento::kVermelho;

namespace {

const char* const kSucesso = "Sucesso";
const char* const kFalha = "Falha";

// A line of the log with its colour.
struct Linha {
    const char* texto;
    QColor cor;
};

// How one look-up goes.
struct Busca {
    const char* passo;
    const char* rotulo;  // the failure's resource label
    // Shown in the log and failure messages. It is copied when the look-up is built, so a later
    // change of the shipment's data does not alter it.
    QString identificador;
    // Goes through comValor, which percent-encodes it into one path segment: "12/3" would be sent
    // as "12%2F3".
    QString valor;  // appended to the address
    QString chave;  // of the log row
    bool statusAntes = false;  // the status is checked before the reply is parsed
    bool desfecho = true;  // clears and sets the outcome word
    bool logAntes = false;  // the log row is written before the search, found or not
    Linha encontrado, naoEncontrado;
    const char* falha;  // the red message's prefix
    const char* envioFalha = "";  // the failure's request text
    // Runs with the code of the reply once the search has found one. The carrier's look-up leaves
    // it null, so there the code merely proves that the carrier is known.
    std::function<void(const QString& codigo)> grava = {};  // null: nothing is stored
    // Called when the search reply has no code. It runs inside the try block of busca, so whatever
    // it raises passes through the handlers there.
    std::function<bool()> registra;
    bool resultadoDoRegistro = false;  // returns what the registration returned
};

// How one registration goes.
struct Cadastro {
    const char* passo;
    const char* rotulo;
    QString identificador;
    QString chave;
    QString chaveFalha;  // of the log row when the reply has no code
    net::Json corpo;
    // Each registration reply names its code differently ("codigo_veiculo", "codigo_motorista",
    // "codigo_embarcador", "codigo_transportador"), while the look-ups all read "codigo".
    const char* membroCodigo;
    bool limpaAntes = false;  // the outcome word is cleared before the request
    bool limpaDepois = false;  // ... or after the reply
    bool desfecho = true;  // sets the outcome word
    bool logAntes = false;  // the log row is written before the code is looked at
    bool listaErros = true;  // the "error" array as JSON text, else the value found for "error"
    bool interrompe = true;  // a reply without a code sets the error flag
    const char* sucesso;
    const char* falha;
    std::function<void(const QString& codigo)> grava = {};  // null: nothing is stored
};

// Wraps one object as the single element of a named array, the shape the four registrations send:
// a vehicle becomes {"veiculo": [{"placa": ..., "tipo_veiculo": ...}]}.
net::Json envolto(const char* nome, net::Json objeto) {
    net::Json j = net::Json::object();
    j[nome] = net::Json::array({std::move(objeto)});
    return j;
}

// Every value is written as a JSON string, numeric-looking documents included, so leading zeros
// survive.
net::Json campos(std::initializer_list<std::pair<const char*, QString>> valores) {
    net::Json o = net::Json::object();
    for (const auto& [k, v] : valores) o[k] = v.toStdString();
    return o;
}

// Runs one look-up as the Busca describes it: request, checks, then either the code is kept or the
// registration is run. Returns true or raises, apart from the vehicle, which hands on what its
// registration returned. A plain true therefore means "handled", not "found".
bool busca(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso, const Busca& b) {
    if (b.desfecho) f.vMsgRetorno.clear();
    try {
        // The address comes from the record that Preambulo returns; ARecurso itself only names the
        // resource there and in the log rows.
        const monitoramento::RegistroIntegracao r = f.Preambulo(u8(b.passo), AIdAPI, ARecurso, u8(b.rotulo));
        const QString url = comValor(r.recurso, b.valor);
        const auto resp = executaTrafegus(f, "GET", url, "{}");
        if (b.statusAntes) FrameMonitoramentoViagens::ValidaStatusCode(resp.status);
        // A reply that is not a JSON object raises with its own text as the message, so the
        // handler below has something to quote.
        if (!net::parse(resp.texto).is_object()) throw erro(resp.texto);
        // Whichever order is chosen, the status is checked before the code is looked at. Otherwise
        // a refused search with a JSON body would have no code, pass for "not found" and start a
        // registration.
        if (!b.statusAntes) FrameMonitoramentoViagens::ValidaStatusCode(resp.status);
        if (b.logAntes)
            f.GravaLogIntegracao(ARecurso, 2, b.identificador, resp.texto, url, b.chave, resp.status, AIdAPI);
        const QString codigo = getCamposJsonString(resp.texto, u8("codigo"));
        // An empty code is the one sign of "not found". Without logAntes such a search leaves no
        // log row of its own; the registration that follows writes its own row.
        if (codigo.isEmpty()) {
            f.exibirLog(u8(b.naoEncontrado.texto), b.naoEncontrado.cor);
            // The registration sets the outcome word itself where it keeps one, so the word is
            // left as it stands on this path.
            const bool registrou = b.registra();
            return b.resultadoDoRegistro ? registrou : true;
        }
        f.exibirLog(u8(b.encontrado.texto), b.encontrado.cor);
        // Set before the log row and the database write. If either raises, the handler below
        // replaces it with the failure word.
        if (b.desfecho) f.vMsgRetorno = u8(kSucesso);
        if (!b.logAntes)
            f.GravaLogIntegracao(ARecurso, 2, b.identificador, resp.texto, url, b.chave, resp.status, AIdAPI);
        // The log row comes first and the code is stored last, the reverse of cadastra, which
        // stores the code before it logs the success.
        if (b.grava) b.grava(codigo);
        return true;
    } catch (const EAbort&) {
        // Has to stand before the std::exception handler. A registration that failed has already
        // reported itself and ends in EAbort, so passing it on untouched avoids a second failure
        // report under the look-up's name.
        throw;
    } catch (const std::exception& e) {
        if (b.desfecho) f.vMsgRetorno = u8(kFalha);
        // resposta quotes the service's reply when there is one with a status, else the
        // exception's text.
        f.Falha(f.ultimaResposta.status, u8(b.rotulo), u8(b.envioFalha), b.identificador, u8(b.falha) + resposta(f, e));
        throw;
    }
}

// Runs one registration. The code in the reply decides the outcome. A reply without one is logged
// and still returns true, so the caller must look at f.vErro and f.vMsgRetorno to tell it from a
// success. An exception is reported through Falha and leaves as EAbort.
bool cadastra(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso, const Cadastro& c) {
    // Built outside the try block because the failure report in the handler needs the same text
    // that was sent.
    const QString corpo = net::dump(c.corpo);
    // Declared out here so that the handler can prefer the service's own error list when a later
    // step raises.
    QString erros;
    if (c.limpaAntes) f.vMsgRetorno.clear();
    try {
        const monitoramento::RegistroIntegracao r = f.Preambulo(u8(c.passo), AIdAPI, ARecurso, u8(c.rotulo));
        const auto resp = executaTrafegus(f, "POST", r.recurso, corpo.toUtf8());
        const net::Json doc = net::parse(resp.texto);
        if (!doc.is_object()) throw erro(resp.texto);
        if (c.listaErros) {
            // With listaErros an "error" that is not an array leaves the text empty. The red line
            // then reads just "Falha! " and the handler falls back on the reply.
            const auto it = doc.find("error");
            if (it != doc.end() && it->is_array()) erros = net::dump(*it);
        } else {
            erros = getCamposJsonString(resp.texto, u8("error"));
        }
        if (c.limpaDepois) f.vMsgRetorno.clear();
        // With logAntes a reply without a code leaves two rows: this one with the real status and
        // the one further down with 999.
        if (c.logAntes) f.GravaLogIntegracao(ARecurso, 0, c.identificador, resp.texto, corpo, c.chave, resp.status, AIdAPI);
        const QString codigo = getCamposJsonString(resp.texto, u8(c.membroCodigo));
        if (codigo.isEmpty()) {
            f.exibirLog(u8("Falha! ") + erros, kVermelho);
            if (c.interrompe) f.vErro = true;
            if (c.desfecho) f.vMsgRetorno = u8(kFalha);
            // 999 is logged in place of the reply's status, so a reply without a code stands apart
            // in the log even when the service answered with a success status.
            f.GravaLogIntegracao(ARecurso, 0, c.identificador, resp.texto, corpo, c.chaveFalha, 999, AIdAPI);
            return true;
        }
        // Stored before the outcome word and the success row, so if the update raises, neither
        // claims a success.
        if (c.grava) c.grava(codigo);
        if (c.desfecho) f.vMsgRetorno = u8(kSucesso);
        if (!c.logAntes)
            f.GravaLogIntegracao(ARecurso, 0, c.identificador, resp.texto, corpo, c.chave, resp.status, AIdAPI);
        f.exibirLog(u8(c.sucesso), kVerde);
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Covers the database write as well as the request, since both run inside the try block.
        if (c.desfecho) f.vMsgRetorno = u8(kFalha);
        // The service's error list when it gave one, else what went wrong.
        f.Falha(f.ultimaResposta.status, u8(c.rotulo), corpo, c.identificador,
                u8(c.falha) + (erros.isEmpty() ? resposta(f, e) : erros));
    }
    // Reached after Falha has reported the error. EAbort ends the sequence, and the EAbort handler
    // of busca lets it through without a second report.
    throw EAbort();
}

// Writes a code in one statement.
std::function<void(const QString&)> gravaCodigo(FrameMonitoramentoViagens& f, const char* sql, const QVariant& chave) {
    // The frame is held by reference and must outlive the function object; here it is run before
    // the method that built it returns. The key is copied, and the statement text is a constant.
    // Both statements must name their parameters :codigo and :chave.
    return [&f, sql, chave](const QString& codigo) {
        f.sessao().execute(QString::fromUtf8(sql), {{"codigo", codigo}, {"chave", chave}});
    };
}

const char* const kGravaVeiculo =
    "UPDATE KARVO_FRO.EQUIPAMENTO SET ID_INTEGRACAO_TRAFEGUS = :codigo WHERE CODIGO_EQUIPAMENTO = :chave";
// Serves the driver and the first assistant alike: both are employee rows found by their entity
// id, and the code goes to the same column.
const char* const kGravaMotorista =
    "UPDATE KARVO_RH.FUNCIONARIO SET ID_MOTORISTA_TRAFEGUS = :codigo WHERE ID_ENTIDADE = :chave";

}  // namespace

// Looks the vehicle up by plate and registers it when the service has none. The status is checked
// before the reply is parsed, unlike in the other look-ups, so an error page is judged by its
// status first. The lambda captures by reference, which holds because busca runs it before this
// method returns.
bool RotaTrafegus::BuscarVeiculoTrafegus(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const auto& d = f.romaneio;
    Busca b{.passo = "Buscando veículo",
            .rotulo = "BuscarVeiculo",
            .identificador = u8("BuscarVeiculo Placa: ") + d.placa_veiculo,
            .valor = d.placa_veiculo,
            .chave = f.chave(),
            .statusAntes = true,
            .encontrado = {"Veículo encontrado, iniciando atualização do veículo", kVerde},
            .naoEncontrado = {"Veículo não encontrado, iniciando inclusão do veículo", kPreto},
            .falha = "Atenção! Falha na Busca de Veículo - ",
            .grava = gravaCodigo(f, kGravaVeiculo, d.codigo_veiculo),
            .registra = [&] { return EnviarVeiculoTrafegus(f, AIdAPI, u8("EnviarVeiculo")); },
            .resultadoDoRegistro = true};
    return busca(f, AIdAPI, ARecurso, b);
}

// Normally reached from BuscarVeiculoTrafegus. It writes the same column as the look-up, so the
// vehicle ends up with its code either way. The failure row gets a "Romaneio: " prefix in its key,
// while the success row carries the bare shipment key.
bool RotaTrafegus::EnviarVeiculoTrafegus(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const auto& d = f.romaneio;
    Cadastro c{.passo = "Enviando veículo",
               .rotulo = "EnviarVeiculo",
               .identificador = u8("EnviarVeiculo Placa: ") + d.placa_veiculo,
               .chave = f.chave(),
               .chaveFalha = u8("Romaneio: ") + f.chave(),
               .corpo = envolto("veiculo", campos({{"placa", d.placa_veiculo}, {"tipo_veiculo", d.tipo_rodado}})),
               .membroCodigo = "codigo_veiculo",
               .limpaDepois = true,
               .sucesso = "Veículo enviado com sucesso!",
               .falha = "Atenção! Falha no Envio de Veículo - ",
               .grava = gravaCodigo(f, kGravaVeiculo, d.codigo_veiculo)};
    return cadastra(f, AIdAPI, ARecurso, c);
}

// The search goes by the driver's document, but the log row and the stored code are keyed by the
// driver's entity id, not by the shipment.
bool RotaTrafegus::BuscarMotorista(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const auto& d = f.romaneio;
    Busca b{.passo = "Buscando motorista",
            .rotulo = "BuscarMotorista",
            .identificador = u8("BuscarMotorista Romaneio: ") + f.chave(),
            .valor = d.cpf_cnpj_motorista,
            .chave = texto(d.id_entidade_motorista),
            .encontrado = {"Motorista encontrado, iniciando atualização do motorista", kVerde},
            .naoEncontrado = {"Motorista não encontrado, iniciando inclusão do motorista", kPreto},
            .falha = "Atenção! Falha na Busca de Motorista - ",
            .grava = gravaCodigo(f, kGravaMotorista, d.id_entidade_motorista),
            .registra = [&] { return EnviarMotorista(f, AIdAPI, u8("EnviarMotorista")); }};
    return busca(f, AIdAPI, ARecurso, b);
}

// Sends the document and the name. The reply carries the code as "codigo_motorista", and it goes
// to the same employee row that the look-up would have updated.
bool RotaTrafegus::EnviarMotorista(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const auto& d = f.romaneio;
    const QString chave = texto(d.id_entidade_motorista);
    Cadastro c{.passo = "Enviando Motorista",
               .rotulo = "EnviarMotorista",
               .identificador = u8("EnviarMotorista Romaneio: ") + f.chave(),
               .chave = chave,
               .chaveFalha = chave,
               .corpo = envolto("motorista", campos({{"cpf_motorista", d.cpf_cnpj_motorista}, {"nome", d.nome}})),
               .membroCodigo = "codigo_motorista",
               .limpaAntes = true,
               .sucesso = "Motorista enviado com sucesso!",
               .falha = "Atenção! Falha no Envio do Motorista - ",
               .grava = gravaCodigo(f, kGravaMotorista, d.id_entidade_motorista)};
    return cadastra(f, AIdAPI, ARecurso, c);
}

// Searches for the first assistant from the ajudante member, which must be filled beforehand. The
// outcome word is left alone, so what the vehicle or driver step put there survives. The search is
// logged whether or not it finds anybody.
bool RotaTrafegus::BuscarAjudante(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    Busca b{.passo = "Buscando Ajudante",
            .rotulo = "BuscarAjudante",
            .identificador = u8("BuscarAjudante Romaneio:") + f.chave(),
            .valor = ajudante.cpf_cnpj_entregador,
            .chave = texto(ajudante.id_entidade_entregador),
            .desfecho = false,
            .logAntes = true,
            .encontrado = {"Ajudante encontrado, iniciando atualização do ajudante", kPreto},
            .naoEncontrado = {"Ajudante não encontrado, iniciando inclusão do ajudante", kVerde},
            .falha = "Atenção! Falha na Busca do Ajudante - ",
            .envioFalha = "{}",
            .grava = gravaCodigo(f, kGravaMotorista, ajudante.id_entidade_entregador),
            .registra = [&] { return EnviarAjudante(f, AIdAPI, u8("EnviarAjudante")); }};
    return busca(f, AIdAPI, ARecurso, b);
}

// A refusal here is softer than for the others: it is shown and logged, but neither f.vErro nor
// the outcome word changes. An exception still ends in EAbort.
bool RotaTrafegus::EnviarAjudante(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const QString chave = texto(ajudante.id_entidade_entregador);
    Cadastro c{.passo = "Enviando ajudante",
               .rotulo = "EnviarAjudante",
               .identificador = u8("EnviarAjudante Romaneio: ") + f.chave(),
               .chave = chave,
               .chaveFalha = chave,
               .corpo = envolto("ajudante", campos({{"cpf_ajudante", ajudante.cpf_cnpj_entregador},
                                                    {"nome", ajudante.entregador_nome}})),
               .membroCodigo = "codigo_embarcador",
               .desfecho = false,
               .logAntes = true,
               .listaErros = false,
               .interrompe = false,
               .sucesso = "Ajudante enviado com sucesso!",
               .falha = "Atenção! Falha no Envio do Ajudante - ",
               .grava = gravaCodigo(f, kGravaMotorista, ajudante.id_entidade_entregador)};
    return cadastra(f, AIdAPI, ARecurso, c);
}

// abreViagem runs first because the carrier's document is taken from the trip rows. The code found
// is not stored; the trip document identifies the carrier by its document number.
bool RotaTrafegus::BuscarTransportador(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    abreViagem(f);
    // front() on an empty vector is undefined, hence the guard; without a trip row the document is
    // an empty string.
    const QString documento = viagens.empty() ? QString() : viagens.front().DOCUMENTO_TRANSPORTADOR;
    Busca b{.passo = "Buscando Transportador",
            .rotulo = "BuscarTransportador",
            .identificador = u8("BuscarTransportador Romaneio: ") + f.chave(),
            .valor = documento,
            .chave = documento,
            .encontrado = {"Transportador encontrado", kVerde},
            .naoEncontrado = {"Transportador não encontrado, iniciando inclusão do transportador", kVerde},
            .falha = "Atenção! Falha na Busca do Transportador - ",
            .envioFalha = "{}",
            .registra = [&] { return EnviarTransportador(f, AIdAPI, u8("EnviarTransportador")); }};
    return busca(f, AIdAPI, ARecurso, b);
}

// Reads the rows that BuscarTransportador opened and does not open them again. The carrier is sent
// as "pjur", with its corporate name filling both "nome" and "razao_social". No code is stored,
// yet a reply without one still sets the error flag.
bool RotaTrafegus::EnviarTransportador(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso) {
    const QString documento = viagens.empty() ? QString() : viagens.front().DOCUMENTO_TRANSPORTADOR;
    const QString razao = viagens.empty() ? QString() : viagens.front().RAZAO_SOCIAL;
    Cadastro c{.passo = "Enviando Transportador",
               .rotulo = "EnviarTransportador",
               .identificador = u8("EnviarTransportador Romaneio: ") + f.chave(),
               .chave = documento,
               .chaveFalha = documento,
               .corpo = envolto("transportador", campos({{"documento_transportador", documento},
                                                         {"tipo_pessoa", u8("pjur")},
                                                         {"nome", razao},
                                                         {"razao_social", razao}})),
               .membroCodigo = "codigo_transportador",
               .limpaAntes = true,
               .listaErros = false,
               .sucesso = "Transportador enviado com sucesso!",
               .falha = "Atenção! Falha no Envio do Transportador - "};
    return cadastra(f, AIdAPI, ARecurso, c);
}

}  // namespace integracao::trafegus
