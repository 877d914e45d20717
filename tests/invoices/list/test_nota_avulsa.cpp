// The list of manual outgoing notes on the demo plant: the situation boxes,
// the selection list they fill and the rows' colours.
#include "invoices/list/nota_avulsa.h"

#include "edoc/shared/gerenciador_edoc.h"
#include "invoices/detail/nota_avulsa_detalhe.h"
#include "tests/fakes/console_edoc_nulo.h"

#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QSet>

#include <memory>
#include <vector>

namespace {

// Drives the list form against the demo database: boxes are ticked, the search is run, a row is
// located and a button is clicked. The buttons act on the dataset's current row, so a Locate comes
// before each click, and a change made by SQL needs a new search before the list shows it. Notes
// 4101 to 4104 are the rows with keys 7601 to 7604; the tests locate by number and update by key.
// The e-document test swaps the console factory for a recorder, and the last test follows the tax
// lines that closing the list writes.
class ListaNotaAvulsa : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        lista = TForm::Create<TF_Nota_Avulsa>(nullptr);
        lista->Show();
    }
    void TearDown() override {
        lista->Free();
        DemoTest::TearDown();
    }
    // Collapses the loaded rows into their distinct situations. It leaves the cursor at the end,
    // so a test that needs a certain row has to locate it afterwards.
    QSet<QString> situacoes() {
        QSet<QString> s;
        TQuery* q = lista->Q_Nota_Saida;
        for (q->First(); !q->Eof(); q->Next()) s << q->FieldByName("SITUACAO_NOTA")->AsString();
        return s;
    }
    // Clears all six boxes before ticking the given ones, so the result does not depend on the
    // boxes ticked at design or by an earlier call. An empty list therefore searches with no box
    // at all.
    void marca(std::initializer_list<TCheckBox*> caixas) {
        for (TCheckBox* c : {lista->CkbAbertas, lista->CkbDivergentes, lista->CkbEmEmissao, lista->CkbEmitidas,
                             lista->CkbCanceladas, lista->CkbDenegadas})
            c->setChecked(false);
        for (TCheckBox* c : caixas) c->setChecked(true);
        lista->B_LocalizaClick(nullptr);
    }
    TF_Nota_Avulsa* lista = nullptr;
};

TEST_F(ListaNotaAvulsa, BoxesAreCaptionedAndColouredAndFilterBySituation) {
    EXPECT_EQ(lista->CkbEmitidas->Caption(), "* Emitidas");
    EXPECT_EQ(lista->CkbDivergentes->Caption(), "* Divergentes");
    EXPECT_EQ(lista->CkbCanceladas->palette().color(QPalette::WindowText), QColor("red"));
    EXPECT_EQ(situacoes(), (QSet<QString>{"P", "D", "G"})) << "the boxes ticked at design";
    marca({lista->CkbEmitidas});
    EXPECT_EQ(situacoes(), QSet<QString>{"I"});
    // The ticked situations reach the query as rows of CLAUSULA_IN under key 0: one box ticked,
    // one row. Rows left over from the earlier search with three situations would show up here.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0"), 1);
    marca({lista->CkbDivergentes});
    EXPECT_EQ(situacoes(), QSet<QString>{"D"}) << "a null situation with divergences";
    marca({});
    EXPECT_EQ(lista->Q_Nota_Saida->RecordCount(), 0) << "no box, no rows";
    // A cancelled note draws in the cancelled box's colour.
    marca({lista->CkbCanceladas});
    TCellStyle estilo;
    // The draw handler is called directly with an empty style; the colour it leaves there is what
    // the grid would paint the row with.
    lista->DBGrid1->OnDrawColumnCell(lista->DBGrid1, 0, nullptr, 0, estilo);
    EXPECT_EQ(estilo.Foreground, QColor("red"));
}

TEST_F(ListaNotaAvulsa, ThePeriodIsTheLastThirtyDaysOfTheServerDate) {
    // The expected day comes from the same clock as the form's, not from the machine running the
    // test. The first day is 30 days back: for 31 December it is 1 December.
    const QDate hoje = hostdb::clock::today();
    EXPECT_EQ(lista->ADTDataFinal->Date(), hoje);
    EXPECT_EQ(lista->ADTDataInicial->Date(), hoje.addDays(-30));
}

TEST_F(ListaNotaAvulsa, ACancelledNoteStaysLockedAndAnIssuedOneOpensReadOnly) {
    marca({lista->CkbAbertas, lista->CkbEmitidas, lista->CkbCanceladas, lista->CkbDenegadas});
    TQuery* q = lista->Q_Nota_Saida;
    const struct {
        int nota;
        bool altera, exclui;
    } casos[] = {{4101, true, true}, {4104, true, true}, {4105, false, false}, {4106, false, false}};
    for (const auto& c : casos) {
        // Moving to the row is enough to switch the buttons; no search or click comes between.
        ASSERT_TRUE(q->Locate("NOTA_SAIDA", c.nota));
        EXPECT_EQ(lista->B_Altera->isEnabled(), c.altera) << c.nota;
        EXPECT_EQ(lista->B_Exclui->isEnabled(), c.exclui) << c.nota;
    }
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET NOTA_MANUAL = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 7604");
    // The loaded row still says the note was made by hand, so the search has to run again before
    // the button can change.
    lista->B_LocalizaClick(nullptr);
    ASSERT_TRUE(q->Locate("NOTA_SAIDA", 4104));
    EXPECT_FALSE(lista->B_Exclui->isEnabled()) << "issued by the system: not deleted";
    // An issued note opens with every control read-only and the row in browse.
    expect().expectModal<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& e) {
        EXPECT_EQ(e.MainTable->State(), dsBrowse);
        EXPECT_TRUE(e.DBEdit1->ReadOnly());
        EXPECT_FALSE(e.B_Grava->isEnabled());
        EXPECT_TRUE(e.B_Sair->isEnabled());
        EXPECT_EQ(e.Txt_Cliente->Text(), "Leather Trading Co.");
        e.Close();
    });
    // The click opens the modal and the handler above runs within it; verify() then shows that it
    // was really opened.
    lista->B_Altera->Click();
    expect().verify();
}

TEST_F(ListaNotaAvulsa, DeleteAsksAndRemovesTheNoteWithItsRows) {
    marca({lista->CkbAbertas, lista->CkbDivergentes, lista->CkbEmitidas});
    TQuery* q = lista->Q_Nota_Saida;
    // Added after the search and without another one, so the refusal has to come from reading the
    // items at the click, not from the loaded rows.
    exec("INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA) VALUES (7690, 7601)");
    ASSERT_TRUE(q->Locate("NOTA_SAIDA", 4101));
    expect().expect(ui::Prompt::Information, "A nota possui item(ns)");
    // The click is not wrapped in ui::guarded, so the abort that follows the prompt arrives here.
    EXPECT_THROW(lista->B_Exclui->Click(), EAbort);
    ASSERT_TRUE(q->Locate("NOTA_SAIDA", 4102));
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrNo);
    // Answered No, the note must stay, and stay current: the next click deletes the same row
    // without another Locate.
    lista->B_Exclui->Click();
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    lista->B_Exclui->Click();
    expect().verify();
    // Of the two notes only 7601 is left, the one whose items held it back.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (7601, 7602)"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = 7602"), 0);
    EXPECT_FALSE(q->Locate("NOTA_SAIDA", 4102));
}

// The console as the factory hands it out, keeping what it was asked.
struct ConsoleGravador : fakes::ConsoleEdocNulo {
    // The factory gives the console away, so what it records goes into vectors owned by the test,
    // which are still there when the console is gone.
    std::vector<int>* nfe;
    std::vector<QVariant>* nfse;
    hostdb::Session* s;
    // Service notes arrive as a key into CLAUSULA_IN, not as numbers. The rows are read during the
    // call, in ROWID order, to record the order in which the list wrote them.
    void gerenciarNFSe(int chave) override {
        auto q = s->prepare("SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = :C ORDER BY ROWID");
        q->bind("C", chave);
        q->execute();
        while (q->next()) nfse->push_back(q->value(0));
    }
    TNFe gerenciarNFe(int id) override {
        nfe->push_back(id);
        return {};
    }
};

TEST_F(ListaNotaAvulsa, EDocHandsEveryMarkedServiceNoteOverAndAnNFeByItself) {
    // The document ids become the note keys plus 100, so 7601 is known to the console as 7701 and
    // a mix-up of key and id would show.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = SEQUENCIAL_NOTA_SAIDA + 100, ESPECIE = 'NFS' "
         "WHERE SEQUENCIAL_NOTA_SAIDA IN (7601, 7602, 7603)");
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET ESPECIE = 'NFe' WHERE SEQUENCIAL_NOTA_SAIDA = 7603");
    std::vector<int> nfe;
    std::vector<QVariant> nfse;
    edoc::defineFabricaGerenciador([&](const QVariant&) {
        auto c = std::make_unique<ConsoleGravador>();
        c->nfe = &nfe;
        c->nfse = &nfse;
        c->s = session.get();
        return std::unique_ptr<IImplementsEdoc>(std::move(c));
    });
    lista->B_LocalizaClick(nullptr);
    TQuery* q = lista->Q_Nota_Saida;
    // Marked in the opposite order to the grid's, so that the expected 7701, 7702 can only come
    // from the grid's order.
    for (int nota : {4102, 4101}) {
        ASSERT_TRUE(q->Locate("NOTA_SAIDA", nota));
        lista->DBGrid1->SelectedRows.setCurrentRowSelected(true);
    }
    lista->b_eDoc->Click();
    EXPECT_EQ(nfse, (std::vector<QVariant>{7701, 7702})) << "the marked rows in the grid's order, 4103 not marked";
    ASSERT_TRUE(q->Locate("NOTA_SAIDA", 4103));
    lista->b_eDoc->Click();
    EXPECT_EQ(nfe, std::vector<int>{7703});
    // No e-document, or a category that transmits outside: nothing is asked.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 7613 WHERE SEQUENCIAL_NOTA_SAIDA = 7603");
    lista->B_LocalizaClick(nullptr);
    ASSERT_TRUE(q->Locate("NOTA_SAIDA", 4103));
    expect().expect(ui::Prompt::Information, "não transmite pelo Emissor");
    lista->b_eDoc->Click();
    // The note still has the category refused just before, yet the missing document is what gets
    // reported: that check comes first.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 7603");
    lista->B_LocalizaClick(nullptr);
    ASSERT_TRUE(q->Locate("NOTA_SAIDA", 4103));
    expect().expect(ui::Prompt::Information, "Nenhum Documento Selecionado");
    lista->b_eDoc->Click();
    expect().verify();
    // The factory outlives the test and holds references to its local vectors, so it is taken back
    // before they go.
    edoc::defineFabricaGerenciador({});
    // Still the one call for 7703: neither refused click reached the console.
    EXPECT_EQ(nfe.size(), 1u);
}

TEST_F(ListaNotaAvulsa, ClosingGeneratesTheTaxLinesOfANoteWithoutAny) {
    // Two items taxed at 12% under 5101, one without ICMS and with IPI.
    exec("INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
         "CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL, ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, IPI, IPI_VALOR) VALUES "
         "(7691, 7601, 5101, 1000, 12, 1000, 120, 0, 0)");
    exec("INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
         "CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL, ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, IPI, IPI_VALOR) VALUES "
         "(7692, 7601, 5101, 250.5, 12, 250.5, 30.06, 0, 0)");
    exec("INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
         "CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL, ICMS, IPI, BASE_CALCULO_IPI, IPI_VALOR) VALUES "
         "(7693, 7601, 5101, 2000, 0, 5, 2000, 100)");
    lista->B_LocalizaClick(nullptr);
    ASSERT_TRUE(lista->Q_Nota_Saida->Locate("NOTA_SAIDA", 4101));
    lista->Close();
    // Puts each tax line into one string in a fixed order, so a single comparison covers count,
    // values and origin. A line without an origin prints as '-'.
    auto linhas = [&] {
        auto q = session->prepare(
            "SELECT CODIGO_TIPO_IMPOSTO || '/' || CODIGO_TIPO_TRIBUTACAO || '/' || TO_CHAR(ALIQUOTA) || '/' || "
            "TO_CHAR(BASE_CALCULO) || '/' || TO_CHAR(IMPOSTO_DEBITADO) || '/' || NVL(ORIGEM, '-') "
            "FROM KARVO_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7601 "
            "ORDER BY CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO");
        q->execute();
        QStringList l;
        while (q->next()) l << q->value(0).toString();
        return l.join(' ');
    };
    // The two items at 12% share a line: 1000 + 250.5 = 1250.5 and 120 + 30.06 = 150.06. The item
    // without ICMS gets its own line with its total of 2000 as base, and only the item with IPI
    // yields a line of type 2.
    EXPECT_EQ(linhas(), "1/1/12/1250.5/150.06/A 1/3/0/2000/0/A 2/1/5/2000/100/A");
    // Generating again replaces the generated lines and keeps a typed one.
    exec("INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
         "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, ALIQUOTA, BASE_CALCULO, "
         "IMPOSTO_DEBITADO) VALUES (7699, 7601, 5101, 6, 1, 1.5, 100, 1.5)");
    // Moves the 250.5 item from the taxed line to the untaxed one, which leaves 1000 and 120 on
    // the first and makes 2000 + 250.5 = 2250.5 on the second.
    exec("UPDATE KARVO_MAT.ITEM_NOTA_SERVICO SET VALOR_ICMS_NFE = 0, ICMS = 0 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 7692");
    // The list is already closed, so the procedure is called directly. Lines with origin 'A' are
    // rebuilt; the typed one has none and stays.
    exec("BEGIN KARVO_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(7601); END;");
    EXPECT_EQ(linhas(), "1/1/12/1000/120/A 1/3/0/2250.5/0/A 2/1/5/2000/100/A 6/1/1.5/100/1.5/-");
}

}  // namespace
