#pragma once
// The demo plant with the clock stopped and the receivable-title list made
// (unshown or shown), its query open on the given statuses.

#include "tests/support/demo_fixture.h"

#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"
#include "receivables/titles/list/titulo_receber_novo.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QRadioButton>

#include <algorithm>
#include <functional>

namespace receber_test {

class TitulosReceberTest : public karvo_test::DemoTest {
protected:
    void TearDown() override {
        if (f) f->Free();
        f = nullptr;
        karvo_test::DemoTest::TearDown();
    }
    TF_Titulo_Receber_Novo& abre(bool mostra = true) {
        f = TForm::Create<TF_Titulo_Receber_Novo>(nullptr);
        if (mostra) f->Show();
        return *f;
    }
    TQuery& q() { return *f->Q_Titulo_Receber; }
    void estados(bool a, bool l, bool v) {
        f->CheckBox_Abertos->setChecked(a);
        f->CheckBox_Liquidados->setChecked(l);
        f->CheckBox_Vencidos->setChecked(v);
    }
    void pesquisa(int campo, const QString& operador, const QString& texto) {
        f->ComboBox1->setItemIndex(campo);
        f->ComboBox1Change(f->ComboBox1);
        f->ComboBox2->setItemIndex(f->ComboBox2->Items().indexOf(operador));
        f->Word_Search->setText(texto);
        f->B_Pesquisa->Click();
    }
    // The title numbers of the list, in its order.
    QStringList numeros() {
        QStringList l;
        for (q().First(); !q().Eof(); q().Next()) l << q().FieldByName("NUMERO_TITULO")->AsString();
        return l;
    }
    QStringList ordenados() {
        QStringList l = numeros();
        std::sort(l.begin(), l.end());
        return l;
    }
    // The detail over the list's row of that title (every status listed);
    // left without saving what the body did not save.
    void naDetalhe(const QString& numero, const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& body) {
        if (!f) abre();
        estados(true, true, true);
        f->B_Pesquisa->Click();
        ASSERT_TRUE(q().Locate("NUMERO_TITULO", numero, {}));
        expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& e) {
            body(e);
            if (!e.isVisible()) return;
            if (e.MainTable->State() != dsBrowse) e.MainTable->Cancel();
            e.Q_Observacao->CancelUpdates();
            e.ModalResult = mrCancel;
        });
        f->B_Altera->Click();
        expect().verify();
    }
    QVariant chave(const QString& numero) {
        return scalar("SELECT SEQUENCIAL_TITULO_RECEBER FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :N",
                      {{"N", numero}});
    }
    // The days of the demo are counted from this one, a Wednesday.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
    TF_Titulo_Receber_Novo* f = nullptr;
};

}  // namespace receber_test
