#pragma once
// Every change the component console makes to the state of a KARVO_FIS.CTE
// row: processing, typing, authorised, denied, cancelled, the emission form
// with its contingency data and the stored XML, and the dispatcher that
// applies a parsed return. Each write is one block on the shared session; a
// failure raises ErroSituacaoCTe with the write's fixed line, a carriage
// return and the database message. Replication mode never stays on.

#include "edoc/cte/records/cte.h"
#include "edoc/shared/forma_emissao.h"
#include "framework/routines/edoc_records.h"

#include <QDateTime>

#include <functional>

#include <stdexcept>

namespace hostdb {
class Session;
}

namespace edoc::cte {

class ErroSituacaoCTe : public std::runtime_error {
public:
    explicit ErroSituacaoCTe(const QString& m) : std::runtime_error(m.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};

// The mask the dates travel in ("dd/mm/yyyy hh:mm:ss").
inline constexpr const char* kMascaraData = "dd/MM/YYYY HH24:MI:ss";

class SituacoesCTe {
public:
    SituacoesCTe(hostdb::Session& s, LogCTe log) : s_(s), log_(std::move(log)) {}

    void setarSituacaoCTeProcessamento(double id_cte);
    void setarSituacaoCTeDigitacao(double id_cte);
    // Only a return whose situacao is "A".
    void setarSituacaoCTeAutorizado(const TRetornoManager& retorno);
    void setarSituacaoCTeDenegado(double id_cte);
    // `pXmlCancelamento` null or empty keeps the stored cancellation XML;
    // `tipo` "R" also runs the database's cancellation.
    void setarSituacaoCTeCancelado(double id_cte, const QString& chave_acesso, const QString& tipo,
                                   const QStringList* pXmlCancelamento, const QString& pDataCancelamento);
    // Runs inside the caller's transaction: no commit of its own. A code
    // other than "101" and "135" raises the message and writes nothing.
    QString validaRetornoCancelamentoCTe(const QString& p_numero_protocolo, const QString& p_codigo_retorno_sefaz,
                                         const QString& p_mensagem_cancelamento,
                                         const QString& p_justificativa_cancelamento, double id_cte,
                                         const QString& pDataCancelamento);
    // The chosen mode's code; only FS-DA (5) keeps the server date and the reason.
    void setarFormaEmissaoCTe(TCTe& cte, const TFormaEmissao& forma, const QString& motivoContingencia,
                              const QDateTime& dataServidor);
    void setarSituacaoCTe(const TRetornoManager& retorno, bool permiteDigitacao);
    // Nothing for an empty XML.
    void gravarXmlCTe(const QStringList& xml, double id_cte);

private:
    // enable replication mode; the update; commit; disable — disabled again on any error.
    void emModoReplicacao(const QString& sql, const std::vector<std::pair<QString, QVariant>>& params);
    void bloco(const std::function<void()>& corpo);
    void cancelarNoBanco(double id_cte, const char* situacao);

    hostdb::Session& s_;
    LogCTe log_;
};

}  // namespace edoc::cte
