// The component console as it opens: its panels, the mode list of the
// company's state, the status of the authority's services through the
// NF-e component (against the fake authority), the EPEC alert, the
// certificate warning, the print preference and the mode switch.
#include "edoc/consoles/shared/controle_epec.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/modos_emissao.h"
#include "edoc/consoles/shared/temporizador.h"

#include "tests/fakes/sefaz_falsa.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <data/data.h>
#include <dfe/certificado.h>
#include <hostdb/clock.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/screens.h>

#include <QTextBlock>
#include <QTextCursor>

namespace {

using Roteiro = fakes::SefazFalsa::Roteiro;

// Opens the component console on the demo data, drives its handlers and timers directly, and
// checks the labels, lists, log and table rows that result. abre() builds the console through the
// factory; with the fake authority it first writes the INI files, since the configuration folder
// has to be set before the console exists. Prompts are scripted through expect() ahead of the call
// that raises them, and script->verify() then confirms the script. The configuration folder and
// the e-doc parameters are shared beyond one test, so TearDown resets them.
class ConsoleComponentes : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // Nothing here creates this folder, so no INI is found unless abre(true) sets another one.
        edoc::definePastaConfiguracao(dir.file("sem-ini"));
    }
    void TearDown() override {
        // The console goes first, before the folder and parameters are reset and the fake
        // authority is destroyed, so it does not outlive what it works with.
        console.reset();
        edoc::definePastaConfiguracao({});
        edoc::limparParametrosEdoc();
        sefaz.reset();
        DemoTest::TearDown();
    }
    // The factory's console of company 1; with the fake authority its NF-e
    // component points at it (UF MT, 300 ms time-out).
    TF_eDoc_Nativo& abre(bool comAutoridade, const QStringList& servicosNFe = {"NFeStatusServico4"}) {
        if (comAutoridade) {
            sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
            // The default list holds just the status service; a test that sends has to pass the
            // authorisation services as well.
            sefaz->escreveIni(dir.file("nfeConfig.ini"), "MT", servicosNFe, 300);
            sefaz->escreveIni(dir.file("cteConfig.ini"), "MT", {"CTeStatusServicoV4"}, 300);
            edoc::definePastaConfiguracao(dir.path());
        }
        // The factory returns the interface, while the form behind it is reached through the
        // global F_eDoc_Nativo, which is set by the time this call returns.
        console = edoc::obterGerenciadorEdoc(1);
        TF_eDoc_Nativo& c = *F_eDoc_Nativo;
        c.Q_NFe->SQL().setText("SELECT ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO FROM KARVO_NFE.NOTA_FISCAL "
                               "WHERE ID_NOTA_FISCAL = 2601");
        c.Q_NFe->Open();
        return c;
    }
    std::unique_ptr<fakes::SefazFalsa> sefaz;
    std::unique_ptr<IImplementsEdoc> console;
};

TEST_F(ConsoleComponentes, OpensOnTheCompanysNoteWithItsModesAlertAndCertificateWarning) {
    // The two are notes 8401 and 8402. They are authorised one at a time further down, which takes
    // the alert from 2 to 1 and then hides it.
    const QString alerta = QString::fromUtf8("Documentos em Contingência não Autorizados: 2 (Transmitir)");
    // The screen is looked up by name, so it has to be registered before findScreen().
    edoc::registraTelasConsole();
    const ui::Screen* tela = ui::findScreen("TF_eDoc_Nativo");
    ASSERT_TRUE(tela);
    // Without the INI the component still has the company's certificate.
    expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
            EXPECT_EQ(f.Caption(), "Gerenciador e-Doc");
            EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheetNFe);
            EXPECT_FALSE(f.TabSheetDFe->TabVisible());
            EXPECT_EQ(f.findChild<TDBEdit*>("DBEditID")->text(), "2601");
            EXPECT_EQ(f.lblAmbiente->text(), QString::fromUtf8("Homologação"));
            // With no INI the status cannot be obtained, and both services get the failure text
            // instead of an empty label.
            EXPECT_EQ(f.lblSefaz->text(), QString::fromUtf8("Não foi possível verificar o status do serviço"));
            EXPECT_EQ(f.lblScan->text(), QString::fromUtf8("Não foi possível verificar o status do serviço"));
            EXPECT_EQ(f.comboModo->Items(), (QStringList{"Normal", "FS-DA", "EPEC"})) << "no UF without the INI";
            EXPECT_EQ(f.comboModo->ItemIndex(), 0);
            EXPECT_EQ(f.ComboBoxMotivoContingencia->Items(),
                      (QStringList{QString::fromUtf8("Falha de comunicação com a SEFAZ"),
                                   QString::fromUtf8("Serviço da SEFAZ paralisado")}));
            EXPECT_TRUE(f.GroupBoxMotivoContingencia->isHidden());
            EXPECT_EQ(f.lblTextoDocumentosPendentes->text(), alerta);
            EXPECT_FALSE(f.pnlAlerta->isHidden());
            EXPECT_TRUE(f.pnlAlerta->isEnabled());
            EXPECT_TRUE(f.TimerStandBy->Enabled());
            // Five minutes in milliseconds.
            EXPECT_EQ(f.TimerStandBy->Interval(), 300000);
            EXPECT_TRUE(f.vPermiteContigenciaFSDA);
            // "Atualiza" waits for its timer: three minutes.
            EXPECT_FALSE(f.btnAtualizaStatus->isEnabled());
            EXPECT_TRUE(f.TimerAtualizaStatus->Enabled());
            EXPECT_EQ(f.TimerAtualizaStatus->Interval(), 180000);
            // Fires the tick at once instead of waiting three minutes; the tick enables the button
            // and stops its own timer.
            f.TimerAtualizaStatus->disparar();
            EXPECT_TRUE(f.btnAtualizaStatus->isEnabled());
            EXPECT_FALSE(f.TimerAtualizaStatus->Enabled());
            EXPECT_EQ(f.Q_UsuarioPreferencias->State(), dsInsert) << "no preference row: a new one, never posted";
            // The watch's tick counts again.
            exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 8401");
            f.TimerStandBy->disparar();
            EXPECT_EQ(f.lblTextoDocumentosPendentes->text(),
                      QString::fromUtf8("Documentos em Contingência não Autorizados: 1 (Transmitir)"));
            exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 8402");
            f.TimerStandBy->disparar();
            // A count of zero hides the panel and disables it too.
            EXPECT_TRUE(f.pnlAlerta->isHidden());
            EXPECT_FALSE(f.pnlAlerta->isEnabled());
            // Closes the form so that the modal open() below can return.
            f.B_Sair->Click();
        });
    tela->open(nullptr);
    script->verify();
    EXPECT_EQ(F_eDoc_Nativo, nullptr);
    // The preference row was left in insert state when the form closed, and closing must not post
    // it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.USUARIO_PREFERENCIAS"), 0);
}

TEST_F(ConsoleComponentes, ThePreparationAsksBothServicesAndShowsTheCertificateOfTheNfeComponent) {
    TF_eDoc_Nativo& c = abre(true);
    // Starts from a mode other than normal, so the later check can tell a restored mode from one
    // that was simply left at normal.
    c.spdNFe->ModoOperacao = dfe::TspdNFe::moEPEC;
    c.prepararModoEmissao(true);
    EXPECT_EQ(c.lblSefaz->text(), QString::fromUtf8("Serviço em operação"));
    EXPECT_EQ(c.lblScan->text(), QString::fromUtf8("Serviço em operação"));
    // The UF of the INI is MT, which puts SVC-RS between FS-DA and EPEC; with no UF that entry is
    // missing.
    EXPECT_EQ(c.comboModo->Items(), (QStringList{"Normal", "FS-DA", "SVC-RS", "EPEC"}));
    EXPECT_EQ(c.Label22->text(), QString::fromUtf8("Situação SVC-RS"));
    EXPECT_EQ(c.spdNFe->ModoOperacao, dfe::TspdNFe::moEPEC) << "the component's mode is back";
    EXPECT_FALSE(c.GroupBoxMotivoContingencia->isHidden()) << "the component is in contingency";
    // Asserted and not just expected, because the next lines index the list.
    ASSERT_EQ(sefaz->requests().size(), 2);
    EXPECT_TRUE(sefaz->requests()[0].queryValue("svc").isEmpty()) << "the normal service first";
    EXPECT_EQ(sefaz->requests()[1].queryValue("svc"), "1") << "then the state's contingency service";

    c.VerificaVencimentoCertificado("nfe");
    EXPECT_EQ(c.lblInfoCertificado->text(), "Faltam 40 Dia(s) para vencer o Certificado Digital!");
    // Counted from today, so the expected date moves with the day of the run, as the 40 days do.
    EXPECT_EQ(c.lblInfoDataCertificado->text(), QDate::currentDate().addDays(40).toString("dd/MM/yyyy"));
    EXPECT_EQ(c.lblInfoDataCertificado->palette().color(QPalette::WindowText), clRed);
    EXPECT_TRUE(c.estado.FSQLPlugBoleto.startsWith("/*PRG# 9070*/")) << "kept at creation";
    EXPECT_FALSE(c.estado.FSemControle || c.estado.V_ExistGuiaRecolhimento);
    // When there is no expiry date to show, the label says so instead of counting days.
    c.VerificaVencimentoCertificado("nfse");
    EXPECT_EQ(c.lblInfoCertificado->text(), "Data de Validade do Certificado não encontrada!");
}

TEST_F(ConsoleComponentes, EveryAnswerOfTheAuthorityGivesItsTextAndTheModeIsBack) {
    TF_eDoc_Nativo& c = abre(true);
    const struct {
        Roteiro roteiro;
        const char* texto;
    } casos[] = {
        {Roteiro::Aceito, "Serviço em operação"},
        {Roteiro::Rejeitado, "Serviço Paralisado Momentaneamente (curto prazo)"},
        {Roteiro::Malformado, "Não foi possível verificar o status do serviço"},
        {Roteiro::Falha500, "Não foi possível verificar o status do serviço"},
        {Roteiro::Lento, "Não foi possível verificar o status do serviço"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto);
        // The slow case answers after 2000 ms against the component's 300 ms time-out, so it ends
        // with the same text as a malformed answer or a server error.
        sefaz->roteiro("NFeStatusServico4", k.roteiro, 2000);
        // Set afresh on each pass. SVC-AN is not MT's contingency service, which is SVC-RS, so
        // finding it again afterwards shows that the mode was restored and not left over from the
        // second query.
        c.spdNFe->ModoOperacao = dfe::TspdNFe::moSVCAN;
        c.consultarStatusServicoNFe();
        EXPECT_EQ(c.lblSefaz->text(), QString::fromUtf8(k.texto));
        EXPECT_EQ(c.lblScan->text(), QString::fromUtf8(k.texto));
        EXPECT_EQ(c.spdNFe->ModoOperacao, dfe::TspdNFe::moSVCAN);
    }
    // With the server closed the connection itself fails, and the mode has to come back on this
    // path too.
    sefaz->fecha();
    c.consultarStatusServicoNFe();
    EXPECT_EQ(c.lblSefaz->text(), QString::fromUtf8("Não foi possível verificar o status do serviço"));
    EXPECT_EQ(c.spdNFe->ModoOperacao, dfe::TspdNFe::moSVCAN);
}

TEST_F(ConsoleComponentes, ModeListsAndContingencyServicesByState) {
    using N = dfe::TspdNFe;
    using C = dfe::TspdCTe;
    // The two kinds of document can differ within a state: PR goes to SVC-RS for the NF-e but to
    // SVC-SP for the CT-e. The last three rows, an empty UF, a single letter and EX, get no
    // contingency service in either list, and the CT-e lists end in NFF throughout.
    const struct {
        const char* uf;
        QStringList nfe;
        // For the NF-e, no contingency service is expressed as moNormal; for the CT-e it is an
        // empty optional, so callers have to test the two differently.
        int contingenciaNFe;
        QStringList cte;
        std::optional<int> contingenciaCTe;
    } casos[] = {
        {"SP", {"Normal", "FS-DA", "SVC-AN", "EPEC"}, N::moSVCAN, {"Normal", "FS-DA", "SVC-SP", "EPEC", "NFF"}, C::moSVCSP},
        {"RS", {"Normal", "FS-DA", "SVC-AN", "EPEC"}, N::moSVCAN, {"Normal", "FS-DA", "SVC-RS", "EPEC", "NFF"}, C::moSVCRS},
        {"MT", {"Normal", "FS-DA", "SVC-RS", "EPEC"}, N::moSVCRS, {"Normal", "FS-DA", "SVC-RS", "EPEC", "NFF"}, C::moSVCRS},
        {"AP", {"Normal", "FS-DA", "SVC-AN", "EPEC"}, N::moSVCAN, {"Normal", "FS-DA", "SVC-SP", "EPEC", "NFF"}, C::moSVCSP},
        {"PR", {"Normal", "FS-DA", "SVC-RS", "EPEC"}, N::moSVCRS, {"Normal", "FS-DA", "SVC-SP", "EPEC", "NFF"}, C::moSVCSP},
        {"MG", {"Normal", "FS-DA", "SVC-AN", "EPEC"}, N::moSVCAN, {"Normal", "FS-DA", "SVC-SP", "EPEC", "NFF"}, C::moSVCSP},
        {"", {"Normal", "FS-DA", "EPEC"}, N::moNormal, {"Normal", "FS-DA", "EPEC", "NFF"}, std::nullopt},
        {"S", {"Normal", "FS-DA", "EPEC"}, N::moNormal, {"Normal", "FS-DA", "EPEC", "NFF"}, std::nullopt},
        {"EX", {"Normal", "FS-DA", "EPEC"}, N::moNormal, {"Normal", "FS-DA", "EPEC", "NFF"}, std::nullopt},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.uf);
        EXPECT_EQ(edoc::modosNFe(k.uf).itens, k.nfe);
        EXPECT_EQ(edoc::modoContingenciaNFe(k.uf), k.contingenciaNFe);
        EXPECT_EQ(edoc::modosCTe(k.uf).itens, k.cte);
        EXPECT_EQ(edoc::modoContingenciaCTe(k.uf), k.contingenciaCTe);
    }
    // At index 2 the text decides: SVC-AN gives 6, SVC-RS gives 7, and SCAN, which is not
    // recognised, falls back to 1. Index 1 gives 5 and a description without the disabled mark,
    // and -1, nothing selected, counts as Normal.
    const struct {
        int indice;
        const char* texto;
        int codigo;
        const char* descricao;
    } escolhas[] = {{1, "FS-DA (Desabilitado)", 5, "FS-DA"}, {2, "SVC-AN", 6, "SVC-AN"}, {2, "SVC-RS", 7, "SVC-RS"},
                    {3, "EPEC", 4, "EPEC"},   {0, "Normal", 1, "Normal"},  {2, "SCAN", 1, "Normal"},
                    {-1, "", 1, "Normal"}};
    for (const auto& e : escolhas) {
        const TFormaEmissao f = edoc::formaEmissaoNFe(e.indice, e.texto);
        EXPECT_EQ(f.codigo, e.codigo) << e.texto;
        EXPECT_EQ(f.descricao, e.descricao) << e.texto;
        EXPECT_TRUE(f.MotivoContingencia.isEmpty());
    }
    // The CT-e codes are not interchangeable with the NF-e ones: EPEC is 2 here and 4 there,
    // although SVC-RS is 7 in both.
    for (auto [nome, codigo] : {std::pair{"EPEC", 2}, std::pair{"SVC-RS", 7}, std::pair{"SVC-SP", 8}, std::pair{"NFF", 3}})
        EXPECT_EQ(edoc::formaEmissaoCTe(nome, {}).codigo, codigo) << nome;
    EXPECT_EQ(edoc::formaEmissaoCTe("SCAN", {9, "x", {}}).codigo, 9) << "an unknown name leaves the result";
    // Each reason is trimmed and blank ones are dropped: the three semicolons cut the text into
    // four pieces, of which two remain.
    EXPECT_EQ(edoc::motivosContingencia(" Falha ; ;  Paralisação;"), (QStringList{"Falha", "Paralisação"}));
}

TEST_F(ConsoleComponentes, TheCteStatusWithoutAContingencyServerStaysNormal) {
    TF_eDoc_Nativo& c = abre(true);
    // An empty UF has no contingency server, so the second label says that and the mode ends at
    // normal instead of returning to EPEC.
    c.spdCTe->UF = "";
    c.spdCTe->ModoOperacao = dfe::TspdCTe::moEPEC;
    c.consultarStatusServicoCTe();
    EXPECT_EQ(c.lblScan->text(), QString::fromUtf8("UF não possui servidor de SCAN"));
    EXPECT_EQ(c.spdCTe->ModoOperacao, dfe::TspdCTe::moNormal);
    // The same console with a UF again: both services can be asked, and this time the earlier mode
    // is put back.
    c.spdCTe->UF = "MT";
    c.spdCTe->ModoOperacao = dfe::TspdCTe::moEPEC;
    c.consultarStatusServicoCTe();
    EXPECT_EQ(c.lblSefaz->text(), QString::fromUtf8("Serviço em operação"));
    EXPECT_EQ(c.spdCTe->ModoOperacao, dfe::TspdCTe::moEPEC) << "a CT-e component left in EPEC is back in EPEC";
}

TEST_F(ConsoleComponentes, FsdaForbiddenIsMarkedOnceAndChoosingItWarnsAndReturnsToNormal) {
    // Changed before the console is built, so the preparation reads the permission as refused.
    exec("UPDATE KARVO_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0 WHERE CODIGO_EMPRESA = 1");
    TF_eDoc_Nativo& c = abre(true);
    c.prepararModoEmissao(true);
    EXPECT_FALSE(c.vPermiteContigenciaFSDA);
    // A second load of the list: the disabled mark must appear once, not be added again.
    c.carregarModosNFe();
    EXPECT_EQ(c.comboModo->Items(), (QStringList{"Normal", "FS-DA (Desabilitado)", "SVC-RS", "EPEC"}));
    c.comboModo->setItemIndex(0);
    // The list's tag records the last accepted item, which the handlers go back to when a choice
    // is refused; here it is set to Normal by hand.
    edoc::defineTagLista(c.comboModo, 0);

    expect().expect(ui::Prompt::Warning, "O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.");
    c.comboModo->setItemIndex(1);
    // After the warning the handler raises EAbort, which ends the operation without a further
    // message; the item is already back at 0 by then.
    EXPECT_THROW(c.comboModoCloseUp(c.comboModo), EAbort);
    script->verify();
    EXPECT_EQ(c.comboModo->ItemIndex(), 0);
    c.comboModo->setItemIndex(1);
    c.comboModoChange(c.comboModo);
    EXPECT_EQ(c.comboModo->ItemIndex(), 0) << "the change handler keeps the last accepted item";

    // SVC-RS: asked, switched, the reason box shown, the watch switched on again.
    expect()
        .expect(ui::Prompt::Question, "Deseja realmente mudar o Modo de Transmissão?", mrYes)
        .expect(ui::Prompt::Information, "Modo de Emissão alterado com sucesso para Contingência SVC-RS\rInforme o Motivo da Contingência.");
    c.comboModo->setItemIndex(2);
    // Unlike the disabled FS-DA, this item passes the change handler and reaches the close-up,
    // which asks and makes the switch.
    c.comboModoChange(c.comboModo);
    c.comboModoCloseUp(c.comboModo);
    script->verify();
    EXPECT_EQ(c.spdNFe->ModoOperacao, dfe::TspdNFe::moSVCRS);
    EXPECT_FALSE(c.GroupBoxMotivoContingencia->isHidden());
    EXPECT_TRUE(c.TimerStandBy->Enabled());

    // Back to Normal, answering No first.
    expect()
        .expect(ui::Prompt::Question, "Deseja realmente mudar o Modo de Transmissão?", mrNo)
        .expect(ui::Prompt::Question, "Deseja realmente mudar o Modo de Transmissão?", mrYes)
        .expect(ui::Prompt::Information, "Modo de Emissão alterado com sucesso para Normal");
    c.comboModo->setItemIndex(0);
    // The scripted answers are used in order: this close-up gets No and leaves the component in
    // SVC-RS, and the next one gets Yes and moves it to normal.
    c.comboModoCloseUp(c.comboModo);
    EXPECT_EQ(c.spdNFe->ModoOperacao, dfe::TspdNFe::moSVCRS);
    c.comboModoCloseUp(c.comboModo);
    script->verify();
    EXPECT_EQ(c.spdNFe->ModoOperacao, dfe::TspdNFe::moNormal);
    EXPECT_TRUE(c.GroupBoxMotivoContingencia->isHidden());
}

// FS-DA permitted: the component stays normal, and the reason the send asks
// for has its box, as for the component's contingencies.
TEST_F(ConsoleComponentes, FsdaPermittedIsAcceptedAndLeavesTheComponentsMode) {
    TF_eDoc_Nativo& c = abre(false);
    // Set directly, so the test does not depend on the company's parameter row.
    c.vPermiteContigenciaFSDA = true;
    c.carregarModosNFe();
    expect()
        .expect(ui::Prompt::Question, "Deseja realmente mudar o Modo de Transmissão?", mrYes)
        .expect(ui::Prompt::Information,
                "Modo de Emissão alterado com sucesso para Contingência FS-DA\rInforme o Motivo da Contingência.");
    c.comboModo->setItemIndex(1);
    c.comboModoCloseUp(c.comboModo);
    script->verify();
    // FS-DA exists as the console's form of issue, code 5, and not as a mode of the component,
    // which still reads moNormal. Code that needs the form of issue has to ask the console.
    EXPECT_EQ(c.formaEmissaoSelecionada().codigo, 5);
    EXPECT_EQ(c.spdNFe->ModoOperacao, dfe::TspdNFe::moNormal);
    EXPECT_FALSE(c.GroupBoxMotivoContingencia->isHidden());
    c.ComboBoxMotivoContingencia->setItems({"Falha de energia"});
    c.ComboBoxMotivoContingencia->setCurrentIndex(0);
    EXPECT_EQ(c.motivoContingenciaAtual(), "Falha de energia");
}

TEST_F(ConsoleComponentes, TheStatusButtonWaitsInFsdaAndEpecAndRestartsItsTimer) {
    TF_eDoc_Nativo& c = abre(true);
    c.prepararModoEmissao(true);
    // The preparation has already queried the services, so the clicks are measured against this
    // count.
    const int pedidos = int(sefaz->requests().size());
    // A disabled button ignores Click(), so the timer's tick has to enable it before the loop
    // means anything.
    c.TimerAtualizaStatus->disparar();
    for (int indice : {1, 3}) {  // FS-DA, EPEC
        c.comboModo->setItemIndex(indice);
        c.btnAtualizaStatus->Click();
        // Still enabled: in these two modes the click neither queries the services nor starts the
        // wait.
        EXPECT_TRUE(c.btnAtualizaStatus->isEnabled());
    }
    EXPECT_EQ(int(sefaz->requests().size()), pedidos);
    c.comboModo->setItemIndex(0);
    c.btnAtualizaStatus->Click();
    // Two more requests, one to the normal service and one to the contingency service.
    EXPECT_EQ(int(sefaz->requests().size()), pedidos + 2);
    EXPECT_FALSE(c.btnAtualizaStatus->isEnabled());
    EXPECT_TRUE(c.TimerAtualizaStatus->Enabled()) << "the certificate is valid";
    EXPECT_TRUE(c.RichProgresso->Lines().isEmpty()) << "the log is cleared";
    c.TimerAtualizaStatus->disparar();
    EXPECT_TRUE(c.btnAtualizaStatus->isEnabled());
}

TEST_F(ConsoleComponentes, AnEpecWatchWithoutIntervalStopsTheShowAfterItsWarning) {
    exec("UPDATE KARVO_NFE.PARAMETROS SET CONTROLE_EPEC_INTERVALO = 0 WHERE CODIGO_EMPRESA = 1");
    // Refused in the table, so that the flag still being true at the end proves the show stopped
    // before reading it.
    exec("UPDATE KARVO_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0 WHERE CODIGO_EMPRESA = 1");
    TF_eDoc_Nativo& c = abre(false);
    expect().expect(ui::Prompt::Warning, "Intervalo para o Controle de Contingência EPEC não configurado");
    c.FormShow(&c);
    script->verify();
    EXPECT_FALSE(c.TimerStandBy->Enabled());
    EXPECT_TRUE(c.vPermiteContigenciaFSDA) << "the show ended before the FS-DA permission";
    // The placeholder is still in the label because the count that would fill it was not reached.
    EXPECT_EQ(c.lblTextoDocumentosPendentes->text(),
              QString::fromUtf8("Documentos em Contingência não Autorizados: %s (Transmitir)"));
}

TEST_F(ConsoleComponentes, TheAlertCountsOnlyInNormalModeWithTheWatchOn) {
    TF_eDoc_Nativo& c = abre(false);
    // Code 4 is EPEC and not normal emission, so the alert is left as it was, here hidden.
    c.TrataIndicadoresContingencia({4, "EPEC", {}});
    EXPECT_TRUE(c.pnlAlerta->isHidden()) << "another mode leaves the panel";
    // Note 2601 joins the two demo notes as the third pending one: form 4, situation P, and a key
    // with 55 in digits 21 and 22, where the model stands.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4, SITUACAO = 'P', "
         "CHAVE_ACESSO_NFE = '51261211222333000181550010000026014123456710' WHERE ID_NOTA_FISCAL = 2601");
    c.TrataIndicadoresContingencia({1, "Normal", {}});
    EXPECT_EQ(c.lblTextoDocumentosPendentes->text(),
              QString::fromUtf8("Documentos em Contingência não Autorizados: 3 (Transmitir)"));
    EXPECT_FALSE(c.pnlAlerta->isHidden());
    // A model-65 key or no key does not count.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO_NFE = '51261211222333000181650010000026014123456710' "
         "WHERE ID_NOTA_FISCAL = 2601");
    // Of the three, 2601 now has a model-65 key and 8401 has none, which leaves 8402 and a count
    // of 1.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO_NFE = NULL WHERE ID_NOTA_FISCAL = 8401");
    c.TrataIndicadoresContingencia({1, "Normal", {}});
    EXPECT_EQ(c.lblTextoDocumentosPendentes->text(),
              QString::fromUtf8("Documentos em Contingência não Autorizados: 1 (Transmitir)"));
    exec("UPDATE KARVO_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 0 WHERE CODIGO_EMPRESA = 1");
    // An open query would go on holding the old value; closing it makes the next use read the
    // changed parameter.
    c.Q_Parametros->Close();
    // The last pending note is settled, so a count would now hide the panel. That it stays visible
    // shows that no count was made.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 8402");
    c.TrataIndicadoresContingencia({1, "Normal", {}});
    EXPECT_FALSE(c.pnlAlerta->isHidden()) << "the watch off leaves the panel";
}

TEST_F(ConsoleComponentes, TheModeIsWrittenOnTheNoteWithTheReasonOfTheList) {
    TF_eDoc_Nativo& c = abre(false);
    c.carregarMotivosContingencia("Serviço paralisado;Falha");
    c.ComboBoxMotivoContingencia->setItemIndex(0);
    c.carregarModosNFe();
    c.comboModo->setItemIndex(1);
    karvo_test::FaultHarness h(*session, {"KARVO_NFE.NOTA_FISCAL"});
    // Covers both outcomes: a failed run must carry the console's own prefix in its error, and a
    // good one must leave form 5, the chosen reason and the current date on the note.
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed)
            EXPECT_TRUE(r.error.startsWith(QString::fromUtf8("Problemas ao setar a forma de Emissão para Contingência! ")))
                << r.error.toStdString();
        else
            EXPECT_EQ(scalar("SELECT FORMA_EMISSAO || '/' || JUSTIFICATIVA_CONTINGENCIA || '/' || "
                             "TO_CHAR(DATA_CONTINGENCIA, 'DD/MM/YYYY') FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2601")
                          .toString(),
                      QString::fromUtf8("5/Serviço paralisado/") + hostdb::clock::today().toString("dd/MM/yyyy"));
    };
    h.run([&] {
        // A new note for each run, so a description set during an earlier run cannot satisfy the
        // check.
        TNFe nota;
        nota.id_nota = 2601;
        c.gravarFormaEmissaoNota(nota);
        EXPECT_EQ(nota.descricaoFormaEmissao, "FS-DA");
    });
    // Normal clears the reason; an unknown note is refused.
    c.comboModo->setItemIndex(0);
    c.gravarFormaEmissao(2601, 1);
    EXPECT_TRUE(scalar("SELECT JUSTIFICATIVA_CONTINGENCIA FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2601").isNull());
    // A note that does not exist raises an error instead of passing as an update that touched no
    // row.
    EXPECT_THROW(c.gravarFormaEmissao(999999, 5), std::runtime_error);
}

TEST_F(ConsoleComponentes, TheUsersPrintPreferenceIsReadAndAnUnpostedNewRowWritesNothing) {
    TF_eDoc_Nativo& c = abre(false);
    // USER is the account of the Oracle session. Giving the employee with that user name entity 77
    // ties the preferences to the person logged in.
    const QString usuario = scalar("SELECT TRIM(USER) FROM DUAL").toString();
    exec("UPDATE KARVO_RH.FUNCIONARIO SET ID_ENTIDADE = 77 WHERE UPPER(USERNAME) = :u", {{"u", usuario}});
    c.carregarPreferenciasUsuario();
    EXPECT_EQ(c.Q_UsuarioPreferencias->State(), dsInsert);
    EXPECT_FALSE(c.Q_UsuarioPreferencias->FieldByName("id_usuario_preferencias")->IsNull());
    // The new row already has its id, but cancelling drops it before it reaches the table, as the
    // count of 0 confirms.
    c.Q_UsuarioPreferencias->Cancel();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.USUARIO_PREFERENCIAS"), 0);

    exec("INSERT INTO KARVO.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE) "
         "VALUES (KARVO.SQ_USUARIO_PREFERENCIAS.NEXTVAL, 2, 'Expedição', 77)");
    c.carregarPreferenciasUsuario();
    // An existing row is opened for editing, so a later change updates it instead of adding a
    // second one.
    EXPECT_EQ(c.Q_UsuarioPreferencias->State(), dsEdit);
    EXPECT_EQ(c.Q_UsuarioPreferencias->FieldByName("IMPRESSORA")->AsString(), QString::fromUtf8("Expedição"));
    EXPECT_EQ(c.idEntidadeUsuario, 77);
}

TEST_F(ConsoleComponentes, TheShipmentGridTicksItsNotesAndFormatsValueAndWeight) {
    TF_eDoc_Nativo& c = abre(false);
    // A single row built from constants, with unformatted numbers, so the formatting checked below
    // comes from the console's fields.
    c.Q_Romaneio->SQL().setText("SELECT 1 SEL, 2601 ID_NOTA_FISCAL, 7 SEQUENCIAL_ROMANEIO, 1234.5 VALOR_TOTAL, "
                                "10.25 PESO_BRUTO FROM DUAL");
    c.Q_Romaneio->Open();
    // Opening the query is enough to take the selected shipment from its current row.
    EXPECT_EQ(c.v_sequencial_romaneio_selecionado, 7);
    // The value gets two decimals and the weight three, with a point for thousands and a comma for
    // decimals: 1234.5 becomes 1.234,50 and 10.25 becomes 10,250.
    EXPECT_EQ(c.Q_Romaneio->FieldByName("VALOR_TOTAL")->DisplayText(), "1.234,50");
    EXPECT_EQ(c.Q_Romaneio->FieldByName("PESO_BRUTO")->DisplayText(), "10,250");
    const TDBGridColumns& colunas = c.DBTVRomaneio->Columns;
    EXPECT_EQ(colunas.Count(), 23);
    EXPECT_TRUE(colunas[0]->CheckBox());
    EXPECT_FALSE(colunas[0]->ReadOnly()) << "the tick column is the one to edit";
    // Starts after the tick column: the others are read-only, and the note's id is the one among
    // them that is hidden.
    for (int i = 1; i < colunas.Count(); ++i) {
        EXPECT_TRUE(colunas[i]->ReadOnly()) << colunas[i]->FieldName().toStdString();
        EXPECT_EQ(colunas[i]->Visible(), colunas[i]->FieldName() != "ID_NOTA_FISCAL");
    }
    EXPECT_EQ(c.DBTVOrdemCompra->Columns.Count(), 14);
}

TEST_F(ConsoleComponentes, AReturnGoesToTheLogInTheColourOfItsSituation) {
    TF_eDoc_Nativo& c = abre(false);
    // Green lines leave the return code out, while red and black ones show it. P depends on the
    // form of issue, green under EPEC and red under Normal, and X, a situation without a colour of
    // its own, is written in black.
    const struct {
        const char* situacao;
        const char* forma;
        const char* linha;
        QColor cor;
    } casos[] = {
        {"P", "EPEC", "NFe: 12 : Lote recebido", clGreen},
        {"P", "Normal", "NFe: 12 : Código 103  Lote recebido", clRed},
        {"C", "Normal", "NFe: 12 : Lote recebido", clGreen},
        {"G", "Normal", "NFe: 12 : Código 103  Lote recebido", clRed},
        {"A", "Normal", "NFe: 12 : Lote recebido", clGreen},
        {"X", "Normal", "NFe: 12 : Código 103  Lote recebido", clBlack},
    };
    for (const auto& k : casos) {
        TRetornoManager r;
        r.situacao = k.situacao;
        r.descricaoFormaEmissao = k.forma;
        r.numero_documento = "12";
        r.codigoRetorno = " 103 ";
        r.descricaoRetorno = "Lote recebido";
        c.registrarRetornoNoLog(r, "NFe");
        EXPECT_EQ(c.RichProgresso->Lines().last(), QString::fromUtf8(k.linha)) << k.situacao;
        // The last block is the line just logged. charFormat() gives the format of the character
        // before the cursor, so at the end of the block it is the colour of that line's last
        // character.
        QTextCursor cur(c.RichProgresso->document()->lastBlock());
        cur.movePosition(QTextCursor::EndOfBlock);
        EXPECT_EQ(cur.charFormat().foreground().color(), k.cor) << k.situacao;
    }
}

TEST_F(ConsoleComponentes, TheCteCertificateEndingInTenDaysWarnsWithItsDate) {
    TF_eDoc_Nativo& c = abre(false);
    const QDateTime agora = QDateTime::currentDateTime();
    // Both ends are relative to now, so the certificate is valid and has ten days left whenever
    // the test runs.
    const dfe::ParCertificado par = dfe::criaCertificado("Frigorífico de Teste", agora.addDays(-300), agora.addDays(10));
    dfe::gravaPkcs12(dir.file("cte.pfx"), "segredo", par, "Frigorífico de Teste");
    c.spdCTe->CaminhoCertificado = dir.file("cte.pfx");
    c.spdCTe->SenhaCertificado = "segredo";
    c.spdCTe->setDecifradorSenha({});  // this certificate's password is not stored encrypted
    c.VerificaVencimentoCertificado("cte");
    EXPECT_EQ(c.lblInfoCertificado->text(), "Faltam 10 Dia(s) para vencer o Certificado Digital!");
    // Compared with the date the component reads from the file, so the label and the certificate
    // cannot drift apart.
    EXPECT_EQ(c.lblInfoDataCertificado->text(), c.spdCTe->VencimentoCertificado().toString("dd/MM/yyyy"));
    EXPECT_EQ(c.modeloDocumentoNota(2601), "55");
    EXPECT_EQ(c.modeloDocumentoCupom(1), "");
    // A coupon's model is looked up and not assumed to be 65: 11607 gives 55, 11601 gives 65, and
    // coupon 1 gives an empty text.
    EXPECT_EQ(c.modeloDocumentoCupom(11607), "55");
    EXPECT_EQ(c.modeloDocumentoCupom(11601), "65");

    TRetornoManager r;
    r.situacao = "P";
    // The CF-e send does nothing in this console: the situation passed in comes back unchanged and
    // the log stays empty.
    c.EnviarCFeSAT(1, c.RichProgresso, {4, "EPEC", {}}, TTipoEnvioNFCe::TeCFE, r);
    EXPECT_EQ(r.situacao, "P");
    EXPECT_TRUE(c.RichProgresso->Lines().isEmpty());
}

}  // namespace

namespace {

TEST_F(ConsoleComponentes, SendsANoteThroughItsComponentAndLogsTheOutcome) {
    TF_eDoc_Nativo& c = abre(true, {"NFeStatusServico4", "NFeAutorizacao4", "NFeRetAutorizacao4"});
    // Raised from the 300 ms of the INI, which serves the status tests, to give the whole send
    // time to finish.
    c.spdNFe->TimeOut = 5000;
    // The authorised XML is saved here under the note's access key, which is how the test finds it
    // afterwards.
    c.spdNFe->DiretorioXmlDestinatario = dir.file("xml");
    c.lblAmbiente->setText(QString::fromUtf8("Homologação"));
    c.Q_NFe->Close();  // no grid to refresh here
    edoc::nfe::NotaSelecionada n;
    n.id_nota_fiscal = 110001;
    n.numero_documento = "11001";
    n.chave_acesso = "51261211222333000181550010000110011100110011";
    const TRetornoManager r = c.transmissaoNFe().enviarLoteNFe({n}, false);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 110001"), "A");
    EXPECT_TRUE(QFile::exists(dir.file("xml/51261211222333000181550010000110011100110011-nfe.xml")));
    const QStringList log = c.RichProgresso->Lines();
    EXPECT_TRUE(log.contains("NFe 11001 adicionado ao lote.")) << log.join('|').toStdString();
    // The outcome line pads the number to nine digits, 11001 becoming 000011001, while the line
    // that adds the note to the batch shows it as given.
    EXPECT_TRUE(log.contains("NFe: 000011001 : Autorizado o uso da NF-e")) << log.join('|').toStdString();

    // Payment means 17 before its date: the red line, the note in typing, and the send ends quietly.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_PGTO_SEFAZ = '17' WHERE ID_NOTA_FISCAL = 110001");
    // Puts the start of the rule far in the future, so that today falls before it; the row changed
    // is the general one, with no company.
    exec("UPDATE KARVO_PDV.NOTA_TECNICA_VIGENCIA SET DATA_VIGENCIA = TO_DATE('01/03/2099', 'DD/MM/YYYY') "
         "WHERE CODIGO_NOTA = '2020.006' AND CODIGO_EMPRESA IS NULL");
    // The interruption reaches the caller as its own exception type, after the reason has been
    // logged and with the note still in D.
    EXPECT_THROW(c.transmissaoNFe().enviarLoteNFe({n}, false), edoc::nfe::EnvioInterrompido);
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 110001"), "D");
    EXPECT_TRUE(c.RichProgresso->Lines().last().contains("01/03/2099"));
}

}  // namespace
