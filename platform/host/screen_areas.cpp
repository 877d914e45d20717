/*
 * Registers the screens of three areas, needed before a lookup by class name, and supplies the
 * start-up hook handed to shell::DBSync.
 */
#include "host/screen_areas.h"

#include "billing/registro_telas.h"
#include "framework/registro_telas.h"
#include "framework/search/pesquisa_global5_report.h"
#include "waybill_report/registro_telas.h"

namespace host {

void registraTelas() {
    fw::registraTelas();
    billing::registraTelas();
    waybill::registraTelas();
}

const shell::StartUp& screenStartUp() {
    static const shell::StartUp startUp{.afterSearchDialogs = [](QWidget* application) {
        // A global already set is kept, so a repeated call creates no second form.
        if (!F_PesquisaGlobal5Report) F_PesquisaGlobal5Report = TForm::Create<TF_PesquisaGlobal5Report>(application);
    }};
    return startUp;
}

}  // namespace host
