// The writes and the row rule of a shipment's notes on the demo plant.
#include "shipments/notes/rules/notas_romaneio_regras.h"

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

namespace {

using namespace shipments;

// Gives the tests short reads of stored values, so that what a rule wrote is compared in the
// database and not in the rule's own result. The reads run on the same session as the rules, which
// is why a test can also look at rows inside a transaction it has not committed.
class NotasRomaneio : public karvo_test::DemoTest {
protected:
    // A note whose row is gone reads as an empty string, the same as a null situation. The undo
    // test relies on this for note 88005.
    QString situacao(int nota) {
        return scalar("SELECT SITUACAO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}})
            .toString();
    }
    // The column name is spliced into the text because SQL cannot bind an identifier, so pass
    // literals here. The order itself is bound; 8806, the default, is the order that holds the two
    // notes of the cancelling test.
    QString pedido(const char* coluna, int p = 8806) {
        return scalar(QString("SELECT %1 FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P").arg(coluna), {{"P", p}})
            .toString();
    }
    // A batch counts while it is both marked as distributed and tied to an outgoing item, so
    // clearing either column lowers the number. Item 88061 stands at 3 while both notes hold their
    // batches, and at 2 once note 88012 has let go of its own.
    int lotesDistribuidos() {
        return conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 88061 AND DISTRIBUIDO = 1 "
                     "AND ID_ITEM_SAIDA_PRODUTO IS NOT NULL");
    }
};

TEST_F(NotasRomaneio, TheContextReadsTheShipmentAndCountsResellerOrders) {
    const ContextoRomaneio frig = LeContextoRomaneio(*session, 8801);
    EXPECT_EQ(frig.CODIGO_EMPRESA.toInt(), 1);
    EXPECT_EQ(frig.FRETE, "E");
    EXPECT_FALSE(frig.revendaOuDistribuicao());
    // The third argument comes back as CODIGO_EMPRESA_SELECIONADA, apart from the company the
    // shipment itself carries.
    const ContextoRomaneio revenda = LeContextoRomaneio(*session, 8802, 1);
    EXPECT_EQ(revenda.RUREZADU, 1);
    EXPECT_EQ(revenda.DISTRIBUIR, "C");
    EXPECT_EQ(revenda.CODIGO_EMPRESA_SELECIONADA.toInt(), 1);
    // A representative of another entity is no reseller.
    exec("UPDATE KARVO_FIN.REPRESENTANTE SET ID_ENTIDADE = -1 WHERE CODIGO_REPRESENTANTE = 8801");
    // The count is taken from the tables as they are now, so the context read above, which still
    // says 1, is a snapshot and does not follow the update.
    EXPECT_EQ(ContaRurezadu(*session, 8802), 0);
    // An unknown shipment does not throw. It gives a context whose company is an invalid QVariant,
    // and that is what a caller has to test.
    EXPECT_FALSE(LeContextoRomaneio(*session, 999).CODIGO_EMPRESA.isValid());
}

TEST_F(NotasRomaneio, TotalAndWeightLeaveOutCancelledAndDeniedNotes) {
    EXPECT_DOUBLE_EQ(scalar(SqlTotalRomaneio(), {{"romaneio", 8801}}).toDouble(), 28200.00);
    // Five weights, 1870 in all, against the seven rows of the list at the end of this test: the
    // two notes left out of the sums are still listed.
    EXPECT_DOUBLE_EQ(scalar(SqlPesoRomaneio(), {{"romaneio", 8801}}).toDouble(), 800 + 100 + 150 + 520 + 300);
    EXPECT_DOUBLE_EQ(scalar(SqlTotalRomaneio(), {{"romaneio", 8804}}).toDouble(), 0);
    EXPECT_DOUBLE_EQ(scalar(SqlPesoRomaneio(), {{"romaneio", 8804}}).toDouble(), 0);
    auto q = session->prepare(SqlNotasRomaneio());
    q->bind("romaneio", 8801);
    q->execute();
    int linhas = 0;
    while (q->next()) ++linhas;
    EXPECT_EQ(linhas, 7);
}

// The row rule, one note a line: situation, highest number, right to change,
// branch and what the list fixed.
TEST_F(NotasRomaneio, TheRowRuleFollowsTheCurrentNote) {
    // Holds what is the same for all rows of the screen. It is changed halfway through the test
    // and keeps the change, so the order of the blocks below matters.
    TelaNotas t;
    t.permiteCancelar = true;
    t.controlaFormulario = 1;
    LinhaNota base;
    base.vazia = false;
    base.nota = 5104;
    // The highest number stays at 5104 for each case, so the case's own number decides whether the
    // note is the highest: 5104 is, 5098 is not.
    base.maiorNota = 5104;
    base.alterarNotaSaida = 1;
    base.ramo = "FRIG";
    // Situation, number and canceladaNoPedido go into the rule; the six flags after them are the
    // expected answers, in the order in which the loop compares them.
    struct Caso {
        const char* nome;
        QString situacao;
        int nota;
        bool canceladaNoPedido;
        bool desfazer, exclui, cancela, liberar, notaFiscal, alterarObs;
    } casos[] = {
        {"highest generated", "G", 5104, false, true, true, false, false, true, true},
        {"generated below the highest", "G", 5098, false, false, true, false, false, true, true},
        {"order with a cancelled note", "G", 5098, true, false, false, false, false, true, true},
        {"printed, forms controlled", "I", 5101, false, false, false, true, true, false, false},
        {"cancelled highest", "C", 5104, false, true, false, false, false, false, false},
        {"denied", "R", 5103, false, false, false, false, false, false, false},
    };
    for (const Caso& c : casos) {
        // Each case starts from a fresh copy of the base row, so a field set for one case cannot
        // leak into the next.
        LinhaNota l = base;
        l.situacao = c.situacao;
        l.nota = c.nota;
        l.pedidoTemCanceladaOuDenegada = c.canceladaNoPedido;
        // Undo and deletion part ways here. With situation G, number 5098 loses the undo because
        // 5098 is below 5104 but keeps the deletion; the same note in an order with a cancelled or
        // denied one loses the deletion too. The cancelled 5104 is the reverse: it can be undone
        // but not deleted.
        const AcoesNota a = RegraLinha(t, l, {});
        EXPECT_EQ(a.desfazer, c.desfazer) << c.nome;
        EXPECT_EQ(a.exclui, c.exclui) << c.nome;
        EXPECT_EQ(a.cancela, c.cancela) << c.nome;
        EXPECT_EQ(a.liberar, c.liberar) << c.nome;
        EXPECT_EQ(a.notaFiscal, c.notaFiscal) << c.nome;
        EXPECT_EQ(a.alterarObs, c.alterarObs) << c.nome;
    }
    // Without the right nothing changes or goes; a blocked FRIG shipment adds nothing.
    LinhaNota g = base;
    g.situacao = "G";
    g.alterarNotaSaida = 0;
    // Number and situation are those of the first case, which may be deleted, so the missing right
    // alone is what takes the deletion away.
    AcoesNota a = RegraLinha(t, g, {});
    EXPECT_FALSE(a.modifica || a.exclui || a.adiciona);
    // The block stays set until the end of the test. The FRIG row is refused its addition although
    // the right is back, while the OUTR row below may still add under the same block.
    t.bloqueiaInclusao = true;
    g.alterarNotaSaida = 1;
    EXPECT_FALSE(RegraLinha(t, g, {}).adiciona);
    // Other branches: the duplicate follows the collection type, no release.
    g.ramo = "OUTR";
    g.duplicata = "Sim";
    a = RegraLinha(t, g, {});
    EXPECT_TRUE(a.duplicata);
    EXPECT_TRUE(a.adiciona);
    EXPECT_FALSE(a.liberar);
    // An empty list: no print, no undo.
    a = RegraLinha(t, LinhaNota{}, {});
    // The base row had to clear vazia by hand; a row left at its defaults is what the rule gets
    // when the list has no note.
    EXPECT_FALSE(a.notaFiscal || a.desfazer || a.exclui);
    // AGRI prescriptions: not for dead notes nor return orders.
    LinhaNota agri = base;
    agri.ramo = "AGRI";
    agri.situacao = "I";
    // A printed note of an order with no return operation gets the prescription; changing nothing
    // but the order's operation to R takes it away.
    EXPECT_TRUE(RegraLinha(t, agri, {}).receituario);
    agri.operacaoPedido = "R";
    EXPECT_FALSE(RegraLinha(t, agri, {}).receituario);
}

TEST_F(NotasRomaneio, ReleaseRaisesTheNumbersOfTheSelectedNotesByAThousand) {
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA"});
    // The check runs after failed attempts too and leaves at once for them, so what it expects
    // describes a release that went through.
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        // 5101 plus 1000 gives 6101, and for note 88007 5100 gives 6100. Both go back from printed
        // to generated in the same step.
        EXPECT_EQ(scalar("SELECT NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88001").toInt(), 6101);
        EXPECT_EQ(scalar("SELECT NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88007").toInt(), 6100);
        EXPECT_EQ(situacao(88001), "G");
        EXPECT_EQ(situacao(88007), "G");
        // Counts over the whole shipment, so a printed note left out of the selection would show
        // here.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SITUACAO = 'I' AND SEQUENCIAL_ROMANEIO = 8801"), 0);
        // Selected with them, a cancelled and a generated note keep number and situation.
        EXPECT_EQ(situacao(88002), "C");
        EXPECT_EQ(scalar("SELECT NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88002").toInt(), 5102);
        EXPECT_EQ(scalar("SELECT NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88004").toInt(), 5104);
    };
    h.run([&] {
        // LiberaNotas takes no list: it finds the selected notes in CLAUSULA_IN under key 0. Old
        // rows of that key are removed first, otherwise notes chosen earlier would be released
        // with these.
        exec("DELETE KARVO.CLAUSULA_IN WHERE CHAVE = 0");
        exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 88001)");
        // The selection mixes situations on purpose. The release has to pass over the cancelled
        // 88002 and the generated 88004 instead of refusing the whole selection.
        for (int n : {88007, 88002, 88004}) exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :N)", {{"N", n}});
        LiberaNotas(*session);
    });
}

TEST_F(NotasRomaneio, UndoDeletesTheOrdersGeneratedNotesAndApprovesTheOrder) {
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA", "KARVO_VEN.ITEM_SAIDA_PRODUTO", "KARVO_VEN.PEDIDO",
                                          "KARVO_FIN.TITULO_RECEBER", "KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER",
                                          "KARVO_VEN.ITEM_ROMANEIO"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 8805"), 1)
            << "the printed note stays";
        // Empty because the row of the generated note no longer exists, not because its situation
        // was cleared.
        EXPECT_EQ(situacao(88005), "");
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 8802"), 0);
        // With its generated note gone the order returns to A, although its printed note is still
        // there.
        EXPECT_EQ(pedido("SITUACAO", 8805), "A");
    };
    h.run([&] { DesfazerFaturamento(*session, 8801, 8805); });
    // A title already received refuses, and nothing goes.
    try {
        // Order 8803 has a title with a receipt. The refusal comes as a hostdb::Error, and its
        // code tells it from other database failures.
        DesfazerFaturamento(*session, 8801, 8803);
        ADD_FAILURE();
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(e.code(), 20001);
    }
    EXPECT_EQ(situacao(88004), "G");
    EXPECT_EQ(pedido("SITUACAO", 8803), "F");
    // A refused undo has to close the transaction it worked in; left open, the next write on this
    // session would become part of it.
    EXPECT_FALSE(session->inTransaction());
}

TEST_F(NotasRomaneio, DeletingANoteTakesItsTitlesAndBatchesInTheDeletesTransaction) {
    // The context is read before the note is deleted, and ExclusaoNota works from this copy.
    const ContextoRomaneio ctx = LeContextoRomaneio(*session, 8802);
    // A note made G for the test, with its batches and title.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 88012");
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA", "KARVO_FIN.TITULO_RECEBER",
                                          "KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER", "KARVO_VEN.ITEM_ROMANEIO",
                                          "KARVO_VEN.ITEM_PEDIDO_LOTE"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88012"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 8804"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_ROMANEIO WHERE SEQUENCIAL_NOTA_SAIDA = 88012"), 0);
        // The three batches of the item drop to two: only the one tied to the deleted note is set
        // free.
        EXPECT_EQ(lotesDistribuidos(), 2) << "the other note's batches keep theirs";
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 8803"), 1);
    };
    h.run([&] {
        session->begin();
        try {
            // The note's row goes first and ExclusaoNota then clears what hung on it, both between
            // one begin and one commit. A failure in the second step must bring the note back.
            exec("DELETE FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88012");
            ExclusaoNota(*session, ctx, 88012, "FRIG");
            session->commit();
        } catch (...) {
            // The error is thrown on after the rollback so that the harness learns that this run
            // failed.
            session->rollback();
            throw;
        }
    });
}

TEST_F(NotasRomaneio, ATitleWithAReceiptStopsTheDeletion) {
    const ContextoRomaneio ctx = LeContextoRomaneio(*session, 8801);
    // Note 88004 has a title with a receipt and 88005 has none, so the same call refuses the one
    // and lets the other pass.
    EXPECT_THROW(VerificaTitulosRecebidos(*session, 88004), RecusaNotaRomaneio);
    EXPECT_NO_THROW(VerificaTitulosRecebidos(*session, 88005));
    // Received after the first check: the deletion's own check rolls it all back.
    session->begin();
    exec("DELETE FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88004");
    EXPECT_THROW(ExclusaoNota(*session, ctx, 88004, "SOAP"), RecusaNotaRomaneio);
    // ExclusaoNota only throws; undoing the deletion made before it is left to whoever opened the
    // transaction.
    session->rollback();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 8801"), 1);
    // Other branches keep their titles and are not checked.
    EXPECT_NO_THROW(ExclusaoNota(*session, ctx, 88004, "OUTR"));
}

// The reseller shipment's two printed notes of one order: the first cancelled
// for a re-print keeps its batches, the second releases them and closes the order.
TEST_F(NotasRomaneio, CancellingOnThePackagePathReleasesBatchesAndClosesTheOrderLast) {
    const ContextoRomaneio ctx = LeContextoRomaneio(*session, 8802);
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA", "KARVO_VEN.PEDIDO", "KARVO_VEN.ITEM_PEDIDO_LOTE"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(situacao(88011), "C");
        EXPECT_EQ(scalar("SELECT OBSERVACOES_LIVROS_FISCAIS FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 88011")
                      .toString(),
                  "Cliente recusou a carga");
        // The last field of the request asks for a re-print, and it is stored on the order, not on
        // the cancelled note.
        EXPECT_EQ(pedido("REIMPRIMIR_NOTA"), "1");
        EXPECT_EQ(pedido("SITUACAO"), "F") << "another note is alive";
        EXPECT_EQ(lotesDistribuidos(), 3);
    };
    // The request holds the note, its order, the reason and the re-print wish, in that order. The
    // reason ends up in the note's fiscal book observations.
    h.run([&] { CancelaNota(*session, ctx, {88011, 8806, "Cliente recusou a carga", true}, "FRIG", "METODO_A"); });
    // Cancelled again outside the harness, so that the next call meets a first note that is
    // already cancelled whatever state the harness left behind.
    CancelaNota(*session, ctx, {88011, 8806, "Cliente recusou a carga", true}, "FRIG", "METODO_A");
    // With no re-print asked and no live note left in the order, this call frees its batch, moves
    // the order from F to C and sets the re-print mark back to 0.
    CancelaNota(*session, ctx, {88012, 8806, "", false}, "FRIG", "METODO_A");
    EXPECT_EQ(situacao(88012), "C");
    EXPECT_EQ(lotesDistribuidos(), 2) << "only the second note's batch is free";
    EXPECT_EQ(pedido("SITUACAO"), "C");
    EXPECT_EQ(pedido("REIMPRIMIR_NOTA"), "0");
}

TEST_F(NotasRomaneio, TheOtherPathCancelsTheNoteItselfAndClosesTheOrder) {
    const ContextoRomaneio ctx = LeContextoRomaneio(*session, 8803);
    // Branch and method decide together: METODO_A sends OUTR down the other path but AGRI through
    // the package, and METODO_B brings OUTR to the package as well.
    EXPECT_FALSE(CancelaPeloPacote("OUTR", "METODO_A"));
    EXPECT_TRUE(CancelaPeloPacote("OUTR", "METODO_B"));
    EXPECT_TRUE(CancelaPeloPacote("AGRI", "METODO_A"));
    // A re-print needs a printed note and a method that allows it; METODO_H refuses even a printed
    // one, and a generated note is refused under METODO_A.
    EXPECT_TRUE(ReimpressaoHabilitada("I", "METODO_A"));
    EXPECT_FALSE(ReimpressaoHabilitada("I", "METODO_H"));
    EXPECT_FALSE(ReimpressaoHabilitada("G", "METODO_A"));
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA", "KARVO_VEN.PEDIDO"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(situacao(88021), "C");
        EXPECT_EQ(pedido("SITUACAO", 8807), "C");
    };
    h.run([&] { CancelaNota(*session, ctx, {88021, 8807, "Avaria", false}, "OUTR", "METODO_A"); });
}

TEST_F(NotasRomaneio, ObservationsReplaceOrAppendOnGeneratedNotesOnly) {
    // A null observation is set up so that appending is also tried on a note with no text before
    // it.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 88005");
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA"});
    auto obs = [&](int n) {
        return scalar("SELECT OBSERVACOES_CORPO FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", n}})
            .toString();
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(obs(88004), "Entregar na doca 3 Lacre 77");
        // The separating space is written even when there was nothing before it, so the stored
        // text starts with a space.
        EXPECT_EQ(obs(88005), " Lacre 77");
        EXPECT_EQ(obs(88001), "Carne com osso resfriada") << "printed notes keep theirs";
    };
    // The last argument chooses between appending (true) and replacing (false). A printed note in
    // the list is skipped without an error.
    h.run([&] { AtualizaObservacoes(*session, {88004, 88005, 88001}, "Lacre 77", true); });
    AtualizaObservacoes(*session, {88004}, "Nova", false);
    EXPECT_EQ(obs(88004), "Nova");
}

TEST_F(NotasRomaneio, ASealPrintedOnAnotherNoteIsRefused) {
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SELO_FISCAL_NUMERO = '12345678' WHERE SEQUENCIAL_NOTA_SAIDA = 88001");
    EXPECT_THROW(VerificaSeloFiscal(*session, "12345678"), RecusaNotaRomaneio);
    EXPECT_NO_THROW(VerificaSeloFiscal(*session, "12345679"));
    // A note without a seal has nothing to compare, so a null passes.
    EXPECT_NO_THROW(VerificaSeloFiscal(*session, QVariant()));
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 88001");
    EXPECT_NO_THROW(VerificaSeloFiscal(*session, "12345678")) << "only printed notes count";
}

// The number of a new FRIG/SOAP note is read again under the write lock, so
// two sessions that were proposed the same number store two.
TEST_F(NotasRomaneio, TwoSessionsNeverStoreTheSameNumber) {
    EXPECT_EQ(ProximoNumeroNota(*session, "10"), 7003) << "the highest of the series over every company";
    // A series without notes has no highest number to add one to, and starts at 1.
    EXPECT_EQ(ProximoNumeroNota(*session, "77"), 1) << "a new series";
    auto outra = session->openSibling();
    // The proposal is read without reserving anything, so it may be out of date by the time a note
    // is saved.
    const double proposta = ProximoNumeroNota(*outra, "10");
    auto grava = [](hostdb::Session& s, int seq) {
        s.begin();
        // The number is read inside the transaction that inserts the note and commits it. The lock
        // has to last until that commit, or another session could read the same highest number in
        // between.
        const double n = NumeroNotaNaGravacao(s, "10");
        s.execute("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, SITUACAO) "
                  "VALUES (:S, 1, :N, '10', 'G')",
                  {{"S", seq}, {"N", n}});
        s.commit();
        return n;
    };
    const double primeira = grava(*session, 99001);
    const double segunda = grava(*outra, 99002);
    EXPECT_EQ(primeira, proposta);
    // Both sessions could have been shown 7003. The first stores it, and the second, reading again
    // after that commit, stores 7004.
    EXPECT_EQ(segunda, proposta + 1);
    // Without an open transaction the lock would not last until the insert, so the call is treated
    // as a programming error and throws std::logic_error.
    EXPECT_THROW(NumeroNotaNaGravacao(*session, "10"), std::logic_error);
}

}  // namespace
