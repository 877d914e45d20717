// The settlement parameters on the demo's order 8: its open settlement
// recalculated with the chosen advances and an expense, the refusals that
// keep the row as it was, the work table emptied when nothing is confirmed,
// a real settlement through its own opener, and the header's "&Parâmetros"
// with the item dialog never shown.
#include "billing/settlement/parameters/faturamento_detalhe_desconto.h"
#include "billing/settlement/parameters/recalculo_acerto.h"

#include "billing/list/componentes.h"
#include "billing/list/faturamento_pesquisa.h"
#include "billing/posting/acerto_valores.h"
#include "billing/posting/valorizacao_acerto.h"
#include "billing/settlement/faturamento_detalhe.h"
#include "billing/settlement/advances/justificativa_adiantamento.h"
#include "billing/settlement/item_faturamento_detalhe.h"

#include "tests/billing/billing_fixture.h"
#include "tests/support/fault_harness.h"

namespace {

namespace ad = billing::adiantamentos;
namespace pr = billing::parametros;

// The tests work on the demo's order 8 and its one uncancelled settlement. The helpers read the
// tables afresh on each call, so a test that compares before and after must take its "before"
// values ahead of the click that writes.
class Parametros : public billing_test::BillingTest {
protected:
    // Set in the constructor, so the flag is already in place when GoogleTest calls SetUp.
    Parametros() { demoCompleto = true; }

    // Finds a title's key by its printed number, so the tests can name an advance as "AD-0001"
    // without relying on generated keys.
    QVariant titulo(const char* numero) {
        return scalar("SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :N",
                      {{"N", numero}});
    }
    // A cancelled settlement of the same order is left out, so the query gives the live one.
    // Closing it (ENCERRADO = 1) does not hide it here.
    QVariant acerto8() {
        return scalar("SELECT ID_ACERTO FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 8 AND CANCELADO = 0");
    }
    // The column goes into the SQL as text, because a bind can carry only a value. That also lets
    // a caller pass an expression, as entrada does with NVL(VALOR_INCENTIVO, 0). A NULL column
    // reads as 0.
    double coluna(const char* c) {
        return scalar(QStringLiteral("SELECT %1 FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A").arg(c),
                      {{"A", acerto8()}})
            .toDouble();
    }
    // A work row for an advance of the order, as the dialog adds it.
    void escolhe(const char* numero, double valor, const char* tipo = "COMPRA") {
        // The amount is bound to both VALOR and VALOR_MAXIMO, so a row added here is always at its
        // own maximum. The title's key fills both the advance and the title columns.
        exec("INSERT INTO KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, VALOR, "
             "VALOR_MAXIMO, TIPO, ID_ADIANTAMENTO_COMPRA_GADO, TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR) "
             "VALUES (8, 501, :V, :V, :T, :C, 1, :C)",
             {{"V", valor}, {"T", tipo}, {"C", titulo(numero)}});
    }
    // The list from three days back, on order 8 (slaughtered yesterday).
    bool listaNaOrdem8() {
        // The date must be moved back before the search handler runs, and the search must run
        // before vaiPara, which can only reach an order the list has loaded.
        abreLista();
        lista->F_FaturamentoPesquisa->AdrockDateTimeEdit1->setDate(hostdb::clock::today().addDays(-3));
        lista->F_FaturamentoPesquisa->SpeedButton1Click(nullptr);
        return vaiPara(8);
    }
    // Counts the rows of every order, so 0 means the whole work table is empty and not just order
    // 8's part of it.
    int trabalho() { return scalar("SELECT COUNT(*) FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toInt(); }

    // The settlement row with its update object, as an opener hands it over.
    TQuery* linhaDoAcerto() {
        // The caller owns the query and must delete it, after freeing any dialog that was handed
        // it.
        TQuery* q = billing::consulta(nullptr, "Q_Linha", "SELECT A.* FROM KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :A");
        // With cached updates a Post stays in memory until the updates are applied, and only then
        // does the ModifySQL below reach the table.
        q->setCachedUpdates(true);
        auto* u = new TUpdateSQL(q);
        // Only the columns in this SET list can reach the table through the query; a change to
        // another field of A.* would not be written. The OLD_ prefix binds the key as it was when
        // the row was read.
        u->ModifySQL().setText(
            "UPDATE KARVO_PEC.ACERTO SET VALOR_BRUTO = :VALOR_BRUTO, VALOR_ADIANTAMENTO = :VALOR_ADIANTAMENTO, "
            "VALOR_LIQUIDO = :VALOR_LIQUIDO, VALOR_DESPESAS = :VALOR_DESPESAS, VALOR_FUNRURAL = :VALOR_FUNRURAL, "
            "ADIANTAMENTO_COMPRA = :ADIANTAMENTO_COMPRA, ICMS_ORIGEM_FRETE = :ICMS_ORIGEM_FRETE, "
            "VALOR_RESSARCIMENTO = :VALOR_RESSARCIMENTO, ALIQUOTA_FUNRURAL = :ALIQUOTA_FUNRURAL "
            "WHERE ID_ACERTO = :OLD_ID_ACERTO");
        q->setUpdateObject(u);
        // The parameter has to be bound before Open, which runs the SELECT with it.
        q->ParamByName("A")->setValue(acerto8());
        q->Open();
        return q;
    }
    // Only the pointers are stored, so the query and campos must outlive the dialog that receives
    // the result. Options not filled here, such as ressarcimento_automatico or the callbacks, are
    // set by the tests on d->acerto before Show.
    billing::AcertoDoDesconto opener(TQuery* q, billing::CamposAcerto* campos = nullptr) {
        billing::AcertoDoDesconto d;
        d.Q_Acerto = q;
        d.campos = campos;
        d.ordem = 8;
        d.fornecedor = 1002;
        d.empresa = 1;
        return d;
    }
    // Builds the input that the tests give recalcula directly, to get expected figures without the
    // dialog. The Funrural rate and the incentive come from the row as it stands at the call, so
    // tests that compare a save with it mostly compute it beforehand.
    pr::EntradaRecalculo entrada(double despesa, double compra) {
        pr::EntradaRecalculo e;
        e.codigo_empresa = 1;
        e.id_ordem_compra_gado = 8;
        e.id_acerto = acerto8();
        e.id_propriedade_rural =
            scalar("SELECT ID_PROPRIEDADE_RURAL FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", acerto8()}});
        e.despesa = despesa;
        e.adiantamento_compra_dialogo = compra;
        e.aliquota_funrural = coluna("ALIQUOTA_FUNRURAL");
        e.valor_incentivo = coluna("NVL(VALOR_INCENTIVO, 0)");
        // No automatic reimbursement, so the figures depend on the expense and the advance alone.
        e.ressarcimento_automatico = "N";
        return e;
    }
};

TEST_F(Parametros, TheSettlementIsValuedAgainWithTheExpenseAndTheChosenAdvances) {
    // With neither an expense nor an advance there is nothing to recalculate, and calculou says
    // so; the amounts of such a result are not to be used.
    const pr::Recalculo semNada = pr::recalcula(*session, entrada(0, 0));
    EXPECT_FALSE(semNada.calculou);

    const pr::Recalculo so = pr::recalcula(*session, entrada(0, 600));
    ASSERT_TRUE(so.calculou);
    EXPECT_GT(so.bruto, 600);
    EXPECT_DOUBLE_EQ(so.compra, 600);
    EXPECT_DOUBLE_EQ(so.valor_adiantamento, 600);
    // The gross does not contain the advance: it is taken off only in the net, rounded to two
    // places.
    EXPECT_DOUBLE_EQ(so.liquido, billing::Arredonda(2, so.bruto - 600));

    // An expense comes off the lots before the Funrural: the gross falls by
    // the expense less its Funrural share.
    const pr::Recalculo comDespesa = pr::recalcula(*session, entrada(50, 600));
    EXPECT_DOUBLE_EQ(comDespesa.despesa, 50);
    EXPECT_LT(comDespesa.bruto, so.bruto);
    // The gross plus the Funrural is the base the rate applied to, so the quotient is the rate.
    // With a base of 10,000.00 and a Funrural of 150.00 the rate is 0.015, and an expense of 50.00
    // lowers the gross by 50 × 0.985 = 49.25. The tolerance of 0.02 absorbs the rounding to cents.
    EXPECT_NEAR(so.bruto - comDespesa.bruto, 50 * (1 - so.funrural / (so.bruto + so.funrural)), 0.02);

    // An order free of Funrural deducts none.
    exec("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET FUNRURAL_LIVRE = 1 WHERE ID_ORDEM_COMPRA_GADO = 8");
    // The input is the same as for the run without expense; the exemption is picked up from the
    // order's row, which is why the update has to come first.
    const pr::Recalculo livre = pr::recalcula(*session, entrada(0, 600));
    EXPECT_EQ(livre.funrural_livre, 1);
    EXPECT_DOUBLE_EQ(livre.funrural, 0);
}

TEST_F(Parametros, AdvancesAboveWhatTheSettlementIsWorthAreRefusedNamingTheValues) {
    // The gross does not depend on the advance, so the value found with 600 is also the one the
    // message quotes for an advance 2,000.00 above it.
    const double bruto = pr::recalcula(*session, entrada(0, 600)).bruto;
    const QString b = ad::textoValor(bruto);
    struct Caso {
        double despesa, compra;
        QString mensagem;
    };
    const QString fecho = QStringLiteral(")! Ajuste a coluna \"Valor\" em Adiantamentos - Nota Fiscal de Entrada");
    // The first case compares the whole message. With an expense the gross changes and the text
    // gains the expense, so the second leaves mensagem empty, which selects the check of the
    // expense part and the ending only.
    for (const Caso& c : {Caso{0, bruto + 2000,
                               QString::fromUtf8("Operação não permitida! O Valor do Adiantamento (") +
                                   ad::textoValor(bruto + 2000) +
                                   QString::fromUtf8(") é maior que o Valor Bruto do Acerto (") + b + fecho},
                          Caso{50, bruto + 2000, QString()}}) {
        try {
            pr::recalcula(*session, entrada(c.despesa, c.compra));
            ADD_FAILURE() << "accepted " << c.compra;
        } catch (const pr::Recusa& r) {
            if (!c.mensagem.isEmpty()) {
                EXPECT_EQ(r.mensagem(), c.mensagem);
            } else {
                EXPECT_TRUE(r.mensagem().contains(QStringLiteral(") mais o Valor das Despesas (50,00) ")))
                    << r.mensagem().toStdString();
                EXPECT_TRUE(r.mensagem().endsWith(fecho));
            }
        }
    }
    // A legal person's note smaller than its advance.
    pr::EntradaRecalculo pj = entrada(0, 600);
    // Each limit is tested alone: here the note (500) is below the advance (600) while the net
    // value of 10,000 is far above it.
    pj.acerto_pessoa_juridica = 1;
    pj.valor_nota = 500;
    pj.valor_liquido = 10000;
    try {
        pr::recalcula(*session, pj);
        ADD_FAILURE() << "accepted above the note";
    } catch (const pr::Recusa& r) {
        EXPECT_EQ(r.mensagem(), pr::msgAdiantamentoMaiorQueNota(600, 500));
    }
    // ... or above the settlement's net value.
    pj.valor_nota = 5000;
    // Now the note of 5,000 covers the 600 and only the net value of 100 is too small, so the
    // refusal can come from that limit alone.
    pj.valor_liquido = 100;
    EXPECT_THROW(pr::recalcula(*session, pj), pr::Recusa);
}

TEST_F(Parametros, OkSavesTheRecalculatedRowAllOrNothing) {
    // Chosen once, outside the reset: the row must survive each failed save, or the next attempt
    // would find no advance to deduct.
    escolhe("AD-0001", 600);
    const double antes = coluna("VALOR_LIQUIDO");
    // Calculated before the save, because entrada reads the row that the dialog is about to
    // change.
    const pr::Recalculo esperado = pr::recalcula(*session, entrada(0, 600));
    // These live outside the lambdas because reset replaces them for each run while check and the
    // run itself use the current ones. Both pointers start null, so the first reset has nothing to
    // free.
    TQuery* linha = nullptr;
    billing::CamposAcerto campos;
    TF_FaturamentoDetalheDesconto* d = nullptr;
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ACERTO", "KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA"});
    // The dialog goes before the query it points to. A new query carries no cached change from the
    // failed run, and a cleared campos shows only what the new run puts there.
    h.reset = [&] {
        if (d) d->Free();
        delete linha;
        linha = linhaDoAcerto();
        campos = {};
        d = TForm::Create<TF_FaturamentoDetalheDesconto>(nullptr);
        d->acerto = opener(linha, &campos);
        d->Show();
    };
    // Whatever the outcome, gerando_acerto must be down again. After a failure the net value must
    // be the old one and the dialog unconfirmed; the remaining checks apply to a completed save
    // only.
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_FALSE(campos.gerando_acerto) << r.n;
        if (r.failed) {
            EXPECT_DOUBLE_EQ(coluna("VALOR_LIQUIDO"), antes) << r.n;
            EXPECT_FALSE(d->confirmado()) << r.n;
            return;
        }
        EXPECT_TRUE(d->confirmado());
        EXPECT_DOUBLE_EQ(coluna("VALOR_BRUTO"), esperado.bruto);
        EXPECT_DOUBLE_EQ(coluna("VALOR_ADIANTAMENTO"), 600);
        EXPECT_DOUBLE_EQ(coluna("ADIANTAMENTO_COMPRA"), 600);
        EXPECT_DOUBLE_EQ(coluna("VALOR_LIQUIDO"), esperado.liquido);
        EXPECT_DOUBLE_EQ(campos.adiantamento_compra, 600);
        // Confirmed: the chosen advances wait for the settlement's posting.
        EXPECT_EQ(trabalho(), 1);
    };
    h.run([&] {
        d->B_OkClick(nullptr);
        // A click may return normally without having saved. Throwing here ends such a run as an
        // error, so it cannot pass for a completed save.
        if (!d->confirmado()) throw std::runtime_error("not confirmed");
    });
    // Reset frees only what the previous run left, so the last dialog and query are released here,
    // again in that order.
    d->Free();
    delete linha;
}

// A settlement closed before the dialog opens, or by another user while it
// is open, keeps its values and its expense.
TEST_F(Parametros, AClosedSettlementIsNotChanged) {
    const double bruto = coluna("VALOR_BRUTO"), liquido = coluna("VALOR_LIQUIDO"), despesa = coluna("VALOR_DESPESAS");
    // In the first pass the row is already closed when it is read. In the second the dialog still
    // holds ENCERRADO = 0 from its own read, so the refusal has to come from looking at the table
    // again on OK.
    for (const bool porOutro : {false, true}) {
        SCOPED_TRACE(porOutro ? "closed meanwhile by another session" : "closed before");
        const char* fecha = "UPDATE KARVO_PEC.ACERTO SET ENCERRADO = 1 WHERE ID_ACERTO = :A";
        if (!porOutro) exec(fecha, {{"A", acerto8()}});
        TQuery* linha = linhaDoAcerto();
        auto* d = TForm::Create<TF_FaturamentoDetalheDesconto>(nullptr);
        d->acerto = opener(linha);
        d->Show();
        // An expense gives the dialog something to write; without it an unchanged row would prove
        // nothing.
        d->NumEdit1->setValue(50.0);
        if (porOutro) session->openSibling()->execute(fecha, {{"A", acerto8()}});
        expect().expect(ui::Prompt::Box, QString::fromUtf8("Acerto já foi encerrado"));
        d->B_OkClick(nullptr);
        expect().verify();
        EXPECT_FALSE(d->confirmado());
        EXPECT_DOUBLE_EQ(coluna("VALOR_BRUTO"), bruto);
        EXPECT_DOUBLE_EQ(coluna("VALOR_LIQUIDO"), liquido);
        EXPECT_DOUBLE_EQ(coluna("VALOR_DESPESAS"), despesa);
        d->Free();
        delete linha;
        // Opens the settlement again so that the second pass can start with an open one.
        exec("UPDATE KARVO_PEC.ACERTO SET ENCERRADO = 0 WHERE ID_ACERTO = :A", {{"A", acerto8()}});
    }
}

// The questions come before the write: "No" to the unchosen advances leaves
// the row and the dialog as they were; "Yes" writes once and asks no more.
TEST_F(Parametros, NothingIsWrittenBeforeTheQuestionsAreAnswered) {
    const double despesa = coluna("VALOR_DESPESAS");
    TQuery* linha = linhaDoAcerto();
    auto* d = TForm::Create<TF_FaturamentoDetalheDesconto>(nullptr);
    d->acerto = opener(linha);
    d->Show();
    d->NumEdit1->setValue(50.0);
    // The answer must be queued before the click, since the question is asked while B_OkClick
    // runs.
    expect().expect(ui::Prompt::Box, QString::fromUtf8("Não foi selecionado adiantamentos"), IDNO);
    d->B_OkClick(nullptr);
    expect().verify();
    EXPECT_FALSE(d->confirmado());
    EXPECT_TRUE(d->isVisible());
    EXPECT_DOUBLE_EQ(coluna("VALOR_DESPESAS"), despesa);
    // One answer is queued for the second click, so the "No" given earlier is not remembered and
    // the same question comes back once.
    expect().expect(ui::Prompt::Box, QString::fromUtf8("Não foi selecionado adiantamentos"), IDYES);
    d->B_OkClick(nullptr);
    expect().verify();
    EXPECT_TRUE(d->confirmado());
    // The typed expense is expected on top of the one already in the row: 20.00 there and 50.00
    // typed would give 70.00.
    EXPECT_DOUBLE_EQ(coluna("VALOR_DESPESAS"), despesa + 50);
    d->Free();
    delete linha;
}

// Asked to reimburse what is left of a chosen advance (600.00, 400.00
// chosen): asked with the row untouched and no transaction open.
TEST_F(Parametros, TheReimbursementIsAskedBeforeTheWrite) {
    // A script that runs a hook at the moment of the question, before any answer is returned, so
    // the test can look at the database as it stands while the user is still deciding.
    class Espia : public ui::testing::Script {
    public:
        std::function<void()> antes;
        ui::PromptAnswer ask(const ui::PromptRequest& r) override {
            if (antes) antes();
            return Script::ask(r);
        }
    };
    const double adiantamento = coluna("VALOR_ADIANTAMENTO");
    for (const int resposta : {IDNO, IDYES}) {
        // Choosing 400.00 of the 600.00 leaves the 200.00 that the question names and that "Yes"
        // stores as the reimbursement.
        escolhe("AD-0001", 400);
        TQuery* linha = linhaDoAcerto();
        auto* d = TForm::Create<TF_FaturamentoDetalheDesconto>(nullptr);
        d->acerto = opener(linha);
        // "P" is the setting under which the dialog asks; it has to be in place before the OK
        // click.
        d->acerto.ressarcimento_automatico = "P";
        d->Show();
        Espia espia;
        // Without this flag the hook's checks could be skipped unnoticed if the question never
        // came.
        bool visto = false;
        espia.antes = [&] {
            visto = true;
            EXPECT_FALSE(session->inTransaction());
            EXPECT_DOUBLE_EQ(coluna("VALOR_ADIANTAMENTO"), adiantamento);
        };
        espia.expect(ui::Prompt::Box, QStringLiteral("possui(em) um saldo de (R$ 200,00)"), resposta);
        d->B_OkClick(nullptr);
        espia.verify();
        EXPECT_TRUE(visto);
        EXPECT_TRUE(d->confirmado());
        // "No" refuses the reimbursement, not the save: the dialog is confirmed in both passes and
        // only this column differs.
        EXPECT_DOUBLE_EQ(coluna("VALOR_RESSARCIMENTO"), resposta == IDYES ? 200 : 0);
        d->Free();
        delete linha;
        // A confirmed dialog leaves its work row behind, so it is removed before the next pass
        // chooses the advance again.
        exec("DELETE FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
        // Restores the advance that the hook compares against, and clears the reimbursement so
        // that a 200 in the second pass cannot be a leftover. Gross and net are not put back, as
        // nothing in this test compares them.
        exec("UPDATE KARVO_PEC.ACERTO SET VALOR_ADIANTAMENTO = :V, ADIANTAMENTO_COMPRA = 0, VALOR_RESSARCIMENTO = 0 "
             "WHERE ID_ACERTO = :A",
             {{"V", adiantamento}, {"A", acerto8()}});
    }
}

TEST_F(Parametros, TheDialogOffersWhatIsLeftAndClosingWithoutOkEmptiesTheWorkTable) {
    TQuery* linha = linhaDoAcerto();
    auto* d = TForm::Create<TF_FaturamentoDetalheDesconto>(nullptr);
    d->acerto = opener(linha);
    d->Show();
    ASSERT_TRUE(d->Q_Adiantamento->Locate("CHAVE", titulo("AD-0001")));
    EXPECT_DOUBLE_EQ(d->Q_Adiantamento->FieldByName("Valor")->AsFloat(), 600);
    // With no rows marked in the grid, the button takes the current row, the one Locate has just
    // stopped on.
    d->DBGrid1->SelectedRows.Clear();
    d->SpeedButton2->Click();
    // The row is in the work table as soon as the button is clicked, before any OK. That is why
    // closing the dialog has to clean it up.
    EXPECT_EQ(trabalho(), 1);
    EXPECT_DOUBLE_EQ(billing::numero(d->NumEdit3->Value()), 600);
    EXPECT_TRUE(d->SpeedButton3->isEnabled());
    // A value above its maximum refused, the row kept.
    TQuery* t = d->Q_TempAdiantamentoNotaEntrada;
    expect().expect(ui::Prompt::Box, QString::fromUtf8("é maior que o valor máximo 600,00"));
    t->Edit();
    t->FieldByName("VALOR")->setValue(700);
    // Post refuses 700 against the maximum of 600 with the message and an exception. The dataset
    // stays in edit after that, so Cancel must follow before it can be edited again.
    EXPECT_ANY_THROW(t->Post());
    t->Cancel();
    expect().verify();
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toDouble(), 600);
    // Lowered: accepted, the totals follow.
    t->Edit();
    t->FieldByName("VALOR")->setValue(250);
    t->Post();
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA").toDouble(), 250);
    EXPECT_DOUBLE_EQ(billing::numero(d->NumEdit3->Value()), 250);
    // Closed without OK, so the advance lowered to 250 must leave the table as well; the count is
    // taken before the form is freed.
    d->Close();
    EXPECT_EQ(trabalho(), 0);
    d->Free();
    delete linha;
}

TEST_F(Parametros, ARealSettlementIsRecalculatedFromItsOwnRow) {
    // Starts from no advance and no expense, so that the net can be compared with the gross, and
    // the stored expense with exactly 50.
    exec("UPDATE KARVO_PEC.ACERTO SET VALOR_ADIANTAMENTO = 0, ADIANTAMENTO_COMPRA = 0, VALOR_DESPESAS = 0 "
         "WHERE ID_ACERTO = :A",
         {{"A", acerto8()}});
    TQuery* linha = linhaDoAcerto();
    // Starts at -1 so that a callback that never ran cannot be mistaken for one that passed an
    // expense of 0.
    double despesa = -1;
    bool antes = false;
    auto* d = TForm::Create<TF_FaturamentoDetalheDesconto>(nullptr);
    d->situacao_lote = "R";
    d->acerto = opener(linha);
    // Both callbacks capture locals by reference, so the dialog must be freed before the test
    // returns.
    d->acerto.antesDeGravar = [&] { antes = true; };
    d->acerto.copiaValores = [&](double v, double, double) { despesa = v; };
    d->Show();
    d->NumEdit1->setValue(50.0);
    // Advances are available and none was chosen: closing asks first.
    expect().expect(ui::Prompt::Box, QString::fromUtf8("Não foi selecionado adiantamentos"), IDYES);
    d->B_OkClick(nullptr);
    expect().verify();
    EXPECT_TRUE(d->confirmado());
    EXPECT_TRUE(antes);
    EXPECT_DOUBLE_EQ(despesa, 50);
    // Gross and net as the sub-total gives them, the expense kept.
    pr::EntradaRecalculo e = entrada(50, 0);
    // The expected values must follow the same course as the dialog opened with situacao_lote "R",
    // here with no incentive, whatever the row holds.
    e.modo = "R";
    e.valor_incentivo = 0;
    const pr::Recalculo r = pr::recalcula(*session, e);
    EXPECT_DOUBLE_EQ(coluna("VALOR_BRUTO"), r.bruto);
    // No advance was chosen, so nothing separates net from gross.
    EXPECT_DOUBLE_EQ(coluna("VALOR_LIQUIDO"), r.bruto);
    EXPECT_DOUBLE_EQ(coluna("VALOR_DESPESAS"), 50);
    d->Free();
    delete linha;
}

TEST_F(Parametros, TheHeadersParametersWorkWithoutTheItemDialog) {
    ASSERT_TRUE(listaNaOrdem8());
    // The global is set before Show, so that code reaching the header through F_FaturamentoDetalhe
    // finds this form. It is set back to null before the form is freed, so it never points to a
    // deleted one.
    auto* cabecalho = F_FaturamentoDetalhe = TForm::Create<TF_FaturamentoDetalhe>(nullptr);
    cabecalho->Show();
    ASSERT_TRUE(cabecalho->Q_Acerto->Locate("ID_ACERTO", acerto8()));
    ASSERT_TRUE(cabecalho->AlteraAcerto->isEnabled());
    // Has to come before the click, which changes the row that entrada reads.
    const pr::Recalculo esperado = pr::recalcula(*session, entrada(0, 600));
    // The modal's steps are registered first, because the click below returns only after the
    // dialog has closed.
    expect().expectModal<TF_FaturamentoDetalheDesconto>([&](TF_FaturamentoDetalheDesconto& d) {
        ASSERT_TRUE(d.Q_Adiantamento->Locate("CHAVE", titulo("AD-0001")));
        d.DBGrid1->SelectedRows.Clear();
        d.SpeedButton2->Click();
        d.B_OkClick(nullptr);
        EXPECT_TRUE(d.confirmado());
    });
    cabecalho->AlteraAcerto->Click();
    expect().verify();
    EXPECT_DOUBLE_EQ(coluna("VALOR_BRUTO"), esperado.bruto);
    EXPECT_DOUBLE_EQ(coluna("VALOR_LIQUIDO"), esperado.liquido);
    EXPECT_DOUBLE_EQ(coluna("ADIANTAMENTO_COMPRA"), 600);
    F_FaturamentoDetalhe = nullptr;
    cabecalho->Free();
}

TEST_F(Parametros, TheItemDialogIncludesAdvancesIntoItsNoteAndExcludesThemAgain) {
    ASSERT_TRUE(listaNaOrdem8());
    auto* cabecalho = F_FaturamentoDetalhe = TForm::Create<TF_FaturamentoDetalhe>(nullptr);
    cabecalho->Show();
    ASSERT_TRUE(cabecalho->Q_Acerto->Locate("ID_ACERTO", acerto8()));
    const QVariant nota = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A",
                                 {{"A", acerto8()}});
    // NVL turns the sum over no rows into 0, so a note without advances compares as an amount.
    auto ligados = [&] {
        return scalar("SELECT NVL(SUM(VALOR), 0) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                      {{"N", nota}})
            .toDouble();
    };
    // The steps of the item dialog run inside the click on SpeedButton5 further down, so this net
    // value is still the one before the inclusion.
    const double liquidoAntes = coluna("VALOR_LIQUIDO");
    expect().expectModal<TF_ItemFaturamentoDetalhe>([&](TF_ItemFaturamentoDetalhe& item) {
        ASSERT_TRUE(item.SpeedButton3->isEnabled());
        // A modal within a modal: the parameters dialog opens while the item dialog's steps are
        // running, so it is registered inside them, just before the button that opens it.
        expect().expectModal<TF_FaturamentoDetalheDesconto>([&](TF_FaturamentoDetalheDesconto& d) {
            EXPECT_EQ(d.situacao_lote, "C");
            ASSERT_TRUE(d.Q_Adiantamento->Locate("CHAVE", titulo("AD-0001")));
            d.DBGrid1->SelectedRows.Clear();
            d.SpeedButton2->Click();
            d.B_OkClick(nullptr);
            EXPECT_TRUE(d.confirmado());
        });
        item.SpeedButton3->Click();
        // The advance is on the note and in the settlement.
        EXPECT_DOUBLE_EQ(ligados(), 600);
        EXPECT_DOUBLE_EQ(coluna("VALOR_ADIANTAMENTO"), 600);
        const double comAdiantamento = coluna("VALOR_LIQUIDO");
        // An upper bound only: the net falls by at least the 600, to within a cent, and may fall
        // further because the funds are worked out again as well.
        EXPECT_LT(comAdiantamento, liquidoAntes - 600 + 0.01);
        EXPECT_EQ(item.Q_AdiantamentosNotaEntrada->RecordCount(), 1);
        // Here the work rows are used up at once, since the advances go straight onto the note. In
        // the dialog opened on its own, they stay after OK.
        EXPECT_EQ(trabalho(), 0);

        expect().expect(ui::Prompt::Box, QString::fromUtf8("Confirma a Exclusão dos Adiantamentos"), IDYES);
        item.SpeedButton8->Click();
        EXPECT_DOUBLE_EQ(ligados(), 0);
        EXPECT_DOUBLE_EQ(coluna("VALOR_ADIANTAMENTO"), 0);
        // The funds were worked out again both times: the advance alone comes back.
        EXPECT_NEAR(coluna("VALOR_LIQUIDO"), comAdiantamento + 600, 0.01);
        EXPECT_TRUE(item.Q_AdiantamentosNotaEntrada->IsEmpty());
        // Leaves edit mode before the dialog is closed, so that only the question about the
        // advances remains.
        item.MainTable->Cancel();
        // The rancher's advances are pending again: closing asks about them.
        expect().expect(ui::Prompt::Box, QString::fromUtf8("adiantamentos pendentes"), IDYES);
        expect().expectModal<TF_ItemFaturamentoDetalheJustificativaAdiantamento>(
            [](TF_ItemFaturamentoDetalheJustificativaAdiantamento& j) {
                j.edtJustificativa->setPlainText(QStringLiteral("Pecuarista quita depois"));
                j.B_Confirmar->Click();
            });
        // Setting the result closes the dialog, so the pending question and the justification form
        // must already be queued.
        item.ModalResult = mrCancel;
    });
    cabecalho->SpeedButton5->Click();
    expect().verify();
    EXPECT_EQ(scalar("SELECT JUSTIFICATIVA FROM KARVO_PEC.LOG_ADIANTAMENTO WHERE ID_ACERTO = :A", {{"A", acerto8()}})
                  .toString(),
              "Pecuarista quita depois");
    F_FaturamentoDetalhe = nullptr;
    cabecalho->Free();
}

TEST_F(Parametros, ExcludingAdvancesIsAllOrNothing) {
    ASSERT_TRUE(listaNaOrdem8());
    const QVariant nota = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A",
                                 {{"A", acerto8()}});
    escolhe("AF-0001", 1500, "FINANCEIRO");
    // Moves the chosen 1,500.00 from the work table onto the note. The next update puts the same
    // amount in the settlement, so the two agree before the first run, as the check demands after
    // each one.
    ad::vinculaNaNota(*session, 8, nota);
    exec("UPDATE KARVO_PEC.ACERTO SET VALOR_ADIANTAMENTO = 1500 WHERE ID_ACERTO = :A", {{"A", acerto8()}});
    auto* cabecalho = F_FaturamentoDetalhe = TForm::Create<TF_FaturamentoDetalhe>(nullptr);
    cabecalho->Show();
    ASSERT_TRUE(cabecalho->Q_Acerto->Locate("ID_ACERTO", acerto8()));
    expect().expectModal<TF_ItemFaturamentoDetalhe>([&](TF_ItemFaturamentoDetalhe& item) {
        karvo_test::FaultHarness h(*session, {"KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA", "KARVO_FIN.TITULO_PAGAR"});
        // Each run answers the question on its own script; a run that fails
        // before asking leaves its answer unused.
        std::unique_ptr<ui::testing::Script> pergunta;
        h.reset = [&] {
            // The old script is destroyed first. Assigning the new one directly would build it
            // while the old one still existed.
            pergunta.reset();
            TQuery* a = cabecalho->Q_Acerto;
            // A failed run can leave the row in edit or with cached changes. Both are dropped
            // before the query is read again, otherwise its values would carry over into the next
            // run.
            if (a->Active()) {
                if (a->State() != dsBrowse) a->Cancel();
                a->CancelUpdates();
            }
            cabecalho->AtivaQueryAcerto();
            // Reading the query again loses the position, so the settlement has to be found before
            // it is put into edit.
            a->Locate("ID_ACERTO", acerto8());
            a->Edit();
            item.reabreAdiantamentos();
            // The empty handler ignores what the script would report, so an answer left unused by
            // an early failure does not count against the test.
            pergunta = std::make_unique<ui::testing::Script>([](const QString&) {});
            pergunta->expect(ui::Prompt::Box, QString::fromUtf8("Confirma a Exclusão dos Adiantamentos"), IDYES);
        };
        // Note and settlement must agree after each run. A failure before the commit leaves 1,500
        // on both; one after it leaves 0 on both, and then r.failed and r.whole are true together.
        h.check = [&](const karvo_test::FaultRun& r) {
            const double ligado =
                scalar("SELECT NVL(SUM(VALOR), 0) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                       {{"N", nota}})
                    .toDouble();
            // The settlement's advance is what its note still deducts.
            EXPECT_DOUBLE_EQ(coluna("VALOR_ADIANTAMENTO"), ligado) << r.n;
            // A failure once the change is committed (reading back, the funds) keeps it whole.
            EXPECT_DOUBLE_EQ(ligado, r.whole ? 0 : 1500) << r.n;
            if (!r.failed) {
                EXPECT_TRUE(r.whole);
            }
            EXPECT_FALSE(cabecalho->gerando_acerto) << r.n;
        };
        h.run([&] { item.SpeedButton8->Click(); });
        // The last run's script goes first, so that the closing question is answered by the
        // fixture's script, where the next answers are queued.
        pergunta.reset();
        TQuery* a = cabecalho->Q_Acerto;
        // The last run may leave the header's query closed, so it is opened again before the item
        // dialog goes on to close.
        if (!a->Active()) cabecalho->AtivaQueryAcerto();
        item.MainTable->Cancel();
        expect().expect(ui::Prompt::Box, QString::fromUtf8("adiantamentos pendentes"), IDYES);
        expect().expectModal<TF_ItemFaturamentoDetalheJustificativaAdiantamento>(
            [](TF_ItemFaturamentoDetalheJustificativaAdiantamento& j) {
                j.edtJustificativa->setPlainText(QStringLiteral("depois"));
                j.B_Confirmar->Click();
            });
        item.ModalResult = mrCancel;
    });
    // Opens the item dialog and returns once all the runs above and the closing steps are done.
    cabecalho->SpeedButton5->Click();
    F_FaturamentoDetalhe = nullptr;
    cabecalho->Free();
}

}  // namespace
