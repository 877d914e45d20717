// The settlement header's "Documentos Financeiros" (menu "&Imprime", Ctrl+I).
#include "billing/documents/r_faturamento_entrada.h"
#include "billing/settlement/faturamento_detalhe.h"

#include <ui/form.h>

void TF_FaturamentoDetalhe::SpeedButton8Click(QObject*) {
    if (!SpeedButton8->isEnabled()) return;
    validaDocumentos();  // a failing check stops here with its own message
    auto* f = F_RFaturamentoEntrada = TForm::Create<TF_RFaturamentoEntrada>(this);
    try {
        f->ShowModal();
    } catch (...) {
        f->Free();
        throw;
    }
    f->Free();
    AbreExibeNF();
}
