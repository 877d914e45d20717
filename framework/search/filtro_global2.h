#pragma once
// The criteria filter of the generation-5 lists: rows of connector, field,
// operator and values that become the WHERE lines of the list's query, with
// every value bound as a parameter; the new text is tried on a scratch query
// before it replaces the list's.

#include "framework/forms/filter.h"

#include <QVariantList>

class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;

namespace fw {
class CriteriosGrade;
}

class TF_FiltroGlobal2 : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* owner = nullptr);

    TGroupBox* GroupBox1;  // "Critério de Seleção"
    TQuery* Q_Criterio;
    TUpdateSQL* Upd_Criterio;
    TDataSource* DS_Criterio;
    fw::CriteriosGrade* DBCtrlGrid1;
    TSpeedButton* DBNavigator1Insert;
    TSpeedButton* DBNavigator1Delete;
    TQuery* QryTeste;

    bool OK = false;

    // Shows the criteria and, on OK, filters the target by them.
    void Filtro(TQuery*& MTable);

    void Q_CriterioNewRecord(TDataSet* DataSet);

private:
    struct Montagem;
    Montagem monta(TQuery* alvo, const QStringList& copia) const;
    QVariantList ParametersValues;
    QString CampoDefault;
};
