#pragma once
// The e-document console as the screens ask for it: the factory hands out the
// company's console through IImplementsEdoc; releasing the interface frees
// the console.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TQuery;

// The result of opening the console on one NF-e.
struct TNFe {
    int id_nota = 0;
    QStringList NFe;  // the note's TX2 text, when built
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};

// The kind of a coupon send. Every kind but teNFCE takes the manager's NF-e paths.
enum class TTipoEnvioNFCe { teNFCE, TeNFE, TeCFE };

// Where a point-of-sale query runs: the shared connection "Data_Base" or the
// point-of-sale connection.
enum class TTipoConexao { tcBDE, tcDBE };

// One coupon being sent as an NFC-e or a CF-e; NFCe holds its text.
struct TNFCe {
    double id_NFCe = 0;
    QStringList NFCe;
    QString chave_acesso;
    QString situacao;
    QString descricao_situacao;
    TTipoEnvioNFCe TipoEnvio = TTipoEnvioNFCe::teNFCE;
};

class IImplementsEdoc {
public:
    virtual ~IImplementsEdoc() = default;
    virtual void parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                                  int pCodigoEmpresa) = 0;
    virtual void gerenciarRomaneio() = 0;
    virtual void gerenciarCTe() = 0;
    virtual void gerenciarMDFe() = 0;
    virtual void gerenciarViagem() = 0;
    virtual void gerenciarNFSe(int id_nota_fiscal) = 0;
    virtual void gerenciarOrdemCompra(int id_ordem_compra) = 0;
    virtual TNFe gerenciarNFe(int id_nota_fiscal) = 0;
    virtual void fncSetIdentificador(const QString& pIdentificador) = 0;
    virtual void fncSetEmitenteCTe(double pEmitente) = 0;
    virtual TQuery* selecionarNFe() = 0;
    virtual TQuery* selecionarCTe() = 0;
};

namespace edoc {

using FabricaGerenciador = std::function<std::unique_ptr<IImplementsEdoc>(const QVariant& codigoEmpresa)>;

// The company's console: the document-manager console when its MENSAGEIRO is
// "M" (exactly), else the component console with its components configured.
// Empty, after a message, when "M" finds no manager console registered.
std::unique_ptr<IImplementsEdoc> obterGerenciadorEdoc(const QVariant& codigoEmpresa);
bool gerenciadorEdocDisponivel();
// The manager console is for "M" exactly: "m", " M" or empty are not it.
bool usaConsoleManager(const QString& mensageiro);
// Replaces the whole factory (tests); an empty one restores the real one.
void defineFabricaGerenciador(FabricaGerenciador fabrica);
// The creator of the document-manager console (an empty one removes it).
void defineCriadorConsoleManager(FabricaGerenciador criador);

// What the factory last loaded of a company.
struct ParametrosEdoc {
    QString MENSAGEIRO;
    QString CNPJ;
    QString UF;
    QString CaminhoCertificado;
    QString SenhaCertificado;  // as stored: encrypted
};
const ParametrosEdoc& parametrosEdoc();
void carregarParametrosEdoc(double codigoEmpresa);
QString consultarMensageiro(int codigoEmpresa);
// Clears what carregarParametrosEdoc loaded (library unload).
void limparParametrosEdoc();

}  // namespace edoc
