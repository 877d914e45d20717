#include "integrations/postal_codes/servico_cep.h"

#include "hostdb/hostdb.h"
#include "net/http.h"
#include "net/soap.h"

#include <QCryptographicHash>
#include <QSettings>

namespace edoc::cep {

namespace {

CepStructArray lerArray(const net::soap::Reply& reply) {
    const net::soap::Element* ret = reply.result();
    if (!ret) throw ErroServicoCEP("resposta do serviço de CEP sem retorno");
    CepStructArray out;
    for (const net::soap::Element& item : ret->children) {
        CepStruct c;
        c.cod_munic = item.childText(QStringLiteral("cod_munic"));
        c.cep = item.childText(QStringLiteral("cep"));
        c.endereco = item.childText(QStringLiteral("endereco"));
        c.uf = item.childText(QStringLiteral("uf"));
        c.nome_munic = item.childText(QStringLiteral("nome_munic"));
        c.bairro = item.childText(QStringLiteral("bairro"));
        out.append(c);
    }
    return out;
}

}  // namespace

Configuracao configuracao(const QString& dbPath) {
    const QSettings s(hostdb::settingsPath(dbPath), QSettings::IniFormat);
    Configuracao c;
    c.endereco = s.value(kEnderecoSetting).toString().trimmed();
    c.prefixo = s.value(kPrefixoSetting).toString();
    c.marcador = s.value(kMarcadorSetting).toString();
    c.sufixo = s.value(kSufixoSetting).toString();
    bool ok = false;
    const int t = s.value(kTimeoutSetting).toInt(&ok);
    if (ok && t > 0) c.timeoutMs = t;
    c.plainHttp = s.value(kPlainHttpSetting, false).toBool();
    return c;
}

ITRUBEXCep::ITRUBEXCep(const QUrl& endpoint, int timeoutMs, net::HttpClient* client, bool plainHttp)
    : endpoint_(endpoint), timeoutMs_(timeoutMs), client_(client), plainHttp_(plainHttp) {
    if (!client_) {
        own_ = std::make_unique<net::HttpClient>();
        client_ = own_.get();
    }
}

ITRUBEXCep::~ITRUBEXCep() = default;

namespace {
[[noreturn]] void falhou(const net::soap::Reply& r) {
    QString texto = r.errorText;
    if (r.http == net::ErrorKind::Insecure)
        texto += QString::fromUtf8(" (configuração %1)").arg(QLatin1String(kPlainHttpSetting));
    throw ErroServicoCEP(texto.toStdString());
}
}  // namespace

// The hash authenticates the request: it goes as a credential does.
void ITRUBEXCep::prepara(net::soap::Call& call) const {
    call.service = QStringLiteral("Consulta CEP");
    call.credentialInBody = true;
    call.plainCredentials = plainHttp_;
    call.maxReplyBytes = net::Request::kDefaultMaxReplyBytes;
}

CepStructArray ITRUBEXCep::ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) {
    net::soap::Call call{endpoint_,
                         QString::fromLatin1(kNamespace),
                         QStringLiteral("ConsultaCep"),
                         {{QStringLiteral("pHashAut"), pHashAut}, {QStringLiteral("cep"), cep}, {QStringLiteral("pInfo"), pInfo}},
                         QString::fromLatin1(kSoapAction),
                         timeoutMs_};
    prepara(call);
    const net::soap::Reply r = net::soap::invoke(*client_, call);
    if (!r.ok()) falhou(r);
    return lerArray(r);
}

CepStructArray ITRUBEXCep::ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                            const QString& nome_munic, const QString& uf, int limit,
                                            const QString& pInfo) {
    net::soap::Call call{endpoint_,
                         QString::fromLatin1(kNamespace),
                         QStringLiteral("ConsultaEndereco"),
                         {{QStringLiteral("pHashAut"), pHashAut},
                          {QStringLiteral("endereco"), endereco},
                          {QStringLiteral("bairro"), bairro},
                          {QStringLiteral("nome_munic"), nome_munic},
                          {QStringLiteral("uf"), uf},
                          {QStringLiteral("limit"), QString::number(limit), QStringLiteral("int")},
                          {QStringLiteral("pInfo"), pInfo}},
                         QString::fromLatin1(kSoapAction),
                         timeoutMs_};
    prepara(call);
    const net::soap::Reply r = net::soap::invoke(*client_, call);
    if (!r.ok()) falhou(r);
    return lerArray(r);
}

std::unique_ptr<ITRUBEXCep> GetITRUBEXCep(bool UseWSDL, const QString& Addr, const Configuracao& cfg,
                                          net::HttpClient* HTTPRIO) {
    if (UseWSDL) throw ErroServicoCEP("a descrição do serviço de CEP não é lida aqui");
    QString addr = Addr;
    if (addr.isEmpty()) {
        if (cfg.endereco.isEmpty()) throw ErroServicoCEP("endereço do serviço de CEP não configurado");
        QString server = cfg.endereco;
        while (server.endsWith(u'/')) server.chop(1);
        addr = server + QLatin1String(kCaminhoSoap);
    }
    const QUrl url(addr);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty())
        throw ErroServicoCEP("endereço do serviço de CEP inválido: " + net::shownUrl(addr).toStdString());
    return std::make_unique<ITRUBEXCep>(url, cfg.timeoutMs, HTTPRIO, cfg.plainHttp);
}

QString HashAutenticacao(const QString& input, const Configuracao& cfg) {
    return QString::fromLatin1(
        QCryptographicHash::hash((cfg.prefixo + input + cfg.sufixo).toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QString SomenteDigitos(const QString& s) {
    QString out;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9') out += c;
    return out;
}

QString ComTraco(const QString& cep) { return cep.size() > 5 ? cep.left(5) + u'-' + cep.mid(5) : cep; }

QString ChaveEmpresa(hostdb::Session& session) {
    auto st = session.prepare(
        QStringLiteral("SELECT CGC FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.Get_Empresa"));
    st->execute();
    if (!st->next()) return {};
    const QString db =
        session.scalar(QStringLiteral("SELECT UPPER(SYS_CONTEXT('USERENV', 'DB_NAME')) FROM DUAL")).toString().left(100);
    return db + SomenteDigitos(st->value(0).toString()).left(100);
}

QString InformacaoSessao(hostdb::Session& session) {
    auto st = session.prepare(QStringLiteral(
        "SELECT 'SR:'||SYS_CONTEXT('USERENV', 'SERVER_HOST')||' CL:'||SYS_CONTEXT('USERENV', 'HOST')||' DB:'||"
        "SYS_CONTEXT('USERENV', 'DB_NAME')||' U:'||SYS_CONTEXT('USERENV', 'OS_USER')||' UC:'||"
        "SYS_CONTEXT('USERENV', 'SESSION_USER') INFO FROM DUAL"));
    st->execute();
    return st->next() ? st->value(0).toString() : QString();
}

QString HashRequisicao(hostdb::Session& session, const Configuracao& cfg) {
    return HashAutenticacao(ChaveEmpresa(session) + cfg.marcador, cfg);
}

ServicoCEP::ServicoCEP(hostdb::Session& session) : session_(session) {}

int ServicoCEP::Consulta(const QString& pCEP) {
    Inicializa();
    ultimoErro.clear();
    // Read by its digits: "78890-000" and "78.89-0-000" are the same code.
    const QString digitos = SomenteDigitos(pCEP);
    if (digitos.size() != 8) return -1;
    try {
        const Configuracao cfg = configuracao(session_.path());
        auto intf = GetITRUBEXCep(false, {}, cfg);
        const QString info = InformacaoSessao(session_);
        const QString hash = HashRequisicao(session_, cfg);
        const CepStructArray achados = intf->ConsultaCep(hash, digitos, info);
        if (achados.isEmpty()) return -1;
        const CepStruct& c = achados.first();
        Dados.CodigoMunicipio = c.cod_munic;
        Dados.CEP = ComTraco(c.cep);
        Dados.Endereco = c.endereco;
        Dados.UF = c.uf;
        Dados.Municipio = c.nome_munic;
        Dados.Bairro = c.bairro;
        SincronizaTabelas();
        return 0;
    } catch (const hostdb::Error& e) {
        ultimoErro = e.message();
    } catch (const std::exception& e) {
        ultimoErro = QString::fromUtf8(e.what());
    }
    return 9;
}

void ServicoCEP::SincronizaTabelas() {
    const bool outer = session_.inTransaction();
    if (outer)
        session_.execute(QStringLiteral("SAVEPOINT sincroniza_cep"));
    else
        session_.begin();
    try {
        const QVariant id = session_.scalar(
            QStringLiteral("select codigo_cidade from KARVO_FIN.CIDADE where uf = :uf and nome = :descricao"),
            {{QStringLiteral("uf"), Dados.UF}, {QStringLiteral("descricao"), Dados.Municipio}});
        double idCidade = 0;
        if (!id.isNull()) {
            idCidade = id.toDouble();
        } else {
            bool numero = false;
            const qlonglong ibge = Dados.CodigoMunicipio.trimmed().toLongLong(&numero);
            if (!numero) throw hostdb::Error(1722, QStringLiteral("invalid number"));
            idCidade = session_.scalar(QStringLiteral("SELECT KARVO_FIN.SQ_CIDADE.NEXTVAL FROM DUAL")).toDouble();
            session_.execute(QStringLiteral("insert into KARVO_FIN.CIDADE (codigo_cidade, nome, uf, codigo_municipio_ibge)"
                                            " values (:id, :descricao, :uf, :ibge)"),
                             {{QStringLiteral("id"), qlonglong(idCidade)},
                              {QStringLiteral("descricao"), Dados.Municipio},
                              {QStringLiteral("uf"), Dados.UF},
                              {QStringLiteral("ibge"), ibge}});
        }
        const QVariant cep = session_.scalar(QStringLiteral("select cep from KARVO_FIN.CEP where cep = :cep"),
                                             {{QStringLiteral("cep"), Dados.CEP}});
        if (cep.isNull()) {
            try {
                session_.execute(QStringLiteral("insert into KARVO_FIN.CEP (cep, logradouro, codigo_cidade, bairro)"
                                                " values (:cep, :logradouro, :cidade, :bairro)"),
                                 {{QStringLiteral("cep"), Dados.CEP},
                                  {QStringLiteral("logradouro"), Dados.Endereco},
                                  {QStringLiteral("cidade"), qlonglong(idCidade)},
                                  {QStringLiteral("bairro"), Dados.Bairro}});
            } catch (const hostdb::Error& e) {
                // Another session added it meanwhile: it is present.
                if (e.code() != 1) throw;
            }
        }
        if (outer)
            session_.execute(QStringLiteral("RELEASE SAVEPOINT sincroniza_cep"));
        else
            session_.commit();
        Dados.IDCidade = idCidade;
    } catch (...) {
        if (outer) {
            try {
                session_.execute(QStringLiteral("ROLLBACK TO SAVEPOINT sincroniza_cep"));
            } catch (...) {
            }
        } else if (session_.inTransaction()) {
            try {
                session_.rollback();
            } catch (...) {
            }
        }
        throw;
    }
}

CepStructArray ServicoCEP::Pesquisa(const QString& endereco, const QString& bairro, const QString& municipio,
                                    const QString& uf, int limite) {
    const Configuracao cfg = configuracao(session_.path());
    auto intf = GetITRUBEXCep(false, {}, cfg);
    const QString info = InformacaoSessao(session_);
    const QString hash = HashRequisicao(session_, cfg);
    return intf->ConsultaEndereco(hash, endereco, bairro, municipio, uf, limite, info);
}

}  // namespace edoc::cep
