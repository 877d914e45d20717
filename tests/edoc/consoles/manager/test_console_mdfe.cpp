// The manager console's MDF-e tab on company 2's demo manifests: the tab and
// its grid, the ticks, the three in typing sent from "Envia", the send a
// shipment note blocks, "Encerra", and the refusals of "Observações".
#include "edoc/consoles/shared/aba_mdfe.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/manager/edoc.h"
#include "framework/routines/clausula_in.h"

#include "tests/edoc/consoles/manager/console_manager_test.h"
#include "tests/support/shell_recorder.h"
#include "tests/support/texto_pdf.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QFile>
#include <QFileInfo>

namespace {

// Each test drives the console form against the demo database and a fake document manager. SetUp
// points company 2 at the fake's port and puts nine manifest ids in clause key 16, and both must
// be in place before the console opens. The mostra helper takes one lambda that opens the console
// and a second that works on the open form. In there the tests tick rows and click buttons, then
// compare the fake's recorded requests, the form's log and the database. A prompt is queued with
// expect() before the click that raises it.
class ConsoleMDFe : public karvo_test::ConsoleManagerTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        manager.emOperacao();
        manager.mdfe();
        // The port comes from the running fake, so it has to be written at run time. With another
        // value in the parameters the console's requests would not arrive at the fake.
        exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 2", {{"p", manager.baseUrl().port()}});
        // Key 16 is emptied first so that ids left in it cannot join the list. The loop includes
        // both ends, 178001 to 178009, which gives the nine rows the tests count on.
        LimpaClausulaIn(16);
        for (int id = 178001; id <= 178009; ++id) InsereClausulaIn(16, id);
    }
    // Returns one entry per row as number, colon and tick, for example "1787:0". The walk leaves
    // the dataset at its end, so a caller that needs a current row must locate it again. As the
    // tick follows the colon, filter(":1") picks the ticked rows and is not misled by numbers that
    // begin with 1.
    static QStringList marcas(TQuery* q) {
        QStringList r;
        for (q->First(); !q->Eof(); q->Next()) r << q->FieldByName("NUMERO_MDFE")->AsString() + ":" + q->FieldByName("SEL")->AsString();
        return r;
    }
    // Only these numbers ticked.
    static void so(TF_eDoc& f, const QStringList& numeros) {
        // Everything is unticked through the form's own button, then SEL is set and posted row by
        // row. A failed ASSERT in the loop leaves this helper alone: the calling test goes on with
        // the rows ticked so far.
        f.b_DesmarcarTodos->Click();
        for (const QString& n : numeros) {
            ASSERT_TRUE(f.Q_MDFe->Locate("NUMERO_MDFE", n)) << n.toStdString();
            f.Q_MDFe->Edit();
            f.Q_MDFe->FieldByName("SEL")->setValue(1);
            f.Q_MDFe->Post();
        }
    }
    // Reads the table and not the grid, so the tests see what was stored, whatever the list shows.
    QString situacao(int id) {
        return scalar("SELECT SITUACAO_MDFE FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i", {{"i", id}}).toString();
    }
};

TEST_F(ConsoleMDFe, TheTabListsTheHandedOverManifestsAllTicked) {
    mostra([&] { console().gerenciarMDFe(); },
           [&](TF_eDoc& f) {
               for (TTabSheet* t : {f.TabSheetNFe, f.TabSheetRomaneio, f.TabSheetOrdemCompra, f.TabSheetViagem,
                                    f.TabSheetCTe, f.TabSheetNFSe})
                   EXPECT_FALSE(t->TabVisible());
               EXPECT_TRUE(f.abaMDFeAtiva());
               EXPECT_EQ(f.LblDanfeDacte->text(), "DAMDFE");
               EXPECT_FALSE(f.btnEncerra->isHidden());
               EXPECT_TRUE(f.btnInserirCondutor->isHidden());
               EXPECT_EQ(f.comboModo->count(), 2);
               TcxGridDBTableView* v = f.abaMDFe().cxGridDBTVMDFe;
               const QStringList titulos = {"", "Mod", "Esp", "Série", "Documento", "MDFe", "Situação", "Modo",
                                            "Tipo MDFe", "", "Emitente", "Placa", "Emissão", "Valor Carga",
                                            "Usuário Criação", "Qtd Doc.", "Usuário Cancelamento",
                                            "Data Cancelamento", "Chave Acesso"};
               // Two of the nineteen captions are empty, at 0 and 9, so the index is added to the
               // failure text to tell the columns apart.
               for (int i = 0; i < titulos.size(); ++i) EXPECT_EQ(v->Columns(i)->Caption(), titulos[i]) << i;
               EXPECT_EQ(f.Q_MDFe->FieldByName("TOTAL_VALOR_MERCADORIA_TRANSP")->DisplayFormat(), "#,0.00");
               ASSERT_TRUE(f.Q_MDFe->Locate("NUMERO_MDFE", 1786));
               EXPECT_EQ(f.Q_MDFe->FieldByName("TOTAL_QUANTIDADE_DOC")->AsInteger(), 4);
               EXPECT_EQ(f.Q_MDFe->FieldByName("DESCRICAO_SITUACAO")->AsString(), QString::fromUtf8("Digitação"));
               EXPECT_EQ(marcas(f.Q_MDFe).filter(":1").size(), 9);
               // All nine rows start ticked, so inverting must leave nine zeros. Selecting all
               // then brings the nine back into what selecionarMDFe returns.
               f.b_InverterSelecao->Click();
               EXPECT_EQ(marcas(f.Q_MDFe).filter(":0").size(), 9);
               f.b_SelecionarTodos->Click();
               EXPECT_EQ(f.selecionarMDFe()->RecordCount(), 9);
               so(f, {"1782", "1784"});
               EXPECT_EQ(f.mdfeSelecionados().size(), 2u);
           });
    // The console reads its manifests from key 16, so an empty key leaves nothing to manage and
    // the call ends in the warning. verify() checks that the queued prompt was really shown.
    LimpaClausulaIn(16);
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    console().gerenciarMDFe();
    script->verify();
}

TEST_F(ConsoleMDFe, TheThreeInTypingGoInOneRequestAndComeBackAuthorised) {
    mostra([&] { console().gerenciarMDFe(); },
           [&](TF_eDoc& f) {
               so(f, {"1786", "1787", "1788"});
               f.btnEnvia->Click();
               // Three manifests and a single recorded send: they travel as one batch, while the
               // log below still has one line for each of them.
               EXPECT_EQ(manager.enviosMDFe.size(), 1);
               const QString log = f.RichProgresso->Lines().join(QLatin1Char(10));
               EXPECT_EQ(log.count(" adicionado ao lote."), 3) << log.toStdString();
               for (int id : {178006, 178007, 178008}) EXPECT_EQ(situacao(id), "A") << id;
               // The list is read again, every row ticked as it opens.
               EXPECT_EQ(marcas(f.Q_MDFe).filter(":1").size(), 9);
               // Sent again: refused at the selection check.
               expect().expect(ui::Prompt::Warning, QString::fromUtf8("Somente é permitido enviar MDFe em Digitação"));
               // The selection now covers all nine rows, among them the three just authorised, so
               // it no longer holds typing alone. The count staying at 1 shows that the refusal
               // comes before any request.
               f.btnEnvia->Click();
               EXPECT_EQ(manager.enviosMDFe.size(), 1);
           });
}

TEST_F(ConsoleMDFe, AShipmentNoteNotAuthorisedBlocksTheSend) {
    mostra([&] { console().gerenciarMDFe(); },
           [&](TF_eDoc& f) {
               so(f, {"1789"});
               expect().expect(ui::Prompt::Warning,
                               QString::fromUtf8("Atenção! Não foi possível transmitir MDFe: Documento 1789"));
               // Number 1789 is id 178009. The warning names the document, no send is recorded and
               // the status stays "D", so the check leaves the manifest as it was.
               f.btnEnvia->Click();
               EXPECT_TRUE(manager.enviosMDFe.isEmpty());
               EXPECT_EQ(situacao(178009), "D");
           });
}

TEST_F(ConsoleMDFe, EncerraClosesAnAuthorisedManifest) {
    mostra([&] { console().gerenciarMDFe(); },
           [&](TF_eDoc& f) {
               so(f, {"1782"});
               expect().expect(ui::Prompt::Question, "Deseja realmente Encerrar esta(s) MDFe(s)?", mrYes);
               f.btnEncerra->Click();
               // The three parts are joined so that one comparison covers status, closing date and
               // protocol. The first eight characters of the result are "E|data|9": a missing date
               // would give "-", and a missing protocol would leave nothing after the last bar.
               // Past its first digit the protocol is not compared.
               EXPECT_EQ(scalar("SELECT SITUACAO_MDFE || '|' || NVL2(DATA_ENCERRAMENTO, 'data', '-') || '|' || "
                                "NUMERO_PROTOCOLO_ENCERRAMENTO FROM KARVO_FIS.MDFE WHERE ID_MDFE = 178002")
                             .toString()
                             .left(8),
                         "E|data|9");
               EXPECT_TRUE(f.RichProgresso->Lines().join(QLatin1Char(10)).contains("MDFe: 1782 : Resultado:"));
           });
}

TEST_F(ConsoleMDFe, ObservationsAreRefusedForAnAuthorisedManifest) {
    mostra([&] { console().gerenciarMDFe(); },
           [&](TF_eDoc& f) {
               // One manifest in typing and one authorised: a single row in the wrong status is
               // enough to refuse the whole selection. With no row ticked the same button gives
               // the other message.
               so(f, {"1786", "1782"});
               expect().expect(ui::Prompt::Warning,
                               QString::fromUtf8("Somente é permitido alterar observações de MDFe em digitaçao!"));
               f.btnObservacaoMDFe->Click();
               f.b_DesmarcarTodos->Click();
               expect().expect(ui::Prompt::Warning, "Selecione um mdfe para prosseguir!");
               f.btnObservacaoMDFe->Click();
           });
}

TEST_F(ConsoleMDFe, ImprimeAndPreviewAskTheManagerForThePrintableManifests) {
    // Fixes the three statuses the test depends on: 178001 and 178002 become printable, and 178006
    // stays in typing and must be left out with a warning.
    exec("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'E' WHERE ID_MDFE = 178001");
    exec("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 178002");
    exec("UPDATE KARVO_FIS.MDFE SET SITUACAO_MDFE = 'D', FORMA_EMISSAO = 1 WHERE ID_MDFE = 178006");
    auto chave = [&](int id) {
        return scalar("SELECT CHAVE_ACESSO FROM KARVO_FIS.MDFE WHERE ID_MDFE = :i", {{"i", id}}).toString();
    };
    const QString deFora = QString::fromUtf8("Os Documentos 1786 não serão impressos pois não se encontram Autorizados, "
                                             "Cancelados ou Denegados!");
    QStringList shell;
    // The recorder writes each shell call into the list instead of opening a file. The previous
    // service is kept because the setting is global and has to be put back at the end of the test.
    auto anterior = routines::setShellService(std::make_unique<karvo_test::ShellRecorder>(shell));
    mostra([&] { console().gerenciarMDFe(); },
           [&](TF_eDoc& f) {
               EXPECT_TRUE(f.btnImprime->isEnabled());
               EXPECT_TRUE(f.btnPreview->isEnabled());
               so(f, {"1781", "1782", "1786"});
               expect().expect(ui::Prompt::Warning, deFora + "\rOS outros Documentos Selecionados foram impressos!");
               f.btnImprime->click();
               // Three rows are ticked but two requests go out, one for each printable manifest
               // and in list order; 1786 has none.
               EXPECT_EQ(manager.pedidosImpressao,
                         (QStringList{"mdfe?ChaveNota=" + chave(178001) + "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0",
                                      "mdfe?ChaveNota=" + chave(178002) + "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0"}));
               expect().expect(ui::Prompt::Warning, deFora + "\rOS outros Documentos Selecionados foram impressos!");
               f.btnPreview->click();
               EXPECT_EQ(manager.pdfsBaixados, 2);
               // Two PDFs are downloaded but one file is opened, and its text must hold both
               // access keys: the preview joins the documents first.
               ASSERT_EQ(shell.size(), 1);
               // The first five characters of the recorded entry stand before the path and are cut
               // off to open the file.
               QFile pdf(shell.first().mid(5));
               ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << shell.first().toStdString();
               EXPECT_TRUE(QFileInfo(pdf.fileName()).fileName().startsWith("MDFe"));
               const QString texto = karvo_test::textoPdf(pdf.readAll()).simplified();
               EXPECT_TRUE(texto.contains(chave(178001)) && texto.contains(chave(178002))) << texto.toStdString();
               // Only the one in typing: the first warning, nothing asked, nothing opened.
               so(f, {"1786"});
               expect().expect(ui::Prompt::Warning, deFora);
               f.btnPreview->click();
               expect().expect(ui::Prompt::Warning, deFora);
               f.btnImprime->click();
               // Two requests came from the print and two from the preview; the two clicks on 1786
               // alone added none, so the total stays at 4.
               EXPECT_EQ(manager.pedidosImpressao.size(), 4);
               EXPECT_EQ(shell.size(), 1);
               // A manager exception ends the preview in red, the buttons back.
               manager.falhaImpressao = fakes::DocumentManager::FalhaImpressao::Excecao;
               so(f, {"1782"});
               f.btnPreview->click();
               EXPECT_TRUE(f.RichProgresso->Lines().join('\n').contains(QString::fromUtf8("MDFe não encontrado")))
                   << f.RichProgresso->Lines().join('\n').toStdString();
               EXPECT_EQ(shell.size(), 1);
               EXPECT_TRUE(f.btnPreview->isEnabled());
               // An empty list makes the helper untick everything and tick nothing, which is the
               // state the next warning needs.
               so(f, {});
               expect().expect(ui::Prompt::Warning, "Nenhum Documento Selecionado para ser Impresso!");
               f.btnImprime->click();
           });
    routines::setShellService(std::move(anterior));
}

TEST_F(ConsoleMDFe, ATripWithManifestsShowsTheTabBesideItUnticked) {
    // Ties one manifest to trip 1401 and hands that trip over in key 14. Key 16 still holds the
    // nine ids from SetUp, yet the list must show 1787 alone, so here the trip decides the rows.
    exec("UPDATE KARVO_FIS.MDFE SET ID_CTE_VIAGEM = 1401 WHERE ID_MDFE = 178007");
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 1401);
    mostra([&] { console().gerenciarViagem(); },
           [&](TF_eDoc& f) {
               EXPECT_TRUE(f.TabSheetViagem->TabVisible());
               EXPECT_TRUE(f.TabSheetMDFe->TabVisible());
               EXPECT_EQ(marcas(f.Q_MDFe), (QStringList{"1787:0"}));
               // The same trip again: the list stays as it is.
               f.Q_MDFe->Edit();
               f.Q_MDFe->FieldByName("SEL")->setValue(1);
               f.Q_MDFe->Post();
               // The row was ticked by hand just before. Reading the list again would bring it
               // back as "1787:0", so the tick that survives two calls for the same trip proves
               // that no reread took place.
               f.abaMDFe().Q_ViagemAfterScroll(1401, false);
               f.abaMDFe().Q_ViagemAfterScroll(1401, false);
               EXPECT_EQ(marcas(f.Q_MDFe), (QStringList{"1787:1"}));
           });
}

}  // namespace
