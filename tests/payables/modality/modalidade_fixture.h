#pragma once
// The title list of the demo plant searched for every title, a title's editor
// opened on its modality page, and the fault harness over the form's writes.
#include "tests/payables/titulos_fixture.h"
#include "tests/support/fault_harness.h"

#include "payables/modality/pagina_modalidade.h"
#include "payables/modality/titulo_pagar_detalhe_modalidade.h"
#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>

#include <functional>

namespace titulos_test {

using Editor = TF_Titulo_Pagar_Detalhe;
using Forma = TF_Titulo_Pagar_Detalhe_Modalidade;

class Modalidade : public TitulosTest {
protected:
    void SetUp() override {
        TitulosTest::SetUp();
        lista = TForm::Create<TF_Titulo_Pagar>(nullptr);
        F_Titulo_Pagar = lista;
        lista->Show();
        lista->CheckBox_Abertos->setChecked(true);
        lista->CheckBox_Liquidados->setChecked(true);
        lista->CheckBox_Vencidos->setChecked(true);
        lista->B_Pesquisa->Click();
    }
    void TearDown() override {
        lista->Free();
        F_Titulo_Pagar = nullptr;
        TitulosTest::TearDown();
    }
    // The editor on the title, its modality page shown; `passo` runs there.
    void noEditor(const QString& numero, const std::function<void(Editor&, payables::modalidade::PaginaModalidade&)>& passo) {
        ASSERT_TRUE(lista->Q_TituloPagar->Locate("NUMERO_TITULO", numero, {})) << numero.toStdString();
        expect().expectModal<Editor>([&](Editor& e) {
            e.PageControl1->setActivePage(e.Modalidade->TabSheet4);
            passo(e, *e.Modalidade);
            e.Close();
        });
        lista->B_Altera->Click();
    }
    // The title's row of the amount.
    static bool naLinha(payables::modalidade::PaginaModalidade& p, double valor) {
        return p.Q_Titulo_Modalidade->Locate("VALOR", valor, {});
    }
    int linhas(const QString& numero) {
        return conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR_MODALIDADE M JOIN KARVO_FIN.TITULO_PAGAR T "
                     "ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR WHERE T.NUMERO_TITULO = :N",
                     {{"N", numero}});
    }
    void sobFalhas(const QStringList& tabelas, const std::function<void()>& corpo,
                   const std::function<void(const karvo_test::FaultRun&)>& confere);
    TF_Titulo_Pagar* lista = nullptr;
};

// Runs `corpo` under the fault harness on the named tables; the screens show
// a failed write in the error form, which makes the run a failed one.
inline void Modalidade::sobFalhas(const QStringList& tabelas, const std::function<void()>& corpo,
                           const std::function<void(const karvo_test::FaultRun&)>& confere) {
    karvo_test::FaultHarness h(*session, tabelas);
    int corrida = 0;
    h.reset = [&] {
        script.reset();
        if (corrida++ > 0) script = std::make_unique<ui::testing::Script>([](const QString&) {});
        TQuery* q = lista->Q_TituloPagar;
        if (q->State() != dsBrowse) q->Cancel();
        q->CancelUpdates();
        lista->B_Pesquisa->Click();
    };
    h.check = confere;
    h.run([&] {
        corpo();
        expect().verify();
        for (const ui::PromptRequest& r : script->seen())
            if (r.kind == ui::Prompt::Error) throw std::runtime_error(r.text.toStdString());
    });
    EXPECT_GT(h.failures(), 0);
}

// The form's choices as the user makes them, on a new row of PE-9001
// (supplier 93101, account 237 1520-7 88120-3).
class Escolhas : public Modalidade {
protected:
    template <class Combo>
    static void escolhe(Combo* c, int item) {
        ASSERT_NE(c, nullptr);
        ASSERT_GE(item, 0);
        ASSERT_LT(item, c->count());
        c->setCurrentIndex(item);
        emit c->activated(item);
    }
    static void escolhe(Forma& f, const char* combo, const char* legenda) {
        auto* c = f.findChild<TDBComboBox*>(combo);
        ASSERT_NE(c, nullptr) << combo;
        escolhe(c, c->findText(QString::fromUtf8(legenda)));
    }
    static void pagador(Forma& f, int banco) {
        f.MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->setValue(banco);
        f.DBEdit2Exit(f.DBEdit2);
    }
    static QString campo(Forma& f, const char* c) { return f.MainTable->FieldByName(c)->AsString(); }
    void novaLinha(const std::function<void(Forma&)>& passo) {
        noEditor("PE-9001", [&](Editor&, payables::modalidade::PaginaModalidade& p) {
            expect().expectModal<Forma>([&](Forma& f) {
                passo(f);
                f.MainTable->Cancel();
                f.Close();
            });
            p.SpeedButton1->Click();
        });
        expect().verify();
    }
};

}  // namespace titulos_test
