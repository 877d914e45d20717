#pragma once
// "Layout Nota Fiscal": the print layouts of the invoices (the report
// templates of KARVO_FIS.LAYOUT_NOTA_FISCAL that the order categories point
// to), with their detail, and the custom paper form the consoles choose
// before they print on a layout.

#include "framework/forms/list_screen.h"

class TF_LayoutNotaFiscalDetalhe;

class TF_LayoutNotaFiscal : public fw::ListScreen<TF_EntryGrid5> {
    Q_OBJECT
public:
    explicit TF_LayoutNotaFiscal(QWidget* owner = nullptr);
    ~TF_LayoutNotaFiscal() override;

    // The detail, made with the list and freed with it.
    TF_LayoutNotaFiscalDetalhe* Detalhe = nullptr;

    // Defines the paper form `FormName` of ax by ay cm on the current printer
    // and makes it that printer's paper for the next print jobs.
    void SetCustomForm(const QString& FormName, int ax, int ay);

    void FormShow(QObject* Sender) override;
    void MainTableAfterInsert(TDataSet* DataSet);
};

extern TF_LayoutNotaFiscal* F_LayoutNotaFiscal;

namespace edoc {
// Registers "Layout Nota Fiscal" with karvo-screen.
void registraTelasLayoutNotaFiscal();
}  // namespace edoc
