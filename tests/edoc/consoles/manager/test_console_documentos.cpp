// The manager console's shipment follow-ups on company 2's demo shipment
// 16410: "Desfazer Faturamento" with its checks and the re-delivery question,
// "Documentos" (slip-service account, duplicates without a print routine,
// the print check), the trip observations' check, and the shipping files:
// the layout checks and the queued e-mail with its attachment.
#include "shipments/shipping_file/arquivo_expedicao.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/shared/diretorio_temp.h"
#include "edoc/consoles/manager/consultas_edoc.h"
#include "edoc/consoles/manager/documentos_console.h"
#include "edoc/consoles/manager/nota_entrada_carta_frete.h"
#include "edoc/prints/cte_documents/impressao_documentos_cte.h"
#include "framework/routines/clausula_in.h"

#include "tests/edoc/consoles/manager/console_manager_test.h"
#include "tests/support/fault_harness.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>

#include <QFile>
#include <QFileInfo>

namespace {

// Runs the console's follow-ups on shipment 16410, whose notes are 16401, 16402 and 16403 (ids
// 164101 to 164103). Most tests prepare rows with exec, open the console through mostra, script
// the answers to its prompts, click a button on the shown form and then read the tables back. The
// checks that take a dataset are called directly on a query built by selecao. SetUp leaves the
// shipment under key 14 and the parameters pointing at the test manager, and a test that needs
// another selection has to replace that key itself.
class ConsoleDocumentos : public karvo_test::ConsoleManagerTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: manager and exec, both used right after it, belong to
        // the base class.
        ConsoleManagerTest::SetUp();
        manager.emOperacao();
        manager.nfe();
        // Company 2's port is replaced with the one the test manager listens on, so the console's
        // requests reach it. The port is known only at run time, hence the parameter.
        exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 2", {{"p", manager.baseUrl().port()}});
        // Key 14 is emptied before the insert because gerenciarRomaneio opens on the shipments
        // found there. A leftover number would add another shipment's notes and upset the count of
        // three rows.
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 16410);
    }
    // Unticks the shipment rows of the given note numbers.
    void desmarca(TF_eDoc& f, QList<int> numeros) {
        // Works on the form's own dataset, as a user's click on the grid would. Numbers that are
        // not in the shipment are ignored, rows not named keep their tick, and the cursor is left
        // past the last row, so a caller that needs a row must position again.
        TQuery* q = f.Q_Romaneio;
        for (q->First(); !q->Eof(); q->Next())
            if (numeros.contains(q->FieldByName("NUMERO_DOCUMENTO")->AsInteger())) {
                // A field can be assigned only while its row is in edit state, and Post is what
                // makes the new tick stick before Next moves on.
                q->Edit();
                q->FieldByName("SEL")->setAsInteger(0);
                q->Post();
            }
    }
    // Only the first note (16401) ticked.
    void soPrimeira(TF_eDoc& f) {
        desmarca(f, {16402, 16403});
        // Relies on 16401 being the first row in the form's order. Its tick is set explicitly, so
        // the result does not depend on how the console ticked that row when it loaded.
        f.Q_Romaneio->First();
        f.Q_Romaneio->Edit();
        f.Q_Romaneio->FieldByName("SEL")->setAsInteger(1);
        f.Q_Romaneio->Post();
    }
    // Counts output notes by their order, not by their number. Zero after an undo means that the
    // order has no note left; one means that it was not touched.
    int notas(int pedido) {
        return conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :p", {{"p", pedido}});
    }
    QString log(TF_eDoc& f) { return f.RichProgresso->Lines().join("\n"); }
    // Gives the check functions a dataset without going through the form. The caller owns the
    // query and must keep it alive while the raw pointer from get() is in use.
    std::unique_ptr<TQuery> selecao(const QString& sql) {
        auto q = std::make_unique<TQuery>();
        q->setDatabaseName("Data_Base");
        q->SQL().setText(sql);
        q->Open();
        return q;
    }
};

TEST_F(ConsoleDocumentos, UndoAsksForTheUntickedReDeliveryAndUndoesTheTickedNote) {
    mostra([&] { console().gerenciarRomaneio(); },
           [&](TF_eDoc& f) {
               ASSERT_EQ(f.Q_Romaneio->RecordCount(), 3);
               EXPECT_TRUE(f.btnDesfazer->isEnabled());
               // Leaves 16401 as the one ticked note. The unticked re-delivery order is what
               // raises the second question, so unticking is part of the case and not just a way
               // to narrow it.
               desmarca(f, {16402, 16403});
               // The answers are scripted before the click because the prompts come up inside
               // Click, which returns only when the whole undo has ended.
               expect()
                   .expect(ui::Prompt::Question, "Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?", mrYes)
                   .expect(ui::Prompt::Question, "Este Romaneio possui pedidos de Reentrega que não foram selecionados",
                           mrYes)
                   .expect(ui::Prompt::Information, "Processamento Concluído!");
               f.btnDesfazer->Click();
               EXPECT_EQ(f.Q_Romaneio->RecordCount(), 2) << "the undone note left the shipment";
               EXPECT_TRUE(f.btnDesfazer->isEnabled());
           });
    // Yes to the re-delivery question goes on with the ticked note and does not pull in the
    // others: order 164101 loses its note while 164102 keeps its own.
    EXPECT_EQ(notas(164101), 0);
    EXPECT_EQ(notas(164102), 1);
    // The undo reaches beyond the note: the tax control row 164100 must show 40 available units
    // afterwards.
    EXPECT_EQ(scalar("SELECT UNIDADES_DISPONIVEIS FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO WHERE "
                     "ID_CONTROLE_ICMSST_RETIDO = 164100")
                  .toDouble(),
              40);
}

TEST_F(ConsoleDocumentos, UndoRefusesANoteOutOfTypingUnlessItsOrderWasInvoiced) {
    // Situation 'A' takes note 164101 out of typing, which is what the first click must trip over.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 164101");
    mostra([&] { console().gerenciarRomaneio(); },
           [&](TF_eDoc& f) {
               soPrimeira(f);
               expect().expect(ui::Prompt::Warning,
                               "Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!");
               // A refusal is a warning followed by EAbort, so nothing after the check runs. The
               // test catches it here because it calls Click itself.
               EXPECT_THROW(f.btnDesfazer->Click(), EAbort);
               // Changed while the console is open: the second click has to notice the invoiced
               // order without the test reopening the form. The note is still in situation 'A', so
               // this column alone turns the refusal into the question.
               exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = 164101 WHERE ID_NOTA_FISCAL = 164101");
               // Answering no ends the undo without an exception, unlike the refusals around it,
               // and leaves the note for the last case.
               expect().expect(ui::Prompt::Question, "Deseja desfazer o faturamento", mrNo);
               f.btnDesfazer->Click();
               // With 16401 unticked too, the selection is empty, which has its own warning and
               // also aborts.
               desmarca(f, {16401});
               expect().expect(ui::Prompt::Warning, "Selecione uma nota para prosseguir!");
               EXPECT_THROW(f.btnDesfazer->Click(), EAbort);
           });
    // One note left proves that the two aborts and the declined question changed nothing.
    EXPECT_EQ(notas(164101), 1);
}

// A company whose slip account is the slip service's gets the service's run
// and no duplicate, slip or voucher step.
TEST_F(ConsoleDocumentos, DocumentsOfASlipServiceAccountGoToTheService) {
    exec("INSERT INTO KARVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (16420, 'Boleto', 'CO')");
    // The account with the lowest number receives a service id. The title below picks its account
    // with the same MIN, so both statements land on the same row and the title belongs to the slip
    // service.
    exec("UPDATE KARVO_FIN.CONTA_CORRENTE SET ID_CONTA_PLUGBOLETO = 'PB-77' WHERE SEQUENCIAL_CONTA_CORRENTE = "
         "(SELECT MIN(SEQUENCIAL_CONTA_CORRENTE) FROM KARVO_FIN.CONTA_CORRENTE)");
    // The title is tied to note 164101 of company 2 and to a collection kind of type 'CO'. These
    // links are how the console can get from the ticked note to the service's account.
    exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR, "
         "NUMERO_TITULO, NUMERO_TITULO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_NOTA_SAIDA) "
         "SELECT 16420, 2, 5010, 1250, '16401/1', '123', 16420, MIN(SEQUENCIAL_CONTA_CORRENTE), 164101 "
         "FROM KARVO_FIN.CONTA_CORRENTE");
    // No duplicate layout is configured, so the outcome rests on the slip account alone.
    exec("UPDATE KARVO.CONFIG_KARVO SET IMPRIME_DUPLICATA = NULL");
    mostra([&] { console().gerenciarRomaneio(); },
           [&](TF_eDoc& f) {
               // All notes keep the tick they loaded with; one of them having a title on the
               // service's account is enough to start the service's run.
               f.btnDocumentos->Click();
               EXPECT_TRUE(log(f).contains("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde...")) << log(f).toStdString();
           });
}

TEST_F(ConsoleDocumentos, DuplicatesWithoutAPrintRoutineSayTheyCannotPrint) {
    exec("INSERT INTO KARVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (16421, 'Carteira', 'CA')");
    // The order's collection kind is switched to type 'CA', in contrast to the 'CO' used for
    // slips, so that the duplicate step is reached.
    exec("UPDATE KARVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 16421 WHERE SEQUENCIAL_PEDIDO = 164101");
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 164101");
    exec("UPDATE KARVO.CONFIG_KARVO SET IMPRIME_DUPLICATA = 'Ex_Edoc_Impressao_Duplicata_Sardelo'");
    mostra([&] { console().gerenciarRomaneio(); },
           [&](TF_eDoc& f) {
               soPrimeira(f);
               // First of three layout cases: a layout the console accepts but has no routine to
               // run ends in an error message, and Click returns normally.
               expect().expect(ui::Prompt::Error, "Não foi possível executar a impressão da(s) duplicata(s)!");
               f.btnDocumentos->Click();
               // Verified after each click, so that a prompt that did not come is reported against
               // the layout that should have raised it.
               script->verify();
               // A blank layout skips the duplicates without a word.
               exec("UPDATE KARVO.CONFIG_KARVO SET IMPRIME_DUPLICATA = NULL");
               f.btnDocumentos->Click();
               script->verify();
               // The name is stored in lower case and expected in upper case in the warning, so
               // the console must convert it before reporting. An unknown layout aborts, whereas a
               // missing routine does not.
               exec("UPDATE KARVO.CONFIG_KARVO SET IMPRIME_DUPLICATA = 'matricial_xyz'");
               expect().expect(ui::Prompt::Warning, "Layout de Duplicata (MATRICIAL_XYZ) não homologado para o eDoc!");
               EXPECT_THROW(f.btnDocumentos->Click(), EAbort);
               EXPECT_TRUE(f.btnDocumentos->isEnabled()) << "the buttons come back after the abort";
           });
}

// Slip groups of key 7's notes: one with an authorisation code passes, one
// neither authorised nor homologated stops the walk with the warning.
TEST_F(ConsoleDocumentos, SlipsNeedEveryGroupHomologatedOrAuthorised) {
    exec("INSERT INTO KARVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (16422, 'Boleto', 'CO')");
    // The this-> is required: the local name is already in scope inside its own initialiser, so a
    // bare conta would mean the int being declared and would not compile as a call.
    const int conta = this->conta("SELECT MIN(SEQUENCIAL_CONTA_CORRENTE) FROM KARVO_FIN.CONTA_CORRENTE");
    // Adds a title and its link to order and note 164101. The id serves as title key, title number
    // and link key at once, so each call needs a new one. A null autorizacao is stored as NULL,
    // not as an empty text.
    auto titulo = [&](int id, const char* autorizacao) {
        exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR, "
             "NUMERO_TITULO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, SUPPLIER_CODIGO_AUTORIZACAO) "
             "VALUES (:id, 2, 5010, 625, :n, 16422, :c, :a)",
             {{"id", id}, {"n", QString::number(id)}, {"c", conta}, {"a", autorizacao ? QVariant(autorizacao) : QVariant()}});
        // This title carries no note of its own, so the link row is the way from the note to it.
        // Without the row the title would not be found for the selected note.
        exec("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (:id, :id, 164101, 164101)",
             {{"id", id}});
    };
    LimpaClausulaIn(7);
    InsereClausulaIn(7, 164101.0);
    EXPECT_FALSE(edoc::documentos::boletosHomologados()) << "no title: no group";
    titulo(16422, "AUT-1");
    // One group, with the code AUT-1, is enough for true although the account itself has no
    // homologation.
    EXPECT_TRUE(edoc::documentos::boletosHomologados());
    // Same account, no code. The authorised title does not cover this one, so the answer turns
    // from true to false and the message box appears.
    titulo(16423, nullptr);
    expect().expect(ui::Prompt::Box, "Não está homologada a impressão de boleto para a conta", IDOK);
    EXPECT_FALSE(edoc::documentos::boletosHomologados());
    expect().verify();

    // Titles all settled: the documents print tells to reprint from the titles.
    LimpaClausulaIn(9);
    // The settled check takes its notes from key 9, not from key 7 used above, so the same note is
    // entered again under that key.
    InsereClausulaIn(9, 164101.0);
    EXPECT_FALSE(edoc::documentos::titulosNotasBaixados());
    // Both titles get a settlement date in one statement, which turns the answer from false to
    // true.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_RECEBER IN (16422, 16423)");
    EXPECT_TRUE(edoc::documentos::titulosNotasBaixados());
}

TEST_F(ConsoleDocumentos, ThePrintCheckLetsContingencyThroughAndRefusesTheRest) {
    // The situation alone does not decide: 'P' passes with form 4 and fails with form 1, 'D'
    // passes with form 5 and fails with form 1. 'A' passes with form 1, while 'C' with form 1 is
    // refused.
    const struct {
        const char* situacao;
        int forma;
        bool passa;
    } casos[] = {{"A", 1, true}, {"P", 4, true}, {"D", 5, true}, {"P", 1, false}, {"D", 1, false}, {"C", 1, false}};
    for (const auto& c : casos) {
        // Names the running case in a failure message, for example "P4".
        SCOPED_TRACE(std::string(c.situacao) + std::to_string(c.forma));
        // One made-up row holding the three columns the check needs, so no stored note has to be
        // brought into each situation. The first arg fills %1 and the second %2.
        auto q = selecao(QStringLiteral("SELECT '%1' SITUACAO, %2 FORMA_EMISSAO, 16401 NUMERO_DOCUMENTO FROM DUAL")
                             .arg(QString::fromLatin1(c.situacao))
                             .arg(c.forma));
        if (c.passa) {
            EXPECT_NO_THROW(edoc::documentos::verificaSelecaoAutorizada(q.get()));
        } else {
            // The warning must name the refused note by its number, 16401, which is why the row
            // carries that column as well.
            expect().expect(ui::Prompt::Warning, "Não é permitido a impressão dos Documentos da(s) nota(s) 16401 pois");
            EXPECT_THROW(edoc::documentos::verificaSelecaoAutorizada(q.get()), EAbort);
        }
        // Verified inside the loop, so an expectation left over from one case cannot be met by the
        // next.
        expect().verify();
    }
}

TEST_F(ConsoleDocumentos, TripObservationsOnlyForCTeInTyping) {
    // Descending order puts 124001, which is in typing, ahead of 16203. A check that looked at the
    // first row alone would pass, so the refusal proves that it goes through the selection.
    auto q = selecao("SELECT ID_CTE, SITUACAO FROM KARVO_FIS.CTE WHERE ID_CTE IN (124001, 16203) ORDER BY ID_CTE DESC");
    expect().expect(ui::Prompt::Warning, "Somente é permitido alterar observações de conhecimento de transporte em");
    EXPECT_THROW(edoc::documentos::verificaSelecaoObservacoesCTe(q.get()), EAbort);
    // The condition is false for every row, giving an open dataset without records. An empty
    // selection has its own warning and must not count as "all in typing".
    auto vazia = selecao("SELECT ID_CTE, SITUACAO FROM KARVO_FIS.CTE WHERE 1 = 0");
    expect().expect(ui::Prompt::Warning, "Selecione um conhecimento para prosseguir!");
    EXPECT_THROW(edoc::documentos::verificaSelecaoObservacoesCTe(vazia.get()), EAbort);
    // The same 124001 on its own passes, so it was 16203 that caused the first refusal.
    auto digitacao = selecao("SELECT ID_CTE, SITUACAO FROM KARVO_FIS.CTE WHERE ID_CTE = 124001");
    EXPECT_NO_THROW(edoc::documentos::verificaSelecaoObservacoesCTe(digitacao.get()));
}

// "Desfazer Manifestação" of the trip tab: the CT-e's billing on the trip undone.
TEST_F(ConsoleDocumentos, TheTripTabUndoesTheBillingOfItsCTe) {
    // SetUp left a shipment number under key 14. The trip screen reads the same key, so it has to
    // be replaced by trip 1401 before opening.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 1401);
    // Without a WHERE clause, so the user of the session has the billing permission whoever that
    // is.
    exec("UPDATE KARVO_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 1");
    mostra([&] { console().gerenciarViagem(); },
           [&](TF_eDoc& f) {
               // "Documentos" opens the document models of the ticked CT-e, then the freight letter's entry note.
               int notasEntrada = 0;
               // The entry note step is replaced by a counter. The function captures a local by
               // reference, so it must be taken out again before this step returns.
               edoc::defineGeraNotaEntradaCartaFrete([&](TF_eDoc&) { ++notasEntrada; });
               expect().expectModal<TF_eDocImpressaoDocumentos>([&](TF_eDocImpressaoDocumentos& d) {
                   // Checked inside the dialog because the ticked CT-e must already be under key
                   // 16 when the document form opens.
                   EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 16 AND NUMERO = 140006"), 1);
                   // Closing the form with cancel does not stop the follow-up: the entry note step
                   // is still expected to run once.
                   d.ModalResult = mrCancel;
               });
               f.btnDocumentos->Click();
               script->verify();
               edoc::defineGeraNotaEntradaCartaFrete({});
               EXPECT_EQ(notasEntrada, 1);
               // Found by its object name, and asserted before use because findChild returns null
               // when no such button exists.
               auto* b = f.findChild<TBitBtn*>("btnDesfazerFaturamentoCTe");
               ASSERT_TRUE(b);
               EXPECT_TRUE(b->isEnabled());
               expect()
                   .expect(ui::Prompt::Question, "Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?", mrYes)
                   .expect(ui::Prompt::Information, "Processamento Concluído!");
               b->Click();
           });
    // After the undo, CT-e 140006 no longer points to an order of the trip.
    EXPECT_TRUE(scalar("SELECT ID_CTE_VIAGEM_PEDIDO FROM KARVO_FIS.CTE WHERE ID_CTE = 140006").isNull());
}

// Calls the shipping file routines directly, without opening the console form. It gives them a
// ConsoleExpedicao whose log goes to linhas, and the notes query opened on the three notes of the
// shipment. The test's own writer can replace the default one and is removed in TearDown.
class ArquivosExpedicao : public ConsoleDocumentos {
protected:
    void SetUp() override {
        ConsoleDocumentos::SetUp();
        // The colour goes into the text as a two-character prefix, "R " for pure red and two
        // blanks otherwise, so comparing one list checks wording and colour together.
        c.log = [this](const QString& l, const QColor& cor) { linhas << (cor == QColor(255, 0, 0) ? "R " : "  ") + l; };
        LimpaClausulaIn(1);
        for (int n : {164101, 164102, 164103}) InsereClausulaIn(1, n);
        QString sql;
        // The statement is kept as an array of text pieces closed by a null pointer. Joining them
        // here makes the test run the console's own selection, not a copy that could drift from
        // it.
        for (const char* const* l = edoc::manager::sql::kNFeSelecionada; *l; ++l) sql += QString::fromUtf8(*l) + "\n";
        // Opened after key 1 was filled, so that the three notes are in it. Inside this class the
        // name hides the inherited notas(int), which the tests here do not use.
        notas = selecao(sql);
    }
    void TearDown() override {
        // An empty function takes out the writer a test installed. That writer captures locals of
        // the test body, so it must not stay installed for the next test.
        edoc::expedicao::defineGeradorArquivoExpedicao({});
        ConsoleDocumentos::TearDown();
    }
    edoc::expedicao::ConsoleExpedicao c;
    QStringList linhas;
    std::unique_ptr<TQuery> notas;
};

TEST_F(ArquivosExpedicao, TheClientsLayoutsAreCheckedAndEachFileIsQueuedWithItsAttachment) {
    edoc::expedicao::enviarArquivosExpedicao(c, notas.get());
    // Three notes, but the two opening lines come once. The red line belongs to the note whose
    // client has an inactive layout; that note is skipped and the other two still go out.
    EXPECT_EQ(linhas, (QStringList{"  Configurando Layout Da Expedição para envio de email...", "  Carregando parâmetros...",
                                   "R Arquivo Expedição não enviado porque o Layout 16433 parametrizado nas Preferências do "
                                   "Cliente 6 não está Ativo."}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 7"), 2)
        << "the CSV and the JSON client each get their file";
    // Attachments first, since they refer to their notification by ID_NOTIFICACAO. Both tables are
    // emptied so that the queries below see the second run alone.
    exec("DELETE FROM KARVO.NOTIFICACAO_ANEXO");
    exec("DELETE FROM KARVO.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 7");

    // A writer that queues one file per note.
    QStringList escritos;
    edoc::expedicao::defineGeradorArquivoExpedicao([&](edoc::expedicao::ConsoleExpedicao& con,
                                                        const edoc::expedicao::DadosArquivo& d) {
        // Records the note and the number of rows handed over, so "16401:5" means note 16401 with
        // five rows of fields.
        escritos << d.documento + ":" + QString::number(d.campos->RecordCount());
        const QString arquivo = dir.file("EXPEDICAO_NF" + d.documento + ".csv");
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write("Nota Fiscal;Produto\n0016401;8001\n");
        // Closed before the queueing call, because the content has to be on disk when the file is
        // read as an attachment.
        f.close();
        con.FcontrolaExibicaoMSGExpedicao = 1;
        // The id is written in fixed notation without decimals. The default number format keeps
        // six significant digits and would turn an id such as 1641010 into an exponent.
        edoc::expedicao::gerarNotificacaoArquivoExpedicao(con, arquivo, "faturamento@abcdistribuidora.example",
                                                          d.codigo_empresa, d.documento,
                                                          QString::number(d.id_nota_fiscal, 'f', 0));
    });
    linhas.clear();
    // Takes one of the two clients served in the first run out of the second. With the third still
    // on an inactive layout, 16401 is the one note left for the writer.
    exec("UPDATE KARVO_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = 0 WHERE CODIGO_CLIENTE = 93102");
    edoc::expedicao::enviarArquivosExpedicao(c, notas.get());
    EXPECT_EQ(escritos, QStringList{"16401:5"}) << "the client without the switch gets nothing";
    EXPECT_FALSE(linhas.contains("  Envio de email com o Layout da Expedição finalizado."))
        << "the last note (inactive layout) sent nothing";
    // Joining the columns with '|' checks the whole notification in one comparison. The join to
    // the attachment also means that a notification without a file gives no row. The key is the
    // note's id, 164101, while the texts use its number, 16401.
    EXPECT_EQ(scalar("SELECT N.ASSUNTO || '|' || N.MENSAGEM || '|' || N.REMETENTE || '|' || N.DESTINATARIO || '|' || "
                     "N.CHAVE || '|' || N.TABELA || '|' || A.NOME_ARQUIVO FROM KARVO.NOTIFICACAO N, "
                     "KARVO.NOTIFICACAO_ANEXO A WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO AND N.ID_PROCESSO_NOTIFICACAO = 7")
                  .toString(),
              "Arquivo da expedição do pedido 16401|Segue em anexo o arquivo da expedição do seu pedido 16401.|"
              "expedicao@valeverde.example|faturamento@abcdistribuidora.example|164101|KARVO_NFE.NOTA_FISCAL|"
              "EXPEDICAO_NF16401.csv");
    // The attachment holds the file's bytes, unchanged, and not a path to it.
    EXPECT_EQ(scalar("SELECT A.ANEXO FROM KARVO.NOTIFICACAO_ANEXO A, KARVO.NOTIFICACAO N WHERE A.ID_NOTIFICACAO = "
                     "N.ID_NOTIFICACAO AND N.ID_PROCESSO_NOTIFICACAO = 7")
                  .toByteArray(),
              QByteArray("Nota Fiscal;Produto\n0016401;8001\n"));
}

TEST(FormatoTextoCampo, TheMaskSetsTheWidth) {
    // An empty mask or a single X sets no width and the value is just trimmed. From there on the
    // length rules: five X cut "Picanha" to "Pican", nine pad it with two blanks, and a null value
    // fills three X with three blanks.
    const struct {
        const char* mascara;
        QVariant valor;
        const char* texto;
    } casos[] = {{"", " Picanha ", "Picanha"}, {"X", "Picanha", "Picanha"}, {"XXXXX", "Picanha", "Pican"},
                 {"XXXXXXXXX", "Picanha", "Picanha  "}, {"XXX", QVariant(), "   "}, {"XXXX", 12.5, "12.5"}};
    for (const auto& c : casos) {
        QString t;
        edoc::expedicao::formatarTextoCampo(QString::fromLatin1(c.mascara), c.valor, t);
        EXPECT_EQ(t, QString::fromLatin1(c.texto)) << c.mascara;
    }
    // A number that is no valid file name stays inside the private folder.
    const QString caminho = edoc::expedicao::caminhoArquivoExpedicao("../12/3", ".csv");
    // The dots and slashes of "../12/3" are dropped, leaving 123, so the number cannot lead to
    // another directory.
    EXPECT_TRUE(caminho.endsWith("/EXPEDICAO_NF123.csv")) << caminho.toStdString();
    // absolutePath returns no closing slash while the private folder's name has one, hence the
    // slash added for the comparison.
    EXPECT_EQ(QFileInfo(caminho).absolutePath() + "/", edoc::GetNomeDiretorioTemp());
}

// The notification and its attachment are written together or not at all.
TEST_F(ArquivosExpedicao, NoNotificationLeavesWithoutItsFile) {
    const QString arquivo = dir.file("EXPEDICAO_NF16401.csv");
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write("x;y\n");
    f.close();
    karvo_test::FaultHarness h(*session, {"KARVO.NOTIFICACAO", "KARVO.NOTIFICACAO_ANEXO"});
    // Empties the log between runs, so the last line looked at by the check comes from the run
    // just made.
    h.reset = [&] { linhas.clear(); };
    h.check = [&](const karvo_test::FaultRun& r) {
        // Holds for failed and successful runs alike: whatever happens in between, the transaction
        // must be ended.
        EXPECT_FALSE(session->inTransaction());
        if (r.failed) {
            ASSERT_FALSE(linhas.isEmpty());
            EXPECT_TRUE(linhas.last().startsWith("R ocorreu um erro e não foi possível gerar na Notificação"));
        }
    };
    h.run([&] {
        edoc::expedicao::gerarNotificacaoArquivoExpedicao(c, arquivo, "a@b.example", 2, "16401", "164101");
        // The routine reports a failure as a red line and does not let it out. The line is turned
        // into an exception here, so that the harness can tell that the run failed.
        if (!linhas.isEmpty() && linhas.last().startsWith("R ")) throw std::runtime_error(linhas.last().toStdString());
    });
    // Without the text of process 7 nothing is queued.
    exec("UPDATE KARVO_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = NULL WHERE CODIGO_EMPRESA = 2");
    // The log still holds lines of the last run, and last() below must be the answer to this call.
    linhas.clear();
    edoc::expedicao::gerarNotificacaoArquivoExpedicao(c, arquivo, "a@b.example", 2, "16401", "164101");
    EXPECT_TRUE(linhas.last().startsWith("R Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto "
                                         "Texto não foi configurado!"));
    // The missing text is also left in the console's state, where later steps can read it without
    // searching the log.
    EXPECT_FALSE(c.vExisteAutoTexto);
}

}  // namespace
