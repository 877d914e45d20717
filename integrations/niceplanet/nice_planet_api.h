#pragma once
// The socio-environmental monitoring service (HTTPS, JSON): authentication,
// the registrations of ranchers, properties, their links and documents, the
// look-ups, and the monitoring request and its answer. Every exchange is
// written to the integration log (KARVO_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG)
// with the password and the token masked.

#include "integrations/clientes/nice_planet_api.h"

#include <QString>

#include <memory>

namespace hostdb {
class Session;
class Statement;
}

namespace integracao::niceplanet {

using purchase::TMonitoramento;

// Settings entry: extra CA certificates (PEM) trusted for the service.
inline constexpr const char* kCaSetting = "integracao/ca_file";

struct TResultado {
    bool result = false;
    QString jsonEnvio, jsonRetorno, mensagemRetorno, situacaoIntegracao, chave, situacao;
};
struct TAutenticacao {
    QString status, smessage, token, jsonEnviado, jsonRetorno;
};
struct TPecuarista {
    QString idPecuarista, status;
};
struct TArquivo {
    QString idArquivo, url, status;
};
struct TNFe {
    QString idNFe, status;
};
struct TGTA {
    QString idGTA, status;
};
struct TVinculo {
    QString idVinculo, status;
};
struct TPropriedade {
    QString idPropriedade;
    TPecuarista pecuarista;
    QString idVinculo, status, jsonEnvio, jsonRetorno;
};

enum class tMetodo { POST, GET, PUT };

class tNicePlanetAPI final : public purchase::tNicePlanetAPI {
public:
    explicit tNicePlanetAPI(hostdb::Session& dataBase);
    ~tNicePlanetAPI() override;
    tNicePlanetAPI(const tNicePlanetAPI&) = delete;
    tNicePlanetAPI& operator=(const tNicePlanetAPI&) = delete;

    // Raises "Autenticação SMGEO - " + the failure's message.
    TAutenticacao autenticacao(const QString& chave, const QString& prefixo);
    TPecuarista listarPecuarista(const QString& cpf, const QString& id_ordem_compra_gado);
    TPropriedade listarPropriedade(const QString& car, const QString& id_ordem_compra_gado,
                                   const QString& tokenMonitoramento);
    TPecuarista listarPecuaristaOffline(const QString& id_ordem_compra_gado, const QString& id_propriedade_rural);
    TPropriedade listarPropriedadeOffline(const QString& id_ordem_compra_gado, const QString& id_propriedade_rural);
    TMonitoramento obterMonitoramento(const QString& car, const QString& unidade_origem,
                                      const QString& id_ordem_compra_gado, const QString& idSolicitacao,
                                      bool exibirMensagem, const QString& prioridade, const QString& observacao,
                                      const QString& id_propriedade_rural) override;

    // The registrations: the failure's message comes back in status, never raised.
    TPecuarista inserirPecuarista(const QString& idPecuarista, const QString& jsonEnvio, QString& jsonRetorno);
    TPecuarista alterarPecuarista(const QString& idPecuarista, const QString& jsonEnvio, QString& jsonRetorno);
    TPropriedade inserirPropriedade(const QString& idPropriedade, const QString& jsonEnvio, QString& jsonRetorno);
    TPropriedade alterarPropriedade(const QString& idPropriedade, const QString& jsonEnvio, QString& jsonRetorno);
    TVinculo inserirVinculo(const QString& idVinculo, const QString& jsonEnvio, QString& jsonRetorno);
    TVinculo alterarVinculo(const QString& idVinculo, const QString& jsonEnvio, QString& jsonRetorno);
    TArquivo inserirArquivoPecuarista(const QString& idArquivo, const QString& jsonEnvio, QString& jsonRetorno);
    TArquivo alterarArquivoPecuarista(const QString& idArquivo, const QString& jsonEnvio, QString& jsonRetorno);
    TArquivo inserirArquivoPropriedade(const QString& idArquivo, const QString& jsonEnvio, QString& jsonRetorno);
    TArquivo alterarArquivoPropriedade(const QString& idArquivo, const QString& jsonEnvio, QString& jsonRetorno);
    TNFe inserirNFe(const QString& idNFe, const QString& jsonEnvio, QString& jsonRetorno);
    TNFe alterarNFe(const QString& idNFe, const QString& jsonEnvio, QString& jsonRetorno);
    TGTA inserirGTA(const QString& idGTA, const QString& jsonEnvio, QString& jsonRetorno);

    // Text routines.
    static QString converterDataISO(const QString& data);
    static int posicaoUltimoCaractere(const QString& texto, QChar caractere);
    static QString extrairAteUltimaChave(const QString& texto);
    static QString jsonErro(const QString& mensagem);

    struct Registro;

private:
    void carregarConfiguracaoAPI(qint64 id);
    bool selecionarRecurso(const QString& nome);
    void requisicaoJSON(const QString& endereco, const QString& json, QString& retorno, tMetodo metodo,
                        const QString& token);
    void requisicaoArquivo(const QString& endereco, const QString& json, QString& retorno, tMetodo metodo,
                           const QString& token);
    void registrarLogIntegracao(const QString& chave, const QString& identificador, const TResultado& resultado,
                                qint64 idRecurso);
    // A look-up's exchange that did not take place: "Falha na Execução" with its text.
    void falhaNaExecucao(const QString& chave, const QString& id_ordem_compra_gado, TResultado& log,
                         const QString& mensagem);
    struct Desfecho {
        QString id, url, status;
    };
    Desfecho registrar(const Registro& r, const QString& id, const QString& jsonEnvio, QString& jsonRetorno);

    hostdb::Session& FDataBase;
    QString FHost, FUsuario, FSenha, FDominio;
    QString FServicoHost;
    qint64 FServicoIdRecurso = 0;
    QString SQLBuscaRecurso;
    std::unique_ptr<hostdb::Statement> QBuscaRecurso;
};

// Installs the client as the order detail's monitoring client.
void instala();

}  // namespace integracao::niceplanet
