#pragma once
// The named datasets the billing screens build in code, on the shared
// connection "Data_Base".

class QObject;
class QString;
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;

namespace billing {

TQuery* consulta(QObject* owner, const char* name, const QString& sql);
TDataSource* fonte(QObject* owner, const char* name, TDataSet* dataSet);
// The update object of a query's cached rows, from its three statements.
TUpdateSQL* atualizacao(QObject* owner, const char* name, TQuery* q, const char* insere, const char* altera,
                        const char* exclui);

}  // namespace billing
