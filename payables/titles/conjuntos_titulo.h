#pragma once
// The datasets and grids of the title editor's sub-record pages: a query on
// "Data_Base" (cached when its rows are edited), its update object, its data
// source, and a read-only grid over it.

#include "framework/forms/grid_columns.h"

#include <data/data.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/form.h>

#include <QGridLayout>

#include <span>

namespace payables {

inline TQuery* consultaTitulo(QObject* dono, const char* nome, const QString& sql, bool cache) {
    auto* q = new TQuery(dono);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(sql);
    q->setCachedUpdates(cache);
    return q;
}

inline TUpdateSQL* atualizacaoTitulo(QObject* dono, const char* nome, TQuery* q, const char* insere,
                                     const char* altera, const char* exclui) {
    auto* u = new TUpdateSQL(dono);
    u->setObjectName(nome);
    u->InsertSQL().setText(QString::fromUtf8(insere));
    u->ModifySQL().setText(QString::fromUtf8(altera));
    u->DeleteSQL().setText(QString::fromUtf8(exclui));
    q->setUpdateObject(u);
    return u;
}

inline TDataSource* fonteTitulo(QObject* dono, const char* nome, TDataSet* d) {
    auto* ds = new TDataSource(dono);
    ds->setObjectName(nome);
    ds->setDataSet(d);
    return ds;
}

inline TDBGrid* gradeTitulo(QWidget* pai, const char* nome, TDataSource* ds, std::span<const fw::GridColumn> colunas) {
    auto* g = new TDBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(ds);
    g->setReadOnly(true);
    fw::addColumns(g, colunas);
    return g;
}

// The body of a record dialog below its tool bar, laid out as a grid.
inline QGridLayout* corpoDialogo(TForm* dialogo) {
    auto* corpo = new QWidget(dialogo);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 8, 10, 10);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(6);
    fw::layoutOf(dialogo)->addWidget(corpo, 1);
    return g;
}

// An edit of a field; `leitura`: shown only, in the menu colour, out of the tab order.
inline TDBEdit* campoTitulo(QWidget* pai, const char* nome, TDataSource* ds, const char* campo, int largura,
                            bool leitura = false) {
    auto* e = new TDBEdit(pai);
    e->setObjectName(nome);
    e->setDataSource(ds);
    e->setDataField(campo);
    if (largura > 0) e->setFixedWidth(largura);
    if (leitura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setColor(clMenu);
    }
    return e;
}

}  // namespace payables
