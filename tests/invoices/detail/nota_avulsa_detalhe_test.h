/*
 * Gives each test an open note list and plays the user on the detail it opens. A test passes in a
 * body, which is set up as the handler of the next modal form; the list's button then opens that
 * form, the body works on it and has to get it closed, and verify() follows. The list pointer is
 * the shared state, replaced whenever a test reopens the list.
 */
#pragma once
// The manual-note list on the demo plant, and its detail opened modally on a
// new note or on a note of the list.

#include "invoices/detail/nota_avulsa_detalhe.h"
#include "invoices/list/nota_avulsa.h"

#include "tests/support/demo_fixture.h"

#include <data/data.h>

#include <functional>

namespace karvo_test {

class Detalhe : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        abreLista();
    }
    // The list is freed before the base fixture is torn down.
    void TearDown() override {
        fechaLista();
        DemoTest::TearDown();
    }
    void abreLista() {
        lista = TForm::Create<TF_Nota_Avulsa>(nullptr);
        lista->Show();
    }
    // Clearing the pointer lets this be called again, as a test's reset and then TearDown do.
    void fechaLista() {
        if (lista) lista->Free();
        lista = nullptr;
    }
    void novo(const std::function<void(TF_Nota_Avulsa_Detalhe&)>& body) {
        expect().expectModal<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& e) { body(e); });
        lista->B_Novo->Click();
        expect().verify();
    }
    void altera(int numero, const std::function<void(TF_Nota_Avulsa_Detalhe&)>& body) {
        // A failed ASSERT leaves just this helper: the body does not run, but the calling test
        // goes on.
        ASSERT_TRUE(lista->Q_Nota_Saida->Locate("NOTA_SAIDA", numero)) << numero;
        expect().expectModal<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe& e) { body(e); });
        lista->B_Altera->Click();
        expect().verify();
    }
    static void poe(TF_Nota_Avulsa_Detalhe& e, const char* campo, const QVariant& v) {
        e.MainTable->FieldByName(campo)->setValue(v);
    }
    static QVariant valor(TF_Nota_Avulsa_Detalhe& e, const char* campo) { return e.MainTable->FieldByName(campo)->Value(); }
    // Leaves the form without saving.
    static void desiste(TF_Nota_Avulsa_Detalhe& e) {
        // The row being typed is cancelled first, then the cached updates, so closing finds
        // nothing pending.
        if (e.MainTable->State() != dsBrowse) e.MainTable->Cancel();
        e.MainTable->CancelUpdates();
        e.Close();
    }
    int titulos(int nota) {
        return conta("SELECT COUNT(*) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                     {{"N", nota}});
    }
    TF_Nota_Avulsa* lista = nullptr;
};

}  // namespace karvo_test
