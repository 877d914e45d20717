// "Inutilização" as the user works it: the typed range checked before any
// request, the voiding through the NF-e component of the open component
// console (signed, to the fake authority) or through the document manager by
// the company's messenger, and the history that shows the homologated ones.
#include "edoc/consoles/shared/inutilizacao_edoc.h"

#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/manager_client/cliente_manager.h"
#include "secrets/secret.h"
#include "tests/fakes/document_manager.h"
#include "tests/fakes/sefaz_falsa.h"
#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <dfe/assinatura.h>
#include <dfe/soap.h>
#include <hostdb/clock.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/screens.h>

#include <QSettings>
#include <QTest>
#include <QUrlQuery>

namespace {

// Fifteen characters is the shortest reason the dialog accepts: this one goes through, while the
// checks below refuse "Erro de numera", which has 14.
const char* const kMotivo15 = "Erro de numerac";  // 15 characters
const char* const kPergunta = "Deseja realmente Inutilizar essa faixa de numeração?";

// Sets up both ways out of the dialog, the fake authority for the component and the fake manager
// for the messenger, and lets each test choose one. A test calls abreConsole() or pelaManager()
// first and then inutiliza(), which drives the dialog from typing to the final message.
class Inutilizacao : public karvo_test::DemoTest {
protected:
    // The voiding year is taken from the clock. With 28 December 2026 fixed here the requests must
    // carry "26", on whatever day the tests run. As a member it is in force before SetUp starts.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 28), QTime(9, 30))};
    void SetUp() override {
        DemoTest::SetUp();
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        sefaz->escreveIni(dir.file("nfeConfig.ini"), "MT", {"NFeStatusServico4", "NFeInutilizacao4"}, 3000);
        // The folder is process-wide, not tied to a dialog or session, so it is pointed at the
        // directory that just received the ini and emptied again in TearDown.
        edoc::definePastaConfiguracao(dir.path());
        // The type is static and outlives the dialog. The NFS-e test sets it to 1, so each test
        // starts by putting it back to 0.
        TF_Inutilizacao_eDoc::setarTipoInutilizacao(0);
    }
    void TearDown() override {
        // The console goes first, while its configuration folder and the fake authority still
        // exist; the folder, the cached parameters and the fake follow.
        console.reset();
        edoc::definePastaConfiguracao({});
        edoc::limparParametrosEdoc();
        sefaz.reset();
        DemoTest::TearDown();
    }
    // The component console of company 1, open as the dialog needs it.
    void abreConsole() {
        console = edoc::obterGerenciadorEdoc(1);
        // The dialog finds the component through this global, not through a parameter.
        // WithoutAComponentConsoleNothingIsSent relies on it being unset when no console has been
        // opened.
        ASSERT_TRUE(F_eDoc_Nativo);
    }
    // Company 1 through the manager.
    void pelaManager() {
        // 'M' in MENSAGEIRO sends the NF-e voiding through the manager instead of the component.
        // The password is encrypted with the key of this session's path, and it contains an "&" so
        // that the cookie check below can see how it travels.
        exec(
            "UPDATE KARVO_NFE.PARAMETROS SET MENSAGEIRO = 'M', EDOC_HOST = '127.0.0.1', EDOC_PORTA = :p, "
            "EDOC_GRUPO = 'G1', EDOC_USUARIO = 'edoc', EDOC_SENHA = :s, EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1",
            {{"p", manager.baseUrl().port()}, {"s", edoc::encryptSecret(edoc::secretKey(session->path()), "s3&nha")}});
    }
    // Types with key clicks rather than setting the text, so the input rules of the fields apply,
    // such as the 60-character stop on the reason. An empty string sends no key at all, which is
    // how the cases with a missing field leave it untouched.
    static void digita(TF_Inutilizacao_eDoc& f, const QString& serie, const QString& ini, const QString& fin,
                       const QString& motivo) {
        // The first element names its type, and the bare braces after it convert to the same pair.
        for (auto [e, t] : {std::pair{f.DBEdit1, serie}, {f.DBEdit2, ini}, {f.DBEdit3, fin}, {f.DBEdit4, motivo}}) {
            e->setFocus();
            QTest::keyClicks(e, t);
        }
    }
    // Stored voidings are compared before and after an action, so rows already in the demo data do
    // not matter.
    int voidings() { return conta("SELECT COUNT(*) FROM KARVO_MAT.INUTILIZACAO_NFE"); }
    // Opens the dialog, types, presses "Inutilizar", answers Yes and sees `mensagem`
    // of that kind; `depois` sees the dialog.
    void inutiliza(const QString& serie, const QString& ini, const QString& fin, const QString& motivo, ui::Prompt tipo,
                   const QString& mensagem, const std::function<void(TF_Inutilizacao_eDoc&)>& depois = {}) {
        // Registered before showModal() runs, because that call returns only after the dialog has
        // closed; this lambda does all the work while it is open.
        expect().expectModal<TF_Inutilizacao_eDoc>([&](TF_Inutilizacao_eDoc& f) {
            EXPECT_EQ(f.Caption(), QString::fromUtf8("Inutilização"));
            // Index 1 is the starting operation, and it is what the stored row later shows as
            // INDICADOR_OPERACAO 1.
            EXPECT_EQ(f.cmbOperacao->ItemIndex(), 1);
            digita(f, serie, ini, fin, motivo);
            // Both prompts are queued ahead of the click because they appear inside it. The
            // question comes before the final message in the refused cases too, so the field
            // checks run after the user has said Yes.
            expect().expect(ui::Prompt::Question, QString::fromUtf8(kPergunta), mrYes).expect(tipo, mensagem);
            try {
                f.B_Grava->Click();
            } catch (const EAbort&) {  // the checks' silent end, as the event guard swallows it
            }
            // Runs after the click with the dialog still open, so a test can look at its datasets
            // and edits before mrCancel closes it.
            if (depois) depois(f);
            f.ModalResult = mrCancel;
        });
        ui::showModal<TF_Inutilizacao_eDoc>(nullptr);
        script->verify();
    }
    std::unique_ptr<fakes::SefazFalsa> sefaz;
    // Present in every test, but the company is pointed at its port only by pelaManager().
    fakes::DocumentManager manager;
    std::unique_ptr<IImplementsEdoc> console;
};


TEST_F(Inutilizacao, TheComponentVoidsTheRangeSignedAndTheRowComesOnTopOfTheHistory) {
    abreConsole();
    const int antes = voidings();
    inutiliza("1", "10", "12", QString::fromUtf8(kMotivo15), ui::Prompt::Information,
              QString::fromUtf8("102 - Inutilização de número homologado"), [&](TF_Inutilizacao_eDoc& f) {
                  EXPECT_EQ(f.Q_Inutilizacoes->FieldByName("NUMERO_INICIAL")->AsInteger(), 10) << "the new row on top";
                  EXPECT_EQ(f.Q_Inutilizacoes->FieldByName("NUMERO_FINAL")->AsInteger(), 12);
                  EXPECT_TRUE(f.Q_inutilizacaoEdoc->IsEmpty()) << "the entry is empty again";
              });
    EXPECT_EQ(voidings(), antes + 1);
    // Newest id first, so the first row read is the one this test has just stored.
    auto q = session->prepare(
        "SELECT SERIE, NUMERO_PROTOCOLO, XML, INDICADOR_OPERACAO, CODIGO_EMPRESA, MOTIVO "
        "FROM KARVO_MAT.INUTILIZACAO_NFE ORDER BY ID_INUTILIZACAO_NFE DESC");
    q->execute();
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toString(), "1");
    EXPECT_FALSE(q->value(1).toString().isEmpty());
    EXPECT_TRUE(q->value(2).toString().contains("<retInutNFe")) << "the authority's reply is kept";
    EXPECT_EQ(q->value(3).toInt(), 1);
    EXPECT_EQ(q->value(4).toInt(), 1);
    EXPECT_EQ(q->value(5).toString(), QString::fromUtf8(kMotivo15));
    // The request: signed over infInut, the range and the series as typed.
    const auto& r = sefaz->requests().last();
    ASSERT_TRUE(r.path.endsWith("NFeInutilizacao4"));
    // The signature belongs to the message inside the SOAP 1.2 envelope, so the message is taken
    // out before it is verified.
    const QByteArray msg = dfe::resultadoSoap12(r.body);
    EXPECT_TRUE(dfe::verificaAssinatura(msg));
    // The match spans both tags, so it also fixes their order and that nothing stands between
    // them.
    EXPECT_TRUE(msg.contains("<nNFIni>10</nNFIni><nNFFin>12</nNFFin>"));
    EXPECT_TRUE(msg.contains("<ano>26</ano>"));
}

// A refusal comes back as an ordinary reply, shown as "code - text" in the same Information prompt
// as a success. What tells them apart is that no row is stored and the entry stays in insert
// state, ready to be corrected. The range 5 to 5 also shows that equal ends pass the check.
TEST_F(Inutilizacao, AnAuthorityRefusalShowsItsCodeAndKeepsTheTypedRowUnsaved) {
    abreConsole();
    sefaz->cStatInutilizacao(241);
    const int antes = voidings();
    inutiliza("1", "5", "5", QString::fromUtf8("Justificativa & <teste>"), ui::Prompt::Information,
              QString::fromUtf8("241 - Rejeição: Um número da faixa já foi utilizado"), [&](TF_Inutilizacao_eDoc& f) {
                  EXPECT_EQ(f.Q_inutilizacaoEdoc->State(), dsInsert);
                  EXPECT_EQ(f.DBEdit2->Text(), "5");
              });
    EXPECT_EQ(voidings(), antes);
    // "&" and "<" travel as text and the signature still verifies.
    const QByteArray msg = dfe::resultadoSoap12(sefaz->requests().last().body);
    EXPECT_TRUE(msg.contains("<xJust>Justificativa &amp; &lt;teste&gt;</xJust>"));
    EXPECT_TRUE(dfe::verificaAssinatura(msg));
}

TEST_F(Inutilizacao, TheChecksRefuseBeforeAnyRequest) {
    abreConsole();
    // Each row breaks a single rule and keeps the other fields valid, so the message can be traced
    // to that rule. The inverted range, 12 to 10, is a Warning; the missing fields and the short
    // reason are Errors.
    const struct {
        const char *serie, *ini, *fin, *motivo;
        ui::Prompt tipo;
        const char* mensagem;
    } casos[] = {
        {"1", "10", "12", "Erro de numera", ui::Prompt::Error,
         "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"},  // 14 characters
        {"1", "12", "10", kMotivo15, ui::Prompt::Warning,
         "O campo faixa inicial não pode ser maior que o campo faixa final!"},
        {"1", "", "10", kMotivo15, ui::Prompt::Error, "O Campo faixa inicial deve ser preenchido!"},
        {"1", "10", "", kMotivo15, ui::Prompt::Error, "O Campo faixa final deve ser preenchido!"},
        {"", "10", "12", kMotivo15, ui::Prompt::Error, "O Campo Série deve ser preenchido!"},
    };
    const int antes = voidings();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Counted afresh for each case, so requests made earlier, by whatever step, do not blur
        // the result.
        const qsizetype pedidos = sefaz->requests().size();
        inutiliza(c.serie, c.ini, c.fin, QString::fromUtf8(c.motivo), c.tipo, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(sefaz->requests().size(), pedidos);
    }
    EXPECT_EQ(voidings(), antes);
}

// Nothing is submitted here, so the dialog is driven directly instead of through inutiliza().
TEST_F(Inutilizacao, TheReasonStopsAtSixtyAndTheIndicatorIsFixedWhenTypingBegins) {
    abreConsole();
    expect().expectModal<TF_Inutilizacao_eDoc>([&](TF_Inutilizacao_eDoc& f) {
        f.cmbOperacao->setItemIndex(0);
        digita(f, "1", "20", "20", QString(70, u'x'));
        // Seventy characters are typed and sixty remain.
        EXPECT_EQ(f.DBEdit4->Text().size(), 60);
        // The first key typed opens the new row, which copies the operation chosen at that moment,
        // here 0. Moving the box to 1 afterwards leaves the row at 0, as the check after it shows.
        EXPECT_EQ(f.Q_inutilizacaoEdoc->FieldByName("INDICADOR_OPERACAO")->AsInteger(), 0);
        f.cmbOperacao->setItemIndex(1);
        EXPECT_EQ(f.Q_inutilizacaoEdoc->FieldByName("INDICADOR_OPERACAO")->AsInteger(), 0);
        // Keys never change the operation.
        QTest::keyClick(f.cmbOperacao, Qt::Key_Up);
        EXPECT_EQ(f.cmbOperacao->ItemIndex(), 1);
        f.ModalResult = mrCancel;
    });
    ui::showModal<TF_Inutilizacao_eDoc>(nullptr);
    script->verify();
}

TEST_F(Inutilizacao, WithoutAComponentConsoleNothingIsSent) {
    // Holds only if the console of an earlier test was really released, which TearDown does.
    ASSERT_FALSE(F_eDoc_Nativo);
    const int antes = voidings();
    inutiliza("1", "10", "12", QString::fromUtf8(kMotivo15), ui::Prompt::Error,
              QString::fromUtf8("Problemas ao inutilizar faixa de numeração!\rO Gerenciador e-Doc "
                                "(componentes) não está aberto"));
    EXPECT_TRUE(sefaz->requests().isEmpty());
    EXPECT_EQ(voidings(), antes);
}

// The reply is read as protocol, code and text, split by the '|' set in the parameters. In these
// rows a text with commas is cut down to what follows the last one, so "..., faixa 10 a 12" shows
// " faixa 10 a 12"; without a comma, code and text are shown together. The fourth row carries 102
// but no protocol and a rejection text, and is not stored.
TEST_F(Inutilizacao, TheManagerVoidsByTheMessengerAndItsRepliesAreReadAsTheyCome) {
    pelaManager();
    const struct {
        const char* resposta;
        bool grava;
        const char* mensagem;  // the start of what is shown
    } casos[] = {
        {"151260000000777|102|Inutilizacao de numero homologado, faixa 10 a 12", true, " faixa 10 a 12"},
        {"151260000000778|102|Inutilizacao de numero homologado", true, "102 Inutilizacao de numero homologado"},
        {"EXCEPTION|EManager,Falha,na inutilizacao", false,
         "Problemas ao inutilizar faixa de numeração!\rna inutilizacao"},
        {"|102|Rejeicao: ja inutilizada,x,faixa usada", false,
         "Problemas ao inutilizar faixa de numeração!\rfaixa usada"},
        {"|241|Um numero da faixa ja foi utilizado,a,b", false, "Problemas ao inutilizar faixa de numeração!\rb"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        manager.answer("POST", "nfe/inutiliza", fakes::Answer{200, {}, c.resposta, 0});
        // Taken inside the loop because the table grows on the way: the first two replies each
        // store a row.
        const int antes = voidings();
        inutiliza("1", "10", "12", QString::fromUtf8("Faixa pulada & perdida"),
                  c.grava ? ui::Prompt::Information : ui::Prompt::Error, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(voidings(), antes + (c.grava ? 1 : 0));
    }
    EXPECT_TRUE(sefaz->requests().isEmpty()) << "no component request";
    // The pattern matches both stored protocols, ending in 777 and 778. The lowest id picks the
    // first case and shows that the part before the first '|' was kept as the protocol.
    EXPECT_EQ(
        scalar(
            "SELECT NUMERO_PROTOCOLO FROM KARVO_MAT.INUTILIZACAO_NFE WHERE ID_INUTILIZACAO_NFE = "
            "(SELECT MIN(ID_INUTILIZACAO_NFE) FROM KARVO_MAT.INUTILIZACAO_NFE WHERE NUMERO_PROTOCOLO LIKE '1512%77%')")
            .toString(),
        "151260000000777");
    const fakes::RecordedRequest& r = manager.requests().last();
    EXPECT_EQ(r.path, "/ManagerAPIWeb/nfe/inutiliza");
    // The cookie starts with the company's CGC reduced to digits, followed by group, user and the
    // decrypted password, whose "&" stays as it is. The body below is encoded instead.
    EXPECT_EQ(r.header("Cookie"), "ManagerAPIWeb=cnpj=" +
                                      scalar("SELECT KARVO.SO_NUMERO(CGC) FROM KARVO_FIS.EMPRESA WHERE "
                                             "CODIGO_EMPRESA = 1")
                                          .toString()
                                          .toUtf8() +
                                      "&grupo=G1&usuario=edoc&senha=s3&nha;");
    // Every value encoded: the "&" of the reason adds no field.
    const QUrlQuery campos(QString::fromUtf8(r.body));
    // An unencoded "&" in the reason would split it and make eight fields out of seven.
    EXPECT_EQ(campos.queryItems().size(), 7);
    EXPECT_EQ(campos.queryItems().first().first, "Grupo");
    // FullyDecoded gives back the plain text. QUrlQuery does not turn "+" into a space, so this
    // also needs the spaces to be sent percent-encoded.
    EXPECT_EQ(campos.queryItemValue("Justificativa", QUrl::FullyDecoded), "Faixa pulada & perdida");
    EXPECT_EQ(campos.queryItemValue("NFIni"), "10");
    EXPECT_EQ(campos.queryItemValue("Ano"), "26");
}

// The messenger is cleared after pelaManager() while host and port stay, so it is type 1 alone
// that leads to the manager and its nfse path.
TEST_F(Inutilizacao, AnNFSeVoidingAlwaysGoesToTheManagersNFSePathAndAStallIsReported) {
    pelaManager();
    exec("UPDATE KARVO_NFE.PARAMETROS SET MENSAGEIRO = NULL WHERE CODIGO_EMPRESA = 1");
    TF_Inutilizacao_eDoc::setarTipoInutilizacao(1);
    manager.answer("POST", "nfse/inutiliza", fakes::Answer{200, {}, "9001|102|ok", 0});
    inutiliza("1", "3", "4", QString::fromUtf8(kMotivo15), ui::Prompt::Information, "102 ok");
    EXPECT_EQ(manager.requests().last().path, "/ManagerAPIWeb/nfse/inutiliza");

    // A manager slower than the client's limit: reported, nothing stored.
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue(edoc::manager::kTimeoutSetting, 150);
    // The body would count as a success, so only the delay of 2000 ms against the limit of 150 ms
    // can make this voiding fail.
    manager.answer("POST", "nfse/inutiliza", fakes::Answer{200, {}, "9002|102|ok", 2000});
    const int antes = voidings();
    inutiliza("1", "5", "6", QString::fromUtf8(kMotivo15), ui::Prompt::Error,
              QString::fromUtf8("Problemas ao inutilizar faixa de numeração!\rManager eDoc"));
    EXPECT_EQ(voidings(), antes);
}

}  // namespace
