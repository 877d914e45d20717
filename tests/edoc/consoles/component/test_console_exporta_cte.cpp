// The component console's "Exporta XML" and "Reenvia Email" on CT-e and
// NF-e, the CT-e mail to the payer's billing addresses over the fake SMTP,
// the mail right after a send, and the shipment and trip tabs following each
// other with the CT-e's billing undone.
#include "tests/edoc/consoles/component/console_cte_fixture.h"

#include "secrets/secret.h"
#include "tests/fakes/smtp_server.h"
#include "tests/support/fault_harness.h"
#include "tests/support/texto_pdf.h"

#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QDir>
#include <QFile>

namespace {

// These ids are rows the base fixture's data must already hold; the tests tick them by id, while
// messages and log lines name them by the CT-e number given beside each id.
constexpr int kNormal = 124001;  // 101, typing
constexpr int kAutorizado = 124003;  // 103
constexpr int kCancelado = 124004;  // 104
// Expected file and attachment names are built from these keys, so each one must stay equal to the
// key of its CT-e row.
const char* const kChaveNormal = "51261211222333000181570010000001011000001010";
const char* const kChaveAutorizado = "51261211222333000181570010000001031000001031";
const char* const kChaveCancelado = "51261211222333000181570010000001041000001047";

// An authorised CT-e as the authority leaves it (enough for the DACTE).
QString cteProc(const QString& chave, const QString& numero) {
    // The key goes in twice (the `Id` attribute and `chCTe`) and the number once. Both values pass
    // through a single `arg` call, which replaces the markers in one pass. The protocol number is
    // a literal, so every document built here carries the same one whatever its key.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" "
               "versao=\"4.00\"><CTe><infCte versao=\"4.00\" Id=\"CTe%1\"><ide><cUF>51</cUF><CFOP>6352</CFOP>"
               "<natOp>Prestacao de servico de transporte</natOp><mod>57</mod><serie>1</serie><nCT>%2</nCT>"
               "<dhEmi>2026-12-28T08:00:00-04:00</dhEmi><tpAmb>2</tpAmb><modal>01</modal><tpServ>0</tpServ>"
               "<xMunIni>Rondonopolis</xMunIni><UFIni>MT</UFIni><xMunFim>Sao Paulo</xMunFim><UFFim>SP</UFFim>"
               "<toma3><toma>0</toma></toma3></ide><emit><CNPJ>11222333000181</CNPJ><xNome>Frigorifico Vale Verde"
               "</xNome></emit><vPrest><vTPrest>4850.00</vTPrest><vRec>4850.00</vRec></vPrest></infCte></CTe>"
               "<protCTe versao=\"4.00\"><infProt><chCTe>%1</chCTe><dhRecbto>2026-12-28T09:00:05-04:00</dhRecbto>"
               "<nProt>151260000000103</nProt><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>"
               "</infProt></protCTe></cteProc>")
        .arg(chave, numero);
}

// Extends the CT-e console fixture with what export and mail need: a stored XML on 103 and 104,
// folders under the test's own directory, and the form's mail set-up. 101 gets no XML here, so a
// test that finds one for it knows that it came from the send itself.
class ConsoleExportaCTe : public karvo_test::ConsoleCTeTest {
protected:
    void SetUp() override {
        // Runs first because the updates below change rows that the base set-up must already have
        // in place.
        ConsoleCTeTest::SetUp();
        exec("UPDATE KARVO_FIS.CTE SET ARQUIVO_CTE = :x WHERE ID_CTE = 124003", {{"x", cteProc(kChaveAutorizado, "103")}});
        exec("UPDATE KARVO_FIS.CTE SET ARQUIVO_CTE = :x WHERE ID_CTE = 124004", {{"x", cteProc(kChaveCancelado, "104")}});
        // The export test compares the complete file list of this folder, so nothing else may be
        // written into it.
        QDir().mkpath(dir.file("exporta"));
        QDir().mkpath(dir.file("tmp"));
    }
    // Points the form at the fake server's certificate file and keeps the mail's temporary files
    // inside the test's directory.
    void preparaConsole(TF_eDoc_Nativo& f) override {
        f.caSmtp = fakes::SmtpServer::certificateFile();
        f.pastaTemporariaEmail = dir.file("tmp");
    }
    // Call it with a server that already exists, because the port comes from the running object,
    // and before `naConsole`, as every caller does. The password is stored encrypted under a key
    // derived from the session's path, so a delivery that shows the plain text again proves the
    // console decrypted it.
    void configura(fakes::SmtpServer& smtp) {
        exec("UPDATE KARVO_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = :p, "
             "EMAIL_REMETENTE = 'cte@valeverde.example', USUARIO_AUT_SMTP = 'cte@valeverde.example', SENHA_EMAIL = :s "
             "WHERE CODIGO_EMPRESA = 1",
             {{"p", int(smtp.port())}, {"s", edoc::encryptSecret(edoc::secretKey(session->path()), "segredo-smtp")}});
    }
};

TEST_F(ConsoleExportaCTe, ExportWritesEachKeysFileAndRefusesWhatIsNotAuthorisedOrCancelled) {
    naConsole(false, [&](TF_eDoc_Nativo& f) {
        // One unsuitable CT-e refuses the whole selection, and the warning names only that one:
        // 101 appears in it, 103 does not.
        marca(f.Q_Cte, {kNormal, kAutorizado});
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("A(s) CTe(s) 101 selecionada(s) não podem ser exportadas!"));
        f.btnExporta->Click();
        // An empty id list leaves nothing ticked, which leads to a different warning from the one
        // for an unsuitable CT-e.
        marca(f.Q_Cte, {});
        expect().expect(ui::Prompt::Warning, "Atenção! Selecione uma CTe para prosseguir!");
        f.btnExporta->Click();
        marca(f.Q_Cte, {kAutorizado, kCancelado});
        // The prompts are queued before the click because the click opens them while it runs:
        // first the question, then the folder choice, which is answered with the export folder.
        expect()
            .expect(ui::Prompt::Question, "Deseja realmente Exportar o XML?", mrYes)
            .expectFile(ui::Prompt::Folder, "", dir.file("exporta"));
        f.btnExporta->Click();
        EXPECT_TRUE(f.RichProgresso->Lines().contains("Xml gerado com Sucesso no caminho: " + dir.file("exporta")))
            << f.RichProgresso->Lines().join('|').toStdString();
        EXPECT_TRUE(f.btnExporta->isEnabled());
        // Declining writes nothing.
        expect().expect(ui::Prompt::Question, "Deseja realmente Exportar o XML?", mrNo);
        f.btnExporta->Click();
    });
    // `entryList` sorts by name by default, so 103 comes before 104. The exact list also shows
    // that the refused first click left no file for 101.
    EXPECT_EQ(QDir(dir.file("exporta")).entryList(QDir::Files),
              (QStringList{QString(kChaveAutorizado) + ".xml", QString(kChaveCancelado) + ".xml"}));
    // Opens one of the files to prove that the stored document was written, protocol included, and
    // not just a file with the right name.
    QFile f(dir.file("exporta/") + kChaveAutorizado + ".xml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<nProt>151260000000103</nProt>"));
}

// The XML column can hold an error text of the form `EXCEPTION|class|message` in place of a
// document. The user still answers the question and picks the folder; the problem appears only
// afterwards, as an error prompt, and no success line is logged.
TEST_F(ConsoleExportaCTe, AStoredXmlCarryingAnExceptionWritesNoFile) {
    exec("UPDATE KARVO_FIS.CTE SET ARQUIVO_CTE = 'EXCEPTION|EDocException|sem XML' WHERE ID_CTE = 124003");
    naConsole(false, [&](TF_eDoc_Nativo& f) {
        marca(f.Q_Cte, {kAutorizado});
        expect()
            .expect(ui::Prompt::Question, "Deseja realmente Exportar o XML?", mrYes)
            .expectFile(ui::Prompt::Folder, "", dir.file("exporta"))
            .expect(ui::Prompt::Error, "Problemas ao exportar XML!");
        f.btnExporta->Click();
        EXPECT_FALSE(f.RichProgresso->Lines().join('|').contains("Xml gerado com Sucesso"));
        // The button has to come back on the failure path too, otherwise the user could not try
        // again in the same console.
        EXPECT_TRUE(f.btnExporta->isEnabled());
    });
    EXPECT_TRUE(QDir(dir.file("exporta")).entryList(QDir::Files).isEmpty());
}

TEST_F(ConsoleExportaCTe, TheMailGoesToEachBillingAddressOfThePayerWithTheDacte) {
    exec("INSERT INTO KARVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
         "VALUES (KARVO_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, (SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE "
         "WHERE CODIGO_ENTIDADE = 124001), 'financeiro@valeverde.example', 'FA')");
    // The server is created before `configura`, which writes its port into the company's
    // parameters.
    fakes::SmtpServer smtp(fakes::SmtpServer::Mode::Plain);
    configura(smtp);
    naConsole(false, [&](TF_eDoc_Nativo& f) {
        marca(f.Q_Cte, {kNormal});
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Para a(s) cte(s) 101 selecionada(s) não é permitido envio de email!"));
        f.btnReenvia->Click();
        marca(f.Q_Cte, {});
        expect().expect(ui::Prompt::Warning, "Atenção! Selecione uma CTe para prosseguir!");
        f.btnReenvia->Click();
        marca(f.Q_Cte, {kAutorizado});
        expect().expect(ui::Prompt::Question, "Deseja reenviar o email da CTe?", mrYes);
        f.btnReenvia->Click();
        const QStringList l = f.RichProgresso->Lines();
        // The log has one line per address and not one per CT-e: 103 goes to two addresses, so the
        // same line is counted twice.
        EXPECT_EQ(l.count(QString::fromUtf8("! CTe: 103 ! Destinatário :Frigorífico Vale Verde Ltda")), 2) << l.join('|').toStdString();
        // The SMTP password must not reach any line of the log the user sees.
        for (const QString& linha : l) EXPECT_FALSE(linha.contains("segredo-smtp"));
    });
    const QList<fakes::SmtpDelivery> d = smtp.deliveries();
    ASSERT_EQ(d.size(), 2);
    // Each address gets its own delivery with a single recipient, so neither addressee sees the
    // other.
    EXPECT_EQ(d[0].to, QStringList{"fretes@valeverde.example"});
    EXPECT_EQ(d[1].to, QStringList{"financeiro@valeverde.example"});
    EXPECT_EQ(d[0].authPassword, "segredo-smtp");
    // The subject arrives as one encoded word, `=?UTF-8?B?...?=`. The prefix takes 10 characters
    // and the suffix 2, so `mid(10, size - 12)` leaves just the Base64 text. This slicing works
    // only while the whole subject fits in a single encoded word.
    const QByteArray assunto = d[0].header("Subject");
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(assunto.mid(10, assunto.size() - 12))),
              QString::fromUtf8("Envio de Conhecimento Transporte Eletrônico CT-e: 103"))
        << assunto.toStdString();
    const QByteArray pdf = d[0].attachment(QString(kChaveAutorizado) + ".pdf");
    // An assertion that stops the test, since extracting text from something that is not a PDF
    // would tell nothing.
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // The DACTE shows the key (grouped in fours or whole).
    EXPECT_TRUE(karvo_test::textoPdf(pdf).remove(' ').contains(kChaveAutorizado)) << karvo_test::textoPdf(pdf).toStdString();
    EXPECT_TRUE(d[0].attachment(QString(kChaveAutorizado) + ".xml").contains("<cteProc"));
}

// Two different obstacles in one run: the server rejects the recipient of 103, and the payer of
// 104 has no address to send to. Neither may keep the other CT-e from being handled or the button
// from being enabled again.
TEST_F(ConsoleExportaCTe, APayerWithoutAddressGetsTheRedLineAndAFailingServerDoesNotStopTheRun) {
    fakes::SmtpServer::Script recusa;
    recusa.refuseRecipient = true;
    fakes::SmtpServer smtp(fakes::SmtpServer::Mode::Plain, recusa);
    configura(smtp);
    // 104 is paid by the buyer, who has no billing address.
    exec("UPDATE KARVO_FIS.CTE SET TOMADOR_PAPEL = 3 WHERE ID_CTE = 124004");
    naConsole(false, [&](TF_eDoc_Nativo& f) {
        marca(f.Q_Cte, {kAutorizado, kCancelado});
        expect().expect(ui::Prompt::Question, "Deseja reenviar o email da CTe?", mrYes);
        f.btnReenvia->Click();
        // The lines are joined into one string so that a partial text can be searched for without
        // knowing its position in the log.
        const QString l = f.RichProgresso->Lines().join('|');
        EXPECT_TRUE(l.contains(QString::fromUtf8("Não existe email cadastrado para destinatário: Distribuidora de Carnes "
                                                 "Paulista S.A., cte :104")))
            << l.toStdString();
        // A line starting this way is what a successful mail leaves, as the previous test counts,
        // so it must be absent when the server refused the recipient.
        EXPECT_FALSE(l.contains("! CTe: 103")) << "refused by the server";
        EXPECT_TRUE(f.btnReenvia->isEnabled());
    });
    EXPECT_TRUE(smtp.deliveries().isEmpty());
}

TEST_F(ConsoleExportaCTe, RightAfterASendOnlyTheAuthorisedCTeAreMailedSilently) {
    fakes::SmtpServer smtp(fakes::SmtpServer::Mode::Plain);
    configura(smtp);
    // Makes the fake authority answer 102 with status 539. Of the two CT-e sent below only 101
    // ends up authorised, and so only 101 may be mailed.
    sefaz->cStatCTe("51261211222333000181570010000001025000001029", 539);
    naConsole(false, [&](TF_eDoc_Nativo& f) {
        marca(f.Q_Cte, {kNormal, 124002});
        // No mail question is scripted here, unlike with `btnReenvia`: the mail follows from the
        // send without asking.
        f.btnEnvia->Click();
        const QString l = f.RichProgresso->Lines().join('|');
        // Silent means that the log mentions neither the sending nor the addressee, although one
        // mail did go out, as the deliveries below show.
        EXPECT_FALSE(l.contains("Enviando email")) << l.toStdString();
        EXPECT_FALSE(l.contains(QString::fromUtf8("Destinatário"))) << l.toStdString();
    });
    const QList<fakes::SmtpDelivery> d = smtp.deliveries();
    ASSERT_EQ(d.size(), 1);
    // The fixture stored no XML for 101, so the attached `cteProc` can only come from the send
    // just made.
    EXPECT_TRUE(d[0].attachment(QString(kChaveNormal) + ".xml").contains("<cteProc"));
}

TEST_F(ConsoleExportaCTe, TheNFeTabsExportAndMailTheirNotesAndOfferTheSlips) {
    // The shipment's authorised note.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '<nfeProc versao=\"4.00\"/>' WHERE ID_NOTA_FISCAL = 15601");
    // Switches on the mail of the slips for the company; the second question of the resend below
    // belongs to it.
    exec("UPDATE KARVO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1 WHERE CODIGO_EMPRESA = 1");
    naConsole(false, [&](TF_eDoc_Nativo& f) {
        // `Q_Romaneio` takes its notes from selection key 14, so the query is closed and opened
        // again below to pick up the inserted number.
        InsereClausulaIn(14, 15601.0);
        f.TabSheetRomaneio->setTabVisible(true);
        f.PageControl1->setActivePage(f.TabSheetRomaneio);
        f.Q_Romaneio->Close();
        f.Q_Romaneio->Open();
        // Walks every row and sets the tick explicitly, so that 15601 is the only note selected
        // whatever the rows held before.
        for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next()) {
            f.Q_Romaneio->Edit();
            f.Q_Romaneio->FieldByName("SEL")->setValue(f.Q_Romaneio->FieldByName("ID_NOTA_FISCAL")->AsInteger() == 15601);
            f.Q_Romaneio->Post();
        }
        expect()
            .expect(ui::Prompt::Question, "Deseja realmente Exportar o XML?", mrYes)
            .expectFile(ui::Prompt::Folder, "", dir.file("exporta"));
        f.btnExporta->Click();
        int boletos = 0;
        // Replaces the hook that mails the slips with a counter, which lets the test see the call
        // without sending anything.
        f.ganchos.reenviarEmailBoletos = [&](TQuery*) { ++boletos; };
        // Declining the note's mail still offers the slips'.
        expect()
            .expect(ui::Prompt::Question, QString::fromUtf8("Deseja reenviar o email da nota Fiscal eletrônica?"), mrNo)
            .expect(ui::Prompt::Question, "Deseja reenviar o email dos boletos", mrYes);
        f.btnReenvia->Click();
        EXPECT_EQ(boletos, 1);
    });
    // The stored XML is an empty `nfeProc` element without any key, so this file name has to come
    // from the note's own row.
    EXPECT_TRUE(QFile::exists(dir.file("exporta/51261211222333000181550010000156011000156016.xml")));
}

TEST_F(ConsoleExportaCTe, TheShipmentGridFindsItsTripOnlyWhenTheShipmentChanges) {
    naConsole(true, [&](TF_eDoc_Nativo& f) {
        // Counts how often the trip look-up query opens; each opening stands for one search made
        // by the form.
        int buscas = 0;
        f.Q_VerificaFat_NFe_CTe->AfterOpen = [&](TDataSet*) { ++buscas; };
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 15601.0);
        InsereClausulaIn(14, 15602.0);
        f.Q_Romaneio->Close();
        f.Q_Romaneio->Open();  // on shipment 15601's first note: no look-up yet
        EXPECT_EQ(buscas, 0);
        // Hides the trip tab by hand so that its later visibility can only come from the look-up
        // for shipment 15601.
        f.TabSheetViagem->setTabVisible(false);
        // Moving the cursor to another shipment triggers the search. 15602 has no trip, so the
        // count rises to 1 and the tab stays hidden.
        ASSERT_TRUE(f.Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 15602));
        EXPECT_EQ(buscas, 1);
        EXPECT_FALSE(f.TabSheetViagem->TabVisible()) << "no trip for 15602";
        ASSERT_TRUE(f.Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 15602));
        EXPECT_EQ(buscas, 1) << "same shipment";
        // Returning to 15601 searches again, because the shipment seen last was 15602. This time
        // trip 12401 is found, its id and shipment are kept on the form, and its CT-e are loaded.
        ASSERT_TRUE(f.Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 15601));
        EXPECT_EQ(buscas, 2);
        EXPECT_EQ(f.v_id_viagem_romaneio, 12401);
        EXPECT_EQ(f.v_sequencial_romaneio_viagem, 15601);
        EXPECT_TRUE(f.TabSheetViagem->TabVisible());
        // The shipment's notes ride on both orders of trip 12401: its CT-e.
        EXPECT_EQ(f.Q_Viagem->RecordCount(), 6);
        EXPECT_EQ(f.Q_Viagem->FieldByName("valor_prestacao_servico_total")->DisplayText(), "4.850,00");

        // The pages re-arrange the buttons and the modes.
        f.TabSheetRomaneio->setTabVisible(true);
        f.PageControl1->setActivePage(f.TabSheetRomaneio);
        // The change handler is called directly after the page is set, so the checks do not depend
        // on the assignment raising the event.
        f.PageControl1Change(f.PageControl1);
        EXPECT_EQ(f.LblDanfeDacte->text(), "DANFE");
        // `isVisibleTo` tells whether the button would show if the form did, so the answer does
        // not depend on the form being on screen.
        EXPECT_TRUE(f.btnComprovante->isVisibleTo(&f));
        EXPECT_FALSE(f.comboModo->Items().contains("NFF"));
        f.PageControl1->setActivePage(f.TabSheetViagem);
        f.PageControl1Change(f.PageControl1);
        EXPECT_EQ(f.LblDanfeDacte->text(), "DACTE");
        EXPECT_FALSE(f.btnComprovante->isVisibleTo(&f));
        EXPECT_TRUE(f.btnInutiliza->isVisibleTo(&f));
        // The list of modes belongs to the page: `NFF` is offered for CT-e and not for the notes.
        // After the change the selection is back on the first entry, `Normal`.
        EXPECT_EQ(f.comboModo->Items(), (QStringList{"Normal", "FS-DA", "SVC-RS", "EPEC", "NFF"}));
        EXPECT_EQ(f.comboModo->ItemIndex(), 0);
        EXPECT_TRUE(f.btnObservacoesViagem->isEnabled());
        EXPECT_TRUE(f.btnDesfazerFaturamentoCTe->isEnabled());
    });
}

TEST_F(ConsoleExportaCTe, TheObservationCheckWantsCTeInTyping) {
    naConsole(true, [&](TF_eDoc_Nativo& f) {
        QStringList abertos;
        // Records the arguments of each opening in place of the observations screen, so refused
        // clicks are visible as missing entries.
        f.ganchos.abrirObservacoes = [&](const QString& s, const QString& tipo) { abertos << s + "/" + tipo; };
        // A mixed selection is refused as a whole: 101 would be acceptable alone, but 103 beside
        // it brings the warning.
        marca(f.Q_Viagem, {kNormal, kAutorizado});
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Somente é permitido alterar observações de conhecimento"));
        f.btnObservacoesViagemClick(nullptr);
        marca(f.Q_Viagem, {});
        expect().expect(ui::Prompt::Warning, "Selecione um conhecimento para prosseguir!");
        f.btnObservacoesViagemClick(nullptr);
        marca(f.Q_Viagem, {kNormal});
        f.btnObservacoesViagemClick(nullptr);
        // Exactly one entry: the two refused clicks never reached the hook.
        EXPECT_EQ(abertos, QStringList{"D/ct"});
    });
}

// Works on the demo data for the undo of a CT-e's billing. Its helpers build the titles to be
// undone and read the link that tells whether a CT-e is still billed.
class DesfazerFaturamentoCTe : public karvo_test::DemoTest {
protected:
    // A receivable title of the CT-e, open or received.
    void titulo(int seq, int idCte, bool recebido) {
        // The same number serves as id of the title and of its link to the CT-e, so each call
        // needs a number not used before. The title is created open, without a settlement date.
        exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR) VALUES (:s, 1, 4850)",
             {{"s", seq}});
        exec("INSERT INTO KARVO_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, SEQUENCIAL_TITULO_RECEBER) "
             "VALUES (:s, :c, :s)",
             {{"s", seq}, {"c", idCte}});
        // A received title differs from an open one by its settlement date, its settlement type
        // and the full 4850 as received value.
        if (recebido)
            exec("UPDATE KARVO_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE), CODIGO_TIPO_BAIXA = 'L', "
                 "VALOR_RECEBIDO = 4850 WHERE SEQUENCIAL_TITULO_RECEBER = :s",
                 {{"s", seq}});
    }
    // A null result means that the CT-e is tied to no trip order, which is how the tests recognise
    // that its billing was undone.
    QVariant pedidoDoCte(int id) {
        return scalar("SELECT ID_CTE_VIAGEM_PEDIDO FROM KARVO_FIS.CTE WHERE ID_CTE = :id", {{"id", id}});
    }
};

TEST_F(DesfazerFaturamentoCTe, TheConsoleTakesTheShipmentOrTheTripVariant) {
    titulo(156001, kNormal, false);
    // The manager has to be obtained first because the global form is used right after it, and it
    // must stay alive as long as `f` is used. It is released only at the end of the test.
    auto console = edoc::obterGerenciadorEdoc(1);
    TF_eDoc_Nativo& f = *F_eDoc_Nativo;
    // A trip tab opened directly: the trip variant.
    karvo_test::FaultHarness h(*session, {"KARVO_FIS.CTE", "KARVO_FIN.TITULO_RECEBER", "KARVO_FIS.CTE_VIAGEM_PEDIDO"});
    // The expected result is checked only for runs that went through; a run ended by an injected
    // fault returns at once.
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_TRUE(pedidoDoCte(kNormal).isNull());
        EXPECT_EQ(scalar("SELECT CODIGO_TIPO_BAIXA FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 156001")
                      .toString(),
                  "N");
    };
    EXPECT_GE(h.run([&] { f.desfaturarCTe(12401, kNormal); }), 1);
    // Another trip's id: the CT-e is not billed there.
    EXPECT_THROW(f.desfaturarCTe(1401, 124002), std::exception);
    // The refused call must leave the link alone: 124002 still points to order 12402.
    EXPECT_EQ(pedidoDoCte(124002).toInt(), 12402);
    // On a shipment's console: the shipment variant, whatever trip it is.
    f.Q_VerificaFat_NFe_CTe->ParamByName("sequencial_romaneio")->setValue(15601);
    // Opening this query for shipment 15601 is what switches the form to the shipment variant,
    // which is why 0 can be passed as the trip in the calls that follow.
    f.Q_VerificaFat_NFe_CTe->Open();
    f.desfaturarCTe(0, 124002);
    EXPECT_TRUE(pedidoDoCte(124002).isNull());
    // The CT-e attached to the trip directly loses that link too.
    f.desfaturarCTe(0, kCancelado);
    EXPECT_TRUE(scalar("SELECT ID_CTE FROM KARVO_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE_VIAGEM_PEDIDO = 12402").isNull());
    console.reset();
}

TEST_F(DesfazerFaturamentoCTe, AReceivedTitleStopsTheUndoBeforeAnythingChanges) {
    titulo(156001, kNormal, false);
    // The same CT-e now has one open and one received title. The received one must block the undo
    // for both.
    titulo(156002, kNormal, true);
    try {
        // Calls the package directly, so the rule is shown to hold in the database and not just in
        // the form.
        exec("BEGIN KARVO_FIS.PKG_CTE.DESFATURAR_CTE(12401, 124001); END;");
        FAIL() << "a received title";
    } catch (const std::exception& e) {
        // The message has to name the received title, 156002, and not the open one.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8("título 156002"))) << e.what();
    }
    // Both the link to the trip order and the open title are as before, so the refusal did not
    // leave half of the undo behind.
    EXPECT_EQ(pedidoDoCte(kNormal).toInt(), 12401);
    EXPECT_TRUE(scalar("SELECT DATA_BAIXA FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 156001").isNull());
}

}  // namespace
