// The component console's CT-e commands against the fake authority: the send
// as a table of answers, failures that end the run, the resolve's branches,
// the selection refusals, the emission-mode table and the dispatch by tab.
#include "edoc/dialogs/contingencia_epec.h"
#include "tests/edoc/consoles/component/console_cte_fixture.h"

#include <dfe/componentes.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QDir>
#include <QFile>

namespace {

// The demo's CT-e of company 1.
constexpr int kNormal = 124001;  // 101, layout 3.00, typing, trip order 12401
// Used both in the normal mode, where it is authorised like any other, and in the FS-DA test,
// which is the one that selects the contingency.
constexpr int kFsda = 124002;  // 102, layout 4.00, typing
constexpr int kAutorizado = 124003;  // 103
// The CT-e that fails the tag check, used to show that one bad document does not hold up the rest.
constexpr int kCapacidade = 124009;  // 109, a vehicle of 7-digit capacity
// The fake authority is scripted by key and reports what it received by key, so these must match
// the keys of the two rows. The XML file written to the tomador folder is named after the key as
// well.
const char* const kChaveNormal = "51261211222333000181570010000001011000001010";
const char* const kChaveFsda = "51261211222333000181570010000001025000001029";

// Narrows the shared fixture to the CT-e grid: its helpers fix the base's flag to false and tick
// rows in Q_Cte, so a test gives just its steps and IDs.
class ConsoleEnvioCTe : public karvo_test::ConsoleCTeTest {
protected:
    void naConsole(const std::function<void(TF_eDoc_Nativo&)>& corpo) { ConsoleCTeTest::naConsole(false, corpo); }
    static void marca(TF_eDoc_Nativo& f, std::initializer_list<int> ids) { ConsoleCTeTest::marca(f.Q_Cte, ids); }
    // One string for searching part of a line or for a failure message. Lines().contains() on the
    // list matches whole lines only, and the tests use both on purpose.
    static QString log(TF_eDoc_Nativo& f) { return f.RichProgresso->Lines().join('|'); }
};

TEST_F(ConsoleEnvioCTe, TheTickedCTeGoInTheGridsOrderAndEachAnswerIsWritten) {
    struct Caso {
        const char* nome;
        int cStat;  // of the normal CT-e; the FS-DA one is authorised
        const char* situacao;
        bool protocolo;
        const char* linha;
    };
    // The answer is for 101 alone. Only 100 brings a protocol: a rejection such as 539 leaves the
    // CT-e in 'P', to be resolved later, and 110 ends in 'G'.
    const Caso casos[] = {
        {"authorised", 100, "A", true, "CTe: 000000101 : Resultado: 100  Autorizado o uso do CT-e"},
        {"rejected stays in processing", 539, "P", false, "CTe: 000000101 : Resultado: 539  Rejeição: Erro não catalogado"},
        {"denied", 110, "G", false, "CTe: 000000101 : Resultado: 110  Uso Denegado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The case before left both rows in another status with files stored. Without this reset
        // the selection check would refuse them, or old values would pass for new ones.
        exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'D', NUMERO_PROTOCOLO = NULL, ARQUIVO_CTE = NULL, ARQUIVO_TX2 = NULL "
             "WHERE ID_CTE IN (124001, 124002)");
        // A new authority per case, so the list of received CT-e holds this case's two and no
        // earlier ones.
        novaSefaz();
        sefaz->cStatCTe(kChaveNormal, c.cStat);
        QDir(dir.file("tomador")).removeRecursively();
        naConsole([&](TF_eDoc_Nativo& f) {
            // The grid shows 102 before 101.
            f.Q_Cte->Close();
            // The query is closed, turned round and opened again. Were the ORDER BY text not
            // found, the replace would change nothing and the received order below would fail.
            f.Q_Cte->SQL().setText(f.Q_Cte->SQL().Text().replace("ORDER BY C.NUMERO_DOCUMENTO", "ORDER BY C.NUMERO_DOCUMENTO DESC"));
            f.Q_Cte->Open();
            marca(f, {kNormal, kFsda});
            f.btnEnvia->Click();
            // 101 was named first in the ticking, but 102 arrives first: the send walks the grid,
            // not the order of ticking.
            EXPECT_EQ(sefaz->ctesRecebidos(), (QStringList{kChaveFsda, kChaveNormal}));
            const QStringList l = f.RichProgresso->Lines();
            EXPECT_TRUE(l.contains("CTe 102 enviado a SEFAZ.")) << log(f).toStdString();
            // The progress lines carry the plain number, 101, and the result lines the padded one,
            // 000000101, so each must be matched in its own form.
            EXPECT_TRUE(l.contains("CTe 101 aguardando retorno da SEFAZ")) << log(f).toStdString();
            EXPECT_TRUE(l.contains(QString::fromUtf8(c.linha))) << log(f).toStdString();
            EXPECT_TRUE(l.contains("CTe: 000000102 : Resultado: 100  Autorizado o uso do CT-e")) << log(f).toStdString();
            ASSERT_TRUE(f.Q_Cte->Locate("ID_CTE", kNormal));
            EXPECT_EQ(f.Q_Cte->FieldByName("SEL")->AsString(), "1") << "ticked again";
            EXPECT_TRUE(f.btnEnvia->isEnabled());
        });
        EXPECT_EQ(situacao(kNormal), c.situacao);
        EXPECT_EQ(situacao(kFsda), "A");
        auto q = session->prepare("SELECT NUMERO_PROTOCOLO, ARQUIVO_CTE, ARQUIVO_TX2, FORMA_EMISSAO FROM KARVO_FIS.CTE "
                                  "WHERE ID_CTE = :id");
        q->bind("id", kNormal);
        q->execute();
        ASSERT_TRUE(q->next());
        EXPECT_EQ(!q->value(0).toString().isEmpty(), c.protocolo);
        // The stored XML has the cteProc wrapper only after an authorisation, while the TX2 text
        // sent to the component is kept whatever the answer was.
        EXPECT_EQ(q->value(1).toString().contains("<cteProc"), c.cStat == 100);
        EXPECT_TRUE(q->value(2).toString().startsWith("incluirCTe"));
        EXPECT_EQ(q->value(3).toInt(), 1);
    }
}

TEST_F(ConsoleEnvioCTe, AnAnswerWithoutKeyTakesTheRowsKey) {
    // The answer cannot say which CT-e it belongs to, so the status, the XML and the file name all
    // have to come from the row being sent.
    sefaz->cteSemChave(true);
    naConsole([&](TF_eDoc_Nativo& f) {
        marca(f, {kNormal});
        f.btnEnvia->Click();
    });
    EXPECT_EQ(situacao(kNormal), "A");
    EXPECT_TRUE(scalar("SELECT ARQUIVO_CTE FROM KARVO_FIS.CTE WHERE ID_CTE = 124001").toString().contains("<cteProc"));
    EXPECT_TRUE(QFile::exists(dir.file("tomador/") + kChaveNormal + "-cte.xml"));
}

TEST_F(ConsoleEnvioCTe, AFailingAnswerEndsTheRunAndLeavesTheCurrentCTeInProcessing) {
    using R = fakes::SefazFalsa::Roteiro;
    struct Caso {
        const char* nome;
        std::function<void(fakes::SefazFalsa&)> prepara;
        // Decides the expected statuses. The grid goes 101, 102: when the answer for 102 fails,
        // 101 is already 'A' and 102 is left in 'P'; when the connection is refused, 101 stops in
        // 'P' and 102 is never reached and keeps 'D'.
        bool primeiroEnviado;  // 101 went before the failure
    };
    // Three failures are tied to the key of 102, so 101 gets a normal answer. The last closes the
    // whole server and therefore hits the first CT-e.
    const Caso casos[] = {
        {"not parseable", [](fakes::SefazFalsa& s) { s.roteiroCTe(kChaveFsda, R::Malformado); }, true},
        {"slow", [](fakes::SefazFalsa& s) { s.roteiroCTe(kChaveFsda, R::Lento, 4000); }, true},
        {"server error", [](fakes::SefazFalsa& s) { s.roteiroCTe(kChaveFsda, R::Falha500); }, true},
        {"refused", [](fakes::SefazFalsa& s) { s.fecha(); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE IN (124001, 124002)");
        novaSefaz();
        naConsole([&](TF_eDoc_Nativo& f) {
            // The failure is set up once the console is open, so that opening it still finds a
            // working authority.
            c.prepara(*sefaz);
            marca(f, {kNormal, kFsda});
            f.btnEnvia->Click();
            EXPECT_TRUE(f.RichProgresso->toHtml().contains("color:#ff0000")) << "a red line";
            // The two lines may not appear together: a failed answer must not be followed by an
            // authorisation of 102.
            EXPECT_FALSE(f.RichProgresso->Lines().contains("CTe 102 aguardando retorno da SEFAZ") &&
                         f.RichProgresso->Lines().contains("CTe: 000000102 : Resultado: 100  Autorizado o uso do CT-e"));
        });
        EXPECT_EQ(situacao(kNormal), c.primeiroEnviado ? "A" : "P");
        EXPECT_EQ(situacao(kFsda), c.primeiroEnviado ? "P" : "D");
    }
}

TEST_F(ConsoleEnvioCTe, ACTeFailingTheTagCheckIsSkippedAndTheOthersGoOn) {
    naConsole([&](TF_eDoc_Nativo& f) {
        marca(f, {kNormal, kCapacidade});
        f.btnEnvia->Click();
        EXPECT_TRUE(log(f).contains("ERRO TAG CTe")) << log(f).toStdString();
    });
    // The check fails before the status is changed, so the CT-e stays in typing and can be
    // corrected and sent again.
    EXPECT_EQ(situacao(kCapacidade), "D");
    EXPECT_EQ(situacao(kNormal), "A");
    // The exact list shows that 109 never reached the authority, and that 101 did so once.
    EXPECT_EQ(sefaz->ctesRecebidos(), QStringList{kChaveNormal});
}

TEST_F(ConsoleEnvioCTe, ACTeTheComponentRefusesBeforeSigningStaysInTypingAndNothingIsSent) {
    // The sender of 101 without district: no default exists for it.
    exec("UPDATE KARVO_VEN.ENTIDADE SET BAIRRO = NULL WHERE CODIGO_ENTIDADE = 124001");
    naConsole([&](TF_eDoc_Nativo& f) {
        marca(f, {kNormal});
        f.btnEnvia->Click();
        // The message gives the CT-e, the field and its path in the XML, which is what a user
        // needs to find the empty value.
        EXPECT_TRUE(log(f).contains("CTe 101: o campo xBairro_122 (rem/enderReme/xBairro) é obrigatório e não tem valor"))
            << log(f).toStdString();
        EXPECT_TRUE(f.RichProgresso->toHtml().contains("color:#ff0000")) << "a red line";
    });
    EXPECT_TRUE(sefaz->ctesRecebidos().isEmpty());
    // The request log is searched as well, since a request could have gone out without being
    // counted as a received CT-e. Other requests are allowed; only the reception path is not.
    for (const auto& r : sefaz->requests()) EXPECT_FALSE(r.path.endsWith("CTeRecepcaoSincV4")) << "sent";
    // Refused before the send, it keeps 'D', unlike a failure after it, which leaves 'P' because
    // the authority may have the document.
    EXPECT_EQ(situacao(kNormal), "D");
}

TEST_F(ConsoleEnvioCTe, AnFsdaRegistrationStaysInProcessingWithAGreenLineWithoutCode) {
    // Set before the console opens, so that the mode list is filled with FS-DA allowed.
    exec("UPDATE KARVO_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 1 WHERE CODIGO_EMPRESA = 1");
    // A code that is no authorisation, so the status 'P' and the line without a code come from the
    // FS-DA branch.
    sefaz->cStatCTe(kChaveFsda, 999);
    naConsole([&](TF_eDoc_Nativo& f) {
        marca(f, {kFsda});
        f.comboModo->setItemIndex(1);
        // The mode was chosen by position, so this makes sure that item 1 really is FS-DA before
        // the rest relies on it.
        ASSERT_EQ(f.formaEmissaoCTe().descricao, "FS-DA");
        // Without a reason the send is refused.
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Atenção! Informe o motivo da Contingência para prosseguir!"));
        f.btnEnvia->Click();
        EXPECT_TRUE(sefaz->ctesRecebidos().isEmpty());
        // The test fills the reason list itself. With a reason chosen, the same click that was
        // refused above goes through.
        f.ComboBoxMotivoContingencia->setItems({"Sistema da SEFAZ indisponível"});
        f.ComboBoxMotivoContingencia->setItemIndex(0);
        f.btnEnvia->Click();
        EXPECT_TRUE(f.RichProgresso->Lines().contains(
            QString::fromUtf8("CTe: 000000102 : Resultado: NFe emitida em Contingência FS-DA")))
            << log(f).toStdString();
    });
    EXPECT_EQ(situacao(kFsda), "P");
    // The emission form is stored as 5, where the normal send stores 1.
    EXPECT_EQ(scalar("SELECT FORMA_EMISSAO FROM KARVO_FIS.CTE WHERE ID_CTE = 124002").toInt(), 5);
}

TEST_F(ConsoleEnvioCTe, TheSelectionChecksRefuseBeforeAnythingIsSent) {
    naConsole([&](TF_eDoc_Nativo& f) {
        marca(f, {});
        expect().expect(ui::Prompt::Warning, "Atenção! Selecione um CTe para prosseguir!");
        f.btnEnvia->Click();
        // A single authorised CT-e refuses the whole selection: 101 alone could be sent, but it is
        // not.
        marca(f, {kNormal, kAutorizado});
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Somente é permitido enviar CTe fechado e em Digitação!"));
        f.btnEnvia->Click();
        // Resolve asks for CT-e in processing.
        marca(f, {kNormal});
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Somente é permitido resolver CTe em Processamento!"));
        f.btnResolve->Click();
        // On a shipment's documents the CT-e's notes must be authorised.
        f.Q_VerificaFat_NFe_CTe->ParamByName("sequencial_romaneio")->setValue(15601);
        f.Q_VerificaFat_NFe_CTe->Open();
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Verifique: \rCTe 101 - NFe 15602"));
        marca(f, {kNormal, kFsda});
        f.btnEnvia->Click();
    });
    // Checked once at the end for every refusal above: nothing arrived, and 101 was not moved to
    // 'P' on the way.
    EXPECT_TRUE(sefaz->ctesRecebidos().isEmpty());
    EXPECT_EQ(situacao(kNormal), "D");
}

TEST_F(ConsoleEnvioCTe, TheResolveAppliesTheAuthoritysCurrentAnswer) {
    struct Caso {
        const char* nome;
        int consulta;
        const char* situacao;
        int forma;
        const char* linha;
    };
    // The form column shows what the resolve leaves alone. Only 217 sets it back to 1, as that
    // CT-e returns to typing and can be sent afresh; the other answers keep the 5 it was issued
    // with.
    const Caso casos[] = {
        {"not found goes back to typing", 217, "D", 1, "CTe: 000000101 : Resultado: 217  Rejeição: CT-e não consta"},
        {"authorised", 100, "A", 5, "CTe: 000000101 : Resultado: 100  Autorizado o uso do CT-e"},
        {"cancelled by its event", 101, "C", 5, "CTe: 000000101 : Resultado: Cancelamento de CT-e homologado"},
        {"still in processing", 105, "P", 5, "CTe: 000000101 : Resultado: 105"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starts each case from a CT-e in processing with form 5 and no protocol, so a form of 1
        // or a protocol found afterwards was written by this resolve.
        exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'P', FORMA_EMISSAO = 5, NUMERO_PROTOCOLO = NULL WHERE ID_CTE = 124001");
        sefaz->consultaCTe(kChaveNormal, c.consulta);
        naConsole([&](TF_eDoc_Nativo& f) {
            marca(f, {kNormal});
            f.btnResolve->Click();
            const QStringList l = f.RichProgresso->Lines();
            EXPECT_TRUE(l.contains("Consultando CTe ...")) << log(f).toStdString();
            // Searched in the joined log, because the expected text may be just the start of a
            // line, as with 105.
            EXPECT_TRUE(log(f).contains(QString::fromUtf8(c.linha))) << log(f).toStdString();
        });
        EXPECT_EQ(situacao(kNormal), c.situacao);
        EXPECT_EQ(scalar("SELECT FORMA_EMISSAO FROM KARVO_FIS.CTE WHERE ID_CTE = 124001").toInt(), c.forma);
        if (c.consulta == 100) {
            EXPECT_FALSE(scalar("SELECT NUMERO_PROTOCOLO FROM KARVO_FIS.CTE WHERE ID_CTE = 124001").isNull());
            EXPECT_FALSE(scalar("SELECT DATA_AUTORIZACAO FROM KARVO_FIS.CTE WHERE ID_CTE = 124001").isNull());
        }
    }
}

TEST_F(ConsoleEnvioCTe, TheResolveIsRefusedInAContingencyModeBeforeAnySelectionCheck) {
    naConsole([&](TF_eDoc_Nativo& f) {
        // Nothing is ticked, so if the selection were checked first, a different warning would
        // appear and the script would not match.
        marca(f, {});
        f.comboModo->setItemIndex(f.comboModo->Items().indexOf("SVC-RS"));
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Somente é possível utilizar o Resolve no modo Normal!"));
        f.btnResolve->Click();
    });
}

TEST_F(ConsoleEnvioCTe, TheCTeModeTableSetsTheComponentAndTheReasonBox) {
    struct Caso {
        const char* nome;
        int modo;
        bool caixa;
        const char* mensagem;
    };
    // Normal comes last, so the reason box has to be hidden again after five modes that showed it,
    // and the later steps start from the normal mode.
    const Caso casos[] = {
        // The box for FS-DA too: its send asks for the reason.
        {"FS-DA", dfe::TspdCTe::moFSDA, true, "Contingência FS-DA\rInforme o Motivo da Contingência."},
        {"SVC-RS", dfe::TspdCTe::moSVCRS, true, "Contingência SVC-RS\rInforme o Motivo da Contingência."},
        {"SVC-SP", dfe::TspdCTe::moSVCSP, true, "Contingência SVC-SP"},
        {"EPEC", dfe::TspdCTe::moEPEC, true, "Contingência EPEC"},
        {"NFF", dfe::TspdCTe::moNFF, true, "Contingência NFF"},
        {"Normal", dfe::TspdCTe::moNormal, false, "alterado com sucesso para Normal"},
    };
    naConsole([&](TF_eDoc_Nativo& f) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            expect().expect(ui::Prompt::Information, QString::fromUtf8(c.mensagem));
            f.alterarModoCTe(c.nome);
            EXPECT_EQ(f.spdCTe->ModoOperacao, c.modo);
            // isVisibleTo() asks whether the box would show within the form, so the result does
            // not depend on the form itself being on screen.
            EXPECT_EQ(f.GroupBoxMotivoContingencia->isVisibleTo(&f), c.caixa);
        }
        // An unknown name keeps the mode.
        expect().expect(ui::Prompt::Information, "Normal");
        // The table ended in Normal, so that is the mode the message still names and the component
        // still holds.
        f.alterarModoCTe("SCAN");
        EXPECT_EQ(f.spdCTe->ModoOperacao, dfe::TspdCTe::moNormal);
        // The mode list's close on the CT-e tab.
        f.comboModo->setItemIndex(f.comboModo->Items().indexOf("SVC-RS"));
        expect()
            .expect(ui::Prompt::Question, "Deseja realmente mudar o Modo de Transmissão?", mrYes)
            .expect(ui::Prompt::Information, QString::fromUtf8("Modo de Emissão alterado com sucesso para Contingência SVC-RS"));
        // Changing the index asks nothing; the question belongs to the close of the list. The
        // handler is therefore called directly, after its two prompts have been queued.
        f.comboModoCloseUp(f.comboModo);
        EXPECT_EQ(f.spdCTe->ModoOperacao, dfe::TspdCTe::moSVCRS);
        EXPECT_TRUE(f.GroupBoxMotivoContingencia->isVisibleTo(&f));
    });
}

TEST_F(ConsoleEnvioCTe, EachCommandGoesToTheKindOfTheTabShown) {
    naConsole([&](TF_eDoc_Nativo& f) {
        QStringList chamados;
        // Makes a hook that notes its name. The list is captured by reference and must outlive the
        // hooks' calls; the name is a pointer to a literal and is copied.
        auto g = [&](const char* n) { return [&chamados, n] { chamados << n; }; };
        f.ganchos.enviarMDFe = g("enviarMDFe");
        f.ganchos.resolverMDFe = g("resolverMDFe");
        f.ganchos.atualizarStatusMDFe = g("statusMDFe");
        f.ganchos.enviarNFSe = g("enviarNFSe");
        f.ganchos.resolverNFSe = g("resolverNFSe");
        f.ganchos.reiniciarPainelStatus = g("statusNFSe");
        f.ganchos.alterarModoMDFe = [&](const QString&) { chamados << "modoMDFe"; };
        // The hooks stand in for the commands, so only the choice by tab is tested and no service
        // is called. The tab is made visible before it becomes the active one.
        for (TTabSheet* aba : {f.TabSheetMDFe, f.TabSheetNFSe}) {
            aba->setTabVisible(true);
            f.PageControl1->setActivePage(aba);
            f.enviarFacade();
            f.resolverPorAba();
            // A status request can leave the button disabled until its timer, as the CT-e tab
            // shows further down, so it is enabled before each one.
            f.btnAtualizaStatus->setEnabled(true);
            f.atualizarStatusPorAba();
            // Outside the CT-e and MDF-e tabs the mode is the NF-e component's.
            if (aba == f.TabSheetNFSe) expect().expect(ui::Prompt::Information, "alterado com sucesso para Normal");
            f.alterarModoPorAba();
        }
        // Seven entries, four from the MDF-e tab and three from the NFS-e tab: the mode change of
        // the latter calls no hook and shows up as a prompt.
        EXPECT_EQ(chamados, (QStringList{"enviarMDFe", "resolverMDFe", "statusMDFe", "modoMDFe", "enviarNFSe",
                                         "resolverNFSe", "statusNFSe"}));
        // A company of country 5860 gets no status on any tab.
        chamados.clear();
        // Changed with the console already open, so the country has to be read when the status is
        // asked for. It is put back below before the CT-e tab asks for its own.
        exec("UPDATE KARVO.CONFIG_KARVO SET CODIGO_PAIS_EMPRESA = 5860");
        f.PageControl1->setActivePage(f.TabSheetMDFe);
        f.atualizarStatusPorAba();
        EXPECT_TRUE(chamados.isEmpty());
        exec("UPDATE KARVO.CONFIG_KARVO SET CODIGO_PAIS_EMPRESA = 1058");
        // The CT-e tab's status asks the CT-e component.
        f.PageControl1->setActivePage(f.TabSheetCTe);
        f.btnAtualizaStatus->setEnabled(true);
        f.btnAtualizaStatus->Click();
        EXPECT_EQ(f.lblSefaz->text(), QString::fromUtf8("Serviço em operação"));
        EXPECT_FALSE(f.btnAtualizaStatus->isEnabled()) << "until its timer";
        // "Transmitir" opens the EPEC list in the normal mode.
        f.comboModo->setItemIndex(0);
        // The dialog is left through its own exit button, so the modal call returns without any
        // CT-e being chosen.
        expect().expectModal<TF_eDocContingenciaEPEC>([](TF_eDocContingenciaEPEC& d) { d.B_Sair->click(); });
        f.btnContingenciaClick(nullptr);
        // The EPEC button warns outside the normal NF-e mode and opens nothing.
        int aberto = 0;
        f.ganchos.abrirDocumentosContingenciaEPEC = [&] { ++aberto; };
        // The list is replaced so that EPEC is item 3 and Normal item 0, whatever the tab had
        // filled in.
        f.comboModo->setItems({"Normal", "FS-DA", "SVC-AN", "EPEC"});
        f.comboModo->setItemIndex(3);
        expect().expect(ui::Prompt::Warning, "A forma de emissão deve estar no Modo Normal");
        f.btnContingenciaClick(nullptr);
        f.comboModo->setItemIndex(0);
        f.btnContingenciaClick(nullptr);
        // Two clicks but one opening: the first, in EPEC, ended at the warning, and the second,
        // back in Normal, called the hook.
        EXPECT_EQ(aberto, 1);
    });
}

}  // namespace
