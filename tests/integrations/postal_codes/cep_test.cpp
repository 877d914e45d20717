// The postal-code service against its loopback fake: what is sent, what is
// learnt into the cities and postal-codes tables, and every failure as 9.
#include "integrations/postal_codes/servico_cep.h"

#include "tests/fakes/cep_service.h"
#include "tests/support/fault_harness.h"
#include "tests/support/temp_db.h"
#include "hostdb/hostdb.h"

#include <QCryptographicHash>
#include <QSettings>
#include <QTcpServer>
#include <gtest/gtest.h>

using edoc::cep::ServicoCEP;

namespace {

// This city is already in KARVO_FIN.CIDADE when a test starts, because SetUp inserts it with the
// same IBGE code, so looking up 78780000 must reuse a row. kNova's city is not there, so looking
// up 78890000 has to create one.
const fakes::CepRow kAlto{"5100508", "78780000", "Rua Bahia", "MT", "Alto Araguaia", "Centro"};
const fakes::CepRow kNova{"5106000", "78890000", "Avenida Brasil", "MT", "Nova Terra", "Jardim & Cia"};

// toHex gives lower-case digits, so toUpper decides the form of the digest that the tests give to
// the fake as the expected one.
QString md5(const QString& s) {
    return QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

// Each test gets its own database file, fake service and settings. The settings file is found from
// the session's path, and the tests reach the service under test mainly through it: they change a
// setting or the fake's mode, build a ServicoCEP, then check both the fake's received requests and
// the two tables.
class CepTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = hostdb::Session::open(folder.file("cepbase.db"));
        // The session must be open by now, since setAddress derives the settings file from its
        // path.
        setAddress(fake.address());
        QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        s.setValue(edoc::cep::kPrefixoSetting, "p9");
        s.setValue(edoc::cep::kMarcadorSetting, "#");
        s.setValue(edoc::cep::kSufixoSetting, "sufixo7");
        // Kept short so that the Stall mode ends in a timeout soon instead of holding up the run.
        s.setValue(edoc::cep::kTimeoutSetting, 300);
        session->execute("insert into KARVO_FIS.EMPRESA (codigo_empresa, razao_social, cgc) values (1, 'F', '11.222.333/0001-81')");
        session->execute("begin KARVO.PKG_KARVO.SET_EMPRESA(1); end;");
        // The city's number comes from a sequence, so tests read it back from the table and never
        // assume a value.
        session->execute("insert into KARVO_FIN.CIDADE (codigo_cidade, nome, uf, codigo_municipio_ibge)"
                         " values (KARVO_FIN.SQ_CIDADE.NEXTVAL, 'Alto Araguaia', 'MT', 5100508)");
        // The order of these rows matters: kNova and the last row share 78890000, so "Avenida
        // Brasil" rather than "Segunda" proves that the first answer was taken. All three are in
        // MT, which the address search relies on for its counts.
        fake.add(kAlto);
        fake.add(kNova);
        fake.add({"0", "78890000", "Segunda", "MT", "Nova Terra", "X"});  // a second answer for the same code
        // The hashed text is the prefix p9, the database's name in upper case (CEPBASE), the
        // company's cgc reduced to digits (11.222.333/0001-81 becomes 11222333000181), the marker
        // # and the suffix. Changing the file name, the company row or a setting above means
        // changing this text too.
        fake.expectHash(md5("p9CEPBASE11222333000181#sufixo7"));
    }
    void setAddress(const QString& a) {
        // The temporary QSettings is destroyed at the end of the statement, which writes the value
        // out before the next service reads it.
        QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(edoc::cep::kEnderecoSetting, a);
    }
    // A table name cannot be a bind variable, so it is joined into the statement; pass literals
    // only.
    int count(const char* table) { return session->scalar(QString("select count(*) from ") + table).toInt(); }

    // Members are destroyed in reverse order, so the session goes before the folder that holds its
    // file.
    karvo_test::TempFolder folder;
    fakes::CepService fake;
    std::unique_ptr<hostdb::Session> session;
};

TEST_F(CepTest, CodeIsSentAsItsDigitsWithHashAndSessionInfo) {
    // All three forms hold the same eight digits. The second has its punctuation in the wrong
    // places, so the digits are picked out and no fixed mask is matched.
    for (const char* typed : {"78890-000", "78.89-0-000", "78890000"}) {
        ServicoCEP s(*session);
        EXPECT_EQ(s.Consulta(typed), 0) << typed << " " << s.ultimoErro.toStdString();
        // Stops here if nothing arrived, because last() on an empty list is not allowed.
        ASSERT_FALSE(fake.received().isEmpty());
        const auto& r = fake.received().last();
        EXPECT_EQ(r.operation, "ConsultaCep");
        EXPECT_EQ(r.params.value("cep"), "78890000") << typed;
        EXPECT_EQ(r.soapAction, "\"urn:U_TRUBEX-ITRUBEXCep#ConsultaCep\"");
        EXPECT_TRUE(r.params.value("pInfo").startsWith("SR:"));
        EXPECT_TRUE(r.params.value("pInfo").contains(" DB:cepbase U:"));
        EXPECT_TRUE(r.params.value("pInfo").endsWith(" UC:KARVO"));
        // This is the start of the text that gets hashed; only its digest may travel.
        EXPECT_FALSE(r.body.contains("p9CEPBASE"));
    }
    const int sent = int(fake.received().size());
    ServicoCEP s(*session);
    // Seven digits, nine digits or letters give -1, the result for a code that is not found, and
    // not the 9 of a failed call.
    for (const char* bad : {"7889-000", "788900001", "", "abcdefgh"}) EXPECT_EQ(s.Consulta(bad), -1) << bad;
    EXPECT_EQ(fake.received().size(), sent);  // nothing sent for a code without eight digits
}

TEST_F(CepTest, FoundCodeIsLearntOnceFromTheFirstAnswer) {
    ServicoCEP s(*session);
    // SetUp has already put a city in the table, so growth is measured against this count.
    const int cidades = count("KARVO_FIN.CIDADE");
    ASSERT_EQ(s.Consulta("78890-000"), 0);
    EXPECT_EQ(s.Dados.CEP, "78890-000");
    EXPECT_EQ(s.Dados.Endereco, "Avenida Brasil");
    EXPECT_EQ(s.Dados.Bairro, "Jardim & Cia");
    const QVariant id = session->scalar("select codigo_cidade from KARVO_FIN.CIDADE where nome = 'Nova Terra'");
    EXPECT_EQ(s.Dados.IDCidade, id.toDouble());
    EXPECT_EQ(session->scalar("select codigo_municipio_ibge from KARVO_FIN.CIDADE where nome = 'Nova Terra'").toInt(), 5106000);
    // Joining the columns checks all three at once, and the ampersand shows that the text came
    // through the XML unescaped exactly once.
    EXPECT_EQ(session->scalar("select logradouro || '/' || bairro || '/' || codigo_cidade from KARVO_FIN.CEP"
                              " where cep = '78890-000'").toString(),
              "Avenida Brasil/Jardim & Cia/" + id.toString());
    // Again: nothing added, the stored row untouched.
    session->execute("update KARVO_FIN.CEP set logradouro = 'Mantida' where cep = '78890-000'");
    // Typed without the hyphen, the code must still match the row stored as 78890-000. A second
    // write would have turned 'Mantida' back into the street from the answer.
    ASSERT_EQ(s.Consulta("78890000"), 0);
    EXPECT_EQ(count("KARVO_FIN.CIDADE"), cidades + 1);
    EXPECT_EQ(session->scalar("select logradouro from KARVO_FIN.CEP where cep = '78890-000'").toString(), "Mantida");

    // A city already there (same state, exact name) is reused.
    ASSERT_EQ(s.Consulta("78780-000"), 0);
    EXPECT_EQ(count("KARVO_FIN.CIDADE"), cidades + 1);
    EXPECT_EQ(s.Dados.IDCidade, session->scalar("select codigo_cidade from KARVO_FIN.CIDADE where nome = 'Alto Araguaia'").toDouble());
}

TEST_F(CepTest, EveryFailureIsNineAndWritesNothing) {
    using M = fakes::CepService::Mode;
    const int cidades = count("KARVO_FIN.CIDADE"), ceps = count("KARVO_FIN.CEP");
    // Four ways for the call itself to go wrong: each must end in 9 with an error text that holds
    // neither the raw SOAP reply nor the hash.
    for (M m : {M::Fault, M::Http500, M::Garbage, M::Stall}) {
        fake.setMode(m);
        ServicoCEP s(*session);
        EXPECT_EQ(s.Consulta("78890-000"), 9) << int(m);
        EXPECT_FALSE(s.ultimoErro.contains("Envelope")) << s.ultimoErro.toStdString();
        EXPECT_FALSE(s.ultimoErro.contains(md5("p9CEPBASE11222333000181#sufixo7")));
    }
    fake.setMode(M::Empty);
    // A well-formed answer without rows is no failure, so it gives -1.
    EXPECT_EQ(ServicoCEP(*session).Consulta("78890-000"), -1);
    fake.setMode(M::Script);
    fake.expectHash("OUTRO");
    EXPECT_EQ(ServicoCEP(*session).Consulta("78890-000"), 9);  // refused
    {
        // Listening and then leaving the block yields a port that was just free and is now closed,
        // so the connection is refused.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        setAddress(QString("http://127.0.0.1:%1").arg(closed.serverPort()));
    }
    EXPECT_EQ(ServicoCEP(*session).Consulta("78890-000"), 9);
    setAddress("");
    EXPECT_EQ(ServicoCEP(*session).Consulta("78890-000"), 9);
    // Compared once at the end, the counts cover every call above.
    EXPECT_EQ(count("KARVO_FIN.CIDADE"), cidades);
    EXPECT_EQ(count("KARVO_FIN.CEP"), ceps);
}

TEST_F(CepTest, CompanyKeyIsEmptyWithoutTheCompanyRow) {
    // SetUp creates company 1 only, so selecting 9 leaves no row to take the cgc from.
    session->execute("begin KARVO.PKG_KARVO.SET_EMPRESA(9); end;");
    EXPECT_EQ(edoc::cep::ChaveEmpresa(*session), "");
    // Without the company the database name drops out as well: only prefix, marker and suffix are
    // hashed, and the lookup still succeeds.
    fake.expectHash(md5("p9#sufixo7"));
    EXPECT_EQ(ServicoCEP(*session).Consulta("78780-000"), 0);
}

TEST_F(CepTest, SyncIsWholeOrNothing) {
    ServicoCEP s(*session);
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.CIDADE", "KARVO_FIN.CEP"});
    // A run in which a statement failed must leave no trace, and one without a failure must leave
    // both rows; r.n tells which run broke the rule.
    h.check = [](const karvo_test::FaultRun& r) { EXPECT_TRUE(r.failed ? r.none : r.whole) << r.n << " " << r.error.toStdString(); };
    h.run([&] {
        // Filled inside the lambda so that every run starts from the same data, whatever an
        // earlier sync left in Dados.
        s.Dados = {0, "5106000", "78890-000", "Avenida Brasil", "MT", "Nova Terra", "Centro"};
        s.SincronizaTabelas();
    });
    EXPECT_FALSE(session->inTransaction());

    // A city whose IBGE code is not a number: neither row.
    s.Dados = {0, "51A", "78000-111", "Rua", "MT", "Cidade Nova", "B"};
    EXPECT_THROW(s.SincronizaTabelas(), hostdb::Error);
    EXPECT_EQ(session->scalar("select count(*) from KARVO_FIN.CEP where cep = '78000-111'").toInt(), 0);
    EXPECT_EQ(session->scalar("select count(*) from KARVO_FIN.CIDADE where nome = 'Cidade Nova'").toInt(), 0);
}

TEST_F(CepTest, CodeInsertedMeanwhileCountsAsPresent) {
    // Of the statements of a sync, only the postal code's insert may answer
    // ORA-00001 and still succeed, leaving the other session's row.
    ServicoCEP s(*session);
    // The city is one that SetUp inserted, so the sync has no city to insert and the postal code's
    // insert is the one that can meet a duplicate.
    const edoc::cep::TDadosCEP dados{0, "5100508", "78780-000", "Rua Bahia", "MT", "Alto Araguaia", "Centro"};
    // A first sync without faults shows how many statements it executes; the loop then fails them
    // one at a time.
    const quint64 before = session->faultPoints();
    s.Dados = dados;
    s.SincronizaTabelas();
    const int points = int(session->faultPoints() - before);
    int survived = 0;
    for (int n = 1; n <= points; ++n) {
        // The row has to be gone, or the sync would have nothing to insert. Deleting before the
        // fault is armed keeps this statement out of the count.
        session->execute("delete KARVO_FIN.CEP where cep = '78780-000'");
        session->failStatement(n, hostdb::Error(1, "unique constraint (KARVO_FIN.PK_CEP) violated"));
        s.Dados = dados;
        try {
            s.SincronizaTabelas();
            ++survived;
            // The insert was made to fail, so no row may exist: the duplicate was accepted and the
            // insert not tried again.
            EXPECT_EQ(session->scalar("select count(*) from KARVO_FIN.CEP where cep = '78780-000'").toInt(), 0);
        } catch (const hostdb::Error&) {
        }
        // Disarmed before the next round, so a leftover fault cannot hit that round's delete.
        session->clearFaults();
        EXPECT_FALSE(session->inTransaction());
    }
    EXPECT_EQ(survived, 1);
}

TEST_F(CepTest, AddressSearchSendsTypedCriteriaAndTellsWhyItFailed) {
    ServicoCEP s(*session);
    // The markup characters must reach the fake as typed, which fails if they are not escaped. A
    // search without matches returns an empty list and does not throw.
    const auto rows = s.Pesquisa("Rua <B> & A", "", "", "MT", 5);
    EXPECT_TRUE(rows.isEmpty());
    const auto& r = fake.received().last();
    EXPECT_EQ(r.operation, "ConsultaEndereco");
    EXPECT_EQ(r.params.value("endereco"), "Rua <B> & A");
    EXPECT_EQ(r.params.value("limit"), "5");
    // A limit of 30 lets all three MT rows through, and a limit of 1 cuts them to one.
    EXPECT_EQ(s.Pesquisa("", "", "", "MT", 30).size(), 3);
    EXPECT_EQ(s.Pesquisa("", "", "", "MT", 1).size(), 1);
    fake.setMode(fakes::CepService::Mode::Fault);
    // Unlike Consulta, which turns failures into 9, Pesquisa throws and keeps the service's own
    // fault text.
    try {
        s.Pesquisa("Rua", "", "", "MT", 30);
        FAIL() << "no error";
    } catch (const edoc::cep::ErroServicoCEP& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Serviço indisponível"));
    }
}

// The hash is a credential: never in clear to another machine unless the
// setting allows it.
TEST_F(CepTest, TheHashGoesOverPlainHttpOnlyToThisMachineOrWithItsSetting) {
    edoc::cep::Configuracao cfg = edoc::cep::configuracao(session->path());
    // This host is never contacted: the call has to be refused before anything is sent, with a
    // message that names the setting but not the hash.
    auto longe = edoc::cep::GetITRUBEXCep(false, "http://cep.exemplo.com.br/WS/ConsultaCepWS.dll/soap/ITRUBEXCep", cfg);
    try {
        longe->ConsultaCep("HASH", "78780000", "");
        FAIL() << "sent in clear";
    } catch (const edoc::cep::ErroServicoCEP& e) {
        const QString m = QString::fromUtf8(e.what());
        EXPECT_TRUE(m.contains("https") && m.contains(edoc::cep::kPlainHttpSetting)) << e.what();
        EXPECT_FALSE(m.contains("HASH")) << e.what();
    }
    // cfg is a copy read earlier and does not follow the file, so the new value shows only in a
    // fresh call to configuracao.
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(edoc::cep::kPlainHttpSetting, true);
    EXPECT_TRUE(edoc::cep::configuracao(session->path()).plainHttp);
    // To this machine the hash goes without a setting.
    cfg.plainHttp = false;
    // Given no address, the client takes the one in cfg, which SetUp pointed at the fake. The real
    // digest is needed below because the fake checks it.
    auto local = edoc::cep::GetITRUBEXCep(false, {}, cfg);
    EXPECT_EQ(local->ConsultaCep(md5("p9CEPBASE11222333000181#sufixo7"), "78780000", "").size(), 1);
}

}  // namespace
