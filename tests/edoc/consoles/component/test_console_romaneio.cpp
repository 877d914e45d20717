// The component console on a shipment: its trip's CT-e and its MDF-e tabs
// beside the notes, "Desfazer Faturamento" takes the ticked notes out of
// billing, "Monitoramento" sends the trip of the ticked notes' shipments,
// and "Reenvia Email" queues the carrier's e-mails of the shipment.
#include "edoc/consoles/component/edoc_nativo.h"
#include "framework/routines/clausula_in.h"
#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>

namespace {

class ConsoleRomaneio : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        edoc::definePastaConfiguracao(dir.file("sem-ini"));
    }
    void TearDown() override {
        console.reset();
        edoc::definePastaConfiguracao({});
        edoc::limparParametrosEdoc();
        DemoTest::TearDown();
    }
    void abre(double romaneio, const std::function<void(TF_eDoc_Nativo&)>& passos) {
        console = edoc::obterGerenciadorEdoc(1);
        LimpaClausulaIn(14);
        InsereClausulaIn(14, romaneio);
        expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
                passos(f);
                f.ModalResult = mrCancel;
            });
        console->gerenciarRomaneio();
        script->verify();
    }
    std::unique_ptr<IImplementsEdoc> console;
};

// Shipment 15601's notes ride on trip 12401, and manifest 10 carries the
// shipment: both tabs are there when the console opens on the notes, and
// the CT-e worked on the trip tab are ticked again in the trip's list, whose
// selection buttons work on it.
TEST_F(ConsoleRomaneio, TheShipmentsTripAndManifestTabsOpenBesideItsNotes) {
    abre(15601, [&](TF_eDoc_Nativo& f) {
        EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheetRomaneio);
        ASSERT_TRUE(f.TabSheetViagem->TabVisible());
        EXPECT_EQ(f.Q_Viagem->RecordCount(), 6);
        ASSERT_TRUE(f.TabSheetMDFe->TabVisible());
        ASSERT_EQ(f.Q_MDFe->RecordCount(), 1);
        EXPECT_EQ(f.Q_MDFe->FieldByName("ID_MDFE")->AsInteger(), 194010);

        f.PageControl1->setActivePage(f.TabSheetViagem);
        f.PageControl1Change(f.PageControl1);
        TQuery* trabalhados = f.Q_CTeSelecionado;
        trabalhados->Close();
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 124003);
        trabalhados->Open();
        f.remarcarSelecaoCTe(trabalhados);
        ASSERT_TRUE(f.Q_Viagem->Locate("ID_CTE", 124003));
        EXPECT_EQ(f.Q_Viagem->FieldByName("SEL")->AsInteger(), 1);
        EXPECT_EQ(f.RichProgresso->toPlainText().toStdString(), "") << "no error of the notes' list";

        // The selection buttons work the page showing, not the notes.
        auto marcados = [](TQuery* q) {
            int n = 0;
            for (q->First(); !q->Eof(); q->Next()) n += q->FieldByName("SEL")->AsInteger();
            return n;
        };
        const int notas = marcados(f.Q_Romaneio);
        f.btnLimpar->Click();
        EXPECT_EQ(marcados(f.Q_Viagem), 0);
        f.btnSelecionarTodos->Click();
        EXPECT_EQ(marcados(f.Q_Viagem), 6);
        EXPECT_EQ(marcados(f.Q_Romaneio), notas);
    });
    // A shipment outside any trip and manifest: the notes alone.
    abre(15602, [&](TF_eDoc_Nativo& f) {
        EXPECT_FALSE(f.TabSheetViagem->TabVisible());
        EXPECT_FALSE(f.TabSheetMDFe->TabVisible());
    });
}

TEST_F(ConsoleRomaneio, UndoOfTheShipmentsBilling) {
    abre(16803, [&](TF_eDoc_Nativo& f) {
        // Opened with the company's certificate, nothing run yet: the extras are on.
        EXPECT_TRUE(f.btnDocumentos->isEnabled());
        EXPECT_TRUE(f.btnComprovante->isEnabled());
        EXPECT_FALSE(f.lblInfoDataCertificado->text().isEmpty());
        EXPECT_TRUE(f.btnDesfazer->isEnabled());
        // Declining stops before anything is written.
        expect().expect(ui::Prompt::Question, "Deseja desfazer o faturamento", mrNo);
        f.btnDesfazer->Click();
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 16803"), 2);
        expect()
            .expect(ui::Prompt::Question, "Deseja desfazer o faturamento", mrYes)
            .expect(ui::Prompt::Information, QString::fromUtf8("Processamento Concluído!"));
        f.btnDesfazer->Click();
        EXPECT_TRUE(f.btnEnvia->isEnabled()) << "the buttons back";
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 16803"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = 168050"), 0);
}

TEST_F(ConsoleRomaneio, AnUntickedReDeliveryOrderIsAskedAbout) {
    exec("UPDATE KARVO_VEN.PEDIDO SET REENTREGA = 1 WHERE SEQUENCIAL_PEDIDO = "
         "(SELECT SEQUENCIAL_PEDIDO FROM KARVO_MAT.NOTA_SAIDA NS, KARVO_NFE.NOTA_FISCAL NF "
         "  WHERE NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND NF.ID_NOTA_FISCAL = 168051)");
    const QString pergunta = QString::fromUtf8(
        "Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?");
    abre(16803, [&](TF_eDoc_Nativo& f) {
        QStringList reentrega;
        for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next()) {
            reentrega << f.Q_Romaneio->FieldByName("ID_NOTA_FISCAL")->AsString() + ":" +
                             f.Q_Romaneio->FieldByName("REENTREGA")->AsString();
            EXPECT_EQ(f.Q_Romaneio->FieldByName("QTDE_REENTREGA")->AsInteger(), 1);
            f.Q_Romaneio->Edit();
            f.Q_Romaneio->FieldByName("SEL")->setValue(f.Q_Romaneio->FieldByName("ID_NOTA_FISCAL")->AsInteger() == 168051 ? 0 : 1);
            f.Q_Romaneio->Post();
        }
        EXPECT_EQ(reentrega, (QStringList{"168050:Não", "168051:Sim"}));
        expect()
            .expect(ui::Prompt::Question, "Deseja desfazer o faturamento", mrYes)
            .expect(ui::Prompt::Question, pergunta, mrNo);
        f.btnDesfazer->Click();
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 16803"), 2);
        // Both ticked: nothing to ask.
        f.btnSelecionarTodos->Click();
        expect()
            .expect(ui::Prompt::Question, "Deseja desfazer o faturamento", mrYes)
            .expect(ui::Prompt::Information, QString::fromUtf8("Processamento Concluído!"));
        f.btnDesfazer->Click();
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 16803"), 0);
}

// "Monitoramento" sends the trip of the ticked notes' shipments, whatever an
// earlier action left in key 1; nothing ticked, or nothing ready to go, is
// said instead of sending nothing in silence.
TEST_F(ConsoleRomaneio, MonitoramentoSendsTheTripOfTheTickedNotesShipments) {
    exec("UPDATE KARVO_VEN.TRANSPORTADORA SET UTILIZA_SISTEMA_MONITORAMENTO = 1 WHERE SEQUENCIAL_TRANSPORTADORA = 16801");
    exec("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = 16802");
    const QString pergunta = QString::fromUtf8("Confirma o envio do XML Viagem para Monitoramento?");
    const QString semCliente = QString::fromUtf8(
        "Falha ao enviar o XML da Viagem Monitoramento do Romaneio: 16802. Erro: Integração de monitoramento de "
        "viagens não disponível nesta instalação.");
    abre(16802, [&](TF_eDoc_Nativo& f) {
        ASSERT_TRUE(f.BtnMonitoramento->isEnabled());
        auto marca = [&](int id) {
            TQuery* q = f.Q_Romaneio;
            for (q->First(); !q->Eof(); q->Next()) {
                q->Edit();
                q->FieldByName("SEL")->setValue(q->FieldByName("ID_NOTA_FISCAL")->AsInteger() == id ? 1 : 0);
                q->Post();
            }
        };
        auto log = [&] { return f.RichProgresso->toPlainText(); };
        // Nothing ticked: key 1 as an earlier action left it does not count.
        marca(0);
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 168030);
        expect()
            .expect(ui::Prompt::Question, pergunta, mrYes)
            .expect(ui::Prompt::Warning, QString::fromUtf8("Atenção! Selecione uma nota para prosseguir!"));
        f.BtnMonitoramento->Click();
        EXPECT_FALSE(log().contains("Romaneio: 16802")) << log().toStdString();
        marca(168030);
        expect().expect(ui::Prompt::Question, pergunta, mrNo);
        f.BtnMonitoramento->Click();
        EXPECT_FALSE(log().contains("Romaneio: 16802")) << "declined";
        LimpaClausulaIn(1);
        expect().expect(ui::Prompt::Question, pergunta, mrYes);
        f.BtnMonitoramento->Click();
        EXPECT_TRUE(log().contains(semCliente)) << log().toStdString();
        // The trip sent already: the clerk is told nothing went.
        exec("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'A' WHERE SEQUENCIAL_ROMANEIO = 16802");
        expect()
            .expect(ui::Prompt::Question, pergunta, mrYes)
            .expect(ui::Prompt::Warning, QString::fromUtf8("Nenhum XML de Viagem foi enviado para o Monitoramento"));
        f.BtnMonitoramento->Click();
    });
}

// Shipment 16802's authorised Supplier Pay note ticked alone: "Envia" and
// "Resolve" refuse it, and nothing of what follows them runs (no billing
// or bank-slip request to Supplier Pay, no card capture, no carrier e-mail).
TEST_F(ConsoleRomaneio, ARefusedSendOrResolveIsFollowedByNothing) {
    const QString notificacoes = "SELECT COUNT(*) FROM KARVO.NOTIFICACAO WHERE TABELA = 'KARVO_NFE.NOTA_FISCAL'";
    const int antes = conta(notificacoes);
    abre(16802, [&](TF_eDoc_Nativo& f) {
        TQuery* q = f.Q_Romaneio;
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            q->FieldByName("SEL")->setValue(q->FieldByName("ID_NOTA_FISCAL")->AsInteger() == 168030 ? 1 : 0);
            q->Post();
        }
        expect().expect(ui::Prompt::Warning, QString::fromUtf8("Atenção! Somente é permitido enviar NFe em Digitação!"));
        f.btnEnvia->Click();
        expect().expect(ui::Prompt::Warning,
                        QString::fromUtf8("Atenção! Somente é permitido resolver NFe em Processamento!"));
        f.btnResolve->Click();
        EXPECT_FALSE(f.RichProgresso->toPlainText().contains("Supplier Pay")) << f.RichProgresso->toPlainText().toStdString();
        EXPECT_FALSE(f.RichProgresso->toPlainText().contains(QString::fromUtf8("Vendas Cartão")))
            << f.RichProgresso->toPlainText().toStdString();
        EXPECT_TRUE(f.btnEnvia->isEnabled());
    });
    EXPECT_EQ(conta(notificacoes), antes) << "no carrier e-mail queued";
    EXPECT_TRUE(scalar("SELECT NVL(SUPPLIER_PAY_DATA_FATURAMENTO, SUPPLIER_PAY_DATA_BOLETOS) FROM KARVO_NFE.NOTA_FISCAL "
                       "WHERE ID_NOTA_FISCAL = 168030")
                    .isNull());
}

TEST_F(ConsoleRomaneio, AnAuthorisedNoteIsNotUndone) {
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 168051");
    abre(16803, [&](TF_eDoc_Nativo& f) {
        f.btnSelecionarTodos->Click();
        expect().expect(ui::Prompt::Warning,
                        QString::fromUtf8("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"));
        f.btnDesfazer->Click();
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 16803"), 2);
}

}  // namespace
