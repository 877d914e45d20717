/*
 * Builds the XML requests for Brazil's NF-e, CT-e and MDF-e services, sends them by SOAP over
 * HTTPS and returns the reply as text. LoadConfig() fills the address map that the calls look up,
 * so it comes first. Events and number voiding are built, signed, checked against the schema and
 * sent through chamar(), which ends in chamarEm(); documents for authorisation are expected
 * already signed. Accepted replies are joined to the signed XML and filed on disk. TspdNFe also
 * remembers sent notes and its own EPEC receipts between EnviarNF() and ConsultarRecibo().
 */
#include "dfe/componentes.h"

#include "dfe/assinatura.h"
#include "dfe/esquema.h"
#include "dfe/soap.h"
#include "dfe/xml.h"

#include <net/http.h>

#include <libxml/tree.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <zlib.h>

namespace dfe {

namespace {

// These must match the names secao() can build: LoadConfig() reads exactly these sections, and an
// address under another name would not be found.
const char* const kSecoes[] = {"Producao", "Homologacao", "ProducaoContingencia", "HomologacaoContingencia"};

// Homologation with contingency, for example, gives "HomologacaoContingencia".
QString secao(TAmbiente ambiente, bool contingencia) {
    QString s = ambiente == akProducao ? QStringLiteral("Producao") : QStringLiteral("Homologacao");
    if (contingencia) s += QStringLiteral("Contingencia");
    return s;
}

struct UfIbge {
    const char* uf;
    const char* codigo;
};
// The two-digit IBGE code of each state. "AN", the national environment used by enviarEPEC(), has
// no entry because there it serves only as an address key.
const UfIbge kUfs[] = {{"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
                       {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
                       {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
                       {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};

}  // namespace

// Reads the general settings, then the addresses. Each setting uses the field's current value as
// its default, so a key absent from the file leaves that field unchanged and a second load works
// as an overlay. Addresses are different: they are replaced as a whole.
void TspdComponente::LoadConfig(const QString& arquivo) {
    if (!QFileInfo(arquivo).isFile())
        throw DfeError(QStringLiteral("Arquivo de configuração não encontrado: %1").arg(arquivo).toStdString());
    QSettings ini(arquivo, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw DfeError(QStringLiteral("Arquivo de configuração ilegível: %1").arg(arquivo).toStdString());
    arquivoConfig_ = arquivo;
    ini.beginGroup(QStringLiteral("Geral"));
    const int amb = ini.value(QStringLiteral("Ambiente"), int(Ambiente)).toInt();
    // Only the value 1 selects production. Any other number, or text that toInt() turns into 0,
    // selects homologation.
    Ambiente = amb == 1 ? akProducao : akHomologacao;
    TimeOut = ini.value(QStringLiteral("TimeOut"), TimeOut).toInt();
    // Reads one text setting into its field, with the field itself as fallback.
    auto pasta = [&](const char* chave, QString& campo) { campo = ini.value(QLatin1String(chave), campo).toString(); };
    pasta("DiretorioLog", DiretorioLog);
    pasta("DiretorioLogErro", DiretorioLogErro);
    pasta("DiretorioXmlDestinatario", DiretorioXmlDestinatario);
    pasta("DiretorioEsquemas", DiretorioEsquemas);
    pasta("DiretorioTemplates", DiretorioTemplates);
    pasta("DiretorioTemporario", DiretorioTemporario);
    ValidarEsquemaAntesEnvio = ini.value(QStringLiteral("ValidarEsquemaAntesEnvio"), ValidarEsquemaAntesEnvio).toBool();
    const QString cas = ini.value(QStringLiteral("AutoridadesConfiaveis")).toString();
    if (!cas.isEmpty()) {
        AutoridadesConfiaveis = QSslCertificate::fromPath(cas, QSsl::Pem);
        // A path that yields no certificate is an error here, so a mistyped setting shows up at
        // load time and not later as a failed connection.
        if (AutoridadesConfiaveis.isEmpty())
            throw DfeError(QStringLiteral("Certificados de autoridade ilegíveis: %1").arg(cas).toStdString());
    }
    // Hook for the derived component's own keys. It runs while the "Geral" group is still open, so
    // TspdCTe::lerConfig() can name its key without a prefix.
    lerConfig(ini);
    ini.endGroup();
    // Cleared only after the general settings were read without a throw; until then the previous
    // addresses stay usable.
    enderecos_.clear();
    for (const char* s : kSecoes) {
        ini.beginGroup(QLatin1String(s));
        // The key is upper-cased here and again at lookup, which makes the file's spelling
        // irrelevant: "sp.NFeStatusServico4" under [Producao] is stored as
        // "Producao/SP.NFESTATUSSERVICO4". The section part keeps its case.
        for (const QString& chave : ini.childKeys())
            enderecos_.insert(QLatin1String(s) + QLatin1Char('/') + chave.toUpper(), ini.value(chave).toString().trimmed());
        ini.endGroup();
    }
}

// Address for the current UF, environment and contingency state, or an empty string when none is
// configured. The key has to be composed as in LoadConfig() and chamarEm().
QString TspdComponente::endereco(const QString& servico) const {
    return enderecos_.value(secao(Ambiente, emContingencia()) + QLatin1Char('/') + (UF + QLatin1Char('.') + servico).toUpper());
}

// Maps UF to its IBGE code without regard to case, so "sp" gives "35". An unknown UF gives an
// empty string, which the callers would place in cUF or cOrgao as it is.
QString TspdComponente::codigoUF() const {
    for (const UfIbge& u : kUfs)
        if (UF.compare(QLatin1String(u.uf), Qt::CaseInsensitive) == 0) return QLatin1String(u.codigo);
    return {};
}

// Loads the certificate on first use and keeps it until the path or the configured password
// changes. A file replaced under the same path and password is therefore not read again. The
// reference points at the member, so a later reload changes what it refers to.
const CertificadoA1& TspdComponente::certificado() {
    // The null character separates the two parts, so moving a character from the path to the
    // password still gives a different cache key.
    const QString de = CaminhoCertificado + QChar(0) + SenhaCertificado;
    if (certificado_.vazio() || de != certificadoDe_) {
        if (CaminhoCertificado.isEmpty()) throw CertificadoError("Certificado digital não configurado");
        // The cache key uses the password as configured; decryption happens only when a load is
        // really needed.
        const QString senha = decifrador_ ? decifrador_(SenhaCertificado) : SenhaCertificado;
        certificado_ = carregaPkcs12(CaminhoCertificado, senha);
        // Recorded after the load succeeded: if carregaPkcs12() throws, the key still differs and
        // the next call tries again.
        certificadoDe_ = de;
    }
    return certificado_;
}

// May load the certificate, and so throws what certificado() throws when it is not configured or
// cannot be read.
QDateTime TspdComponente::VencimentoCertificado() { return certificado().vencimento; }

// Checks a message before it is sent and throws EsquemaError with the first schema error. Without
// a schema directory the document passes unchecked, and the warning is logged once per component
// so that it does not repeat with each document.
void TspdComponente::confereEsquema(const QByteArray& xml, const QString& documento) {
    if (!ValidarEsquemaAntesEnvio) return;
    if (DiretorioEsquemas.isEmpty()) {
        if (!avisouSemEsquemas_)
            qWarning("Componente sem DiretorioEsquemas: os documentos vão sem verificação de esquema");
        avisouSemEsquemas_ = true;
        return;
    }
    const QStringList erros = validaEsquema(xml, DiretorioEsquemas);
    if (!erros.isEmpty())
        throw EsquemaError(QStringLiteral("Falha no Schema XML (%1): %2").arg(documento, erros.first()).toStdString());
}

// Signs the element named by elemento, for instance "infNFe" or "infEvento". The result may begin
// with an XML declaration, so callers that embed it in another document pass it through
// semDeclaracao().
QString TspdComponente::assinar(const QString& xml, const QString& elemento) {
    return QString::fromUtf8(assinaXml(xml.toUtf8(), elemento, certificado()));
}

// Sends to the component's own UF in its current contingency state. enviarEPEC() calls chamarEm()
// directly because its destination depends on neither.
QString TspdComponente::chamar(const QString& servico, const QByteArray& mensagem, const QString& elementoDados,
                               const QString& namespaceWsdl, const QByteArray& cabecalho) {
    return chamarEm(UF, emContingencia(), servico, mensagem, elementoDados, namespaceWsdl, cabecalho);
}

// Makes one SOAP 1.2 call authenticated by the client certificate and returns the content of the
// reply. Missing addresses, endpoints without https, certificate trouble, transport errors and
// unreadable replies all leave as DfeError naming the service, so callers have one type to handle.
QString TspdComponente::chamarEm(const QString& uf, bool contingencia, const QString& servico,
                                 const QByteArray& mensagem, const QString& elementoDados,
                                 const QString& namespaceWsdl, const QByteArray& cabecalho) {
    const QString url =
        enderecos_.value(secao(Ambiente, contingencia) + QLatin1Char('/') + (uf + QLatin1Char('.') + servico).toUpper());
    const QString ambiente = Ambiente == akProducao ? QStringLiteral("produção") : QStringLiteral("homologação");
    if (url.isEmpty())
        throw DfeError(QStringLiteral("Serviço %1 sem endereço configurado para %2 em %3%4")
                           .arg(servico, uf.isEmpty() ? QStringLiteral("a UF vazia") : uf, ambiente,
                                contingencia ? QStringLiteral(" (contingência)") : QString())
                           .toStdString());
    // Builds the exception without throwing it, so each call site keeps a visible throw. The
    // address goes through net::shownUrl() before it enters the message.
    auto falha = [&](const QString& texto) {
        return DfeError(QStringLiteral("Serviço %1 (%2): %3").arg(servico, net::shownUrl(url), texto).toStdString());
    };
    const QUrl endpoint(url);
    if (endpoint.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        throw falha(QStringLiteral("o endereço não usa https"));
    // A pointer, because a reference could not be bound inside the try block and used after it.
    // The certificate error is rethrown with the service name added.
    const CertificadoA1* cert = nullptr;
    try {
        cert = &certificado();
    } catch (const std::exception& e) {
        throw falha(QString::fromUtf8(e.what()));
    }
    net::Request req;
    req.method = "POST";
    req.url = endpoint;
    req.headers.append(net::Header("Content-Type", "application/soap+xml; charset=utf-8"));
    req.body = envelopeSoap12(mensagem, elementoDados, namespaceWsdl, cabecalho);
    // Zero or a negative TimeOut leaves the request's own default in force.
    if (TimeOut > 0) req.timeoutMs = TimeOut;
    req.caCertificates = AutoridadesConfiaveis;
    req.clientCertificate = cert->certificado;
    req.clientKey = cert->chave;
    net::HttpClient http;
    const net::Response resp = http.send(req);
    if (!resp.ok()) {
        // A SOAP fault comes with a 500: its reason says more than the status.
        if (resp.error == net::ErrorKind::HttpStatus && !resp.body.isEmpty()) {
            try {
                // Called only for the exception it may throw; the result is dropped. A message
                // that does not start with "SOAP Fault" means the body was no usable envelope, and
                // then the plain HTTP error below is reported.
                resultadoSoap12(resp.body);
            } catch (const XmlError& e) {
                const QString t = QString::fromUtf8(e.what());
                if (t.startsWith(QLatin1String("SOAP Fault"))) throw falha(resp.errorText + QStringLiteral(", ") + t);
            }
        }
        throw falha(resp.errorText);
    }
    // A fault or malformed envelope can also arrive with a successful status, so the same
    // conversion to DfeError is needed here.
    try {
        return QString::fromUtf8(resultadoSoap12(resp.body));
    } catch (const XmlError& e) {
        throw falha(QString::fromUtf8(e.what()));
    }
}

// A plain query: it is neither signed nor checked against the schema.
QString TspdNFe::StatusDoServico() {
    const QByteArray msg = "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>" + tpAmb() +
                           "</tpAmb><cUF>" + codigoUF().toLatin1() + "</cUF><xServ>STATUS</xServ></consStatServ>";
    return chamar(QStringLiteral("NFeStatusServico4"), msg, QStringLiteral("nfeDadosMsg"),
                  QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4"));
}

namespace {

const QByteArray kNsNFe = "http://www.portalfiscal.inf.br/nfe";

// The NFe elements of a text holding one or more of them (declarations dropped).
QList<QByteArray> notasDoTexto(const QString& texto) {
    QByteArray corpo = texto.toUtf8();
    QByteArray limpo;
    // A declaration is legal only at the very start of a document, so each one is cut before the
    // notes are wrapped in a single root. Two complete files pasted together, each with its
    // declaration and NFe, become one lote holding two NFe elements. A declaration that is never
    // closed ends the copy there.
    for (int i = 0; i < corpo.size();) {
        if (corpo.mid(i, 5) == "<?xml") {
            const int fim = corpo.indexOf("?>", i);
            if (fim < 0) break;
            i = fim + 2;
            continue;
        }
        limpo += corpo[i++];
    }
    XmlDoc doc = parseXml("<lote>" + limpo + "</lote>");
    QList<QByteArray> notas;
    for (_xmlNode* n = firstElement(rootElement(doc.get())); n; n = nextElement(n)) {
        // One foreign element rejects the whole text, so a batch is not sent with part of its
        // content silently left out.
        if (localName(n) != QLatin1String("NFe"))
            throw XmlError(QStringLiteral("Elemento %1 inesperado no lote de NF-e").arg(localName(n)).toStdString());
        notas << serialize(doc.get(), n);
    }
    return notas;
}

// Written aside and renamed: a reader never sees half a file.
void gravaInteiro(const QString& pasta, const QString& nome, const QByteArray& dados, const QString& tipo) {
    QDir().mkpath(pasta);
    const QString destino = QDir(pasta).filePath(nome);
    QFile f(destino + QStringLiteral(".tmp"));
    // A short write counts as failure just like a file that would not open.
    const bool gravado = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dados) == dados.size();
    f.close();
    // QFile::rename() does not overwrite, so an existing file with this name has to go first.
    QFile::remove(destino);
    if (!gravado || !QFile::rename(destino + QStringLiteral(".tmp"), destino)) {
        QFile::remove(destino + QStringLiteral(".tmp"));
        // The name up to the first hyphen is the document's key: "3525-nfe.xml" is reported as
        // 3525.
        throw DfeError(QStringLiteral("Não foi possível gravar o XML da %1 %2 em %3")
                           .arg(tipo, nome.section(QLatin1Char('-'), 0, 0), pasta)
                           .toStdString());
    }
}

// Looks at direct children only and compares local names, so a namespace prefix makes no
// difference. procura() is the one that descends.
_xmlNode* filho(_xmlNode* pai, const char* nome) {
    for (_xmlNode* n = firstElement(pai); n; n = nextElement(n))
        if (localName(n) == QLatin1String(nome)) return n;
    return nullptr;
}

// The access key is the Id of infNFe without its prefix: "NFe3525" gives "3525". A note without
// infNFe or without Id gives an empty string, which EnviarNF() uses to skip it.
QString chaveDaNota(const QByteArray& nota) {
    XmlDoc doc = parseXml(nota);
    _xmlNode* inf = filho(rootElement(doc.get()), "infNFe");
    if (!inf) return {};
    xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
    const QString texto = id ? QString::fromUtf8(reinterpret_cast<const char*>(id)) : QString();
    // xmlGetProp() returns an allocated copy, so it is freed once the QString holds its own.
    xmlFree(id);
    return texto.startsWith(QLatin1String("NFe")) ? texto.mid(3) : texto;
}

}  // namespace

namespace {

// Text of an element: "&", "<", ">" and quotes stay text.
QByteArray texto(const QString& valor) { return valor.toHtmlEscaped().toUtf8(); }

// Strips punctuation and prefixes from keys and registrations: "12.345/0001" becomes "123450001".
// Text without digits gives an empty result, which callers test for or replace.
QByteArray soDigitos(const QString& valor) {
    QByteArray out;
    for (QChar c : valor)
        if (c.isDigit()) out += char(c.unicode());
    return out;
}

// The first element of that name anywhere below `n`.
_xmlNode* procura(_xmlNode* n, const char* nome) {
    // Walks n and its following siblings, going down into each before moving on, so the first
    // match in document order wins. To search strictly inside an element, pass its first child, as
    // CancelarNFeEvento() does.
    for (; n; n = nextElement(n)) {
        if (localName(n) == QLatin1String(nome)) return n;
        if (_xmlNode* achado = procura(firstElement(n), nome)) return achado;
    }
    return nullptr;
}

// Needed wherever a document is placed inside another one, since a declaration is not allowed
// there.
QString semDeclaracao(QString xml) {
    if (xml.startsWith(QLatin1String("<?xml"))) xml = xml.mid(xml.indexOf(QLatin1String("?>")) + 2);
    return xml.trimmed();
}

}  // namespace

// Signs each note on its own and joins the results with line breaks. EnviarNF() can take that text
// as it is, because it splits notes with the same notasDoTexto().
QString TspdNFe::AssinarNota(const QString& aXmlNota) {
    QStringList assinadas;
    for (const QByteArray& nota : notasDoTexto(aXmlNota)) {
        assinadas << semDeclaracao(assinar(QString::fromUtf8(nota), QStringLiteral("infNFe")));
    }
    return assinadas.join(QLatin1Char('\n'));
}

namespace {

// The text of the element at `caminho` below `n` ("emit/CNPJ"); empty when absent.
QString textoEm(_xmlNode* n, const char* caminho) {
    for (const QByteArray& seg : QByteArray(caminho).split('/')) {
        // Once a segment is missing the walk stops, so a null n simply gives empty text and
        // optional groups need no test by the caller.
        n = n ? filho(n, seg.constData()) : nullptr;
        if (!n) return {};
    }
    return textOf(n).trimmed();
}

// The zone of a date-time with one ("-04:00"); "-03:00" without.
QString fusoDe(const QString& dataHora) {
    const QString fim = dataHora.right(6);
    // "2025-01-10T08:00:00-04:00" gives "-04:00", while a time ending in "Z" or an empty text
    // gives "-03:00". The length is tested first so the indexing stays within the text.
    return fim.size() == 6 && (fim[0] == u'-' || fim[0] == u'+') && fim[3] == u':' ? fim : QStringLiteral("-03:00");
}

// The EPEC event of a note, unsigned: who issues it, for whom, its totals.
QByteArray eventoEPEC(const QByteArray& nota, const QByteArray& tpAmb, const QString& cnpjComponente,
                      const QDateTime& agora, QString& chave, QString& fuso) {
    XmlDoc doc = parseXml(nota);
    _xmlNode* inf = filho(rootElement(doc.get()), "infNFe");
    // chave and fuso are results for the caller: enviarEPEC() matches the reply by the key and
    // stamps its own answers with the zone.
    chave = chaveDaNota(nota);
    const QString dhEmi = textoEm(inf, "ide/dhEmi");
    fuso = fusoDe(dhEmi);
    _xmlNode* emitente = inf ? filho(inf, "emit") : nullptr;
    _xmlNode* dest = inf ? filho(inf, "dest") : nullptr;
    const QString cpf = textoEm(emitente, "CPF"), cnpj = textoEm(emitente, "CNPJ");
    // A CPF in the note takes precedence. Without one the note's CNPJ is used, and the component's
    // CNPJ only when the note has neither.
    const QByteArray autor =
        !cpf.isEmpty() ? "<CPF>" + texto(cpf) + "</CPF>"
                       : "<CNPJ>" + texto(cnpj.isEmpty() ? QString::fromLatin1(soDigitos(cnpjComponente)) : cnpj) + "</CNPJ>";
    QByteArray destinatario = "<dest><UF>" + texto(textoEm(dest, "enderDest/UF")) + "</UF>";
    // The recipient has one identification, so the first of the three that exists is copied and
    // the loop stops. An element that is present but empty still counts.
    for (const char* tipo : {"CNPJ", "CPF", "idEstrangeiro"})
        if (filho(dest, tipo)) {
            destinatario += QByteArray("<") + tipo + ">" + texto(textoEm(dest, tipo)) + "</" + tipo + ">";
            break;
        }
    // Only a number: "ISENTO" is no registration here.
    const QString ieDest = textoEm(dest, "IE");
    // Equal lengths mean that nothing was stripped: "ISENTO" keeps 0 of its 6 characters and is
    // left out, while "123456" keeps all 6.
    if (!ieDest.isEmpty() && soDigitos(ieDest).size() == ieDest.size()) destinatario += "<IE>" + texto(ieDest) + "</IE>";
    destinatario += "<vNF>" + texto(textoEm(inf, "total/ICMSTot/vNF")) + "</vNF><vICMS>" +
                    texto(textoEm(inf, "total/ICMSTot/vICMS")) + "</vICMS><vST>" +
                    texto(textoEm(inf, "total/ICMSTot/vST")) + "</vST></dest>";
    const QByteArray quando = texto(agora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + fuso);
    // The Id is "ID", the event type, the access key and a two-digit sequence. Type, key and
    // sequence appear again as elements inside the event, so a change to one has to be made in
    // both places.
    return "<evento xmlns=\"" + kNsNFe + "\" versao=\"1.00\"><infEvento Id=\"ID110140" + chave.toLatin1() +
           "01\"><cOrgao>91</cOrgao><tpAmb>" + tpAmb + "</tpAmb>" + autor + "<chNFe>" + chave.toLatin1() +
           "</chNFe><dhEvento>" + quando + "</dhEvento><tpEvento>110140</tpEvento><nSeqEvento>1</nSeqEvento>"
           "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>EPEC</descEvento><cOrgaoAutor>" +
           texto(textoEm(inf, "ide/cUF")) + "</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>" +
           texto(textoEm(inf, "ide/verProc")) + "</verAplic><dhEmi>" + texto(dhEmi) + "</dhEmi><tpNF>" +
           texto(textoEm(inf, "ide/tpNF")) + "</tpNF><IE>" + texto(textoEm(emitente, "IE")) + "</IE>" + destinatario +
           "</detEvento></infEvento></evento>";
}

}  // namespace

// Registers the notes as EPEC events with the national environment, then answers as if a normal
// lot had been accepted. The outcome of each note becomes a protNFe inside a receipt kept in
// recibosEPEC_, which ConsultarRecibo() returns later. The caller can thus follow the same two
// steps as in normal operation.
QString TspdNFe::enviarEPEC(const QString& aNumLote, const QList<QByteArray>& notas) {
    struct Evento {
        QString chave;
        QByteArray nota, assinado;
    };
    QList<Evento> eventos;
    // eventoEPEC() overwrites this for each note, so after the loop it holds the zone of the last
    // one. The initial value remains only when there are no notes.
    QString fuso = QStringLiteral("-03:00");  // of the notes' issue
    for (const QByteArray& n : notas) {
        Evento e;
        e.nota = n;
        const QByteArray evento = eventoEPEC(n, tpAmb(), CNPJ, agora(), e.chave, fuso);
        e.assinado = semDeclaracao(assinar(QString::fromUtf8(evento), QStringLiteral("infEvento"))).toUtf8();
        eventos << e;
    }
    // Keeps at most 15 digits of the lot number: "LOTE-12" becomes "12", and a number without
    // digits becomes "1".
    QByteArray lote = soDigitos(aNumLote).left(15);
    if (lote.isEmpty()) lote = "1";
    const QByteArray agoraTexto = texto(agora().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + fuso);
    QByteArray protocolos;
    // Adds one note's result to the receipt in the form the authorisation service uses. The reason
    // is cut to 255 characters before escaping, so an entity such as "&amp;" is not cut in half.
    auto protocolo = [&](const QString& chave, const QByteArray& dh, const QByteArray& cStat, const QString& motivo) {
        protocolos += "<protNFe versao=\"4.00\"><infProt><tpAmb>" + tpAmb() + "</tpAmb><verAplic>KARVO-DFE</verAplic><chNFe>" +
                      chave.toLatin1() + "</chNFe><dhRecbto>" + dh + "</dhRecbto><cStat>" + cStat + "</cStat><xMotivo>" +
                      texto(motivo.left(255)) + "</xMotivo></infProt></protNFe>";
    };
    // Sends at most 20 events per message: 45 notes go out as 20, 20 and 5. Their results all end
    // up in the same receipt.
    for (qsizetype i = 0; i < eventos.size(); i += 20) {
        const QList<Evento> parte = eventos.mid(i, 20);
        QByteArray msg = "<envEvento xmlns=\"" + kNsNFe + "\" versao=\"1.00\"><idLote>" + lote + "</idLote>";
        for (const Evento& e : parte) msg += e.assinado;
        msg += "</envEvento>";
        confereEsquema(msg, QStringLiteral("EPEC do lote %1 de NF-e").arg(aNumLote));
        // The destination is fixed to "AN" outside contingency, whatever the component's state.
        // The configuration therefore needs an AN.NFeRecepcaoEvento4 address in the regular
        // section of the environment.
        const QString retorno = chamarEm(QStringLiteral("AN"), false, QStringLiteral("NFeRecepcaoEvento4"), msg,
                                         QStringLiteral("nfeDadosMsg"),
                                         QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4"));
        XmlDoc doc = parseXml(retorno.toUtf8());
        _xmlNode* raiz = rootElement(doc.get());
        const QByteArray cStatLote = textoEm(raiz, "cStat").toLatin1();
        const QString motivoLote = textoEm(raiz, "xMotivo");
        for (const Evento& e : parte) {
            _xmlNode* ret = nullptr;
            // Results are matched to notes by access key, so the order of the reply does not
            // matter.
            for (_xmlNode* r = firstElement(raiz); r && !ret; r = nextElement(r))
                if (localName(r) == QLatin1String("retEvento") && textoEm(r, "infEvento/chNFe") == e.chave) ret = r;
            if (!ret) {
                // The lot refused as a whole: its status for each of its notes.
                protocolo(e.chave, agoraTexto, cStatLote.isEmpty() ? QByteArray("999") : cStatLote,
                          motivoLote.isEmpty() ? QStringLiteral("EPEC sem retorno do Ambiente Nacional") : motivoLote);
                continue;
            }
            const QByteArray cStat = textoEm(ret, "infEvento/cStat").toLatin1();
            const QString motivo = textoEm(ret, "infEvento/xMotivo");
            const QString nProt = textoEm(ret, "infEvento/nProt");
            const QByteArray dh = texto(textoEm(ret, "infEvento/dhRegEvento"));
            // Any status other than these two is a refusal. Its code and reason go into the
            // receipt unchanged, with 999 standing in when the reply has no code, and nothing is
            // written to disk for that note.
            if (cStat != "135" && cStat != "136") {
                protocolo(e.chave, dh.isEmpty() ? agoraTexto : dh, cStat.isEmpty() ? QByteArray("999") : cStat, motivo);
                continue;
            }
            if (!DiretorioXmlDestinatario.isEmpty()) {
                // The event is stored with the exact text that was signed and sent, followed by
                // the reply's retEvento.
                const QByteArray proc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe xmlns=\"" + kNsNFe +
                                        "\" versao=\"1.00\">" + e.assinado + serialize(doc.get(), ret) + "</procEventoNFe>";
                gravaInteiro(DiretorioXmlDestinatario, e.chave + QStringLiteral("-epec.xml"), proc, QStringLiteral("NF-e"));
                // The signed note waits there for its authorisation.
                gravaInteiro(DiretorioXmlDestinatario, e.chave + QStringLiteral("-nfe.xml"),
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + e.nota, QStringLiteral("NF-e"));
            }
            // The caller sees 124 in place of the event's own status, so an EPEC registration can
            // be told apart from an authorisation. The protocol number, when there is one, is
            // added to the reason text.
            protocolo(e.chave, dh, "124",
                      QStringLiteral("124 - EPEC RECEBIDO pelo Ambiente Nacional: ") + motivo +
                          (nProt.isEmpty() ? QString() : QStringLiteral(" (protocolo %1)").arg(nProt)));
        }
    }
    // "91" plus a 13-digit counter makes a 15-digit receipt number: when the counter reaches 1 it
    // is "910000000000001". The receipt is stored in this component, so it has to be queried
    // through the same object.
    const QByteArray recibo = "91" + QByteArray::number(++lotesEPEC_).rightJustified(13, '0');
    recibosEPEC_[QString::fromLatin1(recibo)] =
        "<retConsReciNFe xmlns=\"" + kNsNFe + "\" versao=\"4.00\"><tpAmb>" + tpAmb() +
        "</tpAmb><verAplic>KARVO-DFE</verAplic><nRec>" + recibo + "</nRec><cStat>104</cStat><xMotivo>Lote processado"
        "</xMotivo><cUF>" + codigoUF().toLatin1() + "</cUF><dhRecbto>" + agoraTexto + "</dhRecbto>" + protocolos +
        "</retConsReciNFe>";
    // Takes the shape of the service's reply to an asynchronous lot, with the receipt number in
    // infRec/nRec for the caller to pass to ConsultarRecibo().
    return QString::fromUtf8("<retEnviNFe xmlns=\"" + kNsNFe + "\" versao=\"4.00\"><tpAmb>" + tpAmb() +
                             "</tpAmb><verAplic>KARVO-DFE</verAplic><cStat>103</cStat><xMotivo>Lote recebido com "
                             "sucesso</xMotivo><cUF>" + codigoUF().toLatin1() + "</cUF><dhRecbto>" + agoraTexto +
                             "</dhRecbto><infRec><nRec>" + recibo + "</nRec><tMed>1</tMed></infRec></retEnviNFe>");
}

// Sends notes that are already signed; nothing is signed here. With aIgnorarModo the lot takes the
// regular route even in EPEC mode, which is how a note registered by EPEC can afterwards be sent
// for authorisation.
QString TspdNFe::EnviarNF(const QString& aNumLote, const QString& aXmlNotas, bool aIgnorarModo) {
    const QList<QByteArray> notas = notasDoTexto(aXmlNotas);
    if (ModoOperacao == moEPEC && !aIgnorarModo) return enviarEPEC(aNumLote, notas);
    // indSinc 0 asks for asynchronous processing: the reply carries a receipt, and the results of
    // the notes come through ConsultarRecibo().
    QByteArray msg = "<enviNFe xmlns=\"" + kNsNFe + "\" versao=\"4.00\"><idLote>" + aNumLote.toUtf8() +
                     "</idLote><indSinc>0</indSinc>";
    for (const QByteArray& n : notas) msg += n;
    msg += "</enviNFe>";
    confereEsquema(msg, QStringLiteral("lote %1 de NF-e").arg(aNumLote));
    const QString retorno = chamar(QStringLiteral("NFeAutorizacao4"), msg, QStringLiteral("nfeDadosMsg"),
                                   QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4"));
    // The signed notes are remembered because the receipt reply brings only their protocols. This
    // happens after chamar() returned, so a failed transmission leaves nothing behind. A note sent
    // again replaces its earlier text.
    for (const QByteArray& n : notas) {
        const QString chave = chaveDaNota(n);
        if (!chave.isEmpty()) enviadas_.insert(chave, n);
    }
    return retorno;
}

// Returns the service's reply unchanged and, on the way, files each note that reached one of the
// final statuses below. Only notes sent through this object can be filed, because their signed
// text comes from enviadas_.
QString TspdNFe::ConsultarRecibo(const QString& aNumRecibo) {
    // The receipt of an EPEC lot is the component's own.
    if (recibosEPEC_.contains(aNumRecibo)) return QString::fromUtf8(recibosEPEC_.value(aNumRecibo));
    const QByteArray msg = "<consReciNFe xmlns=\"" + kNsNFe + "\" versao=\"4.00\"><tpAmb>" + tpAmb() + "</tpAmb><nRec>" +
                           aNumRecibo.toUtf8() + "</nRec></consReciNFe>";
    const QString retorno = chamar(QStringLiteral("NFeRetAutorizacao4"), msg, QStringLiteral("nfeDadosMsg"),
                                   QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeRetAutorizacao4"));
    XmlDoc doc = parseXml(retorno.toUtf8());
    // The reply mixes protNFe elements with header fields, so other elements are skipped, as are
    // protocols without a key or status.
    for (_xmlNode* p = firstElement(rootElement(doc.get())); p; p = nextElement(p)) {
        if (localName(p) != QLatin1String("protNFe")) continue;
        _xmlNode* inf = filho(p, "infProt");
        _xmlNode* ch = inf ? filho(inf, "chNFe") : nullptr;
        _xmlNode* st = inf ? filho(inf, "cStat") : nullptr;
        if (!ch || !st) continue;
        const QString chave = textOf(ch);
        const int cStat = textOf(st).toInt();
        const bool fica = cStat == 100 || cStat == 110 || cStat == 150 || cStat == 301 || cStat == 302;
        // A note with another status stays in enviadas_, so a later query can still file it.
        if (!fica || !enviadas_.contains(chave) || DiretorioXmlDestinatario.isEmpty()) continue;
        // take() removes the note from the map, so querying the same receipt again does not write
        // the file a second time.
        const QByteArray proc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"" + kNsNFe +
                                "\" versao=\"4.00\">" + enviadas_.take(chave) + serialize(doc.get(), p) + "</nfeProc>";
        // This is the name enviarEPEC() gives to a waiting note, so the authorised version
        // replaces it in the same folder.
        gravaInteiro(DiretorioXmlDestinatario, chave + QStringLiteral("-nfe.xml"), proc, QStringLiteral("NF-e"));
    }
    return retorno;
}

// Accepts the key with its "NFe" prefix or with separators, since only the digits are sent. The
// query is unsigned and leaves the files on disk alone.
QString TspdNFe::ConsultarNF(const QString& aChave) {
    QByteArray chave;
    for (QChar c : aChave)
        if (c.isDigit()) chave += char(c.unicode());
    const QByteArray msg = "<consSitNFe xmlns=\"" + kNsNFe + "\" versao=\"4.00\"><tpAmb>" + tpAmb() +
                           "</tpAmb><xServ>CONSULTAR</xServ><chNFe>" + chave + "</chNFe></consSitNFe>";
    return chamar(QStringLiteral("NFeConsultaProtocolo4"), msg, QStringLiteral("nfeDadosMsg"),
                  QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4"));
}

// Builds the cancellation event, signs it, wraps it in a lot of one and sends it. The reply is
// returned whether the event was accepted or refused; acceptance only decides if the event is also
// written to disk.
QString TspdNFe::CancelarNFeEvento(const QString& aNotaID, const QString& aNumProtocolo, const QString& aJustificativa,
                                   const QString& aDataHoraEvento, int aSequenciaEvento, const QString& aFusoHorario,
                                   const QString& aIdLote) {
    const QByteArray chave = soDigitos(aNotaID);
    const QByteArray seq = QByteArray::number(aSequenciaEvento);
    // The sequence is padded to two digits in the Id but not in nSeqEvento: 1 appears as "01" and
    // as "1". The date-time and the zone arrive separately and are joined into dhEvento.
    const QByteArray evento =
        "<evento xmlns=\"" + kNsNFe + "\" versao=\"1.00\"><infEvento Id=\"ID110111" + chave + seq.rightJustified(2, '0') +
        "\"><cOrgao>" + codigoUF().toLatin1() + "</cOrgao><tpAmb>" + tpAmb() + "</tpAmb><CNPJ>" + soDigitos(CNPJ) +
        "</CNPJ><chNFe>" + chave + "</chNFe><dhEvento>" + texto(aDataHoraEvento + aFusoHorario) +
        "</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>" + seq +
        "</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento><nProt>" +
        texto(aNumProtocolo) + "</nProt><xJust>" + texto(aJustificativa) + "</xJust></detEvento></infEvento></evento>";
    // Only infEvento is signed, so the envelope can be added afterwards without touching the
    // signature.
    const QByteArray assinado = semDeclaracao(assinar(QString::fromUtf8(evento), QStringLiteral("infEvento"))).toUtf8();
    const QByteArray msg = "<envEvento xmlns=\"" + kNsNFe + "\" versao=\"1.00\"><idLote>" + texto(aIdLote) +
                           "</idLote>" + assinado + "</envEvento>";
    confereEsquema(msg, QStringLiteral("cancelamento da NF-e %1").arg(QString::fromLatin1(chave)));
    const QString retorno = chamar(QStringLiteral("NFeRecepcaoEvento4"), msg, QStringLiteral("nfeDadosMsg"),
                                   QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4"));
    XmlDoc doc = parseXml(retorno.toUtf8());
    _xmlNode* ret = procura(rootElement(doc.get()), "retEvento");
    // The search starts inside retEvento because the lot has a cStat of its own, which must not be
    // taken for the event's. Without a retEvento the status becomes 0 and no file is written.
    _xmlNode* st = ret ? procura(firstElement(ret), "cStat") : nullptr;
    const int cStat = st ? textOf(st).toInt() : 0;
    // A nonzero status implies that ret was found, so it can be serialised here without another
    // test.
    if ((cStat == 135 || cStat == 136 || cStat == 155) && !DiretorioXmlDestinatario.isEmpty()) {
        const QByteArray proc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe xmlns=\"" + kNsNFe +
                                "\" versao=\"1.00\">" + assinado + serialize(doc.get(), ret) + "</procEventoNFe>";
        gravaInteiro(DiretorioXmlDestinatario, QString::fromLatin1(chave) + QStringLiteral("-caneve.xml"), proc,
                     QStringLiteral("NF-e"));
    }
    return retorno;
}

// Asks for a range of unused note numbers to be voided. The first parameter is accepted but
// ignored. The request is itself the signed document, with no lot around it.
QString TspdNFe::InutilizarNF(const QString&, const QString& aAno, const QString& aCNPJ, const QString& aModelo,
                              const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                              const QString& aJustificativa) {
    // The year is reduced to two digits: "2025" gives "25" and "5" gives "05".
    const QByteArray ano = soDigitos(aAno).rightJustified(2, '0').right(2), cnpj = soDigitos(aCNPJ),
                     modelo = soDigitos(aModelo), serie = soDigitos(aSerie), ini = soDigitos(aNFIni),
                     fin = soDigitos(aNFFin);
    // Tested before the Id is built, because padding would turn an empty series or number into
    // zeros and make it look like a real value.
    if (serie.isEmpty() || ini.isEmpty() || fin.isEmpty() || cnpj.isEmpty())
        throw DfeError("Inutilização: série, faixa e CNPJ devem ser numéricos");
    // The parts have fixed widths so that the Id can be read by position. Series 1 with numbers 10
    // to 12 ends in "001000000010000000012", while the elements below carry the digits without
    // padding.
    const QByteArray id = "ID" + codigoUF().toLatin1() + ano + cnpj + modelo + serie.rightJustified(3, '0') +
                          ini.rightJustified(9, '0') + fin.rightJustified(9, '0');
    const QByteArray inut = "<inutNFe xmlns=\"" + kNsNFe + "\" versao=\"4.00\"><infInut Id=\"" + id + "\"><tpAmb>" +
                            tpAmb() + "</tpAmb><xServ>INUTILIZAR</xServ><cUF>" + codigoUF().toLatin1() + "</cUF><ano>" +
                            ano + "</ano><CNPJ>" + cnpj + "</CNPJ><mod>" + modelo + "</mod><serie>" + serie +
                            "</serie><nNFIni>" + ini + "</nNFIni><nNFFin>" + fin + "</nNFFin><xJust>" +
                            texto(aJustificativa) + "</xJust></infInut></inutNFe>";
    // The signature refers to infInut, whose Id was built above, so the fields have to be final by
    // now.
    const QByteArray msg = semDeclaracao(assinar(QString::fromUtf8(inut), QStringLiteral("infInut"))).toUtf8();
    confereEsquema(msg, QStringLiteral("inutilização %1").arg(QString::fromLatin1(id)));
    return chamar(QStringLiteral("NFeInutilizacao4"), msg, QStringLiteral("nfeDadosMsg"),
                  QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeInutilizacao4"));
}

// Same query as for NF-e but with the CT-e namespace, service name and data element, which have to
// agree with one another.
QString TspdCTe::StatusDoServico() {
    const QByteArray msg = "<consStatServCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>" +
                           tpAmb() + "</tpAmb><cUF>" + codigoUF().toLatin1() +
                           "</cUF><xServ>STATUS</xServ></consStatServCTe>";
    return chamar(QStringLiteral("CTeStatusServicoV4"), msg, QStringLiteral("cteDadosMsg"),
                  QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4"));
}

// Signs a single document, unlike AssinarNota(), which splits its text into several.
QString TspdCTe::AssinarCTe(const QString& aXmlCTe) { return assinar(aXmlCTe, QStringLiteral("infCte")); }

// Called by LoadConfig() with the "Geral" group open. An absent key keeps the current folder.
void TspdCTe::lerConfig(QSettings& ini) {
    DiretorioXmlTomadorServico = ini.value(QStringLiteral("DiretorioXmlTomadorServico"), DiretorioXmlTomadorServico).toString();
}

namespace {

const QByteArray kNsCTe = "http://www.portalfiscal.inf.br/cte";

// Compresses in a single pass, which works because the output buffer is sized in advance for the
// worst case. EnviarCTSincrono() and EnviarMDFeSincrono() send the result as base64.
QByteArray gzip(const QByteArray& dados) {
    z_stream z{};
    // 15 selects the largest window, and adding 16 makes zlib write a gzip header and trailer
    // instead of its own format.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw DfeError("Falha ao compactar o CT-e");
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, Qt::Uninitialized);
    // zlib's input pointer is not const in this interface, but deflate() only reads from it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = deflate(&z, Z_FINISH);
    // The size is taken while the stream still exists, and deflateEnd() runs before the result is
    // tested so that the error path frees it too.
    saida.resize(int(z.total_out));
    deflateEnd(&z);
    // Anything but Z_STREAM_END means the output is incomplete, and a truncated document must not
    // be sent.
    if (r != Z_STREAM_END) throw DfeError("Falha ao compactar o CT-e");
    return saida;
}

// An absent attribute gives an empty string. The text is copied before libxml's buffer is freed.
QString atributoId(_xmlNode* n) {
    xmlChar* id = xmlGetProp(n, BAD_CAST "Id");
    const QString t = id ? QString::fromUtf8(reinterpret_cast<const char*>(id)) : QString();
    xmlFree(id);
    return t;
}

}  // namespace

// Sends one signed CT-e and gets its result in the same reply, so there is no receipt to query and
// no map of sent documents. When the CT-e is authorised, it is filed together with its protocol.
QString TspdCTe::EnviarCTSincrono(const QString& aXmlCTe) {
    // These same bytes are validated, compressed and filed. Parsing serves only to read values
    // from them, so the signed text is not rewritten.
    const QByteArray cte = semDeclaracao(aXmlCTe).toUtf8();
    QString chave;
    QByteArray versao = "4.00";  // of the layout the CT-e declares, for its cteProc
    {
        XmlDoc doc = parseXml(cte);
        _xmlNode* raiz = rootElement(doc.get());
        if (!raiz || localName(raiz) != QLatin1String("CTe")) throw DfeError("O texto enviado não é um CT-e");
        if (_xmlNode* inf = filho(raiz, "infCte")) {
            // Drops the "CTe" prefix of the Id, leaving the access key.
            chave = atributoId(inf).mid(3);
            xmlChar* v = xmlGetProp(inf, BAD_CAST "versao");
            // The default stays when the attribute is missing or empty. xmlFree() is called either
            // way, since v is allocated by libxml.
            if (v && *v) versao = reinterpret_cast<const char*>(v);
            xmlFree(v);
        }
    }
    confereEsquema(cte, QStringLiteral("CT-e %1").arg(chave));
    const QByteArray msg = gzip(cte).toBase64();
    const QString retorno = chamar(QStringLiteral("CTeRecepcaoSincV4"), msg, QStringLiteral("cteDadosMsg"),
                                   QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4"));
    XmlDoc doc = parseXml(retorno.toUtf8());
    _xmlNode* prot = filho(rootElement(doc.get()), "protCTe");
    _xmlNode* inf = prot ? filho(prot, "infProt") : nullptr;
    _xmlNode* st = inf ? filho(inf, "cStat") : nullptr;
    _xmlNode* ch = inf ? filho(inf, "chCTe") : nullptr;
    const int cStat = st ? textOf(st).toInt() : 0;
    // A file is written only for an authorised CT-e with a known key. A protocol that names
    // another key is not joined to this document, whereas one that names no key is accepted.
    if ((cStat == 100 || cStat == 150) && !DiretorioXmlTomadorServico.isEmpty() && (!ch || textOf(ch) == chave) &&
        !chave.isEmpty()) {
        const QByteArray proc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"" + kNsCTe +
                                "\" versao=\"" + versao + "\">" + cte + serialize(doc.get(), prot) + "</cteProc>";
        gravaInteiro(DiretorioXmlTomadorServico, chave + QStringLiteral("-cte.xml"), proc, QStringLiteral("CT-e"));
    }
    return retorno;
}

// Sends only the digits of the key, so a "CTe" prefix does no harm.
QString TspdCTe::ConsultarCT(const QString& aChave) {
    QByteArray chave;
    for (QChar c : aChave)
        if (c.isDigit()) chave += char(c.unicode());
    const QByteArray msg = "<consSitCTe xmlns=\"" + kNsCTe + "\" versao=\"4.00\"><tpAmb>" + tpAmb() +
                           "</tpAmb><xServ>CONSULTAR</xServ><chCTe>" + chave + "</chCTe></consSitCTe>";
    return chamar(QStringLiteral("CTeConsultaV4"), msg, QStringLiteral("cteDadosMsg"),
                  QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CTeConsultaV4"));
}

// Unlike the NF-e cancellation, the signed event is the whole message, without a lot, and the
// accepted event is not filed. aDataHoraEvento must already include its zone, because there is no
// separate parameter for it.
QString TspdCTe::CancelarCTEvento(const QString& aChaveCTe, const QString& aNumProtocolo, const QString& aJustificativa,
                                  const QString& aDataHoraEvento, const QString& aSequenciaEvento) {
    const QByteArray ns = "http://www.portalfiscal.inf.br/cte";
    const QByteArray chave = soDigitos(aChaveCTe);
    // A sequence without digits counts as the first event.
    const QByteArray seq = soDigitos(aSequenciaEvento).isEmpty() ? QByteArray("1") : soDigitos(aSequenciaEvento);
    const QByteArray evento =
        "<eventoCTe xmlns=\"" + ns + "\" versao=\"4.00\"><infEvento Id=\"ID110111" + chave + seq.rightJustified(3, '0') +
        "\"><cOrgao>" + codigoUF().toLatin1() + "</cOrgao><tpAmb>" + tpAmb() + "</tpAmb><CNPJ>" + soDigitos(CNPJ) +
        "</CNPJ><chCTe>" + chave + "</chCTe><dhEvento>" + texto(aDataHoraEvento) +
        "</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>" + seq +
        "</nSeqEvento><detEvento versaoEvento=\"4.00\"><evCancCTe><descEvento>Cancelamento</descEvento><nProt>" +
        texto(aNumProtocolo) + "</nProt><xJust>" + texto(aJustificativa) +
        "</xJust></evCancCTe></detEvento></infEvento></eventoCTe>";
    const QByteArray msg = semDeclaracao(assinar(QString::fromUtf8(evento), QStringLiteral("infEvento"))).toUtf8();
    confereEsquema(msg, QStringLiteral("cancelamento do CT-e %1").arg(QString::fromLatin1(chave)));
    return chamar(QStringLiteral("CTeRecepcaoEventoV4"), msg, QStringLiteral("cteDadosMsg"),
                  QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoEventoV4"));
}

// MDF-e calls carry a SOAP header with the state and the data version, so the state goes there and
// not into the message body.
QString TspdMDFe::StatusDoServicoMDFe() {
    const QByteArray msg = "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>" +
                           tpAmb() + "</tpAmb><xServ>STATUS</xServ></consStatServMDFe>";
    const QByteArray cabecalho = "<mdfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico\"><cUF>" +
                                 codigoUF().toLatin1() + "</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg>";
    return chamar(QStringLiteral("MDFeStatusServico"), msg, QStringLiteral("mdfeDadosMsg"),
                  QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico"), cabecalho);
}

// Signs infMDFe of a single document. EnviarMDFeSincrono() does not sign, so this has to come
// first.
QString TspdMDFe::AssinarMDFe(const QString& aXmlMDFe) { return assinar(aXmlMDFe, QStringLiteral("infMDFe")); }

namespace {

const QByteArray kNsMDFe = "http://www.portalfiscal.inf.br/mdfe";

// The header's namespace ends in the service name and has to match the WSDL namespace that the
// caller gives to chamar().
QByteArray cabecalhoMDFe(const QString& servico, const QByteArray& uf) {
    return "<mdfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/" + servico.toLatin1() + "\"><cUF>" + uf +
           "</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg>";
}

// "dd/mm/yyyy..." as "yyyy-mm-dd"; any other text as it stands.
QByteArray dataIso(const QString& data) {
    const QString d = data.trimmed();
    // "31/12/2025 10:00" becomes "2025-12-31". The size is tested first so that the two separators
    // can be indexed.
    if (d.size() >= 10 && d[2] == u'/' && d[5] == u'/') return (d.mid(6, 4) + u'-' + d.mid(3, 2) + u'-' + d.left(2)).toUtf8();
    // Other text is cut to ten characters, so "2025-12-31T10:00" loses its time and keeps the
    // date.
    return d.left(10).toUtf8();
}

}  // namespace

// Follows the same path as EnviarCTSincrono(): read the key, validate, compress, send, and file
// the authorised document. The differences are the SOAP header and that only status 100 leads to a
// file.
QString TspdMDFe::EnviarMDFeSincrono(const QString& aXmlMDFe) {
    const QByteArray mdfe = semDeclaracao(aXmlMDFe).toUtf8();
    QString chave;
    {
        XmlDoc doc = parseXml(mdfe);
        _xmlNode* raiz = rootElement(doc.get());
        if (!raiz || localName(raiz) != QLatin1String("MDFe")) throw DfeError("O texto enviado não é um MDF-e");
        // The prefix "MDFe" has four letters, hence 4 here where the CT-e uses 3.
        if (_xmlNode* inf = filho(raiz, "infMDFe")) chave = atributoId(inf).mid(4);
    }
    confereEsquema(mdfe, QStringLiteral("MDF-e %1").arg(chave));
    const QString servico = QStringLiteral("MDFeRecepcaoSinc");
    const QString retorno = chamar(servico, gzip(mdfe).toBase64(), QStringLiteral("mdfeDadosMsg"),
                                   QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoSinc"),
                                   cabecalhoMDFe(servico, codigoUF().toLatin1()));
    XmlDoc doc = parseXml(retorno.toUtf8());
    _xmlNode* prot = filho(rootElement(doc.get()), "protMDFe");
    _xmlNode* inf = prot ? filho(prot, "infProt") : nullptr;
    _xmlNode* st = inf ? filho(inf, "cStat") : nullptr;
    _xmlNode* ch = inf ? filho(inf, "chMDFe") : nullptr;
    // The status is read from within protMDFe, so prot cannot be null once st was found. A
    // protocol for a different key is not joined to this manifest.
    if (st && textOf(st).toInt() == 100 && !DiretorioXmlDestinatario.isEmpty() && !chave.isEmpty() &&
        (!ch || textOf(ch) == chave)) {
        const QByteArray proc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><mdfeProc xmlns=\"" + kNsMDFe +
                                "\" versao=\"3.00\">" + mdfe + serialize(doc.get(), prot) + "</mdfeProc>";
        gravaInteiro(DiretorioXmlDestinatario, chave + QStringLiteral("-mdfe.xml"), proc, QStringLiteral("MDF-e"));
    }
    return retorno;
}

// A prefix or separators in the key are dropped, as in the other queries.
QString TspdMDFe::ConsultarMDFe(const QString& aChaveMDFe) {
    const QByteArray msg = "<consSitMDFe xmlns=\"" + kNsMDFe + "\" versao=\"3.00\"><tpAmb>" + tpAmb() +
                           "</tpAmb><xServ>CONSULTAR</xServ><chMDFe>" + soDigitos(aChaveMDFe) +
                           "</chMDFe></consSitMDFe>";
    const QString servico = QStringLiteral("MDFeConsulta");
    return chamar(servico, msg, QStringLiteral("mdfeDadosMsg"),
                  QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsulta"),
                  cabecalhoMDFe(servico, codigoUF().toLatin1()));
}

// Common path of the three MDF-e events: it wraps the detail, signs infEvento, validates and
// sends. detalhe is inserted as raw XML, so callers must escape their own text. chave must already
// be digits only, since it goes into both the Id and chMDFe.
QString TspdMDFe::evento(const QByteArray& chave, const QByteArray& tipo, const QString& aSequenciaEvento,
                         const QString& aDHEvento, const QString& aFusoHorario, const QByteArray& detalhe) {
    // An empty or non-numeric sequence counts as 1, which gives "001" in the Id and "1" in
    // nSeqEvento.
    const QByteArray seq = soDigitos(aSequenciaEvento).isEmpty() ? QByteArray("1") : soDigitos(aSequenciaEvento);
    const QByteArray ev = "<eventoMDFe xmlns=\"" + kNsMDFe + "\" versao=\"3.00\"><infEvento Id=\"ID" + tipo + chave +
                          seq.rightJustified(3, '0') + "\"><cOrgao>" + codigoUF().toLatin1() + "</cOrgao><tpAmb>" +
                          tpAmb() + "</tpAmb><CNPJ>" + soDigitos(CNPJ) + "</CNPJ><chMDFe>" + chave +
                          "</chMDFe><dhEvento>" + texto(aDHEvento.trimmed() + aFusoHorario.trimmed()) +
                          "</dhEvento><tpEvento>" + tipo + "</tpEvento><nSeqEvento>" + seq +
                          "</nSeqEvento><detEvento versaoEvento=\"3.00\">" + detalhe +
                          "</detEvento></infEvento></eventoMDFe>";
    const QByteArray msg = semDeclaracao(assinar(QString::fromUtf8(ev), QStringLiteral("infEvento"))).toUtf8();
    confereEsquema(msg, QStringLiteral("evento %1 do MDF-e %2").arg(QString::fromLatin1(tipo), QString::fromLatin1(chave)));
    const QString servico = QStringLiteral("MDFeRecepcaoEvento");
    return chamar(servico, msg, QStringLiteral("mdfeDadosMsg"),
                  QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoEvento"),
                  cabecalhoMDFe(servico, codigoUF().toLatin1()));
}

// Supplies only the cancellation detail; evento() does the rest. The protocol and the
// justification are free text, hence trimmed and escaped.
QString TspdMDFe::CancelarMDFe(const QString& aChaveMDFe, const QString& aNumProtocolo, const QString& aJustificativa,
                               const QString& aDHEvento, const QString& aSequenciaEvento, const QString& aFusoHorario) {
    return evento(soDigitos(aChaveMDFe), "110111", aSequenciaEvento, aDHEvento, aFusoHorario,
                  "<evCancMDFe><descEvento>Cancelamento</descEvento><nProt>" + texto(aNumProtocolo.trimmed()) +
                      "</nProt><xJust>" + texto(aJustificativa.trimmed()) + "</xJust></evCancMDFe>");
}

// Closes a manifest, stating when and where the trip ended. The date may come as dd/mm/yyyy, since
// dataIso() converts it, and the state and city are expected as numeric codes because other
// characters are removed.
QString TspdMDFe::EncerrarMDFe(const QString& aChaveMDFe, const QString& aNumProtocolo, const QString& aDHEvento,
                               const QString& aSequenciaEvento, const QString& aDataEncerramento,
                               const QString& aCodUFEncerramento, const QString& aCodMunicipioEncerramento,
                               const QString& aFusoHorario, const QString& aEncPorTerceiro) {
    QByteArray det = "<evEncMDFe><descEvento>Encerramento</descEvento><nProt>" + texto(aNumProtocolo.trimmed()) +
                     "</nProt><dtEnc>" + dataIso(aDataEncerramento) + "</dtEnc><cUF>" + soDigitos(aCodUFEncerramento) +
                     "</cUF><cMun>" + soDigitos(aCodMunicipioEncerramento) + "</cMun>";
    // Any non-blank text switches the indicator on; the text itself is not sent. When it is blank
    // the element is left out altogether.
    if (!aEncPorTerceiro.trimmed().isEmpty()) det += "<indEncPorTerceiro>1</indEncPorTerceiro>";
    // The closing tag is added here, after the optional element has had its chance to go in.
    return evento(soDigitos(aChaveMDFe), "110112", aSequenciaEvento, aDHEvento, aFusoHorario, det + "</evEncMDFe>");
}

// Adds one driver to a manifest. The name is escaped as text, while the CPF may be typed with
// punctuation because only its digits are sent.
QString TspdMDFe::IncluirCondutorMDFe(const QString& aChaveMDFe, const QString& aDHEvento,
                                      const QString& aSequenciaEvento, const QString& aNomeCondutor,
                                      const QString& aCPFCondutor, const QString& aFusoHorario) {
    return evento(soDigitos(aChaveMDFe), "110114", aSequenciaEvento, aDHEvento, aFusoHorario,
                  "<evIncCondutorMDFe><descEvento>Inclusao Condutor</descEvento><condutor><xNome>" +
                      texto(aNomeCondutor.trimmed()) + "</xNome><CPF>" + soDigitos(aCPFCondutor) +
                      "</CPF></condutor></evIncCondutorMDFe>");
}

}  // namespace dfe
