// The insurer's fake as its endorsement client meets it: the RPC answer of
// each kind with the CT-e's number and the protocol, a wrong login, and the
// faults (SOAP fault, not XML, no answer, empty, too late, refused).
#include "tests/fakes/seguradora.h"

#include <net/soap.h>

#include <gtest/gtest.h>

namespace {

using Modo = fakes::Seguradora::Modo;

// Number 4711 and series 1 come back in the answers as NUMDOC and SERIEDOC, so a change here must
// be repeated in the expected text.
const QString kCte = QStringLiteral(
    "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte><ide><serie>1</serie><nCT>4711</nCT></ide>"
    "<emit><CNPJ>44555666000181</CNPJ></emit></infCte></CTe>");

// The default password is the one the fake accepts; any test that passes another gets the login
// error instead of the answer set by `modo`.
net::soap::Call chamada(const QString& url, const QString& senha = QStringLiteral("s3nh4-averba")) {
    net::soap::Call c;
    c.url = QUrl(url);
    c.ns = QStringLiteral("urn:ATMWebSvr");
    c.operation = QStringLiteral("averbaCTe");
    // The placeholder is replaced by the operation name, giving urn:ATMWebSvr#averbaCTe, which
    // goes out in double quotes in the SOAPAction header.
    c.soapActionPattern = QStringLiteral("urn:ATMWebSvr#%operationName%");
    c.parts = {{"usuario", "frigorifico"}, {"senha", senha}, {"codatm", "1234567"}, {"xmlCTe", kCte}};
    // Short enough that the slow mode's 2000 ms delay runs into it, and the bound for every other
    // call here.
    c.timeoutMs = 300;
    c.credentialInBody = true;
    return c;
}

TEST(SeguradoraFalsa, AnswersEachKindAsTheEndorsementDocument) {
    struct Caso {
        Modo modo;
        const char* no;
        const char* trecho;
    };
    const Caso casos[] = {
        {Modo::Averbado, "<AVERBADO>", "<PROTOCOLONUMERO>06513226000000000000000000000000000123</PROTOCOLONUMERO>"},
        {Modo::Teste, "<TESTE>", "<DATA>29/12/2026</DATA><HORA>10:15:30</HORA>"},
        {Modo::Erro001, "<ERRO>", "<CODIGO>001</CODIGO>"},
        {Modo::Erro, "<ERRO>", "<CODIGO>016</CODIGO>"},
    };
    fakes::Seguradora seguradora;
    net::HttpClient http;
    // One server serves all the cases: `modo` is changed between calls, and each answer follows
    // the mode set just before it.
    for (const Caso& c : casos) {
        seguradora.modo = c.modo;
        const net::soap::Reply r = net::soap::invoke(http, chamada(seguradora.url()));
        ASSERT_TRUE(r.ok()) << r.errorText.toStdString();
        // Stops the test before the pointer is followed on the next line.
        ASSERT_NE(r.result(), nullptr);
        const QString doc = r.result()->text;
        EXPECT_TRUE(doc.contains(QLatin1String(c.no))) << doc.toStdString();
        EXPECT_TRUE(doc.contains(QLatin1String(c.trecho))) << doc.toStdString();
        EXPECT_TRUE(doc.contains("<NUMDOC>4711</NUMDOC><SERIEDOC>1</SERIEDOC>")) << doc.toStdString();
    }
    // The 001 error carries the protocol in its detail; the accented text survives ISO-8859-1.
    seguradora.modo = Modo::Erro001;
    const QString doc = net::soap::invoke(http, chamada(seguradora.url())).result()->text;
    EXPECT_TRUE(doc.contains("Documento já averbado<")) << doc.toStdString();
    EXPECT_TRUE(doc.contains("</DESCCOMPLETA><PROTOCOLO>"));
    const auto& pedido = seguradora.server().last();
    EXPECT_EQ(fakes::Seguradora::operacao(pedido), "averbaCTe");
    // The CT-e travels as text inside the envelope, so equality with `kCte` shows that its markup
    // and quotes survive the trip unchanged.
    EXPECT_EQ(fakes::Seguradora::argumento(pedido, "xmlCTe"), kCte);
    EXPECT_EQ(pedido.header("SOAPAction"), "\"urn:ATMWebSvr#averbaCTe\"");
}

TEST(SeguradoraFalsa, AWrongLoginIsAnErrorOfItsOwn) {
    fakes::Seguradora seguradora;
    net::HttpClient http;
    const net::soap::Reply r = net::soap::invoke(http, chamada(seguradora.url(), "outra"));
    // The call itself succeeds: a refused login is an error inside the returned document, so
    // `ok()` alone does not tell that the endorsement was made.
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.result()->text.contains("<ERRO><ERRODETALHE><CODIGO>930</CODIGO>"));
    EXPECT_FALSE(r.result()->text.contains("PROTOCOLO"));
}

TEST(SeguradoraFalsa, FaultsReachTheClientAsFailures) {
    struct Caso {
        Modo modo;
        net::soap::ReplyError erro;
    };
    // An empty body and one that is not XML both count as malformed, while the slow answer is a
    // transport failure because the client gives up at 300 ms, long before the 2000 ms are over.
    const Caso casos[] = {{Modo::Falha, net::soap::ReplyError::Fault},
                          {Modo::NaoXml, net::soap::ReplyError::Malformed},
                          {Modo::Vazio, net::soap::ReplyError::Malformed},
                          {Modo::Lento, net::soap::ReplyError::Transport}};
    fakes::Seguradora seguradora;
    seguradora.atrasoMs = 2000;
    net::HttpClient http;
    for (const Caso& c : casos) {
        seguradora.modo = c.modo;
        const net::soap::Reply r = net::soap::invoke(http, chamada(seguradora.url()));
        EXPECT_EQ(r.error, c.erro) << int(c.modo) << " " << r.errorText.toStdString();
    }
    seguradora.modo = Modo::SemResposta;
    const net::soap::Reply semResposta = net::soap::invoke(http, chamada(seguradora.url()));
    // Either outcome is accepted, a failed reply or a good one with no result, so a caller has to
    // check both before reading the text.
    EXPECT_TRUE(!semResposta.ok() || semResposta.result() == nullptr);
    // The address comes from a static function, not from the running fake, and the check is on the
    // HTTP error kind, which tells a refused connection from other transport failures.
    const net::soap::Reply recusada = net::soap::invoke(http, chamada(fakes::Seguradora::urlRecusada()));
    EXPECT_EQ(recusada.http, net::ErrorKind::ConnectionRefused);
}

}  // namespace
