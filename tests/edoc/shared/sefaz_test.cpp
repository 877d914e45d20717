// The registry query against the fake document manager.
#include "edoc/shared/sefaz.h"
#include "secrets/secret.h"

#include "tests/fakes/document_manager.h"
#include "hostdb/hostdb.h"
#include "tests/support/temp_db.h"

#include <QSettings>
#include <gtest/gtest.h>

using edoc::TF_SEFAZ;

namespace {

// Besides the plain values, this reply carries the awkward ones: the entities &#225; and &amp; in
// the name, a CEP with a dot, and "-" as the city name, so that the city has to come from cMun.
// Other tests alter it by replacing exact pieces such as <cSit>1</cSit> and <xFant>Boa
// Vista</xFant>. If those pieces change here, replace() finds nothing and does nothing, and the
// tests run on the unaltered reply.
const QByteArray kActive =
    "<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrencia</xMotivo>"
    "<UF>MS</UF><infCad><IE>283456789</IE><CNPJ>12345678000195</CNPJ><UF>MS</UF><cSit>1</cSit>"
    "<xNome>Agropecu&#225;ria Boa Vista &amp; Filhos</xNome><xFant>Boa Vista</xFant>"
    "<xRegApur>NORMAL</xRegApur><CNAE>151201</CNAE>"
    "<ender><xLgr>Rod BR 163</xLgr><nro>KM 12</nro><xCpl>Fazenda</xCpl><xBairro>Zona Rural</xBairro>"
    "<cMun>5002704</cMun><xMun>-</xMun><CEP>79.000-100</CEP></ender></infCad></infCons></retConsCad>";

// Gives each test its own database folder and fake manager, with the parameters of company 1
// pointing at that manager. SetUp does not create the query object: a test first changes the rows
// or the answer it needs and then calls make(). The order of the members matters, because they are
// destroyed from the last to the first: sefaz, built on *session, goes before the session.
class SefazTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = hostdb::Session::open(folder.file("sefaz.db"));
        // The same key goes to the settings file of this database, as Base64, and to encryptSecret
        // below; the stored password can be decrypted only while the two agree.
        const QByteArray key(32, 'k');
        QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
            .setValue(edoc::kSecretKeySetting, key.toBase64());
        session->execute(
            "insert into KARVO_FIS.EMPRESA (codigo_empresa, razao_social, cgc) values (1, 'Frigorifico', '11222333000181')");
        // The port is that of the running fake, so it is bound at run time. The password is stored
        // encrypted, while the requests are expected to carry the plain s3cret.
        session->execute(
            "insert into KARVO_NFE.PARAMETROS (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, mensageiro"
            ", edoc_senha)"
            " values (1, :h, :p, 'GRUPO 1', 'edoc', 'S', :s)",
            {{"h", "127.0.0.1"}, {"p", manager.baseUrl().port()}, {"s", edoc::encryptSecret(key, "s3cret")}});
        session->execute(
            "insert into KARVO_FIN.CIDADE (codigo_cidade, nome, uf, codigo_municipio_ibge) values (1, 'Campo Grande', 'MS', 5002704)");
        // Same IBGE code as the city above but in another state: a lookup by code alone could
        // return "Outra" for a taxpayer of MS.
        session->execute(
            "insert into KARVO_FIN.CIDADE (codigo_cidade, nome, uf, codigo_municipio_ibge) values (2, 'Outra', 'MT', 5002704)");
        session->execute("begin KARVO.PKG_KARVO.SET_EMPRESA(1); end;");
    }

    // Needs make() first, since sefaz is null until then. The tests expect 0 for an enabled
    // taxpayer, 1 for one found but not enabled, and -1 when there is no usable registration.
    int query(const QString& cnpj = "12345678000195", const QString& uf = "MS") {
        return sefaz->ConsultaCNPJ(7, cnpj, uf);
    }
    int cacheRows() { return session->scalar("select count(*) from KARVO.CACHE_CADASTRO").toInt(); }

    karvo_test::TempFolder folder;
    fakes::DocumentManager manager;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<TF_SEFAZ> sefaz = nullptr;
    // A second call replaces the object, so a test can start again without the results of its last
    // query.
    void make() { sefaz = std::make_unique<TF_SEFAZ>(*session); }
};

TEST_F(SefazTest, ActiveTaxpayerIsParsedAndRequestCarriesAccount) {
    manager.answer("GET", "nfe/conscad", {200, {}, kActive});
    make();
    // The CNPJ brings its own "&UF=SP". Left unescaped it would add a second UF to the address;
    // escaped, it arrives whole in CNPJConsCad and UF stays MS.
    EXPECT_EQ(query("12345678000195&UF=SP"), 0);

    ASSERT_EQ(manager.requests().size(), 1);
    const auto& r = manager.requests().first();
    EXPECT_EQ(r.path, "/ManagerAPIWeb/nfe/conscad");
    EXPECT_EQ(r.queryValue("grupo"), "GRUPO 1");
    EXPECT_EQ(r.queryValue("cnpj"), "11222333000181");
    EXPECT_EQ(r.queryValue("CNPJConsCad"), "12345678000195&UF=SP");  // sent as data, not as a key
    EXPECT_EQ(r.queryValue("UF"), "MS");
    EXPECT_EQ(r.header("encode"), "true");
    EXPECT_EQ(r.header("cnpj"), "11222333000181");
    EXPECT_EQ(r.header("grupo"), "GRUPO 1");
    // The user comes from the parameters row and the password from its decrypted column, so this
    // line also proves the round trip through the key.
    EXPECT_EQ(r.header("authorization"), "Basic " + QByteArray("edoc:s3cret").toBase64());

    const auto& c = sefaz->XMLCadastro;
    EXPECT_EQ(c.SituacaoRetorno, "111");
    EXPECT_EQ(c.SituacaoCadastro, "1");
    EXPECT_EQ(c.Nome, QString::fromUtf8("Agropecuária Boa Vista & Filhos"));
    // Street and complement are joined by a comma, "Rod BR 163" and "Fazenda", while the number
    // stays in its own field. The label further down puts the number after both.
    EXPECT_EQ(c.Endereco, "Rod BR 163, Fazenda");
    EXPECT_EQ(c.Numero, "KM 12");
    EXPECT_EQ(c.Cidade, "Campo Grande");  // from the IBGE code of the same state
    // The dot of 79.000-100 is dropped and the hyphen kept.
    EXPECT_EQ(c.CEP, "79000-100");
    EXPECT_EQ(c.IE, "283456789");
    EXPECT_EQ(c.CNAE, "151201");
    EXPECT_EQ(sefaz->addressLabel(), "Rod BR 163, Fazenda KM 12 Zona Rural Campo Grande - MS");
    EXPECT_EQ(sefaz->progress(), "Retorno: 111 - Consulta cadastro com uma ocorrencia");
}

TEST_F(SefazTest, AnswersByStatus) {
    struct Case {
        const char* name;
        QByteArray body;
        int result;
        QString motivo;
    };
    // The second body has a status but no infCad, which gives -1 with the registry's own reason.
    // The third is not XML at all: the reason is the text after the bar, without the semicolon and
    // the word EXCEPTION, and the space before that word remains at its end.
    const Case cases[] = {
        {"inactive", QByteArray(kActive).replace("<cSit>1</cSit>", "<cSit>0</cSit>"), 1,
         "Consulta cadastro com uma ocorrencia"},
        {"unknown", "<retConsCad><cStat>259</cStat><xMotivo>CNPJ da consulta nao cadastrado</xMotivo></retConsCad>", -1,
         "CNPJ da consulta nao cadastrado"},
        {"manager exception", "espdmannfeexception|Certificado; vencido EXCEPTION", -1, "Certificado vencido "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases ask for the same CNPJ and UF, so a reply cached by one would answer for the
        // next.
        session->execute("delete KARVO.CACHE_CADASTRO");
        manager.answer("GET", "nfe/conscad", {200, {}, c.body});
        make();
        EXPECT_EQ(query(), c.result);
        EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, c.motivo);
    }
}

TEST_F(SefazTest, UnreachableManagerGivesMinusOne) {
    session->execute("update KARVO_NFE.PARAMETROS set edoc_porta = 1");
    make();
    EXPECT_EQ(query(), -1);
    EXPECT_FALSE(sefaz->XMLCadastro.MotivoRetorno.isEmpty());
    EXPECT_EQ(sefaz->progress(), QString::fromUtf8("Conexão com eDoc falhou"));

    manager.answer("GET", "nfe/conscad", {500, {}, "boom"});
    // With the right port back, it is the 500 reply that makes the query fail and not the
    // connection. Neither failure may leave a row in the cache.
    session->execute("update KARVO_NFE.PARAMETROS set edoc_porta = :p", {{"p", manager.baseUrl().port()}});
    EXPECT_EQ(query(), -1);
    EXPECT_EQ(cacheRows(), 0);
}

TEST_F(SefazTest, MissingParametersOrComponentAreReported) {
    session->execute("update KARVO_NFE.PARAMETROS set mensageiro = 'N'");
    make();
    EXPECT_EQ(query(), -1);
    EXPECT_FALSE(sefaz->XMLCadastro.MotivoRetorno.isEmpty());

    // The object is not created again, yet its message changes: the parameters are read at each
    // query.
    session->execute("delete KARVO_NFE.PARAMETROS");
    EXPECT_EQ(query(), -1);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, QString::fromUtf8("Parametros NFE não configurado para a empresa"));
    EXPECT_TRUE(manager.requests().isEmpty());
}

TEST_F(SefazTest, CacheServesFreshRepliesWithStatusOnly) {
    manager.answer("GET", "nfe/conscad", {200, {}, kActive});
    make();
    EXPECT_EQ(query(), 0);
    EXPECT_EQ(query(), 0);
    EXPECT_EQ(manager.requests().size(), 1);  // the second came from the cache
    EXPECT_EQ(cacheRows(), 1);

    // A day and a half is past the cache's age limit. The count of 1 afterwards shows that the old
    // row was replaced and not joined by a second one.
    session->execute("update KARVO.CACHE_CADASTRO set data = sysdate - 1.5");
    EXPECT_EQ(query(), 0);
    EXPECT_EQ(manager.requests().size(), 2);  // stale: asked again and replaced
    EXPECT_EQ(cacheRows(), 1);

    // The row is fresh from the query before, but its text has no status, so it is not used and a
    // third request goes out.
    session->execute("update KARVO.CACHE_CADASTRO set xml = 'sem status'");
    EXPECT_EQ(query(), 0);
    EXPECT_EQ(manager.requests().size(), 3);

    // Without this the fresh row would answer and the long reply would not be requested. The
    // filler alone has 4000 characters, so the whole reply is longer than that.
    session->execute("delete KARVO.CACHE_CADASTRO");
    QByteArray big = kActive;
    big.replace("<xFant>Boa Vista</xFant>", "<xFant>" + QByteArray(4000, 'x') + "</xFant>");
    manager.answer("GET", "nfe/conscad", {200, {}, big});
    EXPECT_EQ(query(), 0);  // used, not cached
    EXPECT_EQ(cacheRows(), 0);
}

TEST_F(SefazTest, SeveralRegistrationsPickTheClientsIE) {
    // Stored with punctuation; the digits of the inscription are 280000022, those of the second
    // registration in the body.
    session->execute(
        "insert into KARVO_FIN.CLIENTE (codigo_cliente, cgc, inscricao_estadual) values (1, '12.345.678/0001-95', '28.000.002-2')");
    const QByteArray body =
        "<retConsCad><cStat>112</cStat><xMotivo>Varias</xMotivo>"
        "<infCad><IE>280000011</IE><cSit>1</cSit><UF>MS</UF><xNome>Primeira</xNome></infCad>"
        "<infCad><IE>280000022</IE><cSit>0</cSit><UF>MS</UF><xNome>Do cliente</xNome>"
        "<ender><xLgr>Rua A</xLgr><CEP>79000100</CEP></ender></infCad></retConsCad>";
    manager.answer("GET", "nfe/conscad", {200, {}, body});
    make();
    // The client's registration wins only when it comes before an enabled one.
    EXPECT_EQ(query(), 0);
    EXPECT_EQ(sefaz->XMLCadastro.Nome, "Primeira");

    session->execute("update KARVO_FIN.CLIENTE set inscricao_estadual = '280000011'");
    QByteArray swapped = body;
    // Now neither registration is enabled and the client's inscription is the first one's. The
    // name stays "Primeira" in both halves, so it is the result, 1 in place of 0, that shows the
    // other rule at work.
    swapped.replace("<cSit>1</cSit>", "<cSit>9</cSit>");
    session->execute("delete KARVO.CACHE_CADASTRO");
    manager.answer("GET", "nfe/conscad", {200, {}, swapped});
    EXPECT_EQ(query(), 1);  // the client's, though not enabled
    EXPECT_EQ(sefaz->XMLCadastro.Nome, "Primeira");
}

TEST_F(SefazTest, HostWithSchemeGetsOnlyThePort) {
    // The blanks have to be trimmed and the scheme not written twice; the port still comes from
    // edoc_porta, or the request would not reach the fake.
    session->execute("update KARVO_NFE.PARAMETROS set edoc_host = ' http://127.0.0.1 '");
    manager.answer("GET", "nfe/conscad", {200, {}, kActive});
    make();
    EXPECT_EQ(query(), 0);
    EXPECT_EQ(manager.requests().size(), 1);
}

TEST_F(SefazTest, AlteredStoredPasswordIsRefusedWithoutRequest) {
    const QString stored = session->scalar("select edoc_senha from KARVO_NFE.PARAMETROS").toString();
    EXPECT_NE(stored, "s3cret");
    QByteArray raw = QByteArray::fromBase64(stored.toLatin1());
    // One bit is flipped in the decoded bytes, so the stored text is still valid Base64 of the
    // same length and has to be refused by its content.
    raw[13] = char(raw[13] ^ 1);
    session->execute("update KARVO_NFE.PARAMETROS set edoc_senha = :s", {{"s", QString::fromLatin1(raw.toBase64())}});
    // A good answer is ready, so that the -1 can come from the password alone.
    manager.answer("GET", "nfe/conscad", {200, {}, kActive});
    make();
    EXPECT_EQ(query(), -1);
    EXPECT_EQ(sefaz->XMLCadastro.MotivoRetorno, QString::fromUtf8("Senha cifrada inválida"));
    EXPECT_TRUE(manager.requests().isEmpty());
}

TEST(SefazTags, GetValueTag) {
    EXPECT_EQ(edoc::GetValueTag("a", "<a>x</a><a>y</a>"), "x");
    EXPECT_EQ(edoc::GetValueTag("a", "<a>x"), "");
    EXPECT_EQ(edoc::GetValueTag("a", "<a k='1'>x</a>"), "");
    // The end tag is searched for after the start tag; one that stands before it does not count. A
    // start tag with attributes is not matched either, and the first of several pairs wins.
    EXPECT_EQ(edoc::GetValueTag("a", "</a><a>"), "");
}

}  // namespace
