// The order's items on the demo plant: the price status against company 2's
// price table and company 1's quota, the discount rows that follow the
// item's species (under the fault harness), a missing commission rate, the
// duplicate species and the negotiated prices loaded from the table.

#include "tests/purchase/ordem_demo.h"
#include "tests/support/fault_harness.h"

#include "purchase/orders/items/itens_ordem_compra.h"
#include "purchase/orders/items/ordem_compra_itens.h"

#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>

#include <stdexcept>

namespace {

// Saves items through the item dialog on a demo order and reads the result back from the tables. A
// test usually calls vazia to empty an order and open its detail, then grava to type and save a
// row, then situacao, descontos or a count over the session to see what was written. The dialog
// works on the detail's own item dataset, so the two share one cursor and one edit state, and a
// failed save has to be cancelled before the next. After a change made directly by SQL, the
// datasets must be reloaded before they are used again.
class Itens : public purchase_test::OrdemDemo {
protected:
    // An order of the company with no items, shown in the detail.
    TF_OrdemCompraDetalhe& vazia(int empresa, int& id) {
        id = ordem(empresa, "PE");
        // Both deletes come before mostra, so the detail opens on an order that is already empty.
        // The discount rows go as well because the tests count them, and leftovers would be added
        // to the figures.
        session->execute("DELETE FROM KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE ID_ORDEM_COMPRA_GADO = :ID",
                         {{"ID", id}});
        session->execute("DELETE FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID", {{"ID", id}});
        return mostra(empresa, id);
    }
    // Types an item and saves it as the dialog's "&Grava" does.
    void grava(TF_OrdemCompraDetalhe& d, int especie, double valor, const char* forma = "VI") {
        TF_OrdemCompraItens f;
        f.MainTable = d.Q_Item_Ordem_Compra_Gado;
        TQuery* q = d.Q_Item_Ordem_Compra_Gado;
        q->Append();
        // The code 10 typed here is stored as ID_RACA 1, which the test of company 2 counts on.
        q->FieldByName("CODIGO_RACA")->setValue(10);
        q->FieldByName(QString::fromUtf8("Código"))->setValue(especie);
        q->FieldByName("Quantidade")->setValue(10);
        q->FieldByName(QString::fromUtf8("Média de Peso"))->setValue(250);
        q->FieldByName("Valor Arroba")->setValue(valor);
        q->FieldByName("FORMA_PAGAMENTO")->setValue(forma);
        try {
            f.Grava();
        } catch (...) {
            // Drops the row that could not be saved, so the shared dataset does not stay in insert
            // state, and passes the exception on for the test to examine.
            q->Cancel();
            throw;
        }
    }
    QString situacao(int id, int especie) {
        // Relies on an order having at most one item of a species, as the duplicate check demands.
        return session
            ->scalar(
                "SELECT SITUACAO FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O "
                "AND ID_ESPECIE_GADO = :E",
                {{"O", id}, {"E", especie}})
            .toString();
    }
    int descontos(int id, int especie = 0) {
        // The species is reached through the discount table's weighing class. With 0, the default,
        // the filter is off and the rows of every species are counted.
        return conta(
            "SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO OTD, KARVO_PEC.TABELA_DESCONTO TD, "
            "KARVO_PEC.CLASSIFICACAO_PESAGEM CP WHERE OTD.ID_ORDEM_COMPRA_GADO = :O AND TD.ID_TABELA_DESCONTO = "
            "OTD.ID_TABELA_DESCONTO AND CP.ID_CLASSIFICACAO_PESAGEM = TD.ID_CLASSIFICACAO_PESAGEM "
            "AND (:E = 0 OR CP.ID_ESPECIE_GADO = :E)",
            {{"O", id}, {"E", especie}});
    }
};

TEST_F(Itens, CompanyTwoPricesAtTheBaseAtTheMarginAndOneCentAbove) {
    int id = 0;
    TF_OrdemCompraDetalhe& d = vazia(2, id);
    grava(d, 1, 21.00);  // base 21.00
    grava(d, 2, 19.90);  // base 19.60 + margin 0.30
    grava(d, 4, 20.21);  // base 20.00 + margin 0.20, one cent above
    EXPECT_EQ(situacao(id, 1), "PO");
    EXPECT_EQ(situacao(id, 2), "DM");
    EXPECT_EQ(situacao(id, 4), "AM");
    d.AtivaQuery();
    // The description is read from the current row, so the cursor must stand on species 4, whose
    // 20.21 is one cent over 20.00 + 0.20.
    ASSERT_TRUE(d.Q_Item_Ordem_Compra_Gado->Locate(QString::fromUtf8("Código"), 4));
    EXPECT_EQ(d.Q_Item_Ordem_Compra_Gado->FieldByName("DESCRICAO_SITUACAO")->AsString(),
              QString::fromUtf8("Preço Acima da Margem"));
    // The list price of the order's state and the creator are stored with the item.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O "
                    "AND USUARIO_CRIACAO IS NOT NULL AND ID_RACA = 1",
                    {{"O", id}}),
              3);
    // A species the order has already is refused, as an error.
    script->expect(ui::Prompt::Error, QString::fromUtf8("já foi cadastrada para esta ordem de compra"));
    // The expected prompt has to be queued before the save that raises it. At 20.00 the price is
    // under the base of 21.00, so the repeated species is the one thing wrong with this item.
    EXPECT_THROW(grava(d, 1, 20.00), EAbort);
    script->verify();
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}}), 3);
    d.MainTable->Cancel();
}

TEST_F(Itens, CompanyOneChecksTheDailyQuotaAndItsRelease) {
    int id = 0;
    TF_OrdemCompraDetalhe& d = vazia(1, id);
    struct C {
        double valor;
        const char* situacao;
    };
    // Oxen: quota 21.50 cash, a release of 22.30 for this order.
    for (C c : {C{21.50, "O"}, C{22.00, "L"}, C{22.31, "A"}}) {
        // 21.50 equals the quota and gets "O", 22.00 is over it but within the release and gets
        // "L", and 22.31 is one cent over the release and gets "A". The quota is still soft here,
        // so that last item is saved too.
        grava(d, 1, c.valor);
        EXPECT_EQ(situacao(id, 1), c.situacao) << c.valor;
        // Species 1 is entered again on the next pass and would be refused as a duplicate if this
        // item stayed. AtivaQuery then makes the dataset forget the deleted row.
        session->execute("DELETE FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}});
        d.AtivaQuery();
    }
    // The hard quota refuses and shows the allowed price of the item's form.
    session->execute(
        "UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_METODO = 'G' WHERE CODIGO_EMPRESA = 1");
    // The parameter was changed directly in the table, so company 1's parameters are opened again
    // before the hard quota is tried.
    lista->AbreParametros(1);
    script->expect(ui::Prompt::Warning,
                   QString::fromUtf8("Valor ultrapassa a Cota! O Valor à Vista permitido é 22,30"));
    EXPECT_THROW(grava(d, 1, 22.31), EAbort);
    script->verify();
    // The loop removed its last item, so a count of 0 shows that the refused one was not written.
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}}), 0);
    d.MainTable->Cancel();
}

TEST_F(Itens, TheDiscountRowsFollowTheSpeciesWithTheItemWholeOrNothing) {
    int id = 0;
    TF_OrdemCompraDetalhe& d = vazia(1, id);
    // The number of general discount rows that company 1 holds for species 1, which is what one
    // saved item of that species has to copy to the order.
    const int gerais = conta(
        "SELECT COUNT(*) FROM KARVO_PEC.TABELA_DESCONTO TD, KARVO_PEC.CLASSIFICACAO_PESAGEM CP "
        "WHERE CP.ID_CLASSIFICACAO_PESAGEM = TD.ID_CLASSIFICACAO_PESAGEM AND TD.CODIGO_EMPRESA = 1 "
        "AND CP.ID_ESPECIE_GADO = 1");
    // With no general rows, a failed and a successful save would both leave 0 and the check below
    // could not tell them apart.
    ASSERT_GT(gerais, 0);
    TQuery* q = d.Q_Item_Ordem_Compra_Gado;
    {
        karvo_test::FaultHarness h(*session,
                                   {"KARVO_PEC.ITEM_ORDEM_COMPRA_GADO", "KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO"});
        // Discards the cached row and reloads the items, so that a new attempt does not trip over
        // what a failed one left behind.
        h.reset = [&] {
            q->CancelUpdates();
            d.AtivaQuery();
        };
        // Whatever the outcome, no transaction may stay open. The discount rows must be complete
        // after a success and absent after a failure; a count in between means that the item and
        // its rows were not written as one unit.
        h.check = [&](const karvo_test::FaultRun& r) {
            EXPECT_FALSE(q->Database()->InTransaction());
            EXPECT_EQ(descontos(id, 1), r.failed ? 0 : gerais);
        };
        h.run([&] { grava(d, 1, 21.00); });
    }
    d.MainTable->Cancel();
}

TEST_F(Itens, ChangingTheSpeciesOrDeletingItsLastItemMovesItsDiscountRows) {
    int id = 0;
    TF_OrdemCompraDetalhe& d = vazia(1, id);
    TQuery* q = d.Q_Item_Ordem_Compra_Gado;
    grava(d, 1, 21.00);
    const int bois = descontos(id, 1);
    // Without rows to begin with, the later count of 0 for species 1 would prove nothing.
    ASSERT_GT(bois, 0);
    // Changing the species: the former species' rows go, the new one's come.
    d.AtivaQuery();
    // grava always appends, so changing the species of the existing row needs a dialog of its own
    // on the edited record.
    TF_OrdemCompraItens f;
    f.MainTable = q;
    q->Edit();
    q->FieldByName(QString::fromUtf8("Código"))->setValue(2);
    f.Grava();
    EXPECT_EQ(descontos(id, 1), 0);
    EXPECT_GT(descontos(id, 2), 0);
    // A species without general rows copies nothing; deleting the last item
    // of a species removes its rows, whole or nothing.
    grava(d, 4, 20.00);
    // Taken before the deletion as the figure that a failed attempt must leave untouched.
    const int vacas = descontos(id, 2);
    d.AtivaQuery();
    {
        karvo_test::FaultHarness h(*session,
                                   {"KARVO_PEC.ITEM_ORDEM_COMPRA_GADO", "KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO"});
        h.reset = [&] {
            q->CancelUpdates();
            d.AtivaQuery();
            // ExcluiRegistro is given the dataset and no key, so after the reload the cursor must
            // be put back on the item of species 2, as the order also holds one of species 4.
            q->Locate(QString::fromUtf8("Código"), 2);
        };
        h.check = [&](const karvo_test::FaultRun& r) { EXPECT_EQ(descontos(id, 2), r.failed ? vacas : 0); };
        h.run([&] {
            TF_OrdemCompraItens x;
            x.ExcluiRegistro(q, false, mrYes);
        });
    }
    // The successful run took the count to 0, yet the rows are there again: the harness leaves the
    // data as it found them.
    EXPECT_EQ(descontos(id, 2), vacas);
    d.MainTable->Cancel();
}

TEST_F(Itens, AMissingCommissionRateFailsThePostAndWritesNothing) {
    int id = ordem(1, "PE");
    // The agent is set in the table before vazia opens the detail, so the order is loaded with
    // this agent and the items take their rate from it.
    session->execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET ID_ENTIDADE_ACESSOR = (SELECT ID_ENTIDADE FROM "
        "KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 2002) WHERE ID_ORDEM_COMPRA_GADO = :ID",
        {{"ID", id}});
    TF_OrdemCompraDetalhe& d = vazia(1, id);
    grava(d, 1, 21.00);
    // The 1.2 shows that this agent does have a rate for species 1, so the failure further down
    // belongs to species 3 and not to the agent as a whole.
    EXPECT_DOUBLE_EQ(session
                         ->scalar("SELECT ALIQUOTA_COMISSAO FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE "
                                  "ID_ORDEM_COMPRA_GADO = :O AND ID_ESPECIE_GADO = 1",
                                  {{"O", id}})
                         .toDouble(),
                     1.2);
    // Counts the discount rows of all species, so rows copied for species 3 before the failure
    // would show up as well.
    const int antes = descontos(id);
    try {
        grava(d, 3, 21.00);  // the heifer has no rate in the agent's commission type
        ADD_FAILURE() << "the post went through";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Tipo de Comissão [2]")) << e.what();
    }
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}}), 1);
    EXPECT_EQ(descontos(id), antes);
    d.MainTable->Cancel();
}

TEST_F(Itens, TheNegotiatedPricesAreLoadedOncePerTableItemAndLockedByItems) {
    const int id = ordem(2, "PE");
    // The negotiated values can be changed only while the order has no items, so the demo items go
    // first.
    session->execute("DELETE FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID", {{"ID", id}});
    const char* carrega = "BEGIN KARVO_PEC.PKG_PRECO_ORIGINACAO.CARREGAR_PRECOS_NEGOCIACAO(:ID); END;";
    session->execute(carrega, {{"ID", id}});
    const char* linhas = "SELECT COUNT(*) FROM KARVO_PEC.PRECO_ORIGINACAO_ITEM_OC WHERE ID_ORDEM_COMPRA_GADO = :ID";
    EXPECT_EQ(conta(linhas, {{"ID", id}}), 4);
    // Every one of the four loaded rows must carry the base price of its own table item as
    // VALOR_TABELA.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.PRECO_ORIGINACAO_ITEM_OC O, KARVO_PEC.PRECO_ORIGINACAO_ITEM I "
                    "WHERE O.ID_ORDEM_COMPRA_GADO = :ID AND I.ID_PRECO_ORIGINACAO_ITEM = O.ID_PRECO_ORIGINACAO_ITEM "
                    "AND O.VALOR_TABELA = I.VALOR_BASE",
                    {{"ID", id}}),
              4);
    // 25 serves as a marker: loading a second time must neither add rows to the four nor put
    // another value over a negotiated one.
    session->execute(
        "UPDATE KARVO_PEC.PRECO_ORIGINACAO_ITEM_OC SET VALOR_NEGOCIADO = 25 WHERE ID_ORDEM_COMPRA_GADO = :ID",
        {{"ID", id}});
    session->execute(carrega, {{"ID", id}});
    EXPECT_EQ(conta(linhas, {{"ID", id}}), 4);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.PRECO_ORIGINACAO_ITEM_OC WHERE ID_ORDEM_COMPRA_GADO = :ID "
                    "AND VALOR_NEGOCIADO = 25",
                    {{"ID", id}}),
              4);
    // A negotiated value is written at once, and refused once the order has items.
    TF_OrdemCompraDetalhe& d = mostra(2, id);
    TQuery* n = d.QNegociacaoEspecie;
    // Reopened with the order's id, so that the dataset holds the values just changed by SQL.
    n->Close();
    n->ParamByName("id_ordem_compra_gado")->setValue(id);
    n->Open();
    n->Edit();
    n->FieldByName("VALOR_NEGOCIADO")->setValue(21.3);
    n->Post();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.PRECO_ORIGINACAO_ITEM_OC WHERE ID_ORDEM_COMPRA_GADO = :ID "
                    "AND VALOR_NEGOCIADO = 21.3",
                    {{"ID", id}}),
              1);
    grava(d, 1, 21.00);
    // Editing is still allowed once there is an item; the refusal comes at Post. The failed Post
    // leaves the row in edit state, hence the Cancel after it.
    n->Edit();
    n->FieldByName("VALOR_NEGOCIADO")->setValue(22);
    script->expect(ui::Prompt::Warning, QString::fromUtf8("existem itens lançados"));
    EXPECT_THROW(n->Post(), EAbort);
    script->verify();
    n->Cancel();
    d.MainTable->Cancel();
}

TEST_F(Itens, AReleasedLotLocksTheNegotiationAndTheLotPrices) {
    TF_OrdemCompraDetalhe& d = mostra(1, ordem(1, "PE"));
    auto* itens = purchase::ItensOrdemCompra::de(d);
    itens->liberaDadosNegociacao(false);
    // The casts give the list one element type, which the loop needs because the controls are of
    // different classes.
    for (QWidget* w : {static_cast<QWidget*>(d.DBEditAssessor), static_cast<QWidget*>(d.DBEditMoeda),
                       static_cast<QWidget*>(d.DBDateAbate), static_cast<QWidget*>(d.SpeedButton15)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Found by its object name, so the button must exist as a child of the detail; otherwise
    // findChild returns null.
    EXPECT_FALSE(d.findChild<QWidget*>("SpeedButton12")->isEnabled());
    itens->liberaDadosNegociacao(true);
    EXPECT_TRUE(d.DBEditAssessor->isEnabled());
    EXPECT_TRUE(d.DBEditMoeda->isEnabled());
    itens->bloqueiaPrecosLote();
    // The price grid is locked twice over: it is read-only, and with Qt::NoFocus it cannot take
    // the keyboard focus either.
    EXPECT_TRUE(d.cxGrid1DBBandedTableView1->ReadOnly());
    EXPECT_EQ(d.cxGrid1DBBandedTableView1->focusPolicy(), Qt::NoFocus);
    d.MainTable->Cancel();
}

TEST_F(Itens, TheItemsShowTheWeighingClassesTheyGoFromAndTo) {
    TF_OrdemCompraDetalhe& d = mostra(2, ordem(2, "PE"));
    TQuery* q = d.Q_Item_Ordem_Compra_Gado;
    // Both class names are read from the current row, so the test stops here if species 1 is not
    // among the items.
    ASSERT_TRUE(q->Locate(QString::fromUtf8("Código"), 1));
    EXPECT_EQ(q->FieldByName("DE_CLASSIFICACAO")->AsString(), QString::fromUtf8("Boi até 16@"));
    EXPECT_EQ(q->FieldByName("PARA_CLASSIFICACAO")->AsString(), QString::fromUtf8("Boi acima de 16@"));
    d.MainTable->Cancel();
}

}  // namespace
