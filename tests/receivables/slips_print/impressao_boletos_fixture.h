#pragma once
// The demo plant with shipment 1720 and manual note 17210, the desktop's
// shell replaced by a recorder, a fixed clock, and the slip-printing form
// made on demand in shipment mode.

#include "tests/support/demo_fixture.h"
#include "tests/support/shell_recorder.h"
#include "tests/support/texto_pdf.h"

#include "framework/routines/files.h"
#include "receivables/slips_print/nota_faturada_detalhe_impressao.h"

#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QFile>

#include <memory>

namespace impressao_boletos_test {

class ImpressaoTest : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        exec("BEGIN KARVO.SET_NLS_PARAMETERS; END;");
        // Only the Ribeirão Preto account warns of its range.
        exec("UPDATE KARVO_FIN.CONTA_CORRENTE SET FLAG_MENSAGEM = 0, NOSSO_NUMERO_FIM = 9999999 WHERE CODIGO_BANCO = 237");
        expect();
        anterior = routines::setShellService(std::make_unique<karvo_test::ShellRecorder>(shell));
    }
    void TearDown() override {
        form.reset();
        routines::setShellService(std::move(anterior));
        DemoTest::TearDown();
    }
    // The form on the shipment, shown (FormShow ran) but not modal.
    TF_Nota_Faturada_Detalhe_Impressao& romaneio(double empresa = 1, double sequencial = 1720) {
        form = std::make_unique<TF_Nota_Faturada_Detalhe_Impressao>();
        form->Empresa = empresa;
        form->AbreRomaneio(sequencial);
        form->FormShow(form.get());
        return *form;
    }
    void banco(double codigo) {
        form->CurrencyEdit1->setValue(codigo);
        form->CurrencyEdit1Exit(form->CurrencyEdit1);
    }
    // Selects only the notes of these numbers.
    void seleciona(std::initializer_list<int> notas) {
        form->DBGrid1->SelectedRows.Clear();
        TQuery* q = form->Q_Nota;
        for (q->First(); !q->Eof(); q->Next())
            if (std::find(notas.begin(), notas.end(), q->FieldByName("nota_saida")->AsInteger()) != notas.end())
                form->DBGrid1->SelectedRows.setCurrentRowSelected(true);
    }
    QString numero(double titulo) {
        return scalar("SELECT NUMERO_TITULO_BANCO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                      {{"T", titulo}})
            .toString();
    }
    QString textoImpresso(int i) const {
        QFile f(form->BoletosImpressos.at(i));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return karvo_test::textoPdf(f.readAll());
    }
    QStringList printed() const { return shell.filter("print "); }

    QStringList shell;
    std::unique_ptr<routines::ShellService> anterior;
    std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> form;
    hostdb::clock::Fixed agora{QDateTime(QDate(2026, 12, 28), QTime(9, 30))};
};

}  // namespace impressao_boletos_test
