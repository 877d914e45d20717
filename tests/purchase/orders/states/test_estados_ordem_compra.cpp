// The order's state changes: the package's routines and the states they
// start from, the closing's share check, the cancel refusal that comes
// before the question, and the approval that stands or falls with its
// webhook.

#include "tests/purchase/orders/estados_demo.h"
#include "tests/support/fault_harness.h"

#include "purchase/orders/states/estados_ordem_compra.h"
#include "purchase/orders/states/justificativa_ordem_compra_gado.h"
#include "purchase/orders/states/ordem_compra_animais.h"

#include <ui/dbcontrols.h>
#include <ui/guard.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTcpServer>
#include <QTimer>
#include <net/json.h>


// A document as Qt's JSON classes read it.
static QJsonObject asQt(const net::Json& j) {
    // The document goes through its dumped text, so the tests read what a receiver would parse.
    // Text that is not a JSON object gives an empty QJsonObject, whose lookups return default
    // values instead of throwing.
    return QJsonDocument::fromJson(QByteArray::fromStdString(j.dump())).object();
}

namespace {

using purchase_test::EstadosDemo;

// Adds to the demo fixture a way to read a failed call as text, so that a table of cases can check
// different errors with the same lines.
class Estados : public EstadosDemo {
protected:
    // Gives "abort" for an EAbort, the message for another standard exception and an empty string
    // when f finishes. A call that unexpectedly succeeds therefore fails a check on how the error
    // text begins.
    QString falhaDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const EAbort&) {
            // EAbort is caught ahead of the general handler, so an abort can't pass for an error
            // with a message.
            return QStringLiteral("abort");
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

// The start state is written straight into the row before the call, so the pairs don't depend on
// one another: CANCELAR starts from AP although the pair before it ended in FE.
TEST_F(Estados, EachRoutineMovesOnlyFromItsStartingState) {
    struct Caso {
        const char* rotina;
        const char* de;
        const char* para;
    };
    // CALCULAR takes a second argument, so its entry carries the opening parenthesis and the
    // arguments; the other entries are bare names.
    const Caso casos[] = {{"FECHAR", "PE", "FE"},         {"DESFAZER_FECHAR", "FE", "PE"},
                          {"APROVAR", "FE", "AP"},        {"DESFAZER_APROVAR", "AP", "FE"},
                          {"CANCELAR", "AP", "CA"},       {"DESFAZER_CANCELAR", "CA", "PE"},
                          {"CALCULAR(:I, 1", "RE", "AC"}, {"DESFAZER_CALCULAR", "AC", "RE"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotina);
        // The closing parenthesis is part of the template. FECHAR gets "(:I" appended and becomes
        // FECHAR(:I), while "CALCULAR(:I, 1" already has its parenthesis, gets nothing and becomes
        // CALCULAR(:I, 1).
        const QString chamada = QStringLiteral("BEGIN KARVO_PEC.PKG_ORDEM_COMPRA_GADO.%1%2); END;")
                                    .arg(c.rotina, QString(c.rotina).contains('(') ? "" : "(:I");
        session->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET SITUACAO = :S WHERE ID_ORDEM_COMPRA_GADO = 3601",
                         {{"S", c.de}});
        session->execute(chamada, {{"I", 3601}});
        EXPECT_EQ(situacao(3601), c.para);
        // Run again from the state it left: refused, nothing changes.
        EXPECT_THROW(session->execute(chamada, {{"I", 3601}}), hostdb::Error);
        // The exception alone would not show whether the row had been changed before the refusal,
        // so the state is compared too.
        EXPECT_EQ(situacao(3601), c.para);
    }
    session->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'AP' WHERE ID_ORDEM_COMPRA_GADO = 3601");
    session->execute("BEGIN KARVO_PEC.PKG_ORDEM_COMPRA_GADO.GERA_LOG_MODIFICAO_OC(3601); END;");
    // The join runs through the order's own ID_MODIFICA_OC, so a count of 1 needs both the log row
    // and the order's reference to it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.MODIFICA_OC M JOIN KARVO_PEC.ORDEM_COMPRA_GADO O "
                    "ON O.ID_MODIFICA_OC = M.ID_MODIFICA_OC WHERE O.ID_ORDEM_COMPRA_GADO = 3601"),
              1);
}

TEST_F(Estados, ClosingNeedsSharesOfExactly100) {
    struct Caso {
        std::vector<double> partes;
        const char* mensagem;  // empty: closes
    };
    // The sums are none at all, 99.99, 100.01 and 100.0000. The last case is a payment in thirds
    // rounded to four places, which must close although doubles can't hold those shares exactly.
    const std::vector<Caso> casos = {
        {{}, "É necessário cadastrar as Formas de Pagamento! "},
        {{60, 39.99}, "A soma dos Percentuais das Formas de Pagamento não atingiu 100%! "},
        {{60, 40, 0.01}, "A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! "},
        {{33.3333, 33.3333, 33.3334}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // State and shares are set afresh for each case, otherwise the shares of the case before
        // would be added to the sum.
        session->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'PE' WHERE ID_ORDEM_COMPRA_GADO = 3601");
        session->execute("DELETE FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = 3601");
        // The keys start again at 901 in each round. That works because the order's earlier rows
        // have just been deleted.
        int k = 900;
        for (double p : c.partes)
            session->execute(
                "INSERT INTO KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA, ID_ORDEM_COMPRA_GADO, "
                "CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, DATA, SEQUENCIAL_ESPECIE_TITULO) VALUES (:K, 3601, 30, :P, "
                "TRUNC(SYSDATE) + 1, 1)",
                {{"K", ++k}, {"P", p}});
        TF_OrdemCompraDetalhe& d = mostra(1, 3601);
        // The question comes first and is answered with yes; the shares are checked after it.
        // Cancelling works the other way round, with its refusal ahead of the question.
        script->expect(ui::Prompt::Question, "Deseja fechar a ordem selecionada?", mrYes);
        // An empty text has the terminating zero as its first character, so this branch takes just
        // the cases that expect a message.
        if (*c.mensagem) {
            script->expect(ui::Prompt::Error, QString::fromUtf8(c.mensagem));
            // The user has already seen the message, so Fechar leaves with EAbort instead of
            // returning false.
            EXPECT_THROW(d.Fechar(lista->MainTable), EAbort);
            EXPECT_EQ(situacao(3601), "PE");
        } else {
            EXPECT_TRUE(d.Fechar(lista->MainTable));
            EXPECT_EQ(situacao(3601), "FE");
            EXPECT_EQ(lista->MainTable->FieldByName("Situação")->AsString(), "FE")
                << "the record holds the stored state";
        }
        script->verify();
    }
}

TEST_F(Estados, CancellingWithAProducerNoteIsRefusedBeforeTheQuestion) {
    session->execute(
        "INSERT INTO KARVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, NUMERO_NOTA) "
        "VALUES (99001, 3601, 77)");
    TF_OrdemCompraDetalhe& d = mostra(1, 3601);
    // No question is queued along with this message: the refusal has to come first, and the EAbort
    // then ends Cancelar with the order still in PE.
    script->expect(ui::Prompt::Information, "Existe Recebimento Gado e/ou Nota Fiscal do Produtor");
    EXPECT_THROW(d.Cancelar(lista->MainTable), EAbort);
    EXPECT_EQ(situacao(3601), "PE");
    script->verify();

    // Without the note: the question, the reason, and the order cancelled with it.
    session->execute("DELETE FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_NOTA_FISCAL_PRODUTOR = 99001");
    // The same detail is used again after the note is deleted, so the check for notes must look at
    // the database on each call and not at something read when the order was opened.
    script->expect(ui::Prompt::Question, "Deseja cancelar a ordem selecionada?", mrYes);
    script->expectModal<TF_JustificativaOrdemCompraGado>([this](TF_JustificativaOrdemCompraGado& j) {
        // What the memo writes into the record when it is left.
        lista->MainTable->FieldByName("JUSTIFICATIVA_CANCELAMENTO")->setValue(QStringLiteral("Pecuarista desistiu"));
        // The dialog is closed without a save, so at this moment the reason exists just in the
        // record of MainTable.
        j.Close();
    });
    EXPECT_TRUE(d.Cancelar(lista->MainTable));
    EXPECT_EQ(situacao(3601), "CA");
    EXPECT_EQ(session
                  ->scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                           "WHERE ID_ORDEM_COMPRA_GADO = 3601")
                  .toString(),
              "Pecuarista desistiu")
        << "closed without saving, the state refresh stores the reason";
}

// Aprovar works in both directions and chooses by the order's state: the first call finds FE, asks
// to approve and posts an insert; the second finds AP, asks to undo and posts a delete.
TEST_F(Estados, ApprovalPostsTheOrderAndUndoingPostsItsDeletion) {
    webhook();
    // This reply carries its text under "mensagem", while the replies of the failure cases use
    // "message". An approval has to accept this spelling as well.
    server.route("POST", "/ordem-compra", {200, {}, R"({"status":"OK","mensagem":"recebido"})"});
    TF_OrdemCompraDetalhe& d = mostra(1, 3602);
    script->expect(ui::Prompt::Question, "Deseja aprovar a ordem selecionada?", mrYes);
    ASSERT_TRUE(d.Aprovar(lista->MainTable));
    EXPECT_EQ(situacao(3602), "AP");
    // With exactly one request, last() below is certain to be the one this approval sent.
    ASSERT_EQ(server.requests().size(), 1);
    const QJsonObject doc = QJsonDocument::fromJson(server.last().body).object();
    EXPECT_EQ(doc.value("documento").toString(), "OrdemCompraAnimais");
    EXPECT_EQ(doc.value("operacao").toString(), "insert");
    EXPECT_EQ(doc.value("id_integracao").toDouble(), 3602);
    const QJsonObject dados = doc.value("dados").toObject();
    EXPECT_EQ(dados.value("documento").toString(), "3602");
    EXPECT_EQ(dados.value("codigo_empresa").toDouble(), 1);
    EXPECT_TRUE(dados.value("data_abate").toString().endsWith("00:00:00"));
    EXPECT_EQ(dados.value("id_monitoramento").toDouble(), 0) << "no monitoring row: an empty number is 0";
    const QJsonArray itens = dados.value("itens").toArray();
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].toObject().value("valor_total").toDouble(), 60000.0);
    EXPECT_EQ(itens[0].toObject().value("quantidade").toDouble(), 10);
    const QJsonArray formas = dados.value("forma_pagamento").toArray();
    ASSERT_EQ(formas.size(), 2);
    EXPECT_EQ(formas[0].toObject().value("porcentagem").toDouble(), 60);

    script->expect(ui::Prompt::Question, "Deseja desfazer aprovação?", mrYes);
    ASSERT_TRUE(d.Aprovar(lista->MainTable));
    EXPECT_EQ(situacao(3602), "FE");
    ASSERT_EQ(server.requests().size(), 2);
    // The deletion is announced in the body's "operacao"; the HTTP method stays POST.
    EXPECT_EQ(server.last().method, "POST");
    EXPECT_EQ(QJsonDocument::fromJson(server.last().body).object().value("operacao").toString(), "delete");
}

TEST_F(Estados, AFailedWebhookRollsTheApprovalBack) {
    webhook();
    // The system picks a free port, the number is kept and the server is closed again. Nothing
    // listens there afterwards, so a connection to it is refused.
    QTcpServer fechado;
    fechado.listen(QHostAddress::LocalHost);
    const quint16 portaFechada = fechado.serverPort();
    fechado.close();
    struct Caso {
        const char* nome;
        fakes::Answer resposta;
        const char* causa;
        // Rows that leave this value out get false and are answered by the fake server.
        bool recusada = false;
    };
    // The cause is the peer's own message where it sent one, also with HTTP 500. Otherwise it
    // names the missing fields, the unreadable JSON, the HTTP code, the timeout or the socket
    // error. The "refused" row has to stay last: it changes the stored URL, and a row after it
    // would no longer reach the fake server.
    const std::vector<Caso> casos = {
        {"status ERRO",
         {200, {}, R"({"status":"ERRO","message":"Fornecedor sem cadastro"})"},
         "Fornecedor sem cadastro"},
        {"no message", {200, {}, R"({"status":"OK"})"}, "status e message"},
        {"no status", {200, {}, R"({"message":"ok"})"}, "status e message"},
        {"not JSON", {200, {}, "status: OK, message: gravado"}, "JSON"},
        {"empty", {200, {}, ""}, "status e message"},
        {"HTTP 500", {500, {}, R"({"errorCode":"500","status":"Erro","message":"indisponível"})"}, "indisponível"},
        {"HTTP 404", {404, {}, ""}, "404"},
        {"slow", {200, {}, R"({"status":"OK","message":"tarde"})", 4000}, "Tempo limite"},
        {"refused", {}, "10061", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.recusada)
            session->execute("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :u WHERE UPPER(NOME) = 'VALDRANEWEBHOOKS'",
                             {{"u", QStringLiteral("http://127.0.0.1:%1").arg(portaFechada)}});
        else
            server.route("POST", "/ordem-compra", c.resposta);
        TF_OrdemCompraDetalhe& d = mostra(1, 3602);
        script->expect(ui::Prompt::Question, "Deseja aprovar a ordem selecionada?", mrYes);
        const QString erro = falhaDe([&] { d.Aprovar(lista->MainTable); });
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao comunicar com o WebHooks \r"))) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.causa))) << erro.toStdString();
        EXPECT_EQ(situacao(3602), "FE");
        EXPECT_EQ(lista->MainTable->FieldByName("Situação")->AsString(), "FE") << "the record is read again";
        // A transaction left open by the failure would carry over into the next case and hold its
        // locks.
        EXPECT_FALSE(lista->MainTable->Database()->InTransaction());
        script->verify();
    }
    EXPECT_GE(conta("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_LOG"), 5) << "the failures are logged";
}

TEST_F(Estados, TheApprovalIsWholeOrNothing) {
    hostdb::clock::Fixed parado;
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ORDEM_COMPRA_GADO"});
    // Prepares the same starting point for a run. The old script is destroyed before the new one
    // is built, so two scripts never exist side by side, and the question is queued again because
    // an earlier run may have used it up.
    h.reset = [&] {
        script.reset();
        script = std::make_unique<ui::testing::Script>([](const QString&) {});
        mostra(1, 3602);
        script->expect(ui::Prompt::Question, "Deseja aprovar a ordem selecionada?", mrYes);
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_FALSE(lista->MainTable->Database()->InTransaction());
        // After a failure the dataset may be closed, and then there is no field to read. When it
        // is open, its state is compared with the stored one rather than with a fixed value.
        if (r.failed && lista->MainTable->Active()) {
            EXPECT_EQ(lista->MainTable->FieldByName("Situação")->AsString(), situacao(3602));
        }
    };
    EXPECT_GT(h.run([&] { detalhe->Aprovar(lista->MainTable); }), 0);
}

TEST_F(Estados, TheWebhookDocumentTakesTheNewestMonitoringWithANumber) {
    // The rows are 80001 with 7001, 80002 with 7002 and 80003 with no number. The newest row is
    // passed over for its null and 80002 supplies the 7002 expected below.
    for (auto [k, mon] : {std::pair{1, QVariant(7001)}, {2, QVariant(7002)}, {3, QVariant()}})
        session->execute(
            "INSERT INTO KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO (ID_ORDEM_COMPRA_MONITORAMENTO, ID_ORDEM_COMPRA_GADO, "
            "ID_MONITORAMENTO) VALUES (:K, 3602, :M)",
            {{"K", 80000 + k}, {"M", mon}});
    session->execute("DELETE FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 3602");
    const QJsonObject dados = asQt(purchase::TOrdemCompraAnimais(*session).Documento("3602", "I")).value("dados").toObject();
    EXPECT_EQ(dados.value("id_monitoramento").toDouble(), 7002);
    EXPECT_FALSE(dados.contains("itens")) << "an order without items leaves the key out";
    EXPECT_TRUE(dados.value("id_procedencia").isDouble());
    // An order id that is not a number is refused with an exception instead of producing a
    // document.
    EXPECT_THROW(purchase::TOrdemCompraAnimais(*session).Documento("x", "I"), std::runtime_error);
}

}  // namespace

namespace {

TEST_F(Estados, NoWriteLockIsHeldWhileTheWebhookIsAwaited) {
    webhook();
    // The approval gives up after 400 ms, while the reply is held back for 1500, so the call is
    // certain to end in a timeout.
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue("integracao/timeout_ms", 400);
    server.route("POST", "/ordem-compra", {200, {}, R"({"status":"OK","message":"tarde"})", 1500});
    const int espera = hostdb::lockWait();
    // With a short lock wait, a write lock held during the request makes the other session fail
    // quickly instead of waiting until the lock is gone.
    hostdb::setLockWait(50);
    auto outro = session->openSibling();
    QString gravou;
    // The timer fires only while an event loop runs, here the one that turns while Aprovar waits
    // for the reply. If it never fires, gravou stays empty and the check below fails. The error is
    // kept as text because an exception must not pass through Qt's event loop.
    QTimer::singleShot(100, [&] {
        try {
            outro->execute("UPDATE KARVO_VEN.ENTIDADE SET NOME = NOME");
            gravou = "ok";
        } catch (const std::exception& e) {
            gravou = QString::fromUtf8(e.what());
        }
    });
    TF_OrdemCompraDetalhe& d = mostra(1, 3602);
    script->expect(ui::Prompt::Question, "Deseja aprovar a ordem selecionada?", mrYes);
    const QString erro = falhaDe([&] { d.Aprovar(lista->MainTable); });
    // Put back before the checks. falhaDe has already caught the expected error, so this line is
    // reached after a failed approval too.
    hostdb::setLockWait(espera);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao comunicar com o WebHooks \r"))) << erro.toStdString();
    EXPECT_EQ(gravou, "ok") << "another clerk saved while the peer was awaited";
    EXPECT_EQ(situacao(3602), "FE");
    script->verify();
}

}  // namespace
