#include "net/soap.h"

#include <algorithm>
#include <limits>

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace net::soap {

namespace {

const QString kEnvNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kEncNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// An element as read, before references are resolved.
struct Raw {
    QString name;
    QString text;
    QString id;
    QString href;  // without its '#'
    QList<Raw> children;
};

Reply failure(ReplyError kind, const QString& text) {
    Reply r;
    r.error = kind;
    r.errorText = text;
    return r;
}

// Why a reply could not be read, in the clerk's words: our own reasons as raised, the parser's by
// where it stopped.
QString motivoXml(const QXmlStreamReader& xml) {
    if (xml.error() == QXmlStreamReader::CustomError) return xml.errorString();
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return QString::fromUtf8("o documento termina antes do fim (linha %1)").arg(xml.lineNumber());
    return QString::fromUtf8("XML inválido na linha %1, coluna %2").arg(xml.lineNumber()).arg(xml.columnNumber());
}

// Reads the element the reader stands on (its StartElement read), with its subtree.
bool readElement(QXmlStreamReader& xml, Raw& out, int depth) {
    if (depth > 64) {
        xml.raiseError(QString::fromUtf8("elementos aninhados além de 64 níveis"));
        return false;
    }
    out.name = xml.name().toString();
    const auto attrs = xml.attributes();
    out.id = attrs.value(QStringLiteral("id")).toString();
    const QString href = attrs.value(QStringLiteral("href")).toString();
    if (href.startsWith(u'#')) out.href = href.mid(1);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            Raw kid;
            if (!readElement(xml, kid, depth + 1)) return false;
            out.children.append(std::move(kid));
            break;
        }
        case QXmlStreamReader::Characters:
            out.text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            xml.raiseError(QString::fromUtf8("declaração de tipo de documento ou entidades não são aceitas"));
            return false;
        default:
            break;
        }
    }
    return false;
}

// What the elements a reply resolves to may add up to: references can make a
// short reply stand for an enormous tree.
struct Budget {
    qint64 nodes;
    qint64 chars;
    bool exceeded = false;
    explicit Budget(qint64 maxBytes) : nodes(std::max<qint64>(1024, maxBytes / 16)), chars(std::max<qint64>(0, maxBytes)) {}
};

Element resolve(const Raw& raw, const QHash<QString, const Raw*>& ids, int depth, Budget& budget) {
    Element e;
    if (budget.exceeded || --budget.nodes < 0) {
        budget.exceeded = true;
        return e;
    }
    e.name = raw.name;
    const Raw* body = &raw;
    if (!raw.href.isEmpty() && depth < 32) {
        if (const Raw* target = ids.value(raw.href)) body = target;
    }
    budget.chars -= body->text.size() + raw.name.size();
    if (budget.chars < 0) {
        budget.exceeded = true;
        return e;
    }
    e.text = body->text;
    for (const Raw& kid : body->children) {
        e.children.append(resolve(kid, ids, depth + 1, budget));
        if (budget.exceeded) return e;
    }
    if (!e.children.isEmpty()) e.text = e.text.trimmed();
    return e;
}

Element resolve(const Raw& raw, const QHash<QString, const Raw*>& ids, int depth) {
    Budget unlimited(std::numeric_limits<qint64>::max() / 2);
    return resolve(raw, ids, depth, unlimited);
}

void collectIds(const Raw& raw, QHash<QString, const Raw*>& ids) {
    if (!raw.id.isEmpty() && !ids.contains(raw.id)) ids.insert(raw.id, &raw);
    for (const Raw& kid : raw.children) collectIds(kid, ids);
}

}  // namespace

const Element* Element::child(const QString& childName) const {
    for (const Element& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

QString Element::childText(const QString& childName) const {
    const Element* c = child(childName);
    return c ? c->text : QString();
}

QByteArray writeRequest(const QString& ns, const QString& operation, const QList<Part>& parts) {
    return writeRequest(ns, operation, parts, QStringLiteral("utf-8"));
}

namespace {

bool isLatin1(const QString& encoding) {
    return encoding.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0 ||
           encoding.compare(QLatin1String("latin1"), Qt::CaseInsensitive) == 0;
}

// The text in Latin-1, each character outside it as a character reference
// (the writer escaped markup already, so a reference stays a reference).
QByteArray latin1(const QString& xml) {
    QByteArray out;
    out.reserve(xml.size());
    for (const char32_t c : xml.toUcs4()) {
        if (c <= 0xFF)
            out.append(char(c));
        else
            out.append("&#" + QByteArray::number(quint32(c)) + ';');
    }
    return out;
}

}  // namespace

QByteArray writeRequest(const QString& ns, const QString& operation, const QList<Part>& parts,
                        const QString& encoding) {
    QString text;
    QXmlStreamWriter w(&text);
    const bool l1 = isLatin1(encoding);
    w.writeNamespace(kEnvNs, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(kXsdNs, QStringLiteral("xsd"));
    w.writeNamespace(kXsiNs, QStringLiteral("xsi"));
    w.writeNamespace(kEncNs, QStringLiteral("SOAP-ENC"));
    w.writeStartElement(kEnvNs, QStringLiteral("Envelope"));
    w.writeStartElement(kEnvNs, QStringLiteral("Body"));
    w.writeAttribute(kEnvNs, QStringLiteral("encodingStyle"), kEncNs);
    w.writeNamespace(ns, QStringLiteral("NS1"));
    w.writeStartElement(ns, operation);
    for (const Part& p : parts) {
        w.writeStartElement(p.name);
        w.writeAttribute(kXsiNs, QStringLiteral("type"), QStringLiteral("xsd:") + p.xsdType);
        w.writeCharacters(p.value);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    if (l1) return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + latin1(text);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + text.toUtf8();
}

Node& Node::add(const QString& childName, const QString& childText) {
    children.append(Node{childName, childText, {}, {}, false});
    return children.last();
}

namespace {

void writeNode(QXmlStreamWriter& w, const Node& n, const QString& parentNs, bool top = false) {
    const QString ns = n.ns.isEmpty() ? parentNs : n.ns;
    if (top) {
        // The service's namespace as the default one of the operation's
        // element, so children without a prefix are qualified as a
        // document/literal service expects.
        w.writeStartElement(n.name);
        w.writeDefaultNamespace(ns);
    } else {
        w.writeStartElement(ns, n.name);
    }
    if (n.nil) {
        w.writeAttribute(kXsiNs, QStringLiteral("nil"), QStringLiteral("true"));
    } else {
        if (!n.text.isEmpty()) w.writeCharacters(n.text);
        for (const Node& c : n.children) writeNode(w, c, ns);
    }
    w.writeEndElement();
}

}  // namespace

QByteArray writeDocumentRequest(const QString& ns, const Node& body) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kEnvNs, QStringLiteral("soap"));
    w.writeNamespace(kXsdNs, QStringLiteral("xsd"));
    w.writeNamespace(kXsiNs, QStringLiteral("xsi"));
    w.writeStartElement(kEnvNs, QStringLiteral("Envelope"));
    w.writeStartElement(kEnvNs, QStringLiteral("Body"));
    writeNode(w, body, body.ns.isEmpty() ? ns : body.ns, true);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QString soapAction(const QString& pattern, const QString& operation) {
    QString s = pattern;
    return s.replace(QStringLiteral("%operationName%"), operation);
}

Reply readReply(const QByteArray& bytes, const QString& operation, qint64 maxBytes) {
    QXmlStreamReader xml(bytes);
    Raw envelope;
    bool found = false;
    while (!xml.atEnd() && !found) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() != u"Envelope" || xml.namespaceUri() != kEnvNs)
                return failure(ReplyError::Malformed, QString::fromUtf8("a resposta não é um envelope SOAP"));
            if (!readElement(xml, envelope, 0))
                return failure(ReplyError::Malformed, QString::fromUtf8("resposta SOAP mal formada: ") + motivoXml(xml));
            found = true;
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return failure(ReplyError::Malformed,
                           QString::fromUtf8("a resposta traz declaração de tipo de documento ou entidades, não aceitas"));
        default:
            break;
        }
    }
    if (!found)
        return failure(ReplyError::Malformed, xml.hasError()
                                                  ? QString::fromUtf8("resposta SOAP mal formada: ") + motivoXml(xml)
                                                  : QString::fromUtf8("a resposta não é um envelope SOAP"));
    const Raw* body = nullptr;
    for (const Raw& kid : envelope.children)
        if (kid.name == u"Body") body = &kid;
    if (!body) return failure(ReplyError::Malformed, QString::fromUtf8("a resposta SOAP não tem corpo (Body)"));

    QHash<QString, const Raw*> ids;
    collectIds(*body, ids);
    const QString wanted = operation + QStringLiteral("Response");
    Budget budget(maxBytes);
    const auto tooBig = [&] {
        return failure(ReplyError::Malformed,
                       QString::fromUtf8("a resposta SOAP se expande, por suas referências (href), além do limite de "
                                         "%1 bytes")
                           .arg(maxBytes));
    };
    for (const Raw& kid : body->children) {
        if (kid.name == u"Fault") {
            const Element fault = resolve(kid, ids, 0, budget);
            if (budget.exceeded) return tooBig();
            Reply r = failure(ReplyError::Fault, {});
            r.faultCode = fault.childText(QStringLiteral("faultcode")).trimmed();
            r.faultString = fault.childText(QStringLiteral("faultstring")).trimmed();
            r.errorText = QString::fromUtf8("o serviço recusou a operação (SOAP fault %1): %2").arg(r.faultCode, r.faultString);
            return r;
        }
        if (kid.name == wanted) {
            Reply r;
            r.response = resolve(kid, ids, 0, budget);
            if (budget.exceeded) return tooBig();
            return r;
        }
    }
    return failure(ReplyError::Malformed, QString::fromUtf8("a resposta SOAP não traz %1").arg(wanted));
}

bool readDocument(const QString& text, Element& root, QString* error) {
    QXmlStreamReader xml(text);
    const auto falha = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            Raw raw;
            if (!readElement(xml, raw, 0)) return falha(motivoXml(xml));
            root = resolve(raw, {}, 0);
            return true;
        }
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return falha(QString::fromUtf8("declaração de tipo de documento ou entidades não são aceitas"));
        default:
            break;
        }
    }
    return falha(xml.hasError() ? motivoXml(xml) : QString::fromUtf8("documento vazio"));
}

namespace {
// A reply's reason as the clerk reads it: which service, at which address.
Reply named(Reply r, const Call& call) {
    if (!r.errorText.isEmpty()) r.errorText = peerName(call.service, call.url) + QStringLiteral(": ") + r.errorText;
    return r;
}
}  // namespace

Reply invoke(HttpClient& client, const Call& call) {
    Request req;
    req.method = "POST";
    req.url = call.url;
    req.service = call.service;
    req.timeoutMs = call.timeoutMs;
    req.maxReplyBytes = call.maxReplyBytes;
    req.credentialInBody = call.credentialInBody;
    req.plainCredentials = call.plainCredentials;
    if (call.style == Style::Document) {
        Node body = call.body;
        if (body.name.isEmpty()) body.name = call.operation;
        req.body = writeDocumentRequest(call.ns, body);
    } else {
        req.body = writeRequest(call.ns, call.operation, call.parts, call.encoding);
    }
    const QByteArray charset = call.style == Style::Rpc && isLatin1(call.encoding) ? "ISO-8859-1" : "utf-8";
    req.headers = {{"Content-Type", "text/xml; charset=" + charset},
                   {"SOAPAction", '"' + soapAction(call.soapActionPattern, call.operation).toUtf8() + '"'}};
    const Response resp = client.send(req);
    if (!resp.ok()) {
        // A fault comes with status 500; any other failed exchange is the transport's.
        if (resp.error == ErrorKind::HttpStatus && !resp.body.isEmpty()) {
            Reply r = readReply(resp.body, call.operation, call.maxReplyBytes);
            if (r.error == ReplyError::Fault) return named(r, call);
        }
        Reply r = failure(ReplyError::Transport, resp.errorText);
        r.http = resp.error;
        return r;
    }
    // A Latin-1 answer that does not declare itself is read as such.
    const QByteArray tipo = resp.header("Content-Type").toLower();
    if (tipo.contains("charset=iso-8859-1") && !resp.body.trimmed().startsWith("<?xml"))
        return named(readReply(QString::fromLatin1(resp.body).toUtf8(), call.operation, call.maxReplyBytes), call);
    return named(readReply(resp.body, call.operation, call.maxReplyBytes), call);
}

namespace {

QString errorMessage(const Reply& r) {
    if (!r.errorText.isEmpty()) return r.errorText;
    return QString::fromUtf8("a chamada SOAP falhou");
}

}  // namespace

Error::Error(const Reply& reply) : std::runtime_error(errorMessage(reply).toStdString()), reply_(reply) {}

Element call(HttpClient& client, const Call& c) {
    Reply r = invoke(client, c);
    if (!r.ok()) throw Error(r);
    return r.response;
}

}  // namespace net::soap
