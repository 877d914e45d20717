// The "Boleto" and "Serasa/PEFIN" actions of a title's detail: view, new slip
// through "Impressão Boleto", send, complementary and substitute titles, the
// credit-bureau slip.
#include "tests/receivables/titles/titulos_receber_fixture.h"
#include "tests/support/fault_harness.h"

#include "framework/notify/notify.h"
#include "framework/routines/files.h"
#include "tests/support/shell_recorder.h"
#include "receivables/slips/titulo_receber_novo_detalhe_boleto.h"
#include "receivables/slips/titulo_receber_novo_detalhe_boleto_complementar.h"

#include <QTreeWidget>

using receber_test::TitulosReceberTest;

namespace {

using Shell = karvo_test::ShellRecorder;

// Tests that open a title through naDetalhe, move to the slip or credit-bureau tab and press its
// buttons. Prompts and modal screens are queued on expect() before the click that raises them,
// since a modal's checks run while that click is still in progress. Results are read back from the
// database and from `shell`, where the recorder notes what would have been opened.
class BoletosDetalhe : public TitulosReceberTest {
protected:
    // The base set-up comes first because exec() is inherited and works on what the base prepares.
    // The update reaches the accounts of bank 237 as a whole, not one chosen account.
    void SetUp() override {
        TitulosReceberTest::SetUp();
        exec("BEGIN KARVO.SET_NLS_PARAMETERS; END;");
        exec("UPDATE KARVO_FIN.CONTA_CORRENTE SET FLAG_MENSAGEM = 0, NOSSO_NUMERO_FIM = 9999999 WHERE CODIGO_BANCO = 237");
        // The recorder writes into `shell`, so a test can read what was opened. The service that
        // stood before is kept in `anterior` and has to go back in TearDown.
        anterior = routines::setShellService(std::make_unique<Shell>(shell));
    }
    // The recorder stays in place while the base tears down, so anything opened at that stage is
    // still recorded and not launched. Putting the former service back afterwards also removes the
    // recorder before the list it writes to is destroyed with the fixture.
    void TearDown() override {
        TitulosReceberTest::TearDown();
        routines::setShellService(std::move(anterior));
    }
    // Counts stored slips by the title's internal key, not its visible number: SB-12604 is key
    // 12604, while 123-1 has a key unlike its number.
    int boletos(int titulo) {
        return conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                     {{"T", titulo}});
    }
    // The change handler is called by hand after the page is set, so the tab's loading runs
    // whether or not setActivePage fires it.
    static void abaBoleto(TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setActivePage(e.TabBoleto);
        e.PageControl1Change(e.PageControl1);
    }
    // One line per recorded action; the tests look for those starting with "open ". It is new for
    // each test, so sizes can be compared with exact numbers.
    QStringList shell;
    std::unique_ptr<routines::ShellService> anterior;
};

}  // namespace

// The limit is tried from both sides: nine characters are refused and store nothing, ten are
// accepted and store one row. A second view then reuses that row.
TEST_F(BoletosDetalhe, ANewSlipNeedsTenCharactersOfJustificationAndIsShownAgainWithoutANewRow) {
    naDetalhe("SB-12604", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        abaBoleto(e);
        ASSERT_TRUE(e.btnNovoBoleto->isEnabled());
        EXPECT_TRUE(e.qryTituloReceberBoleto->IsEmpty());
        expect().expectModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& d) {
            EXPECT_EQ(d.edtDataBase->Date(), QDate(2026, 12, 16));
            EXPECT_TRUE(d.B_Envia->isVisible());  // company 1 e-mails its slips
            d.mmJustificativa->setText("123456789");
            expect().expect(ui::Prompt::Warning, QString::fromUtf8("ATENÇÃO: A justificativa deverá conter ao menos "
                                                                   "dez (10) caracteres. Por favor verifique."));
            // The handler is called directly so that EXPECT_THROW sees the EAbort that stops the
            // generation after the warning.
            EXPECT_THROW(d.B_VisualizaClick(d.B_Visualiza), EAbort);
            EXPECT_EQ(boletos(12604), 0);
            d.mmJustificativa->setText("1234567890");
            d.B_VisualizaClick(d.B_Visualiza);
            EXPECT_EQ(boletos(12604), 1);
            // Once a slip is stored, the choice of document value is locked, as the slip already
            // carries it.
            EXPECT_FALSE(d.rdgValorDocumento->isEnabled());
            d.B_VisualizaClick(d.B_Visualiza);  // the stored slip again
            EXPECT_EQ(boletos(12604), 1);
            // Cancelling ends the dialog but does not take back the slip, which was written when
            // it was viewed.
            d.ModalResult = mrCancel;
        });
        e.btnNovoBoleto->Click();
        // The query was empty before the click, so one record here shows that the detail reloads
        // its slips when the dialog closes.
        EXPECT_EQ(e.qryTituloReceberBoleto->RecordCount(), 1);
        // Two openings for three presses: the refused one opened nothing, the generated slip and
        // its second view one each.
        EXPECT_EQ(shell.filter("open ").size(), 2);
    });
    expect().verify();
}

TEST_F(BoletosDetalhe, ViewingWithoutASlipAsksAndViewingShowsTheNewest) {
    naDetalhe("SB-12605", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        abaBoleto(e);
        // Answering no must leave the title without a slip, which the count of 0 below confirms.
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), mrNo);
        e.btnVisualizaBoleto->Click();
        EXPECT_EQ(boletos(12605), 0);
    });
    naDetalhe("123-1", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        abaBoleto(e);
        // The title has two slips and the query must stand on the newest, because the view button
        // takes its current row.
        ASSERT_EQ(e.qryTituloReceberBoleto->RecordCount(), 2);
        EXPECT_EQ(e.qryTituloReceberBoleto->FieldByName("NOME_ARQUIVO")->AsString(), "Tit12601.pdf");
        e.btnVisualizaBoleto->Click();
        // The list covers the whole test, so a size of 1 also proves that the declined offer on
        // SB-12605 opened nothing.
        ASSERT_EQ(shell.size(), 1);
        EXPECT_TRUE(shell[0].startsWith("open ")) << shell[0].toStdString();
    });
    expect().verify();
}

// The mail screen is checked as proposed and then cancelled, so the test covers what is prepared
// and not the delivery.
TEST_F(BoletosDetalhe, SendingAttachesTheNewestSlipUnderTheTemplatesSubject) {
    naDetalhe("123-1", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        abaBoleto(e);
        expect().expect(ui::Prompt::Question, QString::fromUtf8("Deseja Gerar Notificação para o Título Selecionado?"), mrYes);
        expect().expectModal<TF_Notify>([&](TF_Notify& n) {
            ASSERT_EQ(n.anexos().size(), 1u);
            EXPECT_EQ(n.anexos()[0].first, "Tit12601.pdf");
            // The content is read as well as the name: "boleto atual" tells the newest slip from
            // the older one even if a wrong file were attached under the right name.
            QFile f(n.anexos()[0].second->caminhoArquivo.toString());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 boleto atual"));
            // The subject still shows the template's placeholders at this stage; they are not yet
            // replaced when the screen opens.
            EXPECT_EQ(n.edtAssunto->Text(), "Boleto da nota <TITULO_NUMERO_NOTA> - <EMPRESA_RAZAO_SOCIAL>");
            EXPECT_TRUE(n.mmoMensagem->Text().contains("Segue em anexo"));
            n.ModalResult = mrCancel;
        });
        e.btnEnvia->Click();
    });
    expect().verify();
}

// Title 123-1 has no receipts, so a complement is refused in favour of a substitute. Title 456-1
// has receipts and gets the opposite answer. No modal is queued, so neither click may open the
// complementary screen.
TEST_F(BoletosDetalhe, ComplementAndSubstitutePointToEachOther) {
    naDetalhe("123-1", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        abaBoleto(e);
        expect().expect(ui::Prompt::Information,
                        QString::fromUtf8("Operação não permitida porque o título não possui histórico de recebimento! "
                                          "Por favor utilize a opção Substituir!"));
        e.btnComplementar->Click();
    });
    naDetalhe("456-1", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        abaBoleto(e);
        expect().expect(ui::Prompt::Information,
                        QString::fromUtf8("Operação não permitida porque o título já possui histórico de recebimento. "
                                          "Por favor utilize a opção Complementar!"));
        e.btnSubstituirBoleto->Click();
    });
    expect().verify();
}

// B_Gravar is pressed four times and changes role with its caption: save, undo, save again,
// refused undo. The title number 123-03 is the key by which the rows are found, since the internal
// key is new at each save.
TEST_F(BoletosDetalhe, ASubstituteIsProposedSavedAndUndoneUntilItsSlipExists) {
    QVariant novo;
    naDetalhe("123-1", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        abaBoleto(e);
        expect().expectModal<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(
            [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& c) {
                EXPECT_EQ(c.Caption(), QString::fromUtf8("Título a Receber Detalhe - Boleto Substituto"));
                EXPECT_EQ(c.edtTitulo->Text(), "123-03");
                EXPECT_EQ(c.edtBanco->Value().toInt(), 237);
                expect().expect(ui::Prompt::Information, {});
                c.B_Gravar->Click();
                novo = scalar("SELECT SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '123-03'");
                ASSERT_FALSE(novo.isNull());
                // The caption is the visible sign of the button's state: after a save the same
                // button undoes it.
                EXPECT_EQ(c.B_Gravar->Caption(), "&Desfazer");
                EXPECT_TRUE(c.b_imprime->isEnabled());
                // The undo raises two prompts, the question and then the confirmation, and they
                // are queued in that order.
                expect().expect(ui::Prompt::Question, QString::fromUtf8("Deseja realmente desfazer a Conversão do Título?"),
                                mrYes);
                expect().expect(ui::Prompt::Information, QString::fromUtf8("Conversão desfeita com sucesso!"));
                c.B_Gravar->Click();
                EXPECT_EQ(c.B_Gravar->Caption(), "&Gravar");
                EXPECT_TRUE(scalar("SELECT SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.TITULO_RECEBER "
                                   " WHERE NUMERO_TITULO = '123-03'")
                                .isNull());
                // Again, and once its slip exists the undo is refused.
                expect().expect(ui::Prompt::Information, {});
                c.B_Gravar->Click();
                // The slip row is inserted by SQL, so the refusal is tested without generating a
                // slip. The key is selected from the title itself: without a saved 123-03 nothing
                // would be inserted, and the refusal expected below would not come.
                exec("INSERT INTO KARVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
                     "ORIGEM) SELECT KARVO_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, SEQUENCIAL_TITULO_RECEBER, 'M' "
                     "  FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '123-03'");
                expect().expect(ui::Prompt::Question, {}, mrYes);
                expect().expect(ui::Prompt::Error, QString::fromUtf8("Operação não permitida o boleto já foi impresso!"));
                c.B_Gravar->Click();
                // The question was answered with yes, so the title survives because of the refusal
                // and not because the undo was declined.
                EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '123-03'"), 1);
                c.ModalResult = mrCancel;
            });
        e.btnSubstituirBoleto->Click();
        // An edit still open on the original title is dropped before the detail ends, so that
        // nothing of it is saved.
        if (e.MainTable->State() != dsBrowse) e.MainTable->Cancel();
    });
    // The new title cannot itself be complemented or substituted.
    naDetalhe("123-03", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        abaBoleto(e);
        expect().expect(ui::Prompt::Error, QString::fromUtf8("Não é permitido gerar um Boleto Substituto de um Título que "
                                                             "foi originado de um Boleto Substituto ou Complementar! "));
        EXPECT_THROW(e.btnSubstituirBoletoClick(e.btnSubstituirBoleto), EAbort);
    });
    expect().verify();
}

// Generating this slip needs a title that exists for a short time. The count taken first is the
// measure for the normal path and for the runs with injected faults.
TEST_F(BoletosDetalhe, ThePefinSlipLeavesNoTemporaryTitleBehind) {
    const int titulos = conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER");
    naDetalhe("RD-6602", [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.PageControl1->setActivePage(e.TabSerasa);
        e.PageControl1Change(e.PageControl1);
        ASSERT_FALSE(e.Q_BoletoSerasa->IsEmpty());
        e.btnVisualizaBoletoSerasaClick(e.btnVisualizaBoletoSerasa);
        // The item must keep the file name, which lets the slip be shown again, but no link to the
        // title that has been removed.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 10201 "
                        "   AND SEQUENCIAL_TITULO_GERADO IS NULL AND NOME_ARQUIVO IS NOT NULL"),
                  1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER"), titulos);

        // Any later step failing: the temporary title and the item's link go too.
        exec("UPDATE KARVO_FIN.SERASA_PEFIN_ITEM SET NOME_ARQUIVO = NULL, BOLETO_IMPRESSO = NULL");
        e.ImpressaoBoletoPelaTelaTituloReceber = true;  // errors raised, not shown
        exec("DELETE FROM KARVO_FIN.HOMOLOGACAO_BOLETO WHERE ID_ESPECIE_COBRANCA = 2");
        karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_RECEBER"});
        h.onwards = false;
        // The expectations do not depend on r.failed: the temporary title must be gone whether the
        // run succeeded or broke off. The run number in the message tells at which fault a check
        // failed.
        h.check = [&](const karvo_test::FaultRun& r) {
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER"), titulos) << r.n;
            EXPECT_TRUE(scalar("SELECT SEQUENCIAL_TITULO_GERADO FROM KARVO_FIN.SERASA_PEFIN_ITEM "
                               " WHERE ID_SERASA_PEFIN_ITEM = 10201")
                            .isNull())
                << r.n;
        };
        h.run([&] {
            // The tab is reloaded before each press so that the handler works on the item as now
            // stored, not on values left from the previous run.
            e.AbreSerasa();
            e.btnVisualizaBoletoSerasaClick(e.btnVisualizaBoletoSerasa);
        });
        // Without at least one injected failure the checks above would have proved nothing about
        // clean-up.
        EXPECT_GT(h.failures(), 0);
    });
}
