/*
 * Checks the fiscal document components against a fake service that runs inside the test. The
 * first tests take the parts one by one: opening the certificate file, signing, strict XML reading
 * and the SOAP envelope. The fixture then starts the fake, writes a configuration file for each
 * kind of document and gives the component its state, certificate and password decoder. Requests
 * go over TLS to the fake, which records them and can be told to answer badly, so tests look both
 * at the text returned or thrown and at what was sent.
 */
#include "tests/fakes/sefaz_falsa.h"
#include "tests/support/temp_db.h"

#include <dfe/assinatura.h>
#include <dfe/certificado.h>
#include <dfe/componentes.h>
#include <dfe/soap.h>
#include <dfe/xml.h>
#include <hostdb/clock.h>
#include <net/http.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using karvo_test::TempFolder;
using Roteiro = fakes::SefazFalsa::Roteiro;

// The certificate's password in plain form. The fixture's components hold another text and reach
// this one through their decoder.
const QString kSenha = QStringLiteral("s3nh@-do-A1");

// Tests alter this note by searching for its exact <nNF> and <vNF> text. If that text changes here
// but not there, the replacement does nothing and the "altered" note still verifies.
const QByteArray kNFe =
    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe51261211222333000181550010000012341000012345\" "
    "versao=\"4.00\"><ide><cUF>51</cUF><nNF>1234</nNF></ide><total><vNF>1500.00</vNF></total></infNFe></NFe>";

// One A1 per test program: the RSA key is the slow part.
QString a1(const TempFolder& dir) {
    const QString arquivo = dir.file("a1.pfx");
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    // Valid since yesterday, so it can be used at once, and for 40 more days, the figure the
    // expiry checks look for. The key's path lies outside `dir`, so calls with different folders
    // share it.
    dfe::criaPkcs12Autoassinado(arquivo, kSenha, "EMPRESA TESTE:11222333000181", agora.addDays(-1), agora.addDays(40),
                                QDir::temp().filePath("karvo-dfe-tests.key"));
    return arquivo;
}

QString mensagem(const std::exception& e) { return QString::fromUtf8(e.what()); }

TEST(Certificado, OpensTheA1AndNamesTheFileButNeverThePasswordOnFailure) {
    TempFolder dir;
    const QString arquivo = a1(dir);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &st), 0);
    // Only the owner may read or write the file, as it holds the private key.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const dfe::CertificadoA1 c = dfe::carregaPkcs12(arquivo, kSenha);
    EXPECT_FALSE(c.certificado.isNull());
    EXPECT_FALSE(c.chave.isNull());
    // daysTo counts calendar days, so a run across midnight may be off by one.
    EXPECT_NEAR(double(QDateTime::currentDateTimeUtc().daysTo(c.vencimento)), 40, 1);

    const QFile lixo(dir.file("lixo.pfx"));
    QFile f(dir.file("lixo.pfx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a certificate");
    f.close();
    // A wrong password, an absent file and a file that is no certificate. Each must throw
    // CertificadoError with the path in its text and the password left out; another type of
    // exception would escape the catch and fail the test.
    for (const auto& [caminho, senha] : {std::pair{arquivo, QStringLiteral("senha-errada")},
                                         std::pair{dir.file("nao-existe.pfx"), kSenha},
                                         std::pair{dir.file("lixo.pfx"), kSenha}}) {
        try {
            dfe::carregaPkcs12(caminho, senha);
            ADD_FAILURE() << "opened " << caminho.toStdString();
        } catch (const dfe::CertificadoError& e) {
            EXPECT_TRUE(mensagem(e).contains(caminho)) << e.what();
            EXPECT_FALSE(mensagem(e).contains(senha)) << e.what();
        }
    }
}

TEST(Assinatura, SignedElementVerifiesHereAndWithXmlsec1AndFailsOnceADigitChanges) {
    TempFolder dir;
    const dfe::CertificadoA1 c = dfe::carregaPkcs12(a1(dir), kSenha);
    const QByteArray assinado = dfe::assinaXml(kNFe, "infNFe", c);
    EXPECT_TRUE(assinado.contains("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"));
    // The reference is the element's Id after a "#", which ties the signature to infNFe.
    EXPECT_TRUE(assinado.contains("URI=\"#NFe51261211222333000181550010000012341000012345\""));
    EXPECT_GT(assinado.indexOf("<Signature"), assinado.indexOf("</infNFe>")) << "after the signed element, inside NFe";
    QString erro;
    EXPECT_TRUE(dfe::verificaAssinatura(assinado, &erro)) << erro.toStdString();

    QByteArray alterado = assinado;
    // Changes the signed content and leaves the signature as it was, so the digest no longer
    // matches.
    alterado.replace("<vNF>1500.00</vNF>", "<vNF>1600.00</vNF>");
    EXPECT_FALSE(dfe::verificaAssinatura(alterado, &erro));

    // A second opinion from an independent program. The skip ends the test here, after the checks
    // above have already run.
    const QString xmlsec1 = QStandardPaths::findExecutable("xmlsec1");
    if (xmlsec1.isEmpty()) GTEST_SKIP() << "xmlsec1 is not installed";
    QFile pem(dir.file("a1.pem"));
    ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
    // The certificate is self-signed, so it has to be handed over as its own trusted root.
    pem.write(c.certificadoPem);
    pem.close();
    auto verifica = [&](const QByteArray& xml) {
        QFile f(dir.file("doc.xml"));
        f.open(QIODevice::WriteOnly);
        f.write(xml);
        f.close();
        QProcess p;
        // Without a DTD xmlsec1 does not know that Id is an identifier, and could not resolve the
        // "#" reference; --id-attr tells it so for infNFe.
        p.start(xmlsec1, {"--verify", "--id-attr:Id", "infNFe", "--trusted-pem", dir.file("a1.pem"), dir.file("doc.xml")});
        p.waitForFinished(60000);
        return p.exitCode();
    };
    // Exit code zero means the signature verified.
    EXPECT_EQ(verifica(assinado), 0);
    EXPECT_NE(verifica(alterado), 0);
}

TEST(Xml, ADoctypeOrEntityCountsAsMalformed) {
    // An internal entity, an external DOCTYPE, a wrongly closed tag and an empty text. The first
    // two are well-formed XML and are refused all the same.
    for (const char* texto :
         {"<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>", "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>", "<r><a></r>", ""}) {
        EXPECT_THROW(dfe::parseXml(texto), dfe::XmlError) << texto;
    }
    EXPECT_NO_THROW(dfe::parseXml("<r><a>1</a></r>"));
}

// Gives each test a running fake, one configuration file per kind of document and an `nfe` ready
// to call. Tests that need another kind or another setting call `configura` again.
class Componentes : public ::testing::Test {
protected:
    void SetUp() override {
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        sefaz->escreveIni(dir.file("nfe.ini"), "MT", {"NFeStatusServico4", "NFeAutorizacao4"}, 3000);
        sefaz->escreveIni(dir.file("cte.ini"), "MT", {"CTeStatusServicoV4"}, 3000);
        sefaz->escreveIni(dir.file("mdfe.ini"), "MT", {"MDFeStatusServico"}, 3000);
        // Must come before `configura`, which copies this path into the component.
        arquivo = a1(dir);
        configura(nfe, "nfe.ini");
    }
    void configura(dfe::TspdComponente& c, const char* ini) {
        c.LoadConfig(dir.file(ini));
        c.UF = "MT";
        c.CNPJ = "11222333000181";
        c.CaminhoCertificado = arquivo;
        c.SenhaCertificado = "cifrada";  // as stored
        // Turns the stored text into the password and any other text into an empty string.
        c.setDecifradorSenha([](const QString& s) { return s == "cifrada" ? kSenha : QString(); });
    }

    // Declared before `sefaz`, so it is destroyed after it: the fake was given this folder's path.
    TempFolder dir;
    std::unique_ptr<fakes::SefazFalsa> sefaz;
    QString arquivo;
    dfe::TspdNFe nfe;
};

TEST_F(Componentes, StatusOfTheThreeKindsGoesOverTlsWithTheClientCertificate) {
    dfe::TspdCTe cte;
    dfe::TspdMDFe mdfe;
    configura(cte, "cte.ini");
    configura(mdfe, "mdfe.ini");
    const QString rn = nfe.StatusDoServico();
    EXPECT_TRUE(rn.startsWith("<retConsStatServ")) << rn.toStdString();
    EXPECT_TRUE(rn.contains("<cStat>107</cStat>"));
    EXPECT_TRUE(cte.StatusDoServico().contains("retConsStatServCTe"));
    EXPECT_TRUE(mdfe.StatusDoServicoMDFe().contains("retConsStatServMDFe"));
    // One request for each call in the order made, so index 2 is the MDF-e.
    ASSERT_EQ(sefaz->requests().size(), 3);
    const fakes::RecordedRequest& r = sefaz->requests().first();
    EXPECT_EQ(r.path, "/ws/NFeStatusServico4");
    EXPECT_TRUE(r.header("Content-Type").startsWith("application/soap+xml"));
    // The state is sent as its number: MT becomes 51.
    EXPECT_TRUE(r.body.contains("<tpAmb>2</tpAmb><cUF>51</cUF><xServ>STATUS</xServ>"));
    // The certificate the fake saw in the TLS handshake is the one in the file, so the client
    // really presented it.
    EXPECT_EQ(r.peerCertificate, dfe::carregaPkcs12(arquivo, kSenha).certificado);
    EXPECT_TRUE(sefaz->requests()[2].body.contains("<mdfeCabecMsg")) << "MDF-e carries its header";

    nfe.ModoOperacao = dfe::moContingencia;
    nfe.StatusDoServico();
    EXPECT_EQ(sefaz->requests().last().queryValue("svc"), "1") << "contingency has its own endpoint";
    EXPECT_NEAR(double(QDateTime::currentDateTimeUtc().daysTo(nfe.VencimentoCertificado())), 40, 1);
}

TEST_F(Componentes, EveryFailureIsOneTextNamingServiceAndEndpoint) {
    const struct {
        Roteiro roteiro;
        const char* causa;
    } casos[] = {{Roteiro::Malformado, "XML malformado"},
                 {Roteiro::Vazio, "resposta vazia"},
                 {Roteiro::Falha500, "Erro interno do servidor"},
                 {Roteiro::Lento, "não respondeu em 3 s"}};
    // The start common to each failure text: the service's name and its address.
    const QString servico = QStringLiteral("Serviço NFeStatusServico4 (%1)").arg(sefaz->url("NFeStatusServico4"));
    for (const auto& c : casos) {
        // The slow case waits 6000 against the limit of 3000 in the configuration file, which the
        // text reports as 3 s.
        sefaz->roteiro("NFeStatusServico4", c.roteiro, 6000);
        try {
            nfe.StatusDoServico();
            // Reached only if nothing was thrown. It does not end the test, so the remaining
            // causes are still tried.
            ADD_FAILURE() << c.causa;
        } catch (const dfe::DfeError& e) {
            EXPECT_TRUE(mensagem(e).startsWith(servico)) << e.what();
            EXPECT_TRUE(mensagem(e).contains(QString::fromUtf8(c.causa))) << e.what();
        }
    }
    // A rejection is an answer: the caller reads it.
    sefaz->roteiro("NFeStatusServico4", Roteiro::Rejeitado);
    EXPECT_TRUE(nfe.StatusDoServico().contains("<cStat>108</cStat>"));

    // From here on nothing listens on the port. Only the start of the text is compared, not the
    // cause.
    sefaz->fecha();
    try {
        nfe.StatusDoServico();
        ADD_FAILURE() << "closed port";
    } catch (const dfe::DfeError& e) {
        EXPECT_TRUE(mensagem(e).startsWith(servico)) << e.what();
    }
}

TEST_F(Componentes, NoEndpointOrCertificateFailsBeforeAnyRequest) {
    // The configuration file was written for MT only, so SP has no address.
    nfe.UF = "SP";
    EXPECT_THROW(
        {
            try {
                nfe.StatusDoServico();
            } catch (const dfe::DfeError& e) {
                EXPECT_EQ(mensagem(e), QString::fromUtf8("Serviço NFeStatusServico4 sem endereço configurado para SP em homologação"));
                // Thrown again so that EXPECT_THROW sees it; the inner catch is there only to
                // compare the text.
                throw;
            }
        },
        dfe::DfeError);
    nfe.UF = "MT";
    // The decoder now gives a wrong password, so opening the certificate fails. The text has to
    // name the file and leave out what the decoder returned.
    nfe.setDecifradorSenha([](const QString&) { return QStringLiteral("errada"); });
    try {
        nfe.StatusDoServico();
        ADD_FAILURE();
    } catch (const dfe::DfeError& e) {
        EXPECT_TRUE(mensagem(e).contains(arquivo)) << e.what();
        EXPECT_FALSE(mensagem(e).contains("errada"));
    }
    // Shows that both failures came before anything was sent.
    EXPECT_TRUE(sefaz->requests().isEmpty());
}

TEST_F(Componentes, TheFakeRefusesARequestWithoutClientCertificateAndABadSignatureGets297) {
    net::Request req;
    req.method = "POST";
    req.url = QUrl(sefaz->url("NFeStatusServico4"));
    req.body = "<x/>";
    // Trusting the fake's authority lets the client accept the server's side of TLS. The request
    // offers no certificate of its own, and that is what the 403 answers.
    req.caCertificates = QSslCertificate::fromPath(sefaz->arquivoAutoridade());
    net::HttpClient http;
    EXPECT_EQ(http.send(req).status, 403);

    // Calls `chamar` with the text as given, so a note altered after signing goes out as it
    // stands.
    struct Envio : dfe::TspdNFe {
        QString envia(const QString& xml) {
            return chamar("NFeAutorizacao4", xml.toUtf8(), "nfeDadosMsg",
                          "http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4");
        }
    } envio;
    // A bare note: the signature is what this checks, not the schema.
    sefaz->esquemas({});
    envio.LoadConfig(dir.file("nfe.ini"));
    // Switched off in the component as well as in the fake, since either check could stop the bare
    // note before its signature is looked at.
    envio.ValidarEsquemaAntesEnvio = false;
    envio.UF = "MT";
    envio.CaminhoCertificado = arquivo;
    // This component gets no decoder, so it is given the password as it is.
    envio.SenhaCertificado = kSenha;
    const QString assinado = envio.AssinarNota(QString::fromUtf8(kNFe));
    EXPECT_TRUE(envio.envia(assinado).contains("<cStat>103</cStat>"));
    QString alterado = assinado;
    // Altered after signing: the same call that was answered with 103 now gets 297.
    alterado.replace("<nNF>1234</nNF>", "<nNF>1235</nNF>");
    EXPECT_TRUE(envio.envia(alterado).contains("<cStat>297</cStat>"));
}

// The fake dates its answers by the program's clock, but never before the
// issue of the note it authorises (a note of the 29th answered on the 28th).
TEST_F(Componentes, TheFakesProtocolIsDatedByTheClockAndNeverBeforeTheNotesIssue) {
    // The dates alone are looked at: the small note is no schema's.
    sefaz->esquemas(QString());
    // The file from SetUp lacks the service that answers for a receipt. `nfe` has already loaded
    // that one, so it has to be configured again after the rewrite.
    sefaz->escreveIni(dir.file("nfe.ini"), "MT", {"NFeAutorizacao4", "NFeRetAutorizacao4"}, 3000);
    configura(nfe, "nfe.ini");
    nfe.ValidarEsquemaAntesEnvio = false;
    QByteArray nota = kNFe;
    // The issue time goes in before the note is signed, so the signature covers it.
    nota.replace("<nNF>1234</nNF>", "<nNF>1234</nNF><dhEmi>2026-12-29T09:00:00-04:00</dhEmi>");
    // The first clock stands almost a day before the issue at 09:00 on the 29th, and the answer is
    // dated five seconds after the issue. The second is an hour past the issue and is used
    // unchanged.
    const struct {
        QDateTime relogio;
        const char* recebido;
    } casos[] = {{QDateTime(QDate(2026, 12, 28), QTime(9, 0, 5)), "2026-12-29T09:00:05-04:00"},
                 {QDateTime(QDate(2026, 12, 29), QTime(10, 0)), "2026-12-29T10:00:00-04:00"}};
    for (const auto& c : casos) {
        // Holds the program's clock for one pass of the loop only.
        hostdb::clock::Fixed relogio(c.relogio);
        const QString lote = nfe.EnviarNF("1", nfe.AssinarNota(QString::fromUtf8(nota)));
        // Cuts out the receipt number between its tags; the next call asks for the result with it.
        const QString recibo = lote.section("<nRec>", 1).section("</nRec>", 0, 0);
        // Keeps only what follows the protocol's opening tag, so the date must be found there and
        // not earlier in the answer.
        const QString prot = nfe.ConsultarRecibo(recibo).section("<protNFe", 1);
        const QString esperado = "<dhRecbto>" + QString::fromLatin1(c.recebido) + "</dhRecbto>";
        EXPECT_TRUE(lote.contains(esperado)) << lote.toStdString();
        EXPECT_TRUE(prot.contains(esperado)) << c.recebido << "\n" << prot.toStdString();
    }
}

TEST(Soap, TheResultElementComesWithoutEnvelopeAndAFaultIsAnError) {
    // The content goes unchanged into the message element, each keeping its own namespace.
    const QByteArray env = dfe::envelopeSoap12("<consStatServ xmlns=\"urn:n\"/>", "nfeDadosMsg", "urn:w");
    EXPECT_TRUE(env.contains("<soap12:Body><nfeDadosMsg xmlns=\"urn:w\"><consStatServ xmlns=\"urn:n\"/></nfeDadosMsg>"));
    const QByteArray resposta =
        "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
        "<nfeResultMsg xmlns=\"urn:w\"><retConsStatServ xmlns=\"urn:n\"><cStat>107</cStat></retConsStatServ>"
        "</nfeResultMsg></soap12:Body></soap12:Envelope>";
    // Both the envelope and the nfeResultMsg around the answer are removed, while the answer's own
    // namespace declaration stays.
    EXPECT_EQ(dfe::resultadoSoap12(resposta), "<retConsStatServ xmlns=\"urn:n\"><cStat>107</cStat></retConsStatServ>");
    // Well-formed XML without a SOAP envelope is an error, not an empty result.
    EXPECT_THROW(dfe::resultadoSoap12("<a/>"), dfe::XmlError);
}

}  // namespace
