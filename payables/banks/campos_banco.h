#pragma once
// Pieces the bank registry's forms share: a data-aware edit of a column and
// the "&Ok" / "&Cancela" pair of a dialog.

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

#include <QBoxLayout>

namespace payables::bancos {

inline TDBEdit* campoBanco(QWidget* pai, const char* nome, TDataSource* ds, const char* coluna, int largura = 0) {
    auto* e = new TDBEdit(pai);
    e->setObjectName(nome);
    e->setDataSource(ds);
    e->setDataField(QLatin1String(coluna));
    if (largura) e->setFixedWidth(largura);
    return e;
}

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
