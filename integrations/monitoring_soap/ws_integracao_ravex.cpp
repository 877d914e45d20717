#include "integrations/monitoring_soap/ws_integracao_ravex.h"

#include "integrations/falha.h"

#include <net/http.h>

#include <QLocale>

#include <algorithm>
#include <stdexcept>

namespace integracao::ravex {

namespace {

// One type a line: fields separated by ';', each "names code marks" where
// names may list several fields of one kind (comma-separated); codes:
// s text, i int, h short, b unsigned byte, l boolean, d decimal,
// t date-time, x XML fragment, L:T list of T, O:T object of T;
// marks: '?' optional, '!' nillable.
const char* const kTipos[][2] = {
    {"Viagem",
     "Identificador s?; EstimativaInicio,EstimativaFim t; IdCliente,IdEmbarcador,IdUnidade i!; CNPJUnidade s?; "
     "IdCooperativa,IdTransportadora i!; CodigoOrigem,Origem,CodigoDestino,Destino s?; "
     "TemperaturaMinima,TemperaturaMaxima i!; Produto,Observacoes,Motorista,Placa,FoneMotorista,Tipo s?; "
     "Peso,Valor,Cubagem d!; ViagemPrioritaria i; Entregas L:Entrega?; NumeroOrdemCarregamento s?; QtdCaixas i; "
     "PossuiOrdemEspecial l; InicioCarregamento,FimCarregamento,InicioPreFrio t!"},
    {"Entrega",
     "Sequencia h; Codigo,Referencia s?; Latitude,Longitude d!; EstimativaInicio,EstimativaFim t; "
     "Peso,Cubagem,Valor d!; Endereco,Bairro,Cidade,TipoCliente s?; NotasFiscais L:NotaFiscal?; QtdCaixas i; "
     "TempoEntrega i!; IniRecebManha,FimRecebManha,IniRecebTarde,FimRecebTarde s?"},
    {"NotaFiscal",
     "Sequencia h; Numero s?; Serie i!; TipoOperacao,Referencia s?; EstimativaInicio,EstimativaFim t; "
     "Peso,PesoLiquido,Cubagem,Valor d!; Observacoes,CodigoVendedor,CodigoPromotor,CodigoSupervisor,CodigoGerente,"
     "IdVendedor,NomeVendedor,FoneVendedor,EmailVendedor,NomeSupervisor,FoneSupervisor,EmailSupervisor,IdPromotor,"
     "NomePromotor,FonePromotor,EmailPromotor,IdGerente,NomeGerente,FoneGerente,EmailGerente s?; Itens L:Item?; "
     "DivisaoEmpresarial i!; NumeroOrdem s?; QtdCaixas i; OrdemEspecial l; NumeroPedido i!"},
    {"Item",
     "Sequencia b; Codigo,Descricao,Unidade s?; Quantidade,ValorUnitario,PesoUnitario,PesoTotalBruto,"
     "PesoTotalLiquido,PesoLiquidoUnitario,CubagemUnitaria d; Lote s?; ValidoAte,FabricadoEm t!; DiasValidade i"},
    {"Retorno", "Id i; Mensagem,Identificador s?"},
    {"programacao",
     "nrProgramacao,cdProduto s?; vlPeso d!; cdTipoCarga,nrCGCCPFLocalCarregamento s?; "
     "dtPrevIniCarreg,dtPrevFimCarreg,dtConfirmacao t; destinatarios L:DestinatarioProgramacao?"},
    {"DestinatarioProgramacao",
     "nrCGCCPFLocalDescarga,dsCliDestino,cdCidDestino s?; dtPrevChegada t; cdProdutoDestinatario s?; "
     "vlProdutoDestinatario d!; nrControleProgramacao1,Observacao,flTrocaNota s?"},
    {"sgrAdicionarProgramacaoResult", "ReturnID i; ReturnDescription s?; ReturnDataset O:ReturnDataset?"},
    {"sgrEditarProgramacaoResult", "ReturnID i; ReturnDescription s?; ReturnDataset O:ReturnDataset?"},
    {"ReturnDataset", "schema x"},
    {"sgrCancelaProgramacaoResult", "Codigo i; Mensagem s?"},
    {"sgrRetornaReservasClienteResult", "sgrRetornaReservasCliente O:sgrRetornaReservasCliente?"},
    {"sgrRetornaReservasCliente", "Table L:Table1?"},
    {"Table1",
     "CDMONIT,CDPROGRAMACAO,NRPLACA,CARRETA1,NRCPFMOT,DSMOT,FLSITUACAO,DSFLSITUACAO,CDCIDORIG,DSNOMECIDORIG,"
     "CDCIDDEST,DSNOMECIDDEST,NRCONTROLEPROGRAMACAO1,NRCONTROLEPROGRAMACAO2,NRCONTROLEPROGRAMACAO3,"
     "NRCONTROLEPROGRAMACAO4,NRCONTROLEPROGRAMACAO6 s?; DTINCL t; CARACTERISTICAVEICULO,DSNOMEDESTINATARIO s?; "
     "DTPREVORIG,DTPREVCHEGADA,DTULTPOS t; PROGRAMADORINCLUSAO s?"},
    {"Anomalia",
     "TipoRetorno i; SenhaControle,CodigoMotivo,Motivo s?; IdSetor i; Setor s?; IdArea i; Area,Observacao s?; "
     "IdUsuario,IdOperador i; LoginUsuario,Operador,NumeroViagem,CNPJUnidade,NumeroNF,SerieNF,Placa s?; "
     "IdViagem i; DevolucaoContabil l; ItensDevolvidos L:ItemAnomalia?"},
    {"ItemAnomalia",
     "Codigo s?; QtdeDevolvida,PesoBrutoDevolvido,PesoLiquidoDevolvido d!; "
     "NFDevolucao,SerieNFDevolucao,CodigoMotivo,Motivo s?; IdSetor i; Setor s?; IdArea i; Area s?"},
    {"CoordenadaRoteiro", "Latitude,Longitude d; Orderm i"},
    {"RoteiroViagem", "Identificador,Placa s?; Coordenadas L:CoordenadaRoteiro?; Observacoes s?"},
    {"Indicadores",
     "TripId i; EfetividadeNF,Devolucao,Reentrega,ViagensAprovadasFrio,Homologacao,Largada d; Motivo s?"},
    {"ViagemPlanejada",
     "Id i; Identificador s?; DataCriacao,DataEstimada t; CodigoRota s?; IdVeiculo i; "
     "PesoTotal,PesoLiquidoTotal,CubagemTotal,ValorTotal d; QtdCaixas,QtdEntregas i; DataConfirmacao t!; "
     "Observacoes s?; IdEmbarcador,IdUnidade,IdCooperativa,IdTransportadora i!; Status i; "
     "Placa,CNPJUnidade,OrdemEmbarque,Doca s?; Entregas L:EntregaPlanejada?"},
    {"EntregaPlanejada",
     "Id i; DataCriacao t; CodigoCliente s?; IdReferencia i; PesoTotal,PesoLiquidoTotal,CubagemTotal,ValorTotal d; "
     "QtdCaixas,Sequencia i; Observacoes s?; Status i; EstimativaInicio,EstimativaFim t"},
    {"StatusVeiculo", "Placa,Status s?; CodigoStatus i"},
    {"NotaEntregue",
     "Identificador s?; IdViagem i; Placa,NotaFiscal s?; Serie i; InicioEntrega,ConclusaoEntrega t; "
     "EntregaManual l; IdOperador i; Operador s?"},
    {"Pessoa", "Cargo,Celular,Codigo,Email,Fone,Nome s?"},
    {"Motorista",
     "Apelido,Nome,Endereco,Complemento,Cep,Cidade,Estado,RG,CPF,CNH,Categoria,TelefoneCasa,Celular,Email s?; "
     "DataAdmissao,DataDemissao t!; Ativo l; LicencaMotoristaVencimento,DataLicenca t!; NomePai,NomeMae s?; "
     "TempoServico i; DataValidadeCNH t!; TelefoneTrabalho s?"},
    {"RetornoDevolucao",
     "TipoRetorno i; SenhaControle,CodigoMotivo,Motivo,NumeroViagem,CNPJUnidade,NumeroNF,Placa s?; IdViagem i; "
     "ItensDevolvidos L:ItemDevolucao?"},
    {"ItemDevolucao",
     "Codigo s?; QtdeDevolvida,ValorDevolvido,PesoBrutoDevolvido,PesoLiquidoDevolvido,CubagemDevolida d!; "
     "NFDevolucao,SerieNFDevolucao s?"},
    {"Cliente", "Latitude,Longitude d; Nome,Cidade,Codigo,Endereco,Email,Telefone,Cep,Bairro s?"},
    {"Transportadora",
     "Nome,NomeFantasia,CNPJ,Endereco,Complemento,CEP,Cidade,Estado,Fone,Fax,Celular,Fone2,Email,Skype,Email2,"
     "EmailsPanico,Observacoes,Website s?; Unidade,Cooperativa l"},
    {"Produto", "Codigo,Descricao s?; Peso,Cubagem,Valor d!; Unidade s?; Status i"},
};

const char* const kListas[] = {"Entrega",
                               "NotaFiscal",
                               "Item",
                               "Table1",
                               "DestinatarioProgramacao",
                               "Anomalia",
                               "ItemAnomalia",
                               "CoordenadaRoteiro",
                               "EntregaPlanejada",
                               "NotaEntregue",
                               "Indicadores",
                               "ItemDevolucao",
                               "RetornoDevolucao"};

TipoCampo tipoDoCodigo(const QString& c, QString& item) {
    if (c.startsWith(QLatin1String("L:"))) {
        item = c.mid(2);
        return TipoCampo::Lista;
    }
    if (c.startsWith(QLatin1String("O:"))) {
        item = c.mid(2);
        return TipoCampo::Objeto;
    }
    static const QHash<QString, TipoCampo> codigos{
        {"s", TipoCampo::Texto}, {"i", TipoCampo::Int},     {"h", TipoCampo::Short},    {"b", TipoCampo::Byte},
        {"l", TipoCampo::Bool},  {"d", TipoCampo::Decimal}, {"t", TipoCampo::DataHora}, {"x", TipoCampo::Xml}};
    const auto it = codigos.constFind(c);
    if (it == codigos.constEnd()) throw std::logic_error("tipo de campo desconhecido: " + c.toStdString());
    return *it;
}

struct Registro {
    QList<TipoComplexo> tipos;
    QHash<QString, int> indice;

    Registro() {
        for (const auto& [nome, campos] : kTipos) {
            TipoComplexo t{QString::fromLatin1(nome), {}};
            for (const QString& grupo : QString::fromLatin1(campos).split(u';', Qt::SkipEmptyParts)) {
                const QStringList partes = grupo.simplified().split(u' ');
                QString codigo = partes.value(1);
                unsigned marcas = Obrigatorio;
                while (codigo.endsWith(u'?') || codigo.endsWith(u'!')) {
                    marcas |= codigo.endsWith(u'?') ? Opcional : Anulavel;
                    codigo.chop(1);
                }
                QString item;
                const TipoCampo tc = tipoDoCodigo(codigo, item);
                for (const QString& n : partes.value(0).split(u',')) t.campos.push_back(Campo{n, tc, marcas, item});
            }
            adiciona(std::move(t));
        }
        for (const char* item : kListas) {
            const QString i = QString::fromLatin1(item);
            adiciona(TipoComplexo{QStringLiteral("ArrayOf") + i, {Campo{i, TipoCampo::Lista, Opcional, i}}});
        }
    }
    void adiciona(TipoComplexo t) {
        indice.insert(t.nome, int(tipos.size()));
        tipos.append(std::move(t));
    }
};

const Registro& registro() {
    static const Registro r;
    return r;
}

[[noreturn]] void invalido(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

}  // namespace

const Campo* TipoComplexo::campo(const QString& n) const {
    for (const Campo& c : campos)
        if (c.nome == n) return &c;
    return nullptr;
}

const TipoComplexo* tipo(const QString& nome) {
    const Registro& r = registro();
    const auto it = r.indice.constFind(nome);
    return it == r.indice.constEnd() ? nullptr : &r.tipos[*it];
}

QStringList tipos() {
    QStringList l;
    for (const TipoComplexo& t : registro().tipos) l << t.nome;
    return l;
}

// ---------------------------------------------------------------- objects

Objeto::Objeto(const QString& t) : tipo_(ravex::tipo(t)) {
    if (!tipo_) throw std::logic_error("tipo complexo desconhecido: " + t.toStdString());
}

const Campo& Objeto::campoDe(const QString& campo) const {
    const Campo* c = tipo_->campo(campo);
    if (!c) throw std::logic_error(("campo desconhecido: " + tipo_->nome + "." + campo).toStdString());
    return *c;
}

bool Objeto::definido(const QString& campo) const {
    campoDe(campo);
    return valores_.contains(campo) || listas_.contains(campo);
}

QVariant Objeto::valor(const QString& campo) const {
    campoDe(campo);
    return valores_.value(campo);
}

Objeto& Objeto::guarda(const QString& campo, std::initializer_list<TipoCampo> aceitos, const QVariant& v) {
    const Campo& c = campoDe(campo);
    if (std::find(aceitos.begin(), aceitos.end(), c.tipo) == aceitos.end())
        throw std::logic_error(("valor de outro tipo no campo " + tipo_->nome + "." + campo).toStdString());
    valores_.insert(campo, v);
    return *this;
}

Objeto& Objeto::texto(const QString& campo, const QString& v) {
    // A set text is written even when empty: an empty text is not a null one.
    return guarda(campo, {TipoCampo::Texto}, QVariant(v));
}

Objeto& Objeto::inteiro(const QString& campo, qint64 v) {
    switch (campoDe(campo).tipo) {
    case TipoCampo::Short:
        v = qint16(v);
        break;
    case TipoCampo::Byte:
        v = quint8(v);
        break;
    case TipoCampo::Int:
        v = qint32(v);
        break;
    default:
        break;
    }
    return guarda(campo, {TipoCampo::Int, TipoCampo::Short, TipoCampo::Byte}, QVariant(v));
}

Objeto& Objeto::logico(const QString& campo, bool v) { return guarda(campo, {TipoCampo::Bool}, QVariant(v)); }

Objeto& Objeto::decimal(const QString& campo, const QString& v) {
    bool ok = false;
    v.toDouble(&ok);
    if (!ok)
        throw std::runtime_error(("valor decimal inválido em " + tipo_->nome + "." + campo + ": " + v).toStdString());
    return guarda(campo, {TipoCampo::Decimal}, QVariant(v));
}

Objeto& Objeto::decimal(const QString& campo, double v) { return decimal(campo, decimalCurto(v)); }

Objeto& Objeto::dataHora(const QString& campo, const QDateTime& v) {
    return guarda(campo, {TipoCampo::DataHora}, QVariant(v));
}

QList<Objeto>& Objeto::lista(const QString& campo) {
    const Campo& c = campoDe(campo);
    if (c.tipo != TipoCampo::Lista && c.tipo != TipoCampo::Objeto)
        throw std::logic_error(("o campo não é lista: " + tipo_->nome + "." + campo).toStdString());
    return listas_[campo];
}

const QList<Objeto>* Objeto::listaDefinida(const QString& campo) const {
    campoDe(campo);
    const auto it = listas_.constFind(campo);
    return it == listas_.constEnd() ? nullptr : &*it;
}

QString decimalCurto(double v) {
    if (v == 0) return QStringLiteral("0");
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

QString dataHoraXsd(const QDateTime& v) { return v.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z'; }

// ---------------------------------------------------------------- the wire

net::soap::Node noObjeto(const Objeto& o, const QString& nome) {
    net::soap::Node n{nome, {}, {}, {}, false};
    for (const Campo& c : o.tipo().campos) {
        const bool def = o.definido(c.nome);
        const bool nil = (c.marcas & Anulavel) != 0;
        const QVariant v = o.valor(c.nome);
        switch (c.tipo) {
        case TipoCampo::Texto:
            if (def || !(c.marcas & Opcional)) n.add(c.nome, v.toString());
            break;
        case TipoCampo::Int:
        case TipoCampo::Short:
        case TipoCampo::Byte:
            if (def)
                n.add(c.nome, QString::number(v.toLongLong()));
            else if (nil)
                n.add(c.nome).nil = true;
            else
                n.add(c.nome, QStringLiteral("0"));
            break;
        case TipoCampo::Bool:
            if (def || !nil)
                n.add(c.nome, v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            else
                n.add(c.nome).nil = true;
            break;
        case TipoCampo::Decimal:
        case TipoCampo::DataHora:
            if (def)
                n.add(c.nome, c.tipo == TipoCampo::Decimal ? v.toString() : dataHoraXsd(v.toDateTime()));
            else if (nil)
                n.add(c.nome).nil = true;
            break;
        case TipoCampo::Lista:
            if (const QList<Objeto>* l = o.listaDefinida(c.nome)) {
                net::soap::Node& lista = n.add(c.nome);
                for (const Objeto& e : *l) lista.children.append(noObjeto(e, e.tipo().nome));
            } else if (nil) {
                n.add(c.nome).nil = true;
            }
            break;
        case TipoCampo::Objeto:
            if (const QList<Objeto>* l = o.listaDefinida(c.nome); l && !l->isEmpty())
                n.children.append(noObjeto(l->first(), c.nome));
            break;
        case TipoCampo::Xml:
            break;
        }
    }
    return n;
}

Objeto leObjeto(const net::soap::Element& e, const QString& nomeTipo) {
    Objeto o(nomeTipo);
    for (const net::soap::Element& filho : e.children) {
        const Campo* c = o.tipo().campo(filho.name);
        if (!c) continue;
        const QString t = filho.text.trimmed();
        auto ruim = [&] { invalido(u8("valor inválido em ") + nomeTipo + u'.' + c->nome + u8(": ") + t); };
        switch (c->tipo) {
        case TipoCampo::Texto:
            o.texto(c->nome, filho.text);
            break;
        case TipoCampo::Int:
        case TipoCampo::Short:
        case TipoCampo::Byte: {
            if (t.isEmpty()) break;  // nil
            bool ok = false;
            const qint64 v = t.toLongLong(&ok);
            if (!ok) ruim();
            o.inteiro(c->nome, v);
            break;
        }
        case TipoCampo::Bool:
            if (t.isEmpty()) break;
            if (t != u"true" && t != u"false" && t != u"1" && t != u"0") ruim();
            o.logico(c->nome, t == u"true" || t == u"1");
            break;
        case TipoCampo::Decimal: {
            if (t.isEmpty()) break;
            bool ok = false;
            t.toDouble(&ok);
            if (!ok) ruim();
            o.decimal(c->nome, t);
            break;
        }
        case TipoCampo::DataHora: {
            if (t.isEmpty()) break;
            const QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
            if (!d.isValid()) ruim();
            o.dataHora(c->nome, d);
            break;
        }
        case TipoCampo::Lista: {
            QList<Objeto>& l = o.lista(c->nome);
            for (const net::soap::Element& entrada : filho.children) l.append(leObjeto(entrada, c->tipoItem));
            break;
        }
        case TipoCampo::Objeto:
            o.lista(c->nome).append(leObjeto(filho, c->tipoItem));
            break;
        case TipoCampo::Xml:
            break;
        }
    }
    return o;
}

// ---------------------------------------------------------------- the port type

QString enderecoPadrao() { return QStringLiteral("https://ws.sivirafull.example/sivirafull/Service.asmx"); }

struct SiviraFullWebServiceSoap::Argumentos {
    QList<net::soap::Node> nos;

    Argumentos(const QString& login, const QString& senha) { texto(u8("Login"), login).texto(u8("Senha"), senha); }
    Argumentos& texto(const QString& n, const QString& v) {
        nos.append(net::soap::Node{n, v, {}, {}, false});
        return *this;
    }
    Argumentos& inteiro(const QString& n, qint64 v) { return texto(n, QString::number(v)); }
    Argumentos& logico(const QString& n, bool v) { return texto(n, v ? u8("true") : u8("false")); }
    Argumentos& dataHora(const QString& n, const QDateTime& v) { return texto(n, dataHoraXsd(v)); }
    Argumentos& objeto(const QString& n, const Objeto& o) {
        nos.append(noObjeto(o, n));
        return *this;
    }
};

SiviraFullWebServiceSoap::SiviraFullWebServiceSoap(const QString& endereco, std::shared_ptr<net::HttpClient> cliente)
    : ns(enderecoPadrao()), endereco_(endereco), cliente_(std::move(cliente)) {}

SiviraFullWebServiceSoap::~SiviraFullWebServiceSoap() = default;

QList<net::soap::Element> SiviraFullWebServiceSoap::chama(const QString& operacao, const Argumentos& args) {
    net::soap::Call c;
    c.url = QUrl(endereco_);
    c.ns = ns;
    c.operation = operacao;
    c.style = net::soap::Style::Document;
    c.body.name = operacao;
    c.body.children = args.nos;
    c.soapActionPattern = ns + QStringLiteral("/%operationName%");
    c.timeoutMs = timeoutMs;
    c.maxReplyBytes = maxReplyBytes;
    c.credentialInBody = true;  // every operation takes Login and Senha
    return net::soap::call(*cliente_, c).children;
}

namespace {

// The result element of an answer ("<operation>Result"), or the answer itself.
const net::soap::Element& resultado(const QList<net::soap::Element>& filhos, const QString& operacao) {
    for (const net::soap::Element& e : filhos)
        if (e.name == operacao + QStringLiteral("Result")) return e;
    if (filhos.isEmpty()) invalido(u8("a resposta de ") + operacao + u8(" não traz o resultado"));
    return filhos.first();
}

}  // namespace

Retorno SiviraFullWebServiceSoap::retorno(const QString& operacao, const Argumentos& args) {
    const QList<net::soap::Element> filhos = chama(operacao, args);
    if (filhos.isEmpty()) invalido(u8("a resposta de ") + operacao + u8(" não traz o Retorno"));
    const net::soap::Element& e = resultado(filhos, operacao);
    if (!e.child(QStringLiteral("Id"))) invalido(u8("a resposta de ") + operacao + u8(" não traz o Retorno"));
    const Objeto o = leObjeto(e, u8("Retorno"));
    Retorno r;
    r.Id = o.valor(u8("Id")).toLongLong();
    r.Mensagem = o.valor(u8("Mensagem")).toString();
    r.Identificador = o.valor(u8("Identificador")).toString();
    return r;
}

Retorno SiviraFullWebServiceSoap::ImportarViagem(const QString& Login, const QString& Senha, const Objeto& Viagem) {
    return retorno(u8("ImportarViagem"), Argumentos(Login, Senha).objeto(u8("Viagem"), Viagem));
}

Retorno SiviraFullWebServiceSoap::CancelarViagem(const QString& Login, const QString& Senha, qint64 IdViagem,
                                                 const QString& Identificador, const QString& Cnpj,
                                                 const QString& Anomalia) {
    return retorno(u8("CancelarViagem"), Argumentos(Login, Senha)
                                             .inteiro(u8("IdViagem"), IdViagem)
                                             .texto(u8("Identificador"), Identificador)
                                             .texto(u8("Cnpj"), Cnpj)
                                             .texto(u8("Anomalia"), Anomalia));
}

namespace {

Objeto objetoDe(const QList<net::soap::Element>& filhos, const QString& operacao, const QString& tipo) {
    if (filhos.isEmpty()) return Objeto(tipo);
    return leObjeto(resultado(filhos, operacao), tipo);
}

QList<Objeto> listaDe(const QList<net::soap::Element>& filhos, const QString& operacao, const QString& tipo) {
    QList<Objeto> l;
    if (filhos.isEmpty()) return l;
    for (const net::soap::Element& e : resultado(filhos, operacao).children) l.append(leObjeto(e, tipo));
    return l;
}

}  // namespace

#define KARVO_OBJETO(op, tipo, args) objetoDe(chama(u8(#op), args), u8(#op), u8(tipo))
#define KARVO_LISTA(op, tipo, args) listaDe(chama(u8(#op), args), u8(#op), u8(tipo))

Objeto SiviraFullWebServiceSoap::sgrImportarProgramacao(const QString& Login, const QString& Senha,
                                                        const QString& CNPJUnidade, qint64 IdUnidade,
                                                        const Objeto& programacao) {
    return KARVO_OBJETO(sgrImportarProgramacao, "sgrAdicionarProgramacaoResult",
                        Argumentos(Login, Senha)
                            .texto(u8("CNPJUnidade"), CNPJUnidade)
                            .inteiro(u8("IdUnidade"), IdUnidade)
                            .objeto(u8("programacao"), programacao));
}

Objeto SiviraFullWebServiceSoap::sgrAdicionarProgramacao(const QString& Login, const QString& Senha,
                                                         const QString& CNPJUnidade, qint64 IdUnidade,
                                                         const Objeto& programacao) {
    return KARVO_OBJETO(sgrAdicionarProgramacao, "sgrAdicionarProgramacaoResult",
                        Argumentos(Login, Senha)
                            .texto(u8("CNPJUnidade"), CNPJUnidade)
                            .inteiro(u8("IdUnidade"), IdUnidade)
                            .objeto(u8("programacao"), programacao));
}

Objeto SiviraFullWebServiceSoap::sgrCancelaProgramacao(const QString& Login, const QString& Senha,
                                                       const QString& CNPJUnidade, qint64 IdUnidade,
                                                       const QString& cdProgramacao, const QString& cdMotivoCancelaProg,
                                                       const QString& dsDetalhamentoCancela, const QString& dsEmail) {
    return KARVO_OBJETO(sgrCancelaProgramacao, "sgrCancelaProgramacaoResult",
                        Argumentos(Login, Senha)
                            .texto(u8("CNPJUnidade"), CNPJUnidade)
                            .inteiro(u8("IdUnidade"), IdUnidade)
                            .texto(u8("cdProgramacao"), cdProgramacao)
                            .texto(u8("cdMotivoCancelaProg"), cdMotivoCancelaProg)
                            .texto(u8("dsDetalhamentoCancela"), dsDetalhamentoCancela)
                            .texto(u8("dsEmail"), dsEmail));
}

Objeto SiviraFullWebServiceSoap::sgrEditarProgramacao(const QString& Login, const QString& Senha,
                                                      const QString& CNPJUnidade, qint64 IdUnidade,
                                                      const Objeto& programacao) {
    return KARVO_OBJETO(sgrEditarProgramacao, "sgrEditarProgramacaoResult",
                        Argumentos(Login, Senha)
                            .texto(u8("CNPJUnidade"), CNPJUnidade)
                            .inteiro(u8("IdUnidade"), IdUnidade)
                            .objeto(u8("programacao"), programacao));
}

Objeto SiviraFullWebServiceSoap::sgrRetornaReservasCliente(const QString& Login, const QString& Senha,
                                                           const QString& CNPJUnidade, qint64 IdUnidade,
                                                           const QDateTime& dtInicial, const QDateTime& dtFinal) {
    return KARVO_OBJETO(sgrRetornaReservasCliente, "sgrRetornaReservasClienteResult",
                        Argumentos(Login, Senha)
                            .texto(u8("CNPJUnidade"), CNPJUnidade)
                            .inteiro(u8("IdUnidade"), IdUnidade)
                            .dataHora(u8("dtInicial"), dtInicial)
                            .dataHora(u8("dtFinal"), dtFinal));
}

Retorno SiviraFullWebServiceSoap::Autenticar(const QString& Login, const QString& Senha) {
    return retorno(u8("Autenticar"), Argumentos(Login, Senha));
}

Retorno SiviraFullWebServiceSoap::ImportarVendedor(const QString& Login, const QString& Senha, const Objeto& Vendedor) {
    return retorno(u8("ImportarVendedor"), Argumentos(Login, Senha).objeto(u8("Vendedor"), Vendedor));
}

Retorno SiviraFullWebServiceSoap::ImportarGerente(const QString& Login, const QString& Senha, const Objeto& Gerente) {
    return retorno(u8("ImportarGerente"), Argumentos(Login, Senha).objeto(u8("Gerente"), Gerente));
}

Retorno SiviraFullWebServiceSoap::ImportarSupervisor(const QString& Login, const QString& Senha,
                                                     const Objeto& Supervisor) {
    return retorno(u8("ImportarSupervisor"), Argumentos(Login, Senha).objeto(u8("Supervisor"), Supervisor));
}

Retorno SiviraFullWebServiceSoap::ImportarPromotor(const QString& Login, const QString& Senha, const Objeto& Promotor) {
    return retorno(u8("ImportarPromotor"), Argumentos(Login, Senha).objeto(u8("Promotor"), Promotor));
}

Retorno SiviraFullWebServiceSoap::ImportarMotorista(const QString& Login, const QString& Senha,
                                                    const Objeto& Motorista) {
    return retorno(u8("ImportarMotorista"), Argumentos(Login, Senha).objeto(u8("Motorista"), Motorista));
}

void SiviraFullWebServiceSoap::GravarLog(const QString& Login, const QString& Senha, const QString& Texto,
                                         const QString& Arquivo) {
    chama(u8("GravarLog"), Argumentos(Login, Senha).texto(u8("Texto"), Texto).texto(u8("Arquivo"), Arquivo));
}

Retorno SiviraFullWebServiceSoap::ImportarCliente(const QString& Login, const QString& Senha, const Objeto& Cliente) {
    return retorno(u8("ImportarCliente"), Argumentos(Login, Senha).objeto(u8("Cliente"), Cliente));
}

Retorno SiviraFullWebServiceSoap::ImportarTransportadora(const QString& Login, const QString& Senha,
                                                         const Objeto& Transportadora) {
    return retorno(u8("ImportarTransportadora"), Argumentos(Login, Senha).objeto(u8("Transportadora"), Transportadora));
}

Retorno SiviraFullWebServiceSoap::ImportarProduto(const QString& Login, const QString& Senha, const Objeto& Produto) {
    return retorno(u8("ImportarProduto"), Argumentos(Login, Senha).objeto(u8("Produto"), Produto));
}

QList<Objeto> SiviraFullWebServiceSoap::RetornarViagemDevolucao(const QString& Login, const QString& Senha,
                                                                const QString& CNPJEmissor, bool viagemFechadas,
                                                                bool viagensCanceladas, qint64 periodoHoras) {
    return KARVO_LISTA(RetornarViagemDevolucao, "RetornoDevolucao",
                       Argumentos(Login, Senha)
                           .texto(u8("CNPJEmissor"), CNPJEmissor)
                           .logico(u8("viagemFechadas"), viagemFechadas)
                           .logico(u8("viagensCanceladas"), viagensCanceladas)
                           .inteiro(u8("periodoHoras"), periodoHoras));
}

QList<Objeto> SiviraFullWebServiceSoap::ConsultaIndicadores(const QString& Login, const QString& Senha,
                                                            qint64 IdUnidade, const QString& TipoRetorno,
                                                            const QString& CNPJTransportadora,
                                                            const QDateTime& InicioPeriodo,
                                                            const QDateTime& FimPeriodo) {
    return KARVO_LISTA(ConsultaIndicadores, "Indicadores",
                       Argumentos(Login, Senha)
                           .inteiro(u8("IdUnidade"), IdUnidade)
                           .texto(u8("TipoRetorno"), TipoRetorno)
                           .texto(u8("CNPJTransportadora"), CNPJTransportadora)
                           .dataHora(u8("InicioPeriodo"), InicioPeriodo)
                           .dataHora(u8("FimPeriodo"), FimPeriodo));
}

Retorno SiviraFullWebServiceSoap::ImportarRoteiroViagem(const QString& Login, const QString& Senha,
                                                        const Objeto& Roteiro) {
    return retorno(u8("ImportarRoteiroViagem"), Argumentos(Login, Senha).objeto(u8("Roteiro"), Roteiro));
}

QList<Objeto> SiviraFullWebServiceSoap::RetornarAnomalias(const QString& Login, const QString& Senha,
                                                          const QString& CNPJEmissor, bool viagemFechadas,
                                                          bool viagensCanceladas, qint64 periodoHoras) {
    return KARVO_LISTA(RetornarAnomalias, "Anomalia",
                       Argumentos(Login, Senha)
                           .texto(u8("CNPJEmissor"), CNPJEmissor)
                           .logico(u8("viagemFechadas"), viagemFechadas)
                           .logico(u8("viagensCanceladas"), viagensCanceladas)
                           .inteiro(u8("periodoHoras"), periodoHoras));
}

QList<Objeto> SiviraFullWebServiceSoap::RetornarNFsEntregues(const QString& Login, const QString& Senha,
                                                             const QString& CNPJEmissor, bool viagemFechadas,
                                                             qint64 periodoHoras) {
    return KARVO_LISTA(RetornarNFsEntregues, "NotaEntregue",
                       Argumentos(Login, Senha)
                           .texto(u8("CNPJEmissor"), CNPJEmissor)
                           .logico(u8("viagemFechadas"), viagemFechadas)
                           .inteiro(u8("periodoHoras"), periodoHoras));
}

Objeto SiviraFullWebServiceSoap::RetornarStatusVeiculo(const QString& Login, const QString& Senha,
                                                       const QString& Placa) {
    return KARVO_OBJETO(RetornarStatusVeiculo, "StatusVeiculo", Argumentos(Login, Senha).texto(u8("Placa"), Placa));
}

Objeto SiviraFullWebServiceSoap::ConsultarPlacaDisponivel(const QString& Login, const QString& Senha,
                                                          const QString& Placa) {
    return KARVO_OBJETO(ConsultarPlacaDisponivel, "StatusVeiculo", Argumentos(Login, Senha).texto(u8("Placa"), Placa));
}

Retorno SiviraFullWebServiceSoap::ImportarViagemFaturada(const QString& Login, const QString& Senha,
                                                         const Objeto& Viagem) {
    return retorno(u8("ImportarViagemFaturada"), Argumentos(Login, Senha).objeto(u8("Viagem"), Viagem));
}

Retorno SiviraFullWebServiceSoap::ImportarViagemPlanejada(const QString& Login, const QString& Senha,
                                                          const Objeto& ViagemPlanejada) {
    return retorno(u8("ImportarViagemPlanejada"),
                   Argumentos(Login, Senha).objeto(u8("ViagemPlanejada"), ViagemPlanejada));
}

Retorno SiviraFullWebServiceSoap::CancelarViagemPlanejada(const QString& Login, const QString& Senha, qint64 IdViagem,
                                                          const QString& Identificador, const QString& Anomalia) {
    return retorno(u8("CancelarViagemPlanejada"), Argumentos(Login, Senha)
                                                      .inteiro(u8("IdViagem"), IdViagem)
                                                      .texto(u8("Identificador"), Identificador)
                                                      .texto(u8("Anomalia"), Anomalia));
}

#undef KARVO_OBJETO
#undef KARVO_LISTA

std::unique_ptr<SiviraFullWebServiceSoap> obterServicoViagem(bool usaDescricao, const QString& endereco,
                                                             std::shared_ptr<net::HttpClient> cliente) {
    // The description is never fetched: its address only drops the query part.
    QString e = endereco.isEmpty() ? enderecoPadrao() : endereco;
    if (usaDescricao) e = QUrl(e).adjusted(QUrl::RemoveQuery).toString();
    if (!cliente) cliente = std::make_shared<net::HttpClient>();
    return std::make_unique<SiviraFullWebServiceSoap>(e, std::move(cliente));
}

}  // namespace integracao::ravex
