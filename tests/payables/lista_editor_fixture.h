#pragma once
// The payable-title list shown with every state on the demo plant, its editor
// opened on one title, and a preview's pages as PDF text.

#include "tests/payables/titulos_fixture.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"

#include "framework/reports/preview.h"

#include <data/data.h>
#include <report/devices.h>
#include <report/preview_widget.h>
#include <ui/controls.h>

#include <QProcess>

#include <functional>

namespace titulos_test {

inline QString textoPdf(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-raw", file, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ListaEditorTest : public TitulosTest {
protected:
    void TearDown() override {
        if (f) f->Free();
        F_Titulo_Pagar = nullptr;
        TitulosTest::TearDown();
    }
    void abre() {
        f = TForm::Create<TF_Titulo_Pagar>(nullptr);
        F_Titulo_Pagar = f;
        f->Show();
        f->CheckBox_Abertos->setChecked(true);
        f->CheckBox_Liquidados->setChecked(true);
        f->CheckBox_Vencidos->setChecked(true);
        f->B_Pesquisa->Click();
    }
    void fecha() {
        f->Free();
        f = nullptr;
        F_Titulo_Pagar = nullptr;
    }
    // Opens the editor on a title and runs `body` while it shows; the changes are cancelled.
    void edita(const char* numero, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& body) {
        if (!f) abre();
        ASSERT_TRUE(f->Q_TituloPagar->Locate("NUMERO_TITULO", numero, {})) << numero;
        expect().expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& e) {
            body(e);
            e.Cancela();
            e.Close();
        });
        f->B_Altera->Click();
        expect().verify();
    }
    // Expects the preview and keeps its pages as PDF text (and their count).
    void previa(QString& texto, int* paginas = nullptr) {
        expect().expectModal<TF_Preview>([this, &texto, paginas](TF_Preview& p) {
            const QString pdf = dir.file("previa.pdf");
            report::writePdf(*p.ppViewer1->pages(), pdf);
            if (paginas) *paginas = p.ppViewer1->pageCount();
            texto = textoPdf(pdf);
            p.B_Sair->Click();
        });
    }
    TF_Titulo_Pagar* f = nullptr;
};

}  // namespace titulos_test
