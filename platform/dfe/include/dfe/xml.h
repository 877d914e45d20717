#pragma once
// XML from outside, read with libxml2: no network, no entity substitution,
// no DTD loading; a document with a DOCTYPE counts as malformed.

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>

struct _xmlDoc;
struct _xmlNode;

namespace dfe {

class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct XmlDocFree {
    void operator()(_xmlDoc* doc) const;
};
using XmlDoc = std::unique_ptr<_xmlDoc, XmlDocFree>;

// Throws XmlError on malformed text or a DOCTYPE.
XmlDoc parseXml(const QByteArray& text);

_xmlNode* rootElement(_xmlDoc* doc);
_xmlNode* firstElement(_xmlNode* parent);
_xmlNode* nextElement(_xmlNode* node);
QString localName(_xmlNode* node);
QString textOf(_xmlNode* node);
// The element itself as text, namespaces it uses declared on it.
QByteArray serialize(_xmlDoc* doc, _xmlNode* node);

}  // namespace dfe
