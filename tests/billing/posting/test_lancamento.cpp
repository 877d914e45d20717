// The posting of a settlement: the new entry note with its items, taxes and
// link, the rewrite of a note, the payment lines and their adjustment to the
// titles, and what a failure at any step leaves behind.
#include "tests/billing/billing_fixture.h"
#include "tests/billing/posting/lancamento_fixture.h"

#include "billing/posting/lancamento_acerto_itens.h"
#include "tests/support/fault_harness.h"

#include <hostdb/routines.h>

namespace billing_test {
namespace {

using lancamento_test::Cenario;

// Fixture for the posting tests. `c` holds the settlement's dataset, the screen's values (`tela`)
// and the form's fields (`campos`), and its `grava` runs the save under test.
class Lancamento : public BillingTest {
protected:
    void SetUp() override {
        BillingTest::SetUp();
        c = std::make_unique<Cenario>(*session, module->Database1);
    }
    // The scenario was built on the base's session and database, so it goes before the base takes
    // them down.
    void TearDown() override {
        c.reset();
        BillingTest::TearDown();
    }
    // A NULL result reads as 0, so a comparison with 0 does not tell a NULL from a stored zero.
    double n(const QString& sql, const hostdb::Params& p = {}) { return scalar(sql, p).toDouble(); }
    // The rows of a query as text: columns joined by ':', rows by ' '.
    QString linhas(const QString& sql, const hostdb::Params& p = {}) {
        auto q = session->prepare(sql);
        // Some callers share one parameter set between several statements, so a name may be bound
        // here that the statement does not use.
        for (const auto& [nome, valor] : p) q->bind(nome, valor);
        q->execute();
        QStringList out;
        while (q->next()) {
            QStringList cols;
            for (int i = 0; i < q->columnCount(); ++i) {
                const QVariant v = q->value(i);
                // Dates lose their time of day, and numbers below are written with 15 digits,
                // which hides binary noise: 33.34 prints as 33.34. NULL gives an empty column and
                // no rows give an empty string.
                if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
                    cols << v.toDate().toString("dd/MM/yyyy");
                else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
                         v.typeId() == QMetaType::Int)
                    cols << QString::number(v.toDouble(), 'g', 15);
                else
                    cols << v.toString();
            }
            out << cols.join(':');
        }
        return out.join(' ');
    }
    // Two species on one whole lot: 3000 kg of Boi at 10.50, 1500 kg of Vaca at 9.80.
    double loteDuasEspecies() { return c->lote({{1, 10, 3000, 10.5}, {2, 6, 1500, 9.8}}); }
    // Three payment forms whose shares add up to 100 %. Form 1 falls due on the billing date
    // itself, forms 30 and 60 that many days later.
    void tresParcelas() {
        c->formaPagamento(1, 33.33);
        c->formaPagamento(30, 33.33);
        c->formaPagamento(60, 33.34);
    }
    // 0 means that the settlement has no note; the tests use this as their sign that nothing was
    // posted.
    double notaDo(double acerto) {
        return n("SELECT NVL(SEQUENCIAL_NOTA_ENTRADA, 0) FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :a", {{"a", acerto}});
    }
    // Rows that hang on a note that does not exist, or on this settlement without its note.
    double orfaos(double acerto) {
        // Adds up seven counts, so 0 means that none of them found a stray row. Five look through
        // whole tables and two at this settlement alone. A payment line also counts when it names
        // another note than its settlement does, and a note of origin 'F' counts as soon as no
        // settlement points at it.
        return n(
            "SELECT (SELECT COUNT(*) FROM KARVO_PEC.ITEM_ESPECIE_NOTA I WHERE NOT EXISTS (SELECT 1 FROM "
            "KARVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA)) + "
            "(SELECT COUNT(*) FROM KARVO_MAT.TRIBUTACAO_ENTRADA T WHERE NOT EXISTS (SELECT 1 FROM "
            "KARVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA)) + "
            "(SELECT COUNT(*) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA A WHERE NOT EXISTS (SELECT 1 FROM "
            "KARVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA)) + "
            "(SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL AND "
            "NOT EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = "
            "T.SEQUENCIAL_NOTA_ENTRADA)) + "
            "(SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.ID_ACERTO = :a AND NOT EXISTS "
            "(SELECT 1 FROM KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = F.ID_ACERTO AND "
            "A.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA)) + "
            "(SELECT COUNT(*) FROM KARVO_PEC.ACERTO_NOTA_FISCAL F WHERE F.ID_ACERTO = :a AND NOT EXISTS "
            "(SELECT 1 FROM KARVO_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA)) + "
            "(SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA N WHERE N.ORIGEM = 'F' AND NOT EXISTS (SELECT 1 FROM "
            "KARVO_PEC.ACERTO A WHERE A.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)) FROM DUAL",
            {{"a", acerto}});
    }
    // Made anew for each test in SetUp.
    std::unique_ptr<Cenario> c;
};

TEST_F(Lancamento, ANewSettlementBecomesItsNoteWithItemsTaxesAndPaymentLines) {
    const double lote = loteDuasEspecies();
    tresParcelas();
    Cenario::Valores v;
    // A net value that the three shares cannot divide exactly: 33.33 + 33.33 + 33.34 = 100.00,
    // which leaves one cent to place.
    v.liquido = 100.01;
    const double acerto = c->novo(v);
    c->campos.NumeroLote = lote;
    // Asks the save to generate the note's values and payment lines. The save clears it, so a
    // later save that should regenerate has to set it again.
    c->campos.gerando_acerto = true;
    c->grava();

    const double nota = notaDo(acerto);
    // Stops the test here, because with note 0 the queries below would look at no rows at all.
    ASSERT_GT(nota, 0);
    // After a good save the form knows its note and is in situation 'A', and both the regeneration
    // flag and the lot number are used up.
    EXPECT_EQ(c->campos.nota_entrada, nota);
    EXPECT_EQ(c->campos.situacao_acerto, "A");
    EXPECT_FALSE(c->campos.gerando_acerto);
    EXPECT_EQ(c->campos.NumeroLote, 0);
    // The company's own numbering without a series of its own: the number is the key.
    EXPECT_EQ(n("SELECT NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}}),
              nota);
    // Header values that come from the scenario and the company's parameters, not from the lot.
    EXPECT_EQ(linhas("SELECT SERIE, ESPECIE, ORIGEM, CONFERIDA, SITUACAO, UF, DATA_EMISSAO, CODIGO_FORNECEDOR, "
                     "SEQUENCIAL_CATEGORIA_ENTRADA, FORMA_PGTO_SEFAZ FROM KARVO_MAT.NOTA_ENTRADA "
                     "WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                     {{"n", nota}}),
              "1:NF:F:N:F:MT:18/12/2026:501:10:15");
    // Funrural as a discount (DESTACA_FUNRURAL_NOTA 1): products 46200 + 693, discount 693; ICMS aliquot
    // from outside the company's state.
    EXPECT_EQ(linhas("SELECT VALOR_TOTAL, TOTAL_PRODUTOS, DESCONTOS, ALIQUOTA_ICMS FROM KARVO_MAT.NOTA_ENTRADA "
                     "WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                     {{"n", nota}}),
              "46200:46893:693:12");

    // One item per species: 3000 x 10.5 = 31500 and 1500 x 9.8 = 14700, together the 46200 of the
    // note. The Funrural of 1.5 % on that is the 693 checked next.
    EXPECT_EQ(linhas("SELECT ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA "
                     "FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY ID_ESPECIE_GADO",
                     {{"n", nota}}),
              "1:3000:10.5:31500:KG 2:1500:9.8:14700:KG");
    // The taxes of the items: ICMS and Funrural at the settlement's aliquot.
    EXPECT_EQ(n("SELECT IMPOSTO_CREDITADO FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n "
                "AND CODIGO_TIPO_IMPOSTO = 7",
                {{"n", nota}}),
              693);
    // Just ICMS and Funrural: supplier 501 is a natural person, so no IRRF or CSLL row is added.
    EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}}),
              2);

    // 33.33 %, 33.33 % and 33.34 % of 100.01, each to the cent, due by the billing date plus the form's
    // days; each line gets its payable title, and the remainder (100.01 - 100.00) lands on the line of
    // the smallest title, its title following.
    EXPECT_EQ(linhas("SELECT CODIGO_FORMA_PAGAMENTO, VALOR, DATA, CODIGO_EMPENHO, SITUACAO_PAGAMENTO FROM "
                     "KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :a AND SEQUENCIAL_NOTA_ENTRADA = :n "
                     "ORDER BY ID_ACERTO_FORMA_PAGAMENTO",
                     {{"a", acerto}, {"n", nota}}),
              "1:33.34:18/12/2026:701:C 30:33.33:17/01/2027:702:C 60:33.34:16/02/2027:702:C");
    // The form is left on the last line made, the one with the highest key.
    EXPECT_EQ(c->campos.acerto_forma_pagamento,
              n("SELECT MAX(ID_ACERTO_FORMA_PAGAMENTO) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO"));
    // Follows each line to its title by the title's key and also asks for the same note on the
    // title, so a line without a title, or with one of another note, is missing from the result.
    const QString titulos =
        "SELECT T.NUMERO_TITULO, T.VALOR, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.CODIGO_FORNECEDOR, T.CODIGO_EMPRESA, "
        "T.CODIGO_EMPENHO, T.ORIGEM, T.SITUACAO_APROVACAO FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F, "
        "KARVO_FIN.TITULO_PAGAR T WHERE F.ID_ACERTO = :a AND T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR "
        "AND T.SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY F.ID_ACERTO_FORMA_PAGAMENTO";
    // Converted to an integer first: a double would be printed with six digits and turn a long key
    // into exponent form.
    const QString numero = QString::number(qlonglong(nota));
    // A title's number is the note's key followed by a two-digit sequence. The first two titles
    // tie at 33.33, and the spare cent goes to the earlier one.
    EXPECT_EQ(linhas(titulos, {{"a", acerto}, {"n", nota}}),
              numero + "01:33.34:18/12/2026:18/12/2026:501:1:701:M:N " + numero +
                  "02:33.33:18/12/2026:17/01/2027:501:1:702:M:N " + numero +
                  "03:33.34:18/12/2026:16/02/2027:501:1:702:M:N");

    // Saved again with its values regenerated: the lines are made anew, and
    // so are their titles, but for a settled one, which stays in the
    // payables without its line.
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE WHERE NUMERO_TITULO = :t",
         {{"t", numero + "02"}});
    // The dataset must be back in edit state before the settlement can be saved again.
    c->Q_Acerto->Edit();
    c->campos.gerando_acerto = true;
    c->grava();
    // The titles 01 and 03 were deleted with their lines, so their numbers are free again. 02 is
    // still held by the settled title and is skipped, which makes the new sequence 01, 03, 04.
    EXPECT_EQ(linhas(titulos, {{"a", acerto}, {"n", nota}}),
              numero + "01:33.34:18/12/2026:18/12/2026:501:1:701:M:N " + numero +
                  "03:33.33:18/12/2026:17/01/2027:501:1:702:M:N " + numero +
                  "04:33.34:18/12/2026:16/02/2027:501:1:702:M:N");
    // The settled title must be the only one of the note without a line; a further number here
    // would be a title the regeneration forgot to delete.
    EXPECT_EQ(linhas("SELECT NUMERO_TITULO FROM KARVO_FIN.TITULO_PAGAR T WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND "
                     "NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.SEQUENCIAL_TITULO_PAGAR = "
                     "T.SEQUENCIAL_TITULO_PAGAR)",
                     {{"n", nota}}),
              numero + "02");
    EXPECT_EQ(orfaos(acerto), 0);
}

// The advances chosen for the order: a financial advance with its title 801
// and an advance of the order without a title.
void adiantamentos(hostdb::Session& s, const QVariant& ordem) {
    // Each call adds another pair of rows without clearing earlier ones, so a caller that repeats
    // it on the same data deletes first, as `prepara` does.
    s.execute(
        "INSERT INTO KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, VALOR, TIPO, "
        "ID_ADIANTAMENTO_COMPRA_GADO, TITULO_PAGAR) VALUES (:o, NULL, 1000, 'FINANCEIRO', 801, 1)",
        {{"o", ordem}});
    s.execute(
        "INSERT INTO KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (ID_ORDEM_COMPRA_GADO, CODIGO_EMPENHO, VALOR, TIPO, "
        "ID_ADIANTAMENTO_COMPRA_GADO, TITULO_PAGAR) VALUES (:o, 705, 500, 'COMPRA', 77, 0)",
        {{"o", ordem}});
}

TEST_F(Lancamento, AFailureAtAnyStepLeavesTheWholePostingOrNoneOfIt) {
    const double lote = loteDuasEspecies();
    tresParcelas();
    // The title and the advance that the chosen rows refer to by 801 and 77. The title starts
    // without a note, which is how `nada` expects to find it again.
    exec("INSERT INTO KARVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR) VALUES (801, 1, 1000)");
    exec(
        "INSERT INTO KARVO_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, "
        "CODIGO_EMPENHO, VALOR) VALUES (77, :o, 705, 500)",
        {{"o", c->tela.ordem}});
    // What a whole posting holds: the linked note, its two items, its taxes,
    // both advance links with the title pointing at the note, three lines.
    auto inteiro = [&](double acerto) {
        // Counts are compared for equality, so a doubled row breaks a whole posting just as a
        // missing one does.
        const double nota = notaDo(acerto);
        const hostdb::Params p{{"n", nota}, {"a", acerto}};
        return nota > 0 &&
               n("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", p) == 2 &&
               n("SELECT COUNT(*) FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", p) == 2 &&
               n("SELECT COUNT(*) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", p) ==
                   2 &&
               n("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 801 "
                 "AND SEQUENCIAL_NOTA_ENTRADA = :n",
                 p) == 1 &&
               n("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :a "
                 "AND SEQUENCIAL_NOTA_ENTRADA = :n",
                 p) == 3;
    };
    // Nothing posted: no note on the settlement, no payment lines, and title 801 free again for
    // the next attempt.
    auto nada = [&](double acerto) {
        return notaDo(acerto) == 0 &&
               n("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :a", {{"a", acerto}}) == 0 &&
               n("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 801 "
                 "AND SEQUENCIAL_NOTA_ENTRADA IS NULL") == 1;
    };
    auto notas = [&] { return n("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE ORIGEM = 'F'"); };
    // The advances chosen for the order and a new settlement row, as the
    // item dialog leaves them for the save.
    double acerto = 0;
    auto prepara = [&] {
        // Rows left by an earlier attempt would otherwise be posted as additional advances.
        exec("DELETE FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
        adiantamentos(*session, c->tela.ordem);
        c->campos.NumeroLote = lote;
        c->campos.gerando_acerto = true;
    };
    // The posting's own rows; the settlement row is the record editor's
    // save, which stands once the note's commit has taken it along.
    karvo_test::FaultHarness h(
        *session, {"KARVO_MAT.NOTA_ENTRADA", "KARVO_PEC.ITEM_ESPECIE_NOTA", "KARVO_MAT.TRIBUTACAO_ENTRADA",
                   "KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA", "KARVO_FIN.TITULO_PAGAR", "KARVO_PEC.ACERTO_FORMA_PAGAMENTO",
                   "KARVO_PEC.ACERTO_NOTA_FISCAL", "KARVO_MAT.VENCIMENTOS_NOTA"});
    // Puts the form back to a new settlement before a run. Pending edits are dropped and the list
    // is read again first. `campos` must be emptied before `prepara`, which writes the lot number
    // and the regeneration flag into it.
    h.reset = [&] {
        // A fault may have left the dataset closed, so its state is asked for only while it is
        // active.
        if (c->Q_Acerto->Active() && c->Q_Acerto->State() != dsBrowse) c->Q_Acerto->Cancel();
        if (c->Q_Acerto->Active()) c->Q_Acerto->CancelUpdates();
        c->Q_Acerto->Close();
        c->Q_Acerto->Open();
        c->campos = billing::CamposAcerto{};
        prepara();
        acerto = c->novo({});
    };
    // A failed clean-up is told with both failures.
    const QString limpeza = QStringLiteral("Erro ao excluir a Nota de Entrada do acerto: ");
    h.toldLeftover = [&](const karvo_test::FaultRun& r) { return r.error.contains(limpeza); };
    int duplicadas = 0;
    h.check = [&](const karvo_test::FaultRun& r) {
        // Run 0 must give a whole posting and needs no recovery.
        if (r.n == 0) {
            EXPECT_TRUE(inteiro(acerto));
            return;
        }
        if (r.failed) {
            EXPECT_TRUE(r.error.contains("falha injetada")) << r.error.toStdString();
        }
        // A run that hit a fault but did not fail must still be whole. A failed one may be whole,
        // empty or a leftover that was reported; anything in between is a half posting that nobody
        // was told about.
        EXPECT_TRUE(r.failed ? (inteiro(acerto) || nada(acerto) || r.leftover) : inteiro(acerto));
        // What the screen keeps: a note left behind keeps its key for the
        // next save; a note taken away leaves the settlement new.
        billing::CamposAcerto& f = c->campos;
        if (r.error.contains(limpeza)) {
            EXPECT_GT(f.nota_pendente, 0);
            EXPECT_EQ(f.nota_entrada, f.nota_pendente);
            EXPECT_GT(n("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                        {{"n", f.nota_pendente}}),
                      0);
        } else {
            EXPECT_EQ(orfaos(acerto), 0);
            EXPECT_EQ(f.nota_pendente, 0);
            // The form must match the database after a clean failure: back to 'N', no note key,
            // and the lot number kept. With the lot number cleared, the next save would write a
            // note without the lot's items.
            if (r.failed && nada(acerto)) {
                EXPECT_EQ(f.situacao_acerto, "N");
                EXPECT_EQ(f.nota_entrada, 0);
                EXPECT_EQ(f.NumeroLote, lote) << "the lot's items come with the next note";
            }
        }
        if (!r.failed) return;
        // The next save, with the database back, ends with one whole note.
        TQuery* q = c->Q_Acerto.get();
        // From here on the user's next attempt is played through, starting from whatever state the
        // failed save left the dataset in.
        if (!q->Active()) q->Open();  // a list read again while the faults lasted
        // An edit that is pending on some other record is dropped, so that the save does not write
        // the wrong settlement.
        if (q->State() != dsBrowse && q->FieldByName("ID_ACERTO")->Value().toDouble() != acerto) q->Cancel();
        // In browse state the settlement may or may not have survived: if it is found it is edited
        // again, if not a new one is made.
        if (q->State() == dsBrowse && !q->Locate("ID_ACERTO", acerto)) {
            c->campos.situacao_acerto = QStringLiteral("N");
            acerto = c->novo({});  // the new row went with the failed save
        }
        // The failed save may already have used up the chosen advances or changed the form's
        // flags, so both are set again.
        prepara();
        // A row still waiting in insert or edit state is saved as it stands.
        if (c->Q_Acerto->State() == dsBrowse) c->Q_Acerto->Edit();
        c->grava();
        EXPECT_TRUE(inteiro(acerto));
        EXPECT_EQ(orfaos(acerto), 0);
        EXPECT_EQ(c->campos.nota_pendente, 0);
        // Counted and not asserted on the spot, so that all positions run and the total is
        // reported once at the end.
        if (notas() != 1) ++duplicadas;
    };
    const int passos = h.run([&] { c->grava(); });
    // Guards against a harness that injects next to nothing and so lets the test pass without
    // testing.
    EXPECT_GT(passos, 20);
    EXPECT_EQ(duplicadas, 0) << "positions that left a second note";
    // At least one run must reach the branch for a failed clean-up, otherwise the checks on
    // `nota_pendente` above would never have been exercised.
    EXPECT_GT(std::count_if(h.runs().begin(), h.runs().end(), [](const auto& r) { return r.leftover; }), 0)
        << "some clean-ups failed with the steps they undo";
}

TEST_F(Lancamento, FailingStepsRaiseTheirOwnTextWithTheDatabaseMessage) {
    const double lote = loteDuasEspecies();
    tresParcelas();
    struct Caso {
        const char* rotina;  // the routine made to fail, or the statement's text
        int chamada;  // which call of it fails
        const char* prefixo;
    };
    // The text depends on which call fails: the third call of the taxation routine is reported
    // with the step's own prefix, while its first call and the other taxes pass the database
    // message on unchanged.
    const Caso casos[] = {
        {"KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO", 3,
         "Erro ao gerar a Tributação Nota de Entrada: \nORA-20999: falha"},
        {"KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO", 1, "ORA-20999: falha"},
        {"KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.CALCULA_OUTROS_IMPOSTOS", 1, "ORA-20999: falha"},
    };
    for (const Caso& caso : casos) {
        const hostdb::Routine original = *hostdb::findRoutine(caso.rotina);
        int chamadas = 0;
        hostdb::Routine falha = original;
        // The body refers to locals of this iteration, so the original must be registered again
        // before the iteration ends. The save's exceptions are caught below, so that line is
        // reached.
        falha.body = [&](hostdb::CallContext& ctx) -> QVariant {
            // One call fails; those before and after it run the real routine.
            if (++chamadas == caso.chamada) hostdb::raiseApplicationError(20999, "falha");
            return original.body(ctx);
        };
        hostdb::registerRoutine(falha);
        adiantamentos(*session, c->tela.ordem);
        const double acerto = c->novo({});
        c->campos.NumeroLote = lote;
        c->campos.gerando_acerto = true;
        QString texto;
        try {
            c->grava();
        } catch (const std::exception& e) {
            texto = QString::fromUtf8(e.what());
        }
        // Restored before the checks, so that the next case begins with working routines.
        hostdb::registerRoutine(original);
        // Compared as a whole and not by a part, so a doubled prefix or a lost line break is
        // noticed.
        EXPECT_EQ(texto, QString::fromUtf8(caso.prefixo)) << caso.rotina << " " << caso.chamada;
        EXPECT_EQ(notaDo(acerto), 0) << caso.rotina;
        EXPECT_EQ(orfaos(acerto), 0) << caso.rotina;
        // Drops the unsaved settlement and reads the list again, so that the next case does not
        // save this one's row along with its own.
        c->Q_Acerto->Cancel();
        c->Q_Acerto->CancelUpdates();
        c->Q_Acerto->Close();
        c->Q_Acerto->Open();
        exec("DELETE FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA");
    }
}

// Items of one whole lot of two species (Boi 10 heads, 3000 kg at 10.50;
// Vaca 6 heads, 1500 kg at 9.80), worked out by hand.
TEST_F(Lancamento, NoteItemsSpreadExpensesIcmsFunruralAndOccurrencesOverTheSpecies) {
    const double lote = loteDuasEspecies();
    struct Caso {
        const char* nome;
        // Changes just what the case is about; the loop fills in the common values first.
        std::function<void(billing::ContextoItens&, billing::ParametrosItensNota&)> ajusta;
        const char* esperado;  // species:quantity:subtotal:unit value
    };
    const Caso casos[] = {
        {"per kg, expenses 462 split by value; no occurrence keeps 6 decimals", [](auto&, auto& p) { p.DESPESA = 462; },
         "1:3000:31185:10.395 2:1500:14553:9.702"},
        {"an occurrence of 100 spread by quantity (0.33 to Vaca), unit values to 3 decimals",
         [](auto&, auto& p) {
             // By value, 462 splits into 315 for Boi and 147 for Vaca. By quantity, Vaca has 1500
             // of 4500 kg, rounded to 0.33, so it bears 33 of the 100 and Boi 67: 31500 - 315 - 67
             // = 31118 and 14700 - 147 - 33 = 14520.
             p.DESPESA = 462;
             p.VALOR_OCORRENCIA = 100;
         },
         "1:3000:31118:10.373 2:1500:14520:9.68"},
        {"by heads and the arroba, Funrural 1.5 % taken off the items",
         [](auto& x, auto& p) {
             // An arroba is 15 kg: Boi has 200 at 10.50 = 2100, less 1.5 % = 2068.5, over 10 heads
             // 206.85. Vaca has 100 at 9.80 = 980, less 14.7 = 965.3, over 6 heads 160.883333.
             x.unidadeNota = "CB";
             x.porArroba = true;
             p.DESTACA_FUNRURAL = 0;
             p.ALIQUOTA_FUNRURAL = 1.5;
         },
         "1:10:2068.5:206.85 2:6:965.3:160.883333"},
        {"by heads, an occurrence of 50: 0.375 of the heads rounds to 0.38",
         [](auto& x, auto& p) {
             // Vaca has 6 of 16 heads and bears 0.38 x 50 = 19. Boi's 0.625 rounds to 0.62 and
             // bears 31, so both shares still add up to the 50.
             x.unidadeNota = "CB";
             p.VALOR_OCORRENCIA = 50;
         },
         "1:10:31469:3146.9 2:6:14681:2446.833"},
        {"the ICMS advance of 100 shared and added to the items",
         [](auto& x, auto& p) {
             // Shared by value: Boi gets 31500 / 46200 of 100 = 68.18 and Vaca 31.82. Unlike the
             // expenses, the amount is added.
             x.imprimeDespesas = true;
             x.ratearIcms = true;
             p.ADIANTAMENTO_ICMS = 100;
         },
         "1:3000:31568.18:10.522727 2:1500:14731.82:9.821213"},
        {"no ICMS share for a ranch in a state of region DE",
         [](auto& x, auto& p) {
             // Same settings as the case before except for the region, so the unchanged subtotals
             // 31500 and 14700 are due to the region alone.
             x.imprimeDespesas = true;
             x.ratearIcms = true;
             x.regiaoUf = "DE";
             p.ADIANTAMENTO_ICMS = 100;
         },
         "1:3000:31500:10.5 2:1500:14700:9.8"},
    };
    for (const Caso& caso : casos) {
        // New objects for each case, so that no setting carries over from the one before.
        billing::ContextoItens x;
        x.unidadeNota = "KG";
        billing::ParametrosItensNota p;
        p.ID_LOTE_ABATE = lote;
        p.SITUACAO = 1;
        p.DESTACA_FUNRURAL = 1;
        // Runs after the common values, because some cases override them, for example the unit and
        // DESTACA_FUNRURAL.
        caso.ajusta(x, p);
        QStringList itens;
        for (const billing::ItemNota& it : billing::Q_CalculaItensNota(*session, p, x))
            itens << QString("%1:%2:%3:%4")
                         .arg(it.ESPECIE.toString())
                         .arg(it.QUANTIDADE, 0, 'g', 15)
                         .arg(it.SUBTOTAL, 0, 'g', 15)
                         .arg(it.VALOR_UNITARIO, 0, 'g', 15);
        EXPECT_EQ(itens.join(' '), QString::fromUtf8(caso.esperado)) << caso.nome;
    }
}

// Grouping by unit price: two prices of one species make two items, with heads.
TEST_F(Lancamento, GroupingByUnitPriceGivesOneItemPerSpeciesAndPrice) {
    // The first and third rows share the price 10.5 and merge: 3600 kg, 37800 and 12 heads. The
    // row at 11 stays an item of its own.
    const double lote = c->lote({{1, 10, 3000, 10.5}, {1, 4, 1000, 11}, {1, 2, 600, 10.5}});
    billing::ContextoItens x;
    x.unidadeNota = "KG";
    QStringList itens;
    for (const billing::ItemNota& it : billing::Q_CalculaItensNotaValorUnitario(*session, 0, lote, x))
        itens << QString("%1:%2:%3:%4:%5")
                     .arg(it.ESPECIE.toString())
                     .arg(it.VALOR_UNITARIO)
                     .arg(it.QUANTIDADE)
                     .arg(it.SUBTOTAL)
                     .arg(it.QUANTIDADE_CABECAS);
    EXPECT_EQ(itens.join(' '), "1:10.5:3600:37800:12 1:11:1000:11000:4");
}

TEST_F(Lancamento, ANoteIsRewrittenWhenTheSettlementChangesAndIncentiveItemsStay) {
    const double lote = loteDuasEspecies();
    const double acerto = c->novo({});
    c->campos.NumeroLote = lote;
    c->campos.gerando_acerto = true;
    c->grava();
    const double nota = notaDo(acerto);
    ASSERT_GT(nota, 0);
    // The first save cleared NumeroLote and the second does not set it again, so the lot is tied
    // to the settlement here.
    c->liga(acerto, lote);
    exec(
        "INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, "
        "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, INCENTIVO_PRECOCE) VALUES (9001, :n, 3, 1, 250, 250, 1)",
        {{"n", nota}});

    // The Vaca price row goes and the Boi weight changes: the note follows.
    exec("DELETE FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :l AND ID_ESPECIE_GADO_NOTA = 2", {{"l", lote}});
    // One price row is left by now, so this reaches Boi alone: 2000 kg x 10.5 = 21000, with a
    // Funrural of 315, the values given to the form below.
    exec("UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET PESO_LIQUIDO = 2000 WHERE ID_LOTE_ABATE = :l", {{"l", lote}});
    c->Q_Acerto->Edit();
    Cenario::Valores v;
    v.bruto = 21000;
    v.liquido = 20685;
    v.funrural = 315;
    c->valores(v);
    c->campos.gerando_acerto = true;
    c->grava();

    // The note keeps its key: it is rewritten in place and not deleted and made anew, so whatever
    // refers to it stays valid.
    EXPECT_EQ(notaDo(acerto), nota);
    EXPECT_EQ(linhas("SELECT VALOR_TOTAL, TOTAL_PRODUTOS, DESCONTOS FROM KARVO_MAT.NOTA_ENTRADA "
                     "WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                     {{"n", nota}}),
              "21000:21315:315");
    // The Vaca item is gone and the Boi item has the new weight. The incentive item keeps its 250,
    // which is not part of the note's total of 21000.
    EXPECT_EQ(linhas("SELECT ID_ESPECIE_GADO, QUANTIDADE, VALOR_TOTAL FROM KARVO_PEC.ITEM_ESPECIE_NOTA "
                     "WHERE SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY ID_ESPECIE_GADO",
                     {{"n", nota}}),
              "1:2000:21000 3:1:250");
    // Without a regeneration only the row is written; the note keeps its values.
    c->Q_Acerto->Edit();
    // A value that could not be mistaken for the note's, to show which of the two rows the save
    // has written.
    v.bruto = 1;
    c->valores(v);
    c->grava();
    EXPECT_EQ(n("SELECT VALOR_TOTAL FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}}),
              21000);
    EXPECT_EQ(n("SELECT VALOR_BRUTO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :a", {{"a", acerto}}), 1);
}

TEST_F(Lancamento, WithoutANoteOnlyTheSettlementRowIsWritten) {
    const double lote = loteDuasEspecies();
    tresParcelas();
    struct Caso {
        const char* nome;
        std::function<void(Cenario&)> ajusta;
    };
    const Caso casos[] = {
        {"notes issued by the rancher (CheckBox1)", [](auto& x) { x.tela.terceiros = true; }},
        {"an entry category that fails its check", [](auto& x) { x.tela.categoriaValida = false; }},
        {"a SEFAZ payment means that fails its check", [](auto& x) { x.tela.sefazValido = false; }},
        {"the bare row before producer notes (NFP)", [](auto& x) { x.campos.situacao_acerto = "NFP"; }},
    };
    for (const Caso& caso : casos) {
        // The first three cases change `tela`, which is put back after each; the last one changes
        // `campos`.
        lancamento_test::Tela antes = c->tela;
        const double acerto = c->novo({});
        // Applied after `novo`, so that the case's setting is the one in force at the save.
        caso.ajusta(*c);
        c->campos.NumeroLote = lote;
        c->campos.gerando_acerto = true;
        c->grava();
        // The save itself must succeed: leaving the note out is a normal outcome here and not an
        // error.
        EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :a", {{"a", acerto}}), 1) << caso.nome;
        EXPECT_EQ(notaDo(acerto), 0) << caso.nome;
        EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :a", {{"a", acerto}}), 0)
            << caso.nome;
        c->tela = antes;
    }
    EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE ORIGEM = 'F'"), 0);
}

TEST_F(Lancamento, ATransferPurchaseWithoutItsCommitmentStopsAtTheFirstLine) {
    const double lote = loteDuasEspecies();
    tresParcelas();
    // Together with the NULL commitment set below, this makes the payment step refuse its first
    // line.
    c->tela.transferencia = 1;
    exec(
        "UPDATE KARVO_PEC.PARAMETROS SET ESPECIE_TRANSFERENCIA = 4, EMPENHO_TRANSFERENCIA = NULL WHERE CODIGO_EMPRESA = 1");
    const double acerto = c->novo({});
    c->campos.NumeroLote = lote;
    c->campos.gerando_acerto = true;
    // The check's text goes to the screen, which shows it in an error box.
    QString aviso;
    // Catches just the notice type, so any other exception fails the test instead of passing as
    // the expected warning.
    try {
        c->grava();
    } catch (const billing::EAvisoLancamento& e) {
        aviso = e.Message();
    }
    EXPECT_EQ(aviso, QString::fromUtf8("ATENÇÃO: Informar o Empenho Transferência no cadastro de Parâmetro Compra de "
                                       "Gado, na aba geral "));
    EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :a", {{"a", acerto}}), 0);
    // The refusal comes during the payment lines, so the note must be undone as well, and the form
    // goes back to 'N' so that the next save treats the settlement as new.
    EXPECT_EQ(notaDo(acerto), 0);
    EXPECT_EQ(orfaos(acerto), 0);
    EXPECT_EQ(c->campos.situacao_acerto, "N");
}

// A rancher without a supplier row would get a note that no list shows.
TEST_F(Lancamento, ARancherWithoutASupplierIsRefusedAndNothingIsWritten) {
    const double lote = loteDuasEspecies();
    tresParcelas();
    const double acerto = c->novo({});
    // Cleared on the pending row before the save, so the refusal has to come from the posting
    // itself.
    c->Q_Acerto->FieldByName("CODIGO_FORNECEDOR")->Clear();
    c->campos.NumeroLote = lote;
    c->campos.gerando_acerto = true;
    QString erro;
    try {
        c->grava();
    } catch (const std::exception& e) {
        // The message holds accented letters, so its bytes are read as UTF-8 before the
        // comparison.
        erro = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(erro.contains("não tem cadastro de fornecedor")) << erro.toStdString();
    EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE ORIGEM = 'F'"), 0);
    EXPECT_EQ(n("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :a", {{"a", acerto}}), 0);
}

TEST_F(Lancamento, TheProducerNotesIcmsIsStoredOnTheNote) {
    const double lote = loteDuasEspecies();
    // Two producer notes of the order and ranch: one of Boi only (ICMS 120, freight ICMS 7), one half Boi,
    // half Garrote by value (ICMS 80): 120 + 40 + 7.
    auto nfp = [&](int id, int numero, double icms, double frete) {
        // The number is used for both number columns. The notes start without a settlement; the
        // link is set separately further down.
        exec(
            "INSERT INTO KARVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, NUMERO_NOTA, "
            "NUMERO_NOTA_FISCAL_PRODUTOR, ID_PROPRIEDADE_RURAL, VALOR_ICMS, VALOR_ICMS_FRETE_REC_ORIGEM) "
            "VALUES (:i, :o, :n, :n, :p, :icms, :f)",
            {{"i", id}, {"o", c->tela.ordem}, {"n", numero}, {"p", c->tela.propriedade}, {"icms", icms}, {"f", frete}});
    };
    auto item = [&](int id, int nota, int especie, double valor) {
        exec(
            "INSERT INTO KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL_PRODUTOR, "
            "ID_ESPECIE_GADO, QUANTIDADE, VALOR_TOTAL) VALUES (:i, :n, :e, 1, :v)",
            {{"i", id}, {"n", nota}, {"e", especie}, {"v", valor}});
    };
    // Note 7001 is all Boi and counts in full with 120. In 7002 Boi is 500 of 1000, so half of the
    // 80 counts. Garrote, species 4, is not in the lot.
    nfp(7001, 55, 120, 7);
    item(1, 7001, 1, 1000);
    nfp(7002, 56, 80, 0);
    item(2, 7002, 1, 500);
    item(3, 7002, 4, 500);
    const double acerto = c->novo({});
    c->campos.NumeroLote = lote;
    c->campos.gerando_acerto = true;
    // Only the first note is linked to the settlement; the freight ICMS counts for linked notes.
    exec("UPDATE KARVO_PEC.NOTA_FISCAL_PRODUTOR SET ID_ACERTO = :a WHERE ID_NOTA_FISCAL_PRODUTOR = 7001",
         {{"a", acerto}});
    // The link above needs the key from `novo` and has to be in place before this save, which adds
    // up the ICMS.
    c->grava();
    const double nota = notaDo(acerto);
    // Reads the stored value anew at each call, so it can be compared before and after the second
    // save.
    auto icms = [&] {
        return n("SELECT ICMS_REC_ORIGEM FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                 {{"n", nota}});
    };
    EXPECT_EQ(icms(), 167);  // GERA_ICMS_NFP 0: every note of the order and ranch
    // The session's replication mode must be at 0 once the save is over, since the session goes on
    // to be used for other work.
    EXPECT_EQ(session->state().vars["KARVO.PKG_RPL.REPLICATION_MODE"].toInt(), 0);
    // GERA_ICMS_NFP 1: only the settlement's notes, at every save.
    exec("UPDATE KARVO_PEC.PARAMETROS SET GERA_ICMS_NFP = 1 WHERE CODIGO_EMPRESA = 1");
    c->Q_Acerto->Edit();
    c->grava();
    // Without the unlinked note 7002 its share of 40 drops out: 120 + 7 = 127. The save did not
    // ask for a regeneration, so the ICMS is brought up to date regardless of that flag.
    EXPECT_EQ(icms(), 127);
}

TEST_F(Lancamento, ANetValueOfZeroLeavesOnlyTheComplementOccurrenceLines) {
    const double lote = loteDuasEspecies();
    tresParcelas();
    const double acerto = c->novo({});
    c->campos.NumeroLote = lote;
    c->campos.gerando_acerto = true;
    c->grava();
    // Marks the last line made, form 60, as a complement occurrence line; the other two stay
    // ordinary lines.
    exec(
        "UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET NOTA_OCORRENCIA_COMPLEMENTO = 1 WHERE ID_ACERTO_FORMA_PAGAMENTO = "
        "(SELECT MAX(ID_ACERTO_FORMA_PAGAMENTO) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :a)",
        {{"a", acerto}});
    c->Q_Acerto->Edit();
    Cenario::Valores v;
    // With nothing to pay, the regeneration deletes the ordinary lines and makes no new ones,
    // while the marked line stays.
    v.liquido = 0;
    c->valores(v);
    c->campos.gerando_acerto = true;
    c->grava();
    EXPECT_EQ(linhas("SELECT CODIGO_FORMA_PAGAMENTO, NOTA_OCORRENCIA_COMPLEMENTO FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO "
                     "WHERE ID_ACERTO = :a",
                     {{"a", acerto}}),
              "60:1");
}

TEST_F(Lancamento, TheNewNoteIsNumberedByTheCompanysRule) {
    const double lote = loteDuasEspecies();
    // Gives series '1' a highest number of 41, so the next is 42. The outgoing note below takes
    // the raw-material series to 120, so the next there is 121.
    exec(
        "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, "
        "ORIGEM) VALUES (KARVO_MAT.SQ_NOTA_ENTRADA.NEXTVAL, 1, 41, '1', 'NF', 'D')");
    exec(
        "INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE) "
        "VALUES (KARVO_MAT.SQ_NOTA_SAIDA.NEXTVAL, 1, 120, '2', 'NFe')");
    exec(
        "UPDATE KARVO_VEN.PARAMETROS SET SERIE_MATERIA_PRIMA = '2', ESPECIE_MATERIA_PRIMA = 'NFe', UTILIZA_NFE = 0 "
        "WHERE CODIGO_EMPRESA = 1");
    struct Caso {
        const char* nome;
        QString calculo, serie;
        int controla, contabiliza;
        const char* esperado;  // number (K: the note's key), series, species
    };
    // The raw-material series needs control and a booked category together; with control alone the
    // number is the note's key. Without own numbering, series '1' is counted on and series '3'
    // falls back to the key.
    const Caso casos[] = {
        {"own numbering without a series of its own: the key", "METODO_F", "1", 0, 0, "K:1:NF"},
        {"own numbering, controlled and booked: the raw-material series", "METODO_F", "1", 1, 1, "121:2:NFe"},
        {"own numbering, controlled but not booked: the key", "METODO_F", "1", 1, 0, "K:1:NF"},
        {"no own numbering: the next number of the company's series", "METODO_C", "1", 0, 0, "42:1:NF"},
        {"no own numbering, series 3: the key", "METODO_C", "3", 0, 0, "K:3:NF"},
    };
    for (const Caso& caso : casos) {
        exec("UPDATE KARVO.CONFIG_KARVO SET CALCULO_FATURAMENTO = :c", {{"c", caso.calculo}});
        exec("UPDATE KARVO_PEC.PARAMETROS SET SERIE = :s WHERE CODIGO_EMPRESA = 1", {{"s", caso.serie}});
        exec("UPDATE KARVO_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = :c WHERE CODIGO_EMPRESA = 1",
             {{"c", caso.controla}});
        exec("UPDATE KARVO_MAT.CATEGORIA_NOTA_ENTRADA SET CONTABILIZAR = :c WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 10",
             {{"c", caso.contabiliza}});
        const double acerto = c->novo({});
        c->campos.NumeroLote = lote;
        // The regeneration flag is not set here: a new settlement gets its note and number without
        // it.
        c->grava();
        const double nota = notaDo(acerto);
        QString esperado = QString::fromUtf8(caso.esperado);
        // The key is known only after the save, so it is put in for K now; expectations without a
        // K stay as they are.
        esperado.replace("K", QString::number(nota));
        EXPECT_EQ(linhas("SELECT NOTA_ENTRADA, SERIE, ESPECIE FROM KARVO_MAT.NOTA_ENTRADA "
                         "WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                         {{"n", nota}}),
                  esperado)
            << caso.nome;
        // Remove it again so that it does not count for the next number.
        billing::Q_Exclui_Nota(*session, nota, 0, c->tela.ordem);
    }
}

// The taxation routines the posting relies on: ICMS and Funrural over the
// items, the IRRF and CSLL withheld from a legal person, and their undoing.
TEST_F(Lancamento, TaxRowsFollowTheNoteTheCompanyAndTheSupplier) {
    // Withholding rates of the company. They lead to rows only for a supplier that is a legal
    // person.
    exec("UPDATE KARVO_PEC.PARAMETROS SET ALIQUOTA_IRRF = 1.5, ALIQUOTA_CSLL = 1 WHERE CODIGO_EMPRESA = 1");
    // Supplier 502 stands for the legal person 1004, next to supplier 501, who is a natural
    // person.
    exec(
        "INSERT INTO KARVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) "
        "SELECT 502, ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1004");
    auto nota = [&](int chave, int fornecedor) {
        exec(
            "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
            "TOTAL_PRODUTOS, ALIQUOTA_ICMS, VALOR_ICMS, ORIGEM) VALUES (:n, 1, :f, 1234.56, 12, 80, 'X')",
            {{"n", chave}, {"f", fornecedor}});
        exec(
            "INSERT INTO KARVO_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, ID_ESPECIE_GADO, "
            "VALOR_TOTAL) VALUES (:n, :n, 1, 1234.56)",
            {{"n", chave}});
        // The taxation runs twice on purpose of the check: the results below show each tax once,
        // so a second run replaces the rows instead of adding to them.
        for (const char* rotina : {"gera_tributacao_faturamento(:n, 1)", "gera_tributacao_faturamento(:n, 1)",
                                   "calcula_outros_impostos(:n)"})
            exec(QString("BEGIN KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.%1; END;").arg(rotina), {{"n", chave}});
    };
    auto impostos = [&](int chave) {
        return linhas(
            "SELECT CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, IMPOSTO_CALCULADO "
            "FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY 1",
            {{"n", chave}});
    };
    nota(9101, 502);  // legal person: 1.5 % and 1 % of 1234.56, rounded to the cent
    // 1.5 % of 1234.56 is 18.5184, so 18.52, and 1 % is 12.3456, so 12.35. The ICMS credit is the
    // 80 stored on the note, not 12 % of the base. The last column is 1 for the withheld taxes and
    // 0 for ICMS.
    EXPECT_EQ(impostos(9101), "1:1234.56:12:80:0 5:1234.56:1.5:18.52:1 11:1234.56:1:12.35:1");
    nota(9102, 501);  // natural person: nothing withheld
    EXPECT_EQ(impostos(9102), "1:1234.56:12:80:0");
    exec("BEGIN KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.desfaz_calculo_IRRF_CSLL(9101); END;");
    // Undoing removes the two withheld rows and leaves the ICMS row alone.
    EXPECT_EQ(impostos(9101), "1:1234.56:12:80:0");
}

// A change of a settlement with its note runs inside the save's transaction:
// a failure at any step leaves the note, its items, taxes, advances and lines
// as they were before the save.
TEST_F(Lancamento, AFailedChangeLeavesTheNoteAsItWas) {
    const double lote = loteDuasEspecies();
    tresParcelas();
    const double acerto = c->novo({});
    c->campos.NumeroLote = lote;
    c->campos.gerando_acerto = true;
    c->grava();
    // Ties the lot to the settlement for the later saves, which start with NumeroLote already
    // cleared.
    c->liga(acerto, lote);
    const double nota = notaDo(acerto);
    // One text for everything the change touches: note, items, taxes, lines, number of advances
    // and the settlement's gross value. The rows are ordered, so equal content gives equal text.
    auto estado = [&] {
        const hostdb::Params p{{"n", nota}, {"a", acerto}};
        return linhas(
                   "SELECT VALOR_TOTAL, TOTAL_PRODUTOS FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                   p) +
               " | " +
               linhas(
                   "SELECT ID_ESPECIE_GADO, VALOR_TOTAL FROM KARVO_PEC.ITEM_ESPECIE_NOTA "
                   "WHERE SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY 1",
                   p) +
               " | " +
               linhas(
                   "SELECT CODIGO_TIPO_IMPOSTO, IMPOSTO_CREDITADO FROM KARVO_MAT.TRIBUTACAO_ENTRADA "
                   "WHERE SEQUENCIAL_NOTA_ENTRADA = :n ORDER BY 1",
                   p) +
               " | " +
               linhas(
                   "SELECT CODIGO_FORMA_PAGAMENTO, VALOR FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO "
                   "WHERE ID_ACERTO = :a ORDER BY 1",
                   p) +
               " | " +
               linhas("SELECT COUNT(*) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                      p) +
               " | " + linhas("SELECT VALOR_BRUTO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :a", p);
    };
    const QString antes = estado();
    // The form as it stands after the first save. Each run starts from this copy, since a failed
    // save may have changed the fields.
    const billing::CamposAcerto campos = c->campos;
    Cenario::Valores v;
    v.bruto = 40000;
    v.liquido = 39400;
    v.funrural = 600;
    // Both species now cost 9 per kg. This is done once, after `antes` was taken, and lot prices
    // are not part of `estado`, so the comparison is not disturbed.
    exec("UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET VALOR_UNITARIO = 9 WHERE ID_LOTE_ABATE = :l", {{"l", lote}});
    karvo_test::FaultHarness h(
        *session, {"KARVO_MAT.NOTA_ENTRADA", "KARVO_PEC.ITEM_ESPECIE_NOTA", "KARVO_MAT.TRIBUTACAO_ENTRADA",
                   "KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA", "KARVO_PEC.ACERTO_FORMA_PAGAMENTO", "KARVO_PEC.ACERTO"});
    // Brings the form back to the posted settlement with the change entered but not saved. The
    // edit begins only after the row was found again, and the flag is set after `campos` is
    // restored, which would overwrite it.
    h.reset = [&] {
        if (c->Q_Acerto->State() != dsBrowse) c->Q_Acerto->Cancel();
        c->Q_Acerto->CancelUpdates();
        c->Q_Acerto->Close();
        c->Q_Acerto->Open();
        // Ends this callback alone when the row is missing; the failure is still recorded for the
        // test.
        ASSERT_TRUE(c->Q_Acerto->Locate("ID_ACERTO", acerto));
        c->campos = campos;
        adiantamentos(*session, c->tela.ordem);
        c->Q_Acerto->Edit();
        c->valores(v);
        c->campos.gerando_acerto = true;
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // The note takes its totals from the form: 40000 + 600 = 40600. The items come from the
        // lot, 27000 + 13500 = 40500, whose 1.5 % is the Funrural of 607.5. The lines share 39400:
        // twice 13132.02 plus 13135.96. The 2 are the advances chosen in the reset.
        if (!r.failed) {
            EXPECT_EQ(estado(),
                      "40000:40600 | 1:27000 2:13500 | 1:0 7:607.5 | 1:13132.02 30:13132.02 60:13135.96 | 2 | 40000");
            return;
        }
        // Stricter than for a new settlement: no leftover is accepted, because the whole change is
        // one transaction.
        EXPECT_EQ(estado(), antes);
        // The settlement still has its note, so it must not fall back to 'N', which would make the
        // next save create another one.
        EXPECT_EQ(c->campos.situacao_acerto, "A");
    };
    EXPECT_GT(h.run([&] { c->grava(); }), 10);
}

// The IRRF and CSLL of a legal-person supplier follow the note when it is
// rewritten (the rewrite undoes them first).
TEST_F(Lancamento, WithheldTaxesFollowARewrittenNote) {
    exec("UPDATE KARVO_PEC.PARAMETROS SET ALIQUOTA_IRRF = 1.5, ALIQUOTA_CSLL = 1 WHERE CODIGO_EMPRESA = 1");
    // Turns the settlement's supplier into a legal person, so that the first save already
    // withholds IRRF and CSLL.
    exec("UPDATE KARVO_VEN.ENTIDADE SET TIPO_ENTIDADE = 'J' WHERE CODIGO_ENTIDADE = 1005");
    const double lote = loteDuasEspecies();
    const double acerto = c->novo({});
    c->campos.NumeroLote = lote;
    c->campos.gerando_acerto = true;
    c->grava();
    c->liga(acerto, lote);
    const double nota = notaDo(acerto);
    // Withheld taxes are told apart by IMPOSTO_CALCULADO = 1, which leaves out ICMS and Funrural.
    auto retidos = [&] {
        return linhas(
            "SELECT CODIGO_TIPO_IMPOSTO, BASE_CALCULO, IMPOSTO_CREDITADO FROM KARVO_MAT.TRIBUTACAO_ENTRADA "
            "WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND IMPOSTO_CALCULADO = 1 ORDER BY 1",
            {{"n", nota}});
    };
    // The base is the note's total of products, Funrural included: 46200 + 693 = 46893. 1.5 % of
    // it is 703.395, rounded to 703.4, and 1 % is 468.93.
    EXPECT_EQ(retidos(), "5:46893:703.4 11:46893:468.93");
    c->Q_Acerto->Edit();
    Cenario::Valores v;
    v.bruto = 40000;
    v.funrural = 600;
    c->valores(v);
    c->campos.gerando_acerto = true;
    c->grava();
    // The new base is 40000 + 600 = 40600, giving 609 and 406. One row for each tax shows that the
    // old ones were taken away; the lot's prices are unchanged, so the base follows the note and
    // not the items.
    EXPECT_EQ(retidos(), "5:40600:609 11:40600:406");
}

}  // namespace
}  // namespace billing_test
