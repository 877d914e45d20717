// The rpc envelope written and the replies read back.
#include "net/soap.h"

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
