/*
 * Lists the invoice layouts in a grid and saves changes to their code and description. Rows come
 * from MainTable and go back through the statements of UPD_MainTable, while the template itself is
 * handled in the detail form. The screen is opened by its registered name, and a global pointer
 * refers to the instance until the destructor clears it.
 */
#include "edoc/prints/layouts/layout_nota_fiscal.h"

#include "edoc/prints/layouts/formulario_papel.h"
#include "edoc/prints/layouts/layout_nota_fiscal_detalhe.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/lang.h>
#include <ui/screens.h>

TF_LayoutNotaFiscal* F_LayoutNotaFiscal = nullptr;

TF_LayoutNotaFiscal::TF_LayoutNotaFiscal(QWidget* owner) : fw::ListScreen<TF_EntryGrid5>(owner) {
    setObjectName("F_LayoutNotaFiscal");
    setCaption(QStringLiteral("Layout Nota Fiscal"));
    const fw::GridColumn colunas[] = {{"ID_LAYOUT_NOTA_FISCAL", {"Código", "Código", "Code"}, 80},
                                      {"DESCRICAO", {"Descrição", "Descripción", "Description"}, 360}};
    makeGrid(colunas);
    MainTable->SQL().Add(
        "SELECT /*9038*/ l.*\n"
        "  FROM karvo_fis.layout_nota_fiscal l\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        " ORDER BY l.ID_LAYOUT_NOTA_FISCAL");
    // LAYOUT is not among the columns set, so saving a description here cannot overwrite the
    // template that the detail form stores with its own UPDATE.
    UPD_MainTable->ModifySQL().setText(
        "UPDATE KARVO_FIS.LAYOUT_NOTA_FISCAL SET DESCRICAO = :DESCRICAO\n"
        " WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL");
    UPD_MainTable->InsertSQL().setText(
        "INSERT INTO KARVO_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO)\n"
        "VALUES (:ID_LAYOUT_NOTA_FISCAL, :DESCRICAO)");
    UPD_MainTable->DeleteSQL().setText(
        "DELETE FROM KARVO_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = :OLD_ID_LAYOUT_NOTA_FISCAL");
    editor(Detalhe, fw::RowEditor::Kept);
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    siLang_F_EntryGrid5->Caption("F_LayoutNotaFiscal", "Layout Nota Fiscal", "Diseño Nota Fiscal", "Invoice Layout");
    resize(560, 420);
}

TF_LayoutNotaFiscal::~TF_LayoutNotaFiscal() {
    // Destroying another instance leaves the global alone.
    if (F_LayoutNotaFiscal == this) F_LayoutNotaFiscal = nullptr;
}

void TF_LayoutNotaFiscal::FormShow(QObject* Sender) {
    fw::ListScreen<TF_EntryGrid5>::FormShow(Sender);
    // Closing first makes Open run the query again, so each showing starts from current rows.
    MainTable->Close();
    MainTable->Open();
}

void TF_LayoutNotaFiscal::MainTableAfterInsert(TDataSet* DataSet) {
    // The code is taken when the row is created, so a cancelled insert leaves a gap in the
    // numbering.
    DataSet->FieldByName("ID_LAYOUT_NOTA_FISCAL")->setValue(ProximaSequencia("KARVO_FIS.SQ_LAYOUT_NOTA_FISCAL"));
}

void TF_LayoutNotaFiscal::SetCustomForm(const QString& FormName, int ax, int ay) {
    edoc::definirFormularioPapel(FormName, ax, ay);
}

namespace edoc {

void registraTelasLayoutNotaFiscal() {
    ui::registerScreen({"TF_LayoutNotaFiscal", {}, [](QWidget* app) { ui::showModal(app, &F_LayoutNotaFiscal); }});
}

}  // namespace edoc
