#pragma once
// The note list shown on the demo plant and the editor opened on one of its
// service notes, for the due-date and promissory-note tests.

#include "tests/entry_notes/notas_fixture.h"

#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/list/nota_entrada.h"

#include <data/data.h>

#include <QRadioButton>

#include <functional>

namespace notas_test {

class VencimentosTest : public NotasTest {
protected:
    void TearDown() override {
        if (lista) lista->Free();
        lista = nullptr;
        F_NotaEntrada = nullptr;
        NotasTest::TearDown();
    }
    // Opens the editor on the service (or automatic) note `numero` of company 1 and runs `drive` in it.
    void edita(int numero, const std::function<void(TF_NotaEntradaDetalhe&)>& drive, bool automatica = false) {
        if (!lista) {
            lista = TForm::Create<TF_NotaEntrada>(nullptr);
            F_NotaEntrada = lista;
            lista->Show();
        }
        if (automatica) lista->RadioButton2->click();
        lista->B_Localiza->Click();
        ASSERT_TRUE(lista->MainTable->Locate("NOTA_ENTRADA", numero, {})) << numero;
        expect().expectModal<TF_NotaEntradaDetalhe>([drive](TF_NotaEntradaDetalhe& d) {
            drive(d);
            if (d.isVisible()) d.Close();
        });
        lista->B_NovoClick(lista->B_Altera);
        expect().verify();
    }
    // The due dates the editor lists: number and value, by due date.
    static QString vencimentos(TF_NotaEntradaDetalhe& d) {
        QStringList out;
        TQuery* q = d.Q_Titulo_Pagar;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName("NUMERO_TITULO")->AsString() + "=" + q->FieldByName("VALOR_TITULO")->AsString();
        q->First();
        return out.join(' ');
    }
    static void vaiPara(TF_NotaEntradaDetalhe& d, const char* numero) {
        ASSERT_TRUE(d.Q_Titulo_Pagar->Locate("NUMERO_TITULO", QString::fromLatin1(numero), {})) << numero;
    }

    TF_NotaEntrada* lista = nullptr;
};

}  // namespace notas_test
