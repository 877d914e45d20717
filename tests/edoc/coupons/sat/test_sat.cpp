// The CF-e SAT of the demo's Caixa 2 (company 1) on the fake SAT manager.
#include "edoc/coupons/sat/sat.h"

#include "tests/fakes/document_manager.h"
#include "tests/fakes/fake_lp.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <hostdb/hostdb.h>

#include <QFile>
#include <QSettings>

#include <functional>
#include <ostream>

// Readable lists in failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The wrapper ends in a carriage return and the cause follows at once, so a test can cut the cause
// out by this string's length.
const QString kEnvioFalhou = u8("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r");
// Expected wherever the SAT's reply lacks the configured field separator, in a send as well as in
// a cancellation.
const QString kDelimitador = u8(
    "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador "
    "configurado no NeverStop, por favor verifique.");

// Works on TSAT directly, below the console layer. Each TSAT gets two sessions on the same
// database, session and its sibling pdv, and its constructor also creates the companion F_SAT,
// which is global. A TSAT therefore has to be destroyed before the next one is made.
class Sat : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        manager.sat();
        pdv = session->openSibling();
        exec("UPDATE KARVO_PDV.PDV SET SAT_PORTA = :p WHERE SEQUENCIAL_PDV = 5", {{"p", manager.baseUrl().port()}});
    }
    void TearDown() override {
        // The sibling session is closed before the base class takes down the database it belongs
        // to.
        pdv.reset();
        DemoTest::TearDown();
    }
    // The caller owns the result. When it is dropped, as in a bare novo(198001), the object and
    // its companion are gone by the end of the statement.
    std::unique_ptr<TSAT> novo(double cupom, TTipoConexao tipo = TTipoConexao::tcDBE) {
        return std::make_unique<TSAT>(cupom, tipo, *session, *pdv, session->path());
    }
    // Builds the text without sending it. A new TSAT is made for each call, so rows changed
    // between two calls show up in the second text.
    QStringList texto(double cupom, const QVariantMap& parametros = {}) {
        auto sat = novo(cupom);
        TNFCe r;
        r.id_NFCe = cupom;
        sat->GerarTX2Sat(0, r, parametros, nullptr);
        return r.NFCe;
    }
    QVariant coluna(int cupom, const char* nome) {
        return scalar(QString("SELECT %1 FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = :c").arg(nome), {{"c", cupom}});
    }
    // Runs the whole send with print mode L, which includes the query and the printing. saida is
    // filled after the send returns, so it stays untouched when the send throws.
    TRetornoManager envia(double cupom, TNFCe* saida = nullptr) {
        auto sat = novo(cupom);
        TNFCe r;
        r.id_NFCe = cupom;
        const TRetornoManager retorno = sat->enviarCFESat(0, r, {{"FORMA_IMPRESSAO", "L"}}, nullptr);
        if (saida) *saida = r;
        return retorno;
    }
    // Gives the exception's message, or "no failure" when nothing was thrown. Tests compare with
    // that text to assert success too.
    static QString falha(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return "no failure";
    }
    void timeoutCurto() {
        // The settings object is a temporary, so the value is written to the ini file when it is
        // destroyed at the end of this statement, before a TSAT is made.
        QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue("edoc/manager_timeout_ms", 300);
    }

    fakes::DocumentManager manager;
    std::unique_ptr<hostdb::Session> pdv;
    karvo_test::FakeLp lp;
};

// ---- The text ------------------------------------------------------------

TEST_F(Sat, TheTextOfAnIdentifiedBuyerPayingByCardInHomologation) {
    // The printer named here becomes the Impressora line just before SALVAR. The calls without
    // parameters below end their text without that line.
    const QStringList t = texto(198001, {{"FORMA_IMPRESSAO", "E"}, {"NFCE_IMPRESSORA", "Caixa 2"}});
    // The comparison fixes the order of the lines as well as their content. Parameters without a
    // value still write their tag, as IM_C13 does, and the accents of the stored name and town are
    // gone.
    const QStringList cabecalho = {"Formato=tx2",
                                   "IdIntegracao=198001",
                                   "INCLUIR",
                                   "versaoDadosEnt_A03=0.08",
                                   "CNPJ_B11=22222222222222",
                                   "signAC_B12=SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT",
                                   "numeroCaixa_B14=005",
                                   "CNPJ_C02=11111111111111",
                                   "IE_C12=111111111111",
                                   "IM_C13=",
                                   "cRegTribISSQN_C15=",
                                   "indRatISSQN_C16=N",
                                   "CNPJ_E02=",
                                   "CPF_E03=12345678909",
                                   "XNOME_E04=Marcos Antonio Ribeiro",
                                   "xLgr_G02=Rua Dom Pedro II",
                                   "nro_G03=845",
                                   "xBairro_G05=Centro",
                                   "xMun_G06=Rondonopolis",
                                   "UF_G07=MT",
                                   "vCFeLei12741_W22=37.90",
                                   "INCLUIRITEM"};
    ASSERT_GE(t.size(), cabecalho.size());
    EXPECT_EQ(t.mid(0, cabecalho.size()), cabecalho);
    // The second item: origin 9 written 0, CST 060 without rate, both discounts summed, PIS 04 without base.
    const qsizetype segundo = t.lastIndexOf("INCLUIRITEM");
    // Cuts out the lines strictly between the last INCLUIRITEM and the SALVARITEM after it. The
    // search for the end starts at segundo, otherwise it would find the first item's end.
    const QStringList item = t.mid(segundo + 1, t.indexOf("SALVARITEM", segundo) - segundo - 1);
    // The tax value of 9.96 is a fifth of the gross 2.0000 x 24.90 = 49.80. Taking the 2.30
    // discount off first would give 9.50.
    EXPECT_EQ(item, QStringList({"nItem_H02=2", "cProd_I02=1004", "xProd_I04=LINGUICA TOSCANA", "NCM_I05=16010000",
                                 "CEST_I05C=1707700", "CFOP_I06=5405", "uCom_I07=KG", "qCom_I08=2.0000",
                                 "vUnCom_I09=24.90", "indRegra_I11=A", "vDesc_I12=2.30", "VITEM12741_M02=9.96",
                                 "Orig_N06=0", "CST_N07=60", "CST_Q07=04", "CST_S07=04"}));
    // Card sales kept (credit 100, debit 84.87); the one undone is left out.
    const qsizetype pagamento = t.indexOf("INCLUIRPARTE=PAGAMENTO");
    // Compares everything from the first payment to the end of the text, so an extra payment block
    // or a stray line after SALVAR would fail. The two cards add up to 184.87.
    EXPECT_EQ(t.mid(pagamento),
              QStringList({"INCLUIRPARTE=PAGAMENTO", "cMP_WA03=03", "vMP_WA04=100.00", "SALVARPARTE=PAGAMENTO",
                           "INCLUIRPARTE=PAGAMENTO", "cMP_WA03=04", "vMP_WA04=84.87", "SALVARPARTE=PAGAMENTO",
                           "Impressora=Caixa 2", "SALVAR"}));
    EXPECT_EQ(t.count("INCLUIRITEM"), 2);
    EXPECT_TRUE(t.contains("pICMS_N08=12.00"));
    // The two rates are written on different scales: ICMS as a percentage, 12.00, but PIS as a
    // fraction, 0.0165 for 1.65 percent.
    EXPECT_TRUE(t.contains("pPIS_Q09=0.0165"));
}

TEST_F(Sat, AnonymousAndPropertyBuyersAndTheProductionNumbers) {
    // Anonymous, cash with the change: no CPF and no address lines.
    const QStringList anonimo = texto(198002);
    // The empty CNPJ tag remains for a buyer who is not identified, while the CPF, name and
    // address tags must be missing altogether.
    EXPECT_TRUE(anonimo.contains("CNPJ_E02="));
    for (const char* tag : {"CPF_E03", "xLgr_G02", "nro_G03", "xBairro_G05", "xMun_G06", "UF_G07", "XNOME_E04"})
        EXPECT_FALSE(anonimo.join('\n').contains(QString(tag) + "=")) << tag;
    EXPECT_TRUE(anonimo.contains("vCFeLei12741_W22=12.35"));
    EXPECT_EQ(anonimo.mid(anonimo.indexOf("INCLUIRPARTE=PAGAMENTO")),
              QStringList({"INCLUIRPARTE=PAGAMENTO", "cMP_WA03=01", "vMP_WA04=104.50", "SALVARPARTE=PAGAMENTO",
                           "SALVAR"}));

    // The rural property's CNPJ and address; the card sale before the typed PIX.
    const QStringList fazenda = texto(198003);
    EXPECT_TRUE(fazenda.contains("CNPJ_E02=12345678000195"));
    EXPECT_FALSE(fazenda.join('\n').contains("CPF_E03="));
    for (const char* l : {"xLgr_G02=Rodovia BR-364, km 210", "nro_G03=S/N", "xBairro_G05=Zona Rural",
                          "xMun_G06=Juscimeira", "UF_G07=MT", "vOutro_I13=0.75"})
        EXPECT_TRUE(fazenda.contains(l)) << l;
    EXPECT_LT(fazenda.indexOf("cMP_WA03=03"), fazenda.indexOf("cMP_WA03=17"));

    // In production the software house's and the company's own numbers.
    exec("UPDATE KARVO_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 1 WHERE CODIGO_EMPRESA = 1");
    const QStringList producao = texto(198002);
    // The expected number is taken from the database the way the text needs it: digits alone, with
    // zeros in front up to 14.
    const QString cnpj = scalar("SELECT LPAD(KARVO_PDV.SO_NUMERO(CGC), 14, '0') FROM KARVO_PDV.EMPRESA "
                                "WHERE CODIGO_EMPRESA = 1")
                             .toString();
    EXPECT_TRUE(producao.contains("CNPJ_B11=16716114000172"));
    EXPECT_TRUE(producao.contains("CNPJ_C02=" + cnpj)) << cnpj.toStdString();
    EXPECT_TRUE(producao.contains("IE_C12=131234567"));
    // A missing state registration is not refused by the constructor. The tag is written with an
    // empty value.
    exec("UPDATE KARVO_PDV.EMPRESA SET INSCRICAO_ESTADUAL = NULL WHERE CODIGO_EMPRESA = 1");
    EXPECT_TRUE(texto(198002).contains("IE_C12="));
}

TEST_F(Sat, TagsStopAtFimAndPutEachValueOnOneLineWithoutAccents) {
    auto q = session->prepare(u8("SELECT 'Açaí\r\n  doce ' A, NULL B, ' ' C, 'º lote' D, '#FIM TAGS#' fim, 'x' E "
                                 "FROM DUAL"));
    q->execute();
    // GerarTags reads the row the query stands on, so the query has to be moved to its first row
    // beforehand.
    ASSERT_TRUE(q->next());
    QStringList linhas;
    TF_SAT::GerarTags(linhas, *q);
    // B is null and leaves no line, while the blank in C keeps an empty tag. The ordinal sign has
    // no plain counterpart here and becomes a full stop. E comes after the end marker and is not
    // written.
    EXPECT_EQ(linhas, QStringList({"A=Acai doce", "C=", "D=. lote"}));
}

// ---- The constructor's checks ---------------------------------------------------

TEST_F(Sat, TheConstructorRefusesMissingParametersInOrderAndFreesTheCompanion) {
    // The rows run against the order of the checks: the connection parameters in the last row are
    // checked first and the street address last. That is why the updates may pile up. A value of
    // blanks counts as missing, and a postal code of zeros leaves the state unknown.
    const struct {
        const char* sql;
        const char* mensagem;
    } casos[] = {
        {"UPDATE KARVO_PDV.CLIENTE SET ENDERECO = NULL WHERE CODIGO_CLIENTE = 182001",
         "O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no cadastro do "
         "cliente."},
        {"UPDATE KARVO_PDV.CLIENTE SET BAIRRO = '  ' WHERE CODIGO_CLIENTE = 182001",
         "O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro do cliente."},
        {"UPDATE KARVO_PDV.CIDADE SET DESCRICAO = NULL WHERE ID_CIDADE = 182001",
         "O município do cliente não foi informado. Por favor verifique se o município está informado no cadastro do "
         "cliente."},
        {"UPDATE KARVO_PDV.CLIENTE SET CEP = '00000-000' WHERE CODIGO_CLIENTE = 182001",
         "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."},
        {"UPDATE KARVO_PDV.PDV SET SAT_SIGN_AC = ' ' WHERE SEQUENCIAL_PDV = 5",
         "A assinatura do SAT não está parametrizada."},
        {"UPDATE KARVO_PDV.PARAMETRO_EMPRESA SET SAT_ID_MODELO_DOCUMENTO = NULL WHERE CODIGO_EMPRESA = 1",
         "O modelo de documento utilizado para o SAT não está parametrizado."},
        {"UPDATE KARVO_PDV.PDV SET SAT_VERSAO = NULL WHERE SEQUENCIAL_PDV = 5",
         "A versão do SAT utilizado não está parametrizada."},
        {"UPDATE KARVO_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = NULL WHERE CODIGO_EMPRESA = 1",
         "O CNPJ da Software House não está parametrizado."},
        {"UPDATE KARVO_PDV.PARAMETROS SET SAT_DELIMITADOR = NULL WHERE CODIGO_EMPRESA = 1",
         "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
         "karvo_pdv.parametros campo sat_delimitador."},
        {"UPDATE KARVO_PDV.PDV SET SAT_IP = NULL WHERE SEQUENCIAL_PDV = 5",
         "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."},
    };
    // Each case adds one more missing parameter: the latest, earlier in the order, is the one told.
    for (const auto& c : casos) {
        exec(c.sql);
        EXPECT_EQ(falha([&] { novo(198001); }), u8(c.mensagem)) << c.sql;
        // When a constructor throws, the destructor of that object does not run, so the
        // constructor has to release the companion itself. One left behind would make the next
        // TSAT fail for the wrong reason.
        EXPECT_EQ(F_SAT, nullptr);
    }
    // The shared connection reads the same; an unknown coupon has no address.
    EXPECT_EQ(falha([&] { novo(198001, TTipoConexao::tcBDE); }), u8(casos[9].mensagem));
    // With the missing parameters still in place, the connection check comes before anything that
    // depends on the coupon, so an unknown number gets the same message.
    EXPECT_EQ(falha([&] { novo(999999); }), u8(casos[9].mensagem));
    // The anonymous buyer needs no address.
    exec("UPDATE KARVO_PDV.PDV SET SAT_IP = '127.0.0.1', SAT_VERSAO = '0.08', SAT_SIGN_AC = 'X' WHERE SEQUENCIAL_PDV = 5");
    exec("UPDATE KARVO_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = '1', SAT_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KARVO_PDV.PARAMETRO_EMPRESA SET SAT_ID_MODELO_DOCUMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    // The parameters of terminal and company are back, but the customer's address rows are still
    // blank. Success here therefore shows that the address checks are skipped for an anonymous
    // buyer.
    EXPECT_EQ(falha([&] { novo(198002); }), "no failure");
}

TEST_F(Sat, OneSatAtATime) {
    // While this object lives, making a second TSAT must fail, and that failure must not release
    // the companion that belongs to the first.
    auto primeiro = novo(198002);
    EXPECT_NE(F_SAT, nullptr);
    EXPECT_NE(falha([&] { novo(198003); }), "no failure");
    EXPECT_NE(F_SAT, nullptr);  // the first keeps its companion
    primeiro.reset();
    EXPECT_EQ(F_SAT, nullptr);
    // The other constructor takes a terminal number instead of a coupon. The object dies at the
    // end of the lambda, which leaves the companion free for the next attempt.
    EXPECT_EQ(falha([&] { TSAT porPdv(5, *pdv, session->path()); }), "no failure");
    // A missing port is reported with the same message as a missing address, and here too the
    // companion must be gone afterwards.
    exec("UPDATE KARVO_PDV.PDV SET SAT_PORTA = NULL WHERE SEQUENCIAL_PDV = 5");
    EXPECT_EQ(falha([&] { TSAT porPdv(5, *pdv, session->path()); }),
              u8("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."));
    EXPECT_EQ(F_SAT, nullptr);
}

// ---- Send, query, print ---------------------------------------------------------

TEST_F(Sat, ASendStoresTheTextAuthorisesQueriesAndPrintsThePdf) {
    const QString cnpj = scalar("SELECT KARVO.SO_NUMERO(CGC) FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
    // Signed with company 1's manager login, its password decrypted only into the cookie.
    manager.expectCookie(QNetworkCookie("ManagerAPIWeb", ("cnpj=" + cnpj + "&grupo=VALEVERDE&usuario=edoc&senha=demo").toUtf8()));
    TNFCe cfe;
    const TRetornoManager r = envia(198001, &cfe);
    EXPECT_EQ(r.situacao, "A");
    // The SAT's own status is not handed on. An authorisation is returned as 100 and, in the next
    // test, status 07000 as 101.
    EXPECT_EQ(r.codigoRetorno, "100");
    EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da CFe pelo SAT.");
    const QString chave = manager.cuponsSat.value("198001").chave;
    EXPECT_EQ(r.chaveAcesso, chave);
    EXPECT_EQ(r.numero_documento, "1");
    // The text went URL-encoded whole and stands in TXT2.
    ASSERT_EQ(manager.enviosSat.size(), 1);
    // The same CR LF text is compared at three points: as returned, as the SAT decoded it and as
    // stored in TXT2. In the raw body the line break appears as %0D%0A and the equals sign as %3D.
    EXPECT_EQ(manager.enviosSat[0], cfe.NFCe.join("\r\n"));
    EXPECT_EQ(coluna(198001, "TXT2").toString(), cfe.NFCe.join("\r\n"));
    EXPECT_TRUE(manager.requests()[0].body.startsWith("Formato%3Dtx2%0D%0AIdIntegracao%3D198001"));
    EXPECT_EQ(coluna(198001, "SITUACAO"), "A");
    EXPECT_EQ(coluna(198001, "CHAVE_ACESSO"), chave);
    EXPECT_EQ(coluna(198001, "NUMERO_DOCUMENTO").toInt(), 1);
    EXPECT_EQ(coluna(198001, "SERIE_NFE"), "1");
    // The date comes from the SAT's reply and not from the local clock.
    EXPECT_EQ(coluna(198001, "DATA_AUTORIZACAO").toDateTime(), QDateTime(QDate(2026, 12, 28), QTime(10, 15)));
    EXPECT_EQ(manager.consultasSat, QStringList({"consulta=sat&filtro=idintegracao=198001"}));
    // Print mode L: the PDF fetched from the SAT's manager, given to lp and removed.
    ASSERT_EQ(manager.impressoesSat.size(), 1);
    EXPECT_EQ(manager.impressoesSat[0], "ChaveNota=" + chave + "&Url=1&ModoImpressao=PDF");
    EXPECT_EQ(manager.pdfsBaixados, 1);
    ASSERT_TRUE(lp.rodou());
    const QString arquivo = lp.argumentos().last();
    EXPECT_TRUE(arquivo.endsWith("/" + chave + ".pdf")) << arquivo.toStdString();
    // The PDF is a temporary file named after the access key, and it has to be gone once lp has
    // taken it.
    EXPECT_FALSE(QFile::exists(arquivo));

    // A second query of the authorised coupon changes no row: the date once set stays.
    manager.cuponsSat["198001"].hora = "11:00:00";
    // The odd series acts as a marker: if the second query wrote the row again, it would be
    // replaced by 1, and the changed hour would show up in the authorisation date.
    exec("UPDATE KARVO_PDV.CUPOM SET SERIE_NFE = 'X' WHERE ID_CUPOM = 198001");
    EXPECT_EQ(novo(198001)->ConsultarCFeSAT().situacao, "A");
    EXPECT_EQ(coluna(198001, "SERIE_NFE"), "X");
    EXPECT_EQ(coluna(198001, "DATA_AUTORIZACAO").toDateTime(), QDateTime(QDate(2026, 12, 28), QTime(10, 15)));
}

TEST_F(Sat, SentThenQueriedCancelledLeavesNoAuthorisationDate) {
    // The send is accepted, but the query that follows it reports the coupon as cancelled. The
    // query's answer decides the final situation.
    manager.statConsultaSat = "07000";
    const TRetornoManager r = envia(198002);
    EXPECT_EQ(r.situacao, "C");
    EXPECT_EQ(r.codigoRetorno, "101");
    EXPECT_EQ(r.descricaoRetorno, u8("Cancelamento Homologado pelo SAT."));
    // Both columns are read as one text, with a dash for a null date, so "C/-" proves the
    // situation and the missing date together.
    EXPECT_EQ(scalar("SELECT SITUACAO || '/' || NVL(TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY'), '-') FROM KARVO_PDV.CUPOM "
                     "WHERE ID_CUPOM = 198002"),
              "C/-");
}

TEST_F(Sat, EveryFailedSendIsWrappedKeepsTheTextAndLeavesTheSituation) {
    using F = fakes::DocumentManager::FalhaSat;
    timeoutCurto();
    // Ten times the timeout set above, so the case with the slow SAT ends by timeout and not by a
    // late answer.
    manager.demoraMs = 3000;
    const struct {
        std::function<void()> prepara;
        QString causa;  // the message after the wrapper; empty: any
    } casos[] = {
        {[&] { manager.respostaEnvioSat = "Retorno sem separador"; }, kDelimitador},
        {[&] { manager.falhaEnvioSat = F::Vazia; },
         u8("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT")},
        {[&] { manager.falhaEnvioSat = F::Excecao; }, u8(" SAT não respondeu")},
        {[&] { manager.respostaEnvioSat = "123|chave|06001|1999|Codigo de ativacao invalido"; },
         u8("Problema ao Enviar CFe ao SAT: 123|chave|06001|1999|Codigo de ativacao invalido")},
        {[&] { manager.falhaEnvioSat = F::Lixo; },
         u8("Problema ao Enviar CFe ao SAT: O SAT devolveu ao envio do CF-e (/ManagerAPIWeb/nfce/envia) uma resposta "
            "ilegível: \"?ÿ?garbage???\". Nada foi registrado como enviado.")},
        {[&] { manager.respostaEnvioSat = " \r\n"; },
         u8("Problema ao Enviar CFe ao SAT: O SAT devolveu ao envio do CF-e (/ManagerAPIWeb/nfce/envia) uma resposta "
            "vazia. Nada foi registrado como enviado.")},
        {[&] { manager.falhaEnvioSat = F::Recusa; }, {}},
        {[&] { manager.falhaEnvioSat = F::Demora; }, {}},
        {[&] { exec("UPDATE KARVO_PDV.PDV SET SAT_PORTA = 9 WHERE SEQUENCIAL_PDV = 5"); }, {}},
    };
    int n = 0;
    for (const auto& c : casos) {
        ++n;
        // The stored text is removed before each case, so the check below proves that this very
        // send stored it before it failed.
        exec("UPDATE KARVO_PDV.CUPOM SET TXT2 = NULL WHERE ID_CUPOM = 198003");
        // Undoes the fake's settings from the case before. The port changed by the last case is
        // not restored here, which is why that case has to stay last.
        manager.respostaEnvioSat.clear();
        manager.falhaEnvioSat = F::Nenhuma;
        c.prepara();
        const QString m = falha([&] { envia(198003); });
        EXPECT_TRUE(m.startsWith(kEnvioFalhou)) << n << ": " << m.toStdString();
        if (!c.causa.isEmpty()) {
            EXPECT_EQ(m.mid(kEnvioFalhou.size()), c.causa) << n;
        }
        EXPECT_TRUE(coluna(198003, "TXT2").toString().startsWith("Formato=tx2\r\nIdIntegracao=198003")) << n;
        // TSAT leaves the situation alone when a send fails. The 'P' mark seen in the console's
        // tests is not set at this level.
        EXPECT_EQ(coluna(198003, "SITUACAO"), "D") << n;
        EXPECT_EQ(F_SAT, nullptr);
    }
    // After a failed send nothing else may happen: no query goes out and nothing reaches the
    // printer, over all the cases together.
    EXPECT_TRUE(manager.consultasSat.isEmpty());
    EXPECT_FALSE(lp.rodou());
}

TEST_F(Sat, QueryRepliesThatAreNotAnAuthorisationOrCancellation) {
    // One object serves all the queries of this test, so a failed query must leave it fit for the
    // next one.
    auto sat = novo(198002);
    // Unknown to the SAT: its own exception, which the consoles test for.
    try {
        sat->ConsultarCFeSAT();
        // Reached if the query returns normally. An exception of another type is not caught here
        // and fails the test as well.
        ADD_FAILURE() << "no failure";
    } catch (const TRegistroNaoEncontrado& e) {
        EXPECT_EQ(e.mensagem(), u8("O Cupom Consultado não foi encontrado no SAT."));
    }
    manager.falhaConsultaSat = fakes::DocumentManager::FalhaSat::Vazia;
    EXPECT_EQ(falha([&] { sat->ConsultarCFeSAT(); }),
              u8("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"));
    manager.falhaConsultaSat = fakes::DocumentManager::FalhaSat::Lixo;
    EXPECT_TRUE(falha([&] { sat->ConsultarCFeSAT(); })
                    .startsWith(u8("Problema ao Consultar CFe no SAT: O SAT devolveu à consulta do CF-e "
                                   "(/ManagerAPIWeb/nfce/consultaoffline) uma resposta ilegível: ")));
    manager.falhaConsultaSat = fakes::DocumentManager::FalhaSat::Nenhuma;

    // Another status: the caller's situation, code and description stay.
    manager.cuponsSat["198002"].chave = "35261211222333000181590000000000000000198002";
    manager.cuponsSat["198002"].stat = "08000";
    TRetornoManager antes;
    antes.situacao = "P";
    antes.codigoRetorno = "9";
    antes.descricaoRetorno = "antes";
    // The structure passed in is the starting point of the result. For a status that is neither
    // authorised nor cancelled just the key is filled in, and the SAT's own text is available
    // through descricao().
    const TRetornoManager r = sat->ConsultarCFeSAT(antes);
    EXPECT_EQ(r.situacao, "P");
    EXPECT_EQ(r.codigoRetorno, "9");
    EXPECT_EQ(r.descricaoRetorno, "antes");
    EXPECT_EQ(r.chaveAcesso, manager.cuponsSat["198002"].chave);
    EXPECT_EQ(sat->descricao(), "Emitido com sucesso + conteudo notas.");

    // The time as "hhmmss" is read; a date or time that does not parse writes nothing.
    manager.cuponsSat["198002"].stat = "06000";
    // Six digits without colons must be read as 10:15:00, the same moment as the usual form gives.
    manager.cuponsSat["198002"].hora = "101500";
    EXPECT_EQ(sat->ConsultarCFeSAT().situacao, "A");
    EXPECT_EQ(coluna(198002, "DATA_AUTORIZACAO").toDateTime(), QDateTime(QDate(2026, 12, 28), QTime(10, 15)));
    // Row and date are cleared first, so that even a partial write by the failing queries would be
    // seen.
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'D', DATA_AUTORIZACAO = NULL WHERE ID_CUPOM = 198002");
    // Three ways to fail: numbers outside the clock's range, a foreign separator and an empty
    // time.
    for (const char* hora : {"25:61:00", "10h15", ""}) {
        manager.cuponsSat["198002"].hora = hora;
        const QString m = falha([&] { sat->ConsultarCFeSAT(); });
        EXPECT_TRUE(m.startsWith(u8("Falha ao atualizar o cupom! "))) << m.toStdString();
        EXPECT_EQ(coluna(198002, "SITUACAO"), "D");
        EXPECT_TRUE(coluna(198002, "DATA_AUTORIZACAO").isNull());
    }
    manager.cuponsSat["198002"].hora = "10:15:00";
    // Well formed but not a day of the calendar, so checking the pattern of the date is not
    // enough.
    manager.cuponsSat["198002"].data = "2026-02-30";
    EXPECT_TRUE(falha([&] { sat->ConsultarCFeSAT(); }).startsWith(u8("Falha ao atualizar o cupom! ")));
    EXPECT_EQ(coluna(198002, "SITUACAO"), "D");
}

TEST_F(Sat, ACancelAcceptedOrRefusedWritesNoRow) {
    const QString chave = "35261211222333000181590000000000000000198001";
    manager.cuponsSat["198001"].chave = chave;
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'A' WHERE ID_CUPOM = 198001");
    auto sat = novo(198001);
    TRetornoManager antes;
    antes.codigoRetorno = "100";
    antes.situacao = "A";
    // The outcome is reported in the returned structure while the row keeps 'A'. Recording the
    // cancellation is the caller's task, as CancelarCFe does for the consoles. The code 100 is
    // simply carried over from the structure passed in.
    const TRetornoManager aceito = sat->CancelarCFESAT(chave, "Cliente desistiu", antes);
    EXPECT_EQ(aceito.situacao, "C");
    EXPECT_EQ(aceito.descricaoRetorno, "Cupom cancelado com sucesso");
    EXPECT_EQ(aceito.codigoRetorno, "100");
    EXPECT_EQ(manager.cancelamentosSat, QStringList({"chavenota=" + chave}));
    // The equals sign is encoded along with the rest of the body. The key consists of digits and
    // is unchanged by the encoding.
    EXPECT_EQ(manager.requests().last().body, "chavenota%3D" + chave.toUtf8());
    EXPECT_EQ(coluna(198001, "SITUACAO"), "A");

    manager.statCancelamentoSat = "07001";
    const TRetornoManager recusado = sat->CancelarCFESAT(chave, "", antes);
    // A refusal returns an empty situation even though the caller passed 'A', so a caller must not
    // copy this field into the row without looking at it.
    EXPECT_EQ(recusado.situacao, "");
    EXPECT_EQ(recusado.descricaoRetorno,
              u8("\r Problema ao Cancelar CFe pelo SAT. \r07001: Cupom não pode ser cancelado: prazo excedido"));
    EXPECT_EQ(coluna(198001, "SITUACAO"), "A");

    manager.respostaCancelamentoSat = "sem separador";
    EXPECT_EQ(falha([&] { sat->CancelarCFESAT(chave, ""); }), kDelimitador);
    // The fixed reply is removed first, so that the failures below are the ones the fake gives.
    manager.respostaCancelamentoSat.clear();
    // A reply that cannot be read says so, of the cancel's own path.
    for (auto f : {fakes::DocumentManager::FalhaSat::Lixo, fakes::DocumentManager::FalhaSat::Vazia}) {
        manager.falhaCancelamentoSat = f;
        const QString m = falha([&] { sat->CancelarCFESAT(chave, ""); });
        // Unlike the query, the cancellation reports an empty reply and an unreadable one with the
        // same opening, naming the operation and its path.
        EXPECT_TRUE(m.startsWith(u8("Problema ao Cancelar CFe pelo SAT: O SAT devolveu ao cancelamento do CF-e "
                                    "(/ManagerAPIWeb/nfce/cancela) uma resposta ")))
            << m.toStdString();
        EXPECT_TRUE(m.endsWith(u8(". Nada foi registrado como cancelado."))) << m.toStdString();
        EXPECT_EQ(coluna(198001, "SITUACAO"), "A");
    }
    manager.falhaCancelamentoSat = fakes::DocumentManager::FalhaSat::Excecao;
    // An exception reported by the SAT itself comes through with its own text, without the
    // cancellation's usual opening.
    EXPECT_EQ(falha([&] { sat->CancelarCFESAT(chave, ""); }), u8(" SAT não respondeu"));
}

TEST_F(Sat, PrintOnTheManagersPrinterOrAPdfOfItsOwnOriginOnly) {
    const QString chave = "35261211222333000181590000000000000000198001";
    exec("UPDATE KARVO_PDV.PDV SET FORMA_IMPRESSAO = 'E', NFCE_IMPRESSORA = NULL WHERE SEQUENCIAL_PDV = 5");
    // With no printer configured the parameter is left out of the request altogether, rather than
    // sent empty.
    EXPECT_EQ(novo(198002)->ImprimirCFE(chave), "OK");
    exec("UPDATE KARVO_PDV.PDV SET NFCE_IMPRESSORA = 'Caixa 2 & Cia' WHERE SEQUENCIAL_PDV = 5");
    EXPECT_EQ(novo(198002)->ImprimirCFE(chave), "OK");
    EXPECT_EQ(manager.impressoesSat,
              QStringList({"ChaveNota=" + chave + "&Url=0&ModoImpressao=impressora&quantidade=1",
                           "ChaveNota=" + chave + "&Url=0&ModoImpressao=impressora&Impressora=Caixa%202%20%26%20Cia"
                                                  "&quantidade=1"}));
    EXPECT_FALSE(lp.rodou());

    // To a file: an address elsewhere, a page that is no PDF, a key that names no file.
    using FI = fakes::DocumentManager::FalhaImpressao;
    exec("UPDATE KARVO_PDV.PDV SET FORMA_IMPRESSAO = 'L' WHERE SEQUENCIAL_PDV = 5");
    manager.falhaImpressao = FI::OutraOrigem;
    EXPECT_TRUE(falha([&] { novo(198002)->ImprimirCFE(chave); }).startsWith(u8("Endereço do PDF recusado")));
    EXPECT_EQ(manager.pdfsBaixados, 0);
    manager.falhaImpressao = FI::NaoPdf;
    EXPECT_TRUE(falha([&] { novo(198002)->ImprimirCFE(chave); }).startsWith(u8("O SAT não devolveu um PDF")));
    const qsizetype pedidos = manager.requests().size();
    EXPECT_TRUE(falha([&] { novo(198002)->ImprimirCFE("../../etc/passwd"); }).startsWith(u8("Chave de acesso inválida")));
    EXPECT_EQ(manager.requests().size(), pedidos);
    EXPECT_FALSE(lp.rodou());
    // lp refusing is told; the file goes all the same.
    manager.falhaImpressao = FI::Nenhuma;
    lp.falha("lp: The printer or class does not exist.");
    EXPECT_TRUE(falha([&] { novo(198002)->ImprimirCFE(chave); }).contains("The printer or class does not exist."));
    EXPECT_FALSE(QFile::exists(lp.argumentos().last()));
}

// The send's writes (the text, then the situation) under faults: the text is
// kept on its own whatever the SAT answers; the situation, key and date are
// written whole or not at all.
TEST_F(Sat, TheSendUnderFaults) {
    // The faults are the session's: the SAT writes on it here.
    pdv.reset();
    karvo_test::FaultHarness h(*session, {"KARVO_PDV.CUPOM"});
    h.toldLeftover = [&](const karvo_test::FaultRun&) {
        return coluna(198002, "SITUACAO") == "D" && coluna(198002, "CHAVE_ACESSO").isNull() &&
               coluna(198002, "DATA_AUTORIZACAO").isNull() &&
               coluna(198002, "TXT2").toString().startsWith("Formato=tx2\r\nIdIntegracao=198002");
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_EQ(F_SAT, nullptr) << r.n;
        if (r.n == 0) {
            EXPECT_EQ(coluna(198002, "SITUACAO"), "A");
        }
    };
    h.run([&] {
        TSAT sat(198002, TTipoConexao::tcDBE, *session, *session, session->path());
        TNFCe r;
        r.id_NFCe = 198002;
        sat.enviarCFESat(0, r, {}, nullptr);
    });
    EXPECT_GT(h.failures(), 0);
}

}  // namespace
