/*
 * Exercises the checks made around sending a document: asking the manager whether it numbers
 * automatically, validating states and CT-e data, recognising a stopped authority, cutting an
 * event out of a reply and building MDF-e sections. The numbering tests use an empty database and
 * a client pointed at the fake manager, while the CT-e and MDF-e tests change rows of the demo
 * database and compare the lines produced. The state, stoppage and extraction tests are plain
 * calls without a database. Log lines are caught through a callback that also receives the colour,
 * because the colour separates a blocking error from a notice.
 */
#include "edoc/consoles/shared/verificacoes_envio.h"
#include "edoc/cte/records/registro_cte.h"
#include "edoc/manager_client/cliente_manager.h"
#include "secrets/secret.h"

#include "tests/fakes/document_manager.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/paths.h"
#include "tests/support/temp_db.h"

#include <gtest/gtest.h>

#include <hostdb/hostdb.h>

#include <QSettings>
#include <QTcpServer>

#include <data/query.h>

using edoc::manager::ClienteManager;
using edoc::manager::ErroManager;

namespace {

// Uses a new database built from the schema rather than the demo data, since these calls need
// little more than the settings and the key that go with its path.
class NumeroAutomaticoTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostdb::OpenOptions o;
        o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
        session = hostdb::Session::open(dir.file("karvo.db"), o);
        // A limit of 300 ms keeps the slow-manager case short: its reply is delayed by 3000 ms,
        // far beyond it.
        QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
            .setValue(edoc::manager::kTimeoutSetting, 300);
        cliente = std::make_unique<ClienteManager>(session->path());
        cliente->configurar(parametros(manager.baseUrl().port()));
    }
    // The port is a parameter so that a test can point the same client at a dead port later. The
    // password is encrypted with a key taken from the session's path, so the session must be open
    // first.
    edoc::manager::ParametrosManager parametros(int porta) {
        return {"127.0.0.1",
                porta,
                "GRUPO1",
                "edoc",
                edoc::encryptSecret(edoc::secretKey(session->path()), "s3nha"),
                "|",
                "11222333000181"};
    }
    // Sets the reply of one kind's "modo" route; atraso is the delay in milliseconds before it is
    // sent.
    void responde(const char* tipo, const QByteArray& corpo, int atraso = 0) {
        manager.answer("GET", QLatin1String(tipo) + QStringLiteral("/modo"), fakes::Answer{200, {}, corpo, atraso});
    }

    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    fakes::DocumentManager manager;
    std::unique_ptr<ClienteManager> cliente;
};

TEST_F(NumeroAutomaticoTest, EachKindAsksItsOwnConfigAndReadsTheNumberingLine) {
    // The numbering line is found before or after other lines, with CRLF or LF endings and in any
    // letter case. A missing line, an empty body and unreadable bytes all give an empty string and
    // raise nothing.
    const struct {
        const char* tipo;
        const char* rota;
        QByteArray corpo;
        const char* esperado;
    } casos[] = {
        {"NFCE", "nfce", "[Config]\r\nModoOperacao=NORMAL\r\nNumeroAutomatico=1\r\n", "1"},
        {"NFE", "nfe", "[Config]\r\nNumeroAutomatico=0\r\nModoOperacao=NORMAL\r\n", "0"},
        {"CTE", "cte", "[Config]\nnumeroautomatico=1\n", "1"},
        {"MDFE", "mdfe", "[Config]\r\nModoOperacao=NORMAL\r\n", ""},  // the line missing
        {"MDFE", "mdfe", "", ""},
        {"MDFE", "mdfe", "<html>\x01\xff garbage", ""},
    };
    for (const auto& c : casos) {
        responde(c.rota, c.corpo);
        // Cleared for each case so that exactly one request can be demanded of it; three cases
        // share the mdfe route.
        manager.server().clearRequests();
        EXPECT_EQ(edoc::lerNumeroAutomaticoManager(*cliente, c.tipo), c.esperado) << c.tipo << " " << c.corpo.data();
        ASSERT_EQ(manager.requests().size(), 1);
        EXPECT_EQ(manager.requests().last().method, "GET");
        EXPECT_EQ(manager.requests().last().path, "/ManagerAPIWeb/" + QString(c.rota) + "/modo");
        EXPECT_EQ(manager.requests().last().rawQuery, "GetConfig=1");
    }
}

// The kind is compared exactly: "CTE" asks the manager, but "cte" counts as unknown, like "NFSE"
// and the empty string. The answer is then empty, and no request goes out.
TEST_F(NumeroAutomaticoTest, AnotherKindAsksNothing) {
    for (const char* tipo : {"", "NFSE", "cte"}) EXPECT_EQ(edoc::lerNumeroAutomaticoManager(*cliente, tipo), "");
    EXPECT_TRUE(manager.requests().isEmpty());
}

// A manager that cannot be heard is treated differently from one that answers nonsense. A delay
// past the limit, a status 500 and a refused connection all raise ErroManager, whereas the
// unreadable body above merely gave an empty string.
TEST_F(NumeroAutomaticoTest, ASlowRefusedOrFailingManagerRaisesToTheSend) {
    responde("nfe", "NumeroAutomatico=1", 3000);
    manager.answer("GET", "cte/modo", fakes::Answer{500, {}, "erro", 0});
    EXPECT_THROW(edoc::lerNumeroAutomaticoManager(*cliente, "NFE"), ErroManager);
    EXPECT_THROW(edoc::lerNumeroAutomaticoManager(*cliente, "CTE"), ErroManager);
    // Listening lets the system pick a free port, and closing the server again leaves a port
    // number where nobody answers.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 porta = fechado.serverPort();
    fechado.close();
    cliente->configurar(parametros(porta));
    EXPECT_THROW(edoc::lerNumeroAutomaticoManager(*cliente, "MDFE"), ErroManager);
}


TEST(UfValida, TwoLettersOnACodeBoundaryOrNothing) {
    // The 26 states, DF and FN are accepted. In the order written here the text begins SPMGRJ,
    // where codes start at even offsets; "PM" would sit at offset 1 and "GR" at offset 3, which is
    // why a plain substring search is not enough.
    for (const char* uf : {"SP", "MG", "RJ", "RS", "SC", "PR", "ES", "DF", "MT", "MS", "GO", "TO", "BA", "SE",
                           "AL", "PB", "PE", "MA", "RN", "CE", "PI", "PA", "AM", "AP", "FN", "AC", "RR", "RO"})
        EXPECT_TRUE(edoc::ufValida(uf)) << uf;
    EXPECT_TRUE(edoc::ufValida("mt")) << "compared upper-cased";
    EXPECT_TRUE(edoc::ufValida("")) << "empty stays valid";
    // "PM" and "GR" sit inside the list off a boundary; "S" and "SPM" on one.
    for (const char* uf : {"EX", "XX", "PM", "GR", "S", "SPM", " MT", "M T"}) EXPECT_FALSE(edoc::ufValida(uf)) << uf;
}

TEST(SefazParalisada, Codes108And109WithTheWordInAnyCase) {
    // Code and word are both needed: "108 - Servico em operacao" lacks the word and "Paralisado
    // sem codigo" lacks the code. The code need not come first, as "cStat=108" shows. The logged
    // line is a fixed text chosen by the code, 108 or 109, and not the authority's own wording.
    const struct {
        const char* resposta;
        bool paralisada;
        const char* linha;
    } casos[] = {
        {"108 - Servico Paralisado Momentaneamente", true, "SEFAZ: Serviço paralizado Momentaneamente"},
        {"cStat=108|xMotivo=servico paralisado", true, "SEFAZ: Serviço paralizado Momentaneamente"},
        {"109 - SERVICO PARALISADO SEM PREVISAO", true, "SEFAZ: Serviço paralizado sem Previsão"},
        {"108 - Servico em operacao", false, nullptr},
        {"Paralisado sem codigo", false, nullptr},
        {"", false, nullptr},
    };
    for (const auto& c : casos) {
        QStringList log;
        // The callback must be called once in red for a stoppage and not at all otherwise; the
        // comparison of the whole list below checks both.
        const bool r = edoc::sefazParalisada(QString::fromUtf8(c.resposta),
                                             [&](const QString& t, edoc::cte::CorLog cor) {
                                                 EXPECT_EQ(cor, edoc::cte::CorLog::Vermelho);
                                                 log << t;
                                             });
        EXPECT_EQ(r, c.paralisada) << c.resposta;
        EXPECT_EQ(log, c.linha ? QStringList{QString::fromUtf8(c.linha)} : QStringList{}) << c.resposta;
    }
}

TEST(ExtrairProcEventoCTe, DropsNineCharactersAndEndsAtTheFirstClosingTag) {
    // The prefix "OK|12345|" is exactly nine characters long. The text then ends with the first
    // closing tag, so the second event is dropped.
    EXPECT_EQ(edoc::extrairProcEventoCTe("OK|12345|<procEventoCTe><a/></procEventoCTe><procEventoCTe/>"),
              "<procEventoCTe><a/></procEventoCTe>");
    // Without a closing tag, everything after the ninth character is kept. A text shorter than
    // nine characters gives an empty string.
    EXPECT_EQ(edoc::extrairProcEventoCTe("OK|12345|<sem fim>"), "<sem fim>");
    EXPECT_EQ(edoc::extrairProcEventoCTe("curto"), "");
}

// The CT-e checks and the MDF-e sections on the demo plant.
class VerificacoesDemo : public karvo_test::DemoTest {
protected:
    // Runs the CT-e validation with a fresh record and returns its log, marking red lines "R:" and
    // all others "P:". It also checks after each run that both datasets were left closed, whether
    // the validation passed or failed.
    QStringList valida(int id, bool* ok = nullptr) {
        edoc::cte::RegistroCTe registro;
        QStringList log;
        const bool r = edoc::validarTagsCTe(registro, "101", id, [&](const QString& t, edoc::cte::CorLog c) {
            log << (c == edoc::cte::CorLog::Vermelho ? "R:" : "P:") + t;
        });
        if (ok) *ok = r;
        EXPECT_FALSE(registro.Q_TagsCTe->Active());
        EXPECT_FALSE(registro.Q_TagsCTeVeiculos->Active());
        return log;
    }
};

TEST_F(VerificacoesDemo, ValidarTagsCTeLogsEachProblemAfterOneEmptyRedLine) {
    const QString e = QStringLiteral("R:ERRO TAG CTe 101");
    // Most rows break one thing in CT-e 124008 and list the exact lines expected. A capacity of
    // 1250000 has seven digits against the allowed six and is reported once per vehicle. A missing
    // vehicle is only a notice: it is not red, has no empty line before it and the result stays
    // true. A reduction of 0.00 under CST 20 counts as not filled in, while empty states pass.
    const struct {
        const char* caso;
        const char* preparo;
        int id;
        bool ok;
        QStringList linhas;
    } casos[] = {
        {"complete", "", 124008, true, {}},
        {"no vehicle, ICMS complete",
         "DELETE FROM KARVO_FIS.CTE_VEICULO WHERE ID_CTE = 124008",
         124008,
         true,
         {QString::fromUtf8("P:ERRO CTE: 101. É necessário informar um veículo.")}},
        {"7-digit capacity on two vehicles",
         "UPDATE KARVO_FIS.CTE_VEICULO SET CAPACIDADE_KG = 1250000 WHERE ID_CTE_VEICULO IN (12403, 12404)",
         124008,
         false,
         {"R:", e + QString::fromUtf8(".O campo Capacidade (KG) do Veículo RAX1A11 ultrapassou 6 caracteres."),
          e + QString::fromUtf8(".O campo Capacidade (KG) do Veículo RAX2B22 ultrapassou 6 caracteres.")}},
        {"plate and owner states",
         "UPDATE KARVO_FIS.CTE_VEICULO SET UF = 'EX', PROPRIETARIO_UF = 'XX' WHERE ID_CTE_VEICULO = 12405",
         124008,
         false,
         {"R:", e + QString::fromUtf8(".O campo UF Placa do Veículo RAX3C33 está incorreto."),
          e + QString::fromUtf8(".O campo UF do Proprietário do Veículo RAX3C33 está incorreto.")}},
        {"empty states pass",
         "UPDATE KARVO_FIS.CTE_VEICULO SET UF = NULL, PROPRIETARIO_UF = NULL WHERE ID_CTE = 124008",
         124008,
         true,
         {}},
        {"CST 00 without base, rate and value",
         "UPDATE KARVO_FIS.CTE SET ICMS_BASE_CALCULO = NULL, ICMS_ALIQUOTA = NULL, ICMS_VALOR = NULL WHERE ID_CTE = 124008",
         124008,
         false,
         {"R:", e + QString::fromUtf8(".O campo Base de Cálculo ICMS deverá ser preenchido."),
          e + QString::fromUtf8(".O campo Alíquota ICMS deverá ser preenchido."),
          e + QString::fromUtf8(".O campo Valor Imposto ICMS deverá ser preenchido.")}},
        {"CST 20 with a 0.00 reduction",
         "UPDATE KARVO_FIS.CTE SET ICMS_CST = '20', ICMS_ALIQUOTA_REDUCAO = 0 WHERE ID_CTE = 124008",
         124008,
         false,
         {"R:", e + QString::fromUtf8(".O campo Alíquota Redução ICMS deverá ser preenchido.")}},
        {"CST 60 without its retained value",
         "UPDATE KARVO_FIS.CTE SET ICMS_CST = '60', ICMS_VALOR = NULL WHERE ID_CTE = 124008",
         124008,
         false,
         {"R:", e + QString::fromUtf8(".O campo Valor Imposto ICMS deverá ser preenchido.")}},
        {"a 7-digit capacity in the demo",
         "",
         124009,
         false,
         {"R:", e + QString::fromUtf8(".O campo Capacidade (KG) do Veículo SBC7G77 ultrapassou 6 caracteres.")}},
    };
    for (const auto& c : casos) {
        // Each case runs in its own transaction and is rolled back, so its change does not reach
        // the next one.
        session->begin();
        if (*c.preparo) exec(c.preparo);
        // Starts as the opposite of what is expected, so the later check passes only if valida()
        // has really written it.
        bool ok = !c.ok;
        EXPECT_EQ(valida(c.id, &ok), c.linhas) << c.caso;
        EXPECT_EQ(ok, c.ok) << c.caso;
        session->rollback();
    }
}

// The sections depend on each other: a complete CIOT or a toll voucher suppresses the contracting
// parties. The test therefore builds the rows up step by step, and the order of the inserts and
// deletes matters.
TEST_F(VerificacoesDemo, MdfeSectionsFollowCiotTollVoucherAndEndorsements) {
    exec(
        "INSERT INTO KARVO_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CNPJ_CONTRATANTE, NOME_CONTRATANTE, "
        "NUMERO_CONTRATO, VALOR_GLOBAL_CONTRATO) VALUES (1, 7, '55666777000181', 'Distribuidora', 'CT-9', 12345.5)");
    exec(
        "INSERT INTO KARVO_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CPF_CONTRATANTE, NOME_CONTRATANTE) "
        "VALUES (2, 7, '12345678909', 'João')");
    // The stored responsible codes are translated on the way out: 4 is sent as 1 and 5 as 2, while
    // 3 stays 3.
    exec(
        "INSERT INTO KARVO_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO, NOME_SEGURADORA, NUMERO_APOLICE) "
        "VALUES (71, 7, 4, 'Seguradora Cerrado', 'AP-1')");
    exec(
        "INSERT INTO KARVO_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO, NOME_SEGURADORA) "
        "VALUES (72, 7, 5, 'Outra')");
    exec("INSERT INTO KARVO_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO) VALUES (73, 7, 3)");
    exec(
        "INSERT INTO KARVO_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) "
        "VALUES (1, 71, '0601')");
    // A number made only of spaces gets no section, so policy 71 shows a single endorsement below.
    exec(
        "INSERT INTO KARVO_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) "
        "VALUES (2, 71, '   ')");
    edoc::PartesMDFe partes;
    QStringList tx2;
    partes.incluirInfContratanteMDFe(7, tx2, true);
    // A party with a CNPJ and one with a CPF use different fields. The contract value 12345.5 is
    // written with two decimals, and empty columns leave their line out instead of sending it
    // blank.
    EXPECT_EQ(tx2, (QStringList{"INCLUIRINFCONTRATANTE", "CNPJ_RODO_173=55666777000181", "XNOME_210=Distribuidora",
                                "NROCONTRATO_219=CT-9", "VCONTRATOGLOBAL_220=12345.50", "SALVARINFCONTRATANTE",
                                "INCLUIRINFCONTRATANTE", "CPF_RODO_172=12345678909",
                                QString::fromUtf8("XNOME_210=João"), "SALVARINFCONTRATANTE"}));
    tx2.clear();
    partes.incluirInfContratanteMDFe(7, tx2, false);
    EXPECT_FALSE(tx2.join('\n').contains("NroContrato_219", Qt::CaseInsensitive))
        << "the contract goes only with the technical note";
    tx2.clear();
    partes.incluirSeguroMDFe(7, tx2);
    EXPECT_EQ(tx2,
              (QStringList{"incluirseg", "RESPSEG_153=1", "XSEG_156=Seguradora Cerrado", "NAPOL_158=AP-1",
                           "INCLUIRNAVER", "NAVER_159=0601", "SALVARNAVER", "salvarseg", "incluirseg", "RESPSEG_153=2",
                           "XSEG_156=Outra", "salvarseg", "incluirseg", "RESPSEG_153=3", "salvarseg"}));
    // A complete CIOT row: its section and no contracting party; a toll voucher does the same.
    exec(
        "INSERT INTO KARVO_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT, CNPJ_RESPONSAVEL_CIOT) "
        "VALUES (1, 7, '98765', '11222333000181')");
    // This second row names no responsible party, so it is incomplete and must not appear in the
    // output.
    exec("INSERT INTO KARVO_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT) VALUES (2, 7, '11111')");
    tx2.clear();
    // Both calls append to the same list, so the comparison also proves that the contracting
    // parties, still in their table, add nothing. The CIOT is padded to twelve digits: 98765 gets
    // seven zeros in front.
    partes.incluirInfCIOTMDFe(7, tx2);
    partes.incluirInfContratanteMDFe(7, tx2, true);
    EXPECT_EQ(tx2, (QStringList{"INCLUIRINFCIOT", "CIOT_RODO_3=000000098765", "CNPJ_RODO_161=11222333000181",
                                "SALVARINFCIOT"}));
    // The CIOT rows go first, so that the empty result below can come only from the toll voucher.
    exec("DELETE FROM KARVO_FIS.MDFE_CIOT");
    exec("INSERT INTO KARVO_FIS.MDFE_VALE_PEDAGIO (ID_MDFE_VALE_PEDAGIO, ID_MDFE) VALUES (1, 7)");
    tx2.clear();
    partes.incluirInfContratanteMDFe(7, tx2, true);
    EXPECT_TRUE(tx2.isEmpty());
    // The part builder keeps its datasets as members, and each must be closed again once its
    // section has been written.
    for (TQuery* q : {partes.Q_TagsMDFeCiotRodoviario, partes.Q_TagsMDFeContratante, partes.Q_TagsMDFeSeguro,
                      partes.Q_TagsMDFeAverbacao})
        EXPECT_FALSE(q->Active()) << q->objectName().toStdString();
}

}  // namespace
