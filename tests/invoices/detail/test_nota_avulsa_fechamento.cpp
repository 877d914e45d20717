// The detail's closing, reopening and cancelling of manual notes, its
// titles page, its referenced documents and its containers, driven as the
// user does on the demo plant.
#include "invoices/references/dialogs/nota_avulsa_detalhe_container.h"
#include "invoices/references/dialogs/nota_avulsa_detalhe_documentos_referenciados.h"
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"

#include "tests/invoices/detail/nota_avulsa_detalhe_test.h"
#include "tests/support/fault_harness.h"

#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QRadioButton>

namespace {

using karvo_test::Detalhe;

// Opens demo notes through altera, works the detail form inside its callback, then checks the
// result in the form's fields, in the tables and in the list. A note has two numbers: altera and
// the list take the printed one (4584), while the SQL takes the key (15805). Prompts and modal
// dialogs are queued with expect() before the click that raises them. Where a test changes rows
// behind an already loaded list, it searches the list again before opening the note.
class Fechamento : public Detalhe {
protected:
    // A null SITUACAO comes back as "-", which is how an open note reads here. The argument is the
    // key SEQUENCIAL_NOTA_SAIDA, not the printed number.
    QString situacao(int nota) {
        return scalar("SELECT NVL(SITUACAO, '-') FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}})
            .toString();
    }
    // The list again with every situation box ticked.
    void releLista() {
        // The notes change situation during a test, for instance from D to G, so a single box left
        // unticked could drop the very note being looked for.
        for (TCheckBox* c : {lista->CkbAbertas, lista->CkbDivergentes, lista->CkbEmEmissao, lista->CkbEmitidas,
                             lista->CkbCanceladas, lista->CkbDenegadas})
            c->setChecked(true);
        lista->B_Localiza->Click();
    }
    // Searches afresh and reads the situation the list shows, which can differ from the column: a
    // note with divergences is "-" in the table and "D" here. A failed Locate is reported but does
    // not stop the method, so the value returned is then that of whatever row is current.
    QString situacaoNaLista(int numero) {
        releLista();
        EXPECT_TRUE(lista->Q_Nota_Saida->Locate("NOTA_SAIDA", numero)) << numero;
        return lista->Q_Nota_Saida->FieldByName("SITUACAO_NOTA")->AsString();
    }
};

// Follows note 4584 (key 15805) through a refused close, a fix made in the tables, a real close
// and a reopening.
TEST_F(Fechamento, DivergencesKeepTheNoteOpenUntilFixedThenItClosesAndReopens) {
    altera(4584, [&](TF_Nota_Avulsa_Detalhe& e) {
        // One button does both jobs, and its caption tells which one the next click will do.
        EXPECT_EQ(e.B_Fechar->Caption(), "Fec&har");
        e.B_Fechar->Click();
        // The refused close raises no exception: it turns to the divergences page, and the two
        // rows there match the two corrections made further down.
        EXPECT_EQ(e.PageControl1->ActivePage(), e.TabSheet6);
        EXPECT_EQ(e.Q_Divergencias->RecordCount(), 2);
        EXPECT_EQ(valor(e, "SITUACAO_NOTA").toString(), "D");
        EXPECT_EQ(e.MainTable->State(), dsEdit) << "still open for the fix";
        // After a refused close the form is still open, so the callback has to close it. The
        // successful close below needs no such call.
        e.Close();
    });
    // The divergence does not reach SITUACAO, which stays null. Only the form's field and the list
    // show "D".
    EXPECT_EQ(situacao(15805), "-");
    EXPECT_EQ(situacaoNaLista(4584), "D");
    // The two divergences are cleared directly in the tables: the item's tax situation code here,
    // then the note's totals.
    exec("UPDATE KARVO_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = '000' WHERE SEQUENCIAL_NOTA_SAIDA = 15805");
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 1000, VALOR_TOTAL = 1000 WHERE SEQUENCIAL_NOTA_SAIDA = 15805");
    lista->B_Localiza->Click();
    altera(4584, [&](TF_Nota_Avulsa_Detalhe& e) { e.B_Fechar->Click(); });
    // This time the table and the list agree, both on "G".
    EXPECT_EQ(situacao(15805), "G");
    EXPECT_EQ(situacaoNaLista(4584), "G");
    // The join goes through the note's ID_NOTA_FISCAL, so it also proves that the close linked the
    // note to an e-document row.
    EXPECT_EQ(scalar("SELECT F.SITUACAO FROM KARVO_NFE.NOTA_FISCAL F, KARVO_MAT.NOTA_SAIDA N "
                     "WHERE N.SEQUENCIAL_NOTA_SAIDA = 15805 AND F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL")
                  .toString(),
              "D")
        << "an NF-e issued here waits for the console";
    altera(4584, [&](TF_Nota_Avulsa_Detalhe& e) {
        EXPECT_EQ(e.B_Fechar->Caption(), "&Reabrir");
        EXPECT_FALSE(e.B_AdicionaItem->isEnabled());
        e.B_Fechar->Click();
        // Reopening works within the same form: the caption, the situation field and the item
        // button all change without opening the note again.
        EXPECT_EQ(e.B_Fechar->Caption(), "Fec&har");
        EXPECT_EQ(valor(e, "SITUACAO_NOTA").toString(), "P");
        EXPECT_TRUE(e.B_AdicionaItem->isEnabled());
        e.Close();
    });
    // Reopening puts the column back to null, so a reopened note reads the same in the table as
    // one never closed. The list tells "P" from the earlier "D".
    EXPECT_EQ(situacao(15805), "-");
    EXPECT_EQ(situacaoNaLista(4584), "P");
}

// Repeats the close of note 4583 (key 15804) with faults injected at sampled points. After each
// run the note must be either untouched or closed with its authorised e-document.
TEST_F(Fechamento, ANoteIssuedOutsideClosesWithItsEDocumentAuthorisedAllOrNothing) {
    // A row of the note's number in another series is not the note's.
    exec("INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
         "TIPO_DOCUMENTO, SERIE, SITUACAO) VALUES (158201, 15804, 1, 4583, 1, '2', 'D')");
    // The e-document row is stamped with the clock.
    hostdb::clock::Fixed relogio;
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_SAIDA", "KARVO_NFE.NOTA_FISCAL", "KARVO_NFE.ITEM_NOTA"});
    // Faults are held back until h.arm() just before the click, so that opening the list and the
    // form is not part of what is made to fail.
    h.armLater = true;
    // Every fourth point, and every point from each of those on, keep the walk short.
    h.sample = [](int n) { return n % 4 == 1; };
    // Counts the calls of reset: it is 0 on the first, which goes on without a script, and above 0
    // on later ones, which get a script with an empty handler.
    int corrida = 0;
    h.reset = [&] {
        // The old script is destroyed before the next is built. Assigning alone would construct
        // the new one while the old still existed.
        script.reset();
        if (corrida++ > 0) script = std::make_unique<ui::testing::Script>([](const QString&) {});
        // The list is closed and opened again so that a run does not start from rows loaded by the
        // one before.
        fechaLista();
        abreLista();
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // Both columns are read as one text so that half a close shows. "-|-" is an untouched
        // note; "-|158300" would fail the "I|" test; "I|-" would pass it but find no e-document in
        // the join below.
        const QString nota = scalar("SELECT NVL(SITUACAO, '-') || '|' || NVL(TO_CHAR(ID_NOTA_FISCAL), '-') "
                                    "FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 15804")
                                 .toString();
        // The row of series 2 shares the number 4583 and must still be "D" after every run, failed
        // or not.
        EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 158201").toString(), "D");
        if (nota == "-|-") return;
        ASSERT_TRUE(nota.startsWith("I|")) << nota.toStdString();
        EXPECT_EQ(scalar("SELECT F.SITUACAO FROM KARVO_NFE.NOTA_FISCAL F, KARVO_MAT.NOTA_SAIDA N "
                         "WHERE N.SEQUENCIAL_NOTA_SAIDA = 15804 AND F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL")
                      .toString(),
                  "A");
        // The freight is spread after the close, so a fault can leave the note properly closed
        // with the freight not yet spread. The sum of 90 is therefore asked only of a run without
        // a fault.
        if (r.failed) return;
        EXPECT_EQ(scalar("SELECT SUM(VALOR_FRETE) FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 15804")
                      .toDouble(),
                  90.0)
            << "the freight spread after the close";
    };
    h.run([&] {
        altera(4583, [&](TF_Nota_Avulsa_Detalhe& e) {
            EXPECT_FALSE(e.B_Cancela->isVisible());
            h.arm();
            e.B_Fechar->Click();
            h.disarm();
        });
    });
    // Without at least one failed run the checks above would have proved nothing about faults.
    EXPECT_GT(h.failures(), 0);
}

// Closes note 4583, tries to cancel it while a title holds received money, then cancels it once
// that title is gone.
TEST_F(Fechamento, ANoteIssuedOutsideIsCancelledWithTheFixedJustificationAtTheServersTime) {
    // The clock is fixed before the close and stays so to the end of the test, which lets the
    // cancelling time be compared to the second below.
    const QDateTime servidor(QDate(2026, 12, 28), QTime(14, 35, 10));
    hostdb::clock::Fixed relogio(servidor);
    altera(4583, [&](TF_Nota_Avulsa_Detalhe& e) { e.B_Fechar->Click(); });
    ASSERT_EQ(situacao(15804), "I");
    // The note is now issued, so the list is searched with every box ticked before altera looks
    // for it again.
    releLista();
    // A title with money received keeps the note: the form stays with the database's text.
    exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR, "
         "VALOR_RECEBIDO, NUMERO_TITULO, SEQUENCIAL_NOTA_SAIDA) VALUES (158301, 1, 7602, 1800, 500, '4583/1', 15804)");
    altera(4583, [&](TF_Nota_Avulsa_Detalhe& e) {
        ASSERT_TRUE(e.B_Cancela->isVisible());
        expect().expect(ui::Prompt::Question, "Deseja Cancelar a Nota Fiscal?", mrYes);
        // A try block is used because the text matters as well as the throw: the message must name
        // the title, 4583/1.
        try {
            e.B_Cancela->Click();
            ADD_FAILURE() << "cancelled with a received title";
        } catch (const std::exception& erro) {
            EXPECT_NE(QString::fromUtf8(erro.what()).indexOf("4583/1"), -1) << erro.what();
        }
        EXPECT_TRUE(e.isVisible());
        e.Close();
    });
    // The failed cancelling must leave the note issued, not half cancelled.
    EXPECT_EQ(situacao(15804), "I");
    exec("DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 158301");
    releLista();
    altera(4583, [&](TF_Nota_Avulsa_Detalhe& e) {
        expect().expect(ui::Prompt::Question, "Deseja Cancelar a Nota Fiscal?", mrYes);
        e.B_Cancela->Click();
        // A successful cancelling closes the form by itself, so this callback has no Close().
        EXPECT_FALSE(e.isVisible());
    });
    // Situation, time, justification and user are joined so that one comparison covers them all.
    // The time must be the fixed 14:35:10 and the user the one of the session.
    EXPECT_EQ(scalar("SELECT SITUACAO || '|' || TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') || '|' || "
                     "JUSTIFICATIVA_CANCELAMENTO || '|' || USUARIO_CANCELAMENTO FROM KARVO_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = 15804")
                  .toString(),
              QString::fromUtf8("C|28/12/2026 14:35:10|Erro na Digitação da Nota Fiscal|") + session->user());
    EXPECT_EQ(scalar("SELECT F.JUSTIFICATIVA_CANCELAMENTO FROM KARVO_NFE.NOTA_FISCAL F, KARVO_MAT.NOTA_SAIDA N "
                     "WHERE N.SEQUENCIAL_NOTA_SAIDA = 15804 AND F.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL")
                  .toString(),
              QString::fromUtf8("Erro na Digitação da Nota Fiscal"));
    EXPECT_EQ(situacaoNaLista(4583), "C");
    altera(4583, [&](TF_Nota_Avulsa_Detalhe& e) {
        // Either a hidden or a disabled button satisfies this; only one that is both visible and
        // enabled fails.
        EXPECT_FALSE(e.B_Cancela->isEnabled() && e.B_Cancela->isVisible());
        e.Close();
    });
}

// Works on note 4101, whose three titles add up to its total of 3.250,00.
TEST_F(Fechamento, TitlesAreDeletedOneByOneWithTheTotalCheckedAndASettledOneKept) {
    altera(4101, [&](TF_Nota_Avulsa_Detalhe& e) {
        e.PageControl1->setActivePage(e.TabSheet4);
        ASSERT_EQ(e.Q_Titulo_Receber->RecordCount(), 3);
        EXPECT_TRUE(e.B_ExcluiTitulo->isEnabled());
        // The title under the cursor is settled directly in the table while the page is already
        // showing it.
        exec("UPDATE KARVO_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_RECEBER = :T",
             {{"T", e.Q_Titulo_Receber->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value()}});
        // The refusal comes after the confirmation: the user answers yes and only then is warned,
        // and the three titles remain.
        expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("não será permitida"));
        e.B_ExcluiTitulo->Click();
        EXPECT_EQ(e.Q_Titulo_Receber->RecordCount(), 3);
        // With no WHERE this clears the settlement date of every title, so all three of the note's
        // can be deleted next.
        exec("UPDATE KARVO_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL");
        // What is left after each deletion: 3.250,00 less 1.083,33 is 2.166,67, less 1.083,33 is
        // 1.083,34, less the last is 0,00. None equals the note's total, so each deletion brings
        // the message.
        for (const char* soma : {"2.166,67", "1.083,34", "0,00"}) {
            expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
            expect().expect(ui::Prompt::Information,
                            QString::fromUtf8("AVISO: O valor total das duplicatas ( %1 ) não confere com o total da nota "
                                              "( 3.250,00 ) !")
                                .arg(soma));
            e.B_ExcluiTitulo->Click();
        }
        EXPECT_TRUE(e.Q_Titulo_Receber->IsEmpty());
        EXPECT_FALSE(e.B_ExcluiTitulo->isEnabled());
        EXPECT_FALSE(e.DBEdit1->ReadOnly()) << "the last title gone, the client may change";
        // A title typed from the page carries the note's data.
        expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& t) {
            TDataSet* d = t.MainTable;
            EXPECT_EQ(d->State(), dsInsert);
            EXPECT_EQ(d->FieldByName("ORIGEM")->AsString(), "F");
            EXPECT_EQ(d->FieldByName("CODIGO_ESPECIE")->AsString(), "DUP");
            EXPECT_EQ(d->FieldByName("CODIGO_CLIENTE")->AsInteger(), 7601);
            EXPECT_EQ(d->FieldByName("CODIGO_EMPRESA")->AsInteger(), 1);
            // The client and the note happen to share the number 7601 here; they are separate
            // keys, and this one is the note's.
            EXPECT_EQ(d->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(), 7601);
            EXPECT_EQ(d->FieldByName("CODIGO_INDICE")->Value(), valor(e, "CODIGO_INDICE"));
            // The insert is dropped before the dialog closes, so no title is stored and the total
            // below is still 0,00.
            d->Cancel();
            t.Close();
        });
        // The total is checked after the dialog closes even though nothing was added.
        expect().expect(ui::Prompt::Information, QString::fromUtf8("( 0,00 ) não confere"));
        e.B_AdicionaTitulo->Click();
        expect().verify();
        e.Close();
    });
}

TEST_F(Fechamento, ACategoryWithoutTitlesRefusesTheAdd) {
    // The category is changed before the note is opened, and the list searched again, so the form
    // loads the note with 7614.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 7614 WHERE SEQUENCIAL_NOTA_SAIDA = 15805");
    lista->B_Localiza->Click();
    altera(4584, [&](TF_Nota_Avulsa_Detalhe& e) {
        e.PageControl1->setActivePage(e.TabSheet4);
        EXPECT_TRUE(e.Q_Titulo_Receber->IsEmpty()) << "nothing generated";
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("não é permitido lançamento de Título a Receber"));
        e.B_AdicionaTitulo->Click();
        // No prompt is queued for this call, although note 4101 with no titles left gets the
        // message about the total.
        e.Total_Titulo();
        e.Close();
    });
}

// Adds a third party's document to note 4585 (key 15806) by its access key, then deletes it, so
// the page goes from 3 rows to 4 and back to 3.
TEST_F(Fechamento, ReferencedDocumentsAreAddedByKeyAndDeleted) {
    altera(4585, [&](TF_Nota_Avulsa_Detalhe& e) {
        e.PageControl1->setActivePage(e.TabSheet7);
        ASSERT_EQ(e.Q_NotaSaidaDocumentos->RecordCount(), 3);
        expect().expectModal<TF_Nota_Avulsa_Detalhe_Documentos_Referenciados>(
            [&](TF_Nota_Avulsa_Detalhe_Documentos_Referenciados& d) {
                EXPECT_EQ(d.vSeqeuncialNotaSaida, 15806);
                EXPECT_FALSE(d.LblEntidade->text().isEmpty()) << "the note's client";
                EXPECT_FALSE(d.pnlChave->isVisibleTo(&d));
                // A code that is no number stops the search with a message; nothing is written.
                d.EdtCategora->setText("abc");
                EXPECT_ANY_THROW(d.blocaliza->Click());
                // The invalid code is replaced before going on, so that it does not disturb the
                // steps that follow.
                d.EdtCategora->setText("0");
                // Choosing a third party's document swaps the grid of results for the panel where
                // the key is typed.
                d.rdbTerceiro->click();
                EXPECT_TRUE(d.pnlChave->isVisibleTo(&d));
                EXPECT_FALSE(d.cxGrid2->isVisibleTo(&d));
                // This key has 43 digits: it is the valid one below without its last digit. The
                // warning leaves the dialog open for the correction.
                d.edtChaveAcesso->setText("5126121122233300018155001000000777100000777");
                expect().expect(ui::Prompt::Warning, QString::fromUtf8("Chave de Acesso deve possuir 44 dígitos"));
                d.bConfirmar->Click();
                EXPECT_TRUE(d.isVisible());
                d.edtChaveAcesso->setText("51261211222333000181550010000007771000007770");
                d.bConfirmar->Click();
            });
        e.B_AdicionaDocumento->Click();
        expect().verify();
        EXPECT_EQ(e.Q_NotaSaidaDocumentos->RecordCount(), 4);
        // Locate also moves the cursor to the new row, which makes it the one the deletion below
        // takes.
        ASSERT_TRUE(e.Q_NotaSaidaDocumentos->Locate("CHAVE_ACESSO", "51261211222333000181550010000007771000007770"));
        // Only the key was typed, so the number comes out of it: digits 26 to 34 are 000000777.
        EXPECT_EQ(e.Q_NotaSaidaDocumentos->FieldByName("NUMERO_DOCUMENTO")->AsInteger(), 777);
        expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
        e.B_ExcluiDocumento->Click();
        EXPECT_EQ(e.Q_NotaSaidaDocumentos->RecordCount(), 3);
        e.Close();
    });
}

// Tries to store a container with no OS number on note 4585, then completes the same record and
// stores it.
TEST_F(Fechamento, AContainerWithoutOsNumberIsRefusedAndAFullOneStored) {
    altera(4585, [&](TF_Nota_Avulsa_Detalhe& e) {
        EXPECT_TRUE(e.PageControl1->indexOf(e.TabSheet8) >= 0 && e.TabSheet8->isEnabled());
        e.PageControl1->setActivePage(e.TabSheet8);
        ASSERT_EQ(e.Q_Container->RecordCount(), 2);
        EXPECT_TRUE(e.B_ModificaContainer->isEnabled());
        expect().expectModal<TF_Nota_Avulsa_Detalhe_Container>([&](TF_Nota_Avulsa_Detalhe_Container& c) {
            TDataSet* d = c.DS_Container->DataSet();
            EXPECT_EQ(d->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(), 15806);
            d->FieldByName("NUMERO_CONTAINER")->setValue("MSKU 555000-1");
            expect().expect(ui::Prompt::Information, QString::fromUtf8("O Número OS deve ser informado!"));
            // The refused save shows its message and throws, but the record keeps what was typed,
            // so only the missing fields are filled before the second click.
            EXPECT_ANY_THROW(c.B_Grava->Click());
            d->FieldByName("NUMERO_OS")->setValue("OS-2026/119");
            d->FieldByName("TIPO_CONTAINER")->setValue("40RF");
            c.B_Grava->Click();
        });
        e.B_AdicionaContainer->Click();
        expect().verify();
        EXPECT_EQ(e.Q_Container->RecordCount(), 3);
        e.Close();
    });
    // Counted in the table after the form has closed, so the row is known to be stored and not
    // merely shown on the page.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA_ORDEM_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 15806 "
                    "AND NUMERO_OS = 'OS-2026/119' AND TIPO_CONTAINER = '40RF'"),
              1);
}

}  // namespace
