// The component console on demo shipment 18010 (company 2 switched to the
// components): "Comprovantes" leaves out and names a note in typing, the
// documents' print check stops at it, "Certificados" runs that check, and the
// shipping files of the shipment go to the client of each layout.
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/dialogs/impressao_comprovantes.h"
#include "framework/routines/clausula_in.h"
#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <report/document.h>
#include <ui/consts.h>
#include <ui/controls.h>

namespace {

// Each test hands its steps to abre(), which runs them inside the modal console and keeps what
// would have been shown as reports in relatorios. The demo database, the temporary folder and the
// prompt script come from the base fixture.
class ConsoleDocumentosNativo : public karvo_test::DemoTest {
protected:
    // The base goes first, since dir and exec() come from it. The rows and the session's company
    // must be set before abre() obtains the console for company 2.
    void SetUp() override {
        DemoTest::SetUp();
        edoc::definePastaConfiguracao(dir.file("sem-ini"));
        exec("UPDATE KARVO_NFE.PARAMETROS SET MENSAGEIRO = 'N' WHERE CODIGO_EMPRESA = 2");
        exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(2); END;");
    }
    void TearDown() override {
        // The console goes before the folder setting and the parameters are reset and before the
        // base takes down what it ran on.
        console.reset();
        edoc::definePastaConfiguracao({});
        edoc::limparParametrosEdoc();
        DemoTest::TearDown();
    }
    void abre(const std::function<void(TF_eDoc_Nativo&)>& passos) {
        console = edoc::obterGerenciadorEdoc(2);
        LimpaClausulaIn(14);
        // gerenciarRomaneio() takes no argument, so the shipment is named through IN list 14. The
        // list is emptied first, so that 18010 is its one entry.
        InsereClausulaIn(14, 18010);
        // The whole dialogue is scripted before gerenciarRomaneio(), because that call blocks in
        // the modal form. The order counts: the certificate error comes first, then the console.
        expect()
            .expect(ui::Prompt::Error, "Certificado digital não configurado")
            .expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
                // Takes the place of the preview: the text items of a page are joined with '|' and
                // the pages with '#', so a test can search a whole report as one string.
                f.mostrarRelatorio = [this](report::Document& d, bool) {
                    QStringList textos;
                    for (const auto& p : d.layOut().pages) textos << p.texts().join('|');
                    relatorios << std::make_pair(d.title, textos.join('#'));
                };
                f.btnSelecionarTodos->Click();
                passos(f);
                // This ends the modal loop. A failed ASSERT inside passos returns from that lambda
                // alone, so this line is still reached and the test does not hang.
                f.ModalResult = mrCancel;
            });
        console->gerenciarRomaneio();
        script->verify();
    }
    QString log(TF_eDoc_Nativo& f) { return f.RichProgresso->Lines().join("\n"); }
    std::unique_ptr<IImplementsEdoc> console;
    // Title and text of each report, in the order shown. It grows with every click, so a test that
    // counts reports after a second click has to clear it first, and it can still be read after
    // the console has closed.
    QList<std::pair<QString, QString>> relatorios;
};

TEST_F(ConsoleDocumentosNativo, ReceiptsLeaveOutTheTypedNoteAndNameIt) {
    // 'D' is a note in typing. The row with ID 180102 is note number 18002, the number the
    // warnings use.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 180102");
    abre([&](TF_eDoc_Nativo& f) {
        f.habilitarBotoes(true, true);  // as with a certificate
        ASSERT_TRUE(f.btnComprovante->isEnabled());
        // The warning once the others went out.
        expect()
            .expectModal<TF_eDoc_Impressao_Comprovantes>([](TF_eDoc_Impressao_Comprovantes& d) {
                d.vVisualiza = true;
                d.ModalResult = mrOk;
            })
            .expect(ui::Prompt::Warning, QString::fromUtf8("Os Documentos 18002 não serão impressos"));
        // One click runs the dialog, both reports and the warning before it returns, so both
        // expectations have to be queued beforehand.
        f.btnComprovante->Click();
        ASSERT_EQ(relatorios.size(), 2);
        EXPECT_EQ(relatorios[0].first, "Comprovante de Entrega");
        EXPECT_TRUE(relatorios[0].second.contains("18001"));
        EXPECT_FALSE(relatorios[0].second.contains("18002"));
        EXPECT_EQ(relatorios[1].first, QString::fromUtf8("Relação de Canhotos"));
        // The receipt list is searched for "No. 18002", while the delivery receipt may not hold
        // the bare number anywhere.
        EXPECT_FALSE(relatorios[1].second.contains("No. 18002"));
        EXPECT_TRUE(f.btnComprovante->isEnabled());

        // The dialog cancelled: nothing printed, and the warning does not say otherwise.
        relatorios.clear();
        expect()
            .expectModal<TF_eDoc_Impressao_Comprovantes>([](TF_eDoc_Impressao_Comprovantes& d) { d.ModalResult = mrCancel; })
            .expect(ui::Prompt::Warning, QString::fromUtf8("Os Documentos 18002 não serão impressos pois não se encontram "
                                                           "Autorizados, Cancelados ou Denegados!"));
        // With the dialog cancelled the warning still names 18002, now matched with its reason,
        // and the cleared list must stay empty.
        f.btnComprovante->Click();
        EXPECT_TRUE(relatorios.isEmpty());

        // "Certificados" runs the print check over the same selection.
        expect().expect(ui::Prompt::Warning,
                        QString::fromUtf8("Não é permitido a impressão dos Documentos da(s) nota(s) 18002 pois"));
        // The print check warns and then raises EAbort, which leaves Click() and has to be caught
        // here, or it would end the test's steps.
        EXPECT_THROW(f.BtnCertificados->Click(), EAbort);
    });
}

// The duplicates show before the print check, which then stops the slips, the voucher and the lists.
TEST_F(ConsoleDocumentosNativo, DuplicatesShowBeforeThePrintCheckStops) {
    // The rows for one duplicate, parents first: billing kind 18001, the order that uses it, the
    // print layout, the title 18001/1 of 1484.50 due in 28 days, and last the link from the title
    // to note and order 180101.
    exec("INSERT INTO KARVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (18001, 'Carteira', 'CA')");
    exec("UPDATE KARVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 18001 WHERE SEQUENCIAL_PEDIDO = 180101");
    exec("UPDATE KARVO.CONFIG_KARVO SET IMPRIME_DUPLICATA = 'padrao'");
    exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
         "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) VALUES (180101, 2, 7602, '18001/1', TRUNC(SYSDATE), "
         "TRUNC(SYSDATE) + 28, 1484.50, 18001)");
    exec("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
         "SEQUENCIAL_PEDIDO) VALUES (180101, 180101, 180101)");
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 180102");
    abre([&](TF_eDoc_Nativo& f) {
        f.habilitarBotoes(true, true);
        expect().expect(ui::Prompt::Warning,
                        QString::fromUtf8("Não é permitido a impressão dos Documentos da(s) nota(s) 18002 pois"));
        // The abort comes from note 18002 in typing, yet the duplicate of 18001 has been shown by
        // then, as the count after the console closes proves.
        EXPECT_THROW(f.btnDocumentos->Click(), EAbort);
        EXPECT_TRUE(f.btnDocumentos->isEnabled()) << "the buttons come back";
    });
    QStringList titulos;
    for (const auto& r : relatorios) titulos << r.first;
    // Exactly one report: none would mean the check ran before the duplicates, and more would mean
    // that the documents behind the check were printed too.
    ASSERT_EQ(titulos.size(), 1) << titulos.join(',').toStdString();
    EXPECT_TRUE(relatorios[0].second.contains("18001/1")) << "the duplicate of the note's title";
}

TEST_F(ConsoleDocumentosNativo, TheShipmentsFilesGoToTheClientOfEachLayout) {
    // Calls the sending step directly with the ticked notes, without a button or a dialog between.
    abre([&](TF_eDoc_Nativo& f) { f.enviarArquivosExpedicao(f.selecionarNFe()); });
    // The list is ordered by notification ID, so the string also fixes the order of creation, note
    // 18001 to 18006. Each pair joins a client's address to its file, and the extension follows
    // the layout: .txt for four notes, .json for 18005, .csv for 18006.
    EXPECT_EQ(scalar("SELECT LISTAGG(N.DESTINATARIO || ' ' || A.NOME_ARQUIVO, ',') WITHIN GROUP (ORDER BY N.ID_NOTIFICACAO) "
                     "FROM KARVO.NOTIFICACAO N, KARVO.NOTIFICACAO_ANEXO A WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO "
                     "AND N.ID_PROCESSO_NOTIFICACAO = 7")
                  .toString(),
              "expedicao7602@clientes.example EXPEDICAO_NF18001.txt,expedicao7603@clientes.example EXPEDICAO_NF18002.txt,"
              "expedicao7605@clientes.example EXPEDICAO_NF18003.txt,expedicao11201@clientes.example EXPEDICAO_NF18004.txt,"
              "expedicao11202@clientes.example EXPEDICAO_NF18005.json,expedicao14402@clientes.example EXPEDICAO_NF18006.csv");
    // The key less 162100 must be the order number in the subject: a key of 180101 gives 18001.
    // Oracle gives || and - the same precedence, so without the brackets it would try to subtract
    // from the joined text.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.NOTIFICACAO N WHERE N.ID_PROCESSO_NOTIFICACAO = 7 AND N.ASSUNTO = "
                    "'Arquivo da expedição do pedido ' || (N.CHAVE - 162100)"),
              6)
        << "the subject names each note's order";
}

}  // namespace
