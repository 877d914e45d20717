#pragma once
// What the settlement's cheque and conversion dialogs build alike: a named
// button, a read-only grid with its columns, the sum of a column.

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <initializer_list>
#include <tuple>

namespace receivables::liquidacao::dialogos {

inline TSpeedButton* botao(QWidget* pai, const char* nome, const QString& texto, int largura = 0) {
    auto* b = new TSpeedButton(pai, texto);
    b->setObjectName(nome);
    if (largura) b->setFixedWidth(largura);
    return b;
}

// Columns as (field, title in UTF-8, width).
inline TDBGrid* grade(QWidget* pai, const char* nome, TDataSource* ds,
                      std::initializer_list<std::tuple<const char*, const char*, int>> colunas) {
    auto* g = new TDBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(ds);
    g->setReadOnly(true);
    for (const auto& [campo, titulo, largura] : colunas) {
        TColumn* c = g->Columns.Add();
        c->setFieldName(campo);
        c->setTitleCaption(QString::fromUtf8(titulo));
        c->setWidth(largura);
    }
    return g;
}

// The column summed over the dataset's rows, its cursor left where it was.
inline double soma(TDataSet* d, const char* campo) {
    if (!d->Active() || d->IsEmpty()) return 0;
    const TBookmark b = d->GetBookmark();
    double t = 0;
    d->DisableControls();
    for (d->First(); !d->Eof(); d->Next()) t += d->FieldByName(campo)->AsFloat();
    d->GotoBookmark(b);
    d->EnableControls();
    return t;
}

}  // namespace receivables::liquidacao::dialogos
