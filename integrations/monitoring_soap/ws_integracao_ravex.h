#pragma once
// The trip-monitoring web service "SiviraFullWebService" as the plug-in sees
// it: its complex types, each field in declaration order (the order of the
// elements on the wire), objects that hold them, and the port type
// SiviraFullWebServiceSoap over document/literal SOAP 1.1.

#include <net/soap.h>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace integracao::ravex {

enum class TipoCampo { Texto, Int, Short, Byte, Bool, Decimal, DataHora, Lista, Objeto, Xml };

enum Marca : unsigned { Obrigatorio = 0, Opcional = 1, Anulavel = 2 };

struct Campo {
    QString nome;
    TipoCampo tipo;
    unsigned marcas = Obrigatorio;
    QString tipoItem;  // a list's entry type (its entries' element name), or an object field's type
};

struct TipoComplexo {
    QString nome;
    std::vector<Campo> campos;
    const Campo* campo(const QString& nome) const;
};

// The registered types by wire name (list types included, as one field
// "item"); null when unknown.
const TipoComplexo* tipo(const QString& nome);
// Every registered name, in declaration order.
QStringList tipos();

// One object of a complex type. A field holds a value only once it is set;
// the mark decides what the message writes. Decimals are kept as their
// decimal text, so the value handed over is the value sent.
class Objeto {
public:
    explicit Objeto(const QString& tipo);  // raises for an unknown type

    const TipoComplexo& tipo() const { return *tipo_; }
    bool definido(const QString& campo) const;
    QVariant valor(const QString& campo) const;  // Null when not set

    Objeto& texto(const QString& campo, const QString& v);
    Objeto& inteiro(const QString& campo, qint64 v);
    Objeto& logico(const QString& campo, bool v);
    Objeto& decimal(const QString& campo, const QString& v);
    Objeto& decimal(const QString& campo, double v);
    Objeto& dataHora(const QString& campo, const QDateTime& v);
    // The entries of a list field; asking for it sets it (an empty list is written empty).
    QList<Objeto>& lista(const QString& campo);
    const QList<Objeto>* listaDefinida(const QString& campo) const;

private:
    const Campo& campoDe(const QString& campo) const;
    Objeto& guarda(const QString& campo, std::initializer_list<TipoCampo> aceitos, const QVariant& v);

    const TipoComplexo* tipo_;
    QHash<QString, QVariant> valores_;
    QHash<QString, QList<Objeto>> listas_;
};

// The shortest decimal text of a number, '.' as separator, no grouping.
QString decimalCurto(double v);
// A date-time on the wire: UTC with milliseconds and the "Z" designator.
QString dataHoraXsd(const QDateTime& v);

// The answer of most operations.
struct Retorno {
    qint64 Id = 0;
    QString Mensagem;
    QString Identificador;
};

// The service address's built-in default, also the target namespace.
QString enderecoPadrao();

// An answer element read back into an object of `tipo`: unknown elements
// are skipped; a value that is not of its field's type raises.
Objeto leObjeto(const net::soap::Element& e, const QString& tipo);
// An object as the wire carries it, in element `nome`.
net::soap::Node noObjeto(const Objeto& o, const QString& nome);


class SiviraFullWebServiceSoap {
public:
    SiviraFullWebServiceSoap(const QString& endereco, std::shared_ptr<net::HttpClient> cliente);
    ~SiviraFullWebServiceSoap();

    const QString& endereco() const { return endereco_; }

    // The target namespace: the provider's default address unless set.
    QString ns;
    // The time an exchange may take and the size its answer may have.
    int timeoutMs = 30000;
    qint64 maxReplyBytes = net::Request::kDefaultMaxReplyBytes;

    Retorno ImportarViagem(const QString& Login, const QString& Senha, const Objeto& Viagem);
    Retorno CancelarViagem(const QString& Login, const QString& Senha, qint64 IdViagem, const QString& Identificador,
                           const QString& Cnpj, const QString& Anomalia);

    // The operations the plug-in does not call, with their arguments in order.
    Objeto sgrImportarProgramacao(const QString& Login, const QString& Senha, const QString& CNPJUnidade,
                                  qint64 IdUnidade, const Objeto& programacao);
    Objeto sgrAdicionarProgramacao(const QString& Login, const QString& Senha, const QString& CNPJUnidade,
                                   qint64 IdUnidade, const Objeto& programacao);
    Objeto sgrCancelaProgramacao(const QString& Login, const QString& Senha, const QString& CNPJUnidade,
                                 qint64 IdUnidade, const QString& cdProgramacao, const QString& cdMotivoCancelaProg,
                                 const QString& dsDetalhamentoCancela, const QString& dsEmail);
    Objeto sgrEditarProgramacao(const QString& Login, const QString& Senha, const QString& CNPJUnidade,
                                qint64 IdUnidade, const Objeto& programacao);
    Objeto sgrRetornaReservasCliente(const QString& Login, const QString& Senha, const QString& CNPJUnidade,
                                     qint64 IdUnidade, const QDateTime& dtInicial, const QDateTime& dtFinal);
    Retorno Autenticar(const QString& Login, const QString& Senha);
    Retorno ImportarVendedor(const QString& Login, const QString& Senha, const Objeto& Vendedor);
    Retorno ImportarGerente(const QString& Login, const QString& Senha, const Objeto& Gerente);
    Retorno ImportarSupervisor(const QString& Login, const QString& Senha, const Objeto& Supervisor);
    Retorno ImportarPromotor(const QString& Login, const QString& Senha, const Objeto& Promotor);
    Retorno ImportarMotorista(const QString& Login, const QString& Senha, const Objeto& Motorista);
    void GravarLog(const QString& Login, const QString& Senha, const QString& Texto, const QString& Arquivo);
    Retorno ImportarCliente(const QString& Login, const QString& Senha, const Objeto& Cliente);
    Retorno ImportarTransportadora(const QString& Login, const QString& Senha, const Objeto& Transportadora);
    Retorno ImportarProduto(const QString& Login, const QString& Senha, const Objeto& Produto);
    QList<Objeto> RetornarViagemDevolucao(const QString& Login, const QString& Senha, const QString& CNPJEmissor,
                                          bool viagemFechadas, bool viagensCanceladas, qint64 periodoHoras);
    QList<Objeto> ConsultaIndicadores(const QString& Login, const QString& Senha, qint64 IdUnidade,
                                      const QString& TipoRetorno, const QString& CNPJTransportadora,
                                      const QDateTime& InicioPeriodo, const QDateTime& FimPeriodo);
    Retorno ImportarRoteiroViagem(const QString& Login, const QString& Senha, const Objeto& Roteiro);
    QList<Objeto> RetornarAnomalias(const QString& Login, const QString& Senha, const QString& CNPJEmissor,
                                    bool viagemFechadas, bool viagensCanceladas, qint64 periodoHoras);
    QList<Objeto> RetornarNFsEntregues(const QString& Login, const QString& Senha, const QString& CNPJEmissor,
                                       bool viagemFechadas, qint64 periodoHoras);
    Objeto RetornarStatusVeiculo(const QString& Login, const QString& Senha, const QString& Placa);
    Objeto ConsultarPlacaDisponivel(const QString& Login, const QString& Senha, const QString& Placa);
    Retorno ImportarViagemFaturada(const QString& Login, const QString& Senha, const Objeto& Viagem);
    Retorno ImportarViagemPlanejada(const QString& Login, const QString& Senha, const Objeto& ViagemPlanejada);
    Retorno CancelarViagemPlanejada(const QString& Login, const QString& Senha, qint64 IdViagem,
                                    const QString& Identificador, const QString& Anomalia);

private:
    struct Argumentos;
    // The answer element's children; raises net::soap::Error.
    QList<net::soap::Element> chama(const QString& operacao, const Argumentos& args);
    Retorno retorno(const QString& operacao, const Argumentos& args);

    QString endereco_;
    std::shared_ptr<net::HttpClient> cliente_;
};

// The port type for `endereco` (the built-in default when empty), the
// service description never fetched; a client given is shared with it.
std::unique_ptr<SiviraFullWebServiceSoap> obterServicoViagem(bool usaDescricao, const QString& endereco,
                                                             std::shared_ptr<net::HttpClient> cliente = nullptr);

}  // namespace integracao::ravex
