/*
 * Exercises the component console on the demo database: which console the factory hands out, where
 * the fiscal components get their settings, and how the log, the manager's replies, the failure
 * panel and the datasets behave. A test gets the form either from edoc::obterGerenciadorEdoc,
 * whose returned interface owns it while F_eDoc_Nativo points at it, or from the fixture's
 * console(), which creates it without going through the factory. The settings folder, the
 * manager-console creator and the kept company parameters outlive a single test, so the fixture
 * resets all three afterwards. Message boxes are answered by a script, so each expectation has to
 * be queued before the call that raises the box.
 */
#include "edoc/consoles/component/edoc_nativo.h"
#include "secrets/secret.h"

#include "tests/fakes/console_edoc_nulo.h"
#include "tests/fakes/sefaz_falsa.h"
#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <dfe/certificado.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/screens.h>

#include <QFile>
#include <QSettings>
#include <QTextBlock>

#include <sys/stat.h>

namespace {

// The form member is not reset in TearDown, so a form made by console() is freed with the fixture
// object, after the base class has torn down.
class ConsoleNativo : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // No test writes anything under this name, so the components find no ini and keep their
        // design settings unless a test sets another folder.
        edoc::definePastaConfiguracao(dir.file("sem-ini"));
    }
    void TearDown() override {
        // A creator set by a test may capture that test's locals by reference, as the counter
        // below is, so it must not survive into the next test.
        edoc::defineCriadorConsoleManager({});
        edoc::definePastaConfiguracao({});
        edoc::limparParametrosEdoc();
        DemoTest::TearDown();
    }
    // A console of its own, freed with the test.
    TF_eDoc_Nativo& console() {
        // Created on first use and reused afterwards, so repeated calls in one test share the same
        // state. With no owner passed, the smart pointer alone frees it.
        if (!form) form.reset(TForm::Create<TF_eDoc_Nativo>(nullptr));
        return *form;
    }
    // The form is released through Free(), as VCL-style forms are, so the smart pointer needs its
    // own deleter instead of plain delete.
    struct Libera {
        void operator()(TF_eDoc_Nativo* f) const { f->Free(); }
    };
    std::unique_ptr<TF_eDoc_Nativo, Libera> form;
};


// Just an exact "M" leads to the manager console. Lower case, an empty value and a company with no
// parameter row (9) all fall back to the component console.
TEST_F(ConsoleNativo, TheFactoryChoosesTheConsoleByMensageiroComparedExactly) {
    int criados = 0;
    // Counting the calls shows which way the factory went without needing a real manager console.
    edoc::defineCriadorConsoleManager([&](const QVariant&) -> std::unique_ptr<IImplementsEdoc> {
        ++criados;
        return std::make_unique<fakes::ConsoleEdocNulo>();
    });
    const struct {
        int empresa;
        const char* mensageiro;  // nullptr: as the demo has it
        bool manager;
    } casos[] = {{1, nullptr, false}, {2, nullptr, true}, {3, nullptr, true},
                 {2, "m", false},     {2, "", false},     {9, nullptr, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.empresa << " '" << (c.mensageiro ? c.mensageiro : "demo") << "'");
        if (c.mensageiro)
            exec("UPDATE KARVO_NFE.PARAMETROS SET MENSAGEIRO = :m WHERE CODIGO_EMPRESA = :e",
                 {{"m", QString::fromLatin1(c.mensageiro)}, {"e", c.empresa}});
        // The counter runs over all the cases, so each one compares the difference: 1 when the
        // manager console was built, 0 otherwise.
        const int antes = criados;
        std::unique_ptr<IImplementsEdoc> e = edoc::obterGerenciadorEdoc(c.empresa);
        ASSERT_TRUE(e);
        EXPECT_EQ(criados - antes, c.manager ? 1 : 0);
        EXPECT_EQ(F_eDoc_Nativo != nullptr, !c.manager);
        e.reset();
        EXPECT_EQ(F_eDoc_Nativo, nullptr) << "releasing the interface frees the console";
        // Every case that writes a value uses company 2, so putting its "M" back here keeps the
        // next case and the checks after the loop on demo data.
        if (c.mensageiro) exec("UPDATE KARVO_NFE.PARAMETROS SET MENSAGEIRO = 'M' WHERE CODIGO_EMPRESA = 2");
    }
    // Depends on the loop ending with company 9: the kept parameters are those of the last company
    // asked for.
    EXPECT_EQ(edoc::parametrosEdoc().CNPJ, "") << "no row: every kept value empty";
    EXPECT_EQ(edoc::consultarMensageiro(2), "M");
    EXPECT_EQ(edoc::consultarMensageiro(9), "");

    for (const char* m : {" M", "M ", "m", "", "MM"}) EXPECT_FALSE(edoc::usaConsoleManager(m)) << m;
    EXPECT_TRUE(edoc::usaConsoleManager("M"));

    // Company 2 still says "M", so without a creator the factory has nothing to build and returns
    // null after the warning.
    edoc::defineCriadorConsoleManager({});
    expect().expect(ui::Prompt::Warning, "MENSAGEIRO 'M'");
    EXPECT_FALSE(edoc::obterGerenciadorEdoc(2)) << "no manager console: a message, nothing opens";
    script->verify();
}

// The NF-e and MDF-e components each get an ini and the CT-e one gets none, so a single console
// shows both outcomes side by side.
TEST_F(ConsoleNativo, ComponentsTakeTheirIniAndTheCompanyCertificateAndOneMissingIniKeepsTheDesign) {
    fakes::SefazFalsa sefaz(dir.path());
    const QString pasta = dir.path();
    // Replaces the folder set in SetUp, and has to come before the factory call that builds the
    // console and loads its components.
    edoc::definePastaConfiguracao(pasta);
    sefaz.escreveIni(dir.file("nfeConfig.ini"), "MT", {"NFeStatusServico4"});
    sefaz.escreveIni(dir.file("mdfeConfig.ini"), "MT", {"MDFeStatusServico"});
    std::unique_ptr<IImplementsEdoc> e = edoc::obterGerenciadorEdoc(1);
    ASSERT_TRUE(F_eDoc_Nativo);
    dfe::TspdNFe& nfe = *F_eDoc_Nativo->spdNFe;
    EXPECT_EQ(nfe.CNPJ, "11.222.333/0001-81");
    EXPECT_EQ(nfe.UF, "MT");
    EXPECT_EQ(nfe.CaminhoCertificado, scalar("SELECT CAMINHO_CERTIFICADO FROM KARVO_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
    EXPECT_EQ(F_eDoc_Nativo->spdMDFe->UF, "MT");
    EXPECT_EQ(F_eDoc_Nativo->spdCTe->UF, "") << "no cteConfig.ini: the design settings";
    EXPECT_TRUE(F_eDoc_Nativo->spdCTe->arquivoConfig().isEmpty());
    // The stored password is decrypted only to open the certificate.
    EXPECT_NE(nfe.SenhaCertificado.size(), 24);
    // The one-day tolerance absorbs the time passed since the certificate was made and the
    // rounding to whole days.
    EXPECT_NEAR(double(QDateTime::currentDateTime().daysTo(nfe.VencimentoCertificado())), 40, 1);
    EXPECT_TRUE(nfe.StatusDoServico().contains("<cStat>107</cStat>"));
}

TEST_F(ConsoleNativo, TheDemoCertificateIsPrivateAndItsPasswordNoReadableText) {
    const QString caminho = scalar("SELECT CAMINHO_CERTIFICADO FROM KARVO_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1").toString();
    const QString guardada = scalar("SELECT SENHA_CERTIFICADO FROM KARVO_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1").toString();
    ASSERT_FALSE(caminho.isEmpty());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0);
    // The mask drops the file-type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const QString senha = edoc::decryptSecret(edoc::secretKey(session->path()), guardada);
    EXPECT_EQ(senha.size(), 24);
    EXPECT_FALSE(guardada.contains(senha));
    // The stored text itself must fail as a password; the certificate opens just with the
    // decrypted one.
    EXPECT_THROW(dfe::carregaPkcs12(caminho, guardada), dfe::CertificadoError);
    const dfe::CertificadoA1 c = dfe::carregaPkcs12(caminho, senha);
    EXPECT_NEAR(double(QDateTime::currentDateTime().daysTo(c.vencimento)), 40, 1);
    EXPECT_TRUE(scalar("SELECT CAMINHO_CERTIFICADO FROM KARVO_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 2").isNull());
}

TEST_F(ConsoleNativo, TheLogAppendsColouredLinesAndTheCountryOf5860AlsoGetsABox) {
    TF_eDoc_Nativo& c = console();
    c.exibirLog("Montando lote de envio NFe...", clBlack);
    c.exibirLog("", clGreen);
    c.exibirLog("Rejeição", clRed);
    EXPECT_EQ(c.RichProgresso->Lines(), (QStringList{"Montando lote de envio NFe...", "", "Rejeição"}));
    QTextBlock b = c.RichProgresso->document()->begin();
    EXPECT_EQ(b.charFormat().fontWeight(), QFont::Normal);
    // Two steps from the first block reach the third line, past the empty one, which takes a block
    // of its own.
    b = b.next().next();
    QTextCursor cur(b);
    // A cursor reports the format of the character before it, so it must stand after the red text
    // to read that text's format.
    cur.movePosition(QTextCursor::EndOfBlock);
    EXPECT_EQ(cur.charFormat().foreground().color(), clRed);
    EXPECT_EQ(cur.charFormat().fontWeight(), QFont::Bold);

    // Changed after the console was built and had already logged without a box, so the country
    // cannot have been fixed at construction.
    exec("UPDATE KARVO.CONFIG_KARVO SET CODIGO_PAIS_EMPRESA = 5860");
    expect().expect(ui::Prompt::Warning, "Segue abaixo o erro retornado.\rProcessando retorno...");
    c.exibirLog("Processando retorno...", clBlack);
    c.exibirLog("", clGreen);  // no box for an empty line
    script->verify();
}

// The reply is an exception when the word appears in any letter case, even after other text. The
// part up to the first delimiter is dropped and the second delimiter becomes a space, so "x
// exception|ENotFound|sem nota|mais" gives "ENotFound sem nota|mais", later delimiters kept.
TEST_F(ConsoleNativo, ValidaExceptionCutsTheManagersFields) {
    TF_eDoc_Nativo& c = console();
    c.delimitador = "|";
    const struct {
        const char* retorno;
        const char* mensagem;  // nullptr: nothing raised
    } casos[] = {{"EXCEPTION|EDocException|Nota já autorizada", "EDocException Nota já autorizada"},
                 {"x exception|ENotFound|sem nota|mais", "ENotFound sem nota|mais"},
                 {"OK|tudo certo", nullptr}};
    for (const auto& k : casos) {
        EXPECT_EQ(c.validaExceptionSemRetornarExcecao(k.retorno), k.mensagem != nullptr) << k.retorno;
        try {
            c.validaException(k.retorno);
            // Reached when nothing was thrown, which is right for the "OK" reply alone.
            EXPECT_EQ(k.mensagem, nullptr) << k.retorno;
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(k.mensagem ? k.mensagem : "")) << k.retorno;
        }
    }
    // With no delimiter there is nothing to cut: the class part is empty and the whole reply
    // follows the space, hence the leading blank expected below.
    c.delimitador.clear();
    try {
        c.validaException("Exception total");
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), " Exception total");
    }
}

TEST_F(ConsoleNativo, TheFailurePanelReplacesTheBoxesAndLocksTheOperations) {
    TF_eDoc_Nativo& c = console();
    // habilitarBotoes enables a button just when it has a command, so the four buttons checked
    // later are given empty ones first.
    for (TBitBtn* b : {c.btnEnvia, c.btnAtualizaStatus, c.btnDocumentos, c.btnComprovante})
        c.defineComando(b, [] {});
    c.habilitarBotoes(true, false);
    EXPECT_TRUE(c.btnEnvia->isEnabled());
    // A button without its command stays disabled.
    for (TBitBtn* b : {c.btnResolve, c.btnCancela, c.btnImprime, c.btnPreview, c.btnReenvia, c.btnExporta, c.btnInutiliza,
                       c.btnEncerra, c.btnTermoCompromisso})
        EXPECT_EQ(b->isEnabled(), c.temComando(b)) << b->objectName().toStdString();

    // The two lengths sit on either side of the limit: 100 characters are shown small and plain,
    // 99 are shown large, bold, centred and pushed down by two line breaks.
    const QString longa(100, QLatin1Char('x')), curta(99, QLatin1Char('y'));
    c.exibirFalhaComunicacao(true, longa);
    // The form is never shown, so isVisible() would be false for every control; isHidden() tells
    // what was set on the control itself.
    EXPECT_FALSE(c.pnlStatusComunicacaoManager->isHidden());
    EXPECT_TRUE(c.GroupBoxProgresso->isHidden());
    EXPECT_TRUE(c.GroupBoxEdoc->isHidden());
    EXPECT_EQ(c.MemoMensagemFalhaComunicacao->Text(), longa);
    EXPECT_EQ(c.MemoMensagemFalhaComunicacao->font().pointSize(), 8);
    EXPECT_FALSE(c.MemoMensagemFalhaComunicacao->font().bold());
    EXPECT_FALSE(c.btnEnvia->isEnabled());
    EXPECT_FALSE(c.btnAtualizaStatus->isEnabled());
    EXPECT_TRUE(c.btnDocumentos->isEnabled()) << "documents and receipts stay usable";
    EXPECT_TRUE(c.btnComprovante->isEnabled());

    c.exibirFalhaComunicacao(true, curta);
    EXPECT_EQ(c.MemoMensagemFalhaComunicacao->Text(), "\n\n" + curta);
    EXPECT_EQ(c.MemoMensagemFalhaComunicacao->font().pointSize(), 12);
    EXPECT_TRUE(c.MemoMensagemFalhaComunicacao->font().bold());
    EXPECT_EQ(c.MemoMensagemFalhaComunicacao->document()->defaultTextOption().alignment(), Qt::AlignHCenter);

    // The text is taken from "certificado vencido" through the comma and put after "Atenção! ";
    // the advice to renew is dropped. The result is under 100 characters, so it gets the two
    // leading line breaks.
    EXPECT_TRUE(c.verificarCertificadoVencido("Rejeição: certificado vencido em 01/12/2026 às 10:00, renove o certificado"));
    EXPECT_EQ(c.MemoMensagemFalhaComunicacao->Text(),
              QString::fromUtf8("\n\nAtenção! certificado vencido em 01/12/2026 às 10:00,"));
    // A reply without the expiry text also undoes the failure state: the panel goes, the boxes
    // return and the operations are enabled again.
    EXPECT_FALSE(c.verificarCertificadoVencido("Serviço em Operação"));
    EXPECT_TRUE(c.pnlStatusComunicacaoManager->isHidden());
    EXPECT_FALSE(c.GroupBoxProgresso->isHidden());
    EXPECT_TRUE(c.btnEnvia->isEnabled());
    EXPECT_TRUE(c.btnAtualizaStatus->isEnabled());
}

TEST_F(ConsoleNativo, DatasetAtualIsTheFirstQueryWithRowsAndSettersKeepTheirValues) {
    TF_eDoc_Nativo& c = console();
    EXPECT_EQ(c.datasetAtual(), nullptr);
    c.Q_Cte->SQL() = QStringList{"SELECT 1 ID_CTE FROM DUAL"};
    c.Q_Cte->Open();
    // Open but without rows, so it must be passed over in favour of the CT-e query.
    c.Q_Romaneio->SQL() = QStringList{"SELECT 1 ID FROM DUAL WHERE 1 = 0"};
    c.Q_Romaneio->Open();
    EXPECT_EQ(c.datasetAtual(), c.Q_Cte);
    c.Q_NotasDestinadas->SQL() = QStringList{"SELECT 1 ID FROM DUAL"};
    c.Q_NotasDestinadas->Open();
    c.Q_Cte->Close();
    // Q_NotasDestinadas is open with a row and still not chosen; it counts once the identifier set
    // below is in place.
    EXPECT_EQ(c.datasetAtual(), nullptr);
    IImplementsEdoc& i = c;
    i.fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
    EXPECT_EQ(c.datasetAtual(), c.Q_NotasDestinadas);
    i.fncSetEmitenteCTe(42);
    EXPECT_EQ(c.estado.FEmitente_CTe, 42);
    i.parametroControleDataFaturamento(1, "28/12/2026", 2);
    EXPECT_EQ(c.estado.vDataFaturamento, "28/12/2026");
    EXPECT_EQ(c.estado.vCodigoEmpresa, 2);
}

TEST_F(ConsoleNativo, AtualizarNumeracaoNotaCopiesNumberSeriesAndKeyIntoTheGrids) {
    // MIN over an empty table still returns one row holding null, which is what the skip tests
    // for.
    const QVariant id = scalar("SELECT MIN(ID_NOTA_FISCAL) FROM KARVO_NFE.NOTA_FISCAL");
    if (id.isNull()) GTEST_SKIP() << "the demo has no note";
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 4321, SERIE = 2, CHAVE_ACESSO_NFE = 'K44' WHERE ID_NOTA_FISCAL = :i",
         {{"i", id}});
    TF_eDoc_Nativo& c = console();
    for (TQuery* q : {c.Q_OrdemCompra, c.Q_NFeSelecionada}) {
        // The literals 1, 1 and 'X' differ from the values just stored, so the expected ones can
        // appear just by being copied in.
        q->SQL() = QStringList{"SELECT ID_NOTA_FISCAL, 1 NUMERO_DOCUMENTO, 1 SERIE, 'X' CHAVE_ACESSO FROM KARVO_NFE.NOTA_FISCAL",
                               " WHERE ID_NOTA_FISCAL = :i"};
        q->ParamByName("i")->setValue(id);
        q->Open();
    }
    // One query is passed in, yet the purchase-order query holding the same note must be updated
    // too.
    c.atualizarNumeracaoNota(c.Q_NFeSelecionada);
    for (TQuery* q : {c.Q_OrdemCompra, c.Q_NFeSelecionada}) {
        EXPECT_EQ(q->FieldByName("NUMERO_DOCUMENTO")->AsInteger(), 4321);
        EXPECT_EQ(q->FieldByName("SERIE")->AsInteger(), 2);
        EXPECT_EQ(q->FieldByName("CHAVE_ACESSO")->AsString(), "K44");
    }
}

}  // namespace
