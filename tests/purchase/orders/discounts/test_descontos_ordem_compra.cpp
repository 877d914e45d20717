// The order's discount tables on the demo plant: the insert dialog copying
// the missing general rows one committed row at a time, the detail dialog
// stamping a changed percentage, and its key searches on a new row.

#include "tests/purchase/ordem_demo.h"
#include "tests/support/fault_harness.h"

#include "purchase/orders/discounts/descontos_ordem_compra.h"

#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>

namespace {

// Drives the discount dialogs of an order of company 2 by calling their handlers directly, and
// checks the result with SQL on the copied rows. The fixture helpers pick the order and count its
// copies. The dialogs get their order, company or query through public fields, which must be set
// before a handler runs, and prompts are answered by answers queued beforehand in the script. Two
// tests repeat the work under the fault harness, so their checks must hold after a failed run as
// well as after a whole one.
class Descontos : public purchase_test::OrdemDemo {
protected:
    // Company 2's pending order without its copies, shown in the detail.
    TF_OrdemCompraDetalhe& semCopias(int& id) {
        id = ordem(2, "PE");
        // The rows go before mostra opens the order, so the detail never loads copies that are no
        // longer in the table.
        session->execute("DELETE FROM KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE ID_ORDEM_COMPRA_GADO = :ID", {{"ID", id}});
        return mostra(2, id);
    }
    int copias(int id) {
        return conta("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE ID_ORDEM_COMPRA_GADO = :ID",
                     {{"ID", id}});
    }
    // Equal to copias only while no general row was copied twice: 5 rows over 4 different general
    // ids give 5 against 4.
    int distintas(int id) {
        return conta("SELECT COUNT(DISTINCT ID_TABELA_DESCONTO) FROM KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO "
                     "WHERE ID_ORDEM_COMPRA_GADO = :ID",
                     {{"ID", id}});
    }
    TQuery* tabela(TF_OrdemCompraDetalhe& d) { return purchase::DescontosOrdemCompra::de(d)->Q_TabelaDesconto; }
};

TEST_F(Descontos, TheInsertDialogAsksWithTheCountAndCopiesOnlyWhatIsMissing) {
    int id = 0;
    TF_OrdemCompraDetalhe& d = semCopias(id);
    const int gerais = conta("SELECT COUNT(*) FROM KARVO_PEC.TABELA_DESCONTO WHERE CODIGO_EMPRESA = 2");
    // Without general rows the count in the prompt and the copies compared with it would prove
    // nothing, so the test stops here.
    ASSERT_GT(gerais, 4);
    TF_OrdemCompraDetalheInsereTabelaDesconto f;
    f.vOrdem = id;
    f.vEmpresa = 2;
    // No keeps everything as it was.
    script->expect(ui::Prompt::Question, QString("Existem %1 registro(s) a ser(em) gerados.").arg(gerais), mrNo);
    f.btnConfirmaClick(f.btnConfirma);
    // Verifying after each click ties the expected prompt to that click and not to a later one.
    script->verify();
    EXPECT_EQ(copias(id), 0);
    // A species filter copies that species only; a second run copies nothing more.
    f.nedtEspecie->setText("2");
    // The species belongs to the weighing classification and not to the general row, hence the
    // join. The same count must appear in the prompt and in the copied rows.
    const int vacas = conta("SELECT COUNT(*) FROM KARVO_PEC.TABELA_DESCONTO T, KARVO_PEC.CLASSIFICACAO_PESAGEM C WHERE "
                            "C.ID_CLASSIFICACAO_PESAGEM = T.ID_CLASSIFICACAO_PESAGEM AND C.ID_ESPECIE_GADO = 2 "
                            "AND T.CODIGO_EMPRESA = 2");
    script->expect(ui::Prompt::Question, QString("Existem %1 registro(s)").arg(vacas), mrYes);
    f.btnConfirmaClick(f.btnConfirma);
    script->verify();
    EXPECT_EQ(copias(id), vacas);
    // The filter is still species 2 and those rows are all there, so a warning comes in place of
    // the question and no answer is queued.
    script->expect(ui::Prompt::Warning, QString::fromUtf8("Não existem registros a serem gerado(s)."));
    f.btnConfirmaClick(f.btnConfirma);
    script->verify();
    d.MainTable->Cancel();
}

TEST_F(Descontos, ACopyFailingPartWayKeepsTheRowsBeforeItAndANewRunCompletesThem) {
    int id = 0;
    TF_OrdemCompraDetalhe& d = semCopias(id);
    const int gerais = conta("SELECT COUNT(*) FROM KARVO_PEC.TABELA_DESCONTO WHERE CODIGO_EMPRESA = 2");
    TF_OrdemCompraDetalheInsereTabelaDesconto f;
    f.vOrdem = id;
    f.vEmpresa = 2;
    // Prompts differ by where a run failed: answer every question with Yes.
    auto sim = [&] {
        // The old script is destroyed first: make_unique alone would build the new one while the
        // old still existed.
        script.reset();
        script = std::make_unique<ui::testing::Script>([](const QString&) {});
        // One answer serves the run itself, the other the second click in h.check. A run that goes
        // through uses only the first, which is why this script gets a callback that ignores what
        // it is told.
        for (int i = 0; i < 2; ++i) script->expect(ui::Prompt::Question, "registro(s) a ser(em) gerados", mrYes);
    };
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO"});
    h.reset = sim;
    // Each row commits by itself, as the dialog is meant to.
    h.toldLeftover = [](const karvo_test::FaultRun&) { return true; };
    h.check = [&](const karvo_test::FaultRun& r) {
        // With a commit for each row, a transaction still open here would mean a row neither kept
        // nor taken back.
        EXPECT_FALSE(session->inTransaction());
        EXPECT_EQ(distintas(id), copias(id));
        if (!r.failed) {
            EXPECT_EQ(copias(id), gerais);
            return;
        }
        // The same dialog is confirmed again over the rows already stored. With 10 general rows
        // and 3 copied before the failure it must add 7; copying all again would leave 13 rows
        // with 10 distinct ids.
        f.btnConfirmaClick(f.btnConfirma);
        EXPECT_EQ(copias(id), gerais) << r.n;
        EXPECT_EQ(distintas(id), gerais) << r.n;
    };
    h.run([&] { f.btnConfirmaClick(f.btnConfirma); });
    // Without at least one failed run the completing click above would never have been tried.
    EXPECT_GT(h.failures(), 0);
    script.reset();
    script = std::make_unique<ui::testing::Script>();
    d.MainTable->Cancel();
}

TEST_F(Descontos, AChangedPercentageIsStampedWithTheDatabaseUserAndKeepsItsCreation) {
    int id = ordem(2, "PE");
    TF_OrdemCompraDetalhe& d = mostra(2, id);
    TQuery* q = tabela(d);
    ASSERT_FALSE(q->IsEmpty());
    // Kept outside the query, because every reset reopens it and the cursor may then be on another
    // row.
    const QVariant chave = q->FieldByName("ID_OC_TABELA_DESCONTO")->Value();
    // Reads the stored row through the session, not the query, so a pending edit does not count.
    // The column is spliced in as text since a name cannot be bound, which also lets an expression
    // such as TRUNC pass.
    auto coluna = [&](const char* c) {
        return session->scalar(QString("SELECT %1 FROM KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE ID_OC_TABELA_DESCONTO = :K")
                                   .arg(c),
                               {{"K", chave}});
    };
    const QVariant criacao = coluna("DATA_CRIACAO");
    TF_TabelaDescontoDetalhe f;
    f.MainTable = q;
    f.DS_MainTable->setDataSet(q);
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO"});
    h.reset = [&] {
        // The order matters: the change left by a failed run is dropped, the rows are read again,
        // the cursor returns to the row, and only then does the edit start.
        q->CancelUpdates();
        purchase::DescontosOrdemCompra::de(d)->abre();
        q->Locate("ID_OC_TABELA_DESCONTO", chave);
        q->Edit();
        q->FieldByName("PERCENTUAL_DESCONTO")->setValue(7.25);
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_FALSE(session->inTransaction());
        EXPECT_EQ(coluna("DATA_CRIACAO"), criacao);
        if (r.failed) {
            // Holds because the demo row has no change date before the first run.
            EXPECT_TRUE(coluna("DATA_ALTERACAO").isNull());
            return;
        }
        EXPECT_DOUBLE_EQ(coluna("PERCENTUAL_DESCONTO").toDouble(), 7.25);
        EXPECT_EQ(coluna("USUARIO_ALTERACAO").toString(), session->scalar("SELECT USER FROM DUAL").toString());
        // TRUNC drops the time of day, leaving a date that can be compared with today's.
        EXPECT_EQ(coluna("TRUNC(DATA_ALTERACAO)").toDate(), hostdb::clock::today());
    };
    h.run([&] { f.Grava(); });
    EXPECT_GT(h.failures(), 0);
    d.MainTable->Cancel();
}

TEST_F(Descontos, TheDetailDialogsKeysOnANewRowTakeTheirDescriptionsOrClear) {
    TF_OrdemCompraDetalhe& d = mostra(2, ordem(2, "PE"));
    TQuery* q = tabela(d);
    TF_TabelaDescontoDetalhe f;
    f.MainTable = q;
    f.DS_MainTable->setDataSet(q);
    f.vCodigoEmpresa = 2;
    // Opened from the order the keys stay shut.
    f.habilitaChaves(false);
    EXPECT_FALSE(f.edtEspecie->isEnabled());
    EXPECT_FALSE(f.btnQualidade->isEnabled());
    q->Append();
    // Append puts the query in dsInsert, so this passes true; on an existing row it would pass
    // false.
    f.habilitaChaves(q->State() == dsInsert);
    EXPECT_TRUE(f.btnClassificacao->isEnabled());
    auto texto = [q](const char* c) { return q->FieldByName(c)->AsString(); };
    // A classification search needs the species.
    script->expect(ui::Prompt::Warning, QString::fromUtf8("É necessário informar a Espécie Gado!"));
    f.btnClassificacaoClick(f.btnClassificacao);
    script->verify();
    // One key typed and left: the value, the exit handler to call, the description expected, and
    // in limpa whether the handler must empty the key.
    struct Caso {
        const char* chave;
        QVariant valor;
        TDBEdit* edit;
        void (TF_TabelaDescontoDetalhe::*sai)(QObject*);
        const char* descricao;
        QString esperada;
        bool limpa;
    };
    // The cases share one new row, so their order counts. Species 99 is unknown and leaves key and
    // description empty; species 1 then gives "Boi" and is in place when the classifications are
    // tried. Quality 0 is no empty key: it stays and reads "< Todas >".
    const Caso casos[] = {
        {"ID_ESPECIE_GADO", 99, f.edtEspecie, &TF_TabelaDescontoDetalhe::edtEspecieExit, "DESC_ESPECIE_GADO", "", true},
        {"ID_ESPECIE_GADO", 1, f.edtEspecie, &TF_TabelaDescontoDetalhe::edtEspecieExit, "DESC_ESPECIE_GADO", "Boi", false},
        {"ID_CLASSIFICACAO_PESAGEM", 999, f.edtClassificacao, &TF_TabelaDescontoDetalhe::edtClassificacaoExit,
         "DESC_CLASSIFICACAO_PESAGEM", "", true},
        {"ID_CLASSIFICACAO_PESAGEM", 5, f.edtClassificacao, &TF_TabelaDescontoDetalhe::edtClassificacaoExit,
         "DESC_CLASSIFICACAO_PESAGEM", QString::fromUtf8("Boi até 16@"), false},
        {"ID_TIPIFICACAO_GADO", 3, f.edtTipificacao, &TF_TabelaDescontoDetalhe::edtTipificacaoExit,
         "DESC_TIPIFICACAO_GADO", QString::fromUtf8("Fêmea"), false},
        {"ID_QUALIDADE_CARCACA", 0, f.edtQualidade, &TF_TabelaDescontoDetalhe::edtQualidadeExit,
         "DESC_QUALIDADE_CARCACA", QString::fromUtf8("< Todas >"), false},
        {"ID_QUALIDADE_CARCACA", 2, f.edtQualidade, &TF_TabelaDescontoDetalhe::edtQualidadeExit,
         "DESC_QUALIDADE_CARCACA", QString::fromUtf8("Contusão Leve"), false},
    };
    for (const Caso& c : casos) {
        // Setting the field does not leave the edit, so the exit handler is called by hand through
        // its member pointer.
        q->FieldByName(c.chave)->setValue(c.valor);
        (f.*c.sai)(c.edit);
        EXPECT_EQ(texto(c.descricao), c.esperada) << c.chave << " " << c.valor.toInt();
        EXPECT_EQ(q->FieldByName(c.chave)->IsNull(), c.limpa) << c.chave << " " << c.valor.toInt();
    }
    // The classification brings its weights.
    EXPECT_DOUBLE_EQ(q->FieldByName("PESO_INICIAL")->AsFloat(), 0);
    // These limits come from classification 5, the last one accepted; the later cases must leave
    // them alone.
    EXPECT_DOUBLE_EQ(q->FieldByName("PESO_FINAL")->AsFloat(), 240);
    // The appended row is dropped before the order's own edit, so nothing of it is stored.
    q->Cancel();
    d.MainTable->Cancel();
}

}  // namespace
