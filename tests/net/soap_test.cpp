// The rpc and document/literal envelopes written, the replies read back, and
// a failed call raised.
#include "net/soap.h"

#include "tests/fakes/http_server.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace net::soap;

namespace {

QByteArray envelope(const QByteArray& body) {
    return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body>" +
           body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

}  // namespace

TEST(Soap, RequestCarriesPartsInOrderAsEscapedText) {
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

    const struct {
        const char* what;
        QByteArray xml;
    } bad[] = {
        {"not xml", "garbage"},
        {"unclosed", envelope("<BuscaResponse><return>").left(80)},
        {"other answer", envelope("<OutraResponse/>")},
        {"not an envelope", "<html><body>500</body></html>"},
        {"entity", "<!DOCTYPE e [<!ENTITY x \"boom\">]>" + envelope("<BuscaResponse><return>&x;</return></BuscaResponse>")},
    };
    for (const auto& c : bad) {
        const Reply r = readReply(c.xml, "Busca");
        EXPECT_EQ(r.error, ReplyError::Malformed) << c.what;
        EXPECT_FALSE(r.errorText.isEmpty()) << c.what;
    }
}

TEST(Soap, DocumentLiteralRequestNestsQualifiedElementsAndMarksNil) {
    Node op{"ImportarViagem", {}, {}, {}, false};
    op.add("Login", "frigorifico");
    Node& viagem = op.add("Viagem");
    viagem.add("Identificador", "R & <1>");
    viagem.add("IdCliente").nil = true;
    viagem.add("Entregas").add("Entrega").add("Sequencia", "1");
    const QByteArray xml = writeDocumentRequest("http://svc.example/Service.asmx", op);

    QXmlStreamReader r(xml);
    QStringList caminho, vistos;
    QString nil, texto;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            caminho << r.name().toString();
            if (caminho.size() > 2) vistos << caminho.mid(2).join('/') + "@" + r.namespaceUri().toString();
            if (r.name() == u"IdCliente") nil = r.attributes().value("http://www.w3.org/2001/XMLSchema-instance", "nil").toString();
        } else if (t == QXmlStreamReader::Characters && caminho.last() == "Identificador") {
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
    const Element e = call(cliente, c);
    ASSERT_EQ(e.children.size(), 1);
    EXPECT_EQ(e.children[0].text, "ok");
    EXPECT_EQ(servidor.last().header("SOAPAction"), "\"urn:X/Busca\"");
    EXPECT_TRUE(servidor.last().body.contains("<Busca xmlns=\"urn:X\""));

    const struct {
        const char* what;
        fakes::Answer answer;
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
    EXPECT_TRUE(xml.contains("Averba\xe7\xe3o")) << "Latin-1 bytes";
    EXPECT_TRUE(xml.contains("&#8364;")) << "outside Latin-1: a character reference";
    QXmlStreamReader r(xml);
    QString lido;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"xmlCTe") lido = r.readElementText();
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(lido, texto);

    fakes::HttpServer server;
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
    c.parts = {{"xmlCTe", texto}};
    c.encoding = "ISO-8859-1";
    const Element e = call(client, c);
    EXPECT_EQ(e.childText("Response"), QString::fromUtf8("Averbação"));
    EXPECT_EQ(server.last().header("Content-Type"), "text/xml; charset=ISO-8859-1");
    EXPECT_EQ(server.last().body, writeRequest("urn:ATMWebSvr", "averbaCTe", {{"xmlCTe", texto}}, "ISO-8859-1"));
}
