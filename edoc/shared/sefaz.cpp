#include "edoc/shared/sefaz.h"

#include "edoc/manager_client/endereco_manager.h"
#include "secrets/secret.h"

#include "hostdb/hostdb.h"
#include "net/http.h"

#include <QDebug>
#include <QSettings>

#include <QRegularExpression>

namespace edoc {

namespace {

QString decodeEntities(const QString& s) {
    static const QRegularExpression ref(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|amp|lt|gt|quot|apos);"));
    QString out;
    qsizetype last = 0;
    auto it = ref.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        out += s.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        if (name == u"amp")
            out += u'&';
        else if (name == u"lt")
            out += u'<';
        else if (name == u"gt")
            out += u'>';
        else if (name == u"quot")
            out += u'"';
        else if (name == u"apos")
            out += u'\'';
        else {
            bool ok = false;
            const uint code = name.startsWith(u"#x") ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF)
                out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            else
                out += m.captured(0);
        }
        last = m.capturedEnd();
    }
    return out + s.mid(last);
}

QString digitsOnly(const QString& s) {
    QString out;
    for (QChar c : s)
        if (c.isDigit()) out += c;
    return out;
}

QString withCepDash(const QString& cep) { return cep.size() >= 5 ? cep.left(5) + u'-' + cep.mid(5) : cep; }

bool hasStatus(const QString& xml) { return FindString(QStringLiteral("<cStat>"), xml); }

// The fields of one registration; `infCad` is the text inside its block.
void parseRegistration(const QString& infCad, TXMLCadastro& r) {
    r.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), infCad);
    r.Nome = decodeEntities(GetValueTag(QStringLiteral("xNome"), infCad));
    r.Fantasia = decodeEntities(GetValueTag(QStringLiteral("xFant"), infCad));
    r.CNPJ = GetValueTag(QStringLiteral("CNPJ"), infCad);
    r.IE = GetValueTag(QStringLiteral("IE"), infCad);
    r.UF = GetValueTag(QStringLiteral("UF"), infCad);
    r.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), infCad);
    r.CNAE = GetValueTag(QStringLiteral("CNAE"), infCad);
}

void parseAddress(const QString& xml, TXMLCadastro& r) {
    r.Endereco = decodeEntities(GetValueTag(QStringLiteral("xLgr"), xml));
    const QString cpl = decodeEntities(GetValueTag(QStringLiteral("xCpl"), xml));
    if (!cpl.isEmpty()) r.Endereco += QStringLiteral(", ") + cpl;
    r.Numero = GetValueTag(QStringLiteral("nro"), xml);
    r.Bairro = decodeEntities(GetValueTag(QStringLiteral("xBairro"), xml));
    if (FindString(QStringLiteral("<xMun>"), xml)) r.Cidade = decodeEntities(GetValueTag(QStringLiteral("xMun"), xml));
}

void cityFromCode(hostdb::Session& session, const QString& xml, TXMLCadastro& r) {
    if ((r.Cidade.isEmpty() || r.Cidade == u"-") && FindString(QStringLiteral("<cMun>"), xml)) {
        r.Cidade = session
                       .scalar(
                           QStringLiteral("select nome from KARVO_FIN.CIDADE where codigo_municipio_ibge = :pCod and uf = :pUF"),
                           {{QStringLiteral("pCod"), GetValueTag(QStringLiteral("cMun"), xml).toLongLong()},
                            {QStringLiteral("pUF"), r.UF}})
                       .toString();
    }
}

}  // namespace

bool FindString(const QString& sSubString, const QString& sString) { return sString.contains(sSubString); }

QString GetValueTag(const QString& sTag, const QString& sXML) {
    const QString open = u'<' + sTag + u'>';
    const QString close = QStringLiteral("</") + sTag + u'>';
    const qsizetype a = sXML.indexOf(open);
    const qsizetype b = sXML.indexOf(close);
    if (a < 0 || b < 0) return {};
    const qsizetype start = a + open.size();
    return b >= start ? sXML.mid(start, b - start) : QString();
}

TF_SEFAZ::TF_SEFAZ(hostdb::Session& session) : session_(session) {}

void TF_SEFAZ::Inicializa(double CodigoEmpresa) {
    _CodigoEmpresa = CodigoEmpresa;
    XMLCadastro = {};
    _Resultado = -1;
}

QString TF_SEFAZ::NomeDocumento() const {
    switch (_TipoDocumento) {
    case TTipoDocumentoConsulta::tdCNPJ:
        return QStringLiteral("CNPJ");
    case TTipoDocumentoConsulta::tdIE:
        return QStringLiteral("IE");
    case TTipoDocumentoConsulta::tdCPF:
        return QStringLiteral("CPF");
    }
    return {};
}

TXMLCadastro TF_SEFAZ::ConsultaCadastro(const QString& cnpj, const QString& uf, bool& requestFailed) {
    TXMLCadastro r;
    try {
        auto st = session_.prepare(QStringLiteral(
            "select e.cgc, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.mensageiro, p.edoc_senha"
            " from KARVO_FIS.EMPRESA e, KARVO_NFE.PARAMETROS p"
            " where e.codigo_empresa = KARVO.PKG_KARVO.GET_EMPRESA and p.codigo_empresa = e.codigo_empresa"));
        st->execute();
        if (!st->next()) {
            r.MotivoRetorno = QStringLiteral("Parametros NFE não configurado para a empresa");
            return r;
        }
        const QString companyCnpj = st->value(0).toString();
        const QString host = st->value(1).toString().trimmed();
        const QString port = st->value(2).toString();
        const QString group = st->value(3).toString();
        const QString user = st->value(4).toString();
        const QString messenger = st->value(5).toString();
        const QString storedPassword = st->value(6).toString();
        const QString base = enderecoManager(host, port);

        const QString cached = session_
                                   .scalar(QStringLiteral("select xml from KARVO.CACHE_CADASTRO where cnpj = :pCNPJ"
                                                          " and uf = :pUF and data >= (sysdate - 1)"),
                                           {{QStringLiteral("pCNPJ"), cnpj}, {QStringLiteral("pUF"), uf}})
                                   .toString();
        if (hasStatus(cached)) {
            r.XML = cached;
        } else if (messenger == u"N") {
            // The NFe document component is not part of this system.
            requestFailed = true;
            r.MotivoRetorno = QStringLiteral("Componente NFe não disponível para a consulta de cadastro");
            return r;
        } else {
            net::Request req;
            req.url = net::withQuery(QUrl(base + QStringLiteral("/ManagerAPIWeb/nfe/conscad")),
                                     {{QStringLiteral("grupo"), group},
                                      {QStringLiteral("cnpj"), companyCnpj},
                                      {QStringLiteral("CNPJConsCad"), cnpj},
                                      {QStringLiteral("UF"), uf}});
            req.headers = {{"encode", "true"}, {"cnpj", companyCnpj.toUtf8()}, {"grupo", group.toUtf8()}};
            req.user = user;
            if (!storedPassword.isEmpty()) req.password = decryptSecret(secretKey(session_.path()), storedPassword);
            req.timeoutMs = 12000;
            // A host named without https gets the password in the clear only
            // when the database's settings allow it for the manager.
            req.plainCredentials =
                QSettings(hostdb::settingsPath(session_.path()), QSettings::IniFormat).value(kPlainCredentialsSetting, false).toBool();
            net::HttpClient client;
            const net::Response resp = client.send(req);
            if (resp.error == net::ErrorKind::Insecure)
                qWarning().noquote() << "document manager:" << resp.errorText << "(setting" << kPlainCredentialsSetting << ")";
            if (!resp.ok()) {
                requestFailed = true;
                r.MotivoRetorno = resp.errorText;
                return r;
            }
            r.XML = QString::fromUtf8(resp.body);
            if (r.XML.size() <= 4000 && hasStatus(r.XML)) {
                const hostdb::Params key{{QStringLiteral("pCNPJ"), cnpj}, {QStringLiteral("pUF"), uf}};
                session_.execute(QStringLiteral("delete KARVO.CACHE_CADASTRO where data <= trunc(sysdate-2)"));
                session_.execute(QStringLiteral("delete KARVO.CACHE_CADASTRO where cnpj = :pCNPJ and uf= :pUF"), key);
                hostdb::Params row = key;
                row.emplace_back(QStringLiteral("pXML"), r.XML);
                session_.execute(
                    QStringLiteral("insert into KARVO.CACHE_CADASTRO(cnpj, uf, xml) values (:pCNPJ, :pUF, :pXML)"),
                    row);
            }
        }

        if (r.XML.contains(QStringLiteral("EXCEPTION")) || r.XML.contains(QStringLiteral("EspdManNFeException"))) {
            QString text = r.XML;
            for (const char* marker : {"EspdManNFeException", "EXCEPTION", "|", ";"})
                text.remove(QLatin1String(marker), Qt::CaseInsensitive);
            r.MotivoRetorno = text;
            return r;
        }
        const QString infCad = GetValueTag(QStringLiteral("infCad"), r.XML);
        parseRegistration(infCad, r);
        r.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), r.XML);
        r.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), r.XML);
        parseAddress(r.XML, r);
        cityFromCode(session_, r.XML, r);
        r.CEP = digitsOnly(GetValueTag(QStringLiteral("CEP"), r.XML));
    } catch (const hostdb::Error& e) {
        r.SituacaoCadastro.clear();
        r.SituacaoRetorno.clear();
        r.MotivoRetorno = e.message();
    } catch (const std::exception& e) {
        r.SituacaoCadastro.clear();
        r.SituacaoRetorno.clear();
        r.MotivoRetorno = QString::fromUtf8(e.what());
    }
    return r;
}

QString TF_SEFAZ::clientIE(const QString& cnpj) {
    const QString digits = digitsOnly(cnpj);
    auto st = session_.prepare(
        QStringLiteral("select cgc, inscricao_estadual from KARVO_FIN.CLIENTE order by codigo_cliente"));
    st->execute();
    while (st->next())
        if (digitsOnly(st->value(0).toString()) == digits) return digitsOnly(st->value(1).toString());
    return {};
}

void TF_SEFAZ::fillLabels() {
    nameLabel_ = XMLCadastro.Nome;
    addressLabel_ = XMLCadastro.Endereco + u' ' + XMLCadastro.Numero + u' ' + XMLCadastro.Bairro + u' ' +
                    XMLCadastro.Cidade + QStringLiteral(" - ") + XMLCadastro.UF;
    cepLabel_ = XMLCadastro.CEP;
}

int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF) {
    progress_ = QStringLiteral("Incializando variáveis de ambiente");
    Inicializa(CodigoEmpresa);
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    progress_ = QStringLiteral("Manager eDoc Consultando Sefaz");

    bool requestFailed = false;
    const TXMLCadastro reply = ConsultaCadastro(CNPJ, UF, requestFailed);
    XMLCadastro.XML = reply.XML;
    progress_ = QStringLiteral("Analisando retorno");
    XMLCadastro.SituacaoRetorno = reply.SituacaoRetorno;
    XMLCadastro.MotivoRetorno = reply.MotivoRetorno;
    progress_ = requestFailed
                    ? QStringLiteral("Conexão com eDoc falhou")
                    : QStringLiteral("Retorno: ") + reply.SituacaoRetorno + QStringLiteral(" - ") + reply.MotivoRetorno;

    if (reply.SituacaoRetorno == u"111") {
        XMLCadastro = reply;
        if (!XMLCadastro.CEP.isEmpty()) XMLCadastro.CEP = withCepDash(XMLCadastro.CEP);
        fillLabels();
        return XMLCadastro.SituacaoCadastro == u"1" ? 0 : 1;
    }
    if (reply.SituacaoRetorno == u"112") {
        int result = 0;
        try {
            const QString wantedIE = clientIE(CNPJ);
            const QString open = QStringLiteral("<infCad>"), close = QStringLiteral("</infCad>");
            qsizetype from = 0;
            while (true) {
                const qsizetype a = reply.XML.indexOf(open, from);
                if (a < 0) break;
                const qsizetype b = reply.XML.indexOf(close, a);
                if (b < 0) break;
                const QString block = reply.XML.mid(a + open.size(), b - a - open.size());
                from = b + close.size();
                parseRegistration(block, XMLCadastro);
                if (block.contains(QStringLiteral("<ender>"))) {
                    parseAddress(block, XMLCadastro);
                    cityFromCode(session_, block, XMLCadastro);
                    XMLCadastro.CEP = withCepDash(GetValueTag(QStringLiteral("CEP"), block));
                }
                fillLabels();
                result = XMLCadastro.SituacaoCadastro == u"1" ? 0 : 1;
                if ((!wantedIE.isEmpty() && digitsOnly(XMLCadastro.IE) == wantedIE) ||
                    XMLCadastro.SituacaoCadastro == u"1")
                    break;
            }
        } catch (const hostdb::Error& e) {
            XMLCadastro.MotivoRetorno = e.message();
            return -1;
        }
        return result;
    }
    return -1;
}

}  // namespace edoc
