// The component console's NF-e commands on the selected notes: the checks,
// the billing addresses, and the resolve of notes left in processing against
// the fake authority (one by one, a whole receipt, refused and garbled answers).
#include "edoc/nfe/component/componente_nfe.h"
#include "edoc/nfe/print/danfe.h"
#include "edoc/nfe/component/email_nfe.h"
#include "edoc/nfe/component/resolve_nfe.h"
#include "secrets/secret.h"
#include "edoc/nfe/component/selecao_nfe.h"
#include "edoc/nfe/tx2/montar_tx2_nfe.h"

#include "tests/fakes/sefaz_falsa.h"
#include "tests/fakes/smtp_server.h"
#include "tests/support/demo_fixture.h"

#include <dfe/certificado.h>
#include <hostdb/clock.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <report/page.h>

namespace {

using namespace edoc::nfe;

// Key the tests send with note 110001; kChaveEntrada goes with note 2602. The fake authority's
// per-note status is set by key, so a test that changes one of a pair must change the other too.
const QString kChaveSaida = QStringLiteral("51261211222333000181550010000110011100110011");
const QString kChaveEntrada = QStringLiteral("51261211222333000181550010000070201007020260");

class ConsoleNFe_ : public karvo_test::DemoTest {
protected:
    // Holds the clock at a fixed instant while the fixture lives. The certificate made in
    // ResolveNFe_::SetUp takes its dates from the system time instead, so the two do not move
    // together.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 28), QTime(9, 30))};
    // Ticks notes as the console does, through the rows with CHAVE 1. The delete runs first,
    // otherwise notes ticked by an earlier call in the same test would still count as selected.
    void seleciona(std::initializer_list<int> ids) {
        exec("DELETE KARVO.CLAUSULA_IN WHERE CHAVE = 1");
        for (int id : ids) exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :n)", {{"n", id}});
    }
    QStringList avisos;
    // Collects the warnings in order of arrival. Tests that look at value(0) after an earlier
    // warning have to clear the list first; those that use takeLast() remove the warning they have
    // just checked.
    Aviso aviso = [this](const QString& t) { avisos << t; };
};

// Runs the selection check over a table. The number of notes is passed apart from the ticked rows,
// so the limit is tried with a single row: 51 with 'E' is refused, 50 passes, and 60 with 'R'
// passes because resolving has no limit.
TEST_F(ConsoleNFe_, SelectionCheckOfSendAndResolve) {
    struct Caso {
        const char* nome;
        std::vector<int> notas;
        int quantidade;
        char operacao;
        // False stands for contingency, where a reason is required. A reason of two blanks is
        // refused just like a missing one, while with true an empty reason is accepted.
        bool normal;
        const char* motivo;
        bool passa;
        const char* aviso;  // the first warning
    } casos[] = {
        {"nothing ticked", {}, 0, 'E', true, "", false, "Atenção! Selecione uma nota para prosseguir! "},
        {"51 to send", {2602}, 51, 'E', true, "", false, "Atenção! Envio não permitido, selecione no máximo 50 NFe´s"},
        {"50 in typing", {2602}, 50, 'E', true, "", true, ""},
        {"an authorised note with one in typing", {2602, 2607}, 2, 'E', true, "", false,
         "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso tenha NFe em Processamento."},
        {"resolve a note in typing", {2602, 2610}, 2, 'R', true, "", false,
         "Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão enviar caso tenha NFe em Digitação."},
        {"resolve has no limit", {2610}, 60, 'R', true, "", true, ""},
        {"contingency without its reason", {2602}, 1, 'E', false, "  ", false,
         "Atenção! Informe o motivo da Contingência para prosseguir! "},
        {"contingency with its reason", {2602}, 1, 'E', false, "SEFAZ fora", true, ""},
    };
    for (const Caso& c : casos) {
        // Each case starts from its own rows only; without this delete the authorised note 2607 of
        // one case would spoil the cases after it.
        exec("DELETE KARVO.CLAUSULA_IN WHERE CHAVE = 1");
        for (int id : c.notas) exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :n)", {{"n", id}});
        avisos.clear();
        EXPECT_EQ(validarSelecaoEnvioResolve(*session, c.quantidade, c.operacao, c.normal, c.motivo, aviso), c.passa)
            << c.nome;
        // value(0) gives an empty string when no warning came, so the passing cases can expect ""
        // without a branch of their own.
        EXPECT_EQ(avisos.value(0).toStdString(), c.aviso) << c.nome;
    }
}

TEST_F(ConsoleNFe_, ExportAndMailChecksNameTheBlockedNotes) {
    const std::vector<NotaExportada> canceladas{{"7150", "C"}, {"7090", "A"}};
    // One note that may be exported and three that may not: "D", "P" and an empty situation. The
    // warning lists the blocked numbers in selection order, joined by commas without blanks, and
    // leaves out the cancelled 7150.
    const std::vector<NotaExportada> mistas{{"7150", "C"}, {"7020", "D"}, {"7190", "P"}, {"1", ""}};
    EXPECT_TRUE(verificaSelecaoExportaXml(canceladas, aviso));
    EXPECT_FALSE(verificaSelecaoExportaXml(mistas, aviso));
    EXPECT_EQ(avisos.takeLast(), QString::fromUtf8("A(s) nota(s) 7020,7190,1 selecionada(s) não podem ser exportadas! "
                                                   "Somente é permitido exportar XML de notas fiscais Autorizadas ou "
                                                   "Canceladas! "));
    // An empty list is refused with the same text as an empty selection for sending, and not with
    // a warning that names no notes.
    EXPECT_FALSE(verificaSelecaoExportaXml({}, aviso));
    EXPECT_EQ(avisos.takeLast(), QString::fromUtf8("Atenção! Selecione uma nota para prosseguir! "));
    // The same mixed list passes with true and fails with false, so the flag alone turns the check
    // off.
    EXPECT_TRUE(verificaSelecaoReenviarEmail(mistas, true, aviso)) << "right after a send nothing is checked";
    EXPECT_FALSE(verificaSelecaoReenviarEmail(mistas, false, aviso));
    EXPECT_TRUE(avisos.takeLast().startsWith(QString::fromUtf8("Para a(s) nota(s) 7020,7190,1 selecionada(s) não é "
                                                               "permitido envio de email!")));
}

// Follows the addresses from the database into the lines of the mail request. The hand-made values
// after that cover the carrier: alone it takes the recipient line, beside a recipient it goes to
// EmailCCo.
TEST_F(ConsoleNFe_, BillingAddressesOfRecipientAndCarrierBecomeTheMailLines) {
    EmailsFaturamento e = obterEmailsFaturamento(*session, 2602);
    // The recipient's two addresses arrive as one string joined by a comma, in the order in which
    // the mail tests later expect the deliveries.
    EXPECT_EQ(e.destinatarios, "maria.lopes@fazendasantarita.example,escritorio@fazendasantarita.example");
    EXPECT_EQ(e.transportadora, "");
    EXPECT_EQ(e.numero, "7020");
    QStringList l;
    adicionarEmailsNFe(l, e);
    EXPECT_EQ(l, (QStringList{"EmailDestinatario=maria.lopes@fazendasantarita.example,escritorio@fazendasantarita.example",
                              QString::fromUtf8("Assunto=NOTA FISCAL ELETRÔNICA : 7020"),
                              QString::fromUtf8("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica "),
                              "AnexaPDF=1"}));
    l.clear();
    // The braces fill recipient addresses, carrier addresses and note number by position, so
    // reordering the struct's fields would silently change what this case tries.
    adicionarEmailsNFe(l, {"", "frete@transp.example", "9"});
    EXPECT_EQ(l.value(0), "EmailDestinatario=frete@transp.example") << "the carrier alone is the recipient";
    l.clear();
    adicionarEmailsNFe(l, {"a@x.example", "b@y.example", "9"});
    EXPECT_EQ(l.mid(0, 2), (QStringList{"EmailDestinatario=a@x.example", "EmailCCo=b@y.example"}));
    l.clear();
    // A blank counts as no address. With nobody to write to, not even the subject and text lines
    // are added.
    adicionarEmailsNFe(l, {" ", "", "9"});
    EXPECT_TRUE(l.isEmpty());
}

// The notes sent to the fake and the resolve over the same component.
class ResolveNFe_ : public ConsoleNFe_ {
protected:
    // Builds the chain from the bottom up: the fake authority, the configuration it writes, the
    // certificate, the component, the sender and at last the resolve. Each step uses something
    // made before it, so the order has to stay.
    void SetUp() override {
        ConsoleNFe_::SetUp();
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        sefaz->escreveIni(dir.file("nfeConfig.ini"), "MT",
                          {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeConsultaProtocolo4"}, 2000);
        spd.LoadConfig(dir.file("nfeConfig.ini"));
        spd.UF = "MT";
        // Validity runs from a day before the real present to thirty days after it, so the
        // certificate is current whenever the tests run, whatever the fixture's fixed clock says.
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        // The key file lies in the system's temporary directory and not in the test's own one, so
        // its path is the same for each test that runs this setup.
        dfe::criaPkcs12Autoassinado(dir.file("a1.pfx"), "segredo", "Frigorifico Vale Verde", agora.addDays(-1),
                                    agora.addDays(30), QDir::temp().filePath("karvo-dfe-tests.key"));
        spd.CaminhoCertificado = dir.file("a1.pfx");
        // Has to be the password given when the PKCS#12 file was created a few lines up.
        spd.SenhaCertificado = "segredo";
        spd.DiretorioXmlDestinatario = dir.file("xml");
        componente = std::make_unique<ComponenteNFeDfe>(spd);
        edoc::tx2::ConsoleTX2 t;
        t.rotuloAmbiente = QString::fromUtf8("Homologação");
        montador = std::make_unique<edoc::tx2::MontadorTX2NFe>(t);
        ConsoleNFe c;
        // A red line is stored with a leading "!". The tests recognise errors by that mark,
        // because the colour itself is not kept.
        c.log = [this](const QString& t, CorLog cor) { logs << (cor == CorLog::Vermelho ? "!" + t : t); };
        // Builds the note's text with the real builder, not a canned one: only the id goes in,
        // montarTX2NFe fills the structure, and its NFe lines are handed back.
        c.montarTX2 = [this](double id) {
            TNFe nfe;
            nfe.id_nota = int(id);
            montador->montarTX2NFe(nfe);
            return nfe.NFe;
        };
        c.modoAtual = [] { return FormaEmissao{1, QStringLiteral("NORMAL")}; };
        transmissao = std::make_unique<TransmissaoNFe>(*session, *componente, c);
        ConsoleResolve r;
        r.log = c.log;
        r.aviso = aviso;
        // Records the question and answers with the member as it stands at that moment, so a test
        // can decline one resolve and confirm the next without building the object again.
        r.confirmar = [this](const QString& p) {
            perguntas << p;
            return resposta;
        };
        r.modoNormal = [this] { return normal; };
        r.modoAtual = [] { return QStringLiteral("NORMAL"); };
        // Checks the ticked rows in the database, not the notes passed to resolverNFeFacade. A
        // test therefore has to call seleciona with the same notes first. Normal mode is passed as
        // a constant; the switchable mode goes through modoNormal.
        r.validarSelecao = [this] { return validarSelecaoEnvioResolve(*session, 1, 'R', true, {}, aviso); };
        r.remarcar = [this] { ++remarcados; };
        resolve = std::make_unique<ResolveNFe>(*session, *componente, *transmissao, r);
    }
    // Takes things down in the reverse order of building: the resolve was given the sender, so it
    // goes first, and the fake authority goes after both. The base fixture closes last.
    void TearDown() override {
        resolve.reset();
        transmissao.reset();
        sefaz.reset();
        ConsoleNFe_::TearDown();
    }
    // Sends the notes as one lot while the authority still processes it.
    void enviaEmProcessamento(const std::vector<std::pair<int, QString>>& notas) {
        std::vector<NotaSelecionada> sel;
        for (const auto& [id, chave] : notas) {
            NotaSelecionada n;
            n.id_nota_fiscal = id;
            n.chave_acesso = chave;
            sel.push_back(n);
        }
        // The switch covers the send alone. While it is on, the receipt query inside the send
        // finds the lot unfinished and the notes stay in "P" with a receipt number. It is off
        // again afterwards, so that a later resolve gets a final answer.
        sefaz->emProcessamento(true);
        transmissao->enviarLoteNFe(sel, false);
        sefaz->emProcessamento(false);
    }
    // Reads the note from the database as a console row. The result is a snapshot, so tests call
    // it again after each change instead of keeping it.
    NotaResolve linha(int id) {
        auto q = session->prepare("SELECT CHAVE_ACESSO_NFE, SITUACAO, NUMERO_RECIBO, ARQUIVO_NFE, NUMERO_DOCUMENTO "
                                  "FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id");
        q->bind("id", id);
        q->execute();
        q->next();
        // Filled by position: id, key, situation, receipt, XML, document number. The column order
        // of the SELECT and the field order of NotaResolve must change together.
        return {double(id), q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                q->value(3).toString(), q->value(4).toString()};
    }
    QString situacao(int id) {
        return scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}}).toString();
    }

    std::unique_ptr<fakes::SefazFalsa> sefaz;
    dfe::TspdNFe spd;
    std::unique_ptr<ComponenteNFeDfe> componente;
    std::unique_ptr<edoc::tx2::MontadorTX2NFe> montador;
    std::unique_ptr<TransmissaoNFe> transmissao;
    std::unique_ptr<ResolveNFe> resolve;
    QStringList logs, perguntas;
    bool resposta = true, normal = true;
    int remarcados = 0;
};

TEST_F(ResolveNFe_, ANoteWithoutKeyGoesBackToTyping) {
    seleciona({2610});
    // Without a key there is nothing to ask about, so the note goes from "P" to "D" with no
    // request leaving the component.
    resolve->resolverNFeFacade({linha(2610)});
    EXPECT_EQ(situacao(2610), "D");
    EXPECT_TRUE(logs.contains("NFe Resolvida!!")) << logs.join('|').toStdString();
    EXPECT_TRUE(sefaz->requests().isEmpty()) << "nothing asked of the authority";
    EXPECT_GE(remarcados, 1);
}

TEST_F(ResolveNFe_, OnlyInNormalModeAndOnlyNotesInProcessing) {
    normal = false;
    // No rows were ticked for this call, yet the first warning is the one about the mode, so the
    // mode is checked ahead of the selection.
    resolve->resolverNFeFacade({linha(2610)});
    EXPECT_EQ(avisos.value(0), QString::fromUtf8("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
    EXPECT_EQ(situacao(2610), "P");
    normal = true;
    avisos.clear();
    seleciona({2602});
    resolve->resolverNFeFacade({linha(2602)});
    EXPECT_TRUE(avisos.value(0).startsWith(QString::fromUtf8("Atenção! Somente é permitido resolver NFe em Processamento!")));
    EXPECT_EQ(situacao(2602), "D");
}

TEST_F(ResolveNFe_, AReceiptOfOneNoteIsAskedByKeyWithoutQuestion) {
    enviaEmProcessamento({{2602, kChaveEntrada}});
    // These two are preconditions of the test: unless the send left the note in "P" with a receipt
    // number, the resolve below would not be taking the path meant here. Hence ASSERT and not
    // EXPECT.
    ASSERT_EQ(situacao(2602), "P");
    ASSERT_FALSE(linha(2602).numero_recibo.isEmpty());
    seleciona({2602});
    resolve->resolverNFeFacade({linha(2602)});
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(situacao(2602), "A") << logs.join('|').toStdString();
    EXPECT_FALSE(scalar("SELECT NUMERO_PROTOCOLO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2602").toString().isEmpty());
    EXPECT_TRUE(logs.contains("Consultando NFe ..."));
}

TEST_F(ResolveNFe_, AWholeReceiptWhenConfirmedElseOnlyTheSelected) {
    // Two notes under one receipt are what brings up the question; the test before, with a single
    // note, expects none.
    enviaEmProcessamento({{2602, kChaveEntrada}, {110001, kChaveSaida}});
    ASSERT_EQ(situacao(110001), "P");
    // Declined: only the ticked note, by its key.
    resposta = false;
    seleciona({2602});
    resolve->resolverNFeFacade({linha(2602)});
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_EQ(situacao(2602), "A");
    EXPECT_EQ(situacao(110001), "P");
    // Confirmed: every note of the receipt still in processing.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 2602");
    resposta = true;
    sefaz->cStatNota(kChaveSaida, 110);
    seleciona({2602});
    resolve->resolverNFeFacade({linha(2602)});
    // The list is not cleared between the two resolves, so 2 means one question for each.
    EXPECT_EQ(perguntas.size(), 2);
    EXPECT_EQ(situacao(110001), "G") << "denied by the receipt";
    EXPECT_EQ(situacao(2602), "A");
}

// Tries the query by key with final and failing answers. A status the authority gives moves the
// note: 110 to "G", 217 to "D". An answer that cannot be read, or a server error, leaves it in "P"
// so that it can be resolved again.
TEST_F(ResolveNFe_, AnswersTheAuthorityGivesByKey) {
    struct Caso {
        const char* nome;
        fakes::SefazFalsa::Roteiro roteiro;
        int cStat;  // 0: the fake's own answer
        const char* situacao;
        const char* linhaVermelha;  // part of a red line, "" for none
    } casos[] = {
        {"denied", fakes::SefazFalsa::Roteiro::Aceito, 110, "G", ""},
        {"unknown to the authority", fakes::SefazFalsa::Roteiro::Aceito, 217, "D", ""},
        {"an answer that does not parse", fakes::SefazFalsa::Roteiro::Malformado, 0, "P", "NFeConsultaProtocolo4"},
        {"service stopped: its status decides", fakes::SefazFalsa::Roteiro::Rejeitado, 0, "D", "108"},
        {"server error", fakes::SefazFalsa::Roteiro::Falha500, 0, "P", "NFeConsultaProtocolo4"},
    };
    for (const Caso& c : casos) {
        // Earlier cases may have moved the note to "G" or "D"; the resolve takes it only in "P".
        // No lot is sent in this test, the situation is set directly.
        exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 2602");
        sefaz->roteiro("NFeConsultaProtocolo4", c.roteiro);
        if (c.cStat) sefaz->cStatNota(kChaveEntrada, c.cStat);
        logs.clear();
        seleciona({2602});
        resolve->resolverNFeFacade({linha(2602)});
        EXPECT_EQ(situacao(2602).toStdString(), c.situacao) << c.nome << ": " << logs.join('|').toStdString();
        bool vermelha = false;
        for (const QString& l : logs) vermelha = vermelha || (l.startsWith('!') && l.contains(c.linhaVermelha));
        // Needed because contains("") is true for any text: with an empty expectation the flag
        // would say nothing beyond the presence of some red line.
        if (*c.linhaVermelha) {
            EXPECT_TRUE(vermelha) << c.nome << ": " << logs.join('|').toStdString();
        }
    }
}

// The authorised demo note mailed to the rancher's two billing addresses.
class EmailNFe_ : public ResolveNFe_ {
protected:
    // Sends the note with the authority answering at once, then keeps the XML stored for it. That
    // text is both the mail's attachment and the source of the DANFE.
    void SetUp() override {
        ResolveNFe_::SetUp();
        NotaSelecionada n;
        n.id_nota_fiscal = 2602;
        n.chave_acesso = kChaveEntrada;
        transmissao->enviarLoteNFe({n}, false);
        xml = scalar("SELECT ARQUIVO_NFE FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2602").toString();
    }
    // Points company 1 at the given server. The port belongs to that one server, so this has to
    // run again for each new one. The password is stored encrypted under a key taken from the
    // database path, and email() decrypts with the same path.
    void configura(fakes::SmtpServer& smtp) {
        exec("UPDATE KARVO_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = :p, "
             "EMAIL_REMETENTE = 'nfe@valeverde.example', USUARIO_AUT_SMTP = 'nfe@valeverde.example', SENHA_EMAIL = :s "
             "WHERE CODIGO_EMPRESA = 1",
             {{"p", int(smtp.port())}, {"s", edoc::encryptSecret(edoc::secretKey(session->path()), "segredo-smtp")}});
    }
    EmailNFe email() {
        ConsoleEmail c;
        c.log = [this](const QString& t, CorLog cor) { logs << (cor == CorLog::Vermelho ? "!" + t : t); };
        c.habilitarBotoes = [this] { ++habilitados; };
        const QString banco = session->path();
        c.decifrar = [banco](const QString& g) { return edoc::decryptSecret(edoc::secretKey(banco), g); };
        c.pastaTemporaria = dir.file("tmp");
        QDir().mkpath(c.pastaTemporaria);
        c.caFile = fakes::SmtpServer::certificateFile();
        // Shorter than the 2500 ms greeting delay used in the failure test. Raising it past that
        // delay would turn the slow case into a successful delivery.
        c.timeoutMs = 1000;
        return EmailNFe(*session, c);
    }
    void manda(bool mostrar) {
        email().enviarEmailNFe(kChaveEntrada, 2602, 2, "7020", "Maria Aparecida Lopes", 1, xml.split('\n'), mostrar);
    }
    QString xml;
    int habilitados = 0;
};

TEST_F(EmailNFe_, TwoBillingAddressesGetTwoMailsWithTheDanfeAndTheXml) {
    // Makes sure the stored XML is the processed document with its protocol before anything is
    // mailed; the attachment check below looks for the same element.
    ASSERT_TRUE(xml.contains("<nfeProc"));
    fakes::SmtpServer smtp(fakes::SmtpServer::Mode::Plain);
    configura(smtp);
    logs.clear();
    manda(true);
    const QList<fakes::SmtpDelivery> d = smtp.deliveries();
    ASSERT_EQ(d.size(), 2) << logs.join('|').toStdString();
    EXPECT_EQ(d[0].to, QStringList{"maria.lopes@fazendasantarita.example"});
    EXPECT_EQ(d[1].to, QStringList{"escritorio@fazendasantarita.example"});
    EXPECT_EQ(d[0].authPassword, "segredo-smtp");
    // The subject may arrive as plain text with the number, or as a MIME encoded word, which
    // starts with "=?"; both are accepted.
    EXPECT_TRUE(QString::fromUtf8(d[0].header("Subject")).contains("7020") || d[0].header("Subject").contains("=?"));
    for (const fakes::SmtpDelivery& m : d) {
        EXPECT_TRUE(m.attachment(kChaveEntrada + ".pdf").startsWith("%PDF"));
        EXPECT_TRUE(m.attachment(kChaveEntrada + ".xml").contains("<nfeProc"));
    }
    EXPECT_TRUE(logs.contains(QString::fromUtf8("! Nota: 7020 ! Destinatário :Maria Aparecida Lopes")));
    for (const QString& l : logs) EXPECT_FALSE(l.contains("segredo-smtp")) << "no password in the log";
    EXPECT_TRUE(QFile::exists(dir.file("tmp/" + kChaveEntrada + ".pdf")));
    // Masks the permissions down to reading by group and others and expects nothing left, so the
    // XML in the temporary folder is not readable to them. Owner rights are not checked.
    EXPECT_EQ(QFile(dir.file("tmp/" + kChaveEntrada + ".xml")).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions{});
    // The PDF's text shows the key.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // The tool is optional: on a machine without it the text of the PDF is left unchecked and the
    // test still passes.
    if (!pdftotext.isEmpty()) {
        QProcess p;
        p.start(pdftotext, {dir.file("tmp/" + kChaveEntrada + ".pdf"), "-"});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(QString(texto).remove(u' ').contains(kChaveEntrada)) << texto.toStdString() << "key in groups of four";
        EXPECT_TRUE(texto.contains("DANFE"));
    }
}

// Each failure runs twice. With mostrar true the last line must be red; with false nothing may be
// logged. In both runs the buttons must be given back exactly once, and no mail is delivered.
TEST_F(EmailNFe_, FailuresAreRedLinesWhenAskedAndSilentAfterASend) {
    struct Caso {
        const char* nome;
        fakes::SmtpServer::Script script;
        int entregues;
        const char* vermelho;
    };
    fakes::SmtpServer::Script recusaUm;
    // Only the first of the two addresses is refused, yet the expected count is 0: a failure ends
    // the mailing instead of moving on to the next address.
    recusaUm.refuseRecipientAddress = "maria.lopes@fazendasantarita.example";
    fakes::SmtpServer::Script auth;
    auth.refuseAuth = true;
    fakes::SmtpServer::Script fechado;
    fechado.refuseConnection = true;
    fakes::SmtpServer::Script lento;
    lento.slowGreetingMs = 2500;
    const Caso casos[] = {
        {"550 for the first address: the next gets none", recusaUm, 0, "550"},
        {"535", auth, 0, "535"},
        {"refused connection", fechado, 0, ""},
        {"slow", lento, 0, ""},
    };
    for (const Caso& c : casos) {
        for (bool mostrar : {true, false}) {
            // A new server for each run, so neither deliveries nor script carry over from the one
            // before.
            fakes::SmtpServer smtp(fakes::SmtpServer::Mode::Plain, c.script);
            configura(smtp);
            logs.clear();
            habilitados = 0;
            manda(mostrar);
            EXPECT_EQ(smtp.deliveries().size(), c.entregues) << c.nome;
            EXPECT_EQ(habilitados, 1) << c.nome << " buttons back";
            if (!mostrar) {
                EXPECT_TRUE(logs.isEmpty()) << c.nome << ": " << logs.join('|').toStdString();
                continue;
            }
            ASSERT_FALSE(logs.isEmpty()) << c.nome;
            // For the refused connection and the slow server the expected text is empty, so only
            // the red mark is really checked; the wording is left open.
            EXPECT_TRUE(logs.last().startsWith('!') && logs.last().contains(c.vermelho))
                << c.nome << ": " << logs.last().toStdString();
            for (const QString& l : logs) EXPECT_FALSE(l.contains("segredo-smtp")) << c.nome;
        }
    }
}

TEST_F(EmailNFe_, BadAddressesAndRecipientsWithoutOneAreSkipped) {
    fakes::SmtpServer smtp(fakes::SmtpServer::Mode::Plain);
    configura(smtp);
    exec("UPDATE KARVO_VEN.ENTIDADE_EMAIL SET EMAIL = 'sem-arroba.example' WHERE ID_ENTIDADE_EMAIL = 12001");
    // The address carries a line break and a second header line. It must be rejected as a whole,
    // since pasted into the mail's header it would add a recipient.
    exec("UPDATE KARVO_VEN.ENTIDADE_EMAIL SET EMAIL = :e WHERE ID_ENTIDADE_EMAIL = 12002",
         {{"e", "a@b.example\r\nBcc: outro@c.example"}});
    logs.clear();
    manda(true);
    EXPECT_TRUE(smtp.deliveries().isEmpty());
    // One red line for each of the two bad addresses: the first does not stop the second from
    // being checked, unlike a refusal by the server.
    EXPECT_EQ(logs.filter(QRegularExpression("^!E-mail inválido")).size(), 2) << logs.join('|').toStdString();

    exec("DELETE FROM KARVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 2");
    logs.clear();
    manda(true);
    EXPECT_EQ(logs.last(), QString::fromUtf8("!Não  existe email cadastrado para destinatário: Maria Aparecida Lopes, nota :7020"));
    // A key that is not 44 digits names no file.
    EXPECT_THROW(email().enviarEmailNFe("../../etc/x", 2602, 2, "7020", "M", 1, {xml}, true), ErroTransmissao);
    EXPECT_THROW(layoutDanfe("<nada/>"), ErroDanfe);
}

// Right after a send only the authorised notes are mailed.
TEST_F(EmailNFe_, AfterASendOnlyAuthorisedNotes) {
    fakes::SmtpServer smtp(fakes::SmtpServer::Mode::Plain);
    configura(smtp);
    // The fields include the situation, "A" for the first and "P" for the second. The second has
    // no XML either, as it is not authorised yet.
    std::vector<NotaEmail> notas{{kChaveEntrada, 2602, 2, "7020", "Maria", 1, "A", xml},
                                 {kChaveSaida, 110001, 13, "11001", "Carnes", 1, "P", ""}};
    email().gerenciaReenvioemails(notas, true);
    // Two deliveries are the two billing addresses of note 7020, not one mail for each note in the
    // list.
    EXPECT_EQ(smtp.deliveries().size(), 2);
    // Filters by note because the log still holds the lines written by the send in SetUp.
    EXPECT_TRUE(logs.filter("Nota: 7020").isEmpty()) << "silent";
}

}  // namespace
