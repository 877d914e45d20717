// The order printout: the preview, the approval attachment and the
// acceptance document stored as PDFs, and the order mailed to the rancher
// through a loopback SMTP server.

#include "tests/fakes/smtp_server.h"
#include "tests/purchase/ordem_demo.h"
#include "tests/support/fault_harness.h"
#include "tests/support/texto_pdf.h"

#include "secrets/secret.h"
#include "framework/reports/preview.h"
#include "purchase/login/autentica_senha.h"
#include "purchase/orders/list/ordem_compra_tela.h"
#include "purchase/orders/printout/ordem_compra_impressao.h"

#include <report/preview_widget.h>
#include <ui/controls.h>

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace {

using karvo_test::textoPdf;
using purchase::ImpressaoOrdemCompra;

// Prints cattle purchase orders from the order list and checks the text a reader would see, taken
// from the preview's pages or from the generated PDF. Impressao prepares the company and the list;
// Email builds on it and adds a loopback mail server with its settings. PDFs are read back from
// where they end up: the attachment table, a column of the order, or the delivered message.
// Dialogs and prompts are queued on the script before the action that opens them, and
// script->verify() follows once it has returned.
class Impressao : public purchase_test::OrdemDemo {
protected:
    void SetUp() override {
        OrdemDemo::SetUp();
        // The company belongs to the database session, so it is set before the list is created on
        // that session.
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        lista.reset(new TF_OrdemCompra(nullptr));
        F_OrdemCompra = lista.get();
        // Nothing here shows the form, so its show handler is called directly.
        lista->FormShow(lista.get());
    }
    ImpressaoOrdemCompra& impressao() { return ImpressaoOrdemCompra::de(*lista); }
    // An attachment is found by base table 8 and the order's id. scalar() gives a single value, so
    // the tests count the rows separately.
    QByteArray anexo(int id) {
        return session
            ->scalar("SELECT ANEXO FROM KARVO_GER.WORKFLOW_ANEXO WHERE ID_TABELA_BASE = 8 AND CHAVE = :C", {{"C", id}})
            .toByteArray();
    }
    // Reads the Base64 key from the settings file, so that a test can decrypt what the program
    // stored.
    QByteArray chave() {
        return QByteArray::fromBase64(QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat)
                                          .value(edoc::kSecretKeySetting)
                                          .toByteArray());
    }
};

TEST_F(Impressao, ThePreviewShowsTheOrderAndItsAdvancesOnlyWhenThereAreAny) {
    // Order 9 has advances and order 1 has none, which covers both sides of the condition checked
    // below.
    for (int id : {9, 1}) {
        SCOPED_TRACE(id);
        std::shared_ptr<const report::Layout> paginas;
        script->expectModal<TF_Preview>([&](TF_Preview& p) {
            // The layout is copied while the dialog is open, because the checks run after it has
            // closed.
            paginas = std::make_shared<report::Layout>(*p.ppViewer1->pages());
            p.Close();
        });
        impressao().B_PrintClick(id);
        script->verify();
        // Stays null if the preview did not open; stopping here avoids dereferencing it on the
        // next line.
        ASSERT_TRUE(paginas);
        ASSERT_EQ(paginas->pageCount(), 1);
        const QString texto = paginas->pages[0].texts().join('\n');
        EXPECT_TRUE(texto.contains(QStringLiteral("Ordem de Compra %1").arg(id))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8("Frigorífico Vale Verde Ltda")));
        EXPECT_TRUE(texto.contains("Totais"));
        EXPECT_EQ(texto.contains("Adiantamentos"), id == 9);
        EXPECT_FALSE(impressao().Q_Relatorio->Active()) << "the preview closes its queries";
    }
}

TEST_F(Impressao, TheApprovalAttachmentReplacesTheEarlierOneOrKeepsIt) {
    const int id = 9;
    // An earlier attachment with recognisable content shows whether a later step replaced it or
    // left it alone.
    session->execute(
        "INSERT INTO KARVO_GER.WORKFLOW_ANEXO (ID_WORKFLOW_ANEXO, ID_TABELA_BASE, CHAVE, NOME_ANEXO, ANEXO) "
        "VALUES (KARVO_GER.SQ_WORKFLOW_ANEXO.NEXTVAL, 8, :C, 'OC_MATERIA_PRIMA9', 'anterior')",
        {{"C", id}});
    // A company that does not approve its orders writes nothing.
    session->execute("UPDATE KARVO_PEC.PARAMETROS SET APROVACAO_ORDEM_COMPRA = 0 WHERE CODIGO_EMPRESA = 1");
    impressao().gerarAnexoParaAprovacao(id);
    EXPECT_EQ(anexo(id), QByteArray("anterior"));

    session->execute("UPDATE KARVO_PEC.PARAMETROS SET APROVACAO_ORDEM_COMPRA = 1 WHERE CODIGO_EMPRESA = 1");
    hostdb::clock::Fixed relogio(QDateTime(hostdb::clock::today(), QTime(10, 30)));
    karvo_test::FaultHarness h(*session, {"KARVO_GER.WORKFLOW_ANEXO"});
    // One row is required after a failed run as after a good one, so replacing may leave neither a
    // gap nor a second attachment.
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_GER.WORKFLOW_ANEXO WHERE CHAVE = :C", {{"C", id}}), 1);
        if (r.failed) {
            EXPECT_EQ(anexo(id), QByteArray("anterior")) << "a failure keeps the earlier attachment";
            return;
        }
        // The creating user is compared with the session's own database user, so the test is not
        // tied to one account.
        EXPECT_EQ(session->scalar("SELECT NOME_ANEXO || '/' || USUARIO_CRIACAO FROM KARVO_GER.WORKFLOW_ANEXO "
                                  "WHERE CHAVE = :C",
                                  {{"C", id}})
                      .toString(),
                  "OC_MATERIA_PRIMA9/" + session->scalar("SELECT USER FROM DUAL").toString());
        EXPECT_EQ(anexo(id), QByteArray("%PDF novo"));
    };
    // A short marker takes the place of a real PDF, so these runs exercise the storing without
    // building the report.
    h.run([&] { impressao().gravaAnexo(id, "OC_MATERIA_PRIMA9", "%PDF novo"); });
    // The whole step: the order's report as the attachment.
    impressao().gerarAnexoParaAprovacao(id);
    // This call replaces the "%PDF novo" left by the runs above, so there is still a single row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_GER.WORKFLOW_ANEXO WHERE CHAVE = :C", {{"C", id}}), 1);
    const QString texto = textoPdf(anexo(id));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Ordem de Compra Nº"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Formas de Pagamento"));
    EXPECT_TRUE(texto.contains("Adiantamentos"));
    // The expected descriptions come from the order's own payment rows, so the printout is
    // compared with the data and not with fixed texts.
    auto q = session->prepare(
        "SELECT F.CODIGO_FORMA_PAGAMENTO, M.DESCRICAO FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F "
        "LEFT JOIN KARVO_MAT.FORMA_PAGAMENTO M ON M.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO "
        "WHERE F.ID_ORDEM_COMPRA_GADO = 9");
    q->execute();
    int formas = 0;
    while (q->next()) {
        ++formas;
        EXPECT_TRUE(texto.contains(q->value(1).toString())) << q->value(1).toString().toStdString();
    }
    // Without this count the loop would pass even if the query returned no rows.
    EXPECT_EQ(formas, 2);
    EXPECT_FALSE(texto.contains(QString::fromUtf8("Justificativa Negociação"))) << "no justification, no block";
}

TEST_F(Impressao, TheAcceptanceDocumentGoesIntoTheOrderAfterAFuturesClosing) {
    const int id = 13;
    // With approval off, closing writes no approval attachment, and the count of zero below relies
    // on that.
    session->execute("UPDATE KARVO_PEC.PARAMETROS SET APROVACAO_ORDEM_COMPRA = 0");
    session->execute("UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET ACEITE_NEGOCIACAO_FUTURA = 1");
    session->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET NEGOCIACAO_MERCADO_FUTURO = 1 WHERE ID_ORDEM_COMPRA_GADO = 13");
    // The list was opened in SetUp(), before these updates, so its parameters are loaded again.
    lista->AbreParametros(1);
    purchase::aposFechamento(*lista, id);
    const QString texto = textoPdf(
        session->scalar("SELECT PDF_ACEITE_NEGOCIACAO_M_FUTURO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO "
                        "= 13")
            .toByteArray());
    EXPECT_TRUE(texto.contains("Ordem de Compra 13")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Declaro estar de acordo")) << "the acceptance text in the summary";
    // The acceptance document goes into the order's own column and must not appear among the
    // workflow attachments.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_GER.WORKFLOW_ANEXO"), 0);
    // Without a futures negotiation nothing is stored.
    session->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET NEGOCIACAO_MERCADO_FUTURO = 0, "
                     "PDF_ACEITE_NEGOCIACAO_M_FUTURO = NULL WHERE ID_ORDEM_COMPRA_GADO = 13");
    // The column was cleared together with the flag; otherwise the document from the first call
    // would still be counted.
    purchase::aposFechamento(*lista, id);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 13 AND "
                    "PDF_ACEITE_NEGOCIACAO_M_FUTURO IS NOT NULL"),
              0);
}

// Points the mail settings at a loopback server. The server is a member, so it already exists when
// SetUp() asks for its port, and the base SetUp() runs first because the updates need its session.
class Email : public Impressao {
protected:
    void SetUp() override {
        Impressao::SetUp();
        // No WHERE, so that no company in the data keeps another mail server. Authentication
        // starts off, and the password test switches it on for itself.
        session->execute("UPDATE KARVO_FIS.EMPRESA SET SMTP = '127.0.0.1', PORTA = :P, POSSUI_CONEXAO_SEGURA_SSL = 0, "
                         "UTILIZA_AUTENTICACAO_SERVIDOR = 0",
                         {{"P", fake.port()}});
        QSettings s(hostdb::settingsPath(session->path()), QSettings::IniFormat);
        s.setValue("mail/timeout_ms", 3000);
        s.setValue("mail/ca_file", fakes::SmtpServer::certificateFile());
    }
    // "&Enviar" on the order, answering its question; `depois` scripts what follows.
    void envia(int id, const std::function<void()>& depois = {}) {
        // On failure this leaves envia() alone: the test that called it goes on, without the click
        // having happened.
        ASSERT_TRUE(lista->MainTable->Locate("Número Ordem Compra", id));
        script->expect(ui::Prompt::Box, "Deseja enviar a Ordem de Compra " + QString::number(id), IDYES);
        // The question comes first and what depois() queues comes after it, in the order the click
        // raises them; both have to be in place before the click.
        if (depois) depois();
        lista->findChild<TSpeedButton*>("b_enviar")->Click();
    }
    // One failed delivery raises two error prompts, and the script expects them in this order.
    void doisErros() {
        script->expect(ui::Prompt::Error, "Problemas no envio do e-mail...");
        script->expect(ui::Prompt::Error, "Problemas no envio do e-mail do fornecedor ...");
    }
    fakes::SmtpServer fake{fakes::SmtpServer::Mode::Plain};
};

TEST_F(Email, EnviarDeliversOneMessageWithTheOrderAttached) {
    // Looks the order up instead of fixing its id, because the condition depends on today's date;
    // MIN settles the choice when several match.
    const int id = conta("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE TIPO_REGISTRO = 'C' AND SITUACAO = 'PE' "
                         "AND CODIGO_EMPRESA = 1 AND TRUNC(DATA_ABATE) = TRUNC(SYSDATE)");
    ASSERT_TRUE(lista->findChild<TSpeedButton*>("b_enviar")->isEnabled());
    envia(id);
    script->verify();
    const auto ds = fake.deliveries();
    // Stops the test here if there is no delivery, since the checks below index the first one.
    ASSERT_EQ(ds.size(), 1);
    EXPECT_EQ(ds[0].from, "compras@valeverde.example");
    // One recipient in the envelope means that no copy went to another address.
    EXPECT_EQ(ds[0].to.size(), 1);
    EXPECT_TRUE(ds[0].to[0].endsWith("@fazendas.example"));
    // The accent cannot travel in a plain header, so the subject is an RFC 2047 encoded word: the
    // UTF-8 bytes in Base64 between "=?UTF-8?B?" and "?=".
    EXPECT_EQ(ds[0].header("Subject"),
              "=?UTF-8?B?" + QString::fromUtf8("Referente à Ordem de Compra %1").arg(id).toUtf8().toBase64() + "?=");
    // The blank after "Fornecedor" and the CRLF line ends are part of the comparison; the text
    // after the file name is left open.
    EXPECT_TRUE(ds[0].text().startsWith("Prezado Fornecedor \r\n\r\nSegue e-mail com o arquivo ORDEM_COMPRA.PDF"));
    const QString pdf = textoPdf(ds[0].attachment("ORDEM_COMPRA.PDF"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Ordem de Compra %1").arg(id))) << pdf.toStdString();
    // SetUp() turned authentication off, so the client must not attempt a login.
    EXPECT_EQ(fake.authAttempts(), 0);
}

TEST_F(Email, BadAddressesAndMissingSettingsStopBeforeSending) {
    const int id = conta("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE TIPO_REGISTRO = 'C' AND SITUACAO = 'PE' "
                         "AND CODIGO_EMPRESA = 1 AND TRUNC(DATA_ABATE) = TRUNC(SYSDATE)");
    // The address is kept with the owner's entity, not with the order, so the owner is looked up
    // first.
    const QVariant dono = session->scalar(
        "SELECT ID_ENTIDADE_PROPRIETARIO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :I", {{"I", id}});
    // The line break would turn the rest of the address into a header of its own, here a Bcc, so
    // the address has to be refused before a message is built from it.
    session->execute("UPDATE KARVO_VEN.ENTIDADE SET E_MAIL = :E WHERE ID_ENTIDADE = :D",
                     {{"E", "pecuarista@fazendas.example\r\nBcc: espiao@outro.example"}, {"D", dono}});
    envia(id, [&] { doisErros(); });
    script->verify();
    // An empty address has a prompt of its own, which takes the place of the two delivery errors.
    session->execute("UPDATE KARVO_VEN.ENTIDADE SET E_MAIL = NULL WHERE ID_ENTIDADE = :D", {{"D", dono}});
    envia(id, [&] {
        script->expect(ui::Prompt::Error,
                       QString::fromUtf8("É necessário configurar o mail do fornecedor Frigorífico Vale Verde Ltda."));
    });
    // The supplier's address is still NULL here, yet the buyer's prompt is the one expected, so
    // the buyer's address is checked first.
    session->execute("UPDATE KARVO_FIS.EMPRESA SET E_MAIL_COMPRADOR = NULL WHERE CODIGO_EMPRESA = 1");
    envia(id, [&] { script->expect(ui::Prompt::Error, QString::fromUtf8("É necessário configurar o mail do comprador.")); });
    script->verify();
    // Counts sessions and not messages, so even a connection dropped without a delivery would
    // show.
    EXPECT_EQ(fake.sessions(), 0) << "nothing reached the server";
}

TEST_F(Email, TheRememberedPasswordIsStoredEncryptedWhereTheSendingReadsIt) {
    const int id = conta("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE TIPO_REGISTRO = 'C' AND SITUACAO = 'PE' "
                         "AND CODIGO_EMPRESA = 1 AND TRUNC(DATA_ABATE) = TRUNC(SYSDATE)");
    // Authentication and remembering are on, but the stored text is not a valid encrypted value,
    // so the dialog has to open empty instead of failing.
    session->execute("UPDATE KARVO_FIS.EMPRESA SET UTILIZA_AUTENTICACAO_SERVIDOR = 1, GRAVAR_SENHA_AUTENTICACAO = 1, "
                     "SENHA_AUTENTICACAO = 'não decifra' WHERE CODIGO_EMPRESA = 1");
    // A cancelled prompt sends and stores nothing.
    envia(id, [&] {
        script->expectModal<TF_AutenticaSenha>([](TF_AutenticaSenha& a) {
            EXPECT_TRUE(a.edtSenha->text().isEmpty()) << "a stored value that does not decrypt counts as none";
            a.B_Sair->Click();
        });
    });
    script->verify();
    EXPECT_TRUE(fake.deliveries().isEmpty());
    // Confirmed and remembered.
    envia(id, [&] {
        script->expectModal<TF_AutenticaSenha>([](TF_AutenticaSenha& a) {
            a.edtSenha->setText(QString::fromUtf8("Senha-Forte-9"));
            a.cbGravaSenha->setChecked(true);
            a.B_Confirma->Click();
        });
    });
    script->verify();
    ASSERT_EQ(fake.deliveries().size(), 1);
    // The password typed in the dialog is the one used for this delivery, not just the one kept
    // for later.
    EXPECT_EQ(fake.deliveries()[0].authPassword, QString::fromUtf8("Senha-Forte-9"));
    const QString guardada =
        session->scalar("SELECT SENHA_AUTENTICACAO FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
    EXPECT_FALSE(guardada.contains("Senha-Forte")) << "never in the clear";
    // Decrypting with the key from the settings file proves that the stored value can be used
    // again, beyond being unreadable.
    EXPECT_EQ(edoc::decryptSecret(chave(), guardada), QString::fromUtf8("Senha-Forte-9"));
    // The next prompt offers it back.
    envia(id, [&] {
        script->expectModal<TF_AutenticaSenha>([](TF_AutenticaSenha& a) {
            EXPECT_EQ(a.edtSenha->text(), QString::fromUtf8("Senha-Forte-9"));
            EXPECT_TRUE(a.cbGravaSenha->isChecked());
            // The password is used once more, but unticking the box has to clear both the flag and
            // the stored value, as the count below shows.
            a.cbGravaSenha->setChecked(false);
            a.B_Confirma->Click();
        });
    });
    script->verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1 AND GRAVAR_SENHA_AUTENTICACAO = 0 "
                    "AND SENHA_AUTENTICACAO IS NULL"),
              1);
    // A refused password: the two errors and nothing stored.
    fakes::SmtpServer::Script recusa;
    recusa.refuseAuth = true;
    // The first server accepted the login above, so refusing needs a second one. Its script goes
    // into the constructor and is therefore filled in beforehand.
    fakes::SmtpServer recusador(fakes::SmtpServer::Mode::Plain, recusa);
    session->execute("UPDATE KARVO_FIS.EMPRESA SET PORTA = :P", {{"P", recusador.port()}});
    envia(id, [&] {
        script->expectModal<TF_AutenticaSenha>([](TF_AutenticaSenha& a) {
            a.edtSenha->setText("errada");
            // The box is ticked, so a password saved in spite of the server's refusal would show
            // up in the count below.
            a.cbGravaSenha->setChecked(true);
            a.B_Confirma->Click();
        });
        // Queued after the password dialog, because the refusal comes once the password has been
        // confirmed.
        doisErros();
    });
    script->verify();
    // The previous step left the column NULL, so a value here could only come from the refused
    // attempt.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1 AND SENHA_AUTENTICACAO IS NULL"), 1);
    EXPECT_TRUE(recusador.deliveries().isEmpty());
}

}  // namespace
