#pragma once
// The trip-monitoring frame: the state of the trip-monitoring screen and what
// every route shares: the company's parameters checked against the
// shipment's monitoring status, the authentication with its token cache, the
// common preamble of a request, the JSON member search, the screen log and
// the integration log, and the operations behind the buttons. No widgets:
// the screen (integracao_monitoramento_viagens.h) shows what it logs.

#include <net/http.h>

#include <QColor>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace hostdb {
class Session;
}

namespace integracao::monitoramento {

// Colours of the log.
inline const QColor kPreto{0, 0, 0};
inline const QColor kVermelho{255, 0, 0};
inline const QColor kVerde{0, 128, 0};
inline const QColor kDestaque{0, 120, 215};  // the system's highlight

// The value of the first scalar member named `value` (trimmed, without case),
// depth first in document order; of an array only its first element is
// searched. Empty when not found or on any failure.
QString getCamposJsonString(const QString& json, const QString& value);

// A visible console that takes the screen's log lines instead of its memo:
// answers true when it took the line. Unset: none.
using ConsoleLog = std::function<bool(const QString& texto, const QColor& cor)>;
void defineConsoleLog(ConsoleLog console);

class FrameMonitoramentoViagens;

// The requests of one service (the layout letter), run by the operations.
// Each step returns false, raises, or stops silently (EAbort) after its red
// line; the default of a step the service does not have is a red line.
class RotaMonitoramento {
public:
    virtual ~RotaMonitoramento() = default;
    // After the shipment is loaded (the service's own queries).
    virtual void CarregaDados(FrameMonitoramentoViagens&) {}
    virtual bool Envia(FrameMonitoramentoViagens& f, double AIdAPI);
    virtual bool Resolve(FrameMonitoramentoViagens& f, double AIdAPI);
    virtual bool Cancela(FrameMonitoramentoViagens& f, double AIdAPI);
    virtual bool EnviaCarga(FrameMonitoramentoViagens& f, double AIdAPI);
    virtual bool EnviaPedido(FrameMonitoramentoViagens& f, double AIdAPI);
    virtual bool RoteirizadorRetorno(FrameMonitoramentoViagens& f, double AIdAPI);
    virtual bool RoteirizadorCancelaRotas(FrameMonitoramentoViagens& f, double AIdAPI);

protected:
    // The red line of a step this installation's route does not have.
    static bool indisponivel(FrameMonitoramentoViagens& f);
};
// The route of a layout letter; registering replaces the one before.
void registraRota(QChar letra, std::function<std::unique_ptr<RotaMonitoramento>()> criador);

// One row of the API registry for an API and a resource (Q_ParametrosIntegracao).
struct RegistroIntegracao {
    bool encontrado = false;
    double idApi = 0;
    QString nome;
    QString operador;  // the API's dominio
    QVariant usuario, senha;  // Null when not registered; senha as stored (encrypted)
    QVariant token;  // as stored (encrypted)
    QVariant validadeToken;  // until when the stored token is used
    QString nomeRecurso;  // upper case
    QString recurso;  // the API's url followed by the resource's path
    double idRecurso = 0;
    QString ponteiro;
};

// Q_Romaneio's first row.
struct DadosRomaneio {
    bool encontrado = false;
    double id_viagem_trafegus = 0;
    QString rota_monitoramento_id = QStringLiteral("0");
    QString sequencial_pedido;  // left-padded to 15
    int status_monitoramento = 0;
    double sequencial_romaneio = 0;
    int rota_monitoramento_pendente = 0;
    QVariant codigo_veiculo, codigo_motorista;
    QString placa_veiculo;
    QString tipo_rodado;
    QString cpf_cnpj_motorista;
    QString nome;
    QVariant id_entidade_motorista;
    QVariant id_motorista_trafegus;
    QString polyline_roteirizador;
};

class FrameMonitoramentoViagens {
public:
    explicit FrameMonitoramentoViagens(hostdb::Session& s);
    virtual ~FrameMonitoramentoViagens();
    FrameMonitoramentoViagens(const FrameMonitoramentoViagens&) = delete;
    FrameMonitoramentoViagens& operator=(const FrameMonitoramentoViagens&) = delete;

    // Screen state.
    int vCodigoEmpresa = 0;
    double vSequencialRomaneio = 0;
    int vIdApi = 0;
    int vStatusCode = 0;
    QString accessToken;
    QString actionButton;
    QString vRecurso;
    QString vJsonEnvio;
    QString vJsonRetorno;
    QString vIdentificador;
    QString vMsgRetorno;
    bool vErro = false;
    bool vViagemFaturada = false;
    bool vExisteTransportadora = false;
    QString vForm;

    // Set by the screen that drives the route planner, none of this system's:
    // its vehicle list's current equipment, the client-type description of
    // its current order, its default freight modality, the route to cancel.
    QVariant vCodigoEquipamento;
    QString vDescricaoTipoCliente;
    QString vFretePadrao;
    double vidRetornoRoteirizador = 0;

    // Q_Parametros.
    QString layout_integracao;
    QVariant id_api_carga_pathfind, id_api_carga_trafegus, id_api_ravex, id_api_apisul, codigo_pgr_padrao;
    QVariant id_empresa_ravex, id_embarcador_ravex;
    DadosRomaneio romaneio;
    // Q_ValidaStatusRomaneio's status, and Q_ValidaRotaMonitoramentoPOI's rows.
    int statusRomaneio = 0;
    struct RotaPoi {
        QString rota, poi;
    };
    std::vector<RotaPoi> rotasPoi;

    // The memo's text: each entry followed by an empty line.
    const QString& memoRetorno() const { return memo_; }
    // The hidden memo mmRequest: the last request its SOAP caller sent.
    const QString& mmRequest() const { return request_; }
    void defineRequest(const QString& texto);

    // The screen's show: parameters, API id and caption by layout, shipment data.
    void FormShow();
    QString caption() const { return caption_; }
    // Q_Romaneio's first row, then the route's own queries.
    void CarregaDadosRomaneio();

    // The buttons: each sets actionButton, clears the failure state and runs
    // its operation, catching every error as its button does.
    void btn_EnviaClick();
    void btnCorrigeClick();
    void btnCancelaClick();  // after the screen's confirmation
    void btnEnviaCargaClick();
    void btnProcessaRetornoClick();
    void btnCancelaRotaClick();
    void btnEnviaPedidosClick();

    QString OperacaoEnvia(double AIdAPI, const QString& AIntegracao);
    QString OperacaoResolve(double AIdAPI, const QString& AIntegracao);
    QString OperacaoCancela(double AIdAPI, const QString& AIntegracao);
    QString OperacaoEnviaCarga(double AIdAPI, const QString& AIntegracao);
    QString OperacaoEnviaPedido(double AIdAPI, const QString& AIntegracao);
    QString OperacaoRoteirizadorRetorno(double AIdAPI, const QString& AIntegracao);
    QString OperacaoRoteirizadorCancelaRotas(double AIdAPI, const QString& AIntegracao);

    bool ValidaParametrizacao(double AIdAPI, const QString& AIntegracao);
    bool Autenticacao(double AIdAPI, const QString& ARecurso);

    // What the routes share.
    RegistroIntegracao ParametrosIntegracao(double AIdAPI, const QString& ARecurso);
    // Steps 1 to 3 of the preamble: logs the step, looks the resource up and
    // stops silently with the failure state labelled `rotulo` when it or its
    // credentials are missing.
    RegistroIntegracao Preambulo(const QString& passo, double AIdAPI, const QString& ARecurso, const QString& rotulo);
    // A request at `url` with the screen's authenticator, the settings'
    // time-out, redirects within the address's origin; a 5xx reply, no
    // connection or a time-out raise. The reply's text and status come back.
    struct Resposta {
        int status = 0;
        QString texto;
    };
    Resposta ultimaResposta;  // of the last request, also when it raised
    // Headers a route adds to each of its requests.
    QList<net::Header> cabecalhosRota;
    Resposta Executa(const QByteArray& metodo, const QString& url, const QByteArray& corpo,
                     const QByteArray& contentType = "application/json", bool credencialNoCorpo = false);
    static void ValidaStatusCode(int status);
    void exibirLog(const QString& texto, const QColor& cor);
    void GravaLogIntegracao(const QString& ARecurso, int tipo, const QString& identificador, const QString& retorno,
                            const QString& envio, const QString& chave, int status, double AIdApi);
    double Sequence(const QString& ANome_Sequence);
    // Fills the failure state, logs `mensagem` in red and sets the error flag.
    void Falha(int status, const QString& recurso, const QString& envio, const QString& identificador,
               const QString& mensagem);
    // Sets STATUS_MONITORAMENTO of the shipment.
    void GravaStatus(int status);
    // The shipment number as the log rows key it.
    QString chave() const;
    hostdb::Session& sessao() { return s_; }
    // The text with every stored secret of the screen (password, token) masked.
    QString semSegredos(QString texto) const;
    // A stored secret of the registry in the clear; raises a clear message
    // when the settings' key cannot read it.
    QString decifra(const QVariant& guardado, double AIdAPI);

protected:
    // The memo's own painting (the screen's rich text); the text is kept here.
    virtual void escreveMemo(const QString& texto, const QColor& cor);
    virtual void escreveRequest(const QString&) {}

private:
    using Operacao = QString (FrameMonitoramentoViagens::*)(double, const QString&);
    void botao(const QString& acao, Operacao op, int tratamento);
    RotaMonitoramento* rota();
    void requisitaToken(const RegistroIntegracao& r, double AIdAPI, const QString& ARecurso);
    void guardaSegredo(const QString& segredo);

    hostdb::Session& s_;
    std::unique_ptr<hostdb::Session> log_;  // registry and log: each statement on its own
    std::unique_ptr<RotaMonitoramento> rota_;
    QChar letraRota_;
    QString memo_;
    QString request_;
    QString caption_ = QString::fromUtf8("Integração Monioramento de Viagem");
    QString ultimoRecurso_;  // the resource of the last registry look-up
    // The REST client's authenticator.
    QString basicUsuario_, basicSenha_;
    bool bearer_ = false;
    QStringList segredos_;
};

}  // namespace integracao::monitoramento
