/*
 * Plays the tax authority's SOAP services for NF-e, CT-e and MDF-e on a loopback HTTPS server. One
 * gate handles each request: it takes the service from the last path segment, applies the script
 * set for it, checks signature and schema, and calls the method that builds the answer. Those
 * methods share state, so order matters: a sent lot gives the receipt that a later query needs,
 * and an EPEC must be registered before the note that relies on it. Answers are concatenated text,
 * checked against the schemas when a schema folder is set.
 */
#include "tests/fakes/sefaz_falsa.h"

#include <dfe/assinatura.h>
#include <dfe/certificado.h>
#include <dfe/esquema.h>
#include <dfe/soap.h>
#include <dfe/xml.h>

#include <QDateTime>
#include <hostdb/clock.h>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSslKey>

#include <libxml/tree.h>
#include <zlib.h>

#include <functional>

namespace fakes {

namespace {

// One row per service: the last segment of its address, then what its answer is built from. ns
// also decides the layout version in retorno, through its ending.
struct Servico {
    const char* nome;
    const char* resultado;  // wrapper of the answer
    const char* ns;  // of the documents
    const char* retorno;  // result element
};

const Servico kServicos[] = {
    {"NFeStatusServico4", "nfeResultMsg", "http://www.portalfiscal.inf.br/nfe", "retConsStatServ"},
    {"NFeAutorizacao4", "nfeResultMsg", "http://www.portalfiscal.inf.br/nfe", "retEnviNFe"},
    {"NFeRetAutorizacao4", "nfeResultMsg", "http://www.portalfiscal.inf.br/nfe", "retConsReciNFe"},
    {"NFeConsultaProtocolo4", "nfeResultMsg", "http://www.portalfiscal.inf.br/nfe", "retConsSitNFe"},
    {"NFeRecepcaoEvento4", "nfeResultMsg", "http://www.portalfiscal.inf.br/nfe", "retEnvEvento"},
    {"NFeInutilizacao4", "nfeResultMsg", "http://www.portalfiscal.inf.br/nfe", "retInutNFe"},
    {"CTeRecepcaoEventoV4", "cteResultMsg", "http://www.portalfiscal.inf.br/cte", "retEventoCTe"},
    {"CTeStatusServicoV4", "cteResultMsg", "http://www.portalfiscal.inf.br/cte", "retConsStatServCTe"},
    {"CTeRecepcaoSincV4", "cteResultMsg", "http://www.portalfiscal.inf.br/cte", "retCTe"},
    {"CTeConsultaV4", "cteResultMsg", "http://www.portalfiscal.inf.br/cte", "retConsSitCTe"},
    {"MDFeStatusServico", "mdfeResultMsg", "http://www.portalfiscal.inf.br/mdfe", "retConsStatServMDFe"},
    {"MDFeRecepcaoSinc", "mdfeResultMsg", "http://www.portalfiscal.inf.br/mdfe", "retMDFe"},
    {"MDFeConsulta", "mdfeResultMsg", "http://www.portalfiscal.inf.br/mdfe", "retConsSitMDFe"},
    {"MDFeRecepcaoEvento", "mdfeResultMsg", "http://www.portalfiscal.inf.br/mdfe", "retEventoMDFe"},
};

// An unknown name falls back to the first row, the NF-e status service, so there is a row for any
// path and the gate treats such a request as a status query.
const Servico& servicoDe(const QString& nome) {
    for (const Servico& s : kServicos)
        if (nome == QLatin1String(s.nome)) return s;
    return kServicos[0];
}

// conteudo goes in as it is, so it must be well-formed XML that declares its own namespace;
// without one it would inherit the wrapper's, which ends in the service name.
QByteArray envelope(const Servico& s, const QByteArray& conteudo) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><") +
           s.resultado + " xmlns=\"http://www.portalfiscal.inf.br/wsdl/" + s.nome + "\">" + conteudo + "</" +
           s.resultado + "></soap12:Body></soap12:Envelope>";
}

// The authority's clock is the program's one clock (tests fix it), read as
// the time of the state's zone `fuso`; an answer is never dated before the
// issue of the documents it answers for.
QByteArray recebidoEm(const QStringList& emissoes, const char* fuso) {
    // Only the clock's date and time text is used, with the offset put after it: a clock at 10:00
    // read for "-04:00" is 10:00-04:00, with no conversion between zones.
    QDateTime agora = QDateTime::fromString(hostdb::clock::now().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                                                QLatin1String(fuso),
                                            Qt::ISODate);
    // Kept because the loop may replace agora by a time in another offset.
    const int deslocamento = agora.offsetFromUtc();
    for (const QString& e : emissoes) {
        const QDateTime emissao = QDateTime::fromString(e.trimmed(), Qt::ISODate);
        // An issue that is not at least five seconds old moves the answer to five seconds after
        // it: clock 10:00:00 and issue 10:02:00 give 10:02:05. A missing or unreadable date is
        // skipped.
        if (emissao.isValid() && emissao.addSecs(5) > agora) agora = emissao.addSecs(5);
    }
    // Back to the offset of fuso, so that the digits agree with the suffix added. An issue at
    // 10:00:00-03:00 that moved the time reads 09:00:05-04:00.
    return agora.toOffsetFromUtc(deslocamento).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + fuso;
}

// The plain answer, with a status and no document data. cStat and xMotivo are inserted unescaped,
// so callers must pass text that holds no markup.
QByteArray retorno(const Servico& s, const char* cStat, const char* xMotivo) {
    const QByteArray agora = recebidoEm({}, "-03:00");
    // The MDF-e services answer in their layout, 3.00.
    const QByteArray versao = QByteArray(s.ns).endsWith("/mdfe") ? "3.00" : "4.00";
    return QByteArray("<") + s.retorno + " xmlns=\"" + s.ns + "\" versao=\"" + versao +
           "\"><tpAmb>2</tpAmb><verAplic>FAKE-1.0</verAplic>" +
           "<cStat>" + cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>51</cUF><dhRecbto>" + agora +
           "</dhRecbto></" + s.retorno + ">";
}

Answer soap(int status, const QByteArray& body) {
    return Answer{status, {{"Content-Type", "application/soap+xml; charset=utf-8"}}, body, 0};
}

// The message out of its envelope, as the authority checks it: in the
// envelope its canonical form would carry the envelope's namespaces.
// A lot of NF-e is checked note by note, each as a document of its own.
bool assinaturaConfere(const QByteArray& corpo) {
    try {
        const QByteArray mensagem = dfe::resultadoSoap12(corpo);
        const dfe::XmlDoc doc = dfe::parseXml(mensagem);
        _xmlNode* raiz = dfe::rootElement(doc.get());
        if (raiz && dfe::localName(raiz) == QLatin1String("enviNFe")) {
            int notas = 0;
            for (_xmlNode* n = dfe::firstElement(raiz); n; n = dfe::nextElement(n)) {
                if (dfe::localName(n) != QLatin1String("NFe")) continue;
                ++notas;
                if (!dfe::verificaAssinatura(dfe::serialize(doc.get(), n))) return false;
            }
            // A lot with no NFe inside falls through to the check of the whole message, so it does
            // not pass for lack of notes.
            if (notas > 0) return true;
        }
        return dfe::verificaAssinatura(mensagem);
    } catch (const std::exception&) {
        // A body that can't be parsed counts as a wrong signature, so the gate answers 297 instead
        // of letting the exception out.
        return false;
    }
}

// The message of a request, its root and the texts of the named elements
// anywhere below it (Id attributes of infNFe as "Id").
QStringList valores(const QByteArray& corpo, const char* nome) {
    // Walks the tree depth first, so values come in document order and lists taken from one body
    // can be paired by index, as loteRecebido does with keys and issue dates. An unreadable body
    // gives an empty list; callers that want one value take value(0), which is then an empty
    // string.
    QStringList out;
    try {
        const dfe::XmlDoc doc = dfe::parseXml(dfe::resultadoSoap12(corpo));
        std::function<void(_xmlNode*)> anda = [&](_xmlNode* n) {
            for (; n; n = dfe::nextElement(n)) {
                if (QByteArray(nome) == "Id" && dfe::localName(n) == QLatin1String("infNFe")) {
                    xmlChar* id = xmlGetProp(n, BAD_CAST "Id");
                    // Drops the three letters ahead of the key, so "NFe51..." becomes "51...".
                    if (id) out << QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(3);
                    xmlFree(id);
                } else if (dfe::localName(n) == QLatin1String(nome)) {
                    out << dfe::textOf(n);
                }
                anda(dfe::firstElement(n));
            }
        };
        anda(dfe::rootElement(doc.get()));
    } catch (const std::exception&) {
    }
    return out;
}

QByteArray gunzip(const QByteArray& dados) {
    z_stream z{};
    // 15 is the largest window, and the added 16 makes zlib accept a gzip header only, so a raw or
    // zlib stream fails.
    if (inflateInit2(&z, 15 + 16) != Z_OK) return {};
    QByteArray saida;
    char bloco[16384];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    int r = Z_OK;
    // Each round takes out up to 16384 bytes: 40000 bytes come as 16384, 16384 and 7232. inflate
    // stops returning Z_OK at the end of the stream, on bad data or when it can make no progress,
    // so input that is cut short ends the loop too.
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(bloco);
        z.avail_out = sizeof bloco;
        r = inflate(&z, Z_NO_FLUSH);
        saida.append(bloco, int(sizeof bloco - z.avail_out));
    }
    inflateEnd(&z);
    // Only a complete stream counts; what was unpacked before an error is thrown away.
    return r == Z_STREAM_END ? saida : QByteArray();
}

// The CT-e of a synchronous send, unpacked; empty when it is not one.
QByteArray cteDoCorpo(const QByteArray& corpo) {
    // Serves the MDF-e as well, since both arrive the same way: gzip, then Base64, as the text of
    // the first element in Body. A failure at any of these steps gives empty bytes.
    try {
        // The Base64 text of the envelope's data element (its Body's first element).
        const dfe::XmlDoc doc = dfe::parseXml(corpo);
        _xmlNode* body = nullptr;
        for (_xmlNode* n = dfe::firstElement(dfe::rootElement(doc.get())); n; n = dfe::nextElement(n))
            if (dfe::localName(n) == QLatin1String("Body")) body = n;
        _xmlNode* dados = body ? dfe::firstElement(body) : nullptr;
        return dados ? gunzip(QByteArray::fromBase64(dfe::textOf(dados).trimmed().toLatin1())) : QByteArray();
    } catch (const std::exception&) {
        return {};
    }
}

// The key in the Id of the document's `elemento` ("CTe…", "MDFe…").
QString chaveDoDocumento(const QByteArray& corpo, const char* elemento, int prefixo) {
    // Looks only at the direct children of the root. prefixo is the length of the letters before
    // the key, 3 for "CTe" and 4 for "MDFe". Without the element or its Id the key stays empty,
    // and cteRecebido and mdfeRecebido answer that with 244.
    QString chave;
    try {
        const dfe::XmlDoc doc = dfe::parseXml(cteDoCorpo(corpo));
        for (_xmlNode* n = dfe::firstElement(dfe::rootElement(doc.get())); n; n = dfe::nextElement(n))
            if (dfe::localName(n) == QLatin1String(elemento)) {
                xmlChar* id = xmlGetProp(n, BAD_CAST "Id");
                if (id) chave = QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(prefixo);
                xmlFree(id);
            }
    } catch (const std::exception&) {
    }
    return chave;
}

QString chaveDoCTe(const QByteArray& corpo) { return chaveDoDocumento(corpo, "infCte", 3); }

// The issue date of the document a request carries, packed (CT-e, MDF-e) or not (NF-e).
QString emissaoDe(const QByteArray& documento) {
    // Depth first, and the first dhEmi with text ends the search. When none is found the empty
    // result is still usable: recebidoEm skips a date it can't read and goes by the clock.
    try {
        const dfe::XmlDoc doc = dfe::parseXml(documento);
        std::function<QString(_xmlNode*)> procura = [&](_xmlNode* n) -> QString {
            for (; n; n = dfe::nextElement(n)) {
                if (dfe::localName(n) == QLatin1String("dhEmi")) return dfe::textOf(n);
                const QString r = procura(dfe::firstElement(n));
                if (!r.isEmpty()) return r;
            }
            return {};
        };
        return procura(dfe::rootElement(doc.get()));
    } catch (const std::exception&) {
        return {};
    }
}

// Makes an authority and a server certificate signed by it, both on elliptic curves. Clients trust
// the authority, whose PEM path comes back in ca; the server presents the other one, issued for
// the IP that a client compares with the address it connects to.
QSslConfiguration tlsDe(const QString& pasta, QString& ca) {
    // The system time, not the program's clock that recebidoEm reads: the TLS handshake checks
    // validity against the system time, so dates taken from a fixed test clock could fall outside
    // the range.
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    dfe::OpcoesCertificado oca;
    oca.autoridade = true;
    oca.curvaEliptica = true;
    const dfe::ParCertificado autoridade = dfe::criaCertificado("Autoridade de Teste", agora.addDays(-1), agora.addDays(30), oca);
    dfe::OpcoesCertificado osrv;
    osrv.curvaEliptica = true;
    osrv.ip = QStringLiteral("127.0.0.1");
    // emissor is a pointer, so autoridade must live until criaCertificado has returned.
    osrv.emissor = &autoridade;
    const dfe::ParCertificado servidor = dfe::criaCertificado("127.0.0.1", agora.addDays(-1), agora.addDays(30), osrv);
    ca = QDir(pasta).filePath(QStringLiteral("ca.pem"));
    QFile f(ca);
    if (f.open(QIODevice::WriteOnly)) f.write(autoridade.certificadoPem);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(servidor.certificadoPem, QSsl::Pem));
    // The algorithm named here must agree with the curvaEliptica option above, or the key is not
    // read.
    tls.setPrivateKey(QSslKey(servidor.chavePem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey));
    // Asks for the client's certificate; the gate refuses a request without one.
    tls.setPeerVerifyMode(QSslSocket::QueryPeer);
    return tls;
}


// The text of the first element of the path below `n` ("dest/CNPJ").
QString textoEm(_xmlNode* n, const char* caminho) {
    // Takes the first child of each name and does not go back to try a sibling; namespaces are not
    // compared. A missing step and an empty element both give an empty text, so code that must
    // tell them apart asks filhoDe.
    for (const QByteArray& seg : QByteArray(caminho).split('/')) {
        _xmlNode* f = dfe::firstElement(n);
        while (f && dfe::localName(f) != QLatin1String(seg)) f = dfe::nextElement(f);
        if (!f) return {};
        n = f;
    }
    return dfe::textOf(n).trimmed();
}

// Direct children only. nullptr means that the element is absent, while an empty one is still
// returned.
_xmlNode* filhoDe(_xmlNode* n, const char* nome) {
    for (_xmlNode* f = dfe::firstElement(n); f; f = dfe::nextElement(f))
        if (dfe::localName(f) == QLatin1String(nome)) return f;
    return nullptr;
}

// Check digits of a CNPJ (14 digits) or CPF (11), mod 11 as the authority computes them.
bool digitosConferem(const QString& numero) {
    const int n = int(numero.size());
    // The length test comes first and so keeps numero[0] from being read in an empty string.
    // Repeated digits need a rule of their own because they pass the arithmetic: for 11111111111
    // the sum is 54, 54 % 11 is 10 and the digit is 1.
    if ((n != 14 && n != 11) || numero.count(numero[0]) == n) return false;
    for (QChar c : numero)
        if (!c.isDigit()) return false;
    auto digito = [&](int tamanho) {
        int soma = 0;
        for (int i = 0; i < tamanho; ++i) {
            // Weights from the left. A CNPJ's first digit uses 5 4 3 2 9 8 7 6 5 4 3 2 and its
            // second starts at 6; a CPF's run from 10 down to 2 and then from 11 down to 2.
            const int peso = n == 14 ? (tamanho - i - 1) % 8 + 2 : tamanho + 1 - i;
            soma += numero[i].digitValue() * peso;
        }
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    // The second digit is computed over the first one too, hence the lengths n - 2 and n - 1.
    return digito(n - 2) == numero[n - 2].digitValue() && digito(n - 1) == numero[n - 1].digitValue();
}

// Whole cents, so that sums compare exactly. The rounding is needed: 0.29 * 100 is a little under
// 29 in a double. A missing or unreadable amount counts as 0.
qint64 centavos(const QString& valor) { return qRound64(valor.toDouble() * 100); }

// Whether the note's key is the concatenation of its fields, its check digit included.
bool chaveConfere(_xmlNode* inf) {
    xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
    const QString chave = id ? QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(3) : QString();
    xmlFree(id);
    const QString emitente = textoEm(inf, "emit/CNPJ").isEmpty() ? textoEm(inf, "emit/CPF") : textoEm(inf, "emit/CNPJ");
    // The 43 digits are cUF 2, year and month of dhEmi 4, issuer 14, mod 2, serie 3, nNF 9, tpEmis
    // 1 and cNF 8. An issue on 2026-12-28 gives "2612", serie 1 gives "001", and a CPF is padded
    // with zeros to 14.
    const QString corpo = textoEm(inf, "ide/cUF") + textoEm(inf, "ide/dhEmi").mid(2, 2) +
                          textoEm(inf, "ide/dhEmi").mid(5, 2) + emitente.rightJustified(14, u'0') +
                          textoEm(inf, "ide/mod") + textoEm(inf, "ide/serie").rightJustified(3, u'0') +
                          textoEm(inf, "ide/nNF").rightJustified(9, u'0') + textoEm(inf, "ide/tpEmis") +
                          textoEm(inf, "ide/cNF");
    int soma = 0, peso = 2;
    // Weights run from 2 to 9 starting at the right and then begin again at 2. A remainder of 0 or
    // 1 gives digit 0; a remainder of 4 gives 7.
    for (qsizetype i = corpo.size() - 1; i >= 0; --i) {
        soma += corpo[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int digito = soma % 11 < 2 ? 0 : 11 - soma % 11;
    // The length catches a missing or oversized field. Both the Id and cDV must carry the computed
    // digit, so a wrong cDV fails even when the Id is right.
    return corpo.size() == 43 && chave == corpo + QString::number(digito) && textoEm(inf, "ide/cDV") == chave.right(1);
}

// The rejection of a note by the authority's rules on its content; 0 when none.
int regraDaNota(_xmlNode* nfe) {
    // The first broken rule decides the code, in the order issuer, recipient, key, totals, so a
    // note that breaks several is reported for one of them only.
    _xmlNode* inf = filhoDe(nfe, "infNFe");
    if (!inf) return 0;
    const QString emitCnpj = textoEm(inf, "emit/CNPJ");
    // Only a CNPJ element that is present is checked, so an issuer identified by a CPF passes.
    if (filhoDe(filhoDe(inf, "emit"), "CNPJ") && !digitosConferem(emitCnpj)) return 207;
    if (_xmlNode* dest = filhoDe(inf, "dest")) {
        // An empty CNPJ element is accepted for the recipient, while an empty CPF element fails
        // the digit check and gives 237.
        if (filhoDe(dest, "CNPJ") && !textoEm(dest, "CNPJ").isEmpty() && !digitosConferem(textoEm(dest, "CNPJ")))
            return 208;
        if (filhoDe(dest, "CPF") && !digitosConferem(textoEm(dest, "CPF"))) return 237;
    }
    if (!chaveConfere(inf)) return 502;
    qint64 vBC = 0, vICMS = 0, vProd = 0;
    for (_xmlNode* det = dfe::firstElement(inf); det; det = dfe::nextElement(det)) {
        if (dfe::localName(det) != QLatin1String("det")) continue;
        // An item with indTot 0 stays out of the product total, yet its ICMS amounts below still
        // count.
        if (textoEm(det, "prod/indTot") != u"0") vProd += centavos(textoEm(det, "prod/vProd"));
        _xmlNode* icms = filhoDe(filhoDe(det, "imposto"), "ICMS");
        // The group's name varies with the tax situation, so it is taken by position. A group with
        // no vBC or vICMS adds 0.
        _xmlNode* grupo = dfe::firstElement(icms);
        vBC += centavos(textoEm(grupo, "vBC"));
        vICMS += centavos(textoEm(grupo, "vICMS"));
    }
    // Compared in cents: items of 10.10 and 5.05 sum to 1515 and need a total of 15.15.
    if (vBC != centavos(textoEm(inf, "total/ICMSTot/vBC"))) return 531;
    if (vICMS != centavos(textoEm(inf, "total/ICMSTot/vICMS"))) return 532;
    if (vProd != centavos(textoEm(inf, "total/ICMSTot/vProd"))) return 564;
    return 0;
}

// Text for a note's code in the receipt query. Codes with no case of their own, such as one set by
// a test, share the last text.
QByteArray motivoDaNota(int cStat) {
    switch (cStat) {
    case 100: return "Autorizado o uso da NF-e";
    case 110: return "Uso Denegado";
    case 207: return "Rejeição: CNPJ do emitente inválido";
    case 208: return "Rejeição: CNPJ do destinatário inválido";
    case 237: return "Rejeição: CPF do destinatário inválido";
    case 531: return "Rejeição: Total da BC ICMS difere do somatório dos itens";
    case 532: return "Rejeição: Total do ICMS difere do somatório dos itens";
    case 564: return "Rejeição: Total do Produto / Serviço difere do somatório dos itens";
    case 468: return "Rejeição: NF-e com Tipo Emissão = 4, sem EPEC correspondente";
    case 502: return "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes";
    default: return "Rejeição: Duplicidade de NF-e";
    }
}

// The message of a request that carries a document or an event, as its schema checks it.
QByteArray documentoDoPedido(const QString& servico, const QByteArray& corpo) {
    // These two send the document packed; the others carry it as plain XML in the envelope. Empty
    // means that it could not be read, and foraDoEsquema then skips its checks.
    if (servico == u"CTeRecepcaoSincV4" || servico == u"MDFeRecepcaoSinc") return cteDoCorpo(corpo);
    try {
        return dfe::resultadoSoap12(corpo);
    } catch (const std::exception&) {
        return {};
    }
}

// Requests to these services are checked against the schemas and returned by documentosRecebidos;
// status calls and queries are in neither.
const char* const kServicosDeDocumento[] = {"NFeAutorizacao4",   "NFeRecepcaoEvento4", "NFeInutilizacao4",
                                            "CTeRecepcaoSincV4", "CTeRecepcaoEventoV4", "MDFeRecepcaoSinc",
                                            "MDFeRecepcaoEvento"};

// A rejection of the service's own answer, with its mandatory elements only.
QByteArray rejeicao(const Servico& s, const QByteArray& cStat, const QString& motivo) {
    // Cut to 255 characters before the escaping, so that no escape sequence is cut in half. The
    // copy is needed because replace changes the string it is called on.
    const QByteArray m = QString(motivo).replace(QLatin1Char('\n'), QLatin1Char(' ')).left(255).trimmed().toHtmlEscaped().toUtf8();
    const QByteArray nome(s.nome), ret(s.retorno), ns(s.ns);
    const QByteArray abre = "<" + ret + " xmlns=\"" + ns + "\" versao=\"";
    const QByteArray basico = "<tpAmb>2</tpAmb><verAplic>FAKE-1.0</verAplic>";
    // Each service wraps its status in its own way, directly in the result, inside infInut or
    // inside infEvento, and with its own layout version. confereResposta checks these answers too,
    // so a wrapper must fit the service's schema.
    if (nome == "NFeRecepcaoEvento4")
        return abre + "1.00\"><idLote>1</idLote>" + basico + "<cOrgao>51</cOrgao><cStat>" + cStat + "</cStat><xMotivo>" +
               m + "</xMotivo></" + ret + ">";
    if (nome == "NFeInutilizacao4")
        return abre + "4.00\"><infInut>" + basico + "<cStat>" + cStat + "</cStat><xMotivo>" + m +
               "</xMotivo><cUF>51</cUF><dhRecbto>" + recebidoEm({}, "-04:00") + "</dhRecbto></infInut></" + ret + ">";
    if (nome == "CTeRecepcaoSincV4" || nome == "MDFeRecepcaoSinc")
        return abre + (nome.startsWith("CTe") ? "4.00" : "3.00") + "\"><tpAmb>2</tpAmb><cUF>51</cUF><verAplic>FAKE-1.0</verAplic><cStat>" +
               cStat + "</cStat><xMotivo>" + m + "</xMotivo></" + ret + ">";
    if (nome == "CTeRecepcaoEventoV4" || nome == "MDFeRecepcaoEvento")
        return abre + (nome.startsWith("CTe") ? "4.00" : "3.00") + "\"><infEvento>" + basico + "<cOrgao>51</cOrgao><cStat>" +
               cStat + "</cStat><xMotivo>" + m + "</xMotivo></infEvento></" + ret + ">";
    // Of the document services, NFeAutorizacao4 is the one left for this last form.
    return abre + "4.00\">" + basico + "<cStat>" + cStat + "</cStat><xMotivo>" + m + "</xMotivo><cUF>51</cUF><dhRecbto>" +
           recebidoEm({}, "-04:00") + "</dhRecbto></" + ret + ">";
}

}  // namespace

SefazFalsa::SefazFalsa(const QString& pasta) {
    // tlsDe also fills ca_, which escreveIni writes out for the clients. base_ keeps the address
    // as text, so url still works after fecha has destroyed the server.
    server_ = std::make_unique<HttpServer>(tlsDe(pasta, ca_));
    base_ = server_->baseUrl().toString();
    // The lambda holds this, so the object must stay in place while the server runs. It returns an
    // answer on every path.
    server_->setGate([this](const RecordedRequest& r) -> std::optional<Answer> {
        // The handshake lets a client in without a certificate, so the absence is caught here and
        // answered over HTTP with 403.
        if (r.peerCertificate.isNull()) return Answer{403, {}, "certificado do cliente exigido", 0};
        const QString nome = r.path.section(QLatin1Char('/'), -1);
        const Servico& s = servicoDe(nome);
        Roteiro roteiro = roteiros_.value(nome, Roteiro::Aceito);
        // The delay is used only by Lento; 2000 ms applies when the script gave none.
        int atraso = atrasos_.value(nome, 2000);
        // A script for a single CT-e applies only while the service itself is on Aceito, and the
        // body is unpacked for its key only when such scripts exist.
        if (nome == QLatin1String("CTeRecepcaoSincV4") && roteiro == Roteiro::Aceito && !roteirosCTe_.isEmpty()) {
            const QString chave = chaveDoCTe(r.body);
            roteiro = roteirosCTe_.value(chave, Roteiro::Aceito);
            atraso = atrasosCTe_.value(chave, 2000);
        }
        Answer a;
        switch (roteiro) {
        case Roteiro::Aceito:
        case Roteiro::Lento:
            // The order matters. The signature comes first; a packed CT-e or MDF-e does not show
            // the word in its Base64 and is checked in cteRecebido or mdfeRecebido. Then
            // foraDoEsquema runs, which also stores the note rules that reciboDoLote reads later.
            // Lento takes the same way, so a client that gives up waiting has still had its
            // document registered.
            if (r.body.contains("Signature") && !assinaturaConfere(r.body))
                a = soap(200, envelope(s, retorno(s, "297", "Rejeição: Assinatura difere do calculado")));
            else if (const std::optional<Answer> recusa = foraDoEsquema(nome, r.body))
                a = *recusa;
            else if (QByteArray(s.retorno).startsWith("retConsStatServ"))
                a = soap(200, envelope(s, retorno(s, "107", "Serviço em Operação")));
            else if (nome == QLatin1String("NFeAutorizacao4"))
                a = soap(200, envelope(s, loteRecebido(valores(r.body, "Id"), valores(r.body, "dhEmi"))));
            else if (nome == QLatin1String("NFeRetAutorizacao4"))
                a = soap(200, envelope(s, reciboDoLote(valores(r.body, "nRec").value(0))));
            else if (nome == QLatin1String("NFeConsultaProtocolo4"))
                a = soap(200, envelope(s, consultaDaNota(valores(r.body, "chNFe").value(0))));
            else if (nome == QLatin1String("CTeRecepcaoSincV4"))
                a = soap(200, envelope(s, cteRecebido(r.body)));
            else if (nome == QLatin1String("CTeConsultaV4"))
                a = soap(200, envelope(s, consultaDoCTe(valores(r.body, "chCTe").value(0))));
            else if (nome == QLatin1String("NFeRecepcaoEvento4") && valores(r.body, "tpEvento").value(0) == u"110140")
                a = soap(200, envelope(s, epecRecebido(r.body)));
            else if (nome == QLatin1String("NFeRecepcaoEvento4"))
                a = soap(200, envelope(s, eventoRecebido(valores(r.body, "chNFe").value(0))));
            else if (nome == QLatin1String("NFeInutilizacao4"))
                a = soap(200, envelope(s, inutilizacao()));
            else if (nome == QLatin1String("CTeRecepcaoEventoV4"))
                a = soap(200, envelope(s, eventoCTe(valores(r.body, "chCTe").value(0))));
            else if (nome == QLatin1String("MDFeRecepcaoSinc"))
                a = soap(200, envelope(s, mdfeRecebido(r.body)));
            else if (nome == QLatin1String("MDFeConsulta"))
                a = soap(200, envelope(s, consultaDoMDFe(valores(r.body, "chMDFe").value(0))));
            else if (nome == QLatin1String("MDFeRecepcaoEvento"))
                a = soap(200, envelope(s, eventoMDFe(valores(r.body, "chMDFe").value(0),
                                                     valores(r.body, "tpEvento").value(0))));
            else
                a = soap(200, envelope(s, retorno(s, "103", "Lote recebido com sucesso")));
            break;
        // One refusal for all services: the generic result with 108. The methods that keep lots
        // and keys are not called, so later queries know nothing of this request.
        case Roteiro::Rejeitado:
            a = soap(200, envelope(s, retorno(s, "108", "Serviço Paralisado Momentaneamente (curto prazo)")));
            break;
        // Cut in the middle of a tag, so the client meets XML that can't be parsed under a 200
        // status.
        case Roteiro::Malformado:
            a = soap(200, "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><ret");
            break;
        case Roteiro::Vazio:
            a = soap(200, {});
            break;
        // A complete SOAP fault, so the client gets an HTTP error together with readable XML.
        case Roteiro::Falha500:
            a = soap(500, "<?xml version=\"1.0\"?><soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
                          "<soap12:Body><soap12:Fault><soap12:Code><soap12:Value>soap12:Receiver</soap12:Value>"
                          "</soap12:Code><soap12:Reason><soap12:Text xml:lang=\"pt\">Erro interno do servidor"
                          "</soap12:Text></soap12:Reason></soap12:Fault></soap12:Body></soap12:Envelope>");
            break;
        }
        if (roteiro == Roteiro::Lento) a.delayMs = atraso;
        // Answers of the other scripts are not checked, so a cut or empty body does not land in
        // respostasInvalidas_.
        if (roteiro == Roteiro::Aceito || roteiro == Roteiro::Lento) confereResposta(nome, a);
        return a;
    });
}

SefazFalsa::~SefazFalsa() = default;

// KARVO_SOURCE_DIR is a string literal joined at compile time, and cleanPath folds the "..":
// "/src/app/../shared/xsd" becomes "/src/shared/xsd".
QString SefazFalsa::pastaEsquemasPadrao() { return QDir::cleanPath(QStringLiteral(KARVO_SOURCE_DIR "/../shared/xsd")); }

std::optional<Answer> SefazFalsa::foraDoEsquema(const QString& servico, const QByteArray& corpo) {
    // Without a schema folder nothing is checked and regrasNotas_ is not filled either, so the
    // content rules of notes need the folder too.
    if (esquemas_.isEmpty()) return std::nullopt;
    bool documento = false;
    for (const char* d : kServicosDeDocumento) documento = documento || servico == QLatin1String(d);
    if (!documento) return std::nullopt;
    const QByteArray msg = documentoDoPedido(servico, corpo);
    if (msg.isEmpty()) return std::nullopt;  // not unpacked: the service answers it as before
    const QStringList erros = dfe::validaEsquema(msg, esquemas_);
    // Only the first schema error is reported, with 225. The gate sends this answer as it is, so
    // the request does not enter the lots or the key lists.
    if (!erros.isEmpty())
        return soap(200, envelope(servicoDe(servico), rejeicao(servicoDe(servico), "225",
                                                               QStringLiteral("Rejeição: Falha no Schema XML: ") + erros.first())));
    // The lot itself is still accepted. A broken content rule is only stored under the note's key
    // and comes out when reciboDoLote is asked for the receipt.
    if (servico == u"NFeAutorizacao4") {
        const dfe::XmlDoc doc = dfe::parseXml(msg);
        for (_xmlNode* n = dfe::firstElement(dfe::rootElement(doc.get())); n; n = dfe::nextElement(n)) {
            if (dfe::localName(n) != QLatin1String("NFe")) continue;
            xmlChar* id = xmlGetProp(filhoDe(n, "infNFe"), BAD_CAST "Id");
            const QString chave = id ? QString::fromUtf8(reinterpret_cast<const char*>(id)).mid(3) : QString();
            xmlFree(id);
            // A note with tpEmis 4 needs its EPEC in epecs_ first and gets 468 without it. With
            // the EPEC in place it goes through the same rules as any other note.
            const int regra = textoEm(filhoDe(n, "infNFe"), "ide/tpEmis") == u"4" && !epecs_.contains(chave)
                                  ? 468
                                  : regraDaNota(n);
            // The removal matters when the same key is sent again corrected: the code stored the
            // first time would otherwise still reject it.
            if (regra)
                regrasNotas_[chave] = regra;
            else
                regrasNotas_.remove(chave);
        }
    }
    return std::nullopt;
}

// Unpacks each recorded request again, in the order the server lists them. An entry has empty
// bytes when its document could not be read. It reads the server, so it must be called before
// fecha.
QList<std::pair<QString, QByteArray>> SefazFalsa::documentosRecebidos() const {
    QList<std::pair<QString, QByteArray>> out;
    for (const RecordedRequest& r : server_->requests()) {
        const QString servico = r.path.section(QLatin1Char('/'), -1);
        bool documento = false;
        for (const char* d : kServicosDeDocumento) documento = documento || servico == QLatin1String(d);
        if (documento) out.append({servico, documentoDoPedido(servico, r.body)});
    }
    return out;
}

// Checks the fake's own answers and collects the problems instead of throwing, since it runs
// inside the gate. A 200 body that can't be taken out of its envelope is listed with the
// exception's text.
void SefazFalsa::confereResposta(const QString& servico, const Answer& a) {
    if (esquemas_.isEmpty() || a.status != 200) return;
    try {
        const QStringList erros = dfe::validaEsquema(dfe::resultadoSoap12(a.body), esquemas_);
        if (!erros.isEmpty()) respostasInvalidas_ << servico + QStringLiteral(": ") + erros.first();
    } catch (const std::exception& e) {
        respostasInvalidas_ << servico + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
}

QByteArray SefazFalsa::loteRecebido(const QStringList& chaves, const QStringList& emissoes) {
    lotes_ << chaves;
    // Keys and dates pair by position, and the shorter list ends the loop. Later answers about a
    // key read its date here, so that they are not dated before the issue.
    for (qsizetype i = 0; i < chaves.size() && i < emissoes.size(); ++i) emissoes_[chaves[i]] = emissoes[i];
    // The lot is added before the size is read, so the first receipt is "51" and a 1 padded to 13
    // digits: 510000000000001. recibos_ links it to the keys for reciboDoLote.
    const QByteArray recibo = "51" + QByteArray::number(qint64(lotes_.size())).rightJustified(13, '0');
    recibos_[QString::fromLatin1(recibo)] = chaves;
    return "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
           "<verAplic>FAKE-1.0</verAplic><cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo><cUF>51</cUF>"
           "<dhRecbto>" + recebidoEm(emissoes, "-04:00") + "</dhRecbto><infRec><nRec>" +
           recibo + "</nRec><tMed>1</tMed></infRec></retEnviNFe>";
}

QByteArray SefazFalsa::reciboDoLote(const QString& recibo) {
    QStringList emissoes;
    // An unknown receipt gives no keys here, so its answer is dated by the clock alone.
    for (const QString& c : recibos_.value(recibo)) emissoes << emissoes_.value(c);
    // Leaves the root element open, so each return below must close it.
    auto cabeca = [&](const char* cStat, const char* motivo) {
        return "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
               "<verAplic>FAKE-1.0</verAplic><nRec>" +
               recibo.toLatin1() + "</nRec><cStat>" + cStat + "</cStat><xMotivo>" + motivo +
               "</xMotivo><cUF>51</cUF><dhRecbto>" + recebidoEm(emissoes, "-04:00") + "</dhRecbto>";
    };
    // Tested before emProcessamento_, so an unknown receipt gives 106 even while known ones are
    // held at 105.
    if (!recibos_.contains(recibo)) return cabeca("106", "Rejeição: Lote não localizado") + "</retConsReciNFe>";
    if (emProcessamento_) return cabeca("105", "Lote em processamento") + "</retConsReciNFe>";
    QByteArray r = cabeca("104", "Lote processado");
    const QStringList chaves = recibos_.value(recibo);
    // The notes come in reverse order of sending, so a client must match them by chNFe and not by
    // position.
    for (auto it = chaves.crbegin(); it != chaves.crend(); ++it) {
        // A code set for the key wins over the rule stored by foraDoEsquema, and 100 is left when
        // there is neither.
        const int cStat = cStatNotas_.value(*it, regrasNotas_.value(*it, 100));
        const QByteArray motivo = motivoDaNota(cStat);
        r += "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>FAKE-1.0</verAplic><chNFe>" + it->toLatin1() +
             "</chNFe><dhRecbto>" + recebidoEm({emissoes_.value(*it)}, "-04:00") + "</dhRecbto>";
        // Authorised and denied notes get a protocol of 15 digits, "151260000" and the shared
        // counter: 151260000000001 when it is the first. The counter moves at each query, so
        // asking twice for a receipt gives new numbers.
        if (cStat == 100 || cStat == 110)
            r += "<nProt>151260000" + QByteArray::number(++protocolos_).rightJustified(6, '0') + "</nProt>";
        r += "<cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protNFe>";
    }
    return r + "</retConsReciNFe>";
}

namespace {

QByteArray grupoEvento(const QString& chave, int cStat, const QByteArray& protocolo, const char* elemento) {
    // The three codes that count as registered, the same as in eventoRecebido; the two tests must
    // stay alike, or a note could be marked cancelled by an event that reads as refused. Only a
    // registered event carries nProt.
    const bool registrado = cStat == 135 || cStat == 136 || cStat == 155;
    QByteArray r = QByteArray("<") + elemento + " versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>FAKE-1.0</verAplic>"
                   "<cOrgao>51</cOrgao><cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" +
                   (registrado ? "Evento registrado e vinculado a NF-e" : "Rejeição: Prazo de Cancelamento superior ao previsto na Legislação") +
                   "</xMotivo><chNFe>" + chave.toLatin1() + "</chNFe><tpEvento>110111</tpEvento>"
                   "<xEvento>Cancelamento registrado</xEvento><nSeqEvento>1</nSeqEvento>"
                   "<dhRegEvento>2026-12-28T10:15:30-04:00</dhRegEvento>";
    if (registrado) r += "<nProt>" + protocolo + "</nProt>";
    return r + "</infEvento></" + elemento + ">";
}

}  // namespace

QByteArray SefazFalsa::consultaDaNota(const QString& chave) {
    // A cancellation wins over a code set for the key, and its event group repeats the protocol
    // that eventoRecebido gave. With consultaSemStatus_ the client finds text in cStat where it
    // expects a number.
    if (canceladas_.contains(chave)) {
        const QByteArray status = consultaSemStatus_ ? "ERRO" : "101";
        return "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
               "<verAplic>FAKE-1.0</verAplic><cStat>" + status + "</cStat><xMotivo>Cancelamento de NF-e homologado"
               "</xMotivo><cUF>51</cUF><dhRecbto>2026-12-28T10:16:00-04:00</dhRecbto><chNFe>" + chave.toLatin1() +
               "</chNFe><procEventoNFe versao=\"1.00\">" + grupoEvento(chave, 135, "151260000900001", "retEvento") +
               "</procEventoNFe></retConsSitNFe>";
    }
    bool enviada = false;
    // Being in any lot counts as sent. A key that was not sent gets 217, unless a code is set for
    // it.
    for (const QStringList& l : lotes_) enviada = enviada || l.contains(chave);
    const int cStat = cStatNotas_.value(chave, enviada ? 100 : 217);
    const char* motivo = cStat == 100   ? "Autorizado o uso da NF-e"
                         : cStat == 110 ? "Uso Denegado"
                         : cStat == 301 ? "Uso Denegado: Irregularidade fiscal do emitente"
                                        : "Rejeição: NF-e não consta na base de dados da SEFAZ";
    QByteArray r = "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                   "<verAplic>FAKE-1.0</verAplic><cStat>" +
                   QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo + "</xMotivo><cUF>51</cUF>"
                   "<dhRecbto>" + recebidoEm({emissoes_.value(chave)}, "-04:00") + "</dhRecbto><chNFe>" + chave.toLatin1() + "</chNFe>";
    // Authorised and denied notes carry a protocol group with the same status as the outer one; a
    // note that is not found has none.
    if (cStat == 100 || cStat == 110 || cStat == 301)
        r += "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>FAKE-1.0</verAplic><chNFe>" + chave.toLatin1() +
             "</chNFe><dhRecbto>" + recebidoEm({emissoes_.value(chave)}, "-04:00") + "</dhRecbto><nProt>151260000" +
             QByteArray::number(++protocolos_).rightJustified(6, '0') + "</nProt><cStat>" + QByteArray::number(cStat) +
             "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protNFe>";
    return r + "</retConsSitNFe>";
}

QByteArray SefazFalsa::cteRecebido(const QByteArray& corpo) {
    const QByteArray cte = cteDoCorpo(corpo);
    // The answer in the layout of the CT-e received (3.00 or 4.00).
    const QByteArray versao = cte.contains("versao=\"3.00\"") ? "3.00" : "4.00";
    // Closes over versao, so refusals and the final answer share one layout version.
    auto ret = [&](const QByteArray& cStat, const QByteArray& motivo, const QByteArray& resto) {
        return "<retCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"" + versao +
               "\"><tpAmb>2</tpAmb><cUF>51</cUF><verAplic>FAKE-1.0</verAplic><cStat>" + cStat + "</cStat><xMotivo>" +
               motivo + "</xMotivo>" + resto + "</retCTe>";
    };
    const QString chave = chaveDoCTe(corpo);
    // An empty key covers both a body that did not unpack and a document without infCte or its Id.
    if (chave.isEmpty()) return ret("244", "Rejeição: Falha na descompactação da área de dados", {});
    if (!dfe::verificaAssinatura(cte)) return ret("297", "Rejeição: Assinatura difere do calculado", {});
    // From here consultaDoCTe knows the key, whatever code is answered below. The two refusals
    // above leave no trace.
    ctes_ << chave;
    emissoes_[chave] = emissaoDe(cte);
    const int cStat = cStatCTes_.value(chave, 100);
    // Returns with a status but without protCTe, so the client gets no protocol number and no
    // receipt date.
    if (cStat == 999) return ret("999", "999 - CTe REGISTRADA em contingência FS-DA", {});
    const QByteArray motivo = cStat == 100 ? "Autorizado o uso do CT-e"
                              : cStat == 110 ? "Uso Denegado"
                                             : "Rejeição: Erro não catalogado";
    QByteArray prot = "<protCTe versao=\"" + versao + "\"><infProt><tpAmb>2</tpAmb><verAplic>FAKE-1.0</verAplic>";
    // With cteSemChave_ the rest of the protocol stays complete, so the client gets one that names
    // no document.
    if (!cteSemChave_) prot += "<chCTe>" + chave.toLatin1() + "</chCTe>";
    prot += "<dhRecbto>" + recebidoEm({emissoes_.value(chave)}, "-04:00") + "</dhRecbto>";
    if (cStat == 100 || cStat == 110)
        prot += "<nProt>151260000" + QByteArray::number(++protocolos_).rightJustified(6, '0') + "</nProt>";
    prot += "<cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protCTe>";
    return ret(QByteArray::number(cStat), motivo, prot);
}

QByteArray SefazFalsa::consultaDoCTe(const QString& chave) {
    // A code set for the key comes first, then 100 for one that cteRecebido stored, then 217.
    // eventoCTe keeps no state, so a cancelled CT-e answers 101 only when that code is set.
    const int cStat = consultasCTe_.value(chave, ctes_.contains(chave) ? 100 : 217);
    const QByteArray motivo = cStat == 100   ? "Autorizado o uso do CT-e"
                              : cStat == 101 ? "Cancelamento de CT-e homologado"
                                             : "Rejeição: CT-e não consta na base de dados da SEFAZ";
    QByteArray r = "<retConsSitCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                   "<verAplic>FAKE-1.0</verAplic><cStat>" +
                   QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo + "</xMotivo><cUF>51</cUF>";
    // A cancelled CT-e still shows its authorisation, with 100, in the protocol; the cancellation
    // is in the outer status and in the event group below.
    if (cStat == 100 || cStat == 101)
        r += "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>FAKE-1.0</verAplic><chCTe>" + chave.toLatin1() +
             "</chCTe><dhRecbto>" + recebidoEm({emissoes_.value(chave)}, "-04:00") + "</dhRecbto><nProt>151260000" +
             QByteArray::number(++protocolos_).rightJustified(6, '0') +
             "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>";
    if (cStat == 101)
        r += "<procEventoCTe versao=\"4.00\"><retEventoCTe versao=\"4.00\"><infEvento><tpAmb>2</tpAmb>"
             "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a CT-e</xMotivo><chCTe>" +
             chave.toLatin1() +
             "</chCTe><tpEvento>110111</tpEvento><dhRegEvento>2026-12-28T10:00:00-04:00</dhRegEvento><nProt>151260000" +
             QByteArray::number(++protocolos_).rightJustified(6, '0') + "</nProt></infEvento></retEventoCTe></procEventoCTe>";
    return r + "</retConsSitCTe>";
}

QByteArray SefazFalsa::eventoRecebido(const QString& chave) {
    const bool registrado = cStatEvento_ == 135 || cStatEvento_ == 136 || cStatEvento_ == 155;
    // Remembered once per key, so that consultaDaNota answers with the cancellation from now on.
    // Whether the note was ever sent is not checked.
    if (registrado && !canceladas_.contains(chave)) canceladas_ << chave;
    // The outer 128 says only that the lot was processed, and it is there for a refusal too; the
    // outcome for the note is the cStat inside the event group.
    return "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb>"
           "<verAplic>FAKE-1.0</verAplic><cOrgao>51</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento Processado"
           "</xMotivo>" + grupoEvento(chave, cStatEvento_, "151260000900001", "retEvento") + "</retEnvEvento>";
}

QByteArray SefazFalsa::epecRecebido(const QByteArray& corpo) {
    QByteArray r = "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>" +
                   valores(corpo, "idLote").value(0).toLatin1() +
                   "</idLote><tpAmb>2</tpAmb><verAplic>FAKE-AN-1.0</verAplic><cOrgao>91</cOrgao><cStat>128</cStat>"
                   "<xMotivo>Lote de Evento Processado</xMotivo>";
    // The lists run in step, one entry per event. value(i) gives an empty text past the end of a
    // list, so the number of keys alone can bound the loop.
    const QStringList chaves = valores(corpo, "chNFe"), autores = valores(corpo, "cOrgaoAutor"),
                      emissoes = valores(corpo, "dhEmi");
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        const QString& chave = chaves[i];
        // A key's second EPEC is a duplicate, as at the authority.
        const int cStat = epecs_.contains(chave) ? 573 : cStatEPEC_;
        // Only 136 registers an EPEC. As epecs_ grows inside the loop, a key repeated in one
        // request is registered the first time and gets 573 the second.
        const bool registrado = cStat == 136;
        r += "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>FAKE-AN-1.0</verAplic><cOrgao>91"
             "</cOrgao><cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" +
             (registrado    ? "Evento registrado, mas não vinculado a NF-e"
              : cStat == 573 ? "Rejeição: Duplicidade de evento"
                             : "Rejeição: Evento EPEC não registrado") +
             "</xMotivo><chNFe>" + chave.toLatin1() + "</chNFe><tpEvento>110140</tpEvento><xEvento>EPEC registrado</xEvento>"
             "<nSeqEvento>1</nSeqEvento><cOrgaoAutor>" + autores.value(i).toLatin1() + "</cOrgaoAutor><dhRegEvento>" +
             recebidoEm({emissoes.value(i)}, "-03:00") + "</dhRegEvento>";
        if (registrado) {
            r += "<nProt>891260000" + QByteArray::number(++protocolos_).rightJustified(6, '0') + "</nProt>";
            // foraDoEsquema looks here when a note with tpEmis 4 arrives.
            epecs_ << chave;
        }
        r += "</infEvento></retEvento>";
    }
    return r + "</retEnvEvento>";
}

QByteArray SefazFalsa::inutilizacao() {
    // The request is not read: this field alone decides. Codes other than 102 and 241 share the
    // last text.
    const int c = cStatInutilizacao_;
    const char* motivo = c == 102   ? "Inutilização de número homologado"
                         : c == 241 ? "Rejeição: Um número da faixa já foi utilizado"
                                    : "Rejeição: Faixa de inutilização já inutilizada";
    QByteArray r = "<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut><tpAmb>2</tpAmb>"
                   "<verAplic>FAKE-1.0</verAplic><cStat>" + QByteArray::number(c) + "</cStat><xMotivo>" + motivo +
                   "</xMotivo><cUF>51</cUF><dhRecbto>2026-12-28T10:20:00-04:00</dhRecbto>";
    // Eight fixed digits and seven of the counter, 15 in all like the other protocols.
    if (c == 102) r += "<nProt>15126000" + QByteArray::number(++protocolos_).rightJustified(7, '0') + "</nProt>";
    return r + "</infInut></retInutNFe>";
}

QByteArray SefazFalsa::eventoCTe(const QString& chave) {
    // Only 135 counts as registered, and its protocol is fixed, so the shared counter does not
    // move.
    const int c = cStatEventoCTe_;
    QByteArray r = "<retEventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><infEvento><tpAmb>2</tpAmb>"
                   "<verAplic>FAKE-1.0</verAplic><cOrgao>51</cOrgao><cStat>" + QByteArray::number(c) + "</cStat><xMotivo>" +
                   (c == 135 ? "Evento registrado e vinculado a CT-e" : "Rejeição: CT-e já possui evento de cancelamento") +
                   "</xMotivo><chCTe>" + chave.toLatin1() + "</chCTe><tpEvento>110111</tpEvento>"
                   "<dhRegEvento>2026-12-28T10:25:00-04:00</dhRegEvento>";
    if (c == 135) r += "<nProt>351260000900002</nProt>";
    return r + "</infEvento></retEventoCTe>";
}

QByteArray SefazFalsa::mdfeRecebido(const QByteArray& corpo) {
    auto ret = [](const QByteArray& cStat, const QByteArray& motivo, const QByteArray& resto) {
        return "<retMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb><cUF>52</cUF>"
               "<verAplic>FAKE-1.0</verAplic><cStat>" +
               cStat + "</cStat><xMotivo>" + motivo + "</xMotivo>" + resto + "</retMDFe>";
    };
    const QByteArray mdfe = cteDoCorpo(corpo);
    // 4 skips the letters "MDFe" of the Id. The search is for infMDFe, so a packed CT-e sent here
    // finds no key and gets 244.
    const QString chave = chaveDoDocumento(corpo, "infMDFe", 4);
    if (chave.isEmpty()) return ret("244", "Rejeição: Falha na descompactação da área de dados", {});
    if (!dfe::verificaAssinatura(mdfe)) return ret("297", "Rejeição: Assinatura difere do calculado", {});
    mdfes_ << chave;
    emissoes_[chave] = emissaoDe(mdfe);
    const int cStat = cStatMDFes_.value(chave, 100);
    // Returns before the key enters autorizadosMDFe_, so a later query gives 217 unless an earlier
    // send was authorised, an event was registered or a code is set.
    if (cStat == 999) return ret("999", "999 - MDFe REGISTRADA em contingência", {});
    const QByteArray motivo =
        cStat == 100 ? "Autorizado o uso do MDF-e" : "Rejeição: IE do emitente não cadastrada";
    QByteArray prot = "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>FAKE-1.0</verAplic>";
    if (!mdfeSemChave_) prot += "<chMDFe>" + chave.toLatin1() + "</chMDFe>";
    prot += "<dhRecbto>" + recebidoEm({emissoes_.value(chave)}, "-03:00") + "</dhRecbto>";
    if (cStat == 100) {
        prot += "<nProt>952260000" + QByteArray::number(++protocolos_).rightJustified(6, '0') + "</nProt>";
        // Unlike the CT-e, a key becomes known to consultaDoMDFe by being authorised, not just by
        // being received. The test keeps one sent twice from being listed twice.
        if (!autorizadosMDFe_.contains(chave)) autorizadosMDFe_ << chave;
    }
    prot += "<cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protMDFe>";
    return ret(QByteArray::number(cStat), motivo, prot);
}

QByteArray SefazFalsa::consultaDoMDFe(const QString& chave) {
    // A code set for the key comes first, then cancelled, closed, authorised and unknown. A key
    // stays in autorizadosMDFe_ after an event, so that list must be asked last or the event would
    // be hidden.
    const int cStat = consultasMDFe_.value(
        chave, canceladosMDFe_.contains(chave)    ? 101
               : encerradosMDFe_.contains(chave)  ? 132
               : autorizadosMDFe_.contains(chave) ? 100
                                                  : 217);
    const QByteArray motivo = cStat == 100   ? "Autorizado o uso do MDF-e"
                              : cStat == 101 ? "Cancelamento de MDF-e homologado"
                              : cStat == 132 ? "Encerramento de MDF-e homologado"
                                             : "Rejeição: MDF-e não consta na base de dados da SEFAZ";
    QByteArray r = "<retConsSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
                   "<verAplic>FAKE-1.0</verAplic><cStat>" +
                   QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo + "</xMotivo><cUF>52</cUF>";
    // The three known states share the authorisation protocol with 100 inside. Its number comes
    // from the counter, so it differs from the one given at the send.
    if (cStat == 100 || cStat == 101 || cStat == 132)
        r += "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>FAKE-1.0</verAplic><chMDFe>" +
             chave.toLatin1() + "</chMDFe><dhRecbto>" + recebidoEm({emissoes_.value(chave)}, "-03:00") + "</dhRecbto><nProt>952260000" +
             QByteArray::number(++protocolos_).rightJustified(6, '0') +
             "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe>";
    // Both final states add an event: type 110111 for 101 and 110112 for 132, in line with how
    // eventoMDFe sorts them.
    if (cStat == 101 || cStat == 132)
        r += "<procEventoMDFe versao=\"3.00\"><retEventoMDFe versao=\"3.00\"><infEvento><tpAmb>2</tpAmb>"
             "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a MDF-e</xMotivo><chMDFe>" +
             chave.toLatin1() + "</chMDFe><tpEvento>" + (cStat == 101 ? "110111" : "110112") +
             "</tpEvento><dhRegEvento>2026-12-28T10:00:00-03:00</dhRegEvento><nProt>952260000" +
             QByteArray::number(++protocolos_).rightJustified(6, '0') +
             "</nProt></infEvento></retEventoMDFe></procEventoMDFe>";
    return r + "</retConsSitMDFe>";
}

QByteArray SefazFalsa::eventoMDFe(const QString& chave, const QString& tipo) {
    const int c = cStatEventoMDFe_;
    // 110112 closes the MDF-e and any other type cancels it, which changes what consultaDoMDFe
    // answers next. A refused event changes nothing. The key need not have been received before.
    if (c == 135) (tipo == u"110112" ? encerradosMDFe_ : canceladosMDFe_) << chave;
    QByteArray r = "<retEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><infEvento><tpAmb>2"
                   "</tpAmb><verAplic>FAKE-1.0</verAplic><cOrgao>52</cOrgao><cStat>" + QByteArray::number(c) +
                   "</cStat><xMotivo>" +
                   (c == 135 ? "Evento registrado e vinculado a MDF-e" : "Rejeição: MDF-e já possui evento registrado") +
                   "</xMotivo><chMDFe>" + chave.toLatin1() + "</chMDFe><tpEvento>" + tipo.toLatin1() +
                   "</tpEvento><dhRegEvento>2026-12-28T10:25:00-03:00</dhRegEvento>";
    // A fixed number, so repeated events of one or several keys share it.
    if (c == 135) r += "<nProt>952260000900003</nProt>";
    return r + "</infEvento></retEventoMDFe>";
}

QString SefazFalsa::url(const QString& servico) const {
    return base_ + QStringLiteral("/ws/") + servico;
}

void SefazFalsa::escreveIni(const QString& arquivo, const QString& uf, const QStringList& servicos, int timeOutMs) const {
    QSettings ini(arquivo, QSettings::IniFormat);
    // The old content goes first, so no address from an earlier server stays in the file.
    ini.clear();
    // 2 is the test environment, the same as tpAmb in the answers, and the addresses below go in
    // the groups named for it.
    ini.setValue(QStringLiteral("Geral/Ambiente"), 2);
    // Zero or less leaves the setting out of the file.
    if (timeOutMs > 0) ini.setValue(QStringLiteral("Geral/TimeOut"), timeOutMs);
    ini.setValue(QStringLiteral("Geral/AutoridadesConfiaveis"), ca_);
    // The components check what they send against the schemas the fake checks with.
    if (!esquemas_.isEmpty()) ini.setValue(QStringLiteral("Geral/DiretorioEsquemas"), esquemas_);
    for (const QString& s : servicos) {
        // For uf "MT" and NFeStatusServico4 the key is MT.NFeStatusServico4 in the Homologacao
        // group. The contingency entry uses the same key in its own group, and its address differs
        // only by the query.
        ini.setValue(QStringLiteral("Homologacao/%1.%2").arg(uf, s), url(s));
        ini.setValue(QStringLiteral("HomologacaoContingencia/%1.%2").arg(uf, s), url(s) + QStringLiteral("?svc=1"));
        // The NF-e event service gets one more entry under AN, whose key does not depend on uf.
        if (s == u"NFeRecepcaoEvento4") ini.setValue(QStringLiteral("Homologacao/AN.%1").arg(s), url(s) + QStringLiteral("?an=1"));
    }
    ini.sync();
}

// Holds for each later request to the service until it is replaced; requests already answered are
// not touched.
void SefazFalsa::roteiro(const QString& servico, Roteiro r, int atrasoMs) {
    roteiros_[servico] = r;
    // With no delay given, one set earlier stays in force, or else the gate's default.
    if (atrasoMs > 0) atrasos_[servico] = atrasoMs;
}

// One entry here is enough to make the gate look up each CT-e by its key; keys that are not listed
// are accepted without delay.
void SefazFalsa::roteiroCTe(const QString& chave, Roteiro r, int atrasoMs) {
    roteirosCTe_[chave] = r;
    if (atrasoMs > 0) atrasosCTe_[chave] = atrasoMs;
}

// Destroys the server and with it the recorded requests. url still gives the old address, which
// lets a test send to a service that is gone.
void SefazFalsa::fecha() { server_.reset(); }

}  // namespace fakes
