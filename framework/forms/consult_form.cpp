#include "framework/forms/consult_form.h"

#include "framework/forms/title_sort.h"

#include <ui/dbgrid.h>
#include <ui/dialogs.h>
#include <ui/lang.h>

namespace {

// The consult buttons, before "&Sair".
template <class Form>
void consultButtons(Form* f, TsiLang* lang) {
    f->B_Localiza = fw::speedButton(f->ToolBar1, "B_Localiza", "&Localizar", QStyle::SP_FileDialogContentsView);
    f->b_detalhe = fw::speedButton(f->ToolBar1, "b_detalhe", "&Detalhes", QStyle::SP_FileDialogInfoView);
    f->b_imprime = fw::speedButton(f->ToolBar1, "b_imprime", "&Imprime", QStyle::SP_FileDialogDetailedView);
    int place = 0;
    for (QWidget* w : {static_cast<QWidget*>(f->B_Localiza), static_cast<QWidget*>(f->b_detalhe),
                       static_cast<QWidget*>(f->b_imprime)})
        f->ToolBar1->moveControl(w, place++);
    fw::caption(lang, "B_Localiza", fw::texts::Localizar);
    fw::caption(lang, "b_detalhe", fw::texts::Detalhes);
    fw::caption(lang, "b_imprime", fw::texts::Imprime);
}

}  // namespace

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_Consult_Form5");
    consultButtons(this, siLang_F_Single_Form5);
    b_grafico = fw::speedButton(ToolBar1, "b_grafico", QString::fromUtf8("&Gráfico"), QStyle::SP_DesktopIcon);
    ToolBar1->moveControl(b_grafico, 3);
    fw::caption(siLang_F_Single_Form5, "b_grafico", fw::texts::Grafico);
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName("PrintDialog1");
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) { setActiveControl(nullptr); }

void TF_Consult_Form5::CliqueTitulo(TColumn* Column) {
    if (!Column) return;
    fw::orderQueryByColumn(fw::queryOf(Column), Column->FieldName(), fw::WhereRule::WhenNoOrderLine);
}

TF_Consult_Form::TF_Consult_Form(QWidget* owner) : TF_Single_Form(owner) {
    setObjectName("F_Consult_Form");
    consultButtons(this, siLang_F_Single_Form);
}
