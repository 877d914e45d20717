#pragma once
// The named datasets the billing screens build in code, on the shared
// connection "Data_Base".

class QObject;
class QString;
class TDataSet;
class TDataSource;
class TQuery;

namespace billing {

TQuery* consulta(QObject* owner, const char* name, const QString& sql);
TDataSource* fonte(QObject* owner, const char* name, TDataSet* dataSet);

}  // namespace billing
