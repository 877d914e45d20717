#pragma once
// "Impressão Comprovantes": the delivery receipt, the list of invoice stubs or
// both, printed or previewed. The opener reads the two boxes and vVisualiza
// once the dialog closes with OK.

#include "framework/reports/print_form.h"

class TCheckBox;

class TF_eDoc_Impressao_Comprovantes : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_eDoc_Impressao_Comprovantes(QWidget* owner = nullptr);

    TCheckBox* cbxComprovanteEntrega;
    TCheckBox* cbxRelacaoCanhotos;
    bool vVisualiza = false;  // preview instead of print

    void FormShow(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    void B_VisualizaClick(QObject* Sender) override;

private:
    // OK when a box is ticked; otherwise the warning, and the dialog stays.
    void confirma(bool visualiza);
};

namespace edoc {
// Shows the dialog over `dono`; false when it was left without OK.
bool escolherComprovantes(QWidget* dono, bool& visualiza, bool& entrega, bool& canhotos);
}  // namespace edoc
