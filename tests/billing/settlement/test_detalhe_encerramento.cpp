// The header's "&Encerrar"/"&Liberar" and "e&Doc" on the demo plant: the
// checks, the flag with its webhook inside the transaction, the login and
// right of a release, the console hand-over and the notes grid's colours.
#include "tests/billing/detalhe_fixture.h"

#include "tests/fakes/console_edoc_nulo.h"
#include "tests/fakes/http_server.h"
#include "tests/support/fault_harness.h"

#include "edoc/shared/gerenciador_edoc.h"
#include "secrets/secret.h"
#include "integrations/conexao.h"
#include "framework/logins/login_ordem_compra.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTcpServer>

namespace billing_test {
namespace {

// Stands in for the company's e-document console.
struct ConsoleFalso : fakes::ConsoleEdocNulo {
    // The list belongs to the test, not to this object: the factory gives each console away as a
    // unique_ptr, so the calls must be readable after the console is gone.
    explicit ConsoleFalso(QList<int>* chamadas) : chamadas(chamadas) {}
    void gerenciarOrdemCompra(int id) override { chamadas->append(id); }
    QList<int>* chamadas;
};

// The tests click the header's buttons and read the result back from the database with SQL, so a
// settlement counts as closed when the flag is stored and not when the caption changes. Numbers
// passed to abre are settlements of the demo data, picked for the state they are in.
class DetalheEncerramento : public DetalheTest {
protected:
    void SetUp() override {
        demoCompleto = true;
        DetalheTest::SetUp();
    }
    void TearDown() override {
        // The factory outlives a test, and the tests' lambdas refer to local lists, so it is
        // emptied before anything else is torn down.
        edoc::defineFabricaGerenciador({});
        outra.reset();
        DetalheTest::TearDown();
    }
    int ordemDe(int acerto) {
        return scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :a", {{"a", acerto}}).toInt();
    }
    // The header on the settlement's order, the settlement current.
    TF_FaturamentoDetalhe& abre(int acerto) {
        // The list's first search shows the orders slaughtered today.
        exec("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET DATA_ABATE = TRUNC(SYSDATE) WHERE ID_ORDEM_COMPRA_GADO = :o",
             {{"o", ordemDe(acerto)}});
        // The date was changed first because opening the list runs the search; an existing list is
        // freed so that the new one searches again.
        fecha();
        if (lista) lista->Free();
        abreLista();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(vaiPara(ordemDe(acerto))) << "order of settlement " << acerto;
        detalhe = TForm::Create<TF_FaturamentoDetalhe>(nullptr);
        // The global and the fixture's pointer name the same form, and both are set before Show so
        // that code run by it finds the form.
        F_FaturamentoDetalhe = detalhe;
        detalhe->Show();
        EXPECT_TRUE(detalhe->Q_Acerto->Locate("ID_ACERTO", acerto));
        detalhe->AtualizaBotaoEncerrar();
        return *detalhe;
    }
    int encerrado(int acerto) {
        return scalar("SELECT ENCERRADO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :a", {{"a", acerto}}).toInt();
    }
    void clica(TSpeedButton* b) { ui::guarded(b, [&] { b->Click(); }); }
    // This only queues the answers; the dialog opens during the click, so call it first, and ahead
    // of the prompts expected after the login.
    void login() {
        expect().expectModal<TF_LoginOrdemCompra>([](TF_LoginOrdemCompra& l) {
            l.Edit1->setText(kUsuario);
            l.Edit2->setText(kSenha);
            l.B_Ok->click();
        });
    }
    void direitoDeLiberar(int valor) {
        // The old row goes first, so a test can switch the right from 0 to 1 without leaving two
        // rows for the user.
        exec("DELETE KARVO_RH.FUNCIONARIO WHERE USERNAME = :u", {{"u", kUsuario}});
        exec(
            "INSERT INTO KARVO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, LIBERAR_ACERTO) VALUES (90, :u, :v)",
            {{"u", kUsuario}, {"v", valor}});
    }
    // The webhook resource pointed at the fake, with an encrypted password.
    void webhook(const QString& url) {
        // The password is encrypted with the key from the session's own settings file, so the form
        // can decrypt it when it calls the webhook.
        const QByteArray key = QByteArray::fromBase64(
            QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
                .value(edoc::kSecretKeySetting)
                .toByteArray());
        registro().execute("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = :u, USUARIO = 'erp', SENHA = :s",
                           {{"u", url}, {"s", edoc::encryptSecret(key, "segredo-do-webhook")}});
    }
    // The integration registry and log as another connection sees them: the
    // header's open datasets keep this one's view of them as it was.
    hostdb::Session& registro() {
        // Opened on first use and shared from then on, until TearDown closes it.
        if (!outra) outra = session->openSibling();
        return *outra;
    }
    std::unique_ptr<hostdb::Session> outra;
};

// Settlement 3 closes without a prompt; settlement 1 is over the day's cash and stays at 0. The
// caption follows the flag: Encerrar at 0, Liberar at 1.
TEST_F(DetalheEncerramento, ClosingTurnsTheButtonAndRefusesWhatTheDaysCashCannotPay) {
    TF_FaturamentoDetalhe& d = abre(3);
    EXPECT_EQ(d.B_Encerrar->Caption(), "&Encerrar");
    EXPECT_TRUE(d.B_Encerrar->isEnabled());
    EXPECT_TRUE(d.SpeedButton15->isVisible() && d.SpeedButton15->isEnabled());
    clica(d.B_Encerrar);
    EXPECT_EQ(encerrado(3), 1);
    EXPECT_EQ(d.B_Encerrar->Caption(), "&Liberar");

    // Above the day's cash: the warning, nothing written.
    fecha();
    TF_FaturamentoDetalhe& d1 = abre(1);
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("maior que o Caixa Disponível"));
    clica(d1.B_Encerrar);
    script->verify();
    EXPECT_EQ(encerrado(1), 0);
    EXPECT_EQ(d1.B_Encerrar->Caption(), "&Encerrar");
}

// Three attempts run on one form: a login without the right, a cancelled login, and a login with
// the right and a confirmed question. The flag stays at 1 until the last of them.
TEST_F(DetalheEncerramento, ReleaseNeedsTheLoginAndTheRight) {
    TF_FaturamentoDetalhe& d = abre(2);
    ASSERT_EQ(d.B_Encerrar->Caption(), "&Liberar");
    direitoDeLiberar(0);
    login();
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("Usuário sem permissão para esta operação!"));
    clica(d.B_Encerrar);
    script->verify();
    EXPECT_EQ(encerrado(2), 1);

    // Cancelled login: nothing asked, nothing written.
    expect().expectModal<TF_LoginOrdemCompra>([](TF_LoginOrdemCompra& l) { l.B_Cancel->click(); });
    // The right is still 0 here, yet no warning is expected: a cancelled login ends the release
    // before the right is looked at.
    clica(d.B_Encerrar);
    script->verify();
    EXPECT_EQ(encerrado(2), 1);

    direitoDeLiberar(1);
    // The note is marked first, so the null read after the release shows that the release cleared
    // the mark.
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET USO_INTERNO = 'I' WHERE SEQUENCIAL_NOTA_ENTRADA = "
         "(SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 2)");
    login();
    expect().expect(ui::Prompt::Question, "Deseja liberar o Acerto selecionado?", mrYes);
    expect().expect(ui::Prompt::Information, "Acerto Liberado! ");
    clica(d.B_Encerrar);
    script->verify();
    EXPECT_EQ(encerrado(2), 0);
    EXPECT_TRUE(scalar("SELECT USO_INTERNO FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
                       "(SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 2)")
                    .isNull());
    EXPECT_EQ(d.B_Encerrar->Caption(), "&Encerrar");
}

TEST_F(DetalheEncerramento, ReleaseStopsAtAClosedSlaughterMapOrAnIssuedNote) {
    struct Case {
        int acerto;
        const char* aviso;
    } const cases[] = {
        {5, "Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF"},
        {8, "cancele as Notas Fiscais, pois as mesmas estão Autorizadas!"},
        {2, "Existem notas canceladas!"},
    };
    // The right is granted and no login is queued, so each refusal has to come ahead of the login
    // dialog.
    direitoDeLiberar(1);
    // Settlement 2 can be released as the demo data has it, so the cancelled note is what stops it
    // here.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA = "
         "(SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 2)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acerto);
        TF_FaturamentoDetalhe& d = abre(c.acerto);
        expect().expect(c.acerto == 5 ? ui::Prompt::Warning : ui::Prompt::Box, QString::fromUtf8(c.aviso));
        clica(d.B_Encerrar);
        script->verify();
        EXPECT_EQ(encerrado(c.acerto), 1);
        fecha();
    }
}

// The failing answers come first, because each leaves settlement 7 open for the next one; the
// accepted one closes it.
TEST_F(DetalheEncerramento, ClosingPostsTheWebhookInsideTheTransaction) {
    exec("UPDATE KARVO_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 0");
    fakes::HttpServer server;
    webhook(server.baseUrl().toString());
    TF_FaturamentoDetalhe& d = abre(7);
    auto logs = [&] { return registro().scalar("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_LOG").toInt(); };

    // Listening for a moment gets a port number from the system; once closed, nothing answers
    // there.
    QTcpServer livre;
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    const QString fechada = QString("http://127.0.0.1:%1").arg(livre.serverPort());
    livre.close();
    // The fake waits 1500 in the slow case against this limit of 400, so the call gives up first.
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(integracao::kTimeoutSetting, 400);
    struct Case {
        const char* nome;
        fakes::Answer resposta;
        bool portaFechada;
        const char* motivo;
    } const falhas[] = {
        {"not OK", {200, {}, "{\"status\":\"ERRO\",\"message\":\"acerto duplicado\"}"}, false, "acerto duplicado"},
        {"500", {500, {}, ""}, false, "500"},
        {"closed port", {}, true, "10061"},
        {"slow", {200, {}, "{\"status\":\"OK\",\"message\":\"ok\"}", 1500}, false, "integracao/timeout_ms"},
    };
    for (const Case& c : falhas) {
        SCOPED_TRACE(c.nome);
        webhook(c.portaFechada ? fechada : server.baseUrl().toString());
        server.route("", "*", c.resposta);
        const int antes = logs();
        QList<ui::PromptRequest> vistos;
        {
            // The callback does nothing, so prompts are collected instead of matched; they are
            // copied out before the script leaves its scope.
            ui::testing::Script s([](const QString&) {});
            clica(d.B_Encerrar);
            vistos = s.seen();
        }
        EXPECT_EQ(encerrado(7), 0);
        ASSERT_EQ(vistos.size(), 1);
        EXPECT_TRUE(vistos[0].text.startsWith("Erro ao comunicar com o WebHooks \n")) << vistos[0].text.toStdString();
        EXPECT_TRUE(vistos[0].text.contains(c.motivo)) << vistos[0].text.toStdString();
        // The log grows although the closing was undone, and a second connection sees it, so the
        // log entry is kept apart from the transaction rolled back.
        EXPECT_GT(logs(), antes);
        // A transaction left open would carry the failed closing into the next case.
        EXPECT_FALSE(session->inTransaction());
    }
    // The failed calls must not leave the password in the log. Null columns do not match LIKE and
    // so do not count.
    EXPECT_EQ(registro().scalar("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_LOG WHERE JSON_ENVIO LIKE '%segredo%' OR "
                     "JSON_RETORNO LIKE '%segredo%' OR MENSAGEM_RETORNO LIKE '%segredo%'")
                  .toInt(),
              0);

    webhook(server.baseUrl().toString());
    server.route("", "*", {200, {}, "{\"status\":\"OK\",\"message\":\"recebido\"}"});
    // Failed calls that reached the server are recorded too; clearing them makes the count below
    // cover this click alone.
    server.clearRequests();
    const int antes = logs();
    {
        ui::testing::Script s([](const QString&) {});
        clica(d.B_Encerrar);
        for (const ui::PromptRequest& p : s.seen()) ADD_FAILURE() << p.text.toStdString();
    }
    EXPECT_EQ(encerrado(7), 1);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.last().method, "POST");
    EXPECT_EQ(server.last().path, "/webhooks/acerto-pecuarista");
    // The header carries the decrypted password, which ties the encrypted column of the webhook
    // row to the call.
    EXPECT_EQ(server.last().header("Authorization"), "Basic " + QByteArray("erp:segredo-do-webhook").toBase64());
    const QJsonObject doc = QJsonDocument::fromJson(server.last().body).object();
    EXPECT_EQ(doc.value("documento").toString(), "AcertoPecuarista");
    EXPECT_EQ(doc.value("operacao").toString(), "insert");
    EXPECT_EQ(doc.value("id_integracao").toInt(), 7);
    EXPECT_EQ(doc.value("dados").toObject().value("documentos").toArray().size(), 1) << "the note once";
    EXPECT_EQ(logs(), antes + 1);
}

TEST_F(DetalheEncerramento, EDocClosesTheOpenSettlementsAndHandsTheOrderToTheConsole) {
    exec("UPDATE KARVO_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 0");
    QList<int> chamadas;
    edoc::defineFabricaGerenciador(
        [&](const QVariant&) -> std::unique_ptr<IImplementsEdoc> { return std::make_unique<ConsoleFalso>(&chamadas); });
    const int ordem = ordemDe(7);

    // The lot is moved to another settlement and not deleted, so the update further down can give
    // it back.
    exec("UPDATE KARVO_PEC.ACERTO_LOTE SET ID_ACERTO = 4 WHERE ID_ACERTO = 7 AND ID_LOTE_ABATE = 8");
    TF_FaturamentoDetalhe& d = abre(7);
    expect().expect(ui::Prompt::Box, QString::fromUtf8("Não existe Lote Abatido vinculado a este acerto"));
    clica(d.SpeedButton15);
    script->verify();
    EXPECT_EQ(encerrado(7), 0);
    EXPECT_TRUE(chamadas.isEmpty()) << "a failed check opens no console";

    exec("UPDATE KARVO_PEC.ACERTO_LOTE SET ID_ACERTO = 7 WHERE ID_ACERTO = 4 AND ID_LOTE_ABATE = 8");
    clica(d.SpeedButton15);
    EXPECT_EQ(encerrado(7), 1);
    EXPECT_EQ(chamadas, QList<int>{ordem});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 2").toInt(), 1)
        << "the settlement's document in selection list 2";
    EXPECT_EQ(d.B_Encerrar->Caption(), "&Liberar");

    // Everything closed already: straight to the console.
    clica(d.SpeedButton15);
    EXPECT_EQ(chamadas, (QList<int>{ordem, ordem}));
}

TEST_F(DetalheEncerramento, EDocGeneratesTheReturnNotesOfASettlementWhoseGridIsEmpty) {
    exec("UPDATE KARVO_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 0");
    QList<int> chamadas;
    edoc::defineFabricaGerenciador(
        [&](const QVariant&) -> std::unique_ptr<IImplementsEdoc> { return std::make_unique<ConsoleFalso>(&chamadas); });
    // Settlement 7 returns one head and its grid shows no note.
    exec("INSERT INTO KARVO_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, TIPO, ID_ESPECIE_GADO, QUANTIDADE, "
         "VALOR_UNITARIO, VALOR_TOTAL) VALUES (12001, 7, 'C', 1, 1, 4800, 4800)");
    exec("UPDATE KARVO_PEC.ACERTO_NOTA_FISCAL SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE ID_ACERTO = 7");
    TF_FaturamentoDetalhe& d = abre(7);
    d.AbreExibeNF();
    ASSERT_TRUE(d.Q_ExibeNF->IsEmpty());
    // The generated notes' titles and the order's TFSA are the demo's own business.
    expect()
        .expect(ui::Prompt::Error, QString::fromUtf8("TFSA não configurada"))
        .expect(ui::Prompt::Box, QString::fromUtf8("O Valor dos Títulos a Pagar está menor que o Valor Total da Nota!"));
    // The two prompts are expected but do not stop the click: the return note is generated and the
    // settlement is closed.
    clica(d.SpeedButton15);
    EXPECT_FALSE(scalar("SELECT SEQ_NOTA_SAIDA_DEVOLUCAO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 7").isNull());
    EXPECT_EQ(encerrado(7), 1) << "closed after its return notes";
    // The closing wrote the return note's NF-e row, so the console shows it.
    EXPECT_EQ(scalar("SELECT F.SITUACAO || F.ORIGEM FROM KARVO_NFE.NOTA_FISCAL F, KARVO_PEC.ACERTO A "
                     "WHERE A.ID_ACERTO = 7 AND F.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO")
                  .toString(),
              "DDV");

    // A grid that shows notes generates none.
    const int saidas = scalar("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA").toInt();
    // Settlement 2 is closed in the demo data, so it is reopened; with a return and no return note
    // it matches settlement 7 except for its filled grid.
    exec("UPDATE KARVO_PEC.ACERTO SET ENCERRADO = 0, SEQ_NOTA_SAIDA_DEVOLUCAO = NULL WHERE ID_ACERTO = 2");
    exec("INSERT INTO KARVO_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, TIPO, ID_ESPECIE_GADO, QUANTIDADE, "
         "VALOR_UNITARIO, VALOR_TOTAL) VALUES (12002, 2, 'C', 1, 1, 4800, 4800)");
    TF_FaturamentoDetalhe& d2 = abre(2);
    d2.AbreExibeNF();
    ASSERT_FALSE(d2.Q_ExibeNF->IsEmpty());
    clica(d2.SpeedButton15);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA").toInt(), saidas);
}

TEST_F(DetalheEncerramento, NotesGridShowsTheStateInTheLegendsColour) {
    TF_FaturamentoDetalhe& d = abre(8);
    ASSERT_EQ(d.Q_ExibeNF->RecordCount(), 1);
    EXPECT_EQ(d.Q_ExibeNF->FieldByName("SITUACAO")->AsString(), "A");
    EXPECT_EQ(d.Q_ExibeNF->FieldByName("DESC_SITUCAO")->AsString(), "Autorizada");
    TCellStyle style;
    // The handler is called directly with an empty style, so nothing has to be painted; it works
    // on the current row, the only one in the grid.
    d.DBGridDevolucoesDrawColumnCell(d.DBGridDevolucoes, 0, nullptr, TGridDrawState(), style);
    // Checked against the legend's label and then the constant: the first keeps grid and legend
    // alike, the second keeps both from changing together.
    EXPECT_EQ(style.Foreground, d.Label7->palette().color(QPalette::WindowText));
    EXPECT_EQ(style.Foreground, clGreen);
}

}  // namespace
}  // namespace billing_test
