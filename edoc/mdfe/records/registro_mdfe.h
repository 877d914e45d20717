#pragma once
// The MDF-e as a TX2 text: the batch frame with the header fields, then the
// sections in the layout's order, each framed by "incluir" and "salvar" and
// its name, whose field lines come from one tag query (the column aliases are
// the field names, the last column a key never written). The finished text
// is stored on the MDF-e. No widgets.

#include "edoc/mdfe/records/mdfe.h"
#include "edoc/mdfe/records/partes_mdfe.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TQuery;

namespace hostdb {
class Session;
}

namespace edoc::mdfe {

class SituacoesMDFe;

class MontadorTX2MDFe {
public:
    // `decifrar` opens the stored technical-responsible code (the CSRT);
    // `hoje` dates the technical notes.
    MontadorTX2MDFe(hostdb::Session& s, std::function<QString(const QString&)> decifrar,
                    std::function<QDate()> hoje = {});
    ~MontadorTX2MDFe();
    MontadorTX2MDFe(const MontadorTX2MDFe&) = delete;
    MontadorTX2MDFe& operator=(const MontadorTX2MDFe&) = delete;

    // Builds the text of mdfe.id_mdfe into mdfe.MDFe, sets its key and stores
    // the text; a blank key raises before anything is added.
    void montarTX2MDFe(TMDFe& mdfe, double lote);
    // The next batch number.
    double proximoLoteMDFe();

    TQuery *Q_TagsMDFe, *Q_TagsMDFeMunicipioCarregamento, *Q_TagsMDFePercurso, *Q_TagsMunicipioDescarga,
        *Q_TagsMDFeCTe, *Q_TagsMDFeCT, *Q_TagsMDFeNFe, *Q_TagsMDFeNF, *Q_TagsMDFeLacre, *Q_TagsMDFeModalRodoviario,
        *Q_TagsMDFeCondutor, *Q_TagsMDFeReboque, *Q_TagsMDFeValePedagio, *Q_TagsMDFeInfPag, *Q_TagsMDFeComp,
        *Q_TagsMDFeInfPrazo;
    PartesMDFe partes;

private:
    void secao(TMDFe& m, TQuery* q, const char* nome, const std::vector<std::pair<const char*, QVariant>>& params);

    hostdb::Session& s_;
    std::function<QString(const QString&)> decifrar_;
    std::function<QDate()> hoje_;
    QObject dono_;
    std::unique_ptr<SituacoesMDFe> situacoes_;
};

}  // namespace edoc::mdfe
