#pragma once
// The component console on company 1's CT-e (or trips) with the fake
// authority behind its CT-e component: what the CT-e command tests share.
#include "edoc/consoles/component/edoc_nativo.h"

#include "framework/routines/clausula_in.h"
#include "tests/fakes/sefaz_falsa.h"
#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/consts.h>

#include <algorithm>
#include <functional>

namespace karvo_test {

class ConsoleCTeTest : public DemoTest {
protected:
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 28), QTime(9, 30))};
    void SetUp() override {
        DemoTest::SetUp();
        novaSefaz();
        edoc::definePastaConfiguracao(dir.path());
    }
    void TearDown() override {
        console.reset();
        edoc::definePastaConfiguracao({});
        edoc::limparParametrosEdoc();
        sefaz.reset();
        DemoTest::TearDown();
    }
    // A fresh fake authority for the CT-e services of MT.
    void novaSefaz() {
        sefaz = std::make_unique<fakes::SefazFalsa>(dir.path());
        sefaz->escreveIni(dir.file("cteConfig.ini"), "MT", {"CTeStatusServicoV4", "CTeRecepcaoSincV4", "CTeConsultaV4"},
                          1500);
    }
    QString situacao(int id) {
        return scalar("SELECT SITUACAO FROM KARVO_FIS.CTE WHERE ID_CTE = :id", {{"id", id}}).toString();
    }
    // Opens the CT-e tab on company 1's CT-e (key 15), or the trip tab on its
    // trips (key 14), and runs `corpo` on the console shown.
    void naConsole(bool viagem, const std::function<void(TF_eDoc_Nativo&)>& corpo) {
        console = edoc::obterGerenciadorEdoc(1);
        ASSERT_TRUE(F_eDoc_Nativo);
        preparaConsole(*F_eDoc_Nativo);
        const int chave = viagem ? 14 : 15;
        LimpaClausulaIn(chave);
        auto q = session->prepare(viagem ? "SELECT ID_CTE_VIAGEM FROM KARVO_FIS.CTE_VIAGEM WHERE CODIGO_EMPRESA = 1"
                                         : "SELECT ID_CTE FROM KARVO_FIS.CTE WHERE CODIGO_EMPRESA = 1 ORDER BY 1");
        q->execute();
        while (q->next()) InsereClausulaIn(chave, q->value(0).toDouble());
        bool mostrado = false;
        expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
            mostrado = true;
            f.spdCTe->DiretorioXmlTomadorServico = dir.file("tomador");
            corpo(f);
            f.ModalResult = mrCancel;
        });
        if (viagem)
            F_eDoc_Nativo->gerenciarViagem();
        else
            F_eDoc_Nativo->gerenciarCTe();
        script->verify();
        EXPECT_TRUE(mostrado);
    }
    virtual void preparaConsole(TF_eDoc_Nativo&) {}
    // Ticks exactly the given CT-e of a grid's query.
    static void marca(TQuery* q, std::initializer_list<int> ids) {
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            q->FieldByName("SEL")->setValue(
                std::find(ids.begin(), ids.end(), q->FieldByName("ID_CTE")->AsInteger()) != ids.end() ? 1 : 0);
            q->Post();
        }
    }
    std::unique_ptr<fakes::SefazFalsa> sefaz;
    std::unique_ptr<IImplementsEdoc> console;
};

}  // namespace karvo_test
