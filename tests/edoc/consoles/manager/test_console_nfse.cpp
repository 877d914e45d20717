// The NFS-e tab of both consoles on the demo's service notes: the grid of the
// handed-over notes, the empty key, "Envia" of the Quarvel branch from the
// manager console and of company 1 from the component console, the status
// button and "Reenvia Email".
#include "edoc/consoles/shared/aba_nfse.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/nfse/dialogs/seta_chave_nfse.h"
#include "edoc/consoles/manager/edoc.h"
#include "framework/routines/clausula_in.h"

#include "tests/edoc/consoles/manager/console_manager_test.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

namespace {

// Service notes are handed over in clause key 10, sent to the fake manager, and then checked in
// the batch text it received and in the status stored in the database. SetUp writes the fake's
// port for companies 1 and 1960, since the tests send for both. Each test calls chave() before
// opening a console, because that call chooses whose four notes are listed. Sending opens one key
// dialog per note, so that many modal handlers must be queued before the click.
class ConsoleNFSe : public karvo_test::ConsoleManagerTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        manager.emOperacao();
        manager.nfse();
        exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA IN (1, 1960)",
             {{"p", manager.baseUrl().port()}});
    }
    // Puts four consecutive ids in key 10 after emptying it: 196001 to 196004 for company 1, and
    // 196005 to 196008 for any other value passed.
    void chave(int empresa) {
        LimpaClausulaIn(10);
        for (int id = empresa == 1 ? 196001 : 196005, n = 0; n < 4; ++id, ++n) InsereClausulaIn(10, id);
    }
    QString situacao(int id) {
        return scalar("SELECT SITUACAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :i", {{"i", id}}).toString();
    }
    // Only these notes ticked.
    static void so(TQuery* q, std::initializer_list<int> ids) {
        // Takes the query and not a form, so it serves both console classes. Each row is posted at
        // 0 first, because the notes arrive ticked and the ones not named would otherwise be sent
        // too.
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            q->FieldByName("SEL")->setValue(0);
            q->Post();
        }
        for (int id : ids) {
            ASSERT_TRUE(q->Locate("ID_NOTA_FISCAL", id)) << id;
            q->Edit();
            q->FieldByName("SEL")->setValue(1);
            q->Post();
        }
    }
};

TEST_F(ConsoleNFSe, TheTabListsTheHandedOverNotesAndAnEmptyKeyShowsNoConsole) {
    chave(1960);
    mostra([&] { console().gerenciarNFSe(10); },
           [&](TF_eDoc& f) {
               for (TTabSheet* t : {f.TabSheetNFe, f.TabSheetRomaneio, f.TabSheetOrdemCompra, f.TabSheetViagem,
                                    f.TabSheetCTe, f.TabSheetMDFe})
                   EXPECT_FALSE(t->TabVisible());
               EXPECT_TRUE(f.abaNFSeAtiva());
               EXPECT_TRUE(f.btnComprovante->isHidden());
               TcxGridDBTableView* v = f.abaNFSe().cxGridNFSeDBTb;
               const QStringList titulos = {"", "Mod", "Esp", "Série", "Documento", "Situação", "Modo", "Destinatário",
                                            "Razão Social", "Emissão", "Valor Total", "Usuário Criação", "ID",
                                            "Chave Acesso"};
               for (int i = 0; i < titulos.size(); ++i) EXPECT_EQ(v->Columns(i)->Caption(), titulos[i]) << i;
               EXPECT_EQ(f.Q_NFSe->FieldByName("VALOR_TOTAL")->DisplayFormat(), "#,0.00");
               ASSERT_TRUE(f.Q_NFSe->Locate("ID_NOTA_FISCAL", 196007));
               EXPECT_EQ(f.Q_NFSe->FieldByName("VALOR_TOTAL")->DisplayText(), "3.000,00");
               EXPECT_EQ(f.Q_NFSe->FieldByName("CODIGO_ENTIDADE_DEST")->AsInteger(), 19601);
               // Inverting gives zero selected notes, which can happen only if all of them were
               // ticked on opening.
               f.b_InverterSelecao->Click();
               EXPECT_EQ(f.selecionarNFe()->RecordCount(), 0) << "every D note starts ticked";
               f.b_SelecionarTodos->Click();
               EXPECT_EQ(f.selecionarNFe()->RecordCount(), 4);
               EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 10"), 4) << "the list's key stays";
               // The status button sends nothing on this tab.
               const int pedidos = manager.requests().size();
               // The request count is taken before the click and compared after it, so earlier
               // requests made while the console opened do not disturb the check.
               f.btnAtualizaStatus->Click();
               EXPECT_EQ(manager.requests().size(), pedidos);
               EXPECT_EQ(f.lblSefaz->text(), "-");
               EXPECT_FALSE(f.comboModo->isEnabled());
           });
    // The same call with key 10 emptied shows the warning and opens no console.
    LimpaClausulaIn(10);
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    console().gerenciarNFSe(10);
    script->verify();
}

TEST_F(ConsoleNFSe, TheQuarvelBranchSendsFromTheManagerConsoleAndReSendsTheEmails) {
    chave(1960);
    mostra([&] { console().gerenciarNFSe(10); },
           [&](TF_eDoc& f) {
               so(f.Q_NFSe, {196005, 196007, 196008});
               // One handler is queued for each of the three ticked notes. Each dialog is expected
               // to show 9608 and is cancelled, and the notes still end as authorised: cancelling
               // does not undo the send.
               for (int i = 0; i < 3; ++i)
                   expect().expectModal<TF_eDocSetaChaveNFSe>([](TF_eDocSetaChaveNFSe& d) {
                       EXPECT_EQ(d.edNFSe->Text(), "9608");
                       d.ModalResult = mrCancel;
                   });
               f.btnEnvia->Click();
               // value(0) yields an empty string when nothing was sent, so the checks below fail
               // with a message instead of reading outside the list.
               const QStringList lote = manager.enviosNFSe.value(0).split("\r\n");
               EXPECT_EQ(lote.mid(0, 2), (QStringList{"formato=tx2", "nomecidade=Quarvel"}));
               EXPECT_EQ(lote.count("INCLUIRRPS"), 3);
               // Two notes with two titles each make the 4 blocks; the third note adds none. The
               // service blocks are counted by item, so 4 of them come from three notes.
               EXPECT_EQ(lote.count("INCLUIRFATURA"), 4) << "the two notes with two titles";
               EXPECT_EQ(lote.count("INCLUIRSERVICO"), 4) << "one block per item";
               EXPECT_TRUE(f.btnEnvia->isEnabled());
               // Only authorised or cancelled notes go by e-mail.
               so(f.Q_NFSe, {196005, 196006});
               // Note 196005 was authorised by the send above, while 196006 was left unticked and
               // is still "D", so the warning names 9606 alone.
               expect().expect(ui::Prompt::Warning, "Para a(s) NFSe(s) 9606 selecionada(s)");
               f.btnReenvia->Click();
               so(f.Q_NFSe, {196005});
               expect().expect(ui::Prompt::Box, "Deseja reenviar o email da NFS-e?", IDYES);
               f.btnReenvia->Click();
               EXPECT_EQ(manager.emailsNFSe.size(), 2) << "the taker's two billing addresses";
           });
    // Read once the console has closed. The note that was not ticked keeps its "D", so the send
    // touched the selection alone.
    for (int id : {196005, 196007, 196008}) EXPECT_EQ(situacao(id), "A") << id;
    EXPECT_EQ(situacao(196006), "D");
}

TEST_F(ConsoleNFSe, CompanyOneSendsThreeNotesFromTheComponentConsole) {
    chave(1);
    // Set up as the manager console sets it up: the company's own cookie.
    manager.expectCookie(QNetworkCookie("ManagerAPIWeb", "cnpj=11222333000181&grupo=VALEVERDE&usuario=edoc&senha=demo"));
    auto* f = TForm::Create<TF_eDoc_Nativo>(nullptr);
    // Frees the form when the test function ends by any path, an exception included, because the
    // form is held by a plain pointer.
    struct Libera {
        TF_eDoc_Nativo* f;
        ~Libera() { f->Free(); }
    } libera{f};
    // The console itself is shown as a modal form, so its handler is queued before gerenciarNFSe
    // is called. The three dialog handlers are queued inside it, and setting ModalResult lets the
    // call return.
    expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& c) {
        so(c.Q_NFSe, {196001, 196002, 196003});
        for (int i = 0; i < 3; ++i)
            expect().expectModal<TF_eDocSetaChaveNFSe>([](TF_eDocSetaChaveNFSe& d) { d.ModalResult = mrCancel; });
        c.btnEnvia->Click();
        c.ModalResult = mrCancel;
    });
    f->gerenciarNFSe(10);
    script->verify();
    const QStringList lote = manager.enviosNFSe.value(0).split("\r\n");
    // This batch has a "padrao" line between the format and the city, which the batch of company
    // 1960 does not have.
    EXPECT_EQ(lote.mid(0, 3), (QStringList{"formato=tx2", "padrao=TecnoNFSe", QString::fromUtf8("nomecidade=Rondonópolis")}));
    EXPECT_EQ(lote.count("INCLUIRRPS"), 3);
    for (int id : {196001, 196002, 196003}) EXPECT_EQ(situacao(id), "A") << id;
    EXPECT_EQ(situacao(196004), "D");
}

}  // namespace
