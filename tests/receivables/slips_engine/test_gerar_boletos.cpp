// Generating a run of slips: numbered, stored with the typeable line, queued
// for e-mail, merged and printed; what a stored slip changes; the faults of
// a run; the print button; the collection-account route; the duplicate.
#include "tests/receivables/slips_engine/boletos_engine_fixture.h"
#include "tests/support/fault_harness.h"
#include "tests/support/paths.h"

#include "receivables/slips/instrucoes_boleto.h"
#include "receivables/slips_generation/armazenamento_boleto.h"

#include <data/data.h>
#include <report/document.h>
#include <report/page.h>
#include <report/devices.h>

#include <QDir>
#include <QFileInfo>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace boletos_engine_test {
namespace {

using receivables::slips::carregarBoleto;
using receivables::slips::gerarNossoNumero;

// Runs the slip engine on the demo titles named here and checks what it leaves in the database,
// the outbox and the recorded shell. A test fills a shared selection list, through notas() or
// titulos(), makes an engine with novo() and then calls GerarBoleto, GerenciarGeracaoBoleto or the
// print button. The lists live outside the engine, so they must be filled again before another
// run. The later tests cover the stored file, the routes that leave the title without a slip row,
// the duplicate's page, and the engine's use of a console.
constexpr double bradesco = 1040001, itau = 1040002, pedido = 1040003, semEmail = 1040004, safra = 1040005;

TEST_F(EngineTest, ANoteRunStoresEachSlipWithItsLineQueuesItsMailAndPrintsTheMerge) {
    // Note 10401 stands for two titles, one at Bradesco and one at Itaú, so one selected note must
    // give two slips.
    notas({10401});
    auto& e = novo();
    e.Empresa = 1;
    EXPECT_TRUE(e.GerenciarGeracaoBoleto(opEnviar, true, false));

    for (double t : {bradesco, itau}) {
        SCOPED_TRACE(t);
        ASSERT_EQ(slips(t), 1);
        const QString linha = scalar("SELECT LINHA_DIGITAVEL_BOLETO FROM KARVO_FIN.TITULO_RECEBER WHERE "
                                     "SEQUENCIAL_TITULO_RECEBER = :T", {{"T", t}}).toString();
        // The typeable line is stored as 47 bare digits; the dots and blanks are added when the
        // page is drawn.
        EXPECT_EQ(linha.size(), 47);
        EXPECT_FALSE(scalar("SELECT NUMERO_TITULO_BANCO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                            {{"T", t}}).toString().isEmpty());
        const QString texto = karvo_test::textoPdf(
            scalar("SELECT BOLETO_IMPRESSO FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                   {{"T", t}}).toByteArray());
        // The page prints the line in its groups: 5.5 5.6 5.6 1 14.
        const QString impressa = linha.left(5) + "." + linha.mid(5, 5) + " " + linha.mid(10, 5) + "." + linha.mid(15, 6);
        // Compares the first 21 digits as printed, in groups of 5.5 and 5.6, which ties the stored
        // line to the stored page.
        EXPECT_TRUE(texto.contains(impressa)) << texto.toStdString();
        // The database turns the amount into text here, so the decimal comma depends on the
        // session's number format, which the fixture sets up.
        EXPECT_EQ(scalar("SELECT ORIGEM || '/' || VALOR_BOLETO FROM KARVO_FIN.TITULO_RECEBER_BOLETO "
                         "WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", t}}).toString(), "A/1850,75");
    }
    // One outbox row a title, to both finance addresses, with its slip.
    EXPECT_EQ(outbox(), 2);
    EXPECT_EQ(scalar("SELECT MIN(DESTINATARIO) FROM KARVO.NOTIFICACAO").toString(),
              "financeiro@abcdistribuidora.example;contas.receber@abcdistribuidora.example");
    EXPECT_EQ(scalar("SELECT MIN(ASSUNTO) FROM KARVO.NOTIFICACAO").toString(),
              QString::fromUtf8("Boleto da nota 10401 - Frigorífico Vale Verde Ltda"));
    // The length test rules out an attachment row with an empty or stub file.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO_ANEXO A JOIN KARVO.NOTIFICACAO N "
                    "ON N.ID_NOTIFICACAO = A.ID_NOTIFICACAO WHERE LENGTH(A.ANEXO) > 1000"), 2);
    // The merge of the two slips, printed once.
    ASSERT_EQ(printed().size(), 1);
    // mid(6) takes off the recorder's "print " and leaves the path.
    ASSERT_TRUE(QFileInfo(printed()[0].mid(6)).fileName().startsWith("Merge")) << printed()[0].toStdString();
    QFile merge(printed()[0].mid(6));
    ASSERT_TRUE(merge.open(QIODevice::ReadOnly));
    // The heading appears once on each slip, so two of them mean that both slips are in the merge.
    EXPECT_EQ(karvo_test::textoPdf(merge.readAll()).count("Recibo do Pagador"), 2);
}

// Step 9.2: the property, a stored slip or none, and "N" or "I".
TEST_F(EngineTest, WhatAStoredSlipAndThePropertyDecide) {
    struct Caso {
        int propriedade;
        bool armazenado;
        const char* operacao;
        int novos, emails;
        bool impresso;
    };
    // A new slip is stored just where none was. With property 0 a stored slip is printed again,
    // and with 1 it is not. "N" queues the mail of a stored slip again and "I" does not. With
    // property 2 nothing is mailed or printed, even when the slip is new.
    const Caso casos[] = {
        {0, false, "N", 1, 1, true},  {0, true, "N", 0, 1, true},  {0, true, "I", 0, 0, true},
        {0, false, "I", 1, 1, true},  {1, true, "N", 0, 1, false}, {1, false, "N", 1, 1, true},
        {1, true, "I", 0, 0, false},  {2, true, "N", 0, 0, false}, {2, false, "I", 1, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.propriedade << " " << c.armazenado << " " << c.operacao);
        // Attachments point to their notification by ID_NOTIFICACAO, so they are deleted first.
        exec("DELETE FROM KARVO.NOTIFICACAO_ANEXO");
        exec("DELETE FROM KARVO.NOTIFICACAO");
        exec("DELETE FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", pedido}});
        shell.clear();
        titulos({pedido});
        if (c.armazenado) {
            novo().Faturamento = 1;
            // The stored slip comes from a real run. The recorder was cleared before it, so this
            // run must print nothing, or the rows that expect no print would fail.
            engine->GerarBoleto("M", "I", 0, QDate(2026, 12, 28), {}, true, false, false);
            // Drops whatever the preparing run queued, so that the count below belongs to the run
            // under test.
            exec("DELETE FROM KARVO.NOTIFICACAO");
        }
        // Counted after the preparation, so novos is what the second run adds.
        const int antes = slips(pedido);
        // A new engine, so that nothing the preparing run left in its members can affect the
        // decision.
        auto& e = novo();
        e.SetEnviaBoletoApenasSeNaoExistir(c.propriedade);
        e.GerarBoleto("M", c.operacao, 0, QDate(2026, 12, 28), {}, false, true, false);
        EXPECT_EQ(slips(pedido) - antes, c.novos);
        EXPECT_EQ(outbox(), c.emails);
        EXPECT_EQ(printed().size(), c.impresso ? 1 : 0);
    }
}

TEST_F(EngineTest, EmptySelectionsAndANoteNotAuthorisedAreRefused) {
    notas({});
    // An unannounced prompt fails the test, so the expected one is registered before the call that
    // raises it.
    expect().expect(ui::Prompt::Error, QString::fromUtf8("Não há boletos a serem impressos!"));
    EXPECT_THROW(novo().GerenciarGeracaoBoleto(opVisualizar, false, false), EAbort);
    titulos({bradesco});
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'N' WHERE SEQUENCIAL_TITULO_RECEBER = :T",
         {{"T", bradesco}});
    auto& e = novo();
    e.ImpressaoBoletoPelaTelaTituloReceber = true;
    // Written out as try and catch because the wording of the message is part of what is checked.
    try {
        e.GerarBoleto("M", "I", 0, QDate(2026, 12, 28), {}, true, false, false);
        ADD_FAILURE();
    } catch (const std::runtime_error& x) {
        EXPECT_EQ(QString::fromUtf8(x.what()),
                  QString::fromUtf8("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de "
                                    "Saída não autorizada!"));
    }
    EXPECT_EQ(slips(bradesco), 0);
    // Confirms that the announced prompt was shown. The unauthorised title is refused by
    // exception, with no prompt of its own.
    script->verify();
}

// What a slip needs is checked before an our-number is spent, naming the title.
TEST_F(EngineTest, ATitleLackingWhatItsSlipNeedsIsRefusedBeforeNumbering) {
    // A subquery spliced into the statements below, so the account is looked up when each one
    // runs. As a local name it hides the fixture's conta() inside this test.
    const QString conta = "(SELECT SEQUENCIAL_CONTA_CORRENTE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER "
                          "= 1040001)";
    const QString santander = "(SELECT MIN(SEQUENCIAL_CONTA_CORRENTE) FROM KARVO_FIN.CONTA_CORRENTE WHERE CODIGO_BANCO = "
                              "33 AND NOME LIKE 'Cobrança%')";
    // The bank row must exist so that the refusal is about the missing layout and not about a
    // missing bank.
    exec("INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (320, 'Banco sem leiaute')");
    const QString cgc = scalar("SELECT CGC FROM KARVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = 5010").toString();
    struct Caso {
        const char* quem;
        // The statements run in order, muda before the attempt and desfaz after it. All cases work
        // on title 1040001 in one database, so each must put the title back for the next.
        QStringList muda, desfaz;
        const char* mensagem;
    };
    // In the Santander case the beneficiary code is cleared on the accounts and on the bank, so
    // neither can supply it. Its undo moves the title back to a 237 account and leaves bank 33
    // without the code, which no later case needs.
    const Caso casos[] = {
        {"a bank without a layout",
         {"UPDATE KARVO_FIN.CONTA_CORRENTE SET CODIGO_BANCO = 320 WHERE SEQUENCIAL_CONTA_CORRENTE = " + conta,
          "UPDATE KARVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 320 WHERE SEQUENCIAL_TITULO_RECEBER = 1040001"},
         {"UPDATE KARVO_FIN.CONTA_CORRENTE SET CODIGO_BANCO = 237 WHERE SEQUENCIAL_CONTA_CORRENTE = " + conta,
          "UPDATE KARVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 237 WHERE SEQUENCIAL_TITULO_RECEBER = 1040001"},
         "Título BL-10401/01: o banco 320 não tem leiaute de boleto!"},
        {"Santander without its beneficiary code",
         {"UPDATE KARVO_FIN.CONTA_CORRENTE SET CODIGO_CEDENTE = NULL WHERE CODIGO_BANCO = 33",
          "UPDATE KARVO_FIN.BANCO SET CODIGO_CEDENTE = NULL WHERE CODIGO_BANCO = 33",
          "UPDATE KARVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 33, SEQUENCIAL_CONTA_CORRENTE = " + santander +
              " WHERE SEQUENCIAL_TITULO_RECEBER = 1040001"},
         {"UPDATE KARVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 237, SEQUENCIAL_CONTA_CORRENTE = (SELECT "
          "MIN(SEQUENCIAL_CONTA_CORRENTE) FROM KARVO_FIN.CONTA_CORRENTE WHERE CODIGO_BANCO = 237 AND NOME LIKE "
          "'Cobrança%') WHERE SEQUENCIAL_TITULO_RECEBER = 1040001"},
         "Título BL-10401/01: o Código do Beneficiário da conta do banco 33 não está cadastrado!"},
        {"a payer without CPF/CNPJ",
         {"UPDATE KARVO_FIN.CLIENTE SET CGC = NULL WHERE CODIGO_CLIENTE = 5010"},
         {"UPDATE KARVO_FIN.CLIENTE SET CGC = '" + cgc + "' WHERE CODIGO_CLIENTE = 5010"},
         "Título BL-10401/01: o CPF/CNPJ do Pagador (cliente 5010) não está cadastrado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quem);
        for (const QString& sql : c.muda) exec(sql);
        // Read after the changes, because they may have moved the title to another bank. The
        // comparison after the refusal has to look at the same bank's counter.
        const QVariant ultimo = scalar("SELECT NUMERO_BOLETO FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = "
                                       "(SELECT CODIGO_BANCO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1040001)");
        titulos({bradesco});
        auto& e = novo();
        e.ImpressaoBoletoPelaTelaTituloReceber = true;
        try {
            e.GerarBoleto("M", "I", 0, QDate(2026, 12, 28), {}, true, false, false);
            ADD_FAILURE() << "no refusal";
        } catch (const std::runtime_error& x) {
            EXPECT_EQ(QString::fromUtf8(x.what()), QString::fromUtf8(c.mensagem));
        }
        // Neither the title nor the counter may show a number: a refusal that came too late would
        // leave a gap in the bank's sequence.
        EXPECT_TRUE(scalar("SELECT NUMERO_TITULO_BANCO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = "
                           "1040001").isNull());
        EXPECT_EQ(scalar("SELECT NUMERO_BOLETO FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = (SELECT CODIGO_BANCO FROM "
                         "KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1040001)"), ultimo);
        EXPECT_EQ(slips(bradesco), 0);
        for (const QString& sql : c.desfaz) exec(sql);
    }
    // Once complete the title gets its slip.
    titulos({bradesco});
    // The same title passes now, which also proves that the undo statements restored all that the
    // checks ask for.
    novo().GerarBoleto("M", "I", 0, QDate(2026, 12, 28), {}, true, false, false);
    EXPECT_EQ(slips(bradesco), 1);
}

// Each slip of a run is whole (row and typeable line) or absent; earlier
// slips stay when a later title fails.
TEST_F(EngineTest, UnderFaultsEachSlipOfARunIsWholeOrAbsent) {
    // No tables are listed for an all-or-nothing comparison, because a run that fails on a later
    // title may rightly keep the earlier slips. The check below sets the rule title by title.
    karvo_test::FaultHarness h(*session, {});
    h.onwards = false;
    // Refills the selection and makes the engine that the run lambda uses through the engine
    // member, so an interrupted run hands nothing on.
    h.reset = [&] {
        titulos({bradesco, pedido, semEmail});
        novo().Faturamento = 1;
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        for (double t : {bradesco, pedido, semEmail}) {
            const bool linha = !scalar("SELECT LINHA_DIGITAVEL_BOLETO FROM KARVO_FIN.TITULO_RECEBER "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", t}}).isNull();
            // The count must equal 1 or 0 exactly, so a doubled slip fails as well as a slip
            // without its line or a line without its slip.
            EXPECT_EQ(slips(t), linha ? 1 : 0) << "title " << t << " point " << r.n;
            // A run that met no fault must have finished all three titles; otherwise "absent"
            // everywhere would pass.
            if (!r.failed) {
                EXPECT_TRUE(linha);
            }
        }
    };
    // Tries every third fault point, such as 3, 6 and 9, since each point means a whole run of
    // three slips.
    h.sample = [](int n) { return n % 3 == 0; };
    h.run([&] { engine->GerarBoleto("M", "I", 0, QDate(2026, 12, 28), {}, true, false, false); });
    EXPECT_GT(h.failures(), 0);
}

TEST_F(EngineTest, NumberingCommitsOnlyATransactionItStarted) {
    // The caller owns this transaction, so gerarNossoNumero must leave it open, and the rollback
    // must take the number away again.
    session->begin();
    EXPECT_FALSE(gerarNossoNumero(*session, bradesco).isEmpty());
    EXPECT_TRUE(session->inTransaction());
    session->rollback();
    EXPECT_TRUE(scalar("SELECT NUMERO_TITULO_BANCO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                       {{"T", bradesco}}).isNull());
    // With no transaction open the function starts and commits its own, and the number it returns
    // is the one stored.
    const QString n = gerarNossoNumero(*session, bradesco);
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ(scalar("SELECT NUMERO_TITULO_BANCO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                     {{"T", bradesco}}).toString(), n);
}

TEST_F(EngineTest, AStoredNameFromTheDatabaseStaysInThePrivateFolder) {
    titulos({bradesco});
    novo().Faturamento = 1;
    engine->GerarBoleto("M", "I", 0, QDate(2026, 12, 28), {}, true, false, false);
    // The name carries parent folders, both kinds of slash, a control character and a leading dot.
    // What must remain is the plain "boleto.pdf".
    exec("UPDATE KARVO_FIN.TITULO_RECEBER_BOLETO SET NOME_ARQUIVO = :N WHERE SEQUENCIAL_TITULO_RECEBER = :T",
         {{"N", "../../..\\etc/\x01.boleto.pdf"}, {"T", bradesco}});
    const QString pasta = receivables::slips::PastaBoletos();
    // A link planted under the name is replaced, not followed.
    const QString alvo = dir.file("alvo");
    QFile(alvo).open(QIODevice::WriteOnly);
    // The link must really exist under the expected name, or the replacement below would go
    // untested.
    ASSERT_EQ(::symlink(QFile::encodeName(alvo).constData(), QFile::encodeName(pasta + "/boleto.pdf").constData()), 0);
    const QString caminho = carregarBoleto(*session, bradesco);
    EXPECT_EQ(caminho, pasta + "/boleto.pdf");
    EXPECT_FALSE(QFileInfo(caminho).isSymLink());
    // Still empty, so the slip was not written through the link.
    EXPECT_EQ(QFileInfo(alvo).size(), 0);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0);
    // Read and write for the owner and nothing for anyone else, since the file shows a customer's
    // debt.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A blank name takes "Tit" + the key + every digit of the date and time.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER_BOLETO SET NOME_ARQUIVO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = :T",
         {{"T", bradesco}});
    // With the fixture's clock fixed at 28/12/2026 09:30:00, the name is "Tit", 1040001, 28122026
    // and 093000 run together.
    EXPECT_EQ(QFileInfo(carregarBoleto(*session, bradesco)).fileName(), "Tit104000128122026093000.pdf");
    // This title has had no slip generated, so loading gives an empty path and printing gives
    // false instead of an error.
    EXPECT_TRUE(carregarBoleto(*session, itau).isEmpty());
    EXPECT_FALSE(novo().ImprimeBoletoGerado(itau, true));
}

TEST_F(EngineTest, ACreditBureauSlipIsStoredOnItsItemOnly) {
    exec("INSERT INTO KARVO_FIN.SERASA_PEFIN (ID_SERASA_PEFIN) VALUES (77)");
    exec("INSERT INTO KARVO_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN) VALUES (77, 77)");
    titulos({bradesco});
    auto& e = novo();
    // This key sends the result to the credit bureau item. The title gets neither a slip row nor a
    // typeable line, so its ordinary slip is left as it was.
    e.ID_SERASA_PEFIN_ITEM = 77;
    e.Faturamento = 1;
    e.GerarBoleto("M", "N", 0, QDate(2026, 12, 28), {}, true, false, false);
    EXPECT_EQ(slips(bradesco), 0);
    EXPECT_TRUE(scalar("SELECT LINHA_DIGITAVEL_BOLETO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                       {{"T", bradesco}}).isNull());
    EXPECT_EQ(scalar("SELECT LENGTH(LINHA_DIGITAVEL) FROM KARVO_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 77").toInt(), 47);
    EXPECT_FALSE(scalar("SELECT NOME_ARQUIVO FROM KARVO_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 77").isNull());
}

TEST_F(EngineTest, ARecipientWithoutFinanceAddressIsNotQueued) {
    titulos({semEmail});
    auto& e = novo();
    e.Faturamento = 1;
    // A missing address does not fail the run: the slip is generated and the result is true, while
    // the notification call below reports false.
    EXPECT_TRUE(e.GerarBoleto("M", "I", 0, QDate(2026, 12, 28), {}, true, true, false));
    EXPECT_FALSE(e.GerarNotificacaoEnvioBoleto(semEmail, true));
    EXPECT_EQ(outbox(), 0);
    // A company that does not e-mail its slips: true, nothing queued.
    exec("UPDATE KARVO_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0 WHERE CODIGO_EMPRESA = 1");
    // False stands for a missing address. Mail switched off for the company is a normal outcome
    // and gives true, so the result alone does not say that something was queued.
    EXPECT_TRUE(e.GerarNotificacaoEnvioBoleto(bradesco, true));
    EXPECT_EQ(outbox(), 0);
}

TEST_F(EngineTest, ThePrintButtonShowsEachSlipOfTheNoteAndStoresOnlyTheNumber) {
    notas({10401});
    auto& e = novo();
    e.Imprimir = 0;
    e.B_ImpressaoLaserClick(e.B_ImpressaoLaser);
    // Both slips are opened for viewing, one file each, and nothing goes to the printer.
    EXPECT_EQ(shell.filter("open ").size(), 2);
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_EQ(slips(bradesco) + slips(itau), 0);
    // The number is stored although the slip is not, because it already stands on the page shown.
    // Numbering keeps an existing number, so a later run uses the same one.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (:A, :B) "
                    "AND NUMERO_TITULO_BANCO IS NOT NULL", {{"A", bradesco}, {"B", itau}}), 2);
}

TEST_F(EngineTest, ACollectionAccountComponentTitlePrintsAtOnceAndEndsTheRun) {
    // A later title of the run.
    exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
         "CODIGO_CLIENTE, CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO, DATA_EMISSAO, "
         "DATA_VENCIMENTO, VALOR, SITUACAO_APROVACAO) SELECT 1040006, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, "
         "CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, 'BL-X', DATA_EMISSAO, DATA_VENCIMENTO, VALOR, "
         "SITUACAO_APROVACAO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
         {{"T", semEmail}});
    // The order matters: the Safra title stands between an ordinary one, which must be finished,
    // and one that the run must not reach.
    titulos({bradesco, safra, 1040006});
    auto& e = novo();
    // The Safra title leaves through EAbort, which ends the whole run; the slip stored before it
    // stays.
    EXPECT_THROW(e.GerarBoleto("M", "I", 0, QDate(2026, 12, 28), {}, true, false, false), EAbort);
    EXPECT_EQ(slips(bradesco), 1);
    EXPECT_EQ(slips(safra) + slips(1040006), 0);
    ASSERT_TRUE(e.CobreBemX);
    const auto& c = *e.CobreBemX;
    EXPECT_EQ(c.Propriedades.value("CodigoCedente").toString(), "12345");
    EXPECT_EQ(c.Propriedades.value("PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto").toString(), "CarnetReciboTopo");
    EXPECT_EQ(c.Propriedades.value("PadroesBoleto.PadroesBoletoImpresso.CaminhoImagensCodigoBarras").toString(),
              "/opt/karvo/cobrebemx\\");
    EXPECT_EQ(e.CaminhoExe.toString(), "/opt/karvo/cobrebemx\\BannerCBX.gif");
    // The component receives the Safra title alone; the Bradesco slip before it was made by the
    // ordinary route.
    ASSERT_EQ(c.DocumentosCobranca.size(), 1u);
    // The document number has a hyphen here, where the refusal messages show a title's number with
    // a slash.
    EXPECT_EQ(c.DocumentosCobranca[0].value("NumeroDocumento").toString(), "BL-10404-01");
    // Printed without preview; no merge at the end.
    ASSERT_EQ(printed().size(), 1);
    // The merge comes at the end of a full run, so its absence shows that the run stopped at this
    // title.
    EXPECT_FALSE(QFileInfo(printed()[0].mid(6)).fileName().startsWith("Merge")) << printed()[0].toStdString();
}

TEST_F(EngineTest, TheDuplicateOfATitleLinkedOnlyToTheOrderShowsTheNoteTotal) {
    LimpaClausulaIn(8);
    InsereClausulaIn(8, 10402);
    auto& e = novo();
    // The query is opened by hand before the report is built, since no button or run does it here.
    e.Q_Duplicata->Open();
    auto d = e.ppRpDuplicata();
    // layOut gives the finished pages as data, so texts and positions can be checked without
    // printing.
    const report::Layout paginas = d->layOut();
    ASSERT_EQ(paginas.pages.size(), 1u);
    const QString texto = paginas.pages[0].texts().join("\n");
    EXPECT_TRUE(texto.contains("2.480,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("**dois mil, quatrocentos e oitenta reais**"))) << texto.toStdString();
    // The page holds two copies of the duplicate, and the number stands once on each.
    EXPECT_EQ(texto.count("BL-10402/01"), 2);
    EXPECT_TRUE(texto.contains(QString::fromUtf8("1ª Via")) && texto.contains(QString::fromUtf8("2ª Via")));

    // The golden page: every text with its place (KARVO_GOLDEN_UPDATE=1 rewrites it and writes its PDF).
    QString pagina;
    // Positions are written with one decimal, so smaller differences in the layout do not show
    // unless they change the rounding.
    for (const auto& i : paginas.pages[0].items)
        if (i.kind == report::PageItem::Kind::Text && !i.text.isEmpty())
            pagina += QStringLiteral("%1 %2 %3: %4\n")
                          .arg(i.rect.left(), 0, 'f', 1)
                          .arg(i.rect.top(), 0, 'f', 1)
                          .arg(i.element, i.text);
    const QString arquivo = karvo_test::sourcePath("/tests/receivables/slips_engine/golden/duplicata_pedido");
    QFile g(arquivo + ".txt");
    // In update mode the test writes the files and returns before the comparison, so such a run
    // checks nothing against the golden page.
    if (qEnvironmentVariableIntValue("KARVO_GOLDEN_UPDATE") == 1) {
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(pagina.toUtf8());
        report::writePdf(paginas, arquivo + ".pdf");
        return;
    }
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(pagina.toStdString(), QString::fromUtf8(g.readAll()).toStdString());
}

}  // namespace
}  // namespace boletos_engine_test

namespace boletos_engine_test {
namespace {

using namespace receivables::slips;

// The print button's fixed sentences against generation's, by mode and bank.
TEST_F(EngineTest, ThePrintButtonsSentencesDifferFromGenerations) {
    struct Caso {
        const char* modo;
        int banco;
        QStringList geracao, botao;
    };
    const QString fine = "Apos o vencimento cobrar 2%", ordem = "***Ordem de pagamento nao quita o boleto***",
                  protesto = "Sujeito a protesto apos 03 dias do vencimento";
    // For METODO_E the button gives the same three sentences for both banks, with the protest
    // before the payment order, while generation picks by bank. For METODO_B the button leaves out
    // the protest line and one blank line, so eight lines become six.
    const Caso casos[] = {
        {"METODO_E", 237, {fine, ordem, protesto}, {fine, protesto, ordem}},
        {"METODO_E", 1, {protesto}, {fine, protesto, ordem}},
        {"METODO_B", 237,
         {"  ", "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO", "  ", "C.N.P.J./CEDENTE - 11.222.333/0001-81", "  ", "  ",
          "  ", "(5010/) (NF: 10401)"},
         {"  ", "C.N.P.J./CEDENTE - 11.222.333/0001-81", "  ", "  ", "  ", "(5010/) (NF: 10401)"}},
    };
    // An observation would take the place of the fixed sentences, so every bank loses its own.
    exec("UPDATE KARVO_FIN.BANCO SET OBSERVACAO_BOLETO = NULL");
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.modo << " " << c.banco);
        // The amount of 1850.75 is above 300, hence the 05 days in the METODO_B case. The client
        // and representative come ready joined as "5010/", with nothing after the slash.
        const Registro l = Registro::DeMapa({{"CODIGO_BANCO", c.banco}, {"MULTA", 2}, {"VALOR", 1850.75},
                                             {"EMPRESA_LOCAL", 1}, {"CODIGO_CLIENTE_REPRESENTANTE", "5010/"},
                                             {"NOTA_SAIDA", 10401}, {"SEQ_CONTA_CORRENTE_DEFAULT", 999}});
        ContextoBoleto ctx;
        ctx.Metodo_Faturamento = c.modo;
        ctx.DadosCedente = Registro::DeMapa({{"CGC", "11.222.333/0001-81"}});
        TgbTitulo g, b;
        MontaInstrucoes(*session, g, l, ctx);
        // Set between the two calls, so the row and context are otherwise identical and any
        // difference in the lines comes from this flag. Each call also has its own title.
        ctx.BotaoImpressao = true;
        MontaInstrucoes(*session, b, l, ctx);
        // Joined into one text, so that a failure shows both lists whole.
        EXPECT_EQ(g.Instrucoes.join('|').toStdString(), c.geracao.join('|').toStdString());
        EXPECT_EQ(b.Instrucoes.join('|').toStdString(), c.botao.join('|').toStdString());
    }
}

}  // namespace
}  // namespace boletos_engine_test

namespace boletos_engine_test {
namespace {

// The console as the engine sees it.
class Console : public ConsoleBoleto {
public:
    // Chooses the visible tab: the two tab methods answer with opposite values, so exactly one tab
    // is on.
    bool nfse = false;
    QStringList log;
    bool Showing() const override { return true; }
    bool TabNFeVisivel() const override { return !nfse; }
    bool TabNFSeVisivel() const override { return nfse; }
    // The colour becomes a prefix, so that a comparison of plain texts also covers whether the
    // line was logged in red.
    void exibirLog(const QString& texto, const QColor& cor) override {
        log << (cor == QColor(Qt::red) ? "red " : "") + texto;
    }
};

// With the NF-S-e tab, viewing takes the title list; a missing address is
// logged once an engine.
TEST_F(EngineTest, WithAConsoleTheEngineLogsAndTakesItsTab) {
    Console c;
    c.nfse = true;
    // The engine's side keeps a plain pointer to this local object, so the former console must be
    // put back before c goes out of scope.
    ConsoleBoleto* antes = setConsoleEdocBoleto(&c);
    // An empty note list is refused when the notes are used, as the earlier test shows. Success
    // below therefore proves that the titles were taken.
    notas({});
    titulos({semEmail});
    auto& e = novo();
    e.Faturamento = 1;
    EXPECT_TRUE(e.GerenciarGeracaoBoleto(opVisualizar, false, false));
    EXPECT_EQ(slips(semEmail), 1);
    EXPECT_FALSE(e.GerarNotificacaoEnvioBoleto(semEmail, true));
    // The second call still returns false, but it adds no line to the log.
    EXPECT_FALSE(e.GerarNotificacaoEnvioBoleto(semEmail, true));
    // The whole log must be this one line, so the generation above may not have logged anything
    // else. The note number and series are blank in its text.
    EXPECT_EQ(c.log, QStringList{QString::fromUtf8("red É necessário informar o email do destinatário(Grupo Financeiro "
                                                   "dos emails da Entidade) para a NFe  série ")});
    setConsoleEdocBoleto(antes);
}

}  // namespace
}  // namespace boletos_engine_test
