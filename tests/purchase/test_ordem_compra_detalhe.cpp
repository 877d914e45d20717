// The order detail on the demo plant: the button rules as a table of state ×
// rights × parameters, the detail as billing opens it, the settled-lot lock,
// the totals, the close's weight correction, the save paths under the fault
// harness, the price-table check and the e-mail password prompt.

#include "tests/purchase/lista_ordens.h"
#include "tests/support/fault_harness.h"
#include "tests/support/temp_db.h"

#include "framework/data_module/data_module_library.h"
#include "purchase/login/autentica_senha.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_botoes.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/testing/script.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using purchase::DecisaoBotoes;
using purchase::EntradaBotoes;

// ---- the rules alone

struct Caso {
    // The name is printed through SCOPED_TRACE when a row fails. The rows are brace-initialised by
    // position, so a new member has to be added to each of them at the same place.
    const char* nome;
    const char* situacao;
    // An empty QVariant means no change request, which is not the same as 0: in state FE the empty
    // value lets the rules decide, while 0 leaves every control as it was.
    QVariant modifica;
    // Inputs in the order the rows give them: the right to cancel, the right to discount, whether
    // orders need approval, whether the user approves, and whether an approved negotiation is
    // locked.
    bool cancelar, desconto, aprovacao, aprovador, bloqueio;
    // expected: fechar, cancelar, aprovar, modificar (-1 unchanged)
    int fechar, cancela, aprova, modificar;
    // Coded like the four above: 1 on, 0 off, -1 not touched.
    int tabelaDesconto, itemInclui, formaInclui, datas;
};

// Folds the three outcomes into one int so the table can hold them: no decision gives -1, false
// gives 0 and true gives 1. Comparing the optional as a bool would mix up "off" with "leave
// alone".
int valor(const std::optional<bool>& o) { return o ? int(*o) : -1; }

TEST(RegrasBotoes, StateRightsAndParametersDecideEachControl) {
    // Read the first row as: state PE, no request, no rights, approval in use, user an approver.
    // Closing and cancelling come out as 1, approving as 0 despite the approver, and modifying as
    // -1, so that button keeps the state it had.
    const Caso casos[] = {
        // PE: cancel on whatever the right, approve never.
        {"PE", "PE", {}, false, false, true, true, false, 1, 1, 0, -1, 1, 1, 1, -1},
        // FE without a change request: cancel by the right, approve by the rule.
        {"FE sem direitos", "FE", {}, false, false, false, true, false, 1, 0, 0, 0, 0, -1, -1, -1},
        {"FE aprovador", "FE", {}, true, true, true, true, false, 1, 1, 1, 0, 1, 0, 1, 0},
        {"FE aprovação sem aprovador", "FE", {}, true, true, true, false, false, 1, 1, 0, 0, 1, 0, 1, 0},
        // FE with a pending change: closing off, items open (the lock closes them again).
        {"FE modificação", "FE", 7, true, false, false, false, false, 0, 1, 0, 0, 0, 1, 1, -1},
        // FE with ID_MODIFICA_OC 0: nothing changes.
        {"FE modificação 0", "FE", 0, true, true, false, true, false, -1, -1, -1, -1, -1, -1, -1, -1},
        {"CA", "CA", {}, false, false, true, true, false, 0, 1, 0, 0, 1, -1, -1, -1},
        {"AC", "AC", {}, true, true, true, true, false, 0, 0, 0, 0, 1, -1, -1, -1},
        {"AP aprovador", "AP", {}, true, false, true, true, false, 0, 1, 1, 1, 0, 0, 1, 0},
        // With the negotiation locked, an approved order still changes both dates.
        {"AP bloqueio", "AP", {}, false, true, true, false, true, 0, 0, 0, 1, 1, 0, 0, 1},
        {"AP sem aprovação", "AP", {}, true, true, false, true, false, 0, 1, 0, 1, 1, -1, -1, -1},
        {"RE", "RE", {}, true, true, false, true, false, 0, 0, 0, 1, 1, 0, -1, -1},
        {"outro", "XX", {}, true, true, true, true, false, -1, -1, -1, -1, -1, -1, -1, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EntradaBotoes e;
        // Both states are set alike, so the table describes a record whose state has not been
        // changed since it was read.
        e.situacao = e.situacaoRegistro = c.situacao;
        e.idModificaOc = c.modifica;
        e.direitoCancelar = c.cancelar;
        e.direitoDesconto = c.desconto;
        e.aprovacaoOrdemCompra = c.aprovacao;
        e.aprovador = c.aprovador;
        e.bloqNegociacaoAprovada = c.bloqueio;
        const DecisaoBotoes d = purchase::decideBotoes(e);
        EXPECT_EQ(valor(d.fechar), c.fechar);
        EXPECT_EQ(valor(d.cancelar), c.cancela);
        EXPECT_EQ(valor(d.aprovar), c.aprova);
        EXPECT_EQ(valor(d.modificar), c.modificar);
        EXPECT_EQ(valor(d.tabelaDesconto), c.tabelaDesconto);
        EXPECT_EQ(valor(d.itemInclui), c.itemInclui);
        EXPECT_EQ(valor(d.formaInclui), c.formaInclui);
        EXPECT_EQ(valor(d.datas), c.datas);
    }
}

TEST(RegrasBotoes, GlyphsHintsLotReleaseAndTheSettlementButton) {
    EntradaBotoes e;
    e.situacao = e.situacaoRegistro = "CA";
    DecisaoBotoes d = purchase::decideBotoes(e);
    // In the cancelled state the same button undoes the cancellation, so both its glyph and its
    // hint have to turn with the state; in FE the close button does likewise.
    EXPECT_EQ(d.glifoCancelar, purchase::Glifo::Retorna);
    EXPECT_EQ(d.dicaCancelar, QString::fromUtf8("Desfazer cancelamento"));
    e.situacao = e.situacaoRegistro = "FE";
    d = purchase::decideBotoes(e);
    EXPECT_EQ(d.glifoFechar, purchase::Glifo::Retorna);
    EXPECT_EQ(d.dicaFechar, "Desfazer fechamento");
    // A released first lot locks the discount table whatever the state.
    e.situacao = e.situacaoRegistro = "PE";
    // The PE row of the table above expects 1 for this control. The released first lot alone turns
    // it into 0.
    e.primeiroLoteLiberado = true;
    EXPECT_EQ(valor(purchase::decideBotoes(e).tabelaDesconto), 0);
    // The settlement button: off without complete prices or settlements; on
    // in AC with a closed settlement that has its note, or without a note.
    struct A {
        const char* s;
        bool completo, acerto, encerrado, nota;
        int esperado;
    };
    // The first two rows are switched off by missing prices or a missing settlement. The fifth, an
    // open settlement that already has its note, meets neither condition for on and gives -1. The
    // last repeats the third in state RE and also gives -1, so only AC switches the button on.
    for (A a : {A{"AC", false, true, true, true, 0}, A{"AC", true, false, false, false, 0},
                A{"AC", true, true, true, true, 1}, A{"AC", true, true, false, false, 1},
                A{"AC", true, true, false, true, -1}, A{"RE", true, true, true, true, -1}}) {
        EntradaBotoes x;
        x.situacao = x.situacaoRegistro = a.s;
        x.geraFaturamento = true;
        x.precoLoteCompleto = a.completo;
        x.temAcerto = a.acerto;
        x.acertoEncerrado = a.encerrado;
        x.acertoTemNota = a.nota;
        EXPECT_EQ(valor(purchase::decideBotoes(x).acerto), a.esperado) << a.s << a.completo << a.acerto << a.nota;
    }
}

// ---- the detail on the demo

class Detalhe : public ::testing::Test {
protected:
    void SetUp() override {
        hostdb::OpenOptions o;
        o.demo = true;
        // Unlike the list's tests, no demo folder is set here, so the session opens with the
        // default demo data.
        session = hostdb::Session::open(dir.file("karvo.db"), o);
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        // The demo's blocked ranch is for the blocking check alone.
        session->execute("DELETE FROM KARVO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE");
        script = std::make_unique<ui::testing::Script>();
        module = std::make_unique<TDataModule_Library>();
        DataModule_Library = module.get();
        module->Database1->attachHandle(session.get());
    }
    void TearDown() override {
        // The detail goes before the list because it works on the list's MainTable, which it only
        // borrows through a pointer. Module and session follow, since the datasets depend on them.
        detalhe.reset();
        F_OrdemCompraDetalhe = nullptr;
        lista.reset();
        script.reset();
        module.reset();
        DataModule_Library = nullptr;
        session.reset();
    }
    // Returns the lowest order number of the company in that state, so a test gets the same order
    // on each run. With no such order MIN is NULL and there is no record for carrega to load.
    int ordem(const char* situacao) {
        return session
            ->scalar("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE SITUACAO = :S "
                     "AND CODIGO_EMPRESA = 1",
                     {{"S", situacao}})
            .toInt();
    }
    // The list as billing loads it, on one order of any state.
    void carrega(int id, QChar modo = u'F') {
        lista.reset(new TF_OrdemCompra(nullptr));
        F_OrdemCompra = lista.get();
        lista->Q_Empresa->Open();
        lista->AbreParametros(1);
        purchase_test::abreOrdem(*lista, id);
        TQuery* m = lista->MainTable;
        ASSERT_FALSE(m->IsEmpty());
        lista->form = modo;
    }
    // The detail shown on the list's record, as AlteraRegistro shows it.
    TF_OrdemCompraDetalhe& mostra() {
        detalhe.reset(new TF_OrdemCompraDetalhe(nullptr));
        F_OrdemCompraDetalhe = detalhe.get();
        detalhe->MainTable = lista->MainTable;
        lista->MainTable->Edit();
        detalhe->FormShow(detalhe.get());
        return *detalhe;
    }
    // The first argument is pasted into the statement and may be an expression, such as the NVL
    // one used further down; the order number is bound as a parameter.
    QVariant coluna(const char* col, int id) {
        return session->scalar(
            QStringLiteral("SELECT %1 FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID").arg(col),
            {{"ID", id}});
    }

    // Declared from used to user, so that destruction, which runs in reverse, would also take the
    // detail first and the folder with the database file last.
    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<ui::testing::Script> script;
    std::unique_ptr<TF_OrdemCompra> lista;
    std::unique_ptr<TF_OrdemCompraDetalhe> detalhe;
};

TEST_F(Detalhe, OpenedByBillingShowsTheReceivedOrderWithItsPagesAndHidesAdvancesAndReceiving) {
    const int id = ordem("RE");
    carrega(id);
    TF_OrdemCompraDetalhe& d = mostra();
    EXPECT_EQ(d.MainTable->FieldByName(QString::fromUtf8("Descrição Situação"))->AsString(), "Recebida");
    EXPECT_GT(d.Q_Item_Ordem_Compra_Gado->RecordCount(), 0);
    EXPECT_TRUE(d.Q_Forma_Pagamento->Active());
    EXPECT_GT(d.Q_LoteAbate->RecordCount(), 0);
    EXPECT_GT(d.Q_LoteAbatePreco->RecordCount(), 0);
    EXPECT_FALSE(d.Q_LoteAbate->FieldByName("PECUARISTA")->AsString().isEmpty());
    // These two pages are the ones billing does not get to see; the queries checked above must
    // hold rows all the same.
    EXPECT_FALSE(d.TabSheet5->TabVisible());
    EXPECT_FALSE(d.TabSheet9->TabVisible());
    EXPECT_FALSE(d.DBDateAbate->isEnabled());
    EXPECT_FALSE(d.cxDBRoteiro->Text().isEmpty());
    // A received order may be modified.
    EXPECT_TRUE(d.btnModificar->isEnabled());
    // The decision is kept in botoes after showing. Comparing with an optional true makes sure the
    // rules really switched the button on and did not just leave it so.
    EXPECT_EQ(d.botoes.modificar, std::optional<bool>(true));
    const QString var = QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE_PRECO.G_GERAR_REGISTROS");
    // FormShow has set the package variable, so lot price records are generated while the detail
    // is open.
    EXPECT_EQ(session->state().vars[var].toInt(), 1);
    script->verify();
}

TEST_F(Detalhe, AFirstLotInAClosedSettlementLeavesOnlyExit) {
    session->execute("UPDATE KARVO.CONFIG_KARVO SET GERA_FATURAMENTO_ORDEM_COMPRA = 0");
    // Finds an order with a lot in a closed, uncancelled settlement of the company.
    const int id = session
                       ->scalar("SELECT MIN(L.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.LOTE_ABATE L, "
                                "KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ACERTO A WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
                                "AND A.ID_ACERTO = AL.ID_ACERTO AND A.ENCERRADO = 1 AND A.CANCELADO = 0 "
                                "AND A.CODIGO_EMPRESA = 1")
                       .toInt();
    // Stops here if the demo holds no such order; the checks below would mean nothing on order 0.
    ASSERT_GT(id, 0);
    carrega(id, u'O');
    TF_OrdemCompraDetalhe& d = mostra();
    EXPECT_TRUE(d.B_Sair->isEnabled());
    // The controls are of different classes, so each is cast to QWidget* to give the braced list a
    // single element type.
    for (QWidget* w : {static_cast<QWidget*>(d.B_Grava), static_cast<QWidget*>(d.DBDateAbate),
                       static_cast<QWidget*>(d.DBCheckBox2), static_cast<QWidget*>(d.rgPesoMorto),
                       static_cast<QWidget*>(d.SpeedButton3), static_cast<QWidget*>(d.SpeedButton25)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The lock takes different forms: the memo is disabled, the rancher's edit stays enabled for
    // reading but is ReadOnly, and the payment terms are guarded by a flag.
    EXPECT_FALSE(d.DBMemoObservacao->isEnabled());
    EXPECT_TRUE(d.DBEditPecuarista->ReadOnly());
    EXPECT_FALSE(d.Exclui1->isEnabled());
    EXPECT_FALSE(d.formaPagamentoEditavel);
    // mostra left the table in edit; cancelling ends that before TearDown takes the forms apart.
    d.MainTable->Cancel();
    script->verify();
}

TEST_F(Detalhe, TheTotalsGroupByStateRateRanchRateAndListPriceDiscount) {
    const int id = ordem("PE");
    // Two species of the order's ranch: one with a state list price with an
    // ICMS discount, one with the item's own list price.
    const QString uf = session
                           ->scalar("SELECT CI.UF FROM KARVO_PEC.ORDEM_COMPRA_GADO O, KARVO_PEC.PROPRIEDADE_RURAL P, "
                                    "KARVO_FIN.CEP C, KARVO_FIN.CIDADE CI WHERE O.ID_ORDEM_COMPRA_GADO = :ID "
                                    "AND P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL AND C.CEP = P.CEP "
                                    "AND CI.CODIGO_CIDADE = C.CODIGO_CIDADE",
                                    {{"ID", id}})
                           .toString();
    // With an empty state the statements below would match no rows, and the totals would rest on
    // whatever the demo holds.
    ASSERT_FALSE(uf.isEmpty());
    // Removes the order's own items and the state's list prices, so the sums contain just the two
    // items inserted below and the second species has no state price to find.
    session->execute("DELETE FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID", {{"ID", id}});
    session->execute("DELETE FROM KARVO_PEC.PAUTA_COMPRA_GADO WHERE UF = :UF", {{"UF", uf}});
    session->execute("UPDATE KARVO_MAT.ESTADO SET ALIQUOTA_ICMS_GADO = 12 WHERE UF = :UF", {{"UF", uf}});
    session->execute(
        "UPDATE KARVO_PEC.PROPRIEDADE_RURAL SET ALIQUOTA_FUNRURAL = 1.5 WHERE ID_PROPRIEDADE_RURAL = "
        "(SELECT ID_PROPRIEDADE_RURAL FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID)",
        {{"ID", id}});
    session->execute(
        "INSERT INTO KARVO_PEC.PAUTA_COMPRA_GADO (ID_PAUTA_COMPRA_GADO, UF, ID_ESPECIE_GADO, VALOR, DESCONTO_ICMS) "
        "VALUES (KARVO_PEC.SQ_PAUTA_COMPRA_GADO.NEXTVAL, :UF, 1, 2500.335, 40)",
        {{"UF", uf}});
    // Adds one item: species, heads, average weight, price and the item's own list price. The
    // order's value is heads × weight × price, while the list total is heads × list price and
    // ignores the weight.
    auto item = [&](int especie, int qtd, double peso, double preco, const QVariant& pauta) {
        session->execute(
            "INSERT INTO KARVO_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, "
            "ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA, VALOR_PAUTA) VALUES "
            "(KARVO_PEC.SQ_ITEM_ORDEM_COMPRA_GADO.NEXTVAL, :ID, :E, :Q, :P, :V, :PAUTA)",
            {{"ID", id}, {"E", especie}, {"Q", qtd}, {"P", peso}, {"V", preco}, {"PAUTA", pauta}});
    };
    // If the item's 999 were used, the list total would be 9990 + 7202 = 17192 instead of
    // 32205.35.
    item(1, 10, 18.333, 301.17, 999);  // the state's list price wins over the item's
    item(2, 4, 15.5, 280.0, 1800.5);
    // Loaded only after the rows are in place, so the list and the detail read the prepared items
    // and rates.
    carrega(id, u'O');
    TF_OrdemCompraDetalhe& d = mostra();
    d.CalculaTotais();
    auto f = [&](const char* n) { return d.MainTable->FieldByName(QString::fromUtf8(n))->AsFloat(); };
    // 10 × 18.333 × 301.17 + 4 × 15.5 × 280 = 55213.4961 + 17360
    EXPECT_DOUBLE_EQ(f("Valor Total"), 72573.50);
    EXPECT_DOUBLE_EQ(f("CABECA"), 14);
    // 10 × 2500.335 + 4 × 1800.5 = 25003.35 + 7202
    EXPECT_DOUBLE_EQ(f("TOTAL_PAUTA"), 32205.35);
    // 25003.35 × 12 % × 40 % = 1200.1608 → 1200.16; 7202 × 12 % = 864.24
    EXPECT_DOUBLE_EQ(f("VALOR_ICMS"), 1200.16 + 864.24);
    // 25003.35 × 1.5 % = 375.05025 → 375.05; 7202 × 1.5 % = 108.03
    EXPECT_DOUBLE_EQ(f("VALOR_FUNRURAL"), 375.05 + 108.03);
    // The order's own rate field ends at 0, although the state's rate of 12 went into the tax
    // amount.
    EXPECT_DOUBLE_EQ(f("ALIQUOTA_ICMS"), 0);
    script->verify();
}

TEST_F(Detalhe, ARancherWhoIsNotAnOwnerIsReportedAndHisNameCleared) {
    const int id = ordem("PE");
    // Without this relationship the order's owner no longer passes as a rancher, while the order
    // goes on pointing to him.
    session->execute(
        "DELETE FROM KARVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = (SELECT ID_ENTIDADE_PROPRIETARIO "
        "FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID)",
        {{"ID", id}});
    carrega(id, u'O');
    // Expected before mostra, because the check runs while the detail is being shown.
    script->expect(ui::Prompt::Information, QString::fromUtf8("O Código selecionado não é um pecuarista válido! "));
    TF_OrdemCompraDetalhe& d = mostra();
    script->verify();
    EXPECT_TRUE(d.MainTable->FieldByName("Pecuarista")->IsNull());
}

TEST_F(Detalhe, ClosingAsksAboutADivergentLotWeightAndYesRewritesIt) {
    const int id = ordem("RE");
    const QVariant lote =
        session->scalar("SELECT MIN(ID_LOTE_ABATE) FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :ID",
                        {{"ID", id}});
    // The stored net weight of 900 disagrees with the 970 the other columns give, and the settled
    // quantity of 1 is there to be corrected.
    session->execute(
        "UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET PESO = 1000, DESCONTO_PESO = 10, DESCONTO = 2, "
        "PERCENTUAL_APROVEITAMENTO = 100, PESO_LIQUIDO = 900, QUANTIDADE_ACERTO = 1 WHERE ID_LOTE_ABATE = :L",
        {{"L", lote}});
    carrega(id);
    TF_OrdemCompraDetalhe& d = mostra();
    // Ends the edit begun by mostra, so the close deals with the weights and not with a pending
    // record.
    d.MainTable->Cancel();
    // A part of the prompt's text is enough to match it. mrYes is the answer handed back, and it
    // is what lets the close rewrite the weights.
    script->expect(ui::Prompt::Question, "peso(s) divergente(s)", mrYes);
    TCloseAction acao = caHide;
    d.FormClose(&d, acao);
    script->verify();
    // 1000 − 10 − 1000 × 2 % = 970; the settled heads become the weighed ones.
    EXPECT_DOUBLE_EQ(session->scalar("SELECT MIN(PESO_LIQUIDO) FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L",
                                     {{"L", lote}})
                         .toDouble(),
                     970.0);
    EXPECT_EQ(session
                  ->scalar("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L "
                           "AND QUANTIDADE_ACERTO <> QUANTIDADE",
                           {{"L", lote}})
                  .toInt(),
              0);
    const QString var = QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE_PRECO.G_GERAR_REGISTROS");
    // The detail object still exists at this point, so here it is FormClose that switched the
    // variable off, not the destructor.
    EXPECT_EQ(session->state().vars[var].toInt(), 0);
}

TEST_F(Detalhe, SavingTheRecordIsAllOrNothing) {
    const int id = ordem("PE");
    carrega(id, u'O');
    TF_OrdemCompraDetalhe& d = mostra();
    // The harness repeats the save with faults injected. Before each attempt the record needs the
    // same starting point, and after each one, failed or not, the same conditions must hold.
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ORDEM_COMPRA_GADO"});
    h.reset = [&] {
        // Pending changes of a failed attempt are dropped first; closing and opening then reads
        // the row as the database has it, and the edit is made anew. Without this an attempt would
        // start from the leftovers of the last.
        d.MainTable->CancelUpdates();
        d.MainTable->Close();
        d.MainTable->Open();
        d.MainTable->Edit();
        d.MainTable->FieldByName(QString::fromUtf8("Observação"))->setValue("gravada");
        // Three days ahead lies well inside the slaughter window, so the date check does not
        // refuse the save and the injected faults are the only cause of failure.
        d.MainTable->FieldByName("Data Abate")->setValue(QDateTime(hostdb::clock::today().addDays(3), QTime()));
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // Holds after failures as well: each way out of the save has to end its transaction, or
        // the next attempt would start inside the old one.
        EXPECT_FALSE(d.MainTable->Database()->InTransaction());
        if (!r.failed) {
            EXPECT_EQ(coluna("OBSERVACAO", id).toString(), "gravada");
        }
    };
    h.run([&] { d.Grava(); });
    // Guards the test itself: if no fault had been injected, the checks would pass without having
    // shown anything about a failed save.
    EXPECT_GT(h.failures(), 0);
}

TEST_F(Detalhe, AnAutomaticApprovalOnClosingIsWrittenWithItsHistoryOrNotAtAll) {
    session->execute(
        "UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = 2, APROVACAO_PRECO_ACIMA_WF = 1 "
        "WHERE CODIGO_EMPRESA = 1");
    const int id = ordem("PE");
    carrega(id, u'O');
    // The close is run from the list, without the detail, so the list's own table is the one reset
    // and checked.
    TQuery* m = lista->MainTable;
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ORDEM_COMPRA_GADO", "KARVO_PEC.HISTORICO_APROVACAO_COMPRA"});
    h.reset = [&] {
        m->CancelUpdates();
        m->Close();
        m->Open();
        m->Edit();
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_FALSE(m->Database()->InTransaction());
        if (!r.failed) {
            // With these parameters an open order goes from PE straight to AP in one close and
            // does not stop at FE.
            EXPECT_EQ(coluna("SITUACAO", id).toString(), "AP");
            // Exactly one history row: a row left behind by a failed attempt would raise the
            // count, and a missing one would mean an approval without its history.
            EXPECT_EQ(session
                          ->scalar("SELECT COUNT(*) FROM KARVO_PEC.HISTORICO_APROVACAO_COMPRA "
                                   "WHERE ID_ORDEM_COMPRA_GADO = :ID AND TIPO = 'AP'",
                                   {{"ID", id}})
                          .toInt(),
                      1);
        }
    };
    h.run([&] { lista->fecharOrdemCompraGado(); });
    EXPECT_GT(h.failures(), 0);
}

TEST_F(Detalhe, MovedReceivingsRollBackWhenALaterCheckRefusesTheSave) {
    const int id = ordem("PE");
    // The order has a receiving on its ranch and no settlement; the new ranch
    // of the same owner is blocked, so the save stops after the move.
    session->execute(
        "INSERT INTO KARVO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, "
        "ID_ENTIDADE_PROPRIETARIO, DATA) SELECT KARVO_PEC.SQ_RECEBIMENTO_GADO.NEXTVAL, ID_ORDEM_COMPRA_GADO, "
        "ID_PROPRIEDADE_RURAL, ID_ENTIDADE_PROPRIETARIO, TRUNC(SYSDATE) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
        "WHERE ID_ORDEM_COMPRA_GADO = :ID",
        {{"ID", id}});
    // Read before the list is loaded, so the old ranch is known when the end of the test compares
    // with it.
    const QVariant dono = coluna("ID_ENTIDADE_PROPRIETARIO", id);
    const QVariant antiga = coluna("ID_PROPRIEDADE_RURAL", id);
    session->execute(
        "INSERT INTO KARVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO) "
        "VALUES (KARVO_PEC.SQ_PROPRIEDADE_RURAL.NEXTVAL, :E, 'Fazenda Embargada')",
        {{"E", dono}});
    // CURRVAL gives the key the insert above has just drawn, and only in the same session.
    const QVariant nova = session->scalar("SELECT KARVO_PEC.SQ_PROPRIEDADE_RURAL.CURRVAL FROM DUAL");
    session->execute(
        "INSERT INTO KARVO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE (ID_HISTORICO_BLOQUEIO, ID_PROPRIEDADE_RURAL, DATA, "
        "TIPO, SITUACAO_APROVACAO, MOTIVO) VALUES (99, :P, TRUNC(SYSDATE), 'B', 'P', 'Embargo')",
        {{"P", nova}});
    carrega(id, u'O');
    TF_OrdemCompraDetalhe& d = mostra();
    // Changing the ranch makes the save offer to move the receivings; the new one belongs to the
    // same owner, so only its block stands in the way.
    d.MainTable->FieldByName("ID_PROPRIEDADE_RURAL")->setValue(nova);
    // The order of the two prompts shows the order of the steps: the question is answered with yes
    // and the receivings move, then the block is found and the save aborts.
    script->expect(ui::Prompt::Question, "atualizar o Pecuarista e/ou Propriedade", mrYes);
    script->expect(ui::Prompt::Box, QString::fromUtf8("Propriedade Rural Bloqueada!\rMotivo: Embargo"));
    EXPECT_THROW(d.Grava(), EAbort);
    script->verify();
    EXPECT_FALSE(d.MainTable->Database()->InTransaction());
    // The move had been made inside the save's transaction, so the receiving must be back on the
    // old ranch, just as the order itself is.
    EXPECT_EQ(session
                  ->scalar("SELECT MIN(ID_PROPRIEDADE_RURAL) FROM KARVO_PEC.RECEBIMENTO_GADO "
                           "WHERE ID_ORDEM_COMPRA_GADO = :ID",
                           {{"ID", id}})
                  .toInt(),
              antiga.toInt());
    EXPECT_EQ(coluna("ID_PROPRIEDADE_RURAL", id).toInt(), antiga.toInt());
}

TEST_F(Detalhe, AnOrderChangedElsewhereIsRefusedOnSaveAndTheRowKept) {
    const int id = ordem("AP");
    carrega(id);
    TF_OrdemCompraDetalhe& d = mostra();
    // Changed after the detail was shown: the record in memory still says AP, and the save has to
    // compare it with the database to notice.
    session->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'CA' WHERE ID_ORDEM_COMPRA_GADO = :ID",
                     {{"ID", id}});
    d.MainTable->FieldByName(QString::fromUtf8("Observação"))->setValue("outra");
    script->expect(ui::Prompt::Warning, "atualizada por Outro processo!");
    EXPECT_THROW(d.Grava(), EAbort);
    script->verify();
    // Neither side may overwrite the other: the typed observation is not stored, and the state set
    // elsewhere is not turned back to AP.
    EXPECT_NE(coluna("NVL(OBSERVACAO, '-')", id).toString(), "outra");
    EXPECT_EQ(coluna("SITUACAO", id).toString(), "CA");
}

TEST_F(Detalhe, ANewOrderTakesThePriceTableInForceOrIsRefusedWithoutOne) {
    session->execute("UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = 2 WHERE CODIGO_EMPRESA = 1");
    const int id = ordem("PE");
    carrega(id, u'O');
    TQuery* m = lista->MainTable;
    const QVariant dono = coluna("ID_ENTIDADE_PROPRIETARIO", id);
    const QVariant codigo =
        session->scalar("SELECT CODIGO_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :E", {{"E", dono}});
    // Starts a new order with the owner and ranch of an existing one, so the checks on rancher and
    // ranch find valid data and the price table is what decides.
    auto novo = [&] {
        m->Append();
        m->FieldByName(QString::fromUtf8("Código Pecuarista"))->setValue(codigo);
        m->FieldByName("ID_ENTIDADE_PROPRIETARIO")->setValue(dono);
        m->FieldByName("ID_PECUARISTA")->setValue(dono);
        m->FieldByName("ID_PROPRIEDADE_RURAL")->setValue(coluna("ID_PROPRIEDADE_RURAL", id));
    };
    novo();
    const QString hoje = hostdb::clock::today().toString("dd/MM/yyyy");
    script->expect(ui::Prompt::Error,
                   QString::fromUtf8("Não existe tabela de Preço vigente na data ") + hoje + ". Por favor verifique!");
    // The check runs in Post, before anything is sent to the database. The refused record stays in
    // the dataset, so it is cancelled before the next Append.
    EXPECT_THROW(m->Post(), EAbort);
    script->verify();
    m->Cancel();
    // Valid from two days ago up to today, so the second attempt also shows that the last day of
    // the period still counts.
    session->execute(
        "INSERT INTO KARVO_PEC.PRECO_ORIGINACAO (ID_PRECO_ORIGINACAO, CODIGO_EMPRESA, DESCRICAO, SITUACAO, "
        "VIGENCIA_INICIAL, VIGENCIA_FINAL) VALUES (5, 1, 'Tabela da semana', 'A', TRUNC(SYSDATE) - 2, TRUNC(SYSDATE))");
    session->execute(
        "INSERT INTO KARVO_PEC.PRECO_ORIGINACAO_ITEM (ID_PRECO_ORIGINACAO_ITEM, ID_PRECO_ORIGINACAO, "
        "ID_ESPECIE_GADO, VALOR_BASE) VALUES (50, 5, 1, 300)");
    novo();
    m->Post();
    // The order was given no price table by the test; Post itself filled in the key of the one in
    // force.
    EXPECT_EQ(m->FieldByName("ID_PRECO_ORIGINACAO")->AsInteger(), 5);
    // ApplyUpdates was never called, so the new order exists only in the cache and is dropped
    // here.
    m->CancelUpdates();
}

TEST(AutenticaSenha, ABlankPasswordIsRefusedAndAConfirmedOneKept) {
    ui::testing::Script script;
    TF_AutenticaSenha f;
    f.edtEmail->setText("compras@frigorifico.com.br");
    // The address can be set by the program but not edited by the user.
    EXPECT_FALSE(f.edtEmail->isEnabled());
    // Spaces alone count as no password, so the prompt comes up and the flag stays false.
    f.edtSenha->setText("   ");
    script.expect(ui::Prompt::Information, "Informe a senha e confirme!");
    f.B_ConfirmaClick(nullptr);
    script.verify();
    EXPECT_FALSE(f.Autenticou);
    f.edtSenha->setText("Segredo1");
    f.cbGravaSenha->setChecked(true);
    f.B_ConfirmaClick(nullptr);
    EXPECT_TRUE(f.Autenticou);
    EXPECT_EQ(f.edtSenha->text(), "Segredo1");  // not lower-cased: the mail server checks it
    // Leaving through the exit button takes back an earlier confirmation, so the flag is true only
    // when confirming was the last step.
    f.B_SairClick(nullptr);
    EXPECT_FALSE(f.Autenticou);
}

}  // namespace
