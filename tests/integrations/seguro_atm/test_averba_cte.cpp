// The insurer's endorsement client: the answer documents read by kind, and,
// on the demo's insurer 2080 against the loopback insurer fake, the
// endorsement and its cancellation sent in ISO-8859-1 with the insurer's
// login, the CT-e that make no call, the faulty replies and a missing
// endpoint; the client registered behind the consoles' seam.

#include "integrations/seguro_atm/averba_cte.h"

#include "secrets/secret.h"
#include "integrations/conexao.h"
#include "tests/fakes/seguradora.h"
#include "tests/support/demo_fixture.h"

#include <QSettings>

namespace {

using namespace edoc::seguro;
using integracao::seguro_atm::AverbaCTe;
using integracao::seguro_atm::LeRetornoAverbacao;

// Literals here are UTF-8, so accented text has to be decoded as such before it is compared.
QString u8(const char* s) { return QString::fromUtf8(s); }

// An answer's kind is not simply the name of its element. The third row is an ERRO with code 001
// that carries a protocol number, and it counts as endorsed with protocol 456; the fourth, with
// code 016, stays an error. The second row shows that tag names match in lower case too, and
// fields missing from the answer come back empty.
TEST(RetornoAverbacao, TheKindComesFromTheAnswerAndItsFieldsFromThatNode) {
    const struct Caso {
        const char* xml;
        TTipoRetorno tipo;
        const char* protocolo;
        const char* codigo;
        const char* numDoc;
    } casos[] = {
        {"<Retorno><AVERBADO><NUMDOC>2081</NUMDOC><PROTOCOLO><DATA>29/12/2026</DATA><HORA>10:15:30</HORA>"
         "<PROTOCOLONUMERO>123</PROTOCOLONUMERO></PROTOCOLO></AVERBADO></Retorno>",
         trAverbado, "123", "", "2081"},
        {"<retorno><teste><numdoc>7</numdoc><protocolo><protocolonumero>9</protocolonumero></protocolo></teste>"
         "</retorno>",
         trTeste, "9", "", "7"},
        {"<Retorno><ERRO><NUMDOC>5</NUMDOC><ERRODETALHE><CODIGO>001</CODIGO><DESCCOMPLETA>Documento já averbado"
         "</DESCCOMPLETA><PROTOCOLO><PROTOCOLONUMERO>456</PROTOCOLONUMERO></PROTOCOLO></ERRODETALHE></ERRO></Retorno>",
         trAverbado, "456", "001", "5"},
        {"<Retorno><ERRO><ERRODETALHE><CODIGO>016</CODIGO><VALORENVIADO>10.00</VALORENVIADO><DESCCOMPLETA>Acima do "
         "limite</DESCCOMPLETA></ERRODETALHE></ERRO></Retorno>",
         trErroAverbacao, "", "016", ""},
        // "<TESTE>" without "<AVERBADO>": a test, whatever else the answer says.
        {"<Retorno><TESTE><NUMDOC>8</NUMDOC></TESTE><ERRO/></Retorno>", trTeste, "", "", "8"},
    };
    for (const Caso& c : casos) {
        const TXMLAverbacao r = LeRetornoAverbacao(u8(c.xml));
        EXPECT_EQ(r.tipoRetorno, c.tipo) << c.xml;
        EXPECT_EQ(r.ProtocoloAverbacao, u8(c.protocolo)) << c.xml;
        EXPECT_EQ(r.CodigoErro, u8(c.codigo)) << c.xml;
        EXPECT_EQ(r.NumDoc, u8(c.numDoc)) << c.xml;
        // The answer is kept whole beside the parsed fields.
        EXPECT_EQ(r.XML, u8(c.xml));
    }
    // Picked by position: index 3 is the 016 error and index 0 the plain endorsement, so new rows
    // belong at the end of the table.
    const TXMLAverbacao e = LeRetornoAverbacao(u8(casos[3].xml));
    EXPECT_EQ(e.ValorEnviado, u8("10.00"));
    EXPECT_EQ(e.DescCompletaErro, u8("Acima do limite"));
    EXPECT_EQ(LeRetornoAverbacao(u8(casos[0].xml)).DataAverbacao, u8("29/12/2026"));
}

TEST(RetornoAverbacao, AnswersThatCannotBeReadRaise) {
    // Plain text, a truncated document, one with a DOCTYPE and an entity, and well-formed XML of
    // an unknown kind all raise. None of them may pass as an insurer's error, which would be
    // returned as a normal result.
    for (const char* xml : {"", "Serviço fora do ar", "<Retorno><AVERBADO>",
                            "<!DOCTYPE r [<!ENTITY x \"y\">]><Retorno><ERRO>&x;</ERRO></Retorno>",
                            "<Retorno><OUTRO/></Retorno>"})
        EXPECT_THROW(LeRetornoAverbacao(u8(xml)), std::runtime_error) << xml;
}

// Runs AverbaCTe on the demo database with insurer 2080's row pointed at a local fake. The client
// takes address, login and documents from the tables, so the tests steer it by updating rows or
// switching the fake's mode, and then look at the result and at the requests that the fake
// recorded.
class Seguro : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        // Has to come first, since it provides the session used below.
        DemoTest::SetUp();
        QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        // Short, so that the slow mode of the fake runs into the timeout quickly.
        s.setValue(integracao::kTimeoutSetting, 250);
        // Writes the timeout to the file now, before any client reads it.
        s.sync();
        // The password is stored encrypted under the key that belongs to this database's path,
        // because the client decrypts what it finds in the column; plain text there makes the call
        // fail.
        exec("UPDATE KARVO_FIS.SEGURADORA SET USUARIO_WEB_SERVICE = :u, SENHA_WEB_SERVICE = :s, CODIGO_ATM = :c, "
             "ENDERECO_WEB_SERVICE = :e WHERE ID_SEGURADORA = 2080",
             {{"u", fake.usuario},
              {"s", edoc::encryptSecret(edoc::secretKey(session->path()), fake.senha)},
              {"c", fake.codigoAtm},
              {"e", fake.url()}});
    }
    fakes::Seguradora fake;
};

TEST_F(Seguro, TheEndorsementSendsTheAuthorisedXmlWithTheInsurersLoginInLatin1) {
    const TXMLAverbacao r = AverbaCTe(*session, kOperacaoAverbacao, 208001);
    EXPECT_EQ(r.tipoRetorno, trAverbado);
    EXPECT_EQ(r.NumDoc, u8("2081"));
    EXPECT_EQ(r.ProtocoloAverbacao, fake.protocolo);
    EXPECT_EQ(r.HoraAverbacao, fake.hora);
    EXPECT_TRUE(r.XML.contains(u8("<AVERBADO>")));

    // Exactly one request per endorsement; this also makes the call to last() valid.
    ASSERT_EQ(fake.server().requests().size(), 1);
    const auto& pedido = fake.server().last();
    EXPECT_EQ(pedido.header("SOAPAction"), "\"urn:ATMWebSvr#averbaCTe\"");
    // The header and the XML declaration must name the same encoding as the bytes that follow.
    EXPECT_EQ(pedido.header("Content-Type"), "text/xml; charset=ISO-8859-1");
    EXPECT_TRUE(pedido.body.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // The literal is split because a hex escape takes every hex digit after it, and the f of
    // "fico" is one. In Latin-1 the accented letter is the single byte ED; in UTF-8 it would be
    // two bytes and this check would fail.
    EXPECT_TRUE(pedido.body.contains("Frigor\xed" "fico")) << "the CT-e's text in Latin-1";
    EXPECT_EQ(fakes::Seguradora::operacao(pedido), u8("averbaCTe"));
    EXPECT_EQ(fakes::Seguradora::argumento(pedido, u8("codatm")), fake.codigoAtm);
    // Read back from the envelope, the argument must equal the stored document, so escaping and
    // re-encoding have lost nothing.
    EXPECT_EQ(fakes::Seguradora::argumento(pedido, u8("xmlCTe")),
              scalar("SELECT ARQUIVO_CTE FROM KARVO_FIS.CTE WHERE ID_CTE = 208001").toString());

    // Each kind of answer as the fake gives it.
    const struct {
        fakes::Seguradora::Modo modo;
        TTipoRetorno tipo;
    } casos[] = {{fakes::Seguradora::Modo::Teste, trTeste},
                 {fakes::Seguradora::Modo::Erro001, trAverbado},
                 {fakes::Seguradora::Modo::Erro, trErroAverbacao}};
    // The same CT-e is sent again in each round: an earlier endorsement does not stop AverbaCTe
    // from calling the insurer.
    for (const auto& c : casos) {
        fake.modo = c.modo;
        const TXMLAverbacao k = AverbaCTe(*session, kOperacaoAverbacao, 208001);
        EXPECT_EQ(k.tipoRetorno, c.tipo) << int(c.modo);
        // Code 001 means already endorsed, so the result carries the protocol number just as a
        // first endorsement does.
        if (c.modo == fakes::Seguradora::Modo::Erro001) {
            EXPECT_EQ(k.ProtocoloAverbacao, fake.protocolo);
        }
        if (c.modo == fakes::Seguradora::Modo::Erro) {
            EXPECT_EQ(k.CodigoErro, fake.codigoErro);
        }
    }
}

TEST_F(Seguro, TheCancellationSendsTheCancellationXml) {
    // Cancellation sends this column and not ARQUIVO_CTE, so the test gives it a recognisable
    // text.
    exec("UPDATE KARVO_FIS.CTE SET XML_CANCELAMENTO = '<procEventoCTe><tpEvento>110111</tpEvento></procEventoCTe>' "
         "WHERE ID_CTE = 208001");
    EXPECT_EQ(AverbaCTe(*session, kOperacaoCancelamento, 208001).tipoRetorno, trAverbado);
    EXPECT_EQ(fakes::Seguradora::argumento(fake.server().last(), u8("xmlCTe")),
              u8("<procEventoCTe><tpEvento>110111</tpEvento></procEventoCTe>"));
    // Another operation sends nothing.
    AverbaCTe(*session, 2, 208001);
    // Still the single request of the cancellation above.
    EXPECT_EQ(fake.server().requests().size(), 1);
}

TEST_F(Seguro, ACTeWithoutAnInsurerToNotifyMakesNoCall) {
    const struct {
        const char* sql;
        TTipoRetorno tipo;
    } casos[] = {
        {"SELECT 1 FROM DUAL", trNaoPossuiSeguradora},  // CT-e 208002: its insurance row is 'C'
        {"UPDATE KARVO_FIS.CTE_SEGURO SET RESPONSAVEL_SEGURO = 0 WHERE ID_CTE = 208002", trNaoPossuiSeguradora},
    };
    // The first statement changes nothing, so that round tests the demo row as it stands.
    for (const auto& c : casos) {
        exec(u8(c.sql));
        EXPECT_EQ(AverbaCTe(*session, kOperacaoCancelamento, 208002).tipoRetorno, c.tipo) << c.sql;
    }
    // The order matters, because the updates add up. Each condition that blocks the call is undone
    // by the next row, 4 after 0 for RESPONSAVEL_SEGURO and 0 after 1 for TIPO_CTE, so each result
    // comes from one change alone. The last row switches the web service off and gets its own
    // kind.
    const struct {
        const char* sql;
        TTipoRetorno tipo;
    } outros[] = {
        {"UPDATE KARVO_FIS.CTE_SEGURO SET RESPONSAVEL_SEGURO = 0 WHERE ID_CTE = 208001", trNaoPossuiSeguradora},
        {"UPDATE KARVO_FIS.CTE_SEGURO SET RESPONSAVEL_SEGURO = 4 WHERE ID_CTE = 208001", trAverbado},
        {"UPDATE KARVO_FIS.CTE SET TIPO_CTE = 1 WHERE ID_CTE = 208001", trNaoPossuiSeguradora},
        {"UPDATE KARVO_FIS.CTE SET TIPO_CTE = 0 WHERE ID_CTE = 208001", trAverbado},
        {"UPDATE KARVO_FIS.SEGURADORA SET UTILIZA_WEB_SERVICE = 0 WHERE ID_SEGURADORA = 2080", trNaoUtilizaWebService},
    };
    for (const auto& c : outros) {
        exec(u8(c.sql));
        EXPECT_EQ(AverbaCTe(*session, kOperacaoAverbacao, 208001).tipoRetorno, c.tipo) << c.sql;
    }
    // CT-e 208002 added none, and neither did the three blocked rounds of 208001.
    EXPECT_EQ(fake.server().requests().size(), 2);  // the two endorsed ones only
}

TEST_F(Seguro, AWrongLoginIsTheInsurersErrorAndFaultyRepliesRaise) {
    // The fake rejects the unknown code with an answer of its own, so this comes back as a result
    // with code 930 and not as an exception.
    exec("UPDATE KARVO_FIS.SEGURADORA SET CODIGO_ATM = '999' WHERE ID_SEGURADORA = 2080");
    const TXMLAverbacao r = AverbaCTe(*session, kOperacaoAverbacao, 208001);
    EXPECT_EQ(r.tipoRetorno, trErroAverbacao);
    EXPECT_EQ(r.CodigoErro, u8("930"));
    // The right code is put back so that the rounds below fail because of the fake's mode and not
    // because of the login.
    exec("UPDATE KARVO_FIS.SEGURADORA SET CODIGO_ATM = :c WHERE ID_SEGURADORA = 2080", {{"c", fake.codigoAtm}});

    // Here no usable answer arrives, so there is no kind to return and the call must throw. Lento
    // depends on the short timeout set in SetUp.
    for (const auto modo : {fakes::Seguradora::Modo::Falha, fakes::Seguradora::Modo::NaoXml,
                            fakes::Seguradora::Modo::SemResposta, fakes::Seguradora::Modo::Vazio,
                            fakes::Seguradora::Modo::Lento}) {
        fake.modo = modo;
        EXPECT_THROW(AverbaCTe(*session, kOperacaoAverbacao, 208001), std::exception) << int(modo);
    }
    exec("UPDATE KARVO_FIS.SEGURADORA SET ENDERECO_WEB_SERVICE = :e WHERE ID_SEGURADORA = 2080",
         {{"e", fakes::Seguradora::urlRecusada()}});
    // A refused connection names the step, the insurer and its address.
    try {
        AverbaCTe(*session, kOperacaoAverbacao, 208001);
        // Reached only if nothing was thrown; without it a call that succeeded would pass the test
        // unnoticed.
        ADD_FAILURE() << "a refused connection went through";
    } catch (const std::exception& e) {
        const QString m = QString::fromUtf8(e.what());
        EXPECT_TRUE(m.startsWith(u8("o serviço de averbação da seguradora "))) << e.what();
        EXPECT_TRUE(m.contains("(http://127.0.0.1:")) << e.what();
    }
}

TEST_F(Seguro, WithoutAnEndpointOrAReadablePasswordNothingIsSent) {
    // The second statement sets an address again because the first cleared it; otherwise the
    // missing endpoint would be reported before the password was looked at. 'em claro' is not
    // something encryptSecret produced, so decryption fails.
    const struct {
        const char* sql;
        const char* trecho;
    } casos[] = {
        {"UPDATE KARVO_FIS.SEGURADORA SET ENDERECO_WEB_SERVICE = NULL", "endereço do serviço de averbação"},
        {"UPDATE KARVO_FIS.SEGURADORA SET ENDERECO_WEB_SERVICE = 'http://127.0.0.1:9/index.soap', "
         "SENHA_WEB_SERVICE = 'em claro'",
         "decifrar a senha"},
    };
    for (const auto& c : casos) {
        exec(u8(c.sql));
        try {
            AverbaCTe(*session, kOperacaoAverbacao, 208001);
            ADD_FAILURE() << c.sql;
        } catch (const std::runtime_error& e) {
            // The text tells the two causes apart. In the second case the address is not the
            // fake's, so the message about the password is what shows that the call stopped before
            // connecting.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u8(c.trecho))) << e.what();
        }
    }
    EXPECT_TRUE(fake.server().requests().isEmpty());
}

TEST_F(Seguro, TheClientAnswersBehindTheConsolesSeam) {
    integracao::seguro_atm::instala();
    // Fatal on purpose: the next line dereferences the pointer.
    ASSERT_NE(clienteAverbacao(), nullptr);
    EXPECT_EQ(clienteAverbacao()->AverbaCTe(*session, kOperacaoAverbacao, 208001).tipoRetorno, trAverbado);
    // The registration outlives this test, so it is removed to keep later tests in the same
    // process from finding the client.
    registraClienteAverbacao(nullptr);
}

}  // namespace
