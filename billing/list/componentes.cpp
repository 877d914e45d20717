/*
 * Builds the query, data source and update objects of the billing screens, each created with the
 * caller's owner and a name.
 */
#include "billing/list/componentes.h"

#include <data/data.h>

namespace billing {

// The query comes back closed, with its SQL already decoded by the caller; parameters must be set
// before it is opened.
TQuery* consulta(QObject* owner, const char* name, const QString& sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(name);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(sql);
    return q;
}

TDataSource* fonte(QObject* owner, const char* name, TDataSet* dataSet) {
    auto* s = new TDataSource(owner);
    s->setObjectName(name);
    s->setDataSet(dataSet);
    return s;
}

// Links itself to the query as its last step.
TUpdateSQL* atualizacao(QObject* owner, const char* name, TQuery* q, const char* insere, const char* altera,
                        const char* exclui) {
    auto* u = new TUpdateSQL(owner);
    u->setObjectName(name);
    u->InsertSQL().setText(QString::fromUtf8(insere));
    u->ModifySQL().setText(QString::fromUtf8(altera));
    u->DeleteSQL().setText(QString::fromUtf8(exclui));
    q->setUpdateObject(u);
    return u;
}

}  // namespace billing
