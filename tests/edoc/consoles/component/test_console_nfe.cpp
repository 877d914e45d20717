// The component console on a purchase order's notes as billing's "e&Doc"
// opens it: the order tab with its ticked notes, "Envia" to the fake
// authority, the selection refusal, "Resolve" of a note without key, and the
// selection buttons.
#include "edoc/consoles/component/edoc_nativo.h"

#include "framework/routines/clausula_in.h"
#include "tests/fakes/sefaz_falsa.h"
#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <dfe/componentes.h>
#include <hostdb/clock.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

namespace {

// Opens the component console as other screens do, by order, by shipment or by single note, and
// works its buttons against a local fake authority. Each test queues the expected form and prompts
// first and then calls a gerenciar method, which runs the modal handler before it returns;
// script->verify afterwards shows that everything queued took place. The handler checks the grid
// and the log while the form is open, and the database is read once it has closed. The fixture
// shares one temporary folder between the configuration, the fake authority and the XML output.
class ConsoleNFeOrdem : public karvo_test::DemoTest {
protected:
    // Keeps the date the console sees the same on every run.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 28), QTime(9, 30))};
    void SetUp() override {
        DemoTest::SetUp();
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        sefaz->escreveIni(dir.file("nfeConfig.ini"), "MT",
                          {"NFeStatusServico4", "NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4",
                           "NFeRecepcaoEvento4"},
                          3000);
        edoc::definePastaConfiguracao(dir.path());
    }
    void TearDown() override {
        // Released before the configuration and the fake authority it was opened with, and before
        // the base class takes the session down.
        console.reset();
        edoc::definePastaConfiguracao({});
        edoc::limparParametrosEdoc();
        sefaz.reset();
        DemoTest::TearDown();
    }
    QString situacao(int id) {
        return scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}}).toString();
    }
    // Ticks only the given note of the order grid.
    static void marcaSo(TF_eDoc_Nativo& f, int id) {
        TQuery* q = f.Q_OrdemCompra;
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            // Writes 0 to the other rows too, since the form may open with notes already ticked.
            // The loop ends past the last row, so callers must Locate the row they want to read.
            q->FieldByName("SEL")->setValue(q->FieldByName("ID_NOTA_FISCAL")->AsInteger() == id ? 1 : 0);
            q->Post();
        }
    }
    std::unique_ptr<fakes::SefazFalsa> sefaz;
    std::unique_ptr<IImplementsEdoc> console;
};

TEST_F(ConsoleNFeOrdem, TheOrdersEntryNoteIsTickedAndSentToTheAuthority) {
    console = edoc::obterGerenciadorEdoc(1);
    ASSERT_TRUE(F_eDoc_Nativo);
    expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
        EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheetOrdemCompra);
        EXPECT_FALSE(f.TabSheetNFe->TabVisible());
        EXPECT_FALSE(f.Panel4->isHidden());
        ASSERT_EQ(f.Q_OrdemCompra->RecordCount(), 1);
        EXPECT_EQ(f.Q_OrdemCompra->FieldByName("ID_NOTA_FISCAL")->AsInteger(), 2602);
        // No code here ticks the row: a note in typing comes ticked when the tab opens, which is
        // why "Envia" can be clicked straight away.
        EXPECT_EQ(f.Q_OrdemCompra->FieldByName("SEL")->AsString(), "1");
        EXPECT_EQ(f.Q_OrdemCompra->FieldByName("TIPO")->AsString(), "E");
        // Has to be set before the click, so that the files of the send land in the test's folder.
        f.spdNFe->DiretorioXmlDestinatario = dir.file("xml");
        ASSERT_TRUE(f.btnEnvia->isEnabled());
        f.btnEnvia->Click();
        const QStringList log = f.RichProgresso->Lines();
        EXPECT_TRUE(log.contains("Montando lote de envio NFe...")) << log.join('|').toStdString();
        EXPECT_TRUE(log.contains("NFe 7020 adicionado ao lote.")) << log.join('|').toStdString();
        EXPECT_EQ(f.Q_OrdemCompra->FieldByName("SEL")->AsString(), "1") << "ticked again after the send";
        EXPECT_TRUE(f.btnEnvia->isEnabled());
        f.B_Sair->Click();
    });
    console->gerenciarOrdemCompra(2);
    script->verify();
    EXPECT_EQ(situacao(2602), "A");
    auto q = session->prepare("SELECT NUMERO_PROTOCOLO, DATA_AUTORIZACAO, ARQUIVO_NFE, ARQUIVO_TX2 FROM "
                              "KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2602");
    q->execute();
    ASSERT_TRUE(q->next());
    // The columns follow the SELECT's order: 0 protocol, 1 date, 2 XML, 3 TX2. The next check
    // reads index 2 again for the authorised wrapper.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(q->value(i).toString().isEmpty()) << i;
    EXPECT_TRUE(q->value(2).toString().contains("<nfeProc"));
}

TEST_F(ConsoleNFeOrdem, ANoteTheComponentRefusesIsShownAsItsErrorAndStaysInTyping) {
    // There is no WHERE, so whichever group the note's product belongs to, its NCM has no source.
    exec("UPDATE KARVO_PEC.GRUPO_ESPECIE SET ID_CLASSIFICACAO_FISCAL = NULL");
    console = edoc::obterGerenciadorEdoc(1);
    expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
        f.btnEnvia->Click();
        const QStringList log = f.RichProgresso->Lines();
        EXPECT_TRUE(log.contains(QString::fromUtf8(
            "Erro no componente NFe: NFe 7020: o campo NCM_I05 (prod/NCM) é obrigatório e não tem valor")))
            << log.join('|').toStdString();
        f.B_Sair->Click();
    });
    console->gerenciarOrdemCompra(2);
    script->verify();
    // The refusal comes before transmission, so the note can stay in D with nothing to resolve at
    // the authority.
    EXPECT_TRUE(sefaz->documentosRecebidos().isEmpty()) << "no document sent";
    EXPECT_EQ(situacao(2602), "D");
}

// With the mode on EPEC and its reason chosen, "Envia" registers the note's
// EPEC, says it was issued in contingency and sends it again alone: the note
// ends authorised under a key that says EPEC.
TEST_F(ConsoleNFeOrdem, InEpecTheNoteIsRegisteredThenSentAgainAndAuthorised) {
    console = edoc::obterGerenciadorEdoc(1);
    // The modal comes first in the queue although it closes last: the question and the message
    // appear while its handler is running.
    expect()
        .expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
            f.spdNFe->DiretorioXmlDestinatario = dir.file("xml");
            // Found by its text, so the test does not depend on the place of EPEC in the list.
            f.comboModo->setItemIndex(f.comboModo->Items().indexOf("EPEC"));
            // Setting the index in code closes no drop-down, so the handler a user's choice would
            // trigger is called by hand. It raises the question and the message queued below.
            f.comboModoCloseUp(f.comboModo);
            ASSERT_EQ(f.spdNFe->ModoOperacao, dfe::TspdNFe::moEPEC);
            // Chosen after the mode change and before the send, as the message itself asks for a
            // reason.
            f.ComboBoxMotivoContingencia->setItemIndex(0);
            f.btnEnvia->Click();
            const QStringList log = f.RichProgresso->Lines();
            for (const char* linha : {"Envio NFe...", "NFe: 000007020 : Autorizado o uso da NF-e",
                                      "NFe: 000007020 : NFe emitida em Contingência EPEC"})
                EXPECT_TRUE(log.contains(QString::fromUtf8(linha))) << linha << '\n' << log.join('|').toStdString();
            f.B_Sair->Click();
        })
        .expect(ui::Prompt::Question, "Deseja realmente mudar o Modo de Transmissão?", mrYes)
        .expect(ui::Prompt::Information,
                QString::fromUtf8("Modo de Emissão alterado com sucesso para Contingência EPEC\rInforme o Motivo da "
                                  "Contingência."));
    console->gerenciarOrdemCompra(2);
    script->verify();
    EXPECT_EQ(situacao(2602), "A");
    const QString chave =
        scalar("SELECT CHAVE_ACESSO_NFE FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2602").toString();
    // Counted from zero, position 34 is the 35th of the key's 44 digits, the emission type; 4
    // means EPEC.
    EXPECT_EQ(chave.mid(34, 1), "4");
    // Exactly one EPEC, under the very key the note was authorised with: the second send must not
    // build another key.
    EXPECT_EQ(sefaz->epecs(), QStringList{chave});
    EXPECT_TRUE(scalar("SELECT ARQUIVO_NFE FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2602")
                    .toString()
                    .contains("<tpEmis>4</tpEmis>"));
}

TEST_F(ConsoleNFeOrdem, AnAuthorisedNoteTickedWithATypedOneChangesNothing) {
    // Settlement 8's authorised note joins order 2.
    exec("UPDATE KARVO_PEC.ACERTO SET ID_ORDEM_COMPRA_GADO = 2 WHERE ID_ACERTO = 8");
    console = edoc::obterGerenciadorEdoc(1);
    expect()
        .expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
            // Two rows are needed for a mixed selection: 2602 in typing and 2607 already
            // authorised.
            ASSERT_EQ(f.Q_OrdemCompra->RecordCount(), 2);
            f.btnSelecionarTodos->Click();
            f.btnEnvia->Click();
            // Checked while the form is open. One authorised note stops the whole selection, so
            // not even 2602 goes out.
            EXPECT_TRUE(sefaz->lotes().isEmpty());
            f.B_Sair->Click();
        })
        .expect(ui::Prompt::Warning, "Atenção! Somente é permitido enviar NFe em Digitação!");
    console->gerenciarOrdemCompra(2);
    script->verify();
    EXPECT_EQ(situacao(2602), "D");
    EXPECT_EQ(situacao(2607), "A");
}

TEST_F(ConsoleNFeOrdem, ResolveOfANoteWithoutKeyPutsItBackInTyping) {
    console = edoc::obterGerenciadorEdoc(1);
    expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
        marcaSo(f, 2610);
        // marcaSo left the query at its end, so the row has to be made current before its fields
        // are read.
        ASSERT_TRUE(f.Q_OrdemCompra->Locate("ID_NOTA_FISCAL", 2610));
        EXPECT_EQ(f.Q_OrdemCompra->FieldByName("SITUACAO")->AsString(), "P");
        f.btnResolve->Click();
        EXPECT_TRUE(f.RichProgresso->Lines().contains("NFe Resolvida!!")) << f.RichProgresso->Lines().join('|').toStdString();
        // The resolve loads the grid again, so the position found earlier can no longer be relied
        // on.
        ASSERT_TRUE(f.Q_OrdemCompra->Locate("ID_NOTA_FISCAL", 2610));
        EXPECT_EQ(f.Q_OrdemCompra->FieldByName("SITUACAO")->AsString(), "D") << "the grid read again";
        f.B_Sair->Click();
    });
    console->gerenciarOrdemCompra(19);
    script->verify();
    EXPECT_EQ(situacao(2610), "D");
}

TEST_F(ConsoleNFeOrdem, AnOrderWithoutClosedNotesShowsNothing) {
    console = edoc::obterGerenciadorEdoc(1);
    // Only the warning is queued and no modal, so the console must return without showing its
    // form.
    expect().expect(ui::Prompt::Warning, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    console->gerenciarOrdemCompra(1);  // its settlement is open, its note in typing
    script->verify();
}

TEST_F(ConsoleNFeOrdem, SelectionButtonsTickClearAndInvert) {
    console = edoc::obterGerenciadorEdoc(1);
    expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
        TQuery* q = f.Q_OrdemCompra;
        // Gives one character for each row in grid order. Order 2 has a single note, so the
        // results are "0" or "1".
        auto sel = [&] {
            QString s;
            for (q->First(); !q->Eof(); q->Next()) s += q->FieldByName("SEL")->AsString();
            return s;
        };
        // Clearing first gives a known start, as the note opens ticked; the two inversions then
        // cover both directions, 0 to 1 and 1 to 0.
        f.btnLimpar->Click();
        EXPECT_EQ(sel(), "0");
        f.btnInverter->Click();
        EXPECT_EQ(sel(), "1");
        f.btnInverter->Click();
        EXPECT_EQ(sel(), "0");
        f.btnSelecionarTodos->Click();
        EXPECT_EQ(sel(), "1");
        f.B_Sair->Click();
    });
    console->gerenciarOrdemCompra(2);
    script->verify();
}

TEST_F(ConsoleNFeOrdem, TheShipmentsNotesOpenOnTheirTabAndTheKeyIsEmptiedAfter) {
    // gerenciarRomaneio takes no argument: the shipment reaches it through list 14, which must be
    // filled before the call.
    InsereClausulaIn(14, 8201);
    console = edoc::obterGerenciadorEdoc(1);
    expect()
        .expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
            EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheetRomaneio);
            for (TTabSheet* t : {f.TabSheetNFe, f.TabSheetOrdemCompra, f.TabSheetCTe, f.TabSheetMDFe})
                EXPECT_FALSE(t->TabVisible());
            EXPECT_FALSE(f.Panel4->isHidden());
            EXPECT_FALSE(f.btnComprovante->isHidden());
            TQuery* q = f.Q_Romaneio;
            // 51 is one above the limit of 50, the smallest number that makes "select all" ask its
            // question.
            ASSERT_EQ(q->RecordCount(), 51);
            EXPECT_EQ(q->FieldByName("NUMERO_DOCUMENTO")->AsInteger(), 8301) << "by note number";
            EXPECT_EQ(q->FieldByName("SEL")->AsString(), "0") << "an authorised note is not ticked";
            // More than 50: only the first 50 of the grid when the user says so.
            f.btnSelecionarTodos->Click();
            int marcadas = 0;
            // SEL is 0 or 1, so the sum is the number of ticked rows: 50 of 51, with the last row
            // left out.
            for (q->First(); !q->Eof(); q->Next()) marcadas += q->FieldByName("SEL")->AsInteger();
            EXPECT_EQ(marcadas, 50);
            q->Last();
            EXPECT_EQ(q->FieldByName("SEL")->AsString(), "0");
            f.B_Sair->Click();
        })
        .expect(ui::Prompt::Question, "Deseja selecionar apenas as 50 primeiras NFe´s ?", mrYes);
    console->gerenciarRomaneio();
    script->verify();
    // The console empties the list itself, so a later opening does not find this shipment's notes
    // again.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 14").toInt(), 0);

    // Without notes nothing is shown.
    console = edoc::obterGerenciadorEdoc(1);
    // With list 14 now empty and nothing queued, the call has to end without a form or a prompt.
    console->gerenciarRomaneio();
    script->verify();
}

TEST_F(ConsoleNFeOrdem, AnImportedNoteOpensOnTheDfeTabForTheEntryNoteCaller) {
    console = edoc::obterGerenciadorEdoc(1);
    // Another issuer's note is no document of the company's own.
    expect().expect(ui::Prompt::Warning, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    // The returned record carries note id 0 when nothing could be managed.
    EXPECT_EQ(console->gerenciarNFe(82302).id_nota, 0);
    script->verify();

    console = edoc::obterGerenciadorEdoc(1);
    // The caller's identifier is the only difference from the refused call above, and it must be
    // set before gerenciarNFe reads the note.
    console->fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
    expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
        EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheetDFe);
        EXPECT_FALSE(f.TabSheetNFe->TabVisible());
        EXPECT_EQ(f.TabSheetDFe->Caption(), " NFe ");
        EXPECT_EQ(f.LblDanfeDacte->text(), "DANFE");
        ASSERT_EQ(f.Q_NotasDestinadas->RecordCount(), 1);
        EXPECT_EQ(f.Q_NotasDestinadas->FieldByName("MODO")->AsString(), "Importação DFe");
        // DisplayText is the formatted value, with a point for thousands and a comma for decimals.
        EXPECT_EQ(f.Q_NotasDestinadas->FieldByName("VALOR_TOTAL")->DisplayText(), "12.870,00");
        // The list type is spelled out because the widgets are of different classes and the
        // compiler could not deduce a common one.
        for (QWidget* w : std::initializer_list<QWidget*>{f.btnEnvia, f.btnResolve, f.btnCancela, f.btnReenvia,
                                                          f.GroupBoxEdoc, f.lblOperacoes, f.lblExtras})
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        // An imported note can still be viewed, printed and exported; what would act on it at the
        // authority is hidden above.
        for (QWidget* w : {f.btnPreview, f.btnImprime, f.btnExporta}) EXPECT_FALSE(w->isHidden());
        EXPECT_FALSE(f.comboModo->isEnabled());
        f.B_Sair->Click();
    });
    console->gerenciarNFe(82302);
    script->verify();
}

}  // namespace
