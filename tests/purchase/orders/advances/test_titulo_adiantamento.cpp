// The payable title of an advance: a new title takes the advance's and the
// order's data and is linked in its own save, a rancher who is no supplier
// gets none and an editor left unsaved links nothing, a refused advance gets
// no title, the existing title opens for change, and the title with its link
// is written whole or not at all.

#include "tests/purchase/orders/estados_demo.h"
#include "tests/support/fault_harness.h"

#include "purchase/orders/advances/adiantamentos_ordem.h"
#include "purchase/orders/advances/titulo_adiantamento.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"

#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>

namespace {

using purchase::AdiantamentosOrdem;

// Takes an advance through the step that gives it a payable title, from the page's button to the
// title editor and back to the link on the advance. SetUp adds a TAXA advance without a title;
// pagina() opens an order and places the grid on the advance of the wanted type, on which the
// button then acts. Editor steps and prompts are queued on the script before the click. Two tests
// use purchase::TituloAdiantamento directly, where Prepara() has to succeed before the prepared
// title can be read or saved. The stored link is read back through titulo().
class TituloAdiantamento : public purchase_test::EstadosDemo {
protected:
    // A fee advance of order 3601 without its title, into the owner's registered account.
    void SetUp() override {
        // The base has to prepare the session first, as the insert below runs on it.
        EstadosDemo::SetUp();
        // The values return in the expectations: 350 as the title's value, species 10, commitment
        // 501, and a due date three days from today. SEQUENCIAL_TITULO_PAGAR is left out, which is
        // what makes the button generate a title.
        session->execute(
            "INSERT INTO KARVO_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, "
            "DATA_PAGAMENTO, VALOR, TIPO, FAVORECIDO, CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CODIGO_BANCO, AGENCIA, "
            "CONTA_CORRENTE, TIPO_CONTA, DEDUZ_ACERTO_FINAL, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, "
            "CODIGO_EMPRESA_LOCAL) VALUES (KARVO_PEC.SQ_ADIANTAMENTO_COMPRA_GADO.NEXTVAL, 3601, TRUNC(SYSDATE) + 3, "
            "350, 'TAXA', 'Maria José Moreira', '123.456.789-09', 'F', 756, '3021', '102938', '1', 1, 10, 501, 1)");
    }
    // The order and its advance of that type.
    AdiantamentosOrdem& pagina(int ordem = 3601, const char* tipo = "TAXA") {
        // Screen, row and scroll step come in this order: the title button shows the state of the
        // current advance, so the scroll handler is run once the wanted row is located.
        AdiantamentosOrdem& p = *AdiantamentosOrdem::de(mostra(1, ordem));
        EXPECT_TRUE(detalhe->Q_Adiantamento->Locate("Tipo", tipo, {}));
        p.Q_AdiantamentoAfterScroll(detalhe->Q_Adiantamento);
        return p;
    }
    TQuery* q() { return detalhe->Q_Adiantamento; }
    // Reads the stored link on a second connection, independent of the cursors the screens hold
    // open. Order and type are the whole condition, so an order needs a single advance of the type
    // for a definite answer.
    QVariant titulo(int ordem = 3601, const char* tipo = "TAXA") {
        return session->openSibling()->scalar(
            "SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O "
            "AND TIPO = :T",
            {{"O", ordem}, {"T", tipo}});
    }
    // Counts the titles of all orders, so a title saved without a link would be noticed too.
    int titulos() { return conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR"); }
};

// Covers the whole way of a new title: filled from advance and order, locked where the user may
// not change it, saved, and linked back to the advance.
TEST_F(TituloAdiantamento, ANewTitleTakesTheAdvanceAndIsLinkedWhenSaved) {
    const QDateTime agora(hostdb::clock::today(), QTime(14, 37, 12));
    // The clock stands still so that the issue time can be compared to the second. It stays on
    // today's date, which keeps it in step with the payment date that SetUp took from SYSDATE.
    hostdb::clock::Fixed parado(agora);
    AdiantamentosOrdem& p = pagina();
    ASSERT_TRUE(p.SpeedButton7->isEnabled());
    EXPECT_EQ(p.SpeedButton7->toolTip(), "Gera Título");
    // Filled inside the editor, where the key is already assigned, and used after the editor is
    // gone.
    QVariant chave;
    script->expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& e) {
        TQuery* t = e.MainTable;
        auto v = [t](const char* c) { return t->FieldByName(QString::fromUtf8(c))->Value(); };
        EXPECT_EQ(t->State(), dsInsert);
        EXPECT_EQ(v("CODIGO_EMPRESA").toInt(), 1);
        EXPECT_EQ(v("CODIGO_EMPRESA_LOCAL").toInt(), 1);
        // The title goes to the supplier record of the rancher, João Batista Moreira, and not to
        // the advance's payee, Maria José Moreira.
        EXPECT_EQ(v("CODIGO_FORNECEDOR").toInt(), 91001) << "the rancher's supplier";
        EXPECT_EQ(v("RAZAO_SOCIAL_FORNECEDOR").toString(), QString::fromUtf8("João Batista Moreira"));
        EXPECT_EQ(v("ORIGEM").toString(), "A");
        EXPECT_DOUBLE_EQ(v("VALOR").toDouble(), 350);
        EXPECT_EQ(v("NUMERO_TITULO").toString(), "3601");
        EXPECT_EQ(v("NUMERO_TITULO_BANCO").toString(), ".");
        EXPECT_EQ(v("CODIGO_EMPENHO").toInt(), 501);
        EXPECT_EQ(v("SEQUENCIAL_ESPECIE_TITULO").toInt(), 10);
        EXPECT_EQ(v("CODIGO_INDICE").toInt(), 1);
        EXPECT_EQ(v("COMPRA_GADO_APROVADA").toInt(), 0) << "company 1 approves its orders";
        EXPECT_FALSE(v("CODIGO_ESPECIE").toString().isEmpty());
        EXPECT_FALSE(v("DESCRICAO_ESPECIE_TITULO").toString().isEmpty());
        // SetUp's payment date of today plus three days becomes both the due date and the original
        // due date.
        EXPECT_EQ(v("DATA_VENCIMENTO").toDate(), hostdb::clock::today().addDays(3));
        EXPECT_EQ(v("DATA_VENCIMENTO_ORIGINAL").toDate(), hostdb::clock::today().addDays(3));
        EXPECT_EQ(v("DATA_EMISSAO").toDateTime(), agora) << "the server's date and time";
        // What the user may not change.
        EXPECT_FALSE(e.RG_Origem->isEnabled());
        EXPECT_FALSE(e.DBEdit2->isEnabled());
        EXPECT_FALSE(e.b_Fornecedor->isEnabled());
        EXPECT_FALSE(e.B_Novo->isEnabled());
        EXPECT_FALSE(e.Novo1->isEnabled());
        EXPECT_TRUE(e.DBEdit7->ReadOnly());
        // The new title has its key before it is saved, which allows the row inserted next to
        // refer to it.
        chave = v("SEQUENCIAL_TITULO_PAGAR");
        // A supplier advance already names the title: the title takes its id.
        session->execute("INSERT INTO KARVO_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, "
                         "SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA) VALUES (77, :T, 1)",
                         {{"T", chave}});
        // The supplier advance must be in place before this click, because the save is what looks
        // it up and stores 77 in the title.
        e.B_Grava->click();
        EXPECT_FALSE(e.isVisible()) << "saved";
    });
    p.SpeedButton7Click(nullptr);
    script->verify();
    ASSERT_FALSE(chave.isNull());
    // Compared as numbers, since the two values come from different queries and need not have the
    // same variant type.
    EXPECT_EQ(titulo().toDouble(), chave.toDouble());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T AND ORIGEM = 'A' "
                    "AND ID_ADIANTAMENTO_FORNECEDOR = 77 AND CODIGO_FORNECEDOR = 91001 AND VALOR = 350",
                    {{"T", chave}}),
              1);
    // The grid shows the key and the button now changes the title.
    EXPECT_EQ(q()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value().toDouble(), chave.toDouble());
    // Shows that the page was refreshed after the save and not only the database row changed.
    EXPECT_EQ(p.SpeedButton7->toolTip(), "Modifica Título");
    EXPECT_EQ(F_Titulo_Pagar, nullptr) << "the list is released";
}

// The editor opens with the supplier empty, but the save is refused; leaving it then must create
// neither a title nor a link.
TEST_F(TituloAdiantamento, ARancherWhoIsNoSupplierGetsATitleWithoutSupplierAndAnUnsavedEditorLinksNothing) {
    AdiantamentosOrdem& p = pagina(3604, "COMPRA");
    const int antes = titulos();
    script->expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_TRUE(e.MainTable->FieldByName("CODIGO_FORNECEDOR")->IsNull());
        EXPECT_FALSE(e.DBEdit2->isEnabled()) << "the supplier field is disabled all the same";
        EXPECT_FALSE(e.b_Fornecedor->isEnabled());
        // The payables refuse a title without supplier; the editor stays open and is left.
        e.B_Grava->click();
        EXPECT_TRUE(e.isVisible());
        // The title is still being inserted after the refusal, so it is cancelled before the
        // editor closes.
        e.MainTable->Cancel();
        e.ModalResult = mrCancel;
    });
    script->expect(ui::Prompt::Error, "Fornecedor inexistente ou inativo!");
    p.SpeedButton7Click(nullptr);
    script->verify();
    EXPECT_TRUE(titulo(3604, "COMPRA").isNull());
    // An unchanged total rules out a title that was saved but never linked.
    EXPECT_EQ(titulos(), antes);
    EXPECT_EQ(p.SpeedButton7->toolTip(), "Gera Título");
}

// Three reasons for a refusal, each caught before the title editor opens. No modal dialog is
// queued, only the warning.
TEST_F(TituloAdiantamento, ARefusedAdvanceGetsNoTitle) {
    struct Caso {
        const char* nome;
        const char* prepara;
        const char* desfaz;
        const char* mensagem;
    };
    // Each case has a statement that undoes it, since the cases share one session. The species
    // case moves the permission from 10 to 9010 and back, so 9010 must not be in use beforehand.
    // The agency case selects by type alone and restores the '3021' of SetUp.
    const Caso casos[] = {
        {"species not permitted",
         "UPDATE KARVO_FIN.ESPECIE_TITULO_USUARIO SET ID_ESPECIE_TITULO = 9010 WHERE ID_ESPECIE_TITULO = 10",
         "UPDATE KARVO_FIN.ESPECIE_TITULO_USUARIO SET ID_ESPECIE_TITULO = 10 WHERE ID_ESPECIE_TITULO = 9010",
         "Espécie de Título não permitida para o usuário! Por favor, verifique!"},
        {"a settlement deducts advances",
         "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, VALOR_ADIANTAMENTO, CANCELADO) "
         "VALUES (99002, 3601, 1000, 0)",
         "DELETE FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 99002",
         "ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra para incluir ou modificar "
         "Adiantamento(s)! "},
        {"no agency", "UPDATE KARVO_PEC.ADIANTAMENTO_COMPRA_GADO SET AGENCIA = NULL WHERE TIPO = 'TAXA'",
         "UPDATE KARVO_PEC.ADIANTAMENTO_COMPRA_GADO SET AGENCIA = '3021' WHERE TIPO = 'TAXA'",
         "ATENÇÃO: Agência do Favorecido não informada! "},
    };
    const int antes = titulos();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        session->execute(QString::fromUtf8(c.prepara));
        // Opened after the case's statement, so that the screens load the changed data.
        AdiantamentosOrdem& p = pagina();
        script->expect(ui::Prompt::Warning, QString::fromUtf8(c.mensagem));
        ui::guarded([&] { p.SpeedButton7Click(nullptr); });
        script->verify();
        EXPECT_EQ(titulos(), antes);
        // The advance must not be left in edit by an attempt that stopped halfway.
        EXPECT_EQ(q()->State(), dsBrowse);
        EXPECT_EQ(F_Titulo_Pagar, nullptr);
        // The screens are released before the undo, and the next case opens its own. The global
        // pointers are cleared along with their owners.
        detalhe.reset();
        F_OrdemCompraDetalhe = nullptr;
        lista.reset();
        F_OrdemCompra = nullptr;
        session->execute(QString::fromUtf8(c.desfaz));
    }
}

// The counterpart to the 0 expected for a new title while company 1 approves its orders: with the
// parameter off, the title starts as approved.
TEST_F(TituloAdiantamento, WithoutOrderApprovalTheTitleIsApproved) {
    session->execute("UPDATE KARVO_PEC.PARAMETROS SET APROVACAO_ORDEM_COMPRA = 0 WHERE CODIGO_EMPRESA = 1");
    AdiantamentosOrdem& p = pagina();
    // Prepara() is enough here, because the flag is set while the title is being filled; no editor
    // is shown and nothing is saved.
    purchase::TituloAdiantamento t(*detalhe, p);
    ASSERT_TRUE(t.Prepara());
    EXPECT_EQ(t.Lista->Q_TituloPagar->FieldByName("COMPRA_GADO_APROVADA")->AsInteger(), 1);
}

// With a key already on the advance, the same button opens that title in edit and not a new one.
TEST_F(TituloAdiantamento, TheExistingTitleOpensForChange) {
    AdiantamentosOrdem& p = pagina(3601, "COMPRA");
    const QVariant chave = q()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    script->expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_EQ(e.MainTable->State(), dsEdit);
        EXPECT_EQ(e.MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value().toDouble(), chave.toDouble());
        // Unlike in the editor of a new title, the buttons for a further title are hidden here and
        // not just disabled.
        EXPECT_FALSE(e.B_Novo->isVisible());
        EXPECT_FALSE(e.Novo1->isVisible());
        EXPECT_TRUE(e.RG_Origem->ReadOnly());
        e.ModalResult = mrCancel;
    });
    p.SpeedButton7Click(nullptr);
    script->verify();

    // A title the list does not show is not opened.
    session->execute("UPDATE KARVO_PEC.ADIANTAMENTO_COMPRA_GADO SET SEQUENCIAL_TITULO_PAGAR = 999999 "
                     "WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                     {{"T", chave}});
    // The dataset still holds the old key, so it is read again; reopening loses the position,
    // hence the new Locate.
    q()->Close();
    q()->Open();
    ASSERT_TRUE(q()->Locate("Tipo", "COMPRA"));
    script->expect(ui::Prompt::Information, "Usuário não possui direitos para alterar este vencimento !");
    p.SpeedButton7Click(nullptr);
    script->verify();
}

// The link is written within the save of the title, so a failure in either must leave both undone.
TEST_F(TituloAdiantamento, TheTitleAndItsLinkAreWrittenWholeOrNotAtAll) {
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_PAGAR", "KARVO_PEC.ADIANTAMENTO_COMPRA_GADO",
                                          "KARVO_FIN.CONTA_CORRENTE_ENTIDADE"});
    // Held outside the lambdas because reset builds it, the save uses it and check releases it.
    std::unique_ptr<purchase::TituloAdiantamento> t;
    h.reset = [&] {
        script.reset();
        script = std::make_unique<ui::testing::Script>([](const QString&) {});
        AdiantamentosOrdem& p = pagina();
        t = std::make_unique<purchase::TituloAdiantamento>(*detalhe, p);
        ASSERT_TRUE(t->Prepara());
        // The editor is not opened through its dialog here, so it is given the prepared title
        // before Grava is called.
        t->Lista->Detalhe->MainTable = t->Lista->Q_TituloPagar;
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (!r.failed) {
            EXPECT_EQ(titulo().toDouble(), t->Chave.toDouble());
        }
        // Built on the detail screen and its page, so it is released before they are.
        t.reset();
        detalhe.reset();
        F_OrdemCompraDetalhe = nullptr;
        lista.reset();
        F_OrdemCompra = nullptr;
    };
    EXPECT_GT(h.run([&] { t->Lista->Detalhe->Grava(); }), 2);
}

}  // namespace
