// The postal-code SOAP service: resolves a postal code, searches codes by
// address, and adds the city and postal code it learns to KARVO_FIN.CIDADE
// and KARVO_FIN.CEP when they are missing.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace hostdb {
class Session;
}
namespace net {
class HttpClient;
namespace soap {
struct Call;
}
}

namespace edoc::cep {

// Settings entries of the database's settings file; never logged.
inline constexpr const char* kEnderecoSetting = "cep/service_address";  // scheme, host and port
inline constexpr const char* kPrefixoSetting = "cep/hash_prefix";
inline constexpr const char* kMarcadorSetting = "cep/hash_marker";
inline constexpr const char* kSufixoSetting = "cep/hash_suffix";
inline constexpr const char* kTimeoutSetting = "cep/timeout_ms";
// The request carries the authentication hash: over plain http it goes to a
// host other than this machine only when this is true (false when unset).
inline constexpr const char* kPlainHttpSetting = "cep/plain_http";

inline constexpr const char* kNamespace = "urn:U_TRUBEX-ITRUBEXCep";
inline constexpr const char* kSoapAction = "urn:U_TRUBEX-ITRUBEXCep#%operationName%";
inline constexpr const char* kCaminhoSoap = "/WS/ConsultaCepWS.dll/soap/ITRUBEXCep";

struct Configuracao {
    QString endereco;  // the server; empty: not configured
    QString prefixo, marcador, sufixo;
    int timeoutMs = 10000;
    bool plainHttp = false;
};
// The settings of the database at `dbPath`.
Configuracao configuracao(const QString& dbPath);

// A failed request: the reason, without the envelope or the hash.
class ErroServicoCEP : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CepStruct {
    QString cod_munic;  // the city's IBGE code
    QString cep;  // eight digits
    QString endereco;
    QString uf;
    QString nome_munic;
    QString bairro;
};
using CepStructArray = QList<CepStruct>;

class ITRUBEXCep {
public:
    ITRUBEXCep(const QUrl& endpoint, int timeoutMs, net::HttpClient* client, bool plainHttp = false);
    ~ITRUBEXCep();

    // Both throw ErroServicoCEP when the exchange fails or the answer is not one.
    CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo);
    CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                    const QString& nome_munic, const QString& uf, int limit, const QString& pInfo);

private:
    void prepara(net::soap::Call& call) const;

    QUrl endpoint_;
    int timeoutMs_;
    net::HttpClient* client_;
    bool plainHttp_;
    std::unique_ptr<net::HttpClient> own_;
};

// The interface at `Addr`; empty: the configured server's default path. The
// service description is not read here: UseWSDL must be false.
std::unique_ptr<ITRUBEXCep> GetITRUBEXCep(bool UseWSDL, const QString& Addr, const Configuracao& cfg,
                                          net::HttpClient* HTTPRIO = nullptr);

// MD5, as 32 upper-case hexadecimal digits, of prefix + input + suffix.
QString HashAutenticacao(const QString& input, const Configuracao& cfg);
// The database's name in upper case and the digits of the current company's CGC; empty without the company row.
QString ChaveEmpresa(hostdb::Session& session);
// Server, client, database and users of the session; empty without a row.
QString InformacaoSessao(hostdb::Session& session);
// The hash sent as pHashAut.
QString HashRequisicao(hostdb::Session& session, const Configuracao& cfg);

// "78890000" -> "78890-000": a dash before the sixth character.
QString ComTraco(const QString& cep);
QString SomenteDigitos(const QString& s);

struct TDadosCEP {
    double IDCidade = 0;
    QString CodigoMunicipio;
    QString CEP;  // 99999-999
    QString Endereco;
    QString UF;
    QString Municipio;
    QString Bairro;
};

// The look-up's engine: `Consulta` and the tables' sync.
class ServicoCEP {
public:
    explicit ServicoCEP(hostdb::Session& session);

    // 0 found (Dados filled, tables completed), -1 unknown or not eight digits, 9 any failure.
    int Consulta(const QString& pCEP);
    void Inicializa() { Dados = {}; }
    // Adds the city and the postal code of Dados when missing, in one transaction; throws on failure.
    void SincronizaTabelas();
    // The address search; throws ErroServicoCEP.
    CepStructArray Pesquisa(const QString& endereco, const QString& bairro, const QString& municipio,
                            const QString& uf, int limite);

    TDadosCEP Dados;
    QString ultimoErro;  // why the last Consulta gave 9

private:
    hostdb::Session& session_;
};

}  // namespace edoc::cep
