#include "integrations/monitoring/monitoramento_viagens.h"

#include "integrations/conexao.h"
#include "integrations/monitoring/pathfind.h"

#include "secrets/secret.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <net/json.h>
#include <net/json_busca.h>
#include <ui/guard.h>

#include <QUrl>

#include <stdexcept>

namespace integracao::monitoramento {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

std::runtime_error erro(const QString& m) { return std::runtime_error(m.toStdString()); }

ConsoleLog& consoleLog() {
    static ConsoleLog c;
    return c;
}

std::map<QChar, std::function<std::unique_ptr<RotaMonitoramento>()>>& rotas() {
    static std::map<QChar, std::function<std::unique_ptr<RotaMonitoramento>()>> r{{QChar('P'), criaRotaPathFind}};
    return r;
}

bool mesmaOrigem(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

constexpr int kMaxRedirecionamentos = 5;
constexpr const char* kMascara = "****";

// A token reply as the log keeps it: its token members masked.
QString semToken(const QString& texto) {
    net::Json doc = net::parse(texto);
    if (!doc.is_object()) return texto;
    bool mascarou = false;
    for (const char* membro : {"token", "access_token", "refresh_token"}) {
        if (doc.contains(membro)) {
            doc[membro] = kMascara;
            mascarou = true;
        }
    }
    return mascarou ? net::dump(doc) : texto;
}
constexpr int kMinutosToken = 120;

const char* const kMensagemApi =
    "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
    "Comerciais, aba Sistema Monitoramento";
const char* const kLoginPendente = "Atenção, recurso login não parametrizado no Console de Integração";

int numero(const QVariant& v) {
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

QString getCamposJsonString(const QString& json, const QString& value) { return net::buscaCampoTexto(json, value); }

void defineConsoleLog(ConsoleLog console) { consoleLog() = std::move(console); }

void registraRota(QChar letra, std::function<std::unique_ptr<RotaMonitoramento>()> criador) {
    rotas()[letra.toUpper()] = std::move(criador);
}

// ---------------------------------------------------------------- the routes' defaults

bool RotaMonitoramento::indisponivel(FrameMonitoramentoViagens& f) {
    f.Falha(999, f.actionButton, {}, u8("Rota não disponível"),
            u8("Atenção, a operação ") + f.actionButton + u8(" do sistema de monitoramento ") + f.layout_integracao +
                u8(" não está disponível nesta instalação."));
    return false;
}
bool RotaMonitoramento::Envia(FrameMonitoramentoViagens& f, double) { return indisponivel(f); }
bool RotaMonitoramento::Resolve(FrameMonitoramentoViagens& f, double) { return indisponivel(f); }
bool RotaMonitoramento::Cancela(FrameMonitoramentoViagens& f, double) { return indisponivel(f); }
bool RotaMonitoramento::EnviaCarga(FrameMonitoramentoViagens& f, double) { return indisponivel(f); }
bool RotaMonitoramento::EnviaPedido(FrameMonitoramentoViagens& f, double) { return indisponivel(f); }
bool RotaMonitoramento::RoteirizadorRetorno(FrameMonitoramentoViagens& f, double) { return indisponivel(f); }
bool RotaMonitoramento::RoteirizadorCancelaRotas(FrameMonitoramentoViagens& f, double) { return indisponivel(f); }

// ---------------------------------------------------------------- the frame

FrameMonitoramentoViagens::FrameMonitoramentoViagens(hostdb::Session& s) : s_(s), log_(s.openSibling()) {}

FrameMonitoramentoViagens::~FrameMonitoramentoViagens() = default;

RotaMonitoramento* FrameMonitoramentoViagens::rota() {
    const QChar letra = layout_integracao.isEmpty() ? QChar() : layout_integracao.at(0).toUpper();
    if (!rota_ || letra != letraRota_) {
        const auto it = rotas().find(letra);
        rota_ = it != rotas().end() ? it->second() : std::make_unique<RotaMonitoramento>();
        letraRota_ = letra;
    }
    return rota_.get();
}

QString FrameMonitoramentoViagens::chave() const { return QString::number(vSequencialRomaneio, 'f', 0); }

void FrameMonitoramentoViagens::FormShow() {
    auto q = s_.prepare(QStringLiteral(
        "SELECT LAYOUT_INTEGRACAO, ID_API_CARGA_PATHFIND, ID_API_CARGA_TRAFEGUS, ID_API_RAVEX, ID_API_APISUL, "
        "CODIGO_PGR_PADRAO, ID_EMPRESA_RAVEX, ID_EMBARCADOR_RAVEX FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e"));
    q->bind(QStringLiteral("e"), vCodigoEmpresa);
    q->execute();
    if (q->next()) {
        layout_integracao = q->value(0).toString().trimmed();
        id_api_carga_pathfind = q->value(1);
        id_api_carga_trafegus = q->value(2);
        id_api_ravex = q->value(3);
        id_api_apisul = q->value(4);
        codigo_pgr_padrao = q->value(5);
        id_empresa_ravex = q->value(6);
        id_embarcador_ravex = q->value(7);
    }
    q.reset();
    const QString base = u8("Integração Monioramento de Viagem");
    struct Servico {
        const char* letra;
        const QVariant* id;
        const char* nome;
    };
    for (const Servico& sv : {Servico{"P", &id_api_carga_pathfind, "PathFind"},
                              Servico{"T", &id_api_carga_trafegus, "Trafegus"}, Servico{"X", &id_api_ravex, "Ravex"},
                              Servico{"A", &id_api_apisul, "ApisulLog"}}) {
        if (layout_integracao == QLatin1String(sv.letra)) {
            vIdApi = sv.id->toInt();
            caption_ = base + QStringLiteral(" - ") + QLatin1String(sv.nome);
        }
    }

    CarregaDadosRomaneio();
}

void FrameMonitoramentoViagens::CarregaDadosRomaneio() {
    auto r = s_.prepare(QStringLiteral(
        "SELECT NVL(R.ID_VIAGEM_TRAFEGUS, 0), NVL(P.ROTA_MONITORAMENTO_ID, '0'), LPAD(P.SEQUENCIAL_PEDIDO, 15, '0'), "
        "       NVL(R.STATUS_MONITORAMENTO, '0'), R.SEQUENCIAL_ROMANEIO, "
        "       CASE WHEN P.ROTA_MONITORAMENTO_ID IS NULL THEN 1 ELSE 0 END, R.CODIGO_VEICULO, R.CODIGO_MOTORISTA, "
        "       REPLACE(NVL(R.PLACA_VEICULO, EQ.PLACA), ' ', ''), "
        "       DECODE(EQ.TIPO_RODADO, 0, '1', 3, '2', 1, '3', 4, '5', 5, '6', 2, '7', ''), "
        "       EN.CPF_CNPJ, EN.NOME, F.ID_ENTIDADE, F.ID_MOTORISTA_TRAFEGUS, R.POLYLINE_ROTEIRIZADOR "
        "  FROM KARVO_VEN.ROMANEIO R "
        "  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
        "  JOIN KARVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
        "  LEFT JOIN KARVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA "
        "  LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE "
        " WHERE R.SEQUENCIAL_ROMANEIO = :r AND R.CODIGO_EMPRESA = :e "
        " ORDER BY P.SEQUENCIAL_PEDIDO"));
    r->bind(QStringLiteral("r"), vSequencialRomaneio);
    r->bind(QStringLiteral("e"), vCodigoEmpresa);
    r->execute();
    romaneio = DadosRomaneio{};
    if (r->next()) {
        DadosRomaneio& d = romaneio;
        d.encontrado = true;
        d.id_viagem_trafegus = r->value(0).toDouble();
        d.rota_monitoramento_id = r->value(1).toString();
        d.sequencial_pedido = r->value(2).toString();
        d.status_monitoramento = numero(r->value(3));
        d.sequencial_romaneio = r->value(4).toDouble();
        d.rota_monitoramento_pendente = r->value(5).toInt();
        d.codigo_veiculo = r->value(6);
        d.codigo_motorista = r->value(7);
        d.placa_veiculo = r->value(8).toString();
        d.tipo_rodado = r->value(9).toString();
        d.cpf_cnpj_motorista = r->value(10).toString();
        d.nome = r->value(11).toString();
        d.id_entidade_motorista = r->value(12);
        d.id_motorista_trafegus = r->value(13);
        d.polyline_roteirizador = r->value(14).toString();
    }
    r.reset();
    rota()->CarregaDados(*this);
}

// ---------------------------------------------------------------- buttons and operations

void FrameMonitoramentoViagens::botao(const QString& acao, Operacao op, int tratamento) {
    actionButton = acao;
    vRecurso.clear();
    vJsonEnvio.clear();
    vJsonRetorno.clear();
    vIdentificador.clear();
    vErro = false;
    try {
        (this->*op)(vIdApi, layout_integracao);
    } catch (const std::exception& e) {
        const QString bruta = QString::fromUtf8(e.what());
        // A failed step whose reply had a success status is not logged as concluded.
        const int status = vStatusCode >= 200 && vStatusCode <= 299 ? 999 : vStatusCode;
        if (tratamento == 0) {
            vJsonRetorno = bruta;
            exibirLog(bruta, kPreto);
            GravaLogIntegracao(ultimoRecurso_, 0, vIdentificador, bruta, vJsonEnvio, chave(), status, vIdApi);
            return;
        }
        QString texto = bruta;
        if (vStatusCode == 400 || (vStatusCode == 404 && tratamento == 1))
            texto = u8("Falha de Comunicação, verifique a URL no Cadastro de API");
        else if (vStatusCode == 403)
            texto = u8("Falha de Comunicação, verifique as regras de Acesso a Internet");
        else if (vStatusCode == 401)
            texto = u8("Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
        if (bruta.compare(QLatin1String("Operation aborted"), Qt::CaseInsensitive) == 0) texto.clear();
        vJsonRetorno = texto;
        exibirLog(texto, kVermelho);
        GravaLogIntegracao(vRecurso, 0, vIdentificador, texto, vJsonEnvio, chave(), status, vIdApi);
    }
}

// Handling of a button's error: 0 the raw message in black, 1 as Envia, 2 as Envia Carga.
void FrameMonitoramentoViagens::btn_EnviaClick() { botao(u8("Envia"), &FrameMonitoramentoViagens::OperacaoEnvia, 1); }
void FrameMonitoramentoViagens::btnCorrigeClick() {
    botao(u8("Resolve"), &FrameMonitoramentoViagens::OperacaoResolve, 0);
}
void FrameMonitoramentoViagens::btnCancelaClick() {
    botao(u8("Cancela"), &FrameMonitoramentoViagens::OperacaoCancela, 0);
}
void FrameMonitoramentoViagens::btnEnviaCargaClick() {
    botao(u8("Envia Carga"), &FrameMonitoramentoViagens::OperacaoEnviaCarga, 2);
}
void FrameMonitoramentoViagens::btnProcessaRetornoClick() {
    botao(u8("Processa Retorno"), &FrameMonitoramentoViagens::OperacaoRoteirizadorRetorno, 0);
}
void FrameMonitoramentoViagens::btnCancelaRotaClick() {
    botao(u8("Cancela Rota"), &FrameMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas, 0);
}
void FrameMonitoramentoViagens::btnEnviaPedidosClick() {
    botao(u8("Envia Pedido"), &FrameMonitoramentoViagens::OperacaoEnviaPedido, 0);
}

QString FrameMonitoramentoViagens::OperacaoEnvia(double AIdAPI, const QString& AIntegracao) {
    vViagemFaturada = false;
    vErro = false;
    const bool apisul = AIntegracao == QLatin1String("A");
    if (!apisul && !ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
    if (!Autenticacao(AIdAPI, apisul ? u8("SMP") : u8("Authenticate"))) return {};
    if (vErro) return {};
    const bool ok = rota()->Envia(*this, AIdAPI);
    // Every service: the send went through exactly when it ended without an error.
    vViagemFaturada = ok && !vErro;
    return {};
}

QString FrameMonitoramentoViagens::OperacaoResolve(double AIdAPI, const QString& AIntegracao) {
    const bool apisul = AIntegracao == QLatin1String("A");
    if (!apisul && !ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
    if (!Autenticacao(AIdAPI, apisul ? u8("SMP") : u8("Authenticate"))) return {};
    rota()->Resolve(*this, AIdAPI);
    return {};
}

QString FrameMonitoramentoViagens::OperacaoCancela(double AIdAPI, const QString& AIntegracao) {
    const bool apisul = AIntegracao == QLatin1String("A");
    if (!apisul && !ValidaParametrizacao(AIdAPI, AIntegracao)) return {};
    if (!Autenticacao(AIdAPI, apisul ? u8("SMP") : u8("Authenticate"))) return {};
    rota()->Cancela(*this, AIdAPI);
    return {};
}

QString FrameMonitoramentoViagens::OperacaoEnviaCarga(double AIdAPI, const QString& AIntegracao) {
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, u8("Authenticate"))) return {};
    rota()->EnviaCarga(*this, AIdAPI);
    return {};
}

QString FrameMonitoramentoViagens::OperacaoEnviaPedido(double AIdAPI, const QString& AIntegracao) {
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, u8("Authenticate"))) return {};
    rota()->EnviaPedido(*this, AIdAPI);
    return {};
}

QString FrameMonitoramentoViagens::OperacaoRoteirizadorRetorno(double AIdAPI, const QString& AIntegracao) {
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, u8("Authenticate"))) return {};
    rota()->RoteirizadorRetorno(*this, AIdAPI);
    return {};
}

QString FrameMonitoramentoViagens::OperacaoRoteirizadorCancelaRotas(double AIdAPI, const QString& AIntegracao) {
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, u8("Authenticate"))) return {};
    rota()->RoteirizadorCancelaRotas(*this, AIdAPI);
    return {};
}

// ---------------------------------------------------------------- validation

bool FrameMonitoramentoViagens::ValidaParametrizacao(double, const QString& AIntegracao) {
    auto q = s_.prepare(QStringLiteral(
        "SELECT NVL(STATUS_MONITORAMENTO, '0'), ID_INTEGRACAO_APISUL FROM KARVO_VEN.ROMANEIO "
        " WHERE SEQUENCIAL_ROMANEIO = :r"));
    q->bind(QStringLiteral("r"), vSequencialRomaneio);
    q->execute();
    statusRomaneio = q->next() ? numero(q->value(0)) : 0;
    q.reset();

    bool ok = true;
    const auto falha = [&](const QString& recurso, const QString& identificador, const QString& mensagem) {
        Falha(999, recurso, {}, identificador, mensagem);
        ok = false;
    };
    const bool P = AIntegracao == QLatin1String("P"), T = AIntegracao == QLatin1String("T"),
               X = AIntegracao == QLatin1String("X");
    const bool envia = actionButton == QLatin1String("Envia"), resolve = actionButton == QLatin1String("Resolve"),
               cancela = actionButton == QLatin1String("Cancela");
    const int st = statusRomaneio;
    if (P) {
        if (id_api_carga_pathfind.isNull())
            falha(u8("Parametrização"), u8("API não encontrada"), u8(kMensagemApi));
        else if (st != 3 && cancela)
            falha(u8("Validação Romaneio "), u8("Viagem não liberada"), u8("Atenção viagem não liberada!"));
    }
    if (T) {
        if (id_api_carga_trafegus.isNull())
            falha(u8("Parametrização"), u8("API não encontrada"), u8(kMensagemApi));
        else if (codigo_pgr_padrao.isNull())
            falha(u8("Parametrização"), u8("Código PGR Padrão não encontrada"),
                  u8("Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. "
                     "Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento"));
        if (st == 1 && envia)
            falha(u8("Validação Romaneio Trafegus"), chave(), u8("Atenção Viagem Agendada, utilize a opção resolve!"));
        if (st == 3 && cancela) falha(u8("Validação Romaneio Trafegus"), chave(), u8("Atenção, Viagem Cancelada"));
    }
    if (X && id_api_ravex.isNull()) falha(u8("Parametrização"), u8("API não encontrada"), u8(kMensagemApi));
    if (!X && st == 0 && resolve)
        falha(P ? u8("Validação Romaneio Pathfind") : T ? u8("Validação Romaneio Trafegus") : vRecurso, chave(),
              u8("Atenção, viagem não enviada, utilize o botão Envia"));
    if (P && st == 3 && (envia || resolve)) falha(u8("Validação Romaneio Pathfind"), chave(), u8("Viagem Liberada"));
    if (T && st == 3 && (envia || resolve))
        falha(u8("Validação Romaneio Trafegus"), chave(), u8("Atenção Viagem Cancelada"));
    if (P && st == 2 && envia)
        falha(u8("Validação Romaneio Pathfind"), chave(), u8("Viagem em Liberação, utilize a opção Resolve"));
    if (T && st == 2 && envia) falha(u8("Validação Romaneio Trafegus"), chave(), u8("Atenção Viagem Enviada!"));

    if (!P) return ok;
    const QVariant semRota = s_.scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_PEDIDO) FROM KARVO_VEN.PEDIDO "
                                                      " WHERE SEQUENCIAL_ROMANEIO = :r AND ROTA_MONITORAMENTO_ID IS NULL"),
                                       {{"r", vSequencialRomaneio}});
    if (!semRota.isNull())
        falha(u8("Validação Romaneio"), u8("Pedido sem id de monitoramento"),
              u8("Atenção, pedido ") + QString::number(semRota.toDouble(), 'f', 0) +
                  u8(" não possui id de monitoramento informado "));
    if (!ok) return false;
    rotasPoi.clear();
    auto p = s_.prepare(QStringLiteral(
        "SELECT ROTA_MONITORAMENTO_ID, ROTA_MONITORAMENTO_POI FROM KARVO_VEN.PEDIDO "
        " WHERE SEQUENCIAL_ROMANEIO = :r AND ROTA_MONITORAMENTO_POI IS NOT NULL "
        " GROUP BY ROTA_MONITORAMENTO_ID, ROTA_MONITORAMENTO_POI ORDER BY MIN(SEQUENCIAL_PEDIDO)"));
    p->bind(QStringLiteral("r"), vSequencialRomaneio);
    p->execute();
    while (p->next()) rotasPoi.push_back({p->value(0).toString(), p->value(1).toString()});
    p.reset();
    if (rotasPoi.empty())
        falha(u8("Validação Romaneio"), u8("Pedido sem poi de monitoramento"),
              u8("Atenção, pedido ") + u8(" não possui poi de monitoramento informado "));
    return ok;
}

// ---------------------------------------------------------------- registry and authentication

RegistroIntegracao FrameMonitoramentoViagens::ParametrosIntegracao(double AIdAPI, const QString& ARecurso) {
    ultimoRecurso_ = ARecurso;
    RegistroIntegracao r;
    auto q = log_->prepare(QStringLiteral(
        "SELECT A.ID_INTEGRACAO_API, A.NOME, TRIM(A.DOMINIO), TRIM(A.USUARIO), TRIM(A.SENHA), TRIM(A.TOKEN), "
        "       UPPER(R.NOME_RECURSO), A.URL || R.STORED_PROCEDURE, R.ID_INTEGRACAO_RECURSO, "
        "       TO_CHAR(R.PONTEIRO_INTEGRACAO, 'DD/MM/YYYY HH24:MI:SS'), A.VALIDADE_TOKEN "
        "  FROM KARVO_MAT.INTEGRACAO_API A "
        "  JOIN KARVO_MAT.INTEGRACAO_RECURSO R ON R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API "
        " WHERE A.ID_INTEGRACAO_API = :api AND UPPER(R.NOME_RECURSO) = UPPER(:recurso) "
        " ORDER BY R.ID_INTEGRACAO_RECURSO"));
    q->bind(QStringLiteral("api"), AIdAPI);
    q->bind(QStringLiteral("recurso"), ARecurso);
    q->execute();
    if (!q->next()) return r;
    r.encontrado = true;
    r.idApi = q->value(0).toDouble();
    r.nome = q->value(1).toString();
    r.operador = q->value(2).toString();
    r.usuario = q->value(3);
    r.senha = q->value(4);
    r.token = q->value(5);
    r.nomeRecurso = q->value(6).toString();
    r.recurso = q->value(7).toString();
    r.idRecurso = q->value(8).toDouble();
    r.ponteiro = q->value(9).toString();
    r.validadeToken = q->value(10);
    return r;
}

QString FrameMonitoramentoViagens::decifra(const QVariant& guardado, double AIdAPI) {
    if (guardado.isNull()) return {};
    try {
        const QString claro = edoc::decryptSecret(edoc::secretKey(s_.path()), guardado.toString());
        guardaSegredo(claro);
        return claro;
    } catch (const std::exception&) {
        throw erro(u8("Não foi possível decifrar as credenciais da API %1: verifique a chave de criptografia das "
                      "configurações.")
                       .arg(AIdAPI, 0, 'f', 0));
    }
}

void FrameMonitoramentoViagens::guardaSegredo(const QString& segredo) {
    if (segredo.isEmpty()) return;
    // As it stands and as a JSON text carries it.
    const QString json = net::dump(net::jsonText(segredo));
    for (const QString& s : {segredo, json.mid(1, json.size() - 2)})
        if (!segredos_.contains(s)) segredos_ << s;
}

QString FrameMonitoramentoViagens::semSegredos(QString texto) const {
    // Wherever else a secret shows up; a short one could be part of other words.
    for (const QString& s : segredos_)
        if (s.size() >= 6) texto.replace(s, QString::fromLatin1(kMascara));
    return texto;
}

bool FrameMonitoramentoViagens::Autenticacao(double AIdAPI, const QString& ARecurso) {
    exibirLog(u8("Executando Autenticação"), kPreto);
    const RegistroIntegracao r = ParametrosIntegracao(AIdAPI, ARecurso);
    bool ok = true;
    if (!r.encontrado || r.usuario.isNull() || r.senha.isNull()) {
        Falha(999, u8("Authenticate"), {}, u8("Autenticação Pendente"), u8(kLoginPendente));
        ok = false;
    }
    if (!r.encontrado) {
        Falha(999, u8("Authenticate"), {}, u8("Recurso Pendente"),
              u8("Atenção, recurso ") + ARecurso + u8(" não parametrizado na API ") + QString::number(AIdAPI, 'f', 0) +
                  u8(", verifique no console de Integração."));
        ok = false;
    }
    if (!ok) throw EAbort();

    const QString letra = layout_integracao;
    if (letra == QLatin1String("T")) {
        basicUsuario_ = r.usuario.toString();
        basicSenha_ = decifra(r.senha, AIdAPI);
        bearer_ = false;
        return true;
    }
    if (letra != QLatin1String("P") && letra != QLatin1String("X")) return true;

    // The stored token serves until its own validity; a failed request does not extend it.
    bool cache = false;
    if (!r.token.isNull() && !r.validadeToken.isNull() && r.validadeToken.toDateTime() >= hostdb::clock::now()) {
        try {
            accessToken = decifra(r.token, AIdAPI);
            cache = !accessToken.isEmpty();
        } catch (const std::exception&) {
            cache = false;
        }
    }
    if (!cache) {
        try {
            requisitaToken(r, AIdAPI, ARecurso);
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            Falha(999, u8("Authenticate"), {}, u8("Autenticação Pendente"), QString::fromUtf8(e.what()));
            return false;
        }
        if (vErro) return false;
    }
    bearer_ = true;
    basicUsuario_.clear();
    basicSenha_.clear();
    return true;
}

void FrameMonitoramentoViagens::requisitaToken(const RegistroIntegracao& r, double AIdAPI, const QString& ARecurso) {
    const bool ravex = layout_integracao == QLatin1String("X");
    const QString usuario = r.usuario.toString();
    const QString senha = decifra(r.senha, AIdAPI);
    QByteArray corpo;
    QString envioLog;
    if (ravex) {
        corpo = "password=" + QUrl::toPercentEncoding(senha) + "&username=" + QUrl::toPercentEncoding(usuario) +
                "&grant_type=password";
        envioLog = QStringLiteral("{}");
    } else {
        net::Json j = net::Json::object();
        j["operationCode"] = r.operador.toStdString();
        j["userCode"] = usuario.toStdString();
        j["uuid"] = senha.toStdString();
        corpo = net::dump(j).toUtf8();
        j["uuid"] = kMascara;
        envioLog = net::dump(j);
    }
    // No authenticator on the token request itself.
    const bool bearer = bearer_;
    const QString bu = basicUsuario_, bs = basicSenha_;
    bearer_ = false;
    basicUsuario_.clear();
    basicSenha_.clear();
    Resposta resp;
    QString token;
    try {
        resp = Executa("POST", r.recurso, corpo,
                       ravex ? QByteArray("application/x-www-form-urlencoded") : QByteArray("application/json"),
                       true);
        const net::Json doc = net::parse(resp.texto);
        if (!doc.is_object()) throw erro(resp.texto);
        token = net::memberText(doc, ravex ? "access_token" : "token");
        if (token.isEmpty()) throw erro(resp.texto);
    } catch (const std::exception& e) {
        bearer_ = bearer;
        basicUsuario_ = bu;
        basicSenha_ = bs;
        const QString retorno =
            ultimaResposta.status ? semToken(ultimaResposta.texto) : QString::fromUtf8(e.what());
        Falha(ultimaResposta.status, u8("Authenticate"), semSegredos(envioLog), u8("Validação Token Pendente"),
              u8("Erro ao executar ") + semSegredos(retorno));
        GravaLogIntegracao(ARecurso, 0, u8("Atualização Token Falha"), retorno, envioLog, chave(), 999, AIdAPI);
        return;
    }
    accessToken = token;
    guardaSegredo(token);
    log_->execute(QStringLiteral("UPDATE KARVO_MAT.INTEGRACAO_API SET TOKEN = :t, VALIDADE_TOKEN = :v "
                                 " WHERE ID_INTEGRACAO_API = :api"),
                  {{"t", edoc::encryptSecret(edoc::secretKey(s_.path()), token)},
                   {"v", hostdb::clock::now().addSecs(kMinutosToken * 60)},
                   {"api", AIdAPI}});
    GravaLogIntegracao(ARecurso, 0, u8("Atualização Token"), semToken(resp.texto), envioLog, chave(), resp.status,
                       AIdAPI);
}

// ---------------------------------------------------------------- requests

RegistroIntegracao FrameMonitoramentoViagens::Preambulo(const QString& passo, double AIdAPI, const QString& ARecurso,
                                                        const QString& rotulo) {
    exibirLog(passo, kPreto);
    RegistroIntegracao r = ParametrosIntegracao(AIdAPI, ARecurso);
    if (!r.encontrado || r.usuario.isNull() || r.senha.isNull()) {
        Falha(999, rotulo, {}, u8("Autenticação Pendente"), u8(kLoginPendente));
        throw EAbort();
    }
    return r;
}

FrameMonitoramentoViagens::Resposta FrameMonitoramentoViagens::Executa(const QByteArray& metodo, const QString& url,
                                                                       const QByteArray& corpo,
                                                                       const QByteArray& contentType,
                                                                       bool credencialNoCorpo) {
    ultimaResposta = {};
    net::Request req;
    req.method = metodo;
    req.url = QUrl(url);
    req.headers = {{"Content-Type", contentType}};
    req.headers += cabecalhosRota;
    req.body = corpo;
    req.credentialInBody = credencialNoCorpo;
    req.timeoutMs = limiteIntegracaoMs(s_.path());
    req.maxReplyBytes = limiteRespostaBytes(s_.path());
    if (bearer_) {
        req.bearerToken = accessToken;
    } else if (!basicUsuario_.isEmpty()) {
        req.user = basicUsuario_;
        req.password = basicSenha_;
    }
    const QUrl origem = req.url;
    net::HttpClient client;
    net::Response resp = client.send(req);
    for (int i = 0; resp.status >= 300 && resp.status < 400 && !resp.header("Location").isEmpty(); ++i) {
        const QUrl destino = req.url.resolved(QUrl(QString::fromUtf8(resp.header("Location"))));
        if (i >= kMaxRedirecionamentos || !mesmaOrigem(origem, destino))
            throw erro(u8("Redirecionamento recusado para ") + net::shownUrl(destino));
        req.url = destino;
        if (resp.status == 303) {
            req.method = "GET";
            req.body.clear();
        }
        resp = client.send(req);
    }
    switch (resp.error) {
    case net::ErrorKind::None:
    case net::ErrorKind::HttpStatus:
        break;
    case net::ErrorKind::ConnectionRefused:
        throw erro(u8("Conexão recusada por ") + net::shownUrl(req.url));
    case net::ErrorKind::Timeout:
        throw erro(u8("Tempo limite esgotado (%1 s, configuração %2) em ")
                       .arg(req.timeoutMs / 1000.0)
                       .arg(QString::fromLatin1(kTimeoutSetting)) +
                   net::shownUrl(req.url));
    default:
        throw erro(u8("Falha de rede: ") + resp.errorText);
    }
    ultimaResposta = {resp.status, QString::fromUtf8(resp.body)};
    if (resp.status >= 500)
        throw erro(QStringLiteral("HTTP %1: ").arg(resp.status) + ultimaResposta.texto.left(500));
    return ultimaResposta;
}

void FrameMonitoramentoViagens::ValidaStatusCode(int status) {
    if (status == 400 || status == 404) throw erro(u8("Falha de Comunicação, verifique a URL no Cadastro de API"));
    if (status == 401) throw erro(u8("Acesso não Autorizado, verifique as Credenciais no Cadastro de API"));
    if (status == 403) throw erro(u8("Falha de Comunicação, verifique as regras de Acesso a Internet"));
    if (status >= 400 && status <= 499) throw erro(u8("Falha de Comunicação"));
}

void FrameMonitoramentoViagens::Falha(int status, const QString& recurso, const QString& envio,
                                      const QString& identificador, const QString& mensagem) {
    vStatusCode = status;
    vRecurso = recurso;
    vJsonEnvio = semSegredos(envio);
    vIdentificador = identificador;
    exibirLog(semSegredos(mensagem), kVermelho);
    vErro = true;
}

void FrameMonitoramentoViagens::GravaStatus(int status) {
    s_.execute(QStringLiteral("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :s WHERE SEQUENCIAL_ROMANEIO = :r"),
               {{"s", QString::number(status)}, {"r", vSequencialRomaneio}});
}

// ---------------------------------------------------------------- logs

void FrameMonitoramentoViagens::exibirLog(const QString& texto, const QColor& cor) {
    if (consoleLog() && consoleLog()(texto, cor)) return;
    // The text and a line break as one entry: an empty line follows each.
    memo_ += texto + QStringLiteral("\n\n");
    escreveMemo(texto, cor);
}

void FrameMonitoramentoViagens::escreveMemo(const QString&, const QColor&) {}

void FrameMonitoramentoViagens::defineRequest(const QString& texto) {
    request_ = texto;
    escreveRequest(texto);
}

void FrameMonitoramentoViagens::GravaLogIntegracao(const QString& ARecurso, int tipo, const QString& identificador,
                                                   const QString& retorno, const QString& envio, const QString& chave,
                                                   int status, double AIdApi) {
    static const char* const kTipos[] = {"INCLUSÃO", "ALTERAÇÃO", "CONSULTA", "EXCLUSÃO", "PATCH"};
    QString rotulo = identificador;
    if (tipo >= 0 && tipo <= 4)
        rotulo = identificador.isEmpty() ? u8(kTipos[tipo]) : identificador + u' ' + u8(kTipos[tipo]);
    QString situacao = u8("ERRO DESCONHECIDO");
    int resolve = 1;
    if (status >= 200 && status <= 299) {
        situacao = u8("Integração Concluida");
        resolve = 0;
    } else if (status >= 300 && status <= 414) {
        situacao = u8("Integração Pendente (Cliente)");
    } else if (status >= 500 && status <= 511) {
        situacao = u8("Integração Pendente (Servidor)");
    } else if (status == 999) {
        situacao = u8("Integração Pendente (Falha)");
    }
    const RegistroIntegracao r = ParametrosIntegracao(AIdApi, ARecurso);
    if (!r.encontrado) return;
    const QString ret = semSegredos(retorno).left(2000);
    const QDateTime agora = hostdb::clock::now();
    log_->execute(QStringLiteral("INSERT INTO KARVO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, "
                                 "TIMESTAMP_LOG, IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, "
                                 "MENSAGEM_RETORNO, RESOLVE_INTEGRACAO) "
                                 "VALUES (:id, :recurso, :agora, :identificador, :chave, :situacao, :envio, :retorno, "
                                 ":mensagem, :resolve)"),
                  {{"id", Sequence(QStringLiteral("KARVO_MAT.SQ_INTEGRACAO_LOG"))},
                   {"recurso", r.idRecurso},
                   {"agora", agora},
                   {"identificador", rotulo},
                   {"chave", chave},
                   {"situacao", situacao},
                   {"envio", semSegredos(envio)},
                   {"retorno", ret},
                   {"mensagem", layout_integracao == QLatin1String("T") ? vMsgRetorno : ret},
                   {"resolve", resolve}});
    if (ARecurso != QLatin1String("obterRotas"))
        log_->execute(QStringLiteral("UPDATE KARVO_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :agora "
                                     " WHERE ID_INTEGRACAO_RECURSO = :id"),
                      {{"agora", agora}, {"id", r.idRecurso}});
}

double FrameMonitoramentoViagens::Sequence(const QString& ANome_Sequence) {
    const QString nome = ANome_Sequence.trimmed();
    try {
        return log_->scalar(QStringLiteral("SELECT ") + nome + QStringLiteral(".NEXTVAL FROM DUAL")).toDouble();
    } catch (const std::exception&) {
        throw erro(u8("Sequence ") + nome + u8(" não existe!"));
    }
}

}  // namespace integracao::monitoramento
