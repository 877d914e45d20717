// The order list's search window: the states, the date filter, the agent and
// rancher codes with their refusals, and "Pecuarista Nota" through the
// supplier of the settlements' entry notes.

#include "tests/purchase/ordem_demo.h"

#include "purchase/orders/list/ordem_compra_tela.h"
#include "purchase/orders/search/ordem_compra_pesquisa.h"

#include <ui/dbcontrols.h>
#include <ui/guard.h>

#include <set>

namespace {

// Fixture that opens the order list and then its search window through the list's own button. A
// search changes the rows of lista, and the tests compare them with a query written independently
// in esperadas().
class Pesquisa : public purchase_test::OrdemDemo {
protected:
    TF_OrdemCompraPesquisa& abre() {
        // The company is set in the session before the list is created and loaded, as the expected
        // orders are those of company 1.
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        lista.reset(new TF_OrdemCompra(nullptr));
        F_OrdemCompra = lista.get();
        lista->FormShow(lista.get());
        lista->B_Pesquisa_Principal->Click();
        EXPECT_TRUE(F_OrdemCompraPesquisa);
        return *F_OrdemCompraPesquisa;
    }
    void TearDown() override {
        // Cleared before the base class takes the list down, so the next test cannot find this
        // window through the global.
        F_OrdemCompraPesquisa = nullptr;
        OrdemDemo::TearDown();
    }
    // Leaves the cursor past the last row. A set ignores order and repeated rows; the number of
    // orders is compared separately through totalListado().
    std::set<int> listadas() {
        std::set<int> r;
        TQuery* m = lista->MainTable;
        EXPECT_TRUE(m->Active());
        for (m->First(); !m->Eof(); m->Next()) r.insert(m->FieldByName("ID_ORDEM_COMPRA_GADO")->AsInteger());
        return r;
    }
    std::set<int> esperadas(const QString& where, const hostdb::Params& p = {}) {
        auto q = session->prepare(
            "SELECT C.ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ORDEM_COMPRA_GADO C WHERE C.TIPO_REGISTRO = 'C' "
            "AND C.CODIGO_EMPRESA = 1 AND C.ID_LINHA_PRODUCAO = 1 AND " +
            where);
        for (const auto& [k, v] : p) q->bind(k, v);
        q->execute();
        std::set<int> r;
        while (q->next()) r.insert(q->value(0).toInt());
        return r;
    }
    // Sets the six boxes on or off, so nothing ticked by a former case remains. The codes must
    // stand in the order in which Situacoes() returns the boxes, because the index alone ties them
    // together.
    void situacoes(TF_OrdemCompraPesquisa& f, std::initializer_list<const char*> marcadas) {
        const char* todas[] = {"PE", "FE", "RE", "AC", "AP", "CA"};
        const QList<TCheckBox*> caixas = f.Situacoes();
        for (int i = 0; i < 6; ++i) {
            bool on = false;
            for (const char* m : marcadas) on = on || QString::fromLatin1(m) == QLatin1String(todas[i]);
            caixas[i]->setChecked(on);
        }
    }
    // The total comes from a query of its own, so it can differ from the rows if the criteria
    // reach just one of the two.
    int totalListado() {
        auto* t = lista->findChild<TQuery*>("Q_TotalOrdemCompra");
        return t->FieldByName("QUANTIDADE")->AsInteger();
    }
};

// Each case pairs what is ticked with the SQL condition it should amount to. No box ticked must
// list nothing, not everything.
TEST_F(Pesquisa, StatesAndTheDateFilterSelectWhatTheyShow) {
    TF_OrdemCompraPesquisa& f = abre();
    f.FormShow(&f);
    EXPECT_EQ(f.Label6->Caption(), QString());
    EXPECT_TRUE(f.CheckBox3->Checked());
    struct Caso {
        const char* nome;
        std::initializer_list<const char*> estados;
        bool data;
        QString where;
    };
    const Caso casos[] = {
        {"every box unchecked", {}, false, "1 = 0"},
        {"received, any date", {"RE"}, false, "C.SITUACAO = 'RE'"},
        {"pending and cancelled, any date", {"PE", "CA"}, false, "C.SITUACAO IN ('PE', 'CA')"},
        {"all states slaughtered today", {"PE", "FE", "RE", "AC", "AP", "CA"}, true,
         "TRUNC(C.DATA_ABATE) = TRUNC(SYSDATE)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        situacoes(f, c.estados);
        f.CheckBox7->setChecked(c.data);
        EXPECT_EQ(f.RadioGroup1->isEnabled(), c.data);
        EXPECT_EQ(f.AdrockDateTimeEdit1->Date().isValid(), c.data) << "the dates follow the box";
        // Index 1 goes with the slaughter date used in the expected condition. It is set only when
        // the date box has enabled the group.
        if (c.data) f.RadioGroup1->setItemIndex(1);
        f.SpeedButton1->Click();
        const std::set<int> e = esperadas(c.where);
        EXPECT_EQ(listadas(), e);
        EXPECT_EQ(totalListado(), int(e.size())) << "the totals take the same criteria";
    }
    // Without received orders the second case would compare two empty sets and prove nothing.
    EXPECT_TRUE(esperadas("C.SITUACAO = 'RE'").size() > 2) << "the demo has received orders on several days";
}

// The search must follow the chain from note to settlement to order, since the order itself
// belongs to a different rancher than the one searched for.
TEST_F(Pesquisa, PecuaristaNotaFindsTheOrdersOfTheNoteSupplier) {
    // A settlement of entity 2's order whose entry note came from Sebastião (1005).
    const int ordem = session
                          ->scalar("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                                   "WHERE ID_ENTIDADE_PROPRIETARIO = 2 AND CODIGO_EMPRESA = 1 AND ID_LINHA_PRODUCAO = 1")
                          .toInt();
    ASSERT_GT(ordem, 0);
    session->execute(
        "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO, "
        "CODIGO_FORNECEDOR) VALUES (990001, 1, 990001, 'N', 91005)");
    session->execute(
        "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, SITUACAO_ACERTO) "
        "VALUES (990001, :O, 1, 'C')",
        {{"O", ordem}});
    // The last link: this row joins the settlement to the entry note, and its kind 'J' is what
    // makes the note count.
    session->execute(
        "INSERT INTO KARVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA) "
        "VALUES (990001, 990001, 990001, 'J')");
    TF_OrdemCompraPesquisa& f = abre();
    f.FormShow(&f);
    situacoes(f, {"PE", "FE", "RE", "AC", "AP", "CA"});
    f.CheckBox7->setChecked(false);
    f.NumEdit1->setValue(1005);
    // Setting the value does not leave the field, so the exit handler is called by hand. It looks
    // up the code, fills the label and disables the other rancher field.
    f.NumEdit1Exit(nullptr);
    EXPECT_EQ(f.Label8->Caption(), QString::fromUtf8("Sebastião Ferreira Campos"));
    EXPECT_FALSE(f.NumEdit5->isEnabled()) << "one rancher field at a time";
    EXPECT_FALSE(f.SpeedButton3->isEnabled());
    f.SpeedButton1->Click();
    // Rancher 1005's own orders must not appear, as this field looks at the note's supplier alone.
    EXPECT_EQ(listadas(), std::set<int>{ordem});

    // A note of kind 'C' does not count.
    session->execute("UPDATE KARVO_PEC.ACERTO_NOTA_FISCAL SET TIPO_NOTA = 'C' WHERE ID_ACERTO_NOTA_FISCAL = 990001");
    f.SpeedButton1->Click();
    EXPECT_TRUE(listadas().empty());

    // Back to 0: the order's own rancher again.
    f.NumEdit1->setValue(0);
    f.NumEdit1Exit(nullptr);
    EXPECT_EQ(f.Label8->Caption(), "<Todos>");
    EXPECT_TRUE(f.NumEdit5->isEnabled());
    f.NumEdit5->setValue(1002);
    f.NumEdit5Exit(nullptr);
    EXPECT_FALSE(f.NumEdit1->isEnabled());
    f.SpeedButton1->Click();
    // The screen takes the entity's code, 1002, while the order stores its id, 2.
    EXPECT_EQ(listadas(), esperadas("C.ID_ENTIDADE_PROPRIETARIO = 2"));
}

// A refused code is set back to 0 and must have no effect on the search, so the full list is
// expected after it.
TEST_F(Pesquisa, ACodeOfTheWrongKindIsRefusedAndIgnored) {
    TF_OrdemCompraPesquisa& f = abre();
    f.FormShow(&f);
    situacoes(f, {"PE", "FE", "RE", "AC", "AP", "CA"});
    f.CheckBox7->setChecked(false);
    // 1001 is a rancher, not an agent.
    script->expect(ui::Prompt::Information, QString::fromUtf8("não é um assessor válido"));
    f.NumEdit4->setValue(1001);
    f.NumEdit4Exit(nullptr);
    EXPECT_EQ(f.NumEdit4->Value().toInt(), 0);
    EXPECT_EQ(f.Label6->Caption(), QString());
    f.SpeedButton1->Click();
    EXPECT_EQ(listadas(), esperadas("1 = 1"));
    // 2001 is an agent: only his orders.
    f.NumEdit4->setValue(2001);
    f.NumEdit4Exit(nullptr);
    f.SpeedButton1->Click();
    // Code 2001 belongs to entity 4, the id stored on the orders.
    EXPECT_EQ(listadas(), esperadas("C.ID_ENTIDADE_ACESSOR = 4"));
    // An agent in the rancher field.
    script->expect(ui::Prompt::Information, QString::fromUtf8("não é um pecuarista válido"));
    f.NumEdit5->setValue(2001);
    f.NumEdit5Exit(nullptr);
    EXPECT_EQ(f.NumEdit5->Value().toInt(), 0);
    // The refusal must also release the other rancher field, which a valid code would have
    // disabled.
    EXPECT_TRUE(f.NumEdit1->isEnabled());
    script->verify();
}

}  // namespace
