/*
 * Answers SOAP calls from one gate on the HTTP server: the constructor installs responde, and each
 * of its branches returns an answer, so no routes are registered here. Method and path are checked
 * first, then modo, and the credentials last, so the failure modes answer whatever login the
 * request carries. The settings are read at each request, so a test can change them between calls.
 * The gate keeps this, so the object must stay where it was built.
 */
#include "tests/fakes/monitoramento_soap.h"

#include <QXmlStreamReader>

namespace fakes {

namespace {

const QByteArray kEnvelope =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
    "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>%1</soap:Body></soap:Envelope>";

QByteArray envelope(const QByteArray& corpo) {
    // Works on a copy, so the shared template keeps its %1 for the next answer.
    QByteArray e = kEnvelope;
    return e.replace("%1", corpo);
}

QByteArray falha(const QByteArray& texto) {
    return envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" + texto +
                    "</faultstring></soap:Fault>");
}

// The text of the first element of that local name under the operation.
QString argumento(const QByteArray& corpo, const QString& nome) {
    QXmlStreamReader x(corpo);
    // Scans from the envelope down and compares local names, so the client's prefixes do not
    // matter. Malformed XML also ends the loop, and gives the same empty text as a missing
    // element.
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == nome) return x.readElementText();
    return {};
}

}  // namespace

MonitoramentoSoap::MonitoramentoSoap() {
    server_.setGate([this](const RecordedRequest& r) { return responde(r); });
}

QString MonitoramentoSoap::url() const { return server_.baseUrl().toString() + path(); }

QString MonitoramentoSoap::operacao(const RecordedRequest& r) {
    QXmlStreamReader x(r.body);
    bool corpo = false;
    while (!x.atEnd()) {
        // The flag is tested before it is set, so Body itself is passed over: Envelope leaves it
        // false, Body sets it, and the next start element, say CancelarViagem, is returned.
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (corpo) return x.name().toString();
        corpo = x.name() == u"Body";
    }
    return {};
}

std::optional<Answer> MonitoramentoSoap::responde(const RecordedRequest& r) const {
    const QList<Header> xml{{"Content-Type", "text/xml; charset=utf-8"}};
    if (r.method != "POST" || r.path != path()) return Answer{404, {}, "not found"};
    switch (modo) {
    case Modo::Falha:
        return Answer{500, xml, falha("Server was unable to process request. Viagem inexistente")};
    case Modo::NaoXml:
        // The bare ampersand and the unclosed tags make an XML parser fail, not just find an
        // unexpected root.
        return Answer{200, {{"Content-Type", "text/html"}}, "<html><body>Erro interno & fora do ar"};
    case Modo::Vazio:
        return Answer{200, xml, {}};
    case Modo::SemRetorno:
        return Answer{200, xml, envelope("<" + operacao(r).toUtf8() + "Response xmlns=\"urn:x\"/>")};
    case Modo::Lento:
    case Modo::Retorno:
        break;
    }
    if (argumento(r.body, QStringLiteral("Login")) != login || argumento(r.body, QStringLiteral("Senha")) != senha)
        return Answer{500, xml, falha("Login ou senha inválidos")};
    const QByteArray op = operacao(r).toUtf8();
    // The reply takes its namespace from the SOAPAction header, which must be quoted and end in a
    // slash and the operation. For "urn:v/CancelarViagem", mid(1) drops the opening quote and
    // chopped(14 + 2) the slash, the name and the closing quote, leaving urn:v.
    Answer a{200, xml,
             envelope("<" + op + "Response xmlns=\"" + r.header("SOAPAction").mid(1).chopped(op.size() + 2) + "\"><" +
                      op + "Result><Id>" + QByteArray::number(id) + "</Id><Mensagem>" + mensagem.toUtf8() +
                      "</Mensagem><Identificador>" + argumento(r.body, QStringLiteral("Identificador")).toUtf8() +
                      "</Identificador></" + op + "Result></" + op + "Response>")};
    if (modo == Modo::Lento) a.delayMs = atrasoMs;
    return a;
}

}  // namespace fakes
