#pragma once
// A query of the print datasets on the shared connection "Data_Base".

#include <data/data.h>

inline TQuery* ConsultaImpressao(QObject* owner, const char* nome, const char* sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}
