// "Observações" opened by a stand-in console: the text of the current
// document goes to every selected document of the kind, after the question
// when there are several, all or nothing.
#include "edoc/dialogs/observacao.h"

#include "tests/fakes/console_edoc_nulo.h"
#include "tests/support/fault_harness.h"
#include "tests/support/host_fixture.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

namespace {

// The console's selections are queries over the ids it was given.
struct ConsoleObservacao : fakes::ConsoleEdocNulo, ISelecaoMDFe {
    // Builds one query for each kind of document, all on the same database and created with dono
    // as their owner. They start without a filter, so a query covers its whole table until
    // seleciona narrows it.
    explicit ConsoleObservacao(QObject* dono) {
        for (auto [q, sql] : {std::pair{&nfe, "SELECT ID_NOTA_FISCAL id_nota_fiscal FROM KARVO_NFE.NOTA_FISCAL"},
                              std::pair{&cte, "SELECT ID_CTE id_cte FROM KARVO_FIS.CTE"},
                              std::pair{&mdfe, "SELECT ID_MDFE id_mdfe FROM KARVO_FIS.MDFE"}}) {
            *q = new TQuery(dono);
            (*q)->setDatabaseName("Data_Base");
            (*q)->SQL().Add(sql);
        }
    }
    // Replaces the selection of one query with the given comma-separated ids. The text is cut at "
    // WHERE" first, which also drops the old ORDER BY, so calling it twice swaps the filter rather
    // than adding a second one. The query is closed beforehand and opened again only when a
    // selecionar method is asked for it.
    void seleciona(TQuery* q, const QString& ids) {
        q->Close();
        QString sql = q->SQL().Text().section(" WHERE", 0, 0).trimmed();
        sql += QString(" WHERE %1 IN (%2) ORDER BY 1").arg(q == nfe ? "ID_NOTA_FISCAL" : q == cte ? "ID_CTE" : "ID_MDFE", ids);
        q->SQL().setText(sql);
    }
    TQuery* selecionarNFe() override {
        // Counts the requests for a selection, so a test can show that a refused save never got as
        // far as asking for one.
        ++pedidos;
        nfe->Open();
        return nfe;
    }
    TQuery* selecionarCTe() override {
        ++pedidos;
        cte->Open();
        return cte;
    }
    TQuery* selecionarMDFe() override {
        ++pedidos;
        mdfe->Open();
        return mdfe;
    }
    TQuery *nfe, *cte, *mdfe;
    int pedidos = 0;
};

class ObservacaoTest : public karvo_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        exec("INSERT INTO KARVO_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO) VALUES (1, 'Frete')");
        // The same four ids exist in every table and each text starts as 'antes', so a save that
        // reaches the wrong kind of document shows up as a changed text there.
        for (int id : {101, 102, 103, 104}) {
            exec("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (:i, 'D')", {{"i", id}});
            // The sequence number is the id plus 900, for example 1001 for note 101, so the two
            // columns cannot be mistaken for each other in an update.
            exec("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, OBSERVACOES_CORPO) "
                 "VALUES (:s, :i, 'antes')",
                 {{"s", id + 900}, {"i", id}});
            exec("INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL, OBSERVACOES_ADICIONAIS) "
                 "VALUES (:s, 1, :i, 'antes')",
                 {{"s", id + 900}, {"i", id}});
            exec("INSERT INTO KARVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, ID_CATEGORIA_CTE, OBSERVACOES_GERAIS) "
                 "VALUES (:i, 1, 1, 'antes')",
                 {{"i", id}});
            exec("INSERT INTO KARVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, INFORMACAO_COMPLEMENTAR) VALUES (:i, 1, 'antes')",
                 {{"i", id}});
        }
        console = std::make_unique<ConsoleObservacao>(&dono);
        texto = new TQuery(&dono);
        texto->setDatabaseName("Data_Base");
        // The editor's text comes from outgoing note 101 in every test, including those that save
        // to CTe or MDFe.
        texto->SQL().Add("SELECT OBSERVACOES_CORPO OBSERVACOES FROM KARVO_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 101");
        // With cached updates the typed text stays in this query instead of going to note 101, so
        // any change the tests find in the tables was written by the dialog's save.
        texto->setCachedUpdates(true);
        texto->Open();
        ds = new TDataSource(&dono);
        ds->setDataSet(texto);
    }
    // Opens the editor as the consoles do and types `novo` at the end of the current text.
    // `prompts` are expected once the editor is shown.
    void edita(const QString& tipo, const QString& situacao, const QString& novo,
               const std::function<void()>& prompts = {}) {
        auto* f = TForm::Create<TF_eDocObservacao>(nullptr);
        f->prc_set_situacaoDocumento(situacao);
        f->prc_set_tipoObservacao(tipo);
        f->prc_set_database(module->Database1);
        f->prc_set_dsObservacoes(ds);
        f->prc_set_telaEdoc(console.get());
        expect().expectModal<TF_eDocObservacao>([&](TF_eDocObservacao& d) {
            // Queued only once the editor is showing, because the modal expectation has to be met
            // before the prompts that the save raises.
            if (prompts) prompts();
            // Text goes in at the cursor, which the editor places at the end on opening, so
            // "antes" plus "!" becomes "antes!".
            d.DBMemo1->textCursor().insertText(novo);
            d.B_Grava->click();
        });
        f->ShowModal();
        f->Free();
        // Throws away the typed text so that the next call starts from "antes" again. Without it,
        // a second edit of " e depois" would give "antes e depois e depois".
        texto->CancelUpdates();
    }
    // Joins the first column of every row with commas. The result is compared as one string, so
    // the statement passed in needs an ORDER BY.
    QString coluna(const char* sql) {
        QStringList v;
        auto st = session->prepare(sql);
        st->execute();
        while (st->next()) v << st->value(0).toString();
        return v.join(',');
    }
    QString saida() { return coluna("SELECT OBSERVACOES_CORPO FROM KARVO_MAT.NOTA_SAIDA ORDER BY ID_NOTA_FISCAL"); }
    QString entrada() {
        return coluna("SELECT OBSERVACOES_ADICIONAIS FROM KARVO_MAT.NOTA_ENTRADA ORDER BY ID_NOTA_FISCAL");
    }
    QString ctes() { return coluna("SELECT OBSERVACOES_GERAIS FROM KARVO_FIS.CTE ORDER BY ID_CTE"); }
    QString mdfes() { return coluna("SELECT INFORMACAO_COMPLEMENTAR FROM KARVO_FIS.MDFE ORDER BY ID_MDFE"); }
    // Queues the question asked when several documents are selected, with the answer to give. The
    // single arg call fills both places where the kind is named.
    void pergunta(const char* doc, int resposta) {
        expect().expect(ui::Prompt::Box,
                        QString::fromUtf8("Atenção! Existe mais de uma %1 selecionada. Esta observação será aplicada em "
                                          "todas %1´s selecionadas.\rCofirma a operação?")
                            .arg(doc),
                        resposta);
    }

    // Declared first and therefore destroyed last, so the owner of the queries outlives the
    // console that holds plain pointers to them.
    QObject dono;
    std::unique_ptr<ConsoleObservacao> console;
    TQuery* texto = nullptr;
    TDataSource* ds = nullptr;
};

TEST_F(ObservacaoTest, ThreeSelectedNotesGetTheTextAfterYesAndNoneAfterNo) {
    console->seleciona(console->nfe, "101, 102, 103");
    edita("ns", "D", " e depois", [&] { pergunta("NFe", IDNO); });
    EXPECT_EQ(saida(), "antes,antes,antes,antes");
    // Confirms that the No round really asked its question before the Yes round queues the same
    // one.
    script->verify();

    edita("ns", "D", " e depois", [&] { pergunta("NFe", IDYES); });
    // Note 104 was not selected and keeps its text, while the other three all receive the full
    // text of the current document.
    EXPECT_EQ(saida(), "antes e depois,antes e depois,antes e depois,antes");
    EXPECT_EQ(entrada(), "antes,antes,antes,antes");
    EXPECT_FALSE(module->Database1->InTransaction());
}

TEST_F(ObservacaoTest, EachKindWritesItsOwnDocumentsAndOneDocumentIsNotAsked) {
    console->seleciona(console->nfe, "104");
    // No question is queued, since a single selected document is saved without asking.
    edita("ne", "D", "\nlinha 2");
    // The line break typed as a bare line feed is stored as carriage return and line feed.
    EXPECT_EQ(entrada(), "antes,antes,antes,antes\r\nlinha 2");
    EXPECT_EQ(saida(), "antes,antes,antes,antes");

    console->seleciona(console->cte, "102, 103");
    edita("ct", "D", "!", [&] { pergunta("CTe", IDYES); });
    EXPECT_EQ(ctes(), "antes,antes!,antes!,antes");

    console->seleciona(console->mdfe, "101, 104");
    edita("mdf", "D", "?", [&] { pergunta("MDFe", IDYES); });
    EXPECT_EQ(mdfes(), "antes?,antes,antes,antes?");
    // One request for each of the three saves: the dialog asks only for the selection of the kind
    // it is saving.
    EXPECT_EQ(console->pedidos, 3);

    // An unknown kind would write outgoing notes by id: refused, nothing written.
    edita("nf", "D", "x", [&] {
        expect().expect(ui::Prompt::Error,
                        QString::fromUtf8("Problemas ao gravar Observações!\rTipo de observação desconhecido: \"nf\""));
    });
    EXPECT_EQ(saida(), "antes,antes,antes,antes");
    // Still three, so an unknown kind is rejected before the console is asked for a selection.
    EXPECT_EQ(console->pedidos, 3);
}

TEST_F(ObservacaoTest, ACancelledDocumentOpensReadOnly) {
    for (const char* situacao : {"C", "D", "A"}) {
        auto* f = TForm::Create<TF_eDocObservacao>(nullptr);
        f->prc_set_situacaoDocumento(situacao);
        f->prc_set_tipoObservacao("ns");
        f->prc_set_dsObservacoes(ds);
        f->prc_set_telaEdoc(console.get());
        expect().expectModal<TF_eDocObservacao>([&](TF_eDocObservacao& d) {
            // Only status C locks the memo; D and A stay editable.
            EXPECT_EQ(d.DBMemo1->isReadOnly(), QString(situacao) == "C") << situacao;
            EXPECT_EQ(d.DBMemo1->toPlainText(), "antes");
            // Position 5 is the length of "antes", so the editor opens with the cursor after the
            // existing text. edita relies on this.
            EXPECT_EQ(d.DBMemo1->textCursor().position(), 5);
            d.B_Sair->click();
        });
        f->ShowModal();
        f->Free();
    }
}

// The commit on the console's connection also commits what it had open.
TEST_F(ObservacaoTest, TheCommitAlsoCommitsAnOpenTransaction) {
    console->seleciona(console->nfe, "101");
    // Opens a transaction before the editor does, with an unrelated change to note 104 still
    // pending in it.
    module->Database1->StartTransaction();
    session->execute("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 104");
    edita("ns", "D", "+");
    EXPECT_FALSE(module->Database1->InTransaction());
    // The test's own session would see its pending changes too. A second session sees only
    // committed rows, so it proves that both updates were committed.
    auto outra = session->openSibling();
    EXPECT_EQ(outra->scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 104").toString(), "P");
    EXPECT_EQ(outra->scalar("SELECT OBSERVACOES_CORPO FROM KARVO_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 101").toString(),
              "antes+");
}

TEST_F(ObservacaoTest, AFailingUpdateLeavesEveryDocumentAsItWas) {
    console->seleciona(console->cte, "101, 102, 103, 104");
    karvo_test::FaultHarness h(*session, {"KARVO_FIS.CTE"});
    h.reset = [&] {
        script.reset();  // the old script puts back the service it replaced
        // A new script for each run keeps seen() limited to that run, so an earlier error is not
        // taken for a new one. The callback ignores what the script reports, because a failing run
        // shows an error that was never queued.
        script = std::make_unique<ui::testing::Script>([](const QString&) {});
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // Either all four texts change or none does. A mixture such as "antes#,antes#,antes,antes"
        // would mean that a failure partway through had kept the earlier updates.
        EXPECT_EQ(ctes(), r.failed ? "antes,antes,antes,antes" : "antes#,antes#,antes#,antes#") << r.n;
        if (r.failed) {
            EXPECT_TRUE(r.error.startsWith(QString::fromUtf8("Problemas ao gravar Observações!\r"))) << r.n;
        }
        // Checked after failing and successful runs alike, since a transaction left open would
        // carry over into the next run.
        EXPECT_FALSE(module->Database1->InTransaction());
    };
    // The editor shows the failure and closes; the shown error is the body's failure.
    h.run([&] {
        // The editor catches the failure and shows it, so nothing is thrown out of this call. The
        // loop below turns the shown error back into an exception, which lets the harness see the
        // run as failed.
        edita("ct", "D", "#", [&] { pergunta("CTe", IDYES); });
        for (const ui::PromptRequest& p : script->seen())
            if (p.kind == ui::Prompt::Error) throw std::runtime_error(p.text.toStdString());
    });
    // Keeps the test from passing on a single clean run, in which the rollback branch of the check
    // would never be reached.
    EXPECT_GT(h.runs().size(), 2u);
}

}  // namespace
