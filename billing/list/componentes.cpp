#include "billing/list/componentes.h"

#include <data/data.h>

namespace billing {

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

}  // namespace billing
