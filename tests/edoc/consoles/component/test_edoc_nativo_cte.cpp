// The component console's CT-e and trip tabs on the demo's CT-e: what each
// opener shows, the selection in the grid's rows and order, re-ticking, and
// the empty lists that open nothing.
#include "edoc/consoles/component/edoc_nativo.h"

#include "framework/routines/clausula_in.h"
#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

namespace {


// Runs the openers with lists of keys in KARVO.CLAUSULA_IN: 15 holds the CT-e to show, 14 the
// trips, and 1 receives the ticked selection. The checks run inside the modal handler, while the
// opener is still waiting.
class ConsoleCTe : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        edoc::definePastaConfiguracao(dir.file("sem-ini"));
    }
    void TearDown() override {
        // The console goes first, while the settings it was built with and the base fixture's
        // database are still in place.
        console.reset();
        edoc::definePastaConfiguracao({});
        edoc::limparParametrosEdoc();
        DemoTest::TearDown();
    }
    // Builds the console for company 1, then replaces the key's list with the ids the query
    // returns. The reference belongs to the console member, so a second call leaves the earlier
    // one dangling.
    TF_eDoc_Nativo& abre(int chave, const QString& sql) {
        console = edoc::obterGerenciadorEdoc(1);
        LimpaClausulaIn(chave);
        for (const QVariant& id : ids(sql)) InsereClausulaIn(chave, id.toDouble());
        return *F_eDoc_Nativo;
    }
    // Takes the first column of each row, in the order the query gives them.
    QVariantList ids(const QString& sql) {
        auto q = session->prepare(sql);
        q->execute();
        QVariantList v;
        while (q->next()) v << q->value(0);
        return v;
    }
    // The selection's order matters to the tests, so the rows are read by ROWID, which stands for
    // the order they were inserted in.
    QVariantList chave1() { return ids("SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY ROWID"); }
    std::unique_ptr<IImplementsEdoc> console;
};

// Goes through one opening of the CT-e list: tabs, default ticks, filtered selection and
// re-ticking, each step starting from the state the one before left.
TEST_F(ConsoleCTe, TheCTeTabAloneWithItsTicksFormatsAndSelectionInTheGridsOrder) {
    // the demo's CT-e of the documents screen (16201 to 16205) are not this test's
    TF_eDoc_Nativo& f = abre(15, "SELECT ID_CTE FROM KARVO_FIS.CTE WHERE CODIGO_EMPRESA = 1 AND ID_CTE NOT BETWEEN 16201 AND 16299 AND ID_CTE NOT BETWEEN 16601 AND 16699");
    // The checks live in a handler, so this flag proves at the end that it ran and they were not
    // silently skipped.
    bool mostrado = false;
    expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& c) {
            mostrado = true;
            EXPECT_EQ(c.PageControl1->ActivePage(), c.TabSheetCTe);
            for (TTabSheet* t : {c.TabSheetNFe, c.TabSheetRomaneio, c.TabSheetOrdemCompra, c.TabSheetViagem,
                                 c.TabSheetNFSe, c.TabSheetMDFe})
                EXPECT_FALSE(t->TabVisible()) << t->objectName().toStdString();
            EXPECT_TRUE(c.TabSheetCTe->TabVisible());
            EXPECT_EQ(c.LblDanfeDacte->text(), "DACTE");
            EXPECT_FALSE(c.BtnCertificados->isVisibleTo(&c));
            EXPECT_TRUE(c.btnDocumentos->isVisibleTo(&c));
            EXPECT_TRUE(c.abaCTeAtiva());
            EXPECT_EQ(c.comboModo->Text(), "Normal");
            TDBGrid* g = c.cxGridDBTCTeAvulso;
            // Typing CT-e of automatic categories come ticked; the manual one does not.
            QStringList marcados;
            // Read through the grid's rows, which leaves the dataset's current record where it was
            // for the total checked next.
            for (int r = 0; r < g->RowCount(); ++r)
                if (g->RowValue(r, "SEL").toString() == "1") marcados << g->RowValue(r, "NUMERO_DOCUMENTO").toString();
            EXPECT_EQ(marcados, (QStringList{"101", "102", "107", "108", "109"}));
            EXPECT_EQ(c.Q_Cte->FieldByName("VALOR_PREST_SERVICO_TOTAL")->DisplayText(), "4.850,00");
            // With the two insured CT-e of the demo (1941 and 1942).
            EXPECT_EQ(c.Q_Cte->RecordCount(), 11) << "another issuer's CT-e of key 15 is the caller's choice";

            // The trip grid's ticks do not count while the CT-e page shows.
            InsereClausulaIn(14, 12401.0);
            // Both lists are now open with ticks of their own, so the selection below has to
            // follow the active page to come out right.
            c.Q_Viagem->Open();
            // A filter: key 1 takes the rows shown, in their order, and a tick the user took off.
            c.Q_Cte->setFilter("NUMERO_DOCUMENTO > 101");
            c.Q_Cte->setFiltered(true);
            ASSERT_TRUE(c.Q_Cte->Locate("ID_CTE", 124008));
            c.Q_Cte->Edit();
            c.Q_Cte->FieldByName("SEL")->setValue(0);
            c.Q_Cte->Post();
            // Rewrites key 1 from the ticked rows and returns the selection query opened on it, so
            // its count must match the list.
            TQuery* sel = c.selecionarCTe();
            EXPECT_EQ(chave1(), (QVariantList{124002, 124007, 124009}));
            EXPECT_EQ(sel, c.Q_CTeSelecionado);
            EXPECT_EQ(sel->RecordCount(), 3);

            // Re-ticking after an operation: the list reopened, the selection's rows ticked again.
            c.Q_Cte->setFiltered(false);
            LimpaClausulaIn(1);
            // 124003 was not in the selection just made, so its tick can come just from the
            // re-ticking.
            InsereClausulaIn(1, 124003.0);
            // An open query keeps the rows it has read; it must be reopened to see the new
            // contents of key 1.
            c.Q_CTeSelecionado->Close();
            c.Q_CTeSelecionado->Open();
            c.remarcarSelecaoCTe(c.Q_CTeSelecionado);
            ASSERT_TRUE(c.Q_Cte->Locate("ID_CTE", 124003));
            EXPECT_EQ(c.Q_Cte->FieldByName("SEL")->AsInteger(), 1);
            // Its failure goes to the log; nothing is raised.
            TQuery semId;
            semId.setDatabaseName("Data_Base");
            // A row with no id_cte column makes the re-ticking fail at the field lookup, and the
            // log must name that column.
            semId.SQL().setText("SELECT 1 X FROM DUAL");
            semId.Open();
            EXPECT_NO_THROW(c.remarcarSelecaoCTe(&semId));
            EXPECT_TRUE(c.RichProgresso->toPlainText().contains("id_cte", Qt::CaseInsensitive))
                << c.RichProgresso->toPlainText().toStdString();
            // Setting a modal result ends the modal loop and lets the opener return.
            c.ModalResult = mrCancel;
        });
    // Returns after the handler has closed the form, so the expectation above had to be queued
    // first.
    f.gerenciarCTe();
    script->verify();
    EXPECT_TRUE(mostrado);
}

// Key 14 carries trips, not CT-e, so the console itself has to find each trip's documents and
// leave out those of another issuer.
TEST_F(ConsoleCTe, TheTripTabListsTheTripsCTeOfItsIssuerOnly) {
    TF_eDoc_Nativo& f = abre(14, "SELECT ID_CTE_VIAGEM FROM KARVO_FIS.CTE_VIAGEM WHERE CODIGO_EMPRESA = 1 AND ID_CTE_VIAGEM NOT IN (16201, 16601)");
    expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& c) {
            EXPECT_TRUE(c.TabSheetViagem->TabVisible());
            EXPECT_FALSE(c.TabSheetCTe->TabVisible());
            // The trip page counts as a CT-e page too, although the CT-e tab is hidden.
            EXPECT_TRUE(c.abaCTeAtiva());
            QVariantList lista;
            for (c.Q_Viagem->First(); !c.Q_Viagem->Eof(); c.Q_Viagem->Next())
                lista << c.Q_Viagem->FieldByName("id_cte")->AsInteger();
            // 104 is attached to the trip directly; 107 is another issuer's.
            EXPECT_EQ(lista, (QVariantList{124001, 124002, 124003, 124004, 124005, 124006}));
            // No tick is touched before this, so key 1 shows the default ones: two of the six
            // listed.
            c.selecionarCTe();
            EXPECT_EQ(chave1(), (QVariantList{124001, 124002}));
            c.ModalResult = mrCancel;
        });
    f.gerenciarViagem();
    script->verify();
}

// The refusals come in order, nothing ticked and then a CT-e not in typing, and both come before
// the question, so a refused click asks nothing and writes nothing.
TEST_F(ConsoleCTe, UndoingTheTripsBillingChecksTheTickedCTeFirst) {
    const QString viagemPedido = "SELECT COUNT(*) FROM KARVO_FIS.CTE WHERE ID_CTE = 124001 AND ID_CTE_VIAGEM_PEDIDO IS NOT NULL";
    // The link has to exist beforehand, or the final count of 0 would prove nothing.
    ASSERT_EQ(conta(viagemPedido), 1);
    TF_eDoc_Nativo& f = abre(14, "SELECT ID_CTE_VIAGEM FROM KARVO_FIS.CTE_VIAGEM WHERE CODIGO_EMPRESA = 1 AND ID_CTE_VIAGEM NOT IN (16201, 16601)");
    expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& c) {
            EXPECT_TRUE(c.btnDesfazerFaturamentoCTe->isEnabled());
            // Sets every row's tick, on or off, so each call leaves exactly the given ids ticked
            // whatever the previous step did.
            auto marca = [&](std::initializer_list<int> ids) {
                for (c.Q_Viagem->First(); !c.Q_Viagem->Eof(); c.Q_Viagem->Next()) {
                    c.Q_Viagem->Edit();
                    const int id = c.Q_Viagem->FieldByName("id_cte")->AsInteger();
                    c.Q_Viagem->FieldByName("sel")->setValue(std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
                    c.Q_Viagem->Post();
                }
            };
            marca({});
            expect().expect(ui::Prompt::Warning, "Selecione um CTe para prosseguir!");
            c.btnDesfazerFaturamentoCTe->click();
            // 124003 is authorised.
            marca({124001, 124003});
            expect().expect(ui::Prompt::Warning, QString::fromUtf8("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!"));
            c.btnDesfazerFaturamentoCTe->click();
            // One authorised CT-e refuses the whole selection: 124001, ticked with it, keeps its
            // link.
            EXPECT_EQ(conta(viagemPedido), 1);
            marca({124001});
            expect()
                .expect(ui::Prompt::Question, "Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?", mrYes)
                .expect(ui::Prompt::Information, QString::fromUtf8("Processamento Concluído!"));
            c.btnDesfazerFaturamentoCTe->click();
            c.ModalResult = mrCancel;
        });
    f.gerenciarViagem();
    script->verify();
    // After the confirmed undo the CT-e is no longer tied to its trip order, so the count falls
    // from 1 to 0.
    EXPECT_EQ(conta(viagemPedido), 0);
}

TEST_F(ConsoleCTe, NoClosedCTeShowsTheWarningAndNoConsole) {
    // Nothing is closed any more, while the query below still fills key 15, so the empty list
    // comes from the console's own condition and not from a missing key.
    exec("UPDATE KARVO_FIS.CTE SET FECHADO = 0");
    // the demo's CT-e of the documents screen (16201 to 16205) are not this test's
    TF_eDoc_Nativo& f = abre(15, "SELECT ID_CTE FROM KARVO_FIS.CTE WHERE CODIGO_EMPRESA = 1 AND ID_CTE NOT BETWEEN 16201 AND 16299 AND ID_CTE NOT BETWEEN 16601 AND 16699");
    // No modal is queued, just the warning: the opener must stop before showing the form.
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    f.gerenciarCTe();
    script->verify();
    abre(14, "SELECT ID_CTE_VIAGEM FROM KARVO_FIS.CTE_VIAGEM WHERE CODIGO_EMPRESA = 1");
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("Nenhum documento eletrônico a ser gerenciado"));
    // The second abre replaced the console and f refers to the freed one, so the current form is
    // reached through the global pointer.
    F_eDoc_Nativo->gerenciarViagem();
    script->verify();
}

}  // namespace
