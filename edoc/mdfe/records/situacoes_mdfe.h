#pragma once
// Every change the consoles make to the state of an MDF-e row: processing,
// authorised, cancelled, denied, typing, closed, the emission form with its
// contingency data, the stored XML and TX2; and the result line of a return.
// Each write commits by itself and turns a database error into its step's
// text. No widgets.

#include "edoc/shared/forma_emissao.h"
#include "edoc/mdfe/records/mdfe.h"
#include "framework/routines/edoc_records.h"

#include <QDateTime>
#include <QVariant>

#include <functional>

namespace hostdb {
class Session;
}

namespace edoc::mdfe {

// The mask of the returns' dates ("dd/mm/yyyy hh:mm:ss").
inline constexpr const char* kMascaraData = "dd/MM/YYYY HH24:MI:ss";

class SituacoesMDFe {
public:
    explicit SituacoesMDFe(hostdb::Session& s) : s_(s) {}

    void setarSituacaoMDFeProcessamento(double id_mdfe);
    // Only a return in "A"; an empty date writes none.
    void setarSituacaoMDFeAutorizado(const TRetornoManager& r);
    // A null `xml` keeps the stored cancellation XML.
    void setarSituacaoMDFeCancelado(double id_mdfe, const QVariant& xml, const QString& dataCancelamento);
    void setarSituacaoMDFeDenegado(double id_mdfe);
    void setarSituacaoMDFeDigitacao(double id_mdfe);
    // Only a return in "E".
    void setarSituacaoMDFeEncerrado(const TRetornoManager& r);
    // The mode's code, and for contingency (2) the reason and `agora`; the
    // record gets the mode's name.
    void setarFormaEmissaoMDFe(TMDFe& mdfe, const TFormaEmissao& forma, const QDateTime& agora);
    void gravarXmlMDFe(double id_mdfe, const QString& xml);
    // Its own errors are ignored.
    void gravarTX2MDFe(const TMDFe& mdfe);

private:
    void bloco(const std::function<void()>& corpo);
    void emModoReplicacao(const QString& sql, const std::vector<std::pair<QString, QVariant>>& params);
    hostdb::Session& s_;
};

// The result line of a return in the console's log.
void exibirResultadoMDFe(const TRetornoManager& r, const LogMDFe& log);

}  // namespace edoc::mdfe
