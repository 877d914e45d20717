// The rpc and document/literal envelopes written, the replies read back, and
// a failed call raised.
#include "net/soap.h"

#include "tests/fakes/http_server.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace net::soap;

namespace {

// The body goes in unescaped and unchecked, so a case can pass broken XML, several siblings or raw
// Latin-1 bytes. The SOAP-ENV prefix is bound here, which lets fault bodies use it undeclared. The
// declaration names no encoding, so a reader takes UTF-8 unless told otherwise.
QByteArray envelope(const QByteArray& body) {
    return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body>" +
           body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

}  // namespace

TEST(Soap, RequestCarriesPartsInOrderAsEscapedText) {
    // The third field of a part is its type; rua leaves it out and is expected as xsd:string,
    // limit becomes xsd:int.
    const QByteArray xml = writeRequest("urn:X-Svc", "Busca", {{"rua", "R. A & B <1>"}, {"limit", "30", "int"}});
    QXmlStreamReader r(xml);
    QStringList seen;
    QString op, opNs, rua;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        if (r.name() == u"Busca") {
            op = r.name().toString();
            opNs = r.namespaceUri().toString();
        } else if (!op.isEmpty()) {
            // Recording starts after the operation element, which leaves Envelope and Body out.
            // Name and type are taken before readElementText, since that call moves the reader on
            // to the end tag.
            seen << r.name().toString() + "=" + r.attributes().value("http://www.w3.org/2001/XMLSchema-instance", "type").toString();
            if (r.name() == u"rua") rua = r.readElementText();
        }
    }
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(opNs, "urn:X-Svc");
    EXPECT_EQ(seen, (QStringList{"rua=xsd:string", "limit=xsd:int"}));
    EXPECT_EQ(rua, "R. A & B <1>");
    EXPECT_EQ(soapAction("urn:X-Svc#%operationName%", "Busca"), "urn:X-Svc#Busca");
}

TEST(Soap, MultiRefItemsAreResolved) {
    // The items point to 2 and then 1 while the targets stand in the order 1, 2, so the expected
    // "2", "1" proves that the result follows the references. The targets are siblings of the
    // response inside Body, not parts of it.
    const Reply r = readReply(envelope("<NS1:BuscaResponse xmlns:NS1=\"urn:X\"><return><item href=\"#2\"/><item href=\"#1\"/>"
                                       "</return></NS1:BuscaResponse>"
                                       "<NS2:S id=\"1\" xmlns:NS2=\"urn:T\"><cep>1</cep></NS2:S>"
                                       "<NS2:S id=\"2\" xmlns:NS2=\"urn:T\"><cep>2</cep></NS2:S>"),
                              "Busca");
    ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
    ASSERT_NE(r.result(), nullptr);
    ASSERT_EQ(r.result()->children.size(), 2);
    EXPECT_EQ(r.result()->children[0].childText("cep"), "2");
    EXPECT_EQ(r.result()->children[1].childText("cep"), "1");
}

TEST(Soap, FaultsAndBadRepliesAreTold) {
    const Reply fault = readReply(
        envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Acesso negado</faultstring></SOAP-ENV:Fault>"),
        "Busca");
    EXPECT_EQ(fault.error, ReplyError::Fault);
    EXPECT_EQ(fault.faultString, "Acesso negado");

    // The reason reaches the clerk as it stands: in Portuguese, never the parser's own English.
    const struct {
        const char* what;
        // For the unclosed case, 80 bytes hold the 21-byte declaration and end inside the
        // namespace value of the Envelope start tag, so the reader runs out of input before it has
        // seen one whole element.
        QByteArray xml;
        const char* reason;
    } bad[] = {
        {"not xml", "garbage", "XML inválido na linha 1"},
        {"unclosed", envelope("<BuscaResponse><return>").left(80), "o documento termina antes do fim"},
        {"mismatched", envelope("<BuscaResponse><return></x></BuscaResponse>"), "XML inválido na linha"},
        {"other answer", envelope("<OutraResponse/>"), "não traz BuscaResponse"},
        {"not an envelope", "<html><body>500</body></html>", "não é um envelope SOAP"},
        {"entity", "<!DOCTYPE e [<!ENTITY x \"boom\">]>" + envelope("<BuscaResponse><return>&x;</return></BuscaResponse>"),
         "entidades"},
    };
    for (const auto& c : bad) {
        const Reply r = readReply(c.xml, "Busca");
        EXPECT_EQ(r.error, ReplyError::Malformed) << c.what;
        EXPECT_TRUE(r.errorText.contains(QString::fromUtf8(c.reason))) << c.what << ": " << r.errorText.toStdString();
    }
}

TEST(Soap, DocumentLiteralRequestNestsQualifiedElementsAndMarksNil) {
    Node op{"ImportarViagem", {}, {}, {}, false};
    op.add("Login", "frigorifico");
    // add returns the new child by reference, so what follows fills the node held by op; a copy
    // here would leave Viagem empty in the request.
    Node& viagem = op.add("Viagem");
    viagem.add("Identificador", "R & <1>");
    viagem.add("IdCliente").nil = true;
    viagem.add("Entregas").add("Entrega").add("Sequencia", "1");
    const QByteArray xml = writeDocumentRequest("http://svc.example/Service.asmx", op);

    QXmlStreamReader r(xml);
    QStringList caminho, vistos;
    QString nil, texto;
    // caminho is the stack of open elements: pushed at each start tag, popped at each end tag.
    // readElementText is not used here because it would consume the end tag and leave the stack
    // one level too deep.
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            caminho << r.name().toString();
            // Levels 0 and 1 are Envelope and Body. With Envelope, Body, ImportarViagem, Login
            // open, mid(2) gives ImportarViagem/Login.
            if (caminho.size() > 2) vistos << caminho.mid(2).join('/') + "@" + r.namespaceUri().toString();
            if (r.name() == u"IdCliente") nil = r.attributes().value("http://www.w3.org/2001/XMLSchema-instance", "nil").toString();
        } else if (t == QXmlStreamReader::Characters && caminho.last() == "Identificador") {
            // Appended rather than assigned, as the reader may deliver one text in several pieces.
            texto += r.text();
        } else if (t == QXmlStreamReader::EndElement) {
            caminho.removeLast();
        }
    }
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    const QString ns = "@http://svc.example/Service.asmx";
    EXPECT_EQ(vistos, (QStringList{"ImportarViagem" + ns, "ImportarViagem/Login" + ns, "ImportarViagem/Viagem" + ns,
                                   "ImportarViagem/Viagem/Identificador" + ns, "ImportarViagem/Viagem/IdCliente" + ns,
                                   "ImportarViagem/Viagem/Entregas" + ns, "ImportarViagem/Viagem/Entregas/Entrega" + ns,
                                   "ImportarViagem/Viagem/Entregas/Entrega/Sequencia" + ns}));
    EXPECT_EQ(nil, "true");
    EXPECT_EQ(texto, "R & <1>");
}

TEST(Soap, CallRaisesFaultsTransportFailuresAndOtherAnswers) {
    fakes::HttpServer servidor;
    Call c;
    c.url = QUrl(servidor.baseUrl().toString() + "/ws");
    c.ns = "urn:X";
    c.operation = "Busca";
    c.style = Style::Document;
    c.soapActionPattern = "urn:X/%operationName%";
    c.timeoutMs = 2000;

    servidor.route("POST", "/ws", fakes::Answer{200, {}, envelope("<BuscaResponse xmlns=\"urn:X\"><BuscaResult>ok</BuscaResult></BuscaResponse>")});
    net::HttpClient cliente;
    // call returns the response element itself, so BuscaResult is its child, and it throws Error
    // where invoke would hand back a failed Reply.
    const Element e = call(cliente, c);
    ASSERT_EQ(e.children.size(), 1);
    EXPECT_EQ(e.children[0].text, "ok");
    EXPECT_EQ(servidor.last().header("SOAPAction"), "\"urn:X/Busca\"");
    EXPECT_TRUE(servidor.last().body.contains("<Busca xmlns=\"urn:X\""));

    const struct {
        const char* what;
        fakes::Answer answer;
        // The body decides before the status: a 500 that carries a fault counts as Fault, while a
        // 503 with plain text counts as Transport. A 200 whose body is not the expected response
        // is Malformed.
        ReplyError kind;
    } casos[] = {
        {"fault", {500, {}, envelope("<soap:Fault xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                    "<faultcode>soap:Server</faultcode><faultstring>Viagem inexistente</faultstring>"
                                    "</soap:Fault>")},
         ReplyError::Fault},
        {"http error", {503, {}, "indisponível"}, ReplyError::Transport},
        {"not xml", {200, {}, "<html>"}, ReplyError::Malformed},
        {"other answer", {200, {}, envelope("<OutraResponse/>")}, ReplyError::Malformed},
    };
    for (const auto& caso : casos) {
        servidor.route("POST", "/ws", caso.answer);
        net::HttpClient http;
        try {
            call(http, c);
            ADD_FAILURE() << caso.what << ": no error";
        } catch (const Error& err) {
            EXPECT_EQ(err.reply().error, caso.kind) << caso.what;
            EXPECT_FALSE(QString::fromUtf8(err.what()).isEmpty()) << caso.what;
            if (caso.kind == ReplyError::Fault) {
                EXPECT_TRUE(QString::fromUtf8(err.what()).contains("Viagem inexistente"));
            }
        }
    }
}

TEST(Soap, Latin1RequestsKeepEveryCharacterAndLatin1AnswersAreRead) {
    const QString texto = QString::fromUtf8("Averbação <CT-e> & € 1");
    const QByteArray xml = writeRequest("urn:ATMWebSvr", "averbaCTe", {{"xmlCTe", texto}}, "ISO-8859-1");
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // ç is E7 and ã is E3 in Latin-1. The letter o is not a hex digit, so the escape ends before
    // it.
    EXPECT_TRUE(xml.contains("Averba\xe7\xe3o")) << "Latin-1 bytes";
    // € is U+20AC, and 0x20AC is 8364 in decimal.
    EXPECT_TRUE(xml.contains("&#8364;")) << "outside Latin-1: a character reference";
    QXmlStreamReader r(xml);
    QString lido;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"xmlCTe") lido = r.readElementText();
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(lido, texto);

    fakes::HttpServer server;
    // The XML declaration is removed, so the Content-Type charset alone tells the encoding. Read
    // as UTF-8, the XML default, the bytes E7 E3 would be invalid.
    server.route("POST", "/index.soap",
                 {200, {{"Content-Type", "text/xml; charset=ISO-8859-1"}},
                  envelope("<NS1:averbaCTeResponse xmlns:NS1=\"urn:ATMWebSvr\"><Response>Averba\xe7\xe3o</Response>"
                           "</NS1:averbaCTeResponse>")
                      .replace("<?xml version=\"1.0\"?>", "")});
    net::HttpClient client;
    Call c;
    c.url = QUrl(server.baseUrl().toString() + "/index.soap");
    c.ns = "urn:ATMWebSvr";
    c.operation = "averbaCTe";
    // No style is set, and the body sent is still the one writeRequest gives, so rpc is what a
    // Call uses by default.
    c.parts = {{"xmlCTe", texto}};
    c.encoding = "ISO-8859-1";
    const Element e = call(client, c);
    EXPECT_EQ(e.childText("Response"), QString::fromUtf8("Averbação"));
    EXPECT_EQ(server.last().header("Content-Type"), "text/xml; charset=ISO-8859-1");
    EXPECT_EQ(server.last().body, writeRequest("urn:ATMWebSvr", "averbaCTe", {{"xmlCTe", texto}}, "ISO-8859-1"));
}

// A short reply of references to references stands for a tree of billions of
// elements: it is refused within the reply's size, as is a long chain of text.
TEST(Soap, ReferencesThatExpandPastTheReplyLimitAreRefused) {
    QByteArray refs;
    // Each element refers three times to the next, n0 to n1 up to n39 to n40, so full expansion
    // would give 3^40 leaves, about 1.2 × 10^19.
    for (int i = 0; i < 40; ++i)
        refs += QByteArray("<N id=\"n%1\"><a href=\"#n%2\"/><b href=\"#n%2\"/><c href=\"#n%2\"/></N>")
                    .replace("%1", QByteArray::number(i))
                    .replace("%2", QByteArray::number(i + 1));
    // The last element holds text and no reference: the chain has neither a cycle nor a missing
    // target, so size is the only ground for refusal.
    refs += "<N id=\"n40\">folha</N>";
    const QByteArray bomba = envelope("<BuscaResponse><return href=\"#n0\"/></BuscaResponse>" + refs);
    ASSERT_LT(bomba.size(), 4096);
    const Reply r = readReply(bomba, "Busca");
    EXPECT_EQ(r.error, ReplyError::Malformed);
    EXPECT_TRUE(r.errorText.contains(QString::fromUtf8("além do limite"))) << r.errorText.toStdString();

    // Text repeated through references counts towards the limit too.
    const QByteArray texto = envelope("<BuscaResponse><return><a href=\"#t\"/><a href=\"#t\"/><a href=\"#t\"/></return>"
                                      "</BuscaResponse><T id=\"t\">" +
                                      QByteArray(400, 'x') + "</T>");
    // Expanded, the text counts 3 × 400 = 1200 characters: over 1000, under 2000. The reply as
    // written is about 650 bytes, so its own size would not reach the lower limit.
    EXPECT_EQ(readReply(texto, "Busca", 1000).error, ReplyError::Malformed);
    EXPECT_TRUE(readReply(texto, "Busca", 2000).ok());
}

// The texts a clerk reads name the service and its address, in Portuguese.
TEST(Soap, FailuresNameTheServiceAndAddress) {
    fakes::HttpServer servidor;
    Call c;
    c.url = QUrl(servidor.baseUrl().toString() + "/ws");
    c.service = "Consulta CEP";
    c.ns = "urn:X";
    c.operation = "Busca";
    c.timeoutMs = 2000;
    const struct {
        fakes::Answer answer;
        const char* texto;
    } casos[] = {
        {{200, {}, "<html/>"}, "a resposta não é um envelope SOAP"},
        {{500, {}, envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>CEP inválido"
                            "</faultstring></SOAP-ENV:Fault>")},
         "o serviço recusou a operação (SOAP fault SOAP-ENV:Server): CEP inválido"},
        {{200, {}, "late", 3000}, "não respondeu em 0,2 s"},
    };
    for (const auto& caso : casos) {
        servidor.route("POST", "/ws", caso.answer);
        // Only the delayed answer gets the short limit: it comes after 3000 ms, and 200 ms is told
        // as "0,2 s" with a decimal comma. The others keep 2000 ms so that they do not time out.
        c.timeoutMs = caso.answer.delayMs ? 200 : 2000;
        net::HttpClient http;
        const Reply r = invoke(http, c);
        // invoke does not throw on these failures; the text opens with the service and address,
        // and the reason follows.
        EXPECT_TRUE(r.errorText.startsWith("Consulta CEP (" + c.url.toString() + ")")) << r.errorText.toStdString();
        EXPECT_TRUE(r.errorText.contains(QString::fromUtf8(caso.texto))) << r.errorText.toStdString();
    }
}
