// SOAP 1.1 in rpc style with section-5 encoding: the request envelope of one
// operation, and the reply read back into a small element tree (multi-ref
// "href" items resolved). Replies are read without DTDs or entities.
#pragma once

#include "net/http.h"

#include <QList>
#include <QString>

namespace net::soap {

// A parameter of the operation, written as <name xsi:type="xsd:TYPE">value</name>.
struct Part {
    QString name;
    QString value;
    QString xsdType = QStringLiteral("string");
};

// An element of the reply: its local name, its text and its child elements.
struct Element {
    QString name;
    QString text;
    QList<Element> children;

    // The first child of that local name; nullptr when none.
    const Element* child(const QString& childName) const;
    // Its text; empty when absent.
    QString childText(const QString& childName) const;
};

// The envelope of `operation` in `ns` carrying `parts` in order, UTF-8.
QByteArray writeRequest(const QString& ns, const QString& operation, const QList<Part>& parts);
// The SOAPAction of an operation: "%operationName%" in `pattern` replaced by its name.
QString soapAction(const QString& pattern, const QString& operation);

enum class ReplyError {
    None,
    Transport,  // the HTTP exchange failed (see http)
    Fault,  // the peer answered a SOAP fault
    Malformed,  // not a SOAP envelope of the expected answer
};

struct Reply {
    ReplyError error = ReplyError::None;
    QString errorText;  // the reason, without the envelope
    QString faultCode, faultString;
    net::ErrorKind http = net::ErrorKind::None;
    // The operation's answer element ("<operation>Response"); its first child is the return value.
    Element response;

    bool ok() const { return error == ReplyError::None; }
    const Element* result() const { return response.children.isEmpty() ? nullptr : &response.children.first(); }
};

// Reads a reply envelope: a fault, or the "<operation>Response" element of the body.
Reply readReply(const QByteArray& xml, const QString& operation);

struct Call {
    QUrl url;
    QString ns;
    QString operation;
    QList<Part> parts;
    QString soapActionPattern;  // e.g. "urn:X#%operationName%"
    int timeoutMs = 30000;
};

// Posts the call's envelope and reads the reply; a fault in an HTTP 500 answer is reported as the fault.
Reply invoke(HttpClient& client, const Call& call);

}  // namespace net::soap
