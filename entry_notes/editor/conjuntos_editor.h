#pragma once
// The editor's sub-record datasets: cached queries with their update objects,
// display formats and money to the cent before it is written.

#include "entry_notes/taxes/tributos_nota_entrada.h"

#include <data/data.h>

#include <initializer_list>

namespace entry_notes {

inline TQuery* consultaCache(QObject* owner, const char* name, const char* sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(name);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    q->setCachedUpdates(true);
    return q;
}

inline TUpdateSQL* atualizacao(QObject* owner, const char* name, TQuery* q, const char* insere, const char* altera,
                               const char* exclui) {
    auto* u = new TUpdateSQL(owner);
    u->setObjectName(name);
    u->InsertSQL().setText(QString::fromUtf8(insere));
    u->ModifySQL().setText(QString::fromUtf8(altera));
    u->DeleteSQL().setText(QString::fromUtf8(exclui));
    q->setUpdateObject(u);
    return u;
}

inline void formata(TDataSet* d, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* c : campos)
        if (TField* f = d->FindField(QString::fromUtf8(c))) f->setDisplayFormat(QString::fromUtf8(formato));
}

// Two-decimal money columns take the value to the cent.
inline void centavos(TDataSet* d, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (TField* f = d->FindField(QString::fromUtf8(c)); f && !f->IsNull()) f->setValue(Centavos(f->AsFloat()));
}

}  // namespace entry_notes
