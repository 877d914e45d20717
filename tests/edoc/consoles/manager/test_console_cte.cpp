// The manager console on company 2's demo CT-e: the CT-e and trip tabs with
// their ticks, the trip of an invoiced shipment, the checks before a send or
// a resolve, the CT-e service status and mode changes, and a 4.00 send from
// the "Envia" button.
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/painel_console.h"
#include "edoc/manager_client/retornos_manager.h"
#include "edoc/consoles/manager/edoc.h"
#include "framework/routines/clausula_in.h"

#include "tests/edoc/consoles/manager/console_manager_test.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

namespace {

// Opens the manager console on CT-es, on a trip and on an invoiced shipment, and checks tabs,
// ticks, the refusals before sending, the service status and the mode changes. The documents come
// from numbered lists, 15 for CT-es and 14 for trips and shipments, so chave() has to run before
// the console call that reads them. The fake manager supplies the replies and keeps the requests,
// which tell whether something was really sent. The last test needs no console: it only parses
// status replies.
class ConsoleCTe : public karvo_test::ConsoleManagerTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        manager.emOperacao();
        manager.cte();
        exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 2", {{"p", manager.baseUrl().port()}});
    }
    // Refills list k with the first column of the query's rows. The old content is cleared first,
    // and a query without rows leaves the list empty, which the tests use to get the "nothing to
    // manage" warning.
    void chave(int k, const QString& sql) {
        LimpaClausulaIn(k);
        auto st = session->prepare(sql);
        st->execute();
        while (st->next()) InsereClausulaIn(k, st->value(0).toDouble());
    }
    // Reads two columns of each row as "a:b", for instance "1401:1" for a ticked CT-e 1401. It
    // moves the query's cursor and leaves it past the last row.
    static QStringList linhas(TQuery* q, const char* a, const char* b) {
        QStringList r;
        for (q->First(); !q->Eof(); q->Next()) r << q->FieldByName(a)->AsString() + ":" + q->FieldByName(b)->AsString();
        return r;
    }
    // Read from the table and not from the grid, so it shows what was really written.
    QString situacao(int id) {
        return scalar("SELECT SITUACAO FROM KARVO_FIS.CTE WHERE ID_CTE = :i", {{"i", id}}).toString();
    }
};

TEST_F(ConsoleCTe, AbaCTeComOsDigitadosMarcadosEOManualNao) {
    chave(15, "SELECT ID_CTE FROM KARVO_FIS.CTE WHERE ID_CTE BETWEEN 140001 AND 140005");
    mostra([&] { console().gerenciarCTe(); },
           [&](TF_eDoc& f) {
               for (TTabSheet* t : {f.TabSheetNFe, f.TabSheetRomaneio, f.TabSheetOrdemCompra, f.TabSheetViagem,
                                    f.TabSheetMDFe, f.TabSheetNFSe})
                   EXPECT_FALSE(t->TabVisible());
               EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheetCTe);
               EXPECT_EQ(f.LblDanfeDacte->text(), "DACTE");
               EXPECT_TRUE(f.telaCTeAtiva());
               // Ids 140001 to 140005 carry the numbers 1401 to 1405. Only 1404 opens without a
               // tick.
               EXPECT_EQ(linhas(f.Q_Cte, "NUMERO_DOCUMENTO", "SEL"),
                         (QStringList{"1401:1", "1402:1", "1403:1", "1404:0", "1405:1"}));
               EXPECT_EQ(f.cxGridDBTCTeAvulso->Columns(4)->Caption(), "Documento");
               EXPECT_EQ(f.comboModo->count(), 4);
               EXPECT_TRUE(f.pnlStatusComunicacaoManager->isHidden()) << f.MemoMensagemFalhaComunicacao->Text().toStdString();
               EXPECT_TRUE(f.btnEnvia->isEnabled());
               // The selection holds just the ticked rows: five in the grid less 1404 makes four.
               TQuery* sel = f.selecionarCTe();
               EXPECT_EQ(linhas(sel, "ID_CTE", "SITUACAO").size(), 4);
               // One in processing among those ticked: nothing is sent.
               expect().expect(ui::Prompt::Warning, QString::fromUtf8("Somente é permitido enviar CTe fechado e em Digitação"));
               f.btnEnvia->Click();
               EXPECT_TRUE(manager.enviosCTe.isEmpty());
           });
    // A condition that is never true empties list 15. The console then warns and shows no form, so
    // it is called directly and not through mostra.
    chave(15, "SELECT ID_CTE FROM KARVO_FIS.CTE WHERE 1 = 0");
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    console().gerenciarCTe();
    script->verify();
}

// Trip 1401 has CT-es 1406 and 1407, but only the one issued by the trip's own issuer may be
// listed and selected.
TEST_F(ConsoleCTe, AbaViagemSoComOsCTeDoEmitenteDaViagem) {
    chave(14, "SELECT 1401 FROM DUAL");
    mostra([&] { console().gerenciarViagem(); },
           [&](TF_eDoc& f) {
               EXPECT_EQ(linhas(f.Q_Viagem, "NUMERO_DOCUMENTO", "ID_CTE_VIAGEM"), (QStringList{"1406:1401"}))
                   << "1407 is a carrier's";
               EXPECT_FALSE(f.TabSheetCTe->TabVisible());
               EXPECT_EQ(linhas(f.selecionarCTe(), "ID_CTE", "SITUACAO"), (QStringList{"140006:D"}))
                   << "the trip grid, with the CT-e tab hidden";
           });
    chave(14, "SELECT 1 FROM DUAL WHERE 1 = 0");
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("Nenhum documento eletrônico a ser gerenciado"));
    console().gerenciarViagem();
    script->verify();
}

// "Selecionar Todos", "Desmarcar Todos" and "Inverter Seleção" act on the
// CT-e and the trip tab.
TEST_F(ConsoleCTe, MarcarDesmarcarEInverterNasAbasCTeEViagem) {
    chave(15, "SELECT ID_CTE FROM KARVO_FIS.CTE WHERE ID_CTE BETWEEN 140001 AND 140005");
    chave(14, "SELECT 1401 FROM DUAL");
    // The cases run one after another on the same grid, so their order counts. It opens as 11101;
    // inverting gives 00010, unticking 00000, ticking 11111, and inverting again 00000.
    struct Caso {
        // A pointer to member names the button before any form exists; it is applied to the form
        // inside the loop.
        TBitBtn* TF_eDoc::*botao;
        const char* sel;  // the ticks after it, in number order
    } casos[] = {{&TF_eDoc::b_InverterSelecao, "00010"}, {&TF_eDoc::b_DesmarcarTodos, "00000"},
                 {&TF_eDoc::b_SelecionarTodos, "11111"}, {&TF_eDoc::b_InverterSelecao, "00000"}};
    auto ticks = [](TQuery* q) {
        QString r;
        for (q->First(); !q->Eof(); q->Next()) r += q->FieldByName("SEL")->AsString();
        return r;
    };
    mostra([&] { console().gerenciarCTe(); },
           [&](TF_eDoc& f) {
               EXPECT_TRUE(f.b_SelecionarTodos->isVisible());
               for (const Caso& c : casos) {
                   (f.*c.botao)->Click();
                   EXPECT_EQ(ticks(f.Q_Cte), c.sel) << (f.*c.botao)->objectName().toStdString();
               }
           });
    // Lets go of the first form before the second console is opened.
    form.reset();
    mostra([&] { console().gerenciarViagem(); },
           [&](TF_eDoc& f) {
               // The trip has a single row, so the result is one digit: 0 after unticking, 1 after
               // inverting.
               f.b_DesmarcarTodos->Click();
               EXPECT_EQ(ticks(f.Q_Viagem), "0");
               f.b_InverterSelecao->Click();
               EXPECT_EQ(ticks(f.Q_Viagem), "1");
           });
}

TEST_F(ConsoleCTe, RomaneioFaturadoComCTeMostraAViagemEExigeNFeAutorizada) {
    chave(14, "SELECT 1401 FROM DUAL");
    // Invoice 14011 is taken out of the authorised state before the console opens; it is the NF-e
    // 1401 that the warning below names.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 14011");
    mostra([&] { console().gerenciarRomaneio(); },
           [&](TF_eDoc& f) {
               EXPECT_TRUE(f.TabSheetViagem->TabVisible());
               EXPECT_EQ(f.v_sequencial_romaneio_viagem, 1401);
               EXPECT_EQ(f.v_id_viagem_romaneio, 1401);
               EXPECT_FALSE(f.telaCTeAtiva()) << "the shipment tab is the one showing";
               // The form keeps both tabs, and telaCTeAtiva() follows the page showing: false on
               // the shipment, true once the trip is in front.
               f.PageControl1->setActivePage(f.TabSheetViagem);
               EXPECT_TRUE(f.telaCTeAtiva());
               EXPECT_EQ(linhas(f.Q_Viagem, "NUMERO_DOCUMENTO", "SEL"), (QStringList{"1406:1"}));
               // Called for its effect, with the result unused: it loads the ticked CT-es that the
               // validation then goes through.
               f.selecionarCTe();
               expect().expect(ui::Prompt::Warning,
                               QString::fromUtf8("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\r"
                                                 "Verifique: \rCTe 1406 - NFe 1401"));
               EXPECT_FALSE(f.validarSelecaoOperacaoCTe("E"));
               script->verify();
           });
}

TEST_F(ConsoleCTe, StatusModosEResolve) {
    chave(15, "SELECT 140001 FROM DUAL");
    mostra([&] { console().gerenciarCTe(); },
           [&](TF_eDoc& f) {
               // The mode word as written: NORMAL in capitals keeps the list, FSDA picks FS-DA.
               f.comboModo->setCurrentIndex(2);
               f.lerStatusServicoCTe(QString::fromUtf8(fakes::DocumentManager::status("Produção", "NORMAL")));
               EXPECT_EQ(f.comboModo->currentIndex(), 2);
               EXPECT_EQ(f.lblAmbiente->text(), QString::fromUtf8("Produção"));
               EXPECT_EQ(f.lblSefaz->text(), "107 - Servico em Operacao");
               f.lerStatusServicoCTe(QString::fromUtf8(fakes::DocumentManager::status("Produção", "FSDA")));
               EXPECT_EQ(f.comboModo->currentIndex(), 1);
               EXPECT_FALSE(f.GroupBoxMotivoContingencia->isHidden());
               // Resolve only in normal mode; FS-DA needs its reason to send.
               expect().expect(ui::Prompt::Warning, QString::fromUtf8("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
               // The list is still on FS-DA from the reply just read, which is what makes the
               // resolve refused.
               f.resolverCTeFacade(f.selecionarCTe());
               // Index -1 means no reason chosen, the state in which the send check must return
               // false.
               f.ComboBoxMotivoContingencia->setCurrentIndex(-1);
               expect().expect(ui::Prompt::Warning, QString::fromUtf8("Atenção! Informe o motivo da Contingência para prosseguir! "));
               EXPECT_FALSE(f.validarSelecaoOperacaoCTe("E"));
               script->verify();

               // SVC-RS is asked as "SVCRS" and the status refreshed; FS-DA asks for the reason instead.
               f.btnAtualizaStatus->setEnabled(true);
               f.comboModo->setCurrentIndex(2);
               // Remembers how many requests came before, so that only those caused by the mode
               // change are looked at.
               const int antes = int(manager.requests().size());
               expect().expect(ui::Prompt::Information, QString::fromUtf8("Modo de Emissão alterado com sucesso para SVC-RS"));
               f.alterarModoFacade();
               EXPECT_EQ(manager.modoCTePedido, "SVCRS");
               int status = 0;
               // Adds 1 for each new request whose path ends in cte/status. The mode change itself
               // has another path and does not count.
               for (int i = antes; i < manager.requests().size(); ++i) status += manager.requests()[i].path.endsWith("cte/status");
               EXPECT_EQ(status, 1);
               f.comboModo->setCurrentIndex(1);
               f.btnAtualizaStatus->setEnabled(true);
               const int depois = int(manager.requests().size());
               expect().expect(ui::Prompt::Information, QString::fromUtf8("Contingência FS-DA\rInforme o Motivo da Contingência."));
               f.alterarModoFacade();
               EXPECT_EQ(manager.modoCTePedido, "FSDA");
               // The one extra request is the mode change itself.
               EXPECT_EQ(manager.requests().size(), depois + 1) << "no status query in FS-DA";
               script->verify();

               // An expired certificate: its banner, and the status button stays off.
               manager.statusCTe = "EXCEPTION|EspdManException|Certificado vencido em 01/12/2026 00:00:00 para o CNPJ 44555666000181";
               f.btnAtualizaStatus->setEnabled(true);
               f.comboModo->setCurrentIndex(0);
               f.atualizarStatusCTe();
               EXPECT_FALSE(f.pnlStatusComunicacaoManager->isHidden());
               // The banner keeps the exception text up to the time and drops the part with the
               // CNPJ, as well as the two fields before the message.
               EXPECT_EQ(f.MemoMensagemFalhaComunicacao->Text().trimmed(),
                         QString::fromUtf8("Atenção! Certificado vencido em 01/12/2026 00:00:00"));
               // The button was enabled just before the call, so finding it off shows that the
               // failed status query did it.
               EXPECT_FALSE(f.btnAtualizaStatus->isEnabled());
           });
}

TEST_F(ConsoleCTe, ModoDoManagerNaAberturaEEnvio400PeloBotao) {
    // Set before the console opens, because the mode is taken from the manager at opening.
    manager.modoOperacaoCTe = "FSDA";
    chave(15, "SELECT ID_CTE FROM KARVO_FIS.CTE WHERE ID_CTE IN (140001, 140003)");
    // The fake finds the document by its access key. Marking 140003 as rejected beforehand gives
    // the batch two different outcomes.
    manager.documentoCTe(scalar("SELECT CHAVE_ACESSO FROM KARVO_FIS.CTE WHERE ID_CTE = 140003").toString()).situacao =
        "REJEITADA";
    mostra([&] { console().gerenciarCTe(); },
           [&](TF_eDoc& f) {
               EXPECT_EQ(f.comboModo->currentIndex(), 1) << "the manager is in FS-DA";
               EXPECT_FALSE(f.GroupBoxMotivoContingencia->isHidden());
               // Back to normal mode before sending; in FS-DA the send would stop for the
               // contingency reason.
               f.comboModo->setCurrentIndex(0);
               f.btnEnvia->Click();
               EXPECT_EQ(manager.enviosCTe.size(), 2);
               // One batch, two results: the accepted CT-e becomes 'A' while the rejected one is
               // left at 'P'. A rejection does not hold back the other document.
               EXPECT_EQ(situacao(140001), "A");
               EXPECT_EQ(situacao(140003), "P");
               EXPECT_TRUE(f.RichProgresso->Lines().join('\n').contains("CTe: 1403 : Resultado:"));
               // Both ticked again on the reopened list.
               EXPECT_EQ(linhas(f.Q_Cte, "NUMERO_DOCUMENTO", "SEL"), (QStringList{"1401:1", "1403:1"}));
           });
}

// Runs without fixture or database: the fake writes a reply and the parser reads it back.
TEST(StatusCTe, OModoEOsTextosDaResposta) {
    const struct {
        const char* modo;
        // The mode word is compared with its case, so "Normal" gives 0 but "NORMAL" gives -1. The
        // -1 stands for a word with no place in the list, as "EPEC" here, and the console then
        // leaves its selection alone.
        int indice;
    } casos[] = {{"Normal", 0}, {"NORMAL", -1}, {"FSDA", 1}, {"SVCRS", 2}, {"SVCSP", 3}, {"EPEC", -1}};
    for (const auto& c : casos) {
        const auto s = edoc::manager::lerStatusServicoCTe(
            QString::fromUtf8(fakes::DocumentManager::status("Homologação", c.modo, "107 - Servico em Operacao", "Desativado")));
        EXPECT_EQ(edoc::manager::indiceModoStatusCTe(s.modo), c.indice) << c.modo;
        EXPECT_EQ(s.ambiente, QString::fromUtf8("Homologação"));
        EXPECT_EQ(s.scan, "Desativado");
        EXPECT_EQ(s.sefaz, "107 - Servico em Operacao");
    }
}

}  // namespace
