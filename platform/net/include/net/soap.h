// SOAP 1.1 in rpc style with section-5 encoding, or in document style with
// literal parts: the request envelope of one operation, and the reply read
// back into a small element tree (multi-ref "href" items resolved). Replies
// are read without DTDs or entities.
#pragma once

#include "net/http.h"

#include <QList>
#include <QString>

#include <stdexcept>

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
// The same in `encoding`: "utf-8", or "ISO-8859-1", where a character
// outside Latin-1 goes as a character reference.
QByteArray writeRequest(const QString& ns, const QString& operation, const QList<Part>& parts,
                        const QString& encoding);

// An element of a document/literal message. A node without a namespace of
// its own is in its parent's; `nil` writes the xsi:nil marker and no text.
struct Node {
    QString name;
    QString text;
    QList<Node> children;
    QString ns;
    bool nil = false;

    Node& add(const QString& childName, const QString& childText = QString());
};

// The document/literal envelope whose body is `body` (the operation's
// element, put in `ns` when it names none), UTF-8.
QByteArray writeDocumentRequest(const QString& ns, const Node& body);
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
// References (href="#id") are followed; the tree they expand to may hold
// `maxBytes` characters and an element per 16 of them, or the reply is
// refused as Malformed.
Reply readReply(const QByteArray& xml, const QString& operation, qint64 maxBytes = Request::kDefaultMaxReplyBytes);

// Any XML document (a document carried as text in an answer) read into an
// element tree, without DTDs or entities; false, with the reason, when it
// cannot be read.
bool readDocument(const QString& xml, Element& root, QString* error = nullptr);

enum class Style { Rpc, Document };

struct Call {
    QUrl url;
    QString ns;
    QString operation;
    QList<Part> parts;  // rpc style
    QString soapActionPattern;  // e.g. "urn:X#%operationName%"
    int timeoutMs = 30000;
    Style style = Style::Rpc;
    Node body = {};  // document style: the operation's element (its name is `operation` when empty)
    qint64 maxReplyBytes = Request::kDefaultMaxReplyBytes;
    bool credentialInBody = false;  // the envelope carries a login's password
    QString encoding = QStringLiteral("utf-8");  // rpc style: or "ISO-8859-1"
    QString service = {};  // as the clerk knows the peer: errors name it with the address
    bool plainCredentials = false;  // see Request::plainCredentials
};

// Posts the call's envelope and reads the reply; a fault in an HTTP 500 answer is reported as the fault.
Reply invoke(HttpClient& client, const Call& call);

// A failed call: the transport's failure, a fault or a reply that is not the answer.
class Error : public std::runtime_error {
public:
    explicit Error(const Reply& reply);
    const Reply& reply() const { return reply_; }

private:
    Reply reply_;
};

// The same, raising Error for anything but the answer; returns the answer element.
Element call(HttpClient& client, const Call& call);

}  // namespace net::soap
