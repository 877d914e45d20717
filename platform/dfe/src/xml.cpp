#include "dfe/xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace dfe {

void XmlDocFree::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

XmlDoc parseXml(const QByteArray& text) {
    // NONET and no NOENT/DTDLOAD: nothing is fetched and no entity expands.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // An empty text fails without an error of its own: the last one would be another text's.
    if (text.trimmed().isEmpty()) throw XmlError("XML malformado: resposta vazia");
    xmlResetLastError();
    xmlDocPtr doc = xmlReadMemory(text.constData(), int(text.size()), nullptr, nullptr, options);
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        throw XmlError(e && e->message ? QStringLiteral("XML malformado: %1").arg(QString::fromUtf8(e->message).trimmed()).toStdString()
                                       : std::string("XML malformado"));
    }
    XmlDoc owned(doc);
    if (doc->intSubset || doc->extSubset) throw XmlError("XML malformado: DOCTYPE não é aceito");
    return owned;
}

_xmlNode* rootElement(_xmlDoc* doc) { return doc ? xmlDocGetRootElement(doc) : nullptr; }

_xmlNode* firstElement(_xmlNode* parent) {
    if (!parent) return nullptr;
    for (xmlNodePtr n = parent->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) return n;
    return nullptr;
}

_xmlNode* nextElement(_xmlNode* node) {
    for (xmlNodePtr n = node ? node->next : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) return n;
    return nullptr;
}

QString localName(_xmlNode* node) { return node ? QString::fromUtf8(reinterpret_cast<const char*>(node->name)) : QString(); }

QString textOf(_xmlNode* node) {
    if (!node) return {};
    xmlChar* c = xmlNodeGetContent(node);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(c));
    xmlFree(c);
    return s;
}

QByteArray serialize(_xmlDoc* doc, _xmlNode* node) {
    // A copy in a document of its own: libxml2 declares on it the namespaces
    // it inherited.
    (void)doc;
    XmlDoc copy(xmlNewDoc(BAD_CAST "1.0"));
    xmlNodePtr n = xmlDocCopyNode(node, copy.get(), 1);
    xmlDocSetRootElement(copy.get(), n);
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, copy.get(), n, 0, 0);
    QByteArray out(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return out;
}

}  // namespace dfe
