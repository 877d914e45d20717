// "Averbar Seguro" of the document-manager console on company 2's CT-e: an
// uncontrolled process refuses with its warning; otherwise the ticked CT-e
// go to the insurer's client and its answer is logged.
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/manager/cancelamento_dialogo.h"
#include "edoc/consoles/manager/edoc.h"
#include "integrations/clientes/averbacao.h"
#include "framework/routines/clausula_in.h"

#include "tests/edoc/consoles/manager/console_manager_test.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>

namespace {

using namespace edoc::seguro;

// Puts a scripted client in the insurer's place, one that notes the id of each CT-e it is asked to
// endorse and gives a fixed answer with protocol P-1403. The tests drive the real console form
// against the fake manager and compare the noted ids with those that should have been sent.
// Between clicks they change the CT-e rows in the database, as situation, XML and company decide
// what goes out. The client is registered globally, so SetUp installs it and TearDown takes it
// away.
class Roteiro : public ClienteAverbacao {
public:
    QList<int> chamadas;
    TXMLAverbacao AverbaCTe(hostdb::Session&, int, double id_cte) override {
        chamadas << int(id_cte);
        TXMLAverbacao r;
        r.NumDoc = "1403";
        r.ProtocoloAverbacao = "P-1403";
        r.tipoRetorno = trTeste;
        return r;
    }
};

class ConsoleAverbacaoManager : public karvo_test::ConsoleManagerTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        manager.emOperacao();
        manager.cte();
        // The console is made on first use, so company 2's port already points at the fake when it
        // opens.
        exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 2", {{"p", manager.baseUrl().port()}});
        LimpaClausulaIn(15);
        InsereClausulaIn(15, 140003.0);
        auto c = std::make_unique<Roteiro>();
        // The raw pointer is taken before the move. The registry owns the client from then on, and
        // the pointer is good only until TearDown registers nullptr.
        roteiro = c.get();
        registraClienteAverbacao(std::move(c));
    }
    void TearDown() override {
        registraClienteAverbacao(nullptr);
        ConsoleManagerTest::TearDown();
    }
    Roteiro* roteiro = nullptr;
};

TEST_F(ConsoleAverbacaoManager, AnUncontrolledProcessRefusesAndAControlledOneEndorses) {
    mostra([&] { console().gerenciarCTe(); },
           [&](TF_eDoc& f) {
               TQuery* q = f.Q_Cte;
               // Ticks through the dataset, not the grid. The click after the refusal still uses
               // the first ticks; the later clicks tick again.
               auto marcaTodos = [&] {
                   for (q->First(); !q->Eof(); q->Next()) {
                       q->Edit();
                       q->FieldByName("SEL")->setValue(1);
                       q->Post();
                   }
               };
               marcaTodos();
               f.FSemControle = true;
               // The expectation is set before the click, because the warning comes up during it.
               expect().expect(ui::Prompt::Warning, "Processo sem Controle.");
               f.btnAverbarSeguroManual->Click();
               EXPECT_TRUE(roteiro->chamadas.isEmpty());
               f.FSemControle = false;
               // CT-e 1403 is still in typing: it is named and not sent;
               // company 1's pending cancellation (CT-e 1942) is not this
               // console's, a pending one of company 2 goes.
               f.btnAverbarSeguroManual->Click();
               // CT-e 1403 is id 140003, the only one in list 15. It stays out of the calls, and
               // the log names it by its number.
               EXPECT_EQ(roteiro->chamadas, QList<int>{});
               EXPECT_TRUE(f.RichProgresso->toPlainText().contains(
                   QString::fromUtf8("Averbação Seguro. CTe 1403 não enviado: o CT-e não tem o XML autorizado.")))
                   << f.RichProgresso->toPlainText().toStdString();
               // Moving 194002 to company 2 is enough to have it sent, though it was never put in
               // list 15.
               exec("UPDATE KARVO_FIS.CTE SET CODIGO_EMPRESA = 2 WHERE ID_CTE = 194002");
               marcaTodos();
               f.btnAverbarSeguroManual->Click();
               EXPECT_EQ(roteiro->chamadas, (QList<int>{194002}));
               // Authorised, it is endorsed.
               exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'A', ARQUIVO_CTE = '<cteProc/>' WHERE ID_CTE = 140003");
               // Cleared so that the next comparison sees this click alone. It expects only
               // 140003, so 194002, answered before, must not go a second time.
               roteiro->chamadas.clear();
               marcaTodos();
               f.btnAverbarSeguroManual->Click();
               EXPECT_EQ(roteiro->chamadas, (QList<int>{140003}));
               EXPECT_TRUE(f.RichProgresso->toPlainText().contains(
                   QString::fromUtf8("Averbação Seguro. CTe 1403 Averbado com Sucesso! Protocolo Averbação: P-1403")))
                   << f.RichProgresso->toPlainText().toStdString();
               EXPECT_TRUE(f.btnAverbarSeguro->parentWidget() == f.TabSheetViagem);
           });
}

// A CT-e cancelled on company 2's console: the endorsement that follows
// cancels that CT-e's endorsement only; company 1's pending CT-e 1942 stays
// pending for company 1.
TEST_F(ConsoleAverbacaoManager, TheCancellationsEndorsementStaysWithTheConsolesCompany) {
    // SetUp turns on the manager's CT-e service; cancelling needs this one as well.
    manager.cancelamentos();
    exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 140003");
    mostra([&] { console().gerenciarCTe(); },
           [&](TF_eDoc& f) {
               TQuery* q = f.Q_Cte;
               for (q->First(); !q->Eof(); q->Next()) {
                   q->Edit();
                   q->FieldByName("SEL")->setValue(1);
                   q->Post();
               }
               // Both answers are scripted before cancelarFacade runs: first the confirmation,
               // then the dialog that takes the justification.
               expect().expect(ui::Prompt::Box, "Deseja realmente Cancelar esta(s) CTe(s)?", IDYES);
               expect().expectModal<TF_eDocCancelamento>([](TF_eDocCancelamento& d) {
                   d.MemoJustificativaCancelamento->setText(QString::fromUtf8("Frete lançado em duplicidade"));
                   d.B_SairClick(d.B_Sair);
               });
               f.cancelarFacade();
           });
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_FIS.CTE WHERE ID_CTE = 140003").toString(), "C");
    // The cancellation itself calls the insurer's client, without a click on the endorsement
    // button, and only for the CT-e just cancelled.
    EXPECT_EQ(roteiro->chamadas, (QList<int>{140003}));
    // Still 'P': a run that took every company's pending rows would have sent 194002 too.
    EXPECT_EQ(scalar("SELECT SITUACAO_AVERBACAO FROM KARVO_FIS.CTE_SEGURO WHERE ID_CTE = 194002").toString(), "P");
}

}  // namespace
