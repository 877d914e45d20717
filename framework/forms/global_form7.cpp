/*
 * Builds a form with the toolbar frame and a narrow spacer at the end of its top bar, and turns
 * Enter into Tab. Two helpers rewrite provider flags on the fields a dataset has at the time of
 * the call.
 */
#include "framework/forms/global_form7.h"

#include <data/data.h>
#include <ui/enter.h>

TCF_Global_Form7::TCF_Global_Form7(QWidget* owner) : TForm(owner) {
    setObjectName("CF_Global_Form7");
    KeyPreview = true;
    setCaption(QString::fromUtf8(fw::texts::Titulo.pt));
    fw::buildToolbarFrameInto(this);
    Template_Separator1 = new TPanel(Panel_TopToolBar);
    Template_Separator1->setObjectName("Template_Separator1");
    Template_Separator1->setBevelOuter(bvNone);
    Template_Separator1->setFixedWidth(4);
    Panel_TopToolBar->layout()->addWidget(Template_Separator1);
}

void TCF_Global_Form7::FormKeyPress(QObject*, QChar& Key) { ui::EnterAsTab(*this, Key, ui::EnterGridColumns); }

void TCF_Global_Form7::SetFlagField(TDataSet* DataSet, const QStringList& Campos, TProviderFlags Flags) {
    for (const QString& nome : Campos) {
        TField* f = DataSet->FieldByName(nome);
        f->setProviderFlags(Flags);
        f->setRequired(false);
    }
}

void TCF_Global_Form7::SetFlagKey(TDataSet* DataSet, const QStringList& Chaves) {
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField* f = DataSet->Fields(i);
        const bool chave = Chaves.contains(f->FieldName(), Qt::CaseInsensitive);
        // A key field gets exactly these three flags and loses any others, while another field
        // loses only pfInWhere, so a pfInKey set earlier stays on it. Names match in any case:
        // "id" finds "ID".
        f->setProviderFlags(chave ? (pfInUpdate | pfInWhere | pfInKey) : (f->ProviderFlags() & ~pfInWhere));
    }
}
