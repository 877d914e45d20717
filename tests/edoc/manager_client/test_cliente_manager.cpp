#include "edoc/manager_client/endereco_manager.h"
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/manager_client/retornos_manager.h"
#include "secrets/secret.h"

#include "tests/fakes/document_manager.h"
#include "tests/support/paths.h"
#include "tests/support/temp_db.h"

#include <gtest/gtest.h>

#include <hostdb/hostdb.h>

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
    void SetUp() override {
        hostdb::OpenOptions o;
        o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
        session = hostdb::Session::open(dir.file("karvo.db"), o);
        key = edoc::secretKey(session->path());
    }
    void setting(const char* nome, const QVariant& valor) {
        QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(nome, valor);
    }
    ParametrosManager parametros(const QString& senha = "s3nha") {
        return {"127.0.0.1", manager.baseUrl().port(), "GRUPO1", "edoc", edoc::encryptSecret(key, senha), "|",
                "11222333000181"};
    }
    // The message a failing request raises.
    QString falha(ClienteManager& c, const QString& caminho) {
        try {
            c.get(caminho);
        } catch (const ErroManager& e) {
            return e.mensagem();
        }
        return "no failure";
    }

    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    QByteArray key;
    fakes::DocumentManager manager;
};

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
    EXPECT_EQ(r.body, "chaveNota=5126%2012");
    EXPECT_EQ(r.header("Content-Encoding"), "UFT-8");
    EXPECT_EQ(r.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(r.header("Content-Language"), "pt-br");
    EXPECT_TRUE(r.header("Authorization").isEmpty());
}

TEST_F(ClienteManagerTest, SetUpChecksTheParametersInOrderAndAFailureForgetsThePreviousCompany) {
    ClienteManager c(session->path());
    c.configurar(parametros());
    ASSERT_TRUE(c.configurado());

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
        c.configurar(parametros());
        ParametrosManager p = parametros();
        p.*k.campo = k.valor;
        try {
            c.configurar(p);
            ADD_FAILURE() << "accepted";
        } catch (const ErroManager& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(k.mensagem))) << e.mensagem().toStdString();
            EXPECT_FALSE(e.mensagem().contains("s3nha"));
            if (k.valor.toString().contains(';') || k.valor.toString().contains('\n')) {
                EXPECT_FALSE(e.mensagem().contains(k.valor.toString())) << "names the parameter, not its value";
            }
        }
        EXPECT_FALSE(c.configurado());
        EXPECT_TRUE(c.ServerURL().isEmpty());
        EXPECT_TRUE(falha(c, "/ManagerAPIWeb/nfe/status").contains(QString::fromUtf8("não configurado")));
    }
    for (const char* ruim : {"s;enha", "se\nnha"}) {
        try {
            c.configurar(parametros(ruim));
            ADD_FAILURE() << ruim;
        } catch (const ErroManager& e) {
            EXPECT_TRUE(e.mensagem().contains("edoc_senha"));
            EXPECT_FALSE(e.mensagem().contains(ruim));
        }
    }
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
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(c.readAll()));
    tls.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa));
    fakes::HttpServer seguro(tls);
    seguro.route("GET", "/ManagerAPIWeb/nfe/status", fakes::Answer{200, {}, "ok", 0});
    ParametrosManager p = parametros();
    p.host = "https://127.0.0.1";
    p.porta = seguro.port();

    ClienteManager semAutoridade(session->path());
    semAutoridade.configurar(p);
    EXPECT_TRUE(falha(semAutoridade, "/ManagerAPIWeb/nfe/status").startsWith("Manager eDoc (https://127.0.0.1:"));
    EXPECT_TRUE(seguro.requests().isEmpty()) << "nothing sent to an unverified peer";

    setting(edoc::manager::kCaSetting, crt);
    ClienteManager comAutoridade(session->path());
    comAutoridade.configurar(p);
    EXPECT_EQ(comAutoridade.get("/ManagerAPIWeb/nfe/status"), "ok");
    ASSERT_EQ(seguro.requests().size(), 1);
    EXPECT_TRUE(seguro.last().header("Cookie").contains("senha=s3nha"));
}

TEST_F(ClienteManagerTest, EveryFailingReplyIsOneNamedErrorWithoutTheCredentials) {
    setting(edoc::manager::kTimeoutSetting, 300);
    ClienteManager c(session->path());
    c.configurar(parametros());
    EXPECT_EQ(c.timeoutMs(), 300);
    manager.answer("GET", "nfe/nao", fakes::Answer{401, {}, "not signed in", 0});
    manager.answer("GET", "nfe/longe", fakes::Answer{302, {{"Location", "http://127.0.0.2/roubo"}}, "", 0});
    manager.answer("GET", "nfe/lento", fakes::Answer{200, {}, "tarde", 3000});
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
        EXPECT_TRUE(m.startsWith("Manager eDoc (http://127.0.0.1:")) << m.toStdString();
        EXPECT_FALSE(m.contains("s3nha") || m.contains("senha=")) << m.toStdString();
    }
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

    const QByteArray grande(2 * 1024 * 1024, 'x');
    manager.answer("GET", "nfe/grande", fakes::Answer{200, {}, grande, 0});
    ClienteManager c(session->path());
    c.configurar(parametros());
    EXPECT_EQ(c.getBruto("/ManagerAPIWeb/nfe/grande").size(), grande.size()) << "a merged PDF fits by default";
    setting(edoc::manager::kMaxReplySetting, 1024);
    ClienteManager pequeno(session->path());
    pequeno.configurar(parametros());
    const QString t = falha(pequeno, "/ManagerAPIWeb/nfe/grande");
    EXPECT_TRUE(t.contains("1024") && t.contains(edoc::manager::kMaxReplySetting)) << t.toStdString();
}

TEST_F(ClienteManagerTest, RepliesAreReadByTheirCharsetElseUtf8ElseWindows1252) {
    const QByteArray utf8 = QString::fromUtf8("[Estatística] ação").toUtf8();
    const QByteArray cp1252 = QByteArray("[Estat\xEDstica] a\xE7\xE3o \x93ok\x94");
    EXPECT_EQ(edoc::manager::decodificaResposta(utf8, "text/plain; charset=UTF-8"), QString::fromUtf8("[Estatística] ação"));
    EXPECT_EQ(edoc::manager::decodificaResposta(utf8, "text/html"), QString::fromUtf8("[Estatística] ação"));
    EXPECT_EQ(edoc::manager::decodificaResposta(cp1252, ""), QString::fromUtf8("[Estatística] ação “ok”"));
    EXPECT_EQ(edoc::manager::decodificaResposta(cp1252, "text/plain; charset=\"windows-1252\""),
              QString::fromUtf8("[Estatística] ação “ok”"));
    EXPECT_EQ(edoc::manager::decodificaResposta("caf\xE9", "text/plain;charset=ISO-8859-1"), QString::fromUtf8("café"));

    ClienteManager c(session->path());
    c.configurar(parametros());
    manager.answer("GET", "nfe/status", fakes::Answer{200, {}, fakes::DocumentManager::status("Homologação", "Normal"), 0});
    const QByteArray latin = QString::fromUtf8(fakes::DocumentManager::status("Produção", "FSDA")).toLatin1();
    manager.answer("GET", "nfe/status2", fakes::Answer{200, {}, latin, 0});
    for (const char* caminho : {"/ManagerAPIWeb/nfe/status", "/ManagerAPIWeb/nfe/status2"}) {
        const edoc::manager::StatusServico s = edoc::manager::lerStatusServico(c.get(caminho));
        EXPECT_EQ(s.sefaz, "107 - Servico em Operacao") << caminho << ": the end marker found";
    }
}

// ---- the reply readers

TEST(RetornosManager, AConsultLineBecomesTheRecordAndTheSituationFollowsTheReason) {
    const QString chave55 = "51261211222333000181550010000070101000070108";  // 35th character '1'
    QString chaveEpec = chave55;
    chaveEpec[34] = u'4';
    auto linha = [](const QString& chave, const char* situacao, const char* motivo) {
        return "151260000123|" + chave + "|100|" + QString::fromUtf8(motivo) + "|" + situacao +
               "|S|a@b.com||28/12/2026 10:00:00|7010|1|";
    };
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
        edoc::manager::lerRetornoConsulta(k.linha, "|", 42, k.aba, [](const QString& s) { return "desc " + s; }, r);
        EXPECT_EQ(r.situacao, k.situacao);
        EXPECT_EQ(r.descricaoSituacao, QString("desc ") + k.situacao);
    }
    TRetornoManager r;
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
        edoc::manager::lerRetornoConsulta(linha(chave55, "AUTORIZADA", "ok"), "|", 3, edoc::manager::AbaRetorno::NFe,
                                          [](const QString&) -> QString { throw std::runtime_error("ORA-00942"); }, r);
        ADD_FAILURE();
    } catch (const ErroManager& e) {
        EXPECT_EQ(e.mensagem(),
                  QString::fromUtf8("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \rORA-00942"));
        EXPECT_EQ(r.situacao, "A");
    }
}

TEST(RetornosManager, ErrorRepliesStatusModesAndCertificate) {
    EXPECT_TRUE(edoc::manager::ehRetornoErro("erro: exception no servidor"));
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
    EXPECT_TRUE(edoc::manager::modoOperacao("<html>login</html>").isNull());
    EXPECT_EQ(edoc::manager::textoModo("OK| Modo alterado para FSDA ", "|"), "Modo alterado para FSDA");

    const QString vencido = "erro: Certificado vencido em 01/12/2026 10:00:00 - renove o certificado digital";
    EXPECT_EQ(edoc::manager::avisoCertificadoVencido(vencido),
              QString::fromUtf8("Atenção! ") + vencido.mid(6, 43));
    EXPECT_TRUE(edoc::manager::avisoCertificadoVencido("Certificado OK").isEmpty());
    EXPECT_EQ(edoc::manager::extrairXmlProc("123456789<cteProc>a</cteProc>fim", true), "<cteProc>a</cteProc>");
    EXPECT_EQ(edoc::manager::extrairXmlProc("123456789<cteProc>a</cteProc>fim", false), "<cteProc>a</cteProc>fim");
    EXPECT_EQ(edoc::manager::extrairXmlProc("curto", false), "");
}

}  // namespace
