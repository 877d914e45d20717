#include "waybill_report/telas_romaneio_registro.h"

#include "waybill_report/romaneio_compra_gado.h"

#include "framework/reports/relatorio_exportar.h"

#include <data/query.h>
#include <ui/screens.h>

namespace waybill {

namespace {

// The waybill screen shown without a modal loop, with the choices it starts
// with; freed at the end of the scope.
class Romaneio {
public:
    explicit Romaneio(QWidget* application) {
        form_ = F_Romaneio_Compra_Gado = TForm::Create<TF_Romaneio_Compra_Gado>(application);
        form_->Show();
    }
    ~Romaneio() {
        if (F_Romaneio_Compra_Gado == form_) F_Romaneio_Compra_Gado = nullptr;
        form_->Free();
    }
    Romaneio(const Romaneio&) = delete;
    Romaneio& operator=(const Romaneio&) = delete;
    TF_Romaneio_Compra_Gado* operator->() const { return form_; }

private:
    TF_Romaneio_Compra_Gado* form_;
};

const QString kRomaneio = QStringLiteral("the waybill screen with the choices it starts with");

}  // namespace

void registraTelas() {
    ui::registerScreen(
        {"TF_Romaneio_Compra_Gado", {}, [](QWidget* app) { ui::showModal(app, &F_Romaneio_Compra_Gado); }});
    // "&Visualiza" of the waybill.
    ui::registerScreen({"TF_Preview", kRomaneio, [](QWidget* app) {
                            Romaneio romaneio(app);
                            romaneio->B_Visualiza->Click();
                        }});
    // The print base's "Exportar" over the waybill's rows and report.
    ui::registerScreen({"TF_RelatorioExportar", kRomaneio + ", its rows opened", [](QWidget* app) {
                            Romaneio romaneio(app);
                            if (!romaneio->PreparaRelatorio()) return;
                            romaneio->exportar_relatorio(romaneio->Q_Relatorio, &romaneio->Relatorio,
                                                         romaneio->Q_Relatorio->FieldCount());
                        }});
}

}  // namespace waybill
