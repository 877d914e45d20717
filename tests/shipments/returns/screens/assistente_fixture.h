#pragma once
// The demo plant with the global look-up forms, a return context and the
// returns wizard, freed after each test.

#include "shipments/returns/screens/devolucao_mercadoria_assistente.h"

#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global2.h"
#include "tests/support/demo_fixture.h"

namespace karvo_test {

class AssistenteTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        F_PesquisaGlobal = TForm::Create<TF_PesquisaGlobal>(nullptr);
        F_PesquisaGlobal2 = TForm::Create<TF_PesquisaGlobal2>(nullptr);
    }
    void TearDown() override {
        if (w) w->Free();
        w = nullptr;
        F_DevolucaoMercadoria = nullptr;
        F_PesquisaGlobal->Free();
        F_PesquisaGlobal2->Free();
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal2 = nullptr;
        DemoTest::TearDown();
    }

    shipments::ContextoDevolucaoMercadoria d;
    TF_DevolucaoMercadoriaAssistente* w = nullptr;
};

}  // namespace karvo_test
