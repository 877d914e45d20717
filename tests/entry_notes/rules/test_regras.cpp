// Numbering, cancelling and deleting entry notes on the demo plant.
#include "tests/entry_notes/notas_fixture.h"

#include "packages/karvo_mat/nota_entrada_regras.h"
#include "tests/support/fault_harness.h"

namespace notas_test {
namespace {

using namespace entry_notes;

// Calls the numbering, cancelling and deleting rules directly, without a form, and reads the
// tables afterwards. Numbers are reserved inside a transaction, and a second session competes for
// them to show that a committed reservation is counted. Cancelling and deleting are checked for
// what they remove and for leaving everything in place when a paid title stands in the way. Two of
// the tests run their operation under a fault harness whose check looks only at the runs that did
// not fail.
class Regras : public NotasTest {};

TEST(AjustaNumero, SkipsNumbersEndingInSixZeros) {
    // Only multiples of a million move on by one: 12000000 gives 12000001, while 999999 and 1000
    // stay as they are.
    const struct {
        double in, out;
    } casos[] = {{2000000, 2000001}, {1000000, 1000001}, {999999, 999999}, {1000, 1000}, {12000000, 12000001}};
    for (const auto& c : casos) EXPECT_EQ(AjustaNumero(c.in), c.out) << c.in;
}

TEST_F(Regras, ProposalCountsReservationsAndTheReservationTakesTheNextFreeNumber) {
    // Series "1" of the cattle parameters: the last day's highest number + 1.
    const double proposta = ProximoNumeroNF(*session, 1);
    EXPECT_GT(proposta, 0);
    // A second session posts a settlement note with that number meanwhile.
    auto outra = session->openSibling();
    // The sibling has a transaction of its own; its reservation is committed before the first
    // session asks again.
    outra->begin();
    const double dela = ReservaNumero(*outra, 1, "NFE", "1", proposta);
    EXPECT_EQ(dela, proposta);
    outra->commit();
    EXPECT_EQ(ProximoNumeroNF(*session, 1), proposta + 1) << "the reservation counts";
    session->begin();
    // The same starting number is passed as before, but it is now in use, so the reservation moves
    // one up. The proposal is a starting point and not a promise: the number to keep is the one
    // returned here.
    EXPECT_EQ(ReservaNumero(*session, 1, "NFE", "1", proposta), proposta + 1) << "taken: the next";
    session->commit();
}

// The same while a list of the session is read part of the way: the
// proposal still counts the other session's reservation.
TEST_F(Regras, TheProposalCountsAnotherSessionsReservationWhileAListIsOpen) {
    const double proposta = ProximoNumeroNF(*session, 1);
    auto lista = session->prepare("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA ORDER BY 1");
    lista->execute();
    // One row is fetched and the rest left, so the statement stays open. A proposal read as of the
    // moment the list was opened would give the old number again instead of proposta + 1.
    ASSERT_TRUE(lista->next());
    auto outra = session->openSibling();
    outra->begin();
    EXPECT_EQ(ReservaNumero(*outra, 1, "NFE", "1", proposta), proposta);
    outra->commit();
    EXPECT_EQ(ProximoNumeroNF(*session, 1), proposta + 1);
}

TEST_F(Regras, CancellingManualNotesDeletesTheirTitlesAndRefusesAPaidOne) {
    // The keys are fetched first because nota() passes over cancelled notes; after the call, 5001
    // and 5004 would no longer be found by number.
    const QVariant a = nota(5001), b = nota(5004), pago = nota(5003);
    CancelaNotas(*session, {a, b});
    EXPECT_EQ(
        conta(
            "SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE SITUACAO = 'C' AND SEQUENCIAL_NOTA_ENTRADA IN (:A, :B)",
            {{"A", a}, {"B", b}}),
        2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA IN (:A, :B)",
                    {{"A", a}, {"B", b}}),
              0);
    const QVariant c = nota(5002);
    try {
        // The note that could be cancelled comes first and the paid one second. That 5002 still
        // has its status and its title afterwards shows that one refusal holds back the whole
        // batch.
        CancelaNotas(*session, {c, pago});
        FAIL() << "a paid title is never deleted";
    } catch (const hostdb::Error& e) {
        // The error names the note that was refused, not the first of the batch.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("5003")) << e.what();
    }
    EXPECT_EQ(
        scalar("SELECT SITUACAO FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", c}}).toString(),
        "F")
        << "nothing changed";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", c}}), 1);
}

TEST_F(Regras, CancellingASettlementNoteWithACopyMovesTheSettlementToIt) {
    const QVariant velha = nota(7010);
    const QVariant acerto = scalar("SELECT ID_ACERTO FROM KARVO_PEC.ACERTO WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                   {{"N", velha}});
    // Without a settlement the checks below would look up a NULL key and find no row.
    ASSERT_FALSE(acerto.isNull());
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_ENTRADA", "KARVO_PEC.ACERTO", "KARVO_PEC.ITEM_ESPECIE_NOTA",
                                          "KARVO_FIN.TITULO_PAGAR", "KARVO_MAT.NUMERACAO_NOTA_ENTRADA"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        // The settlement keeps its key and only the note it points to changes, so the copy is
        // found through it.
        const QVariant nova = scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A",
                                     {{"A", acerto}});
        EXPECT_NE(nova, velha);
        EXPECT_EQ(
            scalar("SELECT SITUACAO FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", velha}})
                .toString(),
            "C");
        EXPECT_EQ(
            scalar("SELECT SITUACAO FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nova}})
                .toString(),
            "F");
        // The copy takes a number of its own, above that of the cancelled note.
        EXPECT_GT(
            scalar("SELECT NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nova}})
                .toDouble(),
            7010);
        EXPECT_EQ(
            conta("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nova}}),
            1);
    };
    // Uses the key read at the start, since nota(7010) finds nothing once the note is cancelled.
    h.run([&] { session->execute("BEGIN KARVO_PEC.PKG_ACERTO.CANCELAR_NOTA(:N, 1); END;", {{"N", velha}}); });
}

TEST_F(Regras, DeletingANoteTakesWhatHangsOnItButNotAPaidTitle) {
    // Read before the deletion, so that the leftovers can still be looked up by key when the note
    // is gone.
    const QVariant n = nota(5001);
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_ENTRADA", "KARVO_MAT.ITEM_NOTA", "KARVO_FIN.TITULO_PAGAR"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.ITEM_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}}), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}}),
                  0);
    };
    h.run([&] { ExcluiNota(*session, n); });
    EXPECT_THROW(ExcluiNota(*session, nota(5003)), hostdb::Error);
    // A key that is not null shows two things: the row is still there and it has not been marked
    // as cancelled either.
    EXPECT_FALSE(nota(5003).isNull());
}

}  // namespace
}  // namespace notas_test
