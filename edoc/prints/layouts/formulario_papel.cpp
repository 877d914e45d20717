/*
 * Replaces a named form on the current printer and points that printer's device mode at it.
 */
#include "edoc/prints/layouts/formulario_papel.h"

#include <report/current_printer.h>

namespace edoc {

void definirFormularioPapel(const QString& FormName, int ax, int ay) {
    report::CurrentPrinter& impressora = report::currentPrinter();
    if (impressora.printers().isEmpty()) return;
    const QString device = impressora.device(), driver = impressora.driver(), port = impressora.port();
    std::optional<report::DeviceMode> modo = impressora.deviceMode();
    if (!modo) modo = report::DeviceMode{};
    if (impressora.canOpen(device)) {
        int formularios = int(impressora.forms(device).size());
        if (impressora.deleteForm(device, FormName)) --formularios;
        // Centimetres become thousandths of a millimetre: 21 cm gives 210000.
        impressora.addForm(device, {FormName, ax * 10000, ay * 10000});
        modo->formNameSet = true;
        modo->formName = FormName;
        modo->paperSizeSet = true;
        // Counted without a replaced form: 120 forms holding this name drop to 119, so paperSize
        // is 120.
        modo->paperSize = formularios + 1;
    }
    impressora.setPrinter(device, driver, port, modo);
}

}  // namespace edoc
