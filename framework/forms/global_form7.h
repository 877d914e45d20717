#pragma once
// Generation-7 frame: the toolbar frame, Enter as Tab, and the provider flags
// of a dataset's fields for the statements it generates.

#include "framework/forms/base_layout.h"

#include <data/types.h>
#include <ui/form.h>

class TDataSet;

class TCF_Global_Form7 : public TForm, public fw::ToolbarFrame {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget* owner = nullptr);

    TPanel* Template_Separator1;

    void FormKeyPress(QObject* Sender, QChar& Key) override;
    // The named fields take the flags and are no longer required.
    void SetFlagField(TDataSet* DataSet, const QStringList& Campos, TProviderFlags Flags);
    // The named fields are the key (in update, in where, in key); the others leave the where.
    void SetFlagKey(TDataSet* DataSet, const QStringList& Chaves);
};
