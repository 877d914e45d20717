// Shipped boxes moved between the demo's orders, locally and over the
// central database link, their undo, the journal and the link itself.
#include "shipments/box_transfer/rules/transferencia_caixas.h"

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

namespace {

using namespace edoc::transferencia;

// The helpers count rows in the tables themselves, so a test can hold the movidas that transfere
// reports against what the database really contains.
class TransferenciaCaixas : public karvo_test::DemoTest {
protected:
    // Reads a package variable from the session's own state. A variable nobody has set reads as 0,
    // so "never touched" and "switched off" look the same here.
    int modo(const char* nome) {
        const auto& v = session->state().vars;
        const auto it = v.find(QString::fromLatin1(nome));
        return it == v.end() ? 0 : it->second.toInt();
    }
    // The link text is pasted behind both table names, so boxes and items are read from the same
    // side; "@MASTER" counts the central ones.
    int caixasDe(int pedido, const QString& link = {}) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO_LOTE%1 L, KARVO_VEN.ITEM_PEDIDO%1 I "
                                    "WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :P")
                         .arg(link),
                     {{"P", pedido}});
    }
    // The direction counts: a row from 17001 to 17002 is not seen when asking for 17002 to 17001.
    // Only the local journal is read.
    int diario(int origem, int destino) {
        return conta("SELECT COUNT(*) FROM KARVO_VEN.CONTROLE_ETIQUETA WHERE SEQUENCIAL_PEDIDO_ORIGEM = :O "
                     "AND SEQUENCIAL_PEDIDO_DESTINO = :D",
                     {{"O", origem}, {"D", destino}});
    }
    // With somente null, every box that caixas finds for the origin on side de is moved; a list
    // given by the caller replaces that lookup, which is how a partial move or an undo is made.
    Resultado move(int origem, int destino, Base de = Base::Local, Base para = Base::Local,
                   const std::vector<Caixa>* somente = nullptr) {
        Transferencia t;
        t.origem = origem;
        t.destino = destino;
        t.baseOrigem = de;
        t.baseDestino = para;
        return transfere(*session, t, somente ? *somente : caixas(*session, origem, 0, de));
    }
};

TEST_F(TransferenciaCaixas, TheLinkIsASecondSetOfTablesWithItsOwnSequencesAndReplicationMode) {
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO@MASTER WHERE SEQUENCIAL_PEDIDO = 17010"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 17010"), 0);
    // The central draw sits between two local ones. The local number rises by exactly 1, so the
    // central draw did not use it up, and CURRVAL over the link still gives the central number
    // after the later local draw.
    const qint64 local = scalar("SELECT KARVO_VEN.SQ_CONTROLE_ETIQUETA.NEXTVAL FROM DUAL").toLongLong();
    const qint64 central = scalar("SELECT KARVO_VEN.SQ_CONTROLE_ETIQUETA.NEXTVAL@MASTER FROM DUAL").toLongLong();
    EXPECT_EQ(scalar("SELECT KARVO_VEN.SQ_CONTROLE_ETIQUETA.NEXTVAL FROM DUAL").toLongLong(), local + 1);
    EXPECT_EQ(scalar("SELECT KARVO_VEN.SQ_CONTROLE_ETIQUETA.CURRVAL@MASTER FROM DUAL").toLongLong(), central);
    // Switching the mode on over the link must set the variable stored under the "@MASTER" name
    // and leave the local one alone.
    exec("BEGIN KARVO.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER; END;");
    EXPECT_EQ(modo("KARVO.PKG_RPL.REPLICATION_MODE@MASTER"), 1);
    EXPECT_NE(modo("KARVO.PKG_RPL.REPLICATION_MODE"), 1);
    // One transaction holds both sides.
    session->begin();
    exec("DELETE FROM KARVO_VEN.ITEM_PEDIDO_LOTE@MASTER");
    exec("DELETE FROM KARVO_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 170011");
    session->rollback();
    // The central delete had no WHERE and the local one took a single row, so finding 2 and 3
    // boxes again shows that one rollback restored both sides.
    EXPECT_EQ(caixasDe(17010, "@MASTER"), 2);
    EXPECT_EQ(caixasDe(17001), 3);
}

TEST_F(TransferenciaCaixas, ALinkNeverMadeIsRefusedWithOra02019) {
    // A link can be named by a table, a sequence or a package call; each must fail by itself with
    // the same code.
    for (const char* sql : {"SELECT * FROM KARVO_VEN.PEDIDO@CENTRAL2", "SELECT KARVO_VEN.SQ_PRODUTO.NEXTVAL@CENTRAL2 FROM DUAL",
                            "BEGIN KARVO.PKG_RPL.ENABLE_REPLICATION_MODE@CENTRAL2; END;"}) {
        try {
            exec(sql);
            // Reached only when exec did not throw; without it a statement that wrongly succeeds
            // would pass unnoticed.
            ADD_FAILURE() << sql;
        } catch (const hostdb::Error& e) {
            EXPECT_EQ(e.code(), 2019) << sql;
        }
    }
    EXPECT_THROW(exec("CREATE DATABASE LINK MASTER USING 'X'"), hostdb::Error);
}

// A (3 boxes) to B (which held 2) and the undo: B keeps its own 2.
TEST_F(TransferenciaCaixas, TheUndoMovesBackOnlyTheBoxesTheTransferMoved) {
    const Resultado r = move(17001, 17002);
    EXPECT_EQ(r.movidas, 3);
    EXPECT_TRUE(r.mensagem().isEmpty());
    EXPECT_EQ(caixasDe(17001), 0);
    EXPECT_EQ(caixasDe(17002), 5);
    EXPECT_EQ(diario(17001, 17002), 3);
    // The shipped quantity on the items has to follow the boxes: 2 + 3 = 5 on the receiving item
    // and 0 on the one emptied.
    EXPECT_EQ(conta("SELECT QUANTIDADE_EXPEDIDO FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 170021"), 5);
    EXPECT_EQ(conta("SELECT QUANTIDADE_EXPEDIDO FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 170011"), 0);

    // Order 17002 now holds 5 boxes, of which this list names 3. Passing it to move is what keeps
    // the other 2 in place; without it all five would go.
    const std::vector<Caixa> nossas = caixasTransferidas(*session, 17001, 17002, Base::Local);
    ASSERT_EQ(nossas.size(), 3u);
    move(17002, 17001, Base::Local, Base::Local, &nossas);
    EXPECT_EQ(caixasDe(17001), 3);
    EXPECT_EQ(caixasDe(17002), 2);
    // Back again: the first rows go, no second row is written.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.CONTROLE_ETIQUETA"), 0);
}

TEST_F(TransferenciaCaixas, OneSelectedBoxIsJournaledAndLeftoverProductsAreListed) {
    std::vector<Caixa> c = caixas(*session, 17001, 0, Base::Local);
    ASSERT_EQ(c.size(), 3u);
    // Two of the three boxes stay in the list, so the third must remain on 17001.
    c.resize(2);
    // Order 17004 sells the kit only: a picanha box goes there as a component of it.
    EXPECT_EQ(move(17001, 17004, Base::Local, Base::Local, &c).movidas, 2);
    EXPECT_EQ(diario(17001, 17004), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 170041"), 3);
    // Alcatra has no item on order 17001: it stays and is named; the rest moves and is journaled.
    exec("UPDATE KARVO_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_PRODUTO = 17002 WHERE ID_ITEM_PEDIDO_LOTE = 170021");
    // Order 17002 has 2 boxes, one of them just turned into alcatra. A product without an item
    // does not throw: one box moves, one is reported in naoTransferidos, and the journal gets 1
    // row, not 2.
    const Resultado r = move(17002, 17001);
    EXPECT_EQ(r.movidas, 1);
    EXPECT_EQ(r.naoTransferidos, QStringList{"00017002 - ALCATRA BOVINA RESFRIADA"});
    EXPECT_TRUE(r.mensagem().startsWith(QString::fromUtf8("Os seguintes produtos não estão cadastrados")));
    EXPECT_EQ(diario(17002, 17001), 1);
}

TEST_F(TransferenciaCaixas, RefusalsComeBeforeAnyWrite) {
    // Gives the refusal's text, or an empty string if the transfer went through, so a missing
    // refusal fails the text checks below. Any other exception leaves the lambda and fails the
    // test.
    auto recusa = [&](const Transferencia& t) {
        try {
            transfere(*session, t, caixas(*session, 17003, 0, Base::Local));
            return QString();
        } catch (const Recusa& e) {
            return e.texto();
        }
    };
    // The same t is changed step by step, so each case keeps the settings of the one before.
    Transferencia t;
    t.origem = 17003;
    t.destino = 17002;
    t.baseOrigem = t.baseDestino = Base::Local;
    EXPECT_EQ(recusa(t), QString::fromUtf8("Não é permitido exportar caixas de Pedidos já Faturados!"));
    // With devolucao set, the invoiced order is no longer what stops the transfer; the destination
    // whose base is unknown is.
    t.devolucao = true;
    t.baseDestino = Base::Nenhuma;
    EXPECT_TRUE(recusa(t).contains(QString::fromUtf8("não validado")));
    // The base is still Nenhuma here, so a missing destination is reported ahead of an unvalidated
    // one.
    t.destino = 0;
    EXPECT_TRUE(recusa(t).contains(QStringLiteral("para onde")));
    EXPECT_EQ(caixasDe(17003), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.CONTROLE_ETIQUETA"), 0);
}

TEST_F(TransferenciaCaixas, InsideACallersTransactionTheCommitIsTheCallers) {
    session->begin();
    // This update is the marker: had transfere committed on its own, the number would still be 1
    // after the rollback instead of 71704.
    exec("UPDATE KARVO_VEN.PEDIDO SET NUMERO_PEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 17004");
    move(17001, 17002);
    EXPECT_TRUE(session->inTransaction());
    session->rollback();
    EXPECT_EQ(caixasDe(17001), 3);
    EXPECT_EQ(conta("SELECT NUMERO_PEDIDO FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 17004"), 71704);
}

TEST_F(TransferenciaCaixas, BetweenTheSidesTheBoxIsCopiedWithTheReceivingSidesKey) {
    EXPECT_EQ(localizaPedido(*session, 17010, "FC").base, Base::Remota);
    EXPECT_EQ(localizaPedido(*session, 17003, "F").base, Base::Nenhuma);
    // The same order is found locally once the last argument is left out, so the Nenhuma above
    // comes from that argument and not from a missing order.
    EXPECT_EQ(localizaPedido(*session, 17003, {}).base, Base::Local);
    EXPECT_EQ(move(17001, 17010, Base::Local, Base::Remota).movidas, 3);
    EXPECT_EQ(caixasDe(17001), 0);
    EXPECT_EQ(caixasDe(17010, "@MASTER"), 5);
    // Looks the box up by its number, since its key differs between the sides, and checks that
    // weight and release flag arrived with it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO_LOTE@MASTER WHERE NUMERO_CAIXA = '17001001' "
                    "AND LIBERADO = 1 AND USUARIO_CRIACAO IS NOT NULL AND PESO = 19.5"),
              1);
    EXPECT_EQ(conta("SELECT QUANTIDADE_EXPEDIDO FROM KARVO_VEN.ITEM_PEDIDO@MASTER WHERE SEQUENCIAL_ITEM_PEDIDO = 170101"), 5);
    // All five boxes go on, the 3 that had come from 17001 and the 2 central ones, so 17002 ends
    // with 2 + 5 = 7.
    EXPECT_EQ(move(17010, 17002, Base::Remota, Base::Local).movidas, 5);
    EXPECT_EQ(caixasDe(17010, "@MASTER"), 0);
    EXPECT_EQ(caixasDe(17002), 7);
    // The three that came from 17001 lost their rows; the central ones got theirs.
    EXPECT_EQ(diario(17001, 17010), 3);
    // The second move has a row for each of its 5 boxes, while the 3 rows of the first pair still
    // stand.
    EXPECT_EQ(diario(17010, 17002), 5);
}

// Local to central is one transaction: a failure anywhere leaves both sides as they were.
TEST_F(TransferenciaCaixas, LocalToCentralIsAllOrNothing) {
    karvo_test::FaultHarness h(*session, {"KARVO_VEN.ITEM_PEDIDO_LOTE", "KARVO_VEN.ITEM_PEDIDO_LOTE@MASTER",
                                          "KARVO_VEN.ITEM_PEDIDO@MASTER", "KARVO_VEN.CONTROLE_ETIQUETA"});
    // Has to be set before run. Run 0 must succeed, since failures would prove little if the plain
    // transfer did not work.
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.n == 0) {
            EXPECT_FALSE(r.failed);
        }
        // A lost connection (every point on failing) cannot switch it off either.
        if (!r.onwards) {
            // A transfer that fails halfway must still switch the central replication mode off, or
            // later writes in the session would run under it.
            EXPECT_EQ(modo("KARVO.PKG_RPL.REPLICATION_MODE@MASTER"), 0) << r.n;
        }
    };
    h.run([&] { move(17001, 17010, Base::Local, Base::Remota); });
    // Guards the test itself: if no fault had struck, the checks above would pass without testing
    // any.
    EXPECT_GT(h.failures(), 0);
}

}  // namespace
