// The order list as a screen: the planner of today's period with its state
// colours and positions, the totals, the state-button rules, and closing,
// cancelling and approving from the list.

#include "tests/purchase/orders/estados_demo.h"
#include "tests/support/fault_harness.h"

#include "purchase/orders/list/ordem_compra_tela.h"
#include "purchase/orders/items/ordem_compra_itens.h"
#include "purchase/orders/list/planejador_ordens.h"
#include "purchase/orders/states/justificativa_ordem_compra_gado.h"

#include <ui/dbcontrols.h>
#include <ui/guard.h>

#include <algorithm>

namespace {

using purchase::TelaOrdemCompra;
using purchase::TPlannerItem;

// Drives the order list as a user would, by pressing its buttons and answering scripted prompts,
// then compares the stored order with what the list and planner show. Tests usually prepare data
// by SQL, open the list, move to an order and press; the order matters because the list reads
// parameters and rows when it opens. Prompts must be queued before the press that raises them.
// Orders 3601, pending, and 3602, closed, carry the state changes, and two tests repeat a press
// under injected faults to check what is left behind.
class Tela : public purchase_test::EstadosDemo {
protected:
    TelaOrdemCompra& mostraLista() {
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        // Replaces a list opened earlier in the same test, so references and item pointers taken
        // from the old one must not be used after this call.
        lista.reset(new TF_OrdemCompra(nullptr));
        F_OrdemCompra = lista.get();
        lista->FormShow(lista.get());
        return *TelaOrdemCompra::de(*lista);
    }
    std::vector<TPlannerItem> doDia(TelaOrdemCompra& t, const QDate& dia) {
        std::vector<TPlannerItem> r;
        for (const TPlannerItem& it : t.DBPlanner2->Items())
            if (it.Start.date() == dia) r.push_back(it);
        // Items() need not come in position order, so the copies are sorted before a test compares
        // neighbours.
        std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.Position < b.Position; });
        return r;
    }
    const TPlannerItem* item(TelaOrdemCompra& t, int id) {
        // The result points into the planner's own items, or is null when the order is not shown.
        // Copy the item before doing anything that reloads the planner.
        for (const TPlannerItem& it : t.DBPlanner2->Items())
            if (it.Key.toInt() == id) return &it;
        return nullptr;
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
    // whatever row is current.
    void vaiPara(int id) { ASSERT_TRUE(lista->MainTable->Locate("Número Ordem Compra", id)); }
    QString situacaoLista() { return lista->MainTable->FieldByName("Situação")->AsString(); }
    template <class F>
    void refusa(F&& f) {
        // Swallows only EAbort, the silent exception that stops an action; anything else still
        // fails the test. It does not demand that f throws, so callers must check the stored state
        // or the script afterwards.
        try {
            f();
        } catch (const EAbort&) {
        }
    }
};

TEST_F(Tela, ShowsTodaysOrdersByPositionInStateColours) {
    TelaOrdemCompra& t = mostraLista();
    const QDate hoje = hostdb::clock::today();
    EXPECT_EQ(lista->form, u'O');
    EXPECT_EQ(t.DBPeriodSource1->StartDate, hoje.addDays(-14));
    EXPECT_EQ(t.DBPeriodSource1->EndDate, hoje.addDays(14));
    // 14 days before, today and 14 days after make 29 columns, numbered from 0, so today is column
    // 14.
    EXPECT_EQ(t.DBPlanner2->ColumnCount(), 29);
    EXPECT_EQ(t.DBPlanner2->CellToDateTime(14).date(), hoje);

    const std::vector<TPlannerItem> dia = doDia(t, hoje);
    ASSERT_GE(dia.size(), 5u);
    // Positions must run 0, 1, 2 without gaps, and a higher position must belong to a higher order
    // id.
    for (size_t i = 0; i < dia.size(); ++i) {
        EXPECT_EQ(dia[i].Position, int(i));
        if (i > 0) {
            EXPECT_LT(dia[i - 1].Key.toInt(), dia[i].Key.toInt()) << "positions follow the order ids";
        }
        EXPECT_TRUE(dia[i].ReadOnly);
    }
    struct Cor {
        const char* situacao;
        QColor cor;
    };
    for (auto [s, cor] : {Cor{"PE", Qt::black}, Cor{"FE", Qt::red}, Cor{"AP", Qt::blue}, Cor{"RE", QColor(0, 128, 0)},
                          Cor{"AC", QColor(128, 0, 128)}, Cor{"CA", QColor(255, 0, 255)}}) {
        SCOPED_TRACE(s);
        // Takes the lowest id in that state within the planner's own filter: company, line and the
        // 29 days. An order outside it would have no item to check.
        const int id = conta(
            "SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE SITUACAO = :S "
            "AND CODIGO_EMPRESA = 1 AND ID_LINHA_PRODUCAO = 1 AND TRUNC(DATA_ABATE) BETWEEN "
            "TRUNC(SYSDATE) - 14 AND TRUNC(SYSDATE) + 14",
            {{"S", s}});
        const TPlannerItem* it = item(t, id);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->FontColor, cor);
    }
    // Counted straight from the table, then compared with both the planner's items and the totals
    // query, so the two cannot drift apart unnoticed.
    const int noPeriodo = conta(
        "SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 1 AND ID_LINHA_PRODUCAO = 1 "
        "AND TRUNC(DATA_ABATE) BETWEEN TRUNC(SYSDATE) - 14 AND TRUNC(SYSDATE) + 14");
    EXPECT_EQ(int(t.DBPlanner2->Items().size()), noPeriodo);
    EXPECT_EQ(t.Q_TotalOrdemCompra->FieldByName("QUANTIDADE")->AsInteger(), noPeriodo);
    // The item's text: monitoring banner, order, rancher, agent, heads and the futures market.
    const TPlannerItem* futuro = item(t, 3602);
    ASSERT_NE(futuro, nullptr);
    EXPECT_TRUE(futuro->Notes.contains("Não Solicitado"));
    EXPECT_TRUE(futuro->Notes.contains("#9EBD79")) << "an accepted negotiation";
    // PlainText wants an index. Subtracting the start of the array gives it, which works because
    // futuro points into that same array.
    const int i = int(futuro - t.DBPlanner2->Items().data());
    const QString texto = t.DBPlanner2->PlainText(i);
    EXPECT_TRUE(texto.contains("O.C: Nº 3602"));
    EXPECT_TRUE(texto.contains("Cabeças: 10"));
    EXPECT_TRUE(texto.contains("Mercado Futuro"));
    for (const QString& linha : texto.split('\n'))
        if (linha.startsWith("Pec: ") || linha.startsWith("Ass: ")) {
            // The limit includes the five characters of the prefix, which leaves at most 20 for
            // the name.
            EXPECT_LE(linha.size(), 25);
        }
}

TEST_F(Tela, TheButtonsFollowTheStateAndTheApprover) {
    TelaOrdemCompra& t = mostraLista();
    struct Caso {
        const char* situacao;
        bool fechar, cancelar, aprovar;
        const char* dica;  // the undo hint, on the button that carries it
    };
    // One button both does and undoes a step. "FE" therefore keeps the close button enabled, now
    // to reopen the order, while "CA" keeps only the cancel button and "AP" only the approve
    // button. "AC" shows an undo hint although none of the buttons can be pressed.
    const Caso casos[] = {{"PE", true, true, false, ""},
                          {"FE", true, false, true, "Desfazer fechamento"},
                          {"CA", false, true, false, "Desfazer cancelamento"},
                          {"AC", false, false, false, "Desfazer calculo de acerto"},
                          {"AP", false, false, true, "Desfazer aprovação"},
                          {"RE", false, false, false, ""}};
    // The database user is an approver of company 1.
    session->execute("INSERT INTO KARVO_PEC.PERMISSAO_APROVACAO (CODIGO_EMPRESA, USUARIO) VALUES (1, USER)");
    // Called again after the permission row changes, here and after the delete below, so that the
    // list works with the current right.
    lista->AbreParametros(1);
    TQuery* m = lista->MainTable;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        // The state is set only in the edit buffer and dropped by Cancel at the end of the round,
        // so the stored order never changes and each case starts from the same row.
        m->Edit();
        m->FieldByName("Situação")->setValue(c.situacao);
        t.AtivaBotoes(m);
        EXPECT_EQ(lista->SpeedButton1->isEnabled(), c.fechar);
        EXPECT_EQ(lista->SpeedButton2->isEnabled(), c.cancelar);
        EXPECT_FALSE(lista->SpeedButton3->isEnabled()) << "calculating is never offered here";
        EXPECT_EQ(lista->SpeedButton4->isEnabled(), c.aprovar);
        // The hints are joined because the table names the text expected, not which button carries
        // it.
        const QString dicas = lista->SpeedButton1->toolTip() + lista->SpeedButton2->toolTip() +
                              lista->SpeedButton3->toolTip() + lista->SpeedButton4->toolTip();
        EXPECT_TRUE(dicas.contains(QString::fromUtf8(c.dica)));
        m->Cancel();
    }
    // Without the right, approving is not offered.
    session->execute("DELETE FROM KARVO_PEC.PERMISSAO_APROVACAO WHERE USUARIO = USER");
    lista->AbreParametros(1);
    m->Edit();
    // "FE" is a state in which the approver could approve above, so a disabled button here can
    // only come from the missing right.
    m->FieldByName("Situação")->setValue("FE");
    t.AtivaBotoes(m);
    EXPECT_FALSE(lista->SpeedButton4->isEnabled());
    m->Cancel();
    // The search, the printout, the e-mail and the rescheduling work on any listed order.
    for (TSpeedButton* b : {lista->B_Pesquisa_Principal, lista->B_Print, t.b_enviar, t.btnReprogramar})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(Tela, AnInstalmentOneCentOverTheCashBlocksClosing) {
    mostraLista();
    vaiPara(3601);
    // Only the error is queued, not the closing question: the cash check comes before the user is
    // asked to confirm.
    script->expect(ui::Prompt::Error, "excedeu o \"Caixa Disponível\"");
    refusa([&] { TelaOrdemCompra::de(*lista)->SpeedButton1Click(nullptr); });
    EXPECT_EQ(situacao(3601), "PE");
    script->verify();

    // With the cash of that day, 60% + 40% closes with today's date and the user.
    session->execute(
        "UPDATE KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET CAIXA_DISPONIVEL = 24000 "
        "WHERE ID_ORDEM_COMPRA_GADO = 3601 AND PORCENTAGEM = 40");
    script->expect(ui::Prompt::Question, "Deseja fechar a ordem selecionada?", mrYes);
    TelaOrdemCompra::de(*lista)->SpeedButton1Click(nullptr);
    EXPECT_EQ(situacao(3601), "FE");
    EXPECT_EQ(session
                  ->scalar("SELECT TRUNC(DATA_FECHAMENTO) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                           "WHERE ID_ORDEM_COMPRA_GADO = 3601")
                  .toDate(),
              hostdb::clock::today());
    // Besides the stored row, the list's own copy must show the new state and be out of edit mode,
    // or the next press would act on stale data.
    EXPECT_EQ(situacaoLista(), "FE");
    EXPECT_EQ(lista->MainTable->State(), dsBrowse);
    script->verify();

    // And the close is undone.
    script->expect(ui::Prompt::Question, "Deseja desfazer o fechamento?", mrYes);
    // The same button now reopens the order, because the row it reads has become "FE".
    TelaOrdemCompra::de(*lista)->SpeedButton1Click(nullptr);
    EXPECT_EQ(situacao(3601), "PE");
    EXPECT_TRUE(session
                    ->scalar("SELECT DATA_FECHAMENTO FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                             "WHERE ID_ORDEM_COMPRA_GADO = 3601")
                    .isNull());
}

TEST_F(Tela, ARefusingParameterCheckLeavesTheOrderOpen) {
    session->execute(
        "UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET APROVACAO_PRECO_ACIMA_WF = 1, VALIDAR_COTA_OC = 2 "
        "WHERE CODIGO_EMPRESA = 1");
    session->execute("UPDATE KARVO_PEC.PARAMETROS SET APROVACAO_ORDEM_COMPRA = 0 WHERE CODIGO_EMPRESA = 1");
    // Raises the cash first, so that the cash check passes and the refusal can only come from the
    // parameters.
    session->execute(
        "UPDATE KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET CAIXA_DISPONIVEL = 24000 "
        "WHERE ID_ORDEM_COMPRA_GADO = 3601 AND PORCENTAGEM = 40");
    mostraLista();
    vaiPara(3601);
    script->expect(ui::Prompt::Warning, "Aprovar Automaticamente O.C.");
    // Not wrapped in refusa: this refusal shows a warning and returns, and an exception escaping
    // here would fail the test.
    TelaOrdemCompra::de(*lista)->SpeedButton1Click(nullptr);
    EXPECT_EQ(situacao(3601), "PE") << "checked before the order is closed";
}

TEST_F(Tela, ApprovingNeedsAConfirmedApprover) {
    mostraLista();
    vaiPara(3602);
    // The prompts are consumed in the order queued: a cancelled login gives the first warning,
    // then COMPRADOR, who is confirmed but lacks the right, gives the second. Neither attempt
    // reaches the approval question.
    script->expectModal<TF_LoginOrdemCompra>([](TF_LoginOrdemCompra& l) { l.B_Cancel->click(); });
    script->expect(ui::Prompt::Warning, "Usuário e Senha não conferem!");
    TelaOrdemCompra::de(*lista)->SpeedButton4Click(nullptr);
    confirma("COMPRADOR");
    script->expect(ui::Prompt::Warning, "Usuário sem permissão para esta operação!");
    TelaOrdemCompra::de(*lista)->SpeedButton4Click(nullptr);
    EXPECT_EQ(situacao(3602), "FE");
    script->verify();

    confirma("APROVADOR");
    script->expect(ui::Prompt::Question, "Deseja aprovar a ordem selecionada?", mrYes);
    TelaOrdemCompra::de(*lista)->SpeedButton4Click(nullptr);
    EXPECT_EQ(situacao(3602), "AP");
    EXPECT_EQ(situacaoLista(), "AP");
    // An approval leaves exactly one 'AP' row in the history; a second would mean it was recorded
    // twice.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.HISTORICO_APROVACAO_COMPRA WHERE ID_ORDEM_COMPRA_GADO = 3602 "
                    "AND TIPO = 'AP'"),
              1);

    // Undoing it: closed again today by the database user, history 'CA'.
    session->execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET DATA_FECHAMENTO = TRUNC(SYSDATE) - 5 "
        "WHERE ID_ORDEM_COMPRA_GADO = 3602");
    // The closing date was just moved back five days by SQL, behind the dataset's back. Reopening
    // reads it again, and the order must be located afresh because the row position is lost. With
    // the old date in place, finding today's date after the undo proves that it was rewritten.
    lista->MainTable->Close();
    lista->MainTable->Open();
    vaiPara(3602);
    confirma("APROVADOR");
    script->expect(ui::Prompt::Question, "Deseja desfazer aprovação?", mrYes);
    TelaOrdemCompra::de(*lista)->SpeedButton4Click(nullptr);
    EXPECT_EQ(situacao(3602), "FE");
    EXPECT_EQ(session
                  ->scalar("SELECT TRUNC(DATA_FECHAMENTO) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                           "WHERE ID_ORDEM_COMPRA_GADO = 3602")
                  .toDate(),
              hostdb::clock::today());
    // The undo records the database session's user, not APROVADOR, who only confirmed the login.
    EXPECT_EQ(session
                  ->scalar("SELECT USUARIO_FECHAMENTO FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                           "WHERE ID_ORDEM_COMPRA_GADO = 3602")
                  .toString(),
              session->scalar("SELECT USER FROM DUAL").toString());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.HISTORICO_APROVACAO_COMPRA WHERE ID_ORDEM_COMPRA_GADO = 3602 "
                    "AND TIPO = 'CA'"),
              1);
}

TEST_F(Tela, AFailingWebhookKeepsTheOrderClosed) {
    webhook();
    // The reply is HTTP 200 with an error in its body, so the refusal has to be read from the
    // status field and not from the HTTP code.
    server.route("POST", "/ordem-compra", {200, {}, R"({"status":"ERRO","message":"Fornecedor bloqueado"})"});
    mostraLista();
    vaiPara(3602);
    confirma("APROVADOR");
    script->expect(ui::Prompt::Question, "Deseja aprovar a ordem selecionada?", mrYes);
    // The error must leave the click handler, and by then nothing of the approval may remain: the
    // order is still "FE" in the table and in the list, with no history row.
    EXPECT_THROW(TelaOrdemCompra::de(*lista)->SpeedButton4Click(nullptr), std::runtime_error);
    EXPECT_EQ(situacao(3602), "FE");
    EXPECT_EQ(situacaoLista(), "FE");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.HISTORICO_APROVACAO_COMPRA WHERE ID_ORDEM_COMPRA_GADO = 3602"), 0);
    // One request shows that the webhook really was called and not retried. It is an ASSERT
    // because last() below needs a request to return.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(server.last().body.contains("\"itens\""));
}

TEST_F(Tela, CancellingFromTheListAndUndoingItClearsTheReason) {
    mostraLista();
    vaiPara(3601);
    script->expect(ui::Prompt::Question, "Deseja cancelar a ordem selecionada?", mrYes);
    // The reason is written into the list's own table, the dataset that the justification form
    // edits, before the form is left through its exit button.
    script->expectModal<TF_JustificativaOrdemCompraGado>([this](TF_JustificativaOrdemCompraGado& j) {
        lista->MainTable->FieldByName("JUSTIFICATIVA_CANCELAMENTO")->setValue(QStringLiteral("Preço fora do mercado"));
        j.B_Sair->click();
    });
    TelaOrdemCompra::de(*lista)->SpeedButton2Click(nullptr);
    EXPECT_EQ(situacao(3601), "CA");
    EXPECT_EQ(session
                  ->scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                           "WHERE ID_ORDEM_COMPRA_GADO = 3601")
                  .toString(),
              "Preço fora do mercado");
    // Locates the order again before the second press, so that the undo acts on it whatever row
    // the cancel left current.
    vaiPara(3601);
    script->expect(ui::Prompt::Question, "Deseja desfazer o cancelamento?", mrYes);
    TelaOrdemCompra::de(*lista)->SpeedButton2Click(nullptr);
    EXPECT_EQ(situacao(3601), "PE");
    EXPECT_TRUE(session
                    ->scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                             "WHERE ID_ORDEM_COMPRA_GADO = 3601")
                    .isNull());
}

// Closing runs the package, the state refresh and the closing date as
// separate commits. Whatever fails, the order is either closed with its date
// or pending again (closed without a date only when the connection stays
// lost), the list shows what is stored, and pressing again gets it closed.
TEST_F(Tela, AFailedCloseLeavesTheOrderToBeClosedAgain) {
    session->execute(
        "UPDATE KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET CAIXA_DISPONIVEL = 24000 "
        "WHERE ID_ORDEM_COMPRA_GADO = 3601 AND PORCENTAGEM = 40");
    // Reads the database and not the list, which may be out of date after a failure.
    auto semData = [&] {
        return session
            ->scalar("SELECT DATA_FECHAMENTO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 3601")
            .isNull();
    };
    // Each attempt gets a fresh script, because a run that fails early can leave its question
    // unanswered and that must not carry into the next one.
    auto responde = [&](const char* pergunta) {
        script.reset();  // the old one uninstalls itself first
        script = std::make_unique<ui::testing::Script>([](const QString&) {});
        script->expect(ui::Prompt::Question, QString::fromUtf8(pergunta), mrYes);
    };
    karvo_test::FaultHarness h(*session,
                               {"KARVO_PEC.ORDEM_COMPRA_GADO", "KARVO_PEC.HISTORICO_APROVACAO_COMPRA"});
    h.reset = [&] {
        // The question is queued before the list opens, and the order is located last, so each run
        // starts with the button ready to press on 3601.
        responde("Deseja fechar a ordem selecionada?");
        mostraLista();
        vaiPara(3601);
    };
    // Closed without a date is tolerated only when the fault persists from its point onwards,
    // since the code then has no connection left to reopen the order with.
    h.toldLeftover = [&](const karvo_test::FaultRun& r) { return r.onwards && situacao(3601) == "FE" && semData(); };
    int retomadas = 0;
    // A run without failure must end closed and dated. A failed one that is not whole must end
    // pending or be an accepted leftover.
    h.check = [&](const karvo_test::FaultRun& r) {
        const QString s = situacao(3601);
        if (!r.failed) {
            EXPECT_TRUE(s == "FE" && !semData());
        }
        if (r.failed && !r.whole) {
            EXPECT_TRUE(s == "PE" || r.leftover) << s.toStdString();
        }
        // With a lasting fault the list cannot read the row again, so it is compared with the
        // table only when the fault was a single one.
        if (r.failed && !r.onwards) {
            EXPECT_EQ(situacaoLista(), s) << "the list shows the stored state";
        }
        if (!r.failed) return;
        // The user opens the list again and presses the button until it is closed.
        if (s == "FE" && semData()) {
            // A press on an order in "FE" means undo, so one closed without a date needs two
            // presses: this one brings it back to pending, the next closes it properly.
            responde("Deseja desfazer o fechamento?");
            mostraLista();
            vaiPara(3601);
            TelaOrdemCompra::de(*lista)->SpeedButton1Click(nullptr);
            EXPECT_EQ(situacao(3601), "PE");
        }
        // The state is read again, so orders left pending by the failure and those just reopened
        // both go through the same second close.
        if (situacao(3601) == "PE") {
            responde("Deseja fechar a ordem selecionada?");
            mostraLista();
            vaiPara(3601);
            TelaOrdemCompra::de(*lista)->SpeedButton1Click(nullptr);
            EXPECT_EQ(situacao(3601), "FE");
            EXPECT_FALSE(semData());
            ++retomadas;
        }
    };
    EXPECT_GT(h.run([&] { TelaOrdemCompra::de(*lista)->SpeedButton1Click(nullptr); }), 2);
    // Guards against an empty success: the counter stays 0 if no failed run ever had to be closed
    // again by the check.
    EXPECT_GT(retomadas, 0);
}

// A price justification left blank refuses the close after FECHAR: the
// order is pending again rather than closed without a date.
TEST_F(Tela, ABlankPriceJustificationReopensTheOrder) {
    // Enough cash for the 40% instalment, so that the close gets past the cash check and reaches
    // the price justification.
    session->execute(
        "UPDATE KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET CAIXA_DISPONIVEL = 24000 "
        "WHERE ID_ORDEM_COMPRA_GADO = 3601 AND PORCENTAGEM = 40");
    // With its items in 'AM' the order asks for a price justification when it is closed.
    session->execute("UPDATE KARVO_PEC.ITEM_ORDEM_COMPRA_GADO SET SITUACAO = 'AM' WHERE ID_ORDEM_COMPRA_GADO = 3601");
    mostraLista();
    vaiPara(3601);
    script->expect(ui::Prompt::Question, "Deseja fechar a ordem selecionada?", mrYes);
    // Leaving through bCancelar keeps the justification blank, which is what triggers the warning
    // and the abort.
    script->expectModal<TF_OrdemCompraJustificativaPreco>(
        [](TF_OrdemCompraJustificativaPreco& j) { j.bCancelar->click(); });
    script->expect(ui::Prompt::Warning, "Atenção Informe a Justificativa da Negociação Acima da Tabela de Preços");
    refusa([&] { TelaOrdemCompra::de(*lista)->SpeedButton1Click(nullptr); });
    EXPECT_EQ(situacao(3601), "PE");
    EXPECT_EQ(situacaoLista(), "PE");
    // Pending again also means that the close button is offered, so the user can simply retry.
    EXPECT_TRUE(lista->SpeedButton1->isEnabled());
    script->verify();
}

// Cancelling stores the reason, the package's state and the refresh apart;
// after any failure the order is pending or cancelled as a whole and the list
// shows which, so that the next press goes the right way.
TEST_F(Tela, AFailedCancelShowsTheStoredState) {
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ORDEM_COMPRA_GADO"});
    h.reset = [&] {
        // Both the question and the justification form have to be queued anew for each run, since
        // a failed run may have used only one of them.
        script.reset();  // the old one uninstalls itself first
        script = std::make_unique<ui::testing::Script>([](const QString&) {});
        script->expect(ui::Prompt::Question, "Deseja cancelar a ordem selecionada?", mrYes);
        script->expectModal<TF_JustificativaOrdemCompraGado>([this](TF_JustificativaOrdemCompraGado& j) {
            lista->MainTable->FieldByName("JUSTIFICATIVA_CANCELAMENTO")->setValue(QStringLiteral("Sem escala"));
            j.B_Sair->click();
        });
        mostraLista();
        vaiPara(3601);
    };
    // The reason is stored before the package runs; a later failure keeps it
    // on the pending order, where the next cancel overwrites it.
    h.toldLeftover = [&](const karvo_test::FaultRun&) {
        // Accepts a pending order that already carries this run's reason, whichever kind of fault
        // occurred; any other remainder is not excused here.
        return situacao(3601) == "PE" &&
               session
                       ->scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                                "WHERE ID_ORDEM_COMPRA_GADO = 3601")
                       .toString() == "Sem escala";
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        const QString s = situacao(3601);
        // The cancel has no half-way state: after a failure the order is "PE" or "CA", and after a
        // clean run it must be "CA".
        EXPECT_TRUE(s == "PE" || s == "CA") << s.toStdString();
        if (!r.failed) {
            EXPECT_EQ(s, "CA");
        }
        // The next press cancels or undoes according to the row shown, so after a single fault the
        // list has to match the table.
        if (r.failed && !r.onwards) {
            EXPECT_EQ(situacaoLista(), s);
        }
    };
    EXPECT_GT(h.run([&] { TelaOrdemCompra::de(*lista)->SpeedButton2Click(nullptr); }), 1);
}

TEST_F(Tela, MovingAnItemReschedulesTheSlaughter) {
    TelaOrdemCompra& t = mostraLista();
    // Copied by value, because the move reloads the planner and a pointer into its items might no
    // longer be valid.
    TPlannerItem it = *item(t, 3601);
    // Column 14 is today, so dropping the item on column 15 must store tomorrow as the slaughter
    // date.
    t.DBPlanner2ItemMove(it, 15);
    EXPECT_EQ(
        session->scalar("SELECT TRUNC(DATA_ABATE) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 3601")
            .toDate(),
        hostdb::clock::today().addDays(1));
    ASSERT_NE(item(t, 3601), nullptr);
    // The item is looked up again to prove that the planner shows the new day, not only that the
    // table holds it.
    EXPECT_EQ(item(t, 3601)->Start.date(), hostdb::clock::today().addDays(1));
    EXPECT_EQ(lista->MainTable->State(), dsBrowse);
}

TEST_F(Tela, ALineWithoutOrdersShowsAnEmptyPlanner) {
    // Moves the dates before the list opens. An order from the visible period, day -14 to day 14,
    // lands between day 86 and day 114, well past the planner's last column.
    session->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET DATA_ABATE = DATA_ABATE + 100 WHERE CODIGO_EMPRESA = 1");
    TelaOrdemCompra& t = mostraLista();
    EXPECT_TRUE(t.DBPlanner2->Items().empty());
    // With no current row there is nothing to change, delete or close, so these buttons must be
    // off.
    EXPECT_FALSE(lista->B_Altera->isEnabled());
    EXPECT_FALSE(lista->B_Exclui->isEnabled());
    EXPECT_FALSE(lista->SpeedButton1->isEnabled());
    EXPECT_EQ(t.Q_TotalOrdemCompra->FieldByName("QUANTIDADE")->AsInteger(), 0);
}

}  // namespace
