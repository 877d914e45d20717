#pragma once
// The risk-management service's SMP port type `ISMP` as the plug-in sees
// it: its data contracts (each in the data-contract namespace of its CLR
// namespace, inherited fields first, each field's element in the namespace
// of the type that declares it), objects that hold them, and the twelve
// operations over document/literal SOAP 1.1 in UTF-8.

#include <net/soap.h>

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace integracao::apisul {

enum class TipoCampo { Texto, Int, Long, Short, Byte, Bool, Double, Decimal, DataHora, Lista, Objeto };

struct Campo {
    QString nome;
    TipoCampo tipo;
    bool anulavel = false;
    QString tipoItem;  // a list's entry type, or an object field's type
    QString ns;  // the namespace of the type that declares it
};

struct TipoContrato {
    QString nome;
    QString ns;
    QString pai;
    std::vector<Campo> campos;  // the parent's first
    const Campo* campo(const QString& nome) const;
};

// The service namespace and a data contract's namespace by its CLR namespace.
QString nsServico();
QString nsContrato(const QString& clr);

// The registered contracts by name (the "ArrayOf" list types included);
// null when unknown.
const TipoContrato* tipo(const QString& nome);
QStringList tipos();

// One object of a contract. Every field is optional: it is written only once
// set; a nillable field set to Null carries the nil marker. Decimals and
// date-times are kept as their text, so the value handed over is the value
// sent.
class Objeto {
public:
    explicit Objeto(const QString& tipo);  // raises for an unknown type

    const TipoContrato& tipo() const { return *tipo_; }
    bool definido(const QString& campo) const;
    QVariant valor(const QString& campo) const;  // Null when unset or nil

    // Texts, numbers, booleans; a decimal as a number or its text; a
    // date-time as a QDateTime or its xs:dateTime text. Null: nil.
    Objeto& define(const QString& campo, const QVariant& v);
    // The entries of a list field; asking for it sets it.
    QList<Objeto>& lista(const QString& campo);
    const QList<Objeto>* listaDefinida(const QString& campo) const;
    // An object field.
    Objeto& objeto(const QString& campo, const Objeto& o);
    const Objeto* objeto(const QString& campo) const;

private:
    const Campo& campoDe(const QString& campo) const;

    const TipoContrato* tipo_;
    QHash<QString, QVariant> valores_;
    QHash<QString, QList<Objeto>> listas_;
};

// An object as the wire carries it, in element `nome` of namespace `ns`.
net::soap::Node noObjeto(const Objeto& o, const QString& nome, const QString& ns);
// An answer element read back into an object of `tipo`: unknown elements are
// skipped; a value that is not of its field's type raises.
Objeto leObjeto(const net::soap::Element& e, const QString& tipo);

class ISMP {
public:
    ISMP(const QString& endereco, std::shared_ptr<net::HttpClient> cliente);
    ~ISMP();

    const QString& endereco() const { return endereco_; }
    int timeoutMs = 30000;
    qint64 maxReplyBytes = net::Request::kDefaultMaxReplyBytes;
    // Before each exchange: the request as sent, the token masked.
    std::function<void(const QString&)> OnBeforeExecute;

    Objeto InsereSMP(int token, const Objeto& smp);
    Objeto BuscaSMP(int token, const Objeto& buscaSMPModeloIntegracao);
    Objeto BuscaListaSMP(int token);
    Objeto CancelaSMP(int token, const Objeto& cancelaSMPModeloIntegracao);
    Objeto InserePontoSMP(int token, const QList<Objeto>& listPontoSMP, qint64 idSMP);
    Objeto FinalizaSMP(int token, const Objeto& finalizaSMPModeloIntegracao);
    Objeto BuscaTiposCarga(int token, const Objeto& buscaTiposCargaModeloIntegracao);
    Objeto BuscaTipoCarga(int token, const Objeto& buscaTipoCargaModeloIntegracao);
    Objeto BuscaSMPPlanoViagem(int token, const Objeto& buscaSMPPlanoViagem);
    Objeto AtualizaPreSMPCarregamento(int token, const Objeto& preSMPModeloIntegracao);
    Objeto ReprogramaSMP(int token, const Objeto& reprogramacaoModeloIntegracao);
    Objeto InserePreSMP(int token, const Objeto& preSMP);

private:
    Objeto chama(const QString& operacao, int token, const QList<net::soap::Node>& argumentos);
    Objeto chamaCom(const QString& operacao, int token, const QString& argumento, const Objeto& o);

    QString endereco_;
    std::shared_ptr<net::HttpClient> cliente_;
};

// The port type at `endereco`, on the client given or one of its own. No
// address is built in: an empty one raises. The service description is
// never fetched; the flag only says how the address was meant.
std::unique_ptr<ISMP> obterServicoSMP(bool usaDescricao, const QString& endereco,
                                      std::shared_ptr<net::HttpClient> cliente = nullptr);

}  // namespace integracao::apisul
