// Closing a manual note in the database on the demo plant: the validation's
// divergences, the freight spread, the e-document row and the NF-e issued
// outside the system; the titles' deletion and total check; the referenced
// documents, their keys and the container checks.
#include "invoices/closing/fechamento_nota_avulsa.h"
#include "invoices/references/documentos_referenciados.h"
#include "invoices/rules/nota_avulsa_regras.h"
#include "invoices/titles/titulos_nota_avulsa.h"

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

namespace {

using karvo_test::DemoTest;

// Both helpers read through the fixture's session, so they see what the tested call wrote there.
// The divergences come straight from their table, while the note's status goes through the
// program's own reader.
class Fechamento : public DemoTest {
protected:
    QString situacaoNota(int nota) { return invoices::SituacaoNota(*session, nota); }
    QStringList divergencias(int nota) {
        // Ordering by the row's key keeps the messages in a fixed order. The tests compare whole
        // lists, so an extra, missing or swapped message fails.
        auto q = session->prepare("SELECT DESCRICAO FROM KARVO_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = :N "
                                  "ORDER BY ID_NOTA_SAIDA_DIVERGENCIA");
        q->bind("N", nota);
        q->execute();
        QStringList r;
        while (q->next()) r << q->value(0).toString();
        return r;
    }
};

// The cases build on one another: an adjustment works on note 15805 as the cases above it left it.
// Moving, dropping or running one alone changes what the later ones should expect.
TEST_F(Fechamento, TheValidationReplacesTheNotesDivergences) {
    struct Caso {
        const char* nome;
        // One or more statements separated by semicolons; an empty text changes nothing. A literal
        // inside a statement must not hold a semicolon, because the split below would cut it
        // there.
        const char* ajuste;  // run on note 15805 first
        QStringList esperadas;
    };
    // The discount cases turn on gross = VALOR_TOTAL + DESCONTO_VALOR. With 20 off the total and
    // 20 in the discount the items still make 1000; once the discount goes back to 0 they make 980
    // and the total differs. Setting 600 in the next case brings the sum back to 1000, so that
    // case reports just the client and the item. An item lacking two things gets one message that
    // joins them.
    const Caso casos[] = {
        {"total and an item without CST", "",
         {"Total dos produtos difere da soma dos itens", QString::fromUtf8("Item 2 sem situação tributária")}},
        {"fixed", "UPDATE KARVO_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '000' WHERE SEQUENCIAL_NOTA_SAIDA = 15805;"
                  "UPDATE KARVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 1000 WHERE SEQUENCIAL_NOTA_SAIDA = 15805",
         {}},
        {"the products total is the items' gross, before their discounts",
         "UPDATE KARVO_MAT.ITEM_NOTA_SERVICO SET DESCONTO_VALOR = 20, VALOR_TOTAL = VALOR_TOTAL - 20 "
         "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 15803",
         {}},
        {"a discount the total does not hold",
         "UPDATE KARVO_MAT.ITEM_NOTA_SERVICO SET DESCONTO_VALOR = 0 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 15803",
         {"Total dos produtos difere da soma dos itens"}},
        {"no client, an item without nature nor CST",
         "UPDATE KARVO_MAT.ITEM_NOTA_SERVICO SET VALOR_TOTAL = 600 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 15803;"
         "UPDATE KARVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 15805;"
         "UPDATE KARVO_MAT.ITEM_NOTA_SERVICO SET CODIGO_NATUREZA_OPERACAO = NULL, CODIGO_SITUACAO_TRIBUTARIA = NULL "
         "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 15803",
         {QString::fromUtf8("Cliente não informado"), QString::fromUtf8("Item 1 sem natureza de operação e situação tributária")}},
        {"no items: no total to compare", "DELETE FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 15805",
         {QString::fromUtf8("Cliente não informado")}},
    };
    for (const Caso& c : casos) {
        for (const QString& sql : QString::fromUtf8(c.ajuste).split(';', Qt::SkipEmptyParts)) exec(sql);
        // The call returns how many divergences it found. The list compared next has to match
        // exactly, so a message left over from the previous case would show up there.
        EXPECT_EQ(invoices::ValidaNotaAvulsa(*session, 15805), c.esperadas.size()) << c.nome;
        EXPECT_EQ(divergencias(15805), c.esperadas) << c.nome;
    }
}

// The shares follow the items' totals: 90 over 1200 and 600 gives 90 * 1200 / 1800 = 60 and 30.
// What rounding leaves over goes to a single item, so the shares add up to the freight again.
TEST_F(Fechamento, TheFreightIsSpreadByItemValueWithTheCentsOnTheLargest) {
    struct Caso {
        double frete;
        std::vector<double> totais, esperados;
    };
    // 100 over three equal items gives 33.33 three times, or 99.99, and the first takes the
    // missing cent. Items worth nothing offer no proportion, so the whole 10 falls on the first
    // and there is no division by a zero sum.
    const Caso casos[] = {{90, {1200, 600}, {60, 30}},
                          {100, {100, 100, 100}, {33.34, 33.33, 33.33}},
                          {10, {0, 0}, {10, 0}},
                          {0, {50, 50}, {0, 0}}};
    for (const Caso& c : casos) {
        // The item keys start again at 158100 in each case, and an item left from the case before
        // would take a share of the freight. The note is therefore emptied first.
        exec("DELETE FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 15804");
        for (size_t i = 0; i < c.totais.size(); ++i)
            exec("INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, VALOR_TOTAL) "
                 "VALUES (:I, 15804, :V)",
                 {{"I", 158100 + int(i)}, {"V", c.totais[i]}});
        // The routine is handed no amount, just the note, so the freight has to stand in the
        // note's row before the call.
        exec("UPDATE KARVO_MAT.NOTA_SAIDA SET FRETE = :F WHERE SEQUENCIAL_NOTA_SAIDA = 15804", {{"F", c.frete}});
        invoices::RateiaFreteNota(*session, 15804);
        // The key 158100 + i ties an expected share to its item, whatever order the routine takes
        // the items in.
        for (size_t i = 0; i < c.esperados.size(); ++i)
            EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_FRETE FROM KARVO_MAT.ITEM_NOTA_SERVICO "
                                    "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I",
                                    {{"I", 158100 + int(i)}})
                                 .toDouble(),
                             c.esperados[i])
                << c.frete << " item " << i;
    }
}

// Generating the e-document has to be repeatable: the first call creates the row and links it to
// the note, and a later one returns the same id without adding a row.
TEST_F(Fechamento, AClosedNoteGetsItsEDocumentRowOnceWithItsItems) {
    const QVariant id = invoices::GeraNFeNotaAvulsa(*session, 15804);
    // The checks below look the row up by this id, so without one there is nothing left to test.
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(scalar("SELECT ID_NOTA_FISCAL FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 15804"), id);
    // Joining the columns lets one comparison cover seven values. Oracle concatenates a null as
    // empty text, so an unfilled column appears as a gap between two bars.
    EXPECT_EQ(scalar("SELECT SITUACAO || '|' || ORIGEM || '|' || TO_CHAR(SEQUENCIAL_NOTA) || '|' || TO_CHAR(TIPO_DOCUMENTO) "
                     "|| '|' || SERIE || '|' || TO_CHAR(NUMERO_DOCUMENTO) || '|' || NATUREZA_OPERACAO "
                     "FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I",
                     {{"I", id}})
                  .toString(),
              QString::fromUtf8("D|A|15804|1|1|4583|NF-E EMITIDA FORA DO SISTEMA"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :I", {{"I", id}}), 2)
        << "each item once, though each item called the routine";
    // Past typing the row is the authority's: closing again keeps it.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :I", {{"I", id}});
    // The row now stands at 'A' instead of 'D'. The call still has to answer with its id, and the
    // count after it shows that no second row was made for the note.
    EXPECT_EQ(invoices::GeraNFeNotaAvulsa(*session, 15804), id);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_NFE.NOTA_FISCAL WHERE SEQUENCIAL_NOTA_SAIDA = 15804"), 1);
    // An error raised inside the PL/SQL block reaches the caller as hostdb::Error.
    EXPECT_THROW(session->execute("BEGIN KARVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(15801, 'F', 1); END;"), hostdb::Error);
}

// The rows start at 'D', so an 'A' afterwards can come from the tested call alone. Row 158101
// agrees with the note in everything; the other five differ in one column, and a condition dropped
// from the update would turn one of them to 'A'.
TEST_F(Fechamento, OnlyTheNotesOwnOutgoingRowsAreAuthorised) {
    // Rows of the note's number with one thing other than the note's each.
    struct Linha {
        int id;
        int sequencial, empresa, numero, tipo;
        const char* serie;
        const char* esperada;
    };
    // In order, the rows after the first differ in series, company, number, document type and
    // note.
    const Linha linhas[] = {{158101, 15804, 1, 4583, 1, "1", "A"}, {158102, 15804, 1, 4583, 1, "2", "D"},
                            {158103, 15804, 2, 4583, 1, "1", "D"}, {158104, 15804, 1, 4584, 1, "1", "D"},
                            {158105, 15804, 1, 4583, 0, "1", "D"}, {158106, 15805, 1, 4583, 1, "1", "D"}};
    for (const Linha& l : linhas)
        exec("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
             "TIPO_DOCUMENTO, SERIE, SITUACAO) VALUES (:I, :S, :E, :N, :T, :SE, 'D')",
             {{"I", l.id}, {"S", l.sequencial}, {"E", l.empresa}, {"N", l.numero}, {"T", l.tipo}, {"SE", l.serie}});
    // The argument holds note, series, company and number. The document type is not among them, so
    // the routine itself has to leave out row 158105, whose type is 0. The result is the number of
    // rows authorised.
    EXPECT_EQ(invoices::AutorizaNFeForaSistema(*session, {15804, "1", 1, 4583}), 1);
    for (const Linha& l : linhas)
        EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I", {{"I", l.id}}).toString(),
                  l.esperada)
            << l.id;
}

// The cancellation writes the note and its e-document, so an error at either table must not leave
// one cancelled without the other.
TEST_F(Fechamento, TheCancellationOfAManualNotesNFeIsWholeOrNothing) {
    const QVariant id = invoices::GeraNFeNotaAvulsa(*session, 15804);
    invoices::AutorizaNFeForaSistema(*session, {15804, "1", 1, 4583});
    // The note is put at 'I' before the harness starts, which makes this the state the
    // cancellation sets out from.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 15804");
    // A fixed moment with a time of day: reading 09:05 back shows that the hour given is stored,
    // neither cut to the date nor replaced by the clock.
    const QDateTime quando(QDate(2026, 12, 28), QTime(9, 5, 0));
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA", "KARVO_NFE.NOTA_FISCAL"});
    h.check = [&](const karvo_test::FaultRun& r) {
        // The values below hold for a run that went through; after a failed one this check has
        // nothing of its own to assert.
        if (r.failed) return;
        EXPECT_EQ(scalar("SELECT SITUACAO || '|' || TO_CHAR(DATA_CANCELAMENTO, 'HH24:MI') || '|' || JUSTIFICATIVA_CANCELAMENTO "
                         "FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 15804")
                      .toString(),
                  QString::fromUtf8("C|09:05|Erro na Digitação da Nota Fiscal"));
    };
    h.run([&] { invoices::CancelaNFeSistema(*session, id, quando); });
    // Without this the test would also pass if no fault had ever struck, having tried just the
    // undisturbed path.
    EXPECT_GT(h.failures(), 0);
    // Once cancelled, again changes nothing.
    invoices::CancelaNFeSistema(*session, id, quando);
    // The repeated call must neither throw nor move the note away from 'C'.
    EXPECT_EQ(situacaoNota(15804), "C");
}

// Three titles are generated: the first is settled and must survive the attempt to delete it, the
// second stays open and must go together with its link to the note.
TEST_F(Fechamento, ASettledTitleIsNotDeletedAndAnOpenOneGoesWithItsLinks) {
    session->execute("BEGIN KARVO_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(7601); END;");
    // Sorted by key, so t[0] is the lowest title and the indexes below mean the same title in
    // every run.
    auto q = session->prepare("SELECT SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER "
                              "WHERE SEQUENCIAL_NOTA_SAIDA = 7601 ORDER BY 1");
    q->execute();
    std::vector<QVariant> t;
    while (q->next()) t.push_back(q->value(0));
    // The query object is released before the same session goes on to change the titles it was
    // reading.
    q.reset();
    // A fatal check, because t[0] and t[1] are indexed below and a shorter list would be read past
    // its end.
    ASSERT_EQ(t.size(), 3u);
    // A filled DATA_BAIXA is what makes the title count as settled here; its value and its link
    // are left alone.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_RECEBER = :T",
         {{"T", t[0]}});
    // The refusal is the program's own RecusaNota, not a database error, and the count after it
    // shows the title still in place.
    EXPECT_THROW(invoices::ExcluiTituloNota(*session, t[0]), invoices::RecusaNota);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", t[0]}}), 1);

    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_RECEBER", "KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        // The link is checked as well as the title: deleting the title alone would leave the note
        // tied to a title that no longer exists.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                        {{"T", t[1]}}),
                  0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", t[1]}}),
                  0);
    };
    h.run([&] { invoices::ExcluiTituloNota(*session, t[1]); });
    EXPECT_GT(h.failures(), 0);
}

// The titles of a closed note carry its key, its species' bank and that
// bank's account; cancelling the note writes off the open ones, and a title
// with money received stops the cancellation.
TEST_F(Fechamento, TheNotesTitlesCarryItsKeyAndAccountAndDoNotOutliveItsCancellation) {
    // The species has to be on the note before the titles are generated, since the generation is
    // what gives them bank and account.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 7601");
    session->execute("BEGIN KARVO_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(7601); END;");
    // A species may have several approved accounts. The lowest one is expected, and MIN over no
    // rows gives null, which the check below stops on.
    const QVariant contaHomologada = scalar("SELECT MIN(SEQUENCIAL_CONTA_CORRENTE) FROM KARVO_FIN.HOMOLOGACAO_BOLETO "
                                            "WHERE ID_ESPECIE_COBRANCA = 2");
    ASSERT_FALSE(contaHomologada.isNull());
    // A title counts if the link and its own column both name the note and its bank and account
    // are the species'. Three out of three titles have to meet all of it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER T, KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                    "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = 7601 "
                    "AND T.SEQUENCIAL_NOTA_SAIDA = 7601 AND T.CODIGO_BANCO = 237 AND T.SEQUENCIAL_CONTA_CORRENTE = :C",
                    {{"C", contaHomologada}}),
              3);
    // A species without a bank leaves bank and account empty.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET ID_ESPECIE_COBRANCA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 15804");
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 7601 WHERE SEQUENCIAL_NOTA_SAIDA = 15804");
    session->execute("BEGIN KARVO_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(15804); END;");
    // More than zero is asked because a count of none would also come out if the generation had
    // made no title at all.
    EXPECT_GT(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 15804 "
                    "AND CODIGO_BANCO IS NULL AND SEQUENCIAL_CONTA_CORRENTE IS NULL"),
              0);

    // The cancellation is called with the e-document's id, so note 7601 needs its e-document
    // first.
    const QVariant id = invoices::GeraNFeNotaAvulsa(*session, 7601);
    ASSERT_FALSE(id.isNull());
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 7601");
    const QVariant primeiro = scalar("SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM KARVO_FIN.TITULO_RECEBER "
                                     "WHERE SEQUENCIAL_NOTA_SAIDA = 7601");
    const QString numero = scalar("SELECT NUMERO_TITULO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                                  {{"T", primeiro}}).toString();
    // Just the received amount changes and DATA_BAIXA stays empty. A part payment on a title that
    // is still open is thus enough to stop the cancellation.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 10 WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", primeiro}});
    const QDateTime quando(QDate(2026, 12, 28), QTime(9, 5, 0));
    // EXPECT_THROW would not look at the text, and the message has to name the number of the title
    // in the way. A call that returns normally is reported by hand.
    try {
        invoices::CancelaNFeSistema(*session, id, quando);
        ADD_FAILURE() << "a received title did not stop the cancellation";
    } catch (const hostdb::Error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(numero)) << e.what();
    }
    // The refusal leaves everything as it was: the note keeps 'I', and the two titles without
    // money received are still open along with the first.
    EXPECT_EQ(situacaoNota(7601), "I");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 7601 AND DATA_BAIXA IS NULL"),
              3);

    // With the received amount back at 0 the same call goes through, so that amount was the sole
    // obstacle.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 0 WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", primeiro}});
    invoices::CancelaNFeSistema(*session, id, quando);
    EXPECT_EQ(situacaoNota(7601), "C");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 7601 AND DATA_BAIXA IS NULL"),
              0);
    // The write-off carries the cancellation's date, 28/12/2026, and not the day the test runs;
    // type 'N' marks it on the three titles.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 7601 "
                    "AND CODIGO_TIPO_BAIXA = 'N' AND TRUNC(DATA_BAIXA) = TO_DATE('28/12/2026', 'DD/MM/YYYY')"),
              3);
}

// The call answers with a warning or with nothing. Both totals are formatted with two decimals
// before they are compared, so a difference the screen cannot show gives no warning.
TEST_F(Fechamento, TheTitlesTotalIsComparedAsTheScreenShowsIt) {
    // A note without titles counts as 0,00. With value_or a missing warning becomes an ordinary
    // failed comparison instead of an access to an empty optional.
    EXPECT_EQ(invoices::AvisoTotalTitulos(*session, 15805, 100.0).value_or(""),
              QString::fromUtf8("AVISO: O valor total das duplicatas ( 0,00 ) não confere com o total da nota ( 100,00 ) !"));
    // Stored values have cents; what the screen compares is the formatted text.
    for (double v : {33.33, 33.33, 33.34}) {
        // The sequence is read once and its value kept, because the title and its link to the note
        // have to carry the same key.
        const QVariant t = scalar("SELECT KARVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
        exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR) "
             "VALUES (:T, 1, 7601, :V)",
             {{"T", t}, {"V", v}});
        exec("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
             "VALUES (:T, 15805)",
             {{"T", t}});
    }
    // 33.33 + 33.33 + 33.34 reads 100,00, the same as the note.
    EXPECT_FALSE(invoices::AvisoTotalTitulos(*session, 15805, 100.0).has_value());
    EXPECT_FALSE(invoices::AvisoTotalTitulos(*session, 15805, 99.999).has_value()) << "99,999 reads 100,00";
    // One cent is the smallest difference the text shows, 100,01 against 100,00, and it already
    // warns.
    EXPECT_TRUE(invoices::AvisoTotalTitulos(*session, 15805, 100.01).has_value());
}

// Runs the program's own two queries, the page's list and the dialog's choice, so a parameter
// renamed in either SQL breaks the bind here.
class Referencias : public DemoTest {
protected:
    // A document becomes one text of kind, model, series and number. The columns are taken by
    // position and the third is skipped, so a change in the query's column order has to be
    // followed here.
    QStringList documentos(int nota) {
        auto q = session->prepare(invoices::SqlDocumentosReferenciados());
        q->bind("sequencial_nota_saida", nota);
        q->execute();
        QStringList r;
        while (q->next())
            r << QStringList{q->value(0).toString(), q->value(1).toString(), q->value(3).toString(),
                             q->value(4).toString()}
                     .join('|');
        return r;
    }
    // A category of 0 filters nothing. The period runs a year to either side of today, and the
    // note being edited is fixed at 15801, the one whose own and referenced documents must be left
    // out.
    QStringList disponiveis(int entidade, int tipo, int categoria = 0) {
        auto q = session->prepare(invoices::SqlDocumentosDisponiveis());
        q->bind("codigo_entidade", entidade);
        q->bind("categoria", categoria);
        q->bind("tipo_documento", tipo);
        q->bind("data_inicial", QDate::currentDate().addDays(-365));
        q->bind("data_final", QDate::currentDate().addDays(365));
        q->bind("sequencial_nota_saida", 15801);
        q->execute();
        QStringList r;
        while (q->next()) r << q->value(10).toString();
        return r;
    }
};

// Another issuer's document has no row to read from, so its model, series and number are cut out
// of the access key. That is why its series shows as 001 where the own documents show 1.
TEST_F(Referencias, ThePageListsOwnDocumentsAndReadsOtherIssuersKeysByPosition) {
    EXPECT_EQ(documentos(15806), (QStringList{QString::fromUtf8("Saída|55|1|4103"), "Entrada|55|1|3120",
                                              "Terceiro|55|001|1234"}));
    // Letters where the number stands, and a key of another length.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA_DOCUMENTOS SET CHAVE_ACESSO = '3524061234567800019055001ABC0012341000012345' "
         "WHERE CHAVE_ACESSO IS NOT NULL");
    // Characters 21-22 give model 55 and 23-25 series 001. The number stands in 26-34, now
    // ABC001234, which is no number: it comes out empty, without an error and without losing the
    // other two.
    EXPECT_EQ(documentos(15806).last(), "Terceiro|55|001|");
    // This key has 43 characters. Positions mean nothing in a key of the wrong length, so none of
    // the three values is read from it.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA_DOCUMENTOS SET CHAVE_ACESSO = '3524061234567800019055001000001234100001234' "
         "WHERE CHAVE_ACESSO IS NOT NULL");
    EXPECT_EQ(documentos(15806).last(), "Terceiro|||");
}

// With modoChave the key is judged, without it the list of chosen documents, which is empty in
// these cases. Blanks count as no key. The length is counted in characters, so the last text, 44
// long with its three letters, goes in.
TEST_F(Referencias, KeysOfOtherThan44CharactersAndEmptyChoicesAreRefused) {
    const QString chave44 = "35240612345679000130550010000012341000012343";
    struct Caso {
        QString chave;
        bool modoChave;
        const char* recusa;  // empty: inserted
    } const casos[] = {
        {chave44.left(43), true, "Chave de Acesso deve possuir 44 dígitos"},
        {chave44 + "6", true, "Chave de Acesso deve possuir 44 dígitos"},
        {"   ", true, "Informe uma chave de acesso"},
        {"", false, "Selecione ao menos um documento"},
        {"NFe35240612345678000190550010000012341000012", true, ""},
    };
    for (const Caso& c : casos) {
        // Counted anew for each case, because a row accepted in one remains for the next.
        const int antes = conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA_DOCUMENTOS");
        try {
            invoices::InsereDocumentosReferenciados(*session, 15801, {}, c.modoChave, c.chave);
            // Getting past the call is right just for the case whose reason is empty, which must
            // then have added exactly one row.
            EXPECT_STREQ(c.recusa, "") << c.chave.toStdString();
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA_DOCUMENTOS"), antes + 1);
        } catch (const invoices::RecusaNota& r) {
            // Any text starts with an empty one, so without the second condition a refusal of the
            // case that should be inserted would pass unnoticed.
            EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8(c.recusa)) && *c.recusa) << r.mensagem.toStdString();
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA_DOCUMENTOS"), antes);
        }
    }
}

// Two chosen documents and one typed key make three rows. After a fault there must be none, as one
// or two would be a half-made insertion.
TEST_F(Referencias, TheChosenDocumentsAndTheKeyGoInTogetherOrNotAtAll) {
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA_DOCUMENTOS"});
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_SAIDA = 15801"),
                  r.failed ? 0 : 3);
    };
    h.run([&] {
        invoices::InsereDocumentosReferenciados(*session, 15801, {158001, 158003}, true,
                                                "35240612345679000130550010000012341000012343");
    });
    EXPECT_GT(h.failures(), 0);
    // A refused key takes the chosen documents back with it.
    EXPECT_THROW(invoices::InsereDocumentosReferenciados(*session, 15805, {158001}, true, "123"), invoices::RecusaNota);
    // The key "123" is refused although document 158001 is a valid choice, and the count shows
    // that the document did not stay behind.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_SAIDA = 15805"), 0);
}

TEST_F(Referencias, TheDialogOffersNeitherTheNoteItselfNorWhatItReferencesAlready) {
    // The dialog searches by the entity's code, not the client's, so the code of client 7601 is
    // looked up through its entity.
    const QVariant entidade = scalar("SELECT E.CODIGO_ENTIDADE FROM KARVO_FIN.CLIENTE C, KARVO_VEN.ENTIDADE E "
                                     "WHERE C.CODIGO_CLIENTE = 7601 AND E.ID_ENTIDADE = C.ID_ENTIDADE");
    EXPECT_EQ(disponiveis(entidade.toInt(), 1), QStringList{"158001"});
    EXPECT_EQ(disponiveis(entidade.toInt(), 1, 7601), QStringList{"158001"});
    // The document is of category 7601; asking for another leaves nothing, while 0 above found it
    // too.
    EXPECT_TRUE(disponiveis(entidade.toInt(), 1, 7602).isEmpty());
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA_SAIDA = 15801 WHERE ID_NOTA_FISCAL = 158001");
    EXPECT_TRUE(disponiveis(entidade.toInt(), 1).isEmpty()) << "the note's own e-document";
    // Moving the e-document to another note makes it eligible again, so that the next empty answer
    // can come from the reference alone.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA_SAIDA = 7603 WHERE ID_NOTA_FISCAL = 158001");
    invoices::InsereDocumentosReferenciados(*session, 15801, {158001}, false, {});
    EXPECT_TRUE(disponiveis(entidade.toInt(), 1).isEmpty()) << "referenced already";
}

// The check works on its arguments alone, hence a plain TEST without the demo plant. The OS number
// comes first, then the container's number, then its type; with all three missing just the first
// is reported. An empty answer means accepted.
TEST(Container, ABlankOsNumberIsRefusedBeforeTheContainerIsLookedAt) {
    EXPECT_EQ(invoices::VerificaContainer(" ", QVariant(), QVariant()), QString::fromUtf8("O Número OS deve ser informado!"));
    EXPECT_EQ(invoices::VerificaContainer("OS-1", "", "20DC"), QString::fromUtf8("O Número Container deve ser informado!"));
    EXPECT_EQ(invoices::VerificaContainer("OS-1", "MSKU 1", QVariant()), QString::fromUtf8("O Tipo Container deve ser informado!"));
    EXPECT_TRUE(invoices::VerificaContainer("OS-1", "MSKU 1", "20DC").isEmpty());
}

}  // namespace
