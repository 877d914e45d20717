/*
 * Answers SOAP calls out of a table of rows, or with a failure the test has chosen. The gate set
 * in the constructor hands a request to answer(), which has parse() split the body into an
 * operation and its parameters, records them in received_, and then picks the reply. envelope()
 * and fault() write the two kinds of SOAP body. mode_, hash_ and rows_ are read as each request is
 * answered, so a test may change them between two calls.
 */
#include "tests/fakes/cep_service.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace fakes {

namespace {

const QString kEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kEnc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kNs = QStringLiteral("urn:U_TRUBEX-ITRUBEXCep");
const QString kTypes = QStringLiteral("urn:ActionWebService");

// The operation (the body's first element) and its parameters.
bool parse(const QByteArray& body, QString& operation, QMap<QString, QString>& params) {
    QXmlStreamReader xml(body);
    // depth counts the open elements. In Envelope/Body/ConsultaCep/cep they are 1, 2, 3 and 4, so
    // the operation is taken at depth 3 and its parameters at depth 4.
    int depth = 0, opDepth = -1;
    QString current;
    while (!xml.atEnd()) {
        const auto t = xml.readNext();
        // A SOAP message carries no DTD, so one ends the parse; the outputs then keep whatever had
        // been read so far.
        if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference) return false;
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            if (opDepth < 0 && depth == 3) {
                operation = xml.name().toString();
                opDepth = depth;
            } else if (opDepth > 0 && depth == opDepth + 1) {
                current = xml.name().toString();
                // The empty value goes in first, so that an element without text is still listed
                // as a parameter. A name that comes twice starts again from empty and the last one
                // wins.
                params.insert(current, QString());
            }
        } else if (t == QXmlStreamReader::Characters && opDepth > 0 && depth == opDepth + 1) {
            // The reader may hand over one text in several pieces, around a comment or CDATA for
            // instance, so they are appended.
            params[current] += xml.text();
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // Malformed or cut-off XML also makes atEnd() true, so the loop's end alone does not tell
    // success.
    return !xml.hasError() && !operation.isEmpty();
}

// The answer as the service writes it: the array's items refer to structs after the response.
QByteArray envelope(const QString& operation, const QList<CepRow>& rows) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // Declared before any element is open, these three prefixes are written on Envelope, the first
    // element started.
    w.writeNamespace(kEnv, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(kXsi, QStringLiteral("xsi"));
    w.writeNamespace(kEnc, QStringLiteral("SOAP-ENC"));
    w.writeStartElement(kEnv, QStringLiteral("Envelope"));
    w.writeStartElement(kEnv, QStringLiteral("Body"));
    w.writeAttribute(kEnv, QStringLiteral("encodingStyle"), kEnc);
    // Body is still open for attributes here, so NS1 and NS2 land on it and cover both the
    // response and the structs after it.
    w.writeNamespace(kNs, QStringLiteral("NS1"));
    w.writeNamespace(kTypes, QStringLiteral("NS2"));
    w.writeStartElement(kNs, operation + QStringLiteral("Response"));
    w.writeStartElement(QStringLiteral("return"));
    w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("SOAP-ENC:Array"));
    // The NS2 inside the value is plain text to the writer, so it must stay the prefix declared
    // for kTypes above. Two rows give "NS2:CepStruct[2]".
    w.writeAttribute(kEnc, QStringLiteral("arrayType"), QStringLiteral("NS2:CepStruct[%1]").arg(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        w.writeStartElement(QStringLiteral("item"));
        w.writeAttribute(QStringLiteral("href"), QStringLiteral("#%1").arg(i + 1));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    // The ids must number the rows as the hrefs did: item "#1" refers to the struct with id "1".
    for (int i = 0; i < rows.size(); ++i) {
        const CepRow& r = rows[i];
        w.writeStartElement(kTypes, QStringLiteral("CepStruct"));
        w.writeAttribute(QStringLiteral("id"), QString::number(i + 1));
        for (const auto& [name, value] : {std::pair{"cod_munic", r.cod_munic}, {"cep", r.cep}, {"endereco", r.endereco},
                                          {"uf", r.uf}, {"nome_munic", r.nome_munic}, {"bairro", r.bairro}})
            w.writeTextElement(QLatin1String(name), value);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// The text is escaped, so a "<" or "&" in it cannot break the XML around it.
QByteArray fault(const QString& text) {
    return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>" +
           text.toHtmlEscaped().toUtf8() + "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

Answer xml(int status, const QByteArray& body) { return {status, {{"Content-Type", "text/xml; charset=utf-8"}}, body}; }

// An empty filter matches every value, so a parameter that is absent or blank does not narrow the
// search.
bool contains(const QString& value, const QString& wanted) {
    return wanted.isEmpty() || value.contains(wanted, Qt::CaseInsensitive);
}

}  // namespace

CepService::CepService() {
    // The lambda holds this, so the object must stay where it is while the server can call it.
    server_.setGate([this](const RecordedRequest& r) { return answer(r); });
}

QString CepService::address() const { return server_.baseUrl().toString(); }

std::optional<Answer> CepService::answer(const RecordedRequest& request) {
    Received rec;
    rec.soapAction = request.header("SOAPAction");
    rec.body = request.body;
    // The method and path are tested first: when either is wrong the body is not parsed, and the
    // record has no operation or parameters.
    const bool ok = request.method == "POST" && request.path == path() && parse(request.body, rec.operation, rec.params);
    // Recorded after parse() has filled it, since the list stores a copy, and before the reply is
    // chosen, so refused requests are kept too.
    received_.append(rec);
    if (!ok) return xml(500, fault(QStringLiteral("Requisição inválida")));
    switch (mode_) {
    case Mode::Fault:
        return xml(500, fault(QStringLiteral("Serviço indisponível")));
    case Mode::Http500:
        return Answer{500, {}, "Internal Server Error"};
    case Mode::Garbage:
        return xml(200, "<SOAP-ENV:Envelope><unclosed>");
    case Mode::Empty:
        return xml(200, envelope(rec.operation, {}));
    case Mode::Stall: {
        Answer a = xml(200, envelope(rec.operation, {}));
        a.delayMs = 5000;
        return a;
    }
    case Mode::Script:
        break;
    }
    // A request without pHashAut yields an empty value, which differs from a hash that is set, and
    // is refused as well. With no hash set the check is off.
    if (!hash_.isEmpty() && rec.params.value(QStringLiteral("pHashAut")) != hash_)
        return xml(500, fault(QStringLiteral("Acesso negado")));
    QList<CepRow> found;
    if (rec.operation == u"ConsultaCep") {
        for (const CepRow& r : rows_)
            if (r.cep == rec.params.value(QStringLiteral("cep"))) found.append(r);
    } else if (rec.operation == u"ConsultaEndereco") {
        // A missing or non-numeric limit becomes 0, and the loop then stops before the first row.
        // A limit of 2 with three matches returns the two added first.
        const int limit = rec.params.value(QStringLiteral("limit")).toInt();
        for (const CepRow& r : rows_) {
            if (found.size() >= limit) break;
            // The filters must all match. The first three look for a part of the text, while uf is
            // compared whole: "sp" finds "SP", "s" does not.
            if (contains(r.endereco, rec.params.value(QStringLiteral("endereco"))) &&
                contains(r.bairro, rec.params.value(QStringLiteral("bairro"))) &&
                contains(r.nome_munic, rec.params.value(QStringLiteral("nome_munic"))) &&
                (rec.params.value(QStringLiteral("uf")).isEmpty() ||
                 r.uf.compare(rec.params.value(QStringLiteral("uf")), Qt::CaseInsensitive) == 0))
                found.append(r);
        }
    } else {
        return xml(500, fault(QStringLiteral("Operação desconhecida")));
    }
    return xml(200, envelope(rec.operation, found));
}

}  // namespace fakes
