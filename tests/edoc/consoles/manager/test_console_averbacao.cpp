// "Averbar Seguro" of the document-manager console on company 2's CT-e: an
// uncontrolled process refuses with its warning; otherwise the ticked CT-e
// go to the insurer's client and its answer is logged.
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/manager/edoc.h"
#include "integrations/clientes/averbacao.h"
#include "framework/routines/clausula_in.h"

#include "tests/edoc/consoles/manager/console_manager_test.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>

namespace {

using namespace edoc::seguro;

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
        exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 2", {{"p", manager.baseUrl().port()}});
        LimpaClausulaIn(15);
        InsereClausulaIn(15, 140003.0);
        auto c = std::make_unique<Roteiro>();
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
               auto marcaTodos = [&] {
                   for (q->First(); !q->Eof(); q->Next()) {
                       q->Edit();
                       q->FieldByName("SEL")->setValue(1);
                       q->Post();
                   }
               };
               marcaTodos();
               f.FSemControle = true;
               expect().expect(ui::Prompt::Warning, "Processo sem Controle.");
               f.btnAverbarSeguroManual->Click();
               EXPECT_TRUE(roteiro->chamadas.isEmpty());
               f.FSemControle = false;
               // CT-e 1403 is still in typing: it is named and not sent; the
               // demo's pending cancellation goes.
               f.btnAverbarSeguroManual->Click();
               EXPECT_EQ(roteiro->chamadas, (QList<int>{194002}));
               EXPECT_TRUE(f.RichProgresso->toPlainText().contains(
                   QString::fromUtf8("Averbação Seguro. CTe 1403 não enviado: o CT-e não tem o XML autorizado.")))
                   << f.RichProgresso->toPlainText().toStdString();
               // Authorised, it is endorsed.
               exec("UPDATE KARVO_FIS.CTE SET SITUACAO = 'A', ARQUIVO_CTE = '<cteProc/>' WHERE ID_CTE = 140003");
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

}  // namespace
