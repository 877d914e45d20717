/*
 * Describes the data contracts of a SOAP service in compact text tables and uses them to check,
 * write and read its messages without a class per contract. The tables are expanded once, on first
 * use, into the field lists that each Objeto consults whenever a field is set or read. A call goes
 * from an ISMP method through a type check to chama, which writes the arguments with noObjeto,
 * sends them and turns the reply into an Objeto with leObjeto. Wrong use of a contract raises
 * std::logic_error, while bad data or a bad reply raises std::runtime_error.
 */
#include "integrations/monitoring_apisul/apisul_log.h"

#include <net/http.h>

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <limits>
#include <stdexcept>

namespace integracao::apisul {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Raises the error kind kept for bad values. leObjeto catches exactly this type to add the field's
// name, so changing it here would change what is caught there.
[[noreturn]] void invalido(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

// The CLR namespaces of the contracts, by the key the table below uses.
const char* const kClr[][2] = {
    {"M", "ApisulLog.Integracao.Modelo"},
    {"C", "ApisulLog.Integracao.Modelo.Chamada"},
    {"R", "ApisulLog.Integracao.Modelo.Retorno"},
    {"MR", "ApisulLog.Modelo.Retorno"},
    {"F", "ApisulLog.Modelo.Filtro.SMPPlanoViagem"},
    {"P", "ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"},
    {"NR", "ApisulLog.Negocio.Integracao.Modelo.Retorno"},
};

// One contract as written in the table. In "AnoSMP h; CNPJEmbarcador,CNPJTransportadora s!" the
// first group gives one short that cannot be null and the second gives two nillable texts. A blank
// separates names from code, so a list of names must not contain one.
struct Declaracao {
    const char* nome;
    // A key of kClr, not the namespace itself.
    const char* clr;
    // The base contract, empty when there is none. It holds only the name, and its fields are
    // copied in when the registry is built.
    const char* pai;
    // Own fields, groups separated by ';', each "names code" where names
    // may list several fields of one kind; codes: s text, i int, l long,
    // h short, b unsigned byte, o boolean, f double, d decimal, t date-time,
    // L:T list of T, O:T object of T; '!' marks a nillable field.
    const char* campos;
};

// The order matters twice. A base contract must stand before those that extend it, because its
// fields are copied from the entries already built. Within an entry the fields are in ordinal
// alphabetical order, capitals before small letters (CEP, CNPJ, Cargas), which is the order the
// .NET data contract serializer expects after the base's members; a member out of place can be
// skipped by the receiver without an error.
const Declaracao kContratos[] = {
    {"BaseModeloIntegracao", "M", "", ""},
    {"SMPModeloIntegracao", "M", "BaseModeloIntegracao",
     "AnoSMP h; CNPJEmbarcador,CNPJTransportadora s!; DataInicioViagem t; DocumentoControle s!; "
     "IdEmitenteEmbarcador,IdEmitenteTransportadora i; IdRota i!; IdSMP l; IdTipoOperacao h; Manifesto s!; "
     "Motoristas L:MotoristaModeloIntegracao!; NomeRota,NomeSolicitante s!; NumeroSMP i; Observacao s!; "
     "Pontos L:SMPPontoModeloIntegracao!; Rastreadores L:RastreadorModeloIntegracao!; Status s!; "
     "Veiculos L:VeiculoModeloIntegracao!"},
    {"ReprogramaSMPModeloIntegracao", "M", "BaseModeloIntegracao",
     "AnoSMP h; NomeRota s!; NumeroSMP i; Pontos L:SMPPontoReprogramacaoModeloIntegracao!"},
    {"SMPResumidaModeloIntegracao", "M", "",
     "CNPJTransportadora s!; DataInicioViagem t; DocumentoControle,Frota s!; NumeroSMP i; Placa,Status s!"},
    {"TipoCargaModeloIntegracao", "M", "", "IdTipoCarga i; TipoCarga s!"},
    {"SMPPlanoViagemPontoInteresseModeloIntegracao", "M", "", "Cidade,Endereco,Identificador,Tipo,UF s!"},
    {"PreSMPCarregamentoModeloIntegracao", "M", "BaseModeloIntegracao",
     "AnoSMP h; CNPJEmbarcador,CNPJTransportadora s!; DataInicioCarregamento t; DocumentoControle s!; "
     "IdTipoOperacao h; NumeroSMP i; Pontos L:SMPPontoModeloIntegracao!; Veiculos L:VeiculoModeloIntegracao!"},
    {"SMPPlanoViagemModeloIntegracao", "M", "",
     "AnoSMP h; DescricaoRota,DocumentoControle,Embarcador,LocalizacaoDestino,LocalizacaoOrigem s!; "
     "Motoristas L:MotoristaModeloIntegracao!; NumeroSMP i; ObservacaoSMP,OrientacoesGerais s!; "
     "Pontos L:SMPPontoModeloIntegracao!; PontosInteresse L:SMPPlanoViagemPontoInteresseModeloIntegracao!; "
     "PrevisaoChegada,PrevisaoInicio t; TipoOperacao,Transportador s!; Veiculos L:VeiculoModeloIntegracao!"},
    {"PreSMPModeloIntegracao", "P", "BaseModeloIntegracao",
     "CNPJEmbarcador,CNPJTransportadora s!; DataInicioViagem t; DocumentoControle s!; IdTipoOperacao h; "
     "Motoristas L:PreSMPMotoristaModeloIntegracao!; NomeRota,Observacao s!; Pontos L:PreSMPPontoModeloIntegracao!; "
     "Rastreadores L:PreSMPRastreadorModeloIntegracao!; Veiculos L:PreSMPVeiculoModeloIntegracao!"},
    {"PreSMPMotoristaModeloIntegracao", "P", "BaseModeloIntegracao",
     "IdTipoDocumento,IdTipoMotorista h; Nome,NumeroDocumento,Sobrenome s!"},
    {"PreSMPPontoCargaModeloIntegracao", "P", "BaseModeloIntegracao",
     "CNPJRemetente,Projeto,TipoCarga s!; ValorCarga d"},
    {"SMPPontoCargaModeloIntegracao", "M", "BaseModeloIntegracao",
     "CNPJRemetente s!; IdEmitente,IdProjeto i; IdSMPPonto l; IdTipoCarga i; Projeto,TipoCarga s!; ValorCarga d"},
    {"Coordenada", "M", "", "Latitude,Longitude f"},
    {"MotoristaModeloIntegracao", "M", "BaseModeloIntegracao",
     "Ativo o; DataInclusao t!; IdMotorista i; IdPais i!; IdTipoDocumento,IdTipoMotorista h; "
     "Nome,NumeroDocumento,Sobrenome s!"},
    {"RastreadorModeloIntegracao", "M", "BaseModeloIntegracao",
     "EmitenteCNPJ s!; EquipamentoMovel o; IdFabricante,IdRastreador i; IdTipoComunicacao b; Numero s!"},
    {"VeiculoModeloIntegracao", "M", "BaseModeloIntegracao",
     "ANTT s!; Altura i!; AnoFabricacao,AnoModelo h!; Autonomo o; Capacidade i!; Chassi s!; Emblemado o; "
     "EmitenteCNPJ,Frota s!; IdCor,IdPerfil h!; IdTipoClassificacao h; IdTipoCombustivel h!; IdTipoFaturamento b!; "
     "IdVeiculo i; Largura i!; Marca,Modelo,Observacao,Placa s!; Profundidade i!; "
     "Rastreadores L:RastreadorModeloIntegracao!; Renavam,TipoVeiculo s!; VelocidadeMedia h!"},
    {"PreSMPVeiculoModeloIntegracao", "P", "BaseModeloIntegracao",
     "ANTT s!; Altura i!; AnoFabricacao,AnoModelo h!; Autonomo o!; Capacidade i!; Chassi s!; Emblemado o!; "
     "EmitenteCNPJ,Frota s!; IdCor,IdPerfil,IdTipoClassificacao,IdTipoCombustivel h!; IdTipoFaturamento b!; "
     "Largura i!; Marca,Modelo,Observacao,Placa s!; Profundidade i!; Renavam,TipoVeiculo s!"},
    {"PreSMPRastreadorModeloIntegracao", "P", "BaseModeloIntegracao",
     "EmitenteCNPJ s!; EquipamentoMovel o; IdFabricante i; IdTipoComunicacao b; Numero s!"},
    {"SMPPontoDocumentoSMPModeloIntegracao", "M", "BaseModeloIntegracao",
     "Documento s!; IdTipoDocumentoSMP b; ListDocumentoSMP L:SMPPontoDocumentoSMPModeloIntegracao!; Valor d"},
    {"SMPPontoModeloIntegracao", "M", "BaseModeloIntegracao",
     "Apelido,ApelidoRota,CEP,CNPJ s!; Cargas L:SMPPontoCargaModeloIntegracao!; Cidade s!; CodigoIBGECidade i!; "
     "Coordenadas L:Coordenada!; Documentos L:SMPPontoDocumentoSMPModeloIntegracao!; Endereco,Estado s!; "
     "IdPontoGeografico i!; IdSMPPonto l; IdTipoPontoSMP b; Identificador s!; JanelaFinal,JanelaInicial t!; "
     "NomeRota,Pais s!; PrevisaoChegada t!; Raio i!; Telefone s!; TempoPermanencia i!"},
    {"SMPPontoReprogramacaoModeloIntegracao", "M", "SMPPontoModeloIntegracao", "StatusPonto i"},
    {"PreSMPPontoModeloIntegracao", "P", "BaseModeloIntegracao",
     "Apelido,ApelidoRota,CEP,CNPJ s!; Cargas L:PreSMPPontoCargaModeloIntegracao!; Cidade s!; CodigoIBGECidade i!; "
     "Coordenadas L:Coordenada!; Endereco,Estado s!; IdTipoPontoSMP b; Identificador s!; "
     "JanelaFinal,JanelaInicial t!; NomeRota,Pais s!; PrevisaoChegada t!; Raio i!; Telefone s!; "
     "TempoPermanencia i!"},
    {"BuscaTiposCargaModeloIntegracao", "C", "", "TipoCarga s!"},
    {"FinalizaSMPModeloIntegracao", "C", "", "AnoSMP h; NumeroSMP i"},
    {"BuscaTipoCargaModeloIntegracao", "C", "", "TipoCarga s!"},
    {"CancelaSMPModeloIntegracao", "C", "", "AnoSMP h; NumeroSMP i"},
    {"BuscaSMPPlanoViagemModeloIntegracao", "C", "", "BuscaSMPPlanoViagem L:FiltroBuscaSMPPlanoViagem!"},
    {"FiltroBuscaSMPPlanoViagem", "F", "", "AnoSMP h; NumeroSMP i"},
    {"BuscaSMPModeloIntegracao", "C", "", "AnoSMP h; IdSMP l; NumeroSMP i"},
    {"RetornoMensagem", "MR", "", "Codigo i; Mensagem s!"},
    {"RetornoModelo", "MR", "", "MensagensErro L:RetornoMensagem!; TransacaoOk o"},
    {"RetornoMensagemModelo", "MR", "RetornoModelo", "MensagensAviso,MensagensSucesso L:RetornoMensagem!"},
    {"RetornoInserePreSMP", "NR", "RetornoMensagemModelo", "AnoSMP h; NumeroSMP i"},
    {"RetornoReprogramaSMP", "R", "RetornoMensagemModelo", "AnoSMP h; IdSMP l; NumeroSMP i"},
    {"RetornoAtualizaPreSMPCarregamento", "R", "RetornoMensagemModelo", "AnoSMP h; NumeroSMP i"},
    {"RetornoFinalizaSMP", "R", "RetornoModelo", "SMPFinalizada o"},
    {"RetornoInserePontoSMP", "R", "RetornoMensagemModelo", ""},
    {"RetornoBuscaTiposCarga", "R", "RetornoModelo", "TiposCarga L:TipoCargaModeloIntegracao!"},
    {"RetornoBuscaSMPPlanoViagem", "R", "RetornoModelo", "ListaSMPPlanoViagem L:SMPPlanoViagemModeloIntegracao!"},
    {"RetornoBuscaTipoCarga", "R", "RetornoModelo", "TipoCarga O:TipoCargaModeloIntegracao!"},
    {"RetornoCancelaSMP", "R", "RetornoModelo", "SMPCancelada o"},
    {"RetornoInsereSMP", "R", "RetornoMensagemModelo", "AnoSMP h; IdSMP l; NumeroSMP i"},
    {"RetornoBuscaListaSMP", "R", "RetornoModelo", "ListaResumidaSMPs L:SMPResumidaModeloIntegracao!"},
    {"RetornoBuscaSMP", "R", "RetornoModelo", "SMP O:SMPModeloIntegracao!"},
};

// The list types, each "ArrayOf" + its entry type, in the entry's namespace.
const char* const kListas[] = {"PreSMPPontoModeloIntegracao",
                               "PreSMPVeiculoModeloIntegracao",
                               "PreSMPRastreadorModeloIntegracao",
                               "PreSMPMotoristaModeloIntegracao",
                               "PreSMPPontoCargaModeloIntegracao",
                               "SMPPlanoViagemModeloIntegracao",
                               "SMPPlanoViagemPontoInteresseModeloIntegracao",
                               "SMPResumidaModeloIntegracao",
                               "TipoCargaModeloIntegracao",
                               "SMPPontoReprogramacaoModeloIntegracao",
                               "MotoristaModeloIntegracao",
                               "SMPPontoModeloIntegracao",
                               "VeiculoModeloIntegracao",
                               "RastreadorModeloIntegracao",
                               "SMPPontoCargaModeloIntegracao",
                               "SMPPontoDocumentoSMPModeloIntegracao",
                               "Coordenada",
                               "FiltroBuscaSMPPlanoViagem",
                               "RetornoMensagem"};

// An unknown key is an error in the table, not in the data. The whole table is expanded at once,
// so such an error shows up on the first use of any contract.
QString clrDe(const char* chave) {
    for (const auto& [k, clr] : kClr)
        if (qstrcmp(k, chave) == 0) return QString::fromLatin1(clr);
    throw std::logic_error(std::string("namespace desconhecido: ") + chave);
}

// Expects the code without its '!' mark, which the caller has removed. "L:Coordenada" gives Lista
// with item "Coordenada"; for the scalar codes item is left untouched.
TipoCampo tipoDoCodigo(const QString& c, QString& item) {
    if (c.startsWith(QLatin1String("L:")) || c.startsWith(QLatin1String("O:"))) {
        item = c.mid(2);
        return c.at(0) == u'L' ? TipoCampo::Lista : TipoCampo::Objeto;
    }
    static const QHash<QString, TipoCampo> codigos{
        {"s", TipoCampo::Texto},  {"i", TipoCampo::Int},     {"l", TipoCampo::Long},    {"h", TipoCampo::Short},
        {"b", TipoCampo::Byte},   {"o", TipoCampo::Bool},    {"f", TipoCampo::Double},  {"d", TipoCampo::Decimal},
        {"t", TipoCampo::DataHora}};
    const auto it = codigos.constFind(c);
    // A group with no code arrives here as an empty string and is refused too.
    if (it == codigos.constEnd()) throw std::logic_error("tipo de campo desconhecido: " + c.toStdString());
    return *it;
}

// The expanded contracts, with an index from name to position. Positions are stored, not pointers,
// because the list moves its entries as it grows.
struct Registro {
    QList<TipoContrato> contratos;
    QHash<QString, int> indice;

    Registro() {
        for (const Declaracao& d : kContratos) {
            TipoContrato t{QString::fromLatin1(d.nome), nsContrato(clrDe(d.clr)), QString::fromLatin1(d.pai), {}};
            // The base's list is already flattened, so one copy brings the whole chain, base
            // members first. RetornoInsereSMP starts with MensagensErro and TransacaoOk from
            // RetornoModelo, then MensagensAviso and MensagensSucesso, then its own three fields.
            // Each copied field keeps the namespace of the contract that declared it.
            if (!t.pai.isEmpty()) t.campos = contratos[indice.value(t.pai, -1)].campos;
            for (const QString& grupo : QString::fromLatin1(d.campos).split(u';', Qt::SkipEmptyParts)) {
                // simplified removes the blank left after each ';', so that part 0 is the names
                // and part 1 the code.
                const QStringList partes = grupo.simplified().split(u' ');
                QString codigo = partes.value(1);
                const bool anulavel = codigo.endsWith(u'!');
                // The mark has to go before the look-up, since the table of codes knows "s" but
                // not "s!".
                if (anulavel) codigo.chop(1);
                QString item;
                const TipoCampo tc = tipoDoCodigo(codigo, item);
                for (const QString& n : partes.value(0).split(u','))
                    t.campos.push_back(Campo{n, tc, anulavel, item, t.ns});
            }
            adiciona(std::move(t));
        }
        // The list types come after all contracts because each takes its namespace from its entry
        // type. Each name in kListas must be a declared contract: a name that is not found would
        // look up as position 0, the first contract.
        for (const char* entrada : kListas) {
            const TipoContrato& item = contratos[indice.value(QString::fromLatin1(entrada))];
            // Coordenada, for instance, yields ArrayOfCoordenada with the single list field
            // Coordenada. The new contract is complete before adiciona appends it, so the
            // reference to the entry type is no longer needed when the list may move.
            adiciona(TipoContrato{QStringLiteral("ArrayOf") + item.nome, item.ns, {},
                                  {Campo{item.nome, TipoCampo::Lista, false, item.nome, item.ns}}});
        }
    }
    void adiciona(TipoContrato t) {
        // The size before the append is the position the contract will get, so this line must stay
        // ahead of the append.
        indice.insert(t.nome, int(contratos.size()));
        contratos.append(std::move(t));
    }
};

// Built on the first call and kept until the program ends, never changed afterwards. That is what
// lets tipo hand out pointers that each Objeto keeps.
const Registro& registro() {
    static const Registro r;
    return r;
}

// Accepts plain notation with a point: "12.50" and "-3" pass, while "1,5", ".5", "1e3" and an
// empty text do not.
bool decimalValido(const QString& t) {
    static const QRegularExpression re(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return re.match(t).hasMatch();
}

// Gives the fewest digits that read back as the same double, without an exponent: 0.1 gives "0.1"
// and 1e-7 gives "0.0000001", a form decimalValido accepts. The test for zero also keeps negative
// zero from being written as "-0".
QString decimalCurto(double v) {
    if (v == 0) return QStringLiteral("0");
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

bool dataHoraValida(const QString& t) { return QDateTime::fromString(t, Qt::ISODateWithMs).isValid(); }

}  // namespace

// Namespace of the operations and their plain parameters; contract members use nsContrato instead.
QString nsServico() { return QStringLiteral("http://tempuri.org/"); }

// Follows the default of the .NET serializer, a fixed prefix followed by the CLR namespace. The
// service matches elements by namespace as well as name, so the text has to be exact.
QString nsContrato(const QString& clr) { return QStringLiteral("http://schemas.datacontract.org/2004/07/") + clr; }

// The comparison is case-sensitive. The pointer leads into this contract's own list and is null
// for an unknown name, which leObjeto uses to skip elements.
const Campo* TipoContrato::campo(const QString& n) const {
    for (const Campo& c : campos)
        if (c.nome == n) return &c;
    return nullptr;
}

// Null for an unknown name; the constructor of Objeto turns that into an error.
const TipoContrato* tipo(const QString& nome) {
    const Registro& r = registro();
    const auto it = r.indice.constFind(nome);
    return it == r.indice.constEnd() ? nullptr : &r.contratos[*it];
}

// The declared contracts come first, in table order, followed by the ArrayOf types.
QStringList tipos() {
    QStringList l;
    for (const TipoContrato& t : registro().contratos) l << t.nome;
    return l;
}

// ---------------------------------------------------------------- objects

Objeto::Objeto(const QString& t) : tipo_(apisul::tipo(t)) {
    // With unknown contracts refused here, the other methods can use tipo_ without a null check.
    if (!tipo_) throw std::logic_error("contrato desconhecido: " + t.toStdString());
}

// The methods that take a field name pass through here, so a misspelled name raises an error and
// cannot be mistaken for a field that was not set.
const Campo& Objeto::campoDe(const QString& campo) const {
    const Campo* c = tipo_->campo(campo);
    if (!c) throw std::logic_error(("campo desconhecido: " + tipo_->nome + "." + campo).toStdString());
    return *c;
}

// True also for a field set to null. noObjeto needs the difference: a null field is written as
// nil, an unset one is left out.
bool Objeto::definido(const QString& campo) const {
    // Called only for its check of the name.
    campoDe(campo);
    return valores_.contains(campo) || listas_.contains(campo);
}

// An unset field, a null one and one that holds objects all give an empty variant; definido and
// listaDefinida tell them apart.
QVariant Objeto::valor(const QString& campo) const {
    campoDe(campo);
    return valores_.value(campo);
}

// Checks the value against the field's kind and stores it in one normal form. The store comes
// last, so a refused value leaves the earlier one in place.
Objeto& Objeto::define(const QString& campo, const QVariant& v) {
    const Campo& c = campoDe(campo);
    const QString nome = tipo_->nome + u'.' + campo;
    if (v.isNull()) {
        if (!c.anulavel) throw std::logic_error(("campo não anulável: " + nome).toStdString());
        // A field lives in either listas_ or valores_, not both. Setting a list field to null must
        // therefore drop its entries, or noObjeto would still find and write them.
        listas_.remove(campo);
        valores_.insert(campo, QVariant());
        return *this;
    }
    QVariant guardado;
    // Shared by the whole-number kinds, which differ only in range. For a Short, 40000 is refused
    // because the limit is 32767, where a plain cast would wrap it to a negative number.
    const auto inteiro = [&](qint64 min, qint64 max) {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (!ok || n < min || n > max) invalido(u8("valor fora do tipo em ") + nome + u8(": ") + v.toString());
        guardado = n;
    };
    switch (c.tipo) {
    case TipoCampo::Texto:
        guardado = v.toString();
        break;
    case TipoCampo::Int:
        inteiro(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
        break;
    case TipoCampo::Long:
        inteiro(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
        break;
    case TipoCampo::Short:
        inteiro(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
        break;
    case TipoCampo::Byte:
        inteiro(0, 255);
        break;
    case TipoCampo::Bool:
        // A real bool is required because QVariant's own conversion would take nearly any
        // non-empty text as true.
        if (v.typeId() != QMetaType::Bool) throw std::logic_error(("valor não lógico em " + nome).toStdString());
        guardado = v.toBool();
        break;
    case TipoCampo::Double: {
        bool ok = false;
        guardado = v.toDouble(&ok);
        if (!ok) invalido(u8("valor não numérico em ") + nome + u8(": ") + v.toString());
        break;
    }
    case TipoCampo::Decimal: {
        // A floating value goes through decimalCurto so that no exponent appears. Other values
        // keep their own digits: the text "10.50" stays "10.50", while the double 10.5 becomes
        // "10.5".
        const bool numero = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
        const QString t = numero ? decimalCurto(v.toDouble()) : v.toString().trimmed();
        if (!decimalValido(t)) invalido(u8("valor decimal inválido em ") + nome + u8(": ") + t);
        guardado = t;
        break;
    }
    case TipoCampo::DataHora: {
        // A QDateTime is formatted with milliseconds, whereas text is only trimmed and, if valid,
        // kept as it was given.
        const QString t = v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODateWithMs)
                                                               : v.toString().trimmed();
        if (!dataHoraValida(t)) invalido(u8("data e hora inválida em ") + nome + u8(": ") + t);
        guardado = t;
        break;
    }
    case TipoCampo::Lista:
    case TipoCampo::Objeto:
        // Fields that hold objects are filled through lista and objeto; define accepts only null
        // for them, handled above.
        throw std::logic_error(("campo de objetos: " + nome).toStdString());
    }
    valores_.insert(campo, guardado);
    return *this;
}

// Asking for the list already marks the field as defined, so a list left empty is still written,
// as an empty element. To look without defining, use listaDefinida.
QList<Objeto>& Objeto::lista(const QString& campo) {
    if (campoDe(campo).tipo != TipoCampo::Lista)
        throw std::logic_error(("o campo não é lista: " + tipo_->nome + "." + campo).toStdString());
    // Drops a null set earlier, since the field now holds a list.
    valores_.remove(campo);
    return listas_[campo];
}

// Null when the field is unset or null; an empty list gives a pointer to that empty list.
const QList<Objeto>* Objeto::listaDefinida(const QString& campo) const {
    campoDe(campo);
    const auto it = listas_.constFind(campo);
    return it == listas_.constEnd() ? nullptr : &*it;
}

// A single object is stored as a list of one entry, so definido and listaDefinida work for it
// unchanged. The contract name must match exactly; one that extends the expected contract is
// refused.
Objeto& Objeto::objeto(const QString& campo, const Objeto& o) {
    const Campo& c = campoDe(campo);
    if (c.tipo != TipoCampo::Objeto || o.tipo().nome != c.tipoItem)
        throw std::logic_error(("objeto de outro tipo em " + tipo_->nome + "." + campo).toStdString());
    valores_.remove(campo);
    // Replaces an object set before, so there is at most one entry.
    listas_[campo] = {o};
    return *this;
}

// Null covers three cases: the field is of another kind, was not set, or is null.
const Objeto* Objeto::objeto(const QString& campo) const {
    if (campoDe(campo).tipo != TipoCampo::Objeto) return nullptr;
    const QList<Objeto>* l = listaDefinida(campo);
    return l && !l->isEmpty() ? &l->first() : nullptr;
}

// ---------------------------------------------------------------- the wire

net::soap::Node noObjeto(const Objeto& o, const QString& nome, const QString& ns) {
    // The caller chooses the element's name and namespace: the field's for a member, the
    // contract's for a list entry, the parameter's for an argument.
    net::soap::Node n{nome, {}, {}, ns, false};
    // Goes through the contract's fields and not the stored values, so the elements come out in
    // contract order whatever the order in which the caller set them.
    for (const Campo& c : o.tipo().campos) {
        // No check is made that a field which cannot be null was set; the mark in the table only
        // governs whether null may be stored.
        if (!o.definido(c.nome)) continue;
        if (const QList<Objeto>* l = o.listaDefinida(c.nome)) {
            // An object field puts its members directly under the field's element, with no element
            // for the type in between. first() is valid because objeto stores exactly one entry.
            if (c.tipo == TipoCampo::Objeto) {
                n.children.append(noObjeto(l->first(), c.nome, c.ns));
                continue;
            }
            // A list needs two levels: the field's element, then one element per entry named after
            // the entry's contract. Coordenadas thus holds a series of Coordenada elements, each
            // in the namespace of its own contract.
            net::soap::Node& lista = n.add(c.nome);
            lista.ns = c.ns;
            for (const Objeto& e : *l) lista.children.append(noObjeto(e, e.tipo().nome, e.tipo().ns));
            continue;
        }
        const QVariant v = o.valor(c.nome);
        net::soap::Node& f = n.add(c.nome);
        f.ns = c.ns;
        if (v.isNull()) {
            f.nil = true;
        } else if (c.tipo == TipoCampo::Bool) {
            f.text = v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        } else if (c.tipo == TipoCampo::Double) {
            // Uses the same short form as decimals, so a coordinate of -23.5 is written as "-23.5"
            // with no exponent or extra digits.
            f.text = decimalCurto(v.toDouble());
        } else {
            f.text = v.toString();
        }
    }
    return n;
}

// Reads an element by its contract, going down into lists and objects. Members are found by name
// alone, so their order and namespace in the reply do not matter.
Objeto leObjeto(const net::soap::Element& e, const QString& nomeTipo) {
    Objeto o(nomeTipo);
    for (const net::soap::Element& filho : e.children) {
        const Campo* c = o.tipo().campo(filho.name);
        // Members the contract does not know are skipped, so a reply with additional ones can
        // still be read.
        if (!c) continue;
        const QString t = filho.text.trimmed();
        const auto ruim = [&] { invalido(u8("valor inválido em ") + nomeTipo + u'.' + c->nome + u8(": ") + t); };
        switch (c->tipo) {
        case TipoCampo::Texto:
            // Text is kept with its blanks; the other scalar kinds use the trimmed copy.
            o.define(c->nome, filho.text);
            break;
        case TipoCampo::Lista: {
            // The list is fetched before its entries are read, so an empty element becomes an
            // empty list while an absent one stays unset. Entries are read as the declared item
            // type whatever their element is called.
            QList<Objeto>& l = o.lista(c->nome);
            for (const net::soap::Element& entrada : filho.children) l.append(leObjeto(entrada, c->tipoItem));
            break;
        }
        case TipoCampo::Objeto:
            // An element without children leaves the field unset, and objeto then returns null for
            // it.
            if (!filho.children.isEmpty()) o.objeto(c->nome, leObjeto(filho, c->tipoItem));
            break;
        case TipoCampo::Bool:
            // Leaves the field unset instead of storing null, which define would refuse for a
            // field that is not nillable.
            if (t.isEmpty()) break;  // nil
            // XML Schema allows both the words and the digits for a boolean. Other spellings, such
            // as "True", are refused.
            if (t != u"true" && t != u"false" && t != u"1" && t != u"0") ruim();
            o.define(c->nome, t == u"true" || t == u"1");
            break;
        default: {
            if (t.isEmpty()) break;  // nil
            // Only the form of a whole number is checked here; the range is left to define. For a
            // Short, "70000" passes this test and is refused there, while "12a" stops here.
            if (c->tipo != TipoCampo::Decimal && c->tipo != TipoCampo::DataHora && c->tipo != TipoCampo::Double) {
                bool ok = false;
                t.toLongLong(&ok);
                if (!ok) ruim();
            }
            try {
                o.define(c->nome, t);
            } catch (const std::runtime_error&) {
                // Raised again so that the message gives the contract, the field and the text
                // received. A std::logic_error is not caught, as it points to the program and not
                // to the reply.
                ruim();
            }
        }
        }
    }
    return o;
}

// ---------------------------------------------------------------- the port type

ISMP::ISMP(const QString& endereco, std::shared_ptr<net::HttpClient> cliente)
    : endereco_(endereco), cliente_(std::move(cliente)) {}

ISMP::~ISMP() = default;

// The one path for all operations: finds the contract of the result, builds the request, sends it
// and reads the reply. The arguments must come in the order the operation declares them.
Objeto ISMP::chama(const QString& operacao, int token, const QList<net::soap::Node>& argumentos) {
    // Each operation with the contract of its result.
    struct Operacao {
        const char* nome;
        const char* resultado;
    };
    static const Operacao kOperacoes[] = {
        {"InsereSMP", "RetornoInsereSMP"},
        {"BuscaSMP", "RetornoBuscaSMP"},
        {"BuscaListaSMP", "RetornoBuscaListaSMP"},
        {"CancelaSMP", "RetornoCancelaSMP"},
        {"InserePontoSMP", "RetornoInserePontoSMP"},
        {"FinalizaSMP", "RetornoFinalizaSMP"},
        {"BuscaTiposCarga", "RetornoBuscaTiposCarga"},
        {"BuscaTipoCarga", "RetornoBuscaTipoCarga"},
        {"BuscaSMPPlanoViagem", "RetornoBuscaSMPPlanoViagem"},
        {"AtualizaPreSMPCarregamento", "RetornoAtualizaPreSMPCarregamento"},
        {"ReprogramaSMP", "RetornoReprogramaSMP"},
        {"InserePreSMP", "RetornoInserePreSMP"},
    };
    QString resultado;
    for (const Operacao& op : kOperacoes)
        if (operacao == QLatin1String(op.nome)) resultado = QString::fromLatin1(op.resultado);
    // Refused before anything is sent, since without a result contract the reply could not be
    // read.
    if (resultado.isEmpty()) throw std::logic_error("operação desconhecida: " + operacao.toStdString());

    net::soap::Call c;
    c.url = QUrl(endereco_);
    c.ns = nsServico();
    c.operation = operacao;
    c.style = net::soap::Style::Document;
    // With the operation filled in, InsereSMP gives the service namespace followed by
    // ISMP/InsereSMP, the form WCF uses by default for a contract and its operation.
    c.soapActionPattern = nsServico() + QStringLiteral("ISMP/%operationName%");
    c.timeoutMs = timeoutMs;
    c.maxReplyBytes = maxReplyBytes;
    c.credentialInBody = true;  // the integration token
    c.body.name = operacao;
    c.body.ns = nsServico();
    // The token must be the first child: the operations take it first, and the masking below
    // replaces the text of the first child.
    c.body.add(QStringLiteral("token"), QString::number(token));
    c.body.children.append(argumentos);
    if (OnBeforeExecute) {
        // Works on a copy so that the mask does not reach the request that is sent. The hook runs
        // before the call, so it has the text even when the call raises.
        net::soap::Node copia = c.body;
        copia.children.first().text = QStringLiteral("****");
        OnBeforeExecute(QString::fromUtf8(net::soap::writeDocumentRequest(c.ns, copia)));
    }
    const net::soap::Element resposta = net::soap::call(*cliente_, c);
    // A document-style reply wraps the result in an element named after the operation, such as
    // InsereSMPResult. Without it there is nothing to read, and that is an error, not an empty
    // result.
    const net::soap::Element* r = resposta.child(operacao + QStringLiteral("Result"));
    if (!r) invalido(u8("a resposta de ") + operacao + u8(" não traz ") + operacao + u8("Result"));
    return leObjeto(*r, resultado);
}

// For operations with a single contract argument. The argumento text is the service's own
// parameter name and follows no common pattern ("smp", "preSMP", "buscaSMPPlanoViagem"), so it
// cannot be derived from the contract's name.
Objeto ISMP::chamaCom(const QString& operacao, int token, const QString& argumento, const Objeto& o) {
    // The argument's element is in the namespace of its contract.
    return chama(operacao, token, {noObjeto(o, argumento, o.tipo().ns)});
}

namespace {

// Compares the exact contract name, before any request is built. An Objeto has the same C++ type
// for every contract, so the compiler cannot catch a mix-up between them.
void exige(const Objeto& o, const char* tipo) {
    if (o.tipo().nome != QLatin1String(tipo))
        throw std::logic_error("argumento de outro tipo: " + o.tipo().nome.toStdString() + ", esperado " + tipo);
}

}  // namespace

// As with the other operations, the result is returned as read. TransacaoOk and the message lists
// are not examined here, so the caller has to check them.
Objeto ISMP::InsereSMP(int token, const Objeto& smp) {
    exige(smp, "SMPModeloIntegracao");
    return chamaCom(u8("InsereSMP"), token, u8("smp"), smp);
}

Objeto ISMP::BuscaSMP(int token, const Objeto& busca) {
    exige(busca, "BuscaSMPModeloIntegracao");
    return chamaCom(u8("BuscaSMP"), token, u8("buscaSMPModeloIntegracao"), busca);
}

// Takes no filter; the token is the whole request.
Objeto ISMP::BuscaListaSMP(int token) { return chama(u8("BuscaListaSMP"), token, {}); }

Objeto ISMP::CancelaSMP(int token, const Objeto& cancela) {
    exige(cancela, "CancelaSMPModeloIntegracao");
    return chamaCom(u8("CancelaSMP"), token, u8("cancelaSMPModeloIntegracao"), cancela);
}

// Builds its arguments by hand because it takes a list and a number, which chamaCom does not
// cover.
Objeto ISMP::InserePontoSMP(int token, const QList<Objeto>& listPontoSMP, qint64 idSMP) {
    // Dereferenced without a check because this contract is declared in kContratos.
    const TipoContrato& ponto = *tipo(u8("SMPPontoModeloIntegracao"));
    net::soap::Node lista{u8("listPontoSMP"), {}, {}, ponto.ns, false};
    for (const Objeto& p : listPontoSMP) {
        // Checked entry by entry, so one wrong point stops the call before anything is sent. The
        // reprogramming point is refused too, although it extends this contract.
        exige(p, "SMPPontoModeloIntegracao");
        lista.children.append(noObjeto(p, ponto.nome, ponto.ns));
    }
    // A plain number belongs to no contract, so it takes the service's namespace and not that of
    // the points.
    net::soap::Node id{u8("idSMP"), QString::number(idSMP), {}, nsServico(), false};
    return chama(u8("InserePontoSMP"), token, {lista, id});
}

Objeto ISMP::FinalizaSMP(int token, const Objeto& o) {
    exige(o, "FinalizaSMPModeloIntegracao");
    return chamaCom(u8("FinalizaSMP"), token, u8("finalizaSMPModeloIntegracao"), o);
}

// The result carries a list of cargo types, while BuscaTipoCarga below returns at most one, as an
// object field that may be unset.
Objeto ISMP::BuscaTiposCarga(int token, const Objeto& o) {
    exige(o, "BuscaTiposCargaModeloIntegracao");
    return chamaCom(u8("BuscaTiposCarga"), token, u8("buscaTiposCargaModeloIntegracao"), o);
}

Objeto ISMP::BuscaTipoCarga(int token, const Objeto& o) {
    exige(o, "BuscaTipoCargaModeloIntegracao");
    return chamaCom(u8("BuscaTipoCarga"), token, u8("buscaTipoCargaModeloIntegracao"), o);
}

// The argument holds a list of year and number pairs, so one call can ask for several travel
// plans.
Objeto ISMP::BuscaSMPPlanoViagem(int token, const Objeto& o) {
    exige(o, "BuscaSMPPlanoViagemModeloIntegracao");
    return chamaCom(u8("BuscaSMPPlanoViagem"), token, u8("buscaSMPPlanoViagem"), o);
}

// The parameter is called preSMPModeloIntegracao although the contract it takes is
// PreSMPCarregamentoModeloIntegracao; the two names must not be aligned.
Objeto ISMP::AtualizaPreSMPCarregamento(int token, const Objeto& o) {
    exige(o, "PreSMPCarregamentoModeloIntegracao");
    return chamaCom(u8("AtualizaPreSMPCarregamento"), token, u8("preSMPModeloIntegracao"), o);
}

// The points in this argument carry StatusPonto after the fields of an ordinary point.
Objeto ISMP::ReprogramaSMP(int token, const Objeto& o) {
    exige(o, "ReprogramaSMPModeloIntegracao");
    return chamaCom(u8("ReprogramaSMP"), token, u8("reprogramacaoModeloIntegracao"), o);
}

// This contract and its parts have a namespace of their own, and the result's contract differs
// from that of InsereSMP: it has no IdSMP.
Objeto ISMP::InserePreSMP(int token, const Objeto& o) {
    exige(o, "PreSMPModeloIntegracao");
    return chamaCom(u8("InserePreSMP"), token, u8("preSMP"), o);
}

// Checks the address before creating the service, so that a missing or malformed setting is
// reported clearly and not as a failed connection on the first call.
std::unique_ptr<ISMP> obterServicoSMP(bool, const QString& endereco, std::shared_ptr<net::HttpClient> cliente) {
    const QString e = endereco.trimmed();
    if (e.isEmpty())
        invalido(u8("Endereço do serviço SMP não informado: cadastre a URL da API e o caminho do recurso SMP no "
                    "Console de Integração."));
    const QUrl url(e);
    // An address without a scheme, such as "host/path", is refused here because its scheme is
    // empty. QUrl lowers the scheme's case, so "HTTPS" passes.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        invalido(u8("Endereço do serviço SMP inválido: ") + net::shownUrl(e));
    // A client passed in is shared with the caller; without one the service gets its own.
    return std::make_unique<ISMP>(e, cliente ? std::move(cliente) : std::make_shared<net::HttpClient>());
}

}  // namespace integracao::apisul
