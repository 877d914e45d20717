/*
 * Drives ClienteManager over real HTTP against a fake manager on the loopback interface, then
 * checks the functions that read the manager's text replies. The fixture opens a new database,
 * derives the secret key from its path and encrypts the password with that key, so a client built
 * on the same path can decrypt what configurar receives. A test first writes any setting it needs,
 * then builds a client, calls configurar and sends with get or post. Failures surface as
 * ErroManager, whose text is checked for what it must name and, in the credential tests, for the
 * password it must not carry. The reader tests near the end need no client and work on strings
 * alone.
 */
#include "edoc/manager_client/endereco_manager.h"
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/manager_client/retornos_manager.h"
#include "secrets/secret.h"

#include "tests/fakes/document_manager.h"
#include "tests/fakes/opcoes_manager.h"
#include "tests/support/paths.h"
#include "tests/support/temp_db.h"

#include <gtest/gtest.h>

#include <hostdb/hostdb.h>

#include <QCommandLineParser>
#include <QFile>
#include <QSettings>
#include <QSslKey>
#include <QTcpServer>

using edoc::manager::ClienteManager;
using edoc::manager::ErroManager;
using edoc::manager::ParametrosManager;

namespace {

// A new database: only its settings (the secret key, the client's settings) are used.
class ClienteManagerTest : public ::testing::Test {
protected:
    // The key is taken from the opened session's path, so the open has to come first. Tests hand
    // that same path to ClienteManager, which is what lets the client decrypt a password encrypted
    // here.
    void SetUp() override {
        hostdb::OpenOptions o;
        o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
        session = hostdb::Session::open(dir.file("karvo.db"), o);
        key = edoc::secretKey(session->path());
    }
    // The QSettings object is a temporary: it is destroyed at the end of the statement and writes
    // its change to the file then. Tests call this before they build the client that should see
    // the value, since a client built earlier is not relied on to notice it.
    void setting(const char* nome, const QVariant& valor) {
        QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(nome, valor);
    }
    // The values are positional: host, port, group, user, encrypted password, delimiter and CNPJ.
    // The password is encrypted on each call with the fixture's key, so a test passes clear text
    // and the client still receives what configurar expects.
    ParametrosManager parametros(const QString& senha = "s3nha") {
        return {"127.0.0.1", manager.baseUrl().port(), "GRUPO1", "edoc", edoc::encryptSecret(key, senha), "|",
                "11222333000181"};
    }
    // The message a failing request raises.
    QString falha(ClienteManager& c, const QString& caminho) {
        // Catches ErroManager alone; any other exception leaves the helper and fails the test.
        try {
            c.get(caminho);
        } catch (const ErroManager& e) {
            return e.mensagem();
        }
        // A request that succeeds yields a text that matches none of the expected fragments. A
        // check that something is absent would pass on it, so such checks stand beside one that
        // demands a real message.
        return "no failure";
    }

    // Members are destroyed in reverse order, so the session closes before the folder that holds
    // its database goes away. Keep the folder declared first.
    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    QByteArray key;
    fakes::DocumentManager manager;
};

// The fake's routes are given below /ManagerAPIWeb/, while the client is called with the whole
// path. The cookie is checked twice: by the fake as a parsed cookie and below as the raw header,
// where the closing semicolon is part of the text.
TEST_F(ClienteManagerTest, TheCookieCarriesTheCompanyAndTheDecryptedPasswordOnly) {
    ClienteManager c(session->path());
    c.configurar(parametros());
    EXPECT_EQ(c.ServerURL(), "http://127.0.0.1:" + QString::number(manager.baseUrl().port()));
    EXPECT_EQ(c.delimitador(), "|");
    manager.expectCookie(QNetworkCookie("ManagerAPIWeb", "cnpj=11222333000181&grupo=GRUPO1&usuario=edoc&senha=s3nha"));
    manager.answer("GET", "nfe/status", fakes::Answer{200, {}, "ok", 0});
    manager.answer("POST", "nfe/resolve", fakes::Answer{200, {}, "resolvida", 0});
    EXPECT_EQ(c.get("/ManagerAPIWeb/nfe/status"), "ok");
    EXPECT_EQ(c.post("/ManagerAPIWeb/nfe/resolve", {"chaveNota=5126%2012"}), "resolvida");
    const fakes::RecordedRequest& r = manager.requests().last();
    EXPECT_EQ(r.header("Cookie"), "ManagerAPIWeb=cnpj=11222333000181&grupo=GRUPO1&usuario=edoc&senha=s3nha;");
    // The form goes out as it was handed in. Encoding it a second time would turn %20 into %2520.
    EXPECT_EQ(r.body, "chaveNota=5126%2012");
    EXPECT_EQ(r.header("Content-Encoding"), "UFT-8");
    EXPECT_EQ(r.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(r.header("Content-Language"), "pt-br");
    // The login travels in the cookie and nowhere else, so this header has to stay empty.
    EXPECT_TRUE(r.header("Authorization").isEmpty());
}

TEST_F(ClienteManagerTest, SetUpChecksTheParametersInOrderAndAFailureForgetsThePreviousCompany) {
    ClienteManager c(session->path());
    c.configurar(parametros());
    ASSERT_TRUE(c.configurado());

    // Each row spoils one field, chosen through a pointer to member, and leaves the other six
    // valid, so the message can come from that field alone. An empty {} is an invalid QVariant, as
    // when a parameter was never set. A semicolon ends a cookie pair and a line break ends a
    // header line, so group, user and CNPJ are refused when they hold one.
    const struct {
        QVariant ParametrosManager::*campo;
        QVariant valor;
        const char* mensagem;
    } casos[] = {{&ParametrosManager::host, {}, "Atenção! Host não configurado!"},
                 {&ParametrosManager::porta, {}, "Atenção! Porta não configurada!"},
                 {&ParametrosManager::grupo, "", "Atenção! Grupo não configurado!"},
                 {&ParametrosManager::usuario, {}, "Atenção! Usuario não configurado!"},
                 {&ParametrosManager::senha, {}, "Atenção! Senha não configurada!"},
                 {&ParametrosManager::delimitador, {}, "Atenção! Delimitador não configurado!"},
                 {&ParametrosManager::grupo, "G1;senha=x", "edoc_grupo"},
                 {&ParametrosManager::usuario, "edoc\r\nX-Outro: 1", "edoc_usuario"},
                 {&ParametrosManager::cnpj, "1122;", "CNPJ"},
                 {&ParametrosManager::senha, "não é cifra", "edoc_senha"},
                 {&ParametrosManager::host, "127.0.0.1/x y", "Host do Manager eDoc inválido"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.mensagem);
        // Every round starts from a working company. Without this the checks after the failure
        // would prove nothing, because the client would still be unconfigured from the round
        // before.
        c.configurar(parametros());
        ParametrosManager p = parametros();
        p.*k.campo = k.valor;
        try {
            c.configurar(p);
            ADD_FAILURE() << "accepted";
        } catch (const ErroManager& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.mensagem))) << e.mensagem().toStdString();
            EXPECT_FALSE(e.mensagem().contains("s3nha"));
            // The empty values are left out on purpose: contains() is true for an empty string, so
            // the check would fail on them whatever the message said.
            if (k.valor.toString().contains(';') || k.valor.toString().contains('\n')) {
                EXPECT_FALSE(e.mensagem().contains(k.valor.toString())) << "names the parameter, not its value";
            }
        }
        EXPECT_FALSE(c.configurado());
        EXPECT_TRUE(c.ServerURL().isEmpty());
        // With the former company forgotten, get has to refuse by itself instead of sending to the
        // old address.
        EXPECT_TRUE(falha(c, "/ManagerAPIWeb/nfe/status").contains(QString::fromUtf8("não configurado")));
    }
    // These passwords reach configurar encrypted, so the rule on semicolons and line breaks has to
    // be applied to the decrypted text. The message names the parameter and leaves the value out.
    for (const char* ruim : {"s;enha", "se\nnha"}) {
        try {
            c.configurar(parametros(ruim));
            ADD_FAILURE() << ruim;
        } catch (const ErroManager& e) {
            EXPECT_TRUE(e.mensagem().contains("edoc_senha"));
            EXPECT_FALSE(e.mensagem().contains(ruim));
        }
    }
    // Covers both loops: neither the refused set-ups nor the get calls after them reached the
    // fake.
    EXPECT_TRUE(manager.requests().isEmpty()) << "no request left with another company's cookie";
}

TEST_F(ClienteManagerTest, AddressesKeepHttpsAndABareHostIsPlainHttp) {
    EXPECT_EQ(edoc::enderecoManager("manager.planta.local", 8080), "http://manager.planta.local:8080");
    EXPECT_EQ(edoc::enderecoManager(" https://manager.planta.local ", "8443"), "https://manager.planta.local:8443");
    EXPECT_EQ(edoc::enderecoManager("HTTP://10.1.1.5", 80), "HTTP://10.1.1.5:80");
}

// A host named with https is verified; the setting's authorities are trusted besides the system's.
TEST_F(ClienteManagerTest, AnHttpsManagerIsVerifiedAgainstTheSettingsAuthorities) {
    const QString crt = karvo_test::sourcePath("/tests/net/data/loopback.crt");
    QFile c(crt), k(karvo_test::sourcePath("/tests/net/data/loopback.key"));
    ASSERT_TRUE(c.open(QIODevice::ReadOnly) && k.open(QIODevice::ReadOnly));
    // Works on a copy of the default configuration, so the certificate and key stay with this
    // server and do not leak into other connections of the test program.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(c.readAll()));
    tls.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa));
    fakes::HttpServer seguro(tls);
    // This plain HttpServer takes the full path, unlike the fake manager's routes, which start
    // after /ManagerAPIWeb/.
    seguro.route("GET", "/ManagerAPIWeb/nfe/status", fakes::Answer{200, {}, "ok", 0});
    ParametrosManager p = parametros();
    p.host = "https://127.0.0.1";
    p.porta = seguro.port();

    ClienteManager semAutoridade(session->path());
    semAutoridade.configurar(p);
    // configurar accepts the address; the refusal comes with the first request, when the handshake
    // fails. The cookie would go out only after a completed handshake, so the server must have
    // recorded nothing.
    EXPECT_TRUE(falha(semAutoridade, "/ManagerAPIWeb/nfe/status").startsWith("Manager eDoc (https://127.0.0.1:"));
    EXPECT_TRUE(seguro.requests().isEmpty()) << "nothing sent to an unverified peer";

    // The setting holds the path of a certificate file. The server's own certificate serves as the
    // authority here, so the second client can verify the same peer the first one refused. It is a
    // new client because the setting has just changed.
    setting(edoc::manager::kCaSetting, crt);
    ClienteManager comAutoridade(session->path());
    comAutoridade.configurar(p);
    EXPECT_EQ(comAutoridade.get("/ManagerAPIWeb/nfe/status"), "ok");
    ASSERT_EQ(seguro.requests().size(), 1);
    EXPECT_TRUE(seguro.last().header("Cookie").contains("senha=s3nha"));
}

// Covers replies with an error status, a redirect, a late reply, a broken body and a closed port.
// All of them must end as ErroManager.
TEST_F(ClienteManagerTest, EveryFailingReplyIsOneNamedErrorWithoutTheCredentials) {
    setting(edoc::manager::kTimeoutSetting, 300);
    ClienteManager c(session->path());
    c.configurar(parametros());
    EXPECT_EQ(c.timeoutMs(), 300);
    manager.answer("GET", "nfe/nao", fakes::Answer{401, {}, "not signed in", 0});
    // The expected message names HTTP 302, so the redirect is reported as a failure and not
    // followed to the other address, where the login cookie has no business.
    manager.answer("GET", "nfe/longe", fakes::Answer{302, {{"Location", "http://127.0.0.2/roubo"}}, "", 0});
    // The reply takes 3000 ms against a limit of 300 ms, which the message gives in seconds with a
    // decimal comma: "0,3 s".
    manager.answer("GET", "nfe/lento", fakes::Answer{200, {}, "tarde", 3000});
    // This one fails although its status is 200, so there is no error code to look for and the
    // table expects the path in the message.
    manager.answer("GET", "nfe/cortado", fakes::Answer{200, {}, "AMBIENTE=Homologação|MODOATUAL=Normal", 0, 12});
    manager.answer("GET", "nfe/falha", fakes::Answer{500, {{"Content-Type", "text/html"}}, "<html>erro</html>", 0});
    const struct {
        const char* caminho;
        const char* contem;
    } casos[] = {{"/ManagerAPIWeb/nfe/nao", "HTTP 401"},
                 {"/ManagerAPIWeb/nfe/longe", "HTTP 302"},
                 {"/ManagerAPIWeb/nfe/lento", "0,3 s"},
                 {"/ManagerAPIWeb/nfe/cortado", "/ManagerAPIWeb/nfe/cortado"},
                 {"/ManagerAPIWeb/nfe/falha", "HTTP 500"}};
    for (const auto& k : casos) {
        const QString m = falha(c, k.caminho);
        EXPECT_TRUE(m.contains(k.contem)) << k.caminho << ": " << m.toStdString();
        // The address opens the message, so a user with several managers can tell which one
        // failed. The next check looks for the password and also for the "senha=" of the cookie,
        // which would give away a copied header.
        EXPECT_TRUE(m.startsWith("Manager eDoc (http://127.0.0.1:")) << m.toStdString();
        EXPECT_FALSE(m.contains("s3nha") || m.contains("senha=")) << m.toStdString();
    }
    // Finds a port with no listener: the system picks a free one, the number is read, then the
    // server closes. The port must be read before close(), because a server that is not listening
    // reports 0.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 porta = fechado.serverPort();
    fechado.close();
    ParametrosManager p = parametros();
    p.porta = porta;
    c.configurar(p);
    EXPECT_TRUE(falha(c, "/ManagerAPIWeb/nfe/status").contains(QString::number(porta)));
}

// The login rides in a cookie: a manager elsewhere over plain http gets it
// only when the setting says so. Replies may be as long as the setting allows.
TEST_F(ClienteManagerTest, PlainHttpElsewhereNeedsItsSettingAndTheReplyLimitIsASetting) {
    ParametrosManager p = parametros();
    p.host = "http://manager.exemplo.com.br";
    ClienteManager longe(session->path());
    longe.configurar(p);
    const QString m = falha(longe, "/ManagerAPIWeb/nfe/status");
    EXPECT_TRUE(m.contains("https") && m.contains(edoc::manager::kPlainHttpSetting)) << m.toStdString();
    EXPECT_FALSE(m.contains("s3nha")) << m.toStdString();

    // 2 x 1024 x 1024 is 2,097,152 bytes, which must fit the default limit. getBruto hands up the
    // bytes undecoded, so the sizes can be compared directly.
    const QByteArray grande(2 * 1024 * 1024, 'x');
    manager.answer("GET", "nfe/grande", fakes::Answer{200, {}, grande, 0});
    ClienteManager c(session->path());
    c.configurar(parametros());
    EXPECT_EQ(c.getBruto("/ManagerAPIWeb/nfe/grande").size(), grande.size()) << "a merged PDF fits by default";
    // Now the same 2 MiB reply is far over a limit of 1024. The message has to give both the limit
    // and the name of the setting that raises it.
    setting(edoc::manager::kMaxReplySetting, 1024);
    ClienteManager pequeno(session->path());
    pequeno.configurar(parametros());
    const QString t = falha(pequeno, "/ManagerAPIWeb/nfe/grande");
    EXPECT_TRUE(t.contains("1024") && t.contains(edoc::manager::kMaxReplySetting)) << t.toStdString();
}

TEST_F(ClienteManagerTest, RepliesAreReadByTheirCharsetElseUtf8ElseWindows1252) {
    const QByteArray utf8 = QString::fromUtf8("[Estatística] ação").toUtf8();
    // 0xED followed by "s" is not valid UTF-8, which forces the fallback. Bytes 0x93 and 0x94 are
    // curly quotes in Windows-1252 but control characters in ISO-8859-1, so the quotes in the
    // result show which table was used.
    const QByteArray cp1252 = QByteArray("[Estat\xEDstica] a\xE7\xE3o \x93ok\x94");
    EXPECT_EQ(edoc::manager::decodificaResposta(utf8, "text/plain; charset=UTF-8"), QString::fromUtf8("[Estatística] ação"));
    EXPECT_EQ(edoc::manager::decodificaResposta(utf8, "text/html"), QString::fromUtf8("[Estatística] ação"));
    EXPECT_EQ(edoc::manager::decodificaResposta(cp1252, ""), QString::fromUtf8("[Estatística] ação “ok”"));
    // The charset name may come in quotes, and in the ISO-8859-1 case below without a blank after
    // the semicolon.
    EXPECT_EQ(edoc::manager::decodificaResposta(cp1252, "text/plain; charset=\"windows-1252\""),
              QString::fromUtf8("[Estatística] ação “ok”"));
    EXPECT_EQ(edoc::manager::decodificaResposta("caf\xE9", "text/plain;charset=ISO-8859-1"), QString::fromUtf8("café"));

    ClienteManager c(session->path());
    c.configurar(parametros());
    manager.answer("GET", "nfe/status", fakes::Answer{200, {}, fakes::DocumentManager::status("Homologação", "Normal"), 0});
    // The same layout with single-byte accents. Neither answer sets a charset header, so the
    // client has to decide from the bytes of each reply, and the status reader must then find its
    // fields in both.
    const QByteArray latin = QString::fromUtf8(fakes::DocumentManager::status("Produção", "FSDA")).toLatin1();
    manager.answer("GET", "nfe/status2", fakes::Answer{200, {}, latin, 0});
    for (const char* caminho : {"/ManagerAPIWeb/nfe/status", "/ManagerAPIWeb/nfe/status2"}) {
        const edoc::manager::StatusServico s = edoc::manager::lerStatusServico(c.get(caminho));
        EXPECT_EQ(s.sefaz, "107 - Servico em Operacao") << caminho << ": the end marker found";
    }
}

// ---- karvo-fake-manager's CT-e and MDF-e routes, as the consoles call them

namespace {

// Both keys carry the CNPJ 11222333000181; the two digits after it are the document model, 57 for
// the CT-e and 58 for the MDF-e.
const QString kChaveCTe = "51261211222333000181570010000003011000003010";
const QString kChaveMDFe = "51261211222333000181580010000000071000000075";

// A manager set up by karvo-fake-manager's options.
void configura(fakes::DocumentManager& m, const QStringList& opcoes) {
    // The first entry given to parse() counts as the program name, so options start at the second.
    // An ASSERT here leaves just this helper, and the calling test goes on. An empty return from
    // aplicaOpcoesManager means the options were accepted.
    QCommandLineParser p;
    fakes::declaraOpcoesManager(p);
    ASSERT_TRUE(p.parse(QStringList{"karvo-fake-manager"} + opcoes)) << p.errorText().toStdString();
    ASSERT_EQ(fakes::aplicaOpcoesManager(p, m), QString());
    m.demoraMs = 1500;  // past the stalling client's limit, not the suite's patience
}

// Encodes "=" as %3D and a line break as %0D%0A, so a whole record fits into one form field
// without being split.
QString codifica(const QString& t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); }

// One row of the route table. The key names the route for --falha, and rows may share it, as the
// two cte/modo rows do. An empty form selects GET. The check receives the client too, because a
// print route answers with an address that has to be fetched in a second request.
struct Rota {
    const char* subpath;  // the route's failure key
    QString caminho;  // with the query the console sends
    QStringList campos;  // a POST's form; none: a GET
    // What the console's reader makes of the working reply.
    std::function<void(ClienteManager&, const QString&)> confere;
};

}  // namespace

// Every route answers as the console's reader expects, and each fails as
// --falha says: an error reply, a 500, a stall past the client's limit, or
// garbage handed up as text.
TEST_F(ClienteManagerTest, TheFakesCTeAndMDFeRoutesAnswerTheClientAndFailAsTheirOptionSays) {
    using namespace edoc::manager;
    const QString api = "/ManagerAPIWeb/";
    auto semErro = [](ClienteManager&, const QString& r) {
        EXPECT_NO_THROW(validaException(r, "|")) << r.toStdString();
        EXPECT_FALSE(r.isEmpty());
    };
    // The text is captured by value: the returned lambda lives in the table long after the
    // argument is gone. The two other lambda factories below do the same.
    auto contem = [](const QString& texto) {
        return [texto](ClienteManager&, const QString& r) { EXPECT_TRUE(r.contains(texto)) << r.toStdString(); };
    };
    // The result code is the second field of the reply, number 1 when counting from 0.
    auto codigo = [](const QString& c) {
        return [c](ClienteManager&, const QString& r) { EXPECT_EQ(r.section('|', 1, 1), c) << r.toStdString(); };
    };
    auto status = [](ClienteManager&, const QString& r) {
        EXPECT_EQ(lerStatusServicoCTe(r).ambiente, QString::fromUtf8("Homologação")) << r.toStdString();
    };
    auto consulta = [](const QString& chave) {
        return [chave](ClienteManager&, const QString& r) {
            TRetornoManager lido;
            // Reads the first line of the reply alone. The description function returns its
            // argument unchanged, since the situation letter is what matters here.
            lerRetornoConsulta(r.section("\r\n", 0, 0), "|", 1, AbaRetorno::CTe, [](const QString& s) { return s; }, lido);
            EXPECT_EQ(lido.chaveAcesso, chave);
            EXPECT_EQ(lido.situacao, "A");
            EXPECT_FALSE(lido.protocolo.isEmpty());
        };
    };
    auto pdf = [](ClienteManager& c, const QString& endereco) {
        ASSERT_TRUE(endereco.startsWith("http://127.0.0.1:")) << endereco.toStdString();
        // Asks for the path of the returned address through the client. getBruto is needed because
        // a PDF is binary and get would decode it as text.
        EXPECT_TRUE(c.getBruto(QUrl(endereco).path()).startsWith("%PDF"));
    };
    const QString tx2CTe = codifica("incluirCTe\r\nid_3=CTe" + kChaveCTe + "\r\nemaildestinatario=a@b.example\r\nsalvarCTe");
    const QString tx2MDFe = codifica("incluirenviMDFe\r\nid_3=MDFe" + kChaveMDFe + "\r\nsalvarenviMDFe");
    // arg() replaces the lowest-numbered marker, so %1 takes the key while each %20 stays an
    // encoded blank. A second arg() on this text would take %20 for a marker and spoil the
    // justification.
    const QString evento = "ChaveNota=%1&Justificativa=Erro%20de%20digitacao%20no%20documento&fuso=-04:00";
    const std::vector<Rota> rotas = {
        {"cte/status", api + "cte/status", {}, status},
        {"cte/modo", api + "cte/modo?getconfig", {}, [](ClienteManager&, const QString& r) { EXPECT_EQ(modoOperacao(r), "NORMAL"); }},
        {"cte/modo", api + "cte/modo?Modo=FSDA", {}, contem("FSDA")},
        {"cte/envia", api + "cte/envia", {"arquivo=" + tx2CTe}, semErro},
        {"cte/consulta", api + "cte/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao&Filtro=chave=" + kChaveCTe, {}, consulta(kChaveCTe)},
        {"cte/resolve", api + "cte/resolve", {"chaveNota=" + kChaveCTe}, contem("AUTORIZADA")},
        {"cte/descarta", api + "cte/descarta", {"chaveNota=" + kChaveCTe}, semErro},
        {"cte/xml", api + "cte/xml?ChaveNota=" + kChaveCTe, {}, contem(kChaveCTe)},
        {"cte/cancela", api + "cte/cancela", {evento.arg(kChaveCTe), "CNPJ=11222333000181", "Grupo=GRUPO1"}, codigo("135")},
        {"cte/email", api + "cte/email", {"Grupo%3DGRUPO1%0D%0AChaveNota%3D" + kChaveCTe}, contem("Email enviado")},
        {"cte/imprime", api + "cte/imprime?ChaveNota=" + kChaveCTe + "&url=1", {}, pdf},
        {"mdfe/status", api + "mdfe/status", {}, status},
        {"mdfe/modo", api + "mdfe/modo?getconfig", {}, [](ClienteManager&, const QString& r) { EXPECT_EQ(modoOperacao(r), "NORMAL"); }},
        {"mdfe/envia", api + "mdfe/envia", {"arquivo=" + tx2MDFe}, contem("MDFE|" + kChaveMDFe)},
        {"mdfe/consulta", api + "mdfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao&Filtro=chave=" + kChaveMDFe, {}, consulta(kChaveMDFe)},
        {"mdfe/resolve", api + "mdfe/resolve", {"chaveNota=" + kChaveMDFe}, contem("AUTORIZADA")},
        {"mdfe/descarta", api + "mdfe/descarta", {"chaveNota=" + kChaveMDFe}, semErro},
        {"mdfe/cancela", api + "mdfe/cancela", {evento.arg(kChaveMDFe)}, codigo("135")},
        {"mdfe/encerra", api + "mdfe/encerra", {evento.arg(kChaveMDFe)}, codigo("135")},
        {"mdfe/inccond", api + "mdfe/inccond", {evento.arg(kChaveMDFe)}, codigo("135")},
        {"mdfe/email", api + "mdfe/email", {"ChaveNota%3D" + kChaveMDFe}, contem("Email enviado")},
        {"mdfe/xml", api + "mdfe/xml?ChaveNota=" + kChaveMDFe, {}, contem(kChaveMDFe)},
        {"mdfe/imprime", api + "mdfe/imprime?ChaveNota=" + kChaveMDFe + "&Url=1", {}, pdf},
        {"nfe/cancela", api + "nfe/cancela", {evento.arg("51261211222333000181550010000000011000000015")}, codigo("135")},
    };
    // Built before the 80 ms limit is written, so it is the patient client; the next one is built
    // after and gives up early.
    ClienteManager c(session->path());
    setting(edoc::manager::kTimeoutSetting, 80);
    ClienteManager impaciente(session->path());
    for (const Rota& rota : rotas) {
        auto envia = [&](ClienteManager& cliente) {
            return rota.campos.isEmpty() ? cliente.get(rota.caminho) : cliente.post(rota.caminho, rota.campos);
        };
        SCOPED_TRACE(rota.caminho.toStdString());
        {
            // A new fake per case starts without anything an earlier row sent, cancelled or
            // discarded. It also has its own port, so the client must be configured again each
            // time.
            fakes::DocumentManager m;
            configura(m, {"--nfe", "--cte"});
            c.configurar({"127.0.0.1", m.baseUrl().port(), "GRUPO1", "edoc", edoc::encryptSecret(key, "s"), "|", "1"});
            rota.confere(c, envia(c));
        }
        for (const char* tipo : {"excecao", "recusa", "demora", "lixo"}) {
            SCOPED_TRACE(tipo);
            fakes::DocumentManager m;
            configura(m, {"--nfe", "--cte", "--falha", QString(rota.subpath) + "=" + tipo});
            // Just the stall uses the impatient client; with 80 ms everywhere, a busy machine
            // could turn the other failures into timeouts. The 24 rows wait about 1.9 s in all,
            // where sitting out 1500 ms each would take 36 s.
            ClienteManager& cliente = QByteArray(tipo) == "demora" ? impaciente : c;
            cliente.configurar({"127.0.0.1", m.baseUrl().port(), "GRUPO1", "edoc", edoc::encryptSecret(key, "s"), "|", "1"});
            if (QByteArray(tipo) == "excecao") {
                // This failure arrives as ordinary reply text, and validaException turns it into
                // the error.
                EXPECT_THROW(validaException(envia(cliente), "|"), ErroManager);
            } else if (QByteArray(tipo) == "lixo") {
                const QString r = envia(cliente);
                // Garbage is no error reply, so the client passes it on and recognising it is left
                // to whoever reads the text.
                EXPECT_TRUE(r.contains("garbage") && !ehRetornoErro(r)) << r.toStdString();
            } else {
                try {
                    envia(cliente);
                    ADD_FAILURE() << "no failure";
                } catch (const ErroManager& e) {
                    // A refusal is named by its status, a stall by the limit of 80 ms written in
                    // seconds.
                    EXPECT_TRUE(e.mensagem().contains(QByteArray(tipo) == "recusa" ? "HTTP 500" : "0,08 s"))
                        << e.mensagem().toStdString();
                }
            }
        }
    }
}

// The sends' own failures come after the manager kept the text; a bad value is named.
TEST_F(ClienteManagerTest, TheFakesSendFailuresKeepTheTextAndUnknownValuesAreRefused) {
    fakes::DocumentManager m;
    configura(m, {"--nfe", "--cte", "--cte-falha", "excecao", "--mdfe-falha", "lixo", "--nfe-falha", "recusa"});
    ClienteManager c(session->path());
    c.configurar({"127.0.0.1", m.baseUrl().port(), "GRUPO1", "edoc", edoc::encryptSecret(key, "s"), "|", "1"});
    // Unlike --falha, these options let the fake record the send before it fails. The stored text
    // is the decoded value without the field name: "arquivo=id_3%3DCTe1" is kept as "id_3=CTe1".
    EXPECT_TRUE(edoc::manager::ehRetornoErro(c.post("/ManagerAPIWeb/cte/envia", {"arquivo=id_3%3DCTe1"})));
    EXPECT_EQ(m.enviosCTe, QStringList{"id_3=CTe1"});
    EXPECT_TRUE(c.post("/ManagerAPIWeb/mdfe/envia", {"arquivo=id_3%3DMDFe2"}).contains("garbage"));
    EXPECT_EQ(m.enviosMDFe, QStringList{"id_3=MDFe2"});
    EXPECT_THROW(c.post("/ManagerAPIWeb/nfe/envia", {"arquivo=NumLote%3D1"}), ErroManager);
    // The refused NF-e send throws, and no batch is listed for it.
    EXPECT_TRUE(m.lotes.isEmpty());

    // The four cases are an unknown kind, a route without a kind, a route with an unknown kind and
    // a bad print failure. All of them parse, since the parser checks syntax alone;
    // aplicaOpcoesManager refuses them with a text that ends in the bad value.
    for (const QStringList& ruim : {QStringList{"--cte-falha", "atrasa"}, QStringList{"--falha", "cte/envia"},
                                    QStringList{"--falha", "cte/envia=quebra"}, QStringList{"--impressao-falha", "x"}}) {
        QCommandLineParser p;
        fakes::declaraOpcoesManager(p);
        ASSERT_TRUE(p.parse(QStringList{"karvo-fake-manager"} + ruim));
        fakes::DocumentManager outro;
        EXPECT_TRUE(fakes::aplicaOpcoesManager(p, outro).endsWith(ruim.last())) << ruim.join(' ').toStdString();
    }
}

// ---- the reply readers

TEST(RetornosManager, AConsultLineBecomesTheRecordAndTheSituationFollowsTheReason) {
    const QString chave55 = "51261211222333000181550010000070101000070108";  // 35th character '1'
    QString chaveEpec = chave55;
    chaveEpec[34] = u'4';
    // Counting fields from 0: protocol, key, status code, reason, situation, then number at 9 and
    // series at 10. The trailing delimiter leaves field 11 empty.
    auto linha = [](const QString& chave, const char* situacao, const char* motivo) {
        return "151260000123|" + chave + "|100|" + QString::fromUtf8(motivo) + "|" + situacao +
               "|S|a@b.com||28/12/2026 10:00:00|7010|1|";
    };
    // The outcome depends on more than the situation word. REJEITADA gives D, but P when the
    // reason speaks of an authorisation or the key has form 4. The same AUTORIZADA line with a
    // later event gives A for the NF-e tab and P for the MDF-e tab. INUTILIZADA and RECEBIDA pass
    // through as words.
    const struct {
        QString linha;
        edoc::manager::AbaRetorno aba;
        const char* situacao;
    } casos[] = {
        {linha(chave55, "AUTORIZADA", "Autorizado o uso da NF-e"), edoc::manager::AbaRetorno::NFe, "A"},
        {linha(chave55, "REJEITADA", "Rejeicao: Autorizado com atraso"), edoc::manager::AbaRetorno::NFe, "P"},
        {linha(chave55, "REJEITADA", "Rejeicao: IE invalida"), edoc::manager::AbaRetorno::NFe, "D"},
        {linha(chave55, "INUTILIZADA", "Autorizado"), edoc::manager::AbaRetorno::NFe, "INUTILIZADA"},
        {linha(chaveEpec, "REJEITADA", "Rejeicao"), edoc::manager::AbaRetorno::NFe, "P"},
        {linha(chave55, "RECEBIDA", "Lote recebido"), edoc::manager::AbaRetorno::NFe, "RECEBIDA"},
        {linha(chave55, "CANCELADA", "Duplicidade de NF-e"), edoc::manager::AbaRetorno::NFe, "P"},
        {linha(chave55, "DENEGADA", "Uso denegado"), edoc::manager::AbaRetorno::NFe, "G"},
        {linha(chave55, "AUTORIZADA", "Evento posterior a data/hora"), edoc::manager::AbaRetorno::NFe, "A"},
        {linha(chave55, "AUTORIZADA", "Evento posterior a data/hora"), edoc::manager::AbaRetorno::MDFe, "P"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linha.toStdString());
        TRetornoManager r;
        // The description function is called with the final situation, not the manager's word:
        // AUTORIZADA becomes A and the description "desc A".
        edoc::manager::lerRetornoConsulta(k.linha, "|", 42, k.aba, [](const QString& s) { return "desc " + s; }, r);
        EXPECT_EQ(r.situacao, k.situacao);
        EXPECT_EQ(r.descricaoSituacao, QString("desc ") + k.situacao);
    }
    TRetornoManager r;
    // An empty function is allowed and means no description is looked up. The added delimiter puts
    // the XML in field 12, where the nine characters before it and the text after its closing tag
    // are dropped.
    edoc::manager::lerRetornoConsulta(linha(chaveEpec, "AUTORIZADA", "ok") + "|123456789<nfeProc>x</nfeProc>lixo", "|", 7,
                                      edoc::manager::AbaRetorno::NFe, {}, r);
    EXPECT_EQ(r.id_documento, 7);
    EXPECT_EQ(r.protocolo, "151260000123");
    EXPECT_EQ(r.digitoChaveAcesso, "8");
    EXPECT_EQ(r.formaEmissao, "4");
    EXPECT_EQ(r.modeloDocumento, "55");
    EXPECT_TRUE(r.EPEC) << "model 55 with form 4 without \" EPEC \" in the line";
    EXPECT_EQ(r.numero_documento, "7010");
    EXPECT_EQ(r.serie_documento, "1");
    EXPECT_EQ(r.xmlDestinatario, "<nfeProc>x</nfeProc>");

    // A short line and a short key leave the rest empty.
    edoc::manager::lerRetornoConsulta("123|5126", "|", 1, edoc::manager::AbaRetorno::NFe, {}, r);
    EXPECT_EQ(r.chaveAcesso, "5126");
    EXPECT_TRUE(r.formaEmissao.isEmpty());
    EXPECT_TRUE(r.modeloDocumento.isEmpty());
    EXPECT_TRUE(r.situacao.isEmpty());
    EXPECT_FALSE(r.EPEC);

    // A failing description keeps what was read and names the problem.
    try {
        // The lambda spells out its return type because a body that only throws would be deduced
        // as void.
        edoc::manager::lerRetornoConsulta(linha(chave55, "AUTORIZADA", "ok"), "|", 3, edoc::manager::AbaRetorno::NFe,
                                          [](const QString&) -> QString { throw std::runtime_error("ORA-00942"); }, r);
        ADD_FAILURE();
    } catch (const ErroManager& e) {
        EXPECT_EQ(e.mensagem(),
                  QString::fromUtf8("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \rORA-00942"));
        // The situation is stored before the description is asked for, so it survives the failure.
        EXPECT_EQ(r.situacao, "A");
    }
}

TEST(RetornosManager, ErrorRepliesStatusModesAndCertificate) {
    EXPECT_TRUE(edoc::manager::ehRetornoErro("erro: exception no servidor"));
    // The marker is found in any case, and the two fields after it are joined by a blank. With a
    // single field, as in the next check, the text stands after that blank, so the result begins
    // with one.
    EXPECT_EQ(edoc::manager::mensagemRetornoErro("EXCEPTION|EDocException|Nota já autorizada", "|"),
              QString::fromUtf8("EDocException Nota já autorizada"));
    EXPECT_EQ(edoc::manager::mensagemRetornoErro("EXCEPTION|só uma", "|"), QString::fromUtf8(" só uma"));
    EXPECT_NO_THROW(edoc::manager::validaException("OK|feito", "|"));
    EXPECT_THROW(edoc::manager::validaException("Exception", "|"), ErroManager);

    const edoc::manager::StatusServico s =
        edoc::manager::lerStatusServico(fakes::DocumentManager::status("Homologação", "SVCRS", "108 - Paralisado", "Ativo"));
    EXPECT_EQ(s.ambiente, QString::fromUtf8("Homologação"));
    EXPECT_EQ(s.modo, "SVCRS");
    EXPECT_EQ(s.scan, "Ativo");
    EXPECT_EQ(s.sefaz, "108 - Paralisado");
    // What is no status is refused, not read as one with empty fields.
    for (const char* nao : {"<html>502 Bad Gateway</html>", "{\"ok\":true}", "AMBIENTE=Produção", ""}) {
        EXPECT_THROW(edoc::manager::lerStatusServico(QString::fromUtf8(nao)), ErroManager) << nao;
        EXPECT_THROW(edoc::manager::lerStatusServicoCTe(QString::fromUtf8(nao)), ErroManager) << nao;
    }

    // The two lookups differ in strictness: the status index wants the exact spelling, so "NORMAL"
    // gives -1, while the manager index ignores case and gives 0. FS shares an index with FSDA,
    // and SVCAN with SVCRS. An unknown mode is -1 in both.
    const struct {
        const char* modo;
        int status, manager;
    } modos[] = {{"Normal", 0, 0}, {"NORMAL", -1, 0}, {"FSDA", 1, 1}, {"FS", 1, 1},     {"SVCAN", 2, 2},
                 {"SVCRS", 2, 2},  {"EPEC", 3, 3},    {"epec", -1, 3}, {"DPEC", -1, -1}};
    for (const auto& m : modos) {
        EXPECT_EQ(edoc::manager::indiceModoStatus(m.modo), m.status) << m.modo;
        EXPECT_EQ(edoc::manager::indiceModoManager(m.modo), m.manager) << m.modo;
    }
    EXPECT_EQ(edoc::manager::modoOperacao(fakes::DocumentManager::modo("FSDA")), "FSDA");
    // The result is null, not merely empty, so a page that is no mode reply can be told apart.
    EXPECT_TRUE(edoc::manager::modoOperacao("<html>login</html>").isNull());
    EXPECT_EQ(edoc::manager::textoModo("OK| Modo alterado para FSDA ", "|"), "Modo alterado para FSDA");

    const QString vencido = "erro: Certificado vencido em 01/12/2026 10:00:00 - renove o certificado digital";
    // "erro: " takes 6 characters, and the 43 after it run through the time and the blank that
    // follows it, stopping before the hyphen. The expected warning therefore ends in a blank.
    EXPECT_EQ(edoc::manager::avisoCertificadoVencido(vencido),
              QString::fromUtf8("Atenção! ") + vencido.mid(6, 43));
    EXPECT_TRUE(edoc::manager::avisoCertificadoVencido("Certificado OK").isEmpty());
    // The first nine characters are always dropped. With true the text also ends at the closing
    // tag; with false "fim" stays. "curto" has five characters, fewer than the prefix, and gives
    // an empty text.
    EXPECT_EQ(edoc::manager::extrairXmlProc("123456789<cteProc>a</cteProc>fim", true), "<cteProc>a</cteProc>");
    EXPECT_EQ(edoc::manager::extrairXmlProc("123456789<cteProc>a</cteProc>fim", false), "<cteProc>a</cteProc>fim");
    EXPECT_EQ(edoc::manager::extrairXmlProc("curto", false), "");
}

}  // namespace
