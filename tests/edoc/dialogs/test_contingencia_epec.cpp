// "Documentos em Contingência EPEC não Autorizados" with a stand-in
// document-manager console that records what it is handed and authorises it.
#include "edoc/dialogs/contingencia_epec.h"
#include "framework/routines/clausula_in.h"

#include "tests/support/host_fixture.h"

#include <data/data.h>
#include <hostdb/routines.h>
#include <ui/controls.h>

#include <QTextEdit>

namespace {

// Exercises the EPEC contingency dialog from both sides, with ConsoleEPEC as the console it calls
// and the fixture supplying five notes, two of which qualify for the list. A run passes the marked
// ids through KARVO.CLAUSULA_IN: the console's query reads key 1, the console authorises those
// notes while walking the dialog's list, and the tests read the keys back with chave. SetUp
// registers a provider that hands out the console, and TearDown has to remove it because it refers
// to the fixture. The regeneration test replaces two host routines and puts them back itself.
struct ConsoleEPEC : IConsoleResolveEPEC {
    ConsoleEPEC() : selecionadas(nullptr) {
        selecionadas.setDatabaseName("Data_Base");
        // Reads the ids left under key 1 and renames the column to ID_NOTA_FISCAL, the name the
        // dialog's list uses too.
        selecionadas.SQL().Add("SELECT NUMERO ID_NOTA_FISCAL FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY 1");
        painel.setTextColor(Qt::darkGreen);
    }
    QTextEdit* painelLog() override { return &painel; }
    TQuery* nfeSelecionada() override { return &selecionadas; }
    // As the console: from the current row to the end, each NF-e of its selection authorised.
    void resolverNFeFacade(TQuery* Q_Notas) override {
        painel.clear();
        // The selection is collected first, so the walk below moves only the dialog's query and
        // checks each row against a plain list.
        QStringList ids;
        for (selecionadas.First(); !selecionadas.Eof(); selecionadas.Next())
            ids << selecionadas.FieldByName("ID_NOTA_FISCAL")->AsString();
        for (; !Q_Notas->Eof(); Q_Notas->Next()) {
            const QString id = Q_Notas->FieldByName("ID_NOTA_FISCAL")->AsString();
            percorridas << id;
            // A row outside the selection is still recorded in percorridas but keeps its status,
            // so the tests can tell a note that was visited from one that was authorised.
            if (ids.contains(id))
                Q_Notas->Database()->Handle()->execute(
                    "UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :i", {{"i", id}});
        }
        painel.append("NFe Resolvida!! " + ids.join(','));
        ++chamadas;
    }
    QTextEdit painel;
    TQuery selecionadas;
    QStringList percorridas;
    int chamadas = 0;
};

class ContingenciaEPECTest : public karvo_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        exec("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (601, 6010, 'Cliente EPEC')");
        // Only 201 and 202 reach the list: FORMA_EMISSAO 4 with status P or R. Status D and A keep
        // 203 and 204 out, and form 1 keeps 205 out although it is P.
        const struct {
            int id, numero, forma;
            const char* situacao;
        } notas[] = {{201, 10, 4, "P"}, {202, 11, 4, "R"}, {203, 12, 4, "D"}, {204, 13, 4, "A"}, {205, 14, 1, "P"}};
        // The id is bound twice and also fills SEQUENCIAL_NOTA_SAIDA, so the regeneration test can
        // match a note by that column using the same numbers.
        for (const auto& n : notas)
            exec("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, FORMA_EMISSAO, SITUACAO, "
                 "ID_ENTIDADE_DEST, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, ORIGEM) VALUES (:i, :n, :f, :s, 601, 1, :i, 'A')",
                 {{"i", n.id}, {"n", n.numero}, {"f", n.forma}, {"s", n.situacao}});
        // The lambda reads semConsole when it is called, not here, so a test can still withdraw
        // the console after SetUp.
        edoc::defineConsoleEPEC([this] { return semConsole ? nullptr : &console; });
    }
    void TearDown() override {
        // The registered lambda captures this fixture. Left in place, it would be called with a
        // dangling pointer once the test object is gone.
        edoc::defineConsoleEPEC({});
        HostTest::TearDown();
    }
    // Shows the dialog, runs passos inside it and leaves through B_Sair, so passos must not close
    // the dialog itself. The final verify covers the prompts that were queued for this showing.
    void abre(const std::function<void(TF_eDocContingenciaEPEC&)>& passos) {
        auto* f = TForm::Create<TF_eDocContingenciaEPEC>(nullptr);
        F_eDocContingenciaEPEC = f;
        expect().expectModal<TF_eDocContingenciaEPEC>([&](TF_eDocContingenciaEPEC& d) {
            passos(d);
            d.B_Sair->click();
        });
        f->ShowModal();
        f->Free();
        script->verify();
    }
    // Walks the list to its end and leaves the cursor there, which is why the tests call First or
    // Last before editing a row.
    static QString marcas(TF_eDocContingenciaEPEC& d) {
        QStringList m;
        for (d.Q_Nota->First(); !d.Q_Nota->Eof(); d.Q_Nota->Next())
            m << d.Q_Nota->FieldByName("ID_NOTA_FISCAL")->AsString() + "=" + d.Q_Nota->FieldByName("SEL")->AsString();
        return m.join(' ');
    }
    // Returns the ids stored under one key in ascending order, joined by commas, or an empty
    // string when the key has no rows.
    QString chave(int c) {
        QStringList v;
        auto st = session->prepare("SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = :c ORDER BY 1");
        st->bind("c", c);
        st->execute();
        while (st->next()) v << st->value(0).toString();
        return v.join(',');
    }
    ConsoleEPEC console;
    bool semConsole = false;
};

TEST_F(ContingenciaEPECTest, TheListMarksAndLocalizaPutsTheMarksBack) {
    abre([&](TF_eDocContingenciaEPEC& d) {
        EXPECT_EQ(marcas(d), "201=1 202=1");
        EXPECT_EQ(d.lblTransmQTD->text(), "0 / 2");
        EXPECT_EQ(d.lblAutorizadosQTD->text(), "0");
        EXPECT_EQ(d.lblErrosQTD->text(), "2");
        EXPECT_EQ(d.Q_Nota->FieldByName("MODELO")->AsString(), "55");
        EXPECT_EQ(d.Q_Nota->FieldByName("RAZAO")->AsString(), "Cliente EPEC");
        d.b_InverterSelecao->click();
        EXPECT_EQ(marcas(d), "201=0 202=0");
        d.b_SelecionarTodos->click();
        d.Q_Nota->First();
        d.Q_Nota->Edit();
        d.Q_Nota->FieldByName("SEL")->setValue(0);
        d.Q_Nota->Post();
        EXPECT_EQ(marcas(d), "201=0 202=1");
        // Searching again drops the mark edited by hand: 201 was posted as 0 and comes back as 1.
        d.b_localiza->click();
        EXPECT_EQ(marcas(d), "201=1 202=1");
        d.b_InverterSelecao->click();
        EXPECT_EQ(marcas(d), "201=0 202=0");
        // Both rows are already unmarked here. Inverting would turn them to 1, so this tells
        // clearing apart from inverting.
        d.b_DesmarcarTodos->click();
        EXPECT_EQ(marcas(d), "201=0 202=0");
    });
    // Notes 201, 202 and 205 still hold P or R, so posting SEL changes the list only and leaves
    // the note's status alone.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_NFE.NOTA_FISCAL WHERE SITUACAO IN ('P', 'R')").toInt(), 3);
}

TEST_F(ContingenciaEPECTest, ARunHandsTheMarkedNotesToTheConsoleAndCopiesItsLog) {
    abre([&](TF_eDocContingenciaEPEC& d) {
        d.Q_Nota->Last();
        d.Q_Nota->Edit();
        d.Q_Nota->FieldByName("SEL")->setValue(0);
        d.Q_Nota->Post();
        // Plants a row under key 10 that has nothing to do with the run. The check after the click
        // expects the key to be empty, so a run clears it.
        InsereClausulaIn(10, 999);
        d.B_Grava->click();
        EXPECT_EQ(console.chamadas, 1);
        EXPECT_EQ(chave(1), "201");
        EXPECT_EQ(chave(2), "201");
        EXPECT_EQ(chave(10), "");
        // The test left the list on its last row and the console starts from the current one.
        // Seeing 201 first shows that the run goes back to the top before calling the console.
        EXPECT_EQ(console.percorridas, QStringList({"201", "202"}));
        // Progress follows the rows walked, not the notes marked, so it reaches 2 although only
        // 201 was selected.
        EXPECT_EQ(d.lblTransmQTD->text(), "2 / 2");  // never beyond the total
        EXPECT_EQ(d.RichProgresso->toPlainText(), QString::fromUtf8("NFe Resolvida!! 201\nProcesso Concluído"));
        EXPECT_FALSE(d.vEnviandoSefaz);
        EXPECT_TRUE(d.B_Grava->isEnabled());
        EXPECT_TRUE(d.b_Resolver->isEnabled());
        // Authorised now, still listed (key 2), unmarked and counted.
        d.b_localiza->click();
        // The marks are rebuilt from the status: 201 is now A and comes back unmarked, while 202
        // is still R and is marked again despite having been unticked.
        EXPECT_EQ(marcas(d), "201=0 202=1");
        EXPECT_EQ(d.lblAutorizadosQTD->text(), "1");
        EXPECT_EQ(d.lblErrosQTD->text(), "1");
        // With nothing marked, the console gets the whole list and its log is copied.
        d.b_DesmarcarTodos->click();
        d.B_Grava->click();
        // With key 1 empty the console authorises nothing on this pass, which is why 202 is still
        // listed in the new showing below.
        EXPECT_EQ(chave(1), "");
        EXPECT_EQ(console.chamadas, 2);
        EXPECT_EQ(d.lblTransmQTD->text(), "2 / 2");
    });
    // A new showing lists only what is still not authorised.
    abre([&](TF_eDocContingenciaEPEC& d) { EXPECT_EQ(marcas(d), "202=1"); });
}

TEST_F(ContingenciaEPECTest, WithoutAManagerConsoleARunIsRefused) {
    semConsole = true;
    abre([&](TF_eDocContingenciaEPEC& d) {
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Os documentos em contingência EPEC são transmitidos"));
        d.B_Grava->click();
        // The refusal comes before any id is stored, so neither key holds rows that a later run
        // could pick up.
        EXPECT_EQ(chave(1), "");
        EXPECT_EQ(chave(2), "");
    });
}

// "&Resolver" regenerates each marked NF-e in a transaction of its own: the
// ones before a failure stay, the console is not called.
TEST_F(ContingenciaEPECTest, RegenerationStopsAtTheFirstFailureKeepingTheEarlierOnes) {
    // Both originals are kept by value to be registered again at the end. The replacements capture
    // this test's local variables and must not outlive it.
    const hostdb::Routine gerar = *hostdb::findRoutine("KARVO_NFE.PKG_NOTA_FISCAL.GERAR_NFE");
    const hostdb::Routine itens = *hostdb::findRoutine("KARVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE");
    QStringList chamadas;
    hostdb::registerRoutine({gerar.name, false, 3, 3, {}, [&](hostdb::CallContext& c) {
                                 chamadas << "nfe " + c.arg(0).toString() + " " + c.arg(1).toString() + " " +
                                                 c.arg(2).toString();
                                 // Leaves a visible trace in the note through the call's own
                                 // session, so a rollback of that note's transaction removes it
                                 // again.
                                 c.session.execute("UPDATE KARVO_NFE.NOTA_FISCAL SET CATEGORIA = 7 "
                                                   "WHERE SEQUENCIAL_NOTA_SAIDA = :s",
                                                   {{"s", c.arg(0)}});
                                 return QVariant();
                             }});
    hostdb::registerRoutine({itens.name, false, 1, 1, {}, [&](hostdb::CallContext& c) {
                                 chamadas << "itens " + c.arg(0).toString();
                                 // Note 202 fails at its items, after its first routine has
                                 // already set CATEGORIA, so there is something to roll back.
                                 if (c.arg(0).toInt() == 202) hostdb::raiseApplicationError(20001, "item sem produto");
                                 return QVariant();
                             }});
    abre([&](TF_eDocContingenciaEPEC& d) {
        expect().expect(ui::Prompt::Error, "item sem produto");
        d.b_Resolver->click();
        EXPECT_EQ(console.chamadas, 0);
        EXPECT_TRUE(d.b_Resolver->isEnabled());
    });
    hostdb::registerRoutine(gerar);
    hostdb::registerRoutine(itens);
    EXPECT_EQ(chamadas, QStringList({"nfe 201 A 1", "itens 201", "nfe 202 A 1", "itens 202"}));
    // Of the two notes that received CATEGORIA 7, only 201 keeps it. Its transaction had ended
    // before 202 failed, and the change to 202 was undone.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_NFE.NOTA_FISCAL WHERE CATEGORIA = 7").toInt(), 1);
    EXPECT_FALSE(module->Database1->InTransaction());
}

}  // namespace
