/*
 * Builds SOAP 1.2 requests by joining text and takes the result element out of SOAP 1.2 answers by
 * parsing them. An answer is followed from Envelope to Body to wrapper to result, and a missing
 * level or a Fault throws XmlError, so a returned value is always the XML of one element.
 */
#include "dfe/soap.h"

#include "dfe/xml.h"

#include <libxml/tree.h>

namespace dfe {

namespace {
const char kSoap12[] = "http://www.w3.org/2003/05/soap-envelope";

// Compares the namespace, not the prefix, so an envelope of another SOAP version does not match.
bool isSoap(xmlNodePtr n, const char* name) {
    return n && n->ns && QByteArray(reinterpret_cast<const char*>(n->ns->href)) == kSoap12 &&
           QByteArray(reinterpret_cast<const char*>(n->name)) == name;
}
}  // namespace

QByteArray envelopeSoap12(const QByteArray& mensagem, const QString& elementoDados, const QString& namespaceWsdl,
                          const QByteArray& cabecalho) {
    QByteArray m = mensagem.trimmed();
    // An XML declaration is legal only at the start of a document, so the message's own must go
    // before it is nested.
    if (m.startsWith("<?xml")) m = m.mid(m.indexOf("?>") + 2).trimmed();
    const QByteArray dados = elementoDados.toUtf8(), ns = namespaceWsdl.toUtf8();
    QByteArray out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                     "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">";
    if (!cabecalho.isEmpty()) out += "<soap12:Header>" + cabecalho + "</soap12:Header>";
    // Inserted as markup, unescaped; message elements without an xmlns of their own inherit the
    // wrapper's.
    out += "<soap12:Body><" + dados + " xmlns=\"" + ns + "\">" + m + "</" + dados + "></soap12:Body></soap12:Envelope>";
    return out;
}

QByteArray resultadoSoap12(const QByteArray& resposta) {
    if (resposta.trimmed().isEmpty()) throw XmlError("resposta vazia");
    XmlDoc doc = parseXml(resposta);
    xmlNodePtr env = rootElement(doc.get());
    if (!isSoap(env, "Envelope")) throw XmlError("a resposta não é um envelope SOAP 1.2");
    xmlNodePtr body = nullptr;
    for (xmlNodePtr n = firstElement(env); n; n = nextElement(n))
        if (isSoap(n, "Body")) body = n;
    if (!body) throw XmlError("envelope SOAP sem Body");
    xmlNodePtr wrapper = firstElement(body);
    if (!wrapper) throw XmlError("envelope SOAP sem resposta");
    if (isSoap(wrapper, "Fault")) {
        QString motivo;
        for (xmlNodePtr n = firstElement(wrapper); n; n = nextElement(n))
            if (isSoap(n, "Reason")) motivo = textOf(n).simplified();
        throw XmlError(QStringLiteral("SOAP Fault: %1").arg(motivo.isEmpty() ? QStringLiteral("sem motivo") : motivo).toStdString());
    }
    xmlNodePtr resultado = firstElement(wrapper);
    if (!resultado) throw XmlError("resposta SOAP sem elemento de retorno");
    // Only the wrapper's first child element is returned, as a copy that outlives `doc`.
    return serialize(doc.get(), resultado);
}

}  // namespace dfe
