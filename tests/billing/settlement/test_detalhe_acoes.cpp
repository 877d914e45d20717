// The settlement panel's actions: a new settlement after the registry check
// of a legal-person rancher, and the deletion of a settlement with its note.
#include "tests/billing/detalhe_fixture.h"

#include "tests/fakes/document_manager.h"
#include "tests/support/fault_harness.h"

#include "billing/list/faturamento_entrada_atalhos.h"
#include "framework/logins/login_faturamento.h"
#include "secrets/secret.h"

#include <QSettings>

namespace billing_test {
namespace {

// Base for the tests of the panel's buttons. It adds the rows that hang from a note, a row count
// by condition, and the step that makes a settlement the current row. The buttons act on that
// current row, so tests with several settlements move to the right one before clicking.
class DetalheAcoes : public DetalheTest {
protected:
    // The settlement with its note, items, due dates, taxes, payment line,
    // occurrence and advances; answers the note's key.
    int notaCompleta(int acerto) {
        // The settlement must already have its note: the key is read from ACERTO, and the rows
        // below are attached to it.
        const int nota =
            scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :a", {{"a", acerto}}).toInt();
        // One parameter set serves the statements below. The payment line binds :a, the others
        // bind :n.
        const hostdb::Params n{{"n", nota}, {"a", acerto}};
        exec(
            "INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE)"
            " VALUES (KARVO_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :n, 10)",
            n);
        // Tax type 5 is the one the list shows as VALOR_IRRF, so its credited 15 comes back in the
        // test of the withheld taxes.
        exec(
            "INSERT INTO KARVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO, IMPOSTO_CALCULADO)"
            " VALUES (KARVO_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, :n, 5, 1, 15, 1)",
            n);
        // A second tax row of another type. Its 120 must not appear among the withheld taxes, and
        // a deletion has to remove both rows.
        exec(
            "INSERT INTO KARVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO)"
            " VALUES (KARVO_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, :n, 1, 2, 120)",
            n);
        // The value 980 is also a mark: later tests find this title by it, even after it has lost
        // its note.
        exec(
            "INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR, SEQUENCIAL_NOTA_ENTRADA)"
            " VALUES (KARVO_FIN.SQ_TITULO_PAGAR.NEXTVAL, 980, :n)",
            n);
        // CURRVAL is the key just drawn for the title in this session. Another NEXTVAL on that
        // sequence between these inserts would tie the due date and the payment line to the wrong
        // title.
        exec(
            "INSERT INTO KARVO_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO)"
            " VALUES (:n, KARVO_FIN.SQ_TITULO_PAGAR.CURRVAL, 0)",
            n);
        exec(
            "INSERT INTO KARVO_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, SEQUENCIAL_TITULO_PAGAR,"
            " VALOR) VALUES (KARVO_PEC.SQ_ACERTO_FORMA_PAGAMENTO.NEXTVAL, :a, KARVO_FIN.SQ_TITULO_PAGAR.CURRVAL, 980)",
            n);
        exec(
            "INSERT INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " VALOR) VALUES (KARVO_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, :n, 20)",
            n);
        return nota;
    }
    // Table and condition are pasted into the statement and only the values are bound, so callers
    // pass fixed text for the first two.
    int conta(const QString& tabela, const QString& condicao, const hostdb::Params& p) {
        return scalar("SELECT COUNT(*) FROM " + tabela + " WHERE " + condicao, p).toInt();
    }
    // Answers false when the settlement is not in the loaded list, so after a reread it also tells
    // whether the settlement still exists.
    bool vaiParaAcerto(TF_FaturamentoDetalhe& d, int id) { return d.Q_Acerto->Locate("ID_ACERTO", id); }
};

TEST_F(DetalheAcoes, DeletingASettlementRemovesItsNoteInOneTransaction) {
    const int o = ordem("Fazenda Santa Luzia");
    // A second settlement of the same order, there to catch a deletion that reaches too far.
    const int outro = acertoComNota(o, 7300);
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    // What a deletion leaves of the settlement and its note: 0 when all is
    // gone, the number of rows when nothing is.
    auto restos = [&](int acerto, int nota) {
        const hostdb::Params a{{"a", acerto}}, n{{"n", nota}};
        // Counts cannot be negative, so a sum of 0 means that each table is empty for this
        // settlement and note. Titles are counted through their note, so one that was detached
        // counts as gone here; the check after a successful deletion looks for it separately.
        int linhas = conta("KARVO_PEC.ACERTO", "ID_ACERTO = :a", a) +
                     conta("KARVO_PEC.ACERTO_FORMA_PAGAMENTO", "ID_ACERTO = :a", a) +
                     conta("KARVO_PEC.ACERTO_NOTA_FISCAL", "ID_ACERTO = :a", a) +
                     conta("KARVO_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA = :n", n);
        for (const char* t :
             {"KARVO_PEC.ITEM_ESPECIE_NOTA", "KARVO_MAT.VENCIMENTOS_NOTA", "KARVO_MAT.TRIBUTACAO_ENTRADA",
              "KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA", "KARVO_FIN.TITULO_PAGAR"})
            linhas += conta(t, "SEQUENCIAL_NOTA_ENTRADA = :n", n);
        return linhas;
    };
    // A failure at each statement in turn: the deletion is whole or none.
    const int acerto = acertoComNota(o, 7301);
    const int nota = notaCompleta(acerto);
    // Taken before any run, as the figure each rolled back deletion must come back to.
    const int antes = restos(acerto, nota);
    karvo_test::FaultHarness h(
        *session, {"KARVO_PEC.ACERTO", "KARVO_PEC.ACERTO_FORMA_PAGAMENTO", "KARVO_PEC.ACERTO_NOTA_FISCAL",
                   "KARVO_MAT.NOTA_ENTRADA", "KARVO_PEC.ITEM_ESPECIE_NOTA", "KARVO_MAT.VENCIMENTOS_NOTA",
                   "KARVO_MAT.TRIBUTACAO_ENTRADA", "KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA", "KARVO_FIN.TITULO_PAGAR",
                   "KARVO_PEC.OCORRENCIA_ACERTO"});
    // The number and text chosen here come back in the prompt as "ORA-01031: insufficient
    // privileges", which ties the message seen to the fault that was set.
    h.fault = hostdb::Error(1031, "insufficient privileges");
    // The delete button works on the current row, so the list is reread and put back on the
    // settlement. The assertion fails once the settlement is gone, so no run may follow the one in
    // which the deletion goes through.
    h.reset = [&] {
        d.AtivaQueryAcerto();
        ASSERT_TRUE(vaiParaAcerto(d, acerto));
    };
    // Counts the runs in which the deletion itself failed, as told by the start of its message.
    int falhas = 0;
    // Filled by the action and read by the check, so it holds the prompts of the latest run.
    QList<ui::PromptRequest> vistos;
    h.check = [&](const karvo_test::FaultRun& r) {
        if (!r.failed) {
            // The fault fell after the action, or none was set: the deletion went through.
            EXPECT_EQ(restos(acerto, nota), 0);
            // Deleting the note must not delete the debt: exactly one title of 980 stays, its note
            // column null.
            EXPECT_EQ(conta("KARVO_FIN.TITULO_PAGAR", "VALOR = 980 AND SEQUENCIAL_NOTA_ENTRADA IS NULL", {}), 1)
                << "the title is kept, detached from the note";
            return;
        }
        if (!r.onwards) {
            ASSERT_EQ(vistos.size(), 1);
        }
        const QString texto = vistos.first().text;
        EXPECT_TRUE(texto.endsWith("ORA-01031: insufficient privileges")) << texto.toStdString();
        const int ficou = restos(acerto, nota);
        // This opening marks a failure inside the deletion, so all the rows must be back. Other
        // messages come from reads before or after it, where either whole state is right: 0 rows
        // left, or as many as in antes. A number in between would mean half a deletion.
        if (texto.startsWith("Erro ao excluir o acerto \n")) {
            // Runs marked onwards are left out, so that they do not raise the count of single
            // failures.
            if (!r.onwards) ++falhas;
            EXPECT_EQ(ficou, antes) << "rolled back";
        } else {
            EXPECT_TRUE(ficou == 0 || ficou == antes) << "a check before, or the list read after, the deletion";
        }
    };
    h.run([&] {
        ui::testing::Script s([](const QString&) {});
        ui::guarded(d.SpeedButton6, [&] { d.SpeedButton6->Click(); });
        vistos = s.seen();
        // The click reports an error as a prompt and does not let it out as an exception. Throwing
        // the prompt's text again is what tells the harness that this run failed.
        if (!vistos.isEmpty()) throw std::runtime_error(vistos.first().text.toStdString());
    });
    // A lower bound and not an exact count: a deletion that gains a statement still passes, while
    // one that fails in fewer than 14 places does not.
    EXPECT_GE(falhas, 14) << "each statement of the deletion failed once";
    d.AtivaQueryAcerto();
    EXPECT_TRUE(vaiParaAcerto(d, outro)) << "the order's other settlement is untouched";
}

TEST_F(DetalheAcoes, SettlementListShowsTheNoteNumbersAndWithheldTaxes) {
    const int o = ordem("Fazenda Santa Luzia");
    const int acerto = acertoComNota(o, 7401);
    // Adds the two tax rows before the screen opens, so the first load of the list already has
    // them.
    notaCompleta(acerto);
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    ASSERT_TRUE(vaiParaAcerto(d, acerto));
    EXPECT_EQ(d.Q_Acerto->FieldByName("NOTA_ENTRADA")->AsString(), "7401");
    EXPECT_EQ(d.Q_Acerto->FieldByName("VALOR_IRRF")->AsFloat(), 15);
    // No tax row stands for CSLL, and the list must then show 0.
    EXPECT_EQ(d.Q_Acerto->FieldByName("VALOR_CSLL")->AsFloat(), 0);
    EXPECT_EQ(d.Q_Acerto->FieldByName("SERIE_NOTA_ENTRADA")->AsString(), "1");
    EXPECT_EQ(d.Q_ExibeNF->RecordCount(), 1);
    EXPECT_EQ(d.Q_ExibeNF->FieldByName("NOTA")->AsInteger(), 7401);
    EXPECT_EQ(d.Q_ExibeNF->FieldByName("TIPO_NOTA")->AsString(), "F");

    // With a complement note both numbers are listed; the order's parameters
    // come from its company.
    exec(
        "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO,"
        " NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (KARVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL, 1, 7402, 'N', 7401, '1')");
    // CURRVAL is the key of the complement note inserted just above, so the two statements must
    // stay next to each other in this session.
    exec(
        "UPDATE KARVO_PEC.ACERTO SET SEQUENCIAL_NOTA_COMPLEMENTO = KARVO_MAT.SQ_NOTA_ENTRADA.CURRVAL"
        " WHERE ID_ACERTO = :a",
        {{"a", acerto}});
    exec(
        "UPDATE KARVO_PEC.PARAMETROS SET TFSA_UTILIZA = 1, IMPRIME_DESPESAS_ACESSORIAS_OC = 1 WHERE CODIGO_EMPRESA = 1");
    // The screen holds what it read on opening, so the settlements and the parameters are both
    // read again after the changes made by SQL.
    d.AtivaQueryAcerto();
    d.Q_Parametros->Close();
    d.Q_Parametros->Open();
    // The settlement's own note comes first and its complement second, joined in one text field.
    EXPECT_EQ(d.Q_Acerto->FieldByName("NOTA_ENTRADA")->AsString(), "7401 / 7402");
    EXPECT_EQ(d.Q_Acerto->FieldByName("ID_ACERTO")->AsInteger(), acerto) << "the list stays on the settlement";
    EXPECT_EQ(d.Q_ExibeNF->RecordCount(), 2);
    EXPECT_EQ(d.Q_Parametros->FieldByName("TFSA_UTILIZA")->AsInteger(), 1);
    // The table's column ends in _OC but the query offers it under the shorter name, which is the
    // one the screen's code has to use.
    EXPECT_EQ(d.Q_Parametros->FieldByName("IMPRIME_DESPESAS_ACESSORIAS")->AsInteger(), 1);
    EXPECT_EQ(d.Q_Parametros->FieldByName("DESCRICAO_CAMPO_FUNDEPEC")->AsString(), "Fundesa")
        << "Fundepec not discounted";
}

TEST_F(DetalheAcoes, ClosedSettlementIsNotDeleted) {
    const int o = ordem("Fazenda Santa Luzia");
    const int acerto = acertoComNota(o, 7303, "A", 1);
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    ASSERT_TRUE(vaiParaAcerto(d, acerto));
    EXPECT_EQ(d.B_Encerrar->Caption(), "&Liberar");
    // The refusal comes in place of the deletion: a single message is expected, and the settlement
    // must still be there afterwards.
    expect().expect(ui::Prompt::Information, "Exclusão não permitida! Nota já impressa!");
    d.SpeedButton6->Click();
    expect().verify();
    // Counting the prompts rules out a second message after the refusal.
    EXPECT_EQ(expect().seen().size(), 1);
    EXPECT_EQ(conta("KARVO_PEC.ACERTO", "ID_ACERTO = :a", {{"a", acerto}}), 1);
}

TEST_F(DetalheAcoes, SettlementWithLotsOpensTheChangeDialogFirst) {
    const int o = ordem("Fazenda Santa Luzia");
    const int acerto = acertoComNota(o, 7304);
    // The lot has to belong to the same order, so the lowest key among the order's lots is taken.
    const int lote = scalar("SELECT MIN(ID_LOTE_ABATE) FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :o",
                            {{"o", o}})
                         .toInt();
    exec(
        "INSERT INTO KARVO_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE, QUANTIDADE)"
        " VALUES (KARVO_PEC.SQ_ACERTO_LOTE.NEXTVAL, :a, :l, 5)",
        {{"a", acerto}, {"l", lote}});
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    ASSERT_TRUE(vaiParaAcerto(d, acerto));
    const QString aviso =
        "Atenção!\nAntes de Excluir este Acerto é necessário excluir os Lotes Abatidos relacionados a "
        "este Acerto.";

    // The lots are left: the deletion stops after the dialog's own closing
    // check of the titles against the note.
    const QString titulos = QString::fromUtf8("O Valor dos Títulos a Pagar está menor");
    // The warning is shown before the dialog opens, and the expectations are set in that order.
    expect().expect(ui::Prompt::Warning, aviso);
    expect().expectModal<TF_ItemFaturamentoDetalhe>([&](TF_ItemFaturamentoDetalhe& item) {
        // "A" is the state for changing an existing settlement; a new one opens the same dialog
        // under "N".
        EXPECT_EQ(d.situacao_acerto, "A");
        EXPECT_EQ(item.MainTable, d.Q_Acerto);
        // The dialog works on the list's own dataset, as the check above shows, so this Cancel
        // also ends the list's pending edit.
        item.MainTable->Cancel();
        // Added from inside the dialog because the question comes up only while it closes, after
        // this callback has set the result.
        expect().expect(ui::Prompt::Box, titulos, IDYES);
        item.ModalResult = mrCancel;
    });
    d.SpeedButton6->Click();
    expect().verify();
    // The two are the warning and the question about the titles. A third would mean that the
    // deletion went on although the lots were still there.
    EXPECT_EQ(expect().seen().size(), 2);
    EXPECT_EQ(conta("KARVO_PEC.ACERTO", "ID_ACERTO = :a", {{"a", acerto}}), 1);

    // The lots removed in the dialog: the deletion goes on at once.
    script.reset();
    // The fresh script starts with no prompts seen. The row is sought again because the first
    // attempt may have moved the list.
    ASSERT_TRUE(vaiParaAcerto(d, acerto));
    expect().expect(ui::Prompt::Warning, aviso);
    expect().expectModal<TF_ItemFaturamentoDetalhe>([&](TF_ItemFaturamentoDetalhe& item) {
        // The lots are removed by SQL in place of the dialog's own buttons, which are not the
        // subject here. Closing with mrOk then lets the deletion finish within the same click.
        exec("DELETE KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :a", {{"a", acerto}});
        item.MainTable->Cancel();
        item.ModalResult = mrOk;
    });
    d.SpeedButton6->Click();
    expect().verify();
    EXPECT_EQ(conta("KARVO_PEC.ACERTO", "ID_ACERTO = :a", {{"a", acerto}}), 0);
}

// The registry check of a new settlement against the fake document manager.
class DetalheSefaz : public DetalheAcoes {
protected:
    void SetUp() override {
        // The base set-up comes first because the session and its rows, used below, must exist by
        // then.
        DetalheAcoes::SetUp();
        const QByteArray key(32, 'k');
        // The temporary QSettings writes its values out when it is destroyed at the end of this
        // statement, so the key is in the file before the screen looks for it. The same key
        // encrypts the password stored below; with two different keys it could not be decrypted.
        QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
            .setValue(edoc::kSecretKeySetting, key.toBase64());
        // The port is asked of the fake manager, which as a member is built before SetUp runs, so
        // no fixed port has to be free.
        exec(
            "INSERT INTO KARVO_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO,"
            " MENSAGEIRO, EDOC_SENHA) VALUES (1, '127.0.0.1', :p, 'GRUPO 1', 'edoc', 'S', :s)",
            {{"p", manager.baseUrl().port()}, {"s", edoc::encryptSecret(key, "s3cret")}});
        exec("UPDATE KARVO_VEN.PARAMETROS SET CONSULTAR_SEFAZ_FAT_ORIGINACAO = 1 WHERE CODIGO_EMPRESA = 1");
        // Entity 1003 is the rancher of the order these tests open. Type "J" makes him a legal
        // person, and the number is the one the request is later checked for.
        exec(
            "UPDATE KARVO_VEN.ENTIDADE SET TIPO_ENTIDADE = 'J', CPF_CNPJ = '12345678000195' WHERE CODIGO_ENTIDADE = 1003");
    }
    QByteArray resposta(const char* situacao) {
        // The first piece is made a QByteArray so that + joins the texts; two plain literals
        // cannot be added. Only cSit varies: with "1" the dialog opens, with "0" the rancher is
        // refused.
        return QByteArray(
                   "<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrencia"
                   "</xMotivo><infCad><IE>1</IE><CNPJ>12345678000195</CNPJ><UF>MT</UF><cSit>") +
               situacao + "</cSit><xNome>Pecuarista</xNome></infCad></infCons></retConsCad>";
    }
    // "Novo Acerto"; true when the item dialog opened on a new row.
    bool novo(TF_FaturamentoDetalhe& d) {
        // Set by the callback while the click runs. It stays false when a check stops the
        // settlement before the dialog.
        bool aberto = false;
        expect().expectModal<TF_ItemFaturamentoDetalhe>([&](TF_ItemFaturamentoDetalhe& item) {
            aberto = true;
            EXPECT_EQ(d.situacao_acerto, "N");
            EXPECT_EQ(item.MainTable->State(), dsInsert);
            // Drops the inserted row before the dialog closes, so the list is left without a new
            // settlement.
            item.MainTable->Cancel();
            item.ModalResult = mrCancel;
        });
        ui::guarded(d.SpeedButton4, [&] { d.SpeedButton4->Click(); });
        return aberto;
    }
    fakes::DocumentManager manager;
};

TEST_F(DetalheSefaz, LegalPersonRancherMustBeActive) {
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");

    // The answer has to be waiting before the click, since the request is sent during it.
    manager.answer("GET", "nfe/conscad", {200, {}, resposta("1")});
    EXPECT_TRUE(novo(d));
    expect().verify();
    ASSERT_EQ(manager.requests().size(), 1);
    EXPECT_EQ(manager.requests().first().queryValue("CNPJConsCad"), "12345678000195");
    EXPECT_EQ(manager.requests().first().queryValue("UF"), "MT") << "the state of the ranch's city";
    EXPECT_TRUE(d.Q_Acerto->IsEmpty()) << "the dialog was cancelled";

    script.reset();
    // The stored registry data is emptied so that the next click has to ask the manager again and
    // not take the earlier answer of an active rancher.
    exec("DELETE KARVO.CACHE_CADASTRO");
    manager.answer("GET", "nfe/conscad", {200, {}, resposta("0")});
    expect().expect(ui::Prompt::Warning,
                    "ATENÇÃO! O CNPJ do Pecuarista não está ativo. Por favor, verifique e "
                    "tente novamente.");
    ui::guarded(d.SpeedButton4, [&] { d.SpeedButton4->Click(); });
    expect().verify();
    EXPECT_EQ(expect().seen().size(), 1);

    script.reset();
    exec("DELETE KARVO.CACHE_CADASTRO");
    // Pointing the address at port 1, where no manager listens, makes the connection fail. That
    // must give its own message, different from the one for an inactive rancher.
    exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = 1");
    expect().expect(ui::Prompt::Warning,
                    "ATENÇÃO! Não foi possível verificar o status do CNPJ. Algum problema de "
                    "conexão ocorreu. Por favor, tente novamente mais tarde.");
    ui::guarded(d.SpeedButton4, [&] { d.SpeedButton4->Click(); });
    expect().verify();
    EXPECT_EQ(expect().seen().size(), 1);
}

TEST_F(DetalheSefaz, CheckRunsOnlyForANewSettlementOfALegalPersonWhenTheCompanyAsks) {
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = 1");  // a check would fail
    // A natural person while the company still asks for the check: the type alone must be enough
    // to leave it out.
    exec("UPDATE KARVO_VEN.ENTIDADE SET TIPO_ENTIDADE = 'F' WHERE CODIGO_ENTIDADE = 1003");
    EXPECT_TRUE(novo(d));
    script.reset();
    // Now the reverse, a legal person while the company does not ask. Each half switches off one
    // condition and keeps the other on, so neither can hide a fault in the other.
    exec("UPDATE KARVO_VEN.ENTIDADE SET TIPO_ENTIDADE = 'J' WHERE CODIGO_ENTIDADE = 1003");
    exec("UPDATE KARVO_VEN.PARAMETROS SET CONSULTAR_SEFAZ_FAT_ORIGINACAO = 0");
    EXPECT_TRUE(novo(d));
    EXPECT_TRUE(manager.requests().isEmpty());
}

// The checks before the item dialog opens: each shows its message once and
// opens nothing.
class DetalheNovo : public DetalheAcoes {
protected:
    // "Novo Acerto" (or another panel button); the prompts it showed.
    QList<ui::PromptRequest> clica(TSpeedButton* b, bool dialogo = false) {
        // Each click gets a script of its own, so the prompts returned belong to that click alone.
        ui::testing::Script s;
        // The queued messages all get the same answer, the value resposta has at this moment, so a
        // test sets it before calling.
        for (const auto& [kind, text] : esperado) s.expect(kind, text, resposta);
        bool aberto = false;
        // The dialog is announced only when the caller expects it, and the comparison after the
        // click checks both ways: that it opened when it should and stayed away when not.
        if (dialogo)
            s.expectModal<TF_ItemFaturamentoDetalhe>([&](TF_ItemFaturamentoDetalhe& item) {
                aberto = true;
                item.MainTable->Cancel();
                item.ModalResult = mrCancel;
            });
        ui::guarded(b, [&] { b->Click(); });
        s.verify();
        EXPECT_EQ(aberto, dialogo);
        // Empties the queue for the next click, which would otherwise wait for these messages
        // again.
        esperado.clear();
        return s.seen();
    }
    void espera(ui::Prompt kind, const QString& text) { esperado.append({kind, text}); }
    QList<std::pair<ui::Prompt, QString>> esperado;
    // Stays as set until a test changes it, so an answer chosen for one click also holds for the
    // next.
    int resposta = IDOK;
};

TEST_F(DetalheNovo, CategoryAndSefazMeansAreCheckedFirst) {
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    // The cases walk through the checks in turn. Category 2 carries payment code 99, which needs a
    // description: an empty one is refused, "x" is below two characters, "Outras" is refused as a
    // form of "OUTROS", and "ok" passes with exactly two. Category 1 has code 15 and passes
    // without any.
    const struct {
        const char* categoria;
        const char* descricao;  // of the payment means
        const char* mensagem;  // empty: the dialog opens
    } casos[] = {
        {"", "", "Atenção! Informe a Categoria de Entrada!"},
        {"9", "", "Por Favor Informe uma Categoria de Entrada Válida! (Detalhes"},
        {"3", "", "A opção Imprime Nota deve estar Marcada."},
        {"2", "", "é necessário informar a Descrição do Meio de Pagamento"},
        {"2", "x", "deverá ter no mínimo 2 posições"},
        {"2", "Outras", "deverá ser diferente de \"OUTROS\""},
        {"2", "ok", ""},
        {"1", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.categoria) + "/" + c.descricao);
        d.edtCategoriaEntrada->setText(c.categoria);
        d.edtCategoriaEntradaExit(d.edtCategoriaEntrada);
        // Must come after the exit handler, which fills in the category's own description. For
        // category 2 it would put "Permuta" over the text of the case if the order were turned
        // round.
        d.Q_CodSEFAZ->FieldByName("DESC_MEIO_PAGAMENTO_SEFAZ")->setValue(QString::fromUtf8(c.descricao));
        const bool abre = QString(c.mensagem).isEmpty();
        if (!abre) espera(ui::Prompt::Box, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(clica(d.SpeedButton4, abre).size(), abre ? 0 : 1) << "one message per refusal";
    }
}

TEST_F(DetalheNovo, ProducerNotesWithItemsThatDoNotAddUpStopANewSettlement) {
    const int o = ordem("Fazenda Santa Luzia");
    // One producer note of the order is enough, so the one with the lowest key gets the totals and
    // the items.
    const int nfp = scalar(
                        "SELECT MIN(ID_NOTA_FISCAL_PRODUTOR) FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR"
                        " WHERE ID_ORDEM_COMPRA_GADO = :o",
                        {{"o", o}})
                        .toInt();
    exec(
        "UPDATE KARVO_PEC.NOTA_FISCAL_PRODUTOR SET BASE_CALCULO_ICMS = 1000, VALOR_ICMS = 120"
        " WHERE ID_NOTA_FISCAL_PRODUTOR = :n",
        {{"n", nfp}});
    // The item keys are given by hand so that the later update can name the second one.
    exec(
        "INSERT INTO KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL_PRODUTOR,"
        " ID_ESPECIE_GADO, QUANTIDADE, BASE_CALCULO_ICMS, VALOR_ICMS) VALUES (1, :n, 1, 10, 600, 72)",
        {{"n", nfp}});
    // The bases add up, 600 + 400 = 1000, but the ICMS does not: 72 + 47 = 119 against the note's
    // 120. A difference of 1 in one of the two sums must be enough to stop the settlement.
    exec(
        "INSERT INTO KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL_PRODUTOR,"
        " ID_ESPECIE_GADO, QUANTIDADE, BASE_CALCULO_ICMS, VALOR_ICMS) VALUES (2, :n, 1, 10, 400, 47)",
        {{"n", nfp}});
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    espera(ui::Prompt::Error,
           "Atenção! Essa Ordem de Compra possui Notas do Produtor com divergência de valor na "
           "Base e Valor de ICMS!");
    EXPECT_EQ(clica(d.SpeedButton4).size(), 1);
    // A legal person's own notes are not checked.
    d.CheckBox1->setChecked(true);
    // The items still differ here, so the dialog can open only because the box is ticked.
    clica(d.SpeedButton4, true);
    // Cleared again so that the last click really passes through the check of the sums.
    d.CheckBox1->setChecked(false);
    // Items that add up pass.
    exec("UPDATE KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR SET VALOR_ICMS = 48 WHERE ID_ITEM_NOTA_FISCAL_PRODUTOR = 2");
    // With 48 in the second item the ICMS comes to 72 + 48 = 120 and matches the note.
    clica(d.SpeedButton4, true);
}

TEST_F(DetalheNovo, RancherMustBeASupplier) {
    // Being a supplier is a relationship row of type code 3. Only that row of entity 1004 is
    // removed; the entity and its other roles stay.
    exec(
        "DELETE KARVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_TIPO_ENTIDADE = (SELECT ID_TIPO_ENTIDADE FROM"
        " KARVO_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = 3) AND ID_ENTIDADE = (SELECT ID_ENTIDADE FROM"
        " KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1004)");
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Pedra Branca");
    espera(ui::Prompt::Information, "É necessário cadastrar o Pecuarista como Fornecedor! ");
    EXPECT_EQ(clica(d.SpeedButton4).size(), 1);
}

TEST_F(DetalheNovo, TransferPurchaseAsksBeforeEachAction) {
    const int o = ordem("Fazenda Santa Luzia");
    exec("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET COMPRA_TRANSFERENCIA = 1 WHERE ID_ORDEM_COMPRA_GADO = :o", {{"o", o}});
    // Written from the parent down: group 7, then commitment 70 that belongs to it, then the
    // parameters that name 70 and the species. With both parameters filled, the first clicks
    // depend on the question alone.
    exec("INSERT INTO KARVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (7, 'Despesas', 'D')");
    exec("INSERT INTO KARVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (70, 'Transf.', 7)");
    exec("UPDATE KARVO_PEC.PARAMETROS SET ESPECIE_TRANSFERENCIA = 1, EMPENHO_TRANSFERENCIA = 70");
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    const QString pergunta = "Esta Ordem de Compra está marcada como Transferência. Confirma esta Operação?";
    // Answering No must end the action quietly: one prompt, and no dialog, which clica checks by
    // itself.
    resposta = IDNO;
    espera(ui::Prompt::Box, pergunta);
    const auto vistos = clica(d.SpeedButton4);
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(vistos.first().caption, "Atenção");
    // The flag makes the second button the default, and in a Yes/No box that is No, so pressing
    // Enter does not confirm the transfer.
    EXPECT_TRUE(vistos.first().flags & MB_DEFBUTTON2) << "No is the default";
    resposta = IDYES;
    espera(ui::Prompt::Box, pergunta);
    clica(d.SpeedButton4, true);

    exec("UPDATE KARVO_PEC.PARAMETROS SET ESPECIE_TRANSFERENCIA = 0");
    // The open screen still holds species 1, so the parameters have to be read again before the
    // next click.
    d.Q_Parametros->Close();
    d.Q_Parametros->Open();
    espera(ui::Prompt::Box, pergunta);
    // The species is looked at only after the question has been answered with Yes, which resposta
    // still holds from above. Both prompts must appear, and in this order.
    espera(ui::Prompt::Error, "ATENÇÃO: Informar a Espécie Transferência no cadastro de Parâmetro Compra de Gado");
    EXPECT_EQ(clica(d.SpeedButton4).size(), 2);
}

TEST_F(DetalheNovo, PaidTitleRefusesThePostOnceAndKeepsTheRow) {
    const int o = ordem("Fazenda Santa Luzia");
    const int acerto = acertoComNota(o, 7701);
    notaCompleta(acerto);
    // A payment date on the title marks it as paid. It is found by the 980 that notaCompleta gave
    // it.
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET DATA_BAIXA = TRUNC(SYSDATE) WHERE VALOR = 980");
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    ASSERT_TRUE(vaiParaAcerto(d, acerto));
    d.Q_Acerto->Edit();
    d.Q_Acerto->FieldByName("VALOR_BRUTO")->setValue(1234.5);
    ui::testing::Script s;
    s.expect(ui::Prompt::Box, "O Acerto não pode ser modificado. Existem títulos a pagar baixados.");
    // Stays false when Post leaves by an exception, which guarded catches; that is how the test
    // knows the row was refused.
    bool postou = false;
    ui::guarded([&] {
        d.Q_Acerto->Post();
        postou = true;
    });
    s.verify();
    EXPECT_FALSE(postou);
    // The refusal shows its own message, and guarded must not report the same failure a second
    // time.
    EXPECT_EQ(s.seen().size(), 1);
    // The row stays in edit with the typed value, so the user can still correct it or give up.
    EXPECT_EQ(d.Q_Acerto->State(), dsEdit);
    EXPECT_EQ(d.Q_Acerto->FieldByName("VALOR_BRUTO")->AsFloat(), 1234.5);
    // Ends the pending edit, so the refused row is not left open when the screen is closed after
    // the test.
    d.Q_Acerto->Cancel();
}

TEST_F(DetalheNovo, ClosingEmptiesTheAdvanceWorkTable) {
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    // Inserted after the screen has opened, so only closing can be what removes it. The count
    // below has no condition: the table must be empty whatever order its rows belong to.
    exec("INSERT INTO KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, VALOR) VALUES (1, 10)");
    d.Close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toInt(), 0);
}

TEST_F(DetalheNovo, ClosingWithAnUndeductedAdvanceOffersToRemoveTheSettlements) {
    const int o = ordem("Fazenda Santa Luzia");
    const int acerto = acertoComNota(o, 7801);
    exec(
        "INSERT INTO KARVO_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, VALOR)"
        " VALUES (KARVO_PEC.SQ_ADIANTAMENTO_COMPRA_GADO.NEXTVAL, :o, 500)",
        {{"o", o}});
    exec("UPDATE KARVO_PEC.PARAMETROS SET OBRIGATORIO_DESC_ADIANTAMENTO = 1");
    const QString pergunta =
        "ATENÇÃO: Esta Ordem de Compra possui Adiantamento e o(s) Acerto(s) não possui(em). "
        "Deseja Cancelar?";
    // No has to come before Yes: the second pass needs the settlement that a Yes deletes.
    for (int sim : {0, 1}) {
        SCOPED_TRACE(sim);
        TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
        ASSERT_TRUE(vaiParaAcerto(d, acerto));
        ui::testing::Script s;
        s.expect(ui::Prompt::Box, pergunta, sim ? IDYES : IDNO);
        // Starts as false so that the handler itself has to allow the closing. It must do so after
        // either answer, since the question is only about the settlements.
        bool podeFechar = false;
        d.FormCloseQuery(&d, podeFechar);
        s.verify();
        EXPECT_TRUE(podeFechar);
        // After No the settlement is still counted once, after Yes it is gone. The list is
        // compared as well, because it must have been reread by then.
        EXPECT_EQ(conta("KARVO_PEC.ACERTO", "ID_ACERTO = :a", {{"a", acerto}}), sim ? 0 : 1);
        EXPECT_EQ(d.Q_Acerto->IsEmpty(), bool(sim)) << "the list shows what is left";
        // Closes this pass's screen, so that the next one starts from a newly opened one.
        DetalheTest::fecha();
    }
}

TEST_F(DetalheNovo, ShortcutsOpenAfterTheSettlementLoginWithTheirActionsOff) {
    TF_FaturamentoDetalhe& d = abreDetalhe("Fazenda Santa Luzia");
    // The shortcut is not fixed in the form; it is built from a text that the company keeps in its
    // settings.
    EXPECT_EQ(d.Atalhos1->ShortCut(), TextToShortCut("Ctrl+Shift+A")) << "the company's FUNCAO";
    ui::testing::Script s;
    s.expectModal<TF_LoginFaturamento>([](TF_LoginFaturamento& l) {
        l.Edit1->setText(kUsuario);
        l.Edit2->setText(kSenha);
        l.B_Ok->click();
    });
    // The login runs modally inside this click. The shortcuts window does not, so it can be
    // examined once the click has returned.
    d.Atalhos1->Click();
    s.verify();
    // The window belongs to the list and is the same object in both halves of the test.
    TF_FaturamentoEntradaAtalhos* atalhos = lista->F_FaturamentoEntradaAtalhos;
    EXPECT_TRUE(atalhos->isVisible());
    for (QWidget* b : std::initializer_list<QWidget*>{atalhos->btnVisualizaTodos, atalhos->btnInsereAcertoReal,
                                                      atalhos->btnRecalcularAcerto, atalhos->btnVisualizaAliquota})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Without hiding it here, the last check would still see the window from the successful login.
    atalhos->Hide();

    // A wrong password opens nothing.
    ui::testing::Script errado([](const QString&) {});
    // The user name is right and only the password differs, so the refusal can come from nothing
    // else.
    errado.expectModal<TF_LoginFaturamento>([](TF_LoginFaturamento& l) {
        l.Edit1->setText(kUsuario);
        l.Edit2->setText("outra");
        l.B_Ok->click();
    });
    d.Atalhos1->Click();
    EXPECT_FALSE(atalhos->isVisible());
}

}  // namespace
}  // namespace billing_test
