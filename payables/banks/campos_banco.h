#pragma once
// The "&Ok" / "&Cancela" pair of the bank registry's dialogs.

#include <ui/controls.h>

#include <QBoxLayout>

namespace payables::bancos {

// "&Ok" and "&Cancela" at the right of a row of `layout`.
inline void okCancela(QWidget* pai, QBoxLayout* layout, TButton*& ok, TButton*& cancela) {
    layout->addStretch(1);
    ok = new TButton(pai, "&Ok");
    ok->setObjectName("B_Ok");
    cancela = new TButton(pai, "&Cancela");
    cancela->setObjectName("B_Cancel");
    layout->addWidget(ok);
    layout->addWidget(cancela);
}

}  // namespace payables::bancos
