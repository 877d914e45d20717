// The consoles' endorsement run over a small plant: a carrier-insured CT-e
// on a trip order and an MDF-e, a cancelled one whose endorsement
// cancellation is pending, and the insurer's client scripted per CT-e.
#include "edoc/cte/insurance/averbacao_cte.h"

#include "framework/routines/clausula_in.h"
#include "tests/support/fault_harness.h"
#include "tests/support/host_fixture.h"

#include <data/query.h>
#include <hostdb/clock.h>

#include <QMap>

#include <stdexcept>

namespace {

using namespace edoc::seguro;
using edoc::cte::CorLog;

// The raw SQL in the plant and the case tables repeats these ids as the literals 10, 11 and 12,
// and the CTE_SEGURO rows 100, 110 and 120 belong to them in that order, so a new value here has
// to be carried into those strings.
constexpr int kAutorizado = 10, kCancelado = 11, kOutro = 12;
// What a failed endorsement says of the CT-e itself.
const QString kSoAAverbacao = QString::fromUtf8(" O CT-e em si foi processado; só a averbação do seguro não foi feita.");

// Answers from a script by (operation, CT-e); a CT-e in `falha` raises.
class ClienteRoteiro : public ClienteAverbacao {
public:
    // Operation 0 is the endorsement and 1 its cancellation. A pair with no entry gets a default
    // TXMLAverbacao instead of an error, so a forgotten script line shows up in the log or row
    // checks and not as an exception.
    QMap<QPair<int, int>, TXMLAverbacao> respostas;
    // Keyed by CT-e alone, so a CT-e listed here raises under either operation, even when
    // `respostas` has an answer for it.
    QMap<int, QString> falha;
    // The call is noted before the failure is raised, so this lists attempts in order, not
    // successes.
    QList<QPair<int, int>> chamadas;

    TXMLAverbacao AverbaCTe(hostdb::Session&, int operacao, double id_cte) override {
        const int id = int(id_cte);
        chamadas << qMakePair(operacao, id);
        if (falha.contains(id)) throw std::runtime_error(falha.value(id).toStdString());
        return respostas.value(qMakePair(operacao, id), TXMLAverbacao{});
    }
};

// The time 10:15:30 differs on purpose from the fixture's fixed 08:00 on the same day: a stored
// date then tells whether it came from the answer or from the clock.
TXMLAverbacao averbado(const QString& numDoc, const QString& protocolo, TTipoRetorno tipo = trAverbado) {
    TXMLAverbacao r;
    r.XML = "<Retorno><AVERBADO>" + protocolo + "</AVERBADO></Retorno>";
    r.NumDoc = numDoc;
    r.ProtocoloAverbacao = protocolo;
    r.DataAverbacao = "29/12/2026";
    r.HoraAverbacao = "10:15:30";
    r.tipoRetorno = tipo;
    return r;
}

// Each test starts from the rows written in SetUp and drives the engine through `motor`; what the
// engine reports to its console is captured in `logs`, `remarcados` and `status`, and what it
// writes is read back by the string helpers below.
class Averbacao : public karvo_test::HostTest {
protected:
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 29), QTime(8, 0))};

    void SetUp() override {
        HostTest::SetUp();
        exec("INSERT INTO KARVO_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO) VALUES (1, 'Frete')");
        // The two settings decide which cancellations are tried again: the flag turns retries on
        // and 10 is the number of days an issue date may lie back.
        exec("INSERT INTO KARVO_FIS.SEGURADORA (ID_SEGURADORA, NOME_SEGURADORA, UTILIZA_WEB_SERVICE, "
             "BO_ENVIAR_AVERBACAO_PENDENTE, NUMERO_DIA_ENVIO) VALUES (1, 'Seguradora Rio Claro', 1, 1, 10)");
        exec("INSERT INTO KARVO_FIS.SEGURADORA (ID_SEGURADORA, NOME_SEGURADORA) VALUES (2, 'Outra')");
        // `diasAtras` is subtracted from today, so CT-e 11, issued 2 days ago, falls within the
        // insurer's 10 days, while 10 and 12 are issued today.
        auto cte = [&](int id, const char* situacao, int numero, int diasAtras) {
            exec("INSERT INTO KARVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, ID_CATEGORIA_CTE, NUMERO_DOCUMENTO, SITUACAO, "
                 "DATA_EMISSAO) VALUES (:id, 1, 1, :n, :s, TRUNC(SYSDATE) - :d)",
                 {{"id", id}, {"n", numero}, {"s", situacao}, {"d", diasAtras}});
        };
        cte(kAutorizado, "A", 101, 0);
        cte(kCancelado, "C", 102, 2);
        cte(kOutro, "A", 103, 0);
        exec("UPDATE KARVO_FIS.CTE SET ARQUIVO_CTE = '<cteProc/>' WHERE ID_CTE IN (10, 11, 12)");
        exec("UPDATE KARVO_FIS.CTE SET XML_CANCELAMENTO = '<procEventoCTe/>' WHERE ID_CTE = 11");
        exec("INSERT INTO KARVO_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, ID_SEGURADORA, "
             "SITUACAO_AVERBACAO) VALUES (100, 10, 4, 1, 'P')");
        // State 'P' on a cancelled CT-e that already has an insurer's return XML is what makes its
        // cancellation pending; without that XML it counts as never endorsed.
        exec("INSERT INTO KARVO_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, ID_SEGURADORA, "
             "SITUACAO_AVERBACAO, NUMERO_AVERBACAO, XML_RETORNO_AVERBACAO) VALUES (110, 11, 4, 1, 'P', '555', '<x/>')");
        exec("INSERT INTO KARVO_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, ID_SEGURADORA, "
             "SITUACAO_AVERBACAO) VALUES (120, 12, 4, 1, 'P')");
        // The trip order of CT-e 10 insured by both insurers.
        exec("INSERT INTO KARVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, ID_EMITENTE) VALUES (1, 1, 1)");
        exec("INSERT INTO KARVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES (1, 1, 10)");
        exec("INSERT INTO KARVO_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE_VIAGEM_PEDIDO, "
             "ID_SEGURADORA) VALUES (1, 1, 1)");
        // This second insurer is not the one in CT-e 10's own CTE_SEGURO row, so its line must
        // stay without a number when CT-e 10 is endorsed.
        exec("INSERT INTO KARVO_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE_VIAGEM_PEDIDO, "
             "ID_SEGURADORA) VALUES (2, 1, 2)");
        // One MDF-e carries CT-e 10 and 11; 11's endorsement number is on it.
        exec("INSERT INTO KARVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SITUACAO_MDFE) VALUES (1, 1, 12, 'A')");
        exec("INSERT INTO KARVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_CTE) VALUES (1, 1, 2, 10)");
        exec("INSERT INTO KARVO_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_CTE) VALUES (2, 1, 2, 11)");
        exec("INSERT INTO KARVO_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO) VALUES (1, 1, 1)");
        exec("INSERT INTO KARVO_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, "
             "NUMERO_AVERBACAO) VALUES (900, 1, '555')");

        selecao = std::make_unique<TQuery>();
        selecao->setDatabaseName("Data_Base");
        // The selection reads its ids from key 1 of CLAUSULA_IN, which `seleciona` fills. The
        // ORDER BY fixes the sending order, and the failure test depends on it: CT-e 10 has to be
        // written before CT-e 12 raises.
        selecao->SQL().setText("SELECT C.ID_CTE id_cte, C.NUMERO_DOCUMENTO numero_documento, C.SITUACAO situacao "
                               "FROM KARVO_FIS.CTE C WHERE C.ID_CTE IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN "
                               "WHERE CHAVE = 1) ORDER BY C.ID_CTE");
        ConsoleAverbacao c;
        // The colour is folded into the text so one list comparison checks both: red gives "!",
        // green gives "+", and another colour leaves the line bare. A coloured blank line is
        // therefore recorded as just "+" or "!".
        c.log = [this](const QString& t, CorLog cor) {
            logs << (cor == CorLog::Vermelho ? "!" + t : cor == CorLog::Verde ? "+" + t : t);
        };
        // Each call adds one entry with the ids of the query it was handed, such as "10,12", so
        // the list shows both how often the re-tick happened and for which CT-es. The walk leaves
        // the query at its end.
        c.remarcarSelecaoCTe = [this](TQuery* q) {
            QStringList ids;
            for (q->First(); !q->Eof(); q->Next()) ids << q->FieldByName("id_cte")->AsString();
            remarcados << ids.join(',');
        };
        c.atualizarStatusCTe = [this] { ++status; };
        // Read through `this` at each call, so a test can change `empresa` after the engine is
        // built and still be heard.
        c.empresa = [this] { return empresa; };
        motor = std::make_unique<AverbacaoCTe>(*session, selecao.get(), c);
        auto cliente = std::make_unique<ClienteRoteiro>();
        // The raw pointer is taken before the move, because ownership goes to the registration. It
        // serves for scripting and reading calls while this client stays registered; the test that
        // unregisters it does not touch `roteiro` afterwards.
        roteiro = cliente.get();
        registraClienteAverbacao(std::move(cliente));
    }
    void TearDown() override {
        // The registration is made outside the fixture's own members, so it is cleared here to
        // keep one test's script from answering another's calls. The engine goes before the query
        // because it was given a plain pointer to it.
        registraClienteAverbacao(nullptr);
        motor.reset();
        selecao.reset();
        HostTest::TearDown();
    }

    // Closing and reopening makes the query read the new ids. A run may replace key 1 with the
    // pending cancellations, so a test calls this again before every run. An empty list gives a
    // selection with no rows.
    TQuery* seleciona(std::initializer_list<int> ids) {
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, double(id));
        selecao->Close();
        selecao->Open();
        return selecao.get();
    }
    // Seven fields joined by six bars: state, number, origin, endorsement date and user,
    // cancellation date and user. Oracle concatenates NULL as nothing, so an untouched pending row
    // reads "P||||||".
    QString seguro(int id) {
        return scalar("SELECT SITUACAO_AVERBACAO || '|' || NUMERO_AVERBACAO || '|' || ORIGEM_AVERBACAO || '|' || "
                      "TO_CHAR(DATA_AVERBACAO, 'DD/MM/YYYY HH24:MI:SS') || '|' || USUARIO_AVERBACAO || '|' || "
                      "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') || '|' || USUARIO_CANCELAMENTO "
                      "FROM KARVO_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = :i",
                      {{"i", id}})
            .toString();
    }
    QString numerosMDFe() {
        return scalar("SELECT LISTAGG(NUMERO_AVERBACAO, ',') WITHIN GROUP (ORDER BY ID_MDFE_SEGURO_AVERBACAO) "
                      "FROM KARVO_FIS.MDFE_SEGURO_AVERBACAO")
            .toString();
    }
    // LISTAGG skips NULLs, so NVL puts "-" in their place; otherwise "P123,-" would shrink to
    // "P123" and not show that the second insurer's row was left alone.
    QString numerosViagem() {
        return scalar("SELECT LISTAGG(NVL(NUMERO_AVERBACAO, '-'), ',') WITHIN GROUP (ORDER BY "
                      "ID_CTE_VIAGEM_PEDIDO_SEGURO) FROM KARVO_FIS.CTE_VIAGEM_PEDIDO_SEGURO")
            .toString();
    }
    QString chave1() {
        return scalar("SELECT LISTAGG(NUMERO, ',') WITHIN GROUP (ORDER BY NUMERO) FROM KARVO.CLAUSULA_IN "
                      "WHERE CHAVE = 1")
            .toString();
    }

    std::unique_ptr<TQuery> selecao;
    // Declared after `selecao`, so it is also destroyed before the query it points to.
    std::unique_ptr<AverbacaoCTe> motor;
    ClienteRoteiro* roteiro = nullptr;
    QStringList logs, remarcados;
    int status = 0;
    // Zero means the console names no company, and the engine then goes by the session's.
    int empresa = 1;  // the console's company
};

TEST_F(Averbacao, EndorsesTheSelectionThenCancelsThePendingOne) {
    roteiro->respostas[{0, kAutorizado}] = averbado("101", "P123");
    roteiro->respostas[{1, kCancelado}] = averbado("102", "555");
    // CT-e 11 is not selected: it reaches the client through the pending lookup that follows the
    // selection. The `true` asks for the status refresh, which the second run below leaves out, so
    // `status` stays at 1.
    motor->averbarSeguroCTe(seleciona({kAutorizado}), true);

    EXPECT_EQ(status, 1);
    EXPECT_EQ(roteiro->chamadas, (QList<QPair<int, int>>{{0, kAutorizado}, {1, kCancelado}}));
    EXPECT_EQ(seguro(100), "A|P123|A|29/12/2026 10:15:30|KARVO||");
    // The cancellation fills its own date and user and leaves number 555 in place. Origin,
    // endorsement date and endorsement user are empty because the plant never set them.
    EXPECT_EQ(seguro(110), "C|555||||29/12/2026 10:15:30|KARVO");
    EXPECT_EQ(scalar("SELECT XML_RETORNO_CANCELAMENTO FROM KARVO_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 110").toString(),
              "<Retorno><AVERBADO>555</AVERBADO></Retorno>");
    // The trip order's row of the CT-e's own insurer gets the number; the MDF-e
    // gains this number and loses the cancelled one's.
    EXPECT_EQ(numerosViagem(), "P123,-");
    EXPECT_EQ(numerosMDFe(), "P123");
    EXPECT_EQ(logs, (QStringList{"+", QString::fromUtf8("+Averbação Seguro. CTe 101 Averbado com Sucesso! Protocolo "
                                                        "Averbação: P123"),
                                 "+", QString::fromUtf8("+Averbação Seguro. CTe 102 Cancelamento Averbação com "
                                                        "Sucesso! Protocolo Averbação: 555")}));
    // Key 1 and the re-tick hold the cancellations that were pending.
    EXPECT_EQ(chave1(), "11");
    EXPECT_EQ(remarcados, QStringList{"11"});

    // Again: the number already on the MDF-e is not added twice, and the
    // cancelled CT-e is no longer pending.
    roteiro->chamadas.clear();
    motor->averbarSeguroCTe(seleciona({kAutorizado}), false);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(roteiro->chamadas, (QList<QPair<int, int>>{{0, kAutorizado}}));
    EXPECT_EQ(numerosMDFe(), "P123");
}

TEST_F(Averbacao, EachKindOfAnswerIsLoggedAndWrittenAsItSays) {
    TXMLAverbacao erro;
    erro.XML = "<Retorno><ERRO/></Retorno>";
    // The answer's number differs from the selection's 101, so the log line shows which of the two
    // was used.
    erro.NumDoc = "999";
    erro.CodigoErro = "016";
    erro.DescCompletaErro = "Valor acima do limite";
    erro.tipoRetorno = trErroAverbacao;
    roteiro->respostas[{0, kAutorizado}] = erro;
    roteiro->respostas[{0, kOutro}] = averbado("103", "T77", trTeste);
    TXMLAverbacao semServico;
    semServico.tipoRetorno = trNaoUtilizaWebService;
    roteiro->respostas[{1, kCancelado}] = semServico;
    // The row starts out as 'P', so it is emptied first; only then does a later 'P' prove that the
    // error was written.
    exec("UPDATE KARVO_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = NULL WHERE ID_CTE_SEGURO = 100");

    motor->averbarSeguroCTe(seleciona({kAutorizado, kOutro}), false);

    // The error stores only the pending state, with the selection's number in the line.
    EXPECT_EQ(seguro(100), "P||||||");
    EXPECT_EQ(seguro(120), "A|T77|A|29/12/2026 10:15:30|KARVO||");
    EXPECT_EQ(seguro(110), "P|555|||||");  // the kind without a service writes nothing
    // Two lines each for the error and the test-mode endorsement, and none for the kind without a
    // service. The error on CT-e 10 did not stop CT-e 12 from being sent.
    EXPECT_EQ(logs, (QStringList{"!", QString::fromUtf8("!Averbação Seguro. CTe 101. Erro: 016 | Valor acima do limite"),
                                 "+", QString::fromUtf8("+Averbação Seguro. CTe 103 Averbado com Sucesso! Protocolo "
                                                        "Averbação: T77")}));
    // The pending cancellation stays pending, so key 1 holds it.
    EXPECT_EQ(chave1(), "11");
    EXPECT_EQ(remarcados, QStringList{"11"});
}

// The first three cases would send an endorsement and the last a cancellation, which needs
// XML_CANCELAMENTO: there CT-e 12 still has ARQUIVO_CTE, but that does not serve its operation.
TEST_F(Averbacao, OnlyACTeWithTheXmlItsOperationSendsGoesOutEachOtherIsLogged) {
    const struct {
        const char* nome;
        const char* sql;
        const char* linha;
    } casos[] = {
        {"in typing", "UPDATE KARVO_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 12", "autorizado"},
        {"in processing", "UPDATE KARVO_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 12", "autorizado"},
        {"authorised, its XML empty", "UPDATE KARVO_FIS.CTE SET ARQUIVO_CTE = '' WHERE ID_CTE = 12", "autorizado"},
        {"cancelled without the cancellation XML",
         "UPDATE KARVO_FIS.CTE SET SITUACAO = 'C', XML_CANCELAMENTO = NULL WHERE ID_CTE = 12", "do cancelamento"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case runs in a transaction that is rolled back at the end, so the change to CT-e 12
        // and the engine's writes do not reach the next case.
        session->begin();
        exec(c.sql);
        // With retries off, CT-e 11 stays out, so `chamadas` holds just the selection's calls and
        // the last log line is the one about CT-e 12.
        exec("UPDATE KARVO_FIS.SEGURADORA SET BO_ENVIAR_AVERBACAO_PENDENTE = 0");
        roteiro->chamadas.clear();
        logs.clear();
        roteiro->respostas[{0, kAutorizado}] = averbado("101", "P123");
        // CT-e 12 has an answer under both operations, so a call for it would be answered and the
        // missing call is the engine's own decision.
        roteiro->respostas[{0, kOutro}] = averbado("103", "");
        roteiro->respostas[{1, kOutro}] = averbado("103", "");
        motor->averbarSeguroCTe(seleciona({kAutorizado, kOutro}), false);
        EXPECT_EQ(roteiro->chamadas, (QList<QPair<int, int>>{{0, kAutorizado}}));
        EXPECT_EQ(seguro(100).left(6), "A|P123");
        EXPECT_EQ(seguro(120), "P||||||");
        // No "!" or "+" in front: the skipped CT-e is reported as a plain line, not as an error.
        EXPECT_EQ(logs.last(), QString::fromUtf8("Averbação Seguro. CTe 103 não enviado: o CT-e não tem o XML ") +
                                   c.linha + ".");
        session->rollback();
    }
}

TEST_F(Averbacao, WithoutADateTheServerTimeIsStored) {
    TXMLAverbacao r = averbado("101", "P1");
    // The hour 10:15:30 stays in the answer, yet 08:00:00 is expected: without a date the hour is
    // not used either, and the whole moment comes from the clock.
    r.DataAverbacao.clear();
    motor->gravarRetornoAverbacao(r, false, kAutorizado);
    EXPECT_EQ(seguro(100), "A|P1|A|29/12/2026 08:00:00|KARVO||");
}

TEST_F(Averbacao, AFailureEndsTheRunKeepingWhatWasWritten) {
    roteiro->respostas[{0, kAutorizado}] = averbado("101", "P123");
    roteiro->falha[kOutro] = "Serviço averbaCTe (http://127.0.0.1/index.soap): resposta vazia";
    // CT-e 10 goes first and is stored, then CT-e 12 raises. The exception does not leave the run;
    // it becomes a red log line, and the row of CT-e 10 is not undone.
    motor->averbarSeguroCTe(seleciona({kAutorizado, kOutro}), false);
    EXPECT_EQ(seguro(100).left(6), "A|P123");
    EXPECT_EQ(seguro(120), "P||||||");
    EXPECT_EQ(seguro(110), "P|555|||||");  // the pending run never started
    EXPECT_EQ(logs.last(), QString::fromUtf8("!Averbação Seguro. CTe 103: Serviço averbaCTe (http://127.0.0.1/index.soap): "
                                             "resposta vazia.") +
                               kSoAAverbacao);
    // The pending lookup was not reached, so key 1 still holds the original selection and the
    // re-tick gives back both CT-es, including the one that succeeded.
    EXPECT_EQ(remarcados, QStringList{"10,12"});
}

TEST_F(Averbacao, WithoutAnInsurerClientNothingIsSentOrWritten) {
    registraClienteAverbacao(nullptr);
    motor->averbarSeguroCTe(seleciona({kAutorizado}), false);
    EXPECT_EQ(seguro(100), "P||||||");
    // A single line, with no blank one before it and no CT-e number, as the lack of a client is
    // found before any CT-e is handled.
    EXPECT_EQ(logs, QStringList{"!" + semClienteAverbacao() + kSoAAverbacao});
    EXPECT_EQ(remarcados, QStringList{"10"});
    // An empty selection with nothing pending asks for no client at all.
    logs.clear();
    exec("UPDATE KARVO_FIS.SEGURADORA SET BO_ENVIAR_AVERBACAO_PENDENTE = 0");
    // Even with the refresh asked for, nothing to send means no status update, which is why
    // `status` is still 0.
    motor->averbarSeguroCTe(seleciona({}), true);
    EXPECT_TRUE(logs.isEmpty());
    EXPECT_EQ(status, 0);
}

TEST_F(Averbacao, PendingCancellationsAreThoseTheInsurerRetriesWithinItsDays) {
    struct Caso {
        const char* nome;
        const char* sql;
        const char* pendentes;
    };
    // Each row changes one condition of the "as set up" case. With a limit of 10 days, an issue
    // date 11 days back drops out, while one 10 days ahead remains: the limit looks backwards
    // only.
    const Caso casos[] = {
        {"as set up", "SELECT 1 FROM DUAL", "11"},
        {"insurer does not retry", "UPDATE KARVO_FIS.SEGURADORA SET BO_ENVIAR_AVERBACAO_PENDENTE = 0", ""},
        {"issued too long ago", "UPDATE KARVO_FIS.CTE SET DATA_EMISSAO = TRUNC(SYSDATE) - 11 WHERE ID_CTE = 11", ""},
        {"never endorsed", "UPDATE KARVO_FIS.CTE_SEGURO SET XML_RETORNO_AVERBACAO = NULL WHERE ID_CTE = 11", ""},
        {"not the carrier's", "UPDATE KARVO_FIS.CTE_SEGURO SET RESPONSAVEL_SEGURO = 5 WHERE ID_CTE = 11", ""},
        {"already cancelled", "UPDATE KARVO_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'C' WHERE ID_CTE = 11", ""},
        {"CT-e not cancelled", "UPDATE KARVO_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 11", ""},
        {"ten days ahead", "UPDATE KARVO_FIS.CTE SET DATA_EMISSAO = TRUNC(SYSDATE) + 10 WHERE ID_CTE = 11", "11"},
        {"another company's", "UPDATE KARVO_FIS.CTE SET CODIGO_EMPRESA = 2 WHERE ID_CTE = 11", ""},
    };
    auto pendentes = [&] {
        // Key 1 is first filled with 10 and 12, so the comparison with `chave1` proves that the
        // lookup replaces the key's content and does not add to it. With nothing pending the key
        // ends up empty.
        seleciona({kAutorizado, kOutro});
        TQuery* q = motor->selecionarCTeAverbacaoPendente();
        QStringList ids;
        for (q->First(); !q->Eof(); q->Next()) ids << q->FieldByName("id_cte")->AsString();
        EXPECT_EQ(chave1(), ids.join(','));
        return ids.join(',');
    };
    for (const Caso& c : casos) {
        session->begin();
        exec(c.sql);
        EXPECT_EQ(pendentes(), c.pendentes) << c.nome;
        session->rollback();
    }
    // A console that names no company: the session's.
    empresa = 0;
    // CT-e 11 belongs to company 1, so it is found when the session is in company 1 and not when
    // it is in company 2.
    for (const auto& [atual, esperado] : {std::pair{1, "11"}, std::pair{2, ""}}) {
        exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:e); END;", {{"e", atual}});
        EXPECT_EQ(pendentes(), esperado) << "session company " << atual;
    }
}

TEST_F(Averbacao, EachResultIsWrittenWholeOrNotAtAll) {
    {
        // The inner block ends this harness before the next one starts on the same session. The
        // trip order table is listed here but not for the cancellation, because CT-e 11 is on no
        // trip order.
        karvo_test::FaultHarness h(*session, {"KARVO_FIS.CTE_SEGURO", "KARVO_FIS.CTE_VIAGEM_PEDIDO_SEGURO",
                                              "KARVO_FIS.MDFE_SEGURO_AVERBACAO"});
        EXPECT_EQ(h.run([&] { motor->gravarRetornoAverbacao(averbado("101", "P123"), false, kAutorizado); }), 5);
    }
    karvo_test::FaultHarness c(*session, {"KARVO_FIS.CTE_SEGURO", "KARVO_FIS.MDFE_SEGURO_AVERBACAO"});
    // Number 555 matches the one on the MDF-e, so the cancellation has a row to remove there
    // besides its own CTE_SEGURO row to update.
    EXPECT_EQ(c.run([&] { motor->gravarRetornoAverbacao(averbado("102", "555"), true, kCancelado); }), 4);
}

}  // namespace
