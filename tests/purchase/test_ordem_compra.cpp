// The order list as billing opens it: the approvers matched exactly, the save
// checks that refuse (state changed elsewhere, the slaughter window), the
// clean-up before a delete and the detail's lot-price switch.

#include "tests/purchase/lista_ordens.h"
#include "tests/support/paths.h"
#include "tests/support/temp_db.h"

#include "framework/data_module/data_module_library.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/guard.h>
#include <ui/testing/script.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the order list on a temporary demo database, sending its record through the same post,
// apply and commit steps a save takes, and checks what the database holds afterwards. SetUp opens
// the session, attaches the data module to it and loads one received order; the tests then change
// rows through that session or a sibling, behind the list's back. Prompts are answered by a script
// that has to be told of each one before the action that raises it. A refused save leaves the
// record in edit, so a test that goes on must cancel first.
class OrdemCompra : public ::testing::Test {
protected:
    void SetUp() override {
        const QDir source(karvo_test::sourcePath("/platform/hostdb/demo"));
        const QString target = dir.file("demo");
        QDir().mkpath(target);
        // Only part of the demo data is copied, chosen by file name: names starting with 0, 100_,
        // 152_ or 230_ pass, while one starting with 101_ would be left out. A test that needs
        // other demo rows has to widen this filter.
        for (const QString& f : source.entryList({"*.sql"}, QDir::Files))
            if (f.startsWith('0') || f.startsWith("100_") || f.startsWith("152_") || f.startsWith("230_"))
                QFile::copy(source.filePath(f), target + '/' + f);
        hostdb::OpenOptions o;
        o.demo = true;
        o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
        o.demoDir = target;
        session = hostdb::Session::open(dir.file("karvo.db"), o);
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        // Called for its side effect alone: it creates the script before the module and the list
        // exist, so a prompt raised while they open already meets one.
        expect();
        // No property of the tests is blocked.
        session->execute("DELETE FROM KARVO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE");
        module = std::make_unique<TDataModule_Library>();
        DataModule_Library = module.get();
        // The list's datasets and the tests' direct SQL now share one session, so a change made
        // through session->execute is visible to the list's checks at once.
        module->Database1->attachHandle(session.get());
        // MIN picks the same order on every run. The company matches the one set by SET_EMPRESA
        // above.
        id = session
                 ->scalar(
                     "SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                     "WHERE SITUACAO = 'RE' AND CODIGO_EMPRESA = 1")
                 .toInt();
        lista.reset(new TF_OrdemCompra(nullptr));
        F_OrdemCompra = lista.get();
        purchase_test::abreOrdem(*lista, id);
        lista->AbreParametros(1);
    }
    void TearDown() override {
        // Torn down from user to used: the list works on the module's database, and the module
        // holds the session's handle, so the session goes last.
        lista.reset();
        script.reset();
        module.reset();
        DataModule_Library = nullptr;
        session.reset();
    }

    // Posts the list's record in one transaction as the detail's save does;
    // false when a check refused (the record stays in edit).
    bool grava() {
        TDatabase* db = lista->MainTable->Database();
        db->StartTransaction();
        try {
            lista->MainTable->Post();
            // ApplyUpdates sends the cached changes inside the transaction. CommitUpdates empties
            // the cache and so comes only after Commit has succeeded; called earlier, a failed
            // commit would lose the pending changes.
            lista->MainTable->ApplyUpdates();
            db->Commit();
            lista->MainTable->CommitUpdates();
            return true;
        } catch (const EAbort&) {
            // Only EAbort, a check's refusal, becomes false. An EDatabaseError passes on to the
            // caller, which the test of the column changed meanwhile relies on.
            db->Rollback();
            return false;
        }
    }
    // One unbilled lot: the order may be saved.
    void loteAberto() {
        // The insert names no release date. Without such a lot the demo order counts as billed and
        // every save of it is refused before the later checks are reached.
        session->execute(
            "INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, DATA, QUANTIDADE) "
            "VALUES (KARVO_PEC.SQ_LOTE_ABATE.NEXTVAL, :ID, 9, TRUNC(SYSDATE), 1)",
            {{"ID", id}});
    }
    // Returns the current script and creates one if there is none. After script.reset() the next
    // call therefore starts with an empty list of expectations, and a reference kept from before
    // the reset must not be used.
    ui::testing::Script& expect() {
        if (!script) script = std::make_unique<ui::testing::Script>();
        return *script;
    }

    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<ui::testing::Script> script;
    std::unique_ptr<TF_OrdemCompra> lista;
    // The received order under test, read from the demo in SetUp.
    int id = 0;
};

TEST_F(OrdemCompra, ApproversMatchTheirOwnNameOnly) {
    // Each of the wildcards _ and % and the backslash itself gets a backslash in front, so a LIKE
    // on the result matches the name literally.
    EXPECT_EQ(purchase::likeExato("MA_C%S\\"), "MA\\_C\\%S\\\\");
    session->execute("INSERT INTO KARVO_PEC.PERMISSAO_APROVACAO (CODIGO_EMPRESA, USUARIO) VALUES (1, 'MA_COS')");
    TQuery* q = lista->Q_Permissao;
    // Unescaped, the pattern MA_COS would match both MARCOS and the row just inserted and count 2,
    // and MA% would match both as well. MAXCOS has no row of its own and must find none.
    for (auto [nome, linhas] : {std::pair{"MARCOS", 1}, {"MA_COS", 1}, {"MAXCOS", 0}, {"MA%", 0}}) {
        q->Close();
        q->ParamByName("USUARIO")->setValue(purchase::likeExato(nome));
        q->Open();
        EXPECT_EQ(q->RecordCount(), linhas) << nome;
        if (linhas) {
            EXPECT_EQ(q->FieldByName("USUARIO")->AsString(), nome);
        }
    }
}

TEST_F(OrdemCompra, AStateChangedElsewhereRefusesTheSaveAndKeepsTheRow) {
    ASSERT_FALSE(lista->MainTable->IsEmpty());
    // The list read the record as 'RE' in SetUp, so this update makes its copy of the state out of
    // date before the edit begins.
    session->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'AP' WHERE ID_ORDEM_COMPRA_GADO = :ID",
                     {{"ID", id}});
    lista->MainTable->Edit();
    lista->MainTable->FieldByName("Observação")->setValue("outra");
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("ATENÇÃO! Operação Cancelada, a situação desta Ordem de "
                                                           "Compra foi atualizada por Outro processo!"));
    EXPECT_FALSE(grava());
    expect().verify();
    // The refusal must not throw away what the user typed: the dataset stays in edit with the
    // value still in it.
    EXPECT_EQ(lista->MainTable->State(), dsEdit);
    EXPECT_NE(session
                  ->scalar("SELECT NVL(OBSERVACAO, '-') FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                           "WHERE ID_ORDEM_COMPRA_GADO = :ID",
                           {{"ID", id}})
                  .toString(),
              "outra");
}

// The same with the state and the observation changed by another session
// while the list is open: refused, and that session's change stays.
TEST_F(OrdemCompra, AStateChangedByAnotherSessionRefusesTheSaveAndKeepsItsChange) {
    ASSERT_FALSE(lista->MainTable->IsEmpty());
    // A sibling is a second session on the same database, so here the change does not come through
    // the connection the list uses.
    auto outra = session->openSibling();
    lista->MainTable->Edit();
    outra->execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'FE', OBSERVACAO = 'X' WHERE ID_ORDEM_COMPRA_GADO = :ID",
        {{"ID", id}});
    lista->MainTable->FieldByName("Observação")->setValue("desta tela");
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("ATENÇÃO! Operação Cancelada, a situação desta Ordem de "
                                                           "Compra foi atualizada por Outro processo!"));
    EXPECT_FALSE(grava());
    expect().verify();
    auto q = outra->prepare(
        "SELECT SITUACAO, OBSERVACAO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID");
    q->bind("ID", id);
    q->execute();
    ASSERT_TRUE(q->next());
    // FE shows that the list's older state was not written back, and X that the typed text did not
    // replace the other session's.
    EXPECT_EQ(q->value(0).toString(), "FE");
    EXPECT_EQ(q->value(1).toString(), "X");
}

// Three sessions on one order: the list holds it open while another screen
// saves the transport note and a console the receiving note; the list's save
// of the observation keeps both.
TEST_F(OrdemCompra, ASaveKeepsWhatOtherSessionsCommittedMeanwhile) {
    ASSERT_FALSE(lista->MainTable->IsEmpty());
    // Gives the order an unbilled lot, so the save gets past the billed check and actually writes.
    loteAberto();
    auto tela = session->openSibling();
    auto console = session->openSibling();
    tela->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET OBSERVACAO_TRANSPORTE = 'da outra tela' "
                  "WHERE ID_ORDEM_COMPRA_GADO = :ID",
                  {{"ID", id}});
    console->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET OBSERVACAO_RECEBIMENTO = 'do console' "
                     "WHERE ID_ORDEM_COMPRA_GADO = :ID",
                     {{"ID", id}});
    // The record was read in SetUp, before the two updates, so the list still holds the old notes.
    // A save that wrote every column would put them back; only the changed observation may be
    // written.
    lista->MainTable->Edit();
    lista->MainTable->FieldByName("Observação")->setValue("desta tela");
    EXPECT_TRUE(grava());
    EXPECT_EQ(console
                  ->scalar("SELECT OBSERVACAO || '|' || OBSERVACAO_TRANSPORTE || '|' || OBSERVACAO_RECEBIMENTO "
                           "FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
                           {{"ID", id}})
                  .toString(),
              "desta tela|da outra tela|do console");
}

// The observation changed by another session meanwhile: the list's save of it
// is refused with a clear message and writes nothing, not even its other change.
TEST_F(OrdemCompra, AColumnChangedMeanwhileByAnotherSessionRefusesTheSaveClearly) {
    ASSERT_FALSE(lista->MainTable->IsEmpty());
    loteAberto();
    auto outra = session->openSibling();
    outra->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET OBSERVACAO = 'da outra tela' WHERE ID_ORDEM_COMPRA_GADO = :ID",
                   {{"ID", id}});
    lista->MainTable->Edit();
    lista->MainTable->FieldByName("Observação")->setValue("desta tela");
    // Nobody else touched this second column. It is changed so the test can show that one
    // conflicting column holds back the whole save.
    lista->MainTable->FieldByName("Observação Recebimento")->setValue("desta tela");
    try {
        grava();
        // Reached whether grava returned true or false, so a plain refusal through EAbort fails
        // the test too; only the database error with its message is accepted.
        FAIL() << "saved over another session's change";
    } catch (const EDatabaseError& e) {
        // The message lists both columns this save would have written, although only OBSERVACAO
        // was changed by the other session.
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8("outro usuário depois de lido (OBSERVACAO, "
                                                            "OBSERVACAO_RECEBIMENTO)")))
            << e.what();
        EXPECT_TRUE(e.Message().contains("Nada foi gravado")) << e.what();
    }
    EXPECT_EQ(outra
                  ->scalar("SELECT OBSERVACAO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
                           {{"ID", id}})
                  .toString(),
              "da outra tela");
    EXPECT_NE(outra
                  ->scalar("SELECT NVL(OBSERVACAO_RECEBIMENTO, '-') FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                           "WHERE ID_ORDEM_COMPRA_GADO = :ID",
                           {{"ID", id}})
                  .toString(),
              "desta tela");
}

TEST_F(OrdemCompra, ABilledOrderIsRefusedAndOneUnbilledLotAllowsTheSave) {
    // No field is changed: posting the edited record is enough to run the save checks.
    lista->MainTable->Edit();
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("Operação não Permitida!\r\nOrdem de Compra Faturada!"));
    EXPECT_FALSE(grava());
    expect().verify();
    // The refused record is still in edit; cancelling it lets the second attempt start from a
    // clean Edit.
    lista->MainTable->Cancel();
    session->execute(
        "INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, DATA, QUANTIDADE) "
        "VALUES (KARVO_PEC.SQ_LOTE_ABATE.NEXTVAL, :ID, 9, TRUNC(SYSDATE), 1)",
        {{"ID", id}});
    lista->MainTable->Edit();
    EXPECT_TRUE(grava());
}

TEST_F(OrdemCompra, TheSlaughterDateMustLieInTheWindow) {
    // Clearing the release date on the order's lots gets the saves past the billed check, so that
    // the date check alone decides the outcome.
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = NULL WHERE ID_ORDEM_COMPRA_GADO = :ID",
                     {{"ID", id}});
    const QDate hoje = hostdb::clock::today();
    const QString faixa = QString::fromUtf8("A Data do Abate deve estar entre: ") +
                          hoje.addDays(-30).toString("dd/MM/yyyy") + " A " + hoje.addDays(30).toString("dd/MM/yyyy");
    // Both ends belong to the window: 30 days ahead or back is saved, 31 either way is refused
    // with the range in the message.
    for (auto [dias, aceita] : {std::pair{30, true}, {-30, true}, {31, false}, {-31, false}}) {
        SCOPED_TRACE(dias);
        lista->MainTable->Edit();
        // With a valid date and a null time, QDateTime takes midnight, so the value compared is a
        // whole day.
        lista->MainTable->FieldByName("Data Abate")->setValue(QDateTime(hoje.addDays(dias), QTime()));
        if (!aceita) expect().expect(ui::Prompt::Warning, faixa);
        EXPECT_EQ(grava(), aceita);
        expect().verify();
        // An accepted record has been posted already; only a refused one is still in edit.
        if (!aceita) lista->MainTable->Cancel();
        // The old script is destroyed before expect() makes the next one, since expect() creates
        // only when there is none. Each pass so starts without expectations from the pass before.
        script.reset();
        expect();
    }
    // Without a window every save is refused.
    session->execute("UPDATE KARVO_PEC.PARAMETROS SET DIAS_LIMITE_ABATE = NULL");
    lista->MainTable->Edit();
    // With no limit both dates in the message are empty, which leaves two spaces before the A. The
    // text has to keep them.
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("A Data do Abate deve estar entre:  A "));
    EXPECT_FALSE(grava());
    expect().verify();
}

TEST_F(OrdemCompra, DeletingRemovesTheChangeRequestsOrRollsThemBackWithTheOrder) {
    // Adds a change request with one item for an order. CURRVAL ties the item to the request
    // inserted just before and so needs the same session. The item's key is fixed at 1, so a
    // second call would repeat it.
    auto pedido = [&](int ordem) {
        session->execute(
            "INSERT INTO KARVO_PEC.MODIFICA_OC (ID_MODIFICA_OC, ID_ORDEM_COMPRA_GADO) "
            "VALUES (KARVO_PEC.SQ_MODIFICA_OC.NEXTVAL, :O)",
            {{"O", ordem}});
        session->execute(
            "INSERT INTO KARVO_PEC.MODIFICA_OC_ITEM (ID_MODIFICA_OC_ITEM, ID_MODIFICA_OC, "
            "ID_ORDEM_COMPRA_GADO) VALUES (1, KARVO_PEC.SQ_MODIFICA_OC.CURRVAL, :O)",
            {{"O", ordem}});
    };
    auto pedidos = [&] { return session->scalar("SELECT COUNT(*) FROM KARVO_PEC.MODIFICA_OC").toInt(); };
    // An order with items: the database refuses, the requests stay.
    pedido(id);
    TDatabase* db = lista->MainTable->Database();
    db->StartTransaction();
    // The macro covers both calls, so the test does not depend on whether Delete or ApplyUpdates
    // brings the refusal.
    EXPECT_ANY_THROW({
        lista->MainTable->Delete();
        lista->MainTable->ApplyUpdates();
    });
    // The rollback undoes any clean-up done in the database; CancelUpdates then drops the deletion
    // still cached in the dataset. The count of 1 shows that the request outlived the failed
    // delete.
    db->Rollback();
    lista->MainTable->CancelUpdates();
    EXPECT_EQ(pedidos(), 1);
}

TEST_F(OrdemCompra, TheDetailSwitchesTheLotPriceGenerationOffWhenDestroyed) {
    // The session's variables are looked up in upper case, although the block below writes the
    // name partly in lower case.
    const QString var = QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE_PRECO.G_GERAR_REGISTROS");
    session->execute("BEGIN KARVO_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros := 1; END;");
    EXPECT_EQ(session->state().vars[var].toInt(), 1);
    {
        // Created without a parent and entered in the global by hand, so that the delete below is
        // the only thing that ends it and the global can be seen to be cleared.
        auto* d = new TF_OrdemCompraDetalhe(nullptr);
        d->MainTable = lista->MainTable;
        F_OrdemCompraDetalhe = d;
        d->FormShow(d);  // switches it on
        EXPECT_EQ(session->state().vars[var].toInt(), 1);
        // No FormClose has run, so the change from 1 to 0 comes from the destructor alone.
        delete d;
    }
    EXPECT_EQ(session->state().vars[var].toInt(), 0);
    EXPECT_EQ(F_OrdemCompraDetalhe, nullptr);
}

}  // namespace
