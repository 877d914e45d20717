#pragma once
// Three sections of the MDF-e record: the CIOT, the contracting parties and
// the insurance with its endorsements. No widgets.

#include <QObject>
#include <QStringList>

class TQuery;

namespace edoc {

// The MDF-e sections of the CIOT, the contracting parties and the insurance
// with its endorsements, appended to `tx2`; each query is closed also on failure.
class PartesMDFe {
public:
    PartesMDFe();
    ~PartesMDFe();

    void incluirInfCIOTMDFe(double id_mdfe, QStringList& tx2);
    // `notaTecnica2022001`: whether the technical note "2022.001" version 1
    // applies to the MDF-e (the contract's number and global value go along).
    void incluirInfContratanteMDFe(double id_mdfe, QStringList& tx2, bool notaTecnica2022001);
    void incluirSeguroMDFe(double id_mdfe, QStringList& tx2);

    TQuery *Q_TagsMDFeCiotRodoviario, *Q_TagsMDFeContratante, *Q_TagsMDFeSeguro, *Q_TagsMDFeAverbacao;

private:
    QObject dono_;
};

}  // namespace edoc
